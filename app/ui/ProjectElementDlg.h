#pragma once
// "Project-Element Editing": the name and comments of an element and, for a
// new element, its kind: data analysis, or one of the two kinds built in the
// absence of data (task time, machine breakdown).

#include <QString>

#include "platform/ui/Dialog.h"

namespace kv {

class CProjectElementDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 118,
        IDC_NAME = 1034,     // edit, at most 60 characters
        IDC_COMMENTS = 1033, // multi-line edit, at most 255 characters
        IDC_DATA_ANALYSIS = 1041,
        IDC_NO_DATA = 1769, // "Construct distributions in the absence of data"
        IDC_TASK_TIME = 1043,
        IDC_MACHINE = 1042,
        IDC_TASK_ICON = 1363,
        IDC_MACHINE_ICON = 1364,
    };
    explicit CProjectElementDlg(QWidget* parent = nullptr);

    QString m_strName;
    QString m_strComments;
    int m_bNewElement = 0;
    int m_bDataAnalysis = 1;
    int m_bTaskTime = 0;
    int m_bMachine = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnDataAnalysis();
    void OnNoData();
    void OnSubKind(int id);
    // Shows the kind and sub-kind chosen so far (m_nKind, m_nSub).
    void ShowKind();
    void ShowSubKinds(bool show);

    // The buttons as shown: the kind (0 fit to data, 1 without data) and
    // the sub-kind beneath the second (0 task time, 1 machine, -1 none).
    int m_nKind = 0;
    int m_nSub = -1;
};

} // namespace kv
