// Where a quantile has an exact answer it must give it to the last bit: at
// p = 1/2 of a family whose median is a parameter (or a plain sum of
// parameters), and at the end points p = 0 and p = 1.  The equal-probable
// chi-square cuts its cells at quantiles; a median one ulp above its value
// moves every observation tied at it into the lower cell (the Michelson
// speeds, 299000 + 850 km/s, fitted as log-Laplace (0, 850, 13.90), have
// eight such ties).  The expected medians are the parameters themselves, so
// no oracle is needed: mu, the location of a symmetric law, gamma + beta of
// the log-Laplace and log-logistic (the median of X - gamma is beta), the
// midpoint of a uniform whose end points sum exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;

namespace {

struct MedianRow {
    const char* label;
    int code;
    std::vector<double> stored;
    double median;
};

// Scales whose logarithm does not come back through exp to the same double
// (exp(ln 850) = 850.0000000000003) stand beside ones that do.
const MedianRow kMedianRows[] = {
    {"Normal", FamilyCode::Normal, {850.0, 13.9}, 850.0},
    {"Error", FamilyCode::Error, {-3.7, 2.5}, -3.7},
    {"Laplace", FamilyCode::Laplace, {850.0, 13.9}, 850.0},
    {"Logistic", FamilyCode::Logistic, {850.0, 13.9}, 850.0},
    {"Cauchy", FamilyCode::Cauchy, {850.0, 13.9}, 850.0},
    {"StudentT", FamilyCode::StudentT, {9.0}, 0.0},
    {"ExponentialPower", FamilyCode::ExponentialPower, {850.0, 13.9, 1.5}, 850.0},
    {"JohnsonSU_symmetric", FamilyCode::JohnsonSU, {850.0, 13.9, 0.0, 1.5}, 850.0},
    {"Uniform", FamilyCode::Uniform, {-3.0, 5.0}, 1.0},
    {"LogLaplace_morley", FamilyCode::LogLaplace, {0.0, 850.0, 13.90}, 850.0},
    {"LogLaplace_shifted", FamilyCode::LogLaplace, {299000.0, 850.0, 13.90}, 299850.0},
    {"LogLaplace_small_scale", FamilyCode::LogLaplace, {0.0, 0.1, 2.5}, 0.1},
    {"LogLaplace_scale_3_7", FamilyCode::LogLaplace, {1.0, 3.7, 0.8}, 4.7},
    {"LogLaplace_scale_0_001", FamilyCode::LogLaplace, {0.0, 1e-3, 6.0}, 1e-3},
    {"LogLogistic_morley", FamilyCode::LogLogistic, {0.0, 850.0, 13.90}, 850.0},
    {"LogLogistic_small_scale", FamilyCode::LogLogistic, {0.0, 0.1, 2.5}, 0.1},
    {"LogLogistic_scale_3_7", FamilyCode::LogLogistic, {1.0, 3.7, 0.8}, 4.7},
};

void PrintTo(const MedianRow& row, std::ostream* os) {
    *os << row.label;
}

class QuantileAnchors : public ::testing::TestWithParam<MedianRow> {};

TEST_P(QuantileAnchors, TheMedianIsExact) {
    const MedianRow& row = GetParam();
    auto m = familytest::Make(row.code, row.stored);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Quantile(0.5), row.median);
    EXPECT_EQ(m->UpperQuantile(0.5), row.median);
    const double p[3] = {0.5, 0.5, 0.5};
    double q[3] = {}, uq[3] = {};
    m->QuantileVector(p, q, 3);
    m->UpperQuantileVector(p, uq, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(q[i], row.median) << i;
        EXPECT_EQ(uq[i], row.median) << i;
    }
    // The distribution function takes the median back to 1/2.
    EXPECT_NEAR(m->Distribution(row.median), 0.5, 1.2e-16);
}

// p = 0 and p = 1 give the ends of the support, through every quantile form.
TEST_P(QuantileAnchors, TheEndPointsAreTheSupport) {
    const MedianRow& row = GetParam();
    auto m = familytest::Make(row.code, row.stored);
    ASSERT_NE(m, nullptr);
    SupportRange s;
    m->Support(&s);
    EXPECT_EQ(m->Quantile(0.0), s.lower);
    EXPECT_EQ(m->Quantile(1.0), s.upper);
    EXPECT_EQ(m->UpperQuantile(1.0), s.lower);
    EXPECT_EQ(m->UpperQuantile(0.0), s.upper);
    const double p[3] = {0.0, 0.5, 1.0};
    double q[3] = {}, uq[3] = {};
    m->QuantileVector(p, q, 3);
    m->UpperQuantileVector(p, uq, 3);
    EXPECT_EQ(q[0], s.lower);
    EXPECT_EQ(q[2], s.upper);
    EXPECT_EQ(uq[0], s.upper);
    EXPECT_EQ(uq[2], s.lower);
}

std::string RowName(const ::testing::TestParamInfo<MedianRow>& row) {
    return row.param.label;
}

INSTANTIATE_TEST_SUITE_P(Families, QuantileAnchors, ::testing::ValuesIn(kMedianRows), RowName);

// Quantiles near the median stay on the right side of it: the median of a
// log-Laplace law splits the cells of an equal-probable grid at beta itself.
TEST(QuantileAnchors, EqualProbableCellsOfTheMorleyFitMeetAtTheMedian) {
    auto m = familytest::Make(FamilyCode::LogLaplace, {0.0, 850.0, 13.90});
    ASSERT_NE(m, nullptr);
    const int k = 10;
    double p[k + 1], e[k + 1];
    for (int i = 0; i <= k; ++i)
        p[i] = double(i) / k;
    m->QuantileVector(p, e, k + 1);
    EXPECT_EQ(e[5], 850.0);
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(e[i], 850.0) << i;
    for (int i = 6; i < k; ++i)
        EXPECT_GT(e[i], 850.0) << i;
}

} // namespace
