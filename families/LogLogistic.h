#pragma once
// The log-logistic family: location gamma, scale beta (the median of X -
// gamma) and shape alpha, F(x) = 1/(1 + ((x - gamma)/beta)^-alpha) above
// gamma.  ln(X - gamma) is logistic with location ln beta and scale 1/alpha,
// so the fit at a location is the logistic maximum-likelihood fit of the
// logarithms of the distances.
//
// Accuracy, against mpmath at 50 digits (shapes 0.05 to 50, tails down to
// 1e-95; StatedAccuracyTest): the density within 5e-14 relative (1.8e-14 the
// largest seen); F and S within 5e-14 relative of the smaller tail (2.9e-14
// the largest seen; below 1e-95 and at large shapes 1.2e-15 alpha (1 + |ln
// T|) of the tail T besides, 4e-13 seen at shape 50 and a tail of 1e-3;
// FarRoadSweepTest; also where (x - gamma)/beta overflows, taken as
// ln(x - gamma) - ln beta: 1.1e-16 at x = 1.2e269, beta = 1e-50, shape
// 0.05) and 1e-15 absolute of the larger (6.7e-16 the largest
// seen, on the scalar path); the quantiles within
// 1e-14 + 2.2e-16 |w| relative in x, w = ln((x - gamma)/beta), the rounding
// of the exponent they carry (7e-14 at shape 0.05 and p = 1e-10, where w =
// -576; FarRoadSweepTest); the mean and variance within 1e-13 relative, the
// skewness and excess kurtosis 5e-10 (1.7e-10 the largest seen, at shape 50,
// where the central moments cancel).
//
// Distances from the location below 1e-99 are taken as they are, by their
// logarithms (ln d - ln beta where d/beta leaves the normal doubles); against
// mpmath (FarTinyFitsTest: 1,000 values, 96 of them below 1e-99, down to
// 9e-193): the mean log-likelihood within 1e-15 relative; the density, F
// and S at 1e-150 within the bounds above (1.1e-14 the largest seen); the
// fitted scale and shape within 1e-8 relative (2.9e-10 and 7.1e-13 the
// largest seen).  F's kernel takes u = d/beta itself: a u below 2.2e-308
// keeps fewer digits, one below 4.9e-324 gives F = 0.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-99, 1e-50, 1 and 1e50, in each tail, where
// u^alpha overflows too): within 1e-14 + 4.4e-16 (c + |ln f|) relative, c =
// |d ln f/d ln z| the condition in z, whose rounding it carries (9e-14
// relative the largest seen, 0.55 of that bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// F comes from its kernel through the evaluation kit, and the fit at a given
// location measures its A² with F taking the logarithms of the distances the
// fit took (the same bits F takes anew).
class uCF_Log_Logistic : public KitMeasuredDistribution<uCF_Log_Logistic, uCLocationFamily> {
public:
    uCF_Log_Logistic();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Log_Logistic"; }

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // Moments of order k exist for k < alpha; a mean or variance past the
    // exponent bound is flagged as too large.
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    // Normal approximations clipped at 0 with the logistic Fisher information:
    // var(beta) = 3 (beta/alpha)^2/n, var(alpha) = alpha^2/(1.42995604456548 n).
    int FillIntervals(IntervalFrame& frame) const override;
    void UpdateConstants() override;
    // NotEstimableData when an observation lies within 1e-99 of the location, the logistic
    // fit fails, or the fitted median passes the exponent bound.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/LogLogistic.cpp)
    Cdf DistributionKernel() const;
    // beta e^t for the quantiles: exactly beta at t = 0.
    double ScaledPower(double t) const;

    double m_logFactor = 0.0;         // ln alpha - ln beta
    double m_densityAtLocation = 0.0; // 1e99 (alpha < 1), 1/beta (alpha = 1) or 0
    double m_logScale = 0.0;          // ln beta
    double m_logScaleOfF = 0.0;       // ln beta through LogMany, as F takes ln(x - gamma)
};

extern template class KitDistribution<uCF_Log_Logistic, uCLocationFamily>;         // families/LogLogistic.cpp
extern template class KitMeasuredDistribution<uCF_Log_Logistic, uCLocationFamily>; // families/LogLogistic.cpp

} // namespace kv
