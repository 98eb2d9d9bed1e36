#pragma once
// AutoSched AP: distribution entries, a name row and one "field: value" row
// per parameter.  The dist_* distributions need the package's Distribution
// Extension, which the note says.  The package takes no location, no
// empirical distribution and no breakdown model with a minimum other than 0.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

// Shown (warning icon) when an empirical distribution is asked for.
inline constexpr const char* kAutoSchedEmpiricalMessage =
    "Empirical generators are not available\nin AutoSched AP.";

class uCS_AutoSchedAP final : public uCSimulation {
public:
    uCS_AutoSchedAP();
    const char* ClassName() const override { return "uCS_AutoSchedAP"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    // Refused with its own message (EmpiricalRefused).
    int BuildEmpirical(const RepModelView& model) override;
    // Not reached through the callers (the check refuses); writes the AutoMod
    // form into the caller's table if a caller ever gets here.
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

} // namespace kv
