/*
 * Turns stored task-time and machine-breakdown records into distribution models whose parameters
 * are all given, and words the reason when a record cannot stand. Both refusal functions test
 * codes and plain ranges first and then build the models the record stands for, so the family's
 * own check comes last; an empty string means accepted. For a breakdown, MachineMeans derives the
 * two means and MakeBusyDownModels turns each into a gamma scale. Nothing is stored between calls.
 */
#include "app/TaskMachineRecords.h"

#include <algorithm>
#include <cmath>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "families/FamilyKit.h"

namespace kv {
namespace {

// An unknown type falls through to triangular, so a caller that must reject one tests the range
// itself, as TaskTimeRecordRefusal does.
int RecordFamily(int type) {
    return type == TaskTimeType::Weibull     ? FamilyCode::Weibull
           : type == TaskTimeType::Lognormal ? FamilyCode::Lognormal
                                             : FamilyCode::Triangular;
}

// The clamp comes before the cast, so -1 reads entry 0 instead of wrapping to a huge index.
size_t UnitSlot(int unit) {
    return static_cast<size_t>(std::clamp(unit, 0, kTimeUnitCount - 1));
}
size_t FrameSlot(int frame) {
    return static_cast<size_t>(std::clamp(frame, 0, kTimeFrameCount - 1));
}

// A gamma model with every parameter given; null where the family refuses
// the values.
std::unique_ptr<uCModel> KnownGamma(double location, double scale, double shape) {
    const double values[kMaxParameters] = {location, scale, shape, 0.0};
    return MakeKnownModel(FamilyCode::Gamma, values);
}

// Largest value the entry takes for a time or a count (strictly below).
constexpr double kEntryLimit = 1.1e99;

} // namespace

// ---------------------------------------------------------------- task time

std::unique_ptr<uCModel> MakeModelFromRecord(const TaskTimeModelValues& v) {
    const int code = RecordFamily(v.m_nType);
    double values[kMaxParameters] = {v.m_minimum, v.m_scale, v.m_shape, 0.0};
    // m_scale already holds the upper end of a triangle, so only the third slot differs.
    if (code == FamilyCode::Triangular) values[2] = v.m_mostLikely;
    return MakeKnownModel(code, values);
}

std::string TaskTimeRecordRefusal(const TaskTimeModelValues& v) {
    const std::string what = "task-time model: ";
    if (v.m_nType < TaskTimeType::Weibull || v.m_nType > TaskTimeType::Triangular)
        return what + "type " + std::to_string(v.m_nType);
    for (double x :
         {v.m_minimum, v.m_mostLikely, v.m_percentileValue, v.m_percentileProb, v.m_scale, v.m_shape})
        if (!std::isfinite(x)) return what + "a value is not a number";
    if (!(v.m_minimum < v.m_mostLikely && v.m_mostLikely < v.m_percentileValue))
        return what + "the minimum, most likely value and percentile value are not in increasing order";
    // The probabilities the percentile list offers; the maximum for a triangle only.
    const size_t offered =
        v.m_nType == TaskTimeType::Triangular ? kPercentProbs.size() : kPercentProbs.size() - 1;
    // The match is exact, so 0.951 fails; 1.0 fails for a Weibull because the search stops before
    // the last entry.
    if (std::find(kPercentProbs.begin(), kPercentProbs.begin() + static_cast<std::ptrdiff_t>(offered),
                  v.m_percentileProb) == kPercentProbs.begin() + static_cast<std::ptrdiff_t>(offered))
        return what + "the percentile's probability is not one the list offers";
    // The derivation never gives a triangle whose maximum is the most likely value.
    if (v.m_nType == TaskTimeType::Triangular && !(v.m_scale > v.m_mostLikely))
        return what + ParameterRefusal(FamilyCode::Triangular);
    if (!MakeModelFromRecord(v)) return what + ParameterRefusal(RecordFamily(v.m_nType));
    return {};
}

// ---------------------------------------------------------------- machine breakdown

double FrameLength(int unit, int frame) {
    return kFrameSeconds[FrameSlot(frame)] / kUnitSeconds[UnitSlot(unit)];
}

// Both means follow from e = b / (b + d) and, without blocking, T / N = b + d. With blocking,
// parts times part time is the busy time of a whole frame and T is not read. Nothing is checked
// here: e must lie strictly between 0 and 1 and N must not be 0.
BusyDownMeans MachineMeans(const MachineModelValues& v, double T) {
    const double e = v.m_efficiency, D = v.m_meanDowntime, N = v.m_meanDowns;
    const double work = v.m_meanParts * v.m_meanPartTime;
    const bool blocking = v.m_bBlockingStarving == 1;
    BusyDownMeans m;
    switch (v.m_nInputKind) {
    case MachineKind::EfficiencyDowntime:
        m.downtime = D;
        // e = 0.9 and D = 10 give 9 / 0.1 = 90, and 90 / (90 + 10) is 0.9 again.
        m.busyTime = e * D / (1.0 - e);
        break;
    case MachineKind::EfficiencyDowns:
        if (blocking) {
            m.busyTime = work / N;
            m.downtime = (1.0 - e) * m.busyTime / e;
        } else {
            // One busy-and-down cycle: T = 480 and N = 4 give 120, which e = 0.9 splits into 12
            // down and 108 busy.
            const double c = T / N;
            m.downtime = (1.0 - e) * c;
            m.busyTime = e * c;
        }
        break;
    default:
        m.downtime = D;
        // This can come out negative, as 480 / 4 - 150 = -30; the gamma family then refuses the
        // scale made from it.
        m.busyTime = blocking ? work / N : T / N - D;
        break;
    }
    return m;
}

BusyDownModels MakeBusyDownModels(const MachineModelValues& v, double frameLength) {
    const BusyDownMeans m = MachineMeans(v, frameLength);
    BusyDownModels out;
    // A gamma's mean is location + shape * scale, so a mean of 15 with a minimum of 2 needs the
    // scale 13 / 1.3 = 10.
    out.downtime =
        KnownGamma(v.m_minDowntime, (m.downtime - v.m_minDowntime) / kDowntimeShape, kDowntimeShape);
    if (out.downtime)
        out.busyTime =
            KnownGamma(v.m_minBusyTime, (m.busyTime - v.m_minBusyTime) / kBusyTimeShape, kBusyTimeShape);
    // The pair stands or falls together: a refused busy time drops a downtime model that was fine
    // by itself.
    if (!out.busyTime) out.downtime.reset();
    return out;
}

std::string MachineRecordRefusal(const MachineModelValues& v) {
    const std::string what = "machine-breakdown model: ";
    // Codes are tested first, since FrameLength would quietly clamp a bad one to a valid entry.
    if (v.m_bBlockingStarving < 0 || v.m_bBlockingStarving > 1 || v.m_nTimeUnit < 0 ||
        v.m_nTimeUnit >= kTimeUnitCount || v.m_nTimeFrame < 0 || v.m_nTimeFrame >= kTimeFrameCount ||
        v.m_nInputKind < MachineKind::EfficiencyDowntime || v.m_nInputKind > MachineKind::DowntimeDowns)
        return what + "a code outside its range";
    for (double x : {v.m_efficiency, v.m_meanDowntime, v.m_meanDowns, v.m_meanParts, v.m_meanPartTime,
                     v.m_meanBusyTime, v.m_minBusyTime, v.m_minDowntime})
        if (!std::isfinite(x)) return what + "a value is not a number";
    // The cap keeps 1 - e, a divisor in MachineMeans, at about 0.001 or more.
    if (!(v.m_efficiency > 0.0 && v.m_efficiency <= 0.999))
        return what + "the efficiency is outside (0, 0.999]";
    const auto positive = [](double x) { return x > 0.0 && x < kEntryLimit; };
    if (!positive(v.m_meanDowntime) || !positive(v.m_meanDowns))
        return what + "the mean downtime or the downs per frame are not above 0";
    if (v.m_bBlockingStarving == 1 && (!positive(v.m_meanParts) || !positive(v.m_meanPartTime)))
        return what + "the parts or the part-processing time are not above 0";
    if (!(v.m_minBusyTime >= 0.0) || !(v.m_minDowntime >= 0.0)) return what + "a minimum time is below 0";
    // Finds values that are fine singly but not together, such as a mean busy time of 90 with a
    // minimum of 95.
    if (!MakeBusyDownModels(v, FrameLength(v.m_nTimeUnit, v.m_nTimeFrame)).Ok())
        return what +
               "its busy-time and downtime models cannot be formed: " + ParameterRefusal(FamilyCode::Gamma);
    return {};
}

} // namespace kv
