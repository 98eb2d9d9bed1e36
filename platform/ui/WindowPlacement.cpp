#include "platform/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#ifdef KV_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/ui/ScrollingContent.h"

namespace kv {
namespace {

// Set on a dialog placed for the windows it opens beside itself
// (LeaveRoomBeside): it never steps aside for them.
const char* const kStaysPut = "kvStaysPut";
// The least height a table whose dialog stays put is lowered to, to stand
// whole in width above or below it (some ten rows).
constexpr int kLeastLoweredTable = 200;
// The width of a wide result, frame included (the relative discrepancies
// of a dozen models; the goodness-of-fit tables with their critical values
// take more): a dialog of results with less room than that beside it goes
// where its controls leave the most room for one.
constexpr int kWideResult = 700;

// The frame an X window manager put around w, as the X server has it: the
// distance from w's own area to the edges of its ancestor that is a child of
// the root window (the manager's frame), border included.  None where the
// display is not X or w is not on it; empty margins where no manager framed
// it (yet).  Qt learns a frame late under some managers and may keep an
// empty one it read before the manager framed the window.
struct ServerView {
    QRect outer;      // the frame's rectangle (w's own where not framed)
    QMargins margins; // from w's own area to the frame's edges
};

std::optional<ServerView> ServerFrame(const QWidget* w) {
#ifdef KV_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* handle = w->windowHandle();
    if (!x11 || !x11->connection() || !handle || !handle->handle() || !w->isVisible()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(w->winId());
    xcb_window_t top = window;
    xcb_window_t root = XCB_WINDOW_NONE;
    // A manager puts a frame or two between a window and the root; the cap
    // keeps an odd tree from holding the walk.
    for (int level = 0;; ++level) {
        if (level == 16) return std::nullopt;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!tree) return std::nullopt;
        const xcb_window_t parent = tree->parent;
        root = tree->root;
        free(tree);
        if (parent == root) break;
        if (parent == XCB_WINDOW_NONE) return std::nullopt;
        top = parent;
    }
    xcb_get_geometry_reply_t* frame = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    xcb_get_geometry_reply_t* own = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    std::optional<ServerView> view;
    if (frame && own && at) {
        // A window's x and y are those of its border's outer corner.
        const int left = at->dst_x - frame->x;
        const int topEdge = at->dst_y - frame->y;
        const int right = frame->x + frame->width + 2 * frame->border_width - (at->dst_x + own->width);
        const int bottom = frame->y + frame->height + 2 * frame->border_width - (at->dst_y + own->height);
        // Device pixels to the window's own.
        const qreal ratio = std::max<qreal>(handle->devicePixelRatio(), 1);
        const auto scaled = [ratio](int v) { return qRound(v / ratio); };
        if (left >= 0 && topEdge >= 0 && right >= 0 && bottom >= 0)
            view = ServerView{QRect(scaled(frame->x), scaled(frame->y),
                                    scaled(frame->width + 2 * frame->border_width),
                                    scaled(frame->height + 2 * frame->border_width)),
                              QMargins(scaled(left), scaled(topEdge), scaled(right), scaled(bottom))};
    }
    free(frame);
    free(own);
    free(at);
    return view;
#else
    (void)w;
    return std::nullopt;
#endif
}

// The frame the window system gave w, when it gave one: the X server's
// where it tells, else Qt's.
QMargins OwnFrame(const QWidget* w) {
    if (const std::optional<ServerView> server = ServerFrame(w)) return server->margins;
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Whether the window system takes w for a transient window (a dialog, a
// tool window) rather than a main one.
bool TransientKind(const QWidget* w) {
    switch (w->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false;
    }
}

bool Framed(const QWidget* w) {
    return w && w->isWindow() && w->isVisible() && !OwnFrame(w).isNull() &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// How long the first window is watched for its frame.
constexpr int kSettleMs = 2000;

// The helper objects of type T that w holds as direct children named name.
template <typename T> std::vector<T*> HelpersOf(const QWidget* w, const QString& name) {
    std::vector<T*> found;
    for (QObject* o : w->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly))
        if (auto* helper = dynamic_cast<T*>(o)) found.push_back(helper);
    return found;
}

// Watches a window for its first frame (see PlaceAgainOnFrameChange).  A
// frame that comes without moving the window's own area sends the window no
// event, so the watch also looks for a while after the window shows.
class FrameWatch : public QObject {
public:
    static inline bool s_placingAgain = false;

    FrameWatch(QWidget* window, const QRect& intended, std::function<void()> place)
        : QObject(window), m_window(window), m_intended(intended), m_place(std::move(place)) {
        setObjectName(QStringLiteral("kvFrameWatch"));
        window->installEventFilter(this);
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            Check();
            if (++m_polls >= kPolls) m_poll.stop();
        });
        if (window->isVisible()) m_poll.start();
    }

    // Ends the watch; the object goes once control is back in the event loop.
    void Stop() {
        if (m_stopped) return;
        m_stopped = true;
        m_poll.stop();
        setObjectName(QString());
        if (m_window) m_window->removeEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_window || m_stopped) return false;
        switch (e->type()) {
        case QEvent::Hide:
            Stop();
            break;
        case QEvent::Show:
            m_polls = 0;
            m_poll.start();
            Check();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            Check();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kPollMs = 50;
    static constexpr int kPolls = kSettleMs / kPollMs;

    void Check() {
        if (m_queued || m_stopped || !Framed(m_window)) return;
        // The first frame decides: at its place, the window is where it was
        // meant to be; anywhere else, it is placed once more.  Any move or
        // resize after that is the user's (or the program's own, which
        // places it as it likes) and is left alone.
        if (OuterRect(m_window) == m_intended) {
            Stop();
            return;
        }
        m_queued = true;
        // After the window system's event is through: moving the window
        // inside it would be undone by the rest of it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_stopped) return;
                // Ended first: the placement may start a watch of its own.
                Stop();
                if (!m_window || !m_window->isVisible()) return;
                // Once only: a window that cannot stand where it was meant
                // to would otherwise be placed forever.
                s_placingAgain = true;
                m_place();
                s_placingAgain = false;
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> m_window;
    QRect m_intended;
    std::function<void()> m_place;
    QTimer m_poll;
    int m_polls = 0;
    bool m_queued = false;
    bool m_stopped = false;
};

// Where the program put a dialog (its frame's corner) as it showed it, and
// whether it has stepped aside for a window since.  A window manager frames
// the dialog where the program asked: a dialog found anywhere else was moved
// by the user, and the program never moves it again.
class ProgramPlace : public QObject {
public:
    explicit ProgramPlace(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {
        setObjectName(QStringLiteral("kvProgramPlace"));
    }

    static ProgramPlace* Of(const QWidget* w) {
        const std::vector<ProgramPlace*> places =
            HelpersOf<ProgramPlace>(w, QStringLiteral("kvProgramPlace"));
        return places.empty() ? nullptr : places.front();
    }

    // The dialog shows at (its frame's corner): a fresh start.
    void ShownAt(QPoint at) {
        m_at = at;
        m_steppedAside = false;
    }

    // Whether the dialog may still step aside: not done yet since it showed,
    // and the dialog stands where the program put it.
    bool MayStepAside() const { return !m_steppedAside && m_dialog->pos() == m_at; }

    void StepAside(QPoint to) {
        m_at = to;
        m_steppedAside = true;
        MoveFrameTo(m_dialog, to);
    }

    // The program moved the dialog from to: where it stood where the
    // program put it, it still does.
    void MovedFrom(QPoint from, QPoint to) {
        if (m_at == from) m_at = to;
    }

private:
    QWidget* m_dialog;
    QPoint m_at;
    bool m_steppedAside = false;
};

} // namespace

QPoint ClampInto(QPoint at, QSize outer, const QRect& area) {
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    return at;
}

namespace {

// The four places of PlaceBeside (right of anchor, left, below, above), each
// with the size the window gets there, inside area.
std::array<QRect, 4> SidesOf(const QRect& anchor, QSize outer, const QRect& area, QSize minimum, int gap) {
    // Without a minimum the window keeps its size.
    const QSize least = minimum.isValid() && !minimum.isEmpty() ? minimum.boundedTo(outer) : outer;
    const int roomRight = area.right() - (anchor.right() + gap);
    const int roomLeft = (anchor.left() - gap) - area.left();
    const int roomBelow = area.bottom() - (anchor.bottom() + gap);
    const int roomAbove = (anchor.top() - gap) - area.top();

    // Each side with the size the window gets there and its corner.
    std::array<QRect, 4> sides;
    {
        const int w = std::clamp(roomRight, least.width(), outer.width());
        sides[0] = QRect(QPoint(anchor.right() + 1 + gap, anchor.top()), QSize(w, outer.height()));
    }
    {
        const int w = std::clamp(roomLeft, least.width(), outer.width());
        sides[1] = QRect(QPoint(anchor.left() - gap - w, anchor.top()), QSize(w, outer.height()));
    }
    {
        const int h = std::clamp(roomBelow, least.height(), outer.height());
        sides[2] = QRect(QPoint(anchor.left(), anchor.bottom() + 1 + gap), QSize(outer.width(), h));
    }
    {
        const int h = std::clamp(roomAbove, least.height(), outer.height());
        sides[3] = QRect(QPoint(anchor.left(), anchor.top() - gap - h), QSize(outer.width(), h));
    }
    for (QRect& r : sides)
        r.moveTopLeft(ClampInto(r.topLeft(), r.size(), area));
    return sides;
}

} // namespace

QRect PlaceBeside(const QRect& anchor, QSize outer, const QRect& area, QSize minimum, int gap) {
    const std::array<QRect, 4> sides = SidesOf(anchor, outer, area, minimum, gap);
    QRect best;
    qint64 bestCover = -1;
    for (const QRect& r : sides) {
        const QRect common = r.intersected(anchor);
        const qint64 cover = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (cover == 0) return r;
        if (bestCover < 0 || cover < bestCover) {
            best = r;
            bestCover = cover;
        }
    }
    // Nowhere without covering: the full size at the least covering place.
    best.setSize(outer);
    best.moveTopLeft(ClampInto(best.topLeft(), outer, area));
    return best;
}

namespace {

// The screen rectangles of the controls of w (see ControlRects) that only
// keeps.
std::vector<QRect> ControlRectsWhere(const QWidget* w, const std::function<bool(const QWidget*)>& only) {
    std::vector<const QWidget*> controls;
    if (!w) return {};
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w->window() || !c->isVisible() || c->focusPolicy() == Qt::NoFocus) continue;
        controls.push_back(c);
    }
    // A window not framed yet has its own area where its frame will be:
    // its controls show that much further in.
    const QMargins frame = !w->isWindow() || Framed(w) ? QMargins() : FrameMargins(w);
    const QPoint shift(frame.left(), frame.top());
    std::vector<QRect> rects;
    for (const QWidget* c : controls) {
        // A container (a window area, a scrolled page) holds controls of its
        // own: those count, not the container.
        const bool container = std::any_of(controls.begin(), controls.end(), [&](const QWidget* other) {
            return other != c && c->isAncestorOf(other);
        });
        if (!container && only(c)) rects.emplace_back(c->mapToGlobal(QPoint(0, 0)) + shift, c->size());
    }
    return rects;
}

} // namespace

std::vector<QRect> ControlRects(const QWidget* w) {
    return ControlRectsWhere(w, [](const QWidget*) { return true; });
}

std::vector<QRect> ListRects(const QWidget* w) {
    return ControlRectsWhere(w, [](const QWidget* c) {
        const auto* view = qobject_cast<const QAbstractItemView*>(c);
        // A table of values is a control of its own; a list is what a result
        // is made from.
        return view && !qobject_cast<const QTableView*>(c);
    });
}

std::vector<QRect> ControlAndTextRects(const QWidget* w) {
    std::vector<QRect> rects = ControlRects(w);
    if (!w) return rects;
    const QMargins frame = !w->isWindow() || Framed(w) ? QMargins() : FrameMargins(w);
    for (const QLabel* label : w->findChildren<QLabel*>())
        if (label->window() == w->window() && label->isVisible())
            rects.emplace_back(label->mapToGlobal(QPoint(0, 0)) + QPoint(frame.left(), frame.top()),
                               label->size());
    return rects;
}

std::vector<QRect> ExplainedControlRects(const QWidget* w) {
    const QMdiArea* windows = w ? w->findChild<QMdiArea*>() : nullptr;
    if (!windows) return {};
    const QMdiSubWindow* front = windows->activeSubWindow();
    std::vector<QRect> rects;
    for (const QMdiSubWindow* sub : windows->subWindowList()) {
        if (sub->isMinimized() || !sub->isVisible()) continue;
        const std::vector<QRect> own =
            sub == front ? ControlRects(sub) : ControlRectsWhere(sub, [](const QWidget* c) {
                return qobject_cast<const QAbstractButton*>(c) != nullptr;
            });
        rects.insert(rects.end(), own.begin(), own.end());
    }
    return rects;
}

QRect PlaceClearOf(const QRect& anchor, const std::vector<QRect>& controls, QSize outer, const QRect& area,
                   QSize minimum, int gap, const std::vector<QRect>& first) {
    const QRect beside = PlaceBeside(anchor, outer, area, minimum, gap);
    if (!beside.intersects(anchor)) return beside;
    const QSize least = minimum.isValid() && !minimum.isEmpty() ? minimum.boundedTo(outer) : outer;
    // The places tried: beside the anchor and beside each control, each side
    // narrowed to its room down to least, and the area's four corners.
    std::vector<QRect> tried{beside};
    const auto sides = [&](const QRect& r) {
        const int w1 = std::clamp(area.right() - (r.right() + gap), least.width(), outer.width());
        const int w2 = std::clamp((r.left() - gap) - area.left(), least.width(), outer.width());
        const int h1 = std::clamp(area.bottom() - (r.bottom() + gap), least.height(), outer.height());
        const int h2 = std::clamp((r.top() - gap) - area.top(), least.height(), outer.height());
        for (const int top : {r.top(), area.top(), area.bottom() + 1 - outer.height()}) {
            tried.emplace_back(QPoint(r.right() + 1 + gap, top), QSize(w1, outer.height()));
            tried.emplace_back(QPoint(r.left() - gap - w2, top), QSize(w2, outer.height()));
        }
        for (const int left : {r.left(), area.left(), area.right() + 1 - outer.width()}) {
            tried.emplace_back(QPoint(left, r.bottom() + 1 + gap), QSize(outer.width(), h1));
            tried.emplace_back(QPoint(left, r.top() - gap - h2), QSize(outer.width(), h2));
        }
    };
    sides(anchor);
    for (const QRect& c : controls)
        sides(c);
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        tried.emplace_back(corner, outer);
    // Each also at its least size, from the same corner: a gap between
    // controls that is smaller than the window either way.
    const size_t places = tried.size();
    for (size_t i = 0; i < places; ++i)
        if (tried[i].size() != least) tried.emplace_back(tried[i].topLeft(), least);
    const auto count = [](const std::vector<QRect>& rects, const QRect& r) {
        return int(
            std::count_if(rects.begin(), rects.end(), [&](const QRect& c) { return c.intersects(r); }));
    };
    QRect best;
    std::tuple<int, int, qint64, qint64> bestScore{};
    for (QRect r : tried) {
        r.setSize(r.size().boundedTo(area.size()));
        r.moveTopLeft(ClampInto(r.topLeft(), r.size(), area));
        const QRect common = r.intersected(anchor);
        const qint64 cover = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        const std::tuple<int, int, qint64, qint64> score{count(first, r), count(controls, r),
                                                         -qint64(r.width()) * r.height(), cover};
        if (best.isNull() || score < bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

QRect PlaceWholeClearOf(const QRect& anchor, const std::vector<QRect>& controls, QSize outer,
                        const QRect& area, QSize minimum, int gap) {
    const QRect whole = PlaceClearOf(anchor, controls, outer, area, outer, gap);
    if (whole.size() == outer.boundedTo(area.size()) &&
        std::none_of(controls.begin(), controls.end(), [&](const QRect& c) { return c.intersects(whole); }))
        return whole;
    return PlaceClearOf(anchor, controls, outer, area, minimum, gap);
}

namespace {

// How much of r lies under the program's other windows on the screen: all
// its shown top-level windows but anchor, window and the windows anchor
// lies in (the main window holds every form); where all is false, only the
// windows that stand apart: not anchor's own, nor the main window of the
// window area (which every window stands over).
qint64 CoveredByOthers(const QRect& r, const QWidget* anchor, const QWidget* window, bool all = true) {
    qint64 covered = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == window || w->isMinimized() ||
            (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        if (!all && ((qobject_cast<const QMainWindow*>(w) && w->findChild<QMdiArea*>()) ||
                     (w->parentWidget() && w->parentWidget()->window() == anchor)))
            continue;
        bool holdsAnchor = false;
        for (const QWidget* a = anchor; a && !holdsAnchor; a = a->parentWidget())
            holdsAnchor = a->window() == w;
        if (holdsAnchor) continue;
        const QRect under = r.intersected(OuterRect(w));
        if (!under.isEmpty()) covered += qint64(under.width()) * under.height();
    }
    return covered;
}

// The width of the widest band of area, tall high, that none of
// obstacles (with gap kept from each) lies in: the room the screen keeps for
// a further window.
int WidestFreeBand(const QRect& area, const std::vector<QRect>& obstacles, int tall, int gap) {
    std::vector<int> tops{area.top()};
    for (const QRect& o : obstacles)
        if (o.bottom() + gap + 1 > area.top() && o.bottom() + gap + 1 <= area.bottom())
            tops.push_back(o.bottom() + gap + 1);
    int widest = 0;
    for (const int top : tops) {
        // The lowest band from there holds the widest room.
        const int bottom = top + tall - 1;
        if (bottom > area.bottom()) continue;
        std::vector<std::pair<int, int>> across;
        for (const QRect& o : obstacles)
            if (o.top() - gap <= bottom && o.bottom() + gap >= top)
                across.emplace_back(o.left() - gap, o.right() + gap);
        std::sort(across.begin(), across.end());
        int from = area.left();
        for (const auto& [left, right] : across) {
            widest = std::max(widest, std::min(left, area.right() + 1) - from);
            from = std::max(from, right + 1);
        }
        widest = std::max(widest, area.right() + 1 - from);
    }
    return widest;
}

// The place for a window never narrowed (a table, every column in view; a
// calculator), at outer's width and lowered no lower than its least height,
// inside area: where below is true, below all of anchor's controls and
// texts (over the margin under its last row at most), else above all its
// controls (over its title bar and top margin at most); none where no such
// place is.
std::optional<QRect> WholeOverFreePart(const QWidget* anchor, const QWidget* window, QSize outer,
                                       const QRect& area, QSize minimum, int gap, bool below) {
    int lowest = minimum.isValid() && !minimum.isEmpty() ? minimum.height() : outer.height();
    if (window)
        lowest = std::min(lowest, std::max(window->minimumSizeHint().height(), window->minimumHeight()) +
                                      FrameExtra(FrameMargins(window)).height());
    const QSize least(outer.width(), std::clamp(lowest, 1, outer.height()));
    if (outer.width() > area.width()) return std::nullopt;
    // The room between its controls counts as theirs (a dialog shows other
    // options there for its other choices, and may grow them as they
    // change): only its title bar and margins, beyond all of them, may lie
    // under the window.
    QRect held;
    for (const QRect& c : (below ? ControlAndTextRects(anchor) : ControlRects(anchor)))
        held |= c;
    if (held.isNull()) return std::nullopt;
    // Below them, its title bar in view, where the user drags it (should
    // the dialog grow its options down, the window moves clear of them);
    // else above them, over its title bar.
    const int high = below ? std::min(area.bottom() - (held.bottom() + gap), outer.height())
                           : std::min(held.top() - gap - area.top(), outer.height());
    if (high < least.height()) return std::nullopt;
    const QSize size(outer.width(), high);
    const int top = below ? held.bottom() + 1 + gap : area.top();
    // Over the dialog's own windows there (a further table), where it hides
    // none of their title bars: at the dialog's left edge, else at either
    // edge of the area, else beside one of them; the one least over them.
    std::vector<QRect> others;
    for (const QWidget* w : anchor->findChildren<QWidget*>())
        if (w != window && w->isWindow() && w->isVisible() && !w->property(kGoesWithItsWork).toBool())
            others.push_back(OuterRect(w));
    const int step = std::max(window ? FrameMargins(window).top() : 0, 16);
    std::vector<int> xs{OuterRect(anchor).left(), area.left(), area.right() + 1 - size.width()};
    for (const QRect& o : others)
        xs.push_back(o.left() + step);
    std::optional<QRect> best;
    std::pair<bool, qint64> bestScore{};
    for (const int x : xs) {
        const QRect r(ClampInto(QPoint(x, top), size, area), size);
        if (!area.contains(r) || r.intersects(held)) continue;
        qint64 over = 0;
        for (const QRect& o : others) {
            const QRect under = r.intersected(o);
            over += qint64(under.width()) * under.height();
        }
        const std::pair<bool, qint64> score{TitleBarsHidden(r, others, step) == 0, -over};
        if (!best || score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

// The place for a window never narrowed (a table, every column in view),
// at outer's width and lowered no lower than lowest, inside area, clear of
// anchor (gap kept), its title bar included (where the user drags it):
// below, above or beside it.  The one that hides no title bar of anchor's
// other windows first (a further table cascades over the first, a title bar
// lower), then the tallest (up to outer's height), then the one least over
// those windows, then the nearest to anchor; none where no place is.
std::optional<QRect> WholeClearOfDialog(const QWidget* anchor, const QWidget* window, QSize outer,
                                        const QRect& area, int lowest, int gap) {
    if (outer.width() > area.width()) return std::nullopt;
    lowest = std::clamp(lowest, 1, outer.height());
    const QRect dialog = OuterRect(anchor);
    // The room between and below its controls counts as theirs: a dialog
    // shows other options there for its other choices.
    const std::vector<QRect> obstacles{dialog.adjusted(-gap, -gap, gap, gap)};
    std::vector<QRect> others;
    for (const QWidget* w : anchor->findChildren<QWidget*>())
        if (w != window && w->isWindow() && w->isVisible() && !w->property(kGoesWithItsWork).toBool())
            others.push_back(OuterRect(w));
    const int step = std::max(FrameMargins(window).top(), 16);
    std::vector<int> xs{area.left(), area.right() + 1 - outer.width(), dialog.left() - gap - outer.width(),
                        dialog.right() + 1 + gap};
    std::vector<int> ys{area.top(), dialog.bottom() + 1 + gap};
    for (const QRect& o : obstacles) {
        xs.push_back(o.right() + 1);
        xs.push_back(o.left() - outer.width());
        ys.push_back(o.bottom() + 1);
    }
    for (const QRect& o : others) {
        xs.push_back(o.left());
        ys.push_back(o.top() + step);
        ys.push_back(o.bottom() + 1 + gap);
    }
    const auto area2 = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    std::optional<QRect> best;
    std::tuple<bool, int, qint64, int> bestScore{};
    for (const int x : xs) {
        if (x < area.left() || x + outer.width() > area.right() + 1) continue;
        for (const int y : ys) {
            if (y < area.top() || y > area.bottom()) continue;
            int high = std::min(outer.height(), area.bottom() + 1 - y);
            bool blocked = false;
            for (const QRect& o : obstacles) {
                if (o.right() < x || o.left() >= x + outer.width()) continue;
                if (o.top() <= y && o.bottom() >= y) blocked = true;
                if (o.top() > y) high = std::min(high, o.top() - y);
            }
            if (blocked || high < lowest) continue;
            const QRect r(x, y, outer.width(), high);
            qint64 over = 0;
            for (const QRect& o : others)
                over += area2(r.intersected(o));
            const QPoint apart = r.center() - dialog.center();
            const std::tuple<bool, int, qint64, int> score{TitleBarsHidden(r, others, step) == 0, high, -over,
                                                           -apart.manhattanLength()};
            if (!best || score > bestScore) {
                best = r;
                bestScore = score;
            }
        }
    }
    return best;
}

// The height of area above all of obstacles (with gap kept from them).
int RoomAbove(const QRect& area, const std::vector<QRect>& obstacles, int gap) {
    int top = area.bottom() + 1 + gap;
    for (const QRect& o : obstacles)
        top = std::min(top, o.top());
    return std::max(0, top - gap - area.top());
}

} // namespace

QRect PlaceBesideMovingDialog(QWidget* anchor, const QWidget* window, QSize outer, const QRect& area,
                              QSize minimum, int gap, QSize narrowest) {
    // Never smaller than the window can be made, frame included.
    if (window && minimum.isValid())
        minimum = minimum
                      .expandedTo(window->minimumSize().expandedTo(window->minimumSizeHint()) +
                                  FrameExtra(FrameMargins(window)))
                      .boundedTo(outer);
    const QRect dialog = OuterRect(anchor);
    // The side of the dialog with room for the window at least's size that
    // lies least under the program's other windows (the help the user reads;
    // the dialog's own windows cascade on their side), the first in
    // PlaceBeside's order among those alike; none where no side has room.
    const auto clearSide = [&](QSize least) -> std::optional<QRect> {
        std::optional<QRect> best;
        qint64 bestUnder = 0;
        for (const QRect& r : SidesOf(dialog, outer, area, least, gap)) {
            if (r.intersects(dialog)) continue;
            const qint64 under = CoveredByOthers(r, anchor, window, false);
            if (!best || under < bestUnder) {
                best = r;
                bestUnder = under;
            }
        }
        return best;
    };
    // Whole beside the dialog where it stands.
    if (const std::optional<QRect> whole = clearSide(outer)) return *whole;
    // Where the dialog would step aside to, once, for its first result: the
    // edge of the area nearer it, all the room there is on its other side
    // for this window and any after it.
    // (A dialog placed for its windows as it showed stays there.)
    ProgramPlace* own =
        qobject_cast<QDialog*>(anchor) && anchor->isWindow() && !anchor->property(kStaysPut).toBool()
            ? ProgramPlace::Of(anchor)
            : nullptr;
    const int least =
        minimum.isValid() && !minimum.isEmpty() ? std::min(minimum.width(), outer.width()) : outer.width();
    const auto asideFor = [&](int leastWidth) -> std::optional<QRect> {
        if (!own || !own->MayStepAside() || dialog.width() + gap + leastWidth > area.width())
            return std::nullopt;
        const int toLeft = area.left() - dialog.left();
        const int toRight = area.right() + 1 - dialog.width() - dialog.left();
        const QRect left = dialog.translated(toLeft, 0);
        const QRect right = dialog.translated(toRight, 0);
        // Not under another window of ours that shows beside it (the help
        // on this dialog, a table of another): the side where it is hidden
        // least, else the nearer edge.
        const qint64 underLeft = CoveredByOthers(left, anchor, window);
        const qint64 underRight = CoveredByOthers(right, anchor, window);
        if (underLeft != underRight) return underLeft < underRight ? left : right;
        return -toLeft <= toRight ? left : right;
    };
    std::optional<QRect> aside = asideFor(least);
    const auto stepAside = [&](const QRect& place) {
        own->StepAside(aside->topLeft());
        return place;
    };
    // Whole beside the dialog stepped aside, rather than made smaller where
    // it stands: a chart narrowed or lowered says less.
    if (aside) {
        const QRect r = PlaceBeside(*aside, outer, area, outer, gap);
        if (!r.intersects(*aside)) return stepAside(r);
    }
    // Else made smaller, down to its least size, where the dialog stands,
    // unless the dialog stepped aside leaves it much more of its size.
    const auto size = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    const std::optional<QRect> side = clearSide(minimum);
    const QRect beside = side ? *side : PlaceBeside(dialog, outer, area, minimum, gap);
    const bool besideClear = side.has_value();
    if (aside) {
        const QRect r = PlaceBeside(*aside, outer, area, minimum, gap);
        if (!r.intersects(*aside) && (!besideClear || size(r) * 4 > size(beside) * 5)) return stepAside(r);
    }
    if (besideClear) return beside;
    // A window never narrowed (a table, every column in view) with no room
    // beside the dialog at its whole width stands whole in width below or
    // above it, lowered (it scrolls down), rather than narrowed: the dialog
    // steps aside to the top or the bottom of the area for it, once, where it
    // may; a dialog that stays put (placed for its windows as it showed)
    // leaves its first window the room it has there, down to a lower least
    // height (a further window cascades from the first, which that room
    // would not hold).
    if (minimum.isValid() && minimum.width() >= outer.width()) {
        if (own && own->MayStepAside() && dialog.height() + gap + minimum.height() <= area.height()) {
            std::optional<QRect> place;
            for (const int shift :
                 {area.top() - dialog.top(), area.bottom() + 1 - dialog.height() - dialog.top()}) {
                const QRect moved = dialog.translated(0, shift);
                const QRect r = PlaceBeside(moved, outer, area, minimum, gap);
                if (r.intersects(moved) || !area.contains(r) || r.width() < outer.width()) continue;
                if (!place || size(r) > size(*place)) {
                    place = r;
                    aside = moved;
                }
            }
            if (place) return stepAside(*place);
        }
        // (A window that goes with its work, a progress window, counts
        // only where told.)
        const auto firstWindow = [&](bool butGoing) {
            for (const QWidget* w : anchor->findChildren<QWidget*>())
                if (w != window && w->isWindow() && w->isVisible() &&
                    !(butGoing && w->property(kGoesWithItsWork).toBool()))
                    return false;
            return true;
        };
        // Whole in width clear of the dialog, its title bar included, the
        // tallest such place, lowered down to the least height it can
        // show where need be (it scrolls down), rather than narrowed with
        // columns out of view; a further window cascades over the first
        // there, a title bar lower.
        {
            const int lowest = window
                                   ? std::max(window->minimumSizeHint().height(), window->minimumHeight()) +
                                         FrameExtra(FrameMargins(window)).height()
                                   : kLeastLoweredTable;
            if (const std::optional<QRect> whole =
                    WholeClearOfDialog(anchor, window, outer, area, lowest, gap))
                return *whole;
        }
        if (!own && firstWindow(false)) {
            int lowest = kLeastLoweredTable;
            if (window)
                lowest = std::max(lowest, window->minimumSizeHint().height() +
                                              FrameExtra(FrameMargins(window)).height());
            const QSize lowered = QSize(outer.width(), lowest).boundedTo(outer);
            const QRect r = PlaceBeside(dialog, outer, area, lowered, gap);
            if (!r.intersects(dialog) && area.contains(r) && r.width() >= outer.width() &&
                r.height() >= lowered.height())
                return r;
        }
        // Whole in width over the part of the dialog that holds no control
        // (its title bar, a margin, the room below its buttons), lowered to
        // its least height where need be, rather than narrowed beside it with
        // columns out of view or put over its options, on a screen that
        // leaves little beside the dialog (where LeaveRoomBeside put it for
        // that); a further one there too, beside the first or over it, its
        // title bar in view.
        if (area.width() - dialog.width() - gap < kLeastBeside.width() * 3 / 2)
            for (const bool below : {true, false})
                if (const std::optional<QRect> whole =
                        WholeOverFreePart(anchor, window, outer, area, minimum, gap, below))
                    return *whole;
    }
    // No room beside it at that size either: narrowed further, down to
    // narrowest, beside the dialog (stepped aside), rather than over it.  A
    // place over the dialog that covers none of the controls it shows now
    // covers those it shows for another of its choices (a dialog shows the
    // options of the result chosen), and its texts.
    if (narrowest.isValid() && !narrowest.isEmpty()) {
        if (window)
            narrowest = narrowest.expandedTo(window->minimumSize().expandedTo(window->minimumSizeHint()) +
                                             FrameExtra(FrameMargins(window)));
        narrowest = narrowest.boundedTo(minimum.isValid() && !minimum.isEmpty() ? minimum : outer);
        const QRect near = PlaceBeside(dialog, outer, area, narrowest, gap);
        const bool nearClear = !near.intersects(dialog);
        aside = asideFor(std::min(narrowest.width(), outer.width()));
        if (aside) {
            const QRect r = PlaceBeside(*aside, outer, area, narrowest, gap);
            if (!r.intersects(*aside) && (!nearClear || size(r) * 4 > size(near) * 5)) return stepAside(r);
        }
        if (nearClear) return near;
    }
    // Where nothing beside it has room: clear of its lists first (the models
    // a result is made from), then of the fewest of its other controls.
    const std::vector<QRect> controls = ControlRects(anchor);
    const std::vector<QRect> lists = ListRects(anchor);
    const auto count = [](const std::vector<QRect>& rects, const QRect& r) {
        return int(
            std::count_if(rects.begin(), rects.end(), [&](const QRect& c) { return c.intersects(r); }));
    };
    // The place over the fewest of them with the dialog moved by shift (its
    // lists first), and how many it covers.
    const bool narrower = narrowest.isValid() && !narrowest.isEmpty();
    const auto clearOf = [&](int shift) {
        const QPoint by(shift, 0);
        std::vector<QRect> movedControls, movedLists;
        for (const QRect& c : controls)
            movedControls.push_back(c.translated(by));
        for (const QRect& c : lists)
            movedLists.push_back(c.translated(by));
        const QRect moved = dialog.translated(by);
        QRect place = PlaceClearOf(moved, movedControls, outer, area, minimum, gap, movedLists);
        std::pair<int, int> covers{count(movedLists, place), count(movedControls, place)};
        if (covers.second > 0 && narrower) {
            // Over the fewest of them, narrowed further where that covers fewer.
            const QRect narrowed =
                PlaceClearOf(moved, movedControls, outer, area, narrowest, gap, movedLists);
            const std::pair<int, int> narrowedCovers{count(movedLists, narrowed),
                                                     count(movedControls, narrowed)};
            if (narrowedCovers < covers) {
                place = narrowed;
                covers = narrowedCovers;
            }
        }
        return std::pair{place, covers};
    };
    auto [place, covers] = clearOf(0);
    if (covers.second == 0 || !own || !own->MayStepAside()) return place;
    // Some of them under it where the dialog stands: the dialog steps aside
    // to an edge of the area, once, where that leaves fewer of its controls
    // under the window (the room beside it is then the window's, which may
    // still overlap the part of the dialog that holds no controls).
    std::optional<QRect> to;
    for (const int shift : {area.left() - dialog.left(), area.right() + 1 - dialog.width() - dialog.left()}) {
        if (shift == 0) continue;
        const auto [r, c] = clearOf(shift);
        if (c < covers || (to && c == covers &&
                           CoveredByOthers(dialog.translated(shift, 0), anchor, window) <
                               CoveredByOthers(*to, anchor, window))) {
            place = r;
            covers = c;
            to = dialog.translated(shift, 0);
        }
    }
    if (to) own->StepAside(to->topLeft());
    return place;
}

void LeaveRoomBeside(QWidget* dialog, int room) {
    if (!dialog || !dialog->isWindow() || dialog->property(kStaysPut).toBool()) return;
    dialog->setProperty(kStaysPut, true);
    if (room <= 0) return;
    constexpr int kGap = 8;
    const QRect area = FreeScreenArea(dialog->parentWidget(), dialog);
    const QRect outer(dialog->pos(), dialog->size() + FrameExtra(FrameMargins(dialog)));
    const int left = outer.left() - kGap - area.left();
    const int right = area.right() - (outer.right() + kGap);
    const int atEdge = area.width() - outer.width() - kGap;
    if (std::max(left, right) >= room || atEdge <= std::max(left, right) || atEdge < kLeastBeside.width())
        return;
    // The nearer edge, the left one where both are as near.
    int x = left <= right ? area.left() : area.right() + 1 - outer.width();
    int y = outer.top();
    // A screen that leaves too little beside it for a wide result (a
    // laptop's 1024 x 768, where the relative discrepancies of a dozen
    // models take some 700 px): the edge and height where its
    // controls and title bar leave the widest room clear of them (a window
    // may stand over the part of the dialog that holds none, such as the
    // room below its buttons), then, for a dialog of results, the highest
    // room across the whole screen below or above it (a wide table, lowered,
    // clear of it), then the highest above its controls.
    if (atEdge < (room >= kRoomForResults ? kWideResult : kLeastBeside.width() * 3 / 2) &&
        outer.height() <= area.height()) {
        const std::vector<QRect> controls = ControlRects(dialog);
        const std::vector<QRect> texts = ControlAndTextRects(dialog);
        const int titleBar = FrameMargins(dialog).top();
        std::optional<std::tuple<int, int, int>> bestScore;
        for (const int cx : {x, area.left(), area.right() + 1 - outer.width()})
            for (const int cy : {y, area.top(), area.bottom() + 1 - outer.height()}) {
                const QPoint shift = QPoint(cx, cy) - outer.topLeft();
                std::vector<QRect> moved;
                for (const QRect& c : controls)
                    moved.push_back(c.translated(shift));
                const std::vector<QRect> clear = moved;
                // (A dialog of results only: one whose help alone opens
                // beside it keeps the room above its controls first.)
                const bool results = room >= kRoomForResults;
                if (titleBar > 0 && results) moved.emplace_back(cx, cy, outer.width(), titleBar);
                // (Below, a wide table may stand over the margin under its
                // last row of controls and texts.)
                int lowest = cy + outer.height() - 1;
                if (results) {
                    lowest = cy - 1;
                    for (const QRect& c : texts)
                        lowest = std::max(lowest, c.translated(shift).bottom());
                }
                const int across =
                    results ? std::max(cy - kGap - area.top(), area.bottom() - lowest - kGap) : 0;
                const std::tuple<int, int, int> score{
                    WidestFreeBand(area, moved, kLeastBeside.height(), kGap), across,
                    RoomAbove(area, clear, kGap)};
                if (!bestScore || score > *bestScore) {
                    bestScore = score;
                    x = cx;
                    y = cy;
                }
            }
    }
    MoveFrameTo(dialog, ClampInto(QPoint(x, y), outer.size(), area));
}

QMargins FrameMargins(const QWidget* w) {
    if (Framed(w)) return OwnFrame(w);
    // The frame of a framed window of w's kind: a window manager frames the
    // windows of a kind alike, but may frame the two kinds apart (one gives
    // dialogs no title bar).  Looked for each time, as the windows open and
    // close; a maximized window's last, as a manager may strip its borders.
    static std::array<std::optional<QMargins>, 2> lastSeen;
    const auto shownNow = [w](bool transient, bool maximized) -> std::optional<QMargins> {
        for (const QWidget* t : QApplication::topLevelWidgets())
            if (t != w && !t->windowFlags().testFlag(Qt::Popup) && !t->windowFlags().testFlag(Qt::ToolTip) &&
                bool(t->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == maximized &&
                TransientKind(t) == transient && Framed(t)) {
                if (maximized) return OwnFrame(t);
                lastSeen[transient ? 1 : 0] = OwnFrame(t);
                return lastSeen[transient ? 1 : 0];
            }
        return std::nullopt;
    };
    const bool transient = TransientKind(w);
    // Its own kind's shown now, else the other kind's (the best guess there
    // is), else the last seen, else a maximized window's.
    if (std::optional<QMargins> m = shownNow(transient, false)) return *m;
    if (std::optional<QMargins> m = shownNow(!transient, false)) return *m;
    for (const std::optional<QMargins>& m : lastSeen)
        if (m) return lastSeen[transient ? 1 : 0].value_or(*m);
    if (std::optional<QMargins> m = shownNow(transient, true)) return *m;
    if (std::optional<QMargins> m = shownNow(!transient, true)) return *m;
    return {};
}

QRect OuterRect(const QWidget* w) {
    // Where the X server has it: Qt may not have heard yet.
    if (const std::optional<ServerView> server = ServerFrame(w); server && !server->margins.isNull())
        return server->outer;
    if (Framed(w)) return w->frameGeometry();
    return {w->pos(), w->size() + FrameExtra(FrameMargins(w))};
}

QSize FrameExtra(const QMargins& frame) {
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void SetFrameGeometry(QWidget* w, const QRect& outer, const QMargins& frame) {
    const QSize inner = (outer - frame).size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    if (inner != w->size()) w->resize(inner);
    // A window's position is that of its frame.  Moved even where it stands:
    // a window never moved has no position of its own for the window
    // manager, which may then place it where it likes or ask the user to.
    MoveFrameTo(w, outer.topLeft());
}

void MoveFrameTo(QWidget* w, QPoint at) {
    w->move(at);
    if (QWindow* handle = w->windowHandle(); handle && w->isWindow()) handle->setFramePosition(at);
}

void PlaceAgainOnFrameChange(QWidget* window, const QRect& intended, std::function<void()> place) {
    if (FrameWatch::s_placingAgain) return;
    // One watch a window: a later placement replaces an earlier one's.
    for (FrameWatch* watch : HelpersOf<FrameWatch>(window, QStringLiteral("kvFrameWatch")))
        watch->Stop();
    new FrameWatch(window, intended, std::move(place));
}

namespace {

// place, beside anchor, moved up or down on its side clear of anchor's other
// windows (a result the calculator is asked about stays readable) where area
// has room for that; as it is where it has none, or where it covers anchor.
QRect ClearOfOtherWindows(const QRect& place, const QWidget* w, const QWidget* anchor, const QRect& area) {
    constexpr int kGap = 8;
    std::vector<QRect> others;
    for (const QWidget* t : QApplication::topLevelWidgets())
        if (t != w && t != anchor && t->isVisible() && t->parentWidget() &&
            t->parentWidget()->window() == anchor)
            others.push_back(OuterRect(t));
    const QRect owner = OuterRect(anchor);
    const auto clear = [&](const QRect& r) {
        return area.contains(r) && !r.intersects(owner) &&
               std::none_of(others.begin(), others.end(), [&](const QRect& o) { return r.intersects(o); });
    };
    if (clear(place) || place.intersects(owner)) return place;
    // The nearest free place above or below one of them.
    QRect best;
    for (const QRect& o : others)
        for (const int top : {o.bottom() + 1 + kGap, o.top() - kGap - place.height()}) {
            const QRect r = place.translated(0, top - place.top());
            if (clear(r) &&
                (best.isNull() || std::abs(r.top() - place.top()) < std::abs(best.top() - place.top())))
                best = r;
        }
    return best.isNull() ? place : best;
}

} // namespace

QRect PlaceWindow(QWidget* w, const QWidget* near, QSize inner, QSize leastInner, const ChoosePlace& choose) {
    const QRect area = FreeScreenArea(near, w);
    const QMargins frame = FrameMargins(w);
    // A window whose least size is larger than the free area scrolls its
    // controls where it can, rather than have them squeezed.
    const QSize room = (area.size() - FrameExtra(frame)).expandedTo(QSize(1, 1));
    if ((w->minimumWidth() > room.width() || w->minimumHeight() > room.height()) && ScrollPageOf(w)) {
        if (QLayout* layout = w->layout()) layout->activate();
        leastInner = leastInner.boundedTo(w->minimumSize());
        inner = inner.expandedTo(QSize(w->minimumWidth(), 0));
    }
    const QSize outer = (inner + FrameExtra(frame)).boundedTo(area.size());
    const QSize least = (leastInner + FrameExtra(frame)).boundedTo(outer);
    QRect place = choose(area, outer, least);
    place.setSize(place.size().boundedTo(area.size()));
    place.moveTopLeft(ClampInto(place.topLeft(), place.size(), area));
    // Nor may its least size keep it larger than the free area.
    if (w->minimumWidth() > room.width() || w->minimumHeight() > room.height())
        w->setMinimumSize(w->minimumSize().boundedTo(room));
    SetFrameGeometry(w, place, frame);
    return place;
}

void PlaceBesideParent(QWidget* w) {
    PlaceBesideWindow(w, w->parentWidget() ? w->parentWidget()->window() : nullptr);
}

void PlaceBesideWindow(QWidget* w, QWidget* anchor) {
    if (anchor == w) anchor = nullptr;
    // A dialog placed beside the window that asked for it stays there as it
    // shows: stepped to the screen's edge to leave room for its own help, it
    // would stand over the window that asked.
    if (anchor && qobject_cast<QDialog*>(w)) w->setProperty(kStaysPut, true);
    // Never sized yet: placed at the size it will show with.
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    PlaceWindow(w, anchor, w->size().expandedTo(w->minimumSizeHint()),
                w->minimumSizeHint().expandedTo(w->minimumSize()),
                [&](const QRect& area, QSize outer, QSize least) {
                    if (anchor)
                        return ClearOfOtherWindows(PlaceBesideMovingDialog(anchor, w, outer, area, least), w,
                                                   anchor, area);
                    QRect place(QPoint(), outer);
                    place.moveCenter(area.center());
                    return place;
                });
}

namespace {

// Set on a window that grew, until it is kept whole inside (KeepWholeInside).
const char* const kKeepWholeSoon = "kvKeepWholeSoon";

// Set on a native window from its show until it is first on the screen: a
// window manager may still be taking it in.
const char* const kAwaitingManager = "kvAwaitingManager";

// How long a window about to go waits for the window manager to take it in,
// and how often it looks.
constexpr int kTakenInMs = 1000;
constexpr int kTakenInPollMs = 5;

// Holds the program, for at most kTakenInMs, until the window manager has
// taken in window (shown a moment ago, never on the screen yet), which is
// about to be destroyed.  A manager that takes in a window already gone
// finds no position for it, and one (twm) then asks the user to place it,
// holding the whole display: every window of the program with it.  No
// events are let through meanwhile (the window is being destroyed); the X
// server alone is asked.
void HoldUntilTakenIn(const QWindow* window) {
#ifdef KV_HAVE_XCB
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->handle()) return;
    xcb_connection_t* c = x11->connection();
    const auto w = xcb_window_t(window->winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return;
    const xcb_window_t root = tree->root;
    free(tree);
    // A window manager, where one runs, redirects the root's children.
    xcb_get_window_attributes_reply_t* rootAttributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    const bool managed =
        rootAttributes && (rootAttributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    free(rootAttributes);
    if (!managed) return;
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    };
    const auto hasProperty = [c](xcb_window_t on, xcb_atom_t property) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, on, property, XCB_ATOM_ANY, 0, 0), nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        free(reply);
        return has;
    };
    // A manager that announces the extended window-manager hints places
    // every window itself, and takes back the state of a window withdrawn.
    if (hasProperty(root, atom("_NET_SUPPORTING_WM_CHECK"))) return;
    const xcb_atom_t wmState = atom("WM_STATE");
    // Taken in: framed (its parent is no longer the root) or given the
    // state a manager puts on every window it manages.
    const auto takenIn = [&] {
        bool framed = true;
        if (xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)) {
            framed = t->parent != root;
            free(t);
        }
        return framed || wmState == XCB_ATOM_NONE || hasProperty(w, wmState);
    };
    for (int waited = 0; waited < kTakenInMs && !takenIn(); waited += kTakenInPollMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kTakenInPollMs));
#else
    (void)window;
#endif
}

// Whether a window of type is one a window manager takes in and places
// (not a menu, a tip or a drop-down list).
bool ManagedType(Qt::WindowType type) {
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool ||
           type == Qt::SplashScreen;
}

// Watches the native windows as they show: a window sends itself its show
// event after the widget's own (where a dialog takes its place over its
// owner) and before the window system gets it.  And as they first come on
// the screen and are destroyed: a window shown a moment ago is destroyed
// only once the window manager has taken it in.
class PositionGuard : public QObject {
public:
    explicit PositionGuard(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("kvPositionGuard"));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const auto* resize = static_cast<QResizeEvent*>(e);
            const QSize was = resize->oldSize(), now = resize->size();
            if (w->isWindow() && w->isVisible() && was.isValid() &&
                (now.width() > was.width() || now.height() > was.height()))
                KeepWholeSoon(w);
            return false;
        }
        if (!o->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(o);
        if (e->type() == QEvent::Expose) {
            if (window->isExposed()) window->setProperty(kAwaitingManager, QVariant());
            return false;
        }
        if (e->type() == QEvent::PlatformSurface) {
            if (static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
                window->property(kAwaitingManager).toBool())
                HoldUntilTakenIn(window);
            return false;
        }
        if (e->type() != QEvent::Show) return false;
        if (window->isTopLevel() && !window->flags().testFlag(Qt::BypassWindowManagerHint) &&
            ManagedType(window->type()))
            window->setProperty(kAwaitingManager, true);
        QWidget* w = QWidget::find(window->winId());
        if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen) ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const Qt::WindowType type = w->windowType();
        if (!ManagedType(type)) return false;
        const bool dialog = type == Qt::Dialog || type == Qt::Sheet;
        // Its layout settled first: the size it shows with.
        if (QLayout* layout = w->layout()) layout->activate();
        if (!w->testAttribute(Qt::WA_Moved) && !dialog) {
            PlaceBesideParent(w);
        } else {
            // Where Qt put a dialog (over its owner), or the program put the
            // window: kept there, whole inside the free area.
            PlaceWindow(w, w->parentWidget(), w->size(), w->minimumSize(),
                        [w](const QRect&, QSize outer, QSize) { return QRect(w->pos(), outer); });
        }
        // The window's position, its frame's corner, told to the window
        // system as the window's own.  (A window moved before it had a native
        // window would otherwise carry none: Qt gives the window system the
        // position only of a native window moved.)
        window->setFramePosition(w->pos());
        if (dialog) {
            ProgramPlace* own = ProgramPlace::Of(w);
            (own ? own : new ProgramPlace(w))->ShownAt(w->pos());
        }
        return false;
    }

private:
    // Once the window grown a moment ago has its new size (its layout may
    // grow it in steps), KeepWholeInside.
    static void KeepWholeSoon(QWidget* w) {
        if (w->property(kKeepWholeSoon).toBool()) return;
        w->setProperty(kKeepWholeSoon, true);
        QTimer::singleShot(0, w, [w] {
            w->setProperty(kKeepWholeSoon, QVariant());
            KeepWholeInside(w);
        });
    }
};

} // namespace

void KeepWholeInside(QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible() || w->testAttribute(Qt::WA_DontShowOnScreen) ||
        (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) ||
        !ManagedType(w->windowType()))
        return;
    const QRect area = FreeScreenArea(w->parentWidget(), w);
    // At the size the window has now: the X server may not have it yet (a
    // window manager passes a new size on a moment later), and the window
    // would stay past the edge.
    QRect outer = OuterRect(w);
    outer.setSize(outer.size().expandedTo(w->size() + FrameExtra(FrameMargins(w))));
    if (area.contains(outer)) return;
    const QPoint from = w->pos();
    // Where it stands, moved in as little as it takes (its top left corner
    // in view where it is larger than the area: the program made it so).
    // Marked before it moves: without a window manager the window hears of
    // its move (and so do the windows placed beside it) within the move.
    const QPoint to = ClampInto(outer.topLeft(), outer.size(), area);
    w->setProperty(kMovedBackInside, to);
    MoveFrameTo(w, to);
    if (ProgramPlace* own = ProgramPlace::Of(w)) own->MovedFrom(from, w->pos());
}

void WaitUntilShown(QWidget* w, int maxMs) {
    QWindow* window = w && w->isWindow() && w->isVisible() ? w->windowHandle() : nullptr;
    // A minimized window is shown, and not exposed.
    if (!window || window->isExposed() || w->isMinimized() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (window->isExposed()) loop.quit();
    });
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void GiveEveryWindowAPosition() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QStringLiteral("kvPositionGuard"), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PositionGuard(app));
}

QRect FreeScreenArea(const QWidget* near, const QWidget* self) {
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (!main || main == self || !main->isVisible() || main->isMinimized()) continue;
        const QMenuBar* bar = main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
        if (!bar || !bar->isVisible() || bar->isNativeMenuBar()) continue;
        const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        // A bar across the top of the area pushes the area's top below it.
        if (barRect.intersects(area) && barRect.top() <= area.top() + area.height() / 4)
            area.setTop(std::max(area.top(), barRect.bottom() + 1));
    }
    return area;
}

int TitleBarsHidden(const QRect& r, const std::vector<QRect>& others, int step) {
    // A title bar is hidden where less of its length than a few buttons
    // shows beside r and the windows opened after it, each of which covers
    // it over more than half its height.
    const auto covers = [step](const QRect& w, const QRect& title) {
        const QRect under = w.intersected(title);
        return !under.isEmpty() && under.height() * 2 > step;
    };
    int hidden = 0;
    for (size_t i = 0; i < others.size(); ++i) {
        const QRect title(others[i].topLeft(), QSize(others[i].width(), step));
        if (!covers(r, title)) continue;
        std::vector<bool> shown(size_t(std::max(0, title.width())), true);
        const auto hide = [&](const QRect& w) {
            if (!covers(w, title)) return;
            const QRect under = w.intersected(title);
            for (int x = under.left(); x <= under.right(); ++x)
                shown[size_t(x - title.left())] = false;
        };
        for (size_t j = i + 1; j < others.size(); ++j)
            hide(others[j]);
        hide(r);
        if (std::count(shown.begin(), shown.end(), true) < 4 * step) ++hidden;
    }
    return hidden;
}

QRect CascadeClearOf(const QRect& placed, const std::vector<QRect>& others,
                     const std::vector<QRect>& controls, const QRect& area, QSize least, int step) {
    if (step <= 0) return placed;
    const auto titlesHidden = [&](const QRect& r) { return TitleBarsHidden(r, others, step); };
    // Right over another window (it would hide that window whole).
    const auto overAnother = [&](QPoint p) {
        return int(std::count_if(others.begin(), others.end(), [&](const QRect& o) {
            return (o.topLeft() - p).manhattanLength() < step / 2;
        }));
    };
    if (others.empty() || (titlesHidden(placed) == 0 && overAnother(placed.topLeft()) == 0)) return placed;
    const auto coversAControl = [&](const QRect& r) {
        return std::any_of(controls.begin(), controls.end(), [&](const QRect& c) { return c.intersects(r); });
    };
    // The cascade's next step: one title bar down from the newest window and
    // on the way the cascade went (right, unless the newest stepped left of
    // the one before), else back the other way.
    const QRect& newest = others.back();
    const int way = others.size() >= 2 && newest.left() < others[others.size() - 2].left() ? -1 : 1;
    const QPoint on = newest.topLeft() + QPoint(way * step, step);
    const QPoint back = newest.topLeft() + QPoint(-way * step, step);
    // Where the area holds no step on, the place nearest to it that hides
    // the fewest title bars: the cascade steps back, or starts over beside
    // the windows before it.  At the size placed (never larger than the
    // area) first, else at least.
    QRect best;
    std::tuple<int, int, int> bestScore;
    for (const QSize size : {placed.size().boundedTo(area.size()), least.boundedTo(placed.size())}) {
        if (size.width() > area.width() || size.height() > area.height()) continue;
        const int lastX = area.right() + 1 - size.width(), lastY = area.bottom() + 1 - size.height();
        // The places on the cascade's grid through the next step, and at the
        // area's edges.
        const auto lines = [step](int through, int first, int last) {
            std::vector<int> at{first, last};
            for (int v = through - (through - first) / step * step; v <= last; v += step)
                if (v >= first) at.push_back(v);
            return at;
        };
        for (const int x : lines(on.x(), area.left(), lastX))
            for (const int y : lines(on.y(), area.top(), lastY)) {
                const QRect r(QPoint(x, y), size);
                if (coversAControl(r)) continue;
                const QPoint p(x, y);
                // Right over another window last, then the fewest title
                // bars hidden; the step on before the step back where both
                // are as near.
                const std::tuple<int, int, int> score{
                    overAnother(p), titlesHidden(r),
                    std::min(2 * (p - on).manhattanLength(), 2 * (p - back).manhattanLength() + 1)};
                if (best.isNull() || score < bestScore) {
                    best = r;
                    bestScore = score;
                }
            }
        if (!best.isNull() && std::get<0>(bestScore) == 0 && std::get<1>(bestScore) == 0) return best;
    }
    return best.isNull() ? placed : best;
}

} // namespace kv
