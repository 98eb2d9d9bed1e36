#pragma once
// Axis layout of the charts: the common power-of-ten suffix of the labels, the
// X axis with at most about eight labelled steps, the Y axis with five, six or
// seven intervals, label decimals from the range, and labels under every k-th
// bar of a bar chart.  All plain functions: the chart window applies the
// layouts they return to its chart data, tests read them directly.
//
// Ranges the charts should not get are still laid out: a range of zero width
// (one value, all values equal) is widened around its value, a range of
// non-finite ends gives 0 to 1, ends beyond +-1e306 are held there so that
// steps and labels stay finite, and a range too narrow to be told apart in
// double precision is widened like an empty one.  `widened` says so.
//
// Every label reads the value it stands at to the digits it shows; a last
// step a hair short of the axis end stands at the end (`endLabel`).
//
// Whole-number labels below 10,000,000 are written in full, without the
// common exponent ("17,000", not "17e3").
//
// Neighbouring labels never read alike, and each reads back within half a
// step of its value: where those of the rules below would not (a range
// narrow beside its values), whole-number labels take a smaller exponent,
// down to none; real ones take a smaller exponent while the digits before
// the point stay few, and then more decimals.
//
// Accuracy: steps and labels are the exact double arithmetic of the rules
// below; label texts round as FormatReal does.

#include <cstddef>
#include <string>
#include <vector>

namespace kv {

// The component's axis indices.
constexpr int kAxisY = 0;
constexpr int kAxisY2 = 1; // the secondary (right) axis
constexpr int kAxisX = 2;

// Common exponent of a pair of values: M = max(|a|, |b|), e = floor(log10 M) - 1,
// 0 when -3 < e < 4, one less when above 3.  0 when M is 0 or not finite.
int CommonExponent(double a, double b);
// "e" + exponent, or "" for 0.
std::string ExponentSuffix(int exponent);

struct AxisLayout {
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    int decimals = 2;
    int exponent = 0;
    bool clearStyle20 = false;       // the component's "style 0x20" flag is cleared
    std::vector<std::string> labels; // label at step position i; empty = the chart labels its steps
    bool widened = false;            // the range given could not be laid out as it stood
    // The label that stands at max instead of its step position, -1 for
    // none: a last step that falls short of the end by less than a fiftieth
    // of a step is drawn on the end, where a label would read a value the
    // end is not ("263.21" at an end of 263.25), so it moves there and
    // reads the end.
    int endLabel = -1;
};

// The range a layout is made for: finite, held within +-1e306, at least a few
// units of the last place wide.  True when it had to be changed.
bool SaneAxisRange(double& min, double& max);

// X axis: real = 1 for real-valued data (2 decimals, nine labels over 7.0001
// steps), 0 for integers (steps of whole numbers).
AxisLayout ScaleXAxisLayout(double min, double max, int real);
// Y axis: intervalCode -1234 asks for seven intervals; fiveIntervals for five;
// else six.  No labels of its own.
AxisLayout ScaleYAxisLayout(double min, double max, int intervalCode, int real, int fiveIntervals);
// Label decimals of an axis from its range: the first i of 2 ... 15 with
// 10^i * (max - min) > 10, else 16.
int AxisDecimals(double min, double max);

// The ticks a value axis shows from min to max for the step its owner gave
// (a fraction of the range, such as range / 6.0001): a whole-number step (of
// whole-number data, below 2^52) stays, its ticks from min on; any other becomes the
// step of 1, 2, 2.5 or 5 times a power of ten whose count of intervals over
// the range is nearest the owner's (the larger step on a tie), its ticks on
// the multiples of that step, so that every tick is a round value written
// exactly (0.05, 0.10, 0.15 where range / 5.001 gave 0.0429, 0.0858 written
// 0.04, 0.09).  The label decimals are at least those that step needs.  A
// step that is not a positive finite number, or one too small beside the
// ends to be told from them, comes back as it was, its ticks from min.
struct ValueAxisTicks {
    double step = 0.0;
    double anchor = 0.0; // a tick; the others stand whole steps from it
    int decimals = 0;
};
ValueAxisTicks RoundValueAxisTicks(double min, double max, double step, int decimals);

// Labels of a bar chart: n bars, the first numbered `first`, bar i starting at
// start + i * width; a label under every k-th bar (at most eight labelled),
// the midpoint (centred, 2 decimals) or the whole part of the start (a start
// that is no whole number, 2.5, as a real: "2.50").  Whole
// parts read back within half a step of their bar, as real labels do: where
// the common exponent would cut them further, a smaller one.
struct BinLabel {
    int bar = 0; // the bar's index, 0 .. n - 1
    std::string text;
};
struct BinAxisLayout {
    double min = 0.0; // the X axis minimum (= first)
    int step = 1;     // k
    int decimals = 0;
    int exponent = 0;
    std::vector<BinLabel> labels; // the labelled bars alone, in order
};
BinAxisLayout BinAxisLabels(int n, double first, double start, double width, int centred);

// Labels of real values that stand for positions (blank where a value is
// NaN): each reads back within `within` of its value, all with 2 decimals
// or as many more as the one that needs most takes.  With an exponent (not
// 0) each label is written in the exponent form of its own value, its
// mantissa in [1, 10), and the exponent given back is that of the largest
// value.
std::vector<std::string> PlacedRealLabels(const std::vector<double>& values, double within, int& exponent);

// Labels of real values (blank where a value is NaN) with the exponent
// given, "e" and the exponent when it is not 0, and 2 decimals where those
// read apart and each reads back within a twentieth of the distance to its
// nearer neighbour (so that labels of evenly spaced values read evenly
// spaced: "0.036" at 0.0356, not "0.04"); else the exponent and the
// decimals that do, the exponent given back.  `values` are those the labels
// stand for, undivided.
std::vector<std::string> DistinctRealLabels(const std::vector<double>& values, int& exponent);

// The tick labels of a value axis, in one form and with one count of
// decimals: printf's "%.*f" (digits decimals) of each tick, without the
// locale's decimal mark, the digits before the point grouped in threes with
// "," as every number of the program is ("4,000.00"), and where neighbours
// would read alike or a label stand farther than half a step from its tick,
// more decimals, the fewest that tell them apart; with `significant`
// (values far from 1 in size), or where no fixed decimals tell them apart,
// the common exponent of the X axis and DistinctRealLabels' decimals
// ("200.00e303", as the Q-Q plot's X axis writes "35.46e303").
std::vector<std::string> TickLabelTexts(const std::vector<double>& ticks, int digits, bool significant);

// Where a label stands along its axis, from its lower to its higher end.
struct LabelExtent {
    double lo = 0.0;
    double hi = 0.0;
};
// The labels to write when not all fit apart (at least `gap` between
// neighbours): every k-th from the first with the smallest k that fits, so
// that they stand evenly; a longer stride ending on the last label when it
// keeps as many.  The indices kept, in order; the first alone when no two fit.
std::vector<size_t> ThinnedLabels(const std::vector<LabelExtent>& extents, double gap);

// The first step of 1, 2, 3, 4, 5, 10, 25, ..., 1,000,000 with n / step (integer
// division) <= limit.  False, with the last step and its count, when none does.
bool ChooseAxisStep(int n, int limit, int& step, int& count);

// ---- value axis of the box plots
// The label step of whole numbers spanning h values: the first of 1, 2, 3, 4,
// 5, 10, 25, 50, 100, 250, 1000, 5000, 10000, 50000, 100000, 500000, 1000000
// with h div step <= limit (1000000 when none is; no 2500 here, unlike
// ChooseAxisStep); count = floor(h / step) label intervals.  False when none fits.
bool ChooseLabelStep(int h, int limit, int& step, int& count);
// The power of ten the box-plot labels are written in: L = floor(log10 of the
// larger magnitude of the ends); L - 1 for L <= -2, 0 for -1 <= L <= 4, L - 2
// for L >= 5.  0 when both ends are 0 or one is not finite.
int BoxPlotExponent(double min, double max);
// The value axis from min to max: real data 2 decimals, step (max - min) /
// 7.001 and labels 0 .. 8; integer data 0 decimals, the step of
// ChooseLabelStep(floor(max - min + 1.5), 8) and floor(h / step) label
// intervals.  Label j reads (min + j step) / 10^e.
AxisLayout BoxPlotAxisLayout(double min, double max, bool real);

} // namespace kv
