#pragma once
// "View/Delete Model Options" of the two model-record element kinds: the
// user shows the parameters of some or all of the element's model records in
// a "Model Parameters" window (each Apply opens a further one), or deletes
// records.  CTaskTimeViewDeleteModelsDlg (300) lists task-time records three
// rows each; CMachineViewDeleteModelsDlg (306) lists machine-breakdown
// records three columns each, in the element's time unit and frame.
//
// Choosing "Delete Models" leaves the target as the user set it: with two of
// five records selected, Apply asks "This will delete the selected models."
// and deletes those two.

#include <string>
#include <vector>

#include "app/ProjectElement.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QLineEdit;

namespace kv {

class CActivityDoc;
class CMachineDoc;
class CModelListBox;

class CRecordViewDeleteDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDC_SHOW = 1320,
        IDC_DELETE = 1351,
        IDC_ACT_ALL = 1306,
        IDC_ACT_SELECTED = 1201,
        IDC_MODEL_LIST = 1309,
        IDC_SUMMARY = 1310,
    };

    std::vector<int> m_pIndices; // the record indices the last Apply acted on, ascending
    int m_nIndices = 0;
    int m_bSelectedOnly = 1;   // 1 while the list and the summary are in force
    int m_nShownSelCount = -1; // the selection count the summary shows; -1 right after filling
    int m_nModelCount = 0;     // records when the list was filled
    int m_nAction = 0;         // radio group: show (0), delete (1)
    int m_nActOn = 0;          // radio group: all records (0), those selected (1)
    std::vector<int> m_selected; // the selected records' numbers (index + 1)

    void FillModelList();
    void UpdateSelectionSummary();
    void EnableSelection(int flag);
    void OnActOnAll();
    void OnActOnSelected();
    void OnShow();
    void OnDelete();
    void OnApply();
    void OnDone();

    CModelListBox* ModelList() const;
    QLineEdit* SummaryField() const;

protected:
    // What differs between the kinds' dialogs.
    struct Layout {
        int templateId;
        const char* caption;
        int helpTopic;
        int actionGroup; // "Action"
        int targetGroup; // "Models for Action"
    };
    CRecordViewDeleteDlg(QWidget* parent, const Layout& layout);

    virtual int RecordCount() const = 0;
    virtual std::string RecordText(int index) const = 0;
    virtual std::string SummaryText(int selected, int total) const = 0;
    // Opens a parameter window for the records at the ascending indices.
    virtual void ShowParameters(const std::vector<int>& indices) = 0;
    // Deletes the records at the ascending indices (the element marked modified).
    virtual void DeleteRecords(const std::vector<int>& indices) = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

class CTaskTimeViewDeleteModelsDlg : public CRecordViewDeleteDlg {
    Q_OBJECT
public:
    enum : int { IDD = 300, IDC_ACTION_GROUP = 1349, IDC_TARGET_GROUP = 1145 };
    explicit CTaskTimeViewDeleteModelsDlg(QWidget* parent = nullptr);

    CActivityElement* m_pElement = nullptr; // set by the dispatcher before the run
    CActivityDoc* m_pDoc = nullptr;

protected:
    int RecordCount() const override;
    std::string RecordText(int index) const override;
    std::string SummaryText(int selected, int total) const override;
    void ShowParameters(const std::vector<int>& indices) override;
    void DeleteRecords(const std::vector<int>& indices) override;
};

class CMachineViewDeleteModelsDlg : public CRecordViewDeleteDlg {
    Q_OBJECT
public:
    enum : int { IDD = 306, IDC_ACTION_GROUP = 1886, IDC_TARGET_GROUP = 2157 };
    explicit CMachineViewDeleteModelsDlg(QWidget* parent = nullptr);

    CMachineElement* m_pElement = nullptr; // set by the dispatcher before the run
    CMachineDoc* m_pDoc = nullptr;

protected:
    int RecordCount() const override;
    std::string RecordText(int index) const override;
    std::string SummaryText(int selected, int total) const override;
    void ShowParameters(const std::vector<int>& indices) override;
    void DeleteRecords(const std::vector<int>& indices) override;
};

} // namespace kv
