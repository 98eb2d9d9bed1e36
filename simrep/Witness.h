#pragma once
// uCS_Witness: models in the syntax of WITNESS: its built-in distributions
// (NEGEXP, GAMMA, WEIBULL, LOGNORML, TRIANGLE, IUNIFORM, BINOMIAL, ...) and,
// for the families it lacks, the RV* functions of the support file
// UWITNESS.DOC, named in a note; empirical distributions as a WITNESS
// distribution of values and weights; machine-breakdown pairs as two GAMMA
// expressions.  Made for package number 17.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Witness final : public uCSimulation {
public:
    uCS_Witness();
    const char* ClassName() const override { return "uCS_Witness"; }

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
