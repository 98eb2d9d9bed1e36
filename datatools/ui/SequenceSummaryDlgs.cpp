#include "datatools/ui/SequenceSummaryDlgs.h"

#include <QGroupBox>
#include <QRadioButton>

#include "app/ProjectElement.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

QString IntText(int v) {
    std::string s;
    FormatInt(v, s);
    return QStr(s);
}

} // namespace

// ============================================================ shared

void CSequenceOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Check(IDC_SCATTER, m_bScatterChecked);
    dx.Check(IDC_LAG_PLOT, m_bLagPlotChecked);
}

CSequenceOptionsDlg::CSequenceOptionsDlg(QWidget* parent, int templateId, int ownerCode)
    : CElementOptionsDlg(parent, templateId), m_nOwner(ownerCode) {}

QRadioButton* CSequenceOptionsDlg::HandRadio(CDialogBuilder& b, int id, const QString& text) {
    auto* r = b.Add(id, new QRadioButton(text));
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
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

QRadioButton* CSequenceOptionsDlg::Radio(int id) const {
    return GetDlgItem<QRadioButton>(id);
}

void CSequenceOptionsDlg::SetRadio(int id, bool checked) {
    if (QRadioButton* r = Radio(id)) r->setChecked(checked);
}

void CSequenceOptionsDlg::EnableRadio(int id, bool enabled) {
    if (QRadioButton* r = Radio(id)) r->setEnabled(enabled);
}

const uCSample* CSequenceOptionsDlg::Sample() const {
    const uCSample* s = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    return s && s->HasObservations() ? s : nullptr;
}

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
    OpenChart(ScatterPlotSpec(m_nOwner), [s](const ChartTexts& t) { return BuildScatterPlot(*s, t); });
}

void CSequenceOptionsDlg::OpenLagResult(bool plot) {
    const uCSample* s = Sample();
    if (!s || !CheckSpread()) return;
    if (m_nLags == 0) {
        m_lags = ComputeLagCorrelations(EntryOrder(*s), s->m_mean, s->m_variance, LagCount(s->m_nCount));
        m_nLags = int(m_lags.r.size());
        ++m_nLagComputations;
    }
    if (plot) {
        m_nResultKind = LagPlot;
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
    m_grid = b.Add(IDC_WINDOW_GRID, MakeValueGrid(nullptr, 3, 4));
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(2, 16);
    m_grid->SetColWidth(3, 10);
    m_grid->SetColWidth(4, 3);
    m_grid->SetCellText(1, 2, QStringLiteral("Parameter"));
    m_grid->SetCellText(1, 3, QStringLiteral("Value"));
    m_grid->SetCellText(2, 2, QStringLiteral("Sample size"));
    m_grid->SetCellText(3, 2, QStringLiteral("Window (W)"));
    AddValueButton(*m_grid, 3, 4);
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
    for (const auto& [id, fn] : handlers)
        connect(Radio(id), &QRadioButton::clicked, this, [this, fn = fn] { (this->*fn)(); });
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int, int) { OnGridButtonClicked(); });
}

bool CAdditionalSummariesDlg::OnInitDialog() {
    CSequenceOptionsDlg::OnInitDialog();
    CenterWindow();
    const uCSample* s = Sample();
    const int n = s ? s->m_nCount : 0;
    m_bScatter = 1;
    m_bLag = m_bMovingAverage = m_bBoxPlot = 0;
    m_nWindowMin = 0;
    m_nWindow = 0;
    m_nWindowMax = n / 4;
    m_grid->SetCellText(2, 3, IntText(n));
    m_grid->SetCellText(3, 3, IntText(m_nWindow));
    ShowValueGrid(m_grid, false);
    SelectLagCorrelations(false);
    SelectMovingAverage(false);
    SelectBoxPlotSummary(false);
    OnScatterPlot();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CAdditionalSummariesDlg::SwitchOffOthers(int keep) {
    if (keep != IDC_SCATTER && m_bScatter) SelectScatter(false);
    if (keep != IDC_LAG_CORRELATIONS && m_bLag) SelectLagCorrelations(false);
    if (keep != IDC_MOVING_AVERAGE && m_bMovingAverage) SelectMovingAverage(false);
    if (keep != IDC_BOX_SUMMARY && m_bBoxPlot) SelectBoxPlotSummary(false);
    for (int id : {int(IDC_SCATTER), int(IDC_LAG_CORRELATIONS), int(IDC_MOVING_AVERAGE), int(IDC_BOX_SUMMARY)})
        if (id != keep) SetRadio(id, false);
}

void CAdditionalSummariesDlg::OnScatterPlot() {
    SwitchOffOthers(IDC_SCATTER);
    SelectScatter(true);
}

void CAdditionalSummariesDlg::OnLagCorrelations() {
    SwitchOffOthers(IDC_LAG_CORRELATIONS);
    SelectLagCorrelations(true);
}

void CAdditionalSummariesDlg::OnMovingAverage() {
    SwitchOffOthers(IDC_MOVING_AVERAGE);
    SelectMovingAverage(true);
}

void CAdditionalSummariesDlg::OnBoxPlotSummary() {
    SwitchOffOthers(IDC_BOX_SUMMARY);
    SelectBoxPlotSummary(true);
}

void CAdditionalSummariesDlg::SelectScatter(bool on) {
    m_bScatter = on;
    SetRadio(IDC_SCATTER, on);
}

void CAdditionalSummariesDlg::SelectLagCorrelations(bool on) {
    m_bLag = on;
    SetRadio(IDC_LAG_CORRELATIONS, on);
    EnableRadio(IDC_LAG_PLOT, on);
    EnableRadio(IDC_LAG_TABLE, on);
    SetRadio(IDC_LAG_PLOT, on);
    SetRadio(IDC_LAG_TABLE, false);
}

void CAdditionalSummariesDlg::SelectMovingAverage(bool on) {
    m_bMovingAverage = on;
    SetRadio(IDC_MOVING_AVERAGE, on);
    ShowValueGrid(m_grid, on);
}

void CAdditionalSummariesDlg::SelectBoxPlotSummary(bool on) {
    SetRadio(IDC_BOX_PLOT, on);
    SetRadio(IDC_BOX_TABLE, false);
    EnableRadio(IDC_BOX_PLOT, on);
    EnableRadio(IDC_BOX_TABLE, on);
    m_bBoxPlot = on;
    SetRadio(IDC_BOX_SUMMARY, on);
}

void CAdditionalSummariesDlg::OnLagPlot() {
    SetRadio(IDC_LAG_PLOT, true);
    SetRadio(IDC_LAG_TABLE, false);
}

void CAdditionalSummariesDlg::OnLagTable() {
    SetRadio(IDC_LAG_TABLE, true);
    SetRadio(IDC_LAG_PLOT, false);
}

void CAdditionalSummariesDlg::OnBoxPlot() {
    SetRadio(IDC_BOX_PLOT, true);
    SetRadio(IDC_BOX_TABLE, false);
}

void CAdditionalSummariesDlg::OnBoxTable() {
    SetRadio(IDC_BOX_TABLE, true);
    SetRadio(IDC_BOX_PLOT, false);
}

void CAdditionalSummariesDlg::OnGridButtonClicked() {
    CEnterIntegerDlg dlg(this);
    dlg.m_strLabel = m_grid->CellText(3, 2);
    dlg.m_strValue = m_grid->CellText(3, 3);
    dlg.m_nLower = m_nWindowMin;
    dlg.m_nUpper = m_nWindowMax;
    dlg.m_bLowerStrict = 0;
    dlg.m_bUpperStrict = 0;
    dlg.m_nValue = m_nWindow;
    if (dlg.DoModal() != IDOK) return;
    m_nWindow = dlg.m_nValue;
    m_grid->SetCellText(3, 3, IntText(m_nWindow));
}

void CAdditionalSummariesDlg::DoDataExchange(CDataExchange& dx) {
    CSequenceOptionsDlg::DoDataExchange(dx);
    dx.Check(IDC_BOX_PLOT, m_bBoxPlotChecked);
}

void CAdditionalSummariesDlg::OnApply() {
    const uCSample* s = Sample();
    if (!s || !UpdateData(true)) return;
    StatusTextSink& status = GetStatusTextSink();
    CWaitCursor wait;
    status.SetStatusText(56022_sid);
    if (m_bScatter) {
        OpenScatterPlot();
    } else if (m_bLag) {
        m_bLagPlotResult = m_bLagPlotChecked;
        OpenLagResult(m_bLagPlotResult != 0);
    } else if (m_bMovingAverage) {
        if (!CheckSpread()) return;
        m_movingAverage = ComputeMovingAverage(EntryOrder(*s), s->m_mean, s->m_variance, m_nWindow);
        if (m_movingAverage.values.empty()) {
            status.ClearStatusText();
            return;
        }
        m_nResultKind = MovingAveragePlot;
        OpenChart(MovingAveragePlotSpec(m_nOwner), [this, s](const ChartTexts& t) {
            return BuildMovingAveragePlot(m_movingAverage, *s, m_nWindow, t);
        });
    } else {
        m_bBoxPlotResult = m_bBoxPlotChecked;
        if (m_bBoxPlotResult) {
            m_nResultKind = BoxPlot;
            status.SetStatusText(56023_sid);
            CBoxPlotDlg box(this, BoxSummaryValues(*s), s->m_min, s->m_max, s->m_bContinuous);
            box.DoModal();
        } else {
            m_nResultKind = BoxPlotTable;
            OpenTable(BoxPlotTableSpec(m_nOwner), [s](const ReportTexts& t) { return BuildBoxPlotTable(*s, t); });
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
    connect(Radio(IDC_SCATTER), &QRadioButton::clicked, this, [this] { OnScatterPlot(); });
    connect(Radio(IDC_LAG_CORRELATIONS), &QRadioButton::clicked, this, [this] { OnLagCorrelations(); });
    connect(Radio(IDC_LAG_PLOT), &QRadioButton::clicked, this, [this] { OnLagPlot(); });
    connect(Radio(IDC_LAG_TABLE), &QRadioButton::clicked, this, [this] { OnLagTable(); });
}

bool CAssessIndependenceDlg::OnInitDialog() {
    CSequenceOptionsDlg::OnInitDialog();
    CenterWindow();
    OnScatterPlot();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CAssessIndependenceDlg::OnScatterPlot() {
    SetRadio(IDC_SCATTER, true);
    for (int id : {IDC_LAG_CORRELATIONS, IDC_LAG_PLOT, IDC_LAG_TABLE})
        SetRadio(id, false);
    EnableRadio(IDC_LAG_PLOT, false);
    EnableRadio(IDC_LAG_TABLE, false);
}

void CAssessIndependenceDlg::OnLagCorrelations() {
    SetRadio(IDC_LAG_CORRELATIONS, true);
    SetRadio(IDC_LAG_PLOT, true);
    SetRadio(IDC_SCATTER, false);
    SetRadio(IDC_LAG_TABLE, false);
    EnableRadio(IDC_LAG_PLOT, true);
    EnableRadio(IDC_LAG_TABLE, true);
}

void CAssessIndependenceDlg::OnLagPlot() {
    SetRadio(IDC_LAG_CORRELATIONS, true);
    SetRadio(IDC_LAG_PLOT, true);
    SetRadio(IDC_SCATTER, false);
    SetRadio(IDC_LAG_TABLE, false);
}

void CAssessIndependenceDlg::OnLagTable() {
    SetRadio(IDC_LAG_CORRELATIONS, true);
    SetRadio(IDC_LAG_TABLE, true);
    SetRadio(IDC_SCATTER, false);
    SetRadio(IDC_LAG_PLOT, false);
}

void CAssessIndependenceDlg::OnApply() {
    if (!Sample()) return;
    StatusTextSink& status = GetStatusTextSink();
    CWaitCursor wait;
    status.SetStatusText(56022_sid);
    if (!UpdateData(true)) return;
    if (m_bScatterChecked)
        OpenScatterPlot();
    else
        OpenLagResult(m_bLagPlotChecked != 0);
    status.ClearStatusText();
}

} // namespace kv
