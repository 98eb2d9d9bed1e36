#pragma once
// The logistic family: location a and scale b, F(x) = 1/(1 + exp(-(x - a)/b)),
// fitted by maximum likelihood (LogisticMle).
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95;
// StatedAccuracyTest): the density (down to the subnormals, at every scale),
// F and S within 2e-14 relative of the
// smaller tail (4.8e-15 the largest seen, the rounding of z carried by exp),
// below 1e-95 2.2e-16 (1 + |ln T|) of the tail T besides (4.4e-14 seen at
// 1e-300; FarRoadSweepTest), and 2.2e-16 absolute of the larger; the quantiles within 4.5e-16 relative
// in the standardized value (x - a)/b for every p in (0, 1), from the smaller
// tail on either side (FarPercentilesTest), then one rounding each for the
// scale and the location; the moments exact to rounding.

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/UnboundedFamily.h"

namespace kv {

// F and S are the tails of its kernel, through the evaluation kit.
class uCF_Logistic : public KitTails<uCF_Logistic, uCLocationScaleFamily> {
public:
    uCF_Logistic();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Logistic"; }

    double Density(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    // The location alone has no interval.
    bool IntervalsAvailable(int mask) const override { return mask != ParamBit::First; }
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    double PeakDensity() const override { return 1.0 / (4.0 * Scale()); }

private:
    friend KitAccess;
    struct Tails; // the kernel of F and S (families/Logistic.cpp)
    Tails TailKernel(bool distribution) const;
    // a + b w, or the sentinel when w lies beyond the standardised limits.
    double FromStandard(double w) const;

    double m_negLogScale = 0.0; // -ln b
};

extern template class KitTails<uCF_Logistic, uCLocationScaleFamily>; // families/Logistic.cpp

} // namespace kv
