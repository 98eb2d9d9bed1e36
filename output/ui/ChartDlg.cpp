#include "output/ui/ChartDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Model.h"
#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartPrintDlg.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

struct Template {
    int id;
    const char* caption;
    ChartType type; // how the template draws its series until the owner says otherwise
};

constexpr Template kTemplates[] = {
    {382, "Scatter Plot", ChartType::Points},
    {383, "Lag-Correlation Plot", ChartType::Points},
    {384, "Moving-Average Plot", ChartType::Lines},
    {386, "Histogram Plot", ChartType::Bars},
    {387, "P-P Plot", ChartType::Points},
    {388, "Q-Q Plot", ChartType::Points},
    {389, "Distribution-Function-Differences Plot", ChartType::Lines},
    {390, "Frequency-Comparison Plot", ChartType::Bars},
    {391, "Raw-Error Plot", ChartType::Bars},
    {392, "Absolute-Error Plot", ChartType::Bars},
    {393, "Density-Histogram Plot", ChartType::Bars},
    {394, "Distribution-Function-Differences Plot", ChartType::Lines},
    {396, "Distribution Function Plot", ChartType::Lines},
    {557, "Distribution Function Plot", ChartType::Lines},
    {397, "Survivor Function Plot", ChartType::Lines},
    {558, "Survivor Function Plot", ChartType::Lines},
    {398, "Distribution Function Plot", ChartType::Lines},
    {559, "Distribution Function Plot", ChartType::Lines},
    {399, "Survivor Function Plot", ChartType::Lines},
    {560, "Survivor Function Plot", ChartType::Lines},
    {400, "Density Function Plot", ChartType::Lines},
    {401, "Distribution Function Plot", ChartType::Steps},
    {402, "Survivor Function Plot", ChartType::Steps},
    {403, "Distribution Function Plot", ChartType::Steps},
    {404, "Distribution-Function-Differences Plot", ChartType::Lines},
    {405, "Density Function Plot", ChartType::Lines},
    {406, "Density Function Plot", ChartType::Lines},
    {407, "Distribution Function Plot", ChartType::Lines},
    {408, "Distribution Function Plot", ChartType::Lines},
    {412, "Mass Function Plot", ChartType::Bars},
    {561, "Distribution-Function-Differences Plot", ChartType::Lines},
};

const Template* FindTemplate(int id) {
    for (const Template& t : kTemplates)
        if (t.id == id) return &t;
    return nullptr;
}

} // namespace

QString CChartDlg::TemplateCaption(int templateId) {
    const Template* t = FindTemplate(templateId);
    return t ? QString::fromUtf8(t->caption) : QString();
}

CChartDlg::CChartDlg() : CResultWindow({IDC_RESULT_COPY, IDC_RESULT_PRINT, IDHELP, IDC_RESULT_DONE}) {
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_chart = new ChartCtrl(content);
    SetControlId(m_chart, IDC_CHART);
    column->addWidget(m_chart, 1);
    auto* row = new QHBoxLayout;
    m_scroll = new QScrollBar(Qt::Horizontal, content);
    SetControlId(m_scroll, IDC_SCROLL);
    m_scroll->setRange(-1, 1);
    m_scroll->setPageStep(1);
    m_scroll->setFixedWidth(80);
    m_scrollLabel = new QLabel(content);
    SetControlId(m_scrollLabel, IDC_SCROLL_LABEL);
    row->addWidget(m_scroll);
    row->addWidget(m_scrollLabel, 1);
    column->addLayout(row);
    m_scroll->hide();
    m_scrollLabel->hide();
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) { OnHScroll(action); });
    SetContent(content);
    m_colors = DefaultChartColors();
    // The templates' 486 x 358 dialog units at the usual 9-point dialog font.
    resize(850, 660);
}

CChartDlg::~CChartDlg() = default;

bool CChartDlg::OnInitDialog() {
    CResultWindow::OnInitDialog();
    OnInitDialog(AppProfile());
    return true;
}

void CChartDlg::OnInitDialog(const Profile& profile) {
    m_nScrollStep = 0;
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_seriesColors.clear();
    // Colours are always there, so a chart without a descriptor still draws.
    m_colors = DefaultChartColors();
    m_formatFlags = {};

    // Only the histogram plot steps its intervals with the scroll bar.
    const bool scrolls = TemplateId() == 386;
    m_scroll->setVisible(scrolls);
    m_scroll->setEnabled(scrolls);
    m_scrollLabel->setVisible(scrolls);
    m_scroll->setValue(0);

    if (m_nSpecId == 0) return;
    LayoutDescriptor d;
    // A descriptor that cannot be read gives the window no preference texts.
    if (!ParseLayoutDescriptor(LoadString(StringId{m_nSpecId}), d)) return;
    const StringId spec{m_nSpecId};
    const std::string set = PreferenceSetInUse(profile);
    LoadPreferenceStrings(profile, d.nS, m_preferenceStrings, d.FirstTextId(spec), set, d.prefix);
    if (d.nU > 0)
        LoadPreferenceUnits(profile, d.nU, m_unitKinds, m_unitValues, d.FirstUnitId(spec), set, d.prefix);
    LoadColorSets(profile, m_colors, m_formatFlags, set);
}

ChartData& CChartDlg::Data() {
    return m_chart->Data();
}

// ------------------------------------------------------------ data blocks

void CChartDlg::OpenValueData(int seriesCount, int pointCount) {
    ChartData& d = Data();
    d.OpenValueData(seriesCount, pointCount);
    if (const Template* t = FindTemplate(TemplateId())) d.SetChartType(t->type);
}

void CChartDlg::OpenXYData(int seriesCount, int pointCount) {
    ChartData& d = Data();
    d.OpenXYData(seriesCount, pointCount);
    if (const Template* t = FindTemplate(TemplateId())) d.SetChartType(t->type);
}

void CChartDlg::CloseValueData() {
    m_chart->Refresh();
}
void CChartDlg::CloseXYData() {
    m_chart->Refresh();
}

// ------------------------------------------------------------ colours, titles, legends

void CChartDlg::SetSeriesColors(int firstGroup, int dataGroup, int modelCount) {
    m_seriesColors.clear();
    for (int i : SeriesColorIndices(firstGroup, dataGroup, modelCount))
        m_seriesColors.push_back(m_colors[size_t(i)]);
    ChartData& d = Data();
    for (size_t s = 0; s < m_seriesColors.size(); ++s)
        d.SetSeriesColor(int(s), m_seriesColors[s]);
}

void CChartDlg::SetTitles(int top, int bottom, int left, int right, int exponent) {
    ChartData& d = Data();
    if (top) d.SetTitle(kTitleTop, ExpandTitleEscapes(PreferenceString(top)));
    if (bottom)
        d.SetTitle(kTitleBottom, ExpandTitleEscapes(TitleWithExponent(PreferenceString(bottom), exponent)));
    if (left) d.SetTitle(kTitleLeft, ExpandTitleEscapes(PreferenceString(left)));
    if (right) d.SetTitle(kTitleRight, ExpandTitleEscapes(PreferenceString(right)));
}

void CChartDlg::ShowSeriesLegend() {
    Data().m_bLegend = true;
}

void CChartDlg::SetSeriesLegend(int series, const std::string& text) {
    Data().SetSeriesLegend(series, text);
}

void CChartDlg::SetModelLegends(int first, int count, const std::vector<int>& indices,
                                const ModelList& models) {
    ChartData& d = Data();
    for (int i = 0; i < count && i < int(indices.size()); ++i) {
        const int m = indices[size_t(i)];
        // An index outside the list names nothing: the legend is left alone.
        if (m < 0 || m >= int(models.size()) || !models[size_t(m)]) continue;
        d.SetSeriesLegend(first + i, models[size_t(m)]->DisplayName());
    }
}

// ------------------------------------------------------------ axes

int CChartDlg::ScaleXAxis(double min, double max, int real) {
    const AxisLayout a = ScaleXAxisLayout(min, max, real);
    Data().ApplyLayout(kAxisX, a);
    return a.exponent;
}

void CChartDlg::ScaleYAxis(double min, double max, int intervalCode, int /*reserved*/, int real,
                           int fiveIntervals) {
    Data().ApplyLayout(kAxisY, ScaleYAxisLayout(min, max, intervalCode, real, fiveIntervals));
}

int CChartDlg::SetBinAxisLabels(int n, double first, double start, double width, int centred) {
    const BinAxisLayout b = BinAxisLabels(n, first, start, width, centred);
    ChartData& d = Data();
    // The range stays the bars' own (half a bar beyond the first and the
    // last): bar i stands at X = i here, so a minimum of `first` would cut
    // the first bar in half.
    ChartAxis& x = d.Axis(kAxisX);
    x.step = b.step;
    x.decimals = b.decimals;
    x.stepLabels.clear();
    d.ClearPointLabels();
    for (size_t i = 0; i < b.pointLabels.size(); ++i)
        d.SetPointLabel(int(i), b.pointLabels[i]);
    return b.exponent;
}

// ------------------------------------------------------------ preferences

void CChartDlg::GetPreferenceString(int index, std::string& out) const {
    out = index >= 0 && index < int(m_preferenceStrings.size()) ? m_preferenceStrings[size_t(index)]
                                                                : std::string();
}

std::string CChartDlg::PreferenceString(int index) const {
    std::string s;
    GetPreferenceString(index, s);
    return s;
}

int CChartDlg::GetPreferenceUnit(int index) const {
    return index > 0 && index < int(m_unitValues.size()) ? m_unitValues[size_t(index)] : 0;
}


// ------------------------------------------------------------ scroll bar

void CChartDlg::OnHScroll(int action) {
    if (action == QAbstractSlider::SliderSingleStepSub)
        m_nScrollStep = -1;
    else if (action == QAbstractSlider::SliderSingleStepAdd)
        m_nScrollStep = +1;
    // The bar stays in the middle, so both arrows always step.
    QMetaObject::invokeMethod(
        m_scroll, [bar = m_scroll] { bar->setValue(0); }, Qt::QueuedConnection);
    if (auto* owner = dynamic_cast<IChartScrollOwner*>(parentWidget())) owner->OnChartScroll(this);
}

// ------------------------------------------------------------ copy and print

QImage CChartDlg::ChartImage(qreal pixelRatio) {
    return m_chart->RenderImage(m_chart->size(), pixelRatio);
}

void CChartDlg::OnCopy() {
    CChartCopyDlg dlg(this);
    dlg.m_pChart = m_chart;
    dlg.m_nSeries = Data().SeriesCount();
    dlg.m_nFormat = m_nCopyFormat;
    dlg.m_bGray = m_bCopyGray;
    if (dlg.DoModal() != IDOK) return;
    m_nCopyFormat = dlg.m_nFormat;
    m_bCopyGray = dlg.m_bGray;
}

QPrinter& CChartDlg::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CChartDlg::OnPrint() {
    CChartPrintDlg dlg(this);
    dlg.m_pChart = m_chart;
    dlg.m_pPrinter = &Printer();
    dlg.m_nSeries = Data().SeriesCount();
    dlg.m_bGray = m_bPrintGray;
    dlg.m_layout = m_printLayout;
    // The system's measurement system, as the application reads it at start-up.
    dlg.m_nMeasureSystem = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
    if (dlg.DoModal() != IDOK) return;
    m_bPrintGray = dlg.m_bGray;
    m_printLayout = dlg.m_layout;
}

void CChartDlg::OnReleaseContent() {
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_seriesColors.clear();
}

} // namespace kv
