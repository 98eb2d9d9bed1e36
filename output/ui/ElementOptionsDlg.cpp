#include "output/ui/ElementOptionsDlg.h"

#include "core/EngineContext.h"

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
    CChartDlg* c = CreateResultWindow<CChartDlg>(spec, this);
    if (!c) return nullptr;
    Fill(*c, build);
    c->show();
    m_pChart = c;
    return c;
}

} // namespace kv
