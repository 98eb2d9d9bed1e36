#pragma once
// ExtendSim: the settings of a distribution block (tabbed: the distribution's
// name, then one parameter field a row), or for four families an Equation
// block with a named output (expression dialect).  Empirical distributions
// become an empirical table of values and probabilities, machine-breakdown
// pairs two gamma distribution blocks.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_Extend final : public uCSimulation {
public:
    uCS_Extend();
    const char* ClassName() const override { return "uCS_Extend"; }

    int RepresentModel(const RepModelView& model) override;
    // An equation goes through the expression writers, a distribution block
    // through the tabbed ones; writing twice gives the same table.
    void WriteToTable(RepTable& table) override;
    void WriteToGrid(RepGridSink& grid) override;
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }

    bool IsEquation() const { return m_isEquation; }

private:
    bool m_isEquation = false;
};

} // namespace kv
