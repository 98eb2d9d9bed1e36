/*
 * Keeps layout items paired with rectangles in reference units and turns those rectangles into
 * pixels whenever Qt hands the layout an area. Items enter through AddWidgetAt or addItem, and
 * setGeometry scales and places them. minimumSize runs the same scaling backwards, from the pixels
 * a control needs to the area that gives them.
 */
#include "platform/ui/ScaledLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidgetItem>

#include <algorithm>
#include <cmath>

namespace kv {

// A size of zero or less becomes 1, since ScaleX and ScaleY divide by it.
CScaledLayout::CScaledLayout(int referenceWidth, int referenceHeight, QWidget* parent)
    : QLayout(parent), m_refWidth(referenceWidth > 0 ? referenceWidth : 1),
      m_refHeight(referenceHeight > 0 ? referenceHeight : 1) {
    setContentsMargins(0, 0, 0, 0);
}

CScaledLayout::~CScaledLayout() {
    // The layout owns the item wrappers; deleting a QWidgetItem leaves its widget to the parent
    // widget.
    for (Entry& e : m_items)
        delete e.item;
}

void CScaledLayout::AddWidgetAt(QWidget* w, const QRect& rect) {
    addChildWidget(w);
    m_items.push_back({new QWidgetItem(w), rect});
    invalidate();
}

void CScaledLayout::addItem(QLayoutItem* item) {
    // With a null rectangle the item is held and counted, but setGeometry never places it.
    m_items.push_back({item, QRect()});
}

QLayoutItem* CScaledLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<size_t>(index)].item : nullptr;
}

QLayoutItem* CScaledLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = m_items[static_cast<size_t>(index)].item;
    // From here the caller owns the item, and later indexes move down by one.
    m_items.erase(m_items.begin() + index);
    return item;
}

double CScaledLayout::ScaleX() const {
    return geometry().width() / double(m_refWidth);
}

double CScaledLayout::ScaleY() const {
    return geometry().height() / double(m_refHeight);
}

QSize CScaledLayout::sizeHint() const {
    // Two pixels per unit across, a little more down: enough for a button's text.
    return {2 * m_refWidth, 2 * m_refHeight + m_refHeight / 4};
}

QSize CScaledLayout::minimumSize() const {
    double width = 0, height = 0;
    for (const Entry& e : m_items) {
        const QWidget* w = e.item->widget();
        // Skipping empty rectangles also keeps the divisions below from dividing by zero.
        if (e.rect.isEmpty() || !w) continue;
        const bool combo = qobject_cast<const QComboBox*>(w);
        if (!combo && !qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLabel*>(w) &&
            !qobject_cast<const QLineEdit*>(w))
            continue;
        // Hidden ones too: they show at the same scale.
        const QSize hint = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
        // A hint of 90 pixels on a rectangle 60 units wide, in a space 340 wide, asks for 90 * 340
        // / 60 = 510 pixels.
        width = std::max(width, hint.width() * double(m_refWidth) / e.rect.width());
        // A combo box's rectangle includes its list; the box keeps its height.
        if (!combo) height = std::max(height, hint.height() * double(m_refHeight) / e.rect.height());
    }
    const QMargins m = contentsMargins();
    return QSize(int(std::ceil(width)), int(std::ceil(height))) +
           QSize(m.left() + m.right(), m.top() + m.bottom());
}

void CScaledLayout::setGeometry(const QRect& r) {
    // Must come first: it stores r, which ScaleX and ScaleY read back through geometry().
    QLayout::setGeometry(r);
    const double sx = ScaleX(), sy = ScaleY();
    for (const Entry& e : m_items) {
        if (e.rect.isNull()) continue;
        QWidget* w = e.item->widget();
        int height = int(e.rect.height() * sy);
        // For an item without a widget the cast gives null, so w is not dereferenced.
        if (qobject_cast<QComboBox*>(w)) height = w->sizeHint().height();
        const QRect placed(r.left() + int(e.rect.left() * sx), r.top() + int(e.rect.top() * sy),
                           int(e.rect.width() * sx), height);
        // Hidden widgets are placed too, so that they stand right when shown.
        if (w)
            w->setGeometry(placed);
        else
            e.item->setGeometry(placed);
    }
}

} // namespace kv
