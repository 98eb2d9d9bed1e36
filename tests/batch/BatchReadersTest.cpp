// The batch readers: single data-set files, multi-column files and the
// clipboard, each a table of cases with the messages and data sets they give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "batch/BatchReaders.h"
#include "datatools/DataFile.h"

using namespace kv;

namespace {

// What a reader gave, step by step: a message id (0 none) and, for a data
// set, its name, comments and number of values.
struct Seen {
    // Zero in the row of a data set, whose message texts stay empty. A message row in turn leaves
    // name and comments empty and count 0, so a table line can be written as {1040, "", "", 0}.
    int message;
    std::string name;
    std::string comments;
    size_t count;
    // The default comparison goes member by member, which lets EXPECT_EQ compare whole vectors of
    // rows, their order and length included.
    bool operator==(const Seen&) const = default;
};
// Flattens the steps into rows that a table can state. Message texts, the information and question
// flags and the values themselves are dropped here, so a test that cares about them must check the
// steps directly.
std::vector<Seen> Outline(const std::vector<BatchStep>& steps) {
    std::vector<Seen> out;
    for (const BatchStep& s : steps) {
        // Two separate ifs, not an else: a step with both a message id and data gives two rows,
        // the message first.
        if (s.messageId) out.push_back({s.messageId, {}, {}, 0});
        if (s.hasData) out.push_back({0, s.name, s.comments, s.values.size()});
    }
    return out;
}
// GoogleTest finds this through the argument's namespace and prints a readable row when a
// comparison fails, where it would otherwise show raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.message << ", \"" << s.name << "\", \"" << s.comments << "\", " << s.count << "}";
}

// n lines of one value each, value i + first.
std::string Lines(int n, double first = 1.0, const char* sep = "\n") {
    // Since first is a double, std::to_string writes six decimals: Lines(2) is
    // "1.000000\n2.000000\n". The separator also follows the last value, so a case that wants no
    // final line feed has to cut it off.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(first + i) + sep;
    return s;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The prefix keeps the tests' files apart from others in the shared temporary folder. It becomes
// part of the file name, and so of data set names such as "kv_batch_cols.dat a".
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kv_batch_" + name)).string();
}
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name);
    // Binary mode writes the line ends just as the test gives them, on Windows too. The unnamed
    // stream is destroyed at the end of this statement, which flushes and closes the file before a
    // reader opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST(MultiColumn, Fixtures) {
    std::string twelve2; // twelve rows of two columns
    for (int i = 1; i <= 12; ++i)
        twelve2 += std::to_string(i) + "," + std::to_string(i * 10) + "\n";
    // Rows 10 to 12 have no tab at all, so column 2 ends one value short of the minimum of 10 and
    // gives message 1040 while column 1 is kept.
    std::string nine; // column 1 with 12 values, column 2 with 9
    for (int i = 1; i <= 12; ++i)
        nine += std::to_string(i) + (i <= 9 ? "\t" + std::to_string(i * 2) : "") + "\n";
    // Each third row has only its first field and is followed by a blank line. Of 15 rows, 5 lack
    // column b, which leaves it exactly 10 values, the fewest that are accepted; one value lost to
    // a gap would turn the result into a message.
    std::string gappy = "a,b\n";
    for (int i = 1; i <= 15; ++i)
        gappy += std::to_string(i) + (i % 3 == 0 ? "\n\n" : "," + std::to_string(i) + "\n");

    struct Case {
        const char* what;
        std::string text;
        // Rows in column order. A refused column gives a message in its place and the columns
        // after it are still read, as the case with the empty cell shows.
        std::vector<Seen> expect;
    } cases[] = {
        {"header x, y", "x,y\n" + twelve2, {{0, "f.dat x", "x", 12}, {0, "f.dat y", "y", 12}}},
        {"no header",
         twelve2,
         {{0, "f.dat Column 1", "Column 1", 12}, {0, "f.dat Column 2", "Column 2", 12}}},
        {"header with blanks and CR LF",
         " x \t y\r\n" + twelve2,
         {{0, "f.dat x", "x", 12}, {0, "f.dat y", "y", 12}}},
        {"empty last header field is a column",
         "x,y,\n" + twelve2,
         {{0, "f.dat x", "x", 12}, {0, "f.dat y", "y", 12}, {1040, "", "", 0}}},
        {"nine values in one column", nine, {{0, "f.dat Column 1", "Column 1", 12}, {1040, "", "", 0}}},
        {"short and blank lines shift nothing", gappy, {{0, "f.dat a", "a", 15}, {0, "f.dat b", "b", 10}}},
        {"last line without line feed",
         Lines(11).substr(0, Lines(11).size() - 1),
         {{0, "f.dat Column 1", "Column 1", 11}}},
        {"header only", "x\ty\n", {{1040, "", "", 0}, {1040, "", "", 0}}},
        {"empty file", "", {{1040, "", "", 0}}},
        {"one distinct value", "v\n" + Repeat("7.5\n", 12), {{1042, "", "", 0}}},
        // A header-less first row with a missing cell is data, not a header.
        {"first row with an empty cell",
         "1,,3\n" +
             [] {
                 std::string s;
                 // Nine full rows after "1,,3" bring columns 1 and 3 to 10 values and column 2 to
                 // 9. Were the first row taken as a header, columns 1 and 3 would also fall short.
                 for (int i = 2; i <= 10; ++i)
                     s += std::to_string(i) + "," + std::to_string(i) + "," + std::to_string(i) + "\n";
                 return s;
             }(),
         {{0, "f.dat Column 1", "Column 1", 10}, {1040, "", "", 0}, {0, "f.dat Column 3", "Column 3", 10}}},
        // Fields are read whole.
        {"12abc", "x\n" + Lines(10) + "12abc\n", {{1045, "", "", 0}}},
        {"3-4", Lines(10) + "3-4\n", {{1045, "", "", 0}}},
        {"1.5e", Lines(10) + "1.5e\n", {{1045, "", "", 0}}},
        {"too large", Lines(10) + "1e300\n", {{1045, "", "", 0}}},
        {"blanks around numbers", " 1 \n" + Lines(10, 2.0, " \n"), {{0, "f.dat Column 1", "Column 1", 11}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outline(ReadMultiColumnText(c.text, "f.dat")), c.expect) << c.what;
}

// A gappy column is counted by its values, not its lines: 75,000 values on
// 150,000 lines are all kept; a full column past 100,000 values warns and
// keeps the first 100,000.
TEST(MultiColumn, CountsValuesNotLines) {
    std::string text;
    // A line takes at most 8 characters, two numbers of up to three digits with the comma and the
    // line feed, so the text is built without reallocating.
    text.reserve(150000 * 16);
    // Odd lines start with the comma, so column 1 has a value on 75,000 of the 150,000 lines and
    // column 2 on each of them.
    for (int i = 0; i < 150000; ++i)
        text += (i % 2 ? std::string() : std::to_string(i % 997)) + "," + std::to_string(i % 991) + "\n";
    const std::vector<BatchStep> steps = ReadMultiColumnText(text, "big.dat");
    EXPECT_EQ(Outline(steps), (std::vector<Seen>{{0, "big.dat Column 1", "Column 1", 75000},
                                                 {1041, "", "", 0},
                                                 {0, "big.dat Column 2", "Column 2", 100000}}));
    // The warning comes as its own step ahead of the data it concerns, and names the column
    // counted from 1.
    EXPECT_EQ(steps[1].message,
              "There are too many data values in column 2.\nOnly the first 100,000 will be used.");
    EXPECT_FALSE(steps[1].information);
    // The last value kept is that of line index 99,999: 99999 % 991 = 899. The text's final line
    // would give 149999 % 991 = 358, so this shows that the first values are kept, not the last.
    EXPECT_EQ(steps[2].values.back(), double(99999 % 991));
}

TEST(MultiColumn, MessagesAndFiles) {
    const std::vector<BatchStep> few = ReadMultiColumnText("x\n1\n2\n", "f.dat");
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0].message,
              "There are fewer than the minimum of 10\ndata values required of a valid sample\nin column 1.");
    // Column 1 has just two values and gives its own message first, so the unreadable "x" of
    // column 2 is reported at index 1.
    const std::vector<BatchStep> bad = ReadMultiColumnText("1,2\n3,x\n", "f.dat");
    EXPECT_EQ(bad[1].message, "An error occurred while trying to read the data set in column 2.");

    // The path is built but nothing is written there, so opening the file fails and the one step
    // is message 1001.
    const std::vector<BatchStep> missing = ReadMultiColumnDataSets(TempPath("no_such_file.dat"));
    EXPECT_EQ(Outline(missing), (std::vector<Seen>{{1001, "", "", 0}}));
    const std::string path = WriteTemp(
        "cols.dat", "a\tb\n" + [] {
            std::string s;
            for (int i = 1; i <= 10; ++i)
                s += std::to_string(i) + "\t" + std::to_string(i * i) + "\n";
            return s;
        }());
    const std::vector<BatchStep> read = ReadMultiColumnDataSets(path);
    EXPECT_EQ(Outline(read),
              (std::vector<Seen>{{0, "kv_batch_cols.dat a", "a", 10}, {0, "kv_batch_cols.dat b", "b", 10}}));
    // Column b holds squares, so its tenth value is 10 * 10 = 100; a value taken from column a
    // would be 10.
    EXPECT_EQ(read[1].values[9], 100.0);
    std::filesystem::remove(path);
}

TEST(Clipboard, Cases) {
    std::string many;
    // One value more than the 100,000 a data set can hold, the smallest excess that must bring the
    // warning.
    for (int i = 0; i < 100001; ++i)
        many += std::to_string(i % 1000) + " ";
    // Exactly as many values as fit. White space after them is not a further value and must not
    // bring the "more than room" warning.
    const std::string full = Lines(100000);
    struct Case {
        const char* what;
        std::string text;
        std::vector<Seen> expect;
        // The leading values expected of the data set, empty where the text is refused; counts
        // alone would not show whether "1,234.5" was read as one number or two.
        std::vector<double> firstValues;
    } cases[] = {
        {"values on lines and tabs",
         "1\t2 3\n4\r\n5 6 7 8 9 10",
         {{0, "From Clipboard 1", "From Clipboard", 10}},
         {1, 2, 3}},
        // Grouping only between groups of three digits: "1.5" stays 1.5.
        {"grouping and decimals",
         "1,234.5 1.5 2 3 4 5 6 7 8 9",
         {{0, "From Clipboard 1", "From Clipboard", 10}},
         {1234.5, 1.5}},
        {"decimal comma is illegal", "1,5 2 3 4 5 6 7 8 9 10", {{50182, "", "", 0}}, {}},
        {"12abc", "12abc 2 3 4 5 6 7 8 9 10", {{50182, "", "", 0}}, {}},
        {"3-4", "1 2 3 4 5 6 7 8 9 3-4", {{50182, "", "", 0}}, {}},
        {"1.5e", "1.5e 2 3 4 5 6 7 8 9 10", {{50182, "", "", 0}}, {}},
        {"nothing", " \n\t ", {{50183, "", "", 0}}, {}},
        {"empty", "", {{50183, "", "", 0}}, {}},
        // The file limits hold for the clipboard too.
        {"three values", "1 2 3", {{1003, "", "", 0}}, {}},
        {"one distinct value", "4 4 4 4 4 4 4 4 4 4 4", {{1005, "", "", 0}}, {}},
        {"more than room",
         many,
         {{50184, "", "", 0}, {0, "From Clipboard 1", "From Clipboard", 100000}},
         {0, 1}},
        {"full, then white space",
         full + "  \n",
         {{0, "From Clipboard 1", "From Clipboard", 100000}},
         {1, 2}},
    };
    for (const Case& c : cases) {
        int count = 0;
        const std::vector<BatchStep> steps = ReadClipboardDataSets(c.text, count);
        EXPECT_EQ(Outline(steps), c.expect) << c.what;
        // A warning precedes its data, so the data set, if there is one, is the last step.
        const BatchStep& last = steps.back();
        EXPECT_EQ(count, last.hasData ? 1 : 0) << c.what;
        // The loop does nothing for refused texts. at() throws if too few values came back, where
        // [] would read past the end.
        for (size_t i = 0; i < c.firstValues.size(); ++i)
            EXPECT_EQ(last.values.at(i), c.firstValues[i]) << c.what;
    }
}

// The count names the data sets of one run and grows only with a data set.
TEST(Clipboard, CountPerRun) {
    // Passed by reference through the calls below: the first data set takes 1, the refused "x"
    // takes no number, and the next good text takes 2.
    int count = 0;
    const std::string good = "1 2 3 4 5 6 7 8 9 10";
    EXPECT_EQ(ReadClipboardDataSets(good, count).back().name, "From Clipboard 1");
    EXPECT_EQ(ReadClipboardDataSets("x", count).back().messageId, 50182);
    EXPECT_EQ(ReadClipboardDataSets(good, count).back().name, "From Clipboard 2");
    EXPECT_EQ(count, 2);
    const std::vector<BatchStep> info = ReadClipboardDataSets("", count);
    // An empty clipboard is told as information, though it gives no data and leaves the count as
    // it was.
    EXPECT_TRUE(info[0].information);
    EXPECT_EQ(info[0].message, "There were no values in the Clipboard.");
}

TEST(DataFileStep, Cases) {
    const std::string examples = std::string(KV_SOURCE_DIR) + "/examples/rivers.kvd";
    std::string tooMany;
    // Five values over the limit, with 100 distinct ones, so the excess is the only thing to
    // report.
    for (int i = 0; i < 100005; ++i)
        tooMany += std::to_string(i % 100) + "\n";
    struct Case {
        const char* what;
        std::string path;
        // Unlike the multi-column reader, this one names the data set by its whole path and gives
        // "Batch entry" as its comments.
        std::vector<Seen> expect;
    } cases[] = {
        {"a real data set", examples, {{0, examples, "Batch entry", 141}}},
        {"nine values", WriteTemp("nine.kvd", Lines(9)), {{1003, "", "", 0}}},
        {"all equal", WriteTemp("equal.kvd", "5 5 5 5 5 5 5 5 5 5 5 5"), {{1005, "", "", 0}}},
        {"not a number", WriteTemp("bad.kvd", Lines(10) + "12abc\n"), {{1002, "", "", 0}}},
        {"missing", TempPath("missing.kvd"), {{1001, "", "", 0}}},
        {"too many",
         WriteTemp("many.kvd", tooMany),
         {{1004, "", "", 0}, {0, TempPath("many.kvd"), "Batch entry", 100000}}},
    };
    for (const Case& c : cases) {
        const std::vector<BatchStep> steps = ReadBatchDataFile(c.path);
        EXPECT_EQ(Outline(steps), c.expect) << c.what;
        // Message 1004 is information because the reading goes on with the first 100,000 values;
        // the other messages in this table end without data and must not be marked so.
        if (steps.front().messageId == 1004) {
            EXPECT_TRUE(steps.front().information);
            EXPECT_NE(steps.front().message.find("Only the first 100,000 will be used."), std::string::npos);
        } else if (steps.front().messageId) {
            EXPECT_FALSE(steps.front().information) << c.what;
        }
    }
    // Outline does not show the question flag, so the real data set is read again to see that it
    // raises no question.
    for (const BatchStep& step : ReadBatchDataFile(examples))
        EXPECT_FALSE(step.question);
    // The files are written while the table is being built and read in the loop, so they can be
    // removed only here. "missing.kvd" was never created.
    for (const char* name : {"nine.kvd", "equal.kvd", "bad.kvd", "many.kvd"})
        std::filesystem::remove(TempPath(name));
}

// A file written with decimal commas reads as twice as many whole numbers:
// the data dialog's rule finds it, and the batch asks the data dialog's
// question about it once, naming the file.  A file of plain pairs of values
// on a line is not asked about.
TEST(DataFileStep, DecimalCommasAreAskedAbout) {
    // Lines such as "1,7" and "2,4": with the comma as a separator, the 12 lines give 24 whole
    // numbers.
    std::string commas;
    for (int i = 1; i <= 12; ++i)
        commas += std::to_string(i) + "," + std::to_string(i * 7 % 10) + "\n";
    const std::string path = WriteTemp("commas.kvd", commas);
    const std::vector<BatchStep> steps = ReadBatchDataFile(path);
    // An ASSERT, because front() on an empty vector is undefined; the test stops here instead.
    ASSERT_EQ(steps.size(), 1u);
    const BatchStep& s = steps.front();
    EXPECT_TRUE(s.question);
    // The question and the values travel in one step, so the data are at hand once the question is
    // answered.
    EXPECT_TRUE(s.hasData);
    EXPECT_EQ(s.values.size(), 24u);
    EXPECT_EQ(s.message, path + "\n\n" + DecimalCommaWarning(24));
    EXPECT_NE(s.message.find("decimal commas"), std::string::npos);

    // Pairs with a blank after the comma and some decimal points. Six lines give 12 values, above
    // the minimum of 10, so the file is not refused for its size and the absence of a question
    // means something.
    const std::string pairs = WriteTemp("pairs.kvd", "1.5, 2.25\n3.5, 4\n5, 6\n7, 8\n9, 10\n11, 12\n");
    const std::vector<BatchStep> plain = ReadBatchDataFile(pairs);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain.front().question);
    EXPECT_TRUE(plain.front().message.empty());
    std::filesystem::remove(path);
    std::filesystem::remove(pairs);
}
