/*
 * Turns a fitted model into the text of a spreadsheet formula, and an empirical model into a
 * two-column table with a formula over it. RepresentModel looks the family up in two row tables,
 * then folds the prefix, the factor and the location into the expression template and switches off
 * the separate shift and scale. The empirical path runs in two steps that share the base class's
 * point members: BuildEmpirical fills them, and WriteEmpiricalTable reads them without preparing
 * them again, so it must come second. PointRow supplies that table's rows one point at a time.
 */
#include "simrep/AtRisk.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

constexpr const char* kFormatShown = "The @Risk for Excel format is shown above.";
constexpr const char* kFirstDoCell = "Z is the name of the \"first-do\" cell.\\";
constexpr const char* kRiskPrefix = "Risk";

// Upper end for the truncated uniform of the Discrete Uniform row. With limits 1 and 6 the draw
// runs from 1 to 7, so truncation gives 6 the same share as the other integers; an end of 6 would
// leave it almost no chance.
double UpperPlusOne(V v) {
    return v.P(2) + 1.0;
}
// First argument of the lognormal in the Johnson SB row, paired there with the inverse of the
// second shape. Shapes 1 and 2 give 1 / 2 = 0.5 for both arguments.
double ShapeRatio(V v) {
    return v.P(3) / v.P(4);
}
// Converts the scale of the equivalent Weibull with shape 2 into the Rayleigh's own parameter,
// which is smaller by the square root of 2: a scale of 2 becomes about 1.414.
double RayleighScale(V v) {
    return v.P(2) / std::sqrt(2.0);
}
// From the Gamma list (2 x Shape), the degrees of freedom of the model's own
// list: its reported count of 1 would hide them from a view that stops there.
double DegreesOfFreedom(V v) {
    // The index is zero-based, so this is the value that P(3) names in the Gamma rows. A shape of
    // 2.5 gives 5 degrees of freedom.
    return 2.0 * v.stored[2];
}
// The Error family's precision 1 / (sqrt(2) Scale), as its own list gives it.
double Precision(V v) {
    // A scale of 1 gives about 0.7071. The larger the scale, the smaller the result, so this value
    // must not be passed where a scale is expected.
    return 1.0 / (std::sqrt(2.0) * v.stored[1]);
}
// The Extreme Value A row subtracts an extreme value variate from 0, which mirrors it about the
// origin. The location is negated first so that the mirroring brings it back: 4 goes in as -4 and
// comes out as 4.
double NegLocation(V v) {
    return -v.P(1);
}
double TwiceScale(V v) {
    return 2.0 * v.P(2);
}

// Templates that follow "Risk".
constexpr FamilyRow kAppended[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .expression = "Binomial(#, %)",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geomet(%)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "NegBin(#, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "Poisson(%)", .reads = {RepVal::P1}},
    {.codes = {fc::Beta, fc::PowerFunction},
     .expression = "Beta(%, %)",
     .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1,
     .scale = RepVal::Range},
    {.codes = {fc::Uniform}, .expression = "Uniform(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .expression = "Triang(%, %, %)",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    {.codes = {fc::Erlang},
     .expression = "Erlang(%, %)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "Expon(%)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma},
     .expression = "Gamma(%, %)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald},
     .expression = "InvGauss(%, %)",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal},
     .expression = "Lognorm2(%, %)",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::LogLogistic},
     .expression = "LogLogistic(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Pareto}, .expression = "Pareto(%, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::PearsonV},
     .expression = "Pearson5(%, %)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F},
     .expression = "Pearson6(%, %, %)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Rayleigh}, .expression = "Rayleigh(%)", .reads = {RayleighScale}, .shift = RepVal::P1},
    {.codes = {fc::Weibull},
     .expression = "Weibull(%, %)",
     .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::ChiSquare}, .expression = "Chisq(#)", .reads = {DegreesOfFreedom}, .shift = RepVal::P1},
    {.codes = {fc::ExtremeValueB}, .expression = "ExtValue(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .expression = "Logistic(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal}, .expression = "Normal(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::StudentT}, .expression = "Student(#)", .reads = {RepVal::P1}},
    // RiskErf(h) is centred at 0: the location goes in front like the
    // other located families'.
    {.codes = {fc::Error}, .expression = "Erf(%)", .reads = {Precision}, .shift = RepVal::P1},
};

// Whole formulas.  The Log-Laplace and Laplace expressions are built as text
// (the class does it); their rows give the first-do cell.
constexpr FamilyRow kWhole[] = {
    {.codes = {fc::DiscreteUniform},
     .expression = "@TRUNC(RiskUniform(#, #))",
     .reads = {RepVal::P1, UpperPlusOne}},
    {.codes = {fc::JohnsonSB},
     .expression = "%/(1.0+RiskLognorm2(%, %))",
     .reads = {RepVal::Range, ShapeRatio, RepVal::InverseShape2},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull},
     .expression = "1./RiskWeibull(%, %)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::LogLaplace}, .setup = "=RiskUniform(0.0, 2.0)"},
    {.codes = {fc::RandomWalk},
     .expression = "1./RiskInvGauss(%, %)",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::ExtremeValueA}, .expression = "0.-RiskExtValue(%, %)", .reads = {NegLocation, RepVal::P2}},
    {.codes = {fc::JohnsonSU},
     .expression = "@SINH(RiskNormal(%, %))",
     .reads = {RepVal::NegShapeRatio, RepVal::InverseShape2},
     .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Laplace}, .setup = "=RiskUniform(0.0, 2.0)", .shift = RepVal::P1},
    {.codes = {fc::ExponentialPower},
     .setup = "=@EXP(%*@LN(RiskGamma(%, %)))",
     .expression = "@IF(RiskUniform(0.0, 1.0)<=0.5,%-Z,%+Z)",
     .reads = {RepVal::HalfShape, RepVal::HalfShape, TwiceScale, RepVal::P1, RepVal::P1}},
    {.codes = {fc::Cauchy},
     .expression = "@TAN(3.14159*RiskUniform(-0.5,0.5))",
     .shift = RepVal::P1,
     .scale = RepVal::P2},
};
constexpr PackagePolicy kPolicy{.operatorStyle = 2};

// The layout has six columns, of which the third and fourth hold the data. The third is the widest
// because the formula in row 7 starts there too.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 60.0, 15.0, 1.0, 1.0};
constexpr RepFixedCell kEmpiricalHeader[] = {{9, 3, "Col 1"}, {9, 4, "Col 2"}};
} // namespace

uCS_AtRisk::uCS_AtRisk() {
    AllocateParams(8);
}

// Builds the finished formula in m_expressionTemplate, with placeholders for the row's values
// still in it. For a Beta with location 2 and range 3 the steps give, in outline, Beta(%, %), then
// RiskBeta(%, %), 3*RiskBeta(%, %), 2+3*RiskBeta(%, %) and last the leading equals sign.
int uCS_AtRisk::RepresentModel(const RepModelView& model) {
    bool whole = false;
    int code = RepresentFromRows(*this, model, kAppended, kPolicy);
    // Only a missing row leads to the second table. Another refusal, such as one for the
    // parameters, is kept and returned below.
    if (code == RepResult::NotAvailable) {
        code = RepresentFromRows(*this, model, kWhole, kPolicy);
        whole = true;
    }
    if (code != RepResult::Built) return code;
    const RepValues v = RepValues::Of(model, kStoredForm);
    std::string expression = m_expressionTemplate;
    // These two families have no expression in their rows, so the text comes from the helpers. The
    // Log-Laplace text already includes the location and its row sets no shift; the Laplace row
    // does set one, which is added further down. Rows of the second table already spell out the
    // prefix where they need it.
    if (v.code == fc::LogLaplace)
        expression = LocationPlusText(*this, v.P(1)) + LogLaplaceFormula(*this, v.P(2), v.P(3), "\\");
    else if (v.code == fc::Laplace)
        expression = LaplaceFormula(*this, v.P(2), "\\");
    else if (!whole)
        expression = kRiskPrefix + expression;
    // The factor goes in before the location, so that the location is not multiplied. No
    // parentheses are put around the expression: the rows that set a scale are single function
    // calls, and a new row with a sum in it would have to bring its own.
    if (m_useScale && m_scale != 1.0) expression = RealText(m_scale) + "*" + expression;
    if (m_useShift && m_shift != 0.0) expression = RealText(m_shift) + "+" + expression;
    m_expressionTemplate = "=" + expression;
    // Both are now part of the text. Left on, they would let the writers apply the location and
    // the factor a second time.
    m_useShift = m_useScale = 0;
    // A setup formula means that the main formula refers to Z, so the sentence explaining that
    // cell is put in front.
    m_whereTemplate =
        m_setupTemplate.empty() ? std::string(kFormatShown) : std::string(kFirstDoCell) + kFormatShown;
    return RepResult::Built;
}

int uCS_AtRisk::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    m_observations = model.DescriptorCount();
    return RepResult::Built;
}

// Row callback for WriteColumnTable; returning false leaves the point out. A continuous model
// gives the value and its cumulative level, a discrete one the value and its number of
// observations.
bool uCS_AtRisk::PointRow(const uCSimulation& sim, int j, std::span<const std::string> levels,
                          std::vector<std::string>& cells) {
    // The cast holds because this private function is handed out only by WriteEmpiricalTable,
    // which passes its own object along with it.
    const auto& self = static_cast<const uCS_AtRisk&>(sim);
    const size_t i = static_cast<size_t>(j);
    if (sim.m_empiricalContinuous) {
        // The first and the last point are the formula's minimum and maximum.
        if (j == 0 || j == sim.m_nEmpiricalPoints - 1) return false;
        cells = {EmpiricalValueText(sim, j), levels[i]};
        return true;
    }
    // The stored probabilities are cumulative, so a point's share is the difference from the one
    // before, and the first point counts from 0. With 40 observations and levels 0.25 and 0.60,
    // the second point gets 0.35 * 40 = 14. The levels argument must not be read here, as it is
    // built from an empty list for a discrete model.
    const double previous = j == 0 ? 0.0 : sim.m_empiricalProbs[i - 1];
    cells = {sim.RoundedText(sim.m_empiricalValues[i]),
             sim.RoundedText((sim.m_empiricalProbs[i] - previous) * self.m_observations)};
    return true;
}

void uCS_AtRisk::WriteEmpiricalTable(const RepModelView& model, RepTable& table) {
    // Taken again from the model being written, because PointRow has no other way to reach the
    // count.
    m_observations = model.DescriptorCount();
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.header = kEmpiricalHeader;
    layout.firstDataRow = 10;
    layout.rowCount = RepRowCount::Keep;
    const int n = m_nEmpiricalPoints;
    // A continuous model's levels between its minimum and its maximum; a
    // discrete one is written as counts.
    std::vector<double> levels;
    if (m_empiricalContinuous) {
        levels = EmpiricalProbabilityValues(*this, RepNumberRole::Level);
        // PointRow skips both end points, so their levels are never shown. The test on n keeps
        // front() and back() away from an empty vector.
        if (n > 0) levels.front() = levels.back() = std::nan("");
    }
    WriteColumnTable(*this, table, layout, PointRow,
                     ProbabilityTexts(*this, levels, 6, RepNumberRole::Level));
    // The continuous form names its minimum and maximum ahead of the ranges, for instance
    // =RiskCumul(2,9, and then the two ranges. The range names stay as words for the user to
    // replace with real cell ranges.
    std::string formula = "=RiskDiscrete(";
    if (m_empiricalContinuous && n > 0)
        formula = "=RiskCumul(" + EmpiricalValueText(*this, 0) + "," + EmpiricalValueText(*this, n - 1) + ",";
    table.Table().SetText(7, 3, formula + "<Col 1 range>,<Col 2 range>)");
    table.SetPrefCell(m_row, 2, 5);
    std::string where;
    ExpandTemplate(kFormatShown, where);
    WriteTextRows(table, where);
    // m_row is the next free row, so the last one in use is one less.
    table.Table().SetRows(m_row - 1);
}

} // namespace kv
