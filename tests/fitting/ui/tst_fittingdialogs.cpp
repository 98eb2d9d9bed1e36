// The fitting dialogs driven through the data-analysis window's menu as a
// user would: automated fitting with limits (Advanced) and at once
// (Standard), the limits and tie dialogs, fitting all discrete models and
// fitting a class of models.  Each test reads the results window's cells, the
// element's ranked models and the form afterwards.  Fitted parameters are
// checked against closed-form maximum-likelihood values computed here.
//
// Data: R's datasets package (see data/make_fixtures.R): precip (70 annual
// rainfalls), sleep$extra (20 differences, some negative), discoveries (100
// yearly counts), sunspot.year (289 yearly numbers, three of them 0).

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>

#include "app/DataAnalysisRules.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/DataFullDoc.h"
#include "app/ui/DataFullForm.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramDialogs.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "core/AutoFit.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "fitting/ui/AutoFitDlg.h"
#include "fitting/ui/FitAllDiscreteDlg.h"
#include "fitting/ui/FitModelClassDlg.h"
#include "fitting/ui/FittingDialogs.h"
#include "fitting/ui/LimitsDlgs.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/ScriptedUiServices.h"
#include "tests/core/AutoFitEndToEndData.h"
#include "tests/support/UiTestKit.h"

using namespace kv;

namespace {

// R's precip and discoveries, as the end-to-end fitting test holds them.
using endtoend::kDiscoveries;
using endtoend::kPrecip;
const std::vector<double> kSleep = {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0,   2,
                                    1.9, 0.8,  1.1,  0.1,  -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

std::vector<double> Sunspots() {
    QFile f(QStringLiteral(KV_TEST_DATA_DIR "/sunspot_year.txt"));
    std::vector<double> v;
    if (!f.open(QIODevice::ReadOnly)) return v;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) v.push_back(line.trimmed().toDouble());
    return v;
}

const QString k37000 = QStringLiteral("All required information must be provided before proceeding.");
const QString k49010 = QStringLiteral("The entered value is not within the range of acceptable values.");
const QString k50210 = QStringLiteral("No additional models were fit to the sample.");

// One message: "No additional models were fit to the sample.", and when the
// run left families out, those with their causes below it.
bool SaysNoModelAdded(const QStringList& messages) {
    if (messages.size() != 1 || !messages[0].startsWith(k50210)) return false;
    return messages[0] == k50210 ||
           messages[0].startsWith(k50210 + QStringLiteral("\n\nFamilies left out of this fit:\n"));
}
const QString k50211 = QStringLiteral("All applicable models have already been fit to the data.");

double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// User-form parameters of a model.
std::vector<std::pair<int, double>> Params(const uCModel& m) {
    int n = 0, st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    m.GetParameters(&n, st, v, 1);
    std::vector<std::pair<int, double>> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(st[i], v[i]);
    return out;
}

const uCModel* Find(const CDataFullElement& e, int code, int location = -1) {
    for (const auto& m : e.m_children)
        if (m->GetFamilyCode() == code && (location < 0 || (Params(*m)[0].first > 0) == (location == 1)))
            return m.get();
    return nullptr;
}

std::vector<int> Codes(const CDataFullElement& e) {
    std::vector<int> c;
    for (const auto& m : e.m_children)
        c.push_back(m->GetFamilyCode());
    return c;
}

QStringList Row(const GridCtrl* g, int row, int c1, int c2) {
    QStringList out;
    for (int c = c1; c <= c2; ++c)
        out << g->CellText(row, c);
    return out;
}

// Every text of a report table, for looking things up.
QString AllText(const CTableDlg& t) {
    return QStr(t.Table().TabText());
}

template <typename T> T* As(QDialog* d) {
    return dynamic_cast<T*>(d);
}

// How a dialog that shows its results table as its one window looks once
// shown: the table fills the window and grows with it, every column of the
// table is in view without sideways scrolling when the screen has room for
// them, and the window has a place of its own inside the screen.
struct HostedTableView {
    bool tableIsTheContent = false;
    bool tableFillsWindow = false;
    bool otherControlsHidden = false;
    bool wholeWidthFits = false;     // the screen has room for every column
    bool allColumnsInView = false;   // names, scores and parameters, without sideways scrolling
    bool widthAtScreenLimit = false; // as wide as a window may open on this screen
    bool insideScreen = false;
    bool positionGiven = false;
    bool growsWithWindow = false;
    QString caption;
};

// Counts the result tables shown as windows of their own while it lives.
class TableWindowWatch : public QObject {
public:
    TableWindowWatch() { qApp->installEventFilter(this); }
    ~TableWindowWatch() override { qApp->removeEventFilter(this); }
    int shownAsWindows = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* t = qobject_cast<CTableDlg*>(o); t && t->isWindow()) ++shownAsWindows;
        return false;
    }
};

// With KV_SCREENSHOT_DIR set (under a real X server), the screen as the
// user sees it.
void ShootScreen(const char* name) {
    const QByteArray dir = qgetenv("KV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QPixmap shot;
    if (QScreen* screen = QGuiApplication::primaryScreen()) shot = screen->grabWindow(0);
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
}

HostedTableView LookAtHostedTable(CDialog* dlg, CTableDlg* table, const char* picture) {
    HostedTableView v;
    dlg->show();
    QCoreApplication::processEvents();
    if (!qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR")) {
        QTest::qWait(500);
        ShootScreen(picture);
    }
    v.caption = dlg->windowTitle();
    v.tableIsTheContent = table->window() == dlg && table->isVisible();
    v.tableFillsWindow = table->geometry() == dlg->rect();
    v.otherControlsHidden = true;
    for (QWidget* w : dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != table && !w->isWindow() && w->isVisible()) v.otherControlsHidden = false;
    const GridCtrl* grid = table->Grid();
    const QRect avail = dlg->screen()->availableGeometry();
    v.wholeWidthFits = table->WholeContentSize().width() <= avail.width() * 9 / 10;
    v.widthAtScreenLimit = dlg->width() == avail.width() * 9 / 10;
    v.allColumnsInView = grid->horizontalScrollBar()->maximum() == 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
        const int left = grid->columnViewportPosition(c);
        if (left < 0 || left + grid->columnWidth(c) > grid->viewport()->width()) v.allColumnsInView = false;
    }
    v.insideScreen = avail.contains(dlg->frameGeometry());
    v.positionGiven = dlg->testAttribute(Qt::WA_Moved);
    const int before = table->width();
    dlg->resize(dlg->width() + 60, dlg->height());
    QCoreApplication::processEvents();
    v.growsWithWindow = table->width() == before + 60;
    return v;
}

// The table fills its window and grows with it; names, scores and
// parameters side by side without sideways scrolling where the screen has
// room (a screen of 1600 x 1000 has, see the test's run under Xvfb), else the
// window as wide as it may be; the window inside the screen.
void CheckReadable(const HostedTableView& view) {
    QVERIFY(view.tableIsTheContent);
    QVERIFY(view.tableFillsWindow);
    QVERIFY(view.otherControlsHidden);
    QVERIFY(view.growsWithWindow);
    if (view.wholeWidthFits)
        QVERIFY(view.allColumnsInView);
    else
        QVERIFY(view.widthAtScreenLimit);
    QVERIFY(view.insideScreen);
}

} // namespace

class TestFittingDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedUiServices> m_ui;

    CKvanApp* app() { return CKvanApp::Instance(); }
    CProjectDoc* doc() { return ProjectDoc(); }
    CProjectForm* projectForm() { return qobject_cast<CProjectForm*>(app()->m_pProjectForm); }

    // A data element with the values, analysed in its window.
    CDataFullForm* Open(const char* name, const std::vector<double>& data, int continuous = -1) {
        auto* e =
            static_cast<CDataFullElement*>(projectForm()->CreateElement(ElementType::DataAnalysis, name, ""));
        e->m_pSample = std::make_unique<uCSample>(data.data(), static_cast<int>(data.size()));
        e->m_pSample->m_strName = name;
        if (continuous >= 0) e->m_pSample->m_bContinuous = continuous;
        projectForm()->Grid()->SetActiveCell(doc()->m_nElementCount, 1);
        projectForm()->AnalyzeElement();
        auto* d = dynamic_cast<CDataFullDoc*>(e->m_pDocument);
        if (!d || d->Views().empty()) return nullptr;
        return qobject_cast<CDataFullForm*>(d->Views().front());
    }
    static CDataFullElement& Element(CDataFullForm* f) { return *f->Doc()->m_pElement; }

private slots:
    void init() {
        m_ui = std::make_unique<ScriptedUiServices>();
        RegisterProjectTemplates(*app());
        QVERIFY(app()->InitInstance());
        RegisterFittingDialogs(ActivityDialogs());
        app()->m_bAdvancedMode = 1;
        app()->SetHighPrecision(0);
    }
    void cleanup() {
        for (int code : {Activity::AUTO_FIT_LIMITS, Activity::AUTO_FIT, Activity::FIT_ALL_DISCRETE,
                         Activity::FIT_MODEL_CLASS})
            ActivityDialogs().Unregister(code);
        app()->ExitInstance();
        m_ui.reset();
    }

    // Advanced mode, positive data: the default lower limit 0 and no upper
    // limit; Apply fits the non-negative families at location 0 and with an
    // estimated location and the bounded families, no unbounded one; the
    // results window ranks them; closing it ends the dialog and the form
    // turns to Comparisons with the best model selected.
    void advancedFitWithDefaultLimits() {
        CDataFullForm* f = Open("precip", kPrecip);
        QVERIFY(f);
        QStringList lowerRow, upperRow, caption;
        QString results;
        int owner = 0, help = 0;
        bool tableGoneWithDialog = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            if (!dlg) return IDCANCEL;
            lowerRow = Row(dlg->LimitsGrid(), 2, 2, 5);
            upperRow = Row(dlg->LimitsGrid(), 3, 2, 5);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            QPointer<CTableDlg> t = dlg->m_pTable;
            if (!t) return IDCANCEL;
            caption << t->windowTitle();
            owner = t->m_nOwnerCode;
            help = t->m_nHelpId;
            results = AllText(*t);
            kv::uitest::GrabWindow(*t, "34-precip-results.png");
            t->SendDlgCommand(IDC_RESULT_DONE);
            tableGoneWithDialog = t.isNull() || t->IsDestroyed();
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY2(m_ui->MessageTexts().isEmpty(), qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        QCOMPARE(lowerRow, (QStringList{QStringLiteral("Lower Limit"), QStringLiteral("0.00000"),
                                        QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(upperRow, (QStringList{QStringLiteral("Upper Limit"), QStringLiteral("+infinity"),
                                        QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(caption, QStringList{QStringLiteral("Automated-Fitting Results")});
        QCOMPARE(owner, 101);
        QCOMPARE(help, 3103);
        QVERIFY(tableGoneWithDialog);

        const CDataFullElement& e = Element(f);
        QVERIFY(e.m_nChildCount >= 5);
        // Exponential at location 0: its ML scale is the sample mean.
        const uCModel* expo = Find(e, FamilyCode::Exponential, 1);
        QVERIFY(expo);
        QCOMPARE(Params(*expo)[0].second, 0.0);
        QVERIFY(std::abs(Params(*expo)[1].second - Mean(kPrecip)) < 1e-9 * Mean(kPrecip));
        QVERIFY2(Find(e, FamilyCode::Exponential, 0), "also with an estimated location");
        // Weibull at location 0 against SciPy's maximum-likelihood fit
        // (data/weibull_oracle.py): shape 2.82877377964, scale 39.0843712472.
        const uCModel* weibull = Find(e, FamilyCode::Weibull, 1);
        QVERIFY(weibull);
        QVERIFY(std::abs(Params(*weibull)[1].second / 39.0843712472 - 1.0) < 1e-6);
        QVERIFY(std::abs(Params(*weibull)[2].second / 2.82877377964 - 1.0) < 1e-6);
        QVERIFY2(!Find(e, FamilyCode::Normal), "no unbounded family");
        // Ranked: numbered in list order, the best selected and compared.
        for (int i = 0; i < e.m_nChildCount; ++i)
            QCOMPARE(e.m_children[std::size_t(i)]->GetNumber(), i + 1);
        QCOMPARE(e.m_nSelectedModel, 0);
        QCOMPARE(e.m_comparisonList, std::vector<int>{0});
        QCOMPARE(e.m_pSample->m_bFitLimitsSet, 1);
        QCOMPARE(e.m_pSample->m_fitLowerLimit, 0.0);
        QCOMPARE(e.m_pSample->m_fitUpperLimit, 1.1e99);
        // The table names the best model and evaluates it.
        QVERIFY2(results.contains(QStr(e.m_children[0]->DisplayName())), qPrintable(results));
        // The form lists the ranked models and turns to Comparisons.
        auto* list = f->ControlAs<QListWidget>(DataCtl::ModelList);
        QCOMPARE(list->count(), e.m_nChildCount);
        QCOMPARE(list->item(0)->text(), QStr(e.m_children[0]->ListName()));
        QCOMPARE(f->m_nRequestedPage, -1);
        QCOMPARE(f->m_nPage, 2);

        // A second run with the same data and limits adds nothing (every fit
        // duplicates a model the element has): 50210, no window, nothing ranked.
        const int count = e.m_nChildCount;
        m_ui->ClearCalls();
        bool noWindow = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            noWindow = dlg->m_pTable.isNull();
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        f->HidePage();
        f->ShowPage(1);
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(SaysNoModelAdded(m_ui->MessageTexts()));
        QVERIFY(noWindow);
        QCOMPARE(e.m_nChildCount, count);
        QCOMPARE(f->m_nPage, 1); // nothing ranked: no turn to Comparisons
    }

    // Negative data: no default lower limit; the unbounded families come in
    // (Normal with its ML mean and standard deviation), nothing is tested
    // against limits.
    void advancedFitWithoutLimits() {
        CDataFullForm* f = Open("sleep", kSleep, 1);
        QStringList lowerRow;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            lowerRow = Row(dlg->LimitsGrid(), 2, 3, 3) + Row(dlg->LimitsGrid(), 3, 3, 3);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(lowerRow, (QStringList{QStringLiteral("-infinity"), QStringLiteral("+infinity")}));
        const CDataFullElement& e = Element(f);
        const uCModel* normal = Find(e, FamilyCode::Normal);
        QVERIFY(normal);
        const double mean = Mean(kSleep);
        double ss = 0;
        for (double x : kSleep)
            ss += (x - mean) * (x - mean);
        QVERIFY(std::abs(Params(*normal)[0].second - mean) < 1e-9);
        // The family's estimate of the standard deviation divides by n - 1.
        QVERIFY(std::abs(Params(*normal)[1].second - std::sqrt(ss / double(kSleep.size() - 1))) < 1e-9);
        QCOMPARE(e.m_pSample->m_fitLowerLimit, -1.1e99);
        QVERIFY2(!Find(e, FamilyCode::Exponential, 1), "no fit at a given location");
    }

    // The limits dialog: a known minimum strictly below the smallest
    // observation, a maximum kept while switched off, OK refused while a
    // limit lacks its value; then with no minimum and a maximum of 100 only
    // the bounded families with estimated end points are fitted, none of
    // which puts probability above 100.
    void modifiedLimitsFitOnlyBoundedFamilies() {
        CDataFullForm* f = Open("precip", kPrecip);
        QStringList messages, shownLimits;
        // The known minimum refuses the data minimum 7 and takes 6.9.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            m_ui->QueueModal([&](QDialog* m) {
                auto* limits = As<CModifyLimitsDlg>(m);
                // Minimum: 7 refused, 6.9 taken.
                m_ui->QueueModal([](QDialog* v) {
                    auto* entry = As<CEnterValueDlg>(v);
                    entry->Grid()->SetCellText(6, 4, QStringLiteral("7"));
                    entry->SendDlgCommand(IDOK);
                    entry->Grid()->SetCellText(6, 4, QStringLiteral("6.9"));
                    entry->SendDlgCommand(IDOK);
                    return entry->result();
                });
                limits->OnGridButton(CModifyLimitsDlg::IDC_LOWER_GRID);
                if (limits->m_limits.m_lowerLimit != 6.9) return IDCANCEL;
                // Maximum switched on without a value: OK refused.
                limits->GetDlgItem<QRadioButton>(CModifyLimitsDlg::IDC_UPPER_KNOWN)->click();
                if (limits->UpperGrid()->CellText(2, 2) != QStringLiteral("<required>")) return IDCANCEL;
                limits->SendDlgCommand(IDOK);
                if (limits->result() == IDOK) return IDCANCEL;
                // Maximum 100, switched off and on again: still 100.
                m_ui->QueueModal([](QDialog* v) {
                    auto* entry = As<CEnterValueDlg>(v);
                    entry->Grid()->SetCellText(6, 4, QStringLiteral("100"));
                    entry->SendDlgCommand(IDOK);
                    return entry->result();
                });
                emit limits->UpperGrid()->ButtonClicked(CModifyLimitsDlg::kButtonCol, 2);
                limits->GetDlgItem<QRadioButton>(CModifyLimitsDlg::IDC_UPPER_NONE)->click();
                if (limits->UpperGrid()->isVisible() && limits->isVisible()) return IDCANCEL;
                limits->GetDlgItem<QRadioButton>(CModifyLimitsDlg::IDC_UPPER_KNOWN)->click();
                // No known minimum after all.
                limits->GetDlgItem<QRadioButton>(CModifyLimitsDlg::IDC_LOWER_NONE)->click();
                kv::uitest::GrabWindow(*limits, "34-modify-limits.png");
                limits->SendDlgCommand(IDOK);
                return limits->result();
            });
            dlg->SendDlgCommand(CAutoFitLimitsDlg::IDC_MODIFY_LIMITS);
            messages = m_ui->MessageTexts();
            shownLimits = Row(dlg->LimitsGrid(), 2, 3, 3) + Row(dlg->LimitsGrid(), 3, 3, 5);
            kv::uitest::GrabWindow(*dlg, "34-autofit-limits.png");
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(messages, (QStringList{k49010, k37000}));
        QCOMPARE(shownLimits, (QStringList{QStringLiteral("-infinity"), QStringLiteral("100.00000"),
                                           QStringLiteral(" "), QStringLiteral(" ")}));
        QCOMPARE(m_ui->PendingAnswers(), size_t(0));
        const CDataFullElement& e = Element(f);
        QVERIFY2(e.m_nChildCount >= 1, qPrintable(m_ui->MessageTexts().join(QLatin1Char('|'))));
        const std::span<const int> bounded = CandidateFamilies(FIT_BOUNDED_ESTIMATED);
        for (const auto& m : e.m_children) {
            QVERIFY2(std::find(bounded.begin(), bounded.end(), m->GetFamilyCode()) != bounded.end(),
                     m->DisplayName().c_str());
            QVERIFY(m->Survival(100.0) <= TailAllowanceProbability(0));
        }
        QCOMPARE(e.m_pSample->m_fitLowerLimit, -1.1e99);
        QCOMPARE(e.m_pSample->m_fitUpperLimit, 100.0);
    }

    // Zeros at the default lower limit, sunspot.year (289 values, 3 zeros):
    // the warning, then the tie dialog.  Removing leaves 286 values in their
    // order of entry (a sunspot series stays a series); the form's data text
    // follows.  Cancel changes nothing.
    void tiesAtTheLowerLimitRemoved() {
        const std::vector<double> spots = Sunspots();
        QCOMPARE(spots.size(), size_t(289));
        CDataFullForm* f = Open("sunspots", spots, 1);
        CDataFullElement& e = Element(f);
        e.AddModel(CreateModel(FamilyCode::Normal));
        f->Doc()->UpdateAllViews(nullptr, DataHint::ModelsChanged);

        // Cancel in the tie dialog: nothing changes, no fit.
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            m_ui->QueueModalResult(IDCANCEL);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QVERIFY(m_ui->MessageTexts().front().startsWith(
            QStringLiteral("Values exactly equal to the stated minimum")));
        QCOMPARE(e.m_pSample->m_nCount, 289);
        QCOMPARE(e.m_nChildCount, 1);

        m_ui->ClearCalls();
        bool removeEnabled = false, replaceChecked = false;
        QStringList replacement;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            m_ui->QueueModal([&](QDialog* t) {
                auto* ties = As<CTieHandlingDlg>(t);
                removeEnabled = ties->GetDlgItem<QRadioButton>(CTieHandlingDlg::IDC_REMOVE)->isEnabled();
                replaceChecked = ties->GetDlgItem<QRadioButton>(CTieHandlingDlg::IDC_REPLACE)->isChecked();
                replacement = Row(ties->Grid(), 2, 2, 4);
                kv::uitest::GrabWindow(*ties, "34-tie-dialog.png");
                ties->GetDlgItem<QRadioButton>(CTieHandlingDlg::IDC_REMOVE)->click();
                ties->SendDlgCommand(IDOK);
                return ties->result();
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (dlg->m_pTable) dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(m_ui->ModalDialogs().size(), 2);
        QVERIFY(removeEnabled);
        QVERIFY(replaceChecked);
        QCOMPARE(replacement,
                 (QStringList{QStringLiteral("1.0"), QStringLiteral("e"), QStringLiteral("-8")}));
        const uCSample& s = *e.m_pSample;
        QCOMPARE(s.m_nCount, 286);
        QCOMPARE(s.m_min, 1.4);
        QCOMPARE(s.m_bContinuous, 1);
        // The order of entry is the series' own, the zeros gone.
        std::vector<double> kept;
        for (double v : spots)
            if (v != 0.0) kept.push_back(v);
        for (int i = 0; i < s.m_nCount; ++i)
            QCOMPARE(s.m_pValues[std::abs(s.m_pRanks[i]) - 1], kept[size_t(i)]);
        // The old Normal went with the ties; the new fit ranked afresh.
        QVERIFY(e.m_nChildCount >= 3);
        QCOMPARE(e.m_nSelectedModel, 0);
        QVERIFY(
            f->ControlAs<QPlainTextEdit>(DataCtl::Status)->toPlainText().startsWith(QStringLiteral("286 ")));
    }

    // Twelve values, three at the lower limit: removal is refused (37001),
    // the default replacement 1e-8 is taken; in Standard mode the value entry
    // refuses 5e-9 (replacements are at least 1e-8).
    void tiesReplacedWhenTooFewWouldRemain() {
        std::vector<double> v = {0, 0, 0, 2.5, 3.1, 4.7, 5.2, 6.8, 7.3, 8.9, 9.4, 11.6};
        CDataFullForm* f = Open("twelve", v);
        bool removeEnabled = true;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            m_ui->QueueModal([&](QDialog* t) {
                auto* ties = As<CTieHandlingDlg>(t);
                removeEnabled = ties->GetDlgItem<QRadioButton>(CTieHandlingDlg::IDC_REMOVE)->isEnabled();
                ties->SendDlgCommand(IDOK);
                return ties->result();
            });
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(m_ui->MessageTexts().front().startsWith(QStringLiteral(
            "Values exactly equal to the stated lower limit exist within the sample.  It is not possible")));
        QVERIFY(!removeEnabled);
        const uCSample& s = *Element(f).m_pSample;
        QCOMPARE(s.m_nCount, 12);
        QCOMPARE(s.m_pValues[0], 1e-8);
        QCOMPARE(s.m_pValues[2], 1e-8);

        // Standard mode: zeros again; 5e-9 is refused, 1e-8 taken.
        app()->m_bAdvancedMode = 0;
        CDataFullForm* g = Open("twelve again", v);
        m_ui->ClearCalls();
        double taken = 0;
        // The tie dialog and its value entry run while the dialog initialises.
        m_ui->QueueModal([&](QDialog* t) {
            auto* ties = As<CTieHandlingDlg>(t);
            ties->OnGridButton();
            taken = ties->m_replacement;
            ties->SendDlgCommand(IDOK);
            return ties->result();
        });
        m_ui->QueueModal([](QDialog* ev) {
            auto* entry = As<CEnterValueDlg>(ev);
            entry->Grid()->SetCellText(6, 4, QStringLiteral("5"));
            entry->Grid()->SetCellText(6, 5, QStringLiteral("e"));
            entry->Grid()->SetCellText(6, 6, QStringLiteral("-9"));
            entry->SendDlgCommand(IDOK);
            entry->Grid()->SetCellText(6, 4, QStringLiteral("2"));
            entry->Grid()->SetCellText(6, 6, QStringLiteral("-8"));
            entry->SendDlgCommand(IDOK);
            return entry->result();
        });
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitDefaultDlg>(d);
            if (dlg && dlg->m_pTable) dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return d->result();
        });
        QVERIFY(g->Doc()->OnCommand(DataCmd::AutomatedFitting));
        // Twelve values: the removal is not offered in Standard mode either.
        QVERIFY(m_ui->MessageTexts().front().startsWith(
            QStringLiteral("Values exactly equal to the stated lower limit")));
        QVERIFY(m_ui->MessageTexts().contains(k49010));
        QCOMPARE(taken, 2e-8);
        QCOMPARE(Element(g).m_pSample->m_pValues[0], 2e-8);
        QVERIFY(Element(g).m_nChildCount > 0);
    }

    // Standard mode on sunspot.year: the zeros are named as such (37003) and
    // replaced by 1e-8 unless the user gives another value; the fit goes on.
    void standardFitReplacesZeros() {
        app()->m_bAdvancedMode = 0;
        CDataFullForm* f = Open("sunspots", Sunspots(), 1);
        m_ui->QueueModalPress(IDOK); // the tie dialog's Apply, Replace selected
        m_ui->QueueModal([](QDialog* d) {
            auto* dlg = As<CAutoFitDefaultDlg>(d);
            if (dlg && dlg->m_pTable) dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return d->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(m_ui->MessageTexts().size(), 1);
        QCOMPARE(
            m_ui->MessageTexts().front(),
            QStringLiteral("There are one or more zeros in the sample, which is not allowed when fitting "
                           "non-negative distributions.  You can either:  1) remove the ties, or 2) replace "
                           "the ties with a greater value."));
        const uCSample& s = *Element(f).m_pSample;
        QCOMPARE(s.m_nCount, 289);
        QCOMPARE(s.m_pValues[0], 1e-8);
        QCOMPARE(s.m_pValues[2], 1e-8);
        QCOMPARE(s.m_pValues[3], 1.4);
        QVERIFY(Element(f).m_nChildCount > 0);
        QCOMPARE(f->m_nPage, 2);
    }

    // Standard mode: the fit runs as the dialog opens, the results window
    // (owner 107, help 3113) ends it; the form turns to Comparisons.
    void standardFitRunsAtOnce() {
        app()->m_bAdvancedMode = 0;
        CDataFullForm* f = Open("precip", kPrecip);
        int owner = 0, help = 0;
        bool ended = false, oneWindow = false;
        HostedTableView view;
        TableWindowWatch watch;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitDefaultDlg>(d);
            if (!dlg || !dlg->m_pTable) return IDCANCEL;
            owner = dlg->m_pTable->m_nOwnerCode;
            help = dlg->m_pTable->m_nHelpId;
            // One window: the results are the dialog's content, under the
            // results' caption, with no idle Apply beside them.
            oneWindow = dlg->m_pTable->window() == dlg && dlg->m_pTable->isVisibleTo(dlg) &&
                        dlg->windowTitle() == QStringLiteral("Automated-Fitting Results") &&
                        !dlg->GetDlgItem(IDC_APPLY)->isVisibleTo(dlg);
            view = LookAtHostedTable(dlg, dlg->m_pTable, "standard-results-scripted.png");
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            ended = dlg->result() == IDOK;
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(owner, 107);
        QCOMPARE(help, 3113);
        QVERIFY(ended);
        QVERIFY(oneWindow);
        CheckReadable(view);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(view.positionGiven);
        // The table never opened as a window of its own first.
        QCOMPARE(watch.shownAsWindows, 0);
        QVERIFY(Element(f).m_nChildCount >= 5);
        QCOMPARE(f->m_nPage, 2);

        // Opened again every fit duplicates a model: 50210, no results window,
        // the models ranked again, the dialog ends and the form still turns.
        m_ui->ClearCalls();
        const int count = Element(f).m_nChildCount;
        int result = 0;
        bool noWindow = false;
        m_ui->QueueModal([&](QDialog* d) {
            noWindow = As<CAutoFitDefaultDlg>(d)->m_pTable.isNull();
            QCoreApplication::processEvents();
            result = d->result();
            return d->result();
        });
        f->HidePage();
        f->ShowPage(1);
        f->m_nRequestedPage = -1;
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(SaysNoModelAdded(m_ui->MessageTexts()));
        QVERIFY(noWindow);
        QCOMPARE(result, IDOK);
        QCOMPARE(Element(f).m_nChildCount, count);
        QCOMPARE(Element(f).m_nSelectedModel, 0);
        QCOMPARE(f->m_nPage, 2);
    }

    // Values near 1e6: the Pearson Type V and the gamma at location 0 would
    // need a shape near 3e10, beyond the 1e8 their likelihood carries, and
    // the results window names them with that cause, not with numerical
    // difficulties.
    void familiesLeftOutNameTheirCheckCauseSoundFits() {
        app()->m_bAdvancedMode = 0;
        std::vector<double> million;
        for (int i = 0; i < 200; ++i)
            million.push_back(1e6 + double(i % 20) - 9.5);
        CDataFullForm* f = Open("million", million);
        QVERIFY(f);
        QString shown;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitDefaultDlg>(d);
            if (!dlg || !dlg->m_pTable) return IDCANCEL;
            shown = QString::fromStdString(dlg->m_pTable->Table().TabText());
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        const QString cause = QString::fromStdString(LoadString(kShapeBeyondDigitsReason));
        QVERIFY2(shown.contains(QStringLiteral("Families left out of this fit:")), qPrintable(shown));
        // The sentence runs over rows of its own: its words, read in order.
        QString words = shown;
        words.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        words = words.simplified();
        QVERIFY2(words.contains(QStringLiteral("Pearson Type V: ") + cause), qPrintable(words));
        QVERIFY2(!words.contains(QStringLiteral("numerical difficulties")), qPrintable(words));
    }

    // The Standard dialog under the desktop's own modal runs (no script): it
    // fits before its run begins, ends when its results window is closed, and
    // a dialog that decided to end while it initialised does end once its run
    // begins.
    void standardFitUnderRealModalRuns() {
        app()->m_bAdvancedMode = 0;
        CDataFullForm* f = Open("precip", kPrecip);
        m_ui.reset(); // the desktop service from here
        int closedTables = 0, answeredBoxes = 0, looks = 0;
        const bool shoot = !qEnvironmentVariableIsEmpty("KV_SCREENSHOT_DIR");
        QRect shown;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++answeredBoxes;
                box->accept();
                return;
            }
            // The results are the content of the dialog's one window.
            for (QWidget* w : QApplication::allWidgets())
                if (auto* t = qobject_cast<CTableDlg*>(w); t && t->IsWindow() && t->m_nOwnerCode == 107) {
                    if (!t->window()->isVisible()) return;
                    // Under a real X server the window system has a moment
                    // to map and frame the window before the picture.
                    if (shoot && ++looks < 50) return;
                    shown = t->window()->frameGeometry();
                    ShootScreen("standard-results.png");
                    ++closedTables;
                    t->SendDlgCommand(IDC_RESULT_DONE);
                }
        });
        user.start(20);
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(closedTables, 1);
        QVERIFY2(f->screen()->availableGeometry().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                  .arg(shown.x())
                                                                                  .arg(shown.y())
                                                                                  .arg(shown.width())
                                                                                  .arg(shown.height())));
        QVERIFY(Element(f).m_nChildCount >= 5);
        QCOMPARE(f->m_nPage, 2);
        // Again: 50210, then the dialog ends by itself.
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        user.stop();
        QCOMPARE(answeredBoxes, 1);
        QCOMPARE(closedTables, 1);
        m_ui = std::make_unique<ScriptedUiServices>();
    }

    // Discrete data: every discrete family is fitted as the dialog opens and
    // the results become the dialog's one window; the
    // Poisson mean is the sample mean; the flag of the stored limits is set
    // and the limits stay.  Opening again adds nothing: 50210 and the dialog
    // ends without turning the form.
    void discreteFamiliesFittedAtOnce() {
        CDataFullForm* f = Open("discoveries", kDiscoveries);
        QVERIFY(!f->m_bContinuous);
        QString caption, results;
        int owner = 0, help = 0;
        HostedTableView view;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CFitAllDiscreteDlg>(d);
            if (!dlg || !dlg->m_pTable) return IDCANCEL;
            caption = dlg->m_pTable->windowTitle();
            owner = dlg->m_pTable->m_nOwnerCode;
            help = dlg->m_pTable->m_nHelpId;
            results = AllText(*dlg->m_pTable);
            // No dialog stays over the results: they are its one window.
            view = LookAtHostedTable(dlg, dlg->m_pTable, "discrete-results.png");
            dlg->m_pTable->SendDlgCommand(IDC_RESULT_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QCOMPARE(caption, QStringLiteral("Automated-Fitting Results"));
        QCOMPARE(view.caption, caption);
        CheckReadable(view);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(owner, 105);
        QCOMPARE(help, 3116);
        const CDataFullElement& e = Element(f);
        const uCModel* poisson = Find(e, FamilyCode::Poisson);
        QVERIFY(poisson);
        QVERIFY(std::abs(Params(*poisson)[0].second - Mean(kDiscoveries)) < 1e-9);
        QVERIFY(results.contains(QStr(e.m_children[0]->DisplayName())));
        QCOMPARE(e.m_nSelectedModel, 0);
        QCOMPARE(e.m_pSample->m_bFitLimitsSet, 1);
        QCOMPARE(e.m_pSample->m_fitLowerLimit, -1.1e99);
        QCOMPARE(f->m_nPage, 2);

        m_ui->ClearCalls();
        int result = 0;
        m_ui->QueueModal([&](QDialog* d) {
            QCoreApplication::processEvents();
            result = d->result();
            return result;
        });
        f->m_nRequestedPage = -1;
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        QVERIFY(SaysNoModelAdded(m_ui->MessageTexts()));
        QCOMPARE(result, IDOK);
        QCOMPARE(f->m_nPage, 1); // the menu's Models page; nothing ranked to turn it
    }

    // A class of models: the groups' enabling and remembered sub-options,
    // the missing-information checks, then the unbounded class alone fits the
    // unbounded families (Normal at its ML mean) and "Fitted Models" lists
    // just them; a second Apply adds nothing, and no class at all has nothing
    // to count.
    void classOfModels() {
        CDataFullForm* f = Open("sleep", kSleep, 1);
        QStringList messages;
        QString caption, results;
        int added = 0, owner = 0;
        bool lowerZeroEnabled = true, remembered = false;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CFitModelClassDlg>(d);
            // Data below 0: "Lower limit of zero" stays off.
            dlg->Box(CFitModelClassDlg::IDC_NONNEGATIVE)->click();
            lowerZeroEnabled = dlg->Box(CFitModelClassDlg::IDC_LOWER_ZERO)->isEnabled();
            dlg->Box(CFitModelClassDlg::IDC_NONNEGATIVE)->click();
            // The bounded group alone: 37000.  A known range with only its lower end: 37000.
            dlg->Box(CFitModelClassDlg::IDC_BOUNDED)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->Box(CFitModelClassDlg::IDC_RANGE_KNOWN)->click();
            m_ui->QueueModal([](QDialog* v) {
                auto* entry = As<CEnterValueDlg>(v);
                entry->Grid()->SetCellText(6, 4, QStringLiteral("-2"));
                entry->SendDlgCommand(IDOK);
                return entry->result();
            });
            emit dlg->RangeGrid()->ButtonClicked(CFitModelClassDlg::kButtonCol, 2);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            // Off and on again: the sub-option comes back.
            dlg->Box(CFitModelClassDlg::IDC_BOUNDED)->click();
            dlg->Box(CFitModelClassDlg::IDC_BOUNDED)->click();
            remembered = dlg->Box(CFitModelClassDlg::IDC_RANGE_KNOWN)->isChecked();
            dlg->Box(CFitModelClassDlg::IDC_BOUNDED)->click();
            messages = m_ui->MessageTexts();
            dlg->Box(CFitModelClassDlg::IDC_UNBOUNDED)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            if (!dlg->m_pTable) return IDCANCEL;
            caption = dlg->m_pTable->windowTitle();
            owner = dlg->m_pTable->m_nOwnerCode;
            results = AllText(*dlg->m_pTable);
            added = int(dlg->m_added.size());
            m_ui->ClearCalls();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            // No class at all: nothing to count.
            dlg->Box(CFitModelClassDlg::IDC_UNBOUNDED)->click();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            messages += m_ui->MessageTexts();
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::FitModelClass));
        QVERIFY(!lowerZeroEnabled);
        QVERIFY(remembered);
        // No class ticked is told as such (never "All applicable models ...").
        QCOMPARE(messages.size(), 4);
        QVERIFY(SaysNoModelAdded(messages.mid(2, 1)));
        messages.removeAt(2);
        QCOMPARE(messages,
                 (QStringList{k37000, k37000,
                              QStringLiteral("No class of models was chosen.  Tick Fit Bounded, Fit "
                                             "Non-Negative or Fit Unbounded Continuous Distributions, "
                                             "then press Apply.")}));
        QCOMPARE(caption, QStringLiteral("Fitted Models"));
        QCOMPARE(owner, 102);
        const CDataFullElement& e = Element(f);
        QCOMPARE(added, e.m_nChildCount);
        const std::span<const int> unbounded = CandidateFamilies(FIT_UNBOUNDED);
        for (const auto& m : e.m_children) {
            QVERIFY(std::find(unbounded.begin(), unbounded.end(), m->GetFamilyCode()) != unbounded.end());
            QVERIFY2(results.contains(QStr(m->DisplayName())), qPrintable(results));
        }
        const uCModel* normal = Find(e, FamilyCode::Normal);
        QVERIFY(normal);
        QVERIFY(std::abs(Params(*normal)[0].second - Mean(kSleep)) < 1e-9);
        QCOMPARE(e.m_pSample->m_bFitLimitsSet, 0); // the class fit keeps the data set's limits
        QCOMPARE(e.m_nSelectedModel, 0);
        QCOMPARE(f->ControlAs<QListWidget>(DataCtl::ModelList)->count(), e.m_nChildCount);
    }

    // On discrete data the class dialog ignores its boxes and fits the
    // discrete families.
    void classOfModelsOnDiscreteData() {
        CDataFullForm* f = Open("discoveries", kDiscoveries);
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CFitModelClassDlg>(d);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::FitModelClass));
        QVERIFY(m_ui->MessageTexts().isEmpty());
        const CDataFullElement& e = Element(f);
        QVERIFY(Find(e, FamilyCode::Poisson));
        const std::span<const int> discrete = CandidateFamilies(FIT_DISCRETE);
        for (int code : Codes(e))
            QVERIFY(std::find(discrete.begin(), discrete.end(), code) != discrete.end());
    }

    // A computation behind a progress window with Cancel: the press reaches
    // the worker at its next step; everything done before it is kept.
    void cancelStopsTheWorkerAtItsNextStep() {
        CCancelProgressDlg progress;
        std::vector<int> done;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            if (progress.m_nCount >= 5) progress.OnCancelButton();
        });
        user.start(1);
        RunInWorker(progress, &progress, [&](ProgressSink& sink) {
            sink.Start(1000);
            for (int i = 0; i < 1000 && !sink.Cancelled(); ++i) {
                done.push_back(i);
                sink.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        user.stop();
        QVERIFY(progress.m_nCount >= 5);
        QVERIFY(done.size() < 1000u);
        QCOMPARE(int(done.size()), progress.m_nCount); // every step made was shown
        for (std::size_t i = 0; i < done.size(); ++i)
            QCOMPARE(done[i], int(i));
    }

    // Automated fitting runs behind a progress window with Cancel: pressed
    // after the first family, the fits stop, no model is added, no results
    // window opens, the user is told, and the dialog stays for another Apply.
    void cancelledAutomatedFittingAddsNothingRoadTen() {
        std::mt19937 gen(20261217);
        std::gamma_distribution<double> gamma(2.0, 3.0);
        std::vector<double> v(20000);
        for (double& x : v)
            x = 1.0 + gamma(gen);
        app()->SetHighPrecision(1);
        CDataFullForm* f = Open("large", v);
        QVERIFY(f);
        int stepsAtPress = -1, total = 0;
        QTimer user;
        user.setInterval(0);
        connect(&user, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = qobject_cast<CCancelProgressDlg*>(w);
                if (!p || !p->isVisible() || p->m_nCount < 1 || stepsAtPress >= 0) continue;
                stepsAtPress = p->m_nCount;
                total = p->m_nTotal;
                QTest::keyClick(p, Qt::Key_Escape); // as Cancel
            }
        });
        user.start();
        bool tableOpened = true;
        int result = -1;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            dlg->SendDlgCommand(kv::IDC_APPLY);
            tableOpened = dlg->m_pTable != nullptr;
            result = dlg->result();
            dlg->SendDlgCommand(kv::IDC_DONE);
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        user.stop();
        QVERIFY(stepsAtPress >= 1);
        QVERIFY(total > stepsAtPress + 2);
        QVERIFY(!tableOpened);
        QCOMPARE(result, 0);
        QCOMPARE(m_ui->MessageTexts(),
                 QStringList{QStringLiteral("The fitting was cancelled: no model was added, and the "
                                            "element's models are as they were.")});
        QCOMPARE(Element(f).m_nChildCount, 0);
        QVERIFY(Element(f).m_children.empty());
    }

    // A High-precision fit of a large data set: the fit runs on a worker
    // thread, the event loop turns meanwhile (a timer fires), the progress
    // window advances, a press on Done during the fit is dropped (the element
    // cannot change under the fit) and the fit is right.
    void longFitKeepsTheEventLoopTurning() {
        const int n = qEnvironmentVariableIntValue("KV_FIT_PROGRESS_N") > 0
                          ? qEnvironmentVariableIntValue("KV_FIT_PROGRESS_N")
                          : 20000;
        std::mt19937 gen(20261214);
        std::gamma_distribution<double> gamma(2.0, 3.0);
        std::vector<double> v(static_cast<std::size_t>(n));
        for (double& x : v)
            x = 1.0 + gamma(gen);
        app()->SetHighPrecision(1);
        CDataFullForm* f = Open("large", v);
        int ticks = 0, maxBar = 0, steps = 0;
        CAutoFitLimitsDlg* running = nullptr;
        bool pressed = false;
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            if (ticks++ > 0) longestGap = std::max(longestGap, sinceTick.elapsed());
            sinceTick.start();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<CTaskProgressDlg*>(w)) {
                    maxBar = std::max(maxBar, p->Bar()->value());
                    steps = std::max(steps, p->m_nCount);
                }
            // The user presses Done while the fit runs: ignored.
            if (running && steps > 0 && !pressed) {
                pressed = true;
                QTest::mouseClick(running->GetDlgItem<QPushButton>(kv::IDC_DONE), Qt::LeftButton);
            }
        });
        timer.start(1);
        QElapsedTimer clock;
        int resultAfterApply = -1, resultAfterPress = -1;
        m_ui->QueueModal([&](QDialog* d) {
            auto* dlg = As<CAutoFitLimitsDlg>(d);
            dlg->show();
            running = dlg;
            clock.start();
            dlg->SendDlgCommand(kv::IDC_APPLY);
            running = nullptr;
            resultAfterApply = dlg->result();
            // After the fit the same press ends the dialog.
            QTest::mouseClick(dlg->GetDlgItem<QPushButton>(kv::IDC_DONE), Qt::LeftButton);
            resultAfterPress = dlg->result();
            return dlg->result();
        });
        QVERIFY(f->Doc()->OnCommand(DataCmd::AutomatedFitting));
        timer.stop();
        qInfo("%d values, High precision: %lld ms, %d timer ticks during the fit (longest gap %lld ms), "
              "progress up to %d%%",
              n, static_cast<long long>(clock.elapsed()), ticks, static_cast<long long>(longestGap), maxBar);
        QVERIFY(ticks > 0);
        QVERIFY(steps > 0);
        QVERIFY(pressed);
        QCOMPARE(resultAfterApply, 0);
        QCOMPARE(resultAfterPress, IDOK);
        const CDataFullElement& e = Element(f);
        QVERIFY(e.m_nChildCount > 0);
        const uCModel* expo = Find(e, FamilyCode::Exponential, 1);
        QVERIFY(expo);
        QVERIFY(std::abs(Params(*expo)[1].second - Mean(v)) < 1e-9 * Mean(v));
    }
};

int main(int argc, char** argv) {
    CKvanApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestFittingDialogs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fittingdialogs.moc"
