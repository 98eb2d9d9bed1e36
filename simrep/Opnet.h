#pragma once
// uCS_OPNET: models in the C-like syntax of OPNET Modeler: its distribution
// loader (op_dist_load, then op_dist_outcome) where it has the distribution,
// else the generators of the support file UOPNET.C, named in a note;
// empirical distributions as two C arrays for the support file's empirical
// functions.  Machine-breakdown pairs are refused: a communication-network
// package has no use for them.  Made for package number 9.

#include "simrep/Simulation.h"

namespace kv {

class uCS_OPNET final : public uCSimulation {
public:
    uCS_OPNET();
    const char* ClassName() const override { return "uCS_OPNET"; }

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
