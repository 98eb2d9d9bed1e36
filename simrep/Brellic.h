#pragma once
// Brellic: each model twice, as the settings of the package's distribution
// pick list (name and fields) and as the call of its generator function in
// code ("<stream>" is left for the user).  Tabbed throughout.  Empirical
// distributions are described as a user table (MyTable) that the package's
// empirical generators read.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_Brellic final : public uCSimulation {
public:
    uCS_Brellic();
    const char* ClassName() const override { return "uCS_Brellic"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteTabbedTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteTabbedGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }
};

} // namespace kv
