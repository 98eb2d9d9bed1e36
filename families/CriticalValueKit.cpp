/*
 * Packs a model's parameter statuses into a mask that, with family code and shape, selects its
 * critical-value table.
 */
#include "families/CriticalValueKit.h"

#include "core/Solvers.h"

namespace kv {

int StoredParameterMask(const uCFamilyModel& model) {
    // With two stored parameters, s[2] and s[3] keep this filler, so bits 2 and 3 stay clear.
    int s[kMaxParameters] = {kStatusKnown + 1, kStatusKnown + 1, kStatusKnown + 1, kStatusKnown + 1};
    for (int i = 0; i < model.StoredCount() && i < kMaxParameters; ++i)
        s[i] = model.Status(i);
    return EstimatedParameterMask(s[0], s[1], s[2], s[3]);
}

int TabledCriticalValues(const uCFamilyModel& model, GoodnessOfFitTest test, int n, CriticalValueTable* table,
                         double shape) {
    return FamilyCriticalValues(model.GetFamilyCode(), test, StoredParameterMask(model), shape, n, table);
}

} // namespace kv
