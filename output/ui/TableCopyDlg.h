#pragma once
// Asks whether the Copy of a table takes the entire table or the selected
// block (and, for a block, whether its columns are separated by tabs).

#include "platform/ui/DialogKit.h"

#include <QCheckBox>
#include <QRadioButton>

#include <functional>
#include <string>

#include "core/EngineContext.h"
#include "platform/ReportTable.h"

namespace kv {

class GridCtrl;

class CTableCopyDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 148,
        IDC_WHAT = 1595,     // group "What to Copy"
        IDC_SELECTED = 1593, // radio: selected portion (index 0)
        IDC_ENTIRE = 1594,   // radio: entire table (index 1)
        IDC_TABS = 1601,     // check: add tab delimiters
    };

    explicit CTableCopyDlg(QWidget* parent = nullptr);

    // In: the choice to preselect (1 entire table, 0 selected portion); out: the choice made.
    int m_bEntireTable = 1;
    // Out: "Add tab delimiters" when the selected portion was chosen, else 0.
    int m_bTabDelimiters = 0;

    bool OnInitDialog() override;

    QRadioButton* SelectedPortion() const { return GetDlgItem<QRadioButton>(IDC_SELECTED); }
    QRadioButton* EntireTable() const { return GetDlgItem<QRadioButton>(IDC_ENTIRE); }
    QCheckBox* TabDelimiters() const { return GetDlgItem<QCheckBox>(IDC_TABS); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// The Copy command of the windows that show a report table in a grid: the
// entire table, or where the window copies selections, what this dialog
// chooses (preselected by whether the grid's block starts in the first
// cell): the entire table, the selected block, or the block as aligned
// columns of plain text when tab delimiters are not wanted.  The table goes
// to the clipboard as output/TableCopy.h writes it.
void CopyShownTable(QWidget* owner, GridCtrl& grid, const ReportTable& table, bool selectionCopy);

// A block of kCopyOnRunnerRows rows or more is written on a worker thread
// behind a progress window with Cancel (the windows keep painting); Cancel
// leaves the clipboard as it was.
//
// The same with a window's own text for each copy form: the block (the
// entire table or the selection), whether tab delimiters were asked for
// (the entire table is copied with them), and the progress the text may
// step and ask whether to stop (its text is then dropped).
inline constexpr int kCopyOnRunnerRows = 10000;
using TableCopyTextOf =
    std::function<std::string(const ReportTable&, const ReportBlock&, bool tabs, ProgressSink& progress)>;
void CopyShownTable(QWidget* owner, GridCtrl& grid, const ReportTable& table, bool selectionCopy,
                    const TableCopyTextOf& textOf);

} // namespace kv
