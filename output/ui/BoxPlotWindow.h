#pragma once
// The modal box-plot windows: a BoxPlotCanvas at the left, Help and Done at
// the right, beside the dialog whose data or models it shows, drawing the
// picture its kind builds when it opens.  The data sets' box plots, their
// comparisons and the models' box-plot comparisons are all this window.

#include <QString>

#include "output/BoxPlot.h"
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
    void DoDataExchange(CDataExchange& dx) override;
    // The picture the window shows, built when it opens.
    virtual BoxPlotPicture BuildPicture() const = 0;

private:
    BoxPlotCanvas* m_canvas = nullptr;
    BoxPlotPicture m_picture;
};

} // namespace kv
