#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kv {
namespace {

// The frame the window system gave w, when it gave one.
QMargins OwnFrame(const QWidget* w) {
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

bool Framed(const QWidget* w) {
    return w && w->isWindow() && w->isVisible() && !OwnFrame(w).isNull() &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// How long after the program places a window the window manager may still
// move it as it frames it.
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
        if (m_window->frameGeometry() == m_intended) {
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

// Where the program put a dialog, followed through the moves the window
// manager makes as it frames it: any other move is the user's, and a dialog
// the user moved is never moved by the program again.
class ProgramPlace : public QObject {
public:
    explicit ProgramPlace(QWidget* dialog) : QObject(dialog), m_dialog(dialog) {
        setObjectName(QStringLiteral("kvProgramPlace"));
        dialog->installEventFilter(this);
    }

    static ProgramPlace* Of(const QWidget* w) {
        const std::vector<ProgramPlace*> places =
            HelpersOf<ProgramPlace>(w, QStringLiteral("kvProgramPlace"));
        return places.empty() ? nullptr : places.front();
    }

    // The program puts the dialog at (its frame's corner); aside from home
    // to make room for the window aside (none where it simply places it).
    void PutAt(QPoint at, QPoint home = {}, const QWidget* aside = nullptr) {
        m_at = at;
        m_home = home;
        m_aside = aside;
        m_user = false;
        m_since.start();
    }

    // Where the dialog stood before it moved aside for window, if it did.
    std::optional<QPoint> HomeBefore(const QWidget* window) const {
        if (!window || m_aside != window) return std::nullopt;
        return m_home;
    }

    bool MovedByUser() {
        Follow();
        return m_user;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_dialog && e->type() == QEvent::Move) Follow();
        return false;
    }

private:
    void Follow() {
        if (m_user || m_dialog->pos() == m_at) return;
        if (!Framed(m_dialog) || m_since.elapsed() < kSettleMs)
            m_at = m_dialog->pos();
        else
            m_user = true;
    }

    QWidget* m_dialog;
    QPoint m_at;
    QPoint m_home;
    QPointer<const QWidget> m_aside;
    QElapsedTimer m_since;
    bool m_user = false;
};

} // namespace

QPoint ClampInto(QPoint at, QSize outer, const QRect& area) {
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    return at;
}

QRect PlaceBeside(const QRect& anchor, QSize outer, const QRect& area, QSize minimum, int gap) {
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
    QRect best;
    qint64 bestCover = -1;
    for (QRect r : sides) {
        r.moveTopLeft(ClampInto(r.topLeft(), r.size(), area));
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

QRect PlaceBesideMovingDialog(QWidget* anchor, const QWidget* window, QSize outer, const QRect& area,
                              QSize minimum, int gap) {
    const QRect dialog = anchor->frameGeometry();
    ProgramPlace* own =
        qobject_cast<QDialog*>(anchor) && anchor->isWindow() ? ProgramPlace::Of(anchor) : nullptr;
    if (own && own->MovedByUser()) own = nullptr;
    // Placed again (at the size its content asks for, or once framed), the
    // window is placed from where the dialog stood before it moved aside
    // for it: the dialog moves only as far as the window's last size needs.
    const std::optional<QPoint> before = own ? own->HomeBefore(window) : std::nullopt;
    const QRect home = before ? QRect(*before, dialog.size()) : dialog;
    QRect place = PlaceBeside(home, outer, area, minimum, gap);
    QRect target = home;
    // The window's width beside the dialog: its own, or as narrow as it may be.
    const int least =
        minimum.isValid() && !minimum.isEmpty() ? std::min(minimum.width(), outer.width()) : outer.width();
    const int width = std::min(outer.width(), area.width() - home.width() - gap);
    if (own && place.intersects(home) && width >= least && area.contains(home)) {
        // The window right of the dialog (the dialog moving left) or left of
        // it, whichever moves the dialog less.
        const int toLeft = area.right() + 1 - width - gap - home.width() - home.left();
        const int toRight = area.left() + width + gap - home.left();
        target = home.translated(-toLeft <= toRight ? toLeft : toRight, 0);
        place = PlaceBeside(target, outer, area, minimum, gap);
    }
    if (own && target != dialog) {
        own->PutAt(target.topLeft(), home.topLeft(), target == home ? nullptr : window);
        anchor->move(target.topLeft());
    }
    return place;
}

QMargins FrameMargins(const QWidget* w) {
    if (Framed(w)) return OwnFrame(w);
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (Framed(p->window())) return OwnFrame(p->window());
    for (const QWidget* t : QApplication::topLevelWidgets())
        if (t != w && !t->windowFlags().testFlag(Qt::Popup) && !t->windowFlags().testFlag(Qt::ToolTip) &&
            Framed(t))
            return OwnFrame(t);
    return {};
}

void SetFrameGeometry(QWidget* w, const QRect& outer, const QMargins& frame) {
    const QSize inner = (outer - frame).size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    if (inner != w->size()) w->resize(inner);
    // A window's position is that of its frame.  Moved even where it stands:
    // a window never moved has no position of its own for the window
    // manager, which may then place it where it likes or ask the user to.
    w->move(outer.topLeft());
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
            others.push_back(t->frameGeometry());
    const QRect owner = anchor->frameGeometry();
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

void PlaceBesideParent(QWidget* w) {
    PlaceBesideWindow(w, w->parentWidget() ? w->parentWidget()->window() : nullptr);
}

void PlaceBesideWindow(QWidget* w, QWidget* anchor) {
    if (anchor == w) anchor = nullptr;
    // Never sized yet: placed at the size it will show with.
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    const QRect area = FreeScreenArea(anchor, w);
    const QMargins frame = FrameMargins(w);
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize outer = (w->size().expandedTo(w->minimumSizeHint()) + extra).boundedTo(area.size());
    QRect place(QPoint(), outer);
    if (anchor) {
        const QSize least = (w->minimumSizeHint().expandedTo(w->minimumSize()) + extra).boundedTo(outer);
        place = ClearOfOtherWindows(PlaceBesideMovingDialog(anchor, w, outer, area, least), w, anchor, area);
    } else {
        place.moveCenter(area.center());
        place.moveTopLeft(ClampInto(place.topLeft(), outer, area));
    }
    SetFrameGeometry(w, place, frame);
    const QPointer<QWidget> self(w);
    const QPointer<QWidget> beside(anchor);
    PlaceAgainOnFrameChange(w, place, [self, beside] {
        if (self) PlaceBesideWindow(self, beside);
    });
}

namespace {

// Watches the native windows as they show: a window sends itself its show
// event after the widget's own (where a dialog takes its place over its
// owner) and before the window system gets it.
class PositionGuard : public QObject {
public:
    explicit PositionGuard(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("kvPositionGuard"));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(o);
        QWidget* w = QWidget::find(window->winId());
        if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen) ||
            (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const Qt::WindowType type = w->windowType();
        const bool dialog = type == Qt::Dialog || type == Qt::Sheet;
        if (!dialog && type != Qt::Window && type != Qt::Tool && type != Qt::SplashScreen) return false;
        if (!w->testAttribute(Qt::WA_Moved)) {
            if (dialog) {
                // Qt placed it over its owner: kept there, inside the screen.
                const QMargins frame = FrameMargins(w);
                const QSize outer =
                    w->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
                w->move(ClampInto(w->pos(), outer, FreeScreenArea(w->parentWidget(), w)));
            } else {
                PlaceBesideParent(w);
            }
        }
        // The window's position, its frame's corner, told to the window
        // system as the window's own.  (A window moved before it had a native
        // window would otherwise carry none: Qt gives the window system the
        // position only of a native window moved.)
        window->setFramePosition(w->pos());
        if (dialog) {
            ProgramPlace* own = ProgramPlace::Of(w);
            (own ? own : new ProgramPlace(w))->PutAt(w->pos());
        }
        return false;
    }
};

} // namespace

void WaitUntilShown(QWidget* w, int maxMs) {
    QWindow* window = w && w->isWindow() && w->isVisible() ? w->windowHandle() : nullptr;
    if (!window || window->isExposed() || w->testAttribute(Qt::WA_DontShowOnScreen)) return;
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

} // namespace kv
