// Cancel heard inside the fits: the searches of a High-precision fit (end
// points, locations, a pair of them) and the likelihood's maximisation ask
// whether the user pressed Cancel before every trial, and a cancelled
// search gives no result.  Promptness is counted in trial fits, not timed.
#include <gtest/gtest.h>

#include <boost/math/distributions/beta.hpp>
#include <boost/math/distributions/gamma.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "families/Beta.h"
#include "families/Gamma.h"
#include "families/JohnsonSB.h"
#include "families/JohnsonSU.h"
#include "tests/support/AutoFitTestKit.h"

using namespace kv;

namespace {

namespace FC = FamilyCode;

// The trial fits the searches made (every EstimateGivenLocation of a
// counting family).
std::atomic<int> g_trials{0};

template <class Family> class CountingFamily final : public Family {
public:
    static std::unique_ptr<uCModel> Make() { return std::make_unique<CountingFamily>(); }
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override {
        ++g_trials;
        return Family::EstimateGivenLocation(sample, status, values);
    }
};

// The user presses Cancel once `at` trial fits were made; safe to ask from
// any thread, as the runner's sink is.
class CancelAfterTrials final : public ProgressSink {
public:
    explicit CancelAfterTrials(int n) : at(n) {}
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override { ++steps; }
    bool Cancelled() const override { return g_trials.load() >= at; }
    int at;
    std::atomic<int> steps{0};
};

// A sink whose Cancel was pressed before the work started.
class Pressed final : public ProgressSink {
public:
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override {}
    bool Cancelled() const override { return true; }
};

} // namespace

// The golden-section search and the search over a pair end before the next
// evaluation once Cancel is heard, with their own result; without a source,
// or with one not pressed, they run as before.
TEST(CancelInsideFits, SoundFitsSearchesEndAtTheNextEvaluation) {
    struct Case {
        int pressAt; // evaluations before Cancel; -1: never
        bool nested;
    };
    for (const Case c : {Case{0, false}, Case{3, false}, Case{-1, false}, Case{0, true}, Case{7, true},
                         Case{150, true}, Case{-1, true}}) {
        SCOPED_TRACE(testing::Message() << c.pressAt << (c.nested ? " nested" : ""));
        std::atomic<int> made{0};
        class AfterEvaluations final : public ProgressSink {
        public:
            AfterEvaluations(const std::atomic<int>& count, int at) : count_(count), at_(at) {}
            void Start(int) override {}
            void SetTask(const std::string&) override {}
            void Step() override {}
            bool Cancelled() const override { return at_ >= 0 && count_.load() >= at_; }

        private:
            const std::atomic<int>& count_;
            int at_;
        } sink(made, c.pressAt);
        const ScopedCancelSource source(sink);
        double x = 0.0, y = 0.0;
        int result = -1;
        if (c.nested) {
            const PairObjective f = [&](double a, double b) -> std::optional<double> {
                ++made;
                return (a - 0.3) * (a - 0.3) + (b - 0.6) * (b - 0.6);
            };
            result = NestedGoldenSearch(SearchAxis{false, 0.0, 0.0, 1.0, 1e-12},
                                        SearchAxis{false, 0.0, 0.0, 1.0, 1e-12}, f, &x, &y);
        } else {
            const SearchObjective f = [&](double a) -> std::optional<double> {
                ++made;
                return (a - 0.3) * (a - 0.3);
            };
            result = GoldenSectionMinimize(0.0, 1.0, 1e-12, f, &x);
        }
        if (c.pressAt < 0) {
            EXPECT_EQ(result, kSolverOk);
            EXPECT_NEAR(x, 0.3, 1e-5);
            if (c.nested) {
                EXPECT_NEAR(y, 0.6, 1e-5);
            }
        } else {
            EXPECT_EQ(result, kSolverCancelled);
            EXPECT_EQ(made.load(), c.pressAt);
            EXPECT_TRUE(CancelRequested());
        }
    }
    EXPECT_FALSE(CancelRequested()); // the scope is closed
}

// A High-precision automated fit of the bounded families with their end
// points estimated: Cancel pressed during the first candidate's search of
// its end points ends the run within a trial fit or two (before, the search
// went on to its end and the run stopped between candidates), nothing of
// the cancelled candidate is taken or left out, and the element is as it
// was.
TEST(CancelInsideFits, SoundFitsBoundedEndPointSearchesHearCancel) {
    const ScopedModelCreator beta(FC::Beta, &CountingFamily<uCF_Beta>::Make);
    const ScopedModelCreator sb(FC::JohnsonSB, &CountingFamily<uCF_Johnson_SB>::Make);
    const ScopedEngineSettings high(EngineSettings{true});
    const boost::math::beta_distribution<double> d(2.5, 4.0);
    uCSample data = autofittest::QuantileData(d, 2000);
    const std::vector<double> values(data.m_pValues, data.m_pValues + data.m_nCount);
    ModelList elementModels;
    {
        auto normal = CreateModel(FC::Normal);
        int st[kMaxParameters] = {kStatusKnown, kStatusKnown};
        double v[kMaxParameters] = {0.4, 0.2};
        ASSERT_EQ(normal->Estimate(data, st, v), 0);
        elementModels.push_back(std::move(normal));
    }
    const auto parameters = [](const uCModel& m) {
        int n = 0, st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        m.GetParameters(&n, st, v, 0);
        return std::vector<double>(v, v + n);
    };
    const std::vector<double> normal = parameters(*elementModels[0]);
    for (const int pressAt : {1, 5, 40}) {
        SCOPED_TRACE(pressAt);
        g_trials = 0;
        CancelAfterTrials progress(pressAt);
        ModelList newModels;
        LeftOutFamilies leftOut;
        double smallestAD = 1e99;
        const AutoFitPass passes[] = {{FIT_BOUNDED_ESTIMATED, kNoTailCheck}};
        const int total = FitCandidatePasses(passes, elementModels, data, progress, newModels, 0, -1.1e99,
                                             1.1e99, &smallestAD, &leftOut);
        EXPECT_EQ(total, 3);
        // One trial in hand when Cancel is pressed, and one more search
        // level may be starting its own: the run ends there.
        EXPECT_LE(g_trials.load(), pressAt + 2);
        EXPECT_EQ(progress.steps.load(), 0);
        EXPECT_TRUE(newModels.empty());
        EXPECT_TRUE(leftOut.empty());
        EXPECT_EQ(smallestAD, 1e99);
        ASSERT_EQ(elementModels.size(), 1u);
        EXPECT_EQ(parameters(*elementModels[0]), normal);
        EXPECT_EQ(std::vector<double>(data.m_pValues, data.m_pValues + data.m_nCount), values);
        EXPECT_EQ(data.m_bFitLimitsSet, 0);
    }
    // Not pressed: the same run fits the families whole.
    g_trials = 0;
    CancelAfterTrials never(1 << 30);
    ModelList newModels;
    double smallestAD = 1e99;
    const AutoFitPass passes[] = {{FIT_BOUNDED_ESTIMATED, kNoTailCheck}};
    FitCandidatePasses(passes, elementModels, data, never, newModels, 0, -1.1e99, 1.1e99, &smallestAD);
    EXPECT_GT(g_trials.load(), 100);
    EXPECT_GE(newModels.size(), 2u);
}

// Each fit that searches or maximises gives no model once Cancel is heard:
// the end points of the Beta and the Johnson SB, the locations of the Gamma,
// the Erlang (its whole-shape search) and the Pearson Type VI (High
// precision), the Johnson SU's likelihood maximisation (Normal precision)
// and its search (High).
TEST(CancelInsideFits, SoundFitsEveryLongFitEndsWithoutAModel) {
    const boost::math::gamma_distribution<double> g(3.0, 2.0);
    const boost::math::beta_distribution<double> b(2.5, 4.0);
    uCSample positive = autofittest::QuantileData(g, 1.0, 3000);
    uCSample unit = autofittest::QuantileData(b, 3000);
    struct Case {
        int code;
        bool high;
        uCSample* data;
    };
    for (const Case c :
         {Case{FC::Beta, true, &unit}, Case{FC::JohnsonSB, true, &unit}, Case{FC::Gamma, true, &positive},
          Case{FC::Erlang, true, &positive}, Case{FC::PearsonVI, true, &positive},
          Case{FC::JohnsonSU, false, &positive}, Case{FC::JohnsonSU, true, &positive}}) {
        SCOPED_TRACE(testing::Message() << c.code << (c.high ? " High" : " Normal"));
        const ScopedEngineSettings precision(EngineSettings{c.high});
        {
            // Not cancelled, the fit is made.
            auto m = CreateModel(c.code);
            int st[kMaxParameters] = {};
            double v[kMaxParameters] = {};
            EXPECT_EQ(m->Estimate(*c.data, st, v), 0);
        }
        Pressed pressed;
        const ScopedCancelSource source(pressed);
        auto m = CreateModel(c.code);
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        EXPECT_NE(m->Estimate(*c.data, st, v), 0);
    }
}

// Two callers fitting at once each open a scope, and their scopes may end
// in either order.  Once both ended, no scope is left asking a sink: the
// first scope's end used to put back "none" and the second's the first's
// sink, which is gone by then (heap corruption in the two-callers test on
// the scalar path).
TEST(CancelInsideFits, SoundFitsScopesEndedOutOfOrderLeaveNoSinkBehind) {
    Pressed first;
    NullProgress second;
    auto a = std::make_unique<ScopedCancelSource>(first);
    auto b = std::make_unique<ScopedCancelSource>(second);
    EXPECT_TRUE(CancelRequested()); // the first caller's Cancel is heard
    a.reset();
    EXPECT_FALSE(CancelRequested()); // only the second's scope is open
    b.reset();
    EXPECT_FALSE(CancelRequested());
}
