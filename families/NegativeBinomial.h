#pragma once
// The negative binomial family: the number of failures before the s-th
// success in independent trials with success probability p,
// P(X = k) = C(k + s - 1, k) p^s q^k, q = 1 - p, k = 0, 1, 2, ...
//
// With s estimated too, s comes from the profile likelihood over whole
// numbers (p = s/(s + mean) at each s), searched upwards from 1 up to 5000.

#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Negative_Binomial : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameProbability}, {kNameSuccess, true}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameProbability, Domain::Probability, Option::GivenOrEstimated}, 0},
        {{kNameSuccess, Domain::IntegerPositive, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    // The largest s the profile search tries.
    static constexpr int64_t kLargestSuccesses = 5000;
    static constexpr int kDirectVariateSuccesses = 64;

    uCF_Negative_Binomial();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Negative_Binomial"; }

    double Probability() const { return Value(0); }
    double Successes() const { return Value(1); }

    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // Sums of s geometric draws up to s = 64, inversion from the mode above.
    void GenerateVariates(int n, double out[], int stream) const override;
    // NotEstimable for negative data, for a variance not above the mean (both
    // estimated) or a moment estimate of s beyond 2147483646; NotEstimableData when p is too
    // close to 1, the moment estimate of s is 0, the profile still rises at
    // s = 5000 or the counts reach 2147483646; OutOfMemory when the table of
    // distinct counts cannot be had; Inconsistent for given values outside
    // their domain.  Each profile value sums over the distinct counts.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    // The number of successes, when estimated, counts as an assumed value.
    int AssumedWholeParameter() const override { return 1; }

protected:
    void UpdateConstants() override;
    double LogMass(double k) const override;
    double LowerEnd() const override { return 0.0; }
    // floor((s - 1) q/p), at least 0.
    double ModeValue() const override;
    bool FeasibleValues(const double values[]) const override;
    double ClosedDistribution(double k, double partial) const override;
    double ClosedSurvival(double k, double partial) const override;
    bool HasClosedForm() const override { return true; }
    // The shapes of F are s and k + 1: with s up to kAccurateClosedFormShape
    // the closed form takes over after kAccurateClosedFormTerms masses
    // (where LargeShapeTails leaves the sums to it: a variance below
    // kUniformTailsVariance).
    int64_t ClosedFormTerms() const override;
    // With a variance s q/p^2 of at least kUniformTailsVariance: I_p(s,
    // k + 1) by the uniform expansion where it applies (both shapes from
    // kUniformBetaShape, k within kUniformBetaReach of the smaller one of
    // the mean); else S(k) as the chance of fewer than s successes in
    // k + s trials, a sum of binomial masses away from their mode (some
    // sqrt(s) of them, where the sums over k take sqrt(s)/p).
    bool LargeShapeTails(double k, TailPair* out) const override;
    static constexpr double kUniformTailsVariance = 1000.0;
    int CheckFit(const uCSample& sample) const override;
    bool DrawsByInversion() const override { return Successes() > kDirectVariateSuccesses; }

private:
    double m_q = 0.0;
    double m_logGammaS = 0.0;
    double m_logQ = 0.0;
    double m_mode = 0.0;
};

} // namespace kv
