#pragma once
// Registers the dialogs that test and compare the fitted models of a data set
// (goodness-of-fit tests and the comparisons built on them) with the
// data-analysis dispatcher.

namespace kv {

class ActivityRegistry;

// Goodness-of-fit tests (Advanced 205, Standard 207; discrete data 213,
// 209), probability plots (214, 215), additional comparisons (206, 212),
// distribution-function comparisons (204), model evaluation (202) and the
// Standard graphical comparisons (208, 210).
void RegisterComparisonDialogs(ActivityRegistry& registry);

} // namespace kv
