#pragma once
// Menus and accelerators of one kind of window, described as data and built
// once.  The main frame shows the set of the active window (its own set when
// no element window is active) and swaps sets on activation; windows of one
// kind share one set.  Every action carries its command id; the frame asks the
// command chain for the items' state just before a menu opens or a shortcut
// fires.

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <map>
#include <vector>

class QAction;
class QMenu;

namespace kv {

// One item: a command (id and text, "\t" before the shortcut text shown), a
// separator (id 0 and empty text) or a popup (items not empty).
struct MenuItem {
    int id = 0;
    QString text;
    std::vector<MenuItem> items;

    MenuItem() = default;
    MenuItem(int id_, QString text_) : id(id_), text(std::move(text_)) {}
    static MenuItem Separator() { return {}; }
    static MenuItem Popup(QString text, std::vector<MenuItem> items) {
        MenuItem m(0, std::move(text));
        m.items = std::move(items);
        return m;
    }
    bool IsSeparator() const { return id == 0 && text.isEmpty() && items.empty(); }
};

struct Accelerator {
    QKeySequence key;
    int id = 0;
};

struct MenuDesc {
    int id = 0;                   // the menu's resource number (2, 3, 285, ...)
    std::vector<MenuItem> popups; // the menu bar's entries
    std::vector<Accelerator> accelerators;
};

class CMenuSet : public QObject {
    Q_OBJECT
public:
    explicit CMenuSet(const MenuDesc& desc, QObject* parent = nullptr);
    ~CMenuSet() override;

    int Id() const { return m_nId; }
    // The menu bar's popups, in order.
    const std::vector<QMenu*>& Popups() const { return m_popups; }
    // The accelerator actions: not in any menu, added to the frame window
    // while the set is shown.
    const std::vector<QAction*>& AcceleratorActions() const { return m_accelerators; }
    // Every action of the set carrying id (menu items and accelerators).
    std::vector<QAction*> Actions(int id) const;
    // Every command id of the set, ascending.
    std::vector<int> CommandIds() const;
    // The popup whose title (without '&') is title, or nullptr.
    QMenu* FindPopup(const QString& title) const;

    // Greys an item until its update handler enables it again (start-up does
    // this for one data-analysis item).
    void SetInitiallyDisabled(int id);

signals:
    // An item or accelerator of the set was chosen.
    void commandTriggered(int id);
    // menu is about to open: its items' state is wanted now.
    void aboutToShowMenu(QMenu* menu);

private:
    QMenu* BuildPopup(const MenuItem& popup);
    QAction* MakeAction(int id, const QString& text, QObject* parent);

    int m_nId = 0;
    std::vector<QMenu*> m_popups;
    std::vector<QAction*> m_accelerators;
    std::multimap<int, QAction*> m_byId;
};

} // namespace kv
