#include "output/ui/ElementOptionsDlg.h"

#include <optional>
#include <utility>

#include "core/EngineContext.h"
#include "output/ChartBuild.h"
#include "platform/Profile.h"

namespace kv {
namespace {

// Shows build(texts) in a window under "Formatting...".
template <typename Window, typename Build> void Fill(Window& w, const Build& build) {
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
    CChartDlg* c = CreateResultWindow<CChartDlg>(spec, this);
    if (!c) return nullptr;
    if (chart) c->Show(std::move(*chart));
    c->show();
    m_pChart = c;
    return c;
}

} // namespace kv
