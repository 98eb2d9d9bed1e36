#pragma once
// Task-time and machine-breakdown records the tests fill elements with.

#include "app/ProjectElement.h"
#include "app/TaskMachineRecords.h"

namespace kv::testkit {

// A task-time record of a type (TaskTimeType) from minimum 0, most likely
// value 300 and 90% point 1000, with the scale and shape derived from them.
inline TaskTimeModelValues TaskTimeRecord(int type, double scale, double shape) {
    TaskTimeModelValues v;
    v.m_nType = type;
    v.m_minimum = 0;
    v.m_mostLikely = 300;
    v.m_percentileValue = 1000;
    v.m_percentileProb = 0.9;
    v.m_scale = scale;
    v.m_shape = shape;
    return v;
}

// The three records of that task, one of each type.
inline const TaskTimeModelValues kTaskTimeWeibull = TaskTimeRecord(TaskTimeType::Weibull, 584.1999, 1.551653);
inline const TaskTimeModelValues kTaskTimeLognormal =
    TaskTimeRecord(TaskTimeType::Lognormal, 6.100531, 0.62988);
inline const TaskTimeModelValues kTaskTimeTriangular = TaskTimeRecord(TaskTimeType::Triangular, 1388.889, 0);

// A machine in minutes per 8-hour shift, given by efficiency 0.9 and mean
// downtime 6 (so 8 downs and a mean busy time of 54).
inline MachineModelValues MachineRecord(int blocking = 0, double minDowntime = 0, double minBusy = 0) {
    MachineModelValues v;
    v.m_nTimeUnit = 2;
    v.m_nTimeFrame = 1;
    v.m_nInputKind = MachineKind::EfficiencyDowntime;
    v.m_bBlockingStarving = blocking;
    v.m_efficiency = 0.9;
    v.m_meanDowntime = 6;
    v.m_meanDowns = 8;
    v.m_meanBusyTime = 54;
    v.m_minDowntime = minDowntime;
    v.m_minBusyTime = minBusy;
    return v;
}

} // namespace kv::testkit
