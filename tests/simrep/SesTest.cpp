// HyPerformix Workbench: every family code at location 0 and not 0, the
// refusal, the bucket-array empirical tables (the declaration counts the
// buckets written) and the MTBF / MTTR pair.  Derived values come from
// data/mean_sd_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kSes = 22;

const std::vector<std::string> kNote = {
    "The use of this distribution is explained in the HYPERFORMIX.C file,",
    "which File > Simulation-Software Files saves to a folder you choose."};
} // namespace

TEST(SesPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("binomial(10, 0.300000, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("binomial(1, 0.300000, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("geometric(0.250000, <stream>)")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("RVNegBinom(3, 0.400000, <stream>)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, UseRow("poisson(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("iuniform(1, 6, <stream>)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("RVLogSeries(0.600000, <stream>)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("RVBeta(2.000000, 5.000000, 1.500000, 2.500000, <stream>)", kNote)},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         UseRow("RVBeta(0.000000, 1.000000, 2.000000, 1.000000, <stream>)", kNote)},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("RVJohnsonSB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)", kNote)},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("uniform(1.000000, 7.000000, <stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("triangular(0.000000, 1.000000, 4.000000, <stream>)")},
        // Mean and standard deviation.
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("erlang(6.000000, 3.464102, <stream>)")},
        {Model(fc::Gamma, {1, 0.5, 4}), 0, UseRow("1.000000 + gamma(2.000000, 1.000000, <stream>)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("gamma(5.000000, 3.162278, <stream>)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("expo(3.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + expo(3.000000, <stream>)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("RVInvGauss(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("RVInvGauss(0.000000, 1.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("RVInvWeibull(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0,
         UseRow("RVLognormal(1.500000, 1.000000, 0.500000, <stream>)", kNote)},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("RVLogLaplace(1.500000, 2.000000, 4.000000, <stream>)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("RVLogLogis(0.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("RVPareto(1.500000, 2.000000, <stream>)", kNote)},
        {Model(fc::PearsonV, {1, 2, 3}), 0,
         UseRow("RVPearson5(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("RVPearson6(1.000000, 1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::F, {0, 1, 2, 3}), 0,
         UseRow("RVPearson6(0.000000, 1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("RVRandomWalk(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::Rayleigh, {0, 2, 2}), 0,
         UseRow("RVWeibull(0.000000, 2.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Weibull, {1.5, 2, 3}), 0,
         UseRow("RVWeibull(1.500000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("RVExtValA(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("RVExtValB(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("RVJohnsonSU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)", kNote)},
        {Model(fc::Laplace, {1, 2}), 0, UseRow("RVLaplace(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("RVLogistic(1.000000, 2.000000, 0.000000, <stream>)", kNote)},
        {Model(fc::Normal, {1, 2}), 0, UseRow("normal(1.000000, 2.000000, 0, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("normal(1.000000, 2.000000, 0, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("RVExpPower(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::StudentT, {4.6}), 0, UseRow("RVStudentT(5, <stream>)", kNote)},
        {Model(fc::Cauchy, {1, 2}), 0, UseRow("RVCauchy(1.000000, 2.000000, <stream>)", kNote)},
    };
    ExpectGoldens(kSes, cases);
}

TEST(SesPackage, EmpiricalBuckets) {
    auto rep = CreateRepresentation(kSes);
    const auto written = [&](const RepModelData& m) {
        EXPECT_EQ(rep->RepresentEmpirical(m), RepResult::Built);
        TableFixture f(50960_sid);
        rep->WriteEmpiricalTable(m, f.rep);
        EXPECT_EQ(f.table.Text(2, 2), "SES/workbench Representation");
        return TextsBelowTitle(f.table);
    };
    EXPECT_EQ(
        written(EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0})),
        (std::vector<std::string>{
            "First Do:", "Define the following structure:", "struct r_iemp_bkt my_distribution [ 3 ] = {",
            "{ 0.20000,1.000000 },", "{ 0.30000,2.000000 },", "{ 0.50000,3.000000 }", "};",
            "Then Use:", "empirical { 3, my_distribution, <stream> }",
            "Where:", "my_distribution is a user-defined name "}));
    EXPECT_EQ(written(EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0})),
              (std::vector<std::string>{"First Do:", "Define the following structure:",
                                        "struct r_emp_bkt my_distribution [ 2 ] = {",
                                        "{ 0.50000,1.000000,2.500000 },", "{ 0.50000,2.500000,4.000000 }",
                                        "};", "Then Use:", "empirical { 2, my_distribution, <stream> }",
                                        "Where:", "my_distribution is a user-defined name "}));
    // An interval of no probability writes no bucket, and the count follows.
    EXPECT_EQ(written(EmpiricalModel(fc::EmpiricalCondensed, {1.0, 2.0, 4.0, 5.0}, {0.0, 0.5, 1.0, 1.0})),
              (std::vector<std::string>{"First Do:", "Define the following structure:",
                                        "struct r_emp_bkt my_distribution [ 2 ] = {",
                                        "{ 0.50000,1.000000,2.000000 },", "{ 0.50000,2.000000,4.000000 }",
                                        "};", "Then Use:", "empirical { 2, my_distribution, <stream> }",
                                        "Where:", "my_distribution is a user-defined name "}));
}

TEST(SesPackage, BreakdownMtbfMttr) {
    auto rep = CreateRepresentation(kSes);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(2, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, " Representation of Model Machine 1"},
                                            {4, 2, "Use:"},
                                            {7, 3, "MTBF"},
                                            {7, 4, "gamma(6.000000, 3.464102, <stream>)"},
                                            {8, 3, "MTTR"},
                                            {8, 4, "2.000000 + (gamma(1.000000, 0.707107, <stream>))"}}));
    const RepConsumption used = MeasureConsumption(*rep, RepWriter::Breakdown);
    EXPECT_EQ(used.filled, 0);
    EXPECT_TRUE(used.Exact());
}
