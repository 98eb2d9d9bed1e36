#pragma once
// The goodness-of-fit options dialogs of a data-analysis element with real
// data: the Advanced one tests one model with the Anderson-Darling,
// Kolmogorov-Smirnov, equal-probable or equal-width chi-square test, or compares the three
// statistics over all or the selected models; the Standard one offers the
// three single-model tests.  Every Apply opens one more table window, owned
// by the dialog and closed with it.  The decisions and the tables are
// fitting/GoodnessOfFit.h; these classes are the controls around them.

#include <QPointer>

#include "fitting/GoodnessOfFit.h"
#include "fitting/ui/EqualWidthChiSquareDlgs.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kv {

class GridCtrl;

// What the shared part of both dialogs does; the two classes set the
// controls, the owner code and the equal-probable layout.
class CGoodnessOfFitDlgBase : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_TESTS_GROUP = 1112,
        IDC_AD = 1138,
        IDC_KS = 1139,
        IDC_EP = 1140,         // Advanced: "Equal-Probable Chi-Square Test"
        IDC_EW = 1110,         // Advanced: "Equal-Width Chi-Square Test"
        IDC_CHI_SQUARE = 1759, // Standard: "Chi-Square Test"
        IDC_COMPARISON = 1116,
        IDC_EP_GROUP = 1133,  // Advanced: frames the interval grid
        IDC_CHI_GROUP = 1761, // Standard: frames the interval grid
        IDC_INTERVAL_GRID = 1186,
        IDC_MODEL_GROUP = 1145,
        IDC_MODEL = 1141,
        IDC_TABLES_GROUP = 1171,
        IDC_USE_ALL = 1172,
        IDC_USE_SELECTED = 1173,
        IDC_MODEL_LIST = 1111,
        IDC_SELECTION_COUNT = 1113,
    };

    int m_nIntervals = 0;                      // k
    int m_nMinIntervals = 0;                   // k_min
    int m_nMaxIntervals = 0;                   // k_max
    GofTest m_test = GofTest::AndersonDarling; // the test chosen
    // "Models for Tables": none checked (a single-model test), all, or the selected ones.
    static constexpr int kNoTables = -1;
    static constexpr int kAllModels = 0;
    static constexpr int kSelectedModels = 1;
    int m_nModelsForTables = kNoTables;
    QString m_strSelectionCount; // " 1 model of 3 selected "
    int m_nResultKind = 0;       // the test of the last Apply that opened a window (GofTest), 0 none
    int m_nLastSelectionCount = -1;
    int m_nModel = -1;                 // the model combo's row, at Apply
    std::vector<int> m_selectedModels; // the rows selected in "Models for Tables", at Apply
    EqualProbableResult m_epResult;    // of the last equal-probable Apply
    GofComparison m_comparison;        // of the last comparison Apply
    EqualWidthTestRun m_equalWidth;    // the intervals and cells of the equal-width test

    // Runs the chosen test; true when it opened a table window.
    bool OnApply();
    // A test radio: checks it and sets what can be used with it.
    void ChooseTest(GofTest test);
    void OnUseAll();
    void OnUseSelected();
    // The grid's button: asks for k within its bounds.
    void OnEditIntervals();
    void OnModelListSelection();

    QComboBox* ModelCombo() const;
    QListWidget* ModelList() const;
    GridCtrl* IntervalGrid() const { return m_grid; }

protected:
    CGoodnessOfFitDlgBase(QWidget* parent, int templateId, int ownerCode, GofLayout layout);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool event(QEvent* e) override;
    // Builds the model choice, the interval grid in a group of the given id
    // and title, and the buttons.
    void AddModelChoice(CDialogBuilder& b);
    void AddIntervalGrid(CDialogBuilder& b, int groupId, const QString& title);
    void AddButtons(CDialogBuilder& b);
    // The group of test radios: Anderson-Darling, Kolmogorov-Smirnov, the
    // chi-square radio of the given id and text, and for the Advanced dialog
    // the equal-width test and the comparison.
    void AddTestRadios(CDialogBuilder& b, int chiSquareId, const QString& chiSquareText, bool advanced);
    // How the interval grid shows that it is not in use.
    virtual void ShowIntervalGrid(bool inUse) = 0;
    virtual bool HasComparison() const { return false; }

private:
    uCModel* ChosenModel() const;
    bool RunSingleTest(uCModel& model);
    bool RunComparison();

    int m_nOwnerCode;
    GofLayout m_layout;
    GridCtrl* m_grid = nullptr;
};

class CGoodnessOfFitOptionsAdvDlg : public CGoodnessOfFitDlgBase {
    Q_OBJECT
public:
    enum : int { IDD = 178 };
    static constexpr int kHelpTopic = HelpTopic::GofTestsAdvanced;
    explicit CGoodnessOfFitOptionsAdvDlg(QWidget* parent = nullptr);

protected:
    void ShowIntervalGrid(bool inUse) override;
    bool HasComparison() const override { return true; }

private:
    QGroupBox* m_intervalGroup = nullptr;
};

class CGoodnessOfFitOptionsDlg : public CGoodnessOfFitDlgBase {
    Q_OBJECT
public:
    enum : int { IDD = 465 };
    static constexpr int kHelpTopic = HelpTopic::GofTests;
    explicit CGoodnessOfFitOptionsDlg(QWidget* parent = nullptr);

protected:
    void ShowIntervalGrid(bool inUse) override;
};

} // namespace kv
