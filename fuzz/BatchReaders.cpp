// Fuzz target: the batch data entry's readers of outside text.  The first
// byte chooses: 0 a multi-column file's text, 1 the clipboard's text, 2 a
// single data-set file (written to a temporary file, as the batch opens it
// by its path).  Every data set a reader returns must have passed the
// data-set checks: 10 to 100,000 finite values, at least two of them
// different.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "batch/BatchReaders.h"
#include "fuzz/support/FuzzCheck.h"

using namespace kv;

namespace {

void CheckSteps(const std::vector<BatchStep>& steps) {
    for (const BatchStep& step : steps) {
        if (!step.hasData) continue;
        KV_FUZZ_CHECK(step.values.size() >= 10 && step.values.size() <= 100000);
        for (double v : step.values)
            KV_FUZZ_CHECK(std::isfinite(v));
        const auto [lo, hi] = std::minmax_element(step.values.begin(), step.values.end());
        KV_FUZZ_CHECK(*lo < *hi);
    }
}

// The bytes as a file of their own, read by its path; the file is removed.
std::vector<BatchStep> ReadAsFile(const uint8_t* data, size_t size) {
    char path[] = "/tmp/kv_fuzz_batchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    close(fd);
    std::vector<BatchStep> steps;
    if (written == size) steps = ReadBatchDataFile(path);
    std::remove(path);
    return steps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode == 0) {
        CheckSteps(ReadMultiColumnText(text, "fuzz.txt"));
    } else if (mode == 1) {
        int clipboardCount = 0;
        const std::vector<BatchStep> steps = ReadClipboardDataSets(text, clipboardCount);
        CheckSteps(steps);
        KV_FUZZ_CHECK(clipboardCount == std::count_if(steps.begin(), steps.end(),
                                                      [](const BatchStep& s) { return s.hasData; }));
    } else {
        CheckSteps(ReadAsFile(data + 1, size - 1));
    }
    return 0;
}
