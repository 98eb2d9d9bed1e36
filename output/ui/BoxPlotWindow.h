#pragma once
// The modal box-plot windows: a BoxPlotCanvas at the left, Help and Done at
// the right, beside the dialog whose data or models it shows.  Each kind
// shows its picture in the chart control (IDC_CHART) through its own data
// exchange.  The data sets' box plots, their
// comparisons and the models' box-plot comparisons are all this window.

#include <QString>

#include "platform/ui/DialogKit.h"

namespace kv {

class BoxPlotCanvas;

class CBoxPlotWindow : public CDialog {
    Q_OBJECT
public:
    enum : int { IDC_CHART = 2716 };

    BoxPlotCanvas* Canvas() const { return m_canvas; }

protected:
    CBoxPlotWindow(QWidget* parent, int dialogId, const QString& title, int helpTopic);
    bool OnInitDialog() override;

private:
    BoxPlotCanvas* m_canvas = nullptr;
};

} // namespace kv
