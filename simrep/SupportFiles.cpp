/*
 * Finds a package's support entry and prepares its description and file suffixes for display.
 */
#include "simrep/SupportFiles.h"

namespace kv {

const SupportPackage* FindSupportPackage(int number, std::span<const SupportPackage> packages) {
    for (const SupportPackage& p : packages)
        if (p.number == number) return &p;
    return nullptr;
}

std::string SupportDescription(const SupportPackage* p) {
    if (!p || p->files.empty()) return std::string(kNoSupportFilesText);
    std::string text;
    text.reserve(p->description.size());
    for (char c : p->description)
        if (c != '\r') text += c;
    // Carriage returns are already gone, so a trailing "\r\n" is removed whole.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string SupportFileSuffix(std::string_view name) {
    // Only the first dot splits: "A.B.C" gives "B.C", and "A." gives an empty suffix.
    const size_t dot = name.find('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

} // namespace kv
