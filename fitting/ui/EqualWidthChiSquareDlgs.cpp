/*
 * Runs a chi-square test on cells of equal width and lets the user adjust them first.
 * EqualWidthTestRun owns the cell record: it has intervals proposed in it, lends it to the
 * configuration dialog, which edits it in place and builds the cells, then computes the statistic
 * and fills the result table. The cells dialog changes a copy of the grouping and hands it back on
 * OK. The order matters: intervals are proposed before cells are built, and cells are built before
 * they are grouped or tested. The discrete option dialogs start such a run from Apply.
 */
#include "fitting/ui/EqualWidthChiSquareDlgs.h"

#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "fitting/ui/ModelChoice.h"
#include "output/TableCopy.h"
#include "output/ui/EnterValueDlg.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TablePrintMarginsDlg.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"

namespace kv {
namespace {

// Captions stand in column 2. A value takes three columns, one for each part of its text
// (mantissa, exponent mark, exponent), so the parts fall in columns 3, 4 and 5.
constexpr int kLabelCol = 2;
constexpr int kValueCol = 3;

// Turns a bound into what the integer entry window takes. One at or past the real "no bound" mark
// becomes the integer mark; others lose their fraction toward zero, so 7.9 gives 7 and -2.5 gives
// -2.
int IntegerBound(double bound) {
    if (bound <= -kNoRealBound) return -kNoIntegerBound;
    if (bound >= kNoRealBound) return kNoIntegerBound;
    return int(bound);
}

} // namespace

// ============================================================ configuration

CEqualWidthChiSquareConfigDlg::CEqualWidthChiSquareConfigDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Equal-Width Chi-Square Test Configuration"));
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_FRAME, QString());
    m_grid = b.Add(IDC_GRID, MakeValueGrid(nullptr, RowLost, kButtonCol));
    m_grid->SetColWidth(1, 1);
    m_grid->SetColWidth(kValueCol, 10);
    m_grid->SetColWidth(kValueCol + 1, 2);
    m_grid->SetColWidth(kValueCol + 2, 4);
    m_grid->SetColWidth(kButtonCol, 3);
    // Buttons go to the editable rows alone. EditRow accepts the same range, so the two have to
    // change together.
    for (int row = RowFirst; row <= RowIntervals; ++row)
        AddValueButton(*m_grid, row, kButtonCol);
    b.End();
    b.Buttons({{IDC_VIEW_CELLS, QStringLiteral("View/Group Cells")},
               {IDOK, QStringLiteral("Accept")},
               IDCANCEL,
               IDHELP});
    OnCommandId(IDC_VIEW_CELLS, [this] { OnViewCells(); });
    connect(m_grid, &GridCtrl::ButtonClicked, this, [this](int, int row) { EditRow(row); });
}

// With no data set the answer is false, so callers need no null check of their own.
bool CEqualWidthChiSquareConfigDlg::Continuous() const {
    return m_pSample && m_pSample->m_bContinuous;
}

bool CEqualWidthChiSquareConfigDlg::OnInitDialog() {
    const bool ready = m_pCellRec && m_pModel && m_pSample;
    if (ready) {
        // Ranges and proposal must be ready before the base class call, because DoDataExchange
        // shows rows made from them. If the record, model or sample is missing, the window opens
        // without captions.
        m_ranges = EqualWidthRangesOf(*m_pModel, *m_pSample);
        // A built record keeps its settings and grouping; otherwise the
        // proposal starts again from the data set (the caller has made sure
        // there is one).
        ProposeEqualWidthIntervals(*m_pCellRec, *m_pModel, *m_pSample);
    }
    CDialog::OnInitDialog();
    CenterWindow();
    if (!ready) return true;
    for (const ConfigGridRow& r : EqualWidthConfigRows(*m_pCellRec, m_ranges, Continuous())) {
        m_grid->SetCellCaption(r.row, kLabelCol, QStr(r.label));
        m_grid->SetCellAlignment(r.row, kLabelCol, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->FitColWidth(kLabelCol);
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    m_grid->setFocus();
    return true;
}

// Every row only shows: the ranges, and the record's first endpoint, width
// and number of intervals (which their value entries change in the record at
// once) with the last endpoint and the intervals lost that follow from them.
void CEqualWidthChiSquareConfigDlg::DoDataExchange(CDataExchange& dx) {
    // Writes an empty text where a value has fewer than three parts, so a row that goes from three
    // parts to one loses its old exponent mark and exponent.
    if (!m_pCellRec) return;
    for (const ConfigGridRow& r : EqualWidthConfigRows(*m_pCellRec, m_ranges, Continuous()))
        for (size_t i = 0; i < 3; ++i)
            dx.ShowGridText(IDC_GRID, r.row, kValueCol + int(i),
                            i < r.value.size() ? QStr(r.value[i]) : QString());
    // A value wider than its column (90,453.95500) widens it, and the grid.
    if (dx.m_bSaveAndValidate) return;
    const double before = m_grid->ColWidth(kValueCol);
    m_grid->FitColWidth(kValueCol);
    if (m_grid->ColWidth(kValueCol) != before) m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
}

// Opens the entry window for one value and applies the answer to the record. Returns false, with
// the grid not shown again, for a row that cannot be edited, a cancelled window or a value that
// ApplyConfigEdit refuses.
bool CEqualWidthChiSquareConfigDlg::EditRow(int row) {
    if (!m_pCellRec || row < RowFirst || row > RowIntervals) return false;
    // The row number is used directly as the ConfigEdit value, so the rows from RowFirst to
    // RowIntervals and the enumerators must keep the same numbers.
    const auto edit = ConfigEdit(row);
    const bool continuous = Continuous();
    ConfigGridRow shown;
    for (const ConfigGridRow& r : EqualWidthConfigRows(*m_pCellRec, m_ranges, continuous))
        if (r.row == row) shown = r;
    const EntryBounds bounds = ConfigEditBounds(*m_pCellRec, edit, m_ranges, continuous);
    const double current = edit == ConfigEdit::First   ? m_pCellRec->m_first
                           : edit == ConfigEdit::Width ? m_pCellRec->m_width
                                                       : double(m_pCellRec->m_intervals);
    double value = 0;
    // The number of intervals is whole even for continuous data, so it goes to the integer window;
    // for discrete data the first endpoint and the width go there too.
    if (continuous && edit != ConfigEdit::Intervals) {
        CEnterValueDlg dlg(this);
        dlg.m_strLabel = QStr(shown.label);
        dlg.m_strMantissa = shown.value.size() > 0 ? QStr(shown.value[0]) : QString();
        dlg.m_strExpMark = shown.value.size() > 1 ? QStr(shown.value[1]) : QString();
        dlg.m_strExponent = shown.value.size() > 2 ? QStr(shown.value[2]) : QString();
        dlg.m_value = current;
        dlg.m_lower = bounds.lower;
        dlg.m_bLowerStrict = bounds.lowerStrict;
        dlg.m_upper = bounds.upper;
        dlg.m_bUpperStrict = bounds.upperStrict;
        if (dlg.DoModal() != IDOK) return false;
        value = dlg.m_value;
    } else {
        CEnterIntegerDlg dlg(this);
        dlg.m_strLabel = QStr(shown.label);
        dlg.m_strValue = shown.value.empty() ? QString() : QStr(shown.value[0]);
        dlg.m_nValue = IntegerBound(current);
        dlg.m_nLower = IntegerBound(bounds.lower);
        dlg.m_bLowerStrict = bounds.lowerStrict;
        dlg.m_nUpper = IntegerBound(bounds.upper);
        dlg.m_bUpperStrict = bounds.upperStrict;
        if (dlg.DoModal() != IDOK) return false;
        value = dlg.m_nValue;
    }
    if (!ApplyConfigEdit(*m_pCellRec, edit, value, m_ranges, continuous)) return false;
    UpdateData(false, {IDC_GRID});
    return true;
}

// Leaves a built record alone. This protects a grouping accepted in the cells window, since Accept
// calls Build again and would otherwise make the cells anew.
void CEqualWidthChiSquareConfigDlg::Build() {
    if (!m_pCellRec || !m_pModel || !m_pSample || m_pCellRec->m_computed == 1) return;
    CWaitCursor wait;
    BuildEqualWidthCells(*m_pCellRec, *m_pModel, *m_pSample);
}

void CEqualWidthChiSquareConfigDlg::OnViewCells() {
    if (!m_pCellRec) return;
    // The cells window takes its grouping from the record when it opens, so the cells must be
    // built by then.
    Build();
    CChiSquareCellsDlg cells(this);
    cells.m_pCellRec = m_pCellRec;
    cells.m_bContinuous = Continuous() ? 1 : 0;
    if (cells.DoModal() == IDOK) UpdateData(false, {IDC_GRID});
}

void CEqualWidthChiSquareConfigDlg::OnOK() {
    // Covers the user who accepts without viewing the cells: the statistic is computed from the
    // record after this window closes.
    Build();
    EndDialog(IDOK);
}

// ============================================================ cells

CChiSquareCellsDlg::CChiSquareCellsDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Equal-Width Chi-Square Test Cell Management"));
    SetHelpTopic(kHelpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_FRAME, QString());
    m_grid = b.Add(IDC_GRID, new GridCtrl, 1);
    m_grid->SetCols(kCols);
    // Makes the heading rows alone; FillGrid adds the rows for the cells once the grouping is
    // known.
    m_grid->SetRows(kFirstCellRow - 1);
    m_grid->SetReadOnly(true);
    m_grid->SetArrowPointer(true);
    const double widths[kCols] = {9, 9, 2, 3, 7, 10, 2, 3, 2, 17, 2, 3};
    for (int c = 1; c <= kCols; ++c)
        m_grid->SetColWidth(c, widths[c - 1]);
    for (const ChiSquareCellHeading& h : kChiSquareCellHeadings) {
        m_grid->SetCellCaption(h.row, h.col, QString::fromUtf8(h.text));
        if (h.cols > 1) m_grid->SetCellSpan(h.row, h.col, 1, h.cols);
        m_grid->SetCellAlignment(h.row, h.col, Qt::AlignCenter);
    }
    m_grid->SetBlockBorder({2, 1, 2, kCols}, BorderBottom);
    m_grid->SetRowHeight(3, 3);
    m_grid->setMinimumSize(m_grid->FullSize().width() + 48, 320);
    b.End();
    b.Buttons({{IDC_MERGE, QStringLiteral("Merge with Next")},
               {IDC_SEPARATE, QStringLiteral("Separate")},
               {IDC_UNDO_ALL, QStringLiteral("Undo All Merging")},
               {IDC_PRINT, QStringLiteral("Print")},
               {IDC_COPY, QStringLiteral("Copy")},
               IDHELP,
               IDOK,
               IDCANCEL});
    OnCommandId(IDC_MERGE, [this] { OnMergeWithNext(); });
    OnCommandId(IDC_SEPARATE, [this] { OnSeparate(); });
    OnCommandId(IDC_UNDO_ALL, [this] { OnUndoAllMerging(); });
    OnCommandId(IDC_PRINT, [this] { OnPrint(); });
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    connect(m_grid, &GridCtrl::ActiveRowChanged, this, [this](int row) { OnSelectRow(row); });
}

bool CChiSquareCellsDlg::OnInitDialog() {
    // A working copy: the buttons change it, and the record is not given the new grouping before
    // OnOK. It is taken ahead of the base class call because DoDataExchange reads it.
    if (m_pCellRec) m_grouping = GroupingOf(*m_pCellRec);
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_pCellRec) return true;
    m_grid->SetRowSelection(true);
    FillGrid();
    return true;
}

// The rows of the working grouping only show; the buttons change it.
void CChiSquareCellsDlg::DoDataExchange(CDataExchange& dx) {
    if (!m_pCellRec) return;
    // The row limit covers an exchange that comes before FillGrid has added rows. The grid then
    // ends at row kFirstCellRow - 1, so the test already fails for cell 0 and no text is written.
    for (int cell = 0; cell < m_grouping.cells && kFirstCellRow + cell <= m_grid->Rows(); ++cell) {
        const std::vector<std::string> texts =
            CellRowTexts(*m_pCellRec, m_grouping, cell, m_bContinuous != 0);
        for (int c = 1; c <= kCols && size_t(c) <= texts.size(); ++c)
            dx.ShowGridText(IDC_GRID, kFirstCellRow + cell, c, QStr(texts[size_t(c - 1)]));
    }
}

void CChiSquareCellsDlg::AlignCellRows(int fromCell, int toCell) {
    for (int cell = fromCell; cell <= toCell; ++cell)
        // Mantissas and counts stand right against their exponents.
        for (int c : {2, 5, 6, 10})
            m_grid->SetCellAlignment(kFirstCellRow + cell, c, Qt::AlignRight | Qt::AlignVCenter);
}

void CChiSquareCellsDlg::FillGrid() {
    m_grid->SetRedraw(false);
    // Cell 0 stands in row kFirstCellRow, so 10 cells end in row kFirstCellRow + 9, the count set
    // here. The rows must exist before ShowCellRows, as the exchange skips cells past the last
    // row.
    m_grid->SetRows(m_grouping.cells + kFirstCellRow - 1);
    AlignCellRows(0, m_grouping.cells - 1);
    ShowCellRows();
    m_grid->SetRedraw(true);
    SelectCell(0);
}

void CChiSquareCellsDlg::ShowCellRows() {
    UpdateData(false, {IDC_GRID});
    // An endpoint such as 3,235.00000 is read whole, and the window opens
    // wide enough for the grid.
    for (int c = 1; c <= kCols; ++c)
        m_grid->FitColWidth(c);
    m_grid->setMinimumWidth(m_grid->FullSize().width() + 48);
}

// Moves the grid and the grouping together. If the grid reports the move, OnSelectRow stores the
// same number again, because it takes kFirstCellRow off the row that was set here.
void CChiSquareCellsDlg::SelectCell(int cell) {
    m_grid->SetActiveCell(kFirstCellRow + cell, 1);
    m_grouping.selected = cell;
    UpdateButtons();
}

// Turns a grid row into a cell number. A heading row gives a negative number, so code that uses
// the selection has to expect one, as OnPrint does.
void CChiSquareCellsDlg::OnSelectRow(int row) {
    if (row <= 0) return;
    m_grouping.selected = row - kFirstCellRow;
    UpdateButtons();
}

void CChiSquareCellsDlg::UpdateButtons() {
    if (!m_pCellRec) return;
    const CellButtons b = CellButtonsFor(m_grouping, m_pCellRec->m_intervals);
    GetDlgItem<QPushButton>(IDC_MERGE)->setEnabled(b.merge);
    GetDlgItem<QPushButton>(IDC_SEPARATE)->setEnabled(b.separate);
    GetDlgItem<QPushButton>(IDC_UNDO_ALL)->setEnabled(b.undoAll);
}

void CChiSquareCellsDlg::OnMergeWithNext() {
    // Asks the button rule again, so the command does nothing when no merge is possible, however
    // it was sent.
    if (!m_pCellRec || !CellButtonsFor(m_grouping, m_pCellRec->m_intervals).merge) return;
    // Kept aside because deleting a row may move the active row, and OnSelectRow would then change
    // m_grouping.selected.
    const int s = m_grouping.selected;
    const bool atMinimum = MergeWithNext(m_grouping, m_pCellRec->m_minIntervals);
    // The selected cell takes in the next one, whose row goes: with cell 2 selected, row
    // kFirstCellRow + 3 is deleted. The rows then match the cells of the grouping again.
    m_grid->DeleteRows(kFirstCellRow + s + 1);
    ShowCellRows();
    SelectCell(s);
    // Comes last, so the grid already shows the merge that reached the minimum when the message
    // appears.
    if (atMinimum) MessageBoxText(this, QStr(MinimumCellsReached()), MsgIcon::Warning);
}

void CChiSquareCellsDlg::OnSeparate() {
    if (!m_pCellRec || !CellButtonsFor(m_grouping, m_pCellRec->m_intervals).separate) return;
    const int s = m_grouping.selected;
    SeparateCell(m_grouping);
    // Makes room below the selected cell for the part split off. The new row has no alignment yet,
    // so it alone is aligned before the texts are written.
    m_grid->InsertRows(kFirstCellRow + s + 1);
    AlignCellRows(s + 1, s + 1);
    ShowCellRows();
    SelectCell(s);
}

void CChiSquareCellsDlg::OnUndoAllMerging() {
    if (!m_pCellRec) return;
    UndoAllMerging(m_grouping, m_pCellRec->m_intervals);
    // Undoing can add many cells at once, so the grid is filled anew instead of row by row; this
    // also selects the first cell.
    FillGrid();
}

void CChiSquareCellsDlg::OnOK() {
    if (!m_pCellRec) return;
    // A grouping with too few cells for the model is refused, and the window stays open so the
    // user can separate cells and try again.
    if (!AcceptGrouping(*m_pCellRec, m_grouping)) {
        MessageBoxText(this, QStr(TooFewCellsForModel(m_pCellRec->m_minIntervals)), MsgIcon::Warning);
        return;
    }
    EndDialog(IDOK);
}

void CChiSquareCellsDlg::OnPrint() {
    // The grid prints in its normal mode, then selects rows again.
    QPrinter printer(QPrinter::HighResolution);
    // Saved because switching row selection off and on may move the active row. A negative number,
    // left by a heading row, is not restored.
    const int selected = m_grouping.selected;
    m_grid->SetRowSelection(false);
    PrintGridWithMargins(this, *m_grid, printer);
    m_grid->SetRowSelection(true);
    if (selected >= 0) SelectCell(selected);
}

void CChiSquareCellsDlg::OnCopy() {
    // The headings and the cells of the grouping shown, in the spreadsheet
    // form of every table copy.
    if (!m_pCellRec) return;
    // Made from the record and the working grouping and not read from the grid. The copied block
    // runs from row 1, column 1 to the last row and column.
    const ReportTable t = ChiSquareCellsTable(*m_pCellRec, m_grouping, m_bContinuous != 0);
    Ui().SetClipboardText(QStr(TableCopyText(t, {1, 1, t.Rows(), t.Cols()})));
}

// ============================================================ the test run

bool EqualWidthTestRun::Prepare(QWidget* owner, CDataFullDoc* doc, int modelIndex, const uCModel& model,
                                const uCSample& sample) {
    // Created once and kept between runs, so a second Apply for the same model finds its settings
    // and grouping again.
    if (!m_rec) m_rec = std::make_unique<CChiSquareCellRec>();
    // For another model the built cells no longer hold. Clearing m_computed makes the proposal
    // start again and not keep the former model's intervals.
    if (modelIndex != m_rec->m_modelIndex) {
        m_rec->m_computed = 0;
        m_rec->m_modelIndex = modelIndex;
    }
    // Tried before the window opens, so a failure gives a message and no window. The configuration
    // dialog proposes again when it opens, on the same record.
    if (!ProposeEqualWidthIntervals(*m_rec, model, sample)) {
        MessageBoxText(owner, QStr(NoEqualWidthProposal()), MsgIcon::Warning);
        return false;
    }
    CEqualWidthChiSquareConfigDlg config(owner);
    config.m_pDoc = doc;
    config.m_pModel = &model;
    config.m_pSample = &sample;
    config.m_pCellRec = m_rec.get();
    if (config.DoModal() != IDOK) return false;
    bool valid = false;
    {
        // The inner block ends the life of the progress window before the warning below can
        // appear.
        CTaskProgressDlg progress(nullptr);
        progress.Start(owner, 1);
        valid = ComputeEqualWidthStatistic(*m_rec);
        progress.Step();
        progress.DestroyWindow();
    }
    if (!valid) MessageBoxText(owner, QStr(InvalidCellGrouping()), MsgIcon::Warning);
    return valid;
}

CTableDlg* EqualWidthTestRun::Run(QWidget* owner, CDataFullDoc* doc, int modelIndex, const uCModel& model,
                                  uCSample& sample, GofLayout layout, int ownerCode,
                                  const TableOpener& open) {
    if (!Prepare(owner, doc, modelIndex, model, sample)) return nullptr;
    const CChiSquareCellRec& rec = *m_rec;
    // The caller supplies the function that opens the table, so this run does not depend on the
    // dialog that started it.
    CTableDlg* t = open(EqualWidthResultSpec(ownerCode), [&](const ReportTexts& texts) {
        return FillEqualWidthTable(model, sample, rec, layout, texts);
    });
    if (!t) return nullptr;
    // Titles and notes run on over the empty cells to their right.
    t->SetTextOverflow(true);
    // Overflow is switched on after the table has been opened, so the grid is refreshed for the
    // titles to show in full.
    t->RefreshGrid();
    return t;
}

// ============================================================ discrete dialogs

CGoodnessOfFitDiscreteDlgBase::CGoodnessOfFitDiscreteDlgBase(QWidget* parent, int helpTopic, int ownerCode,
                                                             GofLayout layout)
    : CElementOptionsDlg(parent, IDD), m_nOwnerCode(ownerCode), m_layout(layout) {
    setWindowTitle(QStringLiteral("Options for Goodness-of-Fit Tests"));
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    b.BeginGroup(IDC_TESTS_GROUP, QStringLiteral("Goodness-of-Fit Tests"));
    b.Radio(IDC_CHI_SQUARE, QStringLiteral("Chi-Square Test"));
    b.End();
    b.BeginGroup(IDC_MODEL_GROUP, QStringLiteral("Model for Tests"));
    b.Combo(IDC_MODEL);
    b.End();
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, {IDC_DONE, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
}

// This dialog and the next share the behaviour of their base class and differ in help topic, owner
// code and table layout.
CGoodnessOfFitOptionsAdvDiscreteDlg::CGoodnessOfFitOptionsAdvDiscreteDlg(QWidget* parent)
    : CGoodnessOfFitDiscreteDlgBase(parent, kHelpTopic, OwnerCode::GofTestsAdvancedDiscrete,
                                    GofLayout::Advanced) {}

CGoodnessOfFitOptionsDiscreteDlg::CGoodnessOfFitOptionsDiscreteDlg(QWidget* parent)
    : CGoodnessOfFitDiscreteDlgBase(parent, kHelpTopic, OwnerCode::GofTestsDiscrete, GofLayout::Standard) {}

QComboBox* CGoodnessOfFitDiscreteDlgBase::ModelCombo() const {
    return GetDlgItem<QComboBox>(IDC_MODEL);
}

bool CGoodnessOfFitDiscreteDlgBase::OnInitDialog() {
    m_bChiSquare = 1;
    m_nResultKind = 0;
    // Forgets the record of an earlier opening, because the record knows its model by index alone
    // and that index may now mean another model.
    m_equalWidth.Reset();
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    m_nModel = FillModelCombo(*ModelCombo(), m_pElement);
    // The combo was filled after the base class call, so the chosen row has to be sent to it here.
    UpdateData(false, {IDC_MODEL});
    return true;
}

void CGoodnessOfFitDiscreteDlgBase::DoDataExchange(CDataExchange& dx) {
    dx.Check(IDC_CHI_SQUARE, m_bChiSquare);
    dx.ComboIndex(IDC_MODEL, m_nModel);
}

bool CGoodnessOfFitDiscreteDlgBase::OnApply() {
    // Checked before the controls are read: with no element, no sample or no observations, Apply
    // ends without a message.
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return false;
    if (!UpdateData(true)) return false;
    if (m_nModel < 0 || size_t(m_nModel) >= m_pElement->m_children.size()) return false;
    uCModel* model = m_pElement->m_children[size_t(m_nModel)].get();
    if (!model) return false;
    // Hands over this dialog's own OpenTable, so the table is opened by the dialog although
    // EqualWidthTestRun decides when and with what.
    CTableDlg* t = m_equalWidth.Run(
        this, m_pDoc, m_nModel, *model, *m_pElement->m_pSample, m_layout, m_nOwnerCode,
        [this](const ResultSpec& spec, const TableBuilder& build) { return OpenTable(spec, build); });
    if (!t) return false;
    // Reached when a table has opened; a cancelled configuration or an invalid grouping leaves the
    // former value.
    m_nResultKind = int(GofTest::EqualWidth);
    return true;
}

} // namespace kv
