// eM-Plant: every family code at location 0 and not 0, the refusals, the
// mended lognormal and Weibull rows, the three-block empirical table and the
// RVGamma breakdown lists.  Derived values come from data/mean_sd_values.py.

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
// Selects the eM-Plant representation, both for the golden check and for the objects the other
// tests create.
constexpr int kEmPlant = 21;

// Builds the expected rows in sheet order: the function after "Use:", its parameters after
// "Where:", and on request the three rows of the note. In the table below the note goes with the
// functions whose names begin with RV; uniform, erlang, normal and the other plain ones have none.
// The strings are taken exactly as given, so blanks at the end of a name or a value count.
std::vector<std::string> Rows(const std::string& main, std::vector<std::string> where, bool note = false) {
    std::vector<std::string> out = {"Use:", main, "Where:"};
    out.insert(out.end(), where.begin(), where.end());
    if (note) {
        out.insert(out.end(), {"Note:", "The use of this distribution is explained in the UEmPlant.DOC file,",
                               "which File > Simulation-Software Files saves to a folder you choose."});
    }
    return out;
}
} // namespace

// A code of 0 marks a case that is built and has rows; refused cases carry an empty list. Where
// the function has no location parameter, a location other than 0 is written in front, as in
// "1.500000 + lognormal", and at 0 the name stands alone.
TEST(EmPlantPackage, EveryFamilyGolden) {
    constexpr int kNo = RepResult::NotAvailable;
    // Several values are derived. Erlang {0, 0.5, 4} has mean 4 * 0.5 = 2 and deviation 0.5 *
    // sqrt(4) = 1. Lognormal {0, 0, 1} has mean exp(0.5) = 1.648721 and deviation 1.648721 *
    // sqrt(e - 1) = 2.161197. Weibull {0, 2, 3} has beta 2^3 = 8, while scale 1e10 with shape 40
    // would need 1e400, beyond the largest double of about 1.8e308. The exponential's lambda is
    // the mean 3 itself, not its reciprocal.
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), kNo, {}},
        {Model(fc::Geometric, {0.25}), kNo, {}},
        {Model(fc::NegativeBinomial, {0.4, 3}), kNo, {}},
        {Model(fc::Poisson, {2.5}), 0, Rows("RVPoisson", {"Mean = 2.500000"}, true)},
        {Model(fc::DiscreteUniform, {1, 6}), kNo, {}},
        {Model(fc::Bernoulli, {0.3, 1}), kNo, {}},
        {Model(fc::LogarithmicSeries, {0.6}), kNo, {}},
        {Model(fc::Hypergeometric, {50, 20, 10}), kNo, {}},
        {Model(fc::Beta, {2, 5, 1.5, 2.5}), 0,
         Rows("RVBeta", {"a = 2.000000", "b = 5.000000", "Shape1 = 1.500000", "Shape2 = 2.500000"}, true)},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0,
         Rows("RVBeta", {"a = 0.000000", "b = 1.000000", "Shape1 = 2.000000", "Shape2 = 1.000000"}, true)},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), kNo, {}},
        {Model(fc::Uniform, {1, 7}), 0, Rows("uniform", {"start = 1.000000", "stop  = 7.000000"})},
        {Model(fc::Triangular, {0, 4, 1}), 0,
         Rows("triangle", {"m = 1.000000", "a = 0.000000", "b = 4.000000"})},
        // Mean and standard deviation; the trailing blank of the name stays.
        {Model(fc::Erlang, {0, 0.5, 4}), 0, Rows("erlang ", {"mu = 2.000000", "sigma = 1.000000"})},
        {Model(fc::Erlang, {3, 0.5, 4}), 0,
         Rows("3.000000 + erlang ", {"mu = 2.000000", "sigma = 1.000000"})},
        {Model(fc::Exponential, {0, 3}), 0, Rows("exponential ", {"lambda = 3.000000"})},
        {Model(fc::Exponential, {2, 3}), 0, Rows("2.000000 + exponential ", {"lambda = 3.000000"})},
        // The location is a parameter row, never written in front.
        {Model(fc::Gamma, {1.5, 2, 3}), 0,
         Rows("RVGamma", {"Location = 1.500000 ", "Scale  = 2.000000 ", "Shape  = 3.000000 "}, true)},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0,
         Rows("RVGamma", {"Location = 0.000000 ", "Scale  = 2.000000 ", "Shape  = 2.500000 "}, true)},
        {Model(fc::InverseGaussian, {0, 2, 3}), kNo, {}},
        {Model(fc::InvertedWeibull, {0, 2, 3}), kNo, {}},
        // sigma is the standard deviation 2.161197, not its square 4.670774.
        {Model(fc::Lognormal, {0, 0, 1}), 0, Rows("lognormal", {"mu = 1.648721", "sigma = 2.161197"})},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0,
         Rows("1.500000 + lognormal", {"mu = 3.080217", "sigma = 1.641572"})},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {0, 2, 4}), kNo, {}},
        {Model(fc::LogLogistic, {1.5, 2, 3}), 0,
         Rows("RVLogLogistic", {"Location = 1.500000", "Scale = 2.000000", "Shape = 3.000000"}, true)},
        {Model(fc::Pareto, {1.5, 2}), kNo, {}},
        {Model(fc::PearsonV, {0, 2, 3}), 0,
         Rows("RVPearson5", {"Location = 0.000000", "Scale = 2.000000", "Shape = 3.000000"}, true)},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         Rows("RVPearson6",
              {"Location = 1.000000", "Scale = 1.500000", "Shape1 = 2.000000", "Shape2 = 3.000000"}, true)},
        {Model(fc::F, {0, 1, 2, 3}), 0,
         Rows("RVPearson6",
              {"Location = 0.000000", "Scale = 1.000000", "Shape1 = 2.000000", "Shape2 = 3.000000"}, true)},
        {Model(fc::RandomWalk, {0, 2, 3}), kNo, {}},
        {Model(fc::Wald, {0, 1, 3}), kNo, {}},
        // alpha is the shape, beta = Scale^Shape.
        {Model(fc::Weibull, {0, 2, 3}), 0, Rows("weibull", {"alpha = 3.000000", "beta = 8.000000"})},
        {Model(fc::Weibull, {1.5, 1, 3}), 0,
         Rows("1.500000 + weibull", {"alpha = 3.000000", "beta = 1.000000"})},
        {Model(fc::Weibull, {0, 1, 2}), 0, Rows("weibull", {"alpha = 2.000000", "beta = 1.000000"})},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, Rows("weibull", {"alpha = 2.000000", "beta = 4.000000"})},
        // Scale^Shape beyond a double is not written.
        {Model(fc::Weibull, {0, 1e10, 40}), RepResult::NotFeasible, {}},
        {Model(fc::ExtremeValueA, {1, 2}), kNo, {}},
        {Model(fc::ExtremeValueB, {1, 2}), kNo, {}},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), kNo, {}},
        {Model(fc::Laplace, {1, 2}), kNo, {}},
        {Model(fc::Logistic, {1, 2}), kNo, {}},
        {Model(fc::Normal, {10, 2}), 0, Rows("normal", {"mu = 10.000000", "sigma = 2.000000"})},
        {Model(fc::Error, {10, 2}), 0, Rows("normal", {"mu = 10.000000", "sigma = 2.000000"})},
        {Model(fc::ExponentialPower, {1, 2, 3}), kNo, {}},
        {Model(fc::StudentT, {4.6}), kNo, {}},
        {Model(fc::Cauchy, {1, 2}), kNo, {}},
    };
    ExpectGoldens(kEmPlant, cases);
}

TEST(EmPlantPackage, TitleBeginsWithABlank) {
    auto rep = CreateRepresentation(kEmPlant);
    // The model has to be represented before the table is written, since WriteToTable receives
    // only the target and not the model.
    ASSERT_EQ(rep->RepresentModel(Model(fc::Normal, {1, 2})), RepResult::Built);
    TableFixture f;
    rep->WriteToTable(f.rep);
    // Only the first character is compared, so the wording may change but the leading blank may
    // not. An empty title fails the comparison without throwing, because substr accepts a start
    // equal to the length.
    EXPECT_EQ(f.table.Text(2, 2).substr(0, 1), " ");
}

// The table tells the user to load the data, then names the object to use, then points to its
// documentation. Discrete and continuous data share this layout and differ in the object names and
// the number format.
TEST(EmPlantPackage, EmpiricalThreeBlocks) {
    auto rep = CreateRepresentation(kEmPlant);
    const RepModelData discrete = EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(discrete), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(discrete, f.rep);
    // Each entry is row, column and text, so the jumps in the row numbers are rows without text.
    // The n points fill rows 11 to 10 + n, here 11 to 13. The probabilities are written
    // cumulatively, just as the model holds them, and not as differences.
    EXPECT_EQ(TextCells(f.table),
              (CellList{{2, 2, "eMPlant++ Representation"},
                        {4, 2, "First Do:"},
                        {7, 3, "Place the following data in the RVIEmpFile object found within the"},
                        {8, 3, "RVIEmpirical object."},
                        {10, 3, "1"},
                        {10, 4, "2"},
                        {11, 3, "1"},
                        {11, 4, "0.2000"},
                        {12, 3, "2"},
                        {12, 4, "0.5000"},
                        {13, 3, "3"},
                        {13, 4, "1.0000"},
                        {16, 2, "Then Use:"},
                        {19, 3, "RVIEmpirical"},
                        {22, 2, "Where:"},
                        {25, 3, "Documentation on the use of this object can be found in the"},
                        {26, 3, "UeMPlant.DOC file, which is located in the Simulation Software"},
                        {27, 3, "Files item on the File menu."}}));
    EXPECT_EQ(f.table.Rows(), 29);
    EXPECT_EQ(f.table.RowHeight(15), RepRowHeight::Spacer); // the first frame closes at 12 + n

    // The same object now takes a second model, so nothing of the discrete one may remain in its
    // texts. A fresh fixture keeps the two tables apart.
    const RepModelData continuous = EmpiricalModel(fc::EmpiricalContinuous, {1.0, 2.5, 4.0}, {0.0, 0.5, 1.0});
    ASSERT_EQ(rep->RepresentEmpirical(continuous), RepResult::Built);
    TableFixture g(50960_sid);
    rep->WriteEmpiricalTable(continuous, g.rep);
    // The continuous objects are named without the I: RVEmpFile and RVEmpirical, against
    // RVIEmpFile and RVIEmpirical for discrete data.
    EXPECT_EQ(g.table.Text(7, 3), "Place the following data in the RVEmpFile object found within the");
    EXPECT_EQ(g.table.Text(8, 3), "RVEmpirical object.");
    // Continuous values are written with six decimals, where the discrete ones above were whole
    // numbers.
    EXPECT_EQ(Column3(g.table, 11, 13), (std::vector<std::string>{"1.000000", "2.500000", "4.000000"}));
    // Three points again, so the second block falls on the same row 19 as in the discrete table.
    EXPECT_EQ(g.table.Text(19, 3), "RVEmpirical");
}

TEST(EmPlantPackage, BreakdownLists) {
    auto rep = CreateRepresentation(kEmPlant);
    // The first model is the downtime and the second the busy time, while the sheet lists them the
    // other way round. The two gammas differ in all three parameters, so an exchange would show in
    // the texts below.
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    // The writer is given only the target, so the parameters must come from what
    // RepresentBreakdown kept.
    rep->WriteBreakdownTable(f.rep);
    // The parameter rows have one space before the equals sign and no trailing blank, unlike the
    // RVGamma rows of a single model such as "Scale  = 2.000000 ". The note is also worded
    // differently, so the two lists cannot share their expected strings.
    EXPECT_EQ(TextsBelowTitle(f.table),
              (std::vector<std::string>{
                  "Busy-Time Distribution - Use:", "RVGamma", "Downtime Distribution - Use:", "RVGamma",
                  "Where:", "For the Busy-Time distribution:", "Location = 0.000000", "Scale = 2.000000",
                  "Shape = 3.000000", "For the Downtime distribution:", "Location = 1.500000",
                  "Scale = 0.500000", "Shape = 2.000000",
                  "Note:", "Use of this distribution is explained in the UEmPlant.DOC file, which is",
                  "available using the Simulation-Software Files item in the Files menu."}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
}
