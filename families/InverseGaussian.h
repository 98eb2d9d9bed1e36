#pragma once
// The three-parameter inverse Gaussian family: X - gamma has mean mu
// ("Scale") and shape lambda, density sqrt(lambda/(2 pi y^3)) exp(-lambda
// (y - mu)^2/(2 mu^2 y)) for y = x - gamma > 0, and the Wald family, the
// same law with mu fixed at 1 (shown by its location and shape).  At a
// location the maximum-likelihood estimates are closed forms in the mean
// distance ybar and the mean reciprocal distance r: mu = ybar, 1/lambda =
// r - 1/mu (mu given: r + ybar/mu^2 - 2/mu).
//
// Accuracy (against mpmath): F that of the standard InverseGaussianCdf
// (1e-13 relative plus z1^2 2^-52, the rounding of z1); S where F passes
// 1/2 from the upper tail itself (the same, 3.5e-14 the largest seen at phi
// 1e-9 to 1e4, y to 1e11), else 1 - F; far out each tail
// within 4e-13 (1 + |ln T|) of itself besides and 2.2e-16 sqrt(2 phi |ln T|),
// the rounding of the exponent 2 phi the second term carries (2.2e-10 seen
// at 1e-300, 2.4e-9 at phi = 1e11; FarRoadSweepTest); the quantiles
// searched on the tail at most 1/2 (p up to 1/2, 1 - p above), to 1e-9 of
// min(2p, 1) of that tail or 1e-8 of the standard quantile, then taken by
// Halley's steps to the root of that tail: within 1e-13 of the true
// standard quantile (2.8e-15 the largest seen at phi 1e-8 to 1e9, p from
// 1e-300 to 1 - 1e-15, 6.6e-14 at phi = 1e-100; at phi = 1e-155 the upper
// 1e-300 percentile 1.4e-11; TrueDigitsInverseGaussianTest), the single
// and the vector forms alike.  The estimated
// shape within 1e-12 relative of the maximum-likelihood shape of the data
// (2e-16 the largest seen at phi = lambda/mu of 1e5 to 1e8, 10,000 values;
// LargeShapeFitsTest): where 1/lambda cancels to below 1/100 of its terms it
// is the mean of the positive (y - mu)^2/(mu^2 y) itself.  A fit with phi
// above 1e12 warns (kLargestPhi): the quantiles no longer resolve its spread.
//
// The density (the Wald alike) as it is below 1e-99 too, down to the
// subnormals, at every scale, from its logarithm where the standardized value
// z or the density leaves the normal doubles (DensityTrueDigitsTest, against
// mpmath: densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each
// tail): within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (1.5e-13 relative the largest
// seen, 0.46 of that bound).
// At a large phi the exponent -phi (z - 1)^2/(2 z) is taken as it is: at phi
// = 1e8 next to the mean within 2e-15 relative (phi added to the constant and
// taken off again lost 1.6e-8; InverseGaussianTypesAtALargeShape).

#include <memory>

#include "families/LocationFamily.h"

namespace kv {

class uCF_Inverse_Gaussian : public uCLocationFamily {
public:
    uCF_Inverse_Gaussian();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Inverse_Gaussian"; }

    double Mean() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    // Quantiles through the standard inverse Gaussian quantile search (to
    // about 1e-9 of min(2p, 1) in the probability).
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The vector forms start each search from the previous result: forwards
    // for the quantiles, backwards for the upper quantiles, so that for
    // ascending input the searched probabilities rise.  They agree with the
    // scalar forms within the search's tolerance.
    double QuantileVector(const double p[], double out[], int n) const override;
    double UpperQuantileVector(const double p[], double out[], int n) const override;
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    // Exact intervals (see InverseGaussianTypeIntervals).
    int FillIntervals(IntervalFrame& frame) const override;
    void UpdateConstants() override;
    // NotEstimableData when an observation lies within 1e-99 of the location, a given mean is
    // below sqrt(1e-99), or the shape equation has no positive solution.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // NumericallyDifficult where phi passes kLargestPhi.
    int CheckFit(const uCSample& sample) const override;

private:
    // gamma + mu q for a standard quantile q, or 1.1e99 from Qmax on.
    double FromStandard(double q) const;

    double m_logFactor = 0.0; // c0 = ln(lambda)/2 - 3 ln(mu)/2 - ln(2 pi)/2
    double m_phi = 0.0;       // lambda/mu
};

class uCF_Wald : public uCF_Inverse_Gaussian {
public:
    uCF_Wald();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Wald"; }

    // The inverse Gaussian's intervals in the user form (location, shape).
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // A stored record must keep the mean 1 (Known).
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
};

} // namespace kv
