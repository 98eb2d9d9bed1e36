// The options dialog of the dialog kit's guide (platform/ui/DialogKit.h),
// written as the guide writes it, and run: so the guide stays true.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <utility>

#include "output/ChartBuild.h"
#include "output/TableCopy.h"
#include "output/ui/ChartCtrl.h"
#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// The engine side: the table and the chart the dialog shows, built without
// windows (the guide's percentiles need no preference texts).
ReportTable BuildPercentileTable(const std::string& title, int count, double level, int units,
                                 const ReportTexts& /*texts*/) {
    ReportTable t;
    // Row 1 is the heading: the title on the left, the confidence level with two decimals on the
    // right. The percentiles start in row 2, so a count of 4 makes five rows.
    t.SetPaddedText(1, 1, title, 2, 0);
    t.SetReal(1, 2, level, 2);
    for (int k = 1; k <= count; ++k) {
        // Dividing by count + 1 keeps p strictly between 0 and 1 and spaces the values evenly: a
        // count of 4 gives 0.2, 0.4, 0.6 and 0.8.
        const double p = double(k) / (count + 1);
        t.SetInteger(k + 1, 1, k);
        t.SetReal(k + 1, 2, units == 1 ? 100 * p : p, 4);
    }
    t.SetBlockBorder({1, 1, 1, 2}, kBorderBottom);
    t.SetColWidth(1, 20);
    return t;
}

// Uses the same k / (count + 1) as the table, so the two agree for equal settings; a change to one
// formula has to be made in the other. The result depends on the arguments alone, which lets a
// test build the expected chart a second time.
ChartData BuildPercentileChart(int count, int units, const ChartTexts& texts) {
    ChartData d;
    ChartSeries s;
    s.type = ChartType::Points;
    s.markerSize = 7;
    s.legend = "Percentiles";
    for (int k = 1; k <= count; ++k) {
        const double p = double(k) / (count + 1);
        s.x.push_back(k);
        s.y.push_back(units == 1 ? 100 * p : p);
    }
    // The series is moved into the chart, so s must not be read after this; the colours are set
    // through d.
    d.AddSeries(std::move(s));
    SetSeriesColors(d, texts.colors, 0, 1, 0);
    d.SetTitle(kTitleTop, "Percentiles");
    // Scaling the axis also yields what the title needs, so both happen in one step. The range 0
    // to count + 1 leaves a free unit on each side of the points at 1 to count.
    d.SetTitle(kTitleBottom, TitleWithExponent("k", ScaleXAxis(d, 0, count + 1, 0)));
    // The range follows the units, 0 to 1 for proportions and 0 to 100 for percentages, and must
    // match the factor applied to the y values above.
    ScaleYAxis(d, 0, units == 1 ? 100 : 1, 0, 1, 1);
    d.m_bLegend = true;
    return d;
}

// 3301 is the help topic the dialog sets for itself too; a chart window opened with such a spec
// carries it as m_nHelpId.
constexpr ResultSpec kPercentileTable{341, StringId{}, 3301, OwnerCode::None}; // "Percentile Table"
constexpr ResultSpec kPercentileChart{382, StringId{}, 3301, OwnerCode::None}; // "Scatter Plot"

// The members hold the last accepted values and the controls what the user is typing. Apply and
// Plot first move the controls into the members through DoDataExchange, then hand a builder to the
// base class, which opens the window and keeps the newest one in m_pTable or m_pChart.
class CPercentileOptionsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 520,
        IDC_TITLE = 1034, // edit: the table's title, at most 40 characters
        IDC_COUNT = 1200, // edit: number of percentiles, 1 to 99
        IDC_LEVEL = 1201, // edit: confidence level in percent, above 0 and below 100
        IDC_PROPS = 1210, // radio group: proportions (0), percentages (1)
        IDC_PERCENTS = 1211,
        IDC_SORTED = 1220, // check box
        IDC_PLOT = 1819,   // button: the percentiles as a chart
    };
    explicit CPercentileOptionsDlg(QWidget* parent = nullptr);

    QString m_strTitle = QStringLiteral("Percentiles");
    // Shown when the dialog opens, and still the value after a refused first entry: typing 0
    // leaves 9 here.
    int m_nCount = 9;
    double m_dLevel = 90.0;
    // Index of the chosen radio button, counted from IDC_PROPS. The builders test for 1 only, so
    // the order of the two buttons matters.
    int m_nUnits = 0;
    // On from the start, so a count of 1 is refused until the box is cleared.
    int m_bSorted = 1;

    void OnApply(); // a table (the newest is m_pTable; older ones stay open)
    void OnPlot();  // a chart (m_pChart)
    // A chart of the dialog's from any builder.
    CChartDlg* Plot(const ChartBuilder& build) { return OpenChart(kPercentileChart, build); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

CPercentileOptionsDlg::CPercentileOptionsDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("Percentile Options"));
    SetHelpTopic(3301);
    CDialogBuilder b(this);
    b.Edit(IDC_TITLE, QStringLiteral("Title:"));
    b.Edit(IDC_COUNT, QStringLiteral("Number of percentiles:"));
    b.Edit(IDC_LEVEL, QStringLiteral("Confidence level (%):"));
    b.BeginGroup(0, QStringLiteral("Units"));
    b.Radio(IDC_PROPS, QStringLiteral("Proportions"));
    b.Radio(IDC_PERCENTS, QStringLiteral("Percentages"));
    b.End();
    b.Check(IDC_SORTED, QStringLiteral("Sorted"));
    b.Buttons(
        {{IDC_APPLY, QStringLiteral("Apply")}, {IDC_PLOT, QStringLiteral("Plot")}, IDOK, IDCANCEL, IDHELP});
    // Only the two commands of this dialog are bound here; OK, Cancel and Help are left to the
    // base classes.
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_PLOT, [this] { OnPlot(); });
}

// Runs in both directions, and the order of the lines is the order of checking. A refusal stops at
// its own field, with the earlier ones already stored: count 4 with level 100 leaves m_nCount at
// 4.
void CPercentileOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_TITLE, m_strTitle, 40);
    dx.Int(IDC_COUNT, m_nCount, 1, 99);
    dx.Real(IDC_LEVEL, m_dLevel, 0.0, 100.0, 2, 1, 1); // both bounds strict
    dx.Radio(IDC_PROPS, m_nUnits);
    dx.Check(IDC_SORTED, m_bSorted);
    // Needs the new count and the new check box state together, so it comes after both transfers.
    // It is limited to saving because filling the controls has nothing to refuse.
    if (dx.m_bSaveAndValidate && m_bSorted && m_nCount < 2) {
        MessageBoxText(this, QStringLiteral("Sorting needs at least two percentiles."));
        // Makes UpdateData(true) return false, with the count named as the field at fault. The
        // count itself is already stored by then, so m_nCount is 1 after this refusal.
        dx.Fail(IDC_COUNT);
    }
}

void CPercentileOptionsDlg::OnApply() {
    // On a refusal the user has already had the message, so no window is opened and nothing more
    // is said.
    if (!UpdateData(true)) return;
    // The builder reads the members when it runs, which is why the exchange has to succeed first.
    OpenTable(kPercentileTable, [&](const ReportTexts& texts) {
        return BuildPercentileTable(StdStr(m_strTitle), m_nCount, m_dLevel, m_nUnits, texts);
    });
}

void CPercentileOptionsDlg::OnPlot() {
    if (!UpdateData(true)) return;
    OpenChart(kPercentileChart,
              [&](const ChartTexts& texts) { return BuildPercentileChart(m_nCount, m_nUnits, texts); });
}

// Finds a control by its object name, which is the id in decimal. The result is null for an
// unknown id or a different widget class, and the tests use it without checking.
template <typename T> T* Item(QWidget* dlg, int id) {
    return dlg->findChild<T*>(QString::number(id));
}

} // namespace

// In each test a queued function plays the user while DoModal runs, and its return value becomes
// the result of DoModal. What it sees is kept in locals and checked afterwards, because the QTest
// macros return from the enclosing function without a value. The services are declared before the
// dialog so that they outlive it.
class TestOptionsGuide : public QObject {
    Q_OBJECT
private slots:
    void applyShowsTheEngineTableAndOkClosesTheWindows() {
        ScriptedUiServices ui;
        CPercentileOptionsDlg dlg;
        QPointer<CTableDlg> first, second;
        QStringList copied;
        ui.QueueModal([&](QDialog*) {
            Item<QLineEdit>(&dlg, CPercentileOptionsDlg::IDC_COUNT)->setText(QStringLiteral("4"));
            dlg.SendDlgCommand(kv::IDC_APPLY);
            // Saved before the second Apply, which puts its own window into m_pTable.
            first = dlg.m_pTable;
            Item<QRadioButton>(&dlg, CPercentileOptionsDlg::IDC_PERCENTS)->click();
            dlg.SendDlgCommand(kv::IDC_APPLY);
            second = dlg.m_pTable;
            if (second) {
                second->SendDlgCommand(IDC_RESULT_COPY);
                copied << ui.ClipboardText();
            }
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(ui.MessageTexts().isEmpty());
        QCOMPARE(dlg.m_nCount, 4);
        QCOMPARE(dlg.m_nUnits, 1);
        // Both windows were made and both closed with the dialog.
        QVERIFY(first && second && first != second);
        // Closed is not deleted here: the guarded pointers are still set, and IsDestroyed tells
        // that the windows are gone.
        QVERIFY(first->IsDestroyed() && second->IsDestroyed());
        const ReportTable expected = BuildPercentileTable("Percentiles", 4, 90.0, 1, {""});
        QCOMPARE(copied,
                 QStringList{QStr(TableCopyText(expected, {1, 1, expected.Rows(), expected.Cols()}))});
        // The heading and four percentiles. A line break at the end of the text would give a
        // sixth, empty piece.
        QCOMPARE(copied.front().split(QLatin1Char('\n')).size(), 5);
        // The first percentile of four is 100 * 1 / 5 = 20, written with four decimals.
        QVERIFY(copied.front().startsWith(QStringLiteral("Percentiles\t90.00\n1\t20.0000\n")));
    }

    // The chart road: Plot opens a chart window whose content is the builder's
    // chart of the same values; the dialog closes it with the table.
    void plotShowsTheBuildersChartAndOkClosesIt() {
        ScriptedUiServices ui;
        CPercentileOptionsDlg dlg;
        QPointer<CTableDlg> table;
        QPointer<CChartDlg> chart;
        bool newestIsChart = false;
        ChartData shown;
        QString caption;
        ui.QueueModal([&](QDialog*) {
            Item<QLineEdit>(&dlg, CPercentileOptionsDlg::IDC_COUNT)->setText(QStringLiteral("3"));
            Item<QRadioButton>(&dlg, CPercentileOptionsDlg::IDC_PERCENTS)->click();
            dlg.SendDlgCommand(IDC_APPLY);
            dlg.SendDlgCommand(CPercentileOptionsDlg::IDC_PLOT);
            table = dlg.m_pTable;
            chart = dlg.m_pChart;
            // Plot came after Apply, so the newest result has to be the chart and not the table.
            newestIsChart = chart && dlg.NewestResult() == chart.data();
            if (chart) {
                // Copied while the window is open, since the OK below closes it.
                shown = chart->Data();
                caption = chart->windowTitle();
                // The picture is an extra: if the window is not exposed in time it is skipped and
                // the test goes on.
                if (QTest::qWaitForWindowExposed(chart)) kv::uitest::GrabWindow(*chart, "guide_chart.png");
            }
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(table && chart);
        QVERIFY(newestIsChart);
        QCOMPARE(caption, QStringLiteral("Scatter Plot"));
        QCOMPARE(chart->m_nHelpId, 3301);
        QVERIFY(table->IsDestroyed() && chart->IsDestroyed());
        // 25, 50 and 75 per cent at k = 1, 2, 3, in the sample's colour.
        QCOMPARE(shown.SeriesCount(), 1);
        // Quarters are exact in binary, so the values can be compared without a tolerance.
        QCOMPARE(shown.Series(0).y, (std::vector<double>{25, 50, 75}));
        QCOMPARE(shown.Series(0).x, (std::vector<double>{1, 2, 3}));
        QCOMPARE(shown.Series(0).color, DefaultChartColors()[0]);
        QCOMPARE(shown.Title(kTitleTop), std::string("Percentiles"));
        const ChartData expected = BuildPercentileChart(3, 1, ChartTexts{});
        QCOMPARE(shown.Series(0).y, expected.Series(0).y);
        QCOMPARE(shown.Axis(kAxisY).max, 100.0);
    }

    // A chart window comes on the screen with its chart: while the builder
    // runs, no chart window of the dialog is shown.  Shown first, a window
    // stood empty as long as the builder took (half a second for a mass
    // chart of millions of values).
    void aChartWindowComesWithItsChartLargeMagnitudes() {
        ScriptedUiServices ui;
        CPercentileOptionsDlg dlg;
        // Starts as true so that the test also fails when the builder is never called.
        bool shownWhileBuilding = true;
        QPointer<CChartDlg> chart;
        int series = 0;
        ui.QueueModal([&](QDialog*) {
            chart = dlg.Plot([&](const ChartTexts& texts) {
                shownWhileBuilding = false;
                for (const CChartDlg* w : dlg.findChildren<CChartDlg*>())
                    shownWhileBuilding = shownWhileBuilding || w->isVisible();
                return BuildPercentileChart(3, 0, texts);
            });
            // Tells the failures apart: 0 means no window was made, -1 a window that is not
            // visible after the build.
            if (chart) series = chart->isVisible() ? chart->Data().SeriesCount() : -1;
            dlg.SendDlgCommand(IDOK);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(chart);
        QVERIFY(!shownWhileBuilding);
        QCOMPARE(series, 1);
    }

    void refusedValuesKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        // The count held by the dialog after both refused attempts and the Cancel.
        QTest::addColumn<int>("countAfter");
        const QString range =
            QStringLiteral("The entered value is not within the range of acceptable values.");
        // Values before the refused one are taken, as OK would take them.
        QTest::newRow("count 0") << "0"
                                 << "90" << range << 9;
        QTest::newRow("level at the strict upper bound") << "4"
                                                         << "100" << range << 4;
        QTest::newRow("level at the strict lower bound") << "4"
                                                         << "0" << range << 4;
        // 1 is inside the range 1 to 99 and is refused only by the later check against the Sorted
        // box.
        QTest::newRow("sorted with one percentile") << "1"
                                                    << "90"
                                                    << "Sorting needs at least two percentiles." << 1;
    }
    void refusedValuesKeepTheDialogOpen() {
        QFETCH(QString, count);
        QFETCH(QString, level);
        QFETCH(QString, message);
        QFETCH(int, countAfter);
        ScriptedUiServices ui;
        CPercentileOptionsDlg dlg;
        bool openAfterOk = false, noTable = false;
        ui.QueueModal([&](QDialog*) {
            Item<QLineEdit>(&dlg, CPercentileOptionsDlg::IDC_COUNT)->setText(count);
            Item<QLineEdit>(&dlg, CPercentileOptionsDlg::IDC_LEVEL)->setText(level);
            dlg.SendDlgCommand(kv::IDC_APPLY);
            noTable = dlg.m_pTable.isNull();
            dlg.SendDlgCommand(IDOK);
            openAfterOk = dlg.result() != IDOK;
            // The refused OK left the dialog open, so Cancel is what ends it.
            dlg.SendDlgCommand(IDCANCEL);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QVERIFY(noTable);
        QVERIFY(openAfterOk);
        // Apply and OK each validate anew, so the same message comes twice, once for each.
        QCOMPARE(ui.MessageTexts(), (QStringList{message, message}));
        // Cancel does not take back a value stored before the refusal.
        QCOMPARE(dlg.m_nCount, countAfter);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestOptionsGuide t;
    // qExec returns the number of failed tests, so the exit code is 0 only when none failed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_optionsguide.moc"
