#pragma once
// uCS_SES: models in the C-like syntax of HyPerformix Workbench
// (SES/workbench): its own generators, several of which take a mean and a
// standard deviation, and the RV functions of the support file HYPERFORMIX.C,
// named in a note; empirical distributions as an array of buckets;
// machine-breakdown pairs as MTBF and MTTR expressions.  Made for package
// number 22 (no name).

#include "simrep/Simulation.h"

namespace kv {

class uCS_SES final : public uCSimulation {
public:
    uCS_SES();
    const char* ClassName() const override { return "uCS_SES"; }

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
