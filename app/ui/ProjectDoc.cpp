/*
 * Keeps the open project: its elements, its modified state, and how it is loaded, saved and
 * closed. Opening reads the file first, then asks about and closes the old project, and lets the
 * document template create a new document that takes over what was read. The document enters
 * itself in the application object when constructed, and ProjectDoc finds it there. CloseProject
 * does not ask about unsaved changes, so callers run SaveModified first and stop when it returns
 * false.
 */
#include "app/ui/ProjectDoc.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>

#include <exception>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "platform/Archive.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/UiServices.h"

namespace kv {
namespace {

const QString kFilter = QStringLiteral("Kestrovan (*.kvp);;All files (*)");

// A project the open command read, handed to the document the template makes.
struct PendingOpen {
    QString path;
    LoadedProject project;
};
// Points at a local of OpenProjectPath and owns nothing; it is set only around the
// OpenDocumentFile call, during which OnOpenDocument may take the project.
PendingOpen* g_pending = nullptr;

QWidget* MainWindow() {
    CKvanApp* app = CKvanApp::Instance();
    return app ? app->MainFrame() : nullptr;
}

} // namespace

CProjectDoc* ProjectDoc() {
    CKvanApp* app = CKvanApp::Instance();
    return app ? qobject_cast<CProjectDoc*>(app->m_pProjectDoc) : nullptr;
}

void MarkProjectModified() {
    if (CProjectDoc* d = ProjectDoc()) d->MarkModified();
}

// Moves p to the front and keeps the order of the rest. From A, B, C, D, recording C gives C, A,
// B, D. D needs no case of its own: the last branch overwrites the fourth slot, giving D, A, B, C,
// just as a new E gives E, A, B, C.
void RecordRecentProject(std::array<QString, 4>& list, const QString& p) {
    if (p.isEmpty() || p == list[0]) return;
    if (p == list[1]) {
        std::swap(list[0], list[1]);
    } else if (p == list[2]) {
        list[2] = list[1];
        list[1] = list[0];
        list[0] = p;
    } else {
        list[3] = list[2];
        list[2] = list[1];
        list[1] = list[0];
        list[0] = p;
    }
}

CProjectDoc::CProjectDoc() {
    if (CKvanApp* app = CKvanApp::Instance()) app->m_pProjectDoc = this;
    OnCommandId(cmd::FileClose, [this] {
        if (!SaveModified()) return;
        CloseProject();
    });
    // Captures no document pointer and fetches the application again after CloseProject, so
    // nothing of the closed document is used for the new project.
    OnCommandId(cmd::FileNew, [] {
        CProjectDoc* self = ProjectDoc();
        if (!self || !self->SaveModified()) return;
        self->CloseProject();
        if (CKvanApp* app = CKvanApp::Instance()) app->OnFileNew();
    });
    OnCommandId(cmd::FileOpen, [] { OpenProjectCommand(); });
    OnCommandId(cmd::FileSave, [this] { DoFileSave(); });
    OnCommandId(cmd::FileSaveAs, [this] { DoSaveAs(); });
    // The element windows send these ids and the project window the File ones above; both lead to
    // the same routines.
    OnCommandId(cmd::SaveProject, [this] { DoFileSave(); });
    OnCommandId(cmd::SaveProjectAs, [this] { DoSaveAs(); });
    OnCommandId(cmd::CloseProject, [this] {
        if (SaveModified()) CloseProject();
    });
}

CProjectDoc::~CProjectDoc() {
    // The elements go first: they close their windows.
    DeleteContents();
    if (CKvanApp* app = CKvanApp::Instance()) {
        // Covers a document destroyed without CloseProject. After CloseProject the path already
        // heads the list, and recording it again changes nothing.
        RecordRecentProject(app->m_recentProjects, GetPathName());
        // Cleared only while it still names this document, so a project registered since then
        // stays reachable.
        if (app->m_pProjectDoc == this) app->m_pProjectDoc = nullptr;
    }
}

CProjectElement* CProjectDoc::Element(int i) const {
    return i >= 0 && size_t(i) < m_elements.size() ? m_elements[size_t(i)].get() : nullptr;
}

void CProjectDoc::AddElement(std::unique_ptr<CProjectElement> element) {
    m_elements.push_back(std::move(element));
    m_nElementCount = int(m_elements.size());
    m_nCurrent = m_nElementCount - 1;
    MarkModified();
}

void CProjectDoc::RemoveElement(int index) {
    if (index < 0 || size_t(index) >= m_elements.size()) return;
    const int last = m_nElementCount - 1;
    // Out of the list before it goes: closing its window may look at the project.
    std::unique_ptr<CProjectElement> gone = std::move(m_elements[size_t(index)]);
    m_elements.erase(m_elements.begin() + index);
    m_nElementCount = int(m_elements.size());
    // Keeps the index inside the shorter list: with three elements and number 2 current, 1 becomes
    // current; removing the sole element turns 0 into -1, meaning none.
    if (m_nCurrent == last) --m_nCurrent;
    gone.reset();
    MarkModified();
}

bool CProjectDoc::IsProjectModified() const {
    if (IsModified()) return true;
    for (const auto& e : m_elements)
        if (e->m_bModified) return true;
    return false;
}

// The modified state lives in the document and in each element, and IsProjectModified looks at
// both, so both have to be cleared.
void CProjectDoc::ClearModified() {
    SetModifiedFlag(false);
    for (const auto& e : m_elements)
        e->m_bModified = 0;
}

void CProjectDoc::DeleteContents() {
    // From the front, as elements are removed everywhere else.
    while (!m_elements.empty()) {
        std::unique_ptr<CProjectElement> e = std::move(m_elements.front());
        m_elements.erase(m_elements.begin());
        e.reset();
    }
    m_nElementCount = 0;
    m_nCurrent = -1;
}

void CProjectDoc::CloseProject() {
    CKvanApp* app = CKvanApp::Instance();
    if (app) {
        app->ResetProjectOptions();
        // The path is recorded before OnCloseDocument, while the document is sure to be there to
        // give it.
        RecordRecentProject(app->m_recentProjects, GetPathName());
    }
    OnCloseDocument();
}

bool CProjectDoc::SaveModified() {
    if (!IsProjectModified()) return true;
    const MsgAnswer a =
        MessageBoxId(MainWindow(), 90100_sid, MsgIcon::Warning, MsgButtons::YesNoCancel, 0, {GetTitle()});
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::No) return true;
    return DoFileSave();
}

bool CProjectDoc::DoFileSave() {
    if (GetPathName().isEmpty()) return DoSaveAs();
    return OnSaveDocument(GetPathName());
}

bool CProjectDoc::DoSaveAs() {
    QString suggested = GetPathName();
    if (suggested.isEmpty()) suggested = GetTitle().trimmed() + QStringLiteral(".kvp");
    QString path = Ui().GetSaveFileName(MainWindow(), QStringLiteral("Save As"), suggested, kFilter);
    if (path.isEmpty()) return false;
    // A name typed without an extension gets one, so "plant" is saved as "plant.kvp"; any other
    // extension is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kvp");
    if (!OnSaveDocument(path)) return false;
    // Path and title change only after the file is written, so a failed Save As leaves the project
    // tied to its former file.
    SetPathName(path);
    SetTitle(QFileInfo(path).fileName());
    if (CKvanApp* app = CKvanApp::Instance()) RecordRecentProject(app->m_recentProjects, path);
    return true;
}

bool CProjectDoc::OnSaveDocument(const QString& path) {
    CWaitCursor wait;
    const std::string reason = SaveProjectFile(StdStr(path), m_elements);
    // An empty string means success. On failure the modified flags stay set, so closing still asks
    // to save.
    if (!reason.empty()) {
        MessageBoxId(MainWindow(), 90101_sid, MsgIcon::Error, MsgButtons::Ok, 0, {path, QStr(reason)});
        return false;
    }
    ClearModified();
    return true;
}

void CProjectDoc::ReportLoadFailure(const QString& path, const std::exception& failure) {
    const LoadFailureText text = DescribeLoadFailure(failure);
    QStringList args{path};
    if (!text.reason.empty()) args << QStr(text.reason);
    MessageBoxId(MainWindow(), text.message, MsgIcon::Warning, MsgButtons::Ok, 0, args);
}

void CProjectDoc::TakeElements(LoadedProject&& loaded, const QString& path) {
    DeleteContents();
    m_elements = std::move(loaded.elements);
    m_nElementCount = int(m_elements.size());
    m_nCurrent = -1;
    // Has to come before the left-out check below, whose MarkModified would otherwise be undone.
    ClearModified();
    for (const std::string& w : loaded.warnings) {
        MessageRequest r;
        r.text = QStr(w);
        r.icon = MsgIcon::Information;
        r.title = QString::fromUtf8(LoadWarningTitle(w)); // a data set's under its own title
        Ui().MessageBox(MainWindow(), r);
    }
    if (!loaded.leftOut.empty()) {
        // The project differs from its file: closing asks to save.
        MarkModified();
        MessageBoxId(MainWindow(), 90103_sid, MsgIcon::Warning, MsgButtons::Ok, 0,
                     {path, QStr(LeftOutList(loaded.leftOut))});
    }
}

bool CProjectDoc::OnOpenDocument(const QString& path) {
    // The paths must match, so that a document opened for another file reads that file itself. The
    // elements are moved out, so the pending project can be taken only once.
    if (g_pending && g_pending->path == path) {
        TakeElements(std::move(g_pending->project), path);
        return true;
    }
    try {
        TakeElements(LoadProjectFile(StdStr(path)), path);
        return true;
    } catch (const std::exception& x) {
        ReportLoadFailure(path, x);
        return false;
    }
}

CProjectDoc* OpenProjectPath(const QString& path) {
    CKvanApp* app = CKvanApp::Instance();
    if (!app || !app->m_pProjectTemplate || path.isEmpty()) return nullptr;
    // Read first: a file that cannot be read leaves the open project as it is.
    PendingOpen pending{path, {}};
    {
        // The inner block ends the wait cursor before SaveModified can put its question.
        CWaitCursor wait;
        try {
            pending.project = LoadProjectFile(StdStr(path));
        } catch (const std::exception& x) {
            CProjectDoc::ReportLoadFailure(path, x);
            return nullptr;
        }
    }
    if (CProjectDoc* open = ProjectDoc()) {
        // On Cancel or a failed save, the project just read is dropped and the open one stays.
        if (!open->SaveModified()) return nullptr;
        open->CloseProject();
    }
    app->SetStatusText(56021_sid);
    g_pending = &pending;
    CDocument* doc = app->m_pProjectTemplate->OpenDocumentFile(path);
    g_pending = nullptr;
    app->ClearStatusText();
    // The project in use heads the recent list, so that File offers it at once.
    if (doc) RecordRecentProject(app->m_recentProjects, path);
    return qobject_cast<CProjectDoc*>(doc);
}

CProjectDoc* OpenProjectCommand() {
    const QString path = Ui().GetOpenFileName(MainWindow(), QStringLiteral("Open"), QString(), kFilter);
    return OpenProjectPath(path);
}

void CProjectFrame::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open when the user cancels or the save fails.
    if (auto* doc = qobject_cast<CProjectDoc*>(GetActiveDocument()); doc && !doc->SaveModified()) {
        e->ignore();
        return;
    }
    CMDIChildWnd::closeEvent(e);
}

} // namespace kv
