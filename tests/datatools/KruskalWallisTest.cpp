// The Kruskal-Wallis test of several data sets: the merge ranking with
// mid-ranks, the tie-corrected statistic, critical values and observed level
// against scipy.stats.kruskal / rankdata / chi2.ppf (data/kruskal_wallis_oracle.py
// prints them), the sets that are all one value, the progress, and the
// table's rows and Reject pattern.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/KruskalWallis.h"

using namespace kv;

namespace {

// Data sets as the program holds them (sorted, with their means).
struct Sets {
    // Each sample sits on the heap, so its address stays the same while the vector grows. The
    // entry at index i of sets is built from the sample at index i.
    std::vector<std::unique_ptr<uCSample>> samples;
    std::vector<KruskalWallisSet> sets;

    explicit Sets(const std::vector<std::vector<double>>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            samples.push_back(std::make_unique<uCSample>(values[i].data(), int(values[i].size())));
            sets.push_back(KruskalWallisSetOf(*samples.back(), "Set " + std::to_string(i + 1)));
        }
    }
};

// Both ends are included: Range(5, 14) holds ten values and Range(-5, 3) nine. A reversed pair
// such as (5, 1) would turn a negative count into a huge size_t, so callers keep from <= to.
std::vector<double> Range(int from, int to) {
    std::vector<double> v(size_t(to - from + 1));
    std::iota(v.begin(), v.end(), double(from));
    return v;
}

// Cuts the values in file order into sets of 33, 33 and 34. The slices use fixed offsets and not
// n, so the check that n is 100 ties them to the data. The checks are EXPECT because a gtest
// ASSERT cannot stand in a function that returns a value.
std::vector<std::vector<double>> DiscoveriesInThirds() {
    std::vector<double> v(kDataFileSlots);
    int n = 0;
    EXPECT_EQ(ReadDataFile(KV_SOURCE_DIR "/examples/discoveries.kvd", v.data(), &n), DataFileResult::Ok);
    EXPECT_EQ(n, 100);
    return {{v.begin(), v.begin() + 33}, {v.begin() + 33, v.begin() + 66}, {v.begin() + 66, v.begin() + 100}};
}

struct OracleCase {
    const char* name;
    std::vector<std::vector<double>> values;
    double h, p;
    std::vector<double> averageRanks;
    // In the order of kKruskalWallisLevels, from level 0.25 down to 0.01, so the critical values
    // rise from left to right.
    std::array<double, 5> critical;
};

constexpr std::array<double, 5> kDf1{1.3233036969314664, 2.072250855822193, 2.705543454095404,
                                     3.841458820694124, 6.6348966010212145};
constexpr std::array<double, 5> kDf2{2.772588722239781, 3.794239969771762, 4.605170185988092,
                                     5.991464547107979, 9.21034037197618};
constexpr std::array<double, 5> kDf3{4.108344935632312, 5.317047837317095, 6.251388631170325,
                                     7.814727903251179, 11.344866730144373};

// The order of the cases matters: OrderOfSetsDoesNotMatter takes the tied case by its index 3, so
// a new case goes at the end. The critical values must belong to one degree of freedom less than
// there are sets.
std::vector<OracleCase> OracleCases() {
    // In the first case 5 to 10 occur in both sets: the two fives share ranks 5 and 6 as 5.5, the
    // sixes get 7.5, up to 15.5 for the tens. Set 1 then averages (1 + 2 + 3 + 4 + 63) / 10 = 7.3.
    // In the second case the rank sums are 55 and 155, so H = 12 / (20 * 21) * (302.5 + 2402.5) -
    // 3 * 21 = 14.2857.
    return {
        {"1..10 against 5..14",
         {Range(1, 10), Range(5, 14)},
         5.877945619335346,
         0.015331700480282366,
         {7.3, 13.7},
         kDf1},
        {"1..10 against 11..20",
         {Range(1, 10), Range(11, 20)},
         14.285714285714278,
         0.0001570522842307523,
         {5.5, 15.5},
         kDf1},
        {"1..10 against 3..12",
         {Range(1, 10), Range(3, 12)},
         1.8626323751891065,
         0.17232129362428966,
         {8.7, 12.3},
         kDf1},
        // 2, 4 and 6 tie across sets 1 and 3; set 2 is scanned at each and holds none.
        {"ties of sets 1 and 3",
         {{1, 2, 2, 4, 6, 6, 9}, {3, 5, 7, 8, 10}, {2, 4, 6, 11, 12, 12}},
         3.1197899597795296,
         0.21015814087298604,
         {6.785714285714286, 10.6, 11.75},
         kDf2},
        {"heavy ties",
         {{0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3, 5},
          {1, 1, 2, 2, 2, 2, 4, 4, 5, 6},
          {0, 3, 3, 3, 4, 4, 4, 7, 7, 8, 8},
          {2, 2, 2, 2, 2, 9}},
         8.149240918127624,
         0.04302596740853161,
         {14.541666666666666, 19.25, 27.636363636363637, 18.166666666666668},
         kDf3},
        {"discoveries in thirds",
         DiscoveriesInThirds(),
         10.947113442102102,
         0.004196280584978847,
         {54.65151515151515, 59.60606060606061, 37.63235294117647},
         kDf2},
    };
}

// The chi-square quantiles are good to 1e-8 relative in x or in the
// probability: the tolerance in x is the larger of the two.
double QuantileTolerance(double x, double p, int df) {
    const double a = df / 2.0;
    // The chi-square density, summed as logarithms before one exp. An error dp in the probability
    // moves x by dp / density, which is why the tail needs more room: for df = 2 and x = 5.99 the
    // density is 0.025, so p = 0.95 allows 3.8e-7, more than the 6e-8 from x itself.
    const double density = std::exp((a - 1.0) * std::log(x) - x / 2.0 - a * std::log(2.0) - std::lgamma(a));
    return std::max(1e-8 * x, 1e-8 * p / density);
}

// Counts the steps against the total the test announced.
struct CountingProgress final : ProgressSink {
    // The total begins at -1, so a run that never calls Start cannot pass for one whose total of
    // steps was reached with none taken.
    int total = -1, steps = 0, starts = 0;
    void Start(int t) override {
        total = t;
        ++starts;
    }
    void SetTask(const std::string&) override {}
    void Step() override { ++steps; }
};

} // namespace

TEST(KruskalWallis, MatchesScipyOnTiesWithinAndAcrossSets) {
    for (const OracleCase& c : OracleCases()) {
        SCOPED_TRACE(c.name);
        const Sets s(c.values);
        const KruskalWallisResult r = KruskalWallis(s.sets);
        ASSERT_TRUE(r.valid);
        EXPECT_FALSE(r.allEqual);
        EXPECT_NEAR(r.h, c.h, 1e-12 * c.h);
        EXPECT_NEAR(r.p, c.p, 3e-8 * c.p + 1e-15); // IncompleteGammaP's documented accuracy
        ASSERT_EQ(r.averageRanks.size(), c.averageRanks.size());
        for (size_t j = 0; j < c.averageRanks.size(); ++j)
            EXPECT_NEAR(r.averageRanks[j], c.averageRanks[j], 1e-13 * c.averageRanks[j]);
        EXPECT_EQ(r.df, int(c.values.size()) - 1);
        // A level is an upper tail area, so the quantile's probability is one minus it: level 0.05
        // belongs to 0.95. The tolerance depends on r.df, which was compared just above.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(r.critical[i], c.critical[i],
                        QuantileTolerance(c.critical[i], 1.0 - kKruskalWallisLevels[i], r.df));
        // The grand mean is taken over the pooled observations, not over the set means. The two
        // differ when sizes differ: the tied case has 110 / 18 = 6.11, while its three set means
        // average 6.24.
        int n = 0;
        double sum = 0.0;
        for (const auto& v : c.values) {
            n += int(v.size());
            sum += std::accumulate(v.begin(), v.end(), 0.0);
        }
        EXPECT_EQ(r.total, n);
        EXPECT_NEAR(r.grandMean, sum / n, 1e-13 * std::abs(sum / n));
    }
}

// The order of the sets changes nothing but the order of the ranks.
TEST(KruskalWallis, OrderOfSetsDoesNotMatter) {
    // Index 3 is the case with ties between sets 1 and 3. Listed as third, first, second, those
    // sets become neighbours, and result 0 must match the old rank 2, result 1 the old rank 0.
    const OracleCase c = OracleCases()[3];
    const Sets s({c.values[2], c.values[0], c.values[1]});
    const KruskalWallisResult r = KruskalWallis(s.sets);
    EXPECT_NEAR(r.h, c.h, 1e-12 * c.h);
    EXPECT_NEAR(r.averageRanks[0], c.averageRanks[2], 1e-13);
    EXPECT_NEAR(r.averageRanks[1], c.averageRanks[0], 1e-13);
}

// Identical sets: H = 0 and p = 1.  All one value: the tie correction is 0 / 0;
// the test reports H = 0, p = 1 (nothing tells the sets apart) instead of NaN.
TEST(KruskalWallis, SetsThatCannotBeToldApart) {
    // The comparisons with 0 and 1 below are exact, so even a rounding residue in H would fail.
    // Each value occurs three times, hence allEqual stays false although the sets agree.
    const Sets same({Range(1, 10), Range(1, 10), Range(1, 10)});
    const KruskalWallisResult r = KruskalWallis(same.sets);
    ASSERT_TRUE(r.valid);
    EXPECT_FALSE(r.allEqual);
    EXPECT_EQ(r.h, 0.0);
    EXPECT_EQ(r.p, 1.0);

    // Nineteen equal values share the mean of ranks 1 to 19, which is 10, so both sets average 10
    // whatever their sizes. In the table H = 0 lies below the first critical value, which puts
    // "No" in column 5.
    const Sets flat({std::vector<double>(12, 4.25), std::vector<double>(7, 4.25)});
    const KruskalWallisResult f = KruskalWallis(flat.sets);
    ASSERT_TRUE(f.valid);
    EXPECT_TRUE(f.allEqual);
    EXPECT_EQ(f.h, 0.0);
    EXPECT_EQ(f.p, 1.0);
    EXPECT_EQ(f.averageRanks, (std::vector<double>{10.0, 10.0}));
    const ReportTable t = BuildKruskalWallisTable(flat.sets, f, DefaultReportTexts(kKruskalWallisLayout));
    EXPECT_EQ(t.Text(13, 3), "Test statistic = 0.000");
    EXPECT_EQ(t.Text(19, 5), " No");
    EXPECT_EQ(t.Text(21, 5), "1.000");
}

TEST(KruskalWallis, RefusesWhatItCannotRank) {
    // The NaN stands in the middle because comparisons with it are false: a plain test for a
    // descending neighbour would accept 1, NaN, 2 as sorted.
    const std::vector<double> a{1, 2, 3}, unsorted{3, 1, 2}, withNan{1, std::nan(""), 2};
    const KruskalWallisSet ok{a, 2.0, "a"};
    const std::vector<std::vector<KruskalWallisSet>> bad{
        {ok}, {ok, {{}, 0.0, "empty"}}, {ok, {unsorted, 2.0, "unsorted"}}, {ok, {withNan, 1.5, "nan"}}};
    for (const auto& sets : bad) {
        CountingProgress progress;
        EXPECT_FALSE(KruskalWallis(sets, progress).valid);
        // A refusal has to come before Start, so that no progress is announced for a test that
        // will not run.
        EXPECT_EQ(progress.starts, 0);
    }
}

// One step per ten observations ranked (per N / 500 for large N), then
// two: the window ends full, also when a tie group jumps over several steps.
TEST(KruskalWallis, ProgressEndsAtItsTotal) {
    struct Case {
        std::vector<std::vector<double>> values;
        int total;
    };
    // The totals use integer division. For N = 1234 + 894 + 9 = 2137 the step is still ten: 213 +
    // 2 = 215. For N = 20996 the step is 20996 / 500 = 41, giving 512 + 2 = 514. In the third case
    // the 25 tied ones pass the marks at 10 and 20 in one jump, and both steps must still be
    // counted.
    const std::vector<Case> cases{
        {{Range(1, 10), Range(5, 14)}, 4},
        {{Range(1, 1234), Range(7, 900), Range(-5, 3)}, 2137 / 10 + 2},
        {{std::vector<double>(25, 1.0), {1, 2, 3}}, 4},
        {{Range(1, 12000), Range(5, 9000)}, 20996 / 41 + 2},
    };
    for (const Case& c : cases) {
        const Sets s(c.values);
        CountingProgress progress;
        ASSERT_TRUE(KruskalWallis(s.sets, progress).valid);
        EXPECT_EQ(progress.starts, 1);
        EXPECT_EQ(progress.total, c.total);
        EXPECT_EQ(progress.steps, progress.total);
    }
}

// ---------------------------------------------------------------- the table

namespace {

std::vector<std::string> Row(const ReportTable& t, int row) {
    std::vector<std::string> out;
    // Table rows and columns count from 1 but the vector from 0, so column c ends up at index c -
    // 1.
    for (int c = 1; c <= t.Cols(); ++c)
        out.push_back(t.Text(row, c));
    return out;
}

} // namespace

TEST(KruskalWallisTable, RowsOfTwoSets) {
    Sets s({Range(1, 10), Range(5, 14)});
    s.sets[0].name = "Low";
    s.sets[1].name = "High";
    const KruskalWallisResult r = KruskalWallis(s.sets);
    const ReportTable t = BuildKruskalWallisTable(s.sets, r, DefaultReportTexts(kKruskalWallisLayout));
    EXPECT_EQ(t.Rows(), 22);
    EXPECT_EQ(t.Cols(), 9);
    EXPECT_EQ(t.Text(3, 3), "Kruskal-Wallis Test of Homogeneity");
    // A data row holds name, size, mean and average rank in columns 3, 5, 6 and 7. The leading
    // blanks are part of the cell text and are compared too.
    EXPECT_EQ(Row(t, 8), (std::vector<std::string>{"", "", " Low", "", "  10", "  5.5", "  7.3", "", ""}));
    EXPECT_EQ(Row(t, 9), (std::vector<std::string>{"", "", " High", "", "  10", "  9.5", "  13.7", "", ""}));
    EXPECT_EQ(Row(t, 10), std::vector<std::string>(9, ""));
    EXPECT_EQ(Row(t, 11),
              (std::vector<std::string>{"", "", " Overall", "", "  20", "  7.5", "  10.5", "", ""}));
    // Row 12 holds single blanks while row 10 holds empty strings; the comparison tells them
    // apart.
    EXPECT_EQ(Row(t, 12), std::vector<std::string>(9, " "));
    EXPECT_EQ(t.Text(13, 3), "Test statistic = 5.878");
    EXPECT_EQ(t.Text(15, 5), "  Critical Values for the Level of Test (alpha)");
    EXPECT_EQ(Row(t, 16), (std::vector<std::string>{"", "", " Degrees of Freedom", "", "0.250", "0.150",
                                                    "0.100", "0.050", "0.010"}));
    EXPECT_EQ(t.RowHeight(17), 3.0);
    EXPECT_EQ(t.RowHeight(18), 12.0);
    EXPECT_EQ(Row(t, 18),
              (std::vector<std::string>{"", "", "  1", "", "1.323", "2.072", "2.706", "3.841", "6.635"}));
    EXPECT_EQ(t.Cell(18, 7).align, ReportAlign::Center);
    // H = 5.878 exceeds the critical values up to 3.841 but not 6.635, so "Yes" stands under 0.250
    // and "No" under 0.010, with blanks between.
    EXPECT_EQ(Row(t, 19), (std::vector<std::string>{"", "", " Reject?", "", " Yes", " ", " ", " ", " No"}));
    EXPECT_EQ(t.Cell(19, 9).borders, kBorderAll);
    EXPECT_EQ(t.Cell(19, 8).borders, kBorderTop | kBorderBottom);
    EXPECT_EQ(Row(t, 21), (std::vector<std::string>{"", "", "Observed level of significance: ", "", "0.015",
                                                    "", "", "", ""}));
}

// Where "No" stands: at the first level whose critical value is above H.
TEST(KruskalWallisTable, RejectRowFollowsTheLevels) {
    struct Case {
        std::vector<std::vector<double>> values;
        std::vector<std::string> reject; // columns 5 to 9
        const char* observed;
    };
    // H is 14.286, 1.863 and 0. The first exceeds even 6.635, so no "No" appears; the second lies
    // between 1.323 and 2.072, so "No" falls in column 6; the third is below 1.323, so "No" takes
    // column 5 and there is no "Yes".
    const std::vector<Case> cases{
        {{Range(1, 10), Range(11, 20)}, {" Yes", " ", " ", " ", " "}, "  Less than 0.001"},
        {{Range(1, 10), Range(3, 12)}, {" Yes", " No", " ", " ", " "}, "0.172"},
        {{Range(1, 10), Range(1, 10)}, {" No", " ", " ", " ", " "}, "1.000"},
    };
    for (const Case& c : cases) {
        const Sets s(c.values);
        const ReportTable t =
            BuildKruskalWallisTable(s.sets, KruskalWallis(s.sets), DefaultReportTexts(kKruskalWallisLayout));
        const std::vector<std::string> row = Row(t, 19);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 4, row.end()), c.reject);
        EXPECT_EQ(t.Text(21, 5), c.observed);
    }
}

// k sets: k - 2 more data rows, every row after them moves down.
TEST(KruskalWallisTable, FiveSetsEndAtRow25) {
    const Sets s({Range(1, 10), Range(2, 11), Range(3, 12), Range(4, 13), Range(5, 14)});
    const ReportTable t =
        BuildKruskalWallisTable(s.sets, KruskalWallis(s.sets), DefaultReportTexts(kKruskalWallisLayout));
    // Two sets give 22 rows and three more sets add three. The data rows are 8 to 12, and the rows
    // after them shift by three: Overall from 11 to 14, Reject from 19 to 22.
    EXPECT_EQ(t.Rows(), 25);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(t.Text(8 + j, 3), " Set " + std::to_string(j + 1));
    EXPECT_EQ(t.Cell(12, 7).borders, kBorderLeft | kBorderRight | kBorderBottom);
    EXPECT_EQ(t.Text(14, 3), " Overall");
    EXPECT_EQ(t.Text(14, 5), "  50");
    EXPECT_EQ(t.Text(21, 3), "  4");
    EXPECT_EQ(t.Text(22, 3), " Reject?");
    EXPECT_EQ(t.Text(24, 3), "Observed level of significance: ");
}
