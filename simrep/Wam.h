#pragma once
// uCS_WAM: models in the SIMSCRIPT-like syntax of WAM: its .F functions and,
// for the families it lacks, the functions of the support file UWAM.SIM, named
// in a note; empirical distributions as a RANDOM LINEAR or RANDOM STEP
// variable read from file data; machine-breakdown pairs as two GAMMA.F
// expressions.  The only class that offers the batch results file the
// model's parameters in the package's own form (m_outputParams).  Made for
// package number 20 (no name).

#include "simrep/Simulation.h"

namespace kv {

class uCS_WAM final : public uCSimulation {
public:
    uCS_WAM();
    const char* ClassName() const override { return "uCS_WAM"; }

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
