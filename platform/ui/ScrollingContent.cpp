#include "platform/ui/ScrollingContent.h"

#include <QLayout>
#include <QScrollBar>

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
