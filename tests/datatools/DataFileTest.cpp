// The single data-set file reader over a table of small files written for
// each case, the size limits with files of 100,000 values and more, the
// encodings, and the example data sets against R's own values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "datatools/DataFile.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kv_datafile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_values.assign(kDataFileSlots, -7.0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string Write(const std::string& bytes, const std::string& name = "data.kvd") {
        const fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    int Read(const std::string& bytes) {
        m_count = -5;
        return ReadDataFile(Write(bytes), m_values.data(), &m_count, &m_problem);
    }
    std::vector<double> Got() const { return {m_values.begin(), m_values.begin() + m_count}; }

    fs::path m_dir;
    std::vector<double> m_values;
    int m_count = -5;
    DataFileProblem m_problem;
};

std::string OneToTen(const std::string& sep, const std::string& end = "") {
    std::string s;
    for (int i = 1; i <= 10; ++i)
        s += std::to_string(i) + (i < 10 ? sep : end);
    return s;
}

std::vector<double> Seq(int a, int b) {
    std::vector<double> v;
    for (int i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}

// Many values as text: value i is i mod 7 (so two differ), or all equal.
std::string ManyValues(int n, bool allEqual = false) {
    std::string s;
    s.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        s += allEqual ? '3' : static_cast<char>('0' + i % 7);
        s += '\n';
    }
    return s;
}

std::string Utf16(const std::string& ascii, bool little, bool bom) {
    std::string out;
    if (bom) out += little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        if (little) {
            out += c;
            out += '\0';
        } else {
            out += '\0';
            out += c;
        }
    }
    return out;
}

} // namespace

// Files that read: every separator style, runs of separators, line ends.
TEST_F(DataFileTest, SeparatorsAndLineEnds) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"commas, no line end after the last", OneToTen(","), Seq(1, 10)},
        {"one per line", OneToTen("\n", "\n"), Seq(1, 10)},
        {"comma and blank", OneToTen(", "), Seq(1, 10)},
        {"tabs", OneToTen("\t", "\t"), Seq(1, 10)},
        {"CR LF line ends", OneToTen("\r\n", "\r\n"), Seq(1, 10)},
        {"lone CR line ends", OneToTen("\r"), Seq(1, 10)},
        {"blank lines and runs", "\n\n  " + OneToTen(" ,\t,\n\n") + "\n\n\n", Seq(1, 10)},
        {"empty field skipped", "1,,2,3,4,5,6,7,8,9,10", Seq(1, 10)},
        {"vertical tab and form feed", "1\v2\f3 4 5 6 7 8 9 10", Seq(1, 10)},
        {"thousands written with a comma are two values",
         "1,234 3 4 5 6 7 8 9 10",
         {1, 234, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"signs, exponents, bare points",
         "+3 -2.5E-3 .5 5. 1e2 -0 0.1 9.99e98 -9.99e98 1e-400",
         {3, -0.0025, 0.5, 5, 100, 0, 0.1, 9.99e98, -9.99e98, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.text), DataFileResult::Ok);
        EXPECT_EQ(Got(), c.expected);
    }
}

// Decimal commas: a file whose every value-bearing line is one pair of
// digits, a comma and digits reads as twice as many whole numbers, and is
// flagged so that the caller can ask; anything else on those lines (another
// separator, a second comma, a point, a letter) leaves it unflagged.
TEST_F(DataFileTest, DecimalCommaShapeIsFlagged) {
    std::string elevenPairs;
    for (int i = 1; i <= 11; ++i)
        elevenPairs += std::to_string(i) + ",5\n";
    struct Case {
        const char* what;
        std::string text;
        bool flagged;
        int count;
    };
    const std::vector<Case> cases = {
        {"eleven pairs", elevenPairs, true, 22},
        {"CR LF, blank lines, no end", "\r\n1,5\r\n\r\n2,25\r\n3,5\r\n4,5\r\n-5,75", true, 10},
        {"lone CRs", "1,5\r2,5\r3,5\r4,5\r5,5", true, 10},
        {"one line of values", OneToTen(","), false, 10},
        {"a blank after the comma", "1, 5\n2, 5\n3, 5\n4, 5\n5, 5", false, 10},
        {"one line holds three", elevenPairs + "1,2,3\n", false, 25},
        {"a single value on a line", elevenPairs + "7\n", false, 23},
        {"a decimal point", elevenPairs + "7.5,2\n", false, 24},
        {"one per line", OneToTen("\n"), false, 10},
        {"trailing blank", "1,5 \n2,5\n3,5\n4,5\n5,5", false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.text), DataFileResult::Ok);
        EXPECT_EQ(m_count, c.count);
        EXPECT_EQ(m_problem.decimalCommas, c.flagged);
    }
    // Files that are refused are never flagged.
    EXPECT_EQ(Read("1,5\n2,5\n"), DataFileResult::TooFew);
    EXPECT_FALSE(m_problem.decimalCommas);
    // The question names the count read.
    const std::string q = DecimalCommaWarning(22);
    EXPECT_NE(q.find("decimal commas"), std::string::npos);
    EXPECT_NE(q.find(" 22 values"), std::string::npos);
    // ... and what the file needs to be read as decimal numbers.
    EXPECT_NE(q.find("A data file needs \".\" as its decimal point"), std::string::npos) << q;
    EXPECT_NE(q.find("(\"1.5\")"), std::string::npos) << q;
}

// Files that do not read (result 2, count 0), with what the message names.
TEST_F(DataFileTest, RefusedTokens) {
    struct Case {
        std::string text;
        DataFileProblem::Kind kind;
        int line;
        std::string token;
    };
    const std::string nine = "1 2 3 4 5 6 7 8 9\n";
    const std::vector<Case> cases = {
        {"1;2 3 4 5 6 7 8 9 10", DataFileProblem::NotNumber, 1, "1;2"},
        {nine + "12abc", DataFileProblem::NotNumber, 2, "12abc"},
        {",1 2 3 4 5 6 7 8 9 10", DataFileProblem::LeadingComma, 1, ""},
        {"\n\n , 1 2 3 4 5 6 7 8 9 10", DataFileProblem::LeadingComma, 3, ""},
        // Numbers run together are refused, not split into 2020, -1, -5.
        {nine + "\r\n2020-01-05", DataFileProblem::NotNumber, 3, "2020-01-05"},
        {nine + "1.5.3", DataFileProblem::NotNumber, 2, "1.5.3"},
        {nine + "3+4", DataFileProblem::NotNumber, 2, "3+4"},
        {nine + "nan", DataFileProblem::NotNumber, 2, "nan"},
        {nine + "inf", DataFileProblem::NotNumber, 2, "inf"},
        {nine + "0x1A", DataFileProblem::NotNumber, 2, "0x1A"},
        {nine + "1e", DataFileProblem::NotNumber, 2, "1e"},
        {nine + "-", DataFileProblem::NotNumber, 2, "-"},
        {nine + "1e99", DataFileProblem::OutOfRange, 2, "1e99"},
        {nine + "-1.1e99", DataFileProblem::OutOfRange, 2, "-1.1e99"},
        {nine + "1e400", DataFileProblem::OutOfRange, 2, "1e400"},
        // Full-width digits in UTF-8 are no number of ours.
        {nine + "\xEF\xBC\x91\xEF\xBC\x92", DataFileProblem::NotNumber, 2, "\xEF\xBC\x91\xEF\xBC\x92"},
        {"1\n2\r\n3\r4\n\n5 6 7 8 9 10 x", DataFileProblem::NotNumber, 6, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text), DataFileResult::ReadFailed);
        EXPECT_EQ(m_count, 0);
        EXPECT_EQ(m_problem.kind, c.kind);
        EXPECT_EQ(m_problem.line, c.line);
        EXPECT_EQ(m_problem.token, c.token);
    }
}

TEST_F(DataFileTest, TooFewAndOneDistinct) {
    EXPECT_EQ(Read(""), DataFileResult::TooFew);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(Read(" \n\t\r\n  "), DataFileResult::TooFew);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(Read("1 2 3 4 5 6 7 8 9"), DataFileResult::TooFew);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(Read("4 4 4 4 4 4 4 4 4 4.0"), DataFileResult::OneDistinct);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(Read("4 4 4 4 4 4 4 4 4 4.000001"), DataFileResult::Ok);
    EXPECT_EQ(m_count, 10);
}

// 100,000 values are the most a data set keeps; the 100,001st decides.
TEST_F(DataFileTest, SizeLimit) {
    EXPECT_EQ(Read(ManyValues(100000)), DataFileResult::Ok);
    EXPECT_EQ(m_count, 100000);
    EXPECT_EQ(m_values[99999], 99999 % 7);

    EXPECT_EQ(Read(ManyValues(100001)), DataFileResult::TooMany);
    EXPECT_EQ(m_count, 100000);
    // Nothing after the 100,001st value is looked at.
    EXPECT_EQ(Read(ManyValues(100001) + "junk\n"), DataFileResult::TooMany);
    EXPECT_EQ(m_count, 100000);

    EXPECT_EQ(Read(ManyValues(100000) + "word"), DataFileResult::ReadFailed);
    EXPECT_EQ(m_count, 0);
    EXPECT_EQ(m_problem.line, 100001);

    // The first 100,000 kept are all equal: one distinct value.
    EXPECT_EQ(Read(ManyValues(100000, true) + "5\n6\n"), DataFileResult::OneDistinct);
    EXPECT_EQ(m_count, 0);
}

TEST_F(DataFileTest, Encodings) {
    const std::string text = OneToTen("\r\n", "\r\n");
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    const std::vector<Case> cases = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text, DataFileResult::Ok},
        {"UTF-16 little-endian with mark", Utf16(text, true, true), DataFileResult::Ok},
        {"UTF-16 big-endian with mark", Utf16(text, false, true), DataFileResult::Ok},
        {"UTF-16 little-endian without mark", Utf16(text, true, false), DataFileResult::Ok},
        {"UTF-16 big-endian without mark", Utf16(text, false, false), DataFileResult::Ok},
        {"UTF-16 cut in a character", Utf16(text, true, true) + "7", DataFileResult::ReadFailed},
        {"binary bytes", std::string("PK\x03\x04\x00\x00\x08\x00", 8) + text, DataFileResult::ReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes), c.result);
        if (c.result == DataFileResult::Ok) {
            EXPECT_EQ(Got(), Seq(1, 10));
        } else {
            EXPECT_EQ(m_problem.kind, DataFileProblem::Encoding);
        }
    }
    // A character outside ASCII in a UTF-16 file is named in the message.
    EXPECT_EQ(Read(Utf16("1 2 3 4 5 6 7 8 9 ", true, true) + std::string("\xB2\x00", 2)),
              DataFileResult::ReadFailed);
    EXPECT_EQ(m_problem.token, "\xC2\xB2");
}

TEST_F(DataFileTest, FilesThatDoNotOpen) {
    int count = 42;
    EXPECT_EQ(ReadDataFile((m_dir / "missing.kvd").string(), m_values.data(), &count),
              DataFileResult::OpenFailed);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(ReadDataFile(m_dir.string(), m_values.data(), &count), DataFileResult::OpenFailed);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(ReadDataFile("", m_values.data(), &count), DataFileResult::OpenFailed);
    EXPECT_EQ(count, 42);
}

TEST_F(DataFileTest, Messages) {
    EXPECT_EQ(DataFileMessage(DataFileResult::Ok).text, "");
    EXPECT_EQ(DataFileMessage(DataFileResult::OpenFailed).text,
              "An error occurred in opening the requested file.");
    EXPECT_EQ(DataFileMessage(DataFileResult::TooFew).text,
              "There are fewer than the minimum of 10 data values required of a valid sample");
    EXPECT_EQ(DataFileMessage(DataFileResult::OneDistinct).text,
              "The file has just one distinct value whereas\nat least two are required for a valid sample.");
    const DataFileMessageText many = DataFileMessage(DataFileResult::TooMany);
    EXPECT_EQ(many.text, "There are too many data points in the file.\nOnly the first 100,000 will be used.");
    EXPECT_TRUE(many.information);
    EXPECT_FALSE(DataFileMessage(DataFileResult::TooFew).information);

    ASSERT_EQ(Read("1 2 3 4 5 6 7 8 9\n\n2020-01-05"), DataFileResult::ReadFailed);
    EXPECT_EQ(
        DataFileMessage(DataFileResult::ReadFailed, m_problem).text,
        "An error occurred while trying to read the data file.\n\nLine 3: \"2020-01-05\" is not a number.  "
        "Values are separated by commas, blanks, tabs or line ends and written with \".\" as the decimal "
        "point.");
    ASSERT_EQ(Read("1e300 1 2 3 4 5 6 7 8 9"), DataFileResult::ReadFailed);
    EXPECT_EQ(
        DataFileMessage(DataFileResult::ReadFailed, m_problem).text,
        "An error occurred while trying to read the data file.\n\nLine 1: \"1e300\" is not a finite number "
        "between -1e99 and 1e99.");
}

// Values closer to 0 than 1e-99 (and not 0) are told with their count and
// the nearest; 0 itself, 1e-99 and data without such values are not.  The
// advice names the power of ten that lifts them to 1e-99 where the largest
// value stays within 1e99, and says that none does where it would not.
TEST(TinyValues, CountedAndNamed) {
    const struct {
        std::vector<double> values;
        const char* count; // nullptr: no warning
        const char* nearest;
        const char* advice;
    } rows[] = {
        {{0.0, 1e-99, -1e-99, 1.0, 2.5e-98}, nullptr, nullptr, nullptr},
        {{1e-120, 3.0e-50, 2.0e-60},
         "1",
         "1e-120",
         "To fit those families to them too, multiply the data by 1e21 (Perform a Transformation)."},
        {{-4e-150, 1.0},
         "1",
         "-4e-150",
         "To fit those families to them too, multiply the data by 1e51 (Perform a Transformation)."},
        {{1e-300, 1e-102},
         "2",
         "1e-300",
         "To fit those families to them too, multiply the data by 1e201 (Perform a Transformation)."},
        {{1e-300, 3.0, 2.0},
         "1",
         "1e-300",
         "No power of ten brings them to 1e-99 while keeping the largest value, 3, within 1e99: if they "
         "stand for 0, enter them as 0."},
        {{5e-100, -2e-200, 0.0, 1e-320, 7.0e98},
         "3",
         "1e-320",
         "No power of ten brings them to 1e-99 while keeping the largest value, 7e98, within 1e99: if they "
         "stand for 0, enter them as 0."},
    };
    for (const auto& r : rows) {
        const std::string w = TinyValuesWarning(r.values);
        if (!r.count) {
            EXPECT_EQ(w, "");
            continue;
        }
        EXPECT_EQ(w, SubstitutePlaceholders(LoadString(kTinyValuesWarning),
                                            std::vector<std::string>{r.count, r.nearest, r.advice}));
        EXPECT_NE(w.find("1e-99"), std::string::npos);
        EXPECT_NE(w.find(r.advice), std::string::npos) << w;
    }
}

// The example data sets: count, sum, first, last, extremes as R gives them
// (Rscript: length(x), sum(x), x[1], x[length(x)], min(x), max(x) printed
// with "%.17g", for rivers, precip, faithful$eruptions, discoveries).
TEST_F(DataFileTest, ExampleDataSets) {
    struct Example {
        const char* file;
        int n;
        double sum, first, last, min, max;
    };
    const Example examples[] = {
        {"rivers.kvd", 141, 83357, 735, 1770, 135, 3710},
        {"precip.kvd", 70, 2442, 67, 59.2, 7, 67},
        {"faithful-eruptions.kvd", 272, 948.677, 3.6, 4.467, 1.6, 5.1},
        {"discoveries.kvd", 100, 310, 5, 0, 0, 12},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file);
        int count = 0;
        const std::string path = std::string(KV_SOURCE_DIR) + "/examples/" + e.file;
        ASSERT_EQ(ReadDataFile(path, m_values.data(), &count), DataFileResult::Ok);
        ASSERT_EQ(count, e.n);
        const auto end = m_values.begin() + count;
        EXPECT_NEAR(std::accumulate(m_values.begin(), end, 0.0), e.sum, 1e-9 * std::fabs(e.sum));
        EXPECT_EQ(m_values[0], e.first);
        EXPECT_EQ(m_values[static_cast<size_t>(count - 1)], e.last);
        EXPECT_EQ(*std::min_element(m_values.begin(), end), e.min);
        EXPECT_EQ(*std::max_element(m_values.begin(), end), e.max);
    }
}
