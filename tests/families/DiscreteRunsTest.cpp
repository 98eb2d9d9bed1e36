// The discrete families over runs of consecutive values, as the charts ask
// for them: the masses one formula a value, F and S carried from one tail
// sum along the run.  Every family against its own point values, then the
// Poisson with mean 1e8 and the negative binomial with s = 1e7 against
// Boost.Math at points of a chart's run.

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/negative_binomial.hpp>
#include <boost/math/distributions/poisson.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "families/Binomial.h"
#include "families/DiscreteFamily.h"
#include "families/NegativeBinomial.h"
#include "tests/support/FamilyTestKit.h"
#include "tests/support/HangGuard.h"

using namespace kv;
using kv::familytest::Make;

namespace {

namespace FC = FamilyCode;

const uCDiscreteFamily& Discrete(const uCModel& m) {
    return dynamic_cast<const uCDiscreteFamily&>(m);
}

// A family that counts the masses it computes.
template <class Family> class CountingMasses : public Family {
public:
    mutable long long masses = 0;

protected:
    double LogMass(double k) const override {
        ++masses;
        return Family::LogMass(k);
    }
};

struct RunCase {
    const char* name;
    int code;
    std::vector<double> values;
    double first; // the run starts here (below the support where it has a lower end)
    int count;
    double tolerance = 1e-13; // relative, beside 4e-16 absolute
};

// The run crosses the lower end, the mode and (where there is one) the upper end.
const RunCase kRuns[] = {
    {"Poisson 3.5", FC::Poisson, {3.5}, -3, 40},
    {"Poisson 1000", FC::Poisson, {1000}, 850, 320},
    {"Poisson 0.01", FC::Poisson, {0.01}, -2, 12},
    {"Binomial 0.3 40", FC::Binomial, {0.3, 40}, -2, 46},
    {"Binomial 0.999 25", FC::Binomial, {0.999, 25}, 0, 30},
    {"Bernoulli 0.2", FC::Bernoulli, {0.2}, -1, 4},
    {"Geometric 0.05", FC::Geometric, {0.05}, -1, 400},
    {"Negative binomial 0.4 7", FC::NegativeBinomial, {0.4, 7}, -2, 80},
    // Tails too slow to sum: the point values are the incomplete beta
    // function's (1e-8), the run's the masses carried from it.
    {"Negative binomial 1e-7 1", FC::NegativeBinomial, {1e-7, 1}, 2000000, 300, 1e-8},
    {"Discrete uniform -4 9", FC::DiscreteUniform, {-4, 9}, -6, 18},
    {"Logarithmic series 0.9", FC::LogarithmicSeries, {0.9}, -1, 120},
    {"Hypergeometric 10 8 5", FC::Hypergeometric, {10, 8, 5}, 0, 8},
};

TEST(DiscreteRuns, MassesAndFunctionValuesAgreeWithThePointValues) {
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        const auto m = Make(c.code, c.values);
        const uCDiscreteFamily& d = Discrete(*m);
        std::vector<double> mass(size_t(c.count)), F(size_t(c.count)), S(size_t(c.count));
        d.MassesOver(c.first, c.count, mass.data());
        d.DistributionOver(c.first, c.count, false, F.data());
        d.DistributionOver(c.first, c.count, true, S.data());
        int exact = 0;
        for (int i = 0; i < c.count; ++i) {
            const double x = c.first + i;
            EXPECT_EQ(mass[size_t(i)], m->Density(x)) << x;
            // Carried sums: within the rounding of the point values' own
            // sums (a few ulps of 1), relative where the tail is small.
            const double f = m->Distribution(x), s = m->Survival(x);
            EXPECT_NEAR(F[size_t(i)], f, 4e-16 + c.tolerance * f) << x;
            EXPECT_NEAR(S[size_t(i)], s, 4e-16 + c.tolerance * s) << x;
            exact += F[size_t(i)] == f && S[size_t(i)] == s;
        }
        // A run starts from the point value itself (the upper one at its
        // last value); outside the support the values are the fixed 0 and 1.
        EXPECT_EQ(S.back(), m->Survival(c.first + c.count - 1));
        EXPECT_GE(exact, 1);
    }
}

// F and S at points of the run only (every seventh value and its last, as a
// chart keeps the ends of its columns): the run's carried values there, bit
// for bit; points that do not ascend are the point values.
TEST(DiscreteRuns, PointsOfARunCarryTheRunsValues) {
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        const auto m = Make(c.code, c.values);
        const uCDiscreteFamily& d = Discrete(*m);
        std::vector<double> F(size_t(c.count)), S(size_t(c.count));
        d.DistributionOver(c.first, c.count, false, F.data());
        d.DistributionOver(c.first, c.count, true, S.data());
        std::vector<double> at;
        for (int i = 0; i < c.count; i += 7)
            at.push_back(c.first + i);
        if (at.back() != c.first + c.count - 1) at.push_back(c.first + c.count - 1);
        std::vector<double> f(at.size()), s(at.size());
        d.DistributionAtAscending(at.data(), int(at.size()), false, f.data());
        d.DistributionAtAscending(at.data(), int(at.size()), true, s.data());
        for (size_t j = 0; j < at.size(); ++j) {
            const size_t i = size_t(at[j] - c.first);
            EXPECT_NEAR(f[j], F[i], 4e-16 + 1e-14 * F[i]) << at[j];
            EXPECT_NEAR(s[j], S[i], 4e-16 + 1e-14 * S[i]) << at[j];
        }
    }
    const auto p = Make(FC::Poisson, {4.0});
    const double back[3] = {5, 2, 9};
    double F[3];
    Discrete(*p).DistributionAtAscending(back, 3, false, F);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(F[i], p->Distribution(back[i]));
}

TEST(DiscreteRuns, PointsOffTheWholeNumbersAndInfeasibleParametersArePointValues) {
    const auto p = Make(FC::Poisson, {4.0});
    std::vector<double> F(6);
    Discrete(*p).DistributionOver(0.5, 6, false, F.data());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(F[size_t(i)], p->Distribution(0.5 + i));
    const auto bad = Make(FC::Poisson, {-1.0});
    Discrete(*bad).DistributionOver(0, 6, true, F.data());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(F[size_t(i)], bad->Survival(i));
}

TEST(DiscreteRuns, ValuesAtADataSetAreTheirPointValues) {
    // F and S at a data set's values, carried between whole numbers up to four
    // standard deviations apart: ties, values off the whole numbers and off
    // the support, and gaps wider than four (runs of their own), for
    // a family summed (hypergeometric, sd 11), one with uniform expansions
    // (Poisson 1e4) and one with formulas of its own (logarithmic series).
    const auto h = Make(FC::Hypergeometric, {2000, 800, 1000});
    const auto p = Make(FC::Poisson, {1e4});
    const auto ls = Make(FC::LogarithmicSeries, {0.999});
    const std::vector<double> data[] = {
        {-3, 0, 350, 371, 372.5, 380, 380, 380, 381, 386.25, 399, 400, 401, 401, 402, 420, 470, 800, 1500},
        {9000, 9500, 9999, 10000, 10000, 10050.5, 10060, 10100, 10700, 11000},
        {0.5, 1, 1, 2, 30, 31, 32, 33.5, 100, 5000, 1e6},
    };
    const uCModel* models[] = {h.get(), p.get(), ls.get()};
    for (int i = 0; i < 3; ++i) {
        const uCModel& m = *models[i];
        const uCSample sample = familytest::SampleOf(data[i]);
        for (int distinct : {0, 1}) {
            std::vector<double> F(data[i].size()), S(data[i].size()), x;
            m.DistributionAtSample(sample, F.data(), distinct);
            m.SurvivalAtSample(sample, S.data(), distinct);
            for (size_t j = 0; j < data[i].size(); ++j)
                if (!distinct || j + 1 == data[i].size() || data[i][j + 1] != data[i][j])
                    x.push_back(data[i][j]);
            for (size_t j = 0; j < x.size(); ++j) {
                SCOPED_TRACE(testing::Message() << i << " " << distinct << " " << x[j]);
                EXPECT_NEAR(F[j], m.Distribution(x[j]), 4e-16 + 1e-14 * m.Distribution(x[j]));
                EXPECT_NEAR(S[j], m.Survival(x[j]), 4e-16 + 1e-14 * m.Survival(x[j]));
            }
        }
    }
}

// The runs of the charts at the parameters that used to take minutes: every
// value of the 0.1% .. 99.9% run is carried, and the values at points across
// it (tails, shoulders, mode) agree with Boost.Math's (the Poisson through
// the incomplete gamma function, the negative binomial through the
// incomplete beta function, both to a few ulps): masses to 1e-12 relative
// (the saddle-point masses' accuracy at |ln mass| near 10), F and S to 1e-14
// absolute and 1e-12 relative.
TEST(DiscreteRuns, LargeMeansAgreeWithBoostAcrossAChartRun) {
    struct Large {
        const char* name;
        std::unique_ptr<uCModel> model;
        double first;
        int count;
        double mass(double k) const {
            if (model->GetFamilyCode() == FC::Poisson)
                return boost::math::pdf(boost::math::poisson_distribution<>(1e8), k);
            return boost::math::pdf(boost::math::negative_binomial_distribution<>(1e7, 0.5), k);
        }
        double cdf(double k) const {
            if (model->GetFamilyCode() == FC::Poisson)
                return boost::math::cdf(boost::math::poisson_distribution<>(1e8), k);
            return boost::math::cdf(boost::math::negative_binomial_distribution<>(1e7, 0.5), k);
        }
        double sf(double k) const {
            if (model->GetFamilyCode() == FC::Poisson)
                return boost::math::cdf(boost::math::complement(boost::math::poisson_distribution<>(1e8), k));
            return boost::math::cdf(
                boost::math::complement(boost::math::negative_binomial_distribution<>(1e7, 0.5), k));
        }
    };
    // Poisson 1e8: sd 1e4, the run from about 3.09 sd below to 3.09 above;
    // negative binomial s = 1e7, p = 0.5: mean 1e7, sd 4472.
    Large cases[] = {
        {"Poisson 1e8", Make(FC::Poisson, {1e8}), 1e8 - 31000, 62000},
        {"Negative binomial 0.5 1e7", Make(FC::NegativeBinomial, {0.5, 1e7}), 1e7 - 14000, 28000}};
    for (const Large& c : cases) {
        SCOPED_TRACE(c.name);
        const uCDiscreteFamily& d = Discrete(*c.model);
        std::vector<double> mass(size_t(c.count)), F(size_t(c.count)), S(size_t(c.count));
        d.MassesOver(c.first, c.count, mass.data());
        d.DistributionOver(c.first, c.count, false, F.data());
        d.DistributionOver(c.first, c.count, true, S.data());
        for (int i : {0, 1, 777, c.count / 4, c.count / 2 - 1, c.count / 2, c.count / 2 + 1, 3 * c.count / 4,
                      c.count - 2, c.count - 1}) {
            const double k = c.first + i;
            EXPECT_NEAR(mass[size_t(i)], c.mass(k), 1e-12 * c.mass(k)) << k;
            EXPECT_NEAR(F[size_t(i)], c.cdf(k), 1e-14 + 1e-12 * c.cdf(k)) << k;
            EXPECT_NEAR(S[size_t(i)], c.sf(k), 1e-14 + 1e-12 * c.sf(k)) << k;
        }
        // F and S rise and fall along the run and keep F + S = 1.
        for (int i = 1; i < c.count; ++i) {
            ASSERT_GE(F[size_t(i)], F[size_t(i) - 1]) << i;
            ASSERT_LE(S[size_t(i)], S[size_t(i) - 1]) << i;
            ASSERT_NEAR(F[size_t(i)] + S[size_t(i)], 1.0, 1e-15) << i;
        }
    }
}

// F and S at a chart's column ends across a negative binomial of mean 3e6
// (s = 9, 0 .. 7.05 million, the 99.9% point): where the points lie far
// apart, each takes its tail from the family's uniform expansion instead of
// the masses between, so that the masses asked number a few per point, not
// the seven million of the range; the values agree with mpmath's
// (make_far_apart_points.py beside this file) within F and S's own
// accuracy, 1.2e-14 absolute.
TEST(DiscreteRuns, FarApartPointsOfALargeModelCostTheirPointsNotTheRange) {
    CountingMasses<uCF_Negative_Binomial> nb;
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown};
    const double values[kMaxParameters] = {3e-6, 9.0};
    nb.SetParameters(status, values);
    // Two points a column, 431 values to a column, as the widest chart keeps them.
    std::vector<double> at;
    for (double k = 0.0; k < 7052052.0; k += 431.0) {
        at.push_back(k);
        at.push_back(std::min(k + 430.0, 7052051.0));
    }
    std::vector<double> f(at.size()), s(at.size());
    nb.masses = 0;
    nb.DistributionAtAscending(at.data(), int(at.size()), false, f.data());
    nb.DistributionAtAscending(at.data(), int(at.size()), true, s.data());
    EXPECT_LE(nb.masses, 4 * long(at.size())) << "of " << 2 * 7052052 << " masses over the range";
    struct Reference {
        double k, F, S;
    };
    constexpr Reference kReference[] = {
        {0, 1.9683e-50, 1.0},
        {430, 3.0210541015148561e-32, 1.0},
        {431000, 8.7585014332706417e-6, 9.9999124149856673e-1},
        {2155430, 2.0444029803228308e-1, 7.9555970196771692e-1},
        {3867363, 8.1713695644348824e-1, 1.8286304355651176e-1},
        {5172000, 9.7145774739697657e-1, 2.8542252603023426e-2},
        {6896430, 9.9865052988855274e-1, 1.3494701114472551e-3},
        {7052051, 9.9900000101259707e-1, 9.9999898740293137e-4},
    };
    for (const Reference& r : kReference) {
        const size_t j = size_t(std::lower_bound(at.begin(), at.end(), r.k) - at.begin());
        ASSERT_EQ(at[j], r.k);
        EXPECT_NEAR(f[j], r.F, 1.2e-14) << r.k;
        EXPECT_NEAR(s[j], r.S, 1.2e-14) << r.k;
    }
}

// The quantile searches start from a normal approximation with the
// skewness term: at a Poisson mean of 1e8 and a negative binomial s = 1e7
// the quantiles of the percentile table are the smallest k with F(k) >= p,
// checked against Boost.Math's cdf on both sides.
TEST(DiscreteQuantiles, LargeMeansGiveTheSmallestValueReaching) {
    const auto poisson = Make(FC::Poisson, {1e8});
    const auto nb = Make(FC::NegativeBinomial, {0.5, 1e7});
    const boost::math::poisson_distribution<> bp(1e8);
    const boost::math::negative_binomial_distribution<> bnb(1e7, 0.5);
    for (double p :
         {0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999}) {
        const double k = poisson->Quantile(p);
        EXPECT_GE(boost::math::cdf(bp, k), p) << p;
        EXPECT_LT(boost::math::cdf(bp, k - 1.0), p) << p;
        const double j = nb->Quantile(p);
        EXPECT_GE(boost::math::cdf(bnb, j), p) << p;
        EXPECT_LT(boost::math::cdf(bnb, j - 1.0), p) << p;
        // The upper quantile: the smallest k with S(k) <= p.
        const double u = poisson->UpperQuantile(p);
        EXPECT_LE(boost::math::cdf(boost::math::complement(bp, u)), p) << p;
        EXPECT_GT(boost::math::cdf(boost::math::complement(bp, u - 1.0)), p) << p;
    }
}

// Where F is the incomplete beta function (negative binomial p = 1e-7,
// s = 1, tails too slow to sum; accurate to some 1e-8 relative), the
// quantiles stay within 3 values of the exact geometric ones: the smallest
// k with q^(k + 1) <= p is ceil(ln p / ln q) - 1 (python3: math.ceil(
// math.log(p) / math.log1p(-1e-7)) - 1).
TEST(DiscreteQuantiles, ClosedFormTailsStayWithinTheirAccuracy) {
    const auto nb = Make(FC::NegativeBinomial, {1e-7, 1});
    struct Case {
        double p, upper; // the exact upper quantile
    };
    for (const Case c : {Case{1e-12, 276310197}, Case{0.001, 69077549}, Case{0.05, 29957321}}) {
        EXPECT_NEAR(nb->UpperQuantile(c.p), c.upper, 3.0) << c.p;
        // 1 - 1e-12 itself carries a relative error of 1e-4 in the tail.
        if (c.p >= 0.001) {
            EXPECT_NEAR(nb->Quantile(1.0 - c.p), c.upper, 3.0) << c.p;
        }
    }
}

} // namespace

// The quantile searches against the step-by-step search over a grid of every
// discrete family's parameters (small and large spreads, the closed forms'
// ranges) and of probabilities: the smallest k with F(k) >= p (upper: the
// smallest k with S(k) <= p), walked from the lower end one value at a time
// where the answer lies within 3000 values of it, else the two values that
// a walk would stop between (F(k - 1) < p <= F(k), F rising).
TEST(DiscreteQuantiles, EveryFamilyEqualsTheStepByStepSearch) {
    struct Case {
        const char* name;
        int code;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"Poisson 0.5", FC::Poisson, {0.5}},
        {"Poisson 30", FC::Poisson, {30}},
        {"Poisson 40000", FC::Poisson, {4e4}},
        {"Binomial 0.3 40", FC::Binomial, {0.3, 40}},
        {"Binomial 0.999 25", FC::Binomial, {0.999, 25}},
        {"Binomial 0.001 1e6", FC::Binomial, {0.001, 1e6}},
        {"Binomial 0.5 1e5", FC::Binomial, {0.5, 1e5}},
        {"Binomial 0.9999 1e7", FC::Binomial, {0.9999, 1e7}},
        {"Bernoulli 0.2", FC::Bernoulli, {0.2, 1}},
        {"Geometric 0.05", FC::Geometric, {0.05}},
        {"Geometric 2.03e-5", FC::Geometric, {2.03e-5}},
        {"Negative binomial 0.4 7", FC::NegativeBinomial, {0.4, 7}},
        {"Negative binomial 0.01 50", FC::NegativeBinomial, {0.01, 50}},
        {"Negative binomial 2.03e-5 1", FC::NegativeBinomial, {2.03e-5, 1}},
        {"Negative binomial 1e-4 3", FC::NegativeBinomial, {1e-4, 3}},
        {"Negative binomial 0.005 5000", FC::NegativeBinomial, {0.005, 5000}},
        {"Negative binomial 0.3 20000", FC::NegativeBinomial, {0.3, 20000}},
        {"Discrete uniform -4 9", FC::DiscreteUniform, {-4, 9}},
        {"Logarithmic series 0.9", FC::LogarithmicSeries, {0.9}},
        {"Logarithmic series 0.999", FC::LogarithmicSeries, {0.999}},
        {"Hypergeometric 10 8 5", FC::Hypergeometric, {10, 8, 5}},
        {"Hypergeometric 1000 300 200", FC::Hypergeometric, {1000, 300, 200}},
    };
    const double probabilities[] = {1e-6, 0.001, 0.025, 0.1, 0.25, 0.5, 0.75, 0.9, 0.975, 0.999, 1 - 1e-6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = Make(c.code, c.values);
        const uCDiscreteFamily& d = Discrete(*m);
        SupportRange support;
        d.Support(&support);
        const double lo = support.lower;
        ASSERT_GT(lo, -kUnbounded);
        ASSERT_GT(d.Quantile(0.5), -kUnbounded);
        for (const double p : probabilities) {
            for (const bool upper : {false, true}) {
                SCOPED_TRACE(testing::Message() << "p = " << p << (upper ? ", upper" : ""));
                const auto reached = [&](double k) {
                    return upper ? d.Survival(k) <= p : d.Distribution(k) >= p;
                };
                const uCDiscreteFamily::QuantileSearchResult r = d.QuantileSearch(p, upper);
                EXPECT_TRUE(r.found);
                EXPECT_EQ(upper ? d.UpperQuantile(p) : d.Quantile(p), r.value);
                const double k = r.value;
                if (k - lo <= 3000) {
                    double walk = lo;
                    while (!reached(walk) && walk <= k)
                        walk += 1.0;
                    EXPECT_EQ(k, walk);
                } else {
                    EXPECT_TRUE(reached(k));
                    EXPECT_FALSE(reached(k - 1.0));
                    // F rises (S falls) over the values around the answer.
                    for (double j = k - 20; j < k + 20; j += 1.0)
                        ASSERT_LE(d.Distribution(j), d.Distribution(j + 1.0)) << j;
                }
            }
        }
    }
}

// A Negative Binomial fitted to sixty counts of mean 49,180 (p = 2.03e-5,
// s = 1, the geometric): its tails shrink by 2e-5 a value, so summing a
// tail took about two million masses per distribution value and a quantile
// several seconds.  The closed form (the incomplete beta function, accurate
// at this tiny p) now takes over after a thousand masses: a distribution
// value and a quantile sum a few thousand masses at most, and the quantiles
// are the exact geometric ones (mpmath, 50 digits: the smallest k with
// 1 - (1 - p)^(k + 1) >= u is ceil(log(1 - u)/log(1 - p)) - 1, the upper
// one ceil(log(u)/log(1 - p)) - 1).
TEST(DiscreteQuantiles, NegativeBinomialOfLargeCountsSumsFewMasses) {
    CountingMasses<uCF_Negative_Binomial> nb;
    const int status[kMaxParameters] = {3, 3, 3, 3};
    const double values[kMaxParameters] = {2.03e-5, 1.0, 0.0, 0.0};
    nb.SetParameters(status, values);
    nb.masses = 0;
    const double f = nb.Distribution(34'144.0);
    EXPECT_LE(nb.masses, 2'000);
    EXPECT_NEAR(f, 0.50000167746808289, 1e-13);
    struct Case {
        double u, lower, upper;
    };
    for (const Case c : {Case{1e-6, 0, 680560}, Case{0.001, 49, 340280}, Case{0.5, 34144, 34144},
                         Case{0.999, 340280, 49}, Case{0.999999, 680560, 0}}) {
        nb.masses = 0;
        EXPECT_EQ(nb.Quantile(c.u), c.lower) << c.u;
        EXPECT_EQ(nb.UpperQuantile(c.u), c.upper) << c.u;
        EXPECT_LE(nb.masses, 50'000) << c.u;
    }
}

// F and S at the ends of 16384 columns over the whole support of binomials
// of up to 2^31 - 2 trials, as a chart from "0%" to "100%" keeps them:
// the far tails take a tail of their own at each point (a few masses)
// instead of the tens of thousands of masses between two points, which
// cost over a minute a chart (the guard ends the run then).  Every 61st
// point against Boost.Math's binomial, within F and S's own 1.2e-14.
TEST(DiscreteRunsAdmittedModels, WholeSupportColumnsCostTheirPoints) {
    HangGuard guard(120, "F and S over the whole support of large binomials");
    struct Case {
        double p, t;
    };
    // Half of the largest count; one fitted to counts near 10^9 (mean 10^9,
    // standard deviation 10^4); one whose spread is too small for the
    // uniform expansion anywhere.
    for (const Case c : {Case{0.5, 2147483646.0}, Case{0.9, 1111111111.0}, Case{1e-6, 1e9}}) {
        SCOPED_TRACE(c.t);
        CountingMasses<uCF_Binomial> b;
        const int status[kMaxParameters] = {kStatusKnown, kStatusKnown};
        const double values[kMaxParameters] = {c.p, c.t};
        b.SetParameters(status, values);
        constexpr double kColumns = 16384.0;
        const double per = std::ceil((c.t + 1.0) / kColumns);
        std::vector<double> at;
        for (double k = 0.0; k <= c.t; k += per) {
            at.push_back(k);
            at.push_back(std::min(k + per - 1.0, c.t));
        }
        std::vector<double> f(at.size()), s(at.size());
        b.masses = 0;
        b.DistributionAtAscending(at.data(), int(at.size()), false, f.data());
        b.DistributionAtAscending(at.data(), int(at.size()), true, s.data());
        EXPECT_LE(b.masses, 64 * static_cast<long long>(at.size()))
            << "of " << c.t << " masses between the points";
        const boost::math::binomial_distribution<> oracle(c.t, c.p);
        for (size_t j = 0; j < at.size(); j += 61) {
            EXPECT_NEAR(f[j], boost::math::cdf(oracle, at[j]), 1.2e-14) << at[j];
            EXPECT_NEAR(s[j], boost::math::cdf(boost::math::complement(oracle, at[j])), 1.2e-14) << at[j];
        }
    }
}
