#pragma once
// The distribution viewer's two tables of its one model, without windows:
// the moments (mean, variance, skewness and excess kurtosis, or why one is
// missing) and the seventeen percentiles from 0% to 100%.

#include "platform/ReportTable.h"

namespace kv {

class uCModel;

// (1, 1) "Moment", (1, 2) the display name without its number prefix; rows
// 3 to 6 the four moments in the three-cell form, or "<can't calculate>" /
// "<doesn't exist>".  Every text but the numbers starts with two blanks.
ReportTable BuildViewerMomentTable(const uCModel& model);
// (1, 1) "Percent", (1, 2) the display name; rows 3 to 19 the percentage
// with 3 decimals and five blanks, then the percentile in the three-cell
// form ("infinity" for an unbounded end).
ReportTable BuildViewerPercentileTable(const uCModel& model);

} // namespace kv
