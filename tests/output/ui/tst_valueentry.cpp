/*
 * Drives the value entry dialogs (real, whole-number and whole-number with a recommendation), the
 * print margins dialog that opens the real one, and the placing of a message box beside a grid. A
 * test sets a dialog's members first, then fills its grid with OnInitDialog or DoModal, types into
 * the entry row, presses OK and compares the result code, the members and the messages. Where
 * ScriptedUiServices is used, it is created before the dialogs, records messages and help topics,
 * and answers modal runs from a queue that must be filled before the run starts. Two tests go
 * without it: one runs real modal loops, the other checks plain geometry.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/NumberText.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/UiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// Both the real and the whole-number dialog refuse with this one text, for values out of bounds
// and also for text that is no number.
const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");
// Told by the whole-number dialog before it checks the bounds, so one entry can raise this message
// and then the range message.
const QString kTruncated = QStringLiteral("The real value entered will be truncated.");

// Types the three texts into the entry row and presses OK.
void EnterReal(CEnterValueDlg& dlg, const QString& m, const QString& k, const QString& e) {
    // Grid cells count from 1. Columns 4, 5 and 6 of the entry row hold the number, the exponent
    // marker and the exponent.
    dlg.Grid()->SetCellText(6, 4, m);
    dlg.Grid()->SetCellText(6, 5, k);
    dlg.Grid()->SetCellText(6, 6, e);
    // Buttons are found by object name, which is the command id as text: "1" is OK and "2" is
    // Cancel. The click is handled before it returns, so callers can read dlg.result() at once.
    dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
}

// The row is a parameter because the dialog with a recommendation has one row more, which moves
// its entry row from 6 to 7. A whole number needs just the cell in column 4.
void EnterInteger(CEnterIntegerDlg& dlg, int row, const QString& text) {
    dlg.Grid()->SetCellText(row, 4, text);
    dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
}

// Both column ends are included: columns 3 to 6 of a bound's row give four texts, namely the sign,
// the number, the marker and the exponent.
QStringList RowTexts(GridCtrl* g, int row, int firstCol, int lastCol) {
    QStringList out;
    for (int c = firstCol; c <= lastCol; ++c)
        out << g->CellText(row, c);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. The class has no members, so nothing carries over
// from one test to the next.
class TestValueEntry : public QObject {
    Q_OBJECT
private slots:
    void realDialogShowsBoundsCurrentAndEntryRows() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        dlg.m_strLabel = QStringLiteral("Shape parameter");
        dlg.m_lower = 0;
        // The strict flag picks the sign shown and whether the bound itself is accepted: 0 gives
        // "at least" here, and 1 on the upper bound below gives "<".
        dlg.m_bLowerStrict = 0;
        dlg.m_upper = 1;
        dlg.m_bUpperStrict = 1;
        // The current value is handed over as three ready texts. Single blanks for marker and
        // exponent mean a number written without an exponent.
        dlg.m_strMantissa = QStringLiteral("2.50000");
        dlg.m_strExpMark = QStringLiteral(" ");
        dlg.m_strExponent = QStringLiteral(" ");
        // Called directly, this fills the grid from the members without a modal run, so the
        // members have to be set before it.
        dlg.OnInitDialog();
        GridCtrl* g = dlg.Grid();
        QCOMPARE(dlg.LabelEdit()->text(), QStringLiteral("Shape parameter"));
        QVERIFY(dlg.LabelEdit()->isReadOnly());
        QCOMPARE(RowTexts(g, 2, 3, 6), (QStringList{QStringLiteral("\u2265"), QStringLiteral("0.00000"),
                                                    QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(RowTexts(g, 3, 3, 6), (QStringList{QStringLiteral("<"), QStringLiteral("1.00000"),
                                                    QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(RowTexts(g, 4, 4, 6),
                 (QStringList{QStringLiteral("2.50000"), QStringLiteral(" "), QStringLiteral(" ")}));
        // A blank marker becomes "e" with exponent 0 in the entry row.
        QCOMPARE(RowTexts(g, 6, 4, 6),
                 (QStringList{QStringLiteral("2.50000"), QStringLiteral("e"), QStringLiteral("0")}));
        QCOMPARE(g->CellText(2, 2), QStringLiteral("Acceptable values"));
        QCOMPARE(g->CellText(4, 2), QStringLiteral("Current"));
        QCOMPARE(g->CellText(6, 2), QStringLiteral("New"));
        // Only the entry row can be typed into.
        QVERIFY(g->Model()->flags(g->Model()->index(5, 3)) & Qt::ItemIsEditable);
        // Model indexes count from 0 and grid cells from 1: (5, 3) above is row 6, column 4, the
        // new number, while (3, 3) is row 4, column 4, the current one.
        QVERIFY(!(g->Model()->flags(g->Model()->index(3, 3)) & Qt::ItemIsEditable));
        // With this flag the entry row starts from zero instead of the current value. The second
        // OnInitDialog refills the same grid, and the "Current" row must still read 2.50000.
        dlg.m_bInitZero = 1;
        dlg.OnInitDialog();
        QCOMPARE(RowTexts(g, 6, 4, 6),
                 (QStringList{QStringLiteral("0.00000"), QStringLiteral("e"), QStringLiteral("0")}));
        QCOMPARE(g->CellText(4, 4), QStringLiteral("2.50000"));
    }

    // The rows are tried against the range from 0 (included) to 1 (excluded). The value column is
    // read for accepted rows alone; in refused rows its 0.0 is a filler.
    void realDialogAcceptsAndRefusesAtTheBounds_data() {
        QTest::addColumn<QString>("mantissa");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("0 equals the lower bound") << "0"
                                                  << "e"
                                                  << "0" << true << 0.0;
        QTest::newRow("1 equals the strict upper bound") << "1"
                                                         << "e"
                                                         << "0" << false << 0.0;
        QTest::newRow("0.999") << "0.999"
                               << "e"
                               << "0" << true << 0.999;
        // The number and exponent cells are combined before the bounds are checked: 9.99 x 10^-1 =
        // 0.999 is below 1, although 9.99 by itself would be refused.
        QTest::newRow("9.99 e -1") << "9.99"
                                   << "e"
                                   << "-1" << true << 0.999;
        QTest::newRow("below the lower bound") << "-0.001"
                                               << "e"
                                               << "0" << false << 0.0;
        // An empty number must not be read as 0, which this range would accept.
        QTest::newRow("empty") << ""
                               << "e"
                               << "0" << false << 0.0;
        QTest::newRow("letters") << "abc"
                                 << "e"
                                 << "0" << false << 0.0;
        // The number alone, 0.5, would be in range, so this row shows that an unreadable exponent
        // refuses the entry as a whole.
        QTest::newRow("exponent letters") << "0.5"
                                          << "e"
                                          << "x" << false << 0.0;
    }
    void realDialogAcceptsAndRefusesAtTheBounds() {
        QFETCH(QString, mantissa);
        QFETCH(QString, marker);
        QFETCH(QString, exponent);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        dlg.m_lower = 0;
        dlg.m_bLowerStrict = 0;
        dlg.m_upper = 1;
        dlg.m_bUpperStrict = 1;
        // A value outside the range from 0 to 1 cannot come from an accepted entry, so finding -7
        // afterwards proves that a refusal stored nothing.
        dlg.m_value = -7;
        dlg.m_strMantissa = QStringLiteral("0.50000");
        dlg.m_strExpMark = dlg.m_strExponent = QStringLiteral(" ");
        // The queued function plays the user: it runs when DoModal opens the dialog, and the
        // result code it returns ends the run. It has to be queued before DoModal is called.
        ui.QueueModal([&](QDialog*) {
            EnterReal(dlg, mantissa, marker, exponent);
            if (dlg.result() != IDOK) {
                // Refused: the message, and the dialog is still waiting; cancel it.
                dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
            }
            return dlg.result();
        });
        const int result = dlg.DoModal();
        QCOMPARE(result == IDOK, accepted);
        if (accepted) {
            QVERIFY(ui.MessageTexts().isEmpty());
            QCOMPARE(dlg.m_value, value);
        } else {
            // Exactly one message is expected; pressing Cancel after the refusal must not add
            // another.
            QCOMPARE(ui.MessageTexts(), QStringList{k49010});
            QCOMPARE(ui.LastMessage()->icon, MsgIcon::None);
            // Nothing stored.
            QCOMPARE(dlg.m_value, -7.0);
            QCOMPARE(dlg.m_strMantissa, QStringLiteral("0.50000"));
        }
    }

    // Checks the way back from value to texts: 1.5 x 10^3 = 1500 is stored as "1,500.00000" with a
    // blank marker and exponent, not in the form it was typed. No bounds are set, so the dialog's
    // initial ones must admit 1500.
    void realDialogReturnsTheAcceptedValueAsThreeTexts() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        dlg.OnInitDialog();
        EnterReal(dlg, QStringLiteral("1.5"), QStringLiteral("e"), QStringLiteral("3"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_value, 1500.0);
        QCOMPARE(dlg.m_strMantissa, QStringLiteral("1,500.00000"));
        QCOMPARE(dlg.m_strExpMark, QStringLiteral(" "));
        QCOMPARE(dlg.m_strExponent, QStringLiteral(" "));
    }

    // With the exponent cell at -5 (the current value 1e-5), "1e-30" typed
    // into the number cell is 1e-30 and the exponent cell follows it; it
    // used to give 1e-35 without a word (and "1e-300" 1e-305).  A number
    // below the smallest double is refused with the range message.
    void typedExponentIsPartOfTheValue() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        dlg.m_strLabel = QStringLiteral("Scale parameter");
        dlg.m_lower = 0;
        dlg.m_bLowerStrict = 1;
        std::string m, k, e;
        // Splits 1e-5 into the three texts a caller would pass, which puts -5 into the exponent
        // cell; the queued function checks that before it types anything.
        FormatRealParts(1e-5, m, k, e);
        dlg.m_strMantissa = QStr(m);
        dlg.m_strExpMark = QStr(k);
        dlg.m_strExponent = QStr(e);
        dlg.m_value = 1e-5;
        ui.QueueModal([&](QDialog*) {
            GridCtrl* g = dlg.Grid();
            // Inside this function a failed condition is reported by returning IDCANCEL, which
            // makes the DoModal comparison below fail. QCOMPARE and QVERIFY leave with a plain
            // return, which a lambda returning a value cannot use.
            if (g->CellText(6, 6) != QStringLiteral("-5")) return IDCANCEL;
            const auto typeAndOk = [&](const QString& number) {
                g->SetCellText(6, 4, number);
                dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
            };
            // 1e-400 is too small for a double and would become 0. It has to be refused with the
            // dialog left open, so that the next number can be typed in the same run.
            for (const char* refused : {"1e-400"}) {
                typeAndOk(QString::fromLatin1(refused));
                if (dlg.result() == IDOK) return IDCANCEL;
            }
            typeAndOk(QStringLiteral("1e-30"));
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        // One message for two entries: 1e-400 was refused and 1e-30 went through silently.
        QCOMPARE(ui.MessageTexts(), (QStringList{k49010}));
        QCOMPARE(dlg.m_value, 1e-30);
        // The three texts must follow the typed exponent; -5 left in the exponent cell would show
        // a different number from the one stored.
        QCOMPARE(dlg.m_strMantissa, QStringLiteral("1.00000"));
        QCOMPARE(dlg.m_strExpMark, QStringLiteral("e"));
        QCOMPARE(dlg.m_strExponent, QStringLiteral("-30"));
    }

    void unboundedLowerShowsMinusInfinity() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        // A lower bound of this size stands for no bound at all, so it is shown as "-infinity" and
        // not in digits.
        dlg.m_lower = -1.1e99;
        dlg.m_bLowerStrict = 0; // the sign is ">" whatever the strictness
        dlg.m_upper = 100;
        dlg.m_bUpperStrict = 0;
        dlg.OnInitDialog();
        QCOMPARE(dlg.Grid()->CellText(2, 3), QStringLiteral(">"));
        QCOMPARE(dlg.Grid()->CellText(2, 4), QStringLiteral("-infinity"));
        QCOMPARE(dlg.Grid()->CellText(3, 3), QStringLiteral("\u2264"));
        // -3 x 10^97 lies above -1.1e99, so a very large negative number is still accepted.
        EnterReal(dlg, QStringLiteral("-3"), QStringLiteral("e"), QStringLiteral("97"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_value, -3e97);
    }

    // Unlike the tests that set cells directly, this one types through the grid's open editor, so
    // it covers the selection of the old text and what the Enter key does.
    void typingAndEnterInTheGridActAsOk() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        dlg.m_lower = 0;
        dlg.m_upper = 10;
        dlg.m_strMantissa = QStringLiteral("2.50000");
        dlg.m_strExpMark = dlg.m_strExponent = QStringLiteral(" ");
        dlg.OnInitDialog();
        // The dialog is shown without a modal run, so nothing has to be queued; the result and the
        // visibility are read straight from it.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        kv::uitest::GrabWindow(dlg, "enter_value_dialog.png");
        // The editor is open on the mantissa of the entry row, its text selected.
        QTRY_VERIFY(dlg.Grid()->Editor());
        QCOMPARE(dlg.Grid()->ActiveRow(), 6);
        QCOMPARE(dlg.Grid()->ActiveCol(), 4);
        // The keys replace the selected "2.50000". Without the selection they would be added to
        // the old text and 7.25 would not come out.
        QTest::keyClicks(dlg.Grid()->Editor(), QStringLiteral("7.25"));
        // One Enter has to do two things in order: put the editor's text into the cell, then act
        // as OK on it.
        QTest::keyClick(dlg.Grid()->Editor(), Qt::Key_Return);
        QCOMPARE(dlg.result(), IDOK);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.m_value, 7.25);
        QVERIFY(ui.MessageTexts().isEmpty());
    }

    // A refused value leaves the keyboard in the entry row, its text
    // selected, so the next number typed and Enter replace it (both dialogs).
    void refusedEntryKeepsTheKeyboardInTheNewRow() {
        ScriptedUiServices ui;
        // Plays one refusal and one correction on either dialog. It takes the common base class,
        // and the caller passes the entry row, a number beyond the upper bound and one within it.
        const auto retype = [&](CValueEntryDlgBase& dlg, int row, const char* bad, const char* good) {
            dlg.OnInitDialog();
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QTRY_VERIFY(dlg.Grid()->Editor());
            QTest::keyClicks(dlg.Grid()->Editor(), QString::fromLatin1(bad));
            QTest::keyClick(dlg.Grid()->Editor(), Qt::Key_Return);
            QVERIFY(dlg.isVisible());
            // value(0) gives an empty string when there is no message, so a missing refusal shows
            // up as a failed comparison and not as an access beyond the list.
            QCOMPARE(ui.MessageTexts().value(0), k49010);
            QTRY_VERIFY(dlg.Grid()->Editor() && dlg.focusWidget() == dlg.Grid()->Editor());
            QCOMPARE(dlg.Grid()->ActiveRow(), row);
            QCOMPARE(dlg.Grid()->ActiveCol(), 4);
            // The refused text stays and is selected. If the selection were missing, typing "7"
            // after "70" would make "707" or the like, which is refused again.
            QCOMPARE(dlg.Grid()->Editor()->selectedText(), QString::fromLatin1(bad));
            QTest::keyClicks(dlg.Grid()->Editor(), QString::fromLatin1(good));
            QTest::keyClick(dlg.Grid()->Editor(), Qt::Key_Return);
            QCOMPARE(dlg.result(), IDOK);
            // Empties the recorded messages, so that the check of the first message for the second
            // dialog cannot be met by the first dialog's refusal.
            ui.ClearCalls();
        };
        CEnterValueDlg real;
        real.m_lower = 0;
        real.m_upper = 10;
        real.m_strMantissa = QStringLiteral("2.50000");
        real.m_strExpMark = real.m_strExponent = QStringLiteral(" ");
        // 70 is above the upper bound of 10 and 7 is within it; the whole-number run below does
        // the same with 420 and 42 against 100.
        retype(real, 6, "70", "7");
        QCOMPARE(real.m_value, 7.0);

        CEnterIntegerDlg whole;
        whole.m_nLower = 1;
        whole.m_nUpper = 100;
        whole.m_strValue = QStringLiteral("5");
        retype(whole, 6, "420", "42");
        QCOMPARE(whole.m_nValue, 42);
    }

    // Run as the program runs it, in a real modal loop: the keyboard is in
    // the entry row from the start, so a number typed at the window and
    // Enter give the new value (for the real and the whole-number dialog).
    void typedNumberAndEnterInARealModalRun() {
        // With scripted services installed DoModal would be answered from their queue. This test
        // needs the real modal loop, so it first makes sure that none are in place.
        QVERIFY(InstalledUiServices() == nullptr);
        const auto type = [](QDialog* d, const char* keys) {
            // The timer is started before DoModal, which blocks; it fires once the dialog's own
            // event loop runs. Passing the dialog as context drops the call if the dialog is gone
            // by then.
            QTimer::singleShot(0, d, [d, keys] {
                // If the window does not become active, the dialog is rejected so that DoModal
                // returns and the test fails instead of hanging.
                if (!QTest::qWaitForWindowActive(d)) return d->reject();
                QTest::qWait(20);
                for (const char* k = keys; *k; ++k)
                    QTest::keyClick(d->windowHandle(), *k);
                QTest::keyClick(d->windowHandle(), Qt::Key_Return);
                if (d->isVisible()) d->reject(); // Enter did not end it
            });
        };
        CEnterValueDlg real;
        real.m_lower = 0;
        real.m_upper = 10;
        real.m_strMantissa = QStringLiteral("2.50000");
        real.m_strExpMark = real.m_strExponent = QStringLiteral(" ");
        type(&real, "7.25");
        QCOMPARE(real.DoModal(), IDOK);
        QCOMPARE(real.m_value, 7.25);

        CEnterIntegerDlg whole;
        whole.m_nLower = 1;
        whole.m_nUpper = 100;
        whole.m_strValue = QStringLiteral("5");
        type(&whole, "42");
        QCOMPARE(whole.DoModal(), IDOK);
        QCOMPARE(whole.m_nValue, 42);
    }

    // The number columns hold the longest texts their bounds can have (a
    // mantissa below a million with sign, grouping and five decimals; the
    // largest whole number), and a long label shows from its beginning.
    void numbersAndLabelAreShownWhole() {
        ScriptedUiServices ui;
        // Tells whether a cell's text fits its column. The margin is the space Qt's item views
        // keep on both sides of a text, the focus frame margin plus one pixel each. Grid columns
        // count from 1 and columnWidth from 0, hence col - 1.
        auto fits = [](GridCtrl* g, int row, int col) {
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            return g->fontMetrics().horizontalAdvance(g->CellText(row, col)) + margin <=
                   g->columnWidth(col - 1);
        };
        CEnterValueDlg real;
        real.m_strLabel =
            QStringLiteral("Lower limit of the range of the random variable, in the data's own units");
        // Just inside a million in magnitude, the number is still written out without an exponent,
        // which gives the long text "-999,998.50000".
        real.m_lower = -999998.5;
        real.m_upper = -888888.25;
        real.m_strMantissa = QStringLiteral("-999,000.00000");
        real.m_strExpMark = real.m_strExponent = QStringLiteral(" ");
        real.OnInitDialog();
        QCOMPARE(real.Grid()->CellText(2, 4), QStringLiteral("-999,998.50000"));
        // Rows 2 and 3 hold the bounds, 4 the current value and 6 the new one.
        for (int row : {2, 3, 4, 6})
            QVERIFY2(fits(real.Grid(), row, 4), qPrintable(real.Grid()->CellText(row, 4)));
        QVERIFY(fits(real.Grid(), 2, 2));
        // The cursor at position 0 keeps the start of a long label in view; at the end, the line
        // edit would scroll to the label's last words.
        QCOMPARE(real.LabelEdit()->cursorPosition(), 0);

        CEnterIntegerExDlg whole;
        // One less in magnitude than 2147483646, which reads as "infinity" when it is a plain
        // bound. These limits are therefore written in digits and take the most room.
        whole.m_nLower = -2147483645;
        whole.m_nUpper = 2147483645;
        whole.m_nRecommended = -2000000000;
        whole.m_strValue = QStringLiteral("-2,100,000,000");
        whole.OnInitDialog();
        QCOMPARE(whole.Grid()->CellText(2, 4), QStringLiteral("-2,147,483,645"));
        // The "Recommended" row is number 5 here, so the new value is in row 7.
        for (int row : {2, 3, 4, 5, 7})
            QVERIFY2(fits(whole.Grid(), row, 4), qPrintable(whole.Grid()->CellText(row, 4)));
        QVERIFY(fits(whole.Grid(), 5, 2));
    }

    // The bounds a dialog enforces are told in the digits that make them
    // exact, whole in their column and inside the grid: a limit below a
    // minimum of 999,999,549.77 read "< 10.00000 e 8" and then refused
    // 999,999,600 without telling why.
    void boundsLargeMagnitudesAreToldExactly() {
        ScriptedUiServices ui;
        CEnterValueDlg dlg;
        // This is 1.0000001e-9. With the usual five decimals it would read 1.00000 e -9, a
        // different bound, so seven decimals must be shown.
        dlg.m_lower = 1e-9 * (1 + 1e-7);
        dlg.m_bLowerStrict = 0;
        // In five decimals 9.9999954977 e 8 would round up to 10.00000 e 8 and name a limit above
        // the real one.
        dlg.m_upper = 999999549.77;
        dlg.m_bUpperStrict = 1;
        dlg.m_strMantissa = QStringLiteral("9.99999");
        dlg.m_strExpMark = QStringLiteral("e");
        dlg.m_strExponent = QStringLiteral("8");
        dlg.OnInitDialog();
        GridCtrl* g = dlg.Grid();
        QCOMPARE(RowTexts(g, 2, 3, 6), (QStringList{QString::fromUtf8("\u2265"), QStringLiteral("1.0000001"),
                                                    QStringLiteral("e"), QStringLiteral("-9")}));
        QCOMPARE(RowTexts(g, 3, 3, 6), (QStringList{QStringLiteral("<"), QStringLiteral("9.9999954977"),
                                                    QStringLiteral("e"), QStringLiteral("8")}));
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        int columns = 0;
        for (int c = 1; c <= g->Cols(); ++c)
            columns += g->columnWidth(c - 1);
        // The wider number column must not push the exponent columns out of view, so the grid has
        // to be at least as wide as its columns together.
        QVERIFY(g->width() >= columns);
        for (int row : {2, 3})
            QVERIFY2(g->fontMetrics().horizontalAdvance(g->CellText(row, 4)) + margin <= g->columnWidth(3),
                     qPrintable(g->CellText(row, 4)));
        ui.QueueModal([&](QDialog*) {
            // 9.999996 e 8 is 999,999,600, about 50 above the limit, and must be refused. The
            // second entry, 999,999,549.7699, is 0.0001 below the limit and is accepted; its blank
            // marker and exponent are read as no exponent.
            EnterReal(dlg, QStringLiteral("9.999996"), QStringLiteral("e"), QStringLiteral("8"));
            if (dlg.result() != IDOK)
                EnterReal(dlg, QStringLiteral("999,999,549.7699"), QStringLiteral(" "), QStringLiteral(" "));
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(ui.MessageTexts(), QStringList{k49010});
        QCOMPARE(dlg.m_value, 999999549.7699);
    }

    void helpTopics() {
        ScriptedUiServices ui;
        CEnterValueDlg a;
        CEnterIntegerDlg b;
        CEnterIntegerExDlg c;
        // "1587" is the Help button. It is pressed without OnInitDialog, so it must exist as soon
        // as the dialog is constructed, and the topics are recorded in the order of the clicks.
        for (QDialog* d : std::initializer_list<QDialog*>{&a, &b, &c})
            d->findChild<QPushButton*>(QStringLiteral("1587"))->click();
        QCOMPARE(ui.HelpTopics(), (std::vector<int>{5002, 5000, 5001}));
        QCOMPARE(a.windowTitle(), QStringLiteral("Enter a Value"));
        QCOMPARE(c.windowTitle(), QStringLiteral("Enter a Value"));
    }

    void integerDialogTruncatesThenChecksTheBounds() {
        ScriptedUiServices ui;
        CEnterIntegerDlg dlg;
        dlg.m_nLower = 1;
        dlg.m_bLowerStrict = 0;
        dlg.m_nUpper = 10;
        dlg.m_bUpperStrict = 1;
        dlg.m_strValue = QStringLiteral("5");
        dlg.OnInitDialog();
        QCOMPARE(RowTexts(dlg.Grid(), 2, 3, 4), (QStringList{QStringLiteral("\u2265"), QStringLiteral("1")}));
        QCOMPARE(RowTexts(dlg.Grid(), 3, 3, 4), (QStringList{QStringLiteral("<"), QStringLiteral("10")}));
        QCOMPARE(dlg.Grid()->CellText(4, 4), QStringLiteral("5"));
        QCOMPARE(dlg.Grid()->CellText(6, 4), QStringLiteral("5"));

        // 10.5 is truncated to 10, which the strict upper bound refuses.
        EnterInteger(dlg, 6, QStringLiteral("10.5"));
        QVERIFY(dlg.result() != IDOK);
        // The order matters: the truncation is told first, and then the truncated 10 is checked,
        // not the typed 10.5.
        QCOMPARE(ui.MessageTexts(), (QStringList{kTruncated, k49010}));
        QCOMPARE(ui.Calls().front().message.icon, MsgIcon::Information);
        QCOMPARE(dlg.m_strValue, QStringLiteral("5"));
        // The same dialog is used again, so the two recorded messages are cleared before the next
        // entry is judged by its own.
        ui.ClearCalls();

        EnterInteger(dlg, 6, QStringLiteral("7.6"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(ui.MessageTexts(), QStringList{kTruncated});
        // The fraction is dropped and not rounded: 7.6 gives 7. The stored text and the entry cell
        // are rewritten to match.
        QCOMPARE(dlg.m_nValue, 7);
        QCOMPARE(dlg.m_strValue, QStringLiteral("7"));
        QCOMPARE(dlg.Grid()->CellText(6, 4), QStringLiteral("7"));
    }

    // The range message of both dialogs stands clear of the grid whose
    // "Acceptable values" rows it refers to.
    void rangeMessageStandsClearOfTheBounds() {
        ScriptedUiServices ui;
        CEnterValueDlg real;
        real.m_lower = 0;
        real.m_upper = 1;
        real.m_bUpperStrict = 1;
        real.m_strMantissa = QStringLiteral("0.50000");
        real.m_strExpMark = real.m_strExponent = QStringLiteral(" ");
        real.OnInitDialog();
        // The dialog has to be on the screen, because the rectangle the message keeps clear of is
        // given in screen coordinates.
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        EnterReal(real, QStringLiteral("2"), QStringLiteral(" "), QStringLiteral(" "));
        CEnterIntegerDlg whole;
        whole.m_nLower = 1;
        whole.m_nUpper = 10;
        whole.m_strValue = QStringLiteral("5");
        whole.OnInitDialog();
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whole));
        EnterInteger(whole, 6, QStringLiteral("12"));
        QCOMPARE(ui.MessageTexts(), (QStringList{k49010, k49010}));
        // One message per dialog was recorded, in the order of the entries, so grid i belongs to
        // call i.
        const QWidget* grids[] = {real.Grid(), whole.Grid()};
        for (size_t i = 0; i < 2; ++i) {
            // The expected rectangle is the grid's own area moved to screen coordinates; it is
            // compared exactly, so the message must be given the grid and not the whole dialog.
            const QRect bounds(grids[i]->mapToGlobal(QPoint(0, 0)), grids[i]->size());
            QVERIFY(!bounds.isEmpty());
            QCOMPARE(ui.Calls()[i].message.keepClear, bounds);
        }
    }

    // Where a box stands beside the part of the screen it keeps clear of.
    void messageBoxPosition_data() {
        // The points follow from centring the box on the part and leaving 8 pixels between them.
        // In the first row y = 100 + 60 + 8 = 168. QRect's right edge is 400 + 300 - 1 = 699, the
        // centre (400 + 699) / 2 rounds down to 549, and x = 549 - 100 = 449.
        QTest::addColumn<QRect>("keepClear");
        QTest::addColumn<QPoint>("expected");
        // A 200 x 100 box on a 1000 x 800 screen.
        QTest::newRow("below") << QRect(400, 100, 300, 60) << QPoint(449, 168);
        // Centred, the box would start at 949 - 100 = 849 and end beyond 1000, so it is moved left
        // to 1000 - 200 = 800.
        QTest::newRow("below, slid left onto the screen") << QRect(900, 100, 100, 60) << QPoint(800, 168);
        // Below, the box would reach 768 + 100 = 868, past the height of 800, so it stands above:
        // 700 - 100 - 8 = 592.
        QTest::newRow("above near the bottom") << QRect(400, 700, 300, 60) << QPoint(449, 592);
        // The part leaves 50 pixels above and below, too few for a height of 100. The box goes
        // beside it at 100 + 300 + 8 = 408, centred in height at 399 - 50 = 349.
        QTest::newRow("to the right of a tall part") << QRect(100, 50, 300, 700) << QPoint(408, 349);
        // The part ends at the right edge of the screen, so the left side is used: 700 - 200 - 8 =
        // 492.
        QTest::newRow("to the left of a tall part") << QRect(700, 50, 300, 700) << QPoint(492, 349);
        // No side has room, so the box stays on the screen and covers part of the area: y = 800 -
        // 100 = 700, centred at 499 - 100 = 399.
        QTest::newRow("no room: bottom edge") << QRect(0, 50, 1000, 700) << QPoint(399, 700);
    }
    void messageBoxPosition() {
        QFETCH(QRect, keepClear);
        QFETCH(QPoint, expected);
        const QRect screen(0, 0, 1000, 800);
        const QPoint at = MessageBoxPosition(QSize(200, 100), keepClear, screen);
        QCOMPARE(at, expected);
        // The last row is left out because overlap cannot be avoided there: the part reaches down
        // to 749 and the box starts at 700.
        if (QString::fromUtf8(QTest::currentDataTag()) != QStringLiteral("no room: bottom edge")) {
            QVERIFY(screen.contains(QRect(at, QSize(200, 100))));
            QVERIFY(!QRect(at, QSize(200, 100)).intersects(keepClear));
        }
    }

    void integerDialogReadsGroupedNumbersAndRefusesText() {
        ScriptedUiServices ui;
        CEnterIntegerDlg dlg;
        // Without the flags that mark them as counts, these two limits mean "no bound" and read as
        // infinity with strict signs.
        dlg.m_nLower = -2147483646;
        dlg.m_nUpper = 2147483646;
        dlg.OnInitDialog();
        QCOMPARE(RowTexts(dlg.Grid(), 2, 3, 4),
                 (QStringList{QStringLiteral(">"), QStringLiteral("-infinity")}));
        QCOMPARE(RowTexts(dlg.Grid(), 3, 3, 4),
                 (QStringList{QStringLiteral("<"), QStringLiteral("infinity")}));
        EnterInteger(dlg, 6, QStringLiteral("many"));
        QVERIFY(dlg.result() != IDOK);
        QCOMPARE(ui.MessageTexts(), QStringList{k49010});
        EnterInteger(dlg, 6, QStringLiteral("-2.5"));
        // Truncation goes downwards and not towards zero: -2.5 becomes -3, as 7.6 becomes 7
        // elsewhere.
        QCOMPARE(dlg.m_nValue, -3);
        // The accepted -2.5 left IDOK as the result. Resetting it makes the next check depend on
        // the entry of "1,000" alone.
        dlg.setResult(0);
        EnterInteger(dlg, 6, QStringLiteral("1,000"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_nValue, 1000);
        QCOMPARE(dlg.m_strValue, QStringLiteral("1,000"));
    }

    // The largest count held as a bound the value may take reads as that
    // count ("< infinity" refused the count it named the largest); a missing
    // bound still reads "infinity".
    void integerDialogShownDigitsOfTheLargestCount() {
        ScriptedUiServices ui;
        CEnterIntegerDlg dlg;
        dlg.m_nLower = 1073824067;
        dlg.m_nUpper = 2147483646;
        // Marks the upper limit as a real count. The same 2147483646 then reads as digits with "at
        // most" and is itself accepted, as the entry below shows.
        dlg.m_bUpperIsCount = true;
        dlg.m_strValue = QStringLiteral("2,147,483,646");
        dlg.OnInitDialog();
        QCOMPARE(RowTexts(dlg.Grid(), 2, 3, 4),
                 (QStringList{QString::fromUtf8("\u2265"), QStringLiteral("1,073,824,067")}));
        QCOMPARE(RowTexts(dlg.Grid(), 3, 3, 4),
                 (QStringList{QString::fromUtf8("\u2264"), QStringLiteral("2,147,483,646")}));
        QCOMPARE(dlg.Grid()->CellText(4, 4), QStringLiteral("2,147,483,646"));
        EnterInteger(dlg, 6, QStringLiteral("2,147,483,646"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_nValue, 2147483646);
        QCOMPARE(dlg.m_strValue, QStringLiteral("2,147,483,646"));
        QVERIFY(ui.MessageTexts().isEmpty());
    }

    // A family's own limit of 2,147,483,646 in magnitude (the discrete
    // uniform's end points) reads as that count at either end, strict.
    void integerDialogShownDigitsOfCountLimitsBothEnds() {
        ScriptedUiServices ui;
        CEnterIntegerDlg dlg;
        dlg.m_nLower = -2147483646;
        dlg.m_nUpper = 2147483646;
        // Strict limits marked as counts show their digits with ">" and "<", and the limit itself
        // is refused.
        dlg.m_bLowerStrict = 1;
        dlg.m_bUpperStrict = 1;
        dlg.m_bLowerIsCount = true;
        dlg.m_bUpperIsCount = true;
        dlg.m_strValue = QStringLiteral("5");
        dlg.OnInitDialog();
        QCOMPARE(RowTexts(dlg.Grid(), 2, 3, 4),
                 (QStringList{QStringLiteral(">"), QStringLiteral("-2,147,483,646")}));
        QCOMPARE(RowTexts(dlg.Grid(), 3, 3, 4),
                 (QStringList{QStringLiteral("<"), QStringLiteral("2,147,483,646")}));
        EnterInteger(dlg, 6, QStringLiteral("2,147,483,646"));
        QVERIFY(dlg.result() != IDOK);
        // The refused entry leaves the member at its initial 0.
        QCOMPARE(dlg.m_nValue, 0);
    }

    void integerExDialogShowsTheRecommendationAndReadsRowSeven() {
        ScriptedUiServices ui;
        CEnterIntegerExDlg dlg;
        dlg.m_nLower = 2;
        dlg.m_nUpper = 50;
        dlg.m_nRecommended = 12;
        dlg.m_strValue = QStringLiteral("20");
        dlg.OnInitDialog();
        QCOMPARE(dlg.Grid()->Rows(), 7);
        QCOMPARE(dlg.Grid()->CellText(5, 2), QStringLiteral("Recommended"));
        QCOMPARE(dlg.Grid()->CellText(5, 4), QStringLiteral("12"));
        QCOMPARE(dlg.Grid()->CellText(7, 4), QStringLiteral("20"));
        // Row 6 is the blank line between the recommendation and the entry row; typing there would
        // not give the new value.
        QCOMPARE(dlg.Grid()->CellText(6, 4), QString());
        EnterInteger(dlg, 7, QStringLiteral("13"));
        QCOMPARE(dlg.result(), IDOK);
        QCOMPARE(dlg.m_nValue, 13);
    }

    void cancelLeavesTheMembers() {
        ScriptedUiServices ui;
        CEnterIntegerDlg dlg;
        dlg.m_nValue = 4;
        dlg.m_strValue = QStringLiteral("4");
        ui.QueueModal([&](QDialog* d) {
            // The cell already holds 9 when Cancel is pressed, so the unchanged members show that
            // Cancel does not read the grid.
            dlg.Grid()->SetCellText(6, 4, QStringLiteral("9"));
            d->findChild<QPushButton*>(QStringLiteral("2"))->click();
            return d->result();
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QCOMPARE(dlg.m_nValue, 4);
        QCOMPARE(dlg.m_strValue, QStringLiteral("4"));
    }

    // Every dialog of the table window ends with IDCANCEL on Cancel and on
    // Escape, and with IDCANCEL when nobody answers its modal run.
    void dialogsEndWithIdCancel() {
        ScriptedUiServices ui;
        CEnterValueDlg real;
        CEnterIntegerDlg whole;
        CEnterIntegerExDlg recommended;
        CTablePrintMarginsDlg margins;
        CTableCopyDlg copy;
        // Each dialog object goes through three modal runs in a row: a pressed Cancel, the Escape
        // key and a run with no answer. An earlier run must not affect the next one's result.
        for (CDialog* d : std::initializer_list<CDialog*>{&real, &whole, &recommended, &margins, &copy}) {
            ui.QueueModalPress(IDCANCEL);
            QCOMPARE(d->DoModal(), IDCANCEL);
            ui.QueueModal([](QDialog* q) {
                QTest::keyClick(q, Qt::Key_Escape);
                return q->result();
            });
            QCOMPARE(d->DoModal(), IDCANCEL);
            // Both queued answers are used up by now, so this run finds the queue empty and has to
            // end with IDCANCEL by itself.
            QCOMPARE(d->DoModal(), IDCANCEL);
        }
        // Cancelling must not check the entry row; a range message from any of the runs would show
        // up here.
        QVERIFY(ui.MessageTexts().isEmpty());
    }

    // ------------------------------------------------------------ margins

    void marginsShowInInchesOrCentimetres() {
        ScriptedUiServices ui;
        CTablePrintMarginsDlg dlg;
        dlg.m_nMeasure = 1; // inches (a creator may set the unit; else the measurement setting's)
        dlg.OnInitDialog();
        GridCtrl* g = dlg.Grid();
        QVERIFY(dlg.English()->isChecked());
        QCOMPARE(g->CellText(2, 2), QStringLiteral("Left margin  "));
        QCOMPARE(g->CellText(5, 2), QStringLiteral("Bottom margin  "));
        // Reads rows 2 to 5 of column 3, which are the left, top, right and bottom margins. It is
        // called again after each change of unit.
        auto values = [g] {
            return QStringList{g->CellText(2, 3), g->CellText(3, 3), g->CellText(4, 3), g->CellText(5, 3)};
        };
        QCOMPARE(values(), QStringList(4, QStringLiteral("1.00")));
        // Changing the unit changes the factor and the texts, while the margins themselves stay in
        // inches: 1 x 2.54 shows as "2.54", and going back shows "1.00" again.
        dlg.Metric()->click();
        QCOMPARE(dlg.m_unitFactor, 2.54);
        QCOMPARE(values(), QStringList(4, QStringLiteral("2.54")));
        dlg.English()->click();
        QCOMPARE(values(), QStringList(4, QStringLiteral("1.00")));
        dlg.findChild<QPushButton*>(QStringLiteral("1587"))->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{5300});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        kv::uitest::GrabWindow(dlg, "print_margins_dialog.png");
    }

    void centimetreEntryIsStoredInInches() {
        ScriptedUiServices ui;
        CTablePrintMarginsDlg dlg;
        dlg.m_nMeasure = 1;
        dlg.OnInitDialog();
        dlg.Metric()->click();
        // EditMargin opens the real-number dialog for the chosen row, which is why the cast is
        // valid. The limits it should carry are 0.5 x 2.54 = 1.27 and 7.5 x 2.54 = 19.05.
        ui.QueueModal([](QDialog* d) {
            auto* v = static_cast<CEnterValueDlg*>(d);
            // The entry dialog works in centimetres: value and bounds scaled.
            if (v->m_strLabel != QStringLiteral("Left margin  ") ||
                v->m_strMantissa != QStringLiteral("2.54") || qAbs(v->m_lower - 1.27) > 1e-12 ||
                qAbs(v->m_upper - 7.5 * 2.54) > 1e-12)
                return IDCANCEL;
            EnterReal(*v, QStringLiteral("2.5"), QStringLiteral("e"), QStringLiteral("0"));
            return v->result();
        });
        dlg.EditMargin(2);
        // An empty queue proves that EditMargin did open the entry dialog; otherwise the checks in
        // the queued function would not have run.
        QCOMPARE(ui.PendingAnswers(), size_t(0));
        // The entry is divided by the factor before it is stored: 2.5 / 2.54 is about 0.984
        // inches, shown as "2.50" in centimetres and "0.98" in inches.
        QVERIFY(qAbs(dlg.m_left - 2.5 / 2.54) < 1e-12);
        QCOMPARE(dlg.Grid()->CellText(2, 3), QStringLiteral("2.50"));
        dlg.English()->click();
        QCOMPARE(dlg.Grid()->CellText(2, 3), QStringLiteral("0.98"));
    }

    // A margin may be 0.5 inch or more and must stay below the page size less the opposite margin:
    // 8.5 - 1 = 7.5 across and 11 - 1 = 10 down. The rows try values at and just inside these
    // limits.
    void marginRangesFollowThePage_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        // Letter page, every other margin 1 inch.
        QTest::newRow("left 0.5") << 2 << "0.5" << true;
        QTest::newRow("left 0.49") << 2 << "0.49" << false;
        QTest::newRow("left 7.49") << 2 << "7.49" << true;
        QTest::newRow("left 7.5") << 2 << "7.5" << false;
        QTest::newRow("top 9.99") << 3 << "9.99" << true;
        QTest::newRow("top 10") << 3 << "10" << false;
        QTest::newRow("right 7.5") << 4 << "7.5" << false;
        // The bottom margin is bounded by the same page height as the top one.
        QTest::newRow("bottom 9.99") << 5 << "9.99" << true;
        QTest::newRow("bottom 10") << 5 << "10" << false;
        QTest::newRow("bottom 10.4") << 5 << "10.4" << false;
    }
    void marginRangesFollowThePage() {
        QFETCH(int, row);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        ScriptedUiServices ui;
        CTablePrintMarginsDlg dlg;
        dlg.m_nMeasure = 1; // the ranges in inches
        dlg.OnInitDialog();
        // Just one entry is made. After a refusal the result is not IDOK, so the run ends as if
        // cancelled and the margin is kept.
        ui.QueueModal([&](QDialog* d) {
            auto* v = static_cast<CEnterValueDlg*>(d);
            EnterReal(*v, entry, QStringLiteral("e"), QStringLiteral("0"));
            return v->result();
        });
        dlg.EditMargin(row);
        QCOMPARE(ui.MessageTexts().isEmpty(), accepted);
        // Picks the member that belongs to the edited grid row, so that a value stored under the
        // wrong margin fails the test.
        const double stored = row == 2   ? dlg.m_left
                              : row == 3 ? dlg.m_top
                              : row == 4 ? dlg.m_right
                                         : dlg.m_bottom;
        // A refused entry must leave the initial margin of 1 inch.
        QCOMPARE(stored, accepted ? entry.toDouble() : 1.0);
    }

    void marginRangesOfAnA4Page() {
        ScriptedUiServices ui;
        CTablePrintMarginsDlg dlg;
        // Page sizes are held in inches: 210 mm is about 8.27 and 297 mm about 11.69. The bottom
        // margin's limit is then about 10.69, not the 10 of the Letter page.
        dlg.m_pageWidth = 210 / 25.4;
        dlg.m_pageHeight = 297 / 25.4;
        dlg.m_nMeasure = 1; // the ranges in inches
        dlg.OnInitDialog();
        double upper = 0;
        ui.QueueModal([&](QDialog* d) {
            // Reads the limit while the entry dialog is open, then cancels, so the bottom margin
            // must still be 1 inch afterwards.
            upper = static_cast<CEnterValueDlg*>(d)->m_upper;
            return IDCANCEL;
        });
        dlg.EditMargin(5);
        QVERIFY(qAbs(upper - (297 / 25.4 - 1)) < 1e-12);
        QCOMPARE(dlg.m_bottom, 1.0);
    }
};

int main(int argc, char** argv) {
    // Qt needs the application object before any widget is created, so it comes before the test
    // object and outlives it. The number of failed tests becomes the exit code.
    QApplication app(argc, argv);
    TestValueEntry t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_valueentry.moc"
