#include "applications/ModelCharacteristics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "app/DataAnalysisRules.h"
#include "core/DensityCurves.h"
#include "core/EngineContext.h"
#include "core/FarPercentiles.h"
#include "core/Model.h"
#include "families/DiscreteFamily.h"
#include "families/HeldDigits.h"
#include "platform/NumberText.h"
#include "platform/Sentinels.h"
#include "platform/ValueEntry.h"

namespace kv {

// ---------------------------------------------------------------- calculators

namespace {

// 1 when the support does not include its end (the calculator's "open").
int OpenFlag(int included) {
    return included == 0 ? 1 : 0;
}

int RoundedBound(double v) {
    const double r = std::floor(v + 0.5);
    if (!(r > -double(kInfiniteCount))) return -kInfiniteCount;
    if (r >= double(kInfiniteCount)) return kInfiniteCount;
    return int(r);
}

// The model's quantile at p, or nothing (NaN) when the model gives none: its
// vector form writes nothing, or writes NaN.
double QuantileOrNaN(const uCModel& model, double p) {
    double x = std::nan("");
    if (model.QuantileVector(&p, &x, 1) != 0.0) return std::nan("");
    return x;
}

} // namespace

CalculatorBounds SupportCalculatorBounds(const uCModel& model) {
    SupportRange s;
    model.Support(&s);
    return {s.lower, s.upper, OpenFlag(s.lowerIncluded), OpenFlag(s.upperIncluded)};
}

IntegerCalculatorBounds IntegerSupportCalculatorBounds(const uCModel& model) {
    const CalculatorBounds b = SupportCalculatorBounds(model);
    return {RoundedBound(b.lower), RoundedBound(b.upper), b.lowerOpen, b.upperOpen};
}

double ProbabilityCalculatorStart(const uCModel& model, const CalculatorBounds& bounds) {
    const double median = model.Quantile(0.5);
    const double lowest = bounds.lowerOpen ? std::nextafter(bounds.lower, bounds.upper) : bounds.lower;
    const double highest = bounds.upperOpen ? std::nextafter(bounds.upper, bounds.lower) : bounds.upper;
    if (std::isnan(median) || !(lowest <= highest)) return median;
    return std::clamp(median, lowest, highest);
}

CalcResult ProbabilityForX(const uCModel& model, const std::string& mantissa, const std::string& marker,
                           const std::string& exponent, const CalculatorBounds& bounds) {
    const RealEntry e = ReadRealEntry(mantissa, marker, exponent, bounds.lower, bounds.lowerOpen,
                                      bounds.upper, bounds.upperOpen);
    if (e.status != EntryStatus::Accepted) return {CalcStatus::Refused, 0.0};
    const double F = model.Distribution(e.value);
    CalcResult r{CalcStatus::Done, F};
    // F of the double read, which moves from F of the number typed by the
    // density times the rounding (the smaller tail's digits: S moves as F).
    if (e.rounding > 0.0) {
        // The smaller tail there and at the next double up, each as the
        // model gives it.
        const double next = std::nextafter(e.value, kBeyondDoubles);
        const bool lower = F <= 0.5;
        const double tail = lower ? F : model.Survival(e.value);
        const double tailNext = lower ? model.Distribution(next) : model.Survival(next);
        const int tailDigits = EntryHeldDigits(tail, tailNext, next - e.value, e.rounding);
        // F = 1 - S above 1/2 (as ProbabilityDigitsAt carries it).
        r.entryDigits = tailDigits > 0 && !lower ? DigitsFromOrigin(F, 1.0, tailDigits) : tailDigits;
    }
    return r;
}

int EntryHeldDigits(double r, double rNext, double step, double rounding) {
    if (!(rounding > 0.0) || !(std::fabs(r) > 0.0) || !std::isfinite(rNext) || !(std::fabs(step) > 0.0))
        return 0;
    // The move relative to r, as two ratios (the results may lie near the
    // ends of the doubles, their step near the smallest).
    const double moved = std::fabs(rNext - r) / std::fabs(r) * (rounding / std::fabs(step));
    if (!(moved > 0.0)) return 0;
    if (!std::isfinite(moved)) return 1;
    // Twice the secant's move: near p = 1 a percentile is far from linear
    // over the rounding.
    return int(std::clamp(std::floor(-std::log10(2.0 * moved)), 1.0, 15.0));
}

CalcResult ProbabilityForIntegerX(const uCModel& model, const std::string& text,
                                  const IntegerCalculatorBounds& bounds) {
    int x = 0;
    if (!ReadInteger(text, x)) return {CalcStatus::Refused, 0.0};
    if (!WithinBounds(x, bounds.lower, bounds.lowerOpen, bounds.upper, bounds.upperOpen))
        return {CalcStatus::Refused, 0.0};
    return {CalcStatus::Done, model.Distribution(double(x))};
}

CalcResult PercentileForP(const uCModel& model, const std::string& mantissa, const std::string& marker,
                          const std::string& exponent) {
    const RealEntry e = ReadRealEntry(mantissa, marker, exponent, 0.0, 0, 1.0, 0);
    if (e.status != EntryStatus::Accepted) return {CalcStatus::Refused, 0.0};
    const double x = QuantileOrNaN(model, e.value);
    if (std::isnan(x)) return {CalcStatus::NoValue, 0.0, e.value};
    CalcResult r{CalcStatus::Done, x, e.value, FarPercentileKind(model, e.value, x)};
    // The percentile of the double read moves from that of the number typed
    // by the rounding over the density (the distance from the model's origin
    // is what holds the digits, as for the model's own percentiles).
    if (e.rounding > 0.0 && r.far == FarPercentile::None) {
        // The distance from the model's origin there and at the next double
        // towards 1/2 (the distance holds the digits, as for the model's own
        // percentiles).
        const double origin = HeldOrigin(model), next = std::nextafter(e.value, 0.5);
        const int distanceDigits =
            EntryHeldDigits(x - origin, QuantileOrNaN(model, next) - origin, next - e.value, e.rounding);
        r.entryDigits = distanceDigits > 0 ? DigitsFromOrigin(x, origin, distanceDigits) : 0;
    }
    return r;
}

FarPercentile FarPercentileKind(const uCModel& model, double p, double x) {
    if (!(p > 0.0 && p < 1.0)) return FarPercentile::None;
    if (x == kBeyondDoubles) return FarPercentile::AboveDoubles;
    if (x == -kBeyondDoubles) return FarPercentile::BelowDoubles;
    // A continuous family's percentile strictly inside (0, 1) lies strictly
    // inside its support: at a finite end it is the end only as rounded.  A
    // discrete or empirical model's percentile may be its end itself.
    const int category = model.GetCategory();
    if (category < 2 || category > 4) return FarPercentile::None;
    SupportRange s;
    model.Support(&s);
    if ((s.lower > -kOverflow && x == s.lower) || (s.upper < kOverflow && x == s.upper))
        return FarPercentile::AtEnd;
    return FarPercentile::None;
}

NumberKind PercentileKind(double x, int digits) {
    (void)x;
    return HeldKind(digits);
}

int PercentileDigitsAt(const uCModel& model, double p, double x) {
    // The ends of the support are the model's parameters (a location, an
    // end point), which it holds as given.
    if (!(p > 0.0 && p < 1.0)) return kGivenValue.held;
    return QuantileDigitsAt(model, x);
}

std::vector<int> PercentileDigits(std::span<const double> values, std::span<const int> held) {
    return DigitsApart(values, held);
}

std::vector<int> ModelPercentileDigits(const uCModel& model, std::span<const double> p,
                                       std::span<const double> x) {
    std::vector<int> held(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        held[i] = PercentileDigitsAt(model, i < p.size() ? p[i] : 0.5, x[i]);
    return PercentileDigits(x, held);
}

void PercentileParts(const uCModel& model, double p, double x, std::string& mantissa, std::string& marker,
                     std::string& exponent, int digits) {
    if (digits <= 0) digits = PercentileDigitsAt(model, p, x);
    const FarPercentile kind = FarPercentileKind(model, p, x);
    if (kind != FarPercentile::None) {
        mantissa = kind == FarPercentile::AboveDoubles   ? kAboveDoublesCell
                   : kind == FarPercentile::BelowDoubles ? kBelowDoublesCell
                                                         : kAtEndCell;
        marker = " ";
        exponent = " ";
        return;
    }
    FormatRealParts(x, mantissa, marker, exponent, PercentileKind(x, digits));
}

void SetPercentileCells(ReportTable& t, int row, int col, const uCModel& model, double p, double x,
                        int digits) {
    if (digits <= 0) digits = PercentileDigitsAt(model, p, x);
    // A number in its three cells either way, so that a copy writes every
    // percentile of a column in one form.
    t.SetRealParts(row, col, x, PercentileKind(x, digits));
    if (FarPercentileKind(model, p, x) == FarPercentile::None) return;
    std::string parts[3];
    PercentileParts(model, p, x, parts[0], parts[1], parts[2], digits);
    for (int j = 0; j < 3; ++j)
        t.EditCell(row, col + j).text = parts[j];
}

NumberKind ProbabilityKind(const uCModel& model, double p) {
    return ComputedTo(ProbabilityDigitsAt(model, p));
}

void ProbabilityParts(const uCModel& model, double p, std::string& mantissa, std::string& marker,
                      std::string& exponent, int entryDigits) {
    int digits = ProbabilityDigitsAt(model, p);
    if (entryDigits > 0) digits = std::min(digits, entryDigits);
    FormatRealParts(p, mantissa, marker, exponent, ComputedTo(digits));
}

const char* FarPercentileMessage(FarPercentile kind) {
    switch (kind) {
    case FarPercentile::AboveDoubles:
        return "The percentile for that probability lies beyond the largest number a double holds "
               "(about 1.8e308).";
    case FarPercentile::BelowDoubles:
        return "The percentile for that probability lies beyond the lowest number a double holds "
               "(about -1.8e308).";
    case FarPercentile::AtEnd:
        return "The percentile for that probability lies so close to the end of the range that a double "
               "cannot tell it from the end; the end is shown.";
    case FarPercentile::None:
        break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- range flags

bool ModelsAreDiscrete(std::span<const uCModel* const> models) {
    return !models.empty() && models.back() && models.back()->GetCategory() == 1;
}

int RangeFlags(const uCModel& model, bool discrete) {
    const double X = discrete ? double(kInfiniteCount) : kOverflow;
    SupportRange s;
    model.Support(&s);
    int flags = 0;
    if (s.lower <= -X) flags |= kRangeLowerUnbounded;
    if (s.upper >= X) flags |= kRangeUpperUnbounded;
    if (discrete) return flags;
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    model.DensityShape(&count, pieces);
    count = std::clamp(count, 0, kMaxDensityPieces);
    for (int i = 0; i < count; ++i)
        if (pieces[i].kind != kPieceZero) {
            if (pieces[i].kind == kPieceDecreasingFromInfinity) flags |= kRangeLowerInfiniteDensity;
            break;
        }
    for (int i = count - 1; i >= 0; --i)
        if (pieces[i].kind != kPieceZero) {
            if (pieces[i].kind == kPieceIncreasingToInfinity) flags |= kRangeUpperInfiniteDensity;
            break;
        }
    return flags;
}

RangeEnds CollectRangeFlags(std::span<const int> flags, std::span<const int> selected, bool density) {
    const int lowerBits = kRangeLowerUnbounded | (density ? kRangeLowerInfiniteDensity : 0);
    const int upperBits = kRangeUpperUnbounded | (density ? kRangeUpperInfiniteDensity : 0);
    RangeEnds ends;
    for (int i : selected) {
        if (i < 0 || size_t(i) >= flags.size()) continue;
        ends.lower = ends.lower || (flags[size_t(i)] & lowerBits) != 0;
        ends.upper = ends.upper || (flags[size_t(i)] & upperBits) != 0;
    }
    return ends;
}

RangeRadios RangeRadioState(RangeEnds ends) {
    return {!ends.lower, !ends.lower, !ends.upper, !ends.upper};
}

// ---------------------------------------------------------------- plotting range

namespace {

// The first x in [from, kInfiniteCount) with pred(F(x)), searched by doubling
// then halving (F never decreases, so pred holds from some x on); kInfiniteCount
// when there is none.  At most about 2 x 32 evaluations.
template <typename Pred> double FirstWhere(const uCModel& model, double from, Pred pred) {
    const double end = double(kInfiniteCount);
    if (from >= end) return end;
    if (pred(model.Distribution(from))) return from;
    double bad = from; // pred fails here
    double step = 1.0;
    double good = end;
    for (int i = 0; i < 64; ++i) {
        const double x = std::min(bad + step, end);
        if (x >= end) break;
        if (pred(model.Distribution(x))) {
            good = x;
            break;
        }
        bad = x;
        step *= 2.0;
    }
    // pred fails at bad and holds at good (or good is the end).
    for (int i = 0; i < 64 && good - bad > 1.0; ++i) {
        const double mid = std::floor(bad + (good - bad) / 2.0);
        if (pred(model.Distribution(mid)))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

// The most masses the scan below adds before it leaves the answer to the
// search: past it the doubling search costs fewer values.
constexpr int kMostScanSteps = 100002;

// The same search for F(x) >= p from `from` on, for a discrete family: F
// carried from `from` by adding the mass of each next value (compensated,
// so within an ulp or two of the sum of the masses), the value found then
// confirmed with Distribution at it and the value below, so that the answer
// is the search's own.  False when the first such x lies beyond
// kMostScanSteps values or is not confirmed: the caller searches instead.
bool ScanToReach(const uCModel& model, double from, double p, double* at) {
    const auto* d = dynamic_cast<const uCDiscreteFamily*>(&model);
    if (!d || !std::isfinite(from) || from != std::floor(from)) return false;
    const double end = double(kInfiniteCount);
    double sum = model.Distribution(from), error = 0.0;
    double x = from;
    for (int steps = 0; !(sum + error >= p); ++steps) {
        if (steps > kMostScanSteps || x + 1.0 >= end) return false;
        x += 1.0;
        const double m = d->Mass(x);
        const double t = sum + m;
        error += std::fabs(sum) >= std::fabs(m) ? (sum - t) + m : (m - t) + sum;
        sum = t;
    }
    if (!(model.Distribution(x) >= p)) return false;
    if (x > from && model.Distribution(x - 1.0) >= p) return false;
    *at = x;
    return true;
}

// The first x > from with F(x) >= p (or, strictly, F(x) > p) by a discrete
// family's quantile search (the smallest whole number with F >= p, a few
// distribution values from a normal start; one further where F there is p
// itself and the test is strict), taken only when Distribution confirms it
// at x and at the value below, so that the answer is the one the scan or the
// doubling search would give; false otherwise (the caller scans or searches
// instead).  Costs a few distribution values where the scan costs a mass for
// every value up to the answer and the doubling search some forty values.
bool QuantileReaches(const uCModel& model, double from, double p, bool strict, double* at) {
    if (!dynamic_cast<const uCDiscreteFamily*>(&model) || !std::isfinite(from)) return false;
    const auto reaches = [&](double F) { return strict ? F > p : F >= p; };
    double x = model.Quantile(p);
    if (!std::isfinite(x) || x != std::floor(x)) return false;
    if (strict && !reaches(model.Distribution(x))) x += 1.0;
    if (!(x > from) || x >= double(kInfiniteCount)) return false;
    if (!reaches(model.Distribution(x)) || reaches(model.Distribution(x - 1.0))) return false;
    *at = x;
    return true;
}

} // namespace

PlotStatus DiscretePlotRange(const uCModel& model, double pl, double ph, double* lo, double* hi) {
    SupportRange s;
    model.Support(&s);
    const double lower = std::max(std::floor(s.lower + 0.5), -double(kInfiniteCount));
    double x0 = 0.0;
    if (!QuantileReaches(model, lower, pl, true, &x0))
        x0 = FirstWhere(model, lower, [pl](double F) { return F > pl; });
    *lo = x0 - 1.0;
    if (ph < 1.0) {
        double x1 = 0.0;
        if (!QuantileReaches(model, x0, ph, false, &x1) && !ScanToReach(model, x0, ph, &x1))
            x1 = FirstWhere(model, x0, [ph](double F) { return F >= ph; });
        *hi = model.Distribution(x1) == ph ? x1 + 2.0 : x1 + 1.0;
    } else {
        *hi = s.upper < double(kInfiniteCount) ? s.upper + 1.0 : s.upper;
    }
    if (*hi - *lo + 1.0 > double(kMaxDiscreteBars) + 2.0) return PlotStatus::TooManyBars;
    return PlotStatus::Ok;
}

namespace {

// The tail probability below which a whole-range chart leaves a model's
// values out: masses of 1e-12 lie some twelve decades under any peak a chart
// can show (a normal's is seven standard deviations out).
constexpr double kNegligibleTail = 1e-12;
// An end of the support within this share of the range of the model's
// mass stays the end (a uniform's 0 rather than 1e-12).
constexpr double kSupportEndShare = 0.01;

// One model's range from pl to ph: discrete by DiscretePlotRange (whose
// status the common range decides), continuous by quantiles.
void ModelPlotRange(const uCModel& m, double pl, double ph, bool discrete, double* a, double* b) {
    if (discrete) {
        (void)DiscretePlotRange(m, pl, ph, a, b);
        return;
    }
    const double p[2] = {pl, ph};
    double q[2] = {0.0, 0.0};
    if (m.QuantileVector(p, q, 2) != 0.0) {
        q[0] = m.Quantile(pl);
        q[1] = m.Quantile(ph);
    }
    *a = q[0];
    *b = q[1];
}

} // namespace

PlotStatus CommonPlotRange(std::span<const uCModel* const> models, double pl, double ph, bool discrete,
                           PlotRange* out) {
    double low = -kUnbounded, high = kUnbounded;
    // The common range before it is cut to the plot's ends.
    double lowest = -HUGE_VAL, highest = HUGE_VAL;
    for (const uCModel* m : models) {
        if (!m) continue;
        // A range too wide on its own may still be narrowed by another
        // model: the bound is checked on the common range.
        double a = 0.0, b = 0.0;
        ModelPlotRange(*m, pl, ph, discrete, &a, &b);
        // "0%" and "100%" start and end where the model's mass does, not
        // at the ends of the support or where the masses underflow: a
        // binomial of 2,147,483,645 trials ran from 1.07e9 to the last trial,
        // its mass in the first pixel columns (and a chart of a model with
        // an unbounded support had no end).  The support's end stays where
        // it lies close to the mass.
        if (pl <= 0.0 || ph >= 1.0) {
            double ta = 0.0, tb = 0.0;
            ModelPlotRange(*m, pl <= 0.0 ? kNegligibleTail : pl, ph >= 1.0 ? 1.0 - kNegligibleTail : ph,
                           discrete, &ta, &tb);
            if (std::isfinite(ta) && std::isfinite(tb) && ta < tb) {
                const double near = kSupportEndShare * (tb - ta);
                if (pl <= 0.0 && !(ta - a <= near)) a = ta;
                if (ph >= 1.0 && !(b - tb <= near)) b = tb;
            }
        }
        low = std::max(low, a);
        high = std::min(high, b);
        lowest = std::max(lowest, a);
        highest = std::min(highest, b);
    }
    if (!(low < high))
        return lowest < highest && (lowest >= kUnbounded || highest <= -kUnbounded)
                   ? PlotStatus::BeyondPlotEnds
                   : PlotStatus::NoCommonRange;
    out->low = low;
    out->high = high;
    if (discrete) {
        const double n = std::floor(high - low + 1.0 + 0.5);
        if (n - 2.0 > double(kMaxDiscreteBars)) return PlotStatus::TooManyBars;
        out->points = int(n);
    } else {
        out->points = 1000;
    }
    return PlotStatus::Ok;
}

std::string TooManyBarsMessage(const PlotRange& range) {
    const double first = std::floor(range.low + 1.0 + 0.5), last = std::floor(range.high - 1.0 + 0.5);
    const std::vector<std::string> args = {IntText(long(first)), IntText(long(last)),
                                           IntText(long(std::max(last - first + 1.0, 0.0))),
                                           IntText(long(kMaxDiscreteBars))};
    return SubstitutePlaceholders(LoadString(kTooManyBarsOneModel), args);
}

// ---------------------------------------------------------------- tables

namespace {

constexpr double kPercentileProbabilities[17] = {0,    0.001, 0.005, 0.01,  0.025, 0.05,  0.1,   0.25, 0.5,
                                                 0.75, 0.9,   0.95,  0.975, 0.99,  0.995, 0.999, 1};

std::string Padded(const std::string& s) {
    return "  " + s;
}

// The heading of model i: its entry of names, else its own display name.
std::string ModelHeading(const uCModel& m, std::span<const std::string> names, size_t i) {
    return i < names.size() ? names[i] : m.DisplayName();
}

void Step(ProgressSink* progress) {
    if (progress) progress->Step();
}

} // namespace

std::span<const double> PercentileTableProbabilities() {
    return kPercentileProbabilities;
}

ModelMoments ReadMoments(const uCModel& model) {
    ModelMoments m;
    model.Moments(m.flags, m.values);
    // A moment beyond the reals (the variance of a negative binomial with p
    // below 1e-154 overflows) is not a number to show.
    for (int k = 0; k < 4; ++k)
        if (m.flags[k] == kMomentGiven && !std::isfinite(m.values[k])) m.flags[k] = kMomentUnavailable;
    return m;
}

NumberKind MomentKind(const uCModel& model, int k, double value) {
    if (k == 0) return HeldKind(MeanDigitsAt(model, value));
    return k == 1 ? ComputedTo(ModelHeldDigits(model).moments) : kStatisticValue;
}

ReportTable BuildMomentTable(std::span<const uCModel* const> models, const ReportTexts& texts,
                             ProgressSink* progress, std::span<const std::string> names) {
    return BuildReport([&](ReportTable& t) {
        const int n = int(models.size());
        t.Resize(n + 2, 13);
        PutReportText(t, 1, 1, texts, 1, 2);
        for (int k = 0; k < 4; ++k)
            PutReportText(t, 1, 3 * k + 2, texts, k + 2, 2);
        for (int c = 1; c <= 13; ++c) {
            int bits = kBorderBottom;
            if (c == 2 || c == 5 || c == 8 || c == 11) bits |= kBorderLeft;
            if (c == 1) bits |= kBorderRight;
            t.SetBlockBorder({1, c, n + 2, c}, bits);
        }
        for (int i = 0; i < n; ++i) {
            const int row = i + 3;
            const uCModel* m = models[size_t(i)];
            if (!m) continue;
            t.SetText(row, 1, Padded(ModelHeading(*m, names, size_t(i))));
            t.SetRowHeight(row, 14);
            const ModelMoments mm = ReadMoments(*m);
            for (int k = 0; k < 4; ++k) {
                const int col = 3 * k + 2;
                if (mm.flags[k] == kMomentGiven)
                    t.SetRealParts(row, col, mm.values[k], MomentKind(*m, k, mm.values[k]));
                else
                    PutReportText(t, row, col, texts, mm.flags[k] == kMomentNone ? 7 : 6, 2);
            }
            Step(progress);
        }
        return ReportShowHints{};
    });
}

ReportTable BuildPercentileTable(std::span<const uCModel* const> models, int unit, const ReportTexts& texts,
                                 ProgressSink* progress, std::span<const std::string> names,
                                 double valueWidth, PercentileRule rule) {
    return BuildReport([&](ReportTable& t) {
        const int n = int(models.size());
        const int rows = int(std::size(kPercentileProbabilities)) + 2;
        const double factor = unit != 0 ? 100.0 : 1.0;
        const int decimals = unit != 0 ? 1 : 3;
        t.Resize(rows, 3 * n + 1);
        PutReportText(t, 1, 1, texts, unit != 0 ? 2 : 1, 2);
        for (int r = 3; r <= rows; ++r) {
            t.SetReal(r, 1, kPercentileProbabilities[r - 3] * factor, decimals);
            t.PadCell(r, 1, 0, 5);
        }
        std::vector<double> q(std::size(kPercentileProbabilities));
        for (int i = 0; i < n; ++i) {
            const uCModel* m = models[size_t(i)];
            const int c = 3 * i + 2;
            if (valueWidth > 0.0) t.SetColWidth(c, valueWidth);
            t.SetColWidth(c + 1, 1.25);
            t.SetColWidth(c + 2, 2.75);
            t.SetBlockBorder({1, c, rows, c}, kBorderLeft);
            t.SetBlockBorder({1, c, 2, c}, kBorderLeft | kBorderBottom);
            t.SetBlockBorder({1, c + 1, 2, c + 2}, kBorderBottom);
            if (!m) continue;
            t.SetText(1, c, Padded(ModelHeading(*m, names, size_t(i))));
            if (m->QuantileVector(kPercentileProbabilities, q.data(), int(q.size())) != 0.0)
                for (size_t k = 0; k < q.size(); ++k)
                    q[k] = m->Quantile(kPercentileProbabilities[k]);
            if (rule)
                for (size_t k = 0; k < q.size(); ++k)
                    (void)rule(*m, kPercentileProbabilities[k], &q[k]);
            std::vector<int> digits = ModelPercentileDigits(*m, kPercentileProbabilities, q);
            if (rule) {
                // A percentile a rule gave holds what a search holds.
                std::vector<int> held(q.size());
                for (size_t k = 0; k < q.size(); ++k) {
                    const double p = kPercentileProbabilities[k];
                    held[k] = p > 0.0 && p < 1.0 ? DigitsFromOrigin(q[k], HeldOrigin(*m), kPercentileDigits)
                                                 : PercentileDigitsAt(*m, p, q[k]);
                }
                digits = PercentileDigits(q, held);
            }
            for (int r = 3; r <= rows; ++r) {
                SetPercentileCells(t, r, c, *m, kPercentileProbabilities[r - 3], q[size_t(r - 3)],
                                   digits[size_t(r - 3)]);
                const ReportAlign aligns[3] = {ReportAlign::Right, ReportAlign::Center, ReportAlign::Left};
                for (int j = 0; j < 3; ++j) {
                    t.SetStatic(r, c + j);
                    t.SetAlign(r, c + j, aligns[j]);
                }
            }
            Step(progress);
        }
        ReportShowHints hints;
        hints.fitUnsizedColumns = valueWidth <= 0.0;
        return hints;
    });
}

// ---------------------------------------------------------------- charts

namespace {

// The colours, the legend box and the model legends every model chart shares.
void StartModelChart(ChartData& chart, std::span<const uCModel* const> models, const ChartTexts& texts,
                     std::span<const std::string> names = {}) {
    const int n = int(models.size());
    SetSeriesColors(chart, texts.colors, 0, 0, n);
    chart.m_bLegend = true;
    for (int i = 0; i < n; ++i)
        if (models[size_t(i)]) chart.SetSeriesLegend(i, ModelHeading(*models[size_t(i)], names, size_t(i)));
}

double PlotX(const PlotRange& r, int k) {
    return r.low + double(k) * (r.high - r.low) / double(r.steps);
}

// The values of a discrete range, which size the charts' buffers: none for
// a count that CommonPlotRange would not have given.
int DiscretePoints(const PlotRange& r) {
    return r.points >= 0 && r.points <= kMaxDiscreteBars + 2 ? r.points : 0;
}

// The probabilities of first .. first + count - 1: the discrete families'
// own masses, one formula a value; any other model's as the differences of
// its F at consecutive values (F at first - 1 .. first + count - 1).
void DiscreteMasses(const uCModel& m, double first, int count, double out[]) {
    if (count <= 0) return;
    if (const auto* d = dynamic_cast<const uCDiscreteFamily*>(&m)) {
        d->MassesOver(first, count, out);
        return;
    }
    std::vector<double> x(size_t(count) + 1), F(size_t(count) + 1);
    for (int j = 0; j <= count; ++j)
        x[size_t(j)] = first - 1.0 + double(j);
    if (m.DistributionVector(x.data(), F.data(), count + 1) != 0.0)
        for (size_t j = 0; j < x.size(); ++j)
            F[j] = m.Distribution(x[j]);
    for (int j = 0; j < count; ++j)
        out[j] = F[size_t(j) + 1] - F[size_t(j)];
}

// F (or S) at first .. first + count - 1: the discrete families carry their
// tail sums from one value to the next; any other model is asked value by value.
void DiscreteFunctionValues(const uCModel& m, double first, int count, bool survival, double out[]) {
    if (const auto* d = dynamic_cast<const uCDiscreteFamily*>(&m)) {
        d->DistributionOver(first, count, survival, out);
        return;
    }
    for (int j = 0; j < count; ++j)
        out[j] = survival ? m.Survival(first + double(j)) : m.Distribution(first + double(j));
}

} // namespace

double LargestDensity(std::span<const uCModel* const> models, const PlotRange& range,
                      ProgressSink* progress) {
    double largest = 0.0;
    for (const uCModel* m : models) {
        if (m) DensityCurve(*m, 999, range.low, range.high, &largest);
        Step(progress);
    }
    return largest;
}

bool DensityPlottable(double largest) {
    // A value axis spans at least 1e-305 (narrower ones are widened around
    // their middle, output/ChartAxes.cpp): a curve whose largest density lies
    // below that, among the subnormals, would lie flat on a widened axis.
    constexpr double kSmallestValueAxisSpan = 1e-305;
    return largest >= kSmallestValueAxisSpan && largest <= kOverflow;
}

ChartData BuildDensityChart(std::span<const uCModel* const> models, const PlotRange& range, double largest,
                            const ChartTexts& texts, std::span<const std::string> names) {
    ChartData chart;
    const int n = int(models.size());
    chart.OpenXYData(n, 1000);
    chart.SetChartType(ChartType::Lines);
    StartModelChart(chart, models, texts, names);
    ScaleYAxis(chart, 0.0, largest, 3, 1, 0);
    ScaleXAxis(chart, range.low, range.high, 1);
    SetChartTitles(chart, texts, 1, 2, 3, 0, 0);
    for (int i = 0; i < n; ++i) {
        const uCModel* m = models[size_t(i)];
        if (!m) continue;
        for (int k = 0; k < 1000; ++k) {
            const double x = PlotX(range, k);
            chart.SetXValue(i, k, x);
            chart.SetValue(i, k, m->Density(x));
        }
    }
    return chart;
}

namespace {

// The mass of a model at a whole number: the discrete families' own, any
// other model's as the difference of its F there and one below.
double MassAt(const uCModel& m, double x) {
    if (const auto* d = dynamic_cast<const uCDiscreteFamily*>(&m)) return d->Mass(x);
    return m.Distribution(x) - m.Distribution(x - 1.0);
}

// The whole numbers of first .. last that the mass charts of the models
// need: those of every model's peaks and column ends, and the labelled ones.
std::vector<double> MassChartPoints(std::span<const uCModel* const> models, double first, double last,
                                    const std::map<int, std::string>& labels) {
    std::vector<double> at;
    for (const uCModel* m : models) {
        if (!m) continue;
        // The discrete families rise to one peak and fall; their median has
        // a mass above 0.  Any other model's masses are taken as they come.
        const double hint = dynamic_cast<const uCDiscreteFamily*>(m) ? m->Quantile(0.5) : NAN;
        std::vector<double> own = PeakColumnPoints(
            first, last, [m](double x) { return MassAt(*m, x); }, hint);
        std::vector<double> both;
        both.reserve(at.size() + own.size());
        std::set_union(at.begin(), at.end(), own.begin(), own.end(), std::back_inserter(both));
        at = std::move(both);
    }
    for (const auto& [bar, text] : labels) {
        const double x = first + double(bar);
        const auto it = std::lower_bound(at.begin(), at.end(), x);
        if (x <= last && (it == at.end() || *it != x)) at.insert(it, x);
    }
    return at;
}

} // namespace

ChartData BuildMassChart(std::span<const uCModel* const> models, const PlotRange& range,
                         const ChartTexts& texts, ProgressSink* progress) {
    const int n = int(models.size());
    const int bars = std::max(DiscretePoints(range) - 2, 0);
    const double start = std::floor(range.low + 1.0 + 0.5);
    const int unit = texts.Unit(1);
    const double factor = unit != 0 ? 100.0 : 1.0;
    ChartData chart;
    chart.SetChartType(ChartType::Bars);
    SetBinAxisLabels(chart, bars, 0, start, 1, 0);
    // A range of more bars than the widest chart has pixel columns is drawn
    // from the bars that show: the ends and the largest of each column, and
    // the labelled ones (bar i stands at X = i, as in the full chart).
    const bool reduced = double(bars) > 2.0 * double(kChartMostColumns);
    std::vector<double> at;
    if (reduced) at = MassChartPoints(models, start, start + double(bars) - 1.0, chart.PointLabels());
    const int points = reduced ? int(at.size()) : bars;
    std::vector<std::vector<double>> p(static_cast<size_t>(n));
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        const uCModel* m = models[size_t(i)];
        if (!m) continue;
        p[size_t(i)].resize(size_t(points));
        if (reduced) {
            for (int j = 0; j < points; ++j)
                p[size_t(i)][size_t(j)] = MassAt(*m, at[size_t(j)]);
        } else {
            DiscreteMasses(*m, range.low + 1.0, bars, p[size_t(i)].data());
        }
        for (int j = 0; j < points; ++j)
            largest = std::max(largest, p[size_t(i)][size_t(j)]);
        Step(progress);
    }
    if (reduced) {
        chart.OpenXYData(n, points);
        // Labels stand at the X of their point of the first series.
        const std::map<int, std::string> labels = chart.PointLabels();
        chart.ClearPointLabels();
        for (const auto& [bar, text] : labels) {
            const auto it = std::lower_bound(at.begin(), at.end(), start + double(bar));
            if (it != at.end()) chart.SetPointLabel(int(it - at.begin()), text);
        }
    } else {
        chart.OpenValueData(n, bars);
    }
    chart.SetChartType(ChartType::Bars);
    StartModelChart(chart, models, texts);
    ScaleYAxis(chart, 0.0, factor * largest, unit + 1, 1, 0);
    SetChartTitles(chart, texts, 1, 2, unit + 3, 0, 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < points && size_t(j) < p[size_t(i)].size(); ++j) {
            if (reduced) chart.SetXValue(i, j, at[size_t(j)] - start);
            chart.SetValue(i, j, factor * p[size_t(i)][size_t(j)]);
        }
    return chart;
}

ChartData BuildFunctionChart(std::span<const uCModel* const> models, const PlotRange& range, bool survival,
                             bool discrete, const ChartTexts& texts, ProgressSink* progress,
                             std::span<const std::string> names) {
    const int n = int(models.size());
    const int unit = texts.Unit(1);
    const double factor = unit != 0 ? 100.0 : 1.0;
    const auto value = [survival, factor](const uCModel& m, double x) {
        return factor * (survival ? m.Survival(x) : m.Distribution(x));
    };
    ChartData chart;
    if (!discrete) {
        chart.OpenXYData(n, 1000);
        chart.SetChartType(ChartType::Lines);
        StartModelChart(chart, models, texts, names);
        ScaleXAxis(chart, range.low, range.high, 1);
        ProbabilityValueAxis(chart, factor);
        SetChartTitles(chart, texts, 1, 2, unit + 3, 0, 0);
        for (int i = 0; i < n; ++i) {
            if (!models[size_t(i)]) continue;
            for (int k = 0; k < 1000; ++k) {
                const double x = PlotX(range, k);
                chart.SetXValue(i, k, x);
                chart.SetValue(i, k, value(*models[size_t(i)], x));
            }
            Step(progress);
        }
        return chart;
    }
    // A step from x to x + 1 at the height of F(x), then a hidden point that
    // keeps it apart from the next step.  Over more values than the widest
    // chart has pixel columns, the steps at each column's ends: F lies
    // between them inside the column.
    const double low = range.low + 1.0, high = range.high + 1.0;
    const int count = DiscretePoints(range);
    const bool reduced = double(count) > 2.0 * double(kChartMostColumns);
    const std::vector<double> at =
        reduced ? MonotoneColumnPoints(low, low + double(count) - 1.0) : std::vector<double>{};
    const int points = reduced ? int(at.size()) : count;
    std::vector<double> values(size_t(points), 0.0);
    chart.OpenXYData(n, 3 * points);
    chart.SetChartType(ChartType::Lines);
    StartModelChart(chart, models, texts, names);
    ScaleXAxis(chart, low, high, 0);
    ProbabilityValueAxis(chart, factor);
    SetChartTitles(chart, texts, 1, 2, unit + 3, 0, 0);
    for (int i = 0; i < n; ++i) {
        const uCModel* m = models[size_t(i)];
        if (!m) continue;
        if (!reduced)
            DiscreteFunctionValues(*m, low, points, survival, values.data());
        else if (const auto* d = dynamic_cast<const uCDiscreteFamily*>(m))
            d->DistributionAtAscending(at.data(), points, survival, values.data());
        else
            for (int j = 0; j < points; ++j)
                values[size_t(j)] = survival ? m->Survival(at[size_t(j)]) : m->Distribution(at[size_t(j)]);
        for (int j = 0; j < points; ++j) {
            // A kept step holds up to the next one, as F's own steps cover
            // every whole number between them.
            const double x = reduced ? at[size_t(j)] : low + double(j);
            const double end = reduced && j + 1 < points ? at[size_t(j) + 1] : x + 1.0;
            const double v = factor * values[size_t(j)];
            chart.SetXValue(i, 3 * j, x);
            chart.SetValue(i, 3 * j, v);
            chart.SetXValue(i, 3 * j + 1, end);
            chart.SetValue(i, 3 * j + 1, v);
            chart.SetXValue(i, 3 * j + 2, end);
            chart.SetValue(i, 3 * j + 2, kChartHidden);
        }
        Step(progress);
    }
    return chart;
}

// ---------------------------------------------------------------- the options dialogs

CharChoiceControls ChoiceControls(CharChoice choice) {
    switch (choice) {
    case CharChoice::DensityPlot:
        return {false, false, true, true};
    case CharChoice::FunctionPlot:
        return {true, true, false, true};
    case CharChoice::MomentTable:
    case CharChoice::PercentileTable:
        return {false, false, false, true};
    case CharChoice::ProbabilityForX:
    case CharChoice::PercentileForP:
        return {false, false, false, false};
    }
    return {};
}

namespace {
constexpr ModelCharMember kMembers[] = {
    {209, Activity::MODEL_CHARACTERISTICS_ADVANCED, HelpTopic::ModelCharacteristics, true, false},
    {464, Activity::MODEL_CHARACTERISTICS, HelpTopic::ModelCharacteristics, false, false},
    {481, Activity::MODEL_CHARACTERISTICS_ADVANCED_DISCRETE, HelpTopic::ModelCharacteristicsAdvancedDiscrete,
     true, true},
    {482, Activity::MODEL_CHARACTERISTICS_DISCRETE, HelpTopic::ModelCharacteristicsDiscrete, false, true},
};
} // namespace

std::span<const ModelCharMember> ModelCharMembers() {
    return kMembers;
}

const ModelCharMember* FindModelCharMember(int dialogId) {
    for (const ModelCharMember& m : kMembers)
        if (m.dialogId == dialogId) return &m;
    return nullptr;
}

bool OffersChoice(const ModelCharMember& member, CharChoice choice) {
    if (member.discrete) return choice != CharChoice::PercentileTable && choice != CharChoice::PercentileForP;
    return true;
}

} // namespace kv
