/*
 * Checks the UI services that code reaches through Ui(), both with a ScriptedUiServices standing
 * in and with nothing installed, when the desktop's own services answer. A scripted test queues
 * its answers, makes the calls through Ui() or the message box helpers, then reads back what the
 * object recorded. That object is a local of the test, so its lifetime decides what Ui() returns.
 * The desktop tests need every scripted object gone before they start. One more test measures the
 * column widths of a real file dialog.
 */
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/ui/FileDialogColumns.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

class TestUiServices : public QObject {
    Q_OBJECT
private slots:
    // Installation follows scope: constructing a ScriptedUiServices makes it the one Ui() returns,
    // and destroying it brings back the one before, so instances nest like a stack.
    void installsAndRestores() {
        QCOMPARE(InstalledUiServices(), nullptr);
        {
            ScriptedUiServices outer;
            QCOMPARE(&Ui(), static_cast<UiServices*>(&outer));
            {
                ScriptedUiServices inner;
                QCOMPARE(&Ui(), static_cast<UiServices*>(&inner));
            }
            QCOMPARE(&Ui(), static_cast<UiServices*>(&outer));
        }
        QCOMPARE(InstalledUiServices(), nullptr);
    }

    void messageByIdSubstitutesAndRecords() {
        ScriptedUiServices ui;
        ui.QueueAnswer(MsgAnswer::No);
        // The list entry fills the gap in the text of string 90000. The default button is a
        // zero-based index, so 1 means No here, the same as the queued answer; the check that no
        // answers are pending is what shows that the queue was used.
        const MsgAnswer a = MessageBoxId(nullptr, 90000_sid, MsgIcon::Warning, MsgButtons::YesNo, 1,
                                         {QStringLiteral("/x/help/topic7.html")});
        QCOMPARE(a, MsgAnswer::No);
        QCOMPARE(ui.MessageTexts(),
                 QStringList{QStringLiteral("The help page /x/help/topic7.html could not be opened.")});
        const MessageRequest* m = ui.LastMessage();
        // QVERIFY leaves the test on failure, so the lines below never read through a null
        // pointer.
        QVERIFY(m);
        QCOMPARE(m->icon, MsgIcon::Warning);
        QCOMPARE(m->buttons, MsgButtons::YesNo);
        QCOMPARE(m->defaultButton, 1);
        QCOMPARE(ui.PendingAnswers(), size_t(0));
    }

    // Without a scripted answer a box gives what Enter would: its default button.
    void emptyQueueAnswersWithTheDefaultButton() {
        ScriptedUiServices ui;
        // def counts the box's buttons from zero: 1 in OkCancel is Cancel, 2 in YesNoCancel is
        // Cancel. An index past the last button, such as 7 in YesNo, falls back to the first one,
        // Yes.
        struct Case {
            MsgButtons buttons;
            int def;
            MsgAnswer want;
        } cases[] = {
            {MsgButtons::Ok, 0, MsgAnswer::Ok},
            {MsgButtons::OkCancel, 1, MsgAnswer::Cancel},
            {MsgButtons::YesNo, 0, MsgAnswer::Yes},
            {MsgButtons::YesNoCancel, 2, MsgAnswer::Cancel},
            {MsgButtons::RetryCancel, 0, MsgAnswer::Retry},
            {MsgButtons::YesNo, 7, MsgAnswer::Yes},
        };
        for (const Case& c : cases)
            QCOMPARE(MessageBoxText(nullptr, QStringLiteral("t"), MsgIcon::None, c.buttons, c.def), c.want);
    }

    // A modal handler may itself open a message box and a nested dialog; the
    // queues are played out in order.
    void nestedModalChainPlaysInOrder() {
        ScriptedUiServices ui;
        QDialog options;
        options.setObjectName(QStringLiteral("options"));
        QDialog ties;
        ties.setObjectName(QStringLiteral("ties"));
        QStringList order;
        // This handler is still running when it starts the run of ties, so that inner run must
        // take the second queued handler, not this one again. The inner run returns Accepted,
        // which is 1 and becomes the last entry of order.
        ui.QueueModal([&](QDialog* d) {
            order << d->objectName();
            if (MessageBoxText(d, QStringLiteral("Tie?"), MsgIcon::Warning, MsgButtons::YesNo) ==
                MsgAnswer::Yes)
                order << QString::number(Ui().RunModal(&ties));
            return int(QDialog::Accepted);
        });
        ui.QueueAnswer(MsgAnswer::Yes);
        ui.QueueModal([&](QDialog* d) {
            order << d->objectName();
            return int(QDialog::Accepted);
        });
        QCOMPARE(Ui().RunModal(&options), int(QDialog::Accepted));
        QCOMPARE(order,
                 (QStringList{QStringLiteral("options"), QStringLiteral("ties"), QStringLiteral("1")}));
        // The run of ties ends first, yet options is listed first: a dialog is recorded before its
        // handler runs.
        QCOMPARE(ui.ModalDialogs(), (QStringList{QStringLiteral("options"), QStringLiteral("ties")}));
        // Nothing queued: a modal run is cancelled, as if the user pressed Escape.
        QCOMPARE(Ui().RunModal(&options), IDCANCEL);
    }

    void filesHelpDocumentsClipboardAndClock() {
        ScriptedUiServices ui;
        ui.QueueOpenFileName(QStringLiteral("/tmp/a.kvp"));
        QCOMPARE(Ui().GetOpenFileName(nullptr, QStringLiteral("Open"), {}, {}), QStringLiteral("/tmp/a.kvp"));
        QCOMPARE(Ui().GetOpenFileName(nullptr, QStringLiteral("Open"), {}, {}), QString());
        QCOMPARE(Ui().GetSaveFileName(nullptr, QStringLiteral("Save"), {}, {}), QString());
        QVERIFY(!Ui().ChoosePrinter(nullptr, nullptr));
        Ui().ShowHelp(1);
        Ui().ShowHelpSearch();
        Ui().ShowHelp(756);
        // A help search is not a topic, so it shows up among the calls but not here.
        QCOMPARE(ui.HelpTopics(), (std::vector<int>{1, 756}));
        ui.SetOpenDocumentResult(false);
        QVERIFY(!Ui().OpenDocument(QStringLiteral("/p/Users Guide.pdf")));
        // The document is recorded even though opening it was scripted to fail.
        QCOMPARE(ui.OpenedDocuments(), QStringList{QStringLiteral("/p/Users Guide.pdf")});
        Ui().SetClipboardText(QStringLiteral("1\t2"));
        QCOMPARE(Ui().ClipboardText(), QStringLiteral("1\t2"));
        QCOMPARE(Ui().NowMs(), qint64(0));
        ui.Advance(2501);
        QCOMPARE(Ui().NowMs(), qint64(2501));
        // Calls keeps one sequence across the different services. Both open requests are in it,
        // the answered and the unanswered one, while clipboard and clock use leave no entry.
        QStringList kinds;
        for (const auto& c : ui.Calls())
            kinds << c.kind;
        QCOMPARE(kinds.join(QLatin1Char(',')),
                 QStringLiteral("open,open,save,printer,help,search,help,document"));
    }

    // The desktop clock runs forwards.
    // The desktop's box, given a part of the screen to keep clear of, stands
    // beside it once it is shown at its own size.
    void desktopMessageStandsClearOfWhatItIsGiven() {
        QCOMPARE(InstalledUiServices(), nullptr);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        // The area sits mid-screen, where a centred box would overlap it. With 1920x1080 free at
        // the origin, the centre is (959,539) and the area starts at (809,439).
        const QRect keepClear(free.center() - QPoint(150, 100), QSize(300, 200));
        QRect shown;
        QTimer poll;
        // MessageBox does not return until the box is closed, so the timer has to measure and
        // close it from inside that wait. Ticks that come before the box is visible do nothing,
        // and the geometry is read before accept() hides it.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            shown = box->frameGeometry();
            box->accept();
        });
        poll.start(10);
        MessageRequest r;
        r.text = QStringLiteral("The entered value is not within the range of acceptable values.");
        r.keepClear = keepClear;
        Ui().MessageBox(nullptr, r);
        poll.stop();
        // A null rectangle intersects nothing, so without this the next check would pass with no
        // box measured.
        QVERIFY(!shown.isEmpty());
        QVERIFY2(!shown.intersects(keepClear), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(shown.x())
                                                              .arg(shown.y())
                                                              .arg(shown.width())
                                                              .arg(shown.height())));
        QVERIFY(free.contains(shown));
    }

    // The Open dialog's list, in a dialog of its usual size, shows its size
    // and type columns whole beside the names, inside the screen.
    void openDialogShowsItsColumnsWhole() {
        QTemporaryDir dir;
        for (const char* name :
             {"arrivals per quarter hour, gate 3, weekdays of 2025.kvd", "b.kvp", "c.txt"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(123456, 'x'));
        }
        QFileDialog dlg(nullptr, QStringLiteral("Open"), dir.path(), QStringLiteral("All files (*)"));
        // Only Qt's own dialog has the child tree view looked up below; a native one would not.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        KeepFileColumnsWhole(&dlg);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* tree = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree);
        // The file model reads the directory in the background, so the rows arrive some time after
        // the dialog is shown.
        QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 3);
        QHeaderView* header = tree->header();
        // Lists the columns that are cut, empty when all are whole. Column 0, the names, is left
        // out because it may be shortened. In a viewport 600 wide, a column at 520 with width 90
        // ends at 610 and counts as cut.
        const auto whole = [&] {
            QStringList cut;
            for (int c = 1; c < header->count(); ++c) {
                if (header->isSectionHidden(c)) continue;
                const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
                // A column needs the wider of its heading and its contents. The cast is there
                // because QTreeView makes sizeHintForColumn protected, while the base class has it
                // public.
                const int want = std::max(header->sectionSizeHint(c),
                                          static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(c));
                if (right > tree->viewport()->width() || header->sectionSize(c) < want)
                    cut << QStringLiteral("%1: %2 px of %3 at %4 in %5")
                               .arg(tree->model()->headerData(c, Qt::Horizontal).toString())
                               .arg(header->sectionSize(c))
                               .arg(want)
                               .arg(header->sectionViewportPosition(c))
                               .arg(tree->viewport()->width());
            }
            return cut.join(QLatin1String("; "));
        };
        QTRY_VERIFY2(whole().isEmpty(), qPrintable(whole()));
        // The columns must not be made to fit by growing the dialog beyond the screen.
        if (const QScreen* s = dlg.screen()) QVERIFY(dlg.width() <= s->availableGeometry().width());
    }

    void desktopClockIsMonotonic() {
        QCOMPARE(InstalledUiServices(), nullptr);
        const qint64 a = Ui().NowMs();
        QTest::qWait(5);
        // One millisecond of slack is left under the 5 ms wait: after a reading of 100, 104 is
        // enough.
        QVERIFY(Ui().NowMs() >= a + 4);
    }
};

// The QApplication has to exist before any test creates a widget or asks for the screen. qExec
// returns the number of failures, which becomes the exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUiServices t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uiservices.moc"
