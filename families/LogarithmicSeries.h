#pragma once
// The logarithmic series family on 1, 2, 3, ... with shape theta in (0, 1):
// P(X = k) = c theta^k / k, c = -1/ln(1 - theta).  The maximum-likelihood
// estimate solves the mean equation mu(theta) = mean.

#include <cstdint>
#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

// theta in [0.00001, 0.99999] with mu(theta) = -theta/((1 - theta) ln(1 - theta))
// within a relative 1e-8 of mean (or the bracket shrunk to a relative 1e-8),
// by regula falsi with damping from the split at theta = 0.5.  Returns Fitted, or
// NotEstimableData (theta untouched) when the mean is not above 1, lies outside
// [mu(0.00001), mu(0.99999)] (about 1.000005 .. 8685.8) or 300 rounds do not
// settle it.
int LogSeriesThetaFromMean(double mean, double* theta);

class uCF_Logarithmic_Series : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameShape}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameShape, Domain::Probability, Option::GivenOrEstimated}, 0}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    static constexpr double kSmallestTheta = 0.00001;
    static constexpr double kLargestTheta = 0.99999;

    uCF_Logarithmic_Series();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Logarithmic_Series"; }

    // Below it, S is summed rather than taken as 1 - F (which would lose
    // 1e-16/S of it).
    static constexpr double kSmallUpperTail = 1e-3;
    static constexpr int64_t kUpperTailAnchor = 256;

    double Theta() const { return Value(0); }

    // Up to about 40/(1 - theta) the sum c (theta + theta^2/2 + ... + theta^k/k)
    // from below, in Horner form (k multiply-adds), and S as 1 less it
    // while that is kSmallUpperTail or more; a smaller S is the sum of the
    // masses past k itself (UpperTail), to its relative accuracy, and
    // beyond 40/(1 - theta) the tail sums of the kit keep it too.
    double Distribution(double x) const override;
    double Survival(double x) const override;
    bool DistributionBySums() const override { return false; }
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // Kemp's method: floor(ln u1 / ln(1 - (1 - theta)^u2) + 1).
    void GenerateVariates(int n, double out[], int stream) const override;
    // NotEstimable for an observation below 1; NotEstimableData from the
    // mean equation; NumericallyDifficult when theta
    // (given or estimated) lies outside [0.00001, 0.99999].
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;

protected:
    // Variates by a formula of the family's own.
    bool DrawsByInversion() const override { return false; }
    void UpdateConstants() override;
    double LogMass(double k) const override;
    double LowerEnd() const override { return 1.0; }
    double ModeValue() const override { return 1.0; }
    bool FeasibleValues(const double values[]) const override;
    int CheckFit(const uCSample& sample) const override;

private:
    // c sum_{j <= k} theta^j/j, or -1 when k lies beyond the direct sum's range.
    double LowerSeries(double k) const;
    // c (theta^(k+1)/(k+1) + theta^(k+2)/(k+2) + ...), the upper tail past k.
    double UpperTail(double k) const;

    double m_c = 0.0; // -1/ln(1 - theta)
    double m_directLimit = 0.0;
    double m_logC = 0.0;
    double m_logTheta = 0.0;
};

} // namespace kv
