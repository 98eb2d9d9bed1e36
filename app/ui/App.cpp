#include "app/ui/App.h"

#include "app/ui/MainFrame.h"

namespace kv {

CKvanApp::CKvanApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrovan"));
    setOrganizationName(QStringLiteral("Kestrovan"));
}

CKvanApp::~CKvanApp() = default;

CKvanApp* CKvanApp::Instance() { return qobject_cast<CKvanApp*>(QCoreApplication::instance()); }

bool CKvanApp::InitInstance() {
    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->showMaximized();
    return true;
}

} // namespace kv
