#pragma once
// The responsiveness of the user-interface thread while a window's work
// runs: how often a 1 ms timer of this thread fired (ticks) and the longest
// time it could not fire (longest_gap_ms), as counters of a benchmark.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace kv::bench {

class UiTicks {
public:
    UiTicks() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_ticks++ > 0) m_longestGap = std::max(m_longestGap, m_since.elapsed());
            m_since.start();
        });
    }
    void Start() {
        m_ticks = 0;
        m_longestGap = 0;
        m_timer.start(1);
    }
    void Stop() { m_timer.stop(); }
    // The counters of the last run.
    void Report(benchmark::State& state) const {
        state.counters["ticks"] = m_ticks;
        state.counters["longest_gap_ms"] = static_cast<double>(m_longestGap);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    int m_ticks = 0;
    qint64 m_longestGap = 0;
};

} // namespace kv::bench
