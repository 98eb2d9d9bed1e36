// SIMSCRIPT II.5: every family code at location 0 and not 0, the refusals,
// the second forms of the gamma and the Pearson Type V, the mended triangular
// row, the file-data empirical table and the GAMMA.F pair.  Derived values
// come from data/package_values.py.

#include <cmath>

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kSimScript = 23;

const std::vector<std::string> kNote = {
    "This function is found in the USIMSCR.SIM file,",
    "which File > Simulation-Software Files saves to a folder you choose."};
std::vector<std::string> PearsonVI(const std::string& main) {
    return {"First do:", "LET <temp> = BETA.F(2.000000, 3.000000, <stream>)",
            "Then use:", main,
            "Where:",    "<temp> is a temporary real variable"};
}
} // namespace

TEST(SimScriptPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("BINOMIAL.F(10, 0.300000, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("BINOMIAL.F(1, 0.300000, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("Geometric(0.250000, <stream>)", kNote)},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("Neg.Binomial(3, 0.400000, <stream>)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, UseRow("POISSON.F(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("RANDI.F(1, 6, <stream>)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("Log.Series(0.600000, <stream>)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000 + 3.000000 * BETA.F(1.500000, 2.500000, <stream>)")},
        {Model(fc::Beta, {0, 1, 1.5, 2.5}), 0, UseRow("BETA.F(1.500000, 2.500000, <stream>)")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0, UseRow("BETA.F(2.000000, 1.000000, <stream>)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("Johnson.SB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)", kNote)},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("UNIFORM.F(1.000000, 7.000000, <stream>)")},
        // The mode, not the mean 2.
        {Model(fc::Triangular, {0, 6, 0}), 0, UseRow("TRIANG.F(0.000000, 0.000000, 6.000000, <stream>)")},
        {Model(fc::Triangular, {1, 9, 4}), 0, UseRow("TRIANG.F(1.000000, 4.000000, 9.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMMA.F(6.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0, UseRow("1.500000 + GAMMA.F(6.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {0, std::exp(70.0), 1}), 0,
         UseRow("2515438670919166879789330989056.000000 * GAMMA.F(1.000000, 1.000000, <stream>)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("GAMMA.F(5.000000, 2.500000, <stream>)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("EXPONENTIAL.F(3.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + EXPONENTIAL.F(3.000000, <stream>)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("1.500000 + Inv.Gaussian(2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("Inv.Gaussian(1.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::InvertedWeibull, {0, 2, 3}), 0,
         UseRow("Inv.Weibull(2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("LOG.NORMAL.F(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0,
         UseRow("1.500000 + LOG.NORMAL.F(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("1.500000 + Log.Laplace(2.000000, 4.000000, <stream>)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("2.000000 * EXP.F(LOG.E.F(1./RANDOM.F(<stream>)-1.)/3.000000)")},
        {Model(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * EXP.F(LOG.E.F(1./RANDOM.F(<stream>)-1.)/3.000000)")},
        {Model(fc::Pareto, {2, 3}), 0, UseRow("EXP.F(0.693147-LOG.E.F(RANDOM.F(<stream>))/3.000000)")},
        {Model(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMMA.F(1.500000, 3.000000, <stream>)")},
        {Model(fc::PearsonV, {0, std::exp(70.0), 1}), 0,
         UseRow("2515438670919166879789330989056.000000/GAMMA.F(1.000000, 1.000000, <stream>)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0, PearsonVI("1.000000 + 1.500000 * <temp>/(1.-<temp>)")},
        {Model(fc::F, {0, 1, 2, 3}), 0, PearsonVI("<temp>/(1.-<temp>)")},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("1.500000 + Random.Walk(2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("WEIBULL.F(2.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIBULL.F(3.000000, 2.000000, <stream>)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("LOG.E.F( WEIBULL.F(0.500000, 2.718282, <stream>) )")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("-LOG.E.F( WEIBULL.F(0.500000, 0.367879, <stream>) )")},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("Johnson.SU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)", kNote)},
        {Model(fc::Laplace, {3, 2}), 0, UseRow("Laplace(3.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Logistic, {1, 2}), 0,
         UseRow("1.000000 + 2.000000 * LOG.E.F((1./(1.-RANDOM.F(<stream>)))-1.)")},
        {Model(fc::Normal, {1, 2}), 0, UseRow("NORMAL.F(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("NORMAL.F(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("Exp.Power(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::StudentT, {4.6}), 0, UseRow("Student.t(5, <stream>)", kNote)},
        {Model(fc::Cauchy, {0, 2}), 0, UseRow("2.000000 * TAN.F( 3.14159 * (RANDOM.F(<stream>)-0.5) )")},
    };
    ExpectGoldens(kSimScript, cases);
}

TEST(SimScriptPackage, TitleBeginsWithABlank) {
    auto rep = CreateRepresentation(kSimScript);
    ASSERT_EQ(rep->RepresentModel(Model(fc::Normal, {1, 2})), RepResult::Built);
    TableFixture f;
    rep->WriteToTable(f.rep);
    EXPECT_EQ(f.table.Text(2, 2).substr(0, 1), " ");
}

TEST(SimScriptPackage, EmpiricalFileData) {
    auto rep = CreateRepresentation(kSimScript);
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "SIMSCRIPT II.5 Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "THE SYSTEM HAS A <x> RANDOM STEP VARIABLE"},
                                            {10, 2, "Where:"},
                                            {13, 3, "<x> is an integer variable and the following"},
                                            {14, 3, "values are read from a file into <x>"},
                                            {17, 2, "File Data:"},
                                            {20, 3, "0.2000 1 0.5000 2 1.0000 3 *"}}));
    EXPECT_EQ(f.table.ColWidth(4), 45.0);

    const RepModelData continuous = EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    EXPECT_EQ(g.table.Text(7, 3), "THE SYSTEM HAS A <x> RANDOM LINEAR VARIABLE");
    EXPECT_EQ(g.table.Text(13, 3), "<x> is a real variable and the following");
}

TEST(SimScriptPackage, BreakdownPair) {
    auto rep = CreateRepresentation(kSimScript);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMMA.F(6.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMMA.F(1.000000, 2.000000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
}
