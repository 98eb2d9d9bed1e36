// The one check of given parameters (uCFamilyModel::AcceptsParameters, and
// MakeKnownModel over it with the family's CheckFit) that the loader, the
// task-time and machine models and the typed models share: what it takes and
// what it refuses, with the loader's refusal text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "families/FamilyKit.h"

using namespace kv;
namespace fc = FamilyCode;

TEST(ParameterCheck, KnownModelsOfEveryKindOfDomain) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        int code;
        std::vector<double> stored;
        bool accepted;
    } rows[] = {
        {"Beta", fc::Beta, {0.0, 1.0, 2.0, 3.0}, true},
        {"Beta, ends 1e-99 apart", fc::Beta, {0.0, 1e-99, 2.0, 3.0}, true},
        {"Beta, ends 5e-324 apart", fc::Beta, {0.0, 5e-324, 2.0, 3.0}, false},
        {"Beta, ends 1e-300 apart", fc::Beta, {-1e-300, 0.0, 2.0, 3.0}, false},
        {"Beta, ends reversed", fc::Beta, {1.0, 0.0, 2.0, 3.0}, false},
        {"Power Function", fc::PowerFunction, {0.0, 1.0, 2.0, 1.0}, true},
        {"Power Function, ends 5e-324 apart", fc::PowerFunction, {0.0, 5e-324, 2.0, 1.0}, false},
        {"Johnson SB, ends 5e-324 apart", fc::JohnsonSB, {0.0, 5e-324, 0.0, 1.0}, false},
        {"Weibull", fc::Weibull, {0.0, 5.0, 2.0}, true},
        {"Weibull of scale -5", fc::Weibull, {0.0, -5.0, 2.0}, false},
        {"Weibull of scale NaN", fc::Weibull, {0.0, nan, 2.0}, false},
        {"Triangular (a, b, mode)", fc::Triangular, {0.0, 10.0, 3.0}, true},
        {"Triangular, mode beyond b", fc::Triangular, {1.0, 10.0, 30.0}, false},
        {"Triangular 2e-310 wide", fc::Triangular, {0.0, 2e-310, 1e-310}, false},
        {"Gamma of scale 1e-100", fc::Gamma, {0.0, 1e-100, 2.0}, false},
        {"Erlang of shape 2.5", fc::Erlang, {0.0, 1.0, 2.5}, false},
        {"Erlang of shape 2", fc::Erlang, {0.0, 1.0, 2.0}, true},
        {"an empirical model has no given parameters", fc::EmpiricalContinuous, {0.0, 2000.0}, false},
        // The family's check of the values without data, as when they are
        // entered: shapes whose distribution function cannot be computed.
        {"Gamma of shape 1001", fc::Gamma, {0.0, 1.0, 1001.0}, true},
        {"Gamma of shape 1e8", fc::Gamma, {0.0, 1.0, 1e8}, true},
        {"Gamma of shape 2e8", fc::Gamma, {0.0, 1.0, 2e8}, false},
        {"Beta(2, 1e8)", fc::Beta, {0.0, 1.0, 2.0, 1e8}, false},
        {"Power Function of shape 1e8", fc::PowerFunction, {0.0, 1.0, 1e8, 1.0}, false},
        {"Pearson VI of shape 1e8", fc::PearsonVI, {0.0, 1.0, 1e8, 3.0}, false},
        {"Pearson VI of second shape 1e43", fc::PearsonVI, {0.0, 1.0, 2.0, 1e43}, false},
        {"Negative Binomial of p = 5.4e-312", fc::NegativeBinomial, {5.4e-312, 2.0}, false},
        // However much probability a small shape puts beyond 1e99.
        {"Weibull of shape 0.02", fc::Weibull, {0.0, 5.0, 0.02}, true},
        {"Pearson V of shape 0.01", fc::PearsonV, {0.0, 1e-63, 0.01}, true},
        // Without data nothing is checked against observations.
        {"Weibull of location -5, shape 50", fc::Weibull, {-5.0, 1.0, 50.0}, true},
        {"Lognormal of location -5, log-mean 50", fc::Lognormal, {-5.0, 50.0, 1.0}, true},
        {"Pearson V of location 0", fc::PearsonV, {0.0, 1.0, 2.0}, true},
        {"Hypergeometric (10, 8, 5)", fc::Hypergeometric, {10.0, 8.0, 5.0}, true},
    };
    for (const auto& r : rows) {
        double v[kMaxParameters] = {};
        std::copy(r.stored.begin(), r.stored.end(), v);
        const std::unique_ptr<uCModel> m = MakeKnownModel(r.code, v);
        EXPECT_EQ(m != nullptr, r.accepted) << r.what;
        if (!m) continue;
        int n = 0, status[kMaxParameters];
        double back[kMaxParameters];
        m->GetParameters(&n, status, back, 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(status[i], kStatusKnown) << r.what;
            EXPECT_EQ(back[i], v[i]) << r.what;
        }
    }
    EXPECT_EQ(ParameterRefusal(fc::Weibull), "the parameters of a Weibull model are out of range");
}
