// Distances to an end or a location below 1e-99 taken as they are in the
// fits of the beta-type and Johnson SB families: the 1,000 values
// data/tiny_beta_1000.txt (u_i = ((i - 0.5)/1000)^(1/0.015), 33 of them below
// 1e-99, the smallest 8.5e-221) fitted at given end points (or location and
// scale) against the maximum-likelihood fits from mpmath at 50 digits
// (make_tiny_distance_fits.py beside this file); and the power function with
// data on its upper end, where the probability beyond the largest value is
// exactly 0.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

std::vector<double> TinyBetaData() {
    return ValuesOfFile(std::string(KV_TEST_DATA_DIR) + "/tiny_beta_1000.txt");
}

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

// make_tiny_distance_fits.py
struct Case {
    const char* name;
    int code;
    double first, second; // given end points, or location and scale
    double shape1, shape2;
};
constexpr Case kCases[] = {
    {"Beta", FamilyCode::Beta, 0.0, 1.0, 0.0150089086243322, 1.01030699496528},
    {"PearsonVI", FamilyCode::PearsonVI, 0.0, 1.0, 0.015175185715725, 1.68177019481644},
    {"JohnsonSB", FamilyCode::JohnsonSB, 0.0, 1.0, 1.0017439979526, 0.0150367979185876},
};

} // namespace

// Before, every distance below 1e-99 counted as 1e-99: the shapes came out
// 3.4 % and 2.3 % off (Beta), 3.4 % and 2.6 % (Pearson VI), the Johnson SB's
// gamma and delta 9.6 % and 13 %.
TEST(FarRoads, BetaTypeAndJohnsonSbFitDistancesBelowOneEMinus99AsTheyAre) {
    const std::vector<double> x = TinyBetaData();
    ASSERT_EQ(x.size(), 1000u);
    const uCSample s = SampleOf(x);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto m = CreateModel(c.code);
        // (The Johnson SB's delta below 0.05 is its warning, the parameters kept.)
        Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusEstimate, kStatusEstimate},
            {c.first, c.second, 0.0, 0.0});
        const Stored st = StoredOf(*m);
        EXPECT_EQ(st.value[0], c.first);
        EXPECT_EQ(st.value[1], c.second);
        EXPECT_LT(Rel(st.value[2], c.shape1), 1e-7) << st.value[2];
        EXPECT_LT(Rel(st.value[3], c.shape2), 1e-7) << st.value[3];
    }
}

// The power function on [0, 1] with its largest value on the upper end:
// the density there is shape/(b - a), finite and positive, and the
// probability above the value exactly 0, which F and S give exactly; the
// fit is taken whatever the shape (before: refused as numerically difficult
// at every shape up to 1, taken above it).
TEST(FarRoads, PowerFunctionWithDataOnItsUpperEndIsTaken) {
    std::vector<double> uniform, steep;
    for (int i = 1; i <= 20; ++i) {
        uniform.push_back(i / 20.0);
        steep.push_back(std::pow(i / 20.0, 1.0 / 0.8));
    }
    ASSERT_EQ(steep.back(), 1.0);
    // Typed with shape 1: the uniform on [0, 1].
    auto typed = CreateModel(FamilyCode::PowerFunction);
    EXPECT_EQ(Fit(*typed, SampleOf(uniform), {kStatusKnown, kStatusKnown, kStatusKnown}, {0.0, 1.0, 1.0}),
              FitResult::Fitted);
    EXPECT_EQ(typed->Survival(1.0), 0.0);
    EXPECT_EQ(typed->Distribution(1.0), 1.0);
    EXPECT_DOUBLE_EQ(typed->Density(1.0), 1.0);
    // Fitted: shape = -1/mean ln u, here ln u_i = ln(i/20)/0.8, so the shape
    // is 0.8 * 20/(20 ln 20 - ln 20!) (mpmath: 0.910175413590889).
    auto fitted = CreateModel(FamilyCode::PowerFunction);
    std::vector<double> out;
    EXPECT_EQ(
        Fit(*fitted, SampleOf(steep), {kStatusKnown, kStatusKnown, kStatusEstimate}, {0.0, 1.0, 0.0}, &out),
        FitResult::Fitted);
    EXPECT_LT(out[2], 1.0);
    EXPECT_LT(Rel(out[2], 0.910175413590889), 1e-7) << out[2];
}

// A value on the location of a Pearson VI trial fit (the location
// searches' road, EstimateGivenLocation; Estimate refuses a given location
// that is not below the data as inconsistent) with shape #1 estimated: ln z
// of 0 is no double and the likelihood has no maximum in that shape, so the
// fit is refused in words (before: 3, numerically difficult, with no cause,
// after a shape fit that took ln 0 as -227.95592).
// With shape #1 given, shape #2 is fitted (it takes ln(1 + z) only).
TEST(FarRoads, PearsonVIWithAValueOnItsLocationIsRefusedInWords) {
    const uCSample s = SampleOf({0.5, 0.9, 1.3, 2.0, 2.2, 3.1, 4.0, 5.5, 7.0, 9.5});
    const auto trial = [&](uCModel& m, double t, int shape1Status, double shape1) {
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown, shape1Status, kStatusEstimate};
        double v[kMaxParameters] = {t, 1.0, shape1, 0.0};
        return m.EstimateGivenLocation(s, st, v);
    };
    auto m = CreateModel(FamilyCode::PearsonVI);
    const int r = trial(*m, 0.5, kStatusEstimate, 0.0);
    EXPECT_EQ(r, FitResult::NotEstimableData);
    EXPECT_EQ(FitRefusalReason(*m, r).value, 90770);
    EXPECT_NE(LoadString(FitRefusalReason(*m, r)).find("on the given location"), std::string::npos);
    auto given = CreateModel(FamilyCode::PearsonVI);
    EXPECT_EQ(trial(*given, 0.5, kStatusKnown, 1.0), FitResult::Fitted);
    EXPECT_EQ(given->RefusalReason().value, 0);
    // The location below the data: fitted.
    auto below = CreateModel(FamilyCode::PearsonVI);
    EXPECT_EQ(trial(*below, 0.4, kStatusEstimate, 0.0), FitResult::Fitted);
    // Estimate itself takes a given location on the data as inconsistent.
    EXPECT_EQ(
        Fit(*below, s, {kStatusKnown, kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.5, 1.0, 0.0, 0.0}),
        FitResult::Inconsistent);
}
