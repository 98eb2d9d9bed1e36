#pragma once
// uCS_FactorAim: models in the expression syntax of FACTOR/AIM (RANDOM
// uniform variates, GAMMA, BETA, WEIBULL, LOGNORMAL, ...) and, for the
// families it lacks, the RV* functions of the support file UFACTAIM.C, named
// in a note; empirical distributions as a lookup table whose records the user
// loads into the package's database; machine-breakdown pairs as two GAMMA
// expressions.  Made for package number 26, which the list does not offer.

#include "simrep/Simulation.h"

namespace kv {

class uCS_FactorAim final : public uCSimulation {
public:
    uCS_FactorAim();
    const char* ClassName() const override { return "uCS_FactorAim"; }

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
