#pragma once
// Simio: expressions over the Random.* functions, with the location and the
// range of a beta written as arithmetic around the call.  Empirical
// distributions become Random.Continuous / Random.Discrete point lists and
// machine-breakdown pairs two Random.Gamma expressions.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_Simio final : public uCSimulation {
public:
    uCS_Simio();
    const char* ClassName() const override { return "uCS_Simio"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

} // namespace kv
