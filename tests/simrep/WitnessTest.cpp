// WITNESS: every family code at location 0 and not 0, the refusals, the
// values-and-weights table of empirical models and the machine-breakdown
// pair.  Derived values come from data/package_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kWitness = 17;

const std::vector<std::string> kNote = {
    "The use of this distribution is explained in the UWITNESS.DOC file,",
    "which File > Simulation-Software Files saves to a folder you choose."};
std::vector<std::string> PearsonVI(const std::string& main) {
    return {"First do:", "Let <temp> = BETA(2.000000, 3.000000, <stream>)",
            "Then use:", main,
            "Where:",    "<temp> is a temporary real variable"};
}
} // namespace

TEST(WitnessPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("BINOMIAL(0.300000, 10, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("BINOMIAL(0.300000, 1, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("RVGeom(0.250000, <stream>)", kNote)},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("RVNegBin(3, 0.400000, <stream>)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, UseRow("POISSON(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("IUNIFORM(1, 6, <stream>)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("RVLogSer(0.600000, <stream>)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000 + 3.000000 * BETA(1.500000, 2.500000, <stream>)")},
        {Model(fc::Beta, {0, 1, 1.5, 2.5}), 0, UseRow("BETA(1.500000, 2.500000, <stream>)")},
        {Model(fc::PowerFunction, {2, 5, 2, 1}), 0,
         UseRow("2.000000 + 3.000000 * BETA(2.000000, 1.000000, <stream>)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("RVJohnSB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)", kNote)},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("UNIFORM(1.000000, 7.000000, <stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("TRIANGLE(0.000000, 1.000000, 4.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMMA(3.000000, 2.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0, UseRow("1.500000 + GAMMA(3.000000, 2.000000, <stream>)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("GAMMA(2.500000, 2.000000, <stream>)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("NEGEXP(3.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + NEGEXP(3.000000, <stream>)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("RVInGaus(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("RVInGaus(0.000000, 1.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 1./WEIBULL(3.000000, 0.500000, <stream>)")},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("LOGNORML(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000 + LOGNORML(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {0, 60, 3}), 0,
         UseRow("LOGNORML(10280022915520465470178197504.000000, 925321070427492840916310294528.000000, "
                "<stream>)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        // No spread: the standard deviation is 0.
        {Model(fc::Lognormal, {0, 1, 0}), 0, UseRow("LOGNORML(2.718282, 0.000000, <stream>)")},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("RVLogLap(1.500000, 2.000000, 4.000000, <stream>)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("RVLogLog(0.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("RVPareto(1.500000, 2.000000, <stream>)", kNote)},
        {Model(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMMA(3.000000, 0.500000, <stream>)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0, PearsonVI("1.000000 + 1.500000 * <temp>/(1.-<temp>)")},
        {Model(fc::F, {0, 1, 2, 3}), 0, PearsonVI("<temp>/(1.-<temp>)")},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("RVRanWal(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("WEIBULL(2.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIBULL(3.000000, 2.000000, <stream>)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("RVEVTA(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("RVEVTB(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("RVJohnSU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)", kNote)},
        {Model(fc::Laplace, {1, 2}), 0, UseRow("RVLaplac(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("RVLogist(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Normal, {1, 2}), 0, UseRow("NORMAL(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("NORMAL(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("RVExpPow(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        // 4.6 degrees of freedom are written as 5.
        {Model(fc::StudentT, {4.6}), 0, UseRow("RVStudT(5, <stream>)", kNote)},
        {Model(fc::Cauchy, {1, 2}), 0, UseRow("RVCauchy(1.000000, 2.000000, <stream>)", kNote)},
    };
    ExpectGoldens(kWitness, cases);
}

TEST(WitnessPackage, EmpiricalTables) {
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    auto rep = CreateRepresentation(kWitness);
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "WITNESS Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "Type"},
                                            {7, 4, "INTEGER DISCRETE"},
                                            {9, 3, "Value"},
                                            {9, 4, "Weight"},
                                            {10, 3, "1"},
                                            {10, 4, "0.2000"},
                                            {11, 3, "2"},
                                            {11, 4, "0.3000"},
                                            {12, 3, "3"},
                                            {12, 4, "0.5000"}}));
    EXPECT_EQ(f.table.Rows(), 14); // 11 + n
    EXPECT_EQ(f.table.ColWidth(3), 15.0);
    EXPECT_EQ(f.table.ColWidth(4), 25.0);
    EXPECT_EQ(f.table.RowHeight(14), 8.25);

    for (int code : {fc::EmpiricalContinuous, fc::EmpiricalCondensed}) {
        const RepModelData continuous = EmpiricalModel(code, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
        ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
        TableFixture g(50960_sid);
        rep->WriteEmpiricalTable(continuous, g.rep);
        EXPECT_EQ(g.table.Text(7, 4), "REAL CONTINUOUS");
        EXPECT_EQ(Column3(g.table, 10, 12), (std::vector<std::string>{"1.000000", "2.500000", "4.000000"}));
        EXPECT_EQ(g.table.Text(11, 4), "0.5000");
    }
}

TEST(WitnessPackage, BreakdownPair) {
    auto rep = CreateRepresentation(kWitness);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMMA(3.000000, 2.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMMA(2.000000, 0.500000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
}
