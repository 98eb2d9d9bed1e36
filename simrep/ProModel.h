#pragma once
// uCS_ProModelWin: models in the function syntax that ProModel, MedModel and
// ServiceModel share (package numbers 7, 11 and 12; only the package name
// differs).  A location other than 0 becomes the generator's last argument
// (its axis shift), never a term in front; the generators ProModel lacks come
// from the support document PROMODEL.DOC, named in a note.  Empirical
// distributions become a cumulative table in per cent; machine-breakdown
// pairs a downtime definition in the tabbed dialect.

#include "simrep/Simulation.h"

namespace kv {

class uCS_ProModelWin final : public uCSimulation {
public:
    uCS_ProModelWin();
    const char* ClassName() const override { return "uCS_ProModelWin"; }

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
