/*
 * Compares two or more listed data sets by a Kruskal-Wallis test, histograms, distribution
 * functions or box plots, or merges them into a new element. Radio presses change m_state, which
 * decides the options on view and the result; a change of selection gives a new common histogram
 * grid. OnApply freezes the chosen rows in m_selectedIndices and calls one Run method, which
 * computes on a worker behind a progress window and then opens the plot, table or dialog. A list
 * row and its index in m_listedElements must stay the same number, since the selection is kept as
 * rows.
 */
#include "datatools/ui/HomogeneityTestsDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <new>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/MergeDataSets.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// The option ids also cover three group boxes and the grid. ShowState shows and hides those along
// with the radios, but they have no check to exchange and no press to report.
bool IsOptionRadio(int id) {
    return id != HomogeneityId::HistogramGroup && id != HomogeneityId::ConfigurationGroup &&
           id != HomogeneityId::FunctionGroup && id != HomogeneityId::Grid;
}

// An option radio: the dialog's rules check and uncheck it, so it belongs to
// no group and a click only reports the press.
QRadioButton* OptionRadio(int id, const QString& text) {
    auto* r = new QRadioButton(text);
    r->setAutoExclusive(false);
    CDialog::SetControlId(r, id);
    return r;
}

QGroupBox* Group(int id, const QString& title) {
    auto* g = new QGroupBox(title);
    CDialog::SetControlId(g, id);
    return g;
}

// A choice under another: set in by one step.
constexpr int kIndent = 18;

} // namespace

CHomogeneityTestsDlg::CHomogeneityTestsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Homogeneity-Tests Options"));
    SetHelpTopic(HelpTopic::HomogeneityTests);
    CDialogBuilder b(this);
    b.BeginRow();
    b.BeginGroup(0, QStringLiteral("Data Sets"));
    auto* list = b.List(IDC_DATA_SETS, true);
    list->setMinimumWidth(220);
    b.Edit(IDC_COUNT_TEXT)->setReadOnly(true);
    b.End();
    b.BeginGroup(0, QStringLiteral("Tasks"));
    b.Radio(IDC_KRUSKAL_WALLIS, QStringLiteral("Perform Kruskal-Wallis Test"));
    b.Radio(IDC_HISTOGRAMS, QStringLiteral("Histogram Comparisons"));
    b.Radio(IDC_DISTRIBUTION_FUNCTIONS, QStringLiteral("Distribution Function Comparisons"));
    b.Radio(IDC_BOX_PLOTS, QStringLiteral("Box-Plot Comparisons"));
    b.Radio(IDC_MERGE, QStringLiteral("Merge Selected Data Sets"));
    b.Stretch();
    b.End();
    b.End();

    // The options of the histogram and of the distribution-function
    // comparisons share one place; only one set is ever shown.
    m_options = b.Add(0, new QStackedWidget);
    // Page 0 is empty, for tasks without options. ShowState picks pages by number, so the order in
    // which they are added here has to stay: 0 empty, 1 histograms, 2 distribution functions.
    m_options->addWidget(new QWidget);

    auto* histogramPage = new QWidget;
    auto* histogramLayout = new QVBoxLayout(histogramPage);
    histogramLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* histogramGroup = Group(IDC_HISTOGRAM_GROUP, QStringLiteral("Histogram Comparisons - Options"));
    auto* h = new QGridLayout(histogramGroup);
    h->addWidget(OptionRadio(IDC_FREQUENCY_COMPARISON, QStringLiteral("Frequency Comparison")), 0, 0, 1, 2);
    h->addWidget(OptionRadio(IDC_FREQUENCY_PLOT, QStringLiteral("Plot")), 1, 1);
    h->addWidget(OptionRadio(IDC_FREQUENCY_TABLE, QStringLiteral("Table of Frequencies")), 2, 1);
    h->addWidget(OptionRadio(IDC_FREQUENCY_ERRORS, QStringLiteral("Frequency-Comparison Errors")), 0, 2, 1,
                 2);
    h->addWidget(OptionRadio(IDC_RAW_ERROR_PLOT, QStringLiteral("Raw-Error Plot")), 1, 3);
    h->addWidget(OptionRadio(IDC_ABSOLUTE_ERROR_PLOT, QStringLiteral("Absolute-Error Plot")), 2, 3);
    h->addWidget(OptionRadio(IDC_ERROR_TABLE, QStringLiteral("Table of Errors")), 3, 3);
    // Columns 0 and 2 give the indent: a main choice spans two columns from there, while the
    // choices under it start in column 1 or 3.
    h->setColumnMinimumWidth(0, kIndent);
    h->setColumnMinimumWidth(2, kIndent);
    histogramLayout->addWidget(histogramGroup);
    QGroupBox* configuration = Group(IDC_CONFIGURATION_GROUP, QStringLiteral("Histogram Configuration"));
    auto* c = new QVBoxLayout(configuration);
    m_grid = new HistogramGridCtrl;
    CDialog::SetControlId(m_grid, IDC_GRID);
    c->addWidget(m_grid);
    histogramLayout->addWidget(configuration);
    histogramLayout->addStretch(1);
    m_options->addWidget(histogramPage);

    auto* functionPage = new QWidget;
    auto* functionLayout = new QVBoxLayout(functionPage);
    functionLayout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* functionGroup =
        Group(IDC_FUNCTION_GROUP, QStringLiteral("Distribution Function Comparisons - Options"));
    auto* f = new QGridLayout(functionGroup);
    f->addWidget(OptionRadio(IDC_FUNCTION_DIFFERENCES, QStringLiteral("Distribution Function Differences")),
                 0, 0, 1, 2);
    f->addWidget(OptionRadio(IDC_DIFFERENCES_PLOT, QStringLiteral("Plot")), 1, 1);
    f->addWidget(OptionRadio(IDC_DIFFERENCES_TABLE, QStringLiteral("Table of Errors")), 2, 1);
    f->addWidget(OptionRadio(IDC_FUNCTION_PLOT, QStringLiteral("F(x) - Distribution Function Plot")), 3, 0, 1,
                 2);
    f->addWidget(OptionRadio(IDC_SURVIVOR_PLOT, QStringLiteral("S(x) - Survivor Function Plot")), 4, 0, 1, 2);
    f->setColumnMinimumWidth(0, kIndent);
    functionLayout->addWidget(functionGroup);
    functionLayout->addStretch(1);
    m_options->addWidget(functionPage);

    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    // While a merge pools its values the dialog takes no command: neither a
    // second Apply nor its own end.
    OnCommandId(IDC_DONE, [this] {
        if (!m_bBusy) EndDialog(IDOK);
    });

    // Qt sends clicked for a user's press but not for a check set by code, so writing m_state back
    // to the radios does not call OnRadio again.
    for (int id : kHomogeneityTaskIds)
        connect(GetDlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this, id] { OnRadio(id); });
    for (int id : kHomogeneityOptionIds)
        if (IsOptionRadio(id))
            connect(GetDlgItem<QRadioButton>(id), &QRadioButton::clicked, this, [this, id] { OnRadio(id); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChange(); });
}

void CHomogeneityTestsDlg::DoDataExchange(CDataExchange& dx) {
    dx.ListSelection(IDC_DATA_SETS, m_selectedRows);
    dx.Text(IDC_COUNT_TEXT, m_strCountText);
    dx.Radio(IDC_KRUSKAL_WALLIS, m_state.task);
    // checked runs parallel to kHomogeneityOptionIds. The ids that are not radios are skipped but
    // keep their index, so i fits both.
    for (size_t i = 0; i < kHomogeneityOptionIds.size(); ++i)
        if (IsOptionRadio(kHomogeneityOptionIds[i])) dx.Check(kHomogeneityOptionIds[i], m_state.checked[i]);
    // The grid keeps the last end point and the entries' bounds in step.
    if (!dx.m_bSaveAndValidate) m_grid->SetGrid(m_histogram);
    // Taken from the grid at each exchange, because SetUnionGrid gives it new bounds whenever the
    // selection changes.
    const HistogramBounds& b = m_grid->Bounds();
    dx.GridValue(IDC_GRID, HistogramGridCtrl::RowFirst, 3, m_histogram.first, b.firstLower, b.firstUpper,
                 b.firstLowerStrict, b.firstUpperStrict);
    dx.GridValue(IDC_GRID, HistogramGridCtrl::RowWidth, 3, m_histogram.width, b.widthLower, b.widthUpper,
                 b.widthLowerStrict, b.widthUpperStrict);
    // The grid over the chosen data sets may hold fewer intervals than an entry may give.
    dx.GridInt(IDC_GRID, HistogramGridCtrl::RowIntervals, 3, m_histogram.intervals, 1, b.maxIntervals);
}

bool CHomogeneityTestsDlg::OnInitDialog() {
    // Must come first: it finds m_nCurrentIndex and selects that row, and both the limit for the
    // first end point and the union grid below are worked out from them.
    ListDataSets();
    m_state = InitialHomogeneityState();
    m_nResultKind = None;
    const uCSample* current =
        m_nCurrentIndex >= 0 ? m_listedElements[size_t(m_nCurrentIndex)]->m_pSample.get() : nullptr;
    // The first end point stays below the current data set's largest
    // observation whatever else is chosen.
    m_dFirstHighest = current ? current->m_max : 0.0;
    SetUnionGrid(); // the grid's bounds hold before its cells are first read
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    m_nSelectedCount = -1;
    OnSelectionChange();
    ShowState();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CHomogeneityTestsDlg::ListDataSets() {
    auto* list = GetDlgItem<QListWidget>(IDC_DATA_SETS);
    // While the list is refilled, its rows and m_listedElements are out of step; a selection
    // signal now would reach OnSelectionChange with indices that do not fit.
    const QSignalBlocker block(list);
    list->clear();
    m_listedElements.clear();
    m_nCurrentIndex = -1;
    const auto add = [&](CDataFullElement* e) {
        // Elements without observations are left out here, which is why the Run methods can use
        // m_pSample of a listed element without testing it.
        if (!e || !e->m_pSample || !e->m_pSample->HasObservations()) return;
        // The index is taken before the push, so it equals the row the element is about to get:
        // with two elements listed already, it is 2.
        if (e == m_pElement) m_nCurrentIndex = int(m_listedElements.size());
        m_listedElements.push_back(e);
        list->addItem(QStr(e->m_strName));
    };
    if (const CProjectDoc* doc = ProjectDoc())
        for (const auto& element : doc->m_elements)
            if (element && element->m_nType == ElementType::DataAnalysis)
                add(dynamic_cast<CDataFullElement*>(element.get()));
    // An element outside the project (a dialog run on its own) is listed alone.
    if (m_nCurrentIndex < 0) add(m_pElement);
    m_nListedCount = int(m_listedElements.size());
    m_selectedRows.clear();
    if (m_nCurrentIndex >= 0) m_selectedRows.push_back(m_nCurrentIndex);
}

void CHomogeneityTestsDlg::OnSelectionChange() {
    if (!UpdateData(true)) return;
    // The dialog's own data set cannot be deselected. Both searches need the rows in ascending
    // order, and inserting at the lower bound keeps it: rows 0 and 3 with current index 2 become
    // 0, 2, 3. The list is corrected before the message opens, and the method then goes on with
    // the repaired selection.
    if (m_nCurrentIndex >= 0 &&
        !std::binary_search(m_selectedRows.begin(), m_selectedRows.end(), m_nCurrentIndex)) {
        m_selectedRows.insert(std::lower_bound(m_selectedRows.begin(), m_selectedRows.end(), m_nCurrentIndex),
                              m_nCurrentIndex);
        UpdateData(false);
        MessageBoxId(this, 50134_sid, MsgIcon::Information);
    }
    m_nSelectedCount = int(m_selectedRows.size());
    m_strCountText = QStr(HomogeneityCountText(m_nSelectedCount, m_nListedCount));
    // Replaces the histogram entries by the defaults for the new selection, so a width or end
    // point the user had entered is given up here.
    SetUnionGrid();
    UpdateData(false);
}

void CHomogeneityTestsDlg::SetUnionGrid() {
    std::vector<const uCSample*> chosen;
    for (int row : m_selectedRows)
        if (row >= 0 && row < m_nListedCount)
            chosen.push_back(m_listedElements[size_t(row)]->m_pSample.get());
    // With no observations in the chosen rows there is no range to build on, and the grid keeps
    // its former values and bounds.
    const UnionRange range = UnionOfDataSets(chosen);
    if (range.count == 0) return;
    m_union = UnionHistogramDefaults(range, m_dFirstHighest);
    m_histogram = m_union.grid;
    // The third argument is the whole-number flag: the common grid is treated as real valued, even
    // when the chosen data sets hold whole numbers.
    m_grid->SetUp(range.min, range.max, false, m_union.bounds, m_histogram);
}

void CHomogeneityTestsDlg::OnRadio(int id) {
    // Qt has already changed the pressed radio by itself, since the option radios exclude nothing.
    // The checks are read into m_state first, the rules are applied to that, and ShowState writes
    // the outcome back over what the click did.
    UpdateData(true);
    m_state = PressHomogeneityRadio(m_state, id);
    ShowState();
}

void CHomogeneityTestsDlg::ShowState() {
    UpdateData(false);
    for (int id : kHomogeneityOptionIds)
        if (auto* w = GetDlgItem<QWidget>(id)) {
            w->setVisible(m_state.Shown(id));
            w->setEnabled(m_state.Shown(id));
        }
    // The page follows from whether its group box is shown, so m_state alone decides it and no
    // separate page number has to be kept in step.
    m_options->setCurrentIndex(m_state.Shown(IDC_HISTOGRAM_GROUP)  ? 1
                               : m_state.Shown(IDC_FUNCTION_GROUP) ? 2
                                                                   : 0);
}

void CHomogeneityTestsDlg::OnApply() {
    if (m_bBusy) return;
    if (!UpdateData(true)) return;
    // The current data set is always among the chosen, so this asks for at least one other.
    if (m_nSelectedCount < 2) {
        MessageBoxId(this, 50133_sid, MsgIcon::Information);
        return;
    }
    // The Run methods work from this copy, while m_selectedRows goes on following the list.
    m_selectedIndices = m_selectedRows;
    const HomogeneityResult kind = HomogeneityResultOf(m_state);
    switch (kind) {
    case HomogeneityResult::KruskalWallisTable:
        RunKruskalWallis();
        break;
    case HomogeneityResult::FrequencyPlot:
    case HomogeneityResult::FrequencyTable:
    case HomogeneityResult::RawErrorPlot:
    case HomogeneityResult::AbsoluteErrorPlot:
    case HomogeneityResult::ErrorTable:
        RunHistograms(kind);
        break;
    case HomogeneityResult::DifferencesPlot:
    case HomogeneityResult::DifferencesTable:
    case HomogeneityResult::DistributionPlot:
    case HomogeneityResult::SurvivorPlot:
        RunFunctions(kind);
        break;
    case HomogeneityResult::BoxPlotComparisons:
        RunBoxPlots();
        break;
    case HomogeneityResult::MergedElement:
        RunMerge();
        break;
    case HomogeneityResult::None:
        break;
    }
}

// Runs the work behind a progress window and returns false when memory runs out, after telling the
// user; the caller then has to leave without showing a result. A steps value of 0 leaves starting
// the count to the work itself, as RunKruskalWallis does.
bool CHomogeneityTestsDlg::RunTask(int steps, const std::function<void(ProgressSink&)>& work) {
    try {
        // Owned inside the try block, so running out of memory destroys the progress window before
        // the message box opens.
        auto progress = std::make_unique<CTaskProgressDlg>(this);
        RunInWorker(*progress, progress.get(), [&](ProgressSink& sink) {
            if (steps > 0) sink.Start(steps);
            work(sink);
        });
        // The status bar's "Calculating..." and the wait cursor end with the
        // work, whatever shows next (a plot run modally resets neither).
        progress->Close();
    } catch (const std::bad_alloc&) {
        GetStatusTextSink().ClearStatusText();
        MessageBoxId(this, 1020_sid, MsgIcon::Warning);
        return false;
    }
    return true;
}

void CHomogeneityTestsDlg::OpenUnitTable(const ResultSpec& spec,
                                         const std::function<ReportTable(const ReportTexts&, int)>& build) {
    // The builder runs after the window is open because the texts and the preferred unit come from
    // that window. If none opens, nothing is built.
    if (CTableDlg* t = OpenTable(spec)) {
        GetStatusTextSink().SetStatusText(56023_sid);
        t->Show(build(t->Texts(), t->GetPreferenceUnit(1)));
        GetStatusTextSink().ClearStatusText();
    }
}

// Fills two lists that match by position. With currentFirst the current data set moves to the
// front and the others follow in list order: rows 0, 2, 3 with current index 2 give 2, 0, 3. The
// sample pointers are borrowed from the elements, so those must outlive the use of sets.
void CHomogeneityTestsDlg::ChosenSets(std::vector<const uCSample*>& sets, std::vector<std::string>& names,
                                      bool currentFirst) const {
    sets.clear();
    names.clear();
    const auto add = [&](int row) {
        const CDataFullElement* e = m_listedElements[size_t(row)];
        sets.push_back(e->m_pSample.get());
        names.push_back(e->m_strName);
    };
    const int first = currentFirst ? m_nCurrentIndex : -1;
    if (first >= 0) add(first);
    for (int row : m_selectedIndices)
        if (row != first && row >= 0 && row < m_nListedCount) add(row);
}

void CHomogeneityTestsDlg::RunHistograms(HomogeneityResult kind) {
    std::vector<const uCSample*> sets;
    std::vector<std::string> names;
    ChosenSets(sets, names);
    SetHistograms h;
    // Of the five results sent here, the two error plots and the error table need the errors.
    const bool errors = kind != HomogeneityResult::FrequencyPlot && kind != HomogeneityResult::FrequencyTable;
    // Three data sets start five steps; the one taken below leaves four for CompareSetHistograms.
    if (!RunTask(int(sets.size()) + 2, [&](ProgressSink& sink) {
            h = CompareSetHistograms(sets, names, m_histogram, &sink);
            // Only the raw-error plot asks for raw errors; the absolute-error plot and the error
            // table share the other form.
            if (errors) m_errors = SetHistogramErrors(h, kind == HomogeneityResult::RawErrorPlot);
            sink.Step();
        }))
        return;
    // Intervals that hold no observation of any chosen data set show nothing.
    if (!h.AnyInnerData()) {
        MessageBoxId(this, kNoDataInIntervalsMessage, MsgIcon::Information);
        return;
    }
    m_histograms = std::move(h);
    m_nResultKind = int(kind);
    switch (kind) {
    case HomogeneityResult::FrequencyPlot:
        OpenChart(kSetFrequencyPlotSpec,
                  [&](const ChartTexts& t) { return BuildSetFrequencyPlot(m_histograms, t); });
        break;
    case HomogeneityResult::RawErrorPlot:
    case HomogeneityResult::AbsoluteErrorPlot: {
        // The builder captures this local by reference, so it has to be called before OpenChart
        // returns.
        const bool raw = kind == HomogeneityResult::RawErrorPlot;
        OpenChart(raw ? kSetRawErrorPlotSpec : kSetAbsoluteErrorPlotSpec,
                  [&](const ChartTexts& t) { return BuildSetErrorPlot(m_histograms, m_errors, raw, t); });
        break;
    }
    case HomogeneityResult::FrequencyTable:
        OpenUnitTable(kSetFrequencyTableSpec, [&](const ReportTexts& texts, int unit) {
            return BuildSetFrequencyTable(m_histograms, texts, unit);
        });
        break;
    case HomogeneityResult::ErrorTable:
        OpenUnitTable(kSetErrorTableSpec, [&](const ReportTexts& texts, int unit) {
            // The first entry is the current data set, which ChosenSets put in front, so the
            // table's unit is scaled by that set's number of observations.
            const double n0 = m_histograms.sizes.empty() ? 0.0 : double(m_histograms.sizes.front());
            return BuildSetErrorRowsTable(HistogramErrorRows(m_histograms, m_errors), texts, unit,
                                          SetUnitFactor(unit, n0));
        });
        break;
    default:
        break;
    }
}

void CHomogeneityTestsDlg::RunFunctions(HomogeneityResult kind) {
    std::vector<const uCSample*> sets;
    std::vector<std::string> names;
    ChosenSets(sets, names);
    const bool differences =
        kind == HomogeneityResult::DifferencesPlot || kind == HomogeneityResult::DifferencesTable;
    // Cleared below after a finished run, or by RunTask when memory runs out.
    GetStatusTextSink().SetStatusText(56022_sid);
    SetFunctions f;
    DFDifferences d;
    // One step is for the functions and one per data set is left for the differences: four in all
    // for three sets. A plain function plot needs no differences and ends after the first step.
    if (!RunTask(int(sets.size()) + 1, [&](ProgressSink& sink) {
            f = MakeSetFunctions(sets, names);
            sink.Step();
            if (differences) d = ComputeSetDfDifferences(f, &sink);
        }))
        return;
    GetStatusTextSink().ClearStatusText();
    m_functions = std::move(f);
    // For the two function plots d is still empty, so this also drops the differences of an
    // earlier Apply.
    m_differences = std::move(d);
    m_nResultKind = int(kind);
    switch (kind) {
    case HomogeneityResult::DistributionPlot:
    case HomogeneityResult::SurvivorPlot: {
        const bool survival = kind == HomogeneityResult::SurvivorPlot;
        OpenChart(SetFunctionPlotSpec(survival),
                  [&](const ChartTexts& t) { return BuildSetFunctionPlot(m_functions, survival, t); });
        break;
    }
    case HomogeneityResult::DifferencesPlot:
        OpenChart(kSetDifferencesPlotSpec, [&](const ChartTexts& t) {
            return BuildSetDifferencesPlot(m_functions, m_differences, t);
        });
        break;
    case HomogeneityResult::DifferencesTable:
        OpenUnitTable(kSetDifferencesTableSpec, [&](const ReportTexts& texts, int unit) {
            return BuildSetDifferencesTable(m_differences, texts, unit);
        });
        break;
    default:
        break;
    }
}

void CHomogeneityTestsDlg::RunBoxPlots() {
    std::vector<const uCSample*> sets;
    std::vector<std::string> names;
    // Plain list order: here the current data set is not moved to the front.
    ChosenSets(sets, names, false);
    SetBoxSummaries b;
    if (!RunTask(int(sets.size()), [&](ProgressSink& sink) { b = MakeSetBoxSummaries(sets, names, &sink); }))
        return;
    m_nResultKind = int(HomogeneityResult::BoxPlotComparisons);
    // Only the values and names are moved out of b, so min, max and continuous can still be read
    // in the same call.
    CBoxPlotComparisonsDlg box(this, std::move(b.values), std::move(b.names), b.min, b.max, b.continuous);
    box.DoModal();
}

void CHomogeneityTestsDlg::RunMerge() {
    // The chosen data sets in list order.
    std::vector<const uCSample*> sets;
    for (int row : m_selectedIndices)
        sets.push_back(m_listedElements[size_t(row)]->m_pSample.get());
    m_nResultKind = int(HomogeneityResult::MergedElement);
    // The merged data set becomes a new element: refused at once in a full project.
    CKvanApp* app = CKvanApp::Instance();
    // Without a project form the room test is skipped; no element can then be created, and the
    // merge ends with kMergeNoElementMessage.
    auto* form = app ? dynamic_cast<CProjectForm*>(app->m_pProjectForm) : nullptr;
    if (form && !form->RoomForElements(this, 1)) return;
    // Tested on the total before any value is copied, so a merge that is too large costs no
    // memory.
    if (MergeTotal(sets) > kMergeMaxValues) {
        MessageBoxId(this, kMergeTooManyMessage, MsgIcon::Information);
        return;
    }
    StatusTextSink& status = GetStatusTextSink();
    status.ClearStatusText();
    // Pooling runs on the worker while only the progress window takes input;
    // the values go into a buffer of this merge alone.
    PooledValues pooled;
    bool cancelled = false;
    // Reset right after the progress window closes and before the first return that follows. A
    // return placed in between would leave Apply and Done without effect.
    m_bBusy = true;
    auto progress = std::make_unique<CCancelProgressDlg>(this);
    try {
        RunInWorker(*progress, progress.get(), [&](ProgressSink& sink) {
            sink.Start(int(sets.size()) + 1);
            pooled = PoolDataSets(sets, &sink);
        });
        // A press on Cancel up to here stops the merge before anything is made.
        cancelled = pooled.outcome == MergeOutcome::Cancelled || progress->Cancelled();
        if (!cancelled) progress->Step();
    } catch (const std::bad_alloc&) {
        // Any outcome other than Pooled would do: it sends the merge to the message below, and the
        // values gathered so far are released first.
        pooled.outcome = MergeOutcome::TooMany;
        pooled.values.clear();
    }
    // Closed with the status text it set (merged or cancelled alike).
    progress->Close();
    m_bBusy = false;
    // Has to come before the outcome test, because a cancelled merge is not Pooled either and
    // would otherwise be reported as a failure.
    if (cancelled) return;
    if (pooled.outcome != MergeOutcome::Pooled) {
        MessageBoxId(this, kMergeNoDataSetMessage, MsgIcon::Warning);
        return;
    }
    // The data set first, so that a data set that cannot be made leaves no element.
    NewDataSet newSet = PrepareDataSet(pooled.values, kMergedDataSetName);
    if (!newSet.Check()) {
        MessageBoxId(this, kMergeNoDataSetMessage, MsgIcon::Warning);
        return;
    }
    // Stays Real when some value has a fraction. When all are whole, the user decides: Yes treats
    // them as real values shown as whole numbers, No as discrete data.
    WholeNumbers whole = WholeNumbers::Real;
    if (newSet.IntegerValued()) {
        status.ClearStatusText();
        whole = MessageBoxId(this, 1010_sid, MsgIcon::Question, MsgButtons::YesNo, 1) == MsgAnswer::Yes
                    ? WholeNumbers::RealShownWhole
                    : WholeNumbers::Discrete;
    }
    const std::string current =
        m_nCurrentIndex >= 0 ? m_listedElements[size_t(m_nCurrentIndex)]->m_strName : "";
    auto* element = dynamic_cast<CDataFullElement*>(
        form ? form->CreateElement(ElementType::DataAnalysis, kMergedElementName, MergedComments(current))
             : nullptr);
    if (!element) {
        MessageBoxId(this, kMergeNoElementMessage, MsgIcon::Warning);
        return;
    }
    // A refused data set and a lack of memory end alike, with the same message and without listing
    // the element.
    bool stored = false;
    try {
        stored = ReplaceDataSet(*element, std::move(newSet), whole).Ok();
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        MessageBoxId(this, kMergeNoDataSetMessage, MsgIcon::Warning);
        return;
    }
    ++m_nMergedCount;
    AddMergedElement(element);
    MessageBoxId(this, kMergeDoneMessage, MsgIcon::Information);
}

void CHomogeneityTestsDlg::AddMergedElement(CDataFullElement* element) {
    // Listed, not chosen: the count text shows the new total.
    if (!UpdateData(true, {IDC_DATA_SETS})) return;
    auto* list = GetDlgItem<QListWidget>(IDC_DATA_SETS);
    {
        // The new row must not set off OnSelectionChange, which would put the default histogram
        // grid in place of the user's entries.
        const QSignalBlocker block(list);
        list->addItem(QStr(element->m_strName));
    }
    // Appended last in the list and here alike, so earlier rows, m_nCurrentIndex and the selection
    // keep their meaning.
    m_listedElements.push_back(element);
    m_nListedCount = int(m_listedElements.size());
    m_strCountText = QStr(HomogeneityCountText(m_nSelectedCount, m_nListedCount));
    // Limited to these two controls so that the grid entries and radios are not written over. The
    // selection read above goes back unchanged.
    UpdateData(false, {IDC_DATA_SETS, IDC_COUNT_TEXT});
}

void CHomogeneityTestsDlg::RunKruskalWallis() {
    std::vector<KruskalWallisSet> sets;
    // The sets go in list order, without moving the current one to the front.
    for (int row : m_selectedIndices) {
        const CDataFullElement* e = m_listedElements[size_t(row)];
        sets.push_back(KruskalWallisSetOf(*e->m_pSample, e->m_strName));
    }
    KruskalWallisResult result;
    if (!RunTask(0, [&](ProgressSink& sink) { result = KruskalWallis(sets, sink); })) return;
    // Listed data sets hold sorted finite values, so the test always runs.
    if (!result.valid) return;
    m_kruskalWallis = std::move(result);
    m_nResultKind = KruskalWallisTable;
    // The builder captures the local sets by reference, so it must run before this method returns.
    OpenTable(KruskalWallisTableSpec(), [&](const ReportTexts& texts) {
        return BuildKruskalWallisTable(sets, m_kruskalWallis, texts);
    });
}

} // namespace kv
