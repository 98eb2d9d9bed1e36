/*
 * Exercises the chart window and its chart control through Qt Test, on real widgets. The window
 * tests set a spec id, create a dialog from a template number, hand it a ChartData and then read
 * back what the control shows: titles, labels, legends, colours and point counts. Other tests
 * drive ChartCtrl alone, with large or awkward data, and compare its pixel mapping and drawn
 * points with the values put in. The tests share one temporary profile file, emptied before each
 * of them, so a test that wants preferences writes them before it creates its window.
 */
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "core/AutoFit.h"
#include "core/ModelFactory.h"
#include "output/BoxPlot.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "output/ValueLegend.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/NumberText.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The owner of the histogram plot: takes the step and redraws.
class ScrollOwner : public QWidget, public IChartScrollOwner {
public:
    int calls = 0;
    int lastStep = 0;
    // Reads the step before clearing it, since m_nScrollStep belongs to the window and is the only
    // channel for the direction. Tests look at lastStep for the step and at m_nScrollStep for the
    // reset.
    void OnChartScroll(CChartDlg* w) override {
        ++calls;
        lastStep = w->m_nScrollStep;
        w->m_nScrollStep = 0;
    }
};

// The list is indexed from 0 while the models are numbered from 1, so models[0] carries number 1.
// The legends compared later come from DisplayName() of these same objects, so callers keep the
// list for as long as they compare.
ModelList TwoModels() {
    ModelList models;
    models.push_back(CreateModel(FamilyCode::Normal));
    models.push_back(CreateModel(FamilyCode::Gamma));
    models[0]->SetNumber(1);
    models[1]->SetNumber(2);
    return models;
}

// The frequency-comparison plot of a histogram of 10 intervals of width
// 25,000 from 100,000, with a sample and two models, as its owner builds it
// (without a window, from the window's texts).
ChartData FrequencyComparison(const ChartTexts& texts, const ModelList& models) {
    // Kept as a compile-time constant because it is also the bound of the counts array below; the
    // three series are opened with the same number of points.
    const int n = 10;
    ChartData d;
    d.OpenValueData(3, n);
    d.SetChartType(ChartType::Bars);
    // The three numbers are: no leading extra series, one sample, two models. Series 0 therefore
    // gets the first colour of the set and series 1 and 2 the next two, which
    // seriesColoursAndModelLegends checks in detail.
    SetSeriesColors(d, texts.colors, 0, 1, 2);
    // The counts add up to 137, the factor used in both curves below, so the fitted bars have
    // heights comparable with the sample's.
    const double counts[n] = {2, 7, 15, 24, 30, 26, 18, 9, 5, 1};
    for (int i = 0; i < n; ++i) {
        // Distance of interval i from the centre 4.5, in units of 2.2 intervals. For i = 4 this
        // gives z = -0.227, and the first curve is 137 * 0.4 / 2.2 * 0.974, about 24.3, beside a
        // count of 30.
        const double z = (i - 4.5) / 2.2;
        d.SetValue(0, i, counts[i]);
        d.SetValue(1, i, 137 * 0.4 / 2.2 * std::exp(-z * z / 2));
        d.SetValue(2, i, 137 * 0.38 / 2.2 * std::exp(-(z + 0.3) * (z + 0.3) / 2.4));
    }
    // The exponent returned here must reach SetChartTitles below: the labels show 1.125e5 and the
    // bottom title "(x 10^5)", and the two agree only if they use the same e.
    const int e = SetBinAxisLabels(d, n, 0, 100000, 25000, 1);
    ScaleYAxis(d, 0, 30, 0, 0, 0);
    // The numbers 1, 2 and 3 pick the window's texts for the top, bottom and left titles; 0 leaves
    // the right title as it is.
    SetChartTitles(d, texts, 1, 2, 3, 0, e);
    d.m_bLegend = true;
    std::string legend = texts.Text(6);
    // The template has %1 for the number of intervals and %2 for their width, and each call fills
    // just its own placeholder, giving "10 intervals of width 25,000".
    FillPlaceholderInt(legend, 1, n);
    FillPlaceholderReal(legend, 2, 25000);
    d.SetSeriesLegend(0, legend);
    // Series 1 and 2 take their legends from models 0 and 1: first series, number of series, then
    // the indexes into the model list.
    SetModelLegends(d, 1, 2, {0, 1}, models);
    return d;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase once at the
// start and init before each test and each data row. Helpers such as WriteProfile stay outside the
// slots section, or they would be run as tests.
class TestChartDlg : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the profile inside the temporary directory; set in initTestCase, so it is valid by
    // the time init first writes to it.
    QString m_ini;

    // Replaces the whole profile, so nothing from a former call survives. A failed QVERIFY in here
    // returns from this helper only: the calling test goes on, though it is already marked as
    // failed.
    void WriteProfile(const QByteArray& text) {
        QFile f(m_ini);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closing flushes the text to disk before the path is handed over, so a reader of the
        // profile finds the complete file.
        f.close();
        SetAppProfilePath(m_ini.toStdString());
    }

private slots:
    void initTestCase() {
        // A failure in initTestCase stops the whole run, which is wanted here since no test could
        // write its profile without the directory.
        QVERIFY(m_dir.isValid());
        m_ini = m_dir.filePath(QStringLiteral("Kestrovan.ini"));
    }

    // Gives each test an empty profile, so the colours and titles one test sets in a preference
    // set cannot reach the next.
    void init() { WriteProfile(QByteArray()); }

    void frequencyComparisonFromAnEmptyProfile() {
        // The owner is declared before the window so that the window is destroyed first; the other
        // way round a parent could delete a child that lives on the stack.
        QWidget owner;
        CChartDlg c;
        // The spec id has to be set before Create, which loads the texts: with 41000 the six texts
        // are the strings 41001 to 41006.
        c.m_nSpecId = 41000;
        c.m_nHelpId = 3019;
        QCOMPARE(c.Create(390, &owner), 1);
        QCOMPARE(c.windowTitle(), QStringLiteral("Frequency-Comparison Plot"));
        // Entry 0 holds the name under which the profile may override the texts, and entries 1 to
        // 6 the texts themselves, so a text's number is also its index.
        QCOMPARE(c.m_preferenceStrings.size(), size_t(7));
        QCOMPARE(c.m_preferenceStrings[0], std::string("DATAFULL_2_RC_HISTOGRAM_FREQ"));
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(c.m_preferenceStrings[size_t(i)], LoadString(StringId{41000 + i}));
        QCOMPARE(c.GetPreferenceUnit(1), 1);
        // isVisibleTo asks whether the bar would show if the window did, so it gives an answer
        // although the window is still hidden. Template 390 has no scroll bar in use, unlike 386
        // in histogramScrollBarStepsTheOwner.
        QVERIFY(!c.ScrollBar()->isVisibleTo(&c));

        const ModelList models = TwoModels();
        c.Show(FrequencyComparison(c.Texts(), models));
        ChartCtrl& chart = *c.Chart();
        // With no colours in the profile the window falls back on its own set: blue for the sample
        // and red for the first model.
        QCOMPARE(chart.SeriesColorShown(0), QColor(0x00, 0x00, 0xFF));
        QCOMPARE(chart.SeriesColorShown(1), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(chart.TitleShown(kTitleTop), QStringLiteral("Frequency-Comparison Plot"));
        QCOMPARE(chart.TitleShown(kTitleBottom), QStringLiteral("Interval Midpoint (x 10^5)"));
        QCOMPARE(chart.TitleShown(kTitleLeft), QStringLiteral("Count"));
        // The right title was given text number 0 and the data had none before, so it stays empty.
        QCOMPARE(chart.TitleShown(kTitleRight), QString());
        QCOMPARE(chart.LegendShown(),
                 QStringList({QStringLiteral("10 intervals of width 25,000"), Q(models[0]->DisplayName()),
                              Q(models[1]->DisplayName())}));
        // Bar labels at the midpoints of every second interval, with the exponent.
        QCOMPARE(chart.XLabelsShown(),
                 QStringList({QStringLiteral("1.125e5"), QStringLiteral("1.625e5"), QStringLiteral("2.125e5"),
                              QStringLiteral("2.625e5"), QStringLiteral("3.125e5")}));
        // Positions are interval indexes, not values: the label 1.625e5 stands at index 2, whose
        // midpoint is 100,000 + 2.5 * 25,000 = 162,500.
        QCOMPARE(chart.XLabelPositions(), (std::vector<double>{0, 2, 4, 6, 8}));
        double lo = 0, hi = 0, step = 0;
        QString format;
        chart.YAxisShown(lo, hi, step, format);
        // The limits are those given to ScaleYAxis; only the step and the label format are
        // derived. 31 / 7.0001 is 4.43, cut down to 4, so the last labelled step falls below the
        // upper limit of 30.
        QCOMPARE(lo, 0.0);
        QCOMPARE(hi, 30.0);
        QCOMPARE(step, 4.0); // whole steps: floor(31 / 7.0001)
        QCOMPARE(format, QStringLiteral("%.0f"));
        // Three bar series side by side within each interval.
        QCOMPARE(chart.DrawnPointCount(0), qsizetype(40));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        kv::uitest::GrabWindow(c, "chart_frequency_comparison.png");
    }

    void preferenceSetOverridesATitle() {
        // Use names the active set and the section of that name holds its entries. A title's key
        // is the name in entry 0 of the strings plus _S and the text's number. The third key is in
        // lower case to show that case does not matter, and the colour has a trailing blank that
        // must not spoil its reading.
        WriteProfile("[Preference_Sets]\nSet1=Mine\nUse=Mine\n"
                     "[Mine]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Observed and Fitted\n"
                     "datafull_2_rc_histogram_freq_s3=Number of\\r\\nObservations\n"
                     "CHART_COLOR_SET_1=00FF00 \n");
        QWidget owner;
        CChartDlg c;
        c.m_nSpecId = 41000;
        QVERIFY(c.Create(390, &owner));
        const ModelList models = TwoModels();
        c.Show(FrequencyComparison(c.Texts(), models));
        QCOMPARE(c.Chart()->TitleShown(kTitleTop), QStringLiteral("Observed and Fitted"));
        // The profile holds the characters backslash, r, backslash, n. The data keeps them
        // expanded to a real line break, while the control shows that break as <br> because Qt's
        // chart titles take rich text.
        QCOMPARE(c.Chart()->Data().Title(kTitleLeft), std::string("Number of\r\nObservations"));
        QCOMPARE(c.Chart()->TitleShown(kTitleLeft), QStringLiteral("Number of<br>Observations"));
        // Text 2 has no entry in the set, so the window's own string stays: overriding works title
        // by title.
        QCOMPARE(c.Chart()->TitleShown(kTitleBottom), QStringLiteral("Interval Midpoint (x 10^5)"));
        // Colour 1 of the profile is entry 0 of the window's colours, the one SetSeriesColors
        // gives to the sample.
        QCOMPARE(c.Chart()->SeriesColorShown(0), QColor(0x00, 0xFF, 0x00));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        kv::uitest::GrabWindow(c, "chart_preference_set.png");
    }

    void titlesTakeTheExponentAndLeaveZeroAlone() {
        // Texts 4 and 5 test the limits of escape expansion: a lone backslash at the end, and a
        // \t, which is not among the escapes that get expanded. Both must come through unchanged.
        WriteProfile("[Preference_Sets]\nUse=T\n[T]\nDATAFULL_2_RC_HISTOGRAM_FREQ_S1=Plot\n"
                     "DATAFULL_2_RC_HISTOGRAM_FREQ_S2=x\nDATAFULL_2_RC_HISTOGRAM_FREQ_S3=Count\n"
                     "DATAFULL_2_RC_HISTOGRAM_FREQ_S4=ends in \\\nDATAFULL_2_RC_HISTOGRAM_FREQ_S5=a\\tb\n");
        QWidget owner;
        CChartDlg c;
        c.m_nSpecId = 41000;
        QVERIFY(c.Create(390, &owner));
        ChartData built;
        // Set before SetChartTitles so that the 0 passed for the right title can be seen to leave
        // an existing title alone.
        built.SetTitle(kTitleRight, "kept");
        SetChartTitles(built, c.Texts(), 1, 2, 3, 0, 3);
        // Passed as an lvalue, so built stays usable and gathers the titles of the three rounds of
        // this test.
        c.Show(built);
        // A reference, not a copy: the later checks read the new titles through d after each
        // further Show, which relies on Show filling the same ChartData inside the control.
        const ChartData& d = c.Chart()->Data();
        QCOMPARE(d.Title(kTitleTop), std::string("Plot"));
        QCOMPARE(d.Title(kTitleBottom), std::string("x (x 10^3)"));
        QCOMPARE(d.Title(kTitleLeft), std::string("Count"));
        QCOMPARE(d.Title(kTitleRight), std::string("kept"));
        QCOMPARE(c.Chart()->TitleShown(kTitleRight), QStringLiteral("kept"));
        // Only the bottom title is renewed, now with a negative exponent. The top title keeps
        // "Plot" from the first round because its number is 0.
        SetChartTitles(built, c.Texts(), 0, 2, 0, 0, -2);
        c.Show(built);
        QCOMPARE(d.Title(kTitleBottom), std::string("x (x 10^-2)"));
        QCOMPARE(d.Title(kTitleTop), std::string("Plot"));
        SetChartTitles(built, c.Texts(), 4, 0, 0, 5, 0);
        c.Show(built);
        QCOMPARE(d.Title(kTitleTop), std::string("ends in \\"));
        QCOMPARE(d.Title(kTitleRight), std::string("a\\tb"));
    }

    void seriesColoursAndModelLegends() {
        QWidget owner;
        CChartDlg c;
        c.m_nSpecId = 41000;
        QVERIFY(c.Create(390, &owner));
        const ChartColors& k = c.m_colors;
        ChartData d;
        d.OpenValueData(5, 1);
        // Arguments are the leading extra series, the samples and the models. With a sample
        // present the extra series takes k[15]; the sample takes k[0] and the models follow from
        // k[1].
        QCOMPARE(SetSeriesColors(d, k, 1, 1, 3), (std::vector<uint32_t>{k[15], k[0], k[1], k[2], k[3]}));
        // Without a sample the extra series takes k[16] instead, and the models still start at
        // k[1], so a model has the same colour whether or not the sample is drawn.
        QCOMPARE(SetSeriesColors(d, k, 1, 0, 2), (std::vector<uint32_t>{k[16], k[1], k[2]}));
        QCOMPARE(SetSeriesColors(d, k, 0, 1, 0), (std::vector<uint32_t>{k[0]}));
        d.OpenValueData(16, 1);
        // Sixteen models are more than the model colours k[1] to k[14]. Series 13 gets k[14] and
        // the count starts again: series 14 has k[1] and series 15 k[2].
        SetSeriesColors(d, k, 0, 0, 16);
        c.Show(d);
        QCOMPARE(c.Chart()->Data().Series(14).color, k[1]);
        QCOMPARE(c.Chart()->Data().Series(15).color, k[2]);

        ModelList models;
        for (int code :
             {FamilyCode::Normal, FamilyCode::Gamma, FamilyCode::Weibull, FamilyCode::Exponential}) {
            models.push_back(CreateModel(code));
            // Taken after push_back, so the numbers run from 1.
            models.back()->SetNumber(int(models.size()));
        }
        d.OpenValueData(3, 2);
        d.SetSeriesLegend(0, "Sample");
        // The index list is in series order, not model order: series 1 gets model 3, the
        // exponential, and series 2 gets model 0. Series 0 lies outside the range and keeps
        // "Sample".
        SetModelLegends(d, 1, 2, {3, 0}, models);
        c.Show(d);
        QCOMPARE(c.Chart()->Data().Series(0).legend, std::string("Sample"));
        QCOMPARE(c.Chart()->Data().Series(1).legend, models[3]->DisplayName());
        QCOMPARE(c.Chart()->Data().Series(2).legend, models[0]->DisplayName());
        // A model index beyond the list leaves the legend alone.
        SetModelLegends(d, 0, 1, {9}, models);
        c.Show(d);
        QCOMPARE(c.Chart()->Data().Series(0).legend, std::string("Sample"));

        std::string text = "%1 intervals of width %2";
        // Filling %2 must not touch %1, so placeholders can be filled in any order and by
        // different calls.
        CTableDlg::FillPlaceholderReal(text, 2, 0.5);
        QCOMPARE(text, std::string("%1 intervals of width 0.5"));
    }

    void histogramScrollBarStepsTheOwner() {
        ScrollOwner owner;
        auto* c = new CChartDlg;
        c->m_nSpecId = 50450; // no such descriptor here: the window still works
        QVERIFY(c->Create(386, &owner));
        QScrollBar* bar = c->ScrollBar();
        QVERIFY(bar->isVisibleTo(c) && bar->isEnabled());
        // The range -1 to 1 with a resting value of 0 leaves one step free on either side, so the
        // bar can report a direction both ways.
        QCOMPARE(bar->minimum(), -1);
        QCOMPARE(bar->maximum(), 1);
        // triggerAction notifies the owner before it returns, so the step can be checked on the
        // next line without running the event loop.
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(owner.lastStep, -1);
        QCOMPARE(c->m_nScrollStep, 0);
        // Must give +1 although no events have run since the step down; the step reported follows
        // the action, not the distance from the middle.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(owner.lastStep, 1);
        c->m_nScrollStep = 0;
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // a click in the shaft
        QCOMPARE(c->m_nScrollStep, 0);
        // The third call shows that a page action reaches the owner as well. The zero read just
        // above holds whatever the step was, since OnChartScroll clears it.
        QCOMPARE(owner.calls, 3);
        // The bar's return to its middle may wait for the event loop, so events are run before its
        // value is read.
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        delete c;
    }

    void doneLeavesTheOwnerOpen() {
        // Stands in for help and message boxes and records them. It is created ahead of the
        // windows so that it outlives them.
        ScriptedUiServices ui;
        COptionsDlg owner;
        owner.show();
        // On the heap because the options dialog keeps a list of its result windows and disposes
        // of them in CloseResultWindows; the test must not delete it as well.
        auto* c = new CChartDlg;
        c->m_nSpecId = 41000;
        c->m_nHelpId = 3204;
        QVERIFY(c->Create(390, &owner));
        c->show();
        QCOMPARE(owner.ResultWindows().size(), size_t(1));
        // The buttons carry their command id in decimal as object name, which is how a test finds
        // them without the template.
        c->findChild<QPushButton*>(QStringLiteral("%1").arg(IDHELP))->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{3204});
        c->findChild<QPushButton*>(QStringLiteral("%1").arg(IDC_RESULT_DONE))->click();
        // Done hides the window and drops its texts at once, but the window object still exists
        // here, which is why c can be read. It goes with CloseResultWindows below.
        QVERIFY(!c->isVisible());
        QVERIFY(c->m_preferenceStrings.empty());
        QVERIFY(owner.isVisible());
        owner.CloseResultWindows();
    }

    void unknownTemplateFails() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        // A template number that is not known gives 0 and one message, recorded by the scripted
        // services, instead of a half-built window.
        QCOMPARE(c.Create(318, &owner), 0);
        QCOMPARE(ui.MessageTexts(), QStringList{QStringLiteral("Error Creating Dialog")});
    }

    // Lines with gaps, a step function, a secondary axis, reference lines and
    // a series without points; the mapping and the drawing layer.
    void controlDrawsEveryKindOfSeries() {
        ChartCtrl chart;
        chart.resize(640, 420);
        ChartData& d = chart.Data();
        ChartSeries line;
        line.legend = "line with a gap";
        line.color = ChartRgb(200, 0, 0);
        line.x = {0, 1, 2, 3, 4, 5};
        // The gap at x = 2 splits the line into the runs 0 to 1 and 3 to 5. They are drawn apart,
        // so no segment bridges the missing value.
        line.y = {1, 2, kChartGap, 4, 3, 5};
        d.AddSeries(line);
        ChartSeries steps;
        steps.legend = "steps";
        steps.type = ChartType::Steps;
        steps.x = {0, 1, 2, 5};
        steps.y = {0, 0.25, 0.5, 1};
        // Puts the steps on the right-hand axis, since their range 0 to 1 would be flattened
        // against the 0 to 6 of the main axis.
        steps.secondaryAxis = true;
        d.AddSeries(steps);
        ChartSeries none;
        none.legend = "no points";
        none.y = {1e308, 1e308}; // hidden points only: a legend entry
        d.AddSeries(none);
        ChartSeries points;
        points.legend = "points";
        points.type = ChartType::Points;
        // No x values are given here or for the series without points: such a series is plotted
        // from its y values alone.
        points.y = {1, 2, 3};
        d.AddSeries(points);
        // The first line has an empty text and gets no legend entry; the second has "limit" and is
        // listed after the series. The last member, the width, is left at its default in the first
        // and set to 3 in the second.
        d.m_referenceLines.push_back({false, 2.5, ChartRgb(0, 0, 0), ChartLine::Dash, ""});
        d.m_referenceLines.push_back({true, 4.5, ChartRgb(0, 128, 0), ChartLine::Dot, "limit", 3.0});
        d.m_bLegend = true;
        d.SetTitle(kTitleRight, "Probability");
        // Fixed limits and steps for both axes. The mapping checks below depend on them: (0, 0)
        // must be the lower left corner of the plot and (5, 6) the upper right.
        d.Axis(kAxisY) = ChartAxis{true, 0, 6, 1, 0, {}, true, {}};
        d.Axis(kAxisX) = ChartAxis{true, 0, 5, 1, 0, {}, true, {}};

        QCOMPARE(chart.LegendShown(), QStringList({QStringLiteral("line with a gap"), QStringLiteral("steps"),
                                                   QStringLiteral("no points"), QStringLiteral("points"),
                                                   QStringLiteral("limit")}));
        QCOMPARE(chart.DrawnPointCount(0), qsizetype(5)); // two runs: 2 + 3 points
        QCOMPARE(chart.DrawnPointCount(1), qsizetype(7)); // 4 steps: 1 + 2 * 3 vertices
        QCOMPARE(chart.DrawnPointCount(2), qsizetype(0));
        // Constant lines: one pixel by default, or the width asked for, in their style.
        QCOMPARE(chart.ReferenceLinePen(0).widthF(), 1.0);
        QCOMPARE(chart.ReferenceLinePen(0).style(), Qt::DashLine);
        QCOMPARE(chart.ReferenceLinePen(1).widthF(), 3.0);
        QCOMPARE(chart.ReferenceLinePen(1).style(), Qt::DotLine);
        QCOMPARE(chart.TitleShown(kTitleRight), QStringLiteral("Probability"));

        int painted = 0;
        QPointF corner;
        // The overlay captures the locals by reference, so it can report how often it ran and what
        // mapping it saw while painting; it must not run once they are gone.
        chart.SetOverlay([&](QPainter& p, ChartCtrl& c) {
            ++painted;
            corner = c.MapToPixel(0, 0);
            p.setPen(QPen(Qt::magenta, 2));
            // Pixel y grows downwards, so (1, 4) is the upper left corner and (2, 1) the lower
            // right, which gives QRectF a positive height.
            p.drawRect(QRectF(c.MapToPixel(1, 4), c.MapToPixel(2, 1)));
        });
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Read only after the window is exposed, when the layout has its final size.
        const QRectF plot = chart.PlotArea();
        QVERIFY(plot.width() > 300 && plot.height() > 200);
        const QPointF origin = chart.MapToPixel(0, 0);
        QVERIFY(std::fabs(origin.x() - plot.left()) < 1.5);
        QVERIFY(std::fabs(origin.y() - plot.bottom()) < 1.5);
        const QPointF top = chart.MapToPixel(5, 6);
        QVERIFY(std::fabs(top.x() - plot.right()) < 1.5);
        QVERIFY(std::fabs(top.y() - plot.top()) < 1.5);
        // There and back through whole-chart coordinates; the tolerance of 0.05 is in axis units.
        const QPointF back = chart.MapToValue(chart.MapToPixel(2.5, 3));
        QVERIFY(std::fabs(back.x() - 2.5) < 0.05 && std::fabs(back.y() - 3) < 0.05);
        // The secondary axis maps its own range (0 to 1 and a little room).
        QVERIFY(chart.MapToPixel(0, 1, kAxisY2).y() < chart.MapToPixel(0, 1).y());

        const QImage img = chart.grab().toImage();
        QVERIFY(painted > 0);
        // The mapping seen during painting equals the one outside it, so overlays may use
        // MapToPixel freely.
        QCOMPARE(corner, origin);
        // The overlay's rectangle is in the picture.
        const QPoint mid = ((chart.MapToPixel(1, 2.5) + chart.MapToPixel(1, 2.5)) / 2).toPoint();
        QCOMPARE(img.pixelColor(mid * img.devicePixelRatio()).rgb() & 0xFFFFFF,
                 QColor(Qt::magenta).rgb() & 0xFFFFFF);
        kv::uitest::GrabWindow(chart, "chart_control_kinds.png");
    }

    // 300,000 points of a step function: exact data, few points drawn.
    // The control writes the labels it is given, those at the ends of the
    // axis too; a symmetric value axis labels its middle "0.000"; a legend
    // too wide to stand beside the plot goes under it, and X labels that
    // would touch are thinned to every k-th, evenly.
    void axisLabelsAtTheEndsWithoutSignedZerosOrOverlap() {
        // A box-plot frame from 135 (the smallest river): its first label.
        ChartCtrl box;
        box.resize(700, 420);
        // The frame's lower limit is 135 itself, so its first label falls exactly at the end of
        // the axis, where a label is easily dropped.
        box.SetData(BoxPlotChartFrame(135.0, 3710.0, true, -0.1, 1.1, "Box Plot"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const std::vector<ChartAxisLabel> x = box.AxisLabelsDrawn(kAxisX);
        QVERIFY(!x.empty());
        QCOMPARE(x.front().text, QStringLiteral("135.00"));
        QVERIFY(box.AxisLabelsDrawn(kAxisY).empty()); // the blank band labels
        uitest::CheckChartLabels(box, "box frame");

        // -Y .. Y in six intervals: the middle tick is zero, unsigned.
        ChartData sym;
        // Five values from -0.02 to 0.02, inside the limits of 0.0327 either way. Six equal
        // intervals give seven labels, with index 3 in the middle.
        sym.OpenValueData(1, 5);
        for (int p = 0; p < 5; ++p)
            sym.SetValue(0, p, 0.01 * (p - 2));
        ScaleYAxis(sym, -0.0327, 0.0327, 0, 1, 0);
        ChartCtrl symmetric;
        symmetric.resize(700, 420);
        symmetric.SetData(sym);
        symmetric.show();
        QVERIFY(QTest::qWaitForWindowExposed(&symmetric));
        const QStringList ys = symmetric.AxisLabelsGiven(kAxisY);
        QCOMPARE(ys.size(), 7);
        // The text is tested for a minus sign on its own because the number test that follows
        // cannot see it: "-0.000" reads as a zero that compares equal to 0.0.
        QVERIFY2(!ys[3].startsWith(QLatin1Char('-')), qPrintable(ys.join(QLatin1Char(' '))));
        QCOMPARE(ys[3].toDouble(), 0.0);
        uitest::CheckChartLabels(symmetric, "symmetric");

        // Forty X labels and a legend wider than the window.
        ChartData wide;
        wide.OpenValueData(2, 40);
        for (int p = 0; p < 40; ++p) {
            wide.SetValue(0, p, p);
            wide.SetValue(1, p, 40 - p);
            std::string label;
            // Labels run from 12.00 to 402.00 in tens, so the index of a label can be worked back
            // from its text as (value - 12) / 10.
            FormatReal(12.0 + 10.0 * p, label, 2, 0);
            wide.SetPointLabel(p, label);
        }
        // 120 wide letters cannot fit beside the plot, nor in the window's 640 pixels on one line,
        // so the legend has to go under the plot.
        wide.SetSeriesLegend(0, std::string(120, 'w'));
        wide.SetSeriesLegend(1, "short");
        wide.m_bLegend = true;
        ChartCtrl crowded;
        crowded.resize(640, 420);
        crowded.SetData(wide);
        crowded.show();
        QVERIFY(QTest::qWaitForWindowExposed(&crowded));
        const std::vector<ChartAxisLabel> xs = crowded.AxisLabelsDrawn(kAxisX);
        QVERIFY(xs.size() >= 2 && xs.size() < 40);
        QCOMPARE(xs.front().text, QStringLiteral("12.00"));
        // Every k-th from the first: 12.00, 12.00 + 10k, ...
        const int k = int(std::lround((xs[1].text.toDouble() - 12.0) / 10.0));
        QVERIFY(k >= 2);
        for (size_t i = 0; i < xs.size(); ++i)
            QCOMPARE(xs[i].text.toDouble(), 12.0 + 10.0 * k * double(i));
        // No label may be missing at the end either. With k = 4 the last one is index 36, and 39 -
        // 36 = 3 is less than 4; stopping at 32 would leave 7 and fail. The arithmetic is
        // unsigned, so a last index past 39 wraps to a huge number and fails too.
        QVERIFY(39 - (xs.size() - 1) * size_t(k) < size_t(k));
        uitest::CheckChartLabels(crowded, "long legend");
    }

    // Legends from a word to sixty characters: beside the plot while the
    // plot keeps 70 % of the width, under it otherwise; the plot never
    // shrinks to little more than half the chart.
    void legendLeavesThePlotMostOfTheWidth() {
        ChartCtrl chart;
        chart.resize(700, 420);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // One chart is kept for all lengths and only its data is replaced, so the layout must be
        // worked out anew in each pass.
        for (int chars = 4; chars <= 60; chars += 4) {
            ChartData d;
            d.OpenValueData(2, 10);
            for (int p = 0; p < 10; ++p) {
                d.SetValue(0, p, p * p);
                d.SetValue(1, p, 80 - p);
            }
            d.SetSeriesLegend(0, std::string(size_t(chars), 'n'));
            d.SetSeriesLegend(1, "Sample");
            d.m_bLegend = true;
            ScaleXAxis(d, 0, 9, 0);
            chart.SetData(d);
            // Brings the layout up to date with the new data before the plot area is read.
            chart.Refresh();
            const QRectF plot = chart.PlotArea();
            // For the 700 pixels of this chart the bound is 420, wherever the legend has been put.
            QVERIFY2(plot.width() >= 0.6 * chart.width(),
                     qPrintable(QStringLiteral("%1 characters: a plot %2 of %3")
                                    .arg(chars)
                                    .arg(plot.width())
                                    .arg(chart.width())));
            uitest::CheckChartLabels(chart, "legend");
        }
    }

    // A chart narrowed to fit (a window beside its dialog) writes its title
    // and every legend entry whole: wrapped onto more lines, every line
    // inside the chart and the box, and each figure on one line.  Names
    // that are files' paths are shortened by the legend's builder.
    void narrowChartWritesItsLegendAndTitleWhole() {
        const std::string names[] = {"/home/analyst/projects/river-flows/2026/batch/nile_b.kvd",
                                     "/home/analyst/projects/river-flows/2026/batch/nile_c.kvd"};
        // One figure for each legend entry, in series order, as rounded to five decimals:
        // 0.0123456 becomes 0.01235 and 12.345678 becomes 12.34568.
        const QStringList figures = {QStringLiteral("0.01235"), QStringLiteral("12.34568"),
                                     QStringLiteral("0.98765")};
        ChartData d;
        d.OpenValueData(3, 10);
        for (int p = 0; p < 10; ++p) {
            d.SetValue(0, p, 0.01 * p);
            d.SetValue(1, p, -0.02 * p);
            d.SetValue(2, p, 0.03 * p);
        }
        d.SetTitle(kTitleTop, "Distribution-Function-Differences Plot");
        d.SetTitle(kTitleBottom, "x");
        d.SetTitle(kTitleLeft, "Difference");
        d.SetSeriesLegend(0, ModelValueLegend("%1 (mean diff. = %2)", names[0], 0.0123456, 0));
        d.SetSeriesLegend(1, ModelValueLegend("%1 (mean diff. = %2)", names[1], 12.345678, 0));
        d.SetSeriesLegend(2, "Sample mean = 2.50000, 1 unit of standardized distance = 0.98765");
        d.m_bLegend = true;
        ScaleXAxis(d, 0, 9, 0);
        ChartCtrl chart;
        chart.SetData(d);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Measured once for all widths, which assumes that the title is wrapped when the chart is
        // narrow and not set in a smaller font.
        const QFontMetricsF title(chart.chart()->titleFont());
        for (const int width : {300, 380, 464, 587, 850}) {
            chart.resize(width, 520);
            chart.Refresh();
            const QString at = QStringLiteral(" at %1 px").arg(width);
            // The title: the same words, every line as wide as the chart allows.
            const QStringList titleLines = chart.TitleLinesShown();
            // Blanks are removed before comparing because a wrap may fall at a blank, which is
            // then lost, or after a hyphen, where nothing is lost.
            QCOMPARE(titleLines.join(QString()).remove(QLatin1Char(' ')),
                     QStringLiteral("Distribution-Function-DifferencesPlot"));
            for (const QString& l : titleLines)
                QVERIFY2(title.horizontalAdvance(l) <= width - 12, qPrintable(l + at));
            // U+2026 is the ellipsis Qt puts where it cuts a text short; its absence shows that
            // the title was wrapped in full.
            QVERIFY2(!chart.chart()->title().contains(QChar(0x2026)),
                     qPrintable(chart.chart()->title() + at));
            // The legend: the entries as given, wrapped, in a box inside the chart.
            const QStringList given = chart.LegendShown();
            const QList<QStringList> lines = chart.LegendLinesShown();
            QCOMPARE(lines.size(), qsizetype(3));
            const QRectF box = chart.LegendRect();
            QVERIFY2(QRectF(chart.rect()).contains(box), qPrintable(at));
            const QFontMetricsF fm(chart.chart()->legend()->font());
            for (qsizetype e = 0; e < lines.size(); ++e) {
                // Joins the wrapped lines again and compares them with the entry as given, blanks
                // apart as for the title, so neither a lost nor a repeated piece goes unseen.
                QString joined = lines[e].join(QString());
                QString whole = given[e];
                joined.remove(QLatin1Char(' '));
                whole.remove(QLatin1Char(' '));
                QCOMPARE(joined, whole);
                // The joined text cannot tell whether a number was split over two lines, so some
                // single line must contain the whole figure.
                QVERIFY2(std::any_of(lines[e].begin(), lines[e].end(),
                                     [&](const QString& l) { return l.contains(figures[e]); }),
                         qPrintable(lines[e].join(QLatin1Char('|')) + at));
                for (const QString& l : lines[e])
                    QVERIFY2(fm.horizontalAdvance(l) + 24 + 22 <= box.width() + 0.5, qPrintable(l + at));
            }
            // The path is shortened at its front, so the folder and file name that tell the two
            // entries apart survive at each width.
            QVERIFY(given[0].endsWith(QStringLiteral("/batch/nile_b.kvd (mean diff. = 0.01235)")));
            QVERIFY(given[1].endsWith(QStringLiteral("/batch/nile_c.kvd (mean diff. = 12.34568)")));
            if (width >= 850) QCOMPARE(titleLines.size(), qsizetype(1));
            if (width == 464) uitest::GrabWindow(chart, "chart_narrow_legend.png");
        }
    }

    void longStepFunctionIsReducedForDrawing() {
        ChartCtrl chart;
        chart.resize(800, 500);
        ChartSeries s;
        s.type = ChartType::Steps;
        s.x.resize(300000);
        s.y.resize(300000);
        // The values rise evenly from 1/300,000 to 1, so there is no flat stretch that would make
        // the reduction easy.
        for (size_t i = 0; i < s.x.size(); ++i) {
            s.x[i] = double(i) * 0.01;
            s.y[i] = double(i + 1) / 300000.0;
        }
        chart.Data().AddSeries(std::move(s));
        // The reduction is for drawing only: the stored data keeps its full 300,000 points.
        QCOMPARE(chart.Data().Series(0).y.size(), size_t(300000));
        const qsizetype drawn = chart.DrawnPointCount(0);
        QVERIFY(drawn > 0);
        // Unreduced, the steps would need 1 + 2 * 299,999 = 599,999 vertices; the limit here is
        // 16,000 for a chart 800 pixels wide.
        QVERIFY2(drawn <= 4 * 4000, qPrintable(QString::number(drawn)));
        chart.resize(400, 500);
        QVERIFY(chart.DrawnPointCount(0) < drawn); // reduced again for the narrower plot
    }

    // Markers of 100,000 points are thinned to what markers of their size
    // show: one a cell of the marker's size, across and down (the plot kept
    // one point a pixel column, 58,051 of 99,999, and took 45 s to show);
    // every point has a marker drawn within a cell of it.
    void roadTenMarkersThinnedToTheirSize() {
        ChartCtrl chart;
        chart.resize(800, 500);
        ChartSeries s;
        s.type = ChartType::Points;
        s.markerSize = 5;
        // A fixed seed gives the same points in each run, so the counts are repeatable. The
        // product wraps modulo 2^32 by the rules of unsigned arithmetic; the shift keeps the upper
        // 24 bits, and dividing by 2^24 gives a number from 0 up to but not including 1.
        uint32_t seed = 117;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / 16777216.0;
        };
        for (int i = 0; i < 100000; ++i) {
            const double u = next();
            s.x.push_back(u);
            s.y.push_back(0.5 * u + 0.5 * next() * next());
        }
        // Copied before the series is moved into the chart, because the original points are needed
        // for the distance check.
        const std::vector<double> xs = s.x, ys = s.y;
        chart.Data().AddSeries(std::move(s));
        const qsizetype drawn = chart.DrawnPointCount(0);
        // The chart's size in cells of 5 pixels with a margin of 3 each way: 163 * 103 = 16,789
        // cells, hence at most that many markers for 100,000 points.
        const qsizetype cells = (800 / 5 + 3) * (500 / 5 + 3);
        QVERIFY2(drawn > 500 && drawn <= cells, qPrintable(QString::number(drawn)));
        const std::vector<QPointF> pixels = chart.MarkerPixels(0);
        QCOMPARE(qsizetype(pixels.size()), drawn);
        // Every 97th point, about a thousand, is compared with all the markers; checking each
        // point would multiply the work by 97.
        for (size_t i = 0; i < xs.size(); i += 97) {
            const QPointF at = chart.MapToPixel(xs[i], ys[i]);
            double nearest = INFINITY;
            for (const QPointF& p : pixels)
                nearest = std::min(nearest, std::hypot(p.x() - at.x(), p.y() - at.y()));
            // The diagonal of a cell of 5 pixels is 7.07, so 7.5 lets a point be represented by a
            // marker anywhere in its own cell.
            QVERIFY2(nearest <= 5 * 1.5, qPrintable(QString::number(nearest)));
        }
    }

    // A resize of a marker plot costs its pixels, not its points: Qt is
    // handed a few items whatever the number of markers (a scatter series
    // made an item of each, some thousands, anew at every resize, and a
    // resize of the scatter plot of 100,000 values took 0.8 to 2.4 s of
    // processor time); the markers drawn still follow the window's size and
    // stand within a cell of every point.
    void roadElevenResizeHandsQtAFewItems_data() {
        // Qt Test pairs this function with the test by the _data suffix; the test runs once for
        // each row and fetches the flag by the column's name.
        QTest::addColumn<bool>("spread");
        QTest::newRow("scatter of 100,000 values") << false;
        QTest::newRow("100,000 evenly spread points") << true;
    }
    void roadElevenResizeHandsQtAFewItems() {
        QFETCH(bool, spread);
        ChartCtrl chart;
        chart.resize(700, 500);
        ChartSeries s;
        s.type = ChartType::Points;
        s.markerSize = 5;
        uint32_t seed = 117;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The added 0.5 keeps the result strictly between 0 and 1, so the logarithms below
            // never get a zero.
            return (double(seed >> 8) + 0.5) / 16777216.0;
        };
        for (int i = 0; i < 100000; ++i) {
            // Spread points form a grid of 317 columns and 316 rows, the last row incomplete.
            // Otherwise each coordinate is a sum of two exponential values, dense near the origin
            // and thin far out.
            s.x.push_back(spread ? double(i % 317) : -std::log(next()) - std::log(next()));
            s.y.push_back(spread ? double(i / 317) : -std::log(next()) - std::log(next()));
        }
        const std::vector<double> xs = s.x, ys = s.y;
        chart.Data().AddSeries(std::move(s));
        chart.Data().m_bLegend = true;
        chart.move(16, 16);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        qsizetype last = 0;
        // The sizes go up, down and up again, so the thinning must be redone from the full data
        // and not from the markers already drawn.
        for (const QSize size : {QSize(700, 500), QSize(900, 650), QSize(760, 560), QSize(1000, 700)}) {
            chart.resize(size);
            const qsizetype drawn = chart.DrawnPointCount(0);
            QVERIFY2(drawn > 500, qPrintable(QString::number(drawn)));
            QVERIFY(drawn != last); // thinned again for the new size
            last = drawn;
            // Some hundreds of items cover axes, labels and legend; an item for each of the 500 or
            // more markers would break the limit.
            const qsizetype items = chart.scene()->items().size();
            QVERIFY2(items < 400,
                     qPrintable(QStringLiteral("%1 items for %2 markers").arg(items).arg(drawn)));
            const std::vector<QPointF> pixels = chart.MarkerPixels(0);
            QCOMPARE(qsizetype(pixels.size()), drawn);
            for (size_t i = 0; i < xs.size(); i += 997) {
                const QPointF at = chart.MapToPixel(xs[i], ys[i]);
                double nearest = INFINITY;
                for (const QPointF& p : pixels)
                    nearest = std::min(nearest, std::hypot(p.x() - at.x(), p.y() - at.y()));
                QVERIFY2(nearest <= 5 * 1.5, qPrintable(QString::number(nearest)));
            }
        }
        // The markers are on the picture: the series' colour where they stand.
        const QImage shot = chart.grab().toImage();
        // Counts markers whose centre shows the series' colour. A tenth may differ, as something
        // else can be drawn over a marker.
        const QColor colour = chart.SeriesColorShown(0);
        int coloured = 0;
        for (const QPointF& p : chart.MarkerPixels(0))
            if (shot.pixelColor(p.toPoint()) == colour) ++coloured;
        QVERIFY2(coloured > last * 9 / 10, qPrintable(QString::number(coloured)));
    }

    // A chart window done with lets go of its chart: the Qt series (each
    // marker an item of Qt's scene) and the data go at once, not with the
    // owner (two openings of a scatter plot of 100,000 values kept 385 MB).
    void roadTenDoneReleasesTheChart() {
        ScriptedUiServices ui;
        COptionsDlg owner;
        owner.show();
        auto* c = new CChartDlg;
        c->m_nSpecId = 41000;
        QVERIFY(c->Create(390, &owner));
        // 100,000 gamma-like values, each against the next, as a scatter
        // plot of a data set shows them.
        ChartData d;
        ChartSeries s;
        s.type = ChartType::Points;
        s.markerSize = 5;
        s.legend = "100,000 values";
        uint32_t seed = 117;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (double(seed >> 8) + 0.5) / 16777216.0;
        };
        double last = -std::log(next()) - std::log(next());
        for (int i = 0; i < 99999; ++i) {
            // The value becomes y here and x of the next point, so 100,000 values make 99,999
            // pairs.
            const double x = -std::log(next()) - std::log(next());
            s.x.push_back(last);
            s.y.push_back(x);
            last = x;
        }
        d.AddSeries(std::move(s));
        d.SetTitle(kTitleTop, "Scatter Plot");
        d.SetTitle(kTitleBottom, "Observation k");
        d.SetTitle(kTitleLeft, "Observation k + 1");
        d.m_bLegend = true;
        c->Show(std::move(d));
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        QVERIFY(c->Chart()->DrawnPointCount(0) > 0);
        kv::uitest::GrabWindow(*c, "scatter_plot_100000.png");
        // Guarded pointers turn null when their object is destroyed, so they can be tested after
        // Done, where plain pointers would dangle.
        QList<QPointer<QAbstractSeries>> series;
        for (QAbstractSeries* q : c->Chart()->chart()->series())
            series.append(q);
        QVERIFY(!series.isEmpty());
        c->findChild<QPushButton*>(QStringLiteral("%1").arg(IDC_RESULT_DONE))->click();
        QVERIFY(!c->isVisible());
        // Checked without running the event loop in between: the series must be destroyed within
        // the click, not merely scheduled for deletion.
        for (const QPointer<QAbstractSeries>& q : series)
            QVERIFY(q.isNull());
        // The control itself is still there after Done, only emptied of data, series and axes.
        QCOMPARE(c->Chart()->Data().SeriesCount(), 0);
        QVERIFY(c->Chart()->chart()->axes().isEmpty());
        QPointer<CChartDlg> window = c;
        owner.CloseResultWindows();
        // Waits with the event loop running, since the window's own deletion may be deferred until
        // control returns to it.
        QTRY_VERIFY(window.isNull());
    }

    void copyAndPrint() {
        ScriptedUiServices ui;
        QWidget owner;
        CChartDlg c;
        c.m_nSpecId = 41000;
        QVERIFY(c.Create(390, &owner));
        const ModelList models = TwoModels();
        c.Show(FrequencyComparison(c.Texts(), models));
        // The answer is queued before the call, because OnCopy opens a modal dialog and does not
        // return until it has been answered.
        ui.QueueModalPress(IDOK);
        c.OnCopy();
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QVERIFY(copied.width() > 100);

        const QString pdf = m_dir.filePath(QStringLiteral("chart.pdf"));
        // Sent to a PDF file in the temporary directory, so no real printer is needed and the file
        // goes with the directory.
        c.Printer().setOutputFormat(QPrinter::PdfFormat);
        c.Printer().setOutputFileName(pdf);
        // Cancelling comes first, while no file exists yet, so the check that follows proves that
        // nothing was printed.
        ui.QueueModalResult(IDCANCEL);
        c.OnPrint();
        QVERIFY(!QFile::exists(pdf));
        ui.QueueModalPress(IDOK);
        c.OnPrint();
        QVERIFY(QFile::exists(pdf));
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // The screenshot of the issue: two series, four titles and a legend.
    void screenshotTwoSeriesFourTitles() {
        QWidget owner;
        CChartDlg c;
        // No texts are wanted from a spec here: the titles and legends are set on the data
        // directly.
        c.m_nSpecId = 0;
        QVERIFY(c.Create(396, &owner));
        ChartData d;
        d.OpenXYData(2, 201);
        SetSeriesColors(d, c.Texts().colors, 0, 1, 1);
        // Series 0: the empirical distribution function of 40 values; 1: a model's.
        std::vector<double> xs, ys;
        for (int i = 0; i < 40; ++i) {
            // Quantiles of an exponential distribution with mean 3, shifted by a sine to look like
            // a sample. The shift is at most 0.4, so neighbours stay in ascending order, and the
            // fraction stays between 0.1 / 40.5 and 39.9 / 40.5, which keeps the logarithm finite.
            xs.push_back(-3.0 * std::log(1 - (i + 0.5 + 0.4 * std::sin(i * 2.3)) / 40.5));
            ys.push_back((i + 1) / 40.0);
        }
        d.SetSeries(0, xs, ys);
        // 201 points from 0 to 10 in steps of 0.05, as opened above; the curve is the distribution
        // function of the same exponential.
        for (int i = 0; i <= 200; ++i) {
            const double x = i / 20.0;
            d.SetXValue(1, i, x);
            d.SetValue(1, i, 1 - std::exp(-x / 3.0));
        }
        d.SetSeriesType(0, ChartType::Steps);
        // The exponent chosen for the X labels is passed on to the bottom title, so title and
        // labels agree.
        const int e = ScaleXAxis(d, 0, 10, 1);
        ScaleYAxis(d, 0, 1, 0, 1, 1);
        d.SetTitle(kTitleTop, "Distribution Function Plot");
        d.SetTitle(kTitleBottom, TitleWithExponent("x", e));
        d.SetTitle(kTitleLeft, "F(x)");
        // Titles set directly do not pass through SetChartTitles, so the escapes are expanded here
        // by hand.
        d.SetTitle(kTitleRight, ExpandTitleEscapes("Standardized Distance\\r\\nfrom Sample Mean"));
        d.m_bLegend = true;
        d.SetSeriesLegend(0, "Sample");
        d.SetSeriesLegend(1, "1 - Exponential");
        c.Show(std::move(d));
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QCOMPARE(c.Chart()->LegendShown().size(), 2);
        QCOMPARE(c.Chart()->XLabelsShown().size(), 8); // nine labels, the last beyond the axis
        kv::uitest::GrabWindow(c, "chart_window.png");
        kv::uitest::GrabWindow(*c.Chart(), "chart_control.png");
    }
};

// Supplies a main with a QApplication, which the widgets need. The moc output is included below it
// because the class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestChartDlg)
#include "tst_chartdlg.moc"
