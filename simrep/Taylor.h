#pragma once
// uCS_Taylor2 and uCS_TaylorED: models in the syntax of Taylor II (square
// brackets, Taylor Language Interface programs for the families it lacks,
// the location appended to the expression, a note on where to enter it) and
// of its successor Taylor ED (parentheses with a stream argument); empirical
// distributions as an empir table (Taylor II) or an Empirical atom of at most
// 50 whole values (Taylor ED); machine-breakdown pairs as two gamma
// expressions.  No package number makes them: callers construct them
// directly.  One source, because the two share their parameter forms.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Taylor2 final : public uCSimulation {
public:
    uCS_Taylor2();
    const char* ClassName() const override { return "uCS_Taylor2"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

class uCS_TaylorED final : public uCSimulation {
public:
    uCS_TaylorED();
    const char* ClassName() const override { return "uCS_TaylorED"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    // Refuses, with its own message, continuous models and more values than
    // the package takes.
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

// The most values Taylor ED takes in an empirical distribution.
inline constexpr int kTaylorEDPointLimit = 50;

} // namespace kv
