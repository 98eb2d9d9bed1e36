#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

class TestUiServices : public QObject {
    Q_OBJECT
private slots:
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
        const MsgAnswer a = MessageBoxId(nullptr, 90000_sid, MsgIcon::Warning, MsgButtons::YesNo, 1,
                                         {QStringLiteral("/x/help/topic7.html")});
        QCOMPARE(a, MsgAnswer::No);
        QCOMPARE(ui.MessageTexts(),
                 QStringList{QStringLiteral("The help page /x/help/topic7.html could not be opened.")});
        const MessageRequest* m = ui.LastMessage();
        QVERIFY(m);
        QCOMPARE(m->icon, MsgIcon::Warning);
        QCOMPARE(m->buttons, MsgButtons::YesNo);
        QCOMPARE(m->defaultButton, 1);
        QCOMPARE(ui.PendingAnswers(), size_t(0));
    }

    // Without a scripted answer a box gives what Enter would: its default button.
    void emptyQueueAnswersWithTheDefaultButton() {
        ScriptedUiServices ui;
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
        QCOMPARE(ui.HelpTopics(), (std::vector<int>{1, 756}));
        ui.SetOpenDocumentResult(false);
        QVERIFY(!Ui().OpenDocument(QStringLiteral("/p/Users Guide.pdf")));
        QCOMPARE(ui.OpenedDocuments(), QStringList{QStringLiteral("/p/Users Guide.pdf")});
        Ui().SetClipboardText(QStringLiteral("1\t2"));
        QCOMPARE(Ui().ClipboardText(), QStringLiteral("1\t2"));
        QCOMPARE(Ui().NowMs(), qint64(0));
        ui.Advance(2501);
        QCOMPARE(Ui().NowMs(), qint64(2501));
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
        const QRect keepClear(free.center() - QPoint(150, 100), QSize(300, 200));
        QRect shown;
        QTimer poll;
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
        QVERIFY(!shown.isEmpty());
        QVERIFY2(!shown.intersects(keepClear), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(shown.x())
                                                              .arg(shown.y())
                                                              .arg(shown.width())
                                                              .arg(shown.height())));
        QVERIFY(free.contains(shown));
    }

    void desktopClockIsMonotonic() {
        QCOMPARE(InstalledUiServices(), nullptr);
        const qint64 a = Ui().NowMs();
        QTest::qWait(5);
        QVERIFY(Ui().NowMs() >= a + 4);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUiServices t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_uiservices.moc"
