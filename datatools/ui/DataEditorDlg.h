#pragma once
// The data editor: the values of one data set, one per row in the order of
// entry, before they become a data set.  The user types a value into the
// value box and accepts it (inserted after the current row, or written over
// it), deletes rows, sorts them, pastes values at the end from the clipboard
// and copies them all to it.  The caller hands over its value store with
// m_nCount values; OK leaves the rows' values in its first
// m_nCount elements, in row order, once they form a valid data set.  The
// editor knows nothing of elements or models.
//
// Numbers are read and written in the program's own convention ("." for
// decimals, "," between groups of thousands) whatever the desktop's locale,
// and every typed or pasted value passes the data-set checks of
// app/DataValues.h (finite, magnitude below 1e99; whole numbers within
// +-2,147,483,646 in the integer mode).  The rows are kept in a plain list:
// inserting or deleting among 100,000 rows moves less than a megabyte.

#include <QString>

#include <utility>
#include <vector>

#include "platform/ui/DialogKit.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class GridCtrl;

class CDataEditorDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 375,
        IDC_EDIT_MODE = 1517,   // radio: Accept writes over the current row
        IDC_INSERT_MODE = 1518, // radio: Accept inserts after the current row
        IDC_ACCEPT = 1520,
        IDC_PASTE = 1521,
        IDC_DELETE = 1522,
        IDC_VALUE_BOX = 1523, // the value box: mantissa, "e", exponent
        IDC_SORT = 1524,
        IDC_COPY = 1594,
        IDC_GRID = 2707, // the rows: mantissa, exponent marker, exponent
    };
    // Control ids of the value box's two edit boxes (inside IDC_VALUE_BOX).
    static constexpr int IDC_VALUE_MANTISSA = 15231;
    static constexpr int IDC_VALUE_EXPONENT = 15233;

    explicit CDataEditorDlg(QWidget* parent = nullptr);
    ~CDataEditorDlg() override;

    double* m_pValues = nullptr; // the caller's value store, 100,001 doubles
    int m_nCount = 0;            // values handed in; rows handed back by OK
    int m_bRealValued = 1;       // 1 real mode, 0 integer mode
    // The value box and the radio group of the modes, in its order.
    enum : int { kInsertMode = 0, kEditMode = 1 };
    QString m_strMantissa;
    QString m_strExponent;
    int m_nMode = kInsertMode;

    // ---- the commands (also the buttons)
    void OnAccept();
    void OnDelete();
    void OnPaste();
    void OnCopy();
    void OnSort();
    void OnEditMode();
    void OnInsertMode();
    // The current cell moved to newRow (the grid's leave-cell event).
    void OnLeaveCell(int newRow);

    // ---- reading back
    GridCtrl* Grid() const { return m_grid; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    double RowValue(int row) const { return m_rows[static_cast<size_t>(row - 1)]; }
    const std::vector<double>& Rows() const { return m_rows; }
    bool InEditMode() const;
    QLineEdit* MantissaBox() const { return m_mantissa; }
    QLineEdit* ExponentBox() const { return m_exponent; }
    // Puts a value's text into the value box (as a user typing it would).
    void SetValueBox(const QString& mantissa, const QString& exponent = QStringLiteral("0"));

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Shows the values of rows first to last in the grid.
    void ShowRows(int first, int last);
    void ShowRowValue(int row);
    void ClearValueBox();
    // The value box's number; false (after a message) when it holds none
    // the data set could keep.
    bool ReadValueBox(double* value);
    void SetMode(bool edit);
    bool IntegerMode() const { return m_bRealValued == 0; }

    std::vector<double> m_rows;
    // The rows the next exchange shows, first to last (from 1; none when last < first).
    std::pair<int, int> m_shownRows{};
    GridCtrl* m_grid = nullptr;
    QLineEdit* m_mantissa = nullptr;
    QLineEdit* m_exponent = nullptr;
    QRadioButton* m_editMode = nullptr;
    QRadioButton* m_insertMode = nullptr;
};

} // namespace kv
