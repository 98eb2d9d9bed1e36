#pragma once
// uCS_GPSSH and uCS_GPSSH3: models in the syntax of GPSS/H.  uCS_GPSSH (made
// for package number 24) writes the language's own generators where it has
// them and otherwise an instance of a macro of the support file UGPSSH.GPS
// whose result variable the expression uses; empirical distributions as a
// FUNCTION definition; machine-breakdown pairs as two instances of the gamma
// macro.  uCS_GPSSH3 uses the RV generator functions of the newer support
// file UGPSSH3.GPS and keeps macros for four families only; no package number
// makes it.

#include "simrep/Simulation.h"

namespace kv {

class uCS_GPSSH : public uCSimulation {
public:
    uCS_GPSSH();
    const char* ClassName() const override { return "uCS_GPSSH"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteToTable(RepTable& table) override { WriteExpressionTable(table); }
    void WriteToGrid(RepGridSink& grid) override { WriteExpressionGrid(grid); }
    int BuildEmpirical(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
    void WriteBreakdownTable(RepTable& table) override { WriteBreakdownExpressionTable(table); }

protected:
    // The FUNCTION writer; the newer syntax keeps every point and writes the
    // header for histogram-based models only.
    void WriteFunctionTable(RepTable& table, bool dropPoints, bool alwaysHeader);
};

class uCS_GPSSH3 final : public uCS_GPSSH {
public:
    const char* ClassName() const override { return "uCS_GPSSH3"; }

    int RepresentModel(const RepModelView& model) override;
    void WriteEmpiricalTable(const RepModelView& model, RepTable& table) override;
    int BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                       const std::string& text) override;
};

} // namespace kv
