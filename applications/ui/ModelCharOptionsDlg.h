#pragma once
// "Characteristics Options" of a data-analysis element's fitted models: a
// density (or mass) function plot and a distribution-function plot over a
// chosen percentile range, a moment table and a percentile table of several
// models side by side, and the probability and percentile calculators for
// one model.  One class serves the four members of the family (Advanced or
// Standard mode, continuous or discrete data; applications/
// ModelCharacteristics.h holds their table); each member is a thin subclass
// that names its template.
//
// The dialog is always in exactly one choice.  A plot choice enables its
// range radios, whose "0%" and "100%" are offered only where every selected
// model allows them (RangeFlags); a table enables the model list; a
// calculation enables the model combo instead.  Every Apply opens a new
// result window; Done closes the dialog and every window it opened.

#include <vector>

#include "applications/ModelCharacteristics.h"
#include "applications/ui/CharRangeControls.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kv {

class CModelListBox;

class CModelCharOptionsBaseDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_PLOTS_GROUP = 1258,
        IDC_DENSITY = CharChoiceIds::density, // "Density Function Plot" / "Mass Function Plot"
        IDC_D_FROM_ZERO = 1471,               // "0%"
        IDC_D_FROM_COMBO = 1468,              // the lower percentage of combo 1242
        IDC_D_TO_COMBO = 1469,                // the upper percentage of combo 1243
        IDC_D_TO_HUNDRED = 1470,              // "100%"
        IDC_D_LOWER = 1242,
        IDC_D_UPPER = 1243,
        IDC_FUNCTION = CharChoiceIds::function, // "Distribution Function Plot"
        IDC_F_OF_X = 1248,                      // "F(x) - Distribution Function" (Advanced)
        IDC_S_OF_X = 1249,                      // "S(x) - Survivor Function" (Advanced)
        IDC_F_FROM_ZERO = 1472,
        IDC_F_FROM_COMBO = 1473,
        IDC_F_TO_COMBO = 1474,
        IDC_F_TO_HUNDRED = 1475,
        IDC_F_LOWER = 1245,
        IDC_F_UPPER = 1246,
        IDC_MOMENTS = CharChoiceIds::moments,         // "Moment Table"
        IDC_PERCENTILES = CharChoiceIds::percentiles, // "Percentile Table" (continuous)
        IDC_LIST_GROUP = 1197,
        IDC_MODEL_LIST = 1259, // every model, multiple selection
        IDC_COUNT = 1260,      // the selection count text
        IDC_CALC_GROUP = 1145,
        IDC_CALC_MODEL = 1141, // the model of the calculations
        IDC_CALCULATIONS = 177,
        IDC_PROBABILITY = CharChoiceIds::probability, // "Probability for an x"
        IDC_PERCENTILE = CharChoiceIds::percentile,   // "Percentile for a p" (continuous)
    };

    ~CModelCharOptionsBaseDlg() override;

    const ModelCharMember& Member() const { return m_member; }
    CharChoice m_nChoice = CharChoice::DensityPlot;
    int m_bSurvival = 0;                // S(x) rather than F(x)
    std::vector<int> m_rangeFlags;      // RangeFlags of every model, from the opening
    std::vector<int> m_selectedIndices; // the models of the last Apply, in list order
    PlotRange m_plotRange;              // of the last plot

    // Switches to a choice (as clicking its radio does).
    void SetChoice(CharChoice choice);
    void OnModelListSelChange();
    // Computes and opens the chosen result; false when nothing opened.
    bool OnApply();

    CModelListBox* ModelList() const;
    QLineEdit* CountField() const;
    QRadioButton* Radio(int id) const;

protected:
    CModelCharOptionsBaseDlg(QWidget* parent, int dialogId);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The wait cursor while the help opens.
    void OnHelp() override {
        CWaitCursor wait;
        CElementOptionsDlg::OnHelp();
    }

private:
    // The radios are managed here (not by exclusive groups), so that a choice
    // can leave all of a range's radios unchecked as the rules ask.
    void EnableRange(bool density, bool enable);
    void EnableFunctionPair(bool enable);
    std::vector<const uCModel*> SelectedModels() const;
    const uCModel* CalculationModel() const;
    bool Discrete() const { return m_member.discrete; }
    void ShowPlot();

    ModelCharMember m_member;
    CharRangeControls m_ranges{*this};
    CharModelControls m_modelFrame{
        *this, {IDC_LIST_GROUP, IDC_MODEL_LIST, IDC_COUNT, IDC_CALC_GROUP, IDC_CALC_MODEL}};
    bool m_bFunctionPair = false;
};

class CModelCharOptionsAdvDlg : public CModelCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 209 };
    explicit CModelCharOptionsAdvDlg(QWidget* parent = nullptr) : CModelCharOptionsBaseDlg(parent, IDD) {}
};
class CModelCharOptionsDlg : public CModelCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 464 };
    explicit CModelCharOptionsDlg(QWidget* parent = nullptr) : CModelCharOptionsBaseDlg(parent, IDD) {}
};
class CModelCharOptionsAdvDiscreteDlg : public CModelCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 481 };
    explicit CModelCharOptionsAdvDiscreteDlg(QWidget* parent = nullptr)
        : CModelCharOptionsBaseDlg(parent, IDD) {}
};
class CModelCharOptionsDiscreteDlg : public CModelCharOptionsBaseDlg {
    Q_OBJECT
public:
    enum : int { IDD = 482 };
    explicit CModelCharOptionsDiscreteDlg(QWidget* parent = nullptr)
        : CModelCharOptionsBaseDlg(parent, IDD) {}
};

} // namespace kv
