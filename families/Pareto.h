#pragma once
// The Pareto family: lower end theta > 0 (shown as "Location") and tail
// exponent alpha (shown as "Scale"), F(x) = 1 - (theta/x)^alpha above theta.
// theta takes the place of the location: in Normal precision it is the
// smallest observation (its maximum-likelihood estimate), in High precision
// the optimising search's value (kept positive); alpha = n / sum ln(x/theta).
//
// Accuracy, against mpmath at 50 digits (alpha 0.05 to 50, theta 1e-3 to 1,
// tails down to 1e-95; StatedAccuracyTest): the density within 5e-14
// relative; S within 1e-14 relative; F from the difference of ln theta and
// ln x, so within 1e-14 relative plus 2.2e-16 alpha (1 + |ln x|) absolute
// (8.8e-8 relative at x = theta (1 + 2e-9), F = 1e-8, alpha = 5, theta =
// 1e-3); the quantiles theta e^w within 1e-14 + 2.2e-16 |w| relative in x,
// w = ln(x/theta), the rounding of the exponent they carry (3.6e-14 at
// alpha = 0.05 and 1 - p = 1e-10, where w = 460; FarRoadSweepTest); the
// moments within 1e-15 relative.

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// F comes from its kernel through the evaluation kit.
class uCF_Pareto : public KitDistribution<uCF_Pareto, uCLocationFamily> {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::BetweenZeroAndMin, Option::GivenOrEstimated}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Pareto();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Pareto"; }

    double LowerEnd() const { return Value(0); }
    double Exponent() const { return Value(1); }

    // NotEstimable when the smallest observation is not positive;
    // NotEstimableData for a given lower end that is not positive;
    // otherwise as every family with a location, at any positive magnitude
    // a double holds.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    // Only alpha gets an interval: the normal approximation clipped at 0 with
    // var(alpha) = alpha^2/n.
    int FillIntervals(IntervalFrame& frame) const override;
    void UpdateConstants() override;
    // NotEstimableData when the data leave no positive sum of log-ratios (all at theta).
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // The search fails when it ends at a lower end that is not positive.
    int SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                       double* location) override;
    int QuickLocation(const uCSample& sample, double* location) const override;
    int QuickLocationStatus() const override { return kStatusML; }
    bool RoundsSmallSearchedLocation() const override { return false; }
    // theta must be positive.
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/Pareto.cpp)
    Cdf DistributionKernel() const;

    double m_logFactor = 0.0; // h = ln alpha + alpha ln theta
    double m_logCut = 0.0;    // ln x at or below it: the density is 1e99
    double m_logLower = 0.0;  // ln theta
};

extern template class KitDistribution<uCF_Pareto, uCLocationFamily>; // families/Pareto.cpp

} // namespace kv
