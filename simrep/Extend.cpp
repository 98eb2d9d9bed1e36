/*
 * Writes fitted distributions as ExtendSim block settings, or as an equation for families whose
 * row in kRows has an expression. RepresentModel records which of the two forms it produced in
 * m_isEquation, and WriteToTable and WriteToGrid choose their writer by that flag, so a model has
 * to be represented before it is written. Empirical points are stored by BuildEmpirical and later
 * listed by WriteEmpiricalTable, with cumulative probabilities turned into step weights on the
 * way. BuildBreakdown bypasses the rows and composes its text directly, with the numbers already
 * in it.
 */
#include "simrep/Extend.h"

#include <algorithm>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// Tells whether a lognormal with these parameters has a mean and standard deviation that can be
// written. The computed m and s are dropped, because the row reads the two values again through
// RepVal; only the success of the calculation matters here. A failure becomes NotFeasible, which
// RepresentModel passes on to its caller.
int LognormalCheck(V v) {
    double m = 0, s = 0;
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? RepResult::Built : RepResult::NotFeasible;
}

// A distribution block: the body in `setup` ("Distribution\t" name "\\"
// fields).  An equation: the output line in `setup`, the equation in
// `expression`.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .setup = "Distribution\t"
              "Binomial"
              "\\"
              "Probability%\\N#\\",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Geometric},
     .setup = "Distribution\t"
              "Geometric"
              "\\"
              "Probability%\\",
     .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial},
     .setup = "Distribution\t"
              "Negative Binomial"
              "\\"
              "S#\\P%\\",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson},
     .setup = "Distribution\t"
              "Poisson"
              "\\"
              "Mean%\\",
     .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform},
     .setup = "Distribution\t"
              "Uniform, Integer"
              "\\"
              "Min#\\Max#\\",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries},
     .setup = "Distribution\t"
              "Logarithmic"
              "\\"
              "Theta%\\",
     .reads = {RepVal::P1}},
    {.codes = {fc::Beta, fc::PowerFunction},
     .setup = "Distribution\t"
              "Beta"
              "\\"
              "Shape1%\\Shape2%\\Maximum%\\Location%\\",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P2, RepVal::P1}},
    {.codes = {fc::JohnsonSB},
     .setup = "Use an Equation block (Value) with Output labeled "
              "JSB"
              "."
              "\\",
     .expression = "JSB = %+%/\\"
                   "(1.0+exp((Gaussian(0.0,1.0)+%)/%));",
     .reads = {RepVal::P1, RepVal::Range, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Uniform},
     .setup = "Distribution\t"
              "Uniform, Real"
              "\\"
              "Min%\\Max%\\",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .setup = "Distribution\t"
              "Triangular"
              "\\"
              "Min%\\Max%\\Most likely%\\",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Erlang},
     .setup = "Distribution\t"
              "Erlang"
              "\\"
              "Mean%\\k#\\Location%\\",
     .reads = {RepVal::ScaleTimesShape, RepVal::P3, RepVal::P1}},
    {.codes = {fc::Exponential},
     .setup = "Distribution\t"
              "Exponential"
              "\\"
              "Mean%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Gamma, fc::ChiSquare},
     .setup = "Distribution\t"
              "Gamma"
              "\\"
              "Scale%\\Shape%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::InverseGaussian, fc::Wald},
     .setup = "Distribution\t"
              "Inverse Gaussian"
              "\\"
              "Alpha%\\Beta%\\Location%\\",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}},
    {.codes = {fc::InvertedWeibull},
     .setup = "Use an Equation block (Value) with Output labeled "
              "InvWeib"
              "."
              "\\",
     .expression = "InvWeib = %+1.0/RandomCalculate(18,%,%);",
     .reads = {RepVal::P1, RepVal::InverseScale, RepVal::P3}},
    {.codes = {fc::Lognormal},
     .setup = "Distribution\t"
              "LogNormal"
              "\\"
              "Mean%\\Std Dev%\\Location%\\",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd, RepVal::P1},
     .check = LognormalCheck},
    {.codes = {fc::LogLogistic},
     .setup = "Distribution\t"
              "LogLogistic"
              "\\"
              "Scale%\\Shape%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::Pareto},
     .setup = "Use an Equation block (Value) with Output labeled "
              "Pareto"
              "."
              "\\",
     .expression = "Pareto = exp(%-log(RandomReal())/%);",
     .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV},
     .setup = "Distribution\t"
              "Pearson type V"
              "\\"
              "Scale%\\Shape%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::PearsonVI, fc::F},
     .setup = "Distribution\t"
              "Pearson type VI"
              "\\"
              "Scale%\\Shape1%\\Shape2%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P4, RepVal::P1}},
    {.codes = {fc::Rayleigh, fc::Weibull},
     .setup = "Distribution\t"
              "Weibull"
              "\\"
              "Scale%\\Shape%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::ExtremeValueA},
     .setup = "Distribution\t"
              "Extreme Value Type 1A"
              "\\"
              "Beta%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::ExtremeValueB},
     .setup = "Distribution\t"
              "Extreme Value Type 1B"
              "\\"
              "Beta%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::JohnsonSU},
     .setup = "Use an Equation block (Value) with Output labeled "
              "JSU"
              "."
              "\\",
     .expression = "JSU = %+%*sinh((Gaussian(0.0,1.0)-(%))/%);",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Laplace},
     .setup = "Distribution\t"
              "Laplace"
              "\\"
              "Phi%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Logistic},
     .setup = "Distribution\t"
              "Logistic"
              "\\"
              "Alpha%\\Beta%\\",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error},
     .setup = "Distribution\t"
              "Normal"
              "\\"
              "Mean%\\Std Dev%\\",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Cauchy},
     .setup = "Distribution\t"
              "Cauchy"
              "\\"
              "Lambda%\\Location%\\",
     .reads = {RepVal::P2, RepVal::P1}},
};
// The default policy carries no note text, in keeping with the rows above, none of which asks for
// a note.
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Each cell is row, column, text. The column titles stand in row 9, directly above the first data
// row set in WriteEmpiricalTable, so moving one means moving the other.
constexpr RepFixedCell kSteppedHeader[] = {
    {7, 3, "Distribution"}, {7, 4, "Empirical stepped"}, {9, 3, "Value"}, {9, 4, "Probability"}};
// Same cells as the stepped header apart from the distribution name; the two must keep the same
// rows because they share one layout.
constexpr RepFixedCell kDiscreteHeader[] = {
    {7, 3, "Distribution"}, {7, 4, "Empirical discrete"}, {9, 3, "Value"}, {9, 4, "Probability"}};

// Stepped: each value with the probability of the step up to the next value;
// the last value closes the last step with no probability of its own.
// Discrete: each value with its own probability.
std::vector<double> PointWeights(const uCSimulation& sim) {
    // A discrete model already has one probability per point, so no differences are needed.
    if (!sim.m_empiricalContinuous) return EmpiricalProbabilityValues(sim, RepNumberRole::Weight);
    // Clamped at zero before the cast, since a negative count would turn into a huge unsigned
    // size.
    const size_t n = static_cast<size_t>(std::max(sim.m_nEmpiricalPoints, 0));
    // Starting from zeros gives the last point its weight of 0, as the loop below never reaches
    // it.
    std::vector<double> weights(n, 0.0);
    // The test is i + 1 < n rather than i < n - 1, which would wrap around for n = 0. The first
    // step subtracts 0 instead of the first cumulative probability, so any probability at the
    // first value is counted in the first step: cumulative 0.1, 0.4, 1 gives weights 0.4, 0.6, 0.
    for (size_t i = 0; i + 1 < n; ++i)
        weights[i] = sim.m_empiricalProbs[i + 1] - (i == 0 ? 0.0 : sim.m_empiricalProbs[i]);
    // With two or more points the differences telescope, so the weights add up to the last
    // cumulative probability. A single point yields one weight of 0.
    return weights;
}
} // namespace

// The rows of kRows read at most four values each, and a breakdown pair stores none, as its
// numbers are part of the text.
uCS_Extend::uCS_Extend() {
    AllocateParams(9);
}

// Represents the model from its row, then derives the flag that the two writers depend on.
int uCS_Extend::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    // On failure m_isEquation keeps its value from an earlier model, so the object should be
    // written only after a Built result.
    if (code != RepResult::Built) return code;
    // Only the Johnson SB, inverted Weibull, Pareto and Johnson SU rows have an expression. All
    // the others put their whole text in the setup, which leaves the expression template empty.
    m_isEquation = !m_expressionTemplate.empty();
    m_hasNote = 0;
    return RepResult::Built;
}

// Before any model has been represented the flag is false, which selects the tabbed form.
void uCS_Extend::WriteToTable(RepTable& table) {
    if (m_isEquation)
        WriteExpressionTable(table);
    else
        WriteTabbedTable(table);
}

// Uses the same test as WriteToTable, so that grid and table show a model in the same form.
void uCS_Extend::WriteToGrid(RepGridSink& grid) {
    if (m_isEquation)
        WriteExpressionGrid(grid);
    else
        WriteTabbedGrid(grid);
}

// Stores the points in this object; WriteEmpiricalTable does not look at the model it is given, so
// this call must come first.
int uCS_Extend::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_Extend::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    // The header has to follow the same flag that PointWeights tests, or the title would name one
    // kind of distribution over the weights of the other.
    if (m_empiricalContinuous)
        layout.header = kSteppedHeader;
    else
        layout.header = kDiscreteHeader;
    layout.firstDataRow = 10;
    // The weights are computed first and turned into texts as one list, one for each point, which
    // the row function then sets beside the values.
    WriteColumnTable(*this, table, layout, ValueThenProbabilityRow,
                     ProbabilityTexts(*this, PointWeights(*this), 4, RepNumberRole::Weight));
}

// Builds the text of both gamma blocks at once, without kRows, and reports Built in every case.
int uCS_Extend::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text) {
    // The body holds its numbers; the breakdown dialect copies them as they are.
    auto block = [&](const RepModelView& model) {
        // The stored order is Location, Scale, Shape, while the block lists Scale, Shape,
        // Location; hence the indexes 1, 2, 0 below.
        const auto p = model.ParameterArray(kStoredForm);
        // Location 0, Scale 2 and Shape 3 give four rows: Distribution with Gamma, Scale with 2,
        // Shape with 3, Location with 0. A tab separates label from value and a backslash ends a
        // row.
        return "Distribution\tGamma\\Scale\t" + RealText(p[1]) + "\\Shape\t" + RealText(p[2]) +
               "\\Location\t" + RealText(p[0]);
    };
    // Busy time comes first in the text although downtime is the first argument. The doubled
    // backslash leaves an empty row between the blocks.
    m_setupTemplate = "Busy-time distribution\\" + block(busy) + "\\\\" + "Downtime distribution\\" +
                      block(downtime) + "\\";
    // An equation represented earlier in the same object would otherwise leave its expression
    // behind to be written with this text.
    m_expressionTemplate.clear();
    m_whereTemplate.clear();
    // Keeps the general writers on the tabbed form, which this text uses.
    m_isEquation = false;
    // The text contains no markers, so the list is emptied to drop the numbers of an earlier
    // model.
    SetParams({});
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
