// MARROWGATE: every family code at location 0 and not 0 (the Evl form), the
// refusals, the cumulative-probability table of empirical models and the
// breakdown blocks with and without their locations.  Derived values come
// from data/package_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kMarrowgate = 14;
} // namespace

TEST(MarrowgatePackage, EveryFamilyGolden) {
    constexpr int kNo = RepResult::NotAvailable;
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("Bin(10, 0.300000, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("Bin(1, 0.300000, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("Geo(0.250000, <stream>)")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("NgB(3, 0.400000, <stream>)")},
        {Model(fc::Poisson, {2.5}), 0, UseRow("Poi(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("Int(1.000000, 6.000000, <stream>)")},
        {Model(fc::LogarithmicSeries, {0.6}), kNo, {}},
        {Model(fc::Hypergeometric, {50, 20, 10}), kNo, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("Bet(1.500000, 2.500000, 2.000000, 5.000000, <stream>)")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         UseRow("Bet(2.000000, 1.000000, 0.000000, 1.000000, <stream>)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("JSB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)")},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("Uni(1.000000, 7.000000, <stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("Tri(0.000000, 1.000000, 4.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("Erl(6.000000, 3, <stream>)")},
        {Model(fc::Erlang, {1, 2, 3}), 0,
         UseRow("Evl(1.000000 + DrawRealSample(\"Erl(6.000000, 3, <stream>)\"))")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("Exp(3.000000, <stream>)")},
        {Model(fc::Exponential, {-2, 3}), 0,
         UseRow("Evl(-2.000000 + DrawRealSample(\"Exp(3.000000, <stream>)\"))")},
        {Model(fc::Gamma, {0, 2, 3}), 0, UseRow("Gam(6.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0,
         UseRow("Evl(1.500000 + DrawRealSample(\"Gam(6.000000, 3.000000, <stream>)\"))")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("Gam(5.000000, 2.500000, <stream>)")},
        // The location stays inside the call.
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0, UseRow("InG(1.500000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("InG(0.000000, 1.000000, 3.000000, <stream>)")},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0, UseRow("InW(1.500000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("Log(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0,
         UseRow("Evl(1.500000 + DrawRealSample(\"Log(3.080217, 1.641572, <stream>)\"))")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0, UseRow("LLp(1.500000, 2.000000, 4.000000, <stream>)")},
        {Model(fc::LogLogistic, {0, 2, 3}), 0, UseRow("LLg(0.000000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("Par(1.500000, 2.000000, <stream>)")},
        {Model(fc::PearsonV, {1, 2, 3}), 0, UseRow("PT5(1.000000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("PT6(1.000000, 1.500000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::F, {0, 1, 2, 3}), 0, UseRow("PT6(0.000000, 1.000000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0, UseRow("RnW(1.500000, 2.000000, 3.000000, <stream>)")},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("Wei(2.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0,
         UseRow("Evl(1.500000 + DrawRealSample(\"Wei(3.000000, 2.000000, <stream>)\"))")},
        {Model(fc::ExtremeValueA, {1, 2}), kNo, {}},
        {Model(fc::ExtremeValueB, {1, 2}), kNo, {}},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("JSU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)")},
        {Model(fc::Laplace, {1, 2}), kNo, {}},
        {Model(fc::Logistic, {1, 2}), kNo, {}},
        {Model(fc::Normal, {1, 2}), 0, UseRow("Nrm(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("Nrm(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), kNo, {}},
        {Model(fc::StudentT, {4.6}), kNo, {}},
        {Model(fc::Cauchy, {1, 2}), kNo, {}},
    };
    ExpectGoldens(kMarrowgate, cases);
}

TEST(MarrowgatePackage, EmpiricalTable) {
    auto rep = CreateRepresentation(kMarrowgate);
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "MARROWGATE Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "Type:"},
                                            {7, 4, "Discrete"},
                                            {9, 3, "Cum. Prob."},
                                            {9, 4, "Value"},
                                            {10, 3, "0.20"},
                                            {10, 4, "1"},
                                            {11, 3, "0.50"},
                                            {11, 4, "2"},
                                            {12, 3, "1.00"},
                                            {12, 4, "3"}}));
    EXPECT_EQ(f.table.Rows(), 14);
    EXPECT_EQ(f.table.ColWidth(4), 45.0);

    const RepModelData continuous = EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    EXPECT_EQ(g.table.Text(7, 4), "Continuous");
    EXPECT_EQ(g.table.Text(11, 4), "2.500000");
}

TEST(MarrowgatePackage, BreakdownBlocks) {
    struct Case {
        RepModelData downtime, busy;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {GammaModel(0.5, 0.5, 2),
         GammaModel(0, 2, 3),
         {"Time Between Downtimes:", "Gam( 6.000000, 3.000000, <stream>)",
          "Downtime Duration:", "Evl(0.500000 + DrawRealSample(\"Gam(1.000000, 2.000000, <stream>)\"))"}},
        {GammaModel(0, 0.5, 2),
         GammaModel(2, 2, 3),
         {"Time Between Downtimes:", "Evl(2.000000 + DrawRealSample(\"Gam(6.000000, 3.000000, <stream>)\"))",
          "Downtime Duration:", "Gam(1.000000, 2.000000, <stream>)"}},
    };
    for (const Case& c : cases) {
        auto rep = CreateRepresentation(kMarrowgate);
        ASSERT_EQ(rep->RepresentBreakdown(c.downtime, c.busy, "Machine 1"), RepResult::Built);
        // A table of one cell: the writer sizes what it needs.
        TableFixture f(54510_sid);
        f.table.Resize(1, 1);
        rep->WriteBreakdownTable(f.rep);
        EXPECT_EQ(f.table.Text(2, 2), "MARROWGATE Representation of Model Machine 1");
        EXPECT_EQ(TextsBelowTitle(f.table), c.rows);
        EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
    }
}
