// Taylor II and Taylor ED (made directly; no package number makes them): every
// family code at location 0 and not 0, with Taylor II's appended location, its
// TLI programs and their notes; the families each lacks; the empirical tables
// and Taylor ED's refusals with their messages; the breakdown pairs.  Derived
// values come from data/taylor_values.py and data/package_values.py.
//
// Two programs are written as they must be to run: the log-logistic's TLI
// program balances ln[1./(1.-p1)], and Taylor ED's logistic reads the
// location and the scale with a stream, Location - Scale ln(1/U - 1).  Taylor
// ED's breakdown pair uses its own parentheses and stream.

#include "simrep/Taylor.h"
#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// These are the rows expected for a family that fits in one TLI expression. The note is part of
// the golden text, so a change to its wording or line breaks in the writer shows up in each case
// that uses this helper.
std::vector<std::string> Expression(const std::string& row) {
    return {"Use:", row, "Note:", "This expression should be entered in the TLI",
            "(Taylor Language Interface) expression window."};
}
// Wraps the rows of a longer TLI program in the heading and the longer note about joining the
// lines. The parameter is a copy, so the caller's rows stay unchanged. The first insert may move
// the vector's storage, which is why rows.end() is taken afresh in the second statement.
std::vector<std::string> Program(std::vector<std::string> rows) {
    rows.insert(rows.begin(), "Use:");
    rows.insert(rows.end(), {"Note:", "This expression should be entered as one line in the TLI",
                             "(Taylor Language Interface) expression window.",
                             "No spaces should be inserted between the code",
                             "shown above on one line and that shown on the next."});
    return rows;
}

// The three head rows are shared by the inverse Gaussian, Wald and random walk goldens, so those
// cases must all use Scale 2 and Shape 3. Here p2 holds the Scale and p1 becomes the Scale times a
// squared standard normal. Only the closing row differs between the cases, and it adds the
// location.
const std::string kIgHead1 = "begin p1:=normal[0., 1.];p2:=2.000000;p1:=p2*p1*p1;";
// Forms the smaller root of the usual normal-squared method for an inverse Gaussian. With Scale 2
// and Shape 3, 12 is 4 * 3 and 0.3333333 is 2 / (2 * 3). The p2 added at the end is still the
// Scale, so this row must come before the one that overwrites p2.
const std::string kIgHead2 = "p1:=(1.-((12.000000/p1+1.)^0.5))*p1*0.3333333+p2;";
// Chooses between the root p1 and its partner p2*p2/p1, taking p1 with probability p2/(p2+p1). The
// result is left in p2, which the closing row reads: p2 plus the location for the inverse Gaussian
// and Wald, 1./p2 plus the location for the random walk.
const std::string kIgHead3 = "(if ran<p2/(p2+p1) then p2:=p1 else p2:=p2*p2/p1);";

// Both fixtures in this file answer to kDirectNumber, so the fixture named in TEST_F decides which
// package a test exercises. A Taylor II golden placed under the other fixture would be compared
// with Taylor ED's text.
class Taylor2Package : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this object lives for one test only and
    // must be a member rather than a local of some helper.
    ScopedRepresentationCreator direct{kDirectNumber, MakeDirect<uCS_Taylor2>};
};
// The same arrangement for Taylor ED. Its expressions use parentheses and a <stream> argument
// where Taylor II uses square brackets and ran.
class TaylorEDPackage : public ::testing::Test {
protected:
    ScopedRepresentationCreator direct{kDirectNumber, MakeDirect<uCS_TaylorED>};
};
} // namespace

// Each case gives a model, the expected result code and the expected rows. A refused model has an
// empty row list, so these cases also check that a refusal produces no text.
TEST_F(Taylor2Package, EveryFamilyGolden) {
    // Most functions take a mean, not the model's scale. Gamma {5, 2, 3} gives 2 * 3 = 6, Weibull
    // {0, 2, 3} gives 2 * Gamma(4/3) = 1.785959, and Lognormal {0, 1, 0.5} gives exp(1.125) =
    // 3.080217. Pearson V gives 2 / (3 - 1) = 1, so Shape 1, with no finite mean, is refused; so
    // is the F whose last shape is 1. Lognormal {0, 66, 3} would need a mean of exp(70.5), about
    // 4.1e30. The programs branch so that each ln argument is at least 1: the Laplace uses 0.5/p1
    // below 0.5 and 0.5/(1.-p1) above it.
    const std::vector<Golden> cases = {
        // The documented case: the probability in per cent.
        {M(fc::Binomial, {0.25, 10}), 0, Expression("binomial[10, 25.000000]")},
        {M(fc::Bernoulli, {0.25, 1}), 0, Expression("binomial[1, 25.000000]")},
        {M(fc::Geometric, {0.25}), 0, Expression("geometric[3.000000]")},
        {M(fc::NegativeBinomial, {0.4, 3}), 0, Expression("negbinomial[3, 40.000000]")},
        {M(fc::Poisson, {2.5}), 0, Expression("poisson[2.500000]")},
        {M(fc::DiscreteUniform, {3, 7}), 0, Expression("3 + trunc[5.*ran]")},
        {M(fc::Beta, {0, 3, 1.5, 2.5}), 0, Expression("beta[1.125000, 1.500000, 2.500000]")},
        {M(fc::Beta, {2, 5, 1.5, 2.5}), 0, Expression("beta[1.125000, 1.500000, 2.500000]+2.000000")},
        {M(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         Expression("3.000000/(1.+lognormal[1.742909, 1.303835])+1.000000")},
        {M(fc::JohnsonSB, {0, 1, 0.5, 0.01}), RepResult::NotFeasible, {}},
        {M(fc::Uniform, {1, 7}), 0, Expression("uniform[1.000000, 7.000000]")},
        {M(fc::Triangular, {0, 4, 1}), 0, Expression("triangular[1.666667, 0.000000, 4.000000]")},
        // The documented case: Location 5, Scale 2, Shape 3.
        {M(fc::Gamma, {5, 2, 3}), 0, Expression("gamma[6.000000, 3.000000]+5.000000")},
        {M(fc::Gamma, {-1.5, 2, 3}), 0, Expression("gamma[6.000000, 3.000000]-1.500000")},
        {M(fc::Erlang, {0, 2, 3}), 0, Expression("gamma[6.000000, 3.000000]")},
        {M(fc::ChiSquare, {0, 2, 2.5}), 0, Expression("gamma[5.000000, 2.500000]")},
        {M(fc::Exponential, {2, 3}), 0, Expression("negexp[3.000000]+2.000000")},
        {M(fc::InverseGaussian, {1.5, 2, 3}), 0, Program({kIgHead1, kIgHead2, kIgHead3, "p2+1.500000 end"})},
        {M(fc::Wald, {0, 2, 3}), 0, Program({kIgHead1, kIgHead2, kIgHead3, "p2+0.000000 end"})},
        {M(fc::InvertedWeibull, {1.5, 2, 3}), 0, Expression("1./weibull[0.4464898, 3.000000]+1.500000")},
        {M(fc::Lognormal, {0, 1, 0.5}), 0, Expression("lognormal[3.080217, 1.641572]")},
        {M(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {M(fc::LogLaplace, {1.5, 2, 4}), 0,
         Program({"begin p1:=ran;", "(if p1<0.5 then p1:=0.-ln[0.5/p1] else p1:=ln[0.5/(1.-p1)]);",
                  "exp[p1/4.000000]*2.000000+1.500000 end"})},
        {M(fc::LogLogistic, {1.5, 2, 3}), 0,
         Program({"begin p1:=ran;", "exp[(ln[1./(1.-p1)]-ln[1./p1])/3.000000]*2.000000+1.500000 end"})},
        {M(fc::Pareto, {1.5, 2}), 0, Expression("1.500000*exp[ln[1./ran]/2.000000]")},
        {M(fc::PearsonV, {0, 2, 3}), 0, Expression("pearson5[1.000000, 3.000000]")},
        {M(fc::PearsonV, {0, 2, 1}), RepResult::NotFeasible, {}},
        {M(fc::PearsonVI, {1, 1.5, 2, 3}), 0, Expression("pearson6[1.500000, 2.000000, 3.000000]+1.000000")},
        {M(fc::F, {0, 1, 2, 1}), RepResult::NotFeasible, {}},
        {M(fc::RandomWalk, {0, 2, 3}), 0, Program({kIgHead1, kIgHead2, kIgHead3, "1./p2+0.000000 end"})},
        {M(fc::Weibull, {0, 2, 3}), 0, Expression("weibull[1.785959, 3.000000]")},
        {M(fc::Rayleigh, {1, 2, 2}), 0, Expression("weibull[1.772454, 2.000000]+1.000000")},
        {M(fc::ExtremeValueA, {1, 2}), 0,
         Program({"begin p1:=ln[1./ran];", "(if p1<1. then p1:=0.-ln[1./p1] else p1:=ln[p1]);",
                  "2.000000*p1+1.000000 end"})},
        {M(fc::ExtremeValueB, {1, 2}), 0,
         Program({"begin p1:=ln[1./ran];", "(if p1<1. then p1:=ln[1./p1] else p1:=0.-ln[p1]);",
                  "2.000000*p1+1.000000 end"})},
        {M(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         Program({"begin p1:=normal[0.4666667,0.666667];p2:=exp(0.-p1);p1:=exp(p1);",
                  "(p1-p2)*1.000000+1.000000 end"})},
        {M(fc::Laplace, {1, 2}), 0,
         Program({"begin p1:=ran;", "(if p1<0.5 then p1:=0.-ln[0.5/p1] else p1:=ln[0.5/(1.-p1)]);",
                  "2.000000*p1+1.000000 end"})},
        {M(fc::Logistic, {1, 2}), 0,
         Program({"begin p1:=ran;", "(ln[1./(1.-p1)]-ln[1./p1])*2.000000+1.000000 end"})},
        {M(fc::Normal, {1, 2}), 0, Expression("normal[1.000000, 2.000000]")},
        {M(fc::Error, {0, 2}), 0, Expression("normal[0.000000, 2.000000]")},
    };
    CheckGoldens(kDirectNumber, cases);

    // These families have no Taylor II form at all, which is reported as NotAvailable, whereas
    // NotFeasible above is for a family that has a form but not for the given parameters. The
    // refusal depends on the family code, so one parameter list serves for all five.
    std::vector<Golden> others;
    for (int code :
         {fc::LogarithmicSeries, fc::Hypergeometric, fc::ExponentialPower, fc::StudentT, fc::Cauchy})
        others.push_back({M(code, {0.5, 1, 2, 3}), RepResult::NotAvailable, {}});
    CheckGoldens(kDirectNumber, others);
}

TEST_F(Taylor2Package, EmpiricalAndBreakdown) {
    // The probabilities passed in are cumulative and end at 1.0: the values 1, 2 and 3 have the
    // separate probabilities 0.2, 0.3 and 0.5.
    EmpiricalRun run;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), run);
    // An ASSERT leaves the test at once, so the cell checks below never run on a table that was
    // not built.
    ASSERT_EQ(run.code, RepResult::Built);
    const ReportTable& t = run.f.table;
    // Compares all the text cells together, as row, column and text, so an extra or misplaced cell
    // fails as well as a wrong one. Discrete values are written whole and probabilities with four
    // decimals.
    EXPECT_EQ(
        TextCells(t),
        (CellList{{2, 2, "Taylor II Representation"},
                  {4, 2, "Use:"},
                  {7, 3, "empirdisc[<number>]"},
                  {10, 3, "<number> refers to the Empirical Distribution containing the following data:"},
                  {11, 3, "1,0.2000"},
                  {12, 3, "2,0.5000"},
                  {13, 3, "3,1.0000"}}));
    EXPECT_EQ(t.Cols(), 5);
    EXPECT_EQ(t.ColWidth(3), 60.0);
    EXPECT_EQ(t.Rows(), 15);

    // A continuous table starts at cumulative probability 0, and its values have six decimals. The
    // data begin in row 11, so row 12 holds the second point, 2.5 with probability 1.
    EmpiricalRun continuous;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5}, {0.0, 1.0}), continuous);
    EXPECT_EQ(continuous.f.table.Text(7, 3), "empircont[<number>]");
    EXPECT_EQ(continuous.f.table.Text(12, 3), "2.500000,1.0000");

    // The downtime model goes in first and the busy-time model second, but the table prints the
    // busy time first. The different parameters make a swap visible: the busy mean is 2 * 3 = 6
    // and the downtime mean is 0.5 * 2 = 1.
    BreakdownRun pair;
    RunBreakdown(kDirectNumber, RepModelData(fc::Gamma, {1.5, 0.5, 2}, "d"),
                 RepModelData(fc::Gamma, {0, 2, 3}, "b"), pair);
    ASSERT_EQ(pair.code, RepResult::Built);
    // The pair has a template of its own: there is no space after the commas, and the location is
    // written even when it is zero, as +0.000000. The single expressions above drop a zero
    // location.
    EXPECT_EQ(TallRows(pair.f.table),
              (std::vector<std::string>{"Busy-Time Distribution - Use:", "gamma[6.000000,3.000000]+0.000000",
                                        "Downtime Distribution - Use:", "gamma[1.000000,2.000000]+1.500000",
                                        "Note:", "These expressions should be entered in the TLI",
                                        "(Taylor Language Interface) expression window."}));
    EXPECT_TRUE(MeasureConsumption(*pair.rep, RepWriter::Breakdown).Exact());
}

TEST_F(TaylorEDPackage, EveryFamilyGolden) {
    // Here the location stands in front and is left out at zero, as in Exponential {0, 3}. The
    // logarithmic series uses ln(1 - 0.6) = -0.916291. Student's t with 5 degrees of freedom
    // divides by a gamma of mean and shape 5 / 2 = 2.5. The exponential power's factor 2*(U<0.5)-1
    // is a random sign, +1 or -1. The Cauchy multiplies by 180.0, so its tan takes degrees, and
    // with location 0 and scale 1 both are dropped.
    const std::vector<Golden> cases = {
        {M(fc::Binomial, {0.25, 10}), 0, UseRow("binomial(10, 25.000000, <stream>)")},
        {M(fc::Geometric, {0.25}), 0, UseRow("geometric(3.000000, <stream>)")},
        {M(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("negbinomial(3, 40.000000, <stream>)")},
        {M(fc::Poisson, {2.5}), 0, UseRow("poisson(2.500000, <stream>)")},
        {M(fc::DiscreteUniform, {3, 7}), 0, UseRow("duniform(3, 7, <stream>)")},
        {M(fc::LogarithmicSeries, {0.6}), 0,
         UseRow("trunc(1.0+ln(random(1.0,<stream>))/ln(1.0-exp(-0.916291*random(1.0,<stream>))))")},
        {M(fc::Beta, {2, 5, 1.5, 2.5}), 0, UseRow("2.000000 + beta(1.125000, 1.500000, 2.500000, <stream>)")},
        {M(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("1.000000 + 3.000000/(1.+lognormal(1.742909, 1.303835, <stream>))")},
        {M(fc::Uniform, {1, 7}), 0, UseRow("uniform(1.000000, 7.000000, <stream>)")},
        {M(fc::Triangular, {0, 4, 1}), 0, UseRow("triangular(1.666667, 0.000000, 4.000000, <stream>)")},
        {M(fc::Gamma, {5, 2, 3}), 0, UseRow("5.000000 + gamma(6.000000, 3.000000, <stream>)")},
        {M(fc::Exponential, {0, 3}), 0, UseRow("negexp(3.000000, <stream>)")},
        {M(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 1.0/weibull(0.4464898, 3.000000, <stream>)")},
        {M(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("lognormal(3.080217, 1.641572, <stream>)")},
        {M(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {M(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * exp(ln(1.0/random(1.0, <stream>) - 1.0)/3.000000)")},
        {M(fc::Pareto, {1.5, 2}), 0, UseRow("1.500000 * exp(ln(1.0/random(1.0, <stream>))/2.000000)")},
        {M(fc::PearsonV, {0, 2, 3}), 0, UseRow("pearsont5(1.000000, 3.000000, <stream>)")},
        {M(fc::PearsonV, {0, 2, 0.5}), RepResult::NotFeasible, {}},
        {M(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("1.000000 + pearsont6(1.500000, 2.000000, 3.000000, <stream>)")},
        {M(fc::Weibull, {0, 2, 3}), 0, UseRow("weibull(1.785959, 3.000000, <stream>)")},
        {M(fc::ExtremeValueA, {1, 2}), 0, UseRow("1.000000 + 2.000000 * ln(0.0-ln(random(1.0, <stream>)))")},
        {M(fc::ExtremeValueB, {1, 2}), 0, UseRow("1.000000-2.000000 * ln(0.0-ln(random(1.0, <stream>)))")},
        {M(fc::Logistic, {1, 2}), 0, UseRow("1.000000-2.000000 * ln(1.0/random(1.0, <stream>) - 1.0)")},
        {M(fc::Normal, {1, 2}), 0, UseRow("normal(1.000000, 2.000000, <stream>)")},
        {M(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("1.000000 + (2*(random(1.0,<stream>)<0.5)-1)*exp(1.500000*ln(gamma(6.000000, 1.500000, "
                "<stream>)))")},
        {M(fc::StudentT, {5}), 0,
         UseRow("normal(0.0, 1.0, <stream>)*sqrt(2.500000/gamma(2.500000, 2.500000, <stream>))")},
        {M(fc::Cauchy, {1, 2}), 0,
         UseRow("1.000000 + 2.000000 * tan( 180.0 * (random(1.0, <stream>) - 0.5) )")},
        {M(fc::Cauchy, {0, 1}), 0, UseRow("tan( 180.0 * (random(1.0, <stream>) - 0.5) )")},
    };
    CheckGoldens(kDirectNumber, cases);

    // The set differs from Taylor II's. The inverse Gaussian, Wald, random walk, log-Laplace,
    // Johnson SU and Laplace have TLI programs there but no form here, while the logarithmic
    // series, exponential power, Student's t and Cauchy are the reverse. The hypergeometric is
    // refused by both.
    std::vector<Golden> others;
    for (int code : {fc::Hypergeometric, fc::InverseGaussian, fc::LogLaplace, fc::RandomWalk, fc::Wald,
                     fc::JohnsonSU, fc::Laplace})
        others.push_back({M(code, {0.5, 1, 2, 3}), RepResult::NotAvailable, {}});
    CheckGoldens(kDirectNumber, others);
}

TEST_F(TaylorEDPackage, EmpiricalAtomAndItsLimits) {
    // Builds 51 distinct values, one above the limit, with cumulative probabilities k / 51 that
    // end at exactly 1.
    std::vector<double> values, probs;
    for (int k = 1; k <= 51; ++k) {
        values.push_back(k);
        probs.push_back(k / 51.0);
    }
    EmpiricalRun tooMany;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalDiscrete, values, probs), tooMany);
    EXPECT_EQ(tooMany.code, RepResult::NotAvailable);
    // The log is compared whole, so exactly one warning is expected, including its closing
    // newline. The continuous refusal below has no newline at its end.
    EXPECT_EQ(tooMany.log,
              std::vector<std::string>{"warning: Taylor ED permits no more than 50 distinct values.\n"});

    // Dropping the last point gives 50 values, the largest number accepted. The last cumulative
    // probability is then 50 / 51, about 0.9804, and the model is still expected to be built.
    values.pop_back();
    probs.pop_back();
    EmpiricalRun fifty;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalDiscrete, values, probs), fifty);
    EXPECT_EQ(fifty.code, RepResult::Built);
    // The data start in row 14, so the fiftieth point is in row 14 + 49 = 63. Finding it there
    // shows that the table holds all the points.
    EXPECT_EQ(fifty.f.table.Text(63, 4), "50");

    // Two points are far below the limit of 50, so this refusal comes from the kind of
    // distribution and not from its size.
    for (int code : {fc::EmpiricalContinuous, fc::EmpiricalCondensed}) {
        EmpiricalRun continuous;
        RunEmpirical(kDirectNumber, EmpiricalModel(code, {1.0, 2.5}, {0.0, 1.0}), continuous);
        EXPECT_EQ(continuous.code, RepResult::NotAvailable);
        EXPECT_EQ(continuous.log,
                  std::vector<std::string>{"warning: The current version of Taylor ED does not "
                                           "support continuous empirical distributions."});
    }

    EmpiricalRun run;
    RunEmpirical(kDirectNumber, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), run);
    // Each point takes one row from row 14 on, with the cumulative probability in column 3 and the
    // value in column 4.
    EXPECT_EQ(TextCells(run.f.table), (CellList{{2, 2, "Taylor ED Representation"},
                                                {4, 2, "Use:"},
                                                {7, 3, "Empirical atom"},
                                                {10, 2, "With the following values"},
                                                {13, 3, "Cumulative%"},
                                                {13, 4, "Value"},
                                                {14, 3, "0.2000"},
                                                {14, 4, "1"},
                                                {15, 3, "0.5000"},
                                                {15, 4, "2"},
                                                {16, 3, "1.0000"},
                                                {16, 4, "3"}}));
    EXPECT_EQ(run.f.table.ColWidth(3), 20.0);
    EXPECT_EQ(run.f.table.Cols(), 5);
}

// Uses the same two gamma models as the Taylor II pair, so the two tests differ only in the
// package's text. Here too a zero location is written out, now in front, and no note follows the
// expressions.
TEST_F(TaylorEDPackage, BreakdownPair) {
    BreakdownRun pair;
    RunBreakdown(kDirectNumber, RepModelData(fc::Gamma, {1.5, 0.5, 2}, "d"),
                 RepModelData(fc::Gamma, {0, 2, 3}, "b"), pair);
    ASSERT_EQ(pair.code, RepResult::Built);
    EXPECT_EQ(TallRows(pair.f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "0.000000 + gamma(6.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + gamma(1.000000, 2.000000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*pair.rep, RepWriter::Breakdown).Exact());
}
