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
//    masses (-1e99 when an observation has no mass) and the distinct counts
//    with their frequencies, over which the profile searches sum;
//  - the profile search over a whole-number parameter;
//  - variates by inversion from the mode (walks kept for a run), and the
//    interval frame of the families whose interval is a normal
//    approximation of one parameter.
//
// The masses come from the saddle-point forms of the Poisson and binomial
// probabilities (Loader, 2000): the Stirling-series error of ln k! and the
// deviance term x ln(x/m) + m - x formed without cancellation, the
// binomial's means t p and t q carried to twice a double's precision.
// Where the sums would be long (a Poisson mean from 1000, a binomial or
// negative binomial variance from 1000) F and S come from the uniform
// expansions of the incomplete gamma and beta ratios (core/
// LargeShapeTails.h) instead, a microsecond each, and the negative
// binomial beyond their reach from the binomial tail of fewer than s
// successes in k + s trials; the sums stay for the rest, and where they
// would still exceed kMaxSumTerms masses or an unbounded family's tail
// reaches past the largest count held (kCountEnd - 1) the family's closed
// form takes over.
//
// Accuracy, against mpmath at 50 digits (Poisson means 0.5 to 2.1e9,
// binomials of up to 2^31 - 2 trials with p from 1e-6 to 0.999999,
// negative binomials with p down to 1e-5 and s from 1 to 10^6, geometrics
// with p from 1e-9 to 0.999; points from the mean out to 37 standard
// deviations; LargeCountTailsTest and DiscreteTailsTest): the masses
// within 5e-15 relative near the mode (4.6e-15 the largest seen,
// negative binomial p = 0.9, s = 1000), the error growing with |ln mass| by up to 5e-15 |ln mass| in
// the far tails (the rounding of the deviance; 1.1e-12 at a mass of 1e-95,
// Poisson 10^4); the smaller of F and S, T, within 2e-14 T + 2e-15
// |ln T| T (1e-13 T the largest seen at T = 1e-26, 8.8e-14 T near the
// mean; binomials of mean 1000 at 5 to 13 standard deviations, where the
// masses' deviance is a small difference, within 6% of that bound), and
// so F and S within 1.2e-14 absolute (8.3e-15 the largest
// seen, negative binomial p = 0.001, s = 10^6).  The logarithmic series
// (its own sums and exponential integral, theta 1e-6 to 1 - 1e-12): S
// within 1e-14 relative, F within 1e-15 absolute (LogSeriesTailsTest).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/LargeShapeTails.h"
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
// The distinct observations as whole numbers (WholeBelow) with how many
// observations each stands for, in increasing order, from one walk over
// the sorted values.  False (table empty) when its memory cannot be had.
struct CountFrequency {
    double value = 0.0;
    double count = 0.0;
};
bool DistinctCounts(const uCSample& sample, std::vector<CountFrequency>& out);

// ---------------------------------------------------------------- profile search
struct ProfileResult {
    enum Outcome : int {
        Peak = 0,   // the profile fell after best
        AtLast = 1, // it rose (or stayed) up to last
        Budget = 2, // still rising when the steps ran out
    };
    int outcome = Peak;
    int64_t best = 0;
};

// The profile's first peak on first, first + 1, ..., last: best is the last
// i before the first fall, where rise(i) = L(i) - L(i - 1) < 0.  A rise that
// is not a number counts as a fall.  The rises are asked for rather than the
// values L(i) because for large i the values are large and nearly equal:
// their differences would be lost to rounding (a false peak), while each
// rise can be formed without cancellation.
//
// The first kProfileWalk rises are taken one by one; past them the profile
// (concave in i: its rises fall as i grows) is searched by doubling steps
// until a rise is negative and then by halving the bracket, so that a peak
// millions of values on costs some sixty rises.  At most kProfileRises
// rises in all (Budget past them; out of reach for ranges within 2^62).
inline constexpr int64_t kProfileWalk = 64;
inline constexpr int64_t kProfileRises = kProfileWalk + 2 * 64;
template <class Rise> ProfileResult ProfileMaximum(int64_t first, int64_t last, Rise&& rise) {
    ProfileResult r;
    const auto falls = [&](int64_t i) { return !(rise(i) >= 0.0); };
    // Rises hold up to `below`.
    int64_t below = first;
    for (int64_t n = 0; n < kProfileWalk && below < last; ++n) {
        if (falls(below + 1)) {
            r.best = below;
            return r;
        }
        ++below;
    }
    int64_t above = last + 1; // the first fall lies at or below it
    int64_t rises = kProfileWalk;
    for (int64_t step = 1; below < last; step = step < (int64_t{1} << 61) ? 2 * step : step) {
        if (++rises > kProfileRises) {
            r.best = below;
            r.outcome = ProfileResult::Budget;
            return r;
        }
        const int64_t c = below + std::min(step, last - below);
        if (falls(c)) {
            above = c;
            break;
        }
        below = c;
    }
    while (above - below > 1 && above <= last) {
        if (++rises > kProfileRises) {
            r.best = below;
            r.outcome = ProfileResult::Budget;
            return r;
        }
        const int64_t c = below + (above - below) / 2;
        if (falls(c))
            above = c;
        else
            below = c;
    }
    r.best = below;
    r.outcome = above > last ? ProfileResult::AtLast : ProfileResult::Peak;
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
    // What a uniform expansion of the tails costs, in masses (LargeShapeTailsCost).
    static constexpr double kQuickTailCost = 64.0;
    // Sums that an accurate closed form (ClosedFormTerms) spares: the
    // incomplete beta function keeps 1e-13 to 1e-11 of a tail (more as
    // x nears 1, above) while the smaller of its shapes stays below
    // kAccurateClosedFormShape; with both shapes larger (near the mean, the
    // continued fraction's thousands of steps) the sums keep more, 1e-14,
    // and are taken as before.
    static constexpr int64_t kAccurateClosedFormTerms = 1'000;
    static constexpr double kAccurateClosedFormShape = 5'000.0;

    // ---- point operations
    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    // Smallest whole number k with F(k) >= p; the lower end for p <= 0; the
    // largest value (1.1e99 when unbounded) for p >= 1, and 1.1e99 too when
    // no count up to the largest one held (kCountEnd - 1) reaches p.
    double Quantile(double p) const override;
    // Smallest whole number k with S(k) <= p.
    double UpperQuantile(double p) const override;
    // The search under both: the smallest whole number k in the support
    // (up to kCountEnd - 1 when unbounded) with F(k) >= p (upper: S(k) <=
    // p), or that end when none is.  It starts
    // from QuantileStart moved by up to kQuantileNewtonSteps Newton steps on
    // F (the mass as its slope), then brackets the answer by doubling steps
    // and closes the bracket by halving, each at most kSearchSteps.  found
    // is false when the caps end it before the bracket is one value wide,
    // or when F at that end falls short of p (the mass beyond the largest
    // count held, or rounding at a bounded end); value is then the upper
    // end of the bracket reached.
    struct QuantileSearchResult {
        double value = 0.0;
        bool found = false;
        int evaluations = 0; // of F or S
    };
    static constexpr int kSearchSteps = 80;
    // Before it the search walks from the start by the masses, F carried
    // from one estimate of it (TailEstimate), at most kQuantileWalk values;
    // an answer found there whose F values lie farther from p than their
    // error is taken without more distribution values (within it, F itself
    // decides), so that a quantile near a good start costs one estimate and
    // a few masses.
    static constexpr int kQuantileWalk = 64;
    static constexpr double kCarriedSlack = 1e-13;
    static constexpr int kQuantileNewtonSteps = 3;
    QuantileSearchResult QuantileSearch(double p, bool upper) const;
    // The masses come one point at a time: nothing written, 1.0.
    double DensityVector(const double x[], double out[], int n) const override;
    // F once per whole number the values lie on, the numbers at most four
    // standard deviations apart carried from one to the next by the masses
    // between (DistributionAtAscending, its accuracy), so that a data set
    // over a wide model costs one tail a run of them instead of one a value.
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
    // Inversion from the mode with uniforms strictly inside (0, 1): the
    // smallest k with F(k) >= u, F carried from F(mode) by one mass a step;
    // a u beyond F at the largest count held (or beyond kMaxSumTerms steps)
    // gives that end and reports the failure (GenerateVariatesChecked).
    void GenerateVariates(int n, double out[], int stream) const override;
    // Keeps, for the parameters of the moment, states of those walks from
    // the mode (down to the smallest uniform, up to the largest), some
    // thousands of values apart at most, so that each variate of the run
    // walks on from the nearest one instead of from the mode: the same
    // values as without them, at a cost of one walk per run and a few
    // masses per variate.  Nothing kept for a family drawing otherwise.
    void PrepareVariates(double* buffer) override;
    // A point of the inversion's walk: the value, F carried to it and the
    // steps taken from the mode.
    struct WalkState {
        double k = 0.0;
        double cum = 0.0;
        int64_t steps = 0;
    };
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

    // F (survival false) or S at the ascending whole numbers x[0 .. n - 1]:
    // the values DistributionOver gives over the run from x[0] to x[n - 1],
    // kept at the points asked only, so that a chart of a few points a pixel
    // column over millions of values costs the masses between its points
    // but no memory for them; where the family's uniform expansion holds
    // (LargeShapeTails), a point far from the one before takes its tail
    // from it instead, so that such a chart costs a microsecond a point
    // whatever its range; elsewhere such a point takes the tail that
    // Distribution (Survival) sums there whenever that tail ends within
    // the masses between (in the far tails, a few), so that a chart over
    // the whole support, far tails and all, costs about its points too.
    // Accuracy: that of DistributionOver.  Points
    // that do not ascend or are not whole numbers, and the families that
    // DistributionOver asks value by value, give Distribution or Survival
    // at each point.
    void DistributionAtAscending(const double x[], int n, bool survival, double out[]) const;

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
    // Where the quantile searches start for the probability p of the lower
    // tail (upper: of the upper tail, its z taken from p itself so that
    // tails below 1e-16 keep it): a normal approximation from the moments,
    // else the mode.
    double QuantileStart(double p, bool upper) const;
    // F (upper: S) at a whole number k for the quantile search's walk, and
    // *error, a bound on its error: by default Distribution (Survival)
    // itself with 0; a family whose sums are long may give a quicker
    // closed form and its bound.
    virtual double TailEstimate(double k, bool upper, double* error) const;
    // F (lower) and S (upper) at a whole number k inside the support by
    // the family's uniform expansion (core/LargeShapeTails.h), where it
    // applies and the sums would be long: true, and Distribution and
    // Survival take it without summing; false (the default) where the sums
    // are taken.
    virtual bool LargeShapeTails(double /*k*/, TailPair* /*out*/) const { return false; }
    // What one LargeShapeTails costs, in masses: where a point lies farther
    // than this from the one before, the runs of points (DistributionAtAscending)
    // take its tail from LargeShapeTails instead of carrying the masses
    // between.  The uniform expansions take a microsecond, about
    // kQuickTailCost masses; a family whose tails take longer says so, and
    // the values of a data set (DistributionAtSample) then ask it only where
    // their runs would carry more masses than that.
    virtual double LargeShapeTailsCost() const { return kQuickTailCost; }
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
    // Inconsistent).  Here: NumericallyDifficult for a model with more than
    // kMassBeyondCountsLimit of its mass beyond the largest count held
    // (MassBeyondCounts), Fitted otherwise; a family's own check adds this.
    int CheckFit(const uCSample&) const override;
    // The most probability a model of an unbounded family may put beyond
    // kCountEnd - 1, the largest count the program holds: every percentile
    // up to 1 - 1e-10, and so every random value, then lies among the
    // counts.  A fit, a typed model or a loaded record beyond it is refused
    // through CheckFit.
    static constexpr double kMassBeyondCountsLimit = kMassBeyondCountsShare;
    bool MassBeyondCounts() const;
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

    // True when GenerateVariates inverts (the base's), false for a family
    // that draws its variates otherwise at its current parameters.
    virtual bool DrawsByInversion() const { return true; }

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
    // States of one walk, a multiple of `stride` steps apart (at most some
    // thousands kept: past them every other one goes and the stride doubles).
    struct KeptWalk {
        std::vector<WalkState> states;
        int64_t stride = 1;
        void Keep(const WalkState& w);
    };
    struct VariateWalks {
        std::vector<double> parameters; // the ones the walks were taken at
        KeptWalk down, up;
    };
    VariateWalks m_walks;
    // The inversion's walks from w: down while F below the value still
    // reaches u, up while F falls short of u (false when it still does at
    // the end of the support held or at the cap), each step kept in *keep.
    void WalkDown(double u, WalkState& w, KeptWalk* keep) const;
    bool WalkUp(double u, WalkState& w, KeptWalk* keep) const;
    std::vector<double> ParameterValues() const;
    // The standard deviation (1.1e99 where there is none).
    double Spread() const;
    // Without kept walks, a spread up to this walks from the mode.
    static constexpr double kWalkSpread = 2000.0;

    // The search's walk: the answer, or lo - 1 when the walk did not
    // settle it (start then moved to where the walk ended).
    double WalkToQuantile(double p, bool upper, double lo, double hi, double& start, int& evaluations) const;
    // The search's answer as Quantile reports it.
    double ReportedQuantile(const QuantileSearchResult& r) const;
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
    // F (survival false) or S at a whole number k of the support from the
    // tail Distribution (Survival) sums there, where it ends within `most`
    // masses (or the family's closed form takes over first): true with
    // *out the value Distribution (Survival) gives; false where the sum
    // would take more.
    bool TailWithin(double k, bool survival, double most, double* out) const;
    // F at k by the sums alone (LargeShapeTails not asked), and F at the
    // mode so: where the inversion's walks start, so that the variates of
    // a model stay the values they have always been.
    double SummedDistributionAtWhole(double k) const;
    // DistributionAtSample (survival false) and SurvivalAtSample.
    double TailsAtSample(const uCSample& sample, double out[], int distinctOnly, bool survival) const;
    double DistributionAtModeBySums() const;
};

} // namespace kv
