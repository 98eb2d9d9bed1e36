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

private:
    friend class CDocTemplate;
    CDocTemplate* m_pTemplate = nullptr;
    bool m_bAddToTitle = true;
};

} // namespace kv
