// AutoMod representation: blank-separated calls, set statements and RV functions with their note, the
// continuous/oneof tables and the MTBF/MTTR rows.

#include <gtest/gtest.h>

#include <cmath>

#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// Every family at location (or lower end) 0 and 1.5.
const Golden kGoldens[] = {
    {M(fc::Binomial, {0.3, 10}),
     RepResult::Built,
     {"Use:", "RVBinomial(10, 0.300000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Geometric, {0.25}),
     RepResult::Built,
     {"Use:", "RVGeometric(0.250000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::NegativeBinomial, {0.4, 5}),
     RepResult::Built,
     {"Use:", "RVNegBinom(5, 0.400000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Poisson, {2.5}),
     RepResult::Built,
     {"Use:", "RVPoisson(2.500000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::DiscreteUniform, {1, 6}),
     RepResult::Built,
     {"Use:", "RVDUniform(1, 6, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Bernoulli, {0.4, 1}, {0.4}),
     RepResult::Built,
     {"Use:", "RVBinomial(1, 0.400000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::LogarithmicSeries, {0.6}),
     RepResult::Built,
     {"Use:", "RVLogSeries(0.600000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
    {M(fc::Beta, {0, 3, 1.5, 2.5}),
     RepResult::Built,
     {"First do:", "set <temp1> to gamma 1.500000, 1.", "set <temp2> to gamma 2.500000, 1.",
      "set <temp3> to <temp1>/(<temp1> + <temp2>)", "Then use:", "3.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::JohnsonSB, {0, 3, 0.5, 2}),
     RepResult::Built,
     {"Use:", "RVJohnsonSB(0.000000, 3.000000, 0.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::PowerFunction, {0, 3, 2, 1}),
     RepResult::Built,
     {"First do:", "set <temp1> to gamma 2.000000, 1.", "set <temp2> to gamma 1.000000, 1.",
      "set <temp3> to <temp1>/(<temp1> + <temp2>)", "Then use:", "3.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::Uniform, {0, 6}), RepResult::Built, {"Use:", "uniform 3.000000, 3.000000"}},
    {M(fc::Triangular, {0, 4, 1}), RepResult::Built, {"Use:", "triangular 0.000000, 1.000000, 4.000000"}},
    {M(fc::Erlang, {0, 2, 3}), RepResult::Built, {"Use:", "gamma 3.000000, 2.000000"}},
    {M(fc::Exponential, {0, 4}), RepResult::Built, {"Use:", "exponential 4.000000"}},
    {M(fc::Gamma, {0, 2, 3}), RepResult::Built, {"Use:", "gamma 3.000000, 2.000000"}},
    {M(fc::InverseGaussian, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "RVInvGauss(0.000000, 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::InvertedWeibull, {0, 2, 3}), RepResult::Built, {"Use:", "1./(weibull 3.000000, 0.500000)"}},
    {M(fc::Lognormal, {0, 1, 0.5}), RepResult::Built, {"Use:", "lognormal 1.000000, 0.500000"}},
    {M(fc::LogLaplace, {0, 2, 4}),
     RepResult::Built,
     {"Use:", "EXP(RVLaplace(0.6931472, 0.250000, <stream>))",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::LogLogistic, {0, 2, 4}),
     RepResult::Built,
     {"First do:", "set <temp> to EXP(LOG(1./(uniform 0.5,0.5)-1.)/4.000000)",
      "Then use:", "2.000000 * (<temp>)", "Where:", "<temp> is a temporary real variable"}},
    {M(fc::PearsonV, {0, 2, 3}), RepResult::Built, {"Use:", "1./(gamma 3.000000, 0.500000)"}},
    {M(fc::PearsonVI, {0, 2, 3, 5}),
     RepResult::Built,
     {"First do:", "set <temp1> to (gamma 3.000000, 1.)", "set <temp2> to (gamma 5.000000, 1.)",
      "set <temp3> to <temp1>/<temp2>", "Then use:", "2.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::RandomWalk, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "1./RVInvGauss(0., 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Rayleigh, {0, 2, 2}, {0, 2}), RepResult::Built, {"Use:", "weibull 2.000000, 2.000000"}},
    {M(fc::Wald, {0, 1, 3}, {0, 3}),
     RepResult::Built,
     {"Use:", "RVInvGauss(0.000000, 1.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Weibull, {0, 2, 3}), RepResult::Built, {"Use:", "weibull 3.000000, 2.000000"}},
    {M(fc::ChiSquare, {0, 2, 2.5}, {0, 5}), RepResult::Built, {"Use:", "gamma 2.500000, 2.000000"}},
    {M(fc::F, {0, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"First do:", "set <temp1> to (gamma 2.000000, 1.)", "set <temp2> to (gamma 3.000000, 1.)",
      "set <temp3> to <temp1>/<temp2>", "Then use:", "<temp3>",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::ExtremeValueA, {0, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to log( weibull 0.500000, 1.000000 )", "Then use:", "<temp>"}},
    {M(fc::ExtremeValueB, {0, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to -log( weibull 0.500000, 1.000000 )", "Then use:", "<temp>"}},
    {M(fc::JohnsonSU, {0, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "RVJohnsonSU(0.000000, 2.000000, 0.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Laplace, {0, 2}),
     RepResult::Built,
     {"Use:", "RVLaplace(0.000000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Logistic, {0, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to LOG((1./(1.-(uniform 0.5, 0.5)))-1.)", "Then use:", "2.000000 * (<temp>)",
      "Where:", "<temp> is a temporary real variable"}},
    {M(fc::Normal, {0, 2}), RepResult::Built, {"Use:", "normal 0.000000, 2.000000"}},
    {M(fc::ExponentialPower, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "RVExpPower(0.000000, 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Error, {0, 2}, {0.35355339059327373}), RepResult::Built, {"Use:", "normal 0.000000, 2.000000"}},
    {M(fc::Cauchy, {0, 2}),
     RepResult::Built,
     {"Use:", "RVCauchy(0.000000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Beta, {1.5, 4.5, 1.5, 2.5}),
     RepResult::Built,
     {"First do:", "set <temp1> to gamma 1.500000, 1.", "set <temp2> to gamma 2.500000, 1.",
      "set <temp3> to <temp1>/(<temp1> + <temp2>)", "Then use:", "1.500000 + 3.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::JohnsonSB, {1.5, 4.5, 0.5, 2}),
     RepResult::Built,
     {"Use:", "RVJohnsonSB(1.500000, 4.500000, 0.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::PowerFunction, {1.5, 4.5, 2, 1}),
     RepResult::Built,
     {"First do:", "set <temp1> to gamma 2.000000, 1.", "set <temp2> to gamma 1.000000, 1.",
      "set <temp3> to <temp1>/(<temp1> + <temp2>)", "Then use:", "1.500000 + 3.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::Uniform, {1.5, 7.5}), RepResult::Built, {"Use:", "uniform 4.500000, 3.000000"}},
    {M(fc::Triangular, {1.5, 5.5, 2.5}),
     RepResult::Built,
     {"Use:", "triangular 1.500000, 2.500000, 5.500000"}},
    {M(fc::Erlang, {1.5, 2, 3}), RepResult::Built, {"Use:", "1.500000 + gamma 3.000000, 2.000000"}},
    {M(fc::Exponential, {1.5, 4}), RepResult::Built, {"Use:", "1.500000 + exponential 4.000000"}},
    {M(fc::Gamma, {1.5, 2, 3}), RepResult::Built, {"Use:", "1.500000 + gamma 3.000000, 2.000000"}},
    {M(fc::InverseGaussian, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "RVInvGauss(1.500000, 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::InvertedWeibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "1.500000 + 1./(weibull 3.000000, 0.500000)"}},
    {M(fc::Lognormal, {1.5, 1, 0.5}), RepResult::Built, {"Use:", "1.500000 + lognormal 1.000000, 0.500000"}},
    {M(fc::LogLaplace, {1.5, 2, 4}),
     RepResult::Built,
     {"Use:", "1.500000 + EXP(RVLaplace(0.6931472, 0.250000, <stream>))",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::LogLogistic, {1.5, 2, 4}),
     RepResult::Built,
     {"First do:", "set <temp> to EXP(LOG(1./(uniform 0.5,0.5)-1.)/4.000000)",
      "Then use:", "1.500000 + 2.000000 * (<temp>)", "Where:", "<temp> is a temporary real variable"}},
    {M(fc::PearsonV, {1.5, 2, 3}), RepResult::Built, {"Use:", "1.500000 + 1./(gamma 3.000000, 0.500000)"}},
    {M(fc::PearsonVI, {1.5, 2, 3, 5}),
     RepResult::Built,
     {"First do:", "set <temp1> to (gamma 3.000000, 1.)", "set <temp2> to (gamma 5.000000, 1.)",
      "set <temp3> to <temp1>/<temp2>", "Then use:", "1.500000 + 2.000000 * (<temp3>)",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::RandomWalk, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "1.500000 + 1./RVInvGauss(0., 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Rayleigh, {1.5, 2, 2}, {1.5, 2}),
     RepResult::Built,
     {"Use:", "1.500000 + weibull 2.000000, 2.000000"}},
    {M(fc::Wald, {1.5, 1, 3}, {1.5, 3}),
     RepResult::Built,
     {"Use:", "RVInvGauss(1.500000, 1.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Weibull, {1.5, 2, 3}), RepResult::Built, {"Use:", "1.500000 + weibull 3.000000, 2.000000"}},
    {M(fc::ChiSquare, {1.5, 2, 2.5}, {1.5, 5}),
     RepResult::Built,
     {"Use:", "1.500000 + gamma 2.500000, 2.000000"}},
    {M(fc::F, {1.5, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"First do:", "set <temp1> to (gamma 2.000000, 1.)", "set <temp2> to (gamma 3.000000, 1.)",
      "set <temp3> to <temp1>/<temp2>", "Then use:", "1.500000 + <temp3>",
      "Where:", "<temp1>, <temp2>, and <temp3> are temporary real variables"}},
    {M(fc::ExtremeValueA, {1.5, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to log( weibull 0.500000, 4.481689 )", "Then use:", "<temp>"}},
    {M(fc::ExtremeValueB, {1.5, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to -log( weibull 0.500000, 0.223130 )", "Then use:", "<temp>"}},
    {M(fc::JohnsonSU, {1.5, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "RVJohnsonSU(1.500000, 2.000000, 0.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Laplace, {1.5, 2}),
     RepResult::Built,
     {"Use:", "RVLaplace(1.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Logistic, {1.5, 2}),
     RepResult::Built,
     {"First do:", "set <temp> to LOG((1./(1.-(uniform 0.5, 0.5)))-1.)",
      "Then use:", "1.500000 + 2.000000 * (<temp>)", "Where:", "<temp> is a temporary real variable"}},
    {M(fc::Normal, {1.5, 2}), RepResult::Built, {"Use:", "normal 1.500000, 2.000000"}},
    {M(fc::ExponentialPower, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "RVExpPower(1.500000, 2.000000, 3.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Error, {1.5, 2}, {0.35355339059327373}), RepResult::Built, {"Use:", "normal 1.500000, 2.000000"}},
    {M(fc::Cauchy, {1.5, 2}),
     RepResult::Built,
     {"Use:", "RVCauchy(1.500000, 2.000000, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
    {M(fc::Pareto, {2, 3}),
     RepResult::Built,
     {"First do:", "set <temp> to EXP(0.6931472-LOG(uniform 0.5,0.5)/3.000000)", "Then use:", "<temp>",
      "Where:", "<temp> is a temporary real variable"}},
    {M(fc::StudentT, {4.6}),
     RepResult::Built,
     {"Use:", "RVStudentT(5, <stream>)",
      "Note:", "The use of this distribution is explained in the UAUTOMOD.C file,",
      "which File > Simulation-Software Files saves to a folder you choose. "}},
};
} // namespace

// Runs the whole golden table above: each entry pairs a model with the result code and the exact
// text rows it must give. Families with a location or lower end appear twice, so both forms of the
// shift are pinned. Gamma at 0 gives "gamma 3.000000, 2.000000", while at 1.5 the same call gains
// the prefix "1.500000 + ". Families whose call takes the location itself, such as Normal or
// RVLaplace, show it as an argument in both entries. The discrete families, Pareto and StudentT
// appear once.
TEST(AutoMod, EveryFamilyAtLocationZeroAndNot) {
    // Several golden rows hold derived numbers, so changing a model's parameters means recomputing
    // its text. InvertedWeibull with scale 2 prints 1/2 = 0.500000, and LogLaplace {0, 2, 4}
    // prints ln 2 = 0.6931472 and 1/4 = 0.250000. ExtremeValueA at 1.5 puts the location into the
    // weibull scale as e^1.5 = 4.481689, and ExtremeValueB uses e^-1.5 = 0.223130. StudentT rounds
    // 4.6 to 5. F has scale 1 and so shows a bare <temp3>, where PearsonVI with scale 2 shows
    // "2.000000 * (<temp3>)". Hypergeometric expects NotAvailable and no rows.
    CheckGoldens(2, kGoldens);
}

// Spot checks with parameters that mostly differ from the golden table, so a representation cannot
// pass by matching one set of numbers only. Some cases compare the complete row list, where an
// extra or missing row also fails; others index a single row, counting the heading "Use:" or
// "First do:" as row 0.
TEST(AutoMod, DocumentedCases) {
    const std::string note1 = "The use of this distribution is explained in the UAUTOMOD.C file,";
    // The blank before the closing quote is part of the expected text. The comparison is exact, so
    // trimming it here would make the Binomial check fail.
    const std::string note2 = "which File > Simulation-Software Files saves to a folder you choose. ";
    // The model lists the probability first and the number of trials second, but the call is
    // written the other way round. {0.3, 10} therefore becomes "10, 0.300000", with the trials as
    // a whole number and the probability with six decimals. An RV function brings the two note
    // rows with it, unlike the built-in calls checked below.
    EXPECT_EQ(
        ModelRows(2, M(fc::Binomial, {0.3, 10})),
        (std::vector<std::string>{"Use:", "RVBinomial(10, 0.300000, <stream>)", "Note:", note1, note2}));
    // The location 5 goes straight into the call as its first argument, so no "5.000000 + " prefix
    // may appear even though it is not zero. The list ends after the call: a built-in distribution
    // has no note rows.
    EXPECT_EQ(ModelRows(2, M(fc::Normal, {5, 2})),
              (std::vector<std::string>{"Use:", "normal 5.000000, 2.000000"}));
    // The model holds the two ends of the range, but the text gives its midpoint and half-width.
    // For {2, 6} these are (2 + 6) / 2 = 4 and (6 - 2) / 2 = 2. Printing the ends unchanged would
    // give "2.000000, 6.000000" and fail.
    EXPECT_EQ(ModelRows(2, M(fc::Uniform, {2, 6}))[1], "uniform 4.000000, 2.000000");
    // Here location is 1, scale 2 and shape 4. "uniform 0.5,0.5" is midpoint and half-width, thus
    // a draw U between 0 and 1, and <temp> becomes (1/U - 1)^(1/4). With U = 0.5 the logarithm is
    // 0 and <temp> is 1, so the final expression gives 1 + 2 * 1 = 3, the median. The shape
    // belongs in the set statement, and the location and scale in the row after "Then use:".
    EXPECT_EQ(
        ModelRows(2, M(fc::LogLogistic, {1, 2, 4})),
        (std::vector<std::string>{"First do:", "set <temp> to EXP(LOG(1./(uniform 0.5,0.5)-1.)/4.000000)",
                                  "Then use:", "1.000000 + 2.000000 * (<temp>)",
                                  "Where:", "<temp> is a temporary real variable"}));
    // Only the start of the row is compared, because the point is the minus sign that separates
    // this family from ExtremeValueA, whose row begins "set <temp> to log(". The weibull arguments
    // for these same parameters, 0.500000 and 1.000000, are pinned by the golden table.
    EXPECT_TRUE(ModelRows(2, M(fc::ExtremeValueB, {0, 2}))[1].starts_with("set <temp> to -log( weibull "));
    // Row 5 is the final expression: rows 0 to 4 are "First do:", three set statements and "Then
    // use:". The factor is the width of the range, 5 - 2 = 3, not the upper end. <temp3> is a
    // ratio between 0 and 1, so the result runs from 2 to 5.
    EXPECT_EQ(ModelRows(2, M(fc::Beta, {2, 5, 1.5, 2.5}))[5], "2.000000 + 3.000000 * (<temp3>)");
    // The model order is location, scale, shape, but the gamma call takes shape before scale, so
    // {1, 3, 2} prints 2 and then 3. The two values differ on purpose of the check: with equal
    // ones a swap would go unnoticed.
    EXPECT_EQ(ModelRows(2, M(fc::Gamma, {1, 3, 2}))[1], "1.000000 + gamma 2.000000, 3.000000");
}

// A Pareto variate with minimum Location and shape Scale: e^(ln(Location) -
// ln(U) / Scale), set with "to" like every other temporary.
TEST(AutoMod, ParetoSetsAParetoVariate) {
    // Using e as the minimum makes its logarithm exactly 1, which separates the logged value from
    // the raw one in the text. For U = 0.25 the expression is e^(1 + 1.3863 / 2), which is 2e, the
    // same as e / 0.25^(1/2). The logarithm is written with seven significant digits, so it reads
    // 1.000000 here but 0.6931472 for the minimum 2 in the golden table. The minimum is already
    // inside the exponent, and no location prefix follows in the "Then use:" row.
    EXPECT_EQ(
        ModelRows(2, M(fc::Pareto, {std::exp(1.0), 2})),
        (std::vector<std::string>{"First do:", "set <temp> to EXP(1.000000-LOG(uniform 0.5,0.5)/2.000000)",
                                  "Then use:", "<temp>", "Where:", "<temp> is a temporary real variable"}));
}

// Both models are given as values with cumulative probabilities, but the two tables use them
// differently. The continuous one prints the cumulative figures as they are, and the discrete one
// prints the probability of each single value.
TEST(AutoMod, EmpiricalTables) {
    EmpiricalRun continuous;
    RunEmpirical(2, EmpiricalModel(fc::EmpiricalContinuous, {1, 2.5, 4}, {0, 0.5, 1}), continuous);
    // Stops the test here if the build failed, so the rows below are not read from a table that
    // was not built.
    ASSERT_EQ(continuous.code, RepResult::Built);
    // Each pair is cumulative probability, colon, value, with four decimals for the first and six
    // for the second. Pairs are joined by commas without blanks, and the first one,
    // 0.0000:1.000000, carries the lower end of the range.
    EXPECT_EQ(
        TallRows(continuous.f.table),
        (std::vector<std::string>{"Use:", "continuous(0.0000:1.000000,0.5000:2.500000,1.0000:4.000000)"}));
    EmpiricalRun discrete;
    RunEmpirical(2, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.25, 0.75, 1}), discrete);
    // The probabilities are differences of neighbouring cumulative figures: 0.25, then 0.75 - 0.25
    // = 0.5, then 1 - 0.75 = 0.25. Pairs are separated by blanks here, not commas, and the
    // whole-number values have no decimals.
    EXPECT_EQ(TallRows(discrete.f.table),
              (std::vector<std::string>{"Use:", "oneof(0.2500:1 0.5000:2 0.2500:3)"}));
    // The table is taller than the two strings TallRows returned for it, so the full height is
    // checked separately. A layout change can break this line while the text above still matches.
    EXPECT_EQ(discrete.f.table.Rows(), 9);
}

// Checks the two-row breakdown table, in which the TallRows strings show label and expression
// joined by " | ". Unlike the single-model gamma rows, the arguments have no blank after the
// comma, and a shifted gamma is put in parentheses.
TEST(AutoMod, BreakdownMtbfAndMttr) {
    BreakdownRun run;
    // The argument order is the reverse of the row order: the first model becomes the MTTR row and
    // the second the MTBF row. The first, with location 0.5, scale 2 and shape 1.5, gives
    // "0.500000 + (gamma 1.500000,2.000000)". The second has location 0 and gives a bare gamma
    // with shape 2 and scale 3.
    RunBreakdown(2, RepModelData(fc::Gamma, {0.5, 2.0, 1.5}), RepModelData(fc::Gamma, {0.0, 3.0, 2.0}), run);
    ASSERT_EQ(run.code, RepResult::Built);
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{"Use:", "MTBF | gamma 2.000000,3.000000",
                                        "MTTR | 0.500000 + (gamma 1.500000,2.000000)"}));
    // Both minimums 0: neither " + (" nor ")".
    BreakdownRun plain;
    // Differs from the first run only in the first model's location, 0 in place of 0.5, so a
    // change in the MTTR text comes from the shift alone.
    RunBreakdown(2, RepModelData(fc::Gamma, {0.0, 2.0, 1.5}), RepModelData(fc::Gamma, {0.0, 3.0, 2.0}),
                 plain);
    // Row 0 is "Use:" and row 1 is MTBF, which makes MTTR row 2. Comparing the full string also
    // catches a closing parenthesis left behind after the prefix is dropped.
    EXPECT_EQ(TallRows(plain.f.table)[2], "MTTR | gamma 1.500000,2.000000");
}
