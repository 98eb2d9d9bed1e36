// The Erlang's High-precision search over whole shapes on counts of a
// Poisson(1e8) taken as real: the shapes' searches run on the engine
// threads left idle, from inside a run's piece too, and the fit is the same
// to the bit as on one thread.  (Its speed: bench/poisson_counts_batch_bench.cpp;
// the large-shape expansion's accuracy near the mean, where it now sums only
// the terms it needs: LargeCountTailsTest.cpp against mpmath.)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/OrderedTasks.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// round(1e8 + 1e4 z), z standard normal by Box-Muller from a 64-bit LCG.
std::vector<double> PoissonLikeCounts(int n, std::uint64_t seed) {
    std::uint64_t state = seed;
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (static_cast<double>(state >> 11) + 0.5) * 0x1.0p-53;
    };
    std::vector<double> x;
    while (static_cast<int>(x.size()) < n) {
        const double r = std::sqrt(-2.0 * std::log(uniform())), t = 2.0 * std::numbers::pi * uniform();
        x.push_back(std::round(1e8 + 1e4 * r * std::cos(t)));
        x.push_back(std::round(1e8 + 1e4 * r * std::sin(t)));
    }
    x.resize(static_cast<std::size_t>(n));
    return x;
}

struct ErlangFit {
    int result = -1;
    Stored stored;
    double a2 = 0.0;
};
ErlangFit FitErlang(const uCSample& s) {
    auto m = CreateModel(FamilyCode::Erlang);
    ErlangFit f;
    f.result = Fit(*m, s, {0, 0, 0}, {0.0, 0.0, 0.0});
    f.stored = StoredOf(*m);
    f.a2 = m->HasADStatistic() ? m->GetADStatistic() : -1.0;
    return f;
}
void ExpectSame(const ErlangFit& a, const ErlangFit& b) {
    EXPECT_EQ(a.result, b.result);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.stored.value[i], b.stored.value[i]) << i;
        EXPECT_EQ(a.stored.status[i], b.stored.status[i]) << i;
    }
    EXPECT_EQ(a.a2, b.a2);
}

} // namespace

TEST(RoadTen, ErlangShapesNearOneHundredMillionSameOnIdleThreadsAsOnOne) {
    const std::vector<double> x = PoissonLikeCounts(10000, 117);
    const uCSample s = SampleOf(x);
    EngineSettings settings;
    settings.highPrecision = true;
    settings.threads = 1;
    ErlangFit one;
    {
        const ScopedEngineSettings scope(settings);
        one = FitErlang(s);
    }
    ASSERT_EQ(one.result, FitResult::Fitted);
    // The gamma's searched location lies far below the data (1.3e6 for
    // values near 1e8 with a spread of 1e4): whole shapes near 1e8, whose
    // distribution function takes the large-shape expansion at every value.
    EXPECT_GT(one.stored.value[2], 1e7);
    EXPECT_EQ(one.stored.value[2], std::floor(one.stored.value[2]));

    settings.threads = 0;
    const ScopedEngineSettings scope(settings);
    // Alone: below the size from which a fit is spread, the shapes go to
    // the idle threads.
    ExpectSame(FitErlang(s), one);
    // Inside the pieces of a run (as the automated fitting's candidates).
    std::vector<ErlangFit> inRun(3);
    RunOrderedTasks(
        3, 3, {}, [&](int i) { inRun[static_cast<std::size_t>(i)] = FitErlang(s); },
        [](int) { return true; });
    for (const ErlangFit& f : inRun)
        ExpectSame(f, one);
}

// The pieces handed to idle threads run once each, whatever the threads.
TEST(RoadTen, PiecesOnIdleThreadsRunOnceEach) {
    EngineSettings settings;
    settings.threads = 0;
    const ScopedEngineSettings scope(settings);
    for (int count : {0, 1, 2, 11, 40}) {
        std::vector<int> runs(static_cast<std::size_t>(count), 0);
        RunPiecesOnIdleThreads(count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
        for (int r : runs)
            EXPECT_EQ(r, 1) << count;
    }
}
