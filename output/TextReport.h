#pragma once
// Plain-text reports: labels followed by texts and numbers, line by line,
// with Windows line ends (a carriage return and a line feed) so the text
// pastes the same everywhere.  The text windows (output/ui/TextReportDlg.h)
// show what is composed here.
//
// Numbers follow the program's one rule for number texts
// (platform/NumberText.h): a real as the three cells of FormatRealParts
// run together ("591.18440", "2.50000e7"), its digits by the kind of number
// it is; a whole number grouped ("3,000,000"), and a count end at or beyond
// 2,147,483,646 in magnitude "infinity" or "-infinity" (FormatCountEnd).

#include <string>

#include "platform/NumberText.h"

namespace kv {

class TextComposer {
public:
    // label, then a new line
    void AppendLine(const std::string& label);
    // label and text, then a new line when newLine is 1
    void AppendText(const std::string& label, const std::string& text, int newLine);
    void AppendReal(const std::string& label, double x, int newLine, NumberKind kind = kGivenValue);
    void AppendInteger(const std::string& label, int n, int newLine);
    void AppendLong(const std::string& label, long n, int newLine);
    // a carriage return and a line feed
    void NewLine() { m_text += "\r\n"; }

    void Clear() { m_text.clear(); }
    const std::string& Text() const { return m_text; }

    // The number texts on their own.
    static std::string RealText(double x, NumberKind kind = kGivenValue);
    static std::string WholeText(long n);

private:
    std::string m_text;
};

} // namespace kv
