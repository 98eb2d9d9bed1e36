// The discrete families at the ends of their counts and in their far tails:
// distribution values against mpmath (make_discrete_tails.py beside this
// file wrote every reference value here), the refusal of a model whose mass
// reaches past the largest count the program holds, its quantiles and
// variates there, and the profile fits of large counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::Fit;
using kv::familytest::Make;
using kv::familytest::SampleOf;

namespace {

namespace FC = FamilyCode;

constexpr double kEnd = 2147483646.0; // the end of the counts, excluded

struct TailCase {
    double p, s, k, F, S;
};

// Negative Binomial (p, s): F(k) and S(k), mpmath with 60 digits.
constexpr TailCase kNegativeBinomialTails[] = {
    {1e-09, 1, 2147482646, 8.8322224121406349e-1, 1.1677775878593651e-1},
    {1e-09, 1, 2147483645, 8.832223578749863e-1, 1.167776421250137e-1},
    {4.1e-63, 1, 2147482646, 8.8046788526999995e-54, 1.0},
    {1e-08, 3, 2147483645, 9.9999988065094029e-1, 1.1934905970692235e-7},
    {2e-09, 2, 2000000000, 9.08421806069167e-1, 9.1578193930832995e-2},
    {0.5, 1000, 800, 1.3326714405966598e-6, 9.999986673285594e-1},
    {0.5, 1000, 950, 1.3357656937928992e-1, 8.6642343062071008e-1},
    {0.5, 1000, 1000, 5.0891950557292716e-1, 4.9108049442707284e-1},
    {0.5, 1000, 1050, 8.7000480591747104e-1, 1.2999519408252896e-1},
    {0.5, 1000, 1300, 9.9999999983614554e-1, 1.6385446496758331e-10},
    {0.01, 1000, 80000, 5.1819307234901352e-11, 9.9999999994818069e-1},
    {0.01, 1000, 95000, 1.0062644965365492e-1, 8.9937355034634508e-1},
    {0.01, 1000, 99000, 5.042686879721119e-1, 4.957313120278881e-1},
    {0.01, 1000, 103000, 8.9711761400720053e-1, 1.0288238599279947e-1},
    {0.01, 1000, 125000, 9.9999999999998972e-1, 1.027858195433302e-14},
    {0.9, 1000, 60, 2.6833718538345382e-7, 9.9999973166281462e-1},
    {0.9, 1000, 100, 1.7008975275733853e-1, 8.2991024724266147e-1},
    {0.9, 1000, 111, 5.2126153436228425e-1, 4.7873846563771575e-1},
    {0.9, 1000, 130, 9.5643977525968661e-1, 4.3560224740313394e-2},
    {0.9, 1000, 200, 9.9999999999957438e-1, 4.2561728684362466e-13},
    {0.001, 1000, 1039714, 9.0000305051569882e-1, 9.999694948430118e-2},
    {0.001, 1000, 810893, 1.0001449128894934e-10, 9.9999999989998551e-1},
    {0.001, 5000, 5338173, 9.9999900002006919e-1, 9.9997993081349479e-7},
    {0.1, 5000, 44997, 5.0039646371782271e-1, 4.9960353628217729e-1},
    {0.0001, 1000, 10406323, 9.0000042560326322e-1, 9.9999574396736783e-2},
    {1e-05, 1000, 104072410, 9.0000000355781761e-1, 9.9999996442182388e-2},
};

TEST(DiscreteTails, NegativeBinomialAgreesWithMpmathUpToTheLargestCount) {
    // The bound the family states: 1e-11 + 1e-14/p of the smaller tail
    // (the incomplete beta function's loss at x = 1 - p near 1), here at
    // most 1e-7.  Mass reaching past the largest count held once read F = 1
    // from there (0.9999999 at 2147482646 for p = 1e-9 where it is 0.883).
    for (const TailCase& c : kNegativeBinomialTails) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " s " << c.s << " k " << c.k);
        const auto m = Make(FC::NegativeBinomial, {c.p, c.s});
        const double tol = std::min(1e-11 + 1e-14 / c.p, 1e-7) * std::min(c.F, c.S);
        EXPECT_NEAR(m->Distribution(c.k), c.F, tol);
        EXPECT_NEAR(m->Survival(c.k), c.S, tol);
    }
}

TEST(DiscreteTails, MassBeyondTheLargestCountIsRefusedAndNeverReadAsACount) {
    // Every parameter given: the typed model's check; ModelDataRefusal is
    // the check of a loaded record.  S(2147483645) above 1e-10 is refused.
    const uCSample data = SampleOf({1, 2, 3, 5, 8});
    const struct {
        int code;
        std::vector<double> values;
        bool refused;
    } cases[] = {
        {FC::NegativeBinomial, {1e-9, 1}, true}, {FC::NegativeBinomial, {4.1e-63, 1}, true},
        {FC::NegativeBinomial, {1e-8, 3}, true}, {FC::Geometric, {1e-10}, true},
        {FC::Geometric, {2e-8}, false},          {FC::NegativeBinomial, {1e-3, 30}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.values[0]);
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        std::vector<int> status(c.values.size(), kStatusKnown);
        const int r = Fit(*m, data, status, c.values);
        EXPECT_EQ(r, c.refused ? FitResult::NumericallyDifficult : FitResult::Fitted);
        EXPECT_EQ(ModelDataRefusal(*m, data).empty(), !c.refused);
    }
    // Quantiles the counts cannot hold read as unbounded; the rest stay
    // (the median at p = 1e-9 from mpmath).  Variates there report it.
    const auto nb = Make(FC::NegativeBinomial, {1e-9, 1});
    EXPECT_EQ(nb->Quantile(0.5), 693147180.0);
    EXPECT_EQ(nb->Quantile(0.95), 1.1e99);
    EXPECT_EQ(nb->UpperQuantile(0.05), 1.1e99);
    std::vector<double> x(2000);
    EXPECT_EQ(nb->GenerateVariatesChecked(2000, x.data(), 3), VariateResult::CannotDraw);
    EXPECT_LE(*std::max_element(x.begin(), x.end()), kEnd - 1.0);
    const auto geometric = Make(FC::Geometric, {1e-10});
    EXPECT_EQ(geometric->GenerateVariatesChecked(2000, x.data(), 3), VariateResult::CannotDraw);
    const auto fine = Make(FC::NegativeBinomial, {1e-5, 1000});
    EXPECT_EQ(fine->GenerateVariatesChecked(2000, x.data(), 3), VariateResult::Drawn);
}

TEST(DiscreteTails, ProfileFitsOfLargeCountsFindThePeak) {
    // Sixty counts near 2 10^7 (binomial) and sixty of mean 2 10^7 (gamma
    // mixed Poisson): beyond the 10^7 a table of every count once reached,
    // and a peak millions of trial counts above the largest one.  The peaks
    // are mpmath's (the first fall of the profile).
    const std::vector<double> binomial = {
        19998643, 19998369, 20002251, 19999933, 20001260, 19999502, 19997421, 20002190, 20002356, 20000611,
        19997080, 20001113, 19996459, 19996830, 19996580, 20003490, 19998111, 19999897, 20002438, 20004684,
        20000073, 19998829, 20002233, 19999560, 20007929, 19993363, 19999410, 20003245, 20001282, 20000957,
        20007226, 20001780, 20003090, 20002084, 20000587, 20001792, 19994780, 20004508, 19993329, 19998673,
        20006039, 19999904, 20001831, 20000265, 20003097, 19999476, 20010102, 19993413, 20001971, 19998531,
        19995788, 19997515, 20001779, 20001914, 19997550, 20003230, 20004656, 19998117, 19999373, 19996892};
    const std::vector<double> mixed = {
        20850735, 20182426, 35502468, 15382526, 8317068,  20314145, 9880396,  26008241, 32384454, 27409414,
        39475767, 21507316, 55638960, 20094684, 30577755, 30131759, 20380746, 7772748,  30918436, 16061940,
        17682424, 27163951, 25807061, 24807687, 21713832, 23338937, 20979341, 18014326, 46741015, 2705160,
        33876099, 21829542, 35937577, 14353677, 18144711, 41180992, 13710090, 34995306, 19645302, 26074315,
        20921591, 14983166, 8284428,  42431583, 22059308, 11147977, 10489062, 17253080, 28098913, 10899577,
        4686247,  10034788, 4121633,  29832180, 39038553, 29587099, 10322343, 8073583,  18472852, 12836749};
    std::vector<double> out;
    std::unique_ptr<uCModel> b = CreateModel(FC::Binomial);
    // The binomial there is one the family computes (its masses are formed
    // as logarithms), so the fit stands.
    EXPECT_EQ(Fit(*b, SampleOf(binomial), {0, 0}, {0, 0}, &out), FitResult::Fitted);
    // The profile is flat there: its rises round away within a few values.
    EXPECT_NEAR(out[1], 46423343.0, 4.0);
    std::unique_ptr<uCModel> nb = CreateModel(FC::NegativeBinomial);
    EXPECT_EQ(Fit(*nb, SampleOf(mixed), {0, 0}, {0, 0}, &out), FitResult::Fitted);
    EXPECT_EQ(out[1], 3.0);
}

TEST(DiscreteTails, BinomialQuantilesAtABillionTrials) {
    // SciPy's smallest k with F(k) >= q (make_discrete_tails.py).  The
    // search walks from the closed form's estimate; a probability that is
    // itself F at a value (within the estimate's error of a step) is
    // decided by F, so the round trip holds too.
    const struct {
        double p, q, k;
    } cases[] = {{0.5, 1e-12, 499888775}, {0.5, 0.001, 499951139}, {0.5, 0.5, 500000000},
                 {0.5, 0.999, 500048861}, {0.001, 1e-12, 992977},  {0.001, 0.001, 996913},
                 {0.001, 0.5, 1000000},   {0.001, 0.999, 1003090}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.q);
        const auto m = Make(FC::Binomial, {c.p, 1e9});
        EXPECT_EQ(m->Quantile(c.q), c.k);
        EXPECT_EQ(m->Quantile(m->Distribution(c.k)), c.k);
        EXPECT_EQ(m->UpperQuantile(m->Survival(c.k)), c.k);
    }
}

TEST(DiscreteTails, VariatesFromKeptWalksEqualThoseFromTheMode) {
    // The walks PrepareVariates keeps only shorten each variate's walk: the
    // same stream gives the same values with them as without.
    const struct {
        int code;
        double a, b;
    } models[] = {{FC::Binomial, 0.3, 1e6}, {FC::Poisson, 5e4, 0.0}, {FC::NegativeBinomial, 0.02, 300.0}};
    for (const auto& c : models) {
        SCOPED_TRACE(c.code);
        const auto plain = Make(c.code, {c.a, c.b});
        auto kept = Make(c.code, {c.a, c.b});
        std::vector<double> work(16), x(3000), y(3000);
        ResetProgramRandomStreams();
        plain->GenerateVariates(3000, x.data(), 5);
        ResetProgramRandomStreams();
        kept->PrepareVariates(work.data());
        for (int i = 0; i < 3000; i += 50)
            kept->GenerateVariates(50, y.data() + i, 5);
        EXPECT_EQ(x, y);
    }
}

} // namespace
