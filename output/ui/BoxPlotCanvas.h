#pragma once
// The chart of the box-plot windows: a chart control that shows the axes,
// titles and legend of a BoxPlotPicture (output/BoxPlot.h) and draws its
// bands on the control's drawing layer, each a box plot with a pen 3 pixels
// wide in its band's colour, clipped to the value axis, with an arrowhead
// where a whisker runs past it.  The data sets' box plots, their comparisons
// and the models' box-plot comparisons all draw with it.

#include <vector>

#include "output/BoxPlot.h"
#include "output/ui/ChartCtrl.h"

namespace kv {

class BoxPlotCanvas : public ChartCtrl, public ContentView<BoxPlotPicture> {
    Q_OBJECT
public:
    explicit BoxPlotCanvas(QWidget* parent = nullptr);

    // Shows the picture's chart and draws its bands over it.
    void SetPicture(BoxPlotPicture picture);
    // What a dialog's data exchange shows in it.
    void ShowContent(const BoxPlotPicture& content) override { SetPicture(content); }
    using ChartCtrl::ShowContent;
    const std::vector<BoxBand>& Bands() const { return m_bands; }

    // The pixel segments band i is drawn with at the control's present size
    // (widget coordinates); empty for a band that is not there.
    std::vector<BoxSegment> BandPixels(int band);

    static constexpr int kPenWidth = 3;

private:
    void PaintBands(QPainter& p);
    std::vector<BoxBand> m_bands;
};

} // namespace kv
