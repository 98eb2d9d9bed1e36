/*
 * Keeps a family's parameters as parallel arrays of status, value and name id, and moves them
 * between callers, the user form and the archive. SetFamily comes first, because the stored count
 * it takes from the layout bounds the loops over the stored parameters. SetParameters writes
 * through StoreParameter and ends in UpdateConstants; loading takes the same way once
 * AcceptsParameters has passed the values read into local arrays. The vector and sample forms call
 * the scalar operations, so a family that overrides those changes both.
 */
#include "families/FamilyKit.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Archive.h"

namespace kv {

namespace {

// A whole-number parameter in a WORD; values that do not fit take the escape.
constexpr int16_t kIntegerEscape = INT16_MIN;

// Truncates toward zero and limits the result to -2147483647..2147483647, since casting a double
// outside the int range is undefined. The negated comparison also catches NaN, which becomes 0.
int ClampToInt(double v) {
    if (!(v > -2147483647.0)) return v != v ? 0 : -2147483647;
    if (v > 2147483647.0) return 2147483647;
    return static_cast<int>(v);
}

} // namespace

int CountEstimated(std::span<const int> status) {
    int n = 0;
    for (int s : status)
        if (IsEstimatedStatus(s)) ++n;
    return n;
}

uCFamilyModel::uCFamilyModel(int familyCode, const ParameterLayout& layout) {
    SetFamily(familyCode, layout);
}

// Copies the layout's spans, not the tables behind them, so those tables have to outlive the
// model. A second call, as in the constructor of uCF_Chi_Square, replaces code, count and name ids
// but leaves statuses and values as they are.
void uCFamilyModel::SetFamily(int familyCode, const ParameterLayout& layout) {
    SetFamilyCode(familyCode);
    m_layout = layout;
    m_storedCount = static_cast<int>(layout.stored.size());
    if (m_storedCount > kMaxParameters) m_storedCount = kMaxParameters;
    for (int i = 0; i < m_storedCount; ++i)
        m_nameIds[i] = layout.stored[i].nameId;
    m_bMarkLocation = GetCategory() == 3;
}

int uCFamilyModel::IntValue(int i) const {
    return ClampToInt(m_values[i]);
}

int uCFamilyModel::UserCount() const {
    return m_layout.user.empty() ? m_storedCount : static_cast<int>(m_layout.user.size());
}

// An index outside the layout is ignored. A whole-number parameter loses its fraction toward zero,
// 3.9 giving 3 and -3.9 giving -3; status and value are not checked here.
void uCFamilyModel::StoreParameter(int i, int status, double value) {
    if (i < 0 || i >= m_storedCount) return;
    m_status[i] = status;
    m_values[i] = m_layout.stored[i].integer ? std::trunc(value) : value;
}

// ---------------------------------------------------------------- parameter block

void uCFamilyModel::SetParameters(const int status[], const double values[]) {
    for (int i = 0; i < m_storedCount; ++i)
        StoreParameter(i, status[i], values[i]);
    UpdateConstants();
}

void uCFamilyModel::GetParameters(int* count, int status[], double values[], int userForm) const {
    if (userForm) {
        StoredToUser(m_status, m_values, count, status, values);
        return;
    }
    *count = m_storedCount;
    for (int i = 0; i < m_storedCount; ++i) {
        status[i] = m_status[i];
        values[i] = m_values[i];
    }
}

int uCFamilyModel::EstimatedParameterCount() const {
    return CountEstimated(std::span<const int>(m_status, static_cast<size_t>(m_storedCount)));
}

void uCFamilyModel::ParameterInfo(int* count, ParameterDescriptor descriptors[]) const {
    if (m_layout.user.empty()) {
        // Identity forms without a table: integer flag from the stored layout.
        *count = m_storedCount;
        for (int i = 0; i < m_storedCount; ++i)
            descriptors[i] =
                ParameterDescriptor{m_nameIds[i], m_layout.stored[i].integer ? 0 : Domain::AnyReal, 0};
        return;
    }
    *count = UserCount();
    for (int i = 0; i < *count; ++i)
        descriptors[i] = m_layout.user[i].descriptor;
}

// For the chi-square, location 1 and 5 degrees of freedom become location 1, scale 2 from the
// fixed table and shape 5/2 = 2.5. A stored parameter named in neither table keeps what the
// caller's array held.
void uCFamilyModel::UserToStored(const int userStatus[], const double userValues[], int storedStatus[],
                                 double storedValues[]) const {
    if (m_layout.user.empty()) {
        for (int i = 0; i < m_storedCount; ++i) {
            storedStatus[i] = userStatus[i];
            storedValues[i] = userValues[i];
        }
        return;
    }
    // With a user table, input and output must be different arrays: this writes the chi-square's
    // scale to index 1, where the degrees of freedom would still be waiting to be read.
    for (const FixedParameterDef& f : m_layout.fixed) {
        storedStatus[f.stored] = f.status;
        storedValues[f.stored] = f.value;
    }
    for (size_t i = 0; i < m_layout.user.size(); ++i) {
        const UserParameterDef& u = m_layout.user[i];
        storedStatus[u.stored] = userStatus[i];
        storedValues[u.stored] = u.toStored ? u.toStored(userValues[i]) : userValues[i];
    }
}

void uCFamilyModel::FittedUserValues(double userValues[]) const {
    int userCount = 0, userStatus[kMaxParameters];
    StoredToUser(m_status, m_values, &userCount, userStatus, userValues);
}

// Reverses UserToStored: a chi-square shape of 2.5 shows as 5 degrees of freedom. Statuses pass
// unconverted, and fixed parameters do not appear.
void uCFamilyModel::StoredToUser(const int storedStatus[], const double storedValues[], int* userCount,
                                 int userStatus[], double userValues[]) const {
    if (m_layout.user.empty()) {
        *userCount = m_storedCount;
        for (int i = 0; i < m_storedCount; ++i) {
            userStatus[i] = storedStatus[i];
            userValues[i] = storedValues[i];
        }
        return;
    }
    *userCount = UserCount();
    for (size_t i = 0; i < m_layout.user.size(); ++i) {
        const UserParameterDef& u = m_layout.user[i];
        userStatus[i] = storedStatus[u.stored];
        userValues[i] = u.toUser ? u.toUser(storedValues[u.stored]) : storedValues[u.stored];
    }
}

bool uCFamilyModel::AcceptsStoredParameters(const int[], const double[]) const {
    return true;
}

bool uCFamilyModel::AcceptsParameters(const int status[], const double values[]) const {
    for (int i = 0; i < m_storedCount; ++i) {
        if (status[i] < kMinStatus || status[i] > kMaxStatus) return false;
        if (!std::isfinite(values[i])) return false;
        // Whole numbers up to 2147483647 in size pass, the range ClampToInt keeps, so IntValue
        // later returns an accepted value unchanged.
        if (m_layout.stored[i].integer &&
            (values[i] != std::floor(values[i]) || std::fabs(values[i]) > INT32_MAX))
            return false;
    }
    return AcceptsStoredParameters(status, values);
}

std::unique_ptr<uCModel> MakeKnownModel(int familyCode, const double values[kMaxParameters]) {
    std::unique_ptr<uCModel> model = CreateModel(familyCode);
    auto* family = dynamic_cast<uCFamilyModel*>(model.get());
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    if (!family || !family->AcceptsParameters(status, values)) return nullptr;
    family->SetParameters(status, values);
    // These models have no data set: the family's check of the parameters
    // alone, as when they are entered.
    const uCSample noData;
    // CheckFit reads the model's own parameters, so it has to follow SetParameters. With an empty
    // sample the gamma still tests shape and scale and skips the test of the largest value.
    if (family->CheckFit(noData) != FitResult::Fitted) return nullptr;
    return model;
}

std::string ParameterRefusal(int familyCode) {
    return "the parameters of a " + FamilyName(familyCode) + " model are out of range";
}

// ---------------------------------------------------------------- archive

void uCFamilyModel::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        uCModel::Serialize(ar);
        for (int i = 0; i < m_storedCount; ++i) {
            ar.WriteWord(static_cast<uint16_t>(static_cast<int16_t>(m_status[i])));
            if (!m_layout.stored[i].integer) {
                ar.WriteDouble(m_values[i]);
                continue;
            }
            const int v = IntValue(i);
            // -32768 is left out because it is the escape itself: 100 takes one word, while 40000
            // and -32768 are written as the escape followed by the full int.
            if (v > INT16_MIN && v <= INT16_MAX) {
                ar.WriteWord(static_cast<uint16_t>(static_cast<int16_t>(v)));
            } else {
                ar.WriteWord(static_cast<uint16_t>(kIntegerEscape));
                ar.WriteInt(v);
            }
        }
        return;
    }

    // Nothing of this model changes before the whole record proved sound.
    const CommonRecord common = ReadCommonRecord(ar);
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    // The parameter part holds no count, so this model's layout decides how much is read and in
    // what widths; it has to match the layout the record was written with.
    for (int i = 0; i < m_storedCount; ++i) {
        status[i] = ar.ReadShort();
        if (status[i] < kMinStatus || status[i] > kMaxStatus)
            throw ArchiveError(ArchiveError::Cause::BadValue,
                               "a model parameter has the status " + std::to_string(status[i]));
        if (m_layout.stored[i].integer) {
            int v = ar.ReadShort();
            if (v == kIntegerEscape) v = ar.ReadInt();
            values[i] = v;
        } else {
            values[i] = ar.ReadDouble();
            if (!std::isfinite(values[i]))
                throw ArchiveError(ArchiveError::Cause::BadValue, "a model parameter is not a finite number");
        }
    }
    // Statuses and finiteness are settled by now; what can still fail is an escaped -2147483648,
    // beyond the accepted size, or the family's own domain.
    if (!AcceptsParameters(status, values)) throw RecordRefused(ParameterRefusal(GetFamilyCode()));
    AdoptCommonRecord(common);
    SetParameters(status, values);
}

// ---------------------------------------------------------------- vector forms

double uCFamilyModel::DensityVector(const double x[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Density(x[i]);
    return 0.0;
}

double uCFamilyModel::DistributionVector(const double x[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Distribution(x[i]);
    return 0.0;
}

// Asks Survival for each value, as 1 - Distribution would round to 0 for a tail of 1e-20.
double uCFamilyModel::SurvivalVector(const double x[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Survival(x[i]);
    return 0.0;
}

double uCFamilyModel::QuantileVector(const double p[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Quantile(p[i]);
    return 0.0;
}

double uCFamilyModel::UpperQuantileVector(const double p[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = UpperQuantile(p[i]);
    return 0.0;
}

namespace {

// fn at every selected sorted value into out; a value equal (to the bit) to
// the one before it takes that one's result instead of a second evaluation.
template <class Fn> void AtSampleValues(const uCSample& sample, double out[], int distinctOnly, Fn&& fn) {
    int w = 0;
    std::uint64_t lastBits = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) {
        const auto bits = std::bit_cast<std::uint64_t>(x);
        // The test w > 0 keeps out[-1] from being read and the initial lastBits of 0 from matching
        // a first value of +0.0. For 2, 2, 5 fn runs twice; 0.0 and -0.0 differ in their bits and
        // are evaluated separately.
        out[w] = w > 0 && bits == lastBits ? out[w - 1] : fn(x);
        lastBits = bits;
        ++w;
    });
}

} // namespace

double uCFamilyModel::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    AtSampleValues(sample, out, distinctOnly, [this](double x) { return Distribution(x); });
    return 0.0;
}

double uCFamilyModel::SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    AtSampleValues(sample, out, distinctOnly, [this](double x) { return Survival(x); });
    return 0.0;
}

double uCFamilyModel::QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                                   int distinctOnly) const {
    const double r = 1.0 / sample.m_realCount;
    int w = 0;
    // w packs the results while j keeps the sorted position. With four values, the middle two
    // tied, and distinctOnly set, positions 1, 3 and 4 give the probabilities 0.125, 0.625 and
    // 0.875 in out[0..2].
    ForEachSampleValue(sample, distinctOnly,
                       [&](int j, double) { out[w++] = Quantile(PlottingPosition(j, r)); });
    return 0.0;
}

// ---------------------------------------------------------------- names

std::string uCFamilyModel::FitName() const {
    std::string out = uCModel::FitName();
    if (m_bMarkLocation && m_storedCount > 0) out += LocationMark(m_status[0], m_values[0]);
    return out;
}

} // namespace kv
