#include "core/fast/LogDistances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CompensatedSum.h"
#include "core/fast/BlockEvaluator.h"
#include "core/fast/LogMany.h"
#include "core/fast/ThreadCaches.h"
#include "platform/Sentinels.h"

namespace kv {

const KeptLogDistances& KeepLogDistances(const uCSample& sample, double gamma) {
    KeptLogDistances& kept = PerThread<KeptLogDistances>();
    const double* x = sample.m_pValues;
    const int n = std::max(sample.m_nCount, 0);
    const auto size = static_cast<std::size_t>(n);
    if (kept.gamma == gamma && kept.values.size() == size &&
        std::equal(kept.values.begin(), kept.values.end(), x))
        return kept;
    kept.values.resize(size);
    kept.logs.resize(size);
    kept.gamma = gamma;
    // A block at a time, while it is at hand: the positive finite distances
    // together through LogMany, the rest (-inf, NaN, a distance that
    // overflowed) with std::log, then the sum of the logarithms in order,
    // a distance at or below 0 counting as -kExpLimit, compensated (a
    // plain sum of 10,000 logarithms near 16 drifts by 1e-13 in the mean,
    // the seventh digit of the gamma shape equation's right side at shape
    // 1e7).  The additions are scalar and in order, so the sum is the same
    // on every path that gives the same logarithms.  The sum waits
    // on each addition in turn: the next block's distances are formed
    // alongside it.  (The logarithms are the record's own array, so the
    // loop needs no work arrays of EvaluateBlocks.)
    const auto usable = [](double d) { return d > 0.0 && d <= std::numeric_limits<double>::max(); };
    const int block = BlockSize();
    double* values = kept.values.data();
    double* logs = kept.logs.data();
    // Copies value i and places its distance where its logarithm goes when
    // usable (1 otherwise), clearing allUsable when not.
    const auto prepare = [&](int i, bool& allUsable) {
        values[i] = x[i];
        const double d = x[i] - gamma;
        const bool ok = usable(d);
        logs[i] = ok ? d : 1.0;
        allUsable &= ok;
    };
    bool allUsable = true;
    for (int i = 0; i < std::min(n, block); ++i)
        prepare(i, allUsable);
    CompensatedSum sum;
    for (int start = 0; start < n; start += block) {
        const int end = std::min(n, start + block);
        LogMany(logs + start, logs + start, end - start);
        if (!allUsable)
            for (int i = start; i < end; ++i)
                if (const double d = x[i] - gamma; !usable(d)) logs[i] = std::log(d);
        const int next = end, nextEnd = std::min(n, end + block);
        bool nextUsable = true;
        for (int i = start; i < end; ++i) {
            sum.Add(x[i] - gamma > 0.0 ? logs[i] : -kExpLimit);
            if (const int j = next + (i - start); j < nextEnd) prepare(j, nextUsable);
        }
        allUsable = nextUsable;
    }
    kept.flooredSum = sum.Value();
    return kept;
}

void ForgetLogDistances() {
    PerThread<KeptLogDistances>() = KeptLogDistances{};
}

} // namespace kv
