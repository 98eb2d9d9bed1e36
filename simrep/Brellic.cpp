/*
 * Describes each model in Brellic's two ways, as pick-list fields and as a code call.
 * RepresentModel lets the shared row look-up fill the templates and values, then joins both texts
 * into one body and doubles the values, because the body asks for each number twice.
 * BuildBreakdown bypasses the rows and writes finished text with its numbers already in place.
 * Empirical models need BuildEmpirical before WriteEmpiricalTable, which lays out a user table at
 * fixed rows.
 */
#include "simrep/Brellic.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// `setup` holds the pick-list text P, `expression` the code call C; the class
// joins them into the body.  The values are those of P; C reads them again.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial},
     .setup = "Binomial\\Number of trials%\\Percentage%\\",
     .expression = "binomial( ~, ~, <stream>)",
     .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Geometric},
     .setup = "Geometric\\Percentage%\\",
     .expression = "geometric( ~, <stream>)",
     .reads = {RepVal::Percent}},
    {.codes = {fc::NegativeBinomial},
     .setup = "Negative Binomial\\Number of successes%\\Percentage%\\",
     .expression = "negbinomial( ~, ~, <stream>)",
     .reads = {RepVal::P2, RepVal::Percent}},
    {.codes = {fc::Poisson},
     .setup = "Poisson\\Mean%\\",
     .expression = "poisson( ~, <stream>)",
     .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform},
     .setup = "Discrete Uniform\\Minimum%\\Maximum%\\",
     .expression = "duniform( ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Bernoulli},
     .setup = "Bernoulli\\Probability%\\Succeed value%\\Fail value%\\",
     .expression = "bernoulli( ~, ~, ~, <stream>)",
     .reads = {RepVal::Percent, RepVal::One, RepVal::Zero}},
    {.codes = {fc::Beta, fc::PowerFunction},
     .setup = "Beta\\Minimum%\\Maximum%\\Shape1%\\Shape2%\\",
     .expression = "beta( ~, ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::JohnsonSB},
     .setup = "Johnson Bounded\\Minimum%\\Maximum%\\Shape1%\\Shape2%\\",
     .expression = "johnsonbounded( ~, ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Uniform},
     .setup = "Uniform\\Minimum%\\Maximum%\\",
     .expression = "uniform( ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .setup = "Triangular\\Minimum%\\Maximum%\\Mode%\\",
     .expression = "triangular( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Erlang},
     .setup = "Erlang\\Location%\\Scale%\\Shape%",
     .expression = "erlang( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Exponential},
     .setup = "Exponential\\Location%\\Scale%",
     .expression = "exponential( ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Gamma, fc::ChiSquare},
     .setup = "Gamma\\Location%\\Scale%\\Shape%",
     .expression = "gamma( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::InverseGaussian, fc::Wald},
     .setup = "Inverse Gaussian\\Location%\\Scale%\\Shape%",
     .expression = "inversegaussian( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::InvertedWeibull},
     .setup = "Inverted Weibull\\Location%\\Scale%\\Shape%",
     .expression = "invertedweibull( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Lognormal},
     .setup = "Lognormal\\Location%\\Scale%\\Shape%",
     .expression = "lognormal2( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::ExpScale, RepVal::P3}},
    {.codes = {fc::LogLaplace},
     .setup = "Log-Laplace\\Location%\\Scale%\\Shape%",
     .expression = "loglaplace( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::LogLogistic},
     .setup = "Log-Logistic\\Location%\\Scale%\\Shape%",
     .expression = "loglogistic( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::PearsonV},
     .setup = "Pearson Type 5\\Location%\\Scale%\\Shape%",
     .expression = "pearsont5( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::PearsonVI, fc::F},
     .setup = "Pearson Type 6\\Location%\\Scale%\\Shape1%\\Shape2%",
     .expression = "pearsont6( ~, ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::RandomWalk},
     .setup = "Random Walk\\Location%\\Scale%\\Shape%",
     .expression = "randomwalk( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Rayleigh, fc::Weibull},
     .setup = "Weibull\\Location%\\Scale%\\Shape%",
     .expression = "weibull( ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::JohnsonSU},
     .setup = "Johnson Unbounded\\Location%\\Scale%\\Shape1%\\Shape2%\\",
     .expression = "johnsonunbounded( ~, ~, ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Normal, fc::Error},
     .setup = "Normal\\Mean%\\Standard deviation%\\",
     .expression = "normal( ~, ~, <stream>)",
     .reads = {RepVal::P1, RepVal::P2}},
};
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 42.0, 1.0, 1.0};
// First row below the dashes in row 22. It has to move with the caption rows that
// WriteEmpiricalTable sets by number.
constexpr int kTableFirstRow = 23;
} // namespace

uCS_Brellic::uCS_Brellic() {
    // The longest rows, such as Beta, have four values, and RepresentModel stores them twice,
    // which makes eight.
    AllocateParams(8);
}

// On any code but Built it returns before touching the templates, so a refused family never gets
// the pick-list captions.
int uCS_Brellic::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    // Both templates are read here, so the expression may be cleared only afterwards. The
    // backslash ends a line and the tab separates a field from its value. Setups that end in a
    // backslash, such as Poisson's, get three in a row before the code caption, while those
    // without one, such as Erlang's, get two and so a smaller gap.
    m_setupTemplate = "When using a picklist option:\\Distribution\t" + m_setupTemplate + "\\\\" +
                      "When using code:\\" + m_expressionTemplate;
    m_expressionTemplate.clear();
    // The code call reads the pick list's values again.
    const std::vector<double> once(m_params.begin(), m_params.begin() + FilledParamCount());
    // The body holds the pick-list placeholders first and the "~" of the call after them, in the
    // same order. A uniform from 2 to 5 therefore needs 2, 5, 2, 5. Just the filled slots are
    // copied; taking all the allocated ones would put unused values between the two halves.
    std::vector<double> twice = once;
    // The source is the separate copy `once`, because inserting a vector's own range into itself
    // is not allowed: growth may move the elements while they are read.
    twice.insert(twice.end(), once.begin(), once.end());
    SetParams(twice);
    return RepResult::Built;
}

// Prepares the points in the base class and sets no body text; WriteEmpiricalTable makes the
// output from those fields.
int uCS_Brellic::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// The model argument is unused, so the points must come from an earlier BuildEmpirical on this
// object. The captions stand at fixed rows, and just the data part grows with the number of
// points.
void uCS_Brellic::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "Brellic " + table.Pref(1));
    ReportTable& t = table.Table();
    table.SetPrefCell(4, 2, 4);
    t.SetText(7, 3, "When using a pickoption:");
    t.SetText(8, 3, "Select \"By Percentage (table)\"");
    t.SetText(9, 3, "Change \"mytable\" to the correct table name");
    t.SetText(11, 3, "When using code:");
    // The function name depends on the kind of model: "empirical" for a continuous one,
    // "dempirical" for a discrete one. The table name in the call is the one explained in row 18.
    t.SetText(12, 3, std::string(m_empiricalContinuous ? "empirical" : "dempirical") + "(\"MyTable\")");
    // Frames the usage block in rows 5 to 14; the heading of the second block follows in row 15
    // and its frame starts in row 16. Inserting a caption means moving these numbers together.
    FrameRowBlock(table, 5, 14);
    table.SetPrefCell(15, 2, 5);
    t.SetText(18, 3, "MyTable is a user-defined global table with the following values:");
    t.SetText(20, 3, "Percentage");
    t.SetText(20, 4, "X value");
    t.SetText(21, 3, "(Column 1)");
    t.SetText(21, 4, "(Column 2)");
    t.SetText(22, 3, "----------------");
    t.SetText(22, 4, "----------------");
    int row = kTableFirstRow;
    // The factor 100 turns a probability of 0.25 into 25, as the column is headed Percentage. The
    // loop below takes one text for each point, so the list must have at least n entries.
    const std::vector<std::string> percents =
        EmpiricalProbabilityTexts(*this, RepNumberRole::Weight, 3, 100.0);
    m_pace.Pass(size_t(n));
    // The loop also ends when m_pace.Point() returns false. `row` then stands on the first
    // unwritten row, so the frame below fits the rows really written.
    for (int j = 0; j < n && m_pace.Point(); ++j, ++row) {
        t.SetText(row, 3, percents[static_cast<size_t>(j)]);
        t.SetText(row, 4, EmpiricalValueText(*this, j));
    }
    // Leaves one blank row under the data. With 10 points the data fill rows 23 to 32, `row` ends
    // at 33 and `last` is 34, while m_row moves on to 35, just past the frame.
    const int last = row + 1;
    FrameRowBlock(table, 16, last);
    m_row = last + 1;
    t.SetRows(last);
}

// Builds the whole body itself instead of using kRows.
int uCS_Brellic::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                const std::string& text) {
    // The body holds its numbers; the breakdown dialect copies them as they are.
    auto block = [&](const char* caption, const RepModelView& model) {
        // Takes the first three stored parameters as location, scale and shape without looking at
        // the family, so both models must be gamma models with at least three parameters.
        const auto p = model.ParameterArray(kStoredForm);
        // Each number is turned into text once and used in both forms, so the pick list and the
        // code call cannot show different digits.
        const std::string l = RealText(p[0]), s = RealText(p[1]), k = RealText(p[2]);
        return std::string(caption) + "When using a picklist option:\\" + "Distribution\t" + "Gamma\\" +
               "Location\t" + l + "\\Scale\t" + s + "\\Shape\t" + k + "\\\\" + "When using code:\\" +
               "gamma(" + l + ", " + s + ", " + k + ", <stream>)";
    };
    // Busy time is written first although downtime is the first argument; the captions keep the
    // two apart.
    m_setupTemplate = block("Busy-time distribution\\", busy) + "\\\\\\" +
                      block("Downtime distribution\\", downtime) + "\\";
    // Drops what an earlier RepresentModel on this object may have left. The parameter list is
    // emptied too, because the finished body has no placeholder to take a value.
    m_expressionTemplate.clear();
    m_whereTemplate.clear();
    SetParams({});
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
