#pragma once
// The limits of the underlying random variable and the ties at the lower
// limit: CModifyLimitsDlg lets the user say whether the variable has a known
// minimum and a known maximum and enter them; CTieHandlingDlg asks whether
// observations equal to the lower limit are replaced by a larger value or
// removed; ResolveLowerLimitTies is the step of automated fitting that warns,
// runs the tie dialog and changes the element's data set.

#include "fitting/FittingRules.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogKit.h"

class QRadioButton;

namespace kv {

class CDataFullElement;
class GridCtrl;

class CModifyLimitsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 459,
        IDC_LOWER_KNOWN = 1207, // radio: "Values must be larger than the following known minimum:"
        IDC_LOWER_NONE = 1209,  // radio: "Values have no known minimum"
        IDC_LOWER_GRID = 1210,  // the known minimum, row 2, columns 2 to 4; button cell in 5
        IDC_UPPER_KNOWN = 1212, // radio: "Values must be smaller than the following known maximum:"
        IDC_UPPER_NONE = 1211,  // radio: "Values have no known maximum"
        IDC_UPPER_GRID = 1213,  // the known maximum
    };
    static constexpr int kValueCol = 2;
    static constexpr int kButtonCol = 5;

    explicit CModifyLimitsDlg(QWidget* parent = nullptr);

    FitLimits m_limits; // set by the caller, read back after OK
    double m_dataMin = 0.0;
    double m_dataMax = 0.0;

    void SetLowerKnown(bool on);
    void SetUpperKnown(bool on);
    // The button cell of a value grid was clicked.
    void OnGridButton(int gridId);

    GridCtrl* LowerGrid() const { return m_lowerGrid; }
    GridCtrl* UpperGrid() const { return m_upperGrid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    GridCtrl* m_lowerGrid = nullptr;
    GridCtrl* m_upperGrid = nullptr;
};

class CTieHandlingDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 316,
        IDC_GRID = 1187,    // the replacement value, row 2, columns 2 to 4; button cell in 5
        IDC_REPLACE = 1479, // radio: "Replace ties with the following larger value:"
        IDC_REMOVE = 1480,  // radio: "Remove the ties from the sample"
        IDC_WARNING = 1481,
    };
    static constexpr int kValueCol = 2;
    static constexpr int kButtonCol = 5;

    explicit CTieHandlingDlg(QWidget* parent = nullptr);

    // Set by the caller.
    double m_replacementBound = 0.0;
    int m_bBoundInclusive = 0;
    double m_nextValue = 1.1e99;
    int m_bRemoveAllowed = 0;
    // The result.
    int m_bReplace = 1;
    double m_replacement = kTieReplacementDefault;
    int m_nMethod = 0; // the radio group: replace (0), remove (1)

    void OnReplace();
    void OnRemove();
    void OnGridButton();
    // False when no value between the bound and the next value exists, so
    // the ties cannot be replaced.
    bool ReplaceAllowed() const { return m_bReplaceAllowed; }
    GridCtrl* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    TieReplacementRule Rule() const { return {m_replacementBound, m_bBoundInclusive == 1}; }

    GridCtrl* m_grid = nullptr;
    bool m_bReplaceAllowed = true;
    bool m_bDefaultShown = true; // the replacement is still the default 1e-8
};

// The ties of the element's data set at the lower limit L: counts them,
// warns (37001 when they cannot be removed, else removableMessage), runs the
// tie dialog and, unless the user cancels, replaces or removes them (the
// element loses its models).  Returns whether the fit may go on.
bool ResolveLowerLimitTies(QWidget* parent, CDataFullElement& element, double lower,
                           const TieReplacementRule& rule, StringId removableMessage);

} // namespace kv
