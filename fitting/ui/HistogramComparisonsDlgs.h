#pragma once
// "Histogram-Comparisons Options": the data set's histogram on the intervals
// of the grid (output/ui/HistogramGridCtrl.h) set against the fitted models
// as a density-histogram plot (real data), a frequency-comparison plot or
// table, or raw/absolute-error plots or a table of errors with ranks.  One
// dialog for any data set (real or integer form of the grid by the data
// set's kind) and one for discrete data.  Each Apply opens one more result
// window; an Apply that finds data in the intervals keeps the grid as the
// data set's histogram settings.  The numbers and the rules of the options
// come from fitting/ModelHistogramComparisons.h.

#include "fitting/ModelHistogramComparisons.h"
#include "fitting/ui/ModelComparisonDlgs.h"

namespace kv {

class HistogramGridCtrl;

class CHistogramComparisonsDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 180,
        IDD_DISCRETE = 475,
        IDC_DENSITY = 1169,
        IDC_FREQUENCY = 1162,
        IDC_PLOT = 1170,
        IDC_FREQUENCY_TABLE = 1174,
        IDC_ERRORS = 1163,
        IDC_RAW_ERRORS = 1165,
        IDC_ABSOLUTE_ERRORS = 1166,
        IDC_ERROR_TABLE = 1167,
        IDC_GRID = 1185,
        IDC_OPTIONS_GROUP = 1112,
        IDC_GRID_GROUP = 1264,
    };
    explicit CHistogramComparisonsDlg(QWidget* parent = nullptr) : CHistogramComparisonsDlg(parent, false) {}

    bool m_bDiscreteDialog = false;
    bool m_bIntegerForm = false; // the grid's form, fixed as the dialog opens
    HistCmpState m_state;
    int m_nResultKind = 0;    // HistCmpOutput of the last Apply that showed a result
    HistogramGrid m_grid;     // the grid, as exchanged at Apply
    HistCmpBuffers m_buffers; // of the last Apply

    void OnEvent(HistCmpEvent e);
    // Computes the chosen output and opens its window; false when nothing was shown.
    bool OnApply();

    HistogramGridCtrl* Grid() const { return m_pGrid; }

protected:
    CHistogramComparisonsDlg(QWidget* parent, bool discreteDialog);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowState();
    void ShowResults(std::span<const uCModel* const> models);

    HistogramGridCtrl* m_pGrid = nullptr;
};

class CHistogramComparisonsDiscreteDlg : public CHistogramComparisonsDlg {
    Q_OBJECT
public:
    explicit CHistogramComparisonsDiscreteDlg(QWidget* parent = nullptr)
        : CHistogramComparisonsDlg(parent, true) {}
};

} // namespace kv
