// What the task-time and machine-breakdown elements show of their records:
// the task-time parameter table (a triangular block among others), the
// machine-breakdown parameter table with its values converted to the
// element's unit and frame, the selection summaries, the indices an Apply
// acts on, and the time-frame report (its cells for a kind 0 record, a
// negative blocked time, and the shares of the frame summing to 100 for
// records the assumptions checks accept, in every unit and frame).

#include <gtest/gtest.h>

#include <cmath>

#include "app/ProjectElement.h"
#include "output/ReportTexts.h"
#include "taskmachine/MachineRules.h"
#include "taskmachine/ModelViews.h"
#include "taskmachine/TaskTimeRules.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using kv::reporttest::Cells;
using kv::reporttest::Row;

namespace {

TaskTimeModelValues TaskTime(int type, double a, double m, double x, double p, double scale, double shape) {
    TaskTimeModelValues v;
    v.m_nType = type;
    v.m_minimum = a;
    v.m_mostLikely = m;
    v.m_percentileValue = x;
    v.m_percentileProb = p;
    v.m_scale = scale;
    v.m_shape = shape;
    return v;
}

MachineModelValues Machine(int kind, int blocking, double e, double D, double N, double b) {
    MachineModelValues v;
    v.m_nTimeUnit = 2;  // minutes
    v.m_nTimeFrame = 1; // per 8-hour shift
    v.m_nInputKind = kind;
    v.m_bBlockingStarving = blocking;
    v.m_efficiency = e;
    v.m_meanDowntime = D;
    v.m_meanDowns = N;
    v.m_meanBusyTime = b;
    return v;
}

// The three cells of a value: mantissa, marker, exponent.
std::string Value(const ReportTable& t, int row, int col) {
    return t.Text(row, col) + "|" + t.Text(row, col + 1) + "|" + t.Text(row, col + 2);
}

} // namespace

TEST(TaskTimeParameterTable, TriangularBlockAmongOthers) {
    CActivityElement e;
    AddModel(e, TaskTime(TaskTimeType::Weibull, 0, 300, 1000, 0.9, 584.1999, 1.551653));
    AddModel(e, TaskTime(TaskTimeType::Lognormal, 0, 300, 1000, 0.9, 6.100531, 0.62988));
    AddModel(e, TaskTime(TaskTimeType::Triangular, 10, 300, 1000, 0.9, 1388.889, 0));
    const int shown[] = {0, 2};
    const ReportTable t = BuildTaskTimeParameterTable(e, shown);

    ASSERT_EQ(t.Rows(), 3 * 2 + 2);
    EXPECT_EQ(Row(t, 1, 3), (Cells{"  Model", "  Calculated Parameters", "  Values"}));
    EXPECT_EQ(Row(t, 2, 5), (Cells{"", "", "", "", ""}));
    // Weibull: location, scale, shape.
    EXPECT_EQ(Row(t, 3, 2), (Cells{"  1 - Weibull", "  Location"}));
    EXPECT_EQ(Row(t, 4, 2), (Cells{"", "  Scale"}));
    EXPECT_EQ(Row(t, 5, 2), (Cells{"", "  Shape"}));
    EXPECT_EQ(Value(t, 3, 3), "0.00000| | ");
    EXPECT_EQ(Value(t, 4, 3), "584.19990| | ");
    EXPECT_EQ(Value(t, 5, 3), "1.551653| | ");
    // Triangular: the ends and the mode, the maximum held as the scale.
    EXPECT_EQ(Row(t, 6, 2), (Cells{"  3 - Triangular", "  Lower Endpoint"}));
    EXPECT_EQ(Row(t, 7, 2), (Cells{"", "  Mode (Most Likely)"}));
    EXPECT_EQ(Row(t, 8, 2), (Cells{"", "  Upper Endpoint"}));
    EXPECT_EQ(Value(t, 6, 3), "10.00000| | ");
    EXPECT_EQ(Value(t, 7, 3), "300.00000| | ");
    EXPECT_EQ(Value(t, 8, 3), "1,388.88900| | ");
    EXPECT_EQ(t.Cell(8, 3).number, 1388.889);

    // Each block closes with a bottom border over columns 1 to 4; rows are 14 points.
    for (int r = 1; r <= t.Rows(); ++r)
        for (int c = 1; c <= 5; ++c) {
            const bool closes = (r == 5 || r == 8) && c <= 4;
            EXPECT_EQ((t.Cell(r, c).borders & kBorderBottom) != 0, closes) << r << "," << c;
        }
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(t.RowHeight(r), 14.0);
    EXPECT_EQ(t.Cell(4, 3).align, ReportAlign::Right);
    EXPECT_EQ(t.Cell(4, 2).align, ReportAlign::Left);

    // A lognormal's Scale reads as in the fitted-models table: e^mu, the
    // median of X - minimum, to the fourteen digits a derived figure holds
    // (mpmath: exp(6.100531) = 446.09458342680938...).
    const int lognormal[] = {1};
    const ReportTable l = BuildTaskTimeParameterTable(e, lognormal);
    EXPECT_EQ(Row(l, 4, 2), (Cells{"", "  Scale"}));
    EXPECT_EQ(Value(l, 4, 3), "446.09458342681| | ");
    EXPECT_EQ(Value(l, 5, 3), "0.62988| | ");

    // No record acted on: the heading alone; an index outside the list is left out.
    const int outside[] = {5};
    EXPECT_EQ(BuildTaskTimeParameterTable(e, outside).Rows(), 2);
}

// A typed figure shown in another unit is a typed figure times a ratio of
// seconds, rounded twice: written with the 15 digits a double holds (480
// and 120 minutes in days read "0.33333333333333337" and
// "0.08333333333333334"), the figures shown in their own unit as typed.
TEST(MachineParameterTable, TrueDigitsConvertedFigures) {
    CMachineElement e;
    MachineModelValues v = Machine(MachineKind::EfficiencyDowntime, 0, 0.9, 480.0, 0.1, 4320.0);
    v.m_minDowntime = 120.0;
    AddModel(e, v);
    const int one[] = {0};
    const ReportTable own = BuildMachineParameterTable(e, one, DefaultReportTexts(54440_sid));
    EXPECT_EQ(Value(own, 8, 2), "480.00000| | ");
    SetElementUnits(e, 0, 1); // days, per shift
    const ReportTable t = BuildMachineParameterTable(e, one, DefaultReportTexts(54440_sid));
    EXPECT_EQ(Value(t, 7, 2), "0.0833333333333333| | ");
    EXPECT_EQ(Value(t, 8, 2), "0.333333333333333| | ");
    EXPECT_EQ(Value(t, 6, 2), "0.90000| | ");
    EXPECT_EQ(Value(t, 9, 2), "0.10000| | "); // derived, in the record's own frame
    EXPECT_EQ(t.Cell(6, 2).kind, kGivenValue);
    EXPECT_EQ(t.Cell(8, 2).kind, kComputedValue);
}

TEST(MachineParameterTable, ValuesConvertedToTheElementsUnitAndFrame) {
    CMachineElement e;
    // Entered in minutes per shift: kind 0, e 0.9, D 6 -> cycle 60, busy 54, 8 downs.
    MachineModelValues plain = Machine(MachineKind::EfficiencyDowntime, 0, 0.9, 6.0, 8.0, 54.0);
    plain.m_minDowntime = 1.2;
    plain.m_minBusyTime = 3.0;
    AddModel(e, plain);
    MachineModelValues parts = Machine(MachineKind::EfficiencyDowntime, 1, 0.9, 6.0, 400.0 / 54.0, 54.0);
    parts.m_meanParts = 400.0;
    parts.m_meanPartTime = 1.0;
    AddModel(e, parts);
    // Shown in hours per day: times / 60, counts x 3.
    SetElementUnits(e, 1, 0);
    const int both[] = {0, 1};
    const ReportTable t = BuildMachineParameterTable(e, both, DefaultReportTexts(54440_sid));

    ASSERT_EQ(t.Rows(), 13);
    ASSERT_EQ(t.Cols(), 7);
    EXPECT_EQ(t.Text(1, 1), "  Machine Characteristics");
    EXPECT_EQ(t.Text(3, 1), "  Time unit");
    EXPECT_EQ(t.Text(12, 1), "  Mean number of parts produced");
    EXPECT_EQ(t.Text(13, 1), "  Mean part-processing time");
    for (int c : {2, 5}) {
        EXPECT_EQ(t.Text(3, c), "  Hours");
        EXPECT_EQ(t.Text(4, c), "  1 Day");
    }
    EXPECT_EQ(t.Text(1, 2), "  Model 1");
    EXPECT_EQ(t.Text(1, 5), "  Model 2");
    EXPECT_EQ(t.Text(5, 2), "Not significant");
    EXPECT_EQ(t.Text(5, 5), "Significant");
    EXPECT_EQ(Value(t, 6, 2), "0.90000| | ");  // efficiency, unchanged
    EXPECT_EQ(Value(t, 7, 2), "0.02000| | ");  // minimum downtime 1.2 min
    EXPECT_EQ(Value(t, 8, 2), "0.10000| | ");  // mean downtime 6 min
    EXPECT_EQ(Value(t, 9, 2), "24.00000| | "); // 8 downs a shift
    EXPECT_EQ(Value(t, 10, 2), "0.05000| | "); // minimum busy time 3 min
    EXPECT_EQ(Value(t, 11, 2), "0.90000| | "); // mean busy time 54 min
    EXPECT_EQ(Value(t, 12, 2), "<not applicable>| | ");
    EXPECT_EQ(Value(t, 13, 2), "<not applicable>| | ");
    EXPECT_EQ(Value(t, 12, 5), "1,200.00000| | "); // 400 parts a shift
    EXPECT_NEAR(t.Cell(13, 5).number, 1.0 / 60.0, 1e-15);
    EXPECT_NEAR(t.Cell(9, 5).number, 3 * 400.0 / 54.0, 1e-12);
    // The record itself keeps its own unit and frame.
    EXPECT_EQ(e.m_children[0]->m_meanDowntime, 6.0);
    EXPECT_EQ(e.m_children[0]->m_nTimeUnit, 2);

    // Three columns a record: widths, alignments, borders.
    for (int c : {2, 5}) {
        EXPECT_EQ(t.ColWidth(c), 13.0);
        EXPECT_EQ(t.ColWidth(c + 1), 1.25);
        EXPECT_EQ(t.ColWidth(c + 2), 2.75);
        EXPECT_EQ(t.Cell(8, c).align, ReportAlign::Right);
        EXPECT_EQ(t.Cell(8, c + 1).align, ReportAlign::Center);
        EXPECT_EQ(t.Cell(8, c + 2).align, ReportAlign::Left);
        EXPECT_EQ(t.Cell(1, c).borders, kBorderLeft | kBorderBottom);
        EXPECT_EQ(t.Cell(2, c).borders, kBorderLeft | kBorderBottom);
        EXPECT_EQ(t.Cell(9, c).borders, kBorderLeft);
        EXPECT_EQ(t.Cell(2, c + 1).borders, kBorderBottom);
        EXPECT_EQ(t.Cell(2, c + 2).borders, kBorderBottom);
        EXPECT_EQ(t.Cell(9, c + 2).borders, 0);
    }
}

TEST(ModelViewSummaries, TextsAndIndices) {
    // Task time: thousands separators; the blank after "selected" only for one.
    EXPECT_EQ(TaskTimeSelectionText(1, 3), " 1 model of 3 selected ");
    EXPECT_EQ(TaskTimeSelectionText(2, 3), " 2 models of 3 selected");
    EXPECT_EQ(TaskTimeSelectionText(0, 3), " 0 models of 3 selected");
    EXPECT_EQ(TaskTimeSelectionText(1, 1200), " 1 model of 1,200 selected ");
    EXPECT_EQ(TaskTimeSelectionText(1500, 2000), " 1,500 models of 2,000 selected");

    const int rows[] = {4, 1, 9, 1, -1};
    EXPECT_EQ(ActedOnIndices(false, 3, rows), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ActedOnIndices(true, 5, rows), (std::vector<int>{1, 4}));
    EXPECT_TRUE(ActedOnIndices(true, 5, {}).empty());
    EXPECT_TRUE(ActedOnIndices(false, 0, rows).empty());
}

TEST(TimeFrameReport, KindZeroRecordInHoursPerShift) {
    // Minutes per shift: e 0.9, D 6, N 8 derived, busy 54; no blocking.
    MachineModelValues v = Machine(MachineKind::EfficiencyDowntime, 0, 0.9, 6.0, 8.0, 54.0);
    v.m_minDowntime = 0.6;
    const ReportTable t = BuildTimeFrameReport(v, "1 - Know e and D", 1, 1, DefaultReportTexts(54400_sid));
    ASSERT_EQ(t.Rows(), 25);
    ASSERT_EQ(t.Cols(), 9);
    EXPECT_EQ(t.Text(3, 3), "Machine Time-Frame Report for Model 1 - Know e and D");
    EXPECT_EQ(t.Text(5, 7), "Hours");
    EXPECT_EQ(t.Text(6, 7), "1 8-Hour Shift");
    EXPECT_EQ(t.Text(8, 7), "Not significant");
    // Kind 0 derives the number of downs; the busy time is always derived.
    EXPECT_EQ(t.Text(9, 3), "Machine efficiency");
    EXPECT_EQ(t.Text(11, 3), "Mean downtime");
    EXPECT_EQ(t.Text(12, 3), "Mean number of downs <calculated>");
    EXPECT_EQ(t.Text(14, 3), "Mean busy time <calculated>");
    EXPECT_EQ(Value(t, 10, 7), "0.01000| | ");
    EXPECT_EQ(Value(t, 11, 7), "0.10000| | ");
    EXPECT_EQ(Value(t, 12, 7), "8.00000| | ");
    EXPECT_EQ(Value(t, 14, 7), "0.90000| | ");
    EXPECT_EQ(Value(t, 15, 7), "<not applicable>| | ");
    EXPECT_EQ(Value(t, 16, 7), "<not applicable>| | ");
    EXPECT_EQ(t.Text(18, 4), "  Expected Total Time");
    EXPECT_EQ(t.Text(19, 3), "  Machine Status");
    EXPECT_EQ(t.Text(19, 7), "  of Time Frame");
    // 8 downs of 0.1 h and 8 busy periods of 0.9 h in 8 hours.
    EXPECT_EQ(t.Text(21, 3), "  Busy");
    EXPECT_EQ(Value(t, 21, 4), "7.20000| | ");
    EXPECT_EQ(Value(t, 21, 7), "90.00000| | ");
    EXPECT_EQ(t.Text(22, 3), "  Down");
    EXPECT_EQ(Value(t, 22, 4), "0.80000| | ");
    EXPECT_EQ(Value(t, 22, 7), "10.00000| | ");
    EXPECT_EQ(t.Text(23, 3), "  Blocked or Starved");
    EXPECT_EQ(Value(t, 23, 4), "0.00000| | ");
    EXPECT_EQ(Value(t, 23, 7), "0.00000| | ");
    EXPECT_EQ(t.Text(25, 3), "  Total");
    EXPECT_EQ(Value(t, 25, 4), "8.00000| | ");
    EXPECT_EQ(t.Text(25, 7), "100.00000");
}

TEST(TimeFrameReport, MarksTheDerivedFigureOfEachKind) {
    const ReportTexts texts = DefaultReportTexts(54400_sid);
    const struct {
        int kind, row;
    } cases[] = {{MachineKind::EfficiencyDowntime, 12},
                 {MachineKind::EfficiencyDowns, 11},
                 {MachineKind::DowntimeDowns, 9}};
    for (const auto& c : cases) {
        const ReportTable t = BuildTimeFrameReport(Machine(c.kind, 0, 0.9, 6, 8, 54), "x", 2, 1, texts);
        for (int row : {9, 11, 12}) {
            const bool marked = t.Text(row, 3).ends_with(" <calculated>");
            EXPECT_EQ(marked, row == c.row) << "kind " << c.kind << " row " << row;
        }
    }
}

TEST(TimeFrameReport, BusyAndDownBeyondTheFrameLeaveANegativeBlockedTime) {
    // Blocking significant, 10 downs of 20 min and 10 busy periods of 40 min in 480 min.
    MachineModelValues v = Machine(MachineKind::DowntimeDowns, 1, 0.5, 20.0, 10.0, 40.0);
    const TimeFrameFigures f = TimeFrameReport(v, 2, 1);
    EXPECT_EQ(f.frameLength, 480.0);
    EXPECT_EQ(f.busy, 400.0);
    EXPECT_EQ(f.down, 200.0);
    EXPECT_EQ(f.blocked, -120.0);
    EXPECT_EQ(f.blockedPercent, -25.0);
    // The same record without blocking: nothing blocked, whatever the totals.
    v.m_bBlockingStarving = 0;
    EXPECT_EQ(TimeFrameReport(v, 2, 1).blocked, 0.0);
}

// For a record the assumptions pages accept, the machine is busy, down or
// blocked/starved for the whole frame: the three shares sum to 100, in any
// unit and frame of the record and of the report, and without blocking
// nothing is blocked.
TEST(TimeFrameReport, SharesOfAcceptedRecordsSumToTheWholeFrame) {
    int records = 0;
    for (int unit = 0; unit < kTimeUnitCount; ++unit)
        for (int frame = 0; frame < kTimeFrameCount; ++frame)
            for (int kind : {0, 1, 2})
                for (int blocking : {0, 1}) {
                    const double T = FrameLength(unit, frame);
                    MachineAssumptions s = NewMachineAssumptions(T, unit, frame);
                    s.inputKind = kind;
                    s.blockingStarving = blocking;
                    auto& v = s.values;
                    auto& req = s.required;
                    v[MachineValue::Efficiency] = kind == 1 ? 0.8 : 0.9;
                    v[MachineValue::Downtime] = kind == 2 ? T / 50 : T / 100;
                    v[MachineValue::Downs] = kind == 2 ? 20 : 12;
                    req[MachineValue::Downs] = 0;
                    if (blocking) {
                        // Work of 0.3 T: within e T and, with D N = 0.4 T, inside the frame.
                        v[MachineValue::Parts] = 100;
                        v[MachineValue::PartTime] = 0.003 * T;
                        req[MachineValue::Parts] = req[MachineValue::PartTime] = 0;
                    }
                    for (int page = 0; page < 3; ++page)
                        ASSERT_TRUE(ValidateMachineAssumptions(s, page).Ok())
                            << "unit " << unit << " frame " << frame << " kind " << kind << " B " << blocking;
                    const MachineModelValues record = ValuesFromAssumptions(s);
                    ++records;
                    for (int u = 0; u < kTimeUnitCount; ++u)
                        for (int f = 0; f < kTimeFrameCount; ++f) {
                            const TimeFrameFigures r = TimeFrameReport(record, u, f);
                            const double sum = r.busyPercent + r.downPercent + r.blockedPercent;
                            EXPECT_NEAR(sum, 100.0, 1e-9) << unit << frame << kind << blocking << u << f;
                            EXPECT_EQ(r.frameLength, FrameLength(u, f));
                            if (blocking) {
                                EXPECT_GT(r.blocked, 0.0);
                            } else {
                                EXPECT_EQ(r.blocked, 0.0);
                            }
                        }
                }
    EXPECT_EQ(records, 4 * 5 * 3 * 2);
}

// The dialog's defaults, e 0.9 and D 1 minute in a shift of 480 minutes:
// 48 downs and a busy time of 9 minutes (T (1 - e) / D and T / N - D, exact
// in decimals), computed as 47.99999999999999 and 9.000000000000002 and
// shown with the digits they hold.  The typed figures keep their own.
TEST(TimeFrameReport, ShownDigitsOfTheDerivedFiguresAtTheDefaults) {
    const double T = FrameLength(2, 1);
    ASSERT_EQ(T, 480.0);
    MachineAssumptions s = NewMachineAssumptions(T, 2, 1);
    ASSERT_EQ(s.values[MachineValue::Efficiency], 0.9);
    ASSERT_EQ(s.values[MachineValue::Downtime], 1.0);
    for (int page = 0; page < 3; ++page)
        ASSERT_TRUE(ValidateMachineAssumptions(s, page).Ok()) << page;
    const MachineModelValues record = ValuesFromAssumptions(s);
    const ReportTable t =
        BuildTimeFrameReport(record, "1 - Know e and D", 2, 1, DefaultReportTexts(54400_sid));
    EXPECT_EQ(t.Text(9, 7), "0.90000");
    EXPECT_EQ(t.Text(11, 7), "1.00000");
    EXPECT_EQ(t.Text(12, 7), "48.00000");
    EXPECT_EQ(t.Text(14, 7), "9.00000");
    EXPECT_EQ(MachineValueKind(MachineKind::EfficiencyDowntime, MachineValue::Downs), ComputedTo(14));
    EXPECT_EQ(MachineValueKind(MachineKind::EfficiencyDowntime, MachineValue::Efficiency), kGivenValue);
}
