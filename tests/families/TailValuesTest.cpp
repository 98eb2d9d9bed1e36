// Densities, distribution functions, survival functions and quantiles of the
// inverse Gaussian, Wald, random walk, log-logistic, log-Laplace and Pareto
// families against SciPy (data/tail_values.txt, written by
// make_tail_values.py with the parameter mappings stated there), over
// probabilities from 1e-10 to 1 - 1e-6.
//
// Tolerances follow each algorithm: 1e-12 relative for the closed forms,
// with an absolute floor of a few ulps of 1 where a value is formed as 1 -
// small; the inverse Gaussian's distribution function 1e-13 (the normal
// tail's), its complement the same absolutely, and its quantile search 1e-9 of min(2p, 1)
// in the probability it searches, or 1e-8 of the standard value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;

namespace {

struct Point {
    double p, x, pdf, cdf, sf;
};
struct Reference {
    int code;
    std::vector<double> stored;
    std::vector<Point> points;
};

std::vector<Reference> Load() {
    std::vector<Reference> refs;
    std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/tail_values.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "model") {
            Reference r{};
            int count = 0;
            s >> r.code >> count;
            r.stored.resize(static_cast<size_t>(count));
            for (double& v : r.stored)
                s >> v;
            refs.push_back(r);
        } else if (kind == "at" && !refs.empty()) {
            Point p{};
            s >> p.p >> p.x >> p.pdf >> p.cdf >> p.sf;
            refs.back().points.push_back(p);
        }
    }
    return refs;
}

bool InverseGaussianType(int code) {
    return code == FamilyCode::InverseGaussian || code == FamilyCode::Wald || code == FamilyCode::RandomWalk;
}

TEST(TailValues, AgreeWithSciPy) {
    const std::vector<Reference> refs = Load();
    ASSERT_EQ(refs.size(), 16u);
    for (const Reference& r : refs) {
        std::unique_ptr<uCModel> m = CreateModel(r.code);
        ASSERT_NE(m, nullptr);
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {};
        std::copy(r.stored.begin(), r.stored.end(), v);
        m->SetParameters(st, v);
        const bool ig = InverseGaussianType(r.code);
        const bool upperSearch = r.code == FamilyCode::RandomWalk;
        const double lower = r.stored[0];
        ASSERT_EQ(r.points.size(), 10u);
        for (const Point& pt : r.points) {
            SCOPED_TRACE(std::to_string(r.code) + " " + std::to_string(r.stored[1]) +
                         " p = " + std::to_string(pt.p));
            // A quantile that rounds to the lower end leaves nothing to compare there.
            if (pt.x > lower) {
                EXPECT_NEAR(m->Density(pt.x), pt.pdf, 1e-12 * pt.pdf);
                const double igAbs = ig ? 1e-13 : 1e-15;
                EXPECT_NEAR(m->Distribution(pt.x), pt.cdf,
                            (ig ? 1e-13 : 1e-12) * pt.cdf + (upperSearch ? igAbs : 1e-15));
                EXPECT_NEAR(m->Survival(pt.x), pt.sf,
                            (ig ? 1e-13 : 1e-12) * pt.sf + (ig && !upperSearch ? igAbs : 1e-15));
            }
            for (double q : {m->Quantile(pt.p), m->UpperQuantile(1 - pt.p)}) {
                if (ig) {
                    // Within the search's band in the probability it searches, or its bracket in x.
                    const double target = upperSearch ? 1 - pt.p : pt.p;
                    const double band = 1.0000001e-9 * std::min(2 * target, 1.0) + 8e-11 * target + 1e-15;
                    EXPECT_TRUE(std::fabs(q - pt.x) <= 1.0000001e-8 * (pt.x - lower) ||
                                std::fabs(m->Distribution(q) - pt.p) <= band)
                        << q << " against " << pt.x;
                } else {
                    // Rounding of the result, and of 1 - p (or p from 1 - p) over the density.
                    const double tol = 1e-12 * (pt.x - lower) + 4.5e-16 * std::fabs(pt.x) +
                                       (pt.x > lower ? 4.5e-16 / pt.pdf : 0.0);
                    EXPECT_NEAR(q, pt.x, tol);
                }
            }
        }
    }
}

} // namespace
