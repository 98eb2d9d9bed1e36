// The families that evaluate a data set a block at a time give the same bits
// whatever the block size: with blocks of one value (the loop's scalar
// definition) and of a few values, the fit, its A², the mean log-likelihood
// and the distribution and survival functions over the data set are those of
// the full blocks, bit for bit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "core/fast/BlockEvaluator.h"
#include "core/fast/LogDistances.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// 3 + 2 (-ln(1 - p))^(1/1.7) at 700 plotting positions (three blocks, the
// last one short), with ties across a block boundary.
std::vector<double> ThreeBlocksOfValues() {
    std::vector<double> x;
    const int n = 700;
    for (int i = 1; i <= n; ++i)
        x.push_back(3.0 + 2.0 * std::pow(-std::log(1.0 - (i - 0.5) / n), 1.0 / 1.7));
    for (std::size_t i = 250; i < 262; ++i)
        x.push_back(x[i]);
    return x;
}

// A family and what its fit takes: every parameter estimated when status is
// empty, else these user-form statuses and values.
struct BlockCase {
    int code;
    std::vector<int> status;
    std::vector<double> values;
};

// What a fit over the data leaves, as bit patterns.
std::vector<std::uint64_t> Results(const BlockCase& c, const uCSample& sample) {
    std::vector<std::uint64_t> bits;
    const auto put = [&](double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        bits.push_back(b);
    };
    // Kept logarithms of an earlier run would stand for this one's: another
    // data set's take their place.
    const double other[] = {1.0, 2.0};
    KeepLogDistances(uCSample(other, 2), 0.0);

    std::unique_ptr<uCModel> model = CreateModel(c.code);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    model->ParameterInfo(&count, d);
    const auto all = static_cast<std::size_t>(count);
    std::vector<double> fitted;
    const int r = c.status.empty() ? Fit(*model, sample, std::vector<int>(all, kStatusEstimate),
                                         std::vector<double>(all, 0.0), &fitted)
                                   : Fit(*model, sample, c.status, c.values, &fitted);
    bits.push_back(static_cast<std::uint64_t>(r));
    if (r != FitResult::Fitted) return bits;
    for (double v : fitted)
        put(v);
    if (model->HasADStatistic()) put(model->GetADStatistic());
    ComputeKsAdStatistics(*model, sample);
    put(model->GetADStatistic());
    model->LogLikelihood(sample);
    put(model->GetMeanLogLikelihood());
    std::vector<double> out(static_cast<std::size_t>(sample.m_nCount));
    for (int distinct : {0, 1}) {
        model->DistributionAtSample(sample, out.data(), distinct);
        for (double v : out)
            put(v);
        model->SurvivalAtSample(sample, out.data(), distinct);
        for (double v : out)
            put(v);
    }
    return bits;
}

} // namespace

TEST(BlockSize, FamiliesGiveTheSameBitsWhateverTheBlockSize) {
    constexpr int E = kStatusEstimate, K = kStatusKnown;
    const BlockCase cases[] = {
        {FamilyCode::Weibull, {}, {}},       {FamilyCode::Weibull, {K, E, E}, {2.5, 0, 0}},
        {FamilyCode::Rayleigh, {}, {}},      {FamilyCode::InvertedWeibull, {}, {}},
        {FamilyCode::LogLaplace, {}, {}},    {FamilyCode::LogLaplace, {K, E, E}, {2.5, 0, 0}},
        {FamilyCode::LogLogistic, {}, {}},   {FamilyCode::ExtremeValueA, {}, {}},
        {FamilyCode::ExtremeValueB, {}, {}}, {FamilyCode::Logistic, {}, {}},
        {FamilyCode::Cauchy, {}, {}},        {FamilyCode::Laplace, {}, {}},
        {FamilyCode::Lognormal, {}, {}},     {FamilyCode::Exponential, {}, {}},
        {FamilyCode::Pareto, {}, {}},        {FamilyCode::Pareto, {K, E}, {2.5, 0}},
        {FamilyCode::Gamma, {}, {}},         {FamilyCode::PearsonVI, {K, K, E, E}, {0, 3, 0, 0}},
    };
    const std::vector<double> x = ThreeBlocksOfValues();
    const uCSample sample = SampleOf(x);
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "family " << c.code << ", " << c.status.size() << " statuses given");
        const std::vector<std::uint64_t> full = Results(c, sample);
        ASSERT_GT(full.size(), 1u) << "no fit";
        for (int size : {1, 7}) {
            ScopedBlockSizeLimit limit(size);
            const std::vector<std::uint64_t> limited = Results(c, sample);
            ASSERT_EQ(limited.size(), full.size()) << "blocks of " << size;
            // The first result that differs, rather than all of them.
            const auto differs = std::mismatch(limited.begin(), limited.end(), full.begin());
            EXPECT_TRUE(differs.first == limited.end())
                << "blocks of " << size << ": result " << (differs.first - limited.begin());
        }
    }
}
