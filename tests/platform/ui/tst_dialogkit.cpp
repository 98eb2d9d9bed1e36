#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/StringTable.h"
#include "platform/ui/CellGrid.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");

// An options dialog with one control of every kind the kit exchanges.
class KitDlg : public COptionsDlg {
public:
    enum : int {
        IDD = 700,
        IDC_NAME = 1034,
        IDC_NOTES = 1033,
        IDC_COUNT = 1100,
        IDC_LEVEL = 1101,
        IDC_KIND = 1110, // group box of the first radio group
        IDC_STANDARD = 1111,
        IDC_DETAILED = 1112,
        IDC_SORTED = 1120,
        IDC_UNITS = 1130,
        IDC_LIST = 1140,
        IDC_MODELS = 1150,
        IDC_PAGES = 1160,
        IDC_PAGE_A = 1161,
        IDC_PAGE_B = 1162,
        IDC_SIDE_LEFT = 1170, // second radio group, on page B
        IDC_SIDE_RIGHT = 1171,
        IDC_SIZE = 1180, // edit on page A
    };

    QString m_strName = QStringLiteral("Sample");
    QString m_strNotes = QStringLiteral("abc");
    int m_nCount = 10;
    double m_dLevel = 90.0;
    int m_nKind = 1;
    int m_bSorted = 1;
    int m_nUnits = 2;
    std::vector<int> m_rows{0, 2};
    std::vector<int> m_models{7};
    int m_nPage = 1;
    int m_nSide = 0;
    int m_nSize = 3;

    // What the controls held when OnInitDialog ran its own part.
    QString m_seenName;
    int m_nApply = 0;

    KitDlg() : COptionsDlg(nullptr, IDD) {
        CDialogBuilder b(this);
        b.Edit(IDC_NAME, QStringLiteral("Name:"));
        b.MultiLineEdit(IDC_NOTES, QStringLiteral("Comments:"));
        b.BeginRow();
        b.Edit(IDC_COUNT, QStringLiteral("Count"));
        b.Edit(IDC_LEVEL, QStringLiteral("Level"));
        b.End();
        b.BeginGroup(IDC_KIND, QStringLiteral("Kind"));
        b.Radio(IDC_STANDARD, QStringLiteral("Standard"));
        b.Radio(IDC_DETAILED, QStringLiteral("Detailed"));
        b.End();
        b.Check(IDC_SORTED, QStringLiteral("Sorted"));
        b.Combo(IDC_UNITS,
                {QStringLiteral("Counts"), QStringLiteral("Proportions"), QStringLiteral("Percentages")});
        b.BeginTabs(IDC_PAGES);
        b.BeginPage(QStringLiteral("Lists"), IDC_PAGE_A);
        b.List(IDC_LIST, true)->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        CModelListBox* models = b.ModelList(IDC_MODELS);
        models->SetModels({{3, QStringLiteral("3 - Weibull")}, {7, QStringLiteral("7 - Gamma")}});
        b.Edit(IDC_SIZE, QStringLiteral("Size"));
        b.End();
        b.BeginPage(QStringLiteral("Side"), IDC_PAGE_B);
        b.Radio(IDC_SIDE_LEFT, QStringLiteral("Left"));
        b.Radio(IDC_SIDE_RIGHT, QStringLiteral("Right"));
        b.End();
        b.End();
        b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDOK, IDCANCEL, IDHELP});
        OnCommandId(IDC_APPLY, [this] { ++m_nApply; });
    }

    bool OnInitDialog() override {
        COptionsDlg::OnInitDialog();
        m_seenName = GetDlgItem<QLineEdit>(IDC_NAME)->text();
        return true;
    }

    void DoDataExchange(CDataExchange& dx) override {
        dx.Text(IDC_NAME, m_strName, 8);
        dx.Text(IDC_NOTES, m_strNotes, 5);
        dx.Int(IDC_COUNT, m_nCount, 1, 100);
        dx.Real(IDC_LEVEL, m_dLevel, 0.01, 99.99, 2);
        dx.Radio(IDC_STANDARD, m_nKind);
        dx.Check(IDC_SORTED, m_bSorted);
        dx.ComboIndex(IDC_UNITS, m_nUnits);
        dx.ListSelection(IDC_LIST, m_rows);
        dx.ModelSelection(IDC_MODELS, m_models);
        dx.TabIndex(IDC_PAGES, m_nPage);
        dx.Radio(IDC_SIDE_LEFT, m_nSide);
        dx.Int(IDC_SIZE, m_nSize, 1, 5);
    }

    template <typename T> T* Item(int id) const { return GetDlgItem<T>(id); }
};

// Two radio buttons the dialog's own rules check and uncheck (both may be
// off, or both on while the rules run), exchanged one by one.
class HandRadioDlg : public CDialog {
public:
    enum : int { IDD = 701, IDC_FROM_ZERO = 11, IDC_TO_HUNDRED = 12 };
    int m_bFromZero = 1;
    int m_bToHundred = 0;

    HandRadioDlg() : CDialog(nullptr, IDD) {
        CDialogBuilder b(this);
        for (int id : {IDC_FROM_ZERO, IDC_TO_HUNDRED})
            b.Add(id, new QRadioButton(QString::number(id), b.Parent()))->setAutoExclusive(false);
    }
    void DoDataExchange(CDataExchange& dx) override {
        dx.Check(IDC_FROM_ZERO, m_bFromZero);
        dx.Check(IDC_TO_HUNDRED, m_bToHundred);
    }
    QRadioButton* Item(int id) const { return GetDlgItem<QRadioButton>(id); }
};

// A grid of cells as the exchange sees it, with one cell editor that may
// hold text not yet written into its cell.
class CellTable : public QWidget, public CellGrid {
public:
    CellTable() { setFocusPolicy(Qt::StrongFocus); }
    QString CellText(int row, int col) const override { return m_cells.value(Key(row, col)); }
    void SetCellText(int row, int col, const QString& text) override { m_cells[Key(row, col)] = text; }
    void CommitEdit() override {
        if (m_editRow) SetCellText(m_editRow, m_editCol, m_editor);
    }
    void SetActiveCell(int row, int col) override {
        m_activeRow = row;
        m_activeCol = col;
    }
    // Typing into (row, col) without leaving the cell.
    void Type(int row, int col, const QString& text) {
        m_editRow = row;
        m_editCol = col;
        m_editor = text;
    }
    int m_activeRow = 0;
    int m_activeCol = 0;

private:
    static int Key(int row, int col) { return row * 100 + col; }
    QHash<int, QString> m_cells;
    QString m_editor;
    int m_editRow = 0;
    int m_editCol = 0;
};

// One row a cell exchange: a label, a count, a level, a width in the three
// value cells and a limit that may be absent, all in one grid.
class GridDlg : public CDialog {
public:
    enum : int { IDD = 702, IDC_GRID = 20, IDC_AFTER = 21 };
    QString m_strLabel = QStringLiteral("Width");
    int m_nCount = 12;
    double m_dLevel = 0.95;
    double m_dWidth = 1234.567891;
    double m_dLimit = 0.000123;
    bool m_bLimit = false;
    int m_nAfter = 4;

    GridDlg() : CDialog(nullptr, IDD) {
        CDialogBuilder b(this);
        b.Add(IDC_GRID, new CellTable);
        b.Edit(IDC_AFTER, QStringLiteral("After"));
        b.Buttons({IDOK, IDCANCEL});
    }
    void DoDataExchange(CDataExchange& dx) override {
        dx.GridText(IDC_GRID, 1, 1, m_strLabel);
        dx.GridInt(IDC_GRID, 2, 1, m_nCount, 1, 1000);
        dx.GridReal(IDC_GRID, 3, 1, m_dLevel, 0.0, 1.0, 2, 1, 1);
        dx.GridValue(IDC_GRID, 4, 1, m_dWidth, 0.0, 1e99, 1);
        dx.GridValue(IDC_GRID, 5, 1, m_dLimit, m_bLimit, -1.0, 1.0);
        dx.Int(IDC_AFTER, m_nAfter, 1, 9);
        dx.ShowGridText(IDC_GRID, 6, 1, QStringLiteral("Shown"));
        dx.ShowGridValue(IDC_GRID, 7, 1, m_dShown);
    }
    double m_dShown = 2.5e-7;
    CellTable* Grid() const { return GetDlgItem<CellTable>(IDC_GRID); }
    QStringList Row(int row) const {
        return {Grid()->CellText(row, 1), Grid()->CellText(row, 2), Grid()->CellText(row, 3)};
    }
};

// A result window with a label for content.
class LabelWindow : public CResultWindow {
public:
    explicit LabelWindow(bool endsOwner = false)
        : CResultWindow({IDC_RESULT_COPY, IDHELP, IDC_RESULT_DONE}), m_bEndsOwner(endsOwner) {
        SetContent(new QLabel(QStringLiteral("result"), this));
    }
    int m_nReleased = 0;
    int m_nCopies = 0;
    void OnCopy() override { ++m_nCopies; }

protected:
    QString CaptionOf(int templateId) const override {
        return templateId == 900 ? QStringLiteral("Result") : QString();
    }
    bool OwnerEndsWithWindow() const override { return m_bEndsOwner; }
    void OnReleaseContent() override { ++m_nReleased; }

private:
    bool m_bEndsOwner;
};

QPushButton* Button(QWidget* w, int id) {
    return w->findChild<QPushButton*>(QString::number(id));
}

void DeleteLaterNow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestDialogKit : public QObject {
    Q_OBJECT
private slots:
    // Cancel, Escape and a modal run that nobody answers all end with
    // IDCANCEL, under the scripted service and in a real modal loop alike;
    // OK ends with IDOK.
    void cancelEscapeAndUnansweredRunsGiveIdCancel() {
        KitDlg dlg;
        {
            ScriptedUiServices ui;
            ui.QueueModalPress(IDCANCEL);
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            ui.QueueModal([](QDialog* d) {
                QTest::keyClick(d, Qt::Key_Escape);
                return d->result();
            });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            QCOMPARE(dlg.DoModal(), IDCANCEL); // nothing scripted
            ui.QueueModalResult(0);            // a handler that gives no answer
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            ui.QueueModalPress(4711); // no such button
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            ui.QueueModalPress(IDOK);
            QCOMPARE(dlg.DoModal(), IDOK);
            // A handler that presses nothing after an OK run does not see that OK.
            ui.QueueModal([](QDialog* d) { return d->result(); });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
        }
        // The program's own service: a real modal loop.
        QCOMPARE(InstalledUiServices(), nullptr);
        auto runWith = [&dlg](std::function<void()> act) {
            QTimer::singleShot(0, &dlg, act);
            return dlg.DoModal();
        };
        QCOMPARE(runWith([&] { QTest::keyClick(&dlg, Qt::Key_Escape); }), IDCANCEL);
        QCOMPARE(runWith([&] { Button(&dlg, IDCANCEL)->click(); }), IDCANCEL);
        QCOMPARE(runWith([&] { dlg.close(); }), IDCANCEL); // the window's close box
        QCOMPARE(runWith([&] { Button(&dlg, IDOK)->click(); }), IDOK);
        // A plain Qt dialog rejected counts as Cancel too.
        QDialog plain;
        QTimer::singleShot(0, &plain, [&] { plain.reject(); });
        QCOMPARE(Ui().RunModal(&plain), IDCANCEL);
    }

    // The members are in the controls before OnInitDialog returns, and come
    // back on OK.
    void exchangeRunsTowardsTheControlsAndBack() {
        ScriptedUiServices ui;
        KitDlg dlg;
        // What the controls showed when the run began.
        struct Shown {
            int maxLength = 0;
            QStringList texts;
            bool standard = true, detailed = false, sorted = false, sideLeft = false;
            int units = -1, page = -1;
            std::vector<bool> rows;
            std::vector<int> models;
        } shown;
        ui.QueueModal([&](QDialog*) {
            shown.maxLength = dlg.Item<QLineEdit>(KitDlg::IDC_NAME)->maxLength();
            shown.texts = QStringList{dlg.Item<QPlainTextEdit>(KitDlg::IDC_NOTES)->toPlainText(),
                                      dlg.Item<QLineEdit>(KitDlg::IDC_COUNT)->text(),
                                      dlg.Item<QLineEdit>(KitDlg::IDC_LEVEL)->text()};
            shown.standard = dlg.Item<QRadioButton>(KitDlg::IDC_STANDARD)->isChecked();
            shown.detailed = dlg.Item<QRadioButton>(KitDlg::IDC_DETAILED)->isChecked();
            shown.sorted = dlg.Item<QCheckBox>(KitDlg::IDC_SORTED)->isChecked();
            shown.units = dlg.Item<QComboBox>(KitDlg::IDC_UNITS)->currentIndex();
            auto* list = dlg.Item<QListWidget>(KitDlg::IDC_LIST);
            for (int r = 0; r < list->count(); ++r)
                shown.rows.push_back(list->item(r)->isSelected());
            shown.models = dlg.Item<CModelListBox>(KitDlg::IDC_MODELS)->SelectedNumbers();
            shown.page = dlg.Item<CTabPages>(KitDlg::IDC_PAGES)->currentIndex();
            shown.sideLeft = dlg.Item<QRadioButton>(KitDlg::IDC_SIDE_LEFT)->isChecked();

            dlg.Item<QLineEdit>(KitDlg::IDC_NAME)->setText(QStringLiteral("Renamed"));
            dlg.Item<QPlainTextEdit>(KitDlg::IDC_NOTES)->setPlainText(QStringLiteral("ok"));
            dlg.Item<QLineEdit>(KitDlg::IDC_COUNT)->setText(QStringLiteral("100"));
            dlg.Item<QLineEdit>(KitDlg::IDC_LEVEL)->setText(QStringLiteral("0.01"));
            dlg.Item<QRadioButton>(KitDlg::IDC_STANDARD)->click();
            dlg.Item<QCheckBox>(KitDlg::IDC_SORTED)->setChecked(false);
            dlg.Item<QComboBox>(KitDlg::IDC_UNITS)->setCurrentIndex(0);
            list->item(0)->setSelected(false);
            list->item(1)->setSelected(true);
            dlg.Item<CModelListBox>(KitDlg::IDC_MODELS)->setCurrentRow(0);
            dlg.Item<CTabPages>(KitDlg::IDC_PAGES)->setCurrentIndex(0);
            dlg.Item<QRadioButton>(KitDlg::IDC_SIDE_RIGHT)->click();
            Button(&dlg, IDOK)->click();
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(ui.MessageTexts().isEmpty());
        // Towards the controls, before OnInitDialog's own part ran.
        QCOMPARE(dlg.m_seenName, QStringLiteral("Sample"));
        QCOMPARE(shown.maxLength, 8);
        QCOMPARE(shown.texts,
                 (QStringList{QStringLiteral("abc"), QStringLiteral("10"), QStringLiteral("90.00")}));
        QVERIFY(shown.detailed && !shown.standard);
        QVERIFY(shown.sorted);
        QCOMPARE(shown.units, 2);
        QCOMPARE(shown.rows, (std::vector<bool>{true, false, true}));
        QCOMPARE(shown.models, std::vector<int>{7});
        QCOMPARE(shown.page, 1);
        // The radios of page B are a group of their own.
        QVERIFY(shown.sideLeft);
        // And back.
        QCOMPARE(dlg.m_strName, QStringLiteral("Renamed"));
        QCOMPARE(dlg.m_strNotes, QStringLiteral("ok"));
        QCOMPARE(dlg.m_nCount, 100);
        QCOMPARE(dlg.m_dLevel, 0.01);
        QCOMPARE(dlg.m_nKind, 0);
        QCOMPARE(dlg.m_bSorted, 0);
        QCOMPARE(dlg.m_nUnits, 0);
        QCOMPARE(dlg.m_rows, (std::vector<int>{1, 2}));
        QCOMPARE(dlg.m_models, std::vector<int>{3});
        QCOMPARE(dlg.m_nPage, 0);
        QCOMPARE(dlg.m_nSide, 1);

        // Out-of-range members show no button at all; a run again starts from the members.
        dlg.m_nKind = -1;
        dlg.m_nUnits = 9;
        bool anyKind = true;
        int units = 0;
        QString name;
        ui.QueueModal([&](QDialog*) {
            anyKind = dlg.Item<QRadioButton>(KitDlg::IDC_STANDARD)->isChecked() ||
                      dlg.Item<QRadioButton>(KitDlg::IDC_DETAILED)->isChecked();
            units = dlg.Item<QComboBox>(KitDlg::IDC_UNITS)->currentIndex();
            name = dlg.Item<QLineEdit>(KitDlg::IDC_NAME)->text();
            return IDCANCEL;
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QVERIFY(!anyKind);
        QCOMPARE(units, -1);
        QCOMPARE(name, QStringLiteral("Renamed"));
    }

    // A refused value: the range message (or the length message) through the
    // UI service, the dialog stays open, its control has the focus, and no
    // member from it on changes.
    void refusedValuesKeepTheDialogOpen_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("count above the upper bound") << int(KitDlg::IDC_COUNT) << "101" << k49010;
        QTest::newRow("count below the lower bound") << int(KitDlg::IDC_COUNT) << "0" << k49010;
        QTest::newRow("count with a fraction") << int(KitDlg::IDC_COUNT) << "7.5" << k49010;
        QTest::newRow("count without a number") << int(KitDlg::IDC_COUNT) << "many" << k49010;
        QTest::newRow("count empty") << int(KitDlg::IDC_COUNT) << "" << k49010;
        QTest::newRow("level above 99.99") << int(KitDlg::IDC_LEVEL) << "99.991" << k49010;
        QTest::newRow("level without a number") << int(KitDlg::IDC_LEVEL) << "x" << k49010;
        QTest::newRow("notes too long") << int(KitDlg::IDC_NOTES) << "123456"
                                        << "The text may hold at most 5 characters.";
    }
    void refusedValuesKeepTheDialogOpen() {
        QFETCH(int, control);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        ScriptedUiServices ui;
        KitDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.Item<QLineEdit>(KitDlg::IDC_NAME)->setText(QStringLiteral("Changed"));
        if (auto* e = dlg.Item<QLineEdit>(control)) e->setText(entry);
        if (auto* e = dlg.Item<QPlainTextEdit>(control)) e->setPlainText(entry);
        dlg.Item<QCheckBox>(KitDlg::IDC_SORTED)->setChecked(false);
        Button(&dlg, IDOK)->click();
        QCOMPARE(ui.MessageTexts(), QStringList{message});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::None);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != IDOK);
        QCOMPARE(QApplication::focusWidget(), dlg.Item<QWidget>(control));
        // Values before the refused one were taken; the ones after it were not.
        QCOMPARE(dlg.m_strName, QStringLiteral("Changed"));
        QCOMPARE(dlg.m_nCount, 10);
        QCOMPARE(dlg.m_dLevel, 90.0);
        QCOMPARE(dlg.m_bSorted, 1);
    }

    // A refused value on a page that is not shown: its page comes to the front.
    void refusedValueOnAHiddenPageShowsItsPage() {
        ScriptedUiServices ui;
        KitDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(dlg.Item<CTabPages>(KitDlg::IDC_PAGES)->currentIndex(), 1);
        dlg.Item<QLineEdit>(KitDlg::IDC_SIZE)->setText(QStringLiteral("9"));
        Button(&dlg, IDOK)->click();
        QCOMPARE(ui.MessageTexts(), QStringList{k49010});
        QCOMPARE(dlg.Item<CTabPages>(KitDlg::IDC_PAGES)->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), dlg.Item<QWidget>(KitDlg::IDC_SIZE));
        QCOMPARE(dlg.m_nSize, 3);
    }

    void builderNamesControlsAndRoutesButtons() {
        ScriptedUiServices ui;
        KitDlg dlg;
        for (int id : {int(KitDlg::IDC_NAME), int(KitDlg::IDC_NOTES), int(KitDlg::IDC_COUNT),
                       int(KitDlg::IDC_KIND), int(KitDlg::IDC_STANDARD), int(KitDlg::IDC_LIST),
                       int(KitDlg::IDC_MODELS), int(KitDlg::IDC_PAGES), int(KitDlg::IDC_PAGE_A),
                       int(KitDlg::IDC_PAGE_B), kv::IDC_APPLY, IDOK, IDCANCEL, IDHELP})
            QVERIFY2(dlg.Item<QWidget>(id), qPrintable(QString::number(id)));
        QCOMPARE(dlg.objectName(), QStringLiteral("dialog700"));
        // Controls made inside a group or a page are its children.
        QCOMPARE(dlg.Item<QWidget>(KitDlg::IDC_STANDARD)->parentWidget(),
                 dlg.Item<QWidget>(KitDlg::IDC_KIND));
        QCOMPARE(dlg.Item<QWidget>(KitDlg::IDC_SIDE_LEFT)->parentWidget(),
                 dlg.Item<QWidget>(KitDlg::IDC_PAGE_B));
        QCOMPARE(dlg.Item<CTabPages>(KitDlg::IDC_PAGES)->count(), 2);
        QCOMPARE(Button(&dlg, kv::IDC_APPLY)->text(), QStringLiteral("Apply"));
        QCOMPARE(Button(&dlg, IDHELP)->text(), QStringLiteral("Help"));
        Button(&dlg, kv::IDC_APPLY)->click();
        QCOMPARE(dlg.m_nApply, 1);
        QVERIFY(dlg.Item<QPushButton>(IDOK)->isDefault());
    }

    void modelListBoxTakesNumbersAndGivesSelectedNumbers() {
        CModelListBox multi(nullptr, true);
        multi.SetModels({{1, QStringLiteral("1 - Normal")},
                         {4, QStringLiteral("4 - Gamma")},
                         {9, QStringLiteral("9 - Beta")}});
        multi.SelectNumbers({9, 1, 5}); // 5 is not in the list
        QCOMPARE(multi.SelectedNumbers(), (std::vector<int>{1, 9}));
        QCOMPARE(multi.NumberAt(1), 4);
        QCOMPARE(multi.NumberAt(7), 0);
        multi.SelectNumbers({});
        QVERIFY(multi.SelectedNumbers().empty());
        CModelListBox single;
        single.SetModels({{2, QStringLiteral("2 - Weibull")}, {3, QStringLiteral("3 - Lognormal")}});
        single.SelectNumbers({3, 2});
        QCOMPARE(single.SelectedNumbers(), std::vector<int>{2});
    }

    // Result windows: modeless children of the options dialog that opened
    // them, without a close box; Done closes the window, or the dialog too
    // when the window says so; the dialog closes its windows whenever it closes.
    void optionsDialogOwnsItsResultWindows() {
        ScriptedUiServices ui;
        KitDlg dlg;
        dlg.OnInitDialog(); // its values pass, so that OK can end it
        dlg.show();
        auto open = [&dlg](bool endsOwner) {
            auto* w = new LabelWindow(endsOwner);
            w->m_nHelpId = 3010;
            return QPointer<LabelWindow>(w->Create(900, &dlg) ? w : nullptr);
        };
        QPointer<LabelWindow> a = open(false), b = open(false);
        QVERIFY(a && b);
        QCOMPARE(a->parentWidget(), static_cast<QWidget*>(&dlg));
        QVERIFY(a->isWindow() && a->isVisible() && !a->isModal());
        QVERIFY(!(a->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!a->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(a->windowTitle(), QStringLiteral("Result"));
        QCOMPARE(a->Owner(), static_cast<IResultWindowOwner*>(&dlg));
        QCOMPARE(dlg.ResultWindows(), (std::vector<CResultWindow*>{a, b}));

        // The button column routes to the window.
        Button(a, IDC_RESULT_COPY)->click();
        QCOMPARE(a->m_nCopies, 1);
        Button(a, IDHELP)->click();
        QCOMPARE(ui.HelpTopics(), std::vector<int>{3010});
        QVERIFY(!Button(a, IDC_RESULT_PRINT));

        // Done on a: only a goes (the object stays for its owner).
        Button(a, IDC_RESULT_DONE)->click();
        QVERIFY(a && a->IsDestroyed() && !a->isVisible());
        QCOMPARE(a->m_nReleased, 1);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.ResultWindows(), std::vector<CResultWindow*>{b});
        // Escape is Done as well.
        QTest::keyClick(b, Qt::Key_Escape);
        QVERIFY(b->IsDestroyed());
        QVERIFY(dlg.ResultWindows().empty());

        // The dialog closing closes its windows, whichever way it closes.
        for (int how = 0; how < 3; ++how) {
            dlg.show();
            QPointer<LabelWindow> c = open(false), d = open(false);
            if (how == 0) Button(&dlg, IDCANCEL)->click();
            if (how == 1) Button(&dlg, IDOK)->click();
            if (how == 2) dlg.DestroyWindow();
            QVERIFY2(c->IsDestroyed() && d->IsDestroyed(), qPrintable(QString::number(how)));
            QVERIFY(!c->isVisible() && !d->isVisible());
            DeleteLaterNow();
            QVERIFY(!c && !d);
        }

        // A window whose owner ends with it: Done ends the dialog with IDOK
        // and closes its other windows.
        dlg.show();
        dlg.setResult(0);
        QPointer<LabelWindow> other = open(false), last = open(true);
        Button(last, IDC_RESULT_DONE)->click();
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), IDOK);
        QVERIFY(last->IsDestroyed() && other->IsDestroyed());
        DeleteLaterNow();
        QVERIFY(!last && !other);
    }

    void singleRadiosExchangeLikeCheckBoxes() {
        HandRadioDlg dlg;
        QVERIFY(dlg.UpdateData(false));
        QVERIFY(dlg.Item(HandRadioDlg::IDC_FROM_ZERO)->isChecked());
        QVERIFY(!dlg.Item(HandRadioDlg::IDC_TO_HUNDRED)->isChecked());
        dlg.Item(HandRadioDlg::IDC_FROM_ZERO)->setChecked(false);
        dlg.Item(HandRadioDlg::IDC_TO_HUNDRED)->setChecked(true);
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_bFromZero, 0);
        QCOMPARE(dlg.m_bToHundred, 1);
        dlg.Item(HandRadioDlg::IDC_FROM_ZERO)->setChecked(true); // both on: each read alone
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_bFromZero, 1);
        QCOMPARE(dlg.m_bToHundred, 1);
    }

    // Cells are written in the grids' own number texts and read back from
    // them, an open editor's text included; an absent value shows its text.
    void gridCellsExchangeBothWays() {
        GridDlg dlg;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.Grid()->CellText(1, 1), QStringLiteral("Width"));
        QCOMPARE(dlg.Grid()->CellText(2, 1), QStringLiteral("12"));
        QCOMPARE(dlg.Grid()->CellText(3, 1), QStringLiteral("0.95"));
        QCOMPARE(dlg.Row(4),
                 (QStringList{QStringLiteral("1,234.567891"), QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(dlg.Row(5),
                 (QStringList{QStringLiteral("<required>"), QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(dlg.Grid()->CellText(6, 1), QStringLiteral("Shown"));
        QCOMPARE(dlg.Row(7),
                 (QStringList{QStringLiteral("2.50000"), QStringLiteral("e"), QStringLiteral("-7")}));

        // Unchanged cells give every value back as it was, the width whole
        // rather than as its five shown decimals, and the limit still absent.
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_strLabel, QStringLiteral("Width"));
        QCOMPARE(dlg.m_nCount, 12);
        QCOMPARE(dlg.m_dLevel, 0.95);
        QCOMPARE(dlg.m_dWidth, 1234.567891);
        QVERIFY(!dlg.m_bLimit);
        QCOMPARE(dlg.m_dLimit, 0.000123);

        CellTable* g = dlg.Grid();
        g->SetCellText(1, 1, QStringLiteral("Interval width"));
        g->SetCellText(2, 1, QStringLiteral("1,000"));
        g->SetCellText(3, 1, QStringLiteral("0.5"));
        g->SetCellText(4, 1, QStringLiteral("2.5"));
        g->SetCellText(4, 2, QStringLiteral("E"));
        g->SetCellText(4, 3, QStringLiteral("-3"));
        g->SetCellText(5, 2, QStringLiteral(" "));
        g->SetCellText(7, 1, QStringLiteral("not a number")); // shown only: never read
        g->Type(5, 1, QStringLiteral("-0.25"));               // still in its editor
        QVERIFY(dlg.UpdateData(true));
        QCOMPARE(dlg.m_dShown, 2.5e-7);
        QCOMPARE(dlg.m_strLabel, QStringLiteral("Interval width"));
        QCOMPARE(dlg.m_nCount, 1000);
        QCOMPARE(dlg.m_dLevel, 0.5);
        QCOMPARE(dlg.m_dWidth, 0.0025);
        QVERIFY(dlg.m_bLimit);
        QCOMPARE(dlg.m_dLimit, -0.25);

        // A value given is written in the three cells.
        dlg.m_dLimit = 0.000123;
        QVERIFY(dlg.UpdateData(false));
        QCOMPARE(dlg.Row(5),
                 (QStringList{QStringLiteral("1.23000"), QStringLiteral("e"), QStringLiteral("-4")}));
    }

    // A partial exchange touches the named controls only: a handler shows the
    // members it changed without overwriting, or reading, what was typed elsewhere.
    void partialExchangeTouchesOnlyTheNamedControls() {
        GridDlg dlg;
        QVERIFY(dlg.UpdateData(false));
        auto* after = dlg.GetDlgItem<QLineEdit>(GridDlg::IDC_AFTER);
        after->setText(QStringLiteral("typed")); // no number: a full exchange would refuse it
        dlg.m_nCount = 99;
        QVERIFY(dlg.UpdateData(false, {GridDlg::IDC_GRID}));
        QCOMPARE(dlg.Grid()->CellText(2, 1), QStringLiteral("99"));
        QCOMPARE(after->text(), QStringLiteral("typed"));
        QVERIFY(dlg.UpdateData(true, {GridDlg::IDC_GRID}));

        after->setText(QStringLiteral("8"));
        dlg.Grid()->SetCellText(2, 1, QStringLiteral("5"));
        QVERIFY(dlg.UpdateData(true, {GridDlg::IDC_AFTER}));
        QCOMPARE(dlg.m_nAfter, 8);
        QCOMPARE(dlg.m_nCount, 99);
    }

    // A refused cell: the range message, the grid has the focus with the
    // cell active, the dialog stays open, and the values after it keep theirs.
    void refusedGridCellsKeepTheDialogOpen_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("entry");
        QTest::newRow("count above its upper bound") << 2 << 1 << "1001";
        QTest::newRow("count with a fraction") << 2 << 1 << "7.5";
        QTest::newRow("count empty") << 2 << 1 << "";
        QTest::newRow("level on its strict bound") << 3 << 1 << "1";
        QTest::newRow("level without a number") << 3 << 1 << "high";
        QTest::newRow("width on its strict lower bound") << 4 << 1 << "0";
        QTest::newRow("width marker without exponent") << 4 << 3 << "";
        QTest::newRow("width too large to hold") << 4 << 3 << "400";
        QTest::newRow("limit without a number") << 5 << 1 << "none";
        QTest::newRow("limit beyond its upper bound") << 5 << 1 << "1.5";
    }
    void refusedGridCellsKeepTheDialogOpen() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, entry);
        ScriptedUiServices ui;
        GridDlg dlg;
        QVERIFY(dlg.UpdateData(false));
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        CellTable* g = dlg.Grid();
        g->SetCellText(1, 1, QStringLiteral("Changed"));
        if (col > 1) { // the exponent cells of a shown value: make it one with an exponent
            g->SetCellText(row, 1, QStringLiteral("1.5"));
            g->SetCellText(row, 2, QStringLiteral("e"));
            g->SetCellText(row, 3, QStringLiteral("2"));
        }
        g->Type(row, col, entry);
        dlg.GetDlgItem<QLineEdit>(GridDlg::IDC_AFTER)->setText(QStringLiteral("8"));
        Button(&dlg, IDOK)->click();
        QCOMPARE(ui.MessageTexts(), QStringList{k49010});
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != IDOK);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QCOMPARE(g->m_activeRow, row);
        QCOMPARE(g->m_activeCol, 1);
        QCOMPARE(dlg.m_strLabel, QStringLiteral("Changed"));
        QCOMPARE(dlg.m_nAfter, 4);
    }

    // A dialog's own check refuses a cell: no message of the kit's, the cell
    // is made active and the exchange stops.
    void failCellStopsTheExchangeAtTheCell() {
        ScriptedUiServices ui;
        GridDlg dlg;
        CDataExchange dx(&dlg, true);
        dx.FailCell(GridDlg::IDC_GRID, 4, 2);
        QVERIFY(dx.Failed());
        QCOMPARE(dlg.Grid()->m_activeRow, 4);
        QCOMPARE(dlg.Grid()->m_activeCol, 2);
        int count = 0;
        dx.GridInt(GridDlg::IDC_GRID, 2, 1, count, 0, 10); // does nothing now
        QCOMPARE(count, 0);
        QVERIFY(ui.MessageTexts().isEmpty());
    }

    void unknownTemplateFailsWithAMessage() {
        ScriptedUiServices ui;
        KitDlg dlg;
        LabelWindow w;
        QCOMPARE(w.Create(901, &dlg), 0);
        QCOMPARE(ui.MessageTexts(), QStringList{QStringLiteral("Error Creating Dialog")});
        QCOMPARE(ui.LastMessage()->icon, MsgIcon::Information);
        QVERIFY(dlg.ResultWindows().empty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestDialogKit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dialogkit.moc"
