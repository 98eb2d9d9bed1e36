/*
 * Turns fitted distributions into text for eM-Plant: a generator name, a list of named parameters
 * and, for some families, a note. RepresentModel leaves the family-specific part to kRows, where
 * each row pairs family codes with templates and the values that fill them. Empirical data takes
 * two steps: BuildEmpirical stores the points in the object, then WriteEmpiricalTable lays them
 * out from that stored state. BuildBreakdown starts from a shared helper and then puts its own
 * parameter list in place.
 */
#include "simrep/EmPlant.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of eM-Plant's generators was found to check these
// parameter names against; two rows are mended by what the rows themselves
// say.  The lognormal's mu is the mean of the lognormal itself, so its sigma
// is the standard deviation beside it (as the normal's sigma is), not the
// variance.  The Weibull's beta is Scale^Shape, the scale of the form
// 1 - e^(-x^alpha / beta), which makes alpha the shape: with alpha = Scale
// the shape was never written and every shape gave the same text at Scale 1.

double ScaleToShape(V v) {
    // This is Scale^Shape, the beta of the form given above: Scale 2 and Shape 3 are written as
    // alpha = 3, beta = 8. At Scale 1 the result is 1 for every shape, so alpha has to carry the
    // shape.
    return std::pow(v.P(2), v.P(3));
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Poisson}, .expression = "RVPoisson", .where = "Mean = %", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "RVBeta",
     .where = "a = %\\" "b = %\\" "Shape1 = %\\" "Shape2 = %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = "uniform", .where = "start = %\\" "stop  = %",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "triangle", .where = "m = %\\" "a = %\\" "b = %\\",
     .reads = {RepVal::P3, RepVal::P1, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "erlang ", .where = "mu = %\\" "sigma = %\\",
     .reads = {RepVal::Mean, RepVal::Sd}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "exponential ", .where = "lambda = %", .reads = {RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "RVGamma",
     .where = "Location = % \\" "Scale  = % \\" "Shape  = % \\",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Lognormal}, .expression = "lognormal", .where = "mu = %\\" "sigma = %\\",
     .reads = {RepVal::Mean, RepVal::Sd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLogistic}, .expression = "RVLogLogistic", .where = "Location = %\\" "Scale = %\\" "Shape = %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "RVPearson5", .where = "Location = %\\" "Scale = %\\" "Shape = %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "RVPearson6",
     .where = "Location = %\\" "Scale = %\\" "Shape1 = %\\" "Shape2 = %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "weibull", .where = "alpha = %\\" "beta = %\\",
     .reads = {RepVal::P3, ScaleToShape}, .shift = RepVal::P1},
    // Category 4: Location, Scale.
    {.codes = {fc::Normal, fc::Error}, .expression = "normal", .where = "mu = %\\" "sigma = %\\",
     .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "The use of this distribution is explained in the UEmPlant.DOC file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

constexpr const char* kBreakdownNote = // 55186
    "Use of this distribution is explained in the UEmPlant.DOC file, which is"
    "\\available using the Simulation-Software Files item in the Files menu.";
// The six % markers are filled by position: Location, Scale and Shape of the busy time, then the
// same three of the downtime. Reordering the text without reordering the values would put numbers
// under the wrong labels.
constexpr const char* kBreakdownWhere = "For the Busy-Time distribution:\\"
                                        "Location = %\\"
                                        "Scale = %\\"
                                        "Shape = %\\"
                                        "\\"
                                        "For the Downtime distribution:\\"
                                        "Location = %\\"
                                        "Scale = %\\"
                                        "Shape = %";

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
} // namespace

// The longest list in this class is the one in kBreakdownWhere, with six markers; the rows of
// kRows read at most four values.
uCS_eMPlant::uCS_eMPlant() {
    AllocateParams(8);
}

// A new family needs only a row in kRows. The helper's result code goes back unchanged, so callers
// see its refusals directly.
int uCS_eMPlant::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Must run before WriteEmpiricalTable, which ignores its model argument and reads the points and
// the continuous flag from this object.
int uCS_eMPlant::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Rows are fixed offsets from the point count n. With n = 3 the data fills rows 11 to 13 inside a
// frame from 5 to 15, the object name stands in row 19, the documentation text in rows 25 to 27,
// and the table ends at row 29. Adding a line to one block means moving all the offsets below it.
void uCS_eMPlant::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    const bool continuous = m_empiricalContinuous != 0;
    ReportTable& t = table.Table();
    // The 100 spare rows cover the fixed text around the data; SetRows at the end cuts the table
    // to 26 + n.
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "eMPlant++ " + table.Pref(1));

    table.SetPrefCell(4, 2, 2);
    t.SetText(7, 3,
              std::string("Place the following data in the ") + (continuous ? "RVEmpFile " : "RVIEmpFile ") +
                  "object found within the");
    t.SetText(8, 3, continuous ? "RVEmpirical object." : "RVIEmpirical object.");
    t.SetText(10, 3, "1");
    t.SetText(10, 4, "2");
    // Both kinds of distribution use the Level role here. The loop indexes this list by point, so
    // it must hold a text for each of the n points.
    const std::vector<std::string> levels = EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4);
    m_pace.Pass(size_t(n));
    // Writing stops early when m_pace.Point() returns false. The later blocks are placed by n, so
    // they keep their rows and the unwritten data rows stay empty.
    for (int j = 0; j < n && m_pace.Point(); ++j) {
        t.SetText(11 + j, 3, EmpiricalValueText(*this, j));
        t.SetText(11 + j, 4, levels[size_t(j)]);
    }
    FrameRowBlock(table, 5, 12 + n);

    table.SetPrefCell(13 + n, 2, 3);
    t.SetText(16 + n, 3, continuous ? "RVEmpirical" : "RVIEmpirical");
    FrameRowBlock(table, 14 + n, 18 + n);

    table.SetPrefCell(19 + n, 2, 5);
    t.SetText(22 + n, 3, "Documentation on the use of this object can be found in the");
    t.SetText(23 + n, 3, "UeMPlant.DOC file, which is located in the Simulation Software");
    t.SetText(24 + n, 3, "Files item on the File menu.");
    FrameRowBlock(table, 20 + n, 26 + n);
    // m_row is left at the first row after the table, one past the count given to SetRows.
    m_row = 27 + n;
    t.SetRows(26 + n);
}

int uCS_eMPlant::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // Location is one of the listed parameters, read as P1, so shifting is turned off; otherwise
    // it could count twice.
    const int code = RepresentBreakdownPair(*this, downtime, busy, text,
                                            {.expression = "RVGamma\\",
                                             .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
                                             .shifts = false,
                                             .note = kBreakdownNote});
    // Set after the helper has run, so that this text is the one that remains. The expression has
    // no markers of its own, and the numbers appear only through this list.
    m_whereTemplate = kBreakdownWhere;
    return code;
}

} // namespace kv
