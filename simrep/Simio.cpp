/*
 * Writes models as Simio expressions. RepresentModel hands kRows to the shared row helper, which
 * picks the entry for the family, and the inherited writers output the result. BuildEmpirical
 * prepares the points that WriteEmpiricalTable needs, so it must run first on the same object;
 * breakdown pairs use a single gamma row for both halves.
 */
#include "simrep/Simio.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// e^Scale is written as a number: beyond e^69 (or below e^-69) the text
// would be an overflowed or vanished figure, so the model is not feasible.
int LognormalScaleCheck(V v) {
    // Both signs are refused beyond the bound, so a Scale of 70 and one of -70 are NotFeasible. A
    // NaN fails the comparison and is refused as well.
    return std::fabs(v.P(2)) <= kExpOverflowBound ? RepResult::Built : RepResult::NotFeasible;
}

// Argument order and meaning differ from call to call. For scale 2 and shape 3, Erlang takes the
// mean and the shape, (6, 3), but gamma the shape and the scale, (3, 2). The inverted families
// draw with the reciprocal scale: for scale 4 a Weibull draw of 0.25 becomes 1 / 0.25 = 4.
// Discrete uniform on 3 to 7 has a count of 5, so a draw of 0.99 gives 3 + Floor(4.95) = 7.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial}, .expression = "Random.Binomial(%, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Geometric}, .expression = "Random.Geometric(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial},
     .expression = "Random.NegativeBinomial(%, #, $)",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Poisson}, .expression = "Random.Poisson(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform},
     .expression = "# + Math.Floor(# * Random.Uniform(0,1))",
     .reads = {RepVal::P1, RepVal::DiscreteCount}},
    {.codes = {fc::Bernoulli}, .expression = "Random.Bernoulli(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::Beta, fc::PowerFunction},
     .expression = "Random.Beta(%, %, $)",
     .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1,
     .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB},
     .expression = "Random.JohnsonSB(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .expression = "Random.Uniform(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .expression = "Random.Triangular(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    {.codes = {fc::Erlang},
     .expression = "Random.Erlang(%, #, $)",
     .reads = {RepVal::ScaleTimesShape, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential},
     .expression = "Random.Exponential(%, $)",
     .reads = {RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Gamma},
     .expression = "Random.Gamma(%, %, $)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull},
     .expression = "1 / Random.Weibull(%, %, $)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal},
     .expression = "Random.Lognormal(Math.Log(%), %, $)",
     .reads = {RepVal::ExpScale, RepVal::P3},
     .shift = RepVal::P1,
     .check = LognormalScaleCheck},
    {.codes = {fc::LogLogistic},
     .expression = "Random.LogLogistic(%, %, $)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonV},
     .expression = "1 / Random.Gamma(%, %, $)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI},
     .expression = "Random.PearsonVI(%, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Rayleigh},
     .expression = "Random.Weibull(2, %, $)",
     .reads = {RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Weibull},
     .expression = "Random.Weibull(%, %, $)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::ChiSquare},
     .expression = "Random.Gamma(%, 2, $)",
     .reads = {RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::JohnsonSU},
     .expression = "Random.JohnsonSU(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal}, .expression = "Random.Normal(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
};
// All defaults: no row above sets .note, so there is no support-file text to supply.
constexpr PackagePolicy kPolicy{};
} // namespace

uCS_Simio::uCS_Simio() {
    AllocateParams(8);
}

int uCS_Simio::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_Simio::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_Simio::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    // Continuous and discrete lists differ only in the function name; separators and closing
    // parenthesis are shared. The flag comes from the prepared object, not from the model
    // argument.
    WriteStandardEmpirical(*this, table, m_empiricalContinuous ? "Random.Continuous(" : "Random.Discrete(",
                           ",", ", ", ")", 0);
}

int uCS_Simio::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                              const std::string& text) {
    // Shape comes before scale, matching the gamma row of kRows; SIMSCRIPT's pair passes a mean
    // and a shape instead, so the two rows are not interchangeable.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "Random.Gamma(%, %, $)", .reads = {RepVal::P3, RepVal::P2}});
}

} // namespace kv
