#pragma once
// AutoMod: the package's distributions in its blank-separated call form
// ("gamma 2, 3"), `set <temp> to` statements for generated variates, and RV*
// functions that the UAUTOMOD.C support file supplies (with a note that says
// so).  Blanks around operators and parentheses around a scaled expression.
// Empirical distributions are continuous(...) and oneof(...) tables;
// machine-breakdown pairs are MTBF and MTTR rows.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_AutoMod final : public uCSimulation {
public:
    uCS_AutoMod();
    const char* ClassName() const override { return "uCS_AutoMod"; }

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
