// Values below 1e-99 taken as they are: 1,000 draws of the program's
// RandGamma(0.01) (stream 1, seed 12345; data/tiny_gamma_1000.txt, 99 of
// them below 1e-99, the smallest 2.27e-274) fitted by the gamma with the
// location at 0, against the maximum-likelihood fit, its A² and its
// distribution function from mpmath at 50 digits (make_tiny_values_fits.py
// beside this file); the gamma's distribution function and density at
// arguments below 1e-99; and a typed gamma that the data put beyond its
// upper tail refused with the cause in words.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

std::vector<double> TinyGammaData() {
    std::ifstream in(std::string(KV_TEST_DATA_DIR) + "/tiny_gamma_1000.txt");
    std::vector<double> x;
    for (double v = 0.0; in >> v;)
        x.push_back(v);
    return x;
}

// make_tiny_values_fits.py
constexpr double kMlShape = 0.0103723599927234, kMlScale = 1.32980985402808, kMlA2 = 0.307477978161;
struct AtPosition {
    int i;
    double F;
};
constexpr AtPosition kF[] = {
    {0, 0.0014552720037}, {50, 0.0470973390624}, {95, 0.0921015855952}, {200, 0.194757955779}};

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

} // namespace

// Before, every distance below 1e-99 counted as 1e-99 in the mean
// logarithm and the distribution function was 0 below 1e-99: the shape came
// out 0.011432 (10 % high), the first 99 sorted values had F = 0.
TEST(FarRoads, GammaFitsValuesBelowOneEMinus99AsTheyAre) {
    const std::vector<double> x = TinyGammaData();
    ASSERT_EQ(x.size(), 1000u);
    const uCSample s = SampleOf(x);
    int below = 0;
    for (double v : x)
        below += v < 1e-99 ? 1 : 0;
    EXPECT_EQ(below, 99);

    auto m = CreateModel(FamilyCode::Gamma);
    ASSERT_EQ(Fit(*m, s, {kStatusDefault, 0, 0}, {0.0, 0.0, 0.0}), FitResult::Fitted);
    const Stored st = StoredOf(*m);
    EXPECT_EQ(st.value[0], 0.0);
    EXPECT_LT(Rel(st.value[2], kMlShape), 1e-8) << st.value[2];
    EXPECT_LT(Rel(st.value[1], kMlScale), 1e-8) << st.value[1];

    // The P-P plot's model side: F at the sorted values, the lowest ones too.
    std::vector<double> F(x.size());
    ASSERT_EQ(m->DistributionAtSample(s, F.data(), 0), 0.0);
    for (const AtPosition& p : kF) {
        EXPECT_LT(Rel(F[static_cast<std::size_t>(p.i)], p.F), 1e-7) << p.i;
        EXPECT_EQ(m->Distribution(x[static_cast<std::size_t>(p.i)]), F[static_cast<std::size_t>(p.i)]) << p.i;
    }
    ComputeKsAdStatistics(*m, s);
    EXPECT_NEAR(m->GetADStatistic(), kMlA2, 1e-5);
}

// Before: 0 at every argument at or below 1e-99, and the density of a shape
// just above 1 was 0 there.
TEST(FarRoads, GammaDistributionBelowOneEMinus99) {
    // mpmath: gammainc(0.01, 0, x, regularized=True) at the doubles x (4e-320
    // is held as 3.99996e-320).
    const struct {
        double x, p;
    } rows[] = {
        {1e-150, 0.031803232877622612}, {1e-300, 0.0010057065285003851}, {4e-320, 0.00064341594738577866}};
    auto g = Make(FamilyCode::Gamma, {0.0, 1.0, 0.01});
    for (const auto& r : rows) {
        EXPECT_LT(Rel(g->Distribution(r.x), r.p), 1e-9) << r.x;
        EXPECT_LT(Rel(1.0 - g->Survival(r.x), r.p), 1e-9) << r.x;
    }
    EXPECT_EQ(g->Distribution(0.0), 0.0);
    // x^0.001 e^-x / Gamma(1.001) at 1e-150.
    auto h = Make(FamilyCode::Gamma, {0.0, 1.0, 1.001});
    EXPECT_LT(Rel(h->Density(1e-150), 0.70835395742505192), 1e-12);
    EXPECT_EQ(h->Density(0.0), 0.0);
}

// The typed Gamma(0.01) with scale 1 is taken for these data; for data whose
// largest value (300) lies where its upper tail is far below 1e-99 it is
// refused, and the refusal says why (before: no cause).
TEST(FarRoads, TypedGammaOfShapeOneHundredthTakenOrRefusedWithItsCause) {
    const std::vector<double> x = TinyGammaData();
    const uCSample s = SampleOf(x);
    auto typed = CreateModel(FamilyCode::Gamma);
    EXPECT_EQ(Fit(*typed, s, {kStatusDefault, kStatusKnown, kStatusKnown}, {0.0, 1.0, 0.01}),
              FitResult::Fitted);
    EXPECT_EQ(FitRefusalReason(*typed, FitResult::Fitted).value, 0);

    std::vector<double> wide = x;
    wide.push_back(300.0);
    const uCSample w = SampleOf(wide);
    const int result = Fit(*typed, w, {kStatusDefault, kStatusKnown, kStatusKnown}, {0.0, 1.0, 0.01});
    EXPECT_EQ(result, FitResult::NumericallyDifficult);
    EXPECT_EQ(FitRefusalReason(*typed, result), kLargestValueBeyondTailReason);
    EXPECT_NE(LoadString(kLargestValueBeyondTailReason).find("below 1e-99"), std::string::npos);
    // The same data fitted again with a scale that reaches them: no cause left over.
    EXPECT_EQ(Fit(*typed, w, {kStatusDefault, kStatusKnown, kStatusKnown}, {0.0, 10.0, 0.01}),
              FitResult::Fitted);
    EXPECT_EQ(typed->RefusalReason().value, 0);
}
