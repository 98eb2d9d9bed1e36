#pragma once
// The application object: runs start-up (main frame, the shared element
// menus, document templates, splash window, first empty project), holds the
// program-wide switches every analysis reads (Standard/Advanced mode,
// Normal/High precision), the open project, and offers the
// status-bar routines that bracket long computations with the wait cursor.
// It is the last target of command routing: new project, About, help, the
// user's guide, print setup and exit.

#include <QBrush>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/EngineContext.h"
#include "platform/StringTable.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"

class QPrinter;
class QTimer;

namespace kv {

class CAboutDlg;
class CMainFrame;
class CMenuSet;
class CSplashDlg;
class CDocument;
class CView;
class uCModel;

class CKvanApp : public CWinApp, public StatusTextSink {
    Q_OBJECT
public:
    CKvanApp(int& argc, char** argv);
    ~CKvanApp() override;

    static CKvanApp* Instance();

    // The start-up sequence; false when the main frame could not be made.
    bool InitInstance() override;
    // Destroys what start-up built: splash, main frame with its windows,
    // templates, the shared menus, brushes; empties the batch model list.
    int ExitInstance() override;

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    // Document, frame and view factories of a template id (3 project, 4 data
    // analysis, 107 task time, 106 machine breakdown), given before
    // InitInstance.  Start-up registers a template only for the kinds whose
    // factories it has; the others are not part of the program yet.
    void SetDocTemplateFactories(int templateId, DocTemplateFactories factories);

    // Status-bar routines: the text goes into pane 1 of the main frame's
    // status bar at once.  The first SetStatusText starts the wait cursor,
    // further ones only change the text; ClearStatusText empties the pane and
    // ends the wait cursor.
    void SetStatusText(StringId id) override;
    void SetStatusString(const QString& text);
    void ClearStatusText() override;

    // Fitting precision: also what the engine reads.
    int HighPrecision() const { return m_bHighPrecision; }
    void SetHighPrecision(int high);
    // The same, with the check mark moved between the "High" and "Normal"
    // items of the data-analysis menu.
    void SetHighPrecisionChecked(int high);
    // The project options back to their defaults as a project closes:
    // Normal precision and the batch mode's options of the project.
    void ResetProjectOptions();

    // A colour text "r g b" of the string table as r + 256 g + 65536 b.
    static unsigned LoadColor(StringId id);

    // A command the application handles with a window of another part of
    // the program (registered once at start-up, before InitInstance).
    void SetCommandHandler(int id, std::function<void()> handler) { OnCommandId(id, std::move(handler)); }

    // Commands of the application (also reachable through SendCommand).
    void OnFileNew();
    void OnBatchDataEntry();
    void OnBatchAnalysisOptions();
    void OnAppAbout();
    void OnUsersGuide();
    void OnFilePrintSetup();

    // The splash window while it shows (nullptr otherwise).
    CSplashDlg* Splash() const;
    // Removes the splash once more than 2500 ms passed since it appeared;
    // the splash timer calls it (the program's idle processing).
    bool OnIdle(int count);

    // ---- program-wide state (names as the rest of the program uses them)
    int m_nMeasureSystem = 1; // 0 metric, 1 U.S.
    int m_bFormReady = 0;
    std::array<QString, 4> m_recentProjects;

    int m_bAdvancedMode = 0;

    CDocTemplate* m_pProjectTemplate = nullptr;
    CDocTemplate* m_pDataFullTemplate = nullptr;
    CDocTemplate* m_pMachineTemplate = nullptr;
    CDocTemplate* m_pActivityTemplate = nullptr;
    std::unique_ptr<CMenuSet> m_hDataFullMenu;
    std::unique_ptr<CMenuSet> m_hMachineMenu;
    std::unique_ptr<CMenuSet> m_hActivityMenu;

    // Set by the project document and the project window themselves.
    CDocument* m_pProjectDoc = nullptr;
    CView* m_pProjectForm = nullptr;

    std::array<unsigned, 4> m_colors{};
    std::array<QBrush, 2> m_brushes;

    qint64 m_dwSplashTick = 0;
    int m_bWaitCursor = 0;

protected:
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

private:
    void RegisterDocTemplates();
    void ShowSplash();
    void DestroySplash();

    int m_bHighPrecision = 1;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    QPointer<CSplashDlg> m_splash;
    QTimer* m_pSplashTimer = nullptr;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::map<int, DocTemplateFactories> m_templateFactories;
};

} // namespace kv
