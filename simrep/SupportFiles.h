#pragma once
// The simulation-software support files built into the program: for a
// package number, the description the support-files dialog shows and the
// files it installs.  The data are generated at build time from
// res/simdata (see simrep/SupportManifest.h), so nothing can be missing or
// swapped when the program runs.

#include <span>
#include <string>
#include <string_view>

namespace kv {

// The date of the support files' version, shown by the support-files
// dialog: changed together with the files under res/simdata.
inline constexpr std::string_view kSupportFilesVersionDate = "December 15, 2026";

struct SupportFile {
    std::string_view name;  // the name offered when installing, e.g. "UAUTOMOD.C"
    std::string_view bytes; // the content, written as it is
};

struct SupportPackage {
    int number = -1;
    std::string_view description;
    std::span<const SupportFile> files;
};

// Every package that has support files, in package-number order.
std::span<const SupportPackage> BuiltInSupportPackages();

// The entry of a package among packages; nullptr when it needs no files (or
// for a number outside the package list).
const SupportPackage* FindSupportPackage(int number,
                                         std::span<const SupportPackage> packages = BuiltInSupportPackages());

inline constexpr std::string_view kNoSupportFilesText = "No files required.";

// The text the dialog shows for a package (nullptr: one without files): its
// description, or "No files required.".  Line ends become "\n".
std::string SupportDescription(const SupportPackage* package);

// The default suffix offered when saving a file: the text after the first
// "." of its name ("UWAM.SIM" gives "SIM"); empty when there is none.
std::string SupportFileSuffix(std::string_view name);

} // namespace kv
