#include "datatools/ui/DataEditorDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/DataValues.h"
#include "core/EngineContext.h"
#include "datatools/ui/EnterNumbers.h"
#include "output/ui/GridCtrl.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

QString IntegerTextOf(double v) {
    std::string s;
    FormatInteger(static_cast<long>(v), s);
    return QStr(s);
}

bool IsBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

CDataEditorDlg::CDataEditorDlg(QWidget* parent) : CDialog(parent, IDD) {
    setWindowTitle(QStringLiteral("Data Editor"));
    SetHelpTopic(HelpTopic::DataEditor);
    CDialogBuilder b(this);
    b.Label(QStringLiteral("Current Data"));
    m_grid = b.Add(IDC_GRID, new GridCtrl, 1);
    m_grid->SetCols(3);
    m_grid->SetReadOnly(true);
    m_grid->verticalHeader()->setVisible(true);
    m_grid->setMinimumSize(330, 260);

    b.BeginGroup(0, QStringLiteral("Single-Value Editing"));
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_mantissa = new QLineEdit(box);
    SetControlId(m_mantissa, IDC_VALUE_MANTISSA);
    m_exponent = new QLineEdit(box);
    SetControlId(m_exponent, IDC_VALUE_EXPONENT);
    m_exponent->setMaximumWidth(60);
    row->addWidget(m_mantissa, 1);
    row->addWidget(new QLabel(QStringLiteral("e"), box));
    row->addWidget(m_exponent);
    b.Add(IDC_VALUE_BOX, box);
    m_insertMode = b.Radio(IDC_INSERT_MODE, QStringLiteral("Insertion Mode -- insert value given below"));
    m_editMode = b.Radio(IDC_EDIT_MODE, QStringLiteral("Edit Mode -- modify to value given below"));
    b.BeginRow();
    b.Button(IDC_ACCEPT, QStringLiteral("Accept"));
    b.Button(IDC_DELETE, QStringLiteral("Delete"));
    b.End();
    b.End();
    b.Buttons({IDOK,
               IDCANCEL,
               IDHELP,
               {IDC_PASTE, QStringLiteral("Paste at End from Clipboard")},
               {IDC_COPY, QStringLiteral("Copy Data to Clipboard")},
               {IDC_SORT, QStringLiteral("Sort Data Values")}});

    OnCommandId(IDC_ACCEPT, [this] { OnAccept(); });
    OnCommandId(IDC_DELETE, [this] { OnDelete(); });
    OnCommandId(IDC_PASTE, [this] { OnPaste(); });
    OnCommandId(IDC_COPY, [this] { OnCopy(); });
    OnCommandId(IDC_SORT, [this] { OnSort(); });
    connect(m_editMode, &QRadioButton::clicked, this, [this] { OnEditMode(); });
    connect(m_insertMode, &QRadioButton::clicked, this, [this] { OnInsertMode(); });
    connect(m_grid, &GridCtrl::LeaveCell, this, [this](int, int, int newRow, int) { OnLeaveCell(newRow); });
}

CDataEditorDlg::~CDataEditorDlg() = default;

bool CDataEditorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    const int n = std::clamp(m_nCount, 0, kDataMaxCount);
    m_rows.assign(m_pValues ? m_pValues : nullptr, m_pValues ? m_pValues + n : nullptr);
    m_grid->SetRows(RowCount());
    ShowRows(1, RowCount());
    m_grid->SetColWidth(1, 16);
    m_grid->SetColWidth(2, 2);
    m_grid->SetColWidth(3, 5);
    if (!m_rows.empty()) m_grid->SetActiveCell(RowCount(), 1);
    ClearValueBox();
    m_exponent->setEnabled(!IntegerMode());
    GetDlgItem<QPushButton>(IDC_PASTE)->setEnabled(true);
    if (m_rows.empty()) {
        SetMode(false);
        m_editMode->setEnabled(false);
    } else {
        m_editMode->setEnabled(true);
        SetMode(true);
        ShowRowValue(RowCount());
    }
    GetStatusTextSink().ClearStatusText();
    return true;
}

void CDataEditorDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_VALUE_MANTISSA, m_strMantissa);
    dx.Text(IDC_VALUE_EXPONENT, m_strExponent);
    dx.Radio(IDC_INSERT_MODE, m_nMode);
    // The rows only show the values; of up to 100,000 rows, an exchange
    // writes those that changed since the last one.
    const int last = std::min(m_shownRows.second, RowCount());
    for (int row = std::max(m_shownRows.first, 1); row <= last; ++row) {
        const double value = m_rows[static_cast<size_t>(row - 1)];
        if (IntegerMode()) {
            dx.ShowGridText(IDC_GRID, row, 1, IntegerTextOf(value));
            dx.ShowGridText(IDC_GRID, row, 2, QString());
            dx.ShowGridText(IDC_GRID, row, 3, QString());
        } else {
            dx.ShowGridValue(IDC_GRID, row, 1, value);
        }
    }
}

void CDataEditorDlg::ShowRows(int first, int last) {
    m_shownRows = {first, last};
    m_grid->SetRedraw(false);
    UpdateData(false, {IDC_GRID});
    m_grid->SetRedraw(true);
    m_shownRows = {};
}

bool CDataEditorDlg::InEditMode() const {
    return m_nMode == kEditMode;
}

void CDataEditorDlg::SetMode(bool edit) {
    // The value box keeps what was typed into it.
    m_nMode = edit ? kEditMode : kInsertMode;
    UpdateData(false, {IDC_INSERT_MODE});
    GetDlgItem<QPushButton>(IDC_DELETE)->setEnabled(edit);
}

void CDataEditorDlg::OnEditMode() {
    if (m_rows.empty()) return;
    SetMode(true);
    ShowRowValue(0);
}

void CDataEditorDlg::OnInsertMode() {
    SetMode(false);
    ClearValueBox();
}

void CDataEditorDlg::OnLeaveCell(int newRow) {
    if (InEditMode() && newRow > 0) ShowRowValue(newRow);
}

void CDataEditorDlg::ShowRowValue(int row) {
    if (row == 0) row = m_grid->ActiveRow();
    if (row < 1 || row > RowCount()) return;
    const QString marker = m_grid->CellText(row, 2);
    const QString exponent = m_grid->CellText(row, 3);
    UpdateData(true);
    m_strMantissa = m_grid->CellText(row, 1);
    if (!IntegerMode())
        m_strExponent = IsBlank(marker) || IsBlank(exponent) ? QStringLiteral("0") : exponent.trimmed();
    UpdateData(false);
}

void CDataEditorDlg::ClearValueBox() {
    if (IntegerMode())
        SetValueBox(IntegerTextOf(0), QStringLiteral("   "));
    else
        SetValueBox(MantissaText(0), QStringLiteral("0"));
}

void CDataEditorDlg::SetValueBox(const QString& mantissa, const QString& exponent) {
    m_strMantissa = mantissa;
    m_strExponent = exponent;
    UpdateData(false, {IDC_VALUE_MANTISSA, IDC_VALUE_EXPONENT});
}

bool CDataEditorDlg::ReadValueBox(double* value) {
    if (!UpdateData(true)) return false;
    const std::string mantissa = StdStr(m_strMantissa.trimmed());
    const std::string exponent = IntegerMode() ? std::string() : StdStr(m_strExponent.trimmed());
    double m = 0.0;
    NumberStatus status = ParseDataNumber(mantissa, &m, true);
    double v = m;
    if (status == NumberStatus::Ok && !exponent.empty()) {
        // Mantissa and exponent read as one number, so the value is the
        // correctly rounded one (and a huge exponent is caught).
        double power = 0.0;
        if (exponent.find_first_of(".eE,") != std::string::npos ||
            ParseDataNumber(exponent, &power) != NumberStatus::Ok) {
            status = NumberStatus::NotNumber;
        } else {
            // The mantissa as typed (without its group commas) keeps every digit.
            std::string typed = mantissa;
            std::erase(typed, ',');
            status = ParseDataNumber(typed + "e" + exponent, &v);
        }
    }
    if (status == NumberStatus::Ok && IntegerMode()) {
        v = std::trunc(v);
        if (v == 0.0) v = 0.0;
        if (std::fabs(v) > kDataMaxInteger) status = NumberStatus::OutOfRange;
    }
    if (status == NumberStatus::NotNumber) {
        MessageBoxText(this, QStringLiteral("The value box does not hold a number."), MsgIcon::Warning);
        return false;
    }
    if (status == NumberStatus::OutOfRange) {
        MessageBoxText(this,
                       IntegerMode()
                           ? QStringLiteral("The value must be a whole number between -2,147,483,646 and "
                                            "2,147,483,646.")
                           : QStringLiteral("The value must be a finite number between -1e99 and 1e99."),
                       MsgIcon::Warning);
        return false;
    }
    *value = v;
    return true;
}

void CDataEditorDlg::OnAccept() {
    double v = 0.0;
    if (!ReadValueBox(&v)) return;
    const int r = RowCount();
    const int c = r == 0 ? 0 : m_grid->ActiveRow();
    const bool edit = InEditMode() && r > 0;
    if (!edit && r >= kDataMaxCount) {
        MessageBoxText(this, QStringLiteral("The sample is already at its maximum size."), MsgIcon::Warning);
        return;
    }
    int row = c;
    if (edit) {
        m_rows[static_cast<size_t>(c - 1)] = v;
    } else {
        row = c + 1;
        m_grid->InsertRows(row, 1);
        m_rows.insert(m_rows.begin() + (row - 1), v);
    }
    ShowRows(row, row);
    if (!edit) {
        m_grid->SetActiveCell(row, 1);
        if (RowCount() == 1) m_editMode->setEnabled(true);
        ClearValueBox();
        m_mantissa->setFocus();
    }
}

void CDataEditorDlg::OnDelete() {
    const int b = RowCount();
    if (!InEditMode() || b == 0) return;
    const int a = m_grid->ActiveRow();
    if (a < 1 || a > b) return;
    m_grid->SetRedraw(false);
    m_rows.erase(m_rows.begin() + (a - 1));
    m_grid->DeleteRows(a, 1);
    m_grid->SetRedraw(true);
    if (b == 1) {
        SetMode(false);
        m_editMode->setEnabled(false);
        ClearValueBox();
        return;
    }
    const int current = a == b ? a - 1 : a;
    m_grid->SetActiveCell(current, 1);
    ShowRowValue(current);
}

void CDataEditorDlg::OnPaste() {
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56021_sid);
    const int r = RowCount();
    const PasteResult paste =
        ReadPastedValues(StdStr(Ui().ClipboardText()), kDataMaxCount - r, IntegerMode());
    status.ClearStatusText();
    if (paste.status == PasteStatus::Illegal) {
        MessageBoxText(this,
                       QStr(LoadString(50182_sid)) + QStringLiteral("\n\nValue ") +
                           QString::number(paste.badTokenNumber) + QStringLiteral(" of the Clipboard, \"") +
                           QStr(paste.badToken.substr(0, 40)) +
                           QStringLiteral("\", is not a number the sample can hold."),
                       MsgIcon::Warning);
        return;
    }
    if (paste.status == PasteStatus::NoValues) {
        MessageBoxId(this, 50183_sid, MsgIcon::Information);
        return;
    }
    if (paste.moreThanRoom) MessageBoxId(this, 50184_sid, MsgIcon::Information);
    if (paste.values.empty()) return;
    status.SetStatusText(56023_sid);
    if (r == 0) m_editMode->setEnabled(true);
    m_rows.insert(m_rows.end(), paste.values.begin(), paste.values.end());
    m_grid->SetRows(RowCount());
    ShowRows(r + 1, RowCount());
    m_grid->SetActiveCell(RowCount(), 1);
    status.ClearStatusText();
}

void CDataEditorDlg::OnCopy() {
    if (m_rows.empty()) {
        MessageBoxText(this, QStringLiteral("There are no data values to copy."), MsgIcon::Information);
        return;
    }
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56021_sid);
    std::string text;
    text.reserve(m_rows.size() * 12);
    // Each value as the shortest text that reads back as it, without
    // thousands separators: another program may take "12,345.6789" for two
    // values, and the exponent form of five significant digits made values
    // a few units apart near 1e9 all read "1e9".
    for (double v : m_rows) {
        text += DataValueText(v, false);
        text += "\r\n";
    }
    Ui().SetClipboardText(QStr(text));
    status.ClearStatusText();
    GetDlgItem<QPushButton>(IDC_PASTE)->setEnabled(false);
}

void CDataEditorDlg::OnSort() {
    if (RowCount() < 2) return;
    StatusTextSink& status = GetStatusTextSink();
    status.SetStatusText(56022_sid);
    std::sort(m_rows.begin(), m_rows.end());
    ShowRows(1, RowCount());
    status.ClearStatusText();
}

void CDataEditorDlg::OnOK() {
    const int n = RowCount();
    m_nCount = n;
    const DataCheckResult check = CheckDataValues(m_rows);
    if (check.status == DataCheck::TooFew || check.status == DataCheck::TooMany) {
        std::string count;
        FormatIntegerWidth(n, count, 0);
        MessageBoxText(this,
                       QStringLiteral("This is not a valid sample. The current sample size of ") +
                           QStr(count) +
                           QStringLiteral(" lies outside of the allowed range of 10 to 100,000."),
                       MsgIcon::Warning);
        return;
    }
    if (check.status == DataCheck::OneDistinct) {
        MessageBoxId(this, 50181_sid, MsgIcon::Warning);
        return;
    }
    if (check.status == DataCheck::BadValue || !m_pValues) return; // every road in refuses such values
    std::copy(m_rows.begin(), m_rows.end(), m_pValues);
    EndDialog(IDOK);
}

} // namespace kv
