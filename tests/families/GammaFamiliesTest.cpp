// The documented cases of the gamma-type families (Gamma, Erlang,
// Chi-Square, Pearson Type V): densities and quantiles at the ends, moments
// and their flags, the estimators' closed forms and warnings, the Erlang's
// whole shapes in both precisions, the user and stored forms, critical
// values and parameter intervals.  Values are checked against Boost.Math
// (gamma and inverse gamma distributions, digamma, trigamma, and its root
// finder on the interval equation of the gamma shape).

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"
#include <boost/math/tools/roots.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CriticalValues.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "families/Gamma.h"
#include "families/PearsonV.h"
#include "platform/Archive.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace bm = kvtest::oracle;

std::vector<double> GammaQuantileData(double gamma, double scale, double shape, int n) {
    return ShiftedQuantiles(bm::gamma_distribution<double>(shape, scale), gamma, n);
}
// Inverted gamma data of shape 4 and scale 6 above 1.
std::vector<double> InverseGammaData() {
    return ShiftedQuantiles(bm::inverse_gamma_distribution<double>(4.0, 6.0), 1.0, 40);
}

// Two values, 1 and b, whose maximum-likelihood gamma shape at location 0 is
// `shape`: ln mean - mean ln = ln shape - psi(shape) (Boost's digamma).
std::vector<double> TwoValuesWithShape(double shape) {
    const double y = std::log(shape) - bm::digamma(shape);
    const double t = std::exp(y) + std::sqrt(std::exp(2.0 * y) - 1.0);
    return {1.0, t * t};
}

// Mean log-likelihood of gamma + Gamma(shape, scale) over the data (Boost).
double GammaMeanLogLikelihood(const std::vector<double>& x, double gamma, double scale, double shape) {
    const bm::gamma_distribution<double> d(shape, scale);
    double sum = 0.0;
    for (double v : x)
        sum += std::log(bm::pdf(d, v - gamma));
    return sum / static_cast<double>(x.size());
}

// An Erlang whose trial fits note the shape they were given.
class ShapeRecordingErlang : public uCF_Erlang {
public:
    static inline std::set<double> shapes;
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<ShapeRecordingErlang>(); }
    int EstimateGivenLocation(const uCSample& sample, int status[], double values[]) override {
        shapes.insert(values[2]);
        return uCF_Erlang::EstimateGivenLocation(sample, status, values);
    }
};

// An Erlang whose every trial fit measures far beyond any usable A².
class HopelessErlang : public uCF_Erlang {
public:
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<HopelessErlang>(); }
    int EstimateGivenLocation(const uCSample&, int[], double[]) override {
        SetADStatistic(2e6);
        return 0;
    }
};

} // namespace

// ---------------------------------------------------------------- Gamma: point values

TEST(GammaFamily, DensityAtTheLocationAndItsShape) {
    // Shape 1: the density starts at 1/beta and only falls.
    std::unique_ptr<uCModel> one = Make(303, {2.0, 1.5, 1.0});
    EXPECT_DOUBLE_EQ(one->Density(2.0), 1.0 / 1.5);
    EXPECT_EQ(one->Density(1.999), 0.0);
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    one->DensityShape(&count, p);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(p[0].to, 2.0);
    EXPECT_EQ(p[0].rightClosed, 1);
    EXPECT_EQ(p[1].kind, kPieceDecreasing);
    EXPECT_EQ(p[1].largest, 1.0 / 1.5);
    EXPECT_EQ(p[1].leftClosed, 1);

    // Shape 0.5: infinite at the location (1e99), then falling from infinity.
    std::unique_ptr<uCModel> half = Make(303, {2.0, 1.5, 0.5});
    EXPECT_EQ(half->Density(2.0), kOverflow);
    EXPECT_EQ(half->Density(2.0 + 1e-100), kOverflow);
    EXPECT_NEAR(half->Density(2.3), bm::pdf(bm::gamma_distribution<double>(0.5, 1.5), 0.3), 1e-13);
    half->DensityShape(&count, p);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(p[1].kind, kPieceDecreasingFromInfinity);
    EXPECT_EQ(p[1].largest, kUnbounded);
    EXPECT_EQ(p[1].leftClosed, 0);

    // Shape 3: rising to the mode (alpha - 1) beta + gamma, then falling.
    std::unique_ptr<uCModel> three = Make(303, {2.0, 1.5, 3.0});
    three->DensityShape(&count, p);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(p[1].to, 5.0);
    EXPECT_EQ(p[2].from, 5.0);
    EXPECT_NEAR(p[1].largest, bm::pdf(bm::gamma_distribution<double>(3.0, 1.5), 3.0), 1e-14);
    EXPECT_EQ(p[1].largest, p[2].largest);
}

TEST(GammaFamily, QuantilesAtTheEnds) {
    for (int code : {303, 301, 316}) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = Make(code, {-4.0, 2.0, 3.0});
        EXPECT_EQ(m->Quantile(0.0), -4.0);
        EXPECT_EQ(m->Quantile(-1.0), -4.0);
        EXPECT_EQ(m->Quantile(1.0), kUnbounded);
        EXPECT_EQ(m->UpperQuantile(1.0), -4.0);
        EXPECT_EQ(m->UpperQuantile(0.0), kUnbounded);
    }
    // A quantile beyond 1e99 is its true value (mpmath,
    // make_far_percentile_oracles.py's forms), not the overflow value.
    std::unique_ptr<uCModel> wide = Make(303, {0.0, 1e97, 2.0});
    EXPECT_NEAR(wide->UpperQuantile(1e-50) / 1.1992442037514073e+99, 1.0, 1e-12);
    EXPECT_LT(wide->UpperQuantile(1e-30), kOverflow);
    EXPECT_EQ(wide->Distribution(1e100), 1.0);
}

TEST(GammaFamily, ShapeFourHundredAtItsMeanInBothForms) {
    std::unique_ptr<uCModel> m = Make(303, {0.0, 1.0, 400.0});
    const double expected = bm::cdf(bm::gamma_distribution<double>(400.0), 400.0);
    const double F = m->Distribution(400.0);
    EXPECT_NEAR(F, 0.5, 0.01);
    EXPECT_NEAR(F, expected, 3e-8 * expected);
    const double x[3] = {380.0, 400.0, 420.0};
    double out[3];
    ASSERT_EQ(m->DistributionVector(x, out, 3), 0.0);
    EXPECT_EQ(out[1], F);
    const uCSample s = SampleOf({380.0, 400.0, 420.0});
    ASSERT_EQ(m->DistributionAtSample(s, out, 0), 0.0);
    EXPECT_EQ(out[1], F);
}

// ---------------------------------------------------------------- Gamma: estimation

TEST(GammaFamily, ScaleAndShapeAtAGivenLocation) {
    const std::vector<double> x = GammaQuantileData(1.0, 2.0, 2.5, 40);
    const uCSample s = SampleOf(x);
    double m = 0.0, mean = 0.0;
    for (double v : x) {
        m += std::log(v - 0.5);
        mean += v;
    }
    m /= 40.0;
    mean /= 40.0;
    std::unique_ptr<uCModel> g = CreateModel(303);
    std::vector<double> out;
    std::vector<int> status;

    // Both: ln alpha - psi(alpha) = ln(mean - gamma) - m, beta = (mean - gamma)/alpha.
    ASSERT_EQ(Fit(*g, s, {3, 0, 0}, {0.5, 0, 0}, &out, &status), 0);
    EXPECT_EQ(out[0], 0.5);
    EXPECT_NEAR(std::log(out[2]) - bm::digamma(out[2]), std::log(mean - 0.5) - m, 1e-7);
    EXPECT_NEAR(out[1], (mean - 0.5) / out[2], 1e-12 * out[1]);
    const Stored st = StoredOf(*g);
    EXPECT_EQ(st.status[0], kStatusKnown);
    EXPECT_EQ(st.status[1], kStatusML);
    EXPECT_EQ(st.status[2], kStatusML);
    EXPECT_EQ(g->EstimatedParameterCount(), 2);

    // The scale given: psi(alpha) = m - ln beta.
    ASSERT_EQ(Fit(*g, s, {3, 3, 0}, {0.5, 2.0, 0}, &out), 0);
    EXPECT_EQ(out[1], 2.0);
    EXPECT_NEAR(bm::digamma(out[2]), m - std::log(2.0), 1e-7);
    // The shape given: beta = (mean - gamma)/alpha.
    ASSERT_EQ(Fit(*g, s, {3, 0, 3}, {0.5, 0, 3.0}, &out), 0);
    EXPECT_NEAR(out[1], (mean - 0.5) / 3.0, 1e-14);
    EXPECT_EQ(out[2], 3.0);
}

TEST(GammaFamily, ShapeAboveAHundredMillionWarnsAndKeepsTheFit) {
    // A spread of about 1.4 % of the mean: a shape near 5000, fitted.
    const uCSample s = SampleOf(GammaQuantileData(0.0, 0.2, 5000.0, 200));
    std::unique_ptr<uCModel> g = CreateModel(303);
    std::vector<double> out;
    EXPECT_EQ(Fit(*g, s, {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    EXPECT_NEAR(out[2], 5000.0, 100.0);
    // A spread of 5e-5 of the mean: a shape near 4e8, beyond what the
    // density's logarithm and the shape's equation keep.
    const uCSample narrow = SampleOf(GammaQuantileData(0.0, 1e-8, 4e8, 200));
    EXPECT_EQ(Fit(*g, narrow, {3, 0, 0}, {0.0, 0, 0}, &out), 3);
    EXPECT_GT(out[2], 1e8);
    const Stored st = StoredOf(*g);
    EXPECT_EQ(st.value[2], out[2]);
    EXPECT_EQ(st.status[2], kStatusML);
}

TEST(GammaFamily, LargestObservationBeyondTheTailWarns) {
    // With the shape and scale given, an observation 300 scales out.
    const uCSample s = SampleOf({1.0, 2.0, 3.0, 300.0});
    std::unique_ptr<uCModel> g = CreateModel(303);
    EXPECT_EQ(Fit(*g, s, {3, 3, 3}, {0.0, 1.0, 2.0}), 3);
    EXPECT_EQ(Fit(*g, s, {3, 3, 3}, {0.0, 2.0, 2.0}), 0);
}

TEST(GammaFamily, DataNotAboveTheLocationAreNotEstimable) {
    // Every value at the location: no mean distance to give a scale.
    const uCSample s = SampleOf({5.0, 5.0, 5.0});
    std::unique_ptr<uCModel> g = CreateModel(303);
    int st[4] = {kStatusKnown, 0, 0};
    double v[4] = {5.0, 0, 0};
    EXPECT_EQ(g->EstimateGivenLocation(s, st, v), 2);
    EXPECT_EQ(Fit(*g, s, {3, 0, 0}, {5.0, 0, 0}), 6);
    // Normal precision finds no quick location in equal values.
    ScopedEngineSettings normal(EngineSettings{false});
    EXPECT_EQ(Fit(*g, s, {0, 0, 0}, {0, 0, 0}), 1);
}

TEST(GammaFamily, LogLikelihoodMatchesBoost) {
    const std::vector<double> x = GammaQuantileData(1.0, 2.0, 2.5, 40);
    for (double shape : {0.7, 1.0, 2.5}) {
        std::unique_ptr<uCModel> m = Make(303, {0.5, 1.8, shape});
        m->LogLikelihood(SampleOf(x));
        EXPECT_TRUE(m->HasMeanLogLikelihood());
        const double expected = GammaMeanLogLikelihood(x, 0.5, 1.8, shape);
        EXPECT_NEAR(m->GetMeanLogLikelihood(), expected, 1e-13 * std::fabs(expected));
    }
}

// ---------------------------------------------------------------- Erlang

TEST(ErlangFamily, NormalPrecisionTakesTheLikelierWholeShape) {
    // The real shape 2.4: 2 or 3, whichever is likelier (Boost's densities).
    const std::vector<double> x = TwoValuesWithShape(2.4);
    const uCSample s = SampleOf(x);
    const double mean = (x[0] + x[1]) / 2.0;
    std::unique_ptr<uCModel> gamma = CreateModel(303);
    std::vector<double> out;
    ASSERT_EQ(Fit(*gamma, s, {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    ASSERT_NEAR(out[2], 2.4, 1e-6);
    std::unique_ptr<uCModel> erlang = CreateModel(301);
    ASSERT_EQ(Fit(*erlang, s, {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    const double l2 = GammaMeanLogLikelihood(x, 0.0, mean / 2.0, 2.0);
    const double l3 = GammaMeanLogLikelihood(x, 0.0, mean / 3.0, 3.0);
    EXPECT_EQ(out[2], l2 > l3 ? 2.0 : 3.0);
    EXPECT_NEAR(out[1], mean / out[2], 1e-14 * out[1]);
    EXPECT_EQ(StoredOf(*erlang).status[2], kStatusML);

    // Below 1: the shape 1.  A whole shape stays.
    ASSERT_EQ(Fit(*erlang, SampleOf(TwoValuesWithShape(0.4)), {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    EXPECT_EQ(out[2], 1.0);
    ASSERT_EQ(Fit(*erlang, SampleOf(TwoValuesWithShape(3.0)), {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    EXPECT_EQ(out[2], 3.0);

    // With the scale given, the likelihoods at that scale decide.
    const std::vector<double> y = TwoValuesWithShape(6.5);
    ASSERT_EQ(Fit(*erlang, SampleOf(y), {3, 3, 0}, {0.0, 0.4, 0}, &out), 0);
    EXPECT_EQ(out[1], 0.4);
    double best = 0.0, bestLikelihood = -1e300;
    for (double k = 1.0; k <= 40.0; k += 1.0) {
        const double l = GammaMeanLogLikelihood(y, 0.0, 0.4, k);
        if (l > bestLikelihood) {
            bestLikelihood = l;
            best = k;
        }
    }
    EXPECT_EQ(out[2], best);
}

TEST(ErlangFamily, GivenShapeMustBeWhole) {
    const uCSample s = SampleOf(GammaQuantileData(1.0, 2.0, 3.0, 30));
    std::unique_ptr<uCModel> erlang = CreateModel(301);
    EXPECT_EQ(Fit(*erlang, s, {3, 0, 3}, {0.0, 0, 2.5}), 6);
    EXPECT_EQ(Fit(*erlang, s, {3, 0, 3}, {0.0, 0, 0.0}), 6);
    std::vector<double> out;
    ASSERT_EQ(Fit(*erlang, s, {3, 0, 3}, {0.0, 0, 4.0}, &out), 0);
    EXPECT_EQ(out[2], 4.0);
    int count = 0;
    ParameterDescriptor d[4];
    erlang->ParameterInfo(&count, d);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(d[2].nameId, kNameShape);
    EXPECT_EQ(d[2].domain, -4);
    EXPECT_EQ(d[2].options, 3);

    // A stored record with a shape that is not whole is refused as damaged.
    std::unique_ptr<uCModel> bad = Make(301, {0.0, 1.0, 2.5});
    Archive ar;
    bad->Serialize(ar);
    Archive in(ar.Bytes());
    std::unique_ptr<uCModel> back = CreateModel(301);
    EXPECT_THROW(back->Serialize(in), ArchiveError);
}

TEST(ErlangFamily, HighPrecisionSearchesWholeShapesAroundTheGammaInterval) {
    ScopedEngineSettings high(EngineSettings{true});
    const std::vector<double> x = GammaQuantileData(5.0, 2.0, 3.0, 60);
    const uCSample s = SampleOf(x);

    // The whole shapes the rule picks from the gamma's 90 % shape interval.
    std::unique_ptr<uCModel> gamma = CreateModel(303);
    ASSERT_EQ(Fit(*gamma, s, {0, 0, 0}, {0, 0, 0}), 0);
    const Intervals gi = IntervalsOf(*gamma, s);
    ASSERT_EQ(gi.result, 0);
    const double mid = std::floor(gi.intervals[2].estimate + 0.5);
    double lo = std::max(std::floor(gi.intervals[2].lower), 1.0);
    if (mid - lo > 5.0) lo = mid - 5.0;
    double hi = std::ceil(gi.intervals[2].upper);
    if (hi - mid > 5.0) hi = mid + 5.0;
    ASSERT_LE(lo, hi);

    ShapeRecordingErlang::shapes.clear();
    {
        ScopedModelCreator record(301, &ShapeRecordingErlang::NewModel);
        uCF_Erlang erlang;
        erlang.SetNumber(2);
        std::vector<double> out;
        std::vector<int> status;
        const int r = Fit(erlang, s, {0, 0, 0}, {0, 0, 0}, &out, &status);
        ASSERT_TRUE(r == 0 || r == 3) << r;
        const Stored st = StoredOf(erlang);
        EXPECT_EQ(st.status[0], kStatusOPT);
        EXPECT_EQ(st.status[1], kStatusML);
        EXPECT_EQ(st.status[2], kStatusOPT);
        EXPECT_EQ(status[0], kStatusOPT);
        EXPECT_EQ(status[2], kStatusOPT);
        EXPECT_EQ(erlang.ListName(), "  2 - Erlang(E)");
        EXPECT_NEAR(out[1], (s.m_mean - out[0]) / out[2], 1e-12 * out[1]);

        std::set<double> expected;
        for (double k = lo; k <= hi; k += 1.0)
            expected.insert(k);
        EXPECT_EQ(ShapeRecordingErlang::shapes, expected);

        // The winner has the smallest objective, the first on a tie.
        double bestObjective = 1e300, bestShape = 0.0, bestLocation = 0.0;
        for (double k : expected) {
            double t = 0.0, f = 0.0;
            ASSERT_EQ(uCF_Erlang::SearchLocationForShape(s, k, &t, &f), 0) << k;
            if (f < bestObjective) {
                bestObjective = f;
                bestShape = k;
                bestLocation = t;
            }
        }
        EXPECT_EQ(out[2], bestShape);
        EXPECT_EQ(out[0], bestLocation < 0.0001 ? 0.0 : bestLocation);

        // Its location against a grid over the bracket, for that shape.
        double gridBest = 1e300;
        for (int i = 0; i < 200; ++i) {
            const auto a2 = uCF_Erlang::LocationObjective(s, 0.999 * x[0] * i / 199.0, bestShape);
            if (a2) gridBest = std::min(gridBest, *a2);
        }
        EXPECT_LE(bestObjective, gridBest + 0.001 + 1e-3 * gridBest);
    }
}

TEST(ErlangFamily, GivenShapeSearchesTheLocationAlone) {
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(GammaQuantileData(5.0, 2.0, 3.0, 60));
    ShapeRecordingErlang::shapes.clear();
    ScopedModelCreator record(301, &ShapeRecordingErlang::NewModel);
    uCF_Erlang erlang;
    std::vector<double> out;
    std::vector<int> status;
    const int r = Fit(erlang, s, {0, 0, 3}, {0, 0, 4.0}, &out, &status);
    ASSERT_TRUE(r == 0 || r == 3) << r;
    EXPECT_EQ(out[2], 4.0);
    EXPECT_EQ(status[2], 3);
    EXPECT_EQ(StoredOf(erlang).status[0], kStatusOPT);
    EXPECT_EQ(ShapeRecordingErlang::shapes, std::set<double>{4.0});
}

TEST(ErlangFamily, NoWholeShapeFittingWellEnoughIsNotEstimable) {
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(GammaQuantileData(5.0, 2.0, 3.0, 40));
    ScopedModelCreator hopeless(301, &HopelessErlang::NewModel);
    uCF_Erlang erlang;
    const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown};
    const double v[4] = {1.0, 2.0, 3.0};
    erlang.SetParameters(st, v);
    std::vector<int> status;
    EXPECT_EQ(Fit(erlang, s, {0, 0, 0}, {0, 0, 0}, nullptr, &status), 1);
    // The model keeps what it had.
    EXPECT_EQ(StoredOf(erlang).value[0], 1.0);
    EXPECT_EQ(status[2], 0);
}

TEST(ErlangFamily, IntervalsTakeTheShapeAsKnown) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(GammaQuantileData(1.0, 2.0, 3.0, 30));
    const double n = 30.0;
    std::unique_ptr<uCModel> erlang = CreateModel(301);
    std::vector<double> out;
    ASSERT_EQ(Fit(*erlang, s, {3, 0, 0}, {0.5, 0, 0}, &out), 0);
    const Intervals r = IntervalsOf(*erlang, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.kinds[0], kIntervalKnown);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    EXPECT_EQ(r.kinds[2], kIntervalAssumed);
    EXPECT_EQ(r.intervals[2].lower, -kUnbounded);
    EXPECT_EQ(r.intervals[2].upper, kUnbounded);
    // n (mean - gamma)/beta is gamma with shape n k.
    const bm::gamma_distribution<double> g(n * out[2]);
    const double S = n * (s.m_mean - 0.5);
    EXPECT_NEAR(r.intervals[1].lower, S / bm::quantile(g, 0.95), 1e-8 * out[1]);
    EXPECT_NEAR(r.intervals[1].upper, S / bm::quantile(g, 0.05), 1e-8 * out[1]);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / (n * out[2]), 1e-14);
    // Only the shape estimated: with it taken as known nothing is.
    ASSERT_EQ(Fit(*erlang, s, {3, 3, 0}, {0.5, 2.0, 0}), 0);
    EXPECT_EQ(IntervalsOf(*erlang, s).result, 1);
}

// ---------------------------------------------------------------- Chi-Square

TEST(ChiSquareFamily, DegreesOfFreedomNeedNotBeWhole) {
    // Chi-square quantiles with 3.7 degrees of freedom above 0.
    const std::vector<double> x = GammaQuantileData(0.0, 2.0, 1.85, 50);
    const uCSample s = SampleOf(x);
    double m = 0.0;
    for (double v : x)
        m += std::log(v + 1.0);
    m /= 50.0;
    std::unique_ptr<uCModel> chi = CreateModel(316);
    std::vector<double> out;
    std::vector<int> status;
    ASSERT_EQ(Fit(*chi, s, {3, 0}, {-1.0, 0}, &out, &status), 0);
    // psi(nu/2) = m - ln 2.
    EXPECT_NEAR(bm::digamma(out[1] / 2.0), m - std::log(2.0), 1e-7);
    EXPECT_NE(out[1], std::floor(out[1]));

    const Stored user = StoredOf(*chi, 1);
    ASSERT_EQ(user.count, 2);
    EXPECT_EQ(user.value[0], -1.0);
    EXPECT_EQ(user.value[1], out[1]);
    EXPECT_EQ(user.status[1], kStatusML);
    const Stored stored = StoredOf(*chi, 0);
    ASSERT_EQ(stored.count, 3);
    EXPECT_EQ(stored.value[1], 2.0);
    EXPECT_EQ(stored.status[1], kStatusKnown);
    EXPECT_EQ(stored.value[2], out[1] / 2.0);
    EXPECT_EQ(chi->EstimatedParameterCount(), 1);

    int count = 0;
    ParameterDescriptor d[4];
    chi->ParameterInfo(&count, d);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[0].nameId, kNameLocation);
    EXPECT_EQ(d[0].domain, 8);
    EXPECT_EQ(d[0].options, 7);
    EXPECT_EQ(d[1].nameId, kNameDegreesOfFreedom);
    EXPECT_EQ(d[1].domain, 2);
    EXPECT_EQ(d[1].options, 3);

    // No intervals: 2 with the degrees of freedom estimated, 1 with nothing estimated.
    EXPECT_EQ(IntervalsOf(*chi, s).result, 2);
    ASSERT_EQ(Fit(*chi, s, {3, 3}, {-1.0, 5.0}, &out), 0);
    EXPECT_EQ(out[1], 5.0);
    EXPECT_EQ(StoredOf(*chi).value[2], 2.5);
    EXPECT_EQ(IntervalsOf(*chi, s).result, 1);
    EXPECT_NEAR(chi->Distribution(3.0), bm::cdf(bm::gamma_distribution<double>(2.5, 2.0), 4.0), 3e-8);

    // A stored record must keep the scale 2.
    std::unique_ptr<uCModel> bad = Make(316, {0.0, 3.0, 2.0});
    Archive ar;
    bad->Serialize(ar);
    Archive in(ar.Bytes());
    std::unique_ptr<uCModel> back = CreateModel(316);
    EXPECT_THROW(back->Serialize(in), ArchiveError);
}

// ---------------------------------------------------------------- all four

TEST(GammaFamilies, ParameterDescriptors) {
    for (int code : {303, 310}) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        int count = 0;
        ParameterDescriptor d[4];
        m->ParameterInfo(&count, d);
        ASSERT_EQ(count, 3);
        const ParameterDescriptor expected[3] = {
            {kNameLocation, 8, 7}, {kNameScale, 2, 3}, {kNameShape, 2, 3}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d[i].nameId, expected[i].nameId);
            EXPECT_EQ(d[i].domain, expected[i].domain);
            EXPECT_EQ(d[i].options, expected[i].options);
        }
    }
}

TEST(GammaFamilies, CriticalValuesUseTheGammaTableWhenTheLocationIsNotEstimated) {
    const int n = 30;
    for (int code : {303, 301, 316, 310}) {
        SCOPED_TRACE(code);
        struct Case {
            int status[3];
            double shape;
        };
        const Case cases[] = {
            {{kStatusKnown, kStatusML, kStatusML}, 2.0},       // mask 6: the gamma table
            {{kStatusKnown, kStatusML, kStatusML}, 0.5},       // shape below 1: none
            {{kStatusOPT, kStatusML, kStatusML}, 2.0},         // location estimated: none
            {{kStatusKnown, kStatusKnown, kStatusKnown}, 2.0}, // all known: exact
        };
        for (const Case& c : cases) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            int st[4] = {c.status[0], c.status[1], c.status[2]};
            if (code == 316) st[1] = kStatusKnown;
            const double v[4] = {0.0, 2.0, c.shape};
            m->SetParameters(st, v);
            const int mask = EstimatedParameterMask(st[0], st[1], st[2], 4);
            CriticalValueTable got{}, expected{};
            const int r = m->AndersonDarlingCriticalValues(n, &got);
            int want = -1;
            if (mask != 0 && mask % 2 == 0) want = ADCriticalValuesGamma(n, mask, c.shape, &expected);
            if (want == -1) want = ADCriticalValuesAllKnown(n, mask == 0 ? 1 : 0, &expected);
            EXPECT_EQ(r, want) << mask;
            ExpectSameTable(got, expected);
            const int k = m->KolmogorovSmirnovCriticalValues(n, &got);
            EXPECT_EQ(k, KSCriticalValuesAllKnown(n, mask == 0 ? 1 : 0, &expected));
            ExpectSameTable(got, expected);
        }
    }
    // The gamma table itself answers the mask 6 with shape 2 (exact or approximate).
    CriticalValueTable t{};
    EXPECT_NE(ADCriticalValuesGamma(n, 6, 2.0, &t), -1);
}

// ---------------------------------------------------------------- intervals

TEST(GammaIntervals, ScaleAndShapeEstimated) {
    ScopedEngineSettings normal(EngineSettings{false});
    const std::vector<double> x = GammaQuantileData(1.0, 2.0, 2.5, 40);
    const uCSample s = SampleOf(x);
    const double n = 40.0;
    std::unique_ptr<uCModel> g = CreateModel(303);
    std::vector<double> out;
    ASSERT_EQ(Fit(*g, s, {3, 0, 0}, {0.5, 0, 0}, &out), 0);
    const double beta = out[1], alpha = out[2];
    const Intervals r = IntervalsOf(*g, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.kinds[0], kIntervalKnown);
    EXPECT_EQ(r.kinds[1], kIntervalAsymptotic);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_EQ(r.kinds[2], kIntervalApproximate);
    EXPECT_EQ(r.methods[2], kMethodNone);

    // The covariance from the Fisher information with Boost's trigamma.
    const double T = bm::trigamma(alpha);
    const double D = (T * alpha - 1.0) * n;
    EXPECT_NEAR(r.cov.v[1][1], beta * beta * T / D, 1e-8 * beta * beta * T / D);
    EXPECT_NEAR(r.cov.v[1][2], -beta / D, 1e-8 * beta / D);
    EXPECT_EQ(r.cov.v[2][1], r.cov.v[1][2]);
    EXPECT_NEAR(r.cov.v[2][2], alpha / D, 1e-8 * alpha / D);
    const double z = bm::quantile(bm::normal_distribution<double>(), 0.95);
    EXPECT_NEAR(r.intervals[1].upper, beta + z * std::sqrt(r.cov.v[1][1]), 1e-7 * beta);
    EXPECT_NEAR(r.intervals[1].lower, std::max(0.0, beta - z * std::sqrt(r.cov.v[1][1])), 1e-7 * beta);

    // The shape: where n (ln mean - mean ln) lies at 0.05 and 0.95 of the gamma
    // matched to its mean and variance, solved here with Boost's functions.
    double c = 0.0;
    for (double v : x)
        c -= std::log(v - 0.5);
    c += n * std::log(s.m_mean - 0.5);
    const auto end = [&](double probability) {
        const auto f = [&](double a) {
            const double t = bm::digamma(a * n) - bm::digamma(a) - std::log(n);
            const double u = t / (bm::trigamma(a) - n * bm::trigamma(a * n));
            const double v = t * u * n;
            return u * c - bm::gamma_p_inv(v, probability);
        };
        boost::uintmax_t iterations = 200;
        const auto root = boost::math::tools::toms748_solve(
            f, alpha / 50.0, alpha * 50.0, boost::math::tools::eps_tolerance<double>(40), iterations);
        return (root.first + root.second) / 2.0;
    };
    const double e05 = end(0.05), e95 = end(0.95);
    EXPECT_NEAR(r.intervals[2].lower, std::min(e05, e95), 2e-6 * alpha);
    EXPECT_NEAR(r.intervals[2].upper, std::max(e05, e95), 2e-6 * alpha);
    EXPECT_LT(r.intervals[2].lower, alpha);
    EXPECT_GT(r.intervals[2].upper, alpha);
}

TEST(GammaIntervals, OneOfScaleAndShapeEstimated) {
    const std::vector<double> x = GammaQuantileData(1.0, 2.0, 2.5, 40);
    const uCSample s = SampleOf(x);
    const double n = 40.0;
    std::unique_ptr<uCModel> g = CreateModel(303);
    std::vector<double> out;
    // The shape alone: normal approximation, variance 1/(psi'(alpha) n).
    ASSERT_EQ(Fit(*g, s, {3, 3, 0}, {0.5, 2.0, 0}, &out), 0);
    Intervals r = IntervalsOf(*g, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalKnown);
    EXPECT_EQ(r.methods[2], kMethodNormalNonNegative);
    EXPECT_NEAR(r.cov.v[2][2], 1.0 / (bm::trigamma(out[2]) * n), 1e-9 * r.cov.v[2][2]);

    // The scale alone: exact, sum (x - gamma)/beta being gamma with shape n alpha.
    ASSERT_EQ(Fit(*g, s, {3, 0, 3}, {0.5, 0, 2.5}, &out), 0);
    r = IntervalsOf(*g, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    EXPECT_EQ(r.kinds[2], kIntervalKnown);
    const bm::gamma_distribution<double> sum(n * 2.5);
    const double S = n * (s.m_mean - 0.5);
    EXPECT_NEAR(r.intervals[1].lower, S / bm::quantile(sum, 0.95), 1e-8 * out[1]);
    EXPECT_NEAR(r.intervals[1].upper, S / bm::quantile(sum, 0.05), 1e-8 * out[1]);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / (n * 2.5), 1e-14);

    // An estimated location is an assumed value; alone it gives no intervals.
    const int st[4] = {kStatusQuantile, kStatusML, kStatusML};
    const double v[4] = {0.5, out[1], 2.5};
    g->SetParameters(st, v);
    r = IntervalsOf(*g, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalAssumed);
    const int only[4] = {kStatusQuantile, kStatusKnown, kStatusKnown};
    g->SetParameters(only, v);
    EXPECT_EQ(IntervalsOf(*g, s).result, 2);
    const int none[4] = {kStatusKnown, kStatusKnown, kStatusKnown};
    g->SetParameters(none, v);
    EXPECT_EQ(IntervalsOf(*g, s).result, 1);
    // Without the Pearson Type V model the exact interval fails as out of memory.
    const int scaleOnly[4] = {kStatusKnown, kStatusML, kStatusKnown};
    g->SetParameters(scaleOnly, v);
    ScopedModelCreator none310(310, nullptr);
    EXPECT_EQ(IntervalsOf(*g, s).result, 3);
}

// ---------------------------------------------------------------- Pearson Type V

TEST(PearsonVFamily, MomentsExistBelowTheShape) {
    std::unique_ptr<uCModel> m = Make(310, {0.0, 2.0, 1.5});
    int flags[4];
    double values[4];
    m->Moments(flags, values);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 2, 2, 2}));
    EXPECT_NEAR(values[0], 4.0, 1e-14);
    EXPECT_EQ(m->MomentExists(0), 1);
    EXPECT_EQ(m->MomentExists(1), 1);
    EXPECT_EQ(m->MomentExists(2), 0);

    std::unique_ptr<uCModel> five = Make(310, {0.0, 4.0, 5.0});
    five->Moments(flags, values);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_NEAR(values[0], 1.0, 1e-14);
    EXPECT_NEAR(values[1], 1.0 / 3.0, 1e-14);
    EXPECT_NEAR(values[2], 2.0 * std::sqrt(3.0), 1e-13);
    EXPECT_NEAR(values[3], 42.0, 1e-12);
    EXPECT_EQ(five->MomentExists(4), 1);
    EXPECT_EQ(five->MomentExists(5), 0);

    // A mean that exists but passes 1e99 cannot be given (flag 1, not 2).
    std::unique_ptr<uCModel> huge = Make(310, {0.0, 1e98, 1.0001});
    huge->Moments(flags, values);
    EXPECT_EQ(flags[0], kMomentUnavailable);
    EXPECT_EQ(flags[1], kMomentNone);
    std::unique_ptr<uCModel> wide = Make(310, {0.0, 1e95, 2.0001});
    wide->Moments(flags, values);
    EXPECT_EQ(flags[0], kMomentGiven);
    EXPECT_EQ(flags[1], kMomentUnavailable);
}

TEST(PearsonVFamily, ValuesAtTheLocation) {
    std::unique_ptr<uCModel> m = Make(310, {1.0, 4.0, 3.0});
    EXPECT_EQ(m->Quantile(0.0), 1.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_EQ(m->UpperQuantile(1.0), 1.0);
    EXPECT_EQ(m->UpperQuantile(0.0), kUnbounded);
    const double edge = 1.0 + 1e-99 * 4.0;
    EXPECT_EQ(m->Distribution(edge), 0.0);
    EXPECT_EQ(m->Survival(edge), 1.0);
    EXPECT_EQ(m->Density(edge), 0.0);
    EXPECT_EQ(m->Density(1.0), 0.0);
    int count = 0;
    DensityPiece p[kMaxDensityPieces];
    m->DensityShape(&count, p);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(p[1].to, 1.0 + 4.0 / 4.0);
    EXPECT_NEAR(p[1].largest, bm::pdf(bm::inverse_gamma_distribution<double>(3.0, 4.0), 1.0), 1e-14);
    EXPECT_EQ(p[2].largest, p[1].largest);
    // A quantile beyond 1e99 is its true value, 1e98 / w with P(1/2, w) =
    // 1e-6 (mpmath, tests/families/make_far_percentile_oracles.py's forms).
    std::unique_ptr<uCModel> wide = Make(310, {0.0, 1e98, 0.5});
    EXPECT_NEAR(wide->Quantile(1.0 - 1e-6) / 1.2732395447344961e+110, 1.0, 1e-9);
}

TEST(PearsonVFamily, ScaleAndShapeOnTheReciprocals) {
    const std::vector<double> x = InverseGammaData();
    const uCSample s = SampleOf(x);
    double r = 0.0, g = 0.0;
    for (double v : x) {
        r += 1.0 / (v - 0.5);
        g += std::log(v - 0.5);
    }
    r /= 40.0;
    g /= 40.0;
    std::unique_ptr<uCModel> m = CreateModel(310);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 0}, {0.5, 0, 0}, &out), 0);
    EXPECT_NEAR(std::log(out[2]) - bm::digamma(out[2]), std::log(r) + g, 1e-7);
    EXPECT_NEAR(out[1], out[2] / r, 1e-12 * out[1]);
    ASSERT_EQ(Fit(*m, s, {3, 3, 0}, {0.5, 5.0, 0}, &out), 0);
    EXPECT_NEAR(bm::digamma(out[2]), std::log(5.0) - g, 1e-7);
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {0.5, 0, 3.0}, &out), 0);
    EXPECT_NEAR(out[1], 3.0 / r, 1e-13 * out[1]);
}

TEST(PearsonVFamily, ObservationAtTheLocation) {
    const uCSample s = SampleOf({5.0, 6.0, 7.5, 9.0});
    std::unique_ptr<uCModel> m = CreateModel(310);
    // A given location at the smallest observation is refused before the fit ...
    EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {5.0, 0, 0}), 6);
    // ... and the fit at it cannot give a scale.
    int st[4] = {kStatusKnown, 0, 0};
    double v[4] = {5.0, 0, 0};
    EXPECT_EQ(m->EstimateGivenLocation(s, st, v), 2);
    int st2[4] = {kStatusKnown, 0, kStatusKnown};
    double v2[4] = {5.0, 0, 2.0};
    EXPECT_EQ(m->EstimateGivenLocation(s, st2, v2), 2);
    // Everything given there: the smallest observation has no density.
    int st3[4] = {kStatusKnown, kStatusKnown, kStatusKnown};
    double v3[4] = {5.0, 1.0, 2.0};
    EXPECT_EQ(m->EstimateGivenLocation(s, st3, v3), 3);
    // An observation at or below the location makes the likelihood the worst.
    std::unique_ptr<uCModel> above = Make(310, {5.5, 1.0, 2.0});
    above->LogLikelihood(s);
    EXPECT_EQ(above->GetMeanLogLikelihood(), -kOverflow);
    std::unique_ptr<uCModel> below = Make(310, {4.0, 1.0, 2.0});
    below->LogLikelihood(s);
    const bm::inverse_gamma_distribution<double> d(2.0, 1.0);
    double expected = 0.0;
    for (double x : {5.0, 6.0, 7.5, 9.0})
        expected += std::log(bm::pdf(d, x - 4.0)) / 4.0;
    EXPECT_NEAR(below->GetMeanLogLikelihood(), expected, 1e-13 * std::fabs(expected));
}

TEST(PearsonVFamily, CheckFitWarnings) {
    const uCSample s = SampleOf({5.0, 6.0, 7.5, 9.0});
    std::unique_ptr<uCModel> m = CreateModel(310);
    // A tiny shape keeps its model however much of the probability it puts
    // beyond 1e99 (here 0.0106466143782534 of it, mpmath).
    const uCSample tens = SampleOf({50.0, 60.0, 75.0, 90.0});
    EXPECT_EQ(Fit(*m, tens, {3, 0, 3}, {0.0, 0, 0.02}), 0);
    EXPECT_GT(StoredOf(*m).value[1], 1.0);
    EXPECT_NEAR(m->Survival(1e99), 0.0106466143782534469, 1e-10);
    EXPECT_EQ(Fit(*m, tens, {3, 0, 3}, {0.0, 0, 0.5}), 0);
    // The smallest observation where the distribution function is still 0.
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 2000.0, 2.0}), 3);
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 20.0, 2.0}), 0);
    // A shape above 1000 is taken; one above 1e8 is not.
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 6000.0, 1001.0}), 0);
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 1.4e9, 2e8}), 3);
}

TEST(PearsonVIntervals, CovarianceAndTheExactScale) {
    const std::vector<double> x = InverseGammaData();
    const uCSample s = SampleOf(x);
    const double n = 40.0;
    std::unique_ptr<uCModel> m = CreateModel(310);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 0}, {0.5, 0, 0}, &out), 0);
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_EQ(r.methods[2], kMethodNormalNonNegative);
    const double beta = out[1], alpha = out[2];
    const double T = bm::trigamma(alpha);
    const double D = (T * alpha - 1.0) * n;
    // The scale-shape entry has the sign opposite to the gamma's.
    EXPECT_NEAR(r.cov.v[1][2], beta / D, 1e-8 * beta / D);
    EXPECT_NEAR(r.cov.v[1][1], beta * beta * T / D, 1e-8 * beta * beta * T / D);
    EXPECT_NEAR(r.cov.v[2][2], alpha / D, 1e-8 * alpha / D);
    EXPECT_GE(r.intervals[2].lower, 0.0);

    // The scale alone: n alpha / sum(1/d) times a gamma(n alpha) over n alpha.
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {0.5, 0, 4.0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    const bm::gamma_distribution<double> g(n * 4.0);
    EXPECT_NEAR(r.intervals[1].lower, out[1] * bm::quantile(g, 0.05) / (n * 4.0), 1e-8 * out[1]);
    EXPECT_NEAR(r.intervals[1].upper, out[1] * bm::quantile(g, 0.95) / (n * 4.0), 1e-8 * out[1]);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / (n * 4.0), 1e-14 * out[1] * out[1]);

    // The shape alone.
    ASSERT_EQ(Fit(*m, s, {3, 3, 0}, {0.5, 5.0, 0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_NEAR(r.cov.v[2][2], 1.0 / (bm::trigamma(out[2]) * n), 1e-9 * r.cov.v[2][2]);
    // Without the gamma model the exact interval fails as out of memory.
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {0.5, 0, 4.0}), 0);
    ScopedModelCreator none(303, nullptr);
    EXPECT_EQ(IntervalsOf(*m, s).result, 3);
}
