// Crystal Ball representation: the assumption cell, the formulas over Z, the Custom distribution's three
// columns, breakdown refused.

#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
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
     {"Use:", "Assumption | Binomial", "Prob. | 0.300000", "Trials | 10"}},
    {M(fc::Geometric, {0.25}),
     RepResult::Built,
     {"Use:", "Assumption | Geometric", "Prob. | 0.250000", "", "Then Use | =Z-1", "",
      "Where | Z is the name of the assumption cell"}},
    {M(fc::NegativeBinomial, {0.4, 5}),
     RepResult::Built,
     {"Use:", "Assumption | Neg. Binomial", "Prob. | 0.400000", "Shape | 5.000000", "",
      "Then Use | =Z-5.000000", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Poisson, {2.5}), RepResult::Built, {"Use:", "Assumption | Poisson", "Rate | 2.500000"}},
    {M(fc::DiscreteUniform, {1, 6}),
     RepResult::Built,
     {"Use:", "Assumption | Custom", "Use | Discrete Data Range feature", "Data | 1", " | 6", " | 1",
      " | 1"}},
    {M(fc::Bernoulli, {0.4, 1}, {0.4}),
     RepResult::Built,
     {"Use:", "Assumption | Binomial", "Prob. | 0.400000", "Trials | 1"}},
    {M(fc::LogarithmicSeries, {0.6}), RepResult::NotAvailable, {}},
    {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
    {M(fc::Beta, {0, 3, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 1.500000", "Beta | 2.500000", "Scale | 3.000000"}},
    // Z's mean and deviation with the digits that hold the Johnson SB within
    // 1e-6 of its own scale (0.37), a seventh decimal.
    {M(fc::JohnsonSB, {0, 3, 0.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Lognormal", "Mean | 1.4549914", "Std Dev | 0.7754236", "View | Linear", "",
      "Then Use | =3.000000/(1+Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::PowerFunction, {0, 3, 2, 1}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 2.000000", "Beta | 1.000000", "Scale | 3.000000"}},
    {M(fc::Uniform, {0, 6}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 0.000000", "Max | 6.000000"}},
    {M(fc::Triangular, {0, 4, 1}),
     RepResult::Built,
     {"Use:", "Assumption | Triangular", "Min | 0.000000", "Likeliest | 1.000000", "Max | 4.000000"}},
    {M(fc::Erlang, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 0.000000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::Exponential, {0, 4}), RepResult::Built, {"Use:", "Assumption | Exponential", "Rate | 0.250000"}},
    {M(fc::Gamma, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 0.000000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::InverseGaussian, {0, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::InvertedWeibull, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 0.000000", "Scale | 0.500000", "Shape | 3.000000", "",
      "Then Use | =1/Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Lognormal, {0, 1, 0.5}),
     RepResult::Built,
     {"Use:", "Assumption | Lognormal", "Mean | 3.080217", "Std Dev | 1.641572", "View | Linear"}},
    {M(fc::LogLaplace, {0, 2, 4}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 0.0", "Max | 2.0", "", "Then Use | =@EXP(0.6931472+@IF(Z<=1,",
      " | 0.250000*@LN(Z),", " | -0.250000*@LN(2.-Z)))", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::LogLogistic, {0, 2, 4}),
     RepResult::Built,
     {"Use:", "Assumption | Logistic", "Mean | 0.693147", "Scale | 0.250000", "", "Then Use | =@EXP(Z)", "",
      "Where | Z is the name of the assumption cell"}},
    {M(fc::PearsonV, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 0.000000", "Scale | 0.500000", "Shape | 3.000000", "",
      "Then Use | =1/Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::PearsonVI, {0, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 5.000000", "Beta | 3.000000", "Scale | 1.000000", "",
      "Then Use | =2.000000/Z-2.000000", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::RandomWalk, {0, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Rayleigh, {0, 2, 2}, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 0.000000", "Scale | 2.000000", "Shape | 2.000000"}},
    {M(fc::Wald, {0, 1, 3}, {0, 3}), RepResult::NotAvailable, {}},
    {M(fc::Weibull, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 0.000000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::ChiSquare, {0, 2, 2.5}, {0, 5}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 0.000000", "Scale | 2.000000", "Shape | 2.500000"}},
    {M(fc::F, {0, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 3.000000", "Beta | 2.000000", "Scale | 1.000000", "",
      "Then Use | =1.000000/Z-1.000000", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::ExtremeValueA, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | ExtremeValue", "Mode | 0.000000", "Scale | 2.000000", "End | Min"}},
    {M(fc::ExtremeValueB, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | ExtremeValue", "Mode | 0.000000", "Scale | 2.000000", "End | Max"}},
    {M(fc::JohnsonSU, {0, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | -0.250000", "Std Dev | 0.500000", "",
      "Then Use | =2.000000*@SINH(Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Laplace, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 0.0", "Max | 2.0", "", "Then Use | =@IF(Z<=1,",
      " | 2.000000*@LN(Z),", " | -2.000000*@LN(2.-Z))", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Logistic, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Logistic", "Mean | 0.000000", "Scale | 2.000000"}},
    {M(fc::Normal, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | 0.000000", "Std Dev | 2.000000"}},
    {M(fc::ExponentialPower, {0, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Error, {0, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | 0.000000", "Std Dev | 2.000000"}},
    {M(fc::Cauchy, {0, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | -0.5", "Max | 0.5", "", "Then Use | =2.000000*@TAN(3.14159*Z)",
      "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Beta, {1.5, 4.5, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 1.500000", "Beta | 2.500000", "Scale | 3.000000", "",
      "Then Use | =1.500000+Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::JohnsonSB, {1.5, 4.5, 0.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Lognormal", "Mean | 1.4549914", "Std Dev | 0.7754236", "View | Linear", "",
      "Then Use | =1.500000+3.000000/(1+Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::PowerFunction, {1.5, 4.5, 2, 1}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 2.000000", "Beta | 1.000000", "Scale | 3.000000", "",
      "Then Use | =1.500000+Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Uniform, {1.5, 7.5}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 1.500000", "Max | 7.500000"}},
    {M(fc::Triangular, {1.5, 5.5, 2.5}),
     RepResult::Built,
     {"Use:", "Assumption | Triangular", "Min | 1.500000", "Likeliest | 2.500000", "Max | 5.500000"}},
    {M(fc::Erlang, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 1.500000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::Exponential, {1.5, 4}),
     RepResult::Built,
     {"Use:", "Assumption | Exponential", "Rate | 0.250000", "", "Then Use | =1.500000+Z", "",
      "Where | Z is the name of the assumption cell"}},
    {M(fc::Gamma, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 1.500000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::InverseGaussian, {1.5, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::InvertedWeibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 0.000000", "Scale | 0.500000", "Shape | 3.000000", "",
      "Then Use | =1.500000+1/Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Lognormal, {1.5, 1, 0.5}),
     RepResult::Built,
     {"Use:", "Assumption | Lognormal", "Mean | 3.080217", "Std Dev | 1.641572", "View | Linear", "",
      "Then Use | =1.500000+Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::LogLaplace, {1.5, 2, 4}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 0.0", "Max | 2.0", "",
      "Then Use | =1.500000+@EXP(0.6931472+@IF(Z<=1,", " | 0.250000*@LN(Z),", " | -0.250000*@LN(2.-Z)))", "",
      "Where | Z is the name of the assumption cell"}},
    {M(fc::LogLogistic, {1.5, 2, 4}),
     RepResult::Built,
     {"Use:", "Assumption | Logistic", "Mean | 0.693147", "Scale | 0.250000", "",
      "Then Use | =1.500000+@EXP(Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::PearsonV, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 0.000000", "Scale | 0.500000", "Shape | 3.000000", "",
      "Then Use | =1.500000+1/Z", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::PearsonVI, {1.5, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 5.000000", "Beta | 3.000000", "Scale | 1.000000", "",
      "Then Use | =2.000000/Z-0.500000", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::RandomWalk, {1.5, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Rayleigh, {1.5, 2, 2}, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 1.500000", "Scale | 2.000000", "Shape | 2.000000"}},
    {M(fc::Wald, {1.5, 1, 3}, {1.5, 3}), RepResult::NotAvailable, {}},
    {M(fc::Weibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Weibull", "Loc. | 1.500000", "Scale | 2.000000", "Shape | 3.000000"}},
    {M(fc::ChiSquare, {1.5, 2, 2.5}, {1.5, 5}),
     RepResult::Built,
     {"Use:", "Assumption | Gamma", "Loc. | 1.500000", "Scale | 2.000000", "Shape | 2.500000"}},
    {M(fc::F, {1.5, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "Assumption | Beta", "Alpha | 3.000000", "Beta | 2.000000", "Scale | 1.000000", "",
      "Then Use | =1.000000/Z+0.500000", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::ExtremeValueA, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | ExtremeValue", "Mode | 1.500000", "Scale | 2.000000", "End | Min"}},
    {M(fc::ExtremeValueB, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | ExtremeValue", "Mode | 1.500000", "Scale | 2.000000", "End | Max"}},
    {M(fc::JohnsonSU, {1.5, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | -0.250000", "Std Dev | 0.500000", "",
      "Then Use | =1.500000+2.000000*@SINH(Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Laplace, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | 0.0", "Max | 2.0", "", "Then Use | =1.500000+@IF(Z<=1,",
      " | 2.000000*@LN(Z),", " | -2.000000*@LN(2.-Z))", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Logistic, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Logistic", "Mean | 1.500000", "Scale | 2.000000"}},
    {M(fc::Normal, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | 1.500000", "Std Dev | 2.000000"}},
    {M(fc::ExponentialPower, {1.5, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Error, {1.5, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "Assumption | Normal", "Mean | 1.500000", "Std Dev | 2.000000"}},
    {M(fc::Cauchy, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Assumption | Uniform", "Min | -0.5", "Max | 0.5", "",
      "Then Use | =1.500000+2.000000*@TAN(3.14159*Z)", "", "Where | Z is the name of the assumption cell"}},
    {M(fc::Pareto, {2, 3}),
     RepResult::Built,
     {"Use:", "Assumption | Pareto", "Loc. | 2.000000", "Shape | 3.000000"}},
    {M(fc::StudentT, {4.6}), RepResult::NotAvailable, {}},
};
} // namespace

TEST(CrystalBall, EveryFamilyAtLocationZeroAndNot) {
    // The derived fields can be recomputed by hand. Lognormal {0, 1, 0.5} has mean exp(1 + 0.125)
    // = 3.080217 and deviation 3.080217 * sqrt(exp(0.25) - 1) = 1.641572. Johnson SU with shapes
    // 0.5 and 2 uses a normal of mean -0.5/2 = -0.25 and deviation 1/2 = 0.5. Johnson SB with the
    // same shapes uses a lognormal with log mean 0.25 and log deviation 0.5, so its mean is
    // exp(0.375) = 1.4549914. Inverted Weibull and Pearson V invert the scale, 1/2 = 0.5, because
    // the formula then takes 1/Z. The 4 selects the Crystal Ball representation throughout these
    // tests.
    CheckGoldens(4, kGoldens);
}

// Spot checks with parameters chosen so that the expected text can be worked out by hand, followed
// by the refusals. ModelRows gives one string per sheet row, with filled cells joined by " | " and
// a blank row as an empty string. Blank rows therefore count when a test indexes a single row.
TEST(CrystalBall, DocumentedCases) {
    const std::vector<std::string> whereZ = {"", "Where | Z is the name of the assumption cell"};
    // Both parameters have a field of their own, so a location of 10 goes straight into Mean and
    // no formula follows.
    EXPECT_EQ(
        ModelRows(4, M(fc::Normal, {10, 2})),
        (std::vector<std::string>{"Use:", "Assumption | Normal", "Mean | 10.000000", "Std Dev | 2.000000"}));
    // The model holds the mean 4 and the assumption wants a rate, hence 1/4 = 0.25. At location 0
    // the cell can be used as it is, so the rows end after the rate.
    EXPECT_EQ(ModelRows(4, M(fc::Exponential, {0, 4})),
              (std::vector<std::string>{"Use:", "Assumption | Exponential", "Rate | 0.250000"}));
    // The exponential assumption offers only a rate, so a location of 1 has to be added outside
    // the cell. That brings in the formula and the Where row that explains Z, each after a blank
    // row.
    EXPECT_EQ(ModelRows(4, M(fc::Exponential, {1, 4})),
              (std::vector<std::string>{"Use:", "Assumption | Exponential", "Rate | 0.250000", "",
                                        "Then Use | =1.000000+Z", "",
                                        "Where | Z is the name of the assumption cell"}));
    // The assumption counts from 1 and the model from 0, so the formula takes one off. Row 4 is
    // the formula because the blank row after Prob. is row 3.
    EXPECT_EQ(ModelRows(4, M(fc::Geometric, {0.25}))[4], "Then Use | =Z-1");
    // The same shift for the negative binomial is the shape itself: with Shape 5 the lowest Z is
    // 5, and Z-5 starts at 0. The extra Shape row moves the formula down to row 5.
    EXPECT_EQ(ModelRows(4, M(fc::NegativeBinomial, {0.4, 5}))[5], "Then Use | =Z-5.000000");
    // A discrete uniform goes through the Custom distribution. The range ends 1 and 6 come first,
    // and the label Data stands only on the first of the four rows, so the others begin with an
    // empty cell.
    EXPECT_EQ(ModelRows(4, M(fc::DiscreteUniform, {1, 6})),
              (std::vector<std::string>{"Use:", "Assumption | Custom", "Use | Discrete Data Range feature",
                                        "Data | 1", " | 6", " | 1", " | 1"}));
    // The logistic assumption describes the logarithm of the variable. A scale of e gives the mean
    // ln(e) = 1 and a shape of 4 gives the scale 1/4 = 0.25. The location 2 must stay outside
    // @EXP, since it shifts the variable and not its logarithm.
    EXPECT_EQ(ModelRows(4, M(fc::LogLogistic, {2, std::exp(1.0), 4})),
              (std::vector<std::string>{"Use:", "Assumption | Logistic", "Mean | 1.000000",
                                        "Scale | 0.250000", "", "Then Use | =2.000000+@EXP(Z)", "",
                                        "Where | Z is the name of the assumption cell"}));
    // Laplace is drawn by inversion from a uniform Z on 0 to 2, with one branch for each side of
    // the location. Z = 0.5 gives 3 + 2 ln(0.5) = 1.613706 and Z = 1.5 gives 3 - 2 ln(0.5) =
    // 4.386294, equally far from 3. The formula spans three rows, and the two continuation rows
    // have an empty label cell.
    EXPECT_EQ(ModelRows(4, M(fc::Laplace, {3, 2})),
              (std::vector<std::string>{"Use:", "Assumption | Uniform", "Min | 0.0", "Max | 2.0", "",
                                        "Then Use | =3.000000+@IF(Z<=1,", " | 2.000000*@LN(Z),",
                                        " | -2.000000*@LN(2.-Z))", "",
                                        "Where | Z is the name of the assumption cell"}));
    // The three Pearson VI cases take the constant L - S through its signs. Here it is 0 - 2 = -2,
    // written with a minus and without a separate location term.
    EXPECT_EQ(ModelRows(4, M(fc::PearsonVI, {0, 2, 3, 5}))[6], "Then Use | =2.000000/Z-2.000000");
    // With L = S = 2 the constant is 0 and the term is left out altogether, so no "+0.000000"
    // trails the formula.
    EXPECT_EQ(ModelRows(4, M(fc::PearsonVI, {2, 2, 3, 5}))[6], "Then Use | =2.000000/Z");
    // With L = 3 the constant is 3 - 2 = 1 and needs an explicit plus sign.
    EXPECT_EQ(ModelRows(4, M(fc::PearsonVI, {3, 2, 3, 5}))[6], "Then Use | =2.000000/Z+1.000000");
    RecordingNotifier quiet;
    auto rep = CreateRepresentation(4);
    // The mean is exp(66 + 9/2) = exp(70.5) and the variance grows as exp(2 * 66 + 2 * 9) =
    // exp(150). Both still fit a double, so overflow is not what refuses this model.
    EXPECT_EQ(rep->RepresentModel(M(fc::Lognormal, {0, 66, 3})), RepResult::NotFeasible);
    // The lognormal behind a Johnson SB has log mean 1/0.1 = 10 and log deviation 1/0.1 = 10. Its
    // mean is then exp(10 + 50) = exp(60) and its variance grows as exp(20 + 200) = exp(220). A
    // small second shape is enough to cause the refusal, however ordinary the range 0 to 1 looks.
    EXPECT_EQ(rep->RepresentModel(M(fc::JohnsonSB, {0, 1, 1, 0.1})), RepResult::NotFeasible); // b^2 = 100
    // One parameter list serves all seven families although it does not suit each of them;
    // Student's t, for one, has a single parameter in the table above. The answer must therefore
    // depend on the family code alone. The calls also go to the object that has just refused two
    // models, so a refusal must not affect the next call. The streamed code tells which family
    // failed.
    for (int code : {fc::LogarithmicSeries, fc::Hypergeometric, fc::InverseGaussian, fc::RandomWalk, fc::Wald,
                     fc::ExponentialPower, fc::StudentT})
        EXPECT_EQ(rep->RepresentModel(M(code, {0, 1, 2})), RepResult::NotAvailable) << code;
}

// The Pearson Type VI is written as S/Z - S + L = L + S (1 - Z) / Z with Z
// from the beta assumption.  With Z ~ Beta(alpha, beta),
// P(S (1 - Z) / Z <= x) = 1 - I_(S / (x + S))(alpha, beta); the model's
// distribution function is I_(x / (x + S))(Shape #1, Shape #2).  The fields
// (Alpha = Shape #2, Beta = Shape #1) make the two agree (Boost.Math's
// incomplete beta); the shapes in their own order would not.
TEST(CrystalBall, PearsonVIShapesGiveTheModelsDistribution) {
    // The two shapes must differ. With equal shapes, exchanging them would change nothing and the
    // last check in the loop could not hold.
    const double s = 2.0, a1 = 3.0, a2 = 5.0;
    const auto rows = ModelRows(4, M(fc::PearsonVI, {0, s, a1, a2}));
    // The loop below computes with (a2, a1) and never reads the rows again. These two assertions
    // tie that order to the fields actually written, so they have to stop the test when they fail.
    ASSERT_EQ(rows[2], "Alpha | 5.000000");
    ASSERT_EQ(rows[3], "Beta | 3.000000");
    // The points lie on both sides of the scale 2, so x / (x + s) runs from about 0.09 to 0.86 and
    // covers both tails as well as the middle.
    for (double x : {0.2, 0.7, 1.5, 4.0, 12.0}) {
        // ibeta is the regularized incomplete beta function, already a probability. At x = 4 the
        // argument is 4/6, and I_(2/3)(3, 5) = 1 - 99/2187 = 0.954733.
        const double model = boost::math::ibeta(a1, a2, x / (x + s));
        // The formula decreases in Z, so small x belongs to large Z and the complement is needed.
        // At x = 4, I_(1/3)(5, 3) = 99/2187 = 0.045267, and 1 minus that is the model's 0.954733.
        EXPECT_NEAR(1.0 - boost::math::ibeta(a2, a1, s / (x + s)), model, 1e-14) << x;
        // The counter-check shows that the points can tell the two orders apart. At x = 4 the
        // unswapped shapes give 1 - 939/2187 = 0.570645, off by 0.38 and far above the 0.001 asked
        // for.
        EXPECT_GT(std::fabs(1.0 - boost::math::ibeta(a1, a2, s / (x + s)) - model), 1e-3) << x;
    }
}

// The model holds cumulative probabilities while the Custom distribution takes the weight of each
// row, so the third column is a difference of neighbours. Continuous data give one row per
// interval, with its two ends, and discrete data one row per value.
TEST(CrystalBall, EmpiricalCustomDistribution) {
    EmpiricalRun continuous;
    RunEmpirical(4, EmpiricalModel(fc::EmpiricalContinuous, {1, 4, 9}, {0, 0.5, 1}), continuous);
    // A model that was not built leaves nothing worth comparing, so the test stops here before the
    // table is read.
    ASSERT_EQ(continuous.code, RepResult::Built);
    // This is a reference into the run, so the run has to outlive it.
    const ReportTable& t = continuous.f.table;
    // The title is checked by its cell because the row list below starts under it. Three values
    // make two intervals: 1 to 4 with weight 0.5 - 0 and 4 to 9 with weight 1 - 0.5.
    EXPECT_EQ(t.Text(2, 2), "Crystal Ball Representation");
    EXPECT_EQ(TallRows(t), (std::vector<std::string>{"Use the Data button of the Custom Distribution",
                                                     "Col 1 | Col 2 | Col 3", "1.000000 | 4.000000 | 0.50000",
                                                     "4.000000 | 9.000000 | 0.50000"}));
    EXPECT_EQ(t.Cols(), 6);
    EXPECT_EQ(t.ColWidth(5), 15.0);
    // This row count belongs to a table with two data rows.
    EXPECT_EQ(t.Rows(), 11);

    // An interval without probability writes no row.
    EmpiricalRun gap;
    // The weights are 0.5 - 0, 0.5 - 0.5 = 0 and 1 - 0.5, so the interval from 2 to 4 drops out.
    // The size of 4 below is the instruction, the headings and the two intervals that remain.
    RunEmpirical(4, EmpiricalModel(fc::EmpiricalCondensed, {1, 2, 4, 9}, {0, 0.5, 0.5, 1}), gap);
    EXPECT_EQ(TallRows(gap.f.table).back(), "4.000000 | 9.000000 | 0.50000");
    EXPECT_EQ(TallRows(gap.f.table).size(), 4u);

    EmpiricalRun discrete;
    // The first value has no predecessor, so its cumulative 0.2 is its weight. The others are 0.5
    // - 0.2 = 0.3 and 1.0 - 0.5 = 0.5.
    RunEmpirical(4, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), discrete);
    // A single value has no upper end, so the second column stays empty but keeps its place, and
    // the weight remains in column 3. Whole values are written without decimals here, unlike the
    // interval ends above.
    EXPECT_EQ(
        TallRows(discrete.f.table),
        (std::vector<std::string>{"Use the Data button of the Custom Distribution", "Col 1 | Col 2 | Col 3",
                                  "1 |  | 0.20000", "2 |  | 0.30000", "3 |  | 0.50000"}));
}

// Both models are gammas, a family that this package builds on its own in the table above. The
// refusal therefore concerns breakdowns as such and not the distribution.
TEST(CrystalBall, BreakdownRefused) {
    BreakdownRun run;
    RunBreakdown(4, RepModelData(fc::Gamma, {0, 1, 2}), RepModelData(fc::Gamma, {0, 1, 2}), run);
    EXPECT_EQ(run.code, RepResult::BreakdownSpreadsheet);
    // The whole log is compared, so a missing warning fails the test and so does a second one.
    EXPECT_EQ(run.log, std::vector<std::string>{"warning: " + RefusalText(6)});
}

// A lognormal whose exponents pass the bound is refused through the callers'
// road with the "not feasible" message.
TEST(CrystalBall, LognormalBeyondTheBoundRefusedWithItsMessage) {
    // The mean's exponent is 80 + 9/2 = 84.5. The expected row list is empty because a refused
    // model has no rows to show.
    const Golden refused[] = {{M(fc::Lognormal, {0, 80, 3}), RepResult::NotFeasible, {}}};
    CheckGoldens(4, refused);
}
