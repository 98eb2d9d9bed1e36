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

// L = -ln theta as hi + lo, to twice a double's precision from theta = 0.6
// up (lo 0 below it, where L is log's own).
struct LogSeriesDecay {
    double hi = 0.0;
    double lo = 0.0;
};
LogSeriesDecay LogSeriesDecayOf(double theta);
// e^(m L) (theta^m/m + theta^(m + 1)/(m + 1) + ...) for a whole number
// m >= 32 and L = -ln theta in (0, 1/2], by the exponential integral and a
// few Bernoulli terms (see the definition): a microsecond whatever m and
// theta, where the sum itself takes some 40/L terms.
double LogSeriesScaledTail(double m, LogSeriesDecay decay);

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

    double Theta() const { return Value(0); }

    // S at k as c (theta^(k+1)/(k+1) + theta^(k+2)/(k+2) + ...), to its
    // relative accuracy however small: for theta below e^-1/2 (0.61) the
    // sum itself (its terms fall by theta or faster: some 80), above it by
    // the exponential integral (LogSeriesScaledTail, with the terms below
    // k = 32 summed), a microsecond whatever k and theta.  F as 1 - S, or
    // where k is at most kLowerSeriesMost and 1 - F 1e-3 or more the sum
    // c (theta + theta^2/2 + ... + theta^k/k) from below.
    //
    // Accuracy, against mpmath (LogSeriesTailsTest, theta 1e-6 to 1 - 1e-12,
    // k 1 to 2147483645, S down to 1e-320): S within 1e-14 relative
    // (3.2e-15 the largest seen), F within 1e-15 absolute (3.3e-16 seen).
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
    // c sum_{j <= k} theta^j/j in Horner form (k multiply-adds).
    double LowerSeries(double k) const;
    static constexpr double kLowerSeriesMost = 256.0;
    // S at k (TailPast), by the sum (DirectTail) or the exponential integral
    // (IntegralTail, for a whole m = k + 1 >= kIntegralFrom and L = -ln theta
    // at most kIntegralReach).
    double TailPast(double k) const;
    double DirectTail(double m) const;
    double IntegralTail(double m) const;
    static constexpr double kIntegralFrom = 32.0;
    static constexpr double kIntegralReach = 0.5;
    static constexpr int kDirectTerms = 200;

    double m_c = 0.0; // -1/ln(1 - theta)
    double m_logC = 0.0;
    double m_logTheta = 0.0;
    LogSeriesDecay m_decay;
};

} // namespace kv
