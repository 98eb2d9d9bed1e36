// Micro Saint: every family code at location 0 and not 0, the refusals, the
// empirical function body and the machine-breakdown pair.  Derived values
// come from data/mean_sd_values.py.

#include <algorithm>
#include <cmath>
#include <regex>

#include "PackageGoldenKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;
constexpr int kMicroSaint = 8;
} // namespace

TEST(MicroSaintPackage, EveryFamilyGolden) {
    constexpr int kNo = RepResult::NotAvailable;
    const std::vector<GoldenCase> cases = {
        {Model(fc::Binomial, {0.3, 10}), 0, UseRow("binomial(10, 0.300000)")},
        {Model(fc::Bernoulli, {0.3, 1}), 0, UseRow("binomial(1, 0.300000)")},
        {Model(fc::Geometric, {0.25}), 0, UseRow("geometric(3.000000)")},
        {Model(fc::NegativeBinomial, {0.4, 3}), 0, UseRow("negBinomial(3, 0.400000)")},
        {Model(fc::Poisson, {2.5}), 0, UseRow("poisson(2.500000)")},
        {Model(fc::DiscreteUniform, {1, 6}), 0, UseRow("discreteRect(1, 6)")},
        {Model(fc::LogarithmicSeries, {0.6}), kNo, {}},
        {Model(fc::Hypergeometric, {50, 20, 10}), kNo, {}},
        {Model(fc::Beta, {2, 5, 2, 3}), 0, UseRow("2.000000 + 3.000000 * beta(0.400000, 0.200000)")},
        {Model(fc::Beta, {0, 1, 2, 3}), 0, UseRow("beta(0.400000, 0.200000)")},
        {Model(fc::PowerFunction, {0, 1, 2, 1}), 0, UseRow("beta(0.666667, 0.235702)")},
        {Model(fc::JohnsonSB, {1, 4, 0.5, 1.5}), kNo, {}},
        // Mean and half-width: [2, 6] cannot tell the half-width from the lower end, [1, 7] can.
        {Model(fc::Uniform, {2, 6}), 0, UseRow("rect(4.000000, 2.000000)")},
        {Model(fc::Uniform, {1, 7}), 0, UseRow("rect(4.000000, 3.000000)")},
        {Model(fc::Triangular, {0, 4, 1}), 0, UseRow("triangular(1.000000, 0.000000, 4.000000)")},
        {Model(fc::Erlang, {0, 2, 3}), 0, UseRow("gamma(6.000000, 3.464102)")},
        {Model(fc::Gamma, {1.5, 2, 4}), 0, UseRow("1.500000 + gamma(8.000000, 4.000000)")},
        {Model(fc::ChiSquare, {0, 2, 2.5}), 0, UseRow("gamma(5.000000, 3.162278)")},
        {Model(fc::Exponential, {0, 3}), 0, UseRow("expon(3.000000)")},
        {Model(fc::Exponential, {2, 3}), 0, UseRow("2.000000 + expon(3.000000)")},
        {Model(fc::InverseGaussian, {1.5, 2, 3}), 0, UseRow("1.500000 + invGaussian(2.000000, 1.632993)")},
        {Model(fc::Wald, {0, 2, 3}), 0, UseRow("invGaussian(2.000000, 1.632993)")},
        {Model(fc::InvertedWeibull, {0, 2, 3}), kNo, {}},
        {Model(fc::Lognormal, {0, 1, 0.5}), 0, UseRow("lognormal(3.080217, 1.641572)")},
        {Model(fc::Lognormal, {1.5, 1, 0.5}), 0, UseRow("1.500000 + lognormal(3.080217, 1.641572)")},
        {Model(fc::Lognormal, {0, 66, 3}), RepResult::NotFeasible, {}},
        {Model(fc::Lognormal, {0, 1, 9}), RepResult::NotFeasible, {}},
        {Model(fc::LogLaplace, {0, 2, 4}), kNo, {}},
        {Model(fc::LogLogistic, {1.5, 2, 3}), 0, UseRow("1.500000 + logLogistic(2.000000, 3.000000)")},
        {Model(fc::Pareto, {1.5, 2}), 0, UseRow("pareto(1.500000, 2.000000)")},
        {Model(fc::PearsonV, {0, 2, 3}), 0, UseRow("pearsonT5(2.000000, 3.000000)")},
        {Model(fc::PearsonVI, {1, 1.5, 2, 3}), 0,
         UseRow("1.000000 + pearsonT6(1.500000, 2.000000, 3.000000)")},
        {Model(fc::F, {0, 1, 2, 3}), 0, UseRow("pearsonT6(1.000000, 2.000000, 3.000000)")},
        {Model(fc::RandomWalk, {0, 2, 3}), kNo, {}},
        {Model(fc::Rayleigh, {0, 2, 2}), 0, UseRow("weibull(2.000000, 2.000000)")},
        {Model(fc::Weibull, {1.5, 2, 3}), 0, UseRow("1.500000 + weibull(2.000000, 3.000000)")},
        {Model(fc::ExtremeValueA, {1, 2}), 0, UseRow("extremeA(-0.154431, 2.565100)")},
        {Model(fc::ExtremeValueB, {1, 2}), 0, UseRow("extremeB(2.154431, 2.565100)")},
        {Model(fc::JohnsonSU, {1, 2, -0.7, 1.5}), kNo, {}},
        {Model(fc::Laplace, {1, 2}), kNo, {}},
        {Model(fc::Logistic, {1, 2}), 0, UseRow("logistic(1.000000, 3.627599)")},
        {Model(fc::Normal, {10, 2}), 0, UseRow("normal(10.000000, 2.000000)")},
        {Model(fc::Error, {10, 2}), 0, UseRow("normal(10.000000, 2.000000)")},
        {Model(fc::ExponentialPower, {1, 2, 3}), kNo, {}},
        {Model(fc::StudentT, {4.6}), kNo, {}},
        {Model(fc::Cauchy, {1, 2}), kNo, {}},
    };
    ExpectGoldens(kMicroSaint, cases);
}

TEST(MicroSaintPackage, EmpiricalFunctionBody) {
    auto rep = CreateRepresentation(kMicroSaint);
    const std::vector<std::string> intro = {"First Do:",
                                            "Create two real variables named \"empirical\" and \"uniform01\"",
                                            "and then place the following lines in a user-defined function",
                                            "that generates the value from the empirical distribution.",
                                            "Then Use:",
                                            "uniform01 := random();"};
    const auto expect = [&](const RepModelData& m, std::vector<std::string> body, int rows) {
        ASSERT_EQ(rep->RepresentEmpirical(m), RepResult::Built);
        TableFixture f(50960_sid);
        rep->WriteEmpiricalTable(m, f.rep);
        EXPECT_EQ(f.table.Text(2, 2), "Micro Saint Representation");
        std::vector<std::string> all = intro;
        all.insert(all.end(), body.begin(), body.end());
        all.push_back("empirical;");
        EXPECT_EQ(TextsBelowTitle(f.table), all);
        EXPECT_EQ(f.table.Rows(), rows);
        // Column 4 holds the longest line that runs over it from column 3.
        size_t longest = 0;
        for (const std::string& line : body)
            longest = std::max(longest, line.size());
        EXPECT_GE(f.table.ColWidth(3) + f.table.ColWidth(4), double(longest));
        EXPECT_GE(f.table.ColWidth(4), 45.0);
    };
    // Blocks: label 4, rows 7-9, frame 5 to 11; label 12, rows 15 on, frame to two below the last.
    expect(EmpiricalModel(fc::EmpiricalContinuous, {1, 3, 4}, {0, 0.5, 1}),
           {"if 0.0000 <= uniform01 & uniform01 < 0.5000 then",
            "   empirical := 1.000000 + (3.000000 - 1.000000) * (uniform01 - 0.0000) / (0.5000 - 0.0000);",
            "if 0.5000 <= uniform01 & uniform01 < 1.0000 then",
            "   empirical := 3.000000 + (4.000000 - 3.000000) * (uniform01 - 0.5000) / (1.0000 - 0.5000);"},
           22);
    expect(EmpiricalModel(fc::EmpiricalDiscrete, {1, 2, 3}, {0.2, 0.5, 1.0}),
           {"if 0.0000 <= uniform01 & uniform01 < 0.2000 then empirical := 1;",
            "if 0.2000 <= uniform01 & uniform01 < 0.5000 then empirical := 2;",
            "if 0.5000 <= uniform01 & uniform01 < 1.0000 then empirical := 3;"},
           21);
    // An interval of no width writes no lines (and divides by nothing).
    expect(EmpiricalModel(fc::EmpiricalCondensed, {1, 2, 4}, {0, 0, 1}),
           {"if 0.0000 <= uniform01 & uniform01 < 1.0000 then",
            "   empirical := 2.000000 + (4.000000 - 2.000000) * (uniform01 - 0.0000) / (1.0000 - 0.0000);"},
           20);
}

TEST(MicroSaintPackage, BreakdownPair) {
    auto rep = CreateRepresentation(kMicroSaint);
    ASSERT_EQ(rep->RepresentBreakdown(GammaModel(1.5, 0.5, 2), GammaModel(0, 2, 3), "Machine 1"),
              RepResult::Built);
    TableFixture f(54510_sid);
    rep->WriteBreakdownTable(f.rep);
    EXPECT_EQ(
        TextsBelowTitle(f.table),
        (std::vector<std::string>{"Busy-Time Distribution - Use:", "gamma(6.000000, 3.464102)",
                                  "Downtime Distribution - Use:", "1.500000 + gamma(1.000000, 0.707107)"}));
    EXPECT_TRUE(MeasureConsumption(*rep, RepWriter::Breakdown).Exact());
}

// 100,000 timestamps near 1.7e9, neighbouring levels 0.004 apart, with
// cumulative probabilities 1e-5 apart: every line, evaluated in doubles as a
// package reads its texts, takes its lower point's value at its lower level
// and rises to its upper point's value at its upper level, so that the
// lines meet at the joins and no line reaches into its neighbour's values.
TEST(MicroSaintPackage, FarRoadsEmpiricalLinesMeetTheirLevelsAtAnyMagnitude) {
    const int n = 100000;
    std::vector<double> values, probs;
    for (int j = 0; j < n; ++j) {
        values.push_back(1.7e9 + 0.004 * j + 0.001 * ((j * 7919) % 3));
        probs.push_back(double(j) / (n - 1));
    }
    auto rep = CreateRepresentation(kMicroSaint);
    const RepModelData m = EmpiricalModel(fc::EmpiricalContinuous, values, probs);
    ASSERT_EQ(rep->RepresentEmpirical(m), RepResult::Built);
    TableFixture f(50960_sid);
    rep->WriteEmpiricalTable(m, f.rep);
    const std::regex range(R"(if (\S+) <= uniform01 & uniform01 < (\S+) then)");
    const std::regex line(
        R"(   empirical := (\S+) \+ \((\S+) - (\S+)\) \* \(uniform01 - (\S+)\) / \((\S+) - (\S+)\);)");
    const auto number = [](const std::string& text) { return std::stod(text); };
    const std::vector<std::string> rows = TextsBelowTitle(f.table);
    int lines = 0;
    double previousTop = -INFINITY;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        std::smatch a, b;
        if (!std::regex_match(rows[r], a, range)) continue;
        ASSERT_TRUE(std::regex_match(rows[r + 1], b, line)) << rows[r + 1];
        const double lo = number(a[1]), hi = number(a[2]);
        // The line reads the range's own levels and its two points' values.
        ASSERT_EQ(b[4], a[1]);
        ASSERT_EQ(b[6], a[1]);
        ASSERT_EQ(b[5], a[2]);
        ASSERT_EQ(b[3], b[1]);
        const double v0 = number(b[1]), v1 = number(b[2]);
        const auto at = [&](double u) { return v0 + (v1 - v0) * (u - lo) / (hi - lo); };
        ASSERT_EQ(at(lo), v0) << rows[r + 1];
        ASSERT_EQ(at(hi), v1) << rows[r + 1];
        // The line's values, from its lower level to just below its upper one,
        // lie between its two points, and above the previous line's.
        const double top = at(std::nextafter(hi, 0.0));
        ASSERT_LE(top, v1) << rows[r + 1];
        ASSERT_GE(at(lo), previousTop) << rows[r + 1];
        // The points are the model's, as six decimals hold them.
        ASSERT_LE(std::fabs(v0 - values[size_t(lines)]), 5e-7 + 2.4e-7) << rows[r + 1];
        ASSERT_LE(std::fabs(v1 - values[size_t(lines) + 1]), 5e-7 + 2.4e-7) << rows[r + 1];
        previousTop = top;
        ++lines;
    }
    EXPECT_EQ(lines, n - 1);
}
