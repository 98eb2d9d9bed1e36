// A fit that its family's own check refuses (the Weibull and the Rayleigh
// whose largest value lies beyond their upper tail, the Pearson Type V of a
// shape beyond what a double carries or whose smallest value lies beyond its
// lower tail, the gamma types) carries the check's cause as its refusal
// reason, in either precision, as loading tells it: every road that tells
// of the fit (the fitting dialog, the automated fitting's families left out,
// the batch) then names the true cause rather than numerical difficulties.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

// 200 values 1e6 + (i mod 20) - 9.5: the reciprocals of their distances
// from 0 have a coefficient of variation near 5.8e-6, so a gamma or an
// inverted gamma at location 0 needs a shape near 1/cv^2 = 3e10.
std::vector<double> NearOneMillion() {
    std::vector<double> x;
    for (int i = 0; i < 200; ++i)
        x.push_back(1e6 + double(i % 20) - 9.5);
    return x;
}

std::vector<double> OneToTwenty() {
    std::vector<double> x;
    for (int i = 1; i <= 20; ++i)
        x.push_back(double(i));
    return x;
}

// The moment estimate of the shape of the reciprocals' gamma, mean^2/var,
// computed here apart from the program's fit.
double ReciprocalsMomentShape(const std::vector<double>& x) {
    double m = 0.0, v = 0.0;
    for (double d : x)
        m += 1.0 / d;
    m /= double(x.size());
    for (double d : x)
        v += (1.0 / d - m) * (1.0 / d - m);
    v /= double(x.size());
    return m * m / v;
}

struct CauseCase {
    const char* what;
    int code;
    std::vector<double> data;
    std::vector<int> status; // user form
    std::vector<double> values;
    StringId cause;
};

} // namespace

TEST(SoundFitsRefusals, EveryCheckRefusalCarriesItsFamilysCause) {
    // Independent checks of what each cause says of its case.
    // Weibull(0, 1, 2) and Rayleigh(0, 1): S(20) = e^-400, below 1e-99 = e^-227.96.
    EXPECT_LT(-400.0, std::log(1e-99));
    // Pearson V(0, 1e4, 1): F(1) = Q(1, 1e4) = e^-10000.
    EXPECT_LT(-1e4, std::log(1e-99));
    // The inverted gamma's shape at location 0 for the data near 1e6.
    EXPECT_GT(ReciprocalsMomentShape(NearOneMillion()), 1e10);

    const std::vector<CauseCase> cases = {
        {"Weibull given, largest value beyond its tail",
         FC::Weibull,
         OneToTwenty(),
         {kStatusKnown, kStatusKnown, kStatusKnown},
         {0.0, 1.0, 2.0},
         kLargestValueBeyondTailReason},
        {"Rayleigh given, largest value beyond its tail",
         FC::Rayleigh,
         OneToTwenty(),
         {kStatusKnown, kStatusKnown},
         {0.0, 1.0},
         kLargestValueBeyondTailReason},
        {"Pearson V at location 0, shape beyond a double's digits",
         FC::PearsonV,
         NearOneMillion(),
         {kStatusKnown, kStatusEstimate, kStatusEstimate},
         {0.0, 0.0, 0.0},
         kShapeBeyondDigitsReason},
        {"Pearson V given, smallest value beyond its lower tail",
         FC::PearsonV,
         OneToTwenty(),
         {kStatusKnown, kStatusKnown, kStatusKnown},
         {0.0, 1e4, 1.0},
         kSmallestValueBeyondTailReason},
        {"Gamma at location 0, shape beyond a double's digits",
         FC::Gamma,
         NearOneMillion(),
         {kStatusKnown, kStatusEstimate, kStatusEstimate},
         {0.0, 0.0, 0.0},
         kShapeBeyondDigitsReason},
        {"Erlang at location 0, shape beyond a double's digits",
         FC::Erlang,
         NearOneMillion(),
         {kStatusKnown, kStatusEstimate, kStatusEstimate},
         {0.0, 0.0, 0.0},
         kShapeBeyondDigitsReason},
    };
    for (const bool high : {false, true}) {
        EngineSettings es = GetEngineSettings();
        es.highPrecision = high;
        const ScopedEngineSettings scoped(es);
        for (const CauseCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (high ? ", High precision" : ", Normal precision"));
            const uCSample s = SampleOf(c.data);
            auto m = CreateModel(c.code);
            ASSERT_NE(m, nullptr);
            const int result = Fit(*m, s, c.status, c.values);
            ASSERT_EQ(result, FitResult::NumericallyDifficult);
            EXPECT_EQ(m->CheckFitCause(s), c.cause);
            EXPECT_EQ(FitRefusalReason(*m, result), c.cause);
            EXPECT_EQ(m->RefusalReason(), c.cause);
        }
    }
}

// A refused fit leaves no cause behind for the next fit of the same model,
// and a fit the family takes has none.
TEST(SoundFitsRefusals, ACauseDoesNotOutliveItsFit) {
    const uCSample s = SampleOf(OneToTwenty());
    auto m = CreateModel(FC::Weibull);
    const int refused = Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown}, {0.0, 1.0, 2.0});
    ASSERT_EQ(refused, FitResult::NumericallyDifficult);
    EXPECT_EQ(m->RefusalReason(), kLargestValueBeyondTailReason);
    EXPECT_EQ(Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown}, {0.0, 10.0, 2.0}), FitResult::Fitted);
    EXPECT_EQ(m->RefusalReason().value, 0);
    EXPECT_EQ(FitRefusalReason(*m, FitResult::Fitted).value, 0);
    // A refusal for another cause (a given location above the smallest
    // value) is not told as the check's.
    ASSERT_EQ(Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown}, {0.0, 1.0, 2.0}),
              FitResult::NumericallyDifficult);
    const int inconsistent = Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown}, {5.0, 1.0, 2.0});
    EXPECT_EQ(inconsistent, FitResult::Inconsistent);
    EXPECT_EQ(FitRefusalReason(*m, inconsistent).value, 0);
}
