#pragma once
// The log-Laplace family: location gamma, scale beta (the median of X -
// gamma) and shape alpha; with u = (x - gamma)/beta, F = u^alpha/2 up to
// u = 1 and 1 - u^-alpha/2 above.  ln(X - gamma) is Laplace with location
// ln beta and scale 1/alpha, so the fit at a location is closed: beta the
// median distance (the geometric mean of the two middle ones for an even
// count) and 1/alpha the mean absolute log-deviation from it.
//
// Accuracy, against mpmath at 50 digits (shapes 0.05 to 50, tails down to
// 1e-95; StatedAccuracyTest): the density within 5e-14 relative (1.2e-14 the
// largest seen); F and S within 2e-14 relative of the smaller tail (6.2e-15
// the largest seen; below 1e-95 and at large shapes 4.4e-16 alpha (1 + |ln
// T|) of the tail T besides, 1.4e-13 seen at shape 50 and a tail of 1e-3,
// 6e-13 at 1e-200; FarRoadSweepTest) and 6.7e-16 absolute of the larger (5.5e-16 seen at
// shape 50); the quantiles within 5e-15 + 2.2e-16 |w| relative in x, w =
// ln((x - gamma)/beta), the rounding of the exponent they carry (4.6e-14 at
// shape 0.05 and p = 1e-10, where w = -446; FarRoadSweepTest); the moments
// within 2e-14 relative.
//
// Distances from the location below 1e-99 are taken as they are, by their
// logarithms (ln d - ln beta where d/beta leaves the normal doubles); against
// mpmath (FarTinyFitsTest: 1,000 values, 53 of them below 1e-99, down to
// 1e-180): the mean log-likelihood within 1e-15 relative; the density at
// 1e-150 and 1e-200 within the bound above (2.7e-15 the largest seen), F
// there within 1e-13 relative (4.5e-14 the largest seen: the rounding of
// ln u grows by alpha |ln u|, 340 at shape 0.99 and 1e-150); the fitted
// shape within 1e-8 relative (the closed form, exact to the last digit seen).
// F's kernel takes u = d/beta itself: a u below 2.2e-308 keeps fewer digits,
// one below 4.9e-324 gives F = 0.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (9e-14 relative the largest seen, 0.65 of that
// bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// F comes from its kernel through the evaluation kit: ln u and the
// exponential of a block through LogMany and ExpMany, one value taking the
// block's route, so that both give the same bits; the fit at a given location
// measures its A² with F taking the logarithms the shape's fit took at the
// same u (the same bits F takes anew).
class uCF_Log_Laplace : public KitMeasuredDistribution<uCF_Log_Laplace, uCLocationFamily> {
public:
    uCF_Log_Laplace();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Log_Laplace"; }

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // Moments of order k exist for k < alpha; one that exists but passes the
    // exponent bound is flagged as too large (never as missing).
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;
    // Only the shape gets an interval (see FillIntervals); NotAvailable when
    // the shape is not estimated.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // The shape's interval: the normal approximation clipped at 0 with
    // var(alpha) = alpha^2/n; an estimated scale is an assumed value.
    int FillIntervals(IntervalFrame& frame) const override;
    void UpdateConstants() override;
    // NotEstimableData when the median distance is not positive (a given location at or
    // above the middle observations) or every observation lies at it.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/LogLaplace.cpp)
    Cdf DistributionKernel() const;
    // beta e^t for the quantiles: exactly beta at t = 0.
    double ScaledPower(double t) const;

    double m_logFactor = 0.0; // k = ln alpha - ln(2 beta)
    double m_dLow = 0.0;      // ln u below it: F = 0; at or above -dLow: F = 1
    double m_logScale = 0.0;  // ln beta
};

extern template class KitDistribution<uCF_Log_Laplace, uCLocationFamily>;         // families/LogLaplace.cpp
extern template class KitMeasuredDistribution<uCF_Log_Laplace, uCLocationFamily>; // families/LogLaplace.cpp

} // namespace kv
