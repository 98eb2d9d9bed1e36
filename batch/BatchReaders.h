#pragma once
// The readers of the batch data entry that take more than one data set from
// one source: a multi-column text file and the clipboard's text.  They show
// nothing and create nothing: each returns its steps in order, a message to
// show and/or a data set to turn into a new element, and the dialog plays
// them out.  Every data set they return passed the data-set checks (at least
// 10 values, at least two different, at most 100,000 kept).
//
// Multi-column file: 8-bit text; a line ends at a line feed (a carriage
// return before it is dropped) or at the end of the file; a field ends at a
// tab, a comma or the end of its line (a blank does not end a field).  Line 1
// gives the number of columns (its number of fields); it is a header when a
// field of it that is not blank fails to read as a number.  A field is read
// whole (blanks around it aside) in the program's fixed number syntax
// (app/DataValues.h); "12abc", "3-4" and "1.5e" are not numbers.  A
// line with fewer fields than a column's number, or a blank field, adds
// nothing to that column.  The file is read once, to its end, and the values
// of each column are counted: past 100,000 the first 100,000 are kept with a
// warning.
//
// Clipboard: tokens separated by white space, each read whole in the fixed
// syntax with "," grouping three digits before the decimal point ("1,234.5");
// at most 100,000 values.

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct BatchStep {
    // A message to show first (0 none), its text, and whether it only informs
    // (otherwise it warns).
    int messageId = 0;
    std::string message;
    bool information = false;
    // The message is a question (OK, Cancel) about this step's data set:
    // Cancel, the default, drops it.
    bool question = false;
    // A data set to enter (when hasData): the new element's name, comments
    // and values; the data set is named as the element.
    bool hasData = false;
    std::string name;
    std::string comments;
    std::vector<double> values;
};

// One single data-set file (datatools/DataFile.h): its message when it is
// refused (1001, 1002, 1003, 1005) or cut to 100,000 values (1004, which
// only informs), and its data set unless refused, named by the full path
// with the comments "Batch entry".  A file that looks written with decimal
// commas (the data dialog's rule, DataFileProblem::decimalCommas) gives its
// data set with the data dialog's question, the file's path before it.
std::vector<BatchStep> ReadBatchDataFile(const std::string& path);

// Every column of the file at path, in order: a column with a refused field
// gives 1045, one with fewer than 10 values 1040, one whose values are all
// equal 1042; past 100,000 values 1041 comes before its data set.  A column
// is named by line 1's field when line 1 is a header and the field is not
// blank, else "Column k"; its element by the file's name (no folder), a
// blank and the column's name, with the column's name as comments.  A file
// that cannot be opened or read gives 1001 alone.
std::vector<BatchStep> ReadMultiColumnDataSets(const std::string& path);
// The same over a file's text (fileName names the elements).
std::vector<BatchStep> ReadMultiColumnText(std::string_view text, const std::string& fileName);

// The clipboard's text as one data set, named "From Clipboard " followed by
// clipboardCount + 1; the count grows by one when a data set is returned.
// An illegal token gives 50182 and no data set, no value 50183; more tokens
// than room 50184 before the data set.  Fewer than 10 values give 1003, a
// single distinct value 1005, as for a file.
std::vector<BatchStep> ReadClipboardDataSets(std::string_view text, int& clipboardCount);

} // namespace kv
