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

#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ReportTable.h"
#include "platform/ui/DialogKit.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

// The engine side: the table the dialog shows, filled without windows.
ReportTable PercentileReport(const QString& title, int count, double level, int units) {
    ReportTable t;
    t.SetPaddedText(1, 1, StdStr(title), 2, 0);
    t.SetReal(1, 2, level, 2);
    for (int k = 1; k <= count; ++k) {
        const double p = double(k) / (count + 1);
        t.SetInteger(k + 1, 1, k);
        t.SetReal(k + 1, 2, units == 1 ? 100 * p : p, 4);
    }
    t.SetBlockBorder({1, 1, 1, 2}, kBorderBottom);
    t.SetColWidth(1, 20);
    return t;
}

class CPercentileOptionsDlg : public COptionsDlg {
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
    };
    explicit CPercentileOptionsDlg(QWidget* parent = nullptr);

    QString m_strTitle = QStringLiteral("Percentiles");
    int m_nCount = 9;
    double m_dLevel = 90.0;
    int m_nUnits = 0;
    int m_bSorted = 1;
    QPointer<CTableDlg> m_pTable; // the newest table; older ones stay open

    void OnApply();

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

CPercentileOptionsDlg::CPercentileOptionsDlg(QWidget* parent) : COptionsDlg(parent, IDD) {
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
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDOK, IDCANCEL, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
}

void CPercentileOptionsDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_TITLE, m_strTitle, 40);
    dx.Int(IDC_COUNT, m_nCount, 1, 99);
    dx.Real(IDC_LEVEL, m_dLevel, 0.0, 100.0, 2, 1, 1); // both bounds strict
    dx.Radio(IDC_PROPS, m_nUnits);
    dx.Check(IDC_SORTED, m_bSorted);
    if (dx.m_bSaveAndValidate && m_bSorted && m_nCount < 2) {
        MessageBoxText(this, QStringLiteral("Sorting needs at least two percentiles."));
        dx.Fail(IDC_COUNT);
    }
}

void CPercentileOptionsDlg::OnApply() {
    if (!UpdateData(true)) return;
    ReportTable table = PercentileReport(m_strTitle, m_nCount, m_dLevel, m_nUnits); // engine side
    auto* t = new CTableDlg;
    t->m_nHelpId = 3301;
    t->m_nOwnerCode = 305;
    if (!t->Create(341, this)) { // "Error Creating Dialog" was shown; the window has no parent
        delete t;
        return;
    }
    t->ShowTable(std::move(table));
    m_pTable = t;
}

template <typename T> T* Item(QWidget* dlg, int id) {
    return dlg->findChild<T*>(QString::number(id));
}

} // namespace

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
        QVERIFY(first->IsDestroyed() && second->IsDestroyed());
        const ReportTable expected = PercentileReport(QStringLiteral("Percentiles"), 4, 90.0, 1);
        QCOMPARE(copied, QStringList{QStr(expected.TabText())});
        QCOMPARE(copied.front().split(QLatin1Char('\n')).size(), 5);
        QVERIFY(copied.front().startsWith(QStringLiteral("  Percentiles\t90.00\n1\t20.0000\n")));
    }

    void refusedValuesKeepTheDialogOpen_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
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
            dlg.SendDlgCommand(IDCANCEL);
            return dlg.result();
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QVERIFY(noTable);
        QVERIFY(openAfterOk);
        QCOMPARE(ui.MessageTexts(), (QStringList{message, message}));
        QCOMPARE(dlg.m_nCount, countAfter);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestOptionsGuide t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_optionsguide.moc"
