// Goodness-of-fit tests without windows: the interval-count rules, the
// reject rule, the statistics of two models on a 150-value fixture against
// SciPy and R goftest (tests/fitting/data/gof_oracles.py and .R), and each
// table layout read cell by cell, hidden rows and columns included.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/GoodnessOfFit.h"
#include "tests/support/ExampleData.h"
#include "tests/support/ReportTestKit.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
using namespace kv::reporttest;
using kv::testmodels::MakeModel;

namespace {

// Normal with both parameters maximum-likelihood estimates from the fixture
// (SciPy), and a Weibull with every parameter given.
constexpr double kMu = 3.4565399999999999, kSigma = 1.1870274281020918;
std::unique_ptr<uCModel> FixtureNormal() {
    return MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {kMu, kSigma}, 1);
}
std::unique_ptr<uCModel> FixtureWeibull() {
    return MakeModel(FamilyCode::Weibull, {kStatusKnown, kStatusKnown, kStatusKnown}, {0.0, 3.9, 3.0}, 2);
}

std::string Real3(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    return buf;
}

std::vector<int> HiddenRows(const ReportTable& t) {
    std::vector<int> out;
    for (int r = 1; r <= t.Rows(); ++r)
        if (t.RowHidden(r)) out.push_back(r);
    return out;
}
std::vector<int> HiddenCols(const ReportTable& t) {
    std::vector<int> out;
    for (int c = 1; c <= t.Cols(); ++c)
        if (t.ColHidden(c)) out.push_back(c);
    return out;
}

class GofFixture : public ::testing::Test {
protected:
    GofFixture() : sample(MakeSample(testdata::ExampleValues("faithful-eruptions.kvd", 150), "eruptions")) {}
    uCSample sample;
};

} // namespace

// ------------------------------------------------------------ rules

TEST(GofIntervals, BoundsAndStartingCount) {
    struct Case {
        int n, stored, min, max, start;
    } cases[] = {
        {10, -1, 3, 3, 3},    {150, -1, 3, 50, 30},   {1000, -1, 3, 100, 40},   {150, 12, 3, 50, 12},
        {150, 51, 3, 50, 30}, {150, 2, 3, 50, 30},    {1000, 100, 3, 100, 100}, {5, -1, 1, 1, 1},
        {0, -1, 0, 0, 0},     {100000, 7, 3, 100, 7},
    };
    for (const Case& c : cases) {
        const IntervalCountRule r = EqualProbableIntervals(c.n, c.stored);
        EXPECT_EQ(r.minimum, c.min) << c.n << " " << c.stored;
        EXPECT_EQ(r.maximum, c.max) << c.n << " " << c.stored;
        EXPECT_EQ(r.start, c.start) << c.n << " " << c.stored;
    }
}

TEST(GofIntervals, EstimatedParametersNeedTwoMoreIntervals) {
    auto normal = FixtureNormal();
    auto weibull = FixtureWeibull();
    auto exponential = MakeModel(FamilyCode::Exponential, {kStatusKnown, kStatusML}, {0.0, 2.0}, 3);
    EXPECT_EQ(RequiredIntervals(2), 4);
    const uCModel* all[] = {weibull.get(), normal.get(), exponential.get()};
    EXPECT_EQ(LargestEstimatedCount(all), 2);
    const uCModel* some[] = {weibull.get(), exponential.get()};
    EXPECT_EQ(LargestEstimatedCount(some), 1);
    EXPECT_EQ(LargestEstimatedCount({}), 0);
    EXPECT_EQ(TooFewIntervalsForModel(4),
              "A valid equal-probable chi-square test with this model\nrequires at least 4 intervals.");
    EXPECT_EQ(TooFewIntervalsForModels(5), "Valid equal-probable chi-square tests with each of the\n"
                                           "selected models would require at least 5 intervals.");
}

TEST(GofControls, WhatEachTestLetsTheUserUse) {
    EXPECT_EQ(ControlsForTest(GofTest::AndersonDarling), (GofControls{true, false, false}));
    EXPECT_EQ(ControlsForTest(GofTest::KolmogorovSmirnov), (GofControls{true, false, false}));
    EXPECT_EQ(ControlsForTest(GofTest::EqualProbable), (GofControls{true, true, false}));
    EXPECT_EQ(ControlsForTest(GofTest::Comparison), (GofControls{false, true, true}));
}

TEST(GofReject, WhereNoStarts) {
    const std::vector<double> four = {1.0, 2.0, 3.0, 4.0};
    const std::vector<double> six = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    const std::vector<double> one = {2.5};
    struct Case {
        double t;
        const std::vector<double>* c;
        int b;
    } cases[] = {
        {0.5, &four, 1}, // below all: "No" under the first level only
        {9.0, &four, 5}, // above all: "Yes" only
        {3.0, &four, 3}, // equal to c_3: not rejected there
        {3.0001, &four, 4}, {9.0, &six, 7}, {5.5, &six, 6}, {2.5, &one, 1}, {2.6, &one, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RejectIndex(c.t, *c.c), c.b) << c.t;
}

// ------------------------------------------------------------ statistics against SciPy

TEST_F(GofFixture, StatisticsAgainstSciPy) {
    ASSERT_EQ(sample.m_nCount, 150);
    auto normal = FixtureNormal();
    auto weibull = FixtureWeibull();
    ASSERT_TRUE(EnsureKsAdStatistics(*normal, sample));
    ASSERT_TRUE(EnsureKsAdStatistics(*weibull, sample));
    // A² and D to 1e-6 relative (the values are of order 1 to 10).
    EXPECT_NEAR(normal->GetADStatistic(), 9.45252408594629, 1e-6 * 9.45);
    EXPECT_NEAR(normal->GetKSStatistic(), 0.171471050391582, 1e-9);
    EXPECT_NEAR(weibull->GetADStatistic(), 7.90990877508929, 1e-6 * 7.9);
    EXPECT_NEAR(weibull->GetKSStatistic(), 0.153368235990687, 1e-9);
    // X² is a sum of whole counts: exact up to rounding.
    EXPECT_NEAR(EqualProbableChiSquare(30, *normal, sample), 220.0, 1e-9);
    EXPECT_NEAR(EqualProbableChiSquare(10, *normal, sample), 108.0, 1e-9);
    EXPECT_NEAR(EqualProbableChiSquare(30, *weibull, sample), 204.4, 1e-9);
    EXPECT_NEAR(EqualProbableChiSquare(10, *weibull, sample), 102.533333333333, 1e-9);
}

TEST_F(GofFixture, CachedStatisticsAreNotComputedAgain) {
    auto normal = FixtureNormal();
    normal->SetADStatistic(0.5);
    normal->SetKSStatistic(0.25);
    ASSERT_TRUE(EnsureKsAdStatistics(*normal, sample));
    EXPECT_EQ(normal->GetADStatistic(), 0.5);
    EXPECT_EQ(normal->GetKSStatistic(), 0.25);
}

// ------------------------------------------------------------ Anderson-Darling layout

TEST_F(GofFixture, AndersonDarlingTableAllParametersKnown) {
    auto weibull = FixtureWeibull();
    ASSERT_TRUE(EnsureKsAdStatistics(*weibull, sample));
    const ReportTable t =
        BuildAndersonDarlingTable(*weibull, sample, DefaultReportTexts(kAndersonDarlingLayout));
    ASSERT_EQ(t.Rows(), 18);
    ASSERT_EQ(t.Cols(), 10);
    EXPECT_EQ(t.Text(3, 3), "Anderson-Darling Test with Model " + weibull->DisplayName());
    EXPECT_EQ(Row(t, 5, 4), (Cells{"", "", "Sample size", "150"}));
    EXPECT_EQ(t.Text(6, 3), "Test statistic");
    EXPECT_NEAR(t.Cell(6, 4).number, 7.90990877508929, 1e-5);
    EXPECT_EQ(t.Text(6, 4), "7.90991"); // ShownDigits: a statistic's five decimals
    EXPECT_EQ(Row(t, 8, 4), (Cells{"", "", "Note:", "The following critical values are exact."}));
    EXPECT_EQ(t.Text(12, 4), "  Critical Values for Level of Significance (alpha)");
    EXPECT_EQ(Row(t, 13, 10),
              (Cells{"", "", "  Sample Size", "0.250", "0.100", "0.050", "0.025", "0.010", "0.005", ""}));
    // The asymptotic quantiles of A² (R goftest qAD, n = Inf).  The first
    // three agree to the three decimals shown; the stored table holds the
    // classical published values, whose upper levels (3.070, 3.857, 4.500)
    // are up to 0.021 from the exact ones.
    EXPECT_EQ(Row(t, 15, 6), (Cells{"", "", "  150", "1.248", "1.933", "2.492"}));
    const double qAD[] = {1.247878, 1.933062, 2.492209, 3.077500, 3.878357, 4.497067};
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(t.Cell(15, 4 + j).number, qAD[j], 0.025) << j;
    // A² = 7.9 exceeds every value: "Yes" alone, no line.
    EXPECT_EQ(Row(t, 18, 10), (Cells{"", "", "  Reject?", "  Yes", "", "", "", "", "", ""}));
    EXPECT_EQ(t.Cell(18, 4).borders & kBorderLeft, 0);
    // Status 0 hides the all-known explanation; one table row hides 16 and 17.
    EXPECT_EQ(HiddenRows(t), (std::vector<int>{9, 10, 16, 17}));
    EXPECT_TRUE(HiddenCols(t).empty()); // six levels
    for (int c = 4; c <= 9; ++c)
        EXPECT_EQ(t.Cell(18, c).borders & kBorderBottom, kBorderBottom) << c;
    EXPECT_EQ(t.Cell(12, 9).borders & kBorderRight, kBorderRight);
    EXPECT_EQ(t.Cell(18, 9).borders & kBorderRight, kBorderRight);
    EXPECT_EQ(t.Cell(18, 3).borders, 0);
    EXPECT_EQ(t.Cell(8, 3).preferenceText, 6);
}

TEST_F(GofFixture, AndersonDarlingTableEstimatedNormal) {
    auto normal = FixtureNormal();
    ASSERT_TRUE(EnsureKsAdStatistics(*normal, sample));
    CriticalValueTable cv;
    normal->AndersonDarlingCriticalValues(150, &cv);
    const ReportTable t =
        BuildAndersonDarlingTable(*normal, sample, DefaultReportTexts(kAndersonDarlingLayout));
    const int v = int(SignificanceLevels(cv.levelSet).size());
    // Level columns past the set's are hidden: 9 with five levels, 8 and 9 with four.
    std::vector<int> hidden;
    for (int c = 4 + v; c <= 9; ++c)
        hidden.push_back(c);
    EXPECT_EQ(HiddenCols(t), hidden);
    EXPECT_EQ(t.Cell(12, 4 + v - 1).borders & kBorderRight, kBorderRight);
    // The last row filled decides; A² = 9.45 rejects at every level.
    const int last = cv.rowCount == 2 ? 17 : 15;
    for (int j = 0; j < v; ++j)
        EXPECT_EQ(t.Text(last, 4 + j), Real3(cv.rows[cv.rowCount - 1].values[j]));
    EXPECT_EQ(t.Text(18, 4), "  Yes");
    for (int c = 5; c < 4 + v; ++c)
        EXPECT_EQ(t.Text(18, c), "");
}

// A tabled case between two sample sizes: both rows, the larger the
// asymptotic one ("infinity"), and the decision on it.
TEST_F(GofFixture, TwoTableRowsWithTheInfiniteSampleSize) {
    auto cauchy = MakeModel(FamilyCode::Cauchy, {kStatusML, kStatusML}, {3.5, 1.0}, 4);
    CriticalValueTable cv;
    cauchy->AndersonDarlingCriticalValues(150, &cv);
    ASSERT_EQ(cv.rowCount, 2);
    ASSERT_EQ(cv.rows[1].sampleSize, kInfiniteSampleSize);
    const int v = int(SignificanceLevels(cv.levelSet).size());
    // Just above the last value of the lower row, not above the infinite row's.
    cauchy->SetADStatistic(cv.rows[1].values[v - 1]);
    cauchy->SetKSStatistic(0.1);
    const ReportTable t =
        BuildAndersonDarlingTable(*cauchy, sample, DefaultReportTexts(kAndersonDarlingLayout));
    EXPECT_EQ(t.Text(15, 3), "  " + std::to_string(cv.rows[0].sampleSize));
    EXPECT_EQ(t.Text(17, 3), "  infinity");
    for (int j = 0; j < v; ++j) {
        EXPECT_EQ(t.Text(15, 4 + j), Real3(cv.rows[0].values[j]));
        EXPECT_EQ(t.Text(17, 4 + j), Real3(cv.rows[1].values[j]));
    }
    EXPECT_FALSE(t.RowHidden(16));
    EXPECT_FALSE(t.RowHidden(17));
    // Equal to the last level's value of the last row: "No" starts there.
    EXPECT_EQ(t.Text(18, 4), "  Yes");
    EXPECT_EQ(t.Text(18, 4 + v - 1), "  No");
}

// A small statistic: "No" under the first level replaces the "Yes", with
// the line on its left.
TEST_F(GofFixture, NotRejectedAtAnyLevel) {
    auto weibull = FixtureWeibull();
    weibull->SetADStatistic(0.3);
    weibull->SetKSStatistic(0.01);
    const ReportTable t =
        BuildAndersonDarlingTable(*weibull, sample, DefaultReportTexts(kAndersonDarlingLayout));
    EXPECT_EQ(Row(t, 18, 9), (Cells{"", "", "  Reject?", "  No", "", "", "", "", ""}));
    EXPECT_EQ(t.Cell(18, 4).borders & kBorderLeft, kBorderLeft);
    // Between two levels: "Yes" under the first, "No" from the level T does not exceed.
    // Equal to the 0.05 value: rejected at 0.25 and 0.10, not at 0.05.
    weibull->SetADStatistic(2.492);
    const ReportTable u =
        BuildAndersonDarlingTable(*weibull, sample, DefaultReportTexts(kAndersonDarlingLayout));
    EXPECT_EQ(Row(u, 18, 9), (Cells{"", "", "  Reject?", "  Yes", "", "  No", "", "", ""}));
    EXPECT_EQ(u.Cell(18, 6).borders & kBorderLeft, kBorderLeft);
    EXPECT_EQ(u.Cell(18, 4).borders & kBorderLeft, 0);
    // Between the first two values.
    weibull->SetADStatistic(1.5);
    const ReportTable w =
        BuildAndersonDarlingTable(*weibull, sample, DefaultReportTexts(kAndersonDarlingLayout));
    EXPECT_EQ(Row(w, 18, 9), (Cells{"", "", "  Reject?", "  Yes", "  No", "", "", "", ""}));
    EXPECT_EQ(w.Cell(18, 5).borders & kBorderLeft, kBorderLeft);
}

// ------------------------------------------------------------ Kolmogorov-Smirnov layout

TEST_F(GofFixture, KolmogorovSmirnovTable) {
    auto normal = FixtureNormal();
    ASSERT_TRUE(EnsureKsAdStatistics(*normal, sample));
    CriticalValueTable cv;
    normal->KolmogorovSmirnovCriticalValues(150, &cv);
    const ReportTable t =
        BuildKolmogorovSmirnovTable(*normal, sample, DefaultReportTexts(kKolmogorovSmirnovLayout));
    ASSERT_EQ(t.Rows(), 19);
    EXPECT_EQ(t.Text(3, 3), "Kolmogorov-Smirnov Test with Model " + normal->DisplayName());
    EXPECT_EQ(Row(t, 5, 5), (Cells{"", "", "Sample size", "", "150"}));
    EXPECT_EQ(t.Text(6, 3), "Normal test statistic");
    EXPECT_NEAR(t.Cell(6, 5).number, 0.171471050391582, 1e-9);
    EXPECT_EQ(t.Text(7, 3), "Modified test statistic");
    EXPECT_NEAR(t.Cell(7, 5).number, 2.10008289559219, 1e-8);
    EXPECT_EQ(t.Text(9, 3), "Note:");
    EXPECT_EQ(t.Text(13, 4), "  Critical Values for Level of Significance (alpha)");
    EXPECT_EQ(t.Text(14, 3), "  Sample Size");
    const int v = int(SignificanceLevels(cv.levelSet).size());
    ASSERT_GE(cv.rowCount, 1);
    std::vector<int> hiddenRows;
    if (cv.status != kCriticalNone) hiddenRows = {10, 11};
    if (cv.rowCount == 1) hiddenRows.insert(hiddenRows.end(), {17, 18});
    EXPECT_EQ(HiddenRows(t), hiddenRows);
    const int last = cv.rowCount == 2 ? 18 : 16;
    for (int j = 0; j < v; ++j)
        EXPECT_EQ(t.Text(last, 4 + j), Real3(cv.rows[cv.rowCount - 1].values[j]));
    EXPECT_EQ(t.Text(19, 3), "  Reject?");
    EXPECT_EQ(t.Text(19, 4), "  Yes"); // √n·D = 2.1 rejects at every level
    for (int r : {13, 19}) {
        EXPECT_EQ(t.Cell(r, 9).borders & kBorderRight, kBorderRight);
        EXPECT_EQ(t.Cell(r, 10).borders & kBorderLeft, kBorderLeft);
    }
}

// Status -1: no critical values for the case; the all-known ones follow,
// with the two lines saying so.
TEST_F(GofFixture, NoCriticalValuesForTheCaseShowsTheNote) {
    auto weibull = MakeModel(FamilyCode::Weibull, {kStatusML, kStatusML, kStatusML}, {0.0, 3.9, 3.0}, 2);
    weibull->SetADStatistic(1.0);
    weibull->SetKSStatistic(0.05);
    CriticalValueTable cv;
    weibull->KolmogorovSmirnovCriticalValues(150, &cv);
    ASSERT_EQ(cv.status, kCriticalNone);
    const ReportTable t =
        BuildKolmogorovSmirnovTable(*weibull, sample, DefaultReportTexts(kKolmogorovSmirnovLayout));
    EXPECT_EQ(t.Text(9, 4), "No critical values exist for this special case.");
    EXPECT_EQ(t.Text(10, 4), "The following critical values are for the case where");
    EXPECT_EQ(t.Text(11, 4), "all parameters are known, and are conservative.");
    EXPECT_FALSE(t.RowHidden(10));
    EXPECT_FALSE(t.RowHidden(11));
}

// ------------------------------------------------------------ equal-probable layouts

TEST_F(GofFixture, EqualProbableAdvancedTwoDegreesOfFreedomRows) {
    auto normal = FixtureNormal();
    sample.m_epChiSquareIntervals = -1;
    const EqualProbableResult r{10, EqualProbableChiSquare(10, *normal, sample), 2, 0};
    const ReportTable t = FillEqualProbableTable(*normal, sample, r, GofLayout::Advanced,
                                                 DefaultReportTexts(kEqualProbableLayout));
    ASSERT_EQ(t.Rows(), 18);
    EXPECT_EQ(sample.m_epChiSquareIntervals, 10); // written back
    EXPECT_EQ(t.Text(3, 3), "Equal-Probable Chi-Square Test with Model " + normal->DisplayName());
    EXPECT_EQ(Row(t, 5, 5), (Cells{"", "", "Number of intervals", "", "10"}));
    EXPECT_EQ(Row(t, 6, 5), (Cells{"", "", "Expected (model) count", "", "15"}));
    EXPECT_EQ(Row(t, 7, 5), (Cells{"", "", "Test statistic", "", "108.00000"}));
    EXPECT_EQ(Row(t, 12, 5), (Cells{"", "", "  Degrees", "  Observed Level",
                                    "  Critical Values for Level of Significance (alpha)"}));
    EXPECT_EQ(Row(t, 13, 9),
              (Cells{"", "", "  of Freedom", "  of Significance", "0.25", "0.15", "0.10", "0.05", "0.01"}));
    // SciPy: chi2.sf(108, 7) = 2.4e-20, chi2.ppf(1 - alpha, 7) and (…, 9).
    EXPECT_EQ(Row(t, 15, 9), (Cells{"", "", "7", "0.000", "9.037", "10.748", "12.017", "14.067", "18.475"}));
    EXPECT_EQ(Row(t, 17, 9), (Cells{"", "", "9", "0.000", "11.389", "13.288", "14.684", "16.919", "21.666"}));
    EXPECT_EQ(Row(t, 18, 9), (Cells{"", "", "", "  Reject?", "  Yes", "", "", "", ""}));
    // ML estimates: no warning rows; both df rows shown.
    EXPECT_EQ(HiddenRows(t), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(t.RowHeight(9), 11.0);
    EXPECT_EQ(t.RowHeight(11), 5.5);
    EXPECT_EQ(t.RowHeight(16), 1.5);
    EXPECT_EQ(t.RowHeight(17), 14.0);
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(t.Cell(18, c).borders & kBorderBottom, kBorderBottom);
    EXPECT_EQ(t.Cell(18, 10).borders & kBorderLeft, kBorderLeft);
}

TEST_F(GofFixture, EqualProbableAdvancedWithoutEstimatesHidesTheSecondRow) {
    auto weibull = FixtureWeibull();
    const EqualProbableResult r{30, EqualProbableChiSquare(30, *weibull, sample), 0, 0};
    const ReportTable t = FillEqualProbableTable(*weibull, sample, r, GofLayout::Advanced,
                                                 DefaultReportTexts(kEqualProbableLayout));
    // The statistic as a statistician's table gives it: five decimals.
    EXPECT_EQ(Row(t, 7, 5), (Cells{"", "", "Test statistic", "", "204.40000"}));
    EXPECT_EQ(Row(t, 15, 9),
              (Cells{"", "", "29", "0.000", "33.711", "36.854", "39.087", "42.557", "49.588"}));
    EXPECT_EQ(HiddenRows(t), (std::vector<int>{9, 10, 11, 16, 17}));
    EXPECT_EQ(t.Text(18, 5), "  Yes");
}

TEST_F(GofFixture, EqualProbableStandardOneRowAndTheWarning) {
    // Method-of-moments estimates: the warning rows show.
    auto normal = MakeModel(FamilyCode::Normal, {kStatusMOM, kStatusMOM}, {kMu, kSigma}, 1);
    const EqualProbableResult r{10, EqualProbableChiSquare(10, *normal, sample), 2, 1};
    const ReportTable t = FillEqualProbableTable(*normal, sample, r, GofLayout::Standard,
                                                 DefaultReportTexts(kEqualProbableLayout));
    ASSERT_EQ(t.Rows(), 17);
    EXPECT_EQ(Row(t, 9, 4),
              (Cells{"", "", "Warning:", "The test may not be statistically valid because a method"}));
    EXPECT_EQ(t.Text(10, 4), "other than maximum likelihood was used to estimate parameters.");
    EXPECT_TRUE(HiddenRows(t).empty());
    // One df row, k - 1 whatever e is; the reject row right under it.
    EXPECT_EQ(Row(t, 15, 9), (Cells{"", "", "9", "0.000", "11.389", "13.288", "14.684", "16.919", "21.666"}));
    EXPECT_EQ(Row(t, 16, 9), (Cells{"", "", "", "  Reject?", "  Yes", "", "", "", ""}));
    EXPECT_EQ(t.Text(17, 3), "");
    EXPECT_EQ(t.RowHeight(16), 14.0);
    EXPECT_EQ(t.RowHeight(17), 5.5);
    EXPECT_EQ(t.Cell(15, 5).borders & kBorderBottom, kBorderBottom);
    EXPECT_EQ(t.Cell(16, 9).borders & kBorderRight, kBorderRight);
}

// ------------------------------------------------------------ comparison layout

TEST_F(GofFixture, ComparisonRanksWithHalves) {
    auto normal = FixtureNormal();
    auto weibull = FixtureWeibull();
    auto twin = FixtureNormal(); // the same model again: equal statistics, shared ranks
    twin->SetNumber(3);
    uCModel* models[] = {normal.get(), weibull.get(), twin.get()};
    GofComparison c;
    NullProgress progress;
    sample.m_epChiSquareIntervals = -1;
    ASSERT_EQ(CompareTestStatistics(models, sample, 30, progress, c), -1);
    EXPECT_NEAR(c.ad[1], 7.90990877508929, 1e-5);
    EXPECT_NEAR(c.chiSquare[0], 220.0, 1e-9);
    // Weibull smallest on every statistic; the two normals share 2 and 3.
    EXPECT_EQ(c.adRank, (std::vector<double>{2.5, 1.0, 2.5}));
    EXPECT_EQ(c.ksRank, (std::vector<double>{2.5, 1.0, 2.5}));
    EXPECT_EQ(c.chiSquareRank, (std::vector<double>{2.5, 1.0, 2.5}));

    const ReportTable t = FillComparisonTable(c, sample, DefaultReportTexts(kTestComparisonLayout));
    EXPECT_EQ(sample.m_epChiSquareIntervals, 30);
    ASSERT_EQ(t.Rows(), 6);
    ASSERT_EQ(t.Cols(), 16);
    const std::string half = "\xC2\xBD";
    EXPECT_EQ(Row(t, 1, 16),
              (Cells{"", "  Anderson-Darling Test", "", "", "", "", "  Kolmogorov-Smirnov Test", "", "", "",
                     "", "  Equal-Probable Chi-Square Test", "", "", "", ""}));
    EXPECT_EQ(Row(t, 2, 16), (Cells{"  Model", "  Statistic", "", "", "  Rank", "", "  Statistic", "", "",
                                    "  Rank", "", "  Statistic", "", "", "  Rank", ""}));
    EXPECT_EQ(Row(t, 3, 16), Cells(16, ""));
    EXPECT_EQ(t.Text(4, 1), "  " + normal->DisplayName());
    EXPECT_EQ(Row(t, 4, 16).at(4), "2");
    EXPECT_EQ(Row(t, 4, 16).at(5), half);
    EXPECT_EQ(t.Text(5, 5), "1");
    EXPECT_EQ(t.Text(5, 6), "");
    EXPECT_EQ(t.Text(6, 10), "2");
    EXPECT_EQ(t.Text(6, 11), half);
    EXPECT_EQ(t.Text(6, 15), "2");
    EXPECT_EQ(t.Text(6, 16), half);
    EXPECT_EQ(t.Cell(5, 12).request, NumberRequest::RealParts);
    EXPECT_NEAR(t.Cell(5, 12).number, 204.4, 1e-9);
    // ShownDigits: the statistics as a statistician's table gives them.
    EXPECT_EQ(t.Text(5, 12), "204.40000");
    EXPECT_EQ(t.Text(5, 2), "7.90991");
    EXPECT_EQ(t.Cell(5, 2).kind, kStatisticValue);
    for (int r = 4; r <= 6; ++r)
        for (int col = 1; col <= 16; ++col) {
            const bool left =
                col == 1 || col == 2 || col == 5 || col == 7 || col == 10 || col == 12 || col == 15;
            EXPECT_EQ(t.Cell(r, col).borders, kBorderBottom | (left ? kBorderLeft : 0)) << r << "," << col;
        }
}
