#include "platform/ValueEntry.h"

#include <cmath>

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
} // namespace

RealEntry ReadRealEntry(const std::string& mantissa, const std::string& marker, const std::string& exponent,
                        double lower, int lowerStrict, double upper, int upperStrict) {
    RealEntry r;
    double value = 0;
    if (!ReadReal(mantissa, value)) return r;
    if (MarkerIsExponent(marker)) {
        int power = 0;
        if (!ReadInteger(exponent, power)) return r;
        value *= std::pow(10.0, double(power));
    }
    r.value = value;
    r.status = std::isfinite(value) && WithinBounds(value, lower, lowerStrict, upper, upperStrict)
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
