#pragma once
// What the chart-window benchmarks share: a chart control painted into an
// image the size of its window, and the clocks they read.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <ctime>

#include "output/ui/ChartCtrl.h"

namespace kv::bench {

// The control drawn into image, as a paint of its window draws it.
inline void PaintChart(ChartCtrl& chart, QImage& image) {
    image.fill(Qt::white);
    QPainter p(&image);
    chart.render(&p);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

inline double ElapsedMs(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Processor time of this thread, in ms: what the work costs whatever the
// machine's load.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace kv::bench
