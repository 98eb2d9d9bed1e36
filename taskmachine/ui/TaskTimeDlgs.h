#pragma once
// The two dialogs of a task-time element's models: CTaskTimeAssumptionsDlg
// (255), where the user states one model's family, minimum, most likely value
// and one percentile, and whose Apply derives the model (the only way it ends
// accepted); and CTaskTimeModelDlg (281), which lists the element's models,
// shows the chosen one's assumptions, and modifies or creates models through
// the assumptions dialog, asking before it keeps a duplicate.

#include "app/ProjectElement.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/DialogKit.h"
#include "taskmachine/TaskTimeRules.h"

class QComboBox;

namespace kv {

class CActivityDoc;
class GridCtrl;

class CTaskTimeAssumptionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 255,
        IDC_FAMILY_GROUP = 1755, // "Select Distribution"
        IDC_WEIBULL = 1441,      // radio: type 0
        IDC_LOGNORMAL = 1442,    // radio: type 1
        IDC_TRIANGULAR = 1437,   // radio: type 2
        IDC_VALUES_GROUP = 1325, // "Specify Parameters"
        IDC_GRID = 1187,         // rows 2 to 4: button (column 1), label (2), value (3 to 5)
        IDC_PERCENTILE = 1792,   // drop-down list: which percentile is given
        IDC_CANCEL = 1821,
    };
    static constexpr int kButtonCol = 1, kLabelCol = 2, kValueCol = 3, kFirstRow = 2;

    explicit CTaskTimeAssumptionsDlg(QWidget* parent = nullptr);

    int m_bEditMode = 0;   // the owner put values in
    int m_bPresetProb = 0; // the owner set p for a new model
    TaskTimeModelValues m_values;

    // A model to modify: its seven values, edit mode on.
    void SetValues(const TaskTimeModelValues& v);
    // A new model started from another: its three values, p 0.9, Weibull (the
    // owner sets edit mode, and p with the preset flag).
    void SetStartValues(double minimum, double mostLikely, double percentileValue);
    TaskTimeModelValues GetValues() const { return m_values; }

    void OnFamily(int type);
    void OnPercentile(int entry);
    // The value-entry dialog for an assumption row (AssumptionRow).
    void OnEditRow(int row);
    // Derives the model: accepted, or its message and the dialog stays open.
    void OnApply();

    GridCtrl* Grid() const { return m_grid; }
    QComboBox* PercentileList() const;

protected:
    bool OnInitDialog() override;
    // The family, the percentile given and the three assumption values.
    void DoDataExchange(CDataExchange& dx) override;
    // Enter does not end the dialog: only a successful Apply accepts it.
    void OnOK() override {}

private:
    // The family and the percentiles it offers (their list refilled), not yet shown.
    void SetFamily(int type);

    GridCtrl* m_grid = nullptr;
};

class CTaskTimeModelDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 281,
        IDC_GROUP = 1323,         // "Task-Time Models"
        IDC_MODELS = 1141,        // drop-down list of the models
        IDC_ENTERED_LABEL = 1410, // "Entered Parameters:"
        IDC_GRID = 1187,          // rows 2 to 4: label (column 2), value (3 to 5)
        IDC_MODIFY = 1412,
        IDC_CREATE = 1411,
    };
    static constexpr int kLabelCol = 2, kValueCol = 3, kFirstRow = 2;

    explicit CTaskTimeModelDlg(QWidget* parent = nullptr);

    CActivityElement* m_pElement = nullptr;
    CActivityDoc* m_pDoc = nullptr;
    int m_nCurrent = -1;

    void OnSelectModel(int index);
    void OnModify();
    void OnCreate();

    GridCtrl* Grid() const { return m_grid; }
    QComboBox* ModelList() const;

protected:
    bool OnInitDialog() override;
    // The model chosen and its assumptions (shown only).
    void DoDataExchange(CDataExchange& dx) override;

private:
    void FillList();
    // The list's choice and the chosen model's assumptions, from m_nCurrent.
    void ShowModel();
    // After an accepted Modify or Create: asks 54307 when the model has a
    // duplicate; No takes the change back.
    void CheckDuplicates(bool created, const TaskTimeModelValues& before);

    GridCtrl* m_grid = nullptr;
};

// Registers the dialogs of the task-time activities that the program has.
void RegisterTaskTimeDialogs(TaskTimeDialogRegistry& registry);

} // namespace kv
