#pragma once
// A number as a result cell shows it (mantissa, marker, exponent), read
// back: its value in long double (so that a value near 1e9 is compared to a
// small part of its last digit), the significant digits written (trailing
// zeros included) and the text read.

#include <cstdlib>
#include <string>

namespace kvtest {

struct ShownText {
    long double value = 0.0L;
    int digits = 0;
    std::string text;
};

inline ShownText ReadShown(const std::string& m, const std::string& k, const std::string& e) {
    ShownText s;
    for (char ch : m + (k == "e" ? "e" + e : ""))
        if (ch != ',' && ch != ' ') s.text += ch;
    s.value = std::strtold(s.text.c_str(), nullptr);
    bool leading = true;
    for (char ch : m) {
        if (ch < '0' || ch > '9' || (leading && ch == '0')) continue;
        leading = false;
        ++s.digits;
    }
    return s;
}

} // namespace kvtest
