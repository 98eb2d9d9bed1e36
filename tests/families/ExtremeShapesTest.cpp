// The beta-type families and Student's t at shapes and degrees of freedom far
// from 1, where ln B(a, b) taken as a plain difference of log-gammas loses
// up to 1e-5 of every value, against mpmath at 50 digits (the rows
// make_extreme_shape_oracles.py beside this file prints).  Each value is held
// to its family's stated accuracy: F and S to the incomplete beta's at the
// argument the family forms, plus that argument's rounding; the density to
// the rounding of its logarithm's terms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

struct Row {
    int code;
    double p[4]; // the stored parameters
    double x, pdf, cdf, sf;
};

// clang-format off
constexpr Row kRows[] = {
    {FC::Beta, {0.0, 1.0, 0.001, 2000000000.0}, 8.881784197001252e-16, 1111728825709.5478, 0.98741530380190583, 0.012584696198094171},
    {FC::Beta, {0.0, 1.0, 0.001, 2000000000.0}, 9.094947017729282e-13, 1091239314.8466959, 0.99428151617637344, 0.0057184838236265557},
    {FC::Beta, {0.0, 1.0, 0.001, 2000000000.0}, 5.820766091346741e-11, 15267841.945155809, 0.99831422028877586, 0.0016857797112241368},
    {FC::Beta, {0.0, 1.0, 10000.0, 0.001}, 0.9990234375, 5.8713099271212699e-5, 5.3615398640970975e-9, 0.99999999463846014},
    {FC::Beta, {0.0, 1.0, 10000.0, 0.001}, 0.99993896484375, 8.9002442453404938, 0.00044534588927685319, 0.99955465411072315},
    {FC::Beta, {0.0, 1.0, 10000.0, 0.001}, 0.9999923706054688, 121.20258060853804, 0.0020694569396265116, 0.99793054306037349},
    {FC::Beta, {0.0, 1.0, 40.0, 1000000.0}, 3.0517578125e-05, 21597.39840860165, 0.056664945334787321, 0.94333505466521268},
    {FC::Beta, {0.0, 1.0, 40.0, 1000000.0}, 6.103515625e-05, 661.2444090425432, 0.99828289839911896, 0.001717101600881041},
    {FC::Beta, {0.0, 1.0, 2.5, 3.5}, 0.125, 0.8597139820017428, 0.047583549778572516, 0.95241645022142748},
    {FC::Beta, {0.0, 1.0, 2.5, 3.5}, 0.5, 1.6976527263135502, 0.66976527263135502, 0.33023472736864498},
    {FC::Beta, {0.0, 1.0, 2.5, 3.5}, 0.875, 0.12281628314310611, 0.99540214932151462, 0.0045978506784853765},
    {FC::PearsonVI, {0.0, 1.0, 10000.0, 0.001}, 1024.0, 5.6474462053685884e-11, 5.4177734220707437e-9, 0.99999999458222658},
    {FC::PearsonVI, {0.0, 1.0, 10000.0, 0.001}, 8192.0, 3.6044137676257652e-8, 0.00015352193036601003, 0.99984647806963399},
    {FC::PearsonVI, {0.0, 1.0, 10000.0, 0.001}, 131072.0, 7.0548689417895823e-9, 0.0020694639945203394, 0.99793053600547966},
    {FC::PearsonVI, {0.0, 2.0, 3.0, 4.5}, 0.5, 0.47150194475699885, 0.12257408104661052, 0.87742591895338948},
    {FC::PearsonVI, {0.0, 2.0, 3.0, 4.5}, 2.0, 0.22217930356130046, 0.71964320980298995, 0.28035679019701005},
    {FC::PearsonVI, {0.0, 2.0, 3.0, 4.5}, 9.0, 0.0022810427514515392, 0.99395813705318808, 0.0060418629468119169},
    {FC::F, {0.0, 200000.0, 5.0, 1000000.0}, 0.5, 0.66800984640838823, 0.10882223158891316, 0.89117776841108684},
    {FC::F, {0.0, 200000.0, 5.0, 1000000.0}, 1.0, 0.87733465550499087, 0.5595062762675695, 0.4404937237324305},
    {FC::F, {0.0, 200000.0, 5.0, 1000000.0}, 2.0, 0.09458413283247531, 0.97074674442271886, 0.029253255577281145},
    {FC::F, {0.0, 2.0, 2.5, 5.0}, 0.3, 0.59725316723209323, 0.098042018368932606, 0.90195798163106739},
    {FC::F, {0.0, 2.0, 2.5, 5.0}, 1.25, 0.37990513321883211, 0.64390695101275284, 0.35609304898724716},
    {FC::F, {0.0, 2.0, 2.5, 5.0}, 4.0, 0.021897319677765286, 0.97032470477792133, 0.029675295222078669},
    {FC::StudentT, {2000000000.0, 0.0, 0.0, 0.0}, 0.0, 0.39894228035156489, 0.5, 0.5},
    {FC::StudentT, {1000000.0, 0.0, 0.0, 0.0}, 0.0, 0.39894218066587504, 0.5, 0.5},
    {FC::StudentT, {1000000.0, 0.0, 0.0, 0.0}, 1.0, 0.2419706035338315, 0.84134462508321094, 0.15865537491678906},
    {FC::StudentT, {1000000.0, 0.0, 0.0, 0.0}, 3.0, 0.0044319171056720422, 0.9986500687292891, 0.0013499312707108985},
    {FC::StudentT, {5.0, 0.0, 0.0, 0.0}, 0.0, 0.37960668982249443, 0.5, 0.5},
    {FC::StudentT, {5.0, 0.0, 0.0, 0.0}, 1.0, 0.21967979735098057, 0.81839126617543869, 0.18160873382456131},
    {FC::StudentT, {5.0, 0.0, 0.0, 0.0}, 3.0, 0.017292578800222961, 0.98495037605126871, 0.015049623948731287},
};
// clang-format on

double Rel(double got, double want) {
    return got == want ? 0.0 : std::fabs(got - want) / std::fabs(want);
}

// The incomplete beta's allowance for the tail T = I_v(a, b) beyond its
// 1e-12 here: where the tail it works on (the smaller-v side of the mean)
// lies above 0.95, 1e-15/(1 - v) of that tail and 3e-16 sqrt(a) absolute.
double NearOne(double v, double a, double b, double T) {
    const bool exchanged = a < (a + b) * v;
    const double w = exchanged ? 1.0 - v : v, pw = exchanged ? b : a, Tw = exchanged ? 1.0 - T : T;
    return w > 0.95 ? (1e-15 / (1.0 - w) + 3e-16 * std::sqrt(pw) / Tw) * Tw / T : 0.0;
}

struct Budgets {
    double pdf, cdf, sf;
};

Budgets BudgetsOf(const Row& r) {
    constexpr double kBase = 1e-12, kUlp = 2.2e-16;
    if (r.code == FC::StudentT) {
        const double nu = r.p[0];
        const double rounding = r.x == 0.0 ? 0.0 : 3e-17 * nu / std::fabs(r.x);
        const double cdf = nu < 200 ? 2e-15 : 4.5e-12 + rounding;
        return {kBase + (r.x == 0.0 ? 0.0 : kUlp * (nu + 1.0) / 2.0), cdf / r.cdf, cdf / r.sf};
    }
    // The argument of F and of S, its rounding as a distance in x, and the
    // density's exponent coefficients.
    double a, b, vF, vS, dx, terms;
    if (r.code == FC::Beta) {
        a = r.p[2], b = r.p[3];
        const double range = r.p[1] - r.p[0];
        vF = (r.x - r.p[0]) / range;
        vS = (r.p[1] - r.x) / range;
        dx = kUlp * range;
        terms = std::fabs(a - 1.0) + std::fabs(b - 1.0);
    } else {
        a = r.p[2], b = r.p[3];
        const double z = (r.x - r.p[0]) / r.p[1];
        vF = z / (z + 1.0);
        vS = 1.0 / (z + 1.0);
        dx = kUlp * r.p[1] * (1.0 + z) * (1.0 + z);
        terms = std::fabs(a - 1.0) + a + b + 1.0;
    }
    const double fdx = r.pdf * dx;
    return {kBase + kUlp * terms, kBase + NearOne(vF, a, b, r.cdf) + fdx / r.cdf,
            kBase + NearOne(vS, b, a, r.sf) + fdx / r.sf};
}

} // namespace

TEST(ExtremeShapes, DensityAndBothTailsMatchMpmath) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(testing::Message() << r.code << " (" << r.p[0] << ", " << r.p[1] << ", " << r.p[2]
                                        << ", " << r.p[3] << ") x = " << r.x);
        const std::unique_ptr<uCModel> m = Make(r.code, {r.p[0], r.p[1], r.p[2], r.p[3]});
        ASSERT_TRUE(m);
        const Budgets allowed = BudgetsOf(r);
        EXPECT_LE(Rel(m->Density(r.x), r.pdf), allowed.pdf);
        EXPECT_LE(Rel(m->Distribution(r.x), r.cdf), allowed.cdf);
        EXPECT_LE(Rel(m->Survival(r.x), r.sf), allowed.sf);
    }
}
