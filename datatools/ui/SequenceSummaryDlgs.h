#pragma once
// The two dialogs that look at the order of the observations: the Advanced
// mode's additional data summaries (scatter plot of each observation against
// the next, lag correlations as a plot or a table, the moving-average plot
// with its window grid, the box-plot summary as a plot or a table) and the
// Standard mode's independence assessment (the scatter plot and the lag
// correlations).  Their radio buttons are not grouped: the dialogs check
// and uncheck them by their own rules (members the exchange shows), compute
// the lag correlations once per run and open one more result window on each
// Apply; the builders are those of datatools/SequenceSummaries.h.

#include "datatools/SequenceSummaries.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QRadioButton;

namespace kv {

class GridCtrl;
class uCSample;

// What both dialogs share: the scatter plot and the lag correlations.
class CSequenceOptionsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_SCATTER = 1227,
        IDC_LAG_CORRELATIONS = 1229,
        IDC_LAG_PLOT = 1230,
        IDC_LAG_TABLE = 1231,
    };
    // Result kinds of the last Apply.
    enum ResultKind : int {
        None = 0,
        ScatterPlot = 1,
        LagPlot = 2,
        LagTable = 3,
        MovingAveragePlot = 4,
        BoxPlot = 5,
        BoxPlotTable = 6,
    };

    int m_nResultKind = None;
    LagCorrelations m_lags; // computed on the first lag Apply of the run
    int m_nLags = 0;
    int m_nLagComputations = 0; // how often they were computed (once a run)
    // The radios as shown (1 checked).
    int m_bScatterChecked = 0;
    int m_bLagChecked = 0;
    int m_bLagPlotChecked = 0;
    int m_bLagTableChecked = 0;

    QRadioButton* Radio(int id) const;
    // The lag correlations' plot or table (offered only while they are chosen).
    void OnLagPlot() { ShowLagRadios(0, 1, 1, 0); }
    void OnLagTable() { ShowLagRadios(0, 1, 0, 1); }
    virtual void OnApply() = 0;

protected:
    // Scatter Plot, Lag Correlations and its Plot and Table.
    void AddLagRadios(CDialogBuilder& b);
    // Apply, Help and Done.
    void AddButtons(CDialogBuilder& b);
    CSequenceOptionsDlg(QWidget* parent, int templateId, int ownerCode);
    void DoDataExchange(CDataExchange& dx) override;
    // A radio button the dialog checks by its own rules.
    QRadioButton* HandRadio(CDialogBuilder& b, int id, const QString& text);
    void EnableRadio(int id, bool enabled);
    // Checks the scatter plot, the lag correlations and their plot and table
    // radios as given, and shows them.
    void ShowLagRadios(int scatter, int lag, int plot, int table);
    const uCSample* Sample() const;
    // The observations differ (else message 50181 was shown, status cleared).
    bool CheckSpread();
    void OpenScatterPlot();
    // The lag correlations as a plot or a table, computed when not yet done.
    void OpenLagResult(bool plot);
    int m_nOwner = 0;
};

class CAdditionalSummariesDlg : public CSequenceOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 206,
        IDC_WINDOW_GRID = 1235,
        IDC_MOVING_AVERAGE = 1234,
        IDC_TREND_GROUP = 1113,
        IDC_BOX_SUMMARY = 1237,
        IDC_BOX_PLOT = 1238,
        IDC_BOX_TABLE = 1239,
        IDC_SHAPE_GROUP = 1114,
    };

    explicit CAdditionalSummariesDlg(QWidget* parent = nullptr);

    int m_nSampleSize = 0;
    int m_nWindowMin = 0;
    int m_nWindow = 0; // half-width W of the moving-average window
    int m_nWindowMax = 0;
    // The radios of the moving average and the box-plot summary as shown.
    int m_bMovingAverageChecked = 0;
    int m_bBoxSummaryChecked = 0;
    int m_bBoxPlotChecked = 0;
    int m_bBoxTableChecked = 0;
    int m_bLagPlotResult = 0, m_bBoxPlotResult = 0; // "Plot" chosen at the last lag / box Apply
    MovingAverage m_movingAverage;                  // of the last moving-average Apply

    void OnScatterPlot() { Choose(IDC_SCATTER); }
    void OnLagCorrelations() { Choose(IDC_LAG_CORRELATIONS); }
    void OnMovingAverage() { Choose(IDC_MOVING_AVERAGE); }
    void OnBoxPlotSummary() { Choose(IDC_BOX_SUMMARY); }
    void OnBoxPlot();
    void OnBoxTable();
    void OnGridButtonClicked();
    void OnApply() override;

    GridCtrl* WindowGrid() const { return m_grid; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

private:
    // Selects one of the four summaries (its radio's id): the others are
    // unchecked, the plot of a summary with a plot and a table is checked,
    // and only the chosen summary's own controls are offered.
    void Choose(int id);
    GridCtrl* m_grid = nullptr;
};

class CAssessIndependenceDlg : public CSequenceOptionsDlg {
    Q_OBJECT
public:
    enum : int { IDD = 484, IDC_GROUP = 1232 };

    explicit CAssessIndependenceDlg(QWidget* parent = nullptr);

    void OnScatterPlot();
    void OnLagCorrelations();
    void OnApply() override;

protected:
    bool OnInitDialog() override;
};

} // namespace kv
