#pragma once
// uCS_Network: models as NETWORK II.5 generator definitions: the generator's
// name and one row per parameter field, for the few continuous families it
// offers and, for most of them, only with a zero location; empirical
// distributions as a RANDOM.LINEAR or RANDOM.STEP table in per cent.
// Machine-breakdown models do not suit communication systems.  No package
// number makes it: callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Network final : public uCSimulation {
public:
    uCS_Network();
    const char* ClassName() const override { return "uCS_Network"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteTabbedTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteTabbedGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    // Machine-breakdown models do not suit communication systems.
    int BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) override;
    void WriteBreakdownTable(RepTable&) override {}
};

} // namespace kv
