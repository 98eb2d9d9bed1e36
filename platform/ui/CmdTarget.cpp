/*
 * Keeps a target's handlers in two tables of id ranges, one for commands and one for updates, and
 * searches them from the newest entry back. A single id is stored as a range of one, so the same
 * search serves both kinds of registration. The routing functions walk a chain in order and stop
 * at the first target that answers.
 */
#include "platform/ui/CmdTarget.h"

namespace kv {

// The result points into the table's vector, and a later registration may invalidate it. With 10
// to 20 registered first and 15 to 15 after it, id 15 gets the second handler and 16 the first.
template <typename F> const F* CCmdTarget::Find(const Table<F>& table, int id) {
    // Later registrations win, so a derived class can replace its base's handler.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (id >= it->first.first && id <= it->first.last) return &it->second;
    return nullptr;
}

bool CCmdTarget::OnCommand(int id) {
    if (const auto* h = Find(m_commands, id)) {
        // A copy: the handler may re-register handlers of this target.
        auto f = *h;
        f(id);
        return true;
    }
    return false;
}

bool CCmdTarget::OnUpdateCommand(CCmdUI& ui) {
    if (const auto* h = Find(m_updates, ui.ID())) {
        auto f = *h;
        f(ui);
        return true;
    }
    return false;
}

bool CCmdTarget::HasCommandHandler(int id) const {
    return Find(m_commands, id) != nullptr;
}

void CCmdTarget::OnCommandId(int id, std::function<void()> handler) {
    m_commands.push_back({{id, id}, [h = std::move(handler)](int) { h(); }});
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    m_commands.push_back({{first, last}, std::move(handler)});
}

void CCmdTarget::OnUpdateId(int id, std::function<void(CCmdUI&)> handler) {
    m_updates.push_back({{id, id}, std::move(handler)});
}

void CCmdTarget::OnUpdateRange(int first, int last, std::function<void(CCmdUI&)> handler) {
    m_updates.push_back({{first, last}, std::move(handler)});
}

bool RouteCommand(const std::vector<CCmdTarget*>& chain, int id) {
    for (CCmdTarget* t : chain)
        if (t && t->OnCommand(id)) return true;
    return false;
}

CCmdUI RouteCommandState(const std::vector<CCmdTarget*>& chain, int id) {
    CCmdUI ui(id);
    for (CCmdTarget* t : chain)
        if (t && t->OnUpdateCommand(ui)) return ui;
    bool handled = false;
    for (CCmdTarget* t : chain)
        if (t && t->HasCommandHandler(id)) {
            handled = true;
            break;
        }
    // A new CCmdUI starts enabled, so the command has to be disabled explicitly when the second
    // pass found no handler.
    ui.Enable(handled);
    return ui;
}

} // namespace kv
