// The road of one request, as a user walks it: the program starts, a new
// project, a new data-analysis element, an example data set read from
// examples/ (R's faithful$eruptions, 272 eruption times in minutes),
// automated fitting in Advanced mode with its results table, the form on its
// Comparisons page, the project saved, closed and opened again with the same
// models in the same order and the same statistics.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/LimitsDlgs.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableDlg.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// What identifies a fitted model and what ranks it.
struct ModelSnapshot {
    int number = 0, code = 0;
    std::vector<double> parameters;
    std::vector<double> statistics;
    bool operator==(const ModelSnapshot&) const = default;
};

std::vector<ModelSnapshot> Snapshot(const CDataFullElement& e) {
    std::vector<ModelSnapshot> out;
    for (const auto& m : e.m_children) {
        ModelSnapshot s;
        s.number = m->GetNumber();
        s.code = m->GetFamilyCode();
        int n = 0, st[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        m->GetParameters(&n, st, v, 0);
        s.parameters.assign(v, v + n);
        s.statistics = {double(m->HasADStatistic()), m->GetADStatistic(),     double(m->HasKSStatistic()),
                        m->GetKSStatistic(),         m->GetMaxDFDifference(), m->GetMeanDFDifference(),
                        m->GetPPDiscrepancy(),       m->GetQQDiscrepancy(),   m->GetMeanLogLikelihood()};
        out.push_back(std::move(s));
    }
    return out;
}

// With KV_SCREENSHOT_DIR set (under a real X server), the screen as the
// user sees it: the main window with the data-analysis window, the limits
// dialog and its results window over it.
void ShootScreen(QDialog* dlg, const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    dlg->show();
    QTest::qWait(800);
    QPixmap shot;
    if (QScreen* screen = QGuiApplication::primaryScreen()) shot = screen->grabWindow(0);
    if (shot.isNull()) shot = CKvanApp::Instance()->MainFrame()->grab();
    QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

} // namespace

class TestFitRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    QTemporaryDir m_dir;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterFittingDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
    }
    void cleanup() {
        for (int code : {Activity::ENTER_DATA, Activity::DATA_SUMMARY, Activity::DATA_SUMMARY_ADVANCED,
                         Activity::VIEW_MODIFY_DATA, Activity::AUTO_FIT_LIMITS, Activity::AUTO_FIT,
                         Activity::FIT_ALL_DISCRETE, Activity::FIT_MODEL_CLASS})
            ActivityDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
    }

    void automatedFittingFromStartToReopenedProject() {
        // A new project, then a new data-analysis element through the project window.
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        QVERIFY(doc() && projectForm());
        QCOMPARE(doc()->m_nElementCount, 0);
        auto* element = uitest::NewDataElement(*m_ui, QStringLiteral("Eruptions"));
        QCOMPARE(doc()->m_nElementCount, 1);
        QVERIFY(element);
        auto* data = dynamic_cast<CDataFullDoc*>(element->m_pDocument);
        QVERIFY(data);
        auto* form = qobject_cast<CDataFullForm*>(data->Views().front());
        QVERIFY(form);

        // The example data set through Enter Data.
        QVERIFY(uitest::EnterDataFromFile(*m_ui, *data,
                                          QStringLiteral(KV_SOURCE_DIR "/examples/faithful-eruptions.kvd")));
        QVERIFY(element->m_pSample);
        QCOMPARE(element->m_pSample->m_nCount, 272);
        QCOMPARE(element->m_pSample->m_min, 1.6);
        QCOMPARE(element->m_pSample->m_max, 5.1);
        QVERIFY(form->m_bContinuous);

        // Advanced mode, automated fitting with the default limits.
        QVERIFY(form->OnCommand(cmd::ModeAdvanced));
        QCOMPARE(app()->m_bAdvancedMode, 1);
        QStringList firstRows;
        QString caption;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAutoFitLimitsDlg*>(d);
            if (!dlg) return IDCANCEL;
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable) return IDCANCEL;
            caption = dlg->m_pTable->windowTitle();
            const ReportTable& t = dlg->m_pTable->Table();
            for (int r = 1; r <= std::min(t.Rows(), 12); ++r) {
                QStringList cells;
                for (int c = 1; c <= t.Cols(); ++c)
                    cells << QStr(t.Text(r, c)).trimmed();
                firstRows << cells.join(QLatin1Char('|'));
            }
            ShootScreen(dlg, "34-autofit-results.png");
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(data->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        QCOMPARE(caption, QStringLiteral("Automated-Fitting Results"));
        const int count = element->m_nChildCount;
        QVERIFY(count >= 5);
        // The first rows: the relative evaluation, the best model first with
        // the top relative score.
        const QString all = firstRows.join(QLatin1Char('\n'));
        qInfo("%s", qPrintable(all));
        QCOMPARE(firstRows.size(), 12);
        QVERIFY2(firstRows[2].startsWith(QStringLiteral("|Relative Evaluation of Candidate Models")),
                 qPrintable(all));
        const QStringList bestRow = firstRows[7].split(QLatin1Char('|'));
        QCOMPARE(bestRow[2], QStr(element->m_children[0]->DisplayName()));
        const double topScore = bestRow[3].toDouble();
        QVERIFY(topScore > 0.0 && topScore <= 100.0);
        // The form lists the ranked models and has turned to Comparisons as
        // the dialog ended.
        QCOMPARE(form->m_nRequestedPage, -1);
        QCOMPARE(form->m_nPage, DataPage::Comparisons);
        QCOMPARE(form->Tabs()->currentIndex(), DataPage::Comparisons);
        if (!qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR")) {
            QTest::qWait(300);
            const QPixmap shot = app()->MainFrame()->grab();
            QVERIFY(shot.save(QDir(qEnvironmentVariable("KV_SCREENSHOT_DIR"))
                                  .filePath(QStringLiteral("34-comparisons-page.png"))));
        }
        const std::vector<ModelSnapshot> before = Snapshot(*element);
        const int selected = element->m_nSelectedModel;
        QCOMPARE(selected, 0);

        // Saved, closed, opened again.
        const QString path = m_dir.filePath(QStringLiteral("eruptions.kvp"));
        m_ui->QueueSaveFileName(path);
        QVERIFY(data->OnCommand(cmd::SaveProject));
        QVERIFY(QFile::exists(path));
        QVERIFY(!doc()->IsProjectModified());
        QVERIFY(doc()->OnCommand(cmd::FileClose));
        QVERIFY(!doc());
        m_ui->QueueOpenFileName(path);
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileOpen));
        QVERIFY(doc());
        QCOMPARE(doc()->m_nElementCount, 1);
        auto* reopened = dynamic_cast<CDataFullElement*>(doc()->Element(0));
        QVERIFY(reopened && reopened->m_pSample);
        QCOMPARE(reopened->m_strName, std::string("Eruptions"));
        QCOMPARE(reopened->m_pSample->m_nCount, 272);
        QCOMPARE(reopened->m_pSample->m_bFitLimitsSet, 1);
        QCOMPARE(reopened->m_pSample->m_fitLowerLimit, 0.0);
        QCOMPARE(reopened->m_nChildCount, count);
        QCOMPARE(reopened->m_nSelectedModel, selected);
        const std::vector<ModelSnapshot> after = Snapshot(*reopened);
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].number, before[i].number);
            QCOMPARE(after[i].code, before[i].code);
            QCOMPARE(after[i].parameters, before[i].parameters);
            QCOMPARE(after[i].statistics, before[i].statistics);
        }
        QVERIFY(m_ui->MessageTexts().isEmpty());
    }

    // Tutorial 1 of the help's Tutorials page as a user runs it: rivers.kvd
    // read as real data into a new project, automated fitting with a known
    // minimum of 0, in Standard mode (at once, the default limits) and in
    // Advanced mode (the minimum entered through Modify Default Limits).  The
    // page quotes what this run shows.
    void tutorialOneRivers() {
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        const auto enterRivers = [&](const char* name) -> CDataFullDoc* {
            auto* e = uitest::NewDataElement(*m_ui, QString::fromLatin1(name));
            auto* d = e ? dynamic_cast<CDataFullDoc*>(e->m_pDocument) : nullptr;
            if (!d) return nullptr;
            m_ui->QueueAnswer(MsgAnswer::Yes); // whole miles, but measured: real valued
            if (!uitest::EnterDataFromFile(*m_ui, *d, QStringLiteral(KV_SOURCE_DIR "/examples/rivers.kvd")))
                return nullptr;
            return e->m_pSample && e->m_pSample->m_nCount == 141 && e->m_pSample->m_bContinuous ? d : nullptr;
        };
        const auto rows = [](const ReportTable& t) {
            QStringList out;
            for (int r = 1; r <= t.Rows(); ++r) {
                QStringList cells;
                for (int c = 1; c <= t.Cols(); ++c)
                    cells << QStr(t.Text(r, c)).trimmed();
                out << cells.join(QLatin1Char('|'));
            }
            return out;
        };

        // Standard mode: the results at once, with the default known minimum of 0.
        CDataFullDoc* standard = enterRivers("Rivers");
        QVERIFY(standard);
        app()->m_bAdvancedMode = 0; // as the program starts (the test before changed it)
        QStringList standardRows;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAutoFitDefaultDlg*>(d);
            if (!dlg || !dlg->m_pTable) return IDCANCEL;
            standardRows = rows(dlg->m_pTable->Table());
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(standard->OnCommand(DataCmd::AutomatedFitting));

        // Advanced mode: Modify Default Limits, a known minimum of 0, Apply.
        CDataFullDoc* advanced = enterRivers("Rivers A");
        QVERIFY(advanced);
        auto* form = qobject_cast<CDataFullForm*>(advanced->Views().front());
        QVERIFY(form && form->OnCommand(cmd::ModeAdvanced));
        QStringList advancedRows, limitsShown;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAutoFitLimitsDlg*>(d);
            if (!dlg) return IDCANCEL;
            m_ui->QueueModal([&](QDialog* l) {
                auto* limits = dynamic_cast<CModifyLimitsDlg*>(l);
                if (!limits) return IDCANCEL;
                limits->SetLowerKnown(true);
                uitest::QueueRealEntry(*m_ui, QStringLiteral("0"));
                limits->OnGridButton(CModifyLimitsDlg::IDC_LOWER_GRID);
                limits->SendDlgCommand(IDOK);
                return limits->result();
            });
            const auto lowerLimit = [dlg] {
                QStringList cells;
                for (int c = 3; c <= 5; ++c)
                    cells << dlg->LimitsGrid()->CellText(2, c).trimmed();
                return cells.join(QString());
            };
            limitsShown << lowerLimit();
            dlg->SendDlgCommand(CAutoFitLimitsDlg::IDC_MODIFY_LIMITS);
            limitsShown << lowerLimit();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable) return IDCANCEL;
            advancedRows = rows(dlg->m_pTable->Table());
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(advanced->OnCommand(DataCmd::AutomatedFitting));
        // The only messages: the integer-valued question, once per element.
        QCOMPARE(
            m_ui->MessageTexts(),
            QStringList(2, QStringLiteral("The data are integer valued.\nShould the data be considered real "
                                          "valued?")));
        // The lower limit was 0 already: the default for data without negative values.
        QCOMPARE(limitsShown, QStringList({QStringLiteral("0.00000"), QStringLiteral("0.00000")}));

        // What the page quotes: the top three with their relative scores,
        // how many models, the evaluation, and the error in the mean, which
        // the Standard results show too; the Anderson-Darling row is Advanced's.
        const QString all = standardRows.join(QLatin1Char('\n'));
        for (const char* quoted :
             {"||1 - Pearson Type V(E)|98.21|", "||2 - Inverted Weibull|97.32|",
              "||3 - Pearson Type VI(E)|91.96|", "|29 models are defined with scores between 0.00 and 98.21",
              "|Evaluation:  Good", "|\"Error\" in the model mean",
              "|relative to the sample mean|||-24.58436 = 4.16%"})
            QVERIFY2(all.contains(QString::fromUtf8(quoted)), quoted);
        QVERIFY(!all.contains(QStringLiteral("Anderson-Darling")));
        // And the page says so (its text with the lines joined).
        QFile page(QStringLiteral(KV_SOURCE_DIR "/help/topics/5.md"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll()).simplified();
        for (const char* said :
             {"Pearson Type V(E) (relative score 98.21)", "Inverted Weibull (97.32)",
              "Pearson Type VI(E) (91.96)", "29 models fitted", "evaluated **Good**", "-24.58436 = 4.16%",
              "in Advanced mode the dialog first "
              "shows the limits, 0 and +infinity"})
            QVERIFY2(text.contains(QString::fromUtf8(said)), said);
        QStringList withoutTest = advancedRows;
        const qsizetype test =
            withoutTest.indexOf(QStringLiteral("|Results of the Anderson-Darling||||||||"));
        QVERIFY(test > 0);
        QCOMPARE(withoutTest[test + 1],
                 QStringLiteral("|goodness-of-fit test at level 0.1|||Not applicable|||||"));
        withoutTest.remove(test, 3);
        QCOMPARE(withoutTest, standardRows);
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestFitRoad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fitroad.moc"
