#pragma once
// A watchdog for tests whose code might never return (a loop that does not
// end, a thread that is never let go).

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kv {

// Ends the whole program with a failure when the guarded scope has not ended
// within `seconds`: code that never returns (a chart that never finishes
// drawing, a caller that is never let go) fails its test instead of holding
// the test run until the runner's own timeout.
class HangGuard {
public:
    HangGuard(int seconds, const char* what) : m_what(what) {
        m_thread = std::thread([this, seconds] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
                std::fprintf(stderr, "FAIL! %s did not finish within %d s\n", m_what, seconds);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~HangGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    const char* m_what;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace kv
