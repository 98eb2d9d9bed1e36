/*
 * Runs a result window around one chart: it loads texts, units and colours from a profile, takes a
 * finished ChartData, and passes copy and print on to their dialogs. OnInitDialog has to run
 * before Texts, since it fills the members that Texts copies for a builder. Show parks the built
 * chart in m_pending, and the data exchange hands it to the control, from which Data reads it
 * back. The scroll bar keeps no position: a click sets m_nScrollStep and the owner is told to
 * redraw.
 */
#include "output/ui/ChartDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartPrintDlg.h"
#include "platform/Profile.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// Several ids share a caption, so a caption does not identify a template. The rows are not in id
// order (557 stands between 396 and 397), which rules out a binary search. Id 386 is also tested
// in OnInitDialog, where it turns the scroll bar on.
constexpr ResultTemplate kTemplates[] = {
    {382, "Scatter Plot"},
    {383, "Lag-Correlation Plot"},
    {384, "Moving-Average Plot"},
    {386, "Histogram Plot"},
    {387, "P-P Plot"},
    {388, "Q-Q Plot"},
    {389, "Distribution-Function-Differences Plot"},
    {390, "Frequency-Comparison Plot"},
    {391, "Raw-Error Plot"},
    {392, "Absolute-Error Plot"},
    {393, "Density-Histogram Plot"},
    {394, "Distribution-Function-Differences Plot"},
    {396, "Distribution Function Plot"},
    {557, "Distribution Function Plot"},
    {397, "Survivor Function Plot"},
    {558, "Survivor Function Plot"},
    {398, "Distribution Function Plot"},
    {559, "Distribution Function Plot"},
    {399, "Survivor Function Plot"},
    {560, "Survivor Function Plot"},
    {400, "Density Function Plot"},
    {401, "Distribution Function Plot"},
    {402, "Survivor Function Plot"},
    {403, "Distribution Function Plot"},
    {404, "Distribution-Function-Differences Plot"},
    {405, "Density Function Plot"},
    {406, "Density Function Plot"},
    {407, "Distribution Function Plot"},
    {408, "Distribution Function Plot"},
    {412, "Mass Function Plot"},
    {561, "Distribution-Function-Differences Plot"},
};

} // namespace

QString CChartDlg::TemplateCaption(int templateId) {
    // The kv:: is needed: inside the class the member of the same name hides the free function. An
    // id without a caption gives a null QString.
    const char* caption = kv::TemplateCaption(kTemplates, templateId);
    return caption ? QString::fromUtf8(caption) : QString();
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
    // With the value at 0, the range -1 to 1 leaves one step free on either side, so neither arrow
    // is at its end.
    m_scroll->setRange(-1, 1);
    m_scroll->setPageStep(1);
    m_scroll->setFixedWidth(80);
    // Shown with the bar only for the histogram plot, whose intervals it steps;
    // the mnemonic moves the focus to the bar.
    m_scrollLabel = new QLabel(QStringLiteral("&Decrease/increase interval width by 5%"), content);
    m_scrollLabel->setBuddy(m_scroll);
    // Wrapped where the window is narrowed to stand beside its dialog.
    m_scrollLabel->setWordWrap(true);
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

// Defined here because the header only declares QPrinter, and the unique_ptr needs the whole type
// to delete it.
CChartDlg::~CChartDlg() = default;

bool CChartDlg::OnInitDialog() {
    // Its rows settled first: the window is placed at the least size they need.
    OnInitDialog(AppProfile());
    CResultWindow::OnInitDialog();
    return true;
}

void CChartDlg::OnInitDialog(const Profile& profile) {
    m_nScrollStep = 0;

    // Only the histogram plot steps its intervals with the scroll bar.
    const bool scrolls = TemplateId() == 386;
    m_scroll->setVisible(scrolls);
    m_scroll->setEnabled(scrolls);
    m_scrollLabel->setVisible(scrolls);
    m_scroll->setValue(0);

    // m_nSpecId must be set by now, as it selects the descriptor that is read. The arrays are
    // moved out of t.
    ChartTexts t = LoadChartTexts(profile, StringId{m_nSpecId});
    m_preferenceStrings = std::move(t.strings);
    m_unitKinds = std::move(t.unitKinds);
    m_unitValues = std::move(t.unitValues);
    m_colors = t.colors;
    m_formatFlags = t.flags;
}

const ChartData& CChartDlg::Data() const {
    // m_chart points to a non-const control even in this const method, so without as_const the
    // overload meant for writing would be chosen.
    return std::as_const(*m_chart).Data();
}

// The chart's data is moved into the control, which keeps the one copy of it.
void CChartDlg::Show(ChartData chart) {
    m_pending = std::move(chart);
    // Runs DoDataExchange, which hands m_pending to the chart control. Refresh then builds the Qt
    // chart at once instead of before the next paint.
    UpdateData(false);
    m_chart->Refresh();
}

void CChartDlg::DoDataExchange(CDataExchange& dx) {
    dx.Hand(IDC_CHART, m_pending);
}

ChartTexts CChartDlg::Texts() const {
    ChartTexts t;
    t.strings = m_preferenceStrings;
    t.unitKinds = m_unitKinds;
    t.unitValues = m_unitValues;
    t.colors = m_colors;
    t.flags = m_formatFlags;
    return t;
}

// ------------------------------------------------------------ preferences

void CChartDlg::GetPreferenceString(int index, std::string& out) const {
    // An index out of range gives an empty string, never an error. With 4 strings, 0 to 3 are
    // valid.
    out = index >= 0 && index < int(m_preferenceStrings.size()) ? m_preferenceStrings[size_t(index)]
                                                                : std::string();
}

std::string CChartDlg::PreferenceString(int index) const {
    std::string s;
    GetPreferenceString(index, s);
    return s;
}

int CChartDlg::GetPreferenceUnit(int index) const {
    // Entry 0 holds the count, so index 0 is refused here although GetPreferenceString accepts it.
    // With {2, 5, 7}, index 1 gives 5, while 0 and 3 give 0.
    return index > 0 && index < int(m_unitValues.size()) ? m_unitValues[size_t(index)] : 0;
}

// ------------------------------------------------------------ scroll bar

void CChartDlg::OnHScroll(int action) {
    // Only the two arrow actions set a step. The signal arrives before the bar takes its new
    // value, so the reset to 0 is queued: done here directly, it would be overwritten by the step.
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
    // The chart is laid out at its size on screen and pixelRatio only adds pixels: 800 x 600 at
    // ratio 2 gives 1600 x 1200.
    return m_chart->RenderImage(m_chart->size(), pixelRatio);
}

void CChartDlg::OnCopy() {
    CopyChartWithDialog(this, m_chart, Data().SeriesCount(), m_nCopyFormat, m_bCopyGray);
}

QPrinter& CChartDlg::Printer() {
    // Made on first use and then kept, so that a printer chosen once is still set at the next
    // print.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CChartDlg::OnPrint() {
    PrintChartWithDialog(this, m_chart, Printer(), Data().SeriesCount(), m_bPrintGray, m_printLayout);
}

QSize CChartDlg::LeastSize(QSize outer) const {
    const QSize least = CResultWindow::LeastSize(outer);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return least;
    // The owner's frame, the window's and the gap the placement leaves between them.
    constexpr int kGap = 8;
    // With an owner 500 wide and this window 850, the screen must offer 500 + 8 + 850 = 1358. If
    // it does, the full 850 becomes the least width; if not, the base class decides.
    if (AvailableArea().width() < owner->frameGeometry().width() + kGap + outer.width()) return least;
    return QSize(outer.width(), least.height());
}

void CChartDlg::OnReleaseContent() {
    if (m_chart) m_chart->ReleaseContent();
    // After this the preference getters return "" and 0 until OnInitDialog reads a profile again.
    // Colours and format flags stay.
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
}

} // namespace kv
