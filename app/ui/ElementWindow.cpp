/*
 * Binds a document and its view to the element that is current in the project when the view first
 * updates, then shows that element as text. A rename travels from ElementChanged through a view
 * hint to OnUpdate, which rebuilds the title. The project commands look up the project document on
 * each call and do nothing without one.
 */
#include "app/ui/ElementWindow.h"

#include <QVBoxLayout>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/UiServices.h"

namespace kv {

CElementDoc::CElementDoc() {
    OnCommandId(cmd::SaveProject, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoFileSave();
    });
    OnCommandId(cmd::SaveProjectAs, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoSaveAs();
    });
    // Where SaveModified returns false, CloseProject is not called.
    OnCommandId(cmd::CloseProject, [] {
        if (CProjectDoc* p = ProjectDoc(); p && p->SaveModified()) p->CloseProject();
    });
    OnCommandId(cmd::CloseElement, [this] { OnCloseDocument(); });
}

void CElementDoc::ElementChanged(ElementChange what) {
    if (what == ElementChange::Name) UpdateAllViews(nullptr, ElementHint::ElementNameChanged);
}

void CElementDoc::DeleteContents() {
    // Cleared only while it still names this document, so a link the element has since taken to
    // another one survives.
    if (m_pElement && m_pElement->m_pDocument == this) m_pElement->m_pDocument = nullptr;
    m_pElement = nullptr;
}

CElementForm::CElementForm() {
    auto* layout = new QVBoxLayout(this);
    m_pText = new QLabel(this);
    m_pText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pText);
    resize(480, 240);
}

QString CElementForm::TitlePrefix(int type) {
    switch (type) {
    case ElementType::DataAnalysis:
        return QStringLiteral("Data Analysis - ");
    case ElementType::TaskTime:
        return QStringLiteral("Task-Time Models - ");
    // Every type but the two above ends up here, so a new kind needs its own case.
    default:
        return QStringLiteral("Machine-Breakdown Models - ");
    }
}

void CElementForm::OnInitialUpdate() {
    auto* doc = qobject_cast<CElementDoc*>(GetDocument());
    CProjectDoc* project = ProjectDoc();
    if (doc && project) {
        if (CProjectElement* e = project->Element(project->m_nCurrent)) {
            doc->m_pElement = e;
            e->m_pDocument = doc;
        }
    }
    // Must follow the linking, since SetTitle returns early while the document has no element.
    SetTitle();
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
}

void CElementForm::OnUpdate(CView*, int hint, QObject*) {
    if (hint == ElementHint::ElementNameChanged) SetTitle();
}

void CElementForm::SetTitle() {
    auto* doc = qobject_cast<CElementDoc*>(GetDocument());
    if (!doc || !doc->m_pElement) return;
    const CProjectElement& e = *doc->m_pElement;
    // A data analysis named Rain gives "Data Analysis - Rain".
    const QString title = TitlePrefix(e.m_nType) + QStr(e.m_strName);
    doc->SetTitle(title);
    if (CMDIChildWnd* f = GetParentFrame()) f->setWindowTitle(title);
    m_pText->setText(QStr(e.m_strName) + QStringLiteral("\n\n") + QStr(e.m_strComments));
}

} // namespace kv
