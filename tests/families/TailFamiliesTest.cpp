// The documented cases of the inverse Gaussian, Wald, random walk,
// log-logistic, log-Laplace and Pareto families: values at the ends and the
// modes, moments and their flags (against closed forms of the Laplace law
// and of the Pareto), the estimators' special cases in both precisions, the
// user and stored forms of the Wald, names, critical values and the
// approximate intervals.

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CriticalValues.h"
#include "core/EngineContext.h"
#include "core/IntervalProbabilities.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "families/InverseGaussian.h"
#include "families/LogLogistic.h"
#include "families/Pareto.h"
#include "platform/Archive.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

// Positive data whose smallest value is 5e-5: every location a search can
// try lies below 0.0001.
std::vector<double> NearZero() {
    std::vector<double> x = FromFive();
    for (double& v : x)
        v *= 1e-5;
    return x;
}

std::string Name(const uCModel& m) {
    return m.ListName();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// ---------------------------------------------------------------- names and locations

TEST(TailFamilies, LocationMarksInTheNames) {
    for (int code : {FC::InverseGaussian, FC::Wald, FC::RandomWalk, FC::LogLogistic, FC::LogLaplace}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(EndsWith(Name(*Make(code, {0.0, 1.0, 2.0})), ")"));
        EXPECT_TRUE(EndsWith(Name(*Make(code, {2.0, 1.0, 2.0})), "(K)"));
        std::unique_ptr<uCModel> m = CreateModel(code);
        const int st[4] = {kStatusQuantile, code == FC::Wald ? kStatusKnown : kStatusML, kStatusML};
        const double v[4] = {2.0, 1.0, 2.0};
        m->SetParameters(st, v);
        EXPECT_TRUE(EndsWith(Name(*m), "(E)"));
    }
    EXPECT_TRUE(EndsWith(Name(*Make(FC::Pareto, {2.0, 3.0})), "(K)"));
}

// High precision over data that start at 5e-5: the searched location is
// taken as exactly 0 (status -4); the Pareto's lower end stays positive.
TEST(TailFamilies, SearchedLocationNearZeroOverPositiveData) {
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(NearZero());
    for (int code :
         {FC::InverseGaussian, FC::Wald, FC::RandomWalk, FC::LogLogistic, FC::LogLaplace, FC::Pareto}) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = CreateModel(code);
        std::vector<double> out;
        std::vector<int> outStatus;
        const int r = Fit(*m, s, {0, 0, 0}, {0, 0, 0}, &out, &outStatus);
        ASSERT_TRUE(r == 0 || r == 3) << r;
        const Stored st = StoredOf(*m);
        EXPECT_EQ(st.status[0], kStatusOPT);
        EXPECT_EQ(outStatus[0], kStatusOPT);
        if (code == FC::Pareto) {
            EXPECT_GT(st.value[0], 0.0);
            EXPECT_LT(st.value[0], s.m_min);
        } else {
            EXPECT_EQ(st.value[0], 0.0);
        }
        EXPECT_TRUE(EndsWith(Name(*m), "(E)"));
    }
}

// ---------------------------------------------------------------- inverse Gaussian and Wald

TEST(InverseGaussianFamily, QuantileEndsAndTheModeOfAVerySkewedLaw) {
    const auto m = Make(FC::InverseGaussian, {1.0, 2.0, 3.0});
    EXPECT_EQ(m->Quantile(0.0), 1.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    // The true value (mpmath, make_far_percentile_oracles.py's forms).
    EXPECT_NEAR(m->UpperQuantile(1e-99), 588.9807739829745, 1e-9 * 588.98);
    EXPECT_EQ(m->UpperQuantile(1.0), 1.0);
    // 1.5 mu/lambda = 75 > 50: the mode is gamma + lambda/3.
    const auto skewed = Make(FC::InverseGaussian, {1.0, 100.0, 2.0});
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    skewed->DensityShape(&count, pieces);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pieces[1].to, 1.0 + 2.0 / 3.0);
    EXPECT_EQ(pieces[1].kind, kPieceIncreasing);
    EXPECT_EQ(pieces[2].kind, kPieceDecreasing);
}

TEST(InverseGaussianFamily, DataWithoutSpreadAreNotEstimable) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf({4.0, 4.0, 4.0, 4.0});
    std::unique_ptr<uCModel> m = CreateModel(FC::InverseGaussian);
    EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {1.0, 0, 0}), 2);
    // With the mean given the shape still needs observations off the mean.
    EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {1.0, 3.0, 0}), 2);
    EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {1.0, 2.0, 0}), 0);
    // A given mean below sqrt(1e-99) leaves no shape.
    EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {1.0, 1e-51, 0}), 2);
}

TEST(WaldFamily, TwoParametersShownAndTheMeanStoredAsKnown) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(FC::Wald);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[0].nameId, kNameLocation);
    EXPECT_EQ(d[1].nameId, kNameShape);

    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0}, {2.0, 0}, &out), 0);
    // lambda = 1/(ybar - 2 + r).
    double ybar = 0, r = 0;
    for (int i = 0; i < s.m_nCount; ++i) {
        ybar += s.m_pValues[i] - 2.0;
        r += 1.0 / (s.m_pValues[i] - 2.0);
    }
    ybar /= s.m_realCount;
    r /= s.m_realCount;
    EXPECT_NEAR(out[1], 1.0 / (ybar - 2.0 + r), 1e-14 * out[1]);
    EXPECT_EQ(m->EstimatedParameterCount(), 1);
    const Stored user = StoredOf(*m, 1), stored = StoredOf(*m, 0);
    EXPECT_EQ(user.count, 2);
    EXPECT_EQ(stored.count, 3);
    EXPECT_EQ(stored.status[1], kStatusKnown);
    EXPECT_EQ(stored.value[1], 1.0);

    // The record keeps the mean's pair (status 3, value 1).
    Archive ar;
    m->Serialize(ar);
    Archive in(ar.Bytes());
    std::unique_ptr<uCModel> loaded = CreateModel(FC::Wald);
    loaded->Serialize(in);
    const Stored back = StoredOf(*loaded, 0);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.status[1], kStatusKnown);
    EXPECT_EQ(back.value[1], 1.0);
    EXPECT_EQ(back.value[2], stored.value[2]);
}

TEST(WaldFamily, ARecordWithAnotherMeanIsDamaged) {
    const auto ig = Make(FC::InverseGaussian, {0.0, 2.0, 3.0});
    Archive ar;
    ig->Serialize(ar);
    Archive in(ar.Bytes());
    std::unique_ptr<uCModel> wald = CreateModel(FC::Wald);
    EXPECT_THROW(wald->Serialize(in), ArchiveError);
}

// The Wald's intervals are the inverse Gaussian's, moved to the user form.
TEST(WaldFamily, IntervalsInTheUserForm) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> wald = CreateModel(FC::Wald);
    ASSERT_EQ(Fit(*wald, s, {3, 0}, {2.0, 0}), 0);
    const Intervals w = IntervalsOf(*wald, s);
    ASSERT_EQ(w.result, 0);
    ASSERT_EQ(w.count, 2);
    // The shape alone: n lambda/lambda-hat is chi-square with n degrees of freedom.
    const Stored st = StoredOf(*wald);
    const double n = s.m_realCount, lambda = st.value[2];
    const boost::math::chi_squared chi(n);
    EXPECT_EQ(w.kinds[1], kIntervalExact);
    EXPECT_NEAR(w.intervals[1].lower, lambda / n * boost::math::quantile(chi, 0.05), 1e-7 * lambda);
    EXPECT_NEAR(w.intervals[1].upper, lambda / n * boost::math::quantile(chi, 0.95), 1e-7 * lambda);
    EXPECT_NEAR(w.cov.v[1][1], 2.0 * lambda * lambda / n, 1e-14 * lambda * lambda);
    EXPECT_EQ(w.cov.v[2][2], 0.0);
    // Nothing estimated but the location: no interval.
    std::unique_ptr<uCModel> given = CreateModel(FC::Wald);
    ASSERT_EQ(Fit(*given, s, {0, 3}, {0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*given, s).result, 2);
}

// ---------------------------------------------------------------- random walk

TEST(RandomWalkFamily, EndsAndMoments) {
    const auto m = Make(FC::RandomWalk, {3.0, 0.5, 2.0});
    // Offsets up to 1e-99/min(s, 1) = 2e-99 count as the location.
    EXPECT_EQ(m->Distribution(3.0 + 1.5e-99), 0.0);
    EXPECT_EQ(m->Survival(3.0 + 1.5e-99), 1.0);
    // The true values at 1e-99 (mpmath, make_far_percentile_oracles.py's forms).
    EXPECT_NEAR(m->Quantile(1e-99), 3.01786230693334, 1e-12);
    // The standard quantile from the inverse Gaussian's upper tail at 1e-20
    // itself (1 - 1e-20 rounds to 1): 3 + 1/(0.5 y), y = 22.1815153827042277
    // (mpmath, tests/families/make_edge_quantile_oracles.py's forms).
    EXPECT_NEAR(m->Quantile(1e-20), 3.0901651652510394385, 1e-9);
    EXPECT_NEAR(m->UpperQuantile(1e-99), 231.64787428786465, 1e-9 * 231.65);
    int flags[4];
    double v[4];
    Make(FC::RandomWalk, {1.0, 1.0, 1.0})->Moments(flags, v);
    EXPECT_EQ(flags[0], kMomentGiven);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    EXPECT_DOUBLE_EQ(v[1], 3.0);
}

TEST(RandomWalkFamily, ShapeEquationWithoutSolution) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf({4.0, 4.0, 4.0});
    std::unique_ptr<uCModel> m = CreateModel(FC::RandomWalk);
    EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {1.0, 0, 0}), 2);
    // The scale given: 1/k = (r/s - 2)/s + ybar, here (1/2 - 2) 3/2 + 3 = 3/4.
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 3, 0}, {1.0, 2.0 / 3.0, 0}, &out), 0);
    EXPECT_NEAR(out[2], 4.0 / 3.0, 1e-14);
}

// ---------------------------------------------------------------- log-logistic

TEST(LogLogisticFamily, ValuesAtTheLocationAndTheMedian) {
    const auto one = Make(FC::LogLogistic, {2.0, 4.0, 1.0});
    EXPECT_EQ(one->Density(2.0), 0.25);
    const auto half = Make(FC::LogLogistic, {2.0, 4.0, 0.5});
    EXPECT_EQ(half->Density(2.0), kOverflow);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    half->DensityShape(&count, pieces);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pieces[1].kind, kPieceDecreasingFromInfinity);
    const auto m = Make(FC::LogLogistic, {2.0, 4.0, 3.0});
    EXPECT_EQ(m->Quantile(0.0), 2.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_DOUBLE_EQ(m->Quantile(0.5), 6.0);
}

TEST(LogLogisticFamily, MomentsBelowTheShape) {
    const auto m = Make(FC::LogLogistic, {0.0, 1.0, 2.5});
    int flags[4];
    double v[4];
    m->Moments(flags, v);
    EXPECT_EQ(flags[0], kMomentGiven);
    EXPECT_EQ(flags[1], kMomentGiven);
    EXPECT_EQ(flags[2], kMomentNone);
    EXPECT_EQ(flags[3], kMomentNone);
    EXPECT_EQ(m->MomentExists(2), 1);
    EXPECT_EQ(m->MomentExists(3), 0);
    // E[X^k] = beta^k (k pi/alpha)/sin(k pi/alpha).
    const double t = M_PI / 2.5;
    EXPECT_NEAR(v[0], t / std::sin(t), 1e-14);
    EXPECT_NEAR(v[1], 2 * t / std::sin(2 * t) - std::pow(t / std::sin(t), 2), 1e-13);
}

// An observation at a given location: the skeleton refuses the location
// itself (6, not consistent with the data); a trial fit there is not
// estimable (2).
TEST(LogLogisticFamily, ObservationAtTheLocation) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(FC::LogLogistic);
    EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {5.0, 0, 0}), 6);
    int st[kMaxParameters] = {kStatusKnown};
    double v[kMaxParameters] = {5.0};
    EXPECT_EQ(m->EstimateGivenLocation(s, st, v), 2);
}

// A search whose objective falls toward 0: the searched location of data
// starting at 5 lands below 0.0001 and becomes 0.
class FallingLogLogistic : public uCF_Log_Logistic {
public:
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<FallingLogLogistic>(); }
    int EstimateGivenLocation(const uCSample& sample, int status[], double values[]) override {
        const int r = uCF_Log_Logistic::EstimateGivenLocation(sample, status, values);
        SetADStatistic(1.0 + values[0]);
        return r;
    }
};

TEST(LogLogisticFamily, HighPrecisionLocationBelowTheThresholdBecomesZero) {
    ScopedEngineSettings high(EngineSettings{true});
    ScopedModelCreator falling(FC::LogLogistic, &FallingLogLogistic::NewModel);
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(FC::LogLogistic);
    std::vector<int> outStatus;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0}, {0, 0, 0}, nullptr, &outStatus), 0);
    const Stored st = StoredOf(*m);
    EXPECT_EQ(st.value[0], 0.0);
    EXPECT_EQ(st.status[0], kStatusOPT);
    EXPECT_EQ(outStatus[0], kStatusOPT);
    EXPECT_TRUE(EndsWith(Name(*m), "(E)"));
}

// ---------------------------------------------------------------- log-Laplace

TEST(LogLaplaceFamily, MedianAndTheDensityAtTheLocation) {
    const auto m = Make(FC::LogLaplace, {2.0, 3.0, 1.7});
    EXPECT_DOUBLE_EQ(m->Quantile(0.5), 5.0);
    EXPECT_EQ(m->Distribution(5.0), 0.5);
    const auto half = Make(FC::LogLaplace, {2.0, 3.0, 0.5});
    EXPECT_EQ(half->Density(2.0), kOverflow);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    half->DensityShape(&count, pieces);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pieces[1].kind, kPieceDecreasingFromInfinity);
    // Shape 1: the density 1/(2 beta) on (gamma, gamma + beta].
    const auto one = Make(FC::LogLaplace, {2.0, 3.0, 1.0});
    for (double x : {2.0 + 1e-9, 3.0, 5.0})
        EXPECT_EQ(one->Density(x), 1.0 / 6.0) << x;
    EXPECT_LT(one->Density(5.01), 1.0 / 6.0);
    EXPECT_EQ(one->Density(2.0), 0.0);
    one->DensityShape(&count, pieces);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pieces[1].to, 5.0);
    // A lower-tail quantile within 1e-99 of the location is the location.
    EXPECT_EQ(half->Quantile(1e-60), 2.0);
}

// Raw moments E[(X - gamma)^k] = beta^k alpha^2/(alpha^2 - k^2) (the Laplace
// law's moment generating function at k); a moment that exists but passes
// the exponent bound is too large, not missing.
TEST(LogLaplaceFamily, MomentsAgainstTheLaplaceLaw) {
    for (double alpha : {1.3, 2.5, 3.6, 4.5}) {
        SCOPED_TRACE(alpha);
        const double beta = 2.0, gamma = 1.0;
        const auto m = Make(FC::LogLaplace, {gamma, beta, alpha});
        const auto raw = [&](int k) { return std::pow(beta, k) * alpha * alpha / (alpha * alpha - k * k); };
        int flags[4];
        double v[4];
        m->Moments(flags, v);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(flags[k - 1] == kMomentGiven, k < alpha) << k;
            EXPECT_EQ(m->MomentExists(k), k < alpha ? 1 : 0) << k;
        }
        const double m1 = raw(1);
        EXPECT_NEAR(v[0], gamma + m1, 1e-14 * (gamma + m1));
        if (alpha <= 2) continue;
        const double var = raw(2) - m1 * m1;
        EXPECT_NEAR(v[1], var, 1e-13 * var);
        if (alpha <= 3) continue;
        const double mu3 = raw(3) - 3 * m1 * raw(2) + 2 * m1 * m1 * m1;
        EXPECT_NEAR(v[2], mu3 / std::pow(var, 1.5), 1e-12 * std::fabs(v[2]));
        if (alpha <= 4) continue;
        const double mu4 = raw(4) - 4 * m1 * raw(3) + 6 * m1 * m1 * raw(2) - 3 * std::pow(m1, 4);
        EXPECT_NEAR(v[3], mu4 / (var * var) - 3, 1e-11 * std::fabs(v[3]));
    }
    int flags[4];
    double v[4];
    Make(FC::LogLaplace, {0.0, 1e120, 2.5})->Moments(flags, v);
    EXPECT_EQ(flags[0], kMomentUnavailable);
    EXPECT_EQ(flags[1], kMomentUnavailable);
    EXPECT_EQ(flags[2], kMomentNone);
}

TEST(LogLaplaceFamily, ScaleIsTheMedianDistanceOnTheLogScale) {
    ScopedEngineSettings normal(EngineSettings{false});
    std::unique_ptr<uCModel> m = CreateModel(FC::LogLaplace);
    std::vector<double> out;
    // Even count: the geometric mean of the two middle distances, 4 and 9.
    ASSERT_EQ(Fit(*m, SampleOf({3.0, 5.0, 10.0, 20.0}), {3, 0, 0}, {1.0, 0, 0}, &out), 0);
    EXPECT_NEAR(out[1], 6.0, 1e-15);
    // alpha = n / sum |ln(d/beta)|.
    const double s = std::log(6.0 / 2.0) + std::log(6.0 / 4.0) + std::log(9.0 / 6.0) + std::log(19.0 / 6.0);
    EXPECT_NEAR(out[2], 4.0 / s, 1e-14);
    ASSERT_EQ(Fit(*m, SampleOf({3.0, 5.0, 10.0}), {3, 0, 0}, {1.0, 0, 0}, &out), 0);
    EXPECT_EQ(out[1], 4.0);
    // Every observation at the scale: no shape.
    EXPECT_EQ(Fit(*m, SampleOf({5.0, 5.0, 5.0}), {3, 0, 0}, {1.0, 0, 0}), 2);
}

// Tied middle observations: the scale is their distance exactly (the
// geometric mean of a value with itself), so the model's median is that
// value and the tied observations start the cell above it.  An even count,
// location 0 given, both middle values 7 (sqrt(7) * sqrt(7) is one ulp above 7,
// which moved both into the cell below).  Independent values (mpmath, 40
// digits):
//   from mpmath import mp, mpf, log, fsum
//   mp.dps = 40
//   x = [2, 3.5, 4, 5, 6.5, 7, 7, 7.5, 9, 12, 15, 22]; n = len(x); beta = mpf(7)
//   alpha = n / fsum(abs(log(mpf(v) / beta)) for v in x)
//   q = lambda p: beta * (2*p) ** (1/alpha) if p <= 0.5 else beta * (2*(1-p)) ** (-1/alpha)
//   for k in (4, 6):
//       ends = [q(mpf(j) / k) for j in range(1, k)]; cells = [0] * k
//       for v in x: cells[sum(1 for e in ends if v >= e)] += 1
//       print(k, cells, fsum((c - mpf(n)/k) ** 2 / (mpf(n)/k) for c in cells))
// gives alpha 2.1116788447729351, cells 4,1,4,3 (X^2 = 2) at k = 4 and
// 3,1,1,3,1,3 (X^2 = 3) at k = 6.
TEST(LogLaplaceFamily, TiedMiddleObservationsAreTheScaleExactly) {
    ScopedEngineSettings normal(EngineSettings{false});
    const std::vector<double> x = {2, 3.5, 4, 5, 6.5, 7, 7, 7.5, 9, 12, 15, 22};
    const uCSample sample = SampleOf(x);
    std::unique_ptr<uCModel> m = CreateModel(FC::LogLaplace);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, sample, {3, 0, 0}, {0.0, 0, 0}, &out), 0);
    EXPECT_EQ(out[1], 7.0);
    EXPECT_NEAR(out[2], 2.1116788447729351, 1e-14);
    EXPECT_EQ(m->Quantile(0.5), 7.0);
    EXPECT_NEAR(EqualProbableChiSquare(4, *m, sample), 2.0, 1e-12);
    EXPECT_NEAR(EqualProbableChiSquare(6, *m, sample), 3.0, 1e-12);

    // Shifted by a location: the same distances.
    std::vector<double> shifted;
    for (double v : x)
        shifted.push_back(v + 100.0);
    ASSERT_EQ(Fit(*m, SampleOf(shifted), {3, 0, 0}, {100.0, 0, 0}, &out), 0);
    EXPECT_EQ(out[1], 7.0);
}

TEST(LogLaplaceFamily, CriticalValuesAndTheShapeInterval) {
    const int n = 25;
    std::unique_ptr<uCModel> m = CreateModel(FC::LogLaplace);
    int st[4] = {kStatusKnown, kStatusML, kStatusML};
    const double v[4] = {0.0, 2.0, 3.0};
    m->SetParameters(st, v);
    CriticalValueTable ad, ks, expected;
    EXPECT_EQ(m->AndersonDarlingCriticalValues(n, &ad), ADCriticalValuesLaplace(n, 3, &expected));
    ExpectSameTable(ad, expected);
    EXPECT_EQ(m->KolmogorovSmirnovCriticalValues(n, &ks), -1);
    st[1] = st[2] = kStatusKnown;
    m->SetParameters(st, v);
    EXPECT_EQ(m->KolmogorovSmirnovCriticalValues(n, &ks), KSCriticalValuesAllKnown(n, 1, &expected));
    ExpectSameTable(ks, expected);
    // The shape alone is estimated: its normal interval; the scale alone: none.
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> fit = CreateModel(FC::LogLaplace);
    ScopedEngineSettings normal(EngineSettings{false});
    ASSERT_EQ(Fit(*fit, s, {0, 0, 0}, {0, 0, 0}), 0);
    const Intervals i = IntervalsOf(*fit, s);
    ASSERT_EQ(i.result, 0);
    EXPECT_EQ(i.kinds[0], kIntervalAssumed);
    EXPECT_EQ(i.kinds[1], kIntervalAssumed);
    EXPECT_EQ(i.methods[2], kMethodNormalNonNegative);
    const double alpha = StoredOf(*fit).value[2];
    EXPECT_NEAR(i.cov.v[2][2], alpha * alpha / s.m_realCount, 1e-15 * alpha * alpha);
    const double z = boost::math::quantile(boost::math::normal(), 0.95);
    const double sd = alpha / std::sqrt(s.m_realCount);
    EXPECT_NEAR(i.intervals[2].lower, std::max(0.0, alpha - z * sd), 1e-7 * alpha);
    EXPECT_NEAR(i.intervals[2].upper, alpha + z * sd, 1e-7 * alpha);
    ASSERT_EQ(Fit(*fit, s, {3, 0, 3}, {1.0, 0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*fit, s).result, 2);
}

// ---------------------------------------------------------------- Pareto

TEST(ParetoFamily, NormalPrecisionTakesTheSmallestObservation) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(FC::Pareto);
    std::vector<double> out;
    std::vector<int> outStatus;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out, &outStatus), 0);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(outStatus[0], kStatusML);
    EXPECT_EQ(outStatus[1], kStatusML);
    double sum = 0;
    for (int i = 0; i < s.m_nCount; ++i)
        sum += std::log(s.m_pValues[i] / 5.0);
    EXPECT_NEAR(out[1], s.m_realCount / sum, 1e-14 * out[1]);
    EXPECT_TRUE(EndsWith(Name(*m), "(E)"));
}

TEST(ParetoFamily, DataAndGivenValuesItCannotTake) {
    ScopedEngineSettings normal(EngineSettings{false});
    std::unique_ptr<uCModel> m = CreateModel(FC::Pareto);
    EXPECT_EQ(Fit(*m, SampleOf({0.0, 1.0, 2.0}), {0, 0}, {0, 0}), 1);
    EXPECT_EQ(Fit(*m, SampleOf({-1.0, 1.0, 2.0}), {3, 0}, {0.5, 0}), 1);
    // A given lower end must be positive; below 1e-99 it is taken as it is.
    EXPECT_EQ(Fit(*m, SampleOf(FromFive()), {3, 0}, {0.0, 0}), 2);
    EXPECT_EQ(m->RefusalReason().value, kParetoLowerEndReason.value);
    EXPECT_EQ(Fit(*m, SampleOf(FromFive()), {3, 0}, {1e-100, 0}), 0);
    EXPECT_EQ(Fit(*m, SampleOf(FromFive()), {3, 0}, {6.0, 0}), 6);
    int st[kMaxParameters] = {kStatusKnown};
    double v[kMaxParameters] = {0.0};
    EXPECT_EQ(m->EstimateGivenLocation(SampleOf(FromFive()), st, v), 2);
}

// 2,000 values of a Pareto(1e-200, 3) (x_i = 1e-200 (1 - u_i)^(-1/3), u_i
// = (i - 1/2)/2000) are fitted in both precisions: in Normal the lower end
// is the smallest value and the exponent the maximum-likelihood one
// (make_tiny_pareto_fit.py); in High the search's model is the one of the
// same data at 1 scaled by 1e-200.  Before: result 2 in Normal precision, 1
// in High, with the general sentence.
TEST(SoundFits, ParetoFitsDataFarBelowOneEMinus99InBothPrecisions) {
    constexpr double kX1 = 1.0000833472249234e-200, kAlpha = 3.0012704606967596;
    std::vector<double> tiny(2000), unit(2000);
    for (int i = 0; i < 2000; ++i) {
        const double u = (i + 0.5) / 2000.0;
        unit[static_cast<std::size_t>(i)] = std::pow(1.0 - u, -1.0 / 3.0);
        tiny[static_cast<std::size_t>(i)] = 1e-200 * unit[static_cast<std::size_t>(i)];
    }
    const uCSample s = SampleOf(tiny), one = SampleOf(unit);
    {
        ScopedEngineSettings normal(EngineSettings{false});
        std::unique_ptr<uCModel> m = CreateModel(FC::Pareto);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), FitResult::Fitted);
        EXPECT_EQ(out[0], s.m_min);
        EXPECT_NEAR(out[0], kX1, 1e-15 * kX1);
        EXPECT_NEAR(out[1], kAlpha, 1e-12 * kAlpha);
    }
    ScopedEngineSettings high(EngineSettings{true});
    std::unique_ptr<uCModel> m = CreateModel(FC::Pareto), atOne = CreateModel(FC::Pareto);
    std::vector<double> out, outOne;
    std::vector<int> status;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out, &status), FitResult::Fitted);
    ASSERT_EQ(Fit(*atOne, one, {0, 0}, {0, 0}, &outOne), FitResult::Fitted);
    EXPECT_EQ(status[0], kStatusOPT);
    EXPECT_GT(out[0], 0.0);
    EXPECT_LE(out[0], s.m_min);
    EXPECT_NEAR(out[0], 1e-200 * outOne[0], 1e-6 * out[0]);
    EXPECT_NEAR(out[1], outOne[1], 1e-6 * outOne[1]);
}

TEST(ParetoFamily, EndsDensityAndMoments) {
    const auto m = Make(FC::Pareto, {2.0, 5.0});
    EXPECT_EQ(m->Quantile(0.0), 2.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_EQ(m->UpperQuantile(1.0), 2.0);
    EXPECT_EQ(m->Density(2.0), 2.5);
    EXPECT_EQ(m->Density(1.999), 0.0);
    int flags[4];
    double v[4];
    m->Moments(flags, v);
    EXPECT_DOUBLE_EQ(v[0], 2.5);
    EXPECT_NEAR(v[2], 6.0 * std::sqrt(0.6), 1e-14);
    EXPECT_NEAR(v[3], 70.8, 1e-12);
    const auto t = Make(FC::Pareto, {2.0, 3.5});
    t->Moments(flags, v);
    EXPECT_EQ(flags[2], kMomentGiven);
    EXPECT_EQ(flags[3], kMomentNone);
    EXPECT_EQ(t->MomentExists(4), 0);
    EXPECT_EQ(t->MomentExists(3), 1);
}

TEST(ParetoFamily, CriticalValuesAndTheExponentInterval) {
    const int n = 25;
    CriticalValueTable got, expected;
    const auto known = Make(FC::Pareto, {2.0, 3.0});
    EXPECT_EQ(known->AndersonDarlingCriticalValues(n, &got), ADCriticalValuesAllKnown(n, 1, &expected));
    ExpectSameTable(got, expected);
    const auto fitted = Make(FC::Pareto, {2.0, 3.0}, kStatusML);
    EXPECT_EQ(fitted->AndersonDarlingCriticalValues(n, &got), -1);
    EXPECT_EQ(fitted->KolmogorovSmirnovCriticalValues(n, &got), -1);

    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(FC::Pareto);
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}), 0);
    const Intervals i = IntervalsOf(*m, s);
    ASSERT_EQ(i.result, 0);
    EXPECT_EQ(i.kinds[0], kIntervalAssumed);
    EXPECT_EQ(i.methods[1], kMethodNormalNonNegative);
    const double alpha = StoredOf(*m).value[1];
    EXPECT_NEAR(i.cov.v[1][1], alpha * alpha / s.m_realCount, 1e-15 * alpha * alpha);
    std::unique_ptr<uCModel> onlyTheta = CreateModel(FC::Pareto);
    ASSERT_EQ(Fit(*onlyTheta, s, {0, 3}, {0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*onlyTheta, s).result, 2);
}

// ---------------------------------------------------------------- critical values

// The log-logistic reads the logistic tables when its location is given;
// the inverse Gaussian kin and the Pareto have only the all-known values.
TEST(TailFamilies, CriticalValuesByTheEstimatedParameters) {
    const int n = 40;
    struct Row {
        int code;
        int status[3];
        int (*ad)(int, CriticalValueTable*);
        int (*ks)(int, CriticalValueTable*);
    };
    const auto allKnown = [](int n_, CriticalValueTable* t) { return ADCriticalValuesAllKnown(n_, 1, t); };
    const auto allKnownKs = [](int n_, CriticalValueTable* t) { return KSCriticalValuesAllKnown(n_, 1, t); };
    const auto logisticAd = [](int n_, CriticalValueTable* t) { return ADCriticalValuesLogistic(n_, 3, t); };
    const auto logisticKs = [](int n_, CriticalValueTable* t) { return KSCriticalValuesLogistic(n_, 3, t); };
    const auto shapeAd = [](int n_, CriticalValueTable* t) { return ADCriticalValuesLogistic(n_, 2, t); };
    const auto shapeKs = [](int n_, CriticalValueTable* t) { return KSCriticalValuesLogistic(n_, 2, t); };
    const Row rows[] = {
        {FC::LogLogistic, {kStatusKnown, kStatusML, kStatusML}, logisticAd, logisticKs},
        {FC::LogLogistic, {kStatusKnown, kStatusKnown, kStatusML}, shapeAd, shapeKs},
        {FC::LogLogistic, {kStatusKnown, kStatusKnown, kStatusKnown}, allKnown, allKnownKs},
        {FC::LogLogistic, {kStatusOPT, kStatusML, kStatusML}, nullptr, nullptr},
        {FC::InverseGaussian, {kStatusKnown, kStatusKnown, kStatusKnown}, allKnown, allKnownKs},
        {FC::InverseGaussian, {kStatusKnown, kStatusML, kStatusML}, nullptr, nullptr},
        {FC::Wald, {kStatusKnown, kStatusKnown, kStatusKnown}, allKnown, allKnownKs},
        {FC::Wald, {kStatusKnown, kStatusKnown, kStatusML}, nullptr, nullptr},
        {FC::RandomWalk, {kStatusKnown, kStatusKnown, kStatusKnown}, allKnown, allKnownKs},
        {FC::RandomWalk, {kStatusQuantile, kStatusML, kStatusML}, nullptr, nullptr},
        {FC::Pareto, {kStatusKnown, kStatusKnown}, allKnown, allKnownKs},
        {FC::Pareto, {kStatusML, kStatusKnown}, nullptr, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " " + std::to_string(r.status[0]) +
                     std::to_string(r.status[1]) + std::to_string(r.status[2]));
        std::unique_ptr<uCModel> m = CreateModel(r.code);
        const int st[4] = {r.status[0], r.status[1], r.status[2]};
        const double v[4] = {1.0, r.code == FC::Pareto ? 2.0 : 1.0, 2.0};
        m->SetParameters(st, v);
        CriticalValueTable got, expected;
        if (!r.ad) {
            // Not applicable: the conservative all-known values.
            EXPECT_EQ(m->AndersonDarlingCriticalValues(n, &got), -1);
            EXPECT_EQ(m->KolmogorovSmirnovCriticalValues(n, &got), -1);
            continue;
        }
        EXPECT_EQ(m->AndersonDarlingCriticalValues(n, &got), r.ad(n, &expected));
        ExpectSameTable(got, expected);
        EXPECT_EQ(m->KolmogorovSmirnovCriticalValues(n, &got), r.ks(n, &expected));
        ExpectSameTable(got, expected);
    }
}

// ---------------------------------------------------------------- variates

TEST(TailFamilies, VariatesStayFiniteInLongRuns) {
    ResetProgramRandomStreams();
    for (int code : {FC::InverseGaussian, FC::RandomWalk, FC::LogLogistic, FC::LogLaplace, FC::Pareto}) {
        SCOPED_TRACE(code);
        // Shapes that put much mass far out, where the draws are hardest.
        const auto m = code == FC::Pareto ? Make(code, {1e-3, 0.05}) : Make(code, {0.0, 50.0, 0.05});
        std::vector<double> x(200000);
        m->GenerateVariates(static_cast<int>(x.size()), x.data(), 5);
        for (double v : x)
            ASSERT_TRUE(std::isfinite(v) && v >= m->Quantile(0.0)) << v;
    }
}

// A normal draw of exactly 0 (a first uniform of exactly 1/2) makes both
// roots of the inverse Gaussian generator the mean: the variate is gamma +
// mu, and the random walk's gamma + 1/s, not a NaN.
TEST(TailFamilies, ANormalDrawOfZeroGivesTheMean) {
    // States from 8388607 * 128 on give the uniform 1/2.
    ResetProgramRandomStreams();
    SetStreamSeed(9, SeedBefore(8388607LL * 128));
    ASSERT_EQ(RandNormal(9), 0.0);
    for (int code : {FC::InverseGaussian, FC::RandomWalk}) {
        ResetProgramRandomStreams();
        SetStreamSeed(9, SeedBefore(8388607LL * 128));
        const auto m = Make(code, {1.0, 2.0, 3.0});
        double x = 0;
        m->GenerateVariates(1, &x, 9);
        EXPECT_EQ(x, code == FC::InverseGaussian ? 3.0 : 1.5) << code;
    }
}
