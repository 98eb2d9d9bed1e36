#pragma once
// "Characteristics Options" of a data-analysis element's data set alone: the
// plot of its empirical distribution function F(x) (or survivor function
// S(x)), and the probability and percentile calculators applied to that
// distribution.  One class serves the four members (Advanced or Standard
// mode, continuous or discrete data; applications/EmpiricalCharacteristics.h
// holds their table); each member is a thin subclass naming its template.
//
// The empirical distributions are the element's own models (the one on all
// unique values, and for continuous data the one on histogram intervals):
// created by the first Apply, kept and archived with the element, so that
// the range and the number of intervals are found again next time and are
// shared with the empirical simulation representation.  Opening brings them
// in line with the data set (ReconcileEmpiricalModels).

#include "applications/EmpiricalCharacteristics.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QRadioButton;

namespace kv {

class GridCtrl;
class uCF_Empirical;

class CEmpiricalCharOptionsBaseDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_PLOTS_GROUP = 1341,
        IDC_F_OF_X = 1342,
        IDC_S_OF_X = 1343,
        IDC_CALCULATIONS = 177,
        IDC_PROBABILITY = 1256,
        IDC_PERCENTILE = 1257,
        IDC_BASE_GROUP = 1696,
        IDC_UNIQUE = 1267,
        IDC_HISTOGRAM = 1268,
        IDC_INTERVAL_GRID = 1273,
        IDC_RANGE_GROUP = 1264,
        IDC_RANGE_GRID = 1186,
    };
    // What Apply does.
    enum class Choice { FunctionF, FunctionS, Probability, Percentile };

    ~CEmpiricalCharOptionsBaseDlg() override;

    const EmpiricalCharMember& Member() const { return m_member; }
    int m_bContinuous = 1;
    EmpiricalSettings m_settings;
    Choice m_nChoice = Choice::FunctionF;
    uCF_Empirical* m_pEmpiricalModel = nullptr; // of the last Apply (one of the element's)
    int m_nResultKind = 0;                      // 0 calculator, 1 F(x) plot, 2 S(x) plot

    void SetChoice(Choice choice);
    // "Histogram Intervals" (true) or "All Unique Data Values".
    void SetHistogram(bool on);
    bool Histogram() const;
    // Computes and opens the chosen result (or runs the calculator).
    bool OnApply();
    void OnDone();
    void OnIntervalGridButton();
    void OnRangeGridButton(int row);
    GridCtrl* IntervalGrid() const { return m_intervalGrid; }
    GridCtrl* RangeGrid() const { return m_rangeGrid; }
    QRadioButton* Radio(int id) const;

protected:
    CEmpiricalCharOptionsBaseDlg(QWidget* parent, int dialogId);
    bool OnInitDialog() override;
    void OnHelp() override {
        CWaitCursor wait;
        CElementOptionsDlg::OnHelp();
    }

private:
    QRadioButton* AddRadio(CDialogBuilder& b, int id, const QString& text);
    void CheckOnly(std::initializer_list<int> group, int id);
    void ShowRange();

    EmpiricalCharMember m_member;
    GridCtrl* m_intervalGrid = nullptr;
    GridCtrl* m_rangeGrid = nullptr;
};

class CEmpiricalCharOptionsAdvDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 228 };
    explicit CEmpiricalCharOptionsAdvDlg(QWidget* parent = nullptr) : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalCharOptionsDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 476 };
    explicit CEmpiricalCharOptionsDlg(QWidget* parent = nullptr) : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalCharOptionsDiscreteDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 480 };
    explicit CEmpiricalCharOptionsDiscreteDlg(QWidget* parent = nullptr)
        : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalCharOptionsAdvDiscreteDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 479 };
    explicit CEmpiricalCharOptionsAdvDiscreteDlg(QWidget* parent = nullptr)
        : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
};

} // namespace kv
