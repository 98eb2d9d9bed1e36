// Fuzz target: the layout descriptors of the result windows (string table
// rows that a profile or a translation can replace) and the preference
// values they make the windows read from the profile.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "platform/Preferences.h"
#include "platform/Profile.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The descriptor is the first line; the rest is the profile it reads.
    const size_t nl = text.find('\n');
    LayoutDescriptor d;
    if (!ParseLayoutDescriptor(text.substr(0, nl), d)) return 0;
    KV_FUZZ_CHECK(d.nS >= 0 && d.nU >= 0 && d.nD >= 0);
    KV_FUZZ_CHECK(d.nS <= 10000 && d.nU <= 10000 && d.nD <= 10000);
    const Profile profile = Profile::FromText(nl == std::string::npos ? std::string() : text.substr(nl + 1));
    const std::string set = PreferenceSetInUse(profile);
    const StringId first{41000};
    std::vector<std::string> strings;
    LoadPreferenceStrings(profile, std::min(d.nS, 64), strings, first, set, d.prefix);
    std::vector<int> kinds, units;
    LoadPreferenceUnits(profile, std::min(d.nU, 64), kinds, units, first, set, d.prefix);
    std::vector<double> reals;
    LoadPreferenceValues(profile, std::min(d.nD, 64), kinds, reals, first, set, d.prefix);
    for (double v : reals)
        KV_FUZZ_CHECK(v == v);
    ChartColors colors;
    ChartFlags flags;
    LoadColorSets(profile, colors, flags, set);
    return 0;
}
