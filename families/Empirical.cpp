#include "families/Empirical.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "core/ModelFactory.h"
#include "core/Sample.h"
#include "families/FamilyKit.h"
#include "platform/Archive.h"

namespace kv {

namespace {

// The WORD of a count that takes the 32-bit escape (the data set's count does the same).
constexpr uint16_t kCountEscape = 0xFFFF;

bool IsFiniteSetting(double v) {
    return std::isfinite(v) && std::fabs(v) < kUnbounded;
}

void NotGiven(int flags[4], double values[4]) {
    for (int i = 0; i < 4; ++i) {
        flags[i] = kMomentUnavailable;
        values[i] = 0.0;
    }
}

} // namespace

// ---------------------------------------------------------------- uCF_Empirical

uCF_Empirical::uCF_Empirical(int familyCode) {
    SetFamilyCode(familyCode);
}

uCF_Empirical::~uCF_Empirical() {
    FreePoints();
}

const uCSample* uCF_Empirical::DataSet() const {
    const uCSample* s = m_provider ? m_provider->EmpiricalDataSet() : nullptr;
    if (!s || s->m_nCount < 1 || !s->m_pValues || !s->m_pRanks) return nullptr;
    return s;
}

int uCF_Empirical::BuildPoints(const EmpiricalDataProvider* provider) {
    if (m_built) return 1;
    if (provider) m_provider = provider;
    return EnsurePoints() ? 1 : 0;
}

bool uCF_Empirical::EnsurePoints() const {
    if (m_built) return true;
    const uCSample* s = DataSet();
    return s && BuildFrom(*s);
}

bool uCF_Empirical::BuildFrom(const uCSample& sample) const {
    try {
        std::vector<double> values, probabilities;
        if (!FillPoints(sample, values, probabilities) || values.empty() ||
            values.size() != probabilities.size())
            return false;
        m_values.swap(values);
        m_probabilities.swap(probabilities);
    } catch (const std::bad_alloc&) {
        std::vector<double>().swap(m_values);
        std::vector<double>().swap(m_probabilities);
        return false;
    }
    m_built = true;
    m_builtFrom = sample.m_nCount;
    return true;
}

void uCF_Empirical::FreePoints() {
    std::vector<double>().swap(m_values);
    std::vector<double>().swap(m_probabilities);
    m_built = false;
}

int uCF_Empirical::PointCount() const {
    return m_built ? static_cast<int>(m_values.size()) : m_pointCount;
}

int uCF_Empirical::EstimatedParameterCount() const {
    EnsurePoints();
    return PointCount();
}

int uCF_Empirical::GetPoints(double values[], double probabilities[]) const {
    if (!EnsurePoints()) return 0;
    std::copy(m_values.begin(), m_values.end(), values);
    std::copy(m_probabilities.begin(), m_probabilities.end(), probabilities);
    return static_cast<int>(m_values.size());
}

const double* uCF_Empirical::GetPointValues() const {
    return EnsurePoints() ? m_values.data() : nullptr;
}

const double* uCF_Empirical::GetPointProbabilities() const {
    return EnsurePoints() ? m_probabilities.data() : nullptr;
}

void uCF_Empirical::GetAllParameters(int* count, int status[], double values[]) const {
    const int ends = EndValueCount();
    *count = 1 + ends;
    status[0] = 0;
    values[0] = CountParameter();
    const double* end = EndValues();
    for (int i = 0; i < ends; ++i) {
        status[i + 1] = 0;
        values[i + 1] = end[i];
    }
}

void uCF_Empirical::SetAllParameters(const int[], const double values[]) {
    SetCountParameter(values[0]);
    double* end = EndValues();
    for (int i = 0; i < EndValueCount(); ++i)
        end[i] = values[i + 1];
    FreePoints();
}

void uCF_Empirical::GetParameters(int* count, int status[], double values[], int) const {
    int all = 0, st[kEmpiricalParameterCount] = {};
    double v[kEmpiricalParameterCount] = {};
    GetAllParameters(&all, st, v);
    *count = std::min(all, kMaxParameters);
    std::copy_n(st, *count, status);
    std::copy_n(v, *count, values);
}

void uCF_Empirical::SetParameters(const int status[], const double values[]) {
    int all = 0, st[kEmpiricalParameterCount] = {};
    double v[kEmpiricalParameterCount] = {};
    GetAllParameters(&all, st, v);
    const int given = std::min(all, kMaxParameters);
    std::copy_n(status, given, st);
    std::copy_n(values, given, v);
    SetAllParameters(st, v);
}

void uCF_Empirical::SetCountParameter(double v) {
    m_pointCount = std::isfinite(v) && v >= 0.0 && v <= kSampleMaxCount + 2.0
                       ? static_cast<int>(std::floor(v + 0.5))
                       : 0;
}

bool uCF_Empirical::AcceptsStoredEnds(const double[]) const {
    return true;
}

bool uCF_Empirical::AcceptsStoredCount(int count) const {
    // At most one point per observation and the two limits.
    return count >= 0 && count <= kSampleMaxCount + 2;
}

void uCF_Empirical::Serialize(Archive& ar) {
    uCModel::Serialize(ar);
    const int ends = EndValueCount();
    if (ar.IsStoring()) {
        const int count = PointCount();
        if (count > 32767 || count < 0) {
            ar.WriteWord(kCountEscape);
            ar.WriteDword(static_cast<uint32_t>(count));
        } else {
            ar.WriteWord(static_cast<uint16_t>(count));
        }
        const double* end = EndValues();
        for (int i = 0; i < ends; ++i)
            ar.WriteDouble(end[i]);
        return;
    }

    int64_t count = ar.ReadShort();
    if (count == -1) count = ar.ReadDword();
    if (count > INT32_MAX || !AcceptsStoredCount(static_cast<int>(count)))
        throw ArchiveError(ArchiveError::Cause::BadValue,
                           "an empirical model has the point count " + std::to_string(count));
    double end[4] = {};
    for (int i = 0; i < ends; ++i) {
        end[i] = ar.ReadDouble();
        if (!std::isfinite(end[i]) || std::fabs(end[i]) > kUnbounded)
            throw ArchiveError(ArchiveError::Cause::BadValue,
                               "an empirical model's end value is not a finite number");
    }
    if (!AcceptsStoredEnds(end)) throw RecordRefused("an empirical model's end values are out of order");
    // The points are rebuilt from the owner's data set on the next use; for
    // the discrete and continuous families their number comes from that data set, not from this count.
    FreePoints();
    m_pointCount = static_cast<int>(count);
    double* mine = EndValues();
    for (int i = 0; i < ends; ++i)
        mine[i] = end[i];
}

double uCF_Empirical::PolygonDistribution(double x) const {
    const std::vector<double>& v = m_values;
    const std::vector<double>& p = m_probabilities;
    const size_t n = v.size();
    if (x != x) return kNotAvailable;
    if (x < v[0]) return 0.0;
    if (x > v[n - 1]) return 1.0;
    if (n == 1) return p[0];
    // The segment whose right end is the first point at or above x.
    const size_t i = static_cast<size_t>(std::lower_bound(v.begin() + 1, v.end(), x) - v.begin());
    const size_t j = i - 1;
    const double dv = v[i] - v[j];
    if (!(dv > 0.0)) return p[i];
    const double r = (x - v[j]) / dv;
    return (1.0 - r) * p[j] + r * p[i];
}

double uCF_Empirical::PolygonQuantile(double q) const {
    const std::vector<double>& v = m_values;
    const std::vector<double>& p = m_probabilities;
    const size_t n = v.size();
    if (q != q) return kNotAvailable;
    if (n == 1 || q > p[n - 1]) return v[n - 1];
    const size_t i = static_cast<size_t>(std::lower_bound(p.begin() + 1, p.end(), q) - p.begin());
    const size_t j = i - 1;
    const double dp = p[i] - p[j];
    // A stretch without probability (an empty interval) gives its start.
    if (!(dp > 0.0)) return v[j];
    const double r = (q - p[j]) / dp;
    return (1.0 - r) * v[j] + r * v[i];
}

// ---------------------------------------------------------------- uCEmpiricalPolygon

double uCEmpiricalPolygon::Distribution(double x) const {
    return EnsurePoints() ? PolygonDistribution(x) : kNotAvailable;
}

double uCEmpiricalPolygon::DistributionVector(const double x[], double out[], int n) const {
    if (!EnsurePoints()) return kNotAvailable;
    for (int i = 0; i < n; ++i)
        out[i] = PolygonDistribution(x[i]);
    return 0.0;
}

double uCEmpiricalPolygon::Survival(double x) const {
    return EnsurePoints() && x == x ? 1.0 - PolygonDistribution(x) : kNotAvailable;
}

double uCEmpiricalPolygon::SurvivalVector(const double x[], double out[], int n) const {
    if (!EnsurePoints()) return kNotAvailable;
    for (int i = 0; i < n; ++i)
        out[i] = 1.0 - PolygonDistribution(x[i]);
    return 0.0;
}

double uCEmpiricalPolygon::DistributionAtSample(const uCSample& sample, double out[],
                                                int distinctOnly) const {
    if (!EnsurePoints()) return kNotAvailable;
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = PolygonDistribution(x); });
    return 0.0;
}

double uCEmpiricalPolygon::SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    if (!EnsurePoints()) return kNotAvailable;
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = 1.0 - PolygonDistribution(x); });
    return 0.0;
}

double uCEmpiricalPolygon::QuantileVector(const double p[], double out[], int n) const {
    if (!EnsurePoints()) return kNotAvailable;
    for (int i = 0; i < n; ++i)
        out[i] = PolygonQuantile(p[i]);
    return 0.0;
}

double uCEmpiricalPolygon::Quantile(double p) const {
    return EnsurePoints() ? PolygonQuantile(p) : kNotAvailable;
}

// ---------------------------------------------------------------- uCF_Empirical_Continuous

uCF_Empirical_Continuous::uCF_Empirical_Continuous() : uCEmpiricalPolygon(FamilyCode::EmpiricalContinuous) {}

std::unique_ptr<uCModel> uCF_Empirical_Continuous::NewModel() {
    return std::make_unique<uCF_Empirical_Continuous>();
}

int uCF_Empirical_Continuous::Estimate(const uCSample& sample, int[], double values[]) {
    const double lower = values[0], upper = values[1];
    if (sample.m_nCount < 1 || !IsFiniteSetting(lower) || !IsFiniteSetting(upper))
        return FitResult::NotEstimable;
    const double x1 = sample.m_min, xn = sample.m_max;
    m_pointCount = sample.m_nDistinct + (lower < x1 ? 1 : 0) + (upper > xn ? 1 : 0);
    m_end[0] = x1;
    m_end[1] = xn;
    m_end[2] = lower;
    m_end[3] = upper;
    FreePoints();
    return lower > x1 || x1 >= xn || xn > upper ? FitResult::NotEstimable : FitResult::Fitted;
}

bool uCF_Empirical_Continuous::FillPoints(const uCSample& sample, std::vector<double>& values,
                                          std::vector<double>& probabilities) const {
    const int n = sample.m_nCount;
    const double* x = sample.m_pValues;
    const bool lower = LowerLimit() < x[0];
    const bool upper = UpperLimit() > x[n - 1];
    // Plotting positions (i + a) b of the sorted positions i from 0.
    const double a = lower ? 1.0 : 0.0;
    const double b = lower && upper ? 1.0 / (n + 1.0) : (lower || upper ? 1.0 / n : 1.0 / (n - 1.0));
    values.reserve(static_cast<size_t>(sample.m_nDistinct) + 2);
    probabilities.reserve(static_cast<size_t>(sample.m_nDistinct) + 2);
    if (lower) {
        values.push_back(LowerLimit());
        probabilities.push_back(0.0);
    }
    for (int i = 0; i < n; ++i) {
        if (sample.m_pRanks[i] < 0) continue; // not the last of its tie group
        values.push_back(x[i]);
        // A single observation without limits is all the probability.
        probabilities.push_back(!lower && !upper && n == 1 ? 1.0 : (i + a) * b);
    }
    if (upper) {
        values.push_back(UpperLimit());
        probabilities.push_back(1.0);
    }
    return true;
}

void uCF_Empirical_Continuous::Moments(int flags[4], double values[4]) const {
    NotGiven(flags, values);
    if (!EnsurePoints()) return;
    const std::vector<double>& v = Values();
    const std::vector<double>& p = Probabilities();
    // The jump at the first point (a tie group at the smallest value without
    // a lower limit) carries its probability at that value.
    double sum = p[0] * v[0];
    for (size_t j = 1; j < v.size(); ++j)
        sum += 0.5 * (p[j] - p[j - 1]) * (v[j] + v[j - 1]);
    flags[0] = kMomentGiven;
    values[0] = sum;
}

void uCF_Empirical_Continuous::Support(SupportRange* out) const {
    *out = SupportRange{LowerLimit(), UpperLimit(), 1, 1};
}

// ---------------------------------------------------------------- uCF_Empirical_Discrete

uCF_Empirical_Discrete::uCF_Empirical_Discrete() : uCF_Empirical(FamilyCode::EmpiricalDiscrete) {}

std::unique_ptr<uCModel> uCF_Empirical_Discrete::NewModel() {
    return std::make_unique<uCF_Empirical_Discrete>();
}

int uCF_Empirical_Discrete::Estimate(const uCSample& sample, int[], double[]) {
    if (sample.m_nCount < 1) return FitResult::NotEstimable;
    m_pointCount = sample.m_nDistinct;
    m_end[0] = sample.m_min;
    m_end[1] = sample.m_max;
    FreePoints();
    return FitResult::Fitted;
}

bool uCF_Empirical_Discrete::FillPoints(const uCSample& sample, std::vector<double>& values,
                                        std::vector<double>& probabilities) const {
    const int n = sample.m_nCount;
    values.reserve(static_cast<size_t>(sample.m_nDistinct));
    probabilities.reserve(static_cast<size_t>(sample.m_nDistinct));
    for (int i = 0; i < n; ++i) {
        if (sample.m_pRanks[i] < 0) continue;
        values.push_back(sample.m_pValues[i]);
        probabilities.push_back((i + 1) / sample.m_realCount);
    }
    return true;
}

double uCF_Empirical_Discrete::StepDistribution(double x) const {
    const std::vector<double>& v = Values();
    if (x != x) return kNotAvailable;
    const size_t i = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), x) - v.begin());
    return i == 0 ? 0.0 : Probabilities()[i - 1];
}

double uCF_Empirical_Discrete::Distribution(double x) const {
    const uCSample* s = DataSet();
    if (!s || x != x) return kNotAvailable;
    const double* first = s->m_pValues;
    const long atOrBelow = std::upper_bound(first, first + s->m_nCount, x) - first;
    return static_cast<double>(atOrBelow) / s->m_realCount;
}

double uCF_Empirical_Discrete::DistributionVector(const double x[], double out[], int n) const {
    if (!EnsurePoints()) return kNotAvailable;
    for (int i = 0; i < n; ++i)
        out[i] = StepDistribution(x[i]);
    return 0.0;
}

double uCF_Empirical_Discrete::Survival(double x) const {
    double s = kNotAvailable;
    if (SurvivalVector(&x, &s, 1) != 0.0) return kNotAvailable;
    return s;
}

double uCF_Empirical_Discrete::SurvivalVector(const double x[], double out[], int n) const {
    if (!EnsurePoints()) return kNotAvailable;
    for (int i = 0; i < n; ++i) {
        const double f = StepDistribution(x[i]);
        out[i] = f == kNotAvailable ? kNotAvailable : 1.0 - f;
    }
    return 0.0;
}

double uCF_Empirical_Discrete::DistributionAtSample(const uCSample& sample, double out[],
                                                    int distinctOnly) const {
    if (!EnsurePoints()) return kNotAvailable;
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = StepDistribution(x); });
    return 0.0;
}

double uCF_Empirical_Discrete::SurvivalAtSample(const uCSample& sample, double out[],
                                                int distinctOnly) const {
    if (!EnsurePoints()) return kNotAvailable;
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = 1.0 - StepDistribution(x); });
    return 0.0;
}

void uCF_Empirical_Discrete::Moments(int flags[4], double values[4]) const {
    NotGiven(flags, values);
    if (!EnsurePoints()) return;
    const std::vector<double>& v = Values();
    const std::vector<double>& p = Probabilities();
    double sum = 0.0, previous = 0.0;
    for (size_t j = 0; j < v.size(); ++j) {
        sum += v[j] * (p[j] - previous);
        previous = p[j];
    }
    flags[0] = kMomentGiven;
    values[0] = sum;
}

void uCF_Empirical_Discrete::Support(SupportRange* out) const {
    *out = SupportRange{m_end[0], m_end[1], 1, 1};
}

void uCF_Empirical_Discrete::ParameterInfo(int* count, ParameterDescriptor[]) const {
    *count = BuiltObservationCount();
}

// ---------------------------------------------------------------- uCF_Empirical_Condensed

uCF_Empirical_Condensed::uCF_Empirical_Condensed() : uCEmpiricalPolygon(FamilyCode::EmpiricalCondensed) {}

std::unique_ptr<uCModel> uCF_Empirical_Condensed::NewModel() {
    return std::make_unique<uCF_Empirical_Condensed>();
}

void uCF_Empirical_Condensed::SetCountParameter(double v) {
    const double k = std::isfinite(v) ? std::floor(v + 0.5) : 0.0;
    // k + 1 points; an interval count that gives no polygon keeps none.
    m_pointCount = k >= 1.0 && k <= kMaxCondensedIntervals ? static_cast<int>(k) + 1 : 0;
}

bool uCF_Empirical_Condensed::AcceptsStoredCount(int count) const {
    // At least one interval: no points could be built from fewer.
    return count >= 2 && count <= kMaxCondensedIntervals + 1;
}

bool uCF_Empirical_Condensed::AcceptsStoredEnds(const double end[]) const {
    return end[2] <= end[3];
}

int uCF_Empirical_Condensed::Estimate(const uCSample& sample, int[], double values[]) {
    const double k = std::isfinite(values[0]) ? std::floor(values[0] + 0.5) : 0.0;
    const double a = values[1], b = values[2];
    if (sample.m_nCount < 1 || !(k >= 1.0 && k <= kMaxCondensedIntervals) || !IsFiniteSetting(a) ||
        !IsFiniteSetting(b) || a > b)
        return FitResult::NotEstimable;
    m_pointCount = static_cast<int>(k) + 1;
    m_end[0] = sample.m_min;
    m_end[1] = sample.m_max;
    m_end[2] = a;
    m_end[3] = b;
    FreePoints();
    const bool enclosed = !(a > m_end[0] || m_end[0] >= m_end[1] || m_end[1] > b);
    return enclosed && k >= 4.0 && k <= 99.0 ? FitResult::Fitted : FitResult::NotEstimable;
}

bool uCF_Empirical_Condensed::FillPoints(const uCSample& sample, std::vector<double>& values,
                                         std::vector<double>& probabilities) const {
    const int k = m_pointCount - 1;
    const double a = FirstEnd(), b = LastEnd();
    if (k < 1 || k > kMaxCondensedIntervals || !(a <= b)) return false;
    const double w = (b - a) / k;
    const int n = sample.m_nCount;
    const double* x = sample.m_pValues;
    values.reserve(static_cast<size_t>(k) + 1);
    probabilities.reserve(static_cast<size_t>(k) + 1);
    // One merged walk over the sorted observations and the end points; the
    // walk stops at n rather than relying on the data set's sentinel.
    int i = 0;
    for (int j = 0; j <= k; ++j) {
        const double d = a + j * w;
        while (i < n && x[i] < d)
            ++i;
        values.push_back(d);
        probabilities.push_back(i / sample.m_realCount);
    }
    values.back() = b;
    probabilities.back() = 1.0;
    return true;
}

void uCF_Empirical_Condensed::Moments(int flags[4], double values[4]) const {
    NotGiven(flags, values);
    if (!EnsurePoints()) return;
    const std::vector<double>& p = Probabilities();
    const int k = static_cast<int>(p.size()) - 1;
    const double a = FirstEnd();
    const double w = (LastEnd() - a) / k;
    // Each interval's share at its midpoint; whatever lies before the first
    // interval counts with it.
    double sum = 0.0, previous = 0.0;
    for (int j = 1; j <= k; ++j) {
        const double pj = p[static_cast<size_t>(j)];
        sum += (a + (j - 0.5) * w) * (pj - previous);
        previous = pj;
    }
    flags[0] = kMomentGiven;
    values[0] = sum;
}

void uCF_Empirical_Condensed::Support(SupportRange* out) const {
    *out = SupportRange{FirstEnd(), LastEnd(), 1, 1};
}

} // namespace kv
