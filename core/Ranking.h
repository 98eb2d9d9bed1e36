#pragma once
// Ranking and evaluation of fitted models.
//
// RankModels ranks the models of a data set separately on three or four
// measures of fit (smaller is better on each), equal values sharing their
// average rank; a model's score is the sum of its ranks, so the smallest score
// is best.  SortModelsByScore puts the list in score order and renumbers it.
// EvaluateModel judges one model on absolute terms.
//
// The rank routines are shared with the dialogs that rank other quantities.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/EngineContext.h"

namespace kv {

class uCModel;
class uCSample;

// 2 when b < a - t, 0 when b > a + t, 1 otherwise, with t = 1e-8 |a| (so for
// a = 0 only b = 0 counts as equal).
int CompareWithinTolerance(double a, double b);

// Every pair j < i is compared once with CompareWithinTolerance(values[i],
// values[j]), so the tolerance is relative to the later value of each pair.
//
// The rank of each value, 1 for the smallest, equal values sharing the
// average of their ranks.
void RanksWithTies(const double values[], double ranks[], int n);
// Adds to each rank the number of other values below it plus one half per
// other value equal to it; on zeros this gives ranks from 0 upward.
void AddRanksWithTies(const double values[], double ranks[], int n);
// As AddRanksWithTies among the entries whose selected flag is non-zero;
// the other ranks are left untouched.
void RanksWithTiesSelected(const double values[], const int selected[], double ranks[], int n);

// Sorts values[0..n-1] ascending in place.  values[n] must exist: it receives
// -1.1e99, a sentinel for the sift.
void HeapSort(double values[], int n);

inline constexpr const char* kRankingTaskText = "Ranking Distributions";

// Computes each model's missing measures (one pass over the data set for the
// K-S statistic, the DF differences, the P-P discrepancy and, for continuous
// data, the A-D statistic; then the mean log-likelihood), ranks and scores
// every model.  scores gets one entry per model; *measureCount is 4 for data
// treated as continuous (A-D ranked too), else 3.  The caller starts the
// progress with 2 m + 2 steps; this makes 2 m + 1.  progress.Cancelled() is
// asked after each step: once it says so the ranking stops (the measures of
// the models not yet reached stay uncomputed) and returns false, with scores
// empty and *measureCount as it was; true when the ranking is whole.
bool RankModels(ProgressSink& progress, const uCSample& sample,
                std::span<const std::unique_ptr<uCModel>> models, std::vector<double>& scores,
                int* measureCount);
// The same without progress.
void RankModelsBatch(const uCSample& sample, std::span<const std::unique_ptr<uCModel>> models,
                     std::vector<double>& scores, int* measureCount);

// The order SortModelsByScore gives, as the 0-based positions the models hold
// before sorting: selected models by score, then the unselected ones in list
// order; a selection sort with exchanges, so equal scores need not keep their
// order.  scores and selected hold at least count entries; order gets count.
void OrderModelsByScore(std::span<const double> scores, int measureCount, std::span<const int> selected,
                        std::vector<int>& order);

// Sorts the list and the scores together in that order and renumbers the
// models 1..m.  A non-zero selectAll first sets every selected flag; the flags
// are not reordered.  count is not used.  Nothing happens when scores or
// selected are shorter than the list.
void SortModelsByScore(std::span<std::unique_ptr<uCModel>> models, std::span<double> scores, int measureCount,
                       std::span<int> selected, int count, int selectAll);

// The absolute rating of a model from its cached statistics: continuous data
// by the A-D statistic and the largest DF difference, other data by the P-P
// discrepancy.  ModelRating::Unranked when the statistics it needs have not
// been computed.
namespace ModelRating {
inline constexpr int Unranked = -1;
inline constexpr int Good = 0;
inline constexpr int Indeterminate = 1;
inline constexpr int Bad = 2;
} // namespace ModelRating
int RateModel(const uCModel& model, const uCSample& sample);

// Good / Indeterminate / Bad from the model's cached statistics (string ids
// 50141 / 50144 / 50147 with the suggestion at id + 1).  Returns 0 when an
// evaluation was made; 1 with text 50139 and an empty suggestion when the
// statistics it needs have not been computed (the models are not ranked).
int EvaluateModel(const uCModel& model, const uCSample& sample, std::string& evaluation,
                  std::string& suggestion);

} // namespace kv
