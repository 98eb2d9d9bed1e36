#include "batch/BatchReaders.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/DataValues.h"
#include "datatools/DataFile.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace kv {
namespace {

std::string CountText(int n) {
    std::string s;
    FormatIntegerWidth(n, s, 0);
    return s;
}

BatchStep Message(StringId id, bool information, const std::vector<std::string>& args = {}) {
    BatchStep s;
    s.messageId = id.value;
    s.message = SubstitutePlaceholders(LoadString(id), args);
    s.information = information;
    return s;
}

std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A non-blank was found above, so the search from the end finds one too and the length is at
    // least 1.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The fields of one line (without its line end), split at tabs and commas.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    size_t start = 0;
    // Running one step past the last character closes the final field there. An empty line
    // therefore gives one empty field, and "1,,2," gives four: "1", "", "2" and "". The fields are
    // views into the line's text and last only as long as it does.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t' || line[i] == ',') {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
}

// The next line of text from pos (its line feed and a carriage return before
// it dropped); false at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    // A line feed at the very end leaves pos at the size, so it ends the last line and starts no
    // empty one after it.
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = next;
    return true;
}

struct Column {
    std::string name;
    std::vector<double> values;
    long long count = 0; // values read, kept or not
    bool refused = false;
};

void AddField(Column& c, std::string_view field) {
    const std::string_view t = TrimBlanks(field);
    // Once a field is refused the column stays refused, and later fields are skipped without
    // parsing.
    if (t.empty() || c.refused) return;
    double v = 0;
    if (ParseDataNumber(t, &v) != NumberStatus::Ok) {
        c.refused = true;
        return;
    }
    // Counting goes on after the cap stops the storing; that is how the caller learns that values
    // were dropped.
    ++c.count;
    if (c.values.size() < size_t(kDataMaxCount)) c.values.push_back(v);
}

// The messages and the data set of a data set's values once read: too few
// values, one distinct value, or the data set (the caller warned about a
// data set cut to the maximum).
bool CheckedDataSet(std::vector<double>& values, BatchStep& refusal, StringId tooFew, StringId oneDistinct,
                    const std::vector<std::string>& tooFewArgs, const std::vector<std::string>& oneArgs) {
    // The refusal is filled only when false is returned. A status other than the two refusals
    // passes, so a caller must report a cut data set itself.
    switch (CheckDataValues(values).status) {
    case DataCheck::TooFew:
        refusal = Message(tooFew, false, tooFewArgs);
        return false;
    case DataCheck::OneDistinct:
        refusal = Message(oneDistinct, false, oneArgs);
        return false;
    default:
        return true;
    }
}

} // namespace

std::vector<BatchStep> ReadBatchDataFile(const std::string& path) {
    std::vector<double> values(static_cast<size_t>(kDataFileSlots));
    int count = 0;
    DataFileProblem problem;
    const int result = ReadDataFile(path, values.data(), &count, &problem);
    std::vector<BatchStep> steps;
    if (result != DataFileResult::Ok) {
        BatchStep m;
        switch (result) {
        case DataFileResult::TooMany:
            m.messageId = 1004;
            break;
        case DataFileResult::OpenFailed:
            m.messageId = 1001;
            break;
        case DataFileResult::ReadFailed:
            m.messageId = 1002;
            break;
        case DataFileResult::TooFew:
            m.messageId = 1003;
            break;
        default:
            m.messageId = 1005;
            break;
        }
        const DataFileMessageText text = DataFileMessage(result, problem);
        m.message = text.text;
        m.information = text.information;
        steps.push_back(std::move(m));
        // Too many values is the one problem that still yields data: its message is already in the
        // list, and the data step follows it. The other results end here with the message alone.
        if (result != DataFileResult::TooMany) return steps;
    }
    BatchStep s;
    s.hasData = true;
    s.name = path;
    s.comments = "Batch entry";
    // The clamp keeps the copy within 0 to kDataMaxCount values whatever count was reported.
    s.values.assign(values.begin(), values.begin() + std::clamp(count, 0, kDataMaxCount));
    if (problem.decimalCommas) {
        // Asked once for the file, as the data dialog asks; several files
        // may be read at once, so the question names it.
        s.question = true;
        s.message = path + "\n\n" + DecimalCommaWarning(count);
    }
    steps.push_back(std::move(s));
    return steps;
}

std::vector<BatchStep> ReadMultiColumnText(std::string_view text, const std::string& fileName) {
    std::vector<BatchStep> steps;
    std::vector<std::string_view> fields;
    size_t pos = 0;
    std::string_view line;
    NextLine(text, pos, line); // an empty text is one empty line
    SplitFields(line, fields);

    std::vector<Column> columns(fields.size());
    bool header = false;
    // One unreadable field makes the whole line a header: "1,2x,3" adds no values and names the
    // columns "1", "2x" and "3". Blank fields do not decide.
    for (std::string_view f : fields) {
        const std::string_view t = TrimBlanks(f);
        double v = 0;
        if (!t.empty() && ParseDataNumber(t, &v) != NumberStatus::Ok) header = true;
    }
    for (size_t k = 0; k < columns.size(); ++k) {
        const std::string_view t = header ? TrimBlanks(fields[k]) : std::string_view();
        columns[k].name = t.empty() ? "Column " + CountText(int(k + 1)) : std::string(t);
    }
    if (!header)
        for (size_t k = 0; k < columns.size(); ++k)
            AddField(columns[k], fields[k]);
    while (NextLine(text, pos, line)) {
        SplitFields(line, fields);
        for (size_t k = 0; k < columns.size() && k < fields.size(); ++k)
            AddField(columns[k], fields[k]);
    }

    for (size_t k = 0; k < columns.size(); ++k) {
        Column& c = columns[k];
        const std::string number = CountText(int(k + 1));
        // A refused column gives this message alone, even if values were read before the bad field
        // or the cap was passed.
        if (c.refused) {
            steps.push_back(Message(1045_sid, false, {number}));
            continue;
        }
        // The warning does not end the column: 100,001 equal values give 1041 and then 1042. The
        // checks below see only the kept values, so a differing value after the cap does not help.
        if (c.count > kDataMaxCount)
            steps.push_back(Message(1041_sid, false, {number, CountText(kDataMaxCount)}));
        BatchStep refusal;
        if (!CheckedDataSet(c.values, refusal, 1040_sid, 1042_sid, {CountText(kDataMinCount), number},
                            {number})) {
            steps.push_back(std::move(refusal));
            continue;
        }
        BatchStep s;
        s.hasData = true;
        s.name = fileName + " " + c.name;
        s.comments = c.name;
        s.values = std::move(c.values);
        steps.push_back(std::move(s));
    }
    return steps;
}

std::vector<BatchStep> ReadMultiColumnDataSets(const std::string& path) {
    // Binary mode leaves the line ends as they are in the file; NextLine deals with them.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // The test is on the input stream only. Inserting an empty file sets the fail state of text,
    // not of in, so such a file goes on as empty text and becomes one column without values.
    if (!in || in.bad()) return {Message(1001_sid, false)};
    const size_t slash = path.find_last_of('/');
    return ReadMultiColumnText(text.str(), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::vector<BatchStep> ReadClipboardDataSets(std::string_view text, int& clipboardCount) {
    PasteResult read = ReadPastedValues(text, kDataMaxCount, false);
    // An illegal token is tested first, so it discards the values read before it as well.
    if (read.status == PasteStatus::Illegal) return {Message(50182_sid, false)};
    if (read.values.empty()) return {Message(50183_sid, true)};
    std::vector<BatchStep> steps;
    if (read.moreThanRoom) {
        // Only a token after the last value read counts, not white space.
        long long tokens = 0;
        bool inToken = false;
        for (char ch : text) {
            const bool space = ch == ' ' || (ch >= '\t' && ch <= '\r');
            // A token is counted at its first character, where a blank or the start came before,
            // so "1 2  3" counts 3 however wide the gaps are.
            if (!space && !inToken) ++tokens;
            inToken = !space;
        }
        if (tokens > kDataMaxCount) steps.push_back(Message(50184_sid, true));
    }
    BatchStep refusal;
    // The warning about extra tokens may already be in the list, so a refusal here can follow it.
    if (!CheckedDataSet(read.values, refusal, 1003_sid, 1005_sid, {CountText(kDataMinCount)}, {})) {
        steps.push_back(std::move(refusal));
        return steps;
    }
    // The count grows only after the checks pass, so a refused paste uses up no number: with 2
    // before, the next data set is "From Clipboard 3".
    ++clipboardCount;
    BatchStep s;
    s.hasData = true;
    s.name = "From Clipboard " + CountText(clipboardCount);
    s.comments = "From Clipboard";
    s.values = std::move(read.values);
    steps.push_back(std::move(s));
    return steps;
}

} // namespace kv
