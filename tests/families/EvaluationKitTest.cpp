// The evaluation kit: the blocks and the given values it hands a kernel, and
// the kept values of a measuring fit (where Room puts the fit's values, what
// MeasuredFit takes back and when the memory goes).

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/fast/BlockEvaluator.h"
#include "families/EvaluationKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// Adds 1 to each value, or the given value when there is one; records the
// blocks it sees as (count, given or not).  Values kept for it are taken at
// the location alone.
struct Recorder {
    static constexpr int kWorkArrays = 2;
    static constexpr int kKeptParameters = 1;
    std::vector<std::pair<int, bool>>* blocks;

    void operator()(double v[], const double* given, int count, double a[], double b[]) const {
        blocks->emplace_back(count, given != nullptr);
        for (int k = 0; k < count; ++k) {
            a[k] = given ? given[k] : 1.0;
            b[k] = a[k];
            v[k] += b[k];
        }
    }
};
using RecorderKit = EvaluationKit<Recorder>;

struct OtherOwner;

} // namespace

TEST(EvaluationKit, HandsTheKernelEveryBlockInOrderWithItsGivenValues) {
    std::vector<std::pair<int, bool>> blocks;
    const Recorder kernel{&blocks};
    EXPECT_EQ(RecorderKit::One(kernel, 2.5), 3.5);
    EXPECT_EQ(blocks, (std::vector<std::pair<int, bool>>{{1, false}}));

    const ScopedBlockSizeLimit limit(7);
    std::vector<double> v(16, 0.0), given(16);
    for (int i = 0; i < 16; ++i)
        given[static_cast<std::size_t>(i)] = i;
    blocks.clear();
    RecorderKit::InPlace(kernel, v.data(), 16, given.data());
    // Blocks of 7 (of 1 on the scalar path), the last one short.
    std::vector<std::pair<int, bool>> expected;
    for (int first = 0; first < 16; first += BlockSize())
        expected.emplace_back(std::min(BlockSize(), 16 - first), true);
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(expected.size(), BlockSize() == 1 ? 16u : 3u);
    EXPECT_EQ(v, given); // each block read the given values of its own positions

    // Over a data set: only the distinct values (the last of each tie).
    const std::vector<double> x = {1.0, 2.0, 2.0, 3.0};
    const uCSample sample = SampleOf(x);
    std::vector<double> out(4, -1.0);
    blocks.clear();
    RecorderKit::AtSample(kernel, sample, out.data(), 1, [](double value) { return 10.0 * value; });
    EXPECT_EQ(out, (std::vector<double>{11.0, 21.0, 31.0, -1.0}));
}

TEST(EvaluationKit, KeepsAFitsValuesOnlyWhileItMeasuresItsStatistic) {
    const std::vector<double> x = {1.0, 2.0, 3.0};
    const uCSample sample = SampleOf(x);
    std::unique_ptr<uCModel> owned = Make(FamilyCode::Normal, {2.0, 1.0});
    auto& model = dynamic_cast<uCFamilyModel&>(*owned);
    const KeptFitValues::Key at{2.0, 0.0, 0.0}; // the location alone
    // Outside a measuring fit the values are the fit's own and nothing is kept.
    {
        RecorderKit::Room room(3);
        ASSERT_NE(room.data(), nullptr);
        RecorderKit::Keep(model, sample);
        EXPECT_EQ(RecorderKit::Kept().Take(sample, at), nullptr);
    }
    double* kept = nullptr;
    double* taken = nullptr;
    const int r = RecorderKit::MeasuredFit(
        model, sample,
        [&] {
            RecorderKit::Room room(3);
            kept = room.data();
            RecorderKit::Keep(model, sample);
            // Another kit's record is another record.
            EXPECT_EQ(KeptFitKit<OtherOwner>::Kept().Take(sample, at), nullptr);
            return FitResult::Fitted;
        },
        [&](double* values) { taken = values; });
    EXPECT_EQ(r, FitResult::Fitted);
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(taken, kept);
    // The fit has ended: its memory is given back and nothing is kept.
    EXPECT_EQ(RecorderKit::Kept().Prepare(3), nullptr);

    // The values are the fit's at the parameters they are taken at, whatever
    // the others become; once the location moves they are not, and the
    // statistic comes from the model's distribution function.
    struct Case {
        double location, scale;
        bool takesKept;
    };
    for (const Case c : {Case{2.0, 3.0, true}, Case{2.5, 1.0, false}}) {
        SCOPED_TRACE(c.location);
        taken = nullptr;
        const int status[kMaxParameters] = {kStatusKnown, kStatusKnown};
        const double first[kMaxParameters] = {2.0, 1.0}, values[kMaxParameters] = {c.location, c.scale};
        model.SetParameters(status, first);
        model.SetADStatistic(-1.0);
        RecorderKit::MeasuredFit(
            model, sample,
            [&] {
                RecorderKit::Room room(3);
                RecorderKit::Keep(model, sample);
                model.SetParameters(status, values);
                return FitResult::Fitted;
            },
            [&](double* v) { taken = v; });
        EXPECT_EQ(taken != nullptr, c.takesKept);
        EXPECT_EQ(model.GetADStatistic() >= 0.0, !c.takesKept);
    }
}
