// @Risk representation: whole cell formulas with the location and factor folded in, the first-do cell,
// RiskCumul/RiskDiscrete over the listed points, breakdown refused.

#include <gtest/gtest.h>

#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// Every family at location (or lower end) 0 and 1.5.
const Golden kGoldens[] = {
    {M(fc::Binomial, {0.3, 10}),
     RepResult::Built,
     {"Use:", "=RiskBinomial(10, 0.300000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Geometric, {0.25}),
     RepResult::Built,
     {"Use:", "=RiskGeomet(0.250000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::NegativeBinomial, {0.4, 5}),
     RepResult::Built,
     {"Use:", "=RiskNegBin(5, 0.400000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Poisson, {2.5}),
     RepResult::Built,
     {"Use:", "=RiskPoisson(2.500000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::DiscreteUniform, {1, 6}),
     RepResult::Built,
     {"Use:", "=@TRUNC(RiskUniform(1, 7))", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Bernoulli, {0.4, 1}, {0.4}),
     RepResult::Built,
     {"Use:", "=RiskBinomial(1, 0.400000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::LogarithmicSeries, {0.6}), RepResult::NotAvailable, {}},
    {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
    {M(fc::Beta, {0, 3, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "=3.000000*RiskBeta(1.500000, 2.500000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::JohnsonSB, {0, 3, 0.5, 2}),
     RepResult::Built,
     {"Use:", "=3.000000/(1.0+RiskLognorm2(0.250000, 0.500000))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PowerFunction, {0, 3, 2, 1}),
     RepResult::Built,
     {"Use:", "=3.000000*RiskBeta(2.000000, 1.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Uniform, {0, 6}),
     RepResult::Built,
     {"Use:", "=RiskUniform(0.000000, 6.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Triangular, {0, 4, 1}),
     RepResult::Built,
     {"Use:", "=RiskTriang(0.000000, 1.000000, 4.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Erlang, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=RiskErlang(3.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Exponential, {0, 4}),
     RepResult::Built,
     {"Use:", "=RiskExpon(4.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Gamma, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=RiskGamma(3.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::InverseGaussian, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=RiskInvGauss(2.000000, 3.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::InvertedWeibull, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=1./RiskWeibull(3.000000, 0.500000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Lognormal, {0, 1, 0.5}),
     RepResult::Built,
     {"Use:", "=RiskLognorm2(1.000000, 0.500000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::LogLaplace, {0, 2, 4}),
     RepResult::Built,
     {"First do:", "=RiskUniform(0.0, 2.0)", "Then use:", "=@EXP(0.6931472+@IF(Z<=1,", "0.250000*@LN(Z),",
      "-0.250000*@LN(2.-Z)))", "Where:", "Z is the name of the \"first-do\" cell.",
      "The @Risk for Excel format is shown above."}},
    {M(fc::LogLogistic, {0, 2, 4}),
     RepResult::Built,
     {"Use:", "=RiskLogLogistic(0.000000, 2.000000, 4.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PearsonV, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=RiskPearson5(3.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PearsonVI, {0, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "=RiskPearson6(3.000000, 5.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::RandomWalk, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=1./RiskInvGauss(2.000000, 3.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Rayleigh, {0, 2, 2}, {0, 2}),
     RepResult::Built,
     {"Use:", "=RiskRayleigh(1.414214)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Wald, {0, 1, 3}, {0, 3}),
     RepResult::Built,
     {"Use:", "=RiskInvGauss(1.000000, 3.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Weibull, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "=RiskWeibull(3.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ChiSquare, {0, 2, 2.5}, {0, 5}),
     RepResult::Built,
     {"Use:", "=RiskChisq(5)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::F, {0, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "=RiskPearson6(2.000000, 3.000000, 1.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExtremeValueA, {0, 2}),
     RepResult::Built,
     {"Use:", "=0.-RiskExtValue(-0.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExtremeValueB, {0, 2}),
     RepResult::Built,
     {"Use:", "=RiskExtValue(0.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::JohnsonSU, {0, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "=2.000000*@SINH(RiskNormal(-0.250000, 0.500000))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Laplace, {0, 2}),
     RepResult::Built,
     {"First do:", "=RiskUniform(0.0, 2.0)", "Then use:", "=@IF(Z<=1,", "2.000000*@LN(Z),",
      "-2.000000*@LN(2.-Z))", "Where:", "Z is the name of the \"first-do\" cell.",
      "The @Risk for Excel format is shown above."}},
    {M(fc::Logistic, {0, 2}),
     RepResult::Built,
     {"Use:", "=RiskLogistic(0.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Normal, {0, 2}),
     RepResult::Built,
     {"Use:", "=RiskNormal(0.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExponentialPower, {0, 2, 3}),
     RepResult::Built,
     {"First do:", "=@EXP(1.500000*@LN(RiskGamma(1.500000, 4.000000)))",
      "Then use:", "=@IF(RiskUniform(0.0, 1.0)<=0.5,0.000000-Z,0.000000+Z)",
      "Where:", "Z is the name of the \"first-do\" cell.", "The @Risk for Excel format is shown above."}},
    {M(fc::Error, {0, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "=RiskErf(0.353553)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Cauchy, {0, 2}),
     RepResult::Built,
     {"Use:", "=2.000000*@TAN(3.14159*RiskUniform(-0.5,0.5))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Beta, {1.5, 4.5, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "=1.500000+3.000000*RiskBeta(1.500000, 2.500000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::JohnsonSB, {1.5, 4.5, 0.5, 2}),
     RepResult::Built,
     {"Use:", "=1.500000+3.000000/(1.0+RiskLognorm2(0.250000, 0.500000))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PowerFunction, {1.5, 4.5, 2, 1}),
     RepResult::Built,
     {"Use:", "=1.500000+3.000000*RiskBeta(2.000000, 1.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Uniform, {1.5, 7.5}),
     RepResult::Built,
     {"Use:", "=RiskUniform(1.500000, 7.500000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Triangular, {1.5, 5.5, 2.5}),
     RepResult::Built,
     {"Use:", "=RiskTriang(1.500000, 2.500000, 5.500000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Erlang, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskErlang(3.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Exponential, {1.5, 4}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskExpon(4.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Gamma, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskGamma(3.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::InverseGaussian, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskInvGauss(2.000000, 3.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::InvertedWeibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+1./RiskWeibull(3.000000, 0.500000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Lognormal, {1.5, 1, 0.5}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskLognorm2(1.000000, 0.500000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::LogLaplace, {1.5, 2, 4}),
     RepResult::Built,
     {"First do:", "=RiskUniform(0.0, 2.0)", "Then use:", "=1.500000+@EXP(0.6931472+@IF(Z<=1,",
      "0.250000*@LN(Z),", "-0.250000*@LN(2.-Z)))", "Where:", "Z is the name of the \"first-do\" cell.",
      "The @Risk for Excel format is shown above."}},
    {M(fc::LogLogistic, {1.5, 2, 4}),
     RepResult::Built,
     {"Use:", "=RiskLogLogistic(1.500000, 2.000000, 4.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PearsonV, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskPearson5(3.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::PearsonVI, {1.5, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskPearson6(3.000000, 5.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::RandomWalk, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+1./RiskInvGauss(2.000000, 3.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Rayleigh, {1.5, 2, 2}, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskRayleigh(1.414214)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Wald, {1.5, 1, 3}, {1.5, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskInvGauss(1.000000, 3.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Weibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskWeibull(3.000000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ChiSquare, {1.5, 2, 2.5}, {1.5, 5}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskChisq(5)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::F, {1.5, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskPearson6(2.000000, 3.000000, 1.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExtremeValueA, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=0.-RiskExtValue(-1.500000, 2.000000)",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExtremeValueB, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=RiskExtValue(1.500000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::JohnsonSU, {1.5, 2, 0.5, 2}),
     RepResult::Built,
     {"Use:", "=1.500000+2.000000*@SINH(RiskNormal(-0.250000, 0.500000))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Laplace, {1.5, 2}),
     RepResult::Built,
     {"First do:", "=RiskUniform(0.0, 2.0)", "Then use:", "=1.500000+@IF(Z<=1,", "2.000000*@LN(Z),",
      "-2.000000*@LN(2.-Z))", "Where:", "Z is the name of the \"first-do\" cell.",
      "The @Risk for Excel format is shown above."}},
    {M(fc::Logistic, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=RiskLogistic(1.500000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Normal, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=RiskNormal(1.500000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::ExponentialPower, {1.5, 2, 3}),
     RepResult::Built,
     {"First do:", "=@EXP(1.500000*@LN(RiskGamma(1.500000, 4.000000)))",
      "Then use:", "=@IF(RiskUniform(0.0, 1.0)<=0.5,1.500000-Z,1.500000+Z)",
      "Where:", "Z is the name of the \"first-do\" cell.", "The @Risk for Excel format is shown above."}},
    {M(fc::Error, {1.5, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "=1.500000+RiskErf(0.353553)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Cauchy, {1.5, 2}),
     RepResult::Built,
     {"Use:", "=1.500000+2.000000*@TAN(3.14159*RiskUniform(-0.5,0.5))",
      "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::Pareto, {2, 3}),
     RepResult::Built,
     {"Use:", "=RiskPareto(3.000000, 2.000000)", "Where:", "The @Risk for Excel format is shown above."}},
    {M(fc::StudentT, {4.6}),
     RepResult::Built,
     {"Use:", "=RiskStudent(5)", "Where:", "The @Risk for Excel format is shown above."}},
};
} // namespace

TEST(AtRisk, EveryFamilyAtLocationZeroAndNot) {
    CheckGoldens(18, kGoldens);
}

TEST(AtRisk, DocumentedCases) {
    const std::string shown = "The @Risk for Excel format is shown above.";
    EXPECT_EQ(ModelRows(18, M(fc::Beta, {2, 5, 1.5, 2.5})),
              (std::vector<std::string>{"Use:", "=2.000000+3.000000*RiskBeta(1.500000, 2.500000)",
                                        "Where:", shown}));
    EXPECT_EQ(ModelRows(18, M(fc::Beta, {0, 1, 1.5, 2.5}))[1], "=RiskBeta(1.500000, 2.500000)");
    EXPECT_EQ(ModelRows(18, M(fc::PowerFunction, {0, 1, 2, 1}))[1], "=RiskBeta(2.000000, 1.000000)");
    EXPECT_EQ(ModelRows(18, M(fc::Gamma, {0, 2, 3}))[1], "=RiskGamma(3.000000, 2.000000)");
    EXPECT_EQ(ModelRows(18, M(fc::Gamma, {1, 2, 3}))[1], "=1.000000+RiskGamma(3.000000, 2.000000)");
    EXPECT_EQ(ModelRows(18, M(fc::DiscreteUniform, {1, 6}))[1], "=@TRUNC(RiskUniform(1, 7))");
    EXPECT_EQ(ModelRows(18, M(fc::Laplace, {3, 2})),
              (std::vector<std::string>{"First do:", "=RiskUniform(0.0, 2.0)", "Then use:",
                                        "=3.000000+@IF(Z<=1,", "2.000000*@LN(Z),", "-2.000000*@LN(2.-Z))",
                                        "Where:", "Z is the name of the \"first-do\" cell.", shown}));
    EXPECT_EQ(ModelRows(18, M(fc::ChiSquare, {0, 2, 2.5}, {0, 5}))[1], "=RiskChisq(5)");
    EXPECT_EQ(ModelRows(18, M(fc::StudentT, {4.6}))[1], "=RiskStudent(5)");
    auto rep = CreateRepresentation(18);
    EXPECT_EQ(rep->RepresentModel(M(fc::LogarithmicSeries, {0.6})), RepResult::NotAvailable);
    EXPECT_EQ(rep->RepresentModel(M(fc::Hypergeometric, {50, 20, 10})), RepResult::NotAvailable);
}

TEST(AtRisk, EmpiricalCumulAndDiscrete) {
    EmpiricalRun continuous;
    RunEmpirical(18, EmpiricalModel(fc::EmpiricalContinuous, {1, 4, 9}, {0, 0.5, 1}), continuous);
    ASSERT_EQ(continuous.code, RepResult::Built);
    const ReportTable& t = continuous.f.table;
    EXPECT_EQ(t.Text(2, 2), "@Risk Representation");
    EXPECT_EQ(TextCells(t), (CellList{{2, 2, "@Risk Representation"},
                                      {4, 2, "Use:"},
                                      {7, 3, "=RiskCumul(1.000000,9.000000,<Col 1 range>,<Col 2 range>)"},
                                      {9, 3, "Col 1"},
                                      {9, 4, "Col 2"},
                                      {10, 3, "4.000000"},
                                      {10, 4, "0.500000"},
                                      {13, 2, "Where:"},
                                      {16, 3, "The @Risk for Excel format is shown above."}}));
    EXPECT_EQ(t.RowHeight(12), RepRowHeight::Spacer); // the frame closes two rows below the last point
    EXPECT_EQ(t.Cell(12, 3).borders, kBorderTop);
    EXPECT_EQ(t.Rows(), 18);

    EmpiricalRun discrete;
    RunEmpirical(18, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}, 10), discrete);
    EXPECT_EQ(discrete.f.table.Text(7, 3), "=RiskDiscrete(<Col 1 range>,<Col 2 range>)");
    EXPECT_EQ(Column3(discrete.f.table, 10, 12), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(discrete.f.table.Text(10, 4), "2");
    EXPECT_EQ(discrete.f.table.Text(11, 4), "3");
    EXPECT_EQ(discrete.f.table.Text(12, 4), "5");
}

// The writer sizes the table for the points it lists: a fresh window with
// no rows still receives every point, and the table ends with the last row.
TEST(AtRisk, EmpiricalSizesItsTable) {
    std::vector<double> values, probs;
    for (int i = 1; i <= 600; ++i) {
        values.push_back(i);
        probs.push_back((i - 1) / 599.0);
    }
    EmpiricalRun run;
    RunEmpirical(18, EmpiricalModel(fc::EmpiricalContinuous, values, probs), run);
    ASSERT_EQ(run.code, RepResult::Built);
    const ReportTable& t = run.f.table;
    EXPECT_EQ(t.Text(10, 3), "2.000000");
    EXPECT_EQ(t.Text(10 + 597, 3), "599.000000"); // the last interior point
    EXPECT_EQ(t.Text(10 + 598 + 2, 2), "Where:");
    EXPECT_EQ(t.Rows(), 10 + 598 + 2 + 5);
}

TEST(AtRisk, BreakdownRefused) {
    BreakdownRun run;
    RunBreakdown(18, RepModelData(fc::Gamma, {0, 1, 2}), RepModelData(fc::Gamma, {0, 1, 2}), run);
    EXPECT_EQ(run.code, RepResult::BreakdownSpreadsheet);
    EXPECT_EQ(run.log, std::vector<std::string>{"warning: " + RefusalText(6)});
    EXPECT_EQ(run.f.table.Rows(), 0);
}

// The package's error-function distribution has no location of its own
// (RiskErf(h) is a normal of mean 0), so a located Error model carries its
// location in front of the call.
TEST(AtRisk, ErrorKeepsItsLocation) {
    EXPECT_EQ(ModelRows(18, M(fc::Error, {0, 2}))[1], "=RiskErf(0.353553)");
    EXPECT_EQ(ModelRows(18, M(fc::Error, {-3, 0.5}))[1], "=-3.000000+RiskErf(1.414214)");
}
