#pragma once
// uCS_Packaging: the tabbed form of the PACKAGING package: a three-letter
// distribution name and numbered parameters, for seven families without a
// location term; continuous empirical distributions of at most 25 points as
// value and percentage pairs; machine-breakdown pairs whose minimum busy time
// and downtime are 0 as uptime and downtime gamma sheets.  No package number
// makes it: callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_Packaging final : public uCSimulation {
public:
    uCS_Packaging();
    const char* ClassName() const override { return "uCS_Packaging"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteTabbedTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteTabbedGrid(grid); }
    // Refuses, with its own message, discrete models and more points than
    // the package takes.
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }
};

// The fewest points PACKAGING refuses in an empirical distribution.
inline constexpr int kPackagingPointLimit = 26;

} // namespace kv
