/*
 * Sets fitted models against the empirical distribution of their data set, in three option
 * dialogs. Apply follows much the same path in them: UpdateData reads the controls, the models are
 * picked, RunGuarded computes the numbers into the dialog's fields, and ShowGuarded opens a chart
 * or table whose builder reads those fields. A result must therefore be computed before its window
 * is opened. The distribution-function dialog keeps its radios in a state record that events
 * change; the other two read theirs as an index into a group.
 */
#include "fitting/ui/DistributionComparisonDlgs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <new>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "core/Model.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "fitting/FittingReports.h"
#include "fitting/ui/DensityHistogramPlotDlg.h"
#include "fitting/ui/ModelChoice.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/MDIFrameWnd.h"

namespace kv {

namespace {

constexpr StringId kFormattingStatus = 56023_sid;

// An id with no radio behind it is skipped, which lets the discrete graphical dialog use the same
// table of radios although it has none for density. Qt does not send clicked for setChecked, so
// code that sets a radio does not run its handler.
void ConnectRadio(CDialog* dlg, int id, const std::function<void()>& on) {
    if (auto* r = dlg->GetDlgItem<QRadioButton>(id)) QObject::connect(r, &QRadioButton::clicked, dlg, on);
}

// The memory message when a builder could not get what it needs.
template <typename Show> void ShowGuarded(CDialog* dlg, Show show) {
    // Catches std::bad_alloc alone; other exceptions go on to the caller. The status text is
    // cleared here because the builder may have thrown between setting and clearing it.
    try {
        show();
    } catch (const std::bad_alloc&) {
        GetStatusTextSink().ClearStatusText();
        MessageBoxId(dlg, kOutOfMemoryMessage, MsgIcon::Warning);
    }
}

} // namespace

// ============================================================ distribution-function comparisons

CDistributionComparisonsDlg::CDistributionComparisonsDlg(QWidget* parent) : CModelComparisonDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Distribution-Function-Comparisons Options"));
    SetHelpTopic(HelpTopic::DistributionComparisons);
    m_bStoreSelection = false; // only a differences plot keeps the selection
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Comparison"));
    b.Radio(IDC_DIFFERENCES, QStringLiteral("Distribution Function Differences"));
    b.NewRadioGroup();
    b.BeginRow();
    b.Spacing(20);
    b.Radio(IDC_PLOT, QStringLiteral("Plot"));
    b.Radio(IDC_TABLE, QStringLiteral("Table of Errors"));
    b.End();
    b.NewRadioGroup();
    b.Radio(IDC_F, QStringLiteral("F(x) - Distribution Function Plot"));
    b.Radio(IDC_S, QStringLiteral("S(x) - Survivor Function Plot"));
    b.End();
    BuildModelControls(b, QStringLiteral("Models for Plots"), QStringLiteral("Models for Table"));
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    const std::pair<int, DFEvent> radios[] = {
        {IDC_DIFFERENCES, DFEvent::Differences},  {IDC_PLOT, DFEvent::Plot},   {IDC_TABLE, DFEvent::Table},
        {IDC_F, DFEvent::DistributionF},          {IDC_S, DFEvent::SurvivorS}, {IDC_USE_ALL, DFEvent::UseAll},
        {IDC_USE_SELECTED, DFEvent::UseSelected},
    };
    for (const auto& [id, e] : radios)
        ConnectRadio(this, id, [this, e = e] { OnEvent(e); });
    // The rules check these radios, one of a group or none: "Differences"
    // goes off when F(x) or S(x) is chosen, and the table's choices while
    // F(x) or S(x) is.
    DetachRadios({IDC_DIFFERENCES, IDC_F, IDC_S, IDC_PLOT, IDC_TABLE, IDC_USE_ALL, IDC_USE_SELECTED});
}

// Defined here because the header merely forward-declares FixedDataSetProvider, and the unique_ptr
// that holds it needs the complete type to delete it.
CDistributionComparisonsDlg::~CDistributionComparisonsDlg() = default;

bool CDistributionComparisonsDlg::OnInitDialog() {
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    m_bContinuous = Sample() ? Sample()->m_bContinuous : 1;
    FillModelList();
    m_state = InitialDFComparisonState();
    ShowState();
    GetStatusTextSink().ClearStatusText();
    return true;
}

// Copies m_state to the controls, one way. The three main radios are enabled in every state, so
// the user can move between differences, F(x) and S(x); the other choices and the model list
// follow flags in the state.
void CDistributionComparisonsDlg::ShowState() {
    SetRadioState(IDC_DIFFERENCES, m_state.choice == DFChoice::Differences, true);
    SetRadioState(IDC_F, m_state.choice == DFChoice::DistributionF, true);
    SetRadioState(IDC_S, m_state.choice == DFChoice::SurvivorS, true);
    SetRadioState(IDC_PLOT, m_state.plotOn, m_state.subEnabled);
    SetRadioState(IDC_TABLE, m_state.tableOn, m_state.subEnabled);
    SetRadioState(IDC_USE_ALL, m_state.useAllOn, m_state.useEnabled);
    SetRadioState(IDC_USE_SELECTED, m_state.useSelectedOn, m_state.useEnabled);
    EnableList(m_state.listEnabled);
    ShowRadioStates();
}

// Replaces the state by what the rules make of it and the event, then shows it in full. The radios
// are set again from m_state and not left as clicked, so a click the rules do not accept is undone
// on screen.
void CDistributionComparisonsDlg::OnEvent(DFEvent e) {
    m_state = ApplyDFComparisonEvent(m_state, e);
    ShowState();
}

void CDistributionComparisonsDlg::OnApply() {
    if (!UpdateData(true)) return;
    // The numbers are those of m_nResultKind, and the differences plot is the fallback when F(x),
    // S(x) and Table are all off. Table with "Use All Models" on gives kind 3 and listEnabled =
    // false || !true = false, so the list selection does not count; kind 4 gives true whatever
    // that radio says.
    const int kind = RadioChecked(IDC_F) ? 1 : RadioChecked(IDC_S) ? 2 : RadioChecked(IDC_TABLE) ? 3 : 4;
    // Plots always take the selection; the table takes it unless "Use All Models" is on.
    const bool listEnabled = kind != 3 || !RadioChecked(IDC_USE_ALL);
    std::vector<uCModel*> models;
    if (!ChooseModels(listEnabled, models)) return;
    const uCSample& sample = *Sample();
    if (kind == 1 || kind == 2) {
        m_nResultKind = kind;
        ShowFunctionPlot(kind == 2);
        return;
    }
    if (kind == 3) {
        if (!RunGuarded([&](ProgressSink&) { m_errors = ComputeDFErrorRows(models, sample); })) return;
        m_nResultKind = 3;
        ShowGuarded(this, [&] {
            CTableDlg* t = OpenTable(kDFErrorTableSpec);
            if (!t) return;
            // Set once the window exists, so the early return above leaves no status text behind.
            GetStatusTextSink().SetStatusText(kFormattingStatus);
            t->Show(BuildDFErrorTable(m_errors, t->Texts(), t->GetPreferenceUnit(1)));
            GetStatusTextSink().ClearStatusText();
        });
        return;
    }
    // EmpiricalRule::Upper serves continuous and discrete data alike here. The real-valued
    // graphical dialog passes Midpoint for its differences plot, so the two plots need not agree
    // for the same models.
    if (!RunGuarded([&](ProgressSink& progress) {
            m_differences = ComputeDFDifferences(models, sample, EmpiricalRule::Upper, &progress);
        }))
        return;
    m_nResultKind = 4;
    ShowGuarded(this, [&] {
        OpenChart(DFDifferencesSpec(OwnerCode::DistributionComparisons), [&](const ChartTexts& texts) {
            return BuildDFDifferencesPlot(m_differences, true, texts);
        });
    });
    // Reached once the differences are computed, even if ShowGuarded has reported a lack of
    // memory, since it does not pass that exception on.
    StoreSelection();
}

// Takes the models from m_modelIndices, as positions in the element's list, and not from the
// vector OnApply picked, so it has to run after OnApply has read the controls.
void CDistributionComparisonsDlg::ShowFunctionPlot(bool survival) {
    const uCSample& sample = *Sample();
    // Releases the old empirical model before the provider it was made with is replaced. The new
    // provider is kept in m_provider beside the model made from it.
    m_pEmpiricalModel.reset();
    m_provider = std::make_unique<FixedDataSetProvider>(&sample);
    m_pEmpiricalModel = MakePlotEmpiricalModel(sample, *m_provider);
    // Failure comes back as a null pointer and not as an exception, so ShowGuarded would not
    // notice it and the message is given here.
    if (!m_pEmpiricalModel) {
        GetStatusTextSink().ClearStatusText();
        MessageBoxId(this, kOutOfMemoryMessage, MsgIcon::Warning);
        return;
    }
    std::vector<const uCModel*> models;
    for (int i : m_modelIndices)
        models.push_back(m_pElement->m_children[size_t(i)].get());
    // The builder refers to the local vector of models and to the parameter survival, so it must
    // not be called after this method has returned.
    ShowGuarded(this, [&] {
        OpenChart(DistributionPlotSpec(survival, m_bContinuous != 0), [&](const ChartTexts& texts) {
            return BuildDistributionFunctionPlot(sample, *m_pEmpiricalModel, models, survival, texts);
        });
    });
}

// ============================================================ model evaluation

CEvaluateModelDlg::CEvaluateModelDlg(QWidget* parent) : CModelComparisonDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Evaluation Options"));
    SetHelpTopic(HelpTopic::EvaluateModel);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Model to Evaluate"));
    b.Combo(IDC_MODEL);
    b.End();
    b.BeginGroup(0, QStringLiteral("Evaluate a Model"));
    b.Radio(IDC_REPORT, QStringLiteral("Evaluation Report"));
    b.Radio(IDC_PLOT, QStringLiteral("DF-Differences Plot"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] {
        m_scores.clear();
        EndDialog(IDOK);
    });
}

QComboBox* CEvaluateModelDlg::ModelCombo() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}

bool CEvaluateModelDlg::OnInitDialog() {
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    // A stale or missing selection starts on the first model, so Apply always has one.
    m_nModel = FillModelCombo(*ModelCombo(), m_pElement);
    m_nChoice = 0;
    // Both fields got their values after the base class had initialised the window, so they are
    // sent to the controls here.
    UpdateData(false, {IDC_MODEL, IDC_REPORT});
    GetStatusTextSink().ClearStatusText();
    return true;
}

// The base class exchange is left out, because this dialog has a combo box in place of the model
// controls the other two build. The radio index counts from IDC_REPORT: 0 is the report, 1 the
// plot.
void CEvaluateModelDlg::DoDataExchange(CDataExchange& dx) {
    dx.ComboIndex(IDC_MODEL, m_nModel);
    dx.Radio(IDC_REPORT, m_nChoice);
}

void CEvaluateModelDlg::OnApply() {
    if (!UpdateData(true)) return;
    const uCSample* sample = Sample();
    // Stops without a message when there is no data set or no valid row: -1 means no choice, and
    // with 4 models rows 0 to 3 are accepted.
    if (!sample || m_nModel < 0 || size_t(m_nModel) >= m_pElement->m_children.size()) return;
    const auto& list = m_pElement->m_children;
    const int m = int(list.size());
    if (m_nChoice != 1) {
        // Every model is ranked in place: the scores and the models' cached
        // statistics are filled, the list keeps its order.
        if (!RunGuarded(
                [&](ProgressSink& progress) {
                    RankModels(progress, *sample, list, m_scores, &m_nMeasureCount);
                },
                2 * m + 2))
            return;
        m_nResultKind = 1;
        const bool continuous = sample->m_bContinuous != 0;
        const CKvanApp* app = CKvanApp::Instance();
        const bool advanced = app && app->m_bAdvancedMode;
        // Discrete data decide first, so advanced mode does not change their help topic; for
        // continuous data it picks between the automated and the standard one. The table template
        // below depends on the kind of data alone.
        const int help = !continuous ? HelpTopic::DiscreteFittingResults
                         : advanced  ? HelpTopic::AutomatedFittingResults
                                     : HelpTopic::StandardFittingResults;
        ModelInfoSource source;
        source.sample = sample;
        source.models = list;
        source.scores = m_scores;
        source.measureCount = m_nMeasureCount;
        // The source describes the whole list; this index tells the table builder which model the
        // report is about.
        source.evaluateIndex = m_nModel;
        source.advancedMode = advanced;
        ShowGuarded(this, [&] {
            OpenTable(ResultSpec{continuous ? kAutoFitResultsTemplate : kDiscreteResultsTemplate,
                                 kModelListLayout, help, OwnerCode::EvaluateModel},
                      [source](const ReportTexts& texts) { return BuildFittingResultsTable(source, texts); });
        });
        return;
    }
    uCModel* model = list[size_t(m_nModel)].get();
    // A list of one lets the computation for several models serve a single one.
    const std::vector<uCModel*> one{model};
    if (!RunGuarded(
            [&](ProgressSink& progress) {
                m_differences = ComputeDFDifferences(one, *sample, EmpiricalRule::Upper, &progress);
            },
            2))
        return;
    m_nResultKind = 2;
    ShowGuarded(this, [&] {
        OpenChart(kEvaluationDifferencesSpec, [&](const ChartTexts& texts) {
            return BuildDFDifferencesPlot(m_differences, false, texts);
        });
    });
}

// ============================================================ graphical comparisons

CGraphicalComparisonsDlg::CGraphicalComparisonsDlg(QWidget* parent, bool discreteDialog)
    : CModelComparisonDlg(parent, discreteDialog ? IDD_DISCRETE : IDD), m_bDiscreteDialog(discreteDialog) {
    setWindowTitle(QStringLiteral("Graphical-Comparisons Options"));
    SetHelpTopic(discreteDialog ? HelpTopic::GraphicalComparisonsDiscrete : HelpTopic::GraphicalComparisons);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Graphical Comparisons"));
    // Without this radio the others move up one place in the group, which DoDataExchange has to
    // allow for.
    if (!discreteDialog) b.Radio(IDC_DENSITY, QStringLiteral("Density-Histogram Plot"));
    b.Radio(IDC_FREQUENCY, QStringLiteral("Frequency-Comparison Plot"));
    b.Radio(IDC_DIFFERENCES, QStringLiteral("Distribution-Function-Differences Plot"));
    b.Radio(IDC_PP, QStringLiteral("P-P Plot"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Histogram Configuration"));
    m_pGrid = b.Add(IDC_GRID, new HistogramGridCtrl);
    b.End();
    BuildModelControls(b, QStringLiteral("Models for Plots"), QString());
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    const std::pair<int, GraphicalResult> radios[] = {
        {IDC_DENSITY, GraphicalResult::DensityHistogram},
        {IDC_FREQUENCY, GraphicalResult::Frequency},
        {IDC_DIFFERENCES, GraphicalResult::Differences},
        {IDC_PP, GraphicalResult::PP},
    };
    for (const auto& [id, r] : radios)
        ConnectRadio(this, id, [this, r = r] { OnChoice(r); });
}

int CGraphicalComparisonsDlg::ResultOwner() const {
    return m_bDiscreteDialog ? OwnerCode::GraphicalComparisonsDiscrete : OwnerCode::GraphicalComparisons;
}

bool CGraphicalComparisonsDlg::OnInitDialog() {
    // Set before the base class call, because nothing later in this method sends the index to the
    // radios.
    m_nChoiceIndex = 0; // the first plot of the dialog's kind
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    const uCSample* s = Sample();
    m_bContinuous = s ? s->m_bContinuous : 1;
    if (s) {
        // Whole-number intervals follow the kind of dialog and not the sample's own flag.
        const bool integer = m_bDiscreteDialog;
        m_pGrid->SetUp(s->m_min, s->m_max, integer, ComparisonGridBounds(s->m_min, s->m_max, integer),
                       CurrentHistogramGrid(*s, integer));
    }
    FillModelList();
    const GraphicalResult first =
        m_bDiscreteDialog ? GraphicalResult::Frequency : GraphicalResult::DensityHistogram;
    GetDlgItem(m_bDiscreteDialog ? IDC_FREQUENCY : IDC_DENSITY)->setFocus();
    // Called by hand, as no click has happened yet and the grid's visibility would otherwise not
    // match the first plot.
    OnChoice(first);
    GetStatusTextSink().ClearStatusText();
    return true;
}

// Changes the window alone; the choice that counts is read from the radios at Apply, into
// m_choice.
void CGraphicalComparisonsDlg::OnChoice(GraphicalResult r) {
    // Only the grid goes; its group box stays.
    m_pGrid->setVisible(ShowsHistogramGrid(r));
}

void CGraphicalComparisonsDlg::DoDataExchange(CDataExchange& dx) {
    CModelComparisonDlg::DoDataExchange(dx);
    int& index = m_nChoiceIndex;
    dx.Radio(m_bDiscreteDialog ? IDC_FREQUENCY : IDC_DENSITY, index);
    // The index counts from the first radio the dialog has, so its meaning differs: 1 is Frequency
    // in the real-valued dialog and Differences in the discrete one. The arrays must keep the
    // order in which the constructor adds the radios.
    static constexpr GraphicalResult kContinuous[] = {GraphicalResult::DensityHistogram,
                                                      GraphicalResult::Frequency,
                                                      GraphicalResult::Differences, GraphicalResult::PP};
    static constexpr GraphicalResult kDiscrete[] = {GraphicalResult::Frequency, GraphicalResult::Differences,
                                                    GraphicalResult::PP};
    // A negative index, with no radio checked, leaves m_choice as it was. The limits 2 and 3 are
    // the last positions of the two arrays and keep a larger index inside them.
    if (dx.m_bSaveAndValidate && index >= 0)
        m_choice = m_bDiscreteDialog ? kDiscrete[std::min(index, 2)] : kContinuous[std::min(index, 3)];
    // The grid shows its values itself (SetUp, the row entries); they are read back here.
    ExchangeHistogramGrid(dx, IDC_GRID, *m_pGrid, m_pGrid->IsInteger(), m_grid);
}

void CGraphicalComparisonsDlg::OnApply() {
    if (!UpdateData(true)) return;
    std::vector<uCModel*> models;
    if (!ChooseModels(true, models)) return;
    const uCSample& sample = *Sample();
    const int owner = ResultOwner();
    switch (m_choice) {
    case GraphicalResult::Frequency:
    case GraphicalResult::DensityHistogram:
        // Both histogram plots start from the same grid and the same comparison buffers, so one
        // method makes them. Its return value is not needed, as it gives the message about an
        // empty grid itself.
        ShowHistogramResult(models, m_choice == GraphicalResult::DensityHistogram);
        return;
    case GraphicalResult::Differences: {
        const EmpiricalRule rule = m_bDiscreteDialog ? EmpiricalRule::Upper : EmpiricalRule::Midpoint;
        if (!RunGuarded([&](ProgressSink& progress) {
                m_differences = ComputeDFDifferences(models, sample, rule, &progress);
            }))
            return;
        m_nResultKind = int(GraphicalResult::Differences);
        ShowGuarded(this, [&] {
            OpenChart(DFDifferencesSpec(owner), [&](const ChartTexts& texts) {
                return BuildDFDifferencesPlot(m_differences, true, texts);
            });
        });
        return;
    }
    case GraphicalResult::PP: {
        if (!RunGuarded([&](ProgressSink& progress) {
                // The points come first, since the model rows are computed from them and the plot
                // draws the two together.
                m_points = ProbabilityPlotPoints(sample);
                progress.Step();
                m_ppRows = ComputePPRows(models, sample, m_points);
            }))
            return;
        m_nResultKind = int(GraphicalResult::PP);
        ShowGuarded(this, [&] {
            OpenChart(ResultSpec{387, kPPPlotLayout, HelpTopic::PPPlot, owner},
                      [&](const ChartTexts& texts) { return BuildPPPlot(m_points, m_ppRows, texts); });
        });
        return;
    }
    }
}

// Computes into local buffers and moves them to m_buffers after the run has succeeded and some
// observation lies in an interval, so a run that ends early leaves the former result in place.
// Returns false in those early cases.
bool CGraphicalComparisonsDlg::ShowHistogramResult(const std::vector<uCModel*>& chosen, bool density) {
    const uCSample& sample = *Sample();
    const std::vector<const uCModel*> models(chosen.begin(), chosen.end());
    HistCmpBuffers buffers;
    DensityHistogramInput densityInput;
    bool inside = false;
    if (!RunGuarded(
            [&](ProgressSink& progress) {
                buffers = StartHistogramComparison(sample, m_grid, m_bDiscreteDialog);
                progress.Step();
                inside = buffers.AnyInside();
                // Ends the computation without making it a failure; the test of inside further
                // down then tells the user why there is no plot.
                if (!inside) return;
                if (density) {
                    densityInput = MakeDensityHistogramInput(buffers, models, [&] { progress.Step(); });
                } else if (!m_bDiscreteDialog) {
                    // Discrete data take their whole-number probabilities as the plot is made.
                    for (const uCModel* m : models) {
                        AddModelProbabilities(buffers, *m, false);
                        progress.Step();
                    }
                }
                progress.Step();
            },
            2))
        return false;
    if (!inside) {
        MessageBoxId(this, kNoDataInIntervalsMessage, MsgIcon::Information);
        return false;
    }
    // Stored after the checks, so a grid that catches no data does not replace the settings kept
    // with the element.
    StoreSelection();
    (void)StoreHistogramSettings(*m_pElement, buffers.grid); // a grid the bounds let through
    // The local buffers are moved from here on, so later code has to read m_buffers, as the
    // discrete model rows do for the grid.
    m_buffers = std::move(buffers);
    if (density) {
        m_nResultKind = int(GraphicalResult::DensityHistogram);
        GetStatusTextSink().SetStatusText(kFormattingStatus);
        // The status text covers the making of the window and is cleared before DoModal, which
        // returns when the window is closed. The models belong to the element, so they outlive
        // this local window as it requires.
        CGraphicalDensityHistogramPlotDlg window(this, std::move(densityInput));
        GetStatusTextSink().ClearStatusText();
        window.DoModal();
        return true;
    }
    m_nResultKind = int(GraphicalResult::Frequency);
    const HistCmpLabels labels{m_bDiscreteDialog, m_bDiscreteDialog};
    HistCmpModelRows rows;
    // Discrete data get their model rows here and hand them over by pointer. For real-valued data
    // the pointer is null, because AddModelProbabilities has already put the values into the
    // buffers.
    if (m_bDiscreteDialog) rows = WholeNumberModelRows(models, m_buffers.grid);
    ShowGuarded(this, [&] {
        OpenChart(FrequencyComparisonSpec(ResultOwner()), [&](const ChartTexts& texts) {
            return BuildFrequencyPlot(m_buffers, texts, labels, m_bDiscreteDialog ? &rows : nullptr);
        });
    });
    return true;
}

} // namespace kv
