#include "datatools/ui/DataSummaryDlgs.h"

#include <QGroupBox>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DataSummaryReport.h"
#include "datatools/ui/EnterNumbers.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"

namespace kv {

namespace {

const QString kLevelLabel = QStringLiteral("Confidence Level (Percent)");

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
    SetHelpTopic(HelpTopic::DataSummaryOptions);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TYPE_GROUP, QStringLiteral("Data Summary Type"));
    b.Radio(IDC_STANDARD, QStringLiteral("Standard"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

void CDataSummaryStdDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_STANDARD, m_nTypeChoice);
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
    SetHelpTopic(HelpTopic::DataSummaryOptions);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TYPE_GROUP, QStringLiteral("Data-Summary Type"));
    b.Radio(IDC_STANDARD, QStringLiteral("Standard"));
    b.Radio(IDC_DETAILED, QStringLiteral("Detailed"));
    b.End();
    m_confidenceGroup = b.BeginGroup(IDC_CONFIDENCE_GROUP, QStringLiteral("Confidence Level for the Mean"));
    m_grid = b.Add(IDC_CONFIDENCE_GRID, MakeValueGrid(nullptr, 2, 4));
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(2, 24);
    m_grid->SetColWidth(3, 12);
    m_grid->SetColWidth(4, 3);
    m_grid->SetCellCaption(1, 2, QStringLiteral("Level"));
    m_grid->SetCellCaption(1, 3, QStringLiteral("Value"));
    m_grid->SetCellCaption(2, 2, kLevelLabel);
    AddValueButton(*m_grid, 2, 4);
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

void CDataSummaryOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_STANDARD, m_nTypeChoice);
    // The level is entered through the row's button; the grid shows it.
    dx.ShowGridText(IDC_CONFIDENCE_GRID, 2, 3, MantissaText(m_dConfidenceLevel));
}

bool CDataSummaryOptionsDlg::OnInitDialog() {
    m_nTypeChoice = 1;
    m_dConfidenceMin = 0.01;
    m_dConfidenceLevel = 90.0;
    m_dConfidenceMax = 99.99;
    CElementOptionsDlg::OnInitDialog();
    m_nSummaryType = 0;
    CenterWindow();
    ShowConfidenceLevel(true);
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CDataSummaryOptionsDlg::OnStandard() {
    ShowConfidenceLevel(false);
    m_nTypeChoice = 0;
    UpdateData(false, {IDC_STANDARD});
}

void CDataSummaryOptionsDlg::OnDetailed() {
    ShowConfidenceLevel(true);
    m_nTypeChoice = 1;
    UpdateData(false, {IDC_STANDARD});
}

void CDataSummaryOptionsDlg::ShowConfidenceLevel(bool show) {
    m_confidenceGroup->setVisible(show);
    ShowValueGrid(m_grid, show);
}

void CDataSummaryOptionsDlg::OnGridButtonClicked() {
    const EntryBounds bounds{m_dConfidenceMin, 0, m_dConfidenceMax, 0};
    if (!EnterReal(this, kLevelLabel, m_dConfidenceLevel, bounds, &m_dConfidenceLevel)) return;
    UpdateData(false, {IDC_CONFIDENCE_GRID});
}

void CDataSummaryOptionsDlg::OnApply() {
    if (!UpdateData(true)) return;
    m_nSummaryType = m_nTypeChoice == 1 ? 1 : 2;
    OpenTable(DataSummarySpec(OwnerCode::DataSummaryAdvanced),
              DataSummaryBuilder(m_pElement, m_nSummaryType == 1 ? 1 : 0, m_dConfidenceLevel));
}

} // namespace kv
