/*
 * Does the arithmetic of machine-breakdown models on plain values, with no window involved. A
 * stored record keeps the unit and frame it came with, and readers fetch a converted copy through
 * GetModelRecord, so the duplicate search and the gamma models see figures on one scale.
 * Assumptions make a round trip: built from defaults or from a record, checked page by page, then
 * turned back into record values. The check writes derived figures into the assumptions it is
 * given, on page 0 without blocking or starving and on page 1 with it, and page 1 relies on page 0
 * having found the two given figures present.
 */
#include "taskmachine/MachineRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "core/SpecialFunctions.h"
#include "platform/Sentinels.h"

namespace kv {
namespace {

// Clamps to the table's range, so a bad unit picks the nearest end of kUnitSeconds instead of
// reading outside it.
size_t UnitSlot(int unit) {
    return static_cast<size_t>(std::clamp(unit, 0, kTimeUnitCount - 1));
}
size_t FrameSlot(int frame) {
    return static_cast<size_t>(std::clamp(frame, 0, kTimeFrameCount - 1));
}

// The pointers stand in MachineValue order, the same order as in Fields below; a change to one
// list must be made in both. The index is not checked, so callers must stay within 0 to Count - 1.
double* Field(MachineModelValues& v, int value) {
    double* fields[MachineValue::Count] = {&v.m_efficiency,  &v.m_meanDowntime, &v.m_meanDowns,
                                           &v.m_meanParts,   &v.m_meanPartTime, &v.m_meanBusyTime,
                                           &v.m_minBusyTime, &v.m_minDowntime};
    return fields[value];
}

std::array<double, MachineValue::Count> Fields(const MachineModelValues& v) {
    return {v.m_efficiency,   v.m_meanDowntime, v.m_meanDowns,   v.m_meanParts,
            v.m_meanPartTime, v.m_meanBusyTime, v.m_minBusyTime, v.m_minDowntime};
}

// Without blocking/starving the part figures carry no meaning and are kept 0.
void StoreRecord(CMachineDocModRec& r, const MachineModelValues& v) {
    // Assigns only the values part of the record; whatever else the record holds is left alone.
    // The flag tested next is therefore the one just copied in.
    static_cast<MachineModelValues&>(r) = v;
    if (!r.m_bBlockingStarving) r.m_meanParts = r.m_meanPartTime = 0.0;
}

} // namespace

std::string UnitName(int unit) {
    return LoadString(kUnitNames + static_cast<int>(UnitSlot(unit)));
}
std::string FrameName(int frame) {
    return LoadString(kFrameNames + static_cast<int>(FrameSlot(frame)));
}

// Each ratio must be taken before the model's own unit or frame is overwritten, since it is
// computed from the old one. An unchanged unit or frame is skipped altogether, which leaves typed
// figures free of rounding. From hours to days the times are multiplied by 3600/86400, so 8
// becomes 0.333.
void ConvertUnits(MachineModelValues& v, int unit, int frame) {
    if (unit != v.m_nTimeUnit) {
        const double r = kUnitSeconds[UnitSlot(v.m_nTimeUnit)] / kUnitSeconds[UnitSlot(unit)];
        for (double* t :
             {&v.m_meanDowntime, &v.m_meanPartTime, &v.m_meanBusyTime, &v.m_minBusyTime, &v.m_minDowntime})
            *t *= r;
        v.m_nTimeUnit = unit;
    }
    if (frame != v.m_nTimeFrame) {
        // The ratio is the other way up than for times: a frame twice as long holds twice as many
        // downs and parts.
        const double r = kFrameSeconds[FrameSlot(frame)] / kFrameSeconds[FrameSlot(v.m_nTimeFrame)];
        v.m_meanDowns *= r;
        v.m_meanParts *= r;
        v.m_nTimeFrame = frame;
    }
}

// ---------------------------------------------------------------- the model list

int ModelCount(const CMachineElement& e) {
    return static_cast<int>(e.m_children.size());
}

double FrameLengthInUnits(const CMachineElement& e) {
    return FrameLength(e.m_nTimeUnit, e.m_nTimeFrame);
}

// The conversion works on the caller's copy, so reading never alters the stored record. That lets
// the element switch units back and forth without rounding errors piling up in its records.
bool GetModelRecord(const CMachineElement& e, int index, MachineModelValues* out) {
    if (index < 0 || index >= ModelCount(e)) return false;
    *out = *e.m_children[static_cast<size_t>(index)];
    ConvertUnits(*out, e.m_nTimeUnit, e.m_nTimeFrame);
    return true;
}

std::string ModelListText(const CMachineElement& e, int index) {
    if (index < 0 || index >= ModelCount(e)) return {};
    const CMachineDocModRec& r = *e.m_children[static_cast<size_t>(index)];
    // The kind is clamped so that the string id stays among the three kind names.
    std::string text =
        std::to_string(index + 1) + " - " + LoadString(52051_sid + std::clamp(r.m_nInputKind, 0, 2));
    if (r.m_bBlockingStarving == 1) text += ",  B and/or S";
    return text;
}

std::string BreakdownRepresentationName(const CMachineElement& e, int index) {
    // An empty text means that the index was outside the list, and it is passed on without a unit.
    std::string text = ModelListText(e, index);
    if (text.empty()) return text;
    std::string unit = UnitName(e.m_nTimeUnit);
    for (char& c : unit)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text + ",  times in " + unit;
}

void AddModel(CMachineElement& e, const MachineModelValues& v) {
    auto r = std::make_unique<CMachineDocModRec>();
    StoreRecord(*r, v);
    e.m_children.push_back(std::move(r));
    // The stored count has to follow the vector after an insertion, because the two are kept
    // separately.
    e.m_nChildCount = ModelCount(e);
    e.m_bModified = 1;
}

void ReplaceModel(CMachineElement& e, int index, const MachineModelValues& v) {
    if (index < 0 || index >= ModelCount(e)) return;
    // Overwrites the record in place, so the index and the address of the record stay the same.
    StoreRecord(*e.m_children[static_cast<size_t>(index)], v);
    e.m_bModified = 1;
}

void DeleteModels(CMachineElement& e, std::span<const int> ascending) {
    DeleteModelRecords(e, ascending);
}

void SetElementUnits(CMachineElement& e, int unit, int frame) {
    // Clamping comes before the comparison, so an out-of-range request that lands on the current
    // unit and frame does not mark the element as modified.
    const int u = static_cast<int>(UnitSlot(unit)), f = static_cast<int>(FrameSlot(frame));
    if (u == e.m_nTimeUnit && f == e.m_nTimeFrame) return;
    e.m_nTimeUnit = u;
    e.m_nTimeFrame = f;
    e.m_bModified = 1;
}

// Compares converted copies, so a downtime of 60 minutes and one of 1 hour match. The comparison
// is relative because the conversion itself rounds. An index outside the list gives an empty
// result.
std::vector<int> FindDuplicateModels(const CMachineElement& e, int index) {
    std::vector<int> out;
    MachineModelValues a;
    if (!GetModelRecord(e, index, &a)) return out;
    const auto fa = Fields(a);
    for (int i = 0; i < ModelCount(e); ++i) {
        if (i == index) continue;
        MachineModelValues b;
        GetModelRecord(e, i, &b);
        // Two models with equal figures still count as different when the flag or the input kind
        // differs.
        if (b.m_bBlockingStarving != a.m_bBlockingStarving || b.m_nInputKind != a.m_nInputKind) continue;
        const auto fb = Fields(b);
        bool same = true;
        for (size_t k = 0; k < fa.size() && same; ++k)
            same = RelativeDiffers(fa[k], fb[k]) == 0;
        if (same) out.push_back(i);
    }
    return out;
}

std::string DuplicateModelsText(const CMachineElement& e, int index) {
    return ModelNumbersText(FindDuplicateModels(e, index));
}

// ---------------------------------------------------------------- busy and down times

BusyDownModels DeriveBusyDownModels(const CMachineElement& e, int index) {
    MachineModelValues v;
    if (!GetModelRecord(e, index, &v)) return {};
    // The frame length is in the element's unit, the unit to which GetModelRecord has just
    // converted v; mixing units here would distort the models.
    return MakeBusyDownModels(v, FrameLengthInUnits(e));
}

// ---------------------------------------------------------------- the assumptions

MachineAssumptions NewMachineAssumptions(double frameLength, int unit, int frame) {
    // Parts and part time are marked required even though the flag starts at 0; NotRequired is
    // what hides that requirement while blocking and starving are off.
    MachineAssumptions s;
    s.frameLength = frameLength;
    s.unit = unit;
    s.frame = frame;
    s.values[MachineValue::Efficiency] = 0.9;
    s.values[MachineValue::Downtime] = 1.0;
    for (int i : {MachineValue::Downs, MachineValue::Parts, MachineValue::PartTime})
        s.required[static_cast<size_t>(i)] = 1;
    return s;
}

// The required marks stay at 0, so every figure of an existing record counts as known. The frame
// length must be in the record's own unit, because nothing is converted here.
MachineAssumptions AssumptionsFromValues(const MachineModelValues& v, double frameLength) {
    MachineAssumptions s;
    s.frameLength = frameLength;
    s.unit = v.m_nTimeUnit;
    s.frame = v.m_nTimeFrame;
    s.blockingStarving = v.m_bBlockingStarving;
    s.inputKind = std::clamp(v.m_nInputKind, 0, 2);
    s.values = Fields(v);
    return s;
}

MachineModelValues ValuesFromAssumptions(const MachineAssumptions& s) {
    MachineModelValues v;
    v.m_bBlockingStarving = s.blockingStarving;
    v.m_nTimeUnit = s.unit;
    v.m_nTimeFrame = s.frame;
    v.m_nInputKind = s.inputKind;
    for (int i = 0; i < MachineValue::Count; ++i)
        *Field(v, i) = s.values[static_cast<size_t>(i)];
    return v;
}

// With GivenSecond and DerivedFigure this splits efficiency, downtime and downs into two given
// figures and one derived.
int GivenFirst(int kind) {
    return kind == MachineKind::DowntimeDowns ? MachineValue::Downtime : MachineValue::Efficiency;
}
int GivenSecond(int kind) {
    return kind == MachineKind::EfficiencyDowntime ? MachineValue::Downtime : MachineValue::Downs;
}
int DerivedFigure(int kind) {
    // Relies on the numbering of both sets: kind 0 derives value 2 (downs), kind 1 value 1
    // (downtime) and kind 2 value 0 (efficiency). Renumbering either set breaks it.
    return 2 - kind;
}

NumberKind MachineValueKind(int kind, int value, bool converted) {
    // A few operations on the typed figures: a relative error of a few ulp.
    constexpr int kDerivedDigits = 14;
    // Being derived takes precedence over being converted, since a derived figure is already
    // rounded before any change of unit.
    const bool derived = value == DerivedFigure(kind) || value == MachineValue::MeanBusyTime;
    if (derived) return ComputedTo(kDerivedDigits);
    // A typed figure times a ratio of seconds: two roundings, within an ulp.
    return converted ? kComputedValue : kGivenValue;
}

bool ConvertedValue(const MachineModelValues& own, int unit, int frame, int value) {
    switch (value) {
    case MachineValue::Efficiency:
        return false;
    case MachineValue::Downs:
    case MachineValue::Parts:
        return frame != own.m_nTimeFrame;
    // Everything but the efficiency and the two counts is a time, so it depends on the unit alone.
    default:
        return unit != own.m_nTimeUnit;
    }
}

bool ConvertedValue(const CMachineElement& e, int index, int value) {
    if (index < 0 || index >= ModelCount(e)) return false;
    return ConvertedValue(*e.m_children[static_cast<size_t>(index)], e.m_nTimeUnit, e.m_nTimeFrame, value);
}

std::vector<int> PageRows(int page, int kind) {
    const int i0 = GivenFirst(kind), i1 = GivenSecond(kind);
    switch (page) {
    case 0:
        return {i0, i1};
    case 1:
        return {i0, i1, MachineValue::Parts, MachineValue::PartTime};
    default:
        return {i0,
                i1,
                DerivedFigure(kind),
                MachineValue::Parts,
                MachineValue::PartTime,
                MachineValue::MeanBusyTime,
                MachineValue::MinDowntime,
                MachineValue::MinBusyTime};
    }
}

bool NotRequired(const MachineAssumptions& s, int value) {
    return (value == MachineValue::Parts || value == MachineValue::PartTime) && s.blockingStarving == 0;
}

EntryBounds MachineValueBounds(const MachineAssumptions& s, int value) {
    constexpr double kOpen = 1.1e99;
    switch (value) {
    case MachineValue::Efficiency:
        // The upper limit 0.999 agrees with the range that ValidateMachineAssumptions demands of
        // an efficiency it derives.
        return {0.0, 1, 0.999, 0};
    case MachineValue::MinDowntime:
        return {0.0, 0, s.values[MachineValue::Downtime], 1};
    case MachineValue::MinBusyTime:
        if (s.required[MachineValue::MeanBusyTime]) return {0.0, 0, kOpen, 1};
        return {0.0, 0, s.values[MachineValue::MeanBusyTime], 1};
    default:
        return {0.0, 1, kOpen, 1};
    }
}

void SetInputKind(MachineAssumptions& s, int kind) {
    s.inputKind = std::clamp(kind, 0, 2);
    const double N = s.values[MachineValue::Downs];
    // N may be 0 here, which gives an infinity or a NaN; the tests on the next line reject both.
    // With T 480, N 48 and D 1 the mean is 480/48 - 1 = 9, while N 480 gives 0 and leaves it
    // required.
    const double b = s.frameLength / N - s.values[MachineValue::Downtime];
    const bool known = !s.required[MachineValue::Downs] && N > 0.0 && std::isfinite(b) && b > 0.0;
    s.values[MachineValue::MeanBusyTime] = known ? b : 0.0;
    s.required[MachineValue::MeanBusyTime] = known ? 0 : 1;
}

// A cycle is one busy time b followed by one downtime D, and e is b/(b + D). Without blocking or
// starving the cycles fill the frame T; with it, the busy time per frame is parts times part time,
// and the cycles must leave some of T over. Tests written as a negated condition also turn away a
// NaN.
MachineValidation ValidateMachineAssumptions(MachineAssumptions& s, int page) {
    using namespace MachineValue;
    MachineValidation out;
    auto& v = s.values;
    auto& req = s.required;
    const double T = s.frameLength;
    const int kind = s.inputKind;
    double b = 0.0;
    if (page == 0) {
        if (s.blockingStarving == 1) {
            // Zero stands for "not entered" here, so the marks are worked out again from the
            // values whenever page 0 is checked.
            req[Parts] = v[Parts] == 0.0 ? 1 : 0;
            req[PartTime] = v[PartTime] == 0.0 ? 1 : 0;
        }
        if (req[static_cast<size_t>(GivenFirst(kind))] || req[static_cast<size_t>(GivenSecond(kind))]) {
            out.message = kMsgAllRequired;
        } else if (s.blockingStarving == 0) {
            const double e = v[Efficiency], D = v[Downtime], N = v[Downs];
            if (kind == MachineKind::EfficiencyDowntime) {
                // The downtime is the share 1 - e of the cycle. With e 0.9, D 1 and T 480 the
                // cycle is 10, b is 9 and N is 48.
                const double c = D / (1.0 - e);
                b = e * c;
                v[Downs] = T / c;
                out.derived = true;
            } else if (kind == MachineKind::EfficiencyDowns) {
                const double c = T / N;
                v[Downtime] = (1.0 - e) * c;
                b = e * c;
                out.derived = true;
            } else if (!(T <= 1000.0 * D * N && 999.0 * T >= 1000.0 * D * N)) {
                out.message = kMsgEfficiencyFromDowns;
            } else {
                // The range test above amounts to 0.001 <= 1 - D * N / T <= 0.999, so T/N exceeds
                // D and b is positive.
                b = T / N - D;
                v[Efficiency] = b / (b + D);
                out.derived = true;
            }
        }
    } else if (page == 1 && s.blockingStarving == 1) {
        if (req[Parts] || req[PartTime]) {
            out.message = kMsgAllRequired;
        } else {
            // Total processing time in the frame. With 180 parts of 2 each it is 360, which the
            // derivations below take as the total busy time.
            const double x = v[Parts] * v[PartTime];
            const double e = v[Efficiency], D = v[Downtime], N = v[Downs];
            if (kind == MachineKind::DowntimeDowns) {
                // Busy and down time together must stay strictly below the frame, so that some
                // time remains for blocking and starving. The next test keeps x / (x + D * N)
                // between 0.001 and 0.999.
                if (!(x + D * N < T))
                    out.message = kMsgFrameExceeded;
                else if (!(999.0 * x >= D * N && 999.0 * D * N >= x))
                    out.message = kMsgEfficiencyOutOfRange;
                else {
                    b = x / N;
                    v[Efficiency] = x / (x + D * N);
                    out.derived = true;
                }
            } else if (!(e * T > x)) {
                out.message = kMsgPartsTooMany;
            } else if (kind == MachineKind::EfficiencyDowntime) {
                // With e 0.9, D 1 and x 360, b is 9 and N is 40. Busy and down time then take 400
                // of a frame of 480, which the check e * T > x (432 > 360) has ensured.
                b = e * D / (1.0 - e);
                v[Downs] = x / b;
                out.derived = true;
            } else {
                b = x / N;
                v[Downtime] = (1.0 - e) * b / e;
                out.derived = true;
            }
        }
    } else if (page == 2) {
        if (req[MinBusyTime] || req[MinDowntime]) out.message = kMsgAllRequired;
    }
    if (out.derived) {
        v[MeanBusyTime] = b;
        req[MeanBusyTime] = 0;
        req[static_cast<size_t>(DerivedFigure(kind))] = 0;
        // A minimum must lie strictly below its mean. Newly derived means can overtake minimums
        // entered earlier, so these go back to 0 and the caller learns of it through reset,
        // without the page being refused.
        if (b <= v[MinBusyTime]) {
            v[MinBusyTime] = 0.0;
            out.reset = true;
        }
        if (v[Downtime] <= v[MinDowntime]) {
            v[MinDowntime] = 0.0;
            out.reset = true;
        }
    }
    return out;
}

// ---------------------------------------------------------------- the element window

const TaskTimeCommandRow* MachineCommandOf(int command) {
    return CommandRowOf(kMachineCommands, command);
}
// Button 0 and activity None each stand on two rows of the table, so neither value identifies a
// single command.
const TaskTimeCommandRow* MachineButtonOf(int button) {
    return ButtonRowOf(kMachineCommands, button);
}
const TaskTimeCommandRow* MachineActivityOf(int activity) {
    return ActivityRowOf(kMachineCommands, activity);
}

int MachinePageHelp(int page) {
    return page == TaskTimePage::Applications ? MachineHelp::ApplicationsPage : MachineHelp::ModelsPage;
}

MachineDialogRegistry& MachineDialogs() {
    // Built on the first call, so it can be used even while other static objects are still being
    // initialized.
    static MachineDialogRegistry registry;
    return registry;
}

} // namespace kv
