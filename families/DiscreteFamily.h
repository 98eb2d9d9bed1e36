#pragma once
// What the discrete families share, written once so that a family file holds
// only its own formulas:
//  - integer support: a point counts as the whole number it lies on (within a
//    relative 1e-12, the tolerance of integer-valued data) or as the whole
//    number below it;
//  - the mass function as the density: Density(k) is the family's mass at a
//    whole number k of the support and 0 everywhere else;
//  - the distribution function by sums of masses, always summed away from
//    the mode (the lower tail below the mode, the upper tail above it) until
//    the terms no longer count, so that F and S keep an absolute accuracy of
//    a few ulps of 1 wherever the masses are accurate;
//  - the integer quantile search: the smallest whole number k with F(k) >= p
//    (UpperQuantile: S(k) <= p), from a start near the answer, bounded;
//  - integer-data statistics: the mean log-likelihood as the mean of the log
//    masses (-1e99 when an observation has no mass) and the count table
//    c[k] = #{x >= k} of the profile searches;
//  - the profile search over a whole-number parameter;
//  - variates by inversion from the mode, and the interval frame of the
//    families whose interval is a normal approximation of one parameter.
//
// The masses come from the saddle-point forms of the Poisson and binomial
// probabilities (Loader, 2000): the Stirling-series error of ln k! and the
// deviance term x ln(x/m) + m - x formed without cancellation.  Accuracy:
// the masses within about 1e-14 relative near the mode, the error growing
// with |ln mass| to about 1e-13 where they near underflow (5e-15 seen
// against an exact Poisson mass at lambda = 10^4, k = 9272); F and S within
// about 1e-14 absolute (5e-15 the largest difference seen against SciPy over
// the test grids).  Where the sums would exceed kMaxSumTerms masses (spreads
// beyond about 10^5, or tails that shrink by less than 1e-5 a step) the
// family's closed form takes over, with the incomplete gamma function's
// accuracy (1e-8) or the incomplete beta function's (about 1e-13 of a tail
// with a shape up to 5000); the families whose closed form is the latter
// take it after ClosedFormTerms masses already.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/SpecialFunctions.h"
#include "families/FamilyKit.h"

namespace kv {

struct IntervalFrame;

// The end of an unbounded count support (2147483646, excluded), as a double.
inline constexpr double kCountEnd = kInfiniteCount;

// ---------------------------------------------------------------- masses
// ln(k!) - ln(sqrt(2 pi k) (k/e)^k) for a whole number k >= 1 (the callers
// treat k = 0 apart).
double StirlingError(double k);
// DevianceTerm (x ln(x/m) + m - x) is in core/SpecialFunctions.h.
// ln P(X = k) of the Poisson with mean lambda > 0, k a whole number >= 0.
double LogPoissonMass(double k, double lambda);
// ln P(X = k) of the binomial with t trials and success probability p
// (q = 1 - p passed to keep its accuracy), k and t whole numbers >= 0.
// -inf outside 0..t.
double LogBinomialMass(double k, double t, double p, double q);

// A point as a whole number: the nearest one when x lies within a relative
// 1e-12 of it, else the one below.
double WholeBelow(double x);
// True when x is a whole number within that tolerance; *k receives it.
bool IsWholeNumber(double x, double* k);

// ---------------------------------------------------------------- integer-data statistics
// c[k] = number of observations >= k for k = 0..top, from one walk over the
// sorted values (observations are taken as whole numbers).  False (table
// empty) when top is negative, the table would exceed kMaxCountTable or its
// memory cannot be had.
inline constexpr int kMaxCountTable = 10'000'000;
bool BuildCountTable(const uCSample& sample, int top, std::vector<double>& counts);

// ---------------------------------------------------------------- profile search
struct ProfileResult {
    enum Outcome : int {
        Peak = 0,   // the profile fell after best
        AtLast = 1, // it rose (or stayed) up to last
        Budget = 2, // still rising when maxSteps steps were spent
    };
    int outcome = Peak;
    int64_t best = 0;
};

// Walks i = first + 1, first + 2, ..., last while the profile does not fall:
// rise(i) = L(i) - L(i - 1) >= 0.  best is the last i before the first fall.
// At most maxSteps rises are computed.  A rise that is not a number counts
// as a fall.  The rises are asked for rather than the values L(i) because
// for large i the values are large and nearly equal: their differences
// would be lost to rounding (a false peak), while each rise can be formed
// without cancellation.
template <class Rise>
ProfileResult ProfileMaximum(int64_t first, int64_t last, int64_t maxSteps, Rise&& rise) {
    ProfileResult r;
    r.best = first;
    int64_t steps = 0;
    for (int64_t i = first + 1; i <= last; ++i) {
        if (steps++ >= maxSteps) {
            r.outcome = ProfileResult::Budget;
            return r;
        }
        if (!(rise(i) >= 0.0)) {
            r.outcome = ProfileResult::Peak;
            return r;
        }
        r.best = i;
    }
    r.outcome = ProfileResult::AtLast;
    return r;
}

// (b + 1) ln(b + 1) - b ln b - ln(b + 1) = b ln(1 + 1/b), 0 at b = 0: the
// step of x ln x from b to b + 1 less the logarithm, which the profile
// rises share.
inline double StepOfXLogX(double b) {
    return b > 0.0 ? b * std::log1p(1.0 / b) : 0.0;
}

// ---------------------------------------------------------------- uCDiscreteFamily
class uCDiscreteFamily : public uCFamilyModel {
public:
    // Most masses a distribution value sums before the family's closed form
    // takes over.
    static constexpr int64_t kMaxSumTerms = 4'000'000;
    // Sums that an accurate closed form (ClosedFormTerms) spares: the
    // incomplete beta function keeps about 1e-13 of a tail while the smaller
    // of its shapes stays below kAccurateClosedFormShape; with both shapes
    // larger (near the mean, the continued fraction's thousands of steps)
    // the sums keep more, 1e-14, and are taken as before.
    static constexpr int64_t kAccurateClosedFormTerms = 1'000;
    static constexpr double kAccurateClosedFormShape = 5'000.0;

    // ---- point operations
    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    // Smallest whole number k with F(k) >= p; the lower end for p <= 0; the
    // largest value (1.1e99 when unbounded) for p >= 1.
    double Quantile(double p) const override;
    // Smallest whole number k with S(k) <= p.
    double UpperQuantile(double p) const override;
    // The search under both: the smallest whole number k in the support
    // with F(k) >= p (upper: S(k) <= p), or its end when none is.  It starts
    // from QuantileStart moved by up to kQuantileNewtonSteps Newton steps on
    // F (the mass as its slope), then brackets the answer by doubling steps
    // and closes the bracket by halving, each at most kSearchSteps.  found
    // is false when the caps end it before the bracket is one value wide,
    // or when F at the support's end falls short of p (rounding at an end
    // out of reach); value is then the upper end of the bracket reached.
    struct QuantileSearchResult {
        double value = 0.0;
        bool found = false;
        int evaluations = 0; // of F or S
    };
    static constexpr int kSearchSteps = 80;
    static constexpr int kQuantileNewtonSteps = 3;
    QuantileSearchResult QuantileSearch(double p, bool upper) const;
    // The masses come one point at a time: nothing written, 1.0.
    double DensityVector(const double x[], double out[], int n) const override;
    // F once per tie group.
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    // No Q-Q plots of the discrete families: nothing written, 1.0.
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;

    // [lower, upper], the upper end 2147483646 and excluded when unbounded.
    void Support(SupportRange* out) const override;
    // Neither test has a table for a discrete family: rowCount -1 only.
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;
    // Mean of the log masses over the observations; -1e99 when one has no mass.
    void LogLikelihood(const uCSample& sample) override;
    // Inversion from the mode with uniforms strictly inside (0, 1).
    void GenerateVariates(int n, double out[], int stream) const override;
    // The discrete families have no location: the family's check only.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
    // Whole-number parameters are rounded to the nearest whole number.
    void SetParameters(const int status[kMaxParameters], const double values[kMaxParameters]) override;
    // The interval frame over the estimated stored parameters: mask 0 gives
    // NothingEstimated; an estimated whole-number parameter
    // (AssumedWholeParameter) counts as an assumed value, and when it is the
    // only one estimated the result is NotAvailable; the family's part is
    // FillIntervals.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    // ---- runs of consecutive whole numbers (the charts and plot ranges)
    // The masses of first, first + 1, ..., first + count - 1: Mass at each.
    void MassesOver(double first, int count, double out[]) const;
    // F (survival false) or S at first, first + 1, ..., first + count - 1.
    // Below the mode F is the sum of the masses from the lower tail, above
    // it S the sum from the upper tail; each is taken once at the end of
    // the run farthest from the mode (as Distribution takes it) and carried
    // to the neighbours by adding one mass a step, compensated (Neumaier),
    // so that a run costs one tail sum and one mass per value instead of a
    // tail sum per value.  Accuracy: that of Distribution and Survival, the
    // carried sums within an ulp or two of the exact sum of the masses
    // (the last bits may differ from Distribution's, which sums from each
    // value outwards).  A first that is not a whole number, parameters the
    // formulas cannot use, or a family with formulas of its own for F and S
    // (DistributionBySums false) give Distribution or Survival at each value.
    void DistributionOver(double first, int count, bool survival, double out[]) const;

    // The mass at a point (0 off the support and off the whole numbers).
    double Mass(double k) const;
    // The same through its logarithm; -inf where the mass is 0.
    double LogMassAt(double k) const;

protected:
    using uCFamilyModel::uCFamilyModel;

    // ---- what a family supplies
    // ln P(X = k) for a whole number k inside [LowerEnd(), UpperEnd()].
    virtual double LogMass(double k) const = 0;
    virtual double LowerEnd() const = 0;
    // The largest value, or kInfiniteCount (excluded) when unbounded.
    virtual double UpperEnd() const { return kInfiniteCount; }
    // The largest value with a mass (Quantile(1)); the upper end unless the
    // family's support is wider than its masses.
    virtual double LargestValue() const { return UpperEnd(); }
    // A whole number where the masses peak (the sums turn there).
    virtual double ModeValue() const = 0;
    // The pieces of masses on 0, 1, ... that rise up to ModeValue and fall
    // after it.
    void RiseAndFallShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const;
    // Parameters the formulas can use (the checks of a loaded record too).
    virtual bool FeasibleValues(const double values[]) const = 0;
    // Where the quantile searches start for the probability lowerTail of
    // the lower tail: a normal approximation from the moments, else the mode.
    double QuantileStart(double lowerTail) const;
    // The family's closed form of F and S at a whole number, for when the
    // sums would be too long; the default keeps the partial sum.
    virtual double ClosedDistribution(double /*k*/, double partial) const { return partial; }
    virtual double ClosedSurvival(double /*k*/, double partial) const { return partial; }
    // False for a family whose Distribution and Survival are formulas of its
    // own rather than the sums of the masses: DistributionOver then asks
    // them value by value.
    virtual bool DistributionBySums() const { return true; }
    // True when the closed forms above do not read the partial sum, so that
    // a sum the cap would stop anyway need not be summed at all.
    virtual bool HasClosedForm() const { return false; }
    // The most masses a sum takes before the closed form takes over (for a
    // family with HasClosedForm): kMaxSumTerms, or kAccurateClosedFormTerms
    // for a family whose closed form is as accurate as the sums (the
    // incomplete beta function's), so that a long tail costs one closed
    // form instead of up to millions of masses.
    virtual int64_t ClosedFormTerms() const { return kMaxSumTerms; }
    // The family's check of a fit (Fitted, NumericallyDifficult or
    // Inconsistent).
    int CheckFit(const uCSample&) const override { return FitResult::Fitted; }
    // The end every discrete fit shares: the family's check, then the rule
    // that no fit estimates more parameters than the data have distinct
    // values (one value "fitted" with two end points).
    int FinishFit(const uCSample& sample) const;

    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
    bool Feasible() const;
    bool UpperIncluded() const { return UpperEnd() < kInfiniteCount; }

    // Estimate's common start: a non-zero status gives the parameter (with
    // whole-number ones rounded), 0 marks it estimated with `estimated`.
    void TakeGiven(int i, const int status[], const double values[], int estimated = kStatusML);

    // The family's part of ParameterIntervals: the methods and covariance
    // entries of its estimated parameters.  Returns Done, or a result to give
    // up with.  By default NotAvailable: the family has no intervals.
    virtual int FillIntervals(IntervalFrame& frame) const;
    // The whole-number parameter whose estimate counts as an assumed value
    // (-1: none).
    virtual int AssumedWholeParameter() const { return -1; }
    // The one interval of most discrete families: parameter `real` gets
    // `method` with the variance `variance`.  Returns Done.
    static int NormalApproximationInterval(IntervalFrame& frame, int real, int method, double variance);

private:
    // Sums of the masses from k down (k included) and from k + 1 up; *capped
    // when kMaxSumTerms were summed before the terms stopped counting.
    double LowerSum(double k, bool* capped) const;
    // The most masses one sum takes: SumCap() (ClosedFormTerms() for a
    // family with a closed form, else kMaxSumTerms).
    int64_t SumCap() const;
    // True when a sum from `from` in steps of `step` within [lo, hi], past
    // the mode, would certainly reach SumCap() terms (and the family has a
    // closed form to take over).
    bool SumSurelyCapped(double from, double step, double lo, double hi) const;
    double UpperSum(double k, bool* capped) const;
    double DistributionAtWhole(double k) const;
    double SurvivalAtWhole(double k) const;
};

} // namespace kv
