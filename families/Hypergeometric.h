#pragma once
// The hypergeometric family: the number of successes in a sample of n drawn
// without replacement from a population of N items of which K are
// successes, P(X = k) = C(K, k) C(N - K, n - k) / C(N, n).  Never estimated:
// every parameter is given, and Estimate checks them against the data set it
// is handed.  The masses are three binomial masses in logarithms, so any
// population the program holds as a count (up to 2147483646) is computed.
// From a variance of 100 on, F and S take the smaller tail from one such
// mass by the ratio of neighbouring masses (four under one division, the
// mass taken afresh every 1024 values), summed away from the mode until a
// term falls below 1e-17 of the sum: some nine standard deviations of
// ratios at the mean, one or two in the far tails, a nanosecond or two
// each (some 100 to 250 microseconds at the mean of N = 2^31 - 2,
// K = n = N/2, under load; 25 to 100 in its far tails); below that
// variance, the sums of the masses.  The quantiles start from the normal
// approximation with its skewness term and walk a few masses from there.
// Accuracy, against mpmath at 30 and 40 digits (populations of 5000 to
// 2^31 - 2, K from 1000 to N - 5000, n from 3000 to N/2, points from the
// mean out to a smaller tail of 1e-300): masses within 4e-13 relative
// (3.8e-13 the largest seen, at 1e-89; 1e-14 near the mode, the rest the
// rounding of ln P, 5e-16 |ln P|); the smaller of F and S, T, within
// 4e-13 T (3.9e-13 the largest seen, at T = 1e-91: the error of the mass
// it starts from; 3.4e-14 near the mean), the larger within 1e-15 absolute;
// a law symmetric about a mean half a count above k has F(k) = 1/2 exactly
// (its median then k, the smallest count whose F reaches 1/2).

#include <algorithm>
#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Hypergeometric : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {
        {kNamePopulationSize, true}, {kNameSuccess, true}, {kNameSampleSize, true}};
    static constexpr UserParameterDef kUser[] = {
        {{kNamePopulationSize, Domain::IntegerHypergeometric, Option::Given}, 0},
        {{kNameSuccess, Domain::IntegerHypergeometric, Option::Given}, 1},
        {{kNameSampleSize, Domain::IntegerHypergeometric, Option::Given}, 2}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    // The largest population held: the largest count.
    static constexpr double kLargestPopulation = kCountEnd;
    static constexpr int kDirectVariateDraws = 1000;

    uCF_Hypergeometric();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Hypergeometric"; }

    double Population() const { return Value(0); }
    double Successes() const { return Value(1); }
    double Draws() const { return Value(2); }

    void Moments(int flags[4], double values[4]) const override;
    // No pieces: count 0.
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // The sample drawn one item at a time up to n = 1000, inversion above.
    void GenerateVariates(int n, double out[], int stream) const override;
    int EstimatedParameterCount() const override { return 0; }
    // Every parameter rounded and Known; the result of CheckFit on the data
    // set passed (6 also for parameters that describe no population).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[], CovarianceMatrix*,
                           double) const override {
        return IntervalResult::NotAvailable;
    }

protected:
    double LogMass(double k) const override;
    double LowerEnd() const override { return std::max(0.0, Draws() + Successes() - Population()); }
    // min(n, K): a sample holds no more successes than it has items or
    // the population has successes.
    double UpperEnd() const override { return std::min(Draws(), Successes()); }
    double ModeValue() const override;
    bool FeasibleValues(const double values[]) const override;
    // Inconsistent when the data lie outside what the parameters allow.
    int CheckFit(const uCSample& sample) const override;
    bool DrawsByInversion() const override { return Draws() > kDirectVariateDraws; }
    // F and S from a variance of kRatioTailVariance on: the smaller tail
    // from one mass by the ratio of neighbouring masses, summed away from
    // the mode until the terms no longer count.
    static constexpr double kRatioTailVariance = 100.0;
    bool LargeShapeTails(double k, TailPair* out) const override;
    // Up to some nine standard deviations of ratios, a nanosecond or two
    // each, against a mass's hundred or more: about a sixteenth of the
    // standard deviation, always above kQuickTailCost.
    double LargeShapeTailsCost() const override;
};

} // namespace kv
