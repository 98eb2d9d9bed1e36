#pragma once
// The optimising search for a location (lower bound) or another parameter
// that no closed form gives: a golden-section search for the value whose
// trial fit has the smallest Anderson-Darling statistic.  One minimiser and
// one trial-fit objective, shared by every family that searches (directly, or
// nested inside a search of its own).

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class uCSample;

// The value of the objective at x, or nothing when the trial failed.
using SearchObjective = std::function<std::optional<double>(double x)>;

inline constexpr int kGoldenSearchRounds = 100;

// Speculative evaluation for a golden-section search on several threads.
// While the point a search needs is evaluated, the points the next depth
// comparisons could need (one per outcome of each, known from the bracket
// alone) are evaluated on idle engine threads (ReserveEngineThreads): depth 1
// advances two rounds with three evaluations at once, depth 2 three rounds
// with seven.  The search visits exactly the points, with exactly the
// values and comparisons, of the one-thread search and reports the same
// number of evaluations; only its objective must then be a pure function of
// x that may run on several threads at once.  An exception of a speculative
// evaluation is dropped unless its point is needed (then it is rethrown
// there, as the one-thread search would).  A speculative search that runs
// inside an evaluation ahead whose result will not be used (HelperWorkStopped)
// gives up with kSolverFailed.
struct SearchSpeculation {
    int depth = 0; // 0: one thread
};

// Data sets smaller than this run their trials on one thread: a trial is
// then too short to pay for handing it over.
inline constexpr int kSpeculationMinCount = 5000;

// The speculation for a search over trial fits of sample: depth 2 when the
// engine spreads work over data sets of this size at all (EngineThreadsFor:
// more than one thread, at least kThreadedWorkMinCount values), no engine
// thread is at work yet (a search on its own, not one of the automated
// fitting's pieces, which keep the cores busy themselves) and the data set
// has at least kSpeculationMinCount values; none otherwise.
SearchSpeculation SpeculationFor(const uCSample& sample);

// Golden-section search for the minimum of f over [lo, hi].  The first two
// points lie at 0.236 and 0.618 of the interval; each round drops the end
// beyond the worse point and places the new point with the weight R =
// (sqrt(5) - 1)/2 on the outer end and C = 1 - R on the retained point
// (R outer + C retained), nearer the outer end than the symmetric point.
// The search stops when the two function values differ by at most tol (a
// tolerance on f, not on x) and sets *best to the point with the smaller
// value (the right one on a tie).  Returns kSolverOk, or kSolverFailed when a
// trial fails, the
// bracket is not finite, or 100 rounds pass without the values coming within
// tol (at most 102 evaluations), or kSolverCancelled when Cancel was heard
// (CancelRequested, asked before every evaluation; a failed evaluation
// after Cancel counts as cancelled).  *evaluations, when given, receives the
// number of evaluations made; *bestValue, when given, the function value at
// *best.  speculation: see SearchSpeculation (the result is the same).
int GoldenSectionMinimize(double lo, double hi, double tol, const SearchObjective& f, double* best,
                          int* evaluations = nullptr, double* bestValue = nullptr,
                          SearchSpeculation speculation = {});

// The trial fit: a fresh model of the family fitted with
// uCModel::EstimateGivenLocation on copies of status and values (so the
// location, or whatever else the caller placed there, is taken as given),
// measured by its A² only, then destroyed.  Returns kSolverOk with *fit set
// (smaller is better), or kSolverFailed when the family cannot be created, the fit fails, or the
// model cannot give F over the data set.
int EvaluateTrialFit(const uCSample& sample, int familyCode, const int status[], const double values[],
                     double* fit);

// The trial fit with the location values[0] = location.
int EvaluateLocationFit(const uCSample& sample, double location, int familyCode, double* fit,
                        const int status[], const double values[]);

// Whether f at both ends of [lo, hi] lies within tol of value, the result of
// a search that stopped on its first comparison: then the objective does not
// tell one point of the bracket from another (two more evaluations).  An end
// whose trial fails counts as not flat.
bool FlatOverBracket(double lo, double hi, double tol, const SearchObjective& f, double value);

// The search of a family's location over [lo, hi] with trial fits.  status and
// values are the arrays the family's Estimate received (location first);
// neither is changed by a trial; the trials speculate as SpeculationFor(sample)
// allows.  Returns kSolverOk with *location set (and
// values[0] set to it), or kSolverFailed on failure, kSolverCancelled when
// Cancel was heard (values unchanged; a cancelled search is not kept for
// the run's later searches).  A
// search whose A² is flat over the bracket (FlatOverBracket after the first
// comparison; data far from 0 with few distinct values) fails: any location
// would be as good, so none is estimated.
int LocationGoldenSearch(const uCSample& sample, double lo, double hi, int familyCode, double tol,
                         double* location, const int status[], double values[]);

// The location searches of one automated run.  While a memo is open for a
// data set, a location search on that very object with the same family,
// bracket, tolerance, statuses and values (the location entry aside: the
// trials overwrite it) is made once, and every later one takes its result:
// the Gamma's search, for one, which the Gamma family makes for itself and the
// Erlang's whole-shape search makes again for its trial Gamma.  The same
// points are tried and the same location found, so only the repeat is
// saved.  A search asked for while the same one runs on another thread waits
// for it.  The data set and the engine settings must not change while the
// memo is open; memos may nest and may be open on several threads, for
// different data sets or the same.
class ScopedLocationSearchMemo {
public:
    explicit ScopedLocationSearchMemo(const uCSample& sample);
    ~ScopedLocationSearchMemo();
    ScopedLocationSearchMemo(const ScopedLocationSearchMemo&) = delete;
    ScopedLocationSearchMemo& operator=(const ScopedLocationSearchMemo&) = delete;

    struct Memo;

private:
    std::shared_ptr<Memo> memo_;
};

// True when positive data lie so far from zero that a gap of gapShare X(1)
// below the smallest value exceeds the data's whole range R = X(n) - X(1)
// (values near 2e9 spread over 1e4: a search that ends 5e-5 X(1) = 1e5 below
// them tries no location within a range of the data, and the fits there
// need shapes past any check).  Such data are searched below X(1) by their
// spread, as data at or below zero are.
bool FarAboveZero(const uCSample& sample, double gapShare);
// The gap below X(1) of the location search, as a share of a positive X(1)
// or of the range R.
inline constexpr double kLocationSearchGapShare = 5e-5;

// The interval searched for a location below the data: [0, (1 - 5e-5) X(1)]
// when X(1) > 0, otherwise [hi - 3R, hi] with hi = X(1) - 5e-5 R, R = X(n) -
// X(1); the latter too for positive data FarAboveZero by a share of 5e-5.
void LocationSearchBracket(const uCSample& sample, double* lo, double* hi);

// ---------------------------------------------------------------- searches over a pair
// One coordinate of a nested search: a given value, or a bracket and a
// tolerance on the objective for the golden-section search.
struct SearchAxis {
    bool given = false;
    double value = 0.0;
    double lo = 0.0, hi = 0.0, tol = 0.0;
};

// The objective of a pair (x, y), or nothing when the trial failed.
using PairObjective = std::function<std::optional<double>(double x, double y)>;

// The search over a pair whose second member is searched for every first one
// (end points of a bounded family, a location with its scale): each x is
// scored by the best y over the inner axis (one evaluation when y is given),
// and x itself is searched over the outer axis (one x when it is given).
// Both levels run GoldenSectionMinimize, so at most 102 x 102 evaluations.
// Returns kSolverOk with *x, *y and *objective (when given) set to the best
// pair, or kSolverFailed when a trial fails or a level does not settle within its rounds
// (kSolverCancelled when Cancel was heard).
// speculation applies to both levels (f must then be safe on several threads).
int NestedGoldenSearch(const SearchAxis& outer, const SearchAxis& inner, const PairObjective& f, double* x,
                       double* y, double* objective = nullptr, SearchSpeculation speculation = {});

// The least objective near a start by a compass search with pattern moves,
// from (*x, *y) whose objective is *value: the four points a step h away
// along each axis are tried; the lowest of them, when it lies below the
// point, becomes the point, and the search goes on in that direction with
// the step doubled as long as that lowers the objective further; when none
// lies below, the search ends if all four lie within tol of the point's
// value (the objective flat to tol at that distance), and halves h
// otherwise (a failed trial counts as higher).  Every move lowers the
// objective: the result is never worse than the start.  It ends too when h
// no longer moves either coordinate, and after maxTrials trials with the
// best point found.  Returns kSolverOk with *x, *y and *value at the best
// point, or kSolverCancelled when Cancel was heard (before each round of
// four; the best point so far is then written too).
int CompassSearch(const PairObjective& f, double* x, double* y, double* value, double h, double tol,
                  int maxTrials);

// The trial fit of a pair: values[0] = x and values[1] = y, the rest of
// status and values as the caller gave them (see EvaluateTrialFit).  Safe on
// several threads at once.
PairObjective TrialFitPairObjective(const uCSample& sample, int familyCode, const int status[],
                                    const double values[]);

inline constexpr double kLocationSearchTolerance = 5e-5;

// The entry point of every family bounded below by a location: the search
// over LocationSearchBracket with tolerance 5e-5.  Returns kSolverOk with
// *location set (status -4 is the family's to give), or kSolverFailed on
// failure.
int LocationParameterSearch(const uCSample& sample, int familyCode, double* location, const int status[],
                            double values[]);

} // namespace kv
