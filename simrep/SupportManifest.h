#pragma once
// The manifest of the simulation-software support files that are built into
// the program (res/simdata/MANIFEST.TXT), and the one check it must pass.
// The build runs this check when it embeds the files (tools/simdata_embed);
// the tests run it on the shipped manifest and on broken ones.
//
// Manifest lines, '#' starting a comment line:
//   package <number>    starts an entry; 0 to 26, each number at most once
//   description <file>  the entry's description, at most 2,048 bytes, once
//   file <name>         a support file, at least one per entry: 1 to 16
//                       characters of printable ASCII, no folder separator,
//                       no ':' or '"', no "..", no blank at either end
// Every named file must exist beside the manifest and be non-empty.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kSupportLastPackage = 26;
inline constexpr size_t kSupportDescriptionLimit = 2048;
inline constexpr size_t kSupportNameLimit = 16;

struct SupportManifestEntry {
    int package = -1;
    std::string descriptionFile;
    std::string description; // the description file's bytes
    std::vector<std::string> files;
};

struct SupportManifest {
    std::vector<SupportManifestEntry> entries;
    std::string error; // empty when the manifest passed; else "line N: ..." or "FILE: ..."
    bool Ok() const { return error.empty(); }
};

// Reads a file that lies beside the manifest into bytes; false when it
// cannot be read.
using SupportFileReader = std::function<bool(const std::string& name, std::string& bytes)>;

// True when name may be a support file's (or a description file's) name.
bool IsValidSupportFileName(std::string_view name);

// Parses and checks the manifest text, reading every description and checking
// every support file through read.
SupportManifest ReadSupportManifest(std::string_view text, const SupportFileReader& read);

} // namespace kv
