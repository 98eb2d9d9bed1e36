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
#include "fitting/ui/ViewDeleteModelsDlg.h"

namespace kv {

class CActivityDoc;
class CMachineDoc;

// The radios, the list, its count and their routing are those every
// View/Delete dialog shares (fitting/ui/ViewDeleteModelsDlg.h).
class CRecordViewDeleteDlg : public CViewDeleteDlgBase {
    Q_OBJECT
public:
    void OnApply() override;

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
    // Opens a parameter window for the records at the ascending indices.
    virtual void ShowParameters(const std::vector<int>& indices) = 0;
    // Deletes the records at the ascending indices (the element marked modified).
    virtual void DeleteRecords(const std::vector<int>& indices) = 0;

    std::vector<QString> EntryTexts() const override;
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
    std::string CountText(int selected, int total) const override;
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
    std::string CountText(int selected, int total) const override;
    void ShowParameters(const std::vector<int>& indices) override;
    void DeleteRecords(const std::vector<int>& indices) override;
};

} // namespace kv
