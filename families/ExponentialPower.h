#pragma once
// The Exponential Power family (class uCF_General_Error): location mu, scale
// sigma and shape (power) p, with density
//     f(x) = exp(-|x - mu|^(2/p) / (2 sigma) - C),
//     C = ln Gamma(h + 1) + (h + 1) ln 2 + h ln sigma,   h = p/2.
// Shape 1 is the normal density with variance sigma, shape 2 the Laplace
// density.  |X - mu|^(2/p) / (2 sigma) is a gamma variable of shape h and
// unit scale, so the distribution function and the quantiles go through the
// incomplete gamma function and its inverse; the moments follow the same
// density (the variance is (2 sigma)^p Gamma(3h)/Gamma(h)).  The gamma
// variable's exponent (2/p) ln|x - mu| - ln(2 sigma) is held as a pair of
// doubles (core/LogPairs.h), so that t keeps its own rounding only.
//
// The family is only ever specified: Estimate takes the three values as
// given and fails whenever one would have to be estimated.
//
// Accuracy, against mpmath at 50 digits (shapes 0.1 to 8, tails down to
// 1e-95; StatedAccuracyTest): the density within 2e-13 relative (8.3e-14 the
// largest seen); the moments within 1e-13 relative; F and S as the incomplete
// gamma function at t = (|x - mu|^(2/p))/(2 sigma), within 1e-13 of the
// smaller tail besides t's rounding, 2.2e-16 |d ln T/d ln t| (about t far
// out), which they carry (3.6e-14 the largest seen with it, tails to 1e-95;
// 9.3e-14 at tails of 1e-30 to 1e-300, shapes 0.1 to 8, scales 1 and 1e50,
// TrueDigitsGammaFarTailsTest, where t from two logarithms rounded apart was
// 4.3e-12 off; 4.4e-16 absolute of the larger); the quantiles as its
// inverse, each tail from itself (x - mu within 1e-13 of itself; 9.9e-15 the
// largest seen; TrueDigitsQuantilesTest; 4.2e-16 at tails of 1e-30 to
// 1e-300).
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (1.2e-13 relative the largest seen, 0.46 of that
// bound).

#include <memory>

#include "families/UnboundedFamily.h"

namespace kv {

class uCF_General_Error : public uCUnboundedFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}, {kNameShape}};
    static constexpr UserParameterDef kUser[] = {{{kNameLocation, Domain::AnyReal, Option::Given}, 0},
                                                 {{kNameScale, Domain::Positive, Option::Given}, 1},
                                                 {{kNameShape, Domain::Positive, Option::Given}, 2}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_General_Error();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_General_Error"; }

    double Location() const { return Value(0); }
    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    // Given values only: NotEstimableData when any parameter would have to be estimated
    // (the given ones are stored all the same), Inconsistent when a given value lies
    // outside its domain (nothing changes).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    double Mode() const override { return Location(); }
    double PeakDensity() const override;
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    // P(|X - mu| <= d) and its complement.
    double LowerPart(double d) const;
    double UpperPart(double d) const;
    // The distance from mu at which P(|X - mu| > D) = q.
    double Offset(double q) const;

    // The gamma variable |x - mu|^(2/p)/(2 sigma) at the distance d, its
    // exponent taken as a pair (core/LogPairs.h); beyond kExpLimit, 1e99.
    double GammaArgument(double d) const;

    double m_exponentFactor = 0.0; // -1/(2 sigma)
    double m_power = 0.0;          // 2/p
    double m_powerLo = 0.0;        // 2/p - m_power
    double m_logNormaliser = 0.0;  // C
    double m_logTwoSigma = 0.0;    // ln(2 sigma)
    double m_logTwoSigmaLo = 0.0;  // ln(2 sigma) - m_logTwoSigma
    double m_halfShape = 0.0;      // h
    double m_logGammaHalf = 0.0;   // ln Gamma(h)
};

} // namespace kv
