/*
 * Finds the class for a package number and carries one representation from that number to a
 * written window, a batch grid entry or a refusal. The window entry points differ only in the
 * calls and texts they hand to one shared routine, which creates the object, asks it to represent
 * the model, and opens a window only when the answer is Built. The batch entry point takes a
 * shorter way, without window, notifier or progress. Creators come from a fixed table indexed by
 * number, unless a test override is registered for that number.
 */
#include "simrep/Representations.h"

#include <map>

#include "simrep/AnyLogic.h"
#include "simrep/Arena.h"
#include "simrep/AtRisk.h"
#include "simrep/AutoMod.h"
#include "simrep/AutoSchedAP.h"
#include "simrep/AweSim.h"
#include "simrep/Brellic.h"
#include "simrep/CrystalBall.h"
#include "simrep/EmPlant.h"
#include "simrep/Extend.h"
#include "simrep/FactorAim.h"
#include "simrep/GpssH.h"
#include "simrep/Marrowgate.h"
#include "simrep/MicroSaint.h"
#include "simrep/Opnet.h"
#include "simrep/ProModel.h"
#include "simrep/ProcessModel.h"
#include "simrep/Ses.h"
#include "simrep/SimScript.h"
#include "simrep/Simio.h"
#include "simrep/Simul8.h"
#include "simrep/Slx.h"
#include "simrep/Wam.h"
#include "simrep/Witness.h"

namespace kv {
namespace {

// A package whose class is not built yet: named like its class, it answers
// like the base.
class uCS_NotBuilt final : public uCSimulation {
public:
    // Only the pointer is kept, so the name must outlive the object; the table's string literals
    // do.
    explicit uCS_NotBuilt(const char* className) : m_className(className) {}
    const char* ClassName() const override { return m_className; }
    bool IsAvailable() const override { return false; }

private:
    const char* m_className;
};

// Gives each class a creator of the same function type, whose address can stand in the constexpr
// table.
template <class Package> std::unique_ptr<uCSimulation> Make() {
    return std::make_unique<Package>();
}

// Package classes add their include and fill their creator as they are built.
// clang-format off
constexpr RepresentationInfo kTable[] = {
    {0,  "uCS_AnyLogic",      Make<uCS_AnyLogic>},
    {1,  "uCS_Arena",         Make<uCS_Arena>},
    {2,  "uCS_AutoMod",       Make<uCS_AutoMod>},
    {3,  "uCS_AutoSchedAP",   Make<uCS_AutoSchedAP>},
    {4,  "uCS_CrystalBall",   Make<uCS_CrystalBall>},
    {5,  "uCS_Extend",        Make<uCS_Extend>},
    {6,  "uCS_Brellic",       Make<uCS_Brellic>},
    {7,  "uCS_ProModelWin",   Make<uCS_ProModelWin>},  // MedModel
    {8,  "uCS_MicroSaint",    Make<uCS_MicroSaint>},
    {9,  "uCS_OPNET",         Make<uCS_OPNET>},
    {10, "uCS_ProcessModel",  Make<uCS_ProcessModel>},
    {11, "uCS_ProModelWin",   Make<uCS_ProModelWin>},  // ProModel
    {12, "uCS_ProModelWin",   Make<uCS_ProModelWin>},  // ServiceModel
    {13, "uCS_Simio",         Make<uCS_Simio>},
    {14, "uCS_MARROWGATE",    Make<uCS_MARROWGATE>},
    {15, "uCS_Simul8",        Make<uCS_Simul8>},
    {16, "uCS_SLX",           Make<uCS_SLX>},
    {17, "uCS_Witness",       Make<uCS_Witness>},
    {18, "uCS_AtRisk",        Make<uCS_AtRisk>},
    {19, "uCS_Arena",         Make<uCS_Arena>},  // no name: reached through a stored default only
    {20, "uCS_WAM",           Make<uCS_WAM>},
    {21, "uCS_eMPlant",       Make<uCS_eMPlant>},
    {22, "uCS_SES",           Make<uCS_SES>},
    {23, "uCS_SimScript",     Make<uCS_SimScript>},
    {24, "uCS_GPSSH",         Make<uCS_GPSSH>},
    {25, "uCS_AweSim",        Make<uCS_AweSim>},
    {26, "uCS_FactorAim",     Make<uCS_FactorAim>},
};
// clang-format on
constexpr int kArenaNumber = 1;
// Goes up together with a new last row; otherwise the static_assert below fails.
constexpr int kLastNumber = 26;

// The table is in number order with no gaps.
constexpr bool TableInOrder() {
    for (int i = 0; i <= kLastNumber; ++i)
        if (kTable[i].number != i) return false;
    // Catches rows beyond the last number. A missing row already fails in the loop, since a
    // constant expression may not read past the array.
    return sizeof(kTable) / sizeof(kTable[0]) == kLastNumber + 1;
}
static_assert(TableInOrder());

void ShowRefusal(int code) {
    const std::string text = RepResultMessage(code);
    if (!text.empty()) GetRepNotifier().Warning(text);
}

// Writes a built representation into a fresh window with the status text
// shown, at the pace of the window's progress.  False when Cancel stopped the
// writing.
template <class Write>
bool WriteIntoWindow(uCSimulation& object, const RepOpenTable& openTable, Write write) {
    // No opener, or one that gives no table, counts as success: nothing is written and the caller
    // still gets Built.
    RepTable* table = openTable ? openTable() : nullptr;
    if (!table) return true;
    // The reference is held so that the status text is cleared on the same notifier that showed
    // it, even if another is installed meanwhile.
    RepNotifier& n = GetRepNotifier();
    n.SetStatusText(56023_sid); // "Formatting..."
    object.m_pace = RepPace(table->Progress());
    write(*table);
    // Must be read before the next line, which replaces the pace and with it the stopped flag.
    const bool whole = !object.m_pace.Stopped();
    // The object goes back to the caller and may outlive the window, so it must not keep the
    // pointer to the window's progress sink.
    object.m_pace = RepPace();
    n.ClearStatusText();
    return whole;
}

// Test overrides by number (engine work is single-threaded).
std::map<int, RepresentationCreator>& Overrides() {
    static std::map<int, RepresentationCreator> overrides;
    return overrides;
}
} // namespace

std::span<const RepresentationInfo> RepresentationTable() {
    return kTable;
}

const RepresentationInfo& FindRepresentation(int number) {
    // The number is used directly as the index, which the order check above makes valid. Numbers
    // outside 0 to 26 fall back to Arena, so 27 and -1 both give row 1.
    return kTable[(number >= 0 && number <= kLastNumber) ? number : kArenaNumber];
}

// The result is never null: a null creator, or one that returns null, ends in uCS_NotBuilt. The
// override is looked up under the number as given, not the fallback row, so an override for 1 does
// not apply to 40 although 40 takes Arena's row.
std::unique_ptr<uCSimulation> CreateRepresentation(int number) {
    const RepresentationInfo& info = FindRepresentation(number);
    const auto over = Overrides().find(number);
    const RepresentationCreator create = over != Overrides().end() ? over->second : info.create;
    std::unique_ptr<uCSimulation> object = create ? create() : nullptr;
    if (!object) object = std::make_unique<uCS_NotBuilt>(info.className);
    // The object needs its number because classes are shared: 7, 11 and 12 all create
    // uCS_ProModelWin. An out-of-range number is passed on unchanged.
    object->SetSoftware(number);
    return object;
}

ScopedRepresentationCreator::ScopedRepresentationCreator(int number, RepresentationCreator creator)
    : m_number(number), m_hadOverride(Overrides().count(number) != 0),
      m_saved(m_hadOverride ? Overrides()[number] : nullptr) {
    // The old entry was saved first, as this assignment overwrites it. Nested scopes for one
    // number must end in reverse order to restore properly.
    Overrides()[number] = creator;
}

ScopedRepresentationCreator::~ScopedRepresentationCreator() {
    // A separate flag is needed because a saved null may itself have been an override; without an
    // earlier one the entry is erased, so the table's creator applies again.
    if (m_hadOverride)
        Overrides()[m_number] = m_saved;
    else
        Overrides().erase(m_number);
}

namespace {

// The road every representation window takes: no package gives its
// information, a package that refuses says why (when refusals are shown),
// a built representation goes into a fresh window; Cancelled when the user
// stopped its writing.
template <class Represent, class Write>
int RunRepresentation(int software, const std::string& noPackageText, bool showRefusal,
                      const RepOpenTable& openTable, std::unique_ptr<uCSimulation>& object,
                      Represent represent, Write write) {
    // Checked before creation, because CreateRepresentation answers every number with some object.
    // This message appears even when showRefusal is false, and the caller's object is left as it
    // was.
    if (software == kNoSoftwareSelected) {
        GetRepNotifier().Information(noPackageText);
        return RepResult::NotAvailable;
    }
    // Replaces the caller's object before the outcome is known, so after a refusal or Cancel the
    // caller holds the new one.
    object = CreateRepresentation(software);
    const int code = represent(*object);
    if (code != RepResult::Built) {
        if (showRefusal) ShowRefusal(code);
        return code;
    }
    if (!WriteIntoWindow(*object, openTable, [&](RepTable& t) { write(*object, t); }))
        return RepResult::Cancelled;
    return code;
}

} // namespace

int RunModelRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                           std::unique_ptr<uCSimulation>& object) {
    return RunRepresentation(
        software, LoadString(kNoPackageMessageId), true, openTable, object,
        [&](uCSimulation& o) { return o.Represent(model); },
        [](uCSimulation& o, RepTable& t) { o.WriteToTable(t); });
}

int RunViewerRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                            std::unique_ptr<uCSimulation>& object) {
    // Each refusal says why, as for a fitted model: a package may have the
    // family but not take these parameters.
    return RunRepresentation(
        software, kViewerNoPackageText, true, openTable, object,
        [&](uCSimulation& o) { return o.Represent(model); },
        [](uCSimulation& o, RepTable& t) { o.WriteToTable(t); });
}

int RunEmpiricalRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                               std::unique_ptr<uCSimulation>& object) {
    // Refusals stay silent here, so the returned code is the caller's only sign of one. The model
    // is captured because the empirical writer reads it again; the reference holds, as writing
    // ends before this call returns.
    return RunRepresentation(
        software, LoadString(kNoPackageMessageId), false, openTable, object,
        [&](uCSimulation& o) { return o.RepresentEmpirical(model); },
        [&](uCSimulation& o, RepTable& t) { o.WriteEmpiricalTable(model, t); });
}

int RunBreakdownRepresentation(int software, const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text, const RepOpenTable& openTable,
                               std::unique_ptr<uCSimulation>& object) {
    return RunRepresentation(
        software, LoadString(kNoPackageMessageId), true, openTable, object,
        [&](uCSimulation& o) { return o.RepresentBreakdown(downtime, busy, text); },
        [](uCSimulation& o, RepTable& t) { o.WriteBreakdownTable(t); });
}

int AppendBatchRepresentation(int software, const RepModelView& model, RepGridSink& grid) {
    std::unique_ptr<uCSimulation> object = CreateRepresentation(software);
    const int code = object->Represent(model);
    // A refusal becomes a cell text instead of a message: with active row 5 it lands in row 7,
    // column 3. The active row is not moved here.
    if (code != RepResult::Built)
        grid.SetCellText(grid.ActiveRow() + 2, 3, kBatchNotAvailableText);
    else
        object->WriteToGrid(grid);
    return code;
}

// ---------------------------------------------------------------- result messages

StringId RepResultMessageId(int code) {
    // Codes outside the message range, at either end, give id 0, which RepResultMessage turns into
    // an empty text and ShowRefusal into no message.
    if (code < RepResult::FirstWithMessage || code > RepResult::LastWithMessage) return StringId{0};
    // The texts lie in code order after the base id, so code 3, if in range, reads base + 3.
    return kNoPackageMessageId + code;
}

std::string RepResultMessage(int code) {
    const StringId id = RepResultMessageId(code);
    return id.value ? LoadString(id) : std::string();
}

} // namespace kv
