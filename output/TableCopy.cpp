#include "output/TableCopy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/NumberText.h"

namespace kv {

namespace {

const char kHalf[] = "\xC2\xBD"; // the "½" after a tied rank

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A cell's own tab or line break would break the rows and columns.
std::string Flat(std::string s) {
    for (char& ch : s)
        if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
    return s;
}

bool IsNumber(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A number's text as written for reading ("- 1,860.40") in a form a
// spreadsheet takes ("-1860.40"); a word ("infinity") stays as it is.
std::string Plain(const std::string& text) {
    std::string plain;
    for (char ch : text)
        if (ch != ',' && ch != ' ') plain += ch;
    return IsNumber(plain) ? plain : Trimmed(text);
}

bool InBlock(const ReportBlock& b, int col) {
    return col >= b.col1 && col <= b.col2;
}

bool IsWhole(const std::string& s) {
    long v = 0;
    const size_t from = !s.empty() && s[0] == '+' ? 1 : 0;
    const auto r = std::from_chars(s.data() + from, s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Whether cell (row, col) holds the marker (k = 1) or the exponent (k = 2)
// of the number written in three cells at col - k: the texts of the general
// form, or those of a number shown in more digits than it gives ("e" and a
// whole exponent).
bool PartOfThree(const ReportTable& t, int row, int col, int k) {
    const ReportCell& first = t.Cell(row, col - k);
    if (first.request != NumberRequest::RealParts) return false;
    std::string m, marker, exponent;
    FormatRealParts(first.number, m, marker, exponent, first.kind);
    const std::string own = Trimmed(t.Text(row, col));
    if (own.empty() || own == Trimmed(k == 1 ? marker : exponent)) return true;
    const std::string shownMarker = Trimmed(t.Text(row, col - k + 1));
    return shownMarker == "e" && (k == 1 || IsWhole(own));
}

bool HalfOfRank(const ReportTable& t, int row, int col) {
    return t.Cell(row, col - 1).request == NumberRequest::HalfInteger && Trimmed(t.Text(row, col)) == kHalf;
}

// Whether cell (row, col) only completes a number whose first cell is in the block.
bool IsPart(const ReportTable& t, const ReportBlock& b, int row, int col) {
    for (int k = 1; k <= 2; ++k)
        if (InBlock(b, col - k) && PartOfThree(t, row, col, k)) return true;
    return InBlock(b, col - 1) && HalfOfRank(t, row, col);
}

std::string CellCopy(const ReportTable& t, const ReportBlock& b, int row, int col) {
    const ReportCell& cell = t.Cell(row, col);
    if (IsPart(t, b, row, col)) return {};
    switch (cell.request) {
    case NumberRequest::None:
        return Trimmed(Flat(cell.text));
    case NumberRequest::RealParts: {
        std::string text = Plain(cell.text);
        const std::string marker = InBlock(b, col + 1) ? Trimmed(t.Text(row, col + 1)) : std::string();
        const std::string exponent = InBlock(b, col + 2) ? Trimmed(t.Text(row, col + 2)) : std::string();
        if (!marker.empty() && !exponent.empty() && PartOfThree(t, row, col + 1, 1) &&
            PartOfThree(t, row, col + 2, 2))
            text += marker + exponent;
        return text;
    }
    case NumberRequest::HalfInteger:
        if (InBlock(b, col + 1) && HalfOfRank(t, row, col + 1) && std::isfinite(cell.number)) {
            // The whole part shown and its half: floor(x) + 0.5.
            const double v = std::floor(cell.number) + 0.5;
            char buf[40];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            if (r.ec == std::errc()) return std::string(buf, r.ptr);
        }
        return Plain(cell.text);
    default:
        return Plain(Flat(cell.text));
    }
}

} // namespace

std::string TableCopyText(const ReportTable& table, const ReportBlock& requested) {
    NullProgress none;
    return TableCopyText(table, requested, none);
}

std::string TableCopyText(const ReportTable& table, const ReportBlock& requested, ProgressSink& progress) {
    std::string out;
    ReportBlock b = requested;
    b.row2 = std::min(b.row2, table.Rows());
    b.col2 = std::min(b.col2, table.Cols());
    if (b.IsEmpty()) return out;
    // Columns that hold nothing but parts of numbers (and blanks) go.
    std::vector<int> cols;
    for (int c = b.col1; c <= b.col2; ++c) {
        if (table.ColHidden(c)) continue;
        bool parts = false, other = false;
        for (int r = b.row1; r <= b.row2 && !other; ++r) {
            if (table.RowHidden(r)) continue;
            if (IsPart(table, b, r, c))
                parts = true;
            else if (!Trimmed(table.Text(r, c)).empty())
                other = true;
        }
        if (!parts || other) cols.push_back(c);
    }
    bool firstRow = true;
    progress.Start((b.row2 - b.row1) / kCopyRowsPerStep + 1);
    for (int r = b.row1; r <= b.row2; ++r) {
        if ((r - b.row1 + 1) % kCopyRowsPerStep == 0) {
            progress.Step();
            if (progress.Cancelled()) return {};
        }
        if (table.RowHidden(r)) continue;
        if (!firstRow) out += '\n';
        firstRow = false;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (i > 0) out += '\t';
            out += CellCopy(table, b, r, cols[i]);
        }
    }
    return out;
}

} // namespace kv
