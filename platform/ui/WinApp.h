#pragma once
// The application object's base: the Qt application plus the last target of
// command routing.  It owns the document templates and knows the main frame.
// Every input event passes PreTranslateMessage first (which may look at it;
// returning true would swallow it).

#include <QApplication>
#include <QPointer>

#include <memory>
#include <vector>

#include "platform/ui/CmdTarget.h"

namespace kv {

class CDocTemplate;
class CMDIFrameWnd;

class CWinApp : public QApplication, public CCmdTarget {
    Q_OBJECT
public:
    CWinApp(int& argc, char** argv);
    ~CWinApp() override;

    static CWinApp* Instance();

    virtual bool InitInstance() { return true; }
    // Tears down what InitInstance built; the base drops the templates.
    virtual int ExitInstance();

    CMDIFrameWnd* MainWnd() const { return m_pMainWnd; }
    void SetMainWnd(CMDIFrameWnd* frame) { m_pMainWnd = frame; }

    // Registers a template (owned by the application from now on); new
    // frames go into the main frame's MDI area.
    CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> tmpl);
    const std::vector<std::unique_ptr<CDocTemplate>>& DocTemplates() const { return m_templates; }
    CDocTemplate* FindDocTemplate(int id) const;

    // Every event's delivery.  An exception that escapes its handler would
    // otherwise leave the event loop and end the program with whatever the
    // user had not saved; here it ends only the action that raised it, with a
    // message (through the UI service) naming what went wrong, and the
    // program and its open projects carry on.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Input events (keys and mouse presses) before they reach their target.
    virtual bool PreTranslateMessage(QObject* target, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RemoveDocTemplates();

private:
    QPointer<CMDIFrameWnd> m_pMainWnd;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

} // namespace kv
