#pragma once
// Critical values of a family from its estimated-parameter mask: the mask of
// the stored statuses (bit i for parameter i estimated, missing parameters
// counted as given) goes to the family's rule in the critical-value tables.

#include "core/CriticalValues.h"
#include "families/FamilyKit.h"

namespace kv {

// EstimatedParameterMask over the model's stored statuses.
int StoredParameterMask(const uCFamilyModel& model);

// The family's table for the test at sample size n, with `shape` for the
// gamma-type tables; returns the table's status.
int TabledCriticalValues(const uCFamilyModel& model, GoodnessOfFitTest test, int n, CriticalValueTable* table,
                         double shape = 0.0);

} // namespace kv
