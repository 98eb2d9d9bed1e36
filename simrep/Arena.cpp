#include "simrep/Arena.h"

#include <array>
#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// Argument orders as Arena documents its distributions ("Getting Started with
// Arena", appendix A, Statistical Distributions; Arena Basic Edition User's
// Guide): BETA(Beta, Alpha) two shapes; GAMM(Beta, Alpha) and WEIB(Beta, Alpha)
// scale then shape; LOGN(LogMean, LogStd) the mean and standard deviation of
// the lognormal itself; JOHN(Gamma, Delta, Lambda, Xi), the unbounded form
// when Delta is negative; TRIA(Min, Mode, Max); UNIF(Min, Max); EXPO(Mean);
// NORM(Mean, StdDev); POIS(Mean); CONT/DISC(CumP, Val, ...).  Every row below
// agrees with them.

double Rounded(double x) {
    return std::floor(x + 0.5);
}
bool OneTrial(V v) {
    return Rounded(v.P(2)) == 1.0;
}
bool GeometricForm(V v) {
    return v.code == fc::Geometric || Rounded(v.P(2)) == 1.0;
}
// The geometric form at p up to 1/2 writes 1/ln(1 - p), above it ln(1 - p)
// (RepVal::InverseLnFailure): either keeps the mean's digits.
bool GeometricFormSmallP(V v) {
    return GeometricForm(v) && RepWhen::WritesInverseLnFailure(v);
}
bool GeometricFormLargeP(V v) {
    return GeometricForm(v) && RepWhen::WritesLnFailure(v);
}
// The WHILE block that sums Bernoulli or geometric draws (texts 55003, 55009,
// 55005, the draw, 55006, 55002 (five blanks, the Bernoulli sum only), 55007,
// 55010); the draws are 55001 and 55011.
constexpr const char* kBernoulliSum = "ASSIGN: <T1>=0: <T2>=#;\\"
                                      "WHILE: <T2> > 0;\\"
                                      "ASSIGN: <T1>=<T1>+"
                                      "(RA($)<%)"
                                      ":\\"
                                      "     "
                                      "        <T2>=<T2>-1;\\"
                                      "ENDWHILE;";
constexpr const char* kGeometricSum = "ASSIGN: <T1>=0: <T2>=#;\\"
                                      "WHILE: <T2> > 0;\\"
                                      "ASSIGN: <T1>=<T1>+"
                                      "AINT(%*LN(RA($)))"
                                      ":\\"
                                      "        <T2>=<T2>-1;\\"
                                      "ENDWHILE;";
constexpr const char* kGeometricSumLn = "ASSIGN: <T1>=0: <T2>=#;\\"
                                        "WHILE: <T2> > 0;\\"
                                        "ASSIGN: <T1>=<T1>+"
                                        "AINT(-LN(RA($))/%)"
                                        ":\\"
                                        "        <T2>=<T2>-1;\\"
                                        "ENDWHILE;";
constexpr const char* kT1 = "<T1>";                                                       // 55019
constexpr const char* kT1T2Where = "<T1> and <T2> are temporary variables or attributes"; // 55012

// Draws without replacement, one at a time: <T1> is the chance that the next
// draw is a success (successes left over population left), <T2> counts the
// successes, <T3> the draws.  The counters start before the loop, and the
// draw index is <T3>, so that the block yields a hypergeometric variate.
constexpr const char* kHypergeometric = "ASSIGN: <T3> = 0:\\"
                                        "           <T2> = 0:\\"
                                        "           <T1> = %;\\"
                                        "WHILE: <T3> < #;\\"
                                        "   ASSIGN: <T3> = <T3> + 1;\\"
                                        "   IF: ( RA($) < <T1> );\\"
                                        "      ASSIGN: <T2> = <T2> + 1:\\"
                                        "              <T1> = ( ( # - <T3> + 1) * <T1> - 1) / ( # - <T3>);\\"
                                        "   ELSE;\\"
                                        "      ASSIGN: <T1> = ( ( # - <T3> + 1) * <T1> ) / ( # - <T3> );\\"
                                        "   ENDIF;\\"
                                        "ENDWHILE;";

// The inverse Gaussian by its normal-square transform (55016), closed by the
// inverse Gaussian (55020) or by its reciprocal, the random walk (55021).
#define KV_ARENA_IG_SETUP                                                                                    \
    "ASSIGN: <T1>=NORM(0., 1., "                                                                             \
    "$):\\<T1>=%*<T1>*<T1>:\\<T1>=%+%*<T1>*(1.-SQRT(1.+%/<T1>)):\\<T2>=RA($)<%/(%+<T1>):\\"
constexpr const char* kInverseGaussian = KV_ARENA_IG_SETUP "<T1>=%+<T2>*<T1>+(1.-<T2>)*%/<T1>;";
constexpr const char* kRandomWalk = KV_ARENA_IG_SETUP "<T1>=%+<T2>/<T1>+(1.-<T2>)*<T1>/%;";
#undef KV_ARENA_IG_SETUP
// Scale, Scale, 0.5 Scale / Shape, 4 Shape, Scale, Scale, Location, Scale^2.
constexpr std::array<RepValueFn, kMaxRowReads> kInverseGaussianReads = {
    RepVal::P2,
    RepVal::P2,
    [](V v) { return 0.5 * v.P(2) / v.P(3); },
    [](V v) { return 4.0 * v.P(3); },
    RepVal::P2,
    RepVal::P2,
    RepVal::P1,
    [](V v) { return v.P(2) * v.P(2); }};

// A standard Laplace variate in <T1> (55017), then the row's own end.
#define KV_ARENA_LAPLACE_SETUP                                                                               \
    "ASSIGN: <T1>=RA($): <T2>=<T1><0.5:\\<T1>=<T2>*LN(2.*<T1>)-(1.-<T2>)*LN(2.*(1.-<T1>)):\\<T1>=%+"
constexpr const char* kLogLaplace = KV_ARENA_LAPLACE_SETUP "EP(%+%*<T1>);"; // + 55022
constexpr const char* kLaplace = KV_ARENA_LAPLACE_SETUP "%*<T1>;";          // + 55023
#undef KV_ARENA_LAPLACE_SETUP

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "(RA($)<%)", .reads = {RepVal::P1}, .when = OneTrial},
    {.codes = {fc::Binomial, fc::Bernoulli}, .setup = kBernoulliSum, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric, fc::NegativeBinomial}, .expression = "AINT(%*LN(RA($)))",
     .reads = {RepVal::InverseLnFailure}, .when = GeometricFormSmallP},
    {.codes = {fc::Geometric, fc::NegativeBinomial}, .expression = "AINT(-LN(RA($))/%)",
     .reads = {RepVal::RateOfFailure}, .when = GeometricFormLargeP},
    {.codes = {fc::NegativeBinomial}, .setup = kGeometricSum, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P2, RepVal::InverseLnFailure}, .when = RepWhen::WritesInverseLnFailure},
    {.codes = {fc::NegativeBinomial}, .setup = kGeometricSumLn, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P2, RepVal::RateOfFailure}},
    {.codes = {fc::Poisson}, .expression = "POIS(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "#+AINT(#*RA($))",
     .reads = {RepVal::P1, [](V v) { return Rounded(v.P(2)) - Rounded(v.P(1)) + 1.0; }}},
    {.codes = {fc::LogarithmicSeries}, .expression = "AINT(1.0+LN(RA($))/LN(1.0-EP(%*RA($))))",
     .reads = {RepVal::LnFailure}},
    // Population-Size, Success, Sample-Size.
    {.codes = {fc::Hypergeometric}, .setup = kHypergeometric, .expression = "<T2>",
     .where = "<T1>, <T2>, and <T3> are temporary variables or attributes",
     .reads = {[](V v) { return v.P(2) / v.P(1); }, RepVal::P3, RepVal::P1, RepVal::P1, RepVal::P1, RepVal::P1}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .expression = "JOHN(%, %, %, %, $)", // 55018
     .reads = {RepVal::P3, RepVal::P4, RepVal::Range, RepVal::P1}},
    {.codes = {fc::Uniform}, .expression = "UNIF(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIA(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMM(%, %, $)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "EXPO(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .setup = kInverseGaussian, .expression = kT1, .where = kT1T2Where,
     .reads = kInverseGaussianReads},
    {.codes = {fc::InvertedWeibull}, .expression = "1./WEIB(%, %, $)", .reads = {RepVal::InverseScale, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "LOGN(%, %, $)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .setup = kLogLaplace, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P1, [](V v) { return std::log(v.P(2)); }, [](V v) { return 1.0 / v.P(3); }}},
    {.codes = {fc::LogLogistic}, .expression = "EP(LN(1./RA($)-1.)/%)", .reads = {RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Pareto}, .expression = "EP(%-LN(RA($))/%)", .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "1./GAMM(%, %, $)", .reads = {RepVal::InverseScale, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "GAMM(1., %, $)\\/GAMM(1., %, $)",
     .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .setup = kRandomWalk, .expression = kT1, .where = kT1T2Where,
     .reads = kInverseGaussianReads},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIB(%, %, $)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "LN(WEIB(%, %, $))",
     .reads = {RepVal::ExpLocation, RepVal::InverseScale}},
    {.codes = {fc::ExtremeValueB}, .expression = "-LN(WEIB(%, %, $))",
     .reads = {RepVal::ExpNegLocation, RepVal::InverseScale}},
    {.codes = {fc::JohnsonSU}, .expression = "JOHN(%, %, %, %, $)", // 55018
     .reads = {RepVal::P3, [](V v) { return -v.P(4); }, RepVal::P2, RepVal::P1}},
    {.codes = {fc::Laplace}, .setup = kLaplace, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .expression = "LN((1./(1.-RA($)))-1.)", .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Normal, fc::Error}, .expression = "NORM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "(2*(RA($)<0.5)-1)*EP(%*LN(GAMM(%, %, $)))",
     .reads = {[](V v) { return v.P(3) / 2.0; }, [](V v) { return 2.0 * v.P(2); }, [](V v) { return v.P(3) / 2.0; }},
     .shift = RepVal::P1},
    {.codes = {fc::StudentT}, .expression = "NORM(0., 1., $)*SQRT(%/GAMM(1., %, $))",
     .reads = {[](V v) { return v.P(1) / 2.0; }, [](V v) { return v.P(1) / 2.0; }}},
    {.codes = {fc::Cauchy}, .expression = "TAN(3.14159*(RA($)-0.5))", .shift = RepVal::P1, .scale = RepVal::P2},
};
// clang-format on
constexpr PackagePolicy kPolicy{};
} // namespace

uCS_Arena::uCS_Arena() {
    AllocateParams(8);
}

int uCS_Arena::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_Arena::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_Arena::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    WriteStandardEmpirical(*this, table, m_empiricalContinuous ? "CONT(" : "DISC(", ",", ", ", ")",
                           PointFlag::ProbabilityFirst);
}

int uCS_Arena::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                              const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMM(%, %, $)", .reads = {RepVal::P2, RepVal::P3}});
}

} // namespace kv
