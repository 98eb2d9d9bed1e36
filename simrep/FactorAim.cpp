/*
 * Produces FACTOR/AIM expressions for fitted distributions, with the random stream left as $ in
 * the templates. RepresentModel takes the expression from the row in kRows that matches the family
 * and, where a family has two rows, the numeric condition; shift and scale entries place a
 * standard form at the model's location and scale. Empirical models are stored by BuildEmpirical
 * and then written by WriteEmpiricalTable as a call, an explanation and lookup-table records.
 * Breakdown pairs reuse the gamma call for both distributions.
 */
#include "simrep/FactorAim.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of FACTOR/AIM's distribution functions could be found to
// check these argument orders against; the rows agree among themselves
// (GAMMA takes the scale then the shape, and 1./GAMMA(1/Scale, Shape) is the
// Pearson Type V; WEIBULL takes Scale^Shape then the shape; LOGNORMAL the mean
// and standard deviation of the lognormal itself; BETA the two shapes).

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BINOMIAL(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    // floor(ln U / ln(1 - p)), ln(1 - p) written so that the mean keeps its digits at any p.
    {.codes = {fc::Geometric}, .expression = "INT(-LOG(RANDOM($))*%)", .reads = {RepVal::InverseRateOfFailure},
     .when = RepWhen::WritesInverseLnFailure},
    {.codes = {fc::Geometric}, .expression = "INT(-LOG(RANDOM($))/%)", .reads = {RepVal::RateOfFailure},
     .when = RepWhen::WritesLnFailure},
    {.codes = {fc::NegativeBinomial}, .expression = "RVNegBinom(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "POISSON(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "INT(#. + #. * RANDOM($))",
     .reads = {RepVal::P1, RepVal::DiscreteCount}},
    {.codes = {fc::LogarithmicSeries}, .expression = "RVLogSeries(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .expression = "RVJohnsonSB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = "UNIFORM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIANGULAR(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMMA(%, %, $)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "EXPONENTIAL(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "RVInvGauss(%, %, %, $);",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "EXP(%-LOG(-LOG(RANDOM($)))/%)",
     .reads = {RepVal::LnScale, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "LOGNORMAL(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "EXP(RVLaplace(%, %, $))",
     .reads = {RepVal::LnScale, [](V v) { return 1.0 / v.P(3); }}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::LogLogistic}, .expression = "EXP(log(1./RANDOM($)-1.)/%)", .reads = {RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Pareto}, .expression = "EXP(%-log(RANDOM($))/%)", .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "1./GAMMA(%, %, $)", .reads = {RepVal::InverseScale, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .setup = "<temp> = BETA(%, %, $)", .expression = "<temp>/(1.-<temp>)",
     .where = "<temp> is a temporary real variable", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .expression = "1./RVInvGauss(0., %, %, $);", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1, .note = true},
    // Scale^Shape as the scale term; when it would overflow, 1 there and the Scale as a factor.
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBULL(%, %, $)",
     .reads = {RepVal::WeibullScalePower, RepVal::P3}, .shift = RepVal::P1, .when = RepWhen::WeibullPowerFits},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBULL(%, %, $)",
     .reads = {RepVal::One, RepVal::P3}, .shift = RepVal::P1, .scale = RepVal::P2,
     .when = RepWhen::WeibullPowerOverflow},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "LOG(EXPONENTIAL(1., $))", .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::ExtremeValueB}, .expression = "LOG(EXPONENTIAL(1., $))", .shift = RepVal::P1,
     .scale = [](V v) { return -v.P(2); }},
    {.codes = {fc::JohnsonSU}, .expression = "RVJohnsonSU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = "RVLaplace(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "LOG((1./(1.-RANDOM($)))-1.)", .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Normal, fc::Error}, .expression = "NORMAL(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "RVExpPower(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "RVStudentT(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "RVCauchy(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "The use of this distribution is explained in the UFACTAIM.C file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Numbers by which SetPrefCell picks the headings of the three blocks in WriteEmpiricalTable: the
// call, the explanation of its names, and the records.
constexpr int kPrefUse = 4;
constexpr int kPrefWhere = 5;
constexpr int kPrefFileData = 7;
} // namespace

// The widest rows, those of Johnson SB and Johnson SU, read four values.
uCS_FactorAim::uCS_FactorAim() {
    AllocateParams(4);
}

// Geometric and Weibull have two rows each, told apart by their when condition, so the conditions
// of a pair must between them cover each case. The geometric forms agree: for p = 0.5 and a random
// number of 0.1, 2.303 * 1.443 and 2.303 / 0.693 both give 3.32, which INT cuts to 3. Extreme
// value type B reuses the expression of type A with a negated scale, which mirrors it about the
// location.
int uCS_FactorAim::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Fills the point data that WriteEmpiricalTable reads from this object, so it has to run first for
// the same model.
int uCS_FactorAim::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The "Use:" call, what the lookup table is, and two records per point (its
// value, then its cumulative or own probability).
void uCS_FactorAim::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    // Two rows for each point, plus 100 for the headings and fixed text; the surplus is cut off by
    // SetRows at the end.
    PrepareTable(table, 2 * n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "FACTOR/AIM " + table.Pref(1));
    // From here on the layout follows m_row, which moves down as blocks and rows are written. The
    // order of the calls is therefore the order on the page, and a line can be added without
    // renumbering what follows.
    m_row = 4;

    table.SetPrefCell(m_row, 2, kPrefUse);
    // OpenBlock returns the block's first row, which CloseBlock needs to finish it. The variable
    // is reused for all three blocks, so each must be closed before the next is opened.
    int first = OpenBlock();
    // Gives CONPROB for a continuous model and DISPROB for a discrete one; the record type chosen
    // in the loop below must match.
    WriteRow(table, std::string(m_empiricalContinuous ? "CON" : "DIS") + "PROB(\"<name>\", <stream>)");
    CloseBlock(table, first);

    table.SetPrefCell(m_row, 2, kPrefWhere);
    first = OpenBlock();
    // The names in angle brackets are left for the user to replace, and they recur in the records
    // below, so both places must spell them alike.
    WriteRow(table, "<name> is the name of a lookup table with description <desc>,");
    WriteRow(table, "<stream> is a random number stream, and the table is created by");
    WriteRow(table, "the OS/2 Query Manager from records of the following form.");
    CloseBlock(table, first);

    table.SetPrefCell(m_row, 2, kPrefFileData);
    first = OpenBlock();
    // Cumulative probabilities of a continuous model, a discrete one's own.
    const std::vector<std::string> probs = EmpiricalProbabilityTexts(
        *this, m_empiricalContinuous ? RepNumberRole::Level : RepNumberRole::Weight, 4);
    m_pace.Pass(size_t(n));
    // If m_pace.Point() returns false the loop ends early. The frame and the final row count
    // follow m_row, so the table is then shorter, without empty rows.
    for (int j = 0; j < n && m_pace.Point(); ++j) {
        std::string k;
        // Points are numbered from 1 in the records, while j counts from 0.
        IntToText(j + 1, k);
        const std::string record = "\"<desc>\",\"<name>\",";
        // The value and the probability of a point share the same number k, which ties the two
        // records together. In a continuous model a second point with value 5 and cumulative
        // probability 0.6 gives a record with 5, "2", "VALUE" and one with 0.6, "2", "CUMPROB".
        WriteRow(table, record + EmpiricalValueText(*this, j) + ",\"" + k + "\",\"VALUE\"");
        WriteRow(table, record + probs[static_cast<size_t>(j)] + ",\"" + k +
                            (m_empiricalContinuous ? "\",\"CUMPROB\"" : "\",\"PROB\""));
    }
    CloseBlock(table, first);
    // m_row already points at the next free row, so the last row in use is one less.
    table.Table().SetRows(m_row - 1);
}

int uCS_FactorAim::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                  const std::string& text) {
    // GAMMA takes the scale and then the shape, as in the gamma row of kRows. The location P1 is
    // not among the values read, and shifts is left at its default, unlike the eM-Plant version,
    // which lists the location itself and turns shifting off.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMMA(%, %, $)", .reads = {RepVal::P2, RepVal::P3}});
}

} // namespace kv
