// Every family in the factory table against degenerate data sets in both
// precisions.  Families added to the table join without a change here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/support/BadInputCases.h"

using namespace kv;
using namespace kv::badinput;

TEST(BadInputTable, EveryFamilyGivesAClearStatusOrASoundFit) {
    const std::vector<DataCase> cases = DegenerateDataSets();
    int fits = 0;
    for (bool high : {false, true}) {
        ScopedEngineSettings precision(EngineSettings{high});
        for (const DataCase& c : cases) {
            const uCSample s = SampleOf(c);
            for (const FamilyInfo& f : FamilyTable()) {
                if (!f.create) continue;
                for (int kind : KindsOf(f.code)) {
                    EXPECT_EQ(CheckCase(f.code, kind, s), "") << f.className << " kind " << kind << ", "
                                                              << c.name << (high ? ", High" : ", Normal");
                    ++fits;
                }
            }
        }
    }
    EXPECT_GT(fits, 0);
}

// The data set a caller holds when constructing or loading one was refused.
TEST(BadInput, AnEmptyDataSetIsRefusedByEveryFitAndByTheAutomatedFitting) {
    const uCSample empty;
    for (int code : {FamilyCode::Logistic, FamilyCode::ExtremeValueA, FamilyCode::ExtremeValueB,
                     FamilyCode::Normal, FamilyCode::Exponential}) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        int status[kMaxParameters] = {};
        double values[kMaxParameters] = {};
        EXPECT_EQ(m->Estimate(empty, status, values), FitResult::NotEstimable) << code;
    }
    for (bool high : {false, true}) {
        ScopedEngineSettings precision(EngineSettings{high});
        for (int kind = 0; kind < kFittingKindCount; ++kind) {
            ModelList found;
            double smallestAD = kUnbounded;
            FitCandidateFamiliesBatch(100, kind, {}, empty, found, 0, kNoTailCheck, &smallestAD, -kUnbounded,
                                      kUnbounded);
            EXPECT_TRUE(found.empty()) << kind;
        }
    }
    // No mean over no observations is cached as a log-likelihood.
    std::unique_ptr<uCModel> t = CreateModel(FamilyCode::StudentT);
    int status[kMaxParameters] = {kStatusKnown};
    double values[kMaxParameters] = {5.0};
    ASSERT_EQ(t->Estimate(empty, status, values), FitResult::Fitted);
    t->LogLikelihood(empty);
    EXPECT_FALSE(t->HasMeanLogLikelihood());
}

// A searched location and a scale from one value (or from equal values)
// describe nothing; in High precision they used to be fitted and ranked first.
TEST(BadInput, NoFitEstimatesMoreParametersThanTheDataHaveDistinctValues) {
    const std::vector<double> one = {5.0}, flat = {4.0, 4.0, 4.0, 4.0};
    for (const auto* data : {&one, &flat}) {
        const uCSample s(data->data(), static_cast<int>(data->size()));
        for (bool high : {false, true}) {
            ScopedEngineSettings precision(EngineSettings{high});
            for (int code : {FamilyCode::Exponential, FamilyCode::Rayleigh, FamilyCode::ChiSquare}) {
                std::unique_ptr<uCModel> m = CreateModel(code);
                int status[kMaxParameters] = {};
                double values[kMaxParameters] = {};
                PrepareCandidateParameters(FIT_NONNEGATIVE_ESTIMATED, code, -kUnbounded, kUnbounded, status,
                                           values);
                EXPECT_NE(m->Estimate(s, status, values), FitResult::Fitted) << code << (high ? " High" : "");
            }
            ModelList found;
            FitCandidateFamiliesBatch(100, FIT_NONNEGATIVE_ESTIMATED, {}, s, found, 0, kNoTailCheck, nullptr,
                                      -kUnbounded, kUnbounded);
            for (const auto& m : found)
                EXPECT_LE(m->EstimatedParameterCount(), s.m_nDistinct) << m->ClassName();
        }
    }
}

// Parameters the loaders and the entry dialogs accept but whose mass lies
// almost entirely beyond the number range: the redraws end, with a failure,
// and the values written are still finite.
TEST(BadInput, VariatesEndWithAFailureWhereTheModelCannotBeDrawnFrom) {
    struct Case {
        int code;
        std::vector<double> stored;
    };
    const Case cannot[] = {
        {FamilyCode::PearsonV, {0.0, 1.0, 1e-99}},
        {FamilyCode::Lognormal, {0.0, 1000.0, 1.0}},
        // Shapes that send almost every draw beyond exp(+-227.96).
        {FamilyCode::JohnsonSU, {0.0, 1.0, 0.0, 1e-7}},
        {FamilyCode::JohnsonSB, {0.0, 1.0, 0.0, 1e-7}},
        {FamilyCode::Pareto, {1.0, 1e-7}},
        // Gamma variates of a shape of 1e-300 underflow to 0, whose logarithm
        // the ratio needs.
        {FamilyCode::PearsonVI, {0.0, 1.0, 1e-300, 1.0}},
    };
    for (const Case& c : cannot) {
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double values[kMaxParameters] = {};
        std::copy(c.stored.begin(), c.stored.end(), values);
        m->SetParameters(status, values);
        std::vector<double> x(10000, std::nan(""));
        EXPECT_EQ(m->GenerateVariatesChecked(static_cast<int>(x.size()), x.data(), 3),
                  VariateResult::CannotDraw)
            << m->ClassName();
        EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); }))
            << m->ClassName();
    }
    // Shapes that put the mass within 1e-99 of the location and beyond 1e99
    // (a Weibull shape of 1e-7 has about 1 in 60,000 between): the draws
    // within 1e-99 are kept, the location itself as the distance rounds away
    // (a data set holds it), and only those beyond 1e99 are drawn again.
    const Case nearLocation[] = {
        {FamilyCode::Weibull, {0.0, 1.0, 1e-99}},   {FamilyCode::InvertedWeibull, {0.0, 1.0, 1e-99}},
        {FamilyCode::Lognormal, {0.0, 0.0, 1e98}},  {FamilyCode::Weibull, {0.0, 1.0, 1e-7}},
        {FamilyCode::LogLaplace, {0.0, 1.0, 1e-7}}, {FamilyCode::LogLogistic, {0.0, 1.0, 1e-7}},
    };
    for (const Case& c : nearLocation) {
        std::unique_ptr<uCModel> m = CreateModel(c.code);
        int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double values[kMaxParameters] = {};
        std::copy(c.stored.begin(), c.stored.end(), values);
        m->SetParameters(status, values);
        std::vector<double> x(10000, std::nan(""));
        EXPECT_EQ(m->GenerateVariatesChecked(static_cast<int>(x.size()), x.data(), 3), VariateResult::Drawn)
            << m->ClassName();
        EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return v >= 0.0 && v < 1e99; }))
            << m->ClassName();
    }
    // Ordinary parameters draw as before.
    std::unique_ptr<uCModel> w = CreateModel(FamilyCode::Weibull);
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown};
    const double values[kMaxParameters] = {0.0, 2.0, 1.5};
    w->SetParameters(status, values);
    double x[100];
    EXPECT_EQ(w->GenerateVariatesChecked(100, x, 3), VariateResult::Drawn);
}
