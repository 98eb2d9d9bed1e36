#pragma once
// Student's t family: the standard t distribution with nu degrees of freedom,
// symmetric about 0, with no location or scale.  It is only ever specified:
// Estimate takes a given nu and nothing else.  The distribution function is
// an exact finite trigonometric series below 200 degrees of freedom and from
// 200 on the uniform expansion of the incomplete beta for a large shape
// (core/DistributionFunctions.h); the quantile inverts it by bracketing and
// regula falsi from the normal quantile, then Halley's steps (the numerical
// library's Student-t routines).  The state of the distribution function
// lives in the model, so several t models can be evaluated side by side.
//
// Accuracy (against mpmath): the density 1e-14 relative at 0 for any nu (its
// constant from LogBetaFunction), elsewhere that plus 1.1e-16 (x^2/2 + 1),
// the rounding of (nu + 1)/2 ln(1 + x^2/nu) (ln(x^2/nu + 1) took 4e-9 at
// nu = 2e9, x = 3; TrueDigitsTest); F above 0 within 2e-15 absolute; F
// below 0 and S above 0 the upper tail, within 1e-14 of itself plus 2.2e-16 times
// ln(1/S) from 200 degrees of freedom on (8e-14 the largest seen, at S =
// 1e-268; TrueDigitsStudentTTest), the incomplete beta's relative accuracy
// below, down to the subnormals; the quantiles searched on the smaller tail
// and taken by Halley's steps to the root of F (near the centre Newton's
// steps on the central mass 1/2 - q): within 1e-13 of the true t
// at any nu (6.9e-15 the largest seen, 1 to 2147483646 degrees of freedom,
// p from 1e-300 to 1 - 2^-53; TrueDigitsQuantilesTest); below a tail of
// 1e-15 the inverse incomplete beta at shapes nu/2 and 1/2 starts the steps,
// from 40 degrees of freedom on next to x = 1 by the incomplete beta's
// expansion for a large shape against a small one (2.3e-16 of t the largest
// seen at 250 and 1e6 degrees of freedom, tails 1e-300 to 0.1;
// TrueDigitsLargeShapePairTest).
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (4.7e-14 relative the largest seen, 0.52 of that
// bound).

#include <memory>

#include "core/DistributionFunctions.h"
#include "families/UnboundedFamily.h"

namespace kv {

class uCF_Student_t : public uCUnboundedFamily {
public:
    uCF_Student_t();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Student_t"; }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    // nu must be given; it is held as a whole number.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    void SetParameters(const int status[kMaxParameters], const double values[kMaxParameters]) override;
    int EstimatedParameterCount() const override { return 0; }
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;
    void LogLikelihood(const uCSample& sample) override;

    double DegreesOfFreedom() const { return Value(0); }

protected:
    void UpdateConstants() override;
    double Mode() const override { return 0.0; }
    double PeakDensity() const override;
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    double m_logPeak = 0.0; // ln of the density at 0
    double m_halfNuPlus1 = 0.0;
    int m_k = 1;         // floor(nu + 0.5): the terms of the series and the moment rules
    StudentTState m_cdf; // the distribution function's state for k
};

} // namespace kv
