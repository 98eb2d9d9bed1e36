// Models that put much of their probability beyond 1e99 are kept, given or
// fitted, and computed there: the Pearson Type V of a shape near 0.01 (2.4 %
// beyond 1e99), the Weibull of shapes 0.0151 and 0.005, the Pearson Type VI
// of second shape 0.02 (1.1 % beyond 1e99).  S beyond 1e99 and an upper
// percentile there against mpmath at 50 digits (make_far_mass_models.py beside
// this file).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "core/DistributionFunctions.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

struct FarModel {
    const char* what;
    int code;
    std::vector<double> stored;
    double x;     // beyond 1e99
    double S;     // S(x), mpmath
    double p;     // a probability whose percentile lies beyond 1e99 (or far out)
    double Q;     // Q(p), mpmath
    double bound; // relative, the family's stated accuracy at this shape
};

} // namespace

// Before, each was refused as "numerically difficult" (CheckFit 3) for the
// probability it puts beyond 1e99, whatever the data.
TEST(SoundFits, ModelsWithMuchProbabilityBeyondOneE99AreKeptAndComputed) {
    const FarModel rows[] = {
        {"Pearson V (0, 1e-63, 0.01)",
         FamilyCode::PearsonV,
         {0.0, 1e-63, 0.01},
         1e99,
         0.024125219274395371,
         0.99,
         1.7665540677217768e+137,
         1e-6},
        {"Weibull (0, 1, 0.0151)",
         FamilyCode::Weibull,
         {0.0, 1.0, 0.0151},
         1e99,
         2.6713791263559779e-14,
         0.99,
         8.3860076811151365e+43,
         1e-11},
        {"Weibull (0, 1, 0.005)",
         FamilyCode::Weibull,
         {0.0, 1.0, 0.005},
         1e99,
         0.043889535126518289,
         0.99,
         4.4579672400727793e+132,
         1e-11},
        {"Pearson VI (0, 1, 2, 0.02)",
         FamilyCode::PearsonVI,
         {0.0, 1.0, 2.0, 0.02},
         1e99,
         0.010680711190119175,
         0.999,
         2.6915880290736054e+150,
         1e-7},
    };
    // Data of the rivers' range, 135 to 1459.
    const uCSample s = SampleOf({135.0, 300.0, 500.0, 1459.0});
    for (const FarModel& r : rows) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<uCModel> m = CreateModel(r.code);
        std::vector<int> status(r.stored.size(), kStatusKnown);
        EXPECT_EQ(Fit(*m, s, status, r.stored), FitResult::Fitted);
        EXPECT_EQ(ModelDataRefusal(*m, s), "");
        const std::unique_ptr<uCModel> g = Make(r.code, r.stored);
        EXPECT_LT(Rel(g->Survival(r.x), r.S), r.bound) << g->Survival(r.x);
        EXPECT_LT(Rel(g->Quantile(r.p), r.Q), r.bound) << g->Quantile(r.p);
    }
}

// Weibull data of shapes 0.0151 and 0.0201 are fitted, scale and shape, and
// kept (before: fitted right, then refused for the shape alone).
TEST(SoundFits, WeibullDataOfSmallShapeAreFittedAndKept) {
    for (const double shape : {0.0151, 0.0201}) {
        SCOPED_TRACE(shape);
        std::mt19937_64 gen(12345);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::vector<double> x(2000);
        for (double& v : x)
            v = std::pow(-std::log1p(-u(gen)), 1.0 / shape);
        const uCSample s = SampleOf(x);
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::Weibull);
        ASSERT_EQ(Fit(*m, s, {kStatusKnown, kStatusEstimate, kStatusEstimate}, {0.0, 0.0, 0.0}),
                  FitResult::Fitted);
        EXPECT_EQ(m->RefusalReason().value, 0);
        // 2,000 values hold the shape to about 2 %.
        EXPECT_LT(Rel(StoredOf(*m).value[2], shape), 0.06) << StoredOf(*m).value[2];
    }
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One value of a Johnson SU model: S, F or the density f at x, the quantile Q
// at p, or the mode M; want is mpmath's value as the double it rounds to.
struct SuRow {
    std::vector<double> stored; // xi, lambda, gamma, delta
    char what;
    double at;
    double want;
};

double SuValue(const uCModel& m, char what, double at) {
    switch (what) {
    case 'S':
        return m.Survival(at);
    case 'F':
        return m.Distribution(at);
    case 'f':
        return m.Density(at);
    case 'Q':
        return m.Quantile(at);
    default: {
        int count = 0;
        DensityPiece pieces[kMaxDensityPieces];
        m.DensityShape(&count, pieces);
        return pieces[0].to;
    }
    }
}

// The rivers' range, 135 to 1459.
uCSample Rivers() {
    return SampleOf({135.0, 300.0, 500.0, 1459.0});
}

} // namespace

// Johnson SU models whose 0.05 % or 99.95 % point lies beyond 1e99, beyond
// the largest double even (a quantile there is +-infinity), are kept, given
// against data or alone, and computed there: F, S, the density, the
// quantiles and the mode against mpmath at 50 digits
// (make_far_mass_models.py).  Before, each but the last (its 99.95 % point
// at 1.05e95) was refused as "numerically difficult" for where its
// percentiles lie.
TEST(SoundFits, JohnsonSUModelsWithPercentilesBeyondOneE99AreKeptAndComputed) {
    // clang-format off
    const SuRow rows[] = {
        {{0, 1, -14, 0.05}, 'S', 1e150, 0.0004765017225226628},
        {{0, 1, -14, 0.05}, 'F', 1e90, 0.00015685369953714407},
        {{0, 1, -14, 0.05}, 'f', 1e90, 3.0189007534273464e-95},
        {{0, 1, -14, 0.05}, 'Q', 0.0005, 5.251373356716801e+92},
        {{0, 1, -14, 0.05}, 'Q', 0.5, 2.0018196004358923e+121},
        {{0, 1, -14, 0.05}, 'Q', 0.9995, 7.6309213618686265e+149},
        {{0, 1, -14, 0.05}, 'M', 0, 0.9742979224421728},
        {{0, 1e98, 0, 1}, 'S', 1e99, 0.001357794672762404},
        {{0, 1e98, 0, 1}, 'F', -1e99, 0.001357794672762404},
        {{0, 1e98, 0, 1}, 'f', 1e90, 3.989422804014326e-99},
        {{0, 1e98, 0, 1}, 'Q', 0.0005, -1.3409886065054244e+99},
        {{0, 1e98, 0, 1}, 'Q', 0.9995, 1.3409886065054662e+99},
        {{0, 1, 14, 0.05}, 'F', -1e150, 0.0004765017225226628},
        {{0, 1, 14, 0.05}, 'S', -1e90, 0.00015685369953714407},
        {{0, 1, 14, 0.05}, 'Q', 0.0005, -7.630921361863897e+149},
        {{0, 1, 14, 0.05}, 'Q', 0.9995, -5.251373356713546e+92},
        {{0, 1, 14, 0.05}, 'M', 0, -0.9742979224421728},
        {{0, 1, -34, 0.05}, 'F', 1.7e308, 0.9358699814240762},
        {{0, 1, -34, 0.05}, 'S', 1.7e308, 0.06413001857592382},
        {{0, 1, -34, 0.05}, 'F', 1e150, 7.012909965911188e-63},
        {{0, 1, -34, 0.05}, 'Q', 0.0005, 2.7419886811731767e+266},
        {{0, 1, -34, 0.05}, 'Q', 0.5, 1.045244036805178e+295},
        {{0, 1, -34, 0.05}, 'Q', 0.999, kInf},
        {{0, 1, -34, 0.05}, 'M', 0, 2.0018196004358923e+121},
        {{0, 1e98, -700, 1}, 'F', 1.7e308, 0.0},
        {{0, 1e98, -700, 1}, 'S', 1.7e308, 1.0},
        {{0, 1e98, -700, 1}, 'Q', 0.0005, kInf},
        {{0, 1e98, -700, 1}, 'M', 0, kInf},
        {{0, 1e-60, -712, 2}, 'S', 1e99, 7.494886199717924e-104},
        {{0, 1e-60, -712, 2}, 'Q', 0.5, 2.031447307456333e+94},
        {{0, 1e-60, -712, 2}, 'Q', 0.9995, 1.0527720901366315e+95},
    };
    // clang-format on
    const uCSample s = Rivers();
    for (const SuRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "SU(" << r.stored[0] << ", " << r.stored[1] << ", " << r.stored[2]
                                        << ", " << r.stored[3] << ") " << r.what << " at " << r.at);
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::JohnsonSU);
        EXPECT_EQ(Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown}, r.stored),
                  FitResult::Fitted);
        EXPECT_EQ(ModelDataRefusal(*m, s), "");
        EXPECT_EQ(ModelDataRefusal(*m, uCSample()), "");
        const double got = SuValue(*Make(FamilyCode::JohnsonSU, r.stored), r.what, r.at);
        if (std::isinf(r.want) || r.want == 0.0 || r.want == 1.0) {
            EXPECT_EQ(got, r.want);
            continue;
        }
        // The family's stated accuracy: F, S and the density to the rounding
        // of Z (|Z| up to 31 here), the quantiles to 1e-13, the mode to 1e-8.
        const double bound = r.what == 'M' ? 2e-8 : r.what == 'Q' ? 1e-13 : 1e-11;
        EXPECT_LT(Rel(got, r.want), bound) << got;
    }
}

// What stays refused is what cannot be computed: delta below 0.05, and a
// gamma/delta whose sinh no double holds (the end of the mode's bracket),
// at fit and at load.
TEST(SoundFits, JohnsonSURefusesOnlyWhatItCannotCompute) {
    const std::vector<std::vector<double>> refused = {
        {0, 1, -100, 0.05}, {0, 1e-99, -1440, 2}, {0, 1, 36, 0.05}, {0, 1, 0, 0.049}};
    const uCSample s = Rivers();
    for (const std::vector<double>& v : refused) {
        SCOPED_TRACE(testing::Message()
                     << "SU(" << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ")");
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::JohnsonSU);
        EXPECT_EQ(Fit(*m, s, {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown}, v),
                  FitResult::NumericallyDifficult);
        EXPECT_EQ(ModelDataRefusal(*m, uCSample()),
                  "the parameters of a Johnson SU model cause numerical difficulties");
    }
    // gamma/delta = -710.4, its sinh 1.66e308: kept, its median that sinh
    // (mpmath, make_far_mass_models.py).
    const std::unique_ptr<uCModel> edge = Make(FamilyCode::JohnsonSU, {0, 1, -35.52, 0.05});
    EXPECT_EQ(ModelDataRefusal(*edge, s), "");
    EXPECT_LT(Rel(edge->Quantile(0.5), 1.666364283280726e+308), 1e-13);
}

// The mode of a Johnson SU whose median lies 2e154 scales from its location
// (v^2 overflows there), against mpmath (make_far_mass_models.py).  Before,
// the search gave the end of its bracket, 2.03e94, the median.
TEST(SoundFits, JohnsonSUModeFarFromItsLocation) {
    const std::unique_ptr<uCModel> m = Make(FamilyCode::JohnsonSU, {0, 1e-60, -712, 2});
    EXPECT_EQ(ModelDataRefusal(*m, uCSample()), "");
    int count = 0;
    DensityPiece pieces[kMaxDensityPieces];
    m->DensityShape(&count, pieces);
    ASSERT_EQ(count, 2);
    EXPECT_LT(Rel(pieces[0].to, 1.5820927538152893e+94), 2e-8) << pieces[0].to;
}

// The draws of a Johnson SU are cut where a data set ends (1e99 in size), as
// the closing message of the samples tells, not clamped to 1e99: of the
// symmetric model of scale 1e98 (0.27 % beyond) 20,000 draws hold no value
// of 1e99 or more in size, and the share above its 99 % point is that of the
// cut model.  Before, 57 of them were clamped to 1e99, which refuses the
// sample as a data set.  A model with nearly all of its probability beyond
// 1e99 cannot be drawn, as before.
TEST(SoundFits, JohnsonSUDrawsAreCutWhereADataSetEnds) {
    const std::unique_ptr<uCModel> m = Make(FamilyCode::JohnsonSU, {0, 1e98, 0, 1});
    const int n = 20000;
    std::vector<double> x(n);
    ASSERT_EQ(m->GenerateVariatesChecked(n, x.data(), 1), VariateResult::Drawn);
    int beyond = 0, above = 0;
    const double q99 = m->Quantile(0.99);
    for (const double v : x) {
        beyond += !(std::fabs(v) < 1e99);
        above += v > q99;
    }
    EXPECT_EQ(beyond, 0);
    // (0.01 - S(1e99)) / (1 - 2 S(1e99)) of them, within 5 standard deviations.
    const double cut = 0.001357794672762404, share = (0.01 - cut) / (1.0 - 2.0 * cut);
    EXPECT_NEAR(above, n * share, 5.0 * std::sqrt(n * share));
    // F(1e99) = 5.3e-18.
    const std::unique_ptr<uCModel> far = Make(FamilyCode::JohnsonSU, {0, 1, -20, 0.05});
    std::vector<double> y(100);
    EXPECT_EQ(far->GenerateVariatesChecked(100, y.data(), 1), VariateResult::CannotDraw);
}

// Data of a Johnson SU of scale 1e80 and delta 0.06 (its 99.95 % point at
// 3e103), the values a data set holds (below 1e99 in size): the fits of
// both precisions have their 0.05 % and 99.95 % points beyond 1e99 (Normal
// +-5.1e102, High -3.7e102 and 3.8e102) and are kept.  Before, each was
// refused as "numerically difficult".
TEST(SoundFits, JohnsonSUFitWithItsPercentilesBeyondOneE99IsKept) {
    std::vector<double> x;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        const double v = 1e80 * std::sinh(NormalQuantile((i + 0.5) / n) / 0.06);
        if (std::fabs(v) < 1e99) x.push_back(v);
    }
    const uCSample s = SampleOf(x);
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "High" : "Normal");
        EngineSettings settings = GetEngineSettings();
        settings.highPrecision = high;
        const ScopedEngineSettings scoped(settings);
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::JohnsonSU);
        ASSERT_EQ(
            Fit(*m, s, {kStatusEstimate, kStatusEstimate, kStatusEstimate, kStatusEstimate}, {0, 0, 0, 0}),
            FitResult::Fitted);
        EXPECT_EQ(m->RefusalReason().value, 0);
        EXPECT_GT(m->Quantile(0.9995), 1e99);
        EXPECT_LT(m->Quantile(0.0005), -1e99);
        // The data's delta, 0.06, a little above it for the cut tails.
        EXPECT_NEAR(StoredOf(*m).value[3], 0.0625, 0.005);
        EXPECT_EQ(ModelDataRefusal(*m, s), "");
    }
}
