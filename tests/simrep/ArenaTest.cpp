// Arena: every family code at location 0 and not 0, the refusals, the
// empirical CONT/DISC tables and the machine-breakdown pair.  Derived values
// (lognormal mean and sd, logarithms, powers of e) come from
// data/package_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kArena = 1;
const std::string kWhere12 = "<T1> and <T2> are temporary variables or attributes";
const std::vector<std::string> kLaplaceHead = {"ASSIGN: <T1>=RA(<stream>): <T2>=<T1><0.5:",
                                               "<T1>=<T2>*LN(2.*<T1>)-(1.-<T2>)*LN(2.*(1.-<T1>)):"};

// A setup block, the main row "<T1>" and the "Where:" row of <T1> and <T2>.
std::vector<std::string> SetupT1(std::vector<std::string> setup) {
    std::vector<std::string> rows = {"First do:"};
    rows.insert(rows.end(), setup.begin(), setup.end());
    rows.insert(rows.end(), {"Then use:", "<T1>", "Where:", kWhere12});
    return rows;
}
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(ArenaPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 1}), 0, UseRow("(RA(<stream>)<0.300000)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("(RA(<stream>)<0.300000)")},
        {Model(fc::Binomial, {0.3, 2}),
         0,
         {"First do:", "ASSIGN: <T1>=0: <T2>=2;", "WHILE: <T2> > 0;",
          "ASSIGN: <T1>=<T1>+(RA(<stream>)<0.300000):", "             <T2>=<T2>-1;", "ENDWHILE;",
          "Then use:", "<T1>", "Where:", kWhere12}},
        {Model(fc::Geometric, {0.25}), 0, UseRow("AINT(-3.476059*LN(RA(<stream>)))")},
        {Model(fc::Geometric, {0.75}), 0, UseRow("AINT(-LN(RA(<stream>))/1.386294)")},
        // One success: written exactly as the geometric.
        {Model(fc::NegativeBinomial, {0.25, 1}), 0, UseRow("AINT(-3.476059*LN(RA(<stream>)))")},
        {Model(fc::NegativeBinomial, {0.4, 3}),
         0,
         {"First do:", "ASSIGN: <T1>=0: <T2>=3;", "WHILE: <T2> > 0;",
          "ASSIGN: <T1>=<T1>+AINT(-1.957615*LN(RA(<stream>))):", "        <T2>=<T2>-1;", "ENDWHILE;",
          "Then use:", "<T1>", "Where:", kWhere12}},
        {Model(fc::Poisson, {2.5}), 0, UseRow("POIS(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("1+AINT(6*RA(<stream>))")},
        {Model(fc::LogarithmicSeries, {0.6}), 0,
         UseRow("AINT(1.0+LN(RA(<stream>))/LN(1.0-EP(-0.916291*RA(<stream>))))")},
        // Population 50, 20 successes, samples of 10: the counters start
        // before the loop and the draw index is <T3>.
        {Model(fc::Hypergeometric, {50, 20, 10}),
         0,
         {"First do:", "ASSIGN: <T3> = 0:", "           <T2> = 0:", "           <T1> = 0.400000;",
          "WHILE: <T3> < 10;", "   ASSIGN: <T3> = <T3> + 1;", "   IF: ( RA(<stream>) < <T1> );",
          "      ASSIGN: <T2> = <T2> + 1:",
          "              <T1> = ( ( 50 - <T3> + 1) * <T1> - 1) / ( 50 - <T3>);", "   ELSE;",
          "      ASSIGN: <T1> = ( ( 50 - <T3> + 1) * <T1> ) / ( 50 - <T3> );", "   ENDIF;", "ENDWHILE;",
          "Then use:", "<T2>", "Where:", "<T1>, <T2>, and <T3> are temporary variables or attributes"}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000 + 3.000000 * BETA(1.500000, 2.500000, <stream>)")},
        {Model(fc::Beta, {0, 1, 1.5, 2.5}), 0, UseRow("BETA(1.500000, 2.500000, <stream>)")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0, UseRow("BETA(2.000000, 1.000000, <stream>)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("JOHN(0.500000, 1.500000, 3.000000, 1.000000, <stream>)")},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("UNIF(1.000000, 7.000000, <stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("TRIA(0.000000, 1.000000, 4.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMM(2.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {0, 2, 3}), 0, UseRow("GAMM(2.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0, UseRow("1.500000 + GAMM(2.000000, 3.000000, <stream>)")},
        {Model(fc::ChiSquare, {1.5, 2, 2.5}), 0, UseRow("1.500000 + GAMM(2.000000, 2.500000, <stream>)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("EXPO(3.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + EXPO(3.000000, <stream>)")},
        // The location only inside the last setup row.
        {Model(fc::InverseGaussian, {4, 2, 3}), 0,
         SetupT1({"ASSIGN: <T1>=NORM(0., 1., <stream>):", "<T1>=2.000000*<T1>*<T1>:",
                  "<T1>=2.000000+0.333333*<T1>*(1.-SQRT(1.+12.000000/<T1>)):",
                  "<T2>=RA(<stream>)<2.000000/(2.000000+<T1>):",
                  "<T1>=4.000000+<T2>*<T1>+(1.-<T2>)*4.000000/<T1>;"})},
        {Model(fc::Wald, {0, 1, 3}), 0,
         SetupT1({"ASSIGN: <T1>=NORM(0., 1., <stream>):", "<T1>=1.000000*<T1>*<T1>:",
                  "<T1>=1.000000+0.166667*<T1>*(1.-SQRT(1.+12.000000/<T1>)):",
                  "<T2>=RA(<stream>)<1.000000/(1.000000+<T1>):",
                  "<T1>=0.000000+<T2>*<T1>+(1.-<T2>)*1.000000/<T1>;"})},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         SetupT1({"ASSIGN: <T1>=NORM(0., 1., <stream>):", "<T1>=2.000000*<T1>*<T1>:",
                  "<T1>=2.000000+0.333333*<T1>*(1.-SQRT(1.+12.000000/<T1>)):",
                  "<T2>=RA(<stream>)<2.000000/(2.000000+<T1>):",
                  "<T1>=1.500000+<T2>/<T1>+(1.-<T2>)*<T1>/4.000000;"})},
        {Model(fc::InvertedWeibull, {0, 2, 3}), 0, UseRow("1./WEIB(0.500000, 3.000000, <stream>)")},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 1./WEIB(0.500000, 3.000000, <stream>)")},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("LOGN(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000 + LOGN(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {0, 0, 12}), RepResult::NotFeasible, {}}, // Shape^2 = 144 > 69
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}}, // 66 + 4.5 > 69
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         SetupT1(Join(kLaplaceHead, {"<T1>=1.500000+EP(0.693147+0.250000*<T1>);"}))},
        {Model(fc::LogLogistic, {0, 2, 3}), 0, UseRow("2.000000 * EP(LN(1./RA(<stream>)-1.)/3.000000)")},
        {Model(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * EP(LN(1./RA(<stream>)-1.)/3.000000)")},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("EP(0.405465-LN(RA(<stream>))/2.000000)")},
        {Model(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMM(0.500000, 3.000000, <stream>)")},
        {Model(fc::PearsonV, {1.5, 2, 3}), 0, UseRow("1.500000 + 1./GAMM(0.500000, 3.000000, <stream>)")},
        // Two rows: the division starts the second.
        {Model(fc::PearsonVI, {0, 1, 2, 3}),
         0,
         {"Use:", "GAMM(1., 2.000000, <stream>)", "/GAMM(1., 3.000000, <stream>)"}},
        {Model(fc::F, {1.5, 1.5, 2, 3}),
         0,
         {"Use:", "1.500000 + 1.500000 * GAMM(1., 2.000000, <stream>)", "/GAMM(1., 3.000000, <stream>)"}},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("WEIB(2.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIB(2.000000, 3.000000, <stream>)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("LN(WEIB(2.718282, 0.500000, <stream>))")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("-LN(WEIB(0.367879, 0.500000, <stream>))")},
        // e^800 is beyond a double: never written as "inf".
        {Model(fc::ExtremeValueA, {800, 2}), RepResult::NotFeasible, {}},
        {Model(fc::ExtremeValueB, {-800, 2}), RepResult::NotFeasible, {}},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("JOHN(-0.700000, -1.500000, 2.000000, 1.000000, <stream>)")},
        {Model(fc::Laplace, {1, 2}), 0, SetupT1(Join(kLaplaceHead, {"<T1>=1.000000+2.000000*<T1>;"}))},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("1.000000 + 2.000000 * LN((1./(1.-RA(<stream>)))-1.)")},
        {Model(fc::Logistic, {0, 1}), 0, UseRow("LN((1./(1.-RA(<stream>)))-1.)")},
        {Model(fc::Normal, {1, 2}), 0, UseRow("NORM(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("NORM(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("1.000000 + (2*(RA(<stream>)<0.5)-1)*EP(1.500000*LN(GAMM(4.000000, 1.500000, <stream>)))")},
        {Model(fc::StudentT, {4.6}), 0,
         UseRow("NORM(0., 1., <stream>)*SQRT(2.300000/GAMM(1., 2.300000, <stream>))")},
        {Model(fc::Cauchy, {1, 2}), 0, UseRow("1.000000 + 2.000000 * TAN(3.14159*(RA(<stream>)-0.5))")},
    };
    ExpectGoldens(kArena, cases);
}

// Numbers 1, 19 and any number outside 0 to 26 give the same table; only
// number 1 has a name.
TEST(ArenaPackage, SameClassForEveryOtherNumber) {
    const RepModelData m = Model(fc::Exponential, {2, 3});
    for (int number : {19, -1, 27, 100}) {
        SCOPED_TRACE(number);
        auto rep = CreateRepresentation(number);
        EXPECT_STREQ(rep->ClassName(), "uCS_Arena");
        ASSERT_EQ(rep->RepresentModel(m), RepResult::Built);
        TableFixture f;
        rep->WriteToTable(f.rep);
        EXPECT_EQ(f.table.Text(2, 2), " Representation of Model 3 - Model");
        EXPECT_EQ(TextsBelowTitle(f.table), UseRow("2.000000 + EXPO(3.000000, <stream>)"));
    }
}

// The batch grid: setup, main block and "Where:" under fixed labels.
TEST(ArenaPackage, GridBlocks) {
    auto rep = CreateRepresentation(kArena);
    ASSERT_EQ(rep->RepresentModel(Model(fc::Binomial, {0.3, 2})), RepResult::Built);
    ReportTable t;
    ReportGridSink grid(t, 1);
    rep->WriteToGrid(grid);
    EXPECT_EQ(t.Text(3, 3), "Arena Representation of Model 3 - Model");
    EXPECT_EQ(t.Text(5, 3), "First do:");
    EXPECT_EQ(t.Text(7, 3), "ASSIGN: <T1>=0: <T2>=2;");
    EXPECT_EQ(t.Text(13, 3), "Then use:");
    EXPECT_EQ(t.Text(15, 3), "<T1>");
    EXPECT_EQ(t.Text(17, 3), "Where:");
}

TEST(ArenaPackage, EmpiricalTables) {
    struct Case {
        RepModelData model;
        std::string row;
    } cases[] = {
        {EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3, 4}, {0.25, 0.5, 0.75, 1.0}),
         "DISC(0.2500,1, 0.5000,2, 0.7500,3, 1.0000,4)"},
        {EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0}),
         "CONT(0.0000,1.000000, 0.5000,2.500000, 1.0000,4.000000)"},
        // Histogram based: continuous.
        {EmpiricalModel(fc::EmpiricalCondensed, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0}),
         "CONT(0.0000,1.000000, 0.5000,2.500000, 1.0000,4.000000)"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.model.familyCode);
        auto rep = CreateRepresentation(kArena);
        ASSERT_EQ(rep->RepresentEmpirical(c.model), RepResult::Built);
        TableFixture f(50960_sid);
        rep->WriteEmpiricalTable(c.model, f.rep);
        EXPECT_EQ(TextCells(f.table),
                  (CellList{{2, 2, "Arena Representation"}, {4, 2, "Use:"}, {7, 3, c.row}}));
        EXPECT_EQ(f.table.Rows(), 9);
        EXPECT_EQ(f.table.RowHeight(5), 2.75);
        EXPECT_EQ(f.table.RowHeight(9), 8.25);
    }
    // Rows wrap at 70 characters, items whole.
    std::vector<double> v, p;
    for (int i = 1; i <= 12; ++i) {
        v.push_back(i);
        p.push_back(i / 12.0);
    }
    const RepModelData many = EmpiricalModel(fc::EmpiricalDiscrete, v, p);
    auto rep = CreateRepresentation(kArena);
    ASSERT_EQ(rep->RepresentEmpirical(many), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(many, f.rep);
    EXPECT_EQ(Column3(f.table, 7, 9),
              (std::vector<std::string>{
                  "DISC(0.083333,1, 0.166667,2, 0.2500,3, 0.333333,4, 0.416667,5, ",
                  "0.5000,6, 0.583333,7, 0.666667,8, 0.7500,9, 0.83333,10, 0.91667,11, ", "1.0000,12)"}));
}

TEST(ArenaPackage, BreakdownPair) {
    auto rep = CreateRepresentation(kArena);
    // Downtime first; the busy-time block is written first.
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(f.table.Text(2, 2), "Arena Representation of Model Machine 1");
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMM(2.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMM(0.500000, 2.000000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
}
