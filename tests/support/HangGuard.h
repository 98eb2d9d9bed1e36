#pragma once
// A watchdog for tests whose code might never return (a loop that does not
// end, a thread that is never let go, a window manager that holds the display
// while it waits for a window to be placed by hand).

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace kv {

// Ends the whole program with a failure when the guarded scope has not ended
// within `seconds`: code that never returns fails its test instead of holding
// the test run until the runner's own timeout.  Restart gives the next piece
// of guarded code (the next test function) the same time from now.
class HangGuard {
    using Clock = std::chrono::steady_clock;

public:
    HangGuard(int seconds, std::string what)
        : m_seconds(seconds), m_what(std::move(what)),
          m_deadline(Clock::now() + std::chrono::seconds(seconds)) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            while (!m_finished) {
                if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_finished &&
                    Clock::now() >= m_deadline) {
                    std::fprintf(stderr, "FAIL! %s did not finish within %d s\n", m_what.c_str(), m_seconds);
                    std::fflush(stderr);
                    std::_Exit(3);
                }
            }
        });
    }
    ~HangGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    void Restart(std::string what) {
        {
            std::lock_guard lock(m_mutex);
            m_what = std::move(what);
            m_deadline = Clock::now() + std::chrono::seconds(m_seconds);
        }
        m_wake.notify_all();
    }

private:
    const int m_seconds;
    std::string m_what;
    Clock::time_point m_deadline;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace kv
