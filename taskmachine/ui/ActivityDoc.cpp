#include "taskmachine/ui/ActivityDoc.h"

#include "app/ui/CommandIds.h"
#include "app/ui/ProjectDoc.h"
#include "platform/ui/MDIChildWnd.h"
#include "taskmachine/ui/ActivityForm.h"

namespace kv {

CActivityDoc::CActivityDoc() {
    OnCommandId(cmd::CloseElement, [this] {
        if (m_pElement && m_pElement->m_pDocument == this) m_pElement->m_pDocument = nullptr;
        OnCloseDocument();
    });
    OnCommandId(cmd::CloseProject, [] {
        if (CProjectDoc* p = ProjectDoc(); p && p->SaveModified()) p->CloseProject();
    });
    OnCommandId(cmd::SaveProject, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoFileSave();
    });
    OnCommandId(cmd::SaveProjectAs, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoSaveAs();
    });
    for (const TaskTimeCommandRow& row : kTaskTimeCommands) {
        OnCommandId(row.command, [this, command = row.command] { OnElementCommand(command); });
        OnUpdateId(row.command, [this, &row](CCmdUI& ui) { ui.Enable(RowEnabled(row)); });
    }
}

CActivityDoc::~CActivityDoc() {
    DeleteContents();
}

bool CActivityDoc::RowEnabled(const TaskTimeCommandRow& row) const {
    return TaskTimeRowEnabled(row, HasModels(), TaskTimeDialogs().Has(row.activity));
}

void CActivityDoc::OnElementCommand(int command) {
    const TaskTimeCommandRow* row = TaskTimeCommandOf(command);
    if (!row || !RowEnabled(*row)) return;
    if (row->activity == TaskTimeActivity::None) {
        for (CView* v : Views())
            if (auto* f = qobject_cast<CActivityForm*>(v)) f->SwitchToPage(row->page);
        ActivateElementFrame();
        return;
    }
    m_hint.SetPage(row->page);
    UpdateAllViews(nullptr, TaskTimeHint::ShowPage, &m_hint);
    RunActivity(row->activity);
    // The dialog has closed: the window turns to the page asked for now,
    // rather than whenever it next gets the focus.
    for (CView* v : Views())
        if (auto* f = qobject_cast<CActivityForm*>(v)) f->ApplyPendingPage();
}

void CActivityDoc::RunActivity(int activity) {
    m_nActivity = activity;
    if (!TaskTimeDialogs().Run(activity, {m_pElement, this})) return;
    if (const TaskTimeCommandRow* row = TaskTimeActivityOf(activity);
        row && row->hintAfter != TaskTimeHint::None)
        UpdateAllViews(nullptr, row->hintAfter);
}

void CActivityDoc::ActivateElementFrame() {
    if (m_pFrame) m_pFrame->ActivateFrame();
}

void CActivityDoc::DeleteContents() {
    if (m_pElement && m_pElement->m_pDocument == this) m_pElement->m_pDocument = nullptr;
    m_pElement = nullptr;
}

} // namespace kv
