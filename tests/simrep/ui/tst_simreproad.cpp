// The road of a data-analysis window from automated fitting to a model
// written for simulation packages: a project with a data element, automated
// fitting on its data, the Model Simulation Representation command, the best
// model represented for three packages and each representation copied to the
// clipboard.  Also the screenshot of a representation table.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/ModelSimRepDlg.h"
#include "simrep/ui/SimRepDialogs.h"

using namespace kv;

namespace {

// R datasets::precip: average annual precipitation (inches) of 70 US cities.
const double kPrecip[] = {67,   54.7, 7,    48.5, 14,   17.2, 20.7, 13,   43.4, 40.2, 38.9, 54.5, 59.8, 48.3,
                          22.9, 11.5, 34.4, 35.1, 38.7, 30.8, 30.6, 43.1, 56.8, 40.8, 41.8, 42.5, 31,   31.7,
                          30.2, 25.9, 49.2, 37,   35.9, 15,   30.2, 7.2,  36.2, 45.5, 7.8,  33.4, 36.1, 40.2,
                          42.7, 42.5, 16.2, 39,   35,   37,   31.4, 37.6, 39.9, 36.2, 42.8, 46.4, 24.7, 49.1,
                          46,   35.9, 7.8,  48.2, 15.2, 32.5, 44.7, 42.6, 38.8, 17.4, 40.8, 29.1, 14.6, 59.2};

// The rows of column 3 below the title that hold text: the representation
// itself, as the user selects it for Copy.
GridBlock RepresentationRows(const GridCtrl& g) {
    int first = 0, last = 0;
    for (int r = 4; r <= g.Rows(); ++r)
        if (!g.CellText(r, 3).isEmpty()) {
            if (!first) first = r;
            last = r;
        }
    return {first, 3, last, 3};
}

// A picture of a representation window (or, for package -1, the dialog), saved under KV_SCREENSHOT_DIR when
// it is set.
void SaveShot(QWidget& w, int package) {
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    if (package >= 0) w.resize(760, 300);
    const QString name = package >= 0 ? QStringLiteral("36-representation-%1.png").arg(package)
                                      : QStringLiteral("36-options-dialog.png");
    QVERIFY(w.grab().save(QDir(dir).filePath(name)));
}

} // namespace

class TestSimRepRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        SetAppProfilePath(StdStr(m_dir->filePath(QStringLiteral("Kestrovan.ini"))));
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        RegisterSimRepDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
    }
    void cleanup() {
        ActivityDialogs().Unregister(Activity::MODEL_SIM_REPRESENTATION);
        ActivityDialogs().Unregister(Activity::AUTO_FIT);
        app()->ExitInstance();
        m_ui.reset();
        m_dir.reset();
    }

    void fittedModelCopiedForThreePackages() {
        auto* e = static_cast<CDataFullElement*>(
            projectForm()->CreateElement(ElementType::DataAnalysis, "Rain", ""));
        QVERIFY(e);
        e->m_pSample = std::make_unique<uCSample>(kPrecip, int(std::size(kPrecip)));
        e->m_pSample->m_strName = "precip.txt";
        projectForm()->Grid()->SetActiveCell(ProjectDoc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);

        // No models yet: the command is off.
        QVERIFY(!app()->MainFrame()->QueryCommandState(DataCmd::ModelSimRep).IsEnabled());

        // Automated fitting, through the engine behind a stand-in of its
        // dialog: a distribution bounded below at 0.
        ActivityDialogs().Register(Activity::AUTO_FIT, [](const ActivityContext& ctx) {
            const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck}};
            NullProgress progress;
            ModelList added;
            double smallestAD = 1e99;
            uCSample& s = *ctx.element->m_pSample;
            FitCandidatePasses(passes, ctx.element->m_children, s, progress, added, 0, 0.0, 1.1e99,
                               &smallestAD);
            AutoFitRanking ranking;
            AdoptRankAndEvaluate(s, ctx.element->m_children, added, 0.0, 1.1e99, progress, &ranking);
            ctx.element->m_nChildCount = int(ctx.element->m_children.size());
            ctx.element->m_nSelectedModel = ranking.selectedModel;
            return ActivityOutcome{IDOK, 1};
        });
        QVERIFY(doc->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(e->m_nChildCount > 3);
        QCOMPARE(e->m_nSelectedModel, 0);
        // The best model is the Weibull maximum-likelihood fit at location 0:
        // shape 2.828773779636, scale 39.084371247214 by SciPy
        // (data/precip_weibull_mle.py).
        const uCModel& best = *e->m_children.front();
        QCOMPARE(best.GetFamilyCode(), FamilyCode::Weibull);
        QCOMPARE(QStr(best.DisplayName()), QStringLiteral("1 - Weibull"));
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::ModelSimRep).IsEnabled());

        // The representation for three packages, each copied.
        const int packages[] = {1, 0, 11};
        QStringList copied;
        auto drive = [&](CModelSimRepOptionsDlg& d) {
            QCOMPARE(d.ModelList()->currentIndex(), 0);
            d.SoftwareList()->setCurrentIndex(1);
            SaveShot(d, -1);
            for (int p : packages) {
                d.SoftwareList()->setCurrentIndex(p);
                QVERIFY(d.OnApply());
                CTableDlg* t = d.m_pTable;
                QVERIFY(t);
                SaveShot(*t, p);
                t->Grid()->SetSelection(RepresentationRows(*t->Grid()));
                m_ui->QueueModal([](QDialog* copy) {
                    auto* c = static_cast<CTableCopyDlg*>(copy);
                    c->SelectedPortion()->setChecked(true);
                    c->SendDlgCommand(IDOK);
                    return c->result();
                });
                t->SendDlgCommand(IDC_RESULT_COPY);
                copied << m_ui->ClipboardText();
            }
        };
        m_ui->QueueModal([&](QDialog* dlg) {
            auto* d = qobject_cast<CModelSimRepOptionsDlg*>(dlg);
            if (!d) return IDCANCEL;
            drive(*d);
            d->SendDlgCommand(CModelSimRepOptionsDlg::IDC_DONE);
            return d->result();
        });
        QVERIFY(doc->OnCommand(DataCmd::ModelSimRep));
        const QStringList expected = {
            QStringLiteral("WEIB(39.084371, 2.828774, <stream>)"),
            QStringLiteral("weibull(2.828774, 39.084371, 0.000000)"),
            QStringLiteral("W(2.828774, 39.084371, <stream>)"),
        };
        QCOMPARE(copied, expected);
        // The windows closed with the dialog; the profile was not touched.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Kestrovan.ini"))));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestSimRepRoad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_simreproad.moc"
