#include "platform/ui/WinApp.h"

#include <QEvent>

#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"

namespace kv {

CWinApp::CWinApp(int& argc, char** argv) : QApplication(argc, argv) { installEventFilter(this); }

CWinApp::~CWinApp() { RemoveDocTemplates(); }

CWinApp* CWinApp::Instance() { return qobject_cast<CWinApp*>(QCoreApplication::instance()); }

int CWinApp::ExitInstance() {
    RemoveDocTemplates();
    return 0;
}

void CWinApp::RemoveDocTemplates() {
    // Last registered first, as they were built.
    while (!m_templates.empty()) m_templates.pop_back();
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> tmpl) {
    if (m_pMainWnd) tmpl->SetMdiArea(m_pMainWnd->MdiArea());
    m_templates.push_back(std::move(tmpl));
    return m_templates.back().get();
}

CDocTemplate* CWinApp::FindDocTemplate(int id) const {
    for (const auto& t : m_templates)
        if (t->Id() == id) return t.get();
    return nullptr;
}

bool CWinApp::PreTranslateMessage(QObject*, QEvent*) { return false; }

bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        if (PreTranslateMessage(watched, event)) return true;
        break;
    default: break;
    }
    return QApplication::eventFilter(watched, event);
}

} // namespace kv
