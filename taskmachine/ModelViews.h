#pragma once
// What the task-time and machine-breakdown elements show of their model
// records, without a window: the parameter tables of the View/Delete dialogs,
// the time-frame report of one machine-breakdown record, the selection
// summaries, and the result windows they are shown in.  The dialogs
// (taskmachine/ui/ModelViewDlgs.h) open the window and hand it what the
// builders here return; tests read the same tables.

#include <span>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "fitting/ModelListRules.h"
#include "output/ReportTexts.h"
#include "platform/HelpTopic.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"

namespace kv {

// ---------------------------------------------------------------- windows and messages
inline constexpr ResultSpec kTaskTimeParametersWindow{353, 54150_sid, HelpTopic::TaskTimeParametersTable,
                                                      OwnerCode::TaskTimeViewDeleteModels};
inline constexpr ResultSpec kMachineParametersWindow{355, 54440_sid, HelpTopic::MachineParametersTable,
                                                     OwnerCode::MachineViewDeleteModels};
inline constexpr ResultSpec kTimeFrameReportWindow{354, 54400_sid, HelpTopic::TimeFrameReportTable,
                                                   OwnerCode::MachineTimeFrameReport};

inline constexpr StringId kMsgDeleteModels = 50132_sid; // warning, OK / Cancel
// "... using\nmodel %1." with the record's list text (warning).
inline constexpr StringId kMsgNumericalDifficulty = 54130_sid;

// ---------------------------------------------------------------- the view/delete dialogs
// The task-time summary, numbers with thousands separators: " 1 model of N
// selected " (with a trailing blank) or " K models of N selected" (without).
// The machine-breakdown twin writes plain numbers and always ends in a blank
// (ModelSelectionCountText, fitting/ModelListRules.h).
std::string TaskTimeSelectionText(int selected, int total);

// The task-time parameter table: 3k + 2 rows for the k records at indices
// (those inside the list).  Row 1 "  Model", "  Calculated Parameters",
// "  Values"; each record a block of three rows 14 points high with its
// list text, the three parameter names and the values (mantissa, marker and
// exponent in columns 3 to 5): Location/Scale/Shape = minimum, scale, shape
// for Weibull and lognormal records (a lognormal's Scale as e^scale, the
// median of X - minimum, as the fitted-models table shows it), "Lower Endpoint"/"Mode (Most
// Likely)"/"Upper Endpoint" = minimum, most likely, maximum for triangular
// ones; a bottom border under each block over columns 1 to 4.
ReportTable BuildTaskTimeParameterTable(const CActivityElement& e, std::span<const int> indices);

// The machine-breakdown parameter table: 13 rows, column 1 the labels and a
// group of three columns (widths 13, 1.25, 2.75) for each record at indices,
// its values converted to the element's time unit and frame.  The parts
// rows read "<not applicable>" (blank marker and exponent) for a record
// without blocking/starving.  Texts are the layout's preference texts.
ReportTable BuildMachineParameterTable(const CMachineElement& e, std::span<const int> indices,
                                       const ReportTexts& texts);

// ---------------------------------------------------------------- the time-frame report
// How a machine divides a time frame: with N the mean number of downs, D the
// mean downtime and B the mean busy time of the record converted to the
// unit and frame, and T the frame's length in the unit, busy N·B, down N·D,
// blocked or starved T - N·B - N·D when blocking/starving is significant
// (else 0), each also as a percentage of T (no bounds: a record whose busy
// and down times exceed the frame shows a negative blocked time).
struct TimeFrameFigures {
    MachineModelValues values; // the record in the unit and frame
    double frameLength = 0.0;  // T
    double busy = 0.0, down = 0.0, blocked = 0.0;
    double busyPercent = 0.0, downPercent = 0.0, blockedPercent = 0.0;
};
// record: the values as read in their own unit and frame (the element's,
// from GetModelRecord); unit and frame: the report's (clamped to the tables).
TimeFrameFigures TimeFrameReport(const MachineModelValues& record, int unit, int frame);

// The report table (25 rows, 9 columns): the record's figures in rows 5 to
// 16 with " <calculated>" on the row its input kind derives, the expected
// totals and percentages in rows 21 to 23, and "  Total" with T and
// "100.00000" in row 25.  modelText: the record's list text for the title.
ReportTable BuildTimeFrameReport(const MachineModelValues& record, const std::string& modelText, int unit,
                                 int frame, const ReportTexts& texts);

} // namespace kv
