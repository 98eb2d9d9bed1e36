#pragma once
// The Laplace (double-exponential) family: location mu and scale beta,
// density exp(-|x - mu|/beta)/(2 beta).  Fitted in closed form by maximum
// likelihood: the median, and the mean absolute deviation from it.
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95;
// StatedAccuracyTest): the density, F and S within 2e-14 relative of the
// smaller tail (6.6e-15 the largest seen, the rounding of |z| carried by
// exp), below 1e-95 2.2e-16 (1 + |ln T|) of the tail T besides (5e-14 seen
// at 1e-300; FarRoadSweepTest), and 2.2e-16 absolute of the larger; the quantiles within 2.2e-16
// relative in x; the moments exact.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (8.6e-14 relative the largest seen, 0.32 of that
// bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/UnboundedFamily.h"

namespace kv {

// F and S are the tails of its kernel, through the evaluation kit.
class uCF_Laplace : public KitTails<uCF_Laplace, uCLocationScaleFamily> {
public:
    uCF_Laplace();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Laplace"; }

    double Density(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    bool IntervalsAvailable(int mask) const override { return mask != ParamBit::First; }
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    double PeakDensity() const override { return 1.0 / (2.0 * Scale()); }

private:
    friend KitAccess;
    struct Tails; // the kernel of F and S (families/Laplace.cpp)
    Tails TailKernel(bool distribution) const;

    double m_logPeak = 0.0; // -ln(2 beta)
    double m_xLow = 0.0;    // below: F = 0; above m_xHigh: F = 1
    double m_xHigh = 0.0;
};

extern template class KitTails<uCF_Laplace, uCLocationScaleFamily>; // families/Laplace.cpp

} // namespace kv
