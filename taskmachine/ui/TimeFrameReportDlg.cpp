/*
 * Opens a time-frame report for one machine-breakdown model at each Apply. OnInitDialog takes the
 * unit, frame and model from the element into the dialog's own members, the exchange keeps these
 * in step with the three lists, and OnApply reads them back, fetches the record and hands all of
 * it to the report builder. The dialog stays open between reports, and Done merely closes it.
 */
#include "taskmachine/ui/TimeFrameReportDlg.h"

#include <QComboBox>

#include <algorithm>

#include "app/ElementActions.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"

namespace kv {

CTimeFrameReportOptionsDlg::CTimeFrameReportOptionsDlg(QWidget* parent) : CResultOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Specify Units and Model for Time-Frame Report"));
    SetHelpTopic(HelpTopic::TimeFrameReportOptions);
    QStringList units, frames;
    // Units and frames are listed in index order, because the row chosen is used directly as the
    // unit or frame number.
    for (int u = 0; u < kTimeUnitCount; ++u)
        units << QStr(UnitName(u));
    for (int f = 0; f < kTimeFrameCount; ++f)
        frames << QStr(FrameName(f));
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Units for Time-Frame Report"));
    b.BeginRow();
    b.Label(QStringLiteral("Time Unit:"), IDC_UNIT_LABEL);
    b.Combo(IDC_UNIT, units);
    b.End();
    b.BeginRow();
    b.Label(QStringLiteral("Time Frame:"), IDC_FRAME_LABEL);
    b.Combo(IDC_FRAME, frames);
    b.End();
    b.End();
    b.BeginGroup(IDC_MODEL_GROUP, QStringLiteral("Model for Time-Frame Report"));
    b.Combo(IDC_MODEL);
    b.End();
    b.Stretch();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

QComboBox* CTimeFrameReportOptionsDlg::ModelList() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}

bool CTimeFrameReportOptionsDlg::OnInitDialog() {
    if (m_pElement) {
        m_nTimeUnit = m_pElement->m_nTimeUnit;
        m_nTimeFrame = m_pElement->m_nTimeFrame;
    }
    // Forces the numbers into the lists' ranges, so a stored -1 selects the first entry and a
    // number past the end the last one.
    m_nTimeUnit = std::clamp(m_nTimeUnit, 0, kTimeUnitCount - 1);
    m_nTimeFrame = std::clamp(m_nTimeFrame, 0, kTimeFrameCount - 1);
    QComboBox* records = ModelList();
    records->clear();
    const int count = m_pElement ? ModelCount(*m_pElement) : 0;
    for (int i = 0; i < count; ++i)
        records->addItem(QStr(ModelListText(*m_pElement, i)));
    // Without an element the count is 0 and the selection -1; OnApply then answers with its
    // message.
    m_nModel = PreselectedModel(m_pElement ? m_pElement->m_nSelectedModel : -1, count);
    CResultOptionsDlg::OnInitDialog();
    CenterWindow();
    return true;
}

void CTimeFrameReportOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_MODEL, m_nModel);
    dx.ComboIndex(IDC_UNIT, m_nTimeUnit);
    dx.ComboIndex(IDC_FRAME, m_nTimeFrame);
}

bool CTimeFrameReportOptionsDlg::OnApply() {
    if (!UpdateData(true)) return false;
    // A report needs a record: without one chosen (an element whose list
    // lost its selection) nothing is read.
    if (!m_pElement || !GetModelRecord(*m_pElement, m_nModel, &m_record) || m_nTimeUnit < 0 ||
        m_nTimeFrame < 0) {
        MessageBoxId(this, kMsgNoModelsSelected, MsgIcon::Information);
        return false;
    }
    const std::string text = ModelListText(*m_pElement, m_nModel);
    // The result is true only if a window was opened: a null return from OpenTable counts as
    // failure, just as a missing record does.
    return OpenTable(kTimeFrameReportWindow, [&](const ReportTexts& texts) {
               return BuildTimeFrameReport(m_record, text, m_nTimeUnit, m_nTimeFrame, texts);
           }) != nullptr;
}

} // namespace kv
