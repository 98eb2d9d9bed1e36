#pragma once
// "Batch Mode - Data Entry": data sets read from files become new
// data-analysis elements of the open project, one element per data set.
// Only the per-file source is offered; the multi-column and clipboard
// sources are built but their buttons stay disabled.

#include <vector>

#include "platform/ui/DialogKit.h"

class QListWidget;

namespace kv {

class CProjectForm;
struct BatchStep;

class CBatchDataEntryDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 443,
        IDC_ELEMENTS = 1111,     // the data-analysis elements of the project
        IDC_FROM_FILES = 1588,   // "Read One or More Data Sets, Each from Its Own File"
        IDC_MULTI_COLUMN = 1590, // "Read Multiple Data Sets from a File" (disabled)
        IDC_CLIPBOARD = 1589,    // "Copy a Data Set from Clipboard" (disabled)
    };

    // form: the project window the elements are created through.
    explicit CBatchDataEntryDlg(CProjectForm* form, QWidget* parent = nullptr);

    // The clipboard data sets taken during this run.
    int m_nClipboardCount = 0;

    QListWidget* ElementList() const;

    void ReadDataSetFiles();
    void ReadMultipleDataSetsFromFile();
    void ReadDataSetFromClipboard();

protected:
    bool OnInitDialog() override;
    // The list shows the project's data-analysis elements (never read back).
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Shows each step's message and enters its data set; false when an
    // element could not be made (the steps after it are dropped).
    bool PlaySteps(const std::vector<BatchStep>& steps);
    // Whether the project can take `adding` more elements; when not, the
    // project window's message says how many it still can.
    bool RoomFor(int adding);

    CProjectForm* m_pForm;
};

} // namespace kv
