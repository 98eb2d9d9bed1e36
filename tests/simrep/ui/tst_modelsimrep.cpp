// The model simulation representation dialog: the shared package choice with
// "Make Default" over a temporary profile, refusals, the table window the
// representation is written into (cells, heights, widths and borders as the
// engine wrote them), the model preselection, and Copy of a representation
// of models fitted by automated fitting.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "core/AutoFit.h"
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/Profile.h"
#include "platform/ui/ScriptedUiServices.h"
#include "simrep/RepModelView.h"
#include "simrep/Representations.h"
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

const char* const kSection = "SIMULATION_SOFTWARE";
const char* const kKey = "SIMULATION_DEFAULT";

// An element with the precipitation data and the models automated fitting
// gives for a distribution bounded below at 0, ranked, the best selected.
std::unique_ptr<CDataFullElement> FittedElement() {
    auto e = std::make_unique<CDataFullElement>();
    e->m_pSample = std::make_unique<uCSample>(kPrecip, int(std::size(kPrecip)));
    const AutoFitPass passes[] = {{FIT_NONNEGATIVE_ZERO, kNoTailCheck}};
    NullProgress progress;
    ModelList added;
    double smallestAD = 1e99;
    FitCandidatePasses(passes, e->m_children, *e->m_pSample, progress, added, 0, 0.0, 1.1e99, &smallestAD);
    AutoFitRanking ranking;
    AdoptRankAndEvaluate(*e->m_pSample, e->m_children, added, 0.0, 1.1e99, progress, &ranking);
    e->m_nChildCount = int(e->m_children.size());
    e->m_nSelectedModel = ranking.selectedModel;
    return e;
}

// The profile read afresh from its file: what the program really stored.
int StoredOnDisk(int absent = -99) {
    return Profile(AppProfile().Path()).GetInt(kSection, kKey, absent);
}

QComboBox* Software(CModelSimRepOptionsDlg& d) {
    return d.SoftwareList();
}
bool MakeDefaultOn(CModelSimRepOptionsDlg& d) {
    return d.MakeDefaultButton()->isEnabled();
}

// Picks an entry of a combo box as the user would (the change is announced).
void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
}

// Every cell of the window's grid against the table the engine wrote:
// text, borders, row heights and column widths.
void ExpectGridShows(const GridCtrl& grid, const ReportTable& t) {
    QCOMPARE(grid.Rows(), t.Rows());
    QCOMPARE(grid.Cols(), t.Cols());
    for (int r = 1; r <= t.Rows(); ++r) {
        for (int c = 1; c <= t.Cols(); ++c) {
            QCOMPARE(grid.CellText(r, c), QStr(t.Text(r, c)));
            QCOMPARE(grid.CellBorder(r, c), t.Cell(r, c).borders);
        }
        if (t.RowHeight(r) > 0) QCOMPARE(grid.RowHeight(r), t.RowHeight(r));
    }
    for (int c = 1; c <= t.Cols(); ++c)
        if (t.ColWidth(c) > 0) QCOMPARE(grid.ColWidth(c), t.ColWidth(c));
}

// The representation the engine writes for a model and package, without a
// window: the default texts of the fitted-model layout.
ReportTable EngineTable(int software, const uCModel& model) {
    ReportTable t;
    RepTable sink(t, RepTable::DefaultTexts(RepWindow::FittedModel.descriptor));
    std::unique_ptr<uCSimulation> rep = CreateRepresentation(software);
    if (rep->RepresentModel(ModelView(model)) == RepResult::Built) rep->WriteToTable(sink);
    return t;
}

// The status texts set while a representation is written.
class RecordingStatus : public StatusTextSink {
public:
    RecordingStatus() { SetStatusTextSink(this); }
    ~RecordingStatus() override { SetStatusTextSink(nullptr); }
    void SetStatusText(StringId id) override { calls.push_back(id.value); }
    void ClearStatusText() override { calls.push_back(0); }
    std::vector<int> calls;
};

} // namespace

class TestModelSimRep : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUiServices> m_ui;
    std::unique_ptr<CDataFullElement> m_element;

    // Runs the dialog over the element with the test's script inside the run.
    // after, when given, looks at the dialog once its run has ended.
    int Run(const std::function<void(CModelSimRepOptionsDlg&)>& script, CDataFullElement* element = nullptr,
            const std::function<void(CModelSimRepOptionsDlg&)>& after = {}) {
        CModelSimRepOptionsDlg dlg;
        dlg.m_pElement = element ? element : m_element.get();
        m_ui->QueueModal([&](QDialog*) {
            script(dlg);
            if (dlg.result() == 0) dlg.SendDlgCommand(kv::IDC_DONE);
            return dlg.result();
        });
        const int result = dlg.DoModal();
        if (after) after(dlg);
        return result;
    }

private slots:
    void initTestCase() { m_element = FittedElement(); }

    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        SetAppProfilePath(StdStr(m_dir->filePath(QStringLiteral("Kestrovan.ini"))));
        m_ui = std::make_unique<ScriptedUiServices>();
        m_element->m_nSelectedModel = 0;
    }
    void cleanup() {
        m_ui.reset();
        SetAppProfilePath(StdStr(m_dir->filePath(QStringLiteral("gone.ini"))));
        m_dir.reset();
    }

    // First run: nothing selected, the button off; Apply asks for a package
    // and opens nothing; Arena chosen turns the button on, pressing it stores
    // 1 and turns it off; the next opening preselects Arena with the button off.
    void firstRunMakeDefaultAndReopen() {
        QCOMPARE(Run([&](CModelSimRepOptionsDlg& d) {
                     QCOMPARE(Software(d)->count(), 19);
                     QCOMPARE(Software(d)->itemText(0), QStringLiteral("AnyLogic"));
                     QCOMPARE(Software(d)->itemText(18), QStringLiteral("@Risk"));
                     QCOMPARE(Software(d)->currentIndex(), -1);
                     QVERIFY(!MakeDefaultOn(d));
                     QVERIFY(!d.OnApply());
                     QCOMPARE(m_ui->MessageTexts(),
                              QStringList{QStringLiteral("A simulation software package must be selected.")});
                     QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Information);
                     QVERIFY(d.ResultWindows().empty());

                     Choose(Software(d), 1);
                     QVERIFY(MakeDefaultOn(d));
                     QCOMPARE(StoredOnDisk(), -99);
                     d.SendDlgCommand(CModelSimRepOptionsDlg::IDC_MAKE_DEFAULT);
                     QVERIFY(!MakeDefaultOn(d));
                     QCOMPARE(StoredOnDisk(), 1);
                     d.SendDlgCommand(IDHELP);
                     QCOMPARE(m_ui->HelpTopics(), std::vector<int>{3308});
                 }),
                 IDOK);
        QCOMPARE(Run([&](CModelSimRepOptionsDlg& d) {
                     QCOMPARE(Software(d)->currentText(), QStringLiteral("Arena"));
                     QVERIFY(!MakeDefaultOn(d));
                     // The stored default chosen again leaves the button off;
                     // another turns it on, and the default back turns it off.
                     Choose(Software(d), 5);
                     QVERIFY(MakeDefaultOn(d));
                     Choose(Software(d), 1);
                     QVERIFY(!MakeDefaultOn(d));
                 }),
                 IDOK);
    }

    // @Risk stored on a first run; a stored number the list does not offer
    // (or a negative one) opens without a selection, and Apply with a package
    // chosen then works without touching the profile.
    void storedValuesOutsideTheList_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("-5") << QStringLiteral("-5");
        QTest::newRow("20") << QStringLiteral("20");
        QTest::newRow("not a number") << QStringLiteral("Arena");
    }
    void storedValuesOutsideTheList() {
        QFETCH(QString, stored);
        QVERIFY(AppProfile().WriteString(kSection, kKey, StdStr(stored)));
        const std::string before = AppProfile().Text();
        QCOMPARE(Run([&](CModelSimRepOptionsDlg& d) {
                     QCOMPARE(Software(d)->currentIndex(), -1);
                     QVERIFY(!MakeDefaultOn(d));
                     Choose(Software(d), 1);
                     QVERIFY(d.OnApply());
                     QCOMPARE(d.ResultWindows().size(), size_t(1));
                 }),
                 IDOK);
        QCOMPARE(Profile(AppProfile().Path()).Text(), before);
        QVERIFY(m_ui->MessageTexts().isEmpty());
    }

    void riskStoredOnFirstRun() {
        Run([&](CModelSimRepOptionsDlg& d) {
            Choose(Software(d), 18);
            d.SendDlgCommand(CModelSimRepOptionsDlg::IDC_MAKE_DEFAULT);
        });
        QCOMPARE(StoredOnDisk(), 18);
    }

    // A family the package cannot generate: its message with a warning icon,
    // no window; a later accepted Apply opens one.
    void refusedFamilyOpensNothing() {
        CDataFullElement e;
        e.m_pSample = std::make_unique<uCSample>(kPrecip, int(std::size(kPrecip)));
        std::unique_ptr<uCModel> logLaplace = CreateModel(FamilyCode::LogLaplace);
        const int st[kMaxParameters] = {3, 3, 3, 0};
        const double v[kMaxParameters] = {0.0, 35.0, 4.0, 0.0};
        logLaplace->SetParameters(st, v);
        e.AddModel(std::move(logLaplace));
        e.m_nSelectedModel = 0;
        QCOMPARE(Run(
                     [&](CModelSimRepOptionsDlg& d) {
                         Choose(Software(d), 5); // ExtendSim has no Log-Laplace generator
                         QVERIFY(!d.OnApply());
                         QCOMPARE(
                             m_ui->MessageTexts(),
                             QStringList{QStringLiteral("This distribution is not available in the current "
                                                        "version of your simulation software.")});
                         QCOMPARE(m_ui->LastMessage()->icon, MsgIcon::Warning);
                         QVERIFY(d.ResultWindows().empty());
                         QVERIFY(!d.m_pTable);
                         Choose(Software(d), 1); // Arena has one
                         QVERIFY(d.OnApply());
                         QCOMPARE(d.ResultWindows().size(), size_t(1));
                     },
                     &e),
                 IDOK);
    }

    // The Arena representation in the table window holds what the engine
    // writes into a report table: every cell, border, height and width; two
    // Applies leave two windows, both closed with the dialog.
    void arenaWindowShowsTheEngineTable() {
        const uCModel& best = *m_element->m_children.front();
        const ReportTable expected = EngineTable(1, best);
        QVERIFY(expected.Rows() > 4);
        QPointer<CTableDlg> first, second;
        RecordingStatus status;
        QCOMPARE(Run(
                     [&](CModelSimRepOptionsDlg& d) {
                         Choose(Software(d), 1);
                         QVERIFY(d.OnApply());
                         first = d.m_pTable;
                         QVERIFY(first);
                         QCOMPARE(first->windowTitle(), QStringLiteral("Simulation-Software Representation"));
                         QCOMPARE(first->m_nHelpId, 3309);
                         QCOMPARE(first->m_nOwnerCode, 302);
                         QVERIFY(first->m_bSelectionCopy);
                         QVERIFY(first->Table() == expected);
                         ExpectGridShows(*first->Grid(), expected);
                         // The title and the label in the narrow second column run
                         // on over the empty cells to their right; framed cells and
                         // texts that fit stay single.
                         const GridCtrl& g = *first->Grid();
                         QCOMPARE(QStr(expected.Text(2, 2)),
                                  QStringLiteral("Arena Representation of Model 1 - Weibull"));
                         QCOMPARE(QStr(expected.Text(4, 2)), QStringLiteral("Use:"));
                         // The maximum-likelihood Weibull of the data: shape
                         // 2.828773779636, scale 39.084371247214 (SciPy,
                         // data/precip_weibull_mle.py).
                         QCOMPARE(g.CellText(7, 3), QStringLiteral("WEIB(39.084371, 2.828774, <stream>)"));
                         QVERIFY(g.columnSpan(1, 1) > 1);
                         QVERIFY(g.columnSpan(3, 1) > 1);
                         for (int r = 1; r <= g.Rows(); ++r)
                             for (int c = 1; c <= g.Cols(); ++c)
                                 if (expected.Cell(r, c).borders || (c > 2 && !expected.Text(r, c).empty()))
                                     QCOMPARE(g.columnSpan(r - 1, c - 1), 1);
                         QVERIFY(d.OnApply());
                         second = d.m_pTable;
                         QVERIFY(second && second != first);
                         QVERIFY(first->IsWindow() && second->IsWindow());
                     },
                     nullptr,
                     [&](CModelSimRepOptionsDlg&) {
                         QVERIFY(first && first->IsDestroyed());
                         QVERIFY(second && second->IsDestroyed());
                     }),
                 IDOK);
    }

    // Every form of Copy gives the representation's lines alone: no empty
    // margin cells before them, no empty rows between or around them.
    void copyGivesTheLinesAlone_data() {
        QTest::addColumn<int>("entire");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<QString>("expected");
        const QString title = QStringLiteral("Arena Representation of Model 1 - Weibull");
        const QString line = QStringLiteral("WEIB(39.084371, 2.828774, <stream>)");
        const QString lines = QStringLiteral("Use:\n") + line;
        QTest::newRow("entire table") << 1 << 0 << 1 << title + QLatin1Char('\n') + lines;
        QTest::newRow("block with tabs") << 0 << 1 << 1 << lines;
        QTest::newRow("block aligned") << 0 << 0 << 1 << lines;
        QTest::newRow("lines with tabs") << 0 << 1 << 3 << line;
        QTest::newRow("lines aligned") << 0 << 0 << 3 << line;
    }
    void copyGivesTheLinesAlone() {
        QFETCH(int, entire);
        QFETCH(int, tabs);
        QFETCH(int, firstColumn);
        QFETCH(QString, expected);
        Run([&](CModelSimRepOptionsDlg& d) {
            Choose(Software(d), 1);
            QVERIFY(d.OnApply());
            CTableDlg* t = d.m_pTable;
            QVERIFY(t);
            // From the label row down to the end of the table, all its columns.
            t->Grid()->SetSelection({4, firstColumn, t->Grid()->Rows(), t->Grid()->Cols()});
            m_ui->QueueModal([&](QDialog* copy) {
                auto* c = static_cast<CTableCopyDlg*>(copy);
                (entire ? c->EntireTable() : c->SelectedPortion())->setChecked(true);
                c->TabDelimiters()->setChecked(tabs != 0);
                c->SendDlgCommand(IDOK);
                return c->result();
            });
            t->SendDlgCommand(IDC_RESULT_COPY);
            QCOMPARE(m_ui->ClipboardText(), expected);
        });
    }

    // The form's selection is preselected; without one (or with one no
    // longer in the list) the first model, so Apply has a model to show.
    void modelPreselection_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("expected");
        QTest::newRow("form's model") << 2 << 2;
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("stale") << 999 << 0;
    }
    void modelPreselection() {
        QFETCH(int, selected);
        QFETCH(int, expected);
        QVERIFY(m_element->m_nChildCount > 2);
        m_element->m_nSelectedModel = selected;
        Run([&](CModelSimRepOptionsDlg& d) {
            QCOMPARE(d.ModelList()->count(), m_element->m_nChildCount);
            QCOMPARE(d.ModelList()->currentIndex(), expected);
            QCOMPARE(d.ModelList()->itemText(expected),
                     QStr(m_element->m_children[size_t(expected)]->ListName()));
            Choose(Software(d), 1);
            QVERIFY(d.OnApply());
            QVERIFY(d.m_pTable->Table() == EngineTable(1, *m_element->m_children[size_t(expected)]));
        });
    }

    // The dispatcher runs the dialog for activity 302 on the element it is given.
    void registeredForTheDispatcher() {
        ActivityRegistry registry;
        QVERIFY(!registry.Has(Activity::MODEL_SIM_REPRESENTATION));
        RegisterSimRepDialogs(registry);
        QVERIFY(registry.Has(Activity::MODEL_SIM_REPRESENTATION));
        int models = -1;
        m_ui->QueueModal([&](QDialog* dlg) {
            auto* d = qobject_cast<CModelSimRepOptionsDlg*>(dlg);
            if (!d) return IDCANCEL;
            models = d->ModelList()->count();
            d->SendDlgCommand(kv::IDC_DONE);
            return d->result();
        });
        ActivityOutcome outcome;
        QVERIFY(registry.Run(Activity::MODEL_SIM_REPRESENTATION, {m_element.get(), nullptr}, &outcome));
        QCOMPARE(outcome.result, IDOK);
        QCOMPARE(outcome.fitted, 0);
        QCOMPARE(models, m_element->m_nChildCount);
        QCOMPARE(m_ui->HelpTopics().size(), size_t(0));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestModelSimRep t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelsimrep.moc"
