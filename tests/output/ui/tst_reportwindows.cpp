// The standard reports in table windows, and the plain-text result windows.
// Data: R's datasets::rivers (lengths in miles of 141 major North American
// rivers, World Almanac 1975), written out with  cat(rivers, sep=",").

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "datatools/DataSummaryReport.h"
#include "fitting/FittingReports.h"
#include "output/TableCopy.h"
#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "output/ui/TextReportDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// Builds reports from real data, puts them in their windows and checks the cells, the copied text
// and the printed PDF. Rivers and FittedRivers supply the data, OpenWindow creates an empty table
// window, and Show fills its grid with the table a Build function returns. Copied text is read
// back from ScriptedUiServices, printed text through pdftotext. Grid rows and columns count from
// 1, while the lines and pages split out of a text count from 0.
const std::vector<double> kRivers = {
    735, 320,  325, 392, 524,  450,  1459, 135,  465, 600, 330,  336,  280,  315,  870,  906,  202,  329,
    290, 1000, 600, 505, 1450, 840,  1243, 890,  350, 407, 286,  280,  525,  720,  390,  250,  327,  230,
    265, 850,  210, 630, 260,  230,  360,  730,  600, 306, 390,  420,  291,  710,  340,  217,  281,  352,
    259, 250,  470, 680, 570,  350,  300,  560,  900, 625, 332,  2348, 1171, 3710, 2315, 2533, 780,  280,
    410, 460,  260, 255, 431,  350,  760,  618,  338, 981, 1306, 500,  696,  605,  250,  411,  1054, 735,
    233, 435,  490, 310, 460,  383,  375,  1270, 545, 445, 1885, 380,  300,  380,  377,  425,  276,  210,
    800, 420,  350, 360, 538,  1100, 1205, 314,  237, 610, 360,  540,  1038, 424,  310,  300,  444,  301,
    268, 620,  215, 652, 900,  525,  246,  360,  529, 500, 720,  270,  430,  671,  1770};

// Returns a new sample at each call; its name is the text that the data-summary table shows in
// cell (3, 2).
uCSample Rivers() {
    uCSample s(kRivers.data(), int(kRivers.size()));
    s.m_strName = "rivers";
    // Set by hand although the values are whole numbers. The discoveries sample below keeps 0 and
    // is fitted with discrete models.
    s.m_bContinuous = 1; // lengths, recorded to the mile
    return s;
}

// The table window of a report, as its options dialog opens it.
CTableDlg* OpenWindow(QWidget* owner, int specId, int templateId, int ownerCode) {
    // The window comes back without a table; the caller passes one to Show. The tests keep it in a
    // QPointer, which turns null if the window is deleted, and check it before use.
    return CreateResultWindow<CTableDlg>(ResultSpec{templateId, StringId{specId}, 0, ownerCode}, owner);
}

// Every kind of fit a non-negative data set allows, ranked, the best first.
struct FittedRivers {
    // Built before the constructor body runs, which fits models to it. Source() hands out its
    // address, so this object must outlive the sources made from it.
    uCSample sample = Rivers();
    ModelList models;
    AutoFitRanking ranking;

    // Fits two kinds of model, non-negative and unbounded, and collects them in added.
    // AdoptRankAndEvaluate then brings them into models in ranked order and fills ranking, so it
    // has to come after the fitting.
    FittedRivers() {
        const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck}, {FIT_UNBOUNDED, kNoTailCheck}};
        NullProgress progress;
        ModelList added;
        double smallestAD = 1e99;
        FitCandidatePasses(passes, models, sample, progress, added, 0, 0.0, 1.1e99, &smallestAD);
        AdoptRankAndEvaluate(sample, models, added, 0.0, 1.1e99, progress, &ranking);
    }
    // Packs the fit for BuildFittingResultsTable. The index evaluate counts from 0 in the ranked
    // list, so the default 0 picks the best model for the absolute evaluation.
    ModelInfoSource Source(bool advanced, int evaluate = 0) const {
        ModelInfoSource src;
        src.sample = &sample;
        src.models = models;
        src.scores = ranking.scores;
        src.measureCount = ranking.measureCount;
        src.evaluateIndex = evaluate;
        src.advancedMode = advanced;
        return src;
    }
};

// The text of a PDF as pdftotext lays it out, pages split by form feeds.
QString PdfText(const QString& pdf) {
    // The last argument "-" sends the text to standard output, where it is read. Callers make sure
    // first that the program is installed, and skip otherwise.
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False if the program did not start or took more than 30 seconds. The empty text then makes
    // the callers' page checks fail.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The tests share only the temporary folder, which holds the profile and the PDF files and is
// deleted with this object.
class TestReportWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Runs once, before the first test. If it fails, Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(uitest::UseEmptyProfile(m_dir)); }

    void dataSummaryWindowShowsTheReportAndCopiesItAsAGrid() {
        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = OpenWindow(&owner, 50069, DataSummarySpec(0).templateId, 2);
        QVERIFY(t);
        const uCSample s = Rivers();
        // The 95.0 passed here returns in the row label "95.0% c.i. half-length" checked below.
        t->Show(BuildDataSummaryTable(s, 1, 95.0, t->Texts()));
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QCOMPARE(t->windowTitle(), QStringLiteral("Data-Summary Table"));
        GridCtrl* g = t->Grid();
        QCOMPARE(g->Rows(), 20);
        QCOMPARE(g->CellText(1, 1), QStringLiteral("  Data Characteristic"));
        QCOMPARE(g->CellText(3, 2), QStringLiteral("rivers"));
        // Number of values, smallest and largest. The largest, 3710, is shown with a thousands
        // comma.
        QCOMPARE(g->CellText(5, 2), QStringLiteral("141"));
        QCOMPARE(g->CellText(6, 2), QStringLiteral("135"));
        QCOMPARE(g->CellText(7, 2), QStringLiteral("3,710"));
        QCOMPARE(g->CellText(9, 1), QStringLiteral("  95.0% c.i. half-length"));
        // R: mean(rivers) 591.1844; qt(0.975, 140) * sqrt(var(rivers) / 141);
        // var(rivers) 243908.408612.
        const QStringList r = uitest::Texts({"591.18440", "82.22849", "243,908.40861"});
        // Mean, half-length and variance. The half-length can be followed by hand: 243908.41 / 141
        // is about 1729.85, its square root about 41.591, and times the t quantile 1.977 that
        // gives about 82.23.
        const QStringList values{g->CellText(8, 2), g->CellText(9, 2), g->CellText(11, 2)};
        QVERIFY2(uitest::MismatchedNumberTexts(values, r).isEmpty(),
                 qPrintable(uitest::MismatchedNumberTexts(values, r).join(QLatin1Char('\n'))));
        QCOMPARE(g->CellText(11, 3), QStringLiteral(" "));
        QCOMPARE(g->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Checks a lower limit and not an exact width, since the column grows with its longest
        // number.
        QVERIFY(g->ColWidth(2) >= 21.0); // wider where a number needs it
        QCOMPARE(g->RowHeight(12), 14.0);

        // Copy: one line per row, the label and the value, each number in
        // one cell as a spreadsheet reads it.
        QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("1706")), Qt::LeftButton);
        const QStringList lines = ui.ClipboardText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 20);
        // One tab per line means exactly two cells, label and value.
        for (const QString& line : lines)
            QCOMPARE(line.count(QLatin1Char('\t')), 1);
        QCOMPARE(lines[0], QStringLiteral("Data Characteristic\tValue"));
        QCOMPARE(lines[4], QStringLiteral("Number of observations\t141"));
        QCOMPARE(lines[7], QStringLiteral("Mean\t") + g->CellText(8, 2));
        const ReportTable& shown = t->Table();
        // The button copies the whole table: the text equals that of the block from cell (1, 1) to
        // the last row and column.
        QCOMPARE(ui.ClipboardText(),
                 QString::fromStdString(TableCopyText(shown, {1, 1, shown.Rows(), shown.Cols()})));
        kv::uitest::GrabWindow(*t, "data_summary_table.png");
    }

    // Checks the results window for the rivers fit on the screen, then on the clipboard, then in a
    // PDF. The printed part is skipped where pdftotext is missing.
    void autoFitResultsWindowOverARealFit() {
        ScriptedUiServices ui;
        const FittedRivers fit;
        QVERIFY(fit.models.size() >= 4);
        // Four measures for continuous data; the discrete fit below has three.
        QCOMPARE(fit.ranking.measureCount, 4);
        QWidget owner;
        QPointer<CTableDlg> t = OpenWindow(&owner, 50500, kAutoFitResultsTemplate, 101);
        QVERIFY(t);
        t->Show(BuildFittingResultsTable(fit.Source(true), t->Texts()));
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QCOMPARE(t->windowTitle(), QStringLiteral("Automated-Fitting Results"));
        GridCtrl* g = t->Grid();
        QCOMPARE(g->CellText(3, 2), QStringLiteral("   Relative Evaluation of Candidate Models"));
        QCOMPARE(g->CellText(6, 4), QStringLiteral("Score"));
        // The best model scores 100 unless another ties with it on every measure.
        const QString best = QString::fromStdString(fit.models[0]->DisplayName());
        // The list of models starts in row 8, with the name in column 3 and the score in column 4,
        // both after two blanks.
        QCOMPARE(g->CellText(8, 3), QStringLiteral("  ") + best);
        QVERIFY(g->CellText(8, 4).startsWith(QStringLiteral("  100.00")));
        // The range sentence follows the closing rule of the list.
        int sentence = 0;
        // Finds the row by its text, because its place depends on how many models were fitted. The
        // loop stops at the first match; 0 means not found, which no grid row can be.
        for (int r = 9; r <= g->Rows() && !sentence; ++r)
            if (g->CellText(r, 2).contains(QStringLiteral("models are defined with scores between")))
                sentence = r;
        QVERIFY(sentence > 0);
        QVERIFY(
            g->CellText(sentence, 2)
                .startsWith(
                    QStringLiteral("   %1 models are defined with scores between ").arg(fit.models.size())));
        QVERIFY(g->CellText(sentence, 2).endsWith(QStringLiteral(" and 100.00")));
        // The rows of the absolute evaluation are counted from its heading. With the sentence in
        // row 20, for example, the heading is in row 24, the verdict in 26, the Anderson-Darling
        // results start in 34 and the grid ends with row 40.
        const int T = sentence + 4;
        QCOMPARE(g->CellText(T, 2), QStringLiteral("   Absolute Evaluation of Model  ") + best);
        QCOMPARE(g->CellText(T + 2, 2),
                 QStringLiteral("   ") + QString::fromStdString(fit.ranking.evaluation));
        QCOMPARE(g->CellText(T + 10, 2), QStringLiteral("   Results of the Anderson-Darling"));
        QCOMPARE(g->Rows(), T + 16);
        QCOMPARE(g->RowHeight(1), 2.5);

        // Copy: one tab-separated line per row of the grid, as many cells
        // each; the columns of exponents alone are left out.
        QTest::mouseClick(t->findChild<QPushButton*>(QStringLiteral("1706")), Qt::LeftButton);
        const QStringList lines = ui.ClipboardText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), g->Rows());
        // The first line sets the count that every other line must match, so that the text pastes
        // as an even block.
        const qsizetype tabs = lines.front().count(QLatin1Char('\t'));
        QVERIFY(tabs >= 5 && tabs < 9);
        for (const QString& line : lines)
            QCOMPARE(line.count(QLatin1Char('\t')), tabs);
        QCOMPARE(lines[2].section(QLatin1Char('\t'), 1, 1), g->CellText(3, 2).trimmed());
        // A number of three cells is copied as one: no line holds a lone "e".
        for (const QString& line : lines)
            QVERIFY2(!line.split(QLatin1Char('\t')).contains(QStringLiteral("e")), qPrintable(line));
        // Changes only the size of the picture; the checks on the grid are done by now.
        t->resize(760, 620);
        kv::uitest::GrabWindow(*t, "automated_fitting_results.png");

        // Printed on A4: each model's name on the page of its score, the
        // range sentence and the evaluation whole.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Lies in the temporary folder and is deleted with it.
        const QString pdf = m_dir.filePath(QStringLiteral("autofit.pdf"));
        printer.setOutputFileName(pdf);
        // 720 is half an inch, in units of 1/1440 inch.
        g->SetPrintMargins(720, 720, 720, 720);
        g->SetPrintUsedAreaOnly(false);
        const int pages = g->Print(printer);
        QVERIFY(pages >= 1);
        // (Compatibility forms: the PDF may write "fi" as one ligature.)
        const QStringList pageTexts = PdfText(pdf)
                                          .normalized(QString::NormalizationForm_KC)
                                          .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(!pageTexts.isEmpty());
        // Gives the first page, counted from 0, that holds the text, or -1. Runs of blanks and
        // line breaks count as one blank on both sides, so the spacing pdftotext adds doesn't
        // matter.
        auto pageOf = [&](const QString& text) {
            for (qsizetype i = 0; i < pageTexts.size(); ++i)
                if (pageTexts[i].simplified().contains(text.simplified())) return int(i);
            return -1;
        };
        for (int r = 8; r < sentence; ++r) {
            const QString name = g->CellText(r, 3).trimmed();
            // Rows of the list without a name, such as those for a model's further parameters,
            // have nothing to look up.
            if (name.isEmpty()) continue;
            const int at = pageOf(name);
            // Must be checked before pageTexts[at] is read, as -1 is no valid index.
            QVERIFY2(at >= 0, qPrintable(name));
            // The score on the same line as the name.
            bool together = false;
            for (const QString& line : pageTexts[at].split(QLatin1Char('\n')))
                together = together || (line.contains(name) && line.contains(g->CellText(r, 4).trimmed()));
            QVERIFY2(together, qPrintable(name + QLatin1Char('|') + pageTexts[at]));
        }
        QVERIFY2(pageOf(g->CellText(sentence, 2).trimmed()) >= 0,
                 qPrintable(pageTexts.join(QLatin1Char('|'))));
        // Looks for the first 30 characters only, so a break further on in the evaluation can't
        // hide it.
        QVERIFY2(pageOf(QString::fromStdString(fit.ranking.evaluation).simplified().left(30)) >= 0,
                 qPrintable(pageTexts.join(QLatin1Char('|'))));
    }

    // Printed on paper narrower than the sheet, a report keeps each row's
    // name with its values: up to half size it is printed smaller on one
    // page across; narrower still its name columns are printed again on
    // every page beside the value columns that page takes.
    void printedOnNarrowPaperRowsKeepTheirNames() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        ScriptedUiServices ui;
        const FittedRivers fit;
        QWidget owner;
        QPointer<CTableDlg> t = OpenWindow(&owner, 50500, kAutoFitResultsTemplate, 101);
        QVERIFY(t);
        t->Show(BuildFittingResultsTable(fit.Source(true), t->Texts()));
        GridCtrl* g = t->Grid();
        g->SetPrintMargins(720, 720, 720, 720); // half an inch each side
        g->SetPrintUsedAreaOnly(false);
        // The block that would be printed with these settings; its columns give the width of the
        // sheet.
        const GridBlock all = g->PrintBlock();
        double sheet = 0;
        // Adds up the widths of the visible columns in points: 96 pixels at 96 dots per inch make
        // 72 points. The grid counts columns from 1 and Qt from 0, hence c - 1.
        for (int c = all.col1; c <= all.col2; ++c)
            if (!g->ColHidden(c)) sheet += g->columnWidth(c - 1) * 72.0 / g->logicalDpiY();
        // The paper sizes below are fractions of this width, so a width near 0 would make them
        // meaningless.
        QVERIFY(sheet > 100);
        // Paper tall enough for every row, as wide as `across` of the sheet.
        const auto print = [&](double across, const char* name) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The added 72 points are the two margins of half an inch, which leaves exactly sheet
            // * across for the columns. A sheet of 600 points at two thirds gets paper of 472
            // points, 400 of them for printing. At 3000 points high, the page count depends on the
            // width alone.
            printer.setPageSize(QPageSize(QSizeF(sheet * across + 72, 3000), QPageSize::Point));
            const QString pdf = m_dir.filePath(QString::fromLatin1(name));
            printer.setOutputFileName(pdf);
            const int pages = g->Print(printer);
            const QStringList texts = PdfText(pdf)
                                          .normalized(QString::NormalizationForm_KC)
                                          .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            // Returns the page count reported by Print along with the text of the pages, so that
            // the two can be compared.
            return std::pair{pages, texts};
        };
        const QString best = g->CellText(8, 3).trimmed();
        QVERIFY(!best.isEmpty());

        // Two thirds of the sheet: printed smaller, one page with every row whole.
        const auto [smaller, smallerTexts] = print(2.0 / 3.0, "smaller.pdf");
        // Two thirds is above half size, so shrinking is enough and one page holds all the
        // columns.
        QCOMPARE(smaller, 1);
        bool together = false;
        // value(0) gives an empty text if there is no page, so the check below fails instead of
        // reading past the list.
        for (const QString& line : smallerTexts.value(0).split(QLatin1Char('\n')))
            together = together || (line.contains(best) && line.contains(g->CellText(8, 4).trimmed()));
        QVERIFY2(together, qPrintable(smallerTexts.join(QLatin1Char('|'))));

        // Two fifths of the sheet: half size is not enough, so the columns are
        // split over pages, and every page names the models again, each on
        // the line of its first parameter.
        const auto [split, splitTexts] = print(0.4, "split.pdf");
        QVERIFY2(split >= 2, qPrintable(QString::number(split)));
        // The PDF holds as many pages with text as Print reported.
        QCOMPARE(splitTexts.size(), split);
        for (const QString& page : splitTexts) {
            bool named = false;
            // A line with the name right after "Model " is the heading of the evaluation and not a
            // row of the list, so it does not count as naming the row.
            for (const QString& line : page.split(QLatin1Char('\n')))
                named = named || (line.contains(best) && !line.contains(QStringLiteral("Model ") + best));
            QVERIFY2(named, qPrintable(page));
        }
    }

    // The same window for discrete data: one pass of discrete models, three measures and a closing
    // part about the error in the mean in place of the Anderson-Darling results.
    void discreteResultsWindowOverARealFit() {
        // R: datasets::discoveries, great discoveries per year 1860-1959.
        const std::vector<double> discoveries = {
            5,  3, 0,  2, 0, 3, 2, 3, 6, 1, 2, 1, 2, 1, 3, 3, 3, 5, 2, 4, 4, 0, 2, 3, 7,
            12, 3, 10, 9, 2, 3, 7, 7, 2, 3, 3, 6, 2, 4, 3, 5, 2, 2, 4, 0, 4, 2, 5, 2, 3,
            3,  6, 5,  8, 3, 6, 6, 0, 5, 2, 2, 2, 6, 3, 4, 4, 2, 2, 4, 7, 5, 3, 3, 0, 2,
            2,  2, 1,  3, 4, 2, 2, 1, 1, 1, 2, 1, 4, 4, 3, 2, 1, 4, 1, 1, 1, 0, 0, 2, 0};
        uCSample sample(discoveries.data(), int(discoveries.size()));
        sample.m_strName = "discoveries";
        // The constructor has left the flag at 0, and this test, unlike Rivers(), does not set it.
        QCOMPARE(sample.m_bContinuous, 0);
        ModelList models, added;
        AutoFitRanking ranking;
        const AutoFitPass passes[] = {{FIT_DISCRETE, kNoTailCheck}};
        NullProgress progress;
        double smallestAD = 1e99;
        FitCandidatePasses(passes, models, sample, progress, added, 0, 0.0, 1.1e99, &smallestAD);
        AdoptRankAndEvaluate(sample, models, added, 0.0, 1.1e99, progress, &ranking);
        QVERIFY(models.size() >= 2);
        QCOMPARE(ranking.measureCount, 3);

        ScriptedUiServices ui;
        QWidget owner;
        QPointer<CTableDlg> t = OpenWindow(&owner, 50500, kAutoFitResultsTemplate, 101);
        QVERIFY(t);
        // Filled here by hand, because FittedRivers::Source serves only the rivers fit.
        ModelInfoSource src;
        src.sample = &sample;
        src.models = models;
        src.scores = ranking.scores;
        src.measureCount = ranking.measureCount;
        src.advancedMode = true; // no Anderson-Darling section for discrete data all the same
        t->Show(BuildFittingResultsTable(src, t->Texts()));
        GridCtrl* g = t->Grid();
        QCOMPARE(g->RowHeight(4), 4.5);
        QCOMPARE(g->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Collected over all rows: one match is enough to set a flag, so anderson stays false only
        // if no row has the word.
        bool anderson = false, error = false;
        for (int r = 1; r <= g->Rows(); ++r) {
            anderson = anderson || g->CellText(r, 2).contains(QStringLiteral("Anderson"));
            error = error || g->CellText(r, 2).contains(QStringLiteral("\"Error\" in the model mean"));
        }
        QVERIFY(!anderson);
        QVERIFY(error);
        QVERIFY(g->CellText(g->Rows() - 2, 5).startsWith(QStringLiteral("  ")));
        QVERIFY(QTest::qWaitForWindowExposed(t));
        t->resize(760, 560);
        kv::uitest::GrabWindow(*t, "automated_fitting_results_discrete.png");
    }

    void fittedModelsWindowListsTheNewModel() {
        ScriptedUiServices ui;
        const FittedRivers fit;
        QWidget owner;
        QPointer<CTableDlg> t = OpenWindow(&owner, 50500, FittedModelsSpec(0).templateId, 103);
        QVERIFY(t);
        // The list is ranked, so its first entry is the best model. first(1) needs a list that is
        // not empty.
        t->Show(BuildModelTable(std::span(fit.models).first(1), t->Texts()));
        QCOMPARE(t->windowTitle(), QStringLiteral("Fitted Models"));
        QCOMPARE(t->Grid()->CellText(1, 2), QStringLiteral("  Parameters"));
        QCOMPARE(t->Grid()->CellText(2, 1),
                 QStringLiteral("  ") + QString::fromStdString(fit.models[0]->DisplayName()));
        QCOMPARE(t->Grid()->ColWidth(1), 20.0);
        kv::uitest::GrabWindow(*t, "fitted_models.png");
    }

    // The lines are added before the window exists, and Create shows them in the edit field. A
    // last argument of 1 ends the line.
    void textReportWindowShowsAndCopiesItsText() {
        ScriptedUiServices ui;
        QWidget owner;
        CTextReportDlg dlg(&owner);
        dlg.AppendLine("Rivers");
        dlg.AppendText("Name:\t", "rivers", 1);
        dlg.AppendReal("Mean:\t", 591.184397, 1);
        dlg.AppendInteger("Count:\t", 141, 1);
        QVERIFY(dlg.Create(&owner));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Dialog"));
        auto* edit = dlg.GetDlgItem<QPlainTextEdit>(CTextReportDlg::IDC_REPORT);
        QVERIFY(edit);
        QCOMPARE(edit->toPlainText(),
                 QStringLiteral("Rivers\nName:\trivers\nMean:\t591.184397\nCount:\t141\n"));
        QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(edit->document()->defaultTextOption().tabs().size(), 8);
        dlg.SendDlgCommand(CTextReportDlg::IDC_COPY);
        QCOMPARE(ui.ClipboardText(),
                 QStringLiteral("Rivers\nName:\trivers\nMean:\t591.184397\nCount:\t141\n"));
        // After the copy nothing is left selected and the caret is back at the start.
        QVERIFY(!edit->textCursor().hasSelection());
        QCOMPARE(edit->textCursor().position(), 0);
        kv::uitest::GrabWindow(dlg, "text_report.png");
    }

    void textLogWindowClearsShowsAndCopies() {
        ScriptedUiServices ui;
        QWidget owner;
        CTextLogDlg log(&owner);
        QCOMPARE(log.m_bActive, 0);
        log.Activate();
        QCOMPARE(log.m_bActive, 1);
        QVERIFY(log.Create(&owner));
        auto* edit = log.GetDlgItem<QPlainTextEdit>(CTextLogDlg::IDC_LOG);
        // An empty log is shown as a single blank, although its own text is empty, as the end of
        // this test checks.
        QCOMPARE(edit->toPlainText(), QStringLiteral(" "));
        log.AppendReal("x = ", 2.5e7, 1);
        // The last argument 0 adds no line break, so the shown text ends right after this value.
        // The number is above 2,147,483,647, the largest signed 32-bit integer, and is written as
        // "infinity".
        log.AppendLong("n = ", 3000000000L, 0);
        // Puts the collected text into the edit field, replacing the blank.
        log.Show();
        QCOMPARE(edit->toPlainText(), QStringLiteral("x = 2.50000e7\nn = infinity"));
        log.CopyAll();
        QCOMPARE(ui.ClipboardText(), QStringLiteral("x = 2.50000e7\nn = infinity"));
        // Empties the text and the edit field together; no further Show is needed.
        log.Clear();
        QVERIFY(log.Text().empty());
        QCOMPARE(edit->toPlainText(), QStringLiteral(" "));
    }

    // The dialog can be made from a number, which TemplateId returns, or from a name, which
    // becomes its object name.
    void smallResultDialogs() {
        ScriptedUiServices ui;
        CResultBlank blank(470, nullptr);
        QCOMPARE(blank.TemplateId(), 470);
        CResultBlank named("RESULT", nullptr);
        QCOMPARE(named.objectName(), QStringLiteral("RESULT"));
    }
};

// The application object must exist before a test creates a widget. The value returned is 0 if all
// tests passed, as a test runner expects.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestReportWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportwindows.moc"
