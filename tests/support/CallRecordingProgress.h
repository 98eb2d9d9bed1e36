#pragma once
// A progress sink that writes down every call, in order ("start 3",
// "task Ranking", "step"), and whether any came from a thread other than the
// one that made it: progress must reach its sink on the caller's thread; and
// one whose user presses Cancel after a number of steps.
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/EngineContext.h"

namespace kvtest {

class CallRecordingProgress : public kv::ProgressSink {
public:
    void Start(int total) override { Record("start " + std::to_string(total)); }
    void SetTask(const std::string& text) override { Record("task " + text); }
    void Step() override { Record("step"); }
    std::vector<std::string> calls;
    bool otherThread = false;

private:
    void Record(std::string call) {
        if (std::this_thread::get_id() != owner_) otherThread = true;
        calls.push_back(std::move(call));
    }
    std::thread::id owner_ = std::this_thread::get_id();
};

// A progress sink whose user presses Cancel once `at` steps are made (never
// for a negative at), counting the steps.
class CancelAfterSteps final : public kv::ProgressSink {
public:
    explicit CancelAfterSteps(int n) : at(n) {}
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override { ++steps; }
    bool Cancelled() const override { return at >= 0 && steps >= at; }
    int at;
    int steps = 0;
};

} // namespace kvtest
