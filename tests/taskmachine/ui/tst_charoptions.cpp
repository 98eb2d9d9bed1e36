// The characteristics dialogs of the task-time and machine-breakdown
// elements, run from the element windows as a user runs them: exact cells of
// the moment and percentile tables of two selected task-time models, a
// density plot of two series of 1000 points over the common range, the end
// radios a steep Weibull gives, the probability calculator's bounds; the
// machine dialog's count text, its busy-time "0%" off and downtime "0%" on,
// a table with nothing selected (50131) while the calculator still runs, and
// a record whose busy/down pair cannot be derived (54130, no window).
// A derived lognormal's percentiles are its own to every digit shown.
// Pictures of a three-model density plot and a busy-time DF plot are saved
// when KV_SCREENSHOT_DIR is set.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectElementDlg.h"
#include "app/ui/ProjectForm.h"
#include "applications/ui/CalculatorDlgs.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/TaskTimeRules.h"
#include "taskmachine/ui/ActivityDoc.h"
#include "taskmachine/ui/ActivityForm.h"
#include "taskmachine/ui/CharOptionsDlgs.h"
#include "taskmachine/ui/MachineDlgs.h"
#include "taskmachine/ui/MachineDoc.h"
#include "taskmachine/ui/ModelViewDialogs.h"
#include "taskmachine/ui/TaskTimeDlgs.h"
#include "tests/support/UiTestKit.h"
#include "tests/taskmachine/ui/ModelElementFixture.h"

using namespace kv;

namespace {

TaskTimeModelValues TaskTime(int type, double minimum, double scale, double shape, double mode = 0) {
    TaskTimeModelValues v;
    v.m_nType = type;
    v.m_minimum = minimum;
    v.m_mostLikely = mode;
    v.m_scale = scale;
    v.m_shape = shape;
    return v;
}
// The values of the oracle script beside the Qt-free test.
const TaskTimeModelValues kWeibull = TaskTime(TaskTimeType::Weibull, 1.0, 2.0, 1.5);
const TaskTimeModelValues kLognormal = TaskTime(TaskTimeType::Lognormal, 2.0, 1.0, 0.5);
const TaskTimeModelValues kTriangle = TaskTime(TaskTimeType::Triangular, 0.0, 10.0, 0.0, 3.0);
const TaskTimeModelValues kSteepWeibull = TaskTime(TaskTimeType::Weibull, 0.0, 1.0, 0.5);

// Minutes per 8-hour shift, kind 0: efficiency 0.9, mean downtime 1 (busy 9).
MachineModelValues MachineRecord(double minBusy = 0) {
    MachineModelValues v;
    v.m_nTimeUnit = 2;
    v.m_nTimeFrame = 1;
    v.m_nInputKind = MachineKind::EfficiencyDowntime;
    v.m_efficiency = 0.9;
    v.m_meanDowntime = 1;
    v.m_minBusyTime = minBusy;
    return v;
}

void Click(QDialog& d, int id) {
    d.findChild<QRadioButton*>(QString::number(id))->click();
}

void Select(CRecordCharOptionsDlg& d, std::initializer_list<int> rows) {
    d.ModelList()->clearSelection();
    for (int r : rows)
        d.ModelList()->item(r)->setSelected(true);
}

bool Near(double a, double b, double rel) {
    return std::fabs(a - b) <= rel * std::max(1.0, std::fabs(b));
}

} // namespace

class TestCharOptions : public QObject, public uitest::ModelElementFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RegisterOnce()); }
    void init() { QVERIFY(StartApplication()); }
    void cleanup() { StopApplication(); }

    // Two of three task-time models: both tables' cells, then a density plot.
    void taskTimeTablesAndPlot() {
        CActivityForm* f = TaskTimeElement({kWeibull, kLognormal, kTriangle}, 1);
        QVERIFY(f);
        QString caption, initialCount, twoCount;
        QStringList momentCells, percentileCells;
        int series = 0, points = 0;
        double xMin = 0, xMax = 0, firstX = 0, lastX = 0;
        QString legend0, legend1;
        bool zeroOn = false, hundredOn = true;
        std::vector<double> widths;
        double dfFirstX = 0, dfLastX = 0, dfLastY = 0, dfTop = 0;
        m_ui->QueueModal(uitest::Script<CTaskTimeCharOptionsDlg>([&](CTaskTimeCharOptionsDlg& d) {
            caption = d.windowTitle();
            initialCount = d.CountField()->text();
            d.SendDlgCommand(IDHELP);
            Select(d, {0, 2});
            twoCount = d.CountField()->text();
            // Weibull and triangle: density "0%" on, "100%" off (the Weibull is unbounded).
            zeroOn = d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_ZERO)->isChecked();
            hundredOn = d.Radio(CRecordCharOptionsDlg::IDC_D_TO_HUNDRED)->isEnabled();
            Click(d, CRecordCharOptionsDlg::IDC_MOMENTS);
            QVERIFY(d.OnApply());
            if (auto* t = d.m_pTable.data()) {
                const ReportTable& r = t->Table();
                for (int row : {3, 4})
                    for (int col : {1, 2, 5, 8, 11})
                        momentCells << QStr(r.Text(row, col));
            }
            Click(d, CRecordCharOptionsDlg::IDC_PERCENTILES);
            QVERIFY(d.OnApply());
            if (auto* t = d.m_pTable.data()) {
                const ReportTable& r = t->Table();
                for (int row : {1, 3, 11, 19})
                    for (int col : {1, 2, 5})
                        percentileCells << QStr(r.Text(row, col));
                for (int col = 2; col <= 7; ++col)
                    widths.push_back(r.ColWidth(col));
            }
            Click(d, CRecordCharOptionsDlg::IDC_DENSITY);
            QVERIFY(d.OnApply());
            if (auto* c = d.m_pChart.data()) {
                const ChartData& data = c->Data();
                series = data.SeriesCount();
                points = data.PointCount();
                xMin = data.Axis(kAxisX).min;
                xMax = data.Axis(kAxisX).max;
                firstX = data.XOf(0, 0);
                lastX = data.XOf(1, 999);
                legend0 = QStr(data.Series(0).legend);
                legend1 = QStr(data.Series(1).legend);
            }
            Click(d, CRecordCharOptionsDlg::IDC_FUNCTION);
            QVERIFY(d.OnApply());
            if (auto* c = d.m_pChart.data()) {
                const ChartData& data = c->Data();
                dfFirstX = data.XOf(0, 0);
                dfLastX = data.XOf(0, 999);
                dfLastY = data.Series(1).y[999];
                dfTop = data.Axis(kAxisY).max;
            }
        }));
        Press(f, TaskTimeCtl::Characteristics, TaskTimePage::Applications);
        QCOMPARE(caption, QStringLiteral("Characteristics Options"));
        QCOMPARE(initialCount, QStringLiteral(" 1 model of 3 selected "));
        QCOMPARE(twoCount, QStringLiteral(" 2 models of 3 selected "));
        QVERIFY(zeroOn);
        QVERIFY(!hundredOn);
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{2101});
        // SciPy: Weibull (1, 2, 1.5) mean 2.80549, variance 1.50276, skewness
        // 1.07199, kurtosis 1.39040; triangle (0, 10, 3) 4.33333, 4.38889, 0.35609, -0.6.
        QVERIFY2(
            uitest::MismatchedNumberTexts(
                momentCells, uitest::Texts({"  1 - Weibull", "2.80549", "1.50276", "1.07199", "1.39040",
                                            "  3 - Triangular", "4.33333", "4.38889", "0.35609", "-0.60000"}))
                .isEmpty(),
            qPrintable(momentCells.join(u'|')));
        // Percent by default; SciPy medians 2.56644 and 4.08392.
        QVERIFY2(uitest::MismatchedNumberTexts(
                     percentileCells, uitest::Texts({"  Percent", "  1 - Weibull", "  3 - Triangular",
                                                     "0.0     ", "1.00000", "0.00000", "50.0     ", "2.56644",
                                                     "4.08392", "100.0     ", "infinity", "10.00000"}))
                     .isEmpty(),
                 qPrintable(percentileCells.join(u'|')));
        QCOMPARE(series, 2);
        QCOMPARE(points, 1000);
        // From the Weibull's minimum to the smaller 99.9% quantile (SciPy 8.25417).
        QCOMPARE(xMin, 1.0);
        QVERIFY(Near(xMax, 8.25417382467895, 1e-6));
        // Both plots put point k at low + k (high - low) / 1000.
        const double lastOnGrid = 1.0 + 0.999 * (8.25417382467895 - 1.0);
        QCOMPARE(firstX, 1.0);
        QVERIFY(Near(lastX, lastOnGrid, 1e-6));
        QCOMPARE(dfFirstX, 1.0);
        QVERIFY(Near(dfLastX, lastOnGrid, 1e-6));
        // The triangle (0, 10, 3) at that x: 1 - (10 - x)^2 / 70.
        QVERIFY(Near(dfLastY, dfTop * (1.0 - (10.0 - lastOnGrid) * (10.0 - lastOnGrid) / 70.0), 1e-6));
        QCOMPARE(widths, (std::vector<double>{16, 1.25, 2.75, 16, 1.25, 2.75}));
        QCOMPARE(legend0, QStringLiteral("1 - Weibull"));
        QCOMPARE(legend1, QStringLiteral("3 - Triangular"));
        QVERIFY(m_ui->MessageTexts().isEmpty());
    }

    // The lognormal derived from minimum 0, most likely 300 and 90th
    // percentile 1000: its percentile table shows the model's own 99.9th
    // percentile, 3,124.4305143 (mpmath; make_percentile_table_oracles.py
    // beside the Qt-free test), to the seven digits a percentile holds.
    void taskTimeLognormalPercentiles() {
        TaskTimeModelValues v = TaskTime(TaskTimeType::Lognormal, 0.0, 0.0, 0.0, 300.0);
        v.m_percentileValue = 1000.0;
        v.m_percentileProb = 0.9;
        const TaskTimeDerivation derived = DeriveTaskTime(v);
        QVERIFY(derived.Ok());
        v.m_scale = derived.scale;
        v.m_shape = derived.shape;
        CActivityForm* f = TaskTimeElement({v}, 0);
        QVERIFY(f);
        QStringList cells;
        m_ui->QueueModal(uitest::Script<CTaskTimeCharOptionsDlg>([&](CTaskTimeCharOptionsDlg& d) {
            Click(d, CRecordCharOptionsDlg::IDC_PERCENTILES);
            QVERIFY(d.OnApply());
            if (auto* t = d.m_pTable.data())
                for (int row : {4, 18})
                    cells << QStr(t->Table().Text(row, 2));
        }));
        Press(f, TaskTimeCtl::Characteristics, TaskTimePage::Applications);
        QVERIFY2(uitest::MismatchedNumberTexts(cells, uitest::Texts({"63.69178", "3,124.431"})).isEmpty(),
                 qPrintable(cells.join(u'|')));
    }

    // A steep Weibull: density "0%" off, DF "0%" on; the calculator's range
    // keeps a triangle's maximum and excludes its minimum.
    void taskTimeEndsAndCalculator() {
        CActivityForm* f = TaskTimeElement({kSteepWeibull, kTriangle}, 0);
        QVERIFY(f);
        bool densityZero = true, functionZero = false;
        double upper = 0;
        int lowerOpen = -1, upperOpen = -1;
        m_ui->QueueModal(uitest::Script<CTaskTimeCharOptionsDlg>([&](CTaskTimeCharOptionsDlg& d) {
            densityZero = d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_ZERO)->isEnabled();
            Click(d, CRecordCharOptionsDlg::IDC_FUNCTION);
            functionZero = d.Radio(CRecordCharOptionsDlg::IDC_F_FROM_ZERO)->isEnabled();
            Click(d, CRecordCharOptionsDlg::IDC_PROBABILITY);
            d.GetDlgItem<QComboBox>(CRecordCharOptionsDlg::IDC_CALC_MODEL)->setCurrentIndex(1);
            m_ui->QueueModal([&](QDialog* c) {
                if (auto* p = dynamic_cast<CProbabilityForXDlg*>(c)) {
                    upper = p->m_upperBound;
                    lowerOpen = p->m_lowerOpen;
                    upperOpen = p->m_upperOpen;
                }
                return IDOK;
            });
            d.OnApply();
        }));
        Press(f, TaskTimeCtl::Characteristics, TaskTimePage::Applications);
        QVERIFY(!densityZero);
        QVERIFY(functionZero);
        QCOMPARE(upper, 10.0);
        QCOMPARE(lowerOpen, 1);
        QCOMPARE(upperOpen, 0);
    }

    // The machine dialog: count text, busy-time "0%" off, a table with
    // nothing selected, the calculator still running, and an underivable pair.
    void machineDialog() {
        CMachineForm* f = MachineElement({MachineRecord(), MachineRecord(), MachineRecord(10.0)});
        QVERIFY(f);
        QString count, title;
        bool downZero = false, busyZero = true, busyFromCombo = false;
        bool combosOnWithZero = false, lowerOffAfterZeroClick = false, lowerOnAfterComboClick = false;
        int windowsAfterNone = -1, windowsAfterBad = -1, calcRuns = 0, series = 0, points = 0;
        QString busyLegend, downName;
        double yMax = 0;
        m_ui->QueueModal(uitest::Script<CMachineCharOptionsDlg>([&](CMachineCharOptionsDlg& d) {
            title = d.windowTitle();
            count = d.CountField()->text();
            d.SendDlgCommand(IDHELP);
            downZero = d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_ZERO)->isChecked();
            // The combos stay on beside a checked "0%" until a range radio is clicked.
            const auto comboOn = [&d](int id) { return d.GetDlgItem<QComboBox>(id)->isEnabled(); };
            combosOnWithZero =
                comboOn(CRecordCharOptionsDlg::IDC_D_LOWER) && comboOn(CRecordCharOptionsDlg::IDC_D_UPPER);
            Click(d, CRecordCharOptionsDlg::IDC_D_FROM_ZERO);
            lowerOffAfterZeroClick = !comboOn(CRecordCharOptionsDlg::IDC_D_LOWER);
            Click(d, CRecordCharOptionsDlg::IDC_D_FROM_COMBO);
            lowerOnAfterComboClick = comboOn(CRecordCharOptionsDlg::IDC_D_LOWER) &&
                                     !d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_ZERO)->isChecked();
            Click(d, CRecordCharOptionsDlg::IDC_BUSY);
            busyZero = d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_ZERO)->isEnabled();
            busyFromCombo = d.Radio(CRecordCharOptionsDlg::IDC_D_FROM_COMBO)->isChecked();
            // A busy-time DF plot of record 1.
            Click(d, CRecordCharOptionsDlg::IDC_FUNCTION);
            QVERIFY(d.OnApply());
            if (auto* c = d.m_pChart.data()) {
                series = c->Data().SeriesCount();
                points = c->Data().PointCount();
                busyLegend = QStr(c->Data().Series(0).legend);
                yMax = c->Data().Axis(kAxisY).max;
                c->resize(820, 620);
                uitest::GrabWindow(*c, "machine-busy-time-df.png");
            }
            // Nothing selected: 50131 for a table, no window.
            Click(d, CRecordCharOptionsDlg::IDC_MOMENTS);
            d.ModelList()->clearSelection();
            const int before = int(d.ResultWindows().size());
            QVERIFY(!d.OnApply());
            windowsAfterNone = int(d.ResultWindows().size()) - before;
            // The calculator still runs on the combo's model.
            Click(d, CRecordCharOptionsDlg::IDC_PERCENTILE);
            m_ui->QueueModal([&](QDialog* c) {
                if (dynamic_cast<CPercentileForPDlg*>(c)) ++calcRuns;
                return IDOK;
            });
            d.OnApply();
            // Record 3's busy time cannot be derived: 54130 and no window.
            Click(d, CRecordCharOptionsDlg::IDC_DOWNTIME);
            Click(d, CRecordCharOptionsDlg::IDC_MOMENTS);
            Select(d, {0, 2});
            QVERIFY(!d.OnApply());
            windowsAfterBad = int(d.ResultWindows().size()) - before;
            Select(d, {0});
            QVERIFY(d.OnApply());
            if (auto* t = d.m_pTable.data()) downName = QStr(t->Table().Text(3, 1));
        }));
        Press(f, MachineCtl::Characteristics, TaskTimePage::Applications);
        QCOMPARE(title, QStringLiteral("Characteristics Options"));
        QCOMPARE(count, QStringLiteral(" 1 model of 3 selected "));
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{4103});
        QVERIFY(downZero);
        QVERIFY(combosOnWithZero);
        QVERIFY(lowerOffAfterZeroClick);
        QVERIFY(lowerOnAfterComboClick);
        QVERIFY(!busyZero);
        QVERIFY(busyFromCombo);
        QCOMPARE(series, 1);
        QCOMPARE(points, 1000);
        QCOMPARE(busyLegend, QStringLiteral("1 - Know e and D, Busy Times"));
        QCOMPARE(yMax, 1.0);
        QCOMPARE(windowsAfterNone, 0);
        QCOMPARE(calcRuns, 1);
        QCOMPARE(windowsAfterBad, 0);
        QCOMPARE(downName, QStringLiteral("  1 - Downtime model"));
        QCOMPARE(m_ui->MessageTexts().size(), 2);
        QCOMPARE(m_ui->MessageTexts().at(0), Text(50131));
        QVERIFY(m_ui->MessageTexts().at(1).contains(QStringLiteral("3 - Know e and D")));
    }

    // Three task-time models' density plot, for the eye.
    void threeModelDensityPicture() {
        CActivityForm* f = TaskTimeElement({kWeibull, kLognormal, kTriangle}, 0);
        QVERIFY(f);
        int series = 0;
        m_ui->QueueModal(uitest::Script<CTaskTimeCharOptionsDlg>([&](CTaskTimeCharOptionsDlg& d) {
            Select(d, {0, 1, 2});
            QVERIFY(d.OnApply());
            if (auto* c = d.m_pChart.data()) {
                series = c->Data().SeriesCount();
                c->resize(820, 620);
                uitest::GrabWindow(*c, "task-time-density-three.png");
            }
        }));
        Press(f, TaskTimeCtl::Characteristics, TaskTimePage::Applications);
        QCOMPARE(series, 3);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestCharOptions t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_charoptions.moc"
