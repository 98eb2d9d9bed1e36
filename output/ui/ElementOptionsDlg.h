#pragma once
// The base of the options dialogs of a project element: the element and its
// document the dispatcher hands over, the newest table and chart windows,
// and the one way a result window is opened.
//
//     OpenTable(kSpec, [&](const ReportTexts& t) { return BuildDataSummaryTable(sample, 0, 90.0, t); });
//
// makes the table window kSpec describes, as a child of the dialog, lets the
// builder (Qt-free; tests and the batch mode call the same one) make the
// table from the window's preference texts under "Formatting...", and shows
// it; OpenChart does the same for a chart.  A window that cannot be made
// ("Error Creating Dialog" was shown) gives null and leaves the newest
// window as it was.  The dialog owns its windows (COptionsDlg) and closes
// them when it closes.  CResultOptionsDlg holds the windows; CElementOptionsDlg
// adds the data-analysis element, and dialogs of other element kinds hold
// their own element beside the first.

#include <QPointer>

#include <functional>
#include <optional>

#include "core/EngineContext.h"
#include "output/ChartBuild.h"
#include "output/ReportTexts.h"
#include "output/ui/ChartDlg.h"
#include "output/ui/TableDlg.h"
#include "platform/ResultSpec.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/ResultWindow.h"

namespace kv {

class CDataFullDoc;
class CDataFullElement;

// The result window spec describes, as a child of owner; null (after "Error
// Creating Dialog") when it cannot be made.  Window is CTableDlg or CChartDlg.
template <typename Window> Window* CreateResultWindow(const ResultSpec& spec, QWidget* owner) {
    auto* w = new Window;
    w->m_nSpecId = spec.layout.value;
    w->m_nHelpId = spec.helpTopic;
    w->m_nOwnerCode = spec.ownerCode;
    if (!w->Create(spec.templateId, owner)) {
        delete w; // the window has no parent
        return nullptr;
    }
    return w;
}

using TableBuilder = std::function<ReportTable(const ReportTexts&)>;
using ChartBuilder = std::function<ChartData(const ChartTexts&)>;
// A builder that reports its steps to, and may ask Cancelled() of, the sink
// (from the runner's worker thread).
using ChartWork = std::function<ChartData(const ChartTexts&, ProgressSink&)>;

// The options dialog that opens result windows, whatever element it works on.
class CResultOptionsDlg : public COptionsDlg {
    Q_OBJECT
public:
    QPointer<CTableDlg> m_pTable; // the newest table window; older ones stay open
    QPointer<CChartDlg> m_pChart; // the newest chart window

    // The newest result window of the dialog that is still open (null when none is).
    CResultWindow* NewestResult() const;

protected:
    explicit CResultOptionsDlg(QWidget* parent = nullptr, int templateId = 0)
        : COptionsDlg(parent, templateId) {}

    // A new window as spec describes it, showing what build makes of its texts (an
    // empty window when build is empty); it becomes the newest.
    CTableDlg* OpenTable(const ResultSpec& spec, const TableBuilder& build = {});
    CChartDlg* OpenChart(const ResultSpec& spec, const ChartBuilder& build = {});

public:
    // OpenChart for a builder that takes a good part of a second or more (a
    // chart of a million steps and more): it runs on the runner behind a
    // progress window with Cancel (total its steps, 0 for none), and the
    // window opens with the chart built.  Cancel throws the chart away and
    // opens nothing (null, *cancelled set when given); the newest window
    // stays as it was.
    CChartDlg* OpenChartOnRunner(const ResultSpec& spec, int total, const ChartWork& build,
                                 bool* cancelled = nullptr);

private:
    // The window for spec, showing chart when there is one; it becomes the newest.
    CChartDlg* ShowNewChart(const ResultSpec& spec, std::optional<ChartData>& chart);
};

// The options dialog of a data-analysis element.
class CElementOptionsDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    CDataFullElement* m_pElement = nullptr; // set by the dispatcher before the run
    CDataFullDoc* m_pDoc = nullptr;

protected:
    explicit CElementOptionsDlg(QWidget* parent = nullptr, int templateId = 0)
        : CResultOptionsDlg(parent, templateId) {}
};

} // namespace kv
