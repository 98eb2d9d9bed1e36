/*
 * Turns a block of a report table into plain text for copying, lets long writers report progress
 * and hear Cancel, and holds the notifier that representations talk to. Copying takes two passes,
 * because column widths are known only once the block's rows are read. The notifier is one shared
 * pointer: null selects the built-in default, and a scoped object swaps it and later puts back
 * what it found.
 */
#include "simrep/RepSinks.h"

#include <algorithm>
#include <utility>

#include "core/EngineContext.h"
#include "platform/Preferences.h"

namespace kv {
namespace {
class DefaultNotifier final : public RepNotifier {
public:
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    void SetStatusText(StringId id) override { GetStatusTextSink().SetStatusText(id); }
    void ClearStatusText() override { GetStatusTextSink().ClearStatusText(); }
};

DefaultNotifier g_defaultNotifier;
RepNotifier* g_notifier = nullptr;
} // namespace

// Slot 0 takes the prefix so that text i sits at index i, as Pref expects. A descriptor that does
// not parse gives an empty list, and Pref then answers with an empty text.
std::vector<std::string> RepTable::DefaultTexts(StringId descriptor) {
    LayoutDescriptor d;
    if (!ParseLayoutDescriptor(LoadString(descriptor), d)) return {};
    std::vector<std::string> texts;
    texts.reserve(size_t(d.nS) + 1);
    texts.push_back(d.prefix);
    for (int i = 1; i <= d.nS; ++i)
        texts.push_back(LoadString(d.FirstTextId(descriptor) + (i - 1)));
    return texts;
}

// A stop heard earlier is kept, so a cancelled pace refuses later passes too. The phase length is
// the stride count rounded up: 10000 points give (10000 + 4095) / 4096 = 3.
bool RepPace::Pass(size_t n) {
    m_count = 0;
    if (!m_sink || m_stopped) return !m_stopped;
    m_stopped = m_sink->Cancelled();
    if (!m_stopped) m_sink->Start(static_cast<int>((n + kRepPaceStride - 1) / kRepPaceStride));
    return !m_stopped;
}

// The count restarts even without a sink, so it cannot grow past the stride.
bool RepPace::Stride() {
    m_count = 0;
    if (!m_sink) return true;
    m_sink->Step();
    m_stopped = m_sink->Cancelled();
    return !m_stopped;
}

const std::string& RepTable::Pref(int index) const {
    static const std::string kEmpty;
    return index >= 0 && size_t(index) < m_prefs.size() ? m_prefs[size_t(index)] : kEmpty;
}

namespace {
bool Blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

// A cell's own tab or line break would cut the line.
std::string FlatCell(std::string s) {
    std::replace_if(
        s.begin(), s.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
    return s;
}

// The characters of a UTF-8 text (for aligned columns).
size_t Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

std::string RepresentationCopyText(const ReportTable& table, const ReportBlock& requested, bool tabs) {
    ReportBlock b = requested;
    b.row2 = std::min(b.row2, table.Rows());
    b.col2 = std::min(b.col2, table.Cols());
    if (b.IsEmpty()) return {};
    // Each line: the row's visible cells from its first text to its last.
    struct Line {
        std::vector<std::pair<int, std::string>> cells; // column, text
    };
    std::vector<Line> lines;
    std::vector<size_t> width(size_t(b.col2 + 1), 0);
    for (int r = b.row1; r <= b.row2; ++r) {
        if (table.RowHidden(r)) continue;
        Line line;
        size_t kept = 0;
        for (int c = b.col1; c <= b.col2; ++c) {
            if (table.ColHidden(c)) continue;
            std::string text = FlatCell(table.Text(r, c));
            // Blank cells after the first text stay, since another text may follow; kept then cuts
            // the tail, so blank, A, blank, B, blank ends as three cells.
            if (line.cells.empty() && Blank(text)) continue;
            line.cells.emplace_back(c, std::move(text));
            if (!Blank(line.cells.back().second)) kept = line.cells.size();
        }
        if (kept == 0) continue;
        line.cells.resize(kept);
        // The last cell is not measured: nothing is padded after it, so a long final value does
        // not widen its column.
        for (size_t i = 0; i + 1 < line.cells.size(); ++i) {
            const auto& [c, text] = line.cells[i];
            width[size_t(c)] = std::max(width[size_t(c)], Chars(text));
        }
        lines.push_back(std::move(line));
    }
    std::string out;
    for (const Line& line : lines) {
        if (!out.empty()) out += '\n';
        std::string text;
        for (size_t i = 0; i < line.cells.size(); ++i) {
            const auto& [c, cell] = line.cells[i];
            if (i > 0) text += tabs ? '\t' : ' ';
            text += cell;
            // The unsigned difference cannot wrap, because each cell padded here was measured in
            // the first pass.
            if (!tabs && i + 1 < line.cells.size()) text.append(width[size_t(c)] - Chars(cell), ' ');
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text;
    }
    return out;
}

RepNotifier& GetRepNotifier() {
    return g_notifier ? *g_notifier : g_defaultNotifier;
}
void SetRepNotifier(RepNotifier* notifier) {
    g_notifier = notifier;
}

ScopedRepNotifier::ScopedRepNotifier(RepNotifier& notifier) : m_previous(g_notifier) {
    g_notifier = &notifier;
}
ScopedRepNotifier::~ScopedRepNotifier() {
    g_notifier = m_previous;
}

} // namespace kv
