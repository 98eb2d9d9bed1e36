/*
 * Writes models as AutoMod text, with one row table for the fitted families. RepresentModel only
 * passes that table and the policy to the shared row engine, which leaves the templates in the
 * base class for the writers. Empirical models take two calls: BuildEmpirical loads the points,
 * and WriteEmpiricalTable prints whatever points are loaded. A breakdown pair bypasses the row
 * table; its text is assembled directly with the numbers already in it.
 */
#include "simrep/AutoMod.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// The Pareto row sets <temp> to e^(ln(Location) - ln(U) / Scale), a Pareto
// variate with minimum Location and shape Scale (the uniform draw's form of
// the other packages' Pareto rows).
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .expression = "RVBinomial(#, %, $)",
     .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Geometric}, .expression = "RVGeometric(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial},
     .expression = "RVNegBinom(#, %, $)",
     .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "RVPoisson(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::DiscreteUniform},
     .expression = "RVDUniform(#, #, $)",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::LogarithmicSeries},
     .expression = "RVLogSeries(%, $)",
     .reads = {RepVal::P1},
     .note = true},
    {.codes = {fc::Beta, fc::PowerFunction},
     .setup = "set <temp1> to "
              "gamma %, 1.\\"
              "set <temp2> to "
              "gamma %, 1.\\"
              "set <temp3> to "
              "<temp1>/(<temp1> + <temp2>)",
     .expression = "<temp3>",
     .where = "<temp1>, <temp2>, and <temp3> are temporary real variables",
     .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1,
     .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB},
     .expression = "RVJohnsonSB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4},
     .note = true},
    {.codes = {fc::Uniform}, .expression = "uniform %, %", .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular},
     .expression = "triangular %, %, %",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare},
     .expression = "gamma %, %",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "exponential %", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald},
     .expression = "RVInvGauss(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::InvertedWeibull},
     .expression = "1./(weibull %, %)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal},
     .expression = "lognormal %, %",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::LogLaplace},
     .expression = "EXP(RVLaplace(%, %, $))",
     .reads = {RepVal::LnScale, RepVal::InverseShape},
     .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::LogLogistic},
     .setup = "set <temp> to "
              "EXP(LOG(1./(uniform 0.5,0.5)-1.)/%)",
     .expression = "<temp>",
     .where = "<temp> is a temporary real variable",
     .reads = {RepVal::P3},
     .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Pareto},
     .setup = "set <temp> to "
              "EXP(%-LOG(uniform 0.5,0.5)/%)",
     .expression = "<temp>",
     .where = "<temp> is a temporary real variable",
     .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV},
     .expression = "1./(gamma %, %)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F},
     .setup = "set <temp1> to "
              "(gamma %, 1.)\\"
              "set <temp2> to "
              "(gamma %, 1.)\\"
              "set <temp3> to "
              "<temp1>/<temp2>",
     .expression = "<temp3>",
     .where = "<temp1>, <temp2>, and <temp3> are temporary real variables",
     .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::RandomWalk},
     .expression = "1./RVInvGauss(0., %, %, $)",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull},
     .expression = "weibull %, %",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::ExtremeValueA},
     .setup = "set <temp> to "
              "log( weibull %, % )",
     .expression = "<temp>",
     .reads = {RepVal::InverseScale, RepVal::ExpLocation}},
    {.codes = {fc::ExtremeValueB},
     .setup = "set <temp> to "
              "-"
              "log( weibull %, % )",
     .expression = "<temp>",
     .reads = {RepVal::InverseScale, RepVal::ExpNegLocation}},
    {.codes = {fc::JohnsonSU},
     .expression = "RVJohnsonSU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4},
     .note = true},
    {.codes = {fc::Laplace},
     .expression = "RVLaplace(%, %, $)",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::Logistic},
     .setup = "set <temp> to "
              "LOG((1./(1.-(uniform 0.5, 0.5)))-1.)",
     .expression = "<temp>",
     .where = "<temp> is a temporary real variable",
     .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Normal, fc::Error}, .expression = "normal %, %", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower},
     .expression = "RVExpPower(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::StudentT}, .expression = "RVStudentT(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy},
     .expression = "RVCauchy(%, %, $)",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
};
// The note is one text for the whole package, and a row asks for it with its note flag. Here the
// rows that call an RV function are exactly the ones that set the flag, so a new row of that kind
// must set it as well, or the user is not told where the function comes from.
constexpr PackagePolicy kPolicy{
    .operatorStyle = 1,
    .note = "The use of this distribution is explained in the UAUTOMOD.C file,"
            "\\which File > Simulation-Software Files saves to a folder you choose. "};
} // namespace

uCS_AutoMod::uCS_AutoMod() {
    AllocateParams(6);
}

// The rows carry the conversions to the package's conventions. The uniform takes a midpoint and a
// half range, so limits 2 and 10 become uniform 6, 4, and uniform 0.5,0.5 in the setup statements
// is a draw between 0 and 1. Reciprocal families invert the scale before the draw: 1./(weibull a,
// 1/b) is an Inverted Weibull with shape a and scale b. A family without a row gets the engine's
// refusal code, which is returned unchanged.
int uCS_AutoMod::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Loads the points and the continuous flag into the base class. WriteEmpiricalTable ignores its
// model argument and relies on them, so this call has to come first and for the same model.
int uCS_AutoMod::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_AutoMod::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    // Both forms put the probability before the value, with a colon between them. The continuous
    // table keeps cumulative probabilities and separates its points by commas. The discrete one
    // needs each point's own probability and separates by blanks: values 3 and 5 with cumulative
    // levels 0.25 and 1 give, in outline, oneof(0.25:3 0.75:5).
    if (m_empiricalContinuous)
        WriteStandardEmpirical(*this, table, "continuous(", ":", ",", ")", PointFlag::ProbabilityFirst);
    else
        WriteStandardEmpirical(*this, table, "oneof(", ":", " ", ")",
                               PointFlag::ProbabilityFirst | PointFlag::PointProbability);
}

// Writes the busy time as the MTBF row and the downtime as the MTTR row, so the order in the text
// is the reverse of the argument order. Both models are read as gamma parameter lists, and there
// is no refusal: a location is written out rather than rejected.
int uCS_AutoMod::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // The body holds its numbers; the breakdown dialect copies them as they are.
    auto gamma = [&](const RepModelView& model) {
        // The stored list runs location, scale, shape, while the package's gamma wants the shape
        // first; hence index 2 is written before index 1. Location 5, scale 3 and shape 2 give, in
        // outline, 5 + (gamma 2,3).
        const auto p = model.ParameterArray(kStoredForm);
        const bool located = p[0] != 0.0;
        std::string out;
        // A nonzero location opens a parenthesis that must be closed under the same condition
        // after the gamma term. With location 0 neither the sum nor the parentheses appear.
        if (located) out = RealText(p[0]) + " + (";
        out += "gamma " + RealText(p[2]) + "," + RealText(p[1]);
        if (located) out += ")";
        return out;
    };
    // The tab divides the label from its expression and the backslash ends the row, which is the
    // form handed to the tabbed breakdown writer.
    m_setupTemplate = "MTBF\t" + gamma(busy) + "\\MTTR\t" + gamma(downtime) + "\\";
    // The same object may have represented a fitted model before. Its expression, explanation and
    // note are cleared so that they do not turn up beside the breakdown rows.
    m_expressionTemplate.clear();
    m_whereTemplate.clear();
    m_hasNote = 0;
    // The numbers are already literal in the setup text and it has no placeholders, so the
    // parameter list is emptied too.
    SetParams({});
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
