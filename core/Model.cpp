#include "core/Model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/ModelFactory.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace kv {

// ---------------------------------------------------------------- texts

std::string ParameterStatusText(int status) {
    // The table's strings run Default, Known, ML, Quantile, MOM, OPT.
    switch (status) {
    case kStatusDefault:
    case kStatusDefault2:
        return LoadString(50503_sid);
    case kStatusKnown:
        return LoadString(50504_sid);
    case kStatusML:
        return LoadString(50505_sid);
    case kStatusQuantile:
        return LoadString(50506_sid);
    case kStatusMOM:
        return LoadString(50507_sid);
    case kStatusOPT:
        return LoadString(50508_sid);
    default:
        return {};
    }
}

int ParameterShortNameId(int nameId) {
    if (nameId < kFirstParameterNameId || nameId > kLastParameterNameId) return 0;
    return (50509_sid + (nameId - kFirstParameterNameId)).value;
}

std::string ParameterName(int nameId) {
    if (nameId < kFirstParameterNameId || nameId > kLastParameterNameId) return {};
    return LoadString(StringId{nameId});
}

std::string ParameterShortName(int nameId) {
    const int id = ParameterShortNameId(nameId);
    return id ? LoadString(StringId{id}) : std::string();
}

std::string IntervalKindText(int kind) {
    if (kind < kIntervalDefault || kind > kIntervalAsymptotic) return {};
    return LoadString(41210_sid + (kind - kIntervalDefault));
}

std::span<const double> SignificanceLevels(int levelSet) {
    static constexpr double set1[] = {0.10, 0.05, 0.025, 0.01};
    static constexpr double set2[] = {0.15, 0.10, 0.05, 0.025, 0.01};
    static constexpr double set3[] = {0.20, 0.15, 0.10, 0.05, 0.01};
    static constexpr double set4[] = {0.25, 0.10, 0.05, 0.025, 0.01};
    static constexpr double set5[] = {0.25, 0.10, 0.05, 0.025, 0.01, 0.005};
    switch (levelSet) {
    case 1:
        return set1;
    case 2:
        return set2;
    case 3:
        return set3;
    case 4:
        return set4;
    case 5:
        return set5;
    default:
        return {};
    }
}

std::string FamilyName(int familyCode) {
    // The empirical models have no family-name string: 10000 + 500 onwards are
    // the parameter names.
    if (familyCode < FamilyCode::Binomial || familyCode / 100 > 4) return {};
    return LoadString(StringId{10000 + familyCode - 1});
}

std::string LocationMark(int status, double value) {
    if (status < 0) return "(E)";
    if (status == kStatusKnown && value != 0.0) return "(K)";
    return {};
}

// ---------------------------------------------------------------- cache

void uCModel::SetADStatistic(double a2) {
    m_adStatistic = a2;
    m_bHasADStatistic = 1;
}

void uCModel::SetKSStatistic(double d) {
    m_ksStatistic = d;
    m_bHasKSStatistic = 1;
}

void uCModel::SetDFDifferences(double meanAbsolute, double largest, double mostNegative) {
    m_meanDFDifference = meanAbsolute;
    m_maxDFDifference = largest;
    m_minDFDifference = mostNegative;
    m_bHasDFDifferences = 1;
}

void uCModel::SetPPDiscrepancy(double v) {
    m_ppDiscrepancy = v;
    m_bHasPPDiscrepancy = 1;
}

void uCModel::SetQQDiscrepancy(double v) {
    m_qqDiscrepancy = v;
    m_bHasQQDiscrepancy = 1;
}

void uCModel::SetRelativeDFDifference(double v) {
    m_relativeDFDifference = v;
    m_bHasRelativeDFDifference = 1;
}

uCModel::CachedStatistics uCModel::GetCachedStatistics() const {
    return {{m_adStatistic, m_maxDFDifference, m_minDFDifference, m_meanDFDifference, m_ksStatistic,
             m_meanLogLikelihood, m_ppDiscrepancy, m_qqDiscrepancy, m_relativeDFDifference},
            {m_bHasADStatistic, m_bHasDFDifferences, m_bHasKSStatistic, m_bHasMeanLogLikelihood,
             m_bHasPPDiscrepancy, m_bHasQQDiscrepancy, m_bHasRelativeDFDifference}};
}

void uCModel::SetCachedStatistics(const CachedStatistics& c) {
    m_adStatistic = c.values[0];
    m_maxDFDifference = c.values[1];
    m_minDFDifference = c.values[2];
    m_meanDFDifference = c.values[3];
    m_ksStatistic = c.values[4];
    m_meanLogLikelihood = c.values[5];
    m_ppDiscrepancy = c.values[6];
    m_qqDiscrepancy = c.values[7];
    m_relativeDFDifference = c.values[8];
    m_bHasADStatistic = c.has[0];
    m_bHasDFDifferences = c.has[1];
    m_bHasKSStatistic = c.has[2];
    m_bHasMeanLogLikelihood = c.has[3];
    m_bHasPPDiscrepancy = c.has[4];
    m_bHasQQDiscrepancy = c.has[5];
    m_bHasRelativeDFDifference = c.has[6];
}

void uCModel::SetMeanLogLikelihood(double v) {
    // A value that is not a number (a mean over no observations) is no
    // likelihood at all: nothing is cached, and the ranking asks again.  An
    // infinite one is held at the largest finite value, which ranks the same.
    if (std::isnan(v)) {
        m_bHasMeanLogLikelihood = 0;
        return;
    }
    constexpr double kLargest = std::numeric_limits<double>::max();
    m_meanLogLikelihood = std::clamp(v, -kLargest, kLargest);
    m_bHasMeanLogLikelihood = 1;
}

// ---------------------------------------------------------------- intervals

void uCModel::PrepareParameterIntervals(int* count, int kinds[], ParameterInterval intervals[], int methods[],
                                        double level, double* pLow, double* pHigh) const {
    int status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    int n = 0;
    GetParameters(&n, status, values, 0);
    if (n < 0) n = 0;
    if (n > kMaxParameters) n = kMaxParameters;
    *count = n;
    for (int i = 0; i < n; ++i) {
        switch (status[i]) {
        case kStatusDefault:
        case kStatusDefault2:
            kinds[i] = kIntervalDefault;
            break;
        case kStatusKnown:
            kinds[i] = kIntervalKnown;
            break;
        case kStatusML:
        case kStatusQuantile:
        case kStatusMOM:
            kinds[i] = kIntervalAsymptotic;
            break;
        default:
            break; // OPT (and 0): the caller's entry stands
        }
        intervals[i] = ParameterInterval{-kUnbounded, values[i], kUnbounded};
        methods[i] = kMethodNone;
    }
    *pLow = (1.0 - level / 100.0) / 2.0;
    *pHigh = (1.0 + level / 100.0) / 2.0;
}

int uCModel::ComputeAsymptoticIntervals(int count, const int /*kinds*/[], ParameterInterval intervals[],
                                        const int methods[], const CovarianceMatrix& covariance, double pLow,
                                        double pHigh) const {
    if (count > kMaxParameters) count = kMaxParameters;
    const double p[2] = {pLow, pHigh};
    for (int i = 0; i < count; ++i) {
        const int method = methods[i];
        if (method <= kMethodNone) continue;
        const double v = covariance.v[i][i];
        const double estimate = intervals[i].estimate;
        // A degenerate fit can leave a variance that is negative or not a
        // number, and the lognormal form needs a positive estimate; such an
        // interval keeps its open ends instead of ends that are not numbers.
        if (!(std::isfinite(v) && v >= 0.0 && std::isfinite(estimate))) continue;
        if (method > kMethodNormalUnit && !(estimate > 0.0)) continue;
        double ends[2] = {-kUnbounded, kUnbounded};
        if (method <= kMethodNormalUnit) {
            std::unique_ptr<uCModel> normal = CreateModel(FamilyCode::Normal);
            if (!normal) return 1;
            const int st[kMaxParameters] = {kStatusKnown, kStatusKnown};
            const double par[kMaxParameters] = {estimate, std::sqrt(v)};
            normal->SetParameters(st, par);
            normal->QuantileVector(p, ends, 2);
            if (method != kMethodNormal && ends[0] < 0.0) ends[0] = 0.0;
            if (method == kMethodNormalUnit && ends[1] > 1.0) ends[1] = 1.0;
        } else {
            std::unique_ptr<uCModel> lognormal = CreateModel(FamilyCode::Lognormal);
            if (!lognormal) return 1;
            const int st[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown};
            const double par[kMaxParameters] = {0.0, std::log(estimate), std::sqrt(v) / estimate};
            lognormal->SetParameters(st, par);
            lognormal->QuantileVector(p, ends, 2);
        }
        intervals[i].lower = ends[0];
        intervals[i].upper = ends[1];
    }
    return 0;
}

// ---------------------------------------------------------------- archive

void uCModel::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<uint16_t>(m_familyCode));
        // Model numbers beyond a WORD take the escape the data-set count uses.
        if (m_number > 32767 || m_number < 0) {
            ar.WriteWord(0xFFFF);
            ar.WriteInt(m_number);
        } else {
            ar.WriteWord(static_cast<uint16_t>(m_number));
        }
        for (int flag : {m_bHasADStatistic, m_bHasDFDifferences, m_bHasKSStatistic, m_bHasMeanLogLikelihood,
                         m_bHasPPDiscrepancy, m_bHasQQDiscrepancy, m_bHasRelativeDFDifference})
            ar.WriteWord(static_cast<uint16_t>(flag));
        for (double v :
             {m_adStatistic, m_maxDFDifference, m_minDFDifference, m_meanDFDifference, m_ksStatistic,
              m_meanLogLikelihood, m_ppDiscrepancy, m_qqDiscrepancy, m_relativeDFDifference})
            ar.WriteDouble(v);
        return;
    }

    AdoptCommonRecord(ReadCommonRecord(ar));
}

uCModel::CommonRecord uCModel::ReadCommonRecord(Archive& ar) const {
    const int code = ar.ReadShort();
    if (code != m_familyCode)
        throw ArchiveError(ArchiveError::Cause::BadValue, "a model record of family " + std::to_string(code) +
                                                              " where family " +
                                                              std::to_string(m_familyCode) + " was expected");
    CommonRecord r;
    // -1 escapes to a 32-bit number, which takes any value a save wrote.
    r.number = ar.ReadShort();
    if (r.number == -1)
        r.number = ar.ReadInt();
    else if (r.number < 0)
        throw ArchiveError(ArchiveError::Cause::BadValue,
                           "a model record has the number " + std::to_string(r.number));
    for (int& f : r.flags) {
        f = ar.ReadShort();
        if (f != 0 && f != 1)
            throw ArchiveError(ArchiveError::Cause::BadValue,
                               "a model record has the statistic flag " + std::to_string(f));
    }
    for (double& v : r.values)
        v = ar.ReadDouble();
    return r;
}

void uCModel::AdoptCommonRecord(const CommonRecord& r) {
    m_number = r.number;
    m_bHasADStatistic = r.flags[0];
    m_bHasDFDifferences = r.flags[1];
    m_bHasKSStatistic = r.flags[2];
    m_bHasMeanLogLikelihood = r.flags[3];
    m_bHasPPDiscrepancy = r.flags[4];
    m_bHasQQDiscrepancy = r.flags[5];
    m_bHasRelativeDFDifference = r.flags[6];
    m_adStatistic = r.values[0];
    m_maxDFDifference = r.values[1];
    m_minDFDifference = r.values[2];
    m_meanDFDifference = r.values[3];
    m_ksStatistic = r.values[4];
    m_meanLogLikelihood = r.values[5];
    m_ppDiscrepancy = r.values[6];
    m_qqDiscrepancy = r.values[7];
    m_relativeDFDifference = r.values[8];

    // A cached value that is not a number cannot be ranked or shown; drop it so
    // that it is computed again on demand rather than refusing the file.
    auto keep = [](int& flag, std::initializer_list<double> vs) {
        for (double v : vs)
            if (!std::isfinite(v)) flag = 0;
    };
    keep(m_bHasADStatistic, {m_adStatistic});
    keep(m_bHasDFDifferences, {m_maxDFDifference, m_minDFDifference, m_meanDFDifference});
    keep(m_bHasKSStatistic, {m_ksStatistic});
    keep(m_bHasMeanLogLikelihood, {m_meanLogLikelihood});
    keep(m_bHasPPDiscrepancy, {m_ppDiscrepancy});
    keep(m_bHasQQDiscrepancy, {m_qqDiscrepancy});
    keep(m_bHasRelativeDFDifference, {m_relativeDFDifference});
}

std::unique_ptr<uCModel> LoadModel(Archive& ar, int code, const uCSample& data) {
    std::unique_ptr<uCModel> model = CreateModel(code);
    if (!model)
        throw ArchiveError(ArchiveError::Cause::BadSchema,
                           "a model record of the unknown family " + std::to_string(code));
    model->Serialize(ar);
    if (std::string why = ModelDataRefusal(*model, data); !why.empty()) throw RecordRefused(why);
    return model;
}

bool PutsMassBeyondCounts(const uCModel& model) {
    if (model.GetCategory() != 1) return false;
    SupportRange s;
    model.Support(&s);
    if (s.upperIncluded != 0) return false;
    int flags[4] = {};
    double moments[4] = {};
    model.Moments(flags, moments);
    if (flags[0] == kMomentGiven && !(moments[0] < kInfiniteCount - 1.0)) return true;
    return !(model.Survival(kInfiniteCount - 1.0) <= kMassBeyondCountsShare);
}

StringId FitResultText(int result) {
    switch (result) {
    case FitResult::Fitted:
        return StringId{};
    case FitResult::NumericallyDifficult:
        return 90717_sid;
    case FitResult::OutOfMemory:
        return 50215_sid;
    case FitResult::Inconsistent:
        return 50217_sid;
    default:
        return 50212_sid;
    }
}

StringId FitRefusalReason(const uCModel& model, int result) {
    if (result == FitResult::Fitted) return StringId{};
    if (model.RefusalReason().value != 0) return model.RefusalReason();
    if (result == FitResult::NumericallyDifficult && PutsMassBeyondCounts(model))
        return kMassBeyondCountsReason;
    return StringId{};
}

std::string ModelDataRefusal(const uCModel& model, const uCSample& data) {
    const int result = model.CheckFit(data);
    // The refusal of a count model reaching past the counts held says so.
    if (result == FitResult::NumericallyDifficult && PutsMassBeyondCounts(model))
        return "the parameters of a " + FamilyName(model.GetFamilyCode()) +
               " model put more than 1e-10 of the probability beyond 2,147,483,646, the largest count a "
               "model "
               "holds";
    std::string why = FitCheckRefusal(model.GetFamilyCode(), result);
    // Where the family names its cause, the user is told that too, as a
    // clause of the same line ("...: the scale is at or below 1e-99").
    if (const StringId cause = model.CheckFitCause(data); !why.empty() && cause.value != 0) {
        std::string text = LoadString(cause);
        if (!text.empty() && text.back() == '.') text.pop_back();
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = static_cast<char>(text[0] - 'A' + 'a');
        if (!text.empty()) why += ": " + text;
    }
    return why;
}

std::string FitCheckRefusal(int familyCode, int result) {
    if (result == FitResult::Fitted) return {};
    const std::string what = "the parameters of a " + FamilyName(familyCode) + " model ";
    if (result == FitResult::NumericallyDifficult) return what + "cause numerical difficulties";
    if (result == FitResult::Inconsistent) return what + "are not consistent with its data set";
    return what + "put too much probability next to an end of its range";
}

// ---------------------------------------------------------------- base operations
// The base answers "not available" and writes nothing; every family overrides
// what its callers use.

double uCModel::Density(double) const {
    return -1.0;
}
double uCModel::DensityVector(const double[], double[], int) const {
    return -1.0;
}
double uCModel::DistributionAtSample(const uCSample&, double[], int) const {
    return -1.0;
}
double uCModel::DistributionVector(const double[], double[], int) const {
    return -1.0;
}
double uCModel::Distribution(double) const {
    return -1.0;
}
double uCModel::QuantileVector(const double[], double[], int) const {
    return -1.0;
}
double uCModel::QuantilesAtPlottingPositions(const uCSample&, double[], int) const {
    return -1.0;
}
double uCModel::Quantile(double) const {
    return -1.0;
}
double uCModel::SurvivalVector(const double[], double[], int) const {
    return -1.0;
}
double uCModel::SurvivalAtSample(const uCSample&, double[], int) const {
    return -1.0;
}
double uCModel::Survival(double) const {
    return -1.0;
}
double uCModel::UpperQuantileVector(const double[], double[], int) const {
    return -1.0;
}
double uCModel::UpperQuantile(double) const {
    return -1.0;
}

int uCModel::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[], CovarianceMatrix*,
                                double) const {
    return IntervalResult::NotAvailable;
}

void uCModel::DensityShape(int*, DensityPiece[]) const {}
void uCModel::Support(SupportRange*) const {}
void uCModel::Moments(int[], double[]) const {}
int uCModel::MomentExists(int k) const {
    return k >= 0 ? 1 : 0;
}
void uCModel::PrepareVariates(double*) {}
void uCModel::GenerateVariates(int, double[], int) const {}

int uCModel::GenerateVariatesChecked(int n, double out[], int stream) const {
    m_variateFailed = false;
    GenerateVariates(n, out, stream);
    const bool failed = m_variateFailed;
    m_variateFailed = false;
    return failed ? VariateResult::CannotDraw : VariateResult::Drawn;
}
void uCModel::ParameterInfo(int*, ParameterDescriptor[]) const {}
int uCModel::Estimate(const uCSample&, int[], double[]) {
    return FitResult::Unsupported;
}
int uCModel::EstimateGivenLocation(const uCSample&, int[], double[]) {
    return FitResult::Unsupported;
}
int uCModel::CheckFit(const uCSample&) const {
    return FitResult::Fitted;
}
StringId uCModel::CheckFitCause(const uCSample&) const {
    return StringId{};
}
void uCModel::SetParameters(const int[], const double[]) {}
void uCModel::GetParameters(int*, int[], double[], int) const {}
int uCModel::EstimatedParameterCount() const {
    return -1;
}
int uCModel::AndersonDarlingCriticalValues(int, CriticalValueTable*) const {
    return kCriticalNone;
}
int uCModel::KolmogorovSmirnovCriticalValues(int, CriticalValueTable*) const {
    return kCriticalNone;
}
void uCModel::LogLikelihood(const uCSample&) {}

// ---------------------------------------------------------------- names

void uCModel::DisplayName(std::string& out) const {
    out = std::to_string(m_number) + " - " + FitName();
}

std::string uCModel::FitName() const {
    return FamilyName(m_familyCode);
}

void uCModel::ListName(std::string& out) const {
    DisplayName(out);
    if (m_number <= 9) out.insert(0, "  ");
}

std::string uCModel::ListName() const {
    std::string s;
    ListName(s);
    return s;
}

std::string uCModel::DisplayName() const {
    std::string s;
    DisplayName(s);
    return s;
}

} // namespace kv
