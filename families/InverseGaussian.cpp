#include "families/InverseGaussian.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/ModelFactory.h"
#include "core/NormalAtSample.h"
#include "core/Sample.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"
#include "families/InverseGaussianKit.h"

namespace kv {

namespace {

// The Wald: the inverse Gaussian with the mean fixed at 1, shown as (location, shape).
constexpr UserParameterDef kWaldUser[] = {{{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
                                          {{kNameShape, Domain::Positive, Option::GivenOrEstimated}, 2}};
constexpr FixedParameterDef kWaldFixed[] = {{1, kStatusKnown, 1.0}};
constexpr ParameterLayout kWaldLayout{uCLocationFamily::kLocationScaleShapeStored, kWaldUser, kWaldFixed};

} // namespace

uCF_Inverse_Gaussian::uCF_Inverse_Gaussian()
    : uCLocationFamily(FamilyCode::InverseGaussian, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Inverse_Gaussian::NewModel() {
    return std::make_unique<uCF_Inverse_Gaussian>();
}

void uCF_Inverse_Gaussian::UpdateConstants() {
    const double mu = Mean(), lambda = Shape();
    m_phi = lambda / mu;
    m_logFactor = 0.5 * std::log(lambda) - 1.5 * std::log(mu) - 0.5 * kLogTwoPi;
}

double uCF_Inverse_Gaussian::Density(double x) const {
    const double y = x - Location();
    if (!(y > 0.0)) return 0.0;
    // z^-3/2 e^(-phi (z - 1)^2/(2 z)) down to the subnormals, at every scale:
    // ln z = ln y - ln mu where z leaves the normal doubles, and (z - 1)^2/z
    // as it is (no phi added to the constant and taken off again, which lost
    // phi 2.2e-16 of the logarithm at a large phi).  A z below the doubles
    // makes it infinite, the density 0.
    const double z = y / Mean(), w = z - 1.0;
    return DensityThroughLog(m_logFactor - 1.5 * DistanceLogOver(y, Mean()) - m_phi / 2.0 * (w * (w / z)));
}

double uCF_Inverse_Gaussian::Distribution(double x) const {
    const double z = (x - Location()) / Mean();
    return z > 0.0 ? InverseGaussianCdf(z, m_phi) : 0.0;
}

double uCF_Inverse_Gaussian::DistributionAtSample(const uCSample& sample, double out[],
                                                  int distinctOnly) const {
    // z <= 0 (and NaN) give 0 in InverseGaussianCdf as in Distribution.
    if (!distinctOnly) {
        InverseGaussianCdfOfStandardized(sample.m_pValues, out, sample.m_nCount, Location(), Mean(), m_phi);
        return 0.0;
    }
    const int w =
        TransformAtSample(sample, out, distinctOnly, [this](double x) { return (x - Location()) / Mean(); });
    InverseGaussianCdfMany(out, out, w, m_phi);
    return 0.0;
}

double uCF_Inverse_Gaussian::Survival(double x) const {
    const double z = (x - Location()) / Mean();
    if (!(z > 0.0)) return 1.0;
    // Where F passes 1/2, 1 - F would keep only its absolute accuracy.
    const double F = InverseGaussianCdf(z, m_phi);
    return F > 0.5 ? InverseGaussianSurvival(z, m_phi) : 1.0 - F;
}

double uCF_Inverse_Gaussian::FromStandard(double q) const {
    // The true value rounded, beyond 1e99 too (a small phi puts standard
    // quantiles there); the standard quantile's 1.1e99 (no value) stays as
    // it is.
    return q != kUnbounded ? Location() + Mean() * q : kUnbounded;
}

double uCF_Inverse_Gaussian::Quantile(double p) const {
    if (p <= 0.0) return Location();
    if (p >= 1.0) return kUnbounded;
    return FromStandard(StandardInverseGaussianQuantile({p, false}, m_phi, nullptr));
}

double uCF_Inverse_Gaussian::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (!(p > 0.0)) return kUnbounded;
    return FromStandard(StandardInverseGaussianQuantile({p, true}, m_phi, nullptr));
}

double uCF_Inverse_Gaussian::QuantileVector(const double p[], double out[], int n) const {
    HintedInverseGaussianQuantiles(
        n, false, m_phi,
        [&](int i) {
            return TailProbability{p[i], false};
        },
        [&](int i) {
            if (p[i] > 0.0 && p[i] < 1.0) return false;
            out[i] = Quantile(p[i]);
            return true;
        },
        [&](int i, double q) { out[i] = FromStandard(q); });
    return 0.0;
}

double uCF_Inverse_Gaussian::UpperQuantileVector(const double p[], double out[], int n) const {
    HintedInverseGaussianQuantiles(
        n, true, m_phi,
        [&](int i) {
            return TailProbability{p[i], true};
        },
        [&](int i) {
            if (p[i] > kTinyPositive && p[i] < 1.0) return false;
            out[i] = UpperQuantile(p[i]);
            return true;
        },
        [&](int i, double q) { out[i] = FromStandard(q); });
    return 0.0;
}

double uCF_Inverse_Gaussian::QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                                          int distinctOnly) const {
    // The plotting positions of the selected sorted positions, ascending.
    std::vector<double> p;
    const double r = 1.0 / sample.m_realCount;
    ForEachSampleValue(sample, distinctOnly, [&](int j, double) { p.push_back(PlottingPosition(j, r)); });
    return QuantileVector(p.data(), out, static_cast<int>(p.size()));
}

void uCF_Inverse_Gaussian::Moments(int flags[4], double values[4]) const {
    const double mu = Mean(), lambda = Shape();
    GivenMoments(flags, values, Location() + mu, mu * mu * (mu / lambda), 3.0 * std::sqrt(mu / lambda),
                 15.0 * mu / lambda);
}

void uCF_Inverse_Gaussian::DensityShape(int* count, DensityPiece pieces[]) const {
    const double mu = Mean(), lambda = Shape();
    const double b = 1.5 * mu / lambda;
    const double m = b <= 50.0 ? mu * (std::sqrt(b * b + 1.0) - b) : lambda / 3.0;
    UnimodalDensityShape(Location() + m, count, pieces);
}

void uCF_Inverse_Gaussian::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] { return Location() + InverseGaussianVariate(Mean(), Shape(), stream); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCF_Inverse_Gaussian::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), mu = Mean(), lambda = Shape();
    const ReciprocalSums s = DistanceSums(sample, gamma);
    const double m = MeanLogDistance(sample, gamma);
    SetMeanLogLikelihood(m_phi + 0.5 * (std::log(lambda) - kLogTwoPi - 3.0 * m - m_phi * s.meanDistance / mu -
                                        lambda * s.meanReciprocal));
}

int uCF_Inverse_Gaussian::FillIntervals(IntervalFrame& f) const {
    return InverseGaussianTypeIntervals(f, Mean(), Shape());
}

int uCF_Inverse_Gaussian::CheckFit(const uCSample& sample) const {
    return m_phi > kLargestPhi ? FitResult::NumericallyDifficult : uCLocationFamily::CheckFit(sample);
}

int uCF_Inverse_Gaussian::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double mu = values[1], lambda = values[2];
    const bool meanEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    if (meanEstimated || shapeEstimated) {
        const ReciprocalSums s = DistanceSums(sample, gamma);
        // An observation at the location has no reciprocal.
        if (!(s.smallestDistance >= kTinyPositive))
            return Refuse(FitResult::NotEstimableData, kReciprocalDistanceFloorReason);
        if (meanEstimated) mu = s.meanDistance;
        if (shapeEstimated) {
            if (!meanEstimated && mu < std::sqrt(kTinyPositive)) return FitResult::NotEstimableData;
            // The mean of (y - mu)^2/(mu^2 y); mu = ybar makes it r - 1/mu.
            // Where that difference cancels (lambda/mu above 100) the mean
            // of the positive terms themselves.
            double e = meanEstimated ? s.meanReciprocal - 1.0 / mu
                                     : s.meanReciprocal + s.meanDistance / (mu * mu) - 2.0 / mu;
            if (!(e * mu >= kCancelledShare))
                e = MeanSquaredDeviationPerDistance(sample, gamma, mu) / mu / mu;
            if (!(e >= kTinyPositive)) return FitResult::NotEstimableData;
            lambda = 1.0 / e;
        }
        if (!IsValidScale(mu) || !IsValidScale(lambda)) return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], gamma);
    StoreParameter(1, meanEstimated ? kStatusML : status[1], mu);
    StoreParameter(2, shapeEstimated ? kStatusML : status[2], lambda);
    return FitResult::Fitted;
}

// ---------------------------------------------------------------- uCF_Wald

uCF_Wald::uCF_Wald() {
    SetFamily(FamilyCode::Wald, kWaldLayout);
}

std::unique_ptr<uCModel> uCF_Wald::NewModel() {
    return std::make_unique<uCF_Wald>();
}

bool uCF_Wald::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[1] == 1.0 && status[1] == kStatusKnown &&
           uCF_Inverse_Gaussian::AcceptsStoredParameters(status, values);
}

int uCF_Wald::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                 ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance,
                                 double level) const {
    const int r =
        uCF_Inverse_Gaussian::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
    if (r != IntervalResult::Done) return r;
    // (location, mean, shape) to (location, shape).
    *count = 2;
    kinds[1] = kinds[2];
    intervals[1] = intervals[2];
    methods[1] = methods[2];
    CovarianceMatrix& c = *covariance;
    for (int i = 0; i < kMaxParameters; ++i) {
        c.v[i][1] = c.v[i][2];
        c.v[i][2] = 0.0;
    }
    for (int j = 0; j < kMaxParameters; ++j) {
        c.v[1][j] = c.v[2][j];
        c.v[2][j] = 0.0;
    }
    return r;
}

} // namespace kv
