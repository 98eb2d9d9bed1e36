/*
 * Loads a layout's texts, places them in table cells, fills their numbered placeholders and drops
 * unused columns from a filled table. The key prefix sits at index 0, so a text's number is also
 * its index, and PutReportText looks it up through ReportText, which tolerates a number out of
 * range. Columns can be hidden only after the cells are written, since the choice rests on their
 * contents.
 */
#include "output/ReportTexts.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "platform/Preferences.h"

namespace kv {

ReportTexts DefaultReportTexts(StringId layout) {
    LayoutDescriptor d;
    if (!ParseLayoutDescriptor(LoadString(layout), d)) return {""};
    ReportTexts texts;
    texts.reserve(size_t(d.nS) + 1);
    texts.push_back(d.prefix);
    // Text ids run on from the first one, so text 3 has the id FirstTextId + 2 and lands at index
    // 3, behind the prefix.
    for (int i = 1; i <= d.nS; ++i)
        texts.push_back(LoadString(d.FirstTextId(layout) + (i - 1)));
    return texts;
}

const std::string& ReportText(const ReportTexts& texts, int index) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kEmpty;
    return (index >= 0 && size_t(index) < texts.size()) ? texts[size_t(index)] : kEmpty;
}

std::string ReportBlanks(int n) {
    // Clamped before the cast: -1 as a size_t would ask for an enormous string.
    return std::string(size_t(std::max(n, 0)), ' ');
}

// Preference text `index` with blanks before it, remembering which text it is.
void PutReportText(ReportTable& table, int row, int col, const ReportTexts& texts, int index, int leading) {
    table.SetPreferenceText(row, col, index, ReportBlanks(leading) + ReportText(texts, index));
}

// A fresh table of the given size that keeps the caption.
void RestartReportTable(ReportTable& table, int rows, int cols) {
    // Copied first, because the assignment below replaces the whole table, caption included.
    std::string title = table.Title();
    table = ReportTable(rows, cols);
    table.SetTitle(std::move(title));
}

void FillPlaceholder(std::string& text, int n, const std::string& with) {
    std::string out;
    out.reserve(text.size() + with.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            size_t j = i + 1;
            long number = 0;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
                // Stops growing once it reaches seven digits, so a long run of digits cannot
                // overflow; the digits are still consumed.
                if (number < 1000000) number = number * 10 + (text[j] - '0');
                ++j;
            }
            // "%1" is not the start of "%12": the whole number must match.
            if (number == n)
                out += with;
            else
                out.append(text, i, j - i);
            i = j;
            continue;
        }
        out += text[i++];
    }
    text.swap(out);
}

void FillPlaceholderReal(std::string& text, int n, double value) {
    FillPlaceholder(text, n, RealText(value, 0, 0));
}

void FillPlaceholderInt(std::string& text, int n, int value) {
    std::string s;
    FormatIntegerWidth(value, s, 0);
    FillPlaceholder(text, n, s);
}

void HideUnwrittenNumberParts(ReportTable& table) {
    const int cols = table.Cols();
    // One element more than there are columns, so that the 1-based column numbers index directly.
    std::vector<char> part(static_cast<size_t>(cols) + 1, 0), written(static_cast<size_t>(cols) + 1, 0);
    for (int r = 1; r <= table.Rows(); ++r)
        for (int c = 1; c <= cols; ++c) {
            const ReportCell& cell = table.Cell(r, c);
            if (cell.text.find_first_not_of(' ') != std::string::npos) written[size_t(c)] = 1;
            // A number in column 3 marks columns 4 and 5, cut off at the table's last column. Text
            // anywhere in a marked column, a heading for instance, keeps it visible.
            if (cell.request == NumberRequest::RealParts && cell.colSpan <= 1)
                for (int k = c + 1; k <= std::min(c + 2, cols); ++k)
                    part[size_t(k)] = 1;
        }
    for (int c = 1; c <= cols; ++c)
        if (part[size_t(c)] && !written[size_t(c)]) table.SetColHidden(c);
}

} // namespace kv
