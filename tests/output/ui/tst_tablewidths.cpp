// Every text of a result table reads whole at the size its window opens.
// Each table the fitting, comparison, summary and application dialogs open
// is built here by its builder on example data (the Old Faithful eruption
// times and the yearly counts of discoveries, with the models a user fits to
// them), shown in a table window as the dialogs show it, and each cell's
// text is measured with the window's font against the column (or the
// columns of its span) the window gives it.

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "applications/ModelCharacteristics.h"
#include "applications/ViewerTables.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Ranking.h"
#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "datatools/DataSummaryReport.h"
#include "datatools/SequenceSummaries.h"
#include "fitting/ChiSquareCells.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/FittingReports.h"
#include "fitting/GoodnessOfFit.h"
#include "fitting/ModelComparisons.h"
#include "output/ReportTexts.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/ExampleData.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

struct Tables {
    std::unique_ptr<CDataFullElement> element;
    std::vector<uCModel*> models;
    std::vector<const uCModel*> constModels;
    std::vector<std::string> names;
    std::vector<double> scores;
    int measures = 0;
};

Tables Fitted(const char* file, bool continuous, std::initializer_list<int> codes) {
    Tables t;
    t.element = uitest::DataElement(testdata::ExampleValues(file), continuous);
    uitest::AddRankedModels(*t.element, codes);
    for (const auto& m : t.element->m_children) {
        t.models.push_back(m.get());
        t.constModels.push_back(m.get());
        t.names.push_back(m->DisplayName());
    }
    RankModelsBatch(*t.element->m_pSample, t.element->m_children, t.scores, &t.measures);
    return t;
}

using Build = std::function<ReportTable()>;

} // namespace

class TestTableWidths : public QObject {
    Q_OBJECT

private slots:
    // Models whose names begin alike (Log-Logistic, Pearson Types V and VI,
    // Negative Binomial), variances in the hundreds of thousands and the
    // texts that stand for values that do not exist.
    void everyTextReadsWhole_data() {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"data summary",
                              "extended data summary",
                              "data listing",
                              "box-plot values",
                              "fitted models",
                              "automated fitting, continuous",
                              "automated fitting, discrete",
                              "distribution-function errors",
                              "Anderson-Darling",
                              "Kolmogorov-Smirnov",
                              "relative discrepancies, continuous",
                              "relative discrepancies, discrete",
                              "likelihood function",
                              "moment comparison",
                              "box-plot percentiles",
                              "model moments",
                              "model percentiles",
                              "viewer moments",
                              "viewer percentiles",
                              "lag correlations",
                              "equal-probable chi-square",
                              "equal-probable chi-square, Standard",
                              "test comparison",
                              "equal-width chi-square"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void everyTextReadsWhole() {
        QFETCH(QString, kind);
        ScriptedUiServices ui;
        static Tables cont =
            Fitted("faithful-eruptions.kvd", true,
                   {FamilyCode::LogLogistic, FamilyCode::PearsonV, FamilyCode::PearsonVI, FamilyCode::Gamma,
                    FamilyCode::Weibull, FamilyCode::Normal, FamilyCode::Lognormal, FamilyCode::Exponential});
        static Tables disc =
            Fitted("discoveries.kvd", false, {FamilyCode::NegativeBinomial, FamilyCode::Poisson});
        uCSample& cs = *cont.element->m_pSample;
        const uCSample& ds = *disc.element->m_pSample;
        const auto texts = [](int layout) { return DefaultReportTexts(StringId{layout}); };
        const auto info = [&](Tables& t) {
            ModelInfoSource s;
            s.sample = t.element->m_pSample.get();
            s.models = t.element->m_children;
            s.scores = t.scores;
            s.measureCount = t.measures;
            s.advancedMode = true;
            return s;
        };
        const std::vector<std::pair<QString, Build>> builders = {
            {QStringLiteral("data summary"),
             [&] { return BuildDataSummaryTable(cs, 0, 95.0, texts(50069)); }},
            {QStringLiteral("extended data summary"),
             [&] { return BuildDataSummaryTable(cs, 1, 95.0, texts(50069)); }},
            {QStringLiteral("data listing"), [&] { return BuildDataListing(cs, true); }},
            {QStringLiteral("box-plot values"),
             [&] { return BuildBoxPlotTable(cs, texts(kBoxPlotTableLayout.value)); }},
            {QStringLiteral("fitted models"),
             [&] { return BuildModelTable(cont.constModels, texts(50500)); }},
            {QStringLiteral("automated fitting, continuous"),
             [&] { return BuildFittingResultsTable(info(cont), texts(50500)); }},
            {QStringLiteral("automated fitting, discrete"),
             [&] { return BuildFittingResultsTable(info(disc), texts(50500)); }},
            {QStringLiteral("distribution-function errors"),
             [&] {
                 return BuildDFErrorTable(ComputeDFErrorRows(cont.models, cs),
                                          texts(kDFErrorTableLayout.value), 1);
             }},
            {QStringLiteral("Anderson-Darling"),
             [&] {
                 EnsureKsAdStatistics(*cont.models[0], cs);
                 return BuildAndersonDarlingTable(*cont.models[0], cs, texts(kAndersonDarlingLayout.value));
             }},
            {QStringLiteral("Kolmogorov-Smirnov"),
             [&] {
                 EnsureKsAdStatistics(*cont.models[0], cs);
                 return BuildKolmogorovSmirnovTable(*cont.models[0], cs,
                                                    texts(kKolmogorovSmirnovLayout.value));
             }},
            {QStringLiteral("relative discrepancies, continuous"),
             [&] {
                 return BuildDiscrepancyTable(ComputeDiscrepancyRows(cont.models, cs, true, nullptr),
                                              texts(kDiscrepancyTableLayout.value), true);
             }},
            {QStringLiteral("relative discrepancies, discrete"),
             [&] {
                 return BuildDiscrepancyTable(ComputeDiscrepancyRows(disc.models, ds, false, nullptr),
                                              texts(kDiscrepancyTableLayout.value), false);
             }},
            {QStringLiteral("likelihood function"),
             [&] {
                 return BuildLikelihoodTable(ComputeLikelihoodRows(cont.models, cs, nullptr),
                                             texts(kLikelihoodTableLayout.value));
             }},
            {QStringLiteral("moment comparison"),
             [&] {
                 return BuildMomentTable(ComputeMomentRows(cont.models, cs, nullptr),
                                         texts(kMomentTableLayout.value));
             }},
            {QStringLiteral("box-plot percentiles"),
             [&] {
                 return BuildBoxPercentileTable(ComputeBoxRows(cont.models, cs, nullptr), cont.names,
                                                texts(kBoxPercentileLayout.value));
             }},
            {QStringLiteral("model moments"),
             [&] {
                 return BuildMomentTable(cont.constModels,
                                         texts(ModelCharResult::MomentTable(0).layout.value));
             }},
            {QStringLiteral("model percentiles"),
             [&] {
                 return BuildPercentileTable(cont.constModels, 1,
                                             texts(ModelCharResult::PercentileTable(0).layout.value));
             }},
            {QStringLiteral("viewer moments"), [&] { return BuildViewerMomentTable(*cont.models[0]); }},
            {QStringLiteral("viewer percentiles"),
             [&] { return BuildViewerPercentileTable(*cont.models[0]); }},
            {QStringLiteral("lag correlations"),
             [&] {
                 const std::vector<double> x(cs.m_pValues, cs.m_pValues + cs.m_nCount);
                 return BuildLagTable(ComputeLagCorrelations(x, cs.m_mean, cs.m_variance, 10),
                                      texts(kLagTableLayout.value));
             }},
            {QStringLiteral("equal-probable chi-square"),
             [&] {
                 return FillEqualProbableTable(*cont.models[0], cs, {20, 1234.5678, 2, 0},
                                               GofLayout::Advanced, texts(kEqualProbableLayout.value));
             }},
            {QStringLiteral("equal-probable chi-square, Standard"),
             [&] {
                 return FillEqualProbableTable(*cont.models[0], cs, {20, 1234.5678, 2, 0},
                                               GofLayout::Standard, texts(kEqualProbableLayout.value));
             }},
            {QStringLiteral("test comparison"),
             [&] {
                 NullProgress progress;
                 GofComparison comparison;
                 CompareTestStatistics(cont.models, cs, 20, progress, comparison);
                 return FillComparisonTable(comparison, cs, texts(kTestComparisonLayout.value));
             }},
            {QStringLiteral("equal-width chi-square"),
             [&] {
                 // Intervals from 1,250 of width 1,985: end points in the thousands.
                 CChiSquareCellRec rec;
                 rec.m_intervals = rec.m_cells = rec.m_minIntervals = 3;
                 rec.m_groupEnd = {0, 1, 2};
                 rec.m_first = 1250.0;
                 rec.m_width = 1985.0;
                 const double ends[] = {1250.0, 3235.0, 123456.78901}, counts[] = {90, 150, 32};
                 for (size_t i = 0; i < 3; ++i) {
                     rec.m_endpoints[i] = ends[i];
                     rec.m_observed[i] = counts[i];
                     rec.m_expected[i] = counts[i] + 0.5;
                 }
                 rec.m_computed = 1;
                 ComputeEqualWidthStatistic(rec);
                 return FillEqualWidthTable(*cont.models[0], cs, rec, GofLayout::Advanced,
                                            texts(kEqualWidthLayout.value));
             }},
        };
        const auto it =
            std::find_if(builders.begin(), builders.end(), [&](const auto& b) { return b.first == kind; });
        QVERIFY(it != builders.end());
        QWidget owner;
        CTableDlg window;
        window.Create(318, &owner);
        window.Show(it->second());
        // The goodness-of-fit tables let their titles and notes run on over
        // the empty cells to their right, as their dialogs show them.
        if (kind == QStringLiteral("Anderson-Darling") || kind == QStringLiteral("Kolmogorov-Smirnov") ||
            kind.startsWith(QStringLiteral("equal-")) || kind == QStringLiteral("test comparison")) {
            window.SetTextOverflow(true);
            window.RefreshGrid();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.Grid()->Rows() > 1);
        const QStringList cut = uitest::CutCellTexts(*window.Grid());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestTableWidths)
#include "tst_tablewidths.moc"
