// FACTOR/AIM: every family code at location 0 and not 0, the refusals, the
// Weibull overflow form, the lookup-table records of empirical models and the
// machine-breakdown pair.  Derived values come from
// data/awesim_factoraim_values.py and data/package_values.py.

#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
// The number given to CreateRepresentation for this package. It is also the last one in the
// numbered loop of Creators() in EveryPackage.h.
constexpr int kFactorAim = 26;

// The goldens expect these two rows with calls to functions whose names begin with RV. Expressions
// made only of calls such as GAMMA, BETA or LOG go without them, so a family that moves from one
// kind to the other must gain or lose the note.
const std::vector<std::string> kNote = {
    "The use of this distribution is explained in the UFACTAIM.C file,",
    "which File > Simulation-Software Files saves to a folder you choose."};
// Builds the expected rows for a ratio of the form B / (1 - B) with B drawn from a beta
// distribution. B occurs twice in the formula, so it is drawn once into <temp>; two BETA calls
// would give two independent draws and another distribution. The shapes 2 and 3 are fixed here, so
// only models with those shapes can use this helper, and only the main expression varies.
std::vector<std::string> PearsonVI(const std::string& main) {
    return {"First do:", "<temp> = BETA(2.000000, 3.000000, <stream>)", "Then use:", main,
            "Where:",    "<temp> is a temporary real variable"};
}
} // namespace

// The expressions leave out terms that do nothing: Gamma at location 0 has no "0.000000 +", and F,
// with location 0 and scale 1, is just <temp>/(1.-<temp>). Arguments of a call are still written
// when they are 0, as in TRIANGULAR and NORMAL.
TEST(FactorAimPackage, EveryFamilyGolden) {
    // Several numbers are derived. Geometric uses ln(1 - p): p = 0.25 gives the factor 1 /
    // 0.287682 = 3.476059, p = 0.75 the divisor 1.386294, so the written number is above 1 in both
    // cases. DiscreteUniform 3 to 7 needs the width 7 - 3 + 1 = 5, because INT cuts off the
    // fraction. WEIBULL takes the scale raised to the shape, 2^3 = 8. TRIANGULAR wants the mode in
    // the middle, though the model holds it last. PearsonV inverts a gamma draw and so passes 1 /
    // 2 as its scale.
    const std::vector<Golden> cases = {
        {M(fc::Binomial, {0.3, 10}), 0, UseRow("BINOMIAL(10, 0.300000, <stream>)")},
        {M(fc::Bernoulli, {0.3, 1}), 0, UseRow("BINOMIAL(1, 0.300000, <stream>)")},
        {M(fc::Geometric, {0.25}), 0, UseRow("INT(-LOG(RANDOM(<stream>))*3.476059)")},
        {M(fc::Geometric, {0.75}), 0, UseRow("INT(-LOG(RANDOM(<stream>))/1.386294)")},
        {M(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("RVNegBinom(3, 0.400000, <stream>)", kNote)},
        {M(fc::Poisson, {2.5}), 0, UseRow("POISSON(2.500000, <stream>)")},
        {M(fc::DiscreteUniform, {3, 7}), 0, UseRow("INT(3. + 5. * RANDOM(<stream>))")},
        {M(fc::LogarithmicSeries, {0.6}), 0, UseRow("RVLogSeries(0.600000, <stream>)", kNote)},
        {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {M(fc::Beta, {0, 1, 1.5, 2.5}), 0, UseRow("BETA(1.500000, 2.500000, <stream>)")},
        {M(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("2.000000 + 3.000000 * BETA(1.500000, 2.500000, <stream>)")},
        {M(fc::PowerFunction, {2, 5, 2, 1}), 0,
         UseRow("2.000000 + 3.000000 * BETA(2.000000, 1.000000, <stream>)")},
        {M(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("RVJohnsonSB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)", kNote)},
        {M(fc::Uniform, {1, 7}), 0, UseRow("UNIFORM(1.000000, 7.000000, <stream>)")},
        {M(fc::Triangular, {0, 4, 1}), 0, UseRow("TRIANGULAR(0.000000, 1.000000, 4.000000, <stream>)")},
        {M(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMMA(2.000000, 3.000000, <stream>)")},
        {M(fc::Gamma, {1.5, 2, 3}), 0, UseRow("1.500000 + GAMMA(2.000000, 3.000000, <stream>)")},
        {M(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("GAMMA(2.000000, 2.500000, <stream>)")},
        {M(fc::Exponential, {0, 3}), 0, UseRow("EXPONENTIAL(3.000000, <stream>)")},
        {M(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + EXPONENTIAL(3.000000, <stream>)")},
        {M(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("RVInvGauss(1.500000, 2.000000, 3.000000, <stream>);", kNote)},
        {M(fc::Wald, {0, 1, 3}), 0, UseRow("RVInvGauss(0.000000, 1.000000, 3.000000, <stream>);", kNote)},
        {M(fc::InvertedWeibull, {0, 2, 3}), 0, UseRow("EXP(0.693147-LOG(-LOG(RANDOM(<stream>)))/3.000000)")},
        {M(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000 + EXP(0.693147-LOG(-LOG(RANDOM(<stream>)))/3.000000)")},
        {M(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("LOGNORMAL(3.080217, 1.641572, <stream>)")},
        {M(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000 + LOGNORMAL(3.080217, 1.641572, <stream>)")},
        {M(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {M(fc::LogLaplace, {0, 2, 4}), 0, UseRow("EXP(RVLaplace(0.6931472, 0.250000, <stream>))", kNote)},
        {M(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("1.500000 + EXP(RVLaplace(0.6931472, 0.250000, <stream>))", kNote)},
        {M(fc::LogLogistic, {0, 2, 3}), 0, UseRow("2.000000 * EXP(log(1./RANDOM(<stream>)-1.)/3.000000)")},
        {M(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * EXP(log(1./RANDOM(<stream>)-1.)/3.000000)")},
        {M(fc::Pareto, {1.5, 2}), 0, UseRow("EXP(0.405465-log(RANDOM(<stream>))/2.000000)")},
        {M(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMMA(0.500000, 3.000000, <stream>)")},
        {M(fc::PearsonV, {1.5, 2, 3}), 0, UseRow("1.500000 + 1./GAMMA(0.500000, 3.000000, <stream>)")},
        // The documented case: Location 0, Scale 2.
        {M(fc::PearsonVI, {0, 2, 2, 3}), 0, PearsonVI("2.000000 * <temp>/(1.-<temp>)")},
        {M(fc::PearsonVI, {1, 1.5, 2, 3}), 0, PearsonVI("1.000000 + 1.500000 * <temp>/(1.-<temp>)")},
        {M(fc::F, {0, 1, 2, 3}), 0, PearsonVI("<temp>/(1.-<temp>)")},
        {M(fc::RandomWalk, {0, 2, 3}), 0, UseRow("1./RVInvGauss(0., 2.000000, 3.000000, <stream>);", kNote)},
        {M(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 1./RVInvGauss(0., 2.000000, 3.000000, <stream>);", kNote)},
        {M(fc::Weibull, {0, 2, 3}), 0, UseRow("WEIBULL(8.000000, 3.000000, <stream>)")},
        {M(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIBULL(8.000000, 3.000000, <stream>)")},
        // 16 ln 100 = 73.7 > 69: 1 as the scale term and the Scale in front.
        {M(fc::Weibull, {0, 100, 16}), 0, UseRow("100.000000 * WEIBULL(1.000000, 16.000000, <stream>)")},
        {M(fc::Rayleigh, {0, 2, 2}), 0, UseRow("WEIBULL(4.000000, 2.000000, <stream>)")},
        {M(fc::ExtremeValueA, {0, 2}), 0, UseRow("2.000000 * LOG(EXPONENTIAL(1., <stream>))")},
        {M(fc::ExtremeValueA, {1, 2}), 0, UseRow("1.000000 + 2.000000 * LOG(EXPONENTIAL(1., <stream>))")},
        {M(fc::ExtremeValueB, {1, 2}), 0, UseRow("1.000000 - 2.000000 * LOG(EXPONENTIAL(1., <stream>))")},
        {M(fc::ExtremeValueB, {0, 2}), 0, UseRow("-2.000000 * LOG(EXPONENTIAL(1., <stream>))")},
        {M(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("RVJohnsonSU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)", kNote)},
        {M(fc::Laplace, {1, 2}), 0, UseRow("RVLaplace(1.000000, 2.000000, <stream>)", kNote)},
        {M(fc::Logistic, {0, 2}), 0, UseRow("2.000000 * LOG((1./(1.-RANDOM(<stream>)))-1.)")},
        {M(fc::Logistic, {1, 2}), 0, UseRow("1.000000 + 2.000000 * LOG((1./(1.-RANDOM(<stream>)))-1.)")},
        {M(fc::Normal, {1, 2}), 0, UseRow("NORMAL(1.000000, 2.000000, <stream>)")},
        {M(fc::Error, {0, 2}), 0, UseRow("NORMAL(0.000000, 2.000000, <stream>)")},
        {M(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("RVExpPower(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        // 4.6 degrees of freedom are written as 5.
        {M(fc::StudentT, {4.6}), 0, UseRow("RVStudentT(5, <stream>)", kNote)},
        {M(fc::Cauchy, {1, 2}), 0, UseRow("RVCauchy(1.000000, 2.000000, <stream>)", kNote)},
    };
    CheckGoldens(kFactorAim, cases);
}

// The ordinary title puts the software name before " Representation of", so an empty name leaves
// the blank in front. The empirical title does not depend on that member: it reads "FACTOR/AIM
// Representation" in the next test.
TEST(FactorAimPackage, NoNameSoTheTitleStartsWithABlank) {
    auto rep = CreateRepresentation(kFactorAim);
    EXPECT_STREQ(rep->ClassName(), "uCS_FactorAim");
    EXPECT_EQ(rep->m_softwareName, "");
    ASSERT_EQ(rep->RepresentModel(M(fc::Poisson, {2.5})), RepResult::Built);
    TableFixture f;
    rep->WriteToTable(f.rep);
    // The leading blank is part of the expected text, so trimming the title would fail here.
    EXPECT_EQ(f.table.Text(2, 2), " Representation of Model 1 - family 104");
}

TEST(FactorAimPackage, EmpiricalLookupTableRecords) {
    EmpiricalRun discrete;
    // The cumulative 0.4 and 1.0 must come out as separate probabilities, 0.4000 and 1.0 - 0.4 =
    // 0.6000.
    RunEmpirical(kFactorAim, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2}, {0.4, 1.0}), discrete);
    ASSERT_EQ(discrete.code, RepResult::Built);
    const ReportTable& t = discrete.f.table;
    EXPECT_EQ(t.Text(2, 2), "FACTOR/AIM Representation");
    // Each point makes two records, first its VALUE and then its PROB, tied together by the same
    // quoted index. The indices start at 1.
    EXPECT_EQ(TallRows(t),
              (std::vector<std::string>{
                  "Use:", "DISPROB(\"<name>\", <stream>)",
                  "Where:", "<name> is the name of a lookup table with description <desc>,",
                  "<stream> is a random number stream, and the table is created by",
                  "the OS/2 Query Manager from records of the following form.", "File Data:",
                  "\"<desc>\",\"<name>\",1,\"1\",\"VALUE\"", "\"<desc>\",\"<name>\",0.4000,\"1\",\"PROB\"",
                  "\"<desc>\",\"<name>\",2,\"2\",\"VALUE\"", "\"<desc>\",\"<name>\",0.6000,\"2\",\"PROB\""}));
    EXPECT_EQ(t.Cols(), 6);
    EXPECT_EQ(t.ColWidth(3), 15.0);
    EXPECT_EQ(t.ColWidth(4), 45.0);
    // The grid ends on the closing row of the "File Data:" block.
    EXPECT_EQ(t.RowHeight(t.Rows()), RepRowHeight::Spacer);
    // The last record stands two rows above the end, so one more row lies between it and the
    // closing spacer.
    EXPECT_EQ(t.Text(t.Rows() - 2, 3), "\"<desc>\",\"<name>\",0.6000,\"2\",\"PROB\"");

    // Both continuous codes must give the same output, so the checks below run unchanged for each.
    for (int code : {fc::EmpiricalContinuous, fc::EmpiricalCondensed}) {
        EmpiricalRun continuous;
        RunEmpirical(kFactorAim, EmpiricalModel(code, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0}), continuous);
        ASSERT_EQ(continuous.code, RepResult::Built);
        const std::vector<std::string> rows = TallRows(continuous.f.table);
        EXPECT_EQ(rows[1], "CONPROB(\"<name>\", <stream>)");
        // Three points at two records each make the last six rows. Unlike the discrete case, the
        // probabilities stay cumulative, 0, 0.5 and 1, exactly as the model holds them, and the
        // record type changes to CUMPROB to match CONPROB.
        EXPECT_EQ(std::vector<std::string>(rows.end() - 6, rows.end()),
                  (std::vector<std::string>{"\"<desc>\",\"<name>\",1.000000,\"1\",\"VALUE\"",
                                            "\"<desc>\",\"<name>\",0.0000,\"1\",\"CUMPROB\"",
                                            "\"<desc>\",\"<name>\",2.500000,\"2\",\"VALUE\"",
                                            "\"<desc>\",\"<name>\",0.5000,\"2\",\"CUMPROB\"",
                                            "\"<desc>\",\"<name>\",4.000000,\"3\",\"VALUE\"",
                                            "\"<desc>\",\"<name>\",1.0000,\"3\",\"CUMPROB\""}));
        // Searching with rfind from position 0 can match only at the start of the line, so this
        // rejects lines that begin with "warning" and ignores the word elsewhere.
        for (const std::string& line : continuous.log)
            EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << line;
    }
}

TEST(FactorAimPackage, BreakdownPair) {
    BreakdownRun run;
    // The downtime model is passed first but written second. Its location of 1.5 and the busy
    // time's location of 0 tell the two apart: only the downtime row carries a term in front of
    // GAMMA.
    RunBreakdown(kFactorAim, RepModelData(fc::Gamma, {1.5, 0.5, 2}, "d"),
                 RepModelData(fc::Gamma, {0, 2, 3}, "b"), run);
    ASSERT_EQ(run.code, RepResult::Built);
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMMA(2.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMMA(0.500000, 2.000000, <stream>)"}));
    // The representation is used again after its table has been written, so it must still hold the
    // pair at this point.
    EXPECT_TRUE(MeasureConsumption(*run.rep, RepWriter::Breakdown).Exact());
}
