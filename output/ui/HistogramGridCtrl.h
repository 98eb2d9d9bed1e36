#pragma once
// The interval grid of the histogram dialogs: the data's range (rows 2 and
// 3), the first end point, the interval width and the number of intervals
// (rows 4 to 6, each with a button that opens the value entry within the
// grid's bounds) and the upper end point of the last interval (row 7,
// recomputed after every accepted entry).  Labels stand in column 2, values
// in columns 3 to 5: a real value as mantissa, exponent marker and exponent,
// a whole number in column 3 alone.  The rules (bounds, recommended count,
// last end point) are those of core/HistogramConfig.h, so every dialog
// with such a grid (histogram options, homogeneity tests, histogram
// comparisons) behaves alike; each passes the bounds it needs.

#include "core/HistogramConfig.h"
#include "output/ui/GridCtrl.h"

namespace kv {

class CDataExchange;

class HistogramGridCtrl : public GridCtrl {
    Q_OBJECT
public:
    enum Row : int { RowMin = 2, RowMax = 3, RowFirst = 4, RowWidth = 5, RowIntervals = 6, RowLast = 7 };
    static constexpr int kButtonCol = 6;

    explicit HistogramGridCtrl(QWidget* parent = nullptr);

    // Fills rows 2 to 7: data from min to max (shown as whole numbers for
    // integer data), the grid and the bounds its entries keep.
    void SetUp(double min, double max, bool integer, const HistogramBounds& bounds,
               const HistogramGrid& grid);
    // Shows another grid (rows 4 to 7), keeping the data and the bounds.
    void SetGrid(const HistogramGrid& grid);
    // The lowest number of intervals the count entry accepts.
    void SetMinIntervals(int minimum) { m_bounds.minIntervals = minimum; }

    const HistogramGrid& Grid() const { return m_grid; }
    const HistogramBounds& Bounds() const { return m_bounds; }
    bool IsInteger() const { return m_bInteger; }
    double LastEndpoint() const;

    // The first end point, the width and the number of intervals are kept
    // whole behind their rounded texts (column 3 of rows 4 to 6): the data
    // exchange takes them from here and gives them back here.
    bool HeldValue(int row, int col, double& value) const override;
    bool SetHeldValue(int row, int col, double value) override;

    // The entry of row 4, 5 or 6 (the button's click): the value dialog runs
    // modally with the row's label, texts and bounds; true when it was accepted.
    bool EditRow(int row);

signals:
    // After every button click, whether or not a value was accepted.
    void RowEdited(int row, bool accepted);

private:
    void ShowValue(int row, double value);
    void UpdateLastEndpoint();

    HistogramBounds m_bounds;
    HistogramGrid m_grid;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    bool m_bInteger = false;
};

// Reads the grid's first end point, width and number of intervals into out
// within the bounds its entries keep (whole numbers for the integer form);
// out is left as it was when a value is refused.  For DoDataExchange, on
// the way back only: the grid shows its values itself.
void ExchangeHistogramGrid(CDataExchange& dx, int id, const HistogramGridCtrl& grid, bool integer,
                           HistogramGrid& out);

} // namespace kv
