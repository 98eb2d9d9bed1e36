#pragma once
// "Characteristics Options" of the two model-record element kinds: density
// and distribution-function plots of several models over a common range, a
// moment table and a percentile table of them side by side, and the
// probability and percentile calculators for one model.
// CTaskTimeCharOptionsDlg (304) shows the models built from task-time
// records; CMachineCharOptionsDlg (310) the downtime or the busy-time gamma
// of machine-breakdown records ("Distribution to Use").  The computing is
// the model-characteristics engine's (applications/ModelCharacteristics.h,
// taskmachine/CharacteristicsRules.h); each Apply opens a further window.
// A record whose model cannot be made is named in message 54130 and nothing
// is computed.

#include <memory>
#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "applications/ModelCharacteristics.h"
#include "applications/ui/CharRangeControls.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"
#include "taskmachine/CharacteristicsRules.h"

class QLineEdit;
class QRadioButton;

namespace kv {

class CActivityDoc;
class CMachineDoc;
class CModelListBox;

class CRecordCharOptionsDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_DENSITY = CharChoiceIds::density,
        IDC_D_FROM_ZERO = 1471,
        IDC_D_FROM_COMBO = 1468,
        IDC_D_LOWER = 1242,
        IDC_D_TO_COMBO = 1469,
        IDC_D_UPPER = 1243,
        IDC_D_TO_HUNDRED = 1470,
        IDC_FUNCTION = CharChoiceIds::function,
        IDC_F_FROM_ZERO = 1472,
        IDC_F_FROM_COMBO = 1473,
        IDC_F_LOWER = 1245,
        IDC_F_TO_COMBO = 1474,
        IDC_F_UPPER = 1246,
        IDC_F_TO_HUNDRED = 1475,
        IDC_MOMENTS = CharChoiceIds::moments,
        IDC_PERCENTILES = CharChoiceIds::percentiles,
        IDC_BUSY = 1252,     // machine: "Busy-Time Distribution"
        IDC_DOWNTIME = 1251, // machine: "Downtime Distribution"
        IDC_MODEL_LIST = 1259,
        IDC_COUNT = 1260,
        IDC_CALC_MODEL = 1141,
        IDC_PROBABILITY = CharChoiceIds::probability,
        IDC_PERCENTILE = CharChoiceIds::percentile,
    };

    CharChoice m_nChoice = CharChoice::DensityPlot;
    std::vector<int> m_selection; // the record indices of the last Apply, ascending
    PlotRange m_plotRange;        // of the last plot

    void SetChoice(CharChoice choice);
    void OnModelListSelChange();
    // Computes and opens the chosen result; false when no window opened.
    bool OnApply();

    CModelListBox* ModelList() const;
    QLineEdit* CountField() const;
    QRadioButton* Radio(int id) const;

protected:
    CRecordCharOptionsDlg(QWidget* parent, int dialogId, int helpTopic, bool machine);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnHelp() override {
        CWaitCursor wait;
        CResultOptionsDlg::OnHelp();
    }

    // What the two kinds differ in.
    virtual int RecordCount() const = 0;
    virtual int CurrentRecord() const = 0;
    virtual std::string RecordText(int index) const = 0;
    // The model of record index for the results (null: it cannot be made).
    virtual const uCModel* ModelOf(int index) = 0;
    // The end radios of a plot for the selected records.
    virtual RangeRadios EndRadios(bool density) const = 0;
    virtual ResultSpec Spec(CharChoice choice) const = 0;
    virtual std::vector<std::string> TableNames(const std::vector<int>& indices, const ReportTexts& texts,
                                                bool moments) const = 0;
    virtual std::vector<std::string> Legends(const std::vector<int>& indices, const ChartTexts& texts,
                                             bool density) const = 0;

    CharModelControls m_modelFrame{*this, {0, IDC_MODEL_LIST, IDC_COUNT, 0, IDC_CALC_MODEL}};

private:
    // The models of the indices, or empty after 54130 for the first that cannot be made.
    bool ModelsOf(const std::vector<int>& indices, std::vector<const uCModel*>* out);

    bool m_bMachine = false;
    CharRangeControls m_ranges{*this};
};

class CTaskTimeCharOptionsDlg : public CRecordCharOptionsDlg {
    Q_OBJECT
public:
    enum : int { IDD = 304 };
    explicit CTaskTimeCharOptionsDlg(QWidget* parent = nullptr);
    ~CTaskTimeCharOptionsDlg() override;

    CActivityElement* m_pElement = nullptr; // set by the dispatcher before the run
    CActivityDoc* m_pDoc = nullptr;
    std::vector<int> m_modelEndFlags; // of every record, from the opening

protected:
    bool OnInitDialog() override;
    int RecordCount() const override;
    int CurrentRecord() const override;
    std::string RecordText(int index) const override;
    const uCModel* ModelOf(int index) override;
    RangeRadios EndRadios(bool density) const override;
    ResultSpec Spec(CharChoice choice) const override;
    std::vector<std::string> TableNames(const std::vector<int>& indices, const ReportTexts& texts,
                                        bool moments) const override;
    std::vector<std::string> Legends(const std::vector<int>& indices, const ChartTexts& texts,
                                     bool density) const override;

private:
    std::vector<std::unique_ptr<uCModel>> m_models; // built on first need, one a record
    std::vector<char> m_built;
};

class CMachineCharOptionsDlg : public CRecordCharOptionsDlg {
    Q_OBJECT
public:
    enum : int { IDD = 310 };
    explicit CMachineCharOptionsDlg(QWidget* parent = nullptr);
    ~CMachineCharOptionsDlg() override;

    CMachineElement* m_pElement = nullptr; // set by the dispatcher before the run
    CMachineDoc* m_pDoc = nullptr;

    bool Downtime() const;
    void SetDowntime(bool downtime);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int RecordCount() const override;
    int CurrentRecord() const override;
    std::string RecordText(int index) const override;
    const uCModel* ModelOf(int index) override;
    RangeRadios EndRadios(bool density) const override;
    ResultSpec Spec(CharChoice choice) const override;
    std::vector<std::string> TableNames(const std::vector<int>& indices, const ReportTexts& texts,
                                        bool moments) const override;
    std::vector<std::string> Legends(const std::vector<int>& indices, const ChartTexts& texts,
                                     bool density) const override;

private:
    std::unique_ptr<MachineCharModels> m_pairs;
    bool m_bDowntime = true; // the distribution chosen: downtime or busy time
};

} // namespace kv
