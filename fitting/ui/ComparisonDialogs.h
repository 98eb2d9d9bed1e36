#pragma once
// Registers the dialogs that test and compare the fitted models of a data set
// (goodness-of-fit tests and the comparisons built on them) with the
// data-analysis dispatcher.

namespace kv {

class ActivityRegistry;

// Goodness-of-fit tests: Advanced (205) and Standard (207), real data.
void RegisterComparisonDialogs(ActivityRegistry& registry);

} // namespace kv
