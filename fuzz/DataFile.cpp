// Fuzz target: the bytes of a single data-set file, and the same bytes as
// clipboard text and as one typed number.  Whatever they hold, a data set
// read from them keeps its promises: a known result code, a count that fits
// it, and only finite values below 1e99 (integers in range in the integer
// mode), at least two of them different.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/DataValues.h"
#include "datatools/DataFile.h"
#include "fuzz/support/FuzzCheck.h"

using namespace kv;

namespace {

const std::string& TempPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kv_fuzz_datafile_" + std::to_string(getpid()) + ".kvd"))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (std::FILE* f = std::fopen(TempPath().c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        static std::vector<double> values(kDataFileSlots);
        int count = -5;
        const int rc = ReadDataFile(TempPath(), values.data(), &count);
        KV_FUZZ_CHECK(rc >= DataFileResult::TooMany && rc <= DataFileResult::OneDistinct);
        KV_FUZZ_CHECK(rc != DataFileResult::OpenFailed);
        if (rc > 0) KV_FUZZ_CHECK(count == 0);
        if (rc == DataFileResult::TooMany) KV_FUZZ_CHECK(count == kDataMaxCount);
        if (rc == DataFileResult::Ok) KV_FUZZ_CHECK(count >= kDataMinCount && count <= kDataMaxCount);
        if (rc <= 0) {
            bool differs = false;
            for (int i = 0; i < count; ++i) {
                KV_FUZZ_CHECK(IsDataValue(values[static_cast<size_t>(i)]));
                differs = differs || values[static_cast<size_t>(i)] != values[0];
            }
            KV_FUZZ_CHECK(differs);
        }
        std::remove(TempPath().c_str());
    }

    for (bool integerMode : {false, true}) {
        const PasteResult paste = ReadPastedValues(bytes, 1000, integerMode);
        KV_FUZZ_CHECK(paste.values.size() <= 1000);
        if (paste.status != PasteStatus::Ok) KV_FUZZ_CHECK(paste.values.empty());
        for (double v : paste.values) {
            KV_FUZZ_CHECK(IsDataValue(v));
            if (integerMode) KV_FUZZ_CHECK(v == std::trunc(v) && std::fabs(v) <= kDataMaxInteger);
        }
    }

    for (bool grouping : {false, true}) {
        double v = std::nan("");
        if (ParseDataNumber(bytes, &v, grouping) == NumberStatus::Ok) KV_FUZZ_CHECK(IsDataValue(v));
    }
    return 0;
}
