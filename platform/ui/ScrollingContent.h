#pragma once
// A window's content that scrolls where the window has less room than it
// needs: the content is shown at the window's size down to its least size
// (its minimum size, where every control is whole) and keeps that size
// below it, with scroll bars to reach the rest.  The frames of the element
// and project windows hold their forms in one, so that Tile, Cascade or a
// small screen never squeeze a form's controls over one another.

#include <QScrollArea>

namespace kv {

class CScrollingContent : public QScrollArea {
    Q_OBJECT
public:
    // Takes content (where given), whose minimum size is the least it may
    // be shown at.
    explicit CScrollingContent(QWidget* content, QWidget* parent = nullptr);

    // The content's whole preferred size: a window sized to this shows it
    // without scroll bars.
    QSize sizeHint() const override;

    // The content held by w where w is a scrolling content, else w itself.
    static QWidget* ContentOf(QWidget* w);

protected:
    // The keyboard moved on by the user (Tab) brings its control into view,
    // up or down; across only where the control lies past the view's width
    // from the content's left edge, which otherwise stays in view (the texts
    // a form begins at its left read whole).  The keyboard moved on by the
    // program, from a control it hides or disables (a page turned, a mode
    // changed), scrolls nothing.
    bool focusNextPrevChild(bool next) override;

private:
    void FollowFocus(const QWidget* control);
};

// Marks page, a widget in its window's layout that holds the window's
// controls (all but its button column), as the part that scrolls should the
// window have less room than the page needs.
void MarkScrollablePage(QWidget* page);

// Where window holds a marked page that does not scroll yet, puts the page
// into a scrolling content in its place, so that the window can be made
// smaller than the page without squeezing its controls.  Whether window
// scrolls its page now.
bool ScrollPageOf(QWidget* window);

} // namespace kv
