#include "applications/ui/CalculatorDlgs.h"

#include <QStyle>

#include "core/Model.h"
#include "output/ui/GridCtrl.h"
#include "output/ui/ValueGrid.h"
#include "platform/NumberText.h"
#include "platform/ValueEntry.h"
#include "platform/ui/UiServices.h"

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
    : CDialog(parent, templateId) {
    setWindowTitle(caption);
    SetHelpTopic(helpTopic);
    CDialogBuilder b(this);
    m_grid = b.Add(IDC_GRID, MakeEntryGrid(nullptr, kResultRow, 6));
    b.Buttons({{IDC_CALCULATE, QStringLiteral("Calculate")}, {IDCANCEL, QStringLiteral("Done")}, IDHELP});
    OnCommandId(IDC_CALCULATE, [this] { OnCalculate(); });

    const double widths[] = {1, 24, 2, 16, 2, 6};
    for (int c = 1; c <= 6; ++c) m_grid->SetColWidth(c, widths[c - 1]);
    for (int r = 1; r <= kResultRow; ++r) {
        m_grid->SetCellAlignment(r, 4, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = 1; c <= 6; ++c)
            m_grid->SetCellLocked(r, c, !(r == kEntryRow && c >= 4 && c < 4 + entryCells));
    }
    m_grid->SetCellText(2, 2, QStringLiteral("Acceptable values"));
    m_grid->SetCellText(kEntryRow, 2, entryLabel);
    m_grid->SetCellText(kResultRow, 2, resultLabel);
    m_grid->FitColWidth(2);
    m_grid->setFixedSize(m_grid->FullSize());
    // Enter in the entry row calculates.
    connect(m_grid, &GridCtrl::KeyPressed, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) OnCalculate();
    });
}

void CCalculatorDlg::showEvent(QShowEvent* e) {
    CDialog::showEvent(e);
    m_grid->EditCell(kEntryRow, 4);
}

std::string CCalculatorDlg::CellText(int row, int col) const { return StdStr(m_grid->CellText(row, col)); }

void CCalculatorDlg::ShowParts(int row, double value, bool forceMarker) {
    ShowValueParts(*m_grid, row, 4, value);
    if (forceMarker && m_grid->CellText(row, 5) != QStringLiteral("e")) {
        m_grid->SetCellText(row, 5, QStringLiteral("e"));
        m_grid->SetCellText(row, 6, QStringLiteral("0"));
    }
}

void CCalculatorDlg::ShowResult(const CalcResult& r) {
    if (r.status == CalcStatus::Refused) {
        MessageBoxId(this, 49010_sid);
        return;
    }
    if (r.status == CalcStatus::NoValue) {
        MessageBoxText(this, QString::fromUtf8(kNoPercentileText), MsgIcon::Information);
        return;
    }
    ShowParts(kResultRow, r.value, false);
}

void CCalculatorDlg::ShowBound(int row, const QString& sign, double bound) {
    m_grid->SetCellText(row, 3, sign);
    ShowParts(row, bound, false);
}

void CCalculatorDlg::ShowIntegerBound(int row, const QString& sign, int bound) {
    m_grid->SetCellText(row, 3, sign);
    m_grid->SetCellText(row, 4, QStr(IntText(bound)));
}

// ============================================================ p for a real x

CProbabilityForXDlg::CProbabilityForXDlg(QWidget* parent)
    : CCalculatorDlg(parent, IDD, HelpTopic::ProbabilityForX,
                     QString::fromUtf8(kProbabilityCaption), QString::fromUtf8(kEnterX),
                     QString::fromUtf8(kCalculatedP), 3) {}

bool CProbabilityForXDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The signs: a bound that is itself acceptable shows "≥" / "≤".
    ShowBound(2, QStr(LowerBoundSign(false, m_lowerOpen)), m_lowerBound);
    if (m_pModel) ShowParts(kEntryRow, m_pModel->Quantile(0.5), true);
    ShowBound(3, QStr(UpperBoundSign(false, m_upperOpen)), m_upperBound);
    return true;
}

void CProbabilityForXDlg::OnCalculate() {
    if (!m_pModel) return;
    m_grid->CommitEdit();
    const CalcResult r = ProbabilityForX(*m_pModel, CellText(kEntryRow, 4), CellText(kEntryRow, 5),
                                         CellText(kEntryRow, 6),
                                         {m_lowerBound, m_upperBound, m_lowerOpen, m_upperOpen});
    ShowResult(r);
}

// ============================================================ p for a whole x

CProbabilityForIntegerXDlg::CProbabilityForIntegerXDlg(QWidget* parent)
    : CCalculatorDlg(parent, IDD, HelpTopic::ProbabilityForIntegerX,
                     QString::fromUtf8(kProbabilityCaption), QString::fromUtf8(kEnterX),
                     QString::fromUtf8(kCalculatedP), 1) {}

bool CProbabilityForIntegerXDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowIntegerBound(2, QStr(LowerBoundSign(false, m_lowerOpen)), m_lowerBound);
    m_grid->SetCellText(kEntryRow, 4, QStr(IntText(m_lowerBound)));
    ShowIntegerBound(3, QStr(UpperBoundSign(false, m_upperOpen)), m_upperBound);
    return true;
}

void CProbabilityForIntegerXDlg::OnCalculate() {
    if (!m_pModel) return;
    m_grid->CommitEdit();
    const CalcResult r = ProbabilityForIntegerX(*m_pModel, CellText(kEntryRow, 4),
                                                {m_lowerBound, m_upperBound, m_lowerOpen, m_upperOpen});
    ShowResult(r);
}

// ============================================================ x for a p

CPercentileForPDlg::CPercentileForPDlg(QWidget* parent)
    : CCalculatorDlg(parent, IDD, HelpTopic::PercentileForP,
                     QStringLiteral("Calculation of a Percentile x for a Probability p"),
                     QStringLiteral("Enter a probability p"), QStringLiteral("Calculated x-value"), 3) {
    m_grid->SetCellText(2, 4, QStringLiteral("0"));
    m_grid->SetCellText(3, 4, QStringLiteral("1"));
}

bool CPercentileForPDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid->SetCellText(2, 3, QStr(LowerBoundSign(false, 0)));
    m_grid->SetCellText(3, 3, QStr(UpperBoundSign(false, 0)));
    ShowParts(kEntryRow, 0.95, true);
    return true;
}

void CPercentileForPDlg::OnCalculate() {
    if (!m_pModel) return;
    m_grid->CommitEdit();
    const CalcResult r =
        PercentileForP(*m_pModel, CellText(kEntryRow, 4), CellText(kEntryRow, 5), CellText(kEntryRow, 6));
    ShowResult(r);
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

void RunPercentileCalculator(const uCModel& model) {
    CPercentileForPDlg dlg;
    dlg.m_pModel = &model;
    dlg.DoModal();
}

} // namespace kv
