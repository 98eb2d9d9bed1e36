#include "output/TextReport.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/Sentinels.h"

namespace kv {

std::string TextComposer::RealText(double x) {
    if (x <= -kUnbounded) return "- infinity";
    if (x >= kUnbounded) return "infinity";
    const double a = std::fabs(x);
    if (a >= 1000000.0 || (a > 0.0 && a <= 1e-6)) return fmt::format("{:e}", x);
    return fmt::format("{:f}", x);
}

std::string TextComposer::WholeText(long n) {
    if (n <= -long(kInfiniteCount)) return "- infinity";
    if (n >= long(kInfiniteCount)) return "infinity";
    return fmt::format("{}", n);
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

void TextComposer::AppendReal(const std::string& label, double x, int newLine) {
    AppendText(label, RealText(x), newLine);
}

void TextComposer::AppendInteger(const std::string& label, int n, int newLine) {
    AppendText(label, WholeText(n), newLine);
}

void TextComposer::AppendLong(const std::string& label, long n, int newLine) {
    AppendText(label, WholeText(n), newLine);
}

} // namespace kv
