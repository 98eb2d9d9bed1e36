#pragma once
// "Specify Units and Model for Time-Frame Report" (312): the user picks a
// time unit, a time frame and one of a machine-breakdown element's records;
// each Apply opens a further "Time-Frame Report" window telling how the
// machine divides the frame between busy, down and blocked or starved time
// (taskmachine/ModelViews.h builds it).  The element is not changed.

#include "app/ProjectElement.h"
#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QComboBox;

namespace kv {

class CMachineDoc;

class CTimeFrameReportOptionsDlg : public CResultOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 312,
        IDC_UNIT_LABEL = 1413,
        IDC_FRAME_LABEL = 1414,
        IDC_UNIT = 1415,        // "Days" ... "Seconds"
        IDC_FRAME = 1416,       // "1 Day" ... "1 Second"
        IDC_MODEL_GROUP = 1145, // "Model for Time-Frame Report"
        IDC_MODEL = 1141,
    };
    explicit CTimeFrameReportOptionsDlg(QWidget* parent = nullptr);

    CMachineElement* m_pElement = nullptr; // set by the dispatcher before the run
    CMachineDoc* m_pDoc = nullptr;
    MachineModelValues m_record; // the record of the latest Apply, in the element's unit and frame
    int m_nModel = -1, m_nTimeUnit = 0, m_nTimeFrame = 0;

    // Opens a report window; false (after 50131) when no record is chosen.
    bool OnApply();

    QComboBox* ModelList() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

} // namespace kv
