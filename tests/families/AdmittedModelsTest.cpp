// Admitted models right next to their ends and far out on either side: the
// Johnson SU on its left as on its right (a model and its mirror image, the
// location and gamma negated, give the mirrored values at every point of
// both tails, and data and their negation fit to mirror-image models), and
// the beta-type models (Beta, Power Function, Pearson Type VI, Johnson SB,
// Triangular) next to their upper ends, at points where 1 - u is not exact.
// Against mpmath: the rows make_admitted_models_oracles.py beside this file
// prints.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/IntervalProbabilities.h"
#include "core/Random.h"
#include "core/Solvers.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

// Johnson SU models (xi, lambda, gamma, delta).
constexpr double kSu[][4] = {{0.0, 1.0, 1.5, 0.5}, {0.0, 1.0, 20.0, 0.5}, {10.0, 3.0, -1.2, 0.8}};

struct SuPoint {
    int model;
    double x, pdf, cdf, sf;
};
struct SuQuantile {
    int model;
    double p, lower, lowerPdf, upper, upperPdf; // F(lower) = p, S(upper) = p
};
struct EndPoint {
    int code;
    double p[4];
    double x, pdf, cdf, sf;
};
struct EndQuantile {
    int code;
    double p[4];
    double q, upper, upperPdf; // S(upper) = q
};

// clang-format off
// Where F or S is 0.5, 1e-3, 1e-9, 1e-30, 1e-98, 1e-150, 1e-200, 1e-250 and
// 1e-300, lower tail first.
constexpr SuPoint kSuPoints[] = {
    {0, -10.017874927409903, 0.019813054936128338, 0.5, 0.5},
    {0, -4852.830496185997, 3.4692021576089263e-07, 0.0010000000000000002, 0.999},
    {0, -1627355.4785426029, 1.891517348845472e-15, 9.999999999999999e-10, 0.999999999},
    {0, -91070721077.0052, 6.341211725236265e-41, 9.999999999999996e-31, 1.0},
    {0, -1.9550929670794576e+19, 5.397091329702235e-117, 1.0000000000000008e-98, 1.0},
    {0, -4.9200468940263904e+23, 2.6586261141900237e-173, 9.999999999999992e-151, 1.0},
    {0, -1.7302115214331885e+27, 8.73841957412016e-227, 1.000000000000001e-200, 1.0},
    {0, -2.2898180837687037e+30, 7.386857716520721e-280, 1.0000000000000008e-250, 1.0},
    {0, -1.515487772757733e+33, 0.0, 9.999999999999999e-301, 1.0},
    {0, 12.008181113909849, 0.00013971620942223098, 0.999, 0.001},
    {0, 4033.8108726716487, 7.630925501910989e-13, 0.999999999, 9.999999999999999e-10},
    {0, 225741748.10020143, 2.5582273955940535e-38, 1.0, 1.0000000000000003e-30},
    {0, 4.846190947733295e+16, 2.1773420435118705e-114, 1.0, 9.999999999999993e-99},
    {0, 1.219557694786847e+21, 1.07256632559596e-170, 1.0, 9.999999999999993e-151},
    {0, 4.288765574845728e+24, 3.525330065820595e-224, 1.0, 1.0000000000000007e-200},
    {0, 5.675891559311665e+27, 2.980071096278451e-277, 1.0, 9.999999999999997e-251},
    {0, 3.756518615434482e+30, 0.0, 1.0, 1.000000000000001e-300},
    {1, -1.1769263341851e+17, 1.6948481345591567e-18, 0.5, 0.5},
    {1, -5.68710120996092e+19, 2.9602867548467e-23, 0.001, 0.999},
    {1, -1.9071210544202888e+22, 1.6140407622621092e-31, 9.999999999999999e-10, 0.999999999},
    {1, -1.0672707462952194e+27, 5.410986165636779e-57, 1.0000000000000003e-30, 1.0},
    {1, -2.2912012833269255e+35, 4.605363735683947e-133, 9.999999999999995e-99, 1.0},
    {1, -5.765873003196055e+39, 2.268618325143036e-189, 9.999999999999995e-151, 1.0},
    {1, -2.0276595154738954e+43, 7.456535039970145e-243, 1.0000000000000003e-200, 1.0},
    {1, -2.6834704131503494e+46, 6.30324086996664e-296, 1.0000000000000013e-250, 1.0},
    {1, -1.7760216973189403e+49, 0.0, 9.999999999999992e-301, 1.0},
    {1, -243560918816124.94, 6.9122133662296566e-18, 0.999, 0.001},
    {1, -726307117677.6588, 4.238112288152954e-21, 0.999999999, 9.999999999999999e-10},
    {1, -12978483.678172749, 4.4496625232920265e-37, 1.0, 9.999999999999999e-31},
    {1, 4.074822385692378, 2.514891839332712e-98, 1.0, 9.999999999999993e-99},
    {1, 104065.43891718578, 1.2569557473642662e-154, 1.0, 1.0000000000000001e-150},
    {1, 365962409.05810225, 4.13138449524731e-208, 1.0, 9.999999999999993e-201},
    {1, 484326529941.6518, 3.492387745836117e-261, 1.0, 1.000000000000001e-250},
    {1, 320545522524965.94, 5.782961728e-314, 1.0, 9.99999999999999e-301},
    {2, 16.387838365284452, 0.0452236750851948, 0.5, 0.5},
    {2, -5.789582612841194, 0.00016759973960111185, 0.001, 0.999},
    {2, -593.4828960389978, 8.160981812790145e-12, 1.0000000000000005e-09, 0.999999999},
    {2, -559880.1980948397, 1.6503199413771183e-35, 9.999999999999996e-31, 1.0},
    {2, -90254894581.30138, 1.870580488589404e-108, 1.0000000000000006e-98, 1.0},
    {2, -50812657169091.48, 4.1188368046069285e-163, 9.999999999999993e-151, 1.0},
    {2, -8361864576312898.0, 2.8930034134423565e-215, 9.999999999999997e-201, 1.0},
    {2, -7.470793684342378e+17, 3.6225463791277407e-267, 1.0000000000000013e-250, 1.0},
    {2, -4.3284898442649e+19, 6.8521e-319, 9.999999999999999e-301, 1.0},
    {2, 329.97200738366314, 8.418091621537876e-06, 0.999, 0.001},
    {2, 12131.352690880864, 4.0631386342773346e-13, 0.999999999, 1.0000000000000003e-09},
    {2, 11245705.246845273, 8.216459175078013e-37, 1.0, 9.999999999999999e-31},
    {2, 1812818017821.9944, 9.313071867299287e-110, 1.0, 9.99999999999999e-99},
    {2, 1020599501735274.0, 2.0506480958703937e-164, 1.0, 9.999999999999988e-151},
    {2, 1.6795253969422787e+17, 1.4403415873351859e-216, 1.0, 1.000000000000001e-200},
    {2, 1.5005490239237603e+19, 1.8035596424339082e-268, 1.0, 1.0000000000000013e-250},
    {2, 8.694004258862546e+20, 3.4115e-320, 1.0, 1.0000000000000012e-300},
};
constexpr SuQuantile kSuQuantiles[] = {
    {0, 0.5, -10.017874927409903, 0.019813054936128338, -10.017874927409903, 0.019813054936128338},
    {0, 0.001, -4852.830496185997, 3.469202157608926e-07, 12.008181113909849, 0.00013971620942223098},
    {0, 1e-09, -1627355.4785426029, 1.8915173488454726e-15, 4033.8108726716487, 7.63092550191099e-13},
    {0, 1e-30, -91070721077.0052, 6.341211725236269e-41, 225741748.10020143, 2.558227395594053e-38},
    {0, 1e-99, -2.4304945141918106e+19, 4.3637658938040195e-118, 6.024593567428594e+16, 1.7604688096221025e-115},
    {1, 0.5, -1.1769263341851e+17, 1.6948481345591569e-18, -1.1769263341851e+17, 1.6948481345591569e-18},
    {1, 0.001, -5.68710120996092e+19, 2.9602867548467e-23, -243560918816124.94, 6.912213366229657e-18},
    {1, 1e-09, -1.9071210544202888e+22, 1.6140407622621092e-31, -726307117677.6588, 4.238112288152955e-21},
    {1, 1e-30, -1.0672707462952194e+27, 5.410986165636777e-57, -12978483.678172749, 4.4496625232920265e-37},
    {1, 1e-99, -2.8483311248129544e+35, 3.7236222199427322e-134, 5.092183956390639, 2.0437849235360873e-99},
    {2, 0.5, 16.387838365284452, 0.0452236750851948, 16.387838365284452, 0.0452236750851948},
    {2, 0.001, -5.789582612841194, 0.00016759973960111182, 329.97200738366314, 8.418091621537876e-06},
    {2, 1e-09, -593.4828960389978, 8.16098181279014e-12, 12131.352690880864, 4.0631386342773326e-13},
    {2, 1e-30, -559880.1980948397, 1.650319941377119e-35, 11245705.246845273, 8.216459175078014e-37},
    {2, 1e-99, -103407081996.26086, 1.6410650195839914e-109, 2076986763765.8472, 8.170381632613819e-111},
};
constexpr EndPoint kEndPoints[] = {
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, -1e-20, 5.25e+17, 0.895, 0.105},
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, -1e-12, 13187403765.41211, 0.7362519246915067, 0.26374807530849337},
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, -3e-16, 29301787294112.844, 0.8241892762353229, 0.1758107237646771},
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, -1e-07, 234508.86242836705, 0.5309822304749067, 0.46901776952509333},
    {FC::Beta, {2.0, 5.0, 0.5, 0.3}, 4.999999999997, 18383002.261711814, 0.9998161536347869, 0.00018384636521310985},
    {FC::Beta, {2.0, 5.0, 0.5, 0.3}, 4.999999999999999, 5425980045.767397, 0.9999839358720588, 1.6064127941246997e-05},
    {FC::Beta, {2.0, 5.0, 0.5, 0.3}, 4.9999997, 5813.577783176746, 0.9941864224413309, 0.0058135775586690384},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 6.999999999993, 0.49999999999875006, 0.9999999999965001, 3.499867062823969e-12},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 6.999999999999998, 0.49999999999999967, 0.9999999999999991, 8.881784197001249e-16},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 6.9999993, 0.49999987500000936, 0.9999996500000436, 3.4999995634333335e-07},
    {FC::Triangular, {-1.0, 0.0, -0.5, 0.0}, -1e-20, 4e-20, 1.0, 2e-40},
    {FC::Triangular, {-1.0, 0.0, -0.5, 0.0}, -1e-12, 4e-12, 1.0, 2e-24},
    {FC::Triangular, {-1.0, 0.0, -0.5, 0.0}, -3e-16, 1.2e-15, 1.0, 1.8e-31},
    {FC::Triangular, {-1.0, 0.0, -0.5, 0.0}, -1e-07, 4e-07, 0.99999999999998, 1.9999999999999997e-14},
    {FC::JohnsonSB, {-1.0, 0.0, -1.0, 0.1}, -1e-20, 6006101107306481.0, 0.99984402578259, 0.000155974217409955},
    {FC::JohnsonSB, {-1.0, 0.0, -1.0, 0.1}, -1e-12, 8431436196.592782, 0.9610583654166501, 0.0389416345833499},
    {FC::JohnsonSB, {-1.0, 0.0, -1.0, 0.1}, -3e-16, 4839245283629.801, 0.9949774789661987, 0.005022521033801255},
    {FC::JohnsonSB, {-1.0, 0.0, -1.0, 0.1}, -1e-07, 330848.7690636561, 0.7296681164336954, 0.2703318835663046},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 0.05}, 1000000000000.0, 1.3187403765398261e-14, 0.7362519246915198, 0.26374807530848016},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 0.05}, 1e+17, 7.41582210926946e-20, 0.8516835578146108, 0.1483164421853892},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 0.05}, 1e+20, 5.25e-23, 0.895, 0.105},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 0.05}, 1e+40, 5.25e-44, 0.9895, 0.0105},
};
constexpr EndQuantile kEndQuantiles[] = {
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, 0.3, -1.3141323697989826e-11, 1141437525.2096374},
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, 0.001, -3.768894828730007e-61, 1.32664885257221e+56},
    {FC::Beta, {-1.0, 0.0, 2.0, 0.05}, 1e-09, -3.768894828730007e-181, 1.32664885257221e+170},
    {FC::Beta, {2.0, 5.0, 0.5, 0.3}, 0.3, 4.849509270724811, 0.6100242666895189},
    {FC::Beta, {2.0, 5.0, 0.5, 0.3}, 0.001, 4.999999999150866, 353301.0156605594},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 0.3, 6.321793959403074, 0.38754822060530075},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 0.001, 6.997999285305846, 0.4996428061005706},
    {FC::PowerFunction, {0.0, 7.0, 3.5, 1.0}, 1e-09, 6.999999998, 0.49999999964285713},
};
// clang-format on

// The A² of 200 and of 1000 values whose F are the plotting positions (i -
// 0.5)/n.
constexpr double kPlottingPositionsA2of200 = 0.006325187199631072;
constexpr double kPlottingPositionsA2 = 0.0015332769753323774;

// What the Johnson SU header states: the density relative (down to the
// subnormals), F and S relative to the smaller tail, absolute
// for the larger (the tail's 1e-13 with the rounding of Z, 2.2e-13 at a
// tail of 1e-300), the quantiles in their tail probability.
constexpr double kSuDensity = 1e-12, kSuTail = 2.5e-13, kSuLarge = 1e-15, kSuQuantile = 1e-13;
// The beta-type values next to an end: the incomplete beta's accuracy with
// that of the distance to the end; the Johnson SB's tails those of the
// normal integral.
constexpr double kEndDensity = 1e-12, kEndTail = 1e-12, kEndQuantile = 1e-12;
constexpr double kSbTail = 1e-13, kSbLarge = 1e-15;

double Rel(double got, double want) {
    return got == want ? 0.0 : std::fabs(got - want) / std::fabs(want);
}

// A tail value against its oracle: relative where the oracle is the smaller
// tail (below 1e-99 too, the far tails taken as they are), absolute where it
// is the larger.
void ExpectTail(const char* what, double got, double want, double tail, double large) {
    if (want <= 0.5)
        EXPECT_LE(Rel(got, want), tail) << what << ": " << got << " against " << want;
    else
        EXPECT_LE(std::fabs(got - want), large) << what << ": " << got << " against " << want;
}

// A density against its oracle, relative down to the subnormals (there
// within their spacing as well).
void ExpectDensity(double got, double want, double allowed) {
    EXPECT_LE(std::fabs(got - want), allowed * want + 0x1p-1074) << "density " << got << " against " << want;
}

// The error of a quantile in its tail probability, or relative in x.
double QuantileError(double got, double want, double pdf, double prob) {
    if (got == want) return 0.0;
    return std::min(std::fabs(got - want) * pdf / prob, Rel(got, want));
}

std::unique_ptr<uCModel> Su(int i, bool mirrored) {
    const double* p = kSu[i];
    return mirrored ? Make(FC::JohnsonSU, {-p[0], p[1], -p[2], p[3]})
                    : Make(FC::JohnsonSU, {p[0], p[1], p[2], p[3]});
}

// The statistics a fitted model is ranked by.
struct Ranked {
    double ad, ks, chiSquare;
};
Ranked RankedOf(uCModel& m, const uCSample& s) {
    ComputeKsAdStatistics(m, s);
    return Ranked{m.GetADStatistic(), m.GetKSStatistic(), EqualProbableChiSquare(20, m, s)};
}

} // namespace

// The inverse sinh under every Johnson SU value: odd to the bit, within
// 2.2e-16 + 4.4e-16 |asinh x| absolute at either sign, from 1e-300 to
// 1.7e308.
TEST(AdmittedModelsJohnsonSU, InverseSinhOnBothSides) {
    constexpr struct {
        double x, asinh;
    } kRows[] = {
        {1e-300, 1e-300},
        {1e-20, 1e-20},
        {1e-08, 1e-08},
        {0.3, 0.29567304756342244},
        {1.0, 0.881373587019543},
        {30.0, 4.09462222433053},
        {100000000.0, 19.11382792451231},
        {1e+154, 355.291251501643},
        {3.273390607896142e+150, 347.2667374605326},
        {1e+200, 461.2101657793691},
        {1.7e+308, 710.4199840737882},
    };
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.x);
        EXPECT_NEAR(SignedArcSinh(r.x), r.asinh, 2.2e-16 + 4.4e-16 * r.asinh);
        EXPECT_EQ(SignedArcSinh(-r.x), -SignedArcSinh(r.x));
    }
}

TEST(AdmittedModelsJohnsonSU, BothTailsOfAModelAndItsMirrorImage) {
    for (const SuPoint& r : kSuPoints) {
        SCOPED_TRACE(testing::Message() << "model " << r.model << " x = " << r.x);
        const std::unique_ptr<uCModel> m = Su(r.model, false), w = Su(r.model, true);
        ExpectDensity(m->Density(r.x), r.pdf, kSuDensity);
        ExpectTail("F", m->Distribution(r.x), r.cdf, kSuTail, kSuLarge);
        ExpectTail("S", m->Survival(r.x), r.sf, kSuTail, kSuLarge);
        // The mirror image at -x: the same density, F and S exchanged.
        ExpectDensity(w->Density(-r.x), r.pdf, kSuDensity);
        ExpectTail("mirrored F", w->Distribution(-r.x), r.sf, kSuTail, kSuLarge);
        ExpectTail("mirrored S", w->Survival(-r.x), r.cdf, kSuTail, kSuLarge);
        EXPECT_EQ(w->Distribution(-r.x), m->Survival(r.x));
        EXPECT_EQ(w->Density(-r.x), m->Density(r.x));
    }
}

TEST(AdmittedModelsJohnsonSU, QuantilesOfAModelAndItsMirrorImage) {
    for (const SuQuantile& r : kSuQuantiles) {
        SCOPED_TRACE(testing::Message() << "model " << r.model << " p = " << r.p);
        const std::unique_ptr<uCModel> m = Su(r.model, false), w = Su(r.model, true);
        EXPECT_LE(QuantileError(m->Quantile(r.p), r.lower, r.lowerPdf, r.p), kSuQuantile);
        EXPECT_LE(QuantileError(m->UpperQuantile(r.p), r.upper, r.upperPdf, r.p), kSuQuantile);
        EXPECT_LE(QuantileError(w->Quantile(r.p), -r.upper, r.upperPdf, r.p), kSuQuantile);
        EXPECT_LE(QuantileError(w->UpperQuantile(r.p), -r.lower, r.lowerPdf, r.p), kSuQuantile);
    }
}

// Values heavy on the right (lognormal) and their negation, heavy on the
// left, fit to mirror-image models, ranked alike: 5,000 values of a
// lognormal(0, 6) by the percentile method (Normal precision), 1,000 of a
// lognormal(0, 3) by the search of trial fits (High precision).
TEST(AdmittedModelsJohnsonSU, DataAndTheirNegationFitToMirrorImages) {
    struct Case {
        bool high;
        double sigma;
        int n;
        double near; // relative: the searches stop within 0.001 of A²
    };
    for (const Case c : {Case{false, 6.0, 5000, 1e-9}, Case{true, 3.0, 1000, 1e-6}}) {
        SCOPED_TRACE(c.high ? "High precision" : "Normal precision");
        const std::unique_ptr<uCModel> source = Make(FC::Lognormal, {0.0, 0.0, c.sigma});
        std::vector<double> x(static_cast<std::size_t>(c.n)), negated(x.size());
        ResetProgramRandomStreams();
        SetStreamSeed(23, 110);
        source->GenerateVariates(c.n, x.data(), 23);
        for (std::size_t i = 0; i < x.size(); ++i)
            negated[i] = -x[i];
        const uCSample s = SampleOf(x), t = SampleOf(negated);
        ScopedEngineSettings settings(EngineSettings{c.high});
        std::unique_ptr<uCModel> m = CreateModel(FC::JohnsonSU), w = CreateModel(FC::JohnsonSU);
        std::vector<double> p, q;
        ASSERT_EQ(Fit(*m, s, {0, 0, 0, 0}, {0, 0, 0, 0}, &p), 0);
        ASSERT_EQ(Fit(*w, t, {0, 0, 0, 0}, {0, 0, 0, 0}, &q), 0);
        EXPECT_NEAR(q[0], -p[0], c.near * (std::fabs(p[0]) + p[1]));
        EXPECT_NEAR(q[1], p[1], c.near * p[1]);
        EXPECT_NEAR(q[2], -p[2], c.near * (std::fabs(p[2]) + 1.0));
        EXPECT_NEAR(q[3], p[3], c.near * p[3]);
        const Ranked a = RankedOf(*m, s), b = RankedOf(*w, t);
        EXPECT_NEAR(b.ad, a.ad, c.near * a.ad);
        EXPECT_NEAR(b.ks, a.ks, c.near * a.ks);
        EXPECT_NEAR(b.chiSquare, a.chiSquare, c.near * a.chiSquare + 1e-12);
    }
}

TEST(AdmittedModelsJohnsonSU, CasesOfTheLeftTail) {
    // SU(0, 1, 1.5, 0.5) at its 1e-9 and 1e-30 points; SU(0, 1, 20, 0.5) at
    // its own median (rows of kSuPoints, named here for what they stand for).
    const std::unique_ptr<uCModel> m = Make(FC::JohnsonSU, {0.0, 1.0, 1.5, 0.5});
    EXPECT_LE(Rel(m->Distribution(-1627355.4785426029), 9.999999999999999e-10), kSuTail);
    EXPECT_LE(Rel(m->Distribution(-91070721077.0052), 9.999999999999996e-31), kSuTail);
    EXPECT_LE(Rel(m->Density(-91070721077.0052), 6.341211725236265e-41), kSuDensity);
    const std::unique_ptr<uCModel> far = Make(FC::JohnsonSU, {0.0, 1.0, 20.0, 0.5});
    EXPECT_LE(Rel(far->Distribution(-1.1769263341851e+17), 0.5), kSuLarge);
    EXPECT_LE(Rel(far->Survival(-1.1769263341851e+17), 0.5), kSuLarge);
    EXPECT_LE(Rel(far->Density(-1.1769263341851e+17), 1.6948481345591567e-18), kSuDensity);
}

TEST(AdmittedModelsBetaTypes, ValuesNextToTheUpperEnd) {
    for (const EndPoint& r : kEndPoints) {
        SCOPED_TRACE(testing::Message() << "family " << r.code << " (" << r.p[0] << ", " << r.p[1] << ", "
                                        << r.p[2] << ", " << r.p[3] << ") x = " << r.x);
        const std::unique_ptr<uCModel> m = Make(r.code, {r.p[0], r.p[1], r.p[2], r.p[3]});
        const bool sb = r.code == FC::JohnsonSB;
        const double tail = sb ? kSbTail : kEndTail, large = sb ? kSbLarge : kEndTail;
        ExpectDensity(m->Density(r.x), r.pdf, kEndDensity);
        ExpectTail("F", m->Distribution(r.x), r.cdf, tail, large);
        ExpectTail("S", m->Survival(r.x), r.sf, tail, large);
        double F = 0.0;
        ASSERT_EQ(m->DistributionVector(&r.x, &F, 1), 0.0);
        ExpectTail("F (vector)", F, r.cdf, tail, large);
        const uCSample one = SampleOf({r.x});
        ASSERT_EQ(m->DistributionAtSample(one, &F, 0), 0.0);
        ExpectTail("F (data set)", F, r.cdf, tail, large);
    }
}

TEST(AdmittedModelsBetaTypes, QuantilesNextToTheUpperEnd) {
    for (const EndQuantile& r : kEndQuantiles) {
        SCOPED_TRACE(testing::Message() << "family " << r.code << " (" << r.p[0] << ", " << r.p[1] << ", "
                                        << r.p[2] << ", " << r.p[3] << ") q = " << r.q);
        const std::unique_ptr<uCModel> m = Make(r.code, {r.p[0], r.p[1], r.p[2], r.p[3]});
        EXPECT_LE(QuantileError(m->UpperQuantile(r.q), r.upper, r.upperPdf, r.q), kEndQuantile);
        // 1 - q as a double is q to within 1.1e-16/q of itself.
        EXPECT_LE(QuantileError(m->Quantile(1.0 - r.q), r.upper, r.upperPdf, r.q),
                  kEndQuantile + 1.2e-16 / r.q);
    }
}

// Beta(-1, 0, 2, 0.05) holds a tenth of its probability within 1e-20 of its
// upper end: values at its own quantiles take the plotting positions back as
// F, and its draws spread there as the model does, none on the end itself.
TEST(AdmittedModelsBetaTypes, QuantilesAndDrawsOfAModelPiledAgainstItsUpperEnd) {
    const std::unique_ptr<uCModel> m = Make(FC::Beta, {-1.0, 0.0, 2.0, 0.05});
    const int n = 1000;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] = m->Quantile((i + 0.5) / n);
    const uCSample own = SampleOf(x);
    ComputeKsAdStatistics(*m, own);
    EXPECT_NEAR(m->GetADStatistic(), kPlottingPositionsA2, 1e-6);

    ResetProgramRandomStreams();
    SetStreamSeed(23, 110);
    m->GenerateVariates(n, x.data(), 23);
    int onTheEnd = 0, within = 0;
    for (double v : x) {
        onTheEnd += v == 0.0;
        within += v > -1e-20;
    }
    EXPECT_EQ(onTheEnd, 0);
    // S(-1e-20) = 0.105: 105 of 1000 expected, sd 9.7.
    EXPECT_GE(within, 66);
    EXPECT_LE(within, 144);
    const uCSample drawn = SampleOf(x);
    ComputeKsAdStatistics(*m, drawn);
    EXPECT_LT(m->GetADStatistic(), 3.857); // the 1 % point with every parameter known
}

// The Pearson Type VI(0, 1, 2, 0.05) puts a tenth of its probability beyond
// z = 1e20, where z/(1 + z) is 1 as a double: values at its own quantiles
// take the plotting positions back as F, in the model's F over the data set
// and in the A² a trial fit of the location search measures for itself.
TEST(AdmittedModelsBetaTypes, PearsonVIValuesFarOutTakeTheirOwnProbabilities) {
    const std::unique_ptr<uCModel> m = Make(FC::PearsonVI, {0.0, 1.0, 2.0, 0.05});
    std::vector<double> x;
    for (int i = 1; i <= 200; ++i)
        x.push_back(m->Quantile((i - 0.5) / 200));
    const uCSample s = SampleOf(x);
    ComputeKsAdStatistics(*m, s);
    EXPECT_NEAR(m->GetADStatistic(), kPlottingPositionsA2of200, 1e-9);
    const std::unique_ptr<uCModel> trial = CreateModel(FC::PearsonVI);
    int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    double v[kMaxParameters] = {0.0, 1.0, 2.0, 0.05};
    ASSERT_EQ(trial->EstimateGivenLocation(s, st, v), FitResult::Fitted);
    ASSERT_TRUE(trial->HasADStatistic());
    EXPECT_NEAR(trial->GetADStatistic(), kPlottingPositionsA2of200, 1e-9);
}
