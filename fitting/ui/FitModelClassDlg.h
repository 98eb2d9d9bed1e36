#pragma once
// Fitting a class of models: the user chooses classes of continuous families
// (non-negative, bounded, unbounded) and how their location or end points are
// treated; Apply fits every candidate of the chosen kinds, ranks all of the
// element's models and lists the new ones in "Fitted Models".  Discrete data
// are fitted with the discrete families whatever is chosen.  No moment is
// required, no outside-limits test made, no tie handling done.

#include <map>

#include "fitting/ui/FittingDlg.h"

class QCheckBox;

namespace kv {

class GridCtrl;

class CFitModelClassDlg : public CFittingDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 203,
        IDC_BOUNDED = 1213,         // "Fit Bounded Continuous Distributions:"
        IDC_NONNEGATIVE = 1214,     // "Fit Non-Negative Continuous Distributions:"
        IDC_UNBOUNDED = 1215,       // "Fit Unbounded Continuous Distributions"
        IDC_ZERO_ONE = 1216,        // "Default range of zero to one"
        IDC_RANGE_KNOWN = 1217,     // "Range given by the following known values:"
        IDC_RANGE_ESTIMATED = 1218, // "Range estimated from data when possible"
        IDC_RANGE_GRID = 1219,      // rows 2 "Known lower limit", 3 "Known upper limit"
        IDC_LOWER_ZERO = 1220,      // "Lower limit of zero"
        IDC_LOWER_KNOWN = 1221,     // "Lower limit known to be the following value:"
        IDC_LOWER_ESTIMATED = 1222, // "Lower limit estimated from data"
        IDC_LOWER_GRID = 1223,      // row 2 "Known lower limit"
    };
    static constexpr int kValueCol = 3;
    static constexpr int kButtonCol = 6;
    // Every check box of the dialog.
    static constexpr int kBoxes[] = {IDC_BOUNDED,    IDC_NONNEGATIVE, IDC_UNBOUNDED,
                                     IDC_ZERO_ONE,   IDC_RANGE_KNOWN, IDC_RANGE_ESTIMATED,
                                     IDC_LOWER_ZERO, IDC_LOWER_KNOWN, IDC_LOWER_ESTIMATED};

    explicit CFitModelClassDlg(QWidget* parent = nullptr);

    ClassChoices m_choices;
    std::map<int, int> m_checks; // the check boxes' states by control id
    int m_bZeroOneAllowed = 0;
    int m_bLowerZeroAllowed = 0;

    void SetBoundedGroup(bool on);
    void SetNonNegativeGroup(bool on);
    void OnRangeKnown();
    void OnLowerKnown();
    // The button cell of a grid row was clicked.
    void OnGridButton(int gridId, int row);
    void OnApply();

    QCheckBox* Box(int id) const;
    GridCtrl* RangeGrid() const { return m_rangeGrid; }
    GridCtrl* LowerGrid() const { return m_lowerGrid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Reads the check boxes into the choices (sub-options only of a group that is on).
    void ReadChoices();
    void SetGroup(int groupId, bool on, std::initializer_list<int> subs, int gridBox, GridCtrl* grid,
                  bool firstAllowed);

    GridCtrl* m_rangeGrid = nullptr;
    GridCtrl* m_lowerGrid = nullptr;
    std::map<int, bool> m_remembered; // sub-option check states while their group is off
};

} // namespace kv
