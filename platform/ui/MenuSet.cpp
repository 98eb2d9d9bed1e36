/*
 * Turns a menu description into Qt popups and accelerator actions once, in the constructor.
 * BuildPopup calls itself for nested items, and MakeAction files each command's action under its
 * id and forwards its trigger as commandTriggered, so a menu item and a shortcut with one id look
 * alike to the receiver.
 */
#include "platform/ui/MenuSet.h"

#include <QAction>
#include <QMenu>

namespace kv {

CMenuSet::CMenuSet(const MenuDesc& desc, QObject* parent) : QObject(parent), m_nId(desc.id) {
    setObjectName(QStringLiteral("menu%1").arg(desc.id));
    for (const MenuItem& p : desc.popups)
        m_popups.push_back(BuildPopup(p));
    for (const Accelerator& a : desc.accelerators) {
        QAction* act = MakeAction(a.id, QString(), this);
        act->setShortcut(a.key);
        act->setShortcutContext(Qt::WindowShortcut);
        m_accelerators.push_back(act);
    }
}

// The popups have no Qt parent (a menu bar never owns what it shows), so the
// set deletes them.
CMenuSet::~CMenuSet() {
    // Only top-level popups are listed here; a nested one is its parent menu's child and goes with
    // it.
    for (QMenu* m : m_popups)
        delete m;
}

QMenu* CMenuSet::BuildPopup(const MenuItem& popup) {
    auto* menu = new QMenu(popup.text);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { emit aboutToShowMenu(menu); });
    for (const MenuItem& item : popup.items) {
        if (!item.items.empty()) {
            QMenu* sub = BuildPopup(item);
            // The flags are passed on because setParent with a parent alone clears the window
            // type, and the submenu would stop being a popup.
            sub->setParent(menu, sub->windowFlags());
            menu->addMenu(sub);
        } else if (item.IsSeparator()) {
            menu->addSeparator();
        } else {
            menu->addAction(MakeAction(item.id, item.text, menu));
        }
    }
    return menu;
}

QAction* CMenuSet::MakeAction(int id, const QString& text, QObject* parent) {
    auto* act = new QAction(text, parent);
    act->setData(id);
    act->setObjectName(QStringLiteral("cmd%1").arg(id));
    connect(act, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    m_byId.emplace(id, act);
    return act;
}

std::vector<QAction*> CMenuSet::Actions(int id) const {
    std::vector<QAction*> out;
    auto [b, e] = m_byId.equal_range(id);
    for (auto it = b; it != e; ++it)
        out.push_back(it->second);
    return out;
}

std::vector<int> CMenuSet::CommandIds() const {
    std::vector<int> ids;
    // Equal ids stand side by side in the multimap, so comparing with the last one suffices: 5, 5,
    // 9 gives 5, 9.
    for (const auto& [id, act] : m_byId)
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    return ids;
}

QMenu* CMenuSet::FindPopup(const QString& title) const {
    for (QMenu* m : m_popups) {
        QString t = m->title();
        // "&File" is thus found as "File".
        t.remove(QLatin1Char('&'));
        if (t == title) return m;
    }
    return nullptr;
}

void CMenuSet::SetInitiallyDisabled(int id) {
    for (QAction* a : Actions(id))
        a->setEnabled(false);
}

} // namespace kv
