#pragma once
// What the options dialogs on a data set's empirical distributions share
// (the characteristics dialogs and the simulation-representation dialogs):
// the choice of the base ("All Unique Data Values" or "Histogram
// Intervals") with the interval grid, the range grid, the settings they
// edit, their reconciliation with the element's stored models at opening,
// and the model step of an Apply.
//
// The empirical distributions are the element's own models (the one on all
// unique values, and for continuous data the one on histogram intervals):
// created by the first Apply, kept and archived with the element, so that
// the range and the number of intervals are found again next time and are
// shared by every dialog of this kind.  An Apply or an opening that changes
// them marks the project modified: they are saved with it.

#include "applications/EmpiricalCharacteristics.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QRadioButton;

namespace kv {

class GridCtrl;
class uCF_Empirical;

class CEmpiricalOptionsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_BASE_GROUP = 1696,
        IDC_UNIQUE = 1267,
        IDC_HISTOGRAM = 1268,
        IDC_INTERVAL_GRID = 1273,
        IDC_RANGE_GROUP = 1264,
        IDC_RANGE_GRID = 1186,
    };
    // The range grid's rows of the two ends the user edits.
    static constexpr int kLowRow = 4;
    static constexpr int kHighRow = 5;

    ~CEmpiricalOptionsDlg() override;

    int m_bContinuous = 1;
    int m_bHistogram = 0; // "Histogram Intervals" chosen
    EmpiricalSettings m_settings;
    uCF_Empirical* m_pEmpiricalModel = nullptr; // of the last Apply (one of the element's)

    // "Histogram Intervals" (true) or "All Unique Data Values".
    void SetHistogram(bool on);
    bool Histogram() const;
    void OnIntervalGridButton();
    void OnRangeGridButton(int row);
    GridCtrl* IntervalGrid() const { return m_intervalGrid; }
    GridCtrl* RangeGrid() const { return m_rangeGrid; }
    QRadioButton* Radio(int id) const;

protected:
    CEmpiricalOptionsDlg(QWidget* parent, int dialogId, int helpTopic);

    // The group "Base Empirical Distribution On" with its interval grid.
    void BuildBaseGroup(CDialogBuilder& b);
    // The group "Range of Empirical Distribution".
    void BuildRangeGroup(CDialogBuilder& b);
    // The settings of an opening: the data kind, then (reconcile) the stored
    // models brought in line with the data; the grids show them.
    void OpenSettings(bool reconcile);
    // The base radios and the grids' values: k (taken while the histogram
    // base is chosen), the data's range (shown only) and L, U.
    void DoDataExchange(CDataExchange& dx) override;
    // Runs after the base radios changed (the dialog shows what goes with them).
    virtual void OnBaseChanged(bool histogram) { (void)histogram; }
    // The model step of an Apply: the chosen empirical model, created,
    // estimated on the settings and built; message 1020 and null when memory
    // runs out.
    uCF_Empirical* PrepareModel(bool histogram);
    // Frees the points of the element's empirical models.
    void FreePoints();
    // Clears the status text and shows 1020.
    void ShowOutOfMemory();
    void OnHelp() override {
        CWaitCursor wait;
        CElementOptionsDlg::OnHelp();
    }

private:
    GridCtrl* m_intervalGrid = nullptr;
    GridCtrl* m_rangeGrid = nullptr;
};

} // namespace kv
