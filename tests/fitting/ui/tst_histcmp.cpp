// Histogram comparisons as a user reaches them: the lengths of 141 rivers
// from examples/, automated fitting, the "Histogram Comparisons ..." button
// of the Comparisons page, the interval grid edited (k = 7 refused), a table
// of frequencies, the density-histogram window with two models, intervals
// that hold nothing, and reopening (the applied grid, or the old one after
// Done without Apply).  Then the discrete dialog on integer data, and the
// density-histogram window on its own: an infinite density cut at the top,
// the curve resolution of a narrow and a wide window, colours from a
// damaged preference string.  With KV_SCREENSHOT_DIR set it saves pictures.

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ModelHistogramComparisons.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/ComparisonDialogs.h"
#include "fitting/ui/DensityHistogramPlotDlg.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/HistogramComparisonsDlgs.h"
#include "output/ui/ChartCopyDlg.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/ChartPrintDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/ReportTestKit.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");
const QString k50300 = QStringLiteral("No data values fall into the specified histogram intervals.");

using uitest::Click;
using uitest::SelectRows;

bool Checked(QWidget* dlg, int id) {
    auto* r = dlg->findChild<QRadioButton*>(QString::number(id));
    return r && r->isChecked();
}

// The next count entry: each text typed and OK in turn, until one is taken
// (the dialog stays open after a refusal); Cancel when none is.
void QueueCountEntry(ScriptedUiServices& ui, QStringList texts) {
    ui.QueueModal([texts](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterIntegerExDlg*>(d);
        if (!dlg) return IDCANCEL;
        for (const QString& t : texts) {
            dlg->Grid()->SetCellText(7, 4, t);
            dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
            if (dlg->result() == IDOK) return IDOK;
        }
        dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
        return dlg->result();
    });
}

// Shows a window, lets the chart lay out its axes, and grabs it (saved
// under KV_SCREENSHOT_DIR when that is set); the grab paints the window.
void Shoot(QWidget& w, const char* name) {
    w.show();
    w.raise();
    QTest::qWait(300);
    uitest::GrabWindow(w, name);
}

} // namespace

class TestHistogramComparisons : public QObject, uitest::DataRoadFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    void roadFromTheDataAnalysisWindow() {
        const auto [element, data, form] = OpenExample(QStringLiteral("Rivers"), "rivers.kvd");
        QVERIFY(form);
        uCSample& sample = *element->m_pSample;
        QCOMPARE(sample.m_nCount, 141);
        QVERIFY(sample.m_bContinuous);

        QVERIFY(FitAutomatically(form));
        m_ui->ClearCalls();
        const int models = element->m_nChildCount;
        QVERIFY(models >= 3);
        const HistogramGrid before = CurrentHistogramGrid(sample, false);

        QPointer<CTableDlg> table;
        bool ran = false, densityShown = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramComparisonsDlg*>(d);
            if (!dlg) return IDCANCEL;
            ran = true;
            [&] {
                // Real form: the density plot, the grid from the data set.
                QVERIFY(!dlg->m_bIntegerForm);
                QVERIFY(Checked(dlg, CHistogramComparisonsDlg::IDC_DENSITY));
                QVERIFY(!Checked(dlg, CHistogramComparisonsDlg::IDC_USE_ALL));
                HistogramGridCtrl* grid = dlg->Grid();
                QCOMPARE(grid->CellText(7, 2), QStringLiteral("Upper endpoint of last interval  "));
                QCOMPARE(grid->Grid().intervals, before.intervals);
                Shoot(*dlg, "histcmp-dialog-180.png");

                // a = 0, w = 250, k: 7 refused (49010, entry stays open), then 16.
                uitest::QueueRealEntry(*m_ui, QStringLiteral("0"));
                QVERIFY(grid->EditRow(HistogramGridCtrl::RowFirst));
                uitest::QueueRealEntry(*m_ui, QStringLiteral("250"));
                QVERIFY(grid->EditRow(HistogramGridCtrl::RowWidth));
                QueueCountEntry(*m_ui, {QStringLiteral("7"), QStringLiteral("16")});
                QVERIFY(grid->EditRow(HistogramGridCtrl::RowIntervals));
                QCOMPARE(m_ui->MessageTexts(), QStringList{k49010});
                QCOMPARE(grid->LastEndpoint(), 4000.0);
                QCOMPARE(sample.m_histIntervals, before.intervals); // nothing kept before Apply

                // Table of frequencies over all models.
                Click(dlg, CHistogramComparisonsDlg::IDC_FREQUENCY);
                Click(dlg, CHistogramComparisonsDlg::IDC_FREQUENCY_TABLE);
                QVERIFY(Checked(dlg, CHistogramComparisonsDlg::IDC_USE_ALL));
                QVERIFY(!dlg->ModelList()->isEnabled());
                m_ui->ClearCalls();
                Click(dlg, IDC_APPLY);
                QVERIFY2(m_ui->MessageTexts().isEmpty(),
                         qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
                table = dlg->m_pTable;
                QVERIFY(table);
                QCOMPARE(table->windowTitle(), QStringLiteral("Table of Frequencies"));
                const ReportTable& t = std::as_const(*table).Table();
                QCOMPARE(t.Rows(), models + 4);
                QCOMPARE(t.Cols(), 3 * 18 + 1);
                QCOMPARE(t.Cell(3, 2).number, 0.0);
                QCOMPARE(t.Cell(3, 3 * 16 + 2).number, 4000.0);
                QCOMPARE(QStr(t.Text(3, 3 * 17 + 2)), QStringLiteral("infinity"));
                double total = 0;
                for (int q = 0; q <= 17; ++q)
                    total += t.Cell(4, 3 * q + 2).number;
                QVERIFY(std::fabs(total - 1.0) < 1e-12);
                QCOMPARE(QStr(t.Text(5, 1)), QStr("  " + element->m_children[0]->DisplayName()));
                QCOMPARE(sample.m_histFirst, 0.0);
                QCOMPARE(sample.m_histWidth, 250.0);
                QCOMPARE(sample.m_histIntervals, 16);
                table->resize(1000, 300);
                Shoot(*table, "histcmp-frequency-table.png");

                // The raw-error plot of the selected models: symmetric about 0.
                Click(dlg, CHistogramComparisonsDlg::IDC_ERRORS);
                QVERIFY(Checked(dlg, CHistogramComparisonsDlg::IDC_RAW_ERRORS));
                QVERIFY(dlg->ModelList()->isEnabled());
                SelectRows(dlg->ModelList(), {0, 1});
                Click(dlg, IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                const ChartData& raw = dlg->m_pChart->Chart()->Data();
                QCOMPARE(raw.SeriesCount(), 2);
                QCOMPARE(raw.Axis(kAxisY).min, -raw.Axis(kAxisY).max);
                Shoot(*dlg->m_pChart, "histcmp-raw-errors.png");

                // The density histogram of the two selected models.
                Click(dlg, CHistogramComparisonsDlg::IDC_DENSITY);
                m_ui->QueueModal([&](QDialog* w) {
                    auto* window = dynamic_cast<CDensityHistogramPlotDlg*>(w);
                    if (!window) return IDCANCEL;
                    densityShown = true;
                    [&] {
                        const ChartData& c = window->Chart()->Data();
                        QCOMPARE(c.SeriesCount(), 3);
                        QCOMPARE(QStr(c.Series(0).legend), QStringLiteral("16 intervals of width 250"));
                        QCOMPARE(QStr(c.Series(1).legend), QStr(element->m_children[0]->DisplayName()));
                        QCOMPARE(window->Chart()->LegendShown().size(), 3);
                        window->resize(820, 640);
                        Shoot(*window, "histcmp-density-rivers.png");
                        QCOMPARE(window->DrawnCurves().size(), size_t(2));
                        QVERIFY(!window->DrawnCurves()[0].empty());
                        QCOMPARE(window->LastCurveSteps(), 0);
                    }();
                    Click(window, IDC_DONE);
                    return window->result();
                });
                Click(dlg, IDC_APPLY);
                QVERIFY(densityShown);
                QCOMPARE(dlg->m_nResultKind, int(HistCmpOutput::DensityHistogram));
                QCOMPARE(element->m_comparisonList, (std::vector<int>{0, 1}));

                // Intervals below every observation: 50300, nothing kept.
                uitest::QueueRealEntry(*m_ui, QStringLiteral("-9000"));
                QVERIFY(grid->EditRow(HistogramGridCtrl::RowFirst));
                m_ui->ClearCalls();
                const size_t windows = dlg->ResultWindows().size();
                Click(dlg, IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(), QStringList{k50300});
                QCOMPARE(sample.m_histFirst, 0.0);
                QCOMPARE(dlg->ResultWindows().size(), windows);
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        auto* button = form->ControlAs<QPushButton>(DataCtl::HistogramComparisons);
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(ran);
        QVERIFY(!table); // closed with the dialog

        // Reopen: the applied grid; change k and leave with Done.
        bool reopened = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramComparisonsDlg*>(d);
            if (!dlg) return IDCANCEL;
            reopened = true;
            [&] {
                QCOMPARE(dlg->Grid()->Grid().first, 0.0);
                QCOMPARE(dlg->Grid()->Grid().width, 250.0);
                QCOMPARE(dlg->Grid()->Grid().intervals, 16);
                QueueCountEntry(*m_ui, {QStringLiteral("20")});
                QVERIFY(dlg->Grid()->EditRow(HistogramGridCtrl::RowIntervals));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        button->click();
        QVERIFY(reopened);
        QCOMPARE(sample.m_histIntervals, 16);
        QCOMPARE(sample.m_histWidth, 250.0);
    }

    // Integer data from the data-analysis window in Advanced mode: the form's
    // button opens the dialog of both forms in its integer form (density
    // greyed, the frequency plot chosen, from 2 intervals); the menu command
    // opens the discrete dialog.
    void integerFormFromTheButtonOnDiscreteData() {
        const auto [element, data, form] = FittedDiscoveries();
        QVERIFY(form);
        QCOMPARE(form->m_nPage, DataPage::Comparisons);

        bool opened = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramComparisonsDlg*>(d);
            if (!dlg || dynamic_cast<CHistogramComparisonsDiscreteDlg*>(d)) return IDCANCEL;
            opened = true;
            [&] {
                QVERIFY(!dlg->m_bDiscreteDialog);
                QVERIFY(dlg->m_bIntegerForm);
                auto* density = dlg->findChild<QRadioButton*>(QStringLiteral("1169"));
                QVERIFY(density);
                QVERIFY(!density->isEnabled());
                QVERIFY(!density->isChecked());
                QVERIFY(Checked(dlg, CHistogramComparisonsDlg::IDC_FREQUENCY));
                QVERIFY(Checked(dlg, CHistogramComparisonsDlg::IDC_PLOT));
                QCOMPARE(dlg->Grid()->Bounds().minIntervals, 2);
                dlg->Grid()->SetGrid({0, 1, 13});
                QCOMPARE(dlg->Grid()->CellText(7, 3), QStringLiteral("12"));
                SelectRows(dlg->ModelList(), {0});
                Click(dlg, IDC_APPLY);
                QVERIFY(dlg->m_pChart);
                const ChartData& c = dlg->m_pChart->Chart()->Data();
                QCOMPARE(QStr(c.PointLabels().at(0)), QStringLiteral("0"));
                QCOMPARE(c.Series(0).y.size(), size_t(13));
            }();
            Click(dlg, IDC_DONE);
            return dlg->result();
        });
        auto* button = form->ControlAs<QPushButton>(DataCtl::HistogramComparisons);
        QVERIFY(button && button->isVisibleTo(form) && button->isEnabled());
        button->click();
        QVERIFY(opened);
        QCOMPARE(element->m_pSample->m_histIntervals, 13);

        bool discrete = false;
        m_ui->QueueModal([&](QDialog* d) {
            discrete = dynamic_cast<CHistogramComparisonsDiscreteDlg*>(d) != nullptr;
            return IDCANCEL;
        });
        QVERIFY(data->OnCommand(DataCmd::HistogramComparisons));
        QVERIFY(discrete);
    }

    // Integer data in the discrete dialog: no density option, the frequency
    // plot labelled at interval starts under "Value", at least 2 intervals.
    void discreteDialogOnIntegerData() {
        auto element = uitest::DataElement({1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 5}, false);
        uitest::AddRankedModels(*element, {FamilyCode::Poisson, FamilyCode::Geometric});
        QVERIFY(element->m_nChildCount >= 1);
        CHistogramComparisonsDiscreteDlg dlg;
        dlg.m_pElement = element.get();
        m_ui->QueueModal([&](QDialog* d) {
            auto* h = dynamic_cast<CHistogramComparisonsDiscreteDlg*>(d);
            if (!h) return IDCANCEL;
            [&] {
                QVERIFY(!h->findChild<QRadioButton*>(QStringLiteral("1169")));
                QVERIFY(h->m_bIntegerForm);
                QVERIFY(Checked(h, CHistogramComparisonsDlg::IDC_FREQUENCY));
                QVERIFY(Checked(h, CHistogramComparisonsDlg::IDC_PLOT));
                QCOMPARE(h->Grid()->Bounds().minIntervals, 2);
                QCOMPARE(h->Grid()->CellText(7, 2), QStringLiteral("Upper endpoint of last interval  "));
                h->Grid()->SetGrid({1, 1, 3});
                SelectRows(h->ModelList(), {0});
                Click(h, IDC_APPLY);
                QVERIFY(h->m_pChart);
                const ChartData& c = h->m_pChart->Chart()->Data();
                QCOMPARE(QStr(c.Title(kTitleBottom)), QStringLiteral("Value"));
                QCOMPARE(QStr(c.PointLabels().at(0)), QStringLiteral("1"));
                QCOMPARE(QStr(c.Series(0).legend), QStringLiteral("3 intervals of width 1"));
                const uCModel& m = *element->m_children[0];
                QVERIFY(std::fabs(c.Series(1).y[1] - (m.Distribution(2) - m.Distribution(1))) < 1e-14);
                QVERIFY(std::fabs(c.Series(0).y[1] - 4.0 / 12) < 1e-15);
                QCOMPARE(h->m_pChart->m_nOwnerCode, int(OwnerCode::HistogramComparisonsDiscrete));
            }();
            Click(h, IDC_DONE);
            return h->result();
        });
        dlg.DoModal();
        QCOMPARE(element->m_pSample->m_histIntervals, 3);
    }

    // The window alone: a gamma model of shape 0.6 (infinite density at 0)
    // and an exponential; the axis stops at twice the tallest bar and no
    // curve rises above it; 999 pixels or fewer use the given curves, a wide
    // window recomputes them; a damaged colour string keeps the defaults.
    void densityWindowClipsAndResolves() {
        // Five characters: the first colour cannot be read, the rest are missing.
        QVERIFY(AppProfile().WriteString("Default", "CHART_COLOR_SET_1", "0000F"));
        std::vector<double> v;
        for (int i = 1; i <= 200; ++i)
            v.push_back(0.02 * i * i / 200.0 + 0.01 * (i % 7));
        auto element = uitest::DataElement(v, true);
        const auto gamma = reporttest::KnownModel(FamilyCode::Gamma, {0.0, 1.0, 0.6}, 1);
        const auto expo = reporttest::KnownModel(FamilyCode::Exponential, {0.0, 1.5}, 2);
        const HistCmpBuffers b = StartHistogramComparison(*element->m_pSample, {0.0, 0.5, 10}, false);
        const uCModel* models[] = {gamma.get(), expo.get()};
        CDensityHistogramPlotDlg window(nullptr, MakeDensityHistogramInput(b, models));
        bool ran = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* w = dynamic_cast<CDensityHistogramPlotDlg*>(d);
            if (!w) return IDCANCEL;
            ran = true;
            [&] {
                // "0000F" padded to seven characters: colour 0 cannot be read
                // and keeps its default; the next string follows from colour
                // 1 on ("00007F"), and the colours past the joined text keep theirs.
                QCOMPARE(w->Colors()[0], DefaultChartColors()[0]);
                QCOMPARE(w->Chart()->Data().Series(0).color, DefaultChartColors()[0]);
                QCOMPARE(w->Chart()->Data().Series(1).color, ChartRgb(0, 0, 0x7F));
                QCOMPARE(w->Colors()[11], ChartRgb(0xC0, 0xC0, 0xC0));
                QCOMPARE(w->Colors()[12], DefaultChartColors()[12]);
                QCOMPARE(w->Colors()[17], DefaultChartColors()[17]);
                QCOMPARE(w->m_yMax, 2 * w->Input().largestProportion);
                w->resize(820, 640);
                Shoot(*w, "histcmp-density-clipped.png");
                QCOMPARE(w->LastCurveSteps(), 0);
                const double top = w->Chart()->MapToPixel(0, w->m_yMax).y();
                for (const auto& lines : w->DrawnCurves())
                    for (const CurvePolyline& l : lines)
                        for (const CurvePixel& p : l)
                            QVERIFY(p.y >= top - 1);
                QVERIFY(!w->DrawnCurves()[0].empty());
                w->resize(1700, 700);
                w->Chart()->Refresh(); // the chart laid out for the new size before the picture
                Shoot(*w, "histcmp-density-wide.png");
                QVERIFY(w->LastCurveSteps() > 999);
                QVERIFY(w->LastCurveSteps() <= 7974);
            }();
            Click(w, IDC_DONE);
            return w->result();
        });
        window.DoModal();
        QVERIFY(ran);
    }

    // Copy and Print, as on every chart window: the copy puts the chart's
    // picture on the clipboard, the print writes the PDF file its printer
    // field names.
    void densityWindowCopiesAndPrints() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::vector<double> v;
        for (int i = 1; i <= 100; ++i)
            v.push_back(0.1 * i);
        auto element = uitest::DataElement(v, true);
        const auto expo = reporttest::KnownModel(FamilyCode::Exponential, {0.0, 5.0}, 1);
        const HistCmpBuffers b = StartHistogramComparison(*element->m_pSample, {0.0, 1.0, 10}, false);
        const uCModel* models[] = {expo.get()};
        CDensityHistogramPlotDlg window(nullptr, MakeDensityHistogramInput(b, models));
        const QString pdf = dir.filePath(QStringLiteral("density.pdf"));
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        window.Printer().setOutputFileName(pdf);
        QString printerField;
        m_ui->QueueModal([&](QDialog* d) {
            auto* w = dynamic_cast<CDensityHistogramPlotDlg*>(d);
            if (!w) return IDCANCEL;
            [&] {
                QVERIFY(w->findChild<QPushButton*>(QString::number(IDC_RESULT_COPY)));
                QVERIFY(w->findChild<QPushButton*>(QString::number(IDC_RESULT_PRINT)));
                QGuiApplication::clipboard()->clear();
                m_ui->QueueModal([](QDialog* copy) {
                    if (!qobject_cast<CChartCopyDlg*>(copy)) return int(IDCANCEL);
                    Click(copy, IDOK);
                    return copy->result();
                });
                Click(w, IDC_RESULT_COPY);
                QVERIFY(!QGuiApplication::clipboard()->image().isNull());
                m_ui->QueueModal([&](QDialog* print) {
                    auto* p = qobject_cast<CChartPrintDlg*>(print);
                    if (!p) return int(IDCANCEL);
                    printerField = p->GetDlgItem<QLineEdit>(CChartPrintDlg::IDC_PRINTER)->text();
                    Click(print, IDOK);
                    return print->result();
                });
                Click(w, IDC_RESULT_PRINT);
            }();
            Click(w, IDC_DONE);
            return w->result();
        });
        window.DoModal();
        QCOMPARE(printerField, QStringLiteral("PDF file on ") + QDir::toNativeSeparators(pdf));
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHistogramComparisons t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_histcmp.moc"
