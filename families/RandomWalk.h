#pragma once
// The random walk family: X - gamma = 1/W for W inverse Gaussian with mean
// s ("Scale") and shape k, density sqrt(k/(2 pi y)) exp(-k (1 - s y)^2/(2
// s^2 y)) for y = x - gamma > 0.  Every estimate is the inverse Gaussian
// maximum-likelihood estimate from the reciprocals 1/(x - gamma): s = r (the
// mean reciprocal), k = r/(r ybar - 1); s given: 1/k = (r/s - 2)/s + ybar.
//
// Accuracy (against mpmath): F and S the inverse Gaussian's S and F at
// 1/(s (x - gamma)), each tail kept relative (F from the inverse Gaussian's
// upper tail where that passes 1/2, far out as the inverse Gaussian's: 1e-10
// seen at 1e-300); the quantiles those of the inverse
// Gaussian on the reciprocal (its Halley's steps included: within 1e-13 of
// the true value, 2.8e-15 the largest seen at phi = k/s from 1e-8 to 1e9).  The estimates within 1e-12
// relative of the maximum-likelihood ones of the data (4e-15 the largest seen at shapes of 1e5 to 1e8, 10,000
// values; LargeShapeFitsTest): where r ybar - 1 or 1/k cancels to below 1/100 of its terms it is the mean of
// the positive (y - m)^2/y itself.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (5.4e-14 relative the largest seen, 0.3 of that
// bound).
// At a large phi the exponent -phi (z - 1)^2/(2 z), z = s (x - gamma), is
// taken as it is: at phi = 1e8 next to 1/s within 2e-15 relative (phi added
// to the constant and taken off again lost 1.6e-8;
// InverseGaussianTypesAtALargeShape).

#include <memory>

#include "families/LocationFamily.h"

namespace kv {

class uCF_Random_Walk : public uCLocationFamily {
public:
    uCF_Random_Walk();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Random_Walk"; }

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    // Through the standard inverse Gaussian quantile of the other tail (to
    // about 1e-9 of min(2p, 1) in that tail's probability).
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The vector forms start each search from the previous result: the
    // quantiles backwards, the upper quantiles forwards, so that for
    // ascending input the searched inverse Gaussian probabilities rise.
    double QuantileVector(const double p[], double out[], int n) const override;
    double UpperQuantileVector(const double p[], double out[], int n) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    // The inverse Gaussian's exact intervals with mu = s and lambda = k.
    int FillIntervals(IntervalFrame& frame) const override;
    void UpdateConstants() override;
    // NotEstimableData when an observation lies within 1e-99 of the location or the shape
    // equation has no positive solution.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // NumericallyDifficult where phi = k/s passes kLargestPhi.
    int CheckFit(const uCSample& sample) const override;

private:
    // gamma + 1/(s q) for a standard inverse Gaussian quantile q.
    double FromStandard(double q) const;
    // F at the standard value z = 1/(s (x - gamma)), given the inverse
    // Gaussian's F(z) (this family's upper tail).
    double LowerTail(double z, double upper) const;

    double m_logFactor = 0.0; // c0 = ln(k s)/2 - ln(2 pi)/2
    double m_phi = 0.0;       // k/s
    double m_smallest = 0.0;  // epsilon = 1e-99/min(s, 1): offsets at or below it count as the location
};

} // namespace kv
