#pragma once
// The two options dialogs of the data summary: the Standard-mode one opens
// its table at once (and one more on each Apply; Done in any of them ends
// the dialog), the Advanced-mode one offers a standard or a detailed summary
// and the confidence level of the mean's interval, and opens a table on each
// Apply.  The rows are the data-summary report (datatools/DataSummaryReport.h).

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

class QGroupBox;
class QRadioButton;

namespace kv {

class CDataFullElement;
class GridCtrl;

// What the data-summary table of the element shows: the summary of its data
// set (extended 0 or 1, the mean's interval at `level` per cent), or nothing
// when it holds no observations.
TableBuilder DataSummaryBuilder(const CDataFullElement* element, int extended, double level);

class CDataSummaryStdDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 467,
        IDC_STANDARD = 1277,
        IDC_TYPE_GROUP = 1278,
    };

    explicit CDataSummaryStdDlg(QWidget* parent = nullptr);

    int m_nTypeChoice = 0; // the radio group: its one type, "Standard", always checked

    void OnApply() { OpenSummaryTable(); }
    void OpenSummaryTable();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};

class CDataSummaryOptionsDlg : public CElementOptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 213,
        IDC_DETAILED = 1276,
        IDC_STANDARD = 1277,
        IDC_TYPE_GROUP = 1278,
        IDC_CONFIDENCE_GROUP = 1604,
        IDC_CONFIDENCE_GRID = 2620,
    };

    explicit CDataSummaryOptionsDlg(QWidget* parent = nullptr);

    int m_nTypeChoice = 1;  // the radio group: 0 standard, 1 detailed
    int m_nSummaryType = 0; // 1 detailed, 2 standard, 0 before the first Apply
    double m_dConfidenceLevel = 90.0;
    double m_dConfidenceMin = 0.01;
    double m_dConfidenceMax = 99.99;

    void OnStandard();
    void OnDetailed();
    void ShowConfidenceLevel(bool show);
    void OnGridButtonClicked();
    void OnApply();

    GridCtrl* ConfidenceGrid() const { return m_grid; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    GridCtrl* m_grid = nullptr;
    QGroupBox* m_confidenceGroup = nullptr;
};

} // namespace kv
