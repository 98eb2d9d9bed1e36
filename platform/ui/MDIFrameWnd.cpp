#include "platform/ui/MDIFrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/WinApp.h"

namespace kv {

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent) {
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    // Child windows larger than the area scroll instead of making the area
    // (and with it the main window) grow: an area without scroll bars asks
    // for the size of its largest child.
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::OnSubWindowActivated);
    // Shortcuts are matched after the focus widget saw ShortcutOverride, so
    // the accelerators' state is brought up to date there.
    qApp->installEventFilter(this);
}

CMDIFrameWnd::~CMDIFrameWnd() {
    qApp->removeEventFilter(this);
    // The menu bar must not delete popups that belong to the menu sets.
    if (m_pShownMenu) ShowMenuSet(nullptr);
    // The child frames (and with them views and documents) go while this
    // frame is still whole; activation changes are of no interest now.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    // Guarded: closing one frame's document may take other frames with it.
    std::vector<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList())
        windows.emplace_back(w);
    for (const QPointer<QMdiSubWindow>& w : windows) {
        if (!w) continue;
        if (auto* f = qobject_cast<CMDIChildWnd*>(w.data()))
            f->DestroyWindow();
        else
            delete w.data();
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    // The current subwindow, not the active one: the latter is null whenever
    // the main window itself is not active (a dialog is open over it).
    return qobject_cast<CMDIChildWnd*>(m_pMdiArea->currentSubWindow());
}

void CMDIFrameWnd::SetDefaultMenuSet(CMenuSet* menu) {
    m_pDefaultMenu = menu;
    OnSubWindowActivated(m_pMdiArea->currentSubWindow());
}

void CMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow*) {
    CMenuSet* want = m_pDefaultMenu;
    if (CMDIChildWnd* f = MDIGetActive())
        if (f->GetDocTemplate() && f->GetDocTemplate()->MenuSet()) want = f->GetDocTemplate()->MenuSet();
    if (want != m_pShownMenu) ShowMenuSet(want);
}

void CMDIFrameWnd::ShowMenuSet(CMenuSet* menu) {
    QMenuBar* bar = menuBar();
    if (m_pShownMenu) {
        for (QMenu* m : m_pShownMenu->Popups())
            bar->removeAction(m->menuAction());
        for (QAction* a : m_pShownMenu->AcceleratorActions())
            removeAction(a);
        disconnect(m_pShownMenu, nullptr, this, nullptr);
    }
    m_pShownMenu = menu;
    if (!menu) return;
    for (QMenu* m : menu->Popups())
        bar->addMenu(m);
    for (QAction* a : menu->AcceleratorActions())
        addAction(a);
    connect(menu, &CMenuSet::commandTriggered, this, [this](int id) { SendCommand(id); });
    connect(menu, &CMenuSet::aboutToShowMenu, this, &CMDIFrameWnd::UpdateMenuState);
    connect(menu, &QObject::destroyed, this, [this] { m_pShownMenu = nullptr; });
    UpdateAcceleratorState();
}

std::vector<CCmdTarget*> CMDIFrameWnd::CommandChain() const {
    std::vector<CCmdTarget*> chain;
    if (CMDIChildWnd* f = MDIGetActive()) {
        if (CView* v = f->GetActiveView()) {
            chain.push_back(v);
            if (CDocument* d = v->GetDocument()) chain.push_back(d);
        }
        chain.push_back(f);
    }
    chain.push_back(const_cast<CMDIFrameWnd*>(this));
    if (CWinApp* app = CWinApp::Instance()) chain.push_back(app);
    return chain;
}

bool CMDIFrameWnd::SendCommand(int id) {
    const std::vector<CCmdTarget*> chain = CommandChain();
    if (!RouteCommandState(chain, id).IsEnabled()) return false;
    return RouteCommand(chain, id);
}

CCmdUI CMDIFrameWnd::QueryCommandState(int id) const {
    return RouteCommandState(CommandChain(), id);
}

void CMDIFrameWnd::ApplyState(QAction* act) const {
    const int id = act->data().toInt();
    if (id == 0) return;
    const CCmdUI ui = QueryCommandState(id);
    act->setEnabled(ui.IsEnabled());
    if (ui.IsChecked() != act->isChecked()) {
        act->setCheckable(true);
        act->setChecked(ui.IsChecked());
    }
    // An item given an empty text has nothing to show: it is hidden (the
    // unused places of a list that grows, as the recent files).
    if (ui.Text()) {
        if (!ui.Text()->isEmpty() && *ui.Text() != act->text()) act->setText(*ui.Text());
        act->setVisible(!ui.Text()->isEmpty());
    }
}

void CMDIFrameWnd::UpdateMenuState(QMenu* menu) {
    for (QAction* a : menu->actions())
        if (!a->menu() && !a->isSeparator()) ApplyState(a);
    UpdateWindowList(menu);
}

namespace {
const char* const kWindowListItem = "kvWindowListItem";
}

void CMDIFrameWnd::UpdateWindowList(QMenu* menu) {
    if (m_nWindowListAnchor == 0) return;
    const QList<QAction*> actions = menu->actions();
    if (std::none_of(actions.begin(), actions.end(),
                     [this](const QAction* a) { return a->data().toInt() == m_nWindowListAnchor; }))
        return;
    // Made afresh each time the menu opens: windows come, go and change titles.
    for (QAction* a : actions)
        if (a->property(kWindowListItem).toBool()) {
            menu->removeAction(a);
            delete a;
        }
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    menu->addSeparator()->setProperty(kWindowListItem, true);
    QMdiSubWindow* current = m_pMdiArea->currentSubWindow();
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        ++n;
        // "&1 Title" up to nine, plain numbers after that.
        const QString number = n <= 9 ? QStringLiteral("&%1").arg(n) : QString::number(n);
        QString title = w->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(number + QLatin1Char(' ') + title);
        a->setProperty(kWindowListItem, true);
        a->setCheckable(true);
        a->setChecked(w == current);
        const QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            target->show();
            m_pMdiArea->setActiveSubWindow(target);
        });
    }
}

void CMDIFrameWnd::UpdateAcceleratorState() {
    if (!m_pShownMenu) return;
    for (QAction* a : m_pShownMenu->AcceleratorActions())
        ApplyState(a);
}

bool CMDIFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Sent to the focus widget, or to the window itself when nothing in it
        // has the focus.
        const bool ours = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() == this
                                                  : watched == windowHandle();
        if (ours) UpdateAcceleratorState();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kv
