// Values a damaged or hand-made project file can hold: every model that loads
// answers in bounded time, and values that make no model are refused at load
// and entry alike.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/Archive.h"
#include "tests/families/ReloadKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::familytest::Make;
using kv::familytest::Reloaded;

namespace {

// The result of entering the values as given (the specify dialog's Estimate).
int Entered(int code, std::initializer_list<double> values) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    int i = 0;
    for (double x : values) {
        st[i] = kStatusKnown;
        v[i++] = x;
    }
    const double data[] = {1.0};
    const uCSample sample(data, 1);
    return m->Estimate(sample, st, v);
}

} // namespace

// A beta model with a tiny shape, as a file can hold it, loads and answers
// its quantiles: the inverse incomplete beta's search ends by its own tests
// (it took up to 51 s with the shape 4.8e-20).
TEST(LoadedValues, BetaWithTinyShapesAnswersItsQuantiles) {
    for (double tiny : {4.8e-20, 1e-14, 1e-10}) {
        for (bool first : {true, false}) {
            auto made = Make(FamilyCode::Beta, {1.0, 3.0, first ? tiny : 2.0, first ? 2.0 : tiny});
            std::unique_ptr<uCModel> m = Reloaded(*made);
            ASSERT_NE(m, nullptr);
            for (double p : {1e-12, 0.01, 0.5, 0.99, 1 - 1e-12}) {
                const double q = m->Quantile(p);
                EXPECT_GE(q, 1.0) << tiny << " " << p;
                EXPECT_LE(q, 3.0) << tiny << " " << p;
                const double u = m->UpperQuantile(p);
                EXPECT_GE(u, 1.0) << tiny << " " << p;
                EXPECT_LE(u, 3.0) << tiny << " " << p;
            }
        }
    }
}

// A triangle needs positive width, and a mode either at an end or at least
// the smallest accepted scale from it; else its density is infinite.
TEST(LoadedValues, TriangularWithoutWidthIsRefusedAtLoadAndEntry) {
    constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
    struct Case {
        double a, b, m;
        bool accepted;
    };
    const Case cases[] = {
        {0.0, kDenormal, 0.0, false}, {0.0, 1e-100, 0.0, false},
        {0.0, 1.0, kDenormal, false}, {0.0, 1.0, 1.0 - 1e-17, true}, // rounds to the end itself
        {5.0, 5.0, 5.0, false},       {0.0, 1e-99, 0.0, true},
        {0.0, 1.0, 1e-99, true},      {-2.0, 3.0, 1.0, true}};
    for (const Case& c : cases) {
        const int entered = Entered(FamilyCode::Triangular, {c.a, c.b, c.m});
        EXPECT_EQ(entered == FitResult::Inconsistent, !c.accepted) << c.a << " " << c.b << " " << c.m;
        auto made = Make(FamilyCode::Triangular, {c.a, c.b, c.m});
        if (c.accepted) {
            std::unique_ptr<uCModel> m = Reloaded(*made);
            ASSERT_NE(m, nullptr);
            for (double x : {c.a, c.m, c.b})
                EXPECT_TRUE(std::isfinite(m->Density(x))) << c.a << " " << c.b << " " << c.m << " at " << x;
        } else {
            EXPECT_THROW(Reloaded(*made), ArchiveError) << c.a << " " << c.b << " " << c.m;
        }
    }
}
