#pragma once
// Goodness-of-fit tests of the models of a data set: the Anderson-Darling,
// Kolmogorov-Smirnov and equal-probable chi-square tests of one model, and the
// comparison of the three statistics over several models.  What the options
// dialogs decide (the interval count and its bounds, whether a test can run
// with the models' estimated parameters) and the result tables, one builder
// per layout, are here without windows: the dialogs, the tests and the batch
// mode call the same code.
//
// Tables count rows and columns from 1, as the table window.  The layouts
// keep every row the window's template has and hide the ones a case does not
// use, so a row of the table is always the same row of the window.

#include <span>
#include <string>
#include <vector>

#include "output/ReportTexts.h"
#include "platform/ResultSpec.h"

namespace kv {

class ProgressSink;
class uCModel;
class uCSample;
struct CriticalValueTable;

// ---------------------------------------------------------------- windows
inline constexpr StringId kAndersonDarlingLayout = 50830_sid;   // "DATAFULL_2_RT_TESTS_AD;..."
inline constexpr StringId kKolmogorovSmirnovLayout = 50850_sid; // "DATAFULL_2_RT_TESTS_KS;..."
inline constexpr StringId kEqualProbableLayout = 50810_sid;     // "DATAFULL_2_RT_TESTS_CHI_P;..."
inline constexpr StringId kTestComparisonLayout = 50600_sid;    // "DATAFULL_2_RT_TESTS_SUMMARY;..."

enum class GofTest : int {
    AndersonDarling = 1,
    KolmogorovSmirnov = 2,
    EqualProbable = 3,
    EqualWidth = 4,
    Comparison = 5,
};

// The window of a test's table for an owner: the Advanced dialog shows the
// equal-probable test with two degrees-of-freedom rows (template 333), the
// Standard one with one (471).
ResultSpec GofResultSpec(GofTest test, int ownerCode);

// What a test choice lets the user use: the model combo, the interval grid
// and the "Models for Tables" group.  Choosing any test unchecks both table
// radios; choosing the comparison then checks "Use All Models" again.
struct GofControls {
    bool modelCombo = false;
    bool intervalGrid = false;
    bool tablesGroup = false;
    bool operator==(const GofControls&) const = default;
};
constexpr GofControls ControlsForTest(GofTest test) {
    switch (test) {
    case GofTest::EqualProbable:
        return {true, true, false};
    case GofTest::Comparison:
        return {false, true, true};
    case GofTest::AndersonDarling:
    case GofTest::KolmogorovSmirnov:
    case GofTest::EqualWidth:
        break;
    }
    return {true, false, false};
}

// ---------------------------------------------------------------- intervals
// The number k of equal-probable intervals for n observations: at most
// min(n div 3, 100), at least min(3, that); a stored k within the bounds is
// kept, any other (-1 before the first test) becomes
// min(40, max(min, min(max, n div 5))).
struct IntervalCountRule {
    int minimum = 0;
    int maximum = 0;
    int start = 0;
};
IntervalCountRule EqualProbableIntervals(int n, int stored);

// The fewest intervals an equal-probable test can have with e estimated
// parameters (the test has k - e - 1 degrees of freedom): e + 2.
constexpr int RequiredIntervals(int estimated) {
    return estimated + 2;
}
// The largest number of estimated parameters among the models (0 for none;
// null entries are left out).
int LargestEstimatedCount(std::span<const uCModel* const> models);

// The two refusals, with the number of intervals filled in.
std::string TooFewIntervalsForModel(int required);
std::string TooFewIntervalsForModels(int required);

// ---------------------------------------------------------------- reject rule
// The level column (1..v) where "No" starts for a statistic T against the
// critical values c_1..c_v of one row (rising from left to right): the first
// of a run of levels up to v whose values T does not exceed; v + 1 when T
// exceeds c_v.  T equal to a critical value does not exceed it.
int RejectIndex(double statistic, std::span<const double> critical);

// ---------------------------------------------------------------- statistics
// A² and D of a model from its cache, computing (and caching) both when
// either is missing.  False when the model's distribution function cannot be
// evaluated over the data set (nothing is cached then).
bool EnsureKsAdStatistics(uCModel& model, const uCSample& sample);

// The comparison of the three statistics over several models, in list order.
struct GofComparison {
    int intervals = 0; // k of the chi-square statistics
    std::vector<const uCModel*> models;
    std::vector<double> ad, ks, chiSquare;
    std::vector<double> adRank, ksRank,
        chiSquareRank; // 1 for the smallest; values shown alike share the mean
};
// Fills the comparison for the models at k intervals, two progress steps per
// model (the caller starts the progress).  A² and D are computed only for
// models that lack one of them.  Returns -1 when every model was compared,
// else the index (into models) of the first model whose distribution function
// cannot be evaluated; the comparison is then incomplete.
int CompareTestStatistics(std::span<uCModel* const> models, const uCSample& sample, int k,
                          ProgressSink& progress, GofComparison& out);

// The message for a model whose distribution function cannot be evaluated.
std::string CannotEvaluateModel(const uCModel& model);

// ---------------------------------------------------------------- tables
// Anderson-Darling table of a model whose A² is cached.
ReportTable BuildAndersonDarlingTable(const uCModel& model, const uCSample& sample, const ReportTexts& texts);
// Kolmogorov-Smirnov table of a model whose D is cached.
ReportTable BuildKolmogorovSmirnovTable(const uCModel& model, const uCSample& sample,
                                        const ReportTexts& texts);

// What the equal-probable table shows besides the model and the data set.
struct EqualProbableResult {
    int intervals = 0;    // k
    double statistic = 0; // X²
    int estimated = 0;    // e, from CountEstimatedParameters
    int nonML = 0;        // 1: a parameter was estimated other than by maximum likelihood
};
enum class GofLayout : int { Advanced, Standard };
// The equal-probable table; stores k in the data set's
// m_epChiSquareIntervals, so the next test of the data set starts from it.
ReportTable FillEqualProbableTable(const uCModel& model, uCSample& sample, const EqualProbableResult& result,
                                   GofLayout layout, const ReportTexts& texts);
// The comparison table (m + 3 rows); stores k in m_epChiSquareIntervals.
ReportTable FillComparisonTable(const GofComparison& comparison, uCSample& sample, const ReportTexts& texts);

} // namespace kv
