/*
 * Picks a row of template text for the model's family, fills its placeholders with values derived
 * from the parameters, and leaves the result in the base class's template and parameter members,
 * from which the inherited writers produce the report. The n-th placeholder of a row takes the
 * n-th entry of its reads, so text and reads have to be changed together. RepresentModel recasts a
 * located distribution after its row has been applied. Breakdowns bypass the rows: BuildBreakdown
 * stores two gamma parameter sets in the order in which WriteBreakdownTable consumes them.
 * Building comes before writing, since the writers work from the members the builders leave.
 */
#include "simrep/Simul8.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of SIMUL8's distribution dialogs was at hand to check
// the parameter captions against; the rows are consistent among themselves
// (Gamma, Pearson V and Weibull: Alpha the shape, Beta the scale; Log Normal:
// the mean and standard deviation of the lognormal itself).

// The objects a Visual Logic program needs (its setup) and the program (its
// main block), one pair per family drawn through Visual Logic.
constexpr const char* kLogSeriesSetup = "Create a Named Distribution object labeled LogSeries and an\\"
                                        "Information Store object labeled Var1 (Type: Number).\\";
// The placeholder takes q, one minus the family's parameter, and the program computes TRUNC(1 + ln
// V / ln(1 - q^U)) from two uniforms U and V, which must stay separate draws. With q = 0.5, U =
// 0.5 and V = 0.1: q^U = 0.7071, ln 0.2929 = -1.228, ln 0.1 = -2.303, the ratio is 1.875, and
// TRUNC(2.875) gives 2.
constexpr const char* kLogSeriesLogic =
    "Insert the following Pre-Sample Visual Logic for the LogSeries distribution:\\"
    "\\"
    "SET Var1 = TRUNC[1+[LOG[RANDOM[0]]/LOG[1-[%^RANDOM[0]]]]]\\"
    "Set Distribution Parameters LogSeries, Fixed, Var1, 0, 0, 0\\";
// Two objects are needed because DistTemp supplies the normal draw while JSB is the one the logic
// resets to a Fixed value holding the finished variate. The labels here must match those used in
// the logic text.
constexpr const char* kJSBSetup = "Create two Named Distribution objects labeled DistTemp and JSB\\"
                                  "and an Information Store object labeled Var1 (Type: Number).\\";
// Transforms a standard normal Z to low + range / (1 + EXP((Z + shape 1) / shape 2)). Adding the
// first shape, with a positive exponent, is equivalent to the usual form with Z - shape 1 and a
// negative exponent, because -Z is also standard normal. With shapes 0 and 1, low 10, range 20 and
// Z = 0 the result is 10 + 20/2 = 20.
constexpr const char* kJSBLogic = "Insert the following Pre-Sample Visual Logic for the JSB distribution:\\"
                                  "\\"
                                  "Set Distribution Parameters DistTemp, Normal, 0, 1, 0, 0\\"
                                  "SET Var1 = [DistTemp+%]/%\\"
                                  "SET Var1 = %+[%/[1+EXP[Var1]]]\\"
                                  "Set Distribution Parameters JSB, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kInvGaussSetup = "Create two Named Distribution objects labeled DistTemp and InvGauss\\"
                                       "and an Information Store object labeled Var1 (Type: Number).\\";
// Solves a quadratic in a squared normal for its smaller root x, then picks x with probability
// mean/(mean + x) and otherwise the other root, mean^2/x. With mean 2, shape 1 and Z = 1 the
// values read give Var1 = 2, then x = 2 + (1*2)*(1 - SQRT(1 + 4/2)) = 0.536, and the other root is
// 4/0.536 = 7.464. The location is added in both branches and never enters the root calculation,
// so it has to be read twice, after the two means of the IF line.
constexpr const char* kInvGaussLogic =
    "Insert the following Pre-Sample Visual Logic for the InvGauss distribution:\\"
    "\\"
    "Set Distribution Parameters  DistTemp, Normal, 0, 1, 0, 0\\"
    "SET Var1 = DistTemp\\"
    "SET Var1 = [%*Var1]*Var1\\"
    "SET Var1 = %+[[%*Var1]*[1-SQRT[1+[%/Var1]]]]\\"
    "IF RANDOM[0] < %/[%+Var1]\\"
    "     Set Distribution Parameters InvGauss, Fixed, %+Var1, 0, 0, 0\\"
    "ELSE\\"
    "     Set Distribution Parameters InvGauss, Fixed, %+[%/Var1], 0, 0, 0\\";
constexpr const char* kInvWeibSetup = "Create two Named Distribution objects labeled DistTemp and InvWeib\\"
                                      "and an Information Store object labeled Var1 (Type: Number).\\";
// The reciprocal of a Weibull variate with scale 1/b is an inverted Weibull variate with scale b,
// which is why the second placeholder takes the inverse scale. The location is added after the
// reciprocal; adding it earlier would change the shape of the result.
constexpr const char* kInvWeibLogic =
    "Insert the following Pre-Sample Visual Logic for the InvWeib distribution:\\"
    "\\"
    "Set Distribution Parameters DistTemp, Weibull, %, %, 0, 0\\"
    "SET Var1 = DistTemp\\"
    "SET Var1 = [1.0/Var1]+%\\"
    "Set Distribution Parameters InvWeib, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kLogLogSetup = "Create a Named Distribution object labeled LogLog and an\\"
                                     "Information Store object labeled Var1 (Type: Number).\\";
// Inverts the distribution function: location + scale * (1/U - 1)^(1/shape), with the power
// written as EXP of a LOG. For U = 0.2 and shape 2, 1/U - 1 = 4, whose square root is 2, so the
// draw is location + 2 * scale.
constexpr const char* kLogLogLogic =
    "Insert the following Pre-Sample Visual Logic for the LogLog distribution:\\"
    "\\"
    "SET Var1 = %+[%*EXP[LOG[[1/RANDOM[0]]-1]/%]]\\"
    "Set Distribution Parameters LogLog, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kParetoSetup = "Create a Named Distribution object labeled Pareto and an\\"
                                     "Information Store object labeled Var1 (Type: Number).\\";
// Gives location * U^(-1/shape), worked in logarithms, so the first placeholder needs the
// logarithm of the location and not the location itself. For U = 0.25 and shape 2 the factor is 2,
// and the draw is twice the location.
constexpr const char* kParetoLogic =
    "Insert the following Pre-Sample Visual Logic for the Pareto distribution:\\"
    "\\"
    "SET Var1 = EXP[%-LOG[RANDOM[0]]/%]\\"
    "Set Distribution Parameters Pareto, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kEVTASetup = "Create two Named Distribution objects labeled DistTemp and EVTA\\"
                                   "and an Information Store object labeled Var1 (Type: Number).\\";
// The logarithm of a Weibull variate with shape 1/scale and scale EXP(location) has the extreme
// value distribution wanted. With location 2 and scale 0.5 the Weibull gets shape 2 and scale
// 7.389; a draw equal to that scale becomes LOG(7.389) = 2, the location.
constexpr const char* kEVTALogic = "Insert the following Pre-Sample Visual Logic for the EVTA distribution:\\"
                                   "\\"
                                   "Set Distribution Parameters DistTemp, Weibull, %, %, 0, 0\\"
                                   "SET Var1 = LOG[DistTemp]\\"
                                   "Set Distribution Parameters EVTA, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kEVTBSetup = "Create two Named Distribution objects labeled DistTemp and EVTB\\"
                                   "and an Information Store object labeled Var1 (Type: Number).\\";
// The mirror image of EVTA: the logarithm is negated, so the Weibull scale must be EXP(-location)
// for the location to come out with its own sign. With location 2 that scale is 0.1353, and 0 -
// LOG(0.1353) = 2.
constexpr const char* kEVTBLogic = "Insert the following Pre-Sample Visual Logic for the EVTB distribution:\\"
                                   "\\"
                                   "Set Distribution Parameters DistTemp, Weibull, %, %, 0, 0\\"
                                   "SET Var1 = 0.0-LOG[DistTemp]\\"
                                   "Set Distribution Parameters EVTB, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kLogisticSetup = "Create a Named Distribution object labeled Logistic and an\\"
                                       "Information Store object labeled Var1 (Type: Number).\\";
// Inverts the distribution function as location - scale * LOG(1/U - 1). U = 0.5 makes the
// logarithm 0 and returns the location; a larger U gives a negative logarithm and so a draw above
// it.
constexpr const char* kLogisticLogic =
    "Insert the following Pre-Sample Visual Logic for the Logistic distribution:\\"
    "\\"
    "SET Var1 = %-[%*LOG[[1.0/RANDOM[0]]-1.0]]\\"
    "Set Distribution Parameters Logistic, Fixed, Var1, 0, 0, 0\\";
constexpr const char* kJSUSetup = "Create two Named Distribution objects labeled DistTemp and JSU\\"
                                  "and an Information Store object labeled Var1 (Type: Number).\\";
// Takes the hyperbolic sine of (Z - shape 1)/shape 2, then applies scale and location. For a
// negative first shape the minus turns into a plus and the row reads the absolute value: shape 1 =
// -1.5 is written as [DistTemp+1.5] and not as a minus followed by a signed number.
constexpr const char* kJSULogicNegative =
    "Insert the following Pre-Sample Visual Logic for the JSU distribution:\\"
    "\\"
    "Set Distribution Parameters DistTemp, Normal, 0, 1, 0, 0\\"
    "SET Var1 = [DistTemp+%]/%\\"
    "SET Var1 = 0.5*[EXP[Var1]-EXP[0-Var1]]\\"
    "SET Var1 = %+[%*Var1]\\"
    "Set Distribution Parameters JSU, Fixed, Var1, 0, 0, 0\\";
// Used when the first shape is zero or positive. It has to differ from the text for a negative
// shape in the sign before the first placeholder and nowhere else, since both rows read the same
// four values in the same order.
constexpr const char* kJSULogic = "Insert the following Pre-Sample Visual Logic for the JSU distribution:\\"
                                  "\\"
                                  "Set Distribution Parameters DistTemp, Normal, 0, 1, 0, 0\\"
                                  "SET Var1 = [DistTemp-%]/%\\"
                                  "SET Var1 = 0.5*[EXP[Var1]-EXP[0-Var1]]\\"
                                  "SET Var1 = %+[%*Var1]\\"
                                  "Set Distribution Parameters JSU, Fixed, Var1, 0, 0, 0\\";

// SIMUL8's Beta is the standard one on [0, 1]: any other end point is a
// scale (or a shift) it cannot take.
int StandardBetaOnly(V v) {
    // Both ends are compared exactly, so the interval [0, 1] passes and one such as [0, 2] or
    // [0.5, 1] is refused. As an accepted model has scale 1, no factor appears in front of the
    // Beta text.
    return v.P(1) == 0.0 && v.P(2) == 1.0 ? RepResult::Built : RepResult::ScaleNotOne;
}
int ScaleOne(V v) {
    // The Pearson VI text still prints a Beta row, which after this check reads 1.
    return v.P(2) == 1.0 ? RepResult::Built : RepResult::ScaleOneOnly;
}
// The extreme value rows turn the location into a Weibull scale through an exponential, which
// grows or shrinks fast: EXP(20) is about 4.85e8 and EXP(-20) about 2.1e-9. A location of exactly
// 20 is still accepted.
int LocationAtMost20(V v) {
    return v.P(1) > 20.0 ? RepResult::NotFeasible : RepResult::Built;
}
bool NegativeShape1(V v) {
    // A first shape of 0 is not negative and leaves the model to the JohnsonSU row without a
    // condition.
    return v.P(3) < 0.0;
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial}, .expression = "Binomial\\" "Trials: #\\" "Prob: %", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geometric\\" "Prob: %", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "Negative Binomial\\" "Trials: #\\" "Prob: %",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "Poisson\\" "Average: %", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "Rounded Uniform\\" "Lower Bound: #\\" "Upper Bound: #",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Bernoulli}, .expression = "Bernoulli\\" "Prob: %", .reads = {RepVal::P1}},
    {.codes = {fc::LogarithmicSeries}, .setup = kLogSeriesSetup, .expression = kLogSeriesLogic,
     .reads = {[](V v) { return 1.0 - v.P(1); }}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "Beta\\" "Alpha1: %\\" "Alpha2: %\\",
     .reads = {RepVal::P3, RepVal::P4}, .scale = RepVal::P2, .check = StandardBetaOnly},
    {.codes = {fc::JohnsonSB}, .setup = kJSBSetup, .expression = kJSBLogic,
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::Range}},
    {.codes = {fc::Uniform}, .expression = "Uniform\\" "Lower Bound: %\\" "Upper Bound: %",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "Triangular\\" "Lower: %\\" "Mode: %\\" "Upper: %",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3, plain rows: the name, a backslash and the parameter rows;
    // the shift marks the location that becomes a Combination.
    {.codes = {fc::Erlang}, .expression = "Erlang" "\\" "Average: %\\" "K: #",
     .reads = {[](V v) { return v.P(3) * v.P(2); }, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "Exponential" "\\" "Average: %", .reads = {RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "Gamma" "\\" "Alpha: %\\" "Beta: %",
     .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "Log Normal" "\\" "Average: %\\" "Std Dev: %",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::PearsonV}, .expression = "Pearson V" "\\" "Alpha: %\\" "Beta: %",
     .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "Pearson VI" "\\" "Alpha1: %\\" "Alpha2: %\\" "Beta: %",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P2}, .shift = RepVal::P1, .check = ScaleOne},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "Weibull" "\\" "Alpha: %\\" "Beta: %",
     .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    // Category 3, logic rows: the location is inside the program.
    {.codes = {fc::InverseGaussian}, .setup = kInvGaussSetup, .expression = kInvGaussLogic,
     .reads = {RepVal::P2, RepVal::P2, [](V v) { return v.P(2) / (2.0 * v.P(3)); }, [](V v) { return 4.0 * v.P(3); },
               RepVal::P2, RepVal::P2, RepVal::P1, RepVal::P1, [](V v) { return v.P(2) * v.P(2); }}},
    {.codes = {fc::InvertedWeibull}, .setup = kInvWeibSetup, .expression = kInvWeibLogic,
     .reads = {RepVal::P3, RepVal::InverseScale, RepVal::P1}},
    {.codes = {fc::LogLogistic}, .setup = kLogLogSetup, .expression = kLogLogLogic,
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Pareto}, .setup = kParetoSetup, .expression = kParetoLogic,
     .reads = {RepVal::LnLocation, RepVal::P2}},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .setup = kEVTASetup, .expression = kEVTALogic,
     .reads = {RepVal::InverseScale, RepVal::ExpLocation}, .check = LocationAtMost20},
    {.codes = {fc::ExtremeValueB}, .setup = kEVTBSetup, .expression = kEVTBLogic,
     .reads = {RepVal::InverseScale, RepVal::ExpNegLocation}, .check = LocationAtMost20},
    {.codes = {fc::JohnsonSU}, .setup = kJSUSetup, .expression = kJSULogicNegative,
     .reads = {[](V v) { return std::fabs(v.P(3)); }, RepVal::P4, RepVal::P1, RepVal::P2}, .when = NegativeShape1},
    {.codes = {fc::JohnsonSU}, .setup = kJSUSetup, .expression = kJSULogic,
     .reads = {[](V v) { return std::fabs(v.P(3)); }, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .setup = kLogisticSetup, .expression = kLogisticLogic,
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error}, .expression = "Normal\\" "Average: %\\" "Std Dev: %",
     .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

// A located distribution: defined with its parameters, combined with a Fixed
// distribution that holds the location.
constexpr const char* kFixedPart = "\\\\and a Fixed distribution, with\\"
                                   "Fixed Value: %";
// Has no placeholder, so it reads nothing once the setup text has used up the parameters.
constexpr const char* kCombination =
    "Use a Combination distribution with the two distributions defined above.";

// One width per column; the columns of 15 and 45 are the third and fourth, where the headers and
// the data stand.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Each cell is row, column, text. The captions stand in row 9, so the data has to start in row 10,
// the firstDataRow given in WriteEmpiricalTable.
constexpr RepFixedCell kContinuousHeader[] = {
    {7, 3,
     "Place the following data in a Probability Profile Distribution "
     "(continuous). "},
    {9, 3, "Percent"},
    {9, 4, "Value"}};
constexpr RepFixedCell kDiscreteHeader[] = {{7, 3,
                                             "Place the following data in a Probability Profile Distribution "
                                             "(discrete). "},
                                            {9, 3, "Percent"},
                                            {9, 4, "Value"}};

// The breakdown writer's blocks: a located gamma as a Combination, else a plain one.
constexpr const char* kLocatedGamma = "Define a Gamma distribution, with\\"
                                      "Alpha: %\\"
                                      "Beta: %\\"
                                      "\\and a Fixed distribution, with\\"
                                      "Constant: %";
// Written as a block of its own after the located gamma; without placeholders it leaves the next
// unread value to the following distribution.
constexpr const char* kGammaCombination = "A Combination distribution with the two distributions above.";
// Reads two values where the located text reads three, so the choice between them must agree with
// what BuildBreakdown stored.
constexpr const char* kPlainGamma = "Gamma\\"
                                    "Alpha: %\\"
                                    "Beta: %";
constexpr double kBreakdownWidths[] = {1.0, 1.0, 60.0, 1.0, 1.0};
// An upper size for building; the table is cut to the rows in use at the end.
constexpr int kBreakdownRows = 500;
} // namespace

uCS_Simul8::uCS_Simul8() {
    // Nine values is the largest number a row reads (the inverse Gaussian program), so ten leaves
    // one spare; SetParam and SetParams enlarge the array if more are stored.
    AllocateParams(10);
    // Makes the block after a setup read "Then do:" in the table and "Then:" in the grid, as that
    // block is often a program to enter and not an expression to use.
    m_thenDoLabels = true;
}

// Applies the matching row first, then rewrites the templates if the location has to be a
// distribution of its own. Families that read their location inside the text, such as Normal or
// the logic programs, leave here as the row made them.
int uCS_Simul8::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    // A plain row of category 3 with a location: the name becomes a
    // definition ("an" before a vowel: Erlang, Exponential), the Fixed part
    // reads the location after the row's values, and the whole text is the
    // setup under "First do:"; the main block names the Combination.
    if (m_useShift && m_shift != 0.0) {
        // The name runs up to the first backslash. "Erlang\Average: %\K: #" is cut at position 6
        // into the name "Erlang" and its parameter rows, which become "Define an Erlang
        // distribution, with\Average: %\K: #" followed by the Fixed part. A row with a shift
        // therefore has to begin with its name and a backslash.
        const size_t nameEnd = m_expressionTemplate.find('\\');
        const std::string name = m_expressionTemplate.substr(0, nameEnd);
        const bool vowel = !name.empty() && std::string("AEIOU").find(name[0]) != std::string::npos;
        m_setupTemplate = "Define " + std::string(vowel ? "an " : "a ") + name + " distribution, with\\" +
                          m_expressionTemplate.substr(nameEnd + 1) + kFixedPart;
        m_expressionTemplate = kCombination;
        // Appends the location behind the values the row filled, because its placeholder is the
        // last in the setup text. For a gamma with two values it goes to index 2, the third to be
        // read.
        SetParam(FilledParamCount(), m_shift);
    }
    // The location is now in the text, or is 0. Left on, the flag would make DecoratedExpression
    // put "location + " in front of the Combination sentence.
    m_useShift = 0;
    return code;
}

// Stores just the points and their kind; the table text is made later by WriteEmpiricalTable,
// which depends on the members set here.
int uCS_Simul8::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_Simul8::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "SIMUL8 ";
    if (m_empiricalContinuous)
        layout.header = kContinuousHeader;
    else
        layout.header = kDiscreteHeader;
    layout.firstDataRow = 10;
    // Probabilities are written as percentages with four decimals, so 0.125 appears as 12.5000.
    // The role Weight asks for the probability of the point itself, and the row writer puts it in
    // front of the value, in the order of the captions.
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Weight, 4, 100.0));
}

// Flattens both gamma models into one parameter list, busy time first although it is the second
// argument, because the writer consumes it in that order. Both models must supply location, scale
// and shape.
int uCS_Simul8::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text) {
    const auto b = busy.ParameterArray(kStoredForm); // Location, Scale, Shape
    const auto d = downtime.ParameterArray(kStoredForm);
    std::vector<double> values;
    for (const auto* v : {&b, &d}) {
        values.push_back((*v)[2]);
        values.push_back((*v)[1]);
        // A zero location is left out, matching the writer's plain gamma text, which has no
        // placeholder for it. Busy (0, 2, 3) and downtime (5, 4, 1.5) are stored as 3, 2, 1.5, 4,
        // 5; storing the 0 as well would make the downtime block read it as its Alpha.
        if ((*v)[0] != 0.0) values.push_back((*v)[0]);
    }
    SetParams(values);
    m_useShift = m_useShift2 = 1;
    // Kept beside the list because the writer decides by these whether a block is located.
    m_shift = b[0];
    m_shift2 = d[0];
    // Clears the texts of an earlier model, as the breakdown blocks come from the fixed gamma
    // texts and not from these members.
    m_setupTemplate.clear();
    m_expressionTemplate.clear();
    m_whereTemplate.clear();
    m_hasNote = 0;
    m_modelName = text;
    return RepResult::Built;
}

// Blocks under the captions of the busy time and the downtime.  The table is
// sized and titled as the other breakdown writers do it, so that the blocks
// never fall outside a table window's grid.
void uCS_Simul8::WriteBreakdownTable(RepTable& table) {
    // Starts reading at the first value; the expansions below then continue from one block to the
    // next without another reset.
    ResetParamCursor();
    PrepareTable(table, kBreakdownRows, kBreakdownWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(1) + " " + m_modelName);
    m_row = 4;
    for (const auto& [captionIndex, shift] : {std::pair{7, m_shift}, std::pair{8, m_shift2}}) {
        const std::string caption = table.Pref(captionIndex) + " - ";
        std::string text;
        if (shift != 0.0) {
            // Uses up shape, scale and location, so that the other distribution's shape is next in
            // line.
            ExpandTemplate(kLocatedGamma, text);
            // The label has to be set before WriteTextRows, which moves m_row past the whole
            // block.
            table.Table().SetText(m_row, 2, caption + table.Pref(2));
            WriteTextRows(table, text);
            // ExpandTemplate appends to its target, so without this the Combination block would
            // repeat the gamma definition.
            text.clear();
            ExpandTemplate(kGammaCombination, text);
            table.Table().SetText(m_row, 2, caption + table.Pref(3));
        } else {
            ExpandTemplate(kPlainGamma, text);
            table.Table().SetText(m_row, 2, caption + table.Pref(4));
        }
        WriteTextRows(table, text);
    }
    // m_row stands one below the last frame row, hence the minus one.
    table.Table().SetRows(m_row - 1);
}

} // namespace kv
