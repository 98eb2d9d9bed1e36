#include "core/LogPairs.h"

#include <cmath>

namespace kv {

namespace {

// ln 2 split so that k ln2Hi is exact for |k| < 2^20 (the upper part has
// its low 21 bits zero).
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;

LogPair FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

} // namespace

LogPair TwoSum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

LogPair PairSum(LogPair x, LogPair y) {
    const LogPair s = TwoSum(x.hi, y.hi);
    return FastTwoSum(s.hi, s.lo + x.lo + y.lo);
}

LogPair PairSum(LogPair x, double b) {
    const LogPair s = TwoSum(x.hi, b);
    return FastTwoSum(s.hi, s.lo + x.lo);
}

LogPair PairProduct(double a, LogPair y) {
    const double p = a * y.hi;
    return FastTwoSum(p, std::fma(a, y.hi, -p) + a * y.lo);
}

LogPair PairProduct(LogPair x, LogPair y) {
    const double p = x.hi * y.hi;
    return FastTwoSum(p, std::fma(x.hi, y.hi, -p) + x.hi * y.lo + x.lo * y.hi);
}

LogPair LogOfPair(double x) {
    // 0, infinity and NaN as the C library gives them, with no second part.
    if (!(x > 0) || !std::isfinite(x)) return {std::log(x), 0};
    int k = 0;
    double m = std::frexp(x, &k);
    if (m < 0.70710678118654752) {
        m *= 2;
        --k;
    }
    // ln m = 2 atanh(s), s = (m - 1)/(m + 1) within 0.172: 2 s as a pair
    // (m - 1 exact, m + 1 a pair, the quotient's remainder exact) and the
    // rest 2 s (s^2/3 + s^4/5 + ...), at most 0.0034, in doubles; the
    // series' terms to s^24 fall below 1e-19 of it.
    const double f = m - 1;
    const LogPair den = TwoSum(m, 1.0);
    const double s = f / den.hi;
    const double sLo = (std::fma(-s, den.hi, f) - s * den.lo) / den.hi;
    const double t = s * s;
    double poly = 0;
    for (int j = 12; j >= 1; --j)
        poly = 1.0 / (2 * j + 1) + t * poly;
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
