// Automated fitting end to end: every fitting kind in both precisions on real
// data sets (AutoFitEndToEndData.h, from R's `datasets` package) and on the
// Cauchy sample whose start scale lies far above its ML scale.  Each run is
// counted, fitted, checked, ranked, sorted and evaluated; the fitted
// parameters are checked against independent maximum-likelihood fits
// (tests/core/data/make_end_to_end_fits.py); the order of the ranked models
// and the verdict are this program's own, held here so that work on the
// fitting's speed keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "platform/StringTable.h"
#include "tests/core/AutoFitEndToEndData.h"
#include "tests/support/AutoFitTestKit.h"
#include "tests/support/TestModels.h"

using namespace kv;
using namespace kv::autofittest;
using namespace kv::endtoend;

namespace {

namespace FC = FamilyCode;

constexpr double kNone = -1.1e99, kNoUpper = 1.1e99;

std::vector<double> Scaled(const std::vector<double>& x, double factor) {
    std::vector<double> out;
    for (double v : x)
        out.push_back(v * factor);
    return out;
}

// A tight core with wide values around it (tests/core/data/make_cauchy_wide_start.py):
// the Cauchy fit starts at twelve times its ML scale.
const std::vector<double> kCauchyWideStart = {
    -18.287, 43.807,  43.808,  44.269,  44.85,   44.944,  47.073, 48.208,  48.729,  49.025,  49.9834, 49.9888,
    49.9959, 49.9993, 49.9994, 50.0006, 50.0008, 50.0012, 50.002, 50.0028, 50.0051, 50.0058, 50.0061, 50.0091,
    50.0124, 50.0127, 50.0209, 50.074,  50.287,  51.346,  52.453, 55.994,  56.499,  60.3};

enum Verdict { kGood, kIndeterminate, kBad };
std::string VerdictText(Verdict v) {
    return LoadString(v == kGood ? 50141_sid : v == kIndeterminate ? 50144_sid : 50147_sid);
}

// A parameter check: the user-form parameters of the family's model, each
// within tol relative of an independent fit.
struct Expected {
    int code;
    std::vector<double> values;
    double tol;
};

struct Case {
    const char* name;
    const std::vector<double>* data;
    int kind;
    double lower, upper;
    bool high;
    std::vector<int> order; // family codes of the ranked list
    Verdict verdict;
    std::vector<Expected> fits;
};

const std::vector<double> kAgricultureShare = Scaled(kSwissAgriculture, 0.01);

// Independent fits (make_end_to_end_fits.py).  Closed forms to 1e-9; fits
// the solvers iterate to a 1e-6 step, to 1e-5.
const std::vector<Expected> kDiscoveriesFits = {
    {FC::Poisson, {3.1}, 1e-12},
    {FC::Geometric, {0.243902439024}, 1e-11},
    {FC::NegativeBinomial, {0.617283950617, 5}, 1e-11},
    {FC::DiscreteUniform, {0, 12}, 0},
};
const std::vector<Expected> kAgricultureFits(double lower, double upper) {
    return {{FC::Beta, {lower, upper, 1.85380535944, 1.89828150038}, 1e-5},
            {FC::PowerFunction, {lower, upper, 1.16377877854}, 1e-5},
            {FC::JohnsonSB, {lower, upper, 0.0257789087657, 0.828993078661}, 1e-9},
            {FC::Uniform, {lower, upper}, 0}};
}
const std::vector<Expected> kPrecipFits = {
    {FC::Weibull, {0, 39.0843708111, 2.82877373443}, 1e-5},
    {FC::Gamma, {0, 7.39561688461, 4.71707971651}, 1e-5},
    {FC::LogLogistic, {0, 34.040714762, 3.65467666013}, 1e-5},
    {FC::Lognormal, {0, 3.44235093858, 0.524679564798}, 1e-9},
    {FC::InverseGaussian, {0, 34.8857142857, 107.48284952}, 1e-9},
    {FC::Rayleigh, {0, 37.445980139}, 1e-9},
    {FC::Exponential, {0, 34.8857142857}, 1e-9},
    {FC::Erlang, {0, 6.97714285714, 5}, 1e-9},
};
const std::vector<Expected> kQuakeFits = {
    {FC::Weibull, {3.95, 0.749593170412, 1.69129658556}, 1e-5},
    {FC::Gamma, {3.95, 0.296497872212, 2.26106173824}, 1e-5},
    {FC::LogLogistic, {3.95, 0.576160953259, 2.38259855487}, 1e-5},
    {FC::Lognormal, {3.95, -0.637022240459, 0.788224993845}, 1e-9},
    {FC::InverseGaussian, {3.95, 0.6704, 0.717693043298}, 1e-9},
    {FC::Rayleigh, {3.95, 0.781984654581}, 1e-9},
    {FC::Exponential, {3.95, 0.6704}, 1e-9},
    {FC::Erlang, {3.95, 0.3352, 2}, 1e-9},
};
// Normal precision: the quick location from the extremes (recomputed by the
// script), the rest by maximum likelihood at it.
const std::vector<Expected> kNileQuickFits = {
    {FC::Gamma, {385.452651515, 59.1627850126, 9.02420919423}, 1e-5},
    {FC::Weibull, {385.452651515, 593.5894877, 3.41991783839}, 1e-5},
    {FC::Lognormal, {385.452651515, 6.22377502804, 0.359574047056}, 1e-9},
    {FC::InverseGaussian, {385.452651515, 533.897348485, 3557.93680472}, 1e-9},
    {FC::Erlang, {385.452651515, 59.3219276094, 9}, 1e-9},
    // The lower end's maximum-likelihood estimate: the smallest value.
    {FC::Exponential, {456, 463.35}, 1e-12},
};
// High precision: the searched locations (this program's), the rest by
// maximum likelihood at them.
const std::vector<Expected> kNileSearchedFits = {
    {FC::Gamma, {360.332907871, 55.1781220594, 10.1311365045}, 1e-5},
    {FC::Lognormal, {224.989269185, 6.51243379141, 0.252314477225}, 1e-9},
};
const std::vector<Expected> kMorleyFits = {
    {FC::Normal, {852.4, 79.0105478191}, 1e-9},
    {FC::Laplace, {850, 61}, 1e-12},
    {FC::Logistic, {851.471169575, 44.3635301662}, 1e-5},
    {FC::Cauchy, {848.107551723, 44.9408047889}, 1e-5},
    {FC::ExtremeValueA, {891.784261505, 78.4900174915}, 1e-5},
    {FC::ExtremeValueB, {813.006155069, 81.1085250366}, 1e-5},
};
const std::vector<Expected> kCauchyFits = {
    {FC::Cauchy, {50.0046453269, 0.053496759982}, 1e-5},
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (bool high : {false, true}) {
        cases.push_back({"discoveries, kind 0",
                         &kDiscoveries,
                         FIT_DISCRETE,
                         kNone,
                         kNoUpper,
                         high,
                         {103, 104, 102, 105},
                         kIndeterminate,
                         kDiscoveriesFits});
        cases.push_back({"agriculture share, kind 1",
                         &kAgricultureShare,
                         FIT_BOUNDED_UNIT,
                         0.0,
                         1.0,
                         high,
                         {201, 202, 203, 204},
                         kGood,
                         kAgricultureFits(0, 1)});
        cases.push_back({"agriculture per cent, kind 2",
                         &kSwissAgriculture,
                         FIT_BOUNDED_KNOWN,
                         0.0,
                         100.0,
                         high,
                         {201, 202, 203, 204},
                         kGood,
                         kAgricultureFits(0, 100)});
        cases.push_back({"quakes above 3.95, kind 5", &kQuakeMagnitudes, FIT_NONNEGATIVE_KNOWN, 3.95,
                         kNoUpper, high,
                         high ? std::vector<int>{315, 303, 311, 301, 308, 313, 306, 307, 312, 314, 304, 302,
                                                 310, 305, 309, 316}
                              : std::vector<int>{315, 303, 301, 313, 308, 311, 306, 307, 312, 314, 304, 302,
                                                 310, 305, 309, 316},
                         kBad, kQuakeFits});
        cases.push_back(
            {"precipitation, kind 4", &kPrecip, FIT_NONNEGATIVE_ZERO, kNone, kNoUpper, high,
             high ? std::vector<int>{315, 307, 303, 301, 308, 311, 313, 306, 312, 304, 310, 305, 302, 314}
                  : std::vector<int>{315, 307, 303, 308, 301, 313, 306, 312, 304, 311, 310, 305, 302, 314},
             kIndeterminate, kPrecipFits});
        // The Johnson SU ranks first in both precisions: Normal precision
        // fits it at the maximum of its likelihood.
        cases.push_back({"Michelson's speed of light, kind 7", &kMorleySpeed, FIT_UNBOUNDED, kNone, kNoUpper,
                         high, std::vector<int>{403, 405, 406, 404, 410, 402, 401, 409}, kIndeterminate,
                         kMorleyFits});
    }
    // Kind 3: Normal precision estimates the end points by moments and
    // percentiles, which do not enclose these data: only the uniform is left.
    cases.push_back({"fertility, kind 3",
                     &kSwissFertility,
                     FIT_BOUNDED_ESTIMATED,
                     kNone,
                     kNoUpper,
                     false,
                     {204},
                     kBad,
                     {{FC::Uniform, {35, 92.5}, 0}}});
    cases.push_back({"fertility, kind 3",
                     &kSwissFertility,
                     FIT_BOUNDED_ESTIMATED,
                     kNone,
                     kNoUpper,
                     true,
                     {201, 202, 204},
                     kGood,
                     {{FC::Beta, {0.459871054109, 109.393898881, 10.8983094346, 6.15221240947}, 1e-5}}});
    cases.push_back({"Nile, kind 6",
                     &kNile,
                     FIT_NONNEGATIVE_ESTIMATED,
                     kNone,
                     kNoUpper,
                     false,
                     {303, 301, 306, 308, 315, 312, 307, 304, 311, 310, 313, 305, 302, 309, 316, 314},
                     kIndeterminate,
                     kNileQuickFits});
    cases.push_back({"Nile, kind 6",
                     &kNile,
                     FIT_NONNEGATIVE_ESTIMATED,
                     kNone,
                     kNoUpper,
                     true,
                     {303, 312, 306, 310, 304, 311, 308, 301, 315, 307, 305, 313, 302, 316, 309, 314},
                     kIndeterminate,
                     kNileSearchedFits});
    // Normal precision fits the Johnson SU at the maximum of its likelihood,
    // which ranks first and makes the evaluation Good.
    cases.push_back({"Cauchy, wide start, kind 7",
                     &kCauchyWideStart,
                     FIT_UNBOUNDED,
                     kNone,
                     kNoUpper,
                     false,
                     {403, 404, 410, 401, 405, 406, 402, 409},
                     kGood,
                     kCauchyFits});
    // High precision's Johnson SU, the smaller A² of its search and of the
    // search around the likelihood's maximum, ranks first too.
    cases.push_back({"Cauchy, wide start, kind 7",
                     &kCauchyWideStart,
                     FIT_UNBOUNDED,
                     kNone,
                     kNoUpper,
                     true,
                     {403, 404, 410, 401, 405, 406, 402, 409},
                     kGood,
                     kCauchyFits});
    return cases;
}

std::vector<int> Codes(const ModelList& models) {
    std::vector<int> codes;
    for (const auto& m : models)
        codes.push_back(m->GetFamilyCode());
    return codes;
}

const uCModel* Find(const ModelList& models, int code) {
    for (const auto& m : models)
        if (m->GetFamilyCode() == code) return m.get();
    return nullptr;
}

std::vector<double> UserValues(const uCModel& m) {
    int n = 0, st[kMaxParameters];
    double v[kMaxParameters];
    m.GetParameters(&n, st, v, 1);
    return {v, v + n};
}

TEST(AutoFitEndToEnd, EveryKindInBothPrecisionsOnRealData) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message() << c.name << (c.high ? ", High" : ", Normal"));
        ScopedEngineSettings precision(EngineSettings{c.high});
        uCSample data(c.data->data(), static_cast<int>(c.data->size()));

        // Counted: every candidate the kind has (none fitted before).
        const int available = static_cast<int>(AvailableCandidates(c.kind).size());
        EXPECT_EQ(CountCandidateFamilies(c.kind, {}, c.lower, c.upper), available);
        FitRun run = FitKindWithin(data, c.kind, c.lower, c.upper);
        EXPECT_EQ(run.total, available);
        EXPECT_EQ(run.steps, available); // one step per candidate visited

        // Fitted, checked, ranked and sorted; failed estimations left out.
        EXPECT_EQ(Codes(run.models), c.order);
        ASSERT_EQ(run.ranking.scores.size(), run.models.size());
        for (size_t i = 0; i < run.models.size(); ++i) {
            const uCModel& m = *run.models[i];
            EXPECT_EQ(m.GetNumber(), static_cast<int>(i) + 1);
            ASSERT_TRUE(m.HasADStatistic()) << m.GetFamilyCode();
            EXPECT_TRUE(std::isfinite(m.GetADStatistic())) << m.GetFamilyCode();
            if (i > 0) {
                EXPECT_LE(run.ranking.scores[i - 1], run.ranking.scores[i]);
            }
        }
        EXPECT_EQ(data.m_bFitLimitsSet, 1);
        EXPECT_EQ(data.m_fitLowerLimit, c.lower);
        EXPECT_EQ(data.m_fitUpperLimit, c.upper);

        // Evaluated: the first model is the selected one, with its verdict.
        ASSERT_FALSE(run.models.empty());
        EXPECT_EQ(run.ranking.selectedModel, 0);
        EXPECT_EQ(run.ranking.evaluation, VerdictText(c.verdict));
        std::string evaluation, suggestion;
        EvaluateModel(*run.models[0], data, evaluation, suggestion);
        EXPECT_EQ(run.ranking.evaluation, evaluation);
        EXPECT_EQ(run.ranking.suggestion, suggestion);

        // The fitted parameters against the independent fits.
        for (const Expected& e : c.fits) {
            SCOPED_TRACE(e.code);
            const uCModel* m = Find(run.models, e.code);
            ASSERT_NE(m, nullptr);
            const std::vector<double> v = UserValues(*m);
            ASSERT_EQ(v.size(), e.values.size());
            for (size_t i = 0; i < v.size(); ++i)
                EXPECT_NEAR(v[i], e.values[i], e.tol * std::fabs(e.values[i])) << i;
        }

        // A second run finds every model already there.
        EXPECT_TRUE(FitAgain(run, data, c.kind, c.lower, 0, c.upper).empty());
    }
}

// A family whose estimation fails, in place of one of the candidates.
class FailingFamily : public testmodels::TestExponential {
public:
    explicit FailingFamily(int code) : TestExponential(code) {}
    int Estimate(const uCSample&, int[4], double[4]) override { return FitResult::NotEstimableData; }
};

// A candidate whose estimation fails is visited (one progress step) and
// dropped; every other model comes out as in a run without the fault.
TEST(AutoFitEndToEnd, AFailedEstimationLeavesTheOtherFitsAlone) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "High" : "Normal");
        ScopedEngineSettings precision(EngineSettings{high});
        uCSample plain(kNile.data(), static_cast<int>(kNile.size()));
        const FitRun reference = FitKind(plain, FIT_NONNEGATIVE_ESTIMATED, kNone);

        ScopedModelCreator failing(FC::LogLogistic,
                                   [] { return std::unique_ptr<uCModel>(new FailingFamily(308)); });
        uCSample data(kNile.data(), static_cast<int>(kNile.size()));
        const FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, kNone);
        EXPECT_EQ(run.total, reference.total);
        EXPECT_EQ(run.steps, reference.steps);
        EXPECT_EQ(Find(run.models, FC::LogLogistic), nullptr);
        ASSERT_EQ(run.models.size() + 1, reference.models.size());
        for (const auto& m : reference.models) {
            if (m->GetFamilyCode() == FC::LogLogistic) continue;
            SCOPED_TRACE(m->GetFamilyCode());
            const uCModel* same = Find(run.models, m->GetFamilyCode());
            ASSERT_NE(same, nullptr);
            EXPECT_EQ(UserValues(*same), UserValues(*m));
            EXPECT_EQ(same->GetADStatistic(), m->GetADStatistic());
        }
    }
}

// Integer values near 2^31 with five distinct values: the trial fits' A²
// does not change over [0, (1 - 5e-5) X(1)], so a search there estimates no
// location.  Those data lie far from zero for their spread of 4, and the
// families that search a location look in [X(1) - 12.0002, X(1) - 0.0002]
// instead, where A² does change: the location is then estimated below the
// smallest value, within three ranges of it.
TEST(AutoFitEndToEnd, NoLocationFromAFlatSearch) {
    ScopedEngineSettings high(EngineSettings{true});
    std::vector<double> x;
    for (int i = 0; i < 50; ++i)
        x.push_back(2147483000.0 + i % 5);
    uCSample data(x.data(), static_cast<int>(x.size()));
    const double flatLo = 0.0, flatHi = (1.0 - 5e-5) * data.m_min;
    double lo = 0, hi = 0;
    LocationSearchBracket(data, &lo, &hi);
    EXPECT_EQ(hi, data.m_min - 5e-5 * 4.0);
    EXPECT_EQ(lo, hi - 12.0);
    for (int code : {FC::Lognormal, FC::LogLaplace, FC::LogLogistic}) {
        SCOPED_TRACE(code);
        // The objective is flat: A² at the bracket's ends and in between agrees within the tolerance.
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        PrepareCandidateParameters(FIT_NONNEGATIVE_ESTIMATED, code, kNone, kNoUpper, status, values);
        std::vector<double> a2;
        for (double t : {0.0, 0.5, 1.0}) {
            double fit = 0;
            ASSERT_EQ(EvaluateLocationFit(data, flatLo + t * (flatHi - flatLo), code, &fit, status, values),
                      0);
            a2.push_back(fit);
        }
        EXPECT_LE(*std::max_element(a2.begin(), a2.end()) - *std::min_element(a2.begin(), a2.end()),
                  kLocationSearchTolerance);
        double trialValues[kMaxParameters] = {};
        std::copy(values, values + kMaxParameters, trialValues);
        double location = 0.0;
        EXPECT_NE(LocationGoldenSearch(data, flatLo, flatHi, code, kLocationSearchTolerance, &location,
                                       status, trialValues),
                  0);

        std::unique_ptr<uCModel> m = CreateModel(code);
        EXPECT_EQ(m->Estimate(data, status, values), FitResult::Fitted);
        EXPECT_LT(values[0], data.m_min);
        EXPECT_GE(values[0], lo);
    }
    const FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, kNone);
    EXPECT_EQ(run.total, static_cast<int>(AvailableCandidates(FIT_NONNEGATIVE_ESTIMATED).size()));
    for (int code : {FC::Lognormal, FC::LogLaplace, FC::LogLogistic})
        EXPECT_NE(Find(run.models, code), nullptr) << code;
}

} // namespace
