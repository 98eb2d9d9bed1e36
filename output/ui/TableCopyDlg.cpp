/*
 * Asks what to copy from a table and puts the text on the clipboard. CopyShownTable either copies
 * the entire table at once or runs the dialog, whose two result fields pick the block and its
 * form. The text comes from a function the caller may supply, run directly for short blocks and on
 * a worker for long ones.
 */
#include "output/ui/TableCopyDlg.h"
#include "output/TableCopy.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/HelpTopic.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>

namespace kv {

CTableCopyDlg::CTableCopyDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Table Copy Dialog"));
    SetHelpTopic(HelpTopic::TableCopy);

    CDialogBuilder b(this);
    b.BeginGroup(IDC_WHAT, QStringLiteral("What to Copy"));
    b.Radio(IDC_SELECTED, QStringLiteral("Copy selected portion"));
    b.BeginRow();
    b.Spacing(20);
    b.Check(IDC_TABS, QStringLiteral("Add tab delimiters"));
    b.End();
    b.Radio(IDC_ENTIRE, QStringLiteral("Copy entire table"));
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});

    // Tabs only make sense for a block: the entire table is always copied with them.
    connect(EntireTable(), &QRadioButton::toggled, this,
            [this](bool on) { TabDelimiters()->setEnabled(!on); });
}

void CTableCopyDlg::DoDataExchange(CDataExchange& dx) {
    // The radio index is the field's value: 0 for the selected portion, 1 for the entire table.
    dx.Radio(IDC_SELECTED, m_bEntireTable);
    if (dx.m_bSaveAndValidate) {
        dx.Check(IDC_TABS, m_bTabDelimiters);
        // The box may still be ticked while disabled, so its state is dropped for the entire
        // table.
        if (m_bEntireTable != 0) m_bTabDelimiters = 0;
    } else {
        // A block is offered with tabs; the entire table has no choice to make.
        int tabs = m_bEntireTable == 1 ? 0 : 1;
        dx.Check(IDC_TABS, tabs);
    }
}

bool CTableCopyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The toggled signal comes only when the button changes, so the starting state is set here as
    // well.
    TabDelimiters()->setEnabled(m_bEntireTable != 1);
    return true;
}

void CopyShownTable(QWidget* owner, GridCtrl& grid, const ReportTable& table, bool selectionCopy) {
    CopyShownTable(owner, grid, table, selectionCopy,
                   [](const ReportTable& t, const ReportBlock& b, bool tabs, ProgressSink& progress) {
                       // The aligned form takes no progress, so it neither reports steps nor stops
                       // part-way.
                       return tabs ? TableCopyText(t, b, progress) : t.BlockTextAligned(b);
                   });
}

namespace {

// The block's text, on the runner when it is long; false when the user
// cancelled it.
bool CopyTextOf(QWidget* owner, const ReportTable& table, const ReportBlock& block, bool tabs,
                const TableCopyTextOf& textOf, std::string& text) {
    // The last row is cut to the table's end before counting: rows 1 to 9999 are written right
    // here, rows 1 to 10000 go to the worker.
    if (std::min(block.row2, table.Rows()) - block.row1 + 1 < kCopyOnRunnerRows) {
        NullProgress none;
        text = textOf(table, block, tabs, none);
        return true;
    }
    CCancelProgressDlg progress(owner);
    progress.Start(owner, 0);
    progress.SetTask(QStringLiteral("Copying..."));
    RunInWorker(progress, &progress, [&](ProgressSink& sink) { text = textOf(table, block, tabs, sink); });
    // After a Cancel the text may be incomplete; false keeps the caller from using it.
    const bool whole = progress.ShouldContinue() != 0;
    progress.Close();
    return whole;
}

} // namespace

void CopyShownTable(QWidget* owner, GridCtrl& grid, const ReportTable& table, bool selectionCopy,
                    const TableCopyTextOf& textOf) {
    const ReportBlock whole{1, 1, table.Rows(), table.Cols()};
    const auto copy = [&](const ReportBlock& block, bool tabs) {
        std::string s;
        if (CopyTextOf(owner, table, block, tabs, textOf, s))
            Ui().SetClipboardText(QString::fromUtf8(s.data(), qsizetype(s.size())));
    };
    // The grid shows everything selected while the copy runs. The selection is cleared afterwards,
    // even after a Cancel, so a block the user had marked is gone.
    auto copyEntire = [&] {
        grid.SelectAll();
        copy(whole, true);
        grid.ClearSelection();
    };
    if (!selectionCopy) {
        copyEntire();
        return;
    }
    const GridBlock sel = grid.Selection();
    CTableCopyDlg dlg(owner);
    // A block from row 3, column 2 preselects the selected portion; one starting at row 1, column
    // 1 preselects the entire table, however small it is.
    dlg.m_bEntireTable = (sel.IsEmpty() || (sel.row1 == 1 && sel.col1 == 1)) ? 1 : 0;
    if (dlg.DoModal() != IDOK) return;
    const ReportBlock block{sel.row1, sel.col1, sel.row2, sel.col2};
    // With nothing selected there is no block to copy, so the entire table is taken even if the
    // user chose the selected portion.
    if (dlg.m_bEntireTable || sel.IsEmpty())
        copyEntire();
    else
        copy(block, dlg.m_bTabDelimiters != 0);
}

} // namespace kv
