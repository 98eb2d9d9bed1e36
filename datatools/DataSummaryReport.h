#pragma once
// The data summary of a data set as a report table: standard (12 rows) or
// extended (20 rows for continuous data with six percentiles, 14 for
// discrete data), with the mean's confidence-interval half-length in the
// extended form.  Every number goes through the number-text routines
// (platform/NumberText.h); the fixed texts are the layout's preference texts
// (output/ReportTexts.h).

#include "output/ReportTexts.h"
#include "platform/ResultSpec.h"

namespace kv {

class uCSample;

// Layout descriptor of the data-summary table.
inline constexpr StringId kDataSummaryLayout = 50069_sid; // "DATAFULL_0_RT_SUMMARY;..."

// The data-summary table window: template 321 "Data-Summary Table", help topic 3007.
constexpr ResultSpec DataSummarySpec(int ownerCode) {
    return {321, kDataSummaryLayout, 3007, ownerCode};
}

// The percentile of the empirical distribution function that is piecewise
// linear through (X[i], i/(n-1)) at the last member i of each group of equal
// sorted values; p in [0, 1] (clamped).  Exact up to the one interpolation
// (a few ulps).  An empty data set gives 0; a single value gives that value.
double SamplePercentile(const uCSample& sample, double p);

// Half-length of the t confidence interval for the mean at `level` per cent:
// t * sqrt(variance / n) with t the quantile 1 - (1 - level/100)/2 of
// Student's t with n - 1 degrees of freedom: StudentTQuantile, polished by
// Newton steps on the t distribution function, so t is as accurate as that
// function.  Measured against Boost.Math's t quantile over 2 to 100,000
// values and the levels 0.01 to 99.99 the entry takes: t within 2e-12
// relative below 200 degrees of freedom (the exact series); from 200 on (the
// expansion of the tail for many degrees of freedom) within 3.1e-14 relative
// (the largest seen, 200 degrees at a level of 1), and where t is below 0.01
// within 5e-16 absolute.
// 1.1e99 ("infinity") when n < 2 or the level is not strictly between 0 and
// 100.
double MeanHalfLength(const uCSample& sample, double level);

// The data summary (extended 0 or 1) with the half-length at `level` per cent.
ReportTable BuildDataSummaryTable(const uCSample& sample, int extended, double level,
                                  const ReportTexts& texts);

} // namespace kv
