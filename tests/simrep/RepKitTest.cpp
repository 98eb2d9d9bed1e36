// What the package classes share: the generic writer over family rows, the
// parameter formulas, the empirical helpers, the refusals, the adapter over
// real models and the consumption check.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SimrepTestKit.h"
#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

using namespace kv;
using namespace kv::simreptest;

// ---------------------------------------------------------------- parameter formulas

TEST(RepKit, LognormalMeanAndSdAgainstSciPy) {
    // tests/simrep/data/lognormal_moments.py (scipy.stats.lognorm mean and std).
    struct Case {
        double mu, s, mean, sd;
    } cases[] = {
        {1.0, 0.5, 3.080216848918031, 1.6415718456238662},
        {0.0, 1.0, 1.6487212707001282, 2.1611974158950877},
        {-2.0, 0.1, 0.13601365416684916, 0.013635439777048793},
        {60.0, 3.0, 1.0280022915520463e+28, 9.253210704274928e+29},
    };
    // The tolerances are relative because the means run from 0.136 to 1e28. The last case sits
    // just inside the limit that the refusals below probe: 60 + 9/2 = 64.5, under 69. The
    // deviation gets ten times the slack of the mean.
    for (const Case& c : cases) {
        double m = 0, s = 0;
        ASSERT_TRUE(LognormalMeanSd(c.mu, c.s, m, s));
        EXPECT_NEAR(m, c.mean, 1e-13 * c.mean);
        EXPECT_NEAR(s, c.sd, 1e-12 * c.sd);
    }
    // The -1 marks show whether a refused call touches its outputs. After four refusals m is still
    // -1, so a caller must look at the returned bool before it uses either number.
    double m = -1, s = -1;
    EXPECT_FALSE(LognormalMeanSd(66.0, 3.0, m, s));  // 66 + 4.5 > 69
    EXPECT_FALSE(LognormalMeanSd(0.0, 12.0, m, s));  // 144 > 69
    EXPECT_FALSE(LognormalMeanSd(-80.0, 0.5, m, s)); // |-79.875| > 69
    // NaN compares false with every limit, so a guard written only as "exponent > 69" would let it
    // through. This case keeps that from happening unnoticed.
    EXPECT_FALSE(LognormalMeanSd(std::nan(""), 1.0, m, s));
    EXPECT_EQ(m, -1.0);
    // Zero spread is valid input, not a refusal: the deviation must come out as exactly 0, not
    // merely close to it.
    ASSERT_TRUE(LognormalMeanSd(2.0, 0.0, m, s));
    EXPECT_EQ(s, 0.0);
}

TEST(RepKit, PowerFallbacks) {
    EXPECT_FALSE(WeibullPowerOverflows(2.0, 3.0));
    EXPECT_DOUBLE_EQ(WeibullPowerOrOne(2.0, 3.0), 8.0);
    EXPECT_TRUE(WeibullPowerOverflows(100.0, 16.0)); // 16 ln 100 = 73.7
    // On overflow the power falls back to 1, which is harmless only if the scale is applied
    // elsewhere. The family rows below do this: WEIBULL(1, shape) is multiplied by the scale
    // outside the call.
    EXPECT_EQ(WeibullPowerOrOne(100.0, 16.0), 1.0);
    EXPECT_TRUE(WeibullPowerOverflows(1e-5, 7.0)); // |7 ln 1e-5| = 80.6
    EXPECT_DOUBLE_EQ(GammaMeanOrShape(3.0, 2.0), 6.0);
    EXPECT_TRUE(GammaMeanOverflows(std::exp(40.0), std::exp(30.0))); // ln sum 70 > 69
    // The fallback is the second argument, the shape, and not 1 as for the Weibull power. The
    // guard works on the sum of logarithms, 40 + 30, so the product itself need not be formed to
    // see that it is too large.
    EXPECT_EQ(GammaMeanOrShape(std::exp(40.0), std::exp(30.0)), std::exp(30.0));
}

TEST(RepKit, ValueFormulas) {
    // The formulas go by position and not by family, which is why one Weibull model can serve the
    // Gamma and range formulas too. With 2, 4, 1.5 the range is 4 - 2, the Weibull power 4^1.5 = 8
    // and the Gamma mean 4 * 1.5 = 6.
    const RepValues v = RepValues::Of(RepModelData(FamilyCode::Weibull, {2.0, 4.0, 1.5}), kStoredForm);
    EXPECT_EQ(RepVal::P1(v), 2.0);
    EXPECT_EQ(RepVal::P4(v), 0.0); // beyond the list: 0
    EXPECT_EQ(RepVal::Range(v), 2.0);
    EXPECT_EQ(RepVal::InverseScale(v), 0.25);
    EXPECT_DOUBLE_EQ(RepVal::LnLocation(v), 0.69314718055994531);
    EXPECT_DOUBLE_EQ(RepVal::ExpLocation(v), 7.3890560989306502);
    EXPECT_DOUBLE_EQ(RepVal::ExpNegLocation(v), 0.1353352832366127);
    EXPECT_EQ(RepVal::TwiceShape(v), 3.0);
    EXPECT_DOUBLE_EQ(RepVal::WeibullScalePower(v), 8.0);
    EXPECT_DOUBLE_EQ(RepVal::GammaMean(v), 6.0);
    // Both forms are at hand whatever the class reads.
    RepModelData chi(FamilyCode::ChiSquare, {0.0, 2.0, 2.5});
    // The natural list is set by hand and is shorter than the stored one. The count follows the
    // form being read, so it is 2 here and not 3. P counts from 1 while the stored array counts
    // from 0: P(2) is 5.0, and stored[2] is the third stored value.
    chi.natural = {0.0, 5.0};
    const RepValues natural = RepValues::Of(chi, kNaturalForm);
    EXPECT_EQ(natural.P(2), 5.0);
    EXPECT_EQ(natural.stored[2], 2.5);
    EXPECT_EQ(natural.count, 2);
}

// ---------------------------------------------------------------- empirical helpers

TEST(RepKit, PointTransforms) {
    // Points carry cumulative levels, and the weights are their successive differences: 0.25, 0.75
    // - 0.25, 1 - 0.75. Percentages scales the levels themselves and takes no differences.
    const std::vector<double> cum = {0.25, 0.75, 1.0};
    EXPECT_EQ(PointProbabilities(cum), (std::vector<double>{0.25, 0.5, 0.25}));
    EXPECT_EQ(Percentages(cum), (std::vector<double>{25.0, 75.0, 100.0}));

    // Two zeros in a row would give a flat start. The first stays 0 and the last stays 1, while
    // the points between are squeezed by p * (1 - 2e-6) + 1e-6. The second zero becomes 1e-6 and
    // 0.3 becomes 0.3000004, so the levels rise strictly.
    const std::vector<double> p = {0.0, 0.0, 0.3, 0.6, 1.0};
    const auto q = CondensedQTransform(p);
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_DOUBLE_EQ(q[1], 1e-6);
    EXPECT_DOUBLE_EQ(q[2], (1 - 2e-6) * 0.3 + 1e-6);
    EXPECT_DOUBLE_EQ(q[3], (1 - 2e-6) * 0.6 + 1e-6);
    EXPECT_EQ(q[4], 1.0);
    EXPECT_EQ(CondensedQTransform(cum), cum); // no zero points: unchanged

    const std::vector<double> v = {1, 2, 3, 4, 5, 6};
    // The leading pair of zeros survives. After that a point must exceed the last level kept: the
    // second 0.5 is dropped as equal, and 0.4 as lower than 0.5 although it is followed by 1.0.
    const auto kept = DropNonIncreasingPoints(v, std::vector<double>{0.0, 0.0, 0.5, 0.5, 0.4, 1.0});
    EXPECT_EQ(kept.values, (std::vector<double>{1, 2, 3, 6}));
    EXPECT_EQ(kept.probs, (std::vector<double>{0.0, 0.0, 0.5, 1.0}));
    // With fewer levels than values, only the points that have a level are kept.
    EXPECT_EQ(DropNonIncreasingPoints(v, std::vector<double>{0.5}).values, std::vector<double>{1});
}

TEST(RepKit, WrappedListOfSixtyCharacters) {
    uCSimulation sim;
    TableFixture f;
    // The list starts at the simulation's current row and moves it on. Afterwards m_row is one
    // past the last row written, which is why the rows are read back up to m_row - 1.
    sim.m_row = 7;
    std::vector<std::string> texts;
    for (int i = 1; i <= 30; ++i)
        texts.push_back(RepRealText(i / 30.0, 4));
    texts.push_back(std::string(65, 'x')); // longer than a row: a row of its own
    WriteWrappedList(sim, f.rep, "MyProb[31] = {", ListItems(texts, ",", "};"));
    const auto rows = Column3(f.table, 7, sim.m_row - 1);
    // The assertion must stop the test here, because the checks below index the first, last and
    // second to last rows.
    ASSERT_GE(rows.size(), 4u);
    std::string all;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The last row is exempt from the limit, since it holds the 65 character item and the
        // closing "};". In the others a short item takes seven characters with its comma, so eight
        // fit in 56 and a ninth would make 63.
        if (i + 1 < rows.size()) {
            EXPECT_LE(rows[i].size(), 60u) << rows[i];
        }
        all += rows[i];
    }
    EXPECT_EQ(rows.front().substr(0, 21), "MyProb[31] = {0.0333,");
    EXPECT_EQ(rows.back(), std::string(65, 'x') + "};");
    // Items are never split: every row but the last ends with an item's separator.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_EQ(rows[i].back(), ',') << rows[i];
    // The item before the oversized one, 30/30 written as "1.0000,", must close its own row. This
    // shows that the long item starts a fresh row and does not get appended to the one in
    // progress.
    EXPECT_EQ(rows[rows.size() - 2].substr(rows[rows.size() - 2].size() - 7), "1.0000,");
}

namespace {
RepModelData Empirical(int code, std::vector<double> values, std::vector<double> probs) {
    RepModelData m;
    m.familyCode = code;
    // The count has to be taken before the vector is moved from on the next line; afterwards its
    // size can no longer be relied on.
    m.estimatedCount = static_cast<int>(values.size());
    m.pointValues = std::move(values);
    m.pointProbs = std::move(probs);
    return m;
}

// Columns count from 1, so the fourth entry, 25, is the width the test reads back for column 4.
constexpr double kWitnessWidths[] = {1, 1, 15, 25, 1, 1};
constexpr RepFixedCell kWitnessHeader[] = {
    {7, 3, "Type"}, {7, 4, "REAL CONTINUOUS"}, {9, 3, "Value"}, {9, 4, "Weight"}};

// A row callback gets the point's index from 0, fills the cells that go out from column 3 on, and
// returns whether the point gets a row. This one turns the cumulative levels back into weights and
// accepts each point.
bool ValueAndWeight(const uCSimulation& sim, int j, std::span<const std::string>,
                    std::vector<std::string>& cells) {
    const auto p = PointProbabilities(sim.m_empiricalProbs);
    cells = {sim.RealText(sim.m_empiricalValues[size_t(j)]), sim.RealText(p[size_t(j)], 4)};
    return true;
}

// Describes an interval by its two ends and its probability, so the first point has no row of its
// own: it only serves as the lower end of the next. For values 1, 2, 4 with levels 0, 0, 1 only
// the interval from 2 to 4 remains, with probability 1.
bool OnlyRising(const uCSimulation& sim, int j, std::span<const std::string>,
                std::vector<std::string>& cells) {
    if (j == 0) return false;
    const double p = sim.m_empiricalProbs[size_t(j)] - sim.m_empiricalProbs[size_t(j - 1)];
    if (p <= 1e-99) return false;
    cells = {sim.RealText(sim.m_empiricalValues[size_t(j - 1)]),
             sim.RealText(sim.m_empiricalValues[size_t(j)]), sim.RealText(p, 5)};
    return true;
}
} // namespace

// Probabilities keep the package's decimals where those hold them, get more
// where they do not (below 1e-6 the exponent form), and two neighbouring
// levels that differ never share a text; a point left out has none.
TEST(RepKit, ProbabilityTexts) {
    const double nan = std::nan("");
    struct Case {
        std::vector<double> values;
        int decimals;
        RepNumberRole role;
        std::vector<std::string> texts;
    };
    // The neighbour rule belongs to levels. At two decimals 0.994 would read like 0.99 and so gets
    // a third digit, and 0.5 gains digits only because 0.5000001 follows it. The two weights near
    // 0.5 may share "0.5000", since equal weights do not merge points.
    const std::vector<Case> cases = {
        {{0.2, 0.5, 1.0}, 2, RepNumberRole::Level, {"0.20", "0.50", "1.00"}},
        {{0.99, 0.994, 1.0}, 2, RepNumberRole::Level, {"0.99", "0.994", "1.00"}},
        {{0.5, 0.5000001, 1.0}, 4, RepNumberRole::Level, {"0.5000000", "0.5000001", "1.0000"}},
        {{0.0, 1.0 / 272, 1.0}, 4, RepNumberRole::Level, {"0.0000", "0.00367647", "1.0000"}},
        {{1e-10, 0.5, 0.5 - 1e-10}, 4, RepNumberRole::Weight, {"1e-10", "0.5000", "0.5000"}},
        {{0.25, nan, 0.75}, 4, RepNumberRole::Weight, {"0.2500", "", "0.7500"}},
    };
    for (const Case& c : cases) {
        uCSimulation sim;
        std::vector<RepWrittenNumber> written;
        // Attaching a vector makes the simulation log the numbers it writes. Both are made anew
        // for each case, so the size check below counts one call only.
        sim.m_writtenNumbers = &written;
        EXPECT_EQ(ProbabilityTexts(sim, c.values, c.decimals, c.role), c.texts);
        // Each text written once, with its role; none for the point left out.
        EXPECT_EQ(written.size(),
                  static_cast<size_t>(std::count_if(c.texts.begin(), c.texts.end(),
                                                    [](const auto& t) { return !t.empty(); })));
        for (const RepWrittenNumber& n : written)
            EXPECT_EQ(n.role, c.role);
    }
}

TEST(RepKit, ColumnTableWriter) {
    const RepModelData m = Empirical(FamilyCode::EmpiricalContinuous, {1.0, 2.0, 4.0}, {0.0, 0.0, 1.0});
    uCSimulation sim;
    sim.SetSoftware(17);
    // The callbacks read the points from the simulation and not from the model, so they have to be
    // loaded before the table is written.
    sim.PrepareEmpirical(m);
    TableFixture f(50960_sid);
    ColumnTableLayout layout;
    layout.widths = kWitnessWidths;
    layout.header = kWitnessHeader;
    layout.firstDataRow = 10;
    EXPECT_EQ(WriteColumnTable(sim, f.rep, layout, ValueAndWeight, {}), 14); // 11 + n
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "WITNESS Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "Type"},
                                            {7, 4, "REAL CONTINUOUS"},
                                            {9, 3, "Value"},
                                            {9, 4, "Weight"},
                                            {10, 3, "1.000000"},
                                            {10, 4, "0.0000"},
                                            {11, 3, "2.000000"},
                                            {11, 4, "0.0000"},
                                            {12, 3, "4.000000"},
                                            {12, 4, "1.0000"}}));
    // The closing row comes two below the last data row: points in rows 10 to 12 give 14. That row
    // carries the top border and its own height, and the simulation's row ends one past it.
    EXPECT_EQ(f.table.Rows(), 14);
    EXPECT_EQ(f.table.ColWidth(4), 25.0);
    EXPECT_EQ(f.table.RowHeight(5), 2.75);
    EXPECT_EQ(f.table.RowHeight(14), 8.25);
    EXPECT_EQ(f.table.Cell(14, 2).borders, kBorderTop);
    EXPECT_EQ(sim.m_row, 15);

    // Skipped points write no row; a table kept as the caller made it.
    ReportTable t(40, 6);
    // This wrapper works on a table that the caller has already sized. With the Keep setting below
    // its 40 rows must remain, although the result still reports where the content ends: one data
    // row at 8 gives 10.
    RepTable keep(t, RepTable::DefaultTexts(50960_sid));
    ColumnTableLayout plain;
    plain.labelPref = 0;
    plain.labelText = "Use the Data button of the Custom Distribution";
    plain.firstDataRow = 8;
    plain.rowCount = RepRowCount::Keep;
    EXPECT_EQ(WriteColumnTable(sim, keep, plain, OnlyRising, {}), 10);
    EXPECT_EQ(t.Rows(), 40);
    EXPECT_EQ(t.Text(2, 2), "WITNESS Representation");
    EXPECT_EQ(t.Text(4, 2), "Use the Data button of the Custom Distribution");
    EXPECT_EQ(Column3(t, 8, 9), (std::vector<std::string>{"2.000000", ""}));
    EXPECT_EQ(t.Text(8, 5), "1.00000");
    EXPECT_EQ(t.RowHeight(1), 0.0);
}

TEST(RepKit, StandardEmpiricalTable) {
    const RepModelData m = Empirical(FamilyCode::EmpiricalDiscrete, {1, 2, 3, 4}, {0.25, 0.5, 0.75, 1.0});
    uCSimulation sim;
    sim.SetSoftware(1);
    sim.PrepareEmpirical(m);
    TableFixture f(50960_sid);
    // Cumulative levels are written here, not weights. The flag puts the level before the value,
    // the "," joins the two, and the ", " separates one pair from the next. The discrete values
    // appear as "1" and not "1.000000".
    WriteStandardEmpirical(sim, f.rep, "DISC(", ",", ", ", ")", PointFlag::ProbabilityFirst);
    EXPECT_EQ(f.table.Text(7, 3), "DISC(0.2500,1, 0.5000,2, 0.7500,3, 1.0000,4)");
    EXPECT_EQ(f.table.Rows(), 9);
}

// ---------------------------------------------------------------- refusals

TEST(RepKit, Refusals) {
    // The notifier is not passed to the calls below; it has to exist before them to catch their
    // messages. The expected log shows that each refusal clears the status first and then warns.
    RecordingNotifier n;
    EXPECT_EQ(RefuseEmpirical("Empirical generators are not available\nin AutoSched AP."), 10);
    EXPECT_EQ(RefuseEmpirical("No.", RepResult::NotAvailable), 2);
    EXPECT_EQ(n.log,
              (std::vector<std::string>{"status cleared",
                                        "warning: Empirical generators are not available\nin AutoSched AP.",
                                        "status cleared", "warning: No."}));
    const RepModelData lognormal(FamilyCode::Lognormal, {2.0, 0.0, 1.0});
    // The first parameter is 2 here as well, but a Normal has no location that must be zero, so
    // the same value that refuses the Lognormal passes.
    const RepModelData normal(FamilyCode::Normal, {2.0, 1.0});
    EXPECT_EQ(CheckLocationZero(RepValues::Of(lognormal, kStoredForm)), RepResult::LocationNotZero);
    EXPECT_EQ(CheckLocationZero(RepValues::Of(normal, kStoredForm)), RepResult::Built);
    const RepModelData busy(FamilyCode::Gamma, {0.0, 2.0, 3.0});
    const RepModelData down(FamilyCode::Gamma, {0.5, 1.0, 2.0});
    // One nonzero location is enough to refuse the pair: busy starts at 0, down at 0.5.
    EXPECT_EQ(CheckBreakdownLocations(down, busy), RepResult::BreakdownMinimumsNotZero);
    EXPECT_EQ(CheckBreakdownLocations(busy, busy), RepResult::Built);
    EXPECT_EQ(RefuseBreakdownCommunication(), 4);
    EXPECT_EQ(RefuseBreakdownSpreadsheet(), 6);
}

// ---------------------------------------------------------------- family rows

namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// The trial count is stored as a double, so it is rounded to the nearest whole number before the
// comparison: 0.5 up to but not including 1.5 counts as one trial.
bool OneTrial(V v) {
    return std::floor(v.P(2) + 0.5) == 1.0;
}
bool PowerOverflows(V v) {
    return WeibullPowerOverflows(v.P(2), v.P(3));
}
// This must stay the exact opposite of PowerOverflows. The two Weibull rows use one each, so a
// model matches exactly one of them and can neither fall between them nor fit both.
bool PowerFits(V v) {
    return !PowerOverflows(v);
}
// The moments are computed only to learn whether they exist; the row's own reads compute them for
// the text. A sigma of 12 is turned away here, so no expression is built from moments that could
// not be formed.
int LognormalGuard(V v) {
    double m = 0, s = 0;
    return LognormalMeanSd(v.P(2), v.P(3), m, s) ? RepResult::Built : RepResult::NotFeasible;
}

// A small package in the shape the real ones take: a table of rows over the generic writer.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli},
     .expression = "(RA($)<%)",
     .reads = {RepVal::P1},
     .when = OneTrial},
    {.codes = {fc::Binomial, fc::Bernoulli},
     .setup = "ASSIGN: <T1>=0: <T2>=#;\\WHILE: <T2> > 0;\\ASSIGN: <T1>=<T1>+(RA($)<%):\\ENDWHILE;",
     .expression = "<T1>",
     .where = "<T1> and <T2> are temporary variables or attributes",
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Exponential}, .expression = "EXPO(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    // A value of the row's own, written in place.
    {.codes = {fc::Geometric}, .expression = "AINT(%*LN(RA($)))", .reads = {[](V v) {
                                                                      // For p = 0.5 this is 1 / ln 0.5 = -1.442695, the
                                                                      // factor in front of LN in the expected text.
                                                                      return 1.0 / std::log(1.0 - v.P(1));
                                                                  }}},
    {.codes = {fc::Lognormal},
     .expression = "LOGN(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1,
     .check = LognormalGuard},
    {.codes = {fc::Weibull, fc::Rayleigh},
     .expression = "WEIBULL(%, %, $)",
     .reads = {RepVal::WeibullScalePower, RepVal::P3},
     .shift = RepVal::P1,
     .when = PowerFits},
    {.codes = {fc::Weibull, fc::Rayleigh},
     .expression = "WEIBULL(%, %, $)",
     .reads = {RepVal::One, RepVal::P3},
     .shift = RepVal::P1,
     .scale = RepVal::P2,
     .when = PowerOverflows},
    {.codes = {fc::Beta, fc::PowerFunction},
     .expression = "BETA(%, %, $)",
     .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1,
     .scale = RepVal::Range},
    {.codes = {fc::Gamma, fc::Erlang, fc::ChiSquare},
     .setup = "K=%",
     .expression = "GAMM(%, $)",
     .where = "L=%",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}},
    {.codes = {fc::Normal, fc::Error},
     .expression = "NORM(%, %, $)",
     .reads = {RepVal::P1, RepVal::P2},
     .note = true},
};
// The note is written only for rows that ask for it with .note, which in this table is the Normal
// row alone.
constexpr PackagePolicy kPolicy{.note = "See the manual."};
constexpr PackagePolicy kStrictPolicy{.operatorStyle = 1, .refuseCategory3Location = true};

class uCS_TestPackage final : public uCSimulation {
public:
    explicit uCS_TestPackage(const PackagePolicy& policy = kPolicy) : m_policy(policy) {
        // Room for the values a representation fills. The longest reads list in the rows has three
        // entries, and a breakdown pair fills four.
        AllocateParams(8);
        SetSoftware(1);
    }
    int RepresentModel(const RepModelView& model) override {
        // Rows are tried from the top and the first that fits wins. The one-trial Binomial row
        // must therefore stand above the unguarded one, which would otherwise take every Binomial
        // model.
        return RepresentFromRows(*this, model, kRows, m_policy);
    }
    void WriteToTable(RepTable& t) override { WriteExpressionTable(t); }
    void WriteToGrid(RepGridSink& g) override { WriteExpressionGrid(g); }
    int BuildBreakdown(const RepModelView& down, const RepModelView& busy, const std::string& text) override {
        // One row serves both halves of the pair. It names no shift, yet the down time's location
        // still reaches the text, because the pair helper takes the locations itself.
        return RepresentBreakdownPair(*this, down, busy, text,
                                      {.expression = "GAMM(%, %, $)", .reads = {RepVal::P2, RepVal::P3}});
    }
    void WriteBreakdownTable(RepTable& t) override { WriteBreakdownExpressionTable(t); }

private:
    PackagePolicy m_policy;
};

std::vector<std::string> MainRows(uCSimulation& rep) {
    TableFixture f;
    rep.WriteToTable(f.rep);
    std::vector<std::string> out;
    // Row 2 holds the title, so only what lies below it is compared.
    for (const auto& [row, col, text] : TextCells(f.table))
        if (row > 2) out.push_back(text);
    return out;
}
} // namespace

TEST(FamilyRows, GenericWriterGoldens) {
    struct Case {
        RepModelData model;
        int code;
        std::vector<std::string> rows; // labels and text rows below the title
    } cases[] = {
        {{fc::Binomial, {0.3, 1.0}, "1 - Binomial"}, 0, {"Use:", "(RA(<stream>)<0.300000)"}},
        {{fc::Binomial, {0.3, 2.0}, "1 - Binomial"},
         0,
         {"First do:", "ASSIGN: <T1>=0: <T2>=2;", "WHILE: <T2> > 0;",
          "ASSIGN: <T1>=<T1>+(RA(<stream>)<0.300000):", "ENDWHILE;", "Then use:", "<T1>",
          "Where:", "<T1> and <T2> are temporary variables or attributes"}},
        {{fc::Exponential, {2.0, 3.0}, "1 - Exponential"},
         0,
         {"Use:", "2.000000 + EXPO(3.000000, <stream>)"}},
        {{fc::Exponential, {0.0, 3.0}, "1 - Exponential"}, 0, {"Use:", "EXPO(3.000000, <stream>)"}},
        {{fc::Geometric, {0.5}, "1 - Geometric"}, 0, {"Use:", "AINT(-1.442695*LN(RA(<stream>)))"}},
        {{fc::Lognormal, {0.0, 1.0, 0.5}, "1 - Lognormal"},
         0,
         {"Use:", "LOGN(3.080217, 1.641572, <stream>)"}},
        {{fc::Lognormal, {0.0, 0.0, 12.0}, "1 - Lognormal"}, RepResult::NotFeasible, {}},
        {{fc::Weibull, {0.0, 2.0, 3.0}, "1 - Weibull"}, 0, {"Use:", "WEIBULL(8.000000, 3.000000, <stream>)"}},
        {{fc::Weibull, {0.0, 100.0, 16.0}, "1 - Weibull"},
         0,
         {"Use:", "100.000000 * WEIBULL(1.000000, 16.000000, <stream>)"}},
        {{fc::Beta, {2.0, 5.0, 1.5, 2.5}, "1 - Beta"},
         0,
         {"Use:", "2.000000 + 3.000000 * BETA(1.500000, 2.500000, <stream>)"}},
        {{fc::Gamma, {1.0, 2.0, 3.0}, "1 - Gamma"},
         0,
         {"First do:", "K=3.000000", "Then use:", "GAMM(2.000000, <stream>)", "Where:", "L=1.000000"}},
        {{fc::Normal, {1.0, 2.0}, "1 - Normal"},
         0,
         {"Use:", "NORM(1.000000, 2.000000, <stream>)", "Note:", "See the manual."}},
        {{fc::Cauchy, {0.0, 1.0}, "1 - Cauchy"}, RepResult::NotAvailable, {}},
    };
    for (Case& c : cases) {
        // The last parameter tells apart cases of one family, such as the Binomial with 1 and with
        // 2 trials. It needs a nonempty parameter list.
        SCOPED_TRACE(c.model.displayName + " " + std::to_string(c.model.stored.back()));
        uCS_TestPackage rep;
        ASSERT_EQ(rep.RepresentModel(c.model), c.code);
        if (c.code != RepResult::Built) {
            // A refused model must leave no template behind, so nothing is left for a writer to
            // print.
            EXPECT_TRUE(rep.m_expressionTemplate.empty());
            continue;
        }
        EXPECT_EQ(rep.m_modelName, c.model.displayName);
        EXPECT_EQ(MainRows(rep), c.rows);
    }
}

TEST(FamilyRows, PolicyLocationRuleAndOperatorStyle) {
    uCS_TestPackage strict(kStrictPolicy);
    EXPECT_EQ(strict.RepresentModel(RepModelData(fc::Exponential, {2.0, 3.0})), RepResult::LocationNotZero);
    // The same object is used again after a refusal, so an earlier failure must not stick.
    // Location 0 passes the strict rule, and the overflowing power brings the outer scale that
    // shows operator style 1: the call is put in parentheses.
    EXPECT_EQ(strict.RepresentModel(RepModelData(fc::Weibull, {0.0, 100.0, 16.0})), RepResult::Built);
    EXPECT_EQ(strict.m_operatorStyle, 1);
    EXPECT_EQ(MainRows(strict),
              (std::vector<std::string>{"Use:", "100.000000 * (WEIBULL(1.000000, 16.000000, <stream>))"}));
    // Categories other than 3 have no location rule.
    EXPECT_EQ(strict.RepresentModel(RepModelData(fc::Normal, {5.0, 1.0})), RepResult::Built);
}

TEST(FamilyRows, BreakdownPair) {
    uCS_TestPackage rep;
    const RepModelData down(fc::Gamma, {1.5, 4.0, 5.0});
    const RepModelData busy(fc::Gamma, {0.0, 2.0, 3.0});
    ASSERT_EQ(rep.RepresentBreakdown(down, busy, "Machine 1"), RepResult::Built);
    EXPECT_EQ(rep.FilledParamCount(), 4);
    // The busy time's values come first, although the down time is the first argument. The writer
    // reads in the same order, so busy lands in row 7 and down in row 13, and its location 1.5
    // goes into the second shift.
    EXPECT_EQ(std::vector<double>(rep.m_params.begin(), rep.m_params.begin() + 4),
              (std::vector<double>{2, 3, 4, 5}));
    EXPECT_EQ(rep.m_shift, 0.0);
    EXPECT_EQ(rep.m_shift2, 1.5);
    TableFixture f(54510_sid);
    rep.WriteBreakdownTable(f.rep);
    EXPECT_EQ(f.table.Text(7, 3), "GAMM(2.000000, 3.000000, <stream>)");
    EXPECT_EQ(f.table.Text(13, 3), "1.500000 + GAMM(4.000000, 5.000000, <stream>)");
    const RepConsumption c = MeasureConsumption(rep, RepWriter::Breakdown);
    EXPECT_TRUE(c.Exact()) << c.filled << " " << c.read;
}

// ---------------------------------------------------------------- real models

namespace {
// Builds a model of the program from plain values. The result is null if the factory does not know
// the code, so callers should check it. Missing values stay 0 and entries past the fourth are
// ignored.
std::unique_ptr<uCModel> RealModel(int code, std::vector<double> values) {
    auto m = CreateModel(code);
    if (!m) return m;
    int status[kMaxParameters] = {3, 3, 3, 3};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size() && i < 4; ++i)
        v[i] = values[i];
    m->SetParameters(status, v);
    m->SetNumber(2);
    return m;
}
} // namespace

TEST(ModelView, AdapterGivesWhatTheModelSays) {
    for (int code :
         {fc::Exponential, fc::Gamma, fc::ChiSquare, fc::Lognormal, fc::Weibull, fc::Normal, fc::Error}) {
        SCOPED_TRACE(code);
        auto m = RealModel(code, {0.5, 2.0, 3.0});
        ASSERT_TRUE(m);
        const ModelView view(*m);
        EXPECT_EQ(view.FamilyCode(), code);
        EXPECT_EQ(view.Category(), code / 100);
        EXPECT_EQ(view.DisplayName(), m->DisplayName());
        EXPECT_EQ(view.EstimatedParameterCount(), m->EstimatedParameterCount());
        for (int form : {0, 1}) {
            int n = 0, st[4];
            double want[4] = {};
            m->GetParameters(&n, st, want, form);
            // The nines reveal slots that the view leaves alone: it must overwrite all four, with
            // 0 beyond the model's own count.
            double got[4] = {9, 9, 9, 9};
            EXPECT_EQ(view.Parameters(RepParameterForm(form), got), n);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(got[i], i < n ? want[i] : 0.0) << form << " " << i;
        }
        EXPECT_TRUE(view.PointValues().empty());
    }
    // Points handed in by the caller that built them.
    const std::vector<double> v = {1, 2}, p = {0.5, 1};
    auto m = RealModel(fc::Normal, {0, 1});
    const ModelView withPoints(*m, v, p);
    // Equal addresses show that the view refers to the caller's vectors and does not copy them, so
    // the vectors have to outlive it.
    EXPECT_EQ(withPoints.PointValues().data(), v.data());
}

// After any representation that returns 0, writing it reads exactly the values
// that were filled: for fakes and real models, for the table and the grid.
TEST(FamilyRows, ConsumptionCheck) {
    std::vector<std::unique_ptr<RepModelView>> views;
    std::vector<std::unique_ptr<uCModel>> models;
    const std::vector<std::pair<int, std::vector<double>>> fakes = {
        {fc::Binomial, {0.3, 1}},          {fc::Binomial, {0.3, 7}},
        {fc::Bernoulli, {0.2, 1}},         {fc::Beta, {2, 5, 1.5, 2.5}},
        {fc::PowerFunction, {0, 1, 2, 1}}, {fc::Erlang, {0, 1, 3}},
        {fc::Rayleigh, {1, 100, 16}},      {fc::Cauchy, {0, 1}},
    };
    for (const auto& [code, values] : fakes)
        views.push_back(std::make_unique<RepModelData>(code, values, "fake"));
    const std::vector<std::pair<int, std::vector<double>>> reals = {
        {fc::Exponential, {0, 3}},    {fc::Exponential, {2, 3}},    {fc::Gamma, {1, 2, 3}},
        {fc::ChiSquare, {0, 2, 2.5}}, {fc::Lognormal, {0, 1, 0.5}}, {fc::Lognormal, {0, 0, 12}},
        {fc::Weibull, {0, 2, 3}},     {fc::Weibull, {0, 100, 16}},  {fc::Normal, {1, 2}},
        {fc::Error, {1, 2}},
    };
    for (const auto& [code, values] : reals) {
        // The models sit behind pointers, so growing this vector does not move an object that a
        // view was already built on.
        models.push_back(RealModel(code, values));
        ASSERT_TRUE(models.back()) << code;
        views.push_back(std::make_unique<ModelView>(*models.back()));
    }
    int built = 0;
    for (const auto& view : views) {
        for (const PackagePolicy* policy : {&kPolicy, &kStrictPolicy}) {
            uCS_TestPackage rep(*policy);
            // Refusals are expected here and skipped. The Cauchy has no row, the Lognormal with
            // sigma 12 has no finite moments to write, and the strict policy also turns down some
            // locations.
            if (rep.RepresentModel(*view) != RepResult::Built) continue;
            ++built;
            // Both writers run on the same object, so writing a table must not use up the values
            // the grid needs afterwards.
            for (RepWriter w : {RepWriter::Table, RepWriter::Grid}) {
                const RepConsumption c = MeasureConsumption(rep, w);
                EXPECT_TRUE(c.Exact()) << view->FamilyCode() << ": filled " << c.filled << ", read " << c.read
                                       << ", overruns " << c.overruns;
            }
        }
    }
    // Keeps the loop from passing because nearly everything was skipped. Of the 18 models two are
    // refused under either policy, so one policy alone gives at most 16 and both must contribute.
    EXPECT_GE(built, 20);
    // A class whose template asks for more than it filled is caught.
    uCS_TestPackage faulty;
    ASSERT_EQ(faulty.RepresentModel(RepModelData(fc::Normal, {1, 2})), RepResult::Built);
    // The Normal row fills two values and its expression reads both, so this extra placeholder
    // asks for a third. It proves that the check can fail.
    faulty.m_whereTemplate = "extra %";
    EXPECT_FALSE(MeasureConsumption(faulty, RepWriter::Table).Exact());
}
