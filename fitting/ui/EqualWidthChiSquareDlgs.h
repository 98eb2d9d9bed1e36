#pragma once
// The dialogs of the equal-width chi-square test: the configuration of its
// intervals (first endpoint, width, number), the management of the cells the
// intervals are grouped into, and the test run that the goodness-of-fit
// dialogs share (proposal, configuration, statistic, table window).  The
// rules are fitting/ChiSquareCells.h; these classes are the controls around
// them.

#include <QPointer>

#include <functional>
#include <memory>

#include "fitting/ChiSquareCells.h"
#include "fitting/GoodnessOfFit.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QPushButton;

namespace kv {

class GridCtrl;
class uCModel;
class uCSample;

// The configuration: the data and model ranges, f, w and k (each with a
// button that opens the value entry within its bounds), the lower end of the
// last interval and the intervals lost to grouping.  Accept builds the
// intervals when they are not built and ends with IDOK; Cancel leaves the
// edits in the record (a record left unbuilt is proposed afresh next time).
class CEqualWidthChiSquareConfigDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 157,
        IDC_FRAME = 2715,
        IDC_GRID = 1135,
        IDC_VIEW_CELLS = 1181, // "View/Group Cells"
    };
    // Grid rows of the values; columns: label 2, value 3 to 5, button 6.
    enum Row : int { RowFirst = 6, RowWidth = 7, RowIntervals = 8, RowLast = 9, RowLost = 10 };
    static constexpr int kButtonCol = 6;
    static constexpr int kHelpTopic = HelpTopic::EqualWidthConfiguration;

    explicit CEqualWidthChiSquareConfigDlg(QWidget* parent = nullptr);

    CDataFullDoc* m_pDoc = nullptr;
    const uCModel* m_pModel = nullptr;
    const uCSample* m_pSample = nullptr;
    CChiSquareCellRec* m_pCellRec = nullptr;

    // The value entry of row 6, 7 or 8; true when a value was accepted.
    bool EditRow(int row);
    void OnViewCells();
    GridCtrl* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    bool Continuous() const;
    void Build();

    GridCtrl* m_grid = nullptr;
    EqualWidthRanges m_ranges;
};

// The cells: one row per cell with its intervals, upper endpoint, observed
// and expected counts, a "#" for an expected count below 5 and its share of
// the statistic.  The buttons merge the selected cell with the next, split
// its last interval off, or undo every merge; OK writes the grouping into the
// record unless it has fewer cells than the test needs.
class CChiSquareCellsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 220,
        IDC_FRAME = 2705,
        IDC_GRID = 1312,
        IDC_MERGE = 1313,    // "Merge with Next"
        IDC_SEPARATE = 1314, // "Separate"
        IDC_UNDO_ALL = 1315, // "Undo All Merging"
        IDC_PRINT = 4,
        IDC_COPY = 1183,
    };
    static constexpr int kFirstCellRow = 4;
    static constexpr int kCols = kChiSquareCellCols;
    static constexpr int kHelpTopic = HelpTopic::ChiSquareCells;

    explicit CChiSquareCellsDlg(QWidget* parent = nullptr);

    CChiSquareCellRec* m_pCellRec = nullptr;
    int m_bContinuous = 1;
    CellGrouping m_grouping; // the working copy

    void OnMergeWithNext();
    void OnSeparate();
    void OnUndoAllMerging();
    void OnPrint();
    void OnCopy();
    // The grid's active row moved: the selected cell is that row minus 4.
    void OnSelectRow(int row);
    GridCtrl* Grid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void FillGrid();
    void AlignCellRows(int fromCell, int toCell);
    // Shows the rows of the working grouping, every column as wide as its
    // widest text.
    void ShowCellRows();
    void SelectCell(int cell);
    void UpdateButtons();

    GridCtrl* m_grid = nullptr;
};

// The record of the equal-width test a goodness-of-fit dialog keeps from its
// first equal-width Apply to its end, and the steps of that Apply before the
// table opens: a record for the chosen model (another model than last time
// unbuilds it), the proposal (a warning when there is none), the
// configuration run, and the statistic under a progress window (a warning
// when the grouping is invalid).  Run then opens the equal-width table
// through the dialog's own way of opening a table window.
using TableOpener = std::function<CTableDlg*(const ResultSpec&, const TableBuilder&)>;
class EqualWidthTestRun {
public:
    // True when the record holds a statistic to show.
    bool Prepare(QWidget* owner, CDataFullDoc* doc, int modelIndex, const uCModel& model,
                 const uCSample& sample);
    // Prepare, then the table of layout for the dialog of ownerCode (which
    // also keeps f, w and k in the data set); the window, or null.
    CTableDlg* Run(QWidget* owner, CDataFullDoc* doc, int modelIndex, const uCModel& model, uCSample& sample,
                   GofLayout layout, int ownerCode, const TableOpener& open);
    CChiSquareCellRec* Record() const { return m_rec.get(); }
    void Reset() { m_rec.reset(); }

private:
    std::unique_ptr<CChiSquareCellRec> m_rec;
};

// The goodness-of-fit dialogs of a data-analysis element with discrete data:
// the chi-square test, which is the equal-width test, of the chosen model.
class CGoodnessOfFitDiscreteDlgBase : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 473,
        IDC_TESTS_GROUP = 1112,
        IDC_CHI_SQUARE = 1759,
        IDC_MODEL_GROUP = 1145,
        IDC_MODEL = 1141,
    };

    int m_nModel = -1;     // the model combo's row, at Apply
    int m_nResultKind = 0; // GofTest of the last Apply that opened a window, 0 none
    int m_bChiSquare = 1;  // the only test, always chosen
    EqualWidthTestRun m_equalWidth;

    bool OnApply();
    QComboBox* ModelCombo() const;

protected:
    CGoodnessOfFitDiscreteDlgBase(QWidget* parent, int helpTopic, int ownerCode, GofLayout layout);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int m_nOwnerCode;
    GofLayout m_layout;
};

class CGoodnessOfFitOptionsAdvDiscreteDlg : public CGoodnessOfFitDiscreteDlgBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = HelpTopic::GofTestsAdvancedDiscrete;
    explicit CGoodnessOfFitOptionsAdvDiscreteDlg(QWidget* parent = nullptr);
};

class CGoodnessOfFitOptionsDiscreteDlg : public CGoodnessOfFitDiscreteDlgBase {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = HelpTopic::GofTestsDiscrete;
    explicit CGoodnessOfFitOptionsDiscreteDlg(QWidget* parent = nullptr);
};

} // namespace kv
