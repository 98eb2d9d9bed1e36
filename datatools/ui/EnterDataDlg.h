#pragma once
// The enter-data dialog: where a data-analysis element gets its data set
// (read from a data file, or typed and edited in the data editor), or loses
// it together with its models.  Each read or changed edit builds a new data
// set and shows its summary in a table window; Done in that table ends the
// dialog too.  An edit that leaves every value as it was keeps the data set
// and its models; any other new data set deletes the element's models.

#include <QPointer>
#include <QString>

#include <memory>

#include "platform/ui/DialogKit.h"

namespace kv {

class CDataFullDoc;
class CDataFullElement;
class CTableDlg;
class uCSample;

class CEnterDataDlg : public COptionsDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 222,
        IDC_READ_FILE = 1315,   // radio: "Read Data from File"
        IDC_EDIT_DATA = 1316,   // radio: "Enter/Edit Data Values"
        IDC_DELETE_DATA = 1324, // radio: "Delete Data Set"
    };

    explicit CEnterDataDlg(QWidget* parent = nullptr);
    ~CEnterDataDlg() override;

    CDataFullElement* m_pElement = nullptr;
    CDataFullDoc* m_pDoc = nullptr;
    int m_bHasData = 0;
    // The choice of the radio group, in its order.
    enum : int { kReadFile = 0, kDeleteData = 1, kEditData = 2 };
    int m_nChoice = kReadFile;
    QPointer<CTableDlg> m_pTable; // the summary of the newest data set

    void OnApply();
    void UpdateChoices();
    void ShowSummary();

    // The folder the file dialog starts in: the last one a file was read
    // from, else the program's example data sets when they can be found.
    static QString DataFolder();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ReadFromFile();
    void EditValues();
    void DeleteData();
    // Makes the values the element's data set (its models go) and shows it.
    void AdoptSample(std::unique_ptr<uCSample> sample, bool fromFile);
    void OpenResultsTable();
    void Select(int choice);
};

} // namespace kv
