#pragma once
// The discrete uniform family: probability 1/N on each whole number from the
// lower end point i to the upper end point j, N = j - i + 1.  The maximum-
// likelihood end points are the smallest and the largest observation.
//
// Accuracy, against mpmath at 50 digits (end points up to +-(2^31 - 3);
// StatedAccuracyTest): the masses within 5e-15 relative (exp(-ln N)); F and
// S within 4.4e-16 relative; the moments within 4.4e-16 relative.

#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Discrete_Uniform : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLowerEndpoint, true}, {kNameUpperEndpoint, true}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::IntegerAtMostMin, Option::GivenOrEstimated}, 0},
        {{kNameUpperEndpoint, Domain::IntegerAtLeastMax, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Discrete_Uniform();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Discrete_Uniform"; }

    double Lower() const { return Value(0); }
    double Upper() const { return Value(1); }

    // (k - (i - 1))/N at the whole number k at or below x, clamped to [0, 1].
    double Distribution(double x) const override;
    double Survival(double x) const override;
    bool DistributionBySums() const override { return false; }
    // A single point (i = j) has no skewness or kurtosis.
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // floor(u N) + i with u strictly inside (0, 1), so never j + 1.
    void GenerateVariates(int n, double out[], int stream) const override;
    // i = min, j = max; given end points are rounded; Inconsistent when
    // i > j.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // No interval: NotAvailable when an end point was estimated, else
    // NothingEstimated.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // Variates by a formula of the family's own.
    bool DrawsByInversion() const override { return false; }
    void UpdateConstants() override { m_count = Upper() - Lower() + 1.0; }
    double LogMass(double) const override { return -std::log(m_count); }
    double LowerEnd() const override { return Lower(); }
    double UpperEnd() const override { return Upper(); }
    double ModeValue() const override { return Lower(); }
    bool FeasibleValues(const double values[]) const override;

private:
    double m_count = 1.0; // N
};

} // namespace kv
