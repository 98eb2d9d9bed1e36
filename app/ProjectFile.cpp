/*
 * Turns a list of project elements into one block of bytes and back, and wraps that pair in file
 * reading, file saving and the texts shown to the user. On saving, the whole block is built in
 * memory before the path is touched. On loading, the file's size and first bytes are checked, then
 * the block is parsed into a local result that reaches the caller only if every check passes.
 * Failures travel as exceptions whose cause later selects the message, while left-out models and
 * warnings travel inside the result.
 */
#include "app/ProjectFile.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <new>

#include "core/Sample.h"
#include "platform/Archive.h"
#include "platform/NumberText.h"

namespace kv {

// Both the parser and the early check on a file's first bytes compare this text exactly, so
// changing it makes every file already saved unreadable.
const char* const kProjectFileKey = "Kestrovan_Project_Version_8.00";

std::vector<uint8_t> StoreProject(const ElementList& elements) {
    if (elements.size() > static_cast<size_t>(kMaxProjectElements))
        throw ArchiveError(ArchiveError::Cause::BadValue, "a project holds at most 32,767 elements");
    Archive ar;
    ar.SetFileVersion(kProjectFileVersion);
    ar.WriteString(kProjectFileKey);
    ar.WriteDword(static_cast<uint32_t>(kProjectFileVersion));
    ar.WriteDword(static_cast<uint32_t>(elements.size()));
    for (const auto& e : elements) {
        // Each record goes into its own archive first, because its length must stand in front of
        // it and is known only once Serialize has run.
        Archive record;
        record.SetFileVersion(kProjectFileVersion);
        e->Serialize(record);
        ar.WriteWord(static_cast<uint16_t>(e->m_nType));
        ar.WriteDword(static_cast<uint32_t>(record.Bytes().size()));
        ar.WriteBytes(record.Bytes().data(), record.Bytes().size());
    }
    return ar.Bytes();
}

LoadedProject LoadProject(const std::vector<uint8_t>& bytes) {
    Archive ar(bytes);
    if (ar.ReadString() != kProjectFileKey)
        throw ArchiveError(ArchiveError::Cause::BadSchema, "not a project file of this program");
    const uint32_t version = ar.ReadDword();
    // With both bounds equal to kProjectFileVersion, only version 8 passes. A reader for older
    // layouts would lower the first bound.
    if (version < static_cast<uint32_t>(kProjectFileVersion) ||
        version > static_cast<uint32_t>(kProjectFileVersion))
        throw ArchiveError(ArchiveError::Cause::BadSchema,
                           "project file format " + std::to_string(version) + " is not known");
    ar.SetFileVersion(static_cast<int>(version));
    // Each element needs at least its type and length.
    const size_t count = ar.CheckCount(ar.ReadDword(), 0, kMaxProjectElements, 6, "project: element count");
    LoadedProject out;
    out.elements.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int type = ar.ReadShort();
        if (type < ElementType::DataAnalysis || type > ElementType::Machine)
            throw ArchiveError(ArchiveError::Cause::BadIndex,
                               "project: element type " + std::to_string(type));
        // An empty record is refused by the minimum of 1. A DWORD cannot reach the upper limit, so
        // the one byte needed per unit of length is what bounds the allocation.
        const size_t length =
            ar.CheckCount(ar.ReadDword(), 1, INT64_MAX, 1, "project: element record length");
        std::vector<uint8_t> recordBytes(length);
        ar.ReadBytes(recordBytes.data(), length);
        Archive record(std::move(recordBytes));
        record.SetFileVersion(static_cast<int>(version));
        std::unique_ptr<CProjectElement> e = CreateElement(type);
        // Set before Serialize so that the element's own reader can already consult it.
        e->m_fileVersion = static_cast<float>(version);
        // The first two handlers must stay ahead of the general one, which would replace an
        // ArchiveError's cause with BadValue and hide a memory shortage from DescribeLoadFailure.
        try {
            e->Serialize(record);
        } catch (const ArchiveError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& x) {
            // A record reader that refused a value in its own way: still a damaged file.
            throw ArchiveError(ArchiveError::Cause::BadValue,
                               "project: element " + std::to_string(i + 1) + ": " + x.what());
        }
        if (record.Remaining() != 0)
            throw ArchiveError(ArchiveError::Cause::BadIndex, "project: element " + std::to_string(i + 1) +
                                                                  " did not read its whole record");
        for (const std::string& w : record.Warnings())
            out.warnings.push_back(w);
        // Runs after Serialize because the name comes from the record, and before the move below,
        // which empties e.
        for (const std::string& what : record.LeftOut())
            out.leftOut.push_back("Element " + std::to_string(i + 1) + " \"" + e->m_strName + "\", " + what);
        out.elements.push_back(std::move(e));
    }
    if (ar.Remaining() != 0)
        throw ArchiveError(ArchiveError::Cause::BadIndex, "project: bytes after the last element");
    return out;
}

LoadedProject LoadProjectFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArchiveError(ArchiveError::Cause::Io, "cannot open " + path);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be had, so this must precede the cast to unsigned,
    // where -1 would become a huge size.
    if (size < 0) throw ArchiveError(ArchiveError::Cause::Io, "cannot read " + path);
    if (static_cast<uint64_t>(size) > kMaxProjectFileBytes)
        throw ArchiveError(ArchiveError::Cause::BadIndex, path + " is too large for a project file");
    in.seekg(0, std::ios::beg);
    // A file of some other kind is recognised by its first bytes, before the
    // whole of it is read.
    {
        // Building the expected start with WriteString makes the comparison cover the string
        // exactly as StoreProject stores it, including whatever the archive writes around the
        // characters.
        Archive key;
        key.WriteString(kProjectFileKey);
        const size_t n = key.Bytes().size();
        std::vector<uint8_t> head(n);
        if (static_cast<uint64_t>(size) < n ||
            !in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(n)) ||
            head != key.Bytes())
            throw ArchiveError(ArchiveError::Cause::BadSchema,
                               path + " is not a project file of this program");
        // LoadProject reads the key again, so the full read has to start from byte 0.
        in.seekg(0, std::ios::beg);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw ArchiveError(ArchiveError::Cause::Io, "cannot read " + path);
    return LoadProject(bytes);
}

// An unknown format version also carries BadSchema, so it gets message 399 and its own text is
// dropped.
LoadFailureText DescribeLoadFailure(const std::exception& failure) {
    if (const auto* a = dynamic_cast<const ArchiveError*>(&failure)) {
        if (a->cause() == ArchiveError::Cause::BadSchema || a->cause() == ArchiveError::Cause::Io)
            return {399_sid, {}};
        return {90102_sid, a->what()};
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return {90102_sid, "there is not enough memory to read it"};
    return {90102_sid, failure.what()};
}

// Matches the whole text, so a warning must be passed on unaltered to keep its title.
const char* LoadWarningTitle(const std::string& warning) {
    return warning == kSampleOldRanksMessage ? kSampleErrorTitle : "";
}

std::string LeftOutList(const std::vector<std::string>& leftOut) {
    const size_t shown = std::min(leftOut.size(), static_cast<size_t>(kLeftOutLinesShown));
    std::string text;
    for (size_t i = 0; i < shown; ++i)
        text += leftOut[i] + "\n";
    // With 23 entries, 20 lines are shown, followed by "and 3 more".
    if (leftOut.size() > shown)
        text += "and " + IntText(static_cast<int>(leftOut.size() - shown)) + " more\n";
    return text;
}

std::string ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

std::string SaveProjectFile(const std::string& path, const ElementList& elements) {
    std::vector<uint8_t> bytes;
    try {
        bytes = StoreProject(elements);
    } catch (const ArchiveError& e) {
        return e.what();
    }
    return ReplaceFileContents(path, bytes);
}

// The caller has already found that adding exceeds the room; nothing here compares them. For count
// 32765 and adding 5, the text offers 2 more elements. The limit is spelled out in the text and
// must change together with kMaxProjectElements.
std::string ProjectFullMessage(int count, int adding) {
    const int room = ProjectElementRoom(count);
    std::string text =
        "A project file holds at most 32,767 elements, and this project holds " + IntText(count) + ".\n";
    if (room == 0) return text + "No element can be added; start a new project for more.";
    return text + "Adding " + IntText(adding) + " would pass that limit: at most " + IntText(room) +
           (room == 1 ? " more element" : " more elements") + " can be added.";
}

} // namespace kv
