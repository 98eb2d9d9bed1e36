#pragma once
// The project file ("Kestrovan (*.kvp)"): the element records one after
// another inside an outer layout of ours,
//
//   string  "Kestrovan_Project_Version_8.00"      names the format
//   DWORD   format version (8)
//   DWORD   element count
//   per element:  WORD element type, DWORD record length, the record
//
// The record length lets the reader check that each element read exactly its
// own bytes, so a damaged record is never taken for the start of the next;
// nothing may follow the last element.
//
// Saving goes through the one safe writer of every save
// (WriteFileAtomically): a failure or a crash at any point leaves the old
// file as it was.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "platform/StringTable.h"

namespace kv {

extern const char* const kProjectFileKey;
inline constexpr int kProjectFileVersion = 8;
// Larger files are not read (a project of 32,767 elements each with the
// largest data set stays below it).
inline constexpr uint64_t kMaxProjectFileBytes = uint64_t{1} << 32;
inline constexpr int kMaxProjectElements = 32767;

// How many more elements a project of count elements can take and still be
// saved (0 when it is full).  Every command that adds elements asks first, so
// that a project never grows past what its file can hold.
constexpr int ProjectElementRoom(int count) {
    return count >= kMaxProjectElements ? 0 : kMaxProjectElements - (count > 0 ? count : 0);
}
// The refusal when adding elements to a project of count elements would pass
// that limit: what the project holds, the limit, and how many more fit.
std::string ProjectFullMessage(int count, int adding);

using ElementList = std::vector<std::unique_ptr<CProjectElement>>;

// The file's bytes for the elements.  Throws ArchiveError when a record
// cannot be written.
std::vector<uint8_t> StoreProject(const ElementList& elements);

struct LoadedProject {
    ElementList elements;
    std::vector<std::string> warnings; // remarks for the user (older element layouts)
    // The models left out (Archive::LeftOut of each record), one line each naming
    // the element by position and name, the model by its number in the file,
    // and why.
    std::vector<std::string> leftOut;
};
// The elements of a project file's bytes.  Throws ArchiveError when the bytes
// are not a sound project file; nothing is kept then.  A model record read
// whole that its entry refuses (one its data set does not allow) does not
// refuse the file: it is left out and named in leftOut, and the rest opens.
LoadedProject LoadProject(const std::vector<uint8_t>& bytes);

// What the user is told once after an open that left models out: message
// 90103 with the path for %1 and the lines of leftOut for %2 (the first
// kLeftOutLinesShown, then how many more); empty text for none.
inline constexpr int kLeftOutLinesShown = 20;
std::string LeftOutList(const std::vector<std::string>& leftOut);
// The title a load warning is shown under: a data set's own ("Sample
// Error") for the data set's remark, empty (the program's name) for others.
const char* LoadWarningTitle(const std::string& warning);

// Reads and parses a file.  Throws ArchiveError (cause Io for a file that
// cannot be read).
LoadedProject LoadProjectFile(const std::string& path);

// Writes the elements to path as above.  Returns an empty string on success,
// else the reason; the old file is untouched then.
std::string SaveProjectFile(const std::string& path, const ElementList& elements);

// What the user is told when a file does not load: message 399 (the file is
// not a project file of this program, or could not be found or read), with
// the path for %1; any other refusal message 90102 with the path for %1 and
// the reason the reader gave for %2 (`reason`), so that a damaged record or a
// refused model is named rather than taken for a foreign file.
struct LoadFailureText {
    StringId message;
    std::string reason; // empty for message 399
};
LoadFailureText DescribeLoadFailure(const std::exception& failure);

// Writes bytes to path with WriteFileAtomically.  Empty string on success,
// else the reason.
std::string ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace kv
