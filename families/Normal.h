#pragma once
// The normal family (mean and standard deviation) and the Error family, the
// normal centred at 0 described by its precision h = 1/(sqrt(2) sigma).
// Both are fitted in closed form from the data set's mean and variance; the
// normal is also the auxiliary model of every asymptotic interval.
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95;
// StatedAccuracyTest): the density within 5e-14 relative (2.2e-14 the
// largest seen); F and S the normal tail's (Cody's forms), 1e-13 relative in
// the smaller tail besides the rounding of z, z^2 2^-52 of the tail, down to
// the subnormals (7.3e-16 the largest seen at z itself), 1e-15 absolute in
// the larger; the
// quantiles AS 241's 1e-15 relative in z, an upper quantile from q itself
// (1.7e-16 relative in the probability or in x the largest seen); the moments
// exact.
//
// The density (the Error family alike) as it is below 1e-99 too, down to the
// subnormals, at every scale, from its logarithm where the standardized value
// z or the density leaves the normal doubles (DensityTrueDigitsTest, against
// mpmath: densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each
// tail): within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (1e-13 relative the largest seen,
// 0.34 of that bound).

#include <memory>

#include "families/UnboundedFamily.h"

namespace kv {

class uCF_Normal : public uCLocationScaleFamily {
public:
    uCF_Normal();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Normal"; }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    double PeakDensity() const override;

private:
    // mu + z sigma, or the sentinel when z lies beyond the standardised limits.
    double FromStandard(double z) const;

    double m_logPeak = 0.0; // ln of the density at the mean
};

class uCF_Error : public uCF_Normal {
public:
    uCF_Error();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Error"; }

    // User form: the precision alone.  Stored form: location 0 (Known), sigma.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int IntervalMask() const override;
    int FillIntervals(IntervalFrame& frame) const override;
    double Precision() const { return m_precision; }

protected:
    void UpdateConstants() override;
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    double m_precision = 0.0;
};

} // namespace kv
