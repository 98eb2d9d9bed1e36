#pragma once
// The two-parameter exponential family: location gamma and scale beta,
// F(x) = 1 - exp(-(x - gamma)/beta) above gamma.  The scale is the mean
// excess over the location; in Normal precision the location is the smallest
// observation (the maximum-likelihood estimate).
//
// Accuracy, against mpmath at 50 digits (tails down to 1e-95, scales 1e-3
// to 1; StatedAccuracyTest): the density and S within 5e-14 relative (the
// rounding of z carried by exp(-z); 4.8e-15 the largest seen), F within
// 4e-15 relative in the lower tail (expm1 below z = 1/32) and 2.2e-16 absolute
// above; the quantiles within 4.4e-16 relative in x; the moments exact.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (8.6e-14 relative the largest seen, 0.3 of that
// bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// F comes from its kernel through the evaluation kit.
class uCF_Exponential : public KitDistribution<uCF_Exponential, uCLocationFamily> {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Exponential();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Exponential"; }

    double Scale() const { return Value(1); }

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
    int QuickLocation(const uCSample& sample, double* location) const override;
    int QuickLocationStatus() const override { return kStatusML; }
    // The scale exact: n (mean - gamma)/beta is a gamma variable of shape n.
    int FillIntervals(IntervalFrame& frame) const override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/Exponential.cpp)
    Cdf DistributionKernel() const;
    // x for y = -ln(probability): the location plus y scales, or the overflow
    // value once y reaches the cut-off.
    double FromExponent(double y) const;

    double m_logDensityAtLocation = 0.0; // -ln beta
    double m_reciprocalScale = 0.0;      // 1/beta, F's factor
};

extern template class KitDistribution<uCF_Exponential, uCLocationFamily>; // families/Exponential.cpp

} // namespace kv
