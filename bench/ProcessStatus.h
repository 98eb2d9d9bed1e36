#pragma once
// What the system tells of the running process, for the benchmarks'
// counters.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv::benchdata {

// A field of /proc/self/status in its own unit (kB for memory), 0 when absent.
// The process's peak (VmHWM) is read there rather than from getrusage, whose
// maximum survives exec and so would hold the parent's.
inline double StatusField(const char* name) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double value = 0.0;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            value = std::atof(line + length + 1);
            break;
        }
    std::fclose(f);
    return value;
}

// Resets the process's peak resident size (VmHWM) to what it holds now, so
// that a later reading tells the peak of what followed.  Without the
// kernel's support the peak stays as it was.
inline void ResetPeak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The system's load average over the last minute, 0 when it cannot be read:
// the benchmarks report it beside their times.
inline double LoadAverage() {
    double load = 0.0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0.0;
        std::fclose(f);
    }
    return load;
}

} // namespace kv::benchdata
