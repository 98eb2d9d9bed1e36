#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "output/ui/ProgressDlg.h"

using namespace kv;

namespace {

// Records the status texts the windows set and clear.
class StatusLog : public StatusTextSink {
public:
    QStringList log;
    void SetStatusText(StringId id) override { log << QString::number(id.value); }
    void ClearStatusText() override { log << QStringLiteral("clear"); }
};

} // namespace

class TestProgress : public QObject {
    Q_OBJECT

    StatusLog m_status;

private slots:
    void init() {
        m_status.log.clear();
        SetStatusTextSink(&m_status);
    }
    void cleanup() { SetStatusTextSink(nullptr); }

    void barPositionsByTotal() {
        struct Case {
            int total;
            std::vector<int> want; // after steps 1, 2, ...
        } cases[] = {
            {4, {25, 50, 75, 100, 100}},
            {3, {33, 67, 100}},
            {0, {0, 0, 0}},
            {-2, {0, 0}},
            {200, {1, 1, 2}}, // 0.5 rounds up, 1.0, 1.5 rounds up
            {7, {14, 29, 43, 57, 71, 86, 100, 100}},
        };
        for (const Case& c : cases) {
            CTaskProgressDlg dlg;
            QVERIFY(dlg.Start(nullptr, c.total));
            QCOMPARE(dlg.Bar()->value(), 0);
            for (size_t i = 0; i < c.want.size(); ++i) {
                dlg.Step();
                QCOMPARE(dlg.Bar()->value(), c.want[i]);
            }
        }
    }

    void openingSetsStartTextAndStatus() {
        CTaskProgressDlg dlg;
        QVERIFY(dlg.Start(nullptr, 3));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Progress"));
        QCOMPARE(dlg.GetDlgItem<QLineEdit>(1453), dlg.TaskEdit());
        QCOMPARE(dlg.GetDlgItem<QProgressBar>(2700), dlg.Bar());
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Initializing  "));
        QCOMPARE(dlg.m_bStartText, 1);
        QCOMPARE(m_status.log, QStringList{QStringLiteral("56022")});
        // The first step replaces the start text.
        dlg.Step();
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Calculating...  "));
        QCOMPARE(dlg.m_bStartText, 0);
        dlg.SetTask(QStringLiteral("Ranking"));
        dlg.Step();
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Ranking  "));
        // The caret stands between the two blanks.
        QCOMPARE(dlg.TaskEdit()->cursorPosition(), int(QStringLiteral("Ranking ").size()));
    }

    // The bar is painted as it moves, not at every step: a print of 17,544
    // pages on the runner had the window's thread paint the same bar 17,544
    // times (5 s of its processor time); each step still sets the bar.
    void roadElevenBarPaintsOnlyWhereItMoves() {
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++count;
                return false;
            }
        } paints;
        constexpr int kSteps = 5000;
        CTaskProgressDlg dlg;
        QVERIFY(dlg.Start(nullptr, kSteps));
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QApplication::processEvents();
        dlg.Bar()->installEventFilter(&paints);
        for (int k = 1; k <= kSteps; ++k) {
            dlg.Step();
            QCOMPARE(dlg.Bar()->value(), CTaskProgressDlg::Position(k, kSteps));
        }
        // One position in a hundred steps: 100 moves, each painted at most twice.
        QVERIFY2(paints.count <= 2 * 100, qPrintable(QString::number(paints.count)));
        QVERIFY(paints.count >= 100);
    }

    // A task set before the first step stays.
    void earlyTaskTextStays() {
        CTaskProgressDlg dlg;
        dlg.Start(nullptr, 2);
        dlg.SetTask(QStringLiteral("Fitting"));
        dlg.Step();
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Fitting  "));
    }

    void resetKeepsTheTask() {
        CTaskProgressDlg dlg;
        dlg.Start(nullptr, 4);
        dlg.SetTask(QStringLiteral("Phase one"));
        dlg.Step();
        dlg.Step();
        dlg.Reset(2);
        QCOMPARE(dlg.m_nCount, 0);
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Phase one  "));
        dlg.Step();
        QCOMPARE(dlg.Bar()->value(), 50);
    }

    // Enter or Escape clear the status bar and close the window; the object
    // lives on and later calls change nothing visible.
    void escapeClosesTheWindowOnly() {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            m_status.log.clear();
            CTaskProgressDlg dlg;
            dlg.Start(nullptr, 4);
            QTest::keyClick(&dlg, key);
            QVERIFY(!dlg.isVisible());
            QVERIFY(!dlg.IsWindow());
            QCOMPARE(m_status.log, (QStringList{QStringLiteral("56022"), QStringLiteral("clear")}));
            dlg.Step();
            dlg.SetTask(QStringLiteral("later"));
            QVERIFY(!dlg.isVisible());
        }
    }

    void cancelIsPolled() {
        CCancelProgressDlg dlg;
        QVERIFY(dlg.Start(nullptr, 10));
        QCOMPARE(dlg.TemplateId(), 416);
        QCOMPARE(dlg.ShouldContinue(), 1);
        auto* cancel = dlg.GetDlgItem<QPushButton>(1577);
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        ProgressSink& sink = dlg;
        QVERIFY(!sink.Cancelled());
        // A press queued while the computation runs arrives when it polls.
        QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
        QCOMPARE(dlg.ShouldContinue(), 1);
        QVERIFY(sink.Cancelled());
        QCOMPARE(dlg.ShouldContinue(), 0);
        cancel->click();
        QCOMPARE(dlg.ShouldContinue(), 0);
        QVERIFY(dlg.isVisible());
        dlg.Step();
        QCOMPARE(dlg.Bar()->value(), 10);
    }

    // In the window with Cancel, Escape and closing the window stop the work
    // as Cancel does and leave the window to the work; Enter does nothing.
    void escapeInTheCancelWindowStopsTheWorkRoadTen() {
        for (int how = 0; how < 3; ++how) {
            CCancelProgressDlg dlg;
            QVERIFY(dlg.Start(nullptr, 4));
            QTest::keyClick(&dlg, Qt::Key_Return);
            QCOMPARE(dlg.ShouldContinue(), 1);
            if (how == 0)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else if (how == 1)
                dlg.close();
            else
                dlg.GetDlgItem<QPushButton>(1577)->click();
            QCOMPARE(dlg.ShouldContinue(), 0);
            QVERIFY(dlg.isVisible());
            QVERIFY(dlg.IsWindow());
            const ProgressSink& sink = dlg;
            QVERIFY(sink.Cancelled());
        }
    }

    // The engine drives a window through its ProgressSink.
    void engineDrivesThroughTheSink() {
        QWidget owner;
        CTaskProgressDlg dlg(&owner);
        ProgressSink& sink = dlg;
        sink.Start(4);
        QVERIFY(dlg.IsWindow());
        QCOMPARE(dlg.parentWidget(), &owner);
        sink.SetTask("Ranking models");
        sink.Step();
        QCOMPARE(dlg.TaskEdit()->text(), QStringLiteral("Ranking models  "));
        QCOMPARE(dlg.Bar()->value(), 25);
        QVERIFY(!sink.Cancelled());
        sink.Start(2); // a second phase of the same window
        sink.Step();
        QCOMPARE(dlg.Bar()->value(), 50);
        QCOMPARE(m_status.log, QStringList{QStringLiteral("56022")});
    }

    // A window closed with Escape during the first phase stays closed when the
    // engine starts its next phase through the sink (automated fitting starts
    // the ranking phase on the same sink).
    void closedWindowStaysClosedForTheNextPhase() {
        QWidget owner;
        CTaskProgressDlg dlg(&owner);
        ProgressSink& sink = dlg;
        sink.Start(4);
        sink.Step();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        m_status.log.clear();
        sink.Start(6);
        QVERIFY(!dlg.isVisible());
        QVERIFY(!dlg.IsWindow());
        QVERIFY(m_status.log.isEmpty());
        sink.Step();
        QCOMPARE(dlg.m_nTotal, 6);
        QCOMPARE(dlg.m_nCount, 1);
        QVERIFY(!dlg.isVisible());

        CProgressDlg fit(&owner);
        ProgressSink& fitSink = fit;
        fitSink.Start(1);
        QVERIFY(fit.isVisible());
        QTest::keyClick(&fit, Qt::Key_Escape);
        fitSink.Start(1);
        QVERIFY(!fit.isVisible());
    }

    void fittingMessageWindow() {
        CProgressDlg dlg;
        QVERIFY(dlg.Start(nullptr));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.TemplateId(), 487);
        QVERIFY(m_status.log.isEmpty());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QVERIFY(m_status.log.isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgress t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_progress.moc"
