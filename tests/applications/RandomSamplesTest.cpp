// Random samples drawn into new elements, without windows: how a run is cut
// into steps, the names, comments and counts it shows, the loop with a
// Cancel between steps, and its closing message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "applications/RandomSamples.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"

using namespace kv;

namespace {

// Stores every sample and answers Cancel from a given step on.
class FakeSink : public SampleRunSink {
public:
    int cancelAtStep = -1; // ShouldContinue says no before this step (0-based)
    int failStoreAt = 0;   // Store fails with 1 for this sample number
    int steps = 0;
    std::vector<std::string> names;
    std::vector<std::vector<double>> samples;

    bool ShouldContinue() override { return steps != cancelAtStep; }
    void Step() override { ++steps; }
    int Store(int number, const std::string& name, std::span<const double> values) override {
        if (number == failStoreAt) return 1;
        names.push_back(name);
        samples.emplace_back(values.begin(), values.end());
        return 0;
    }
};

std::unique_ptr<uCModel> StandardNormal() {
    auto m = CreateModel(FamilyCode::Normal);
    const int st[4] = {kStatusKnown, kStatusKnown};
    const double v[4] = {0.0, 1.0};
    m->SetParameters(st, v);
    return m;
}

} // namespace

TEST(RandomSamples, ChunksKeepARunNearThirtyThousandSteps) {
    struct Case {
        int m, n, chunk, steps;
    };
    for (const Case& c : {Case{1, 100000, 50, 2000}, Case{100, 100000, 300, 334}, Case{40000, 10, 1, 10},
                          Case{1, 10, 50, 1}, Case{15, 100000, 50, 2000}, Case{16, 100000, 1875, 54}}) {
        const SampleChunks k = ChunkSamples(c.m, c.n);
        EXPECT_EQ(k.chunk, c.chunk) << c.m << " " << c.n;
        EXPECT_EQ(k.steps, c.steps) << c.m << " " << c.n;
    }
}

TEST(RandomSamples, ProgressTotalDoesNotOverflow) {
    // The largest accepted m with n = 10: one value a step, ten steps a sample.
    EXPECT_EQ(SampleProgressTotal(2147483645, 10), 21474836451LL);
    EXPECT_EQ(SampleProgressTotal(2147483645, 100000), 214748364500001LL);
    EXPECT_EQ(SampleProgressTotal(1, 100000), 2001);
    // The bar moves during such a run and ends full.
    const SampleProgressScale big(SampleProgressTotal(2147483645, 10));
    EXPECT_EQ(big.BarTotal(), SampleProgressScale::kBarSteps);
    EXPECT_EQ(big.Position(0), 0);
    EXPECT_EQ(big.Position(2147483646), 1000);
    EXPECT_EQ(big.Position(21474836451LL), SampleProgressScale::kBarSteps);
    const SampleProgressScale small(2001);
    EXPECT_EQ(small.BarTotal(), 2001);
    EXPECT_EQ(small.Position(1000), 1000);
}

TEST(RandomSamples, NamesCommentsAndCounts) {
    EXPECT_EQ(GeneratedSampleName(3, 5), "Generated #3 of 5");
    EXPECT_EQ(ProjectElementSampleComment(2, "4 - Normal(E)"),
              "Generated from Project Element 2 --  Normal(E)");
    EXPECT_EQ(ViewerSampleComment("Gamma"), "Generated from Distribution Viewer -- Gamma");
    EXPECT_EQ(ViewerSampleComment("12 - Log-Logistic(K)"),
              "Generated from Distribution Viewer -- Log-Logistic(K)");
    EXPECT_EQ(WithoutModelNumber("Log-Laplace"), "Log-Laplace");
    EXPECT_EQ(DrawCountText(0), "0");
    EXPECT_EQ(DrawCountText(1000), "1,000");
    EXPECT_EQ(DrawCountText(4000000000LL), "4,000,000,000"); // beyond 2^31: no "infinity"
    EXPECT_EQ(DrawCountText(123456789012345LL), "123,456,789,012,345");
}

TEST(RandomSamples, SamplesFollowEachOtherInTheStream) {
    ResetProgramRandomStreams();
    auto model = StandardNormal();
    FakeSink sink;
    const SampleRunResult r = GenerateRandomSamples(*model, {2, 120, 3}, sink);
    EXPECT_EQ(r.made, 2);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(sink.names, (std::vector<std::string>{"Generated #1 of 2", "Generated #2 of 2"}));
    ASSERT_EQ(sink.samples.size(), 2u);
    EXPECT_EQ(sink.steps, 2 * ChunkSamples(2, 120).steps);
    // The same 240 values drawn in one go from a fresh stream 3.
    ResetProgramRandomStreams();
    std::vector<double> all(240);
    model->GenerateVariates(240, all.data(), 3);
    EXPECT_EQ(std::vector<double>(all.begin(), all.begin() + 120), sink.samples[0]);
    EXPECT_EQ(std::vector<double>(all.begin() + 120, all.end()), sink.samples[1]);
    const SampleRunMessage msg = SampleRunReport(r, 2);
    EXPECT_EQ(msg.text, "2 data set(s) created.");
    EXPECT_FALSE(msg.warning);
}

TEST(RandomSamples, CancelDuringTheThirdSampleKeepsTwo) {
    auto model = StandardNormal();
    FakeSink sink;
    // n = 100: two steps a sample; step 5 is the second of sample 3.
    sink.cancelAtStep = 5;
    const SampleRunResult r = GenerateRandomSamples(*model, {5, 100, 1}, sink);
    EXPECT_EQ(r.made, 2);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(sink.samples.size(), 2u);
    const SampleRunMessage msg = SampleRunReport(r, 5);
    EXPECT_EQ(msg.text, "2 data set(s) created.");
    EXPECT_TRUE(msg.warning);
}

TEST(RandomSamples, AnElementThatCannotBeMadeStopsTheRun) {
    auto model = StandardNormal();
    FakeSink sink;
    sink.failStoreAt = 2;
    const SampleRunResult r = GenerateRandomSamples(*model, {3, 10, 1}, sink);
    EXPECT_EQ(r.made, 1);
    EXPECT_EQ(r.error, 1);
    const SampleRunMessage msg = SampleRunReport(r, 3);
    EXPECT_EQ(msg.text, "An error occurred in obtaining free memory during project element creation.");
    EXPECT_TRUE(msg.warning);
    EXPECT_EQ(SampleRunReport({0, 2, false}, 1).text,
              "An error occurred in obtaining free memory during creation of the generated sample.");
    EXPECT_EQ(SampleRunReport({0, 3, false}, 1).id, StringId(50398));
}

// A refused sample names the check it failed: values all the same, or a
// value no data set holds (a Normal with a huge spread draws beyond 1e99).
TEST(RandomSamples, ARefusedSampleNamesItsReason) {
    EXPECT_EQ(SampleStoreErrorOf({}), SampleStoreError::None);
    EXPECT_EQ(SampleStoreErrorOf({ActionStatus::OneDistinct, -1}), SampleStoreError::OneValue);
    EXPECT_EQ(SampleStoreErrorOf({ActionStatus::BadValue, 4}), SampleStoreError::BadValue);
    const double huge[10] = {1.0, 2.0, -3e99, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    EXPECT_EQ(SampleStoreErrorOf(PrepareDataSet(huge, "Generated").Check()), SampleStoreError::BadValue);
    const double same[10] = {2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5};
    EXPECT_EQ(SampleStoreErrorOf(PrepareDataSet(same, "Generated").Check()), SampleStoreError::OneValue);

    const SampleRunMessage big = SampleRunReport({0, SampleStoreError::BadValue, false}, 1);
    EXPECT_EQ(big.id, StringId(50399));
    EXPECT_TRUE(big.warning);
    EXPECT_NE(big.text.find("1e99"), std::string::npos);
    EXPECT_EQ(big.text.find("the same"), std::string::npos);
    EXPECT_NE(SampleRunReport({0, SampleStoreError::OneValue, false}, 1).text.find("the same"),
              std::string::npos);
}
