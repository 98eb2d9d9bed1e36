#pragma once
// uCS_SLX: models as calls of SLX's rv_ functions, the random-number stream
// first and, for most families bounded below, the location as an argument;
// empirical distributions as a continuous_empirical or discrete_empirical
// declaration; machine-breakdown pairs as two rv_gamma calls.  Made for
// package number 16.

#include "simrep/Simulation.h"

namespace kv {

class uCS_SLX final : public uCSimulation {
public:
    uCS_SLX();
    const char* ClassName() const override { return "uCS_SLX"; }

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
