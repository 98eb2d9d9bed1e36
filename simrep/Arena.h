#pragma once
// uCS_Arena: models in the expression syntax of Arena's SIMAN language (RA
// uniform variate, EP exponential function, LN, AINT, ASSIGN:/WHILE: blocks),
// empirical distributions as CONT/DISC tables and machine-breakdown pairs as
// two GAMM expressions.  Every family of categories 1 to 4 has a row; the only
// refusals are parameters the generators cannot take (result NotFeasible).
// Made for package number 1, for 19 and for every number outside 0 to 26.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Arena final : public uCSimulation {
public:
    uCS_Arena();
    const char* ClassName() const override { return "uCS_Arena"; }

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
