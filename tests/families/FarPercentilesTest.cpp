// Percentiles far out in both tails of every family, below and at the
// program's 1e-99 zero: the true value rounded to a double wherever a double
// holds it, the end where the value rounds to it, and infinity beyond the
// largest double, the one rule of core/FarPercentiles.h.  Each value against
// mpmath at 40 digits (make_far_percentile_oracles.py beside this file prints
// the rows).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "core/FarPercentiles.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::familytest;

namespace {

namespace FC = FamilyCode;

// Serves in three roles: the expected value of a row whose percentile exceeds the largest double,
// the result Rel gives for a missed exact value, and the starting bound of the monotone loops,
// where -kInf and kInf let a first value of either sign pass.
constexpr double kInf = std::numeric_limits<double>::infinity();

// {code, stored parameters, p, x with F(x) = p, y with S(y) = p}.
struct FarRow {
    // Besides choosing the family that Make builds, the number itself selects the accuracy:
    // Tolerance divides it by 100 to tell the families held to exact equality from the rest. It is
    // also what the failure messages print to identify the model.
    int code;
    // The order is the one Make takes, and the length differs by family: one value for Student's
    // t, four for Pearson VI. In the Weibull row {0, 1, 0.05} the last is the shape: the upper
    // value at 1e-300 is (-ln p)^(1/0.05) = 690.7755^20 = 6.12e56.
    std::vector<double> params;
    // The same small p is used for both tails. For Pareto {2, 0.5} the upper value is 2 / p^2:
    // 2e200 at p = 1e-100, but 2e400 at 1e-200, which no double holds, hence kInf; the lower one
    // rounds to the end 2. Whole-number families cannot meet p exactly, so upper is the first k
    // with S(k) <= p: for Geometric {0.5} at 1e-20, S(66) = 0.5^67 = 6.8e-21 passes while S(65) =
    // 1.4e-20 does not.
    double p, lower, upper;
};

// clang-format off
const FarRow kRows[] = {
    {FC::Gamma, {0.0, 1.0, 100000000.0}, 1e-300, 99629986.05886416, 100370928.26589221},
    {FC::Gamma, {0.0, 1.0, 100000000.0}, 1e-200, 99698247.77484798, 100302359.81037003},
    {FC::Gamma, {0.0, 1.0, 100000000.0}, 1e-100, 99787415.95799543, 100212885.0818736},
    {FC::Gamma, {0.0, 1.0, 100000000.0}, 1e-99, 99788497.16890009, 100211800.80762942},
    {FC::Gamma, {0.0, 1.0, 100000000.0}, 1e-20, 99907404.86072253, 100092651.66657287},
    {FC::Gamma, {0.0, 1.0, 0.01}, 1e-300, 0.0, 679.7181333036848},
    {FC::Gamma, {0.0, 1.0, 0.01}, 1e-200, 0.0, 449.86748181550007},
    {FC::Gamma, {0.0, 1.0, 0.01}, 1e-100, 0.0, 220.31346506542914},
    {FC::Gamma, {0.0, 1.0, 0.01}, 1e-99, 0.0, 218.0211878908485},
    {FC::Gamma, {0.0, 1.0, 0.01}, 1e-20, 0.0, 37.830237738983},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-300, 5.0, 1416.9541071446033},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-200, 5.0, 954.4563396707764},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-100, 5.0, 490.59684328569676},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-99, 5.0, 485.9437304394818},
    {FC::Gamma, {5.0, 2.0, 3.5}, 1e-20, 5.000007784208204, 114.82144367398818},
    {FC::Erlang, {0.0, 1.0, 1000000.0}, 1e-300, 963408.6539398656, 1037505.6569794014},
    {FC::Erlang, {0.0, 1.0, 1000000.0}, 1e-200, 970097.4357112576, 1030510.1433867534},
    {FC::Erlang, {0.0, 1.0, 1000000.0}, 1e-100, 978876.8023233158, 1021424.2360360718},
    {FC::Erlang, {0.0, 1.0, 1000000.0}, 1e-99, 978983.5489273963, 1021314.4261228886},
    {FC::Erlang, {0.0, 1.0, 1000000.0}, 1e-20, 990765.9032582758, 1009290.6239817211},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-300, 1.8171205928321398e-100, 703.1964976004614},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-200, 3.914867641168864e-67, 472.14266982633995},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-100, 8.434326653017493e-34, 240.5394448440991},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-99, 1.8171205928321396e-33, 238.2175412049366},
    {FC::Erlang, {0.0, 1.0, 3.0}, 1e-20, 3.914868024323632e-07, 53.34977407102548},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-300, 3.233407780583128e-120, 1400.6405856530268},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-200, 3.2334077805831284e-80, 938.9258262373493},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-100, 3.2334077805831282e-40, 476.37943706416274},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-99, 8.121953131584266e-40, 471.7450624808237},
    {FC::ChiSquare, {0.0, 2.0, 2.5}, 1e-20, 3.2334077955187367e-08, 103.42897723775795},
    {FC::Weibull, {0.0, 1.0, 1.0}, 1e-300, 1e-300, 690.7755278982137},
    {FC::Weibull, {0.0, 1.0, 1.0}, 1e-200, 1e-200, 460.51701859880916},
    {FC::Weibull, {0.0, 1.0, 1.0}, 1e-100, 1e-100, 230.25850929940458},
    {FC::Weibull, {0.0, 1.0, 1.0}, 1e-99, 1e-99, 227.95592420641051},
    {FC::Weibull, {0.0, 1.0, 1.0}, 1e-20, 1e-20, 46.051701859880914},
    {FC::Weibull, {0.0, 1.0, 0.05}, 1e-300, 0.0, 6.119823097177945e+56},
    {FC::Weibull, {0.0, 1.0, 0.05}, 1e-200, 0.0, 1.8404061983603156e+53},
    {FC::Weibull, {0.0, 1.0, 0.05}, 1e-100, 0.0, 1.7551481231310993e+47},
    {FC::Weibull, {0.0, 1.0, 0.05}, 1e-99, 0.0, 1.435547826419685e+47},
    {FC::Weibull, {0.0, 1.0, 0.05}, 1e-20, 0.0, 1.8404061983603157e+33},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-300, 3e-150, 78.84782654635399},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-200, 3e-100, 64.37898078868042},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-100, 3e-50, 45.52281388155439},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-99, 9.486832980505138e-50, 45.294627913889464},
    {FC::Rayleigh, {0.0, 3.0, 2.0}, 1e-20, 3e-10, 20.358421273245334},
    {FC::Exponential, {0.0, 1.0}, 1e-300, 1e-300, 690.7755278982137},
    {FC::Exponential, {0.0, 1.0}, 1e-200, 1e-200, 460.51701859880916},
    {FC::Exponential, {0.0, 1.0}, 1e-100, 1e-100, 230.25850929940458},
    {FC::Exponential, {0.0, 1.0}, 1e-99, 1e-99, 227.95592420641051},
    {FC::Exponential, {0.0, 1.0}, 1e-20, 1e-20, 46.051701859880914},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-300, 8.140489241100185e-17, 1.2284273959249778e+16},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-200, 7.61863425751145e-14, 13125712118468.854},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-100, 5.768415132086791e-10, 1733578421.6317983},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-99, 6.428052312088585e-10, 1555681179.0709941},
    {FC::Lognormal, {0.0, 0.0, 1.0}, 1e-20, 9.493291347224349e-05, 10533.754452741832},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-300, 1.2779241177746689e-161, 7.825190761258689e+160},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-200, 6.588267920317067e-132, 1.5178496261759102e+131},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-100, 4.079106783326191e-93, 2.45151709214285e+92},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-99, 1.2044645556883302e-92, 8.302444395539042e+91},
    {FC::Lognormal, {0.0, 0.0, 10.0}, 1e-20, 5.945222255774164e-41, 1.6820229033973833e+40},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-300, 0.0014515190810210376, 682.411058917611},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-200, 0.0021792332084465487, 452.76608615577015},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-100, 0.004367520874064722, 223.560509995455},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-99, 0.004411792556676749, 221.27323650321287},
    {FC::InverseGaussian, {0.0, 1.0, 2.0}, 1e-20, 0.021959745098021326, 41.821370925016176},
    {FC::Wald, {0.0, 1.0, 2.0}, 1e-300, 0.0014515190810210376, 682.411058917611},
    {FC::Wald, {0.0, 1.0, 2.0}, 1e-200, 0.0021792332084465487, 452.76608615577015},
    {FC::Wald, {0.0, 1.0, 2.0}, 1e-100, 0.004367520874064722, 223.560509995455},
    {FC::Wald, {0.0, 1.0, 2.0}, 1e-99, 0.004411792556676749, 221.27323650321287},
    {FC::Wald, {0.0, 1.0, 2.0}, 1e-20, 0.021959745098021326, 41.821370925016176},
    {FC::RandomWalk, {0.0, 1.0, 2.0}, 1e-300, 0.0014653924301668334, 688.9334167736694},
    {FC::RandomWalk, {0.0, 1.0, 2.0}, 1e-200, 0.0022086459886837876, 458.87700138015197},
    {FC::RandomWalk, {0.0, 1.0, 2.0}, 1e-100, 0.004473061901765791, 228.96284387287417},
    {FC::RandomWalk, {0.0, 1.0, 2.0}, 1e-99, 0.004519299377561552, 226.6652357637743},
    {FC::RandomWalk, {0.0, 1.0, 2.0}, 1e-20, 0.023911219978727017, 45.53786920277615},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-300, 0.0014476482730108394, 1e+300},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-200, 0.0021714724095162593, 1e+200},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-100, 0.0043429448190325185, 1e+100},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-99, 0.004386812948517695, 1e+99},
    {FC::InvertedWeibull, {0.0, 1.0, 1.0}, 1e-20, 0.02171472409516259, 1e+20},
    {FC::InvertedWeibull, {0.0, 1.0, 0.5}, 1e-300, 2.0956855223512657e-06, kInf},
    {FC::InvertedWeibull, {0.0, 1.0, 0.5}, 1e-200, 4.715292425290348e-06, kInf},
    {FC::InvertedWeibull, {0.0, 1.0, 0.5}, 1e-100, 1.8861169701161392e-05, 1e+200},
    {FC::InvertedWeibull, {0.0, 1.0, 0.5}, 1e-99, 1.9244127845282515e-05, 1e+198},
    {FC::InvertedWeibull, {0.0, 1.0, 0.5}, 1e-20, 0.0004715292425290348, 1e+40},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-300, 2e-300, 5e+299},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-200, 2e-200, 5e+199},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-100, 2e-100, 5e+99},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-99, 2e-99, 5e+98},
    {FC::LogLaplace, {0.0, 1.0, 1.0}, 1e-20, 2e-20, 5e+19},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-300, 1e-300, 1e+300},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-200, 1e-200, 1e+200},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-100, 1e-100, 1e+100},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-99, 1e-99, 1e+99},
    {FC::LogLogistic, {0.0, 1.0, 1.0}, 1e-20, 1e-20, 1e+20},
    {FC::LogLogistic, {0.0, 1.0, 0.5}, 1e-300, 0.0, kInf},
    {FC::LogLogistic, {0.0, 1.0, 0.5}, 1e-200, 0.0, kInf},
    {FC::LogLogistic, {0.0, 1.0, 0.5}, 1e-100, 1e-200, 1e+200},
    {FC::LogLogistic, {0.0, 1.0, 0.5}, 1e-99, 1e-198, 1e+198},
    {FC::LogLogistic, {0.0, 1.0, 0.5}, 1e-20, 1e-40, 1e+40},
    {FC::Pareto, {1.0, 1.0}, 1e-300, 1.0, 1e+300},
    {FC::Pareto, {1.0, 1.0}, 1e-200, 1.0, 1e+200},
    {FC::Pareto, {1.0, 1.0}, 1e-100, 1.0, 1e+100},
    {FC::Pareto, {1.0, 1.0}, 1e-99, 1.0, 1e+99},
    {FC::Pareto, {1.0, 1.0}, 1e-20, 1.0, 1e+20},
    {FC::Pareto, {2.0, 0.5}, 1e-300, 2.0, kInf},
    {FC::Pareto, {2.0, 0.5}, 1e-200, 2.0, kInf},
    {FC::Pareto, {2.0, 0.5}, 1e-100, 2.0, 2e+200},
    {FC::Pareto, {2.0, 0.5}, 1e-99, 2.0, 2e+198},
    {FC::Pareto, {2.0, 0.5}, 1e-20, 2.0, 2e+40},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-300, 0.0014340531759566115, 7.071067811865475e+149},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-200, 0.002142865850536295, 7.071067811865475e+99},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-100, 0.0042422240322461694, 7.071067811865475e+49},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-99, 0.004284251359037252, 2.2360679774997897e+49},
    {FC::PearsonV, {0.0, 1.0, 2.0}, 1e-20, 0.020006723064383995, 7071067811.532142},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-300, 4.08248290463863e-151, 1.5874010519681994e+100},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-200, 4.08248290463863e-101, 7.368062997280773e+66},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-100, 4.08248290463863e-51, 3.419951893353394e+33},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-99, 1.2909944487358055e-50, 1.5874010519681994e+33},
    {FC::PearsonVI, {0.0, 1.0, 2.0, 3.0}, 1e-20, 4.082482904916408e-11, 7368061.747280756},
    {FC::F, {0.0, 1.0, 2.0, 3.0}, 1e-300, 4.08248290463863e-151, 1.5874010519681994e+100},
    {FC::F, {0.0, 1.0, 2.0, 3.0}, 1e-200, 4.08248290463863e-101, 7.368062997280773e+66},
    {FC::F, {0.0, 1.0, 2.0, 3.0}, 1e-100, 4.08248290463863e-51, 3.419951893353394e+33},
    {FC::F, {0.0, 1.0, 2.0, 3.0}, 1e-99, 1.2909944487358055e-50, 1.5874010519681994e+33},
    {FC::F, {0.0, 1.0, 2.0, 3.0}, 1e-20, 4.082482904916408e-11, 7368061.747280756},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-300, -690.7755278982137, 6.537814919904156},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-200, -460.51701859880916, 6.132349811795993},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-100, -230.25850929940458, 5.439202631236047},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-99, -227.95592420641051, 5.429152295382545},
    {FC::ExtremeValueA, {0.0, 1.0}, 1e-20, -46.051701859880914, 3.829764718801947},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-300, -6.537814919904156, 690.7755278982137},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-200, -6.132349811795993, 460.51701859880916},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-100, -5.439202631236047, 230.25850929940458},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-99, -5.429152295382545, 227.95592420641051},
    {FC::ExtremeValueB, {0.0, 1.0}, 1e-20, -3.829764718801947, 46.051701859880914},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-300, -6142136979624889.0, 6142136979624889.0},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-200, -6562856059234.427, 6562856059234.427},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-100, -866789210.8158991, 866789210.8158991},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-99, -777840589.5354971, 777840589.5354971},
    {FC::JohnsonSU, {0.0, 1.0, 0.0, 1.0}, 1e-20, -5266.8771789044595, 5266.8771789044595},
    {FC::Laplace, {0.0, 1.0}, 1e-300, -690.0823807176538, 690.0823807176538},
    {FC::Laplace, {0.0, 1.0}, 1e-200, -459.8238714182492, 459.8238714182492},
    {FC::Laplace, {0.0, 1.0}, 1e-100, -229.56536211884463, 229.56536211884463},
    {FC::Laplace, {0.0, 1.0}, 1e-99, -227.26277702585057, 227.26277702585057},
    {FC::Laplace, {0.0, 1.0}, 1e-20, -45.35855467932097, 45.35855467932097},
    {FC::Logistic, {0.0, 1.0}, 1e-300, -690.7755278982137, 690.7755278982137},
    {FC::Logistic, {0.0, 1.0}, 1e-200, -460.51701859880916, 460.51701859880916},
    {FC::Logistic, {0.0, 1.0}, 1e-100, -230.25850929940458, 230.25850929940458},
    {FC::Logistic, {0.0, 1.0}, 1e-99, -227.95592420641051, 227.95592420641051},
    {FC::Logistic, {0.0, 1.0}, 1e-20, -46.051701859880914, 46.051701859880914},
    {FC::Normal, {0.0, 1.0}, 1e-300, -37.0470962993612, 37.0470962993612},
    {FC::Normal, {0.0, 1.0}, 1e-200, -30.20559417957964, 30.20559417957964},
    {FC::Normal, {0.0, 1.0}, 1e-100, -21.273453560965326, 21.273453560965326},
    {FC::Normal, {0.0, 1.0}, 1e-99, -21.16517934393891, 21.16517934393891},
    {FC::Normal, {0.0, 1.0}, 1e-20, -9.262340089798407, 9.262340089798407},
    {FC::Error, {0.0, 1.0}, 1e-300, -37.0470962993612, 37.0470962993612},
    {FC::Error, {0.0, 1.0}, 1e-200, -30.20559417957964, 30.20559417957964},
    {FC::Error, {0.0, 1.0}, 1e-100, -21.273453560965326, 21.273453560965326},
    {FC::Error, {0.0, 1.0}, 1e-99, -21.16517934393891, 21.16517934393891},
    {FC::Error, {0.0, 1.0}, 1e-20, -9.262340089798407, 9.262340089798407},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-300, -37.0470962993612, 37.0470962993612},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-200, -30.20559417957964, 30.20559417957964},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-100, -21.273453560965326, 21.273453560965326},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-99, -21.16517934393891, 21.16517934393891},
    {FC::ExponentialPower, {0.0, 1.0, 1.0}, 1e-20, -9.262340089798407, 9.262340089798407},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-300, -1.4345184552851735, 1.4345184552851735},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-200, -1.4052790923479388, 1.4052790923479388},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-100, -1.3561772632205538, 1.3561772632205538},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-99, -1.3554717786819546, 1.3554717786819546},
    {FC::ExponentialPower, {0.0, 1.0, 0.1}, 1e-20, -1.2432043784485574, 1.2432043784485574},
    {FC::StudentT, {5.0}, 1e-300, -1.5683925590993378e+60, 1.5683925590993378e+60},
    {FC::StudentT, {5.0}, 1e-200, -1.568392559099338e+40, 1.568392559099338e+40},
    {FC::StudentT, {5.0}, 1e-100, -1.5683925590993378e+20, 1.5683925590993378e+20},
    {FC::StudentT, {5.0}, 1e-99, -9.895888041918128e+19, 9.895888041918128e+19},
    {FC::StudentT, {5.0}, 1e-20, -15683.925454365775, 15683.925454365775},
    {FC::Cauchy, {0.0, 1.0}, 1e-300, -3.1830988618379066e+299, 3.1830988618379066e+299},
    {FC::Cauchy, {0.0, 1.0}, 1e-200, -3.183098861837907e+199, 3.183098861837907e+199},
    {FC::Cauchy, {0.0, 1.0}, 1e-100, -3.183098861837907e+99, 3.183098861837907e+99},
    {FC::Cauchy, {0.0, 1.0}, 1e-99, -3.183098861837907e+98, 3.183098861837907e+98},
    {FC::Cauchy, {0.0, 1.0}, 1e-20, -3.1830988618379067e+19, 3.1830988618379067e+19},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-300, 4.08248290463863e-151, 1.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-200, 4.08248290463863e-101, 1.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-100, 4.08248290463863e-51, 1.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-99, 1.2909944487358055e-50, 1.0},
    {FC::Beta, {0.0, 1.0, 2.0, 3.0}, 1e-20, 4.082482904749741e-11, 0.9999998642791146},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-300, 1e-150, 1.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-200, 1e-100, 1.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-100, 1e-50, 1.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-99, 3.1622776601683795e-50, 1.0},
    {FC::PowerFunction, {0.0, 1.0, 2.0, 1.0}, 1e-20, 1e-10, 1.0},
    {FC::Uniform, {0.0, 1.0}, 1e-300, 1e-300, 1.0},
    {FC::Uniform, {0.0, 1.0}, 1e-200, 1e-200, 1.0},
    {FC::Uniform, {0.0, 1.0}, 1e-100, 1e-100, 1.0},
    {FC::Uniform, {0.0, 1.0}, 1e-99, 1e-99, 1.0},
    {FC::Uniform, {0.0, 1.0}, 1e-20, 1e-20, 1.0},
    {FC::Triangular, {0.0, 1.0, 0.25}, 1e-300, 5e-151, 1.0},
    {FC::Triangular, {0.0, 1.0, 0.25}, 1e-200, 5e-101, 1.0},
    {FC::Triangular, {0.0, 1.0, 0.25}, 1e-100, 5e-51, 1.0},
    {FC::Triangular, {0.0, 1.0, 0.25}, 1e-99, 1.5811388300841898e-50, 1.0},
    {FC::Triangular, {0.0, 1.0, 0.25}, 1e-20, 5e-11, 0.9999999999133975},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-300, 8.140489241100185e-17, 0.9999999999999999},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-200, 7.61863425751087e-14, 0.9999999999999238},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-100, 5.768415128759329e-10, 0.9999999994231585},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-99, 6.428052307956599e-10, 0.9999999993571947},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 1.0}, 1e-20, 9.492390206966186e-05, 0.9999050760979303},
    {FC::Binomial, {0.5, 100.0}, 1e-300, 0.0, 100.0},
    {FC::Binomial, {0.5, 100.0}, 1e-200, 0.0, 100.0},
    {FC::Binomial, {0.5, 100.0}, 1e-100, 0.0, 100.0},
    {FC::Binomial, {0.5, 100.0}, 1e-99, 0.0, 100.0},
    {FC::Binomial, {0.5, 100.0}, 1e-20, 7.0, 93.0},
    {FC::Geometric, {0.5}, 1e-300, 0.0, 996.0},
    {FC::Geometric, {0.5}, 1e-200, 0.0, 664.0},
    {FC::Geometric, {0.5}, 1e-100, 0.0, 332.0},
    {FC::Geometric, {0.5}, 1e-99, 0.0, 328.0},
    {FC::Geometric, {0.5}, 1e-20, 0.0, 66.0},
    {FC::Poisson, {5.0}, 1e-300, 0.0, 238.0},
    {FC::Poisson, {5.0}, 1e-200, 0.0, 176.0},
    {FC::Poisson, {5.0}, 1e-100, 0.0, 107.0},
    {FC::Poisson, {5.0}, 1e-99, 0.0, 106.0},
    {FC::Poisson, {5.0}, 1e-20, 0.0, 37.0},
    {FC::NegativeBinomial, {0.5, 3.0}, 1e-300, 0.0, 1013.0},
    {FC::NegativeBinomial, {0.5, 3.0}, 1e-200, 0.0, 680.0},
    {FC::NegativeBinomial, {0.5, 3.0}, 1e-100, 0.0, 346.0},
    {FC::NegativeBinomial, {0.5, 3.0}, 1e-99, 0.0, 342.0},
    {FC::NegativeBinomial, {0.5, 3.0}, 1e-20, 0.0, 76.0},
    {FC::LogarithmicSeries, {0.5}, 1e-300, 1.0, 988.0},
    {FC::LogarithmicSeries, {0.5}, 1e-200, 1.0, 656.0},
    {FC::LogarithmicSeries, {0.5}, 1e-100, 1.0, 325.0},
    {FC::LogarithmicSeries, {0.5}, 1e-99, 1.0, 322.0},
    {FC::LogarithmicSeries, {0.5}, 1e-20, 1.0, 61.0},
};

// The small shape whose percentile table fell as p rose (1.39848e-99 at
// 0.5 %, 9.4e-100 at 1 %): its true percentiles at the table's
// probabilities, all below 1e-99.
const FarRow kSmallShapeTable[] = {
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.001, 5.6607381470619625e-301, 1.5090841476947505},
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.005, 4.465535018910398e-231, 0.5560675876760038},
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.01, 5.660738147061936e-201, 0.26505255025158214},
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.025, 3.5226859973137726e-161, 0.04713795843159045},
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.05, 4.465535018910377e-131, 0.0033626239980747057},
    {FC::Gamma, {0.0, 1.0, 0.01}, 0.1, 5.6607381470619086e-101, 1.5035936230702913e-05},
};
// clang-format on

// Shapes whose far percentiles a double holds but once came out as the end
// or infinity: a small Johnson SB delta at both ends (the logit beyond the
// exponent bound), Student's t with one and two degrees of freedom (x of the
// inverse beta below the subnormals).
// clang-format off
const FarRow kFarShapeRows[] = {
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 0.05}, 1e-300, 1.63e-322, 1.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 0.05}, 1e-200, 4.340527418988041e-263, 1.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 0.05}, 1e-100, 1.663911214977814e-185, 1.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 0.05}, 1e-99, 1.4507348659095208e-184, 1.0},
    {FC::JohnsonSB, {0.0, 1.0, 0.0, 0.05}, 1e-20, 3.5345667670552803e-81, 1.0},
    {FC::JohnsonSB, {-1.0, 0.0, -3.0, 0.05}, 1e-300, -1.0, 0.0},
    {FC::JohnsonSB, {-1.0, 0.0, -3.0, 0.05}, 1e-200, -1.0, -3.8007875060148262e-289},
    {FC::JohnsonSB, {-1.0, 0.0, -3.0, 0.05}, 1e-100, -1.0, -1.4570056462124722e-211},
    {FC::JohnsonSB, {-1.0, 0.0, -3.0, 0.05}, 1e-99, -1.0, -1.2703375467155855e-210},
    {FC::JohnsonSB, {-1.0, 0.0, -3.0, 0.05}, 1e-20, -1.0, -3.095047193718911e-107},
    {FC::StudentT, {1.0}, 1e-300, -3.1830988618379066e+299, 3.1830988618379066e+299},
    {FC::StudentT, {1.0}, 1e-200, -3.183098861837907e+199, 3.183098861837907e+199},
    {FC::StudentT, {1.0}, 1e-100, -3.183098861837907e+99, 3.183098861837907e+99},
    {FC::StudentT, {1.0}, 1e-99, -3.183098861837907e+98, 3.183098861837907e+98},
    {FC::StudentT, {1.0}, 1e-20, -3.1830988618379067e+19, 3.1830988618379067e+19},
    {FC::StudentT, {2.0}, 1e-300, -7.071067811865475e+149, 7.071067811865475e+149},
    {FC::StudentT, {2.0}, 1e-200, -7.071067811865475e+99, 7.071067811865475e+99},
    {FC::StudentT, {2.0}, 1e-100, -7.071067811865475e+49, 7.071067811865475e+49},
    {FC::StudentT, {2.0}, 1e-99, -2.2360679774997897e+49, 2.2360679774997897e+49},
    {FC::StudentT, {2.0}, 1e-20, -7071067811.865476, 7071067811.865476},
};
// clang-format on

// The relative error of got; 0 and infinity (values that round to the end,
// or beyond the largest double) must be met exactly.
double Rel(double got, double want) {
    // This must come first: for two equal infinities or two zeros the quotient below would be NaN,
    // and a correct value would fail. Infinities of opposite sign are not equal and go on to the
    // next line.
    if (got == want) return 0.0;
    // An expected 0 or infinity has no usable relative error, so a miss is made infinite, which
    // exceeds every finite tolerance. Even 1e-320 in place of 0 fails: a value that should round
    // to the end must be the end itself.
    if (want == 0.0 || std::isinf(want)) return kInf;
    // The divisor is taken in absolute value because many lower percentiles are negative, such as
    // -37.05 for the normal. A NaN in got comes through as NaN, and since EXPECT_LE is false for
    // NaN, the row still fails. As a measure, an error of 1e-9 on 218.02 gives 4.6e-12, which is
    // within 1e-11.
    return std::fabs(got - want) / std::fabs(want);
}

// The largest relative error measured over these rows is 1.0e-12 (the
// inverse Gaussian and random walk, whose searches stop within 1e-9 in the
// logarithm of the tail), 1e-13 elsewhere; whole numbers exactly.
double Tolerance(int code) {
    // Integer division, so the codes 100 to 199 give 1 and get a tolerance of 0, which Rel meets
    // only when the two values are equal: 67 in place of 66 would be off by 0.015. Other codes get
    // ten times the largest error measured. A family of whole-number values with a code outside
    // that range would be held to 1e-11 instead of to equality.
    return code / 100 == 1 ? 0.0 : 1e-11;
}

// Checks one row four ways: the lower and the upper percentile against mpmath, then each vector
// form against the scalar result just obtained. It has to return void, because a fatal GoogleTest
// assertion such as ASSERT_TRUE leaves the function by a plain return. The callers set no trace,
// so each message carries the family code, and those of the percentile checks p as well.
void ExpectRow(const FarRow& r) {
    const std::unique_ptr<uCModel> m = Make(r.code, r.params);
    // A null model must stop here, before the calls below go through it. The assertion returns
    // from this function alone, so the loop of the calling test goes on with the next row.
    ASSERT_TRUE(m) << r.code;
    // The upper tail is asked for through its own function, since Quantile(1 - p) could not
    // express it: 1 - 1e-20 is already 1.0 as a double, and all of the far p would become the same
    // request.
    const double lower = m->Quantile(r.p), upper = m->UpperQuantile(r.p);
    // The comparison has to admit equality: with a tolerance of 0 an exact match gives 0 <= 0,
    // where a strict less-than would fail each whole-number family. It is not fatal, so the upper
    // tail and the vector forms are still checked after a miss.
    EXPECT_LE(Rel(lower, r.lower), Tolerance(r.code)) << r.code << " Q(" << r.p << ") = " << lower;
    EXPECT_LE(Rel(upper, r.upper), Tolerance(r.code)) << r.code << " upper Q(" << r.p << ") = " << upper;
    // The vector forms, where a family has them, give the same values.
    double v = 0.0;
    // A return of exactly 0.0 is taken as the sign that v was filled; any other result skips the
    // comparison, so a family without this form passes on its scalar values alone. The call is
    // given arrays of length one, the addresses of p and v.
    if (m->QuantileVector(&r.p, &v, 1) == 0.0) {
        // Compared with the scalar result and not with the table, and without a tolerance: both
        // forms must agree to the last bit, even where the scalar itself is off by a permitted
        // 1e-12. Equal infinities pass, and a NaN fails.
        EXPECT_EQ(v, lower) << r.code << " vector " << r.p;
    }
    // The upper form is tested separately, so a family may supply one vector form without the
    // other. v is reused and may still hold the lower value, which is why it is read only after a
    // return of 0.0.
    if (m->UpperQuantileVector(&r.p, &v, 1) == 0.0) {
        EXPECT_EQ(v, upper) << r.code << " upper vector " << r.p;
    }
}

} // namespace

// Runs the main table through ExpectRow. A row that fails does not end the loop, so one run
// reports the misses of all families together.
TEST(AdmittedModelsFarPercentiles, TrueValueAtEveryProbabilityADoubleHolds) {
    for (const FarRow& r : kRows)
        ExpectRow(r);
}

TEST(AdmittedModelsFarPercentiles, SmallShapeTableRisesWithP) {
    // Starting at 0 makes the first strict comparison a check of its own: a percentile flushed to
    // zero fails, although 0 is the lower end of this model.
    double previous = 0.0;
    // The rows are taken as they stand, so the table must stay sorted by rising p; a row inserted
    // out of order would fail the comparison with previous even if its percentile were right.
    for (const FarRow& r : kSmallShapeTable) {
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        const double x = m->Quantile(r.p);
        EXPECT_LE(Rel(x, r.lower), 1e-11) << r.p << ": " << x;
        // Strict, unlike the monotone tests below: these percentiles lie many powers of ten apart,
        // so two equal neighbours would already mean a floor or a cut value in place of the true
        // one.
        EXPECT_GT(x, previous) << r.p;
        // Keeps the computed value and not the table's, so the order is tested among the results
        // the program itself gives.
        previous = x;
        // The upper percentiles from the search on the tail itself, within
        // its 1e-7 in the probability, which the steep density here makes
        // 3e-7 in x.
        EXPECT_LE(Rel(m->UpperQuantile(r.p), r.upper), 1e-6) << r.p;
    }
}

// Every family's percentiles rise with p from 1e-300 to 1 - 1e-16 and fall
// with the upper-tail p, ends and far values included (ties only where the
// values round to one double).
TEST(AdmittedModelsFarPercentiles, PercentilesNeverFallAsPRises) {
    // Must stay in ascending order, since each value is compared with the one before it. The last
    // entry rounds to 1 - 2^-53, the largest double below 1, so it asks for the far upper end
    // without reaching p = 1. The list also takes in the middle, which lets a step between a
    // far-tail method and the ordinary one show as a fall.
    const double probs[] = {1e-300, 1e-200, 1e-100, 1e-99, 1e-50, 1e-20,    0.001, 0.005,
                            0.01,   0.025,  0.05,   0.1,   0.25,  0.5,      0.75,  0.9,
                            0.95,   0.975,  0.99,   0.995, 0.999, 1 - 1e-16};
    for (const FarRow& r : kRows) {
        // The table repeats each model once for each of its probabilities, and its 1e-300 row
        // stands for the model here. Both sides are the same literal, so comparing doubles with !=
        // is exact. A model added to the table without a 1e-300 row would be passed over by this
        // test without notice.
        if (r.p != 1e-300) continue; // one pass per model
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        // The two bounds start at opposite infinities because the sequences run in opposite
        // directions: Quantile rises with p while UpperQuantile falls. An upper percentile that is
        // itself infinite at 1e-300, as for the inverted Weibull of shape 0.5, still meets the
        // first bound.
        double previous = -kInf, previousUpper = kInf;
        for (double p : probs) {
            const double x = m->Quantile(p), y = m->UpperQuantile(p);
            // Equality has to pass, because many percentiles round to the end of the range: Pareto
            // {1, 1} gives 1.0 at each p from 1e-300 to 1e-20.
            EXPECT_GE(x, previous) << r.code << " at " << p;
            // Ties occur here too: for Beta {0, 1, 2, 3} the upper percentile rounds to 1.0 from
            // 1e-300 to 1e-99, and values beyond the largest double tie at infinity.
            EXPECT_LE(y, previousUpper) << r.code << " upper at " << p;
            // Updated after both checks, whether they passed or not. A NaN is carried on as well,
            // so it fails at its own p and again at the next one, where a comparison with NaN is
            // false.
            previous = x;
            previousUpper = y;
        }
    }
}

// The logistic quantile ln(p/(1 - p)) from the smaller tail on either side:
// near 1 the digits of 1 - p (exact there) are kept, near 1/2 those of
// 1 - 2p.  Values from mpmath at 40 digits at the doubles p:
//   from mpmath import mp, mpf, log; mp.dps = 40
//   for p in P: print(repr(p), repr(float(log(mpf(p) / (1 - mpf(p))))))
TEST(FarRoads, LogisticQuantileKeepsTheSmallerTailOnBothSides) {
    // One column of values serves both functions, since for the standard logistic law S(y) = p
    // gives y = ln((1 - p)/p), the negative of the quantile. The rows reach from 2^-53 below 1
    // through both sides of 1/2 down to 1e-10, so a formula that is accurate on one side alone
    // fails on the other.
    const struct {
        // z belongs to the double nearest to the written p, not to the decimal. The double 0.8 is
        // 4.4e-17 too large, which moves z by 6.25 times that, from ln 4 = 1.3862943611198906 to
        // ...908. For the same reason the rows 0.7 and 0.3 differ in the last digit: their doubles
        // do not add up to exactly 1.
        double p, z;
    } rows[] = {
        {1.0 - 0x1p-53, 36.7368005696771},
        {0.9999999999, 23.025850847100088},
        {0.999, 6.906754778648553},
        {0.8, 1.3862943611198908},
        {0.75, 1.0986122886681098},
        {0.7, 0.8472978603872034},
        {0.5 + 0x1p-40, 3.637978807091713e-12},
        {0.3, -0.8472978603872037},
        {0.25, -1.0986122886681098},
        {0.1, -2.197224577336219},
        {1e-10, -23.025850929840455},
    };
    // With location 0 and scale 1 the percentile is the bare logarithm, so no shift or scaling
    // adds rounding of its own. One model serves all rows.
    const std::unique_ptr<uCModel> m = Make(FC::Logistic, {0.0, 1.0});
    for (const auto& r : rows) {
        // The bound is about two units of 2^-52, tight enough to tell the formulas apart. At p =
        // 0.5 + 2^-40 the ratio p/(1 - p) rounds to 1 + 2^-38, and its plain logarithm is off by a
        // relative 2^-39 = 1.8e-12, thousands of times the bound.
        EXPECT_LE(Rel(m->Quantile(r.p), r.z), 4.5e-16) << r.p << ": " << m->Quantile(r.p);
        // Same p, opposite sign: here p is the upper tail, so a p near 1 asks for a point far down
        // on the left.
        EXPECT_LE(Rel(m->UpperQuantile(r.p), -r.z), 4.5e-16) << r.p << ": " << m->UpperQuantile(r.p);
    }
}

TEST(FarRoads, FarShapesTrueValueAtBothEnds) {
    // The row 1.63e-322 is in effect an exact test as well: it is 33 times the smallest subnormal,
    // so the next double is 3 % away, far outside 1e-11.
    for (const FarRow& r : kFarShapeRows)
        ExpectRow(r);
    // Monotone through the far rows and on up to the middle.
    for (const FarRow& r : kFarShapeRows) {
        // As above, the 1e-300 row stands for its model, so each model needs one to be covered by
        // this pass.
        if (r.p != 1e-300) continue;
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        double previous = -kInf;
        // The list adds points that the table does not hold, such as 1e-250 and 1e-150, to catch a
        // fall between two correct rows. It has to stay ascending.
        for (double p : {1e-300, 1e-250, 1e-200, 1e-150, 1e-100, 1e-50, 1e-20, 1e-5, 0.5}) {
            const double x = m->Quantile(p);
            // Ties must pass: Johnson SB {-1, 0, -3, 0.05} gives its end -1 at each tabulated p up
            // to 1e-20, and leaves it for a value close to 0 at p = 0.5.
            EXPECT_GE(x, previous) << r.code << " at " << p;
            previous = x;
        }
    }
}

// Inverse Gaussian and random walk laws with phi = lambda/mu near 1e-155, as
// a fit to values spread over 1e-80..1e80 gives them: their mass lies near y
// = phi and their upper tail reaches y = 1/phi, far beyond the 1e-99 at which
// the searches stopped (NaN at every probability from a start that
// overflowed, then the same value at every p; F at 1 was 0 for the random
// walk).  The true values against mpmath at 400 digits
// (make_small_shape_oracles.py beside this file), within the searches' 1e-8
// in y; F and S at 1 within 1e-12.
TEST(FarRoads, SmallShapeInverseGaussianPercentilesAreTrue) {
    // clang-format off
    const FarRow rows[] = {
        {FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78}, 1e-300, 2.1108215813424744e-81, 4.7204995729985814e+235},
        {FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78}, 1e-30, 2.183736704096375e-80, 1.846197339865986e-18},
        {FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78}, 0.001, 2.6783489052761865e-79, 1.8461963731991675e-72},
        {FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78}, 0.5, 6.374517081121424e-78, 6.374517081121424e-78},
        {FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78}, 0.999, 1.8461963731991675e-72, 2.6783489052761865e-79},
        {FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78}, 1e-300, 2.118419850559958e-236, 4.737491831801359e+80},
        {FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78}, 1e-30, 5.416539057913437e+17, 4.5793066450004905e+79},
        {FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78}, 0.001, 5.416541894008586e+71, 3.73364350712508e+78},
        {FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78}, 0.5, 1.5687462866192163e+77, 1.5687462866192163e+77},
        {FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78}, 0.999, 3.73364350712508e+78, 5.416541894008586e+71},
    };
    // clang-format on
    double worst = 0.0;
    // Far below mu the upper tail is S(x) = sqrt(2 lambda / (pi x)), so x = 2 lambda / (pi p^2):
    // with lambda = 2.9e-78, p = 0.001 gives 1.85e-72 and p = 1e-30 gives 1.85e-18, as in the
    // rows. The random walk rows are the reciprocals with the tails exchanged: 1 / 1.846e-72 =
    // 5.417e71 is its lower value at 0.001. The rows 0.001 and 0.999 mirror each other, and at 0.5
    // both columns hold the median.
    for (const FarRow& r : rows) {
        const std::unique_ptr<uCModel> m = Make(r.code, r.params);
        // This stands in the test body itself, so a null model ends the whole test, not one row as
        // in ExpectRow.
        ASSERT_TRUE(m);
        const double lower = m->Quantile(r.p), upper = m->UpperQuantile(r.p);
        EXPECT_LE(Rel(lower, r.lower), 1e-8) << r.code << " Q(" << r.p << ") = " << lower;
        EXPECT_LE(Rel(upper, r.upper), 1e-8) << r.code << " upper Q(" << r.p << ") = " << upper;
        // Gathers the largest error of the scalar results for the printed line below and decides
        // nothing: the two checks above have already passed or failed the row.
        worst = std::max({worst, Rel(lower, r.lower), Rel(upper, r.upper)});
        std::vector<double> ps = {r.p}, v(1);
        // Here the vector form is held to the mpmath value within 1e-8 and not to equality with
        // the scalar result, which is looser than ExpectRow. As there, a return other than 0.0
        // skips the check.
        if (m->QuantileVector(ps.data(), v.data(), 1) == 0.0) {
            EXPECT_LE(Rel(v[0], r.lower), 1e-8) << r.code << " vector " << r.p;
        }
    }
    // Printed on success too, so a maintainer can see how much of the 1e-8 is used before changing
    // a search or the bound.
    std::printf("largest relative error %g\n", worst);
    const std::unique_ptr<uCModel> ig = Make(FC::InverseGaussian, {0.0, 4.6e+77, 2.9e-78});
    const std::unique_ptr<uCModel> rw = Make(FC::RandomWalk, {0.0, 4.6e+77, 2.9e-78});
    // Exact equality is right: the tail beyond 1 is 1.36e-39, far below the spacing of doubles
    // near 1, so the true value rounds to 1.0.
    EXPECT_EQ(ig->Distribution(1.0), 1.0);
    // The small tail must be computed directly, since 1 - F would give 0 here. The value follows
    // from the tail formula at x = 1: sqrt(2 * 2.9e-78 / pi) = 1.3587e-39.
    EXPECT_LE(Rel(ig->Survival(1.0), 1.358748446131949e-39), 1e-12) << ig->Survival(1.0);
    // The same number as the survival above, because the random walk law with these parameters is
    // that of the reciprocal, and 1 is its own reciprocal: the values below 1 of one law are the
    // values above 1 of the other.
    EXPECT_LE(Rel(rw->Distribution(1.0), 1.358748446131949e-39), 1e-12) << rw->Distribution(1.0);
    // The mirror of the inverse Gaussian's F at 1: all but 1.36e-39 of the probability lies above
    // 1, which rounds to exactly 1.0.
    EXPECT_EQ(rw->Survival(1.0), 1.0);
}
