#include "output/ui/TableDlg.h"

#include <QHeaderView>

#include <QFontMetrics>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <cmath>

#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/NumberText.h"
#include "platform/Preferences.h"
#include "platform/Profile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

constexpr ResultTemplate kTemplates[] = {
    {318, "Listing of Data Values"},
    {321, "Data-Summary Table"},
    {322, "Histogram-Frequency Table"},
    {323, "Lag-Correlation Table"},
    {324, "Box-Plot Percentile Table"},
    {337, "Box-Plot Percentile Table"},
    {325, "Automated-Fitting Results"},
    {470, "Automated-Fitting Results"},
    {326, "Fitted Models"},
    {328, "Table of Frequencies"},
    {329, "Frequency-Comparison Table of Errors"},
    {330, "Distribution-Function Table of Errors"},
    {331, "Anderson-Darling Test"},
    {332, "Kolmogorov-Smirnov Test"},
    {333, "Equal-Probable Chi-Square Test"},
    {471, "Equal-Probable Chi-Square Test"},
    {334, "Equal-Width Chi-Square Test"},
    {472, "Equal-Width Chi-Square Test"},
    {335, "Test-Statistics Comparisons"},
    {336, "Relative-Discrepancies Table"},
    {632, "Relative-Discrepancies Table"},
    {338, "Likelihood-Function Table"},
    {339, "Moment-Comparison Table"},
    {340, "Parameter-Confidence-Intervals Table"},
    {341, "Percentile Table"},
    {358, "Percentile Table"},
    {359, "Percentile Table"},
    {342, "Moment Table"},
    {356, "Moment Table"},
    {357, "Moment Table"},
    {343, "Simulation-Software Representation"},
    {344, "Simulation-Software Representation"},
    {364, "Simulation-Software Representation"},
    {363, "Simulation-Software Representation"},
    {345, "Comparison of Mean Values"},
    {438, "Kruskal-Wallis Test"},
    {353, "Model Parameters"},
    {355, "Model Parameters"},
    {354, "Time-Frame Report"},
};

} // namespace

QString CTableDlg::TemplateCaption(int templateId) {
    const char* caption = kv::TemplateCaption(kTemplates, templateId);
    return caption ? QString::fromUtf8(caption) : QString();
}

CTableDlg::CTableDlg() : CResultWindow({IDC_RESULT_COPY, IDC_RESULT_PRINT, IDHELP, IDC_RESULT_DONE}) {
    m_grid = new GridCtrl(this);
    // The grid reads the window's own table: a long table costs only the
    // rows drawn.
    m_grid->SetShowsTablesInPlace(true);
    SetControlId(m_grid, IDC_GRID);
    SetContent(m_grid);
    // Owners write cell by cell after the window shows: the window grows to
    // its content once the writing is over.
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    connect(&m_fitTimer, &QTimer::timeout, this, [this] {
        if (IsWindow()) FitToContent();
    });
    const auto fitLater = [this] { m_fitTimer.start(); };
    connect(m_grid->model(), &QAbstractItemModel::dataChanged, this, fitLater);
    connect(m_grid->model(), &QAbstractItemModel::modelReset, this, fitLater);
    connect(m_grid->model(), &QAbstractItemModel::rowsInserted, this, fitLater);
    connect(m_grid->model(), &QAbstractItemModel::columnsInserted, this, fitLater);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, fitLater);
    // The overflow of a long table's lines is worked out for the rows drawn.
    m_grid->SetRowPreparer([this](int first, int last) {
        if (m_bTextOverflow) ShowTextOverflow(first, last);
    });
}

QSize CTableDlg::ContentSizeHint() const {
    // The grid's whole sheet in place of its own size hint, beside the
    // button column.
    const QSize grid = m_grid->ContentSize();
    const QSize rest = sizeHint() - m_grid->sizeHint();
    // As low as its rows where the button column leaves it.
    return QSize(grid.width() + rest.width(),
                 std::max(grid.height() + rest.height(), minimumSizeHint().height()));
}

CTableDlg::~CTableDlg() {
    // The grid outlives the table it reads (children go after the members).
    m_grid->ReleaseShownTable();
}

bool CTableDlg::OwnerEndsWithWindow() const {
    return OwnerEndsWithTableWindow(m_nOwnerCode);
}

bool CTableDlg::OnInitDialog() {
    CResultWindow::OnInitDialog();
    OnInitDialog(AppProfile());
    return true;
}

void CTableDlg::OnInitDialog(const Profile& profile) {
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_valueKinds.clear();
    m_values.clear();
    m_strColumnKinds.clear();
    m_bSelectionCopy = 0;

    m_grid->SetReadOnly(true);
    m_grid->SetBlockSelection(false);
    m_grid->SetBorder(false);
    m_grid->SetArrowPointer(true);

    if (m_nSpecId == 0) return;

    const std::string text = LoadString(StringId{m_nSpecId});
    LayoutDescriptor d;
    // A descriptor that cannot be read gives the window no preference texts,
    // as if it had none.
    if (!ParseLayoutDescriptor(text, d)) return;
    size_t pos = 0;
    for (int k = 0; k < 5 && pos != std::string::npos; ++k) {
        pos = text.find(';', pos);
        if (pos != std::string::npos) ++pos;
    }
    if (pos != std::string::npos) m_strColumnKinds = text.substr(pos);

    const StringId spec{m_nSpecId};
    const std::string set = PreferenceSetInUse(profile);
    LoadPreferenceStrings(profile, d.nS, m_preferenceStrings, d.FirstTextId(spec), set, d.prefix);
    if (d.nU > 0)
        LoadPreferenceUnits(profile, d.nU, m_unitKinds, m_unitValues, d.FirstUnitId(spec), set, d.prefix);
    if (d.nD > 0)
        LoadPreferenceValues(profile, d.nD, m_valueKinds, m_values, d.FirstValueId(spec), set, d.prefix);
}

// ------------------------------------------------------------ the table shown

ReportTable& CTableDlg::Table() {
    // The caller may write into it: show it again before it is looked at.
    m_bGridStale = true;
    return m_table;
}

ReportTexts CTableDlg::Texts() const {
    if (m_preferenceStrings.size() > 1) return m_preferenceStrings;
    return DefaultReportTexts(StringId{m_nSpecId});
}

void CTableDlg::Show(ReportTable table) {
    SetRedraw(0);
    m_table = std::move(table);
    // A long table's rows are read on the runner, behind a progress window
    // (its numbers for their columns' widths, its row heights, hidden rows
    // and spans): a million rows held the window most of a second with
    // nothing moving.  The window then costs the rows it shows.
    constexpr qint64 kLongTableCells = 1000000;
    if (qint64(m_table.Rows()) * m_table.Cols() >= kLongTableCells) {
        QWidget* over = parentWidget() ? parentWidget()->window() : this;
        CTaskProgressDlg progress(over);
        progress.Start(over, 0);
        progress.SetTask(QStringLiteral("Formatting..."));
        GridCtrl::TableLayout layout;
        RunInWorker(progress, &progress,
                    [&](ProgressSink& runner) { layout = GridCtrl::ReadLayout(m_table, &runner); });
        progress.Close();
        m_grid->SetTableLayout(std::move(layout));
    }
    RefreshGrid();
    const ReportShowHints& hints = m_table.ShowHints();
    if (hints.fitUnsizedColumns)
        for (int c = 1; c <= m_table.Cols(); ++c)
            if (m_table.ColWidth(c) <= 0.0) m_grid->SizeColToText(c);
    m_grid->setVerticalScrollBarPolicy(hints.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAsNeeded);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FinishFill();
    SetRedraw(1);
}

void CTableDlg::DoDataExchange(CDataExchange& dx) {
    dx.ShowReport(IDC_GRID, m_table);
}

void CTableDlg::RefreshGrid() {
    m_bGridStale = false;
    const bool redraw = m_grid->Redraw();
    m_grid->SetRedraw(false);
    UpdateData(false);
    m_overflowDone.assign(size_t(m_bTextOverflow ? m_table.Rows() : 0), 0);
    // The rows a window opens on at once; the rest as they come into view.
    constexpr int kFirstRows = 500;
    if (m_bTextOverflow) ShowTextOverflow(1, std::min(m_table.Rows(), kFirstRows));
    m_grid->SetRedraw(redraw);
}

namespace {

// The width of a text of the letters of Latin scripts as the sum of its
// letters' own widths, each measured once: shaping a line costs some
// microseconds, so that a table of 100,000 lines would take a second.
// Kerning moves a line by a pixel or two from that sum; slack() bounds it.
// Texts of other scripts (where letters join or combine) have no estimate.
class TextWidths {
public:
    explicit TextWidths(const QFontMetricsF& fm) : m_fm(fm) {}
    // The sum of the letters' widths, or a negative value where there is none.
    double Estimate(const QString& text) {
        double sum = 0.0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= m_width.size()) return -1.0;
            if (m_width[u] < 0.0) m_width[u] = m_fm.horizontalAdvance(ch);
            sum += m_width[u];
        }
        return sum;
    }
    static double Slack(const QString& text) { return 2.0 + 0.25 * double(text.size()); }

private:
    const QFontMetricsF& m_fm;
    std::array<double, 0x250> m_width = MakeUnmeasured();
    static std::array<double, 0x250> MakeUnmeasured() {
        std::array<double, 0x250> a{};
        a.fill(-1.0);
        return a;
    }
};

} // namespace

void CTableDlg::ShowTextOverflow(int fromRow, int toRow) {
    // A display span over the neighbours the text needs; a neighbour with a
    // text, a border or a span of its own ends the run.
    const QFontMetrics fm = m_grid->fontMetrics();
    const QFontMetricsF fmf(m_grid->font());
    TextWidths widths(fmf);
    const auto plain = [this](int r, int c) {
        const ReportCell& n = m_table.Cell(r, c);
        return n.text.empty() && n.borders == 0 && n.rowSpan == 1 && n.colSpan == 1 &&
               m_grid->rowSpan(r - 1, c - 1) == 1 && m_grid->columnSpan(r - 1, c - 1) == 1;
    };
    // The last column the span from c reaches for a text `needed` pixels wide.
    const auto reach = [&](int r, int c, double needed) {
        double have = m_grid->columnWidth(c - 1);
        int last = c;
        while (have < needed && last < m_table.Cols() && plain(r, last + 1))
            have += m_grid->columnWidth(last++);
        return last;
    };
    toRow = std::min({toRow, m_table.Rows(), int(m_overflowDone.size())});
    for (int r = std::max(fromRow, 1); r <= toRow; ++r) {
        if (m_overflowDone[size_t(r - 1)]) continue;
        m_overflowDone[size_t(r - 1)] = 1;
        for (int c = 1; c <= m_table.Cols(); ++c) {
            const ReportCell& cell = m_table.Cell(r, c);
            if (cell.text.empty() || cell.rowSpan > 1 || cell.colSpan > 1 ||
                m_grid->SpanAnchor(r, c) != std::pair{r, c})
                continue;
            const QString text = m_grid->CellText(r, c);
            // The estimate settles the span where the text's true width,
            // within its slack, reaches the same column; else it is measured.
            const double estimate = widths.Estimate(text), slack = TextWidths::Slack(text);
            int last = estimate >= 0.0 ? reach(r, c, estimate - slack + 6) : -1;
            if (last < 0 || last != reach(r, c, estimate + slack + 6))
                last = reach(r, c, fm.horizontalAdvance(text) + 6);
            if (last > c) m_grid->SetCellSpan(r, c, 1, last - c + 1);
            c = last;
        }
    }
}

void CTableDlg::ShowIfStale() {
    if (m_bGridStale) RefreshGrid();
}

// ------------------------------------------------------------ filling

void CTableDlg::SetRedraw(int on) {
    if (on) ShowIfStale();
    m_grid->SetRedraw(on != 0);
}

void CTableDlg::EnableSelectionCopy() {
    m_bSelectionCopy = 1;
    // Block selection with the grid's own pointer; the results themselves stay
    // as computed (no cell editing).
    m_grid->SetBlockSelection(true);
    m_grid->SetArrowPointer(false);
}

void CTableDlg::FinishFill() {
    ShowIfStale();
    // Sized and placed for its whole content now, before the window system
    // shows it at the size it was created with.
    if (IsWindow()) FitToContent();
}

QSize CTableDlg::LeastSize(QSize outer) const {
    // Every column in view: a table is never narrowed to stand beside its
    // owner; where there is no room beside it, it goes where there is.
    return QSize(outer.width(), std::min(outer.height(), 300));
}

// ------------------------------------------------------------ preferences

void CTableDlg::GetPreferenceString(int index, std::string& out) const {
    out = index >= 0 && size_t(index) < m_preferenceStrings.size() ? m_preferenceStrings[size_t(index)]
                                                                   : std::string();
}

int CTableDlg::GetPreferenceUnit(int index) const {
    return index >= 1 && size_t(index) < m_unitValues.size() ? m_unitValues[size_t(index)] : 0;
}

double CTableDlg::GetPreferenceValue(int index) const {
    return index >= 1 && size_t(index) < m_values.size() ? m_values[size_t(index)] : 0.0;
}

void CTableDlg::LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                                      StringId firstDefault, const std::string& set,
                                      const std::string& prefix) {
    kv::LoadPreferenceStrings(profile, nS, strings, firstDefault, set, prefix);
}

void CTableDlg::LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds,
                                    std::vector<int>& values, StringId firstPair, const std::string& set,
                                    const std::string& prefix) {
    kv::LoadPreferenceUnits(profile, nU, kinds, values, firstPair, set, prefix);
}

void CTableDlg::LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds,
                                     std::vector<double>& values, StringId firstPair, const std::string& set,
                                     const std::string& prefix) {
    kv::LoadPreferenceValues(profile, nD, kinds, values, firstPair, set, prefix);
}

// ------------------------------------------------------------ buttons

void CTableDlg::OnCopy() {
    ShowIfStale();
    CopyShownTable(this, *m_grid, m_table, m_bSelectionCopy != 0);
}

QPrinter& CTableDlg::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CTableDlg::OnPrint() {
    ShowIfStale();
    PrintGridWithMargins(this, *m_grid, Printer());
}

void CTableDlg::OnReleaseContent() {
    m_preferenceStrings.clear();
    m_unitKinds.clear();
    m_unitValues.clear();
    m_valueKinds.clear();
    m_values.clear();
    m_grid->ReleaseShownTable();
    m_table.Clear();
    m_overflowDone.clear();
    m_bGridStale = false;
    m_grid->SetRows(0);
}

} // namespace kv
