// AweSim: every family code at location 0 and not 0, the network setups row
// by row with their exact blanks, the refusals, the Weibull overflow form, the
// ARRAY statements of empirical models with the 4,096-character warning
// through the notifier, and the machine-breakdown pair.  Derived values come
// from data/awesim_factoraim_values.py and data/package_values.py.
//
// The setups are the package's networks with the values filled in.  Three
// statements are written as they must be for the network to paste: the
// Bernoulli sum's ACT to B2 and the negative binomial's counter end with ";"
// (not ":"), and the Johnson SB's last assignment and the Johnson SU's SINH
// close their parentheses.

#include <algorithm>

#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kAweSim = 25;

const std::string kT1T2 = "<T1> and <T2> are temporary variables or attributes";
const std::string kT1Where = "<T1> is a temporary variable or attribute";
const std::string kT1WhereBlank = "<T1> is a temporary variable or attribute ";
const std::string kT6Where = "<T1> - <T6> are temporary variables or attributes";
const std::string kT6WhereBlank = "<T1> - <T6> are temporary variables or attributes ";

// clang-format off
const std::vector<std::string> kB = {"     ASSIGN,{<T1>, 0};",
    "     ASSIGN,{<T2>, 10};",
    "B0:  GOON,1;",
    "       ACT,,,<T2> > 0,\"B1\";",
    "       ACT,,,,\"B2\";",
    "B1:  ASSIGN, {<T2>, <T2> - 1};",
    "     GOON,1;",
    "       ACT,,DRAND(<stream>) < 0.300000,\"B3\";",
    "       ACT,,,B0;",
    "B3:  ASSIGN,{<T1>, <T1> + 1};",
    "       ACT,,,\"B0\";",
    "B2:  GOON ... "};
const std::vector<std::string> kNB = {"       ASSIGN,{<T1>, 0};",
    "       ASSIGN,{<T2>, 3};",
    "NB0:  GOON,1;",
    "          ACT,,,<T2> > 0,\"NB1\";",
    "          ACT,,,,\"NB2\";",
    "NB1:  ASSIGN,{<T1>, <T1> + INT(LOG(DRAND(<stream>)) / -0.693147)};",
    "       ASSIGN,{<T2>, <T2> - 1};",
    "          ACT,,,,\"NB0\";",
    "NB2:  ... "};
const std::vector<std::string> kLS = {"      ASSIGN,{<T1>, DRAND(<stream>)}",
    "      ASSIGN,{<T2>, DRAND(<stream>)}",
    "      ASSIGN,{<T2>, <T2> * LOG(0.400000)}",
    "      ASSIGN,{<T2>, INT(1.0 + LOG(<T1>) / LOG(1.0 - EXP(<T2>)))}"};
const std::vector<std::string> kJSB = {"ASSIGN,{<T1>, 1.0 / 1.500000};",
    "ASSIGN,{<T2>, <T1> * <T1>};",
    "ASSIGN,{<T1>, <T1> * (0.500000 + 0.5 * <T1>)};",
    "ASSIGN,{<T1>, EXP(<T1>)};",
    "ASSIGN,{<T2>, <T1> * SQRT(EXP(<T2>) - 1.0)};",
    "ASSIGN,{<T1>, 1.0 / (1.0 + RLOGN(<T1>, <T2>, <stream> ))}"};
const std::vector<std::string> kIG = {"      ASSIGN,{<T1>, RNORM(0.0, 1.0, <stream>)};",
    "      ASSIGN,{<T2>, 1.000000};",
    "      ASSIGN,{<T3>, 3.000000};",
    "      ASSIGN,{<T4>, <T2> / (2.0 * <T3>)};",
    "      ASSIGN,{<T5>, <T2> * <T1> * <T1>};",
    "      ASSIGN,{<T6>, <T2> + <T4> * <T5> * (1.0 - SQRT(1.0 + 4.0 * <T3> / <T5>))};",
    "      GOON,2;",
    "         ACT,,,DRAND(<stream>) >= (<T2> / (<T2> + <T6>)),\"IG1\";",
    "         ACT,,,,\"IG2\";",
    "IG1:   ASSIGN,{<T6>, <T2> * <T2> / <T6>};",
    "IG2: ... "};
const std::vector<std::string> kLL = {"      ASSIGN,{<T1>, DRAND(<stream>)};",
    "      GOON,1;",
    "         ACT,,,<T1> <= 0.5,\"LL0\";",
    "         ACT,,,,\"LL1\";",
    "LL0:  ASSIGN,{<T1> , LOG (2.0 * <T1>)};",
    "         ACT,,,,\"LL3\";",
    "LL1:  ASSIGN,{<T1>, -LOG(2.0 * (1.0 - <T1>))};",
    "LL3:  ASSIGN,{<T1>, EXP(LOG(2.000000) + <T1>/4.000000)};"};
const std::vector<std::string> kP6 = {"ASSIGN,{<T1>, BETA(2.000000, 3.000000, <stream>)};",
    "ASSIGN,{<T2>, 1.-<T1>};",
    "ASSIGN,{<T1>, <T1>/<T2>};"};
const std::vector<std::string> kRW = {"       ASSIGN,{<T1>, RNORM(0.0, 1.0, <stream>)};",
    "       ASSIGN,{<T2>, 2.000000};",
    "       ASSIGN,{<T3>, 3.000000};",
    "       ASSIGN,{<T4>, <T2> / (2.0 * <T3>)};",
    "       ASSIGN,{<T5>, <T2> * <T1> * <T1>};",
    "       ASSIGN,{<T6>, <T2> + <T4> * <T5> * (1.0 - SQRT(1.0 + 4.0 * <T3> / <T5>))};",
    "       GOON,1;",
    "          ACT,,,DRAND(<stream>) < (<T2>/(<T2>+<T6>)),\"RW1\";",
    "          ACT,,,,\"RW2\";",
    "RW1:   ASSIGN,{<T1>, 1.0 / <T6>};",
    "          ACT,,,,\"RW3\";",
    "RW2:   ASSIGN,{<T1>, <T6> / (<T2> * <T2>)};",
    "RW3:   ... "};
const std::vector<std::string> kLP = {"     ASSIGN,{<T1>, DRAND(<stream>)};",
    "     GOON,1;",
    "        ACT,,,<T1> <= 0.5,\"LP1\";",
    "        ACT,,,,\"LP2\";",
    "LP1:  ASSIGN,{<T1>, LOG(2.0 * <T1>)};",
    "        ACT,,,,\"LP3\";",
    "LP2:  ASSIGN,{<T1>, -LOG(2.0 * (1.0 - <T1>))};",
    "LP3:  ASSIGN,{<T1>, 1.000000 + <T1> * 2.000000};"};
const std::vector<std::string> kEP = {"      ASSIGN,{<T1>, GAMA(4.000000, 1.500000, <stream>)};",
    "      ASSIGN,{<T1>, POW(<T1>, 1.500000)};",
    "      GOON,1;",
    "         ACT,,,DRAND(<stream>) < 0.5,\"EP1\";",
    "         ACT,,,,\"EP2\";",
    "EP1:   ASSIGN,{<T1>, -<T1>};",
    "EP2:   ..."};
const std::vector<std::string> kT = {"     ASSIGN,{<T1>, 0.5 * 4.600000};",
    "     ASSIGN,{<T2>, GAMA(1.0, <T1>, <stream>)};",
    "     ASSIGN,{<T1>, RNORM(0.0, 1.0, <stream>) * SQRT(<T1> / <T2>)};"};
// clang-format on

std::vector<std::string> Network(const std::vector<std::string>& setup, const std::string& main,
                                 const std::string& where) {
    std::vector<std::string> rows = {"First do:"};
    rows.insert(rows.end(), setup.begin(), setup.end());
    rows.insert(rows.end(), {"Then use:", main, "Where:", where});
    return rows;
}
} // namespace

TEST(AweSimPackage, EveryFamilyGolden) {
    const std::vector<Golden> cases = {
        {M(fc::Binomial, {0.3, 10}), 0, Network(kB, "<T1>", kT1T2)},
        {M(fc::Bernoulli, {0.3, 10}), 0, Network(kB, "<T1>", kT1T2)},
        {M(fc::Geometric, {0.25}), 0, UseRow("INT(log(DRAND(<stream>))/-0.287682)")},
        {M(fc::NegativeBinomial, {0.5, 3}), 0, Network(kNB, "<T1>", kT1T2)},
        {M(fc::Poisson, {2.5}), 0, UseRow("NPSSN(2.500000, <stream>)")},
        {M(fc::DiscreteUniform, {3, 7}), 0, UseRow("3 + INT(DRAND(<stream>) *  5)")},
        {M(fc::LogarithmicSeries, {0.6}), 0, Network(kLS, "<T2>", kT1T2)},
        {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {M(fc::Beta, {0, 1, 1.5, 2.5}), 0, UseRow("BETA(1.500000, 2.500000, <stream>)")},
        {M(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000 + 3.000000 * BETA(1.500000, 2.500000, <stream>)")},
        {M(fc::PowerFunction, {2, 5, 2, 1}), 0,
         UseRow("2.000000 + 3.000000 * BETA(2.000000, 1.000000, <stream>)")},
        {M(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0, Network(kJSB, "1.000000 + 3.000000 * <T1>", kT1T2)},
        {M(fc::JohnsonSB, {0, 1, 0.5, 1.5}), 0, Network(kJSB, "<T1>", kT1T2)},
        {M(fc::Uniform, {1, 7}), 0, UseRow("UNFRM(1.000000, 7.000000, <stream>)")},
        {M(fc::Triangular, {0, 4, 1}), 0, UseRow("TRIAG(0.000000, 1.000000, 4.000000, <stream>)")},
        {M(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMA(2.000000, 3.000000, <stream>)")},
        // The documented case.
        {M(fc::Gamma, {1, 2, 3}), 0, UseRow("1.000000 + GAMA(2.000000, 3.000000, <stream>)")},
        {M(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("GAMA(2.000000, 2.500000, <stream>)")},
        {M(fc::Exponential, {0, 3}), 0, UseRow("EXPON(3.000000, <stream>)")},
        {M(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + EXPON(3.000000, <stream>)")},
        {M(fc::InverseGaussian, {1.5, 1, 3}), 0, Network(kIG, "1.500000 + <T6>", kT6WhereBlank)},
        // The Wald takes the inverse Gaussian's network with its own values.
        {M(fc::Wald, {0, 1, 3}), 0, Network(kIG, "<T6>", kT6WhereBlank)},
        {M(fc::InvertedWeibull, {0, 2, 3}), 0,
         UseRow("EXP(log(2.000000) - log(-log(DRAND(<stream>))) / 3.000000)")},
        {M(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000 + EXP(log(2.000000) - log(-log(DRAND(<stream>))) / 3.000000)")},
        {M(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("RLOGN(3.080217, 1.641572, <stream>)")},
        {M(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000 + RLOGN(3.080217, 1.641572, <stream>)")},
        {M(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {M(fc::LogLaplace, {0, 2, 4}), 0, Network(kLL, "<T1>", kT1WhereBlank)},
        {M(fc::LogLaplace, {1.5, 2, 4}), 0, Network(kLL, "1.500000 + <T1>", kT1WhereBlank)},
        {M(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("2.000000 * EXP(LOG(1.0/DRAND(<stream>) - 1.0) / 3.000000)")},
        {M(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * EXP(LOG(1.0/DRAND(<stream>) - 1.0) / 3.000000)")},
        {M(fc::Pareto, {1.5, 2}), 0, UseRow("1.500000 * EXP(-LOG(DRAND(<stream>)) / 2.000000)")},
        {M(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMA(0.500000, 3.000000, <stream>)")},
        {M(fc::PearsonV, {1.5, 2, 3}), 0, UseRow("1.500000 + 1./GAMA(0.500000, 3.000000, <stream>)")},
        {M(fc::PearsonVI, {1, 1.5, 2, 3}), 0, Network(kP6, "1.000000 + 1.500000 * <T1>", kT1T2)},
        {M(fc::F, {0, 1, 2, 3}), 0, Network(kP6, "<T1>", kT1T2)},
        {M(fc::RandomWalk, {0, 2, 3}), 0, Network(kRW, "<T1>", kT6Where)},
        {M(fc::RandomWalk, {1.5, 2, 3}), 0, Network(kRW, "1.500000 + <T1>", kT6Where)},
        {M(fc::Weibull, {0, 2, 3}), 0, UseRow("WEIBL(8.000000, 3.000000, <stream>)")},
        {M(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIBL(8.000000, 3.000000, <stream>)")},
        // 16 ln 100 = 73.7 > 69: 1 as the scale term and the Scale in front.
        {M(fc::Weibull, {1.5, 100, 16}), 0,
         UseRow("1.500000 + 100.000000 * WEIBL(1.000000, 16.000000, <stream>)")},
        {M(fc::Rayleigh, {0, 2, 2}), 0, UseRow("WEIBL(4.000000, 2.000000, <stream>)")},
        {M(fc::ExtremeValueA, {1, 2}), 0, UseRow("1.000000 + 2.000000 * LOG(-LOG(DRAND(<stream>)))")},
        {M(fc::ExtremeValueA, {0, 2}), 0, UseRow("0.000000 + 2.000000 * LOG(-LOG(DRAND(<stream>)))")},
        {M(fc::ExtremeValueB, {1, 2}), 0, UseRow("1.000000 - 2.000000 * LOG(-LOG(DRAND(<stream>)))")},
        // Location 0 and Scale 1: no factor and no location in front.
        {M(fc::JohnsonSU, {0, 1, -0.7, 1.5}), 0, UseRow("SINH(RNORM(0.4666667, 0.666667, <stream>))")},
        {M(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("1.000000 + 2.000000 * SINH(RNORM(0.4666667, 0.666667, <stream>))")},
        {M(fc::Laplace, {1, 2}), 0, Network(kLP, "<T1>", kT1Where)},
        {M(fc::Logistic, {1, 2}),
         0,
         {"First do:", "ASSIGN,{<T1> , DRAND(<stream>)};",
          "Then use:", "1.000000 - 2.000000 * LOG(<T1> / (1.0 - <T1>))"}},
        {M(fc::Normal, {1, 2}), 0, UseRow("RNORM(1.000000, 2.000000, <stream>)")},
        {M(fc::Error, {0, 2}), 0, UseRow("RNORM(0.000000, 2.000000, <stream>)")},
        {M(fc::ExponentialPower, {1, 2, 3}), 0, Network(kEP, "1.000000 + <T1>", kT1Where)},
        {M(fc::ExponentialPower, {0, 2, 3}), 0, Network(kEP, "<T1>", kT1Where)},
        {M(fc::StudentT, {4.6}), 0, Network(kT, "<T1>", kT1T2)},
        {M(fc::Cauchy, {1, 2}), 0, UseRow("1.000000 + 2.000000 * TAN(3.14159 * (DRAND(<stream>) - 0.5))")},
    };
    CheckGoldens(kAweSim, cases);
}

TEST(AweSimPackage, NoNameAndNoNoteBlock) {
    auto rep = CreateRepresentation(kAweSim);
    EXPECT_STREQ(rep->ClassName(), "uCS_AweSim");
    EXPECT_EQ(rep->m_softwareName, "");
    ASSERT_EQ(rep->RepresentModel(M(fc::Wald, {0, 1, 3})), RepResult::Built);
    TableFixture f;
    rep->WriteToTable(f.rep);
    EXPECT_EQ(f.table.Text(2, 2), " Representation of Model 1 - family 314");
    for (int r = 1; r <= f.table.Rows(); ++r)
        EXPECT_NE(f.table.Text(r, 2), "Note:");
}

TEST(AweSimPackage, EmpiricalArrayStatements) {
    EmpiricalRun run;
    RunEmpirical(kAweSim, EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0}), run);
    ASSERT_EQ(run.code, RepResult::Built);
    const ReportTable& t = run.f.table;
    EXPECT_EQ(t.Text(2, 2), "AweSim! Representation");
    EXPECT_EQ(TallRows(t), (std::vector<std::string>{"Use:", "GGTBLN( <i>, <j>, DRAND(<stream>) )",
                                                     "Where:", "ARRAY,<i>,3,{0.0000,0.5000,1.0000};",
                                                     "ARRAY,<j>,3,{1.000000,2.500000,4.000000};"}));
    EXPECT_EQ(t.ColWidth(4), 45.0);
    EXPECT_EQ(t.RowHeight(t.Rows()), RepRowHeight::Spacer); // the grid ends on the closing row
    for (const std::string& line : run.log)
        EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << line;

    EmpiricalRun discrete;
    RunEmpirical(kAweSim, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), discrete);
    EXPECT_EQ(TallRows(discrete.f.table),
              (std::vector<std::string>{"Use:", "DPROBN(<i>,<j>,<stream>)", "Where:",
                                        "ARRAY,<i>,3,{0.2000,0.5000,1.0000};", "ARRAY,<j>,3,{1,2,3};"}));
}

TEST(AweSimPackage, StatementsWrapAtSixtyCharacters) {
    std::vector<double> values, probs;
    for (int k = 1; k <= 12; ++k) {
        values.push_back(k);
        probs.push_back(k / 12.0);
    }
    EmpiricalRun run;
    RunEmpirical(kAweSim, EmpiricalModel(fc::EmpiricalDiscrete, values, probs), run);
    // "ARRAY,<i>,12,{" is 14 characters and an item 7 to 9 (the twelfths that
    // four decimals do not hold get six): 5 items fit in 60.
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{"Use:", "DPROBN(<i>,<j>,<stream>)",
                                        "Where:", "ARRAY,<i>,12,{0.083333,0.166667,0.2500,0.333333,0.416667,",
                                        "0.5000,0.583333,0.666667,0.7500,0.83333,0.91667,1.0000};",
                                        "ARRAY,<j>,12,{1,2,3,4,5,6,7,8,9,10,11,12};"}));
}

// A statement longer than AweSim takes: the whole table, then the warning
// (55084 for a histogram-based model, 55083 for any other).
TEST(AweSimPackage, LongStatementWarning) {
    std::vector<double> values, probs;
    for (int k = 1; k <= 600; ++k) {
        values.push_back(k);
        probs.push_back(k / 600.0);
    }
    const std::string condensed = "AweSim! permits only 4096 characters per statement.  To circumvent this "
                                  "difficulty, use INTLC statements to set the ARRAY values.\n";
    const std::string other = "AweSim! permits only 4096 characters per statement.  To circumvent this "
                              "difficulty, use INTLC statements to set the ARRAY values or use a "
                              "histogram-based empirical distribution.";
    const struct {
        int code;
        std::string message;
    } cases[] = {{fc::EmpiricalCondensed, condensed},
                 {fc::EmpiricalContinuous, other},
                 {fc::EmpiricalDiscrete, other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EmpiricalRun run;
        RunEmpirical(kAweSim, EmpiricalModel(c.code, values, probs), run);
        ASSERT_EQ(run.code, RepResult::Built);
        ASSERT_FALSE(run.log.empty());
        EXPECT_EQ(run.log.back(), "status cleared");
        EXPECT_NE(std::find(run.log.begin(), run.log.end(), "warning: " + c.message), run.log.end());
        // Written all the same: its last probability row ends the statement.
        const std::vector<std::string> rows = TallRows(run.f.table);
        EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                               [](const std::string& r) {
                                   return r.size() >= 8 && r.substr(r.size() - 8) == "1.0000};";
                               }),
                  rows.end());
        for (const std::string& r : rows)
            EXPECT_LE(r.size(), 60u);
    }
    // 500 probabilities make 3,515 characters and 500 whole values fewer: no warning.
    values.resize(500);
    probs.clear();
    for (int k = 1; k <= 500; ++k)
        probs.push_back(k / 500.0);
    EmpiricalRun quiet;
    RunEmpirical(kAweSim, EmpiricalModel(fc::EmpiricalDiscrete, values, probs), quiet);
    for (const std::string& line : quiet.log)
        EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << line;
}

TEST(AweSimPackage, BreakdownPair) {
    BreakdownRun run;
    RunBreakdown(kAweSim, RepModelData(fc::Gamma, {1.5, 0.5, 2}, "d"),
                 RepModelData(fc::Gamma, {0, 2, 3}, "b"), run);
    ASSERT_EQ(run.code, RepResult::Built);
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMA(2.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMA(0.500000, 2.000000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*run.rep, RepWriter::Breakdown).Exact());
}
