/*
 * Expresses a model as one call of an SLX rv_ function, chosen by family from kRows, with the
 * stream as the first argument. Where the call has no place for the location, as for the
 * exponential, lognormal, chi-square and F rows, the row names it as a shift to be written in
 * front. Empirical models become a declaration that WriteEmpiricalTable puts cell by cell into
 * fixed rows, using the points and flags BuildEmpirical stored in the same object beforehand.
 * Breakdown pairs use one rv_gamma row for both models.
 */
#include "simrep/Slx.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of SLX's rv_ functions was found to check these
// argument orders against; they follow one rule (stream, location, scale,
// shape).  rv_chi_square and rv_F take degrees of freedom only, so a
// Chi-Square or F model's location is written in front of the call rather
// than dropped.

double TwiceShape2(V v) {
    // The second degrees of freedom of an F model, which are twice its Shape #2: a shape of 2.5
    // gives 5. It stands beside RepVal::TwiceShape, and its marker is the one for whole numbers.
    return 2.0 * v.P(4);
}
// Turns the scale, the standard deviation of a normal curve, into the rate h of the error
// distribution, h = 1 / (sqrt(2) x scale). A scale of 0.5 gives about 1.414. The scale must not be
// 0, since it divides.
double ErrorRate(V v) {
    return 1.0 / (std::sqrt(2.0) * v.P(2));
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial}, .expression = "rv_binomial($, #, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "rv_geometric($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "rv_negative_binomial($, #, %)",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "rv_poisson($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "rv_discrete_uniform($, #, #)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Bernoulli}, .expression = "rv_bernoulli($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::LogarithmicSeries}, .expression = "rv_log_series($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::Beta}, .expression = "rv_beta($, %, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::JohnsonSB}, .expression = "rv_bounded_johnson($, %, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::PowerFunction}, .expression = "rv_power($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Uniform}, .expression = "rv_uniform($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "rv_triangular($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "rv_erlang($, %, %, #)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Exponential}, .expression = "rv_expo($, %)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma}, .expression = "rv_gamma($, %, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::InverseGaussian}, .expression = "rv_inverse_gaussian($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::InvertedWeibull}, .expression = "rv_inverted_weibull($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Lognormal}, .expression = "rv_log_normal($, %, %)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "rv_log_laplace($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::LogLogistic}, .expression = "rv_log_logistic($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Pareto}, .expression = "rv_pareto($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "rv_pearson5($, %, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::PearsonVI}, .expression = "rv_pearson6($, %, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::RandomWalk}, .expression = "rv_random_walk($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Rayleigh}, .expression = "rv_rayleigh($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Wald}, .expression = "rv_wald($, %, %)", .reads = {RepVal::P1, RepVal::P3}},
    {.codes = {fc::Weibull}, .expression = "rv_weibull($, %, %, %)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::ChiSquare}, .expression = "rv_chi_square($, #)", .reads = {RepVal::TwiceShape},
     .shift = RepVal::P1},
    {.codes = {fc::F}, .expression = "rv_F($, #, #)", .reads = {RepVal::TwiceShape, TwiceShape2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "rv_extreme_value_a($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExtremeValueB}, .expression = "rv_extreme_value_b($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSU}, .expression = "rv_unbounded_johnson($, %, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Laplace}, .expression = "rv_laplace($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .expression = "rv_logistic($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal}, .expression = "rv_normal($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "rv_expo_power($, %, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::StudentT}, .expression = "rv_t($, #)", .reads = {RepVal::P1}},
    {.codes = {fc::Error}, .expression = "rv_error($, %)", .reads = {ErrorRate}},
    {.codes = {fc::Cauchy}, .expression = "rv_cauchy($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{.operatorStyle = 2};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 10.0, 10.0, 10.0, 1.0};
} // namespace

// Eight places cover the longest row, which reads four values, and a breakdown pair, which reads
// three for each model.
uCS_SLX::uCS_SLX() {
    AllocateParams(8);
}

// The reads fill the markers after the stream from left to right, so their order is the argument
// order. A triangular model with P1 = 2, P2 = 9 and P3 = 4 reads P1, P3, P2 and so passes 2, 4, 9,
// with the mode between the bounds.
int uCS_SLX::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Sets no limit on the number of points and answers Built each time; its work is to leave the
// points, their count and the family flags in the members for WriteEmpiricalTable.
int uCS_SLX::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Does not use the labelled, boxed blocks of the other layouts: the declaration's head is in row
// 4, the opening parenthesis in row 5 and point j in row 6 + j. Call BuildEmpirical first and keep
// its model alive, because the members only view that model's arrays.
void uCS_SLX::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    ReportTable& t = table.Table();
    // Asks for more rows than the declaration fills; the SetRows call at the end removes the
    // surplus.
    PrepareTable(table, 2 * n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "SLX " + table.Pref(1));
    t.SetText(4, 3,
              m_empiricalContinuous ? "continuous_empirical C<stream>" : "discrete_empirical D<stream>");
    t.SetText(5, 3, "(");
    // A histogram-based model's leading points of no probability are spread
    // 1e-6 apart, so that the declaration's probabilities rise.
    const bool condensed = m_empiricalCondensed != 0;
    // Either way the result is a vector of its own, so the model's probabilities stay as they are.
    // The loop below reads one entry for each of the n points, so the transform must keep their
    // number.
    const std::vector<double> probs =
        condensed ? CondensedQTransform(m_empiricalProbs)
                  : std::vector<double>(m_empiricalProbs.begin(), m_empiricalProbs.end());
    // Steps of 1e-6 need six decimals: at four, 0.000001 and 0.000002 would both read 0.0000 and
    // the rise would be lost.
    const int decimals = condensed ? 6 : 4;
    const std::vector<std::string> levels = ProbabilityTexts(*this, probs, decimals, RepNumberRole::Level);
    m_pace.Pass(size_t(n));
    // The pace is asked before each point, and the loop ends early once Cancel is heard; the
    // closing row and the row count below are set in either case.
    for (int j = 0; j < n && m_pace.Point(); ++j) {
        t.SetText(6 + j, 3, "  " + levels[size_t(j)]);
        // A comma follows each point but the last, so a single point gets none.
        t.SetText(6 + j, 4, "  " + EmpiricalValueText(*this, j) + (j + 1 < n ? "," : ""));
    }
    // The row after the last point: with three points in rows 6 to 8 the declaration closes in row
    // 9.
    t.SetText(6 + n, 3, ");");
    // m_row names the next free row, one past the last row kept; for three points that is 10,
    // while the table keeps 9 rows.
    m_row = 7 + n;
    t.SetRows(6 + n);
}

// Here rv_gamma takes the location as its first value after the stream, so shifts is off;
// otherwise the location would also be written in front of the call and count twice.
int uCS_SLX::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy, const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "rv_gamma($, %, %, %)",
                                   .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
                                   .shifts = false});
}

} // namespace kv
