#include "platform/ui/MDIChildWnd.h"

#include <QMdiArea>

#include "platform/ui/Document.h"

namespace kv {

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) {
    // Frames are deleted when closed: closing the last view of a document
    // closes the document.
    setAttribute(Qt::WA_DeleteOnClose);
}

CMDIChildWnd::~CMDIChildWnd() = default;

CView* CMDIChildWnd::GetActiveView() const { return qobject_cast<CView*>(widget()); }

CDocument* CMDIChildWnd::GetActiveDocument() const {
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    if (!m_bAddToTitle) return;
    if (CDocument* d = GetActiveDocument()) setWindowTitle(d->GetTitle());
}

void CMDIChildWnd::ActivateFrame() {
    show();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

} // namespace kv
