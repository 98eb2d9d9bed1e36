#pragma once
// The significant decimal digits a model's routines hold, from the accuracy
// each family states (its header): how many digits of a percentile and of a
// mean or variance are worth writing.  One table for every family, so that
// the writers of percentiles and moments ask here and never per family.

#include <span>

#include "core/Model.h"

namespace kv {

struct HeldDigits {
    // A percentile from a search to a relative 1e-8 in the probability or in
    // x holds seven digits; a closed form within a few ulps fifteen.
    int quantiles = 7;
    // The mean and the variance (skewness and kurtosis are statistics).
    int moments = 12;
};

// The digits of the model's family (its code), the defaults above for a
// family the table does not name.
HeldDigits ModelHeldDigits(const uCModel& model);
HeldDigits FamilyHeldDigits(int familyCode);

// The fewest significant digits, from `held` on (up to the 15 a double
// carries), with which every two different finite values among `values`
// read apart as the Computed kind writes them: the percentiles of a column
// stand among their neighbours.
int DigitsApart(std::span<const double> values, int held);

} // namespace kv
