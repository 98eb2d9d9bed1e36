#pragma once
// uCS_SlamSystem: models in the syntax of SLAMSYSTEM: its built-in generators
// (GAMA, RLOGN, WEIBL, BETA, ...) where it has them and, for the other
// families, an ASSIGN statement that loads the parameters into XX(1), XX(2)
// and the stream into II, followed by USERF with a function number of the
// support file USLAM.FOR, named in a note; empirical distributions as two
// ARRAY statements and a table look-up; machine-breakdown pairs as two GAMA
// expressions.  No package number makes it: callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_SlamSystem final : public uCSimulation {
public:
    uCS_SlamSystem();
    const char* ClassName() const override { return "uCS_SlamSystem"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    // Refuses, with its own message, more points than the package's table takes.
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }
};

// The fewest points SLAMSYSTEM refuses in an empirical distribution.
inline constexpr int kSlamSystemPointLimit = 48;

} // namespace kv
