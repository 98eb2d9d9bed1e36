#pragma once
// What a task-time or machine-breakdown model record means as distribution
// models, and the check every record passes wherever it comes from: the
// assumption dialogs before a record is kept, the project file when it is
// opened.  A record is sound when its values are those the entry accepts and
// the models it stands for are ones the families take (the one parameter
// check of families/FamilyKit.h): a record a dialog would refuse is refused
// at load with the reason, instead of reaching the windows and the
// simulation code as a Weibull of negative scale or a triangle whose mode
// lies outside its ends.

#include <array>
#include <memory>
#include <string>

#include "app/ProjectElement.h"

namespace kv {

class uCModel;

// ---------------------------------------------------------------- task time
// Model types of a record (TaskTimeModelValues::m_nType).
namespace TaskTimeType {
inline constexpr int Weibull = 0;
inline constexpr int Lognormal = 1;
inline constexpr int Triangular = 2;
} // namespace TaskTimeType

// The probabilities of the percentile list; the last (the maximum) only for
// triangular models.
inline constexpr std::array<double, 4> kPercentProbs = {0.9, 0.95, 0.99, 1.0};

// A new distribution model for the values: Weibull (315) and lognormal (306)
// with (minimum, scale, shape), any other type triangular (205) with
// (minimum, scale as the upper end, most likely as the mode); every parameter
// known.  Null when the family refuses those parameters.  The model number
// is not set.
std::unique_ptr<uCModel> MakeModelFromRecord(const TaskTimeModelValues& v);

// Why a task-time record cannot stand, or "" when it can: every value
// finite, minimum < most likely < percentile value, the probability one of
// the list for the type, and the model of MakeModelFromRecord one its
// family takes, a triangle's most likely value strictly inside its ends.
std::string TaskTimeRecordRefusal(const TaskTimeModelValues& v);

// ---------------------------------------------------------------- machine breakdown
// Seconds per time unit (Days, Hours, Minutes, Seconds) and per time frame
// (1 Day, 1 8-Hour Shift, 1 Hour, 1 Minute, 1 Second).
inline constexpr std::array<double, kTimeUnitCount> kUnitSeconds = {86400.0, 3600.0, 60.0, 1.0};
inline constexpr std::array<double, kTimeFrameCount> kFrameSeconds = {86400.0, 28800.0, 3600.0, 60.0, 1.0};

// The frame's length in the unit (28800 / 60 = 480 for minutes per shift).
// Codes outside the tables are put to the nearest entry.
double FrameLength(int unit, int frame);

// Input kinds: which two of e, D and N were given.
namespace MachineKind {
inline constexpr int EfficiencyDowntime = 0;
inline constexpr int EfficiencyDowns = 1;
inline constexpr int DowntimeDowns = 2;
} // namespace MachineKind

// The shapes of the two gamma models.
inline constexpr double kDowntimeShape = 1.3;
inline constexpr double kBusyTimeShape = 0.7;
struct BusyDownMeans {
    double downtime = 0.0; // d
    double busyTime = 0.0; // b
};
// d and b of a record (in its own unit and frame) for a frame of length T in
// that unit.  The record's stored mean busy time is not read.
BusyDownMeans MachineMeans(const MachineModelValues& v, double frameLength);
// The two gamma models (303) of a record: downtime (location the minimum
// downtime, shape 1.3, mean d) first, busy time (location the minimum busy
// time, shape 0.7, mean b) second, every parameter known.  Both null when the
// gamma family refuses either (a mean not above its minimum: a scale below
// 1e-99; a value that is not finite).
struct BusyDownModels {
    std::unique_ptr<uCModel> downtime;
    std::unique_ptr<uCModel> busyTime;
    bool Ok() const { return downtime && busyTime; }
};
BusyDownModels MakeBusyDownModels(const MachineModelValues& v, double frameLength);

// Why a machine-breakdown record cannot stand, or "" when it can: the
// efficiency in (0, 0.999], the mean downtime and the downs per frame above
// 0, with blocking/starving the parts and the part time above 0, the minimum
// times at least 0, and the busy-time and downtime pair of the record (in
// its own unit and frame) models the gamma family takes.
std::string MachineRecordRefusal(const MachineModelValues& v);

} // namespace kv
