#pragma once
// Little-endian binary archive for project files: the record layouts of data
// sets, models and elements are written and read field by field through it.
// Reading never trusts the bytes: every read is bounds-checked, every length
// is checked against what remains before anything is allocated, and a damaged
// record raises ArchiveError.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class ArchiveError : public std::runtime_error {
public:
    enum class Cause {
        EndOfFile, // a read ran past the end of the data
        BadIndex,  // a count, index or length outside what the record allows
        BadSchema, // a record of an unknown version or kind
        BadValue,  // a field holds an impossible value
        Io,        // the file could not be read or written
    };
    ArchiveError(Cause cause, const std::string& what) : std::runtime_error(what), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// A record that was read whole, field by field, but holds values its entry
// would refuse (parameters out of range, a model its data set does not
// allow).  The archive stands at the record's end, so the owner may leave the
// record out and go on; a caller that does not tell it apart refuses the file
// as for any ArchiveError.
class RecordRefused : public ArchiveError {
public:
    explicit RecordRefused(const std::string& what) : ArchiveError(Cause::BadValue, what) {}
};

class Archive {
public:
    enum class Mode { Store, Load };

    // An archive that stores into an empty buffer.
    Archive();
    // An archive that loads from bytes (copied).
    explicit Archive(std::vector<uint8_t> bytes);

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    // Version of the file being read or written; record readers consult it.
    int FileVersion() const { return fileVersion_; }
    void SetFileVersion(int v) { fileVersion_ = v; }

    // Non-fatal remarks made while loading (shown once by the caller).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    void AddWarning(const std::string& w);
    // What a record reader left out of what it loaded (a record read whole
    // whose values its entry refuses), one line each naming the part and why:
    // the rest loads without it, and the caller names it to the user.
    const std::vector<std::string>& LeftOut() const { return leftOut_; }
    void AddLeftOut(std::string what) { leftOut_.push_back(std::move(what)); }

    // ---- storing
    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteDword(uint32_t v);
    void WriteInt(int32_t v);
    void WriteDouble(double v);
    void WriteFloat(float v);
    // UTF-8 in, the framework's Unicode string form out: the 0xFF 0xFFFE marker,
    // the UTF-16 length (a byte, or 0xFF and a WORD, or 0xFF 0xFFFF and a
    // DWORD), then the UTF-16LE code units.
    void WriteString(const std::string& utf8);
    void WriteBytes(const uint8_t* data, size_t n);

    // ---- loading (each throws ArchiveError on a short or damaged record)
    uint8_t ReadByte();
    uint16_t ReadWord();
    int16_t ReadShort(); // a WORD sign-extended
    uint32_t ReadDword();
    int32_t ReadInt();
    double ReadDouble();
    float ReadFloat();
    // Reads either string form (Unicode, or a byte string in Windows code page 1252).
    std::string ReadString();
    void ReadBytes(uint8_t* data, size_t n);

    // Checks a count read from the file against [lo, hi] and against the bytes
    // that remain (each element needs at least bytesEach bytes); throws
    // ArchiveError(BadIndex) naming `what` otherwise.
    size_t CheckCount(int64_t count, int64_t lo, int64_t hi, size_t bytesEach, const char* what) const;

    size_t Remaining() const { return bytes_.size() - pos_; }
    size_t Position() const { return pos_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // Whole files.  SaveToFile writes a temporary file beside the target and
    // renames it over the target only when everything was written.
    void SaveToFile(const std::string& path) const;
    static Archive LoadFromFile(const std::string& path);

private:
    void Need(size_t n);
    void RequireStore() const;
    void RequireLoad() const;

    Mode mode_;
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    int fileVersion_ = 0;
    std::vector<std::string> warnings_;
    std::vector<std::string> leftOut_;
};

// UTF-8 <-> UTF-16 helpers (ill-formed input becomes U+FFFD).
std::u16string Utf8ToUtf16(const std::string& s);
std::string Utf16ToUtf8(const std::u16string& s);

// The one writer of every save (projects, profiles, charts, tables, results):
// data goes to a temporary file in the same folder and an atomic rename puts
// it in place; the old file is untouched when anything fails.  The temporary
// gets an unpredictable name and is created exclusively (a link planted in a
// shared folder is never followed); its name is shortened (not the target's)
// where the target's name is near the folder's name limit.  A link as path
// is followed, so the file it names is replaced and the link stays; a target
// that is not a regular file is refused.  The new file keeps the old one's
// permissions (a new one gets 0666 less the umask, which is never changed);
// the folder is synced after the rename; temporaries of this file left by a
// killed save are removed first.  Returns an empty string on success, else
// the reason.
std::string WriteFileAtomically(const std::string& path, const void* data, size_t size);

// Tests only: called after the temporary file was written and synced, before
// the rename, with the temporary file's path.
void SetBeforeRenameHook(std::function<void(const std::string&)> hook);

// Writes all of data to fd, again after an interrupted write; false on an error (errno says which).
bool WriteAll(int fd, const void* data, size_t size);

} // namespace kv
