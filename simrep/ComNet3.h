#pragma once
// uCS_ComNet3: models in the syntax of the COMNET III network simulator:
// three-letter generators with the stream as last argument, for the few
// families it offers and, for most of them, only with a zero location;
// empirical distributions as a Linear or Step table of probabilities and
// values.  Machine-breakdown models do not suit communication systems.  No
// package number makes it: callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ComNet3 final : public uCSimulation {
public:
    uCS_ComNet3();
    const char* ClassName() const override { return "uCS_ComNet3"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    // Machine-breakdown models do not suit communication systems.
    int BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) override;
    void WriteBreakdownTable(RepTable&) override {}
};

} // namespace kv
