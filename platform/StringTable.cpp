/*
 * Looks up program texts by number and fills numbered placeholders in them. The compiled-in rows
 * are copied on first use into a vector sorted by id; loading, existence checks and both id lists
 * read that one index, which stays constant afterwards. Substitution does not touch the index and
 * works on whatever text it is given.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <charconv>

namespace kv {
namespace {

struct Row {
    int id;
    const char* text;
};

constexpr Row kRows[] = {
#include "kv_string_rows.inc"
};

struct Index {
    std::vector<Row> rows;
    std::vector<int> duplicates;
    Index() : rows(std::begin(kRows), std::end(kRows)) {
        // The sort is stable, so rows sharing an id keep their order from kRows, and find()
        // returns the first of them.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
        // Equal ids are adjacent now; the check against the last entry lists an id once even when
        // three rows carry it.
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].id == rows[i - 1].id && (duplicates.empty() || duplicates.back() != rows[i].id))
                duplicates.push_back(rows[i].id);
    }
    const Row* find(int id) const {
        auto it =
            std::lower_bound(rows.begin(), rows.end(), id, [](const Row& r, int v) { return r.id < v; });
        return (it != rows.end() && it->id == id) ? &*it : nullptr;
    }
};

const Index& TheIndex() {
    static const Index index;
    return index;
}

template <typename Get> std::string Substitute(std::string_view text, size_t count, Get arg) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t j = i + 1;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            unsigned n = 0;
            auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + j, n);
            if (ec == std::errc() && n >= 1 && n <= count) {
                // The argument goes straight to the output and is not scanned again, so a "%1"
                // inside it stays literal.
                out += arg(n - 1);
                i = j;
                continue;
            }
            // With two arguments "%12" is copied whole, as is a number too large for unsigned.
            out.append(text.substr(i, j - i));
            i = j;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::string LoadString(StringId id) {
    const Row* r = TheIndex().find(id.value);
    return r ? std::string(r->text) : std::string();
}

bool HasString(StringId id) {
    return TheIndex().find(id.value) != nullptr;
}

std::vector<int> AllStringIds() {
    std::vector<int> ids;
    for (const Row& r : TheIndex().rows)
        if (ids.empty() || ids.back() != r.id) ids.push_back(r.id);
    return ids;
}

std::vector<int> DuplicateStringIds() {
    return TheIndex().duplicates;
}

std::string SubstitutePlaceholders(std::string_view text, std::initializer_list<std::string_view> args) {
    const std::string_view* a = args.begin();
    return Substitute(text, args.size(), [a](size_t k) { return a[k]; });
}

std::string SubstitutePlaceholders(std::string_view text, const std::vector<std::string>& args) {
    return Substitute(text, args.size(), [&args](size_t k) { return std::string_view(args[k]); });
}

} // namespace kv
