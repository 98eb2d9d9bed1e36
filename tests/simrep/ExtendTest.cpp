// ExtendSim representation: distribution blocks and equations, both writers, the empirical table and the
// gamma blocks of a breakdown pair.

#include <gtest/gtest.h>

#include <cmath>

#include "PackageGoldens.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// Every family at location (or lower end) 0 and 1.5.
const Golden kGoldens[] = {
    {M(fc::Binomial, {0.3, 10}),
     RepResult::Built,
     {"Use:", "Distribution | Binomial", "Probability | 0.300000", "N | 10"}},
    {M(fc::Geometric, {0.25}),
     RepResult::Built,
     {"Use:", "Distribution | Geometric", "Probability | 0.250000"}},
    {M(fc::NegativeBinomial, {0.4, 5}),
     RepResult::Built,
     {"Use:", "Distribution | Negative Binomial", "S | 5", "P | 0.400000"}},
    {M(fc::Poisson, {2.5}), RepResult::Built, {"Use:", "Distribution | Poisson", "Mean | 2.500000"}},
    {M(fc::DiscreteUniform, {1, 6}),
     RepResult::Built,
     {"Use:", "Distribution | Uniform, Integer", "Min | 1", "Max | 6"}},
    {M(fc::Bernoulli, {0.4, 1}, {0.4}),
     RepResult::Built,
     {"Use:", "Distribution | Binomial", "Probability | 0.400000", "N | 1"}},
    {M(fc::LogarithmicSeries, {0.6}),
     RepResult::Built,
     {"Use:", "Distribution | Logarithmic", "Theta | 0.600000"}},
    {M(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
    {M(fc::Beta, {0, 3, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "Distribution | Beta", "Shape1 | 1.500000", "Shape2 | 2.500000", "Maximum | 3.000000",
      "Location | 0.000000"}},
    {M(fc::JohnsonSB, {0, 3, 0.5, 2}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled JSB.",
      "Then use:", "JSB = 0.000000+3.000000/", "(1.0+exp((Gaussian(0.0,1.0)+0.500000)/2.000000));"}},
    {M(fc::PowerFunction, {0, 3, 2, 1}),
     RepResult::Built,
     {"Use:", "Distribution | Beta", "Shape1 | 2.000000", "Shape2 | 1.000000", "Maximum | 3.000000",
      "Location | 0.000000"}},
    {M(fc::Uniform, {0, 6}),
     RepResult::Built,
     {"Use:", "Distribution | Uniform, Real", "Min | 0.000000", "Max | 6.000000"}},
    {M(fc::Triangular, {0, 4, 1}),
     RepResult::Built,
     {"Use:", "Distribution | Triangular", "Min | 0.000000", "Max | 4.000000", "Most likely | 1.000000"}},
    {M(fc::Erlang, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Erlang", "Mean | 6.000000", "k | 3", "Location | 0.000000"}},
    {M(fc::Exponential, {0, 4}),
     RepResult::Built,
     {"Use:", "Distribution | Exponential", "Mean | 4.000000", "Location | 0.000000"}},
    {M(fc::Gamma, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Gamma", "Scale | 2.000000", "Shape | 3.000000", "Location | 0.000000"}},
    {M(fc::InverseGaussian, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Inverse Gaussian", "Alpha | 3.000000", "Beta | 2.000000",
      "Location | 0.000000"}},
    {M(fc::InvertedWeibull, {0, 2, 3}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled InvWeib.",
      "Then use:", "InvWeib = 0.000000+1.0/RandomCalculate(18,0.500000,3.000000);"}},
    {M(fc::Lognormal, {0, 1, 0.5}),
     RepResult::Built,
     {"Use:", "Distribution | LogNormal", "Mean | 3.080217", "Std Dev | 1.641572", "Location | 0.000000"}},
    {M(fc::LogLaplace, {0, 2, 4}), RepResult::NotAvailable, {}},
    {M(fc::LogLogistic, {0, 2, 4}),
     RepResult::Built,
     {"Use:", "Distribution | LogLogistic", "Scale | 2.000000", "Shape | 4.000000", "Location | 0.000000"}},
    {M(fc::PearsonV, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type V", "Scale | 2.000000", "Shape | 3.000000",
      "Location | 0.000000"}},
    {M(fc::PearsonVI, {0, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type VI", "Scale | 2.000000", "Shape1 | 3.000000", "Shape2 | 5.000000",
      "Location | 0.000000"}},
    {M(fc::RandomWalk, {0, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Rayleigh, {0, 2, 2}, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Weibull", "Scale | 2.000000", "Shape | 2.000000", "Location | 0.000000"}},
    {M(fc::Wald, {0, 1, 3}, {0, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Inverse Gaussian", "Alpha | 3.000000", "Beta | 1.000000",
      "Location | 0.000000"}},
    {M(fc::Weibull, {0, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Weibull", "Scale | 2.000000", "Shape | 3.000000", "Location | 0.000000"}},
    {M(fc::ChiSquare, {0, 2, 2.5}, {0, 5}),
     RepResult::Built,
     {"Use:", "Distribution | Gamma", "Scale | 2.000000", "Shape | 2.500000", "Location | 0.000000"}},
    {M(fc::F, {0, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type VI", "Scale | 1.000000", "Shape1 | 2.000000", "Shape2 | 3.000000",
      "Location | 0.000000"}},
    {M(fc::ExtremeValueA, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Extreme Value Type 1A", "Beta | 2.000000", "Location | 0.000000"}},
    {M(fc::ExtremeValueB, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Extreme Value Type 1B", "Beta | 2.000000", "Location | 0.000000"}},
    {M(fc::JohnsonSU, {0, 2, 0.5, 2}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled JSU.",
      "Then use:", "JSU = 0.000000+2.000000*sinh((Gaussian(0.0,1.0)-(0.500000))/2.000000);"}},
    {M(fc::Laplace, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Laplace", "Phi | 2.000000", "Location | 0.000000"}},
    {M(fc::Logistic, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Logistic", "Alpha | 0.000000", "Beta | 2.000000"}},
    {M(fc::Normal, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Normal", "Mean | 0.000000", "Std Dev | 2.000000"}},
    {M(fc::ExponentialPower, {0, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Error, {0, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "Distribution | Normal", "Mean | 0.000000", "Std Dev | 2.000000"}},
    {M(fc::Cauchy, {0, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Cauchy", "Lambda | 2.000000", "Location | 0.000000"}},
    {M(fc::Beta, {1.5, 4.5, 1.5, 2.5}),
     RepResult::Built,
     {"Use:", "Distribution | Beta", "Shape1 | 1.500000", "Shape2 | 2.500000", "Maximum | 4.500000",
      "Location | 1.500000"}},
    {M(fc::JohnsonSB, {1.5, 4.5, 0.5, 2}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled JSB.",
      "Then use:", "JSB = 1.500000+3.000000/", "(1.0+exp((Gaussian(0.0,1.0)+0.500000)/2.000000));"}},
    {M(fc::PowerFunction, {1.5, 4.5, 2, 1}),
     RepResult::Built,
     {"Use:", "Distribution | Beta", "Shape1 | 2.000000", "Shape2 | 1.000000", "Maximum | 4.500000",
      "Location | 1.500000"}},
    {M(fc::Uniform, {1.5, 7.5}),
     RepResult::Built,
     {"Use:", "Distribution | Uniform, Real", "Min | 1.500000", "Max | 7.500000"}},
    {M(fc::Triangular, {1.5, 5.5, 2.5}),
     RepResult::Built,
     {"Use:", "Distribution | Triangular", "Min | 1.500000", "Max | 5.500000", "Most likely | 2.500000"}},
    {M(fc::Erlang, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Erlang", "Mean | 6.000000", "k | 3", "Location | 1.500000"}},
    {M(fc::Exponential, {1.5, 4}),
     RepResult::Built,
     {"Use:", "Distribution | Exponential", "Mean | 4.000000", "Location | 1.500000"}},
    {M(fc::Gamma, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Gamma", "Scale | 2.000000", "Shape | 3.000000", "Location | 1.500000"}},
    {M(fc::InverseGaussian, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Inverse Gaussian", "Alpha | 3.000000", "Beta | 2.000000",
      "Location | 1.500000"}},
    {M(fc::InvertedWeibull, {1.5, 2, 3}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled InvWeib.",
      "Then use:", "InvWeib = 1.500000+1.0/RandomCalculate(18,0.500000,3.000000);"}},
    {M(fc::Lognormal, {1.5, 1, 0.5}),
     RepResult::Built,
     {"Use:", "Distribution | LogNormal", "Mean | 3.080217", "Std Dev | 1.641572", "Location | 1.500000"}},
    {M(fc::LogLaplace, {1.5, 2, 4}), RepResult::NotAvailable, {}},
    {M(fc::LogLogistic, {1.5, 2, 4}),
     RepResult::Built,
     {"Use:", "Distribution | LogLogistic", "Scale | 2.000000", "Shape | 4.000000", "Location | 1.500000"}},
    {M(fc::PearsonV, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type V", "Scale | 2.000000", "Shape | 3.000000",
      "Location | 1.500000"}},
    {M(fc::PearsonVI, {1.5, 2, 3, 5}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type VI", "Scale | 2.000000", "Shape1 | 3.000000", "Shape2 | 5.000000",
      "Location | 1.500000"}},
    {M(fc::RandomWalk, {1.5, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Rayleigh, {1.5, 2, 2}, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Weibull", "Scale | 2.000000", "Shape | 2.000000", "Location | 1.500000"}},
    {M(fc::Wald, {1.5, 1, 3}, {1.5, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Inverse Gaussian", "Alpha | 3.000000", "Beta | 1.000000",
      "Location | 1.500000"}},
    {M(fc::Weibull, {1.5, 2, 3}),
     RepResult::Built,
     {"Use:", "Distribution | Weibull", "Scale | 2.000000", "Shape | 3.000000", "Location | 1.500000"}},
    {M(fc::ChiSquare, {1.5, 2, 2.5}, {1.5, 5}),
     RepResult::Built,
     {"Use:", "Distribution | Gamma", "Scale | 2.000000", "Shape | 2.500000", "Location | 1.500000"}},
    {M(fc::F, {1.5, 1, 2, 3}, {4, 6}),
     RepResult::Built,
     {"Use:", "Distribution | Pearson type VI", "Scale | 1.000000", "Shape1 | 2.000000", "Shape2 | 3.000000",
      "Location | 1.500000"}},
    {M(fc::ExtremeValueA, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Extreme Value Type 1A", "Beta | 2.000000", "Location | 1.500000"}},
    {M(fc::ExtremeValueB, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Extreme Value Type 1B", "Beta | 2.000000", "Location | 1.500000"}},
    {M(fc::JohnsonSU, {1.5, 2, 0.5, 2}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled JSU.",
      "Then use:", "JSU = 1.500000+2.000000*sinh((Gaussian(0.0,1.0)-(0.500000))/2.000000);"}},
    {M(fc::Laplace, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Laplace", "Phi | 2.000000", "Location | 1.500000"}},
    {M(fc::Logistic, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Logistic", "Alpha | 1.500000", "Beta | 2.000000"}},
    {M(fc::Normal, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Normal", "Mean | 1.500000", "Std Dev | 2.000000"}},
    {M(fc::ExponentialPower, {1.5, 2, 3}), RepResult::NotAvailable, {}},
    {M(fc::Error, {1.5, 2}, {0.35355339059327373}),
     RepResult::Built,
     {"Use:", "Distribution | Normal", "Mean | 1.500000", "Std Dev | 2.000000"}},
    {M(fc::Cauchy, {1.5, 2}),
     RepResult::Built,
     {"Use:", "Distribution | Cauchy", "Lambda | 2.000000", "Location | 1.500000"}},
    {M(fc::Pareto, {2, 3}),
     RepResult::Built,
     {"First do:", "Use an Equation block (Value) with Output labeled Pareto.",
      "Then use:", "Pareto = exp(0.6931472-log(RandomReal())/3.000000);"}},
    {M(fc::StudentT, {4.6}), RepResult::NotAvailable, {}},
};
} // namespace

// The golden table runs most continuous families twice, at 0 and at 1.5, so a writer that drops,
// adds or folds in the location shows up in the second half. Erlang {1.5, 2, 3} must still give a
// mean of 2 * 3 = 6 with 1.5 on its own row, while Normal puts the location in the Mean row
// because it has no separate one. Beta writes its upper end, 4.5, as Maximum, but the JohnsonSB
// equation writes the range, 4.5 - 1.5 = 3.
TEST(Extend, EveryFamilyAtLocationZeroAndNot) {
    // 5 is the package number that CreateRepresentation turns into ExtendSim. The lognormal rows
    // hold converted values: for parameters 1 and 0.5 the mean is exp(1 + 0.25 / 2) = 3.080217 and
    // the standard deviation is that times sqrt(exp(0.25) - 1), which is 1.641572. The location is
    // not part of either, so both rows stay the same at 1.5.
    CheckGoldens(5, kGoldens);
}

// These cases use parameters outside the golden table where the written number is derived, and
// then pin the two different ways a model can be refused.
TEST(Extend, DocumentedCases) {
    // The model holds the probability first and the number of trials second, and the rows keep
    // that order. The count is written as a whole number, without the six decimals of a real
    // value.
    EXPECT_EQ(
        ModelRows(5, M(fc::Binomial, {0.3, 10})),
        (std::vector<std::string>{"Use:", "Distribution | Binomial", "Probability | 0.300000", "N | 10"}));
    // The Mean row is scale times shape, 2 * 3 = 6, and leaves the location out; 6.5 here would
    // shift the distribution twice, since 0.5 also has its own row.
    EXPECT_EQ(ModelRows(5, M(fc::Erlang, {0.5, 2, 3})),
              (std::vector<std::string>{"Use:", "Distribution | Erlang", "Mean | 6.000000", "k | 3",
                                        "Location | 0.500000"}));
    // The ends 1 and 4 become the lower end plus the range 3. The equation is cut after the
    // division sign, so the two rows are one expression and must stay adjacent and in this order.
    // The plus before 0.500000 is right although the textbook form subtracts the normal draw: a
    // standard normal and its negative have the same distribution.
    EXPECT_EQ(ModelRows(5, M(fc::JohnsonSB, {1, 4, 0.5, 2})),
              (std::vector<std::string>{"First do:", "Use an Equation block (Value) with Output labeled JSB.",
                                        "Then use:", "JSB = 1.000000+3.000000/",
                                        "(1.0+exp((Gaussian(0.0,1.0)+0.500000)/2.000000));"}));
    // Index 3 is the equation itself, after the two headings and the block instruction. A Pareto
    // draw scale * U^(-1/shape) is written as exp(ln scale - ln U / shape), so a scale of e gives
    // exactly 1. The logarithm carries seven significant digits: 1.000000 here, 0.6931472 for the
    // scale 2 in the golden table.
    EXPECT_EQ(ModelRows(5, M(fc::Pareto, {std::exp(1.0), 2}))[3],
              "Pareto = exp(1.000000-log(RandomReal())/2.000000);");
    // The notifier's record is not read in this test; only the returned codes are compared.
    RecordingNotifier quiet;
    auto rep = CreateRepresentation(5);
    // NotAvailable belongs to the family: the golden table expects it for LogLaplace with other
    // parameters too.
    EXPECT_EQ(rep->RepresentModel(M(fc::LogLaplace, {0, 2, 3})), RepResult::NotAvailable);
    // NotFeasible depends on the values. The family has a block, as the goldens show, but here the
    // mean would be exp(66 + 9 / 2) = exp(70.5). The same object has just refused another model,
    // so a refusal must not get in the way of the next call.
    EXPECT_EQ(rep->RepresentModel(M(fc::Lognormal, {0, 66, 3})), RepResult::NotFeasible);
}

// An equation and a distribution block each take their own writer, every
// time they are written, in the table and in the grid.
TEST(Extend, BothWritersAndWritingTwice) {
    // One object serves the whole test. A choice of writer left over from the equation model would
    // therefore surface when the Normal model is written further down.
    auto rep = CreateRepresentation(5);
    ASSERT_EQ(rep->RepresentModel(M(fc::JohnsonSU, {1, 2, 0.5, 2})), RepResult::Built);
    // Writing must leave the representation as it was. If the first pass used up or reset the
    // choice of the equation writer, the second would show another column count or another first
    // row.
    for (int pass = 0; pass < 2; ++pass) {
        // The table is new in each pass, so the column count and row index below describe a single
        // write and not two added together.
        TableFixture f;
        rep->WriteToTable(f.rep);
        EXPECT_EQ(f.table.Cols(), 5) << pass; // the expression layout
        // The shape parameter is subtracted inside its own parentheses, so a negative one gives
        // -(-0.7) and not two minus signs in a row.
        EXPECT_EQ(TallRows(f.table)[3],
                  "JSU = 1.000000+2.000000*sinh((Gaussian(0.0,1.0)-(0.500000))/2.000000);");
        ReportTable g;
        // The grid gets its own table, because its cells are checked by position and must not mix
        // with what WriteToTable laid out.
        ReportGridSink grid(g, 1);
        rep->WriteToGrid(grid);
        EXPECT_EQ(g.Text(5, 3), "First do:") << pass;
    }
    // Representing a distribution block on the object that last held an equation must replace the
    // earlier choice, not add to it.
    ASSERT_EQ(rep->RepresentModel(M(fc::Normal, {1, 2})), RepResult::Built);
    TableFixture block;
    rep->WriteToTable(block.rep);
    EXPECT_EQ(block.table.Cols(), 6); // the tabbed layout
    // The same cell that read "First do:" for the equation must now read "Use:", which shows that
    // the grid follows the new model as the table does.
    ReportTable g;
    ReportGridSink grid(g, 1);
    rep->WriteToGrid(grid);
    EXPECT_EQ(g.Text(5, 3), "Use:");
    // In the grid the label and its value are neighbouring cells, columns 3 and 4. TallRows shows
    // such a pair joined as "Distribution | Normal".
    EXPECT_EQ(g.Text(6, 3), "Distribution");
    EXPECT_EQ(g.Text(6, 4), "Normal");
}

TEST(Extend, EmpiricalTables) {
    EmpiricalRun discrete;
    // The model carries cumulative probabilities, while the package wants one per value, so the
    // writer takes differences: 0.2, 0.5 - 0.2 = 0.3 and 1.0 - 0.5 = 0.5.
    RunEmpirical(5, EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}), discrete);
    ASSERT_EQ(discrete.code, RepResult::Built);
    EXPECT_EQ(discrete.f.table.Text(2, 2), "ExtendSim Representation");
    // The empty string is a real row between the block settings and the table of points. Discrete
    // values are written as whole numbers, probabilities with four decimals.
    EXPECT_EQ(TallRows(discrete.f.table),
              (std::vector<std::string>{"Use:", "Distribution | Empirical discrete", "",
                                        "Value | Probability", "1 | 0.2000", "2 | 0.3000", "3 | 0.5000"}));
    EXPECT_EQ(discrete.f.table.ColWidth(4), 45.0);
    // This counts the whole grid, twice the seven rows listed above; the title in row 2, for one,
    // is not among those that TallRows returns.
    EXPECT_EQ(discrete.f.table.Rows(), 14);
    // The last value closes the last step and carries no probability of its own
    // (the steps' probabilities sum to 1).
    EmpiricalRun stepped;
    // Three points bound two steps, and each step's probability stands beside its lower end: 0.5 -
    // 0 = 0.5 beside 1 for the step from 1 to 4, and 1 - 0.5 = 0.5 beside 4 for the step from 4 to
    // 9.
    RunEmpirical(5, EmpiricalModel(fc::EmpiricalContinuous, {1, 4, 9}, {0, 0.5, 1}), stepped);
    EXPECT_EQ(TallRows(stepped.f.table),
              (std::vector<std::string>{"Use:", "Distribution | Empirical stepped", "", "Value | Probability",
                                        "1.000000 | 0.5000", "4.000000 | 0.5000", "9.000000 | 0.0000"}));
}

// Neither gamma starts at 0, and the pair must still be built, with each location in a row of its
// own block.
TEST(Extend, BreakdownGammaBlocksAcceptAnyLocation) {
    BreakdownRun run;
    // The first model is the downtime and the second the busy time, but the busy time is written
    // first. Scale 3 with shape 2.5 therefore opens the output although it is passed last, and
    // swapping the two arguments would swap the blocks.
    RunBreakdown(5, RepModelData(fc::Gamma, {1.5, 0.5, 2.0}), RepModelData(fc::Gamma, {2.0, 3.0, 2.5}), run);
    ASSERT_EQ(run.code, RepResult::Built);
    EXPECT_EQ(TallRows(run.f.table),
              (std::vector<std::string>{"Use:", "Busy-time distribution", "Distribution | Gamma",
                                        "Scale | 3.000000", "Shape | 2.500000", "Location | 2.000000", "",
                                        "Downtime distribution", "Distribution | Gamma", "Scale | 0.500000",
                                        "Shape | 2.000000", "Location | 1.500000"}));
    // The breakdown layout has a column count of its own, against 5 for an equation and 6 for a
    // distribution block.
    EXPECT_EQ(run.f.table.Cols(), 7);
}

// A lognormal whose exponents pass the bound is refused through the callers'
// road with the "not feasible" message.
TEST(Extend, LognormalBeyondTheBoundRefusedWithItsMessage) {
    // The mean's exponent is 80 + 9 / 2 = 84.5, further out than the 70.5 of the documented case.
    // The row list is empty because a refused model has nothing to write.
    const Golden refused[] = {{M(fc::Lognormal, {0, 80, 3}), RepResult::NotFeasible, {}}};
    CheckGoldens(5, refused);
}
