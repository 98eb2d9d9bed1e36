/*
 * Opens result windows for an options dialog and remembers the newest table and chart. A table
 * window is created first and then filled, because its builder needs the window's own texts.
 * Charts go the other way: the data is built first, directly or on a worker, and both routes end
 * in ShowNewChart.
 */
#include "output/ui/ElementOptionsDlg.h"

#include <optional>
#include <utility>

#include "core/EngineContext.h"
#include "output/ChartBuild.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/Profile.h"

namespace kv {
namespace {

// Shows build(texts) in a window under "Formatting...".
template <typename Window, typename Build> void Fill(Window& w, const Build& build) {
    // Calling an empty std::function would throw, so without a builder the window just stays
    // empty.
    if (!build) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56023_sid);
    w.Show(build(w.Texts()));
    status.ClearStatusText();
}

} // namespace

CResultWindow* CResultOptionsDlg::NewestResult() const {
    const std::vector<CResultWindow*> open = ResultWindows();
    return open.empty() ? nullptr : open.back();
}

CTableDlg* CResultOptionsDlg::OpenTable(const ResultSpec& spec, const TableBuilder& build) {
    CTableDlg* t = CreateResultWindow<CTableDlg>(spec, this);
    if (!t) return nullptr;
    Fill(*t, build);
    m_pTable = t;
    return t;
}

CChartDlg* CResultOptionsDlg::OpenChart(const ResultSpec& spec, const ChartBuilder& build) {
    // The chart is built before its window comes on the screen, from the
    // texts the window reads as it starts (LoadChartTexts): a window shown
    // first would stand empty while the builder runs.
    std::optional<ChartData> chart;
    if (build) {
        StatusTextSink& status = GetStatusTextSink();
        status.SetStatusText(56023_sid);
        chart = build(LoadChartTexts(AppProfile(), spec.layout));
        status.ClearStatusText();
    }
    return ShowNewChart(spec, chart);
}

CChartDlg* CResultOptionsDlg::OpenChartOnRunner(const ResultSpec& spec, int total, const ChartWork& build,
                                                bool* cancelled) {
    if (cancelled) *cancelled = false;
    const ChartTexts texts = LoadChartTexts(AppProfile(), spec.layout);
    // Declared outside the block because the worker's lambda fills it by reference and it must
    // outlive the progress window.
    std::optional<ChartData> chart;
    {
        CCancelProgressDlg progress(this);
        progress.Start(this, total);
        progress.SetTask(QStringLiteral("Formatting..."));
        try {
            RunInWorker(progress, &progress, [&](ProgressSink& sink) { chart = build(texts, sink); });
        } catch (...) {
            progress.Close();
            throw;
        }
        // Read before Close. A chart finished despite a Cancel is dropped too.
        const bool stopped = progress.ShouldContinue() == 0;
        progress.Close();
        if (stopped) {
            if (cancelled) *cancelled = true;
            return nullptr;
        }
    }
    return ShowNewChart(spec, chart);
}

CChartDlg* CResultOptionsDlg::ShowNewChart(const ResultSpec& spec, std::optional<ChartData>& chart) {
    CChartDlg* c = CreateResultWindow<CChartDlg>(spec, this);
    if (!c) return nullptr;
    // The move leaves the caller's chart still engaged but emptied, so it must not be used
    // afterwards.
    if (chart) c->Show(std::move(*chart));
    c->show();
    m_pChart = c;
    return c;
}

} // namespace kv
