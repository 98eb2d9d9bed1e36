/*
 * Writes distribution models as OPNET code in one of two forms. Families with a kernel loader get
 * a setup line that loads gen_dist and an expression that draws from it; the others become one
 * call of an RV function, with a note that points to UOPNET.C. Empirical models are prepared by
 * BuildEmpirical and then written by WriteEmpiricalTable as two C arrays for a function in that
 * same file, so the two must run in this order on one object. Breakdown pairs are refused.
 */
#include "simrep/Opnet.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// OPNET documents its distribution arguments as a mean alone, or a pair such
// as the mean and the variance of the normal ("Specifying Distributions for
// OPNET Models", OPNET Technologies): the normal row loads Scale squared.  No
// reference of the other loaders' arguments (erlang, chi_square, uniform_int)
// was found; the rows keep what they load.

double Variance(V v) {
    // P(2) is the standard deviation in the normal row, so a mean of 10 and a deviation of 3 load
    // 10 and 9. The function stands in the row's reads beside the RepVal entries and is called
    // like them with the model's values.
    return v.P(2) * v.P(2);
}

// Draws from the variable that every setup text assigns, so the name gen_dist must be the same
// here and in each of those rows.
constexpr const char* kOutcome = "op_dist_outcome(gen_dist)"; // 55184

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial}, .expression = "RVBinomial(#, %)", .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Geometric}, .expression = "RVGeometric(%)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = "RVNegBinom(%, %)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::Poisson}, .setup = "gen_dist = op_dist_load(\"poisson\",  %,  0.0)", .expression = kOutcome,
     .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .setup = "gen_dist = op_dist_load(\"uniform_int\", #, #)",
     .expression = kOutcome, .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Bernoulli}, .setup = "gen_dist = op_dist_load(\"bernoulli\", %, 0.0)", .expression = kOutcome,
     .reads = {RepVal::P1}},
    {.codes = {fc::LogarithmicSeries}, .expression = "RVLogSeries(%)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "RVBeta(%, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::JohnsonSB}, .expression = "RVJohnsonSB(%, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .setup = "gen_dist = op_dist_load(\"uniform\",  %, %)", .expression = kOutcome,
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "RVTriangular(%, %, %)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2},
     .note = true},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .setup = "gen_dist = op_dist_load(\"erlang\", %, %);", .expression = kOutcome,
     .reads = {RepVal::P2, RepVal::Mean}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .setup = "gen_dist = op_dist_load(\"exponential\", %, 0.0);",
     .expression = kOutcome, .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma}, .expression = "RVGamma(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "RVInvGauss(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "RVInvWeibull(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Lognormal}, .expression = "RVLognormal(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "RVLogLaplace(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::LogLogistic}, .expression = "RVLogLogis(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Pareto}, .expression = "RVPareto(%, %)", .reads = {RepVal::LnLocation, RepVal::P2}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "RVPearson5(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "RVPearson6(%, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::RandomWalk}, .expression = "RVRandomWalk(%, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "RVWeibull(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::ChiSquare}, .setup = "gen_dist = op_dist_load(\"chi_square\", %, 0.0);", .expression = kOutcome,
     .reads = {RepVal::TwiceShape}, .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "RVExtValA(%, %)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = "RVExtValB(%, %)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::JohnsonSU}, .expression = "RVJohnsonSU(%, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = "RVLaplace(%, %)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "RVLogistic(%, %)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .setup = "gen_dist = op_dist_load(\"normal\", %, %);", .expression = kOutcome,
     .reads = {RepVal::P1, Variance}},
    {.codes = {fc::ExponentialPower}, .expression = "RVExpPower(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "RVStudentT(%)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "RVCauchy(%, %)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "The use of this distribution is explained in the UOPNET.C file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

// Widths from column 1 on; the block texts run from column 3 over column 4.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Longest line of an array listing. It equals columns 3 and 4 together, 15 + 45 = 60, so a change
// of those widths calls for a change here.
constexpr size_t kArrayLineLimit = 60;
} // namespace

uCS_OPNET::uCS_OPNET() {
    AllocateParams(8);
}

// Which form a family gets is settled by its row: one with a setup loads gen_dist first, one
// without calls an RV function and sets .note. Most RV functions of families with a location take
// it as an argument, while the erlang, exponential and chi_square loaders have no place for it, so
// those rows name P1 as a shift. An exponential with location 5 and scale 2 therefore loads 2 and
// has the 5 added to the outcome.
int uCS_OPNET::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Fills the members that WriteEmpiricalTable reads, and answers Built for every model.
int uCS_OPNET::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Writes three blocks below the title: the arrays to paste, the name of the function to call, and
// where its documentation is. All rows are counted in m_row, since the wrapped arrays take a
// number of lines that depends on the points.
void uCS_OPNET::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    const bool continuous = m_empiricalContinuous != 0;
    // Starts with 100 rows more than there are points, as the array lines and fixed texts share
    // the grid; the unused ones are cut at the end.
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "OPNET Modeler " + table.Pref(1));
    m_row = 4;
    // Blocks are one empty row apart.
    const auto closeBlock = [&](int first) {
        // CloseBlock needs the row OpenBlock returned, to know where the frame begins. The step
        // after it makes the empty row, which the final SetRows has to take back.
        CloseBlock(table, first);
        ++m_row;
    };

    // The heading is placed while m_row is still the row above the block's text, so it has to come
    // before OpenBlock.
    table.SetPrefCell(m_row, 2, 2);
    int first = OpenBlock();
    // Continuous models use RVEmpirical, discrete ones RVIEmpirical. The second block makes the
    // same choice again, and the two must agree, or the user would fill the arrays of one function
    // and call the other.
    WriteRow(table, std::string("Place the following arrays in the ") +
                        (continuous ? "RVEmpirical function " : "RVIEmpirical function "));
    WriteRow(table, "found in the UOPNET.C file.");
    // Leaves an empty row between the instruction and the arrays.
    ++m_row;
    std::string count;
    // The number of points becomes the declared size of both arrays: three points with values 1, 2
    // and 5 give MyData[3] = {1,2,5};, number format aside.
    IntToText(n, count);
    const std::vector<std::string> probs = EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4);
    const std::vector<std::string> values = EmpiricalValueTexts(*this);
    // Both lists keep the order of the points, so that an entry of MyProb and the entry of MyData
    // at the same index belong together. Sorting or thinning out just one of them would pair
    // values with the wrong probabilities.
    WriteWrappedList(*this, table, "MyProb[" + count + "] = {", ListItems(probs, ",", "};"), kArrayLineLimit);
    WriteWrappedList(*this, table, "MyData[" + count + "] = {", ListItems(values, ",", "};"),
                     kArrayLineLimit);
    closeBlock(first);

    table.SetPrefCell(m_row, 2, 3);
    first = OpenBlock();
    // Only the name is given, without arguments, because the points are already inside the
    // function's arrays.
    WriteRow(table, continuous ? "RVEmpirical " : "RVIEmpirical ");
    closeBlock(first);

    table.SetPrefCell(m_row, 2, 5);
    first = OpenBlock();
    WriteRow(table, "Documentation on the use of this function may be found in the ");
    WriteRow(table, "UOPNET.C file, which is located in the Simulation-Software Files ");
    WriteRow(table, "item in the Files menu.");
    closeBlock(first);
    // One row is taken off for the position after the last block and one for the empty row
    // closeBlock adds, so the table ends with the last frame.
    table.Table().SetRows(m_row - 2);
}

// Neither model is looked at, so the refusal is the same for every pair.
int uCS_OPNET::BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) {
    return RefuseBreakdownCommunication();
}

} // namespace kv
