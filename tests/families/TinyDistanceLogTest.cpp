// Every road through DistanceLog with a distance below 1e-99, against
// mpmath at 50 digits (make_tiny_distance_logs.py beside this file): the
// triangular's log-likelihood at values within 1e-150 and less of either
// end, and the exact interval of a Pearson Type V scale whose gamma quantile
// is 4.5e-131.  A logarithm floored at 1e-99 (-227.95592) would move each
// by far more than the bounds here.  (The Pearson Type VI's mean logarithms
// take DistanceLog of 1 + z only, never below 1.)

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

TEST(SoundFits, TriangularLikelihoodTakesDistancesBelowOneEMinus99AsTheyAre) {
    const struct {
        const char* what;
        std::vector<double> stored; // lower, upper, mode
        std::vector<double> x;
        double meanLogLikelihood;
    } rows[] = {
        {"near the lower end", {0.0, 2.0, 1.0}, {1e-150, 1e-200, 1.0, 1.5}, -201.64948243211898},
        {"near the upper end", {-2.0, 0.0, -1.0}, {-1.5, -1e-150, -1e-250}, -307.24239479272607},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<uCModel> m = Make(FamilyCode::Triangular, r.stored);
        m->LogLikelihood(SampleOf(r.x));
        EXPECT_NEAR(m->GetMeanLogLikelihood(), r.meanLogLikelihood, 1e-13 * std::fabs(r.meanLogLikelihood));
    }
}

TEST(SoundFits, PearsonVScaleIntervalFromAGammaQuantileBelowOneEMinus99) {
    std::vector<double> x;
    for (int i = 1; i <= 10; ++i)
        x.push_back(i);
    const uCSample s = SampleOf(x);
    std::unique_ptr<uCModel> m = CreateModel(FamilyCode::PearsonV);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {kStatusKnown, kStatusEstimate, kStatusKnown}, {0.0, 0.0, 0.001}, &out),
              FitResult::Fitted);
    EXPECT_NEAR(out[1], 0.003414171521474055, 1e-14);
    const Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    // The gamma(0.01) quantiles' own accuracy, 1e-8 relative.
    EXPECT_NEAR(r.intervals[1].lower, 1.5246102489708818e-131, 1e-7 * 1.5246102489708818e-131);
    EXPECT_NEAR(r.intervals[1].upper, 0.0011480575091651886, 1e-7 * 0.0011480575091651886);
}
