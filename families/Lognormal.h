#pragma once
// The three-parameter lognormal family: ln(X - gamma) is normal with mean mu
// ("Scale") and standard deviation sigma ("Shape").  mu and sigma are the
// mean and the standard deviation (divisor n) of the logarithms of the
// distances from the location.
//
// Accuracy, against mpmath at 50 digits (sigma 0.02 to 4, tails down to
// 1e-95; StatedAccuracyTest): the density within 5e-14 relative; F and S the
// normal tail's (1e-13 relative in the smaller tail besides the rounding of
// z, which far out moves it by up to |z| (|ln(x - gamma)| + |z|) 2.2e-16/sigma
// of itself, FarRoadSweepTest; 1e-15 absolute in the larger); the quantiles exp(mu + sigma z) with AS 241's z
// (1e-15 relative), to 2.2e-16 (1 + |mu + sigma z|) relative (1.9e-14 the largest seen); the moments within
// 1e-12 relative (3e-13 the largest seen, sigma 0.02).
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, with ln(x - gamma) - mu formed to its own precision (not to that
// of ln(x - gamma): 1e-12 lost at x = 1e-119, mu = -230) (DensityTrueDigitsTest,
// against mpmath: densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50,
// in each tail): within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln
// f/d ln z| the condition in z = ln(x - gamma) - mu, whose rounding it
// carries (1.3e-13 relative the largest seen, 0.79 of that bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// F comes from its kernel through the evaluation kit.
class uCF_LogNormal : public KitDistribution<uCF_LogNormal, uCLocationFamily> {
public:
    uCF_LogNormal();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_LogNormal"; }

    double LogMean() const { return Value(1); }
    double LogSd() const { return Value(2); }

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // At the location the logarithms are normal: the normal-theory intervals
    // of their mean and standard deviation.
    int FillIntervals(IntervalFrame& frame) const override;
    // 3 when the smallest observation lies 8 or more log-standard deviations
    // above mu, or the largest 21 or more below it.
    int CheckFit(const uCSample& sample) const override;
    // mu may be any real.
    bool AcceptsParameter(int i, double value) const override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/Lognormal.cpp)
    Cdf DistributionKernel() const;
    // gamma + exp(mu + sigma z), or 1e99 from the standard value where that
    // would pass 1e99.
    double FromStandard(double z) const;

    double m_logPeakFactor = 0.0; // c0 = ln(1/(sigma sqrt(2 pi)))
    double m_quadratic = 0.0;     // c1 = -1/(2 sigma^2)
    double m_reciprocalSd = 0.0;  // 1/sigma, F's factor
};

extern template class KitDistribution<uCF_LogNormal, uCLocationFamily>; // families/Lognormal.cpp

} // namespace kv
