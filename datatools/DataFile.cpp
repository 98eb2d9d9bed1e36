#include "datatools/DataFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/DataValues.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {

namespace {

constexpr int kEnd = -1;
constexpr size_t kTokenLimit = 400;     // longer tokens are no number of ours
constexpr size_t kShownTokenLimit = 40; // as much of a token as a message shows

// Characters of the file one at a time from a fixed buffer, as bytes or as
// UTF-16 code units.
class CharSource {
public:
    explicit CharSource(std::FILE* f) : m_file(f) {}

    // Looks at the first bytes: byte-order marks, UTF-16 without one (every
    // other byte zero), or zero bytes of a file that is not text.  False for
    // a file that cannot be read as text.
    bool DetectEncoding() {
        if (!Fill()) return !m_error;
        const unsigned char* b = m_buf;
        if (m_len >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
            m_pos = 3;
        } else if (m_len >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
            m_utf16 = Utf16::Little;
            m_pos = 2;
        } else if (m_len >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
            m_utf16 = Utf16::Big;
            m_pos = 2;
        } else {
            size_t zeroEven = 0, zeroOdd = 0;
            for (size_t i = 0; i < m_len; ++i)
                if (b[i] == 0) ++(i % 2 ? zeroOdd : zeroEven);
            const size_t pairs = m_len / 2;
            if (pairs > 0 && zeroOdd == pairs && zeroEven == 0)
                m_utf16 = Utf16::Little;
            else if (pairs > 0 && zeroEven == pairs && zeroOdd == 0)
                m_utf16 = Utf16::Big;
            else if (zeroEven + zeroOdd > 0)
                return false;
        }
        return true;
    }

    // The next character (a byte, or a UTF-16 code unit), kEnd at the end of
    // the file or after a read error.
    int Next() {
        if (m_utf16 == Utf16::None) {
            if (m_pos == m_len && !Fill()) return kEnd;
            return m_buf[m_pos++];
        }
        const int a = NextByte();
        if (a == kEnd) return kEnd;
        const int b = NextByte();
        if (b == kEnd) {
            m_oddLength = true;
            return kEnd;
        }
        return m_utf16 == Utf16::Little ? a | (b << 8) : (a << 8) | b;
    }

    bool Error() const { return m_error; }
    bool OddLength() const { return m_oddLength; }
    bool Utf16Text() const { return m_utf16 != Utf16::None; }

private:
    enum class Utf16 { None, Little, Big };

    int NextByte() {
        if (m_pos == m_len && !Fill()) return kEnd;
        return m_buf[m_pos++];
    }
    bool Fill() {
        m_pos = 0;
        m_len = std::fread(m_buf, 1, sizeof m_buf, m_file);
        if (m_len == 0 && std::ferror(m_file)) m_error = true;
        return m_len > 0;
    }

    std::FILE* m_file;
    unsigned char m_buf[16384];
    size_t m_pos = 0, m_len = 0;
    Utf16 m_utf16 = Utf16::None;
    bool m_error = false;
    bool m_oddLength = false;
};

bool IsSeparator(int c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A character as the token keeps it: ASCII as itself, other UTF-16 units as
// UTF-8 (so that a message shows them), bytes as they are.
void AppendChar(std::string& token, int c, bool utf16) {
    if (!utf16 || c < 0x80) {
        token.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        token.push_back(static_cast<char>(0xC0 | (c >> 6)));
        token.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        token.push_back(static_cast<char>(0xE0 | (c >> 12)));
        token.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        token.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The decimal-comma shape of a line: an optional minus, digits, one comma,
// digits, and nothing else (no blank, no tab, no second comma).
bool IsDecimalCommaPair(std::string_view line) {
    if (!line.empty() && line.front() == '-') line.remove_prefix(1);
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == line.size()) return false;
    auto digits = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(line.substr(0, comma)) && digits(line.substr(comma + 1));
}

// Watches the lines of a file for the decimal-comma shape: every line that
// bears a value is one pair, and there is at least one.
class DecimalCommaWatch {
public:
    void Add(int c) {
        if (m_line.size() <= kLineLimit) m_line.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '?');
    }
    void EndLine() {
        if (!m_line.empty()) {
            const bool pair = m_line.size() <= kLineLimit && IsDecimalCommaPair(m_line);
            (pair ? m_pairs : m_others) += 1;
        }
        m_line.clear();
    }
    // Lines of white space alone bear no value; any other line counts.
    void EndLineIfValues() {
        if (m_line.find_first_not_of(" \t\v\f") == std::string::npos) m_line.clear();
        EndLine();
    }
    bool Seen() const { return m_pairs > 0 && m_others == 0; }

private:
    static constexpr size_t kLineLimit = 64;
    std::string m_line;
    int m_pairs = 0, m_others = 0;
};

class FileCloser {
public:
    explicit FileCloser(std::FILE* f) : m_f(f) {}
    ~FileCloser() {
        if (m_f) std::fclose(m_f);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    std::FILE* m_f;
};

} // namespace

int ReadDataFile(const std::string& path, double* values, int* count, DataFileProblem* problem) {
    DataFileProblem localProblem;
    DataFileProblem& p = problem ? *problem : localProblem;
    p = {};

    std::error_code ec;
    if (values == nullptr || count == nullptr || path.empty() ||
        std::filesystem::is_directory(std::filesystem::path(path), ec))
        return DataFileResult::OpenFailed;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return DataFileResult::OpenFailed;
    const FileCloser closer(f);

    CharSource src(f);
    auto fail = [&](DataFileProblem::Kind kind) {
        p.kind = kind;
        *count = 0;
        return DataFileResult::ReadFailed;
    };
    if (!src.DetectEncoding()) return fail(DataFileProblem::Encoding);

    int n = 0;
    int line = 1;
    bool lastWasCr = false;
    std::string token;
    token.reserve(kTokenLimit + 4);
    int tokenLine = 1;

    // Reads the token just ended; false when it is no acceptable number.
    auto takeToken = [&]() {
        double v = 0.0;
        const NumberStatus status =
            token.size() > kTokenLimit ? NumberStatus::NotNumber : ParseDataNumber(token, &v);
        if (status != NumberStatus::Ok) {
            p.kind =
                status == NumberStatus::OutOfRange ? DataFileProblem::OutOfRange : DataFileProblem::NotNumber;
            p.line = tokenLine;
            p.token = token.substr(0, kShownTokenLimit);
            return false;
        }
        values[n++] = v;
        token.clear();
        return true;
    };

    DecimalCommaWatch commas;
    for (;;) {
        const int c = src.Next();
        if (c == kEnd) {
            if (src.Error()) return fail(DataFileProblem::ReadError);
            if (src.OddLength()) return fail(DataFileProblem::Encoding);
            if (!token.empty() && !takeToken()) return fail(p.kind);
            commas.EndLineIfValues();
            break;
        }
        if (c == '\r' || c == '\n')
            commas.EndLineIfValues();
        else
            commas.Add(c);
        if (IsSeparator(c)) {
            if (!token.empty()) {
                if (!takeToken()) return fail(p.kind);
                // Nothing after the 100,001st value is looked at.
                if (n == kDataFileSlots) break;
            } else if (c == ',' && n == 0) {
                p.line = line;
                return fail(DataFileProblem::LeadingComma);
            }
            if (c == '\r' || (c == '\n' && !lastWasCr)) ++line;
            lastWasCr = c == '\r';
            continue;
        }
        lastWasCr = false;
        if (token.empty()) tokenLine = line;
        if (token.size() <= kTokenLimit) AppendChar(token, c, src.Utf16Text());
    }

    int result = DataFileResult::Ok;
    if (n > kDataMaxCount) {
        n = kDataMaxCount;
        result = DataFileResult::TooMany;
    }
    const DataCheckResult check = CheckDataValues(std::span<const double>(values, static_cast<size_t>(n)));
    if (check.status == DataCheck::TooFew) result = DataFileResult::TooFew;
    if (check.status == DataCheck::OneDistinct) result = DataFileResult::OneDistinct;
    *count = result > 0 ? 0 : n;
    p.decimalCommas = result <= 0 && commas.Seen();
    return result;
}

std::string DecimalCommaWarning(int count) {
    std::string n;
    FormatIntegerWidth(count, n, 0);
    return "The file seems to use decimal commas: each line holds two whole numbers separated by a comma, "
           "such as \"1,5\".  It was read as " +
           n +
           " values, two per line, since a comma separates values.\n\n"
           "A data file needs \".\" as its decimal point: to read \"1,5\" as one and a half, change the "
           "file's decimal commas to points (\"1.5\") and read it again.\n\n"
           "Choose OK to keep these values, or Cancel to leave the data as they were.";
}

DataFileMessageText DataFileMessage(int result, const DataFileProblem& problem) {
    DataFileMessageText m;
    switch (result) {
    case DataFileResult::TooMany: {
        std::string most;
        FormatIntegerWidth(kDataMaxCount, most, 0);
        m.text = SubstitutePlaceholders(LoadString(1004_sid), {most});
        m.information = true;
        break;
    }
    case DataFileResult::OpenFailed:
        m.text = LoadString(1001_sid);
        break;
    case DataFileResult::ReadFailed: {
        m.text = LoadString(1002_sid);
        const std::string where = "Line " + std::to_string(problem.line) + ": ";
        switch (problem.kind) {
        case DataFileProblem::NotNumber:
            m.text += "\n\n" + where + "\"" + problem.token +
                      "\" is not a number.  Values are separated by commas, blanks, tabs or line ends "
                      "and written with \".\" as the decimal point.";
            break;
        case DataFileProblem::OutOfRange:
            m.text +=
                "\n\n" + where + "\"" + problem.token + "\" is not a finite number between -1e99 and 1e99.";
            break;
        case DataFileProblem::LeadingComma:
            m.text += "\n\n" + where + "a comma stands before the first value.";
            break;
        case DataFileProblem::Encoding:
            m.text += "\n\nThe file is not a text file in ASCII, UTF-8 or UTF-16.";
            break;
        case DataFileProblem::ReadError:
            m.text += "\n\nThe system could not read the file.";
            break;
        case DataFileProblem::None:
            break;
        }
        break;
    }
    case DataFileResult::TooFew:
        m.text = SubstitutePlaceholders(LoadString(1003_sid), {"10"});
        break;
    case DataFileResult::OneDistinct:
        m.text = LoadString(1005_sid);
        break;
    default:
        break;
    }
    return m;
}

namespace {

// The shortest exact text of a value (1e-300): a fixed number of decimals
// would show a tiny one as 0.
std::string ShortestText(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// The power of ten that brings the value nearest to 0 up to kTinyPositive
// while the largest stays within kOverflow, the data's bound; 0 when none
// does.  The values lie between 5e-324 and 1e99 in magnitude, so the power
// lies between 1 and 225.
int PowerThatLiftsTiny(double nearest, double largest) {
    int power = static_cast<int>(std::ceil(std::log10(kTinyPositive) - std::log10(nearest)));
    while (power > 0 && nearest * std::pow(10.0, power) < kTinyPositive) // the logarithms' rounding
        ++power;
    return power > 0 && largest * std::pow(10.0, power) <= kOverflow ? power : 0;
}

} // namespace

std::string TinyValuesWarning(std::span<const double> values) {
    long count = 0;
    double nearest = kTinyPositive, largest = 0.0;
    for (double v : values) {
        largest = std::max(largest, std::fabs(v));
        if (v != 0.0 && std::fabs(v) < kTinyPositive) {
            ++count;
            if (std::fabs(v) < std::fabs(nearest)) nearest = v;
        }
    }
    if (count == 0) return {};
    const int power = PowerThatLiftsTiny(std::fabs(nearest), largest);
    const std::string advice =
        power > 0 ? SubstitutePlaceholders(LoadString(1014_sid), {"1e" + std::to_string(power)})
                  : SubstitutePlaceholders(LoadString(1015_sid), {RealText(largest)});
    return SubstitutePlaceholders(LoadString(kTinyValuesWarning),
                                  std::vector<std::string>{IntText(count), ShortestText(nearest), advice});
}

} // namespace kv
