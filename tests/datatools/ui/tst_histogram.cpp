// The histogram options, the additional data summaries, the independence
// assessment and the box-plot windows, reached from the data-analysis
// window's Data page as a user reaches them: the grid's bounds, Apply and the
// settings it keeps with the data set, the plot's width steps, the lag and
// window limits, and the box plots' pixels.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Sample.h"
#include "datatools/ui/BoxPlotDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/HistogramOptionsDlg.h"
#include "datatools/ui/SequenceSummaryDlgs.h"
#include "output/ui/BoxPlotCanvas.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/HistogramGridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/DataRoadFixture.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");
const QString k50300 = QStringLiteral("No data values fall into the specified histogram intervals.");

using uitest::QueueRealEntry;

void QueueIntegerEntry(ScriptedUiServices& ui, int row, const QString& text) {
    ui.QueueModal([row, text](QDialog* d) {
        auto* dlg = dynamic_cast<CEnterIntegerDlg*>(d);
        if (!dlg) return IDCANCEL;
        dlg->Grid()->SetCellText(row, 4, text);
        dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
        if (dlg->result() != IDOK) dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
        return dlg->result();
    });
}

// The pixels of an image in a colour (within a small tolerance).
bool IsColor(QRgb p, QColor c) {
    return std::abs(qRed(p) - c.red()) < 40 && std::abs(qGreen(p) - c.green()) < 40 &&
           std::abs(qBlue(p) - c.blue()) < 40;
}

} // namespace

class TestHistogram : public QObject, public uitest::DataRoadFixture {
    Q_OBJECT

    // A data-analysis window on the values (written to a file and read
    // through Enter Data); its document.
    CDataFullDoc* OpenData(const std::vector<double>& values, const char* name) {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return nullptr;
        for (double v : values)
            f.write(QByteArray::number(v, 'g', 17) + "\n");
        f.close();
        CDataFullElement* e = uitest::NewDataElement(*m_ui, QString::fromUtf8(name));
        if (!e) return nullptr;
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!doc || !uitest::EnterDataFromFile(*m_ui, *doc, path)) return nullptr;
        return doc;
    }
    static CDataFullForm* Form(CDataFullDoc* doc) {
        return qobject_cast<CDataFullForm*>(doc->Views().front());
    }
    void PressDataButton(CDataFullDoc* doc, int id) { Form(doc)->ControlAs<QPushButton>(id)->click(); }

private slots:
    void init() {
        QVERIFY(StartApplication());
        app()->m_bAdvancedMode = 1;
    }
    void cleanup() { StopApplication(); }

    // Real data from 0 to 10: the first end point must stay below 10, a width
    // of 10 is accepted; Apply keeps the grid with the data set and marks the
    // project changed; the newest plot's arrow steps the width, an older
    // plot's does nothing; intervals holding nothing give 50300 and change nothing.
    void histogramFromTheDataPage() {
        std::vector<double> v{0, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10};
        CDataFullDoc* doc = OpenData(v, "ten.kvd");
        QVERIFY(doc);
        uCSample& s = *doc->m_pElement->m_pSample;
        QVERIFY(s.m_bContinuous);
        ProjectDoc()->SetModifiedFlag(false);
        doc->m_pElement->m_bModified = 0;
        QVERIFY(!ProjectDoc()->IsProjectModified());

        bool reached = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramOptionsDlg*>(d);
            [&] {
                QVERIFY(dlg);
                reached = true;
                HistogramGridCtrl* g = dlg->Grid();
                QCOMPARE(g->CellText(HistogramGridCtrl::RowMin, 3), QStringLiteral("0.00000"));
                QCOMPARE(g->CellText(HistogramGridCtrl::RowMax, 3), QStringLiteral("10.00000"));
                QVERIFY(dlg->GetDlgItem<QRadioButton>(CHistogramOptionsDlg::IDC_HISTOGRAM_PLOT)->isChecked());

                // First end point 10: refused; 0 accepted.
                QueueRealEntry(*m_ui, QStringLiteral("10"));
                QVERIFY(!g->EditRow(HistogramGridCtrl::RowFirst));
                QCOMPARE(m_ui->MessageTexts(), QStringList{k49010});
                QueueRealEntry(*m_ui, QStringLiteral("0"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowFirst));
                // Width 10 (the whole range) accepted, then 1.
                QueueRealEntry(*m_ui, QStringLiteral("10"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowWidth));
                QCOMPARE(g->Grid().width, 10.0);
                QueueRealEntry(*m_ui, QStringLiteral("1"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowWidth));
                // Seven intervals are too few for real data; ten are fine.
                QueueIntegerEntry(*m_ui, 7, QStringLiteral("7"));
                QVERIFY(!g->EditRow(HistogramGridCtrl::RowIntervals));
                QueueIntegerEntry(*m_ui, 7, QStringLiteral("10"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowIntervals));
                QCOMPARE(g->CellText(HistogramGridCtrl::RowLast, 3), QStringLiteral("10.00000"));
                QCOMPARE(dlg->m_dCoveredRange, 10.0);

                // Apply: a plot, the grid kept with the data set.
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QPointer<CChartDlg> first = dlg->m_pChart;
                QVERIFY(first);
                QCOMPARE(first->m_nOwnerCode, 3);
                QCOMPARE(first->Data().PointCount(), 10);
                QCOMPARE(first->Data().Series(0).y[0], 2.0 / 12); // [0, 1) holds 0 and 0.5
                QCOMPARE(s.m_histWidth, 1.0);
                QCOMPARE(s.m_histIntervals, 10);
                QVERIFY(ProjectDoc()->IsProjectModified());

                // The right arrow of the plot: width 1.05, ceil(10 / 1.05) = 10 intervals.
                // Only the histogram plot has the arrows, with their caption.
                QVERIFY(first->ScrollBar()->isVisibleTo(first));
                QCOMPARE(first->GetDlgItem<QLabel>(CChartDlg::IDC_SCROLL_LABEL)->text(),
                         QStringLiteral("&Decrease/increase interval width by 5%"));
                first->OnHScroll(QAbstractSlider::SliderSingleStepAdd);
                QCOMPARE(first->m_nScrollStep, 0);
                QCOMPARE(s.m_histWidth, 1.05);
                QCOMPARE(s.m_histIntervals, 10);
                QCOMPARE(g->Grid().width, 1.05);
                QCOMPARE(g->Bounds().minIntervals, 2);
                QCOMPARE(QString::fromStdString(first->Data().Series(0).legend),
                         QStringLiteral("10 intervals of width 1.05"));

                // A second plot: the first one's arrows do nothing now.
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pChart != first);
                first->OnHScroll(QAbstractSlider::SliderSingleStepAdd);
                QCOMPARE(s.m_histWidth, 1.05);
                // The newest steps back to 1.
                dlg->m_pChart->OnHScroll(QAbstractSlider::SliderSingleStepSub);
                QCOMPARE(s.m_histWidth, 1.0);

                // A frequency table: plots' arrows do nothing while it is the newest.
                dlg->GetDlgItem<QRadioButton>(CHistogramOptionsDlg::IDC_FREQUENCY_TABLE)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QVERIFY(dlg->m_pTable);
                QCOMPARE(dlg->m_pTable->Table().Rows(), 14);
                QCOMPARE(QStr(dlg->m_pTable->Table().Text(3, 1)), QStringLiteral("Below  "));
                QPointer<CChartDlg> plot = dlg->m_pChart;
                plot->OnHScroll(QAbstractSlider::SliderSingleStepAdd);
                QCOMPARE(s.m_histWidth, 1.0);

                // Intervals [9.9, 9.98) hold nothing: 50300, nothing kept, no window.
                m_ui->ClearCalls();
                QueueRealEntry(*m_ui, QStringLiteral("9.9"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowFirst));
                QueueRealEntry(*m_ui, QStringLiteral("0.01"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowWidth));
                QueueIntegerEntry(*m_ui, 7, QStringLiteral("8"));
                QVERIFY(g->EditRow(HistogramGridCtrl::RowIntervals));
                const size_t windows = dlg->ResultWindows().size();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(m_ui->MessageTexts(), QStringList{k50300});
                QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
                QCOMPARE(dlg->ResultWindows().size(), windows);
                QCOMPARE(s.m_histFirst, 0.0);
                QCOMPARE(s.m_histWidth, 1.0);
                QCOMPARE(s.m_histIntervals, 10);
                uitest::SaveDialogPicture(*dlg, "histogram-options.png");
            }();
            return IDOK;
        });
        PressDataButton(doc, DataCtl::Histogram);
        QVERIFY(reached);
        // The next histogram dialog starts from the kept settings.
        HistogramGrid kept;
        m_ui->QueueModal([&](QDialog* d) {
            kept = static_cast<CHistogramOptionsDlg*>(d)->Grid()->Grid();
            return IDOK;
        });
        PressDataButton(doc, DataCtl::Histogram);
        QCOMPARE(kept.width, 1.0);
        QCOMPARE(kept.intervals, 10);
    }

    // n = 10: two lags, W at most 2; a second lag Apply reuses the
    // correlations; the moving-average plot and the box-plot table open.
    void additionalSummariesLimits() {
        std::vector<double> v{5.1, 3.2, 7.7, 1.4, 6.6, 2.9, 8.1, 4.4, 9.3, 0.8};
        CDataFullDoc* doc = OpenData(v, "ten-values.kvd");
        QVERIFY(doc);
        bool reached = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalSummariesDlg*>(d);
            [&] {
                QVERIFY(dlg);
                reached = true;
                QVERIFY(dlg->Radio(CSequenceOptionsDlg::IDC_SCATTER)->isChecked());
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isEnabled());
                QVERIFY(!dlg->WindowGrid()->isVisible() && !dlg->WindowGrid()->isEnabled());
                QCOMPARE(dlg->m_nWindowMax, 2);

                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, int(CSequenceOptionsDlg::ScatterPlot));
                QCOMPARE(dlg->m_pChart->Data().PointCount(), 9);

                dlg->Radio(CSequenceOptionsDlg::IDC_LAG_CORRELATIONS)->click();
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_SCATTER)->isChecked());
                QVERIFY(dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isChecked());
                QVERIFY(dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isEnabled());
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nLags, 2);
                QCOMPARE(dlg->m_pChart->Data().PointCount(), 2);
                dlg->Radio(CSequenceOptionsDlg::IDC_LAG_TABLE)->click();
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isChecked());
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, int(CSequenceOptionsDlg::LagTable));
                QCOMPARE(dlg->m_nLagComputations, 1);
                QCOMPARE(dlg->m_pTable->Table().Rows(), 3);

                dlg->Radio(CAdditionalSummariesDlg::IDC_MOVING_AVERAGE)->click();
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_CORRELATIONS)->isChecked());
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isEnabled());
                QVERIFY(dlg->WindowGrid()->isEnabled());
                QueueIntegerEntry(*m_ui, 6, QStringLiteral("3"));
                dlg->OnGridButtonClicked();
                QCOMPARE(dlg->m_nWindow, 0);
                QueueIntegerEntry(*m_ui, 6, QStringLiteral("2"));
                dlg->OnGridButtonClicked();
                QCOMPARE(dlg->m_nWindow, 2);
                QCOMPARE(dlg->WindowGrid()->CellText(3, 3), QStringLiteral("2"));
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, int(CSequenceOptionsDlg::MovingAveragePlot));
                QCOMPARE(dlg->m_pChart->Data().Series(1).legend, std::string("Moving average with window 2"));
                QVERIFY(!dlg->m_pChart->ScrollBar()->isVisibleTo(dlg->m_pChart));

                dlg->Radio(CAdditionalSummariesDlg::IDC_BOX_SUMMARY)->click();
                QVERIFY(!dlg->WindowGrid()->isEnabled());
                dlg->Radio(CAdditionalSummariesDlg::IDC_BOX_TABLE)->click();
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nResultKind, int(CSequenceOptionsDlg::BoxPlotTable));
                QCOMPARE(QStr(dlg->m_pTable->Table().Text(6, 1)), QStringLiteral("Extremes  "));
                uitest::SaveDialogPicture(*dlg, "additional-summaries.png");
            }();
            return IDOK;
        });
        PressDataButton(doc, DataCtl::AdditionalSummaries);
        QVERIFY(reached);
    }

    // Standard mode: the independence assessment with its own radio machine.
    void assessIndependence() {
        std::vector<double> v;
        for (int i = 0; i < 60; ++i)
            v.push_back(i % 2 ? 10.0 + 0.1 * (i % 7) : 1.0 + 0.1 * (i % 5));
        app()->m_bAdvancedMode = 0;
        CDataFullDoc* doc = OpenData(v, "sixty.kvd");
        QVERIFY(doc);
        bool reached = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAssessIndependenceDlg*>(d);
            [&] {
                QVERIFY(dlg);
                reached = true;
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_TABLE)->isEnabled());
                dlg->Radio(CSequenceOptionsDlg::IDC_LAG_CORRELATIONS)->click();
                QVERIFY(dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isChecked());
                dlg->SendDlgCommand(kv::IDC_APPLY);
                QCOMPARE(dlg->m_nLags, 15);
                QCOMPARE(dlg->m_pChart->m_nOwnerCode, 8);
                QVERIFY(dlg->m_lags.r[0] < -0.9);
                dlg->Radio(CSequenceOptionsDlg::IDC_SCATTER)->click();
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_CORRELATIONS)->isChecked());
                QVERIFY(!dlg->Radio(CSequenceOptionsDlg::IDC_LAG_PLOT)->isEnabled());
            }();
            return IDOK;
        });
        PressDataButton(doc, DataCtl::AssessIndependence);
        QVERIFY(reached);
    }

    // The box plot of a data set: its blue median line found in the picture.
    void boxPlotPixels() {
        std::vector<double> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20.5};
        CDataFullDoc* doc = OpenData(v, "twenty.kvd");
        QVERIFY(doc);
        QImage picture;
        double medianX = 0, level = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAdditionalSummariesDlg*>(d);
            if (!dlg) return IDCANCEL;
            dlg->Radio(CAdditionalSummariesDlg::IDC_BOX_SUMMARY)->click();
            m_ui->QueueModal([&](QDialog* b) {
                auto* box = dynamic_cast<CBoxPlotDlg*>(b);
                if (!box) return IDCANCEL;
                BoxPlotCanvas* c = box->Canvas();
                c->resize(640, 480);
                picture = c->RenderImage(c->size());
                const QPointF p = c->MapToPixel(box->m_values[3], 0.3);
                medianX = p.x();
                level = p.y();
                uitest::GrabWindow(*box, "box-plot.png");
                return IDOK;
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            return IDOK;
        });
        PressDataButton(doc, DataCtl::AdditionalSummaries);
        QVERIFY(!picture.isNull());
        // The median (10.5) crosses the band: blue at its column, mid-band.
        const int x = int(std::ceil(medianX));
        QVERIFY(IsColor(picture.pixel(x, int(level)), Qt::blue));
        // Beside the box, above it, nothing blue.
        QVERIFY(!IsColor(picture.pixel(x, 10), Qt::blue));
    }

    // Width steps in a row (up, up, down) on a plot on the screen: after
    // each, the legend shown says the count and width of the intervals the
    // data set keeps and the grid shows.
    void widthStepsRedrawTheLegend() {
        std::vector<double> v;
        for (int i = 0; i < 60; ++i)
            v.push_back(0.25 * i + 0.1 * (i % 7));
        CDataFullDoc* doc = OpenData(v, "steps.kvd");
        QVERIFY(doc);
        const uCSample& s = *doc->m_pElement->m_pSample;
        bool reached = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CHistogramOptionsDlg*>(d);
            [&] {
                QVERIFY(dlg);
                dlg->SendDlgCommand(kv::IDC_APPLY);
                CChartDlg* plot = dlg->m_pChart;
                QVERIFY(plot);
                plot->show();
                QVERIFY(QTest::qWaitForWindowExposed(plot));
                auto* chart = plot->findChild<ChartCtrl*>();
                QVERIFY(chart);
                QString before = QString::fromStdString(chart->Data().Series(0).legend);
                for (int k = 0; k < 3; ++k) {
                    plot->OnHScroll(k == 2 ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
                    QApplication::processEvents();
                    QTest::qWait(20);
                    const QString legend = QString::fromStdString(chart->Data().Series(0).legend);
                    QVERIFY2(
                        legend.startsWith(QStringLiteral("%1 intervals of width ").arg(s.m_histIntervals)),
                        qPrintable(legend));
                    QVERIFY(legend != before);
                    before = legend;
                    QCOMPARE(chart->LegendShown(), QStringList{legend});
                    // The grid shows what the plot draws.
                    QCOMPARE(dlg->Grid()->Grid().intervals, s.m_histIntervals);
                    QCOMPARE(dlg->Grid()->Grid().width, s.m_histWidth);
                }
                reached = true;
            }();
            return IDOK;
        });
        PressDataButton(doc, DataCtl::Histogram);
        QVERIFY(reached);
    }

    // The example rivers.kvd through the four result windows a user looks at
    // most (saved as pictures when KV_SCREENSHOT_DIR names a folder).
    void riversPictures() {
        CDataFullElement* e = uitest::NewDataElement(*m_ui, QStringLiteral("Rivers"));
        QVERIFY(e);
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        // The lengths are whole miles: taken as real valued (the question's
        // Yes), as the pictures show them.
        m_ui->QueueAnswer(MsgAnswer::Yes);
        QVERIFY(uitest::EnterDataFromFile(*m_ui, *doc, QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd")));
        QVERIFY(e->m_pSample && e->m_pSample->m_nCount > 100 && e->m_pSample->m_bContinuous);
        int shots = 0;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CHistogramOptionsDlg*>(d);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->m_pChart->resize(850, 600);
            dlg->m_pChart->show();
            (void)QTest::qWaitForWindowExposed(dlg->m_pChart);
            uitest::GrabWindow(*dlg->m_pChart, "histogram-plot.png");
            dlg->GetDlgItem<QRadioButton>(CHistogramOptionsDlg::IDC_FREQUENCY_TABLE)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->m_pTable->resize(600, 700);
            uitest::GrabWindow(*dlg->m_pTable, "frequency-table.png");
            shots += 2;
            return IDOK;
        });
        PressDataButton(doc, DataCtl::Histogram);
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CAdditionalSummariesDlg*>(d);
            dlg->Radio(CAdditionalSummariesDlg::IDC_MOVING_AVERAGE)->click();
            QueueIntegerEntry(*m_ui, 6, QStringLiteral("5"));
            dlg->OnGridButtonClicked();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->m_pChart->resize(850, 600);
            uitest::GrabWindow(*dlg->m_pChart, "moving-average-plot.png");
            dlg->Radio(CAdditionalSummariesDlg::IDC_BOX_SUMMARY)->click();
            m_ui->QueueModal([&](QDialog* b) {
                b->show();
                [&] {
                    QVERIFY(QTest::qWaitForWindowExposed(b));
                    auto* canvas = b->findChild<BoxPlotCanvas*>();
                    QVERIFY(canvas);
                    // The value axis starts at the shortest river, labelled.
                    const std::vector<ChartAxisLabel> x = canvas->AxisLabelsDrawn(kAxisX);
                    QVERIFY(!x.empty());
                    QCOMPARE(x.front().text, QStringLiteral("135.00"));
                }();
                uitest::GrabWindow(*b, "rivers-box-plot.png");
                ++shots;
                return IDOK;
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            shots += 1;
            return IDOK;
        });
        PressDataButton(doc, DataCtl::AdditionalSummaries);
        QCOMPARE(shots, 4);
    }

    // A comparisons window whose axis starts above a set's smallest value:
    // that set's whisker is cut at the axis and an arrowhead marks it.
    void comparisonsClipAndArrowhead() {
        const std::vector<double> values{-5, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 7};
        CBoxPlotComparisonsDlg dlg(nullptr, values, {"A", "B"}, 0.0, 8.0, 1);
        QImage picture;
        std::vector<BoxSegment> first;
        m_ui->QueueModal([&](QDialog*) {
            BoxPlotCanvas* c = dlg.Canvas();
            c->resize(640, 480);
            picture = c->RenderImage(c->size());
            first = c->BandPixels(0);
            uitest::GrabWindow(dlg, "box-plot-comparisons.png");
            return IDOK;
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(dlg.m_nSets, 2);
        QVERIFY(first.size() >= 2);
        // The last two segments are the arrowhead at the axis's left end.
        const BoxSegment tip = first.back();
        const QColor blue = ChartColor(dlg.Canvas()->Bands()[0].color);
        QVERIFY(IsColor(picture.pixel(int(tip.x0 + 5), int(tip.y0 - 5)), blue) ||
                IsColor(picture.pixel(int(tip.x0 + 5), int(tip.y0 - 4)), blue));
        // The whisker starts at the axis: its first pixel column is the axis's.
        QCOMPARE(first.front().x0, tip.x0);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestHistogram t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_histogram.moc"
