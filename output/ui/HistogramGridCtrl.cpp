/*
 * Shows a histogram's interval settings in a small read-only grid and lets rows 4 to 6 be changed
 * through modal entry dialogs. The numbers live in m_grid, and the cells only show their text.
 * SetUp stores the data range, the number form and the bounds, then hands over to SetGrid, which
 * fills the rows and ends in UpdateLastEndpoint. A button click reaches EditRow, which changes
 * m_grid on acceptance, refreshes the last end point and emits RowEdited. ExchangeHistogramGrid
 * later copies the settings out for the owning dialog.
 */
#include "output/ui/HistogramGridCtrl.h"

#include "output/ui/EnterValueDlg.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"
#include "platform/ui/DataExchange.h"

namespace kv {

namespace {

// In the order of the Row values, because the constructor indexes it with r - RowMin: RowWidth (5)
// takes entry 3, "Interval width".
const char* const kRowLabels[] = {"Data ranges from  ",
                                  "to  ",
                                  "Lower endpoint of first interval  ",
                                  "Interval width  ",
                                  "Number of intervals  ",
                                  "Upper endpoint of last interval  "};

QString IntText(int v) {
    std::string s;
    FormatInt(v, s);
    return QStr(s);
}

} // namespace

HistogramGridCtrl::HistogramGridCtrl(QWidget* parent) : GridCtrl(parent) {
    SetRows(RowLast);
    SetCols(kButtonCol);
    SetReadOnly(true);
    SetArrowPointer(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColWidth(1, 1);
    SetColWidth(2, 30);
    SetColWidth(3, 10);
    SetColWidth(4, 2);
    SetColWidth(5, 4);
    SetColWidth(6, 3);
    SetCellCaption(1, 2, QStringLiteral("Histogram Parameter"));
    SetCellCaption(1, 3, QStringLiteral("Value"));
    for (int r = RowMin; r <= RowLast; ++r)
        SetCellCaption(r, 2, QString::fromUtf8(kRowLabels[r - RowMin]));
    // Only the three settings get a button. The data range and the last end point are results, and
    // EditRow refuses their rows.
    for (int r = RowFirst; r <= RowIntervals; ++r)
        AddValueButton(*this, r, kButtonCol);
    FitColWidth(2);
    // The size is taken last, after the captions and column widths that it depends on. Both scroll
    // bars are off, so the whole grid has to fit.
    setFixedSize(FullSize() + QSize(4, 4));
    connect(this, &GridCtrl::ButtonClicked, this, [this](int, int row) { EditRow(row); });
}

// A whole number clears columns 4 and 5, so that no exponent stays behind from a real value shown
// there earlier.
void HistogramGridCtrl::ShowValue(int row, double value) {
    if (m_bInteger) {
        SetCellText(row, 3, IntText(RoundedInt(value)));
        SetCellText(row, 4, QString());
        SetCellText(row, 5, QString());
    } else {
        ShowValueParts(*this, row, 3, value);
    }
}

// The number form must be stored before the first ShowValue, which chooses its format by it.
// Redrawing stays off from here until UpdateLastEndpoint, reached through SetGrid, turns it on
// again.
void HistogramGridCtrl::SetUp(double min, double max, bool integer, const HistogramBounds& bounds,
                              const HistogramGrid& grid) {
    m_dMin = min;
    m_dMax = max;
    m_bInteger = integer;
    m_bounds = bounds;
    SetRedraw(false);
    ShowValue(RowMin, min);
    ShowValue(RowMax, max);
    SetGrid(grid);
}

void HistogramGridCtrl::SetGrid(const HistogramGrid& grid) {
    m_grid = grid;
    SetRedraw(false);
    ShowValue(RowFirst, grid.first);
    ShowValue(RowWidth, grid.width);
    SetCellText(RowIntervals, 3, IntText(grid.intervals));
    UpdateLastEndpoint();
}

// Gives the number behind a cell rather than its rounded text. False tells the caller that nothing
// is held for that cell, and value is then untouched.
bool HistogramGridCtrl::HeldValue(int row, int col, double& value) const {
    if (col != 3) return false;
    switch (row) {
    case RowFirst:
        value = m_grid.first;
        return true;
    case RowWidth:
        value = m_grid.width;
        return true;
    case RowIntervals:
        value = m_grid.intervals;
        return true;
    default:
        return false;
    }
}

// Works on a copy and passes it through SetGrid, so the texts and the last end point follow the
// new value. The count drops a fraction: 7.9 becomes 7.
bool HistogramGridCtrl::SetHeldValue(int row, int col, double value) {
    if (col != 3 || row < RowFirst || row > RowIntervals) return false;
    HistogramGrid grid = m_grid;
    if (row == RowFirst) grid.first = value;
    if (row == RowWidth) grid.width = value;
    if (row == RowIntervals) grid.intervals = int(value);
    SetGrid(grid);
    return true;
}

double HistogramGridCtrl::LastEndpoint() const {
    return HistogramLastEndpoint(m_grid.first, m_grid.width, m_grid.intervals, m_bInteger);
}

void HistogramGridCtrl::UpdateLastEndpoint() {
    ShowValue(RowLast, LastEndpoint());
    SetRedraw(true);
}

bool HistogramGridCtrl::EditRow(int row) {
    if (row < RowFirst || row > RowIntervals) return false;
    const QString label = CellText(row, 2);
    bool ok = false;
    if (row == RowIntervals) {
        // The count has its own dialog because it also offers a recommended number, worked out
        // from the current first end point and width. Both limits are inclusive here.
        CEnterIntegerExDlg dlg(this);
        dlg.m_strLabel = label;
        dlg.m_strValue = CellText(row, 3);
        dlg.m_nLower = m_bounds.minIntervals;
        dlg.m_nUpper = m_bounds.maxIntervals;
        dlg.m_bLowerStrict = 0;
        dlg.m_bUpperStrict = 0;
        dlg.m_nValue = m_grid.intervals;
        dlg.m_nRecommended = RecommendedIntervalCount(m_grid, m_dMax, m_bInteger, m_bounds);
        ok = dlg.DoModal() == IDOK;
        if (ok) {
            m_grid.intervals = dlg.m_nValue;
            SetCellText(row, 3, dlg.m_strValue);
        }
    } else {
        const bool first = row == RowFirst;
        // A reference into m_grid, so an accepted entry changes the held setting directly, without
        // a SetGrid call.
        double& value = first ? m_grid.first : m_grid.width;
        const double lower = first ? m_bounds.firstLower : m_bounds.widthLower;
        const double upper = first ? m_bounds.firstUpper : m_bounds.widthUpper;
        const int lowerStrict = first ? m_bounds.firstLowerStrict : m_bounds.widthLowerStrict;
        const int upperStrict = first ? m_bounds.firstUpperStrict : m_bounds.widthUpperStrict;
        if (m_bInteger) {
            CEnterIntegerDlg dlg(this);
            dlg.m_strLabel = label;
            dlg.m_strValue = CellText(row, 3);
            // The bounds are held as doubles for both number forms and are rounded for the
            // whole-number dialog, as is the current value.
            dlg.m_nLower = RoundedInt(lower);
            dlg.m_nUpper = RoundedInt(upper);
            dlg.m_bLowerStrict = lowerStrict;
            dlg.m_bUpperStrict = upperStrict;
            dlg.m_nValue = RoundedInt(value);
            ok = dlg.DoModal() == IDOK;
            if (ok) {
                value = dlg.m_nValue;
                SetCellText(row, 3, dlg.m_strValue);
            }
        } else {
            ok = EnterGridValue(this, *this, row, 3, label,
                                EntryBounds{lower, lowerStrict, upper, upperStrict}, true, &value);
        }
    }
    // The last end point is refreshed before the signal, so a slot that reads the grid sees the
    // new state. After a cancelled entry nothing is recomputed, but the signal is still sent.
    if (ok) UpdateLastEndpoint();
    emit RowEdited(row, ok);
    return ok;
}

void ExchangeHistogramGrid(CDataExchange& dx, int id, const HistogramGridCtrl& grid, bool integer,
                           HistogramGrid& out) {
    if (!dx.m_bSaveAndValidate) return;
    const HistogramBounds& b = grid.Bounds();
    // The exchange works on this copy, and out is assigned only at the end. A refused value
    // therefore cannot leave out half changed.
    HistogramGrid g = grid.Grid();
    using Row = HistogramGridCtrl::Row;
    if (integer) {
        // The exchange needs int variables, so the two doubles pass through rounded copies and are
        // put back afterwards.
        int first = RoundedInt(g.first), width = RoundedInt(g.width);
        dx.GridInt(id, Row::RowFirst, 3, first, RoundedInt(b.firstLower), RoundedInt(b.firstUpper),
                   b.firstLowerStrict, b.firstUpperStrict);
        dx.GridInt(id, Row::RowWidth, 3, width, RoundedInt(b.widthLower), RoundedInt(b.widthUpper),
                   b.widthLowerStrict, b.widthUpperStrict);
        g.first = first;
        g.width = width;
    } else {
        dx.GridValue(id, Row::RowFirst, 3, g.first, b.firstLower, b.firstUpper, b.firstLowerStrict,
                     b.firstUpperStrict);
        dx.GridValue(id, Row::RowWidth, 3, g.width, b.widthLower, b.widthUpper, b.widthLowerStrict,
                     b.widthUpperStrict);
    }
    dx.GridInt(id, Row::RowIntervals, 3, g.intervals, b.minIntervals, b.maxIntervals);
    if (!dx.Failed()) out = g;
}

} // namespace kv
