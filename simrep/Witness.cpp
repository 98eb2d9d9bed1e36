/*
 * Turns a fitted distribution into WITNESS text by looking its family up in a constant table,
 * where each row pairs family codes with an expression pattern and the model values that fill it.
 * Shared routines do the matching and filling, so a change of syntax is normally a change of a
 * row. Empirical distributions take two steps that share state in the object: the build step
 * prepares the points, and the table step later writes them as values and weights. Breakdown pairs
 * bypass the family table and use a single gamma row of their own.
 */
#include "simrep/Witness.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No public reference of WITNESS's distribution functions was at hand to
// check these argument orders against; the rows are consistent among
// themselves (GAMMA and WEIBULL take the shape first, LOGNORML the mean and
// standard deviation of the lognormal itself, BINOMIAL the probability first).

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BINOMIAL(%, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Geometric}, .expression = "RVGeom(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = "RVNegBin(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "POISSON(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "IUNIFORM(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "RVLogSer(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .expression = "RVJohnSB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = "UNIFORM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIANGLE(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMMA(%, %, $)",
     .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "NEGEXP(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "RVInGaus(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "1./WEIBULL(%, %, $)", .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "LOGNORML(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "RVLogLap(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::LogLogistic}, .expression = "RVLogLog(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Pareto}, .expression = "RVPareto(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "1./GAMMA(%, %, $)", .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .setup = "Let <temp> = BETA(%, %, $)", .expression = "<temp>/(1.-<temp>)",
     .where = "<temp> is a temporary real variable", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .expression = "RVRanWal(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBULL(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "RVEVTA(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = "RVEVTB(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::JohnsonSU}, .expression = "RVJohnSU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = "RVLaplac(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "RVLogist(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = "NORMAL(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "RVExpPow(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "RVStudT(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "RVCauchy(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "The use of this distribution is explained in the UWITNESS.DOC file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

// The two wide entries are the third and fourth, and the header cells below put their texts in
// columns 3 and 4. A column inserted ahead of them means changing both places.
constexpr double kEmpiricalWidths[] = {1, 1, 15, 25, 1, 1};
// Each cell is row, column, text. The headings stand in row 9, directly above the first data row
// set in WriteEmpiricalTable, so the two move together.
constexpr RepFixedCell kContinuousHeader[] = {
    {7, 3, "Type"}, {7, 4, "REAL CONTINUOUS"}, {9, 3, "Value"}, {9, 4, "Weight"}};
// Differs from the continuous header in the type text alone; the positions must stay equal because
// both kinds share one layout and one first data row.
constexpr RepFixedCell kDiscreteHeader[] = {
    {7, 3, "Type"}, {7, 4, "INTEGER DISCRETE"}, {9, 3, "Value"}, {9, 4, "Weight"}};
} // namespace

uCS_Witness::uCS_Witness() {
    AllocateParams(4);
}

// The result code of the row lookup goes back to the caller unchanged. As an example, a gamma
// model with location 5, scale 2 and shape 3 has P1 = 5, P2 = 2 and P3 = 3; its row reads P3 and
// then P2, so GAMMA gets 3 and 2, and the 5 is applied as the shift outside the function.
int uCS_Witness::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Leaves the prepared points in this object for WriteEmpiricalTable. No kind of model and no
// number of points is refused here, so the answer is Built whenever the preparation returns.
int uCS_Witness::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The model argument is left unnamed because the table is written from what BuildEmpirical stored;
// that call must come first, on the same object, or the table shows an earlier state.
void uCS_Witness::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "WITNESS ";
    if (m_empiricalContinuous)
        layout.header = kContinuousHeader;
    else
        layout.header = kDiscreteHeader;
    layout.firstDataRow = 10;
    // The row writer puts the value before the probability, which matches the Value and Weight
    // headings. The probabilities are formatted in the Weight role, since WITNESS is given them as
    // weights.
    WriteColumnTable(*this, table, layout, ValueThenProbabilityRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Weight, 4));
}

int uCS_Witness::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // One row serves both downtime and busy time. It reads shape and then scale, as the gamma row
    // of kRows does: shape 0.7 and scale 40 fill the pattern as 0.7, 40. It names no shift, unlike
    // that row.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMMA(%, %, $)", .reads = {RepVal::P3, RepVal::P2}});
}

} // namespace kv
