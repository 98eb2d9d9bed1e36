#pragma once
// uCS_ManSim: models as parameter sheets of ManSim/X and TestSim/X: the
// distribution type and one row per parameter, for the continuous families
// it offers and only with a zero location; machine-breakdown pairs as time
// between failures and time to repair gamma sheets.  Empirical distributions
// are refused.  No package number makes it: callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ManSim final : public uCSimulation {
public:
    uCS_ManSim();
    const char* ClassName() const override { return "uCS_ManSim"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteTabbedTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteTabbedGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView&, RepTable&) override {}
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }
};

} // namespace kv
