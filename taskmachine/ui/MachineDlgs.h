#pragma once
// The two dialogs of a machine-breakdown element's models:
// CMachineAssumptionsDlg (261), where the user states one model's figures on
// three tab pages and the figures not stated are derived and checked; and
// CMachineBreakdownModelDlg (251), where the element's time unit and frame
// are chosen, any model's assumptions are shown in them, and models are
// modified or created through the assumptions dialog.

#include <array>

#include "app/ProjectElement.h"
#include "platform/ui/DialogIds.h"
#include "platform/ui/DialogKit.h"
#include "taskmachine/MachineRules.h"

class QCheckBox;
class QComboBox;
class QTabBar;

namespace kv {

class CMachineDoc;
class GridCtrl;

class CMachineAssumptionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 261,
        IDC_TABS = 1375,
        IDC_BLOCKING = 1382,   // check box, page 0
        IDC_KIND_LABEL = 1401, // page 0
        IDC_KIND = 1402,       // combo box of the input kinds, page 0
        IDC_BASIC_GRID = 1403, // page 0
        IDC_BASIC_FRAME = 1391,
        IDC_PARTS_GRID = 1393, // page 1 with blocking/starving
        IDC_PARTS_FRAME = 1383,
        IDC_PARTS_TEXT = 1404, // page 1 without
        IDC_PARTS_TEXT_FRAME = 1405,
        IDC_MORE_GRID = 1394, // page 2
        IDC_MORE_FRAME = 1395,
        IDC_UNITS_GRID = 1400, // one row: unit and frame, display only
    };
    static constexpr int kButtonCol = 1, kLabelCol = 2, kValueCol = 3, kFirstRow = 2;

    explicit CMachineAssumptionsDlg(QWidget* parent = nullptr);

    double m_frameLength = 480.0; // T in the unit; set by the caller
    int m_nTimeUnit = 2, m_nTimeFrame = 1;
    int m_bExisting = 0;
    int m_nPage = 0;
    MachineAssumptions m_state;
    // The loaded figures a change of unit or frame computed (ConvertedValue):
    // written with the digits the conversion holds until retyped.
    std::array<bool, MachineValue::Count> m_converted{};

    // A new model in the unit and frame.
    void SetUnits(int unit, int frame);
    // An existing model: its figures, nothing required.
    void LoadValues(const MachineModelValues& v);
    void StoreValues(MachineModelValues& v) const;

    // The checks of a page: 1 when acceptable.  Messages only with
    // showMessages; a reset of a minimum refuses only with stopOnReset.
    int ValidatePage(int page, bool stopOnReset, bool showMessages);
    void OnTabChange(int page);
    void OnKind(int kind);
    void OnBlocking();
    // The value-entry dialog for a row of the current page's grid.
    void OnEditRow(int row);

    GridCtrl* PageGrid(int page) const;
    GridCtrl* UnitsGrid() const { return m_units; }
    QTabBar* Tabs() const { return m_tabs; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowPage(int page);
    void HidePage();
    void FillGrid();
    // The value index of a row of the current page's grid that can be edited; -1 none.
    int EditableValue(int row) const;

    QTabBar* m_tabs = nullptr;
    GridCtrl* m_grids[3] = {nullptr, nullptr, nullptr};
    GridCtrl* m_units = nullptr;
};

class CMachineBreakdownModelDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 251,
        IDC_UNITS_GROUP = 1413,
        IDC_UNIT = 1415,
        IDC_FRAME = 1416,
        IDC_MODELS_GROUP = 1414,
        IDC_MODELS = 1141,
        IDC_GRID = 1187, // rows 2 to 10: label (column 2), value (3 to 5)
        IDC_MODIFY = 1412,
        IDC_CREATE = 1411,
    };
    static constexpr int kLabelCol = 2, kValueCol = 3, kFirstRow = 2, kLastRow = 10;

    explicit CMachineBreakdownModelDlg(QWidget* parent = nullptr);

    CMachineElement* m_pElement = nullptr;
    CMachineDoc* m_pDoc = nullptr;
    MachineModelValues m_values;
    int m_nTimeUnit = 2, m_nTimeFrame = 1;
    int m_nModel = -1;

    void OnUnit(int unit);
    void OnFrame(int frame);
    void OnSelectModel(int index);
    void OnModify();
    void OnCreate();

    GridCtrl* Grid() const { return m_grid; }
    QComboBox* ModelList() const;

protected:
    bool OnInitDialog() override;
    // The units, the model chosen and its assumptions (shown only).
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowModel();
    void CheckDuplicates();

    GridCtrl* m_grid = nullptr;
    MachineAssumptions m_shown; // of the model shown, in the element's unit and frame
    int m_bShown = 0;
};

// Registers the dialogs of the machine-breakdown activities that the program has.
void RegisterMachineDialogs(MachineDialogRegistry& registry);

} // namespace kv
