// The documented cases of the families bounded below by a location
// (Weibull, Rayleigh, Exponential, Lognormal, Inverted Weibull) and of the
// estimation they share: given parameters checked against the data set, the
// searched location and its 0.0001 rule, the names, the critical values, the
// fit checks, the parameter intervals and the stored forms.

#include <gtest/gtest.h>

#include "tests/support/BoostOracles.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/CriticalValues.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "families/Exponential.h"
#include "families/Gamma.h"
#include "families/InvertedWeibull.h"
#include "families/Lognormal.h"
#include "families/PearsonV.h"
#include "families/Weibull.h"
#include "platform/Archive.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace bm = kvtest::oracle;

// The five families here can be given three values under one call pattern, with a location first.
// The longer list adds Gamma, Erlang, chi-square and Pearson V, which share the location rules but
// not the parameter checks made below. A test over the longer list may therefore rely only on the
// location's behaviour.
const int kLocationFamilies[] = {315, 313, 302, 306, 305};
// Every family of the skeleton, for the checks that hold alike for all.
const int kAllLocationFamilies[] = {315, 313, 302, 306, 305, 303, 301, 316, 310};

// A family whose trial fits the location search measures by a made-up A²
// with its minimum at kTarget, so that the search lands where a test wants.
template <class Family> class Steered : public Family {
public:
    // The target is static because NewModel is a plain function without arguments, so a created
    // model can't be handed one. Each Steered<Family> has its own copy, and it keeps its value
    // after a test ends; set it before every fit.
    static inline double kTarget = 0.0;
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<Steered>(); }
    int EstimateGivenLocation(const uCSample&, int[], double values[]) override {
        // The statistic is 0.25 at the target and climbs steeply on both sides: 0.001 away it is
        // already 1.25. The steep V gives the search a single sharp minimum that doesn't depend on
        // the data. The scale and shape in values stay as they came.
        this->SetADStatistic(0.25 + 1000.0 * std::fabs(values[0] - kTarget));
        return 0;
    }
};

// A family whose every trial fit fails.
template <class Family> class Failing : public Family {
public:
    static std::unique_ptr<uCModel> NewModel() { return std::make_unique<Failing>(); }
    // The failure is reported by the return value alone: no statistic is set, so a search has
    // nothing to compare from any location it tries.
    int EstimateGivenLocation(const uCSample&, int[], double[]) override { return 2; }
};

// Registers the steered family under the code and then fits a plain Family. The model under test
// thus runs its own estimation, and just the trial models made through the registered creator see
// the made-up statistic. Both scoped objects must be alive during the fit, and the target is set
// before them.
template <class Family> void SearchLandsAt(int code, double target, double expected) {
    Steered<Family>::kTarget = target;
    ScopedModelCreator steer(code, &Steered<Family>::NewModel);
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(FromFive());
    Family model;
    model.SetNumber(3);
    std::vector<int> status;
    std::vector<double> out;
    const int r = Fit(model, s, {0, 0, 0}, {0, 0, 0}, &out, &status);
    // Result 3 is a fit with a warning. The final parameters are fitted to real data at the
    // rounded location, so a warning there is acceptable; what is tested is where the location
    // ends up.
    ASSERT_TRUE(r == 0 || r == 3) << r;
    const Stored st = StoredOf(model);
    // The comparison is exact on purpose: a target of 0.00004 must become 0.0 itself, and a
    // tolerance would hide a location that was merely left small.
    EXPECT_EQ(st.value[0], expected);
    EXPECT_EQ(out[0], expected);
    EXPECT_EQ(st.status[0], kStatusOPT);
    EXPECT_EQ(status[0], kStatusOPT);
    // The name carries (E) even though the location is 0, because the status says that it was
    // estimated. The number is padded to three places, hence the two blanks.
    EXPECT_EQ(model.ListName(), "  3 - " + FamilyName(code) + "(E)");
}

// Builds the list name from set parameters, without a fit. The shape takes the same status as the
// location except for the Rayleigh, whose shape is fixed at 2 and so is always known. The scale is
// known throughout, so differences in the name come from the location.
std::string ListNameWithLocation(int code, int status, double location) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    const int shapeStatus = code == 313 ? kStatusKnown : status;
    const int st[4] = {status, kStatusKnown, shapeStatus};
    const double v[4] = {location, 2.0, 2.0};
    m->SetParameters(st, v);
    m->SetNumber(3);
    return m->ListName();
}

// EstimatedParameterMask takes four statuses, while a family stores as many as it has. Slots past
// the stored count keep the filler 4. The copy needs a stored count of at most four.
int MaskOf(const uCModel& m) {
    const Stored s = StoredOf(m);
    int st[4] = {4, 4, 4, 4};
    std::copy(s.status, s.status + s.count, st);
    return EstimatedParameterMask(st[0], st[1], st[2], st[3]);
}

} // namespace

// ---------------------------------------------------------------- the shared estimation

TEST(LocationFamilies, GivenLocationAtOrAboveTheSmallestObservationIsInconsistent) {
    const uCSample s = SampleOf(FromFive());
    for (int code : kAllLocationFamilies) {
        SCOPED_TRACE(code);
        // FromFive starts at 5.0, so the three values test equality, a location just above the
        // smallest observation and one far above it. Equality is refused too, since a given
        // location must lie strictly below the data.
        for (double location : {5.0, 5.5, 30.0}) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            std::vector<double> out;
            EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {location, 0, 0}, &out), 6);
            EXPECT_EQ(out[0], location); // nothing written back
            // The objective of the search refuses a location above the data.
            int st[4] = {3, 0, 0};
            double v[4] = {location, 0, 0};
            // At 5.0 itself the objective isn't held to a refusal: the Exponential accepts the
            // smallest observation there, because that is its own Normal-precision location.
            // Estimate is stricter with a given location than EstimateGivenLocation is.
            if (location > 5.0) {
                EXPECT_EQ(m->EstimateGivenLocation(s, st, v), 6);
            }
        }
        // Just below the smallest observation is a location.
        std::unique_ptr<uCModel> m = CreateModel(code);
        const int r = Fit(*m, s, {3, 0, 0}, {4.0, 0, 0});
        EXPECT_TRUE(r == 0 || r == 3) << r;
    }
}

TEST(LocationFamilies, GivenValuesOutsideTheirDomainAreInconsistent) {
    const uCSample s = SampleOf(FromFive());
    const double nan = std::nan("");
    for (int code : kLocationFamilies) {
        SCOPED_TRACE(code);
        std::unique_ptr<uCModel> m = CreateModel(code);
        // A NaN compares false with every number, so a check written as "location >= smallest"
        // would let it through. It needs to be refused explicitly, or by a test that fails for
        // NaN.
        EXPECT_EQ(Fit(*m, s, {3, 0, 0}, {nan, 0, 0}), 6);
        // The second parameter is a scale for four of the families and must be positive. For the
        // Lognormal (306) it is mu, the mean of the logarithms, which may be zero or negative.
        // Infinity is refused for all five.
        EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {0.0, 0.0, 0}), code == 306 ? 0 : 6);
        EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {0.0, -1.0, 0}), code == 306 ? 0 : 6);
        EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {0.0, std::numeric_limits<double>::infinity(), 0}), 6);
        // The Rayleigh and the Exponential are left out because neither reads a third value from
        // the caller: one keeps its shape at 2 and the other has no shape. A zero there is no
        // error for them.
        if (code != 313 && code != 302) {
            EXPECT_EQ(Fit(*m, s, {3, 0, 3}, {0.0, 0.0, 0.0}), 6);
        }
    }
}

TEST(LocationFamilies, NormalPrecisionWithoutAQuickLocationIsNotEstimable) {
    // The second value sits as far above the first as the largest above it.
    const uCSample s = SampleOf({1.0, 2.0, 3.0});
    // The quick location that fits the 6/7 expected from one to ten further down is (x1 xn - x2^2)
    // / (x1 + xn - 2 x2). For 1, 2, 3 its denominator is 1 + 3 - 4 = 0, so there is no such
    // location. Normal precision has to be set, as the high setting searches instead.
    ScopedEngineSettings normal(EngineSettings{false});
    for (int code : kAllLocationFamilies) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        std::vector<double> out;
        // The Exponential takes the smallest observation instead.
        EXPECT_EQ(Fit(*m, s, {0, 0, 0}, {0, 0, 0}, &out), code == 302 ? 0 : 1) << code;
    }
}

TEST(LocationFamilies, SearchThatLandsBelowOneTenThousandthGivesZero) {
    // 0.00004 lies under the 0.0001 rule and far below the smallest observation 5, so zero is a
    // valid location to round to. Each call steers its own family's trial models under that
    // family's code.
    SearchLandsAt<uCF_Weibull>(315, 0.00004, 0.0);
    SearchLandsAt<uCF_Rayleigh>(313, 0.00004, 0.0);
    SearchLandsAt<uCF_Exponential>(302, 0.00004, 0.0);
    SearchLandsAt<uCF_LogNormal>(306, 0.00004, 0.0);
    SearchLandsAt<uCF_Inverted_Weibull>(305, 0.00004, 0.0);
    SearchLandsAt<uCF_Gamma>(303, 0.00004, 0.0);
    SearchLandsAt<uCF_Pearson_5>(310, 0.00004, 0.0);
    SearchLandsAt<uCF_Chi_Square>(316, 0.00004, 0.0);
    // The Erlang's search over whole shapes and locations lands there too.
    SearchLandsAt<uCF_Erlang>(301, 0.00004, 0.0);
}

TEST(LocationFamilies, SearchedLocationAboveTheRuleStays) {
    Steered<uCF_Weibull>::kTarget = 2.5;
    ScopedModelCreator steer(315, &Steered<uCF_Weibull>::NewModel);
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(FromFive());
    uCF_Weibull model;
    ASSERT_EQ(Fit(model, s, {0, 0, 0}, {0, 0, 0}), 0);
    // The location comes from a numerical search, so it is compared with a tolerance, unlike the
    // rounded zero, which has to be exact.
    EXPECT_NEAR(StoredOf(model).value[0], 2.5, 1e-6);
    // With data reaching below 0 the rule does not apply.
    Steered<uCF_Weibull>::kTarget = -20.0;
    // With a smallest observation of -1 the location must lie below -1. Were -20 treated as "below
    // 0.0001" and turned into 0, the location would sit above part of the data and the fit would
    // be inconsistent.
    const uCSample below = SampleOf({-1.0, 0.5, 2.0, 3.5, 9.0});
    ASSERT_EQ(Fit(model, below, {0, 0, 0}, {0, 0, 0}), 0);
    EXPECT_NEAR(StoredOf(model).value[0], -20.0, 1e-6);
}

TEST(LocationFamilies, FailedSearchFailsTheEstimateAndKeepsTheModel) {
    ScopedModelCreator fail(306, &Failing<uCF_LogNormal>::NewModel);
    ScopedEngineSettings high(EngineSettings{true});
    const uCSample s = SampleOf(FromFive());
    uCF_LogNormal model;
    const int st[4] = {kStatusKnown, kStatusKnown, kStatusKnown};
    const double v[4] = {1.0, 0.5, 0.25};
    // The model gets known values before the failing fit so that there is something to lose. The
    // checks afterwards show that a failed estimate leaves both the value and its status as they
    // were, and doesn't write a location status for the caller.
    model.SetParameters(st, v);
    std::vector<int> status;
    EXPECT_EQ(Fit(model, s, {0, 0, 0}, {0, 0, 0}, nullptr, &status), 1);
    EXPECT_EQ(status[0], 0);
    const Stored after = StoredOf(model);
    EXPECT_EQ(after.value[0], 1.0);
    EXPECT_EQ(after.status[0], kStatusKnown);
}

TEST(LocationFamilies, EveryParameterGivenOnlyChecksTheFit) {
    const uCSample s = SampleOf(FromFive());
    for (int code : kLocationFamilies) {
        std::unique_ptr<uCModel> m = CreateModel(code);
        std::vector<double> out;
        std::vector<int> status;
        ASSERT_EQ(Fit(*m, s, {3, 3, 3}, {1.0, 6.0, 1.5}, &out, &status), 0) << code;
        const Stored st = StoredOf(*m);
        EXPECT_EQ(st.value[0], 1.0);
        EXPECT_EQ(st.value[1], 6.0);
        // The stored third value differs by family although all are given 1.5: the Rayleigh
        // ignores it and keeps 2, the Exponential leaves the slot at 0, and the others store what
        // was given.
        EXPECT_EQ(st.value[2], code == 313 ? 2.0 : code == 302 ? 0.0 : 1.5);
        EXPECT_EQ(m->EstimatedParameterCount(), 0);
    }
}

TEST(LocationFamilies, NamesMarkAnEstimatedOrGivenLocation) {
    for (int code : kAllLocationFamilies) {
        const std::string base = "  3 - " + FamilyName(code);
        // An estimated location is marked whatever its value, so an estimated 0 still shows (E). A
        // given location is marked (K) only when it isn't 0: a known 0 is the ordinary unshifted
        // form and gets no mark, just like a default one.
        EXPECT_EQ(ListNameWithLocation(code, kStatusQuantile, 1.0), base + "(E)");
        EXPECT_EQ(ListNameWithLocation(code, kStatusOPT, 0.0), base + "(E)");
        EXPECT_EQ(ListNameWithLocation(code, kStatusKnown, 2.5), base + "(K)");
        EXPECT_EQ(ListNameWithLocation(code, kStatusKnown, 0.0), base);
        EXPECT_EQ(ListNameWithLocation(code, kStatusDefault, 0.0), base);
    }
    std::unique_ptr<uCModel> w = CreateModel(315);
    const int st[4] = {kStatusOPT, -1, -1};
    const double v[4] = {0.0, 2.0, 2.0};
    w->SetParameters(st, v);
    w->SetNumber(3);
    // DisplayName has no padding before the number, whereas ListName pads it to line up in a list.
    EXPECT_EQ(w->DisplayName(), "3 - Weibull(E)");
}

TEST(LocationFamilies, CriticalValuesFollowTheEstimatedParameters) {
    const int n = 25;
    for (int code : kLocationFamilies) {
        SCOPED_TRACE(code);
        for (int locationStatus : {kStatusQuantile, kStatusKnown}) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            const int st[4] = {locationStatus, kStatusML, code == 313 ? kStatusKnown : kStatusML};
            const double v[4] = {0.0, 2.0, 2.0};
            m->SetParameters(st, v);
            CriticalValueTable got, expected;
            const int r = m->AndersonDarlingCriticalValues(n, &got);
            // The family's answer is compared with the shared lookup for the same mask, both in
            // its result code and in its table. This catches a family that passes on the wrong
            // statuses.
            EXPECT_EQ(r, FamilyCriticalValues(code, GoodnessOfFitTest::AndersonDarling, MaskOf(*m), 0.0, n,
                                              &expected));
            ExpectSameTable(got, expected);
            if (locationStatus == kStatusQuantile) {
                // No table covers an estimated location: the all-known values, conservative.
                EXPECT_EQ(r, kCriticalNone);
                CriticalValueTable all;
                ADCriticalValuesAllKnown(n, 0, &all);
                ExpectSameTable(got, all);
            }
            // This call reuses got, so the Anderson-Darling table has to be compared before it.
            // For Kolmogorov-Smirnov just the result codes are compared.
            const int k = m->KolmogorovSmirnovCriticalValues(n, &got);
            EXPECT_EQ(k, FamilyCriticalValues(code, GoodnessOfFitTest::KolmogorovSmirnov, MaskOf(*m), 0.0, n,
                                              &expected));
        }
    }
    // Only the scale estimated: the extreme-value table, case 1 (a Rayleigh always).
    for (int code : {315, 313}) {
        // The logarithm of a Weibull variable follows an extreme-value distribution, with the log
        // of the scale as its location and the inverse shape as its spread. Estimating the scale
        // alone therefore means estimating the location alone there. A Rayleigh has a fixed shape,
        // so it falls in this case whenever its location is known.
        std::unique_ptr<uCModel> m = CreateModel(code);
        const int st[4] = {kStatusKnown, kStatusML, kStatusKnown};
        const double v[4] = {0.0, 2.0, 2.0};
        m->SetParameters(st, v);
        CriticalValueTable got, expected;
        EXPECT_EQ(m->AndersonDarlingCriticalValues(n, &got), ADCriticalValuesExtremeValue(n, 1, &expected));
        ExpectSameTable(got, expected);
    }
}

// ---------------------------------------------------------------- Weibull and Rayleigh

TEST(WeibullFamily, DensityAtTheLocationAndItsShape) {
    // Shape 1: the density starts at 1/beta and only falls.
    std::unique_ptr<uCModel> one = Make(315, {2.0, 4.0, 1.0});
    // With shape 1 the power term is 1 even at distance zero, so the density at 2.0 is 1/4. The
    // location belongs to the support; just below it, at 1.999, the density is exactly 0.
    EXPECT_DOUBLE_EQ(one->Density(2.0), 0.25);
    EXPECT_EQ(one->Density(1.999), 0.0);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    one->DensityShape(&count, pieces);
    // Checks start at index 1 because the first piece is the stretch below the location. A density
    // that only falls has one piece after it, and one with a mode has two.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pieces[1].kind, kPieceDecreasing);
    EXPECT_EQ(pieces[1].largest, 0.25);
    EXPECT_EQ(pieces[1].leftClosed, 1);
    // Shape below 1: an infinite density at the location.
    std::unique_ptr<uCModel> below = Make(315, {2.0, 4.0, 0.5});
    // An infinite density is reported in two ways: Density returns kOverflow, and the piece
    // description gives kUnbounded as its largest value. Callers must not mix the two.
    EXPECT_EQ(below->Density(2.0), kOverflow);
    below->DensityShape(&count, pieces);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(pieces[1].kind, kPieceDecreasingFromInfinity);
    EXPECT_EQ(pieces[1].largest, kUnbounded);
    // Shape 2, scale 1: the mode at sqrt(1/2).
    std::unique_ptr<uCModel> two = Make(315, {0.0, 1.0, 2.0});
    two->DensityShape(&count, pieces);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(pieces[1].to, 0.70711, 5e-6);
    EXPECT_EQ(pieces[1].kind, kPieceIncreasing);
    EXPECT_EQ(pieces[2].kind, kPieceDecreasing);
}

TEST(WeibullFamily, CheckFitWarnsWhenTheLargestObservationIsBeyondTheTail) {
    // Shape 2, scale 1: 227.95592^(1/2) = 15.09821.
    for (auto [largest, expected] : {std::pair{15.1, 3}, std::pair{15.0, 0}}) {
        // The warning depends on (x/beta)^alpha for the largest observation, here its square. 15.1
        // squared is 228.01, above 227.95592, and gives 3; 15.0 squared is 225 and gives 0.
        const uCSample s = SampleOf({0.5, 1.0, 2.0, largest});
        std::unique_ptr<uCModel> m = CreateModel(315);
        EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 1.0, 2.0}), expected) << largest;
    }
    // A shape however small is kept: F, S and the quantiles are computed
    // there as at any other (beyond 1e99 too).
    const uCSample s = SampleOf({0.5, 1.0, 2.0});
    // A tiny shape brings the observations closer together in the exponent: with shape 0.005 the
    // largest one gives 2^0.005, about 1.003, far from the tail limit. So the fit gives 0 and no
    // warning.
    std::unique_ptr<uCModel> tiny = CreateModel(315);
    for (const double shape : {0.0238, 0.0239, 0.005})
        EXPECT_EQ(Fit(*tiny, s, {3, 3, 3}, {0.0, 1.0, shape}), 0) << shape;
}

TEST(WeibullFamily, QuantilesAtTheEnds) {
    std::unique_ptr<uCModel> m = Make(315, {3.0, 2.0, 1.5});
    EXPECT_EQ(m->Quantile(0.0), 3.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    // UpperQuantile takes the probability above the point, so 1.0 gives the lower end. It can't be
    // replaced by Quantile(1 - p): for p = 1e-300 that difference rounds to 1 and the result would
    // be unbounded.
    EXPECT_EQ(m->UpperQuantile(1.0), 3.0);
    // 3 + 2 (300 ln 10)^(1/1.5): a true value far below the sentinel.
    EXPECT_NEAR(m->UpperQuantile(1e-300), 159.28643735409605, 1e-12);
}

TEST(RayleighFamily, UserAndStoredForms) {
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(313);
    std::vector<double> out;
    std::vector<int> status;
    ASSERT_EQ(Fit(*m, s, {3, 0}, {0.0, 0.0}, &out, &status), 0);
    // With location 0 and shape 2 the scale has a closed form, the root of the mean square: the
    // squares of 1 to 10 add up to 385, and 385/10 is 38.5.
    EXPECT_NEAR(out[1], std::sqrt(38.5), 1e-12);
    EXPECT_NEAR(out[1], 6.20484, 5e-6);
    // The second argument picks the form. The user form has two parameters, location and scale;
    // the stored form adds the fixed shape as a third. Code that loops over parameters must know
    // which form it holds.
    const Stored user = StoredOf(*m, 1);
    ASSERT_EQ(user.count, 2);
    EXPECT_EQ(user.status[0], kStatusKnown);
    EXPECT_EQ(user.status[1], kStatusML);
    EXPECT_EQ(user.value[1], out[1]);
    const Stored stored = StoredOf(*m, 0);
    ASSERT_EQ(stored.count, 3);
    EXPECT_EQ(stored.value[2], 2.0);
    EXPECT_EQ(stored.status[2], kStatusKnown);
    int count = 0;
    ParameterDescriptor d[kMaxParameters];
    m->ParameterInfo(&count, d);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(d[0].nameId, kNameLocation);
    EXPECT_EQ(d[0].domain, 8);
    EXPECT_EQ(d[0].options, 7);
    EXPECT_EQ(d[1].nameId, kNameScale);
    EXPECT_EQ(m->EstimatedParameterCount(), 1);
    // The shape in the caller's array is not read: the shape stays 2.
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {0.0, 0.0, 5.0}), 0);
    EXPECT_EQ(StoredOf(*m).value[2], 2.0);

    // The record holds the shape 2 as a known stored parameter.
    Archive out2;
    m->Serialize(out2);
    // An archive built from bytes reads, so the same Serialize call that wrote the record now
    // restores it. The loaded values are compared exactly, since a round trip may not change a bit
    // of them.
    Archive in(out2.Bytes());
    uCF_Rayleigh loaded;
    loaded.Serialize(in);
    EXPECT_EQ(StoredOf(loaded).value[2], 2.0);
    EXPECT_EQ(StoredOf(loaded).value[1], StoredOf(*m).value[1]);
    // A Rayleigh record with any other shape is damaged.
    std::unique_ptr<uCModel> weibull = Make(315, {0.0, 2.0, 3.0});
    Archive other;
    weibull->Serialize(other);
    // The record begins with the family code, low byte first. Overwriting these two bytes relabels
    // a Weibull record with shape 3 as a Rayleigh one and leaves the rest as written. The test
    // depends on this layout.
    std::vector<uint8_t> bytes = other.Bytes();
    bytes[0] = 313 & 0xff;
    bytes[1] = 313 >> 8;
    Archive damaged(bytes);
    uCF_Rayleigh refused;
    EXPECT_THROW(refused.Serialize(damaged), ArchiveError);
}

TEST(WeibullFamily, VariatesStayFiniteForTinyShapes) {
    // Restarting the streams makes the draws the same in every run, whatever tests ran before.
    ResetProgramRandomStreams();
    for (int code : {315, 305}) {
        // A shape of 0.03 raises a draw to the power 1/0.03, about 33. In 2000 draws of the
        // Inverted Weibull an exponential part near 1/2000 is to be expected, and 2000^33.3 is
        // about 1e110, past 1e99. Without a limit in the generator such variates would reach the
        // overflow value.
        std::unique_ptr<uCModel> m = Make(code, {1.0, 1.0, 0.03});
        std::vector<double> x(2000);
        m->GenerateVariates(static_cast<int>(x.size()), x.data(), 5);
        for (double v : x)
            ASSERT_TRUE(std::isfinite(v) && v >= 1.0 && v < kOverflow) << code << " " << v;
    }
}

// ---------------------------------------------------------------- Exponential

TEST(ExponentialFamily, NormalPrecisionTakesTheSmallestObservation) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(302);
    m->SetNumber(2);
    std::vector<double> out;
    std::vector<int> status;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out, &status), 0);
    EXPECT_EQ(out[0], 5.0);
    // With the location at the smallest observation, the scale is the mean distance from it.
    EXPECT_DOUBLE_EQ(out[1], s.m_mean - 5.0);
    EXPECT_EQ(status[0], kStatusML); // the location's status reaches the caller
    EXPECT_EQ(status[1], 0);         // the scale's does not
    const Stored st = StoredOf(*m);
    EXPECT_EQ(st.status[0], kStatusML);
    EXPECT_EQ(st.status[1], kStatusML);
    EXPECT_EQ(m->ListName(), "  2 - Exponential(E)");
    CriticalValueTable t;
    // Because the location was estimated, no exact table applies. With a given location the same
    // family does have exact values, as the next test shows.
    EXPECT_EQ(m->AndersonDarlingCriticalValues(s.m_nCount, &t), kCriticalNone);
}

TEST(ExponentialFamily, GivenLocation) {
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(302);
    m->SetNumber(2);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0}, {0.0, 0}, &out), 0);
    EXPECT_DOUBLE_EQ(out[1], s.m_mean);
    EXPECT_EQ(m->ListName(), "  2 - Exponential");
    CriticalValueTable got, expected;
    EXPECT_EQ(m->AndersonDarlingCriticalValues(s.m_nCount, &got), kCriticalExact);
    ADCriticalValuesExponential(s.m_nCount, 2, &expected);
    ExpectSameTable(got, expected);
    ASSERT_EQ(Fit(*m, s, {3, 0}, {2.0, 0}), 0);
    EXPECT_EQ(m->ListName(), "  2 - Exponential(K)");
    // The search's objective at the smallest observation (its Normal-precision location).
    int st[4] = {0, 0};
    double v[4] = {5.0, 0};
    // The objective accepts 5.0, equal to the smallest observation, although Estimate refuses the
    // same value when the user gives it. The Normal-precision path needs this.
    EXPECT_EQ(m->EstimateGivenLocation(s, st, v), 0);
    // Data all at one value leave no scale.
    const uCSample flat = SampleOf({4.0, 4.0, 4.0});
    ScopedEngineSettings normal(EngineSettings{false});
    // The location becomes 4.0 and the scale 4.0 - 4.0 = 0, which no Exponential can have, so the
    // estimate fails with 2.
    EXPECT_EQ(Fit(*m, flat, {0, 0}, {0, 0}), 2);
}

TEST(ExponentialFamily, PointValues) {
    std::unique_ptr<uCModel> m = Make(302, {2.0, 3.0});
    EXPECT_DOUBLE_EQ(m->Quantile(0.5), 2.0 + 3.0 * std::log(2.0));
    EXPECT_EQ(m->Quantile(0.0), 2.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    EXPECT_EQ(m->UpperQuantile(1.0), 2.0);
    EXPECT_DOUBLE_EQ(m->Density(2.0), 1.0 / 3.0);
    EXPECT_EQ(m->Density(std::nextafter(2.0, 0.0)), 0.0);
    EXPECT_EQ(m->Distribution(2.0), 0.0);
    int flags[4];
    double values[4];
    m->Moments(flags, values);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 0}));
    // The location 2 shifts just the mean, 2 + 3 = 5. The variance is 3 squared, and the skewness
    // 2 and excess kurtosis 6 are the same for every Exponential.
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{5.0, 9.0, 2.0, 6.0}));
    // An upper quantile past 1e99 is its true value, 1e98 (20 ln 10).
    std::unique_ptr<uCModel> huge = Make(302, {0.0, 1e98});
    // Dividing by the expected value makes the tolerance relative. At this size an absolute 1e-15
    // would be far below the spacing of doubles.
    EXPECT_NEAR(huge->UpperQuantile(1e-20) / 4.605170185988092e+99, 1.0, 1e-15);
}

// ---------------------------------------------------------------- Lognormal

TEST(LognormalFamily, StandardValues) {
    std::unique_ptr<uCModel> m = Make(306, {0.0, 0.0, 1.0});
    EXPECT_NEAR(m->Distribution(1.0), 0.5, 1e-15);
    int flags[4];
    double values[4];
    m->Moments(flags, values);
    EXPECT_NEAR(values[0], std::exp(0.5), 1e-15);
    EXPECT_NEAR(values[1], (std::exp(1.0) - 1.0) * std::exp(1.0), 1e-14);
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    m->DensityShape(&count, pieces);
    ASSERT_EQ(count, 3);
    // The mode of a Lognormal lies at exp(mu - sigma^2), here exp(-1), and it ends the rising
    // piece.
    EXPECT_NEAR(pieces[1].to, std::exp(-1.0), 1e-15);
    EXPECT_EQ(m->Quantile(0.0), 0.0);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
    // exp(225 + 3.09) passes 1e99: still the true value (mpmath,
    // make_far_percentile_oracles.py's forms), not the overflow value.
    std::unique_ptr<uCModel> far = Make(306, {0.0, 225.0, 1.0});
    EXPECT_NEAR(far->Quantile(0.999) / 1.1437451529689861e+99, 1.0, 1e-12);
    // The median is exp(225), about 1e97.7, and so still below the bound that the 0.999 quantile
    // passes.
    EXPECT_LT(far->Quantile(0.5), kOverflow);
}

TEST(LognormalFamily, MomentsThatPassTheBoundKeepTheirFlags) {
    int flags[4];
    double values[4];
    Make(306, {0.0, 0.0, 10.0})->Moments(flags, values);
    // With sigma 10 the variance grows like exp(200), about 1e87, and the skewness like exp(150),
    // about 1e65. The kurtosis grows like exp(400), about 1e174, and it alone passes 1e99.
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 0, 0, 1}));
    Make(306, {0.0, 0.0, 13.0})->Moments(flags, values);
    // With sigma 13 the variance is near exp(338), about 1e147, and the skewness near exp(253.5),
    // about 1e110, so both now pass the bound too. The mean, exp(84.5), stays well under it.
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 1, 1, 1}));
}

TEST(LognormalFamily, NormalPrecisionOnOneToTen) {
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(OneToTen());
    std::unique_ptr<uCModel> m = CreateModel(306);
    std::vector<double> out;
    std::vector<int> status;
    ASSERT_EQ(Fit(*m, s, {0, 0, 0}, {0, 0, 0}, &out, &status), 0);
    // The quick location uses the two smallest values and the largest: (1 * 10 - 2^2) / (1 + 10 -
    // 2 * 2) = 6/7.
    EXPECT_NEAR(out[0], 6.0 / 7.0, 1e-15);
    // Mean and standard deviation (divisor n) of ln(x - 6/7).
    double s1 = 0, s2 = 0;
    for (double x : OneToTen()) {
        const double l = std::log(x - 6.0 / 7.0);
        s1 += l;
        s2 += l * l;
    }
    EXPECT_NEAR(out[1], s1 / 10, 1e-14);
    EXPECT_NEAR(out[2], std::sqrt(s2 / 10 - (s1 / 10) * (s1 / 10)), 1e-13);
    // The caller's status stays 0 while the model records the quick location's status. The
    // Exponential differs: it does hand its location status back.
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(StoredOf(*m).status[0], kStatusQuantile);
}

TEST(LognormalFamily, DataFarOutInATailWarn) {
    // Given mu and sigma put the smallest observation 8 deviations above mu.
    const uCSample s = SampleOf({std::exp(8.01), std::exp(8.5), std::exp(9.0)});
    std::unique_ptr<uCModel> m = CreateModel(306);
    // The distance is (8.01 - 0) / 1 = 8.01 deviations, just past 8, and warns. Moving mu to 0.1
    // in the next call makes it 7.91, which doesn't.
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 0.0, 1.0}), 3);
    EXPECT_EQ(Fit(*m, s, {3, 3, 3}, {0.0, 0.1, 1.0}), 0);
    // A negative mu is accepted like any other log-scale.
    EXPECT_EQ(Fit(*m, s, {3, 3, 0}, {0.0, -2.0, 0.0}), 0);
}

// ---------------------------------------------------------------- Inverted Weibull

TEST(InvertedWeibullFamily, MomentsExistBelowTheShape) {
    int flags[4];
    double values[4];
    std::unique_ptr<uCModel> m = Make(305, {0.0, 1.0, 2.0});
    m->Moments(flags, values);
    // A moment of order k is finite only when k is below the shape. With shape exactly 2 the mean
    // exists but the variance doesn't, and neither do the moments built on it. Flag 2 marks these,
    // as distinct from flag 1 for values that are finite but too large.
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{0, 2, 2, 2}));
    EXPECT_NEAR(values[0], std::tgamma(0.5), 1e-14);
    std::unique_ptr<uCModel> heavy = Make(305, {0.0, 1.0, 0.5});
    // The argument is the order of the moment. Order 0 is the total probability and exists for any
    // shape; order 1 needs a shape above 1.
    EXPECT_EQ(heavy->MomentExists(0), 1);
    EXPECT_EQ(heavy->MomentExists(1), 0);
    // (100 ln 10)^(-1/2), not the location.
    EXPECT_NEAR(m->Quantile(1e-100), 0.06590102289822608, 1e-15);
    EXPECT_EQ(m->Quantile(1.0), kUnbounded);
}

TEST(InvertedWeibullFamily, ScaleAloneIsClosedForm) {
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(305);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {1.0, 0.0, 2.5}, &out), 0);
    double sum = 0;
    for (double x : FromFive())
        sum += std::pow(x - 1.0, -2.5);
    // With location and shape given, the likelihood equation solves directly: the scale is the
    // mean of (x - 1)^-2.5 raised to -1/2.5. The 11 is the size of FromFive.
    EXPECT_NEAR(out[1], std::pow(sum / 11.0, -1.0 / 2.5), 1e-13);
}

// ---------------------------------------------------------------- intervals

TEST(LocationFamilyIntervals, NothingOrOnlyTheLocationEstimated) {
    BoostAuxiliaryModels aux;
    const uCSample s = SampleOf(FromFive());
    for (int code : kLocationFamilies) {
        std::unique_ptr<uCModel> m = Make(code, {1.0, 3.0, code == 313 ? 2.0 : 1.5});
        // Make sets all parameters as known, so there is nothing to give an interval for and the
        // result is 1. An estimated location alone gives the different result 2, because it gets
        // no interval of its own.
        EXPECT_EQ(IntervalsOf(*m, s).result, 1) << code;
        const int st[4] = {kStatusQuantile, kStatusKnown, kStatusKnown};
        const double v[4] = {1.0, 3.0, code == 313 ? 2.0 : 1.5};
        m->SetParameters(st, v);
        Intervals r = IntervalsOf(*m, s);
        EXPECT_EQ(r.result, 2) << code;
        EXPECT_EQ(r.kinds[0], -9); // left untouched
    }
}

TEST(LocationFamilyIntervals, ExponentialScaleIsExact) {
    BoostAuxiliaryModels aux;
    ScopedEngineSettings normal(EngineSettings{false});
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(302);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {0, 0}, {0, 0}, &out), 0);
    const Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 2);
    // The estimated location is taken as if it were given, and its kind says so. The scale's
    // interval then follows exactly.
    EXPECT_EQ(r.kinds[0], kIntervalAssumed);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    // 2 n beta-hat / beta is chi-square with 2n degrees of freedom.
    const bm::chi_squared_distribution<double> chi(22);
    // The limits are at 5 and 95 percent, a 90 percent interval. The true scale sits in the
    // denominator of the pivot, so the upper quantile gives the lower limit. The tolerances grow
    // with b for the same reason.
    const double b = 2.0 * 11.0 * out[1];
    EXPECT_NEAR(r.intervals[1].lower, b / bm::quantile(chi, 0.95), 1e-12 * b);
    EXPECT_NEAR(r.intervals[1].upper, b / bm::quantile(chi, 0.05), 1e-12 * b);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / 11.0, 1e-14);
}

TEST(LocationFamilyIntervals, WeibullShapeAndScale) {
    BoostAuxiliaryModels aux;
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(315);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 0}, {2.0, 0, 0}, &out), 0);
    const double beta = out[1], alpha = out[2], n = 11.0;
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.kinds[0], kIntervalKnown);
    EXPECT_EQ(r.kinds[1], kIntervalAsymptotic);
    EXPECT_EQ(r.methods[1], kMethodNormalNonNegative);
    EXPECT_EQ(r.kinds[2], kIntervalApproximate);
    const double q = 3.29 * n - 3.548;
    // q is 3.29 * 11 - 3.548 = 32.642, so the chi-square distribution must accept a fractional
    // number of degrees of freedom.
    const bm::chi_squared_distribution<double> chi(q);
    EXPECT_NEAR(r.intervals[2].lower, alpha / (q + 2) * bm::quantile(chi, 0.05), 1e-12);
    EXPECT_NEAR(r.intervals[2].upper, alpha / (q + 2) * bm::quantile(chi, 0.95), 1e-12);
    EXPECT_NEAR(r.cov.v[1][1], 1.10866489885953 * (beta / alpha) * (beta / alpha) / n, 1e-13);
    EXPECT_NEAR(r.cov.v[1][2], beta / (3.89071668529327 * n), 1e-14);
    EXPECT_EQ(r.cov.v[2][1], r.cov.v[1][2]);
    EXPECT_NEAR(r.cov.v[2][2], alpha * alpha / (1.64493406684823 * n), 1e-14);
    // The normal interval for the scale could reach below 0 with few observations. The
    // non-negative method keeps its lower end at 0 or above.
    EXPECT_GE(r.intervals[1].lower, 0.0);
    EXPECT_GT(r.intervals[1].upper, beta);

    // The scale alone (shape given): exact through n (beta/beta-hat)^alpha ~ gamma(n).
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {2.0, 0, 1.5}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    const bm::gamma_distribution<double> g(n);
    // The quantile stands in the denominator, so the lower limit takes the 95 percent one. The
    // power 1/1.5 undoes the given shape.
    EXPECT_NEAR(r.intervals[1].lower, out[1] * std::pow(n / bm::quantile(g, 0.95), 1 / 1.5), 1e-11);
    EXPECT_NEAR(r.intervals[1].upper, out[1] * std::pow(n / bm::quantile(g, 0.05), 1 / 1.5), 1e-11);

    // The shape alone.
    ASSERT_EQ(Fit(*m, s, {3, 3, 0}, {2.0, 6.0, 0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.methods[2], kMethodNormalNonNegative);
    // With the scale known the divisor is about 1.82 instead of the 1.64 used when both are
    // estimated, so the shape's variance is smaller.
    EXPECT_NEAR(r.cov.v[2][2], out[2] * out[2] / (1.82368066085288 * n), 1e-14);

    // A Rayleigh shows two parameters.
    std::unique_ptr<uCModel> ray = CreateModel(313);
    ASSERT_EQ(Fit(*ray, s, {3, 0}, {2.0, 0}, &out), 0);
    r = IntervalsOf(*ray, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    // This is the Weibull scale interval with shape 2, where the power 1/2 becomes a square root.
    EXPECT_NEAR(r.intervals[1].lower, out[1] * std::sqrt(n / bm::quantile(g, 0.95)), 1e-11);

    // Without the auxiliary models the intervals fail as out of memory.
    ScopedModelCreator none(310, nullptr);
    // The model and the sample are those that just gave a result of 0. Taking away the creator for
    // 310 is the one change, and none is destroyed before aux, so the creators are undone in
    // reverse order.
    EXPECT_EQ(IntervalsOf(*ray, s).result, 3);
}

TEST(LocationFamilyIntervals, InvertedWeibullCovarianceChangesSign) {
    BoostAuxiliaryModels aux;
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(305);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 0}, {2.0, 0, 0}, &out), 0);
    const double beta = out[1], n = 11.0;
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    // The reciprocal of an Inverted Weibull variable is Weibull with the inverse scale and the
    // same shape. Inverting the scale turns the sign of its covariance with the shape, while the
    // size stays the same.
    EXPECT_NEAR(r.cov.v[1][2], -beta / (3.89071668529327 * n), 1e-14);
    // The scale alone: n (beta-hat/beta)^alpha ~ gamma(n).
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {2.0, 0, 2.5}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    const bm::gamma_distribution<double> g(n);
    // Here the pivot has the estimate above the true scale, so the quantile multiplies. The limits
    // therefore take the quantiles in their natural order, the reverse of the Weibull case.
    EXPECT_NEAR(r.intervals[1].lower, out[1] * std::pow(bm::quantile(g, 0.05) / n, 1 / 2.5), 1e-12);
    EXPECT_NEAR(r.intervals[1].upper, out[1] * std::pow(bm::quantile(g, 0.95) / n, 1 / 2.5), 1e-12);
    EXPECT_NEAR(r.cov.v[1][1], out[1] * out[1] / (n * 2.5 * 2.5), 1e-14);
}

TEST(LocationFamilyIntervals, LognormalMuAndSigma) {
    BoostAuxiliaryModels aux;
    const uCSample s = SampleOf(FromFive());
    std::unique_ptr<uCModel> m = CreateModel(306);
    std::vector<double> out;
    ASSERT_EQ(Fit(*m, s, {3, 0, 0}, {2.0, 0, 0}, &out), 0);
    const double mu = out[1], sigma = out[2], n = 11.0;
    Intervals r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.kinds[1], kIntervalExact);
    EXPECT_EQ(r.kinds[2], kIntervalExact);
    // With sigma estimated too, mu needs Student's t with n - 1 = 10 degrees of freedom. The 0.95
    // quantile on each side gives a 90 percent interval.
    const double t = bm::quantile(bm::students_t_distribution<double>(n - 1), 0.95);
    EXPECT_NEAR(r.intervals[1].lower, mu - t * sigma / std::sqrt(n), 1e-8);
    EXPECT_NEAR(r.intervals[1].upper, mu + t * sigma / std::sqrt(n), 1e-8);
    const bm::chi_squared_distribution<double> chi(n - 1);
    EXPECT_NEAR(r.intervals[2].lower, sigma * std::sqrt((n - 1) / bm::quantile(chi, 0.95)), 1e-12);
    EXPECT_NEAR(r.intervals[2].upper, sigma * std::sqrt((n - 1) / bm::quantile(chi, 0.05)), 1e-12);
    EXPECT_NEAR(r.cov.v[1][1], sigma * sigma / n, 1e-15);
    EXPECT_NEAR(r.cov.v[2][2], sigma * sigma / (2 * (n - 1)), 1e-15);
    // sigma alone: n degrees of freedom.
    ASSERT_EQ(Fit(*m, s, {3, 3, 0}, {2.0, 1.5, 0}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    const bm::chi_squared_distribution<double> chiN(n);
    // Since mu is given, no degree of freedom is spent on it: 11 are used here, against 10 when
    // both are estimated.
    EXPECT_NEAR(r.intervals[2].lower, out[2] * std::sqrt(n / bm::quantile(chiN, 0.95)), 1e-12);
    // mu alone: the normal interval with sigma known.
    ASSERT_EQ(Fit(*m, s, {3, 0, 3}, {2.0, 0, 0.5}, &out), 0);
    r = IntervalsOf(*m, s);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.methods[1], kMethodNormal);
    // With sigma known the half-width is the normal 95 percent quantile times 0.5 / sqrt(11),
    // about 0.248. It doesn't depend on the spread of the data.
    EXPECT_NEAR(r.intervals[1].upper - out[1], 1.6448536269514722 * 0.5 / std::sqrt(n), 1e-7);
}
