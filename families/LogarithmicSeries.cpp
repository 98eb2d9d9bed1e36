#include "families/LogarithmicSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/Random.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

double SeriesMean(double theta) {
    return -theta / ((1.0 - theta) * std::log1p(-theta));
}

constexpr int kThetaRounds = 300;

// e^x E1(x) for x > 0, E1 the exponential integral: up to 1 its power
// series -gamma - ln x + x - x^2/(2 2!) + x^3/(3 3!) - ... (the terms cancel
// by at most a factor 4 there), above it the continued fraction
// 1/(x + 1 - 1/(x + 3 - 4/(x + 5 - 9/(x + 7 - ...)))) (modified Lentz; some
// forty steps at x = 1, a handful from 30 on).  Both within a few ulps.
double ScaledExponentialIntegral(double x) {
    if (x <= 1.0) {
        double power = 1.0, series = 0.0;
        for (int j = 1; j <= 40; ++j) {
            power *= x / j;
            const double term = power / j;
            series += j % 2 == 1 ? term : -term;
            if (term <= 1e-17 * std::fabs(series)) break;
        }
        return std::exp(x) * (series - std::log(x) - std::numbers::egamma);
    }
    constexpr double kTiny = 1e-300;
    double b = x + 1.0, c = 1.0 / kTiny, d = 1.0 / b, h = d;
    for (int i = 1; i <= 500; ++i) {
        const double an = -static_cast<double>(i) * i;
        b += 2.0;
        d = an * d + b;
        d = 1.0 / (std::fabs(d) < kTiny ? kTiny : d);
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        const double step = c * d;
        h *= step;
        if (std::fabs(step - 1.0) <= 1e-16) break;
    }
    return h;
}

// The coefficients b_n of u/(1 - e^-u) = sum b_n u^n (B_n/n!, with b_1 =
// +1/2; the odd ones past it are 0), to b_40.
constexpr double kBernoulliRatios[41] = {1.0,
                                         0.5,
                                         8.3333333333333333e-2,
                                         0.0,
                                         -1.3888888888888889e-3,
                                         0.0,
                                         3.3068783068783069e-5,
                                         0.0,
                                         -8.2671957671957672e-7,
                                         0.0,
                                         2.0876756987868099e-8,
                                         0.0,
                                         -5.2841901386874932e-10,
                                         0.0,
                                         1.3382536530684679e-11,
                                         0.0,
                                         -3.3896802963225829e-13,
                                         0.0,
                                         8.5860620562778446e-15,
                                         0.0,
                                         -2.1748686985580619e-16,
                                         0.0,
                                         5.5090028283602295e-18,
                                         0.0,
                                         -1.3954464685812523e-19,
                                         0.0,
                                         3.5347070396294675e-21,
                                         0.0,
                                         -8.9535174270375469e-23,
                                         0.0,
                                         2.2679524523376831e-24,
                                         0.0,
                                         -5.7447906688722024e-26,
                                         0.0,
                                         1.4551724756148649e-27,
                                         0.0,
                                         -3.6859949406653102e-29,
                                         0.0,
                                         9.3367342570950447e-31,
                                         0.0,
                                         -2.3650224157006299e-32};

} // namespace

LogSeriesDecay LogSeriesDecayOf(double theta) {
    // L = -ln(1 - r) = r + r^2/2 + (r^3/3 + r^4/4 + ...): r exact, r^2/2 to
    // twice a double's precision (fma), and the rest, at most 0.2 of L for r
    // up to 0.4, to a few of its own ulps; log1p below theta = 0.6.
    const double r = 1.0 - theta;
    if (!(theta >= 0.6) || !(theta < 1.0)) return {-std::log(theta), 0.0};
    const double half = 0.5 * (r * r), halfLo = 0.5 * std::fma(r, r, -r * r);
    double power = r * r, rest = 0.0;
    for (int j = 3; j <= 80; ++j) {
        power *= r;
        const double term = power / j;
        rest += term;
        if (term <= 1e-18 * rest) break;
    }
    const double s = r + half;
    const double lo = ((r - s) + half) + (halfLo + rest);
    const double hi = s + lo;
    return {hi, lo - (hi - s)};
}

double LogSeriesScaledTail(double m, LogSeriesDecay decay) {
    // sum_{j >= m} theta^j/j = int_L^inf e^(-m u)/(1 - e^-u) du (theta^j/j =
    // int_L^inf e^(-j u) du summed as a geometric series); below u = 1 the
    // factor is 1/u + h(u), h(u) = sum_{n >= 1} b_n u^(n - 1), above it the
    // geometric series again:
    //   e^(m L) (E1(m L) - E1(m)) + sum_n b_n Jn + e^(-m (1 - L)) sum_{i >= 0} e^-i/(m + i),
    // Jn = e^(m L) int_L^1 u^(n - 1) e^(-m u) du, by the upward recurrence
    // J(n + 1) = (L^n - e^(-m (1 - L)))/m + (n/m) Jn (parts), which keeps its
    // rounding (the factor n/m below 1 to n = 32 and close to it beyond,
    // where the terms no longer count).
    const double L = decay.hi;
    const double x = m * L;
    const double a = m - x; // m (1 - L)
    const double eU = a < 745.0 ? std::exp(-a) : 0.0;
    double sum = ScaledExponentialIntegral(x) - eU * ScaledExponentialIntegral(m);
    double j = -std::expm1(-a) / m; // J1
    double h = kBernoulliRatios[1] * j;
    double power = 1.0;
    for (int n = 1; n + 1 <= 40; ++n) {
        power *= L;
        j = (power - eU) / m + (n / m) * j;
        const double term = kBernoulliRatios[n + 1] * j;
        h += term;
        if (term != 0.0 && std::fabs(term) <= 1e-17 * (sum + h)) break;
    }
    if (eU > 0.0) {
        double beyond = 0.0, e = 1.0;
        for (int i = 0; i < 42; ++i) {
            beyond += e / (m + i);
            e *= 0.36787944117144233; // 1/e
        }
        sum += eU * beyond;
    }
    return sum + h;
}

int LogSeriesThetaFromMean(double mean, double* theta) {
    using LS = uCF_Logarithmic_Series;
    if (!std::isfinite(mean)) return FitResult::NotEstimableData;
    RegulaFalsiBracket br{LS::kSmallestTheta, SeriesMean(LS::kSmallestTheta), LS::kLargestTheta,
                          SeriesMean(LS::kLargestTheta)};
    if (mean <= 1.0 || mean < br.fLo || mean > br.fHi) return FitResult::NotEstimableData;
    const double half = 1.0 / std::log(2.0); // mu(0.5)
    const double g = half - mean;
    if (g <= 0.0) {
        br.xLo = 0.5;
        br.fLo = half;
    } else {
        br.xHi = 0.5;
        br.fHi = half;
    }
    const double band = 1e-8 * mean;
    const RegulaFalsiResult r = BracketedRegulaFalsi(
        SeriesMean, mean, br, g, kThetaRounds, [](double d) { return d > 0.0; },
        [&](double mu) { return std::fabs(mu - mean) <= band; },
        [](double lo, double hi) { return lo + 1e-8 * hi > hi; });
    if (r.limitReached) return FitResult::NotEstimableData;
    *theta = r.x;
    return FitResult::Fitted;
}

uCF_Logarithmic_Series::uCF_Logarithmic_Series() : uCDiscreteFamily(FamilyCode::LogarithmicSeries, kLayout) {}

std::unique_ptr<uCModel> uCF_Logarithmic_Series::NewModel() {
    return std::make_unique<uCF_Logarithmic_Series>();
}

void uCF_Logarithmic_Series::UpdateConstants() {
    const double theta = Theta();
    m_c = -1.0 / std::log1p(-theta);
    m_logC = std::log(m_c);
    m_logTheta = std::log(theta);
    m_decay = LogSeriesDecayOf(theta);
}

double uCF_Logarithmic_Series::IntegralTail(double m) const {
    // c e^(-m L) times the scaled sum, e^(-m L) from m L to twice a
    // double's precision: its rounding would cost m L ulps of S otherwise.
    const double xHi = m * m_decay.hi;
    const double xLo = std::fma(m, m_decay.hi, -xHi) + m * m_decay.lo;
    if (xHi > 800.0) return 0.0;
    const double rest = m_c * LogSeriesScaledTail(m, m_decay);
    if (xHi <= 600.0) return std::exp(-xHi) * (rest * std::exp(-xLo));
    // Near the smallest doubles e^(-m L) 2^1024 (m L less 1024 ln 2, exact
    // by the high part of ln 2 with its trailing zeros) and the product
    // scaled back once: a subnormal S rounded once, not twice.
    constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
    const double yHi = xHi - 1024.0 * kLn2Hi, yLo = xLo - 1024.0 * kLn2Lo;
    return std::ldexp(std::exp(-yHi) * (rest * std::exp(-yLo)), -1024);
}

double uCF_Logarithmic_Series::DirectTail(double m) const {
    // theta^m (1/m + theta/(m + 1) + theta^2/(m + 2) + ...), the terms
    // falling by theta or faster (some 80 for theta below 0.61).  theta^m
    // as f^m 2^(e m), f = theta 2^-e within [1/sqrt 2, sqrt 2], so that the
    // power keeps its digits (no exponent of m ln theta to round) and a
    // subnormal S is rounded once.
    // S is below c theta^m: 0 past e^-800 (and where c itself overflows, at
    // theta below 6e-309, where S is below theta).
    if (!(m * m_decay.hi - m_logC <= 800.0)) return 0.0;
    const double theta = Theta();
    double sum = 0.0, power = 1.0;
    for (int i = 0; i < kDirectTerms; ++i) {
        const double term = power / (m + i);
        sum += term;
        if (term <= 1e-17 * sum) break;
        power *= theta;
    }
    const int e = static_cast<int>(std::lround(std::log2(theta)));
    const double f = std::ldexp(theta, -e);
    return std::ldexp(m_c * sum * std::pow(f, m), e * static_cast<int>(m));
}

double uCF_Logarithmic_Series::TailPast(double k) const {
    const double m = k + 1.0;
    if (!(m_decay.hi <= kIntegralReach)) return DirectTail(m);
    if (m >= kIntegralFrom) return IntegralTail(m);
    // The terms below kIntegralFrom (theta^j at least e^-16 there) added,
    // the smallest first, to the tail from it.
    double s = IntegralTail(kIntegralFrom);
    for (double j = kIntegralFrom - 1.0; j >= m; j -= 1.0)
        s += m_c * std::pow(Theta(), j) / j;
    return s;
}

double uCF_Logarithmic_Series::LowerSeries(double k) const {
    const double theta = Theta();
    double a = 1.0 / k;
    for (double j = k - 1.0; j >= 1.0; j -= 1.0)
        a = 1.0 / j + theta * a;
    return std::min(m_c * theta * a, 1.0);
}

double uCF_Logarithmic_Series::Distribution(double x) const {
    if (!Feasible() || std::isnan(x)) return 0.0;
    const double k = WholeBelow(x);
    if (k < 1.0) return 0.0;
    if (k >= UpperEnd()) return 1.0;
    // F from below where that sum is short and 1 - F not below 1e-3 (from
    // there on 1 - S keeps F to an ulp).
    if (k <= kLowerSeriesMost) {
        const double f = LowerSeries(k);
        if (1.0 - f >= 1e-3) return f;
    }
    return std::clamp(1.0 - TailPast(k), 0.0, 1.0);
}

double uCF_Logarithmic_Series::Survival(double x) const {
    if (!Feasible() || std::isnan(x)) return 1.0;
    const double k = WholeBelow(x);
    if (k < 1.0) return 1.0;
    if (k >= UpperEnd()) return 0.0;
    return std::clamp(TailPast(k), 0.0, 1.0);
}

bool uCF_Logarithmic_Series::FeasibleValues(const double values[]) const {
    return values[0] > 0.0 && values[0] < 1.0;
}

double uCF_Logarithmic_Series::LogMass(double k) const {
    return m_logC + k * m_logTheta - std::log(k);
}

void uCF_Logarithmic_Series::Moments(int flags[4], double values[4]) const {
    const double theta = Theta();
    const double a = m_c * theta;
    const double r = 1.0 - theta;
    const double mean = a / r;
    const double variance = (a / r) * ((1.0 - a) / r);
    const double skewness = (1.0 + theta - a * (3.0 - 2.0 * a)) / (std::sqrt((1.0 - a) * a) * (1.0 - a));
    const double kurtosis = (theta * (theta + 4.0) + 1.0 - a * (4.0 * (theta + 1.0) - 3.0 * a * (2.0 - a))) /
                                ((1.0 - a) * a * (1.0 - a)) -
                            3.0;
    GivenMoments(flags, values, mean, variance, skewness, kurtosis);
}

void uCF_Logarithmic_Series::DensityShape(int* count, DensityPiece pieces[]) const {
    pieces[0] = DensityPiece{-kCountEnd, 1.0, 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{1.0, kCountEnd, Density(1.0), 1, 0, kPieceDecreasing}; // c theta
    *count = 2;
}

void uCF_Logarithmic_Series::GenerateVariates(int n, double out[], int stream) const {
    const double logR = std::log1p(-Theta());
    for (int i = 0; i < n; ++i) {
        const double u1 = PositiveUniform(stream);
        const double u2 = PositiveUniform(stream);
        // 1 - (1 - theta)^u2, formed without cancellation.
        const double q = -std::expm1(u2 * logR);
        const double v = q > 0.0 && q < 1.0 ? std::floor(std::log(u1) / std::log(q) + 1.0) : 1.0;
        out[i] = std::clamp(v, 1.0, kCountEnd - 1.0);
    }
}

int uCF_Logarithmic_Series::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1) return FitResult::NotEstimable;
    if (sample.m_min < 1.0) return Refuse(FitResult::NotEstimable, 90707_sid);
    if (status[0] != kStatusEstimate) {
        if (!FeasibleValues(values)) return FitResult::Inconsistent;
        TakeGiven(0, status, values);
    } else {
        double theta = Theta();
        if (LogSeriesThetaFromMean(sample.m_mean, &theta) != FitResult::Fitted)
            return FitResult::NotEstimableData;
        StoreParameter(0, kStatusML, theta);
    }
    UpdateConstants();
    values[0] = Theta();
    return FinishFit(sample);
}

int uCF_Logarithmic_Series::CheckFit(const uCSample&) const {
    const double theta = Theta();
    return theta < kSmallestTheta || theta > kLargestTheta ? FitResult::NumericallyDifficult
                                                           : FitResult::Fitted;
}

int uCF_Logarithmic_Series::FillIntervals(IntervalFrame& f) const {
    const double theta = Theta();
    const double r = 1.0 - theta;
    return NormalApproximationInterval(f, 0, kMethodNormalUnit,
                                       theta / (f.n * m_c) * (r * r) / (1.0 - theta * m_c));
}

} // namespace kv
