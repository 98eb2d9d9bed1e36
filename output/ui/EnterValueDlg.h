#pragma once
// The "Enter a Value" dialogs that option grids open on a value cell: a real
// number as mantissa and power of ten (CEnterValueDlg), a whole number
// (CEnterIntegerDlg), and a whole number with a recommended value beside it
// (CEnterIntegerExDlg).  The caller sets the public members, runs DoModal and
// reads the accepted value after OK; Cancel leaves the members as they were.

#include <QString>

#include "platform/ui/DialogKit.h"

class QLineEdit;

namespace kv {

class GridCtrl;

// What the three dialogs share: the "Application" line, the grid and the
// Help, Cancel and OK buttons.
class CValueEntryDlgBase : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_LABEL = 1188, // the "Application" line (read-only)
        IDC_GRID = 1187,  // bounds, current value and the entry row
    };

    GridCtrl* Grid() const { return m_grid; }
    QLineEdit* LabelEdit() const { return m_labelEdit; }
    // Fills the dialog from the members (DoModal does this first, then gives
    // IDOK on OK and IDCANCEL on Cancel).
    bool OnInitDialog() override = 0;

protected:
    CValueEntryDlgBase(QWidget* parent, int templateId, int helpTopic, int rows, int cols);
    void OnOK() override = 0;
    void showEvent(QShowEvent* e) override;
    // Opens the entry cell's editor with the keyboard in it.
    void FocusEntry();
    // Takes the values back for OK; a refused value (its message shown) puts
    // the keyboard back in the entry row, now and once the message's window
    // has handed the activation back.
    bool TakeEntry();
    // Shows the label from its beginning after data exchange wrote it.
    void ShowLabelFromStart();
    // The cell the editor opens on when the dialog appears.
    virtual int EntryRow() const = 0;
    // Shows a row of bounds (or the current value): its sign in column 3,
    // its texts from column 4 on.
    void ShowBoundRow(CDataExchange& dx, int row, const QString& sign, const QStringList& texts);
    // Locks every cell but those of the entry row from column 4 to lastCol.
    void LockAllBut(int entryRow, int lastCol);
    // Widens a column so that text (the longest it can hold) is not cut.
    void WidenColumnFor(int col, const QString& text);

    GridCtrl* m_grid = nullptr;
    QLineEdit* m_labelEdit = nullptr;
};

class CEnterValueDlg : public CValueEntryDlgBase {
    Q_OBJECT
public:
    explicit CEnterValueDlg(QWidget* parent = nullptr);

    double m_lower = -1.1e99;
    double m_upper = 1.1e99;
    double m_value = 0;
    int m_bLowerStrict = 0;
    int m_bUpperStrict = 0;
    QString m_strLabel;
    QString m_strMantissa;
    QString m_strExpMark;
    QString m_strExponent;
    int m_bInitZero = 0;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    int EntryRow() const override { return 6; }
};

class CEnterIntegerDlg : public CValueEntryDlgBase {
    Q_OBJECT
public:
    explicit CEnterIntegerDlg(QWidget* parent = nullptr);

    int m_nLower = -2147483646;
    int m_nUpper = 2147483646;
    int m_nValue = 0;
    int m_bLowerStrict = 0;
    int m_bUpperStrict = 0;
    // The upper bound 2,147,483,646 is the largest count, which the value may
    // take (the binomial's trials), not a missing bound: it reads as that
    // count, with its sign, rather than "infinity".
    bool m_bUpperIsCount = false;
    bool m_bLowerIsCount = false; // the same for -2,147,483,646
    QString m_strLabel;
    QString m_strValue;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    CEnterIntegerDlg(QWidget* parent, int templateId, int helpTopic, int rows);
    void DoDataExchange(CDataExchange& dx) override;
    int EntryRow() const override { return 6; }
};

class CEnterIntegerExDlg : public CEnterIntegerDlg {
    Q_OBJECT
public:
    explicit CEnterIntegerExDlg(QWidget* parent = nullptr);

    int m_nRecommended = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    int EntryRow() const override { return 7; }
};

} // namespace kv
