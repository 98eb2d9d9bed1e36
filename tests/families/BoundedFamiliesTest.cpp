// The Beta, Power Function, Johnson SB, Pearson Type VI, F and Johnson SU
// families against SciPy (data/bounded_families.txt, written by
// make_bounded_families.py with the parameter mappings in its header): point
// values, quantiles and moments; the shapes at given end points or at a given
// location and scale against independent maximum-likelihood fits, on three
// seeded data sets per family and on two real ones from R's datasets
// package: precip (average yearly precipitation of 70 US cities; Beta, Power
// Function, Johnson SB on [0, 70]) and rivers (lengths of 141 North American
// rivers; Pearson Type VI at location 0 and scale 500, Johnson SU at 400
// and 150).

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/JohnsonSB.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::Fit;
using kv::familytest::Make;
using kv::familytest::SampleOf;
using kv::familytest::Stored;
using kv::familytest::StoredOf;

namespace {

namespace FC = FamilyCode;

struct Point {
    int code;
    double p[4];
    double x, pdf, cdf, sf;
};
struct Inverse {
    int code;
    double p[4];
    double prob, x;
    bool upper;
};
struct MomentRow {
    int code;
    double p[4];
    double m[4];
};
struct ReferenceFit {
    int code;
    std::string data;
    double p0, p1;
    int status[2];
    double value[2];
    double logLikelihood; // sum over the data set
};
struct ScaleFit {
    std::string data;
    double location, scale, a1, a2;
    double logLikelihood;
};
struct References {
    std::vector<ScaleFit> scaleFits;
    std::vector<Point> points;
    std::vector<Inverse> inverses;
    std::vector<MomentRow> moments;
    std::map<std::string, std::vector<double>> data;
    std::vector<ReferenceFit> fits;
};

const References& Refs() {
    static const References refs = [] {
        References r;
        std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/bounded_families.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            std::string kind;
            s >> kind;
            const auto params = [&](int* code, double p[4]) {
                s >> *code;
                for (int i = 0; i < 4; ++i)
                    s >> p[i];
            };
            if (kind == "point") {
                Point pt{};
                params(&pt.code, pt.p);
                s >> pt.x >> pt.pdf >> pt.cdf >> pt.sf;
                r.points.push_back(pt);
            } else if (kind == "ppf" || kind == "isf") {
                Inverse q{};
                params(&q.code, q.p);
                s >> q.prob >> q.x;
                q.upper = kind == "isf";
                r.inverses.push_back(q);
            } else if (kind == "moments") {
                MomentRow m{};
                params(&m.code, m.p);
                std::string v;
                for (double& x : m.m) {
                    s >> v;
                    x = v == "nan" ? NAN : std::stod(v);
                }
                r.moments.push_back(m);
            } else if (kind == "data") {
                std::string name;
                int n = 0;
                s >> name >> n;
                std::vector<double> v(static_cast<size_t>(n));
                for (double& x : v)
                    s >> x;
                r.data[name] = v;
            } else if (kind == "scalefit") {
                ScaleFit f{};
                s >> f.data >> f.location >> f.scale >> f.a1 >> f.a2 >> f.logLikelihood;
                r.scaleFits.push_back(f);
            } else if (kind == "fit") {
                ReferenceFit f{};
                s >> f.code >> f.data >> f.p0 >> f.p1 >> f.status[0] >> f.value[0] >> f.status[1] >>
                    f.value[1] >> f.logLikelihood;
                r.fits.push_back(f);
            }
        }
        return r;
    }();
    return refs;
}

std::unique_ptr<uCModel> ModelOf(int code, const double p[4]) {
    return Make(code, {p[0], p[1], p[2], p[3]});
}

bool IsJohnson(int code) {
    return code == FC::JohnsonSB || code == FC::JohnsonSU;
}

// The accuracy of F and S: the normal tail (1e-13 relative, 1e-15
// absolute) for the Johnson families, the incomplete beta for the others.
double CdfTolerance(int code, double v) {
    return IsJohnson(code) ? 1e-13 * v + 1e-15 : 5e-8 * v + 1e-15;
}

// Where the support of a beta-type family starts (the quantile's accuracy is
// relative to the distance from it).
double LowerEnd(int code, const double p[4]) {
    return code == FC::F ? 0.0 : p[0];
}

// AS 111's error in z, by the distance of p from 1/2.
double As111Error(double p) {
    const double q = std::min(p, 1.0 - p);
    if (q >= 0.08) return 5e-9;
    if (q >= 1e-3) return 1e-7;
    return 2e-5;
}

TEST(BoundedFamiliesScipy, PointValues) {
    const References& r = Refs();
    ASSERT_GE(r.points.size(), 150u);
    for (const Point& pt : r.points) {
        SCOPED_TRACE(testing::Message() << pt.code << " x = " << pt.x);
        std::unique_ptr<uCModel> m = ModelOf(pt.code, pt.p);
        EXPECT_NEAR(m->Density(pt.x), pt.pdf, 1e-10 * pt.pdf);
        EXPECT_NEAR(m->Distribution(pt.x), pt.cdf, CdfTolerance(pt.code, pt.cdf));
        EXPECT_NEAR(m->Survival(pt.x), pt.sf, CdfTolerance(pt.code, pt.sf));
    }
}

TEST(BoundedFamiliesScipy, Quantiles) {
    const References& r = Refs();
    ASSERT_GE(r.inverses.size(), 300u);
    const boost::math::normal_distribution<double> N;
    for (const Inverse& q : r.inverses) {
        SCOPED_TRACE(testing::Message() << q.code << (q.upper ? " isf " : " ppf ") << q.prob);
        std::unique_ptr<uCModel> m = ModelOf(q.code, q.p);
        const double got = q.upper ? m->UpperQuantile(q.prob) : m->Quantile(q.prob);
        const double f = m->Density(q.x);
        double tol;
        if (IsJohnson(q.code)) {
            // AS 111's error in z carried to x.
            const double z = boost::math::quantile(N, q.prob);
            tol = As111Error(q.prob) * boost::math::pdf(N, z) / f * 1.01 + 1e-13 * std::fabs(q.x);
        } else {
            // The inverse incomplete beta: 1e-8 relative in the probability
            // (plus the distribution function's own error) or in x.
            const double pr = std::max(q.prob, 1.0 - q.prob);
            tol = std::max((2e-8 * pr + 1e-7 * std::min(q.prob, 1.0 - q.prob)) / f,
                           1.0000001e-8 * std::fabs(q.x - LowerEnd(q.code, q.p))) +
                  1e-14 * std::fabs(q.x);
            // The upper quantile is formed as b - r y: a few ulps of b and r.
            if (q.upper && q.code / 100 == 2)
                tol += 2.3e-16 * (std::fabs(q.p[1]) + std::fabs(q.p[1] - q.p[0]));
        }
        EXPECT_NEAR(got, q.x, tol);
    }
}

TEST(BoundedFamiliesScipy, Moments) {
    const References& r = Refs();
    ASSERT_GE(r.moments.size(), 15u);
    for (const MomentRow& row : r.moments) {
        SCOPED_TRACE(testing::Message()
                     << row.code << " " << row.p[0] << " " << row.p[1] << " " << row.p[2] << " " << row.p[3]);
        std::unique_ptr<uCModel> m = ModelOf(row.code, row.p);
        int flags[4] = {-1, -1, -1, -1};
        double values[4] = {};
        m->Moments(flags, values);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            if (std::isnan(row.m[k]) || !std::isfinite(row.m[k])) {
                EXPECT_NE(flags[k], kMomentGiven);
                continue;
            }
            // The Johnson SB gives its mean only; SciPy integrates it numerically.
            if (row.code == FC::JohnsonSB) {
                if (k == 0) {
                    EXPECT_EQ(flags[k], kMomentGiven);
                    EXPECT_NEAR(values[k], row.m[k], 1e-8 * (std::fabs(row.m[k]) + 1.0));
                } else {
                    EXPECT_EQ(flags[k], kMomentUnavailable);
                }
                continue;
            }
            ASSERT_EQ(flags[k], kMomentGiven);
            EXPECT_NEAR(values[k], row.m[k], 1e-9 * (std::fabs(row.m[k]) + 1e-3));
        }
    }
}

double SumLogLikelihood(uCModel& model, const uCSample& sample) {
    model.LogLikelihood(sample);
    return model.GetMeanLogLikelihood() * sample.m_realCount;
}

TEST(BoundedFamiliesScipy, ShapesAtGivenEndsOrLocationReachTheMaximumLikelihood) {
    const References& r = Refs();
    ASSERT_GE(r.fits.size(), 50u);
    ScopedEngineSettings normal(EngineSettings{false});
    for (const ReferenceFit& ref : r.fits) {
        SCOPED_TRACE(testing::Message()
                     << ref.code << " " << ref.data << " " << ref.status[0] << ref.status[1]);
        const uCSample sample = SampleOf(r.data.at(ref.data));
        std::unique_ptr<uCModel> m = CreateModel(ref.code);
        std::vector<double> out;
        std::vector<int> outStatus;
        int result;
        if (ref.code == FC::PowerFunction) {
            result =
                Fit(*m, sample, {kStatusKnown, kStatusKnown, 0}, {ref.p0, ref.p1, 0.0}, &out, &outStatus);
        } else {
            const double v2 = ref.status[0] ? ref.value[0] : 0.0, v3 = ref.status[1] ? ref.value[1] : 0.0;
            result = Fit(*m, sample, {kStatusKnown, kStatusKnown, ref.status[0], ref.status[1]},
                         {ref.p0, ref.p1, v2, v3}, &out, &outStatus);
        }
        ASSERT_EQ(result, 0);
        const Stored s = StoredOf(*m);
        EXPECT_EQ(s.value[0], ref.p0);
        EXPECT_EQ(s.value[1], ref.p1);
        for (int i = 0; i < 2; ++i) {
            if (ref.status[i] == kStatusKnown) {
                // A given shape is kept.
                EXPECT_EQ(s.status[i + 2], kStatusKnown);
                EXPECT_EQ(s.value[i + 2], ref.value[i]);
            } else {
                EXPECT_EQ(s.status[i + 2], kStatusML);
                EXPECT_NEAR(s.value[i + 2], ref.value[i], 2e-3 * (std::fabs(ref.value[i]) + 0.1));
            }
        }
        const double ours = SumLogLikelihood(*m, sample);
        EXPECT_GE(ours / sample.m_realCount, ref.logLikelihood / sample.m_realCount - 1e-6);
        // The cached log-likelihood is the mean log-density.
        double direct = 0.0;
        for (int i = 0; i < sample.m_nCount; ++i)
            direct += std::log(m->Density(sample.m_pValues[i]));
        EXPECT_NEAR(ours, direct, 1e-9 * std::fabs(direct) + 1e-9);
    }
}

// The Johnson SB's shapes at given end points from the moments of y =
// ln((x - a)/(b - x)), and the mean log-likelihood of the model, printed by
// make_johnson_sb_far_shapes.py (mpmath): ends 1e7 below and 1e9 above the
// values (0.7 to 8.5), where the y lie within 1e-7 of their size of each
// other, delta alone for a given gamma there, and ends next to the values.
// Their mean square less the squared mean left the variance no digits, and
// gamma^2 + 2 gamma delta mean y + delta^2 mean y^2 (both some 1e7) none of
// the mean of z^2; about the mean, within 1e-8.
struct SbFarShapeRow {
    const char* name;
    double a, b;
    bool gammaGiven;
    double gamma, delta, meanLogLikelihood;
};
const SbFarShapeRow kSbFarShapeRows[] = {
    {"sb_a", -10000000.0, 1000000000.0, false, 25032378.540466788, 5435712.4310626973, -2.0185831136353682},
    {"sb_a", -10000000.0, 1000000000.0, true, 100.0, 21.716897334272125, -13.949043619133115},
    {"sb_a", 0.5, 12.0, false, 1.0072868143080073, 1.114064858807564, -2.0221309923563053},
};

TEST(BoundedFamiliesScipy, SoundFitsJohnsonSBShapesAtFarEndsKeepTheirDigits) {
    const References& r = Refs();
    for (const SbFarShapeRow& row : kSbFarShapeRows) {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.a << " " << row.b << " " << row.gammaGiven);
        const uCSample sample = SampleOf(r.data.at(row.name));
        std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSB);
        std::vector<double> out;
        std::vector<int> outStatus;
        ASSERT_EQ(Fit(*m, sample, {kStatusKnown, kStatusKnown, row.gammaGiven ? kStatusKnown : 0, 0},
                      {row.a, row.b, row.gammaGiven ? row.gamma : 0.0, 0.0}, &out, &outStatus),
                  0);
        const Stored s = StoredOf(*m);
        EXPECT_NEAR(s.value[2], row.gamma, 1e-8 * std::fabs(row.gamma));
        EXPECT_NEAR(s.value[3], row.delta, 1e-8 * row.delta);
        m->LogLikelihood(sample);
        EXPECT_NEAR(m->GetMeanLogLikelihood(), row.meanLogLikelihood,
                    1e-8 * std::fabs(row.meanLogLikelihood));
    }
}

TEST(BoundedFamiliesScipy, PearsonVIProfileScaleReachesTheMaximumLikelihood) {
    // High precision at a given location: the scale by the profile
    // likelihood, the shapes by their equations at each scale.
    const References& r = Refs();
    ScopedEngineSettings high(EngineSettings{true});
    int compared = 0;
    for (const ScaleFit& ref : r.scaleFits) {
        // Where the likelihood runs off to a scale of 0 (rivers), the
        // maximum lies outside the scale search's bracket [0.001, ...].
        if (ref.scale < 0.001) continue;
        SCOPED_TRACE(ref.data);
        const uCSample sample = SampleOf(r.data.at(ref.data));
        std::unique_ptr<uCModel> m = CreateModel(FC::PearsonVI);
        ASSERT_EQ(Fit(*m, sample, {kStatusKnown, 0, 0, 0}, {ref.location, 0, 0, 0}), 0);
        const Stored s = StoredOf(*m);
        EXPECT_EQ(s.status[1], kStatusML);
        m->LogLikelihood(sample);
        // The scale search stops once its two inner points agree within 1e-6
        // of the mean log-likelihood; along the flat ridge of scale and
        // shape #1 the maximum may lie a little beyond (1.4e-6 seen).
        EXPECT_GE(m->GetMeanLogLikelihood(), ref.logLikelihood / sample.m_realCount - 3e-6);
        EXPECT_LE(m->GetMeanLogLikelihood(), ref.logLikelihood / sample.m_realCount + 1e-9);
        EXPECT_NEAR(s.value[1], ref.scale, 0.1 * ref.scale);
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

} // namespace
