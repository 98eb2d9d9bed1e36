#pragma once
// The document of a task-time window.  It holds nothing of its own: it points
// at the project's task-time element.  It takes the commands of the element's
// menu (close, project commands, the two Options and the four dialog
// commands, enabled by the rows of taskmachine/TaskTimeRules.h), asks the form
// for a page and runs the element's dialogs through one dispatcher,
// RunActivity, which then tells the form what to refresh.

#include "app/ProjectElement.h"
#include "app/ui/DataFullDoc.h"
#include "platform/ui/Document.h"
#include "taskmachine/TaskTimeRules.h"

namespace kv {

class CMDIChildWnd;

class CActivityDoc : public CDocument, public ElementDocument {
    Q_OBJECT
public:
    CActivityDoc();
    ~CActivityDoc() override;

    CElementViewHint m_hint; // the page of hint 1
    CMDIChildWnd* m_pFrame = nullptr;
    int m_nActivity = -1;
    CActivityElement* m_pElement = nullptr; // not owned

    // Runs the dialog of the activity (a registered one) modally with the
    // element and this document, then sends the activity's hint, whatever
    // the dialog returned.  An activity without a dialog does nothing.
    void RunActivity(int activity);
    // A command of the menu: page request (hint 1), then the activity; the
    // window turns to the page once the dialog is closed.  The two Options
    // commands turn the page at once and bring the window forward.
    void OnElementCommand(int command);
    void ActivateElementFrame();
    bool HasModels() const { return m_pElement && m_pElement->m_nChildCount > 0; }
    // Whether a command or button of the rows is offered now.
    bool RowEnabled(const TaskTimeCommandRow& row) const;

    void CloseElementDocument() override { OnCloseDocument(); }
    // Detaches the element (it no longer points at this document).
    void DeleteContents() override;
};

} // namespace kv
