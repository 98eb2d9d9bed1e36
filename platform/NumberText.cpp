#include "platform/NumberText.h"

#include "platform/Sentinels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

// Everything here goes through std::to_chars/from_chars, which ignore the
// process locale: Qt sets the C locale from the desktop, and printf or scanf
// would then write and expect a decimal comma under, say, a German desktop.

namespace kv {
namespace {

constexpr double kUnboundedReal = kUnbounded; // the sentinels for unbounded limits
constexpr long kUnboundedInteger = kInfiniteCount;
constexpr double kZeroBelow = 1e-99;
constexpr double kSmallBelow = 0.001;
constexpr double kLargeFrom = 999999.0;
constexpr double kLargeFromShort = 9999.0; // the distribution viewer's narrow grids
constexpr double kFullDigitsBelow = 1e15;  // where a double stops holding every unit
constexpr double kReproduction = 1e-8;     // relative tolerance of automatic decimals
constexpr double kReproductionAbsoluteBelow = 1e-91;
constexpr int kPartsDecimals = 5;

// The text of a real that has no digits to show: NaN, an infinity, or the
// sentinels that mark an unbounded end.  False for every other value: a
// finite value beyond the sentinels (a Pareto median of 1.07e301) is a
// number and is written with its digits.
bool WordText(double x, std::string& out) {
    if (std::isnan(x))
        out = "nan";
    else if (std::isinf(x) || std::fabs(x) == kUnboundedReal)
        out = x > 0 ? "infinity" : "-infinity";
    else
        return false;
    return true;
}

std::string IntegerText(long long value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Right-aligned in a field of `width` characters, as printf's field width does.
std::string PadLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), ' ');
    return text;
}

// What "%*.*lf" prints, without the locale's decimal mark.
std::string Fixed(double value, int decimals, int width) {
    // Room for the 309 integer digits of the largest double, sign, mark and decimals.
    std::string buf(320 + static_cast<size_t>(decimals), '\0');
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    buf.resize(r.ptr - buf.data());
    return PadLeft(std::move(buf), width);
}

// Puts "," before the digits that stand 3, 6, 9, ... places left of the
// decimal mark (or of the end), but never in front of the first digit or
// between the sign and it.  There a field of fixed width gets a blank instead,
// so that every number of a column grows by the same number of characters.
std::string Group(const std::string& text, bool fixedWidth) {
    const size_t mark = std::min(text.find('.'), text.size());
    std::string out;
    out.reserve(text.size() + text.size() / 3);
    bool digitCopied = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && i < mark && (mark - i) % 3 == 0) {
            if (digitCopied)
                out += ',';
            else if (fixedWidth)
                out += ' ';
        }
        if (text[i] != ' ' && text[i] != '-') digitCopied = true;
        out += text[i];
    }
    return out;
}

void FormatWhole(long value, int width, std::string& out) {
    out = Group(PadLeft(IntegerText(value), width), width > 0);
}

// A value taken apart for the exponent form: mantissa times 10^power.  The
// mantissa is deliberately not renormalised after the division, so 999,999
// keeps 9.99999 and may print as 10.0000.
struct Scaled {
    double mantissa;
    int power = 0;
    bool exponentForm = false;
};

Scaled Scale(double x, double largeFrom, bool smallToo) {
    const double a = std::fabs(x);
    if (a >= largeFrom || (smallToo && a < kSmallBelow)) {
        if (a < kZeroBelow) return {0.0};
        const int power = static_cast<int>(std::floor(std::log10(a)));
        return {x / std::pow(10.0, power), power, true};
    }
    return {x};
}

// For a number text that from_chars found out of range: whether it stands for
// a value too large for a double (scanf then gives HUGE_VAL) rather than one
// too small (scanf gives 0).
bool TooLarge(std::string_view number, bool hex) {
    const size_t e = number.find_first_of(hex ? "pP" : "eE");
    const std::string_view digits = number.substr(0, e);
    long long power = 0;
    if (e != std::string_view::npos) {
        std::string_view p = number.substr(e + 1);
        if (!p.empty() && p[0] == '+') p.remove_prefix(1);
        if (std::from_chars(p.data(), p.data() + p.size(), power).ec == std::errc::result_out_of_range)
            return p[0] != '-';
    }
    double m = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), m,
                                   hex ? std::chars_format::hex : std::chars_format::fixed);
    if (r.ec != std::errc{}) // hundreds of digits: large if any stands before the mark
        return digits.substr(0, digits.find('.')).find_first_not_of('0') != std::string_view::npos;
    return (hex ? std::log2(m) : std::log10(m)) + static_cast<double>(power) > 0;
}

// Reads a real the way "%lf" does: leading white space, an optional sign, then
// as much as forms a number (digits with an optional point and exponent, a hex
// number after "0x", "inf", "infinity" or "nan").  False when nothing forms one.
bool ReadReal(std::string_view s, double& value) {
    size_t i = s.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return false;
    const bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    bool hex = false;
    if (s.size() - i >= 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    const std::string_view rest = s.substr(i);
    if (rest.empty() || rest[0] == '+' || rest[0] == '-') return false;
    double v = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), v,
                                   hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return false;
    if (r.ec == std::errc::result_out_of_range)
        v = TooLarge(rest.substr(0, r.ptr - rest.data()), hex) ? HUGE_VAL : 0.0;
    value = negative ? -v : v;
    return true;
}

// Reads a whole number the way "%d" does, stopping at the first character that
// cannot continue it.  Values beyond the int range are held at its ends.
bool ReadInteger(std::string_view s, int& value) {
    size_t i = s.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string_view::npos) return false;
    const bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    unsigned long long magnitude = 0; // from_chars takes no sign for an unsigned type
    const auto r = std::from_chars(s.data() + i, s.data() + s.size(), magnitude);
    if (r.ec == std::errc::invalid_argument) return false;
    const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
    if (r.ec == std::errc::result_out_of_range || magnitude > limit) magnitude = limit;
    value =
        static_cast<int>(negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude));
    return true;
}

// The shortest decimal text that reads back as x (finite, not 0), taken
// apart: its significant digits, without leading or trailing zeros, and the
// power of ten of the first one.  At most 17 digits, as std::to_chars
// guarantees; the mantissa d1.d2d3... is always in [1, 10).
struct ShortestDigits {
    std::string digits;
    int power = 0;
    bool negative = false;
};

ShortestDigits Shortest(double x) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf)); // "-d.ddde+XX" or "de-XX"
    ShortestDigits s;
    s.negative = text.front() == '-';
    const size_t e = text.find('e');
    for (char ch : text.substr(0, e))
        if (ch >= '0' && ch <= '9') s.digits += ch;
    std::string_view power = text.substr(e + 1);
    if (power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), s.power);
    return s;
}

// The mantissa of the shortest text that reads back as x, with at least
// `leastSignificant` digits (trailing zeros added): "9.999996" for 999,999.6,
// whose power of ten is 5.
std::string ExactMantissa(const ShortestDigits& s, size_t leastSignificant) {
    std::string digits = s.digits;
    if (digits.size() < leastSignificant) digits.append(leastSignificant - digits.size(), '0');
    std::string out = s.negative ? "-" : "";
    out += digits.front();
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out;
}

// The shortest plain decimal text that reads back as x, with at least
// `leastDecimals` decimals (trailing zeros added), not grouped.
std::string ExactFixed(double x, int leastDecimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    std::string text(buf, r.ptr);
    const size_t mark = text.find('.');
    const int decimals = mark == std::string::npos ? 0 : static_cast<int>(text.size() - mark - 1);
    if (decimals >= leastDecimals) return text;
    if (mark == std::string::npos) text += '.';
    text.append(static_cast<size_t>(leastDecimals - decimals), '0');
    return text;
}

// The significant digits of x rounded to `held` of them (at most those of
// the shortest text that reads back as x), without trailing zeros.
ShortestDigits HeldDigits(double x, int held) {
    ShortestDigits s = Shortest(x);
    if (s.digits.size() <= static_cast<size_t>(held)) return s;
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, held - 1);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = text.find('e');
    s.digits.clear();
    for (char ch : text.substr(0, e))
        if (ch >= '0' && ch <= '9') s.digits += ch;
    std::string_view power = text.substr(e + 1);
    if (power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), s.power);
    while (s.digits.size() > 1 && s.digits.back() == '0')
        s.digits.pop_back();
    return s;
}

// The plain decimal text of d1.d2d3... x 10^power, with at least
// `leastDecimals` decimals, not grouped.
std::string PlainFromDigits(const ShortestDigits& s, int leastDecimals) {
    std::string whole, decimals;
    const int count = static_cast<int>(s.digits.size());
    if (s.power >= 0) {
        const int wholeDigits = s.power + 1;
        whole = s.digits.substr(0, static_cast<size_t>(std::min(wholeDigits, count)));
        if (count < wholeDigits) whole.append(static_cast<size_t>(wholeDigits - count), '0');
        if (count > wholeDigits) decimals = s.digits.substr(static_cast<size_t>(wholeDigits));
    } else {
        whole = "0";
        decimals = std::string(static_cast<size_t>(-s.power - 1), '0') + s.digits;
    }
    if (static_cast<int>(decimals.size()) < leastDecimals)
        decimals.append(static_cast<size_t>(leastDecimals) - decimals.size(), '0');
    std::string out = s.negative ? "-" : "";
    out += whole;
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

// The digits three cells show for x (finite, not 0) by the kind of number.
ShortestDigits KindDigits(double x, NumberKind kind) {
    switch (kind.kind) {
    case NumberKind::Computed:
        return HeldDigits(x, std::clamp(kind.held, 1, kDoubleDigits));
    case NumberKind::Statistic:
        return HeldDigits(x, kPartsDecimals + 1);
    case NumberKind::Given:
        break;
    }
    return Shortest(x);
}

// Three cells: the digits the kind of number asks (at least six significant
// digits in the exponent form and five decimals in the plain form).  The
// form follows the value as written, so that a computed 999,999.99999999998
// that reads 1,000,000 is written 1.00000e6.
void FormatParts(double x, double largeFrom, NumberKind kind, std::string& mantissa, std::string& marker,
                 std::string& exponent) {
    marker = " ";
    exponent = " ";
    if (WordText(x, mantissa)) return;
    const double a = std::fabs(x);
    const bool zero = a == 0.0 || (kind.kind == NumberKind::Statistic && a < kZeroBelow);
    if (zero) {
        mantissa = Fixed(0.0, kPartsDecimals, 0);
        return;
    }
    if (kind.kind == NumberKind::Statistic && a < largeFrom && a >= kSmallBelow) {
        // Five decimals of the value itself, as "%.5f" writes them.
        mantissa = Group(Fixed(x, kPartsDecimals, 0), false);
        return;
    }
    const ShortestDigits s = KindDigits(x, kind);
    double shown = x;
    ReadReal(ExactMantissa(s, 1) + "e" + IntegerText(s.power), shown);
    const double shownAbs = std::fabs(shown);
    // The zeros that fill the usual six significant digits (five decimals)
    // are digits too: a computed value gets them only as far as it holds
    // digits, so 3,124.431 held to seven digits does not read 3,124.43100.
    const bool computed = kind.kind == NumberKind::Computed;
    const int held = std::clamp(kind.held, 1, kDoubleDigits);
    if (shownAbs >= largeFrom || shownAbs < kSmallBelow) {
        marker = "e";
        exponent = IntegerText(s.power);
        mantissa = ExactMantissa(
            s, static_cast<size_t>(computed ? std::min(held, kPartsDecimals + 1) : kPartsDecimals + 1));
        return;
    }
    const int heldDecimals = held - 1 - s.power;
    mantissa = Group(
        PlainFromDigits(s, computed ? std::clamp(heldDecimals, 0, kPartsDecimals) : kPartsDecimals), false);
}

// Adds one unit in the last digit of a string of decimal digits; a carry past
// the first digit lengthens it ("99" becomes "100").
void AddOneUnit(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(0, 1, '1');
}

// The text of a scaled value: its mantissa with `decimals` (0 or less: the
// fewest up to `mostExponent` in exponent form, 5 in plain form, that read
// back as it), grouped, and the exponent suffix.
std::string ScaledText(const Scaled& s, int decimals, int width, int mostExponent) {
    if (decimals <= 0) {
        // The fewest decimals whose text reads back as the mantissa; when none
        // up to the largest count does, the largest count.
        const int most = s.exponentForm ? mostExponent : 5;
        const double m = std::fabs(s.mantissa);
        const double tolerance = m < kReproductionAbsoluteBelow ? kReproduction : kReproduction * m;
        decimals = most;
        for (int k = 0; k < most; ++k) {
            double back = s.mantissa;
            ReadReal(Fixed(s.mantissa, k, 0), back); // leading blanks of a field would not change it
            if (std::fabs(back - s.mantissa) < tolerance) {
                decimals = k;
                break;
            }
        }
    }
    std::string out = Group(Fixed(s.mantissa, decimals, width), width > 0);
    if (s.exponentForm) out += "e" + IntegerText(s.power);
    return out;
}

} // namespace

void FormatInteger(long value, std::string& out) {
    FormatWhole(value, 0, out);
}

void FormatInt(int value, std::string& out) {
    FormatInteger(value, out);
}

void FormatIntegerWidth(int value, std::string& out, int width) {
    FormatWhole(value, width, out);
}

void FormatCountEnd(long value, std::string& out) {
    if (value >= kUnboundedInteger || value <= -kUnboundedInteger)
        out = value > 0 ? "infinity" : "-infinity";
    else
        FormatWhole(value, 0, out);
}

void FormatReal(double value, std::string& out, int decimals, int width) {
    if (WordText(value, out)) return;
    out = ScaledText(Scale(value, kLargeFrom, decimals <= 0), decimals, width, 4);
}

void FormatRealFull(double value, std::string& out, int decimals, int width) {
    if (WordText(value, out)) return;
    const double a = std::fabs(value);
    if (a < kLargeFrom) {
        FormatReal(value, out, decimals, width);
        return;
    }
    // Plain digits up to where a double still holds every unit; beyond, the
    // exponent form with the significant digits of the value (up to ten),
    // whatever decimals were asked for the plain form.
    const Scaled s = Scale(value, kFullDigitsBelow, false);
    out = ScaledText(s, s.exponentForm ? 0 : decimals, width, 9);
}

void FormatRealParts(double value, std::string& mantissa, std::string& marker, std::string& exponent,
                     NumberKind kind) {
    FormatParts(value, kLargeFrom, kind, mantissa, marker, exponent);
}

void FormatRealPartsShort(double value, std::string& mantissa, std::string& marker, std::string& exponent,
                          NumberKind kind) {
    FormatParts(value, kLargeFromShort, kind, mantissa, marker, exponent);
}

double ShownReal(double value, NumberKind kind) {
    std::string m, k, e;
    FormatParts(value, kLargeFrom, kind, m, k, e);
    if (!std::isfinite(value) || std::fabs(value) == kUnboundedReal) return value;
    double shown = value;
    ParseReal(k == "e" ? m + "e" + e : m, shown);
    return shown;
}

NumberKind RoundedValueKind(double value, double spread) {
    if (!std::isfinite(value)) return kComputedValue;
    const double shown = ShownReal(value, kComputedValue);
    const double held = std::isfinite(spread) ? 1e-6 * std::fabs(spread) : 0.0;
    return shown == value || std::fabs(shown - value) <= held ? kComputedValue : kGivenValue;
}

void FormatRealExact(double value, std::string& out) {
    if (WordText(value, out)) return;
    const double a = std::fabs(value);
    if (a < kZeroBelow) {
        out = "0";
        return;
    }
    if (a >= kSmallBelow && a < kFullDigitsBelow) {
        out = Group(ExactFixed(value, 0), false);
        return;
    }
    const ShortestDigits s = Shortest(value);
    out = ExactMantissa(s, 1) + "e" + IntegerText(s.power);
}

void ParseReal(const std::string& text, double& value) {
    std::string plain = text;
    std::erase(plain, ',');
    ReadReal(plain, value);
}

void ParseInteger(const std::string& text, int& value) {
    std::string plain = text;
    std::erase(plain, ',');
    ReadInteger(plain, value);
}

double NiceValueBetween(double x, int down, double bound) {
    // The seven significant digits and the power of ten of x, as "%+11.6E"
    // gives them for 10x: x = 0.d1d2...d7 times 10^power.
    const double tenX = 10.0 * x;
    if (!std::isfinite(tenX)) return x;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(tenX), std::chars_format::scientific, 6);
    const std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6); // "d.dddddde+XX"
    const char* exp = buf[9] == '+' ? buf + 10 : buf + 9;
    int power = 0;
    std::from_chars(exp, r.ptr, power);

    const bool goingDown = down != 0;
    if (goingDown && digits.find_first_not_of('0', 2) == std::string::npos) return x;

    // Cutting digits moves toward zero and adding a unit away from it; either
    // way the result must move toward minus infinity going down and toward
    // plus infinity going up.
    const bool negative = x < 0;
    const bool cut = goingDown != negative;
    const int mostDigits = cut ? 6 : 7;
    double candidate = x;
    for (int k = 2; k <= mostDigits; ++k) {
        std::string kept = digits.substr(0, k);
        if (!cut) AddOneUnit(kept);
        const std::string text = (negative ? "-" : "") + kept + "e" + IntegerText(power - k);
        ReadReal(text, candidate);
        const bool inside =
            goingDown ? (bound <= candidate && candidate <= x) : (x < candidate && candidate <= bound);
        if (inside) return candidate;
    }
    return candidate;
}

std::string RealText(double value, int decimals, int width) {
    std::string out;
    FormatReal(value, out, decimals, width);
    return out;
}

std::string IntText(long value) {
    std::string out;
    FormatInteger(value, out);
    return out;
}

} // namespace kv
