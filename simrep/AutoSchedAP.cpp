/*
 * Describes models as AutoSched AP entries: a distribution name followed by one labelled line for
 * each parameter. Fitted families come from one row table through the shared row engine, and a
 * breakdown pair goes through a related helper with a single gamma row. The plain gamma,
 * exponential, lognormal and weibull entries have no line for a location, so refusing located
 * models is part of both paths. Empirical models are refused when built, yet their table can still
 * be written, since the table writer prepares the points itself.
 */
#include "simrep/AutoSchedAP.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No row for the Hypergeometric: the package has no such entry (a negative
// binomial entry with the population size as its probability would describe
// another distribution).
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .expression = "dist_Binomial\\"
                   "trial size: #\\"
                   "probability: %",
     .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Geometric},
     .expression = "dist_Geometric\\"
                   "probability: %",
     .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::NegativeBinomial},
     .expression = "dist_NegBinomial\\"
                   "successes: #\\"
                   "probability: %",
     .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson},
     .expression = "dist_Poisson\\"
                   "mean: %",
     .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::DiscreteUniform},
     .expression = "dist_DUniform\\"
                   "minimum: #\\"
                   "maximum: #",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::LogarithmicSeries},
     .expression = "dist_LogSeries\\"
                   "shape: %",
     .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::JohnsonSB},
     .expression = "dist_JohnsonSB\\"
                   "minimum: %\\"
                   "maximum: %\\"
                   "shape1: %\\"
                   "shape2: %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4},
     .note = true},
    {.codes = {fc::Uniform},
     .expression = "uniform\\"
                   "mean: %\\"
                   "offset: %",
     .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular},
     .expression = "triangular\\"
                   "minimum: %\\"
                   "mode: %\\"
                   "maximum: %",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare},
     .expression = "gamma\\"
                   "alpha: %\\"
                   "beta: %",
     .reads = {RepVal::P3, RepVal::P2}},
    {.codes = {fc::Exponential},
     .expression = "exponential\\"
                   "mean: %",
     .reads = {RepVal::P2}},
    {.codes = {fc::InverseGaussian, fc::Wald},
     .expression = "dist_InvGauss\\"
                   "location: %\\"
                   "scale: %\\"
                   "shape: %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Lognormal},
     .expression = "lognormal\\"
                   "mu: %\\"
                   "sigma: %",
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::Rayleigh, fc::Weibull},
     .expression = "weibull\\"
                   "alpha: %\\"
                   "beta: %",
     .reads = {RepVal::P3, RepVal::P2}},
    {.codes = {fc::JohnsonSU},
     .expression = "dist_JohnsonSU\\"
                   "location: %\\"
                   "scale: %\\"
                   "shape1: %\\"
                   "shape2: %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4},
     .note = true},
    {.codes = {fc::Laplace},
     .expression = "dist_Laplace\\"
                   "location: %\\"
                   "scale: %\\",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::Normal, fc::Error},
     .expression = "normal\\"
                   "mean: %\\"
                   "standard deviation: %",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower},
     .expression = "dist_ExpPower\\"
                   "location: %\\"
                   "scale: %\\"
                   "shape: %",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::StudentT},
     .expression = "dist_StudentT\\"
                   "degree of freedom: #",
     .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::Cauchy},
     .expression = "dist_Cauchy\\"
                   "location: %\\"
                   "scale: %",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
};
// The note goes with the rows that set the note flag, which here are the entries whose names begin
// with dist_. The location refusal matters to the gamma, exponential, lognormal and weibull rows:
// they neither read a location nor set a shift, so without it a located model would be written as
// if it started at 0.
constexpr PackagePolicy kPolicy{.operatorStyle = 1,
                                .note = "Use of this distribution requires the Distribution Extension for "
                                        "AutoSched AP.",
                                .refuseCategory3Location = true};
} // namespace

uCS_AutoSchedAP::uCS_AutoSchedAP() {
    AllocateParams(6);
}

// There is no second table and no formula built by hand, so a family without a row, such as the
// Beta or the Pareto, ends with the engine's refusal code. For a Uniform between 2 and 10 the row
// gives mean 6 and offset 4, the midpoint and half the range.
int uCS_AutoSchedAP::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Returns the refusal without touching the model, so no points are loaded here.
int uCS_AutoSchedAP::BuildEmpirical(const RepModelView&) {
    return RefuseEmpirical(kAutoSchedEmpiricalMessage);
}

// Unlike the AutoMod writer, this one cannot count on an earlier build step, which only refuses.
// It therefore loads the points from the model first; the continuous flag tested below is set by
// that call.
void uCS_AutoSchedAP::WriteEmpiricalTable(const RepModelView& model, RepTable& table) {
    PrepareEmpirical(model);
    WriteEmpiricalTitle(table);
    // Comes after the title, because m_row must already stand at the row where the points begin.
    table.SetPrefCell(m_row, 2, 4);
    // The continuous list keeps cumulative probabilities, while the discrete one asks for each
    // point's own. Cumulative levels 0.2, 0.5 and 1 therefore appear as 0.2, 0.3 and 0.5 in the
    // discrete list.
    if (m_empiricalContinuous)
        WriteEmpiricalPoints(table, "continuous(", ":", ",", ")", PointFlag::ProbabilityFirst);
    else
        WriteEmpiricalPoints(table, "oneof(", ":", " ", ")",
                             PointFlag::ProbabilityFirst | PointFlag::PointProbability);
}

// Represents both gamma models with one shared row, the shape as alpha and the scale as beta. A
// model with shape 2 and scale 3 gives the lines gamma, alpha: 2 and beta: 3.
int uCS_AutoSchedAP::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                    const std::string& text) {
    // The locations are checked before anything is built, and a refusal goes straight back to the
    // caller. The row below depends on this: it has shifts turned off and reads no location, so a
    // located model that got past this point would lose its location without notice.
    if (const int code = CheckBreakdownLocations(downtime, busy); code != RepResult::Built) return code;
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "gamma\\"
                                                 "alpha: %\\"
                                                 "beta: %",
                                   .reads = {RepVal::P3, RepVal::P2},
                                   .shifts = false});
}

} // namespace kv
