#pragma once
// Crystal Ball: an assumption cell, the distribution's name and one parameter
// field a row (tabbed).  For some families the assumption is a related
// distribution and a "Then Use" cell formula turns its value Z into the
// model's value; the formula's numbers are written when the model is
// represented.  Empirical distributions become a Custom distribution whose
// data the table lists in three columns; machine-breakdown models do not suit
// spreadsheet simulation.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_CrystalBall final : public uCSimulation {
public:
    uCS_CrystalBall();
    const char* ClassName() const override { return "uCS_CrystalBall"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteTabbedTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteTabbedGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) override {
        return RepResult::BreakdownSpreadsheet;
    }
};

} // namespace kv
