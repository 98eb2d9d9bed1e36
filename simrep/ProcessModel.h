#pragma once
// uCS_ProcessModel: models in the syntax of ProcessModel: one- or two-letter
// generators with the stream last; discrete empirical distributions of at
// most five values as a "D" distribution; machine-breakdown pairs as a usage
// downtime definition.  Made for package number 10.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ProcessModel final : public uCSimulation {
public:
    uCS_ProcessModel();
    const char* ClassName() const override { return "uCS_ProcessModel"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }
};

} // namespace kv
