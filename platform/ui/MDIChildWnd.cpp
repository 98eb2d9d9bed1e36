/*
 * Reaches the view through the scrolling wrapper around the frame's widget, and the document
 * through that view. The user's close and DestroyWindow both lead to OnDestroy, and m_bDestroyed
 * lets it run only once.
 */
#include "platform/ui/MDIChildWnd.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "platform/ui/Document.h"
#include "platform/ui/ScrollingContent.h"

namespace kv {

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) {
    // Frames are deleted when closed: closing the last view of a document
    // closes the document.
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildWnd::~CMDIChildWnd() = default;

CView* CMDIChildWnd::GetActiveView() const {
    return qobject_cast<CView*>(CScrollingContent::ContentOf(widget()));
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (!m_bAddToTitle) return;
    if (CDocument* d = GetActiveDocument()) setWindowTitle(d->GetTitle());
}

void CMDIChildWnd::DestroyWindow() {
    if (!m_bDestroyed) {
        m_bDestroyed = true;
        OnDestroy();
    }
    // The frame must be on the heap, and the caller must not touch it afterwards.
    delete this;
}

void CMDIChildWnd::closeEvent(QCloseEvent* e) {
    // The base class decides first: a refused close leaves the frame unmarked and OnDestroy
    // uncalled.
    QMdiSubWindow::closeEvent(e);
    if (e->isAccepted() && !m_bDestroyed) {
        m_bDestroyed = true;
        OnDestroy();
    }
}

void CMDIChildWnd::ActivateFrame() {
    show();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

} // namespace kv
