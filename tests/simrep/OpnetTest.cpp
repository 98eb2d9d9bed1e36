// OPNET Modeler: every family code at location 0 and not 0, the refusals
// (breakdown pairs with their message), the loader rows, the two C arrays of
// empirical models wrapped at 60 characters.  Derived values come from
// data/package_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kOpnet = 9;

const std::vector<std::string> kNote = {
    "The use of this distribution is explained in the UOPNET.C file,",
    "which File > Simulation-Software Files saves to a folder you choose."};
std::vector<std::string> Loader(const std::string& load,
                                const std::string& main = "op_dist_outcome(gen_dist)") {
    return {"First do:", load, "Then use:", main};
}
} // namespace

TEST(OpnetPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("RVBinomial(10, 0.300000)", kNote)},
        {Model(fc::Geometric, {0.25}), 0, UseRow("RVGeometric(0.250000)", kNote)},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("RVNegBinom(0.400000, 3.000000)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, Loader("gen_dist = op_dist_load(\"poisson\",  2.500000,  0.0)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, Loader("gen_dist = op_dist_load(\"uniform_int\", 1, 6)")},
        {Model(fc::Bernoulli, {0.4, 1}), 0, Loader("gen_dist = op_dist_load(\"bernoulli\", 0.400000, 0.0)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("RVLogSeries(0.600000)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("RVBeta(2.000000, 5.000000, 1.500000, 2.500000)", kNote)},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         UseRow("RVBeta(0.000000, 1.000000, 2.000000, 1.000000)", kNote)},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("RVJohnsonSB(1.000000, 4.000000, 0.500000, 1.500000)", kNote)},
        {Model(fc::Uniform, {1, 7}), 0, Loader("gen_dist = op_dist_load(\"uniform\",  1.000000, 7.000000)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("RVTriangular(0.000000, 1.000000, 4.000000)", kNote)},
        {Model(fc::Erlang, {0, 2, 3}), 0, Loader("gen_dist = op_dist_load(\"erlang\", 2.000000, 6.000000);")},
        {Model(fc::Erlang, {1, 2, 3}), 0,
         Loader("gen_dist = op_dist_load(\"erlang\", 2.000000, 6.000000);",
                "1.000000 + op_dist_outcome(gen_dist)")},
        {Model(fc::Exponential, {0, 2}), 0,
         Loader("gen_dist = op_dist_load(\"exponential\", 2.000000, 0.0);")},
        {Model(fc::Exponential, {3, 2}), 0,
         Loader("gen_dist = op_dist_load(\"exponential\", 2.000000, 0.0);",
                "3.000000 + op_dist_outcome(gen_dist)")},
        // The location is an argument: nothing in front.
        {Model(fc::Gamma, {1, 2, 3}), 0, UseRow("RVGamma(1.000000, 2.000000, 3.000000)", kNote)},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("RVInvGauss(1.500000, 2.000000, 3.000000)", kNote)},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("RVInvGauss(0.000000, 1.000000, 3.000000)", kNote)},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("RVInvWeibull(1.500000, 2.000000, 3.000000)", kNote)},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("RVLognormal(1.500000, 1.000000, 0.500000)", kNote)},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0, UseRow("RVLogLaplace(1.500000, 2.000000, 4.000000)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0, UseRow("RVLogLogis(0.000000, 2.000000, 3.000000)", kNote)},
        {Model(fc::Pareto, {2, 3}), 0, UseRow("RVPareto(0.693147, 3.000000)", kNote)},
        {Model(fc::PearsonV, {1, 2, 3}), 0, UseRow("RVPearson5(1.000000, 2.000000, 3.000000)", kNote)},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("RVPearson6(1.000000, 1.500000, 2.000000, 3.000000)", kNote)},
        {Model(fc::F, {0, 1, 2, 3}), 0, UseRow("RVPearson6(0.000000, 1.000000, 2.000000, 3.000000)", kNote)},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0, UseRow("RVRandomWalk(1.500000, 2.000000, 3.000000)", kNote)},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("RVWeibull(0.000000, 2.000000, 2.000000)", kNote)},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("RVWeibull(1.500000, 2.000000, 3.000000)", kNote)},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0,
         Loader("gen_dist = op_dist_load(\"chi_square\", 5.000000, 0.0);")},
        {Model(fc::ChiSquare, {1, 2, 2.5}), 0,
         Loader("gen_dist = op_dist_load(\"chi_square\", 5.000000, 0.0);",
                "1.000000 + op_dist_outcome(gen_dist)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("RVExtValA(1.000000, 2.000000)", kNote)},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("RVExtValB(1.000000, 2.000000)", kNote)},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("RVJohnsonSU(1.000000, 2.000000, -0.700000, 1.500000)", kNote)},
        {Model(fc::Laplace, {1, 2}), 0, UseRow("RVLaplace(1.000000, 2.000000)", kNote)},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("RVLogistic(1.000000, 2.000000)", kNote)},
        // Mean and variance.
        {Model(fc::Normal, {10, 2}), 0, Loader("gen_dist = op_dist_load(\"normal\", 10.000000, 4.000000);")},
        {Model(fc::Error, {10, 2}), 0, Loader("gen_dist = op_dist_load(\"normal\", 10.000000, 4.000000);")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("RVExpPower(1.000000, 2.000000, 3.000000)", kNote)},
        {Model(fc::StudentT, {4.6}), 0, UseRow("RVStudentT(4.600000)", kNote)},
        {Model(fc::Cauchy, {1, 2}), 0, UseRow("RVCauchy(1.000000, 2.000000)", kNote)},
    };
    ExpectGoldens(kOpnet, cases);
}

TEST(OpnetPackage, EmpiricalArrays) {
    auto rep = CreateRepresentation(kOpnet);
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    EXPECT_EQ(TextCells(f.table),
              (CellList{{2, 2, "OPNET Modeler Representation"},
                        {4, 2, "First Do:"},
                        {7, 3, "Place the following arrays in the RVIEmpirical function "},
                        {8, 3, "found in the UOPNET.C file."},
                        {10, 3, "MyProb[3] = {0.2000,0.5000,1.0000};"},
                        {11, 3, "MyData[3] = {1,2,3};"},
                        {15, 2, "Then Use:"},
                        {18, 3, "RVIEmpirical "},
                        {22, 2, "Where:"},
                        {25, 3, "Documentation on the use of this function may be found in the "},
                        {26, 3, "UOPNET.C file, which is located in the Simulation-Software Files "},
                        {27, 3, "item in the Files menu."}}));
    EXPECT_EQ(f.table.Rows(), 29); // the last frame line

    // Thirty points: rows of at most 60 characters.
    std::vector<double> values, probs;
    // Four decimals where they hold the thirtieths, more where they do not.
    const std::string allProbs =
        "MyProb[30] = {0.0333333,0.0666667,0.1000,0.133333,0.166667,0.2000,0.233333,0.266667,0.3000,0.333333,"
        "0.366667,0.4000,0.433333,0.466667,0.5000,0.533333,0.566667,0.6000,0.633333,0.666667,0.7000,0.733333,"
        "0.76667,0.8000,0.83333,0.86667,0.9000,0.93333,0.96667,1.0000};";
    for (int j = 1; j <= 30; ++j) {
        values.push_back(j * 1.5);
        probs.push_back(j / 30.0);
    }
    const RepModelData continuous = EmpiricalModel(fc::EmpiricalContinuous, values, probs);
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    EXPECT_EQ(g.table.Text(7, 3), "Place the following arrays in the RVEmpirical function ");
    std::string joined;
    int r = 10;
    for (; g.table.Text(r, 3).rfind("MyData", 0) != 0; ++r) {
        EXPECT_LE(g.table.Text(r, 3).size(), 60u);
        joined += g.table.Text(r, 3);
    }
    EXPECT_GT(r, 11); // more than one row
    EXPECT_EQ(joined, allProbs);
    EXPECT_TRUE(g.table.Text(r - 1, 3).ends_with("};"));
}

TEST(OpnetPackage, BreakdownRefused) {
    RecordingNotifier notes;
    std::unique_ptr<uCSimulation> object;
    const int code = RunBreakdownRepresentation(
        kOpnet, GammaModel(0, 1, 2), GammaModel(0, 2, 3), "Machine 1", [&]() -> RepTable* { return nullptr; },
        object);
    EXPECT_EQ(code, RepResult::BreakdownCommunication);
    EXPECT_EQ(notes.log,
              (std::vector<std::string>{"warning: Machine-breakdown models are not appropriate for "
                                        "simulations of communication systems."}));
}
