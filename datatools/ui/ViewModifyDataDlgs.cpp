/*
 * Lists, transforms or cuts down the data set of the current element. The main dialog copies the
 * values into a modal child dialog, which works on its own data and hands back a result only when
 * it ends with IDOK. That result goes to ReplaceData, which checks it, settles whether it counts
 * as whole numbers, puts it into the element and opens a summary table. The input members of both
 * child dialogs must be filled before DoModal, because their OnInitDialog starts from them.
 * Cancelling a child dialog leaves the element as it was.
 */
#include "datatools/ui/ViewModifyDataDlgs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/DataValues.h"
#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "app/ui/App.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/EngineContext.h"
#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "datatools/DataSummaryReport.h"
#include "datatools/ui/DataSummaryDlgs.h"
#include "datatools/ui/EnterNumbers.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// The button texts of the transformations, in the order of Transform.
struct TransformButton {
    Transform t;
    int id;
    // Plain ASCII, converted with fromLatin1 when the button is made.
    const char* text;
};
// The order carries meaning twice. ButtonId uses the Transform value as the index, and the dialog
// lays the entries out as four rows of four. Index 9, in the third row and second column, is
// therefore Log10. An entry moved here without the same move in the enum would give ButtonId the
// wrong button.
constexpr TransformButton kTransformButtons[kTransformCount] = {
    {Transform::Add, CTransformationDlg::IDC_ADD, "+"},
    {Transform::Subtract, CTransformationDlg::IDC_SUBTRACT, "-"},
    {Transform::Multiply, CTransformationDlg::IDC_MULTIPLY, "*"},
    {Transform::Divide, CTransformationDlg::IDC_DIVIDE, "/"},
    {Transform::Reciprocal, CTransformationDlg::IDC_RECIPROCAL, "1 / x"},
    {Transform::Square, CTransformationDlg::IDC_SQUARE, "x^2"},
    {Transform::Exp, CTransformationDlg::IDC_EXP, "e^x"},
    {Transform::Pow10, CTransformationDlg::IDC_POW10, "10^x"},
    {Transform::Ln, CTransformationDlg::IDC_LN, "ln x"},
    {Transform::Log10, CTransformationDlg::IDC_LOG, "log x"},
    {Transform::Sqrt, CTransformationDlg::IDC_SQRT, "SQRT"},
    {Transform::Unit, CTransformationDlg::IDC_UNIT, "UNIT"},
    {Transform::Int, CTransformationDlg::IDC_INT, "INT"},
    {Transform::Real, CTransformationDlg::IDC_REAL, "REAL"},
    {Transform::Diff, CTransformationDlg::IDC_DIFF, "DIFF"},
    {Transform::Min, CTransformationDlg::IDC_MIN, "MIN"},
};

int ToInt(double x) {
    return static_cast<int>(std::clamp(x, -kDataMaxInteger, kDataMaxInteger));
}

// Widths of a value grid: a narrow margin, the label column, and the three
// cells of a value (mantissa, marker, exponent) from each of valueCols.
void SizeValueColumns(GridCtrl& grid, double labelWidth, std::initializer_list<int> valueCols) {
    grid.SetColWidth(1, 1);
    grid.SetColWidth(2, labelWidth);
    // Each entry names the first of three columns: {3, 6} sizes columns 3 to 5 and 6 to 8, which
    // fills the eight-column grid of the subset dialog.
    for (int col : valueCols) {
        grid.SetColWidth(col, 14);
        grid.SetColWidth(col + 1, 2);
        grid.SetColWidth(col + 2, 4);
    }
}

// For DoDataExchange: a text into the first of three cells, the other two blank.
void ShowInFirstCell(CDataExchange& dx, int id, int row, int col, const QString& text) {
    // The two neighbours are blanked because the same cells may still hold the marker and exponent
    // of a real value, for instance after the subset dialog changes from data values to positions.
    dx.ShowGridText(id, row, col, text);
    dx.ShowGridText(id, row, col + 1, QString());
    dx.ShowGridText(id, row, col + 2, QString());
}

// For DoDataExchange: a count or a position into three cells.
void ShowCount(CDataExchange& dx, int id, int row, int col, int count) {
    ShowInFirstCell(dx, id, row, col, WholeText(count));
}

// For DoDataExchange: a value into three cells, a whole number in the first
// (integer mode) or the three texts of FormatRealParts.
void ShowModeValue(CDataExchange& dx, int id, int row, int col, double value, bool integerMode) {
    // The value is rounded before ToInt, which only truncates: a stored 2.9999999 would otherwise
    // show as 2.
    if (integerMode)
        ShowCount(dx, id, row, col, ToInt(NearestWhole(value)));
    else
        dx.ShowGridValue(id, row, col, value);
}

} // namespace

// ============================================================ transformations

int CTransformationDlg::ButtonId(Transform t) {
    // Direct indexing, valid only while the table follows the order of Transform.
    return kTransformButtons[static_cast<int>(t)].id;
}

CTransformationDlg::CTransformationDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Perform a Transformation"));
    SetHelpTopic(HelpTopic::Transformation);
    CDialogBuilder b(this);
    b.BeginGroup(0, QStringLiteral("Data-Value Transformation"));
    m_grid = b.Add(IDC_RANGE_GRID, MakeValueGrid(nullptr, 4, 5));
    SizeValueColumns(*m_grid, 18, {3});
    m_grid->SetCellCaption(1, 2, QStringLiteral("Range"));
    m_grid->SetCellCaption(1, 3, QStringLiteral("Value"));
    m_grid->SetCellCaption(2, 2, QStringLiteral("Number of values"));
    m_grid->SetCellCaption(3, 2, QStringLiteral("Minimum value"));
    m_grid->SetCellCaption(4, 2, QStringLiteral("Maximum value"));
    m_grid->setFixedSize(m_grid->FullSize() + QSize(4, 4));
    for (int row = 0; row < 4; ++row) {
        b.BeginRow();
        for (int k = 0; k < 4; ++k) {
            // Maps the layout to the table: row 1, column 2 (both from 0) gives entry 6. The table
            // needs at least 16 entries for this loop.
            const TransformButton& tb = kTransformButtons[row * 4 + k];
            b.Button(tb.id, QString::fromLatin1(tb.text));
            // The transformation is copied into the handler, so each button keeps its own.
            OnCommandId(tb.id, [this, t = tb.t] { OnTransform(t); });
        }
        b.End();
    }
    b.End();
    b.Buttons({IDOK, IDCANCEL, IDHELP});
}

bool CTransformationDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nKindChange = 0;
    // Built from the members the caller filled in. Using emplace also discards the engine of an
    // earlier run, so reopening the dialog starts from the given values and not from old
    // transformations.
    m_engine.emplace(m_values, m_bIntegerMode != 0, m_min, m_max);
    UpdateRange();
    return true;
}

// An exchange that comes before OnInitDialog has built the engine finds nothing to show and leaves
// the grid alone.
void CTransformationDlg::DoDataExchange(CDataExchange& dx) {
    // The grid only shows the number of values and their extremes.
    if (!m_engine) return;
    const TransformationEngine& e = *m_engine;
    // Count, extremes and integer mode come from the engine. The members m_min, m_max and
    // m_bIntegerMode keep the caller's values until OK and would be out of date after the first
    // transformation.
    ShowCount(dx, IDC_RANGE_GRID, 2, 3, e.Count());
    ShowModeValue(dx, IDC_RANGE_GRID, 3, 3, e.Min(), e.IntegerMode());
    ShowModeValue(dx, IDC_RANGE_GRID, 4, 3, e.Max(), e.IntegerMode());
}

void CTransformationDlg::UpdateRange() {
    UpdateData(false, {IDC_RANGE_GRID});
    // Which transformations are possible is asked again after every step, as it can change with
    // the values. Needs an existing engine; both callers make sure of that.
    const auto on = m_engine->Availability();
    for (const TransformButton& tb : kTransformButtons)
        GetDlgItem<QPushButton>(tb.id)->setEnabled(on[static_cast<size_t>(tb.t)]);
    GetStatusTextSink().ClearStatusText();
}

// Returns false when no operand was entered, and the caller must then not apply anything.
bool CTransformationDlg::AskOperand(const OperandRequest& r, double* value) {
    const QString label = QString::fromLatin1(r.label);
    // An inclusive request takes a whole number between the bounds. Otherwise a real number is
    // asked for, with a 1 after each bound where the subset dialog passes 0 for ends that may
    // themselves be chosen.
    if (r.inclusive) {
        int n = 0;
        if (!EnterWhole(this, label, ToInt(r.start), ToInt(r.lower), ToInt(r.upper), &n)) return false;
        *value = n;
        return true;
    }
    return EnterReal(this, label, r.start, {r.lower, 1, r.upper, 1}, value);
}

void CTransformationDlg::OnTransform(Transform t) {
    // The engine is asked again here, so the rule holds even if this is reached other than through
    // an enabled button.
    if (!m_engine || !m_engine->IsAvailable(t)) return;
    const OperandRequest request = m_engine->Operand(t);
    double operand = 0.0;
    // A cancelled operand leaves the values as they are.
    if (request.needed && !AskOperand(request, &operand)) return;
    StatusTextSink& status = GetStatusTextSink();
    if (t != Transform::Real) status.SetStatusText(56022_sid);
    // Two outcomes get a message of their own; the status text is cleared before each so that it
    // does not stand behind the message box. All outcomes then reach UpdateRange, which refreshes
    // the grid and the buttons and clears the status text.
    switch (m_engine->Apply(t, operand)) {
    case TransformStatus::NegativeForSqrt:
        status.ClearStatusText();
        MessageBoxText(this,
                       QStringLiteral("It is not possible to take the square root of a negative number."),
                       MsgIcon::Information);
        break;
    case TransformStatus::NegativeForUnit:
        status.ClearStatusText();
        MessageBoxText(this, QStringLiteral("This transformation requires the data to be non-negative."),
                       MsgIcon::Information);
        break;
    default:
        break;
    }
    UpdateRange();
}

void CTransformationDlg::OnOK() {
    // Values that are no longer a data set stay here: the user can go on
    // transforming or cancel.
    if (m_engine->Check().status != DataCheck::Ok) {
        MessageBoxId(this, 50181_sid, MsgIcon::Warning);
        return;
    }
    // Results are copied out only after the check has passed. On Cancel the caller therefore still
    // finds its own input in these members.
    m_values = m_engine->Values();
    m_bIntegerMode = m_engine->IntegerMode() ? 1 : 0;
    // Tells ReplaceData later how the transformations affected the kind of the data.
    m_nKindChange = static_cast<int>(m_engine->LastKindChange());
    m_min = m_engine->Min();
    m_max = m_engine->Max();
    EndDialog(IDOK);
}

// ============================================================ subsets

CCreateSubsetDlg::CCreateSubsetDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Create a Subset"));
    SetHelpTopic(HelpTopic::CreateSubset);
    CDialogBuilder b(this);
    // Rows 3 to 5 hold the count and the two extremes, once for the available values and once for
    // the selected ones.
    m_info = b.Add(IDC_INFO_GRID, MakeValueGrid(nullptr, 5, 8));
    SizeValueColumns(*m_info, 18, {3, 6});
    m_info->SetCellCaption(1, 3, QStringLiteral("Available"));
    m_info->SetCellCaption(1, 6, QStringLiteral("Selected"));
    m_info->SetCellCaption(3, 2, QStringLiteral("Number of values"));
    m_info->SetCellCaption(4, 2, QStringLiteral("Values range from"));
    m_info->SetCellCaption(5, 2, QStringLiteral("through"));
    m_info->setFixedSize(m_info->FullSize() + QSize(4, 4));
    b.BeginGroup(0, QStringLiteral("Selection Method"));
    b.Radio(IDC_BY_VALUE, QStringLiteral("Data Value"));
    b.Radio(IDC_BY_UNSORTED, QStringLiteral("Position in Unsorted Data"));
    b.Radio(IDC_BY_SORTED, QStringLiteral("Position in Sorted Data"));
    b.End();
    b.BeginGroup(0, QStringLiteral("Selection Range"));
    m_range = b.Add(IDC_RANGE_GRID, MakeValueGrid(nullptr, 3, 6));
    SizeValueColumns(*m_range, 12, {3});
    // Column 6 holds the entry buttons of the two bounds.
    m_range->SetColWidth(6, 3);
    m_range->SetCellCaption(1, 3, QStringLiteral("Bound"));
    m_range->SetCellCaption(2, 2, RangeLabel(2));
    m_range->SetCellCaption(3, 2, RangeLabel(3));
    AddValueButton(*m_range, 2, 6);
    AddValueButton(*m_range, 3, 6);
    m_range->setFixedSize(m_range->FullSize() + QSize(4, 4));
    b.Button(IDC_SUBSET_APPLY, QStringLiteral("Apply"));
    b.End();
    // There is no OK button: a successful Apply is what ends this dialog with IDOK.
    b.Buttons({IDCANCEL, IDHELP});
    OnCommandId(IDC_SUBSET_APPLY, [this] { OnApply(); });
    // The order matters, because the index k becomes m_nMethod, which is exchanged as the radio
    // index and cast to SubsetMethod.
    const int ids[] = {IDC_BY_VALUE, IDC_BY_UNSORTED, IDC_BY_SORTED};
    for (int k = 0; k < 3; ++k)
        connect(GetDlgItem<QRadioButton>(ids[k]), &QRadioButton::clicked, this, [this, k] { OnMethod(k); });
    // Only the row matters: 2 is the lower bound, 3 the upper.
    connect(m_range, &GridCtrl::ButtonClicked, this, [this](int, int row) { OnRangeButtonClicked(row); });
}

QString CCreateSubsetDlg::RangeLabel(int row) {
    return row == 2 ? QStringLiteral("Select from") : QStringLiteral("through");
}

void CCreateSubsetDlg::DoDataExchange(CDataExchange& dx) {
    dx.Radio(IDC_BY_VALUE, m_nMethod);
    // The grids only show: the values available, the subset the range
    // selects, and the range's bounds (entered through the buttons).
    const bool integer = m_bIntegerMode != 0;
    ShowCount(dx, IDC_INFO_GRID, 3, 3, Count());
    if (Count() > 0) {
        ShowModeValue(dx, IDC_INFO_GRID, 4, 3, m_sorted.front(), integer);
        ShowModeValue(dx, IDC_INFO_GRID, 5, 3, m_sorted.back(), integer);
    }
    // Both ends belong to the selection, so positions 3 to 10 are 8 values. For an empty data set
    // the range is 1 to 0, which gives 0.
    ShowCount(dx, IDC_INFO_GRID, 3, 6, m_nLast - m_nFirst + 1);
    // Positions in the unsorted data do not index m_sorted, so no extremes can be read from it and
    // the cells show "n/a". The same happens for an empty data set, whose first position exceeds
    // its last.
    const bool rangeValues = m_nMethod != static_cast<int>(SubsetMethod::UnsortedPosition) && 1 <= m_nFirst &&
                             m_nFirst <= m_nLast && m_nLast <= Count();
    for (int row : {4, 5}) {
        if (rangeValues)
            ShowModeValue(dx, IDC_INFO_GRID, row, 6,
                          m_sorted[static_cast<size_t>((row == 4 ? m_nFirst : m_nLast) - 1)], integer);
        else
            ShowInFirstCell(dx, IDC_INFO_GRID, row, 6, QStringLiteral("n/a"));
    }
    if (Count() == 0) return;
    // By value, the grid shows the bounds as typed, which need not be values of the data set; the
    // positions found from them appear only through the information grid.
    if (m_nMethod == static_cast<int>(SubsetMethod::DataValue)) {
        ShowModeValue(dx, IDC_RANGE_GRID, 2, 3, m_dFrom, integer);
        ShowModeValue(dx, IDC_RANGE_GRID, 3, 3, m_dThrough, integer);
    } else {
        ShowCount(dx, IDC_RANGE_GRID, 2, 3, m_nFirst);
        ShowCount(dx, IDC_RANGE_GRID, 3, 3, m_nLast);
    }
}

bool CCreateSubsetDlg::OnInitDialog() {
    m_nMethod = static_cast<int>(SubsetMethod::DataValue);
    m_subset.clear();
    // The range is set before the base class initialises the dialog, and takes its bounds from
    // m_sorted.
    ResetRange();
    CDialog::OnInitDialog();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CCreateSubsetDlg::OnMethod(int method) {
    m_nMethod = method;
    // The old range cannot be carried over: position 3 names different values in sorted and in
    // unsorted data. Each method thus begins with the full data set selected.
    ResetRange();
    UpdateData(false, {IDC_BY_VALUE, IDC_INFO_GRID, IDC_RANGE_GRID});
}

// Selects everything. An empty data set gives first 1 and last 0, the range that the exchange
// counts as no values.
void CCreateSubsetDlg::ResetRange() {
    m_nFirst = 1;
    m_nLast = Count();
    m_dFrom = Count() > 0 ? m_sorted.front() : 0.0;
    m_dThrough = Count() > 0 ? m_sorted.back() : 0.0;
}

void CCreateSubsetDlg::OnRangeButtonClicked(int row) {
    if (Count() == 0 || (row != 2 && row != 3)) return;
    const bool from = row == 2;
    const QString label = RangeLabel(row);
    // Positions count from 1, vector indices from 0.
    const auto v = [this](int k) { return m_sorted[static_cast<size_t>(k - 1)]; };
    // Each bound is limited by the other: the lower runs from 1 to m_nLast, the upper from
    // m_nFirst to the count. The range can therefore never turn round or become empty.
    if (m_nMethod != static_cast<int>(SubsetMethod::DataValue)) {
        int position = from ? m_nFirst : m_nLast;
        if (!EnterWhole(this, label, position, from ? 1 : m_nFirst, from ? m_nLast : Count(), &position))
            return;
        (from ? m_nFirst : m_nLast) = position;
        UpdateData(false, {IDC_INFO_GRID, IDC_RANGE_GRID});
        return;
    }
    // By value: the ends of the allowed range are values of the data set.
    const double lower = from ? v(1) : v(m_nFirst);
    const double upper = from ? v(m_nLast) : v(Count());
    // The entry starts at the data value that ends the selection, not at the bound typed before:
    // after a typed 3 that selected from 4, it offers 4.
    double x = from ? v(m_nFirst) : v(m_nLast);
    if (m_bIntegerMode) {
        int n = 0;
        if (!EnterWhole(this, label, ToInt(NearestWhole(x)), ToInt(NearestWhole(lower)),
                        ToInt(NearestWhole(upper)), &n))
            return;
        x = n;
    } else if (!EnterReal(this, label, x, {lower, 0, upper, 0}, &x)) {
        return;
    }
    // The typed bound is kept for display and turned into a position for the selection. With 1, 2,
    // 4, 7, 9 and the bounds 3 and 8, the positions are 3 and 4, so two values are chosen, and the
    // information grid shows 4 through 7.
    if (from) {
        m_nFirst = FirstPositionAtLeast(m_sorted, x);
        m_dFrom = x;
    } else {
        m_nLast = LastPositionAtMost(m_sorted, x);
        m_dThrough = x;
    }
    UpdateData(false, {IDC_INFO_GRID, IDC_RANGE_GRID});
}

void CCreateSubsetDlg::OnApply() {
    // All methods share the two positions; the method tells SelectSubset whether they count in
    // sorted or in unsorted data.
    const SubsetResult r =
        SelectSubset(m_sorted, m_positions, static_cast<SubsetMethod>(m_nMethod), m_nFirst, m_nLast);
    switch (r.status) {
    // The message names the size of the selection and the smallest size allowed. Like the other
    // refusals it returns with the dialog open and the range unchanged, so the user can adjust it.
    case SubsetStatus::TooSmall: {
        std::string size, least;
        FormatIntegerWidth(r.size, size, 0);
        FormatIntegerWidth(kDataMinCount, least, 0);
        MessageBoxText(this, QStr(SubstitutePlaceholders(LoadString(50190_sid), {size, least})),
                       MsgIcon::Warning);
        return;
    }
    case SubsetStatus::NoChange:
        MessageBoxId(this, 50191_sid, MsgIcon::Information);
        return;
    case SubsetStatus::OneDistinct:
    case SubsetStatus::BadRange:
        MessageBoxId(this, 50181_sid, MsgIcon::Warning);
        return;
    case SubsetStatus::Ok:
        break;
    }
    GetStatusTextSink().SetStatusText(56022_sid);
    // The result is stored before the range is reset; ResetRange touches only the bounds, not
    // m_subset.
    m_subset = r.values;
    ResetRange();
    UpdateData(false, {IDC_INFO_GRID, IDC_RANGE_GRID});
    EndDialog(IDOK);
}

// ============================================================ view and modify

CViewModifyDataDlg::CViewModifyDataDlg(QWidget* parent) : CElementOptionsDlg(parent, IDD) {
    setWindowTitle(QStringLiteral("View/Modify Options"));
    SetHelpTopic(HelpTopic::ViewModifyData);
    CDialogBuilder b(this);
    b.Radio(IDC_VIEW_DATA, QStringLiteral("View Data"));
    b.Check(IDC_SORT_BY_VALUE, QStringLiteral("Sort by Value"));
    b.Radio(IDC_MODIFY_DATA, QStringLiteral("Modify Data"));
    // Starts a second radio group, so the kind of task and the kind of modification each have
    // their own index and can both be checked at once.
    b.NewRadioGroup();
    b.Radio(IDC_TRANSFORM, QStringLiteral("Perform a Transformation"));
    b.Radio(IDC_SUBSET, QStringLiteral("Create a Subset"));
    b.Buttons({{IDC_APPLY, QStringLiteral("Apply")}, IDHELP, {IDC_DONE, QStringLiteral("Done")}});
    OnCommandId(IDC_APPLY, [this] { OnApply(); });
    OnCommandId(IDC_DONE, [this] { EndDialog(IDOK); });
    connect(GetDlgItem<QRadioButton>(IDC_VIEW_DATA), &QRadioButton::clicked, this, [this] { OnViewData(); });
    connect(GetDlgItem<QRadioButton>(IDC_MODIFY_DATA), &QRadioButton::clicked, this,
            [this] { OnModifyData(); });
    connect(GetDlgItem<QCheckBox>(IDC_SORT_BY_VALUE), &QCheckBox::clicked, this, [this] { OnSortByValue(); });
    connect(GetDlgItem<QRadioButton>(IDC_TRANSFORM), &QRadioButton::clicked, this,
            [this] { OnModifyChoice(0); });
    connect(GetDlgItem<QRadioButton>(IDC_SUBSET), &QRadioButton::clicked, this,
            [this] { OnModifyChoice(1); });
}

void CViewModifyDataDlg::DoDataExchange(CDataExchange& dx) {
    // Each group is exchanged through its first radio; an index of -1 stands for no choice in the
    // second group.
    dx.Radio(IDC_VIEW_DATA, m_nMainChoice);
    dx.Check(IDC_SORT_BY_VALUE, m_bSortChecked);
    dx.Radio(IDC_TRANSFORM, m_nModifyChoice);
}

bool CViewModifyDataDlg::OnInitDialog() {
    m_nResultKind = kNothing;
    m_nMainChoice = 0;
    // Two members hold the sort choice: m_bSortByValue remembers it, m_bSortChecked is what the
    // box shows. They part while "Modify Data" is chosen, when the box is shown unchecked.
    m_bSortByValue = 1;
    m_bSortChecked = 1;
    m_nModifyChoice = -1;
    CElementOptionsDlg::OnInitDialog();
    CenterWindow();
    UpdateChoices();
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CViewModifyDataDlg::UpdateChoices() {
    const bool view = m_nMainChoice == 0;
    // Shows the members before enabling, so every handler need only set its members and call this.
    // The sort box belongs to viewing, the two lower radios to modifying.
    UpdateData(false);
    GetDlgItem<QCheckBox>(IDC_SORT_BY_VALUE)->setEnabled(view);
    GetDlgItem<QRadioButton>(IDC_TRANSFORM)->setEnabled(!view);
    GetDlgItem<QRadioButton>(IDC_SUBSET)->setEnabled(!view);
}

void CViewModifyDataDlg::OnViewData() {
    m_nMainChoice = 0;
    // Brings back the sort choice that OnModifyData had hidden.
    m_bSortChecked = m_bSortByValue;
    m_nModifyChoice = -1;
    UpdateChoices();
}

void CViewModifyDataDlg::OnModifyData() {
    m_nMainChoice = 1;
    // The remembered sort choice stays for the next "View Data".
    m_bSortChecked = 0;
    // Modifying starts with "Create a Subset" preselected, so Apply has a task at once.
    m_nModifyChoice = 1;
    UpdateChoices();
}

void CViewModifyDataDlg::OnSortByValue() {
    // The box must be read first, since the click has changed only the control so far.
    UpdateData(true);
    m_bSortByValue = m_bSortChecked;
}

void CViewModifyDataDlg::OnModifyChoice(int choice) {
    m_nMainChoice = 1;
    m_nModifyChoice = choice;
    UpdateChoices();
}

void CViewModifyDataDlg::OnApply() {
    // The three tasks below dereference the element and its sample without testing them again, so
    // this check has to come first. The choices need no UpdateData(true), because every click
    // handler already keeps the members current.
    if (!m_pElement || !m_pElement->m_pSample || !m_pElement->m_pSample->HasObservations()) return;
    if (m_nMainChoice == 0)
        ShowListing();
    else if (m_nModifyChoice == 0)
        Transform();
    else if (m_nModifyChoice == 1)
        MakeSubset();
}

void CViewModifyDataDlg::ShowListing() {
    // Uses the remembered sort choice, not the state shown in the box.
    m_nResultKind = m_bSortByValue ? kSortedListing : kEntryListing;
    const uCSample* sample = m_pElement->m_pSample.get();
    const bool sorted = m_bSortByValue != 0;
    OpenTable(DataListingSpec(),
              [sample, sorted](const ReportTexts&) { return BuildDataListing(*sample, sorted); });
}

void CViewModifyDataDlg::Transform() {
    const uCSample& s = *m_pElement->m_pSample;
    CTransformationDlg dlg(this);
    dlg.m_bIntegerMode = s.m_bContinuous ? 0 : 1;
    // The values go in entry order, so the transformed data keep the sequence in which the
    // observations were given.
    dlg.m_values = EntryOrder(s);
    dlg.m_min = s.m_min;
    dlg.m_max = s.m_max;
    // A separate copy is needed for the comparison, since OK overwrites dlg.m_values.
    const std::vector<double> before = dlg.m_values;
    if (dlg.DoModal() != IDOK) return;
    // The project counts as changed after every run that ended with OK.
    MarkProjectModified();
    // A run may leave every number alone and still switch between integer and real mode; that
    // counts as a change too. Otherwise the element keeps its data and no summary opens.
    const bool changed = dlg.m_values != before || dlg.m_bIntegerMode != (s.m_bContinuous ? 0 : 1);
    if (!changed) return;
    m_nResultKind = kTransformed;
    ReplaceData(dlg.m_values, "<modified>", dlg.m_nKindChange);
}

void CViewModifyDataDlg::MakeSubset() {
    const uCSample& s = *m_pElement->m_pSample;
    CCreateSubsetDlg dlg(this);
    dlg.m_bIntegerMode = s.m_bContinuous ? 0 : 1;
    // This dialog needs ascending values, as it takes the first and last as extremes and searches
    // for bounds by position. They are copied, so the sample itself is not touched.
    dlg.m_sorted.assign(s.m_pValues, s.m_pValues + s.m_nCount);
    dlg.m_positions.resize(static_cast<size_t>(s.m_nCount));
    // The sign of each m_pRanks entry is dropped; the selection gets only the magnitudes.
    for (int i = 0; i < s.m_nCount; ++i)
        dlg.m_positions[static_cast<size_t>(i)] = std::abs(s.m_pRanks[i]);
    if (dlg.DoModal() != IDOK) return;
    m_nResultKind = kSubsetMade;
    MarkProjectModified();
    if (dlg.m_subset.empty()) return;
    // Choosing values does not change their kind, so the kind change is 0.
    ReplaceData(dlg.m_subset, "<subset>", 0);
}

void CViewModifyDataDlg::ReplaceData(const std::vector<double>& values, const char* name, int kindChange) {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56024_sid);
    const uCSample& old = *m_pElement->m_pSample;
    // The flags are copied now because the old sample is about to be replaced, while the decisions
    // below still need them.
    const DataKindFlags oldFlags{old.m_bIntegerValued, old.m_bContinuous};
    NewDataSet prepared = PrepareDataSet(values, name);
    if (!prepared.Check()) {
        // The dialogs hand back only data sets; this is the last guard.
        status.ClearStatusText();
        MessageBoxId(this, 50181_sid, MsgIcon::Warning);
        return;
    }
    const bool whole = prepared.IntegerValued();
    bool answerReal = false;
    // The user is asked only when the old flags, the new values and the kind change leave the
    // matter open. If no question is asked, answerReal stays false.
    if (ReplacementAsksWholeNumbers(oldFlags, whole, kindChange)) {
        status.ClearStatusText();
        answerReal = MessageBoxId(this, 1010_sid, MsgIcon::Question, MsgButtons::YesNo, 1) == MsgAnswer::Yes;
        status.SetStatusText(56023_sid);
    }
    // The final kind follows from the old flags, the new values and the answer together, and
    // decides whether the data are stored as discrete or as real.
    const DataKindFlags flags = ReplacementFlags(oldFlags, whole, kindChange, answerReal);
    const WholeNumbers kind = flags.integerValued ? WholeNumbers::Discrete : WholeNumbers::Real;
    // The prepared data are moved away here, which is why IntegerValued() was read earlier;
    // prepared must not be used afterwards. On failure the function returns without opening a
    // summary.
    if (!ReplaceDataSet(*m_pElement, std::move(prepared), kind)) {
        status.ClearStatusText();
        return;
    }
    MarkProjectModified();
    // Comes after the replacement, so the summary describes the new data of the element.
    OpenTable(DataSummarySpec(OwnerCode::ViewModifyData), DataSummaryBuilder(m_pElement, 0, 90.0));
}

} // namespace kv
