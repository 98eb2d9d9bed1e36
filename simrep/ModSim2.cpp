/*
 * Turns distribution models into MODSIM II method calls on one UniRandObj object. For a single
 * model the family table supplies the text of the call and the values for its placeholders, and
 * RepresentFromRows puts the two together. Empirical models take two steps: BuildEmpirical leaves
 * the points in members of the object and WriteEmpiricalTable lays them out from there, so the
 * build has to come first. A breakdown pair does not use the family table and becomes two Gamma
 * calls. The methods take a location as an argument of their own, so no row asks for a shift
 * around its call.
 */
#include "simrep/ModSim2.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// UniRandObj is our own support object, so its methods take the families'
// parameters in the order of their lists; no outside reference applies.

#define KV_ASK "ASK <obj> TO TELL "
// Shared by every family row and by the breakdown pair, because <obj> stands literally in each
// call and the user has to put an object of this type in its place.
constexpr const char* kWhere = "<obj> is an object of type UniRandObj";
// Held once in kPolicy; a row asks for it with .note = true, as every row here does, since each
// one calls a method of the support object.
constexpr const char* kNote =
    "UniRandObj is defined by the (D/I)UNIRAND.MOD files,\\which File > Simulation-Software Files saves to a "
    "folder you choose.";

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = KV_ASK "Binomial(#, %)", .where = kWhere,
     .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Geometric}, .expression = KV_ASK "Geometric(%)", .where = kWhere, .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = KV_ASK "NegBinomial(#, %)", .where = kWhere,
     .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Poisson}, .expression = KV_ASK "Poisson(%)", .where = kWhere, .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::DiscreteUniform}, .expression = KV_ASK "UniformInt(#, #)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::LogarithmicSeries}, .expression = KV_ASK "LogSeries(%)", .where = kWhere, .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = KV_ASK "Beta(%, %, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::JohnsonSB}, .expression = KV_ASK "JohnsonSB(%, %, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = KV_ASK "UniformReal(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Triangular}, .expression = KV_ASK "Triangular(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}, .note = true},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = KV_ASK "Gamma(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Exponential}, .expression = KV_ASK "Exponential(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = KV_ASK "InvGaussian(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = KV_ASK "InvWeibull(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Lognormal}, .expression = KV_ASK "Lognormal(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::LogLaplace}, .expression = KV_ASK "LogLaplace(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::LogLogistic}, .expression = KV_ASK "LogLogistic(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Pareto}, .expression = KV_ASK "Pareto(%, %)", .where = kWhere, .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::PearsonV}, .expression = KV_ASK "Pearson5(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::PearsonVI, fc::F}, .expression = KV_ASK "Pearson6(%, %, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::RandomWalk}, .expression = KV_ASK "RandomWalk(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = KV_ASK "Weibull(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = KV_ASK "ExtValueA(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = KV_ASK "ExtValueB(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::JohnsonSU}, .expression = KV_ASK "JohnsonSU(%, %, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = KV_ASK "Laplace(%, %)", .where = kWhere, .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::Logistic}, .expression = KV_ASK "Logistic(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = KV_ASK "Normal(%, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::ExponentialPower}, .expression = KV_ASK "ExpPower(%, %, %)", .where = kWhere,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = KV_ASK "StudentT(#)", .where = kWhere, .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = KV_ASK "Cauchy(%, %)", .where = kWhere, .reads = {RepVal::P1, RepVal::P2},
     .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note = kNote};

// Widths from column 1 on. The texts start in column 3 and can run over column 4, which gives them
// 15 + 45 = 60.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Third arguments of SetPrefCell for the three blocks, in the order written: the call at row 4,
// the explanation at row 10, the file data at row 21.
constexpr int kPrefUse = 4;
constexpr int kPrefWhere = 5;
constexpr int kPrefFileData = 7;
} // namespace

uCS_ModSim2::uCS_ModSim2() {
    // A breakdown pair reads three values for each of its two Gamma calls, six in all; no family
    // row reads more than four.
    AllocateParams(6);
}

// The row of the family decides the method and the order of its arguments. Triangular reads P1,
// P3, P2, so a lower end of 2, an upper end of 10 and a mode of 5 come out as Triangular(2, 5,
// 10), number format aside. A row's reads must match its placeholders in number and order: two
// swapped reads still give a plausible call, but of another distribution.
int uCS_ModSim2::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Only prepares the points and writes nothing; the result is Built for every model.
int uCS_ModSim2::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The empirical method's call, what its arrays are, and the points as file
// data: their number, then value and cumulative probability of each.
void uCS_ModSim2::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    // The points come from the members BuildEmpirical filled; the model argument is left unnamed
    // because it is not read.
    const int n = m_nEmpiricalPoints;
    // One row a point and 100 for the title and the text blocks, so 50 points start with 150 rows;
    // SetRows cuts the surplus at the end.
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "MODSIM II " + table.Pref(1));
    ReportTable& t = table.Table();

    table.SetPrefCell(4, 2, kPrefUse);
    // A continuous model gives EmpiricalReal(<p>, <x>), a discrete one EmpiricalInt(<p>, <x>). The
    // array types named in the explanation below hang on the same flag and must stay in step with
    // this choice.
    t.SetText(7, 3,
              std::string(KV_ASK "Empirical") + (m_empiricalContinuous ? "Real" : "Int") + "(<p>, <x>)");
    // The frame leaves two empty rows on either side of the call in row 7.
    FrameRowBlock(table, 5, 9);

    table.SetPrefCell(10, 2, kPrefWhere);
    const char* where[] = {"<obj> is an object of type UniRandObj, and",
                           m_empiricalContinuous
                               ? "<p> and <x> are ARRAYs OF REALs."
                               : "<p> is an ARRAY OF REALs and <x> is an ARRAY OF INTEGERs.",
                           "UniRandObj is defined by the (D/I)UNIRAND.MOD files, which are",
                           "available using the Simulation-Software Files item in the Files menu.",
                           "See the .Mod files for information on reading the",
                           "following data into the <p> and <x> arrays."};
    // The six lines fill rows 13 to 18 of the frame from 11 to 20. Two more would still fit;
    // beyond that the end of the frame and the start of the file data at row 21 have to move as
    // well.
    int r = 13;
    for (const char* text : where)
        t.SetText(r++, 3, text);
    FrameRowBlock(table, 11, 20);

    // From here the length depends on the number of points, so the position is kept in m_row
    // instead of fixed row numbers. It has to be set before WriteEmpiricalPoints, which takes no
    // row of its own.
    m_row = 21;
    table.SetPrefCell(m_row, 2, kPrefFileData);
    // The count leads the data, so that whoever reads the file knows the length of both arrays
    // before the first point.
    std::string count;
    IntToText(n, count);
    WriteEmpiricalPoints(table, count + "\\", ",", ",", "", 0);
    // m_row stands one past the last row written, hence the 1 taken off.
    t.SetRows(m_row - 1);
}

int uCS_ModSim2::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // The location is the first argument of Gamma, so shifts is false: location 2, scale 3 and
    // shape 4 give Gamma(2, 3, 4). A shift added outside the call would count the location twice.
    const int code = RepresentBreakdownPair(*this, downtime, busy, text,
                                            {.expression = KV_ASK "Gamma(%, %, %)",
                                             .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
                                             .shifts = false,
                                             .note = kNote});
    // The settings passed above hold no sentence about <obj>, so it is set here for both calls.
    // This happens after the pair is represented and whatever the result code is.
    m_whereTemplate = kWhere;
    return code;
}
#undef KV_ASK

} // namespace kv
