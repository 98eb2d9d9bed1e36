#pragma once
// The modeless window of every tabular result.  An options dialog (the owner)
// allocates it, sets the help id, the layout descriptor and its owner code,
// calls Create with a template id and itself, and fills the grid through the
// cell writers.  The table's fixed texts (and a unit choice) come from the
// preference set in use, falling back to the string-table defaults that
// follow the descriptor.
//
// The window is a Qt child of its owner, so it closes with it; owners keep a
// QPointer to the newest one.  Done (Dismiss) hides the window, or for the
// owner codes 1, 7, 101, 105 and 107 asks the owner to end.

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "platform/StringTable.h"

class QPrinter;
class QPushButton;

namespace kv {

class CTableDlg;
class GridCtrl;
class Profile;

// An options dialog whose table window ends the dialog as well when its Done
// is pressed (owner codes 1, 7, 101, 105, 107).  It destroys the window
// (CTableDlg::DestroyWindow) and ends itself.
class IResultWindowOwner {
public:
    virtual ~IResultWindowOwner() = default;
    virtual void OnResultWindowDone(CTableDlg* window) = 0;
};

class CTableDlg : public QDialog {
    Q_OBJECT
public:
    CTableDlg();
    ~CTableDlg() override;

    int m_nSpecId = 0;     // string id of the layout descriptor; 0 = none
    int m_nHelpId = 0;     // help context id of the Help button
    int m_nOwnerCode = 0;  // decides what Done does
    std::vector<std::string> m_preferenceStrings;  // [0] = key prefix, [1..nS] = texts
    std::vector<int> m_unitKinds, m_unitValues;     // [0] = nU
    std::vector<int> m_valueKinds;                  // [0] = nD
    std::vector<double> m_values;                   // [0] = nD
    std::string m_strColumnKinds;  // the descriptor after its fifth field separator
    int m_bSelectionCopy = 0;
    int m_bFillPending = 0;

    // Makes the window on the template's layout and caption as a child window
    // of owner and shows it; 1 on success, 0 (after the message "Error
    // Creating Dialog") for a template that does not exist.
    int Create(int templateId, QWidget* owner);
    // Reads the descriptor and the preference set of the profile.
    void OnInitDialog(const Profile& profile);

    // ---- filling
    void SetRedraw(int on);
    void SetRowCount(int n);
    void SetColumnCount(int n);
    void SetCellText(int row, int col, const std::string& text, int leading = 0, int trailing = 0);
    void SetCellText(int row, int col, const QString& text, int leading = 0, int trailing = 0);
    void SetCellLiteral(int row, int col, const char* literal, int leading = 0, int trailing = 0);
    void SetCellResourceText(int row, int col, StringId id, int leading = 0, int trailing = 0);
    void SetCellPreferenceText(int row, int col, int index, int leading = 0, int trailing = 0);
    void SetCellInteger(int row, int col, int value, int trailing = 0);
    void SetCellRounded(int row, int col, double x, int trailing = 0);
    void SetCellReal(int row, int col, double value, int decimals = 0, int width = 0);
    void SetCellRealParts(int row, int col, double value);
    void SetCellHalfInteger(int row, int col, double x);
    void EnableSelectionCopy();
    void SetLayoutHint(int a, int b, int c);
    void FinishFill();

    // ---- preferences (indices from 1; 0 gives the prefix; others give "" / 0)
    void GetPreferenceString(int index, std::string& out) const;
    int GetPreferenceUnit(int index) const;
    double GetPreferenceValue(int index) const;
    void LoadPreferenceStrings(const Profile& profile, int nS, std::vector<std::string>& strings,
                               StringId firstDefault, const std::string& set, const std::string& prefix);
    void LoadPreferenceUnits(const Profile& profile, int nU, std::vector<int>& kinds, std::vector<int>& values,
                             StringId firstPair, const std::string& set, const std::string& prefix);
    void LoadPreferenceValues(const Profile& profile, int nD, std::vector<int>& kinds, std::vector<double>& values,
                              StringId firstPair, const std::string& set, const std::string& prefix);

    // ---- placeholders "%n" in a text (the whole number after "%" must be n;
    // a replacement is never scanned again)
    static void FillPlaceholder(std::string& text, int n, const std::string& with);
    static void FillPlaceholderReal(std::string& text, int n, double value);
    static void FillPlaceholderInt(std::string& text, int n, int value);

    // ---- buttons
    void OnCopy();
    void OnPrint();
    void OnHelp();
    void OnDone() { Dismiss(); }
    void Dismiss();
    // Hides the window for good and lets go of its cells; the object itself
    // stays until its owner deletes it (or is deleted).
    void DestroyWindow();
    bool IsDestroyed() const { return m_bDestroyed; }

    GridCtrl* Grid() const { return m_grid; }
    // The printer Print uses (kept, so a second print starts from the first one's choices).
    QPrinter& Printer();
    int TemplateId() const { return m_templateId; }

    // The caption of a table template, or "" for an unknown template.
    static QString TemplateCaption(int templateId);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    GridCtrl* m_grid = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    int m_templateId = 0;
    bool m_bDestroyed = false;
};

} // namespace kv
