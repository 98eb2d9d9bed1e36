#include "simrep/Wam.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// WAM takes SIMSCRIPT's generators: GAMMA.F(mean, k), LOG.NORMAL.F(mean, sd)
// of the lognormal itself, TRIANG.F(min, mode, max), WEIBULL.F(shape, scale).
// No public reference of WAM itself was found.  WEIBULL.F takes the shape
// first: the extreme-value rows rely on it (ln of a Weibull variate of shape
// 1/Scale and scale e^Location is an extreme value of that location and
// scale), and CACI's SIMPROCESS, built on the same generators, documents
// Wei(shape, scale, stream).  So the Rayleigh and Weibull rows pass the shape
// first too, and the extreme-value B row calls WEIBULL.F, the function that
// exists.  The support file's Laplace takes the location as its first
// argument, so it is not written in front as well.

double Two(V) {
    return 2.0;
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BINOMIAL.F(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geometric(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = "Neg.Binomial(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "POISSON.F(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "RANDI.F(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "Log.Series(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta}, .expression = "Beta(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::JohnsonSB}, .expression = "Johnson.SB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::PowerFunction}, .expression = "Power(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::Uniform}, .expression = "UNIFORM.F(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIANG.F(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma}, .expression = "GAMMA.F(%, %, $)", .reads = {RepVal::GammaMean, RepVal::P3},
     .shift = RepVal::P1, .when = RepWhen::GammaMeanFits},
    {.codes = {fc::Erlang, fc::Gamma}, .expression = "GAMMA.F(%, %, $)", .reads = {RepVal::GammaMean, RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2, .when = RepWhen::GammaMeanOverflows},
    {.codes = {fc::Exponential}, .expression = "EXPONENTIAL.F(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian}, .expression = "Inv.Gaussian(%, %, %, $)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "Inv.Weibull(%, %, %, $)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}, .note = true},
    {.codes = {fc::Lognormal}, .expression = "LOG.NORMAL.F(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "Log.Laplace(%, %, %, $)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}, .note = true},
    {.codes = {fc::LogLogistic}, .expression = "% * EXP.F(LOG.E.F(1./RANDOM.F($)-1.)/%)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Pareto}, .expression = "Pareto(%, %, $)", .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "1./GAMMA.F(%, %, $)", .reads = {RepVal::ShapeOverScale, RepVal::P3},
     .shift = RepVal::P1, .when = RepWhen::PearsonVFits},
    {.codes = {fc::PearsonV}, .expression = "%/GAMMA.F(%, %, $)", .reads = {RepVal::P2, RepVal::P3, RepVal::P3},
     .shift = RepVal::P1, .when = RepWhen::PearsonVOverflows},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "Pearson6(%, %, %, %, $)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P4, RepVal::P1}, .note = true},
    {.codes = {fc::RandomWalk}, .expression = "Random.Walk(%, %, %, $)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}, .note = true},
    {.codes = {fc::Rayleigh}, .expression = "WEIBULL.F(%, %, $)", .reads = {Two, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Wald}, .expression = "Inv.Gaussian(%, %, %, $)", .reads = {RepVal::One, RepVal::P3, RepVal::P1},
     .note = true},
    {.codes = {fc::Weibull}, .expression = "WEIBULL.F(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::ChiSquare}, .expression = "Chi.Square(%, %, $)", .reads = {RepVal::TwiceShape, RepVal::P1},
     .note = true},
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
                                    "This function is found in the UWAM.SIM file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

// The parameters the batch results file shows for a family, in the package's
// form; families without an entry offer none (the file then shows the
// model's own parameters).
struct OutputRow {
    int code;
    std::array<RepValueFn, 4> values{}; // null ends
};
// clang-format off
constexpr OutputRow kOutputs[] = {
    {fc::Beta, {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {fc::JohnsonSB, {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {fc::PowerFunction, {RepVal::P1, RepVal::P2, RepVal::P3}},
    {fc::Uniform, {RepVal::P1, RepVal::P2}},
    {fc::Triangular, {RepVal::P1, RepVal::P3, RepVal::P2}},
    {fc::Erlang, {RepVal::GammaMean, RepVal::P3, RepVal::P1}},
    {fc::Gamma, {RepVal::GammaMean, RepVal::P3, RepVal::P1}},
    {fc::Exponential, {RepVal::P2, RepVal::P1}},
    {fc::InverseGaussian, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::InvertedWeibull, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::Lognormal, {RepVal::LognormalMean, RepVal::LognormalSd, RepVal::P1}},
    {fc::LogLaplace, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::LogLogistic, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::Pareto, {RepVal::P2, RepVal::P1}},
    {fc::PearsonV, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::PearsonVI, {RepVal::P2, RepVal::P3, RepVal::P4, RepVal::P1}},
    {fc::F, {RepVal::P2, RepVal::P3, RepVal::P4, RepVal::P1}},
    {fc::RandomWalk, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::Rayleigh, {RepVal::P2, Two, RepVal::P1}},
    {fc::Wald, {RepVal::One, RepVal::P3, RepVal::P1}},
    {fc::Weibull, {RepVal::P2, RepVal::P3, RepVal::P1}},
    {fc::ChiSquare, {RepVal::TwiceShape, RepVal::P1}},
};
// clang-format on

void FillOutputParams(uCSimulation& sim, const RepValues& v) {
    for (const OutputRow& row : kOutputs) {
        if (row.code != v.code) continue;
        for (RepValueFn fn : row.values) {
            if (!fn) break;
            sim.m_outputParams[sim.m_nOutputParams++] = fn(v);
        }
        return;
    }
}
} // namespace

uCS_WAM::uCS_WAM() {
    AllocateParams(4);
}

int uCS_WAM::RepresentModel(const RepModelView& model) {
    m_nOutputParams = 0;
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code == RepResult::Built) FillOutputParams(*this, RepValues::Of(model, kStoredForm));
    return code;
}

int uCS_WAM::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_WAM::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    // Sized as the other empirical tables are, so that no point line of a
    // long model falls beyond the window's rows; the discrete declaration is
    // "RANDOM STEP", as SIMSCRIPT writes it.
    WriteRandomVariableTable(*this, table, "WAM ");
}

int uCS_WAM::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy, const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMMA.F(%, %, $)", .reads = {RepVal::Mean, RepVal::P3}});
}

} // namespace kv
