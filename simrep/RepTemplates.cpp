#include "simrep/RepTemplates.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace kv {

// ---------------------------------------------------------------- numbers

namespace {

// More decimals than any double's digits need at the magnitudes written.
constexpr int kMostTextDecimals = 40;

// Six decimals where they hold the value to six significant digits (every
// magnitude from 0.1 on, and shorter values such as 0.05); below that as
// many decimals as six significant digits take (0.0000015436 for 1.5436e-6,
// 0.0134189 for 0.01341886), and below 1e-6 the exponent form ("2e-07").
// Accuracy: the text reads back within half a unit of the value's sixth
// significant digit, so within 5e-6 relative.
std::string SixSignificantText(double value) {
    const double size = std::fabs(value);
    if (value != 0.0 && std::isfinite(value) && size < 1e-6) return fmt::format("{:.6g}", value);
    std::string text = fmt::format("{:.6f}", value);
    if (!(size < 0.1) || value == 0.0) return text;
    const int exponent = static_cast<int>(std::floor(std::log10(size)));
    const double halfDigit = 0.5 * std::pow(10.0, exponent - 5);
    if (std::fabs(RepTextValue(text) - value) <= halfDigit) return text;
    return fmt::format("{:.{}f}", value, 5 - exponent);
}

// SixSignificantText's form with more digits, the fewest that read back
// within the format's resolution of the value and within its relative share
// of its size, or a stored parameter within its own hold (or as the value
// itself: 17 significant digits at most), so that a location keeps the
// digits that tell it apart at the model's scale at every magnitude, and a
// shape those that hold the model there.
std::string ResolvedText(double value, const RepNumberFormat& format) {
    std::string text = SixSignificantText(value);
    double resolution = format.resolution, relative = format.relative;
    for (int i = 0; i < format.heldCount && i < int(format.heldValues.size()); ++i)
        if (format.heldValues[size_t(i)] == value) {
            resolution = format.heldWithin[size_t(i)];
            relative = 0.0;
            break;
        }
    const auto within = [&](const std::string& t) {
        const double back = RepTextValue(t);
        const double off = std::fabs(back - value);
        return back == value || ((!(resolution > 0.0) || off <= resolution) &&
                                 (!(relative > 0.0) || off <= relative * std::fabs(value)));
    };
    if (!(resolution > 0.0 || relative > 0.0) || !std::isfinite(value) || within(text)) return text;
    if (text.find_first_of("eE") != std::string::npos) {
        for (int digits = 7; digits <= 17; ++digits) {
            text = fmt::format("{:.{}g}", value, digits);
            if (within(text)) break;
        }
        return text;
    }
    const size_t point = text.find('.');
    const int shown = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    for (int decimals = shown + 1; decimals <= kMostTextDecimals; ++decimals) {
        text = fmt::format("{:.{}f}", value, decimals);
        if (within(text)) break;
    }
    return text;
}

} // namespace

// Never locale dependent.
double RepTextValue(std::string_view text) {
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string RepRealText(double value, int decimals, const RepNumberFormat& format) {
    std::string text;
    if (!format.fullPrecision)
        FormatReal(value, text, decimals, 0);
    else if (decimals < 0)
        text = ResolvedText(value, format);
    else // more decimals than a double holds only add zeros; the cap keeps a careless count from building a
         // huge text
        text = fmt::format("{:.{}f}", value, std::min(decimals, kMostTextDecimals));
    if (format.written) format.written->push_back({value, text, false});
    return text;
}

std::string RepIntText(long long value, const RepNumberFormat& format) {
    if (format.plainIntegers) return fmt::format("{}", value);
    std::string out;
    FormatInteger(static_cast<long>(value), out);
    return out;
}

std::string RepRoundedText(double value, const RepNumberFormat& format) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const double r = std::floor(value + 0.5);
    constexpr double kTop = 9.2e18; // inside the 64-bit range
    const long long whole = static_cast<long long>(std::clamp(r, -kTop, kTop));
    std::string text = RepIntText(whole, format);
    if (format.written) format.written->push_back({value, text, true});
    return text;
}

// ---------------------------------------------------------------- cursor

double RepParamCursor::Next() {
    const int i = m_index++;
    if (i >= 0 && static_cast<size_t>(i) < m_values.size()) return m_values[static_cast<size_t>(i)];
    ++m_overruns;
    return 0.0;
}

// ---------------------------------------------------------------- dialects

void ExpandExpressionTemplate(std::string_view tmpl, RepParamCursor& cursor, const RepNumberFormat& format,
                              std::string& out) {
    bool escape = false;
    for (char ch : tmpl) {
        if (escape) {
            out += ch;
            escape = false;
            continue;
        }
        switch (ch) {
        case '#':
            out += RepRoundedText(cursor.Next(), format);
            break;
        case '%':
            out += RepRealText(cursor.Next(), -1, format);
            break;
        case '$':
            out += "<stream>";
            break;
        case '`':
            escape = true;
            break;
        default:
            out += ch;
            break;
        }
    }
}

namespace {
std::vector<std::string> ScanRows(std::string_view tmpl, RepParamCursor& cursor,
                                  const RepNumberFormat& format, bool breakdown) {
    std::vector<std::string> rows;
    std::string row;
    bool escape = false;
    for (char ch : tmpl) {
        if (escape) {
            row += ch;
            escape = false;
            continue;
        }
        switch (ch) {
        case '#':
            row += '\t';
            row += RepRoundedText(cursor.Next(), format);
            break;
        case '%':
            row += '\t';
            row += RepRealText(cursor.Next(), -1, format);
            break;
        case '\\':
            rows.push_back(std::move(row));
            row.clear();
            break;
        case '$':
            if (breakdown)
                row += ch;
            else
                row += RepRoundedText(cursor.Next(), format);
            break;
        case '~':
            if (breakdown)
                row += ch;
            else
                row += RepRealText(cursor.Next(), -1, format);
            break;
        case '`':
            if (breakdown)
                row += ch;
            else
                escape = true;
            break;
        default:
            row += ch;
            break;
        }
    }
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}
} // namespace

std::vector<std::string> ExpandTabbedRows(std::string_view tmpl, RepParamCursor& cursor,
                                          const RepNumberFormat& format) {
    return ScanRows(tmpl, cursor, format, false);
}

std::vector<std::string> ExpandBreakdownTabbedRows(std::string_view tmpl, RepParamCursor& cursor,
                                                   const RepNumberFormat& format) {
    return ScanRows(tmpl, cursor, format, true);
}

std::vector<std::string> SplitTextRows(std::string_view text) {
    std::vector<std::string> rows;
    size_t from = 0;
    for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', from)) {
        rows.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    if (from < text.size()) rows.emplace_back(text.substr(from));
    return rows;
}

TabbedCells CutTabbedRow(std::string_view row) {
    TabbedCells cells;
    const size_t tab = row.find('\t');
    if (tab == std::string_view::npos) {
        cells.caption = std::string(row);
        return cells;
    }
    cells.caption = std::string(row.substr(0, tab));
    cells.value = std::string(row.substr(tab + 1));
    cells.hasTab = true;
    return cells;
}

std::vector<std::string> CutBreakdownRow(std::string_view row) {
    std::vector<std::string> cells;
    std::string_view rest = row;
    while (!rest.empty() && cells.size() < 3) {
        const size_t tab = cells.size() < 2 ? rest.find('\t') : std::string_view::npos;
        if (tab == std::string_view::npos) {
            cells.emplace_back(rest);
            break;
        }
        cells.emplace_back(rest.substr(0, tab));
        rest = rest.substr(tab + 1);
    }
    return cells;
}

} // namespace kv
