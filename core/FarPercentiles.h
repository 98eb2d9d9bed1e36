#pragma once
// The one rule for percentiles far out in a tail.  For 0 < p < 1 every
// family's Quantile and UpperQuantile give the true value rounded to the
// nearest double, however small p is: a value beyond the largest double is
// infinity with its sign (never a finite stand-in such as 1e99), and a value
// nearer to a finite end than the doubles next to that end is the end itself
// (never p, never 0 in place of a value a double holds).  The sentinels
// -1.1e99 and 1.1e99 stand only for the unbounded ends at p = 0 and p = 1.
// Where the value shown therefore is not the percentile's own digits, the
// calculators and the percentile tables say so in words
// (applications/ModelCharacteristics: FarPercentileKind).

#include <cmath>
#include <limits>

namespace kv {

// A percentile beyond the largest double: +-kBeyondDoubles.
inline constexpr double kBeyondDoubles = std::numeric_limits<double>::infinity();

// scale e^w rounded to a double: the product where e^w and the product are
// normal doubles (an ulp or two), else exp(w + ln scale) (within
// 2e-16 |w + ln scale| relative), so that neither factor leaves the range
// alone; infinity beyond the largest double and 0 below the smallest.
inline double ScaledExp(double scale, double w) {
    constexpr double smallest = std::numeric_limits<double>::min();
    const double e = std::exp(w);
    if (e >= smallest && e <= std::numeric_limits<double>::max()) {
        const double v = scale * e;
        if (v >= smallest && v <= std::numeric_limits<double>::max()) return v;
    }
    return std::exp(w + std::log(scale));
}

} // namespace kv
