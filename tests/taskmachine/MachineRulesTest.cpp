// Machine-breakdown rules: unit and frame conversion, the model list
// operations (converted reads, list texts, the delete rule, duplicates after
// conversion), the busy-time and downtime gamma models (their means checked
// against Boost.Math's gamma mean plus location), the checks and derivations
// of the assumptions pages, and the element's unit, frame and selection
// checked on loading.

#include <gtest/gtest.h>

#include <boost/math/distributions/gamma.hpp>

#include <cmath>
#include <limits>

#include "app/ProjectElement.h"
#include "app/ProjectFile.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/Archive.h"
#include "taskmachine/MachineRules.h"

using namespace kv;
namespace bm = boost::math;

namespace {

MachineModelValues Record(int kind, int blocking, double e, double D, double N, double P = 0, double t = 0) {
    MachineModelValues v;
    v.m_nTimeUnit = 2;  // minutes
    v.m_nTimeFrame = 1; // 8-hour shift
    v.m_nInputKind = kind;
    v.m_bBlockingStarving = blocking;
    v.m_efficiency = e;
    v.m_meanDowntime = D;
    v.m_meanDowns = N;
    v.m_meanParts = P;
    v.m_meanPartTime = t;
    return v;
}

struct Gamma3 {
    double location, scale, shape;
};
Gamma3 Parameters(const uCModel& m) {
    int n = 0, status[kMaxParameters] = {};
    double values[kMaxParameters] = {};
    m.GetParameters(&n, status, values, 0);
    return {values[0], values[1], values[2]};
}
// The mean of the model by Boost.Math: location + shape * scale.
double BoostMean(const Gamma3& g) {
    return g.location + bm::mean(bm::gamma_distribution<double>(g.shape, g.scale));
}

} // namespace

// A record is sound when the assumptions dialog could have kept it: the
// values in their entry bounds and the busy-time and downtime gammas formed.
TEST(MachineRecords, RecordsTheEntryWouldRefuseAreRefused) {
    const auto edited = [](MachineModelValues v, auto edit) {
        edit(v);
        return v;
    };
    // 6-minute downs 8 times a shift: busy 480/8 - 6 = 54 minutes between them.
    const MachineModelValues good = Record(2, 0, 0.9, 6.0, 8.0);
    const struct {
        const char* what;
        MachineModelValues v;
        const char* reason; // "" when sound
    } rows[] = {
        {"sound", good, ""},
        {"sound with blocking", Record(0, 1, 0.9, 6.0, 8.0, 40.0, 1.5), ""},
        {"efficiency 0", edited(good, [](auto& v) { v.m_efficiency = 0.0; }), "efficiency"},
        {"efficiency 1", edited(good, [](auto& v) { v.m_efficiency = 1.0; }), "efficiency"},
        {"downtime 0", edited(good, [](auto& v) { v.m_meanDowntime = 0.0; }), "downtime"},
        {"downs -1", edited(good, [](auto& v) { v.m_meanDowns = -1.0; }), "downs"},
        {"no parts with blocking", Record(0, 1, 0.9, 6.0, 8.0, 0.0, 1.5), "parts"},
        {"negative minimum", edited(good, [](auto& v) { v.m_minBusyTime = -1.0; }), "minimum"},
        {"minimum downtime at its mean", edited(good, [](auto& v) { v.m_minDowntime = 6.0; }), "Gamma"},
        {"minimum busy time above its mean", edited(good, [](auto& v) { v.m_minBusyTime = 60.0; }), "Gamma"},
        {"80 downs of 6 minutes in a shift", edited(good, [](auto& v) { v.m_meanDowns = 80.0; }), "Gamma"},
        {"frame code 5", edited(good, [](auto& v) { v.m_nTimeFrame = 5; }), "code"},
    };
    for (const auto& r : rows) {
        const std::string why = MachineRecordRefusal(r.v);
        if (*r.reason == '\0')
            EXPECT_EQ(why, "") << r.what;
        else
            EXPECT_NE(why.find(r.reason), std::string::npos) << r.what << ": " << why;
    }
}

TEST(MachineUnits, ConversionAndFrameLength) {
    // Minutes per shift to hours per day: times / 60, counts x 3.
    MachineModelValues v = Record(0, 1, 0.9, 6.0, 8.0, 40.0, 1.5);
    v.m_meanBusyTime = 54.0;
    v.m_minBusyTime = 12.0;
    v.m_minDowntime = 3.0;
    ConvertUnits(v, 1, 0);
    EXPECT_EQ(v.m_nTimeUnit, 1);
    EXPECT_EQ(v.m_nTimeFrame, 0);
    EXPECT_DOUBLE_EQ(v.m_meanDowntime, 0.1);
    EXPECT_DOUBLE_EQ(v.m_meanPartTime, 0.025);
    EXPECT_DOUBLE_EQ(v.m_meanBusyTime, 0.9);
    EXPECT_DOUBLE_EQ(v.m_minBusyTime, 0.2);
    EXPECT_DOUBLE_EQ(v.m_minDowntime, 0.05);
    EXPECT_DOUBLE_EQ(v.m_meanDowns, 24.0);
    EXPECT_DOUBLE_EQ(v.m_meanParts, 120.0);
    EXPECT_EQ(v.m_efficiency, 0.9);
    EXPECT_EQ(v.m_nInputKind, 0);

    struct Row {
        int unit, frame;
        double length;
    } rows[] = {{2, 1, 480}, {1, 0, 24}, {3, 2, 3600}, {0, 4, 1.0 / 86400}, {2, 3, 1}};
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(FrameLength(r.unit, r.frame), r.length) << r.unit << "/" << r.frame;
    CMachineElement fresh;
    EXPECT_EQ(FrameLengthInUnits(fresh), 480.0);
    EXPECT_EQ(UnitName(1), "Hours");
    EXPECT_EQ(FrameName(1), "1 8-Hour Shift");
}

TEST(MachineModelList, ReadsConvertedTextsAndDeletes) {
    CMachineElement e;
    MachineModelValues v = Record(2, 0, 0.8, 10, 8);
    v.m_meanParts = 5; // not significant: stored as 0
    AddModel(e, v);
    AddModel(e, Record(0, 1, 0.9, 1, 0, 40, 1.5));
    EXPECT_EQ(e.m_nChildCount, 2);
    EXPECT_EQ(e.m_children[0]->m_meanParts, 0.0);
    EXPECT_EQ(ModelListText(e, 0), "1 - Know D and N");
    EXPECT_EQ(ModelListText(e, 1), "2 - Know e and D,  B and/or S");

    // The element shows hours: the record is read divided by 60, not changed.
    SetElementUnits(e, 1, 1);
    MachineModelValues out;
    ASSERT_TRUE(GetModelRecord(e, 0, &out));
    EXPECT_DOUBLE_EQ(out.m_meanDowntime, 10.0 / 60);
    EXPECT_EQ(e.m_children[0]->m_meanDowntime, 10.0);
    out.m_meanDowntime = -7;
    EXPECT_FALSE(GetModelRecord(e, 2, &out));
    EXPECT_EQ(out.m_meanDowntime, -7);
    // A representation of a record names the unit its numbers are in.
    EXPECT_EQ(BreakdownRepresentationName(e, 1), "2 - Know e and D,  B and/or S,  times in hours");
    EXPECT_EQ(BreakdownRepresentationName(e, 2), "");

    // Models 1 and 3 of four go, with model 3 selected: two left, selection 0.
    CMachineElement four;
    for (int k = 0; k < 4; ++k)
        AddModel(four, Record(k % 3, 0, 0.9, 1 + k, 8));
    four.m_nSelectedModel = 2;
    const int gone[] = {0, 2};
    DeleteModels(four, gone);
    EXPECT_EQ(four.m_nChildCount, 2);
    EXPECT_EQ(four.m_nSelectedModel, 0);
    EXPECT_EQ(four.m_children[1]->m_meanDowntime, 4.0);
    const int rest[] = {0, 1};
    DeleteModels(four, rest);
    EXPECT_EQ(four.m_nSelectedModel, -1);
}

TEST(MachineModelList, DuplicatesAreComparedAfterConversion) {
    CMachineElement e;
    MachineModelValues minutes = Record(0, 0, 0.9, 6, 8);
    MachineModelValues seconds = minutes;
    seconds.m_nTimeUnit = 3;
    seconds.m_meanDowntime = 360; // the same 6 minutes
    MachineModelValues flagged = minutes;
    flagged.m_bBlockingStarving = 1;
    AddModel(e, seconds); // 1
    AddModel(e, minutes); // 2
    AddModel(e, flagged); // 3: differs only by the flag
    AddModel(e, minutes); // 4
    MachineModelValues near = minutes;
    near.m_meanDowntime *= 1 + 5e-9;
    AddModel(e, near); // 5: within 1e-8
    EXPECT_EQ(FindDuplicateModels(e, 1), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(DuplicateModelsText(e, 1), "models 1, 4, and 5");
    EXPECT_EQ(DuplicateModelsText(e, 2), "");
    e.m_children[4]->m_meanDowntime = 6.01;
    EXPECT_EQ(DuplicateModelsText(e, 0), "models 2 and 4");
}

TEST(MachineBusyDown, GammaPairsHaveTheDerivedMeans) {
    struct Row {
        MachineModelValues v;
        double minDown, minBusy;
        double d, b; // expected means
    } rows[] = {
        {Record(0, 0, 0.9, 1, 0), 0, 0, 1, 9},        {Record(1, 0, 0.9, 0, 8), 2, 10, 6, 54},
        {Record(2, 0, 0, 10, 8), 1, 0, 10, 50},       {Record(1, 1, 0.8, 0, 4, 100, 2), 0, 5, 12.5, 50},
        {Record(2, 1, 0, 5, 4, 100, 2), 0, 0, 5, 50},
    };
    for (Row& r : rows) {
        r.v.m_minDowntime = r.minDown;
        r.v.m_minBusyTime = r.minBusy;
        const BusyDownModels pair = MakeBusyDownModels(r.v, 480.0);
        ASSERT_TRUE(pair.Ok());
        EXPECT_EQ(pair.downtime->GetFamilyCode(), FamilyCode::Gamma);
        const Gamma3 down = Parameters(*pair.downtime), busy = Parameters(*pair.busyTime);
        EXPECT_EQ(down.location, r.minDown);
        EXPECT_EQ(down.shape, 1.3);
        EXPECT_EQ(busy.location, r.minBusy);
        EXPECT_EQ(busy.shape, 0.7);
        EXPECT_NEAR(BoostMean(down), r.d, 1e-12 * r.d);
        EXPECT_NEAR(BoostMean(busy), r.b, 1e-12 * r.b);
    }
    // Kind 0, e 0.9, D 1: (0, 1/1.3, 1.3) and (0, 9/0.7, 0.7).
    const BusyDownModels first = MakeBusyDownModels(rows[0].v, 480.0);
    EXPECT_DOUBLE_EQ(Parameters(*first.downtime).scale, 1 / 1.3);
    EXPECT_DOUBLE_EQ(Parameters(*first.busyTime).scale, 9 / 0.7);

    // A minimum above its mean is refused: no model at all.
    MachineModelValues bad = Record(0, 0, 0.9, 1, 0);
    bad.m_minBusyTime = 10;
    const BusyDownModels none = MakeBusyDownModels(bad, 480.0);
    EXPECT_FALSE(none.downtime);
    EXPECT_FALSE(none.busyTime);

    // Through the element: read in the element's unit (hours here).
    CMachineElement e;
    AddModel(e, Record(2, 0, 0, 10, 8));
    SetElementUnits(e, 1, 1);
    const BusyDownModels hours = DeriveBusyDownModels(e, 0);
    ASSERT_TRUE(hours.Ok());
    EXPECT_NEAR(BoostMean(Parameters(*hours.busyTime)), 50.0 / 60, 1e-12);
    EXPECT_FALSE(DeriveBusyDownModels(e, 1).Ok());
}

TEST(MachineAssumptionsCheck, PagesDeriveAndRefuse) {
    using namespace MachineValue;
    // A new model accepted as it starts: N 48, b 9.
    MachineAssumptions s = NewMachineAssumptions(480, 2, 1);
    MachineValidation r = ValidateMachineAssumptions(s, 0);
    EXPECT_TRUE(r.Ok() && r.derived && !r.reset);
    EXPECT_DOUBLE_EQ(s.values[Downs], 48);
    EXPECT_DOUBLE_EQ(s.values[MeanBusyTime], 9);

    // Kind 1 before N is entered: all values required; then N 8 gives D 6, b 54.
    s = NewMachineAssumptions(480, 2, 1);
    SetInputKind(s, 1);
    EXPECT_EQ(ValidateMachineAssumptions(s, 0).message, kMsgAllRequired);
    s.values[Downs] = 8;
    s.required[Downs] = 0;
    EXPECT_TRUE(ValidateMachineAssumptions(s, 0).Ok());
    EXPECT_DOUBLE_EQ(s.values[Downtime], 6);
    EXPECT_DOUBLE_EQ(s.values[MeanBusyTime], 54);

    // Kind 2: N 0.5 accepted (efficiency about 0.99896), 0.25 refused.
    struct KindTwo {
        double N;
        int message;
    } kindTwo[] = {{0.5, 0}, {0.25, 54301}, {479, 0}, {480, 54301}};
    for (const KindTwo& k : kindTwo) {
        s = NewMachineAssumptions(480, 2, 1);
        s.inputKind = 2;
        s.values[Downs] = k.N;
        s.required[Downs] = 0;
        EXPECT_EQ(ValidateMachineAssumptions(s, 0).message.value, k.message) << k.N;
    }
    s.values[Downs] = 0.5;
    ValidateMachineAssumptions(s, 0);
    EXPECT_DOUBLE_EQ(s.values[Efficiency], 959.0 / 960.0);

    // Blocking/starving, kind 0, e 0.9: P.t 432 refused, 400 gives b 9 and N 400/9.
    struct PartsCase {
        double P, t;
        int message;
    } partCases[] = {{432, 1, 54304}, {216, 2, 54304}, {400, 1, 0}};
    for (const PartsCase& p : partCases) {
        s = NewMachineAssumptions(480, 2, 1);
        s.blockingStarving = 1;
        EXPECT_TRUE(ValidateMachineAssumptions(s, 0).Ok());
        EXPECT_EQ(ValidateMachineAssumptions(s, 1).message, kMsgAllRequired);
        s.values[Parts] = p.P;
        s.values[PartTime] = p.t;
        EXPECT_TRUE(ValidateMachineAssumptions(s, 0).Ok());
        EXPECT_EQ(ValidateMachineAssumptions(s, 1).message.value, p.message);
    }
    EXPECT_DOUBLE_EQ(s.values[MeanBusyTime], 9);
    EXPECT_DOUBLE_EQ(s.values[Downs], 400.0 / 9);

    // Blocking/starving, kind 2: the frame and the efficiency range.
    struct KindTwoParts {
        double D, N, x;
        int message;
    } twoParts[] = {{10, 8, 400, 54302}, {10, 8, 399, 0}, {1, 0.001, 400, 54303}, {1, 8, 400, 0}};
    for (const KindTwoParts& k : twoParts) {
        s = NewMachineAssumptions(480, 2, 1);
        s.blockingStarving = 1;
        s.inputKind = 2;
        s.values[Downtime] = k.D;
        s.values[Downs] = k.N;
        s.required[Downs] = 0;
        s.values[Parts] = k.x;
        s.values[PartTime] = 1;
        ValidateMachineAssumptions(s, 0);
        EXPECT_EQ(ValidateMachineAssumptions(s, 1).message.value, k.message) << k.D << " " << k.N;
    }
    EXPECT_DOUBLE_EQ(s.values[Efficiency], 400.0 / 408.0);
    EXPECT_DOUBLE_EQ(s.values[MeanBusyTime], 50);

    // A minimum at or above its mean is reset to 0 (message 54305 in the dialog).
    s = NewMachineAssumptions(480, 2, 1);
    s.values[MinBusyTime] = 9.5;
    s.values[MinDowntime] = 0.5;
    r = ValidateMachineAssumptions(s, 0);
    EXPECT_TRUE(r.Ok() && r.reset);
    EXPECT_EQ(s.values[MinBusyTime], 0.0);
    EXPECT_EQ(s.values[MinDowntime], 0.5);
    s.values[MinDowntime] = 1;
    EXPECT_TRUE(ValidateMachineAssumptions(s, 0).reset);
    EXPECT_EQ(s.values[MinDowntime], 0.0);
    EXPECT_FALSE(ValidateMachineAssumptions(s, 0).reset);
    EXPECT_TRUE(ValidateMachineAssumptions(s, 2).Ok());
}

// A kind change while N is still unknown: the mean busy time stays unknown
// (not T/0) and the minimum busy time has no upper bound until it is known.
TEST(MachineAssumptionsCheck, KindChangeWithoutDownsKeepsBusyTimeUnknown) {
    using namespace MachineValue;
    MachineAssumptions s = NewMachineAssumptions(480, 2, 1);
    SetInputKind(s, 2);
    EXPECT_EQ(s.required[MeanBusyTime], 1);
    EXPECT_EQ(s.values[MeanBusyTime], 0.0);
    const EntryBounds open = MachineValueBounds(s, MinBusyTime);
    EXPECT_EQ(open.upper, 1.1e99);
    s.values[Downs] = 8;
    s.required[Downs] = 0;
    SetInputKind(s, 2);
    EXPECT_EQ(s.required[MeanBusyTime], 0);
    EXPECT_EQ(s.values[MeanBusyTime], 59.0);
    EXPECT_EQ(MachineValueBounds(s, MinBusyTime).upper, 59.0);
    const EntryBounds e = MachineValueBounds(s, Efficiency);
    EXPECT_TRUE(e.lower == 0 && e.lowerStrict == 1 && e.upper == 0.999 && e.upperStrict == 0);
    const EntryBounds d = MachineValueBounds(s, MinDowntime);
    EXPECT_TRUE(d.lower == 0 && d.lowerStrict == 0 && d.upper == 1 && d.upperStrict == 1);
    EXPECT_EQ(PageRows(2, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 6}));
    EXPECT_EQ(PageRows(1, 2), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(PageRows(0, 1), (std::vector<int>{0, 2}));
}

TEST(MachineWindowRows, CommandsButtonsAndPages) {
    EXPECT_EQ(MachineCommandOf(32853)->activity, MachineActivity::TimeFrameReport);
    EXPECT_TRUE(MachineCommandOf(32836)->needsModels);
    EXPECT_FALSE(MachineCommandOf(32784)->needsModels);
    EXPECT_EQ(MachineButtonOf(1420)->hintAfter, TaskTimeHint::ReselectModel);
    EXPECT_EQ(MachineActivityOf(2)->hintAfter, TaskTimeHint::RebuildLists);
    EXPECT_EQ(MachineActivityOf(12)->hintAfter, TaskTimeHint::None);
    EXPECT_EQ(MachinePageHelp(1), 4100);
    int models = 0;
    for (const TaskTimeControlRow& c : kMachineControls) {
        EXPECT_FALSE(LoadString(c.layout).empty());
        models += c.page == 0;
    }
    EXPECT_EQ(models, 6);
}

// Loading checks what indexes the tables: the element's own unit and frame
// words and its selection.
TEST(MachineElementLoad, UnitFrameAndSelectionAreChecked) {
    CMachineElement e;
    AddModel(e, Record(0, 0, 0.9, 1, 48));
    e.m_nSelectedModel = 0;
    Archive good;
    good.SetFileVersion(kProjectFileVersion);
    e.Serialize(good);
    const std::vector<uint8_t> bytes = good.Bytes();
    // The last three words: unit, frame, selection.
    const size_t unitAt = bytes.size() - 6, frameAt = bytes.size() - 4, selAt = bytes.size() - 2;
    struct Case {
        size_t at;
        uint8_t value;
    } cases[] = {{unitAt, 4}, {frameAt, 5}, {selAt, 1}, {selAt, 0xFE}};
    for (const Case& c : cases) {
        std::vector<uint8_t> b = bytes;
        b[c.at] = c.value;
        if (c.value == 0xFE) b[c.at + 1] = 0xFF; // -2
        Archive ar(b);
        ar.SetFileVersion(kProjectFileVersion);
        CMachineElement target;
        EXPECT_THROW(target.Serialize(ar), ArchiveError) << c.at << " " << int(c.value);
        EXPECT_EQ(target.m_nChildCount, 0);
    }
    Archive ar(bytes);
    ar.SetFileVersion(kProjectFileVersion);
    CMachineElement back;
    back.Serialize(ar);
    EXPECT_EQ(back.m_nSelectedModel, 0);
    EXPECT_EQ(back.m_nTimeUnit, 2);
}
