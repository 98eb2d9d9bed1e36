#pragma once
// The histogram options: the interval grid of the element's data set (first
// end point, width, number of intervals; output/ui/HistogramGridCtrl.h) and
// a histogram plot or a frequency table on each Apply.  Apply keeps the grid
// as the data set's current histogram settings; the newest plot's scroll
// arrows step the interval width by 5 % (integer data: by whole numbers) and
// keep the stepped grid as well.  Older result windows stay open unchanged.

#include <QPointer>

#include "datatools/HistogramReport.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class HistogramGridCtrl;

class CHistogramOptionsDlg : public CElementOptionsDlg, public IChartScrollOwner {
    Q_OBJECT
public:
    enum : int {
        IDD = 211,
        IDC_FREQUENCY_TABLE = 1116,
        IDC_HISTOGRAM_PLOT = 1263,
        IDC_RESULTS_GROUP = 1112,
        IDC_GRID = 1185,
        IDC_CONFIGURATION_GROUP = 1264,
    };
    enum ResultKind : int { None = 0, Plot = 1, Table = 2 };

    explicit CHistogramOptionsDlg(QWidget* parent = nullptr);

    int m_nResultKind = None;   // kind of the last successful Apply
    int m_nResultChoice = 1;    // the radio group: 0 frequency table, 1 histogram plot
    double m_dCoveredRange = 0; // intervals x width, as last set in the grid
    int m_bContinuous = 1;
    // The grid's first end point, width and number of intervals, as last read.
    HistogramGrid m_gridValues;
    // The grid and counts the newest result window shows.
    HistogramShown m_shown;

    void OnApply();
    // Fills the newest result window of the last Apply's kind; for a plot,
    // first takes the width step its scroll bar left.
    void ShowResults();
    void OnChartScroll(CChartDlg* window) override;

    HistogramGridCtrl* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void TakeWidthStep(int step);
    HistogramGridCtrl* m_grid = nullptr;
};

} // namespace kv
