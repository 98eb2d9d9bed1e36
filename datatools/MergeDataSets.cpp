/*
 * Copies the observations of several samples into one vector, after a first pass that adds up
 * their counts; null and empty sets add nothing in either pass.
 */
#include "datatools/MergeDataSets.h"

#include "core/EngineContext.h"
#include "core/Sample.h"

namespace kv {

long long MergeTotal(std::span<const uCSample* const> sets) {
    long long total = 0;
    for (const uCSample* s : sets)
        if (s && s->HasObservations()) total += s->m_nCount;
    return total;
}

PooledValues PoolDataSets(std::span<const uCSample* const> sets, ProgressSink* progress) {
    PooledValues out;
    const long long total = MergeTotal(sets);
    // Checked in long long before anything is reserved; exactly kMergeMaxValues still passes.
    if (total > kMergeMaxValues) {
        out.outcome = MergeOutcome::TooMany;
        return out;
    }
    out.values.reserve(size_t(total));
    for (const uCSample* s : sets) {
        if (progress && progress->Cancelled()) {
            out.outcome = MergeOutcome::Cancelled;
            out.values.clear();
            return out;
        }
        if (s && s->HasObservations())
            out.values.insert(out.values.end(), s->m_pValues, s->m_pValues + s->m_nCount);
        // Skipped sets step too, so the steps equal the number of sets.
        if (progress) progress->Step();
    }
    return out;
}

std::string MergedComments(const std::string& currentName) {
    return "Merged from " + currentName;
}

} // namespace kv
