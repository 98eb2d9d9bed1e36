// F and S far out in the tails of the continuous families by the one rule
// of core/FarPercentiles.h: the true value rounded to a double wherever a
// double holds it, never 0 for a tail below the engine's 1e-99.  At the
// doubles nearest the percentiles of 1e-300, 1e-200, 1e-100 (and 1e-20, an
// ordinary one) in either tail, against mpmath at 40 digits
// (make_far_tail_values.py beside this file prints the rows): the point
// forms, the vector forms and the data-set forms (the engine's lanes).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

// No percentile in that tail (it rounds to an end, or lies beyond the
// largest double, where F and S are the end's 0 or 1).
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct TailRow {
    int code;
    std::vector<double> params;
    double p, x, Fx, y, Sy;
};

// clang-format off
const TailRow kRows[] = {
    {FC::Normal, {0.0, 1.0}, 1e-300, -37.0470962993612, 9.999999999999524e-301, 37.0470962993612, 9.999999999999524e-301},
    {FC::Normal, {0.0, 1.0}, 1e-200, -30.20559417957964, 1.0000000000000493e-200, 30.20559417957964, 1.0000000000000493e-200},
    {FC::Normal, {0.0, 1.0}, 1e-100, -21.273453560965326, 9.999999999999702e-101, 21.273453560965326, 9.999999999999702e-101},
    {FC::Normal, {0.0, 1.0}, 1e-20, -9.262340089798407, 1.0000000000000058e-20, 9.262340089798407, 1.0000000000000058e-20},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-300, 8.140489241100185e-17, 9.999999999999974e-301, 1.2284273959249778e+16, 9.999999999999989e-301},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-200, 7.61863425751145e-14, 9.999999999999987e-201, 13125712118468.854, 9.99999999999999e-201},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-100, 5.768415132086791e-10, 1.0000000000000018e-100, 1733578421.6317983, 9.999999999999995e-101},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-20, 9.493291347224349e-05, 9.999999999999998e-21, 10533.754452741832, 1.0000000000000004e-20},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-300, 1.2779241177746689e-161, 1e-300, 7.825190761258689e+160, 1e-300},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-200, 6.588267920317067e-132, 1.0000000000000003e-200, 1.5178496261759102e+131, 9.999999999999998e-201},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-100, 4.079106783326191e-93, 9.999999999999999e-101, 2.45151709214285e+92, 1e-100},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-20, 5.945222255774164e-41, 1e-20, 1.6820229033973833e+40, 1e-20},
    {FC::Exponential, {0.0, 1.0}, 1e-300, 1e-300, 1e-300, 690.7755278982137, 1.0000000000000237e-300},
    {FC::Exponential, {0.0, 1.0}, 1e-200, 1e-200, 1e-200, 460.51701859880916, 9.99999999999978e-201},
    {FC::Exponential, {0.0, 1.0}, 1e-100, 1e-100, 1e-100, 230.25850929940458, 9.99999999999989e-101},
    {FC::Exponential, {0.0, 1.0}, 1e-20, 1e-20, 1e-20, 46.051701859880914, 9.999999999999992e-21},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-300, 3e-150, 1e-300, 78.84782654635399, 9.999999999998966e-301},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-200, 3e-100, 1e-200, 64.37898078868042, 9.999999999999222e-201},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-100, 3e-50, 9.999999999999999e-101, 45.52281388155439, 9.999999999999906e-101},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-20, 3e-10, 1e-20, 20.358421273245334, 1.0000000000000072e-20},
    {FC::Weibull, {0.0, 2.0, 1.5}, 1e-300, 2e-200, 1e-300, 156.28643735409605, 9.999999999999922e-301},
    {FC::Weibull, {0.0, 2.0, 1.5}, 1e-200, 9.283177667225557e-134, 9.999999999999998e-201, 119.26887383810187, 1.0000000000000386e-200},
    {FC::Weibull, {0.0, 2.0, 1.5}, 1e-100, 4.3088693800637675e-67, 1e-100, 75.13468237294025, 9.999999999999772e-101},
    {FC::Weibull, {0.0, 2.0, 1.5}, 1e-20, 9.283177667225558e-14, 1e-20, 25.695699923784286, 1.0000000000000001e-20},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-300, kNone, 0.0, 1416.9541071446033, 1.000000000000043e-300},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-200, kNone, 0.0, 954.4563396707764, 9.999999999999839e-201},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-100, kNone, 0.0, 490.59684328569676, 1.000000000000004e-100},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-20, kNone, 0.0, 114.82144367398818, 1.000000000000003e-20},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-300, 1.8171205928321398e-100, 1.0000000000000002e-300, 703.1964976004614, 9.999999999999695e-301},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-200, 3.914867641168864e-67, 1.0000000000000001e-200, 472.14266982633995, 1.0000000000000045e-200},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-100, 8.434326653017493e-34, 1.0000000000000001e-100, 240.5394448440991, 1.0000000000000066e-100},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-20, 3.914868024323632e-07, 1e-20, 53.34977407102548, 1.0000000000000027e-20},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-300, 3.233407780583128e-120, 9.999999999999999e-301, 1400.6405856530268, 1.0000000000000116e-300},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-200, 3.2334077805831284e-80, 1e-200, 938.9258262373493, 1.0000000000000167e-200},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-100, 3.2334077805831282e-40, 9.999999999999999e-101, 476.37943706416274, 1.0000000000000034e-100},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-20, 3.2334077955187367e-08, 9.999999999999998e-21, 103.42897723775795, 1.0000000000000002e-20},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-300, 0.0014340531759566115, 1.000000000000043e-300, 7.071067811865475e+149, 1.0000000000000002e-300},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-200, 0.002142865850536295, 9.999999999999691e-201, 7.071067811865475e+99, 1e-200},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-100, 0.0042422240322461694, 9.999999999999798e-101, 7.071067811865475e+49, 1e-100},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-20, 0.020006723064383995, 1.0000000000000042e-20, 7071067811.532142, 1.0000000000000001e-20},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-300, 0.0014515190810210376, 9.9999999999998e-301, 682.411058917611, 1.0000000000000227e-300},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-200, 0.0021792332084465487, 9.999999999999627e-201, 452.76608615577015, 1.000000000000002e-200},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-100, 0.004367520874064722, 9.999999999999995e-101, 223.560509995455, 1.0000000000000095e-100},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-20, 0.021959745098021326, 9.999999999999978e-21, 41.821370925016176, 1.0000000000000002e-20},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-300, 4.08248290463863e-151, 9.999999999999999e-301, 1.5874010519681994e+100, 1e-300},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-200, 4.08248290463863e-101, 9.999999999999998e-201, 7.368062997280773e+66, 1e-200},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-100, 4.08248290463863e-51, 9.999999999999999e-101, 3.419951893353394e+33, 1.0000000000000001e-100},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-20, 4.082482904916408e-11, 1e-20, 7368061.747280756, 1.0000000000000001e-20},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-300, 4.08248290463863e-151, 9.999999999999999e-301, kNone, 0.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-200, 4.08248290463863e-101, 9.999999999999998e-201, kNone, 0.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-100, 4.08248290463863e-51, 9.999999999999999e-101, kNone, 0.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-20, 4.082482904749741e-11, 1e-20, kNone, 0.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-300, 1e-150, 1e-300, kNone, 0.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-200, 1e-100, 1e-200, kNone, 0.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-100, 1e-50, 1e-100, kNone, 0.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-20, 1e-10, 1.0000000000000001e-20, kNone, 0.0},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-300, -6142136979624889.0, 9.999999999999989e-301, 6142136979624889.0, 9.999999999999989e-301},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-200, -6562856059234.427, 9.99999999999999e-201, 6562856059234.427, 9.99999999999999e-201},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-100, -866789210.8158991, 9.999999999999995e-101, 866789210.8158991, 9.999999999999995e-101},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-20, -5266.8771789044595, 1.0000000000000002e-20, 5266.8771789044595, 1.0000000000000002e-20},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-300, 8.140489241100185e-17, 1.0000000000000004e-300, kNone, 0.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-200, 7.61863425751087e-14, 9.999999999999981e-201, kNone, 0.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-100, 5.768415128759329e-10, 9.999999999999984e-101, kNone, 0.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-20, 9.492390206966186e-05, 9.999999999999995e-21, kNone, 0.0},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-300, 0.0014476482730108394, 9.999999999999687e-301, 1e+300, 1e-300},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-200, 0.0021714724095162593, 1.0000000000000251e-200, 1e+200, 1e-200},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-100, 0.0043429448190325185, 1.0000000000000126e-100, 1e+100, 1e-100},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-20, 0.02171472409516259, 9.999999999999989e-21, 1e+20, 1e-20},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-300, 1e-300, 1e-300, 1e+300, 1e-300},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-200, 1e-200, 1e-200, 1e+200, 1e-200},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-100, 1e-100, 1e-100, 1e+100, 1e-100},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-20, 1e-20, 1e-20, 1e+20, 1e-20},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-300, 2e-300, 1e-300, 5e+299, 1e-300},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-200, 2e-200, 1e-200, 5e+199, 1e-200},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-100, 2e-100, 1e-100, 5e+99, 1e-100},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-20, 2e-20, 1e-20, 5e+19, 1e-20},
    {FC::Pareto, {1.0, 1.0}, 1e-300, kNone, 0.0, 1e+300, 1e-300},
    {FC::Pareto, {1.0, 1.0}, 1e-200, kNone, 0.0, 1e+200, 1e-200},
    {FC::Pareto, {1.0, 1.0}, 1e-100, kNone, 0.0, 1e+100, 1e-100},
    {FC::Pareto, {1.0, 1.0}, 1e-20, kNone, 0.0, 1e+20, 1e-20},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-300, -690.7755278982137, 1.0000000000000237e-300, 6.537814919904156, 1.0000000000003042e-300},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-200, -460.51701859880916, 9.99999999999978e-201, 6.132349811795993, 9.999999999998974e-201},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-100, -230.25850929940458, 9.99999999999989e-101, 5.439202631236047, 9.999999999999689e-101},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-20, -46.051701859880914, 9.999999999999992e-21, 3.829764718801947, 9.999999999999998e-21},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-300, -6.537814919904156, 1.0000000000003042e-300, 690.7755278982137, 1.0000000000000237e-300},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-200, -6.132349811795993, 9.999999999998974e-201, 460.51701859880916, 9.99999999999978e-201},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-100, -5.439202631236047, 9.999999999999689e-101, 230.25850929940458, 9.99999999999989e-101},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-20, -3.829764718801947, 9.999999999999998e-21, 46.051701859880914, 9.999999999999992e-21},
    {FC::Laplace, {0.0, 1.0}, 1e-300, -690.0823807176538, 9.999999999999687e-301, 690.0823807176538, 9.999999999999687e-301},
    {FC::Laplace, {0.0, 1.0}, 1e-200, -459.8238714182492, 9.999999999999798e-201, 459.8238714182492, 9.999999999999798e-201},
    {FC::Laplace, {0.0, 1.0}, 1e-100, -229.56536211884463, 9.999999999999908e-101, 229.56536211884463, 9.999999999999908e-101},
    {FC::Laplace, {0.0, 1.0}, 1e-20, -45.35855467932097, 1.0000000000000011e-20, 45.35855467932097, 1.0000000000000011e-20},
    {FC::Logistic, {0.0, 1.0}, 1e-300, -690.7755278982137, 1.0000000000000237e-300, 690.7755278982137, 1.0000000000000237e-300},
    {FC::Logistic, {0.0, 1.0}, 1e-200, -460.51701859880916, 9.99999999999978e-201, 460.51701859880916, 9.99999999999978e-201},
    {FC::Logistic, {0.0, 1.0}, 1e-100, -230.25850929940458, 9.99999999999989e-101, 230.25850929940458, 9.99999999999989e-101},
    {FC::Logistic, {0.0, 1.0}, 1e-20, -46.051701859880914, 9.999999999999992e-21, 46.051701859880914, 9.999999999999992e-21},
    {FC::StudentT, {5.0}, 1e-300, -1.5683925590993378e+60, 9.999999999999999e-301, 1.5683925590993378e+60, 9.999999999999999e-301},
    {FC::StudentT, {5.0}, 1e-200, -1.568392559099338e+40, 9.999999999999997e-201, 1.568392559099338e+40, 9.999999999999997e-201},
    {FC::StudentT, {5.0}, 1e-100, -1.5683925590993378e+20, 1.0000000000000001e-100, 1.5683925590993378e+20, 1.0000000000000001e-100},
    {FC::StudentT, {5.0}, 1e-20, -15683.925454365775, 1.0000000000000001e-20, 15683.925454365775, 1.0000000000000001e-20},
    {FC::Cauchy, {0.0, 1.0}, 1e-300, -3.1830988618379066e+299, 1e-300, 3.1830988618379066e+299, 1e-300},
    {FC::Cauchy, {0.0, 1.0}, 1e-200, -3.183098861837907e+199, 1e-200, 3.183098861837907e+199, 1e-200},
    {FC::Cauchy, {0.0, 1.0}, 1e-100, -3.183098861837907e+99, 9.999999999999999e-101, 3.183098861837907e+99, 9.999999999999999e-101},
    {FC::Cauchy, {0.0, 1.0}, 1e-20, -3.1830988618379067e+19, 1e-20, 3.1830988618379067e+19, 1e-20},
};
// clang-format on

double Rel(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

// The allowances are the stated accuracies: the gamma types' upper tail
// from the incomplete gamma's continued fraction, 3e-8 of the smaller tail
// (measured here up to 7.2e-9); every other row the normal integral's AS 66
// form, 4.2e-11 (measured up to 3.7e-11 over these rows; the incomplete
// beta, the inverse Gaussian's second term and the closed forms within a
// few ulp).
double Allowed(int code) {
    const bool gammaType =
        code == FC::Gamma || code == FC::Erlang || code == FC::ChiSquare || code == FC::PearsonV;
    return gammaType ? 3e-8 : 4.2e-11;
}

// F (lower) or S at the one value v by the point form, the vector form and
// the data-set form over a sample holding v among ordinary values.
void ExpectTail(const uCModel& m, double v, double want, bool lower, const char* what, double allowed) {
    const double point = lower ? m.Distribution(v) : m.Survival(v);
    EXPECT_LE(Rel(point, want), allowed) << what << " point " << point << " against " << want;
    double vec = -1.0;
    const double r = lower ? m.DistributionVector(&v, &vec, 1) : m.SurvivalVector(&v, &vec, 1);
    if (r == 0.0) {
        EXPECT_LE(Rel(vec, want), allowed) << what << " vector " << vec << " against " << want;
    }
    // Among 600 ordinary values (blocks of the lanes with a remainder): the
    // far lower percentile is the smallest value, the far upper one the
    // largest.  (A data set holds values within 1e99 only.)
    if (!(std::fabs(v) < 1e99)) return;
    std::vector<double> x(600);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = m.Quantile((static_cast<double>(i) + 0.5) / 600.0);
    x.push_back(v);
    const uCSample s = SampleOf(x);
    std::vector<double> out(x.size());
    const double rs = lower ? m.DistributionAtSample(s, out.data(), 0) : m.SurvivalAtSample(s, out.data(), 0);
    if (rs == 0.0) {
        const double got = lower ? out.front() : out.back();
        EXPECT_LE(Rel(got, want), allowed) << what << " data set " << got << " against " << want;
    }
}

} // namespace

// Before, F or S at every one of these rows below 1e-99 was 0 in all but
// the Weibull, exponential, power function and uniform lower tails, and
// Student's t's F at -15684 (one in 1e20) was -1.1e-16.
TEST(FarRoads, FarTailsGiveBackTheirProbabilityInEveryContinuousFamily) {
    for (const TailRow& r : kRows) {
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        ASSERT_TRUE(m) << r.code;
        SCOPED_TRACE(testing::Message() << "family " << r.code << " p " << r.p);
        if (!std::isnan(r.x)) ExpectTail(*m, r.x, r.Fx, true, "F", Allowed(r.code));
        if (!std::isnan(r.y)) ExpectTail(*m, r.y, r.Sy, false, "S", Allowed(r.code));
    }
}

// What reads F stays finite: a model's A² over data reaching its far tails
// (values at the percentiles of 1e-300 on both sides among ordinary ones)
// takes each logarithm within its bounds, as before, and equals the A² of
// the same F floored at the old 1e-99 (the product F (1 - F) below 1e-99
// counts as 1e-99 either way).
TEST(FarRoads, AndersonDarlingStaysFiniteOverFarTailValues) {
    for (const TailRow& r : kRows) {
        if (r.p != 1e-300 || std::isnan(r.x) || std::isnan(r.y) || !(std::fabs(r.x) < 1e99) ||
            !(std::fabs(r.y) < 1e99))
            continue;
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        std::vector<double> x = {r.x, r.y};
        for (int i = 1; i < 40; ++i)
            x.push_back(m->Quantile(i / 40.0));
        const uCSample s = SampleOf(x);
        ComputeKsAdStatistics(*m, s);
        const double a2 = m->GetADStatistic();
        EXPECT_TRUE(std::isfinite(a2)) << r.code;
        // The A² from F at the sorted values, each product floored at 1e-99.
        std::vector<double> F(x.size());
        m->DistributionAtSample(s, F.data(), 0);
        const int n = s.m_nCount;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const double prod =
                F[static_cast<std::size_t>(i)] * (1.0 - F[static_cast<std::size_t>(n - 1 - i)]);
            sum += (2.0 * i + 1.0) * (prod > 1e-99 ? std::log(prod) : -227.95592);
        }
        EXPECT_NEAR(a2, -(sum / n + n), 1e-9 * std::fabs(a2)) << r.code;
    }
}
