#pragma once
// A layout that places each widget at a rectangle given in a reference space
// (the layout strings of the element windows: left, top, width and height in
// a 340 by 240 space), scaled to the area the layout manages.  A combo box
// keeps its own height: its rectangle includes the drop-down list.

#include <QLayout>
#include <QRect>

#include <vector>

namespace kv {

class CScaledLayout : public QLayout {
    Q_OBJECT
public:
    CScaledLayout(int referenceWidth, int referenceHeight, QWidget* parent = nullptr);
    ~CScaledLayout() override;

    // Adds w (reparented to the layout's widget) at rect in reference units.
    void AddWidgetAt(QWidget* w, const QRect& rect);
    // Pixels per reference unit.
    double ScaleX() const;
    double ScaleY() const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QSize sizeHint() const override;
    // The least size at which every control that shows a text (a button, a
    // box, a label, a field) gets at least its size hint, so that its text
    // is whole; lists, edits and frames follow the scale.
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect rect;
    };
    std::vector<Entry> m_items;
    int m_refWidth, m_refHeight;
};

} // namespace kv
