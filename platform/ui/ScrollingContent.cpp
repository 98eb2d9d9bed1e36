#include "platform/ui/ScrollingContent.h"

namespace kv {

CScrollingContent::CScrollingContent(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("kvScrollingContent"));
    // The window's own border is the only one: at its preferred size the
    // content fills the window as it did without scrolling.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The content's controls take the keyboard, never the scroll area (which
    // still scrolls a control that gets it into view).
    setFocusPolicy(Qt::NoFocus);
    setWidget(content);
}

QSize CScrollingContent::sizeHint() const {
    // QScrollArea bounds its hint to a few dozen lines of text; the window
    // asks for the whole content.
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const QMargins m = contentsMargins();
    return content->sizeHint().expandedTo(content->minimumSize()) +
           QSize(m.left() + m.right(), m.top() + m.bottom());
}

QWidget* CScrollingContent::ContentOf(QWidget* w) {
    auto* scroll = qobject_cast<CScrollingContent*>(w);
    return scroll && scroll->widget() ? scroll->widget() : w;
}

const QWidget* CScrollingContent::ContentOf(const QWidget* w) {
    const auto* scroll = qobject_cast<const CScrollingContent*>(w);
    return scroll && scroll->widget() ? scroll->widget() : w;
}

} // namespace kv
