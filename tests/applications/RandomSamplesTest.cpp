// Random samples drawn into new elements, without windows: how a run is cut
// into steps, the names, comments and counts it shows, the loop with a
// Cancel between steps, and its closing message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/DataValues.h"
#include "app/ElementActions.h"
#include "applications/RandomSamples.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "platform/NumberText.h"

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

namespace {

std::unique_ptr<uCModel> ModelOf(int code, double location, double scale, double shape) {
    auto m = CreateModel(code);
    const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown};
    const double v[4] = {location, scale, shape};
    m->SetParameters(st, v);
    return m;
}

} // namespace

// Models that put much of their probability at 1e99 or more, where a data set
// holds nothing: the families draw such values again, so the samples are of
// the model cut there, and the closing message says so with the share
// (mpmath's, tests/applications/make_sample_cut_oracles.py).
TEST(RandomSamples, SoundFitsASampleOfACutModelIsToldItsShare) {
    struct Case {
        int code;
        double location, scale, shape, share;
    };
    for (const Case& c : {Case{FamilyCode::PearsonV, 0.0, 1.0, 0.01, 0.10291324429054486},
                          Case{FamilyCode::Weibull, 0.0, 1e90, 0.015, 0.25548715704027819}}) {
        auto model = ModelOf(c.code, c.location, c.scale, c.shape);
        EXPECT_NEAR(ModelShareBeyondDataSet(*model), c.share, 1e-10 * c.share) << c.code;
        FakeSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {2, 1000, 7}, sink);
        EXPECT_EQ(r.made, 2) << c.code;
        EXPECT_EQ(r.error, 0) << c.code;
        EXPECT_NEAR(r.cutShare, c.share, 1e-10 * c.share) << c.code;
        for (const auto& s : sink.samples)
            for (double x : s)
                ASSERT_TRUE(IsDataValue(x)) << c.code << " " << x;
        const SampleRunMessage msg = SampleRunReport(r, 2);
        EXPECT_TRUE(msg.warning) << c.code;
        EXPECT_EQ(msg.text, "2 data set(s) created.  The model puts probability " + RealText(r.cutShare) +
                                " at values of 1e99 or more in size, which a data set cannot hold: the "
                                "data sets hold samples of the model cut there, not of the model itself.")
            << c.code;
    }
}

// Johnson SU models whose 0.05 % or 99.95 % point lies beyond 1e99 (at
// +-1.3e99, at 7.6e99) give samples cut where a data set ends, the share
// told (make_sample_cut_oracles.py).  Before, a draw beyond 1e99 was clamped
// to 1e99, which no data set holds, and the cut lay on the standard value
// (|k| 227.96: at 5e48 for the scale 1e-50, below the model's median 2e71).
TEST(RandomSamples, SoundFitsJohnsonSUSamplesAreCutAtOneE99AndTold) {
    struct Case {
        double stored[4];
        double share; // S(1e99) + F(-1e99)
        double upper; // S(1e99)
    };
    for (const Case& c : {Case{{0.0, 1e98, 0.0, 1.0}, 0.0027155893455248078, 0.001357794672762404},
                          Case{{0.0, 1e-50, -14.0, 0.05}, 0.00071403609613127887, 0.00071403609613127887}}) {
        SCOPED_TRACE(c.stored[1]);
        auto model = CreateModel(FamilyCode::JohnsonSU);
        const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        model->SetParameters(st, c.stored);
        EXPECT_NEAR(ModelShareBeyondDataSet(*model), c.share, 1e-10 * c.share);
        FakeSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {2, 5000, 7}, sink);
        EXPECT_EQ(r.made, 2);
        EXPECT_EQ(r.error, 0);
        EXPECT_NEAR(r.cutShare, c.share, 1e-10 * c.share);
        // Of the model cut at 1e99: the share above its median is (1/2 -
        // S(1e99)) / (1 - share), within 5 standard deviations.
        const double median = model->Quantile(0.5), p = (0.5 - c.upper) / (1.0 - c.share);
        int above = 0, n = 0;
        for (const auto& s : sink.samples) {
            for (double x : s) {
                ASSERT_TRUE(IsDataValue(x)) << x;
                above += x > median;
                ++n;
            }
            EXPECT_EQ(SampleStoreErrorOf(PrepareDataSet(s, "Generated").Check()), SampleStoreError::None);
        }
        EXPECT_NEAR(above, n * p, 5.0 * std::sqrt(n * p * (1.0 - p)));
        EXPECT_NE(SampleRunReport(r, 2).text.find("The model puts probability " + RealText(r.cutShare)),
                  std::string::npos);
    }
}

// An ordinary model says nothing of a cut: a Cauchy's 6e-100 beyond 1e99
// never shows in a sample of any size, a Normal's and a discrete model's
// probability there is 0.
TEST(RandomSamples, SoundFitsNoCutToldForOrdinaryModels) {
    auto cauchy = ModelOf(FamilyCode::Cauchy, 0.0, 1.0, 0.0);
    EXPECT_GT(ModelShareBeyondDataSet(*cauchy), 0.0);
    EXPECT_LT(ModelShareBeyondDataSet(*cauchy), 1e-98);
    EXPECT_EQ(SampleCutToldShare(ModelShareBeyondDataSet(*cauchy), 2147483645, kMaxSampleSize), 0.0);
    EXPECT_EQ(ModelShareBeyondDataSet(*StandardNormal()), 0.0);
    auto poisson = CreateModel(FamilyCode::Poisson);
    const int st[4] = {kStatusKnown};
    const double v[4] = {3.0};
    poisson->SetParameters(st, v);
    EXPECT_EQ(ModelShareBeyondDataSet(*poisson), 0.0);
    FakeSink sink;
    const SampleRunResult r = GenerateRandomSamples(*cauchy, {1, 100, 2}, sink);
    EXPECT_EQ(r.cutShare, 0.0);
    EXPECT_EQ(SampleRunReport(r, 1).text, "1 data set(s) created.");
    // The share is told once a run is large enough to meet it.
    EXPECT_EQ(SampleCutToldShare(1e-12, 1, 100000), 0.0);
    EXPECT_EQ(SampleCutToldShare(1e-10, 100, 100000), 1e-10);
}

// A model with nearly all its probability where no value can be drawn: the
// redraws stop at their cap and the run stops at once with the reason, keeping
// nothing (the capped values, 1e99 or the lower end, are no sample of it).
TEST(RandomSamples, SoundFitsAModelThatCannotBeDrawnStopsWithItsReason) {
    struct Case {
        int code;
        double location, scale, shape;
    };
    for (const Case& c :
         {Case{FamilyCode::PearsonV, 0.0, 1e250, 1.0}, Case{FamilyCode::Weibull, 0.0, 1e250, 1.0}}) {
        auto model = ModelOf(c.code, c.location, c.scale, c.shape);
        FakeSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {3, 100000, 4}, sink);
        EXPECT_EQ(r.made, 0) << c.code << " " << c.scale;
        EXPECT_EQ(r.error, SampleStoreError::CannotDraw) << c.code << " " << c.scale;
        EXPECT_TRUE(sink.samples.empty()) << c.code << " " << c.scale;
        EXPECT_EQ(sink.steps, 1) << c.code << " " << c.scale;
        const SampleRunMessage msg = SampleRunReport(r, 3);
        EXPECT_EQ(msg.id, StringId(50393));
        EXPECT_TRUE(msg.warning);
        EXPECT_EQ(msg.text.rfind("No sample can be drawn from the model", 0), 0u) << msg.text;
    }
}

// A model whose values all lie within 1e-99 of its location is drawn as it
// is: at location 0 its samples hold values near 1e-250, at location 1 every
// value rounds to 1, which the data set's check refuses as it stands (every
// value the same).  Before, both stopped at the redraws' cap: "No sample can
// be drawn".
TEST(RandomSamples, SoundFitsAModelWithinOneEMinus99OfItsLocationIsDrawnAsItIs) {
    // The sink of the dialogs: each sample checked as a data set first.
    class CheckingSink : public FakeSink {
    public:
        int Store(int number, const std::string& name, std::span<const double> values) override {
            if (const int refused = SampleStoreErrorOf(PrepareDataSet(values, "Generated").Check()))
                return refused;
            return FakeSink::Store(number, name, values);
        }
    };
    {
        auto model = ModelOf(FamilyCode::Weibull, 0.0, 1e-250, 1.0);
        CheckingSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {3, 1000, 4}, sink);
        EXPECT_EQ(r.error, 0);
        ASSERT_EQ(r.made, 3);
        for (const auto& sample : sink.samples) {
            const auto [low, high] = std::minmax_element(sample.begin(), sample.end());
            EXPECT_GT(*low, 0.0);
            EXPECT_LT(*high, 1e-247);
            EXPECT_GT(*high, *low);
        }
        EXPECT_EQ(SampleRunReport(r, 3).text, "3 data set(s) created.");
    }
    {
        auto model = ModelOf(FamilyCode::Weibull, 1.0, 1e-250, 1.0);
        CheckingSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {3, 1000, 4}, sink);
        EXPECT_EQ(r.made, 0);
        EXPECT_EQ(r.error, SampleStoreError::OneValue);
        EXPECT_TRUE(sink.samples.empty());
        const SampleRunMessage msg = SampleRunReport(r, 3);
        EXPECT_EQ(msg.id, StringId(50398));
        EXPECT_TRUE(msg.warning);
    }
}

// Values within 1e-99 of a model's lower end are values a data set holds (the
// lower end itself where the distance rounds away), so they are drawn as the
// model gives them, not drawn again: the share of a sample at or below
// location + 1e-99 is the model's F there (mpmath,
// tests/applications/make_sample_cut_oracles.py), within 5 standard errors.
// Before, the families drawing through a logarithm drew every such value
// again, and the samples held none, without a word; the inverse Gaussian
// raised its draws below 1e-99 to 1e-99.
TEST(RandomSamples, SoundFitsValuesNearTheLowerEndAreKeptInTheSample) {
    struct Case {
        const char* what;
        int code;
        std::vector<double> stored;
        double F; // at location + 1e-99
    };
    const Case cases[] = {
        {"Weibull(0, 1, 0.015)", FamilyCode::Weibull, {0.0, 1.0, 0.015}, 0.032204108171593751},
        {"Lognormal(0, 0, 100)", FamilyCode::Lognormal, {0.0, 0.0, 100.0}, 0.011316921301390014},
        {"Inverted Weibull(0, 1e-99, 2)",
         FamilyCode::InvertedWeibull,
         {0.0, 1e-99, 2.0},
         0.36787944117144232},
        {"Log-Laplace(0, 1, 0.01)", FamilyCode::LogLaplace, {0.0, 1.0, 0.01}, 0.051164649614037707},
        {"Log-Logistic(0, 1, 0.01)", FamilyCode::LogLogistic, {0.0, 1.0, 0.01}, 0.092830063847285218},
        {"Pearson VI(0, 1, 0.01, 1)", FamilyCode::PearsonVI, {0.0, 1.0, 0.01, 1.0}, 0.10232929922807541},
        {"Inverse Gaussian(0, 1e-99, 1e-99)",
         FamilyCode::InverseGaussian,
         {0.0, 1e-99, 1e-99},
         0.66810200122317061},
    };
    constexpr int kSize = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = CreateModel(c.code);
        const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double v[4] = {};
        std::copy(c.stored.begin(), c.stored.end(), v);
        model->SetParameters(st, v);
        ASSERT_NEAR(model->Distribution(1e-99), c.F, 1e-6 * c.F);
        FakeSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {1, kSize, 3}, sink);
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(r.made, 1);
        int near = 0;
        for (double x : sink.samples[0]) {
            ASSERT_TRUE(IsDataValue(x)) << x;
            ASSERT_GE(x, 0.0);
            if (x <= 1e-99) ++near;
        }
        const double expected = kSize * c.F, se = std::sqrt(kSize * c.F * (1.0 - c.F));
        EXPECT_NEAR(near, expected, 5.0 * se) << near;
    }
}

// One model of every continuous family that can put real probability at 1e99
// or more in size (the bounded ones with an end beyond it): its samples are of
// the model cut there.  Each sample holds
// values a data set holds (and stores as one), the share told is mpmath's
// probability beyond +-1e99, and the share of values within t of 0 is the cut
// model's, within 5 standard errors (make_sample_cut_oracles.py).  Before, the
// Cauchy, Log-Logistic and Pareto clamped such draws to 1e99, and others
// (draws formed as location + scale x standard value, or cut on the distance
// from the location alone) handed them on: the whole sample failed to store.
// The Log-Logistic and Pareto cut on the standard value, so at scales far
// below 1 they drew again values a data set holds; the inverse Gaussian's
// draws below 1e-99 were raised to 1e-99 (the random walk's reciprocals).
TEST(RandomSamples, SoundFitsEveryFamilyCutsItsSamplesAtOneE99) {
    struct Case {
        const char* what;
        int code;
        std::vector<double> stored;
        double share; // S(1e99) + F(-1e99)
        double t;
        double inner; // P(|X| < t | |X| < 1e99)
    };
    const double logMean = std::log(1e98);
    const Case cases[] = {
        {"Cauchy(0, 1e98)", FamilyCode::Cauchy, {0.0, 1e98}, 0.063451034861107139, 1e98, 0.53387491590025791},
        {"Exponential(0, 2e98)",
         FamilyCode::Exponential,
         {0.0, 2e98},
         0.0067379469990854671,
         1e98,
         0.39613850050808726},
        {"Exponential power(0, 1e98, 2)",
         FamilyCode::ExponentialPower,
         {0.0, 1e98, 2.0},
         0.0067379469990854671,
         1e98,
         0.39613850050808726},
        {"Extreme value A(0, 2e98)",
         FamilyCode::ExtremeValueA,
         {0.0, 2e98},
         0.0067152979321585104,
         1e98,
         0.35532971121962777},
        {"Extreme value B(0, 2e98)",
         FamilyCode::ExtremeValueB,
         {0.0, 2e98},
         0.0067152979321585104,
         1e98,
         0.35532971121962777},
        {"Gamma(0, 1e98, 8)",
         FamilyCode::Gamma,
         {0.0, 1e98, 8.0},
         0.22022064660169894,
         7e98,
         0.5146150160659506},
        {"Inverse Gaussian(0, 1e99, 1e99)",
         FamilyCode::InverseGaussian,
         {0.0, 1e99, 1e99},
         0.33189799877682939,
         7e98,
         0.77194567127823087},
        {"Inverted Weibull(0, 1e98, 1)",
         FamilyCode::InvertedWeibull,
         {0.0, 1e98, 1.0},
         0.095162581964040427,
         1e98,
         0.40656965974059911},
        {"Laplace(0, 2e98)",
         FamilyCode::Laplace,
         {0.0, 2e98},
         0.0067379469990854671,
         1e98,
         0.39613850050808726},
        {"Log-Laplace(0, 1e98, 1)",
         FamilyCode::LogLaplace,
         {0.0, 1e98, 1.0},
         0.05,
         1e98,
         0.52631578947368421},
        {"Log-Logistic(0, 1e98, 1)",
         FamilyCode::LogLogistic,
         {0.0, 1e98, 1.0},
         0.090909090909090909,
         1e98,
         0.55},
        {"Logistic(0, 2e98)",
         FamilyCode::Logistic,
         {0.0, 2e98},
         0.013385701848569711,
         1e98,
         0.24824154977542991},
        {"Lognormal(0, ln 1e98, 2)",
         FamilyCode::Lognormal,
         {0.0, logMean, 2.0},
         0.12480595124085965,
         1e98,
         0.57130187380604958},
        {"Normal(0, 5e98)", FamilyCode::Normal, {0.0, 5e98}, 0.045500263896358414, 1e98, 0.16607591692512912},
        {"Pareto(1e98, 1)", FamilyCode::Pareto, {1e98, 1.0}, 0.1, 7e98, 0.95238095238095238},
        {"Pearson V(0, 1e98, 1)",
         FamilyCode::PearsonV,
         {0.0, 1e98, 1.0},
         0.095162581964040427,
         1e98,
         0.40656965974059911},
        {"Pearson VI(0, 1e98, 1, 2)",
         FamilyCode::PearsonVI,
         {0.0, 1e98, 1.0, 2.0},
         0.0082644628099173554,
         1e98,
         0.75625},
        {"Random walk(0, 1e-99, 1e-99)",
         FamilyCode::RandomWalk,
         {0.0, 1e-99, 1e-99},
         0.66810200122317061,
         7e98,
         0.61518721453692251},
        {"Log-Logistic(0, 1e-50, 0.01)",
         FamilyCode::LogLogistic,
         {0.0, 1e-50, 0.01},
         0.031345059451503949,
         1e49,
         0.93652537986234222},
        {"Pareto(1e-200, 0.01)",
         FamilyCode::Pareto,
         {1e-200, 0.01},
         0.0010232929922807541,
         1e-101,
         0.89859022184887455},
        {"Weibull(0, 1e98, 0.5)",
         FamilyCode::Weibull,
         {0.0, 1e98, 0.5},
         0.042329219623204998,
         1e98,
         0.66006040048527973},
        {"Uniform(0, 2e99)", FamilyCode::Uniform, {0.0, 2e99}, 0.5, 5e98, 0.5},
        {"Triangular(0, 2e99, 1e99)", FamilyCode::Triangular, {0.0, 2e99, 1e99}, 0.5, 5e98, 0.25},
        {"Beta(0, 2e99, 2, 3)", FamilyCode::Beta, {0.0, 2e99, 2.0, 3.0}, 0.3125, 5e98, 0.38068181818181818},
        {"Johnson SB(0, 2e99, 0, 1)",
         FamilyCode::JohnsonSB,
         {0.0, 2e99, 0.0, 1.0},
         0.5,
         5e98,
         0.27193721528284892},
        {"Weibull(5e98, 1e98, 1)",
         FamilyCode::Weibull,
         {5e98, 1e98, 1.0},
         0.0067379469990854671,
         7e98,
         0.87053030381156742},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = CreateModel(c.code);
        const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
        double v[4] = {};
        std::copy(c.stored.begin(), c.stored.end(), v);
        model->SetParameters(st, v);
        FakeSink sink;
        const SampleRunResult r = GenerateRandomSamples(*model, {2, 5000, 7}, sink);
        EXPECT_EQ(r.error, 0);
        ASSERT_EQ(r.made, 2);
        EXPECT_NEAR(r.cutShare, c.share, 1e-6 * c.share);
        int inner = 0, n = 0, beyond = 0;
        for (const auto& s : sink.samples) {
            for (double x : s) {
                beyond += !IsDataValue(x);
                inner += std::fabs(x) < c.t;
                ++n;
            }
            EXPECT_EQ(SampleStoreErrorOf(PrepareDataSet(s, "Generated").Check()), SampleStoreError::None);
        }
        EXPECT_EQ(beyond, 0);
        EXPECT_NEAR(inner, n * c.inner, 5.0 * std::sqrt(n * c.inner * (1.0 - c.inner)));
    }
}
