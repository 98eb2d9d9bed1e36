#pragma once
// The modeless window of every tabular result.  An options dialog (the owner)
// allocates it, sets the help id, the layout descriptor and its owner code,
// calls Create with a template id and itself (output/ui/ElementOptionsDlg.h
// does this from a ResultSpec), and hands it a whole report table that a
// builder filled without windows (Show).  The table's fixed texts (and a unit choice) come from the
// preference set in use, falling back to the string-table defaults that
// follow the descriptor.
//
// What the window shows is a ReportTable (platform/ReportTable.h): the grid
// shows it cell for cell; Copy takes its text from it (numbers as a
// spreadsheet reads them) and Print prints the grid that shows it.  Tests and the batch mode read
// the same table without a window.
//
// The window is a result window (platform/ui/ResultWindow.h): a Qt child of
// its owner, so it closes with it; owners keep a QPointer to the newest one.
// Done (Dismiss) hides the window, or for the owner codes 1, 7, 101, 105 and
// 107 asks the owner to end.

#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "output/ReportTexts.h"
#include "platform/ReportTable.h"
#include "platform/ResultSpec.h"
#include "platform/StringTable.h"
#include "platform/ui/ResultWindow.h"

class QPrinter;

namespace kv {

class GridCtrl;
class Profile;

class CTableDlg : public CResultWindow {
    Q_OBJECT
public:
    enum : int {
        IDC_GRID = 1480, // the table
    };

    CTableDlg();
    ~CTableDlg() override;

    std::vector<std::string> m_preferenceStrings; // [0] = key prefix, [1..nS] = texts
    std::vector<int> m_unitKinds, m_unitValues;   // [0] = nU
    std::vector<int> m_valueKinds;                // [0] = nD
    std::vector<double> m_values;                 // [0] = nD
    std::string m_strColumnKinds;                 // the descriptor after its fifth field separator
    int m_bSelectionCopy = 0;

    // Reads the descriptor and the preference set of the profile (Create does
    // this with the application's profile).
    void OnInitDialog(const Profile& profile);

    // ---- the table shown
    // Writes through these accessors show on the next SetRedraw(1),
    // FinishFill, Copy or Print (or RefreshGrid).
    ReportTable& Table();
    const ReportTable& Table() const { return m_table; }
    // Shows a table filled elsewhere (the report builders, the batch mode),
    // with the table's show hints (scroll bars, columns fitted to their texts).
    void Show(ReportTable table);
    // The preference texts builders read: the window's, or the string-table
    // defaults of its descriptor when it loaded none.
    ReportTexts Texts() const;
    // Shows the table again from its cells, sizes, heights and widths.
    void RefreshGrid();

    // ---- filling: the builders write a ReportTable that Show takes whole.
    void SetRedraw(int on);
    void EnableSelectionCopy();
    void FinishFill();
    // Texts wider than their cell run on over the empty, unframed cells to
    // their right, as labels in narrow margin columns need (shown so from
    // the next refresh; the table's cells stay as they are).
    void SetTextOverflow(bool on) { m_bTextOverflow = on; }

    // ---- preferences (indices from 1; 0 gives the prefix; others give "" / 0)
    void GetPreferenceString(int index, std::string& out) const;
    int GetPreferenceUnit(int index) const;
    double GetPreferenceValue(int index) const;
    void LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                               StringId firstDefault, const std::string& set, const std::string& prefix);
    void LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds,
                             std::vector<int>& values, StringId firstPair, const std::string& set,
                             const std::string& prefix);
    void LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds,
                              std::vector<double>& values, StringId firstPair, const std::string& set,
                              const std::string& prefix);

    // ---- placeholders "%n" in a text (the whole number after "%" must be n;
    // a replacement is never scanned again)
    static void FillPlaceholder(std::string& text, int n, const std::string& with) {
        kv::FillPlaceholder(text, n, with);
    }
    static void FillPlaceholderReal(std::string& text, int n, double value) {
        kv::FillPlaceholderReal(text, n, value);
    }
    static void FillPlaceholderInt(std::string& text, int n, int value) {
        kv::FillPlaceholderInt(text, n, value);
    }

    // ---- buttons: the table windows' Copy (output/ui/TableCopyDlg.h) and
    // Print (output/ui/TablePrintMarginsDlg.h) of the table the grid shows.
    void OnCopy() override;
    void OnPrint() override;

    GridCtrl* Grid() const { return m_grid; }
    // The printer Print uses (kept, so a second print starts from the first one's choices).
    QPrinter& Printer();

    // The caption of a table template, or "" for an unknown template.
    static QString TemplateCaption(int templateId);

protected:
    bool OnInitDialog() override;
    // The table goes to the grid whole (never read back: the window only shows).
    void DoDataExchange(CDataExchange& dx) override;
    QString CaptionOf(int templateId) const override { return TemplateCaption(templateId); }
    bool OwnerEndsWithWindow() const override;
    void OnReleaseContent() override;
    QSize LeastSize(QSize outer) const override;
    bool FitsContentExactly() const override { return true; }
    QSize ContentSizeHint() const override;

private:
    void ShowIfStale();
    // The overflow of the rows fromRow..toRow not done since the last refresh.
    void ShowTextOverflow(int fromRow, int toRow);

    ReportTable m_table;
    GridCtrl* m_grid = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_bGridStale = false;
    bool m_bTextOverflow = false;
    std::vector<char> m_overflowDone; // per row, since the last refresh
    QTimer m_fitTimer;
};

} // namespace kv
