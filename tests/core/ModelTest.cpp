#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/Archive.h"
#include "tests/support/TestModels.h"

using namespace kv;
using namespace kv::testmodels;

namespace {

// Every family code, its class and its name.  A family issue turns its row on
// (available = true) when its class joins CreateModel.
struct FamilyRow {
    int code;
    const char* className;
    const char* name;
    int baseCode;
    bool available;
};

// clang-format off
const FamilyRow kFamilyRows[] = {
    {101, "uCF_Binomial",             "Binomial",           0,   true},
    {102, "uCF_Geometric",            "Geometric",          0,   true},
    {103, "uCF_Negative_Binomial",    "Negative Binomial",  0,   true},
    {104, "uCF_Poisson",              "Poisson",            0,   true},
    {105, "uCF_Discrete_Uniform",     "Discrete Uniform",   0,   true},
    {106, "uCF_Bernoulli",            "Bernoulli",          101, true},
    {107, "uCF_Logarithmic_Series",   "Logarithmic Series", 0,   true},
    {108, "uCF_Hypergeometric",       "Hypergeometric",     0,   true},
    {201, "uCF_Beta",                 "Beta",               0,   true},
    {202, "uCF_Johnson_SB",           "Johnson SB",         0,   true},
    {203, "uCF_Power_Fn",             "Power Function",     201, true},
    {204, "uCF_Uniform",              "Uniform",            0,   true },
    {205, "uCF_Triangular",           "Triangular",         0,   true },
    {301, "uCF_Erlang",               "Erlang",             303, true},
    {302, "uCF_Exponential",          "Exponential",        0,   true},
    {303, "uCF_Gamma",                "Gamma",              0,   true},
    {304, "uCF_Inverse_Gaussian",     "Inverse Gaussian",   0,   true },
    {305, "uCF_Inverted_Weibull",     "Inverted Weibull",   0,   true},
    {306, "uCF_LogNormal",            "Lognormal",          0,   true},
    {307, "uCF_Log_Laplace",          "Log-Laplace",        0,   true },
    {308, "uCF_Log_Logistic",         "Log-Logistic",       0,   true },
    {309, "uCF_Pareto",               "Pareto",             0,   true },
    {310, "uCF_Pearson_5",            "Pearson Type V",     0,   true},
    {311, "uCF_Pearson_6",            "Pearson Type VI",    0,   true},
    {312, "uCF_Random_Walk",          "Random Walk",        0,   true },
    {313, "uCF_Rayleigh",             "Rayleigh",           315, true},
    {314, "uCF_Wald",                 "Wald",               304, true },
    {315, "uCF_Weibull",              "Weibull",            0,   true},
    {316, "uCF_Chi_Square",           "Chi-Square",         303, true},
    {317, "uCF_F",                    "F",                  311, true},
    {401, "uCF_Extreme_Value_A",      "Extreme Value A",    0,   true },
    {402, "uCF_Extreme_Value_B",      "Extreme Value B",    0,   true },
    {403, "uCF_Johnson_SU",           "Johnson SU",         0,   true},
    {404, "uCF_Laplace",              "Laplace",            0,   true },
    {405, "uCF_Logistic",             "Logistic",           0,   true },
    {406, "uCF_Normal",               "Normal",             0,   true },
    {407, "uCF_General_Error",        "Exponential Power",  0,   true },
    {408, "uCF_Student_t",            "Student's t",        0,   true },
    {409, "uCF_Error",                "Error",              406, true },
    {410, "uCF_Cauchy",               "Cauchy",             0,   true },
    {501, "uCF_Empirical_Discrete",   "",                   0,   true },
    {502, "uCF_Empirical_Continuous", "",                   0,   true },
    {503, "uCF_Empirical_Condensed",  "",                   0,   true },
};
// clang-format on

// A model with nothing but the base, for the common archive record.
class BareModel : public uCModel {
public:
    explicit BareModel(int code) { SetFamilyCode(code); }
};

std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
    std::vector<uint8_t> out;
    for (int v : b)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

void AppendDouble(std::vector<uint8_t>& out, uint64_t bits) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

} // namespace

// ---------------------------------------------------------------- factory

TEST(ModelFactory, EveryCodeHasItsClassNameAndBase) {
    const auto table = FamilyTable();
    ASSERT_EQ(table.size(), std::size(kFamilyRows));
    for (size_t i = 0; i < table.size(); ++i) {
        const FamilyRow& row = kFamilyRows[i];
        SCOPED_TRACE(row.code);
        EXPECT_EQ(table[i].code, row.code);
        EXPECT_STREQ(table[i].className, row.className);
        EXPECT_EQ(table[i].baseCode, row.baseCode);
        EXPECT_EQ(FamilyName(row.code), row.name);
        EXPECT_EQ(FindFamily(row.code), &table[i]);

        std::unique_ptr<uCModel> model = CreateModel(row.code);
        EXPECT_EQ(model != nullptr, row.available);
        if (!model) continue;
        EXPECT_EQ(model->GetFamilyCode(), row.code);
        EXPECT_EQ(model->GetCategory(), row.code / 100);
        EXPECT_STREQ(model->ClassName(), row.className);
        EXPECT_EQ(model->GetNumber(), 0);
        EXPECT_FALSE(model->HasADStatistic() || model->HasKSStatistic() || model->HasDFDifferences() ||
                     model->HasPPDiscrepancy() || model->HasQQDiscrepancy() ||
                     model->HasMeanLogLikelihood() || model->HasRelativeDFDifference());
    }
}

TEST(ModelFactory, CodesOutsideTheTableGiveNoModel) {
    for (int code : {318, 109, 0, 504, 100, 206, 319, 411, 500, -406, 65535}) {
        EXPECT_EQ(CreateModel(code), nullptr) << code;
        EXPECT_EQ(FindFamily(code), nullptr) << code;
    }
    // 318 has a name but no class.
    EXPECT_EQ(FamilyName(318), "Hyperexponential");
    EXPECT_EQ(FamilyName(0), "");
    EXPECT_EQ(FamilyName(504), "");
}

TEST(ModelFactory, ScopedCreatorsReplaceNestAndRestore) {
    const bool normalAvailable = FindFamily(406)->create != nullptr;
    {
        ScopedModelCreator outer(406, &TestNormal::NewModel);
        EXPECT_STREQ(CreateModel(406)->ClassName(), "TestNormal");
        {
            ScopedModelCreator inner(406, nullptr);
            EXPECT_EQ(CreateModel(406), nullptr);
        }
        EXPECT_STREQ(CreateModel(406)->ClassName(), "TestNormal");
        // Codes outside the table can be given a class for a test.
        ScopedModelCreator extra(504, &TestExponential::NewModel);
        EXPECT_NE(CreateModel(504), nullptr);
    }
    EXPECT_EQ(CreateModel(504), nullptr);
    EXPECT_EQ(CreateModel(406) != nullptr, normalAvailable);
}

// ---------------------------------------------------------------- names and texts

TEST(ModelNames, NumbersUpToNineArePaddedInLists) {
    auto model = TestNormal::Make(0.0, 1.0);
    model->SetNumber(9);
    EXPECT_EQ(model->DisplayName(), "9 - Normal");
    EXPECT_EQ(model->ListName(), "  9 - Normal");
    model->SetNumber(10);
    EXPECT_EQ(model->DisplayName(), "10 - Normal");
    EXPECT_EQ(model->ListName(), "10 - Normal");
    std::string out = "stale";
    model->ListName(out);
    EXPECT_EQ(out, "10 - Normal");
}

TEST(ModelNames, LocationMarks) {
    struct Case {
        int code;
        int status;
        double location;
        const char* want;
    } cases[] = {
        {315, kStatusML, 1.5, "3 - Weibull(E)"},
        {315, kStatusQuantile, 0.0, "3 - Weibull(E)"}, // estimated: marked even at 0
        {315, kStatusOPT, -2.0, "3 - Weibull(E)"},
        {315, kStatusKnown, 2.0, "3 - Weibull(K)"},
        {315, kStatusKnown, 0.0, "3 - Weibull"},
        {315, kStatusDefault, 2.0, "3 - Weibull"}, // defaults are never marked
        {302, kStatusKnown, -1.0, "3 - Exponential(K)"},
        {406, kStatusML, 1.5, "3 - Normal"}, // unbounded families have no location mark
        {204, kStatusML, 1.5, "3 - Uniform"},
    };
    for (const Case& c : cases) {
        auto model = TestExponential::Make(c.location, 1.0, c.code, c.status);
        model->SetNumber(3);
        EXPECT_EQ(model->DisplayName(), c.want);
        EXPECT_EQ(model->ListName(), std::string("  ") + c.want);
    }
    // A bounded family can ask for the mark on its lower end point.
    struct Marked : TestExponential {
        Marked() : TestExponential(203) { m_bMarkLocation = true; }
    } power;
    const int st[4] = {kStatusOPT, kStatusKnown};
    const double v[4] = {0.5, 1.0};
    power.SetParameters(st, v);
    power.SetNumber(12);
    EXPECT_EQ(power.ListName(), "12 - Power Function(E)");
    EXPECT_EQ(LocationMark(kStatusKnown, 1e-300), "(K)");
}

TEST(ModelTexts, StatusTexts) {
    struct Case {
        int status;
        const char* text;
    } cases[] = {{3, "Known"},
                 {2, "Default"},
                 {1, "Default"},
                 {0, ""},
                 {-1, "ML estimate"},
                 {-2, "Quantile estimate"},
                 {-3, "MOM estimate"},
                 {-4, "OPT estimate"},
                 {4, ""},
                 {-5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ParameterStatusText(c.status), c.text) << c.status;
    EXPECT_TRUE(IsEstimatedStatus(0));
    EXPECT_TRUE(IsEstimatedStatus(-4));
    EXPECT_FALSE(IsEstimatedStatus(1));
}

TEST(ModelTexts, ParameterNamesAndTheirListForms) {
    struct Case {
        int id;
        const char* name;
        int shortId;
        const char* shortName;
    } cases[] = {
        {10500, "Location", 50509, "Location"},
        {10501, "Scale", 50510, "Scale"},
        {10505, "Lower-Endpoint", 50514, "Lower Endpoint"},
        {10507, "Mode (Most Likely)", 50516, "Mode (Most Likely)"},
        {10515, "Precision", 50524, "Precision"},
        {10516, "Mean %1", 50525, "Mean %1"},
        {10519, "Sample-Size", 50528, "Sample Size               "},
        {10499, "", 0, ""},
        {10520, "", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParameterName(c.id), c.name) << c.id;
        EXPECT_EQ(ParameterShortNameId(c.id), c.shortId) << c.id;
        EXPECT_EQ(ParameterShortName(c.id), c.shortName) << c.id;
    }
    for (int id = kFirstParameterNameId; id <= kLastParameterNameId; ++id)
        EXPECT_FALSE(ParameterShortName(id).empty()) << id;
}

TEST(ModelTexts, IntervalKindsAndSignificanceLevels) {
    const char* kinds[] = {"",           "Default value",    "Known value",     "Assumed value",
                           "Exact c.i.", "Approximate c.i.", "Asymptotic c.i.", ""};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(IntervalKindText(k), kinds[k]) << k;

    const std::vector<std::vector<double>> sets = {{0.10, 0.05, 0.025, 0.01},
                                                   {0.15, 0.10, 0.05, 0.025, 0.01},
                                                   {0.20, 0.15, 0.10, 0.05, 0.01},
                                                   {0.25, 0.10, 0.05, 0.025, 0.01},
                                                   {0.25, 0.10, 0.05, 0.025, 0.01, 0.005}};
    for (int code = 1; code <= 5; ++code) {
        const auto levels = SignificanceLevels(code);
        EXPECT_EQ(std::vector<double>(levels.begin(), levels.end()), sets[code - 1]) << code;
    }
    EXPECT_TRUE(SignificanceLevels(0).empty());
    EXPECT_TRUE(SignificanceLevels(6).empty());
}

// ---------------------------------------------------------------- intervals

TEST(ModelIntervals, PrepareAtLevel90) {
    TestLognormal model;
    const int st[4] = {kStatusDefault2, kStatusMOM, kStatusOPT};
    const double v[4] = {0.25, -1.5, 0.75};
    model.SetParameters(st, v);

    int count = 0;
    int kinds[4] = {99, 99, 99, 99};
    ParameterInterval intervals[4];
    int methods[4] = {7, 7, 7, 7};
    double pLow = 0, pHigh = 0;
    model.PrepareParameterIntervals(&count, kinds, intervals, methods, 90.0, &pLow, &pHigh);
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(pLow, 0.05);
    EXPECT_DOUBLE_EQ(pHigh, 0.95);
    EXPECT_EQ(kinds[0], kIntervalDefault);
    EXPECT_EQ(kinds[1], kIntervalAsymptotic);
    EXPECT_EQ(kinds[2], 99); // the optimising search's estimate: the caller's entry stands
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(intervals[i].lower, -1.1e99);
        EXPECT_EQ(intervals[i].estimate, v[i]);
        EXPECT_EQ(intervals[i].upper, 1.1e99);
        EXPECT_EQ(methods[i], kMethodNone);
    }
    EXPECT_EQ(methods[3], 7);

    const int st2[4] = {kStatusKnown, kStatusML, kStatusQuantile};
    model.SetParameters(st2, v);
    model.PrepareParameterIntervals(&count, kinds, intervals, methods, 95.0, &pLow, &pHigh);
    EXPECT_EQ(kinds[0], kIntervalKnown);
    EXPECT_EQ(kinds[1], kIntervalAsymptotic);
    EXPECT_EQ(kinds[2], kIntervalAsymptotic);
    EXPECT_NEAR(pLow, 0.025, 1e-15);
    EXPECT_NEAR(pHigh, 0.975, 1e-15);
}

// Ends at a 90 per cent level.  z = 1.6448536269514722 is R qnorm(0.95).
TEST(ModelIntervals, AsymptoticEndsFromTheNormalAndLognormalModels) {
    ScopedModelCreator normal(406, &TestNormal::NewModel);
    ScopedModelCreator lognormal(306, &TestLognormal::NewModel);
    const double z = 1.6448536269514722;

    TestExponential model;
    const int kinds[4] = {kIntervalAsymptotic, kIntervalAsymptotic, kIntervalAsymptotic, kIntervalAsymptotic};
    ParameterInterval iv[4] = {
        {-1.1e99, 2.0, 1.1e99}, {-1.1e99, 0.5, 1.1e99}, {-1.1e99, 0.9, 1.1e99}, {-1.1e99, 2.0, 1.1e99}};
    const int methods[4] = {kMethodNormal, kMethodNormalNonNegative, kMethodNormalUnit, kMethodLognormal};
    CovarianceMatrix cov;
    cov.v[0][0] = 0.25;
    cov.v[1][1] = 1.0;
    cov.v[2][2] = 0.04;
    cov.v[3][3] = 0.25;
    ASSERT_EQ(model.ComputeAsymptoticIntervals(4, kinds, iv, methods, cov, 0.05, 0.95), 0);
    EXPECT_NEAR(iv[0].lower, 2.0 - z * 0.5, 1e-14);
    EXPECT_NEAR(iv[0].upper, 2.0 + z * 0.5, 1e-14);
    EXPECT_EQ(iv[1].lower, 0.0); // 0.5 - z below 0
    EXPECT_NEAR(iv[1].upper, 0.5 + z, 1e-14);
    EXPECT_NEAR(iv[2].lower, 0.9 - z * 0.2, 1e-14);
    EXPECT_EQ(iv[2].upper, 1.0); // 0.9 + 0.33 above 1
    // Lognormal with log-scale ln 2 and log-shape sqrt(0.25)/2 = 0.25.
    EXPECT_NEAR(iv[3].lower, 2.0 * std::exp(-0.25 * z), 1e-14);
    EXPECT_NEAR(iv[3].upper, 2.0 * std::exp(0.25 * z), 1e-14);
    for (const auto& i : iv)
        EXPECT_TRUE(i.estimate == 2.0 || i.estimate == 0.5 || i.estimate == 0.9);

    // Method 0 leaves an entry alone; a negative plain-normal end is kept.
    ParameterInterval untouched[2] = {{-1.1e99, 0.1, 1.1e99}, {-1.1e99, 0.1, 1.1e99}};
    const int m2[4] = {kMethodNone, kMethodNormal};
    CovarianceMatrix c2;
    c2.v[1][1] = 1.0;
    ASSERT_EQ(model.ComputeAsymptoticIntervals(2, kinds, untouched, m2, c2, 0.05, 0.95), 0);
    EXPECT_EQ(untouched[0].lower, -1.1e99);
    EXPECT_EQ(untouched[0].upper, 1.1e99);
    EXPECT_NEAR(untouched[1].lower, 0.1 - z, 1e-14);
}

// A degenerate fit's variance (negative, infinite, not a number) or a
// non-positive estimate under the lognormal approximation gives no ends: the
// interval stays open, and never holds a value that is not a number.
TEST(ModelIntervals, DegenerateVariancesLeaveTheIntervalOpen) {
    ScopedModelCreator normal(406, &TestNormal::NewModel);
    ScopedModelCreator lognormal(306, &TestLognormal::NewModel);
    struct Case {
        const char* name;
        int method;
        double estimate, variance;
    };
    const Case cases[] = {
        {"negative variance", kMethodNormal, 2.0, -0.25},
        {"variance not a number", kMethodNormalNonNegative, 2.0, std::nan("")},
        {"infinite variance", kMethodNormalUnit, 0.5, INFINITY},
        {"lognormal, negative variance", kMethodLognormal, 2.0, -1.0},
        {"lognormal, zero estimate", kMethodLognormal, 0.0, 0.25},
        {"lognormal, negative estimate", kMethodLognormal, -3.0, 0.25},
    };
    TestExponential model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int kinds[4] = {kIntervalAsymptotic};
        ParameterInterval iv[1] = {{-1.1e99, c.estimate, 1.1e99}};
        const int methods[4] = {c.method};
        CovarianceMatrix cov;
        cov.v[0][0] = c.variance;
        EXPECT_EQ(model.ComputeAsymptoticIntervals(1, kinds, iv, methods, cov, 0.05, 0.95), 0);
        EXPECT_EQ(iv[0].lower, -1.1e99);
        EXPECT_EQ(iv[0].estimate, c.estimate);
        EXPECT_EQ(iv[0].upper, 1.1e99);
    }
}

TEST(ModelIntervals, MissingAuxiliaryModelFails) {
    ScopedModelCreator noNormal(406, nullptr);
    ScopedModelCreator noLognormal(306, nullptr);
    TestExponential model;
    const int kinds[4] = {kIntervalAsymptotic};
    ParameterInterval iv[1] = {{-1.1e99, 1.0, 1.1e99}};
    CovarianceMatrix cov;
    cov.v[0][0] = 1.0;
    for (int method : {kMethodNormal, kMethodLognormal}) {
        const int methods[4] = {method};
        EXPECT_EQ(model.ComputeAsymptoticIntervals(1, kinds, iv, methods, cov, 0.05, 0.95), 1);
    }
    const int none[4] = {kMethodNone};
    EXPECT_EQ(model.ComputeAsymptoticIntervals(1, kinds, iv, none, cov, 0.05, 0.95), 0);
}

TEST(ModelBase, OperationsThatNoFamilyProvidedAnswerNotAvailable) {
    BareModel model(406);
    double out[2] = {7.0, 7.0};
    const double x[2] = {0.5, 1.0};
    EXPECT_EQ(model.Density(1.0), -1.0);
    EXPECT_EQ(model.DensityVector(x, out, 2), -1.0);
    EXPECT_EQ(model.QuantileVector(x, out, 2), -1.0);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(model.Estimate(uCSample(), nullptr, nullptr), -1);
    EXPECT_EQ(model.EstimatedParameterCount(), -1);
    EXPECT_EQ(model.MomentExists(0), 1);
    EXPECT_EQ(model.MomentExists(-1), 0);
    CriticalValueTable table;
    EXPECT_EQ(model.AndersonDarlingCriticalValues(20, &table), -1);
    int count = 0;
    int kinds[4];
    ParameterInterval iv[4];
    int methods[4];
    CovarianceMatrix cov;
    EXPECT_EQ(model.ParameterIntervals(uCSample(), &count, kinds, iv, methods, &cov, 90.0), 2);
    EXPECT_STREQ(model.ClassName(), "uCModel");
}

// ---------------------------------------------------------------- archive

// The common record written out from its layout: WORD code, WORD number, seven
// WORD flags (A-D, DF differences, K-S, log-likelihood, P-P, Q-Q, relative),
// nine doubles (A², largest, most negative, mean absolute, D, mean
// log-likelihood, P-P, Q-Q, relative).
TEST(ModelArchive, CommonRecordGoldenBytes) {
    BareModel model(406);
    model.SetNumber(7);
    model.SetADStatistic(0.5);
    model.SetDFDifferences(0.125, 0.75, -0.5);
    model.SetKSStatistic(0.25);
    model.SetPPDiscrepancy(2.0);

    std::vector<uint8_t> want = Bytes({0x96, 0x01, 0x07, 0x00,                         // 406, 7
                                       0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, // AD DF KS LL
                                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00});           // PP QQ REL
    AppendDouble(want, 0x3FE0000000000000);                                            // A² 0.5
    AppendDouble(want, 0x3FE8000000000000);                                            // largest 0.75
    AppendDouble(want, 0xBFE0000000000000);                                            // most negative -0.5
    AppendDouble(want, 0x3FC0000000000000);                                            // mean absolute 0.125
    AppendDouble(want, 0x3FD0000000000000);                                            // D 0.25
    AppendDouble(want, 0);                  // mean log-likelihood (not computed)
    AppendDouble(want, 0x4000000000000000); // P-P 2.0
    AppendDouble(want, 0);                  // Q-Q
    AppendDouble(want, 0);                  // relative

    Archive out;
    model.Serialize(out);
    EXPECT_EQ(out.Bytes(), want);

    Archive in(want);
    BareModel loaded(406);
    loaded.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetNumber(), 7);
    EXPECT_EQ(loaded.HasADStatistic(), 1);
    EXPECT_EQ(loaded.GetADStatistic(), 0.5);
    EXPECT_EQ(loaded.HasDFDifferences(), 1);
    EXPECT_EQ(loaded.GetMaxDFDifference(), 0.75);
    EXPECT_EQ(loaded.GetMinDFDifference(), -0.5);
    EXPECT_EQ(loaded.GetMeanDFDifference(), 0.125);
    EXPECT_EQ(loaded.HasKSStatistic(), 1);
    EXPECT_EQ(loaded.GetKSStatistic(), 0.25);
    EXPECT_EQ(loaded.HasPPDiscrepancy(), 1);
    EXPECT_EQ(loaded.GetPPDiscrepancy(), 2.0);
    EXPECT_EQ(loaded.HasMeanLogLikelihood(), 0);
    EXPECT_EQ(loaded.HasQQDiscrepancy(), 0);
    EXPECT_EQ(loaded.HasRelativeDFDifference(), 0);
}

TEST(ModelArchive, EveryCachedStatisticSurvivesARoundTrip) {
    BareModel model(315);
    model.SetNumber(40000); // beyond a WORD: escaped
    model.SetADStatistic(1.0 / 3);
    model.SetDFDifferences(0.1, 0.2, -0.3);
    model.SetKSStatistic(0.07);
    model.SetPPDiscrepancy(0.11);
    model.SetQQDiscrepancy(0.13);
    model.SetRelativeDFDifference(1.7);
    Archive out;
    model.Serialize(out);
    EXPECT_EQ(out.Bytes()[2], 0xFF);
    EXPECT_EQ(out.Bytes()[3], 0xFF);

    Archive in(out.Bytes());
    BareModel loaded(315);
    loaded.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetNumber(), 40000);
    EXPECT_EQ(loaded.GetADStatistic(), 1.0 / 3);
    EXPECT_EQ(loaded.GetMeanDFDifference(), 0.1);
    EXPECT_EQ(loaded.GetMaxDFDifference(), 0.2);
    EXPECT_EQ(loaded.GetMinDFDifference(), -0.3);
    EXPECT_EQ(loaded.GetKSStatistic(), 0.07);
    EXPECT_EQ(loaded.GetPPDiscrepancy(), 0.11);
    EXPECT_EQ(loaded.GetQQDiscrepancy(), 0.13);
    EXPECT_EQ(loaded.GetRelativeDFDifference(), 1.7);
    EXPECT_TRUE(loaded.HasADStatistic() && loaded.HasDFDifferences() && loaded.HasKSStatistic() &&
                loaded.HasPPDiscrepancy() && loaded.HasQQDiscrepancy() && loaded.HasRelativeDFDifference());
    EXPECT_FALSE(loaded.HasMeanLogLikelihood());
}

TEST(ModelArchive, DamagedCommonRecordsAreRefused) {
    BareModel model(406);
    model.SetNumber(2);
    model.SetADStatistic(0.5);
    Archive out;
    model.Serialize(out);
    const std::vector<uint8_t> good = out.Bytes();

    auto load = [](std::vector<uint8_t> bytes, int code) {
        Archive in(std::move(bytes));
        BareModel m(code);
        m.Serialize(in);
    };
    EXPECT_NO_THROW(load(good, 406));
    EXPECT_THROW(load(good, 405), ArchiveError); // another family's record

    std::vector<uint8_t> badFlag = good;
    badFlag[4] = 2; // the A-D flag
    EXPECT_THROW(load(badFlag, 406), ArchiveError);

    std::vector<uint8_t> badNumber = good;
    badNumber[2] = 0xFE; // -2
    badNumber[3] = 0xFF;
    EXPECT_THROW(load(badNumber, 406), ArchiveError);

    for (size_t cut : {size_t(0), size_t(3), size_t(17), good.size() - 1}) {
        std::vector<uint8_t> shortRecord(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_THROW(load(shortRecord, 406), ArchiveError) << cut;
    }
}

// A cached value that is not a number is dropped (computed again on demand)
// rather than refusing the file.
TEST(ModelArchive, NonFiniteCachedValuesAreDroppedOnLoading) {
    BareModel model(406);
    model.SetADStatistic(std::nan(""));
    model.SetKSStatistic(0.25);
    model.SetDFDifferences(0.1, INFINITY, -0.1);
    Archive out;
    model.Serialize(out);
    Archive in(out.Bytes());
    BareModel loaded(406);
    loaded.Serialize(in);
    EXPECT_FALSE(loaded.HasADStatistic());
    EXPECT_FALSE(loaded.HasDFDifferences());
    EXPECT_TRUE(loaded.HasKSStatistic());
    EXPECT_EQ(loaded.GetKSStatistic(), 0.25);
}
