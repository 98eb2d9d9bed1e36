#include "datatools/ui/DataSummaryDlgs.h"

#include <QGroupBox>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "platform/NumberText.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "datatools/DataSummaryReport.h"

namespace kv {

namespace {

QString MantissaText(double v) {
    std::string m, e, x;
    FormatRealParts(v, m, e, x);
    return QStr(m);
}

} // namespace

TableBuilder DataSummaryBuilder(const CDataFullElement* element, int extended, double level) {
    if (!element || !element->m_pSample || !element->m_pSample->HasObservations()) return {};
    const uCSample* sample = element->m_pSample.get();
    return [sample, extended, level](const ReportTexts& texts) {
        return BuildDataSummaryTable(*sample, extended, level, texts);
    };
}

// ============================================================ Standard mode

CDataSummaryStdDlg::CDataSummaryStdDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Data-Summary Option"));
    SetHelpTopic(3006);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TYPE_GROUP, QStringLiteral("Data Summary Type"));
    b.Radio(IDC_STANDARD, QStringLiteral("Standard"))->setChecked(true);
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

bool CDataSummaryStdDlg::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    GetStatusTextSink().ClearStatusText();
    // The table comes up together with the dialog.
    OpenSummaryTable();
    return true;
}

void CDataSummaryStdDlg::OpenSummaryTable() {
    OpenTable(DataSummarySpec(OwnerCode::DataSummary), DataSummaryBuilder(m_pElement, 0, 90.0));
}

// ============================================================ Advanced mode

CDataSummaryOptionsDlg::CDataSummaryOptionsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Options for Data Summary"));
    SetHelpTopic(3006);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TYPE_GROUP, QStringLiteral("Data-Summary Type"));
    b.Radio(IDC_STANDARD, QStringLiteral("Standard"));
    b.Radio(IDC_DETAILED, QStringLiteral("Detailed"));
    b.End();
    m_confidenceGroup = b.BeginGroup(IDC_CONFIDENCE_GROUP, QStringLiteral("Confidence Level for the Mean"));
    m_grid = b.Add(IDC_CONFIDENCE_GRID, new GridCtrl);
    m_grid->SetRows(2);
    m_grid->SetCols(4);
    m_grid->SetReadOnly(true);
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(2, 24);
    m_grid->SetColWidth(3, 12);
    m_grid->SetColWidth(4, 3);
    m_grid->SetCellText(1, 2, QStringLiteral("Level"));
    m_grid->SetCellText(1, 3, QStringLiteral("Value"));
    m_grid->SetCellText(2, 2, QStringLiteral("Confidence Level (Percent)"));
    m_grid->SetCellButton(2, 4, true);
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    connect(GetDlgItem<QRadioButton>(IDC_STANDARD), &QRadioButton::clicked, this, [this] { OnStandard(); });
    connect(GetDlgItem<QRadioButton>(IDC_DETAILED), &QRadioButton::clicked, this, [this] { OnDetailed(); });
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnGridButtonClicked(); });
}

bool CDataSummaryOptionsDlg::OnInitDialog() {
    CElementOptionsDlg::OnInitDialog();
    m_nSummaryType = 0;
    CenterWindow();
    m_dConfidenceMin = 0.01;
    m_dConfidenceLevel = 90.0;
    m_dConfidenceMax = 99.99;
    m_grid->SetCellText(2, 3, MantissaText(m_dConfidenceLevel));
    ShowConfidenceLevel(true);
    GetDlgItem<QRadioButton>(IDC_STANDARD)->setChecked(false);
    GetDlgItem<QRadioButton>(IDC_DETAILED)->setChecked(true);
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CDataSummaryOptionsDlg::OnStandard() {
    ShowConfidenceLevel(false);
    GetDlgItem<QRadioButton>(IDC_STANDARD)->setChecked(true);
}

void CDataSummaryOptionsDlg::OnDetailed() {
    ShowConfidenceLevel(true);
    GetDlgItem<QRadioButton>(IDC_DETAILED)->setChecked(true);
}

void CDataSummaryOptionsDlg::ShowConfidenceLevel(bool show) {
    if (show) m_grid->setEnabled(true);
    m_grid->SetRedraw(false);
    m_confidenceGroup->setVisible(show);
    m_grid->setVisible(show);
    m_grid->SetRedraw(true);
    if (!show) m_grid->setEnabled(false);
}

void CDataSummaryOptionsDlg::OnGridButtonClicked() {
    CEnterValueDlg dlg(this);
    dlg.m_strLabel = m_grid->CellText(2, 2);
    dlg.m_strMantissa = m_grid->CellText(2, 3);
    dlg.m_strExpMark = QStringLiteral(" ");
    dlg.m_strExponent = QStringLiteral(" ");
    dlg.m_lower = m_dConfidenceMin;
    dlg.m_bLowerStrict = 0;
    dlg.m_upper = m_dConfidenceMax;
    dlg.m_bUpperStrict = 0;
    dlg.m_value = m_dConfidenceLevel;
    if (dlg.DoModal() != IDOK) return;
    m_dConfidenceLevel = dlg.m_value;
    m_grid->SetRedraw(false);
    m_grid->SetCellText(2, 3, dlg.m_strMantissa);
    m_grid->SetRedraw(true);
}

void CDataSummaryOptionsDlg::OnApply() {
    m_nSummaryType = GetDlgItem<QRadioButton>(IDC_DETAILED)->isChecked() ? 1 : 2;
    OpenTable(DataSummarySpec(OwnerCode::DataSummaryAdvanced),
              DataSummaryBuilder(m_pElement, m_nSummaryType == 1 ? 1 : 0, m_dConfidenceLevel));
}

} // namespace kv
