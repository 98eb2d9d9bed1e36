#pragma once
// Largest error per routine over the test grids, printed once at the end of
// the test program as the accuracy report of the numerical library.

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace kvtest {

struct AccuracyEntry {
    double worst = 0;    // largest error seen
    double budget = 0;   // the tolerance the test holds the routine to
    std::string at;      // where the worst case was
    std::string measure; // what kind of error
};

// Records err for routine `name` at argument description `at`.
void RecordAccuracy(const std::string& name, double err, double budget, const std::string& measure,
                    const std::string& at);

// Records err and checks it against budget.
void ExpectAccuracy(const std::string& name, double err, double budget, const std::string& measure,
                    const std::string& at);

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline double RelErr(double got, double want) {
    if (got == want) return 0;
    return std::fabs(got - want) / std::fabs(want);
}

// Relative where |want| >= floor, absolute below it (near roots).
inline double RelAbsErr(double got, double want, double floor) {
    if (got == want) return 0;
    return std::fabs(got - want) / std::fmax(std::fabs(want), floor);
}

} // namespace kvtest
