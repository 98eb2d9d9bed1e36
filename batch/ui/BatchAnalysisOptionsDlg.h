#pragma once
// "Batch Mode - Analysis Options": the options of a batch run.  The dialog
// edits a copy of the application's batch settings, which its caller takes
// back on OK; the model count, the fitting precision and the results file
// change the application's settings at once and stay when the dialog is
// cancelled.

#include <QString>

#include "batch/BatchSettings.h"
#include "platform/ui/DialogKit.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class CBatchAnalysisOptionsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 440,
        IDC_TREAT_AS_REAL = 1651,       // check box
        IDC_OVERWRITE = 1652,           // check box
        IDC_MODELS_SHOWN = 1722,        // drop-down list "1" .. "5"
        IDC_REMOVE_TIES = 1727,         // radio: remove tied values
        IDC_ADD_TO_TIES = 1728,         // radio: add 1.0e-8 to them
        IDC_NORMAL = 1729,              // radio: Normal precision
        IDC_HIGH = 1730,                // radio: High precision
        IDC_SHOW_REPRESENTATION = 1654, // check box; enables the package list
        IDC_WRITE_FILE = 1656,          // check box, read on OK
        IDC_FILE_PATH = 1790,           // the results file's full path
        IDC_CHANGE_FILE = 1574,         // "Change File Name"
    };

    // live: the application's settings (changed directly where said above);
    // projectPath: the open project's file, empty while it was never saved.
    CBatchAnalysisOptionsDlg(BatchSettings& live, QString projectPath, QWidget* parent = nullptr);

    // The dialog's copy of the settings; the caller fills it before the run
    // and takes it back after OK.
    BatchSettings m_settings;

    QComboBox* SoftwareList() const;
    QPushButton* MakeDefaultButton() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void RouteClicks(std::initializer_list<int> ids);
    void OnPrecision(bool high);
    void OnChangeFileName();

    BatchSettings& m_live;
    QString m_strProjectPath;
    int m_bWriteFile = 0;
    int m_nPrecision = 0;    // 0 Normal, 1 High
    int m_nModelsShown = 0;  // the count's index in its list
    int m_nSoftwareRow = -1; // the package's row in its list
};

} // namespace kv
