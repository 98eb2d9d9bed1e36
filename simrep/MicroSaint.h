#pragma once
// uCS_MicroSaint: models in the syntax of Micro Saint, whose generators take
// mostly the mean and standard deviation of a distribution; empirical
// distributions as the body of a user-defined function (if-then statements on
// one uniform variate); machine-breakdown pairs as two gamma(mean, sd)
// expressions.  Made for package number 8.

#include "simrep/Simulation.h"

namespace kv {

class uCS_MicroSaint final : public uCSimulation {
public:
    uCS_MicroSaint();
    const char* ClassName() const override { return "uCS_MicroSaint"; }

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
