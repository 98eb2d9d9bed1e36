// The gamma-type families far in their tails, to the digits a double holds:
// the gamma, Erlang, chi-square, Pearson Type V and exponential power at
// probabilities 1e-30 to 1e-300 in either tail, against mpmath
// (make_true_digits_gamma_far.py, 50 digits).  The percentile within 1e-13
// of its distance from the location; F or S at it within 1e-13 of itself,
// the exponential power's besides the rounding of its gamma variable t,
// 4.4e-16 |d ln T/d ln x| (the slope written with each row; the others
// carry the roundings of x - ref and of their variable).  The exponent
// of the tails once rounded to one double (5.7e-14 of a tail of 1e-300 for
// its ulp alone, some 1e-13 as its terms were summed), the Erlang's
// percentile taken as e^u from u = ln x (Q(1e-300) of an Erlang(0, 1e50, 1)
// 1.0000000000002511e-250), the exponential power's variable formed from
// two logarithms rounded apart (F 1e-12 off at 1e-200 at a scale of 1e50),
// the roundings of x - ref and of z (5.5e-14 of a gamma's tail).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using familytest::Make;

namespace {

namespace FC = FamilyCode;

struct FarRow {
    int code;
    std::vector<double> stored;
    double p;
    int upper;
    double x, tail, slope;
};

// clang-format off
const FarRow kRows[] = {
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-30, 0, 7.853981633974485e-61, 1.0000000000000001e-30, 0.5},
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-30, 1, 66.39994635250711, 9.9999999999999371e-31, 66.89},
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-100, 0, 7.853981633974483e-201, 9.9999999999999998e-101, 0.5},
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-100, 1, 226.9715411193995, 9.9999999999999544e-101, 227.5},
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-200, 1, 456.88135039294025, 9.9999999999999011e-201, 457.4},
    {FC::Gamma, {0.0, 1.0, 0.5}, 1e-300, 1, 686.9363156111971, 9.9999999999999472e-301, 687.4},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-30, 0, 5.408056442736783e-09, 1.0e-30, 3.5},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-30, 1, 78.82651386562173, 1.0000000000000021e-30, 76.36},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-100, 0, 5.408056436237433e-29, 1.0000000000000003e-100, 3.5},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-100, 1, 242.79842164284838, 1.0000000000000039e-100, 240.3},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-200, 0, 1.450817026212962e-57, 9.9999999999999986e-201, 3.5},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-200, 1, 474.7281698353882, 9.9999999999998395e-201, 472.2},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-300, 0, 3.892100735941749e-86, 1.0000000000000002e-300, 3.5},
    {FC::Gamma, {0.0, 1.0, 3.5}, 1e-300, 1, 705.9770535723017, 1.0000000000000429e-300, 703.5},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-30, 0, 6.215595215751287e+48, 9.9999999999999857e-31, 14.84},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-30, 1, 1.0956980709751449e+52, 1.0000000000000048e-30, 95.81},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-100, 0, 1.2410767569525462e+44, 1.0000000000000006e-100, 14.9},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-100, 1, 2.8390024694336653e+52, 1.0000000000000041e-100, 270.1},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-200, 0, 2.4120661405723137e+37, 1.0000000000000013e-200, 14.9},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-200, 1, 5.226178111087237e+52, 9.9999999999999883e-201, 508.7},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-300, 0, 4.687915947206361e+30, 1.0e-300, 14.9},
    {FC::Gamma, {0.0, 1e+50, 14.9}, 1e-300, 1, 7.580370564762831e+52, 9.9999999999998617e-301, 744.2},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-30, 0, 3.5674875430565843e+50, 1.0000000000000003e-30, 39.02},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-30, 1, 1.654811464818119e+52, 1.0000000000000059e-30, 124.3},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-100, 0, 7.420993611621685e+48, 9.9999999999999977e-101, 42.43},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-100, 1, 3.585916725616838e+52, 1.0000000000000201e-100, 317.2},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-200, 0, 3.286875704564398e+46, 9.9999999999999809e-201, 42.5},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-200, 1, 6.109074039090779e+52, 1.0000000000000482e-200, 569.5},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-300, 0, 1.458273009776833e+44, 1.0000000000000018e-300, 42.5},
    {FC::Gamma, {-1000000000.0, 1e+50, 42.5}, 1e-300, 1, 8.551007450672044e+52, 1.0000000000000471e-300, 813.7},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-30, 0, 285.2247104482017, 9.9999999999999843e-31, 216.1},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-30, 1, 801.465106552571, 1.0000000000000158e-30, 304.1},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-100, 0, 161.46698514371747, 1.0000000000000016e-100, 339.0},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-100, 1, 1136.5680269270788, 9.9999999999997477e-101, 638.3},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-200, 0, 87.98974598758173, 1.0000000000000042e-200, 412.2},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-200, 1, 1507.6321083885127, 1.0000000000000699e-200, 1009.0},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-300, 0, 51.6328490879216, 9.9999999999997556e-301, 448.5},
    {FC::Gamma, {0.0, 1.0, 500.0}, 1e-300, 1, 1836.1832722783236, 1.0000000000000597e-300, 1338.0},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-30, 0, 1.0000000000000002e+20, 1.0000000000000001e-30, 1.0},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-30, 1, 6.907755278982138e+51, 9.9999999999999872e-31, 69.08},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-100, 0, 1.0000000000000001e-50, 1.0000000000000001e-100, 1.0},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-100, 1, 2.302585092994046e+52, 9.9999999999999572e-101, 230.3},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-200, 0, 1e-150, 9.9999999999999993e-201, 1.0},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-200, 1, 4.605170185988092e+52, 9.9999999999999145e-201, 460.5},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-300, 0, 1e-250, 9.9999999999999998e-301, 1.0},
    {FC::Erlang, {0.0, 1e+50, 1.0}, 1e-300, 1, 6.907755278982138e+52, 9.9999999999998717e-301, 690.8},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-30, 0, 1.817120592914688e-10, 1.0000000000000001e-30, 3.0},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-30, 1, 77.10056409752228, 9.9999999999999383e-31, 75.13},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-100, 0, 8.434326653017493e-34, 1.0000000000000001e-100, 3.0},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-100, 1, 240.5394448440991, 1.0000000000000066e-100, 238.5},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-200, 0, 3.914867641168864e-67, 1.0000000000000001e-200, 3.0},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-200, 1, 472.14266982633995, 1.0000000000000044e-200, 470.1},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-300, 0, 1.8171205928321398e-100, 1.0000000000000002e-300, 3.0},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-300, 1, 703.1964976004614, 9.9999999999996955e-301, 701.2},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-30, 0, 0.0003501417210021921, 1.0000000000000005e-30, 7.0},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-30, 1, 179.06915372111143, 1.0000000000000055e-30, 83.6},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-100, 0, 3.5013405864380074e-14, 1.0000000000000005e-100, 7.0},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-100, 1, 513.9943552928493, 9.9999999999997787e-101, 251.0},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-200, 0, 1.8135104910820178e-28, 9.9999999999999979e-201, 7.0},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-200, 1, 982.2605813121799, 1.0000000000000243e-200, 485.1},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-300, 0, 9.39303166907947e-43, 9.9999999999999951e-301, 7.0},
    {FC::ChiSquare, {0.0, 2.0, 7.0}, 1e-300, 1, 1447.4218852091626, 9.9999999999999498e-301, 717.7},
    {FC::PearsonV, {0.0, 1e-50, 0.085}, 1e-30, 0, 1.591020507594247e-52, 1.0000000000000003e-30, 63.75},
    {FC::PearsonV, {0.0, 1e-50, 0.085}, 1e-100, 0, 4.486606828489556e-53, 1.000000000000005e-100, 223.8},
    {FC::PearsonV, {0.0, 1e-50, 0.085}, 1e-200, 0, 2.2099534176165273e-53, 9.999999999999679e-201, 453.4},
    {FC::PearsonV, {0.0, 1e-50, 0.085}, 1e-300, 0, 1.4654558516208697e-53, 1.0000000000000537e-300, 683.3},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-30, 0, 0.012686086837542179, 9.9999999999999807e-31, 76.36},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-30, 1, 184909312.72417405, 9.9999999999999982e-31, 3.5},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-100, 0, 0.0041186429188200405, 9.9999999999999256e-101, 240.3},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-100, 1, 1.8490931294639625e+28, 1.0000000000000002e-100, 3.5},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-200, 0, 0.002106468635191271, 1.0000000000000048e-200, 472.2},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-200, 1, 6.892667937667368e+56, 9.9999999999999982e-201, 3.5},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-300, 0, 0.00141647663325588, 1.0000000000000031e-300, 703.5},
    {FC::PearsonV, {0.0, 1.0, 3.5}, 1e-300, 1, 2.569306572066501e+85, 9.9999999999999986e-301, 3.5},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-30, 0, 6.04298448047017e+47, 1.0000000000000075e-30, 124.3},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-30, 1, 2.803093179529959e+49, 9.9999999999999777e-31, 39.02},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-100, 0, 2.7886871796443715e+47, 9.9999999999997857e-101, 317.2},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-100, 1, 1.3475284474493347e+51, 1.0000000000000019e-100, 42.43},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-200, 0, 1.636909282161575e+47, 9.9999999999996683e-201, 569.5},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-200, 1, 3.0424028466039234e+53, 1.0000000000000006e-200, 42.5},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-300, 0, 1.1694528460753566e+47, 9.9999999999999534e-301, 813.7},
    {FC::PearsonV, {1000000000.0, 1e+50, 42.5}, 1e-300, 1, 6.857426512701043e+55, 1.0000000000000008e-300, 42.5},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-30, 0, -1.272010964668819, 1.0000000000000655e-30, 1248.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-30, 1, 1.272010964668819, 1.0000000000000655e-30, 1248.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-100, 0, -1.3561772632205538, 9.9999999999987467e-101, 4448.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-100, 1, 1.3561772632205538, 9.9999999999987467e-101, 4448.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-200, 0, -1.4052790923479388, 1.0000000000002174e-200, 9040.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-200, 1, 1.4052790923479388, 1.0000000000002174e-200, 9040.0},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-300, 0, -1.4345184552851735, 9.99999999999375e-301, 1.364e+4},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-300, 1, 1.4345184552851735, 9.99999999999375e-301, 1.364e+4},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-30, 0, -6.477858449934236e+208, 1.0000000000000014e-30, 19.2},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-30, 1, 6.477858449934236e+208, 1.0000000000000014e-30, 19.2},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-100, 0, -5.69741396217171e+210, 1.0000000000000022e-100, 60.32},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-100, 1, 5.69741396217171e+210, 1.0000000000000022e-100, 60.32},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-200, 0, -8.251071308475174e+211, 1.0000000000000059e-200, 118.4},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-200, 1, 8.251071308475174e+211, 1.0000000000000059e-200, 118.4},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-300, 0, -4.019843422867709e+212, 9.9999999999999573e-301, 176.2},
    {FC::ExponentialPower, {0.0, 1e+50, 8.0}, 1e-300, 1, 4.019843422867709e+212, 9.9999999999999573e-301, 176.2},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-30, 0, -11.464024688443615, 1.0000000000000059e-30, 132.4},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-30, 1, 11.464024688443615, 1.0000000000000059e-30, 132.4},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-100, 0, -21.273453560965326, 9.999999999999702e-101, 453.6},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-100, 1, 21.273453560965326, 9.999999999999702e-101, 453.6},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-200, 0, -30.20559417957964, 1.0000000000000492e-200, 913.4},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-200, 1, 30.20559417957964, 1.0000000000000492e-200, 913.4},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-300, 0, -37.0470962993612, 9.9999999999995237e-301, 1373.0},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-300, 1, 37.0470962993612, 9.9999999999995237e-301, 1373.0},
};
// clang-format on

// The largest error seen per family (printed): of the percentile's distance
// from the location, of the tail (its argument's rounding included).
std::map<int, double>& WorstSeen() {
    static std::map<int, double> worst;
    return worst;
}
double& Worst(int code) {
    return WorstSeen()[code];
}
void PrintWorst(const char* what) {
    for (const auto& [code, worst] : WorstSeen())
        std::printf("%s: family %d largest error %.3g\n", what, code, worst);
    WorstSeen().clear();
}

// The point the family measures from: the location.
double Reference(const FarRow& r) {
    return r.stored[0];
}

} // namespace

TEST(TrueDigitsGammaFarTails, FarPercentilesHoldEveryDigitOfTheirDistance) {
    for (const FarRow& r : kRows) {
        const auto m = Make(r.code, r.stored);
        ASSERT_NE(m, nullptr) << r.code;
        // Within 1e-13 of the distance from the location, and the sum's own
        // rounding.
        const double slack =
            1e-13 * std::fabs(r.x - Reference(r)) +
            (std::nextafter(std::fabs(r.x), std::numeric_limits<double>::infinity()) - std::fabs(r.x));
        const double got = r.upper != 0 ? m->UpperQuantile(r.p) : m->Quantile(r.p);
        Worst(r.code) = std::max(Worst(r.code), std::fabs(got - r.x) / std::fabs(r.x - Reference(r)));
        EXPECT_NEAR(got, r.x, slack) << r.code << " {" << r.stored[0] << ", " << r.stored[1] << ", "
                                     << r.stored[2] << "} " << (r.upper != 0 ? "upper " : "") << r.p;
        double vector = 0;
        const double given =
            r.upper != 0 ? m->UpperQuantileVector(&r.p, &vector, 1) : m->QuantileVector(&r.p, &vector, 1);
        if (given == 0.0) {
            EXPECT_EQ(vector, got) << r.code << " vector at " << r.p;
        }
    }
    PrintWorst("far percentiles");
}

TEST(TrueDigitsGammaFarTails, FarTailsHoldEveryDigit) {
    for (const FarRow& r : kRows) {
        const auto m = Make(r.code, r.stored);
        ASSERT_NE(m, nullptr) << r.code;
        const double got = r.upper != 0 ? m->Survival(r.x) : m->Distribution(r.x);
        // The gamma, Erlang, chi-square and Pearson Type V carry the
        // roundings of x - gamma and of their variable themselves; the
        // exponential power's t keeps its rounding, 2.2e-16 t g(t)/T.
        const double rounding = r.code == FC::ExponentialPower ? 4.4e-16 * r.slope : 0.0;
        const double slack = (1e-13 + rounding) * r.tail;
        Worst(r.code) = std::max(Worst(r.code), std::fabs(got - r.tail) / r.tail);
        EXPECT_NEAR(got, r.tail, slack) << r.code << " {" << r.stored[0] << ", " << r.stored[1] << ", "
                                        << r.stored[2] << "} " << (r.upper != 0 ? "S(" : "F(") << r.x << ")";
    }
    PrintWorst("far tails");
}

// The ends where the pairs meet no finite logarithm: F and S at either
// infinity exactly 0 or 1, and within [0, 1] next to the location and at a
// subnormal probability's percentile.
TEST(TrueDigitsGammaFarTails, TheEndsStayExact) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const FarRow& r : kRows) {
        const auto m = Make(r.code, r.stored);
        ASSERT_NE(m, nullptr) << r.code;
        EXPECT_EQ(m->Distribution(inf), 1.0) << r.code;
        EXPECT_EQ(m->Survival(inf), 0.0) << r.code;
        EXPECT_EQ(m->Distribution(-inf), 0.0) << r.code;
        EXPECT_EQ(m->Survival(-inf), 1.0) << r.code;
        const double near = r.stored[0] + std::fabs(r.stored[0]) * 1e-15 + 1e-310;
        for (const double v : {m->Distribution(near), m->Survival(near)}) {
            EXPECT_GE(v, 0.0) << r.code;
            EXPECT_LE(v, 1.0) << r.code;
        }
        for (const double q : {m->Quantile(1e-320), m->UpperQuantile(1e-320)})
            EXPECT_FALSE(std::isnan(q)) << r.code;
    }
}

// The data-set form next to the location: values within 2.2e-308 scales of
// it, whose z = (x - gamma)/beta leaves the normal doubles, from ln z as the
// one-value form takes them (F was 0 for 3.2e-17 at 1e-280, 5.6e-7 off at
// 3e-270), on either path; with values elsewhere around them.
TEST(TrueDigitsGammaFarTails, TheDataSetFormTakesValuesNextToTheLocationFromTheirLogarithm) {
    struct NearRow {
        double x, F;
    };
    // clang-format off
    const NearRow kNearLocation[] = {
        {1e-280, 3.2483449451968074e-17},
        {2e-275, 5.9801715286732241e-17},
        {3e-270, 1.085221036950259e-16},
    };
    // clang-format on
    for (bool scalar : {false, true}) {
        EngineSettings settings;
        settings.scalarPath = scalar;
        ScopedEngineSettings scoped(settings);
        const auto m = Make(FC::Gamma, {0.0, 1e50, 0.05});
        ASSERT_NE(m, nullptr);
        std::vector<double> xs = {1e-280, 2e-275, 3e-270, 3e-270, 1e-10, 1.0, 1e30};
        uCSample sample(xs.data(), static_cast<int>(xs.size()));
        std::vector<double> all(xs.size()), distinct(xs.size());
        ASSERT_EQ(m->DistributionAtSample(sample, all.data(), 0), 0.0);
        ASSERT_EQ(m->DistributionAtSample(sample, distinct.data(), 1), 0.0);
        int d = 0;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const double x = sample.m_pValues[k];
            EXPECT_EQ(all[k], m->Distribution(x)) << x << (scalar ? " scalar" : " fast");
            if (sample.m_pRanks[k] >= 0) {
                EXPECT_EQ(distinct[static_cast<std::size_t>(d++)], all[k]) << x;
            }
            for (const NearRow& r : kNearLocation) {
                if (r.x == x) {
                    EXPECT_NEAR(all[k], r.F, 1e-13 * r.F) << x;
                }
            }
        }
    }
}

// The data-set form gives the one-value form's bits where the roundings of
// the gamma variable are carried (a shape or a variable beyond 50), on
// either path: values from the far lower to the far upper tail.
TEST(TrueDigitsGammaFarTails, TheDataSetFormCarriesTheRoundingsAsTheOneValueFormDoes) {
    const struct {
        int code;
        std::vector<double> stored;
    } models[] = {
        {FC::Gamma, {1e9, 1.0, 1e8}},    {FC::Gamma, {0.0, 1.0, 0.5}},      {FC::Gamma, {-3.0, 1e-3, 400.0}},
        {FC::Erlang, {0.0, 1e50, 1.0}},  {FC::ChiSquare, {0.0, 2.0, 7.0}},  {FC::PearsonV, {1e9, 1e50, 1e8}},
        {FC::PearsonV, {0.0, 1.0, 3.5}}, {FC::PearsonV, {0.0, 1e-3, 60.0}},
    };
    for (bool scalar : {false, true}) {
        EngineSettings settings;
        settings.scalarPath = scalar;
        ScopedEngineSettings scoped(settings);
        for (const auto& model : models) {
            const auto m = Make(model.code, model.stored);
            ASSERT_NE(m, nullptr) << model.code;
            std::vector<double> xs;
            for (const double p : {1e-300, 1e-100, 1e-30, 1e-10, 0.001, 0.3, 0.5, 0.7, 0.999})
                for (const double x : {m->Quantile(p), m->UpperQuantile(p)})
                    if (std::isfinite(x) && std::fabs(x) < 1e98) xs.push_back(x);
            uCSample sample(xs.data(), static_cast<int>(xs.size()));
            std::vector<double> all(xs.size());
            ASSERT_EQ(m->DistributionAtSample(sample, all.data(), 0), 0.0);
            for (std::size_t k = 0; k < xs.size(); ++k)
                EXPECT_EQ(all[k], m->Distribution(sample.m_pValues[k]))
                    << model.code << " at " << sample.m_pValues[k] << (scalar ? " scalar" : " fast");
        }
    }
}

// A Pearson Type V of shape at most 50 carries the rounding of beta/(x -
// gamma) only for the first values, those whose r = beta/(x - gamma) passes
// 50, and those at the location: the data-set form still gives every value
// the one-value form's bits, all values or the distinct ones, ties and
// values at the location among them, on either path, and where the shape
// passes 50 (every value carried) as well.
TEST(TrueDigitsGammaFarTails, SoundFitsPearsonVDataSetCarriesTheRoundingsWhereTheyCount) {
    const std::vector<double> models[] = {
        {0.0, 1.0, 3.5}, {0.0, 2.0, 50.0}, {5.0, 1e-3, 0.5}, {-1.0, 1.0, 51.0}, {1e9, 1e50, 20.0}};
    for (bool scalar : {false, true}) {
        EngineSettings settings;
        settings.scalarPath = scalar;
        ScopedEngineSettings scoped(settings);
        for (const auto& stored : models) {
            const auto m = Make(FC::PearsonV, stored);
            ASSERT_NE(m, nullptr);
            const double gamma = stored[0], beta = stored[1];
            // Around r = 50 (x = gamma + beta/50) on both sides, ties, the
            // location itself, and the far tails.
            std::vector<double> xs = {gamma, gamma};
            for (const double r : {1e6, 400.0, 50.5, 50.0, 50.0, 49.5, 10.0, 0.01})
                xs.push_back(gamma + beta / r);
            for (const double p : {1e-200, 1e-10, 0.3, 0.999})
                for (const double x : {m->Quantile(p), m->UpperQuantile(p)})
                    if (std::isfinite(x) && std::fabs(x) < 1e98) xs.push_back(x);
            uCSample sample(xs.data(), static_cast<int>(xs.size()));
            for (int distinct : {0, 1}) {
                std::vector<double> got(xs.size());
                ASSERT_EQ(m->DistributionAtSample(sample, got.data(), distinct), 0.0);
                std::size_t w = 0;
                for (int k = 0; k < sample.m_nCount; ++k) {
                    if (distinct && sample.m_pRanks[k] < 0) continue;
                    const double x = sample.m_pValues[k];
                    EXPECT_EQ(got[w], m->Distribution(x))
                        << "shape " << stored[2] << " at " << x << (distinct ? " distinct" : " all")
                        << (scalar ? " scalar" : " fast");
                    ++w;
                }
            }
        }
    }
}
