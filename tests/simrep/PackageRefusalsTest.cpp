// The refusals of the packages built over the family-row tables, through the
// road a dialog takes: the message of the result code on the recording
// notifier, no table window, and for the breakdown refusal its own message.

#include <algorithm>
#include <limits>
#include <memory>

#include "PackageGoldenKit.h"
#include "simrep/GpssH.h"
#include "simrep/SupportManifest.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

const std::string kNotAvailable =
    "warning: This distribution is not available in the current version of your simulation software.";
const std::string kNotFeasible = "warning: An appropriate generator is available in your software, but the "
                                 "required parameter values are not feasible.";
} // namespace

TEST(PackageRefusals, MessagesOnTheModelRoad) {
    struct Case {
        int number;
        const char* className;
        RepModelData model;
        int result;
        std::string message;
    };
    const RepModelData hyper = Model(fc::Hypergeometric, {50, 20, 10});
    const RepModelData cauchy = Model(fc::Cauchy, {1, 2});
    const RepModelData bigLognormal = Model(fc::Lognormal, {0, 66, 3});
    const std::vector<Case> cases = {
        {8, "uCS_MicroSaint", cauchy, RepResult::NotAvailable, kNotAvailable},
        {8, "uCS_MicroSaint", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {9, "uCS_OPNET", hyper, RepResult::NotAvailable, kNotAvailable},
        {9, "uCS_OPNET", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {10, "uCS_ProcessModel", cauchy, RepResult::NotAvailable, kNotAvailable},
        {10, "uCS_ProcessModel", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {14, "uCS_MARROWGATE", cauchy, RepResult::NotAvailable, kNotAvailable},
        {14, "uCS_MARROWGATE", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {16, "uCS_SLX", hyper, RepResult::NotAvailable, kNotAvailable},
        {16, "uCS_SLX", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {20, "uCS_WAM", hyper, RepResult::NotAvailable, kNotAvailable},
        {20, "uCS_WAM", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {21, "uCS_eMPlant", cauchy, RepResult::NotAvailable, kNotAvailable},
        {21, "uCS_eMPlant", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {22, "uCS_SES", hyper, RepResult::NotAvailable, kNotAvailable},
        {23, "uCS_SimScript", hyper, RepResult::NotAvailable, kNotAvailable},
        {23, "uCS_SimScript", bigLognormal, RepResult::NotFeasible, kNotFeasible},
        {24, "uCS_GPSSH", hyper, RepResult::NotAvailable, kNotAvailable},
        {24, "uCS_GPSSH", bigLognormal, RepResult::NotFeasible, kNotFeasible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        RecordingNotifier notes;
        int opened = 0;
        TableFixture f;
        const RepOpenTable open = [&]() -> RepTable* {
            ++opened;
            return &f.rep;
        };
        std::unique_ptr<uCSimulation> object;
        EXPECT_EQ(RunModelRepresentation(c.number, c.model, open, object), c.result);
        ASSERT_TRUE(object);
        EXPECT_STREQ(object->ClassName(), c.className);
        EXPECT_EQ(notes.log, std::vector<std::string>{c.message});
        EXPECT_EQ(opened, 0);
    }
    // HyPerformix Workbench takes every lognormal: its support function gets the log-scale values.
    auto ses = CreateRepresentation(22);
    EXPECT_EQ(ses->RepresentModel(bigLognormal), RepResult::Built);
    // The second GPSS/H syntax refuses as the first.
    uCS_GPSSH3 gpssh3;
    EXPECT_EQ(gpssh3.RepresentModel(hyper), RepResult::NotAvailable);
    EXPECT_EQ(gpssh3.RepresentModel(bigLognormal), RepResult::NotFeasible);
}

TEST(PackageRefusals, EveryBreakdownPairBuiltButOpnets) {
    for (int number : {8, 10, 14, 16, 20, 21, 22, 23, 24}) {
        SCOPED_TRACE(number);
        RecordingNotifier notes;
        TableFixture f(54510_sid);
        std::unique_ptr<uCSimulation> object;
        EXPECT_EQ(RunBreakdownRepresentation(
                      number, GammaModel(0.5, 1, 2), GammaModel(0, 2, 3), "Machine 1",
                      [&]() -> RepTable* { return &f.rep; }, object),
                  RepResult::Built);
        EXPECT_EQ(notes.log, (std::vector<std::string>{"status: Formatting...", "status cleared"}));
    }
}

// A model whose values are not finite numbers gets no generator from any
// package: NotFeasible with its message, through
// the one refusal every package applies first (the batch calls Represent for
// every model, the dialogs through RunModelRepresentation).
TEST(PackageRefusals, NonFiniteValuesAreNeverWritten) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Real models set directly (as the engine's interface can), with their
    // natural form; and views of stored values alone.
    std::vector<std::unique_ptr<uCModel>> models;
    auto real = [&](int code, std::vector<double> stored) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        int st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        std::copy(stored.begin(), stored.end(), v);
        m->SetParameters(st, v);
        models.push_back(std::move(m));
    };
    real(fc::Gamma, {0, kInf, 2});
    real(fc::Normal, {kNaN, 1});
    const std::vector<RepModelData> data = {Model(fc::Gamma, {0, 2, kInf}), Model(fc::Logistic, {kNaN, kNaN}),
                                            Model(fc::Normal, {kNaN, 1}), Model(fc::Lognormal, {0, -kInf, 1}),
                                            Model(fc::Triangular, {0, kInf, 1})};
    std::vector<std::unique_ptr<RepModelView>> views;
    for (const auto& m : models)
        views.push_back(std::make_unique<ModelView>(*m));
    for (const RepModelData& d : data)
        views.push_back(std::make_unique<RepModelData>(d));
    for (const RepresentationInfo& info : RepresentationTable()) {
        SCOPED_TRACE(info.className);
        if (!CreateRepresentation(info.number)->IsAvailable()) continue;
        for (const auto& view : views) {
            const RepModelView& m = *view;
            SCOPED_TRACE(m.FamilyCode());
            auto rep = CreateRepresentation(info.number);
            EXPECT_EQ(rep->Represent(m), RepResult::NotFeasible);
            RecordingNotifier notes;
            int opened = 0;
            TableFixture f;
            std::unique_ptr<uCSimulation> object;
            EXPECT_EQ(RunModelRepresentation(
                          info.number, m,
                          [&]() -> RepTable* {
                              ++opened;
                              return &f.rep;
                          },
                          object),
                      RepResult::NotFeasible);
            EXPECT_EQ(notes.log, std::vector<std::string>{kNotFeasible});
            EXPECT_EQ(opened, 0);
        }
    }
    EXPECT_EQ(RefuseUnusableModel(Model(fc::Weibull, {0, 1, 2})), RepResult::Built);
    real(fc::Weibull, {0, 1, 2});
    EXPECT_EQ(RefuseUnusableModel(ModelView(*models.back())), RepResult::Built);
    EXPECT_EQ(RefuseUnusableModel(Model(fc::Normal, {-3, 1})), RepResult::Built);
}

// A real model of a continuous family whose scale is zero or negative (its
// quartiles do not rise) gets no generator: NotFeasible, before any package
// rule.  The same families with a sound scale, and a discrete model whose
// quartiles coincide, are accepted.  Stored forms: location and scale first,
// then shapes; the Lognormal's are location, mean and deviation of the log;
// the Uniform's its two end points.
TEST(PackageRefusals, ZeroAndNegativeScalesAreNeverWritten) {
    struct Case {
        int code;
        std::vector<double> stored;
        bool refused;
    };
    const Case cases[] = {
        {fc::Normal, {5, 2}, false},
        {fc::Normal, {5, 0}, true},
        {fc::Normal, {5, -1}, true},
        {fc::Logistic, {0, 1}, false},
        {fc::Logistic, {0, 0}, true},
        {fc::Laplace, {1, 0.5}, false},
        {fc::Laplace, {1, 0}, true},
        {fc::Exponential, {0, 2}, false},
        {fc::Exponential, {0, 0}, true},
        {fc::Weibull, {0, 1, 2}, false},
        {fc::Weibull, {1, 0, 2}, true},
        {fc::Gamma, {0, 2, 3}, false},
        {fc::Gamma, {0, 0, 3}, true},
        {fc::Lognormal, {0, 0, 1}, false},
        {fc::Lognormal, {0, 0, 0}, true},
        {fc::Uniform, {0, 1}, false},
        {fc::Uniform, {1, 1}, true},
        // A Poisson with a small mean has all its quartiles at 0, and is sound.
        {fc::Poisson, {0.01}, false},
    };
    const int arena = 19; // a package with rows for every family above
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.refused ? " refused" : " accepted"));
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        ASSERT_TRUE(m);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        std::copy(c.stored.begin(), c.stored.end(), values);
        m->SetParameters(status, values);
        const ModelView view(*m);
        EXPECT_EQ(view.WithoutSpread(), c.refused);
        EXPECT_EQ(RefuseUnusableModel(view), c.refused ? RepResult::NotFeasible : RepResult::Built);
        if (c.refused) {
            EXPECT_EQ(CreateRepresentation(arena)->Represent(view), RepResult::NotFeasible);
        }
    }
    // Bare values have no model to ask: only their finiteness is checked.
    EXPECT_EQ(RefuseUnusableModel(Model(fc::Normal, {5, 0})), RepResult::Built);
}

// Values no representation may write: a machine-breakdown pair or an
// empirical point list holding a NaN or an infinity, or a probability beyond 1,
// handed to any package through the engine's own entry points.  Every
// package refuses them (a package that has no such representation says so
// as before) and nothing is built; an empirical refusal shows its message.
TEST(PackageRefusals, NonFiniteOrMeaninglessValuesAreNeverWritten) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RepModelData goodDown = GammaModel(0.5, 1.0, 1.3), goodBusy = GammaModel(0.0, 2.0, 0.7);
    const std::vector<std::pair<RepModelData, RepModelData>> pairs = {{GammaModel(nan, 1.0, 1.3), goodBusy},
                                                                      {goodDown, GammaModel(0.0, inf, 0.7)},
                                                                      {goodDown, GammaModel(0.0, 2.0, nan)},
                                                                      {GammaModel(-inf, 1.0, 1.3), goodBusy}};
    const std::vector<RepModelData> points = {
        EmpiricalModel(fc::EmpiricalContinuous, {1.0, nan, 3.0}, {0.0, 0.5, 1.0}),
        EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.0, inf}, {0.0, 0.5, 1.0}),
        EmpiricalModel(fc::EmpiricalDiscrete, {1.0, 2.0, 3.0}, {0.2, nan, 1.0}),
        EmpiricalModel(fc::EmpiricalDiscrete, {1.0, 2.0, 3.0}, {0.2, 0.7, 1.5}),
        EmpiricalModel(fc::EmpiricalCondensed, {1.0, 2.0, 3.0}, {-inf, 0.6, 1.0})};
    int builtBefore = 0; // packages that build the sound forms: the check is not vacuous
    for (int number = 0; number <= kSupportLastPackage; ++number) {
        SCOPED_TRACE(number);
        std::unique_ptr<uCSimulation> rep = CreateRepresentation(number);
        if (rep->RepresentBreakdown(goodDown, goodBusy, "Machine 1") == RepResult::Built) ++builtBefore;
        for (const auto& [down, busy] : pairs) {
            rep = CreateRepresentation(number);
            EXPECT_NE(rep->RepresentBreakdown(down, busy, "Machine 1"), RepResult::Built);
        }
        for (const RepModelData& m : points) {
            rep = CreateRepresentation(number);
            RecordingNotifier notifier;
            EXPECT_NE(rep->RepresentEmpirical(m), RepResult::Built) << Describe(m);
        }
    }
    EXPECT_GT(builtBefore, 10);
    // The message of an empirical refusal.
    RecordingNotifier notifier;
    EXPECT_EQ(CreateRepresentation(1)->RepresentEmpirical(points[0]), RepResult::EmpiricalRefused);
    EXPECT_NE(std::find(notifier.log.begin(), notifier.log.end(), kNotFeasible), notifier.log.end());
}
