#include "platform/ui/ScrollingContent.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace kv {

CScrollingContent::CScrollingContent(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("kvScrollingContent"));
    // The window's own border is the only one: at its preferred size the
    // content fills the window as it did without scrolling.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    if (content) setWidget(content);
    // The content's controls take the keyboard, never the scroll area (which
    // still scrolls a control that gets it into view).
    setFocusPolicy(Qt::NoFocus);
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

bool CScrollingContent::focusNextPrevChild(bool next) {
    // A control hidden or disabled with the keyboard hands it on through
    // here; only one the user can see and use moves it on by the user's Tab.
    const QWidget* from = QApplication::focusWidget();
    const bool byUser = from && from->isVisible() && from->isEnabled();
    if (!QWidget::focusNextPrevChild(next)) return false;
    if (byUser)
        if (const QWidget* to = QApplication::focusWidget()) FollowFocus(to);
    return true;
}

void CScrollingContent::FollowFocus(const QWidget* control) {
    const QWidget* content = widget();
    if (!content || !content->isAncestorOf(control)) return;
    const QRect r(control->mapTo(content, QPoint(0, 0)), control->size());
    const QSize view = viewport()->size();
    constexpr int kMargin = 8;
    // Down or up just far enough to show it (from its top where it is higher
    // than the view).
    QScrollBar* down = verticalScrollBar();
    int y = down->value();
    if (r.bottom() + kMargin > y + view.height()) y = r.bottom() + kMargin - view.height() + 1;
    if (r.top() - kMargin < y) y = r.top() - kMargin;
    down->setValue(y);
    // Across: back at the left edge wherever the control shows from there.
    QScrollBar* across = horizontalScrollBar();
    int x = 0;
    if (r.right() + kMargin >= view.width()) x = std::min(r.right() + kMargin - view.width() + 1, r.left());
    across->setValue(x);
}

QWidget* CScrollingContent::ContentOf(QWidget* w) {
    auto* scroll = qobject_cast<CScrollingContent*>(w);
    return scroll && scroll->widget() ? scroll->widget() : w;
}

namespace {
const char* const kScrollablePage = "kvScrollablePage";
} // namespace

void MarkScrollablePage(QWidget* page) {
    page->setProperty(kScrollablePage, true);
}

bool ScrollPageOf(QWidget* window) {
    for (QWidget* page : window->findChildren<QWidget*>()) {
        if (!page->property(kScrollablePage).toBool() || page->window() != window) continue;
        // Scrolling already: the scroll area's viewport holds the page.
        QWidget* holder = page->parentWidget();
        if (holder && qobject_cast<CScrollingContent*>(holder->parentWidget())) return true;
        QLayout* layout = holder ? holder->layout() : nullptr;
        if (!layout) continue;
        auto* scroll = new CScrollingContent(nullptr);
        QLayoutItem* was = layout->replaceWidget(page, scroll);
        if (!was) {
            delete scroll;
            continue;
        }
        delete was;
        scroll->setWidget(page);
        // As wide as the page and its scroll bar: a window short of height
        // alone scrolls down, not across as well.
        scroll->setMinimumWidth(page->minimumSizeHint().width() +
                                scroll->verticalScrollBar()->sizeHint().width());
        scroll->show();
        layout->activate();
        return true;
    }
    return false;
}

} // namespace kv
