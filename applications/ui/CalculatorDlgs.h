#pragma once
// The probability and percentile calculators: small modal dialogs that
// evaluate one model at one point the user types in.  They know nothing of
// elements: the caller builds one on its stack, sets the model (and for the
// probability calculators the acceptable range of x), runs it modally and
// ignores the result.  Every accepted Calculate overwrites the result row;
// a refused one leaves it as it was.  The model-characteristics, empirical-
// characteristics and distribution-viewer dialogs and the task-time
// characteristics call them.

#include "applications/ModelCharacteristics.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class GridCtrl;
class uCModel;

// The grid (bounds in rows 2 and 3, the entry in row 5, the result in row
// 8) and the Calculate, Done and Help buttons the three share.
class CCalculatorDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_GRID = 1187,
        IDC_CALCULATE = 1463,
    };
    static constexpr int kEntryRow = 5;
    static constexpr int kResultRow = 8;

    GridCtrl* Grid() const { return m_grid; }
    // Reads the entry row and writes the result row (button Calculate).
    virtual void OnCalculate() = 0;

    // The entry's texts as typed: mantissa, exponent marker and exponent (the
    // whole-number calculator has the first alone).  Checked by the
    // calculation's own rule, which also tells a refused entry from a
    // percentile the model does not have.
    QString m_strEntry[3];

protected:
    CCalculatorDlg(QWidget* parent, int templateId, int helpTopic, const QString& caption,
                   const QString& entryLabel, const QString& resultLabel, int entryCells);
    void showEvent(QShowEvent* e) override;
    // Escape anywhere in the window closes it as Done does, though the
    // entry, always open, would take the key for itself.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The wait cursor while the help opens.
    void OnHelp() override {
        CWaitCursor wait;
        CDialog::OnHelp();
    }
    // Sign and bound of the lower (end 0, row 2) or upper (end 1, row 3) end.
    void SetBound(int end, const std::string& sign, double bound);
    void SetIntegerBound(int end, const std::string& sign, int bound);
    // The entry starts from value's three texts, a blank marker made "e"
    // and "0" so that an exponent can be typed.
    void StartEntry(double value);
    // The entry both ways; the bounds and the result only towards the grid.
    void DoDataExchange(CDataExchange& dx) override;
    std::string Entry(int i) const { return StdStr(m_strEntry[i]); }
    // An accepted result into the result row; a refused entry or a missing
    // value is told in a message and the result row stays as it was.
    void ShowResult(const CalcResult& r);
    // A probability's result: its three cells as ProbabilityParts writes
    // them (the digits the model's F holds).
    void ShowProbability(const uCModel& model, const CalcResult& r);
    // A percentile's result: its three cells as PercentileParts writes them
    // (words where a double cannot hold its digits, with the message that
    // says why).
    void ShowPercentile(const uCModel& model, const CalcResult& r);
    // The result's three cells (mantissa, marker, exponent) for value.
    void ShowResultParts(double value, const std::string (&parts)[3]);

    GridCtrl* m_grid = nullptr;

private:
    int m_nEntryCells;
    // The texts of the bound rows: sign, then the bound's cells.
    QString m_strBound[2][4];
    bool m_bResult = false; // a result is shown
    double m_result = 0.0;
    bool m_bResultText = false; // the result is shown as these texts (a percentile)
    QString m_strResult[3];
};

// What the two probability calculators share: the model and the acceptable
// range of x, whose ends are Bounds' (CalculatorBounds for a real x,
// IntegerCalculatorBounds for a whole one).
template <typename Bounds> class CProbabilityCalculatorDlg : public CCalculatorDlg {
public:
    const uCModel* m_pModel = nullptr;
    decltype(Bounds::lower) m_lowerBound = Bounds{}.lower;
    decltype(Bounds::upper) m_upperBound = Bounds{}.upper;
    int m_lowerOpen = Bounds{}.lowerOpen;
    int m_upperOpen = Bounds{}.upperOpen;

protected:
    using CCalculatorDlg::CCalculatorDlg;
    Bounds RangeOfX() const { return {m_lowerBound, m_upperBound, m_lowerOpen, m_upperOpen}; }
};

// p = F(x) for a real x.
class CProbabilityForXDlg : public CProbabilityCalculatorDlg<CalculatorBounds> {
    Q_OBJECT
public:
    enum : int { IDD = 297 };
    explicit CProbabilityForXDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnCalculate() override;
};

// p = F(x) for a whole number x, read from the entry's first cell only.
class CProbabilityForIntegerXDlg : public CProbabilityCalculatorDlg<IntegerCalculatorBounds> {
    Q_OBJECT
public:
    enum : int { IDD = 411 };
    explicit CProbabilityForIntegerXDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnCalculate() override;
};

// x with F(x) = p, for p from 0 to 1.
class CPercentileForPDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    enum : int { IDD = 296 };
    explicit CPercentileForPDlg(QWidget* parent = nullptr);

    const uCModel* m_pModel = nullptr;

    bool OnInitDialog() override;
    void OnCalculate() override;
};

// Runs the probability calculator a model's support asks for: the integer
// one for discrete data (bounds rounded), else the real one.
void RunProbabilityCalculator(const uCModel& model, bool discrete);
// The real one with the caller's range of x.
void RunProbabilityCalculator(const uCModel& model, const CalculatorBounds& bounds);
void RunPercentileCalculator(const uCModel& model);

// Places a calculator beside the window it was asked for from (the
// options dialog running, else the active window), not over its model list.
void PlaceBesideAsker(CCalculatorDlg& dlg);

// Runs a probability calculator D (either of the two above) on the model
// within bounds b (lower, upper and whether each end is open).
template <typename D, typename Bounds> void RunWithBounds(const uCModel& model, const Bounds& b) {
    D dlg;
    PlaceBesideAsker(dlg);
    dlg.m_pModel = &model;
    dlg.m_lowerBound = b.lower;
    dlg.m_upperBound = b.upper;
    dlg.m_lowerOpen = b.lowerOpen;
    dlg.m_upperOpen = b.upperOpen;
    dlg.DoModal();
}

} // namespace kv
