#include "platform/ValueEntry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/NumberText.h"

namespace kv {

bool ReadReal(const std::string& text, double& value) {
    // The parser leaves its destination alone when the text holds no number:
    // two different starting values tell whether it wrote one.
    double a = 0.0, b = 1.0;
    ParseReal(text, a);
    ParseReal(text, b);
    if (a != b || !std::isfinite(a)) return false;
    value = a;
    return true;
}

bool ReadInteger(const std::string& text, int& value) {
    int a = 0, b = 1;
    ParseInteger(text, a);
    ParseInteger(text, b);
    if (a != b) return false;
    value = a;
    return true;
}

bool WithinBounds(double value, double lower, int lowerStrict, double upper, int upperStrict) {
    const bool aboveLower = lowerStrict == 1 ? value > lower : value >= lower;
    const bool belowUpper = upperStrict == 1 ? value < upper : value <= upper;
    return aboveLower && belowUpper;
}

std::string LowerBoundSign(bool unbounded, int strict) {
    if (unbounded || strict == 1) return ">";
    return strict == 0 ? "\u2265" : " ";
}

std::string UpperBoundSign(bool unbounded, int strict) {
    if (unbounded || strict == 1) return "<";
    return strict == 0 ? "\u2264" : " ";
}

namespace {

bool MarkerIsExponent(const std::string& marker) {
    const size_t i = marker.find_first_not_of(' ');
    return i != std::string::npos && (marker[i] == 'e' || marker[i] == 'E');
}

// The number a typed text starts with, as "%lf" reads it (thousands
// separators dropped): its text up to the end of its digits, whether it
// carries an exponent of its own ("1e-300", "0x1p-3") and whether any of its
// digits is not 0.
struct TypedNumber {
    std::string digits;
    bool hex = false;
    bool ownExponent = false;
    bool nonZero = false;
};

TypedNumber ReadTypedNumber(const std::string& text) {
    std::string plain = text;
    std::erase(plain, ',');
    TypedNumber n;
    size_t i = plain.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) return n;
    if (plain[i] == '+' || plain[i] == '-') ++i;
    if (plain.size() - i >= 2 && plain[i] == '0' && (plain[i + 1] == 'x' || plain[i + 1] == 'X')) {
        n.hex = true;
        i += 2;
    }
    const auto isDigit = [&](char c) {
        return n.hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                     : std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    for (; i < plain.size() && (isDigit(plain[i]) || plain[i] == '.'); ++i)
        if (plain[i] != '.' && plain[i] != '0') n.nonZero = true;
    n.digits = plain.substr(0, i);
    const char mark = n.hex ? 'p' : 'e';
    if (i < plain.size() && std::tolower(static_cast<unsigned char>(plain[i])) == mark) {
        size_t j = i + 1;
        if (j < plain.size() && (plain[j] == '+' || plain[j] == '-')) ++j;
        n.ownExponent = j < plain.size() && std::isdigit(static_cast<unsigned char>(plain[j])) != 0;
    }
    return n;
}

} // namespace

RealEntry ReadRealEntry(const std::string& mantissa, const std::string& marker, const std::string& exponent,
                        double lower, int lowerStrict, double upper, int upperStrict) {
    RealEntry r;
    double value = 0;
    if (!ReadReal(mantissa, value)) return r;
    const TypedNumber typed = ReadTypedNumber(mantissa);
    // The decimal number typed, as one text.
    std::string decimal = typed.digits;
    if (typed.ownExponent) {
        decimal = mantissa;
        std::erase(decimal, ',');
    }
    // A number typed with its own exponent is the whole value: the exponent
    // cells follow it (they are written from the value afterwards) rather
    // than multiply it a second time.
    if (MarkerIsExponent(marker) && !typed.ownExponent) {
        int power = 0;
        if (!ReadInteger(exponent, power)) return r;
        // Read as one number ("1.1e-5"), so the value is the one nearest to
        // what was typed rather than a rounded product.
        double whole = 0;
        decimal = typed.digits + "e" + std::to_string(power);
        if (typed.hex)
            whole = value * std::pow(10.0, double(power));
        else
            ParseReal(decimal, whole);
        value = whole;
    }
    r.value = value;
    if (!typed.hex) {
        // The same number read to 64 bits: its distance from the double is
        // the double's rounding of it (a number within 2^-64 of a double
        // reads as that double, an error no result can show).
        const size_t from = decimal.find_first_not_of(" \t\n\v\f\r+");
        long double wide = 0;
        if (from != std::string::npos &&
            std::from_chars(decimal.data() + from, decimal.data() + decimal.size(), wide).ec == std::errc{} &&
            std::isfinite(value))
            r.rounding = double(std::fabs(wide - static_cast<long double>(value)));
    }
    // Digits that are not all zeros never become 0 (a value below the
    // smallest double) nor anything infinite: those are out of range.
    const bool representable = std::isfinite(value) && (value != 0 || !typed.nonZero);
    r.status = representable && WithinBounds(value, lower, lowerStrict, upper, upperStrict)
                   ? EntryStatus::Accepted
                   : EntryStatus::OutOfRange;
    return r;
}

IntegerEntry ReadIntegerEntry(const std::string& text, int lower, int lowerStrict, int upper,
                              int upperStrict) {
    IntegerEntry r;
    double x = 0;
    if (!ReadReal(text, x)) return r;
    const double v = std::floor(x);
    r.truncated = v < x;
    r.value = v;
    r.status = WithinBounds(v, lower, lowerStrict, upper, upperStrict) ? EntryStatus::Accepted
                                                                       : EntryStatus::OutOfRange;
    return r;
}

void EntryStartTexts(const std::string& mantissa, const std::string& marker, const std::string& exponent,
                     bool initZero, std::string& outMantissa, std::string& outMarker,
                     std::string& outExponent) {
    if (initZero) {
        FormatRealParts(0.0, outMantissa, outMarker, outExponent);
    } else {
        outMantissa = mantissa;
        outMarker = marker;
        outExponent = exponent;
    }
    if (outMarker == " ") {
        outMarker = "e";
        outExponent = "0";
    }
}

} // namespace kv
