// Mean log-likelihoods of the Weibull-type and log-scale families over 300
// values (more than one block of the many-value logarithms and
// exponentials), against mpmath at 40 digits: make_log_scale_likelihoods.py
// beside this file.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

TEST(LogScaleLikelihood, MeanLogLikelihoodMatchesMpmath) {
    std::vector<double> x;
    for (int i = 0; i < 300; ++i)
        x.push_back(1.05 + 0.037 * i);
    const uCSample sample = SampleOf(x);
    const struct {
        const char* name;
        int code;
        std::vector<double> stored;
        double expected;
    } rows[] = {
        {"Weibull", FamilyCode::Weibull, {0.5, 3.0, 1.7}, -4.1003245312163235778},
        {"Rayleigh", FamilyCode::Rayleigh, {0.5, 4.0, 2.0}, -3.4312116265763811085},
        {"inverted Weibull", FamilyCode::InvertedWeibull, {0.5, 2.0, 3.0}, -4.4993150417997996513},
        {"log-logistic", FamilyCode::LogLogistic, {0.5, 4.0, 3.0}, -2.8533638779796733031},
        {"log-Laplace", FamilyCode::LogLaplace, {0.5, 4.0, 1.5}, -2.859416213729895273},
        {"lognormal", FamilyCode::Lognormal, {0.5, 1.2, 0.8}, -2.8311614429860131271},
        {"Pareto", FamilyCode::Pareto, {1.0, 2.5}, -5.1207118620623424257},
    };
    for (const auto& r : rows) {
        std::unique_ptr<uCModel> m = Make(r.code, r.stored);
        m->LogLikelihood(sample);
        ASSERT_TRUE(m->HasMeanLogLikelihood()) << r.name;
        EXPECT_NEAR(m->GetMeanLogLikelihood(), r.expected, 1e-13 * std::fabs(r.expected)) << r.name;
    }
}
