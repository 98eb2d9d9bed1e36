#include "core/LogPairs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

namespace {

// ln 2 split so that k ln2Hi is exact for |k| < 2^20 (the upper part has
// its low 21 bits zero).
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;

} // namespace

LogPair LogOfPair(double x) {
    // 0, infinity and NaN as the C library gives them, with no second part.
    if (!(x > 0) || !std::isfinite(x)) return {std::log(x), 0};
    // x = 2^k m, m in [0.707, 1.414): from the bits where x is normal.
    int k = 0;
    double m = 0;
    if (x >= std::numeric_limits<double>::min()) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        k = static_cast<int>(bits >> 52) - 1023;
        m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
        if (m >= 1.4142135623730951) {
            m *= 0.5;
            ++k;
        }
    } else {
        m = std::frexp(x, &k);
        if (m < 0.70710678118654752) {
            m *= 2;
            --k;
        }
    }
    // ln m = 2 atanh(s), s = (m - 1)/(m + 1) within 0.172: 2 s as a pair
    // (m - 1 exact, m + 1 a pair, the quotient's remainder exact) and the
    // rest 2 s (s^2/3 + s^4/5 + ...), at most 0.0034, in doubles; the
    // series' terms to s^24 (Estrin's scheme) fall below 1e-19 of it.
    const double f = m - 1;
    const LogPair den = TwoSum(m, 1.0);
    const double s = f / den.hi;
    const double sLo = (std::fma(-s, den.hi, f) - s * den.lo) / den.hi;
    const double t = s * s, t2 = t * t, t4 = t2 * t2, t8 = t4 * t4;
    // (1/(2j + 1) as constants: their rounding is 1e-17 of a rest of 0.0034.)
    const double q0 = 1.0 / 3 + t * (1.0 / 5), q1 = 1.0 / 7 + t * (1.0 / 9);
    const double q2 = 1.0 / 11 + t * (1.0 / 13), q3 = 1.0 / 15 + t * (1.0 / 17);
    const double q4 = 1.0 / 19 + t * (1.0 / 21), q5 = 1.0 / 23 + t * (1.0 / 25);
    const double poly = (q0 + q1 * t2) + (q2 + q3 * t2) * t4 + (q4 + q5 * t2) * t8;
    const LogPair lnM = PairSum(LogPair{2 * s, 2 * sLo}, 2 * s * t * poly);
    const double kk = k;
    return PairSum(LogPair{kk * kLn2Hi, kk * kLn2Lo}, lnM);
}

LogPair LogOfQuotient(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || !(a > 0) || !(b > 0)) return {std::log(a) - std::log(b), 0};
    // As the difference of the two logarithms: a quotient that leaves the
    // normal doubles would have lost its digits.
    const LogPair lb = LogOfPair(b);
    return PairSum(LogOfPair(a), LogPair{-lb.hi, -lb.lo});
}

double ExpOfPair(LogPair e, double w) {
    // Below the normal doubles exp(hi) itself would be rounded to their
    // spacing before w and lo come in: taken 2^512 higher and scaled back
    // once at the end.
    if (e.hi < -700) {
        const LogPair s = TwoSum(e.hi, 512 * kLn2Hi);
        return std::ldexp(std::exp(s.hi) * w * (1 + (s.lo + e.lo + 512 * kLn2Lo)), -512);
    }
    return std::exp(e.hi) * w * (1 + e.lo);
}

double ScaledExpOfPair(double scale, LogPair e) {
    return ExpOfPair(PairSum(e, LogOfPair(scale)));
}

} // namespace kv
