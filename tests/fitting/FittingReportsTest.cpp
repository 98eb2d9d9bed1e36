// The reports of fitted models (the model list and the automated-fitting
// results), read cell by cell from their builders.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/FittingReports.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using namespace kv::reporttest;

namespace {

std::unique_ptr<uCModel> MakeModel(int code, std::vector<double> values, int status = kStatusKnown,
                                   int number = 0) {
    auto m = CreateModel(code);
    int st[kMaxParameters] = {status, status, status, status};
    double v[kMaxParameters] = {};
    for (size_t i = 0; i < values.size(); ++i)
        v[i] = values[i];
    m->SetParameters(st, v);
    m->SetNumber(number);
    return m;
}

} // namespace

// ------------------------------------------------------------ fitted models

TEST(ModelTable, ListsModelsByNumberWithStatusesAndRules) {
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(MakeModel(FamilyCode::Lognormal, {0.0, std::log(4.0), 0.5}, kStatusML, 2));
    models.push_back(MakeModel(FamilyCode::Poisson, {3.25}, kStatusKnown, 1));
    const ReportTable t = BuildModelTable(models, DefaultReportTexts(kModelListLayout));
    ASSERT_EQ(t.Rows(), 5);
    EXPECT_EQ(Row(t, 1, 6), (Cells{"  Model", "  Parameters", "", "", "", ""}));
    EXPECT_EQ(Row(t, 2, 6), (Cells{"  1 - Poisson", "  Lambda", "Known", "3.25000", " ", " "}));
    EXPECT_EQ(t.Text(3, 1), "  2 - Lognormal(E)"); // the display name marks an estimated location
    // The lognormal's second parameter is listed as its exponential.
    EXPECT_EQ(Row(t, 4, 6), (Cells{"", "  Scale", "ML estimate", "4.00000", " ", " "}));
    EXPECT_EQ(t.Text(5, 3), "ML estimate");
    EXPECT_EQ(t.Cell(4, 2).preferenceText, 10);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(t.Cell(2, c).borders & kBorderBottom, kBorderBottom);
        EXPECT_EQ(t.Cell(5, c).borders & kBorderBottom, kBorderBottom);
        EXPECT_EQ(t.Cell(3, c).borders, 0);
    }
    EXPECT_EQ(t.RowHeight(3), 14.0);
    const double widths[] = {20, 15, 14, 13, 2, 4};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(t.ColWidth(c), widths[c - 1]);
}

// ------------------------------------------------------------ automated-fitting results

TEST(RelativeScore, RangeAndSingleModel) {
    EXPECT_EQ(RelativeScore(0.0, 2, 4), 100.0);
    EXPECT_EQ(RelativeScore(4.0, 2, 4), 0.0);
    EXPECT_EQ(RelativeScore(7.0, 1, 4), 100.0);
    EXPECT_DOUBLE_EQ(RelativeScore(3.0, 3, 3), 50.0);
    EXPECT_EQ(RelativeScore(99.0, 3, 3), 0.0); // held to the range
    EXPECT_EQ(RelativeScore(-1.0, 3, 3), 100.0);
}

TEST(ShownModels, BestThreeWithTheEvaluatedModelSubstituted) {
    const std::vector<double> scores = {3, 1, 4, 0, 2};
    EXPECT_EQ(ShownModels(scores, 5, 3), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(ShownModels(scores, 5, 0), (std::vector<int>{3, 1, 0})); // fourth best takes third place
    EXPECT_EQ(ShownModels(scores, 5, 2), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ShownModels(std::vector<double>{5, 5}, 2, 1), (std::vector<int>{0, 1}));
}

namespace {

struct InfoFixture {
    uCSample sample = MakeSample(OneToTen(), "one-to-ten", 1);
    std::vector<std::unique_ptr<uCModel>> models;
    std::vector<double> scores;
    ReportTable table;

    ReportShowHints Fill(int evaluate, bool advanced, bool discrete = false) {
        ModelInfoSource src;
        src.sample = &sample;
        src.models = models;
        src.scores = scores;
        src.measureCount = discrete ? 3 : 4;
        src.evaluateIndex = evaluate;
        src.advancedMode = advanced;
        const ReportTexts texts = DefaultReportTexts(kModelListLayout);
        table = discrete ? BuildModelInfoTableDiscrete(src, texts) : BuildModelInfoTable(src, texts);
        return table.ShowHints();
    }
};

} // namespace

TEST(ModelInfoTable, TwoModelsStandardModeRowPlan) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.0, 3.0}, kStatusML, 1));
    f.models.push_back(MakeModel(FamilyCode::Exponential, {0.0, 5.5}, kStatusML, 2));
    f.scores = {0.0, 4.0}; // model 1 best on every measure
    const ReportShowHints hints = f.Fill(0, false);
    const ReportTable& t = f.table;

    EXPECT_EQ(t.Text(3, 2), "   Relative Evaluation of Candidate Models");
    EXPECT_EQ(t.Text(5, 4), "Relative");
    EXPECT_EQ(Row(t, 6, 5), (Cells{"", "", "  Model", "Score", "  Parameters"}));
    EXPECT_EQ(Row(t, 8, 8),
              (Cells{"", "", "  1 - Normal", "  100.00   ", "  Location", "5.00000", " ", " "}));
    EXPECT_EQ(Row(t, 9, 8), (Cells{"", "", "", "", "  Scale", "3.00000", " ", " "}));
    EXPECT_EQ(Row(t, 10, 8),
              (Cells{"", "", "  2 - Exponential(E)", "    0.00   ", "  Location", "0.00000", " ", " "}));
    EXPECT_EQ(t.Text(11, 5), "  Scale");
    // The range sentence.
    const int R = 12, S = R + 2, T = S + 3;
    EXPECT_EQ(t.Text(R + 1, 2), "   2 models are defined with scores between 0.00 and 100.00");
    // Rules: above each model and below the list across 3..8, the list's
    // vertical lines, and the double rules across 1..10.
    for (int c = 3; c <= 8; ++c)
        for (int r : {8, 10, R})
            EXPECT_TRUE(t.Cell(r, c).borders & kBorderTop) << r << "," << c;
    EXPECT_FALSE(t.Cell(9, 3).borders & kBorderTop);
    for (int r = 8; r <= 11; ++r)
        for (int c : {3, 4, 5, 9})
            EXPECT_TRUE(t.Cell(r, c).borders & kBorderLeft) << r << "," << c;
    for (int c = 1; c <= 10; ++c)
        for (int r : {S + 1, S + 9})
            EXPECT_EQ(t.Cell(r, c).borders, kBorderTop | kBorderBottom);
    // Heights of the preparation and of the spacer rows.
    EXPECT_EQ(t.RowHeight(1), 2.5);
    EXPECT_EQ(t.RowHeight(4), 2.5);
    EXPECT_EQ(t.RowHeight(7), 2.5);
    EXPECT_EQ(t.RowHeight(8), 14.0);
    EXPECT_EQ(t.RowHeight(R), 5.5);
    EXPECT_EQ(t.RowHeight(S + 1), 2.0);
    for (int r : {S + 2, S + 4, S + 8, S + 10, S + 12, S + 15})
        EXPECT_EQ(t.RowHeight(r), 5.5) << r;
    // Absolute evaluation; the models are not ranked, so no evaluation is possible.
    EXPECT_EQ(t.Text(T, 2), "   Absolute Evaluation of Model  1 - Normal");
    EXPECT_EQ(t.Text(T + 2, 2),
              "   An evaluation is not currently possible.  You must first rank all models.");
    EXPECT_EQ(t.Text(T + 4, 2), "                     See Help for more information.");
    EXPECT_EQ(t.Text(T + 8, 2), "   Additional Information about Model 1 - Normal");
    // Standard mode: no Anderson-Darling rows; the mean error 5.5 - 5 = 0.5 at T+10/11.
    EXPECT_EQ(t.Text(T + 10, 2), "   \"Error\" in the model mean");
    EXPECT_EQ(t.Text(T + 11, 2), "   relative to the sample mean");
    EXPECT_EQ(t.Text(T + 11, 5), "0.5 = 9.09%");
    EXPECT_EQ(t.Rows(), T + 13);
    EXPECT_FALSE(hints.verticalScrollBar); // 30 rows
    EXPECT_EQ(t.Rows(), 30);
}

TEST(ModelInfoTable, SingleModelScoresOneHundred) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.5, 3.0}, kStatusML, 1));
    f.scores = {0.0};
    f.Fill(0, false);
    EXPECT_EQ(f.table.Text(8, 4), "  100.00   ");
    EXPECT_EQ(f.table.Text(11, 2), "   1 models are defined with scores between 100.00 and 100.00");
    // No difference in the means: no percentage.
    EXPECT_EQ(f.table.Text(15 + 11, 5), "0");
}

TEST(ModelInfoTable, FourthBestEvaluatedModelReplacesTheThird) {
    InfoFixture f;
    const int codes[] = {FamilyCode::Normal, FamilyCode::Logistic, FamilyCode::Laplace, FamilyCode::Cauchy,
                         FamilyCode::Exponential};
    for (int i = 0; i < 5; ++i)
        f.models.push_back(MakeModel(codes[i], {5.0, 2.0}, kStatusML, i + 1));
    f.scores = {0, 4, 8, 12, 16};
    f.Fill(3, false);
    const ReportTable& t = f.table;
    EXPECT_EQ(t.Text(8, 3), "  1 - Normal");
    EXPECT_EQ(t.Text(10, 3), "  2 - Logistic");
    EXPECT_EQ(t.Text(12, 3), "  4 - Cauchy"); // in place of 3 - Laplace
    EXPECT_EQ(t.Text(12, 4), "   25.00   ");  // 100 (1 - 12 / 16)
    EXPECT_EQ(t.Text(15, 2), "   5 models are defined with scores between 0.00 and 100.00");
    EXPECT_EQ(t.Text(19, 2), "   Absolute Evaluation of Model  4 - Cauchy");
    // The Cauchy has no mean.
    EXPECT_EQ(t.Text(30, 5), "Cannot calculate");
}

TEST(ModelInfoTable, AdvancedModeJudgesAndersonDarlingAtLevelPointOne) {
    InfoFixture f;
    f.models.push_back(MakeModel(FamilyCode::Normal, {5.5, 3.0}, kStatusML, 1));
    // No table covers the Pearson Type V with estimated parameters.
    f.models.push_back(MakeModel(FamilyCode::PearsonV, {0.0, 5.0, 3.0}, kStatusML, 2));
    f.scores = {0.0, 4.0};
    const int T = 18; // two rows for the normal, three for the Pearson Type V
    struct Case {
        int evaluate;
        double a2;
        const char* result;
        const char* meanError;
    } cases[] = {
        {0, 0.3, "Do not reject", "0"}, // both estimated: about 0.63 at level 0.1
        {0, 5.0, "Reject", "0"},
        {1, 0.3, "Not applicable", "3 = 54.55%"}, // mean 5 / (3 - 1)
    };
    for (const Case& c : cases) {
        f.models[size_t(c.evaluate)]->SetADStatistic(c.a2);
        const ReportShowHints hints = f.Fill(c.evaluate, true);
        const ReportTable& t = f.table;
        EXPECT_EQ(t.Text(T + 10, 2), "   Results of the Anderson-Darling");
        EXPECT_EQ(t.Text(T + 11, 2), "   goodness-of-fit test at level 0.1");
        EXPECT_EQ(t.Text(T + 11, 5), c.result) << c.a2;
        EXPECT_EQ(t.Text(T + 13, 2), "   \"Error\" in the model mean");
        EXPECT_EQ(t.Text(T + 14, 5), c.meanError);
        EXPECT_EQ(t.Rows(), T + 16);
        EXPECT_TRUE(hints.verticalScrollBar); // 33 rows
        EXPECT_EQ(t.RowHeight(T + 16), 2.0);  // S + 19
    }
}

TEST(ModelInfoTable, DiscreteLayoutDiffers) {
    InfoFixture f;
    f.sample = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
    f.models.push_back(MakeModel(FamilyCode::Poisson, {5.0}, kStatusML, 1));
    f.models.push_back(MakeModel(FamilyCode::Geometric, {0.2}, kStatusML, 2));
    f.scores = {0.0, 3.0};
    const ReportShowHints hints = f.Fill(0, true, true);
    const ReportTable& t = f.table;
    EXPECT_EQ(t.RowHeight(1), 2.0);
    EXPECT_EQ(t.RowHeight(4), 4.5);
    EXPECT_EQ(t.RowHeight(7), 2.0);
    EXPECT_EQ(t.Text(8, 3), "  1 - Poisson");
    EXPECT_EQ(t.Text(9, 3), "  2 - Geometric");
    const int S = 12, T = 15;
    EXPECT_EQ(t.Text(S - 1, 2), "   2 models are defined with scores between 0.00 and 100.00");
    EXPECT_EQ(t.RowHeight(S + 8), 5.0);
    EXPECT_EQ(t.RowHeight(S + 16), 2.0);
    // No Anderson-Darling section even in Advanced mode; the mean error with two blanks.
    EXPECT_EQ(t.Text(T + 10, 2), "   \"Error\" in the model mean");
    EXPECT_EQ(t.Text(T + 11, 5), "  0.4 = 7.41%");
    EXPECT_EQ(t.Rows(), T + 13);
    EXPECT_FALSE(hints.verticalScrollBar);
}

// The results window's builder takes the layout of the data set's kind, and
// every report fits its unsized columns to their texts.
TEST(ModelInfoTable, FittingResultsFollowTheDataKind) {
    const ReportTexts texts = DefaultReportTexts(kModelListLayout);
    for (const bool discrete : {false, true}) {
        InfoFixture f;
        if (discrete) f.sample = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
        f.models.push_back(MakeModel(discrete ? FamilyCode::Poisson : FamilyCode::Normal,
                                     discrete ? std::vector<double>{5.0} : std::vector<double>{5.0, 3.0},
                                     kStatusML, 1));
        f.scores = {0.0};
        f.Fill(0, true, discrete);
        ModelInfoSource src;
        src.sample = &f.sample;
        src.models = f.models;
        src.scores = f.scores;
        src.measureCount = discrete ? 3 : 4;
        src.advancedMode = true;
        const ReportTable chosen = BuildFittingResultsTable(src, texts);
        EXPECT_TRUE(chosen == f.table) << (discrete ? "discrete" : "continuous");
        EXPECT_TRUE(chosen.ShowHints().fitUnsizedColumns);
    }
    EXPECT_TRUE(BuildModelTable(std::span<const uCModel* const>{}, texts).ShowHints().fitUnsizedColumns);
}

TEST(ModelInfoTable, MissingInputsWriteOnlyTheHeadings) {
    ReportTable t;
    ModelInfoSource src;
    t = BuildModelInfoTable(src, DefaultReportTexts(kModelListLayout));
    EXPECT_EQ(t.Rows(), 8);
    EXPECT_EQ(t.Text(3, 2), "   Relative Evaluation of Candidate Models");
    EXPECT_EQ(t.LastUsedRow(), 6);
}

TEST(ModelTable, WholeNumberParametersAndStatusesWithoutText) {
    std::vector<std::unique_ptr<uCModel>> models;
    models.push_back(MakeModel(FamilyCode::Binomial, {0.3, 12.0}, kStatusKnown, 1));
    ReportTable t;
    t = BuildModelTable(models, DefaultReportTexts(kModelListLayout));
    ASSERT_EQ(t.Rows(), 3);
    int trialRow = 0;
    for (int r = 2; r <= 3; ++r)
        if (t.Text(r, 2) == "  Trial") trialRow = r;
    ASSERT_NE(trialRow, 0);
    // A whole-number parameter is one cell, the nearest integer.
    EXPECT_EQ(Row(t, trialRow, 6),
              (Cells{trialRow == 2 ? "  1 - Binomial" : "", "  Trial", "Known", "12", "", ""}));
    EXPECT_EQ(t.Cell(trialRow, 4).request, NumberRequest::Rounded);

    // A status that no model keeps (0, "to be estimated") has no text.
    int status[kMaxParameters] = {kStatusEstimate, kStatusKnown};
    double values[kMaxParameters] = {0.3, 12.0};
    models[0]->SetParameters(status, values);
    t = BuildModelTable(models, DefaultReportTexts(kModelListLayout));
    int count = 0;
    for (int r = 2; r <= 3; ++r)
        count += t.Text(r, 3).empty() ? 1 : 0;
    EXPECT_EQ(count, 1);
}

// The mean-error cell: the difference keeps its sign, the percentage is of
// its size (100 |difference| / |sample mean|), and a difference within the
// round-off of the means is no difference.
TEST(ModelInfoTable, MeanErrorSignAndRoundOff) {
    const struct {
        double sample, model;
        const char* text;
    } cases[] = {
        {591.75, 614.82664, "-23.07664 = 3.90%"}, // model mean above the sample's
        {5.5, 5.0, "0.5 = 9.09%"},
        {-5.5, -5.0, "-0.5 = 9.09%"}, // relative to |sample mean|
        {4.0, 4.0 - 8.8818e-16, "0"}, // two ulps apart: round-off
        {1e6, 1e6 * (1 + 1e-15), "0"},
        {100.0, 100.5, "-0.5 = 0.50%"},
        {0.0, 2.0, "-2"}, // no percentage of a zero mean
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeanErrorText(c.sample, c.model), c.text) << c.sample << " " << c.model;
        EXPECT_EQ(MeanError(c.sample, c.model) == 0.0, std::string(c.text) == "0");
    }
    // A difference far above the round-off is kept, however small.
    EXPECT_LT(MeanError(1.0, 1.0 + 1e-12), 0.0);
}

// The families a run left out are told below the evaluation, a sentence a
// family with its cause, and in the message of a run that added nothing.
TEST(ModelInfoTableAdmittedModels, FamiliesLeftOutAreToldWithTheirCauses) {
    InfoFixture f;
    f.sample = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
    f.models.push_back(MakeModel(FamilyCode::Poisson, {5.0}, kStatusML, 1));
    f.scores = {0.0};
    ModelInfoSource src;
    src.sample = &f.sample;
    src.models = f.models;
    src.scores = f.scores;
    src.measureCount = 3;
    const ReportTable without = BuildFittingResultsTable(src, DefaultReportTexts(kModelListLayout));
    src.leftOut = {{FamilyCode::Geometric, kMassBeyondCountsReason, {}, ""},
                   {FamilyCode::Normal, 90714_sid, {"0.005"}, ""}};
    const ReportTable with = BuildFittingResultsTable(src, DefaultReportTexts(kModelListLayout));
    const int last = without.Rows() - 2; // the mean error's last row
    EXPECT_EQ(with.Text(last + 2, 2), "Families left out of this fit:");
    // A sentence longer than the table is wide goes on over the next rows.
    EXPECT_EQ(with.Text(last + 3, 2),
              "   Geometric: The model puts more than 1e-10 of the probability beyond");
    EXPECT_EQ(with.Text(last + 4, 2), "      2,147,483,646, the largest count this program holds.");
    EXPECT_EQ(with.Text(last + 5, 2),
              "   Normal: The fitted model puts more than 0.005 of the probability outside the");
    EXPECT_EQ(with.Text(last + 6, 2), "      fitting limits.");
    EXPECT_EQ(with.Rows(), last + 8);
    EXPECT_EQ(NoModelAddedText({}), "No additional models were fit to the sample.");
    EXPECT_EQ(
        NoModelAddedText(src.leftOut),
        "No additional models were fit to the sample.\n\nFamilies left out of this fit:\nGeometric: The "
        "model puts more than 1e-10 of the probability beyond 2,147,483,646, the largest count this "
        "program holds.\nNormal: The fitted model puts more than 0.005 of the probability outside the "
        "fitting limits.");
}

// The families left out read whole below the evaluation in either layout and
// mode: every row they take is as high as a line of text (not the spacer rows
// of the evaluation) and no line is longer than the sentence's columns hold.
// Each names the fit it belongs to, and none the fit a listed model stands for.
TEST(ModelInfoTableFarRoads, FamiliesLeftOutReadWholeAndNameTheirFit) {
    LeftOutFamilies leftOut = {
        {FamilyCode::InvertedWeibull, 90717_sid, {}, "Inverted Weibull(E)"}, // the listed model's fit
        {FamilyCode::InvertedWeibull, 90711_sid, {}, "Inverted Weibull"},
        {FamilyCode::Pareto, 90716_sid, {}, "Pareto"},
        {FamilyCode::Geometric, kMassBeyondCountsReason, {}, ""},
    };
    for (const bool discrete : {false, true})
        for (const bool advanced : {false, true}) {
            SCOPED_TRACE(std::string(discrete ? "discrete" : "continuous") + (advanced ? ", Advanced" : ""));
            InfoFixture f;
            if (discrete) f.sample = MakeSample({3, 4, 4, 5, 5, 5, 6, 6, 7, 9}, "counts");
            f.models.push_back(MakeModel(FamilyCode::InvertedWeibull, {0.5, 2.0, 3.0}, kStatusML, 1));
            f.scores = {0.0};
            ModelInfoSource src;
            src.sample = &f.sample;
            src.models = f.models;
            src.scores = f.scores;
            src.measureCount = discrete ? 3 : 4;
            src.advancedMode = advanced;
            ASSERT_EQ(f.models[0]->FitName(), "Inverted Weibull(E)");
            const ReportTable without = BuildFittingResultsTable(src, DefaultReportTexts(kModelListLayout));
            src.leftOut = leftOut;
            const ReportTable t = BuildFittingResultsTable(src, DefaultReportTexts(kModelListLayout));
            const int heading = without.Rows() - 2 + 2;
            ASSERT_EQ(t.Text(heading, 2), "Families left out of this fit:");
            std::vector<std::string> lines;
            double width = 0.0;
            for (int c = 2; c <= t.Cols(); ++c)
                width += t.ColWidth(c);
            for (int r = heading; r < t.Rows(); ++r) {
                if (t.Text(r, 2).empty()) continue;
                EXPECT_GE(t.RowHeight(r), 12.0) << r;
                EXPECT_LE(double(t.Text(r, 2).size()), width - 6.0) << t.Text(r, 2); // margins and capitals
                if (r > heading) lines.push_back(t.Text(r, 2));
            }
            EXPECT_EQ(lines, (std::vector<std::string>{
                                 "   Inverted Weibull: The fitted model has no finite mean.",
                                 "   Pareto: A Pareto's lower end must lie above 0.",
                                 "   Geometric: The model puts more than 1e-10 of the probability beyond",
                                 "      2,147,483,646, the largest count this program holds."}));
        }
}
