#pragma once
// The enter-data dialog: where a data-analysis element gets its data set
// (read from a data file, or typed and edited in the data editor), or loses
// it together with its models.  Each read or changed edit builds a new data
// set and shows its summary in a table window; Done in that table ends the
// dialog too.  An edit that leaves every value as it was keeps the data set
// and its models; any other new data set deletes the element's models.

#include <QString>

#include <memory>

#include "output/ui/ElementOptionsDlg.h"
#include "platform/ui/DialogKit.h"

namespace kv {

class NewDataSet;
class uCSample;

// Asks the question of a file that looks written with decimal commas
// (DecimalCommaWarning, with whatever names the file before it); true when
// the user keeps the values.  Enter, the default, answers Cancel: values read
// wrongly are taken only by choice.  Every data entry asks through here.
bool KeepDecimalCommaValues(QWidget* parent, const QString& question);

class CEnterDataDlg : public CElementOptionsDlg {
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

    int m_bHasData = 0;
    // The choice of the radio group, in its order.
    enum : int { kReadFile = 0, kDeleteData = 1, kEditData = 2 };
    int m_nChoice = kReadFile;

    void OnApply();
    void UpdateChoices();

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
    // Makes the checked values the element's data set (its models go), after
    // asking whether whole numbers are real valued, and shows it.
    void AdoptSample(NewDataSet values, bool fromFile);
    void OpenResultsTable();
    void Select(int choice);
};

} // namespace kv
