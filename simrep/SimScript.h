#pragma once
// uCS_SimScript: models as SIMSCRIPT II.5 expressions: the language's .F
// random-deviate functions and, for the families it lacks, the functions of
// the support file USIMSCR.SIM, named in a note; empirical distributions as a
// RANDOM LINEAR or RANDOM STEP variable read from file data; machine-breakdown
// pairs as two GAMMA.F expressions.  Made for package number 23 (no name).

#include "simrep/Simulation.h"

namespace kv {

class uCS_SimScript final : public uCSimulation {
public:
    uCS_SimScript();
    const char* ClassName() const override { return "uCS_SimScript"; }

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
