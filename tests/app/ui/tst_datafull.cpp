// The data-analysis window: opened from the project window, its pages by data,
// models and mode, the status text, the menu road through the dialog
// registry with its page request and refreshes, Mode and Precision check
// marks, help topics, and screenshots of the four pages.

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QThread>

#include <thread>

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
#include "core/EngineContext.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/WorkRunner.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace kv;

namespace {

// R datasets::precip, the first 12 annual rainfalls (inches).
const double kPrecip[] = {67.0, 54.7, 7.0, 48.5, 14.0, 17.2, 20.7, 13.0, 43.4, 40.2, 38.9, 54.5};

// A registered stand-in for a dialog not written yet: counts its runs and
// reports what the test says.
struct FakeDialog {
    int runs = 0;
    ActivityOutcome outcome{1, 0};
    std::function<void(const ActivityContext&)> apply;
};

// A view that keeps the hints it is sent, and counts those that reach it
// off the window's thread.
class HintRecorder : public CView {
public:
    void OnUpdate(CView*, int hint, QObject*) override {
        hints.push_back(hint);
        if (QThread::currentThread() != thread()) ++otherThread;
    }
    std::vector<int> hints;
    int otherThread = 0;
};

std::unique_ptr<uCModel> FittedModel(int code, const uCSample& sample) {
    std::unique_ptr<uCModel> m = CreateModel(code);
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    m->Estimate(sample, status, values);
    return m;
}

} // namespace

class TestDataFull : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;
    std::map<int, FakeDialog> m_fakes;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    void Register(int code, ActivityOutcome outcome = {1, 0},
                  std::function<void(const ActivityContext&)> apply = {}) {
        m_fakes[code] = {0, outcome, std::move(apply)};
        ActivityDialogs().Register(code, [this, code](const ActivityContext& ctx) {
            FakeDialog& f = m_fakes[code];
            ++f.runs;
            if (f.apply) f.apply(ctx);
            return f.outcome;
        });
    }

    // Creates a data element (with data when given) and analyses it.
    CDataFullForm* Open(const char* name, const std::vector<double>& data = {}, int models = 0) {
        auto* e =
            static_cast<CDataFullElement*>(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
        if (!data.empty()) {
            e->m_pSample = std::make_unique<uCSample>(data.data(), static_cast<int>(data.size()));
            e->m_pSample->m_strName = "precip.txt";
        }
        for (int i = 0; i < models; ++i)
            e->AddModel(CreateModel(i % 2 ? FamilyCode::Normal : FamilyCode::Exponential));
        projectForm()->Grid()->SetActiveCell(doc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        return qobject_cast<CDataFullForm*>(d->Views().front());
    }

    static bool Shown(CDataFullForm* f, int id) { return f->Control(id) && f->Control(id)->isVisible(); }
    static bool Enabled(CDataFullForm* f, int id) { return f->Control(id) && f->Control(id)->isEnabled(); }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        app()->m_bAdvancedMode = 0;
    }
    void cleanup() {
        for (auto& [code, f] : m_fakes)
            ActivityDialogs().Unregister(code);
        m_fakes.clear();
        app()->ExitInstance();
        m_ui.reset();
    }

    // A new element: page 0, "No data set is defined.", only Enter Data
    // offered (once its dialog exists), "None" in every model list.
    void newElementOpensOnTheDataPage() {
        CDataFullForm* f = Open("Empty");
        QVERIFY(f);
        QCOMPARE(f->m_nPage, 0);
        QCOMPARE(f->GetParentFrame()->windowTitle(), QStringLiteral("Data Analysis - Empty"));
        QCOMPARE(f->ControlAs<QPlainTextEdit>(DataCtl::Status)->toPlainText(),
                 QStringLiteral("No data set is defined."));
        QVERIFY2(!Enabled(f, DataCtl::EnterData), "no Enter Data dialog yet: not offered");
        for (int id :
             {DataCtl::ViewModifyData, DataCtl::DataSummary, DataCtl::Histogram, DataCtl::AssessIndependence})
            QVERIFY(Shown(f, id) && !Enabled(f, id));
        QVERIFY(!Shown(f, DataCtl::AdditionalSummaries));
        QCOMPARE(f->ControlAs<QListWidget>(DataCtl::ModelList)->item(0)->text(), QStringLiteral("None"));
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentText(), QStringLiteral("None"));
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo3)->currentText(), QStringLiteral("None"));

        // With its dialog registered the button is offered.
        Register(Activity::ENTER_DATA);
        f->HidePage();
        f->ShowPage(0);
        QVERIFY(Enabled(f, DataCtl::EnterData));
    }

    // A second Analyze of the same element brings its window forward.
    void secondAnalyzeActivates() {
        CDataFullForm* f = Open("One");
        Open("Two");
        QCOMPARE(app()->MainFrame()->MdiArea()->subWindowList().size(), 3);
        projectForm()->Grid()->SetActiveCell(1, 1);
        projectForm()->AnalyzeElement();
        QCOMPARE(app()->MainFrame()->MdiArea()->subWindowList().size(), 3);
        QCOMPARE(app()->MainFrame()->MdiArea()->activeSubWindow(),
                 static_cast<QMdiSubWindow*>(f->GetParentFrame()));
    }

    // Enter Data through the menu: page request, the dialog run with the
    // element, then hints 2 and 3 turn the status text and the buttons.
    void enterDataFromTheMenuRefreshesTheForm() {
        CDataFullForm* f = Open("Counts");
        CDataFullDoc* d = f->Doc();
        std::vector<double> x;
        for (int v = 3; v <= 16; ++v)
            for (int k = 0; k < 8; ++k)
                x.push_back(v);
        for (double v : {17.0, 17.0, 3.0, 3.0, 9.0, 9.0, 9.0, 9.0})
            x.push_back(v);
        CDataFullElement* seen = nullptr;
        Register(Activity::ENTER_DATA, {1, 0}, [&](const ActivityContext& ctx) {
            seen = ctx.element;
            QCOMPARE(ctx.doc, d);
            ctx.element->m_pSample = std::make_unique<uCSample>(x.data(), 120);
            ctx.element->m_pSample->m_strName = "counts.txt";
        });
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::EnterData).IsEnabled());
        QVERIFY(!app()->MainFrame()->QueryCommandState(DataCmd::DataSummary).IsEnabled());
        QVERIFY(d->OnCommand(DataCmd::EnterData));
        QCOMPARE(seen, d->m_pElement);
        QCOMPARE(d->m_nMenuActivity, 1);
        QCOMPARE(d->m_nActivity, 1);
        QCOMPARE(f->m_nRequestedPage, -1);
        QCOMPARE(f->m_nPage, 0);
        QCOMPARE(
            f->ControlAs<QPlainTextEdit>(DataCtl::Status)->toPlainText(),
            QStringLiteral("120 integer values\nMinimum value \t3\nMaximum value \t17\nMean value \t9.5\n\n"
                           "Source file name \tcounts.txt"));
        QVERIFY(f->m_bHasData);
        QVERIFY(!f->m_bContinuous);
        // Data buttons follow the data; their dialogs decide the rest.
        QVERIFY(Shown(f, DataCtl::DataSummary));
        Register(Activity::DATA_SUMMARY);
        f->HidePage();
        f->ShowPage(0);
        QVERIFY(Enabled(f, DataCtl::DataSummary));
        QVERIFY(app()->MainFrame()->QueryCommandState(DataCmd::DataSummary).IsEnabled());
        // Context help of the integer data, Standard mode, page 0.
        static_cast<QPushButton*>(f->Control(DataCtl::Help))->click();
        QCOMPARE(m_ui->HelpTopics().back(), 3029);
    }

    // A fit through the Models menu: the form shows the Models page while
    // the dialog is open; a completed automated fit turns the form to
    // Comparisons and selects model 1; a cancelled one leaves it on Models.
    void automatedFittingTurnsToComparisons() {
        CDataFullForm* f = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)});
        CDataFullDoc* d = f->Doc();
        QVERIFY(f->m_bContinuous);
        QCOMPARE(f->m_nPage, 0);
        int pageDuringDialog = -1;
        Register(Activity::AUTO_FIT, {2, 0},
                 [&](const ActivityContext&) { pageDuringDialog = f->Tabs()->currentIndex(); }); // cancelled
        QVERIFY(d->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(pageDuringDialog, 1);
        QCOMPARE(f->m_nPage, 1);
        QCOMPARE(f->m_nRequestedPage, -1);
        m_fakes[Activity::AUTO_FIT].outcome = {1, 1};
        m_fakes[Activity::AUTO_FIT].apply = [](const ActivityContext& ctx) {
            ModelList two;
            two.push_back(CreateModel(FamilyCode::Normal));
            two.push_back(CreateModel(FamilyCode::Exponential));
            QVERIFY(AddModels(*ctx.element, two));
            QVERIFY(ResetModelChoice(*ctx.element, 0));
        };
        QVERIFY(d->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(f->m_nRequestedPage, -1);
        QCOMPARE(f->m_nPage, 2);
        QCOMPARE(f->Tabs()->currentIndex(), 2);
        QCOMPARE(d->m_pElement->m_nSelectedModel, 0);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->count(), 2);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentIndex(), 0);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo3)->currentIndex(), 0);
        // Not ranked yet: the engine's text stands as it came.
        QVERIFY(f->ControlAs<QLineEdit>(DataCtl::Evaluation2)
                    ->text()
                    .startsWith(QStringLiteral("An evaluation")));
        QVERIFY(Shown(f, DataCtl::GraphicalComparisons));
        QVERIFY(!Shown(f, DataCtl::HistogramComparisons));

        // Choosing the second model on the Applications page selects it, as
        // the element's choice that every view on it follows at once (the
        // Comparisons page's combo too), without making the project changed.
        f->OnTabClick(3);
        d->m_pElement->m_bModified = 0;
        auto* combo = f->ControlAs<QComboBox>(DataCtl::ModelCombo3);
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(d->m_pElement->m_nSelectedModel, 1);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentIndex(), 1);
        QCOMPARE(d->m_pElement->m_bModified, 0);
        f->OnTabClick(2);
        QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->currentIndex(), 1);

        // The form's button takes the same dialog and turns to page 2 itself.
        m_fakes[Activity::AUTO_FIT].outcome = {2, 0};
        f->OnTabClick(1);
        static_cast<QPushButton*>(f->Control(DataCtl::AutomatedFitting))->click();
        QCOMPARE(f->m_nPage, 2);
    }

    // Data without models: the Automated Fitting button, its dialog
    // cancelled or its fit refused, leaves the form on the Models page, not
    // on a Comparisons page of grey buttons; a fit that gave models turns it.
    void automatedFittingButtonWithoutModelsStaysOnTheModelsPage() {
        CDataFullForm* f = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)});
        Register(Activity::AUTO_FIT, {2, 0}); // cancelled
        f->OnTabClick(DataPage::Models);
        auto* button = static_cast<QPushButton*>(f->Control(DataCtl::AutomatedFitting));
        button->click();
        QCOMPARE(f->m_nPage, int(DataPage::Models));
        QCOMPARE(f->Tabs()->currentIndex(), int(DataPage::Models));
        m_fakes[Activity::AUTO_FIT].outcome = {1, 0}; // applied, nothing fitted
        button->click();
        QCOMPARE(f->m_nPage, int(DataPage::Models));
        QVERIFY(Enabled(f, DataCtl::AutomatedFitting));
        m_fakes[Activity::AUTO_FIT].outcome = {1, 1};
        m_fakes[Activity::AUTO_FIT].apply = [](const ActivityContext& ctx) {
            ModelList one;
            one.push_back(CreateModel(FamilyCode::Normal));
            QVERIFY(AddModels(*ctx.element, one));
        };
        button->click();
        QCOMPARE(f->m_nPage, int(DataPage::Comparisons));
    }

    // A fit ranked under the work runner tells the window once, on the
    // window's thread, before the runner returns; storing its limits also
    // refreshes the data text.
    void aChangeOnTheWorkerReachesTheWindowOnce() {
        CDataFullForm* f = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)});
        CDataFullDoc* d = f->Doc();
        HintRecorder recorder;
        d->AddView(&recorder);
        using V = std::vector<int>;
        const struct {
            StoredLimits limits;
            V hints;
        } cases[] = {{StoredLimits::Keep, V{DataHint::ModelsChanged}},
                     {StoredLimits::Set, V{DataHint::DataChanged, DataHint::ModelsChanged}}};
        int models = 0;
        for (const auto& c : cases) {
            recorder.hints.clear();
            ModelList fitted;
            fitted.push_back(FittedModel(FamilyCode::Normal, *d->m_pElement->m_pSample));
            NullProgress target;
            std::thread::id worker;
            ActionResult done{ActionStatus::NoDataSet};
            RunInWorker(target, nullptr, [&](ProgressSink& sink) {
                worker = std::this_thread::get_id();
                done = AddAndRankModels(*d->m_pElement, fitted, c.limits, 0.0, 1.1e99, sink, nullptr);
            });
            QVERIFY(done);
            QVERIFY(worker != std::this_thread::get_id());
            QCOMPARE(recorder.hints, c.hints);
            QVERIFY(recorder.otherThread == 0);
            QCOMPARE(f->ControlAs<QComboBox>(DataCtl::ModelCombo2)->count(), ++models);
            QCoreApplication::processEvents();
            QCOMPARE(recorder.hints, c.hints); // nothing more comes later
        }
        d->RemoveView(&recorder);
    }

    // Advanced mode on page 2: Histogram, Distribution, Additional and
    // Probability Plots appear; Goodness-of-Fit and Evaluate move.  The Mode
    // and Precision items carry their check marks.
    void modeSwitchRelaysOutAndChecks() {
        CDataFullForm* f = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)}, 3);
        f->OnTabClick(2);
        const int gofTopStd = f->Control(DataCtl::GofTests)->y();
        QVERIFY(f->OnCommand(cmd::ModeAdvanced));
        QCOMPARE(app()->m_bAdvancedMode, 1);
        for (int id : {DataCtl::HistogramComparisons, DataCtl::DfComparisons, DataCtl::AdditionalComparisons,
                       DataCtl::ProbabilityPlots})
            QVERIFY(Shown(f, id));
        QVERIFY(!Shown(f, DataCtl::GraphicalComparisons));
        QVERIFY(f->Control(DataCtl::GofTests)->y() > gofTopStd);
        CMenuSet* menu = app()->m_hDataFullMenu.get();
        QVERIFY(menu->Actions(cmd::ModeAdvanced).front()->isChecked());
        QVERIFY(!menu->Actions(cmd::ModeStandard).front()->isChecked());
        QVERIFY(app()->MainFrame()->QueryCommandState(cmd::ModeAdvanced).IsChecked());
        QCOMPARE(*app()->MainFrame()->QueryCommandState(DataCmd::HistogramComparisons).Text(),
                 QStringLiteral("Histogram Comparisons ..."));
        QVERIFY(f->OnCommand(cmd::PrecisionNormal));
        QCOMPARE(app()->HighPrecision(), 0);
        QVERIFY(menu->Actions(cmd::PrecisionNormal).front()->isChecked());
        QVERIFY(app()->MainFrame()->QueryCommandState(cmd::PrecisionNormal).IsChecked());
        QVERIFY(f->OnCommand(cmd::ModeOverview));
        QVERIFY(f->OnCommand(cmd::PrecisionOverview));
        QCOMPARE(m_ui->HelpTopics(), (std::vector<int>{900, 850}));
        // Page 1: the class fit only for continuous data in Advanced mode.
        f->OnTabClick(1);
        QVERIFY(Shown(f, DataCtl::FitModelClass));
        QVERIFY(f->OnCommand(cmd::ModeStandard));
        QVERIFY(!Shown(f, DataCtl::FitModelClass));
    }

    // Deleting through the document: renumbered models, comparison entries
    // on their models, the form's lists refilled after hint 3.
    void deleteModelsThroughTheDocument() {
        CDataFullForm* f = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)}, 5);
        CDataFullDoc* d = f->Doc();
        d->m_pElement->m_comparisonList = {4, 1, 0};
        QListWidget* list = f->ControlAs<QListWidget>(DataCtl::ModelList);
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->clearSelection();
        list->item(1)->setSelected(true);
        list->item(3)->setSelected(true);
        const std::vector<int> rows = CDataFullDoc::GetListIndices(*list, true);
        QCOMPARE(rows, (std::vector<int>{1, 3}));
        QCOMPARE(CDataFullDoc::GetListIndices(*list, false).size(), size_t(5));
        d->DeleteModels(rows);
        QCOMPARE(d->m_pElement->m_comparisonList, (std::vector<int>{2, 0}));
        d->UpdateAllViews(nullptr, DataHint::ModelsChanged);
        QCOMPARE(list->count(), 3);
        QListWidget empty;
        QVERIFY(CDataFullDoc::GetListIndices(empty, true).empty());
    }

    // With every dialog registered, each page shows and enables exactly what
    // the page table says, at the scaled places of the layout strings.
    void formFollowsThePageTable() {
        for (int code : {1,   2,   3,   4,   5,   6,   7,   8,   101, 102, 103, 104, 105, 106,
                         107, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,
                         215, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313})
            Register(code);
        CDataFullForm* empty = Open("Empty");
        CDataFullForm* full = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)}, 2);
        for (int adv : {0, 1})
            for (CDataFullForm* f : {empty, full}) {
                f->OnCommand(adv ? cmd::ModeAdvanced : cmd::ModeStandard);
                AnalysisState s;
                s.advanced = adv;
                s.hasData = f == full;
                s.hasModels = f == full;
                s.continuous = f == full;
                for (int page = 0; page < 4; ++page) {
                    f->OnTabClick(page);
                    const std::vector<ControlRule> rules = PageControls(page, s);
                    // Placed in the rectangles' order, over the page's whole width.
                    std::vector<std::pair<LayoutRect, QRect>> placed;
                    for (int p = 0; p < 4; ++p)
                        for (int id : PageMembers(p)) {
                            const auto it = std::find_if(rules.begin(), rules.end(),
                                                         [id](const ControlRule& r) { return r.id == id; });
                            const bool shown = p == page && it != rules.end();
                            QVERIFY2(f->Control(id)->isVisibleTo(f) == shown,
                                     qPrintable(QString::number(id)));
                            if (!shown) continue;
                            QVERIFY2(f->Control(id)->isEnabled() == it->enabled,
                                     qPrintable(QString::number(id)));
                            LayoutRect r;
                            QVERIFY(ControlRect(id, s, &r));
                            const QRect g = f->Control(id)->geometry();
                            QCOMPARE(g.y(), int(r.top * f->m_scaleY));
                            placed.emplace_back(r, g);
                        }
                    const QRect panel = f->Control(DataCtl::Tab)->geometry();
                    int left = f->width(), right = 0;
                    for (const auto& [r1, g1] : placed) {
                        left = std::min(left, g1.left());
                        right = std::max(right, g1.right());
                        for (const auto& [r2, g2] : placed)
                            if (r1.left < r2.left) QVERIFY(g1.left() < g2.left());
                    }
                    if (placed.empty()) continue;
                    QVERIFY2(left - panel.left() <= panel.width() / 20, qPrintable(QString::number(left)));
                    QVERIFY2(panel.right() - right <= panel.width() / 20, qPrintable(QString::number(right)));
                }
            }
    }

    // Closing one window leaves the other's tabs working (per-form state).
    void closingAWindowLeavesTheOtherFormReady() {
        CDataFullForm* a = Open("A");
        CDataFullForm* b = Open("B");
        b->GetParentFrame()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        a->OnTabClick(3);
        QCOMPARE(a->m_nPage, 3);
        QVERIFY(a->Doc()->OnCommand(cmd::CloseElement));
        QVERIFY(!doc()->Element(0)->m_pDocument);
    }

    // The four pages in both modes, with and without data and models, saved
    // as PNG files under KV_SCREENSHOT_DIR when it is set.
    void screenshots() {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("KV_SCREENSHOT_DIR not set");
        QDir().mkpath(dir);
        Register(Activity::ENTER_DATA);
        Register(Activity::DATA_SUMMARY);
        Register(Activity::HISTOGRAM);
        Register(Activity::AUTO_FIT_LIMITS);
        Register(Activity::AUTO_FIT);
        Register(Activity::EVALUATE_MODEL);
        CDataFullForm* empty = Open("Empty");
        CDataFullForm* full = Open("Rain", {std::begin(kPrecip), std::end(kPrecip)}, 3);
        for (int adv : {0, 1})
            for (CDataFullForm* f : {empty, full}) {
                f->OnCommand(adv ? cmd::ModeAdvanced : cmd::ModeStandard);
                for (int page = 0; page < 4; ++page) {
                    f->OnTabClick(page);
                    const QString name =
                        QStringLiteral("%1/page%2_%3_%4.png")
                            .arg(dir)
                            .arg(page)
                            .arg(adv ? QStringLiteral("advanced") : QStringLiteral("standard"))
                            .arg(f == empty ? QStringLiteral("nodata") : QStringLiteral("data"));
                    QVERIFY(f->grab().save(name));
                }
            }
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestDataFull t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_datafull.moc"
