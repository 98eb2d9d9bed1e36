// The charts the builders hand over for a wide whole-number range draw the
// same picture as a bar or a step at every whole number: a negative binomial
// of 120,000 values (p = 1e-4, s = 9), its mass and F charts against the
// full ones written here, at several window sizes.

#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "applications/ModelCharacteristics.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "families/DiscreteFamily.h"
#include "output/ChartBuild.h"
#include "output/ChartData.h"
#include "output/ui/ChartCtrl.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using kv::uitest::DifferentPixels;

namespace {

// Pixels that are not the background's white.
int DrawnPixels(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qRed(a.pixel(x, y)) + qGreen(a.pixel(x, y)) + qBlue(a.pixel(x, y)) < 600) ++n;
    return n;
}

} // namespace

class TestChartBuilderSweep : public QObject {
    Q_OBJECT

private slots:
    void ChartBuilderSweepDrawsTheFullPicture_data() {
        QTest::addColumn<bool>("mass");
        QTest::addColumn<QSize>("size");
        for (const bool mass : {true, false})
            for (const QSize size : {QSize(420, 300), QSize(900, 560)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(mass ? QStringLiteral("mass") : QStringLiteral("F"))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << mass << size;
    }
    void ChartBuilderSweepDrawsTheFullPicture() {
        QFETCH(bool, mass);
        QFETCH(QSize, size);
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::NegativeBinomial);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {1e-4, 9.0};
        m->SetParameters(st, v);
        const uCModel* models[] = {m.get()};
        PlotRange r;
        QCOMPARE(CommonPlotRange(models, 0.0, 0.999, true, &r), PlotStatus::Ok);
        QVERIFY(r.points > 4 * kChartMostColumns);
        const auto& d = dynamic_cast<const uCDiscreteFamily&>(*m);
        ChartData reduced, full;
        if (mass) {
            reduced = BuildMassChart(models, r, DefaultChartTexts(StringId{41190}));
            // Every bar, at X = its index, as the builder writes a narrow range.
            full = reduced;
            const int bars = r.points - 2;
            full.OpenValueData(1, bars);
            for (int j = 0; j < bars; ++j)
                full.SetValue(0, j, d.Mass(r.low + 1.0 + j));
            SetBinAxisLabels(full, bars, 0, r.low + 1.0, 1, 0);
            QVERIFY(reduced.Series(0).y.size() < size_t(bars) / 2);
        } else {
            reduced = BuildFunctionChart(models, r, false, true, DefaultChartTexts(StringId{41080}));
            full = reduced;
            std::vector<double> x, y, F(size_t(r.points));
            d.DistributionOver(r.low + 1.0, r.points, false, F.data());
            for (int j = 0; j < r.points; ++j) {
                const double t = r.low + 1.0 + j;
                x.insert(x.end(), {t, t + 1.0, t + 1.0});
                y.insert(y.end(), {F[size_t(j)], F[size_t(j)], kChartHidden});
            }
            full.SetSeries(0, std::move(x), std::move(y));
            QVERIFY(reduced.Series(0).y.size() < full.Series(0).y.size() / 2);
        }
        ChartCtrl a, b;
        a.resize(size);
        b.resize(size);
        a.SetData(reduced);
        b.SetData(full);
        const QImage ia = a.RenderImage(size), ib = b.RenderImage(size);
        const int drawn = DrawnPixels(ib);
        QVERIFY(drawn > size.width());
        const int differ = DifferentPixels(ia, ib);
        QVERIFY2(differ <= drawn / 50, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(drawn)));
    }

    // The "0%" to "100%" charts of a binomial of 2,147,483,645 trials show
    // its peak inside the middle half of the plot, on the mass chart and on
    // the distribution chart alike (both ran from 1.07e9, where the masses
    // underflow, to the last trial: the peak stood in the first pixel
    // columns).  The pictures are kept when KV_SCREENSHOT_DIR is set.
    void roadTenWholeRangeChartsShowThePeak() {
        std::unique_ptr<uCModel> m = CreateModel(FamilyCode::Binomial);
        const int st[4] = {kStatusKnown, kStatusKnown};
        const double v[4] = {0.5, 2147483645.0};
        m->SetParameters(st, v);
        const uCModel* models[] = {m.get()};
        PlotRange r;
        QCOMPARE(CommonPlotRange(models, 0.0, 1.0, true, &r), PlotStatus::Ok);
        const double peak = 1073741822.0; // the mode, floor((n + 1) p)
        QStringList ends;
        for (const bool mass : {true, false}) {
            const ChartData d =
                mass ? BuildMassChart(models, r, DefaultChartTexts(StringId{41190}))
                     : BuildFunctionChart(models, r, false, true, DefaultChartTexts(StringId{41080}));
            ChartCtrl c;
            c.resize(720, 480);
            // A place of its own: a window manager asks the user to place a
            // window that comes without one (twm holds the display until a
            // click, and the wait for the window never ended).
            c.move(16, 16);
            c.SetData(d);
            c.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c));
            const QRectF plot = c.PlotArea();
            const double x = c.MapToPixel(mass ? peak - (r.low + 1.0) : peak, 0.0).x();
            QVERIFY2(x > plot.left() + plot.width() / 4 && x < plot.right() - plot.width() / 4,
                     qPrintable(QStringLiteral("%1 in %2 .. %3").arg(x).arg(plot.left()).arg(plot.right())));
            kv::uitest::GrabWindow(c, mass ? "binomial_whole_range_mass.png" : "binomial_whole_range_F.png");
            const QStringList labels = c.XLabelsShown();
            QVERIFY(labels.size() >= 2);
            ends << labels.front() + QStringLiteral(" .. ") + labels.back();
        }
        // One model, one range: both charts' axes read the same ends (they
        // read "214e7" on one and "215e7" on the other).
        QCOMPARE(ends[0], ends[1]);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestChartBuilderSweep t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_chartbuildersweep.moc"
