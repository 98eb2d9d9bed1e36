// Batch mode as a user meets it: the Batch Mode menu of the project window,
// the analysis options (start state, what survives Cancel, the default
// package written on OK, the missing-package message), data entry from
// several files, and the three dialogs no command opens, run directly.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "batch/BatchAnalysis.h"
#include "batch/BatchSettings.h"
#include "batch/ui/BatchAnalysisOptionsDlg.h"
#include "batch/ui/BatchDataEntryDlg.h"
#include "batch/ui/BatchUnopenedDlgs.h"
#include "batch/ui/BatchViewResultsDlg.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/FittingRules.h"
#include "output/TableCopy.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "platform/Profile.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/SoftwareList.h"
#include "tests/support/BatchTieData.h"
#include "tests/support/UiTestKit.h"

using namespace kv;
using Options = CBatchAnalysisOptionsDlg;
using Entry = CBatchDataEntryDlg;

namespace {

template <typename T> T* Item(QDialog* d, int id) {
    return d->findChild<T*>(QString::number(id));
}

bool Checked(QDialog* d, int id) {
    return Item<QAbstractButton>(d, id)->isChecked();
}

// The state of the analysis options dialog as the user sees it.
struct OptionsView {
    bool treatAsReal, overwrite, showRep, softwareEnabled, removeTies, addToTies, normal, high, writeFile;
    int modelsIndex;
    QString path;
};
OptionsView Read(QDialog* q) {
    auto* d = static_cast<Options*>(q);
    return {Checked(d, Options::IDC_TREAT_AS_REAL),
            Checked(d, Options::IDC_OVERWRITE),
            Checked(d, Options::IDC_SHOW_REPRESENTATION),
            d->SoftwareList()->isEnabled(),
            Checked(d, Options::IDC_REMOVE_TIES),
            Checked(d, Options::IDC_ADD_TO_TIES),
            Checked(d, Options::IDC_NORMAL),
            Checked(d, Options::IDC_HIGH),
            Checked(d, Options::IDC_WRITE_FILE),
            Item<QComboBox>(d, Options::IDC_MODELS_SHOWN)->currentIndex(),
            Item<QLabel>(d, Options::IDC_FILE_PATH)->text()};
}

std::string WriteFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const std::string path = dir.filePath(QLatin1String(name)).toStdString();
    std::ofstream(path) << text;
    return path;
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectForm* form() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // The item of the project window's Batch Mode menu with this text.
    QAction* BatchItem(const QString& text) {
        for (QAction* popup : app()->MainFrame()->menuBar()->actions()) {
            if (popup->text() != QStringLiteral("&Batch Mode") || !popup->menu()) continue;
            for (QAction* a : popup->menu()->actions())
                if (a->text() == text) return a;
        }
        return nullptr;
    }
    // Runs the analysis options from the menu; handler answers the dialog.
    void RunOptions(ScriptedUiServices::ModalHandler handler) {
        m_ui->QueueModal(std::move(handler));
        QAction* a = BatchItem(QStringLiteral("&Analysis Options"));
        QVERIFY(a);
        a->trigger();
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchAnalysisOptionsDlg"));
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
    }

private slots:
    void initTestCase() {
        QVERIFY(uitest::UseEmptyProfile(m_dir));
        QStandardPaths::setTestModeEnabled(true);
        // A home, and so a documents folder, of the test's own: the test
        // functions run side by side, and one of them removes the folder.
        const QString home = m_dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(home));
    }
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        QVERIFY(form());
        AppProfile().DeleteSection("SIMULATION_SOFTWARE");
    }
    void cleanup() {
        app()->ExitInstance();
        m_ui.reset();
    }

    void menuHasFiveItems() {
        QStringList texts;
        for (QAction* popup : app()->MainFrame()->menuBar()->actions())
            if (popup->text() == QStringLiteral("&Batch Mode"))
                for (QAction* a : popup->menu()->actions())
                    texts << a->text();
        QCOMPARE(texts, uitest::Texts({"Data &Entry", "&Analysis Options", "&Perform Analyses",
                                       "&Review Results", "&Overview"}));
        BatchItem(QStringLiteral("&Overview"))->trigger();
        QCOMPARE(m_ui->HelpTopics(), std::vector<int>{804});
    }

    // The menu opens the dialog over its start state: the application's
    // options, High precision, no package list, and the default results file.
    void optionsStartState() {
        ProgramBatchSettings().m_nBatchMomentRequirement = 0;
        ProgramBatchSettings().m_nBatchRangeMatching = 3;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        RunOptions([&](QDialog* q) -> int {
            [&] {
                const OptionsView v = Read(q);
                QVERIFY(!v.treatAsReal && !v.overwrite && !v.showRep && !v.softwareEnabled && !v.writeFile);
                QVERIFY(!v.removeTies && v.addToTies);
                QVERIFY(v.high && !v.normal);
                QCOMPARE(v.modelsIndex, 2);
                QCOMPARE(v.path, QDir(documents).filePath(QStringLiteral("PROJECT.TXT")));
                auto* d = static_cast<Options*>(q);
                QCOMPARE(d->m_settings.m_nBatchMomentRequirement, 2);
                QCOMPARE(d->m_settings.m_nBatchRangeMatching, 0);
                // No default package in the profile: "Make Default" is on.
                QVERIFY(d->MakeDefaultButton()->isEnabled());
                QCOMPARE(d->HelpTopic(), 801);
                uitest::SaveDialogPicture(*d, "batch_options_440.png");
            }();
            return int(IDCANCEL);
        });
        // Cancel copied nothing back.
        QCOMPARE(ProgramBatchSettings().m_nBatchMomentRequirement, 0);
        QCOMPARE(ProgramBatchSettings().m_nBatchRangeMatching, 3);
    }

    // A documents folder the desktop names but that is not there: the results
    // file goes to the home folder, where it can be written.
    void resultsFileWhereItCanBeWritten() {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir(documents).removeRecursively());
        QString shown;
        RunOptions([&](QDialog* q) -> int {
            shown = Read(q).path;
            return int(IDCANCEL);
        });
        QCOMPARE(shown, QDir(QDir::homePath()).filePath(QStringLiteral("PROJECT.TXT")));
        QVERIFY(QFileInfo(QFileInfo(shown).path()).isDir());
    }

    // A results file that cannot be written: the message says why, and the
    // results are shown all the same.
    void resultsFileFailureSaysWhy() {
        form()->CreateElement(ElementType::DataAnalysis, "Empty", "");
        const QString path = m_dir.filePath(QStringLiteral("no such folder/results.txt"));
        ProgramBatchSettings().m_bBatchWriteFile = 1;
        const ResultsFileName split = SplitResultsPath(StdStr(path));
        ProgramBatchSettings().m_strBatchFolder = split.folder;
        ProgramBatchSettings().m_strBatchFileName = split.name;
        m_ui->QueueModalPress(IDOK);
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        ProgramBatchSettings().m_bBatchWriteFile = 0;
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        const QString text = m_ui->MessageTexts().front();
        QVERIFY2(text.startsWith(QStringLiteral("Unable to open file ") + path + QStringLiteral(".\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("No such file or directory")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("already open by another application")), qPrintable(text));
    }

    // A file written with decimal commas is asked about once, by name, with
    // the data dialog's question: Cancel, the default, skips it, OK enters it.
    void dataEntryAsksAboutDecimalCommas() {
        std::string text;
        for (int i = 1; i <= 12; ++i)
            text += std::to_string(i) + "," + std::to_string(i * 3 % 10) + "\n";
        const std::string commas = WriteFile(m_dir, "commas.kvd", text);
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
            m_ui->ClearCalls();
            m_ui->QueueOpenFileNames({QStr(commas), rivers});
            m_ui->QueueAnswer(answer);
            QStringList listed;
            m_ui->QueueModal([&](QDialog* q) -> int {
                auto* d = static_cast<Entry*>(q);
                d->ReadDataSetFiles();
                for (int i = 0; i < d->ElementList()->count(); ++i)
                    listed << d->ElementList()->item(i)->text();
                return int(IDOK);
            });
            BatchItem(QStringLiteral("Data &Entry"))->trigger();
            QCOMPARE(m_ui->MessageTexts().size(), 1);
            const MessageRequest* m = m_ui->LastMessage();
            QVERIFY(m->text.startsWith(QStr(commas) + QStringLiteral("\n\n")));
            QVERIFY(m->text.contains(QStringLiteral("decimal commas")));
            QCOMPARE(m->buttons, MsgButtons::OkCancel);
            // Enter skips the file: values read wrongly are taken only by choice.
            QCOMPARE(DefaultAnswer(*m), MsgAnswer::Cancel);
            if (answer == MsgAnswer::Cancel) {
                QCOMPARE(listed, QStringList{rivers});
            } else {
                QCOMPARE(listed.mid(listed.size() - 2), (QStringList{QStr(commas), rivers}));
                auto* e =
                    dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(ProjectDoc()->m_nElementCount - 1));
                QVERIFY(e);
                QCOMPARE(QStr(e->m_strName), rivers);
                e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(ProjectDoc()->m_nElementCount - 2));
                QVERIFY(e && e->m_pSample);
                QCOMPARE(e->m_pSample->m_nCount, 24);
            }
        }
    }

    // Whole numbers (river lengths) are not fitted as counts without asking:
    // the question comes once for the run; No fits the discrete families,
    // Yes the continuous ones, and the option itself is left as it was.
    void wholeNumbersAskedOncePerRun() {
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        m_ui->QueueOpenFileNames({rivers, rivers, QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd")});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        ProgramBatchSettings().m_bBatchOverwrite = 1;
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            m_ui->ClearCalls();
            m_ui->QueueAnswer(answer);
            m_ui->QueueModalPress(IDOK);
            BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
            QCOMPARE(m_ui->MessageTexts().size(), 1);
            const MessageRequest* m = m_ui->LastMessage();
            QVERIFY2(m->text.startsWith(QStringLiteral("The data of 2 data sets are integer valued:\n    ") +
                                        rivers + QStringLiteral("\n    ") + rivers +
                                        QStringLiteral("\nShould the data be considered real valued?")),
                     qPrintable(m->text));
            QCOMPARE(m->buttons, MsgButtons::YesNo);
            QCOMPARE(m->defaultButton, 1); // No: Yes changes the data sets for good
            QCOMPARE(ProgramBatchSettings().m_bBatchTreatAsReal, 0);
            auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(0));
            QVERIFY(e && e->m_pSample && !e->m_children.empty());
            QCOMPARE(e->m_pSample->m_bContinuous, answer == MsgAnswer::Yes ? 1 : 0);
            const int family = e->m_children.front()->GetFamilyCode();
            QCOMPARE(family < FamilyCode::Beta, answer == MsgAnswer::No); // the discrete families come first
        }
        // Now continuous: the next run does not ask.
        m_ui->ClearCalls();
        m_ui->QueueModalPress(IDOK);
        BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
        QVERIFY(m_ui->MessageTexts().isEmpty());
        ProgramBatchSettings().m_bBatchOverwrite = 0;
    }

    // Perform Analyses runs behind a progress window with Cancel: pressed once
    // the first data set is done, the run stops, the first set keeps its new
    // models, the others keep what they had, and the review says so.
    void cancelledRunKeepsTheFirstSetRoadTen() {
        // Data sets whose fits take a while (20,000 values, High precision),
        // so that the press comes while the second one is fitted.
        std::mt19937 gen(20261217);
        std::gamma_distribution<double> gamma(2.0, 3.0);
        std::string values;
        for (int i = 0; i < 20000; ++i)
            values += std::to_string(1.0 + gamma(gen)) + "\n";
        const QString large = QString::fromStdString(WriteFile(m_dir, "large.kvd", values));
        const int wasHigh = app()->HighPrecision();
        app()->SetHighPrecision(1);
        m_ui->QueueOpenFileNames({large, large, large});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        QCOMPARE(ProjectDoc()->m_elements.size(), size_t(3));
        // Cancel, pressed on the run's progress window once its first step is
        // made (once: the review that follows has a Cancel of its own).
        bool sawCancelButton = false;
        bool pressed = false;
        QTimer presser;
        presser.setInterval(0);
        connect(&presser, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (pressed || !progress || !progress->isVisible()) continue;
                auto* cancel = progress->GetDlgItem<QPushButton>(1577);
                sawCancelButton = sawCancelButton || (cancel && cancel->isVisible());
                if (progress->m_nCount < 1 || !cancel) continue;
                // The whole screen, as a person sees the window (with the
                // window manager's frame when one runs), when pictures are kept.
                const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
                if (!dir.isEmpty() && !QGuiApplication::primaryScreen()->grabWindow(0).save(
                                          QDir(QString::fromLocal8Bit(dir))
                                              .filePath(QStringLiteral("batch_progress_cancel.png"))))
                    qWarning("the picture of the progress window was not saved");
                cancel->click();
                pressed = true;
            }
        });
        presser.start();
        QString note;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* d = static_cast<CBatchViewResultsDlg*>(q);
            note = d->Note()->isHidden() ? QString() : d->Note()->text();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
        presser.stop();
        app()->SetHighPrecision(wasHigh);
        QVERIFY(sawCancelButton);
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
        QCOMPARE(note, QString::fromStdString(BatchCancelledText(1, 3)));
        auto data = [&](int i) { return dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(i)); };
        QVERIFY(data(0) && data(0)->m_children.size() > 2);
        for (int i = 1; i < 3; ++i)
            QVERIFY(data(i) && data(i)->m_children.empty());
        // No progress window is left behind.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<CCancelProgressDlg*>(w) || !w->isVisible());
    }

    // A cancelled run leaves the results file as it was (it would name the
    // sets not gone through with their old models, as if they had been) and
    // its review says so; a run left to finish writes it.
    void cancelledRunLeavesTheResultsFileSoundFits() {
        std::mt19937 gen(20261218);
        std::gamma_distribution<double> gamma(2.0, 3.0);
        std::string values;
        for (int i = 0; i < 20000; ++i)
            values += std::to_string(1.0 + gamma(gen)) + "\n";
        const QString large = QString::fromStdString(WriteFile(m_dir, "cancel-large.kvd", values));
        m_ui->QueueOpenFileNames({large, large, large});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        QCOMPARE(ProjectDoc()->m_elements.size(), size_t(3));
        const QString path = m_dir.filePath(QStringLiteral("cancelled-results.txt"));
        const QByteArray older = "1;older;Normal\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(older);
        }
        BatchSettings& settings = ProgramBatchSettings();
        settings.m_bBatchWriteFile = 1;
        const ResultsFileName split = SplitResultsPath(StdStr(path));
        settings.m_strBatchFolder = split.folder;
        settings.m_strBatchFileName = split.name;
        // Cancel, pressed on the run's progress window once its first step is
        // made (once: the review that follows has a Cancel of its own).
        QTimer presser;
        presser.setInterval(0);
        bool pressed = false;
        connect(&presser, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (pressed || !progress || !progress->isVisible() || progress->m_nCount < 1) continue;
                if (auto* cancel = progress->GetDlgItem<QPushButton>(1577)) {
                    cancel->click();
                    pressed = true;
                }
            }
        });
        presser.start();
        QString note;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* d = static_cast<CBatchViewResultsDlg*>(q);
            note = d->Note()->isHidden() ? QString() : d->Note()->text();
            return int(IDOK);
        });
        const int wasHigh = app()->HighPrecision();
        app()->SetHighPrecision(0);
        BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
        presser.stop();
        app()->SetHighPrecision(wasHigh);
        QCOMPARE(note, QString::fromStdString(BatchCancelledText(1, 3) + "\n" +
                                              BatchResultsFileKeptText(settings.ResultsPath())));
        QVERIFY(note.endsWith(QStringLiteral(" was not written: it stays as it was before the run.")));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), older);
        }
        // Reviewed on its own, the results file is written.
        m_ui->QueueModalPress(IDOK);
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QVERIFY(lines.size() >= 3);
        QVERIFY(lines[0].startsWith("1;"));
        settings.m_bBatchWriteFile = 0;
    }

    // Review Results behind a progress window with Cancel: pressed, the
    // review tells so, shows no results, leaves the results file as it was
    // and every model list in its order (a review sorts them by score).
    void cancelledReviewChangesNothingSoundFits() {
        const QString precip = QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd");
        m_ui->QueueOpenFileNames({precip, precip});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        QCOMPARE(ProjectDoc()->m_elements.size(), size_t(2));
        std::vector<std::vector<const uCModel*>> before;
        for (int i = 0; i < 2; ++i) {
            auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(i));
            QVERIFY(e && e->m_pSample);
            // The exponential first: a review would put the normal before it.
            for (int code : {FamilyCode::Exponential, FamilyCode::Normal}) {
                std::unique_ptr<uCModel> m = CreateModel(code);
                int st[kMaxParameters] = {};
                double v[kMaxParameters] = {};
                QCOMPARE(m->Estimate(*e->m_pSample, st, v), 0);
                e->AddModel(std::move(m));
            }
            before.push_back({e->m_children[0].get(), e->m_children[1].get()});
        }
        const QString path = m_dir.filePath(QStringLiteral("review-cancelled.txt"));
        const QByteArray older = "1;older;Normal\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(older);
        }
        BatchSettings& settings = ProgramBatchSettings();
        const BatchSettings saved = settings;
        settings.m_bBatchWriteFile = 1;
        settings.m_bBatchShowRepresentation = 0;
        const ResultsFileName split = SplitResultsPath(StdStr(path));
        settings.m_strBatchFolder = split.folder;
        settings.m_strBatchFileName = split.name;
        // Cancel, pressed once the review's progress window shows.
        bool pressed = false;
        QTimer presser;
        presser.setInterval(0);
        connect(&presser, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<CCancelProgressDlg*>(w);
                if (pressed || !progress || !progress->isVisible()) continue;
                if (auto* cancel = progress->GetDlgItem<QPushButton>(1577)) {
                    cancel->click();
                    pressed = true;
                }
            }
        });
        presser.start();
        const qsizetype modals = m_ui->ModalDialogs().size();
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        presser.stop();
        settings = saved;
        QVERIFY(pressed);
        QCOMPARE(m_ui->ModalDialogs().size(), modals); // no results window
        QCOMPARE(m_ui->MessageTexts(), QStringList{QString::fromUtf8(kBatchReviewCancelledText)});
        for (int i = 0; i < 2; ++i) {
            auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(i));
            QCOMPARE(e->m_children.size(), size_t(2));
            QCOMPARE(e->m_children[0].get(), before[size_t(i)][0]);
            QCOMPARE(e->m_children[1].get(), before[size_t(i)][1]);
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), older);
        }
        // Not cancelled, the review puts the normal first.
        m_ui->QueueModalPress(IDOK);
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        for (int i = 0; i < 2; ++i) {
            auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(i));
            QCOMPARE(e->m_children[0].get(), before[size_t(i)][1]);
        }
    }

    // The window open on an element follows the batch at once: after a run
    // that overwrites, its model list and its selected model are the
    // element's new ones, not the models that were deleted.
    void openWindowShowsTheBatchModels() {
        const QString precip = QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd");
        m_ui->QueueOpenFileNames({precip});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            return int(IDOK);
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        auto* e = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(0));
        QVERIFY(e && e->m_pSample);
        // Two models of the user's, the second selected.
        for (int code : {FamilyCode::Exponential, FamilyCode::Normal}) {
            std::unique_ptr<uCModel> m = CreateModel(code);
            int st[kMaxParameters] = {};
            double v[kMaxParameters] = {};
            QCOMPARE(m->Estimate(*e->m_pSample, st, v), 0);
            e->AddModel(std::move(m));
        }
        e->m_nSelectedModel = 1;
        form()->Grid()->SetActiveCell(1, 1);
        form()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc && !doc->Views().empty());
        auto* window = qobject_cast<CDataFullForm*>(doc->Views().front());
        QVERIFY(window);
        auto shownList = [&] {
            QStringList out;
            auto* list = window->ControlAs<QListWidget>(DataCtl::ModelList);
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
            return out;
        };
        QCOMPARE(shownList().size(), 2);

        // The element's window stays open (its menu is the one shown) while
        // the project window's Batch Mode command runs.
        ProgramBatchSettings().m_bBatchOverwrite = 1;
        m_ui->QueueModalPress(IDOK);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::BatchPerform));
        ProgramBatchSettings().m_bBatchOverwrite = 0;
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
        QCOMPARE(doc->Views().front(), static_cast<CView*>(window));

        QStringList expected;
        for (const auto& m : e->m_children)
            expected << QStr(m->ListName());
        QVERIFY(expected.size() > 2);
        QCOMPARE(shownList(), expected);
        auto* selected = window->ControlAs<QComboBox>(DataCtl::ModelCombo2);
        QCOMPARE(selected->count(), expected.size());
        QCOMPARE(selected->currentText(), expected.value(e->m_nSelectedModel));
        QCOMPARE(window->ControlAs<QListWidget>(DataCtl::ModelList)->currentRow(), e->m_nSelectedModel);
    }

    // High/Normal and the model count act at once and survive Cancel; the
    // check boxes wait for OK.
    void precisionAndCountSurviveCancel() {
        RunOptions([](QDialog* q) {
            Item<QRadioButton>(q, Options::IDC_NORMAL)->click();
            Item<QComboBox>(q, Options::IDC_MODELS_SHOWN)->setCurrentIndex(4);
            Item<QCheckBox>(q, Options::IDC_TREAT_AS_REAL)->click();
            static_cast<Options*>(q)->SendDlgCommand(IDCANCEL);
            return q->result();
        });
        QCOMPARE(app()->HighPrecision(), 0);
        QCOMPARE(ProgramBatchSettings().m_nBatchModelsShown, 5);
        QCOMPARE(ProgramBatchSettings().m_bBatchTreatAsReal, 0);
        auto checked = [this](int id) { return app()->m_hDataFullMenu->Actions(id).front()->isChecked(); };
        QVERIFY(checked(cmd::PrecisionNormal) && !checked(cmd::PrecisionHigh));

        RunOptions([](QDialog* q) -> int {
            [&] {
                QVERIFY(Read(q).normal);
                QCOMPARE(Read(q).modelsIndex, 4);
            }();
            Item<QRadioButton>(q, Options::IDC_HIGH)->click();
            Item<QCheckBox>(q, Options::IDC_TREAT_AS_REAL)->click();
            Item<QRadioButton>(q, Options::IDC_REMOVE_TIES)->click();
            Item<QCheckBox>(q, Options::IDC_WRITE_FILE)->click();
            static_cast<Options*>(q)->SendDlgCommand(IDOK);
            return q->result();
        });
        QCOMPARE(app()->HighPrecision(), 1);
        QVERIFY(checked(cmd::PrecisionHigh) && !checked(cmd::PrecisionNormal));
        QCOMPARE(ProgramBatchSettings().m_bBatchTreatAsReal, 1);
        QCOMPARE(ProgramBatchSettings().m_bBatchRemoveTies, 1);
        QCOMPARE(ProgramBatchSettings().m_bBatchWriteFile, 1);
    }

    // OK with the representation and a package stores it as the default.
    void okWritesDefaultPackage() {
        const int position = 2;
        const int number = TheSoftwareList().NumberAt(position);
        RunOptions([&](QDialog* q) -> int {
            Item<QCheckBox>(q, Options::IDC_SHOW_REPRESENTATION)->click();
            auto* d = static_cast<Options*>(q);
            [&] { QVERIFY(d->SoftwareList()->isEnabled()); }();
            d->SoftwareList()->setCurrentIndex(position);
            d->SendDlgCommand(IDOK);
            return q->result();
        });
        QCOMPARE(ProgramBatchSettings().m_bBatchShowRepresentation, 1);
        Profile written(AppProfile().Path());
        QCOMPARE(written.GetInt("SIMULATION_SOFTWARE", "SIMULATION_DEFAULT", -1), number);
    }

    // No package selected: 50310, and the dialog stays open.
    void okWithoutPackageStaysOpen() {
        RunOptions([this](QDialog* q) -> int {
            auto* d = static_cast<Options*>(q);
            Item<QCheckBox>(q, Options::IDC_SHOW_REPRESENTATION)->click();
            d->SoftwareList()->setCurrentIndex(-1);
            d->SendDlgCommand(IDOK);
            const MessageRequest* m = m_ui->LastMessage();
            [&] {
                QVERIFY(m);
                QCOMPARE(m->text, QStringLiteral("A simulation software package must be selected."));
                QCOMPARE(m->icon, MsgIcon::Information);
            }();
            [&] { QCOMPARE(d->result(), 0); }(); // not ended
            d->SendDlgCommand(IDCANCEL);
            return d->result();
        });
        QCOMPARE(ProgramBatchSettings().m_bBatchShowRepresentation, 0);
        QVERIFY(!AppProfile().HasKey("SIMULATION_SOFTWARE", "SIMULATION_DEFAULT"));
    }

    // A chosen results file survives Cancel and the next opening, until the
    // project closes.
    void chosenFileKept() {
        const QString chosen = m_dir.filePath(QStringLiteral("results"));
        m_ui->QueueSaveFileName(chosen);
        RunOptions([](QDialog* q) {
            static_cast<Options*>(q)->SendDlgCommand(Options::IDC_CHANGE_FILE);
            return int(IDCANCEL);
        });
        QCOMPARE(m_ui->LastFileFilter(), QStringLiteral("*.txt"));
        QCOMPARE(QStr(ProgramBatchSettings().ResultsPath()), chosen + QStringLiteral(".txt"));
        QCOMPARE(ProgramBatchSettings().m_bBatchFileChosen, 1);
        RunOptions([&](QDialog* q) -> int {
            [&] { QCOMPARE(Read(q).path, chosen + QStringLiteral(".txt")); }();
            return int(IDCANCEL);
        });
    }

    // Three files: a real data set, 9 values, all equal.  One element named
    // by its path, the two refusals as warnings.
    void dataEntryFromFiles() {
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        const std::string nine = WriteFile(m_dir, "nine.kvd", "1 2 3 4 5 6 7 8 9\n");
        const std::string equal = WriteFile(m_dir, "equal.kvd", "4 4 4 4 4 4 4 4 4 4 4 4\n");
        form()->CreateElement(ElementType::DataAnalysis, "Existing", "");
        form()->CreateElement(ElementType::TaskTime, "Task", "");
        const int rows = form()->Grid()->Rows();
        m_ui->QueueOpenFileNames({rivers, QStr(nine), QStr(equal)});
        QStringList listed;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* d = static_cast<Entry*>(q);
            [&] {
                QCOMPARE(d->ElementList()->count(), 1);
                QVERIFY(Item<QPushButton>(q, Entry::IDC_FROM_FILES)->isEnabled());
                QVERIFY(!Item<QPushButton>(q, Entry::IDC_MULTI_COLUMN)->isEnabled());
                QVERIFY(!Item<QPushButton>(q, Entry::IDC_CLIPBOARD)->isEnabled());
            }();
            Item<QPushButton>(q, Entry::IDC_FROM_FILES)->click();
            for (int i = 0; i < d->ElementList()->count(); ++i)
                listed << d->ElementList()->item(i)->text();
            uitest::SaveDialogPicture(*d, "batch_entry_443.png");
            d->SendDlgCommand(IDOK);
            return d->result();
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchDataEntryDlg"));
        // Any file may be chosen, as in the data dialog.
        QCOMPARE(m_ui->LastFileFilter(), QStringLiteral("Data Files (*.kvd);;All Files (*)"));
        QCOMPARE(listed, (QStringList{QStringLiteral("Existing"), rivers}));
        QCOMPARE(m_ui->MessageTexts(),
                 uitest::Texts(
                     {"There are fewer than the minimum of 10 data values required of a valid sample",
                      "The file has just one distinct value whereas\nat least two are required for a valid "
                      "sample."}));
        for (const auto& c : m_ui->Calls())
            if (c.kind == QStringLiteral("message")) QCOMPARE(c.message.icon, MsgIcon::Warning);
        CProjectDoc* doc = ProjectDoc();
        QCOMPARE(doc->m_nElementCount, 3);
        auto* e = dynamic_cast<CDataFullElement*>(doc->Element(2));
        QVERIFY(e && e->m_pSample);
        QCOMPARE(QStr(e->m_strName), rivers);
        QCOMPARE(e->m_strComments, std::string("Batch entry"));
        QCOMPARE(e->m_pSample->m_nCount, 141);
        QCOMPARE(QStr(e->m_pSample->m_strName), rivers);
        QCOMPARE(form()->Grid()->Rows(), rows + 1);
        QCOMPARE(form()->Grid()->CellText(rows + 1, 1), rivers);
    }

    // A selection of files longer than the selection text holds (the
    // folder and every name, 260 characters in all) is refused before any
    // file is read, the message saying what the limit is and how far the
    // selection goes beyond it; a smaller one is read.
    void dataEntrySelectionLimit() {
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStr(WriteFile(m_dir, ("data set " + std::to_string(100 + i) + ".kvd").c_str(),
                                   "1 2 3 4 5 6 7 8 9 10 11\n"));
        const int elements = ProjectDoc()->m_nElementCount;
        QList<QStringList> told;
        for (const QStringList& chosen : {many, many.mid(0, 2)}) {
            m_ui->ClearCalls();
            m_ui->QueueOpenFileNames(chosen);
            m_ui->QueueModal([&](QDialog* q) -> int {
                static_cast<Entry*>(q)->ReadDataSetFiles();
                static_cast<Entry*>(q)->SendDlgCommand(IDOK);
                return IDOK;
            });
            BatchItem(QStringLiteral("Data &Entry"))->trigger();
            told << m_ui->MessageTexts();
            if (m_ui->LastMessage()) QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
        }
        // 20 names of 17 characters: more than 260 characters with any folder
        // (the folder, each name and a closing character).
        const qsizetype taken = many[0].lastIndexOf(u'/') + 1 + 20 * 17 + 1;
        QCOMPARE(told[0], QStringList{QStringLiteral("The names of the data files chosen take %1 characters, "
                                                     "more than the 260 that can be read at one time (their "
                                                     "folder counts once, then each file's name).  Please "
                                                     "select fewer data files, or files with shorter names.")
                                          .arg(QLocale(QLocale::English).toString(taken))});
        QCOMPARE(told[1], QStringList());
        QCOMPARE(ProjectDoc()->m_nElementCount, elements + 2);
    }

    // Data entry of three example files around a task-time element and an
    // element without data, Perform Analyses with the results file, and the
    // results dialog: progress texts, grid texts and colours, the file.
    void performAndReview() {
        const QString files[] = {QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd"),
                                 QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd"),
                                 QStringLiteral(KV_SOURCE_DIR "/examples/faithful-eruptions.kvd")};
        form()->CreateElement(ElementType::DataAnalysis, "Empty", "");
        form()->CreateElement(ElementType::TaskTime, "Task", "");
        m_ui->QueueOpenFileNames({files[0], files[1], files[2]});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            static_cast<Entry*>(q)->SendDlgCommand(IDOK);
            return q->result();
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        CProjectDoc* doc = ProjectDoc();
        QCOMPARE(doc->m_nElementCount, 5);
        doc->SetModifiedFlag(false);

        const std::string path = m_dir.filePath(QStringLiteral("results.txt")).toStdString();
        ProgramBatchSettings().m_bBatchWriteFile = 1;
        auto split = SplitResultsPath(path);
        ProgramBatchSettings().m_strBatchFolder = split.folder;
        ProgramBatchSettings().m_strBatchFileName = split.name;
        QStringList grid;
        QColor firstColor;
        QString firstRating;
        QString copied, tableText;
        const QString pdf = m_dir.filePath(QStringLiteral("results.pdf"));
        QStringList printMessages;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* d = static_cast<CBatchViewResultsDlg*>(q);
            GridCtrl* g = d->Grid();
            for (int r = 1; r <= g->Rows(); ++r)
                for (int c = 1; c <= 5; ++c)
                    if (!g->CellText(r, c).isEmpty()) grid << g->CellText(r, c);
            firstColor = g->CellTextColor(11, 5);
            firstRating = g->CellText(11, 5).trimmed();
            uitest::SaveDialogPicture(*d, "batch_results_445.png");
            // Copy: the table copy dialog offers the entire table; OK puts it on the clipboard.
            m_ui->QueueModal([](QDialog* c) {
                [&] { QVERIFY(static_cast<CTableCopyDlg*>(c)->EntireTable()->isChecked()); }();
                static_cast<CTableCopyDlg*>(c)->SendDlgCommand(IDOK);
                return c->result();
            });
            d->SendDlgCommand(CBatchViewResultsDlg::IDC_COPY);
            copied = m_ui->ClipboardText();
            const ReportTable& t = d->Results().table;
            tableText = QString::fromStdString(TableCopyText(t, {1, 1, t.Rows(), t.Cols()}));
            // Print: one-inch margins, then the printer (a PDF file here).
            d->Printer().setOutputFormat(QPrinter::PdfFormat);
            d->Printer().setOutputFileName(pdf);
            const qsizetype said = m_ui->MessageTexts().size();
            m_ui->QueueModalPress(IDOK);
            m_ui->QueuePrinterChoice(true);
            d->SendDlgCommand(CBatchViewResultsDlg::IDC_PRINT);
            printMessages = m_ui->MessageTexts().mid(said);
            d->SendDlgCommand(IDOK);
            return d->result();
        });
        BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
        // The results, then Copy's and Print's dialogs over them.
        QCOMPARE(m_ui->ModalDialogs().mid(m_ui->ModalDialogs().size() - 3),
                 QStringList({QStringLiteral("CBatchViewResultsDlg"), QStringLiteral("dialog148"),
                              QStringLiteral("dialog630")}));
        QVERIFY(doc->IsModified());

        // Element 1 has no data; 2 is the task-time element; 3 to 5 the files.
        QCOMPARE(grid.value(0), QStringLiteral("Data set:"));
        QCOMPARE(grid.value(1), QStringLiteral("Empty"));
        QCOMPARE(grid.value(2), QStringLiteral("This project element does not contain a data set."));
        QCOMPARE(grid.value(4), files[0]);
        QVERIFY(grid.contains(QStringLiteral("Relative")));
        // The first model's evaluation in its colour: Good green, Indeterminate blue, Bad red.
        const std::map<QString, QColor> ratingColor = {{QStringLiteral("Good"), QColor(0, 255, 0)},
                                                       {QStringLiteral("Indeterminate"), QColor(0, 0, 255)},
                                                       {QStringLiteral("Bad"), QColor(255, 0, 0)}};
        QVERIFY2(ratingColor.count(firstRating), qPrintable(firstRating));
        QCOMPARE(firstColor, ratingColor.at(firstRating));
        // The copy is the whole table in the table windows' spreadsheet text.
        QCOMPARE(copied, tableText);
        QVERIFY(copied.contains(QStringLiteral("\nData set:\t\tEmpty\t")));
        QVERIFY(copied.contains(QStringLiteral("\t") + files[0]));
        QVERIFY(copied.contains(QStringLiteral("This project element does not contain a data set.")));
        // The print made pages and said nothing.
        QVERIFY(printMessages.isEmpty());
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().startsWith("%PDF"));
            QVERIFY(f.size() > 1000);
        }

        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(text.rfind("1;Empty;No data set\r\n3;" + files[0].toStdString() + ";", 0) == 0);
        // A line an element, and one a family the fits left out (eighth
        // field "Left out"), each of nine fields too.
        int lines = 0, leftOut = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
            ++lines;
        for (size_t at = text.find(";Left out;"); at != std::string::npos;
             at = text.find(";Left out;", at + 1))
            ++leftOut;
        QCOMPARE(lines - leftOut, 4);
        QVERIFY(text.find("\n5;" + files[2].toStdString() + ";") != std::string::npos);
        // Read back as a spreadsheet reads it: each line of a fitted data set
        // has nine fields; the parameters are plain numbers with "." and 6
        // decimals, the mean difference one with 2 (or "Can't calculate").
        int fitted = 0;
        for (const QString& row :
             QString::fromStdString(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList f = row.split(QLatin1Char(';'));
            if (f.size() == 3) continue; // "No data set"
            QCOMPARE(f.size(), 9);
            if (f[7] == QStringLiteral("Left out")) continue;
            ++fitted;
            for (int i = 3; i <= 8; ++i) {
                if (f[i].isEmpty() || i == 7 || f[i] == QStringLiteral("Can't calculate")) continue;
                const std::string field = f[i].toStdString();
                double v = 0;
                const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
                QVERIFY2(ec == std::errc() && end == field.data() + field.size(), qPrintable(row));
                // The mean difference with 2 decimals; a parameter in the
                // digits that read back as it (a whole number without any).
                if (i != 8) continue;
                const qsizetype exponent = f[i].indexOf(QLatin1Char('e'));
                const qsizetype decimals =
                    (exponent < 0 ? f[i].size() : exponent) - f[i].indexOf(QLatin1Char('.')) - 1;
                QVERIFY2(f[i].contains(QLatin1Char('.')) && decimals == 2, qPrintable(row));
            }
        }
        QCOMPARE(fitted, 3);

        // The rivers data set got models; the model the run selected (its
        // first) kept the selection through the re-sort by score.
        auto* e = dynamic_cast<CDataFullElement*>(doc->Element(2));
        QVERIFY(e && !e->m_children.empty());
        QVERIFY(e->m_nSelectedModel >= 0 && e->m_nSelectedModel < int(e->m_children.size()));
        QCOMPARE(e->m_children[0]->GetNumber(), 1);

        // Save, close and open again: the same models in the same order, and
        // a selection that follows its model; reviewing again writes the
        // same results file, byte for byte.
        QVERIFY(e->m_children.size() >= 2);
        e->m_nSelectedModel = int(e->m_children.size()) - 1;
        const int selectedNumber = e->m_children.back()->GetNumber();
        const auto order = [](const CDataFullElement& x) {
            std::vector<std::pair<int, int>> o;
            for (const auto& m : x.m_children)
                o.emplace_back(m->GetNumber(), m->GetFamilyCode());
            return o;
        };
        const std::vector<std::pair<int, int>> saved = order(*e);
        const QString project = m_dir.filePath(QStringLiteral("batch.kvp"));
        m_ui->QueueSaveFileName(project);
        QVERIFY(doc->OnCommand(cmd::FileSaveAs));
        QVERIFY(!doc->IsModified());
        QVERIFY(doc->OnCommand(cmd::FileClose));
        QVERIFY(!ProjectDoc());
        m_ui->QueueOpenFileName(project);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        doc = ProjectDoc();
        QVERIFY(doc);
        e = dynamic_cast<CDataFullElement*>(doc->Element(2));
        QVERIFY(e);
        QVERIFY(order(*e) == saved);
        QCOMPARE(e->m_children[size_t(e->m_nSelectedModel)]->GetNumber(), selectedNumber);

        // Closing reset the batch options: the same results file again.
        ProgramBatchSettings().m_bBatchWriteFile = 1;
        ProgramBatchSettings().m_strBatchFolder = split.folder;
        ProgramBatchSettings().m_strBatchFileName = split.name;
        QVERIFY(std::remove(path.c_str()) == 0);
        m_ui->QueueModalPress(IDOK);
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
        std::ifstream again(path, std::ios::binary);
        const std::string reread((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
        // The families the run left out belong to the run: the project opened
        // again tells its models alone.
        std::string runLines;
        for (const QString& row :
             QString::fromStdString(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (!row.contains(QStringLiteral(";Left out;"))) runLines += row.toStdString() + "\r\n";
        QVERIFY(reread == runLines);
        QVERIFY(order(*e) == saved);
        QCOMPARE(e->m_children[size_t(e->m_nSelectedModel)]->GetNumber(), selectedNumber);
        // The order did not change: reviewing left the project unmodified.
        QVERIFY(!doc->IsModified());
    }

    // Review Results with the representation of the best model in the
    // default package's syntax (the Arena class, reached through the stored
    // default 19) after the model rows of each data set.
    void reviewWithRepresentation() {
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        m_ui->QueueOpenFileNames({rivers, QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd")});
        m_ui->QueueModal([&](QDialog* q) -> int {
            static_cast<Entry*>(q)->ReadDataSetFiles();
            static_cast<Entry*>(q)->SendDlgCommand(IDOK);
            return q->result();
        });
        BatchItem(QStringLiteral("Data &Entry"))->trigger();
        QVERIFY(AppProfile().WriteInt("SIMULATION_SOFTWARE", "SIMULATION_DEFAULT", 19));
        ProgramBatchSettings().m_bBatchShowRepresentation = 1;
        QStringList texts;
        int textWidth = 0, widest = 0, narrowest = 0;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* d = static_cast<CBatchViewResultsDlg*>(q);
            // Each text of the third column as wide as the columns it runs
            // over (a representation line runs over the rest of its row).
            const QFontMetrics metrics(d->Grid()->font());
            textWidth = 1 << 30;
            for (int r = 1; r <= d->Grid()->Rows(); ++r) {
                const QString t = d->Grid()->CellText(r, 3);
                texts << t;
                widest = std::max(widest, metrics.horizontalAdvance(t));
                int width = 0;
                for (int k = 3; k < 3 + d->Grid()->columnSpan(r - 1, 2); ++k)
                    width += d->Grid()->columnWidth(k - 1);
                if (!t.isEmpty()) textWidth = std::min(textWidth, width - metrics.horizontalAdvance(t));
            }
            uitest::SaveDialogPicture(*d, "batch_results_445_representation.png");
            d->Grid()->SetColWidth(3, CBatchViewResultsDlg::kTextColumnChars);
            narrowest = d->Grid()->columnWidth(2);
            d->SendDlgCommand(IDOK);
            return d->result();
        });
        BatchItem(QStringLiteral("&Perform Analyses"))->trigger();
        ProgramBatchSettings().m_bBatchShowRepresentation = 0;
        QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
        bool represented = false;
        for (const QString& t : texts)
            if (t.contains(QStringLiteral("Representation of Model")) ||
                t == QStringLiteral("Model 1 is not available in the current version of your software."))
                represented = true;
        QVERIFY(represented);
        // The representation lines are wider than the column's first width,
        // and the grid shows them whole.
        QVERIFY2(widest > narrowest, qPrintable(QStringLiteral("%1 %2").arg(widest).arg(narrowest)));
        QVERIFY2(textWidth >= 0, qPrintable(QStringLiteral("%1 %2").arg(textWidth).arg(widest)));
    }

    // The two ways a batch run left a project that could not be opened
    // again: the ties removed under a Pearson VI fitted with the lower limit
    // taken off (18 values, five of them 0), and ties moved above the upper
    // end of a typed Beta.  The results name each model the run removed (the
    // Pearson VI, whose probability next to its lower end the program now
    // computes, is kept, and no removal is named for it); the project saves
    // and opens again with every element and every model, without a word.
    void batchProjectOpensAgainWhole() {
        CProjectDoc* doc = ProjectDoc();
        QVERIFY(doc);
        const std::vector<double> fiveZeros = kvtest::FiveZerosOf18();
        const std::vector<double> nano = kvtest::ZerosUnderATypedBeta();
        struct Run {
            const char* name;
            const std::vector<double>& values;
            int removeTies;
            const char* removedFamily;
        };
        const Run runs[] = {{"Five zeros", fiveZeros, 1, nullptr}, {"Nano", nano, 0, "Beta"}};
        // Normal precision fits the Pearson VI that the ties' removal once refused.
        app()->SetHighPrecisionChecked(0);
        for (const Run& run : runs) {
            auto* e = dynamic_cast<CDataFullElement*>(
                form()->CreateElement(ElementType::DataAnalysis, run.name, ""));
            QVERIFY(e);
            QVERIFY(ReplaceDataSet(*e, run.values, run.name, WholeNumbers::Real).Ok());
            if (run.removeTies) {
                // The automated fitting with the lower limit taken off.
                FitLimits none;
                none.m_bLowerKnown = none.m_bLowerGiven = 0;
                NullProgress quiet;
                ModelList fits;
                double smallestAD = 1e99;
                FitCandidatePasses(AutomatedFitPasses(none), e->m_children, *e->m_pSample, quiet, fits, 2,
                                   none.LowerValue(), none.UpperValue(), &smallestAD);
                FitOutcome outcome;
                QVERIFY(AddAndRankModels(*e, fits, StoredLimits::Set, none.LowerValue(), none.UpperValue(),
                                         quiet, &outcome)
                            .Ok());
            } else {
                std::unique_ptr<uCModel> beta = CreateModel(FamilyCode::Beta);
                const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
                const double v[kMaxParameters] = {-0.5e-9, 6e-9, 2.0, 3.0};
                beta->SetParameters(st, v);
                QVERIFY(AddModels(*e, std::move(beta)).Ok());
            }
            ProgramBatchSettings().m_bBatchRemoveTies = run.removeTies;
            // The removal is named on two rows of its own, the model and why,
            // whose texts the grid shows whole, over the rest of the row and
            // within the window's width; Review Results from the menu names
            // it again.
            for (const char* item : {"&Perform Analyses", "&Review Results"}) {
                QStringList texts;
                QStringList cut;
                bool exposed = false;
                m_ui->QueueModal([&](QDialog* q) -> int {
                    auto* d = static_cast<CBatchViewResultsDlg*>(q);
                    GridCtrl& grid = *d->Grid();
                    // Measured as shown, at the window's own size.
                    d->show();
                    exposed = QTest::qWaitForWindowExposed(d);
                    for (int r = 1; r <= grid.Rows(); ++r)
                        for (int c = 1; c <= 5; ++c) {
                            const QString t = grid.CellText(r, c);
                            if (t.isEmpty()) continue;
                            texts << t;
                            // The second column holds only the texts that run over the row.
                            if (c != 2 && grid.columnSpan(r - 1, c - 1) <= 1) continue;
                            int shown = 0, before = 0;
                            for (int k = c; k < c + grid.columnSpan(r - 1, c - 1); ++k)
                                shown += grid.columnWidth(k - 1);
                            for (int k = 1; k < c; ++k)
                                before += grid.columnWidth(k - 1);
                            const int needed = QFontMetrics(grid.font()).horizontalAdvance(t);
                            if (needed >= shown || before + needed >= grid.viewport()->width()) cut << t;
                        }
                    if (run.removedFamily) uitest::SaveDialogPicture(*d, "batch_results_445_removal.png");
                    d->SendDlgCommand(IDOK);
                    return d->result();
                });
                BatchItem(QString::fromLatin1(item))->trigger();
                QCOMPARE(m_ui->ModalDialogs().last(), QStringLiteral("CBatchViewResultsDlg"));
                bool named = false, anyNamed = false;
                for (const QString& t : texts)
                    if (t.startsWith(QStringLiteral("Model removed: "))) {
                        anyNamed = true;
                        if (run.removedFamily && t.contains(QLatin1String(run.removedFamily))) named = true;
                    }
                QVERIFY2(run.removedFamily ? named : !anyNamed,
                         qPrintable(QLatin1String(item) + texts.join(QLatin1Char('|'))));
                QVERIFY(exposed);
                QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('|'))));
            }
            ProgramBatchSettings().m_bBatchRemoveTies = 0;
        }

        std::vector<size_t> models;
        for (int i = 0; i < 2; ++i)
            models.push_back(dynamic_cast<CDataFullElement*>(doc->Element(i))->m_children.size());
        const QString project = m_dir.filePath(QStringLiteral("ties.kvp"));
        m_ui->QueueSaveFileName(project);
        QVERIFY(doc->OnCommand(cmd::FileSaveAs));
        QVERIFY(doc->OnCommand(cmd::FileClose));
        m_ui->ClearCalls();
        m_ui->QueueOpenFileName(project);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        doc = ProjectDoc();
        QVERIFY(doc);
        QCOMPARE(m_ui->MessageTexts(), QStringList());
        QCOMPARE(doc->m_nElementCount, 2);
        for (int i = 0; i < 2; ++i) {
            auto* e = dynamic_cast<CDataFullElement*>(doc->Element(i));
            QVERIFY(e);
            QCOMPARE(e->m_strName, std::string(runs[i].name));
            QCOMPARE(e->m_children.size(), models[size_t(i)]);
        }
        QVERIFY(!doc->IsModified());
        app()->SetHighPrecisionChecked(1);
    }

    // A project file that holds a model its data set does not allow opens
    // without it: one message names the element, the model and why, the
    // project is marked modified, and once saved it opens again in silence.
    void refusedModelLeftOutAtOpen() {
        ElementList list;
        auto e = std::make_unique<CDataFullElement>();
        e->m_strName = "Ties";
        std::vector<double> values;
        for (int i = 0; i < 12; ++i)
            values.push_back(1.0 + i);
        QVERIFY(ReplaceDataSet(*e, values, "Ties", WholeNumbers::Real).Ok());
        for (double upper : {20.0, 5.0}) { // the second ends below the largest value
            std::unique_ptr<uCModel> beta = CreateModel(FamilyCode::Beta);
            const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
            const double v[kMaxParameters] = {0.0, upper, 2.0, 3.0};
            beta->SetParameters(st, v);
            e->AddModel(std::move(beta));
        }
        list.push_back(std::move(e));
        const QString path = m_dir.filePath(QStringLiteral("leftout.kvp"));
        QCOMPARE(SaveProjectFile(StdStr(path), list), std::string());
        m_ui->ClearCalls();
        m_ui->QueueOpenFileName(path);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        CProjectDoc* doc = ProjectDoc();
        QVERIFY(doc);
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        const QString told = m_ui->MessageTexts().front();
        QVERIFY2(
            told.startsWith(QStringLiteral("These models of the project ") + path) &&
                told.contains(QStringLiteral("Element 1 \"Ties\", model 2: the parameters of a Beta model")),
            qPrintable(told));
        QVERIFY(doc->IsModified());
        auto* loaded = dynamic_cast<CDataFullElement*>(doc->Element(0));
        QVERIFY(loaded);
        QCOMPARE(loaded->m_children.size(), size_t(1));
        QVERIFY(doc->OnCommand(cmd::FileSave));
        QVERIFY(doc->OnCommand(cmd::FileClose));
        m_ui->ClearCalls();
        m_ui->QueueOpenFileName(path);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QVERIFY(ProjectDoc());
        QCOMPARE(m_ui->MessageTexts(), QStringList());
        QCOMPARE(dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(0))->m_children.size(), size_t(1));
    }

    // Copy writes numbers as a spreadsheet reads them, as every table window
    // does: the grid's "1,234.57" is 1234.57 on the clipboard.
    void reviewCopiesSpreadsheetText() {
        BatchResults results;
        results.table.Resize(2, kBatchTableCols);
        results.table.SetText(1, 1, "Data set:");
        results.table.SetText(1, 3, "lengths.kvd");
        results.table.SetPaddedText(2, 3, "1 - Normal", 2, 0);
        results.table.SetReal(2, 4, 1234.5678, 2, 6);
        results.table.SetPaddedText(2, 5, "Good", 2, 0);
        const ReportTable table = results.table;
        CBatchViewResultsDlg d(std::move(results));
        QCOMPARE(d.Grid()->CellText(2, 4).trimmed(), QStringLiteral("1,234.57"));
        m_ui->QueueModalPress(IDOK); // the copy dialog: the entire table
        d.SendDlgCommand(CBatchViewResultsDlg::IDC_COPY);
        const QString copied = m_ui->ClipboardText();
        QCOMPARE(copied, QString::fromStdString(TableCopyText(table, {1, 1, table.Rows(), table.Cols()})));
        QCOMPARE(
            copied.split(u'\n').value(1).split(u'\t').mid(2, 3),
            QStringList({QStringLiteral("1 - Normal"), QStringLiteral("1234.57"), QStringLiteral("Good")}));
    }

    // The results of a run that left families out, with the best model's
    // representation, on a 1024 x 768 screen: the window fits the screen,
    // every column of a model's row (name, relative score, evaluation) is
    // in view without scrolling, and the sentences under the models (the
    // families left out and why, the representation) read whole on rows of
    // their own that run over the rest of the row, without widening the
    // models' columns.
    void resultsKeepTheModelColumnsInViewRoadEleven() {
        ElementList project;
        auto e = std::make_unique<CDataFullElement>();
        e->m_strName = "Tails";
        std::vector<double> values;
        for (int i = 0; i < 300; ++i)
            values.push_back(2.0 * std::pow(1.0 - (i + 0.5) / 300.0, -1.0 / 3.0)); // Pareto(2, 3) quantiles
        QVERIFY(ReplaceDataSet(*e, values, e->m_strName, WholeNumbers::Real).Ok());
        project.push_back(std::move(e));
        BatchSettings s;
        s.m_bBatchShowRepresentation = 1;
        NullProgress none;
        std::vector<BatchModelRemoval> told;
        QCOMPARE(PerformBatchAnalyses(project, s, none, {}, &told), 1);
        QVERIFY(!told.empty());
        // A family rejected with the longest kind of reason the fits give.
        told.push_back({1, "Tails", "Inverted Weibull(E)",
                        "This model is rejected.  The fitted model puts more than 5% of the probability "
                        "outside the fitting limits, and its shape parameter lies at the end of the range "
                        "the fit searches, so that a small change of the data moves it far.",
                        true});
        BatchResults results = BuildBatchResults(project, s, 19, none, {}, told);
        CBatchViewResultsDlg d(std::move(results));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QApplication::processEvents();
        const GridCtrl& grid = *d.Grid();
        const QRect outer = d.frameGeometry();
        QVERIFY2(outer.width() <= 1024 && outer.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(outer.width()).arg(outer.height())));
        const QFontMetrics metrics(grid.font());
        QStringList faults, shown;
        int models = 0;
        for (int r = 1; r <= grid.Rows(); ++r) {
            const QString evaluation = grid.CellText(r, 5).trimmed();
            if (evaluation == QStringLiteral("Good") || evaluation == QStringLiteral("Bad") ||
                evaluation == QStringLiteral("Indeterminate")) {
                ++models;
                const int right = grid.columnViewportPosition(4) + grid.columnWidth(4);
                if (grid.columnViewportPosition(0) < 0 || right > grid.viewport()->width())
                    faults << QStringLiteral("row %1 (%2) reaches %3 of a viewport %4 wide")
                                  .arg(r)
                                  .arg(grid.CellText(r, 3).trimmed())
                                  .arg(right)
                                  .arg(grid.viewport()->width());
            }
            for (int c = 1; c <= grid.Cols(); ++c) {
                const QString t = grid.CellText(r, c);
                if (t.isEmpty() || grid.columnSpan(r - 1, c - 1) <= 1) continue;
                shown << t.trimmed();
                int width = 0;
                for (int k = c; k < c + grid.columnSpan(r - 1, c - 1); ++k)
                    width += grid.columnWidth(k - 1);
                if (metrics.horizontalAdvance(t) >= width) faults << QStringLiteral("cut: ") + t;
            }
        }
        QVERIFY(models > 0);
        // Each reason whole, over the rows after its heading.
        const QString all = shown.join(u' ').simplified();
        for (const BatchModelRemoval& gone : told)
            if (!all.contains(QString::fromStdString(gone.reason).simplified()))
                faults << QStringLiteral("not told: ") + QString::fromStdString(gone.reason);
        uitest::SaveDialogPicture(d, "batch_results_445_left_out.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Print takes each margin as typed, fractions of an inch included (0.5
    // inch is 720 twips), as every table's Print does.
    void printTakesTheMarginsAsTypedRoadTen() {
        BatchResults results;
        results.table.Resize(2, kBatchTableCols);
        results.table.SetText(1, 1, "Data set:");
        results.table.SetText(1, 3, "lengths.kvd");
        results.table.SetPaddedText(2, 3, "1 - Normal", 2, 0);
        CBatchViewResultsDlg d(std::move(results));
        d.Printer().setOutputFormat(QPrinter::PdfFormat);
        d.Printer().setOutputFileName(m_dir.filePath(QStringLiteral("margins.pdf")));
        m_ui->QueueModal([](QDialog* q) {
            auto* m = static_cast<CTablePrintMarginsDlg*>(q);
            m->m_left = 0.5;
            m->m_top = 1.75;
            m->m_right = 0.25;
            m->m_bottom = 0.99;
            return int(IDOK);
        });
        m_ui->QueuePrinterChoice(true);
        d.SendDlgCommand(CBatchViewResultsDlg::IDC_PRINT);
        GridCtrl* g = d.Grid();
        QCOMPARE(g->PrintMarginLeft(), 720);
        QCOMPARE(g->PrintMarginTop(), 2520);
        QCOMPARE(g->PrintMarginRight(), 360);
        QCOMPARE(g->PrintMarginBottom(), 1425); // 0.99 * 1440 = 1425.6, in whole twips
    }

    // Review Results with the representation option on and no default
    // package: the message, and no dialog.
    void reviewNeedsPackage() {
        ProgramBatchSettings().m_bBatchShowRepresentation = 1;
        BatchItem(QStringLiteral("&Review Results"))->trigger();
        QCOMPARE(m_ui->MessageTexts(), uitest::Texts({kBatchNoPackageText}));
        QVERIFY(m_ui->ModalDialogs().isEmpty());
        ProgramBatchSettings().m_bBatchShowRepresentation = 0;
    }

    // A project that cannot take a new element: one message, and the files
    // after it are not read.
    void dataEntryStopsWhenNoElement() {
        CProjectForm orphan; // no project document: no element can be made
        Entry d(&orphan);
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        m_ui->QueueOpenFileNames({rivers, rivers});
        m_ui->QueueModal([](QDialog* q) {
            Item<QPushButton>(q, Entry::IDC_FROM_FILES)->click();
            return int(IDOK);
        });
        d.DoModal();
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QVERIFY(m_ui->MessageTexts().front().contains(QStringLiteral("could not be added to the project")));
        QCOMPARE(d.ElementList()->count(), 0);
        QCOMPARE(app()->m_bWaitCursor, 0);
    }

    // A project near the element limit: a file of two columns it cannot take
    // whole adds neither; a selection of files it cannot take is refused
    // before any file is read, with the message the other
    // commands give; a selection that fits is read; a full project refuses
    // every source before its file dialog or the clipboard is read.
    void dataEntryChecksRoomBeforeReading() {
        const QString rivers = QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd");
        // Read, it would give a warning of its own.
        const std::string nine = WriteFile(m_dir, "nine.kvd", "1 2 3 4 5 6 7 8 9\n");
        CProjectDoc* doc = ProjectDoc();
        while (doc->m_nElementCount < kMaxProjectElements - 1)
            doc->AddElement(kv::CreateElement(ElementType::TaskTime));
        const int before = doc->m_nElementCount;
        std::string columns = "x,y\n";
        for (int i = 1; i <= 12; ++i)
            columns += std::to_string(i) + "," + std::to_string(i * 3) + "\n";
        m_ui->QueueOpenFileName(QStr(WriteFile(m_dir, "two.dat", columns)));
        m_ui->QueueOpenFileNames({rivers, QStr(nine)});
        m_ui->QueueOpenFileNames({rivers});
        m_ui->SetClipboardText(QStringLiteral("1 2 3"));
        m_ui->QueueModal([](QDialog* q) {
            auto* e = static_cast<Entry*>(q);
            for (int id : {Entry::IDC_MULTI_COLUMN, Entry::IDC_FROM_FILES, Entry::IDC_FROM_FILES,
                           Entry::IDC_FROM_FILES, Entry::IDC_MULTI_COLUMN, Entry::IDC_CLIPBOARD})
                e->SendDlgCommand(id);
            return int(IDOK);
        });
        Entry d(form());
        d.DoModal();
        const QString full = QStr(ProjectFullMessage(kMaxProjectElements, 1));
        const QString twoMore = QStr(ProjectFullMessage(before, 2));
        QCOMPARE(m_ui->MessageTexts(), (QStringList{twoMore, twoMore, full, full, full}));
        QVERIFY(m_ui->MessageTexts().front().contains(QStringLiteral("at most 1 more element can be added")));
        QCOMPARE(doc->m_nElementCount, kMaxProjectElements);
        QCOMPARE(QStr(doc->Element(kMaxProjectElements - 1)->m_strName), rivers);
        int fileDialogs = 0;
        for (const auto& c : m_ui->Calls())
            fileDialogs += c.kind.startsWith(QStringLiteral("open"));
        QCOMPARE(fileDialogs, 3);
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        QCOMPARE(app()->m_bWaitCursor, 0);
    }

    // The elements' list only informs: it takes no keyboard focus and has
    // no row picked, so nothing is framed in it.
    void elementListFramesNoRowRoadNine() {
        form()->CreateElement(ElementType::DataAnalysis, "Rivers", "");
        form()->CreateElement(ElementType::TaskTime, "Task", "");
        form()->CreateElement(ElementType::DataAnalysis, "Rain", "");
        QStringList rows;
        bool framed = true;
        m_ui->QueueModal([&](QDialog* dlg) {
            auto* e = static_cast<Entry*>(dlg);
            QListWidget* list = e->ElementList();
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
            framed = list->focusPolicy() != Qt::NoFocus ||
                     list->selectionMode() != QAbstractItemView::NoSelection ||
                     !list->selectedItems().isEmpty();
            uitest::SaveDialogPicture(*e, "batch_data_entry.png");
            return int(IDOK);
        });
        Entry d(form());
        d.DoModal();
        QCOMPARE(rows, (QStringList{QStringLiteral("Rivers"), QStringLiteral("Rain")}));
        QVERIFY(!framed);
    }

    // Nothing of Data Entry is drawn outside its layout: every control shown
    // lies inside the area the dialog's layout gives out (none below its
    // last row of buttons, none past its right edge), and no frame line of
    // its own is left anywhere, with a short and a long element list.
    void dataEntryDrawsNothingOutsideItsLayoutRoadTen() {
        for (const int elements : {0, 1, 40}) {
            for (int i = 0; i < elements; ++i)
                form()->CreateElement(ElementType::DataAnalysis, "Set " + std::to_string(i + 1), "");
            QStringList outside;
            m_ui->QueueModal([&](QDialog* dlg) {
                dlg->show();
                if (!QTest::qWaitForWindowExposed(dlg)) outside << QStringLiteral("not shown");
                QLayout* layout = dlg->layout();
                if (!layout) {
                    outside << QStringLiteral("no layout");
                    return int(IDOK);
                }
                layout->activate();
                const QRect area = layout->contentsRect();
                for (QWidget* w : dlg->findChildren<QWidget*>()) {
                    if (!w->isVisibleTo(dlg) || w->window() != dlg) continue;
                    const QRect r(w->mapTo(dlg, QPoint(0, 0)), w->size());
                    const QString name = QStringLiteral("%1 %2").arg(
                        QLatin1String(w->metaObject()->className()), w->objectName());
                    if (!area.contains(r))
                        outside << name + QStringLiteral(" at %1,%2 %3x%4")
                                              .arg(r.x())
                                              .arg(r.y())
                                              .arg(r.width())
                                              .arg(r.height());
                    if (auto* f = qobject_cast<QFrame*>(w);
                        f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine))
                        outside << name + QStringLiteral(" is a line");
                }
                return int(IDOK);
            });
            Entry d(form());
            d.DoModal();
            QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        }
    }

    // The two sources whose buttons stay disabled still work when their
    // commands are sent: two columns of a file, and two clipboard data sets
    // numbered 1 and 2, the count starting again in the next run.
    void disabledSourcesStillRead() {
        std::string text = "x,y\n";
        for (int i = 1; i <= 12; ++i)
            text += std::to_string(i) + "," + std::to_string(i * 3) + "\n";
        const std::string path = WriteFile(m_dir, "two.dat", text);
        Entry d(form());
        m_ui->QueueOpenFileName(QStr(path));
        m_ui->SetClipboardText(QStringLiteral("1 2 3 4 5 6 7 8 9 1,234.5"));
        QStringList listed;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* e = static_cast<Entry*>(q);
            e->SendDlgCommand(Entry::IDC_MULTI_COLUMN);
            e->SendDlgCommand(Entry::IDC_CLIPBOARD);
            e->SendDlgCommand(Entry::IDC_CLIPBOARD);
            for (int i = 0; i < e->ElementList()->count(); ++i)
                listed << e->ElementList()->item(i)->text();
            return int(IDOK);
        });
        d.DoModal();
        QCOMPARE(m_ui->LastFileFilter(), QStringLiteral("Data Files (*.dat);;All Files (*)"));
        QCOMPARE(listed, uitest::Texts({"two.dat x", "two.dat y", "From Clipboard 1", "From Clipboard 2"}));
        QVERIFY(m_ui->MessageTexts().isEmpty());
        auto* clip = dynamic_cast<CDataFullElement*>(ProjectDoc()->Element(2));
        QVERIFY(clip && clip->m_pSample);
        QCOMPARE(clip->m_strComments, std::string("From Clipboard"));
        QCOMPARE(clip->m_pSample->m_nCount, 10);
        QCOMPARE(clip->m_pSample->m_pValues[9], 1234.5);

        m_ui->QueueModal([](QDialog* q) -> int {
            static_cast<Entry*>(q)->SendDlgCommand(Entry::IDC_CLIPBOARD);
            return int(IDOK);
        });
        d.DoModal();
        QCOMPARE(QStr(ProjectDoc()->Element(4)->m_strName), QStringLiteral("From Clipboard 1"));
    }

    // ---- the dialogs no command opens

    void advancedOptions() {
        CBatchAdvancedOptionsDlg d;
        m_ui->QueueModal([](QDialog* q) -> int {
            auto* a = static_cast<CBatchAdvancedOptionsDlg*>(q);
            [&] {
                QVERIFY(Checked(q, CBatchAdvancedOptionsDlg::IDC_MEAN_AND_VARIANCE));
                QCOMPARE(Item<QComboBox>(q, CBatchAdvancedOptionsDlg::IDC_RANGE_MATCHING)->itemText(1),
                         QStringLiteral("99.99% (default)"));
                QVERIFY(!a->SaveEnabled());
                Item<QRadioButton>(q, CBatchAdvancedOptionsDlg::IDC_FINITE_MEAN)->click();
                Item<QComboBox>(q, CBatchAdvancedOptionsDlg::IDC_RANGE_MATCHING)->setCurrentIndex(4);
                QVERIFY(a->SaveEnabled());
                a->SendDlgCommand(CBatchAdvancedOptionsDlg::IDC_SAVE_OPTIONS);
                QVERIFY(!a->SaveEnabled());
            }();
            a->SendDlgCommand(IDOK);
            return a->result();
        });
        QCOMPARE(d.DoModal(), IDOK);
        QCOMPARE(d.m_current.moment, 1);
        QCOMPARE(d.m_current.rangeMatching, 4);
        Profile written(AppProfile().Path());
        QCOMPARE(written.GetInt("DataFull Options", "Guided_Advanced_Moment", -1), 1);
        QCOMPARE(written.GetInt("DataFull Options", "Guided_Advanced_Coverage", -1), 4);
    }

    void performAnalysisShell() {
        CBatchPerformAnalysisDlg d;
        m_ui->QueueModalPress(IDHELP);
        m_ui->QueueModalPress(IDOK);
        QCOMPARE(d.DoModal(), IDCANCEL); // Help does not end it
        QVERIFY(m_ui->HelpTopics().empty());
        QCOMPARE(d.DoModal(), IDOK);
    }

    // The radio and grid machine, 37000 while a known limit has no value, and
    // the value entries' bounds.
    void selectLimits() {
        CSelectLimitsDlg d;
        d.m_state.minBound = 5.0;
        double lower = 0, upper = 0;
        m_ui->QueueModal([&](QDialog* q) -> int {
            auto* s = static_cast<CSelectLimitsDlg*>(q);
            [&] {
                QVERIFY(Checked(q, CSelectLimitsDlg::IDC_KNOWN_MIN));
                QVERIFY(Checked(q, CSelectLimitsDlg::IDC_NO_MAX));
                QVERIFY(Item<QRadioButton>(q, CSelectLimitsDlg::IDC_KNOWN_MAX)->isEnabled());
                QVERIFY(!s->MaxGrid()->isVisibleTo(s));
                QCOMPARE(s->MaxGrid()->CellText(2, 2), QStringLiteral("<required>"));
            }();
            s->SendDlgCommand(IDOK); // the minimum has no value yet
            m_ui->QueueModal([&](QDialog* v) -> int {
                auto* entry = qobject_cast<CEnterValueDlg*>(v);
                if (!entry) return int(IDCANCEL);
                lower = entry->m_lower;
                upper = entry->m_upper;
                entry->Grid()->SetCellText(6, 4, QStringLiteral("2.5"));
                entry->Grid()->SetCellText(6, 5, QStringLiteral("e"));
                entry->Grid()->SetCellText(6, 6, QStringLiteral("0"));
                entry->SendDlgCommand(IDOK);
                return entry->result();
            });
            s->EnterMinimum();
            Item<QRadioButton>(q, CSelectLimitsDlg::IDC_KNOWN_MAX)->click();
            [&] {
                QVERIFY(s->MaxGrid()->isVisibleTo(s));
                uitest::SaveDialogPicture(*s, "batch_limits_447.png");
            }();
            s->SendDlgCommand(IDOK); // the maximum has no value
            Item<QRadioButton>(q, CSelectLimitsDlg::IDC_NO_MIN)->click();
            [&] {
                QVERIFY(Checked(q, CSelectLimitsDlg::IDC_NO_MAX));
                QVERIFY(!Item<QRadioButton>(q, CSelectLimitsDlg::IDC_KNOWN_MAX)->isEnabled());
            }();
            s->SendDlgCommand(IDOK);
            return s->result();
        });
        QCOMPARE(d.DoModal(), IDOK);
        QCOMPARE(m_ui->MessageTexts(),
                 uitest::Texts({"All required information must be provided before proceeding.",
                                "All required information must be provided before proceeding."}));
        QCOMPARE(lower, -1.1e99);
        QCOMPARE(upper, 5.0);
        QCOMPARE(d.m_state.knownMin, 2.5);
        QCOMPARE(d.m_state.limitsSet, 0);
        QCOMPARE(d.MinGrid()->CellText(2, 2), QStringLiteral("2.50000"));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestBatch t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_batch.moc"
