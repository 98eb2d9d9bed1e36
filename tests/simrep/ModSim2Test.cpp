// MODSIM II (made directly; no package number makes it): every family code
// at location 0 and not 0, the Hypergeometric refusal, the three blocks of
// empirical models with their file data, and the breakdown pair with the
// locations inside the calls.  Derived values come from data/package_values.py.

#include "simrep/ModSim2.h"
#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

std::vector<std::string> Ask(const std::string& call) {
    return {"Use:",
            "ASK <obj> TO TELL " + call,
            "Where:",
            "<obj> is an object of type UniRandObj",
            "Note:",
            "UniRandObj is defined by the (D/I)UNIRAND.MOD files,",
            "which File > Simulation-Software Files saves to a folder you choose."};
}

using ModSim2Package = DirectPackage<uCS_ModSim2>;
} // namespace

TEST_F(ModSim2Package, EveryFamilyGolden) {
    const std::vector<Golden> cases = {
        // The number of trials first, as an integer.
        {M(fc::Binomial, {0.3, 10}), 0, Ask("Binomial(10, 0.300000)")},
        {M(fc::Bernoulli, {0.3, 1}), 0, Ask("Binomial(1, 0.300000)")},
        {M(fc::Geometric, {0.25}), 0, Ask("Geometric(0.250000)")},
        {M(fc::NegativeBinomial, {0.4, 3}), 0, Ask("NegBinomial(3, 0.400000)")},
        {M(fc::Poisson, {2.5}), 0, Ask("Poisson(2.500000)")},
        {M(fc::DiscreteUniform, {1, 6}), 0, Ask("UniformInt(1, 6)")},
        {M(fc::LogarithmicSeries, {0.6}), 0, Ask("LogSeries(0.600000)")},
        {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {M(fc::Beta, {2, 5, 1.5, 2.5}), 0, Ask("Beta(2.000000, 5.000000, 1.500000, 2.500000)")},
        {M(fc::PowerFunction, {0, 1, 2, 1}), 0, Ask("Beta(0.000000, 1.000000, 2.000000, 1.000000)")},
        {M(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0, Ask("JohnsonSB(1.000000, 4.000000, 0.500000, 1.500000)")},
        {M(fc::Uniform, {1, 7}), 0, Ask("UniformReal(1.000000, 7.000000)")},
        {M(fc::Triangular, {0, 4, 1}), 0, Ask("Triangular(0.000000, 1.000000, 4.000000)")},
        {M(fc::Erlang, {0, 2, 3}), 0, Ask("Gamma(0.000000, 2.000000, 3.000000)")},
        // The documented case.
        {M(fc::Gamma, {1, 2, 3}), 0, Ask("Gamma(1.000000, 2.000000, 3.000000)")},
        {M(fc::ChiSquare, {0, 2, 2.5}), 0, Ask("Gamma(0.000000, 2.000000, 2.500000)")},
        {M(fc::Exponential, {2, 3}), 0, Ask("Exponential(2.000000, 3.000000)")},
        {M(fc::InverseGaussian, {1.5, 2, 3}), 0, Ask("InvGaussian(1.500000, 2.000000, 3.000000)")},
        {M(fc::Wald, {0, 1, 3}), 0, Ask("InvGaussian(0.000000, 1.000000, 3.000000)")},
        {M(fc::InvertedWeibull, {1.5, 2, 3}), 0, Ask("InvWeibull(1.500000, 2.000000, 3.000000)")},
        {M(fc::Lognormal, {0, 1, 0.5}), 0, Ask("Lognormal(0.000000, 1.000000, 0.500000)")},
        {M(fc::LogLaplace, {1.5, 2, 4}), 0, Ask("LogLaplace(1.500000, 2.000000, 4.000000)")},
        {M(fc::LogLogistic, {0, 2, 3}), 0, Ask("LogLogistic(0.000000, 2.000000, 3.000000)")},
        {M(fc::Pareto, {1.5, 2}), 0, Ask("Pareto(1.500000, 2.000000)")},
        {M(fc::PearsonV, {1.5, 2, 3}), 0, Ask("Pearson5(1.500000, 2.000000, 3.000000)")},
        {M(fc::PearsonVI, {1, 1.5, 2, 3}), 0, Ask("Pearson6(1.000000, 1.500000, 2.000000, 3.000000)")},
        {M(fc::F, {0, 1, 2, 3}), 0, Ask("Pearson6(0.000000, 1.000000, 2.000000, 3.000000)")},
        {M(fc::RandomWalk, {1.5, 2, 3}), 0, Ask("RandomWalk(1.500000, 2.000000, 3.000000)")},
        {M(fc::Rayleigh, {0, 2, 2}), 0, Ask("Weibull(0.000000, 2.000000, 2.000000)")},
        {M(fc::Weibull, {1.5, 2, 3}), 0, Ask("Weibull(1.500000, 2.000000, 3.000000)")},
        {M(fc::ExtremeValueA, {1, 2}), 0, Ask("ExtValueA(1.000000, 2.000000)")},
        {M(fc::ExtremeValueB, {0, 2}), 0, Ask("ExtValueB(0.000000, 2.000000)")},
        {M(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0, Ask("JohnsonSU(1.000000, 2.000000, -0.700000, 1.500000)")},
        {M(fc::Laplace, {1, 2}), 0, Ask("Laplace(1.000000, 2.000000)")},
        {M(fc::Logistic, {1, 2}), 0, Ask("Logistic(1.000000, 2.000000)")},
        {M(fc::Normal, {1, 2}), 0, Ask("Normal(1.000000, 2.000000)")},
        {M(fc::Error, {0, 2}), 0, Ask("Normal(0.000000, 2.000000)")},
        {M(fc::ExponentialPower, {1, 2, 3}), 0, Ask("ExpPower(1.000000, 2.000000, 3.000000)")},
        {M(fc::StudentT, {4.6}), 0, Ask("StudentT(5)")},
        {M(fc::Cauchy, {1, 2}), 0, Ask("Cauchy(1.000000, 2.000000)")},
    };
    CheckGoldens(kDirectNumber, cases);
}

TEST_F(ModSim2Package, EmpiricalBlocks) {
    EmpiricalRun run;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), run);
    ASSERT_EQ(run.code, RepResult::Built);
    const ReportTable& t = run.f.table;
    EXPECT_EQ(TextCells(t),
              (CellList{{2, 2, "MODSIM II Representation"},
                        {4, 2, "Use:"},
                        {7, 3, "ASK <obj> TO TELL EmpiricalInt(<p>, <x>)"},
                        {10, 2, "Where:"},
                        {13, 3, "<obj> is an object of type UniRandObj, and"},
                        {14, 3, "<p> is an ARRAY OF REALs and <x> is an ARRAY OF INTEGERs."},
                        {15, 3, "UniRandObj is defined by the (D/I)UNIRAND.MOD files, which are"},
                        {16, 3, "available using the Simulation-Software Files item in the Files menu."},
                        {17, 3, "See the .Mod files for information on reading the"},
                        {18, 3, "following data into the <p> and <x> arrays."},
                        {21, 2, "File Data:"},
                        {24, 3, "3"},
                        {25, 3, "1,0.2000,2,0.5000,3,1.0000"}}));
    EXPECT_EQ(t.RowHeight(9), RepRowHeight::Spacer);
    EXPECT_EQ(t.RowHeight(20), RepRowHeight::Spacer);
    EXPECT_EQ(t.Rows(), 27);

    EmpiricalRun continuous;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0}),
                 continuous);
    EXPECT_EQ(continuous.f.table.Text(7, 3), "ASK <obj> TO TELL EmpiricalReal(<p>, <x>)");
    EXPECT_EQ(continuous.f.table.Text(14, 3), "<p> and <x> are ARRAYs OF REALs.");
    EXPECT_EQ(continuous.f.table.Text(25, 3), "1.000000,0.0000,2.500000,0.5000,4.000000,1.0000");
}

TEST_F(ModSim2Package, BreakdownPair) {
    BreakdownRun run;
    RunBreakdown(kDirectNumber, RepModelData(fc::Gamma, {1.5, 0.5, 2}, "d"),
                 RepModelData(fc::Gamma, {0, 2, 3}, "b"), run);
    ASSERT_EQ(run.code, RepResult::Built);
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "ASK <obj> TO TELL Gamma(0.000000, 2.000000, 3.000000)",
                  "Downtime Distribution - Use:", "ASK <obj> TO TELL Gamma(1.500000, 0.500000, 2.000000)",
                  "Where:", "<obj> is an object of type UniRandObj",
                  "Note:", "UniRandObj is defined by the (D/I)UNIRAND.MOD files,",
                  "which File > Simulation-Software Files saves to a folder you choose."}));
    EXPECT_TRUE(MeasureConsumption(*run.rep, RepWriter::Breakdown).Exact());
}
