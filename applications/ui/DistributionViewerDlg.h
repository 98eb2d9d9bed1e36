#pragma once
// "Distribution Viewer": any of the forty families with parameters of the
// user's choosing, without data, element or fitted model.  The family list,
// up to four parameter boxes (a value row with a button that opens the value
// entry, and a scroll bar that steps the value), the mean and variance, and
// a density or mass-function plot between two percentiles that the user
// chooses.  "Other Options ..." hands the model to the other applications
// (CViewerOtherOptionsDlg).  What the viewer computes is Qt-free:
// applications/ViewerFamilies.h and applications/ViewerPlot.h.

#include <memory>

#include "applications/ViewerFamilies.h"
#include "applications/ViewerPlot.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace kv {

class CCmdTarget;
class ChartCtrl;
class GridCtrl;
class uCModel;

class CDistributionViewerDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 448,
        IDC_FAMILY = 1141,
        IDC_BOX1 = 1696,
        IDC_BOX2 = 1648,
        IDC_BOX3 = 1649,
        IDC_BOX4 = 1662,
        IDC_GRID1 = 1685,
        IDC_GRID2 = 1211,
        IDC_GRID3 = 1212,
        IDC_GRID4 = 1213,
        IDC_SCROLL1 = 1692,
        IDC_SCROLL2 = 1693,
        IDC_SCROLL3 = 1694,
        IDC_SCROLL4 = 1695,
        IDC_MEAN = 1733,
        IDC_VARIANCE = 1734,
        IDC_RANGE_GROUP = 2404,
        IDC_FROM_ZERO = 1471, // " 0%"
        IDC_FROM_LIST = 1468, // the lower list's percentage
        IDC_LOWER = 1242,
        IDC_TO_LIST = 1469, // the upper list's percentage
        IDC_UPPER = 1243,
        IDC_TO_HUNDRED = 1470, // " 100%"
        IDC_OTHER_OPTIONS = 1588,
        IDC_DENSITY_CHART = 2716,
        IDC_MASS_CHART = 1542,
    };
    static constexpr int kValueRow = 2;

    explicit CDistributionViewerDlg(QWidget* parent = nullptr);
    ~CDistributionViewerDlg() override;

    // The model shown (owned), its parameters and kind.
    std::unique_ptr<uCModel> m_pModel;
    ViewerParams m_params;
    bool m_bDiscrete = false;
    int m_nFamily = -1; // the family list's row
    // The ends of the plot: at 0% (100%), else at the row of the lower
    // (upper) percentage list.
    int m_bFromZero = 1;
    int m_bToHundred = 0;
    int m_nLower = 0;
    int m_nUpper = 0;
    QString m_strMean, m_strVariance;
    ViewerPlot m_plot;                    // the last plot drawn
    int m_nPlotChart = IDC_DENSITY_CHART; // the chart that shows it
    // How a plot gets its work buffer (tests put in one that fails).
    ViewerBufferAllocator m_allocate = &AllocateViewerBuffer;

    // The list's selection change: the family at position, from its start values.
    void OnFamilyChange(int position);
    // A scroll bar's line step (k from 0).
    void StepParameter(int k, bool up);
    // The button of box k: the value entry.
    void OnGridButtonClicked(int k);
    void OnOtherOptions();
    // The range radios and lists.
    void OnPlotFromZero();
    void OnPlotFromPercentile();
    void OnPlotToHundred();
    void OnPlotToPercentile();
    void OnFromPercentileChange(int index);
    void OnToPercentileChange(int index);

    // The radios back to the widest range the model allows.
    void ResetPlotRange();
    // Mean, variance and the plot; a plot that cannot be made is told and the
    // previous one stays.
    void DrawPlot();

    QComboBox* FamilyList() const;
    GridCtrl* ValueGrid(int k) const;
    QScrollBar* ScrollBar(int k) const;
    QGroupBox* Box(int k) const;
    QRadioButton* Radio(int id) const;
    ChartCtrl* DensityChart() const;
    ChartCtrl* MassChart() const;
    QLineEdit* MeanField() const;
    QLineEdit* VarianceField() const;

protected:
    bool OnInitDialog() override;
    // The family, the parameter rows (shown only: the value entry and the
    // scroll bars change them), the ends of the plot, mean and variance.
    void DoDataExchange(CDataExchange& dx) override;
    void OnHelp() override {
        CWaitCursor wait;
        CDialog::OnHelp();
    }

private:
    void ShowParameterBox(int k);
    void ShowValue(int k);
    void Refresh();
    // The lower or upper end of the plot at its extreme (0% / 100%) or at
    // its list's percentage; ChooseEnd also draws the plot again.
    void ShowEnd(bool lower, bool extreme);
    void ChooseEnd(bool lower, bool extreme);
};

// Runs the viewer modally over parent.
void RunDistributionViewer(QWidget* parent);
// The application's menu command that opens the viewer over the main window
// (no project or element is needed).
class CKvanApp;
void RegisterDistributionViewer(CKvanApp& app);

} // namespace kv
