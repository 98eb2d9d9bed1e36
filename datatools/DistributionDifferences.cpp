/*
 * Scans the extremes of all models for the largest magnitude, which sets one symmetric axis range.
 */
#include "datatools/DistributionDifferences.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kv {

namespace {

constexpr double kNone = 1.1e99; // an extreme that no difference reached

} // namespace

double DFDifferencesRange(const DFDifferences& d) {
    double M = 0.0;
    // The magnitude test drops NaN and the 1.1e99 placeholders of either sign.
    for (const std::vector<double>* ends : {&d.minimum, &d.maximum})
        for (double v : *ends)
            if (std::fabs(v) < kNone) M = std::max(M, std::fabs(v));
    M = std::max(M, d.badLimit);
    return M > 0.2 ? M : 0.2;
}

} // namespace kv
