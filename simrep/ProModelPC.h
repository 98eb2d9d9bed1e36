#pragma once
// uCS_ProModelPC: models in the second, shorter ProModel syntax: a one-letter
// distribution code, its parameters, a slash and the stream ("E 3.0/<stream>"),
// with a location written as an operation of its own ahead of the expression
// (and a note before it in tables that explains the two operations);
// empirical distributions as a user distribution "D<number>"; machine
// breakdowns as a resource downtime definition.  No package number makes it
// (ProModel itself is uCS_ProModelWin): callers construct it directly.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ProModelPC final : public uCSimulation {
public:
    uCS_ProModelPC();
    const char* ClassName() const override { return "uCS_ProModelPC"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownTabbedTable(table); }
    // The two-operations note, in tables only, when the location is an
    // operation of its own.
    void WriteExtraRowsBefore(RepTable& table) override;

    // The location is written as an operation of its own, on the row before
    // the expression.
    int m_splitLocation = 0;
};

} // namespace kv
