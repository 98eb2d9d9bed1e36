#pragma once
// The main window: the MDI area for the project and element windows, the menu
// bar (the main frame's own menu until a window with a menu of its own is
// active) and the status bar every long computation writes to.

#include <QPointer>
#include <memory>
#include <vector>

#include "platform/ui/MDIFrameWnd.h"

class QLabel;
class QStatusBar;

namespace kv {

class CDocument;
class CMenuSet;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The status bar's panes by index: 0 the message pane, 1 the pane of
    // indicator 56020 that the status-text routines write, 2-4 CAP, NUM, SCRL.
    QLabel* Pane(int index) const;
    int PaneCount() const { return int(m_panes.size()); }
    // The indicator id of a pane (0 for the message pane).
    int PaneId(int index) const;
    // Sets a pane's text and repaints it at once (computations keep the event
    // loop busy, so a later repaint would come too late).
    void SetPaneText(int index, const QString& text);
    // Pane 1.
    QLabel* StatusPane() const { return Pane(1); }

    QStatusBar* m_wndStatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void OnUpdateFrameTitle();
    void ArrangeIcons();
    void KeepInsideScreen();

    std::unique_ptr<CMenuSet> m_pMenu;
    std::vector<QLabel*> m_panes;
    std::vector<int> m_paneIds;
    QPointer<CDocument> m_pTitleDoc;
};

} // namespace kv
