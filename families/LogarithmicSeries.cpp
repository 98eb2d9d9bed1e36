#include "families/LogarithmicSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

} // namespace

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
    m_directLimit = std::min(40.0 / (1.0 - theta) + 1000.0, kCountEnd);
}

double uCF_Logarithmic_Series::LowerSeries(double k) const {
    if (k > m_directLimit) return -1.0;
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
    const double f = LowerSeries(k);
    return f >= 0.0 ? f : uCDiscreteFamily::Distribution(x);
}

double uCF_Logarithmic_Series::Survival(double x) const {
    if (!Feasible() || std::isnan(x)) return 1.0;
    const double k = WholeBelow(x);
    if (k < 1.0) return 1.0;
    const double f = LowerSeries(k);
    if (f < 0.0) return uCDiscreteFamily::Survival(x);
    // 1 - F keeps S to an ulp of 1 only: a small S is summed itself.
    return 1.0 - f >= kSmallUpperTail ? 1.0 - f : UpperTail(k);
}

double uCF_Logarithmic_Series::UpperTail(double k) const {
    // The masses past k fall from the mode at 1 on; each is carried from
    // the one before by theta (j - 1)/j and taken afresh from its
    // logarithm every kUpperTailAnchor terms, so that the carried ones keep
    // within that many ulps; the sum compensated (Neumaier).
    const double theta = Theta();
    double sum = 0.0, error = 0.0, term = 0.0;
    for (int64_t n = 0; n < kMaxSumTerms; ++n) {
        const double j = k + 1.0 + static_cast<double>(n);
        term = n % kUpperTailAnchor == 0 ? std::exp(LogMass(j)) : term * theta * ((j - 1.0) / j);
        const double t = sum + term;
        error += sum >= term ? (sum - t) + term : (term - t) + sum;
        sum = t;
        if (term <= 1e-17 * sum) break;
    }
    return sum + error;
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
    if (sample.m_nCount < 1 || sample.m_min < 1.0) return FitResult::NotEstimable;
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
