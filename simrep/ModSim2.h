#pragma once
// uCS_ModSim2: models as MODSIM II method calls on a random-number object of
// the type UniRandObj, which the support files (D/I)UNIRAND.MOD define
// ("ASK <obj> TO TELL" and the generator method with its parameters);
// empirical distributions as the object's empirical method with the points
// listed as file data; machine-breakdown pairs as two Gamma calls with the
// locations inside.  No package number makes it: callers construct it
// directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ModSim2 final : public uCSimulation {
public:
    uCS_ModSim2();
    const char* ClassName() const override { return "uCS_ModSim2"; }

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
