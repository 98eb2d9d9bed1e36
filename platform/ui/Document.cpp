/*
 * Ties a document's life to its views: when the last view is removed, the document closes and
 * deletes itself, so it must be created with new. Views and document point at each other, and
 * whichever goes first clears the other's pointer.
 */
#include "platform/ui/Document.h"

#include <algorithm>

#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIChildWnd.h"

namespace kv {

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views that outlive the document (only while a frame is torn down) must
    // not call back into it.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    emit titleChanged(title);
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    // If this was the other document's last view, that document closes here.
    if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // May delete this document, so nothing may follow it.
    if (m_views.empty() && !m_bClosing) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, int hint, QObject* pHint) {
    // A copy: a view may close while it updates.
    const std::vector<QPointer<CView>> views(m_views.begin(), m_views.end());
    // The document test skips views that were detached or moved during an earlier update.
    for (const QPointer<CView>& v : views)
        if (v && v != sender && v->m_pDocument == this) v->OnUpdate(sender, hint, pHint);
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

// The base reads nothing and reports failure; a document kind that loads files must override this.
bool CDocument::OnOpenDocument(const QString&) {
    return false;
}

bool CDocument::OnSaveDocument(const QString&) {
    return false;
}

void CDocument::OnCloseDocument() {
    if (m_bClosing) return;
    // Stops a second close from starting while the frames are destroyed.
    m_bClosing = true;
    std::vector<QPointer<CMDIChildWnd>> frames;
    for (CView* v : m_views)
        if (CMDIChildWnd* f = v->GetParentFrame()) frames.emplace_back(f);
    // Unlinked views do not call RemoveView() when their frames destroy them.
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
    m_views.clear();
    for (const QPointer<CMDIChildWnd>& f : frames)
        if (f) f->DestroyWindow();
    DeleteContents();
    delete this;
}

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

// Climbs the parent chain, since the view sits inside a scrolling container.
CMDIChildWnd* CView::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<CMDIChildWnd*>(w)) return f;
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, int, QObject*) {}

} // namespace kv
