#pragma once
// CreateRepresentation: the representation class of a package number, and the
// order in which every caller uses a representation.
//
// Numbers 0 to 18 are the packages the list offers; 19 to 26 name further
// classes reached only through a stored default; every other number (negative
// ones included) gives the Arena class.  A class not built yet is a stand-in
// that answers NotAvailable to every check and writes nothing.

#include <functional>
#include <memory>
#include <span>

#include "platform/ResultSpec.h"
#include "simrep/Simulation.h"

namespace kv {

using RepresentationCreator = std::unique_ptr<uCSimulation> (*)();

struct RepresentationInfo {
    int number;
    const char* className;
    RepresentationCreator create; // null until the class exists
};

// The classes of the numbers 0 to 26, in number order.
std::span<const RepresentationInfo> RepresentationTable();
// The entry of a number: the table's for 0 to 26, Arena's for any other.
const RepresentationInfo& FindRepresentation(int number);
// A new object for the number, after SetSoftware(number).  Never null.
std::unique_ptr<uCSimulation> CreateRepresentation(int number);

// For tests: while alive, CreateRepresentation(number) makes its objects with
// `creator` (number as given, so an out-of-range number can be overridden
// alone).  Scopes nest.
class ScopedRepresentationCreator {
public:
    ScopedRepresentationCreator(int number, RepresentationCreator creator);
    ~ScopedRepresentationCreator();
    ScopedRepresentationCreator(const ScopedRepresentationCreator&) = delete;
    ScopedRepresentationCreator& operator=(const ScopedRepresentationCreator&) = delete;

private:
    int m_number;
    bool m_hadOverride;
    RepresentationCreator m_saved;
};

// ---------------------------------------------------------------- the callers' order
// What GetSelectedSoftware answers when no package is selected.
inline constexpr int kNoSoftwareSelected = -1;

// The table windows the callers open for a representation.
struct RepWindowSpec {
    int helpId;
    StringId descriptor; // layout descriptor: key prefix and the preference texts
    int ownerCode;       // 0 = none
    int templateId;
};
namespace RepWindow {
// also the distribution viewer
inline constexpr RepWindowSpec FittedModel{3309, 50950_sid, OwnerCode::ModelSimRepresentation, 343};
inline constexpr RepWindowSpec EmpiricalAdvanced{3316, 50960_sid,
                                                 OwnerCode::EmpiricalSimRepresentationAdvanced, 344};
inline constexpr RepWindowSpec EmpiricalStandard{3316, 50960_sid, OwnerCode::EmpiricalSimRepresentation, 344};
inline constexpr RepWindowSpec EmpiricalDiscrete{3316, 50960_sid,
                                                 OwnerCode::EmpiricalSimRepresentationDiscrete, 344};
inline constexpr RepWindowSpec TaskTime{2107, 54185_sid, OwnerCode::TaskTimeSimRepresentation, 363};
inline constexpr RepWindowSpec MachineBreakdown{4109, 54510_sid, OwnerCode::MachineSimRepresentation, 364};
} // namespace RepWindow

// Opens a fresh table window for a representation that was built, and gives
// its content to write into (with the progress sink the writing runs behind,
// if any); null when no window could be made.
using RepOpenTable = std::function<RepTable*()>;

// A fitted or task-time model: no package → message 50310 (information);
// the previous object is replaced by a new one; a refusal → message 50310 +
// code (warning) and no window; else a window, "Formatting..." while
// WriteToTable writes.  Returns the code (RepResult::NotAvailable with no
// package selected, after its message).  A table given a progress sink
// (RepTable::SetProgress) is written at its pace: when its Cancel stops the
// writing the answer is RepResult::Cancelled, with no message, and the
// table is unfinished (the caller shows no window).
int RunModelRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                           std::unique_ptr<uCSimulation>& object);
// The distribution viewer: the same order with its own two messages.
int RunViewerRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                            std::unique_ptr<uCSimulation>& object);
// An empirical distribution: a refusal stays silent here (the class has said why).
int RunEmpiricalRepresentation(int software, const RepModelView& model, const RepOpenTable& openTable,
                               std::unique_ptr<uCSimulation>& object);
// A machine-breakdown pair, downtime first.
int RunBreakdownRepresentation(int software, const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text, const RepOpenTable& openTable,
                               std::unique_ptr<uCSimulation>& object);
// The batch results: the representation of the best model below the grid's
// active row, or the "not available" line two rows below it.
int AppendBatchRepresentation(int software, const RepModelView& model, RepGridSink& grid);

} // namespace kv
