#pragma once
// "Simulation-Representation Options" of a data-analysis element's data set
// alone: its empirical distribution written in the syntax of a chosen
// simulation package ("Display"), and for continuous data the three
// evaluations of the histogram-based distribution against the one on all
// unique values (distribution function plot, differences plot, comparison of
// mean values), offered only while "Histogram Intervals" is the base.  One
// class serves the three members (applications/EmpiricalCharacteristics.h
// holds their table); each member is a thin subclass naming its template.
// The package choice is the one every representation dialog shares
// (simrep/ui/SoftwareCombo.h); the base, the grids and the element's models
// are those of every empirical options dialog.

#include <memory>
#include <vector>

#include "applications/ui/EmpiricalOptionsDlg.h"
#include "simrep/ui/SoftwareCombo.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace kv {

class uCSimulation;

class CEmpiricalSimRepOptionsBaseDlg : public CEmpiricalOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_REPRESENTATION_GROUP = 1274,
        IDC_DISPLAY = 1277,
        IDC_SOFTWARE = SoftwareCtl::List,
        IDC_MAKE_DEFAULT = SoftwareCtl::MakeDefault,
        IDC_EVALUATIONS_GROUP = 1768,
        IDC_FUNCTION_PLOT = 1270,
        IDC_DIFFERENCES_PLOT = 1271,
        IDC_MEANS = 1272,
    };
    // What Apply produces.
    enum class Choice { Display, FunctionPlot, DifferencesPlot, Means };

    ~CEmpiricalSimRepOptionsBaseDlg() override;

    const EmpiricalSimRepMember& Member() const { return m_member; }
    Choice m_nChoice = Choice::Display;
    int m_nSoftwareRow = -1; // the package list's row
    // The representation of the last "Display" Apply that made one.
    std::unique_ptr<uCSimulation> m_pRepresentation;
    // The points of the last Apply (unique-values model; for the differences
    // plot F2 - F1 in place of the probabilities).
    EmpiricalDifferences m_points;

    void SetChoice(Choice choice);
    // Builds and opens the chosen result; true when a window opened.
    bool OnApply();

    QComboBox* SoftwareList() const;
    QPushButton* MakeDefaultButton() const;
    QGroupBox* EvaluationsGroup() const;

protected:
    CEmpiricalSimRepOptionsBaseDlg(QWidget* parent, int dialogId);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnBaseChanged(bool histogram) override;
    void done(int result) override;

private:
    bool Display(int software);
    bool Evaluate();

    EmpiricalSimRepMember m_member;
};

class CEmpiricalSimRepOptionsAdvDlg : public CEmpiricalSimRepOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 212 };
    explicit CEmpiricalSimRepOptionsAdvDlg(QWidget* parent = nullptr)
        : CEmpiricalSimRepOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalSimRepOptionsDlg : public CEmpiricalSimRepOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 483 };
    explicit CEmpiricalSimRepOptionsDlg(QWidget* parent = nullptr)
        : CEmpiricalSimRepOptionsBaseDlg(parent, IDD) {}
};
class CEmpiricalSimRepOptionsDiscreteDlg : public CEmpiricalSimRepOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 478 };
    explicit CEmpiricalSimRepOptionsDiscreteDlg(QWidget* parent = nullptr)
        : CEmpiricalSimRepOptionsBaseDlg(parent, IDD) {}
};

} // namespace kv
