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
#include <optional>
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
#include "tests/support/SpecifiedModels.h"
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

// The kinds of table, one data row each.
void AddKinds() {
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
                          "model percentiles, far tails",
                          "viewer moments",
                          "viewer percentiles",
                          "lag correlations",
                          "equal-probable chi-square",
                          "equal-probable chi-square, Standard",
                          "test comparison",
                          "equal-width chi-square"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

// The table of that kind, built on the example data.
std::optional<ReportTable> BuildTable(const QString& kind) {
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
        {QStringLiteral("data summary"), [&] { return BuildDataSummaryTable(cs, 0, 95.0, texts(50069)); }},
        {QStringLiteral("extended data summary"),
         [&] { return BuildDataSummaryTable(cs, 1, 95.0, texts(50069)); }},
        {QStringLiteral("data listing"), [&] { return BuildDataListing(cs, true); }},
        {QStringLiteral("box-plot values"),
         [&] { return BuildBoxPlotTable(cs, texts(kBoxPlotTableLayout.value)); }},
        {QStringLiteral("fitted models"), [&] { return BuildModelTable(cont.constModels, texts(50500)); }},
        {QStringLiteral("automated fitting, continuous"),
         [&] { return BuildFittingResultsTable(info(cont), texts(50500)); }},
        {QStringLiteral("automated fitting, discrete"),
         [&] { return BuildFittingResultsTable(info(disc), texts(50500)); }},
        {QStringLiteral("distribution-function errors"),
         [&] {
             return BuildDFErrorTable(ComputeDFErrorRows(cont.models, cs), texts(kDFErrorTableLayout.value),
                                      1);
         }},
        {QStringLiteral("Anderson-Darling"),
         [&] {
             EnsureKsAdStatistics(*cont.models[0], cs);
             return BuildAndersonDarlingTable(*cont.models[0], cs, texts(kAndersonDarlingLayout.value));
         }},
        {QStringLiteral("Kolmogorov-Smirnov"),
         [&] {
             EnsureKsAdStatistics(*cont.models[0], cs);
             return BuildKolmogorovSmirnovTable(*cont.models[0], cs, texts(kKolmogorovSmirnovLayout.value));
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
             return BuildMomentTable(cont.constModels, texts(ModelCharResult::MomentTable(0).layout.value));
         }},
        {QStringLiteral("model percentiles"),
         [&] {
             return BuildPercentileTable(cont.constModels, 1,
                                         texts(ModelCharResult::PercentileTable(0).layout.value));
         }},
        {QStringLiteral("model percentiles, far tails"),
         [&] {
             // Percentiles below 1e-99 (a Gamma of shape 0.01) and beyond -1e300
             // (a Cauchy of scale 1e298), which the general form cannot show.
             static const auto tiny = testmodels::SpecifiedModel(FamilyCode::Gamma, {0.0, 1.0, 0.01});
             static const auto wide = testmodels::SpecifiedModel(FamilyCode::Cauchy, {0.0, 1e298});
             const std::vector<const uCModel*> far = {tiny.get(), wide.get()};
             return BuildPercentileTable(far, 1, texts(ModelCharResult::PercentileTable(0).layout.value));
         }},
        {QStringLiteral("viewer moments"), [&] { return BuildViewerMomentTable(*cont.models[0]); }},
        {QStringLiteral("viewer percentiles"), [&] { return BuildViewerPercentileTable(*cont.models[0]); }},
        {QStringLiteral("lag correlations"),
         [&] {
             const std::vector<double> x(cs.m_pValues, cs.m_pValues + cs.m_nCount);
             return BuildLagTable(ComputeLagCorrelations(x, cs.m_mean, cs.m_variance, 10),
                                  texts(kLagTableLayout.value));
         }},
        {QStringLiteral("equal-probable chi-square"),
         [&] {
             return FillEqualProbableTable(*cont.models[0], cs, {20, 1234.5678, 2, 0}, GofLayout::Advanced,
                                           texts(kEqualProbableLayout.value));
         }},
        {QStringLiteral("equal-probable chi-square, Standard"),
         [&] {
             return FillEqualProbableTable(*cont.models[0], cs, {20, 1234.5678, 2, 0}, GofLayout::Standard,
                                           texts(kEqualProbableLayout.value));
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
    if (it == builders.end()) return std::nullopt;
    return it->second();
}

// The table with each of its numbers replaced by v, written as the cell
// asked for its number (a whole number, decimals, three cells) and padded
// with the blanks it had.
ReportTable WithNumbers(const ReportTable& t, double v) {
    ReportTable out = t;
    for (int r = 1; r <= t.Rows(); ++r)
        for (int c = 1; c <= t.Cols(); ++c) {
            const ReportCell cell = t.Cell(r, c);
            if (!cell.HasNumber()) continue;
            const size_t first = cell.text.find_first_not_of(' ');
            const int leading = first == std::string::npos ? 0 : int(first);
            const int trailing =
                first == std::string::npos ? 0 : int(cell.text.size() - 1 - cell.text.find_last_not_of(' '));
            switch (cell.request) {
            case NumberRequest::Integer:
                out.SetInteger(r, c, long(std::clamp(v, -9e15, 9e15)));
                break;
            case NumberRequest::Rounded:
                out.SetRounded(r, c, v);
                break;
            case NumberRequest::Real:
                out.SetReal(r, c, v, cell.decimals, cell.width);
                break;
            case NumberRequest::RealParts:
                out.SetRealParts(r, c, v);
                break;
            case NumberRequest::HalfInteger:
                out.SetHalfInteger(r, c, v);
                break;
            case NumberRequest::None:
                break;
            }
            out.PadCell(r, c, leading, trailing);
        }
    return out;
}

// The texts of the table that a table window cuts, shown as the dialogs
// show a table of that kind.
QStringList CutInWindow(const QString& kind, const ReportTable& table) {
    QWidget owner;
    CTableDlg window;
    window.Create(318, &owner);
    window.Show(table);
    // The goodness-of-fit tables let their titles and notes run on over
    // the empty cells to their right, as their dialogs show them.
    if (kind == QStringLiteral("Anderson-Darling") || kind == QStringLiteral("Kolmogorov-Smirnov") ||
        kind.startsWith(QStringLiteral("equal-")) || kind == QStringLiteral("test comparison")) {
        window.SetTextOverflow(true);
        window.RefreshGrid();
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return {QStringLiteral("the window never showed")};
    if (window.Grid()->Rows() <= 1) return {QStringLiteral("no rows")};
    return uitest::CutCellTexts(*window.Grid());
}

} // namespace

class TestTableWidths : public QObject {
    Q_OBJECT

private slots:
    // Models whose names begin alike (Log-Logistic, Pearson Types V and VI,
    // Negative Binomial), variances in the hundreds of thousands and the
    // texts that stand for values that do not exist.
    void everyTextReadsWhole_data() { AddKinds(); }
    void everyTextReadsWhole() {
        QFETCH(QString, kind);
        ScriptedUiServices ui;
        const std::optional<ReportTable> table = BuildTable(kind);
        QVERIFY(table);
        const QStringList cut = CutInWindow(kind, *table);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // Every number cell of every table given the widest values a double
    // shows: a negative number of 17 digits (whole, and with decimals), one
    // with a three-digit negative exponent and one with a three-digit
    // positive exponent.  Each shows whole, minus sign and exponent included.
    void everyNumberCellHoldsFarValuesShownDigits_data() { AddKinds(); }
    void everyNumberCellHoldsFarValuesShownDigits() {
        QFETCH(QString, kind);
        ScriptedUiServices ui;
        const std::optional<ReportTable> table = BuildTable(kind);
        QVERIFY(table);
        QStringList cut;
        for (double v : {-1234567.8901234567, -12345678901234567.0, 1e-300, 1e301, -1.2345678901234567e-300})
            for (const QString& c : CutInWindow(kind, WithNumbers(*table, v)))
                cut << QStringLiteral("%1: %2").arg(v).arg(c);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestTableWidths)
#include "tst_tablewidths.moc"
