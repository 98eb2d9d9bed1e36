#pragma once
// The MDI main frame: an MDI area for the element windows and the menu bar.
// It shows the menu set of the active child frame's template (its own default
// set when none is active), routes commands along the chain active view ->
// its document -> its frame -> main frame -> application, and asks the same
// chain for the items' state before a menu opens or a shortcut fires.
// SendCommand and QueryCommandState are the entry points tests use.

#include <QMainWindow>
#include <QPointer>

#include <vector>

#include "platform/ui/CmdTarget.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kv {

class CMDIChildWnd;
class CMenuSet;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* MdiArea() const { return m_pMdiArea; }
    // The active child frame (the current subwindow), if it is one of ours.
    CMDIChildWnd* MDIGetActive() const;

    // The set shown while no child frame is active (not owned).
    void SetDefaultMenuSet(CMenuSet* menu);
    CMenuSet* ActiveMenuSet() const { return m_pShownMenu; }

    // The targets a command visits, in order.
    std::vector<CCmdTarget*> CommandChain() const;
    // Routes id as if its menu item had been chosen: a disabled command is
    // ignored.  True when a target handled it.
    bool SendCommand(int id);
    CCmdUI QueryCommandState(int id) const;

    // Puts the command chain's state onto the actions of menu, or of the
    // shown set's accelerators.  The menu holding the window-list anchor
    // also gets the list of open windows.
    void UpdateMenuState(QMenu* menu);
    // The popup that holds this command (the Window menu) lists the open
    // windows below its items, numbered, the current one checked; choosing
    // one activates it.
    void SetWindowListAnchor(int commandId) { m_nWindowListAnchor = commandId; }
    void UpdateAcceleratorState();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* w);
    void ShowMenuSet(CMenuSet* menu);
    void ApplyState(QAction* act) const;
    void UpdateWindowList(QMenu* menu);

    QMdiArea* m_pMdiArea = nullptr;
    QPointer<CMenuSet> m_pDefaultMenu;
    QPointer<CMenuSet> m_pShownMenu;
    int m_nWindowListAnchor = 0;
};

} // namespace kv
