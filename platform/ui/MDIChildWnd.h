#pragma once
// An MDI child frame: a subwindow of the main frame's MDI area holding one
// view.  Its caption is the document's title unless the frame leaves the
// caption to its view (SetAddToTitle(false)).  It takes part in command
// routing after its view and document.

#include <QMdiSubWindow>

#include "platform/ui/CmdTarget.h"

namespace kv {

class CDocTemplate;
class CDocument;
class CView;

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);
    ~CMDIChildWnd() override;

    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }

    // Whether the caption follows the document's title.
    void SetAddToTitle(bool on) { m_bAddToTitle = on; }
    bool AddsToTitle() const { return m_bAddToTitle; }
    virtual void OnUpdateFrameTitle();

    // Shows the frame and makes it the active subwindow.
    void ActivateFrame();
    // Closes the frame at once: OnDestroy, then the frame is deleted.
    void DestroyWindow();

protected:
    // Called once when the frame goes (closed by the user or destroyed),
    // while the frame, its view and document are still whole.
    virtual void OnDestroy() {}
    void closeEvent(QCloseEvent* e) override;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pTemplate = nullptr;
    bool m_bAddToTitle = true;
    bool m_bDestroyed = false;
};

} // namespace kv
