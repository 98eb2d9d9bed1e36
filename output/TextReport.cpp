/*
 * Builds a report in one growing string: the number methods turn their value into text and pass it
 * to AppendText, which adds label, text and an optional line end. The static formatters keep no
 * state, so they also serve without a composer.
 */
#include "output/TextReport.h"

namespace kv {

std::string TextComposer::RealText(double x, NumberKind kind) {
    std::string mantissa, marker, exponent;
    FormatRealParts(x, mantissa, marker, exponent, kind);
    // The exponent counts only behind an "e"; with another marker, or none, the mantissa is the
    // whole text.
    return marker == "e" ? mantissa + marker + exponent : mantissa;
}

std::string TextComposer::WholeText(long n) {
    std::string text;
    FormatCountEnd(n, text);
    return text;
}

void TextComposer::AppendLine(const std::string& label) {
    m_text += label;
    NewLine();
}

void TextComposer::AppendText(const std::string& label, const std::string& text, int newLine) {
    m_text += label;
    m_text += text;
    if (newLine == 1) NewLine();
}

void TextComposer::AppendReal(const std::string& label, double x, int newLine, NumberKind kind) {
    AppendText(label, RealText(x, kind), newLine);
}

void TextComposer::AppendInteger(const std::string& label, int n, int newLine) {
    AppendText(label, WholeText(n), newLine);
}

void TextComposer::AppendLong(const std::string& label, long n, int newLine) {
    AppendText(label, WholeText(n), newLine);
}

} // namespace kv
