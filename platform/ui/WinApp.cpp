/*
 * Guards event delivery, offers key and mouse presses to PreTranslateMessage, and owns the
 * document templates. An event enters through notify, which passes it to Qt; Qt calls the
 * application's event filter before the receiver, so an exception from the filter or from a
 * handler comes back to notify.
 */
#include "platform/ui/WinApp.h"

#include <QEvent>

#include <exception>
#include <new>

#include "platform/ui/DocTemplate.h"
#include "platform/ui/KeyboardReturn.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

CWinApp::CWinApp(int& argc, char** argv) : QApplication(argc, argv) {
    // A filter on the application object sees the events of all objects in its thread, not just
    // its own.
    installEventFilter(this);
    GiveEveryWindowAPosition();
}

// After ExitInstance the list is already empty and this does nothing.
CWinApp::~CWinApp() {
    RemoveDocTemplates();
}

CWinApp* CWinApp::Instance() {
    return qobject_cast<CWinApp*>(QCoreApplication::instance());
}

int CWinApp::ExitInstance() {
    RemoveDocTemplates();
    return 0;
}

void CWinApp::RemoveDocTemplates() {
    // Last registered first, as they were built.
    while (!m_templates.empty())
        m_templates.pop_back();
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> tmpl) {
    // SetMainWnd passes nothing on to templates already registered, so the main frame must be set
    // first for a template to get its MDI area here.
    if (m_pMainWnd) tmpl->SetMdiArea(m_pMainWnd->MdiArea());
    m_templates.push_back(std::move(tmpl));
    return m_templates.back().get();
}

// With duplicate ids the first registered wins; an unknown id gives null.
CDocTemplate* CWinApp::FindDocTemplate(int id) const {
    for (const auto& t : m_templates)
        if (t->Id() == id) return t.get();
    return nullptr;
}

namespace {

QString InternalErrorText(const QString& what) {
    return QStringLiteral("An internal error stopped the last action (%1).  Nothing was saved or closed: the "
                          "program and the projects you have open carry on, but check the last result and "
                          "save your work.")
        .arg(what);
}

// What the message says the error was: the exception's own text where it has one.
QString ErrorWhat(const std::exception& e) {
    const QString what = QString::fromUtf8(e.what());
    return what.isEmpty() ? QStringLiteral("unknown error") : what;
}

} // namespace

bool CWinApp::notify(QObject* receiver, QEvent* event) {
    // The message box runs events of its own; an error raised while it is
    // up is told once, not stacked.
    static bool telling = false;
    // Filled in the handlers but shown after them, so the exception is done with before the
    // message box runs its events.
    QString what;
    try {
        const UserInputDelivery input(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        what = QStringLiteral("not enough memory");
    } catch (const std::exception& e) {
        what = ErrorWhat(e);
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    if (!telling) {
        telling = true;
        try {
            MessageBoxText(nullptr, InternalErrorText(what), MsgIcon::Error);
        } catch (...) {
            // Nothing more can be told; the program goes on.
        }
        // Reached even when the message itself throws; otherwise the flag would stay set and
        // silence later errors.
        telling = false;
    }
    return false;
}

bool CWinApp::PreTranslateMessage(QObject*, QEvent*) {
    return false;
}

// Returning true ends the delivery. An ignored press that Qt offers to parent widgets comes
// through here again for each of them.
bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        if (PreTranslateMessage(watched, event)) return true;
        break;
    default:
        break;
    }
    return QApplication::eventFilter(watched, event);
}

} // namespace kv
