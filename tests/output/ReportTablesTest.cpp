// The standard reports of a data set and its models, read cell by cell.
// Reference values: tests/output/data/report_tables_reference.py (SciPy) and
// Boost.Math's students_t quantile; the percentiles are worked by hand.

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ReportTables.h"
#include "output/TextReport.h"

using namespace kv;

namespace {

// Builds the sample through the constructor, which also fills the summary fields the tests read
// later, such as m_mean and m_kurtosis. The default of -1 keeps the constructor's own choice of
// integer or real valued data; 0 or more overwrites that flag after construction, so integers like
// 1 to 10 can be reported as real valued.
uCSample MakeSample(std::vector<double> v, const char* name, int continuous = -1) {
    uCSample s(v.data(), int(v.size()));
    s.m_strName = name;
    if (continuous >= 0) s.m_bContinuous = continuous;
    return s;
}

std::vector<double> OneToTen() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

// The texts of a row: column 1 up to `cols`.
std::vector<std::string> Row(const ReportTable& t, int row, int cols = 4) {
    // Table rows and columns count from 1, so the returned vector's index 0 holds column 1.
    // Comparing the whole vector also catches text left in a column that should be empty.
    std::vector<std::string> out;
    for (int c = 1; c <= cols; ++c)
        out.push_back(t.Text(row, c));
    return out;
}

using Cells = std::vector<std::string>;

// Gives each of the four parameters the same status and pads missing values with 0. The copy loop
// has no bound of its own, so `values` must not hold more than kMaxParameters entries. `number` is
// what the tables print before the model's name, and it is independent of the model's place in a
// vector.
std::unique_ptr<uCModel> MakeModel(int code, std::vector<double> values, int status = kStatusKnown,
                                   int number = 0) {
    auto m = CreateModel(code);
    int st[kMaxParameters] = {status, status, status, status};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size(); ++i)
        v[i] = values[i];
    m->SetParameters(st, v);
    m->SetNumber(number);
    return m;
}

} // namespace

// ------------------------------------------------------------ percentiles

TEST(SamplePercentile, InterpolatesBetweenTheLastMembersOfTieGroups) {
    const uCSample ten = MakeSample(OneToTen(), "1..10");
    // With n values the position is b = p(n - 1), counted from index 0: 0.99 x 9 = 8.91 lies 0.91
    // of the way from the 9 at index 8 to the 10 at index 9.
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.99), 9.91); // b = 8.91
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.01), 1.09); // b = 0.09
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 1.0), 10.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.5), 5.5);

    // Ties at the bottom: the first point of the function is the last 1.
    const uCSample ties = MakeSample({1, 1, 1, 2, 3, 4, 5, 6, 7, 8}, "ties");
    // Here b = 0.09 falls before index 2, the last of the three 1s, so the result is held at the
    // minimum instead of being interpolated.
    EXPECT_DOUBLE_EQ(SamplePercentile(ties, 0.01), 1.0);
    // b = 2.7 lies between the last 1 (index 2) and the 2 (index 3).
    EXPECT_DOUBLE_EQ(SamplePercentile(ties, 0.3), 1.7);
    // A tie group inside: 1 2 2 2 3 ...: b = 2 (p = 2/9) reaches from the
    // 1 at index 0 to the last 2 at index 3, so d = 2/3.
    const uCSample inner = MakeSample({1, 2, 2, 2, 3, 4, 5, 6, 7, 8}, "inner");
    // The plain value at index 2 would be 2; measuring from the ends of the tie groups gives 1 +
    // 2/3 instead, which is what sets this rule apart from ordinary interpolation.
    EXPECT_NEAR(SamplePercentile(inner, 2.0 / 9.0), 1.0 + 2.0 / 3.0, 1e-14);
    // Out-of-range and missing probabilities are held to the ends.
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, -1.0), 1.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 2.0), 10.0);
    // A NaN fails every ordered comparison, so it needs a defined outcome: it goes to the lower
    // end, as a negative probability does.
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, std::nan("")), 1.0);
}

// ------------------------------------------------------------ t quantiles

TEST(MeanHalfLength, TQuantileAgreesWithBoostAndScipy) {
    // p, degrees of freedom, SciPy stats.t.ppf(p, nu)
    struct Case {
        double p;
        int nu;
        double scipy;
    } cases[] = {
        {0.975, 9, 2.2621571627409915},   {0.95, 1, 6.3137515148009324},   {0.995, 2, 9.9248432009180707},
        {0.975, 29, 2.045229642132703},   {0.9995, 4, 8.6103015813798986}, {0.95, 99, 1.6603911559963895},
        {0.975, 999, 1.9623414611334487},
    };
    for (const Case& c : cases) {
        // A data set of nu + 1 values with variance exactly n: the half-length is t.
        const int n = c.nu + 1;
        std::vector<double> v(size_t(n), 0.0);
        uCSample s = MakeSample(OneToTen(), "t");
        // The half-length is t x sqrt(variance / n), so a variance equal to n makes the root 1 and
        // leaves the bare t quantile. The ten stored values no longer match these fields, so the
        // check relies on MeanHalfLength working from the summary fields.
        s.m_nCount = n;
        s.m_realCount = n;
        s.m_variance = n;
        // Turns the one-sided probability into a two-sided confidence level in percent: p = 0.975
        // leaves 0.025 in each tail and gives 95, and p = 0.9995 gives 99.9.
        const double level = 100.0 * (1.0 - 2.0 * (1.0 - c.p));
        const double t = MeanHalfLength(s, level);
        const double boostT = boost::math::quantile(boost::math::students_t(c.nu), c.p);
        // The tolerance is relative, since the expected quantiles run from about 1.6 to 9.9. Two
        // independent references guard against an error in the typed constants.
        EXPECT_NEAR(t, c.scipy, 1e-10 * c.scipy) << c.p << " " << c.nu;
        EXPECT_NEAR(t, boostT, 1e-10 * boostT) << c.p << " " << c.nu;
    }
    uCSample s = MakeSample(OneToTen(), "t");
    // SciPy: 2.2621571627409915 * sqrt(9.1666.../10)
    EXPECT_NEAR(MeanHalfLength(s, 95.0), 2.16585059, 1e-8);
    // 1.1e99 stands for an unbounded result, and TextComposer::RealText prints it as "infinity".
    // Level 100 would need an infinite quantile. Level 0 would work out to t = 0, yet it gets the
    // same marker, as does NaN, so callers must not take the marker as a sign of a high level.
    EXPECT_EQ(MeanHalfLength(s, 100.0), 1.1e99);
    EXPECT_EQ(MeanHalfLength(s, 0.0), 1.1e99);
    EXPECT_EQ(MeanHalfLength(s, std::nan("")), 1.1e99);
}

// ------------------------------------------------------------ data summary

TEST(DataSummaryTable, ExtendedContinuousOneToTenMatchesCellByCell) {
    // Integer values treated as real valued, as a dialog may set it.
    const uCSample s = MakeSample(OneToTen(), "one-to-ten", 1);
    ReportTable t;
    const ReportWindowHints hints =
        FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 1, 95.0);
    // The blanks matter: a real number puts a single space in columns 3 and 4, while whole numbers
    // and plain texts leave those cells empty. The variance divides by n - 1, 82.5 / 9 = 9.16667,
    // and the coefficient of variation is sqrt(9.16667) / 5.5 = 0.55048.
    const std::vector<Cells> expected = {
        {"  Data Characteristic", "  Value", "", ""},
        {"", "", "", ""},
        {"  Source file", "one-to-ten", "", ""},
        {"  Observation type", "Real valued", "", ""},
        {"  Number of observations", "10", "", ""},
        {"  Minimum observation", "1", "", ""}, // integer valued: the whole number
        {"  Maximum observation", "10", "", ""},
        {"  Mean", "5.50000", " ", " "},
        {"  95.0% c.i. half-length", "2.16585", " ", " "},
        {"  Median", "5.50000", " ", " "},
        {"  Variance", "9.16667", " ", " "},
        {"  Coefficient of variation", "0.55048", " ", " "},
        {"  Skewness", "0.00000", " ", " "},
        {"  Kurtosis", "-1.20000", " ", " "},
        {"  1st percentile", "1.09000", " ", " "},
        {"  5th percentile", "1.45000", " ", " "},
        {"  10th percentile", "1.90000", " ", " "},
        {"  90th percentile", "9.10000", " ", " "},
        {"  95th percentile", "9.55000", " ", " "},
        {"  99th percentile", "9.91000", " ", " "},
    };
    // The size is asserted before the loop so that a wrong row plan stops the test here rather
    // than showing up as a string of cell mismatches.
    ASSERT_EQ(t.Rows(), 20);
    ASSERT_EQ(t.Cols(), 4);
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(Row(t, r), expected[size_t(r - 1)]) << "row " << r;
    EXPECT_EQ(t.Cell(1, 1).preferenceText, 1);
    // Row 20 carries text 22: a label's number follows the list of texts, not the row, because the
    // row plan leaves out labels that do not apply to this data set.
    EXPECT_EQ(t.Cell(20, 1).preferenceText, 22);
    // The cell keeps the unrounded number next to its text, together with the way it was asked to
    // be formatted, so the value can be checked without parsing "5.50000".
    EXPECT_EQ(t.Cell(8, 2).request, NumberRequest::RealParts);
    EXPECT_DOUBLE_EQ(t.Cell(8, 2).number, 5.5);
    // The explicit height of 14 starts at row 12. The shorter integer table in the next test has
    // 12 rows and reads 0 even for its last one, so the row number alone does not decide the
    // height.
    EXPECT_EQ(t.RowHeight(11), 0.0);
    for (int r = 12; r <= 20; ++r)
        EXPECT_EQ(t.RowHeight(r), 14.0);
    EXPECT_EQ(t.ColWidth(2), 21.0);
    EXPECT_EQ(hints.layoutHint[2], 2);
    EXPECT_TRUE(hints.verticalScrollBar);
}

// Worked by hand: the values add up to 54, so the mean is 5.4; the squared deviations add up to
// 26.4, so the variance is 26.4 / 9 = 2.93333 and the Lexis ratio 2.93333 / 5.4 = 0.54321. With
// the extended flag at 0 there is no confidence interval row and no kurtosis.
TEST(DataSummaryTable, StandardIntegerSetShowsWholeMinimumAndLexisRatio) {
    const uCSample s = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
    // No override was passed to MakeSample, so the expected rows depend on the constructor having
    // recognised the values as integers. The assertion separates a failure there from one in the
    // table.
    ASSERT_EQ(s.m_bContinuous, 0);
    ReportTable t;
    const ReportWindowHints hints =
        FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 0, 95.0);
    const std::vector<Cells> expected = {
        {"  Data Characteristic", "  Value", "", ""},
        {"", "", "", ""},
        {"  Source file", "counts", "", ""},
        {"  Observation type", "Integer valued", "", ""},
        {"  Number of observations", "10", "", ""},
        {"  Minimum observation", "3", "", ""},
        {"  Maximum observation", "9", "", ""},
        {"  Mean", "5.40000", " ", " "},
        {"  Median", "5.00000", " ", " "},
        {"  Variance", "2.93333", " ", " "},
        {"  Lexis ratio (var./mean)", "0.54321", " ", " "},
        {"  Skewness", "0.87581", " ", " "}, // SciPy skew(bias=False) 0.8758113122
    };
    ASSERT_EQ(t.Rows(), 12);
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(Row(t, r), expected[size_t(r - 1)]) << "row " << r;
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(t.RowHeight(r), 0.0);
    EXPECT_FALSE(hints.verticalScrollBar);

    // Extended discrete: 14 rows, kurtosis but no percentiles.
    FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 1, 90.0);
    // The same table is filled again, so the filler must replace the earlier 12-row plan rather
    // than add to it. The confidence interval row enters at 9 and moves the Lexis ratio from row
    // 11 to row 12; kurtosis takes the new last row.
    ASSERT_EQ(t.Rows(), 14);
    EXPECT_EQ(Row(t, 9), (Cells{"  90.0% c.i. half-length", "0.99282", " ", " "})); // SciPy 0.9928186577
    EXPECT_EQ(Row(t, 12), (Cells{"  Lexis ratio (var./mean)", "0.54321", " ", " "}));
    EXPECT_EQ(Row(t, 14), (Cells{"  Kurtosis", "1.13231", " ", " "})); // SciPy 1.132305195
}

TEST(DataSummaryTable, MeanZeroShowsAnUnboundedRatioAndTheDataSetsMoments) {
    const uCSample s = MakeSample({-5.5, -4, -3, -2, -1, 1, 2, 3, 4, 5.5}, "centred");
    // The values are whole numbers and halves in opposite pairs, which doubles hold exactly, so
    // the mean is exactly 0 and not merely small. A rounding residue would test a huge ratio
    // instead of a division by zero.
    ASSERT_EQ(s.m_mean, 0.0);
    ReportTable t;
    FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 1, 95.0);
    EXPECT_EQ(Row(t, 12), (Cells{"  Coefficient of variation", "infinity", " ", " "}));
    // Skewness and kurtosis are defined for a mean of 0: the data set's values.
    EXPECT_EQ(t.Text(13, 2), "0.00000");
    EXPECT_NE(t.Text(14, 2), "infinity");
    // Compares with the sample's own field, so an unbounded ratio two rows above must not spill
    // over into the moments.
    EXPECT_DOUBLE_EQ(t.Cell(14, 2).number, s.m_kurtosis);
}

TEST(DataSummaryTable, RatioOutsideTheShowableRangeIsInfinity) {
    uCSample s = MakeSample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}, "tiny mean");
    // The summary field is overwritten to reach a ratio these values could not give themselves.
    // The standard deviation is about 3.1, so the ratio stays just below 1e99 in size.
    s.m_mean = -1e-98; // sd / |mean| ~ 3e98, still showable
    ReportTable t;
    FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 0, 95.0);
    EXPECT_NE(t.Text(11, 2), "-infinity");
    s.m_mean = -1e-99 * 2;
    // The standard deviation becomes 1e50 and the mean is -2e-99, so the ratio is about 5e148 in
    // size. The text takes the minus sign from the mean, and it has no blank after the sign,
    // unlike the "- infinity" of TextComposer.
    s.m_variance = 1e100; // log ratio above 99
    FillDataSummaryTable(t, DefaultReportTexts(kDataSummaryLayout), s, 0, 95.0);
    EXPECT_EQ(t.Text(11, 2), "-infinity");
}

// ------------------------------------------------------------ fitted models

TEST(ModelTable, ListsModelsByNumberWithStatusesAndRules) {
    std::vector<std::unique_ptr<uCModel>> models;
    // Model 2 goes in before model 1, so the expected rows show that the list is ordered by model
    // number and not by position in the vector. One parameter for the Poisson and three for the
    // lognormal, below one heading row, make the five rows.
    models.push_back(MakeModel(FamilyCode::Lognormal, {0.0, std::log(4.0), 0.5}, kStatusML, 2));
    models.push_back(MakeModel(FamilyCode::Poisson, {3.25}, kStatusKnown, 1));
    ReportTable t;
    const ReportWindowHints hints = FillModelTable(t, DefaultReportTexts(kModelListLayout), models);
    ASSERT_EQ(t.Rows(), 5);
    EXPECT_EQ(Row(t, 1, 6), (Cells{"  Model", "  Parameters", "", "", "", ""}));
    EXPECT_EQ(Row(t, 2, 6), (Cells{"  1 - Poisson", "  Lambda", "Known", "3.25000", " ", " "}));
    EXPECT_EQ(t.Text(3, 1), "  2 - Lognormal(E)"); // the display name marks an estimated location
    // The lognormal's second parameter is listed as its exponential.
    EXPECT_EQ(Row(t, 4, 6), (Cells{"", "  Scale", "ML estimate", "4.00000", " ", " "}));
    EXPECT_EQ(t.Text(5, 3), "ML estimate");
    EXPECT_EQ(t.Cell(4, 2).preferenceText, 10);
    // The rule belongs under the last parameter row of each model: row 2 for the Poisson, row 5
    // for the lognormal. Row 3 lies inside the lognormal's block and must have no border at all,
    // hence the comparison of the full value there instead of one masked bit.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(t.Cell(2, c).borders & kBorderBottom, kBorderBottom);
        EXPECT_EQ(t.Cell(5, c).borders & kBorderBottom, kBorderBottom);
        EXPECT_EQ(t.Cell(3, c).borders, 0);
    }
    EXPECT_EQ(t.RowHeight(3), 14.0);
    const double widths[] = {20, 15, 14, 13, 2, 4};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(t.ColWidth(c), widths[c - 1]);
    EXPECT_EQ(hints.layoutHint[2], 7);
}

// ------------------------------------------------------------ automated-fitting results

TEST(RelativeScore, RangeAndSingleModel) {
    // A score is a sum of ranks counted from 0, so the worst possible is (models - 1) x measures,
    // and the result is 100 x (1 - score / worst). For 3 models and 3 measures the worst is 6, so
    // a score of 3 gives 50. A single model makes the worst 0; it gets 100 whatever its score,
    // which avoids the division.
    EXPECT_EQ(RelativeScore(0.0, 2, 4), 100.0);
    EXPECT_EQ(RelativeScore(4.0, 2, 4), 0.0);
    EXPECT_EQ(RelativeScore(7.0, 1, 4), 100.0);
    EXPECT_DOUBLE_EQ(RelativeScore(3.0, 3, 3), 50.0);
    EXPECT_EQ(RelativeScore(99.0, 3, 3), 0.0); // held to the range
    EXPECT_EQ(RelativeScore(-1.0, 3, 3), 100.0);
}

TEST(ShownModels, BestThreeWithTheEvaluatedModelSubstituted) {
    const std::vector<double> scores = {3, 1, 4, 0, 2};
    // Low scores are best, so the order here is 3, 1, 4, 0, 2. The evaluated model, given as an
    // index from 0, changes the list just when it is outside the best three, and then it takes the
    // third place.
    EXPECT_EQ(ShownModels(scores, 5, 3), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(ShownModels(scores, 5, 0), (std::vector<int>{3, 1, 0})); // fourth best takes third place
    EXPECT_EQ(ShownModels(scores, 5, 2), (std::vector<int>{3, 1, 2}));
    // Equal scores keep the order of the models, and with fewer than three models the list is
    // simply shorter.
    EXPECT_EQ(ShownModels(std::vector<double>{5, 5}, 2, 1), (std::vector<int>{0, 1}));
}

namespace {

// Owns the sample, models, scores and table of one report, so a test can change any of them and
// fill again. The default sample is 1 to 10 as real values with mean 5.5, the mean behind the
// expected mean errors in the continuous tests.
struct InfoFixture {
    uCSample sample = MakeSample(OneToTen(), "one-to-ten", 1);
    std::vector<std::unique_ptr<uCModel>> models;
    std::vector<double> scores;
    ReportTable table;

    ReportWindowHints Fill(int evaluate, bool advanced, bool discrete = false) {
        // The source refers to the fixture's sample and models without owning them: a vector of
        // unique_ptr cannot be copied. It lives for this one call, during which the fixture must
        // stay unchanged.
        ModelInfoSource src;
        src.sample = &sample;
        src.models = models;
        src.scores = scores;
        // The number of measures sets the worst score and so the scale of the relative scores. It
        // must agree with the scores a test supplies: 4.0 is the worst of two models on four
        // measures, 3.0 on three.
        src.measureCount = discrete ? 3 : 4;
        src.evaluateIndex = evaluate;
        src.advancedMode = advanced;
        const ReportTexts texts = DefaultReportTexts(kModelListLayout);
        return discrete ? FillModelInfoTableDiscrete(table, texts, src)
                        : FillModelInfoTable(table, texts, src);
    }
};

} // namespace

TEST(ModelInfoTable, TwoModelsStandardModeRowPlan) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.0, 3.0}, kStatusML, 1));
    f.models.push_back(MakeModel(FamilyCode::Exponential, {0.0, 5.5}, kStatusML, 2));
    f.scores = {0.0, 4.0}; // model 1 best on every measure
    const ReportWindowHints hints = f.Fill(0, false);
    const ReportTable& t = f.table;

    EXPECT_EQ(t.Text(3, 2), "   Relative Evaluation of Candidate Models");
    EXPECT_EQ(t.Text(5, 4), "Relative");
    EXPECT_EQ(Row(t, 6, 5), (Cells{"", "", "  Model", "Score", "  Parameters"}));
    EXPECT_EQ(Row(t, 8, 8),
              (Cells{"", "", "  1 - Normal", "  100.00   ", "  Location", "5.00000", " ", " "}));
    EXPECT_EQ(Row(t, 9, 8), (Cells{"", "", "", "", "  Scale", "3.00000", " ", " "}));
    // Two models and four measures make 4 the worst score, so this model gets 0.00. The padding
    // around the score is part of the cell's text.
    EXPECT_EQ(Row(t, 10, 8),
              (Cells{"", "", "  2 - Exponential(E)", "    0.00   ", "  Location", "0.00000", " ", " "}));
    EXPECT_EQ(t.Text(11, 5), "  Scale");
    // The range sentence.
    const int R = 12, S = R + 2, T = S + 3;
    // R is the row just below the model list: 8 + 2 + 2 parameter rows = 12. S = 14 and T = 17
    // start the later sections, so every row below the list moves with the number of parameter
    // rows, while its distance from S or T stays the same.
    EXPECT_EQ(t.Text(R + 1, 2), "   2 models are defined with scores between 0.00 and 100.00");
    // Rules: above each model and below the list across 3..8, the list's
    // vertical lines, and the double rules across 1..10.
    for (int c = 3; c <= 8; ++c)
        for (int r : {8, 10, R})
            EXPECT_TRUE(t.Cell(r, c).borders & kBorderTop) << r << "," << c;
    EXPECT_FALSE(t.Cell(9, 3).borders & kBorderTop);
    // The left edge of column 9 draws the line that closes the list on the right, after column 8.
    for (int r = 8; r <= 11; ++r)
        for (int c : {3, 4, 5, 9})
            EXPECT_TRUE(t.Cell(r, c).borders & kBorderLeft) << r << "," << c;
    // A border above and below one very low row shows as a double rule; the height of 2.0 checked
    // for S + 1 below is what keeps the two lines close together.
    for (int c = 1; c <= 10; ++c)
        for (int r : {S + 1, S + 9})
            EXPECT_EQ(t.Cell(r, c).borders, kBorderTop | kBorderBottom);
    // Heights of the preparation and of the spacer rows.
    EXPECT_EQ(t.RowHeight(1), 2.5);
    EXPECT_EQ(t.RowHeight(4), 2.5);
    EXPECT_EQ(t.RowHeight(7), 2.5);
    EXPECT_EQ(t.RowHeight(8), 14.0);
    EXPECT_EQ(t.RowHeight(R), 5.5);
    EXPECT_EQ(t.RowHeight(S + 1), 2.0);
    for (int r : {S + 2, S + 4, S + 8, S + 10, S + 12, S + 15})
        EXPECT_EQ(t.RowHeight(r), 5.5) << r;
    // Absolute evaluation; the models are not ranked, so no evaluation is possible.
    EXPECT_EQ(t.Text(T, 2), "   Absolute Evaluation of Model  1 - Normal");
    // Scores alone do not count as a ranking: the fixture supplies scores but never ranks the
    // models, so the table falls back to this message.
    EXPECT_EQ(t.Text(T + 2, 2),
              "   An evaluation is not currently possible.  You must first rank all models.");
    EXPECT_EQ(t.Text(T + 4, 2), "                     See Help for more information.");
    EXPECT_EQ(t.Text(T + 8, 2), "   Additional Information about Model 1 - Normal");
    // Standard mode: no Anderson-Darling rows; the mean error 5.5 - 5 = 0.5 at T+10/11.
    EXPECT_EQ(t.Text(T + 10, 2), "   \"Error\" in the model mean");
    EXPECT_EQ(t.Text(T + 11, 2), "   relative to the sample mean");
    // The error is the sample mean minus the model mean, 5.5 - 5.0 = 0.5, and the percentage is
    // relative to the sample mean: 0.5 / 5.5 = 9.09%.
    EXPECT_EQ(t.Text(T + 11, 5), "0.5 = 9.09%");
    EXPECT_EQ(t.Rows(), T + 13);
    EXPECT_FALSE(hints.verticalScrollBar); // 30 rows
    EXPECT_EQ(t.Rows(), 30);
}

TEST(ModelInfoTable, SingleModelScoresOneHundred) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.5, 3.0}, kStatusML, 1));
    f.scores = {0.0};
    f.Fill(0, false);
    EXPECT_EQ(f.table.Text(8, 4), "  100.00   ");
    // With one model both ends of the range are 100. The list has two rows, so R = 10 puts this
    // sentence on row 11 and T becomes 15, which is the base of the mean-error row checked next.
    EXPECT_EQ(f.table.Text(11, 2), "   1 models are defined with scores between 100.00 and 100.00");
    // No difference in the means: no percentage.
    EXPECT_EQ(f.table.Text(15 + 11, 5), "0");
}

TEST(ModelInfoTable, FourthBestEvaluatedModelReplacesTheThird) {
    InfoFixture f;
    const int codes[] = {FamilyCode::Normal, FamilyCode::Logistic, FamilyCode::Laplace, FamilyCode::Cauchy,
                         FamilyCode::Exponential};
    for (int i = 0; i < 5; ++i)
        f.models.push_back(MakeModel(codes[i], {5.0, 2.0}, kStatusML, i + 1));
    f.scores = {0, 4, 8, 12, 16};
    // The argument is an index from 0, so 3 selects the model numbered 4. Three shown models with
    // two parameters each fill rows 8 to 13, which gives R = 14 and T = 19.
    f.Fill(3, false);
    const ReportTable& t = f.table;
    EXPECT_EQ(t.Text(8, 3), "  1 - Normal");
    EXPECT_EQ(t.Text(10, 3), "  2 - Logistic");
    EXPECT_EQ(t.Text(12, 3), "  4 - Cauchy"); // in place of 3 - Laplace
    EXPECT_EQ(t.Text(12, 4), "   25.00   ");  // 100 (1 - 12 / 16)
    // The sentence covers all five defined models, not the three listed: the worst score, 16 = (5
    // - 1) x 4, gives the 0.00 although that model is not shown.
    EXPECT_EQ(t.Text(15, 2), "   5 models are defined with scores between 0.00 and 100.00");
    EXPECT_EQ(t.Text(19, 2), "   Absolute Evaluation of Model  4 - Cauchy");
    // The Cauchy has no mean.
    EXPECT_EQ(t.Text(30, 5), "Cannot calculate");
}

TEST(ModelInfoTable, AdvancedModeJudgesAndersonDarlingAtLevelPointOne) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.5, 3.0}, kStatusML, 1));
    // No table covers the Pearson Type V with estimated parameters.
    f.models.push_back(MakeModel(FamilyCode::PearsonV, {0.0, 5.0, 3.0}, kStatusML, 2));
    f.scores = {0.0, 4.0};
    const int T = 18; // two rows for the normal, three for the Pearson Type V
    struct Case {
        int evaluate;
        double a2;
        const char* result;
        const char* meanError;
    } cases[] = {
        {0, 0.3, "Do not reject", "0"}, // both estimated: about 0.63 at level 0.1
        {0, 5.0, "Reject", "0"},
        {1, 0.3, "Not applicable", "3 = 54.55%"}, // mean 5 / (3 - 1)
    };
    for (const Case& c : cases) {
        // Sets the statistic directly, so the verdict can be tested without fitting or ranking.
        // The same 0.3 that passes for the normal is "Not applicable" for the Pearson Type V: a
        // missing critical value must not be read as a pass.
        f.models[size_t(c.evaluate)]->SetADStatistic(c.a2);
        const ReportWindowHints hints = f.Fill(c.evaluate, true);
        const ReportTable& t = f.table;
        EXPECT_EQ(t.Text(T + 10, 2), "   Results of the Anderson-Darling");
        EXPECT_EQ(t.Text(T + 11, 2), "   goodness-of-fit test at level 0.1");
        EXPECT_EQ(t.Text(T + 11, 5), c.result) << c.a2;
        // The Anderson-Darling result takes the place the mean error has in standard mode and
        // pushes it down three rows, from T + 10 to T + 13; the total grows by the same three.
        EXPECT_EQ(t.Text(T + 13, 2), "   \"Error\" in the model mean");
        EXPECT_EQ(t.Text(T + 14, 5), c.meanError);
        EXPECT_EQ(t.Rows(), T + 16);
        EXPECT_TRUE(hints.verticalScrollBar); // 33 rows
        EXPECT_EQ(t.RowHeight(T + 16), 2.0);  // S + 19
    }
}

TEST(ModelInfoTable, DiscreteLayoutDiffers) {
    InfoFixture f;
    // Replaces the fixture's real valued sample with integers of mean 5.4. Each model has a single
    // parameter and so a single row, which ends the list at row 9 and puts S at 12 and T at 15.
    f.sample = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
    f.models.push_back(MakeModel(FamilyCode::Poisson, {5.0}, kStatusML, 1));
    f.models.push_back(MakeModel(FamilyCode::Geometric, {0.2}, kStatusML, 2));
    f.scores = {0.0, 3.0};
    const ReportWindowHints hints = f.Fill(0, true, true);
    const ReportTable& t = f.table;
    EXPECT_EQ(t.RowHeight(1), 2.0);
    EXPECT_EQ(t.RowHeight(4), 4.5);
    EXPECT_EQ(t.RowHeight(7), 2.0);
    EXPECT_EQ(t.Text(8, 3), "  1 - Poisson");
    EXPECT_EQ(t.Text(9, 3), "  2 - Geometric");
    const int S = 12, T = 15;
    EXPECT_EQ(t.Text(S - 1, 2), "   2 models are defined with scores between 0.00 and 100.00");
    EXPECT_EQ(t.RowHeight(S + 8), 5.0);
    EXPECT_EQ(t.RowHeight(S + 16), 2.0);
    // No Anderson-Darling section even in Advanced mode; the mean error with two blanks.
    EXPECT_EQ(t.Text(T + 10, 2), "   \"Error\" in the model mean");
    // 5.4 - 5.0 = 0.4, and 0.4 / 5.4 = 7.41%.
    EXPECT_EQ(t.Text(T + 11, 5), "  0.4 = 7.41%");
    EXPECT_EQ(t.Rows(), T + 13);
    EXPECT_FALSE(hints.verticalScrollBar);
}

TEST(ModelInfoTable, MissingInputsWriteOnlyTheHeadings) {
    ReportTable t;
    ModelInfoSource src;
    // The source has no sample and no models, and the filler must cope with that. The table still
    // gets 8 rows, but the last text is in row 6, the line of column headings.
    FillModelInfoTable(t, DefaultReportTexts(kModelListLayout), src);
    EXPECT_EQ(t.Rows(), 8);
    EXPECT_EQ(t.Text(3, 2), "   Relative Evaluation of Candidate Models");
    EXPECT_EQ(t.LastUsedRow(), 6);
}

TEST(ReportTexts, DefaultsFollowTheDescriptor) {
    const ReportTexts summary = DefaultReportTexts(kDataSummaryLayout);
    ASSERT_EQ(summary.size(), 24u);
    // Entry 0 is the layout's own name, so the labels start at 1.
    EXPECT_EQ(summary[0], "DATAFULL_0_RT_SUMMARY");
    EXPECT_EQ(summary[14], "Lexis ratio (var./mean)");
    const ReportTexts list = DefaultReportTexts(kModelListLayout);
    ASSERT_EQ(list.size(), 57u);
    EXPECT_EQ(list[9], "Location");
    EXPECT_EQ(list[28], "Sample Size               ");
    // The %1 is a placeholder filled in when the table is written: the advanced report shows this
    // text as "level 0.1". An edited text needs the same mark for the level to appear.
    EXPECT_EQ(list[46], "goodness-of-fit test at level %1");
    // An id without a descriptor gives one empty text, not an empty list, so entry 0 can still be
    // read.
    EXPECT_EQ(DefaultReportTexts(StringId{1}), ReportTexts{""});
}

// ------------------------------------------------------------ text composition

TEST(TextComposer, LabelsNumbersAndLineEnds) {
    struct Case {
        double x;
        const char* text;
    } reals[] = {
        {1.5, "1.500000"},       {-123.456, "-123.456000"}, {999999.0, "999999.000000"},
        {1e6, "1.000000e+06"},   {-2.5e7, "-2.500000e+07"}, {1e-6, "1.000000e-06"},
        {1.5e-6, "0.000002"},    {0.0, "0.000000"},         {1.1e99, "infinity"},
        {-1.1e99, "- infinity"}, {1e300, "infinity"},       {-3e-7, "-3.000000e-07"},
    };
    // Six decimals are used for sizes above 1e-6 and below 1e6, and for 0; both limits themselves
    // already take the exponent form. So 1.5e-6 is rounded to 0.000002, while 1e-6 keeps its
    // digits.
    for (const Case& c : reals)
        EXPECT_EQ(TextComposer::RealText(c.x), c.text) << c.x;
    EXPECT_EQ(TextComposer::WholeText(2147483645), "2147483645");
    // The limit lies one below the largest 32-bit integer, so 2147483645 is the last number
    // written out. AppendLong follows the same limit, which is why 3000000000 appears as
    // "infinity" below.
    EXPECT_EQ(TextComposer::WholeText(2147483646), "infinity");
    EXPECT_EQ(TextComposer::WholeText(-2147483646), "- infinity");
    EXPECT_EQ(TextComposer::WholeText(-12), "-12");

    TextComposer t;
    t.AppendLine("Report");
    t.AppendText("Name: ", "rivers", 1);
    // The last argument decides the line end: 0 leaves the line open, so the next item continues
    // it, and 1 adds a carriage return and line feed.
    t.AppendReal("Mean = ", 591.184397, 0);
    t.AppendInteger("; n = ", 141, 1);
    t.AppendLong("Big: ", 3000000000L, 1);
    t.AppendText("no line end", "", 0);
    EXPECT_EQ(t.Text(),
              "Report\r\nName: rivers\r\nMean = 591.184397; n = 141\r\nBig: infinity\r\nno line end");
    t.Clear();
    t.NewLine();
    EXPECT_EQ(t.Text(), "\r\n");
}

TEST(ModelTable, WholeNumberParametersAndStatusesWithoutText) {
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(MakeModel(FamilyCode::Binomial, {0.3, 12.0}, kStatusKnown, 1));
    ReportTable t;
    FillModelTable(t, DefaultReportTexts(kModelListLayout), models);
    ASSERT_EQ(t.Rows(), 3);
    // The row is searched for by its label because the order of the parameters is not what this
    // test is about; 0 is no valid row and so means not found.
    int trialRow = 0;
    for (int r = 2; r <= 3; ++r)
        if (t.Text(r, 2) == "  Trial") trialRow = r;
    ASSERT_NE(trialRow, 0);
    // A whole-number parameter is one cell, the nearest integer.
    EXPECT_EQ(Row(t, trialRow, 6),
              (Cells{trialRow == 2 ? "  1 - Binomial" : "", "  Trial", "Known", "12", "", ""}));
    EXPECT_EQ(t.Cell(trialRow, 4).request, NumberRequest::Rounded);

    // A status that no model keeps (0, "to be estimated") has no text.
    int status[kMaxParameters] = {kStatusEstimate, kStatusKnown};
    double values[kMaxParameters] = {0.3, 12.0};
    models[0]->SetParameters(status, values);
    FillModelTable(t, DefaultReportTexts(kModelListLayout), models);
    int count = 0;
    for (int r = 2; r <= 3; ++r)
        count += t.Text(r, 3).empty() ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// The mean-error cell: the percentage is signed as the difference, and a
// difference within the round-off of the means is no difference.
TEST(ModelInfoTable, MeanErrorSignAndRoundOff) {
    const struct {
        double sample, model;
        const char* text;
    } cases[] = {
        {591.75, 614.82664, "-23.07664 = -3.90%"}, // model mean above the sample's
        {5.5, 5.0, "0.5 = 9.09%"},
        {-5.5, -5.0, "-0.5 = -9.09%"},             // relative to |sample mean|
        {4.0, 4.0 - 8.8818e-16, "0"},              // two ulps apart: round-off
        {1e6, 1e6 * (1 + 1e-15), "0"},
        {100.0, 100.5, "-0.5 = -0.50%"},
        {0.0, 2.0, "-2"},                          // no percentage of a zero mean
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeanErrorText(c.sample, c.model), c.text) << c.sample << " " << c.model;
        // Ties the two functions together: the number must be exactly 0 in just the cases where
        // the text is "0", so a caller may test either one.
        EXPECT_EQ(MeanError(c.sample, c.model) == 0.0, std::string(c.text) == "0");
    }
    // A difference far above the round-off is kept, however small.
    EXPECT_LT(MeanError(1.0, 1.0 + 1e-12), 0.0);
}
