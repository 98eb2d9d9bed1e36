#pragma once
// "Characteristics Options" of a data-analysis element's data set alone: the
// plot of its empirical distribution function F(x) (or survivor function
// S(x)), and the probability and percentile calculators applied to that
// distribution.  One class serves the four members (Advanced or Standard
// mode, continuous or discrete data; applications/EmpiricalCharacteristics.h
// holds their table); each member is a thin subclass naming its template.
//
// The base choice, the grids and the element's models are those of every
// empirical options dialog (applications/ui/EmpiricalOptionsDlg.h).

#include "applications/ui/EmpiricalOptionsDlg.h"

namespace kv {

class CEmpiricalCharOptionsBaseDlg : public CEmpiricalOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_PLOTS_GROUP = 1341,
        IDC_F_OF_X = 1342,
        IDC_S_OF_X = 1343,
        IDC_CALCULATIONS = 177,
        IDC_PROBABILITY = 1256,
        IDC_PERCENTILE = 1257,
    };
    // What Apply does.
    enum class Choice { FunctionF, FunctionS, Probability, Percentile };

    ~CEmpiricalCharOptionsBaseDlg() override;

    const EmpiricalCharMember& Member() const { return m_member; }
    Choice m_nChoice = Choice::FunctionF;
    int m_nResultKind = 0; // 0 calculator, 1 F(x) plot, 2 S(x) plot

    void SetChoice(Choice choice);
    // Computes and opens the chosen result (or runs the calculator).
    bool OnApply();
    void OnDone();

protected:
    CEmpiricalCharOptionsBaseDlg(QWidget* parent, int dialogId);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    EmpiricalCharMember m_member;
};

class CEmpiricalCharOptionsAdvDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 228 };
    explicit CEmpiricalCharOptionsAdvDlg(QWidget* parent = nullptr)
        : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalCharOptionsDlg : public CEmpiricalCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 476 };
    explicit CEmpiricalCharOptionsDlg(QWidget* parent = nullptr)
        : CEmpiricalCharOptionsBaseDlg(parent, IDD) {}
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
