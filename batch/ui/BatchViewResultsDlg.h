#pragma once
// "Batch Mode - View Results": the ranked models of every data set of the
// project, as the batch results build them, with Copy, Print and Help.
// RunBatchPerform and RunBatchReview are the two Batch Mode commands.

#include <memory>

#include "batch/BatchResults.h"
#include "platform/HelpTopic.h"
#include "platform/ui/DialogKit.h"

class QLabel;
class QPrinter;

namespace kv {

class GridCtrl;
class CProjectDoc;
struct BatchSettings;

class CBatchViewResultsDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 445,
        IDC_GRID = 1187,  // the results table
        IDC_FRAME = 1696, // frame of the buttons
        IDC_COPY = 1183,
        IDC_PRINT = 4,
        IDC_HELP = 1587,
    };
    static constexpr int kHelpTopic = HelpTopic::BatchViewResults;

    CBatchViewResultsDlg(BatchResults results, QWidget* parent = nullptr);
    ~CBatchViewResultsDlg() override;

    const BatchResults& Results() const { return m_results; }
    GridCtrl* Grid() const { return m_grid; }
    // A line above the table (a cancelled run says so); empty: none.
    void SetNote(const QString& text);
    QLabel* Note() const { return m_note; }

    void OnCopy();
    void OnPrint();
    // The printer Print prints on (its page and output stay for the next Print).
    QPrinter& Printer();

    // The text column's width in characters: at least the first, at most the second.
    static constexpr double kTextColumnChars = 40;
    static constexpr double kTextColumnMaxChars = 250;

protected:
    // The results table goes to the grid whole (shown, never read back).
    void DoDataExchange(CDataExchange& dx) override;

private:
    // The table, then its colours and column widths.
    void ShowResults();
    void WidenTextColumn();
    // Room a cell keeps beside its text, in pixels.
    static constexpr int kCellPaddingPixels = 12;

    BatchResults m_results;
    GridCtrl* m_grid = nullptr;
    QLabel* m_note = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

inline constexpr const char* kBatchNoPackageText =
    "You must first select a default simulation software package.";

// Perform Analyses: every data set fitted behind a progress window with
// Cancel (the window repaints while the work runs), the project marked
// modified, then Review Results; a cancelled run keeps what it finished and
// its review says where it stopped, and leaves the results file as it was.
void RunBatchPerform(CProjectDoc& doc, BatchSettings& settings, QWidget* parent);
// Review Results: refused without a default package while the representation
// option is on; otherwise the models are ranked, the results file written
// when asked for, the project marked modified when a list was reordered, and
// the dialog shown.  removed: the models the run before removed, named in
// the results (or with the refusal).  writeFile false (after a cancelled
// run) leaves the results file as it was.
void RunBatchReview(CProjectDoc& doc, const BatchSettings& settings, QWidget* parent,
                    std::span<const BatchModelRemoval> removed = {}, const std::string& note = {},
                    bool writeFile = true);
// The models the last Perform Analyses on this project removed (none when
// the last run was on another project), for Review Results to name again.
std::span<const BatchModelRemoval> LastPerformRemovals(const CProjectDoc& doc);

} // namespace kv
