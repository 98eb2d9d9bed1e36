#pragma once
// The inverted Weibull family: X = gamma + 1/W with W Weibull, written with
// location gamma, scale beta and shape alpha, F(x) = exp(-((x - gamma)/beta)^-alpha)
// above gamma.  Moments of order k exist only for k < alpha.  Scale and
// shape come from the Weibull-type shape equation on the reciprocals
// 1/(x - gamma).
//
// Accuracy, against mpmath at 50 digits (shapes 0.05 to 50, tails down to
// 1e-95; StatedAccuracyTest): the density within 1e-13 relative (2.6e-14 the
// largest seen); F and S within 2e-13 relative of the smaller tail (6.9e-14
// the largest seen, 1.2e-13 on the scalar path; below 1e-95 and at large
// shapes 4.4e-16 alpha (1 + |ln T|) of the tail T besides) and 2.2e-16
// absolute of the larger, also where (x - gamma)/beta overflows (taken as
// ln(x - gamma) - ln beta: 1.1e-16 at x = 1.2e269, beta = 1e-50, shape
// 0.05; FarRoadSweepTest); the quantiles within 2e-14
// + 2.2e-16 |w| relative in x, w = ln((x - gamma)/beta), the rounding of the exponent they carry (8.4e-15 the
// largest seen at ordinary shapes, 2.9e-14 at shape 0.05); the mean within 1e-14 relative, the variance
// 4e-11, the skewness and excess kurtosis 1e-7 (8.2e-8 the largest seen, at shape 50, where the central
// moments cancel).
//
// Distances from the location below 1e-99 are taken as they are (with scale
// and shape estimated down to 5.6e-309, whose reciprocal the fit on the
// reciprocals still holds; a value closer is refused in words); against mpmath
// (FarTinyFitsTest: 1,000 values, 112 of them below 1e-99, down to 9e-127,
// and t = d/beta down to 9e-127): the mean log-likelihood within 1e-15
// relative; the density and F at t = 1e-130 within the bounds above (7.6e-14
// the largest seen); the fit as stated in Weibull.h.  F's kernel takes t =
// d/beta itself: a t below 2.2e-308 keeps fewer digits, one below 4.9e-324
// gives F = 0 (e^-(t^-alpha) is below the doubles there unless the shape is
// below 0.0089).
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (9e-14 relative the largest seen, 0.6 of that
// bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/Weibull.h"

namespace kv {

// F comes from its kernel through the evaluation kit.
class uCF_Inverted_Weibull : public KitDistribution<uCF_Inverted_Weibull, uCWeibullTypeFamily> {
public:
    uCF_Inverted_Weibull();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Inverted_Weibull"; }

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    int MomentExists(int k) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    // n (hat beta/beta)^alpha is a gamma variable of shape n.
    int ScaleAloneInterval(IntervalFrame& frame) const override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/InvertedWeibull.cpp)
    Cdf DistributionKernel() const;
    // x with ln(-ln F(x)) = h.
    double FromLogOfMinusLogF(double h) const;

    double m_logFactor = 0.0; // ln alpha - ln beta
    double m_smallestT = 0.0; // (1e-99)^(1/alpha): below it t^-alpha passes 1e99, the density 0
    double m_logScale = 0.0;
    double m_reciprocalScale = 0.0; // 1/beta, F's factor
    double m_logCutLow = 0.0;       // ln t below which F is 0: -ln(745.2)/alpha
    double m_logCutHigh = 0.0;      // ln t from which F is 1: 227.95592/alpha
};

extern template class KitDistribution<uCF_Inverted_Weibull,
                                      uCWeibullTypeFamily>; // families/InvertedWeibull.cpp

} // namespace kv
