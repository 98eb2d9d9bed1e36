// The data tools' dialogs as the program runs them: registered with the
// dispatcher, reached through the data-analysis window's menu, and the
// window refreshed after them.

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Sample.h"
#include "datatools/DataFile.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/EnterDataDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

// Works a project window from a new data-analysis element through reading, summarising, saving and
// reopening, with scripts in place of a person. A test first queues a dialog handler in m_ui, then
// sends a command to the element's document; the handler runs while the dialog is open, queues
// file names and answers, and presses Apply. The checks afterwards look at the element's sample,
// the form and the messages m_ui recorded. One application object serves the whole run, so init
// and cleanup start and end its instance around each test.
class TestDataRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    // Gives null if the application's project form is of another type; the tests call through it
    // unchecked, so it counts on InitInstance having made the form.
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

private slots:
    // Qt Test runs this before each test slot. The scripted services come first, and the templates
    // and dialogs are registered before InitInstance.
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        // The data-summary command picks its dialog by this flag, and enterDataThenSummary sets it
        // to 1, so each test has to start from 0.
        app()->m_bAdvancedMode = 0;
    }
    // Runs after a failed test too. It takes back the three dialog codes so that the next init
    // registers them afresh, and lets go of m_ui only after ExitInstance.
    void cleanup() {
        for (int code : {Activity::ENTER_DATA, Activity::DATA_SUMMARY, Activity::DATA_SUMMARY_ADVANCED})
            ActivityDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
    }

    // Enter Data from the menu reads an example; the window then shows the
    // data set, and the Standard data summary opens with its table.
    void enterDataThenSummary() {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        // Grid rows count from 1 and the new element is in the last one, so the element count is
        // its row. AnalyzeElement works on the active cell, hence this comes first.
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        auto* form = qobject_cast<CDataFullForm*>(doc->Views().front());
        QVERIFY(form);
        // With no sample yet, only Enter Data may be chosen; the summary command is checked again
        // once the data are in.
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::EnterData).IsEnabled());
        QVERIFY(!app()->MainFrame()->QueryCommandState(DataCmd::DataSummary).IsEnabled());

        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CEnterDataDlg*>(d);
            // A failed QCOMPARE returns with no value, which a handler that returns a code can't
            // do. The inner lambda takes that return, and the handler goes on to end the dialog.
            [&] {
                QCOMPARE(dlg->m_pElement, e);
                QCOMPARE(dlg->m_pDoc, doc);
            }();
            // Apply asks for the file name, so the name has to be waiting before the command is
            // sent.
            m_ui->QueueOpenFileName(QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd"));
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->m_pTable->Dismiss(); // Done in the table ends the dialog
            return dlg->result();
        });
        QVERIFY(doc->OnCommand(DataCmd::EnterData));
        QCOMPARE(e->m_pSample->m_nCount, 70);
        QVERIFY(form->m_bHasData);
        QVERIFY(form->ControlAs<QPlainTextEdit>(DataCtl::Status)
                    ->toPlainText()
                    .startsWith(QStringLiteral("70 ")));
        QVERIFY(ProjectDoc()->IsProjectModified());

        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::DataSummary).IsEnabled());
        QString mean;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CDataSummaryStdDlg*>(d);
            // Row 8 of the standard table is the mean, after the heading, a blank row, source,
            // type, count, minimum and maximum. The text is copied out while the dialog is still
            // open.
            mean = QStr(dlg->m_pTable->Table().Text(8, 2));
            return IDOK;
        });
        QVERIFY(doc->OnCommand(DataCmd::DataSummary));
        // The count runs from init: the Enter Data dialog and the summary dialog.
        QCOMPARE(m_ui->ModalDialogs().size(), 2);
        QVERIFY2(uitest::MismatchedNumberTexts({mean}, {QStringLiteral("34.88571")}).isEmpty(),
                 qPrintable(mean));

        // In Advanced mode the same command opens the options dialog.
        app()->m_bAdvancedMode = 1;
        bool advanced = false;
        m_ui->QueueModal([&](QDialog* d) {
            // The cast gives null for the Standard dialog, so the variable stays false if the
            // wrong dialog opens or none does.
            advanced = qobject_cast<CDataSummaryOptionsDlg*>(d) != nullptr;
            return IDOK;
        });
        QVERIFY(doc->OnCommand(DataCmd::DataSummary));
        QVERIFY(advanced);
    }

    // Whole numbers read from a file and taken as real values (Yes to the
    // whole-number question) stay real valued through Save and Open, their
    // window drawn or not, and the project opened and saved unchanged is
    // written with the same bytes.
    void wholeNumbersTakenAsRealStayReal() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Discoveries", ""));
        // Kept for after the reopening, when the element is found again by its place: row r of the
        // grid is element r - 1, as elements count from 0.
        const int row = ProjectDoc()->m_nElementCount;
        projectForm()->Grid()->SetActiveCell(row, 1);
        projectForm()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CEnterDataDlg*>(d);
            m_ui->QueueOpenFileName(QStringLiteral(KV_SOURCE_DIR "/examples/discoveries.kvd"));
            m_ui->QueueAnswer(MsgAnswer::Yes); // "Should the data be considered real valued?"
            dlg->SendDlgCommand(kv::IDC_APPLY);
            // There is a table only if the file was read; the guard lets a failed read reach the
            // checks below instead of crashing here.
            if (dlg->m_pTable) dlg->m_pTable->Dismiss();
            // The dialog ends with Cancel, yet the sample is expected in the element below:
            // closing this way doesn't undo what Apply read.
            return IDCANCEL;
        });
        QVERIFY(doc->OnCommand(DataCmd::EnterData));
        QVERIFY(e->m_pSample);
        // The values are whole numbers, so these two flags alone hold the Yes answer, and they are
        // what the saved file has to carry.
        QCOMPARE(e->m_pSample->m_bContinuous, 1);
        QCOMPARE(e->m_pSample->m_bIntegerValued, 0);
        const QString first = tmp.filePath(QStringLiteral("real.kvp"));
        const QString second = tmp.filePath(QStringLiteral("again.kvp"));
        QVERIFY(ProjectDoc()->OnSaveDocument(first));
        QVERIFY(OpenProjectPath(first));
        // The project was read anew from the file, so the element is fetched from the current
        // document and e is not used again.
        auto* back = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(row - 1));
        QVERIFY(back && back->m_pSample);
        // Checked before the window is opened, so that a flag lost in the file can be told from
        // one changed by drawing.
        QCOMPARE(back->m_pSample->m_bContinuous, 1);
        QCOMPARE(back->m_pSample->m_bIntegerValued, 0);
        // Its window drawn: real values shown, the flag as it was.
        projectForm()->Grid()->SetActiveCell(row, 1);
        projectForm()->AnalyzeElement();
        auto* backDoc = dynamic_cast<CDataFullDoc*>(back->m_pDocument);
        QVERIFY(backDoc);
        auto* form = qobject_cast<CDataFullForm*>(backDoc->Views().front());
        QVERIFY(form);
        QVERIFY(form->ControlAs<QPlainTextEdit>(DataCtl::Status)
                    ->toPlainText()
                    .startsWith(QStringLiteral("100 real values")));
        // Drawing the form must not work the flag out again from the values, which are whole and
        // would turn it back to 1.
        QCOMPARE(back->m_pSample->m_bIntegerValued, 0);
        QVERIFY(ProjectDoc()->OnSaveDocument(second));
        QFile a(first), b(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Equal bytes also show that neither the file's name nor having shown the window leaves a
        // trace in what is written.
        QVERIFY(a.readAll() == b.readAll());
    }

    // A file written with decimal commas: the dialog asks, naming the count
    // read; Cancel, the default, keeps the data set as it was, OK takes the values.
    void decimalCommasAreAskedAbout() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString path = tmp.filePath(QStringLiteral("commas.kvd"));
        {
            // The inner block closes the file, which flushes it, before the dialog reads it. Lines
            // run from "1,5" to "11,5".
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int i = 1; i <= 11; ++i)
                f.write(QByteArray::number(i) + ",5\n");
        }
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Commas", ""));
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        // Cancel has to come first: both rounds use the same element, and its check that there is
        // no sample holds only until OK has stored one.
        for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
            // Drops the earlier round's messages, so that the first text and the first recorded
            // message below belong to this round.
            m_ui->ClearCalls();
            m_ui->QueueModal([&](QDialog* d) {
                auto* dlg = static_cast<CEnterDataDlg*>(d);
                m_ui->QueueOpenFileName(path);
                m_ui->QueueAnswer(answer);
                // Only after OK does the dialog go on to the whole-number question. The second
                // answer is queued for that round alone, so none is left over after Cancel.
                if (answer == MsgAnswer::Ok)
                    m_ui->QueueAnswer(MsgAnswer::No); // integer data: not as real values
                dlg->SendDlgCommand(kv::IDC_APPLY);
                if (dlg->m_pTable) dlg->m_pTable->Dismiss();
                return IDCANCEL;
            });
            doc->OnCommand(DataCmd::EnterData);
            const QStringList texts = m_ui->MessageTexts();
            QVERIFY(!texts.isEmpty());
            QVERIFY(texts.front().contains(QStringLiteral("decimal commas")));
            // The comma parts two numbers: "1,5" is read as 1 and 5, so 11 lines give 22 values.
            QVERIFY(texts.front().contains(QStringLiteral(" 22 values")));
            // Enter keeps the data as they were.
            const auto asked = std::find_if(m_ui->Calls().begin(), m_ui->Calls().end(), [](const auto& c) {
                return c.kind == QStringLiteral("message");
            });
            QVERIFY(asked != m_ui->Calls().end());
            QCOMPARE(DefaultAnswer(asked->message), MsgAnswer::Cancel);
            QCOMPARE(m_ui->LastMessage() != nullptr, true);
            if (answer == MsgAnswer::Cancel) {
                QVERIFY(!e->m_pSample);
            } else {
                // On failure the messages are printed, which shows what the dialog said instead of
                // taking the values.
                QVERIFY2(e->m_pSample, qPrintable(texts.join(QLatin1Char('|'))));
                QCOMPARE(e->m_pSample->m_nCount, 22);
            }
        }
    }

    // A file holding values below the fits' floor is read as it stands, and
    // the dialog tells how many values the fits would take as 1e-99.
    void tinyValuesAreTold() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString path = tmp.filePath(QStringLiteral("tiny.kvd"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Two values lie under 1e-99 and nine are ordinary, 11 in all. They are not whole
            // numbers, so no whole-number question comes and no answer is queued.
            f.write("1e-300 2e-250\n0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5\n");
        }
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Tiny", ""));
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        m_ui->ClearCalls();
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = static_cast<CEnterDataDlg*>(d);
            m_ui->QueueOpenFileName(path);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) dlg->m_pTable->Dismiss();
            return IDCANCEL;
        });
        doc->OnCommand(DataCmd::EnterData);
        QVERIFY(e->m_pSample);
        QCOMPARE(e->m_pSample->m_nCount, 11);
        // The minimum stays 1e-300: the warning speaks of the fits, and the stored sample is not
        // raised to their floor.
        QCOMPARE(e->m_pSample->m_min, 1e-300);
        // The count was checked just above, so the range of 11 lies within the sample's array.
        const std::vector<double> read(e->m_pSample->m_pValues, e->m_pSample->m_pValues + 11);
        // The whole list is compared, so a second message would fail too. The expected text comes
        // from the program's own function; the next check pins its count, 2, independently.
        QCOMPARE(m_ui->MessageTexts(), QStringList{QString::fromStdString(TinyValuesWarning(read))});
        QVERIFY(m_ui->MessageTexts().front().startsWith(QStringLiteral("2 of the values")));
    }
};

int main(int argc, char** argv) {
    // The tests need the program's own application class, so main is written out where QTEST_MAIN
    // would make a plain QApplication.
    CKvanApp app(argc, argv);
    // Tests close windows as they go; without this, closing the last one would ask the application
    // to quit during the run.
    app.setQuitOnLastWindowClosed(false);
    TestDataRoad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dataroad.moc"
