// The road of a data-analysis window from a new project to a model written
// for simulation packages: a new project and data-analysis element, the
// example data set of R's precip read through Enter Data, automated fitting
// in Advanced mode with the default limits, the Model Simulation
// Representation command, the best model represented for three packages and
// each representation copied to the clipboard.  Also the screenshots of the
// dialog and of the representation tables.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "datatools/ui/DataToolDialogs.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/FittingDialogs.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/ui/ModelSimRepDlg.h"
#include "simrep/ui/SimRepDialogs.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// "%.6f" in the C locale: how the packages' generator arguments are written.
QString Fixed6(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    return QString::fromLatin1(buf);
}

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
        RegisterDataToolDialogs(ActivityDialogs());
        RegisterFittingDialogs(ActivityDialogs());
        RegisterSimRepDialogs(ActivityDialogs());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
    }
    void cleanup() {
        for (int code :
             {Activity::ENTER_DATA, Activity::DATA_SUMMARY, Activity::DATA_SUMMARY_ADVANCED,
              Activity::VIEW_MODIFY_DATA, Activity::AUTO_FIT_LIMITS, Activity::AUTO_FIT,
              Activity::FIT_ALL_DISCRETE, Activity::FIT_MODEL_CLASS, Activity::MODEL_SIM_REPRESENTATION})
            ActivityDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
        m_dir.reset();
    }

    void fittedModelCopiedForThreePackages() {
        // A new project with a data-analysis element and the example data set.
        QVERIFY(app()->MainFrame()->SendCommand(cmd::FileNew));
        QVERIFY(ProjectDoc() && projectForm());
        auto* e = uitest::NewDataElement(*m_ui, QStringLiteral("Rain"));
        QCOMPARE(ProjectDoc()->m_nElementCount, 1);
        QVERIFY(e);
        auto* doc = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        QVERIFY(doc);
        QVERIFY(uitest::EnterDataFromFile(*m_ui, *doc, QStringLiteral(KV_SOURCE_DIR "/examples/precip.kvd")));
        QVERIFY(e->m_pSample);
        QCOMPARE(e->m_pSample->m_nCount, 70);

        // No models yet: the command is off.
        QVERIFY(!app()->MainFrame()->QueryCommandState(DataCmd::ModelSimRep).IsEnabled());

        // Automated fitting in Advanced mode with the default limits.
        app()->m_bAdvancedMode = 1;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<CAutoFitLimitsDlg*>(d);
            if (!dlg) return IDCANCEL;
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable) return IDCANCEL;
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(doc->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        QVERIFY(e->m_nChildCount >= 5);
        QCOMPARE(e->m_nSelectedModel, 0);
        // The best model: a Beta with estimated end points below the smallest
        // and above the largest value; its shapes are the maximum-likelihood
        // ones at those end points (SciPy, data/precip_beta_mle.py, at the
        // end points 0.0134188565146 and 68.3609241751).
        const uCModel& best = *e->m_children.front();
        QCOMPARE(best.GetFamilyCode(), FamilyCode::Beta);
        int n = 0, status[kMaxParameters] = {};
        double v[kMaxParameters] = {};
        best.GetParameters(&n, status, v, 0);
        const double lower = v[0], upper = v[1], shape1 = v[2], shape2 = v[3];
        QVERIFY(lower > 0.0 && lower < 7.0 && upper > 67.0);
        QVERIFY(std::abs(lower - 0.0134188565146) < 1e-12 && std::abs(upper - 68.3609241751) < 1e-9);
        QVERIFY2(std::abs(shape1 / 2.501799520974 - 1.0) < 1e-6,
                 qPrintable(QString::number(shape1, 'g', 12)));
        QVERIFY2(std::abs(shape2 / 2.411763123420 - 1.0) < 1e-6,
                 qPrintable(QString::number(shape2, 'g', 12)));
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
                // The representation is shown whole in its column.
                const GridBlock rows = RepresentationRows(*t->Grid());
                for (int r = rows.row1; r <= rows.row2; ++r)
                    QVERIFY(t->Grid()->fontMetrics().horizontalAdvance(t->Grid()->CellText(r, 3)) <
                            t->Grid()->columnWidth(2));
                t->Grid()->SetSelection(rows);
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
            d->SendDlgCommand(kv::IDC_DONE);
            return d->result();
        });
        QVERIFY(doc->OnCommand(DataCmd::ModelSimRep));
        // Each package's syntax for a Beta on [lower, upper], its numbers
        // written with six decimals, the lower end (0.0134188565) with six
        // significant digits.
        const QString low = QStringLiteral("0.0134189");
        const QStringList expected = {
            QStringLiteral("%1 + %2 * BETA(%3, %4, <stream>)")
                .arg(low, Fixed6(upper - lower), Fixed6(shape1), Fixed6(shape2)),
            QStringLiteral("beta(%1, %2, %3, %4)").arg(Fixed6(shape1), Fixed6(shape2), low, Fixed6(upper)),
            QStringLiteral("B(%1, %2, %3, %4, <stream>)")
                .arg(Fixed6(shape1), Fixed6(shape2), low, Fixed6(upper)),
        };
        QCOMPARE(copied, expected);
        // SciPy's shapes 2.501799521 and 2.411763123 to six decimals.
        QCOMPARE(copied.front(),
                 QStringLiteral("0.0134189 + 68.347505 * BETA(2.501800, 2.411763, <stream>)"));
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
