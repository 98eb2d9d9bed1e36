#pragma once
// uCS_eMPlant: models for eM-Plant, whose generators take named parameters:
// the main block names the generator, the "Where:" block lists its parameters
// as name = value; the generators it lacks are RV methods of the support
// document UEmPlant.DOC, named in a note.  Empirical distributions as the
// data of its RVEmpirical / RVIEmpirical support objects; machine-breakdown
// pairs as two RVGamma parameter lists.  Made for package number 21 (no name).

#include "simrep/Simulation.h"

namespace kv {

class uCS_eMPlant final : public uCSimulation {
public:
    uCS_eMPlant();
    const char* ClassName() const override { return "uCS_eMPlant"; }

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
