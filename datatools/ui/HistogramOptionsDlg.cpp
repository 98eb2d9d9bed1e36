/*
 * Lets the user set a histogram grid, counts the element's data over it and shows the counts as a
 * plot or a table. OnApply reads the grid, counts, stores the grid with the element and puts both
 * into m_shown; ShowResults then fills the result window from there. A scroll step in the chart
 * comes back through OnChartScroll to ShowResults, where TakeWidthStep replaces the grid and
 * counts in m_shown before the plot is built again. So m_shown and m_nResultKind must be set
 * before ShowResults runs.
 */
#include "datatools/ui/HistogramOptionsDlg.h"

#include <QRadioButton>

#include <limits>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "output/ui/HistogramGridCtrl.h"
#include "platform/ui/UiServices.h"

namespace kv {

CHistogramOptionsDlg::CHistogramOptionsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Histogram Options"));
    SetHelpTopic(HelpTopic::HistogramOptions);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_CONFIGURATION_GROUP, QStringLiteral("Histogram Configuration"));
    m_grid = b.Add(IDC_GRID, new HistogramGridCtrl);
    b.End();
    b.BeginGroup(IDC_RESULTS_GROUP, QStringLiteral("Histogram Results"));
    b.Radio(IDC_FREQUENCY_TABLE, QStringLiteral("Frequency Table"));
    b.Radio(IDC_HISTOGRAM_PLOT, QStringLiteral("Histogram Plot"));
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    // After every click on a grid button, accepted or not.
    connect(m_grid, &HistogramGridCtrl::RowEdited, this, [this](int, bool) {
        // 10 intervals of width 0.5 cover 5. TakeWidthStep hands this total to StepHistogram and
        // does not recompute it, so a run of steps keeps working from the range set in the grid,
        // not from an already stepped product.
        if (UpdateData(true)) m_dCoveredRange = m_gridValues.intervals * m_gridValues.width;
    });
}

void CHistogramOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_FREQUENCY_TABLE, m_nResultChoice);
    // The grid is filled by OnInitDialog (it needs the data's range) and its
    // entries keep the grid's own bounds, so its values are only read here,
    // as they are.
    if (!dx.m_bSaveAndValidate) return;
    constexpr double kAny = std::numeric_limits<double>::max();
    constexpr int kAnyCount = std::numeric_limits<int>::max();
    dx.GridReal(IDC_GRID, HistogramGridCtrl::RowFirst, 3, m_gridValues.first, -kAny, kAny);
    dx.GridReal(IDC_GRID, HistogramGridCtrl::RowWidth, 3, m_gridValues.width, -kAny, kAny);
    dx.GridInt(IDC_GRID, HistogramGridCtrl::RowIntervals, 3, m_gridValues.intervals, -kAnyCount, kAnyCount);
}

bool CHistogramOptionsDlg::OnInitDialog() {
    m_nResultChoice = 1;
    CElementOptionsDlg::OnInitDialog();
    m_nResultKind = None;
    CenterWindow();
    // With no data set, or one without observations, the grid is never set up; OnApply makes the
    // same test and returns before it reads anything.
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (s && s->HasObservations()) {
        m_bContinuous = s->m_bContinuous;
        const bool integer = !m_bContinuous;
        const HistogramGrid grid = CurrentHistogramGrid(*s, integer);
        m_grid->SetUp(s->m_min, s->m_max, integer, HistogramGridBounds(s->m_min, s->m_max, integer), grid);
        m_dCoveredRange = grid.intervals * grid.width;
    }
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CHistogramOptionsDlg::OnApply() {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    if (!s || !s->HasObservations() || !UpdateData(true)) return;
    StatusTextSink& status = GetStatusTextSink();
    // Filled as a local and moved into m_shown only once some interval holds data, so an Apply
    // that is turned down leaves the grid and counts of the newest result window as they were.
    HistogramShown shown;
    {
        CWaitCursor wait;
        status.SetStatusText(56022_sid);
        shown.grid = m_gridValues;
        shown.integer = !m_bContinuous;
        shown.n = s->m_nCount;
        shown.counts = CountHistogram(*s, shown.grid.first, shown.grid.width, shown.grid.intervals);
    }
    if (!shown.counts.AnyInside(s->m_nCount)) {
        status.ClearStatusText();
        MessageBoxId(this, 50300_sid, MsgIcon::Information);
        return;
    }
    (void)StoreHistogramSettings(*m_pElement, shown.grid); // a grid the bounds let through
    m_shown = std::move(shown);
    if (m_nResultChoice == 1) {
        m_nResultKind = Plot;
        OpenChart(HistogramPlotSpec(OwnerCode::Histogram));
    } else {
        m_nResultKind = Table;
        OpenTable(HistogramTableSpec(OwnerCode::Histogram));
    }
    ShowResults();
}

void CHistogramOptionsDlg::ShowResults() {
    StatusTextSink& status = GetStatusTextSink();
    if (m_nResultKind == Plot && m_pChart) {
        const int step = m_pChart->m_nScrollStep;
        // Zeroed before the step is used, so one scroll changes the width once and a later
        // ShowResults does not take it again.
        m_pChart->m_nScrollStep = 0;
        if (step != 0) TakeWidthStep(step);
        status.SetStatusText(56023_sid);
        m_pChart->Show(BuildHistogramPlot(m_shown, m_pChart->Texts()));
        m_pChart->show();
    } else if (m_nResultKind == Table && m_pTable) {
        status.SetStatusText(56023_sid);
        m_pTable->Show(BuildHistogramTable(m_shown, m_pTable->Texts(), m_pTable->GetPreferenceUnit(1)));
    }
    status.ClearStatusText();
}

void CHistogramOptionsDlg::TakeWidthStep(int step) {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    // The step starts from the grid as the dialog shows it now.
    if (!s || !UpdateData(true)) return;
    // These are the dialog's values, not those in m_shown: an entry changed since the last Apply
    // goes into the stepped plot too. The first end point is kept; only the width and the number
    // of intervals come from the step.
    const HistogramGrid g = m_gridValues;
    HistogramStepResult r = StepHistogram(*s, g.first, g.width, m_dCoveredRange, step, m_shown.integer);
    if (!r.step.taken) return; // the plot is redrawn as it was
    m_shown.grid = {g.first, r.step.width, r.step.intervals};
    m_shown.counts = std::move(r.counts);
    (void)StoreHistogramSettings(*m_pElement, m_shown.grid);
    // The grid shows the data set's settings now; two intervals are enough from here on.
    m_grid->SetMinIntervals(2);
    m_grid->SetGrid(CurrentHistogramGrid(*s, m_shown.integer));
}

void CHistogramOptionsDlg::OnChartScroll(CChartDlg* window) {
    // Only the newest window steps, and only while the last Apply made a plot.
    if (window != m_pChart || m_nResultKind != Plot || NewestResult() != window) {
        // Drop the step, or it would still be waiting in that window.
        if (window) window->m_nScrollStep = 0;
        return;
    }
    ShowResults();
}

} // namespace kv
