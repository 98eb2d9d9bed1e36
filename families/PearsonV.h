#pragma once
// The Pearson Type V family, the inverted gamma: X - gamma = beta/G with G
// gamma-distributed of shape alpha and scale 1, so F(x) = Q(alpha, beta/(x -
// gamma)) above the location gamma.  The reciprocals of the distances from
// the location are gamma-distributed with rate beta, which gives the
// maximum-likelihood scale and shape.
//
// Accuracy, against mpmath at 50 digits (shapes 0.01 to 1000, tails down
// to 1e-95; StatedAccuracyTest) and at 60 digits (shapes 16.5 to 1e8, out to
// 30 standard deviations, and fits of 10,000 values at shapes 1e5 to 1e8;
// LargeShapeFitsTest), over every shape the check admits (to 1e8): the
// density below shape 16 within 2e-12 relative (2e-14 the largest seen),
// from 16 on (the saddle point form) within 3e-13 relative plus the
// rounding of its argument r = beta/(x - gamma), 2.2e-16 |alpha - r|, which
// the density carries (1e-13 the largest seen beyond it; 2e-11 that
// rounding at shape 1e8 twenty standard deviations out; the plain form lost
// 5e-7 there); F and S those of the incomplete gamma function at r, the
// smaller tail T within 2e-14 T to shape 1000 (2.9e-14 the largest seen,
// tails to 1e-95; far out the exponent as a pair), above it 2e-14 of the
// smaller tail and more by 2e-15 |ln T| (SpecialFunctionsTest); the
// roundings of x - gamma and of r = beta/(x - gamma), which moved T by
// 2.2e-16 |d ln T/d ln r| each (6.7e-12 at shape 1e8 and 1e-300, where that
// slope is 3.7e5), carried to first order where a shape or r beyond 50 lets
// them count (GammaTailShift): 3.3e-15 of T the largest seen at tails of
// 1e-30 to 1e-300, shapes 0.085 to 42.5, TrueDigitsGammaFarTailsTest (4e-14
// with the roundings; 7.5e-14 at shape 1e8, Temme's expansion's own, in
// FarRoadSweepTest); the quantiles its inverse's on
// the smaller tail, the offset from the location within 1e-13 of itself
// (1.5e-14 the largest seen; TrueDigitsQuantilesTest; 2.4e-16 at tails of
// 1e-30 to 1e-300, a standardized root below the normal doubles through its
// logarithm as a pair); the moments within 2e-14 relative.  The fitted shape
// with the scale estimated within 1e-8 relative of the maximum-likelihood
// shape of the data (1e-14 the largest seen at shapes 1e5 to 1e8).
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (9e-14 relative the largest seen, 0.64 of that
// bound).

#include <memory>

#include "families/LocationFamily.h"

namespace kv {

class uCF_Pearson_5 : public uCLocationFamily {
public:
    uCF_Pearson_5();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Pearson_5"; }

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // Order k exists below the shape.
    int MomentExists(int k) const override;
    // A moment that exists but cannot be represented within 1e99 has flag 1.
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    // An observation at or below the location has density 0: the mean
    // log-likelihood is then -1e99, the worst.
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    // Both estimated: the gamma shape equation on the reciprocals, beta =
    // alpha / mean reciprocal; the shape alone: psi(alpha) = ln beta - mean
    // ln d; the scale alone: beta = alpha / mean reciprocal.  2 when an
    // observation lies within 1e-99 of the location while the scale is
    // estimated, or the reciprocals are all but 0.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // The gamma-type asymptotic intervals; the scale alone exact (n alpha
    // over the sum of the reciprocals is beta over a gamma of shape n alpha).
    int FillIntervals(IntervalFrame& frame) const override;
    // NumericallyDifficult for a shape above 1e8, or a smallest observation
    // where the fitted distribution function is still 0 to within about
    // 1e-99; however much probability lies beyond 1e99, the model is kept.
    int CheckFit(const uCSample& sample) const override;
    // The cause of that refusal: kShapeBeyondDigitsReason,
    // kValueAtLocationReason or kSmallestValueBeyondTailReason.
    StringId CheckFitCause(const uCSample& sample) const override;
    double CriticalValueShape() const override { return Shape(); }

private:
    // gamma + beta/w for the standard gamma value w: gamma where beta/w is
    // negligible against 1e99, 1.1e99 where it would reach 1e99.
    double FromStandard(double w) const;
    // The percentile whose upper-tail probability is q (at most 1/2).
    double FromUpperTail(double q) const;
    // The density at the distance d (above the smallest one), r = beta/d,
    // in the saddle point form.
    double SaddleDensity(double d, double r) const;
    // The rounding dr of r = beta/d, d = x - gamma as computed: beta/(x -
    // gamma) = r + dr to first order, which F and S carry (GammaTailShift).
    double ReciprocalRounding(double x, double d, double r) const;

    double m_logGammaShape = 0.0; // L = ln Gamma(alpha)
    double m_logShape = 0.0;      // ln alpha
    double m_logFactor = 0.0;     // c0 = -L - ln beta
    double m_minDistance = 0.0;   // dmin = fmin = 1e-99 max(beta, 1)
    bool m_saddle = false;        // alpha >= uCF_Gamma::kSaddleShape
    double m_saddleFactor = 0.0;  // ln alpha - StirlingCorrection(alpha) - ln sqrt(2 pi alpha)
};

} // namespace kv
