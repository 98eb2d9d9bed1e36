/*
 * Builds the histogram-comparisons dialog, keeps its option radios in step with one state value,
 * and turns an Apply into a chart, a table or the density window. The constructor routes the radio
 * clicks to OnEvent, which replaces m_state and redraws the radios from it. OnInitDialog fixes the
 * grid's form first, because the starting state, the bounds and the grid all depend on it. OnApply
 * reads the grid, chooses the models and computes into local buffers; only after that has
 * succeeded does it store the settings, m_buffers and m_nResultKind. ShowResults works from those
 * last two, so it must run after them.
 */
#include "fitting/ui/HistogramComparisonsDlgs.h"

#include <QRadioButton>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/ui/DensityHistogramPlotDlg.h"
#include "output/ui/HistogramGridCtrl.h"
#include "platform/HelpTopic.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// Each of these five helpers ties one kind of result to its number, layout and help topic. Only
// the owner is passed in, because the plain and the discrete dialog open the same windows under
// different owner codes.
constexpr ResultSpec FrequencyPlotSpec(int owner) {
    return {390, kFrequencyPlotLayout, HelpTopic::FrequencyComparisonPlot, owner};
}
constexpr ResultSpec FrequencyTableSpec(int owner) {
    return {328, kFrequencyTableLayout, HelpTopic::FrequencyTable, owner};
}
constexpr ResultSpec RawErrorSpec(int owner) {
    return {391, kRawErrorPlotLayout, HelpTopic::RawErrorPlot, owner};
}
constexpr ResultSpec AbsoluteErrorSpec(int owner) {
    return {392, kAbsoluteErrorPlotLayout, HelpTopic::AbsoluteErrorPlot, owner};
}
constexpr ResultSpec ErrorTableSpec(int owner) {
    return {329, kErrorTableLayout, HelpTopic::HistogramErrorTable, owner};
}

} // namespace

CHistogramComparisonsDlg::CHistogramComparisonsDlg(QWidget* parent, bool discreteDialog)
    : CModelComparisonDlg(parent, discreteDialog ? IDD_DISCRETE : IDD), m_bDiscreteDialog(discreteDialog) {
    setWindowTitle(QStringLiteral("Histogram-Comparisons Options"));
    SetHelpTopic(discreteDialog ? HelpTopic::HistogramComparisonsDiscrete : HelpTopic::HistogramComparisons);
    CDialogBuilder b(this);
    // The options beside the models, the histogram's configuration under
    // both: stacked, the three were taller than a laptop's screen.
    b.BeginRow();
    b.BeginColumn();
    b.BeginGroup(IDC_OPTIONS_GROUP, QStringLiteral("Histogram Comparisons"));
    // The discrete dialog has no density radio, so code that fetches this control by its id has to
    // allow for a null result.
    if (!discreteDialog) b.Radio(IDC_DENSITY, QStringLiteral("Density-Histogram Plot"));
    b.Radio(IDC_FREQUENCY, QStringLiteral("Frequency Comparison"));
    b.Radio(IDC_PLOT, QStringLiteral("      Plot"));
    b.Radio(IDC_FREQUENCY_TABLE, QStringLiteral("      Table of Frequencies"));
    b.Radio(IDC_ERRORS, QStringLiteral("Frequency-Comparison Errors"));
    b.Radio(IDC_RAW_ERRORS, QStringLiteral("      Raw-Error Plot"));
    b.Radio(IDC_ABSOLUTE_ERRORS, QStringLiteral("      Absolute-Error Plot"));
    b.Radio(IDC_ERROR_TABLE, QStringLiteral("      Table of Errors"));
    b.End();
    b.Stretch();
    b.End();
    b.BeginColumn();
    BuildModelControls(b, QStringLiteral("Models for Plots"), QStringLiteral("Models for Tables"));
    b.End();
    b.End();
    b.BeginGroup(IDC_GRID_GROUP, QStringLiteral("Histogram Configuration"));
    m_pGrid = b.Add(IDC_GRID, new HistogramGridCtrl);
    b.End();
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    const std::pair<int, HistCmpEvent> clicks[] = {
        {IDC_DENSITY, HistCmpEvent::Density},
        {IDC_FREQUENCY, HistCmpEvent::Frequency},
        {IDC_PLOT, HistCmpEvent::Plot},
        {IDC_FREQUENCY_TABLE, HistCmpEvent::FrequencyTable},
        {IDC_ERRORS, HistCmpEvent::Errors},
        {IDC_RAW_ERRORS, HistCmpEvent::RawError},
        {IDC_ABSOLUTE_ERRORS, HistCmpEvent::AbsoluteError},
        {IDC_ERROR_TABLE, HistCmpEvent::ErrorTable},
        {IDC_USE_ALL, HistCmpEvent::UseAll},
        {IDC_USE_SELECTED, HistCmpEvent::UseSelected},
    };
    // The lookup skips IDC_DENSITY in the discrete dialog. The event is copied into the handler
    // with e = e, since the clicks array is gone by the time a radio is clicked.
    for (const auto& [id, e] : clicks)
        if (auto* r = GetDlgItem<QRadioButton>(id))
            connect(r, &QRadioButton::clicked, this, [this, e = e] { OnEvent(e); });
    // The options and sub-options: each is checked by the dialog from its
    // state, not by a radio group, since an option and its sub-option are on
    // together.
    DetachRadios({IDC_DENSITY, IDC_FREQUENCY, IDC_PLOT, IDC_FREQUENCY_TABLE, IDC_ERRORS, IDC_RAW_ERRORS,
                  IDC_ABSOLUTE_ERRORS, IDC_ERROR_TABLE, IDC_USE_SELECTED, IDC_USE_ALL});
}

bool CHistogramComparisonsDlg::OnInitDialog() {
    CModelComparisonDlg::OnInitDialog();
    CenterWindow();
    const uCSample* s = Sample();
    // Without a sample the data count as continuous, so the plain dialog then opens in its real
    // form.
    m_bContinuous = s ? s->m_bContinuous : 1;
    // Either condition is enough: a continuous sample opened in the discrete dialog still gets the
    // integer form, and so does a discrete sample in the plain dialog.
    m_bIntegerForm = m_bDiscreteDialog || !m_bContinuous;
    m_nResultKind = 0;
    m_state = InitialHistCmpState(!m_bIntegerForm);
    if (s) {
        const HistogramBounds bounds = ComparisonGridBounds(s->m_min, s->m_max, m_bIntegerForm);
        m_grid = CurrentHistogramGrid(*s, m_bIntegerForm);
        m_pGrid->SetUp(s->m_min, s->m_max, m_bIntegerForm, bounds, m_grid);
    }
    FillModelList();
    ShowState();
    // In the integer form the focus goes to the frequency option, because OnApply makes a density
    // histogram only in the real form and the discrete dialog lacks that radio.
    if (!m_bIntegerForm) {
        if (auto* r = GetDlgItem<QRadioButton>(IDC_DENSITY)) r->setFocus();
    } else if (auto* r = GetDlgItem<QRadioButton>(IDC_FREQUENCY)) {
        r->setFocus();
    }
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CHistogramComparisonsDlg::DoDataExchange(CDataExchange& dx) {
    CModelComparisonDlg::DoDataExchange(dx);
    // The grid shows its values as its entries leave them; they are read
    // here, within the bounds the entries kept.
    ExchangeHistogramGrid(dx, IDC_GRID, *m_pGrid, m_bIntegerForm, m_grid);
}

// Derives every radio from m_state, so no radio holds a choice of its own. With FrequencyPlot as
// the output, for example, IDC_PLOT is checked and the other radios compared with o are cleared.
// The two main options, frequency and errors, stay enabled at all times so that the user can move
// from one branch to the other.
void CHistogramComparisonsDlg::ShowState() {
    const HistCmpState& s = m_state;
    const HistCmpOutput o = s.output;
    SetRadioState(IDC_DENSITY, o == HistCmpOutput::DensityHistogram, s.densityEnabled);
    SetRadioState(IDC_FREQUENCY, s.FrequencyOn(), true);
    SetRadioState(IDC_PLOT, o == HistCmpOutput::FrequencyPlot, s.frequencyOptionsEnabled);
    SetRadioState(IDC_FREQUENCY_TABLE, o == HistCmpOutput::FrequencyTable, s.frequencyOptionsEnabled);
    SetRadioState(IDC_ERRORS, s.ErrorsOn(), true);
    SetRadioState(IDC_RAW_ERRORS, o == HistCmpOutput::RawErrorPlot, s.errorOptionsEnabled);
    SetRadioState(IDC_ABSOLUTE_ERRORS, o == HistCmpOutput::AbsoluteErrorPlot, s.errorOptionsEnabled);
    SetRadioState(IDC_ERROR_TABLE, o == HistCmpOutput::ErrorTable, s.errorOptionsEnabled);
    SetRadioState(IDC_USE_ALL, s.UseAllOn(), s.TableOptionsEnabled());
    SetRadioState(IDC_USE_SELECTED, s.UseSelectedOn(), s.TableOptionsEnabled());
    EnableList(s.ListEnabled());
    ShowRadioStates();
}

// The redraw has to follow each event: the radios do not exclude one another, so a click alone
// would leave the former choice checked beside the new one.
void CHistogramComparisonsDlg::OnEvent(HistCmpEvent e) {
    m_state = ApplyHistCmpEvent(m_state, e);
    ShowState();
}

bool CHistogramComparisonsDlg::OnApply() {
    // This comes first because it brings the grid's entries into m_grid, which the computation
    // below reads.
    if (!UpdateData(true)) return false;
    std::vector<uCModel*> chosen;
    if (!ChooseModels(m_state.ListEnabled(), chosen)) return false;
    const std::vector<const uCModel*> models(chosen.begin(), chosen.end());
    const uCSample& sample = *Sample();
    const HistCmpOutput output = m_state.output;
    const bool density = output == HistCmpOutput::DensityHistogram && !m_bIntegerForm;
    // This follows the kind of the sample, not the form of the grid: for a continuous sample in
    // the discrete dialog m_bIntegerForm is true and wholeNumbers is false.
    const bool wholeNumbers = !sample.m_bContinuous;
    // These are declared outside the guarded function so that its results are still there once it
    // has ended.
    HistCmpBuffers buffers;
    DensityHistogramInput densityInput;
    bool inside = false;
    const bool ok = RunGuarded(
        [&](ProgressSink& progress) {
            buffers = StartHistogramComparison(sample, m_grid, m_bIntegerForm);
            progress.Step();
            // Leaving here ends the run normally, so ok is true while inside stays false. That is
            // how empty intervals, which get a message, are told apart from a run that did not
            // complete.
            inside = buffers.AnyInside();
            if (!inside) return;
            // A density histogram gets its own input from the models and needs none of the
            // per-interval model rows made below.
            if (density) {
                densityInput = MakeDensityHistogramInput(buffers, models, [&] { progress.Step(); });
                return;
            }
            for (const uCModel* m : models) {
                AddModelProbabilities(buffers, *m, wholeNumbers);
                progress.Step();
            }
            // The errors overwrite the rows in place, so from here on buffers.rows means something
            // different for each output. The error table shares the absolute errors with the
            // absolute-error plot, and the frequency plot and table keep the rows as they were.
            if (output == HistCmpOutput::RawErrorPlot)
                for (std::vector<double>& row : buffers.rows)
                    ToRawErrors(row, buffers.proportions);
            else if (output == HistCmpOutput::AbsoluteErrorPlot || output == HistCmpOutput::ErrorTable)
                for (std::vector<double>& row : buffers.rows)
                    ToAbsoluteErrors(row, buffers.proportions);
            progress.Step();
        },
        2);
    if (!ok) return false;
    if (!inside) {
        MessageBoxId(this, kNoDataInIntervalsMessage, MsgIcon::Information);
        return false;
    }
    // Plots keep the models they showed as the element's comparison list.
    const bool table = output == HistCmpOutput::FrequencyTable || output == HistCmpOutput::ErrorTable;
    // The results of both calls are ignored on purpose: a list or a grid that could not be kept
    // does not hold back the result window.
    if (!table && m_state.ListEnabled()) (void)ChooseComparisonModels(*m_pElement, m_modelIndices);
    (void)StoreHistogramSettings(*m_pElement, buffers.grid); // a grid the bounds let through
    // The buffers are moved only after buffers.grid has been stored. Until this point m_buffers
    // still holds the previous Apply, so an Apply that stops early leaves it as it was.
    m_buffers = std::move(buffers);
    m_nResultKind = int(output);
    if (density) {
        GetStatusTextSink().SetStatusText(56023_sid);
        // This window is modal, so Apply does not return until the user closes it. The status text
        // covers only its construction.
        CDensityHistogramPlotDlg window(this, std::move(densityInput));
        GetStatusTextSink().ClearStatusText();
        window.DoModal();
        return true;
    }
    ShowResults(models);
    return true;
}

// Reads the output from m_nResultKind and not from m_state, so OnApply must set it before the
// call. The models are needed only for the discrete dialog's frequency plot; the other results
// come from m_buffers alone.
void CHistogramComparisonsDlg::ShowResults(std::span<const uCModel* const> models) {
    const int owner =
        m_bDiscreteDialog ? OwnerCode::HistogramComparisonsDiscrete : OwnerCode::HistogramComparisons;
    const HistCmpLabels labels{m_bIntegerForm, m_bDiscreteDialog};
    switch (HistCmpOutput(m_nResultKind)) {
    case HistCmpOutput::FrequencyPlot:
        // The test is on the dialog and not on the grid's form: a discrete sample in the plain
        // dialog takes the second branch, though its labels still carry the integer form. The
        // chart builder refers to rows by reference, so it can run only while this block lasts.
        if (m_bDiscreteDialog) {
            const HistCmpModelRows rows = WholeNumberModelRows(models, m_buffers.grid);
            OpenChart(FrequencyPlotSpec(owner),
                      [&](const ChartTexts& t) { return BuildFrequencyPlot(m_buffers, t, labels, &rows); });
        } else {
            OpenChart(FrequencyPlotSpec(owner),
                      [&](const ChartTexts& t) { return BuildFrequencyPlot(m_buffers, t, labels); });
        }
        break;
    case HistCmpOutput::RawErrorPlot:
    case HistCmpOutput::AbsoluteErrorPlot: {
        // One case serves both error plots because OnApply has already put the right kind of error
        // into the rows. The flag picks the window and tells the builder which kind it is given.
        const bool raw = m_nResultKind == int(HistCmpOutput::RawErrorPlot);
        OpenChart(raw ? RawErrorSpec(owner) : AbsoluteErrorSpec(owner),
                  [&](const ChartTexts& t) { return BuildErrorPlot(m_buffers, raw, t, labels); });
        break;
    }
    case HistCmpOutput::FrequencyTable:
        // The table is filled only when a window was opened; the status text is set and cleared
        // inside the test so that it cannot be left standing.
        if (CTableDlg* t = OpenTable(FrequencyTableSpec(owner))) {
            GetStatusTextSink().SetStatusText(56023_sid);
            t->Show(BuildFrequencyTable(m_buffers, t->Texts(), t->GetPreferenceUnit(1),
                                        m_bDiscreteDialog ? 2.75 : 3.75));
            GetStatusTextSink().ClearStatusText();
        }
        break;
    case HistCmpOutput::ErrorTable:
        if (CTableDlg* t = OpenTable(ErrorTableSpec(owner))) {
            GetStatusTextSink().SetStatusText(56023_sid);
            t->Show(BuildErrorTable(m_buffers, t->Texts(), t->GetPreferenceUnit(1)));
            GetStatusTextSink().ClearStatusText();
        }
        break;
    // OnApply opens the density window itself in the real form, so nothing remains to be done
    // here.
    case HistCmpOutput::DensityHistogram:
    case HistCmpOutput::None:
        break;
    }
}

} // namespace kv
