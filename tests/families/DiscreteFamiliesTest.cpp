// The discrete families one by one: their estimators against brute-force
// maxima of the log-likelihood (data/discrete_reference.txt, SciPy), the edge
// cases of their definitions, the mended faults, intervals, and automated
// fitting of discrete data end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "families/LogarithmicSeries.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "tests/families/DiscreteReference.h"
#include "tests/families/ReloadKit.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using kv::discretetest::Reference;
using kv::familytest::Fit;
using kv::familytest::Make;
using kv::familytest::Reloaded;
using kv::familytest::SampleOf;
using kv::familytest::Stored;
using kv::familytest::StoredOf;

namespace {

namespace FC = FamilyCode;

// Expands (value, times) pairs into a flat sample in the order given, so {{0, 2}, {1, 1}} becomes
// 0, 0, 1. A count of 0 adds nothing. Counts must not be negative, since the cast to size_t would
// turn -1 into the largest size there is.
std::vector<double> Repeated(std::initializer_list<std::pair<double, int>> counts) {
    std::vector<double> v;
    for (const auto& [value, times] : counts)
        v.insert(v.end(), static_cast<size_t>(times), value);
    return v;
}

// The log-likelihood comes back through the model's own state: LogLikelihood stores it and
// GetMeanLogLikelihood reads it, hence the non-const reference and the fixed order of the two
// calls.
double MeanLogLikelihood(uCModel& m, const uCSample& s) {
    m.LogLikelihood(s);
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and does not compile in
    // a function that returns a double.
    EXPECT_EQ(m.HasMeanLogLikelihood(), 1);
    return m.GetMeanLogLikelihood();
}

// ---------------------------------------------------------------- profile estimates

TEST(DiscreteProfiles, BinomialAndNegativeBinomialEqualTheBruteForceMaxima) {
    // Counts the profiles gone through, so that a reference table read as empty or cut short fails
    // at the end instead of passing with nothing compared.
    int checked = 0;
    for (const auto& p : Reference().profiles) {
        SCOPED_TRACE(p.data);
        // at() throws on a name the reference file does not hold, which ends the test rather than
        // fitting an empty sample.
        const uCSample s = SampleOf(Reference().data.at(p.data));
        std::unique_ptr<uCModel> m = CreateModel(p.code);
        std::vector<double> out;
        // Status 0 leaves a parameter to the estimator and status 3 gives it, with the value taken
        // from the second list. Here both parameters are free, so the two zeros in the value list
        // are placeholders.
        ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
        // The count parameter comes from a search over whole numbers, so it must equal the
        // brute-force position exactly, without a tolerance.
        EXPECT_EQ(out[1], static_cast<double>(p.argmax));
        // Given the count parameter, p follows from the mean. The binomial mean is t p, so p =
        // mean/t. The negative binomial mean is s (1 - p)/p, so p = s/(s + mean): s = 3 with mean
        // 6 gives 3/9.
        const double prob = p.code == FC::Binomial ? s.m_mean / out[1] : out[1] / (out[1] + s.m_mean);
        EXPECT_NEAR(out[0], prob, 1e-15);
        EXPECT_NEAR(MeanLogLikelihood(*m, s), p.best, 1e-11);
        const Stored st = StoredOf(*m);
        // Both parameters must be marked as maximum likelihood. The same count parameter computed
        // from a given p is marked as a moment estimate instead, as the edge case tests below
        // check.
        EXPECT_EQ(st.status[0], kStatusML);
        EXPECT_EQ(st.status[1], kStatusML);
        ++checked;
    }
    EXPECT_EQ(checked, 8);
}

TEST(DiscreteProfiles, BinomialBoundBeyondTheLargestCountStaysBounded) {
    // m + 1 zeros, one 1 and m twos: the mean exceeds the variance by
    // 1/(2m + 2)^2, so the moment bound (2m + 1)^2 passes 2^31.  The search
    // is clamped to whole numbers an int holds.  The profile's rises (3e-16
    // at t = 81140, 1.3e-17 at 234816, mpmath) sink into the rounding of
    // its terms, which ends the search between those (t = 234816 here), where
    // the profile lies within rounding of its supremum: a binomial the family
    // computes like any (its masses are formed as logarithms).
    const int m = 23200;
    // With m = 23200 this is a sample of 46402 values. The pairs stand in ascending order and the
    // single 1 in the middle is what lifts the mean above the variance.
    const uCSample s = SampleOf(Repeated({{0.0, m + 1}, {1.0, 1}, {2.0, m}}));
    // m_variance has the divisor n - 1. The factor (n - 1)/n turns it into the variance with
    // divisor n, the one the moment bound is built on.
    const double s2 = (s.m_realCount - 1) / s.m_realCount * s.m_variance;
    // This and the next assertion check the premise of the test in double arithmetic. The two
    // sides differ by about 4.6e-10, so rounding in the sample statistics could spoil the case,
    // and the fit would then be refused before any search.
    ASSERT_GT(s.m_mean, s2);
    // The bound is mean^2/(mean - s2) rearranged. In exact terms it is 46401^2 = 2153052801, just
    // past the limit of 2147483646, so the search range has to be clamped.
    ASSERT_GT(std::floor(s.m_mean / (1.0 - s2 / s.m_mean)), 2147483646.0);
    std::unique_ptr<uCModel> b = CreateModel(FC::Binomial);
    std::vector<double> out;
    EXPECT_EQ(Fit(*b, s, {0, 0}, {0, 0}, &out), FitResult::Fitted);
    // A range and not one value, because rounding decides where the search stops. The ends are the
    // two places named above between which the rises of the profile vanish.
    EXPECT_GE(out[1], 81140.0);
    EXPECT_LE(out[1], 234816.0);
}

TEST(DiscreteProfiles, NegativeBinomialStillRisingAtTheCapIsNotEstimable) {
    // Variance above the mean by 1/n^2: the best s is about 6561, past 5000.
    const int m = 40;
    // Chosen so that 2n = (2m + 1)^2 + 1. For m = 40, n = 3281 and 2n = 6562 = 81^2 + 1. The sum
    // of the values is 81 and the sum of their squares 83, so variance less mean is (2n -
    // 81^2)/n^2 = 1/n^2, and mean^2 over that is 81^2 = 6561.
    const int n = 2 * m * m + 2 * m + 1;
    const uCSample s = SampleOf(Repeated({{0.0, n - 2 * m}, {1.0, 2 * m - 1}, {2.0, 1}}));
    std::unique_ptr<uCModel> nb = CreateModel(FC::NegativeBinomial);
    // A maximum beyond the cap must be refused. Returning the cap itself would pass off an
    // arbitrary limit as an estimate.
    EXPECT_EQ(Fit(*nb, s, {0, 0}, {0, 0}), FitResult::NotEstimableData);
}

// ---------------------------------------------------------------- descriptors

TEST(DiscreteDescriptors, NamesDomainsAndOptions) {
    // Each row lists the expected descriptors in parameter order, with name id, domain and options
    // in that order. Parameter order matters beyond this test, since the status and value lists
    // given to a fit are read by the same positions.
    const struct {
        int code;
        std::vector<ParameterDescriptor> expected;
    } cases[] = {
        {FC::Binomial, {{10508, 6, 3}, {10509, -2, 3}}},
        {FC::Bernoulli, {{10508, 6, 3}}},
        {FC::NegativeBinomial, {{10508, 6, 3}, {10510, -4, 3}}},
        {FC::Geometric, {{10508, 6, 3}}},
        {FC::Poisson, {{10511, 2, 3}}},
        {FC::DiscreteUniform, {{10505, -1, 3}, {10506, -2, 3}}},
        {FC::LogarithmicSeries, {{10502, 6, 3}}},
        {FC::Hypergeometric, {{10518, -6, 1}, {10510, -6, 1}, {10519, -6, 1}}},
    };
    for (const auto& c : cases) {
        int count = 0;
        ParameterDescriptor d[kMaxParameters];
        CreateModel(c.code)->ParameterInfo(&count, d);
        // Must be an ASSERT: the loop below indexes the expected list by the count the model
        // reports, and a larger count would read past its end.
        ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.code;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(d[i].nameId, c.expected[static_cast<size_t>(i)].nameId) << c.code;
            EXPECT_EQ(d[i].domain, c.expected[static_cast<size_t>(i)].domain) << c.code;
            EXPECT_EQ(d[i].options, c.expected[static_cast<size_t>(i)].options) << c.code;
        }
    }
}

TEST(DiscreteEstimates, CountsBeyondTheIntRangeAreRefusedCleanly) {
    // Whole numbers far beyond 2^31: no family fits them, none misbehaves.
    const uCSample s = SampleOf({1e20, 3e20, 4e20, 8e20});
    // The four families here estimate from a mean, a variance or the extremes of the data, and
    // values of 1e20 overflow an int on any of these ways.
    for (int code : {FC::Binomial, FC::NegativeBinomial, FC::Poisson, FC::DiscreteUniform}) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        const int r = Fit(*m, s, {0, 0}, {0, 0});
        // Which refusal is returned may differ between the families, so the test demands only that
        // the fit does not succeed and prints the code it got.
        EXPECT_TRUE(r != FitResult::Fitted) << code << " " << r;
    }
}

// ---------------------------------------------------------------- archive

TEST(DiscreteArchive, RecordsWithParametersNoFormulaCanUseAreRefused) {
    // Stored unchecked, as SetParameters does; refused when read back.
    const struct {
        // Each row breaks one rule of its family: p above 1, a trial count other than 1 for
        // Bernoulli, p = 0, a negative mean, p = 0 again, end points reversed (9 above 4), theta =
        // 1, and 12 successes in a population of 10.
        int code;
        std::vector<double> values;
    } damaged[] = {{FC::Binomial, {1.5, 10}},        {FC::Bernoulli, {0.5, 3}},
                   {FC::NegativeBinomial, {0.0, 4}}, {FC::Poisson, {-2.0}},
                   {FC::Geometric, {0.0}},           {FC::DiscreteUniform, {9, 4}},
                   {FC::LogarithmicSeries, {1.0}},   {FC::Hypergeometric, {10, 12, 5}}};
    for (const auto& d : damaged) {
        std::unique_ptr<uCModel> m = CreateModel(d.code);
        // All slots are filled although most families use fewer, as SetParameters takes bare
        // arrays without a length. The values array is zeroed for the same reason before the row
        // is copied to its front.
        int status[kMaxParameters] = {3, 3, 3, 3};
        double values[kMaxParameters] = {};
        std::copy(d.values.begin(), d.values.end(), values);
        m->SetParameters(status, values);
        // The point operations stay finite on such parameters.
        EXPECT_EQ(m->Density(1.0), 0.0) << d.code;
        // A zero from both functions, rather than a NaN or a number outside 0 to 1, is the agreed
        // answer for parameters that define no distribution.
        EXPECT_EQ(m->Distribution(1.0), 0.0) << d.code;
        Archive out;
        m->Serialize(out);
        // The second archive is opened on the bytes of the first. Serialize works in both
        // directions, writing to the one and reading from the other, so the same call that stored
        // the record is the one that must refuse it.
        Archive in(out.Bytes());
        std::unique_ptr<uCModel> loaded = CreateModel(d.code);
        EXPECT_THROW(loaded->Serialize(in), ArchiveError) << d.code;
    }
}

// A record whose count model reaches past the largest count held is refused
// on loading for that reason, in words; one just inside loads.
TEST(DiscreteArchive, ModelsBeyondTheLargestCountAreRefusedForThatReason) {
    // An empty sample, enough here because these records are judged by their parameters alone.
    const uCSample none;
    // All three reach too far. With p = 1e-12 the geometric leaves about 0.998 of its mass past
    // the limit; the Poisson mean is less than two standard deviations (about 46340 each) below
    // it; and the negative binomial mean is about 3e9, already beyond it.
    for (const auto& [code, values] : std::vector<std::pair<int, std::vector<double>>>{
             {FC::Geometric, {1e-12}}, {FC::Poisson, {2147400000.0}}, {FC::NegativeBinomial, {1e-9, 3}}}) {
        Archive out;
        Make(code, values)->Serialize(out);
        Archive in(out.Bytes());
        try {
            // The load must throw, so the line after it is reached only when the record was
            // accepted. An exception of another type is not caught below and fails the test as
            // well.
            LoadModel(in, code, none);
            ADD_FAILURE() << code << " loaded";
        } catch (const RecordRefused& x) {
            // The full sentence is compared, so a change of wording, of the family name in it or
            // of the printed limit has to be made here too.
            EXPECT_EQ(std::string(x.what()),
                      "the parameters of a " + FamilyName(code) +
                          " model put more than 1e-10 of the probability beyond 2,147,483,646, the largest "
                          "count a model holds")
                << code;
        }
    }
    // The counterpart that must load: at p = 1e-7 the mass beyond 2147483646 is about e^-215, far
    // below the 1e-10 allowed. Without it, a check that refused everything would pass.
    Archive out;
    Make(FC::Geometric, {1e-7})->Serialize(out);
    Archive in(out.Bytes());
    EXPECT_NE(LoadModel(in, FC::Geometric, none), nullptr);
}

// ---------------------------------------------------------------- Binomial and Bernoulli

TEST(Binomial, EstimatorEdgeCases) {
    std::vector<double> out;
    std::vector<int> st;
    // Variance (divisor n) not below the mean.
    auto b = CreateModel(FC::Binomial);
    // The mean is 1 and the variance with divisor n is also 1. A binomial has variance t p (1 -
    // p), below its mean for any p above 0, so nothing can be estimated.
    EXPECT_EQ(Fit(*b, SampleOf({0, 2, 0, 2}), {0, 0}, {0, 0}), FitResult::NotEstimableData);
    // Counts whose variance (divisor n) is exactly their mean, 4: the n - 1
    // variance rescaled would round an ulp below it and start a search.
    EXPECT_EQ(Fit(*b, SampleOf(Reference().data.at("poisson_equidispersed")), {0, 0}, {0, 0}),
              FitResult::NotEstimableData);
    // E = 2 is not above M = 2: t = M without a search.
    ASSERT_EQ(Fit(*b, SampleOf({0, 2, 2, 2, 2, 2}), {0, 0}, {0, 0}, &out), 0);
    // The mean is 5/3 and the variance with divisor n is 5/9, so the bound is (25/9)/(10/9) = 2.5,
    // cut down to 2. That is the largest observation itself, which leaves a single candidate.
    EXPECT_EQ(out[1], 2.0);
    EXPECT_NEAR(out[0], (10.0 / 6.0) / 2.0, 1e-15);
    // p given: t = round(mean/p) must reach the largest observation.
    EXPECT_EQ(Fit(*b, SampleOf({1, 2, 3, 3, 4, 5, 7, 2, 3, 2}), {3, 0}, {0.5, 0}),
              FitResult::NotEstimableData);
    // The values of both samples sum to 32, so mean/p = 3.2/0.5 = 6.4 rounds to 6 each time. The
    // first sample holds a 7 and is refused; this one ends at 6, which t = 6 just reaches.
    ASSERT_EQ(Fit(*b, SampleOf({1, 2, 3, 3, 4, 5, 6, 2, 4, 2}), {3, 0}, {0.5, 0}, &out), 0);
    EXPECT_EQ(out[1], 6.0);
    // With p given, t comes from equating the means and not from the likelihood, and its status
    // has to say so.
    EXPECT_EQ(StoredOf(*b).status[1], kStatusMOM);
    // t given: p = mean/t; a given t below the largest observation fits nothing.
    ASSERT_EQ(Fit(*b, SampleOf({1, 2, 3, 4}), {0, 3}, {0, 10}, &out), 0);
    // The mean 2.5 over the given t = 10.
    EXPECT_DOUBLE_EQ(out[0], 0.25);
    EXPECT_EQ(Fit(*b, SampleOf({1, 2, 3, 4}), {0, 3}, {0, 3}), FitResult::Inconsistent);
    // A negative value is no count, so the data are refused before the parameters matter. On the
    // next line the data are fine and the given p = 1.5 is at fault, which is reported with a
    // different code.
    EXPECT_EQ(Fit(*b, SampleOf({1, -2, 3, 4}), {0, 0}, {0, 0}), FitResult::NotEstimable);
    EXPECT_EQ(Fit(*b, SampleOf({1, 2, 3, 4}), {3, 0}, {1.5, 0}), FitResult::Inconsistent);
}

TEST(Binomial, PointValuesShapeAndLargeTrialCounts) {
    auto b = Make(FC::Binomial, {0.3, 10});
    EXPECT_EQ(b->Distribution(10), 1.0);
    EXPECT_EQ(b->Survival(-1), 1.0);
    // No success in ten trials has probability 0.7^10, about 0.028. The tolerance of 1e-17 leaves
    // room for a few units in the last place at that size.
    EXPECT_NEAR(b->Density(0), std::pow(0.7, 10), 1e-17);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    b->DensityShape(&count, pieces);
    // The four pieces are zero below the support, rising to the mode, falling to t, and zero above
    // it. The mode is floor((t + 1) p) = floor(3.3) = 3, and the last piece begins at t = 10.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(pieces[1].to, 3.0);
    EXPECT_EQ(pieces[3].from, 10.0);
    EXPECT_EQ(pieces[3].to, 2147483646.0);
    // A whole-number parameter above 32,767 survives the archive.
    auto big = Make(FC::Binomial, {0.25, 40000});
    auto loaded = Reloaded(*big);
    EXPECT_EQ(StoredOf(*loaded).value[1], 40000.0);
    // Compared at the mean, 0.25 * 40000 = 10000, where the distribution function is steepest and
    // a changed parameter would show most.
    EXPECT_EQ(loaded->Distribution(10000), big->Distribution(10000));
    // SetParameters rounds the whole-number parameter to the nearest.
    EXPECT_EQ(StoredOf(*Make(FC::Binomial, {0.25, 11.6})).value[1], 12.0);
}

TEST(Bernoulli, EstimatesOnlyP) {
    auto b = CreateModel(FC::Bernoulli);
    std::vector<double> out;
    ASSERT_EQ(Fit(*b, SampleOf({0, 1, 1, 0, 1}), {0}, {0}, &out), 0);
    EXPECT_DOUBLE_EQ(out[0], 0.6);
    const Stored st = StoredOf(*b);
    // A Bernoulli is held as a binomial whose trial count is fixed at 1 and marked as known, so
    // the default form lists two parameters. The other form, asked for with 1, shows p alone, in
    // line with the single descriptor of the family.
    EXPECT_EQ(st.count, 2);
    EXPECT_EQ(st.value[1], 1.0);
    EXPECT_EQ(st.status[1], kStatusKnown);
    EXPECT_EQ(StoredOf(*b, 1).count, 1);
    // The value 2 is a valid count but lies outside a Bernoulli's two values, 0 and 1.
    EXPECT_EQ(Fit(*b, SampleOf({0, 1, 2}), {0}, {0}), FitResult::NotEstimable);
}

// ---------------------------------------------------------------- Negative Binomial

TEST(NegativeBinomial, EstimatorEdgeCasesAndTheTrueMode) {
    auto nb = CreateModel(FC::NegativeBinomial);
    std::vector<double> out;
    // The mean and the variance with divisor n are both 1. A negative binomial needs a variance
    // above its mean, so there is no excess for it to describe.
    EXPECT_EQ(Fit(*nb, SampleOf({0, 2, 0, 2}), {0, 0}, {0, 0}), FitResult::NotEstimable);
    // p given 0.5, mean 2.4: s = round(2.4) = 2, a moment estimate.
    ASSERT_EQ(Fit(*nb, SampleOf({1, 2, 3, 4, 2}), {3, 0}, {0.5, 0}, &out), 0);
    // The mean s q/p solved for s is mean * p/q. At p = 0.5 the factor p/q is 1, which leaves the
    // mean 2.4 to be rounded.
    EXPECT_EQ(out[1], 2.0);
    EXPECT_EQ(StoredOf(*nb).status[1], kStatusMOM);
    // s given 3, mean 6: p = 1/3.
    ASSERT_EQ(Fit(*nb, SampleOf({4, 8, 6}), {0, 3}, {0, 3}, &out), 0);
    // p = s/(s + mean) = 3/(3 + 6).
    EXPECT_DOUBLE_EQ(out[0], 1.0 / 3.0);

    auto m = Make(FC::NegativeBinomial, {0.4, 3});
    EXPECT_EQ(m->Survival(-1), 1.0);
    EXPECT_EQ(m->Distribution(-1), 0.0);
    // The mass at 0 is p^s = 0.4^3: the distribution counts the failures before the s-th success,
    // and here there are none.
    EXPECT_NEAR(m->Density(0), 0.064, 1e-16);
    // The mode: floor((s - 1) q/p), and 0 when s q < 1.
    const struct { double p, s, mode; } cases[] = {{0.4, 3, 3}, {0.5, 1, 0}, {0.9, 5, 0}, {0.1, 10, 81}};
    for (const auto& c : cases) {
        auto model = Make(FC::NegativeBinomial, {c.p, c.s});
        int count = 0;
        DensityPiece pieces[kMaxDensityPieces];
        model->DensityShape(&count, pieces);
        // One piece fewer than the binomial has: zero below 0, rising to the mode, then falling
        // without end, as the support has no upper limit.
        ASSERT_EQ(count, 3);
        EXPECT_EQ(pieces[1].to, c.mode) << c.p << " " << c.s;
        EXPECT_EQ(pieces[2].from, c.mode);
        // Both comparisons admit equality, because two neighbours share the peak when (s - 1) q/p
        // is a whole number. For p = 0.1 and s = 10 it is 9 * 0.9/0.1 = 81, and the masses at 80
        // and 81 agree.
        EXPECT_GE(model->Density(c.mode), model->Density(c.mode + 1));
        if (c.mode > 0) {
            EXPECT_GE(model->Density(c.mode), model->Density(c.mode - 1));
        }
    }
}

TEST(NegativeBinomial, SlowTailsTakeTheClosedForm) {
    // s = 1 is the geometric: F(k) = 1 - q^(k + 1).  With p = 1e-7 the tail
    // sums would need some 10^8 masses; the incomplete beta function takes
    // over (1e-8 of the tail times its conditioning factor, which grows as
    // q approaches 1: 6e-8 seen here).
    auto nb = Make(FC::NegativeBinomial, {1e-7, 1});
    // The three points cover the lower tail, the middle and the upper part: F is about 0.01, 0.26
    // and 0.86 there.
    for (double k : {1e5, 3e6, 2e7}) {
        // 1 - q^(k + 1) written with log1p and expm1. Forming q = 1 - 1e-7 and subtracting the
        // power from 1 would lose digits, most of all at k = 1e5 where the result is small, and
        // the reference has to be better than the value under test.
        const double expected = -std::expm1((k + 1.0) * std::log1p(-1e-7));
        EXPECT_NEAR(nb->Distribution(k), expected, 1e-7 * expected) << k;
        // The tolerance is relative to S itself and not to 1, so the upper tail is held to the
        // same standard as F.
        EXPECT_NEAR(nb->Survival(k), 1.0 - expected, 1e-7 * (1.0 - expected)) << k;
    }
}

// ---------------------------------------------------------------- Geometric

TEST(Geometric, EstimateAndClosedForms) {
    auto g = CreateModel(FC::Geometric);
    std::vector<double> out;
    ASSERT_EQ(Fit(*g, SampleOf({1, 5, 3, 3}), {0}, {0}, &out), 0);
    // The family counts failures from 0, so its mean is (1 - p)/p and p = 1/(1 + mean). The mean
    // of 1, 5, 3, 3 is 3, which gives 1/4.
    EXPECT_DOUBLE_EQ(out[0], 0.25);
    EXPECT_DOUBLE_EQ(g->Distribution(0), 0.25);
    // S(2) is the chance of at least three failures in a row, 0.75^3 = 0.421875.
    EXPECT_DOUBLE_EQ(g->Survival(2), 0.421875);
    EXPECT_EQ(g->Distribution(-1), 0.0);
    EXPECT_DOUBLE_EQ(g->Density(0), 0.25);
    // 0.75 to the power of a million is far below the smallest double, so F must be exactly 1 and
    // S exactly 0, with no residue of the rounding.
    EXPECT_EQ(g->Distribution(1e6), 1.0);
    EXPECT_EQ(g->Survival(1e6), 0.0);
    EXPECT_EQ(Fit(*g, SampleOf({1, -1}), {0}, {0}), FitResult::NotEstimable);
    const uCSample s = SampleOf(Reference().data.at("discoveries"));
    // The same model object is fitted again, and the new estimate must replace the earlier 0.25
    // before the likelihood is taken.
    ASSERT_EQ(Fit(*g, s, {0}, {0}), 0);
    EXPECT_NEAR(MeanLogLikelihood(*g, s), Reference().loglik.at("Geometric discoveries"), 1e-12);
}

// ---------------------------------------------------------------- Poisson

TEST(Poisson, EstimateChecksAndEdgeCases) {
    auto p = CreateModel(FC::Poisson);
    std::vector<double> out;
    for (const char* name : {"poisson_fixture", "poisson_equidispersed", "discoveries"}) {
        const uCSample s = SampleOf(Reference().data.at(name));
        ASSERT_EQ(Fit(*p, s, {0}, {0}, &out), 0);
        // The estimate is the sample mean itself, not the result of an iteration, so it has to
        // agree to the last bit.
        EXPECT_EQ(out[0], s.m_mean);
        EXPECT_NEAR(MeanLogLikelihood(*p, s), Reference().loglik.at(std::string("Poisson ") + name), 1e-12);
    }
    auto two = Make(FC::Poisson, {2.0});
    EXPECT_DOUBLE_EQ(two->Distribution(0), std::exp(-2.0));
    EXPECT_EQ(two->Distribution(-0.5), 0.0);
    // The mass at 3 is e^-2 * 2^3/3!, and 8/6 is the 4/3 written here.
    EXPECT_DOUBLE_EQ(two->Density(3), 4.0 * std::exp(-2.0) / 3.0);
    // Masses that underflow (that of 2 at lambda 300) are computed as 0 and
    // refuse nothing: lambda 300 with data up to 400 is a model like any.
    std::vector<double> high(50, 300.0);
    // The two ends are moved by 100 in opposite directions, so the mean stays 300 while the data
    // run from 200 to 400.
    high.back() = 400.0;
    high.front() = 200.0;
    EXPECT_EQ(Fit(*p, SampleOf(high), {3}, {300.0}), FitResult::Fitted);
    // A given mean of 100 describes these data badly but remains a valid model. Judging closeness
    // is left to the ranking and the tests of fit, not to Fit.
    EXPECT_EQ(Fit(*p, SampleOf(high), {3}, {100.0}), FitResult::Fitted);
    EXPECT_EQ(StoredOf(*p).status[0], kStatusKnown);
    // What stays refused: a mean so near the largest count held that more
    // than 1e-10 of the probability lies beyond it.
    EXPECT_EQ(Fit(*p, SampleOf(high), {3}, {2147400000.0}), FitResult::NumericallyDifficult);
    EXPECT_EQ(Fit(*p, SampleOf({1, -1}), {0}, {0}), FitResult::NotEstimable);
    // Zeros are valid counts, but their mean is 0 and a Poisson needs a mean above it, so the data
    // give nothing to estimate.
    EXPECT_EQ(Fit(*p, SampleOf({0, 0}), {0}, {0}), FitResult::NotEstimableData);
    // The peak of the masses is at floor(lambda).
    auto frac = Make(FC::Poisson, {4.7});
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    frac->DensityShape(&count, pieces);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(pieces[1].to, 4.0);
    EXPECT_EQ(pieces[1].largest, frac->Density(4.0));
}

TEST(Poisson, VariatesFinishForVeryLargeMeans) {
    ResetProgramRandomStreams();
    // At means this large e^-lambda underflows to 0, and a method that multiplies uniforms until
    // they pass it, or walks up from 0 one count at a time, would take a number of steps in
    // proportion to the mean.
    for (double lambda : {1e6, 1e8}) {
        auto p = Make(FC::Poisson, {lambda});
        std::vector<double> x(200);
        p->GenerateVariates(200, x.data(), 3);
        double mean = 0.0;
        for (double v : x) {
            ASSERT_TRUE(std::isfinite(v));
            mean += v / 200.0;
        }
        // Within 5 standard errors.
        EXPECT_NEAR(mean, lambda, 5.0 * std::sqrt(lambda / 200.0));
    }
}

// ---------------------------------------------------------------- Discrete Uniform

TEST(DiscreteUniform, EstimateMomentsAndWideEndPoints) {
    auto u = CreateModel(FC::DiscreteUniform);
    std::vector<double> out;
    ASSERT_EQ(Fit(*u, SampleOf({3, 5, 8, 4}), {0, 0}, {0, 0}, &out), 0);
    EXPECT_EQ(out[0], 3.0);
    EXPECT_EQ(out[1], 8.0);
    // The estimates are the smallest and the largest observation. From 3 to 8 there are six whole
    // numbers, not five, so each has mass 1/6.
    EXPECT_DOUBLE_EQ(u->Density(5), 1.0 / 6.0);
    EXPECT_EQ(u->Distribution(2), 0.0);
    EXPECT_EQ(u->Distribution(8), 1.0);
    int flags[4];
    double m[4];
    u->Moments(flags, m);
    // The variance of m equally likely consecutive whole numbers is (m^2 - 1)/12, and m = 6 gives
    // 35/12.
    EXPECT_DOUBLE_EQ(m[1], 35.0 / 12.0);
    // One point: mass 1, no shape moments (the kurtosis formula divides by 0).
    auto one = Make(FC::DiscreteUniform, {4, 4});
    EXPECT_EQ(one->Density(4), 1.0);
    one->Moments(flags, m);
    EXPECT_EQ(flags[3], kMomentUnavailable);
    // End points in the tens of thousands survive the archive.
    auto wide = Make(FC::DiscreteUniform, {-40000, 70000});
    const Stored loaded = StoredOf(*Reloaded(*wide));
    EXPECT_EQ(loaded.value[0], -40000.0);
    EXPECT_EQ(loaded.value[1], 70000.0);
    // The given end points are reversed, 9 above 4, so the refusal does not depend on the data.
    EXPECT_EQ(Fit(*u, SampleOf({3, 5}), {3, 3}, {9, 4}), FitResult::Inconsistent);
}

// The seed whose next draw is the generator state z.
int32_t SeedBefore(int64_t z) {
    // The constants are those of a multiplicative generator, next = a * state mod (2^31 - 1), and
    // must match the stream under test. The seed wanted is z times the inverse of a. As the
    // modulus is prime, that inverse is a^(mod - 2) by Fermat's little theorem.
    const int64_t mod = 2147483647, a = 630360016;
    int64_t inv = 1, base = a, e = mod - 2;
    // Repeated squaring: base runs through a, a^2, a^4 and so on, and inv collects those whose bit
    // is set in e. An exponent of 5, binary 101, would take a and a^4. Both factors stay below
    // 2^31, so each product fits in 64 bits.
    while (e > 0) {
        if (e & 1) inv = inv * base % mod;
        base = base * base % mod;
        e >>= 1;
    }
    // z should lie between 1 and mod - 1. The remainder is below 2^31 - 1, so the narrowing to
    // int32_t loses nothing. Multiplying the result by a gives z back.
    return static_cast<int32_t>(z * inv % mod);
}

TEST(DiscreteVariates, AUniformOfExactlyOneStaysInTheSupport) {
    ResetProgramRandomStreams();
    // These five are tried at the very end of the uniform range, where inverting a distribution
    // without an upper end would ask for the quantile at 1, which is infinite.
    for (int code : {FC::DiscreteUniform, FC::Geometric, FC::Poisson, FC::LogarithmicSeries, FC::Binomial}) {
        std::unique_ptr<uCModel> m;
        if (code == FC::DiscreteUniform) m = Make(code, {2, 9});
        if (code == FC::Geometric) m = Make(code, {0.3});
        if (code == FC::Poisson) m = Make(code, {500.0});
        if (code == FC::LogarithmicSeries) m = Make(code, {0.8});
        if (code == FC::Binomial) m = Make(code, {0.4, 200});
        // The state 2147483600 is 47 below the modulus. Divided by it, the result is 1 - 2.2e-8,
        // which rounds to exactly 1 in single precision. The seed is set anew for each family so
        // that its first draw meets this state; the two that follow are ordinary.
        SetStreamSeed(9, SeedBefore(2147483600));
        double v[3];
        m->GenerateVariates(3, v, 9);
        SupportRange s;
        m->Support(&s);
        for (double x : v)
            EXPECT_TRUE(x >= s.lower && x <= s.upper && x == std::floor(x)) << code << " " << x;
    }
}

// ---------------------------------------------------------------- Logarithmic Series

TEST(LogarithmicSeries, MeanEquationAndEdgeCases) {
    // The function inverts mean = -theta/((1 - theta) ln(1 - theta)), which rises from 1 as theta
    // leaves 0. No closed form exists, so the result carries the tolerance of an iteration.
    for (const auto& [mean, theta] : Reference().theta) {
        double t = 0.0;
        ASSERT_EQ(LogSeriesThetaFromMean(mean, &t), 0) << mean;
        // The mean within 1e-8 of itself: theta within about as much.
        EXPECT_NEAR(t, theta, 1e-8) << mean;
    }
    double t = 0.0;
    ASSERT_EQ(LogSeriesThetaFromMean(2.0, &t), 0);
    EXPECT_NEAR(t, 0.7153319, 5e-8);
    ASSERT_EQ(LogSeriesThetaFromMean(1.5, &t), 0);
    EXPECT_NEAR(t, 0.5335892, 5e-8);
    // The two ends of the range. A mean of 8700 calls for theta just above 0.99999, whose own mean
    // is about 8686. A mean of 1 is the limit at theta = 0, where the whole mass sits on the value
    // 1. Both return 2 and not a theta.
    EXPECT_EQ(LogSeriesThetaFromMean(8700.0, &t), 2);
    EXPECT_EQ(LogSeriesThetaFromMean(1.0, &t), 2);

    auto ls = CreateModel(FC::LogarithmicSeries);
    std::vector<double> out;
    ASSERT_EQ(Fit(*ls, SampleOf({1, 1, 2, 4}), {0}, {0}, &out), 0);
    // The sample mean is 2, so the fit must give the theta that the function returned for 2.0
    // above.
    EXPECT_NEAR(out[0], 0.7153319, 5e-8);
    EXPECT_EQ(Fit(*ls, SampleOf({0, 1, 2}), {0}, {0}), FitResult::NotEstimable);
    EXPECT_EQ(Fit(*ls, SampleOf({1, 2}), {3}, {0.999995}), FitResult::NumericallyDifficult);
    // A refused fit still leaves the given value in the model, so a caller can show which
    // parameter was turned down.
    EXPECT_EQ(StoredOf(*ls).value[0], 0.999995);

    auto m = Make(FC::LogarithmicSeries, {0.5});
    // The masses are c theta^k/k with c = -1/ln(1 - theta). At theta = 0.5, c is about 1.4427 and
    // the mass at 1, the smallest value, about 0.7213.
    const double c = -1.0 / std::log(0.5);
    EXPECT_EQ(m->Distribution(0.4), 0.0);
    EXPECT_NEAR(m->Distribution(1), c * 0.5, 1e-16);
    // The distribution function steps at whole numbers.
    EXPECT_EQ(m->Distribution(1.6), m->Distribution(1));
}

// ---------------------------------------------------------------- Hypergeometric

TEST(Hypergeometric, PointValuesAndDegenerateCases) {
    auto h = Make(FC::Hypergeometric, {10, 8, 5});
    SupportRange s;
    h->Support(&s);
    // The parameters are N = 10 items, K = 8 successes and n = 5 drawn. With just 2 failures to
    // draw, at least n + K - N = 3 of the five are successes, and at most min(n, K) = 5.
    EXPECT_EQ(s.lower, 3.0);
    EXPECT_EQ(s.upper, 5.0);
    EXPECT_EQ(h->Distribution(2), 0.0);
    // Three successes out of 8 and both failures: C(8, 3) * C(2, 2) = 56 of the C(10, 5) = 252
    // samples. The values 4 and 5 take the other 140 + 56 = 196.
    EXPECT_NEAR(h->Distribution(3), 56.0 / 252.0, 1e-15);
    EXPECT_EQ(h->Distribution(5), 1.0);
    EXPECT_NEAR(h->Survival(3), 196.0 / 252.0, 1e-15);

    ResetProgramRandomStreams();
    int flags[4];
    double m[4];
    // Two ways to leave nothing to chance: every item is a success (K = N, so the value is n = 5),
    // or the whole population is drawn (n = N, so the value is K = 7).
    for (auto [N, K, n, always] : {std::tuple{12.0, 12.0, 5.0, 5.0}, std::tuple{12.0, 7.0, 12.0, 7.0}}) {
        auto d = Make(FC::Hypergeometric, {N, K, n});
        std::vector<double> x(50);
        d->GenerateVariates(50, x.data(), 4);
        for (double v : x)
            EXPECT_EQ(v, always);
        EXPECT_EQ(d->Distribution(always - 1), 0.0);
        EXPECT_EQ(d->Distribution(always), 1.0);
        d->Moments(flags, m);
        // The variance is 0, and skewness and kurtosis divide by powers of it, so they must be
        // reported as not existing instead of as NaN.
        EXPECT_EQ(flags[2], kMomentNone);
        EXPECT_EQ(flags[3], kMomentNone);
    }
}

TEST(Hypergeometric, EstimateChecksTheDataSetItIsGiven) {
    auto h = CreateModel(FC::Hypergeometric);
    std::vector<double> out;
    std::vector<int> st;
    // The statuses ask for estimates, but this family takes all three parameters as given, rounds
    // them to whole numbers (10.2 to 10 and 7.6 to 8) and checks the data against them.
    ASSERT_EQ(Fit(*h, SampleOf({3, 4, 5, 4}), {0, 0, 0}, {10.2, 7.6, 5}, &out, &st), 0);
    EXPECT_EQ(out[0], 10.0);
    EXPECT_EQ(out[1], 8.0);
    const Stored stored = StoredOf(*h);
    for (int i = 0; i < 3; ++i) {
        // The status 0 passed in must come back as known, both in the model and in the caller's
        // list, as nothing was estimated from the data.
        EXPECT_EQ(stored.status[i], kStatusKnown);
        EXPECT_EQ(st[static_cast<size_t>(i)], kStatusKnown);
    }
    EXPECT_EQ(h->EstimatedParameterCount(), 0);
    // The smallest possible value is 22 + 25 - 30 = 17, so the observation 17 lies exactly on the
    // end and is accepted.
    EXPECT_EQ(Fit(*h, SampleOf({17, 21}), {3, 3, 3}, {30, 25, 22}), FitResult::Fitted);
    EXPECT_EQ(Fit(*h, SampleOf({3, 6}), {3, 3, 3}, {10, 8, 5}), FitResult::Inconsistent);
    // Below the smallest possible value (n + K - N = 3) of this data set.
    EXPECT_EQ(Fit(*h, SampleOf({1, 4}), {3, 3, 3}, {10, 8, 5}), FitResult::Inconsistent);
    // With N = 19 the expression n + K - N is -6, and the lower end is 0. The data that N = 10
    // refused now fit.
    EXPECT_EQ(Fit(*h, SampleOf({1, 4}), {3, 3, 3}, {19, 8, 5}), FitResult::Fitted);
    EXPECT_EQ(Fit(*h, SampleOf({1, 4}), {3, 3, 3}, {25, 8, 5}), FitResult::Fitted);
    // The refusals say which end of the model's range the data pass: above
    // min(n, K) (here K = 5 below n = 8) or below n + K - N.
    EXPECT_EQ(Fit(*h, SampleOf({3, 6}), {3, 3, 3}, {100, 5, 8}), FitResult::Inconsistent);
    // The reason is read from the model and belongs to its latest fit, so each query has to follow
    // directly on the refused fit it explains.
    EXPECT_EQ(LoadString(FitRefusalReason(*h, FitResult::Inconsistent)),
              "A value of the data set lies above the model's largest value, the smaller of its sample size "
              "and its successes.");
    EXPECT_EQ(Fit(*h, SampleOf({1, 4}), {3, 3, 3}, {10, 8, 5}), FitResult::Inconsistent);
    EXPECT_EQ(FitRefusalReason(*h, FitResult::Inconsistent), kDataBelowModelEndReason);
    EXPECT_EQ(Fit(*h, SampleOf({3, 4}), {3, 3, 3}, {100, 5, 8}), FitResult::Fitted);
    // A fit that succeeds clears the reason; otherwise the text of the refusal before it would
    // stick to a good model.
    EXPECT_EQ(h->RefusalReason().value, 0);

    // The mean log mass; -1e99 when an observation has no mass.
    auto m = Make(FC::Hypergeometric, {10, 8, 5});
    const uCSample inside = SampleOf({3, 4, 4, 5});
    // 4 occurs twice in the sample, so its log mass is counted twice before dividing by the four
    // observations.
    const double expected =
        (std::log(m->Density(3)) + 2.0 * std::log(m->Density(4)) + std::log(m->Density(5))) / 4.0;
    EXPECT_NEAR(MeanLogLikelihood(*m, inside), expected, 1e-14);
    // 2 lies below the lower end 3 and has mass 0. Its logarithm would be minus infinity, so the
    // finite -1e99 stands in and later comparisons keep working.
    EXPECT_EQ(MeanLogLikelihood(*m, SampleOf({2, 4})), -1e99);
}

// ---------------------------------------------------------------- intervals

// Populations in the thousands, millions and near the largest count held,
// fitted to data they hold: masses, F, S, quantiles and moments against
// mpmath at 40 digits (data/make_large_hypergeometric.py; SciPy's hypergeom
// agrees at N = 5000 and is itself 1.5e-10 off at N = 5 * 10^6).
struct LargeHypergeometricValue {
    // N, K and n name the model and k the point. F and S are both kept because the small one
    // cannot be had from the other: 1 minus the 0.99999999999999986 of the first row leaves hardly
    // two digits of 1.3671e-16.
    double N, K, n, k, mass, F, S;
};
// For each model the points lie near the mean and about 1, 3 and 8 standard deviations to either
// side of it. For N = 5000 the mean is 252 and the deviation about 11.8, hence 158, 217, 240 and
// so on up to 346.
constexpr LargeHypergeometricValue kLargeHypergeometricValues[] = {
    {5000, 1800, 700, 158, 7.2863077013211448e-17, 1.3671290531030723e-16, 0.99999999999999986},
    {5000, 1800, 700, 217, 0.00038822202716841121, 0.0015695434912844307, 0.99843045650871557},
    {5000, 1800, 700, 240, 0.020277053051662728, 0.16444773332313123, 0.83555226667686877},
    {5000, 1800, 700, 252, 0.033860545380957738, 0.51806626368021872, 0.48193373631978128},
    {5000, 1800, 700, 264, 0.020047032707123859, 0.85566573900204941, 0.14433426099795059},
    {5000, 1800, 700, 287, 0.00042879411964461237, 0.9986229172056609, 0.0013770827943390966},
    {5000, 1800, 700, 346, 1.3585633197484542e-15, 0.99999999999999854, 1.4561753399599052e-15},
    {5000000, 1234567, 2000000, 490048, 1.0542303484551737e-17, 6.1797640618562913e-16, 0.99999999999999938},
    {5000000, 1234567, 2000000, 492410, 9.3951365004140046e-06, 0.0013563369553908062, 0.99864366304460919},
    {5000000, 1234567, 2000000, 493354, 0.00051181860193774919, 0.15869284615220232, 0.84130715384779768},
    {5000000, 1234567, 2000000, 493827, 0.00084454830358503938, 0.5006054333419582, 0.4993945666580418},
    {5000000, 1234567, 2000000, 494299, 0.00051239607858258734, 0.8415119875363233, 0.1584880124636767},
    {5000000, 1234567, 2000000, 495244, 9.3833556307515294e-06, 0.9986542737639819, 0.0013457262360180978},
    {5000000, 1234567, 2000000, 497606, 1.0842614552988643e-17, 0.99999999999999937, 6.2573813585480191e-16},
    {2000000000, 700000000, 30000, 9839, 4.4412583132875243e-17, 4.6746935929103364e-16, 0.99999999999999953},
    {2000000000, 700000000, 30000, 10252, 5.2745696121428273e-05, 0.0013462842092704922, 0.99865371579072951},
    {2000000000, 700000000, 30000, 10417, 0.0029187965389987385, 0.15898654482577146, 0.84101345517422854},
    {2000000000, 700000000, 30000, 10500, 0.0048290077103801441, 0.50265593999261109, 0.49734406000738891},
    {2000000000, 700000000, 30000, 10583, 0.0029117392736018426, 0.8439259976276485, 0.1560740023723515},
    {2000000000, 700000000, 30000, 10748, 5.3910767734682456e-05, 0.99866431575675455, 0.0013356842432454478},
    {2000000000, 700000000, 30000, 11161, 8.0267272624836287e-17, 0.99999999999999921,
     7.8796453569593753e-16},
};
struct LargeHypergeometricModel {
    // The moments follow from mean = n K/N and variance = mean (1 - K/N)(N - n)/(N - 1). For N =
    // 5000: 252 * 0.64 * 4300/4999 = 138.73. N also links a model to its rows in the table above,
    // so it must differ between models.
    double N, K, n, mean, variance;
    double quantiles[4][3]; // p, Q(p), UpperQuantile(p)
};
constexpr LargeHypergeometricModel kLargeHypergeometricModels[] = {
    {5000,
     1800,
     700,
     252.0,
     138.72854570914183,
     {{1e-12, 171, 336}, {0.01, 225, 280}, {0.5, 252, 252}, {0.99, 280, 225}}},
    {5000000,
     1234567,
     2000000,
     493826.8,
     223136.65210785842,
     {{1e-12, 490505, 497151}, {0.01, 492728, 494926}, {0.5, 493827, 493827}, {0.99, 494926, 492728}}},
    {2000000000,
     700000000,
     30000,
     10500.0,
     6824.8976284124488,
     {{1e-12, 9921, 11083}, {0.01, 10308, 10692}, {0.5, 10500, 10500}, {0.99, 10692, 10308}}},
};

TEST(Hypergeometric, RepresentableModelsOfLargePopulationsAgainstMpmath) {
    double worstMass = 0.0;
    for (const LargeHypergeometricModel& c : kLargeHypergeometricModels) {
        SCOPED_TRACE(c.N);
        auto h = CreateModel(FC::Hypergeometric);
        // Data at both ends of the bulk: the fit checks them and keeps the model.
        const double sd = std::sqrt(c.variance);
        // Two standard deviations each way, cut to whole numbers: 228, 252 and 275 for the first
        // model.
        const uCSample data =
            SampleOf({std::floor(c.mean - 2.0 * sd), std::floor(c.mean), std::floor(c.mean + 2.0 * sd)});
        ASSERT_EQ(Fit(*h, data, {3, 3, 3}, {c.N, c.K, c.n}), FitResult::Fitted);
        int flags[4];
        double m[4];
        h->Moments(flags, m);
        EXPECT_NEAR(m[0], c.mean, 1e-15 * c.mean);
        EXPECT_NEAR(m[1], c.variance, 1e-13 * c.variance);
        for (const LargeHypergeometricValue& v : kLargeHypergeometricValues) {
            // One table serves all the models, so the rows of the others are passed over by their
            // population size.
            if (v.N != c.N) continue;
            SCOPED_TRACE(v.k);
            const double mass = h->Density(v.k);
            // Kept for the line printed at the end, which shows how much of the 1e-12 allowed is
            // in use even when the test passes.
            worstMass = std::max(worstMass, std::fabs(mass / v.mass - 1.0));
            EXPECT_NEAR(mass, v.mass, 1e-12 * v.mass);
            // Each tail within a few ulps of 1 absolute and 1e-12 of itself.
            EXPECT_NEAR(h->Distribution(v.k), v.F, 1e-15 + 1e-12 * std::min(v.F, 1.0 - v.F));
            // The absolute part of 1e-15 outweighs the tails of order 1e-16 in this table, so
            // those are not tested to full relative accuracy here. The test of tails down to
            // 1e-300 does that.
            EXPECT_NEAR(h->Survival(v.k), v.S, 1e-15 + 1e-12 * std::min(v.S, 1.0 - v.S));
        }
        for (const auto& q : c.quantiles) {
            SCOPED_TRACE(q[0]);
            EXPECT_EQ(h->Quantile(q[0]), q[1]);
            EXPECT_EQ(h->UpperQuantile(q[0]), q[2]);
        }
    }
    std::printf("largest relative error of the masses: %.3g\n", worstMass);
}

// Tails at populations up to the largest count held, with the smaller tail
// down to 1e-300, and the quantiles there: mpmath at 30 digits
// (data/make_hypergeometric_tails.py).  Half the population drawn from a
// population half successes puts F exactly 1/2 at the mean's floor, where
// the lower median is decided by rounding: that quantile is left out.
struct HypergeometricTail {
    double N, K, n, k, mass, F, S;
};
// An entry of 1.0 is the true value rounded to a double: in the first row S is 1 less 5.7e-300.
// The digits to be checked are then all in the smaller tail.
constexpr HypergeometricTail kHypergeometricTails[] = {
    {2147483646, 1073741823, 1073741823, 536442258, 1.8314690980445328e-302, 5.7395808981382227e-300, 1.0},
    {2147483646, 1073741823, 1073741823, 536639207, 4.7675310042492946e-92, 2.7571832099426237e-89, 1.0},
    {2147483646, 1073741823, 1073741823, 536778230, 4.3621600833701616e-19, 6.2248855808415911e-16,
     0.99999999999999938},
    {2147483646, 1073741823, 1073741823, 536859326, 2.0885652273419353e-5, 0.1586602143862667,
     0.8413397856137333},
    {2147483646, 1073741823, 1073741823, 536870912, 3.4435399358398078e-5, 0.5000344353993584,
     0.4999655646006416},
    {2147483646, 1073741823, 1073741823, 536882497, 2.0885652273419353e-5, 0.84136067126600672,
     0.15863932873399328},
    {2147483646, 1073741823, 1073741823, 536963593, 4.3621600833701616e-19, 0.99999999999999938,
     6.2205234207582209e-16},
    {2147483646, 1073741823, 1073741823, 537102616, 4.7675310042492946e-92, 1.0, 2.7524156789383744e-89},
    {2147483646, 1073741823, 1073741823, 537299565, 1.8314690980445328e-302, 1.0, 5.7212662071577773e-300},
    {2147483646, 1000, 1073741823, 184, 6.5579227217770067e-96, 8.4594467779525313e-96, 1.0},
    {2147483646, 1000, 1073741823, 374, 2.9960903864155287e-16, 7.3588500132020513e-16, 0.99999999999999926},
    {2147483646, 1000, 1073741823, 484, 0.015123665744647457, 0.16346828488982369, 0.83653171511017631},
    {2147483646, 1000, 1073741823, 500, 0.025225024051520076, 0.51261251202576004, 0.48738748797423996},
    {2147483646, 1000, 1073741823, 516, 0.015123665744647457, 0.85165538085482376, 0.14834461914517624},
    {2147483646, 1000, 1073741823, 626, 2.9960903864155287e-16, 0.99999999999999956, 4.3627596267865226e-16},
    {2147483646, 1000, 1073741823, 816, 6.5579227217770067e-96, 1.0, 1.9015240561755246e-96},
    {2147483646, 3000000, 500000, 170, 1.4251947176421762e-127, 1.8817521540909674e-127, 1.0},
    {2147483646, 3000000, 500000, 487, 4.6221207213247587e-18, 1.5088859214989431e-17, 0.99999999999999998},
    {2147483646, 3000000, 500000, 672, 0.0092504240649291937, 0.16252725926620918, 0.83747274073379082},
    {2147483646, 3000000, 500000, 698, 0.015108070763296495, 0.50263195257338189, 0.49736804742661811},
    {2147483646, 3000000, 500000, 725, 0.0090150013027913705, 0.84673245112937902, 0.15326754887062098},
    {2147483646, 3000000, 500000, 910, 2.6007439873454382e-15, 0.9999999999999916, 8.4047771203278499e-15},
    {2147483646, 3000000, 500000, 1227, 1.6489140057097926e-73, 1.0, 2.1635745528146539e-73},
    {2147483646, 3000000, 500000, 1676, 9.1642471923320846e-216, 1.0, 6.5114572229955117e-216},
    {2147483646, 2147478646, 1000000000, 999996966, 1.2712999764152698e-89, 2.9152127072471651e-89, 1.0},
    {2147483646, 2147478646, 1000000000, 999997390, 1.7577490581246903e-16, 8.5856502971138981e-16,
     0.99999999999999914},
    {2147483646, 2147478646, 1000000000, 999997636, 0.0067739905330063688, 0.15919235453930348,
     0.84080764546069652},
    {2147483646, 2147478646, 1000000000, 999997672, 0.01130960965903583, 0.50899091254477574,
     0.49100908745522426},
    {2147483646, 2147478646, 1000000000, 999997707, 0.0068581194015295497, 0.84498704173763207,
     0.15501295826236793},
    {2147483646, 2147478646, 1000000000, 999997954, 1.1118467571246119e-16, 0.99999999999999958,
     4.2346185206097729e-16},
    {2147483646, 2147478646, 1000000000, 999998377, 7.0637516254008382e-92, 1.0, 8.6581775153061475e-92},
    {2147483646, 2000000000, 300000000, 279246443, 1.8850216419108167e-301, 2.0837084419301213e-299, 1.0},
    {2147483646, 2000000000, 300000000, 279315513, 1.660266930719065e-91, 3.3778559184349495e-89, 1.0},
    {2147483646, 2000000000, 300000000, 279364269, 1.2592340909161426e-18, 6.3098156262623256e-16,
     0.99999999999999937},
    {2147483646, 2000000000, 300000000, 279392710, 5.9556863225763156e-5, 0.1587040892534119,
     0.8412959107465881},
    {2147483646, 2000000000, 300000000, 279396773, 9.8189942064136977e-5, 0.50007379403987066,
     0.49992620596012934},
    {2147483646, 2000000000, 300000000, 279400836, 5.9552526155191695e-5, 0.84139776710722574,
     0.15860223289277426},
    {2147483646, 2000000000, 300000000, 279429276, 1.2289829369230216e-18, 0.99999999999999939,
     6.1385808809920124e-16},
    {2147483646, 2000000000, 300000000, 279478032, 1.1090071546916939e-91, 1.0, 2.2383618436480929e-89},
    {2147483646, 2000000000, 300000000, 279547102, 1.4355164118096151e-302, 1.0, 1.5635613830901158e-300},
    {1000000, 400000, 3000, 664, 1.6022441866716149e-96, 2.784704600700502e-96, 1.0},
    {1000000, 400000, 3000, 986, 1.0061130600148122e-16, 3.7316060123248545e-16, 0.99999999999999963},
    {1000000, 400000, 3000, 1173, 0.008984087721808135, 0.16131785703171647, 0.83868214296828353},
    {1000000, 400000, 3000, 1200, 0.014888743096304986, 0.50793754821217911, 0.49206245178782089},
    {1000000, 400000, 3000, 1227, 0.0089397568992059364, 0.8476350825283836, 0.1523649174716164},
    {1000000, 400000, 3000, 1414, 3.3989807102614874e-16, 0.99999999999999901, 9.8633508927547866e-16},
    {1000000, 400000, 3000, 1736, 3.6749101382679536e-87, 1.0, 3.4390479380913559e-87},
    {1000000, 400000, 3000, 2191, 2.8069513131846032e-295, 1.0, 9.1034244623862343e-296},
};
struct HypergeometricQuantile {
    // The expected Quantile(p) is lower and the expected UpperQuantile(p) is upper, the latter
    // counting the probability p from the top.
    double N, K, n, p, lower, upper;
};
// When half the population is drawn or half are successes, the model is symmetric and the two
// quantiles add up to a constant, which allows a check by eye: 389 + 611 = 1000 for K = 1000, and
// 536441712 + 537300111 = 1073741823 for the first row.
constexpr HypergeometricQuantile kHypergeometricQuantiles[] = {
    {2147483646, 1073741823, 1073741823, 1e-300, 536441712, 537300111},
    {2147483646, 1073741823, 1073741823, 1e-12, 536789415, 536952408},
    {2147483646, 1073741823, 1073741823, 0.999, 536906713, 536835110},
    {2147483646, 1000, 1073741823, 1e-300, 1, 999},
    {2147483646, 1000, 1073741823, 1e-12, 389, 611},
    {2147483646, 1000, 1073741823, 0.5, 500, 500},
    {2147483646, 1000, 1073741823, 0.999, 549, 451},
    {2147483646, 3000000, 500000, 1e-300, 2, 1885},
    {2147483646, 3000000, 500000, 1e-12, 521, 892},
    {2147483646, 3000000, 500000, 0.5, 698, 698},
    {2147483646, 3000000, 500000, 0.999, 781, 618},
    {2147483646, 2147478646, 1000000000, 1e-300, 999996380, 999998931},
    {2147483646, 2147478646, 1000000000, 1e-12, 999997423, 999997919},
    {2147483646, 2147478646, 1000000000, 0.5, 999997672, 999997672},
    {2147483646, 2147478646, 1000000000, 0.999, 999997781, 999997563},
    {2147483646, 2000000000, 300000000, 1e-300, 279246110, 279547151},
    {2147483646, 2000000000, 300000000, 1e-12, 279368187, 279425348},
    {2147483646, 2000000000, 300000000, 0.5, 279396773, 279396773},
    {2147483646, 2000000000, 300000000, 0.999, 279409327, 279384216},
    {1000000, 400000, 3000, 1e-300, 297, 2200},
    {1000000, 400000, 3000, 1e-12, 1013, 1390},
    {1000000, 400000, 3000, 0.5, 1200, 1200},
    {1000000, 400000, 3000, 0.999, 1283, 1118},
};

TEST(Hypergeometric, TailsDownTo1e300AtPopulationsUpToTheLargestCountAgainstMpmath) {
    double worstMass = 0.0, worstTail = 0.0;
    for (const HypergeometricTail& v : kHypergeometricTails) {
        SCOPED_TRACE(testing::Message() << v.N << " " << v.K << " " << v.n << " at " << v.k);
        // Make builds the model from its parameters alone, so no data set that reaches into such
        // tails is needed.
        auto h = Make(FC::Hypergeometric, {v.N, v.K, v.n});
        const double mass = h->Density(v.k);
        worstMass = std::max(worstMass, std::fabs(mass / v.mass - 1.0));
        // The tolerance stays meaningful at the smallest masses: for 1.8e-302 it is about
        // 1.8e-314, a subnormal double but still far from 0.
        EXPECT_NEAR(mass, v.mass, 1e-12 * v.mass);
        // The smaller tail T within 1e-12 T, the larger within an ulp or two of 1.
        const double f = h->Distribution(v.k), s = h->Survival(v.k);
        // The expected values choose which tail is the smaller, and the computed one is taken from
        // the same side. In the first row that is F = 5.7e-300, so f is compared. A tail formed as
        // 1 minus the other would come out as 0 and fail.
        const double t = std::min(v.F, v.S), got = v.F < v.S ? f : s;
        worstTail = std::max(worstTail, std::fabs(got / t - 1.0));
        EXPECT_NEAR(got, t, 1e-12 * t);
        // With the absolute part added, these two lines test chiefly the larger tail; the smaller
        // one has already met the stricter test above.
        EXPECT_NEAR(f, v.F, 1e-15 + 1e-12 * std::min(v.F, v.S));
        EXPECT_NEAR(s, v.S, 1e-15 + 1e-12 * std::min(v.F, v.S));
    }
    for (const HypergeometricQuantile& q : kHypergeometricQuantiles) {
        SCOPED_TRACE(testing::Message() << q.N << " " << q.K << " " << q.n << " at " << q.p);
        auto h = Make(FC::Hypergeometric, {q.N, q.K, q.n});
        EXPECT_EQ(h->Quantile(q.p), q.lower);
        EXPECT_EQ(h->UpperQuantile(q.p), q.upper);
    }
    std::printf("largest relative error: masses %.3g, smaller tails %.3g\n", worstMass, worstTail);
}

// Samples drawn from large populations, one item at a time (n <= 1000) and by
// inversion: the Kolmogorov-Smirnov distance from the model stays below its
// 1 % critical value 1.63 / sqrt(n) (conservative for a discrete model).
TEST(Hypergeometric, RepresentableModelsDrawSamplesThatMatchTheModel) {
    for (auto [N, K, n] : {std::tuple{5000.0, 1800.0, 700.0}, std::tuple{5000000.0, 1234567.0, 900.0},
                           std::tuple{5000000.0, 1234567.0, 2000000.0}}) {
        SCOPED_TRACE(n);
        auto h = CreateModel(FC::Hypergeometric);
        // The one observation is the mean of the model, 252 in the first case. It lies inside the
        // range, so the fit's check of the data lets the model through.
        ASSERT_EQ(Fit(*h, SampleOf({n * K / N}), {3, 3, 3}, {N, K, n}), FitResult::Fitted);
        // Starting the streams again for each model keeps its draws independent of how many the
        // models before it consumed.
        ResetProgramRandomStreams();
        constexpr int kDraws = 10000;
        std::vector<double> x(kDraws);
        h->GenerateVariates(kDraws, x.data(), 2);
        std::sort(x.begin(), x.end());
        double d = 0.0;
        // Each pass handles one distinct value: i is its first position in the sorted sample and j
        // the first position after it. The loop has no increment of its own, since i moves on to j
        // at the end of the pass.
        for (size_t i = 0; i < x.size();) {
            size_t j = i;
            while (j < x.size() && x[j] == x[i])
                ++j;
            const double F = h->Distribution(x[i]);
            // Both sides of the step are compared: j/n with F at the value, and i/n with F just
            // below it, which is F less the mass. If a value fills positions 40 to 54 of 10000,
            // these are 0.0055 against F and 0.0040 against F - f. Testing point by point within a
            // tie would report false distances.
            d = std::max({d, std::fabs(static_cast<double>(j) / kDraws - F),
                          std::fabs(static_cast<double>(i) / kDraws - (F - h->Density(x[i])))});
            i = j;
        }
        // For 10000 draws the limit is 0.0163.
        EXPECT_LT(d, 1.63 / std::sqrt(static_cast<double>(kDraws)));
    }
}

TEST(DiscreteIntervals, FrameAndCovariances) {
    const uCSample s = SampleOf(Reference().data.at("binom_a"));
    auto b = CreateModel(FC::Binomial);
    ASSERT_EQ(Fit(*b, s, {0, 0}, {0, 0}), 0);
    const familytest::Intervals iv = familytest::IntervalsOf(*b, s);
    ASSERT_EQ(iv.result, 0);
    const Stored st = StoredOf(*b);
    const double p = st.value[0], t = st.value[1];
    // The trial count is estimated too, but the interval for p treats it as known, so its kind is
    // reported as assumed and p alone gets a normal interval held to 0 to 1.
    EXPECT_EQ(iv.kinds[1], kIntervalAssumed);
    EXPECT_EQ(iv.methods[0], kMethodNormalUnit);
    // The variance of the estimate is p (1 - p)/(n t), n samples of t trials each being n t trials
    // in all.
    EXPECT_NEAR(iv.cov.v[0][0], p / s.m_realCount * (1 - p) / t, 1e-18);
    EXPECT_GE(iv.intervals[0].lower, 0.0);
    EXPECT_LE(iv.intervals[0].upper, 1.0);
    // Only t estimated: nothing available; nothing estimated: 1.
    ASSERT_EQ(Fit(*b, s, {3, 0}, {0.3, 0}), 0);
    // With p given, t is the one estimated parameter and has no interval. The next line is a
    // different case: a model whose parameters were all given has nothing to put an interval
    // around, and the result says so.
    EXPECT_EQ(familytest::IntervalsOf(*b, s).result, IntervalResult::NotAvailable);
    EXPECT_EQ(familytest::IntervalsOf(*Make(FC::Poisson, {2.0}), s).result, IntervalResult::NothingEstimated);

    auto p2 = CreateModel(FC::Poisson);
    ASSERT_EQ(Fit(*p2, s, {0}, {0}), 0);
    const familytest::Intervals pi = familytest::IntervalsOf(*p2, s);
    EXPECT_EQ(pi.methods[0], kMethodNormalNonNegative);
    // The variance of a Poisson sample mean is lambda/n, with the mean standing for lambda.
    EXPECT_NEAR(pi.cov.v[0][0], s.m_mean / s.m_realCount, 1e-15);

    auto bern = CreateModel(FC::Bernoulli);
    ASSERT_EQ(Fit(*bern, SampleOf({0, 1, 1, 0, 1}), {0}, {0}), 0);
    const familytest::Intervals bi = familytest::IntervalsOf(*bern, SampleOf({0, 1, 1, 0, 1}));
    EXPECT_EQ(bi.result, 0);
    // One interval, for p. The fixed trial count that the model also stores is not listed.
    EXPECT_EQ(bi.count, 1);

    auto u = CreateModel(FC::DiscreteUniform);
    ASSERT_EQ(Fit(*u, s, {0, 0}, {0, 0}), 0);
    EXPECT_EQ(familytest::IntervalsOf(*u, s).result, IntervalResult::NotAvailable);
    // All three parameters are given here, yet the answer is not available and not nothing
    // estimated, as it was for the Poisson above: this family offers no intervals at all.
    EXPECT_EQ(familytest::IntervalsOf(*Make(FC::Hypergeometric, {10, 8, 5}), s).result,
              IntervalResult::NotAvailable);
}

// ---------------------------------------------------------------- automated fitting

struct Ranked {
    // The family codes in ranked order, best model first. They are copied out because the models
    // themselves end with the list that holds them inside FitDiscrete.
    std::vector<int> codes;
    AutoFitRanking ranking;
};

// Runs the automated fit as a caller would: one pass over the discrete families collects the
// fitted candidates, then they are adopted, ranked and evaluated. The order matters, since the
// second step works on what the first put into the list.
Ranked FitDiscrete(const std::vector<double>& values) {
    uCSample s = SampleOf(values);
    // The sample must be recognised as whole numbers, the precondition for trying discrete
    // families on it.
    EXPECT_EQ(s.m_bIntegerValued, 1);
    ModelList element, added;
    NullProgress progress;
    const AutoFitPass passes[] = {{FIT_DISCRETE, kNoTailCheck}};
    // Starts at a value larger than a real statistic would reach, so that a smaller one can
    // replace it.
    double smallestAD = 1e99;
    FitCandidatePasses(passes, element, s, progress, added, 0, -1.1e99, 1.1e99, &smallestAD);
    Ranked r;
    AdoptRankAndEvaluate(s, element, added, -1.1e99, 1.1e99, progress, &r.ranking);
    // Read after the ranking call, when the list holds the adopted models in their final order.
    for (const auto& m : element)
        r.codes.push_back(m->GetFamilyCode());
    return r;
}

TEST(DiscreteAutoFit, RanksTheGeneratingFamilyFirst) {
    // Equidispersed counts (the Poisson(4) frequencies of 200 counts, with
    // variance equal to the mean): neither two-parameter family that nests
    // the Poisson has anything to estimate, and the Poisson leads.
    const Ranked poisson = FitDiscrete(Reference().data.at("poisson_equidispersed"));
    ASSERT_FALSE(poisson.codes.empty());
    EXPECT_EQ(poisson.codes.front(), FC::Poisson);
    EXPECT_EQ(poisson.ranking.measureCount, 3);
    // The selected model is an index into the ranked list, so 0 is the leader checked above.
    EXPECT_EQ(poisson.ranking.selectedModel, 0);
    for (int code : poisson.codes)
        EXPECT_TRUE(code != FC::Binomial && code != FC::NegativeBinomial) << code;

    // 120 binomial(10, 0.3) draws.
    const Ranked binomial = FitDiscrete(Reference().data.at("binom_fixture"));
    ASSERT_FALSE(binomial.codes.empty());
    EXPECT_EQ(binomial.codes.front(), FC::Binomial);
    // The Poisson is the limit of the binomial for many trials and a small p, so it is the natural
    // runner-up for these counts.
    EXPECT_EQ(binomial.codes[1], FC::Poisson);
}

TEST(DiscreteAutoFit, RanksTheDiscoveriesDataSensibly) {
    // R's `discoveries`: overdispersed counts (variance 5.08 against mean
    // 3.1), which a negative binomial describes best and a discrete uniform
    // worst.
    const Ranked r = FitDiscrete(Reference().data.at("discoveries"));
    // The size is asserted first, since front() and back() on an empty list are undefined. Four
    // entries also make the last place mean something.
    ASSERT_GE(r.codes.size(), 4u);
    EXPECT_EQ(r.codes.front(), FC::NegativeBinomial);
    EXPECT_EQ(r.codes.back(), FC::DiscreteUniform);
    // No Bernoulli (values above 1), no logarithmic series (zeros), no
    // binomial (variance above the mean).
    for (int code : r.codes)
        EXPECT_TRUE(code != FC::Bernoulli && code != FC::LogarithmicSeries && code != FC::Binomial) << code;
    EXPECT_FALSE(r.ranking.evaluation.empty());
}

} // namespace

// A sample holds no more successes than its n items or the population's K:
// the support, the largest value and the distribution function end at
// min(n, K).  A support to n = 10^9 with 10 successes made a chart from
// "0%" to "100%" a billion values wide.
TEST(DiscreteFamiliesAdmittedModels, HypergeometricSupportEndsAtFewerOfDrawsAndSuccesses) {
    struct Case {
        double N, K, n, lower, upper;
    };
    // The upper end is K in the first and last case and n in the two between. The lower end n + K
    // - N is negative in the first and last, so 0 applies; it is exactly 0 in the second and 3 in
    // the third.
    for (const Case c : {Case{2147483646.0, 10.0, 1e9, 0.0, 10.0}, Case{20.0, 15.0, 5.0, 0.0, 5.0},
                         Case{10.0, 8.0, 5.0, 3.0, 5.0}, Case{30.0, 4.0, 12.0, 0.0, 4.0}}) {
        SCOPED_TRACE(c.n);
        const auto m = Make(FamilyCode::Hypergeometric, {c.N, c.K, c.n});
        SupportRange r;
        m->Support(&r);
        EXPECT_EQ(r.lower, c.lower);
        EXPECT_EQ(r.upper, c.upper);
        EXPECT_EQ(r.upperIncluded, 1);
        EXPECT_EQ(m->Quantile(1.0), c.upper);
        EXPECT_EQ(m->Distribution(c.upper), 1.0);
        // Guards against an end set too high: something must remain above upper - 1, so upper
        // itself carries mass. In the first case that is about (1e9/2147483646)^10, or 5e-4. The
        // line after it checks that nothing lies beyond.
        EXPECT_GT(m->Survival(c.upper - 1.0), 0.0);
        EXPECT_EQ(m->Density(c.upper + 1.0), 0.0);
    }
}
