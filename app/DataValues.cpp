/*
 * Turns text into data values and data values into text, and checks values before a data set takes
 * them. Clipboard text goes through ReadPastedValues, which cuts it at white space and hands each
 * token to ParseDataNumber; that function checks the syntax by hand, converts with std::from_chars
 * and closes with the range test IsDataValue, which CheckDataValues applies to whole sets too.
 * DataValueText goes the other way, and EntryOrder rebuilds the entered order from a stored
 * sample. The functions share no state, and failures come back as status values.
 */
#include "app/DataValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The same six characters stand in the find_first_not_of call of ReadPastedValues; a change to one
// belongs in the other too.
bool IsPasteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Copies the whole part of a grouped number without its commas; false when
// a comma does not stand between groups of three digits (the first group
// one to three digits).
bool UngroupWholePart(std::string_view digits, std::string& out) {
    // Digits since the last comma. "1,234,567" has groups of 1, 3 and 3 and passes; "1234,567"
    // fails at its comma with group at 4, and "12,34" fails at the end with group at 2.
    size_t group = 0;
    bool sawComma = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c == ',') {
            if (group == 0 || (sawComma ? group != 3 : group > 3)) return false;
            sawComma = true;
            group = 0;
            continue;
        }
        out.push_back(c);
        ++group;
    }
    return !sawComma || group == 3;
}

} // namespace

std::string DataValueText(double value, bool grouping) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "infinity" : "-infinity";
    const double a = std::fabs(value);
    char buf[400];
    if (a == 0 || (a >= 1e-3 && a < 1e15)) {
        // std::to_chars without a precision: the fewest digits that read back.
        const auto r =
            std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value, std::chars_format::fixed);
        std::string text(buf, r.ptr);
        if (!grouping) return text;
        // Skips a minus sign, so no comma lands right behind it: "-123456" becomes "-123,456".
        // Working from the point leftwards keeps the positions still to be visited valid after
        // each insertion.
        const size_t first = text.find_first_of("0123456789");
        size_t end = text.find('.');
        if (end == std::string::npos) end = text.size();
        for (size_t at = end; at > first + 3; at -= 3)
            text.insert(at - 3, 1, ',');
        return text;
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, r.ptr); // "-d.ddde+XX" / "de-XXX"
    const size_t e = text.find('e');
    std::string power = text.substr(e + 1);
    const bool negative = power.front() == '-';
    power.erase(0, power.find_first_not_of("+-"));
    // Drops leading zeros of the exponent but keeps its last digit: "-05" ends as "-5", and an
    // exponent of zeros only would stay "0".
    power.erase(0, std::min(power.find_first_not_of('0'), power.size() - 1));
    return text.substr(0, e) + "e" + (negative ? "-" : "") + power;
}

bool IsDataValue(double x) {
    return std::isfinite(x) && std::fabs(x) < kDataMaxMagnitude;
}

NumberStatus ParseDataNumber(std::string_view token, double* value, bool grouping) {
    // Syntax first, by hand: std::from_chars alone would take "inf", "nan"
    // and stop early on "1.5.3".
    size_t i = 0;
    const size_t n = token.size();
    bool negative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    const size_t wholeStart = i;
    while (i < n && (IsDigit(token[i]) || (grouping && token[i] == ',')))
        ++i;
    const std::string_view whole = token.substr(wholeStart, i - wholeStart);
    size_t fractionDigits = 0;
    const size_t fractionStart = i;
    if (i < n && token[i] == '.') {
        ++i;
        while (i < n && IsDigit(token[i])) {
            ++i;
            ++fractionDigits;
        }
    }
    // Includes the point itself, so whole part, fraction and exponent can be joined again as they
    // are. With grouping, "-1,234.5e2" yields "1234.5e2", and the result is -123450.
    const std::string_view fraction = token.substr(fractionStart, i - fractionStart);
    size_t wholeDigits = 0;
    for (char c : whole)
        wholeDigits += IsDigit(c) ? 1 : 0;
    // An empty token, a lone sign, "." and "," end here, while "5." and ".5" go on.
    if (wholeDigits + fractionDigits == 0) return NumberStatus::NotNumber;
    const size_t exponentStart = i;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
        const size_t digitsStart = i;
        while (i < n && IsDigit(token[i]))
            ++i;
        // std::from_chars would read "1e" as 1 and stop at the "e"; here the token is refused.
        if (i == digitsStart) return NumberStatus::NotNumber;
    }
    if (i != n) return NumberStatus::NotNumber;

    std::string plain;
    plain.reserve(n);
    if (whole.find(',') != std::string_view::npos) {
        if (!UngroupWholePart(whole, plain)) return NumberStatus::NotNumber;
    } else {
        plain.append(whole);
    }
    plain.append(fraction);
    plain.append(token.substr(exponentStart));

    double v = 0.0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::general);
    // Comes before the error code is looked at: ptr stands behind the matched text for an
    // out-of-range number too.
    if (r.ptr != plain.data() + plain.size()) return NumberStatus::NotNumber;
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to be held reads as zero (as the C library reads it); too
        // large is out of range.
        const size_t e = plain.find_first_of("eE");
        const bool tiny = e != std::string::npos && plain.size() > e + 1 && plain[e + 1] == '-';
        if (!tiny) return NumberStatus::OutOfRange;
        v = 0.0;
    } else if (r.ec != std::errc()) {
        return NumberStatus::NotNumber;
    }
    if (negative) v = -v;
    if (!IsDataValue(v)) return NumberStatus::OutOfRange;
    *value = v;
    return NumberStatus::Ok;
}

// Values are tested before the count, so three values with a NaN among them give BadValue and not
// TooFew. An empty span is TooFew, which keeps values[0] below from being read.
DataCheckResult CheckDataValues(std::span<const double> values) {
    DataCheckResult result;
    for (size_t i = 0; i < values.size(); ++i)
        if (!IsDataValue(values[i])) {
            result.status = DataCheck::BadValue;
            result.badIndex = static_cast<int>(i);
            return result;
        }
    if (values.size() < static_cast<size_t>(kDataMinCount)) {
        result.status = DataCheck::TooFew;
    } else if (values.size() > static_cast<size_t>(kDataMaxCount)) {
        result.status = DataCheck::TooMany;
    } else {
        bool differs = false;
        for (double v : values)
            if (v != values[0]) {
                differs = true;
                break;
            }
        if (!differs) result.status = DataCheck::OneDistinct;
    }
    return result;
}

PasteResult ReadPastedValues(std::string_view text, int room, bool integerMode) {
    PasteResult result;
    int tokenNumber = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Tested before each token, so a bad token beyond the room is not looked at and cannot
        // make the text Illegal.
        if (static_cast<int>(result.values.size()) >= room) {
            // Anything after the last value there was room for, even white
            // space alone, was not read.
            result.moreThanRoom = true;
            break;
        }
        while (i < n && IsPasteSpace(text[i]))
            ++i;
        if (i == n) break;
        const size_t start = i;
        while (i < n && !IsPasteSpace(text[i]))
            ++i;
        const std::string_view token = text.substr(start, i - start);
        ++tokenNumber;
        double v = 0.0;
        bool ok = ParseDataNumber(token, &v, true) == NumberStatus::Ok;
        if (ok && integerMode) {
            // Truncation precedes the range test: "2147483646.9" becomes 2147483646 and is taken,
            // "2147483647" is refused.
            v = std::trunc(v);
            ok = std::fabs(v) <= kDataMaxInteger;
            if (v == 0.0) v = 0.0; // no negative zero from -0.5
        }
        if (!ok) {
            result.status = PasteStatus::Illegal;
            result.values.clear();
            result.badToken = std::string(token);
            result.badTokenNumber = tokenNumber;
            return result;
        }
        result.values.push_back(v);
    }
    // A full editor: the text had values, none of which could be added.
    if (result.values.empty() && result.moreThanRoom &&
        text.find_first_not_of(" \t\n\r\v\f") != std::string_view::npos) {
        result.status = PasteStatus::Ok;
        return result;
    }
    result.status = result.values.empty() ? PasteStatus::NoValues : PasteStatus::Ok;
    return result;
}

std::vector<double> EntryOrder(const uCSample& s) {
    std::vector<double> x;
    if (!s.HasObservations() || !s.m_pRanks) return x;
    const int n = s.m_nCount;
    x.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        // The magnitude of a rank is a position in the sorted values counted from 1; the clamp
        // keeps the index inside the array. Sorted values 2, 5, 9 with ranks 3, 1, 2 give 9, 2, 5.
        const int pos = std::clamp(std::abs(s.m_pRanks[i]), 1, n);
        x[size_t(i)] = s.m_pValues[pos - 1];
    }
    return x;
}

} // namespace kv
