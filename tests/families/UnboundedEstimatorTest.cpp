// Estimators, intervals, critical values and the documented edge cases of
// the unbounded families (Normal, Error, Laplace, Logistic, Cauchy, Extreme
// Value A and B, Student's t).
//
// Fits are checked against independent maximum-likelihood fits made with
// SciPy (data/unbounded_fits.txt, written by data/make_unbounded_fits.py),
// and the closed-form estimators against the formulas worked here.

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "core/CriticalValues.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"
#include "platform/Archive.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace bm = kvtest::oracle;

// The exact intervals take quantiles of Pearson Type V (1/chi-square) and
// Gamma (chi-square) models.  These tests give CreateModel the Boost.Math
// stand-ins from the test kit, so that the ends are checked to the accuracy
// of the interval formulas alone; AuxiliaryIntervalsTest ties the real
// families to them.

// ---------------------------------------------------------------- reference fits

struct Reference {
    std::map<std::string, std::vector<double>> data;
    struct Fit {
        int code;
        std::string data;
        int locStatus;
        double loc;
        int scaleStatus;
        double scale;
        double meanLogLikelihood;
    };
    std::vector<Fit> fits;
};

const Reference& References() {
    static const Reference ref = [] {
        Reference r;
        std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/unbounded_fits.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string kind;
            ls >> kind;
            if (kind == "data") {
                std::string name;
                int n = 0;
                ls >> name >> n;
                std::vector<double> v(n);
                for (double& x : v)
                    ls >> x;
                r.data[name] = v;
            } else if (kind == "fit") {
                Reference::Fit f;
                ls >> f.code >> f.data >> f.locStatus >> f.loc >> f.scaleStatus >> f.scale >>
                    f.meanLogLikelihood;
                r.fits.push_back(f);
            }
        }
        return r;
    }();
    return ref;
}

TEST(UnboundedEstimators, FitsReachTheIndependentMaximumLikelihood) {
    const Reference& ref = References();
    ASSERT_EQ(ref.fits.size(), 48u);
    for (const Reference::Fit& f : ref.fits) {
        SCOPED_TRACE(testing::Message()
                     << f.code << " " << f.data << " statuses " << f.locStatus << "," << f.scaleStatus);
        const uCSample s = SampleOf(ref.data.at(f.data));
        std::unique_ptr<uCModel> m = CreateModel(f.code);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {f.locStatus, f.scaleStatus}, {f.loc, f.scale}, &out), 0);
        m->LogLikelihood(s);
        ASSERT_TRUE(m->HasMeanLogLikelihood());
        EXPECT_GE(m->GetMeanLogLikelihood(), f.meanLogLikelihood - 1e-6);
        // The maximum is flat: the parameters agree to about the square root
        // of the solvers' tolerance.
        EXPECT_NEAR(out[0], f.loc, 2e-3 * f.scale);
        EXPECT_NEAR(out[1], f.scale, 2e-3 * f.scale);
        // The statuses: estimated ones become ML estimates, given ones stay.
        const Stored stored = StoredOf(*m);
        EXPECT_EQ(stored.status[0], f.locStatus == 0 ? kStatusML : kStatusKnown);
        EXPECT_EQ(stored.status[1], f.scaleStatus == 0 ? kStatusML : kStatusKnown);
        EXPECT_EQ(stored.value[0], out[0]);
        EXPECT_EQ(stored.value[1], out[1]);
    }
}

// The density of a location-scale family from Boost.Math; Extreme Value A is
// Boost's extreme value (largest-extreme) distribution mirrored.
double BoostDensity(int code, double a, double b, double x) {
    switch (code) {
    case 406:
        return bm::pdf(bm::normal_distribution<double>(a, b), x);
    case 404:
        return bm::pdf(bm::laplace_distribution<double>(a, b), x);
    case 405:
        return bm::pdf(bm::logistic_distribution<double>(a, b), x);
    case 410:
        return bm::pdf(bm::cauchy_distribution<double>(a, b), x);
    case 401:
        return bm::pdf(bm::extreme_value_distribution<double>(-a, b), -x);
    case 402:
        return bm::pdf(bm::extreme_value_distribution<double>(a, b), x);
    }
    return -1.0;
}

// The mean log-likelihood each family caches, against Boost.Math's log density.
TEST(UnboundedEstimators, LogLikelihoodIsTheMeanLogDensity) {
    const std::vector<double>& x = References().data.at("nile");
    const uCSample s = SampleOf(x);
    for (auto [code, a, b] : std::vector<std::tuple<int, double, double>>{{406, 900, 170},
                                                                          {404, 910, 120},
                                                                          {405, 905, 95},
                                                                          {410, 880, 100},
                                                                          {401, 1000, 170},
                                                                          {402, 840, 150}}) {
        std::unique_ptr<uCModel> m = Make(code, {a, b});
        m->LogLikelihood(s);
        double sum = 0.0;
        for (double v : x)
            sum += std::log(BoostDensity(code, a, b, v));
        const double size = static_cast<double>(x.size());
        EXPECT_NEAR(m->GetMeanLogLikelihood(), sum / size, 1e-12 * std::fabs(sum / size)) << code;
    }
    // Far beyond the location on the side of the double exponential the
    // sum of exp(z) is taken as it stands: ln f = z - exp(z) - ln b.
    for (int code : {401, 402}) {
        const double dir = code == 401 ? 1.0 : -1.0;
        std::unique_ptr<uCModel> m = Make(code, {0.0, 1.0});
        const std::vector<double> far = {0.0, dir * 300.0};
        const uCSample fs = SampleOf(far);
        m->LogLikelihood(fs);
        const double want = ((0.0 - 1.0) + (300.0 - std::exp(300.0))) / 2.0;
        EXPECT_NEAR(m->GetMeanLogLikelihood(), want, 1e-13 * std::fabs(want)) << code;
        // Where exp(z) itself overflows the value stays a finite number.
        const std::vector<double> beyond = {0.0, dir * 800.0};
        const uCSample bs = SampleOf(beyond);
        m->LogLikelihood(bs);
        EXPECT_TRUE(std::isfinite(m->GetMeanLogLikelihood())) << code;
        EXPECT_LT(m->GetMeanLogLikelihood(), want) << code;
    }
    std::unique_ptr<uCModel> t = Make(408, {5.0});
    const std::vector<double> small = {-2.5, -0.3, 0.0, 0.7, 1.9, 4.0};
    const uCSample st = SampleOf(small);
    t->LogLikelihood(st);
    double sum = 0.0;
    for (double v : small)
        sum += std::log(bm::pdf(bm::students_t_distribution<double>(5.0), v));
    EXPECT_NEAR(t->GetMeanLogLikelihood(), sum / static_cast<double>(small.size()), 1e-13);
}

// ---------------------------------------------------------------- Normal and Error

TEST(NormalFamily, ClosedFormEstimates) {
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(406);
    std::vector<double> out;
    int status[4] = {0, 0};
    double values[4] = {};
    ASSERT_EQ(m->Estimate(s, status, values), 0);
    EXPECT_EQ(status[0], 0); // the caller's statuses are not written
    EXPECT_DOUBLE_EQ(values[0], 5.5);
    EXPECT_NEAR(values[1], std::sqrt(82.5 / 9.0), 1e-14);
    EXPECT_NEAR(values[1], 3.02765, 1e-5);
    EXPECT_EQ(m->EstimatedParameterCount(), 2);
    m->SetNumber(3);
    EXPECT_EQ(m->ListName(), "  3 - Normal");
    // The mean given: the root mean square about it, the ML value.
    ASSERT_EQ(Fit(*m, s, {3, 0}, {0.0, 0.0}, &out), 0);
    EXPECT_NEAR(out[1], std::sqrt(38.5), 1e-13);
    EXPECT_NEAR(out[1], 6.2048, 1e-4);
    EXPECT_EQ(m->EstimatedParameterCount(), 1);
    // The deviation given: the mean.
    ASSERT_EQ(Fit(*m, s, {0, 3}, {0.0, 2.0}, &out), 0);
    EXPECT_DOUBLE_EQ(out[0], 5.5);
    EXPECT_EQ(out[1], 2.0);
    // Values that are all equal cannot give a deviation; a given one must be positive.
    const uCSample flat = SampleOf({4, 4, 4});
    EXPECT_EQ(Fit(*m, flat, {0, 0}, {0, 0}), 2);
    EXPECT_EQ(Fit(*m, s, {0, 3}, {0.0, -1.0}), 6);
}

TEST(NormalFamily, ClosedFormsOnTheReferenceData) {
    // Mean and deviation (divisor n - 1) worked here in two passes; the mean
    // log-likelihood against Boost.Math's normal log density.
    for (const auto& [name, x] : References().data) {
        const uCSample s = SampleOf(x);
        const double n = static_cast<double>(x.size());
        const double mean = std::accumulate(x.begin(), x.end(), 0.0) / n;
        double ss = 0.0;
        for (double v : x)
            ss += (v - mean) * (v - mean);
        const double sd = std::sqrt(ss / (n - 1));
        std::unique_ptr<uCModel> m = CreateModel(406);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
        EXPECT_NEAR(out[0], mean, 1e-12 * (std::fabs(mean) + sd)) << name;
        EXPECT_NEAR(out[1], sd, 1e-10 * sd) << name;
        m->LogLikelihood(s);
        double ll = 0.0;
        for (double v : x)
            ll += std::log(bm::pdf(bm::normal_distribution<double>(out[0], out[1]), v));
        EXPECT_NEAR(m->GetMeanLogLikelihood(), ll / n, 1e-10 * std::fabs(ll / n)) << name;

        // Error: sigma is the root mean square about 0, the ML value with the mean 0.
        double squares = 0.0;
        for (double v : x)
            squares += v * v;
        const double rms = std::sqrt(squares / n);
        std::unique_ptr<uCModel> e = CreateModel(409);
        ASSERT_EQ(Fit(*e, s, {0}, {0}, &out), 0);
        EXPECT_NEAR(out[0], 1.0 / (std::sqrt(2.0) * rms), 1e-10 * out[0]) << name;
    }
}

TEST(NormalFamily, VariatesOfParametersBeyondTheRangeReturn) {
    // Parameters are stored unchecked; variates of a model whose every draw
    // overflows must still come back (no endless redrawing).
    for (auto [mu, sigma] : std::vector<std::pair<double, double>>{{0.0, INFINITY}, {NAN, 1.0}}) {
        std::unique_ptr<uCModel> m = Make(406, {mu, sigma});
        double v[3] = {};
        m->GenerateVariates(3, v, 5);
    }
    // In range every variate is finite.
    std::unique_ptr<uCModel> m = Make(406, {0.0, 1e308});
    double v[50] = {};
    m->GenerateVariates(50, v, 5);
    for (double x : v)
        EXPECT_TRUE(std::isfinite(x));
}

TEST(NormalFamily, DensityCutOffAndQuantileLimits) {
    std::unique_ptr<uCModel> m = Make(406, {0.0, 1.0});
    EXPECT_NEAR(m->Density(20.0), bm::pdf(bm::normal_distribution<double>(), 20.0), 1e-100);
    EXPECT_GT(m->Density(20.0), 1e-89);
    EXPECT_GT(m->Density(21.3), 0.0);
    // No cut at 1e-99: the density as it is down to the subnormals, 0 only
    // where e^(-z^2/2) leaves the doubles.
    EXPECT_NEAR(m->Density(21.32) / bm::pdf(bm::normal_distribution<double>(), 21.32), 1.0, 1e-13);
    EXPECT_EQ(m->Density(-21.32), m->Density(21.32));
    EXPECT_GT(m->Density(38.5), 0.0);
    EXPECT_EQ(m->Density(39.0), 0.0);
    EXPECT_EQ(m->Quantile(0.5), 0.0);
    std::unique_ptr<uCModel> shifted = Make(406, {7.25, 3.0});
    EXPECT_EQ(shifted->Quantile(0.5), 7.25);
    EXPECT_EQ(shifted->UpperQuantile(0.5), 7.25);
    // A quantile beyond +-1e99 is its true value (mpmath,
    // make_far_percentile_oracles.py's forms), not the sentinel.
    std::unique_ptr<uCModel> huge = Make(406, {0.0, 2e98});
    EXPECT_NEAR(huge->Quantile(1e-50) / -2.986667506957698e+99, 1.0, 1e-12);
    EXPECT_NEAR(huge->Quantile(1.0 - 1e-12) / 1.406897382009567e+99, 1.0, 1e-9);
    int flags[4];
    double mv[4];
    shifted->Moments(flags, mv);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<double>(mv, mv + 4), (std::vector<double>{7.25, 9.0, 0.0, 0.0}));
}

TEST(NormalFamily, ExactIntervals) {
    ScopedModelCreator pearson5(310, &NewBoostInverseGamma);
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(406);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
    const double mu = out[0], sigma = out[1];
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.kinds[0], kIntervalExact);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    // t quantile with 9 degrees of freedom (1.8331).
    const double t95 = bm::quantile(bm::students_t_distribution<double>(9), 0.95);
    EXPECT_NEAR(t95, 1.8331, 1e-4);
    EXPECT_NEAR(r.intervals[0].lower, mu - t95 * sigma / std::sqrt(10.0), 1e-7);
    EXPECT_NEAR(r.intervals[0].upper, mu + t95 * sigma / std::sqrt(10.0), 1e-7);
    // sigma sqrt(m / chi2) at the two ends.
    const bm::gamma_distribution<double> chi2(4.5, 2.0);
    EXPECT_NEAR(r.intervals[1].lower, sigma * std::sqrt(9.0 / bm::quantile(chi2, 0.95)), 1e-9);
    EXPECT_NEAR(r.intervals[1].upper, sigma * std::sqrt(9.0 / bm::quantile(chi2, 0.05)), 1e-9);
    EXPECT_NEAR(r.cov.v[0][0], sigma * sigma / 10.0, 1e-14);
    EXPECT_NEAR(r.cov.v[1][1], sigma * sigma / 18.0, 1e-14);
    EXPECT_EQ(r.cov.v[0][1], 0.0);

    // The mean given: sigma with n degrees of freedom.
    ASSERT_EQ(Fit(*m, s, {3, 0}, {0.0, 0.0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalKnown);
    const bm::gamma_distribution<double> chi10(5.0, 2.0);
    EXPECT_NEAR(r.intervals[1].lower, out[1] * std::sqrt(10.0 / bm::quantile(chi10, 0.95)), 1e-9);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / 20.0, 1e-13);
    // The deviation given: the normal interval of the mean.
    ASSERT_EQ(Fit(*m, s, {0, 3}, {0.0, 2.0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalExact);
    EXPECT_EQ(r.methods[0], kMethodNormal);
    const double z95 = bm::quantile(bm::normal_distribution<double>(), 0.95);
    EXPECT_NEAR(r.intervals[0].upper, 5.5 + z95 * 2.0 / std::sqrt(10.0), 1e-6);
    // Nothing estimated.
    ASSERT_EQ(Fit(*m, s, {3, 3}, {0.0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
    {
        // Without the auxiliary model the intervals fail as out of memory.
        ScopedModelCreator none(310, nullptr);
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}), 0);
        EXPECT_EQ(IntervalsOf(*m, s).result, 3);
    }
}

TEST(ErrorFamily, PrecisionIsTheUserForm) {
    ScopedModelCreator gamma(303, &NewBoostGamma);
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(409);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0}, {0.0}, &out), 0);
    const double sigma = std::sqrt(38.5);
    const double h = 1.0 / (std::sqrt(2.0) * sigma);
    EXPECT_NEAR(out[0], h, 1e-15);
    EXPECT_NEAR(out[0], 0.11396, 1e-5);
    int count = 0, st[4];
    double v[4];
    ParameterDescriptor d[4];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(d[0].nameId, kNamePrecision);
    EXPECT_EQ(d[0].domain, 2);
    m->GetParameters(&count, st, v, 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(st[0], kStatusML);
    EXPECT_NEAR(v[0], h, 1e-15);
    m->GetParameters(&count, st, v, 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(st[0], kStatusKnown);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_NEAR(v[1], sigma, 1e-14);
    EXPECT_EQ(m->EstimatedParameterCount(), 1);
    m->SetNumber(2);
    EXPECT_EQ(m->DisplayName(), "2 - Error");

    // Exact interval through chi-square with n degrees of freedom.
    const Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.kinds[0], kIntervalExact);
    const bm::gamma_distribution<double> chi(5.0, 2.0);
    EXPECT_NEAR(r.intervals[0].estimate, h, 1e-15);
    EXPECT_NEAR(r.intervals[0].lower, h * std::sqrt(bm::quantile(chi, 0.05) / 10.0), 1e-12);
    EXPECT_NEAR(r.intervals[0].upper, h * std::sqrt(bm::quantile(chi, 0.95) / 10.0), 1e-12);
    EXPECT_NEAR(r.cov.v[0][0], h * h / 20.0, 1e-16);

    // A given precision: sigma follows, and there is nothing to give an interval.
    ASSERT_EQ(Fit(*m, s, {3}, {0.25}, &out), 0);
    EXPECT_EQ(out[0], 0.25);
    m->GetParameters(&count, st, v, 0);
    EXPECT_NEAR(v[1], 1.0 / (std::sqrt(2.0) * 0.25), 1e-15);
    EXPECT_EQ(st[1], kStatusKnown);
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
    EXPECT_NEAR(m->Distribution(1.0), bm::cdf(bm::normal_distribution<double>(0.0, v[1]), 1.0), 1e-11);
}

// ---------------------------------------------------------------- Laplace

TEST(LaplaceFamily, MedianAndMeanAbsoluteDeviation) {
    const uCSample s = SampleOf({1, 2, 3, 4, 10});
    std::unique_ptr<uCModel> m = CreateModel(404);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
    EXPECT_DOUBLE_EQ(out[0], 3.0);
    EXPECT_DOUBLE_EQ(out[1], 2.2);
    const Stored stored = StoredOf(*m);
    EXPECT_EQ(stored.status[0], kStatusML);
    EXPECT_EQ(stored.status[1], kStatusML);
    // These are the ML values (median; mean absolute deviation from it):
    // checked on every reference data set against the same closed forms.
    for (const auto& [name, x] : References().data) {
        std::vector<double> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
        double mad = 0.0;
        for (double y : x)
            mad += std::fabs(y - median);
        mad /= static_cast<double>(n);
        ASSERT_EQ(Fit(*m, SampleOf(x), {0, 0}, {0, 0}, &out), 0);
        EXPECT_NEAR(out[0], median, 1e-13 * std::fabs(median)) << name;
        EXPECT_NEAR(out[1], mad, 1e-10 * mad) << name;
        // The location given: the mean absolute deviation from it.
        ASSERT_EQ(Fit(*m, SampleOf(x), {3, 0}, {median + mad, 0}, &out), 0);
        double mad2 = 0.0;
        for (double y : x)
            mad2 += std::fabs(y - (median + mad));
        EXPECT_NEAR(out[1], mad2 / static_cast<double>(n), 1e-10 * mad) << name;
    }
}

TEST(LaplaceFamily, TailCutOffs) {
    std::unique_ptr<uCModel> m = Make(404, {1000.0, 1.0});
    EXPECT_EQ(m->Distribution(1000.0), 0.5);
    EXPECT_EQ(m->Survival(1000.0), 0.5);
    EXPECT_EQ(m->Distribution(1300.0), 1.0);
    EXPECT_EQ(m->Survival(700.0), 1.0);
    // The tails e^-|z|/2 as they are down to the subnormals (mpmath at 30
    // digits), 0 beyond 745.2 scale units.
    const struct {
        double z, tail;
    } far[] = {{227.27, 9.9280304883621372e-100},
               {300.0, 2.5741001112060069e-131},
               {740.0, 2.0943699400240245e-322}};
    for (const auto& f : far) {
        EXPECT_NEAR(m->Distribution(1000.0 - f.z), f.tail, f.tail * 1e-12) << f.z;
        EXPECT_NEAR(m->Survival(1000.0 + f.z), f.tail, f.tail * 1e-12) << f.z;
    }
    EXPECT_EQ(m->Distribution(1000.0 - 745.3), 0.0);
    EXPECT_EQ(m->Survival(1000.0 + 745.3), 0.0);
    EXPECT_NEAR(m->Distribution(990.0), std::exp(-10.0) / 2.0, 1e-20);
    EXPECT_EQ(m->Quantile(0.5), 1000.0);
    EXPECT_EQ(m->UpperQuantile(0.5), 1000.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_NEAR(m->Quantile(1e-100), 770.4346378811554, 1e-12); // 1000 + ln(2e-100)
    int count = 0;
    DensityPiece pieces[6];
    m->DensityShape(&count, pieces);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(pieces[0].largest, 0.5);
    EXPECT_EQ(pieces[1].largest, 0.5);
    EXPECT_EQ(m->Density(1000.0), 0.5);
    int flags[4];
    double mv[4];
    m->Moments(flags, mv);
    EXPECT_EQ(std::vector<double>(mv, mv + 4), (std::vector<double>{1000.0, 2.0, 0.0, 3.0}));
}

TEST(LaplaceFamily, IntervalsOfTheScaleOnly) {
    const uCSample s = SampleOf({1, 2, 3, 4, 10});
    std::unique_ptr<uCModel> m = CreateModel(404);
    ASSERT_EQ(Fit(*m, s, {3, 0}, {3.0, 0}), 0);
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalKnown);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_NEAR(r.cov.v[1][1], 2.2 * 2.2 / 5.0, 1e-14);
    const double z = bm::quantile(bm::normal_distribution<double>(), 0.95);
    EXPECT_NEAR(r.intervals[1].upper, 2.2 + z * 2.2 / std::sqrt(5.0), 1e-6);
    EXPECT_NEAR(r.intervals[1].lower, 2.2 - z * 2.2 / std::sqrt(5.0), 1e-6);
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalAssumed);
    ASSERT_EQ(Fit(*m, s, {0, 3}, {0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*m, s).result, 2);
    ASSERT_EQ(Fit(*m, s, {3, 3}, {0, 2.0}), 0);
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
}

// ---------------------------------------------------------------- critical values
// Each family's choice of table by its estimated parameters, against the
// table operations called directly.

struct CriticalCase {
    int code;
    std::vector<int> status; // stored statuses
    int (*ad)(int, int, CriticalValueTable*);
    int adCase;
    int (*ks)(int, int, CriticalValueTable*);
    int ksCase;
};

int AllKnownAD(int n, int flag, CriticalValueTable* t) {
    return ADCriticalValuesAllKnown(n, flag, t);
}
int AllKnownKS(int n, int flag, CriticalValueTable* t) {
    return KSCriticalValuesAllKnown(n, flag, t);
}

TEST(UnboundedCriticalValues, EachFamilyAsksItsTable) {
    const std::vector<CriticalCase> cases = {
        {406, {3, 3}, AllKnownAD, 1, AllKnownKS, 1},
        {406, {-1, -1}, ADCriticalValuesNormal, 3, KSCriticalValuesNormal, 3},
        {406, {-1, 3}, ADCriticalValuesNormal, 1, KSCriticalValuesNormal, 1},
        {409, {3, -1}, ADCriticalValuesNormal, 2, KSCriticalValuesNormal, 2},
        {404, {-1, -1}, ADCriticalValuesLaplace, 3, AllKnownKS, 0},
        {404, {3, -1}, AllKnownAD, 0, AllKnownKS, 0},
        {404, {-1, 3}, AllKnownAD, 0, AllKnownKS, 0},
        {404, {3, 3}, AllKnownAD, 1, AllKnownKS, 1},
        {405, {-1, 3}, ADCriticalValuesLogistic, 1, KSCriticalValuesLogistic, 1},
        {405, {-1, -1}, ADCriticalValuesLogistic, 3, KSCriticalValuesLogistic, 3},
        {410, {3, 3}, AllKnownAD, 1, AllKnownKS, 1},
        {410, {3, -1}, ADCriticalValuesCauchy, 2, AllKnownKS, 0},
        {410, {-1, -1}, ADCriticalValuesCauchy, 3, AllKnownKS, 0},
        {401, {-1, -1}, ADCriticalValuesExtremeValue, 3, KSCriticalValuesExtremeValue, 3},
        {402, {3, -1}, ADCriticalValuesExtremeValue, 2, KSCriticalValuesExtremeValue, 2},
        {402, {3, 3}, AllKnownAD, 1, AllKnownKS, 1},
        {408, {3}, AllKnownAD, 1, AllKnownKS, 1},
    };
    for (const CriticalCase& c : cases) {
        for (int n : {5, 20, 1000}) {
            SCOPED_TRACE(testing::Message() << c.code << " statuses " << c.status[0] << " n " << n);
            std::unique_ptr<uCModel> m = CreateModel(c.code);
            int st[4] = {};
            double v[4] = {0.0, 1.0};
            std::copy(c.status.begin(), c.status.end(), st);
            if (c.code == 408) v[0] = 5.0;
            m->SetParameters(st, v);
            CriticalValueTable got{}, want{};
            int expected = c.ad(n, c.adCase, &want);
            if (expected == kCriticalNone && c.ad != AllKnownAD) expected = AllKnownAD(n, 0, &want);
            EXPECT_EQ(m->AndersonDarlingCriticalValues(n, &got), expected);
            ExpectSameTable(got, want);
            got = CriticalValueTable{};
            want = CriticalValueTable{};
            expected = c.ks(n, c.ksCase, &want);
            if (expected == kCriticalNone && c.ks != AllKnownKS) expected = AllKnownKS(n, 0, &want);
            EXPECT_EQ(m->KolmogorovSmirnovCriticalValues(n, &got), expected);
            ExpectSameTable(got, want);
        }
    }
    // Laplace with both estimated: its own table, exact; one estimated: the
    // conservative all-known values.
    std::unique_ptr<uCModel> laplace = Make(404, {0.0, 1.0}, kStatusML);
    CriticalValueTable t{};
    EXPECT_EQ(laplace->AndersonDarlingCriticalValues(30, &t), kCriticalExact);
    laplace = Make(404, {0.0, 1.0});
    int st[4] = {3, -1};
    double v[4] = {0.0, 1.0};
    laplace->SetParameters(st, v);
    EXPECT_EQ(laplace->AndersonDarlingCriticalValues(30, &t), kCriticalNone);
    EXPECT_EQ(laplace->KolmogorovSmirnovCriticalValues(30, &t), kCriticalNone);
}

// ---------------------------------------------------------------- Logistic

TEST(LogisticFamily, EdgeCases) {
    std::unique_ptr<uCModel> m = Make(405, {12.5, 2.0});
    EXPECT_EQ(m->Distribution(12.5), 0.5);
    EXPECT_EQ(m->Quantile(0.5), 12.5);
    EXPECT_EQ(m->Quantile(0.0), -kUnbounded);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_EQ(m->UpperQuantile(0.0), kUnbounded);
    // More than 227.95592 scale units away: the density as it is (mpmath:
    // e^-228/2 = 4.7844071462313368e-100), F 1 above; below, the smaller
    // tail 1/(e^|z| + 1) as it is down to the subnormals, 0 beyond them
    // (mpmath at 30 digits).
    for (double x : {12.5 + 2.0 * 228.0, 12.5 - 2.0 * 228.0})
        EXPECT_NEAR(m->Density(x), 4.7844071462313368e-100, 4.8e-100 * 1e-13);
    EXPECT_EQ(m->Distribution(12.5 + 2.0 * 228.0), 1.0);
    const struct {
        double z, tail;
    } far[] = {
        {228.0, 9.5688142924626735e-100}, {700.0, 9.8596765437597709e-305}, {740.0, 4.1887398800480489e-322}};
    for (const auto& f : far) {
        EXPECT_NEAR(m->Distribution(12.5 - 2.0 * f.z), f.tail, f.tail * 1e-12) << f.z;
        EXPECT_NEAR(m->Survival(12.5 + 2.0 * f.z), f.tail, f.tail * 1e-12) << f.z;
    }
    EXPECT_EQ(m->Distribution(12.5 - 2.0 * 746.0), 0.0);
    int flags[4];
    double mv[4];
    m->Moments(flags, mv);
    EXPECT_NEAR(mv[1], 4.0 * M_PI * M_PI / 3.0, 1e-13);
    EXPECT_NEAR(mv[3], 1.2, 1e-15);

    // Both given: nothing is solved and the values stay.
    const uCSample s = SampleOf({1, 2, 3, 4, 10});
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 3}, {4.0, 0.5}, &out), 0);
    EXPECT_EQ(out[0], 4.0);
    EXPECT_EQ(out[1], 0.5);
    // Only the location estimated: its own critical values, no intervals.
    ASSERT_EQ(Fit(*m, s, {0, 3}, {0, 2.0}, &out), 0);
    CriticalValueTable got{}, want{};
    EXPECT_EQ(m->AndersonDarlingCriticalValues(5, &got), ADCriticalValuesLogistic(5, 1, &want));
    ExpectSameTable(got, want);
    EXPECT_EQ(IntervalsOf(*m, s).result, 2);
}

TEST(LogisticFamily, AsymptoticIntervals) {
    const std::vector<double>& x = References().data.at("405_11");
    const uCSample s = SampleOf(x);
    const double n = static_cast<double>(x.size());
    std::unique_ptr<uCModel> m = CreateModel(405);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
    const double b = out[1];
    Intervals r = IntervalsOf(*m, s, 95.0);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.methods[0], kMethodNormal);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_NEAR(r.cov.v[0][0], 3.0 * b * b / n, 1e-14);
    // (pi^2 + 3)/9, the scale's information per observation.
    EXPECT_NEAR(r.cov.v[1][1], b * b / ((M_PI * M_PI + 3.0) / 9.0 * n), 1e-12);
    const double z = bm::quantile(bm::normal_distribution<double>(), 0.975);
    EXPECT_NEAR(r.intervals[0].lower, out[0] - z * std::sqrt(3.0 * b * b / n), 1e-6);
    ASSERT_EQ(Fit(*m, s, {3, 0}, {3.0, 0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.methods[0], kMethodNone);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
}

// ---------------------------------------------------------------- Cauchy

TEST(CauchyFamily, EdgeCases) {
    std::unique_ptr<uCModel> m = Make(410, {-3.0, 2.0});
    EXPECT_EQ(m->Distribution(-3.0), 0.5);
    EXPECT_NEAR(m->Quantile(0.75), -1.0, 1e-14);
    EXPECT_NEAR(m->Quantile(0.25), -5.0, 1e-14);
    EXPECT_EQ(m->Quantile(0.0), -kUnbounded);
    EXPECT_EQ(m->UpperQuantile(0.0), kUnbounded);
    EXPECT_EQ(m->MomentExists(0), 0);
    EXPECT_NEAR(m->Density(-3.0), 1.0 / (M_PI * 2.0), 1e-16);
    int flags[4];
    double mv[4];
    m->Moments(flags, mv);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flags[i], kMomentNone);
        EXPECT_EQ(mv[i], 1e99);
    }
    // Equal fourths need more than half of the values tied, where the
    // likelihood has no maximum (it grows without bound as the scale shrinks).
    EXPECT_EQ(Fit(*m, SampleOf({5, 5, 5, 5, 5, 5, 5, 4, 6, 9}), {0, 0}, {0, 0}), 2);
    EXPECT_EQ(Fit(*m, SampleOf({2, 2, 2}), {0, 0}, {0, 0}), 2);
    std::vector<double> out;
    EXPECT_EQ(Fit(*m, SampleOf({5, 5, 5, 5, 1, 2, 6, 9, 7, 3}), {0, 0}, {0, 0}, &out), 0);
    EXPECT_GT(out[1], 0.0);
}

TEST(CauchyFamily, IntervalsOfTheScale) {
    const std::vector<double>& x = References().data.at("410_22");
    const uCSample s = SampleOf(x);
    std::unique_ptr<uCModel> m = CreateModel(410);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
    const Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[0], kIntervalAssumed);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_NEAR(r.cov.v[1][1], 2.0 * out[1] * out[1] / static_cast<double>(x.size()), 1e-14);
    ASSERT_EQ(Fit(*m, s, {0, 3}, {0, 3.0}), 0);
    EXPECT_EQ(IntervalsOf(*m, s).result, 2);
}

// ---------------------------------------------------------------- Extreme Value

// a = b ln(mean exp(x/b)) (A) and a = -b ln(mean exp(-x/b)) (B), worked in
// long double about the extreme value.
double ClosedFormLocation(const std::vector<double>& x, double b, bool smallest) {
    const double sign = smallest ? 1.0 : -1.0;
    long double top = -1e300L;
    for (double v : x)
        top = std::max<long double>(top, sign * v);
    long double sum = 0;
    for (double v : x)
        sum += std::exp((sign * v - top) / b);
    return static_cast<double>(sign * (top + b * std::log(sum / x.size())));
}

TEST(ExtremeValueFamilies, DataAbove228AreFitted) {
    // Seconds in the hundreds: every case fits, where data units would overflow.
    const std::vector<double> seconds = {312, 355, 402, 418, 460, 477, 505, 533,
                                         590, 618, 655, 702, 780, 845, 901};
    const uCSample s = SampleOf(seconds);
    for (int code : {401, 402}) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = CreateModel(code);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
        const double a = out[0], b = out[1];
        EXPECT_GT(b, 50.0);
        // The location given: the scale solves the likelihood equation.
        ASSERT_EQ(Fit(*m, s, {3, 0}, {a, 0}, &out), 0);
        EXPECT_NEAR(out[1], b, 2e-4 * b);
        // The scale given: the closed form.
        ASSERT_EQ(Fit(*m, s, {0, 3}, {0, b}, &out), 0);
        EXPECT_NEAR(out[0], ClosedFormLocation(seconds, b, code == 401), 1e-10 * std::fabs(a));
        EXPECT_NEAR(out[0], a, 2e-4 * b);
    }
    // A with the scale given as 10 and a largest value of 300.
    std::unique_ptr<uCModel> a = CreateModel(401);
    std::vector<double> out;
    const std::vector<double> near300 = {262, 280, 291, 300};
    ASSERT_EQ(Fit(*a, SampleOf(near300), {0, 3}, {0, 10.0}, &out), 0);
    EXPECT_NEAR(out[0], ClosedFormLocation(near300, 10.0, true), 1e-12 * 300);
    // B with a smallest value of -300, and with one of 300.
    std::unique_ptr<uCModel> b = CreateModel(402);
    for (double shift : {-300.0, 300.0}) {
        std::vector<double> x = {0, 12, 25, 41};
        for (double& v : x)
            v += shift;
        ASSERT_EQ(Fit(*b, SampleOf(x), {0, 3}, {0, 10.0}, &out), 0);
        EXPECT_NEAR(out[0], ClosedFormLocation(x, 10.0, false), 1e-12 * 300);
    }
}

TEST(ExtremeValueFamilies, EdgeCases) {
    for (int code : {401, 402}) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = Make(code, {3.0, 2.0});
        EXPECT_EQ(m->Quantile(0.0), -kUnbounded);
        EXPECT_EQ(m->Quantile(1.0), kUnbounded);
        int flags[4];
        double m1[4], m2[4];
        m->Moments(flags, m1);
        EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
        Make(code, {-50.0, 9.0})->Moments(flags, m2);
        EXPECT_EQ(m1[2], m2[2]);
        EXPECT_NEAR(m1[0], code == 401 ? 3.0 - 2.0 * 0.5772156649015329 : 3.0 + 2.0 * 0.5772156649015329,
                    1e-15);
        EXPECT_NEAR(m1[3], 2.4, 1e-15);

        // Both given: nothing computed, the given statuses kept.
        const uCSample s = SampleOf({1, 2, 3});
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {3, 3}, {7.0, 0.5}, &out), 0);
        EXPECT_EQ(StoredOf(*m).status[0], 3);
        EXPECT_EQ(StoredOf(*m).value[1], 0.5);
        int rst[4] = {0, 0};
        double rv[4] = {1.0, 1.0};
        EXPECT_EQ(m->EstimateGivenLocation(s, rst, rv), 0);
        EXPECT_EQ(StoredOf(*m).value[0], 7.0);

        // Statuses -1 and 3 survive the archive.
        int sst[4] = {-1, 3};
        double sv[4] = {2.0, 4.0};
        m->SetParameters(sst, sv);
        Archive ar;
        m->Serialize(ar);
        std::unique_ptr<uCModel> back = CreateModel(code);
        Archive in(ar.Bytes());
        back->Serialize(in);
        const Stored loaded = StoredOf(*back);
        EXPECT_EQ(loaded.status[0], -1);
        EXPECT_EQ(loaded.status[1], 3);
        EXPECT_EQ(loaded.value[0], 2.0);
        EXPECT_EQ(loaded.value[1], 4.0);
        // A damaged record (a scale of 0) is refused.
        Archive bad;
        int zst[4] = {3, 3};
        double zv[4] = {1.0, 0.0};
        m->SetParameters(zst, zv);
        m->Serialize(bad);
        Archive badIn(bad.Bytes());
        EXPECT_THROW(back->Serialize(badIn), ArchiveError);
    }
    // Values that are all equal cannot give a scale.
    std::vector<double> out;
    EXPECT_EQ(Fit(*CreateModel(401), SampleOf({5, 5, 5}), {0, 0}, {0, 0}), 2);
    EXPECT_EQ(Fit(*CreateModel(402), SampleOf({5, 5, 5}), {3, 0}, {5, 0}), 2);
}

TEST(ExtremeValueFamilies, Intervals) {
    BoostAuxiliaryModels auxiliary;
    const std::vector<double>& x = References().data.at("401_31");
    const uCSample s = SampleOf(x);
    const double n = static_cast<double>(x.size());
    for (int code : {401, 402}) {
        SCOPED_TRACE(code);
        const double dir = code == 401 ? 1.0 : -1.0;
        std::unique_ptr<uCModel> m = CreateModel(code);
        std::vector<double> out;
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
        const double a = out[0], b = out[1];
        Intervals r = IntervalsOf(*m, s);
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.methods[0], kMethodNormal);
        EXPECT_EQ(r.kinds[1], kIntervalApproximate);
        const double c = 3.29 * n - 3.548;
        const bm::inverse_gamma_distribution<double> ig(0.5 * c, 0.5);
        EXPECT_NEAR(r.intervals[1].lower, (c + 2.0) * b * bm::quantile(ig, 0.05), 1e-9);
        EXPECT_NEAR(r.intervals[1].upper, (c + 2.0) * b * bm::quantile(ig, 0.95), 1e-9);
        EXPECT_NEAR(r.cov.v[0][0], 1.10866489885953 * b * b / n, 1e-14);
        EXPECT_NEAR(r.cov.v[0][1], -dir * b * b / (3.89071668529327 * n), 1e-14);
        EXPECT_EQ(r.cov.v[1][0], r.cov.v[0][1]);
        EXPECT_NEAR(r.cov.v[1][1], b * b / (1.64493406684823 * n), 1e-14);

        ASSERT_EQ(Fit(*m, s, {3, 0}, {a, 0}, &out), 0);
        r = IntervalsOf(*m, s);
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
        EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / (1.82368066085288 * n), 1e-14);

        // Scale given: exact, the sum of exp(direction x/b) being gamma with shape n.
        ASSERT_EQ(Fit(*m, s, {0, 3}, {0, 1.0}, &out), 0);
        r = IntervalsOf(*m, s);
        ASSERT_EQ(r.result, 0);
        EXPECT_EQ(r.kinds[0], kIntervalExact);
        const bm::gamma_distribution<double> g(n, 1.0);
        double lo, hi;
        if (code == 401) {
            // 1/G quantiles: Pearson Type V (0, 1, n).
            lo = out[0] + std::log(n / bm::quantile(g, 0.95));
            hi = out[0] + std::log(n / bm::quantile(g, 0.05));
        } else {
            lo = out[0] + std::log(bm::quantile(g, 0.05) / n);
            hi = out[0] + std::log(bm::quantile(g, 0.95) / n);
        }
        EXPECT_NEAR(r.intervals[0].lower, lo, 1e-9);
        EXPECT_NEAR(r.intervals[0].upper, hi, 1e-9);
        EXPECT_NEAR(r.cov.v[0][0], 1.0 / n, 1e-15);

        ASSERT_EQ(Fit(*m, s, {3, 3}, {0, 1.0}), 0);
        EXPECT_EQ(IntervalsOf(*m, s).result, 1);
    }
}

// ---------------------------------------------------------------- Student's t

TEST(StudentTFamily, DistributionFunctionEdgeCases) {
    std::unique_ptr<uCModel> t1 = Make(408, {1.0});
    std::unique_ptr<uCModel> t2 = Make(408, {2.0});
    for (double x : {-30.0, -2.0, -0.1, 0.0, 0.4, 3.0, 100.0}) {
        EXPECT_NEAR(t1->Distribution(x), 0.5 + std::atan(x) / M_PI, 1e-15) << x;
        EXPECT_NEAR(t2->Distribution(x), 0.5 + x / (2.0 * std::sqrt(x * x + 2.0)), 1e-15) << x;
    }
    std::unique_ptr<uCModel> t250 = Make(408, {250.0});
    EXPECT_NEAR(t250->Distribution(-2.0), 1.0 - t250->Distribution(2.0), 1e-16);
    EXPECT_EQ(t250->Distribution(0.0), 0.5);
    std::unique_ptr<uCModel> t9 = Make(408, {9.0});
    EXPECT_NEAR(t9->Quantile(0.975), 2.262, 5e-4);
    // Each from its own smaller tail: 0.025 and 1 - 0.975 differ in the last bits.
    EXPECT_NEAR(t9->Quantile(0.025), -t9->Quantile(0.975), 1e-12);
    EXPECT_EQ(t9->Quantile(0.5), 0.0);
    EXPECT_EQ(t9->Quantile(0.0), -kUnbounded);
    // The log-gamma functions: 1e-14.
    EXPECT_NEAR(t1->Density(0.0), 1.0 / M_PI, 1e-14 / M_PI);
    int count = 0;
    DensityPiece pieces[6];
    t1->DensityShape(&count, pieces);
    EXPECT_EQ(pieces[0].to, 0.0);
    EXPECT_EQ(pieces[0].largest, t1->Density(0.0));
}

TEST(StudentTFamily, MomentsByWholeDegreesOfFreedom) {
    std::unique_ptr<uCModel> t4 = Make(408, {4.0});
    int flags[4];
    double mv[4];
    t4->Moments(flags, mv);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(mv[0], 0.0);
    EXPECT_EQ(mv[1], 2.0);
    EXPECT_EQ(mv[2], 0.0);
    EXPECT_EQ(t4->MomentExists(3), 1);
    EXPECT_EQ(t4->MomentExists(4), 0);
    // 2.4 degrees of freedom are held as 2: the mean exists, the variance not.
    std::unique_ptr<uCModel> t24 = Make(408, {2.4});
    int st[4], n = 0;
    double v[4];
    t24->GetParameters(&n, st, v, 1);
    EXPECT_EQ(v[0], 2.0);
    t24->Moments(flags, mv);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[1], 2);
    std::unique_ptr<uCModel> t6 = Make(408, {6.0});
    t6->Moments(flags, mv);
    EXPECT_EQ(mv[1], 1.5);
    EXPECT_EQ(mv[3], 3.0);
}

TEST(StudentTFamily, OnlyAGivenDegreesOfFreedom) {
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(408);
    EXPECT_EQ(Fit(*m, s, {0}, {5.0}), 2);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3}, {5.0}, &out), 0);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(m->EstimatedParameterCount(), 0);
    EXPECT_EQ(IntervalsOf(*m, s).result, 1);
    EXPECT_EQ(Fit(*m, s, {3}, {0.2}), 6);
    EXPECT_EQ(Fit(*m, s, {3}, {NAN}), 6);
    int count = 0;
    ParameterDescriptor d[4];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(d[0].nameId, kNameDegreesOfFreedom);
    EXPECT_EQ(d[0].domain, -4);
    EXPECT_EQ(d[0].options, 1);
    CriticalValueTable got{}, want{};
    EXPECT_EQ(m->AndersonDarlingCriticalValues(10, &got), ADCriticalValuesAllKnown(10, 1, &want));
    ExpectSameTable(got, want);
}

} // namespace
