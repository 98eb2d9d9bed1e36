// The empirical distributions (501, 502, 503): the documented points and
// values reproduced exactly, the point operations the dialogs and the
// simulation representations call, the parameter exchange (the condensed
// model in k intervals both ways), and the archive record, whose point count
// is never trusted: a model of more than 32,767 points survives, and the
// points always come from the data set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/Empirical.h"
#include "platform/Archive.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

// A data set and the provider that hands it to a model.
struct Data {
    explicit Data(const std::vector<double>& x) : sample(SampleOf(x)), provider(&sample) {}
    uCSample sample;
    FixedDataSetProvider provider;
};

std::unique_ptr<uCF_Empirical> MakeEmpirical(int code) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    auto* e = dynamic_cast<uCF_Empirical*>(m.get());
    if (!e) return nullptr;
    m.release();
    return std::unique_ptr<uCF_Empirical>(e);
}

// Estimated on the data with the values, points built.
std::unique_ptr<uCF_Empirical> Fitted(int code, Data& d, std::vector<double> values, int* result = nullptr) {
    auto m = MakeEmpirical(code);
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    std::copy(values.begin(), values.end(), v);
    const int r = m->Estimate(d.sample, st, v);
    if (result) *result = r;
    EXPECT_EQ(m->BuildPoints(&d.provider), 1);
    return m;
}

std::vector<double> PointValues(const uCF_Empirical& m) {
    const double* v = m.GetPointValues();
    return v ? std::vector<double>(v, v + m.PointCount()) : std::vector<double>();
}
std::vector<double> PointProbabilities(const uCF_Empirical& m) {
    const double* p = m.GetPointProbabilities();
    return p ? std::vector<double>(p, p + m.PointCount()) : std::vector<double>();
}

// Family code, number, seven flags and nine statistics.
constexpr size_t kCommonRecordBytes = 2 + 2 + 2 * 7 + 8 * 9;

// The model's record with its family code in front, as the element writes it.
std::vector<uint8_t> Saved(uCModel& m) {
    Archive out;
    out.WriteWord(static_cast<uint16_t>(m.GetFamilyCode()));
    m.Serialize(out);
    return out.Bytes();
}

std::unique_ptr<uCF_Empirical> Loaded(const std::vector<uint8_t>& bytes) {
    Archive in(bytes);
    auto m = MakeEmpirical(in.ReadShort());
    if (!m) return m;
    m->Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    return m;
}

// ---------------------------------------------------------------- continuous (502)

TEST(EmpiricalContinuous, DocumentedPointsWithoutLimits) {
    Data d({2.0, 4.0, 1.0, 2.0});
    int r = -1;
    auto m = Fitted(FamilyCode::EmpiricalContinuous, d, {1.0, 4.0}, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(PointValues(*m), (std::vector<double>{1.0, 2.0, 4.0}));
    EXPECT_EQ(PointProbabilities(*m), (std::vector<double>{0.0, 2.0 / 3.0, 1.0}));
    EXPECT_EQ(m->EstimatedParameterCount(), 3);
    EXPECT_EQ(m->Distribution(1.5), 1.0 / 3.0);
    EXPECT_EQ(m->Quantile(0.5), 1.75);
    int flags[4];
    double mo[4];
    m->Moments(flags, mo);
    EXPECT_EQ(flags[0], kMomentGiven);
    EXPECT_EQ(mo[0], 2.0);
    EXPECT_EQ(flags[1], kMomentUnavailable);
    EXPECT_EQ(flags[2], kMomentUnavailable);
    EXPECT_EQ(flags[3], kMomentUnavailable);
    // Outside the points.
    EXPECT_EQ(m->Distribution(0.5), 0.0);
    EXPECT_EQ(m->Survival(0.5), 1.0);
    EXPECT_EQ(m->Distribution(4.5), 1.0);
    EXPECT_EQ(m->Survival(4.5), 0.0);
    EXPECT_EQ(m->Quantile(1.5), 4.0);
    // Every observation, and one per distinct value.
    double all[4], distinct[3];
    EXPECT_EQ(m->DistributionAtSample(d.sample, all, 0), 0.0);
    EXPECT_EQ(std::vector<double>(all, all + 4), (std::vector<double>{0.0, 2.0 / 3.0, 2.0 / 3.0, 1.0}));
    m->DistributionAtSample(d.sample, distinct, 1);
    EXPECT_EQ(std::vector<double>(distinct, distinct + 3), (std::vector<double>{0.0, 2.0 / 3.0, 1.0}));
    m->SurvivalAtSample(d.sample, all, 0);
    const double third = 1.0 - 2.0 / 3.0;
    EXPECT_EQ(std::vector<double>(all, all + 4), (std::vector<double>{1.0, third, third, 0.0}));
    SupportRange s;
    m->Support(&s);
    EXPECT_EQ(s.lower, 1.0);
    EXPECT_EQ(s.upper, 4.0);
    EXPECT_EQ(s.lowerIncluded, 1);
    EXPECT_EQ(s.upperIncluded, 1);
    // Not available for the empirical polygon.
    EXPECT_EQ(m->UpperQuantile(0.5), -1.0);
    EXPECT_EQ(m->Density(2.0), -1.0);
}

TEST(EmpiricalContinuous, LimitPointsAndTheirPlottingPositions) {
    Data d({2.0, 4.0, 1.0, 2.0});
    // Below only: (i + 1)/n.
    auto below = Fitted(FamilyCode::EmpiricalContinuous, d, {0.99, 4.0});
    EXPECT_EQ(below->EstimatedParameterCount(), 4);
    EXPECT_EQ(PointValues(*below), (std::vector<double>{0.99, 1.0, 2.0, 4.0}));
    EXPECT_EQ(PointProbabilities(*below), (std::vector<double>{0.0, 0.25, 0.75, 1.0}));
    // Above only: i/n; both: (i + 1)/(n + 1).
    auto above = Fitted(FamilyCode::EmpiricalContinuous, d, {1.0, 6.0});
    EXPECT_EQ(PointValues(*above), (std::vector<double>{1.0, 2.0, 4.0, 6.0}));
    EXPECT_EQ(PointProbabilities(*above), (std::vector<double>{0.0, 0.5, 0.75, 1.0}));
    auto both = Fitted(FamilyCode::EmpiricalContinuous, d, {0.0, 6.0});
    EXPECT_EQ(both->PointCount(), 5);
    const double fifth = 1.0 / 5.0;
    EXPECT_EQ(PointProbabilities(*both), (std::vector<double>{0.0, fifth, 3 * fifth, 4 * fifth, 1.0}));
    // Limits that do not enclose the data: 1, the model set up all the same.
    int r = -1;
    auto inside = Fitted(FamilyCode::EmpiricalContinuous, d, {1.5, 4.0}, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(inside->PointCount(), 3);
}

TEST(EmpiricalContinuous, TiedSmallestValuesCarryTheirJumpIntoTheMean) {
    // Points (1, 0.5), (2, 1): F jumps to 0.5 at 1 and rises linearly to 2.
    Data d({1.0, 1.0, 2.0});
    auto m = Fitted(FamilyCode::EmpiricalContinuous, d, {1.0, 2.0});
    EXPECT_EQ(PointProbabilities(*m), (std::vector<double>{0.5, 1.0}));
    int flags[4];
    double mo[4];
    m->Moments(flags, mo);
    EXPECT_EQ(mo[0], 1.25);
    // Below the first point's probability the first segment is extrapolated.
    EXPECT_EQ(m->Quantile(0.25), 0.5);
    // A single observation is all the probability.
    Data one({3.0});
    auto single = Fitted(FamilyCode::EmpiricalContinuous, one, {3.0, 3.0});
    EXPECT_EQ(PointProbabilities(*single), (std::vector<double>{1.0}));
    EXPECT_EQ(single->Distribution(3.0), 1.0);
    EXPECT_EQ(single->Distribution(2.9), 0.0);
    EXPECT_EQ(single->Quantile(0.3), 3.0);
    single->Moments(flags, mo);
    EXPECT_EQ(mo[0], 3.0);
}

// ---------------------------------------------------------------- discrete (501)

TEST(EmpiricalDiscrete, DocumentedPointsAndValues) {
    Data d({2.0, 4.0, 1.0, 2.0});
    auto m = MakeEmpirical(FamilyCode::EmpiricalDiscrete);
    int st[4] = {};
    double v[4] = {};
    EXPECT_EQ(m->Estimate(d.sample, st, v), 0);
    int count = -1;
    ParameterDescriptor desc[kMaxParameters];
    m->ParameterInfo(&count, desc);
    EXPECT_EQ(count, 0); // no build yet
    ASSERT_EQ(m->BuildPoints(&d.provider), 1);
    EXPECT_EQ(PointValues(*m), (std::vector<double>{1.0, 2.0, 4.0}));
    EXPECT_EQ(PointProbabilities(*m), (std::vector<double>{0.25, 0.75, 1.0}));
    EXPECT_EQ(m->Distribution(3.0), 0.75);
    const double x = 3.0;
    double out = 0.0;
    EXPECT_EQ(m->DistributionVector(&x, &out, 1), 0.0);
    EXPECT_EQ(out, 0.75);
    EXPECT_EQ(m->Distribution(0.0), 0.0);
    EXPECT_EQ(m->Survival(2.0), 0.25);
    EXPECT_EQ(m->Quantile(0.5), -1.0);
    EXPECT_EQ(m->UpperQuantile(0.5), -1.0);
    int flags[4];
    double mo[4];
    m->Moments(flags, mo);
    EXPECT_EQ(mo[0], 2.25);
    double all[4];
    m->DistributionAtSample(d.sample, all, 0);
    EXPECT_EQ(std::vector<double>(all, all + 4), (std::vector<double>{0.25, 0.75, 0.75, 1.0}));
    // The representations read the number of observations as the count.
    m->ParameterInfo(&count, desc);
    EXPECT_EQ(count, 4);
    SupportRange s;
    m->Support(&s);
    EXPECT_EQ(s.lower, 1.0);
    EXPECT_EQ(s.upper, 4.0);
}

// ---------------------------------------------------------------- condensed (503)

TEST(EmpiricalCondensed, DocumentedPointsAndValues) {
    Data d({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    int r = -1;
    auto m = Fitted(FamilyCode::EmpiricalCondensed, d, {5.0, 0.0, 10.0}, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m->EstimatedParameterCount(), 6);
    EXPECT_EQ(PointValues(*m), (std::vector<double>{0.0, 2.0, 4.0, 6.0, 8.0, 10.0}));
    EXPECT_EQ(PointProbabilities(*m), (std::vector<double>{0.0, 0.1, 0.3, 0.5, 0.7, 1.0}));
    EXPECT_EQ(m->Distribution(3.0), 0.2);
    EXPECT_EQ(m->Quantile(0.4), 5.0);
    int flags[4];
    double mo[4];
    m->Moments(flags, mo);
    EXPECT_EQ(mo[0], 5.8);
    EXPECT_EQ(m->Distribution(-1.0), 0.0);
    EXPECT_EQ(m->Quantile(1.5), 10.0);
    SupportRange s;
    m->Support(&s);
    EXPECT_EQ(s.lower, 0.0);
    EXPECT_EQ(s.upper, 10.0);

    // Three intervals: 1 (fewer than 5 points), built on request all the same.
    auto few = Fitted(FamilyCode::EmpiricalCondensed, d, {3.0, 0.0, 10.0}, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(few->PointCount(), 4);
}

TEST(EmpiricalCondensed, GetAndSetUseIntervalsBothWays) {
    Data d({1.5, 2.5, 2.5, 3.0, 7.25, 9.0});
    auto m = Fitted(FamilyCode::EmpiricalCondensed, d, {20.0, 1.0, 10.0});
    int count = 0, st[kEmpiricalParameterCount] = {};
    double v[kEmpiricalParameterCount] = {};
    m->GetAllParameters(&count, st, v);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(v[0], 20.0);
    EXPECT_EQ(v[1], 1.5);
    EXPECT_EQ(v[2], 9.0);
    EXPECT_EQ(v[3], 1.0);
    EXPECT_EQ(v[4], 10.0);
    for (int s : st)
        EXPECT_EQ(s, 0);
    // Get then Set is the identity, and the model builds the same points.
    auto copy = MakeEmpirical(FamilyCode::EmpiricalCondensed);
    copy->SetAllParameters(st, v);
    int count2 = 0, st2[kEmpiricalParameterCount] = {};
    double v2[kEmpiricalParameterCount] = {};
    copy->GetAllParameters(&count2, st2, v2);
    EXPECT_EQ(std::vector<double>(v, v + 5), std::vector<double>(v2, v2 + 5));
    ASSERT_EQ(copy->BuildPoints(&d.provider), 1);
    EXPECT_EQ(copy->PointCount(), 21);
    EXPECT_EQ(PointValues(*copy), PointValues(*m));
    EXPECT_EQ(PointProbabilities(*copy), PointProbabilities(*m));
    // Setting frees the points.
    copy->SetAllParameters(st, v);
    EXPECT_FALSE(copy->PointsBuilt());
}

TEST(EmpiricalCondensed, SettingsThatGiveNoPolygonChangeNothing) {
    Data d({1.0, 2.0, 3.0});
    auto m = Fitted(FamilyCode::EmpiricalCondensed, d, {4.0, 0.0, 4.0});
    int st[4] = {};
    for (std::vector<double> bad : {std::vector<double>{0.0, 0.0, 4.0},
                                    {-3.0, 0.0, 4.0},
                                    {4.0, 5.0, 0.0},
                                    {1e9, 0.0, 4.0},
                                    {NAN, 0.0, 4.0},
                                    {4.0, 0.0, INFINITY}}) {
        double v[4] = {bad[0], bad[1], bad[2]};
        EXPECT_EQ(m->Estimate(d.sample, st, v), 1);
        EXPECT_EQ(m->PointCount(), 5);
    }
    // A gap in the data: the empty stretch has no probability, no NaN.
    Data gap({1.0, 1.2, 8.5, 9.0});
    auto g = Fitted(FamilyCode::EmpiricalCondensed, gap, {10.0, -4.0, 16.0});
    EXPECT_EQ(PointProbabilities(*g)[0], 0.0);
    EXPECT_EQ(PointProbabilities(*g)[1], 0.0);
    EXPECT_EQ(g->Quantile(0.0), -4.0);
    for (double p : {0.0, 0.25, 0.5, 0.75, 1.0})
        EXPECT_TRUE(std::isfinite(g->Quantile(p))) << p;
}

// ---------------------------------------------------------------- the common base

TEST(EmpiricalBase, PointsComeOnlyFromAProvider) {
    Data d({3.0, 1.0, 2.0});
    auto m = MakeEmpirical(FamilyCode::EmpiricalContinuous);
    int st[4] = {};
    double v[4] = {1.0, 3.0};
    m->Estimate(d.sample, st, v);
    // Estimated but never given a provider: nothing to build from.
    EXPECT_EQ(m->BuildPoints(nullptr), 0);
    EXPECT_EQ(m->GetPointValues(), nullptr);
    EXPECT_EQ(m->GetPointProbabilities(), nullptr);
    double x[2] = {1.0, 2.0}, out[2] = {-7.0, -7.0};
    EXPECT_EQ(m->GetPoints(out, out), 0);
    EXPECT_EQ(m->Distribution(2.0), -1.0);
    EXPECT_EQ(m->DistributionVector(x, out, 2), -1.0);
    EXPECT_EQ(out[0], -7.0);
    int flags[4];
    double mo[4];
    m->Moments(flags, mo);
    for (int f : flags)
        EXPECT_EQ(f, kMomentUnavailable);
    // A provider without a data set builds nothing either.
    FixedDataSetProvider none(nullptr);
    EXPECT_EQ(m->BuildPoints(&none), 0);
    EXPECT_EQ(m->BuildPoints(&d.provider), 1);
    EXPECT_EQ(m->DataProvider(), &d.provider);
}

TEST(EmpiricalBase, BuiltPointsStayUntilFreed) {
    Data first({1.0, 2.0, 3.0}), second({10.0, 20.0, 30.0, 40.0});
    auto m = Fitted(FamilyCode::EmpiricalDiscrete, first, {});
    // A second build with another provider returns at once.
    EXPECT_EQ(m->BuildPoints(&second.provider), 1);
    EXPECT_EQ(PointValues(*m), (std::vector<double>{1.0, 2.0, 3.0}));
    m->FreePoints();
    EXPECT_FALSE(m->PointsBuilt());
    EXPECT_EQ(m->BuildPoints(&second.provider), 1);
    EXPECT_EQ(PointValues(*m), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));
    // The count always sizes what GetPoints copies.
    std::vector<double> v(static_cast<size_t>(m->EstimatedParameterCount())), p(v.size());
    EXPECT_EQ(m->GetPoints(v.data(), p.data()), 4);
    EXPECT_EQ(p.back(), 1.0);
}

TEST(EmpiricalBase, VectorFormsTakeTheirArgumentsInAnyOrder) {
    Data d({0.5, 3.0, 1.25, 3.0, 7.0, 2.0, 4.5});
    const double x[] = {5.0, -1.0, 3.0, 0.5, 9.0, 1.9, 3.0, 0.0};
    const double p[] = {0.9, 0.1, 0.5, 0.0, 1.0, 0.33, 0.75};
    for (int code :
         {FamilyCode::EmpiricalDiscrete, FamilyCode::EmpiricalContinuous, FamilyCode::EmpiricalCondensed}) {
        SCOPED_TRACE(code);
        auto m = Fitted(code, d,
                        code == FamilyCode::EmpiricalCondensed ? std::vector<double>{6.0, 0.0, 9.0}
                                                               : std::vector<double>{0.25, 8.0});
        double out[8];
        ASSERT_EQ(m->DistributionVector(x, out, 8), 0.0);
        // (The discrete scalar form counts the observations, the vector form
        // reads the points.)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], m->Distribution(x[i])) << x[i];
        ASSERT_EQ(m->SurvivalVector(x, out, 8), 0.0);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], m->Survival(x[i])) << x[i];
        if (code == FamilyCode::EmpiricalDiscrete) continue;
        ASSERT_EQ(m->QuantileVector(p, out, 7), 0.0);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(out[i], m->Quantile(p[i])) << p[i];
    }
}

// ---------------------------------------------------------------- archive

TEST(EmpiricalArchive, MoreThan32767PointsSurviveSaveAndLoad) {
    std::vector<double> x(40000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5 * static_cast<double>((i * 7919) % x.size()); // distinct, entered unsorted
    Data d(x);
    ASSERT_EQ(d.sample.m_nDistinct, 40000);
    for (int code : {FamilyCode::EmpiricalContinuous, FamilyCode::EmpiricalDiscrete}) {
        SCOPED_TRACE(code);
        auto m = Fitted(code, d, {-1.0, 25000.0});
        const int n = code == FamilyCode::EmpiricalContinuous ? 40002 : 40000;
        ASSERT_EQ(m->PointCount(), n);
        m->SetNumber(2);
        auto loaded = Loaded(Saved(*m));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetNumber(), 2);
        // Loaded, the model knows no data set: nothing is built.
        EXPECT_EQ(loaded->GetPointValues(), nullptr);
        EXPECT_EQ(loaded->PointCount(), n);
        ASSERT_EQ(loaded->BuildPoints(&d.provider), 1);
        EXPECT_EQ(loaded->PointCount(), n);
        EXPECT_EQ(PointValues(*loaded), PointValues(*m));
        EXPECT_EQ(PointProbabilities(*loaded), PointProbabilities(*m));
        int c1 = 0, c2 = 0, s1[5], s2[5];
        double v1[5], v2[5];
        m->GetAllParameters(&c1, s1, v1);
        loaded->GetAllParameters(&c2, s2, v2);
        ASSERT_EQ(c1, c2);
        EXPECT_EQ(std::vector<double>(v1, v1 + c1), std::vector<double>(v2, v2 + c2));
    }
}

TEST(EmpiricalArchive, TheArchivedCountNeverSizesThePoints) {
    Data small({1.0, 2.0, 3.0}), large({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0});
    auto m = Fitted(FamilyCode::EmpiricalContinuous, small, {1.0, 3.0});
    const std::vector<uint8_t> bytes = Saved(*m);
    // Loaded beside another data set: the count comes from that data set.
    auto loaded = Loaded(bytes);
    ASSERT_EQ(loaded->BuildPoints(&large.provider), 1);
    EXPECT_EQ(loaded->PointCount(), 7);
    EXPECT_EQ(loaded->EstimatedParameterCount(), 7);
    std::vector<double> v(7), p(7);
    EXPECT_EQ(loaded->GetPoints(v.data(), p.data()), 7);
    EXPECT_EQ(v.back(), 7.0);

    // The count field follows the family code in front and the common record.
    const size_t at = 2 + kCommonRecordBytes;
    ASSERT_EQ(bytes[at], 3);
    // The record with its count WORD replaced by `count`.
    auto patched = [&](std::initializer_list<uint8_t> count) {
        std::vector<uint8_t> b;
        for (size_t i = 0; i < at; ++i)
            b.push_back(bytes[i]);
        for (uint8_t c : count)
            b.push_back(c);
        for (size_t i = at + 2; i < bytes.size(); ++i)
            b.push_back(bytes[i]);
        return b;
    };
    // An absurd count (through the escape, and a negative one) is a damaged record.
    EXPECT_THROW(Loaded(patched({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})), ArchiveError);
    EXPECT_THROW(Loaded(patched({0xFB, 0xFF})), ArchiveError);
    // A count that disagrees with the data set is rebuilt from it.
    auto wrong = Loaded(patched({0x10, 0x27}));
    EXPECT_EQ(wrong->PointCount(), 10000);
    ASSERT_EQ(wrong->BuildPoints(&small.provider), 1);
    EXPECT_EQ(wrong->PointCount(), 3);
    // An end value that is not a number.
    std::vector<uint8_t> nan = bytes;
    for (size_t i = 0; i < 8; ++i)
        nan[at + 2 + i] = i == 7 ? 0x7F : (i == 6 ? 0xF8 : 0x00);
    EXPECT_THROW(Loaded(nan), ArchiveError);
}

TEST(EmpiricalArchive, TheCondensedRecordKeepsThePointCount) {
    Data d({1.0, 2.0, 3.0, 4.0, 5.0});
    auto m = Fitted(FamilyCode::EmpiricalCondensed, d, {8.0, 0.0, 8.0});
    const std::vector<uint8_t> bytes = Saved(*m);
    const size_t at = 2 + kCommonRecordBytes;
    EXPECT_EQ(bytes[at], 9); // k + 1
    auto loaded = Loaded(bytes);
    int count = 0, st[5];
    double v[5];
    loaded->GetAllParameters(&count, st, v);
    EXPECT_EQ(v[0], 8.0);
    ASSERT_EQ(loaded->BuildPoints(&d.provider), 1);
    EXPECT_EQ(PointProbabilities(*loaded), PointProbabilities(*m));
    // One point makes no interval, and none no points at all.
    for (int points : {1, 0}) {
        std::vector<uint8_t> few = bytes;
        few[at] = static_cast<uint8_t>(points);
        EXPECT_THROW(Loaded(few), ArchiveError) << points;
    }
    // The end values after the count: X(1), X(n), a, b.  a above b, and a
    // value beyond the sentinels, leave no points to build.
    auto withEnd = [&](int index, double value) {
        std::vector<uint8_t> b = bytes;
        std::memcpy(b.data() + at + 2 + 8 * index, &value, 8);
        return b;
    };
    EXPECT_THROW(Loaded(withEnd(2, 9.0)), ArchiveError);
    EXPECT_THROW(Loaded(withEnd(3, -1.0)), ArchiveError);
    EXPECT_THROW(Loaded(withEnd(3, 1.2e99)), ArchiveError);
    EXPECT_THROW(Loaded(withEnd(0, -2e99)), ArchiveError);
    // At the sentinel and with a = b the record still loads and builds.
    auto wide = Loaded(withEnd(3, kUnbounded));
    EXPECT_EQ(wide->BuildPoints(&d.provider), 1);
    auto flat = Loaded(withEnd(3, 0.0));
    EXPECT_EQ(flat->BuildPoints(&d.provider), 1);
}

} // namespace

// Generic callers (duplicate checks, interval frames, representation views)
// pass arrays of kMaxParameters entries: the five-value models must not write
// or read past them.
TEST(EmpiricalParameters, TheModelInterfaceStaysWithinFourEntries) {
    Data d({1.0, 2.0, 2.0, 3.0, 5.0, 8.0});
    for (auto [code, settings] :
         {std::pair{FamilyCode::EmpiricalContinuous, std::vector<double>{0.0, 9.0}},
          std::pair{FamilyCode::EmpiricalCondensed, std::vector<double>{4.0, 0.0, 9.0}}}) {
        SCOPED_TRACE(code);
        auto m = Fitted(code, d, settings);
        struct {
            int status[kMaxParameters];
            int statusGuard = 12345;
            double values[kMaxParameters];
            double valueGuard = 12345.0;
        } generic{};
        generic.statusGuard = 12345;
        generic.valueGuard = 12345.0;
        const uCModel& asModel = *m;
        int count = 0;
        asModel.GetParameters(&count, generic.status, generic.values, 1);
        EXPECT_EQ(count, kMaxParameters);
        EXPECT_EQ(generic.statusGuard, 12345);
        EXPECT_EQ(generic.valueGuard, 12345.0);

        int all = 0, st[kEmpiricalParameterCount] = {};
        double v[kEmpiricalParameterCount] = {};
        m->GetAllParameters(&all, st, v);
        ASSERT_EQ(all, kEmpiricalParameterCount);
        // Setting through the interface keeps the fifth value.
        uCModel& writable = *m;
        writable.SetParameters(generic.status, generic.values);
        double again[kEmpiricalParameterCount] = {};
        m->GetAllParameters(&all, st, again);
        EXPECT_EQ(std::vector<double>(again, again + all), std::vector<double>(v, v + all));
    }
}
