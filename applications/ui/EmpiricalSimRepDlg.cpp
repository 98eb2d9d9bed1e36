/*
 * Writes an empirical distribution in a simulation package's syntax, or compares the
 * histogram-based distribution with the one on unique values. SetChoice keeps m_nChoice on a radio
 * that exists, and OnBaseChanged falls back to Display when the histogram base is left. OnApply
 * takes over the controls, prepares the models, and passes control to Display or Evaluate, which
 * open the window. Display works from m_pEmpiricalModel, while Evaluate reads both models straight
 * from the element. The points and the representation kept in members are released in done.
 */
#include "applications/ui/EmpiricalSimRepDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <new>

#include "app/ProjectElement.h"
#include "applications/ui/RuleRadios.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/TableDlg.h"
#include "simrep/RepModelView.h"
#include "simrep/RepResults.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"

namespace kv {

namespace {

// The order is that of Choice, whose value is used as the index: Means is 3 and finds IDC_MEANS.
constexpr int kChoiceRadios[] = {
    CEmpiricalSimRepOptionsBaseDlg::IDC_DISPLAY,
    CEmpiricalSimRepOptionsBaseDlg::IDC_FUNCTION_PLOT,
    CEmpiricalSimRepOptionsBaseDlg::IDC_DIFFERENCES_PLOT,
    CEmpiricalSimRepOptionsBaseDlg::IDC_MEANS,
};

} // namespace

// dialogId must be in the member table, because the lookup result is dereferenced at once, here
// for the help topic and again for m_member.
CEmpiricalSimRepOptionsBaseDlg::CEmpiricalSimRepOptionsBaseDlg(QWidget* parent, int dialogId)
    : CEmpiricalOptionsDlg(parent, dialogId, FindEmpiricalSimRepMember(dialogId)->helpTopic),
      m_member(*FindEmpiricalSimRepMember(dialogId)) {
    setWindowTitle(QStringLiteral("Simulation-Representation Options"));
    CDialogBuilder b(this);
    b.BeginGroup(IDC_REPRESENTATION_GROUP, QStringLiteral("Representation"));
    AddRuleRadio(b, IDC_DISPLAY, QStringLiteral("Display"));
    b.End();
    AddSoftwareChoice(b);
    // A discrete member gets neither base nor evaluations. Histogram() is then false and SetChoice
    // refuses the evaluations, so Display remains its one choice.
    if (!m_member.discrete) {
        BuildBaseGroup(b);
        b.BeginGroup(IDC_EVALUATIONS_GROUP,
                     QStringLiteral("Evaluations of Histogram-Based Empirical Distribution"));
        AddRuleRadio(b, IDC_FUNCTION_PLOT, QStringLiteral("Distribution Function Plot"));
        if (m_member.differences)
            AddRuleRadio(b, IDC_DIFFERENCES_PLOT, QStringLiteral("Distribution-Function-Differences Plot"));
        AddRuleRadio(b, IDC_MEANS, QStringLiteral("Comparison of Mean Values"));
        b.End();
    }
    if (m_member.rangeGrid) BuildRangeGroup(b);
    b.Stretch();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});

    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    OnCommandId(IDC_MAKE_DEFAULT, [this] { MakeDefaultSoftware(SoftwareList(), MakeDefaultButton()); });
    FollowSoftwareChoice(SoftwareList(), MakeDefaultButton());
    // Radios that this member does not have come back as null and are skipped, such as the
    // differences plot when the entry does not offer it.
    for (Choice c : {Choice::Display, Choice::FunctionPlot, Choice::DifferencesPlot, Choice::Means})
        if (QRadioButton* r = Radio(kChoiceRadios[int(c)]))
            connect(r, &QRadioButton::clicked, this, [this, c] { SetChoice(c); });
}

CEmpiricalSimRepOptionsBaseDlg::~CEmpiricalSimRepOptionsBaseDlg() = default;

QComboBox* CEmpiricalSimRepOptionsBaseDlg::SoftwareList() const {
    return GetDlgItem<QComboBox>(IDC_SOFTWARE);
}
QPushButton* CEmpiricalSimRepOptionsBaseDlg::MakeDefaultButton() const {
    return GetDlgItem<QPushButton>(IDC_MAKE_DEFAULT);
}
QGroupBox* CEmpiricalSimRepOptionsBaseDlg::EvaluationsGroup() const {
    return GetDlgItem<QGroupBox>(IDC_EVALUATIONS_GROUP);
}

bool CEmpiricalSimRepOptionsBaseDlg::OnInitDialog() {
    // The list is filled first so that m_nSoftwareRow holds a row that belongs to it when an
    // exchange passes that row to the combo.
    m_nSoftwareRow = FillSoftwareNames(SoftwareList());
    CEmpiricalOptionsDlg::OnInitDialog();
    // The package shown first is no choice of the user's yet.
    MakeDefaultButton()->setEnabled(false);
    // The discrete member opens where it is put and keeps the data range.
    if (!m_member.discrete) CenterWindow();
    OpenSettings(!m_member.discrete);
    // For continuous data this also runs OnBaseChanged, which hides the evaluations and selects
    // Display. For discrete data it returns at once, so the SetChoice call after it is still
    // needed.
    SetHistogram(false);
    SetChoice(Choice::Display);
    return true;
}

void CEmpiricalSimRepOptionsBaseDlg::DoDataExchange(CDataExchange& dx) {
    int choice = int(m_nChoice);
    ExchangeChoice(dx, kChoiceRadios, choice);
    m_nChoice = Choice(choice);
    CEmpiricalOptionsDlg::DoDataExchange(dx);
    dx.ComboIndex(IDC_SOFTWARE, m_nSoftwareRow);
}

void CEmpiricalSimRepOptionsBaseDlg::SetChoice(Choice choice) {
    // The presence of the radio serves as the test for whether this member offers the choice, so
    // no flags have to be consulted.
    if (!Radio(kChoiceRadios[int(choice)])) return;
    m_nChoice = choice;
    UpdateData(false, std::vector<int>(std::begin(kChoiceRadios), std::end(kChoiceRadios)));
}

void CEmpiricalSimRepOptionsBaseDlg::OnBaseChanged(bool histogram) {
    // The evaluations judge the histogram-based distribution: they go with it.
    if (QGroupBox* group = EvaluationsGroup()) group->setVisible(histogram);
    // Members with a range grid have the radios disabled as well as the group hidden. The null
    // test covers a member without the differences plot.
    if (m_member.rangeGrid)
        for (int id : {IDC_FUNCTION_PLOT, IDC_DIFFERENCES_PLOT, IDC_MEANS})
            if (QRadioButton* r = Radio(id)) r->setEnabled(histogram);
    // Otherwise an evaluation picked earlier would stay chosen while its radio is hidden, and
    // Apply would still run it.
    if (!histogram) SetChoice(Choice::Display);
}

bool CEmpiricalSimRepOptionsBaseDlg::OnApply() {
    if (!UpdateData(true) || !m_pElement || !m_pElement->m_pSample) return false;
    const int software = SoftwareAtRow(m_nSoftwareRow);
    // The package matters to Display alone; an evaluation goes ahead with none selected.
    if (m_nChoice == Choice::Display && software == kNoSoftwareSelected) {
        MessageBoxId(this, kNoPackageMessageId, MsgIcon::Information);
        return false;
    }
    StatusTextSink& status = GetStatusTextSink();
    CWaitCursor wait;
    status.SetStatusText(56022_sid);
    // Points of an earlier Apply are dropped before the models change, so m_points does not
    // describe outdated ones if this run stops early.
    m_points = {};
    // The evaluations compare the two models: both are built on the histogram base.
    if (!PrepareModel(m_nChoice != Choice::Display || Histogram())) return false;
    try {
        const bool opened = m_nChoice == Choice::Display ? Display(software) : Evaluate();
        // Reached whether or not a window opened, so a refused or cancelled display does not leave
        // the status text standing. The exception path clears it through ShowOutOfMemory.
        status.ClearStatusText();
        return opened;
    } catch (const std::bad_alloc&) {
        m_points = {};
        ShowOutOfMemory();
        return false;
    }
}

// Relies on PrepareModel having succeeded, since m_pEmpiricalModel is dereferenced without a test.
bool CEmpiricalSimRepOptionsBaseDlg::Display(int software) {
    std::vector<double> x, p;
    CopyEmpiricalPoints(*m_pEmpiricalModel, x, p);
    const ModelView view(*m_pEmpiricalModel, x, p);
    UiRepNotifier notifier(this);
    // Declared after notifier, so it is destroyed first and the notifier still exists when the
    // scope ends.
    const ScopedRepNotifier scope(notifier);
    RepTableOpener opener(m_member.window, this);
    // A refusing package has said why itself.  A long one is written on the
    // runner, where Cancel leaves the dialog's representation as it was.
    int code = RepResult::NotAvailable;
    // Starting with a code other than Built means that a run which does not reach the lambda's
    // assignment cannot count as a success.
    std::unique_ptr<uCSimulation> object;
    // The number of points helps decide where the work is done, which is why they are copied out
    // beforehand.
    const bool onRunner = RepresentationOnRunner(!m_member.discrete, int(x.size()));
    // The order of the two conditions matters: RunApart has to return before code is read, because
    // the lambda sets code during the run.
    if (!opener.RunApart(onRunner,
                         [&](const RepOpenTable& open) {
                             code = RunEmpiricalRepresentation(software, view, open, object);
                         }) ||
        code == RepResult::Cancelled)
        return false;
    // Past the cancel test the former representation is replaced even if code is not Built;
    // m_pTable below changes just when a window was opened for a built one.
    m_pRepresentation = std::move(object);
    if (code != RepResult::Built || !opener.Window()) return false;
    m_pTable = opener.Window();
    return true;
}

bool CEmpiricalSimRepOptionsBaseDlg::Evaluate() {
    // Both models are needed at once, so they are taken from the element and not from
    // m_pEmpiricalModel. dynamic_cast gives null for an empty slot as well as for a model of
    // another type, and either ends the evaluation.
    const auto* unique = dynamic_cast<const uCF_Empirical*>(m_pElement->m_pExtraModel1.get());
    const auto* intervals = dynamic_cast<const uCF_Empirical*>(m_pElement->m_pExtraModel2.get());
    if (!unique || !intervals) return false;
    const uCSample& s = *m_pElement->m_pSample;
    const EmpiricalSettings range = m_settings;
    const int owner = m_member.activity;
    GetStatusTextSink().SetStatusText(56023_sid);
    switch (m_nChoice) {
    case Choice::FunctionPlot:
        return OpenChart(EmpiricalResult::ComparisonPlot(owner), [&](const ChartTexts& texts) {
                   return BuildEmpiricalComparisonChart(*unique, *intervals, s, range.low, range.high, texts);
               }) != nullptr;
    case Choice::DifferencesPlot: {
        m_points = ComputeEmpiricalDifferences(*unique, *intervals);
        // An empty result is treated as exhausted memory: the exception goes to OnApply, which
        // empties m_points and shows the message.
        if (m_points.x.empty()) throw std::bad_alloc();
        // Intervals number one fewer than the points that bound them: 11 points give k = 10.
        const int k = intervals->PointCount() - 1;
        return OpenChart(EmpiricalResult::DifferencesPlot(owner), [&](const ChartTexts& texts) {
                   return BuildEmpiricalDifferencesChart(m_points, s, k, range.low, range.high, texts);
               }) != nullptr;
    }
    case Choice::Means:
        return OpenTable(EmpiricalResult::MeansTable(owner), [&](const ReportTexts& texts) {
                   return BuildEmpiricalMeansTable(*unique, *intervals, s, texts, m_member.fixedRows);
               }) != nullptr;
    // OnApply sends Display elsewhere, so this branch just completes the switch.
    default:
        return false;
    }
}

// QDialog's accept and reject both end in done, so cleaning up here does not depend on which
// button closed the dialog. The members are released before the base class finishes it.
void CEmpiricalSimRepOptionsBaseDlg::done(int result) {
    FreePoints();
    m_points = {};
    m_pRepresentation.reset();
    CEmpiricalOptionsDlg::done(result);
}

} // namespace kv
