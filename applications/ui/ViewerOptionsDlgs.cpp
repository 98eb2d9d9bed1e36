/*
 * Offers the distribution viewer's further actions on one borrowed model: a simulation-software
 * representation, two tables, a random sample and two calculators. Each button leads to a handler
 * that does nothing without a model. The tables and the sample run in modal dialogs that are given
 * the model before they start, while representation windows stay open and are closed with the
 * options dialog. Both table dialogs share a base that builds the table when it opens, shows it
 * through the data exchange and copies or prints it from there.
 */
#include "applications/ui/ViewerOptionsDlgs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>

#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "applications/ViewerTables.h"
#include "applications/ui/CalculatorDlgs.h"
#include "applications/ui/RandomSampleDlgs.h"
#include "core/Model.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/ui/WindowPlacement.h"
#include "simrep/RepModelView.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"

namespace kv {

// ---------------------------------------------------------------- other options

CViewerOtherOptionsDlg::CViewerOtherOptionsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Other Options"));
    SetHelpTopic(HelpTopic::ViewerOtherOptions);
    CDialogBuilder b(this);
    AddSoftwareChoice(b);
    b.Button(IDC_REPRESENT, QStringLiteral("Display Simulation-Software Representation"));
    b.BeginGroup(0, QStringLiteral("Tables"));
    b.Button(IDC_MOMENTS, QStringLiteral("Display Table of Moments"));
    b.Button(IDC_PERCENTILES, QStringLiteral("Display Table of Percentiles"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Random Samples"));
    b.Button(IDC_SAMPLE, QStringLiteral("Generate Random Sample"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Calculations"));
    b.Button(IDC_PROBABILITY, QStringLiteral("Calculate a Probability"));
    b.Button(IDC_PERCENTILE, QStringLiteral("Calculate a Percentile"));
    b.End();
    b.Buttons({IDOK, IDHELP});

    OnCommandId(IDC_MAKE_DEFAULT, [this] { MakeDefaultSoftware(SoftwareList(), Button(IDC_MAKE_DEFAULT)); });
    OnCommandId(IDC_REPRESENT, [this] { OnRepresent(); });
    OnCommandId(IDC_MOMENTS, [this] { OnMoments(); });
    OnCommandId(IDC_PERCENTILES, [this] { OnPercentiles(); });
    OnCommandId(IDC_SAMPLE, [this] { OnSample(); });
    OnCommandId(IDC_PROBABILITY, [this] { OnProbability(); });
    OnCommandId(IDC_PERCENTILE, [this] { OnPercentile(); });
    // Has to follow the layout above, because it looks up the list and the button that the builder
    // has just created.
    FollowSoftwareChoice(SoftwareList(), Button(IDC_MAKE_DEFAULT));
}

// A QPointer turns null when its window is destroyed, so windows the user has already closed are
// skipped.
CViewerOtherOptionsDlg::~CViewerOtherOptionsDlg() {
    for (const QPointer<CTableDlg>& t : m_tables)
        if (t) t->DestroyWindow();
}

QPushButton* CViewerOtherOptionsDlg::Button(int id) const {
    return GetDlgItem<QPushButton>(id);
}
QComboBox* CViewerOtherOptionsDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(IDC_SOFTWARE);
}

// The names go in before the base call, so that its exchange finds the row it is to select.
bool CViewerOtherOptionsDlg::OnInitDialog() {
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    CDialog::OnInitDialog();
    // The package shown first is no choice of the user's yet.
    Button(IDC_MAKE_DEFAULT)->setEnabled(false);
    // Samples become elements of the open project.
    const CKvanApp* app = CKvanApp::Instance();
    Button(IDC_SAMPLE)->setEnabled(app && app->m_pProjectForm);
    return true;
}

void CViewerOtherOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_SOFTWARE, m_nSoftwareRow);
}

// UpdateData fetches the chosen package's row first. The result is true only when a representation
// was built and its window opened; that window is then remembered for the destructor to close.
bool CViewerOtherOptionsDlg::OnRepresent() {
    if (!m_pModel || !UpdateData(true)) return false;
    // Declared before scope, which refers to it, and therefore destroyed after it.
    UiRepNotifier notifier(this);
    const ScopedRepNotifier scope(notifier);
    const ModelView view(*m_pModel);
    RepTableOpener opener(RepWindow::FittedModel, this);
    const int code =
        RunViewerRepresentation(SoftwareAtRow(m_nSoftwareRow), view, opener.Opener(), m_pRepresentation);
    if (code != RepResult::Built || !opener.Window()) return false;
    m_tables.emplace_back(opener.Window());
    return true;
}

namespace {

// Runs a dialog that borrows the model for its modal run.
template <typename Dlg, typename Model> void RunWithModel(QWidget* parent, Model* model) {
    if (!model) return;
    Dlg dlg(parent);
    // Set before DoModal, because the table dialogs build from it while they open. The model is
    // only borrowed and must stay alive until DoModal returns.
    dlg.m_pModel = model;
    dlg.DoModal();
}

} // namespace

void CViewerOtherOptionsDlg::OnMoments() {
    RunWithModel<CMomentsTableDlg>(this, m_pModel);
}
void CViewerOtherOptionsDlg::OnPercentiles() {
    RunWithModel<CPercentileTableDlg>(this, m_pModel);
}
void CViewerOtherOptionsDlg::OnSample() {
    RunWithModel<CViewerRandomSampleDlg>(this, m_pModel);
}

void CViewerOtherOptionsDlg::OnProbability() {
    if (m_pModel) RunProbabilityCalculator(*m_pModel, m_bDiscrete);
}

void CViewerOtherOptionsDlg::OnPercentile() {
    if (m_pModel) RunPercentileCalculator(*m_pModel);
}

// ---------------------------------------------------------------- the two tables

CViewerTableDlg::CViewerTableDlg(QWidget* parent, int templateId, int helpTopic, const QString& caption)
    : CDialog(parent, templateId) {
    setWindowTitle(caption);
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    b.BeginRow();
    m_grid = b.Add(IDC_GRID, new GridCtrl(nullptr));
    m_grid->SetReadOnly(true);
    m_grid->SetBlockSelection(true);
    b.End();
    b.Buttons({{IDC_COPY, QStringLiteral("Copy")},
               {IDC_PRINT, QStringLiteral("Print")},
               IDHELP,
               {IDOK, QStringLiteral("Done")}});
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_PRINT, [this] { OnPrint(); });
}

// Defined here, where QPrinter is a complete type, as m_printer's smart pointer needs to delete
// it.
CViewerTableDlg::~CViewerTableDlg() = default;

// The order matters: the table is built, the base call's exchange puts it into the grid, and only
// then can columns be fitted to their texts and the minimum size be taken from the final widths.
// Without a model the grid stays empty and these steps are skipped.
bool CViewerTableDlg::OnInitDialog() {
    if (!m_pModel) return CDialog::OnInitDialog();
    // Build is virtual and needs the model, so it cannot run in the constructor: the derived class
    // would not be reached and m_pModel is not yet set.
    m_table = Build(*m_pModel);
    // Redrawing stays off while the cells and widths change, and is turned on again once they are
    // final.
    m_grid->SetRedraw(false);
    CDialog::OnInitDialog();
    // A column the table gives a width keeps it; the others fit their texts.
    for (int c = 1; c <= m_table.Cols(); ++c)
        if (m_table.ColWidth(c) <= 0.0) m_grid->FitColWidth(c);
    m_grid->SetRedraw(true);
    m_grid->setMinimumSize(m_grid->FullSize() + QSize(4, 4));
    // Beside the dialog that asked for it, at the size its table gives it,
    // rather than over that dialog, where a dialog would otherwise show.
    if (QWidget* asker = parentWidget()) PlaceBesideWindow(this, asker->window());
    return true;
}

// Shows whatever m_table holds, which is why OnInitDialog fills it before the base call.
void CViewerTableDlg::DoDataExchange(CDataExchange& dx) {
    dx.ShowReport(IDC_GRID, m_table);
}

// The table windows' own Copy and Print, so that the viewer's tables copy and
// print as every other table does.
void CViewerTableDlg::OnCopy() {
    CopyShownTable(this, *m_grid, m_table, false);
}

// Created on the first print and kept for the dialog's life, so later prints use the same printer
// object and a dialog that never prints creates none.
QPrinter& CViewerTableDlg::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CViewerTableDlg::OnPrint() {
    PrintGridWithMargins(this, *m_grid, Printer());
}

CMomentsTableDlg::CMomentsTableDlg(QWidget* parent)
    : CViewerTableDlg(parent, IDD, HelpTopic::ViewerMomentTable, QStringLiteral("Moments Table")) {}

// Called once per opening, from the base's OnInitDialog; the result is kept in m_table for display
// and copying.
ReportTable CMomentsTableDlg::Build(const uCModel& model) const {
    return BuildViewerMomentTable(model);
}

CPercentileTableDlg::CPercentileTableDlg(QWidget* parent)
    : CViewerTableDlg(parent, IDD, HelpTopic::ViewerPercentileTable, QStringLiteral("Percentile Table")) {}

ReportTable CPercentileTableDlg::Build(const uCModel& model) const {
    return BuildViewerPercentileTable(model);
}

} // namespace kv
