/*
 * Opens documents by making document, view and frame through the factories and linking them in
 * that order, before any content is made or read. The template lists its open documents, and each
 * document takes itself off the list when destroyed. Views may close their document at any point,
 * so OpenDocumentFile() watches document and frame through guarded pointers.
 */
#include "platform/ui/DocTemplate.h"

#include <QMdiArea>
#include <QPointer>

#include <algorithm>

#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScrollingContent.h"

namespace kv {

CDocTemplate::CDocTemplate(int id, const QString& docString, DocTemplateFactories factories, CMenuSet* menu)
    : m_nId(id), m_docStrings(docString.split(QLatin1Char('\n'))), m_factories(std::move(factories)),
      m_pMenuSet(menu) {
    setObjectName(QStringLiteral("template%1").arg(id));
}

CDocTemplate::~CDocTemplate() {
    // Documents still open (their frames went with the main window first, so
    // normally none) are deleted without their views.
    const std::vector<CDocument*> docs = m_documents;
    for (CDocument* d : docs) {
        // Cutting the link first keeps the document's destructor from calling back into
        // RemoveDocument().
        d->m_pDocTemplate = nullptr;
        delete d;
    }
}

// A string with fewer fields than the enum gives an empty text for the missing ones.
QString CDocTemplate::GetDocString(DocStringIndex index) const {
    const int i = int(index);
    return i < m_docStrings.size() ? m_docStrings[i] : QString();
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), doc), m_documents.end());
}

// The count rises after a new document succeeds, so a failed one uses up no number. With the name
// "Plot" and a count of 2 the title is "Plot3"; without a name it is "Untitled", unnumbered.
void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    const QString name = GetDocString(docName);
    doc->SetTitle(name.isEmpty() ? QStringLiteral("Untitled") : name + QString::number(m_nUntitledCount + 1));
}

CMDIChildWnd* CDocTemplate::CreateNewFrame(CDocument* doc) {
    if (!doc || !m_factories.makeView) return nullptr;
    CView* view = m_factories.makeView();
    if (!view) return nullptr;
    CMDIChildWnd* frame = m_factories.makeFrame ? m_factories.makeFrame() : new CMDIChildWnd;
    frame->m_pTemplate = this;
    doc->AddView(view);
    // Where the frame has less room than the view needs, the view scrolls.
    frame->setWidget(new CScrollingContent(view));
    // The frame is the context object, so the connection ends with it.
    connect(doc, &CDocument::titleChanged, frame, [frame] { frame->OnUpdateFrameTitle(); });
    if (m_pMdiArea) m_pMdiArea->addSubWindow(frame);
    // A further frame on an open document missed the earlier title change, so the title is set
    // here once.
    frame->OnUpdateFrameTitle();
    return frame;
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    if (!m_factories.IsComplete()) return nullptr;
    CDocument* doc = m_factories.makeDocument();
    if (!doc) return nullptr;
    // Must be set before any failure path, since deleting the document uses this link to leave the
    // list.
    doc->m_pDocTemplate = this;
    m_documents.push_back(doc);
    QPointer<CDocument> guard(doc);

    CMDIChildWnd* frame = CreateNewFrame(doc);
    if (!frame) {
        delete doc;
        return nullptr;
    }
    QPointer<CMDIChildWnd> frameGuard(frame);
    bool ok;
    if (path.isEmpty()) {
        SetDefaultTitle(doc);
        ok = doc->OnNewDocument();
        if (ok) ++m_nUntitledCount;
    } else {
        ok = doc->OnOpenDocument(path);
        if (ok) {
            doc->SetPathName(path);
            // Accepts both separators. For "data/run.txt" the slash is at 4 and the title is
            // "run.txt"; without a separator the index is -1 and the whole path is the title.
            const qsizetype slash =
                std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
            doc->SetTitle(path.mid(slash + 1));
        }
    }
    if (!ok) {
        // Deleting the frame removes the only view, which closes the document.
        delete frameGuard.data();
        // Null by now if the view's removal closed the document; otherwise this deletes it.
        delete guard.data();
        return nullptr;
    }
    if (CView* v = frame->GetActiveView()) v->OnInitialUpdate();
    if (!guard) return nullptr; // the view gave up during its initial update
    if (frameGuard && makeVisible) frameGuard->ActivateFrame();
    return doc;
}

CMultiDocTemplate::CMultiDocTemplate(int id, const QString& docString, DocTemplateFactories factories,
                                     const MenuDesc& menu)
    : CDocTemplate(id, docString, std::move(factories), nullptr),
      m_ownMenu(std::make_unique<CMenuSet>(menu)) {
    // The base is constructed before m_ownMenu exists, so the set is handed over here.
    SetMenuSet(m_ownMenu.get());
}

CMultiDocTemplate::CMultiDocTemplate(int id, const QString& docString, DocTemplateFactories factories)
    : CDocTemplate(id, docString, std::move(factories), nullptr) {}

} // namespace kv
