/*
 * Writes fitted distributions, empirical distributions and machine-breakdown pairs as Taylor II
 * and Taylor ED expressions. Each package has a table of rows that pair distribution families with
 * an expression text and the readers that supply its numbers, in the order its % and # marks
 * stand. RepresentFromRows gets the table and the model; Taylor II then edits the result to write
 * the location into the expression and choose a note. Empirical distributions take two steps,
 * building first and then the table, because the table writers use members and ignore the model.
 * Breakdown pairs skip the rows and load both gammas' values at once.
 */
#include "simrep/Taylor.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of Taylor II's or Taylor ED's distribution functions
// could be found to check these parameter forms against; the generators take
// means where the rows say so (gamma[mean, shape], weibull[mean, shape],
// pearson5/6[mean, ...], beta[mean, shapes], triangular[mean, lower, upper]),
// and the forms below are those means.

// Parameter forms.  Accuracy: a few library calls (exp, expm1, tgamma) in
// double precision, within a few units in the last place.
double GeometricMean(V v) {
    // Mean number of failures before the first success: a probability of 0.25 gives 3.
    return (1.0 - v.P(1)) / v.P(1);
}
// Measured from the lower end, because the rows give P1 separately as the shift: ends 2 and 10
// with shapes 1 and 3 give 8 * 1 / 4 = 2, not 4.
double BetaMean(V v) {
    return (v.P(2) - v.P(1)) * v.P(3) / (v.P(3) + v.P(4));
}
// This mean already includes the location, so the triangular rows have no shift: 2, 8 and 5 give
// 5.
double TriangularMean(V v) {
    return (v.P(1) + v.P(2) + v.P(3)) / 3.0;
}
// Turns the scale into the mean the generator takes, without the location. Shape 1 gives tgamma(2)
// = 1, so the mean equals the scale; shape 0.5 gives tgamma(3) = 2, twice the scale.
double WeibullMean(V v) {
    return v.P(2) * std::tgamma(1.0 + 1.0 / v.P(3));
}
// An inverted Weibull value is the reciprocal of a Weibull value with the same shape and scale 1 /
// P2. This is the mean of that inner Weibull: P2 = 4 and shape 1 give 0.25.
double InvertedWeibullRate(V v) {
    return std::tgamma(1.0 + 1.0 / v.P(3)) / v.P(2);
}
// Scale 6 and shape 3 give a mean of 3 before the shift. The formula holds only for a shape above
// 1, which PearsonVShape tests.
double PearsonVMean(V v) {
    return v.P(2) / (v.P(3) - 1.0);
}
// P2 = 2, P3 = 3 and P4 = 4 give 2 * 3 / 3 = 2 before the shift. P4 must exceed 1, which
// PearsonVIShape tests.
double PearsonVIMean(V v) {
    return v.P(2) * v.P(3) / (v.P(4) - 1.0);
}
// At shape 1 or below the distribution has no finite mean, so a generator that takes the mean
// cannot express it. Exactly 1 is refused too, since it would divide by zero.
int PearsonVShape(V v) {
    return v.P(3) <= 1.0 ? RepResult::NotFeasible : RepResult::Built;
}
// Only the second shape decides whether the mean is finite, so P3 is not tested.
int PearsonVIShape(V v) {
    return v.P(4) <= 1.0 ? RepResult::NotFeasible : RepResult::Built;
}
// The Johnson SB as Lower + Range / (1 + a lognormal) of log-mean c Shape #1
// and log-sd c, c = 1 / Shape #2: that lognormal's mean and standard deviation.
double SbLogMean(V v) {
    // The log of a lognormal's mean is its log-mean plus half its log-variance. Shape #1 = 1 and
    // Shape #2 = 2 give c = 0.5 and 0.125 + 0.5 = 0.625.
    const double c = 1.0 / v.P(4);
    return c * c / 2.0 + c * v.P(3);
}
double SbMean(V v) {
    return std::exp(SbLogMean(v));
}
// A lognormal's standard deviation is its mean times sqrt(exp(c * c) - 1). expm1 keeps the digits
// that subtracting 1 would lose when Shape #2 is large and c * c tiny.
double SbSd(V v) {
    const double c = 1.0 / v.P(4);
    return SbMean(v) * std::sqrt(std::expm1(c * c));
}
// Tests both exponents used above: c * c for expm1 and the log of the mean for exp. A small Shape
// #2 drives them up: 0.01 gives c * c = 10,000. The absolute value also refuses a very negative
// log, where exp would sink towards zero.
int SbCheck(V v) {
    const double c = 1.0 / v.P(4);
    return std::max(c * c, std::fabs(SbLogMean(v))) > kExpOverflowBound ? RepResult::NotFeasible
                                                                        : RepResult::Built;
}
double FourShape(V v) {
    return 4.0 * v.P(3);
}
double HalfScaleOverShape(V v) {
    return v.P(2) / (2.0 * v.P(3));
}

// ---------------------------------------------------------------- Taylor II

// The Taylor Language Interface programs (texts 55106 to 55114).  The
// log-logistic's program (55109) balances its brackets: ln[1./(1.-p1)].
#define KV_TLI_IG_HEAD                                                                                       \
    "begin p1:=normal[0., 1.];p2:=%;p1:=p2*p1*p1;\\p1:=(1.-((%/p1+1.)^0.5))*p1*%+p2;\\(if ran<p2/(p2+p1) "   \
    "then "                                                                                                  \
    "p2:=p1 else p2:=p2*p2/p1);\\"
// The shared head draws an inverse Gaussian value with mean P2 and shape P3 from one squared
// normal. It finds the smaller root of a quadratic, then keeps it with probability mean / (mean +
// root) or swaps it for mean squared / root. With P2 = 4, P3 = 3 and a normal value of 1, p1
// becomes 4, the smaller root is (1 - 2) * 4 * 2/3 + 4 = 4/3 and the other 12, chosen with
// probabilities 0.75 and 0.25. This program returns the reciprocal plus the location.
constexpr const char* kTliRandomWalk = KV_TLI_IG_HEAD "1./p2+% end";
// Uses the drawn value directly. Both programs need their numbers in the order P2, 4 * P3, P2 / (2
// * P3), P1, as their rows list them.
constexpr const char* kTliInverseGaussian = KV_TLI_IG_HEAD "p2+% end";
#undef KV_TLI_IG_HEAD
// p1 becomes the log of a factor, negative below the median and positive above it. With shape 1, a
// draw of 0.25 gives half the scale and 0.75 twice the scale, before the location is added. The
// numbers go in as shape, scale, location.
constexpr const char* kTliLogLaplace =
    "begin p1:=ran;\\(if p1<0.5 then p1:=0.-ln[0.5/p1] else p1:=ln[0.5/(1.-p1)]);\\exp[p1/%]*%+% end";
// The difference of logs is ln(u / (1 - u)) for a draw u. A draw of 0.8 gives ln 4, which shape 2
// turns into a factor of 2 on the scale.
constexpr const char* kTliLogLogistic = "begin p1:=ran;\\exp[(ln[1./(1.-p1)]-ln[1./p1])/%]*%+% end";
// Computes ln(-ln u) times the scale plus the location. Both branches mean the same value; they
// differ only to keep the argument of ln at 1 or more.
constexpr const char* kTliExtremeValueA =
    "begin p1:=ln[1./ran];\\(if p1<1. then p1:=0.-ln[1./p1] else p1:=ln[p1]);\\%*p1+% end";
// The log difference of the log-logistic program without the exp: a draw of 0.75 gives ln 3 times
// the scale, plus the location.
constexpr const char* kTliLogistic = "begin p1:=ran;\\(ln[1./(1.-p1)]-ln[1./p1])*%+% end";
// Mirror image of the program for ExtremeValueA: both branches have the opposite sign, which gives
// -ln(-ln u).
constexpr const char* kTliExtremeValueB =
    "begin p1:=ln[1./ran];\\(if p1<1. then p1:=ln[1./p1] else p1:=0.-ln[p1]);\\%*p1+% end";
// The two branches of the log-Laplace program without the exp: draws of 0.25 and 0.75 give -ln 2
// and ln 2 times the scale.
constexpr const char* kTliLaplace =
    "begin p1:=ran;\\(if p1<0.5 then p1:=0.-ln[0.5/p1] else p1:=ln[0.5/(1.-p1)]);\\%*p1+% end";
// exp(p1) - exp(-p1) is twice sinh(p1), which is why the row passes half the scale. p2 must be set
// before p1 is overwritten, because both come from the same normal value.
constexpr const char* kTliJohnsonSU = "begin p1:=normal[%,%];p2:=exp(0.-p1);p1:=exp(p1);\\(p1-p2)*%+% end";

// The rows with a note (.note) are the TLI programs.
// clang-format off
constexpr FamilyRow kTaylor2Rows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "binomial[#, %]", .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Geometric}, .expression = "geometric[%]", .reads = {GeometricMean}},
    {.codes = {fc::NegativeBinomial}, .expression = "negbinomial[#, %]", .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Poisson}, .expression = "poisson[%]", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "# + trunc[#.*ran]", .reads = {RepVal::P1, RepVal::DiscreteCount}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "beta[%, %, %]",
     .reads = {BetaMean, RepVal::P3, RepVal::P4}, .shift = RepVal::P1},
    {.codes = {fc::JohnsonSB}, .expression = "%/(1.+lognormal[%, %])", .reads = {RepVal::Range, SbMean, SbSd},
     .shift = RepVal::P1, .check = SbCheck},
    {.codes = {fc::Uniform}, .expression = "uniform[%, %]", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "triangular[%, %, %]",
     .reads = {TriangularMean, RepVal::P1, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "gamma[%, %]",
     .reads = {RepVal::ScaleTimesShape, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "negexp[%]", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = kTliInverseGaussian,
     .reads = {RepVal::P2, FourShape, HalfScaleOverShape, RepVal::P1}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "1./weibull[%, %]", .reads = {InvertedWeibullRate, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "lognormal[%, %]",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = kTliLogLaplace, .reads = {RepVal::P3, RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::LogLogistic}, .expression = kTliLogLogistic, .reads = {RepVal::P3, RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Pareto}, .expression = "%*exp[ln[1./ran]/%]", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "pearson5[%, %]", .reads = {PearsonVMean, RepVal::P3},
     .shift = RepVal::P1, .check = PearsonVShape},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "pearson6[%, %, %]",
     .reads = {PearsonVIMean, RepVal::P3, RepVal::P4}, .shift = RepVal::P1, .check = PearsonVIShape},
    {.codes = {fc::RandomWalk}, .expression = kTliRandomWalk,
     .reads = {RepVal::P2, FourShape, HalfScaleOverShape, RepVal::P1}, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "weibull[%, %]", .reads = {WeibullMean, RepVal::P3},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = kTliExtremeValueA, .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = kTliExtremeValueB, .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::JohnsonSU}, .expression = kTliJohnsonSU,
     .reads = {[](V v) { return -v.P(3) / v.P(4); }, [](V v) { return 1.0 / v.P(4); },
               [](V v) { return v.P(2) / 2.0; }, RepVal::P1},
     .note = true},
    {.codes = {fc::Laplace}, .expression = kTliLaplace, .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Logistic}, .expression = kTliLogistic, .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = "normal[%, %]", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
// Texts 55102 to 55105 for a program, 55101 and 55103 for an expression.
constexpr PackagePolicy kTaylor2Policy{
    .note =
        "This expression should be entered as one line in the TLI\\(Taylor Language Interface) expression "
        "window.\\No spaces should be inserted between the code\\shown above on one line and that shown on "
        "the "
        "next."};
// For the rows that are a single expression; the policy's longer note is for the programs.
constexpr const char* kTaylor2ExpressionNote =
    "This expression should be entered in the TLI\\(Taylor Language Interface) expression window.\\";
constexpr const char* kTaylor2BreakdownNote =
    "These expressions should be entered in the TLI\\(Taylor Language Interface) expression window.\\";

constexpr double kTaylor2Widths[] = {1.0, 1.0, 60.0, 1.0, 1.0};
constexpr RepFixedCell kTaylor2Continuous[] = {
    {7, 3, "empircont[<number>]"},
    {10, 3, "<number> refers to the Empirical Distribution containing the following data:"}};
constexpr RepFixedCell kTaylor2Discrete[] = {
    {7, 3, "empirdisc[<number>]"},
    {10, 3, "<number> refers to the Empirical Distribution containing the following data:"}};

// Fills one cell per point, with value and probability joined by a comma as in "3.5,0.25". probs
// must hold an entry for position j.
bool ValueCommaProbability(const uCSimulation& sim, int j, std::span<const std::string> probs,
                           std::vector<std::string>& cells) {
    cells = {EmpiricalValueText(sim, j) + "," + probs[static_cast<size_t>(j)]};
    return true;
}

// ---------------------------------------------------------------- Taylor ED

double HalfDegrees(V v) {
    // Serves Student's t, a normal value divided by the root of chi-square / degrees. Ten degrees
    // give sqrt(5/gamma(5, 5)): a gamma of mean 5 and shape 5 has scale 1 and is half a
    // chi-square, so the numerator is halved as well.
    return v.P(1) / 2.0;
}

// clang-format off
constexpr FamilyRow kTaylorEDRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "binomial(#, %, $)", .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Geometric}, .expression = "geometric(%, $)", .reads = {GeometricMean}},
    {.codes = {fc::NegativeBinomial}, .expression = "negbinomial(#, %, $)", .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Poisson}, .expression = "poisson(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "duniform(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "trunc(1.0+ln(random(1.0,$))/ln(1.0-exp(%*random(1.0,$))))",
     .reads = {RepVal::LnFailure}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "beta(%, %, %, $)",
     .reads = {BetaMean, RepVal::P3, RepVal::P4}, .shift = RepVal::P1},
    {.codes = {fc::JohnsonSB}, .expression = "%/(1.+lognormal(%, %, $))", .reads = {RepVal::Range, SbMean, SbSd},
     .shift = RepVal::P1, .check = SbCheck},
    {.codes = {fc::Uniform}, .expression = "uniform(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "triangular(%, %, %, $)",
     .reads = {TriangularMean, RepVal::P1, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "gamma(%, %, $)",
     .reads = {RepVal::ScaleTimesShape, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "negexp(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull}, .expression = "1.0/weibull(%, %, $)",
     .reads = {InvertedWeibullRate, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "lognormal(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLogistic}, .expression = "% * exp(ln(1.0/random(1.0, $) - 1.0)/%)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Pareto}, .expression = "% * exp(ln(1.0/random(1.0, $))/%)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "pearsont5(%, %, $)", .reads = {PearsonVMean, RepVal::P3},
     .shift = RepVal::P1, .check = PearsonVShape},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "pearsont6(%, %, %, $)",
     .reads = {PearsonVIMean, RepVal::P3, RepVal::P4}, .shift = RepVal::P1, .check = PearsonVIShape},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "weibull(%, %, $)", .reads = {WeibullMean, RepVal::P3},
     .shift = RepVal::P1},
    // Category 4: Location, Scale.
    {.codes = {fc::ExtremeValueA}, .expression = "% * ln(0.0-ln(random(1.0, $)))", .reads = {RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::ExtremeValueB}, .expression = "%-% * ln(0.0-ln(random(1.0, $)))",
     .reads = {RepVal::P1, RepVal::P2}},
    // Location + Scale ln(U / (1 - U)), written as Location - Scale ln(1/U - 1)
    // with its stream, reading the two values the model has.
    {.codes = {fc::Logistic}, .expression = "%-% * ln(1.0/random(1.0, $) - 1.0)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error}, .expression = "normal(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "(2*(random(1.0,$)<0.5)-1)*exp(%*ln(gamma(%, %, $)))",
     .reads = {RepVal::HalfShape, RepVal::ScaleTimesShape, RepVal::HalfShape}, .shift = RepVal::P1},
    {.codes = {fc::StudentT}, .expression = "normal(0.0, 1.0, $)*sqrt(%/gamma(%, %, $))",
     .reads = {HalfDegrees, HalfDegrees, HalfDegrees}},
    {.codes = {fc::Cauchy}, .expression = "tan( 180.0 * (random(1.0, $) - 0.5) )", .shift = RepVal::P1,
     .scale = RepVal::P2},
};
// clang-format on
constexpr PackagePolicy kTaylorEDPolicy{};

constexpr double kTaylorEDWidths[] = {1.0, 1.0, 20.0, 20.0, 1.0};
constexpr RepFixedCell kTaylorEDHeader[] = {
    {7, 3, "Empirical atom"}, {10, 2, "With the following values"}, {13, 3, "Cumulative%"}, {13, 4, "Value"}};
constexpr const char* kTaylorEDContinuous =
    "The current version of Taylor ED does not support continuous empirical distributions.";     // 55116
constexpr const char* kTaylorEDTooMany = "Taylor ED permits no more than 50 distinct values.\n"; // 55117

// The busy-time then the downtime model's values, each in the order given.
void SetGammaPair(uCSimulation& sim, const RepModelView& downtime, const RepModelView& busy,
                  bool locationFirst) {
    // Collects six values, three per model, for a template that holds a single gamma with three
    // marks. locationFirst must match where that template puts the location: location 1, scale 2
    // and shape 3 go in as 6, 3, 1 when it is false and as 1, 6, 3 when it is true.
    std::vector<double> values;
    for (const RepModelView* model : {&busy, &downtime}) {
        const RepValues v = RepValues::Of(*model, kStoredForm);
        if (locationFirst) values.push_back(v.P(1));
        values.push_back(RepVal::ScaleTimesShape(v));
        values.push_back(v.P(3));
        if (!locationFirst) values.push_back(v.P(1));
    }
    sim.SetParams(values);
    // The locations are already among the values, so no separate shift may be added to either
    // expression.
    sim.m_useShift = sim.m_useShift2 = 0;
}
} // namespace

// ---------------------------------------------------------------- Taylor II

uCS_Taylor2::uCS_Taylor2() {
    // Six places hold the breakdown pair, the largest set here; the rows read at most four.
    AllocateParams(6);
}

int uCS_Taylor2::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kTaylor2Rows, kTaylor2Policy);
    // A refused model leaves before the template and note are touched.
    if (code != RepResult::Built) return code;
    // The location is part of the expression, after it.
    if (m_useShift && m_shift != 0.0)
        m_expressionTemplate += (m_shift >= 0.0 ? "+" : "-") + RealText(std::fabs(m_shift));
    // The location now stands in the template as a sign and a magnitude, so a negative one does
    // not come out as "+-". Clearing the flag keeps it from being added a second time.
    m_useShift = 0;
    // A program row arrives with its note already set and keeps it.
    if (!m_hasNote) m_note = kTaylor2ExpressionNote;
    m_hasNote = 1;
    m_operatorStyle = 2;
    return code;
}

int uCS_Taylor2::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The model argument is ignored: the table comes from what BuildEmpirical left in the members, so
// that call must come first.
void uCS_Taylor2::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kTaylor2Widths;
    layout.titlePrefix = "Taylor II ";
    if (m_empiricalContinuous)
        layout.header = kTaylor2Continuous;
    else
        layout.header = kTaylor2Discrete;
    // The fixed text ends at row 10, so the data start directly under it.
    layout.firstDataRow = 11;
    WriteColumnTable(*this, table, layout, ValueCommaProbability,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4));
}

int uCS_Taylor2::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // Cleared so that text from an earlier representation does not stay with the pair.
    m_setupTemplate.clear();
    m_whereTemplate.clear();
    m_expressionTemplate = "gamma[%,%]+%";
    // False puts each location last, to match the "+%" at the end of the template.
    SetGammaPair(*this, downtime, busy, false);
    m_note = kTaylor2BreakdownNote;
    m_hasNote = 1;
    m_modelName = text;
    return RepResult::Built;
}

// ---------------------------------------------------------------- Taylor ED

uCS_TaylorED::uCS_TaylorED() {
    AllocateParams(6);
}

int uCS_TaylorED::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kTaylorEDRows, kTaylorEDPolicy);
}

int uCS_TaylorED::BuildEmpirical(const RepModelView& model) {
    // Must come first: the tests below look at members, not at the model.
    PrepareEmpirical(model);
    if (m_empiricalContinuous) {
        Notifier().Warning(kTaylorEDContinuous);
        return RepResult::NotAvailable;
    }
    // A count equal to the limit still passes.
    if (m_nEmpiricalPoints > kTaylorEDPointLimit) {
        Notifier().Warning(kTaylorEDTooMany);
        return RepResult::NotAvailable;
    }
    return RepResult::Built;
}

void uCS_TaylorED::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kTaylorEDWidths;
    layout.titlePrefix = "Taylor ED ";
    layout.header = kTaylorEDHeader;
    layout.firstDataRow = 14;
    // The row writer's order, probability and then value, matches the "Cumulative%" and "Value"
    // headings in columns 3 and 4.
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4));
}

// The pair in Taylor ED's own syntax (parentheses and a stream), like every
// other Taylor ED expression.
int uCS_TaylorED::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                 const std::string& text) {
    m_setupTemplate.clear();
    m_whereTemplate.clear();
    m_expressionTemplate = "% + gamma(%, %, $)";
    // True puts each location first, to match the leading "%" of the template.
    SetGammaPair(*this, downtime, busy, true);
    // The pair has no note here, so one left by an earlier representation must go.
    m_note.clear();
    m_hasNote = 0;
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
