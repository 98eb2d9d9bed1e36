#pragma once
// Where representations are written, and how they talk to the user.
//  - RepTable: a representation table window's content, the Qt-free report
//    table, with the window's preference texts (index 1..: titles and labels
//    of the layout; the user's preference set may have replaced them).
//  - RepGridSink: the batch results grid, written from its active row down.
//  - RepNotifier: refusal messages and the status-bar text.
//  - RepPace: how the writers of many points hear Cancel and show how far
//    they have come.
// The application supplies the real ones; tests supply recording ones.

#include <string>
#include <vector>

#include "core/EngineContext.h"
#include "platform/ReportTable.h"
#include "platform/StringTable.h"

namespace kv {

class RepTable {
public:
    // preferenceTexts[0] is the layout's key prefix, [i] text i.
    RepTable(ReportTable& table, std::vector<std::string> preferenceTexts)
        : m_table(table), m_prefs(std::move(preferenceTexts)) {}
    // The texts of a layout descriptor's defaults in the string table
    // (descriptor id + i), as a table window without a preference set has them.
    static std::vector<std::string> DefaultTexts(StringId descriptor);

    ReportTable& Table() { return m_table; }
    const ReportTable& Table() const { return m_table; }
    // Text i; empty for an index the layout does not have.
    const std::string& Pref(int index) const;
    // Text i into a cell, remembering which text it is.
    void SetPrefCell(int row, int col, int index) { m_table.SetPreferenceText(row, col, index, Pref(index)); }
    // The progress window the writing runs behind (null: none); the writers
    // step it and stop when its Cancel is pressed (RepPace).
    void SetProgress(ProgressSink* progress) { m_progress = progress; }
    ProgressSink* Progress() const { return m_progress; }

private:
    ReportTable& m_table;
    std::vector<std::string> m_prefs;
    ProgressSink* m_progress = nullptr;
};

// The pace of a writer that goes over many points (an empirical
// distribution's levels): every kRepPaceStride points of a pass it steps the
// progress sink and asks it whether Cancel was pressed.  Once Cancel is
// heard every later point answers false, so that each loop of the writer
// ends at its next point, and the caller throws the unfinished table away.
// Each pass over the points (the probability texts, the rows) is one phase
// of the progress window.  Without a sink it never stops and reports nothing.
inline constexpr int kRepPaceStride = 4096;
class RepPace {
public:
    RepPace() = default;
    explicit RepPace(ProgressSink* sink) : m_sink(sink) {}
    // A pass over n points begins; false when Cancel was heard.
    bool Pass(size_t n);
    // One more point of the pass; false once Cancel is heard.
    bool Point() {
        if (m_stopped) return false;
        return ++m_count < kRepPaceStride || Stride();
    }
    bool Stopped() const { return m_stopped; }

private:
    bool Stride();
    ProgressSink* m_sink = nullptr;
    int m_count = 0;
    bool m_stopped = false;
};

// What Copy of a representation window puts on the clipboard for a block of
// its table: the rows that hold text, one line each, from the row's first
// text cell to its last, without the empty margin cells before them and
// without the empty rows between blocks.  With tabs the cells of a line are
// separated by tabs (a tabbed representation's caption and value); without,
// they are padded to aligned columns and separated by a blank.  A cell's
// text is kept as written (its leading blanks are part of the syntax); only
// blanks at a line's end go.  Hidden rows and columns are left out.
std::string RepresentationCopyText(const ReportTable& table, const ReportBlock& block, bool tabs);

// The batch results grid as the grid writers see it.
class RepGridSink {
public:
    virtual ~RepGridSink() = default;
    virtual int ActiveRow() const = 0;
    virtual void SetActiveRow(int row) = 0;
    virtual void SetCellText(int row, int col, const std::string& text) = 0;
    // A cell that shows its text as a label (static text), not as an editable value.
    virtual void SetStaticCell(int row, int col) = 0;
    virtual void SetRedraw(bool on) = 0;
};

// A grid sink over a report table (the batch results table, and tests).
class ReportGridSink final : public RepGridSink {
public:
    explicit ReportGridSink(ReportTable& table, int activeRow = 1) : m_table(table), m_active(activeRow) {}
    int ActiveRow() const override { return m_active; }
    void SetActiveRow(int row) override { m_active = row; }
    void SetCellText(int row, int col, const std::string& text) override { m_table.SetText(row, col, text); }
    void SetStaticCell(int row, int col) override { m_table.SetStatic(row, col); }
    void SetRedraw(bool on) override { m_redraw = on; }
    bool RedrawOn() const { return m_redraw; }

private:
    ReportTable& m_table;
    int m_active;
    bool m_redraw = true;
};

// Message boxes and the status text, as representations need them.
class RepNotifier {
public:
    virtual ~RepNotifier() = default;
    virtual void Warning(const std::string& text) = 0;     // warning icon
    virtual void Information(const std::string& text) = 0; // information icon
    virtual void SetStatusText(StringId id) = 0;           // with the wait cursor
    virtual void ClearStatusText() = 0;
};

// The installed notifier.  Without one, the status texts go to the engine's
// status sink and messages are dropped.
RepNotifier& GetRepNotifier();
void SetRepNotifier(RepNotifier* notifier); // nullptr restores the default

// Installs a notifier for its lifetime and puts back the one before (a
// dialog's messages then have the dialog as their parent).
class ScopedRepNotifier {
public:
    explicit ScopedRepNotifier(RepNotifier& notifier);
    ~ScopedRepNotifier();
    ScopedRepNotifier(const ScopedRepNotifier&) = delete;
    ScopedRepNotifier& operator=(const ScopedRepNotifier&) = delete;

private:
    RepNotifier* m_previous;
};

} // namespace kv
