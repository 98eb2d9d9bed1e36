#pragma once
// The document of a data-analysis window.  It holds no data of its own: it
// points at the project's data-analysis element.  It turns the analysis
// commands of the window's menu into activity codes (by command, mode and
// data kind), asks the form for the command's page and runs the options
// dialog through one dispatcher, RunActivity, which refreshes the views after
// the dialogs as the command table says.  Changes to the element reach the
// views through the element actions' notice (ElementChanged).

#include <QObject>

#include <memory>
#include <span>

#include "app/DataAnalysisRules.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "platform/ui/Document.h"

class QListWidget;

namespace kv {

class CMDIChildWnd;
class uCModel;

// The page a window is asked to show (view hint 1).
class CElementViewHint : public QObject {
    Q_OBJECT
public:
    int GetPage() const { return m_nPage; }
    void SetPage(int page) { m_nPage = page; }
    int m_nPage = -1;
};

class CDataFullDoc : public CDocument, public ElementDocument {
    Q_OBJECT
public:
    CDataFullDoc();
    ~CDataFullDoc() override;

    CElementViewHint m_hint;
    CMDIChildWnd* m_pFrame = nullptr;
    int m_nActivity = -1;
    CDataFullElement* m_pElement = nullptr; // not owned
    int m_nMenuActivity = 0;

    // Runs the options dialog of code modally, then refreshes the views.  A
    // code without a registered dialog does nothing.
    void RunActivity(int code);
    // The menu command's road: code, page request, dispatcher.
    void OnAnalysisCommand(int command);

    // Appends a model to the element (numbered by its new position); see
    // AddModels in app/ElementActions.h for when it is refused.
    ActionResult AddModel(std::unique_ptr<uCModel> model);
    // The selected rows (or all rows) of a list box, ascending.
    static std::vector<int> GetListIndices(const QListWidget& list, bool selectedOnly);
    // Deletes the models at the ascending indices (see DeleteModels in
    // app/ElementActions.h).
    ActionResult DeleteModels(std::span<const int> indices);

    void ActivateFrame();
    // What the rules need to know now.
    AnalysisState State() const;

    void CloseElementDocument() override { OnCloseDocument(); }
    // The views show the change: at once on the windows' thread, and from
    // any other thread (the work runner's worker) queued to the windows'
    // thread, so that they never read the element on another thread.
    void ElementChanged(ElementChange what) override;
    void DeleteContents() override;

private:
    void ShowElementChange(ElementChange what);
    void SendHints(const std::vector<int>& hints);
};

} // namespace kv
