/*
 * Compares fitted models with an element's data set and opens the table, chart or box-plot window
 * the user asks for. The base class keeps the model list, its count text and the element's
 * comparison list in step; the two option dialogs pass radio clicks to rule functions and show the
 * state that comes back. An Apply runs in a fixed order: ChooseModels collects the models,
 * RunGuarded computes the rows on the worker thread, and only then is the result window opened
 * from those rows. Fields and controls meet in DoDataExchange, so a field must be set before
 * UpdateData(false) and is current only after UpdateData(true).
 */
#include "fitting/ui/ModelComparisonDlgs.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <memory>
#include <new>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/ModelListRules.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/HelpTopic.h"
#include "platform/Preferences.h"
#include "platform/Profile.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

namespace {

constexpr ResultSpec kDiscrepancySpec{336, kDiscrepancyTableLayout, HelpTopic::RelativeDiscrepanciesTable,
                                      OwnerCode::ProbabilityPlots};
// The discrete table has the layout and help topic of the continuous one; only the leading number
// and the owner code differ.
constexpr ResultSpec kDiscrepancyDiscreteSpec{
    632, kDiscrepancyTableLayout, HelpTopic::RelativeDiscrepanciesTable, OwnerCode::ProbabilityPlotsDiscrete};
constexpr ResultSpec kQQSpec{388, kQQPlotLayout, HelpTopic::QQPlot, OwnerCode::ProbabilityPlots};
constexpr ResultSpec kPPSpec{387, kPPPlotLayout, HelpTopic::PPPlot, OwnerCode::ProbabilityPlots};
// Differs from kPPSpec in the owner code alone. Q-Q needs no discrete counterpart because the
// discrete dialog has no Q-Q radio.
constexpr ResultSpec kPPDiscreteSpec{387, kPPPlotLayout, HelpTopic::PPPlot,
                                     OwnerCode::ProbabilityPlotsDiscrete};

// A function, not a constant, because both forms of the dialog open this table and each passes its
// own owner code.
ResultSpec MomentSpec(int owner) {
    return {339, kMomentTableLayout, HelpTopic::MomentComparisonTable, owner};
}
ResultSpec LikelihoodSpec(int owner) {
    return {338, kLikelihoodTableLayout, HelpTopic::LikelihoodFunctionTable, owner};
}
// The owner can be fixed here: the box choices are built only in the continuous form.
constexpr ResultSpec kBoxTableSpec{337, kBoxPercentileLayout, HelpTopic::BoxPlotPercentileTable,
                                   OwnerCode::AdditionalComparisons};

// Callers test the result for null, because a form may lack a radio: the discrete
// probability-plots dialog has no IDC_QQ, for example.
QRadioButton* RadioOf(const CDialog* dlg, int id) {
    return dlg->GetDlgItem<QRadioButton>(id);
}

} // namespace

// ------------------------------------------------------------ shared

CModelComparisonDlg::CModelComparisonDlg(QWidget* parent, int templateId)
    : CElementOptionsDlg(parent, templateId) {}

// Adds the controls both option dialogs share. The Apply button gets no handler here; each derived
// constructor binds IDC_APPLY to its own OnApply.
void CModelComparisonDlg::BuildModelControls(CDialogBuilder& b, const QString& listTitle,
                                             const QString& radioTitle) {
    b.BeginGroup(0, listTitle);
    CModelListBox* list = b.ModelList(IDC_MODEL_LIST, true);
    list->setMinimumHeight(list->fontMetrics().lineSpacing() * 8);
    QLineEdit* count = b.Edit(IDC_COUNT);
    count->setReadOnly(true);
    // The field only reports the selection, so it is read-only and is also kept out of the tab
    // order.
    count->setFocusPolicy(Qt::NoFocus);
    b.End();
    if (!radioTitle.isEmpty()) {
        b.BeginGroup(0, radioTitle);
        b.Radio(IDC_USE_SELECTED, QStringLiteral("Use Models Selected Above"));
        b.Radio(IDC_USE_ALL, QStringLiteral("Use All Models"));
        b.End();
    }
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    // Fires for selection changes made by code as well as by the user, which is why FillModelList
    // blocks the list's signals while it rebuilds the rows.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnModelListChange(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

void CModelComparisonDlg::DoDataExchange(CDataExchange& dx) {
    // The list and its count are exchanged only in a dialog that has them.
    if (GetDlgItem(IDC_MODEL_LIST)) {
        dx.ModelSelection(IDC_MODEL_LIST, m_selectedNumbers);
        dx.Text(IDC_COUNT, m_strCount);
    }
    // The map holds just the radios SetRadioState has been given, so before its first call no
    // radio is exchanged here. The entries are taken by reference so that a read can write the
    // checks back.
    for (auto& [id, on] : m_radioChecks)
        dx.Check(id, on);
}

// The enabled state takes effect at once, the check only with the next ShowRadioStates. A radio
// this form lacks gets no map entry, so the exchange is never asked for a control that does not
// exist.
void CModelComparisonDlg::SetRadioState(int id, bool on, bool enabled) {
    QRadioButton* r = RadioOf(this, id);
    if (!r) return;
    m_radioChecks[id] = on ? 1 : 0;
    r->setEnabled(enabled);
}

void CModelComparisonDlg::ShowRadioStates() {
    std::vector<int> ids;
    for (const auto& [id, on] : m_radioChecks)
        ids.push_back(id);
    // Naming the ids keeps the other fields out of the exchange. After a click on Q-Q, m_nResult
    // still holds the old choice until OnApply reads it; writing every field now would set that
    // radio back.
    UpdateData(false, ids);
}

void CModelComparisonDlg::DetachRadios(std::initializer_list<int> ids) {
    for (int id : ids)
        if (QRadioButton* r = RadioOf(this, id)) {
            // Qt keeps radios exclusive in two ways, through a button group and through
            // auto-exclusive siblings, so both must go. A detached radio then toggles off when
            // clicked while checked; the ShowState call after each click puts the rules' check
            // back.
            if (r->group()) r->group()->removeButton(r);
            r->setAutoExclusive(false);
        }
}

bool CModelComparisonDlg::RadioChecked(int id) const {
    const auto it = m_radioChecks.find(id);
    return it != m_radioChecks.end() && it->second != 0;
}

CModelListBox* CModelComparisonDlg::ModelList() const {
    return GetDlgItem<CModelListBox>(IDC_MODEL_LIST);
}
QLineEdit* CModelComparisonDlg::CountField() const {
    return GetDlgItem<QLineEdit>(IDC_COUNT);
}

// Null when there is no element, no sample or no observations. ChooseModels fails on null, so an
// OnApply may dereference the result once ChooseModels has returned true.
const uCSample* CModelComparisonDlg::Sample() const {
    return m_pElement && m_pElement->m_pSample && m_pElement->m_pSample->HasObservations()
               ? m_pElement->m_pSample.get()
               : nullptr;
}

void CModelComparisonDlg::FillModelList() {
    CModelListBox* list = ModelList();
    {
        // Without the block, filling the list could report an empty or partial selection, and
        // OnModelListChange would store that over the comparison list before it is restored below.
        const QSignalBlocker quiet(list);
        std::vector<std::pair<int, QString>> models;
        if (m_pElement)
            for (const auto& m : m_pElement->m_children)
                models.emplace_back(int(models.size()) + 1, QStr(m->ListName()));
        list->SetModels(models);
        // The element keeps rows counted from 0 while the list shows numbers from 1: rows 0 and 2
        // become models 1 and 3.
        m_selectedNumbers.clear();
        if (m_pElement)
            for (int row : m_pElement->RestoreComparisonList())
                m_selectedNumbers.push_back(row + 1);
        UpdateData(false, {IDC_MODEL_LIST});
    }
    m_nModelCount = list->count();
    // No selection has -1 models, so the count text is written even when nothing is selected. The
    // handler is called directly because the signals were blocked.
    m_nLastSelCount = -1;
    OnModelListChange();
}

void CModelComparisonDlg::OnModelListChange() {
    if (!UpdateData(true, {IDC_MODEL_LIST})) return;
    const int s = int(m_selectedNumbers.size());
    // The count text changes only with the count; the list follows every
    // change, also one to other models of the same count.
    if (s != m_nLastSelCount) {
        m_nLastSelCount = s;
        m_strCount = QStr(ModelSelectionCountText(s, m_nModelCount));
        UpdateData(false, {IDC_COUNT});
    }
    if (m_pElement && m_bStoreSelection) StoreSelection();
}

// Reads the list afresh, so it also works when called on its own by a dialog that has turned
// m_bStoreSelection off. Numbers 1 and 3 are stored as rows 0 and 2.
void CModelComparisonDlg::StoreSelection() {
    if (!m_pElement || !UpdateData(true, {IDC_MODEL_LIST})) return;
    std::vector<int> rows;
    for (int n : m_selectedNumbers)
        rows.push_back(n - 1);
    (void)ChooseComparisonModels(*m_pElement, rows);
}

// Needs the controls of BuildModelControls to exist; neither pointer is tested. The selection is
// left alone, and ChooseModels ignores it while the list is off.
void CModelComparisonDlg::EnableList(bool on) {
    ModelList()->setEnabled(on);
    CountField()->setEnabled(on);
}

// Fills models and m_modelIndices in the same order. The pointers are borrowed from the element,
// so they hold only as long as its models stay in place.
bool CModelComparisonDlg::ChooseModels(bool listEnabled, std::vector<uCModel*>& models) {
    models.clear();
    m_modelIndices.clear();
    // These cases fail without the message, with both lists left empty.
    if (!m_pElement || !Sample() || !UpdateData(true, {IDC_MODEL_LIST})) return false;
    if (listEnabled) {
        // Numbers outside the list are dropped: with 3 models, 1 and 3 give positions 0 and 2, and
        // 4 is skipped. The lower test matters because number 0 would give position -1.
        for (int n : m_selectedNumbers)
            if (n >= 1 && size_t(n) <= m_pElement->m_children.size()) m_modelIndices.push_back(n - 1);
    } else {
        for (size_t i = 0; i < m_pElement->m_children.size(); ++i)
            m_modelIndices.push_back(int(i));
    }
    // The separate test for an empty list also stops an Apply on all models of an element that has
    // none, whatever the rule answers.
    if (!CanApplyComparison(listEnabled, int(m_modelIndices.size())) || m_modelIndices.empty()) {
        MessageBoxId(this, kNoModelsSelectedMessage, MsgIcon::Information);
        return false;
    }
    for (int i : m_modelIndices)
        models.push_back(m_pElement->m_children[size_t(i)].get());
    return true;
}

// Call ChooseModels first, since the bar's length comes from m_modelIndices: 3 models and one
// extra step make 4. The work passed in by each OnApply makes that extra step itself.
bool CModelComparisonDlg::RunGuarded(const std::function<void(ProgressSink&)>& work, int extraSteps) {
    // The work runs on the worker thread so that the windows repaint and the
    // bar moves over a large data set; input is held off meanwhile.
    auto progress = std::make_unique<CTaskProgressDlg>(nullptr);
    progress->Start(this, int(m_modelIndices.size()) + extraSteps);
    bool ok = true;
    // Only exhausted memory is handled here. Any other exception that reaches this point leaves
    // the function, and the unique_ptr frees the progress window.
    try {
        RunInWorker(*progress, progress.get(), work);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Taken down on both paths and before the message, so that the message box does not compete
    // with the progress window.
    progress->DestroyWindow();
    if (!ok) {
        GetStatusTextSink().ClearStatusText();
        MessageBoxId(this, kOutOfMemoryMessage, MsgIcon::Warning);
    }
    return ok;
}

// ------------------------------------------------------------ probability plots

CProbabilityPlotsDlg::CProbabilityPlotsDlg(QWidget* parent, bool discreteDialog)
    : CModelComparisonDlg(parent, discreteDialog ? IDD_DISCRETE : IDD), m_bDiscreteDialog(discreteDialog) {
    setWindowTitle(QStringLiteral("Probability-Plots Options"));
    SetHelpTopic(discreteDialog ? HelpTopic::ProbabilityPlotsDiscrete : HelpTopic::ProbabilityPlots);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Result"));
    if (discreteDialog) {
        b.Radio(IDC_PROBABILITY_PLOTS, QStringLiteral("Probability Plots"));
        // Ends the group after one radio, so Probability Plots can stay checked beside either P-P
        // Plot or the table.
        b.NewRadioGroup();
    }
    b.Radio(IDC_PP, QStringLiteral("P-P Plot"));
    if (!discreteDialog) b.Radio(IDC_QQ, QStringLiteral("Q-Q Plot"));
    b.Radio(IDC_TABLE, QStringLiteral("Relative-Discrepancies Table"));
    b.End();
    BuildModelControls(
        b, discreteDialog ? QStringLiteral("Models for Plot") : QStringLiteral("Models for Plots"),
        QStringLiteral("Models for Table"));
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    const std::pair<int, PlotsEvent> radios[] = {
        {IDC_PP, PlotsEvent::PPPlot},
        {IDC_QQ, PlotsEvent::QQPlot},
        {IDC_TABLE, PlotsEvent::Table},
        {IDC_USE_ALL, PlotsEvent::UseAll},
        {IDC_USE_SELECTED, PlotsEvent::UseSelected},
        {IDC_PROBABILITY_PLOTS, PlotsEvent::ProbabilityPlots},
    };
    // The table lists the radios of both forms, and those this form lacks are skipped. The capture
    // is written e = e because a structured binding cannot be captured by its plain name before
    // C++20.
    for (const auto& [id, e] : radios)
        if (QRadioButton* r = RadioOf(this, id))
            connect(r, &QRadioButton::clicked, this, [this, e = e] { OnEvent(e); });
    // The table's model choice is cleared while a plot is chosen.
    DetachRadios({IDC_USE_ALL, IDC_USE_SELECTED});
}

bool CProbabilityPlotsDlg::OnInitDialog() {
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    // Without a usable sample the data count as continuous.
    m_bContinuous = Sample() ? Sample()->m_bContinuous : 1;
    m_state = InitialPlotsState(m_bDiscreteDialog);
    FillModelList();
    m_nResult = kPPResult;
    UpdateData(false, {IDC_PP});
    // ShowState never sets this radio, so its check is entered once here and appears with the
    // ShowState call that follows.
    if (m_bDiscreteDialog) SetRadioState(IDC_PROBABILITY_PLOTS, true, true);
    ShowState();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CProbabilityPlotsDlg::ShowState() {
    EnableList(m_state.listEnabled);
    SetRadioState(IDC_USE_ALL, m_state.useAllOn, m_state.tableGroupEnabled);
    SetRadioState(IDC_USE_SELECTED, m_state.useSelectedOn, m_state.tableGroupEnabled);
    ShowRadioStates();
}

// The rules return a whole new state, and every dependent control is then set from it; nothing is
// adjusted radio by radio.
void CProbabilityPlotsDlg::OnEvent(PlotsEvent e) {
    m_state = ApplyPlotsEvent(m_state, e, m_bDiscreteDialog);
    ShowState();
}

void CProbabilityPlotsDlg::DoDataExchange(CDataExchange& dx) {
    CModelComparisonDlg::DoDataExchange(dx);
    // P-P, Q-Q (real data only) and the table, in that order.
    dx.Radio(IDC_PP, m_nResult);
}

void CProbabilityPlotsDlg::OnApply() {
    // Brings the checked result radio into m_nResult, which the click handlers do not update.
    if (!UpdateData(true)) return;
    std::vector<uCModel*> models;
    if (!ChooseModels(m_state.listEnabled, models)) return;
    const uCSample& sample = *Sample();
    // The index counts the radios actually built. The continuous form has P-P 0, Q-Q 1 and table
    // 2; the discrete form has no Q-Q, so its table is 1. Index 1 therefore means Q-Q only outside
    // the discrete dialog.
    const bool table = m_nResult == (m_bDiscreteDialog ? kPPResult + 1 : kTableResult);
    const bool qq = !m_bDiscreteDialog && m_nResult == kQQResult;
    const bool continuous = m_bContinuous != 0;
    DiscrepancyRows rows;
    const bool ok = RunGuarded([&](ProgressSink& progress) {
        // Drops the previous plot's rows first, so a table run does not keep them in memory.
        m_plotRows = {};
        if (table) {
            rows = ComputeDiscrepancyRows(models, sample, continuous, &progress);
            progress.Step();
            return;
        }
        m_points = ProbabilityPlotPoints(sample);
        progress.Step();
        m_plotRows = qq ? ComputeQQRows(models, sample, m_points, &progress)
                        : ComputePPRows(models, sample, m_points, &progress);
        // Comes last because the axis range depends on the computed values as well as on the
        // sample's limits.
        if (qq) m_qq = QQAxisRange(sample.m_min, sample.m_max, m_plotRows.values);
    });
    // After a failure no window opens and m_nResultKind keeps its earlier value.
    if (!ok) return;
    if (table) {
        m_nResultKind = 5;
        const bool borders = !m_bDiscreteDialog;
        OpenTable(m_bDiscreteDialog ? kDiscrepancyDiscreteSpec : kDiscrepancySpec,
                  [&](const ReportTexts& texts) { return BuildDiscrepancyTable(rows, texts, borders); });
    } else if (qq) {
        m_nResultKind = 6;
        OpenChart(kQQSpec, [&](const ChartTexts& texts) {
            return BuildQQPlot(m_points, m_plotRows, m_qq, continuous, texts);
        });
    } else {
        m_nResultKind = 7;
        OpenChart(m_bDiscreteDialog ? kPPDiscreteSpec : kPPSpec,
                  [&](const ChartTexts& texts) { return BuildPPPlot(m_points, m_plotRows, texts); });
    }
}

// ------------------------------------------------------------ additional comparisons

CAdditionalComparisonsDlg::CAdditionalComparisonsDlg(QWidget* parent, bool discreteDialog)
    : CModelComparisonDlg(parent, discreteDialog ? IDD_DISCRETE : IDD), m_bDiscreteDialog(discreteDialog) {
    setWindowTitle(QStringLiteral("Additional-Comparisons Options"));
    SetHelpTopic(HelpTopic::AdditionalComparisons);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Comparison"));
    b.Radio(IDC_MOMENTS, QStringLiteral("Moment-Comparison Table"));
    if (!discreteDialog) {
        b.Radio(IDC_BOX, QStringLiteral("Box-Plot Comparisons"));
        b.Radio(IDC_LIKELIHOOD, QStringLiteral("Likelihood-Function Table"));
        // Plot and Percentile Table refine the Box-Plot choice, so they need a group apart from
        // it; in the same group, checking one would uncheck Box-Plot Comparisons.
        b.NewRadioGroup();
        b.Radio(IDC_BOX_PLOT, QStringLiteral("Plot"));
        b.Radio(IDC_BOX_TABLE, QStringLiteral("Percentile Table"));
    } else {
        b.Radio(IDC_LIKELIHOOD, QStringLiteral("Likelihood-Function Table"));
    }
    b.End();
    BuildModelControls(
        b, discreteDialog ? QStringLiteral("Models for Tables") : QStringLiteral("Models for Plots"),
        QStringLiteral("Models for Tables"));
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    const std::pair<int, ComparisonsEvent> radios[] = {
        {IDC_MOMENTS, ComparisonsEvent::MomentTable},
        {IDC_BOX, ComparisonsEvent::BoxPlots},
        {IDC_BOX_PLOT, ComparisonsEvent::BoxPlot},
        {IDC_BOX_TABLE, ComparisonsEvent::PercentileTable},
        {IDC_LIKELIHOOD, ComparisonsEvent::LikelihoodTable},
        {IDC_USE_ALL, ComparisonsEvent::UseAll},
        {IDC_USE_SELECTED, ComparisonsEvent::UseSelected},
    };
    for (const auto& [id, e] : radios)
        if (QRadioButton* r = RadioOf(this, id))
            connect(r, &QRadioButton::clicked, this, [this, e = e] { OnEvent(e); });
    // The rules check these, one of a pair or none: the box choices are
    // cleared while another comparison is chosen.
    DetachRadios({IDC_USE_ALL, IDC_USE_SELECTED, IDC_BOX_PLOT, IDC_BOX_TABLE});
}

bool CAdditionalComparisonsDlg::OnInitDialog() {
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    m_bContinuous = Sample() ? Sample()->m_bContinuous : 1;
    // The continuous form can still meet a sample that is not continuous; box plots are then not
    // offered.
    if (QRadioButton* box = RadioOf(this, IDC_BOX)) box->setEnabled(m_bContinuous != 0);
    m_state = InitialComparisonsState();
    FillModelList();
    m_nComparison = 0;
    UpdateData(false, {IDC_MOMENTS});
    ShowState();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CAdditionalComparisonsDlg::ShowState() {
    EnableList(m_state.listEnabled);
    // The model choice stays enabled for every comparison here, unlike in the probability plots,
    // where it follows tableGroupEnabled.
    SetRadioState(IDC_USE_ALL, m_state.useAllOn, true);
    SetRadioState(IDC_USE_SELECTED, m_state.useSelectedOn, true);
    const bool plot = m_state.kind == ComparisonKind::BoxPlot;
    const bool percentiles = m_state.kind == ComparisonKind::BoxPercentiles;
    // At most one of the pair is checked, since the state has one kind, and both are cleared when
    // the sub-choice is disabled.
    SetRadioState(IDC_BOX_PLOT, m_state.subChoiceEnabled && plot, m_state.subChoiceEnabled);
    SetRadioState(IDC_BOX_TABLE, m_state.subChoiceEnabled && percentiles, m_state.subChoiceEnabled);
    ShowRadioStates();
}

void CAdditionalComparisonsDlg::DoDataExchange(CDataExchange& dx) {
    // The index depends on the form: Likelihood is 2 in the continuous dialog, after Moments 0 and
    // Box 1, but 1 in the discrete one.
    CModelComparisonDlg::DoDataExchange(dx);
    // The comparison radios; the Apply follows the rules' state, which their clicks set.
    dx.Radio(IDC_MOMENTS, m_nComparison);
}

void CAdditionalComparisonsDlg::OnEvent(ComparisonsEvent e) {
    m_state = ApplyComparisonsEvent(m_state, e);
    ShowState();
}

// Works from m_state, not from m_nComparison, so no full read of the controls is needed;
// ChooseModels reads the list itself.
void CAdditionalComparisonsDlg::OnApply() {
    std::vector<uCModel*> models;
    if (!ChooseModels(m_state.listEnabled, models)) return;
    const uCSample& sample = *Sample();
    const int owner =
        m_bDiscreteDialog ? OwnerCode::AdditionalComparisonsDiscrete : OwnerCode::AdditionalComparisons;
    const ComparisonKind kind = m_state.kind;
    MomentRows moments;
    LikelihoodRows likelihood;
    const bool ok = RunGuarded([&](ProgressSink& progress) {
        // The box arrays are emptied for every kind, so after a moment or likelihood run they do
        // not hold values of an earlier Apply.
        m_boxRows.clear();
        m_boxNames.clear();
        m_boxDigits.clear();
        switch (kind) {
        case ComparisonKind::Moments:
            moments = ComputeMomentRows(models, sample, &progress);
            break;
        case ComparisonKind::Likelihood:
            likelihood = ComputeLikelihoodRows(models, sample, &progress);
            break;
        case ComparisonKind::BoxPlot:
        case ComparisonKind::BoxPercentiles:
            // The chart and the percentile table use the same rows. The digits are derived from
            // them and must follow; the names are added in the order of models.
            m_boxRows = ComputeBoxRows(models, sample, &progress);
            m_boxDigits = BoxRowDigits(models, m_boxRows);
            for (const uCModel* m : models)
                m_boxNames.push_back(m->DisplayName());
            break;
        }
        progress.Step();
    });
    if (!ok) return;
    switch (kind) {
    case ComparisonKind::Moments:
        m_nResultKind = 1;
        OpenTable(MomentSpec(owner), [&](const ReportTexts& t) { return BuildMomentTable(moments, t); });
        break;
    case ComparisonKind::Likelihood:
        m_nResultKind = 2;
        OpenTable(LikelihoodSpec(owner),
                  [&](const ReportTexts& t) { return BuildLikelihoodTable(likelihood, t); });
        break;
    case ComparisonKind::BoxPercentiles:
        m_nResultKind = 3;
        OpenTable(kBoxTableSpec, [&](const ReportTexts& t) {
            return BuildBoxPercentileTable(m_boxRows, m_boxNames, t, m_boxDigits);
        });
        break;
    case ComparisonKind::BoxPlot: {
        m_nResultKind = 4;
        // The window takes its arrays by value and so has its own copies, while the dialog keeps
        // m_boxRows and m_boxNames. It can live on the stack because DoModal returns only when it
        // is closed.
        CModelBoxPlotComparisonsDlg window(this, m_boxRows, m_boxNames);
        window.DoModal();
        GetStatusTextSink().ClearStatusText();
        break;
    }
    }
}

// ------------------------------------------------------------ model box plots

CModelBoxPlotComparisonsDlg::CModelBoxPlotComparisonsDlg(QWidget* parent, std::vector<BoxValues> rows,
                                                         std::vector<std::string> names)
    : CBoxPlotWindow(parent, IDD, QStringLiteral("Box-Plot Comparisons"), HelpTopic::ModelBoxPlotComparisons),
      m_rows(std::move(rows)), m_names(std::move(names)) {}

// The picture is built anew at each exchange from the window's own rows and names, with the colors
// the profile has at that moment.
void CModelBoxPlotComparisonsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Show(IDC_CHART, BuildModelBoxPlotPicture(m_rows, m_names, ColorsInUse(AppProfile())));
}

} // namespace kv
