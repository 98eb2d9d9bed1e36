// The documented cases of the Beta, Power Function, Johnson SB, Pearson
// Type VI, F and Johnson SU families and of the bounded-family frame: given
// end points checked against the data, the Normal-precision estimates, the
// High-precision searches (statuses, the 0.0001 rule, a fit at least as good
// as the quick one), densities at the ends, density pieces, moments, names
// and the combinations of given parameters that are refused or kept.

#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/laplace.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "families/JohnsonSB.h"
#include "families/JohnsonSU.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::Fit;
using kv::familytest::IntervalsOf;
using kv::familytest::Make;
using kv::familytest::SampleOf;
using kv::familytest::Stored;
using kv::familytest::StoredOf;

namespace {

namespace FC = FamilyCode;
namespace bm = boost::math;

constexpr int K = kStatusKnown;

// a + r times the beta(alpha, beta) quantiles at the plotting positions.
std::vector<double> BetaData(double a, double r, double alpha, double beta, int n) {
    const bm::beta_distribution<double> d(alpha, beta);
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(a + r * bm::quantile(d, (i - 0.5) / n));
    return v;
}

// Variates of a model with all parameters given, from a fixed stream.
std::vector<double> Variates(int code, std::initializer_list<double> p, int n, int seed) {
    std::unique_ptr<uCModel> m = Make(code, p);
    ResetProgramRandomStreams();
    SetStreamSeed(23, seed);
    std::vector<double> x(static_cast<size_t>(n));
    m->GenerateVariates(n, x.data(), 23);
    return x;
}

double AD(uCModel& m, const uCSample& s) {
    ComputeKsAdStatistics(m, s);
    return m.GetADStatistic();
}

// ---------------------------------------------------------------- the frame

TEST(BoundedFrame, GivenEndPointsMustEncloseTheData) {
    const uCSample s = SampleOf(BetaData(2.0, 6.0, 2.0, 3.0, 40));
    ScopedEngineSettings normal(EngineSettings{false});
    for (int code : {FC::Beta, FC::JohnsonSB}) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = CreateModel(code);
        // Lower end above the smallest observation, upper end below the largest, ends out of order.
        EXPECT_EQ(Fit(*m, s, {K, K, 0, 0}, {s.m_min + 0.01, 9.0, 0, 0}), 6);
        EXPECT_EQ(Fit(*m, s, {K, K, 0, 0}, {1.0, s.m_max - 0.01, 0, 0}), 6);
        EXPECT_EQ(Fit(*m, s, {K, K, 0, 0}, {9.0, 1.0, 0, 0}), 6);
        EXPECT_EQ(Fit(*m, s, {K, 0, 0, 0}, {s.m_min + 0.01, 0, 0, 0}), 6);
        EXPECT_EQ(Fit(*m, s, {K, K, 0, 0}, {NAN, 9.0, 0, 0}), 6);
        EXPECT_EQ(Fit(*m, s, {K, K, 0, 0}, {1.0, 9.0, 0, 0}), 0);
    }
    // The logits of the SB need the data strictly inside; the beta takes an
    // end point at an observation.
    std::unique_ptr<uCModel> sb = CreateModel(FC::JohnsonSB);
    EXPECT_EQ(Fit(*sb, s, {K, K, 0, 0}, {s.m_min, 9.0, 0, 0}), 6);
    std::unique_ptr<uCModel> beta = CreateModel(FC::Beta);
    EXPECT_NE(Fit(*beta, s, {K, K, 0, 0}, {s.m_min, 9.0, 0, 0}), 6);
}

TEST(BoundedFrame, SupportDensityPiecesAndIntervalFrame) {
    std::unique_ptr<uCModel> m = Make(FC::Beta, {1.0, 5.0, 2.0, 3.0});
    SupportRange r;
    m->Support(&r);
    EXPECT_EQ(r.lower, 1.0);
    EXPECT_EQ(r.upper, 5.0);
    EXPECT_EQ(r.lowerIncluded, 0);
    EXPECT_EQ(r.upperIncluded, 0);
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    m->DensityShape(&count, p);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(p[0].from, -kUnbounded);
    EXPECT_EQ(p[0].to, 1.0);
    EXPECT_EQ(p[0].leftClosed, 0);
    EXPECT_EQ(p[0].rightClosed, 1);
    EXPECT_EQ(p[3].from, 5.0);
    EXPECT_EQ(p[3].to, kUnbounded);
    EXPECT_EQ(p[3].leftClosed, 1);
    EXPECT_EQ(p[3].rightClosed, 0);
    EXPECT_DOUBLE_EQ(p[1].to, 1.0 + 4.0 * (2.0 - 1.0) / 3.0);

    // Nothing estimated: 1; only end points estimated: 2.
    const uCSample s = SampleOf(BetaData(1.5, 3.0, 2.0, 3.0, 30));
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
    std::unique_ptr<uCModel> ends = Make(FC::Beta, {1.0, 5.0, 2.0, 3.0}, kStatusOPT);
    int st[4] = {kStatusOPT, kStatusOPT, K, K};
    double v[4] = {1.0, 5.0, 2.0, 3.0};
    ends->SetParameters(st, v);
    EXPECT_EQ(IntervalsOf(*ends, s).result, 2);
}

// ---------------------------------------------------------------- Beta

TEST(Beta, DensityAtTheEnds) {
    // alpha = beta = 1: 1/r on the closed interval, 0 outside.
    std::unique_ptr<uCModel> u = Make(FC::Beta, {2.0, 6.0, 1.0, 1.0});
    EXPECT_EQ(u->Density(2.0), 0.25);
    EXPECT_EQ(u->Density(6.0), 0.25);
    EXPECT_EQ(u->Density(4.0), 0.25);
    EXPECT_EQ(u->Density(1.999), 0.0);
    EXPECT_EQ(u->Density(6.001), 0.0);
    // At u = 0: 1e99 for alpha < 1, beta/r for alpha = 1, 0 for alpha > 1;
    // within 1e-15 of the upper end the upper-end density.
    EXPECT_EQ(Make(FC::Beta, {0.0, 2.0, 0.5, 3.0})->Density(0.0), kOverflow);
    EXPECT_EQ(Make(FC::Beta, {0.0, 2.0, 1.0, 3.0})->Density(0.0), 1.5);
    EXPECT_EQ(Make(FC::Beta, {0.0, 2.0, 2.0, 3.0})->Density(0.0), 0.0);
    EXPECT_EQ(Make(FC::Beta, {0.0, 2.0, 3.0, 1.0})->Density(2.0), 1.5);
    EXPECT_EQ(Make(FC::Beta, {0.0, 2.0, 3.0, 0.5})->Density(2.0 - 1e-16), kOverflow);
    // Next to the upper end the density is taken from the distance to that
    // end, not from 1 - u (mpmath at 40 digits: x**(p-1) (1-x)**(q-1)/B(p, q)
    // on [0, 1] scaled to [0, 2]).
    const struct {
        double p[4];
        double x, density;
    } nearUpper[] = {{{0.0, 2.0, 3.0, 0.5}, 2.0 - 0x1p-51, 31457279.999999986},
                     {{0.0, 2.0, 3.0, 0.5}, 2.0 - 0x1p-48, 11121828.002841939},
                     {{0.0, 1.0, 2.0, 1.5}, 1.0 - 0x1p-52, 5.5879354476928699e-8}};
    for (const auto& c : nearUpper)
        EXPECT_NEAR(Make(FC::Beta, {c.p[0], c.p[1], c.p[2], c.p[3]})->Density(c.x), c.density,
                    1e-13 * c.density)
            << c.x;
    // A beta of a small second shape on [-1, 0], whose probability next to
    // the upper end this program computes (doubles reach 1e-99 of 0), is
    // taken for data piled against that end: it was refused for the 18 % of
    // its probability within 1e-15 of it.  (On [0, 1] the doubles next to 1
    // reach only 1.1e-16 of it, and the same share there is still refused.)
    std::vector<double> piled(200);
    for (size_t i = 0; i < piled.size(); ++i)
        piled[i] = -std::pow((double(i) + 0.5) / 200.0, 5.0);
    EXPECT_EQ(Make(FC::Beta, {-1.0, 0.0, 2.0, 0.05})->CheckFit(SampleOf(piled)), FitResult::Fitted);
    for (double& x : piled)
        x += 1.0;
    EXPECT_NE(Make(FC::Beta, {0.0, 1.0, 2.0, 0.05})->CheckFit(SampleOf(piled)), FitResult::Fitted);
    // Quantiles at 0 and 1 are the ends.
    std::unique_ptr<uCModel> m = Make(FC::Beta, {-1.0, 4.0, 2.0, 2.0});
    EXPECT_EQ(m->Quantile(0.0), -1.0);
    EXPECT_EQ(m->Quantile(1.0), 4.0);
    EXPECT_EQ(m->UpperQuantile(0.0), 4.0);
    EXPECT_EQ(m->UpperQuantile(1.0), -1.0);
}

TEST(Beta, NormalPrecisionMomentsOfThePearsonTypeICurve) {
    ScopedEngineSettings normal(EngineSettings{false});
    // Negative skewness: the larger shape is shape #1.
    const uCSample s = SampleOf(BetaData(10.0, 5.0, 5.0, 2.0, 200));
    ASSERT_LT(s.m_skewness, 0.0);
    std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
    std::vector<double> out;
    std::vector<int> st;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &out, &st), 0);
    const Stored p = StoredOf(*m);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.status[i], kStatusMOM);
    EXPECT_GT(p.value[2], p.value[3]);
    EXPECT_LE(p.value[0], s.m_min);
    EXPECT_GE(p.value[1], s.m_max);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], p.value[i]);
    // The moments determine all four together: a given shape cannot be
    // kept, so the fit is refused rather than the value replaced.
    EXPECT_EQ(Fit(*m, s, {0, 0, K, 0}, {0, 0, 3.0, 0}), 2);
    EXPECT_EQ(Fit(*m, s, {K, 0, 0, 0}, {9.0, 0, 0, 0}), 2);
    // Symmetric data with heavy tails lie outside the region of the curve
    // (the sum of the shapes would be negative): refused.
    std::vector<double> heavy;
    for (int i = 1; i <= 200; ++i)
        heavy.push_back(50.0 + bm::quantile(bm::laplace_distribution<double>(0.0, 2.0), (i - 0.5) / 200));
    EXPECT_EQ(Fit(*m, SampleOf(heavy), {0, 0, 0, 0}, {0, 0, 0, 0}), 2);
}

TEST(Beta, OneShapeGivenIsSolvedAlone) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(BetaData(0.0, 1.0, 2.0, 5.0, 100));
    std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
    ASSERT_EQ(Fit(*m, s, {K, K, K, 0}, {0.0, 1.0, 2.0, 0.0}), 0);
    const Stored p = StoredOf(*m);
    EXPECT_EQ(p.status[2], K);
    EXPECT_EQ(p.value[2], 2.0);
    EXPECT_EQ(p.status[3], kStatusML);
    // psi(beta) - psi(alpha + beta) = mean ln(1 - u).
    double m2 = 0.0;
    for (int i = 0; i < s.m_nCount; ++i)
        m2 += std::log(1.0 - s.m_pValues[i]);
    m2 /= s.m_realCount;
    EXPECT_NEAR(bm::digamma(p.value[3]) - bm::digamma(2.0 + p.value[3]), m2, 1e-6 * std::fabs(m2));
}

TEST(Beta, ShapeIntervalsFromTheFisherInformation) {
    const uCSample s = SampleOf(BetaData(0.0, 1.0, 2.0, 5.0, 100));
    std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
    ASSERT_EQ(Fit(*m, s, {K, K, 0, 0}, {0.0, 1.0, 0, 0}), 0);
    const Stored p = StoredOf(*m);
    const auto r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    const double a = p.value[2], b = p.value[3], n = 100.0;
    const double T1 = bm::trigamma(a), T2 = bm::trigamma(b), T12 = bm::trigamma(a + b);
    const double D = (T1 * (T2 - T12) - T2 * T12) * n;
    EXPECT_NEAR(r.cov.v[2][2], (T2 - T12) / D, 1e-7 * r.cov.v[2][2]);
    EXPECT_NEAR(r.cov.v[3][3], (T1 - T12) / D, 1e-7 * r.cov.v[3][3]);
    EXPECT_NEAR(r.cov.v[2][3], T12 / D, 1e-7 * r.cov.v[2][3]);
    EXPECT_EQ(r.methods[2], kMethodNormalNonNegative);
    EXPECT_GT(r.intervals[3].upper, b);
    EXPECT_LT(r.intervals[3].lower, b);
}

TEST(Beta, HighPrecisionSearchesTheEndPoints) {
    const uCSample s = SampleOf(BetaData(3.0, 4.0, 2.5, 4.0, 150));
    double normalAD = 0.0;
    {
        ScopedEngineSettings normal(EngineSettings{false});
        std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
        ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
        normalAD = AD(*m, s);
    }
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
    std::vector<double> out;
    std::vector<int> st;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &out, &st), 0);
    const Stored p = StoredOf(*m);
    EXPECT_EQ(p.status[0], kStatusOPT);
    EXPECT_EQ(p.status[1], kStatusOPT);
    EXPECT_EQ(st[0], kStatusOPT);
    EXPECT_EQ(p.status[2], kStatusML);
    EXPECT_LT(p.value[0], s.m_min);
    EXPECT_GT(p.value[1], s.m_max);
    EXPECT_LE(AD(*m, s), normalAD);
    // A given shape is kept through the search and the fit.
    std::unique_ptr<uCModel> given = CreateModel(FC::Beta);
    ASSERT_EQ(Fit(*given, s, {0, 0, K, 0}, {0, 0, 2.5, 0}), 0);
    EXPECT_EQ(StoredOf(*given).status[2], K);
    EXPECT_EQ(StoredOf(*given).value[2], 2.5);
    EXPECT_EQ(StoredOf(*given).status[0], kStatusOPT);
    // Only the upper end searched: the lower end is kept.
    std::unique_ptr<uCModel> up = CreateModel(FC::Beta);
    ASSERT_EQ(Fit(*up, s, {K, 0, 0, 0}, {2.9, 0, 0, 0}), 0);
    EXPECT_EQ(StoredOf(*up).value[0], 2.9);
    EXPECT_EQ(StoredOf(*up).status[1], kStatusOPT);
}

TEST(Beta, SearchedLowerEndNearZeroBecomesZero) {
    // Positive data reaching down to 0: the lower bracket is raised to 0, and
    // the end the search finds (about 6e-5 here) is taken as 0.
    const uCSample s = SampleOf(BetaData(0.0, 0.5, 1.0, 3.0, 120));
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::Beta);
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
    EXPECT_EQ(StoredOf(*m).value[0], 0.0);
    EXPECT_EQ(StoredOf(*m).status[0], kStatusOPT);
    // A little further from 0 the found end stays.
    const uCSample far = SampleOf(BetaData(0.0, 0.5, 1.5, 3.0, 120));
    ASSERT_EQ(Fit(*m, far, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
    EXPECT_GT(StoredOf(*m).value[0], 0.0001);
}

// ---------------------------------------------------------------- Power Function

TEST(PowerFunction, FormsNamesAndGivenEnds) {
    const uCSample s = SampleOf(BetaData(1.0, 2.0, 2.5, 1.0, 60));
    std::unique_ptr<uCModel> m = CreateModel(FC::PowerFunction);
    // Both end points must be given, in either precision.
    for (bool hp : {false, true}) {
        ScopedEngineSettings p(EngineSettings{hp});
        EXPECT_EQ(Fit(*m, s, {0, K, 0}, {0, 3.0, 0}), 2);
        EXPECT_EQ(Fit(*m, s, {K, 0, 0}, {1.0, 0, 0}), 2);
    }
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {K, K, 0}, {1.0, 3.0, 0}, &out), 0);
    // ML shape of F = u^alpha: -1/mean ln u.
    double ml = 0.0;
    for (int i = 0; i < s.m_nCount; ++i)
        ml += std::log((s.m_pValues[i] - 1.0) / 2.0);
    EXPECT_NEAR(out[2], -s.m_realCount / ml, 1e-6 * out[2]);
    const Stored user = StoredOf(*m, 1), stored = StoredOf(*m, 0);
    EXPECT_EQ(user.count, 3);
    EXPECT_EQ(stored.count, 4);
    EXPECT_EQ(stored.value[3], 1.0);
    EXPECT_EQ(stored.status[3], K);
    EXPECT_NE(m->DisplayName().find("(K)"), std::string::npos);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(d[0].nameId, kNameLowerEndpoint);
    EXPECT_EQ(d[0].options, 5);
    EXPECT_EQ(d[1].options, 9);
    EXPECT_EQ(d[2].nameId, kNameShape);
}

// ---------------------------------------------------------------- Johnson SB

TEST(JohnsonSB, MeanMirrorsWithGamma) {
    EXPECT_EQ(Make(FC::JohnsonSB, {2.0, 8.0, 0.0, 0.9})->DisplayName().empty(), false);
    int f[4];
    double v[4];
    Make(FC::JohnsonSB, {2.0, 8.0, 0.0, 0.9})->Moments(f, v);
    EXPECT_EQ(v[0], 5.0);
    double w[4];
    Make(FC::JohnsonSB, {2.0, 8.0, 1.3, 0.9})->Moments(f, v);
    Make(FC::JohnsonSB, {2.0, 8.0, -1.3, 0.9})->Moments(f, w);
    EXPECT_NEAR(v[0] + w[0], 10.0, 1e-13);
    EXPECT_EQ(f[1], kMomentUnavailable);
}

// Shapes far beyond what a fit gives (delta 1e8, |gamma| in the hundreds)
// still have a finite mean, and their quantiles are those of the definition.
// Oracle: u = 1/(1 + e^(-(z - gamma)/delta)) with z standard normal has, for
// large delta, the mean L(c) + L''(c)/(2 delta^2) + L''''(c)/(8 delta^4) + ...
// with c = -gamma/delta, L the logistic, L'' = s(1 - 2L), L'''' = s(1 - 2L)(1 -
// 12 s), s = L(1 - L) (the moments 1/delta^2 and 3/delta^4 of z/delta); the
// next term is below 1e-16 here.  Quantiles: a + (b - a) L((z_p - gamma)/delta)
// with z_p from Boost.Math in long double.  (Before, the mean was NaN at
// these shapes: the series' terms overflow.)
TEST(JohnsonSB, ExtremeShapesHaveAFiniteMeanAndTheirQuantiles) {
    const auto expansion = [](double gamma, double delta) {
        const long double c = -static_cast<long double>(gamma) / delta;
        const long double L = 1.0L / (1.0L + std::exp(-c)), s = L * (1.0L - L);
        const long double d2 = static_cast<long double>(delta) * delta;
        return static_cast<double>(L + s * (1.0L - 2.0L * L) / (2.0L * d2) +
                                   s * (1.0L - 2.0L * L) * (1.0L - 12.0L * s) / (8.0L * d2 * d2));
    };
    const struct {
        double a, b, gamma, delta;
    } cases[] = {{0.0, 1.0, 3e8, 1e8},     {2.0, 8.0, -3e8, 1e8},      {0.0, 1.0, 1.0, 1e8},
                 {0.0, 1.0, 300.0, 500.0}, {-5.0, 5.0, -300.0, 500.0}, {0.0, 10.0, 1e4, 1e4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gamma << " " << c.delta);
        std::unique_ptr<uCModel> m = Make(FC::JohnsonSB, {c.a, c.b, c.gamma, c.delta});
        int f[4];
        double v[4];
        m->Moments(f, v);
        ASSERT_EQ(f[0], kMomentGiven);
        const double E = expansion(std::fabs(c.gamma), c.delta);
        const double mean = c.gamma >= 0.0 ? c.a + E * (c.b - c.a) : c.b - E * (c.b - c.a);
        EXPECT_NEAR(v[0], mean, 1e-13 * (c.b - c.a));
        const boost::math::normal_distribution<long double> z01;
        for (double p : {0.001, 0.1, 0.5, 0.9, 0.999}) {
            const long double t =
                (boost::math::quantile(z01, static_cast<long double>(p)) - c.gamma) / c.delta;
            const long double x = c.a + (c.b - c.a) / (1.0L + std::exp(-t));
            // The engine's normal quantile (AS 111) is good to about 1e-7 in z,
            // which moves x by (b - a) s(u) dz/delta at most.
            const double dz = 1e-6 * (c.b - c.a) / (4.0 * c.delta);
            EXPECT_NEAR(m->Quantile(p), static_cast<double>(x),
                        dz + 4e-16 * std::fabs(static_cast<double>(x)))
                << p;
        }
    }
    // A mean of u far below the smallest double: the lower end itself, still given.
    std::unique_ptr<uCModel> tiny = Make(FC::JohnsonSB, {1.0, 2.0, 300.0, 0.5});
    int f[4];
    double v[4];
    tiny->Moments(f, v);
    EXPECT_EQ(f[0], kMomentGiven);
    EXPECT_NEAR(v[0], 1.0, 1e-250);
}

// Small delta with larger gamma: the series' oscillating sums cancel (at
// 29.9 and 30 they gave a negative mean, shown as not available; at 10 a
// mean 360 times too large; at 5 nine digits), and the integral gives the
// mean instead.  Oracle: the mean of u = 1/(1 + e^((gamma - z)/delta)), z
// standard normal, by mpmath (30 digits) over pieces no wider than delta:
//   from mpmath import mp, mpf, quad, npdf, exp, linspace
//   mp.dps = 30
//   def mean_u(g, d):
//       g, d = mpf(g), mpf(d); w = min(d, mpf(1) / 4)
//       f = lambda z: npdf(z) / (1 + exp((g - z) / d))
//       return quad(f, linspace(-40, 40, int(80 / w) + 1))
TEST(JohnsonSB, MeanWhereTheSeriesCancels) {
    const struct {
        double gamma, delta, meanOfU;
    } cases[] = {
        {29.9, 0.05, 1.4151295589087253021e-173}, {30.0, 0.05, 1.9151695967140970226e-174},
        {10.0, 0.05, 1.194191735635569462e-23},   {5.0, 0.05, 3.1924921912819222545e-7},
        {4.0, 0.04, 0.000033114375418901903043},  {3.0, 0.02, 0.0013586703350526726447},
        {2.0, 0.05, 0.023195438557416284292},     {1.3, 0.9, 0.23693643427581411907},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gamma << " " << c.delta);
        int f[4];
        double v[4];
        // On [0, 1] the mean is the mean of u itself (mirrored for -gamma).
        Make(FC::JohnsonSB, {0.0, 1.0, c.gamma, c.delta})->Moments(f, v);
        ASSERT_EQ(f[0], kMomentGiven);
        EXPECT_NEAR(v[0], c.meanOfU, 1e-13 * c.meanOfU);
        Make(FC::JohnsonSB, {-1.0, 0.0, -c.gamma, c.delta})->Moments(f, v);
        ASSERT_EQ(f[0], kMomentGiven);
        EXPECT_NEAR(v[0], -c.meanOfU, 1e-13 * c.meanOfU);
        // Elsewhere the lower end (upper for -gamma) to double precision.
        Make(FC::JohnsonSB, {2.0, 8.0, c.gamma, c.delta})->Moments(f, v);
        ASSERT_EQ(f[0], kMomentGiven);
        EXPECT_NEAR(v[0], 2.0 + 6.0 * c.meanOfU, 4.5e-16 * v[0]);
        Make(FC::JohnsonSB, {2.0, 8.0, -c.gamma, c.delta})->Moments(f, v);
        ASSERT_EQ(f[0], kMomentGiven);
        EXPECT_NEAR(v[0], 8.0 - 6.0 * c.meanOfU, 9e-16 * v[0]);
    }
}

TEST(JohnsonSB, DensityPiecesAndTheBoundedModeSolver) {
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    Make(FC::JohnsonSB, {0.0, 1.0, 0.0, 0.65})->DensityShape(&count, p);
    EXPECT_EQ(count, 6);
    Make(FC::JohnsonSB, {0.0, 1.0, 0.0, 0.8})->DensityShape(&count, p);
    EXPECT_EQ(count, 4);
    EXPECT_NEAR(p[1].to, 0.5, 1e-9);
    // Shapes where Newton's steps run to the bracket ends: the solver ends
    // with a root inside the bracket.
    for (double delta : {1e-3, 0.05, 0.7, 5.0})
        for (double gamma : {-30.0, -1.0, 0.0, 2.0, 40.0}) {
            const double u = uCF_Johnson_SB::SolveModeEquation(gamma, delta, 0.0, 1.0);
            EXPECT_TRUE(u >= 0.0 && u <= 1.0) << gamma << " " << delta << " " << u;
        }
}

TEST(JohnsonSB, EstimationCases) {
    const uCSample s = SampleOf(BetaData(2.0, 6.0, 2.0, 3.0, 80));
    ScopedEngineSettings normal(EngineSettings{false});
    std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSB);
    // All four given: copied, only the check runs.
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {K, K, K, K}, {1.0, 9.0, 0.3, 1.1}, &out), 0);
    EXPECT_EQ(out[2], 0.3);
    EXPECT_EQ(out[3], 1.1);
    // A fit with delta below 0.05 is a warning: data crowded at both ends.
    std::vector<double> ends;
    for (int i = 0; i < 20; ++i)
        ends.push_back(i % 2 ? 1.0 - 1e-12 * (i + 1) : 1e-80 * (i + 1));
    EXPECT_EQ(Fit(*m, SampleOf(ends), {K, K, 0, 0}, {0.0, 1.0, 0, 0}), 3);
    // Normal precision with one end point to estimate: refused (no value
    // would be computed for it).
    EXPECT_EQ(Fit(*m, s, {K, 0, 0, 0}, {1.0, 0, 0, 0}), 2);
    // All four estimated: the percentile method, statuses -2.
    const uCSample sb = SampleOf(Variates(FC::JohnsonSB, {0.0, 10.0, 0.5, 1.2}, 400, 4711));
    ASSERT_EQ(Fit(*m, sb, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
    const Stored p = StoredOf(*m);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.status[i], kStatusQuantile);
    EXPECT_LT(p.value[0], sb.m_min);
    EXPECT_GT(p.value[1], sb.m_max);
    // The log-likelihood equations with one shape given.
    ASSERT_EQ(Fit(*m, sb, {K, K, K, 0}, {-0.5, 10.5, 0.5, 0}), 0);
    EXPECT_EQ(StoredOf(*m).value[2], 0.5);
    EXPECT_EQ(StoredOf(*m).status[3], kStatusML);
    EXPECT_EQ(IntervalsOf(*m, sb).result, 2);
}

// ---------------------------------------------------------------- Pearson Type VI and F

TEST(PearsonVI, DensityQuantilesAndMoments) {
    EXPECT_DOUBLE_EQ(Make(FC::PearsonVI, {1.0, 2.0, 1.0, 3.0})->Density(1.0), 1.5);
    std::unique_ptr<uCModel> half = Make(FC::PearsonVI, {1.0, 2.0, 0.5, 3.0});
    EXPECT_EQ(half->Density(1.0), kOverflow);
    EXPECT_EQ(half->Density(0.99), 0.0);
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    half->DensityShape(&count, p);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(p[1].kind, kPieceDecreasingFromInfinity);
    std::unique_ptr<uCModel> sym = Make(FC::PearsonVI, {3.0, 2.0, 4.0, 4.0});
    EXPECT_EQ(sym->Quantile(0.0), 3.0);
    EXPECT_EQ(sym->Quantile(1.0), kUnbounded);
    EXPECT_NEAR(sym->Quantile(0.5), 5.0, 1e-8);
    // Shape #2 = 3.5: mean, variance and skewness exist, the kurtosis does not.
    std::unique_ptr<uCModel> m = Make(FC::PearsonVI, {0.0, 1.0, 2.0, 3.5});
    int f[4];
    double v[4];
    m->Moments(f, v);
    EXPECT_EQ(f[0], kMomentGiven);
    EXPECT_EQ(f[1], kMomentGiven);
    EXPECT_EQ(f[2], kMomentGiven);
    EXPECT_EQ(f[3], kMomentNone);
    EXPECT_EQ(m->MomentExists(3), 1);
    EXPECT_EQ(m->MomentExists(4), 0);
}

TEST(PearsonVI, PrecisionDecidesTheScale) {
    const uCSample s = SampleOf(Variates(FC::PearsonVI, {2.0, 3.0, 2.0, 6.0}, 300, 99));
    std::unique_ptr<uCModel> m = CreateModel(FC::PearsonVI);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    {
        ScopedEngineSettings normal(EngineSettings{false});
        // Normal precision cannot estimate the scale.
        EXPECT_EQ(Fit(*m, s, {K, 0, 0, 0}, {1.9, 0, 0, 0}), 2);
        EXPECT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 2);
        m->ParameterInfo(&count, d);
        EXPECT_EQ(d[0].options, 7);
        EXPECT_EQ(d[1].options, 9);
        // A given shape is kept; a shape beyond the incomplete beta's range
        // (4e6) warns with the parameters set.
        ASSERT_EQ(Fit(*m, s, {K, K, K, 0}, {1.9, 3.0, 150.0, 0}), 0);
        EXPECT_EQ(StoredOf(*m).value[2], 150.0);
        EXPECT_EQ(StoredOf(*m).status[3], kStatusML);
        ASSERT_EQ(Fit(*m, s, {K, K, K, 0}, {1.9, 3.0, 5e6, 0}), 3);
        EXPECT_EQ(StoredOf(*m).value[2], 5e6);
        EXPECT_EQ(StoredOf(*m).status[3], kStatusML);
    }
    ScopedEngineSettings high(EngineSettings{true});
    m->ParameterInfo(&count, d);
    EXPECT_EQ(d[0].options, 3);
    EXPECT_EQ(d[1].options, 3);
    // The scale by the profile likelihood at a given location.
    ASSERT_EQ(Fit(*m, s, {K, 0, 0, 0}, {2.0, 0, 0, 0}), 0);
    const Stored p = StoredOf(*m);
    EXPECT_EQ(p.status[1], kStatusML);
    // The profile maximum: no better likelihood at nearby scales.
    m->LogLikelihood(s);
    const double best = m->GetMeanLogLikelihood();
    for (double f : {0.97, 1.03}) {
        std::unique_ptr<uCModel> t = CreateModel(FC::PearsonVI);
        ASSERT_EQ(Fit(*t, s, {K, K, 0, 0}, {2.0, p.value[1] * f, 0, 0}), 0);
        t->LogLikelihood(s);
        EXPECT_LE(t->GetMeanLogLikelihood(), best + 1e-9);
    }
}

TEST(PearsonVI, HighPrecisionSearchesLocationAndScale) {
    const uCSample s = SampleOf(Variates(FC::PearsonVI, {5.0, 3.0, 2.0, 6.0}, 200, 12345));
    double normalAD = 0.0;
    {
        // The quick location with the scale at 1, as automated fitting asks.
        ScopedEngineSettings normal(EngineSettings{false});
        std::unique_ptr<uCModel> m = CreateModel(FC::PearsonVI);
        ASSERT_EQ(Fit(*m, s, {0, kStatusDefault2, 0, 0}, {0, 1.0, 0, 0}), 0);
        normalAD = AD(*m, s);
    }
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::PearsonVI);
    std::vector<int> st;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, nullptr, &st), 0);
    const Stored p = StoredOf(*m);
    EXPECT_EQ(p.status[0], kStatusOPT);
    EXPECT_EQ(st[0], kStatusOPT);
    EXPECT_EQ(p.status[1], kStatusML);
    EXPECT_LT(p.value[0], s.m_min);
    EXPECT_LE(AD(*m, s), normalAD);
    EXPECT_NE(m->DisplayName().find("(E)"), std::string::npos);
}

TEST(PearsonVI, PositiveDataTryTheLocationZero) {
    // Drawn with location 0: the search's best location loses to 0, which
    // keeps the search's status.
    const uCSample s = SampleOf(Variates(FC::PearsonVI, {0.0, 2.0, 4.0, 5.0}, 300, 6007));
    ASSERT_GT(s.m_min, 0.1);
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::PearsonVI);
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
    EXPECT_EQ(StoredOf(*m).value[0], 0.0);
    EXPECT_EQ(StoredOf(*m).status[0], kStatusOPT);
}

TEST(F, FiveAndTenDegreesOfFreedom) {
    const uCSample s = SampleOf(Variates(FC::F, {0.0, 2.0, 2.5, 5.0}, 100, 7));
    std::unique_ptr<uCModel> m = CreateModel(FC::F);
    EXPECT_EQ(Fit(*m, s, {K, 0}, {5.0, 0}), 2);
    EXPECT_EQ(Fit(*m, s, {0, K}, {0, 10.0}), 2);
    ASSERT_EQ(Fit(*m, s, {K, K}, {5.0, 10.0}), 0);
    const Stored stored = StoredOf(*m), user = StoredOf(*m, 1);
    EXPECT_EQ(stored.count, 4);
    EXPECT_EQ(stored.value[0], 0.0);
    EXPECT_EQ(stored.value[1], 2.0);
    EXPECT_EQ(stored.value[2], 2.5);
    EXPECT_EQ(stored.value[3], 5.0);
    ASSERT_EQ(user.count, 2);
    EXPECT_EQ(user.value[0], 5.0);
    EXPECT_EQ(user.value[1], 10.0);
    int f[4];
    double v[4];
    m->Moments(f, v);
    EXPECT_DOUBLE_EQ(v[0], 1.25);
    EXPECT_EQ(m->DisplayName().find("("), std::string::npos);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[0].nameId, kNameDegreesOfFreedom1);
    EXPECT_EQ(d[0].domain, -4);
    EXPECT_EQ(d[0].options, 1);
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
}

// ---------------------------------------------------------------- Johnson SU

TEST(JohnsonSU, QuantileSentinelsModeAndSymmetry) {
    std::unique_ptr<uCModel> m = Make(FC::JohnsonSU, {3.0, 2.0, 0.0, 1.5});
    EXPECT_EQ(m->Quantile(0.0), -kUnbounded);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    // A percentile beyond 1e99 is its true value, sinh(z_0.99 / 0.01)
    // (mpmath, tests/families/make_far_percentile_oracles.py's forms).
    EXPECT_NEAR(Make(FC::JohnsonSU, {0.0, 1.0, 0.0, 0.01})->Quantile(0.99) / 5.382381445624409e+100, 1.0,
                1e-12);
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    m->DensityShape(&count, p);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(p[0].to, 3.0, 1e-12);
    int f[4];
    double v[4];
    m->Moments(f, v);
    EXPECT_EQ(v[0], 3.0);
    EXPECT_EQ(v[2], 0.0);
    // A skewed member: the mode is where the density peaks.
    std::unique_ptr<uCModel> sk = Make(FC::JohnsonSU, {0.0, 1.0, 1.5, 0.7});
    sk->DensityShape(&count, p);
    const double mode = p[0].to;
    EXPECT_GT(sk->Density(mode), sk->Density(mode - 1e-4));
    EXPECT_GT(sk->Density(mode), sk->Density(mode + 1e-4));
}

TEST(JohnsonSU, EstimationCases) {
    const uCSample s = SampleOf(Variates(FC::JohnsonSU, {10.0, 2.0, -0.8, 1.4}, 300, 555));
    std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSU);
    ScopedEngineSettings normal(EngineSettings{false});
    // Only the location given, or a shape given with location and scale
    // estimated: refused in Normal precision.
    EXPECT_EQ(Fit(*m, s, {K, 0, 0, 0}, {10.0, 0, 0, 0}), 2);
    EXPECT_EQ(Fit(*m, s, {0, 0, K, 0}, {0, 0, -0.8, 0}), 2);
    // All four given: copied and checked.
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {K, K, K, K}, {10.0, 2.0, -0.8, 1.4}, &out), 0);
    EXPECT_EQ(out[2], -0.8);
    // delta below 0.05 warns.
    EXPECT_EQ(Fit(*m, s, {K, K, K, K}, {10.0, 2.0, -0.8, 0.04}), 3);
    // The percentile method: statuses -2.
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(StoredOf(*m).status[i], kStatusQuantile);
    const double normalAD = AD(*m, s);
    // High precision: location and scale searched (-4, also in the caller's
    // statuses), the shapes from the asinh moments.
    ScopedEngineSettings high(EngineSettings{true});
    std::vector<int> st;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &out, &st), 0);
    const Stored p = StoredOf(*m);
    EXPECT_EQ(p.status[0], kStatusOPT);
    EXPECT_EQ(p.status[1], kStatusOPT);
    EXPECT_EQ(st[0], kStatusOPT);
    EXPECT_EQ(st[1], kStatusOPT);
    EXPECT_EQ(p.status[2], kStatusML);
    EXPECT_LE(AD(*m, s), normalAD);
    EXPECT_EQ(IntervalsOf(*m, s).result, 2);
    // One of the two given: the other searched alone.
    ASSERT_EQ(Fit(*m, s, {K, 0, 0, 0}, {10.0, 0, 0, 0}, &out, &st), 0);
    EXPECT_EQ(out[0], 10.0);
    EXPECT_EQ(st[0], K);
    EXPECT_EQ(st[1], kStatusOPT);
    ASSERT_EQ(Fit(*m, s, {0, K, 0, 0}, {0, 2.0, 0, 0}, &out, &st), 0);
    EXPECT_EQ(out[1], 2.0);
    EXPECT_EQ(st[0], kStatusOPT);
    EXPECT_EQ(StoredOf(*m).status[1], K);
}

// The search's trials measure A² without fitting a model; the same searches
// over trial fits of the model (the nested search's brackets as the family
// centres them, then the compass search from its point, whose A² the
// likelihood's maximum does not better on these data) must land on the very
// same location and scale, with and without tied values.
TEST(JohnsonSU, HighPrecisionSearchAgreesWithTrialFitsOfTheModel) {
    const std::vector<double> data = Variates(FC::JohnsonSU, {10.0, 2.0, -0.8, 1.4}, 300, 555);
    std::vector<double> tied = data;
    for (double& x : tied)
        x = std::round(x * 4.0) / 4.0;
    ScopedEngineSettings high(EngineSettings{true});
    for (const std::vector<double>& d : {data, tied}) {
        const uCSample s = SampleOf(d);
        std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSU);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &out), 0);
        double xi0 = 0.0, lambda0 = 0.0, g0 = 0.0, d0 = 0.0;
        ASSERT_EQ(JohnsonPercentileFit(0, 1, &s, &xi0, &lambda0, &g0, &d0), 0);
        ASSERT_GT(lambda0, 0.0);
        const double R = s.m_max - s.m_min;
        const SearchAxis location{false, 0.0, xi0 - R / 2.0, xi0 + R / 2.0, 0.001};
        const SearchAxis scale{false, 0.0, 0.001, 10.0 * lambda0, 0.001};
        const int status[kMaxParameters] = {K, K, 0, 0};
        const double values[kMaxParameters] = {};
        const PairObjective trial = TrialFitPairObjective(s, FC::JohnsonSU, status, values);
        double xi = 0.0, lambda = 0.0, a2 = 0.0;
        ASSERT_EQ(NestedGoldenSearch(location, scale, trial, &xi, &lambda, &a2), kSolverOk);
        const PairObjective around = [&](double a, double t) { return trial(xi + a * lambda, std::exp(t)); };
        double a = 0.0, t = std::log(lambda), least = a2;
        ASSERT_EQ(CompassSearch(around, &a, &t, &least, 0.25, uCF_Johnson_SU::kSearchTolerance, 400),
                  kSolverOk);
        EXPECT_LT(least, a2);
        EXPECT_EQ(out[0], xi + a * lambda);
        EXPECT_EQ(out[1], std::exp(t));
    }
}

TEST(JohnsonSB, HighPrecisionWithOneEndGiven) {
    const uCSample s = SampleOf(Variates(FC::JohnsonSB, {0.0, 10.0, 0.5, 1.2}, 300, 4711));
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSB);
    std::vector<double> out;
    std::vector<int> st;
    ASSERT_EQ(Fit(*m, s, {0, K, 0, 0}, {0, 10.5, 0, 0}, &out, &st), 0);
    EXPECT_EQ(out[1], 10.5);
    EXPECT_EQ(st[0], kStatusOPT);
    EXPECT_LT(out[0], s.m_min);
    ASSERT_EQ(Fit(*m, s, {K, 0, 0, 0}, {-0.5, 0, 0, 0}, &out, &st), 0);
    EXPECT_EQ(out[0], -0.5);
    EXPECT_EQ(st[1], kStatusOPT);
    EXPECT_GT(out[1], s.m_max);
    // Both ends searched.
    ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &out, &st), 0);
    EXPECT_EQ(StoredOf(*m).status[0], kStatusOPT);
    EXPECT_EQ(StoredOf(*m).status[1], kStatusOPT);
    EXPECT_EQ(StoredOf(*m).status[2], kStatusML);
}

// ---------------------------------------------------------------- High precision at 10^4 values

// Every searching family ends within its round limits on 10,000 values and
// fits at least as well (by A²) as its Normal-precision estimate.
TEST(HighPrecision, TenThousandValuesFitNoWorseThanNormalPrecision) {
    struct Case {
        int code;
        std::vector<double> data;
        std::vector<int> normalStatus;
        std::vector<double> normalValues;
    };
    const int n = 10000;
    const Case cases[] = {
        {FC::Beta, Variates(FC::Beta, {2.0, 7.0, 2.5, 4.0}, n, 1001), {0, 0, 0, 0}, {0, 0, 0, 0}},
        {FC::JohnsonSB, Variates(FC::JohnsonSB, {0.0, 10.0, 0.5, 2.5}, n, 1002), {0, 0, 0, 0}, {0, 0, 0, 0}},
        {FC::PearsonVI,
         Variates(FC::PearsonVI, {5.0, 3.0, 2.0, 6.0}, n, 1003),
         {0, kStatusDefault2, 0, 0},
         {0, 1.0, 0, 0}},
        {FC::JohnsonSU, Variates(FC::JohnsonSU, {10.0, 2.0, -0.8, 1.4}, n, 1004), {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const uCSample s = SampleOf(c.data);
        double normalAD = 0.0;
        {
            ScopedEngineSettings normal(EngineSettings{false});
            std::unique_ptr<uCModel> m = CreateModel(c.code);
            ASSERT_EQ(Fit(*m, s, c.normalStatus, c.normalValues), 0);
            normalAD = AD(*m, s);
        }
        ScopedEngineSettings high(EngineSettings{true});
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}), 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double highAD = AD(*m, s);
        EXPECT_LE(highAD, normalAD);
        std::printf("code %d: A2 high %.6g, normal %.6g, %.2f s\n", c.code, highAD, normalAD, seconds);
    }
}

} // namespace
