#include "app/ui/MainFrame.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <vector>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/Menus.h"
#include "app/ui/ProjectDoc.h"
#include "app/ui/ProjectForm.h"
#include "output/ui/PreferenceSetDlgs.h"
#include "platform/StringTable.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MenuSet.h"
#include "platform/ui/ScrollingContent.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

namespace {

// The windows Tile and Cascade arrange, the one in front last: shown and
// not minimised (a minimised window keeps its place along the bottom).
QList<QMdiSubWindow*> ArrangedWindows(const QMdiArea* area) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) out.append(w);
    return out;
}

// What a window's frame (title bar and borders) adds to its content.
QSize FrameExtra(const QMdiSubWindow* w) {
    const QWidget* content = w->widget();
    if (!content) return {};
    return (w->size() - content->size()).expandedTo(QSize(0, 0));
}

// The least size of a window's form, frame included: the size at which all
// its controls are whole (a window may be smaller; its form then scrolls).
QSize LeastSize(const QMdiSubWindow* w) {
    const QWidget* content = CScrollingContent::ContentOf(w->widget());
    const QSize inner = content ? content->minimumSize().expandedTo(content->minimumSizeHint()) : QSize();
    return (inner + FrameExtra(w)).expandedTo(w->minimumSize());
}

// Gives the window the rectangle r of the area, however small: its form
// keeps its least size and scrolls inside a smaller window, so that no
// window reaches past the area's edges and no control is squeezed.
void PutWindow(QMdiSubWindow* w, const QRect& r) {
    if (w->isMaximized()) w->showNormal();
    w->setMinimumSize(w->minimumSize().boundedTo(r.size()));
    w->setGeometry(r);
}

// The viewport's rectangle the windows may take.
QRect WindowRoom(const QMdiArea* area) {
    return QRect(QPoint(0, 0), area->viewport()->size());
}

// The number of columns of the grid that tiles n windows of least size in
// room, each cell holding a window at that size: of the grids that do, the
// one whose cells come nearest the windows' least size, their width and
// height scaled alike (the more columns, the narrower and higher the
// cells).  0 where no grid holds them: the windows would stand on each
// other, and a cascade serves instead.
int TileColumns(int n, QSize least, const QRect& room) {
    int bestColumns = 0;
    double bestScale = -1;
    for (int columns = 1; columns <= n; ++columns) {
        const int rows = (n + columns - 1) / columns;
        const int cellWidth = room.width() / columns;
        const int cellHeight = room.height() / rows;
        if (cellWidth < least.width() || cellHeight < least.height()) continue;
        const double scale = std::min(double(cellWidth) / least.width(), double(cellHeight) / least.height());
        if (scale > bestScale + 1e-9) {
            bestScale = scale;
            bestColumns = columns;
        }
    }
    return bestColumns;
}

QSize LeastOfAll(const QList<QMdiSubWindow*>& windows) {
    QSize least(1, 1);
    for (const QMdiSubWindow* w : windows)
        least = least.expandedTo(LeastSize(w));
    return least;
}

// Tiles windows in room, each whole at its form's least size or larger;
// false (and nothing moved) where no grid holds them so.
bool TileWindows(const QList<QMdiSubWindow*>& windows, const QRect& room) {
    const int n = int(windows.size());
    if (n == 0) return true;
    const int columns = TileColumns(n, LeastOfAll(windows), room);
    if (columns == 0) return false;
    const int rows = (n + columns - 1) / columns;
    // Row by row from the top left; the last row's windows share its width.
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int col = i % columns;
        const int left = room.left() + room.width() * col / inRow;
        const int right = room.left() + room.width() * (col + 1) / inRow;
        const int top = room.top() + room.height() * row / rows;
        const int bottom = room.top() + room.height() * (row + 1) / rows;
        PutWindow(windows[i], QRect(left, top, right - left, bottom - top));
    }
    return true;
}

// The places of a cascade of windows in room (the one in front last), and
// whether each lies inside room where the cascade puts it (none pushed back
// over the title bars of those before it).
struct CascadePlan {
    std::vector<QRect> places;
    bool whole = true;
};

CascadePlan PlanCascade(const QList<QMdiSubWindow*>& windows, const QRect& room) {
    CascadePlan plan;
    const int n = int(windows.size());
    if (n == 0) return plan;
    // Each window one title bar lower and further right than the one behind
    // it, all of one size: the front window ends at the area's bottom right
    // at the latest.  With too many windows for the room the step shrinks,
    // down to a title bar's text; the size never goes below a quarter of the
    // area, nor below the least size of any window's form.
    const int titleBar = std::max(18, FrameExtra(windows.front()).height());
    int step = titleBar;
    QSize size;
    QSize want(1, 1);
    for (const QMdiSubWindow* w : windows)
        want = want.expandedTo(w->sizeHint().expandedTo(LeastSize(w)));
    const QSize quarter = room.size() / 2;
    for (; step >= 12; --step) {
        const int offset = step * (n - 1);
        size = QSize(std::min(want.width(), room.width() - offset),
                     std::min(want.height(), room.height() - offset));
        if (size.width() >= std::min(want.width(), quarter.width()) &&
            size.height() >= std::min(want.height(), quarter.height()))
            break;
    }
    step = std::max(step, 12);
    // Never smaller than any window's form (as the area holds it): a form
    // that scrolls hides its buttons.
    QSize least(1, 1);
    for (const QMdiSubWindow* w : windows)
        least = least.expandedTo(LeastSize(w));
    const auto fitted = [&](QSize s) {
        return s.expandedTo(quarter.boundedTo(want)).expandedTo(least).boundedTo(room.size());
    };
    size = fitted(size);
    // Where the forms' least size leaves too little room for those steps,
    // smaller steps (down to a title bar's text) rather than a second
    // cascade, where they hold all the windows in one.
    const auto oneCascade = [&](int by, QSize s) {
        return s.width() + by * (n - 1) <= room.width() && s.height() + by * (n - 1) <= room.height();
    };
    for (int smaller = step; !oneCascade(step, size) && smaller >= 12; --smaller) {
        const int offset = smaller * (n - 1);
        const QSize s = fitted(QSize(std::min(want.width(), room.width() - offset),
                                     std::min(want.height(), room.height() - offset)));
        if (oneCascade(smaller, s)) {
            step = smaller;
            size = s;
        }
    }
    // Windows past what even the smallest step holds start a new cascade
    // from the top, right of the one before it by its steps and a few
    // buttons' length, so that the title bars of its windows stay in view
    // where the area is wide enough.
    const int perCascade = std::max(
        1, std::min(n, (std::min(room.width() - size.width(), room.height() - size.height()) / step) + 1));
    const int across = perCascade * step + 4 * step;
    for (int i = 0; i < n; ++i) {
        const int k = i % perCascade;
        const QPoint at = room.topLeft() + QPoint(i / perCascade * across + k * step, k * step);
        const QRect r(at, size);
        plan.whole = plan.whole && room.contains(r);
        plan.places.emplace_back(ClampInto(at, size, room), size);
    }
    return plan;
}

void PutCascade(const QList<QMdiSubWindow*>& windows, const CascadePlan& plan) {
    // Stacked in the cascade's order, each over the one before it, so that
    // each title bar shows above the window before it.
    for (qsizetype i = 0; i < windows.size() && size_t(i) < plan.places.size(); ++i) {
        PutWindow(windows[i], plan.places[size_t(i)]);
        windows[i]->raise();
    }
    // The window worked in stays the active one, unless it went to the back.
    if (QMdiArea* area = windows.isEmpty() ? nullptr : windows.back()->mdiArea();
        area && area->activeSubWindow() != nullptr && area->activeSubWindow() != windows.back() &&
        area->activeSubWindow() == windows.front())
        area->setActiveSubWindow(windows.back());
}

// Tiles (else cascades) the windows of the area.  Where the project window
// is one of them and the area holds the others at their forms' least size
// beside it at the area's top left corner (cascaded: with every title bar
// in view), it goes there at its own size (its list and buttons whole) and
// the others are arranged in the room beside it, so that the list stays in
// view to go back to; else all of them in the whole area.
void ArrangeWindows(QMdiArea* area, bool tile) {
    QList<QMdiSubWindow*> windows = ArrangedWindows(area);
    const QRect room = WindowRoom(area);
    const CKvanApp* app = CKvanApp::Instance();
    const auto* form = app ? qobject_cast<const CProjectForm*>(app->m_pProjectForm) : nullptr;
    QMdiSubWindow* project = form ? form->GetParentFrame() : nullptr;
    if (project && windows.size() > 1 && windows.contains(project)) {
        QList<QMdiSubWindow*> others = windows;
        others.removeAll(project);
        const QRect keep(room.topLeft(),
                         project->size().expandedTo(LeastSize(project)).boundedTo(room.size()));
        if (const QRect beside = form->RoomBesideProject(keep, LeastOfAll(others)); !beside.isNull()) {
            // Tiled where a grid beside the project window holds them whole,
            // else cascaded there.
            const bool tiles = tile && TileColumns(int(others.size()), LeastOfAll(others), beside) > 0;
            const CascadePlan plan = tiles ? CascadePlan{} : PlanCascade(others, beside);
            if (tiles || plan.whole) {
                PutWindow(project, keep);
                if (tiles)
                    TileWindows(others, beside);
                else
                    PutCascade(others, plan);
                return;
            }
        }
    }
    // In the whole area: tiled where a grid holds every window whole, else a
    // cascade (every title bar in view to click, none on another), the
    // project window first so that its list and buttons come forward with
    // a click on its title bar.
    if (tile && TileWindows(windows, room)) return;
    if (project && windows.removeAll(project) > 0) windows.prepend(project);
    PutCascade(windows, PlanCascade(windows, room));
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : CMDIFrameWnd(parent) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStr(LoadString(2_sid)));

    m_pMenu = std::make_unique<CMenuSet>(MainFrameMenu());
    SetDefaultMenuSet(m_pMenu.get());

    // The status bar: the message pane, then the indicators 56020 (the pane
    // the status texts go to, four times its default width), CAP, NUM, SCRL.
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QString::number(0xE801));
    m_paneIds = {0, 56020, 59137, 59138, 59139};
    const QFontMetrics fm(m_wndStatusBar->font());
    for (size_t i = 0; i < m_paneIds.size(); ++i) {
        auto* pane = new QLabel(m_wndStatusBar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        const int id = m_paneIds[i];
        if (id == 0) {
            pane->setText(QStr(LoadString(57345_sid)));
            m_wndStatusBar->addWidget(pane, 1);
        } else {
            // An indicator pane is as wide as its text; the lock states are
            // not readable in a portable way, so those panes stay empty.
            const int w = fm.horizontalAdvance(QStr(LoadString(StringId{id}))) + fm.averageCharWidth() * 2;
            pane->setMinimumWidth(id == 56020 ? 4 * w : w);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            if (id == 56020) pane->setText(QStr(LoadString(StringId{id})));
            m_wndStatusBar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    OnUpdateId(56020, [](CCmdUI& ui) { ui.Enable(true); });
    Pane(1)->setEnabled(QueryCommandState(56020).IsEnabled());

    SetWindowListAnchor(cmd::WindowCascade);
    OnCommandId(cmd::WindowCascade, [this] {
        ArrangeWindows(MdiArea(), false);
        KeepInsideScreen();
    });
    OnCommandId(cmd::WindowTile, [this] {
        ArrangeWindows(MdiArea(), true);
        KeepInsideScreen();
    });
    OnCommandId(cmd::WindowArrange, [this] { ArrangeIcons(); });
    OnCommandId(cmd::PreferenceSetOptions, [this] {
        CGeneralStylesDlg dlg(this);
        dlg.DoModal();
    });

    connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this] {
        OnUpdateFrameTitle();
        // The project list follows the element window the user works in.
        const CKvanApp* app = CKvanApp::Instance();
        auto* project = app ? dynamic_cast<CProjectForm*>(app->m_pProjectForm) : nullptr;
        if (CMDIChildWnd* f = MDIGetActive(); f && project) project->SelectElementOf(f->GetActiveDocument());
    });
    // The restored size fills the screen's free area, so the window looks
    // maximised even where no window manager honours the maximised state.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame's corner at the area's (a manager frames the window
        // there as it first shows it); the size is set right once the frame
        // is known.
        resize(screen->availableGeometry().size());
        MoveFrameTo(this, screen->availableGeometry().topLeft());
        // A window manager that frames the window without maximising it
        // would leave the frame past the screen's edges.
        PlaceAgainOnFrameChange(this, screen->availableGeometry(), [this] { KeepInsideScreen(); });
    } else {
        resize(1200, 800);
    }
}

CMainFrame::~CMainFrame() {
    // Before the menu set goes: the base removes it from the bar.
    SetDefaultMenuSet(nullptr);
    disconnect(MdiArea(), nullptr, this, nullptr);
}

QLabel* CMainFrame::Pane(int index) const {
    return index >= 0 && size_t(index) < m_panes.size() ? m_panes[size_t(index)] : nullptr;
}

int CMainFrame::PaneId(int index) const {
    return index >= 0 && size_t(index) < m_paneIds.size() ? m_paneIds[size_t(index)] : -1;
}

void CMainFrame::SetPaneText(int index, const QString& text) {
    QLabel* pane = Pane(index);
    if (!pane) return;
    pane->setText(text);
    pane->repaint();
    m_wndStatusBar->repaint();
}

// "Kestrovan - <title>" while a window with a document is active.  A
// maximised window's caption is added by the window area itself
// ("Kestrovan - [Data Analysis - Rain]"), so the document's title is left
// out then: the window would be named twice.
void CMainFrame::OnUpdateFrameTitle() {
    if (m_pTitleDoc) disconnect(m_pTitleDoc, &CDocument::titleChanged, this, nullptr);
    m_pTitleDoc = nullptr;
    QString title = QStr(LoadString(2_sid));
    if (CMDIChildWnd* f = MDIGetActive()) {
        // Later: the window area sets its own title as the state changes.
        connect(f, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::OnUpdateFrameTitle,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        if (CDocument* d = f->GetActiveDocument()) {
            m_pTitleDoc = d;
            connect(d, &CDocument::titleChanged, this, [this] { OnUpdateFrameTitle(); });
            if (!f->isMaximized()) title += QStringLiteral(" - ") + d->GetTitle();
        }
    }
    if (title != windowTitle()) setWindowTitle(title);
}

void CMainFrame::KeepInsideScreen() {
    // Arranging the child windows never changes the main window; should
    // anything have grown it, it goes back into the screen's free area.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isFullScreen()) return;
    const QRect avail = screen->availableGeometry();
    // Where the window system shows it, frame included.
    const QRect outer = OuterRect(this);
    if (avail.contains(outer)) return;
    resize(avail.marginsRemoved(FrameMargins(this)).size());
    // Moved only where it must: a manager may take a move of a window it has
    // framed for its client's place (twm: by its border).
    if (outer.topLeft() != avail.topLeft()) MoveFrameTo(this, avail.topLeft());
}

void CMainFrame::ArrangeIcons() {
    // Minimised windows in a row along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* w : MdiArea()->subWindowList()) {
        if (!w->isMinimized()) continue;
        w->move(x, MdiArea()->viewport()->height() - w->height());
        x += w->width();
    }
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    // The project asks to be saved before any window goes.
    if (CProjectDoc* project = ProjectDoc()) {
        if (!project->SaveModified()) {
            e->ignore();
            return;
        }
        project->OnCloseDocument();
    }
    // Element and project windows close first, each through its own frame.
    for (QMdiSubWindow* w : MdiArea()->subWindowList())
        if (!w->close()) {
            e->ignore();
            return;
        }
    e->accept();
}

} // namespace kv
