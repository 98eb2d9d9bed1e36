#pragma once
// The comparison dialogs of fitted models: "Probability-Plots Options" (P-P
// and Q-Q plots, the relative-discrepancies table) and "Additional-
// Comparisons Options" (moment and likelihood tables, the model box plots and
// their percentile table), each in a continuous and a discrete form, and the
// model box-plot comparisons window.  The list of models is tied to the
// element's comparison list; the numbers come from fitting/ModelComparisons.h.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fitting/ModelComparisons.h"
#include "output/ui/BoxPlotWindow.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QLineEdit;

namespace kv {

class CTaskProgressDlg;
class CModelListBox;
class ProgressSink;
class uCModel;

// What both comparison dialogs share: the model list with its count text,
// tied to the element's comparison list, and the models an Apply works on.
class CModelComparisonDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int { IDC_MODEL_LIST = 1111, IDC_COUNT = 1113, IDC_USE_SELECTED = 1173, IDC_USE_ALL = 1172 };

    int m_nLastSelCount = -1;
    int m_nModelCount = 0;
    int m_bContinuous = 1;
    std::vector<int> m_modelIndices;    // element model positions of the last Apply
    std::vector<int> m_selectedNumbers; // the model numbers the list has selected
    QString m_strCount;                 // " 2 models of 3 selected "
    // The radio buttons the exchange shows and takes one by one (0 or 1),
    // by control id: those the dialog's rules check themselves, and the
    // choices an Apply reads.
    std::map<int, int> m_radioChecks;

    CModelListBox* ModelList() const;
    QLineEdit* CountField() const;
    void OnModelListChange();
    // Keeps the list's selection as the element's comparison list.
    void StoreSelection();

protected:
    CModelComparisonDlg(QWidget* parent, int templateId);
    // The list, the count text and the two model radio buttons, under a group
    // titled listTitle (no radio buttons when radioTitle is empty).
    void BuildModelControls(CDialogBuilder& b, const QString& listTitle, const QString& radioTitle);
    void DoDataExchange(CDataExchange& dx) override;
    // A radio's check (shown by ShowRadioStates) and whether it is enabled.
    void SetRadioState(int id, bool on, bool enabled);
    // Shows the checks of m_radioChecks.
    void ShowRadioStates();
    // Radios whose checks the dialog's rules set on their own, any or none
    // of them at a time: they leave their exclusive group, which would keep
    // one of them checked.
    void DetachRadios(std::initializer_list<int> ids);
    bool RadioChecked(int id) const;
    void FillModelList();
    void EnableList(bool on);
    // The models the Apply uses (selected ones, or all); false with message
    // 50131 when the list is in use and nothing is selected.
    bool ChooseModels(bool listEnabled, std::vector<uCModel*>& models);
    const uCSample* Sample() const;
    // Runs work on the worker thread behind a progress window of (models +
    // extraSteps) steps; false with message 1020 when memory ran out.
    bool RunGuarded(const std::function<void(ProgressSink&)>& work, int extraSteps = 1);
    // Whether a change of the list's selection is kept as the element's
    // comparison list at once (otherwise the dialog stores it itself).
    bool m_bStoreSelection = true;
};

class CProbabilityPlotsDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 179,
        IDD_DISCRETE = 489,
        IDC_PP = 1159,
        IDC_QQ = 1160,
        IDC_TABLE = 1141,
        IDC_PROBABILITY_PLOTS = 1148,
    };
    explicit CProbabilityPlotsDlg(QWidget* parent = nullptr) : CProbabilityPlotsDlg(parent, false) {}

    bool m_bDiscreteDialog = false;
    PlotsState m_state;
    int m_nResultKind = 0; // 5 table, 6 Q-Q plot, 7 P-P plot
    ProbabilityPoints m_points;
    ProbabilityPlotRows m_plotRows; // the work arrays of the last plot
    ValueRange m_qq;
    // The checked result radio: P-P, Q-Q (real data only), the table.
    static constexpr int kPPResult = 0;
    static constexpr int kQQResult = 1;
    static constexpr int kTableResult = 2;
    int m_nResult = kPPResult;

    void OnEvent(PlotsEvent e);
    void OnApply();

protected:
    CProbabilityPlotsDlg(QWidget* parent, bool discreteDialog);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowState();
};

class CProbabilityPlotsDiscreteDlg : public CProbabilityPlotsDlg {
    Q_OBJECT
public:
    explicit CProbabilityPlotsDiscreteDlg(QWidget* parent = nullptr) : CProbabilityPlotsDlg(parent, true) {}
};

class CAdditionalComparisonsDlg : public CModelComparisonDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 488,
        IDD_DISCRETE = 477,
        IDC_MOMENTS = 1152,
        IDC_BOX = 1149,
        IDC_BOX_PLOT = 1161,
        IDC_BOX_TABLE = 1162,
        IDC_LIKELIHOOD = 1156,
    };
    explicit CAdditionalComparisonsDlg(QWidget* parent = nullptr)
        : CAdditionalComparisonsDlg(parent, false) {}

    bool m_bDiscreteDialog = false;
    ComparisonsState m_state;
    int m_nResultKind = 0;            // 1 moments, 2 likelihood, 3 percentile table, 4 box-plot chart
    std::vector<BoxValues> m_boxRows; // the box values of the last Apply
    std::vector<std::string> m_boxNames;
    std::vector<BoxDigits> m_boxDigits; // the digits of each model's quantiles
    int m_nComparison = 0;              // the checked comparison radio

    void OnEvent(ComparisonsEvent e);
    void OnApply();

protected:
    CAdditionalComparisonsDlg(QWidget* parent, bool discreteDialog);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowState();
};

class CAdditionalComparisonsDiscreteDlg : public CAdditionalComparisonsDlg {
    Q_OBJECT
public:
    explicit CAdditionalComparisonsDiscreteDlg(QWidget* parent = nullptr)
        : CAdditionalComparisonsDlg(parent, true) {}
};

// "Box-Plot Comparisons" of the data set and the chosen models (modal).
class CModelBoxPlotComparisonsDlg : public CBoxPlotWindow {
    Q_OBJECT
public:
    enum : int { IDD = 626 };
    CModelBoxPlotComparisonsDlg(QWidget* parent, std::vector<BoxValues> rows, std::vector<std::string> names);

    std::vector<BoxValues> m_rows;
    std::vector<std::string> m_names;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
