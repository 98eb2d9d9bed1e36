#pragma once
// Viewing and modifying the element's data set: the view/modify dialog lists
// the values (sorted or in the order of entry) or replaces the data set by a
// transformed one or by a subset, which it gets from the two modal dialogs
// here.  The rules live without Qt in datatools/Transformation.h,
// datatools/Subset.h and datatools/DataListing.h; these dialogs only ask and
// show.

#include <optional>
#include <vector>

#include "datatools/Subset.h"
#include "datatools/Transformation.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class GridCtrl;

// "Perform a Transformation": the sixteen buttons over the values, the number
// of values and their extremes.  OK hands the values back only when they are
// still a data set.
class CTransformationDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 226,
        IDC_RANGE_GRID = 1480,
        IDC_ADD = 1344,
        IDC_SUBTRACT = 1361,
        IDC_MULTIPLY = 1353,
        IDC_DIVIDE = 1362,
        IDC_RECIPROCAL = 1354,
        IDC_SQUARE = 1355,
        IDC_EXP = 1357,
        IDC_POW10 = 1358,
        IDC_LN = 1365,
        IDC_LOG = 1366,
        IDC_SQRT = 1364,
        IDC_UNIT = 1363,
        IDC_INT = 1359,
        IDC_REAL = 1367,
        IDC_DIFF = 1360,
        IDC_MIN = 1368,
    };
    // The control of each transformation, in the order of Transform.
    static int ButtonId(Transform t);

    explicit CTransformationDlg(QWidget* parent = nullptr);

    // Set by the caller: the values in the order of entry, the mode and the
    // extremes.  After OK: the transformed values, the mode and which of
    // "INT" and "REAL" came last.
    int m_bIntegerMode = 0;
    int m_nKindChange = 0;
    std::vector<double> m_values;
    double m_min = 0.0;
    double m_max = 0.0;

    // Presses a transformation's button.
    void OnTransform(Transform t);
    const TransformationEngine* Engine() const { return m_engine ? &*m_engine : nullptr; }
    GridCtrl* RangeGrid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Asks for the operand; false when the user cancelled.
    bool AskOperand(const OperandRequest& request, double* value);
    void UpdateRange();

    std::optional<TransformationEngine> m_engine;
    GridCtrl* m_grid = nullptr;
};

// "Create a Subset": a range by value, by position in the order of entry or
// by sorted position; Apply ends the dialog with the subset.
class CCreateSubsetDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 420,
        IDC_INFO_GRID = 1583,
        IDC_RANGE_GRID = 1186,
        IDC_BY_VALUE = 1580,
        IDC_BY_UNSORTED = 1581,
        IDC_BY_SORTED = 1582,
        IDC_SUBSET_APPLY = 1525,
    };

    explicit CCreateSubsetDlg(QWidget* parent = nullptr);

    // Set by the caller: the values sorted and each observation's sorted
    // position, in the order of entry.  After OK: the subset in the order of
    // entry (empty when OK came without one).
    int m_bIntegerMode = 0;
    std::vector<double> m_sorted;
    std::vector<int> m_positions;
    std::vector<double> m_subset;
    int m_nMethod = 0; // SubsetMethod
    int m_nFirst = 1;
    int m_nLast = 1;
    // The bounds the range grid shows for a selection by value.
    double m_dFrom = 0.0;
    double m_dThrough = 0.0;

    void OnMethod(int method);
    // The range grid's button of row 2 ("Select from") or 3 ("through").
    void OnRangeButtonClicked(int row);
    void OnApply();

    GridCtrl* InfoGrid() const { return m_info; }
    GridCtrl* RangeGrid() const { return m_range; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int Count() const { return static_cast<int>(m_sorted.size()); }
    // The whole data set as the range: first to last position, smallest to
    // largest value.
    void ResetRange();
    // The label of the range grid's row 2 or 3.
    static QString RangeLabel(int row);

    GridCtrl* m_info = nullptr;
    GridCtrl* m_range = nullptr;
};

// "View/Modify Options": lists the values or replaces the data set.
class CViewModifyDataDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 460,
        IDC_VIEW_DATA = 1320,
        IDC_MODIFY_DATA = 1317,
        IDC_SORT_BY_VALUE = 1321,
        IDC_TRANSFORM = 1319,
        IDC_SUBSET = 1318,
    };
    // What the last Apply did.
    enum : int { kNothing = 0, kSortedListing = 3, kEntryListing = 4, kSubsetMade = 5, kTransformed = 6 };

    explicit CViewModifyDataDlg(QWidget* parent = nullptr);

    int m_nResultKind = kNothing;
    int m_bSortByValue = 1;
    int m_nMainChoice = 0;    // 0 "View Data", 1 "Modify Data"
    int m_nModifyChoice = -1; // 0 "Perform a Transformation", 1 "Create a Subset", -1 neither
    int m_bSortChecked = 1;   // the check box as shown

    void OnViewData();
    void OnModifyData();
    void OnSortByValue();
    void OnModifyChoice(int choice);
    void OnApply();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowListing();
    void Transform();
    void MakeSubset();
    // Replaces the data set by the values (named "<modified>" or "<subset>")
    // and shows its summary.
    void ReplaceData(const std::vector<double>& values, const char* name, int kindChange);
    void UpdateChoices();
};

} // namespace kv
