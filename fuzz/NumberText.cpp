// Fuzz target: the number texts a user types or a profile holds.  The input
// is split at the first two zero bytes into a mantissa, a marker and an
// exponent; each reader takes the texts, and a real that was read is
// written and read back to itself within the digits the text shows.

#include <cmath>
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "platform/NumberText.h"
#include "platform/ValueEntry.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? all.find('\0', start) : std::string::npos;
        parts[i] = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }

    double real = 0.0;
    ParseReal(all, real);
    int whole = 0;
    ParseInteger(all, whole);
    double read = 0.0;
    // (Values shown as "infinity" are not typed back: the entries refuse them.)
    if (ReadReal(parts[0], read) && std::fabs(read) < 1.1e99) {
        // Automatic decimals are at most five (four with an exponent), so
        // the text reads back within half a unit of its last digit.
        double back = std::nan("");
        KV_FUZZ_CHECK(ReadReal(RealText(read), back));
        KV_FUZZ_CHECK(std::fabs(back - read) <= 1e-5 + 1e-4 * std::fabs(read));
    }
    int readInt = 0;
    (void)ReadInteger(parts[0], readInt);
    const RealEntry e = ReadRealEntry(parts[0], parts[1], parts[2], -1e99, 0, 1e99, 0);
    KV_FUZZ_CHECK(e.status != EntryStatus::Accepted || std::isfinite(e.value));
    (void)ReadIntegerEntry(parts[0], -2147483647, 0, 2147483647, 0);
    std::string m, k, x;
    FormatRealParts(real, m, k, x);
    FormatRealPartsShort(real, m, k, x);
    (void)RealText(real, whole % 20, whole % 40);
    return 0;
}
