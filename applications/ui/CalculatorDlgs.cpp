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
    : CDialog(parent, templateId), m_nEntryCells(entryCells) {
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

void CCalculatorDlg::DoDataExchange(CDataExchange& dx) {
    for (int i = 0; i < m_nEntryCells; ++i) dx.GridText(IDC_GRID, kEntryRow, 4 + i, m_strEntry[i]);
}

void CCalculatorDlg::StartEntry(double value) {
    std::string parts[3];
    FormatRealParts(value, parts[0], parts[1], parts[2]);
    if (parts[1] != "e") {
        parts[1] = "e";
        parts[2] = "0";
    }
    for (int i = 0; i < 3; ++i) m_strEntry[i] = QStr(parts[i]);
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
    ShowValueParts(*m_grid, kResultRow, 4, r.value);
}

void CCalculatorDlg::ShowBound(int row, const QString& sign, double bound) {
    m_grid->SetCellText(row, 3, sign);
    ShowValueParts(*m_grid, row, 4, bound);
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
    if (m_pModel) StartEntry(m_pModel->Quantile(0.5));
    CDialog::OnInitDialog();
    // The signs: a bound that is itself acceptable shows "≥" / "≤".
    ShowBound(2, QStr(LowerBoundSign(false, m_lowerOpen)), m_lowerBound);
    ShowBound(3, QStr(UpperBoundSign(false, m_upperOpen)), m_upperBound);
    return true;
}

void CProbabilityForXDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    const CalcResult r = ProbabilityForX(*m_pModel, Entry(0), Entry(1), Entry(2),
                                         {m_lowerBound, m_upperBound, m_lowerOpen, m_upperOpen});
    ShowResult(r);
}

// ============================================================ p for a whole x

CProbabilityForIntegerXDlg::CProbabilityForIntegerXDlg(QWidget* parent)
    : CCalculatorDlg(parent, IDD, HelpTopic::ProbabilityForIntegerX,
                     QString::fromUtf8(kProbabilityCaption), QString::fromUtf8(kEnterX),
                     QString::fromUtf8(kCalculatedP), 1) {}

bool CProbabilityForIntegerXDlg::OnInitDialog() {
    m_strEntry[0] = QStr(IntText(m_lowerBound));
    CDialog::OnInitDialog();
    ShowIntegerBound(2, QStr(LowerBoundSign(false, m_lowerOpen)), m_lowerBound);
    ShowIntegerBound(3, QStr(UpperBoundSign(false, m_upperOpen)), m_upperBound);
    return true;
}

void CProbabilityForIntegerXDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    const CalcResult r =
        ProbabilityForIntegerX(*m_pModel, Entry(0), {m_lowerBound, m_upperBound, m_lowerOpen, m_upperOpen});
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
    StartEntry(0.95);
    CDialog::OnInitDialog();
    m_grid->SetCellText(2, 3, QStr(LowerBoundSign(false, 0)));
    m_grid->SetCellText(3, 3, QStr(UpperBoundSign(false, 0)));
    return true;
}

void CPercentileForPDlg::OnCalculate() {
    if (!m_pModel || !UpdateData(true)) return;
    const CalcResult r = PercentileForP(*m_pModel, Entry(0), Entry(1), Entry(2));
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
