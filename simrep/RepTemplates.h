#pragma once
// The text of a representation: numbers written the way the package classes
// write them, and the three template dialects that put a class's parameter
// values into its templates.  All three read the values through one cursor, so
// that blocks written one after the other (setup, expression, "Where:" rows;
// busy time, then downtime) take the values in order.
//
// Expression dialect: '#' the next value rounded to a whole number, '%' the
// next value as a real, '$' the text "<stream>", a backquote takes the next
// character as it is (a backquote at the end is dropped); every other
// character, the backslash included, is copied.  The writers cut the text into
// rows at every backslash.
// Tabbed dialect (a body of rows, each a caption, a tab and a value): '#' and
// '%' write a tab and the next value (whole or real), '$' and '~' the next
// value without a tab; a backslash ends a row, a backquote takes the next
// character as it is (so "`\\" keeps a backslash in the cell).
// Breakdown-tabbed dialect: only '#' and '%' (with their tab) are special and a
// backslash ends a row; everything else, backquote, '$' and '~' included, is
// copied.
//
// Numbers never depend on the C locale.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// ---------------------------------------------------------------- numbers
// What a written number is to the package: a parameter or a point's value,
// a cumulative probability of a table (a level) or a point's own probability
// (a weight); a per cent of either counts as it.
enum class RepNumberRole { Value, Level, Weight };

// A number a writer put down, beside the value it stands for (whole: written
// rounded to a whole number).
struct RepWrittenNumber {
    double value = 0.0;
    std::string text;
    bool whole = false;
    RepNumberRole role = RepNumberRole::Value;
};

struct RepNumberFormat {
    bool fullPrecision = true; // reals as "%lf" / "%.Nlf"; else the program's FormatReal
    bool plainIntegers = true; // whole numbers as "%d"; else with thousands separators
    // When set, every real and rounded text written with this format is
    // added to it, so that a reader can check each against its value.
    std::vector<RepWrittenNumber>* written = nullptr;
    // Where above 0, a real written with decimals < 0 reads back within it
    // of its value: digits past the six significant ones where those do not
    // (a location of 1.00000012e-9 beside a scale of 1e-16 is written
    // "1.00000012e-09", not "1e-09").  The writers set it to 1e-6 of the
    // model's own scale (RepModelView::QuartileScale).
    double resolution = 0.0;
    // Where above 0, such a real also reads back within this share of
    // itself: a shape or a log-scale parameter, whose error moves the model
    // by a multiple of it, whatever the model's size; and a real equal to
    // one of `heldValues` within the `heldWithin` beside it, in place of
    // both.  The writers set them from the model (RepModelView::Holds).
    double relative = 0.0;
    std::array<double, 4> heldValues{}, heldWithin{};
    int heldCount = 0;
};

// Texts are correctly rounded from the double (as glibc's printf rounds).
// decimals >= 0: that many decimals.  decimals < 0 (what the templates and
// the writers use for parameters): at least six significant digits, read
// the same by every package: six decimals (the "%lf" the templates use)
// wherever they hold six significant digits, so ordinary values are
// written as always; more decimals for a smaller value (0.0000015436 for
// 1.5436e-6, where six decimals would give 0.000002); and below 1e-6 the
// exponent form with six significant digits ("2e-07"), so that a tiny
// parameter never reaches a package as zero; in either form more digits
// where the format's resolution asks for them, up to the 17 significant
// ones that give the double back.
std::string RepRealText(double value, int decimals, const RepNumberFormat& format = {});
// The value a number text written here stands for (0 for one that is none).
double RepTextValue(std::string_view text);
std::string RepIntText(long long value, const RepNumberFormat& format = {});
// floor(value + 0.5) as a whole number; held at the ends of the 64-bit range;
// "nan", "inf" and "-inf" for values that are no numbers.
std::string RepRoundedText(double value, const RepNumberFormat& format = {});

// ---------------------------------------------------------------- the parameter cursor
// Reads the values in order from an index the caller keeps (the
// representation's m_paramIndex).  A read beyond the values gives 0 and is
// counted: a template that asks for more values than its class filled is a
// defect of the class, which the consumption checks find.
class RepParamCursor {
public:
    RepParamCursor(std::span<const double> values, int& index, int& overruns)
        : m_values(values), m_index(index), m_overruns(overruns) {}
    double Next();

private:
    std::span<const double> m_values;
    int& m_index;
    int& m_overruns;
};

// ---------------------------------------------------------------- dialects
void ExpandExpressionTemplate(std::string_view tmpl, RepParamCursor& cursor, const RepNumberFormat& format,
                              std::string& out);
// The rows of a body: one per backslash (an empty one included), then the
// text after the last backslash when it is not empty.
std::vector<std::string> ExpandTabbedRows(std::string_view tmpl, RepParamCursor& cursor,
                                          const RepNumberFormat& format);
std::vector<std::string> ExpandBreakdownTabbedRows(std::string_view tmpl, RepParamCursor& cursor,
                                                   const RepNumberFormat& format);

// Cuts an expanded text at every backslash: every piece, also an empty one
// between two backslashes, then the piece after the last backslash only when
// it is not empty.
std::vector<std::string> SplitTextRows(std::string_view text);

// A tabbed row: the caption before the first tab and the rest.
struct TabbedCells {
    std::string caption;
    std::string value;
    bool hasTab = false;
};
TabbedCells CutTabbedRow(std::string_view row);
// A breakdown-tabbed row in at most three cells: before the first tab, between
// the first and the second, the rest; cells stop as soon as nothing is left.
// A cut at a leading tab gives an empty first cell.
std::vector<std::string> CutBreakdownRow(std::string_view row);

} // namespace kv
