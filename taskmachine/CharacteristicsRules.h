#pragma once
// What the characteristics dialogs of the task-time and machine-breakdown
// elements compute, without windows.  Both lean on the model-characteristics
// engine (applications/ModelCharacteristics.h: end flags, end radios, the
// common range and the table and chart builders); this file adds what is
// their own: their result windows, the models they read from an element's
// records, the names those models carry in tables and legends, and the
// machine dialog's fixed end radios.

#include <memory>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "platform/ResultSpec.h"

namespace kv {

class CActivityElement;
class CMachineElement;
class uCModel;

// ---------------------------------------------------------------- result windows
namespace TaskTimeCharResult {
inline constexpr ResultSpec MomentTable{356, 54160_sid, HelpTopic::TaskTimeMomentTable,
                                        OwnerCode::TaskTimeCharacteristics};
inline constexpr ResultSpec PercentileTable{358, 54175_sid, HelpTopic::TaskTimePercentileTable,
                                            OwnerCode::TaskTimeCharacteristics};
inline constexpr ResultSpec DensityPlot{405, 54200_sid, HelpTopic::TaskTimeDensityPlot,
                                        OwnerCode::TaskTimeCharacteristics};
inline constexpr ResultSpec FunctionPlot{407, 54210_sid, HelpTopic::TaskTimeFunctionPlot,
                                         OwnerCode::TaskTimeCharacteristics};
} // namespace TaskTimeCharResult

namespace MachineCharResult {
inline constexpr ResultSpec MomentTable{357, 54480_sid, HelpTopic::MachineMomentTable,
                                        OwnerCode::MachineCharacteristicTables};
inline constexpr ResultSpec PercentileTable{359, 54495_sid, HelpTopic::MachinePercentileTable,
                                            OwnerCode::MachineCharacteristicTables};
inline constexpr ResultSpec DensityPlot{406, 54530_sid, HelpTopic::MachineDensityPlot,
                                        OwnerCode::MachineCharacteristicPlots};
inline constexpr ResultSpec FunctionPlot{408, 54540_sid, HelpTopic::MachineFunctionPlot,
                                         OwnerCode::MachineCharacteristicPlots};
} // namespace MachineCharResult

// The first column of each model in their percentile tables.
inline constexpr double kRecordPercentileWidth = 16.0;
// Their plots put the 1000 points a thousandth of the common range apart
// (the last a thousandth below its upper end), the density and the
// distribution function alike.
inline constexpr int kRecordPlotSteps = 1000;

// " 1 model of N selected " or " K models of N selected ", the numbers with
// thousands separators; both dialogs end every count in a blank.
std::string CharSelectionText(int selected, int total);

// The probability calculator's range for a record's model: the support,
// its lower end excluded, its upper end included unless unbounded (a task
// may take exactly its maximum time).
CalculatorBounds RecordCalculatorBounds(const uCModel& model);

// ---------------------------------------------------------------- task time

// The model of record index, numbered index + 1; null outside the list or
// when the record's values make no model.
std::unique_ptr<uCModel> TaskTimeCharModel(const CActivityElement& e, int index);

// The end flags (RangeFlags: 1, 2, 4, 8) of every record; 0 for a record
// that makes no model.
std::vector<int> TaskTimeEndFlags(const CActivityElement& e);

// ---------------------------------------------------------------- machine breakdown

// The end radios of a machine plot: the downtime gamma (shape above 1)
// starts at its minimum, so "0%" is offered and checked; the busy-time gamma
// (shape below 1) has an infinite density there, so "0%" is off and the plot
// starts at the lower percentage.  Neither reaches "100%" (both unbounded).
// The same for the density and the distribution-function plot.
RangeRadios MachineRangeRadios(bool downtime);

// The busy/down pairs of an element's records, derived the first time one
// is needed and kept: slot i the downtime model of record i, slot n + i its
// busy-time model (n the record count at construction).
class MachineCharModels {
public:
    explicit MachineCharModels(const CMachineElement& e);
    ~MachineCharModels();
    MachineCharModels(const MachineCharModels&) = delete;
    MachineCharModels& operator=(const MachineCharModels&) = delete;

    int Count() const { return m_count; }
    // The downtime or busy-time model of record index; null outside the list
    // or when the record's pair cannot be derived (the caller shows 54130).
    const uCModel* Get(int index, bool downtime);

private:
    const CMachineElement& m_element;
    int m_count = 0;
    std::vector<std::unique_ptr<uCModel>> m_slots; // 2n
    std::vector<char> m_derived;                   // n: derivation tried
};

// "%d - Downtime model" / "%d - Busy-time model" (index + 1) with the
// layout's texts downtimeText / downtimeText + 1 of texts (moment table 8,
// percentile table 3).
std::string MachineModelName(int index, bool downtime, const std::vector<std::string>& texts,
                             int downtimeText);

// The legend of a machine plot series: the record's list text followed by
// ", Downtimes" or ", Busy Times" (chart text busyText + 1 or busyText:
// density plot 4, distribution-function plot 5).
std::string MachineLegend(const CMachineElement& e, int index, bool downtime, const ChartTexts& texts,
                          int busyText);

} // namespace kv
