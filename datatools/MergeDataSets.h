#pragma once
// Pooling several data sets into one new data set, without a window: the
// observations of the sets in list order, each set's in ascending order,
// at most kMergeMaxValues of them.  The homogeneity-tests dialog makes the
// new element from the pooled values (datatools/ui/HomogeneityTestsDlg.h).

#include <span>
#include <string>
#include <vector>

#include "platform/StringTable.h"

namespace kv {

class ProgressSink;
class uCSample;

inline constexpr int kMergeMaxValues = 100000;
inline constexpr const char* kMergedElementName = "Merged data set";
inline constexpr const char* kMergedDataSetName = "Merged";
inline constexpr StringId kMergeTooManyMessage = 50135_sid;
inline constexpr StringId kMergeDoneMessage = 61232_sid;
inline constexpr StringId kMergeNoElementMessage = 61233_sid;
inline constexpr StringId kMergeNoDataSetMessage = 61234_sid;

// The number of observations of the sets together.
long long MergeTotal(std::span<const uCSample* const> sets);

enum class MergeOutcome { Pooled, TooMany, Cancelled };
struct PooledValues {
    MergeOutcome outcome = MergeOutcome::Pooled;
    std::vector<double> values;
};
// The pooled values; TooMany (nothing copied) when the sets hold more than
// kMergeMaxValues together, Cancelled (no values) when the progress asks to
// stop between two sets.  One progress step per set.
PooledValues PoolDataSets(std::span<const uCSample* const> sets, ProgressSink* progress = nullptr);

// "Merged from " and the name of the current element.
std::string MergedComments(const std::string& currentName);

} // namespace kv
