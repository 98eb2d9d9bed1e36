#pragma once
// AnyLogic: calls of the package's distribution functions (binomial, gamma,
// weibull, ...) with its default random-number generator, so no stream is
// written.  Parameters are read in each family's own (natural) list; the
// location is mostly the last argument.  Empirical distributions become
// instructions for a CustomDistribution the user fills with the observations.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_AnyLogic final : public uCSimulation {
public:
    uCS_AnyLogic();
    const char* ClassName() const override { return "uCS_AnyLogic"; }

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
