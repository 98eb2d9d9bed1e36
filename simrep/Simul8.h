#pragma once
// uCS_Simul8: models as instructions for SIMUL8, whose distributions are
// objects set up through dialogs: a distribution name with one row per
// parameter, or, for the families SIMUL8 lacks, the objects to create and a
// Pre-Sample Visual Logic program that draws the variate.  A location other
// than 0 of a family bounded below becomes a Combination of the distribution
// and a Fixed one.  Empirical distributions become a Probability Profile
// table; machine-breakdown pairs two Gamma distributions (Combinations when
// located).  Made for package number 15.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Simul8 final : public uCSimulation {
public:
    uCS_Simul8();
    const char* ClassName() const override { return "uCS_Simul8"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override;
};

} // namespace kv
