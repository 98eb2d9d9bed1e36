#pragma once
// The empirical model the representation benchmarks write: made from a
// formula, so that the engine's and the window's benchmarks see the same table.

#include "core/ModelFactory.h"
#include "simrep/RepModelView.h"

namespace kv::benchdata {

// n points: the values 1, 2, ... (continuous: from 0.5 in steps of 0.75),
// cumulative probabilities rising evenly to 1.
inline RepModelData EmpiricalRepModel(bool continuous, int n) {
    RepModelData m;
    m.familyCode = continuous ? FamilyCode::EmpiricalContinuous : FamilyCode::EmpiricalDiscrete;
    m.displayName = "Empirical";
    m.estimatedCount = n;
    for (int i = 0; i < n; ++i) {
        m.pointValues.push_back(continuous ? 0.5 + 0.75 * i : double(i + 1));
        m.pointProbs.push_back(continuous ? double(i) / double(n - 1) : double(i + 1) / double(n));
    }
    return m;
}

} // namespace kv::benchdata
