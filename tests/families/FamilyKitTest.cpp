/*
 * Exercises the shared behaviour of model families through small test families: parameter layout,
 * stored and user forms, walks over a sample, vector calls and the archive record. Parameters
 * enter by SetParameters or Estimate, the derived constants follow from them, and the distribution
 * calls are then compared with scalar results or known numbers. Serialize serves both directions:
 * an empty Archive collects the bytes, one built from bytes fills the model. The archive tests
 * count offsets by hand from a 90-byte common record, followed by the parameters. Loading by
 * family code goes through CreateModel, so the creators of the test classes are registered before
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"
#include "platform/Archive.h"
#include "tests/support/TestModels.h"

using namespace kv;
using namespace kv::testmodels;

namespace {

// Lays the bit pattern out lowest byte first, so 0x3FF8000000000000 (1.5) becomes six zero bytes,
// then F8, 3F. Passing the bits rather than a double keeps the expected bytes independent of the
// archive's own writer.
void AppendDouble(std::vector<uint8_t>& out, uint64_t bits) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// What the owner of a model list does: the family code in front, then the
// model's record; loading makes the object through CreateModel first.
std::vector<uint8_t> SaveWithCode(uCModel& model) {
    Archive out;
    out.WriteWord(static_cast<uint16_t>(model.GetFamilyCode()));
    model.Serialize(out);
    return out.Bytes();
}

// The code has to be read first because it decides which class reads the rest. A null model is
// turned into an ArchiveError, the type the callers expect for refused input. The check on the
// remaining bytes catches a loader that reads less than the save wrote; it is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
std::unique_ptr<uCModel> LoadWithCode(const std::vector<uint8_t>& bytes) {
    Archive in(bytes);
    std::unique_ptr<uCModel> model = CreateModel(in.ReadShort());
    if (!model) throw ArchiveError(ArchiveError::Cause::BadSchema, "unknown family");
    model->Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    return model;
}

} // namespace

// ---------------------------------------------------------------- parameter block

TEST(FamilyKit, ANewModelHasItsLayoutAndNoParameters) {
    TestExponential model(315);
    EXPECT_EQ(model.GetFamilyCode(), 315);
    EXPECT_EQ(model.StoredCount(), 2);
    EXPECT_EQ(model.NameId(0), kNameLocation);
    EXPECT_EQ(model.NameId(1), kNameScale);
    EXPECT_EQ(model.Status(0), 0);
    EXPECT_EQ(model.Value(1), 0.0);
    int count = 0;
    // The descriptors start uninitialised, so the count is asserted before any of them is read.
    ParameterDescriptor d[4];
    model.ParameterInfo(&count, d);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[1].nameId, kNameScale);
    EXPECT_EQ(d[1].domain, 2);
    EXPECT_EQ(d[1].options, 3);
}

TEST(FamilyKit, SetParametersRecomputesTheConstants) {
    TestNormal model;
    const int st[4] = {kStatusML, kStatusKnown};
    const double v[4] = {1.0, 2.0};
    model.SetParameters(st, v);
    // One call of SetParameters must recompute the constants exactly once, not once per parameter.
    EXPECT_EQ(model.updates, 1);
    EXPECT_NEAR(model.Distribution(1.0 + 2.0), 0.8413447460685429, 1e-15); // R pnorm(1)

    // The last argument picks the form: 0 gives the stored parameters, 1 the user's.
    int count = 0;
    int gotStatus[4] = {};
    double gotValues[4] = {};
    model.GetParameters(&count, gotStatus, gotValues, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(gotStatus[0], kStatusML);
    EXPECT_EQ(gotStatus[1], kStatusKnown);
    EXPECT_EQ(gotValues[0], 1.0);
    EXPECT_EQ(gotValues[1], 2.0);
    // Only the ML parameter counts as estimated; the known one does not.
    EXPECT_EQ(model.EstimatedParameterCount(), 1);
}

// The derived family's user form leaves the fixed location out and shows the
// scale as a precision h = 1/(sqrt(2) s); the stored form keeps both.
TEST(FamilyKit, UserAndStoredForms) {
    TestPrecision model;
    EXPECT_EQ(model.GetFamilyCode(), 409);
    const int st[4] = {kStatusKnown, kStatusML};
    const double v[4] = {0.0, 2.0};
    model.SetParameters(st, v);

    int count = 0;
    int status[4] = {};
    double values[4] = {};
    // With the location left out, index 0 now holds the precision, which carries the scale's ML
    // status: for s = 2, h = 1/(1.41421 * 2) = 0.35355.
    model.GetParameters(&count, status, values, 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(status[0], kStatusML);
    EXPECT_NEAR(values[0], 0.35355339059327373, 1e-16); // 1/(2 sqrt 2)
    model.GetParameters(&count, status, values, 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(status[0], kStatusKnown);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(model.EstimatedParameterCount(), 1);

    ParameterDescriptor d[4];
    model.ParameterInfo(&count, d);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(d[0].nameId, kNamePrecision);

    // User form in: the location is filled in fixed, the scale converted.
    int given[4] = {kStatusKnown};
    double h[4] = {0.5};
    // An empty sample is enough here because the only user parameter is given as known. The
    // precision 0.5 is stored as the scale 1/(sqrt(2) * 0.5) = 1.41421, while h, which the call
    // may write to, must still hold the user's form afterwards and not the scale.
    EXPECT_EQ(model.Estimate(uCSample(), given, h), 0);
    model.GetParameters(&count, status, values, 0);
    EXPECT_EQ(status[0], kStatusKnown);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(status[1], kStatusKnown);
    EXPECT_NEAR(values[1], std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(h[0], 0.5, 1e-15);
}

TEST(FamilyKit, WholeNumberParametersAreTruncated) {
    TestWholeNumbers model;
    const int st[4] = {kStatusKnown, kStatusKnown};
    // The two values tell truncation from its neighbours: rounding down would make -2.7 into -3,
    // and rounding to nearest would make 9.9 into 10.
    const double v[4] = {-2.7, 9.9};
    model.SetParameters(st, v);
    EXPECT_EQ(model.IntValue(0), -2);
    EXPECT_EQ(model.IntValue(1), 9);
    int count = 0;
    ParameterDescriptor d[4];
    model.ParameterInfo(&count, d);
    EXPECT_TRUE(IsIntegerDomain(d[0].domain));
}

// ---------------------------------------------------------------- walkers

// Values 3, 1, 3, 2: sorted 1, 2, 3, 3 with the first 3 marked as tied.  The
// distinct walk visits positions 1, 2 and 4; the plotting positions keep
// their numbers, (j - 0.5)/4.
TEST(FamilyKit, SampleWalkersSkipTiesButKeepPositions) {
    const double values[] = {3, 1, 3, 2};
    const uCSample sample(values, 4);
    auto model = TestExponential::Make(0.0, 1.0);

    // No result below can be -7, so a slot still holding it was not written.
    std::vector<double> out(4, -7.0);
    EXPECT_EQ(model->DistributionAtSample(sample, out.data(), 0), 0.0);
    EXPECT_EQ(out, (std::vector<double>{model->Distribution(1), model->Distribution(2),
                                        model->Distribution(3), model->Distribution(3)}));

    // With the last argument 1 the distinct values are packed at the front: the value at position
    // 4 goes to out[2] and out[3] stays untouched.
    out.assign(4, -7.0);
    model->DistributionAtSample(sample, out.data(), 1);
    EXPECT_EQ(out, (std::vector<double>{model->Distribution(1), model->Distribution(2),
                                        model->Distribution(3), -7.0}));

    out.assign(4, -7.0);
    model->SurvivalAtSample(sample, out.data(), 1);
    EXPECT_EQ(out[2], std::exp(-3.0));
    EXPECT_EQ(out[3], -7.0);

    out.assign(4, -7.0);
    // The third distinct value sits at position 4, so its probability is (4 - 0.5)/4 = 0.875.
    // Numbering the distinct values 1 to 3 would give 0.625 instead.
    model->QuantilesAtPlottingPositions(sample, out.data(), 1);
    EXPECT_NEAR(out[0], -std::log(1 - 0.125), 1e-15);
    EXPECT_NEAR(out[1], -std::log(1 - 0.375), 1e-15);
    EXPECT_NEAR(out[2], -std::log(1 - 0.875), 1e-15);
    EXPECT_EQ(out[3], -7.0);

    std::vector<int> positions;
    // The callback receives the 1-based position in the sorted sample, whereas the return value
    // counts the visits.
    EXPECT_EQ(ForEachSampleValue(sample, 1, [&](int j, double) { positions.push_back(j); }), 3);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 4}));
}

TEST(FamilyKit, VectorFormsFollowTheScalarForms) {
    auto model = TestExponential::Make(1.0, 2.0);
    // One point below the location, one on it and one above, so both sides of the support's edge
    // are covered. The comparisons are exact: a vector form with its own rounding would fail.
    const double x[3] = {0.5, 1.0, 4.0};
    const double p[3] = {0.0, 0.5, 0.99};
    double out[3];
    EXPECT_EQ(model->DensityVector(x, out, 3), 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], model->Density(x[i]));
    model->DistributionVector(x, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], model->Distribution(x[i]));
    model->SurvivalVector(x, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], model->Survival(x[i]));
    model->QuantileVector(p, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], model->Quantile(p[i]));
    model->UpperQuantileVector(p, out, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(out[i], model->UpperQuantile(p[i]));
}

// ---------------------------------------------------------------- archive

TEST(FamilyKitArchive, ParametersFollowTheCommonRecord) {
    auto model = TestNormal::Make(1.5, 2.0);
    const int st[4] = {kStatusML, kStatusQuantile};
    const double v[4] = {1.5, 2.0};
    model->SetParameters(st, v);
    Archive out;
    model->Serialize(out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    // Each parameter takes a 2-byte status and an 8-byte value, which makes 90 + 20 = 110 bytes
    // here.
    ASSERT_EQ(bytes.size(), 90u + 2 * (2 + 8));
    std::vector<uint8_t> params = {0xFF, 0xFF}; // status -1
    AppendDouble(params, 0x3FF8000000000000);   // 1.5
    params.push_back(0xFE);                     // status -2
    params.push_back(0xFF);
    AppendDouble(params, 0x4000000000000000); // 2.0
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 90, bytes.end()), params);
}

TEST(FamilyKitArchive, RoundTripThroughTheFactory) {
    // The codes 406, 409 and 105 must lead CreateModel to the test classes, or the casts below
    // would be wrong; the ClassName assertion guards the first of them.
    ScopedModelCreator normal(406, &TestNormal::NewModel);
    ScopedModelCreator precision(409, &TestPrecision::NewModel);
    ScopedModelCreator whole(105, &TestWholeNumbers::NewModel);

    auto model = TestNormal::Make(-0.25, 3.0);
    model->SetNumber(4);
    model->SetADStatistic(0.3);
    auto loaded = LoadWithCode(SaveWithCode(*model));
    ASSERT_STREQ(loaded->ClassName(), "TestNormal");
    EXPECT_EQ(loaded->GetNumber(), 4);
    EXPECT_EQ(loaded->GetADStatistic(), 0.3);
    EXPECT_EQ(static_cast<TestNormal&>(*loaded).updates, 1); // constants recomputed on loading
    EXPECT_EQ(loaded->Distribution(0.5), model->Distribution(0.5));

    TestPrecision error;
    const int st[4] = {kStatusKnown, kStatusML};
    const double v[4] = {0.0, 0.75};
    error.SetParameters(st, v);
    auto loadedError = LoadWithCode(SaveWithCode(error));
    int count = 0;
    int status[4];
    double values[4];
    loadedError->GetParameters(&count, status, values, 1);
    EXPECT_EQ(count, 1);
    // Exact equality is possible because the scale 0.75 can be held exactly in a double and h is
    // computed from it only when asked for.
    EXPECT_EQ(values[0], 1.0 / (std::sqrt(2.0) * 0.75));

    // Whole numbers in WORDs, with the escape for values beyond 16 bits.
    for (auto [a, b] : {std::pair{-5, 40000}, std::pair{-32768, 32767}, std::pair{-2147483646, 2147483646}}) {
        // The pairs sit around the 16-bit limits. 40000 does not fit a signed word, and -32768 has
        // the same bits as the escape mark 0x8000, so written as a plain word it would be mistaken
        // for the mark on loading.
        TestWholeNumbers w;
        const int ws[4] = {kStatusKnown, kStatusML};
        const double wv[4] = {static_cast<double>(a), static_cast<double>(b)};
        w.SetParameters(ws, wv);
        auto back = LoadWithCode(SaveWithCode(w));
        const auto& got = static_cast<TestWholeNumbers&>(*back);
        EXPECT_EQ(got.IntValue(0), a);
        EXPECT_EQ(got.IntValue(1), b);
        EXPECT_EQ(got.Status(1), kStatusML);
    }
}

TEST(FamilyKitArchive, WholeNumberGoldenBytes) {
    TestWholeNumbers w;
    const int ws[4] = {kStatusKnown, kStatusKnown};
    const double wv[4] = {-5, 40000};
    w.SetParameters(ws, wv);
    Archive out;
    w.Serialize(out);
    const std::vector<uint8_t>& bytes = out.Bytes();
    // -5 is the word 0xFFFB. 40000 is 0x9C40 and follows the escape as four bytes, low byte first,
    // so this parameter takes 8 bytes with its status where the first takes 4.
    const std::vector<uint8_t> want = {0x03, 0x00, 0xFB, 0xFF,                          // 3, -5
                                       0x03, 0x00, 0x00, 0x80, 0x40, 0x9C, 0x00, 0x00}; // 3, escape, 40000
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 90, bytes.end()), want);
}

TEST(FamilyKitArchive, DamagedParameterRecordsAreRefused) {
    ScopedModelCreator normal(406, &TestNormal::NewModel);
    ScopedModelCreator whole(105, &TestWholeNumbers::NewModel);
    auto model = TestNormal::Make(1.0, 2.0);
    const std::vector<uint8_t> good = SaveWithCode(*model);
    // Shows that the undamaged record loads, so the refusals below come from the damage done to
    // each copy.
    EXPECT_NO_THROW(LoadWithCode(good));

    const size_t params = 2 + 90; // code in front, then the common record
    std::vector<uint8_t> badStatus = good;
    badStatus[params] = 9;
    EXPECT_THROW(LoadWithCode(badStatus), ArchiveError);

    // Eight bytes of FF form a NaN; the offset of 2 steps over the first parameter's status.
    std::vector<uint8_t> nanValue = good;
    for (int i = 0; i < 8; ++i)
        nanValue[params + 2 + i] = 0xFF;
    EXPECT_THROW(LoadWithCode(nanValue), ArchiveError);

    // Cuts into the last parameter's 8-byte value.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    EXPECT_THROW(LoadWithCode(truncated), ArchiveError);

    // The family refuses parameters it cannot hold (here a > b).
    TestWholeNumbers w;
    const int ws[4] = {kStatusKnown, kStatusKnown};
    const double wv[4] = {7, 3};
    // SetParameters accepts the pair 7 and 3 without an exception.
    w.SetParameters(ws, wv);
    EXPECT_THROW(LoadWithCode(SaveWithCode(w)), ArchiveError);
}

TEST(FamilyKitArchive, ARefusedRecordLeavesTheModelAsItWas) {
    auto source = TestNormal::Make(1.0, 2.0);
    source->SetNumber(7);
    source->SetADStatistic(0.9);
    Archive out;
    source->Serialize(out);
    // A copy, so that the sound record in the first archive remains available further down. No
    // family code stands in front here, hence offsets from 90: 10 bytes for the first parameter
    // and 2 for the second status lead to the last 8 bytes.
    std::vector<uint8_t> bytes = out.Bytes();
    for (int i = 0; i < 8; ++i)
        bytes[90 + 2 + 10 + i] = 0xFF; // the second value: not a number

    // Everything ahead of the damaged value is sound, including the number 7 and the first
    // parameter. A loader that assigned fields as it read them would leave the target half
    // changed, so the target starts with different values throughout and without a statistic.
    auto target = TestNormal::Make(-3.0, 0.5);
    target->SetNumber(2);
    Archive in(bytes);
    EXPECT_THROW(target->Serialize(in), ArchiveError);
    EXPECT_EQ(target->GetNumber(), 2);
    EXPECT_FALSE(target->HasADStatistic());
    EXPECT_EQ(target->Value(0), -3.0);
    EXPECT_EQ(target->Value(1), 0.5);

    // LoadModel hands out a fresh model only when its whole record was sound.
    const uCSample noData;
    Archive again(bytes);
    EXPECT_THROW(LoadModel(again, 406, noData), ArchiveError);
    ScopedModelCreator normal(406, &TestNormal::NewModel);
    Archive good(out.Bytes());
    std::unique_ptr<uCModel> loaded = LoadModel(good, 406, noData);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetNumber(), 7);
    // This record is the undamaged one, so the refusal has to come from asking for 318.
    Archive unknown(out.Bytes());
    EXPECT_THROW(LoadModel(unknown, 318, noData), ArchiveError);
}

TEST(FamilyKitArchive, EveryNumberASaveWritesLoadsBack) {
    // Includes negative numbers, both sides of the signed 16-bit limit (32767 and 32768) and the
    // largest 32-bit int.
    for (int number : {-3, -1, 0, 32767, 32768, 2147483647}) {
        auto model = TestNormal::Make(1.0, 2.0);
        model->SetNumber(number);
        Archive out;
        model->Serialize(out);
        Archive in(out.Bytes());
        auto loaded = TestNormal::Make(0.0, 1.0);
        ASSERT_NO_THROW(loaded->Serialize(in)) << number;
        EXPECT_EQ(loaded->GetNumber(), number);
    }
}
