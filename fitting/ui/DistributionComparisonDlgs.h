#pragma once
// Dialogs that set fitted models against the empirical distribution function
// of their data set: "Distribution-Function-Comparisons Options" (F(x) and
// S(x) plots, the differences plot and the table of absolute differences),
// "Evaluation Options" (the ranking report of one model, or its differences
// plot) and the Standard "Graphical-Comparisons Options" for real-valued and
// for discrete data (frequency comparison, density histogram, differences
// and P-P plots).  The numbers and the rules of the controls come from
// fitting/DistributionComparisons.h.

#include <memory>
#include <vector>

#include "core/HistogramConfig.h"
#include "fitting/DistributionComparisons.h"
#include "fitting/ModelHistogramComparisons.h"
#include "fitting/ui/ModelComparisonDlgs.h"

class QComboBox;

namespace kv {

class FixedDataSetProvider;
class HistogramGridCtrl;

class CDistributionComparisonsDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 132,
        IDC_DIFFERENCES = 1107,
        IDC_F = 1108,
        IDC_S = 1109,
        IDC_PLOT = 1170,
        IDC_TABLE = 1120,
    };
    explicit CDistributionComparisonsDlg(QWidget* parent = nullptr);
    ~CDistributionComparisonsDlg() override;

    DFComparisonState m_state;
    int m_nResultKind = 0; // 1 F(x), 2 S(x), 3 table of errors, 4 differences plot
    // The empirical model of the latest F(x) or S(x) plot: the dialog's own,
    // so the element's empirical models keep the range their user chose.
    std::unique_ptr<uCModel> m_pEmpiricalModel;
    DFDifferences m_differences; // of the latest differences plot
    DFErrorRows m_errors;        // of the latest table

    void OnEvent(DFEvent e);
    void OnApply();

protected:
    bool OnInitDialog() override;

private:
    void ShowState();
    void ShowFunctionPlot(bool survival);

    std::unique_ptr<FixedDataSetProvider> m_provider;
};

class CEvaluateModelDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int { IDD = 291, IDC_MODEL = 1141, IDC_REPORT = 1460, IDC_PLOT = 1461 };
    explicit CEvaluateModelDlg(QWidget* parent = nullptr);

    int m_nModel = -1;     // the combo's row, at Apply
    int m_nChoice = 0;     // 0 report, 1 plot
    int m_nResultKind = 0; // 1 report, 2 plot
    std::vector<double> m_scores;
    int m_nMeasureCount = 0;
    DFDifferences m_differences; // of the latest plot

    QComboBox* ModelCombo() const;
    void OnApply();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

class CGraphicalComparisonsDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 466,
        IDD_DISCRETE = 474,
        IDC_DENSITY = 1169,
        IDC_FREQUENCY = 1162,
        IDC_DIFFERENCES = 1107,
        IDC_PP = 1757,
        IDC_GRID = 1185,
    };
    explicit CGraphicalComparisonsDlg(QWidget* parent = nullptr) : CGraphicalComparisonsDlg(parent, false) {}

    bool m_bDiscreteDialog = false;
    GraphicalResult m_choice = GraphicalResult::DensityHistogram; // as the last Apply read it
    int m_nChoiceIndex = 0; // the checked plot radio, in the dialog's order
    int m_nResultKind = 0;
    HistogramGrid m_grid;     // the grid's values, at Apply
    HistCmpBuffers m_buffers; // of the latest histogram result
    DFDifferences m_differences;
    ProbabilityPoints m_points;
    ProbabilityPlotRows m_ppRows;

    HistogramGridCtrl* Grid() const { return m_pGrid; }
    void OnChoice(GraphicalResult r);
    void OnApply();

protected:
    CGraphicalComparisonsDlg(QWidget* parent, bool discreteDialog);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int ResultOwner() const;
    bool ShowHistogramResult(const std::vector<uCModel*>& models, bool density);

    HistogramGridCtrl* m_pGrid = nullptr;
};

class CGraphicalComparisonsDiscreteDlg : public CGraphicalComparisonsDlg {
    Q_OBJECT
public:
    explicit CGraphicalComparisonsDiscreteDlg(QWidget* parent = nullptr)
        : CGraphicalComparisonsDlg(parent, true) {}
};

} // namespace kv
