/*
 * Expresses each model as a Crystal Ball assumption and, where the package lacks the family, a
 * spreadsheet formula that turns the assumption cell Z into the wanted value. kRows chooses the
 * assumption and its parameters, FormulaOf supplies the matching formula, and RepresentModel joins
 * them; a row and its case in FormulaOf are two halves of one transformation and must change
 * together. For empirical models PointWeights decides which points give a row and PointRow fills
 * the cells.
 */
#include "simrep/CrystalBall.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// The Johnson SB's (U - x) / (x - L) is lognormal with mu = Shape #1 / Shape #2
// and sigma = 1 / Shape #2.
bool JohnsonSBLognormal(V v, double& mean, double& sd) {
    // With Shape #1 = 1 and Shape #2 = 2 both mu and sigma are 0.5, so the mean is exp(0.625),
    // about 1.868, and the standard deviation about 0.996. False means that no usable pair was
    // found; the three functions below each translate that for their caller.
    return LognormalMeanSd(v.P(3) / v.P(4), 1.0 / v.P(4), mean, sd);
}
// A row reads one number at a time, so the pair is computed again for each. The 0.0 is a filler
// and not a mean: JohnsonSBCheck reports the same failure as NotFeasible.
double JohnsonSBMean(V v) {
    double m = 0, s = 0;
    return JohnsonSBLognormal(v, m, s) ? m : 0.0;
}
double JohnsonSBSd(V v) {
    double m = 0, s = 0;
    return JohnsonSBLognormal(v, m, s) ? s : 0.0;
}
int JohnsonSBCheck(V v) {
    double m = 0, s = 0;
    return JohnsonSBLognormal(v, m, s) ? RepResult::Built : RepResult::NotFeasible;
}
// Tests the two lognormal parameters without the location, which the row adds later through its
// shift and which does not affect whether the mean and deviation can be computed.
int LognormalCheck(V v) {
    double m = 0, s = 0;
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? RepResult::Built : RepResult::NotFeasible;
}

// Rows that carry a location cell (the formula "L+Z" when the location is not
// 0) mark it with `shift`; the other formulas are built by FormulaOf.
// Pearson Type VI: S/Z - S with Z ~ Beta(a, b) is S (1 - Z) / Z, a beta prime
// of shapes (b, a); the model's (Shape #1, Shape #2) therefore go to the
// beta's (Beta, Alpha) fields.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .setup = "Binomial\\Prob.%\\Trials#",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Geometric}, .setup = "Geometric\\Prob.%", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial},
     .setup = "Neg. Binomial\\Prob.%\\Shape%",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Poisson}, .setup = "Poisson\\Rate%", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform},
     .setup = "Custom\\Use\tDiscrete Data Range feature\\Data#\\#\\\t1\\\t1",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Beta, fc::PowerFunction},
     .setup = "Beta\\Alpha%\\Beta%\\Scale%",
     .reads = {RepVal::P3, RepVal::P4, RepVal::Range},
     .shift = RepVal::P1},
    {.codes = {fc::JohnsonSB},
     .setup = "Lognormal\\Mean%\\Std Dev%\\View\tLinear",
     .reads = {JohnsonSBMean, JohnsonSBSd},
     .check = JohnsonSBCheck},
    {.codes = {fc::Uniform}, .setup = "Uniform\\Min%\\Max%", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .setup = "Triangular\\Min%\\Likeliest%\\Max%",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare},
     .setup = "Gamma\\Loc.%\\Scale%\\Shape%",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Exponential},
     .setup = "Exponential\\Rate%",
     .reads = {RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull},
     .setup = "Weibull\\Loc.%\\Scale%\\Shape%",
     .reads = {RepVal::Zero, RepVal::InverseScale, RepVal::P3}},
    {.codes = {fc::Lognormal},
     .setup = "Lognormal\\Mean%\\Std Dev%\\View\tLinear",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1,
     .check = LognormalCheck},
    {.codes = {fc::LogLaplace}, .setup = "Uniform\\Min\t0.0\\Max\t2.0"},
    {.codes = {fc::LogLogistic},
     .setup = "Logistic\\Mean%\\Scale%",
     .reads = {RepVal::LnScale, RepVal::InverseShape}},
    {.codes = {fc::Pareto}, .setup = "Pareto\\Loc.%\\Shape%", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV},
     .setup = "Gamma\\Loc.%\\Scale%\\Shape%",
     .reads = {RepVal::Zero, RepVal::InverseScale, RepVal::P3}},
    {.codes = {fc::PearsonVI, fc::F},
     .setup = "Beta\\Alpha%\\Beta%\\Scale%",
     .reads = {RepVal::P4, RepVal::P3, RepVal::One}},
    {.codes = {fc::Rayleigh, fc::Weibull},
     .setup = "Weibull\\Loc.%\\Scale%\\Shape%",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::ExtremeValueA},
     .setup = "ExtremeValue\\Mode%\\Scale%\\End\tMin",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExtremeValueB},
     .setup = "ExtremeValue\\Mode%\\Scale%\\End\tMax",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSU},
     .setup = "Normal\\Mean%\\Std Dev%",
     .reads = {RepVal::NegShapeRatio, RepVal::InverseShape2}},
    {.codes = {fc::Laplace}, .setup = "Uniform\\Min\t0.0\\Max\t2.0"},
    {.codes = {fc::Logistic}, .setup = "Logistic\\Mean%\\Scale%", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error}, .setup = "Normal\\Mean%\\Std Dev%", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Cauchy}, .setup = "Uniform\\Min\t-0.5\\Max\t0.5"},
};
constexpr PackagePolicy kPolicy{.operatorStyle = 2};

// The "Then Use" formula of a family, numbers written now; empty: none.
std::string FormulaOf(const uCSimulation& sim, V v) {
    const auto lPlus = [&] { return LocationPlusText(sim, v.P(1)); };
    // A family without a case needs no conversion here, either because its assumption already is
    // the model or because its row carries a shift.
    switch (v.code) {
    case fc::Geometric:
        // A draw of 1 becomes 0, so the result counts the failures before the success and not the
        // trials.
        return "Z-1";
    case fc::NegativeBinomial:
        // Takes off the required successes: with 3 of them, a draw of 7 trials leaves 4 failures.
        return "Z-" + sim.RealText(v.P(2));
    case fc::JohnsonSB:
        // Solves Z = (U - x) / (x - L) for x. With L = 2, U = 10 and Z = 3 this gives 2 + 8 / 4 =
        // 4, and (10 - 4) / (4 - 2) is 3 again.
        return lPlus() + sim.RealText(v.P(2) - v.P(1)) + "/(1+Z)";
    case fc::InvertedWeibull:
    case fc::PearsonV:
        // The location is added after the reciprocal is taken. That is why these two rows give the
        // assumption a location of zero; putting it there would shift Z before the inversion.
        return lPlus() + "1/Z";
    case fc::LogLaplace:
        return lPlus() + LogLaplaceFormula(sim, v.P(2), v.P(3), "\\\t");
    case fc::LogLogistic:
        // The logarithm of a log-logistic value is logistic with mean ln(Scale) and scale 1 /
        // Shape. For Scale 4 the middle of Z is 1.386, and EXP brings it back to 4.
        return lPlus() + "@EXP(Z)";
    case fc::PearsonVI:
    case fc::F: {
        std::string f = sim.RealText(v.P(2)) + "/Z";
        // Joins the location and the "- S" of S/Z - S into one constant. Location 5 and Scale 2
        // give 2/Z+3, location 0 gives 2/Z-2, and equal values give no constant. The sign is
        // written apart from the absolute value so that "+-2" cannot appear.
        const double d = v.P(1) - v.P(2);
        if (d != 0.0) f += (d < 0 ? "-" : "+") + sim.RealText(std::fabs(d));
        return f;
    }
    case fc::JohnsonSU:
        // Undoes the Johnson SU transformation: Z is normal with mean -Shape #1 / Shape #2 and
        // standard deviation 1 / Shape #2, and SINH, the Scale and the location are applied in
        // that order.
        return lPlus() + FactorTimesText(sim, v.P(2)) + "@SINH(Z)";
    case fc::Laplace:
        return lPlus() + LaplaceFormula(sim, v.P(2), "\\\t");
    case fc::Cauchy:
        // The row draws Z from -0.5 to 0.5, which spans one branch of the tangent. The shortened
        // pi keeps the ends off the poles: 3.14159 * 0.5 is 1.570795, just below pi / 2.
        return lPlus() + FactorTimesText(sim, v.P(2)) + "@TAN(3.14159*Z)";
    default:
        return {};
    }
}

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 15.0, 15.0, 1.0};
constexpr RepFixedCell kEmpiricalHeader[] = {{7, 3, "Col 1"}, {7, 4, "Col 2"}, {7, 5, "Col 3"}};

// Continuous: an interval a row (its two ends and its probability), empty
// intervals left out; discrete: a point and its own probability.
// The probability of each row: an interval's, NaN for a point that starts
// no row.
std::vector<double> PointWeights(const uCSimulation& sim) {
    // A negative count would become a huge size when cast, so it is treated as no points.
    const size_t n = static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0));
    std::vector<double> weights(n);
    for (size_t i = 0; i < n; ++i) {
        if (!sim.m_empiricalContinuous) {
            weights[i] = EmpiricalPointProbability(sim, static_cast<int>(i));
            continue;
        }
        // In the continuous case the stored probabilities are cumulative, so an interval gets the
        // difference of its ends. The first interval counts from 0 and takes the whole of entry 1.
        // Levels 0, 0.3, 0.3, 1 give NaN, 0.3, NaN, 0.7.
        const double previous = i <= 1 ? 0.0 : sim.m_empiricalProbs[i - 1];
        const double p = i == 0 ? 0.0 : sim.m_empiricalProbs[i] - previous;
        // Point 0 has p = 0 and thus always becomes NaN, which marks it as the start of the range
        // and not the end of an interval.
        weights[i] = p > 1e-99 ? p : std::nan("");
    }
    return weights;
}

bool PointRow(const uCSimulation& sim, int j, std::span<const std::string> weights,
              std::vector<std::string>& cells) {
    const size_t i = static_cast<size_t>(j);
    // An empty text marks a point without a row. In the continuous case this also stops j = 0
    // here, before the code below asks for the value at j - 1.
    if (weights[i].empty()) return false;
    if (sim.m_empiricalContinuous)
        cells = {EmpiricalValueText(sim, j - 1), EmpiricalValueText(sim, j), weights[i]};
    else
        cells = {sim.RoundedText(sim.m_empiricalValues[i]), "", weights[i]};
    return true;
}
} // namespace

uCS_CrystalBall::uCS_CrystalBall() {
    AllocateParams(8);
}

int uCS_CrystalBall::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    const RepValues v = RepValues::Of(model, kStoredForm);
    std::string formula = FormulaOf(*this, v);
    // Replaces the formula instead of extending it. Nothing is lost, because the families whose
    // rows set a shift (Beta, power function, Exponential, Lognormal) have no case in FormulaOf.
    if (m_useShift && m_shift != 0.0) formula = RealText(m_shift) + "+Z"; // the location cell
    m_setupTemplate = "Assumption\t" + m_setupTemplate;
    if (!formula.empty())
        m_setupTemplate += "\\\\Then Use\t=" + formula + "\\\\Where\tZ is the name of the assumption cell";
    m_expressionTemplate.clear();
    // The location now stands in the formula text, so the flag is cleared to keep it from being
    // applied a second time.
    m_useShift = 0;
    return RepResult::Built;
}

int uCS_CrystalBall::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Relies on the points prepared by BuildEmpirical, since the model argument is unused.
void uCS_CrystalBall::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.labelPref = 0;
    layout.labelText = "Use the Data button of the Custom Distribution";
    layout.header = kEmpiricalHeader;
    layout.firstDataRow = 8;
    // PointWeights gives one number for each point, the texts keep that order, and PointRow looks
    // them up by the same index. Points to be skipped must therefore stay in the list as NaN;
    // removing them would pair the later weights with the wrong values.
    WriteColumnTable(*this, table, layout, PointRow,
                     ProbabilityTexts(*this, PointWeights(*this), 5, RepNumberRole::Weight));
}

} // namespace kv
