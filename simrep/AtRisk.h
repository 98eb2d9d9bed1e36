#pragma once
// @Risk for Excel: spreadsheet cell formulas.  The class builds the whole
// formula when the model is represented: the location and the factor are
// folded into its text behind the leading "=", so the standard writers add
// nothing around it.  A few families need a first-do cell, which the formula
// names Z.  Empirical distributions become RiskCumul / RiskDiscrete over two
// column ranges whose values the table lists; machine-breakdown models do not
// suit spreadsheet simulation.

#include <memory>

#include "simrep/Simulation.h"

namespace kv {

class uCS_AtRisk final : public uCSimulation {
public:
    uCS_AtRisk();
    const char* ClassName() const override { return "uCS_AtRisk"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    // Sizes the table for the points it lists (n + 100 rows) and cuts it to
    // the rows written.
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) override {
        return RepResult::BreakdownSpreadsheet;
    }

private:
    static bool PointRow(const uCSimulation& sim, int j, std::span<const std::string> levels,
                         std::vector<std::string>& cells);
    int m_observations = 0; // a discrete empirical model's number of observations
};

} // namespace kv
