#include "AccuracyReport.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

namespace kvtest {
namespace {

std::map<std::string, AccuracyEntry>& Entries() {
    static std::map<std::string, AccuracyEntry> entries;
    return entries;
}

class ReportPrinter : public ::testing::Environment {
public:
    void TearDown() override {
        if (Entries().empty()) return;
        fmt::print("\nAccuracy report (largest error over each routine's test grid)\n");
        fmt::print("(budget '-': shown for information, held to a budget in another row)\n");
        fmt::print("{:<36} {:<10} {:<10} {:<20} {}\n", "routine", "worst", "budget", "measure", "at");
        for (const auto& [name, e] : Entries()) {
            const std::string budget = e.budget > 0 ? fmt::format("{:.2e}", e.budget) : "-";
            fmt::print("{:<36} {:<10.2e} {:<10} {:<20} {}\n", name, e.worst, budget, e.measure, e.at);
        }
    }
};

[[maybe_unused]] ::testing::Environment* const g_printer =
    ::testing::AddGlobalTestEnvironment(new ReportPrinter);

} // namespace

void RecordAccuracy(const std::string& name, double err, double budget, const std::string& measure,
                    const std::string& at) {
    AccuracyEntry& e = Entries()[name];
    e.measure = measure;
    // The budget shown is the one the worst case was held to.
    if (e.at.empty() || err > e.worst) {
        e.worst = err;
        e.budget = budget;
        e.at = at;
    }
}

void ExpectAccuracy(const std::string& name, double err, double budget, const std::string& measure,
                    const std::string& at) {
    RecordAccuracy(name, err, budget, measure, at);
    EXPECT_LE(err, budget) << name << " at " << at;
}

} // namespace kvtest
