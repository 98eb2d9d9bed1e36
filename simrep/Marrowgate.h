#pragma once
// uCS_MARROWGATE: models in the expression syntax of MARROWGATE: three-letter
// generators with a stream argument, a location other than 0 added by an Evl
// expression around DrawRealSample for the families that take none of their
// own; empirical distributions as a table of cumulative probabilities and
// values; machine-breakdown pairs as two gamma expressions labelled "Time
// Between Downtimes:" and "Downtime Duration:".  Made for package number 14.

#include "simrep/Simulation.h"

namespace kv {

class uCS_MARROWGATE final : public uCSimulation {
public:
    uCS_MARROWGATE();
    const char* ClassName() const override { return "uCS_MARROWGATE"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override;
    void WriteExtraRowsBefore(RepTable&) override {}
};

} // namespace kv
