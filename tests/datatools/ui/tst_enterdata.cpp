// The enter-data dialog over a data-analysis element: reading the example
// data files and bad files, the integer question, editing with and without
// a change (the models stay or go), deleting, the summary table, and the
// registration of the data tools' dialogs.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/DataAnalysisRules.h"
#include "app/DataValues.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataEditorDlg.h"
#include "datatools/ui/DataToolDialogs.h"
#include "datatools/ui/EnterDataDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

QString Example(const char* name) {
    return QStringLiteral(KV_SOURCE_DIR "/examples/") + QLatin1String(name);
}

bool Checked(CEnterDataDlg& d, int id) {
    return d.GetDlgItem<QRadioButton>(id)->isChecked();
}
bool Enabled(CEnterDataDlg& d, int id) {
    return d.GetDlgItem<QRadioButton>(id)->isEnabled();
}

// The summary table's value of a row, as the table holds it.
QString SummaryValue(const CEnterDataDlg& d, int row) {
    return QStr(d.m_pTable->Table().Text(row, 2));
}

} // namespace

class TestEnterData : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    std::unique_ptr<CDataFullElement> m_element;

    // Runs the dialog over the element; inside, `steps` presses its buttons.
    int Run(const std::function<void(CEnterDataDlg&)>& steps) {
        CEnterDataDlg dlg;
        dlg.m_pElement = m_element.get();
        m_ui->QueueModal([&](QDialog*) {
            steps(dlg);
            return dlg.result();
        });
        return dlg.DoModal();
    }
    void ReadFile(CEnterDataDlg& d, const QString& path) {
        m_ui->QueueOpenFileName(path);
        d.SendDlgCommand(kv::IDC_APPLY);
    }
    void GiveData(const std::vector<double>& v, int models = 0) {
        m_element->m_pSample = std::make_unique<uCSample>(v.data(), static_cast<int>(v.size()));
        for (int i = 0; i < models; ++i)
            m_element->AddModel(CreateModel(i % 2 ? FamilyCode::Normal : FamilyCode::Exponential));
    }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        m_element = std::make_unique<CDataFullElement>();
    }
    void cleanup() {
        m_element.reset();
        m_ui.reset();
    }

    void registersItsDialogs() {
        ActivityRegistry registry;
        RegisterDataToolDialogs(registry);
        QVERIFY(registry.Has(Activity::ENTER_DATA));
        QVERIFY(registry.Has(Activity::DATA_SUMMARY));
        QVERIFY(registry.Has(Activity::DATA_SUMMARY_ADVANCED));
        // The runner builds the dialog with the element and runs it.
        ActivityOutcome outcome;
        m_ui->QueueModalPress(kv::IDC_DONE);
        QVERIFY(registry.Run(Activity::ENTER_DATA, {m_element.get(), nullptr}, &outcome));
        QCOMPARE(outcome.result, IDOK);
        QCOMPARE(m_ui->ModalDialogs().size(), 1);
        // A newcomer's first file dialog opens on the example data sets.
        QCOMPARE(QDir(CEnterDataDlg::DataFolder()).canonicalPath(),
                 QDir(QStringLiteral(KV_SOURCE_DIR "/examples")).canonicalPath());
    }

    // Without data: Read offered and chosen; a read of an example gives a
    // data set named after the file, its summary, and the choices turn.
    void readsAnExampleFile() {
        const int rc = Run([&](CEnterDataDlg& d) {
            QVERIFY(Checked(d, CEnterDataDlg::IDC_READ_FILE));
            QVERIFY(Enabled(d, CEnterDataDlg::IDC_READ_FILE));
            QVERIFY(!Enabled(d, CEnterDataDlg::IDC_DELETE_DATA));
            QVERIFY(Enabled(d, CEnterDataDlg::IDC_EDIT_DATA));
            ReadFile(d, Example("precip.kvd"));
            QVERIFY(m_ui->MessageTexts().isEmpty());
            const uCSample* s = m_element->m_pSample.get();
            QVERIFY(s);
            QCOMPARE(s->m_nCount, 70);
            QCOMPARE(QStr(s->m_strName), QStringLiteral("precip"));
            QCOMPARE(EntryOrder(*s).front(), 67.0);
            QCOMPARE(EntryOrder(*s).back(), 59.2);
            QCOMPARE(d.m_bHasData, 1);
            QVERIFY(d.m_pTable);
            QCOMPARE(d.m_pTable->m_nOwnerCode, 1);
            QCOMPARE(d.m_pTable->windowTitle(), QStringLiteral("Data-Summary Table"));
            QCOMPARE(QStr(d.m_pTable->Table().Text(3, 2)), QStringLiteral("precip"));
            QCOMPARE(SummaryValue(d, 5), QStringLiteral("70"));
            QVERIFY(!Enabled(d, CEnterDataDlg::IDC_READ_FILE));
            QVERIFY(Enabled(d, CEnterDataDlg::IDC_DELETE_DATA));
            // The choice stays on Read: Apply reads another file in place of this one.
            QVERIFY(Checked(d, CEnterDataDlg::IDC_READ_FILE));
            QPointer<CTableDlg> first = d.m_pTable;
            ReadFile(d, Example("rivers.kvd"));
            QCOMPARE(m_element->m_pSample->m_nCount, 141);
            QCOMPARE(QStr(m_element->m_pSample->m_strName), QStringLiteral("rivers"));
            QVERIFY(!first); // the earlier table went
            QVERIFY(d.m_pTable && d.m_pTable->isVisible());
            // Done in the table ends the dialog.
            d.m_pTable->Dismiss();
        });
        QCOMPARE(rc, IDOK);
    }

    // The Open dialog starts on the filter the user chose last in the
    // session, so that plain-text files chosen through "All Files" stay in
    // view at the next read, in this dialog and the next.
    void openStartsOnTheFilterChosenLast() {
        const QString all = QStringLiteral("All Files (*)");
        QStringList started;
        for (int run = 0; run < 2; ++run) {
            m_element = std::make_unique<CDataFullElement>(); // Read is offered again
            Run([&](CEnterDataDlg& d) {
                if (run == 0) m_ui->QueueChosenFilter(all);
                ReadFile(d, Example("precip.kvd"));
                started << m_ui->LastStartFilter();
                QCOMPARE(m_ui->LastFileFilter(), QStringLiteral("Data Files (*.kvd);;All Files (*)"));
                if (d.m_pTable) d.m_pTable->Dismiss();
            });
        }
        QCOMPARE(started, (QStringList{QString(), all}));
    }

    // Files the reader refuses: the message, and the element keeps its data.
    void refusedFilesChangeNothing() {
        QTemporaryDir dir;
        auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        const QString five = write("five.kvd", "1 2 3 4 5\n");
        const QString dates = write("dates.kvd", "1 2 3 4 5 6 7 8 9\n2020-01-05\n");
        const QString same = write("same.kvd", "2,2,2,2,2,2,2,2,2,2\n");
        Run([&](CEnterDataDlg& d) {
            ReadFile(d, five);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral(
                         "There are fewer than the minimum of 10 data values required of a valid sample"));
            QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
            QVERIFY(!m_element->m_pSample);
            QVERIFY(!d.m_pTable);
            ReadFile(d, dates);
            QVERIFY(m_ui->LastMessage()->text.startsWith(QStringLiteral(
                "An error occurred while trying to read the data file.\n\nLine 2: \"2020-01-05\"")));
            ReadFile(d, same);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral("The file has just one distinct value whereas\n"
                                    "at least two are required for a valid sample."));
            ReadFile(d, dir.filePath(QStringLiteral("missing.kvd")));
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral("An error occurred in opening the requested file."));
            QVERIFY(!m_element->m_pSample);
            QCOMPARE(d.m_bHasData, 0);
            // A cancelled file choice does nothing at all.
            const size_t calls = m_ui->MessageTexts().size();
            d.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(size_t(m_ui->MessageTexts().size()), calls);
            d.SendDlgCommand(kv::IDC_DONE);
        });
        // A file with data already there: refused files leave it and its models.
        GiveData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5}, 2);
        Run([&](CEnterDataDlg& d) {
            d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_READ_FILE)->setChecked(true);
            ReadFile(d, five);
            d.SendDlgCommand(kv::IDC_DONE);
        });
        QCOMPARE(m_element->m_pSample->m_nCount, 10);
        QCOMPARE(m_element->m_children.size(), size_t(2));
    }

    // More than 100,000 values: the information message, then the first 100,000.
    void tooManyValuesKeepTheFirst() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("big.kvd")));
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        for (int i = 0; i < 100005; ++i)
            text += QByteArray::number(i % 1000) + '\n';
        f.write(text);
        f.close();
        Run([&](CEnterDataDlg& d) {
            ReadFile(d, f.fileName());
            QCOMPARE(
                m_ui->MessageTexts().front(),
                QStringLiteral(
                    "There are too many data points in the file.\nOnly the first 100,000 will be used."));
            QCOMPARE(m_element->m_pSample->m_nCount, 100000);
            QCOMPARE(SummaryValue(d, 5), QStringLiteral("100,000"));
            d.SendDlgCommand(kv::IDC_DONE);
        });
    }

    // Integer data from a file: Yes makes them real valued and no longer
    // integer valued; No, the default, keeps them discrete.
    void integerFileQuestion() {
        m_ui->QueueAnswer(MsgAnswer::Yes);
        Run([&](CEnterDataDlg& d) {
            ReadFile(d, Example("discoveries.kvd"));
            QCOMPARE(
                m_ui->LastMessage()->text,
                QStringLiteral("The data are integer valued.\nShould the data be considered real valued?"));
            QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::YesNo);
            // Enter answers No: whole numbers stay whole unless the user says otherwise.
            QCOMPARE(DefaultAnswer(*m_ui->LastMessage()), MsgAnswer::No);
            QCOMPARE(m_element->m_pSample->m_bContinuous, 1);
            QCOMPARE(m_element->m_pSample->m_bIntegerValued, 0);
            QCOMPARE(SummaryValue(d, 4), QStringLiteral("Real valued"));
            m_ui->QueueAnswer(MsgAnswer::No);
            ReadFile(d, Example("discoveries.kvd"));
            QCOMPARE(m_element->m_pSample->m_bContinuous, 0);
            QCOMPARE(m_element->m_pSample->m_bIntegerValued, 1);
            QCOMPARE(SummaryValue(d, 4), QStringLiteral("Integer valued"));
            QCOMPARE(SummaryValue(d, 7), QStringLiteral("12"));
            d.SendDlgCommand(kv::IDC_DONE);
        });
    }

    // OK in the editor without a change keeps the data set and its models;
    // one changed value deletes the models and names the data "<edited>".
    void editKeepsOrDeletesModels() {
        const std::vector<double> x = {5.5, 1, 9, 3, 7, 2, 8, 4, 6, 10};
        GiveData(x, 3);
        const uCSample* before = m_element->m_pSample.get();
        Run([&](CEnterDataDlg& d) {
            QVERIFY(Checked(d, CEnterDataDlg::IDC_DELETE_DATA));
            QVERIFY(!Enabled(d, CEnterDataDlg::IDC_READ_FILE));
            d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_EDIT_DATA)->setChecked(true);
            m_ui->QueueModal([&](QDialog* e) {
                auto* ed = static_cast<CDataEditorDlg*>(e);
                // The editor gets the values in the order of entry, in real mode.
                [&] { QCOMPARE(ed->Rows(), x); }();
                ed->SendDlgCommand(IDOK);
                return ed->result();
            });
            d.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_element->m_pSample.get(), before);
            QCOMPARE(m_element->m_children.size(), size_t(3));
            QVERIFY(!d.m_pTable);

            // Cancel changes nothing either.
            m_ui->QueueModalResult(IDCANCEL);
            d.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_element->m_children.size(), size_t(3));

            m_ui->QueueModal([&](QDialog* e) {
                auto* ed = static_cast<CDataEditorDlg*>(e);
                ed->Grid()->SetActiveCell(1, 1);
                ed->OnLeaveCell(1);
                ed->SetValueBox(QStringLiteral("5.25"));
                ed->SendDlgCommand(CDataEditorDlg::IDC_ACCEPT);
                ed->SendDlgCommand(IDOK);
                return ed->result();
            });
            d.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(m_ui->MessageTexts().isEmpty());
            const uCSample* s = m_element->m_pSample.get();
            QVERIFY(s && s != before);
            QCOMPARE(QStr(s->m_strName), QStringLiteral("<edited>"));
            QCOMPARE(EntryOrder(*s).front(), 5.25);
            QVERIFY(m_element->m_children.empty());
            QCOMPARE(m_element->m_nSelectedModel, -1);
            QVERIFY(d.m_pTable);
            QCOMPARE(QStr(d.m_pTable->Table().Text(3, 2)), QStringLiteral("<edited>"));
            d.SendDlgCommand(kv::IDC_DONE);
        });
    }

    // Integers typed into an element without data, then Yes: continuous,
    // still integer valued, extremes shown as integers.
    void typedIntegersAnsweredYes() {
        Run([&](CEnterDataDlg& d) {
            d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_EDIT_DATA)->setChecked(true);
            m_ui->QueueModal([&](QDialog* e) {
                auto* ed = static_cast<CDataEditorDlg*>(e);
                [&] { QCOMPARE(ed->m_bRealValued, 1); }();
                m_ui->SetClipboardText(QStringLiteral("3 1 4 1 5 9 2 6 5 3 5"));
                ed->SendDlgCommand(CDataEditorDlg::IDC_PASTE);
                ed->SendDlgCommand(IDOK);
                return ed->result();
            });
            m_ui->QueueAnswer(MsgAnswer::Yes);
            d.SendDlgCommand(kv::IDC_APPLY);
            const uCSample* s = m_element->m_pSample.get();
            QVERIFY(s);
            QCOMPARE(s->m_nCount, 11);
            QCOMPARE(s->m_bContinuous, 1);
            QCOMPARE(s->m_bIntegerValued, 1);
            QCOMPARE(SummaryValue(d, 4), QStringLiteral("Real valued"));
            QCOMPARE(SummaryValue(d, 6), QStringLiteral("1"));
            QCOMPARE(SummaryValue(d, 7), QStringLiteral("9"));
            d.SendDlgCommand(kv::IDC_DONE);
        });
    }

    // Delete asks first; OK removes data and models and turns the choices;
    // the summary table already open stays.
    // The editor with the rivers data and the summary of the edit, as a
    // person sees them.
    void screenshots() {
        Run([&](CEnterDataDlg& d) {
            ReadFile(d, Example("rivers.kvd"));
            d.show();
            d.m_pTable->resize(520, 380);
            QApplication::processEvents();
            kv::uitest::GrabWindow(*d.m_pTable, "33-summary-table.png");
            d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_EDIT_DATA)->setChecked(true);
            m_ui->QueueModal([&](QDialog* e) {
                auto* ed = static_cast<CDataEditorDlg*>(e);
                ed->show();
                ed->Grid()->SetActiveCell(5, 1);
                QApplication::processEvents();
                kv::uitest::GrabWindow(*ed, "33-data-editor.png");
                return IDCANCEL;
            });
            d.SendDlgCommand(kv::IDC_APPLY);
            d.SendDlgCommand(kv::IDC_DONE);
        });
    }

    // Enter is Done, the default button: it ends the dialog (closing an open
    // summary) and opens no file chooser.
    void enterIsDone() {
        const int result = Run([&](CEnterDataDlg& d) {
            QVERIFY(d.GetDlgItem<QPushButton>(kv::IDC_DONE)->isDefault());
            QVERIFY(!d.GetDlgItem<QPushButton>(kv::IDC_APPLY)->isDefault());
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::keyClick(d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_READ_FILE), Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(result, IDOK);
        QVERIFY(!m_element->m_pSample);
    }

    void deleteAsksFirst() {
        Run([&](CEnterDataDlg& d) {
            ReadFile(d, Example("faithful-eruptions.kvd"));
            m_element->AddModel(CreateModel(FamilyCode::Normal));
            d.GetDlgItem<QRadioButton>(CEnterDataDlg::IDC_DELETE_DATA)->setChecked(true);
            m_ui->QueueAnswer(MsgAnswer::Cancel);
            d.SendDlgCommand(kv::IDC_APPLY);
            QCOMPARE(m_ui->LastMessage()->text,
                     QStringLiteral("This will delete the data set \nand any defined models."));
            QCOMPARE(m_ui->LastMessage()->buttons, MsgButtons::OkCancel);
            QVERIFY(m_element->m_pSample);
            m_ui->QueueAnswer(MsgAnswer::Ok);
            d.SendDlgCommand(kv::IDC_APPLY);
            QVERIFY(!m_element->m_pSample);
            QVERIFY(m_element->m_children.empty());
            QCOMPARE(d.m_bHasData, 0);
            QVERIFY(Checked(d, CEnterDataDlg::IDC_READ_FILE));
            QVERIFY(!Checked(d, CEnterDataDlg::IDC_DELETE_DATA));
            QVERIFY(!Enabled(d, CEnterDataDlg::IDC_DELETE_DATA));
            QVERIFY(Enabled(d, CEnterDataDlg::IDC_READ_FILE));
            QVERIFY(d.m_pTable && d.m_pTable->isVisible());
            QCOMPARE(SummaryValue(d, 5), QStringLiteral("272"));
            d.SendDlgCommand(kv::IDC_DONE);
            QVERIFY(!d.m_pTable);
        });
    }
};

QTEST_MAIN(TestEnterData)
#include "tst_enterdata.moc"
