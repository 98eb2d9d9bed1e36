// WAM: every family code at location 0 and not 0 with the output parameters
// the batch results file reads, the refusals, the mended rows (WEIBULL.F with
// the shape first, the extreme value B's WEIBULL.F, the Laplace's location
// written once, the Pearson Type V form beyond the bound), the file-data
// empirical table and the GAMMA.F pair.  Derived values come from
// data/package_values.py.

#include <cmath>

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
// Unlike the Taylor classes, WAM is reached by a package number, so these tests need no fixture to
// supply a creator.
constexpr int kWam = 20;

// Follows the expressions whose function comes from UWAM.SIM, such as Beta or Johnson.SB.
// Expressions built from the functions ending in .F carry no note, so a case that moves from one
// kind to the other must change its note too.
const std::vector<std::string> kNote = {
    "This function is found in the UWAM.SIM file,",
    "which File > Simulation-Software Files saves to a folder you choose."};

// Copies the first m_nOutputParams values. The braces hold two pointers, which cannot become
// doubles, so the vector's iterator-range constructor is chosen and not a list of two elements. A
// count of zero gives an empty vector.
std::vector<double> OutputParams(const uCSimulation& rep) {
    return {rep.m_outputParams, rep.m_outputParams + rep.m_nOutputParams};
}
} // namespace

// Checks the text for each family and the result code for the refused ones. The argument order
// often differs from the model's: Binomial {0.3, 10} writes the count first, Triangular {1, 9, 4}
// writes the mode 4 between the end points, and Pareto {1.5, 2} writes the shape first.
TEST(WamPackage, EveryFamilyGolden) {
    // GAMMA.F takes a mean, 2 * 3 = 6. The Pearson V is one over a gamma of scale 1/2, so its
    // argument is 3 / 2 = 1.5, and because no mean of its own is needed, Shape 1 can be written.
    // Chi.Square receives 2 * 2.5 = 5 degrees of freedom, and Student.t rounds 4.6 to 5. Extreme
    // value A {1, 2} is the logarithm of a Weibull with shape 1 / 2 and scale exp(1) = 2.718282; B
    // negates it and uses exp(-1) = 0.367879. The Cauchy multiplies by 3.14159, so TAN.F takes
    // radians.
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("BINOMIAL.F(10, 0.300000, <stream>)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("BINOMIAL.F(1, 0.300000, <stream>)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("Geometric(0.250000, <stream>)", kNote)},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("Neg.Binomial(3, 0.400000, <stream>)", kNote)},
        {Model(fc::Poisson, {2.5}), 0, UseRow("POISSON.F(2.500000, <stream>)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("RANDI.F(1, 6, <stream>)")},
        {Model(fc::LogarithmicSeries, {0.6}), 0, UseRow("Log.Series(0.600000, <stream>)", kNote)},
        {Model(fc::Hypergeometric, {50, 20, 10}), RepResult::NotAvailable, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         UseRow("Beta(2.000000, 5.000000, 1.500000, 2.500000, <stream>)", kNote)},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), 0,
         UseRow("Johnson.SB(1.000000, 4.000000, 0.500000, 1.500000, <stream>)", kNote)},
        {Model(fc::PowerFunction, {2, 5, 2, 1}), 0,
         UseRow("Power(2.000000, 5.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("UNIFORM.F(1.000000, 7.000000, <stream>)")},
        {Model(fc::Triangular, {1, 9, 4}), 0, UseRow("TRIANG.F(1.000000, 4.000000, 9.000000, <stream>)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("GAMMA.F(6.000000, 3.000000, <stream>)")},
        {Model(fc::Gamma, {1.5, 2, 3}), 0, UseRow("1.500000 + GAMMA.F(6.000000, 3.000000, <stream>)")},
        // ln Scale + ln Shape = 70: GAMMA.F(Shape, Shape) with the Scale as a factor.
        {Model(fc::Gamma, {0, std::exp(40.0), std::exp(30.0)}), 0,
         UseRow(
             "235385266837020000.000000 * GAMMA.F(10686474581524.462891, 10686474581524.462891, <stream>)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("EXPONENTIAL.F(3.000000, <stream>)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + EXPONENTIAL.F(3.000000, <stream>)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0,
         UseRow("Inv.Gaussian(2.000000, 3.000000, 1.500000, <stream>)", kNote)},
        {Model(fc::Wald, {0, 1, 3}), 0,
         UseRow("Inv.Gaussian(1.000000, 3.000000, 0.000000, <stream>)", kNote)},
        {Model(fc::InvertedWeibull, {1.5, 2, 3}), 0,
         UseRow("Inv.Weibull(2.000000, 3.000000, 1.500000, <stream>)", kNote)},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("LOG.NORMAL.F(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0,
         UseRow("1.500000 + LOG.NORMAL.F(3.080217, 1.641572, <stream>)")},
        {Model(fc::Lognormal, {0, 1, 0}), 0, UseRow("LOG.NORMAL.F(2.718282, 0.000000, <stream>)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {1.5, 2, 4}), 0,
         UseRow("Log.Laplace(2.000000, 4.000000, 1.500000, <stream>)", kNote)},
        {Model(fc::LogLogistic, {0, 2, 3}), 0,
         UseRow("2.000000 * EXP.F(LOG.E.F(1./RANDOM.F(<stream>)-1.)/3.000000)")},
        {Model(fc::LogLogistic, {1.5, 2, 3}), 0,
         UseRow("1.500000 + 2.000000 * EXP.F(LOG.E.F(1./RANDOM.F(<stream>)-1.)/3.000000)")},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("Pareto(2.000000, 1.500000, <stream>)", kNote)},
        {Model(fc::PearsonV, {0, 2, 3}), 0, UseRow("1./GAMMA.F(1.500000, 3.000000, <stream>)")},
        {Model(fc::PearsonV, {1, 2, 3}), 0, UseRow("1.000000 + 1./GAMMA.F(1.500000, 3.000000, <stream>)")},
        // |ln Shape - ln Scale| = 70: Scale / GAMMA.F(Shape, Shape).
        {Model(fc::PearsonV, {0, std::exp(70.0), 1}), 0,
         UseRow("2515438670919166879789330989056.000000/GAMMA.F(1.000000, 1.000000, <stream>)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("Pearson6(1.500000, 2.000000, 3.000000, 1.000000, <stream>)", kNote)},
        {Model(fc::F, {0, 1, 2, 3}), 0,
         UseRow("Pearson6(1.000000, 2.000000, 3.000000, 0.000000, <stream>)", kNote)},
        {Model(fc::RandomWalk, {1.5, 2, 3}), 0,
         UseRow("Random.Walk(2.000000, 3.000000, 1.500000, <stream>)", kNote)},
        // WEIBULL.F(shape, scale): the Rayleigh's shape is always 2.
        {Model(fc::Rayleigh, {0, 3, 2}), 0, UseRow("WEIBULL.F(2.000000, 3.000000, <stream>)")},
        {Model(fc::Rayleigh, {1, 3, 2}), 0, UseRow("1.000000 + WEIBULL.F(2.000000, 3.000000, <stream>)")},
        {Model(fc::Weibull, {0, 2, 3}), 0, UseRow("WEIBULL.F(3.000000, 2.000000, <stream>)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + WEIBULL.F(3.000000, 2.000000, <stream>)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("Chi.Square(5.000000, 0.000000, <stream>)", kNote)},
        {Model(fc::ChiSquare, {1, 2, 2.5}), 0, UseRow("Chi.Square(5.000000, 1.000000, <stream>)", kNote)},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("LOG.E.F( WEIBULL.F(0.500000, 2.718282, <stream>) )")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("-LOG.E.F( WEIBULL.F(0.500000, 0.367879, <stream>) )")},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), 0,
         UseRow("Johnson.SU(1.000000, 2.000000, -0.700000, 1.500000, <stream>)", kNote)},
        // The location is the first argument only.
        {Model(fc::Laplace, {1, 2}), 0, UseRow("Laplace(1.000000, 2.000000, <stream>)", kNote)},
        {Model(fc::Logistic, {0, 2}), 0, UseRow("2.000000 * LOG.E.F((1./(1.-RANDOM.F(<stream>)))-1.)")},
        {Model(fc::Logistic, {1, 2}), 0,
         UseRow("1.000000 + 2.000000 * LOG.E.F((1./(1.-RANDOM.F(<stream>)))-1.)")},
        {Model(fc::Normal, {1, 2}), 0, UseRow("NORMAL.F(1.000000, 2.000000, <stream>)")},
        {Model(fc::Error, {1, 2}), 0, UseRow("NORMAL.F(1.000000, 2.000000, <stream>)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), 0,
         UseRow("Exp.Power(1.000000, 2.000000, 3.000000, <stream>)", kNote)},
        {Model(fc::StudentT, {4.6}), 0, UseRow("Student.t(5, <stream>)", kNote)},
        {Model(fc::Cauchy, {1, 2}), 0,
         UseRow("1.000000 + 2.000000 * TAN.F( 3.14159 * (RANDOM.F(<stream>)-0.5) )")},
    };
    ExpectGoldens(kWam, cases);
}

// The output parameters are numbers kept beside the text, and their order is not always that of
// the written function, so the text goldens alone do not cover them.
TEST(WamPackage, OutputParametersForTheBatchResults) {
    struct Case {
        RepModelData model;
        // The expected values in order; an empty list means that the count must be zero.
        std::vector<double> outputs;
    };
    // A location that is given as an offset comes last: Weibull {1.5, 2, 3} yields scale 2, shape
    // 3, location 1.5, although WEIBULL.F is written with the shape first. Gamma yields the mean 6
    // and not the scale 2, while Pearson V yields its own scale and shape and not the 1.5 in its
    // text. Lognormal {1.5, 0, 1} yields the mean exp(0.5), about 1.6487, and the standard
    // deviation, that mean times sqrt(e - 1), about 2.1612.
    const std::vector<Case> cases = {
        {Model(fc::Gamma, {1.5, 2, 3}), {6, 3, 1.5}},
        {Model(fc::Gamma, {0, std::exp(40.0), std::exp(30.0)}), {std::exp(30.0), std::exp(30.0), 0}},
        {Model(fc::Triangular, {1, 9, 4}), {1, 4, 9}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), {2, 5, 1.5, 2.5}},
        {Model(fc::PowerFunction, {2, 5, 2, 1}), {2, 5, 2}},
        {Model(fc::Uniform, {1, 7}), {1, 7}},
        {Model(fc::Exponential, {2, 3}), {3, 2}},
        {Model(fc::Lognormal, {1.5, 0, 1}), {std::exp(0.5), std::exp(0.5) * std::sqrt(std::expm1(1.0)), 1.5}},
        {Model(fc::Pareto, {1.5, 2}), {2, 1.5}},
        {Model(fc::PearsonV, {1, 2, 3}), {2, 3, 1}},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), {1.5, 2, 3, 1}},
        {Model(fc::Rayleigh, {1, 3, 2}), {3, 2, 1}},
        {Model(fc::Wald, {0.5, 1, 3}), {1, 3, 0.5}},
        {Model(fc::Weibull, {1.5, 2, 3}), {2, 3, 1.5}},
        {Model(fc::ChiSquare, {1, 2, 2.5}), {5, 1}},
        // Discrete and unbounded families offer none.
        {Model(fc::Binomial, {0.3, 10}), {}},
        {Model(fc::Poisson, {2.5}), {}},
        {Model(fc::Normal, {1, 2}), {}},
        {Model(fc::Laplace, {1, 2}), {}},
        {Model(fc::Cauchy, {1, 2}), {}},
    };
    for (const Case& c : cases) {
        // Adds the model to any failure message below, since the loop's line numbers are the same
        // for all cases.
        SCOPED_TRACE(Describe(c.model));
        // A new object for each case keeps one model's output parameters from hiding a missing
        // write in the next.
        auto rep = CreateRepresentation(kWam);
        ASSERT_EQ(rep->RepresentModel(c.model), RepResult::Built);
        const std::vector<double> got = OutputParams(*rep);
        // The sizes must agree before the loop indexes c.outputs with got's length; otherwise a
        // surplus output would read past the end of the expected list.
        ASSERT_EQ(got.size(), c.outputs.size());
        // The tolerance grows with the expected value and never falls below 1e-12. For exp(30),
        // about 1.07e13, it is about 10.7; for an expected 0 it is 1e-12.
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.outputs[i], 1e-12 * (1 + std::fabs(c.outputs[i])));
    }
    // A refusal after a built model leaves no output parameters behind.
    auto rep = CreateRepresentation(kWam);
    // Here one object is reused on purpose: the gamma model fills three output parameters, and the
    // refused lognormal must then bring the count back to zero.
    ASSERT_EQ(rep->RepresentModel(Model(fc::Gamma, {1.5, 2, 3})), RepResult::Built);
    ASSERT_EQ(rep->RepresentModel(Model(fc::Lognormal, {0, 66, 3})), RepResult::NotFeasible);
    EXPECT_EQ(rep->m_nOutputParams, 0);
}

// One object serves three models in turn, so each RepresentEmpirical must replace what the model
// before it left. Each table is written only after its model has been accepted.
TEST(WamPackage, EmpiricalFileData) {
    auto rep = CreateRepresentation(kWam);
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    // The points share one line, each as cumulative probability and then value, and an asterisk
    // closes the list. Discrete values are whole numbers, which agrees with the text calling <x>
    // an integer variable.
    EXPECT_EQ(TextCells(f.table), (CellList{{2, 2, "WAM Representation"},
                                            {4, 2, "Use:"},
                                            {7, 3, "THE SYSTEM HAS A <x> RANDOM STEP VARIABLE"},
                                            {10, 2, "Where:"},
                                            {13, 3, "<x> is an integer variable and the following"},
                                            {14, 3, "values are read from a file into <x>"},
                                            {17, 2, "File Data:"},
                                            {20, 3, "0.2000 1 0.5000 2 1.0000 3 *"}}));

    // The continuous form changes three things: LINEAR replaces STEP, <x> becomes a real variable,
    // and the values are written with six decimals. The list starts at probability 0.
    const RepModelData continuous = EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    EXPECT_EQ(g.table.Text(7, 3), "THE SYSTEM HAS A <x> RANDOM LINEAR VARIABLE");
    EXPECT_EQ(g.table.Text(13, 3), "<x> is a real variable and the following");
    EXPECT_EQ(g.table.Text(20, 3), "0.0000 1.000000 0.5000 2.500000 1.0000 4.000000 *");

    // A long model: every line of points is inside the table the writer sized.
    std::vector<double> values, probs;
    // Two thousand points cannot share one line as the short models do, so the data must run over
    // many rows. The cumulative probabilities j / 2000 end at exactly 1.
    for (int j = 1; j <= 2000; ++j) {
        values.push_back(j);
        probs.push_back(j / 2000.0);
    }
    const RepModelData big = EmpiricalModel(fc::EmpiricalContinuous, values, probs);
    ASSERT_EQ(rep->RepresentEmpirical(big), RepResult::Built);
    TableFixture h(50960_sid);
    rep->WriteEmpiricalTable(big, h.rep);
    // The last point with its closing asterisk. If this text is in the table, the data were
    // written to their end.
    const std::string last = "1.0000 2000.000000 *";
    const int rows = h.table.Rows();
    bool found = false;
    // The data begin in row 20, and the row that holds the last point depends on how many points
    // fit on a line, so the rows are searched up to and including the last one.
    for (int r = 20; r <= rows; ++r)
        if (h.table.Text(r, 3).ends_with(last)) found = true;
    EXPECT_TRUE(found);
}

TEST(WamPackage, BreakdownPair) {
    auto rep = CreateRepresentation(kWam);
    // The downtime model is the first argument and the busy-time model the second, while the table
    // lists the busy time first.
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    // A zero location is left out here, so the busy time has no leading term, unlike the Taylor
    // pairs, which write 0.000000.
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "GAMMA.F(6.000000, 3.000000, <stream>)",
                  "Downtime Distribution - Use:", "1.500000 + GAMMA.F(1.000000, 2.000000, <stream>)"}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
    // A pair offers no output parameters, although a single gamma model offers three.
    EXPECT_EQ(rep->m_nOutputParams, 0);
}
