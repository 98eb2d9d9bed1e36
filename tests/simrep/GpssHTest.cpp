// GPSS/H, both syntaxes: every family code at location 0 and not 0 (macro
// rows with their exact blanks), the refusals, the FUNCTION tables (point
// dropping, the condensed Q-transform, the model's points untouched) and the
// breakdown pairs.  Derived values come from data/package_values.py.

#include "simrep/GpssH.h"
#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kGpssH = 24;

std::vector<std::string> Macro(const std::string& line, const std::string& main) {
    return {"First do:",
            line,
            "Then use:",
            main,
            "Note:",
            "The use of this macro is explained in the UGPSSH.GPS file,",
            "which File > Simulation-Software Files saves to a folder you choose."};
}
std::vector<std::string> Macro3(const std::string& line, const std::string& main) {
    return {"First do:",
            line,
            "Then use:",
            main,
            "Note:",
            "This macro is defined and described in the UGPSSH3.GPS file, which is",
            "available using the Simulation-Software Files item in the Files menu. "};
}

// The table of a representation of the second syntax, below its title.
void ExpectGoldens3(const std::vector<GoldenCase>& cases) {
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(Describe(c.model));
        uCS_GPSSH3 rep;
        ASSERT_EQ(rep.RepresentModel(c.model), c.result);
        if (c.result != RepResult::Built) continue;
        EXPECT_EQ(WrittenRows(rep), c.rows);
        for (RepWriter w : {RepWriter::Table, RepWriter::Grid})
            EXPECT_TRUE(MeasureConsumption(rep, w).Exact());
    }
}
} // namespace

TEST(GpssHPackage, EveryFamilyGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0,
         Macro("BINRVG  MACRO           <stream>, 10, 0.300000", "&BINVAR")},
        {Model(fc::Bernoulli, {0.3, 1}), 0,
         Macro("BINRVG  MACRO           <stream>, 1, 0.300000", "&BINVAR")},
        {Model(fc::Geometric, {0.25}), 0, Macro("GEORVG  MACRO           <stream>, 0.250000", "&GEOVAR")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0,
         Macro("NBNRVG  MACRO           <stream>, 3, 0.400000", "&NBNVAR")},
        {Model(fc::Poisson, {2.5}), 0, Macro("PSNRVG  MACRO           <stream>, 2.500000", "&PSNVAR")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, Macro("DUNRVG  MACRO           <stream>, 1, 6", "&DUNVAR")},
        {Model(fc::LogarithmicSeries, {0.6}), 0,
         Macro("LGSRVG  MACRO           <stream>, 0.600000", "&LGSVAR")},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         Macro("BETRVG  MACRO           <stream>, 1.500000, 2.500000", "2.000000+3.000000*(&BETVAR)")},
        {Model(fc::Beta, {0, 1, 1.5, 2.5}), 0,
         Macro("BETRVG  MACRO           <stream>, 1.500000, 2.500000", "&BETVAR")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         Macro("BETRVG  MACRO           <stream>, 2.000000, 1.000000", "&BETVAR")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         Macro("JSBRVG  MACRO           <stream>, 0.500000, 1.500000", "1.000000+3.000000*(&JSBVAR)")},
        {Model(fc::Uniform, {2, 6}), 0, UseRow("2.000000+4.000000*(FRN<stream>)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("RVTRI(<stream>, 0.000000, 1.000000, 4.000000)")},
        {Model(fc::Erlang, {0, 2, 3}), 0,
         Macro("GAMRVG  MACRO           <stream>, 3.000000, 2.000000", "&GAMVAR")},
        {Model(fc::Gamma, {2, 3, 1.5}), 0,
         Macro("GAMRVG  MACRO           <stream>, 1.500000, 3.000000", "2.000000+&GAMVAR")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0,
         Macro("GAMRVG  MACRO           <stream>, 2.500000, 2.000000", "&GAMVAR")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("RVEXPO(<stream>, 3.000000)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000+RVEXPO(<stream>, 3.000000)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         Macro("IGARVG  MACRO           <stream>, 3.000000, 2.000000", "1.500000+&IGAVAR")},
        {Model(fc::Wald, {0, 1, 3}), 0,
         Macro("IGARVG  MACRO           <stream>, 3.000000, 1.000000", "&IGAVAR")},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000+2.000000*(EXP(0-LOG(RVEXPO(<stream>, 1.))/3.000000))")},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("RVLNOR(<stream>, 3.080217, 1.641572)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000+RVLNOR(<stream>, 3.080217, 1.641572)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         Macro("LLPRVG  MACRO           <stream>, 4.000000, 2.000000", "1.500000+&LLPVAR")},
        {Model(fc::LogLogistic, {0, 2, 3}), 0, UseRow("2.000000*(EXP(LOG(1./FRN<stream>-1.)/3.000000))")},
        {Model(fc::Pareto, {2, 3}), 0, UseRow("EXP(0.693147-LOG(FRN<stream>)/3.000000)")},
        {Model(fc::PearsonV, {0, 2, 3}), 0,
         Macro("PT5RVG  MACRO           <stream>, 3.000000, 2.000000", "&PT5VAR")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         Macro("PT6RVG  MACRO           <stream>, 2.000000, 3.000000, 1.500000", "1.000000+&PT6VAR")},
        {Model(fc::F, {0, 1, 2, 3}), 0,
         Macro("PT6RVG  MACRO           <stream>, 2.000000, 3.000000, 1.000000", "&PT6VAR")},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         Macro("RWKRVG  MACRO           <stream>, 3.000000, 2.000000", "1.500000+&RWKVAR")},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("2.000000*(EXP(LOG(RVEXPO(<stream>, 1.))/2.000000))")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0,
         UseRow("1.500000+2.000000*(EXP(LOG(RVEXPO(<stream>, 1.))/3.000000))")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("1.000000+2.000000*(LOG(RVEXPO(<stream>, 1.)))")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("1.000000-2.000000*(LOG(RVEXPO(<stream>, 1.)))")},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         Macro("JSURVG  MACRO           <stream>, -0.700000, 1.500000", "1.000000+2.000000*(&JSUVAR)")},
        {Model(fc::Laplace, {1, 2}), 0,
         Macro("LAPRVG  MACRO           <stream>, 1.000000, 2.000000", "&LAPVAR")},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("1.000000+2.000000*(LOG((1./(1.-FRN<stream>))-1.))")},
        {Model(fc::Normal, {1, 2}), 0, UseRow("RVNORM(<stream>, 1.000000, 2.000000)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("RVNORM(<stream>, 1.000000, 2.000000)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         Macro("EXPRVG  MACRO           <stream>, 3.000000, 2.000000", "1.000000+&EXPVAR")},
        {Model(fc::StudentT, {4.6}), 0, Macro("TDSRVG  MACRO           <stream>, 5", "&TDSVAR")},
        {Model(fc::Cauchy, {1, 2}), 0,
         Macro("CAURVG  MACRO           <stream>, 1.000000, 2.000000", "&CAUVAR")},
    };
    ExpectGoldens(kGpssH, cases);
}

TEST(GpssHPackage, SecondSyntaxGolden) {
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("RVBIN(<stream>, 10, 0.300000)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("RVGEO(<stream>, 0.250000)")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("RVNBIN(<stream>, 3, 0.400000)")},
        {Model(fc::Poisson, {2.5}), 0, UseRow("RVPSSN(<stream>, 2.500000)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("RVDUNI(<stream>, 1, 6)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0,
         Macro3("LGSRVG  MACRO           <stream>, 0.600000", "&LGSVAR")},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000+3.000000*(RVBETA(<stream>, 1.500000, 2.500000))")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("1.000000+3.000000*(RVJSB(<stream>, 0.500000, 1.500000))")},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("RVUNI(<stream>, 4.000000, 3.000000)")},
        {Model(fc::Erlang, {1, 2, 3}), 0, UseRow("1.000000+RVERL(<stream>, 3, 2.000000)")},
        {Model(fc::Gamma, {0, 2, 3}), 0, UseRow("RVGAMMA(<stream>,3.000000,2.000000)")},
        {Model(fc::InvertedWeibull, {0, 2, 3}), 0, UseRow("RVIWEIB(<stream>, 3.000000, 2.000000)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::Pareto, {2, 3}), 0, UseRow("EXP(0.693147-LOG(FRN<stream>)/3.000000)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("1.000000+RVPT6(<stream>, 2.000000, 3.000000, 1.500000)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000+RVWEIB(<stream>, 3.000000, 2.000000)")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("RVEVB(<stream>, 1.000000, 2.000000)")},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("1.000000+2.000000*(RVJSU(<stream>, -0.700000, 1.500000))")},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("RVLGTC(<stream>, 1.000000, 2.000000)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         Macro3("EXPRVG  MACRO           <stream>, 3.000000, 2.000000", "1.000000+&EXPVAR")},
        {Model(fc::StudentT, {4.6}), 0, Macro3("TDSRVG  MACRO           <stream>, 5", "&TDSVAR")},
        {Model(fc::Cauchy, {1, 2}), 0,
         Macro3("CAURVG  MACRO           <stream>, 1.000000, 2.000000", "&CAUVAR")},
    };
    ExpectGoldens3(cases);
}

TEST(GpssHPackage, FunctionTables) {
    struct Case {
        RepModelData model;
        std::vector<std::string> rows;  // below "Use:"
        std::vector<std::string> rows3; // the second syntax
    };
    const std::vector<Case> cases = {
        {EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}),
         {"<name> FUNCTION RN<stream>,D3", "0.2000,1/0.5000,2/1.0000,3"},
         {"0.2000,1/0.5000,2/1.0000,3"}},
        // The third point does not rise: dropped (the second syntax keeps it).
        {EmpiricalModel(fc::EmpiricalContinuous, {1, 2, 3, 4}, {0, 0.5, 0.5, 1}),
         {"<name> FUNCTION RN<stream>,C3", "0.0000,1.000000/0.5000,2.000000/1.0000,4.000000"},
         {"0.0000,1.000000/0.5000,2.000000/0.5000,3.000000/1.0000,4.000000"}},
        // Histogram based: leading points 1e-6 apart, six decimals; lines of at most 70 characters.
        {EmpiricalModel(fc::EmpiricalCondensed, {1, 2, 3, 4}, {0, 0, 0.4, 1}),
         {"<name> FUNCTION RN<stream>,C4", "0.000000,1.000000/0.000001,2.000000/0.400000,3.000000/",
          "1.000000,4.000000"},
         {"<name> FUNCTION RN<stream>,C4", "0.000000,1.000000/0.000001,2.000000/0.400000,3.000000/",
          "1.000000,4.000000"}},
    };
    for (const Case& c : cases) {
        const RepModelData before = c.model;
        auto rep = CreateRepresentation(kGpssH);
        ASSERT_EQ(rep->RepresentEmpirical(c.model), RepResult::Built);
        TableFixture f(50960_sid);
        rep->WriteEmpiricalTable(c.model, f.rep);
        std::vector<std::string> rows = TextsBelowTitle(f.table);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), "Use:");
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows);
        // The model's points and the object's count are as they were.
        EXPECT_EQ(c.model.pointProbs, before.pointProbs);
        EXPECT_EQ(c.model.pointValues, before.pointValues);
        EXPECT_EQ(rep->m_nEmpiricalPoints, static_cast<int>(before.pointValues.size()));

        uCS_GPSSH3 rep3;
        ASSERT_EQ(rep3.RepresentEmpirical(c.model), RepResult::Built);
        TableFixture g(50960_sid);
        rep3.WriteEmpiricalTable(c.model, g.rep);
        rows = TextsBelowTitle(g.table);
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows3);
    }
}

TEST(GpssHPackage, BreakdownPairs) {
    auto rep = CreateRepresentation(kGpssH);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - First Do:", "GAMRVG  MACRO           <stream>,3.000000,2.000000",
                  "Busy-Time Distribution - Then Use:", "&GAMVAR",
                  "Downtime Distribution - First Do:", "GAMRVG  MACRO           <stream>,2.000000,0.500000",
                  "Downtime Distribution - Then Use:", "1.500000+&GAMVAR",
                  "Note:", "This macro is defined and described in the UGPSSH.GPS file, which is",
                  "available using the Simulation-Software Files item in the Files menu."}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());

    uCS_GPSSH3 rep3;
    ASSERT_EQ(rep3.RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture g(54510_sid);
    rep3.WriteBreakdownTable(g.rep);
    EXPECT_EQ(TextsBelowTitle(g.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "RVGAMA(<stream>, 3.000000, 2.000000)",
                  "Downtime Distribution - Use:", "1.500000 + RVGAMA(<stream>, 2.000000, 0.500000)"}));
}
