#include "core/Sample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/CompensatedSum.h"
#include "core/fast/ScratchArrays.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"

namespace kv {

const char* const kSampleOldRanksMessage =
    "This file was saved with a previous version of Kestrovan. One of the data sets has more than 32767 "
    "observations, and the original order of the observations is not available. Therefore, the sorted order "
    "will be used instead.";

namespace {

constexpr double kUpperSentinel = 1.1e99;
constexpr double kLowerSentinel = -1.1e99;
constexpr int kWordRanksLimit = 32767; // the most observations whose ranks fit a signed WORD

bool IsIntegerValue(double x) {
    const double a = std::fabs(x);
    if (a > 2147483646.0) return false;
    if (a >= 1.0) return std::fabs(a - std::floor(a + 0.5)) < 1e-15 * a;
    return a == 0.0;
}

} // namespace

// ------------------------------------------------------------------ lifetime

uCSample::uCSample() = default;

uCSample::uCSample(const double* values, int n) {
    if (!AcceptsValues(values, n))
        throw std::invalid_argument("a data set needs 1 to 100,000 finite values inside the sentinels");
    Allocate(n);
    for (int i = 0; i < n; ++i)
        m_pValues[i] = values[i];
    ComputeStatistics();
}

uCSample::uCSample(const uCSample& other)
    : m_strName(other.m_strName), valueStore_(other.valueStore_), rankStore_(other.rankStore_) {
    CopyFields(other);
    Repoint();
}

uCSample& uCSample::operator=(const uCSample& other) {
    if (this != &other) {
        uCSample copy(other);
        *this = std::move(copy);
    }
    return *this;
}

uCSample::uCSample(uCSample&& other) noexcept {
    *this = std::move(other);
}

uCSample& uCSample::operator=(uCSample&& other) noexcept {
    if (this == &other) return *this;
    CopyFields(other);
    m_strName = std::move(other.m_strName);
    valueStore_ = std::move(other.valueStore_);
    rankStore_ = std::move(other.rankStore_);
    Repoint();
    other.valueStore_.clear();
    other.rankStore_.clear();
    other.m_nCount = 0;
    other.m_realCount = 0.0;
    other.Repoint();
    return *this;
}

// Every field but the name and the two arrays, which copying and moving
// treat differently.
void uCSample::CopyFields(const uCSample& o) {
    m_bIntegerValued = o.m_bIntegerValued;
    m_bContinuous = o.m_bContinuous;
    m_bStatisticsDone = o.m_bStatisticsDone;
    m_nCount = o.m_nCount;
    m_realCount = o.m_realCount;
    m_nDistinct = o.m_nDistinct;
    m_min = o.m_min;
    m_max = o.m_max;
    m_median = o.m_median;
    m_mean = o.m_mean;
    m_variance = o.m_variance;
    m_skewness = o.m_skewness;
    m_kurtosis = o.m_kurtosis;
    std::copy(std::begin(o.m_depths), std::end(o.m_depths), m_depths);
    std::copy(std::begin(o.m_letterValues), std::end(o.m_letterValues), m_letterValues);
    m_bFitLimitsSet = o.m_bFitLimitsSet;
    m_fitLowerLimit = o.m_fitLowerLimit;
    m_fitUpperLimit = o.m_fitUpperLimit;
    m_defaultHistFirst = o.m_defaultHistFirst;
    m_defaultHistWidth = o.m_defaultHistWidth;
    m_defaultHistIntervals = o.m_defaultHistIntervals;
    m_histFirst = o.m_histFirst;
    m_histWidth = o.m_histWidth;
    m_histIntervals = o.m_histIntervals;
    m_epChiSquareIntervals = o.m_epChiSquareIntervals;
    m_ewChiSquareFirst = o.m_ewChiSquareFirst;
    m_ewChiSquareWidth = o.m_ewChiSquareWidth;
    m_ewChiSquareIntervals = o.m_ewChiSquareIntervals;
    m_evalBadLimit = o.m_evalBadLimit;
    m_evalGoodLimit = o.m_evalGoodLimit;
    m_fileVersion = o.m_fileVersion;
}

void uCSample::Allocate(int n) {
    valueStore_.assign(static_cast<size_t>(n) + 2, 0.0);
    rankStore_.assign(static_cast<size_t>(n) + 1, 0);
    valueStore_.front() = kLowerSentinel;
    valueStore_.back() = kUpperSentinel;
    m_nCount = n;
    Repoint();
}

void uCSample::Repoint() {
    m_pValues = valueStore_.empty() ? nullptr : valueStore_.data() + 1;
    m_pRanks = rankStore_.empty() ? nullptr : rankStore_.data();
}

bool uCSample::AcceptsValues(const double* values, int n) {
    if (n < 1 || n > kSampleMaxCount || values == nullptr) return false;
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(values[i]) < kUpperSentinel)) return false; // also false for NaN
    return true;
}

// ------------------------------------------------------------------ statistics

void uCSample::SortWithRanks() {
    const int n = m_nCount;
    if (n <= 0) return;
    double* v = m_pValues;
    // Entry numbers 1..n travel with their values; they are held as doubles
    // (exact far beyond 100,000) so that work array A keeps one element type.
    double* e = GetScratchArrayA();
    for (int i = 0; i < n; ++i)
        e[i] = i + 1;

    // Max-heap on 1-based positions p, stored at index p - 1.  Only positions
    // 1..n are touched, so the sentinels are never written.
    auto siftDown = [v, e](int pos, int size, double held, double heldEntry) {
        while (2 * pos <= size) {
            int child = 2 * pos;
            if (child + 1 <= size && v[child] > v[child - 1]) ++child; // larger child; left one on ties
            if (!(held < v[child - 1])) break;
            v[pos - 1] = v[child - 1];
            e[pos - 1] = e[child - 1];
            pos = child;
        }
        v[pos - 1] = held;
        e[pos - 1] = heldEntry;
    };
    for (int pos = n / 2; pos >= 1; --pos)
        siftDown(pos, n, v[pos - 1], e[pos - 1]);
    for (int j = n; j >= 2; --j) {
        const double held = v[j - 1];
        const double heldEntry = e[j - 1];
        v[j - 1] = v[0];
        e[j - 1] = e[0];
        siftDown(1, j - 1, held, heldEntry);
    }

    for (int j = 1; j <= n; ++j)
        m_pRanks[static_cast<int>(e[j - 1]) - 1] = j;
    m_pValues[n] = kUpperSentinel;
}

bool uCSample::TakeValuesMovingTies(const uCSample& source, double from, double to) {
    const int n = source.m_nCount;
    if (n <= 0 || !source.m_bStatisticsDone || !(std::fabs(to) < kUpperSentinel)) return false;
    const double* v = source.m_pValues;
    const int first = static_cast<int>(std::lower_bound(v, v + n, from) - v);
    int last = first;
    while (last < n && v[last] == from)
        ++last;
    if (first > 0 && !(v[first - 1] < to)) return false;
    if (last < n && !(to < v[last])) return false;
    valueStore_ = source.valueStore_;
    rankStore_ = source.rankStore_;
    m_nCount = n;
    Repoint();
    for (int j = first; j < last; ++j)
        m_pValues[j] = to;
    // The tie marks stand: the moved values tie exactly as before.
    m_bFitLimitsSet = 0;
    SummariseSortedValues();
    return true;
}

void uCSample::LetterDepths(int n, int depths[3]) {
    // Passes for the median, the fourths and the eighths; each depth halves
    // the whole part of the previous one.
    int c = n;
    for (int pass = 0; pass < 3; ++pass) {
        const int b = (c + 1) / 2;
        const int depth = (2 * b == c) ? -b : b;
        depths[2 - pass] = depth;
        c = depth < 0 ? -depth : depth;
    }
}

void uCSample::ComputeMoments() {
    const int n = m_nCount;
    double* d = GetScratchArrayA();
    for (int i = 0; i < n; ++i)
        d[i] = m_pValues[i] - m_mean;
    if (m_variance < 1e-99 || n < 3) {
        m_skewness = 1e99;
        m_kurtosis = 1e99;
        return;
    }
    const double rn = m_realCount;
    const double s = std::sqrt(m_variance);
    // Sums of z, z², z³ and z⁴ with z = d/s, in units of s: d⁴ itself
    // overflows for values beyond about 1e77, which every entry path accepts,
    // and would leave a kurtosis that is not a number (and a record that
    // cannot be read back).  The mean held is within half an ulp of the true
    // one, not on it: near 1e9 that is 6e-8, and among values 100 apart it
    // would move the seventh digit of the third moment.  The deviations'
    // own mean c = sum(z)/n (what the held mean misses by) corrects the
    // central moments exactly: sum (z - c)^k expanded in powers of c.
    CompensatedSum sum1, sum2, sum3, sum4;
    for (int i = 0; i < n; ++i) {
        const double z = d[i] / s;
        const double z2 = z * z;
        sum1.Add(z);
        sum2.Add(z2);
        sum3.Add(z2 * z);
        sum4.Add(z2 * z2);
    }
    const double c = sum1.Value() / rn;
    const double m2 = sum2.Value() / rn, m3 = sum3.Value() / rn, m4 = sum4.Value() / rn;
    const double central3 = m3 - 3.0 * c * m2 + 2.0 * c * c * c;
    const double central4 = m4 - 4.0 * c * m3 + 6.0 * c * c * m2 - 3.0 * c * c * c * c;
    m_skewness = rn * rn / ((rn - 1.0) * (rn - 2.0)) * central3;
    // Excess kurtosis needs a fourth observation; with three there is none.
    if (n < 4)
        m_kurtosis = 1e99;
    else
        m_kurtosis = rn * rn * (rn + 1.0) / ((rn - 1.0) * (rn - 2.0) * (rn - 3.0)) * central4 -
                     3.0 * (rn - 1.0) * (rn - 1.0) / ((rn - 2.0) * (rn - 3.0));
}

uCSample& uCSample::ComputeStatistics() {
    const int n = m_nCount;
    if (n <= 0) return *this;
    const double* v = m_pValues;

    m_bFitLimitsSet = 0;
    SortWithRanks();

    // Ties: every member of a group of equal values but the last is marked.
    for (int j = 1; j < n; ++j)
        if (v[j] == v[j - 1]) m_pRanks[j - 1] = -m_pRanks[j - 1];

    SummariseSortedValues();
    m_ewChiSquareFirst = 0.0;
    m_ewChiSquareWidth = 0.0;
    m_epChiSquareIntervals = -1;
    m_ewChiSquareIntervals = -1;
    return *this;
}

void uCSample::SummariseSortedValues() {
    const int n = m_nCount;
    const double* v = m_pValues;
    m_bStatisticsDone = 1;
    m_nDistinct = 1;
    for (int j = 1; j < n; ++j)
        if (v[j] != v[j - 1]) ++m_nDistinct;

    m_realCount = n;
    m_bIntegerValued = 1;
    CompensatedSum sum;
    for (int i = 0; i < n; ++i) {
        sum.Add(v[i]);
        if (m_bIntegerValued && !IsIntegerValue(v[i])) m_bIntegerValued = 0;
    }
    // The compensated sum is within an ulp or two of the exact one, and so
    // is the mean from it; one pass over the deviations from that mean (each
    // exact where the values lie within a factor two of it) moves the mean
    // onto the double nearest the exact one.  Values whose sum overflows
    // keep the mean of the values scaled down.
    const double plainMean = sum.Value() / m_realCount;
    double mean = std::isfinite(plainMean) ? plainMean : 0.0;
    if (!std::isfinite(plainMean)) {
        CompensatedSum scaled;
        for (int i = 0; i < n; ++i)
            scaled.Add(v[i] / m_realCount);
        mean = scaled.Value();
    }
    CompensatedSum residual;
    for (int i = 0; i < n; ++i)
        residual.Add(v[i] - mean);
    if (const double corrected = mean + residual.Value() / m_realCount; std::isfinite(corrected))
        mean = corrected;
    m_mean = mean;
    m_bContinuous = m_bIntegerValued ? 0 : 1;

    // The sum of squared deviations less n times the square of what the mean
    // misses: the exact second moment about the exact mean.
    double* d = GetScratchArrayA();
    if (n > 1) {
        const double scale = 1.0 / (m_realCount - 1.0);
        CompensatedSum sumSq, sumDev;
        for (int i = 0; i < n; ++i) {
            d[i] = v[i] - m_mean;
            sumDev.Add(d[i]);
            sumSq.Add(d[i] * d[i] * scale);
        }
        const double miss = sumDev.Value() / m_realCount;
        m_variance = std::max(sumSq.Value() - miss * miss * m_realCount * scale, 0.0);
    } else {
        m_variance = 0.0; // a single value has no spread
    }
    ComputeMoments();

    // Letter values from the depths (1-based order statistics).
    LetterDepths(n, m_depths);
    for (int pass = 0; pass < 3; ++pass) {
        const int depth = m_depths[2 - pass];
        const int c = depth < 0 ? -depth : depth;
        double lower = v[c - 1];
        double upper = v[n - c];
        if (depth < 0) {
            lower = (v[c - 1] + v[c]) / 2.0;
            upper = (v[n - c] + v[n - c - 1]) / 2.0;
        }
        m_letterValues[2 - pass] = lower;
        m_letterValues[2 + pass] = upper;
    }
    m_min = v[0];
    m_max = v[n - 1];
    m_median = m_letterValues[2];

    // Default histogram.
    const double k = std::pow(m_realCount, 0.4);
    if (m_bIntegerValued) {
        int bins = static_cast<int>(std::floor(4.0 * k + 0.5));
        if (bins > 40) bins = 40;
        const double first = std::floor(m_min + 0.5);
        const double range = std::floor(m_max - first + 1.0 + 0.5);
        const double width = std::floor(range / bins) + 1.0;
        int intervals = static_cast<int>(std::floor(range / width));
        if (intervals * width < range) ++intervals;
        m_defaultHistFirst = first;
        m_defaultHistWidth = width;
        m_defaultHistIntervals = intervals;
    } else {
        const double margin = 0.05 * (m_max - m_min);
        const double first = NiceValueBetween(m_min, 1, m_min - margin);
        int bins = static_cast<int>(std::floor(2.0 * k + 0.5));
        if (bins > 40) bins = 40;
        const double width = NiceValueBetween((m_max - first) / bins, 0, (margin + m_max - first) / bins);
        // Counted from the smallest value, not from the first end point.  The
        // rounded width is at least (max - first) / bins, so the count stays
        // near the bin count; the cap only keeps it inside its record field.
        int intervals = 8;
        if (width > 0.0) {
            const double span = std::ceil((m_max - m_min) / width);
            if (span > 8.0) intervals = static_cast<int>(std::min(span, 32767.0));
        }
        m_defaultHistFirst = first;
        m_defaultHistWidth = width;
        m_defaultHistIntervals = intervals;
    }
    m_histFirst = m_defaultHistFirst;
    m_histWidth = m_defaultHistWidth;
    m_histIntervals = m_defaultHistIntervals;

    // Evaluation limits.
    const double root = std::sqrt(m_realCount);
    const double e = root + 0.12 + 0.11 / root;
    m_evalBadLimit = 1.225 / e + 0.5 / m_realCount;
    m_evalGoodLimit =
        (1.518 / e + 0.5 / m_realCount) *
        ((std::log(m_realCount) - std::log(15.0)) * 0.22373 / (std::log(5000.0) - std::log(15.0)) + 0.51286);
}

// ------------------------------------------------------------------ archive

void uCSample::Serialize(Archive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

namespace {

void WriteSignedWord(Archive& ar, int value, const char* what) {
    if (value < -32768 || value > 32767)
        throw ArchiveError(ArchiveError::Cause::BadValue, std::string("data set: ") + what + " " +
                                                              std::to_string(value) +
                                                              " does not fit its field");
    ar.WriteWord(static_cast<uint16_t>(static_cast<int16_t>(value)));
}

[[noreturn]] void Damaged(const std::string& what) {
    throw ArchiveError(ArchiveError::Cause::BadValue, "data set: " + what);
}

int ReadFlag(Archive& ar, const char* what) {
    const int v = ar.ReadShort();
    if (v != 0 && v != 1) Damaged(std::string(what) + " is " + std::to_string(v));
    return v;
}

double ReadFinite(Archive& ar, const char* what) {
    const double v = ar.ReadDouble();
    if (!std::isfinite(v)) Damaged(std::string(what) + " is not a number");
    return v;
}

} // namespace

void uCSample::Store(Archive& ar) const {
    const int n = m_nCount;
    if (n < 1 || n > kSampleMaxCount)
        throw ArchiveError(ArchiveError::Cause::BadValue,
                           "data set: " + std::to_string(n) + " observations cannot be stored");
    // The depths of more than 65,534 observations exceed a WORD; their low
    // 16 bits are written (as older versions did) and the reader takes the
    // depths from n, which survives through its escape.
    for (int i = 0; i < 3; ++i)
        ar.WriteWord(static_cast<uint16_t>(m_depths[i] & 0xFFFF));
    WriteSignedWord(ar, m_ewChiSquareIntervals, "equal-width interval count");
    WriteSignedWord(ar, m_epChiSquareIntervals, "equal-probable interval count");
    WriteSignedWord(ar, m_bContinuous, "continuous flag");
    WriteSignedWord(ar, m_bStatisticsDone, "statistics flag");
    WriteSignedWord(ar, m_histIntervals, "histogram interval count");
    WriteSignedWord(ar, m_defaultHistIntervals, "default histogram interval count");
    WriteSignedWord(ar, m_bIntegerValued, "integer flag");
    if (n > 32767) {
        ar.WriteWord(0xFFFF);
        ar.WriteDword(static_cast<uint32_t>(n));
    } else {
        ar.WriteWord(static_cast<uint16_t>(n));
    }
    ar.WriteWord(m_nDistinct > 32767 ? uint16_t{0xFFFF} : static_cast<uint16_t>(m_nDistinct));
    WriteSignedWord(ar, m_bFitLimitsSet, "fit limits flag");

    for (double x : m_letterValues)
        ar.WriteDouble(x);
    ar.WriteDouble(m_ewChiSquareFirst);
    ar.WriteDouble(m_ewChiSquareWidth);
    ar.WriteDouble(m_evalBadLimit);
    ar.WriteDouble(m_evalGoodLimit);

    ar.WriteString(m_strName);

    ar.WriteDouble(m_histFirst);
    ar.WriteDouble(m_histWidth);
    ar.WriteDouble(m_defaultHistFirst);
    ar.WriteDouble(m_defaultHistWidth);

    ar.WriteDouble(m_kurtosis);
    ar.WriteDouble(m_max);
    ar.WriteDouble(m_median);
    ar.WriteDouble(m_mean);
    ar.WriteDouble(m_min);
    ar.WriteDouble(m_realCount);
    ar.WriteDouble(m_fitUpperLimit);
    ar.WriteDouble(m_fitLowerLimit);
    ar.WriteDouble(m_skewness);
    ar.WriteDouble(m_variance);

    for (int j = 0; j < n; ++j) {
        ar.WriteDouble(m_pValues[j]);
        ar.WriteInt(m_pRanks[j]);
    }
}

namespace {

// The fields of a record that hold the user's choices rather than statistics.
void CopyUserSettings(const uCSample& from, uCSample& to) {
    to.m_bContinuous = from.m_bContinuous;
    to.m_bIntegerValued = from.m_bIntegerValued; // whole numbers treated as real: 0
    to.m_histFirst = from.m_histFirst;
    to.m_histWidth = from.m_histWidth;
    to.m_histIntervals = from.m_histIntervals;
    to.m_epChiSquareIntervals = from.m_epChiSquareIntervals;
    to.m_ewChiSquareFirst = from.m_ewChiSquareFirst;
    to.m_ewChiSquareWidth = from.m_ewChiSquareWidth;
    to.m_ewChiSquareIntervals = from.m_ewChiSquareIntervals;
    to.m_bFitLimitsSet = from.m_bFitLimitsSet;
    to.m_fitLowerLimit = from.m_fitLowerLimit;
    to.m_fitUpperLimit = from.m_fitUpperLimit;
}

} // namespace

void uCSample::Load(Archive& ar) {
    // Everything is read into a fresh object, which replaces this one only
    // when the whole record proved sound.
    uCSample s;
    float version = m_fileVersion;
    if (version == 0.0f) version = static_cast<float>(ar.FileVersion());
    s.m_fileVersion = version;
    const bool wordRanks = version > 0.0f && version < static_cast<float>(kSampleDwordRanksVersion);

    int storedDepths[3];
    for (int& d : storedDepths)
        d = ar.ReadShort();
    s.m_ewChiSquareIntervals = ar.ReadShort();
    s.m_epChiSquareIntervals = ar.ReadShort();
    s.m_bContinuous = ReadFlag(ar, "the continuous flag");
    s.m_bStatisticsDone = ReadFlag(ar, "the statistics flag");
    s.m_histIntervals = ar.ReadShort();
    s.m_defaultHistIntervals = ar.ReadShort();
    s.m_bIntegerValued = ReadFlag(ar, "the integer flag");
    int64_t n = ar.ReadShort();
    if (n < 0) n = ar.ReadDword();
    ar.CheckCount(n, 1, kSampleMaxCount, 0, "data set observations");
    const int count = static_cast<int>(n);
    int distinct = ar.ReadShort();
    s.m_bFitLimitsSet = ReadFlag(ar, "the fit limits flag");

    if (s.m_ewChiSquareIntervals < -1 || s.m_epChiSquareIntervals < -1)
        Damaged("a chi-square interval count is below -1");
    if (s.m_histIntervals < 1 || s.m_defaultHistIntervals < 1) Damaged("a histogram has no intervals");
    // Depths follow from n; a stored depth must agree in the bits it kept.
    LetterDepths(count, s.m_depths);
    for (int i = 0; i < 3; ++i)
        if (static_cast<int16_t>(s.m_depths[i] & 0xFFFF) != storedDepths[i])
            Damaged("a letter-value depth does not match the count");

    for (double& x : s.m_letterValues)
        x = ReadFinite(ar, "a letter value");
    s.m_ewChiSquareFirst = ReadFinite(ar, "the chi-square first end point");
    s.m_ewChiSquareWidth = ReadFinite(ar, "the chi-square width");
    s.m_evalBadLimit = ReadFinite(ar, "an evaluation limit");
    s.m_evalGoodLimit = ReadFinite(ar, "an evaluation limit");

    s.m_strName = ar.ReadString();

    s.m_histFirst = ReadFinite(ar, "the histogram first end point");
    s.m_histWidth = ReadFinite(ar, "the histogram width");
    s.m_defaultHistFirst = ReadFinite(ar, "the default histogram first end point");
    s.m_defaultHistWidth = ReadFinite(ar, "the default histogram width");
    if (!(s.m_histWidth > 0.0) || !(s.m_defaultHistWidth > 0.0)) Damaged("a histogram width is not positive");

    s.m_kurtosis = ReadFinite(ar, "the kurtosis");
    s.m_max = ReadFinite(ar, "the largest value");
    s.m_median = ReadFinite(ar, "the median");
    s.m_mean = ReadFinite(ar, "the mean");
    s.m_min = ReadFinite(ar, "the smallest value");
    s.m_realCount = ReadFinite(ar, "the count");
    s.m_fitUpperLimit = ReadFinite(ar, "the upper fit limit");
    s.m_fitLowerLimit = ReadFinite(ar, "the lower fit limit");
    s.m_skewness = ReadFinite(ar, "the skewness");
    s.m_variance = ReadFinite(ar, "the variance");
    if (s.m_realCount != count) Damaged("the two counts differ");
    if (!(s.m_variance >= 0.0)) Damaged("the variance is negative");

    // Only now, with n known to be sane and the record long enough for it,
    // is anything sized by n.
    ar.CheckCount(n, 1, kSampleMaxCount, wordRanks ? 10 : 12, "data set observations");
    s.Allocate(count);
    const bool sortedOrder = wordRanks && count > kWordRanksLimit;
    for (int j = 0; j < count; ++j) {
        const double x = ar.ReadDouble();
        if (!(std::fabs(x) < kUpperSentinel)) Damaged("an observation is not a usable number");
        if (j > 0 && x < s.m_pValues[j - 1]) Damaged("the observations are not in ascending order");
        s.m_pValues[j] = x;
        const int rank = wordRanks ? int{ar.ReadShort()} : ar.ReadInt();
        if (sortedOrder) {
            // The 16-bit ranks of so many observations lost the entry order:
            // the sorted order stands for it, with the ties marked again.
            if (j == 0) ar.AddWarning(kSampleOldRanksMessage);
            s.m_pRanks[j] = j + 1;
            if (j > 0 && x == s.m_pValues[j - 1]) s.m_pRanks[j - 1] = -s.m_pRanks[j - 1];
        } else {
            s.m_pRanks[j] = rank;
        }
    }
    if (s.m_min != s.m_pValues[0] || s.m_max != s.m_pValues[count - 1])
        Damaged("the smallest or largest value does not match the observations");

    // Ranks: the magnitudes a permutation of 1..n, the signs the ties.
    std::vector<char> seen(static_cast<size_t>(count), 0);
    int nonNegative = 0;
    for (int j = 0; j < count; ++j) {
        const int r = s.m_pRanks[j];
        const int64_t magnitude = r < 0 ? -int64_t{r} : int64_t{r};
        if (magnitude < 1 || magnitude > count || seen[static_cast<size_t>(magnitude - 1)])
            Damaged("the ranks are not a permutation of the observations");
        seen[static_cast<size_t>(magnitude - 1)] = 1;
        const bool tiedWithNext = j + 1 < count && s.m_pValues[j] == s.m_pValues[j + 1];
        if ((r < 0) != tiedWithNext) Damaged("the tie marks do not match the observations");
        if (r >= 0) ++nonNegative;
    }
    if (distinct >= 0 && count <= kWordRanksLimit && distinct != nonNegative)
        Damaged("the distinct count does not match the observations");

    // Every statistic derives from the observations and is computed afresh
    // (a record's stored ones may be damaged or come from older arithmetic);
    // only what the user chose is taken from the record.
    uCSample chosen;
    CopyUserSettings(s, chosen);
    s.SummariseSortedValues();
    const bool wholeValues = s.m_bIntegerValued != 0;
    CopyUserSettings(chosen, s);
    // The integer flag is the user's where the values allow it: values that
    // are not whole numbers are never integer valued, and discrete data
    // always are.
    if (!wholeValues)
        s.m_bIntegerValued = 0;
    else if (!s.m_bContinuous)
        s.m_bIntegerValued = 1;
    if (!s.m_bIntegerValued) s.m_bContinuous = 1;
    if (!wholeValues && s.m_histIntervals < 8) s.m_histIntervals = 8;

    *this = std::move(s);
}

} // namespace kv
