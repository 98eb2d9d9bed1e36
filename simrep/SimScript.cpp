/*
 * Produces SIMSCRIPT II.5 text for fitted models, empirical distributions and breakdown pairs. The
 * SIMSCRIPT knowledge sits in kRows and in the one row given to the breakdown helper, while the
 * shared helpers select rows, fill in values and write tables. Where the language has no generator
 * for a family, a row either builds the deviate from RANDOM.F or another generator, or calls a
 * support-file function and sets .note. Empirical data must go through BuildEmpirical before
 * WriteEmpiricalTable on the same object, because only the prepared object is passed on.
 */
#include "simrep/SimScript.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// SIMSCRIPT's generators: GAMMA.F(mean, k), LOG.NORMAL.F(mean, sd) of the
// lognormal itself, WEIBULL.F(shape, scale), BETA.F(k1, k2), TRIANG.F(min,
// mode, max).  No public reference of SIMSCRIPT II.5 itself was found; CACI's
// SIMPROCESS, built on the same generators, documents Tri(minimum, mode,
// maximum, stream) and Wei(shape, scale, stream).  So TRIANG.F receives the
// mode (as WAM's row does), not the mean, which described another
// distribution whenever the triangle is not symmetric.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BINOMIAL.F(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geometric(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = "Neg.Binomial(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "POISSON.F(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "RANDI.F(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "Log.Series(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA.F(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .expression = "Johnson.SB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = "UNIFORM.F(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIANG.F(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMMA.F(%, %, $)",
     .reads = {RepVal::GammaMean, RepVal::P3}, .shift = RepVal::P1, .when = RepWhen::GammaMeanFits},
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMMA.F(%, %, $)",
     .reads = {RepVal::GammaMean, RepVal::P3}, .shift = RepVal::P1, .scale = RepVal::P2, .when = RepWhen::GammaMeanOverflows},
    {.codes = {fc::Exponential}, .expression = "EXPONENTIAL.F(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "Inv.Gaussian(%, %, $)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "Inv.Weibull(%, %, $)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::Lognormal}, .expression = "LOG.NORMAL.F(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "Log.Laplace(%, %, $)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::LogLogistic}, .expression = "EXP.F(LOG.E.F(1./RANDOM.F($)-1.)/%)", .reads = {RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Pareto}, .expression = "EXP.F(%-LOG.E.F(RANDOM.F($))/%)", .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "1./GAMMA.F(%, %, $)", .reads = {RepVal::ShapeOverScale, RepVal::P3},
     .shift = RepVal::P1, .when = RepWhen::PearsonVFits},
    {.codes = {fc::PearsonV}, .expression = "%/GAMMA.F(%, %, $)", .reads = {RepVal::P2, RepVal::P3, RepVal::P3},
     .shift = RepVal::P1, .when = RepWhen::PearsonVOverflows},
    {.codes = {fc::PearsonVI, fc::F}, .setup = "LET <temp> = BETA.F(%, %, $)", .expression = "<temp>/(1.-<temp>)",
     .where = "<temp> is a temporary real variable", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .expression = "Random.Walk(%, %, $)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBULL.F(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "LOG.E.F( WEIBULL.F(%, %, $) )",
     .reads = {RepVal::InverseScale, RepVal::ExpLocation}},
    {.codes = {fc::ExtremeValueB}, .expression = "-LOG.E.F( WEIBULL.F(%, %, $) )",
     .reads = {RepVal::InverseScale, RepVal::ExpNegLocation}},
    {.codes = {fc::JohnsonSU}, .expression = "Johnson.SU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = "Laplace(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "LOG.E.F((1./(1.-RANDOM.F($)))-1.)", .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Normal, fc::Error}, .expression = "NORMAL.F(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "Exp.Power(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "Student.t(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "TAN.F( 3.14159 * (RANDOM.F($)-0.5) )", .shift = RepVal::P1,
     .scale = RepVal::P2},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "This function is found in the USIMSCR.SIM file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};
} // namespace

uCS_SimScript::uCS_SimScript() {
    // The widest rows use four values, shift and scale included: beta, for instance, has two
    // reads, a shift and a scale.
    AllocateParams(4);
}

// Erlang, gamma and chi-square share two rows, and Pearson V has two of its own; .when decides
// between them, so a change to one row of a pair must be matched in the other. Both Pearson V
// forms describe the same distribution. For scale 4 and shape 2 the first is 1./GAMMA.F(0.5, 2, $)
// and the second 4/GAMMA.F(2, 2, $), which avoids the quotient of shape and scale when that cannot
// be written.
int uCS_SimScript::RepresentModel(const RepModelView& model) {
    // Several rows transform a uniform draw U. Pareto with location 2 and shape 1 turns U = 0.5
    // into e^(ln 2 - ln 0.5) = 4; log-logistic with shape 2 turns U = 0.2 into the square root of
    // 4, which is 2, before scale and shift. Pearson VI stores its beta draw in <temp> because the
    // same draw must appear above and below the division: 0.75 gives 0.75/0.25 = 3, whereas two
    // BETA.F calls would give two unrelated draws.
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Reports Built whatever the model holds; no refusal arises at this step. The continuous and
// discrete cases part only when the table is written.
int uCS_SimScript::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The model argument is ignored: the helper receives this object and so depends on what
// BuildEmpirical prepared in it.
void uCS_SimScript::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    WriteRandomVariableTable(*this, table, "SIMSCRIPT II.5 ");
}

int uCS_SimScript::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                  const std::string& text) {
    // GAMMA.F wants the mean first and the shape second, not a scale. With location 0, scale 2 and
    // shape 3 the call is GAMMA.F(6, 3, $). The same row serves both halves of the pair, and
    // downtime must stay ahead of busy in the arguments, since both have the same type and a swap
    // would compile.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMMA.F(%, %, $)", .reads = {RepVal::Mean, RepVal::P3}});
}

} // namespace kv
