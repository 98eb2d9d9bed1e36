#include "families/RandomWalk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/ModelFactory.h"
#include "core/NormalAtSample.h"
#include "core/Sample.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"
#include "families/InverseGaussianKit.h"

namespace kv {

uCF_Random_Walk::uCF_Random_Walk() : uCLocationFamily(FamilyCode::RandomWalk, kLocationScaleShapeLayout) {}

std::unique_ptr<uCModel> uCF_Random_Walk::NewModel() {
    return std::make_unique<uCF_Random_Walk>();
}

void uCF_Random_Walk::UpdateConstants() {
    const double s = Scale(), k = Shape();
    m_phi = k / s;
    m_logFactor = 0.5 * (std::log(k) + std::log(s)) - 0.5 * kLogTwoPi;
    m_smallest = kTinyPositive / std::min(s, 1.0);
}

double uCF_Random_Walk::Density(double x) const {
    const double y = x - Location();
    if (!(y > 0.0)) return 0.0;
    // z^-1/2 e^(-phi (z - 1)^2/(2 z)), z = s y, down to the subnormals: ln z
    // = ln s + ln y where z leaves the normal doubles, and (z - 1)^2/z as it
    // is (no phi added to the constant and taken off again).
    const double z = Scale() * y, w = z - 1.0;
    const double logZ =
        z >= kSmallestNormal && z <= 0x1.fffffffffffffp1023 ? std::log(z) : std::log(Scale()) + std::log(y);
    return DensityThroughLog(m_logFactor - 0.5 * logZ - m_phi / 2.0 * (w * (w / z)));
}

double uCF_Random_Walk::Distribution(double x) const {
    const double y = x - Location();
    if (!(y > m_smallest)) return 0.0;
    const double z = 1.0 / (Scale() * y);
    return LowerTail(z, InverseGaussianCdf(z, m_phi));
}

double uCF_Random_Walk::LowerTail(double z, double upper) const {
    // F here is the inverse Gaussian's upper tail at z; where that passes
    // 1/2, 1 - F(z) would keep only its absolute accuracy.
    return upper > 0.5 ? InverseGaussianSurvival(z, m_phi) : 1.0 - upper;
}

double uCF_Random_Walk::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    // At or below the location the standardized value is taken as infinite:
    // its F is 1, so 1 - F gives the 0 of Distribution.
    auto standard = [this](double x) {
        const double y = x - Location();
        return y > m_smallest ? 1.0 / (Scale() * y) : std::numeric_limits<double>::infinity();
    };
    int w = sample.m_nCount;
    if (!distinctOnly) {
        InverseGaussianCdfOfReciprocal(sample.m_pValues, out, w, Location(), Scale(), m_smallest, m_phi);
        for (int j = 0; j < w; ++j)
            out[j] = LowerTail(standard(sample.m_pValues[j]), out[j]);
    } else {
        w = TransformAtSample(sample, out, distinctOnly, standard);
        const std::vector<double> z(out, out + w);
        InverseGaussianCdfMany(out, out, w, m_phi);
        for (int j = 0; j < w; ++j)
            out[j] = LowerTail(z[static_cast<std::size_t>(j)], out[j]);
    }
    return 0.0;
}

double uCF_Random_Walk::Survival(double x) const {
    const double y = x - Location();
    if (!(y > m_smallest)) return 1.0;
    return InverseGaussianCdf(1.0 / (Scale() * y), m_phi);
}

double uCF_Random_Walk::FromStandard(double q) const {
    // The true value rounded: infinity for a standard quantile of 0.
    return Location() + 1.0 / (Scale() * q);
}

double uCF_Random_Walk::Quantile(double p) const {
    if (!(p > 0.0)) return Location();
    if (p >= 1.0) return kUnbounded;
    return FromStandard(StandardInverseGaussianQuantile({p, true}, m_phi, nullptr));
}

double uCF_Random_Walk::UpperQuantile(double p) const {
    if (!(p > 0.0)) return kUnbounded;
    if (p >= 1.0) return Location();
    return FromStandard(StandardInverseGaussianQuantile({p, false}, m_phi, nullptr));
}

double uCF_Random_Walk::QuantileVector(const double p[], double out[], int n) const {
    HintedInverseGaussianQuantiles(
        n, true, m_phi,
        [&](int i) {
            return TailProbability{p[i], true};
        },
        [&](int i) {
            if (p[i] > kTinyPositive && p[i] < 1.0) return false;
            out[i] = Quantile(p[i]);
            return true;
        },
        [&](int i, double q) { out[i] = FromStandard(q); });
    return 0.0;
}

double uCF_Random_Walk::UpperQuantileVector(const double p[], double out[], int n) const {
    HintedInverseGaussianQuantiles(
        n, false, m_phi,
        [&](int i) {
            return TailProbability{p[i], false};
        },
        [&](int i) {
            if (p[i] > kTinyPositive && p[i] < 1.0) return false;
            out[i] = UpperQuantile(p[i]);
            return true;
        },
        [&](int i, double q) { out[i] = FromStandard(q); });
    return 0.0;
}

void uCF_Random_Walk::Moments(int flags[4], double values[4]) const {
    const double s = Scale(), k = Shape(), c = 2.0 * s + k;
    GivenMoments(flags, values, Location() + (s + k) / (s * k), c / (k * k * s),
                 std::sqrt(s / c) * (3.0 * k + 8.0 * s) / c, 3.0 * (s / c) * (5.0 * k + 16.0 * s) / c);
}

void uCF_Random_Walk::DensityShape(int* count, DensityPiece pieces[]) const {
    const double s = Scale(), a = s / (2.0 * Shape());
    UnimodalDensityShape(Location() + (std::sqrt(a * a + 1.0) - a) / s, count, pieces);
}

void uCF_Random_Walk::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] { return Location() + 1.0 / InverseGaussianVariate(Scale(), Shape(), stream); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

void uCF_Random_Walk::LogLikelihood(const uCSample& sample) {
    const double gamma = Location(), s = Scale(), k = Shape();
    const ReciprocalSums sums = DistanceSums(sample, gamma);
    const double m = MeanLogDistance(sample, gamma);
    SetMeanLogLikelihood(m_phi + 0.5 * (std::log(k) - kLogTwoPi - k * sums.meanDistance - m -
                                        m_phi * sums.meanReciprocal / s));
}

int uCF_Random_Walk::FillIntervals(IntervalFrame& f) const {
    return InverseGaussianTypeIntervals(f, Scale(), Shape());
}

int uCF_Random_Walk::CheckFit(const uCSample& sample) const {
    return m_phi > kLargestPhi ? FitResult::NumericallyDifficult : uCLocationFamily::CheckFit(sample);
}

int uCF_Random_Walk::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double gamma = values[0];
    double s = values[1], k = values[2];
    const bool scaleEstimated = status[1] == kStatusEstimate, shapeEstimated = status[2] == kStatusEstimate;
    if (scaleEstimated || shapeEstimated) {
        const ReciprocalSums sums = DistanceSums(sample, gamma);
        if (!(sums.smallestDistance >= kTinyPositive))
            return Refuse(FitResult::NotEstimableData, kReciprocalDistanceFloorReason);
        const double r = sums.meanReciprocal, ybar = sums.meanDistance;
        if (scaleEstimated) {
            s = r;
            if (shapeEstimated) {
                // r ybar >= 1 by the arithmetic-harmonic mean inequality;
                // equality leaves no shape.  Where r ybar - 1 cancels (a
                // large shape) the mean of (y - ybar)^2/y over ybar, whose
                // terms are positive.
                double excess = r * ybar - 1.0;
                if (!(excess >= kCancelledShare))
                    excess = MeanSquaredDeviationPerDistance(sample, gamma, ybar) / ybar;
                if (!(excess > 0.0)) return FitResult::NotEstimableData;
                k = r / excess;
            }
        } else {
            // r/s^2 - 2/s + ybar, the mean of (y - 1/s)^2/y: that mean
            // itself where the difference cancels.
            double e = (r / s - 2.0) / s + ybar;
            if (!(e >= kCancelledShare * ybar)) e = MeanSquaredDeviationPerDistance(sample, gamma, 1.0 / s);
            if (!(e >= kTinyPositive)) return FitResult::NotEstimableData;
            k = 1.0 / e;
        }
        if (!IsValidScale(s) || !IsValidScale(k)) return FitResult::NotEstimableData;
    }
    StoreParameter(0, status[0], gamma);
    StoreParameter(1, scaleEstimated ? kStatusML : status[1], s);
    StoreParameter(2, shapeEstimated ? kStatusML : status[2], k);
    return FitResult::Fitted;
}

} // namespace kv
