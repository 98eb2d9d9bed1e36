#include "output/ui/EnterValueDlg.h"

#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include <cmath>

#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/HelpTopic.h"
#include "platform/NumberText.h"
#include "platform/ValueEntry.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

QString PartsText(double v, int part) {
    std::string m, k, e;
    FormatRealParts(v, m, k, e);
    return QStr(part == 0 ? m : part == 1 ? k : e);
}

QString IntegerText(long v) {
    std::string s;
    FormatInteger(v, s);
    return QStr(s);
}

// A bound row of the integer dialogs: the sentinel of a missing bound reads
// "infinity"; every other bound is a count and reads as one, 2,147,483,646
// too where the caller says the value may take that count.
QString IntegerBoundText(long v, bool none) {
    std::string s;
    if (none)
        FormatCountEnd(v, s);
    else
        FormatInteger(v, s);
    return QStr(s);
}

} // namespace

// ============================================================ shared layout

CValueEntryDlgBase::CValueEntryDlgBase(QWidget* parent, int templateId, int helpTopic, int rows, int cols)
    : CDialog(parent, templateId) {
    setWindowTitle(QStringLiteral("Enter a Value"));
    SetHelpTopic(helpTopic);

    CDialogBuilder b(this);
    m_labelEdit = b.Edit(IDC_LABEL, QStringLiteral("Application"));
    m_grid = b.Add(IDC_GRID, MakeEntryGrid(nullptr, rows, cols));
    b.Buttons({IDHELP, IDCANCEL, IDOK});

    m_labelEdit->setReadOnly(true);
    m_labelEdit->setFocusPolicy(Qt::NoFocus);

    // Enter typed in the grid is the grid's key press; it means OK.
    connect(m_grid, &GridCtrl::KeyPressed, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) OnOK();
    });
}

void CValueEntryDlgBase::ShowLabelFromStart() {
    m_labelEdit->setCursorPosition(0); // a long label shows from its beginning
}

void CValueEntryDlgBase::showEvent(QShowEvent* e) {
    CDialog::showEvent(e);
    FocusEntry();
    // Once more when the run has shown and activated the window: the
    // activation hands the keyboard to the grid, not to its open editor.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) FocusEntry();
    });
}

void CValueEntryDlgBase::FocusEntry() {
    m_grid->EditCell(EntryRow(), 4);
    // The keyboard belongs in the open editor, its text selected, so that a
    // number typed and Enter are the new value.
    if (QLineEdit* editor = m_grid->Editor(); editor && !editor->hasFocus()) {
        editor->setFocus(Qt::OtherFocusReason);
        editor->selectAll();
    }
}

bool CValueEntryDlgBase::TakeEntry() {
    if (UpdateData(true)) return true;
    if (isVisible()) {
        FocusEntry();
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) FocusEntry();
        });
    }
    return false;
}

void CValueEntryDlgBase::ShowBoundRow(CDataExchange& dx, int row, const QString& sign,
                                      const QStringList& texts) {
    dx.ShowGridText(IDC_GRID, row, 3, sign);
    for (int i = 0; i < texts.size(); ++i) {
        dx.ShowGridText(IDC_GRID, row, 4 + i, texts[i]);
        // A bound is told in every digit that makes it exact.
        if (!dx.m_bSaveAndValidate) m_grid->FitColToText(row, 4 + i);
    }
}

void CValueEntryDlgBase::WidenColumnFor(int col, const QString& text) {
    const QFontMetrics fm = m_grid->fontMetrics();
    // The text margins the style leaves on both sides of a cell's text.
    const int margin = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    const double chars = std::ceil(double(fm.horizontalAdvance(text) + margin) / fm.averageCharWidth());
    if (chars > m_grid->ColWidth(col)) m_grid->SetColWidth(col, chars);
}

void CValueEntryDlgBase::LockAllBut(int entryRow, int lastCol) {
    for (int r = 1; r <= m_grid->Rows(); ++r)
        for (int c = 1; c <= m_grid->Cols(); ++c)
            m_grid->SetCellLocked(r, c, !(r == entryRow && c >= 4 && c <= lastCol));
}

// ============================================================ CEnterValueDlg

CEnterValueDlg::CEnterValueDlg(QWidget* parent)
    : CValueEntryDlgBase(parent, 174, HelpTopic::EnterValue, 6, 6) {
    const double widths[] = {1, 16, 2, 14, 2, 5};
    for (int c = 1; c <= 6; ++c)
        m_grid->SetColWidth(c, widths[c - 1]);
    // Mantissas below a million are written in full: sign, grouping, five decimals.
    WidenColumnFor(4, QStringLiteral("-999,999.99999"));
    WidenColumnFor(6, QStringLiteral("-999"));
    for (int r = 1; r <= 6; ++r)
        m_grid->SetCellAlignment(r, 4, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->SetCellCaption(2, 2, QStringLiteral("Acceptable values"));
    m_grid->SetCellSpan(2, 2, 2, 1);
    m_grid->SetCellCaption(4, 2, QStringLiteral("Current"));
    m_grid->SetCellCaption(6, 2, QStringLiteral("New"));
    LockAllBut(6, 6);
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize());
}

void CEnterValueDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_LABEL, m_strLabel);
    const bool noLower = m_lower <= -kNoRealBound, noUpper = m_upper >= kNoRealBound;
    ShowBoundRow(dx, 2, QStr(LowerBoundSign(noLower, m_bLowerStrict)),
                 {PartsText(m_lower, 0), PartsText(m_lower, 1), PartsText(m_lower, 2)});
    ShowBoundRow(dx, 3, QStr(UpperBoundSign(noUpper, m_bUpperStrict)),
                 {PartsText(m_upper, 0), PartsText(m_upper, 1), PartsText(m_upper, 2)});
    ShowBoundRow(dx, 4, QString(), {m_strMantissa, m_strExpMark, m_strExponent});
    dx.GridValue(IDC_GRID, EntryRow(), 4, m_value, m_lower, m_upper, m_bLowerStrict, m_bUpperStrict);
    if (dx.m_bSaveAndValidate) return;
    // The entry row starts from the current texts (or from zero).
    std::string m, k, e;
    EntryStartTexts(StdStr(m_strMantissa), StdStr(m_strExpMark), StdStr(m_strExponent), m_bInitZero == 1, m,
                    k, e);
    ShowBoundRow(dx, EntryRow(), QString(), {QStr(m), QStr(k), QStr(e)});
}

bool CEnterValueDlg::OnInitDialog() {
    m_grid->SetRedraw(false);
    CDialog::OnInitDialog();
    ShowLabelFromStart();
    m_grid->SetRedraw(true);
    return true;
}

void CEnterValueDlg::OnOK() {
    if (!TakeEntry()) return;
    m_strMantissa = PartsText(m_value, 0);
    m_strExpMark = PartsText(m_value, 1);
    m_strExponent = PartsText(m_value, 2);
    EndDialog(IDOK);
}

// ============================================================ CEnterIntegerDlg

CEnterIntegerDlg::CEnterIntegerDlg(QWidget* parent)
    : CEnterIntegerDlg(parent, 190, HelpTopic::EnterInteger, 6) {}

CEnterIntegerDlg::CEnterIntegerDlg(QWidget* parent, int templateId, int helpTopic, int rows)
    : CValueEntryDlgBase(parent, templateId, helpTopic, rows, 4) {
    const double widths[] = {1, 16, 2, 16};
    for (int c = 1; c <= 4; ++c)
        m_grid->SetColWidth(c, widths[c - 1]);
    WidenColumnFor(4, QStringLiteral("-2,147,483,645"));
    for (int r = 1; r <= rows; ++r)
        m_grid->SetCellAlignment(r, 4, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->SetCellCaption(2, 2, QStringLiteral("Acceptable values"));
    m_grid->SetCellSpan(2, 2, 2, 1);
    m_grid->SetCellCaption(4, 2, QStringLiteral("Current"));
    if (rows == 7) m_grid->SetCellCaption(5, 2, QStringLiteral("Recommended"));
    m_grid->SetCellCaption(rows, 2, QStringLiteral("New"));
    LockAllBut(rows, 4);
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize());
}

void CEnterIntegerDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(IDC_LABEL, m_strLabel);
    const bool noLower = m_nLower <= -kNoIntegerBound && !m_bLowerIsCount;
    const bool noUpper = m_nUpper >= kNoIntegerBound && !m_bUpperIsCount;
    ShowBoundRow(dx, 2, QStr(LowerBoundSign(noLower, m_bLowerStrict)), {IntegerBoundText(m_nLower, noLower)});
    ShowBoundRow(dx, 3, QStr(UpperBoundSign(noUpper, m_bUpperStrict)), {IntegerBoundText(m_nUpper, noUpper)});
    ShowBoundRow(dx, 4, QString(), {m_strValue});
    // The entry row starts from the current value.  A real typed there is
    // truncated, with a notice, before its bounds are checked; a refused
    // entry leaves the members as they were.
    QString entry = m_strValue;
    dx.GridText(IDC_GRID, EntryRow(), 4, entry);
    if (!dx.m_bSaveAndValidate || dx.Failed()) return;
    const IntegerEntry r =
        ReadIntegerEntry(StdStr(entry), m_nLower, m_bLowerStrict, m_nUpper, m_bUpperStrict);
    if (r.truncated)
        MessageBoxText(this, QStringLiteral("The real value entered will be truncated."),
                       MsgIcon::Information);
    if (r.status != EntryStatus::Accepted) {
        RangeMessage(this, m_grid);
        dx.FailCell(IDC_GRID, EntryRow(), 4);
        return;
    }
    m_nValue = int(r.value);
    m_strValue = IntegerText(m_nValue);
}

bool CEnterIntegerDlg::OnInitDialog() {
    m_grid->SetRedraw(false);
    CDialog::OnInitDialog();
    ShowLabelFromStart();
    m_grid->SetRedraw(true);
    return true;
}

void CEnterIntegerDlg::OnOK() {
    if (!TakeEntry()) return;
    // The entry row shows the accepted number in its own form.
    UpdateData(false, {IDC_GRID});
    EndDialog(IDOK);
}

// ============================================================ CEnterIntegerExDlg

CEnterIntegerExDlg::CEnterIntegerExDlg(QWidget* parent)
    : CEnterIntegerDlg(parent, 292, HelpTopic::EnterIntegerWide, 7) {}

void CEnterIntegerExDlg::DoDataExchange(CDataExchange& dx) {
    CEnterIntegerDlg::DoDataExchange(dx);
    dx.ShowGridText(IDC_GRID, 5, 4, IntegerText(m_nRecommended));
}

} // namespace kv
