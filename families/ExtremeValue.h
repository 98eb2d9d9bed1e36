#pragma once
// The two extreme-value families without bounds:
//  - Extreme Value A, the smallest-extreme type: F(x) = 1 - exp(-exp((x - a)/b));
//  - Extreme Value B, the largest-extreme type:  F(x) = exp(-exp(-(x - a)/b)).
// B is A with x - a replaced by a - x and the two tails exchanged, so both
// are one class with a direction: every formula works on the standardised
// value z = direction (x - a)/b, and B is fitted as A on the negated data.
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95;
// StatedAccuracyTest): the density within 5e-14 relative (1.5e-14 the
// largest seen); F and S within 1e-13 relative of the smaller tail (5.1e-14
// the largest seen), below 1e-95 1e-15 (1 + |ln T|) of the tail T besides,
// the rounding of z carried by e^z (1.8e-13 seen at 1e-300;
// FarRoadSweepTest), and 2.2e-16 absolute of the larger; the quantiles within
// 4.4e-16 relative in the probability or in x, each tail from itself; the
// mean, variance and excess kurtosis exact to rounding, the skewness the
// constant 1.139547099 (3.6e-10 relative).
//
// The density (both types) as it is below 1e-99 too, down to the subnormals,
// at every scale, from its logarithm where the standardized value z or the
// density leaves the normal doubles (DensityTrueDigitsTest, against mpmath:
// densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail):
// within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (3.1e-13 relative the largest
// seen, 0.45 of that bound).

#include <memory>
#include <span>
#include <vector>

#include "families/KitEntryPoints.h"
#include "families/UnboundedFamily.h"

namespace kv {

// F and S are the tails of its kernel, through the evaluation kit: in A the
// upper tail in z is S, in B it is F.
class uCExtremeValueFamily : public KitTails<uCExtremeValueFamily, uCLocationScaleFamily> {
public:
    double Density(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    // direction +1 (A) or -1 (B).
    uCExtremeValueFamily(int familyCode, double direction) : KitTails(familyCode), m_direction(direction) {}
    void UpdateConstants() override;
    double PeakDensity() const override;

private:
    friend KitAccess;
    struct Tails; // the kernel of F and S (families/ExtremeValue.cpp)
    Tails TailKernel(bool distribution) const;
    double Standard(double x) const { return m_direction * (x - Location()) / Scale(); }
    // The quantile whose probability of exp(-exp(z)) (the upper tail in z) is
    // t; lower, when not negative, is 1 - t to its own accuracy.
    double FromUpperTailOfZ(double t, double lower = -1.0) const;
    // The fits on y = direction x, sorted ascending, with location a_y.
    int FitBoth(std::span<const double> y, double mean, double variance, double* ay, double* b) const;
    int FitScale(std::span<const double> y, double mean, double variance, double ay, double* b) const;
    int FitLocation(std::span<const double> y, double b, double* ay) const;

    double m_direction;
    double m_negLogScale = 0.0; // -ln b
};

extern template class KitTails<uCExtremeValueFamily, uCLocationScaleFamily>; // families/ExtremeValue.cpp

class uCF_Extreme_Value_A : public uCExtremeValueFamily {
public:
    uCF_Extreme_Value_A() : uCExtremeValueFamily(FamilyCode::ExtremeValueA, 1.0) {}
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Extreme_Value_A"; }
};

class uCF_Extreme_Value_B : public uCExtremeValueFamily {
public:
    uCF_Extreme_Value_B() : uCExtremeValueFamily(FamilyCode::ExtremeValueB, -1.0) {}
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Extreme_Value_B"; }
};

} // namespace kv
