#include "core/DistributionFunctions.h"

#include <cmath>

#include "core/SpecialFunctions.h"

namespace kv {

// ---------------------------------------------------------------- normal (AS 66, AS 111)

double NormalTailDenominator(double a) {
    return a - 3.8052e-8 +
           1.00000615302 /
               (a + 0.000398064794 +
                1.98615381364 / (a - 0.151679116635 +
                                 5.29330324926 / (a + 4.8385912808 -
                                                  15.1508972451 / (a + 0.742380924027 +
                                                                   30.789933034 / (a + 3.99019417011)))));
}

namespace {

// Upper tail 1 - Phi(a) for a = |z| >= 0.
double NormalTail(double a) {
    const double y = a * a / 2;
    if (a <= 1.28) {
        return 0.5 - a * (0.398942280444 -
                          0.399903438504 * y /
                              (y + 5.75885480458 -
                               29.8213557808 / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
    }
    const double e = std::log(0.398942280385 / NormalTailDenominator(a)) - y;
    return std::fabs(e) >= kMaxExponent ? 0.0 : std::exp(e);
}

} // namespace

double NormalCdf(double z) {
    if (std::isnan(z) || z < -99) return 0;
    if (z >= 0) return 1 - NormalTail(z);
    return NormalTail(-z);
}

double NormalUpperTail(double z) {
    if (std::isnan(z)) return 1;
    if (z <= -8) return 1;
    if (z >= 21) return 0;
    if (z >= 0) return NormalTail(z);
    return 1 - NormalTail(-z);
}

double NormalQuantile(double p) {
    if (std::isnan(p)) return kNotAvailable;
    if (p <= 0) return -kNotAvailable;
    if (p >= 1) return kNotAvailable;
    if (p == 0.5) return 0;
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.42) {
        const double r = q * q;
        return q * (((-25.44106049637 * r + 41.39119773534) * r - 18.61500062529) * r + 2.50662823884) /
               ((((3.13082909833 * r - 21.06224101826) * r + 23.08336743743) * r - 8.4735109309) * r + 1);
    }
    if (p <= 1e-99) return -21;
    if (p + 1e-15 > 1) return 8;
    const double r = std::sqrt(-std::log(q <= 0 ? p : 1 - p));
    const double z = (((2.32121276858 * r + 4.85014127135) * r - 2.29796479134) * r - 2.78718931138) /
                     ((1.63706781897 * r + 3.54388924762) * r + 1);
    return q < 0 ? -z : z;
}

} // namespace kv
