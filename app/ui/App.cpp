/*
 * Starts the program, answers its application-wide commands and takes it down again. The
 * constructor ties command ids to handlers; InitInstance then builds menus, main frame, templates,
 * splash and first project in an order where later steps use what earlier ones made. ExitInstance
 * undoes this, and the destructor calls it too, so its steps must bear being repeated. Status
 * texts share one flag that pairs the wait cursor's start with its end. The splash stays until a
 * timer tick finds it old enough or an input event removes it.
 */
#include "app/ui/App.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QMdiArea>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>

#include <charconv>

#include "app/ui/CommandIds.h"
#include "app/ui/MDIFormFrame.h"
#include "app/ui/MainFrame.h"
#include "app/ui/Menus.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "app/ui/SplashDlg.h"
#include "batch/BatchDialogRules.h"
#include "batch/BatchSettings.h"
#include "batch/ui/BatchAnalysisOptionsDlg.h"
#include "batch/ui/BatchDataEntryDlg.h"
#include "batch/ui/BatchViewResultsDlg.h"
#include "core/fast/ScratchArrays.h"
#include "platform/HelpTopic.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ResultWindow.h"
#include "platform/ui/UiServices.h"
#include "simrep/ui/SimSoftwareFilesDlg.h"

namespace kv {
namespace {

// The splash goes on the first idle pass this long after it appeared.
constexpr qint64 kSplashMs = 2500;
// A tick at exactly 2500 ms still leaves the splash up, so it then goes at the next one, near 3000
// ms.
constexpr int kSplashTimerMs = 500;

} // namespace

// The main frame does not exist yet, so the handlers capture this and read m_pMainFrame only when
// they run.
CKvanApp::CKvanApp(int& argc, char** argv) : CWinApp(argc, argv) {
    setApplicationName(QStringLiteral("Kestrovan"));
    setOrganizationName(QStringLiteral("Kestrovan"));
    // The member already starts at 1; the call is needed to give the engine the same value.
    SetHighPrecision(1);
    SetStatusTextSink(this);

    OnCommandId(cmd::AppAbout, [this] { OnAppAbout(); });
    OnCommandId(cmd::FileNew, [this] { OnFileNew(); });
    OnCommandId(cmd::FileOpen, [] { OpenProjectCommand(); });
    OnCommandId(cmd::FilePrintSetup, [this] { OnFilePrintSetup(); });
    OnCommandId(cmd::LoadRecentOnStartup, [] {});
    OnUpdateId(cmd::LoadRecentOnStartup, [](CCmdUI&) {});
    // The recent projects, most recent first: one item each; with none, a
    // grey "Recent File" (an empty text hides an unused item).
    for (int k = 0; k < kRecentFileItems; ++k) {
        // The slot number is captured by value and indexes m_recentProjects unchecked, so
        // kRecentFileItems must not exceed that array's four entries.
        OnCommandId(cmd::FileMruFirst + k, [this, k] {
            // A copy: opening reorders the list.
            const QString path = m_recentProjects[size_t(k)];
            if (!path.isEmpty()) OpenProjectPath(path);
        });
        OnUpdateId(cmd::FileMruFirst + k, [this, k](CCmdUI& ui) {
            const QString& path = m_recentProjects[size_t(k)];
            ui.Enable(!path.isEmpty());
            // A single & marks the access key and a doubled one shows as itself: slot 1 holding
            // /a/R&D reads "&2 /a/R&&D" on a system with forward slashes.
            ui.SetText(path.isEmpty()
                           ? (k == 0 ? QStringLiteral("Recent File") : QString())
                           : QStringLiteral("&%1 %2").arg(k + 1).arg(QDir::toNativeSeparators(path).replace(
                                 QLatin1Char('&'), QStringLiteral("&&"))));
        });
    }
    OnCommandId(cmd::HelpContents, [] { ShowHelpTopic(HelpTopic::Contents); });
    OnCommandId(cmd::HelpGlossary, [] { ShowHelpTopic(HelpTopic::Glossary); });
    OnCommandId(cmd::HelpSearch, [] {
        CWaitCursor wait;
        Ui().ShowHelpSearch();
    });
    OnCommandId(cmd::HelpTutorials, [] { ShowHelpTopic(HelpTopic::Tutorials); });
    OnCommandId(cmd::ViewDistributionOverview, [] { ShowHelpTopic(HelpTopic::DistributionOverview); });
    OnCommandId(cmd::BatchDataEntry, [this] { OnBatchDataEntry(); });
    OnCommandId(cmd::BatchAnalysisOptions, [this] { OnBatchAnalysisOptions(); });
    OnCommandId(cmd::BatchOverview, [] { ShowHelpTopic(BatchHelp::Overview); });
    OnCommandId(cmd::BatchPerform, [this] {
        if (CProjectDoc* doc = ProjectDoc())
            RunBatchPerform(*doc, ProgramBatchSettings(), m_pMainFrame.get());
    });
    OnCommandId(cmd::BatchReview, [this] {
        if (CProjectDoc* doc = ProjectDoc())
            RunBatchReview(*doc, ProgramBatchSettings(), m_pMainFrame.get(), LastPerformRemovals(*doc));
    });
    // These items stay enabled even with no project open, which is why the perform and review
    // handlers test for the document themselves.
    for (int id : {cmd::BatchDataEntry, cmd::BatchAnalysisOptions, cmd::BatchPerform, cmd::BatchReview})
        OnUpdateId(id, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommandId(cmd::UsersGuide, [this] { OnUsersGuide(); });
    OnCommandId(cmd::SimSoftwareFiles, [this] {
        CSimSoftwareFilesDlg dlg(m_pMainFrame.get());
        dlg.DoModal();
    });
    // Closing the frame sends it a close event, which it can refuse, so this command does not
    // force an end.
    OnCommandId(cmd::AppExit, [this] {
        if (m_pMainFrame) m_pMainFrame->close();
    });
    // The Mode and Precision items belong to the data-analysis form, which
    // sets their check marks; here they are only kept enabled.
    for (int id : {cmd::ModeStandard, cmd::ModeAdvanced, cmd::PrecisionNormal, cmd::PrecisionHigh})
        OnUpdateId(id, [](CCmdUI& ui) { ui.Enable(true); });
    OnUpdateId(cmd::AlwaysDisabled, [](CCmdUI& ui) { ui.Enable(false); });
}

// Covers a run that ends without ExitInstance having been called. The sink is cleared only while
// it is still this object, so that one set later by other code stays in place.
CKvanApp::~CKvanApp() {
    ExitInstance();
    if (&GetStatusTextSink() == this) SetStatusTextSink(nullptr);
}

CKvanApp* CKvanApp::Instance() {
    // Gives null when there is no application object or it is of another class.
    return qobject_cast<CKvanApp*>(QCoreApplication::instance());
}

// A second call for the same id replaces the first. Start-up reads the map once, so a call after
// InitInstance adds no template.
void CKvanApp::SetDocTemplateFactories(int templateId, DocTemplateFactories factories) {
    m_templateFactories[templateId] = std::move(factories);
}

void CKvanApp::SetHighPrecision(int high) {
    m_bHighPrecision = high ? 1 : 0;
    // The settings are read, changed and written back whole, so the engine's other settings keep
    // their values.
    EngineSettings s = GetEngineSettings();
    s.highPrecision = m_bHighPrecision != 0;
    s.threads = 0; // automated fitting on every core; its results do not depend on it
    SetEngineSettings(s);
}

// Before InitInstance and after ExitInstance there is no menu; the precision still changes and
// only the marks are skipped.
void CKvanApp::SetHighPrecisionChecked(int high) {
    SetHighPrecision(high);
    if (!m_hDataFullMenu) return;
    for (auto [id, check] :
         {std::pair{cmd::PrecisionHigh, high != 0}, std::pair{cmd::PrecisionNormal, high == 0}})
        for (QAction* a : m_hDataFullMenu->Actions(id)) {
            a->setCheckable(true);
            a->setChecked(check);
        }
}

// Reads up to three numbers and stops at the first thing that is not one, leaving the remaining
// parts 0: "255" alone gives pure red. Values are clamped, so 300 counts as 255 and -5 as 0.
unsigned CKvanApp::LoadColor(StringId id) {
    const std::string text = LoadString(id);
    unsigned rgb[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (unsigned& c : rgb) {
        // std::from_chars does not skip leading blanks, so they are stepped over here; only spaces
        // count as separators.
        while (p < end && *p == ' ')
            ++p;
        int v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) break;
        c = unsigned(std::clamp(v, 0, 255));
        p = next;
    }
    // Red is the low byte: "255 128 0" gives 255 + 128 * 256 = 33023.
    return rgb[0] | rgb[1] << 8 | rgb[2] << 16;
}

bool CKvanApp::InitInstance() {
    if (m_pMainFrame) return true; // already running

    // 1. (Control containment: nothing to enable for Qt widgets.)
    // 2.
    ProgramBatchSettings().m_nBatchMomentRequirement = MomentRequirement::MeanAndVariance;

    // 3. The element menus, built once and shared by every window of a kind.
    m_hDataFullMenu = std::make_unique<CMenuSet>(DataFullMenu());
    // The templates registered below receive plain pointers to these menus, so the menus must
    // exist first and outlive the templates.
    m_hMachineMenu = std::make_unique<CMenuSet>(MachineMenu());
    m_hActivityMenu = std::make_unique<CMenuSet>(ActivityMenu());
    m_hDataFullMenu->SetInitiallyDisabled(cmd::HistogramComparisons);

    // 4. The work arrays have fixed addresses for the whole run; asking for
    // them here makes sure they exist before any window uses them.
    GetScratchArrayA();
    GetScratchArrayB();

    // 5. Measurement system from the desktop's locale.
    m_nMeasureSystem = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;

    // 6. Colours and brushes.
    for (int i = 0; i < 4; ++i)
        m_colors[size_t(i)] = LoadColor(StringId{49000 + i});
    // Only the first two colours get brushes. The bytes are taken apart in LoadColor's order, so
    // 33023 becomes red 255, green 128, blue 0.
    for (int i = 0; i < 2; ++i) {
        const unsigned c = m_colors[size_t(i)];
        m_brushes[size_t(i)] = QBrush(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }

    // 7.-8. The main frame, maximised.
    m_pMainFrame = std::make_unique<CMainFrame>();
    SetMainWnd(m_pMainFrame.get());
    m_pMainFrame->showMaximized();

    // 9. Document templates.
    RegisterDocTemplates();

    // 10. Splash window and its timer.
    ShowSplash();

    // 11.-13.
    SetStatusString(QStringLiteral("Initializing"));
    // OnFileNew changes the text but starts no second wait cursor, as the flag is already set; the
    // ClearStatusText after it ends the one begun with "Initializing".
    OnFileNew();
    ClearStatusText();
    return true;
}

void CKvanApp::RegisterDocTemplates() {
    // A kind whose factories are absent or incomplete gives null, so its template pointer stays
    // null and code that opens documents must test it, as OnFileNew does.
    auto factories = [this](int id) -> const DocTemplateFactories* {
        auto it = m_templateFactories.find(id);
        return it != m_templateFactories.end() && it->second.IsComplete() ? &it->second : nullptr;
    };
    auto shared = [&](int id, StringId docString, CMenuSet* menu) -> CDocTemplate* {
        const DocTemplateFactories* f = factories(id);
        if (!f) return nullptr;
        // Works on a copy, so the default frame filled in below does not alter the registered
        // factories.
        DocTemplateFactories withFrame = *f;
        if (!withFrame.makeFrame) withFrame.makeFrame = [] { return new CMDIFormFrame; };
        return AddDocTemplate(std::make_unique<CSharedDocTemplate>(id, QStr(LoadString(docString)),
                                                                   std::move(withFrame), menu));
    };
    // The project template gets its factories unchanged, without the default frame that the shared
    // kinds receive.
    if (const DocTemplateFactories* f = factories(3))
        m_pProjectTemplate = AddDocTemplate(
            std::make_unique<CMultiDocTemplate>(3, QStr(LoadString(3_sid)), *f, ProjectMenu()));
    m_pDataFullTemplate = shared(4, 4_sid, m_hDataFullMenu.get());
    m_pActivityTemplate = shared(107, 107_sid, m_hActivityMenu.get());
    m_pMachineTemplate = shared(106, 106_sid, m_hMachineMenu.get());
}

int CKvanApp::ExitInstance() {
    DestroySplash();
    // DestroySplash only stops the timer. It is deleted here ahead of its parent and the pointer
    // cleared, so a second call deletes nothing.
    delete m_pSplashTimer;
    m_pSplashTimer = nullptr;
    // Done while the main frame still exists, so that the pane is emptied as well as the cursor
    // restored.
    if (m_bWaitCursor) ClearStatusText();
    // The windows (and with them their documents) go before their templates,
    // the templates before the menus they show.
    m_pMainFrame.reset();
    CWinApp::ExitInstance();
    // These are plain pointers to templates that the base class has just released, so they must
    // not be kept.
    m_pProjectTemplate = m_pDataFullTemplate = m_pMachineTemplate = m_pActivityTemplate = nullptr;
    m_hDataFullMenu.reset();
    m_hMachineMenu.reset();
    m_hActivityMenu.reset();
    m_brushes = {};
    ProgramBatchSettings().m_batchNewModels.clear();
    // Where the options dialogs stood belongs to this run.
    COptionsDlg::ForgetPlaces();
    m_pPrinter.reset();
    return 0;
}

// ---------------------------------------------------------------- status bar

void CKvanApp::SetStatusText(StringId id) {
    SetStatusString(QStr(LoadString(id)));
}

// Qt stacks override cursors, and each one set needs its own restore. The flag lets a run of texts
// set just one, which a single ClearStatusText ends. Before the main frame exists the text is
// dropped, but the cursor still changes.
void CKvanApp::SetStatusString(const QString& text) {
    if (!m_bWaitCursor) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_bWaitCursor = 1;
    }
    if (m_pMainFrame) m_pMainFrame->SetPaneText(1, text);
}

void CKvanApp::ClearStatusText() {
    if (m_pMainFrame) m_pMainFrame->SetPaneText(1, QString());
    // Without this test a call with no text showing would take away an override cursor that other
    // code had set.
    if (m_bWaitCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_bWaitCursor = 0;
    }
}

// ---------------------------------------------------------------- splash

CSplashDlg* CKvanApp::Splash() const {
    return m_splash;
}

// The start time is taken last, so the delay counts from when the window is up. Ticks arrive only
// once events are processed, so after a start-up longer than the delay the first tick already
// removes the splash.
void CKvanApp::ShowSplash() {
    m_splash = new CSplashDlg(m_pMainFrame.get());
    m_splash->Create(m_pMainFrame.get());
    m_pSplashTimer = new QTimer(this);
    m_pSplashTimer->setInterval(kSplashTimerMs);
    connect(m_pSplashTimer, &QTimer::timeout, this, [this] { OnIdle(0); });
    m_pSplashTimer->start();
    m_dwSplashTick = Ui().NowMs();
}

void CKvanApp::DestroySplash() {
    // Comes before the early return, so the timer also stops when the splash window has already
    // been deleted elsewhere and the QPointer is null.
    if (m_pSplashTimer) m_pSplashTimer->stop();
    if (!m_splash) return;
    CSplashDlg* s = m_splash;
    // Cleared before the window is destroyed, so an event that arrives meanwhile finds no splash
    // and does not come back in here.
    m_splash = nullptr;
    s->DestroyWindow();
    // Later: the splash may be the target of the event being looked at.
    s->deleteLater();
    if (m_pMainFrame) m_pMainFrame->update();
}

// Returns true only while the splash is still waiting for its time, meaning another pass is
// wanted.
bool CKvanApp::OnIdle(int) {
    if (!m_splash) return false;
    if (Ui().NowMs() - m_dwSplashTick <= kSplashMs) return true;
    DestroySplash();
    return false;
}

bool CKvanApp::PreTranslateMessage(QObject*, QEvent*) {
    // Any key or mouse press removes the splash; the press goes on to its target.
    if (m_splash) DestroySplash();
    return false;
}

// ---------------------------------------------------------------- commands

void CKvanApp::OnFileNew() {
    // One project at a time: with a project window open, nothing changes, not even the precision
    // or batch options.
    if (m_pProjectForm) return;
    SetStatusText(56021_sid);
    if (m_pProjectTemplate) m_pProjectTemplate->OpenDocumentFile(QString());
    // A new project starts at High precision, whereas ResetProjectOptions leaves Normal. Setting
    // it after the document is opened gives this value the last word.
    SetHighPrecision(1);
    ProgramBatchSettings().ResetProjectOptions();
}

void CKvanApp::ResetProjectOptions() {
    SetHighPrecision(0);
    ProgramBatchSettings().ResetProjectOptions();
}

void CKvanApp::OnBatchDataEntry() {
    // With no project window the cast gives null, so the dialog must accept a null form.
    CBatchDataEntryDlg dlg(qobject_cast<CProjectForm*>(m_pProjectForm), m_pMainFrame.get());
    dlg.DoModal();
}

void CKvanApp::OnBatchAnalysisOptions() {
    const CProjectDoc* doc = ProjectDoc();
    CBatchAnalysisOptionsDlg dlg(ProgramBatchSettings(), doc ? doc->GetPathName() : QString(),
                                 m_pMainFrame.get());
    // The dialog's settings reach the program's own only on OK; any other way out leaves those as
    // they were.
    if (dlg.DoModal() == IDOK) ProgramBatchSettings().TakeAnalysisOptions(dlg.m_settings);
}

void CKvanApp::OnAppAbout() {
    CAboutDlg dlg(m_pMainFrame.get());
    dlg.DoModal();
}

void CKvanApp::OnUsersGuide() {
    CWaitCursor wait;
    // The guide is built into the program and shown in the help window.
    if (!Ui().ShowUsersGuide())
        MessageBoxText(m_pMainFrame.get(), QStringLiteral("Unable to open \"Users Guide.pdf\""));
}

void CKvanApp::OnFilePrintSetup() {
    // Made at first use and kept until ExitInstance, so a later print setup works on the same
    // printer object.
    if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>();
    Ui().ChoosePrinter(m_pMainFrame.get(), m_pPrinter.get());
}

} // namespace kv
