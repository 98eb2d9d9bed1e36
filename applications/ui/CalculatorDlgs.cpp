#include "applications/ui/CalculatorDlgs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "core/Model.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"
#include "platform/ValueEntry.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WindowPlacement.h"

namespace kv {

namespace {
// The texts of the two probability calculators.
const char kProbabilityCaption[] = "Calculation of a Cumulative Probability p for an x-Value";
const char kEnterX[] = "Enter an x-value";
const char kCalculatedP[] = "Calculated probability p";
} // namespace

// ============================================================ shared grid

CCalculatorDlg::CCalculatorDlg(QWidget* parent, int templateId, int helpTopic, const QString& caption,
                               const QString& entryLabel, const QString& resultLabel, int entryCells)
    : CDialog(parent, templateId), m_nEntryCells(entryCells) {
    setWindowTitle(caption);
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    m_grid = b.Add(IDC_GRID, MakeEntryGrid(nullptr, kResultRow, 6));
    b.Buttons({{IDC_CALCULATE, QStringLiteral("Calculate")}, {IDCANCEL, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_CALCULATE, [this] { OnCalculate(); });

    const double widths[] = {1, 24, 2, 16, 2, 6};
    for (int c = 1; c <= 6; ++c)
        m_grid->SetColWidth(c, widths[c - 1]);
    for (int r = 1; r <= kResultRow; ++r) {
        m_grid->SetCellAlignment(r, 4, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = 1; c <= 6; ++c)
            m_grid->SetCellLocked(r, c, !(r == kEntryRow && c >= 4 && c < 4 + entryCells));
    }
    // A number in three cells always has "e" for its marker: the entry is
    // its mantissa and its exponent, and Tab goes from one to the other
    // (an exponent typed into the marker's cell was read as no exponent).
    if (entryCells == 3) m_grid->SetCellLocked(kEntryRow, 5, true);
    m_grid->SetCellCaption(2, 2, QStringLiteral("Acceptable values"));
    m_grid->SetCellCaption(kEntryRow, 2, entryLabel);
    m_grid->SetCellCaption(kResultRow, 2, resultLabel);
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize());
    // Enter in the entry row calculates.
    connect(m_grid, &GridCtrl::KeyPressed, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) OnCalculate();
    });
    // Escape reaches the window before the entry's editor takes it.
    qApp->installEventFilter(this);
    // The window's activation may come after it shows, and may go and come
    // back at once under a window manager that gives the keyboard to the
    // window under the pointer (the open entry then closes as it loses the
    // keyboard): each time the window gets the keyboard while the user has
    // not gone to another control, the entry is open with its text selected.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (!w || w != windowHandle() || !isVisible()) return;
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != m_grid && !m_grid->isAncestorOf(focus)) return;
        if (QLineEdit* editor = m_grid->Editor(); editor && editor->isVisible())
            editor->setFocus(Qt::ActiveWindowFocusReason);
        else
            m_grid->EditCell(kEntryRow, 4);
    });
}

void CCalculatorDlg::showEvent(QShowEvent* e) {
    CDialog::showEvent(e);
    m_grid->EditCell(kEntryRow, 4);
}

bool CCalculatorDlg::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && m_nEntryCells == 3 && watched == m_grid->Editor() && isVisible()) {
        // Tab and Shift+Tab between the mantissa and the exponent, past the marker.
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool back = k->key() == Qt::Key_Backtab ||
                          (k->key() == Qt::Key_Tab && k->modifiers().testFlag(Qt::ShiftModifier));
        const bool forth = k->key() == Qt::Key_Tab && !back;
        const int col = m_grid->ActiveCol();
        if ((forth && col == 4) || (back && col == 6)) {
            m_grid->CommitEdit();
            m_grid->EditCell(kEntryRow, forth ? 6 : 4);
            if (QLineEdit* editor = m_grid->Editor()) editor->selectAll();
            e->accept();
            return true;
        }
    }
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (key && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && isVisible()) {
            e->accept();
            if (e->type() == QEvent::KeyPress) OnCancel();
            return true;
        }
    }
    return CDialog::eventFilter(watched, e);
}

void CCalculatorDlg::DoDataExchange(CDataExchange& dx) {
    // An entry cell whose text is already the member's is left alone, so that
    // showing a result does not disturb the editor open on the entry.
    for (int i = 0; i < m_nEntryCells; ++i)
        if (dx.m_bSaveAndValidate || m_grid->CellText(kEntryRow, 4 + i) != m_strEntry[i])
            dx.GridText(IDC_GRID, kEntryRow, 4 + i, m_strEntry[i]);
    for (int end = 0; end < 2; ++end)
        for (int c = 0; c < 4; ++c)
            dx.ShowGridText(IDC_GRID, 2 + end, 3 + c, m_strBound[end][c]);
    if (m_bResult && m_bResultText)
        for (int i = 0; i < 3; ++i)
            dx.ShowGridText(IDC_GRID, kResultRow, 4 + i, m_strResult[i]);
    else if (m_bResult)
        dx.ShowGridValue(IDC_GRID, kResultRow, 4, m_result);
    // The bounds, the entry and the result in every digit that makes them
    // exact, minus sign and exponent included.
    if (!dx.m_bSaveAndValidate)
        for (int row : {2, 3, kEntryRow, kResultRow})
            for (int c = 4; c <= 6; ++c)
                m_grid->FitColToText(row, c);
}

void CCalculatorDlg::StartEntry(double value) {
    std::string parts[3];
    FormatRealParts(value, parts[0], parts[1], parts[2]);
    if (parts[1] != "e") {
        parts[1] = "e";
        parts[2] = "0";
    }
    for (int i = 0; i < 3; ++i)
        m_strEntry[i] = QStr(parts[i]);
}

void CCalculatorDlg::ShowResult(const CalcResult& r) {
    if (r.status == CalcStatus::Refused) {
        RangeMessage(this, m_grid);
        return;
    }
    if (r.status == CalcStatus::NoValue) {
        MessageBoxText(this, QString::fromUtf8(kNoPercentileText), MsgIcon::Information);
        return;
    }
    m_bResult = true;
    m_bResultText = false;
    m_result = r.value;
    UpdateData(false, {IDC_GRID});
}

void CCalculatorDlg::ShowProbability(const uCModel& model, const CalcResult& r) {
    if (r.status != CalcStatus::Done) {
        ShowResult(r);
        return;
    }
    std::string parts[3];
    ProbabilityParts(model, r.value, parts[0], parts[1], parts[2], r.entryDigits);
    ShowResultParts(r.value, parts);
}

void CCalculatorDlg::ShowResultParts(double value, const std::string (&parts)[3]) {
    m_bResult = true;
    m_bResultText = true;
    m_result = value;
    for (int i = 0; i < 3; ++i)
        m_strResult[i] = QStr(parts[i]);
    UpdateData(false, {IDC_GRID});
}

void CCalculatorDlg::ShowPercentile(const uCModel& model, const CalcResult& r) {
    if (r.status != CalcStatus::Done) {
        ShowResult(r);
        return;
    }
    std::string parts[3];
    // The digits the model holds there, and no more than the number typed
    // holds (CalcResult::entryDigits).
    const int held = PercentileDigitsAt(model, r.p, r.value);
    PercentileParts(model, r.p, r.value, parts[0], parts[1], parts[2],
                    r.entryDigits > 0 ? std::min(held, r.entryDigits) : held);
    // The end itself is the number shown where the percentile rounds to it;
    // the message says so.
    if (r.far == FarPercentile::AtEnd) FormatRealParts(r.value, parts[0], parts[1], parts[2]);
    ShowResultParts(r.value, parts);
    if (const char* words = FarPercentileMessage(r.far))
        MessageBoxText(this, QString::fromUtf8(words), MsgIcon::Information);
}

void CCalculatorDlg::SetBound(int end, const std::string& sign, double bound) {
    std::string parts[3];
    FormatRealParts(bound, parts[0], parts[1], parts[2]);
    m_strBound[end][0] = QStr(sign);
    for (int i = 0; i < 3; ++i)
        m_strBound[end][i + 1] = QStr(parts[i]);
}

void CCalculatorDlg::SetIntegerBound(int end, const std::string& sign, int bound) {
    m_strBound[end][0] = QStr(sign);
    std::string text;
    FormatCountEnd(bound, text); // the sentinel of an unbounded end reads "infinity"
    m_strBound[end][1] = QStr(text);
    m_strBound[end][2] = m_strBound[end][3] = QString();
}

// ============================================================ p for a real x

CProbabilityForXDlg::CProbabilityForXDlg(QWidget* parent)
    : CProbabilityCalculatorDlg(parent, IDD, HelpTopic::ProbabilityForX,
                                QString::fromUtf8(kProbabilityCaption), QString::fromUtf8(kEnterX),
                                QString::fromUtf8(kCalculatedP), 3) {}

bool CProbabilityForXDlg::OnInitDialog() {
    if (m_pModel) StartEntry(ProbabilityCalculatorStart(*m_pModel, RangeOfX()));
    // The signs: a bound that is itself acceptable shows "≥" / "≤".
    SetBound(0, LowerBoundSign(false, m_lowerOpen), m_lowerBound);
    SetBound(1, UpperBoundSign(false, m_upperOpen), m_upperBound);
    return CDialog::OnInitDialog();
}

void CProbabilityForXDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    ShowProbability(*m_pModel, ProbabilityForX(*m_pModel, Entry(0), Entry(1), Entry(2), RangeOfX()));
}

// ============================================================ p for a whole x

CProbabilityForIntegerXDlg::CProbabilityForIntegerXDlg(QWidget* parent)
    : CProbabilityCalculatorDlg(parent, IDD, HelpTopic::ProbabilityForIntegerX,
                                QString::fromUtf8(kProbabilityCaption), QString::fromUtf8(kEnterX),
                                QString::fromUtf8(kCalculatedP), 1) {}

bool CProbabilityForIntegerXDlg::OnInitDialog() {
    m_strEntry[0] = QStr(IntText(m_lowerBound));
    SetIntegerBound(0, LowerBoundSign(false, m_lowerOpen), m_lowerBound);
    SetIntegerBound(1, UpperBoundSign(false, m_upperOpen), m_upperBound);
    return CDialog::OnInitDialog();
}

void CProbabilityForIntegerXDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    ShowProbability(*m_pModel, ProbabilityForIntegerX(*m_pModel, Entry(0), RangeOfX()));
}

// ============================================================ x for a p

CPercentileForPDlg::CPercentileForPDlg(QWidget* parent)
    : CCalculatorDlg(parent, IDD, HelpTopic::PercentileForP,
                     QStringLiteral("Calculation of a Percentile x for a Probability p"),
                     QStringLiteral("Enter a probability p"), QStringLiteral("Calculated x-value"), 3) {}

bool CPercentileForPDlg::OnInitDialog() {
    StartEntry(0.95);
    // p from 0 to 1, both included.
    SetIntegerBound(0, LowerBoundSign(false, 0), 0);
    SetIntegerBound(1, UpperBoundSign(false, 0), 1);
    return CDialog::OnInitDialog();
}

void CPercentileForPDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    ShowPercentile(*m_pModel, PercentileForP(*m_pModel, Entry(0), Entry(1), Entry(2)));
}

// ============================================================ callers

void RunProbabilityCalculator(const uCModel& model, bool discrete) {
    if (discrete)
        RunWithBounds<CProbabilityForIntegerXDlg>(model, IntegerSupportCalculatorBounds(model));
    else
        RunWithBounds<CProbabilityForXDlg>(model, SupportCalculatorBounds(model));
}

void RunProbabilityCalculator(const uCModel& model, const CalculatorBounds& bounds) {
    RunWithBounds<CProbabilityForXDlg>(model, bounds);
}

void PlaceBesideAsker(CCalculatorDlg& dlg) {
    QWidget* asker = QApplication::activeModalWidget();
    if (!asker) asker = QApplication::activeWindow();
    PlaceBesideWindow(&dlg, asker ? asker->window() : nullptr);
}

void RunPercentileCalculator(const uCModel& model) {
    CPercentileForPDlg dlg;
    PlaceBesideAsker(dlg);
    dlg.m_pModel = &model;
    dlg.DoModal();
}

} // namespace kv
