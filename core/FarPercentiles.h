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

// The same rule for the probabilities themselves: F and S give the true
// value rounded to a double wherever a double holds it, the subnormals
// included, and 0 only below the smallest one; never 0 for a tail below the
// engine's 1e-99 (the percentile at 1e-300 gives back F or S of 1e-300).
// What reads F or S and takes its logarithm (A², the P-P measures) keeps its
// own bounds on the logarithm.  A tail formed through its logarithm L is
// TailFromLog(L): e^L rounded, so 0 only below ln of the smallest
// subnormal (-744.44) and 1 at L = 0.
inline double TailFromLog(double logTail) {
    return std::exp(logTail);
}

// The exponent beyond which e^-y lies below half the smallest subnormal and
// rounds to 0: a tail exp(-t) with t past it is 0.
inline constexpr double kTailUnderflow = 745.2;

// The logistic tail 1/(e^y + 1) with ex = e^y at hand wherever y <= 700
// (ExpMany's or std::exp's; e^y + 1 stays finite there): beyond, e^-y
// itself (the 1 of the sum lies far below e^y's last digit); 0 for a NaN y.
inline double LogisticTailGivenExp(double y, double ex) {
    if (y <= 700.0) return 1.0 / (ex + 1.0);
    return y > 700.0 ? TailFromLog(-y) : 0.0;
}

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
