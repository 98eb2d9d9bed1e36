// Distances from the location below 1e-99 taken as they are by the
// Weibull, Inverted Weibull, Log-Logistic and Log-Laplace families: four
// data sets of 1,000 values (the quantiles at (i - 0.5)/1000 of each family
// at a small shape, 53 to 112 of them below 1e-99, the smallest 1e-270 to
// 1e-127) fitted at the location 0 and at the given location -1e-110, in
// Normal and in High precision, against the maximum-likelihood fits from
// mpmath at 50 digits; the mean log-likelihood at given parameters, and the
// density, F and S at arguments below 1e-99 (make_far_tiny_fits.py beside
// this file).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

std::vector<double> TinyData(const char* name) {
    return ValuesOfFile(std::string(KV_TEST_DATA_DIR) + "/tiny_" + name + "_1000.txt");
}

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

constexpr double kGiven = -1.0; // a case's scale or shape that is estimated

// make_far_tiny_fits.py: the fitted scale and shape, with the given scale
// or shape (kGiven marks the estimated ones) at each location.
struct Case {
    const char* data;
    int code;
    double location, scale, shape; // the given ones; kGiven: estimated
    double fittedScale, fittedShape;
};
constexpr Case kCases[] = {
    {"weibull", FamilyCode::Weibull, 0.0, kGiven, kGiven, 9.9922597539757088e-51, 0.025019381842939393},
    {"weibull", FamilyCode::Weibull, 0.0, 1e-50, kGiven, 1e-50, 0.025019494270467225},
    {"weibull", FamilyCode::Weibull, 0.0, kGiven, 0.025, 9.8623197904461931e-51, 0.025},
    {"invweibull", FamilyCode::InvertedWeibull, 0.0, kGiven, kGiven, 1.0009683739642623e-82,
     0.020015505474351514},
    {"invweibull", FamilyCode::InvertedWeibull, 0.0, 1e-82, kGiven, 1e-82, 0.02001559541637378},
    {"invweibull", FamilyCode::InvertedWeibull, 0.0, kGiven, 0.02, 1.0174806276450385e-82, 0.02},
    {"invweibull", FamilyCode::InvertedWeibull, 0.0, 1.0, kGiven, 1.0, 0.0045574761340265415},
    {"loglogistic", FamilyCode::LogLogistic, 0.0, kGiven, kGiven, 1.0e-60, 0.025012149045095145},
    {"loglogistic", FamilyCode::LogLogistic, 0.0, kGiven, 0.025, 1.0e-60, 0.025},
    {"loglogistic", FamilyCode::LogLogistic, 0.0, 1e-60, kGiven, 1e-60, 0.025012149045095145},
    {"loglaplace", FamilyCode::LogLaplace, 0.0, kGiven, kGiven, 9.9999999999999997e-61, 0.025017336526723503},
    {"loglaplace", FamilyCode::LogLaplace, 0.0, 1e-60, kGiven, 1e-60, 0.025017336526723503},
    {"weibull", FamilyCode::Weibull, -1e-110, kGiven, kGiven, 1.4280479058309211e-50, 0.025523840710809431},
    {"weibull", FamilyCode::Weibull, -1e-110, 1e-50, kGiven, 1e-50, 0.025468684040926564},
    {"weibull", FamilyCode::Weibull, -1e-110, kGiven, 0.025, 1.0059859373454109e-50, 0.025},
    {"invweibull", FamilyCode::InvertedWeibull, -1e-110, kGiven, kGiven, 2.0047067794981147e-82,
     0.020677659750591544},
    {"invweibull", FamilyCode::InvertedWeibull, -1e-110, 1e-82, kGiven, 1e-82, 0.020745350077897413},
    {"invweibull", FamilyCode::InvertedWeibull, -1e-110, kGiven, 0.02, 3.8739633000714459e-82, 0.02},
    {"invweibull", FamilyCode::InvertedWeibull, -1e-110, 1.0, kGiven, 1.0, 0.0045729657407441467},
    {"loglogistic", FamilyCode::LogLogistic, -1e-110, kGiven, kGiven, 1.3501492379800293e-60,
     0.026114774980785942},
    {"loglogistic", FamilyCode::LogLogistic, -1e-110, kGiven, 0.025, 1.4022878052172114e-60, 0.025},
    {"loglogistic", FamilyCode::LogLogistic, -1e-110, 1e-60, kGiven, 1e-60, 0.026115522807400424},
    {"loglaplace", FamilyCode::LogLaplace, -1e-110, kGiven, kGiven, 9.9999999999999997e-61,
     0.025733200665866332},
    {"loglaplace", FamilyCode::LogLaplace, -1e-110, 1e-60, kGiven, 1e-60, 0.025733200665866332},
};

int StatusOf(double given) {
    return given == kGiven ? kStatusEstimate : kStatusKnown;
}
double ValueOf(double given) {
    return given == kGiven ? 0.0 : given;
}

} // namespace

// Before: every Weibull and Inverted Weibull fit with the shape estimated
// and every Log-Logistic fit was refused (2, not estimable from the data)
// at both precisions; the Log-Laplace shape at the location 0 came out
// 0.0250504 in place of 0.0250173 (each distance below 1e-99 of the scale
// counted as 1e-99 of it).  The fits of the scale alone passed.
TEST(FarRoads, WeibullTypeAndLogFamiliesFitDistancesBelowOneEMinus99AsTheyAre) {
    for (const bool high : {false, true}) {
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = high;
        const ScopedEngineSettings scoped(settings);
        for (const Case& c : kCases) {
            std::ostringstream what;
            what << c.data << " at " << c.location << ", scale " << c.scale << ", shape " << c.shape
                 << (high ? ", High" : ", Normal") << " precision (-1: estimated)";
            SCOPED_TRACE(what.str());
            const std::vector<double> x = TinyData(c.data);
            ASSERT_EQ(x.size(), 1000u);
            const uCSample s = SampleOf(x);
            auto m = CreateModel(c.code);
            const int r = Fit(*m, s, {kStatusKnown, StatusOf(c.scale), StatusOf(c.shape)},
                              {c.location, ValueOf(c.scale), ValueOf(c.shape)});
            EXPECT_EQ(r, FitResult::Fitted);
            if (r != FitResult::Fitted) continue;
            const Stored st = StoredOf(*m);
            EXPECT_EQ(st.value[0], c.location);
            // The Weibull-type shape solver stops at a relative step below
            // 1e-6 (WeibullShapeMle): the shape within 1e-6 (6.7e-7 the
            // largest seen), the scale, which takes it to the power
            // 1/shape, within 2e-5 (5.3e-6).
            const bool weibullType = c.code == FamilyCode::Weibull || c.code == FamilyCode::InvertedWeibull;
            EXPECT_LT(Rel(st.value[1], c.fittedScale), weibullType ? 2e-5 : 1e-8) << st.value[1];
            EXPECT_LT(Rel(st.value[2], c.fittedShape), weibullType ? 1e-6 : 1e-8) << st.value[2];
        }
    }
}

// Values spanning more than 308 powers of ten: five from 1e-245 to 1e-240
// added to the Inverted Weibull's data, whose reciprocals then lie up to
// 1e328 times below the largest: their logarithms relative to it are taken
// as ln y - ln ymax, where y/ymax is 0 or loses its digits (before: refused,
// 2; with y/ymax itself the scale came out 0.37 % off, the shape 2.7e-5).
TEST(FarRoads, InvertedWeibullFitsValuesSpanningMoreThanTheDoubles) {
    std::vector<double> x = TinyData("invweibull");
    for (const double v : {1e-245, 3e-244, 1e-243, 5e-242, 1e-240})
        x.push_back(v);
    auto m = CreateModel(FamilyCode::InvertedWeibull);
    ASSERT_EQ(Fit(*m, SampleOf(x), {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
              FitResult::Fitted);
    const Stored st = StoredOf(*m);
    // make_far_tiny_fits.py; the tolerances of the Weibull-type fits above.
    EXPECT_LT(Rel(st.value[1], 1.9883514588896596e-86), 2e-5) << st.value[1];
    EXPECT_LT(Rel(st.value[2], 0.010093953831895939), 1e-6) << st.value[2];
}

// Distances below the normal doubles (1e-310, 3e-315 and the smallest
// subnormal added to the Log-Laplace and Log-Logistic data) taken by their
// logarithms as they are: the Log-Laplace fit's ln u, from u = d/beta, and
// the Log-Logistic fit's ln d through LogMany keep every digit there (the
// subnormal d is exact and LogMany gives std::log's bits on it), against
// mpmath's maximum-likelihood fits (make_subnormal_distance_fits.py): the
// Log-Laplace's closed forms within 1e-15, the Log-Logistic within the
// 1e-8 of its solver above.  Checked and found to hold before this test.
TEST(FarRoads, TrueDigitsLogFamiliesFitSubnormalDistances) {
    const struct {
        const char* data;
        int code;
        double scale, shape, tolerance;
    } cases[] = {
        {"loglaplace", FamilyCode::LogLaplace, 8.867604854519608e-61, 0.024029666042427835, 1e-15},
        {"loglogistic", FamilyCode::LogLogistic, 6.94112774180174e-61, 0.024311440187851643, 1e-8},
    };
    for (const auto& c : cases) {
        std::vector<double> x = TinyData(c.data);
        for (const double v : {1e-310, 3e-315, 5e-324})
            x.push_back(v);
        std::sort(x.begin(), x.end());
        auto m = CreateModel(c.code);
        ASSERT_EQ(Fit(*m, SampleOf(x), {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
                  FitResult::Fitted)
            << c.data;
        const Stored st = StoredOf(*m);
        EXPECT_LT(Rel(st.value[1], c.scale), c.tolerance) << c.data << " " << st.value[1];
        EXPECT_LT(Rel(st.value[2], c.shape), c.tolerance) << c.data << " " << st.value[2];
    }
}

// The mean log-likelihood of each data set at the parameters it was drawn
// from, every distance's logarithm as it is (before: each standardised
// distance below 1e-99 counted as 1e-99: 132.823, -1.12e98, 132.350 and
// 132.722 in place of 132.940, 115.617, 132.467 and 132.774).  The second
// Log-Logistic row also has u^alpha above 1e99 (u up to 1e162), where
// ln(u^alpha + 1) is alpha ln u (before: 227.95592 for it; with that alone
// left as it was, 24.546 in place of -66.292).
TEST(FarRoads, WeibullTypeAndLogFamiliesLikelihoodOfDistancesBelowOneEMinus99) {
    const struct {
        const char* data;
        int code;
        double scale, shape, meanLogLikelihood;
    } rows[] = {
        {"weibull", FamilyCode::Weibull, 1e-50, 0.025, 132.94011055373128},
        {"invweibull", FamilyCode::InvertedWeibull, 1.0, 0.02, 115.61745991985548},
        {"loglogistic", FamilyCode::LogLogistic, 1e-60, 0.025, 132.46691918937604},
        {"loglogistic", FamilyCode::LogLogistic, 1e-90, 2.5, -66.291782690964061},
        {"loglaplace", FamilyCode::LogLaplace, 1e-60, 0.025, 132.77377192548279},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.data);
        const std::vector<double> x = TinyData(r.data);
        const uCSample s = SampleOf(x);
        auto m = Make(r.code, {0.0, r.scale, r.shape});
        m->LogLikelihood(s);
        EXPECT_LT(Rel(m->GetMeanLogLikelihood(), r.meanLogLikelihood), 1e-12) << m->GetMeanLogLikelihood();
    }
}

// The density, F and S at arguments below 1e-99 (the location 0, the scale
// 1); a density above 1e99 is the overflow value 1e99.  Before, the density
// was 0 at four of these arguments and 1e99 for the Log-Laplace's 15.65 (the
// densities that overflow, and F and S, were right already).
TEST(FarRoads, WeibullTypeAndLogFamiliesEvaluateArgumentsBelowOneEMinus99) {
    const struct {
        int code;
        double shape, x, density, F, S;
    } rows[] = {
        {FamilyCode::Weibull, 1.001, 1e-150, 0.70865373016852205, 7.0794578438413792e-151, 1.0},
        {FamilyCode::Weibull, 0.012, 1e-200, kOverflow, 0.0039731577450705426, 0.99602684225492946},
        {FamilyCode::InvertedWeibull, 0.02, 1e-130, 1.0122379562248303e-42, 1.2713133938500698e-173, 1.0},
        {FamilyCode::LogLogistic, 1.5, 1e-150, 1.5e-75, 1.0e-225, 1.0},
        {FamilyCode::LogLogistic, 0.025, 1e-150, kOverflow, 0.00017779632384970403, 0.9998222036761503},
        {FamilyCode::LogLaplace, 1.5, 1e-150, 7.5e-76, 5.0e-226, 1.0},
        {FamilyCode::LogLaplace, 0.99, 1e-150, 15.653274417833478, 1.5811388300841897e-149, 1.0},
        {FamilyCode::LogLaplace, 0.025, 1e-200, kOverflow, 5.0e-6, 0.999995},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " shape " + std::to_string(r.shape));
        auto m = Make(r.code, {0.0, 1.0, r.shape});
        EXPECT_LT(Rel(m->Density(r.x), r.density), 1e-12) << m->Density(r.x);
        EXPECT_LT(Rel(m->Distribution(r.x), r.F), 1e-12) << m->Distribution(r.x);
        EXPECT_LT(Rel(m->Survival(r.x), r.S), 1e-12) << m->Survival(r.x);
    }
}

// Where a double cannot hold what the fit is formed from, the fit is refused
// and says why: the Inverted Weibull fitted on the reciprocals of distances
// below 5.6e-309 (1e-310: its reciprocal exceeds 1.8e308), the Weibull with
// a given scale 1e10 over a distance of 1e-320 (the ratio is below the
// smallest double).  The Weibull itself takes the 1e-310 (before: each of
// these refused, 2, without a cause, the Weibull too).
TEST(FarRoads, WeibullTypeFitsRefuseWhatNoDoubleHoldsInWords) {
    std::vector<double> x = TinyData("weibull");
    x.push_back(1e-310);
    auto inverted = CreateModel(FamilyCode::InvertedWeibull);
    const int r =
        Fit(*inverted, SampleOf(x), {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0});
    EXPECT_EQ(r, FitResult::NotEstimableData);
    EXPECT_EQ(FitRefusalReason(*inverted, r).value, 90771);
    EXPECT_NE(LoadString(FitRefusalReason(*inverted, r)).find("5.6e-309"), std::string::npos);

    auto weibull = CreateModel(FamilyCode::Weibull);
    EXPECT_EQ(Fit(*weibull, SampleOf(x), {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
              FitResult::Fitted);
    EXPECT_EQ(weibull->RefusalReason().value, 0);

    x.push_back(1e-320);
    const int g = Fit(*weibull, SampleOf(x), {kStatusKnown, kStatusKnown, kStatusEstimate}, {0.0, 1e10, 0.0});
    EXPECT_EQ(g, FitResult::NotEstimableData);
    EXPECT_EQ(FitRefusalReason(*weibull, g).value, 90772);
    // The reason goes with the refusal: a fit taken afterwards clears it.
    EXPECT_EQ(Fit(*weibull, SampleOf(x), {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
              FitResult::Fitted);
    EXPECT_EQ(weibull->RefusalReason().value, 0);
}

// The families fitted on the reciprocals of the distances from the location
// take distances of at least 1e-99 only: below that, or on the location,
// they are refused and say why (before: refused, 2, with no cause).  The
// cause goes with that refusal alone: a later fit, and a failed location
// search whose trial locations met it, carry none.
TEST(FarRoads, ReciprocalFamiliesRefuseDistancesBelowOneEMinus99InWords) {
    std::vector<double> x;
    for (int i = 1; i <= 100; ++i)
        x.push_back(double(i));
    std::vector<double> tiny = x;
    tiny.push_back(1e-150);
    for (const int family :
         {FamilyCode::InverseGaussian, FamilyCode::Wald, FamilyCode::RandomWalk, FamilyCode::PearsonV}) {
        SCOPED_TRACE(family);
        auto m = CreateModel(family);
        const bool wald = family == FamilyCode::Wald;
        const std::vector<int> st = wald ? std::vector<int>{kStatusKnown, kStatusEstimate}
                                         : std::vector<int>{kStatusKnown, kStatusEstimate, kStatusEstimate};
        const std::vector<double> v(st.size(), 0.0);
        const int r = Fit(*m, SampleOf(tiny), st, v);
        EXPECT_EQ(r, FitResult::NotEstimableData);
        EXPECT_EQ(FitRefusalReason(*m, r).value, 90773);
        EXPECT_EQ(Fit(*m, SampleOf(x), st, v), FitResult::Fitted);
        EXPECT_EQ(m->RefusalReason().value, 0);
    }
    EXPECT_NE(LoadString(StringId{90773}).find("1e-99"), std::string::npos);
}

// The automated fitting at the location 0 offers these families for data
// holding values below 1e-99, each model the family's own fit, in Normal
// and in High precision; in High precision the Inverted Weibull's location
// search, whose trial fits take such distances too, is taken.  (Before:
// the Weibull, Inverted Weibull and Log-Logistic were left out at the
// location 0, "not possible to estimate", and the Inverted Weibull's
// location search failed.)  The Weibull's fits to the other three data sets
// have shapes below 0.0238, where it puts probability beyond 1e99: they are
// offered too (before, refused as numerically difficult whatever the data).
TEST(FarRoads, AutomatedFittingOffersTheWeibullTypeAndLogFamiliesForValuesBelowOneEMinus99) {
    const std::vector<int> all = {FamilyCode::Weibull, FamilyCode::InvertedWeibull, FamilyCode::LogLogistic,
                                  FamilyCode::LogLaplace};
    const struct {
        const char* data;
        std::vector<int> offered;
    } rows[] = {{"weibull", all}, {"invweibull", all}, {"loglogistic", all}, {"loglaplace", all}};
    for (const bool high : {false, true}) {
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = high;
        const ScopedEngineSettings scoped(settings);
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.data) + (high ? ", High" : ", Normal"));
            const std::vector<double> x = TinyData(r.data);
            const uCSample s = SampleOf(x);
            ModelList models, none;
            LeftOutFamilies leftOut;
            double smallestAD = 1e99;
            FitCandidateFamiliesBatch(100, FIT_NONNEGATIVE_ZERO, none, s, models, 0, kNoTailCheck,
                                      &smallestAD, 0.0, 1.1e99, &leftOut);
            for (const int code : r.offered) {
                SCOPED_TRACE(code);
                const auto m = std::find_if(models.begin(), models.end(),
                                            [&](const auto& p) { return p->GetFamilyCode() == code; });
                ASSERT_NE(m, models.end());
                auto direct = CreateModel(code);
                ASSERT_EQ(Fit(*direct, s, {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
                          FitResult::Fitted);
                const Stored a = StoredOf(**m), b = StoredOf(*direct);
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(a.value[i], b.value[i]) << i;
                for (const LeftOutFamily& f : leftOut)
                    EXPECT_NE(f.familyCode, code) << LeftOutLine(f);
            }
        }
    }

    EngineSettings settings = GetEngineSettings();
    settings.highPrecision = true;
    const ScopedEngineSettings scoped(settings);
    const std::vector<double> x = TinyData("invweibull");
    const uCSample s = SampleOf(x);
    auto searched = CreateModel(FamilyCode::InvertedWeibull);
    std::vector<int> status;
    ASSERT_EQ(Fit(*searched, s, {kStatusEstimate, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}, nullptr,
                  &status),
              FitResult::Fitted);
    const Stored st = StoredOf(*searched);
    // (The search's location, 5.6e-127, is below 0.0001 for positive data:
    // 0, as the search's rule has it.)
    EXPECT_EQ(status[0], kStatusOPT);
    EXPECT_EQ(st.value[0], 0.0);
    auto given = CreateModel(FamilyCode::InvertedWeibull);
    ASSERT_EQ(Fit(*given, s, {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
              FitResult::Fitted);
    EXPECT_EQ(StoredOf(*given).value[1], st.value[1]);
    EXPECT_EQ(StoredOf(*given).value[2], st.value[2]);
}
