#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {
namespace {

static_assert(std::endian::native == std::endian::little, "the archive assumes a little-endian machine");

std::string Describe(size_t pos, size_t need, size_t have) {
    return "the record ends early (needed " + std::to_string(need) + " bytes at offset " +
           std::to_string(pos) + ", " + std::to_string(have) + " remain)";
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A byte of the Western Windows code page (1252) as a code point: Latin-1
// except at 0x80-0x9F, where five unassigned bytes keep their own value.
char32_t FromWindows1252(uint8_t b) {
    static constexpr char16_t k80to9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return (b >= 0x80 && b <= 0x9F) ? k80to9F[b - 0x80] : b;
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        char32_t c = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && cont(1)) {
            c = ((b & 0x1F) << 6) | (p[i + 1] & 0x3F);
            len = 2;
            if (c < 0x80) c = 0xFFFD;
        } else if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
            c = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            len = 3;
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        } else if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
            c = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            len = 4;
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
        }
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

Archive::Archive() : mode_(Mode::Store) {}
Archive::Archive(std::vector<uint8_t> bytes) : mode_(Mode::Load), bytes_(std::move(bytes)) {}

void Archive::AddWarning(const std::string& w) {
    warnings_.push_back(w);
}

void Archive::RequireStore() const {
    if (mode_ != Mode::Store) throw std::logic_error("archive: write on a loading archive");
}
void Archive::RequireLoad() const {
    if (mode_ != Mode::Load) throw std::logic_error("archive: read on a storing archive");
}

void Archive::WriteBytes(const uint8_t* data, size_t n) {
    RequireStore();
    bytes_.insert(bytes_.end(), data, data + n);
}

template <typename T> static void PutLE(Archive& ar, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    ar.WriteBytes(b, sizeof(T));
}

void Archive::WriteByte(uint8_t v) {
    WriteBytes(&v, 1);
}
void Archive::WriteWord(uint16_t v) {
    PutLE(*this, v);
}
void Archive::WriteDword(uint32_t v) {
    PutLE(*this, v);
}
void Archive::WriteInt(int32_t v) {
    PutLE(*this, v);
}
void Archive::WriteDouble(double v) {
    PutLE(*this, v);
}
void Archive::WriteFloat(float v) {
    PutLE(*this, v);
}

void Archive::WriteString(const std::string& utf8) {
    const std::u16string u = Utf8ToUtf16(utf8);
    // Unicode marker, then the length in the shortest of three forms.
    WriteByte(0xFF);
    WriteWord(0xFFFE);
    const size_t n = u.size();
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(n));
    } else {
        if (n > 0xFFFFFFFEu)
            throw ArchiveError(ArchiveError::Cause::BadIndex, "a text is too long to be stored");
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<uint32_t>(n));
    }
    for (char16_t c : u)
        WriteWord(static_cast<uint16_t>(c));
}

void Archive::Need(size_t n) {
    RequireLoad();
    if (n > Remaining()) throw ArchiveError(ArchiveError::Cause::EndOfFile, Describe(pos_, n, Remaining()));
}

void Archive::ReadBytes(uint8_t* data, size_t n) {
    Need(n);
    std::memcpy(data, bytes_.data() + pos_, n);
    pos_ += n;
}

template <typename T> static T GetLE(Archive& ar) {
    uint8_t b[sizeof(T)];
    ar.ReadBytes(b, sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

uint8_t Archive::ReadByte() {
    return GetLE<uint8_t>(*this);
}
uint16_t Archive::ReadWord() {
    return GetLE<uint16_t>(*this);
}
int16_t Archive::ReadShort() {
    return static_cast<int16_t>(GetLE<uint16_t>(*this));
}
uint32_t Archive::ReadDword() {
    return GetLE<uint32_t>(*this);
}
int32_t Archive::ReadInt() {
    return GetLE<int32_t>(*this);
}
double Archive::ReadDouble() {
    return GetLE<double>(*this);
}
float Archive::ReadFloat() {
    return GetLE<float>(*this);
}

std::string Archive::ReadString() {
    // Length prefix: a byte; 0xFF escapes to a WORD; a WORD of 0xFFFE marks
    // a Unicode string (and a fresh length follows); 0xFFFF escapes to a DWORD.
    bool unicode = false;
    uint64_t len = 0;
    for (int guard = 0;; ++guard) {
        if (guard > 1)
            throw ArchiveError(ArchiveError::Cause::BadValue, "a text has a damaged length prefix");
        const uint8_t b = ReadByte();
        if (b < 0xFF) {
            len = b;
            break;
        }
        const uint16_t w = ReadWord();
        if (w == 0xFFFE) {
            unicode = true;
            continue;
        }
        if (w < 0xFFFF) {
            len = w;
            break;
        }
        len = ReadDword();
        break;
    }
    const size_t unit = unicode ? 2 : 1;
    if (len > Remaining() / unit)
        throw ArchiveError(ArchiveError::Cause::BadIndex,
                           "a text claims " + std::to_string(len) + " characters but the record is shorter");
    if (!unicode) {
        // A byte string, as a non-Unicode program wrote it on a Western system.
        std::string out;
        for (uint64_t i = 0; i < len; ++i)
            AppendUtf8(out, FromWindows1252(ReadByte()));
        return out;
    }
    std::u16string u(static_cast<size_t>(len), u'\0');
    for (auto& c : u)
        c = static_cast<char16_t>(ReadWord());
    return Utf16ToUtf8(u);
}

size_t Archive::CheckCount(int64_t count, int64_t lo, int64_t hi, size_t bytesEach, const char* what) const {
    if (count < lo || count > hi)
        throw ArchiveError(ArchiveError::Cause::BadIndex, std::string(what) + ": " + std::to_string(count) +
                                                              " is outside " + std::to_string(lo) + " to " +
                                                              std::to_string(hi));
    if (bytesEach > 0 && static_cast<uint64_t>(count) > Remaining() / bytesEach)
        throw ArchiveError(ArchiveError::Cause::EndOfFile, std::string(what) + ": " + std::to_string(count) +
                                                               " entries do not fit in the record");
    return static_cast<size_t>(count);
}

namespace {

constexpr const char* kTempMarker = ".tmp-";
constexpr int kTempSuffixLength = 6;
constexpr int kCreateAttempts = 100;

std::function<void(const std::string&)>& BeforeRenameHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool AllAlnum(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The stem of the temporaries of a file called name in dir: the name itself
// while name, marker and suffix fit in the folder's name limit; else the
// name cut (at a whole UTF-8 character) and a hash of the whole name, so the
// temporary fits whenever the target does and two long names sharing a
// beginning keep apart.
std::string TemporaryStem(const std::filesystem::path& dir, const std::string& name) {
    long limit = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    const size_t extra = std::strlen(kTempMarker) + kTempSuffixLength;
    if (name.size() + extra <= static_cast<size_t>(limit)) return name;
    constexpr size_t kHashLength = 1 + 16; // '~' and 64 bits in hex
    const size_t room = static_cast<size_t>(limit) > extra + kHashLength + 1
                            ? static_cast<size_t>(limit) - extra - kHashLength
                            : 1;
    size_t cut = std::min(room, name.size());
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return name.substr(0, cut) + "~" + hex;
}

// Temporaries of this file that a killed save left behind: the stem, ".tmp-"
// and letters and digits (the suffix this routine uses, or the process id
// older versions used), and the hidden ".NAME.XXXXXX" of the project save
// before it wrote through here.  Only regular files (never links) of this
// user are removed.
void RemoveStaleTemporaries(const std::filesystem::path& dir, const std::string& name) {
    const std::string prefix = TemporaryStem(dir, name) + kTempMarker;
    const std::string hidden = "." + name + ".";
    auto isTemporary = [&](const std::string& entry) {
        if (entry.size() > prefix.size() && entry.size() <= prefix.size() + 16 &&
            entry.compare(0, prefix.size(), prefix) == 0)
            return AllAlnum(std::string_view(entry).substr(prefix.size()));
        return entry.size() == hidden.size() + 6 && entry.compare(0, hidden.size(), hidden) == 0 &&
               AllAlnum(std::string_view(entry).substr(hidden.size()));
    };
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : dir, ec);
    if (ec) return;
    for (const auto& entry : it) {
        if (!isTemporary(entry.path().filename().string())) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
            continue;
        ::unlink(entry.path().c_str());
    }
}

// Creates a temporary in dir under a name nobody could predict, with O_EXCL
// so that nothing planted there (a link, a file) is ever opened.  Mode 0666
// less the umask, as any new file (the umask is never changed to read it).
int CreateTemporary(const std::filesystem::path& dir, const std::string& stem, std::string* tmp) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string name = stem + kTempMarker;
        for (int i = 0; i < kTempSuffixLength; ++i)
            name += kAlphabet[device() % (sizeof kAlphabet - 1)];
        const std::string full = (dir / name).string();
        const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            *tmp = full;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

void SetBeforeRenameHook(std::function<void(const std::string&)> hook) {
    BeforeRenameHook() = std::move(hook);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t w = ::write(fd, p, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

std::string WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty()) return "no file name";
    // A link is followed, so that the file it names is replaced and the link stays.
    std::string resolved = path;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
        if (ec) return std::string("cannot follow the link ") + path + ": " + ec.message();
        resolved = real.string();
    }
    const bool exists = ::stat(resolved.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return resolved + " is not a regular file";

    const std::filesystem::path target(resolved);
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    const std::string name = target.filename().string();
    RemoveStaleTemporaries(dir, name);

    std::string tmp;
    const int fd = CreateTemporary(dir, TemporaryStem(dir, name), &tmp);
    if (fd < 0)
        return std::string("cannot create a temporary file beside ") + resolved + ": " + std::strerror(errno);
    // The replaced file keeps its permissions (a new one has 0666 less the umask).
    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, data, size);
    ok = ok && ::fsync(fd) == 0;
    const int writeError = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        const std::string why = std::string("cannot write ") + tmp + ": " + std::strerror(writeError);
        ::unlink(tmp.c_str());
        return why;
    }
    if (const auto& hook = BeforeRenameHook()) hook(tmp);
    if (std::rename(tmp.c_str(), resolved.c_str()) != 0) {
        const std::string why = std::string("cannot replace ") + resolved + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return why;
    }
    // The rename itself reaches the disk only with the folder.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

void Archive::SaveToFile(const std::string& path) const {
    const std::string err = WriteFileAtomically(path, bytes_.data(), bytes_.size());
    if (!err.empty()) throw ArchiveError(ArchiveError::Cause::Io, err);
}

Archive Archive::LoadFromFile(const std::string& path) {
    // C streams: a read error (a folder, a failing disk) must surface as an
    // ArchiveError, and the C++ file buffer throws its own exception there.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw ArchiveError(ArchiveError::Cause::Io, "cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (failed)
        throw ArchiveError(ArchiveError::Cause::Io, "cannot read " + path + ": " + std::strerror(error));
    return Archive(std::move(bytes));
}

} // namespace kv
