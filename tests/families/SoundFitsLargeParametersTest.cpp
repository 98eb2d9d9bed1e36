// The families whose fits and tails were reworked for large parameters, at
// such parameters: 10^4 values drawn through the family's own quantile from
// a fixed LCG stream, fitted as the automated fitting prepares each
// candidate (Normal and High precision), must be fitted and come back near
// the drawing model; the Johnson SU fit of mirrored data must be the mirror
// image, tail for tail; and the quantiles of fixed gamma, Erlang,
// chi-square, Pearson Type V and Johnson SU and SB models from p = 1e-300 to
// the double below 1 against mpmath (make_sound_fits_quantiles.py, 60
// digits).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

bool Verbose() {
    return std::getenv("KV_PRINT_ACCURACY") != nullptr;
}

// n values of the model drawn by its quantile at uniforms of a 64-bit LCG
// (the top 53 bits, offset by half a step: never 0 or 1).
std::vector<double> Draw(const uCModel& m, std::uint64_t seed, int n) {
    std::uint64_t state = seed;
    std::vector<double> x;
    x.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = (static_cast<double>(state >> 11) + 0.5) * 0x1p-53;
        x.push_back(m.Quantile(u));
    }
    return x;
}

// A candidate fitted as the automated fitting fits it; the stored
// parameters after the fit.
struct CandidateFit {
    int result = -1;
    Stored stored;
    std::unique_ptr<uCModel> model;
};
CandidateFit FitCandidate(int kind, int code, const std::vector<double>& x, bool high, double lower = -1.1e99,
                          double upper = 1.1e99) {
    EngineSettings settings = GetEngineSettings();
    settings.highPrecision = high;
    const ScopedEngineSettings scoped(settings);
    CandidateFit f;
    f.model = CreateModel(code);
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    PrepareCandidateParameters(kind, code, lower, upper, status, values);
    const uCSample s = SampleOf(x);
    f.result = f.model->Estimate(s, status, values);
    f.stored = StoredOf(*f.model);
    return f;
}

struct FitRow {
    const char* name;
    int code;
    int kind;
    std::vector<double> stored; // the drawing model
    std::uint64_t seed;
    int precisions; // 1 Normal, 2 High, 3 both
};

// clang-format off
const FitRow kFitRows[] = {
    {"gamma 1e5 at 1e9", FC::Gamma, FIT_NONNEGATIVE_ESTIMATED, {1e9, 10.0, 1e5}, 12, 2},
    {"gamma 1e7 at 1e9", FC::Gamma, FIT_NONNEGATIVE_ESTIMATED, {1e9, 0.5, 1e7}, 13, 2},
    {"gamma 1e5 at 0", FC::Gamma, FIT_NONNEGATIVE_ZERO, {0.0, 3.0, 1e5}, 14, 3},
    {"gamma 1e7 at 0", FC::Gamma, FIT_NONNEGATIVE_ZERO, {0.0, 3.0, 1e7}, 15, 3},
    {"erlang 1e5 at 1e9", FC::Erlang, FIT_NONNEGATIVE_ESTIMATED, {1e9, 10.0, 1e5}, 22, 2},
    {"erlang 1e7 at 1e9", FC::Erlang, FIT_NONNEGATIVE_ESTIMATED, {1e9, 0.5, 1e7}, 23, 2},
    {"erlang 1e5 at 0", FC::Erlang, FIT_NONNEGATIVE_ZERO, {0.0, 3.0, 1e5}, 24, 3},
    {"chi-square 2e6 at 0", FC::ChiSquare, FIT_NONNEGATIVE_ZERO, {0.0, 2.0, 1e6}, 31, 3},
    {"pearson V 1e5 at 0", FC::PearsonV, FIT_NONNEGATIVE_ZERO, {0.0, 1e5, 1e5}, 42, 3},
    {"pearson V 1e7 at 0", FC::PearsonV, FIT_NONNEGATIVE_ZERO, {0.0, 1e7, 1e7}, 43, 3},
    {"pearson VI 1e2,1e3 at 0", FC::PearsonVI, FIT_NONNEGATIVE_ZERO, {0.0, 1.0, 1e2, 1e3}, 51, 3},
    {"pearson VI 1e4,1e5 at 0", FC::PearsonVI, FIT_NONNEGATIVE_ZERO, {0.0, 1.0, 1e4, 1e5}, 52, 3},
    {"pearson VI 1e5,1e7 at 0", FC::PearsonVI, FIT_NONNEGATIVE_ZERO, {0.0, 1.0, 1e5, 1e7}, 53, 2},
    {"johnson SU 1e9, 1e6, 2, 3", FC::JohnsonSU, FIT_UNBOUNDED, {1e9, 1e6, 2.0, 3.0}, 61, 3},
    {"johnson SU -1e12, 1e3, -5, 0.7", FC::JohnsonSU, FIT_UNBOUNDED, {-1e12, 1e3, -5.0, 0.7}, 62, 3},
    {"johnson SU 0, 1e-3, 30, 40", FC::JohnsonSU, FIT_UNBOUNDED, {0.0, 1e-3, 30.0, 40.0}, 63, 3},
    {"johnson SB 1e9..1e9+1e6, 1, 2", FC::JohnsonSB, FIT_BOUNDED_ESTIMATED, {1e9, 1e9 + 1e6, 1.0, 2.0}, 71, 1},
    {"johnson SB 0..1e12, -3, 5", FC::JohnsonSB, FIT_BOUNDED_ESTIMATED, {0.0, 1e12, -3.0, 5.0}, 72, 2},
    {"johnson SB known 1e9..1e9+1e6, 10, 20", FC::JohnsonSB, FIT_BOUNDED_KNOWN, {1e9, 1e9 + 1e6, 10.0, 20.0}, 73, 3},
};
// clang-format on

// The fitted model's quantile at p, as a distance from the drawing model's
// in units of the drawing model's spread (its quantiles at 0.16 and 0.84).
double QuantileOffset(const uCModel& fitted, const uCModel& drawn, double p) {
    const double spread = 0.5 * (drawn.Quantile(0.8413447460685429) - drawn.Quantile(0.15865525393145707));
    return (fitted.Quantile(p) - drawn.Quantile(p)) / spread;
}

// Fitted, and within a quarter of the spread of the drawing model from the
// 0.001 to the 0.999 quantile (about three times what 10^4 values leave
// at the 0.999 quantile of a three-parameter fit).
TEST(SoundFits, LargeParameterFitsComeBackNearTheDrawingModel) {
    for (const FitRow& r : kFitRows) {
        const std::unique_ptr<uCModel> drawn = Make(r.code, r.stored);
        ASSERT_TRUE(drawn) << r.name;
        const std::vector<double> x = Draw(*drawn, r.seed, 10000);
        double lower = -1.1e99, upper = 1.1e99;
        if (r.kind == FIT_BOUNDED_KNOWN) {
            lower = r.stored[0];
            upper = r.stored[1];
        }
        for (const bool high : {false, true}) {
            if ((r.precisions & (high ? 2 : 1)) == 0) continue;
            const CandidateFit f = FitCandidate(r.kind, r.code, x, high, lower, upper);
            const char* precision = high ? "High" : "Normal";
            if (Verbose()) {
                std::printf("FIT %s %s: result %d stored", r.name, precision, f.result);
                for (int i = 0; i < f.stored.count; ++i)
                    std::printf(" %.10g", f.stored.value[i]);
                std::printf("\n");
            }
            EXPECT_EQ(f.result, FitResult::Fitted) << r.name << " " << precision;
            if (f.result != FitResult::Fitted) continue;
            for (const double p : {0.001, 0.01, 0.16, 0.5, 0.84, 0.99, 0.999}) {
                const double off = QuantileOffset(*f.model, *drawn, p);
                if (Verbose()) std::printf("  q(%g) off %.3g sd\n", p, off);
                EXPECT_LE(std::fabs(off), 0.25) << r.name << " " << precision << " p " << p;
            }
        }
    }
}

// The Johnson SU fitted to data x and to -x: the second fit is the mirror
// image of the first (xi and gamma negated), so that F of one at x is S of
// the other at -x, far out in both tails.
struct MirrorRow {
    const char* name;
    int code;
    int kind;
    std::vector<double> stored;
    std::uint64_t seed;
    int precisions;
};

// clang-format off
const MirrorRow kMirrorRows[] = {
    {"SU 1e9, 1e6, 2, 3", FC::JohnsonSU, FIT_UNBOUNDED, {1e9, 1e6, 2.0, 3.0}, 81, 3},
    {"SU -1e12, 1e3, -5, 0.7", FC::JohnsonSU, FIT_UNBOUNDED, {-1e12, 1e3, -5.0, 0.7}, 82, 3},
    {"SU 0, 1e-3, 30, 40", FC::JohnsonSU, FIT_UNBOUNDED, {0.0, 1e-3, 30.0, 40.0}, 83, 3},
};
// clang-format on

// The gamma types and the Pearson Type V came within 1 ulp (0.85 the
// largest seen); the Johnson quantiles carry the condition |c| of sinh or of
// the logistic map at c = (z - gamma)/delta, 52 ulps the largest seen (SB,
// delta 0.5, p 1e-100, |c| 45).
constexpr double kQuantileUlps = 128.0;

double Ulps(double a, double b) {
    const double smaller = std::min(std::fabs(a), std::fabs(b));
    if (smaller == 0.0) return a == b ? 0.0 : std::numeric_limits<double>::infinity();
    return std::fabs(a - b) / (smaller * std::numeric_limits<double>::epsilon());
}

TEST(SoundFits, MirroredJohnsonDataFitTheMirrorImage) {
    for (const MirrorRow& r : kMirrorRows) {
        const std::unique_ptr<uCModel> drawn = Make(r.code, r.stored);
        ASSERT_TRUE(drawn) << r.name;
        const std::vector<double> x = Draw(*drawn, r.seed, 10000);
        std::vector<double> mirrored(x.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            mirrored[i] = -x[i];
        for (const bool high : {false, true}) {
            if ((r.precisions & (high ? 2 : 1)) == 0) continue;
            const char* precision = high ? "High" : "Normal";
            const CandidateFit a = FitCandidate(r.kind, r.code, x, high);
            const CandidateFit b = FitCandidate(r.kind, r.code, mirrored, high);
            ASSERT_EQ(a.result, FitResult::Fitted) << r.name << " " << precision;
            ASSERT_EQ(b.result, FitResult::Fitted) << r.name << " " << precision;
            if (Verbose()) {
                std::printf("MIRROR %s %s:", r.name, precision);
                for (int i = 0; i < 4; ++i)
                    std::printf(" %.17g/%.17g", a.stored.value[i], b.stored.value[i]);
                std::printf("\n");
            }
            double worst = 0.0;
            for (const double p : {1e-300, 1e-200, 1e-100, 1e-30, 1e-10, 1e-3, 0.5}) {
                for (const bool upperTail : {false, true}) {
                    const double q = upperTail ? a.model->UpperQuantile(p) : a.model->Quantile(p);
                    const double fa = upperTail ? a.model->Survival(q) : a.model->Distribution(q);
                    const double sb = upperTail ? b.model->Distribution(-q) : b.model->Survival(-q);
                    const double u = Ulps(fa, sb);
                    worst = std::max(worst, u);
                    if (Verbose())
                        std::printf("  p %g %s: %.17g %.17g (%.3g ulps)\n", p, upperTail ? "S" : "F", fa, sb,
                                    u);
                    EXPECT_LE(u, 8.0) << r.name << " " << precision << " p " << p
                                      << (upperTail ? " upper" : " lower") << ": " << fa << " vs " << sb;
                }
            }
            if (Verbose()) std::printf("  worst %.3g ulps\n", worst);
        }
    }
}

struct QuantileRow {
    int code;
    std::vector<double> stored;
    double p, x;
};

// clang-format off
const QuantileRow kQuantileRows[] = {
    {303, {0.0, 1.0, 100000.0}, 1e-300, 88737.3279114217},
    {303, {0.0, 1.0, 100000.0}, 1e-100, 93422.42297944003},
    {303, {0.0, 1.0, 100000.0}, 1e-30, 96418.10575496493},
    {303, {0.0, 1.0, 100000.0}, 1e-10, 98001.50416544829},
    {303, {0.0, 1.0, 100000.0}, 0.001, 99025.63189050092},
    {303, {0.0, 1.0, 100000.0}, 0.1, 99594.95253927626},
    {303, {0.0, 1.0, 100000.0}, 0.5, 99999.6666668642},
    {303, {0.0, 1.0, 100000.0}, 0.9, 100405.47571024523},
    {303, {0.0, 1.0, 100000.0}, 0.999, 100980.06779195923},
    {303, {0.0, 1.0, 100000.0}, 0.9999999999, 102024.80680796504},
    {303, {0.0, 1.0, 100000.0}, 0.9999999999999999, 102618.2588190297},
    {303, {0.0, 1.0, 10000000.0}, 1e-300, 9883303.51238262},
    {303, {0.0, 1.0, 10000000.0}, 1e-100, 9932877.869654408},
    {303, {0.0, 1.0, 10000000.0}, 1e-30, 9963791.03291666},
    {303, {0.0, 1.0, 10000000.0}, 1e-10, 9979896.827457592},
    {303, {0.0, 1.0, 10000000.0}, 0.001, 9990230.677189464},
    {303, {0.0, 1.0, 10000000.0}, 0.1, 9995947.592299042},
    {303, {0.0, 1.0, 10000000.0}, 0.5, 9999999.666666668},
    {303, {0.0, 1.0, 10000000.0}, 0.9, 10004052.835950568},
    {303, {0.0, 1.0, 10000000.0}, 0.999, 10009775.022500927},
    {303, {0.0, 1.0, 10000000.0}, 0.9999999999, 10020129.483606277},
    {303, {0.0, 1.0, 10000000.0}, 0.9999999999999999, 10025982.969287487},
    {303, {1000000000.0, 10.0, 100000.0}, 1e-300, 1000887373.2791142},
    {303, {1000000000.0, 10.0, 100000.0}, 1e-100, 1000934224.2297944},
    {303, {1000000000.0, 10.0, 100000.0}, 1e-30, 1000964181.0575496},
    {303, {1000000000.0, 10.0, 100000.0}, 1e-10, 1000980015.0416545},
    {303, {1000000000.0, 10.0, 100000.0}, 0.001, 1000990256.318905},
    {303, {1000000000.0, 10.0, 100000.0}, 0.1, 1000995949.5253928},
    {303, {1000000000.0, 10.0, 100000.0}, 0.5, 1000999996.6666687},
    {303, {1000000000.0, 10.0, 100000.0}, 0.9, 1001004054.7571025},
    {303, {1000000000.0, 10.0, 100000.0}, 0.999, 1001009800.6779196},
    {303, {1000000000.0, 10.0, 100000.0}, 0.9999999999, 1001020248.0680797},
    {303, {1000000000.0, 10.0, 100000.0}, 0.9999999999999999, 1001026182.5881903},
    {316, {0.0, 2.0, 1000000.0}, 1e-300, 1926817.3078797313},
    {316, {0.0, 2.0, 1000000.0}, 1e-100, 1957753.6046466315},
    {316, {0.0, 2.0, 1000000.0}, 1e-30, 1977158.820489853},
    {316, {0.0, 2.0, 1000000.0}, 1e-10, 1987303.6174603994},
    {316, {0.0, 2.0, 1000000.0}, 0.001, 1993825.2346396304},
    {316, {0.0, 2.0, 1000000.0}, 0.1, 1997437.3254999605},
    {316, {0.0, 2.0, 1000000.0}, 0.5, 1999999.3333333728},
    {316, {0.0, 2.0, 1000000.0}, 0.9, 2002563.5309992419},
    {316, {0.0, 2.0, 1000000.0}, 0.999, 2006186.1647397089},
    {316, {0.0, 2.0, 1000000.0}, 0.9999999999, 2012749.0046992684},
    {316, {0.0, 2.0, 1000000.0}, 0.9999999999999999, 2016463.364136956},
    {301, {0.0, 1.0, 100000.0}, 1e-300, 88737.3279114217},
    {301, {0.0, 1.0, 100000.0}, 1e-100, 93422.42297944003},
    {301, {0.0, 1.0, 100000.0}, 1e-30, 96418.10575496493},
    {301, {0.0, 1.0, 100000.0}, 1e-10, 98001.50416544829},
    {301, {0.0, 1.0, 100000.0}, 0.001, 99025.63189050092},
    {301, {0.0, 1.0, 100000.0}, 0.1, 99594.95253927626},
    {301, {0.0, 1.0, 100000.0}, 0.5, 99999.6666668642},
    {301, {0.0, 1.0, 100000.0}, 0.9, 100405.47571024523},
    {301, {0.0, 1.0, 100000.0}, 0.999, 100980.06779195923},
    {301, {0.0, 1.0, 100000.0}, 0.9999999999, 102024.80680796504},
    {301, {0.0, 1.0, 100000.0}, 0.9999999999999999, 102618.2588190297},
    {310, {0.0, 1.0, 100000.0}, 1e-300, 8.914494705750175e-06},
    {310, {0.0, 1.0, 100000.0}, 1e-100, 9.356409837865386e-06},
    {310, {0.0, 1.0, 100000.0}, 1e-30, 9.64609982060489e-06},
    {310, {0.0, 1.0, 100000.0}, 1e-10, 9.801537795041593e-06},
    {310, {0.0, 1.0, 100000.0}, 0.001, 9.90294443117444e-06},
    {310, {0.0, 1.0, 100000.0}, 0.1, 9.959616175574391e-06},
    {310, {0.0, 1.0, 100000.0}, 0.5, 1.0000033333424692e-05},
    {310, {0.0, 1.0, 100000.0}, 0.9, 1.0040669476755261e-05},
    {310, {0.0, 1.0, 100000.0}, 0.999, 1.009839554576905e-05},
    {310, {0.0, 1.0, 100000.0}, 0.9999999999, 1.0203925016001032e-05},
    {310, {0.0, 1.0, 100000.0}, 0.9999999999999999, 1.0264199978237908e-05},
    {310, {0.0, 10000000.0, 10000000.0}, 1e-300, 0.988375633999818},
    {310, {0.0, 10000000.0, 10000000.0}, 1e-100, 0.9933028373856605},
    {310, {0.0, 10000000.0, 10000000.0}, 1e-30, 0.9963835346611589},
    {310, {0.0, 10000000.0, 10000000.0}, 1e-10, 0.9979910954564644},
    {310, {0.0, 10000000.0, 10000000.0}, 0.001, 0.9990234523274545},
    {310, {0.0, 10000000.0, 10000000.0}, 0.1, 0.9995948805931928},
    {310, {0.0, 10000000.0, 10000000.0}, 0.5, 1.0000000333333343},
    {310, {0.0, 10000000.0, 10000000.0}, 0.9, 1.0004054050567532},
    {310, {0.0, 10000000.0, 10000000.0}, 0.999, 1.0009778876110282},
    {310, {0.0, 10000000.0, 10000000.0}, 0.9999999999, 1.002014366766487},
    {310, {0.0, 10000000.0, 10000000.0}, 0.9999999999999999, 1.0026006161583683},
    {403, {0.0, 1.0, 30.0, 40.0}, 1e-300, -2.578998508617388},
    {403, {0.0, 1.0, 30.0, 40.0}, 1e-100, -1.662861622571524},
    {403, {0.0, 1.0, 30.0, 40.0}, 1e-30, -1.232478748446704},
    {403, {0.0, 1.0, 30.0, 40.0}, 1e-10, -1.039504604467539},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.001, -0.9248932634339591},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.1, -0.8642259970910721},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.5, -0.82231673193583},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.9, -0.7812516339632753},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.999, -0.7246506063765785},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.9999999999, -0.6259704871644963},
    {403, {0.0, 1.0, 30.0, 40.0}, 0.9999999999999999, -0.5721086209550598},
    {403, {0.0, 1.0, -5.0, 0.7}, 1e-300, -3.816379485386997e+19},
    {403, {0.0, 1.0, -5.0, 0.7}, 1e-100, -6242481526.602631},
    {403, {0.0, 1.0, -5.0, 0.7}, 1e-30, -5121.352244411611},
    {403, {0.0, 1.0, -5.0, 0.7}, 1e-10, -3.4245113907842706},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.001, 7.620291986296641},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.1, 101.38221582614335},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.5, 632.5184166570041},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.9, 3946.1586735798965},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.999, 52277.82387498876},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.9999999999, 5594753.293880256},
    {403, {0.0, 1.0, -5.0, 0.7}, 0.9999999999999999, 78422289.54223585},
    {202, {0.0, 1.0, -3.0, 5.0}, 1e-300, 0.0011021174608801109},
    {202, {0.0, 1.0, -3.0, 5.0}, 1e-100, 0.025217142562963077},
    {202, {0.0, 1.0, -3.0, 5.0}, 1e-30, 0.15540731959018625},
    {202, {0.0, 1.0, -3.0, 5.0}, 1e-10, 0.33798914343821584},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.001, 0.4954885071308923},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.1, 0.5850865126508409},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.5, 0.6456563062257955},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.9, 0.7018891970244121},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.999, 0.7717195801850474},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.9999999999, 0.8667205064750665},
    {202, {0.0, 1.0, -3.0, 5.0}, 0.9999999999999999, 0.9039501797616744},
    {202, {0.0, 1.0, 1.0, 0.5}, 1e-300, 8.968339690107126e-34},
    {202, {0.0, 1.0, 1.0, 0.5}, 1e-100, 4.503229193361165e-20},
    {202, {0.0, 1.0, 1.0, 0.5}, 1e-30, 1.4924016172662253e-11},
    {202, {0.0, 1.0, 1.0, 0.5}, 1e-10, 4.03664314745579e-07},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.001, 0.0002799933668469554},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.1, 0.010321989446229168},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.5, 0.11920292202211756},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.9, 0.6371702404665728},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.999, 0.9849389039224367},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.9999999999, 0.9999779611514454},
    {202, {0.0, 1.0, 1.0, 0.5}, 0.9999999999999999, 0.9999994531399132},
};
// clang-format on

// Quantile(p) within a few ulps of the correctly rounded quantile; at a
// location of 1e9 that is what the standardized value (x - location)/scale
// leaves after the rounding of x.
TEST(SoundFits, LargeParameterQuantilesFromOneEMinus300ToOne) {
    double worst = 0.0;
    for (const QuantileRow& r : kQuantileRows) {
        const std::unique_ptr<uCModel> m = Make(r.code, r.stored);
        ASSERT_TRUE(m);
        const double got = m->Quantile(r.p);
        const double u = Ulps(got, r.x);
        worst = std::max(worst, u);
        if (Verbose())
            std::printf("Q %d %g %g: %.17g %.17g (%.3g ulps)\n", r.code, r.stored[2], r.p, got, r.x, u);
        EXPECT_LE(u, kQuantileUlps) << r.code << " " << r.stored[2] << " p " << r.p << ": " << got << " vs "
                                    << r.x;
    }
    if (Verbose()) std::printf("Q worst %.3g ulps\n", worst);
}

} // namespace
