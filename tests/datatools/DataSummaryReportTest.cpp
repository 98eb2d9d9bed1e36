// The data summary of a data set, read cell by cell from its builder.
// Reference values: tests/datatools/data/report_tables_reference.py (SciPy)
// and Boost.Math's students_t quantile; the percentiles are worked by hand.

#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Sample.h"
#include "datatools/DataSummaryReport.h"
#include "datatools/SequenceSummaries.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using namespace kv::reporttest;

// ------------------------------------------------------------ percentiles

TEST(SamplePercentile, InterpolatesBetweenTheLastMembersOfTieGroups) {
    const uCSample ten = MakeSample(OneToTen(), "1..10");
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.99), 9.91); // b = 8.91
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.01), 1.09); // b = 0.09
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 1.0), 10.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 0.5), 5.5);

    // Ties at the bottom: the first point of the function is the last 1.
    const uCSample ties = MakeSample({1, 1, 1, 2, 3, 4, 5, 6, 7, 8}, "ties");
    EXPECT_DOUBLE_EQ(SamplePercentile(ties, 0.01), 1.0);
    // b = 2.7 lies between the last 1 (index 2) and the 2 (index 3).
    EXPECT_DOUBLE_EQ(SamplePercentile(ties, 0.3), 1.7);
    // A tie group inside: 1 2 2 2 3 ...: b = 2 (p = 2/9) reaches from the
    // 1 at index 0 to the last 2 at index 3, so d = 2/3.
    const uCSample inner = MakeSample({1, 2, 2, 2, 3, 4, 5, 6, 7, 8}, "inner");
    EXPECT_NEAR(SamplePercentile(inner, 2.0 / 9.0), 1.0 + 2.0 / 3.0, 1e-14);
    // Out-of-range and missing probabilities are held to the ends.
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, -1.0), 1.0);
    EXPECT_DOUBLE_EQ(SamplePercentile(ten, 2.0), 10.0);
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
        s.m_nCount = n;
        s.m_realCount = n;
        s.m_variance = n;
        const double level = 100.0 * (1.0 - 2.0 * (1.0 - c.p));
        const double t = MeanHalfLength(s, level);
        const double boostT = boost::math::quantile(boost::math::students_t(c.nu), c.p);
        EXPECT_NEAR(t, c.scipy, 1e-10 * c.scipy) << c.p << " " << c.nu;
        EXPECT_NEAR(t, boostT, 1e-10 * boostT) << c.p << " " << c.nu;
    }
    uCSample s = MakeSample(OneToTen(), "t");
    // SciPy: 2.2621571627409915 * sqrt(9.1666.../10)
    EXPECT_NEAR(MeanHalfLength(s, 95.0), 2.16585059, 1e-8);
    EXPECT_EQ(MeanHalfLength(s, 100.0), 1.1e99);
    EXPECT_EQ(MeanHalfLength(s, 0.0), 1.1e99);
    EXPECT_EQ(MeanHalfLength(s, std::nan("")), 1.1e99);
}

// The accuracy the header states, over sizes 2 to 100,000 and the levels the
// entry takes (0.01 to 99.99), against Boost.Math's t quantile: relative
// below 200 degrees of freedom and from 200 on at levels of 50 and above,
// absolute near t = 0 below that.
TEST(MeanHalfLength, StatedAccuracyHoldsOverSizesAndLevels) {
    const double levels[] = {0.01, 0.1,  1.0,  5.0,  10.0, 25.0, 50.0, 68.0,
                             80.0, 90.0, 95.0, 98.0, 99.0, 99.5, 99.9, 99.99};
    for (int n = 2; n <= 100000; n = n < 30 ? n + 1 : int(n * 1.17)) {
        uCSample s = MakeSample(OneToTen(), "t");
        s.m_nCount = n;
        s.m_realCount = n;
        s.m_variance = n; // the half-length is t itself
        const int nu = n - 1;
        const boost::math::students_t dist(nu);
        for (double level : levels) {
            const double t = MeanHalfLength(s, level);
            const double ref = boost::math::quantile(dist, 1.0 - (1.0 - level / 100.0) / 2.0);
            const double tol = nu < 200        ? 2e-12 * ref
                               : level >= 50.0 ? 5e-11 * ref
                               : level >= 1.0  ? 5e-10
                                               : 1e-7;
            EXPECT_NEAR(t, ref, tol) << "n " << n << ", level " << level;
        }
    }
}

// ------------------------------------------------------------ data summary

TEST(DataSummaryTable, ExtendedContinuousOneToTenMatchesCellByCell) {
    // Integer values treated as real valued, as a dialog may set it.
    const uCSample s = MakeSample(OneToTen(), "one-to-ten", 1);
    const ReportTable t = BuildDataSummaryTable(s, 1, 95.0, DefaultReportTexts(kDataSummaryLayout));
    const ReportShowHints& hints = t.ShowHints();
    const std::vector<Cells> expected = {
        {"  Data Characteristic", "  Value", "", ""},
        {"", "", "", ""},
        {"  Source file", "one-to-ten", "", ""},
        {"  Observation type", "Real valued", "", ""},
        {"  Number of observations", "10", "", ""},
        {"  Minimum observation", "1", "", ""}, // integer valued: the whole number
        {"  Maximum observation", "10", "", ""},
        {"  Mean", "5.50000", " ", " "},
        {"  95.0% c.i. half-length", "2.1658505896682", " ", " "}, // mpmath 2.16585058966816963
        {"  Median", "5.50000", " ", " "},
        {"  Variance", "9.16666666666667", " ", " "},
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
    ASSERT_EQ(t.Rows(), 20);
    ASSERT_EQ(t.Cols(), 4);
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(Row(t, r), expected[size_t(r - 1)]) << "row " << r;
    EXPECT_EQ(t.Cell(1, 1).preferenceText, 1);
    EXPECT_EQ(t.Cell(20, 1).preferenceText, 22);
    EXPECT_EQ(t.Cell(8, 2).request, NumberRequest::RealParts);
    EXPECT_DOUBLE_EQ(t.Cell(8, 2).number, 5.5);
    EXPECT_EQ(t.RowHeight(11), 0.0);
    for (int r = 12; r <= 20; ++r)
        EXPECT_EQ(t.RowHeight(r), 14.0);
    EXPECT_EQ(t.ColWidth(2), 21.0);
    EXPECT_TRUE(hints.verticalScrollBar);
}

TEST(DataSummaryTable, StandardIntegerSetShowsWholeMinimumAndLexisRatio) {
    const uCSample s = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
    ASSERT_EQ(s.m_bContinuous, 0);
    ReportTable t = BuildDataSummaryTable(s, 0, 95.0, DefaultReportTexts(kDataSummaryLayout));
    const ReportShowHints hints = t.ShowHints();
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
        {"  Variance", "2.93333333333333", " ", " "},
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
    t = BuildDataSummaryTable(s, 1, 90.0, DefaultReportTexts(kDataSummaryLayout));
    ASSERT_EQ(t.Rows(), 14);
    EXPECT_EQ(Row(t, 9), (Cells{"  90.0% c.i. half-length", "0.99281865766227", " ",
                                " "})); // mpmath 0.99281865766227491
    EXPECT_EQ(Row(t, 12), (Cells{"  Lexis ratio (var./mean)", "0.54321", " ", " "}));
    EXPECT_EQ(Row(t, 14), (Cells{"  Kurtosis", "1.13231", " ", " "})); // SciPy 1.132305195
}

TEST(DataSummaryTable, MeanZeroShowsAnUnboundedRatioAndTheDataSetsMoments) {
    const uCSample s = MakeSample({-5.5, -4, -3, -2, -1, 1, 2, 3, 4, 5.5}, "centred");
    ASSERT_EQ(s.m_mean, 0.0);
    ReportTable t;
    t = BuildDataSummaryTable(s, 1, 95.0, DefaultReportTexts(kDataSummaryLayout));
    EXPECT_EQ(Row(t, 12), (Cells{"  Coefficient of variation", "infinity", " ", " "}));
    // Skewness and kurtosis are defined for a mean of 0: the data set's values.
    EXPECT_EQ(t.Text(13, 2), "0.00000");
    EXPECT_NE(t.Text(14, 2), "infinity");
    EXPECT_DOUBLE_EQ(t.Cell(14, 2).number, s.m_kurtosis);
}

TEST(DataSummaryTable, RatioOutsideTheShowableRangeIsInfinity) {
    uCSample s = MakeSample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}, "tiny mean");
    s.m_mean = -1e-98; // sd / |mean| ~ 3e98, still showable
    ReportTable t;
    t = BuildDataSummaryTable(s, 0, 95.0, DefaultReportTexts(kDataSummaryLayout));
    EXPECT_NE(t.Text(11, 2), "-infinity");
    s.m_mean = -1e-99 * 2;
    s.m_variance = 1e100; // log ratio above 99
    t = BuildDataSummaryTable(s, 0, 95.0, DefaultReportTexts(kDataSummaryLayout));
    EXPECT_EQ(t.Text(11, 2), "-infinity");
}

// Twenty observations with four decimals: the mean is exactly 8.792025 and is
// shown so (a running sum gave 8.792024999999999), the variance with the
// fifteen digits a double holds.  Exact values from Python's fractions:
//   v = [0.9657, ..., 18.9573]; f = [Fraction(x) for x in v]
//   m = sum(f) / 20                               -> 8.792025 (as a double)
//   sum((x - m) ** 2 for x in f) / 19             -> 40.83725055671052715...
TEST(DataSummaryTable, ShownDigitsMeanAndVarianceOfFourDecimalData) {
    const uCSample s =
        MakeSample({0.9657,  0.9918,  1.1822,  1.2372,  1.7189,  1.8826,  4.294,   4.8133,  7.8965, 8.3634,
                    11.0209, 11.3091, 11.6558, 11.6599, 11.7108, 12.6125, 16.4255, 18.1941, 18.949, 18.9573},
                   "four decimals");
    EXPECT_EQ(s.m_mean, 8.792025);
    const ReportTable t = BuildDataSummaryTable(s, 0, 95.0, DefaultReportTexts(kDataSummaryLayout));
    EXPECT_EQ(Row(t, 6), (Cells{"  Minimum observation", "0.96570", " ", " "}));
    EXPECT_EQ(Row(t, 8), (Cells{"  Mean", "8.792025", " ", " "}));
    EXPECT_EQ(Row(t, 10), (Cells{"  Variance", "40.8372505567105", " ", " "}));
    EXPECT_EQ(t.Cell(8, 2).kind, kComputedValue);
    EXPECT_EQ(t.Cell(12, 2).kind, kStatisticValue);
}

// Data far from zero against their spread, -1e12 + 2u (k - 100) for k = 1
// .. 200 with u = 2^-13 (an ulp there): the mean, the median and the
// percentiles are the doubles nearest their exact values and read back as
// them at the data's spread (1e-6 of the standard deviation), in the data
// summary and in the box-plot table, as the observations do.  Before, with
// fifteen digits: the mean (-1e12 + u) "-1.00000e12" and the 1st, 5th and
// 10th percentiles all "-1.00000000000001e12", an eighth of a standard
// deviation off and alike.  Data of ordinary spread keep fifteen.
TEST(DataSummaryTable, TrueDigitsSummariesOfDataFarFromZero) {
    const double u = std::ldexp(1.0, -13);
    std::vector<double> v;
    for (int k = 1; k <= 200; ++k)
        v.push_back(-1e12 + 2.0 * u * (k - 100));
    const uCSample s = MakeSample(v, "far", 1);
    ASSERT_EQ(s.m_mean, -1e12 + u);
    const double sd = std::sqrt(s.m_variance);
    const auto read = [](const ReportTable& t, int row, int col) {
        std::string text;
        for (int c = col; c <= col + 2; ++c)
            for (char ch : t.Text(row, c))
                if (ch != ' ' && ch != ',') text += ch;
        return std::strtod(text.c_str(), nullptr);
    };
    const ReportTable t = BuildDataSummaryTable(s, 1, 95.0, DefaultReportTexts(kDataSummaryLayout));
    ASSERT_EQ(t.Text(8, 1), "  Mean");
    EXPECT_EQ(read(t, 8, 2), -1e12 + u) << t.Text(8, 2);
    EXPECT_EQ(read(t, 10, 2), s.m_median) << t.Text(10, 2);
    const double p[] = {0.01, 0.05, 0.1, 0.9, 0.95, 0.99};
    for (int i = 0; i < 6; ++i) {
        const double x = SamplePercentile(s, p[i]);
        EXPECT_LE(std::fabs(read(t, 15 + i, 2) - x), 1e-6 * sd) << t.Text(15 + i, 2) << " for " << x;
    }
    const ReportTable box = BuildBoxPlotTable(s, DefaultReportTexts(kBoxPlotTableLayout));
    const std::array<double, 7> b = BoxSummaryValues(s);
    EXPECT_LE(std::fabs(read(box, 3, 4) - b[3]), 1e-6 * sd) << box.Text(3, 4);
    for (int r = 4; r <= 6; ++r) {
        const double lo = b[size_t(6 - r)], up = b[size_t(r)];
        EXPECT_LE(std::fabs(read(box, r, 4) - lo), 1e-6 * sd) << box.Text(r, 4);
        EXPECT_LE(std::fabs(read(box, r, 7) - up), 1e-6 * sd) << box.Text(r, 7);
        EXPECT_LE(std::fabs(read(box, r, 10) - (lo + up) / 2), 1e-6 * sd) << box.Text(r, 10);
    }

    // 1e9 + N(0, 300)-like data keep the fifteen digits a double carries.
    std::vector<double> near;
    for (int k = 1; k <= 200; ++k)
        near.push_back(1e9 + 3.0 * (k - 100) + 0.123456789);
    const uCSample n = MakeSample(near, "near", 1);
    const ReportTable nt = BuildDataSummaryTable(n, 1, 95.0, DefaultReportTexts(kDataSummaryLayout));
    EXPECT_EQ(nt.Text(8, 2) + nt.Text(8, 3) + nt.Text(8, 4), "1.00000000162346e9");
}
