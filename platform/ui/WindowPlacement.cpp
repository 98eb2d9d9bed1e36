#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <array>

namespace kv {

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
