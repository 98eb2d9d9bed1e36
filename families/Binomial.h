#pragma once
// The binomial family: the number of successes in t independent trials with
// success probability p, P(X = k) = C(t, k) p^k q^(t - k), q = 1 - p, and the
// Bernoulli family, the binomial with t = 1.
//
// With t estimated too, t comes from the profile likelihood over whole
// numbers (p = mean/t at each t), searched upwards from the largest
// observation up to the moment bound E = (X(n) - 1) mean / (1 - s^2/mean).

#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Binomial : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameProbability}, {kNameTrial, true}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameProbability, Domain::Probability, Option::GivenOrEstimated}, 0},
        {{kNameTrial, Domain::IntegerAtLeastMax, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Binomial();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Binomial"; }

    double Probability() const { return Value(0); }
    double Trials() const { return Value(1); }

    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // t uniforms per variate up to t = 64, inversion from the mode above.
    void GenerateVariates(int n, double out[], int stream) const override;
    // NotEstimable for negative data; given values outside their domain, or a
    // given t below the largest observation, Inconsistent; with both
    // estimated NotEstimableData when the variance is not below the mean,
    // the profile is still rising at the count 2147483646 or the counts
    // reach it; OutOfMemory when the table of distinct counts cannot be
    // had.  Each profile value sums over the distinct counts.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    // The number of trials, when estimated, counts as an assumed value.
    int AssumedWholeParameter() const override { return 1; }

    static constexpr int kDirectVariateTrials = 64;

protected:
    void UpdateConstants() override;
    double LogMass(double k) const override { return LogBinomialMass(k, Trials(), Probability(), m_q); }
    double LowerEnd() const override { return 0.0; }
    double UpperEnd() const override { return Trials(); }
    double ModeValue() const override;
    bool FeasibleValues(const double values[]) const override;
    double ClosedDistribution(double k, double partial) const override;
    double ClosedSurvival(double k, double partial) const override;
    bool HasClosedForm() const override { return true; }
    // The shapes of F near the bulk are about t q and t p: with the smaller
    // up to kAccurateClosedFormShape the closed form takes over after
    // kAccurateClosedFormTerms masses.
    int64_t ClosedFormTerms() const override;
    // With a variance t p q of at least kUniformTailsVariance, I_p(k + 1,
    // t - k) by the uniform expansion where it applies (both shapes from
    // kUniformBetaShape, k within kUniformBetaReach of the smaller one of
    // the mean).
    bool LargeShapeTails(double k, TailPair* out) const override;
    static constexpr double kUniformTailsVariance = 1000.0;
    // NumericallyDifficult when the probabilities of the extremes and of the middle are outside
    // what 1e-99 .. 1e99 can hold.
    int CheckFit(const uCSample& sample) const override;
    bool DrawsByInversion() const override { return Trials() > kDirectVariateTrials; }

    double m_q = 1.0;
    double m_mode = 0.0;
};

class uCF_Bernoulli : public uCF_Binomial {
public:
    static constexpr UserParameterDef kUser[] = {
        {{kNameProbability, Domain::Probability, Option::GivenOrEstimated}, 0}};
    static constexpr FixedParameterDef kFixed[] = {{1, kStatusKnown, 1.0}};
    static constexpr ParameterLayout kLayout{uCF_Binomial::kStored, kUser, kFixed};

    uCF_Bernoulli();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Bernoulli"; }

    // NotEstimable for data outside {0, 1}; p the mean, t = 1 (Known).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // A binomial with one trial.
    bool FeasibleValues(const double values[]) const override;
};

} // namespace kv
