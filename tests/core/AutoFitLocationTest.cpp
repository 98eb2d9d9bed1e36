// Automated fitting of the families bounded below by a location (kinds 4, 5
// and 6) end to end: candidates fitted with the location at its default 0,
// given, or estimated in either precision; ranked, sorted and evaluated.
#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/AutoFitTestKit.h"

using namespace kv;
using namespace kv::autofittest;

namespace {

namespace FC = FamilyCode;

struct Location {
    int status;
    double value;
};
Location LocationOf(const uCModel& m) {
    int n = 0, st[4];
    double v[4];
    m.GetParameters(&n, st, v, 0);
    return {st[0], v[0]};
}

} // namespace

TEST(AutoFitLocationFamilies, TheLocationFamiliesAreCandidatesOfKindsFourToSix) {
    for (int kind : {FIT_NONNEGATIVE_ZERO, FIT_NONNEGATIVE_KNOWN, FIT_NONNEGATIVE_ESTIMATED}) {
        const std::vector<int> available = AvailableCandidates(kind);
        for (int code : {FC::Weibull, FC::Rayleigh, FC::Exponential, FC::Lognormal, FC::InvertedWeibull,
                         FC::Gamma, FC::Erlang, FC::ChiSquare, FC::PearsonV})
            EXPECT_NE(std::find(available.begin(), available.end(), code), available.end())
                << kind << " " << code;
    }
}

TEST(AutoFitLocationFamilies, GammaFamiliesInBothPrecisions) {
    // (A scale other than 2, so that no chi-square is the gamma itself.)
    uCSample data = QuantileData(kvtest::oracle::gamma_distribution<double>(2.5, 1.5), 3.0, 300);
    const int gammaFamilies[] = {FC::Gamma, FC::Erlang, FC::ChiSquare, FC::PearsonV};
    const auto find = [](const ModelList& models, int code) -> const uCModel* {
        for (const auto& m : models)
            if (m->GetFamilyCode() == code) return m.get();
        return nullptr;
    };
    {
        ScopedEngineSettings normal(EngineSettings{false});
        uCSample copy = data;
        FitRun run = FitKind(copy, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
        for (int code : gammaFamilies) {
            const uCModel* m = find(run.models, code);
            ASSERT_NE(m, nullptr) << code;
            EXPECT_EQ(LocationOf(*m).status, kStatusQuantile) << code;
            EXPECT_NE(m->DisplayName().find("(E)"), std::string::npos) << code;
        }
    }
    // The searched locations let the gamma's own fit come first.
    ScopedEngineSettings high(EngineSettings{true});
    FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
    ASSERT_FALSE(run.models.empty());
    EXPECT_EQ(run.models[0]->GetFamilyCode(), FC::Gamma);
    for (int code : gammaFamilies) {
        const uCModel* m = find(run.models, code);
        ASSERT_NE(m, nullptr) << code;
        EXPECT_EQ(LocationOf(*m).status, kStatusOPT) << code;
    }
    // The Erlang searched its whole shape with the location.
    int n = 0, st[4];
    double v[4];
    find(run.models, FC::Erlang)->GetParameters(&n, st, v, 0);
    EXPECT_EQ(st[2], kStatusOPT);
    EXPECT_EQ(v[2], std::floor(v[2]));
    const uCModel* gamma = find(run.models, FC::Gamma);
    gamma->GetParameters(&n, st, v, 0);
    EXPECT_NEAR(v[0], 3.0, 0.5);
    EXPECT_NEAR(v[2], 2.5, 0.4);
}

TEST(AutoFitLocationFamilies, EstimatedLocationInNormalPrecision) {
    ScopedEngineSettings normal(EngineSettings{false});
    uCSample data = QuantileData(kvtest::oracle::weibull(1.7, 2.0), 3.0, 400);
    FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
    EXPECT_EQ(run.total, static_cast<int>(AvailableCandidates(FIT_NONNEGATIVE_ESTIMATED).size()));
    ASSERT_GE(run.models.size(), 5u);
    EXPECT_EQ(run.models[0]->GetFamilyCode(), FC::Weibull);
    EXPECT_EQ(run.ranking.selectedModel, 0);
    for (const auto& m : run.models) {
        SCOPED_TRACE(m->GetFamilyCode());
        const Location loc = LocationOf(*m);
        if (m->GetFamilyCode() == FC::Exponential || m->GetFamilyCode() == FC::Pareto) {
            // Their lower ends' maximum-likelihood estimate.
            EXPECT_EQ(loc.status, kStatusML);
            EXPECT_EQ(loc.value, data.m_min);
        } else if (m->GetCategory() == 3) {
            EXPECT_LT(loc.status, 0);
            EXPECT_LT(loc.value, data.m_min);
        }
        EXPECT_TRUE(m->HasADStatistic());
        EXPECT_NE(m->DisplayName().find("(E)"), std::string::npos);
    }
    // The Weibull's own location, recovered from its quantiles.
    EXPECT_NEAR(LocationOf(*run.models[0]).value, 3.0, 0.05);

    // Fitting again adds no duplicate.
    const ModelList more = FitAgain(run, data, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
    EXPECT_TRUE(more.empty());
}

TEST(AutoFitLocationFamilies, EstimatedLocationInHighPrecision) {
    ScopedEngineSettings high(EngineSettings{true});
    uCSample data = QuantileData(kvtest::oracle::lognormal(1.0, 0.5), 10.0, 300);
    FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
    ASSERT_GE(run.models.size(), 5u);
    EXPECT_EQ(run.models[0]->GetFamilyCode(), FC::Lognormal);
    for (const auto& m : run.models) {
        if (m->GetCategory() != 3) continue;
        EXPECT_EQ(LocationOf(*m).status, kStatusOPT) << m->GetFamilyCode();
    }
    EXPECT_NEAR(LocationOf(*run.models[0]).value, 10.0, 0.3);
}

TEST(AutoFitLocationFamilies, DefaultAndGivenLocation) {
    ScopedEngineSettings normal(EngineSettings{false});
    // Kind 4: location 0 as a default, which adds nothing to the names.
    uCSample positive = QuantileData(kvtest::oracle::lognormal(0.5, 0.8), 0.0, 300);
    FitRun zero = FitKind(positive, FIT_NONNEGATIVE_ZERO, -1.1e99);
    ASSERT_GE(zero.models.size(), 5u);
    EXPECT_EQ(zero.models[0]->GetFamilyCode(), FC::Lognormal);
    for (const auto& m : zero.models) {
        EXPECT_NE(m->GetFamilyCode(), FC::ChiSquare);
        if (m->GetCategory() != 3) continue;
        EXPECT_EQ(LocationOf(*m).status, kStatusDefault);
        EXPECT_EQ(LocationOf(*m).value, 0.0);
        EXPECT_EQ(m->DisplayName().find('('), std::string::npos) << m->DisplayName();
    }
    // Kind 5 with a lower limit of 0 is kind 4.
    uCSample again = positive;
    FitRun asZero = FitKind(again, FIT_NONNEGATIVE_KNOWN, 0.0);
    ASSERT_EQ(asZero.models.size(), zero.models.size());
    for (const auto& m : asZero.models)
        if (m->GetCategory() == 3) {
            EXPECT_EQ(LocationOf(*m).status, kStatusDefault);
        }

    // Kind 5: the lower limit is the location, given.
    uCSample shifted = QuantileData(kvtest::oracle::weibull(1.2, 3.0), 2.0, 300);
    FitRun given = FitKind(shifted, FIT_NONNEGATIVE_KNOWN, 1.5);
    ASSERT_GE(given.models.size(), 5u);
    for (const auto& m : given.models) {
        if (m->GetCategory() != 3) continue;
        EXPECT_EQ(LocationOf(*m).status, kStatusKnown);
        EXPECT_EQ(LocationOf(*m).value, 1.5);
        EXPECT_NE(m->DisplayName().find("(K)"), std::string::npos);
    }
    // A given location above the smallest observation fits nothing.
    uCSample inside = shifted;
    FitRun none = FitKind(inside, FIT_NONNEGATIVE_KNOWN, 2.5);
    for (const auto& m : none.models)
        EXPECT_NE(m->GetCategory(), 3) << m->GetFamilyCode();
}

TEST(AutoFitLocationFamilies, TailAllowanceDropsModelsReachingBelowTheLowerLimit) {
    ScopedEngineSettings normal(EngineSettings{false});
    uCSample data = QuantileData(kvtest::oracle::lognormal(1.0, 0.5), 10.0, 300);
    // A limit inside the data: every fit puts some probability below it.
    const double lower = data.m_pValues[2];
    uCSample all = data;
    FitRun unchecked = FitKind(all, FIT_NONNEGATIVE_ESTIMATED, lower, kNoTailCheck);
    FitRun checked = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, lower, 1);
    int dropped = 0;
    for (const auto& m : unchecked.models) {
        const bool kept = std::any_of(checked.models.begin(), checked.models.end(), [&](const auto& c) {
            return c->GetFamilyCode() == m->GetFamilyCode();
        });
        EXPECT_EQ(kept, m->Distribution(lower) <= 0.0001) << m->GetFamilyCode();
        if (!kept) ++dropped;
    }
    EXPECT_GT(dropped, 0);
}

// R's `rivers` (datasets package): the lengths in miles of 141 major North
// American rivers (World Almanac and Book of Facts, 1975), a positive data
// set with a long right tail.
const std::vector<double> kRivers = {
    735, 320,  325, 392, 524,  450,  1459, 135,  465, 600, 330,  336,  280,  315,  870,  906,  202,  329,
    290, 1000, 600, 505, 1450, 840,  1243, 890,  350, 407, 286,  280,  525,  720,  390,  250,  327,  230,
    265, 850,  210, 630, 260,  230,  360,  730,  600, 306, 390,  420,  291,  710,  340,  217,  281,  352,
    259, 250,  470, 680, 570,  350,  300,  560,  900, 625, 332,  2348, 1171, 3710, 2315, 2533, 780,  280,
    410, 460,  260, 255, 431,  350,  760,  618,  338, 981, 1306, 500,  696,  605,  250,  411,  1054, 735,
    233, 435,  490, 310, 460,  383,  375,  1270, 545, 445, 1885, 380,  300,  380,  377,  425,  276,  210,
    800, 420,  350, 360, 538,  1100, 1205, 314,  237, 610, 360,  540,  1038, 424,  310,  300,  444,  301,
    268, 620,  215, 652, 900,  525,  246,  360,  529, 500, 720,  270,  430,  671,  1770};

// In High precision a family with a power-law right tail ranks among the
// first three for the rivers.
TEST(AutoFitLocationFamilies, HeavyTailedDataRankAHeavyTailedFamilyHigh) {
    ScopedEngineSettings high(EngineSettings{true});
    uCSample data(kRivers.data(), static_cast<int>(kRivers.size()));
    FitRun run = FitKind(data, FIT_NONNEGATIVE_ESTIMATED, -1.1e99);
    ASSERT_GE(run.models.size(), 3u);
    const int heavy[] = {FC::LogLogistic, FC::LogLaplace, FC::Pareto, FC::PearsonV, FC::InvertedWeibull};
    std::string order;
    int firstHeavy = -1;
    for (size_t i = 0; i < run.models.size(); ++i) {
        const int code = run.models[i]->GetFamilyCode();
        order += " " + std::to_string(code);
        if (firstHeavy < 0 && std::find(std::begin(heavy), std::end(heavy), code) != std::end(heavy))
            firstHeavy = static_cast<int>(i);
    }
    std::printf("rivers, High precision, ranked:%s\n", order.c_str());
    EXPECT_GE(firstHeavy, 0) << order;
    EXPECT_LT(firstHeavy, 3) << order;
}

// Data far from zero for their spread (2e9 plus a gamma's values of some
// thousands) keep the same models on the vector path and on the scalar one
// in every pass of an automated fitting: a family the one path refuses, the
// other refuses too.  (The inverted Weibull at location 0 took its shape,
// near 1.3e6, from sums that cancelled to the spread of the logarithms, and
// the last bits of those logarithms decided whether its steps settled.)
TEST(AutoFitLocationFamilies, SoundFitsFarFromZeroKeepTheSameModelsOnBothPaths) {
    const uCSample data = QuantileData(kvtest::oracle::gamma_distribution<double>(4.0, 1e3), 2e9, 10000);
    const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck},
                                  {FIT_NONNEGATIVE_ESTIMATED, kNoTailCheck},
                                  {FIT_UNBOUNDED, kNoTailCheck}};
    const auto kept = [&](bool scalarPath) {
        EngineSettings settings;
        settings.scalarPath = scalarPath;
        const ScopedEngineSettings scoped(settings);
        uCSample sample = data;
        ModelList models, added;
        NullProgress progress;
        LeftOutFamilies leftOut;
        double smallestAD = 1e99;
        FitCandidatePasses(passes, models, sample, progress, added, 0, -1.1e99, 1.1e99, &smallestAD,
                           &leftOut);
        std::vector<int> codes;
        for (const auto& m : added)
            codes.push_back(m->GetFamilyCode());
        for (const LeftOutFamily& f : leftOut)
            codes.push_back(-f.familyCode);
        return codes;
    };
    const std::vector<int> vector = kept(false), scalar = kept(true);
    EXPECT_EQ(vector, scalar) << "(codes of the models kept, then negated those left out)";
    // The inverted Weibull at location 0 is one of them.
    EXPECT_NE(std::find(vector.begin(), vector.end(), FC::InvertedWeibull), vector.end());
}
