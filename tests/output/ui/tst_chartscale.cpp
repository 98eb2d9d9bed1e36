// Charts of values far from 1 in size: densities of a model of data near
// 5e13, value ranges down to 1e-300 and up to 1e300, values near 1e8 that
// differ in their last digits.  Every chart here is drawn with a bounded
// number of axis labels, its ends where they were asked to be, and a watchdog
// ends the program (as a failure) should a chart ever keep the control busy.

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "applications/ui/ModelCharOptionsDlg.h"
#include "output/BoxPlot.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "platform/NumberText.h"
#include "tests/applications/ui/ApplicationsPageFixture.h"
#include "tests/support/HangGuard.h"
#include "tests/support/SpecifiedModels.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// A normal density of mean mu and deviation sigma over mu +- 4 sigma, laid
// out as the model-characteristics density plot lays out its axes.
ChartData NormalDensity(double mu, double sigma, int points = 400) {
    ChartData d;
    d.OpenXYData(1, points);
    double largest = 0;
    for (int i = 0; i < points; ++i) {
        const double z = -4.0 + 8.0 * i / (points - 1);
        const double f = std::exp(-z * z / 2) / (sigma * std::sqrt(2 * M_PI));
        d.SetXValue(0, i, mu + z * sigma);
        d.SetValue(0, i, f);
        largest = std::max(largest, f);
    }
    d.SetChartType(ChartType::Lines);
    ScaleXAxis(d, mu - 4 * sigma, mu + 4 * sigma, 1);
    ScaleYAxis(d, 0, largest, 0, 1, 0);
    return d;
}

} // namespace

class TestChartScale : public QObject, public uitest::ApplicationsPageFixture {
    Q_OBJECT

private slots:
    // 200 values near 5e13, a normal fitted to them (deviation about 1e12)
    // and one typed in (deviation 1e13): the model-characteristics density
    // plot of each, from the Applications page, is drawn with its value
    // axis from 0 to the model's largest density.
    void densityPlotOfModelsOfDataNear5e13() {
        HangGuard guard(120, "the density plots of models of data near 5e13");
        QVERIFY(StartApplication());
        // The data: 5e13 + 1e12 z at the normal scores z of 200 points.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.kvd"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 0; i < 200; ++i) {
                // Standard normal scores from a logistic approximation: exact enough for data.
                const double p = (i + 0.5) / 200.0;
                const double z = std::log(p / (1 - p)) / 1.702;
                char line[64];
                std::snprintf(line, sizeof line, "%.17g\n", 5e13 + 1e12 * z);
                f.write(line);
            }
        }
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        CDataFullElement* element = uitest::NewDataElement(*m_ui, QStringLiteral("Huge"));
        QVERIFY(element);
        auto* doc = dynamic_cast<CDataFullDoc*>(element->m_pDocument);
        QVERIFY(doc);
        auto* form = qobject_cast<CDataFullForm*>(doc->Views().front());
        QVERIFY(form);
        QVERIFY(uitest::EnterDataFromFile(*m_ui, *doc, path));
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        element->AddModel(testmodels::SpecifiedModel(FamilyCode::Normal, {5e13, 1e13}, 1));
        uitest::AddRankedModels(*element, {FamilyCode::Normal});
        QCOMPARE(element->m_nChildCount, 2);
        doc->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        form->ShowPage(DataPage::Applications);

        struct Shown {
            double top = 0, yMin = -1, yMax = 0;
            QStringList yLabels;
            QPointF peak;
            QRectF plot;
        };
        std::vector<Shown> shown;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CModelCharOptionsAdvDlg*>(d);
            if (!dlg) return IDCANCEL;
            for (int number : {1, 2}) {
                dlg->ModelList()->SelectNumbers(std::vector<int>{number});
                dlg->SendDlgCommand(IDC_APPLY);
                if (!dlg->m_pChart) continue;
                ChartCtrl* chart = dlg->m_pChart->Chart();
                chart->Refresh();
                Shown s;
                const ChartData& data = chart->Data();
                for (int k = 0; k < data.SeriesCount(); ++k)
                    for (double y : data.Series(k).y)
                        if (IsChartValue(y)) s.top = std::max(s.top, y);
                double step = 0;
                QString format;
                chart->YAxisShown(s.yMin, s.yMax, step, format);
                s.yLabels = chart->AxisLabelsGiven(kAxisY);
                s.plot = chart->PlotArea();
                s.peak = chart->MapToPixel(5e13, s.top);
                uitest::CheckChartLabels(*chart, "density near 5e13");
                shown.push_back(s);
            }
            dlg->SendDlgCommand(IDC_DONE);
            return dlg->result();
        });
        auto* button = static_cast<QPushButton*>(form->Control(DataCtl::ModelCharacteristics));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(shown.size(), size_t(2));
        // The typed model's largest density is 1 / (1e13 sqrt(2 pi)) = 3.989e-14,
        // the fitted one's about ten times as much.
        std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.top < b.top; });
        QVERIFY2(std::fabs(shown[0].top - 3.98942e-14) < 1e-18, qPrintable(QString::number(shown[0].top)));
        QVERIFY2(shown[1].top > 2e-13 && shown[1].top < 8e-13, qPrintable(QString::number(shown[1].top)));
        for (const Shown& s : shown) {
            const QString at = QString::number(s.top);
            QCOMPARE(s.yMin, 0.0);
            QVERIFY2(s.yMax >= s.top && s.yMax < 1.5 * s.top,
                     qPrintable(at + QLatin1Char(' ') + QString::number(s.yMax)));
            QVERIFY2(s.yLabels.size() >= 5 && s.yLabels.size() <= 8,
                     qPrintable(s.yLabels.join(QLatin1Char(' '))));
            QVERIFY2(s.peak.y() >= s.plot.top() - 1 && s.peak.y() < s.plot.center().y(), qPrintable(at));
        }
        StopApplication();
    }

    // A normal of deviation 1e13 around 5e13: its largest density is about
    // 4e-14.  The chart is drawn, its value axis runs from 0 to that density
    // in the steps it was given, and the curve's top stands at the plot's top.
    void densityOfAModelOfHugeValues() {
        HangGuard guard(60, "the density chart of N(5e13, 1e13)");
        const ChartData data = NormalDensity(5e13, 1e13);
        double want0 = 0, want1 = 0;
        data.AxisRange(kAxisY, want0, want1);
        QVERIFY(want1 > 3e-14 && want1 < 5e-14);

        ChartCtrl chart;
        chart.resize(700, 420);
        chart.SetData(data);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.Refresh();
        const QStringList ys = chart.AxisLabelsGiven(kAxisY);
        QVERIFY2(ys.size() >= 5 && ys.size() <= 8, qPrintable(ys.join(QLatin1Char(' '))));
        QCOMPARE(ys.front().toDouble(), 0.0);
        QVERIFY2(ys.back().toDouble() > 3e-14, qPrintable(ys.back()));
        // The top of the curve is at the top of the plot, its bottom on the X axis.
        const QRectF plot = chart.PlotArea();
        const QPointF top = chart.MapToPixel(5e13, want1);
        const QPointF foot = chart.MapToPixel(5e13 - 4e13, 0.0);
        QVERIFY2(std::fabs(top.y() - plot.top()) < 2.0, qPrintable(QString::number(top.y())));
        QVERIFY2(std::fabs(foot.y() - plot.bottom()) < 2.0, qPrintable(QString::number(foot.y())));
        QVERIFY2(std::fabs(foot.x() - plot.left()) < 2.0, qPrintable(QString::number(foot.x())));
        uitest::CheckChartLabels(chart, "N(5e13, 1e13)");
        uitest::GrabWindow(chart, "chart_density_huge_values.png");
    }

    // Densities of Normal(1e8, sigma), sigma 1 to 10, and the box-plot axis of
    // data from 3.2 to 3.2000001, as wide as a window beside its dialog and
    // wider: every label given reads apart from its neighbours (they read
    // "100.00e6" and "3.20" nine times once), and those written stand evenly.
    void narrowRangesOfLargeAndSmallValues() {
        HangGuard guard(60, "the charts of narrow ranges");
        ChartCtrl chart;
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const auto check = [&](const ChartData& data, const QString& what) {
            for (int width : {460, 760}) {
                chart.resize(width, 400);
                chart.SetData(data);
                chart.Refresh();
                const QString at = QStringLiteral("%1 at %2 px").arg(what).arg(width);
                const QStringList xs = chart.AxisLabelsGiven(kAxisX);
                QVERIFY2(xs.size() >= 7, qPrintable(at + QLatin1Char(' ') + xs.join(QLatin1Char(' '))));
                uitest::CheckChartLabels(chart, qPrintable(at));
                if (QTest::currentTestFailed()) return;
            }
        };
        for (double sigma : {1.0, 2.5, 10.0}) {
            check(NormalDensity(1e8, sigma), QStringLiteral("Normal(1e8, %1)").arg(sigma));
            if (QTest::currentTestFailed()) return;
        }
        check(BoxPlotChartFrame(3.2, 3.2000001, true, -0.1, 1.1, "Box Plot"), QStringLiteral("box plot"));
        for (const auto& [data, name] :
             {std::pair{NormalDensity(1e8, 2.5), "chart_density_near_1e8.png"},
              std::pair{BoxPlotChartFrame(3.2, 3.2000001, true, -0.1, 1.1, "Box Plot"),
                        "chart_box_plot_narrow_range.png"}}) {
            ChartCtrl shown;
            shown.resize(560, 360);
            shown.SetData(data);
            shown.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shown));
            uitest::GrabWindow(shown, name);
        }
    }

    // A value axis given steps of a fifth of its range, as the
    // density-histogram plot gives it (0 to 0.2145): the ticks stand on round
    // values that their labels write exactly, not on multiples of 0.0429
    // labelled 0.04, 0.09, 0.13; a sixth of 0.145 gives steps of 0.025.
    void valueAxisTicksAreRound() {
        ChartCtrl chart;
        chart.resize(640, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const struct {
            double top, intervals;
            std::vector<const char*> labels;
        } cases[] = {
            {0.2145, 5.001, {"0.00", "0.05", "0.10", "0.15", "0.20"}},
            {0.145, 6.0001, {"0.000", "0.025", "0.050", "0.075", "0.100", "0.125"}},
            {12.0, 6.0001, {"0.00", "2.00", "4.00", "6.00", "8.00", "10.00", "12.00"}},
        };
        for (const auto& c : cases) {
            ChartData d;
            d.OpenValueData(1, 11);
            for (int p = 0; p <= 10; ++p)
                d.SetValue(0, p, c.top * p / 10);
            ChartAxis& y = d.Axis(kAxisY);
            y.userRange = true;
            y.min = 0.0;
            y.max = c.top;
            y.step = c.top / c.intervals;
            SetAxisDecimals(d, kAxisY);
            chart.SetData(d);
            chart.Refresh();
            QStringList want;
            for (const char* l : c.labels)
                want << QString::fromLatin1(l);
            QCOMPARE(chart.AxisLabelsGiven(kAxisY), want);
            uitest::CheckChartLabels(chart, "round value axis");
        }
    }

    // A probability plot's axes over the same range, as the Q-Q plot lays
    // them out: both write numbers alike, with thousands separators, and a
    // label of the X axis (whose steps are sevenths of the range) names the
    // line it stands at closely enough that even steps read even.
    void bothAxesWriteNumbersAlike() {
        ChartCtrl chart;
        chart.resize(640, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const struct { double lo, hi; } cases[] = {{96.0, 4000.0}, {0.0, 0.2492}, {1488.96, 10423.0}};
        for (const auto& c : cases) {
            ChartData d;
            d.OpenXYData(1, 2);
            d.SetChartType(ChartType::Lines);
            for (int p = 0; p < 2; ++p) {
                d.SetXValue(0, p, p ? c.hi : c.lo);
                d.SetValue(0, p, p ? c.hi : c.lo);
            }
            ScaleYAxis(d, c.lo, c.hi, 7, 1, 1);
            ScaleXAxis(d, c.lo, c.hi, 1);
            chart.SetData(d);
            chart.Refresh();
            const QString name = QStringLiteral("%1 to %2: ").arg(c.lo).arg(c.hi);
            for (int axis : {kAxisX, kAxisY}) {
                const QStringList labels = chart.AxisLabelsGiven(axis);
                QVERIFY(!labels.isEmpty());
                for (const QString& l : labels) {
                    double v = NAN;
                    ParseReal(l.toStdString(), v);
                    QVERIFY2(std::isfinite(v), qPrintable(name + l));
                    // Digits before the point in threes, as every number is written.
                    const QString whole = l.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-'));
                    QVERIFY2(std::fabs(v) < 1000 ? !whole.contains(QLatin1Char(','))
                                                 : whole.count(QLatin1Char(',')) == (whole.size() - 1) / 4,
                             qPrintable(name + l));
                }
            }
            const double step = (c.hi - c.lo) / 7.0001;
            const QStringList x = chart.AxisLabelsGiven(kAxisX);
            for (int i = 0; i < x.size(); ++i) {
                double v = 0;
                ParseReal(x[i].toStdString(), v);
                QVERIFY2(std::fabs(v - (c.lo + i * step)) <= step / 20, qPrintable(name + x[i]));
            }
            uitest::CheckChartLabels(chart, "probability plot axes");
        }
    }

    // Value axes from 0 to 10^-k down to 1e-300 and up to 1e300, given a
    // range or taking it from the data: always a handful of labels, read
    // back from what the control hands to Qt.
    void valueRangesFromTinyToHuge() {
        HangGuard guard(120, "the charts of tiny and huge value ranges");
        ChartCtrl chart;
        chart.resize(640, 400);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        for (double top : {1e-9, 1e-12, 3e-13, 1e-15, 1e-40, 1e-100, 1e-200, 1e-300, 1e12, 1e100, 1e300}) {
            for (bool given : {true, false}) {
                ChartData d;
                d.OpenValueData(1, 11);
                for (int p = 0; p <= 10; ++p)
                    d.SetValue(0, p, top * p / 10);
                if (given) ScaleYAxis(d, 0, top, 0, 1, 0);
                chart.SetData(d);
                chart.Refresh();
                const QString at = QStringLiteral("top %1, %2")
                                       .arg(top)
                                       .arg(given ? QStringLiteral("given") : QStringLiteral("from data"));
                const QStringList ys = chart.AxisLabelsGiven(kAxisY);
                QVERIFY2(ys.size() >= 2 && ys.size() <= 12,
                         qPrintable(at + QLatin1Char(' ') + ys.join(QLatin1Char(' '))));
                double lo = 0, hi = 0, step = 0;
                QString format;
                chart.YAxisShown(lo, hi, step, format);
                QVERIFY2(lo <= 0 && hi >= top * (1 - 1e-9), qPrintable(at));
                QVERIFY2(step == 0 || (hi - lo) / step <= 50, qPrintable(at));
                const QPointF p = chart.MapToPixel(10, top);
                QVERIFY2(p.y() >= chart.PlotArea().top() - 2, qPrintable(at));
                uitest::CheckChartLabels(chart, qPrintable(at));
            }
        }
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestChartScale t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_chartscale.moc"
