#include "core/IntervalProbabilities.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/Model.h"
#include "core/ModelVectors.h"
#include "core/Ranking.h"
#include "core/Sample.h"

namespace kv {

namespace {

double LargestInteriorCell(std::span<const double> cells, std::size_t count) {
    double largest = -kUnbounded;
    for (std::size_t i = 1; i + 1 < count; ++i)
        largest = std::max(largest, cells[i]);
    return largest;
}

// Walks the sorted values once; `below(v, e)` says whether value v still
// belongs to the cell that ends at e.  The walk never passes the n values,
// whatever the end points are.
template <class Below>
void CountCells(const uCSample& sample, std::span<const double> ends, std::span<double> out, Below below) {
    const int n = sample.m_nCount;
    const double* v = sample.m_pValues;
    int k = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const int start = k;
        while (k < n && below(v[k], ends[i]))
            ++k;
        out[i] = k - start;
    }
}

} // namespace

void ComputeIntervalCounts(const uCSample& sample, std::span<const double> ends, std::span<double> counts,
                           double* largest) {
    const std::size_t c = std::min(ends.size(), counts.size());
    ends = ends.first(c);
    // The end point lies above v beyond the tolerance relative to v.
    CountCells(sample, ends, counts, [](double v, double e) { return CompareWithinTolerance(v, e) == 0; });
    if (largest) *largest = LargestInteriorCell(counts, c);
}

void ComputeIntervalProportions(const uCSample& sample, std::span<const double> ends,
                                std::span<double> proportions, double* largest) {
    const std::size_t c = std::min(ends.size(), proportions.size());
    ends = ends.first(c);
    CountCells(sample, ends, proportions, [](double v, double e) { return v < e; });
    const double scale = sample.m_realCount > 0.0 ? 1.0 / sample.m_realCount : 0.0;
    for (std::size_t i = 0; i < c; ++i)
        proportions[i] *= scale;
    if (largest) *largest = LargestInteriorCell(proportions, c);
}

void ComputeIntervalProbabilities(const uCModel& model, std::span<const double> ends,
                                  std::span<double> probabilities) {
    const std::size_t count = std::min(ends.size(), probabilities.size());
    if (count == 0) return;
    double* p = probabilities.data();
    if (count == 1) {
        DistributionValues(model, ends.first(1), probabilities.first(1));
        return;
    }

    // Lower part from F: cells 0 .. i-1.
    std::size_t i = 0;
    if (model.GetCategory() == 1) {
        DistributionValues(model, ends.first(count), probabilities.first(count));
        double previous = p[0];
        i = 1;
        while (i < count && previous < 0.5) {
            const double f = p[i];
            p[i] = f - previous;
            previous = f;
            ++i;
        }
    } else {
        const double median = model.Quantile(0.5);
        while (i < count && ends[i] <= median)
            ++i;
    }
    // At least the first cell comes from F and at least the last from S, so
    // neither part reads an end point outside the list.
    i = std::clamp<std::size_t>(i, 1, count - 1);
    if (model.GetCategory() != 1) {
        DistributionValues(model, ends.first(i), probabilities.first(i));
        for (std::size_t j = i - 1; j >= 1; --j)
            p[j] -= p[j - 1];
    }

    // Upper part from S: p[j] = S(e[j-1]) for j = i .. count-1, then
    // differences towards the end.
    SurvivalValues(model, ends.subspan(i - 1, count - i), probabilities.subspan(i, count - i));
    for (std::size_t j = i; j + 1 < count; ++j)
        p[j] -= p[j + 1];
}

double EqualProbableChiSquare(int k, const uCModel& model, const uCSample& sample) {
    const int n = sample.m_nCount;
    if (k < 1 || n < 1) return kUnbounded;
    std::vector<double> probability(static_cast<std::size_t>(k - 1));
    for (int j = 0; j + 1 < k; ++j)
        probability[j] = (j + 1.0) / k;
    std::vector<double> ends(probability.size());
    QuantileValues(model, probability, ends);

    const double expected = sample.m_realCount / k;
    const double* v = sample.m_pValues;
    double statistic = 0.0;
    int counted = 0;
    for (int j = 0; j + 1 < k; ++j) {
        int observed = 0;
        while (counted < n && v[counted] < ends[j]) {
            ++counted;
            ++observed;
        }
        const double d = observed - expected;
        statistic += d * d / expected;
    }
    const double d = (n - counted) - expected;
    return statistic + d * d / expected;
}

} // namespace kv
