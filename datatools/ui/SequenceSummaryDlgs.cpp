/*
 * Turns the radio choices of two option dialogs into result windows. A click sets integer members
 * and pushes them to the controls through the data exchange, so the members decide which radios
 * look checked. Apply reads the controls back, branches on the members and opens one chart, table
 * or modal box plot. The common base class owns the scatter plot and the lag correlations; the
 * latter are computed on the first request for them and kept for later ones. Both dialogs reach
 * the data of the current element through one accessor, which gives null when there is nothing to
 * show.
 */
#include "datatools/ui/SequenceSummaryDlgs.h"

#include <QGroupBox>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "datatools/ui/EnterNumbers.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// Serves both as the grid caption and as the prompt of the entry box, so the two texts cannot
// drift apart.
const QString kWindowLabel = QStringLiteral("Window (W)");

} // namespace

// ============================================================ shared

void CSequenceOptionsDlg::DoDataExchange(CDataExchange& dx) {
    // The same lines work in both directions: UpdateData(false) shows the members,
    // UpdateData(true) reads the radios into them.
    dx.Check(IDC_SCATTER, m_bScatterChecked);
    dx.Check(IDC_LAG_CORRELATIONS, m_bLagChecked);
    dx.Check(IDC_LAG_PLOT, m_bLagPlotChecked);
    dx.Check(IDC_LAG_TABLE, m_bLagTableChecked);
}

// The owner code goes into the spec of the charts and tables that the dialog opens.
CSequenceOptionsDlg::CSequenceOptionsDlg(QWidget* parent, int templateId, int ownerCode)
    : CElementOptionsDlg(parent, templateId), m_nOwner(ownerCode) {}

QRadioButton* CSequenceOptionsDlg::HandRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text));
    // Qt would otherwise allow one checked radio among siblings, but "Lag Correlations" and its
    // "Plot" must be checked together. The price is that a click on a checked radio unchecks it,
    // so the click handlers must set the members and show them again.
    r->setAutoExclusive(false);
    return r;
}

void CSequenceOptionsDlg::AddLagRadios(CDialogBuilder& b) {
    HandRadio(b, IDC_SCATTER, QStringLiteral("Scatter Plot"));
    HandRadio(b, IDC_LAG_CORRELATIONS, QStringLiteral("Lag Correlations"));
    b.BeginRow();
    b.Spacing(20);
    HandRadio(b, IDC_LAG_PLOT, QStringLiteral("Plot"));
    HandRadio(b, IDC_LAG_TABLE, QStringLiteral("Table"));
    b.Stretch();
    b.End();
}

void CSequenceOptionsDlg::AddButtons(CDialogBuilder& b) {
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    // Apply leaves the dialog open for further results; Done only closes it and opens nothing.
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

QRadioButton* CSequenceOptionsDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}

// Stores the four states first and then refreshes just these four controls, so the other controls
// of a derived dialog are not touched. The "Table" choice, for example, passes 0, 1, 0, 1: lag
// correlations on, shown as a table.
void CSequenceOptionsDlg::ShowLagRadios(int scatter, int lag, int plot, int table) {
    m_bScatterChecked = scatter;
    m_bLagChecked = lag;
    m_bLagPlotChecked = plot;
    m_bLagTableChecked = table;
    UpdateData(false, {IDC_SCATTER, IDC_LAG_CORRELATIONS, IDC_LAG_PLOT, IDC_LAG_TABLE});
}

void CSequenceOptionsDlg::EnableRadio(int id, bool enabled) {
    if (QRadioButton* r = Radio(id)) r->setEnabled(enabled);
}

// Null stands for three cases: no element, an element without a sample, and a sample without
// observations. The pointer still belongs to the element, so callers must not delete it.
const uCSample* CSequenceOptionsDlg::Sample() const {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    return s && s->HasObservations() ? s : nullptr;
}

// Equal observations have a variance of zero, and the lag and moving-average computations both
// receive the variance. Callers must therefore ask here before computing, and return when the
// answer is false.
bool CSequenceOptionsDlg::CheckSpread() {
    const uCSample* s = Sample();
    if (s && HasSpread(*s)) return true;
    // A data set of one distinct value (only an old file holds one) has no
    // correlations or standardized distances to show.
    GetStatusTextSink().ClearStatusText();
    MessageBoxId(this, 50181_sid, MsgIcon::Warning);
    return false;
}

void CSequenceOptionsDlg::OpenScatterPlot() {
    const uCSample* s = Sample();
    if (!s) return;
    m_nResultKind = ScatterPlot;
    // The builder captures the pointer, not a copy of the observations, so it depends on the
    // element keeping this sample.
    OpenChart(ScatterPlotSpec(m_nOwner), [s](const ChartTexts& t) { return BuildScatterPlot(*s, t); });
}

void CSequenceOptionsDlg::OpenLagResult(bool plot) {
    const uCSample* s = Sample();
    if (!s || !CheckSpread()) return;
    // A count of 0 means "not computed yet". Asking for the plot and then the table thus computes
    // once and shows the same numbers twice. The values go in entry order because a lag
    // correlation depends on the sequence; sorted values would look strongly correlated.
    if (m_nLags == 0) {
        m_lags = ComputeLagCorrelations(EntryOrder(*s), s->m_mean, s->m_variance, LagCount(s->m_nCount));
        m_nLags = int(m_lags.r.size());
        ++m_nLagComputations;
    }
    if (plot) {
        m_nResultKind = LagPlot;
        // The builder reads m_lags through this, which is why the correlations are kept in a
        // member and not in a local.
        OpenChart(LagPlotSpec(m_nOwner), [this](const ChartTexts& t) { return BuildLagPlot(m_lags, t); });
    } else {
        m_nResultKind = LagTable;
        OpenTable(LagTableSpec(m_nOwner), [this](const ReportTexts& t) { return BuildLagTable(m_lags, t); });
    }
}

// ============================================================ additional summaries

CAdditionalSummariesDlg::CAdditionalSummariesDlg(QWidget* parent)
    : CSequenceOptionsDlg(parent, IDD, OwnerCode::AdditionalSummaries) {
    setWindowTitle(QStringLiteral("Additional Data Summaries"));
    SetHelpTopic(HelpTopic::AdditionalSummaries);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TREND_GROUP, QStringLiteral("Trend Analysis"));
    AddLagRadios(b);
    HandRadio(b, IDC_MOVING_AVERAGE, QStringLiteral("Moving-Average Plot"));
    // Three rows by four columns: the headings, the sample size, and the window with its entry
    // button in column 4.
    m_grid = b.Add(IDC_WINDOW_GRID, MakeValueGrid(nullptr, 3, 4));
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(2, 16);
    m_grid->SetColWidth(3, 10);
    m_grid->SetColWidth(4, 3);
    m_grid->SetCellCaption(1, 2, QStringLiteral("Parameter"));
    m_grid->SetCellCaption(1, 3, QStringLiteral("Value"));
    m_grid->SetCellCaption(2, 2, QStringLiteral("Sample size"));
    m_grid->SetCellCaption(3, 2, kWindowLabel);
    AddValueButton(*m_grid, 3, 4);
    // The label column is fitted before FullSize() is taken, so the fixed size already includes
    // its final width.
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    b.End();
    b.BeginGroup(IDC_SHAPE_GROUP, QStringLiteral("Shape Analysis"));
    HandRadio(b, IDC_BOX_SUMMARY, QStringLiteral("Box-Plot Summary"));
    b.BeginRow();
    b.Spacing(20);
    HandRadio(b, IDC_BOX_PLOT, QStringLiteral("Plot"));
    HandRadio(b, IDC_BOX_TABLE, QStringLiteral("Table"));
    b.Stretch();
    b.End();
    b.End();
    AddButtons(b);
    // One table ties each radio to its handler. OnLagPlot and OnLagTable come from the base class;
    // their member pointers convert to the derived type.
    const std::pair<int, void (CAdditionalSummariesDlg::*)()> handlers[] = {
        {IDC_SCATTER, &CAdditionalSummariesDlg::OnScatterPlot},
        {IDC_LAG_CORRELATIONS, &CAdditionalSummariesDlg::OnLagCorrelations},
        {IDC_MOVING_AVERAGE, &CAdditionalSummariesDlg::OnMovingAverage},
        {IDC_BOX_SUMMARY, &CAdditionalSummariesDlg::OnBoxPlotSummary},
        {IDC_LAG_PLOT, &CAdditionalSummariesDlg::OnLagPlot},
        {IDC_LAG_TABLE, &CAdditionalSummariesDlg::OnLagTable},
        {IDC_BOX_PLOT, &CAdditionalSummariesDlg::OnBoxPlot},
        {IDC_BOX_TABLE, &CAdditionalSummariesDlg::OnBoxTable},
    };
    // The handler is copied with fn = fn because a structured binding cannot be captured by name
    // before C++20.
    for (const auto& [id, fn] : handlers)
        connect(Radio(id), &QRadioButton::clicked, this, [this, fn = fn] { (this->*fn)(); });
    // The position is ignored because the grid has a single button.
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnGridButtonClicked(); });
}

bool CAdditionalSummariesDlg::OnInitDialog() {
    const uCSample* s = Sample();
    m_nSampleSize = s ? s->m_nCount : 0;
    m_nWindowMin = 0;
    m_nWindow = 0;
    // The window may reach a quarter of the sample, rounded down: 50 observations allow 0 to 12,
    // and fewer than four allow only 0. These members are set first because the exchange reads
    // them whenever it fills the grid.
    m_nWindowMax = m_nSampleSize / 4;
    CSequenceOptionsDlg::OnInitDialog();
    CenterWindow();
    OnScatterPlot();
    GetStatusTextSink().ClearStatusText();
    return true;
}

// Every change of summary goes through here, so exactly one of the four main radios is left
// checked; OnApply relies on that.
void CAdditionalSummariesDlg::Choose(int id) {
    const bool lag = id == IDC_LAG_CORRELATIONS, box = id == IDC_BOX_SUMMARY;
    m_bMovingAverageChecked = id == IDC_MOVING_AVERAGE;
    m_bBoxSummaryChecked = box;
    m_bBoxPlotChecked = box;
    // Choosing a summary starts again at "Plot", even when the box-plot summary was already chosen
    // with "Table".
    m_bBoxTableChecked = 0;
    UpdateData(false, {IDC_MOVING_AVERAGE, IDC_BOX_SUMMARY, IDC_BOX_PLOT, IDC_BOX_TABLE});
    ShowLagRadios(id == IDC_SCATTER, lag, lag, 0);
    EnableRadio(IDC_LAG_PLOT, lag);
    EnableRadio(IDC_LAG_TABLE, lag);
    EnableRadio(IDC_BOX_PLOT, box);
    EnableRadio(IDC_BOX_TABLE, box);
    ShowValueGrid(m_grid, m_bMovingAverageChecked != 0);
}

// Sets both radios of the pair by hand, since Qt does not uncheck the other one. The summary's own
// radio needs no change, as this one is enabled only while the summary is chosen.
void CAdditionalSummariesDlg::OnBoxPlot() {
    m_bBoxPlotChecked = 1;
    m_bBoxTableChecked = 0;
    UpdateData(false, {IDC_BOX_PLOT, IDC_BOX_TABLE});
}

void CAdditionalSummariesDlg::OnBoxTable() {
    m_bBoxPlotChecked = 0;
    m_bBoxTableChecked = 1;
    UpdateData(false, {IDC_BOX_PLOT, IDC_BOX_TABLE});
}

void CAdditionalSummariesDlg::OnGridButtonClicked() {
    // The entry starts from the current window and is limited to the range set at opening; a false
    // result skips the refresh.
    if (!EnterWhole(this, kWindowLabel, m_nWindow, m_nWindowMin, m_nWindowMax, &m_nWindow)) return;
    UpdateData(false, {IDC_WINDOW_GRID});
}

void CAdditionalSummariesDlg::DoDataExchange(CDataExchange& dx) {
    CSequenceOptionsDlg::DoDataExchange(dx);
    dx.Check(IDC_MOVING_AVERAGE, m_bMovingAverageChecked);
    dx.Check(IDC_BOX_SUMMARY, m_bBoxSummaryChecked);
    dx.Check(IDC_BOX_PLOT, m_bBoxPlotChecked);
    dx.Check(IDC_BOX_TABLE, m_bBoxTableChecked);
    // The grid shows the sample size and the window (entered through the button).
    dx.ShowGridText(IDC_WINDOW_GRID, 2, 3, WholeText(m_nSampleSize));
    dx.ShowGridText(IDC_WINDOW_GRID, 3, 3, WholeText(m_nWindow));
}

void CAdditionalSummariesDlg::OnApply() {
    const uCSample* s = Sample();
    // The radios are read into the members before any branch looks at them.
    if (!s || !UpdateData(true)) return;
    StatusTextSink& status = GetStatusTextSink();
    CWaitCursor wait;
    status.SetStatusText(56022_sid);
    if (m_bScatterChecked) {
        OpenScatterPlot();
    } else if (m_bLagChecked) {
        m_bLagPlotResult = m_bLagPlotChecked;
        OpenLagResult(m_bLagPlotResult != 0);
    } else if (m_bMovingAverageChecked) {
        // CheckSpread has already cleared the status text when it fails, so a plain return is
        // enough.
        if (!CheckSpread()) return;
        m_movingAverage = ComputeMovingAverage(EntryOrder(*s), s->m_mean, s->m_variance, m_nWindow);
        // Without averages no window opens, and the status text is cleared here because the return
        // skips the last line.
        if (m_movingAverage.values.empty()) {
            status.ClearStatusText();
            return;
        }
        m_nResultKind = MovingAveragePlot;
        OpenChart(MovingAveragePlotSpec(m_nOwner), [this, s](const ChartTexts& t) {
            return BuildMovingAveragePlot(m_movingAverage, *s, m_nWindow, t);
        });
    } else {
        // The box-plot summary is the remaining case, as Choose leaves one of the four checked.
        m_bBoxPlotResult = m_bBoxPlotChecked;
        if (m_bBoxPlotResult) {
            m_nResultKind = BoxPlot;
            status.SetStatusText(56023_sid);
            CBoxPlotDlg box(this, BoxSummaryValues(*s), s->m_min, s->m_max, s->m_bContinuous);
            // The box plot is a modal dialog on the stack, so this call returns only after the
            // user has closed it.
            box.DoModal();
        } else {
            m_nResultKind = BoxPlotTable;
            OpenTable(BoxPlotTableSpec(m_nOwner),
                      [s](const ReportTexts& t) { return BuildBoxPlotTable(*s, t); });
        }
    }
    status.ClearStatusText();
}

// ============================================================ independence

CAssessIndependenceDlg::CAssessIndependenceDlg(QWidget* parent)
    : CSequenceOptionsDlg(parent, IDD, OwnerCode::AssessIndependence) {
    setWindowTitle(QStringLiteral("Assess-Independence Options"));
    SetHelpTopic(HelpTopic::AssessIndependence);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_GROUP, QStringLiteral("Assess Independence"));
    AddLagRadios(b);
    b.End();
    AddButtons(b);
    // Each handler sets the complete state of the four radios, whatever the click itself did to
    // them.
    connect(Radio(IDC_SCATTER), &QRadioButton::clicked, this, [this] { OnScatterPlot(); });
    connect(Radio(IDC_LAG_CORRELATIONS), &QRadioButton::clicked, this, [this] { OnLagCorrelations(); });
    connect(Radio(IDC_LAG_PLOT), &QRadioButton::clicked, this, [this] { OnLagPlot(); });
    connect(Radio(IDC_LAG_TABLE), &QRadioButton::clicked, this, [this] { OnLagTable(); });
}

bool CAssessIndependenceDlg::OnInitDialog() {
    CSequenceOptionsDlg::OnInitDialog();
    CenterWindow();
    // The dialog opens on the scatter plot, with the plot and table radios disabled until the lag
    // correlations are chosen.
    OnScatterPlot();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CAssessIndependenceDlg::OnScatterPlot() {
    ShowLagRadios(1, 0, 0, 0);
    EnableRadio(IDC_LAG_PLOT, false);
    EnableRadio(IDC_LAG_TABLE, false);
}

void CAssessIndependenceDlg::OnLagCorrelations() {
    // The plot is preselected, so an Apply right after this click already has a form to show.
    ShowLagRadios(0, 1, 1, 0);
    EnableRadio(IDC_LAG_PLOT, true);
    EnableRadio(IDC_LAG_TABLE, true);
}

void CAssessIndependenceDlg::OnApply() {
    if (!Sample()) return;
    StatusTextSink& status = GetStatusTextSink();
    CWaitCursor wait;
    status.SetStatusText(56022_sid);
    if (!UpdateData(true)) return;
    // Two cases suffice: the handlers leave either the scatter plot or the lag correlations
    // checked.
    if (m_bScatterChecked)
        OpenScatterPlot();
    else
        OpenLagResult(m_bLagPlotChecked != 0);
    status.ClearStatusText();
}

} // namespace kv
