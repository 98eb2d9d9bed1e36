// ProModel, MedModel and ServiceModel: every family code at location 0 and
// not 0 (the location as the generator's last argument), the refusals, the
// cumulative per-cent table of empirical models, the downtime definition of a
// breakdown pair, and the three numbers identical apart from the name.
// Derived values come from data/package_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kProModel = 11;
constexpr int kNumbers[] = {7, 11, 12};

const std::vector<std::string> kNote = {
    "The use of this distribution is explained in the PROMODEL.DOC file,",
    "which File > Simulation-Software Files saves to a folder you choose."};

std::vector<GoldenCase> Goldens() {
    return {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("BI(10, 0.300000, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("BI(1, 0.300000, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("Geo(0.250000, <stream>)")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("NegBinomial(3, 0.400000, <stream>)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, UseRow("P(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("DUniform(1, 6, <stream>)", kNote)},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("LogSeries(0.600000, <stream>)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0, UseRow("B(1.500000, 2.500000, 2.000000, 5.000000, <stream>)")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         UseRow("B(2.000000, 1.000000, 0.000000, 1.000000, <stream>)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("JohnsonSB(3.000000, 0.500000, 1.500000, <stream>, 1.000000)", kNote)},
        // Midpoint and half-width.
        {Model(fc::Uniform, {2, 6}), 0, UseRow("U(4.000000, 2.000000, <stream>)")},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("U(4.000000, 3.000000, <stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("T(0.000000, 1.000000, 4.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("G(3.000000, 2.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0, UseRow("G(3.000000, 2.000000, <stream>, 1.500000)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("G(2.500000, 2.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("E(3.000000, <stream>, 2.000000)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("E(3.000000, <stream>)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0, UseRow("IG(3.000000, 2.000000, <stream>, 1.500000)")},
        {Model(fc::Wald, {0, 1, 3}), 0, UseRow("IG(3.000000, 1.000000, <stream>)")},
        // The location always follows the stream, also when it is 0.
        {Model(fc::InvertedWeibull, {0, 2, 3}), 0,
         UseRow("InvWeibull(3.000000, 2.000000, <stream>, 0.000000)", kNote)},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("InvWeibull(3.000000, 2.000000, <stream>, 1.500000)", kNote)},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("L(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("L(3.080217, 1.641572, <stream>, 1.500000)")},
        {Model(fc::Lognormal, {0, 60, 3}), 0,
         UseRow("L(10280022915520465470178197504.000000, 925321070427492840916310294528.000000, <stream>)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("LogLaplace(4.000000, 2.000000, <stream>, 1.500000)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("LogLogistic(3.000000, 2.000000, <stream>, 0.000000)", kNote)},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("Pareto(1.500000, 2.000000, <stream>)", kNote)},
        {Model(fc::PearsonV, {1.5, 2, 3}), 0, UseRow("P5(3.000000, 2.000000, <stream>, 1.500000)")},
        // The location is the fifth value read.
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("P6(2.000000, 3.000000, 1.500000, <stream>, 1.000000)")},
        {Model(fc::F, {0, 1.5, 2, 3}), 0, UseRow("P6(2.000000, 3.000000, 1.500000, <stream>)")},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("RandomWalk(3.000000, 2.000000, <stream>, 1.500000)", kNote)},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("W(2.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("W(3.000000, 2.000000, <stream>, 1.500000)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("ExtremeValueA(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("ExtremeValueB(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("JohnsonSU(2.000000,-0.700000,1.500000,<stream>,1.000000)", kNote)},
        {Model(fc::Laplace, {1, 2}), 0, UseRow("Laplace(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("Logistic(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Normal, {1, 2}), 0, UseRow("N(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("N(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("ExpPower(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::StudentT, {4.6}), 0, UseRow("StudentT(5, <stream>)", kNote)},
        {Model(fc::Cauchy, {1, 2}), 0, UseRow("Cauchy(1.000000, 2.000000, <stream>)", kNote)},
    };
}

// Every text cell of a table, with the package name taken out of the title.
CellList WithoutName(const ReportTable& t, const std::string& name) {
    CellList cells = TextCells(t);
    for (auto& [row, col, text] : cells)
        if (row == 2 && text.rfind(name, 0) == 0) text = "<name>" + text.substr(name.size());
    return cells;
}
} // namespace

TEST(ProModelPackage, EveryFamilyGolden) {
    ExpectGoldens(kProModel, Goldens());
}

TEST(ProModelPackage, EmpiricalTables) {
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    auto rep = CreateRepresentation(kProModel);
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "ProModel Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "Type"},
                                            {7, 4, "Discrete"},
                                            {8, 3, "Cumulative"},
                                            {8, 4, "YES"},
                                            {10, 3, "Percentage"},
                                            {10, 4, "Value"},
                                            {11, 3, "20.00"},
                                            {11, 4, "1"},
                                            {12, 3, "50.00"},
                                            {12, 4, "2"},
                                            {13, 3, "100.00"},
                                            {13, 4, "3"}}));
    EXPECT_EQ(f.table.Rows(), 15); // 12 + n
    EXPECT_EQ(f.table.Cols(), 6);
    EXPECT_EQ(f.table.ColWidth(4), 45.0);
    EXPECT_EQ(f.table.RowHeight(4), 11.0);
    EXPECT_EQ(f.table.RowHeight(5), 2.75);
    EXPECT_EQ(f.table.Cell(5, 2).borders, kBorderBottom);
    EXPECT_EQ(f.table.RowHeight(15), 8.25);
    EXPECT_EQ(f.table.Cell(15, 5).borders, kBorderTop);

    const RepModelData continuous = EmpiricalModel(fc::EmpiricalCondensed, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    EXPECT_EQ(g.table.Text(7, 4), "Continuous");
    EXPECT_EQ(Column3(g.table, 11, 13), (std::vector<std::string>{"0.00", "50.00", "100.00"}));
    EXPECT_EQ(g.table.Text(12, 4), "2.500000");
}

TEST(ProModelPackage, BreakdownDowntimeDefinition) {
    auto rep = CreateRepresentation(kProModel);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(0.5, 1, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "ProModel Representation of Model Machine 1"},
                                            {4, 2, "Use:"},
                                            {7, 3, "Downtime Type"},
                                            {7, 4, "USAGE"},
                                            {8, 3, "Frequency"},
                                            {8, 4, "G(3.000000, 2.000000, <stream>)"},
                                            {9, 3, "First Time"},
                                            {10, 3, "Priority"},
                                            {10, 4, "100"},
                                            {11, 3, "Logic"},
                                            {11, 4, "G(2.000000, 1.000000, <stream>, 0.500000)"},
                                            {12, 3, "Disable"},
                                            {12, 4, "NO"}}));
    EXPECT_EQ(f.table.Rows(), 14);
    // The numbers are in the body: no parameter is filled or read.
    const RepConsumption used = MeasureConsumption(*rep, RepWriter::Breakdown);
    EXPECT_EQ(used.filled, 0);
    EXPECT_TRUE(used.Exact());
}

// MedModel, ProModel and ServiceModel: the same tables apart from the name.
TEST(ProModelPackage, ThreeNumbersIdenticalApartFromTheName) {
    std::vector<CellList> tables[3];
    for (int k = 0; k < 3; ++k) {
        auto rep = CreateRepresentation(kNumbers[k]);
        EXPECT_STREQ(rep->ClassName(), "uCS_ProModelWin");
        const std::string name = rep->m_softwareName;
        for (const GoldenCase& c : Goldens()) {
            auto r = CreateRepresentation(kNumbers[k]);
            if (r->RepresentModel(c.model) != RepResult::Built) continue;
            TableFixture f;
            r->WriteToTable(f.rep);
            tables[k].push_back(WithoutName(f.table, name));
        }
        const RepModelData emp = EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
        rep->RepresentEmpirical(emp);
        TableFixture e(50960_sid);
        rep->WriteEmpiricalTable(emp, e.rep);
        tables[k].push_back(WithoutName(e.table, name));
        rep->RepresentBreakdown(GammaModel(0.5, 1, 2), GammaModel(0, 2, 3), "Machine 1");
        TableFixture b(54510_sid);
        rep->WriteBreakdownTable(b.rep);
        tables[k].push_back(WithoutName(b.table, name));
    }
    EXPECT_EQ(CreateRepresentation(7)->m_softwareName, "MedModel");
    EXPECT_EQ(CreateRepresentation(11)->m_softwareName, "ProModel");
    EXPECT_EQ(CreateRepresentation(12)->m_softwareName, "ServiceModel");
    EXPECT_GT(tables[0].size(), 40u);
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_EQ(tables[1], tables[2]);
    EXPECT_EQ(tables[0].front().front(),
              (std::tuple<int, int, std::string>{2, 2, "<name> Representation of Model 3 - Model"}));
}
