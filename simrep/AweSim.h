#pragma once
// uCS_AweSim: models in the network syntax of AweSim: its built-in generators
// (GAMA, RLOGN, WEIBL, BETA, DRAND, ...) where it has them, and otherwise a
// small network of ASSIGN, GOON and ACT statements with temporary variables
// <T1> to <T6> that the user pastes into the model; empirical distributions as
// two ARRAY statements and a table look-up call; machine-breakdown pairs as
// two GAMA expressions.  Made for package number 25, which the list does not
// offer.

#include "simrep/Simulation.h"

namespace kv {

class uCS_AweSim final : public uCSimulation {
public:
    uCS_AweSim();
    const char* ClassName() const override { return "uCS_AweSim"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    // Warns through the notifier, after the table is written, when a statement
    // is longer than AweSim takes.
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

// The longest statement AweSim takes, in characters.
inline constexpr size_t kAweSimStatementLimit = 4096;

} // namespace kv
