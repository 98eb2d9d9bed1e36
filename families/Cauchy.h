#pragma once
// The Cauchy family: location mu (the median) and scale s (half the
// interquartile range).  It has no moments at all.  Fitted by maximum
// likelihood (CauchyMle) from the median and the fourths.
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95;
// StatedAccuracyTest): the density within 5e-14 relative (2e-14 the largest
// seen); F and S within 4.4e-16 relative of the smaller tail, atan(1/|z|)/pi,
// however far out (x beyond +-1e99 counts as infinite), and 2.2e-16 absolute
// of the larger; the quantiles within 4.4e-16 relative in x, each from its
// own tail.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (9e-14 relative the largest seen, 0.75 of that
// bound).

#include <memory>

#include "families/UnboundedFamily.h"

namespace kv {

class uCF_Cauchy : public uCLocationScaleFamily {
public:
    uCF_Cauchy();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Cauchy"; }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    bool IntervalsAvailable(int mask) const override { return mask != ParamBit::First; }
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    double PeakDensity() const override;

private:
    // The value whose lower tail is `lower` and whose upper tail is `upper`
    // (lower + upper = 1), from the smaller of the two.
    double FromTails(double lower, double upper) const;
    double m_logPeak = 0.0; // -ln(pi s)
};

} // namespace kv
