#include "output/ChartAxes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/NumberText.h"

namespace kv {

namespace {

constexpr double kLargestEnd = 1e306; // steps of eight and labels past max stay finite
constexpr int kMaxLabels = 64;        // the rules give at most ten; a cap for safety

int ClampToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

double PowerOfTen(int e) {
    return std::pow(10.0, double(e));
}

std::string RealLabel(double v, int exponent, int decimals = 2) {
    std::string s;
    FormatReal(v, s, decimals, 4);
    // The fixed width keeps a blank where a column of numbers would have its
    // thousands separator ("- 100.00"); a label stands alone and drops it.
    if (s.size() > 1 && s[0] == '-' && s[1] == ' ') s.erase(1, 1);
    // A value a rounding error below zero is written as zero, without a sign.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.,", 1) == std::string::npos) s.erase(0, 1);
    return s + ExponentSuffix(exponent);
}

std::string IntegerLabel(double v, int exponent) {
    std::string s;
    FormatIntegerWidth(ClampToInt(v), s, 0);
    return s + ExponentSuffix(exponent);
}

// The whole-number step of integer data: 1 up to a range of 6, else about a
// seventh of the values, one more when the remainder would leave a whole step.
void IntegerStep(double range, double& step, double& count) {
    if (range <= 6) {
        step = 1;
        count = range + 1;
        return;
    }
    step = std::floor((range + 1) / 7.0001);
    const double m = std::trunc((range + 1) - (7 * step + 1));
    if (m >= step) step += 1;
    count = std::floor((range + 1) / step + 1);
}

// Moves the last label position inside the range onto max when it falls
// short of max by less than a fiftieth of a step (closer than the eye
// tells on any chart): the label then reads the end it is drawn at.
void LastLabelOnTheEnd(AxisLayout& a, std::vector<double>& values) {
    constexpr double kNearTheEnd = 1.0 / 50.0;
    for (size_t i = values.size(); i-- > 0;) {
        if (values[i] > a.max) continue;
        const double shortBy = a.max - values[i];
        if (shortBy > 0 && a.step > 0 && shortBy < kNearTheEnd * a.step) {
            values[i] = a.max;
            a.endLabel = int(i);
        }
        return;
    }
}

// Whether two neighbouring labels (blank ones left out) read alike.
bool Repeats(const std::vector<std::string>& labels) {
    const std::string* last = nullptr;
    for (const std::string& l : labels) {
        if (l.empty()) continue;
        if (last && *last == l) return true;
        last = &l;
    }
    return false;
}

// Real labels of steps that are not round read back within a twentieth of
// a step, so that each names the line it stands at and evenly spaced lines
// read evenly spaced ("0.036" at 0.0356, not "0.04").
constexpr double kPlacing = 0.05;
constexpr int kLeastDecimals = 2;
constexpr int kMostDecimals = 20;         // past the digits of any double's step
constexpr double kMantissaLimit = 999999; // from here FormatReal writes its own exponent
// Labels that stand for positions of their own (a bar's midpoint, a box
// plot's lines) read back within this share of a bar or a step: "99,999.904e4"
// under a midpoint of 999,999,044 stood 4 units off on bars 88 wide.
constexpr double kBarPlacing = 0.01;

std::vector<std::string> WriteRealLabels(const std::vector<double>& values, int exponent, int decimals) {
    std::vector<std::string> labels(values.size());
    const double scale = PowerOfTen(exponent);
    for (size_t i = 0; i < values.size(); ++i)
        if (!std::isnan(values[i])) labels[i] = RealLabel(values[i] / scale, exponent, decimals);
    return labels;
}

// Whether the labels of the values (blank where a value is NaN) read apart:
// no two neighbours alike, and each read back within `within` (half) of the
// distance to its nearer labelled neighbour.
bool ReadApart(const std::vector<std::string>& labels, const std::vector<double>& values,
               double within = 0.5) {
    if (Repeats(labels)) return false;
    std::vector<size_t> at;
    for (size_t i = 0; i < values.size(); ++i)
        if (!std::isnan(values[i])) at.push_back(i);
    for (size_t k = 0; k < at.size(); ++k) {
        double gap = INFINITY;
        if (k > 0) gap = std::fabs(values[at[k]] - values[at[k - 1]]);
        if (k + 1 < at.size()) gap = std::min(gap, std::fabs(values[at[k + 1]] - values[at[k]]));
        if (!std::isfinite(gap)) continue; // a lone label has no neighbour to be told from
        double back = NAN;
        ParseReal(labels[at[k]], back);
        const double v = values[at[k]];
        // The division by the power of ten and the reading back each add a
        // few units of the last place.
        if (!(std::fabs(back - v) <= gap * within + std::fabs(v) * 1e-15)) return false;
    }
    return true;
}

// The digits before the point of a number text grouped in threes with ","
// ("-4000.00" gives "-4,000.00"), as the program writes numbers; a text
// with an exponent is left as it is.
std::string GroupedThousands(std::string s) {
    if (s.find_first_of("eE") != std::string::npos) return s;
    const size_t first = s.find_first_of("0123456789");
    if (first == std::string::npos) return s;
    size_t end = s.find_first_not_of("0123456789", first);
    if (end == std::string::npos) end = s.size();
    for (size_t at = end; at > first + 3; at -= 3)
        s.insert(at - 3, 1, ',');
    return s;
}

} // namespace

std::vector<std::string> PlacedRealLabels(const std::vector<double>& values, double within, int& exponent) {
    const auto placed = [within](const std::string& label, double v) {
        double back = NAN;
        ParseReal(label, back);
        // The division by the power of ten and the reading back each add a
        // few units of the last place.
        return std::fabs(back - v) <= within + std::fabs(v) * 1e-15;
    };
    std::vector<std::string> labels(values.size());
    if (exponent == 0) {
        // Plain numbers: one count of decimals for all, 2 or as many more as
        // place every label.
        for (int d = kLeastDecimals; d <= kMostDecimals; ++d) {
            labels = WriteRealLabels(values, 0, d);
            bool all = !Repeats(labels);
            for (size_t i = 0; all && i < values.size(); ++i)
                all = !std::isfinite(values[i]) || placed(labels[i], values[i]);
            if (all) break;
        }
        return labels;
    }
    // Each label in the exponent form of its own value, the mantissa in
    // [1, 10) ("9.99999044e8", not "99,999.904e4"), all with one count of
    // decimals: the fewest (2 at least) that place every label ("1.429e-3,
    // 1.571e-3", not "1.429e-3, 1.57e-3").
    const auto write = [](double v, int d) {
        if (!std::isfinite(v) || v == 0) return RealLabel(v, 0, d);
        // The decimal form of the double itself, correctly rounded (no
        // division by a power of ten to round first), its mantissa in
        // [1, 10) whatever the rounding.
        char buffer[64];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, d);
        if (ec != std::errc()) return RealLabel(v, 0, d);
        const std::string text(buffer, end);
        const size_t mark = text.find('e');
        int e = 0;
        const char* from = text.data() + mark + 1;
        if (*from == '+') ++from;
        std::from_chars(from, text.data() + text.size(), e);
        return text.substr(0, mark) + ExponentSuffix(e);
    };
    double largest = 0;
    int decimals = kLeastDecimals;
    for (const double v : values) {
        if (!std::isfinite(v) || v == 0) continue;
        largest = std::max(largest, std::fabs(v));
        // Correctly rounded, a label is off by its own last digit alone: no
        // slack (it would place a label of 1e12 a few units of the last
        // place, several bars, away).
        while (decimals < kMostDecimals) {
            double back = NAN;
            ParseReal(write(v, decimals), back);
            if (back == v || std::fabs(back - v) <= within) break;
            ++decimals;
        }
    }
    // Two neighbours the doubles cannot tell apart by these decimals: more.
    for (;;) {
        for (size_t i = 0; i < values.size(); ++i)
            if (!std::isnan(values[i])) labels[i] = write(values[i], decimals);
        if (decimals >= kMostDecimals || !Repeats(labels)) break;
        ++decimals;
    }
    if (largest > 0) {
        exponent = int(std::floor(std::log10(largest)));
        if (largest < PowerOfTen(exponent)) --exponent;
    }
    return labels;
}

std::vector<std::string> DistinctRealLabels(const std::vector<double>& values, int& exponent) {
    double largest = 0;
    for (double v : values)
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // Large values may take a smaller exponent (more digits before the point,
    // "100,000.01e3") while those stay short of FormatReal's own exponent
    // form; then, and for small values at once, more decimals.
    int e = exponent;
    for (;;) {
        std::vector<std::string> labels = WriteRealLabels(values, e, kLeastDecimals);
        if (ReadApart(labels, values, kPlacing)) {
            exponent = e;
            return labels;
        }
        if (e <= 0 || !(largest / PowerOfTen(e - 1) < kMantissaLimit)) break;
        --e;
    }
    std::vector<std::string> labels;
    for (int d = kLeastDecimals + 1; d <= kMostDecimals; ++d) {
        labels = WriteRealLabels(values, e, d);
        if (ReadApart(labels, values, kPlacing)) break;
    }
    exponent = e;
    return labels;
}

namespace {

// Whole-number labels of the values: text(v / 10^e) and the suffix, where
// text writes a whole number (rounded or cut as the axis asks).  The common
// exponent where those read apart; else the first smaller one (more digits
// before the point, down to none) that does.  A whole-number label holds at
// most the int range, so values that no exponent tells apart within it
// (1e10 and 1e10 + 1) take real labels, with decimals, where those read
// apart.  Neighbours a few thousand apart near 1e8 would otherwise all read
// "99e6" or "100e6", and 1,000,600 among steps of 900 "1,000e3".
template <typename Text>
std::vector<std::string> WholeLabels(const std::vector<double>& values, int& exponent, const Text& text) {
    constexpr double kWholeLimit = 2147483646; // the largest count an int label holds
    const auto write = [&](int e) {
        std::vector<std::string> labels;
        labels.reserve(values.size());
        const double scale = PowerOfTen(e);
        for (double v : values)
            labels.push_back(std::isnan(v) ? std::string() : text(v / scale) + ExponentSuffix(e));
        return labels;
    };
    double largest = 0;
    for (double v : values)
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // Up to seven digits a whole number reads best in full ("0, 17,000, 34,000"
    // rather than "0e3, 17e3, 34e3"); the common exponent serves larger ones.
    constexpr double kInFullBelow = 1e7;
    if (largest < kInFullBelow && exponent > 0) exponent = 0;
    std::vector<std::string> common = write(exponent);
    if (ReadApart(common, values)) return common;
    for (int e = exponent - 1; e >= 0 && largest / PowerOfTen(e) < kWholeLimit; --e) {
        std::vector<std::string> finer = write(e);
        if (ReadApart(finer, values)) {
            exponent = e;
            return finer;
        }
    }
    int e = exponent;
    std::vector<std::string> real = DistinctRealLabels(values, e);
    if (!ReadApart(real, values)) return common; // equal values: nothing tells them apart
    exponent = e;
    return real;
}

std::string RoundedWhole(double v) {
    return IntegerLabel(std::floor(v + 0.5), 0);
}

std::string CutWhole(double v) {
    return IntegerLabel(std::trunc(v), 0);
}

// printf's "%.*f" or "%.*g", without the locale's decimal mark.
std::string PrintfText(double v, int digits, bool significant) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v,
                                 significant ? std::chars_format::general : std::chars_format::fixed, digits);
    // Only a fixed form of a huge value can outgrow the buffer; the general
    // form of 17 digits always fits.
    if (r.ec != std::errc{}) return PrintfText(v, 17, true);
    return std::string(buf, r.ptr);
}

} // namespace

std::vector<std::string> TickLabelTexts(const std::vector<double>& ticks, int digits, bool significant) {
    const auto write = [&](int n) {
        std::vector<std::string> labels;
        for (double v : ticks)
            labels.push_back(GroupedThousands(PrintfText(v, n, false)));
        return labels;
    };
    if (!significant) {
        // Neighbours that read alike (values far from zero in a narrow
        // range) take as many more decimals as tell them apart, all of them
        // alike; values no fixed decimals tell apart (1e-300 from 2e-300)
        // take the exponent form below.
        int n = std::clamp(digits, 0, 17);
        std::vector<std::string> labels = write(n);
        while (n < kMostDecimals && !ReadApart(labels, ticks))
            labels = write(++n);
        if (ReadApart(labels, ticks)) return labels;
    }
    // Values far from 1 in size: the common exponent and one count of
    // decimals, the form of the X axis and the bar labels ("200.00e303"
    // beside "35.46e303", not "2e+305"; "100,000.02e4", not "1.0000002e+09"
    // beside "1e+09").
    double lo = NAN, hi = NAN;
    for (double v : ticks) {
        if (!std::isfinite(v)) continue;
        if (std::isnan(lo)) lo = v;
        hi = v;
    }
    int exponent = std::isnan(lo) ? 0 : CommonExponent(lo, hi);
    return DistinctRealLabels(ticks, exponent);
}

std::vector<size_t> ThinnedLabels(const std::vector<LabelExtent>& extents, double gap) {
    const auto overlap = [&](size_t i, size_t j) {
        const LabelExtent& a = extents[i];
        const LabelExtent& b = extents[j];
        return a.hi + gap > b.lo && b.hi + gap > a.lo;
    };
    const size_t n = extents.size();
    // Every k-th from the first, all apart.
    const auto fits = [&](size_t k) {
        for (size_t i = k; i < n; i += k)
            if (overlap(i - k, i)) return false;
        return true;
    };
    const auto every = [&](size_t k) {
        std::vector<size_t> kept;
        for (size_t i = 0; i < n; i += k)
            kept.push_back(i);
        return kept;
    };
    if (n == 0) return {};
    for (size_t k = 1; k < n; ++k) {
        if (!fits(k)) continue;
        // A longer stride that ends on the last label and keeps as many.
        const size_t kept = (n - 1) / k + 1;
        for (size_t longer = k; longer < n && (n - 1) / longer + 1 == kept; ++longer)
            if ((n - 1) % longer == 0 && fits(longer)) return every(longer);
        return every(k);
    }
    // Not even two fit apart: the first alone.
    return {0};
}

int CommonExponent(double a, double b) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    if (!(m > 0) || !std::isfinite(m)) return 0;
    int e = int(std::floor(std::log10(m))) - 1;
    if (e > -3 && e < 4) e = 0;
    if (e > 3) e -= 1;
    return e;
}

std::string ExponentSuffix(int exponent) {
    if (exponent == 0) return {};
    std::string s;
    FormatIntegerWidth(exponent, s, 0);
    return "e" + s;
}

bool SaneAxisRange(double& min, double& max) {
    bool changed = false;
    if (!std::isfinite(min) || !std::isfinite(max)) {
        min = 0.0;
        max = 1.0;
        return true;
    }
    if (min > max) {
        std::swap(min, max);
        changed = true;
    }
    if (min < -kLargestEnd || max > kLargestEnd) {
        min = std::clamp(min, -kLargestEnd, kLargestEnd);
        max = std::clamp(max, -kLargestEnd, kLargestEnd);
        changed = true;
    }
    // Narrower than eight to sixteen units of the last place (or 1e-305 near
    // zero): the steps could not be told apart, so widen around the middle.
    // Data far from zero with a small spread (-1e12 + N(0, 1e-3), fifty units
    // of the last place) keep their own range, their labels as many digits
    // as tell them apart.
    const double m = std::max(std::fabs(min), std::fabs(max));
    if (max - min <= std::max(m * 0x1p-49, 1e-305)) {
        const double centre = min / 2 + max / 2;
        const double half = std::fabs(centre) > 1e-300 ? std::fabs(centre) * 0.05 : 1.0;
        min = centre - half;
        max = centre + half;
        changed = true;
    }
    return changed;
}

AxisLayout ScaleXAxisLayout(double min, double max, int real) {
    AxisLayout a;
    if (real) {
        a.widened = SaneAxisRange(min, max);
    } else {
        // Whole numbers: an empty range becomes the value's neighbours.
        if (std::isfinite(min) && std::isfinite(max) && min == max && std::fabs(min) < kLargestEnd) {
            min -= 1;
            max += 1;
            a.widened = true;
        }
        a.widened = SaneAxisRange(min, max) || a.widened;
    }
    a.exponent = CommonExponent(max, min);
    // Whole numbers need no negative power: their steps are at least 1.
    if (!real && a.exponent < 0) a.exponent = 0;
    const double range = max - min;
    double count = 0;
    if (real) {
        a.decimals = 2;
        count = 8;
        a.step = range / 7.0001;
    } else {
        a.decimals = 0;
        IntegerStep(range, a.step, count);
    }
    a.min = min;
    a.max = max;
    a.clearStyle20 = true;
    std::vector<double> values;
    for (int i = 0; i <= count && i < kMaxLabels; ++i)
        values.push_back(i * a.step + min);
    LastLabelOnTheEnd(a, values);
    a.labels = real ? DistinctRealLabels(values, a.exponent) : WholeLabels(values, a.exponent, RoundedWhole);
    return a;
}

AxisLayout ScaleYAxisLayout(double min, double max, int intervalCode, int real, int fiveIntervals) {
    AxisLayout a;
    if (!real && std::isfinite(min) && std::isfinite(max) && min == max && std::fabs(min) < kLargestEnd) {
        min -= 1;
        max += 1;
        a.widened = true;
    }
    a.widened = SaneAxisRange(min, max) || a.widened;
    const double range = max - min;
    if (real) {
        if (intervalCode == -1234)
            a.step = range / 7.0001;
        else if (fiveIntervals)
            a.step = range / 5.0001;
        else
            a.step = range / 6.0001;
    } else {
        double count = 0;
        IntegerStep(range, a.step, count);
    }
    a.min = min;
    a.max = max;
    a.decimals = real ? AxisDecimals(min, max) : 0;
    a.clearStyle20 = fiveIntervals != 0;
    return a;
}

int AxisDecimals(double min, double max) {
    const double r = max - min;
    for (int i = 2; i <= 15; ++i)
        if (PowerOfTen(i) * r > 10) return i;
    return 16;
}

ValueAxisTicks RoundValueAxisTicks(double min, double max, double step, int decimals) {
    ValueAxisTicks t{step, min, decimals};
    const double range = max - min;
    // Every double from 2^52 up is a whole number: a step there is no step of
    // whole-number data.
    const bool whole = step == std::floor(step) && step < 4.5e15;
    if (!(step > 0) || !std::isfinite(step) || !(range > 0) || !std::isfinite(range) || whole) return t;
    const double wanted = range / step;
    const int p = int(std::floor(std::log10(step)));
    static constexpr double kMantissas[] = {1, 2, 2.5, 5};
    double best = step, bestMiss = INFINITY;
    int bestDecimals = decimals;
    for (int q = p - 1; q <= p + 1; ++q) {
        for (double m : kMantissas) {
            // A negative power divides, so that 0.05 is the double nearest 5/100.
            const double s = q < 0 ? m / PowerOfTen(-q) : m * PowerOfTen(q);
            const double miss = std::fabs(range / s - wanted);
            if (miss < bestMiss || (miss == bestMiss && s > best)) {
                best = s;
                bestMiss = miss;
                bestDecimals = std::max(0, -q) + (m == 2.5 ? 1 : 0);
            }
        }
    }
    // Multiples of the step beyond 2^52 of it are not whole multiples any
    // more: such a step stays as the owner gave it.
    const double k = std::floor(min / best);
    if (!std::isfinite(best) || !(std::fabs(k) < 4.5e15)) return t;
    t.step = best;
    t.anchor = k * best;
    t.decimals = std::clamp(std::max(decimals, bestDecimals), 0, 16);
    return t;
}

BinAxisLayout BinAxisLabels(int n, double first, double start, double width, int centred) {
    BinAxisLayout b;
    b.min = std::isfinite(first) ? first : 0.0;
    b.decimals = centred ? 2 : 0;
    if (n <= 0 || !std::isfinite(start) || !std::isfinite(width)) return b; // no labels rather than "nan"

    int k = std::max(1, (n - 1) / 7);
    const long long m = std::min<long long>(8, static_cast<long long>(k) * n);
    const long long r = n - (m - 1) * k - 1;
    if (r >= k) ++k;
    b.step = k;
    const double labelled = std::floor(double(n - 1) / k + 1);
    const double hi = start + (k * labelled) * width - (centred ? width / 2 : width);
    const double lo = start + (centred ? width / 2 : width);
    b.exponent = CommonExponent(hi, lo);
    // Only the labelled bars: every k-th whole number from `first` on (a
    // chart of tens of thousands of bars labels eight of them).
    double rest = std::fmod(std::trunc(b.min), double(k)); // exact at any magnitude
    if (rest < 0) rest += k;
    std::vector<int> bars;
    std::vector<double> values;
    for (long long i = rest == 0 ? 0 : k - static_cast<long long>(rest); i < n; i += k) {
        bars.push_back(int(i));
        values.push_back(start + double(i) * width + (centred ? width / 2 : 0.0));
    }
    // Whole numbers round to the exponent as the axes of values do, so that
    // a model's mass and distribution charts over one range read the same
    // ends (1,073,577,600 read "107,357e4" under a bar and "107,358e4" on
    // the axis).
    // A bar that starts between two whole numbers (at 2.5) is labelled with
    // its start as it is, not with the whole number above it.
    const bool wholeStarts = std::all_of(values.begin(), values.end(),
                                         [](double v) { return !std::isfinite(v) || v == std::floor(v); });
    if (!centred && !wholeStarts) b.decimals = kLeastDecimals;
    std::vector<std::string> texts =
        centred || !wholeStarts ? PlacedRealLabels(values, kBarPlacing * std::fabs(width), b.exponent)
                                : WholeLabels(values, b.exponent, RoundedWhole);
    b.labels.reserve(bars.size());
    for (size_t i = 0; i < bars.size(); ++i)
        b.labels.push_back({bars[i], std::move(texts[i])});
    return b;
}

namespace {

// The first step of a list with n div step <= limit; the last one when none is.
template <size_t N> bool FirstStepWithin(const int (&steps)[N], int n, int limit, int& step, int& count) {
    for (int s : steps) {
        step = s;
        count = n / s;
        if (count <= limit) return true;
    }
    return false;
}

} // namespace

bool ChooseAxisStep(int n, int limit, int& step, int& count) {
    static constexpr int kSteps[] = {1,   2,    3,    4,    5,     10,    25,     50,     100,
                                     250, 1000, 2500, 5000, 10000, 50000, 100000, 500000, 1000000};
    return FirstStepWithin(kSteps, n, limit, step, count);
}

bool ChooseLabelStep(int h, int limit, int& step, int& count) {
    static constexpr int kSteps[] = {1,   2,    3,    4,     5,     10,     25,     50,     100,
                                     250, 1000, 5000, 10000, 50000, 100000, 500000, 1000000};
    const bool fits = FirstStepWithin(kSteps, h, limit, step, count);
    count = int(std::floor(double(h) / step));
    return fits;
}

int BoxPlotExponent(double min, double max) {
    const double m = std::max(std::fabs(min), std::fabs(max));
    if (!(m > 0) || !std::isfinite(m)) return 0;
    const int l = int(std::floor(std::log10(m)));
    if (l <= -2) return l - 1;
    if (l >= 5) return l - 2;
    return 0;
}

AxisLayout BoxPlotAxisLayout(double min, double max, bool real) {
    AxisLayout a;
    a.widened = SaneAxisRange(min, max);
    a.min = min;
    a.max = max;
    a.exponent = BoxPlotExponent(min, max);
    int count = 8;
    if (real) {
        a.decimals = 2;
        a.step = (max - min) / 7.001;
    } else {
        a.decimals = 0;
        int step = 1;
        ChooseLabelStep(ClampToInt(std::floor(max - min + 1 + 0.5)), 8, step, count);
        a.step = step;
    }
    std::vector<double> values;
    for (int j = 0; j <= count && j < kMaxLabels; ++j)
        values.push_back(min + j * a.step);
    LastLabelOnTheEnd(a, values);
    a.labels = real ? PlacedRealLabels(values, kBarPlacing * a.step, a.exponent)
                    : WholeLabels(values, a.exponent, CutWhole);
    return a;
}

} // namespace kv
