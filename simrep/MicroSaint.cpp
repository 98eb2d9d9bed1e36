#include "simrep/MicroSaint.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No public reference of Micro Saint's distribution functions was found to
// check these argument orders against.  rect takes the mean and the
// half-width, as the rectangular generators of the other packages that take
// a mean do: a mean with the lower end would name the distribution twice over.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "binomial(#, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "geometric(%)", .reads = {RepVal::Mean}},
    {.codes = {fc::NegativeBinomial}, .expression = "negBinomial(#, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "poisson(%)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "discreteRect(#, #)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "beta(%, %)", .reads = {RepVal::Mean, RepVal::Sd},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::Uniform}, .expression = "rect(%, %)", .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular}, .expression = "triangular(%, %, %)", .reads = {RepVal::P3, RepVal::P1, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "gamma(%, %)", .reads = {RepVal::Mean, RepVal::Sd},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "expon(%)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "invGaussian(%, %)", .reads = {RepVal::Mean, RepVal::Sd},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "lognormal(%, %)", .reads = {RepVal::Mean, RepVal::Sd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLogistic}, .expression = "logLogistic(%, %)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Pareto}, .expression = "pareto(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "pearsonT5(%, %)", .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "pearsonT6(%, %, %)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P4}, .shift = RepVal::P1},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "weibull(%, %)", .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    // Category 4: Location, Scale.
    {.codes = {fc::ExtremeValueA}, .expression = "extremeA(%, %)", .reads = {RepVal::Mean, RepVal::Sd}},
    {.codes = {fc::ExtremeValueB}, .expression = "extremeB(%, %)", .reads = {RepVal::Mean, RepVal::Sd}},
    {.codes = {fc::Logistic}, .expression = "logistic(%, %)", .reads = {RepVal::P1, RepVal::Sd}},
    {.codes = {fc::Normal, fc::Error}, .expression = "normal(%, %)", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Below this width an interval of a continuous model writes no line.
constexpr double kNoWidth = 1e-99;
} // namespace

uCS_MicroSaint::uCS_MicroSaint() {
    AllocateParams(4);
}

int uCS_MicroSaint::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_MicroSaint::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_MicroSaint::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    // Two lines a point for a continuous model, one for a discrete one.
    PrepareTable(table, (m_empiricalContinuous != 0 ? 2 : 1) * n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "Micro Saint " + table.Pref(1));
    m_row = 4;

    table.SetPrefCell(m_row, 2, 2);
    int first = OpenBlock();
    WriteRow(table, "Create two real variables named \"empirical\" and \"uniform01\"");
    WriteRow(table, "and then place the following lines in a user-defined function");
    WriteRow(table, "that generates the value from the empirical distribution.");
    CloseBlock(table, first);

    table.SetPrefCell(m_row, 2, 3);
    first = OpenBlock();
    WriteRow(table, "uniform01 := random();");
    const auto p = m_empiricalProbs;
    const auto v = m_empiricalValues;
    // The ends of the intervals: a discrete model's first starts at 0.  An
    // interval ends where the next begins, in one text.
    const bool continuous = m_empiricalContinuous != 0;
    std::vector<double> ends(continuous ? 0 : 1, 0.0);
    ends.insert(ends.end(), p.begin(), p.begin() + n);
    const std::vector<std::string> levels = ProbabilityTexts(*this, ends, 4, RepNumberRole::Level);
    const std::vector<std::string> values =
        continuous ? EmpiricalValueTexts(*this) : std::vector<std::string>{};
    size_t longest = 0; // of the lines written
    m_pace.Pass(size_t(n));
    for (size_t j = continuous ? 1 : 0; j < size_t(n) && m_pace.Point(); ++j) {
        const size_t to = continuous ? j : j + 1; // P(j) among the ends
        const double d = ends[to] - ends[to - 1];
        if (continuous && d < kNoWidth) continue;
        const std::string range =
            "if " + levels[to - 1] + " <= uniform01 & uniform01 < " + levels[to] + " then";
        if (continuous) {
            // The line through (P(j-1), v(j-1)) and (P(j), v(j)), the inverse of
            // the piecewise-linear distribution function, written from its two
            // points with the texts the range reads: at the lower level it is
            // v(j-1) exactly and it rises to v(j) at the upper one, so that
            // neighbouring lines meet and never overlap at any magnitude.  An
            // intercept and a slope would cancel where the levels lie close
            // together and the values far from zero.
            const std::string &v0 = values[j - 1], &v1 = values[j];
            const std::string line = "   empirical := " + v0 + " + (" + v1 + " - " + v0 +
                                     ") * (uniform01 - " + levels[to - 1] + ") / (" + levels[to] + " - " +
                                     levels[to - 1] + ");";
            longest = std::max(longest, line.size());
            WriteRow(table, range);
            WriteRow(table, line);
        } else {
            const std::string line = range + " empirical := " + RoundedText(v[j]) + ";";
            longest = std::max(longest, line.size());
            WriteRow(table, line);
        }
    }
    WriteRow(table, "empirical;");
    const int last = m_row + 1;
    FrameRowBlock(table, first, last);
    table.Table().SetRows(last);
    // The lines run from column 3 over column 4: it is widened to hold the
    // longest, with a tenth to spare for letters wider than a digit.
    const double need = 1.1 * double(longest) - kEmpiricalWidths[2];
    if (need > kEmpiricalWidths[3]) table.Table().SetColWidth(4, std::ceil(need));
}

int uCS_MicroSaint::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                   const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "gamma(%, %)", .reads = {RepVal::Mean, RepVal::Sd}});
}

} // namespace kv
