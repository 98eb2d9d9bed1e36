#pragma once
// What the model-characteristics windows compute, without windows: the
// probability and percentile calculators (bounds, reading of the entry,
// evaluation), the range flags that decide which "0%" / "100%" choices a
// plot offers, the common plotting range of several models (continuous by
// quantiles, discrete by DiscretePlotRange), and the builders of the moment
// table, the percentile table and the density, mass, distribution-function
// and survivor-function charts.  The options dialogs (applications/ui), the
// distribution viewer and the task-time characteristics call these; tests
// read their results directly.

#include <span>
#include <string>
#include <vector>

#include "core/Model.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"

namespace kv {

class ProgressSink;
class uCModel;

// ---------------------------------------------------------------- calculators

// The acceptable range of x a probability calculator shows and tests: open
// 1 means the bound itself is not acceptable, 0 that it is (any other value
// shows no sign and tests like 0).
struct CalculatorBounds {
    double lower = -1.1e99;
    double upper = 1.1e99;
    int lowerOpen = 1;
    int upperOpen = 1;
};
struct IntegerCalculatorBounds {
    int lower = -2147483646;
    int upper = 2147483646;
    int lowerOpen = 1;
    int upperOpen = 1;
};

// The model's support with an end open where the support does not include it.
CalculatorBounds SupportCalculatorBounds(const uCModel& model);
// The same with the ends rounded to the nearest whole number (floor(v + 0.5)),
// held within +-2147483646.
IntegerCalculatorBounds IntegerSupportCalculatorBounds(const uCModel& model);

enum class CalcStatus {
    Done,    // value holds the result
    Refused, // no number, or outside the acceptable range: "The entered value is not within ..."
    NoValue, // the model gives no x for that probability
};
// Where a percentile lies where a double cannot hold its digits (the rule
// of core/FarPercentiles.h): the calculator and the percentile tables show
// words for it in place of a number.
enum class FarPercentile {
    None,         // the value itself, to its digits
    AboveDoubles, // beyond the largest double
    BelowDoubles, // beyond the most negative double
    AtEnd,        // a continuous family's finite end, which the true value rounds to
};
struct CalcResult {
    CalcStatus status = CalcStatus::Refused;
    double value = 0.0;
    double p = 0.0; // the probability read (the percentile calculator)
    FarPercentile far = FarPercentile::None;
    // The digits the result holds at most for the number typed, where the
    // double read is not that number (EntryHeldDigits); 0: no bound.
    int entryDigits = 0;
};
// The digits of a result r whose entry the double read misses by rounding
// (RealEntry::rounding), where the double a step away gives rNext: those
// whose unit lies above twice the move the secant gives, at least 1; 0
// where the entry holds the number typed or the neighbour gives no result
// (no bound).
int EntryHeldDigits(double r, double rNext, double step, double rounding);

// The x the probability calculator opens with: the model's median, or where
// that lies outside the range the calculator takes (a median beyond the
// doubles, or past the 1.1e99 bounds), the nearest value inside that range,
// so that the entry is a number the calculator takes as it stands.
double ProbabilityCalculatorStart(const uCModel& model, const CalculatorBounds& bounds);
// p = F(x) for x typed in the three-cell form (mantissa, marker, exponent).
CalcResult ProbabilityForX(const uCModel& model, const std::string& mantissa, const std::string& marker,
                           const std::string& exponent, const CalculatorBounds& bounds);
// p = F(x) for a whole number x read from one cell as "%d" reads it.
CalcResult ProbabilityForIntegerX(const uCModel& model, const std::string& text,
                                  const IntegerCalculatorBounds& bounds);
// x with F(x) = p for p typed in the three-cell form; 0 and 1 give the support
// ends.  Any finite quantile (negative ones included) is a result; NoValue only
// when the model signals that it has none (its quantile writes nothing, or NaN).
CalcResult PercentileForP(const uCModel& model, const std::string& mantissa, const std::string& marker,
                          const std::string& exponent);

// The message of NoValue.
inline constexpr const char* kNoPercentileText =
    "There is no value of x that corresponds to that probability.";

// The kind of the percentile x of the model at p (None at p = 0 and p = 1,
// whose unbounded ends show as "infinity").
FarPercentile FarPercentileKind(const uCModel& model, double p, double x);
// The digits a percentile holds where nothing more is known: the quantile
// searches stop at about 1e-8 of the standardized percentile, of which
// seven digits stand.
inline constexpr int kPercentileDigits = 7;
// The digits the model's percentile x at p holds: its family's count of
// the standardized value (x - origin)/scale carried to x (QuantileDigitsAt), so that a
// percentile 2,352 above a location of 1e9 holds five digits more; at p = 0
// and p = 1 the support's end, a parameter of the model, every digit of
// the double (kGivenValue.held).
int PercentileDigitsAt(const uCModel& model, double p, double x);
// How a percentile x is written: with `digits` significant digits (1 to
// 15), every digit of the double (its shortest text that reads back) for
// more than 15.  Far values (beyond the sentinels, below 1e-99) are written
// with their digits like any other.
NumberKind PercentileKind(double x, int digits = kPercentileDigits);
// The digits of percentiles that stand together (a table's column), each
// from its own held count, raised where two different neighbours would
// otherwise read alike (past the 15 a double carries, every digit of it).
std::vector<int> PercentileDigits(std::span<const double> values, std::span<const int> held);
// The digits of the model's percentiles x at the probabilities p, each by
// PercentileDigitsAt, kept apart from their neighbours.
std::vector<int> ModelPercentileDigits(const uCModel& model, std::span<const double> p,
                                       std::span<const double> x);
// The three cells of the percentile x at p: the number by PercentileKind, or
// the words of a far kind in the first cell and blanks in the others.
// `digits` 0 (or less): the model's own at x (PercentileDigitsAt).
void PercentileParts(const uCModel& model, double p, double x, std::string& mantissa, std::string& marker,
                     std::string& exponent, int digits = 0);
// The percentile x at p in a table's cells col .. col + 2: a number as
// SetRealParts writes it (by PercentileKind), else the texts of
// PercentileParts.
void SetPercentileCells(ReportTable& t, int row, int col, const uCModel& model, double p, double x,
                        int digits = 0);
// How a probability p (F or S) of the model is written: with the digits
// its family's F and S hold (ProbabilityDigitsAt), 0 and 1 as they are.
NumberKind ProbabilityKind(const uCModel& model, double p);
// The three cells of the probability p of the model, by ProbabilityKind.
// entryDigits, when above 0, bounds the digits (CalcResult::entryDigits).
void ProbabilityParts(const uCModel& model, double p, std::string& mantissa, std::string& marker,
                      std::string& exponent, int entryDigits = 0);
// The calculator's message for a far kind (null for None).
const char* FarPercentileMessage(FarPercentile kind);
// The words of the far kinds in a table cell.
inline constexpr const char* kAboveDoublesCell = "<beyond the largest double>";
inline constexpr const char* kBelowDoublesCell = "<beyond the lowest double>";
inline constexpr const char* kAtEndCell = "<rounds to the end>";

// ---------------------------------------------------------------- range flags

enum RangeFlag : int {
    kRangeLowerUnbounded = 1,
    kRangeLowerInfiniteDensity = 2,
    kRangeUpperUnbounded = 4,
    kRangeUpperInfiniteDensity = 8,
};

// The models of an element count as discrete when its last model is of the
// discrete category.
bool ModelsAreDiscrete(std::span<const uCModel* const> models);
// The flags of one model: an end at or beyond X (2147483646 for discrete
// models, else 1e99) is unbounded; the density bits for continuous models
// only, from the first and last density piece of non-zero kind.
int RangeFlags(const uCModel& model, bool discrete);

struct RangeEnds {
    bool lower = false; // some selected model forbids "0%"
    bool upper = false; // some selected model forbids "100%"
};
// The flags of the selected models (indices into flags; those outside are
// ignored): the lower end is set by bit 1 (and bit 2 for a density plot), the
// upper by bit 4 (and bit 8).
RangeEnds CollectRangeFlags(std::span<const int> flags, std::span<const int> selected, bool density);

// The radios of one plot range as enabling it leaves them.
struct RangeRadios {
    bool zeroEnabled = true;    // "0%"
    bool zeroChecked = true;    // else the lower percentage combo's radio
    bool hundredEnabled = true; // "100%"
    bool hundredChecked = true; // else the upper percentage combo's radio
    bool operator==(const RangeRadios&) const = default;
};
RangeRadios RangeRadioState(RangeEnds ends);

// ---------------------------------------------------------------- plotting range

// The most whole numbers a discrete plot range may hold.  The charts cost
// their pixel columns, not their values (a builder keeps the few values each
// column shows), so the bound is only that of the counts: a range's values
// are counted, and its bars labelled, as int.
inline constexpr int kMaxDiscreteBars = 2000000000;

enum class PlotStatus {
    Ok,
    NoCommonRange, // the models' ranges do not overlap (50400)
    // the models' common range lies wholly 1.1e99 or more from 0, where no
    // plot reaches (a percentile of 1e150, or beyond the largest double) (50403)
    BeyondPlotEnds,
    TooManyBars, // a discrete range of more than kMaxDiscreteBars values
    NotPossible, // the density cannot be plotted over the range (61275)
};

// The integer range of a discrete model for the plotting probabilities pl and
// ph: lo is one below the first x with F(x) > pl; hi is one above the first x
// from there with F(x) >= ph (two above when F equals ph exactly), or for
// ph >= 1 one above the support's upper end (the end itself when unbounded).
// TooManyBars when the values from lo to hi exceed kMaxDiscreteBars + 2.
// Accuracy: exact in the model's F; F is searched by doubling and halving,
// which finds the same first x as a scan in steps of 1 since F never decreases.
// For the discrete families hi comes from F carried up from x0 by the masses
// (one a value, so a range costs about its own values), confirmed with the
// model's F at the value found and the one below.
PlotStatus DiscretePlotRange(const uCModel& model, double pl, double ph, double* lo, double* hi);

struct PlotRange {
    double low = 0.0;
    double high = 0.0;
    int points = 0; // 1000 (continuous) or the values from low to high (discrete)
    // Of a continuous plot: point k lies at low + k (high - low) / steps, so
    // 999 puts the last of the 1000 points on high.
    int steps = 999;
};
// The range common to every model: the largest lower and smallest upper end,
// within +-1.1e99.  BeyondPlotEnds when the models' ranges meet only beyond
// those ends, NoCommonRange when they do not meet.  A discrete range is
// TooManyBars when its values exceed kMaxDiscreteBars; low and high are set
// all the same, for the message.
PlotStatus CommonPlotRange(std::span<const uCModel* const> models, double pl, double ph, bool discrete,
                           PlotRange* out);

// The refusal of a discrete range too wide for a plot: the values from
// low + 1 to high - 1, their count and the bound, and the way past (closer
// percentages).
std::string TooManyBarsMessage(const PlotRange& range);
inline constexpr StringId kTooManyBarsOneModel = 50402_sid;
// The refusal of a range that lies beyond the plot's ends (BeyondPlotEnds).
inline constexpr StringId kRangeBeyondPlotEnds = 50403_sid;

// ---------------------------------------------------------------- result windows

namespace ModelCharResult {
inline constexpr ResultSpec MomentTable(int owner) {
    return {342, 50910_sid, HelpTopic::MomentTable, owner};
}
inline constexpr ResultSpec PercentileTable(int owner) {
    return {341, 50900_sid, HelpTopic::PercentileTable, owner};
}
inline constexpr ResultSpec DensityPlot(int owner) {
    return {400, 41100_sid, HelpTopic::DensityFunctionPlot, owner};
}
inline constexpr ResultSpec MassPlot(int owner) {
    return {412, 41190_sid, HelpTopic::MassFunctionPlot, owner};
}
// The distribution (survival false) or survivor function plot of continuous
// or discrete models.
inline constexpr ResultSpec FunctionPlot(int owner, bool survival, bool discrete) {
    return {discrete ? (survival ? 560 : 559) : (survival ? 399 : 398), survival ? 41090_sid : 41080_sid,
            survival ? HelpTopic::SurvivorFunctionPlot : HelpTopic::DistributionFunctionPlot, owner};
}
} // namespace ModelCharResult

// Each builder below advances progress (when given) one step a model.
// names, when not empty, gives each model's row heading or legend in place
// of its DisplayName (one entry a model).

// The 17 probabilities of the percentile table.
std::span<const double> PercentileTableProbabilities();

// A model's mean, variance, skewness and excess kurtosis with their flags
// (kMomentGiven, else why not: unavailable unless the model says; a given
// value that is not finite counts as unavailable).
struct ModelMoments {
    int flags[4] = {kMomentUnavailable, kMomentUnavailable, kMomentUnavailable, kMomentUnavailable};
    double values[4] = {0.0, 0.0, 0.0, 0.0};
};
ModelMoments ReadMoments(const uCModel& model);

// A caller's own percentile of a model at p, where it knows one more exactly
// than the model's quantile routine gives it: true with *x set, false to keep
// the model's.
using PercentileRule = bool (*)(const uCModel& model, double p, double* x);

// How the model's moment k (0 mean, 1 variance, 2 skewness, 3 excess
// kurtosis) of that value is written: the mean and the variance with the
// digits its family's moments hold (the mean's carried from the
// standardized mean, MeanDigitsAt), the two dimensionless ones as a statistic.
NumberKind MomentKind(const uCModel& model, int k, double value);
// One row per model: mean, variance, skewness and excess kurtosis in the
// three-cell form (by MomentKind), or "<can't calculate>" / "<doesn't exist>".
ReportTable BuildMomentTable(std::span<const uCModel* const> models, const ReportTexts& texts,
                             ProgressSink* progress = nullptr, std::span<const std::string> names = {});
// Three columns per model over the 17 probabilities (the first valueWidth
// wide, then 1.25 and 2.75); a valueWidth of 0 (the default) leaves the
// first unsized, to fit its widest text (the model's heading or a
// percentile's digits), so that the columns take no more room than their
// texts.  Unit 1 shows percentages (1 decimal), 0 proportions (3 decimals).
// A rule, when given, replaces each percentile it knows.
ReportTable BuildPercentileTable(std::span<const uCModel* const> models, int unit, const ReportTexts& texts,
                                 ProgressSink* progress = nullptr, std::span<const std::string> names = {},
                                 double valueWidth = 0.0, PercentileRule rule = nullptr);

// The largest density of the models over the range (1.1e99 when one is
// infinite there), from their density curves of 999 steps.
double LargestDensity(std::span<const uCModel* const> models, const PlotRange& range,
                      ProgressSink* progress = nullptr);
// Whether a density chart can be drawn up to that largest density: only an
// infinite, undefined or vanishing density cannot (a small positive one is
// the density of a model on a wide scale, or far in a tail, down to the
// 1e-305 a value axis spans; below it, among the subnormals, it counts as
// vanishing).
bool DensityPlottable(double largest);
// The density chart over range, 1000 points a model, the Y axis up to largest.
ChartData BuildDensityChart(std::span<const uCModel* const> models, const PlotRange& range, double largest,
                            const ChartTexts& texts, std::span<const std::string> names = {});
// From this many values on, a discrete chart is built on the runner behind a
// progress window with Cancel, where the windows keep turning their events:
// the builders reduce such a range to the chart's pixel columns, but still
// visit the range's ends and columns (bench/ui/long_opens.cpp: 0.03 to 0.16 s
// for 10^6 and 5 x 10^6 values on a busy 8-core machine).
inline constexpr int kChartOnRunnerValues = 1000000;
// Whether the chart of range is built on the runner: a discrete one of
// kChartOnRunnerValues values and more (a continuous chart has 1000 points).
inline bool ChartBuiltOnRunner(const PlotRange& range, bool discrete) {
    return discrete && range.points >= kChartOnRunnerValues;
}
// The mass chart of a discrete range (CommonPlotRange): a bar for every value
// from low + 1 to high - 1, or over more values than twice kChartMostColumns
// the bars each pixel column shows (its ends and its largest, X the bar's
// index as in the full chart).
ChartData BuildMassChart(std::span<const uCModel* const> models, const PlotRange& range,
                         const ChartTexts& texts, ProgressSink* progress = nullptr);
// The distribution (or survivor) function chart: 1000 points a model, or for
// discrete models a step from x to x + 1 at F(x) for every x from low + 1 to
// high + 1 of the range; over more values than twice kChartMostColumns, the
// steps at the ends of each column (MonotoneColumnPoints), each holding up to
// the next.
ChartData BuildFunctionChart(std::span<const uCModel* const> models, const PlotRange& range, bool survival,
                             bool discrete, const ChartTexts& texts, ProgressSink* progress = nullptr,
                             std::span<const std::string> names = {});

// ---------------------------------------------------------------- the options dialogs

// The one choice a characteristics options dialog is in.
enum class CharChoice {
    DensityPlot, // density (continuous) or mass (discrete) function plot
    FunctionPlot,
    MomentTable,
    PercentileTable,
    ProbabilityForX,
    PercentileForP,
};

// What a choice enables.
struct CharChoiceControls {
    bool functionPair = false; // F(x) / S(x) (members that offer it)
    bool functionRange = false;
    bool densityRange = false;
    bool modelList = false; // the list and its count; else the calculations' model combo
    bool operator==(const CharChoiceControls&) const = default;
};
CharChoiceControls ChoiceControls(CharChoice choice);

// The four members of the family: template, activity (and owner code of
// their windows), help topic, mode and data kind.
struct ModelCharMember {
    int dialogId = 0;
    int activity = 0;
    int helpTopic = 0;
    bool advanced = false; // offers the survivor function
    bool discrete = false; // mass plot, no percentile table or percentile calculation
};
std::span<const ModelCharMember> ModelCharMembers();
// The member of a template id; null for another id.
const ModelCharMember* FindModelCharMember(int dialogId);
// Whether the member offers a choice.
bool OffersChoice(const ModelCharMember& member, CharChoice choice);

} // namespace kv
