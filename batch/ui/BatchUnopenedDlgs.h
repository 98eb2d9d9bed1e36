#pragma once
// Three batch dialogs that no command opens: the advanced options (its
// command has no control in the analysis options), the empty perform-analysis
// dialog, and the user limits, whose result no path carries into the batch
// settings.  They are complete and tested by direct construction.

#include "batch/BatchDialogRules.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class GridCtrl;

// "Batch Mode - Advanced Options": the two advanced requirements.
class CBatchAdvancedOptionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 446,
        IDC_NEITHER = 1325, // radios: moment requirement 0, 1, 2
        IDC_FINITE_MEAN = 1326,
        IDC_MEAN_AND_VARIANCE = 1327,
        IDC_RANGE_MATCHING = 1285, // drop-down list of the five range-matching items
        IDC_SAVE_OPTIONS = 4,      // "Save Options"
    };
    explicit CBatchAdvancedOptionsDlg(QWidget* parent = nullptr);

    AdvancedRequirements m_current; // being edited
    AdvancedRequirements m_saved;   // last saved to the profile

    bool SaveEnabled() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void UpdateSaveButton();
    void OnSaveOptions();
};

// "Batch Mode - Perform Analysis": an empty shell (its Help does nothing).
class CBatchPerformAnalysisDlg : public CDialog {
    Q_OBJECT
public:
    enum : int { IDD = 444 };
    explicit CBatchPerformAnalysisDlg(QWidget* parent = nullptr);

protected:
    void OnHelp() override {}
};

// "Select Limits": a known minimum and maximum of the values.
class CSelectLimitsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 447,
        IDC_LOWER_GROUP = 1205,
        IDC_KNOWN_MIN = 1207, // radio: values above a known minimum
        IDC_MIN_GRID = 1210,  // the known minimum
        IDC_NO_MIN = 1209,    // radio
        IDC_UPPER_GROUP = 1206,
        IDC_NO_MAX = 1211,    // radio
        IDC_KNOWN_MAX = 1212, // radio: values below a known maximum
        IDC_MAX_GRID = 1213,  // the known maximum
    };
    explicit CSelectLimitsDlg(QWidget* parent = nullptr);

    SelectLimitsState m_state;

    GridCtrl* MinGrid() const { return m_minGrid; }
    GridCtrl* MaxGrid() const { return m_maxGrid; }
    // The value entries of the two grids (what a click on their value does).
    void EnterMinimum();
    void EnterMaximum();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void Choose(int id);
    void ShowState();

    GridCtrl* m_minGrid = nullptr;
    GridCtrl* m_maxGrid = nullptr;
    // What the value rows show: a limit, or "<required>" (given false).
    struct ShownLimit {
        double value = 0;
        bool given = false;
    };
    ShownLimit m_minShown, m_maxShown;
};

} // namespace kv
