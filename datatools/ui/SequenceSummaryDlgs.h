#pragma once
// The two dialogs that look at the order of the observations: the Advanced
// mode's additional data summaries (scatter plot of each observation against
// the next, lag correlations as a plot or a table, the moving-average plot
// with its window grid, the box-plot summary as a plot or a table) and the
// Standard mode's independence assessment (the scatter plot and the lag
// correlations).  Both work their radio buttons by hand, compute the lag
// correlations once per run and open one more result window on each Apply;
// the builders are those of datatools/SequenceSummaries.h.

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
    int m_bScatterChecked = 0;  // the radios as the last Apply found them
    int m_bLagPlotChecked = 0;

    QRadioButton* Radio(int id) const;
    virtual void OnApply() = 0;

protected:
    // Scatter Plot, Lag Correlations and its Plot and Table.
    void AddLagRadios(CDialogBuilder& b);
    // Apply, Help and Done.
    void AddButtons(CDialogBuilder& b);
    CSequenceOptionsDlg(QWidget* parent, int templateId, int ownerCode);
    void DoDataExchange(CDataExchange& dx) override;
    // A radio button the dialog switches by hand.
    QRadioButton* HandRadio(CDialogBuilder& b, int id, const QString& text);
    void SetRadio(int id, bool checked);
    void EnableRadio(int id, bool enabled);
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

    int m_nWindowMin = 0;
    int m_nWindow = 0; // half-width W of the moving-average window
    int m_nWindowMax = 0;
    int m_bScatter = 1, m_bLag = 0, m_bMovingAverage = 0, m_bBoxPlot = 0;
    int m_bLagPlotResult = 0, m_bBoxPlotResult = 0; // "Plot" chosen at the last lag / box Apply
    int m_bBoxPlotChecked = 0; // the box-plot radio as the last Apply found it
    MovingAverage m_movingAverage;                  // of the last moving-average Apply

    void OnScatterPlot();
    void OnLagCorrelations();
    void OnMovingAverage();
    void OnBoxPlotSummary();
    void SelectScatter(bool on);
    void SelectLagCorrelations(bool on);
    void SelectMovingAverage(bool on);
    void SelectBoxPlotSummary(bool on);
    void OnLagPlot();
    void OnLagTable();
    void OnBoxPlot();
    void OnBoxTable();
    void OnGridButtonClicked();
    void OnApply() override;

    GridCtrl* WindowGrid() const { return m_grid; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void SwitchOffOthers(int keep);
    GridCtrl* m_grid = nullptr;
};

class CAssessIndependenceDlg : public CSequenceOptionsDlg {
    Q_OBJECT
public:
    enum : int { IDD = 484, IDC_GROUP = 1232 };

    explicit CAssessIndependenceDlg(QWidget* parent = nullptr);

    void OnScatterPlot();
    void OnLagCorrelations();
    void OnLagPlot();
    void OnLagTable();
    void OnApply() override;

protected:
    bool OnInitDialog() override;
};

} // namespace kv
