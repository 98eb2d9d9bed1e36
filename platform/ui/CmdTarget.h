#pragma once
// Commands.  Every menu item, accelerator and form button carries a command
// id.  A command travels along a chain of targets (the active form, its
// document, its frame, the main frame, the application) and the first target
// with a handler for the id takes it.  Before a menu opens or a shortcut
// fires, the same chain is asked for the item's state (enabled, checked,
// text); a command that no target handles is disabled.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kv {

// The state of one command's user-interface items, filled in by an update
// handler.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    int ID() const { return m_nID; }

    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(bool on = true) { m_bChecked = on; }
    void SetText(const QString& text) { m_text = text; }

    bool IsEnabled() const { return m_bEnabled; }
    bool IsChecked() const { return m_bChecked; }
    // The text an update handler set, if any.
    const std::optional<QString>& Text() const { return m_text; }

private:
    int m_nID;
    bool m_bEnabled = true;
    bool m_bChecked = false;
    std::optional<QString> m_text;
};

// Something that handles commands: a table of command handlers and update
// handlers by id (single ids or ranges).  Classes register their handlers in
// their constructors; a class with its own dispatch overrides the two virtuals.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler of id; false when this target has none.
    virtual bool OnCommand(int id);
    // Lets the update handler of ui.ID() fill ui; false when this target has
    // no update handler for it.
    virtual bool OnUpdateCommand(CCmdUI& ui);
    // True when this target has a command handler for id.
    virtual bool HasCommandHandler(int id) const;

protected:
    void OnCommandId(int id, std::function<void()> handler);
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateId(int id, std::function<void(CCmdUI&)> handler);
    void OnUpdateRange(int first, int last, std::function<void(CCmdUI&)> handler);

private:
    struct Range {
        int first, last;
    };
    template <typename F> using Table = std::vector<std::pair<Range, F>>;
    template <typename F> static const F* Find(const Table<F>& table, int id);

    Table<std::function<void(int)>> m_commands;
    Table<std::function<void(CCmdUI&)>> m_updates;
};

// Routing over a chain of targets (nullptr entries are skipped).
bool RouteCommand(const std::vector<CCmdTarget*>& chain, int id);
// The state of id along the chain: the first update handler decides; without
// one, the command is enabled when some target handles it and disabled when
// none does.
CCmdUI RouteCommandState(const std::vector<CCmdTarget*>& chain, int id);

} // namespace kv
