// Comparisons of fitted models with their data set: plot points, axis
// ranges, the discrepancy, likelihood, moment and percentile rows, the model
// box plots and the control states of the comparison dialogs.  Values of
// families come from SciPy and from an independent transcription of the
// discrepancy formula (data/comparison_oracles.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Normal.h"
#include "fitting/ModelComparisons.h"
#include "platform/NumberText.h"
#include "tests/support/ReportTestKit.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
using namespace kv::reporttest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using testmodels::SpecifiedModel;

// The result does not own the models, so the vector of unique_ptr must outlive it. The pointers
// are not const because computing rows stores discrepancies and likelihoods in the models.
std::vector<uCModel*> Pointers(const std::vector<std::unique_ptr<uCModel>>& models) {
    std::vector<uCModel*> out;
    for (const auto& m : models)
        out.push_back(m.get());
    return out;
}

// The tie at 3.1 makes nine plot points out of ten values. The smallest value, 1.2, lies above the
// lower limits of the gamma, Weibull and Pareto models below (1.0, 0.5 and 1.0), so their
// likelihoods are finite. The oracle numbers hold for exactly these values.
const std::vector<double> kOracleData = {1.2, 2.5, 3.1, 3.1, 4.0, 5.7, 6.2, 7.9, 8.8, 12.4};

// What a family must give for kOracleData with the stated parameters. The entries are filled by
// position.
struct FamilyOracle {
    const char* what;
    int code;
    std::vector<double> parameters; // stored form
    double moments[4];              // mean, variance, skewness, excess kurtosis; NaN: does not exist
    // The log-likelihood divided by the sample size, not the sum.
    double meanLogLikelihood;
    // The model's quantiles at 0.5/n, 1/8, 1/4, 1/2, 3/4, 7/8 and 1 - 0.5/n. With n = 10 the outer
    // two are at 0.05 and 0.95: for the normal, 4.5 - 2.8 x 1.645 = -0.106.
    double box[7];
    // The discrepancies of the P-P and the Q-Q plot.
    double pp, qq;
};

// comparison_oracles.py
const FamilyOracle kFamilies[] = {
    {"normal",
     FamilyCode::Normal,
     {4.5, 2.8},
     {4.5, 7.839999999999999, 0, 0},
     -2.6873972361001166,
     {-0.10559015546412365, 1.279021734947178, 2.6114286994509714, 4.5, 6.3885713005490281, 7.720978265052822,
      9.105590155464121},
     0.14021870444739301,
     0.19555248186873891},
    {"gamma",
     FamilyCode::Gamma,
     {1.0, 1.6, 2.5},
     {5, 6.4000000000000004, 1.2649110640673518, 2.3999999999999999},
     -2.6168428722667283,
     {1.9163809808494154, 2.4465373551054412, 3.1396822475457311, 4.4811681528764211, 6.300543811063398,
      7.8998122579497467, 9.8563981548130819},
     0.13765167219483748,
     0.19741785779270862},
    {"weibull",
     FamilyCode::Weibull,
     {0.5, 5.5, 1.7},
     {5.4073447637462824, 8.8286085241870769, 0.86502344226440575, 0.77237897954225643},
     -2.4822756453022139,
     {1.4584617880770632, 2.182673948269013, 3.1428718215578719, 4.9333355945225641, 7.1651062315821132,
      8.9603858332735573, 10.987176342987258},
     0.078600406524064428,
     0.089705438658189404},
    {"logistic",
     FamilyCode::Logistic,
     {5.0, 1.7},
     {5, 9.507718906382749, 0, 1.2},
     -2.626122294636712,
     {-0.0055462645829482682, 1.6919527466059674, 3.1323591092642133, 5, 6.8676408907357871,
      8.308047253394033, 10.005546264582946},
     0.11056194917440239,
     0.14272172019883869},
    {"pareto",
     FamilyCode::Pareto,
     {1.0, 1.5},
     {3, NAN, NAN, NAN},
     -3.3625442151993057,
     {1.0347869184121667, 1.0931035330127938, 1.2114137285547597, 1.5874010519681994, 2.5198420997897459, 4,
      7.3680629972807674},
     0.72389105458856795,
     0.66440456077007659},
};

// A normal model under which the mean log-likelihood cannot be had (as for
// data outside a specified model's range).
class NoLikelihoodNormal : public uCF_Normal {
public:
    // Does nothing on purpose, so the model is left without a finite value, and the likelihood
    // rows must cope with that.
    void LogLikelihood(const uCSample&) override {}
};

// A normal model that counts its log-likelihood computations.
class CountingNormal : public uCF_Normal {
public:
    int calls = 0;
    // The call is counted and then passed on, since the base class has to compute and keep the
    // value for the caching check to mean anything.
    void LogLikelihood(const uCSample& sample) override {
        ++calls;
        uCF_Normal::LogLikelihood(sample);
    }
};

} // namespace

// ------------------------------------------------------------ plot points

TEST(ProbabilityPlotPoints, OnePointPerDistinctValueAtTheLastTie) {
    // The probability of a value is (i - 0.5) / n, with i the sorted position of its last tie. In
    // {1, 2, 2, 3} the 2 ends at position 3, giving 2.5 / 4 = 0.625. The third case is unsorted on
    // purpose, and {4, 4} gives 1.5 / 2 = 0.75.
    struct Case {
        std::vector<double> data;
        std::vector<double> x, p;
    } cases[] = {
        {{1, 2, 2, 3}, {1, 2, 3}, {0.125, 0.625, 0.875}},
        {{5}, {5}, {0.5}},
        {{3, 1, 3, 3}, {1, 3}, {0.125, 0.875}},
        {{4, 4}, {4}, {0.75}},
    };
    for (const Case& c : cases) {
        const uCSample s = MakeSample(c.data, "d", 1);
        const ProbabilityPoints pts = ProbabilityPlotPoints(s);
        EXPECT_EQ(pts.x, c.x);
        ASSERT_EQ(pts.p.size(), c.p.size());
        for (size_t k = 0; k < c.p.size(); ++k)
            EXPECT_DOUBLE_EQ(pts.p[k], c.p[k]);
    }
}

TEST(QQAxisRange, WidensByFirstAndLastFiniteQuantileOnly) {
    // The data range 1 to 8 is widened to -3 by the second row and to 9 by the first. Infinite
    // ends are passed over, and a row without a finite value changes nothing.
    const std::vector<std::vector<double>> q = {
        {0.5, 2, 9}, {-3, 1, 4}, {-kInf, 0, 2}, {1, 2, kInf}, {NAN, NAN}};
    EXPECT_EQ(QQAxisRange(1, 8, q), (ValueRange{-3, 9}));
    // The ends are infinite, so the nearest finite quantiles inside them, -20 and 30, set the
    // range.
    const std::vector<std::vector<double>> wide = {{-kInf, -20, 30, kInf}};
    EXPECT_EQ(QQAxisRange(1, 8, wide), (ValueRange{-20, 30}));
    EXPECT_EQ(QQAxisRange(1, 8, {}), (ValueRange{1, 8}));
}

// ------------------------------------------------------------ ranks

TEST(RanksFiniteFirst, TiesShareAndNonFiniteGoLast) {
    // Rank 1 goes to the smallest value, and ties get the mean of the places they fill: two values
    // sharing places 1 and 2 get 1.5. Values that are not finite come after the rest and tie with
    // one another, so {inf, 0.2, inf} gives 2.5, 1, 2.5.
    struct Case {
        std::vector<double> values, ranks;
    } cases[] = {
        {{1.2, 0.8, 0.8}, {3, 1.5, 1.5}},
        {{0.3, 0.3 * (1 + 5e-9), 0.1}, {2.5, 2.5, 1}}, // equal within a relative 1e-8
        {{0.3, 0.3 * (1 + 5e-7), 0.1}, {2, 3, 1}},
        {{0.8, kInf, 1.2, 0.5}, {2, 4, 3, 1}}, // the others keep their ranks
        {{kInf, 0.2, kInf}, {2.5, 1, 2.5}},
        {{NAN}, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RanksFiniteFirst(c.values), c.ranks);
}

// ------------------------------------------------------------ oracles of families

TEST(ComparisonOracles, MomentsLikelihoodBoxesAndDiscrepanciesOfFamilies) {
    const uCSample s = MakeSample(kOracleData, "oracle", 1);
    for (const FamilyOracle& f : kFamilies) {
        SCOPED_TRACE(f.what);
        // A new model for each family, so no cached value carries over from the one before.
        std::vector<std::unique_ptr<uCModel>> owned;
        owned.push_back(SpecifiedModel(f.code, f.parameters));
        const std::vector<uCModel*> models = Pointers(owned);

        const MomentRows mr = ComputeMomentRows(models, s);
        for (int j = 0; j < 4; ++j) {
            // NaN in the oracle table marks a moment that does not exist, and then the status is
            // checked instead of a number.
            if (std::isnan(f.moments[j])) {
                EXPECT_EQ(mr.status[0][size_t(j)], kMomentNone) << j;
            } else {
                EXPECT_EQ(mr.status[0][size_t(j)], kMomentGiven) << j;
                // The factor 1 + |x| makes the tolerance relative for large moments and absolute
                // near zero, which the skewness of 0 needs.
                EXPECT_NEAR(mr.values[0][size_t(j)], f.moments[j], 1e-9 * (1 + std::fabs(f.moments[j]))) << j;
            }
        }
        const LikelihoodRows lr = ComputeLikelihoodRows(models, s);
        EXPECT_NEAR(lr.meanLogLikelihood[0], f.meanLogLikelihood, 1e-10);

        const std::vector<BoxValues> boxes = ComputeBoxRows(models, s);
        // Row 0 is the data and row 1 the model, so the model's values are read from boxes[1].
        ASSERT_EQ(boxes.size(), 2u);
        for (int j = 0; j < 7; ++j)
            EXPECT_NEAR(boxes[1][size_t(j)], f.box[j], 2e-8 * (1 + std::fabs(f.box[j]))) << j;

        // The last argument is true for continuous data, which have a Q-Q discrepancy as well as a
        // P-P one.
        const DiscrepancyRows dr = ComputeDiscrepancyRows(models, s, true);
        // The engine's distribution and quantile functions agree with SciPy to
        // about 8 digits, so the discrepancies do too.
        EXPECT_NEAR(dr.pp[0], f.pp, 1e-8);
        EXPECT_NEAR(dr.qq[0], f.qq, 1e-8);
    }
}

TEST(ComparisonOracles, DataRowOfTheBoxesIsTheLetterValues) {
    const uCSample s = MakeSample(kOracleData, "oracle", 1);
    // Without models the data row is still there.
    const std::vector<BoxValues> boxes = ComputeBoxRows({}, s);
    ASSERT_EQ(boxes.size(), 1u);
    // The smallest value, the five stored letter values and the largest value, copied without
    // rounding and so compared exactly.
    const BoxValues want = {1.2,
                            s.m_letterValues[0],
                            s.m_letterValues[1],
                            s.m_letterValues[2],
                            s.m_letterValues[3],
                            s.m_letterValues[4],
                            12.4};
    EXPECT_EQ(boxes[0], want);
    const std::array<double, 7> p = ModelBoxProbabilities(100);
    // The outer probabilities depend on the sample size: 0.5 / 100 = 0.005 and its mirror 0.995.
    EXPECT_DOUBLE_EQ(p[0], 0.005);
    EXPECT_DOUBLE_EQ(p[6], 0.995);
}

// ------------------------------------------------------------ tables

TEST(DiscrepancyTable, EqualDiscrepanciesShareRankShownWithHalf) {
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.6, 2.8}, 2));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {5.0, 3.0}, 3));
    // Planting the cached discrepancies fixes the ranks without relying on the computation. The
    // first two differ by a relative 1e-9 and must tie for places 2 and 3, so both get 2.5.
    owned[0]->SetPPDiscrepancy(0.25);
    owned[1]->SetPPDiscrepancy(0.25 * (1 + 1e-9));
    owned[2]->SetPPDiscrepancy(0.1);
    const uCSample s = MakeSample(kOracleData, "d", 1);
    const DiscrepancyRows rows = ComputeDiscrepancyRows(Pointers(owned), s, true);
    // The cached values stand: none was computed again.
    EXPECT_EQ(rows.pp[0], 0.25);
    EXPECT_EQ(rows.pp[2], 0.1);
    EXPECT_EQ(rows.ppRank, (std::vector<double>{2.5, 2.5, 1}));
    const ReportTable t = BuildDiscrepancyTable(rows, DefaultReportTexts(kDiscrepancyTableLayout), true);
    // Three rows of headings, then one row per model, so model k, counted from 0, is in row 4 + k.
    EXPECT_EQ(t.Rows(), 6);
    // One name column and five for each plot: three for the value and two for the rank. The P-P
    // rank is in columns 5 and 6, the Q-Q rank in 10 and 11.
    EXPECT_EQ(t.Cols(), 11);
    EXPECT_EQ(Row(t, 1, 11), (Cells{"", "  P-P Plot", "", "", "", "", "  Q-Q Plot", "", "", "", ""}));
    EXPECT_EQ(t.Text(2, 1), "  Model");
    EXPECT_EQ(t.Text(2, 5), "  Rank");
    EXPECT_EQ(t.Text(2, 10), "  Rank");
    // The rank 2.5 is split into "2" and a half sign in the next column.
    EXPECT_EQ(t.Text(4, 5), "2");
    EXPECT_EQ(t.Text(4, 6), "½");
    EXPECT_EQ(t.Text(6, 5), "1");
    EXPECT_EQ(t.Text(4, 1), "  " + owned[0]->DisplayName());
    // Compared for equality, so an extra border fails as well as a missing one.
    EXPECT_EQ(t.Cell(4, 2).borders, kBorderBottom | kBorderLeft);
    EXPECT_EQ(t.Cell(4, 3).borders, kBorderBottom);
}

// Discrepancies carry the six significant digits of the quantile searches
// behind them: two that read alike share their rank, and neither shows the
// digits the searches do not hold.
TEST(DiscrepancyTable, ShownDigitsTiedRanksBesideEqualTexts) {
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.6, 2.8}, 2));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {5.0, 3.0}, 3));
    owned[0]->SetPPDiscrepancy(0.0012201065276077792);
    // A relative difference of 1e-7 is more than RanksFiniteFirst takes for a tie with its 1e-8,
    // yet these two must share places 1 and 2. The ranks of discrepancies therefore follow the
    // digits shown, not the full doubles.
    owned[1]->SetPPDiscrepancy(0.0012201065276077792 * (1 + 1e-7));
    owned[2]->SetPPDiscrepancy(0.0013);
    const uCSample s = MakeSample(kOracleData, "d", 1);
    const DiscrepancyRows rows = ComputeDiscrepancyRows(Pointers(owned), s, true);
    EXPECT_EQ(rows.ppRank, (std::vector<double>{1.5, 1.5, 3}));
    const ReportTable t = BuildDiscrepancyTable(rows, DefaultReportTexts(kDiscrepancyTableLayout), true);
    EXPECT_EQ(t.Text(4, 2), "0.00122011");
    EXPECT_EQ(t.Text(5, 2), "0.00122011");
    // A value stored with few digits is still written to at least five decimals here, ending in a
    // zero.
    EXPECT_EQ(t.Text(6, 2), "0.00130");
    EXPECT_EQ(t.Text(4, 5), "1");
    EXPECT_EQ(t.Text(4, 6), "\xC2\xBD");
    EXPECT_EQ(t.Text(5, 5), "1");
    EXPECT_EQ(t.Text(6, 5), "3");
}

// A value column's marker and exponent cells are hidden where no row writes
// one (they held two blank columns' room a value, and pushed the table of
// four models past its place beside the dialog at 1024x768), and kept where
// a discrepancy below 0.001 is written with an exponent.
TEST(DiscrepancyTable, ShownDigitsExponentCellsTakeRoomOnlyWhenWritten) {
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.6, 2.8}, 2));
    // The P-P values are both written plainly, so their marker and exponent columns 3 and 4 can be
    // hidden. Of the Q-Q values one needs an exponent, and that is enough to keep columns 8 and 9
    // for both rows.
    owned[0]->SetPPDiscrepancy(0.0278968);
    owned[1]->SetPPDiscrepancy(0.335182);
    owned[0]->SetQQDiscrepancy(0.0339465);
    owned[1]->SetQQDiscrepancy(2.5e-5);
    const uCSample s = MakeSample(kOracleData, "d", 1);
    const ReportTable t = BuildDiscrepancyTable(ComputeDiscrepancyRows(Pointers(owned), s, true),
                                                DefaultReportTexts(kDiscrepancyTableLayout), true);
    EXPECT_TRUE(t.ColHidden(3));
    EXPECT_TRUE(t.ColHidden(4));
    EXPECT_FALSE(t.ColHidden(8));
    EXPECT_FALSE(t.ColHidden(9));
    // 2.5e-5 is split over three columns: mantissa in 7, marker in 8, exponent in 9.
    EXPECT_EQ(t.Text(5, 8), "e");
    EXPECT_EQ(t.Text(5, 9), "-5");
}

TEST(DiscrepancyTable, DiscreteDataHaveSixColumnsWithoutBorders) {
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Poisson, {3.0}, 1));
    const uCSample s = MakeSample({1, 2, 2, 3, 5, 4}, "counts", 0);
    // With false the Q-Q part is skipped altogether: no values in the rows and nothing stored in
    // the model.
    const DiscrepancyRows rows = ComputeDiscrepancyRows(Pointers(owned), s, false);
    EXPECT_TRUE(rows.qq.empty());
    EXPECT_TRUE(owned[0]->HasPPDiscrepancy());
    EXPECT_FALSE(owned[0]->HasQQDiscrepancy());
    const ReportTable t = BuildDiscrepancyTable(rows, DefaultReportTexts(kDiscrepancyTableLayout), false);
    // The name, three columns for the P-P value and two for its rank.
    EXPECT_EQ(t.Cols(), 6);
    EXPECT_EQ(t.Text(4, 5), "1");
    EXPECT_EQ(t.Cell(4, 2).borders, 0);
}

TEST(LikelihoodTable, RanksLargestFirstAndImpossibleDataLast) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    auto counting = std::make_unique<CountingNormal>();
    // The raw pointer is taken before the move into the vector. It stays valid because the move
    // hands over ownership and leaves the object where it is.
    CountingNormal* counter = counting.get();
    {
        // The arrays have room for the largest family; entries past the two set here are zero.
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {4.5, 2.8};
        counting->SetParameters(st, v);
    }
    owned.push_back(std::move(counting));
    owned.push_back(SpecifiedModel(FamilyCode::Weibull, {0.5, 5.5, 1.7}, 2));
    {
        // Placed third, between models that have a value, so the test shows that the missing value
        // moves to the last rank and not to the last row.
        auto none = std::make_unique<NoLikelihoodNormal>();
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {4.0, 2.0};
        none->SetParameters(st, v);
        owned.push_back(std::move(none));
    }
    owned.push_back(SpecifiedModel(FamilyCode::Gamma, {1.0, 1.6, 2.5}, 4));
    const std::vector<uCModel*> models = Pointers(owned);
    const LikelihoodRows first = ComputeLikelihoodRows(models, s);
    EXPECT_EQ(counter->calls, 1);
    // The same models and sample a second time: the values must come from the models, with no
    // further computation.
    const LikelihoodRows again = ComputeLikelihoodRows(models, s);
    EXPECT_EQ(counter->calls, 1); // taken from the model's cache
    EXPECT_EQ(again.meanLogLikelihood, first.meanLogLikelihood);
    // Weibull -2.482 > gamma -2.617 > normal -2.687 (SciPy), the model without a value last.
    EXPECT_EQ(first.rank, (std::vector<double>{3, 1, 4, 2}));
    EXPECT_FALSE(std::isfinite(first.meanLogLikelihood[2]));
    const ReportTable t = BuildLikelihoodTable(first, DefaultReportTexts(kLikelihoodTableLayout));
    EXPECT_EQ(t.Cols(), 6);
    EXPECT_EQ(t.Text(1, 2), "  Log-Likelihood Function");
    EXPECT_EQ(t.Text(2, 2), "  Normalized Value");
    // The third model is in row 6, where the text replaces the number, while its rank 4 is still
    // written.
    EXPECT_EQ(t.Text(6, 2), std::string("  ") + kImpossibleDataText);
    EXPECT_EQ(t.Text(6, 5), "4");
    EXPECT_EQ(t.Text(5, 5), "1");
}

TEST(LikelihoodTable, TiedMeanLogLikelihoodsShareTheRank) {
    LikelihoodRows rows;
    rows.names = {"a", "b", "c"};
    rows.meanLogLikelihood = {-1.2, -0.8, -0.8};
    // RanksFiniteFirst gives rank 1 to the smallest value, but the largest likelihood is the best,
    // so the values are negated before ranking. The two -0.8 become 0.8 and share places 1 and 2.
    const std::vector<double> negated = {1.2, 0.8, 0.8};
    EXPECT_EQ(RanksFiniteFirst(negated), (std::vector<double>{3, 1.5, 1.5}));
}

// A model's mean and variance with the digits its family's moments hold:
// the normal's exact (15), the Weibull's within 1e-11 (11).  mpmath at 40
// digits: 1.2345678901234^2 = 1.52415787532374...; the Weibull (0.5, 2,
// 1.5)'s mean 0.5 + 2 Gamma(1 + 1/1.5) = 2.3054905859018...
TEST(MomentTable, ShownDigitsOfEachFamilysMoments) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {0.0, 1.2345678901234}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Weibull, {0.5, 2.0, 1.5}, 2));
    const ReportTable t =
        BuildMomentTable(ComputeMomentRows(Pointers(owned), s), DefaultReportTexts(kMomentTableLayout));
    // Row 3 is the sample, so the models start in row 4. Column 5 starts the variance, which is
    // 1.2345678901234 squared.
    EXPECT_EQ(t.Text(4, 5), "1.52415787532374");
    EXPECT_EQ(t.Text(5, 2), "2.3054905859");
    // The number of digits travels with the cell as its kind, besides being applied to its text.
    EXPECT_EQ(t.Cell(5, 2).kind, ComputedTo(11));
}

// A model's mean far from zero against its spread, beside the data's: with
// every digit of the double where 15 would read 0.3 of a standard deviation
// off (-1e12 + 1.3e-3 as -9.99999999999999e11).
TEST(MomentTable, TrueDigitsMeanFarFromZeroReadsAtTheModelsScale) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    // Between 2^39 and 2^40 neighbouring doubles are 2^-13 apart, so this is exactly eleven steps
    // above -1e12, about 0.00134. That is more than the model's standard deviation of 0.001, so
    // losing these digits would be visible.
    const double far = -1e12 + 11 * 0x1p-13;
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {far, 1e-3}, 1));
    const ReportTable t =
        BuildMomentTable(ComputeMomentRows(Pointers(owned), s), DefaultReportTexts(kMomentTableLayout));
    double back = 0;
    // The mantissa is in column 2 and the exponent in column 4, and they are joined again to one
    // number. If parsing fails, back keeps its 0 and the check below fails.
    ParseReal(t.Text(4, 2) + "e" + t.Text(4, 4), back);
    // The tolerance is far below the spacing of 1.2e-4 between doubles here, so the text must lead
    // back to the very same double.
    EXPECT_LE(std::fabs(back - far), 1e-9) << t.Text(4, 2) << "e" << t.Text(4, 4);
}

TEST(MomentTable, StatusTextsAndSampleRow) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    // With shape 1.5 a Pareto has a mean, 1.5 / 0.5 = 3, but no variance or higher moments. The
    // Cauchy has none of the four, so the two cover both the partial and the complete lack.
    owned.push_back(SpecifiedModel(FamilyCode::Pareto, {1.0, 1.5}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Cauchy, {5.0, 1.0}, 2));
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 3));
    const MomentRows rows = ComputeMomentRows(Pointers(owned), s);
    const ReportTable t = BuildMomentTable(rows, DefaultReportTexts(kMomentTableLayout));
    // The name and three columns for each of the four moments, which start at columns 2, 5, 8 and
    // 11.
    EXPECT_EQ(t.Cols(), 13);
    EXPECT_EQ(t.Rows(), 6);
    EXPECT_EQ(Row(t, 1, 13), (Cells{"  Model", "  Mean", "", "", "  Variance", "", "", "  Skewness", "", "",
                                    "  Kurtosis", "", ""}));
    EXPECT_EQ(t.Text(3, 1), "  Sample");
    EXPECT_TRUE(t.Cell(3, 2).HasNumber());
    // The heavy-tailed Pareto: a mean, then three columns "<doesn't exist>".
    EXPECT_TRUE(t.Cell(4, 2).HasNumber());
    for (int c : {5, 8, 11})
        EXPECT_EQ(t.Text(4, c), "  <doesn't exist>") << c;
    for (int c : {2, 5, 8, 11})
        EXPECT_EQ(t.Text(5, c), "  <doesn't exist>") << c;
    EXPECT_EQ(t.Cell(4, 1).borders, kBorderBottom | kBorderRight);
    EXPECT_EQ(t.Cell(4, 11).borders, kBorderBottom | kBorderLeft);
    const ReportTexts texts = DefaultReportTexts(kMomentTableLayout);
    EXPECT_EQ(MomentStatusText(texts, kMomentUnavailable), "<can't calculate>");
    // A status outside the known ones gives an empty text.
    EXPECT_EQ(MomentStatusText(texts, 7), "");
}

TEST(BoxPercentileTable, SampleThenModelsInSevenGroups) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    const std::vector<uCModel*> models = Pointers(owned);
    const std::vector<BoxValues> rows = ComputeBoxRows(models, s);
    const std::vector<std::string> names = {owned[0]->DisplayName()};
    const ReportTable t = BuildBoxPercentileTable(rows, names, DefaultReportTexts(kBoxPercentileLayout));
    // The name and seven groups of three columns. Group g, counted from 0, starts at column 2 +
    // 3g, so the median is in column 11 and the upper extreme in column 20.
    EXPECT_EQ(t.Cols(), 22);
    EXPECT_EQ(t.Text(1, 20), "  Upper Extreme");
    EXPECT_EQ(t.Text(3, 1), "  Sample");
    EXPECT_EQ(t.Cell(3, 2).number, 1.2);
    EXPECT_EQ(t.Cell(4, 11).number, 4.5);
}

// A model's box percentiles with the digits its quantile holds (the
// normal's AS 241: 15), the sample's letter values as computed and its
// extremes as given.  mpmath at 40 digits: 4.5 + 2.8 ndtri(p) at 1/8, 1/4
// and 7/8 = 1.27902173494718, 2.61142869945097, 7.72097826505282.
TEST(BoxPercentileTable, ShownDigitsOfModelPercentiles) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    const std::vector<uCModel*> models = Pointers(owned);
    const std::vector<std::string> names = {owned[0]->DisplayName()};
    const std::vector<BoxValues> rows = ComputeBoxRows(models, s);
    // The digits are passed as an extra argument, worked out from the same rows that fill the
    // table, so the two must stay in step.
    const ReportTable t = BuildBoxPercentileTable(rows, names, DefaultReportTexts(kBoxPercentileLayout),
                                                  BoxRowDigits(models, rows));
    // 4.5 + 2.8 z with z held to 15 digits: at 1/8, 1.279 = 4.5 - 3.221,
    // the 15th digit of 3.221 is the 16th of 1.279, which is not held.
    EXPECT_EQ(t.Text(4, 5), "1.2790217349472");
    EXPECT_EQ(t.Text(4, 8), "2.61142869945097");
    EXPECT_EQ(t.Text(4, 17), "7.72097826505282");
    // The digits are set cell by cell, not for the whole row: the subtraction at 1/8 costs one
    // digit that the result at 1/4 keeps.
    EXPECT_EQ(t.Cell(4, 5).kind, ComputedTo(14));
    EXPECT_EQ(t.Cell(4, 8).kind, ComputedTo(15));
    // The sample's smallest value is a datum and counts as given; its letter value in column 5 is
    // computed.
    EXPECT_EQ(t.Cell(3, 2).kind, kGivenValue);
    EXPECT_EQ(t.Cell(3, 5).kind, kComputedValue);
    // Without the digits: the seven of a search.
    const ReportTable seven =
        BuildBoxPercentileTable(ComputeBoxRows(models, s), names, DefaultReportTexts(kBoxPercentileLayout));
    EXPECT_EQ(seven.Text(4, 5), "1.279022");
}

// A Gamma(E) fitted to 1e9 + N(0, 300) holds its quantile's digits of the
// standardized value, five or six more of x: its box percentiles keep
// them (they were rounded to tens and hundreds, seven digits of 1e9); a
// Weibull's mean 893 above its location 999,999,000 holds every digit of a
// double (it read "9.9999989298 e 8").  mpmath:
// tests/applications/make_true_digits_oracles.py.
TEST(BoxPercentileTable, TrueDigitsHeldOnTheModelsOwnScale) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    // The location is close to 1e9 while the scale is about 178, so seven digits of the whole
    // number would hide nearly everything the model says about the spread.
    owned.push_back(SpecifiedModel(FamilyCode::Gamma, {999999285.60477, 177.58, 4.10317}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Weibull, {999999000.0, 1000.0, 3.0}, 2));
    const std::vector<uCModel*> models = Pointers(owned);
    const std::vector<std::string> names = {owned[0]->DisplayName(), owned[1]->DisplayName()};
    const std::vector<BoxValues> rows = ComputeBoxRows(models, s);
    const ReportTable t = BuildBoxPercentileTable(rows, names, DefaultReportTexts(kBoxPercentileLayout),
                                                  BoxRowDigits(models, rows));
    const double want[7] = {999999538.90748926707, 999999635.57805624373, 999999750.91734718317,
                            999999955.98417718327, 1000000214.4496011539, 1000000431.3200132956,
                            1000000688.5529657165};
    // The first column of each of the seven percentile groups; the exponent is two columns further
    // on.
    const int starts[7] = {2, 5, 8, 11, 14, 17, 20};
    for (int v = 0; v < 7; ++v) {
        // Mantissa and exponent are joined to one number. When the exponent cell is empty the text
        // ends in a bare "e", which strtod leaves unread.
        std::string text = t.Text(4, starts[v]) + "e" + t.Text(4, starts[v] + 2);
        // Commas have to go before strtod, which would stop at the first one.
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        // Twelve digits at least: within a hundredth.
        EXPECT_NEAR(std::strtod(text.c_str(), nullptr), want[v], 1e-2) << v << ": " << text;
    }
    const ReportTable m =
        BuildMomentTable(ComputeMomentRows(models, s), DefaultReportTexts(kMomentTableLayout));
    // Row 5 is the second model, the Weibull, whose mean is 999999000 + 1000 Gamma(4/3), about
    // 999999892.98.
    std::string mean = m.Text(5, 2) + "e" + m.Text(5, 4);
    mean.erase(std::remove(mean.begin(), mean.end(), ','), mean.end());
    EXPECT_NEAR(std::strtod(mean.c_str(), nullptr), 999999892.97951156925, 1e-6) << mean;
}

// ------------------------------------------------------------ model box plots

TEST(ModelBoxAxisRange, CappedAtTwiceTheDataRangeWithMargin) {
    // R is the data range, row 0. The models may stretch the axis to 2R at most, and then a tenth
    // of the length is added at both ends. In the first case the top is 12, so the bottom becomes
    // 12 - 20 = -8, and the margin of 2 gives -10 to 14. A start above zero gets no margin: 0.5
    // stays 0.5 while 10.5 becomes 11.5.
    struct Case {
        const char* what;
        std::vector<BoxValues> rows;
        ValueRange want;
    } cases[] = {
        {"a model reaching far left: lo = hi - 2R",
         {{0, 2, 3, 5, 7, 8, 10}, {-30, -1, 2, 5, 8, 10, 12}},
         {-10, 14}},
        {"positive start kept at its value",
         {{0.5, 2, 3, 5, 7, 8, 10.5}, {1, 2, 3, 5, 7, 8, 10}},
         {0.5, 11.5}},
        {"a model reaching far right: hi = lo + 2R",
         {{0, 2, 3, 5, 7, 8, 10}, {-1, 2, 3, 5, 7, 8, 60}},
         {-3.0, 21.0}},
        {"both sides far: half a range beyond the data",
         {{0, 2, 3, 5, 7, 8, 10}, {-40, 2, 3, 5, 7, 8, 60}},
         {-7, 17}},
        {"a non-finite model extreme is ignored",
         {{0, 2, 3, 5, 7, 8, 10}, {-kInf, 2, 3, 5, 7, 8, NAN}},
         {-1, 11}},
    };
    for (const Case& c : cases) {
        const ValueRange r = ModelBoxAxisRange(c.rows);
        EXPECT_NEAR(r.lo, c.want.lo, 1e-12) << c.what;
        EXPECT_NEAR(r.hi, c.want.hi, 1e-12) << c.what;
    }
}

TEST(ModelBoxPlotPicture, BandsColoursLabelsAndArrowheads) {
    // Distinct made-up colours, so a band's colour tells which entry it took.
    std::array<uint32_t, 18> colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = uint32_t(0x100 + i);
    std::vector<BoxValues> rows = {{0, 2, 3, 5, 7, 8, 10}};
    std::vector<std::string> names;
    // Fifteen models are one more than the fourteen colours they cycle through; entry 0 belongs to
    // the data.
    for (int i = 0; i < 15; ++i) {
        rows.push_back({1, 2, 3, 5, 7, 8, 9});
        names.push_back("m" + std::to_string(i + 1));
    }
    // Just the first model reaches past the capped axis, which gives the range -10 to 14 and
    // leaves the second model as an unclipped one to compare with.
    rows[1][0] = -30;
    rows[1][6] = 12;
    const BoxPlotPicture p = BuildModelBoxPlotPicture(rows, names, colors);
    ASSERT_EQ(p.bands.size(), 16u);
    // Bands are 1.25 apart and counted from the top, so with fifteen models below it the data box
    // has its base at 18.75, and the last model at 0.
    EXPECT_EQ(p.bands[0].base, 1.25 * 15); // the data on top
    EXPECT_EQ(p.bands[15].base, 0.0);
    EXPECT_EQ(p.bands[0].color, colors[0]);
    EXPECT_EQ(p.bands[1].color, colors[1]);
    EXPECT_EQ(p.bands[15].color, colors[1]); // the 15th model takes the first model's colour again
    EXPECT_EQ(p.bands[14].color, colors[14]);
    const ChartAxis& x = p.chart.Axis(kAxisX);
    EXPECT_DOUBLE_EQ(x.min, -10);
    EXPECT_DOUBLE_EQ(x.max, 14);
    // The steps are 24 / 7 = 3.4286 wide and the labels cut their decimals instead of rounding:
    // -10 + 3 x 3.4286 = 0.2857 reads "0.28". The ninth label lies one step past the end of the
    // axis.
    const std::vector<std::string> labels = {"-10.00", "-6.57", "-3.14", "0.28", "3.71",
                                             "7.14",   "10.57", "14.00", "17.42"};
    ASSERT_EQ(x.stepLabels.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(x.stepLabels.at(i), labels[size_t(i)]) << i;
    // The whisker running past the left end gets an arrowhead (two lines)
    // in place of its end tick.
    const BoxPixelMap map = BoxPixelMapThrough(-10, 14, 1.25 * 16 - 0.25, 0, 240, 0, 400);
    const std::vector<BoxSegment> clipped = BoxPlotPixelSegments(rows[1], p.bands[1].base, map, -10, 14);
    const std::vector<BoxSegment> inside = BoxPlotPixelSegments(rows[2], p.bands[2].base, map, -10, 14);
    // Two arrowhead lines replace one tick, so the clipped box has one segment more.
    EXPECT_EQ(clipped.size(), inside.size() + 1);
}

// Labels near a quarter million carry an exponent, each with its mantissa
// normalised ("2.4e5"; "240e3" once).
TEST(ModelBoxPlotPicture, LabelsNearQuarterMillionCarryTheirExponent) {
    std::array<uint32_t, 18> colors{};
    const std::vector<BoxValues> rows = {{240000, 245000, 248000, 250000, 252000, 255000, 260000}};
    const BoxPlotPicture p = BuildModelBoxPlotPicture(rows, {}, colors);
    const ChartAxis& x = p.chart.Axis(kAxisX);
    // Without this an empty set of labels would pass the loop unnoticed.
    ASSERT_FALSE(x.stepLabels.empty());
    for (const auto& [i, l] : x.stepLabels)
        EXPECT_EQ(l.substr(l.size() - 2) + l.substr(1, 1), "e5.") << i << " " << l;
}

// ------------------------------------------------------------ count text and states

TEST(ComparisonApply, NeedsASelectionOnlyWhileTheListIsInUse) {
    // The first argument says whether the list is in use, the second how many models are selected.
    // With the list off the comparison covers all models, so an empty selection is no obstacle.
    EXPECT_FALSE(CanApplyComparison(true, 0));
    EXPECT_TRUE(CanApplyComparison(false, 0));
}

TEST(PlotsStates, ClicksOfTheContinuousDialog) {
    using E = PlotsEvent;
    // A click and the state right after it. The steps build on one another, so moving one changes
    // what the later ones must expect.
    struct Step {
        E event;
        bool plotChosen, listEnabled, tableGroupEnabled, useAllOn, useSelectedOn;
    };
    const Step steps[] = {
        {E::Table, false, false, true, true, false}, // all models: list off
        {E::UseSelected, false, true, true, false, true}, {E::QQPlot, true, true, false, false, false},
        {E::Table, false, true, true, false, true}, // the table group comes back with the last choice
        {E::UseAll, false, false, true, true, false},     {E::PPPlot, true, true, false, false, false},
    };
    // False stands for the continuous dialog, which opens on a plot: the list is on and the table
    // group off.
    PlotsState s = InitialPlotsState(false);
    EXPECT_TRUE(s.listEnabled);
    EXPECT_FALSE(s.tableGroupEnabled);
    int i = 0;
    for (const Step& st : steps) {
        // The state is carried from step to step. While a plot is chosen both table options read
        // as off, yet the choice is remembered: UseSelected, QQPlot, Table ends with the selected
        // models on again.
        s = ApplyPlotsEvent(s, st.event, false);
        EXPECT_EQ(s.plotChosen, st.plotChosen) << i;
        EXPECT_EQ(s.listEnabled, st.listEnabled) << i;
        EXPECT_EQ(s.tableGroupEnabled, st.tableGroupEnabled) << i;
        EXPECT_EQ(s.useAllOn, st.useAllOn) << i;
        EXPECT_EQ(s.useSelectedOn, st.useSelectedOn) << i;
        ++i;
    }
}

TEST(PlotsStates, DiscreteTableResetsToAllModels) {
    // The discrete dialog treats the same clicks differently: going to a plot and back to the
    // table forgets UseSelected and returns to all models, which switches the list off.
    PlotsState s = InitialPlotsState(true);
    s = ApplyPlotsEvent(s, PlotsEvent::Table, true);
    s = ApplyPlotsEvent(s, PlotsEvent::UseSelected, true);
    EXPECT_TRUE(s.listEnabled);
    s = ApplyPlotsEvent(s, PlotsEvent::PPPlot, true);
    s = ApplyPlotsEvent(s, PlotsEvent::Table, true);
    EXPECT_TRUE(s.useAllOn);
    EXPECT_FALSE(s.useSelectedOn);
    EXPECT_FALSE(s.listEnabled);
    s = ApplyPlotsEvent(s, PlotsEvent::ProbabilityPlots, true);
    EXPECT_TRUE(s.listEnabled);
    EXPECT_FALSE(s.tableGroupEnabled);
}

TEST(ComparisonsStates, ClicksOfTheAdditionalComparisons) {
    using E = ComparisonsEvent;
    using K = ComparisonKind;
    // The last flag is the choice between box plot and percentile table, which is open just while
    // one of those two is shown.
    struct Step {
        E event;
        K kind;
        bool listEnabled, useAllOn, useSelectedOn, subChoiceEnabled;
    };
    // Choosing a table sets the models back to all and turns the list off, while the box plot
    // works on the selection. UseSelected and UseAll change the models without changing the kind
    // of comparison.
    const Step steps[] = {
        {E::BoxPlots, K::BoxPlot, true, false, true, true},
        {E::PercentileTable, K::BoxPercentiles, false, true, false, true},
        {E::BoxPlot, K::BoxPlot, true, false, true, true},
        {E::LikelihoodTable, K::Likelihood, false, true, false, false},
        {E::UseSelected, K::Likelihood, true, false, true, false}, // keeps the likelihood table
        {E::UseAll, K::Likelihood, false, true, false, false},
        {E::MomentTable, K::Moments, false, true, false, false},
    };
    // The dialog opens on the moment table for all models, so the list starts disabled.
    ComparisonsState s = InitialComparisonsState();
    EXPECT_EQ(s.kind, K::Moments);
    EXPECT_FALSE(s.listEnabled);
    EXPECT_TRUE(s.useAllOn);
    int i = 0;
    for (const Step& st : steps) {
        s = ApplyComparisonsEvent(s, st.event);
        EXPECT_EQ(s.kind, st.kind) << i;
        EXPECT_EQ(s.listEnabled, st.listEnabled) << i;
        EXPECT_EQ(s.useAllOn, st.useAllOn) << i;
        EXPECT_EQ(s.useSelectedOn, st.useSelectedOn) << i;
        EXPECT_EQ(s.subChoiceEnabled, st.subChoiceEnabled) << i;
        ++i;
    }
}

// ------------------------------------------------------------ probability plots

TEST(ProbabilityPlots, ThreePointsPerSeriesForTiedData) {
    const uCSample s = MakeSample({1, 2, 2, 3}, "tied", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {2.0, 1.0}, 1));
    owned.push_back(SpecifiedModel(FamilyCode::Logistic, {2.0, 0.5}, 2));
    owned[1]->SetQQDiscrepancy(0.5); // cached: kept as it stands
    const std::vector<uCModel*> models = Pointers(owned);
    // The same points serve both plots: their probabilities are the horizontal values of the P-P
    // plot and their distinct data values those of the Q-Q plot.
    const ProbabilityPoints pts = ProbabilityPlotPoints(s);

    const ProbabilityPlotRows pp = ComputePPRows(models, s, pts);
    const ChartData ppc = BuildPPPlot(pts, pp, DefaultChartTexts(kPPPlotLayout));
    // Series 0 is the reference line and the models follow, so model k is series k + 1.
    ASSERT_EQ(ppc.SeriesCount(), 3);
    ASSERT_EQ(ppc.PointCount(), 3);
    const double want[] = {0.125, 0.625, 0.875};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(ppc.Series(0).x[size_t(k)], want[k]);
        EXPECT_DOUBLE_EQ(ppc.Series(1).x[size_t(k)], want[k]);
    }
    EXPECT_NEAR(ppc.Series(1).y[1], 0.5, 1e-12); // the normal's F at its mean
    EXPECT_EQ(ppc.Axis(kAxisX).max, 1.0);
    EXPECT_EQ(ppc.Axis(kAxisY).step, 0.2);
    EXPECT_EQ(ppc.Series(0).legend, "Range of sample");
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // beginning of the legend and leaves the number after it open.
    EXPECT_EQ(ppc.Series(1).legend.rfind(owned[0]->DisplayName() + " (discrepancy = ", 0), 0u);

    const ProbabilityPlotRows qq = ComputeQQRows(models, s, pts);
    // The planted 0.5 comes back unchanged, while the first model, which had none, gets its value
    // computed and stored.
    EXPECT_EQ(qq.discrepancy[1], 0.5);
    EXPECT_TRUE(owned[0]->HasQQDiscrepancy());
    const ValueRange r = QQAxisRange(s.m_min, s.m_max, qq.values);
    const ChartData qqc = BuildQQPlot(pts, qq, r, true, DefaultChartTexts(kQQPlotLayout));
    ASSERT_EQ(qqc.PointCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(qqc.Series(2).x[size_t(k)], double(k + 1));
    // The normal's quantile at 0.125 lies below the data minimum and widens both axes.
    EXPECT_LT(r.lo, 1.0);
}

// The four comparison tables are shown with every column that has no width
// of its own fitted to its widest text, so that names that begin alike
// ("Log-Logistic(E)", "Log-Logistic") and long numbers read whole.
TEST(ComparisonTables, ColumnsFitTheirTexts) {
    const uCSample s = MakeSample(kOracleData, "d", 1);
    std::vector<std::unique_ptr<uCModel>> owned;
    owned.push_back(SpecifiedModel(FamilyCode::Normal, {4.5, 2.8}, 1));
    const std::vector<uCModel*> models = Pointers(owned);
    const std::vector<std::string> names = {owned[0]->DisplayName()};
    const ReportTable tables[] = {
        BuildDiscrepancyTable(ComputeDiscrepancyRows(models, s, true),
                              DefaultReportTexts(kDiscrepancyTableLayout), true),
        BuildLikelihoodTable(ComputeLikelihoodRows(models, s), DefaultReportTexts(kLikelihoodTableLayout)),
        BuildMomentTable(ComputeMomentRows(models, s), DefaultReportTexts(kMomentTableLayout)),
        BuildBoxPercentileTable(ComputeBoxRows(models, s), names, DefaultReportTexts(kBoxPercentileLayout)),
    };
    for (const ReportTable& t : tables) {
        EXPECT_TRUE(t.ShowHints().fitUnsizedColumns) << t.Text(1, 2);
        // The first model is in row 4 in the four tables for different reasons: two have three
        // heading rows, the other two have two and then the sample's row.
        EXPECT_EQ(t.Text(4, 1), "  " + names[0]);
    }
}
