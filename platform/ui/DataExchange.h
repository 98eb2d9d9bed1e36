#pragma once
// Data exchange: one function per dialog, DoDataExchange, binds each member
// to its control by the control's id, and runs in both directions.  Towards
// the controls (m_bSaveAndValidate false) it writes the members' values into
// the controls; back (true) it reads and checks every value in the order of
// the calls, and the first value that fails stops the exchange: its message
// goes through the UI service, its control gets the focus, and the members
// after it keep their old values (so OK leaves the dialog open and nothing
// half-read is used).
//
//     void CMyDlg::DoDataExchange(CDataExchange& dx) {
//         dx.Text(IDC_NAME, m_strName, 60);
//         dx.Int(IDC_COUNT, m_nCount, 1, 100);
//         dx.Real(IDC_LEVEL, m_dLevel, 0.01, 99.99);
//         dx.Radio(IDC_STANDARD, m_nKind);
//         dx.Check(IDC_SORTED, m_bSorted);
//         dx.GridValue(IDC_GRID, 2, 3, m_dWidth, 0.0, 1e99, 1);
//     }
//
// Numbers are written and read with the program's own number texts ("," for
// thousands, "." for decimals, whatever the locale).  A text that holds no
// number, or a number outside the bounds, is refused with the range message
// "The entered value is not within the range of acceptable values."; a text
// longer than its limit with "The text may hold at most %1 characters.".
// A control that is missing or of another kind is a programming error: the
// exchange skips it in release builds and asserts in debug builds.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "platform/ui/ContentView.h"

class QWidget;

namespace kv {

class ReportTable;

class CDialog;
class CellGrid;

class CDataExchange {
public:
    CDataExchange(CDialog* dlg, bool saveAndValidate) : m_pDlg(dlg), m_bSaveAndValidate(saveAndValidate) {}
    // An exchange of some controls only (named by their ids; a radio group by
    // its first button): the calls for every other control do nothing.
    CDataExchange(CDialog* dlg, bool saveAndValidate, std::vector<int> only)
        : m_pDlg(dlg), m_bSaveAndValidate(saveAndValidate), m_only(std::move(only)) {}

    CDialog* const m_pDlg;
    const bool m_bSaveAndValidate;

    // True once a value was refused; every later call then does nothing.
    bool Failed() const { return m_bFailed; }

    // ---- edit boxes (QLineEdit, QPlainTextEdit, QTextEdit, QLabel for showing only)
    // maxChars > 0 limits the text: a line edit takes no more; any longer
    // text is refused when read back.
    void Text(int id, QString& value, int maxChars = 0);
    void Text(int id, std::string& value, int maxChars = 0);
    // A whole number from lower to upper.  The strictness of a bound is as the
    // value-entry dialogs take it: 0 the value may equal it, 1 it may not.
    void Int(int id, int& value, int lower, int upper, int lowerStrict = 0, int upperStrict = 0);
    // A real from lower to upper, written with decimals (0 = the fewest that
    // reproduce the value).
    void Real(int id, double& value, double lower, double upper, int decimals = 0, int lowerStrict = 0,
              int upperStrict = 0);

    // ---- progress (a QProgressBar): the position shown, left alone on the way
    // back (the user does not set it).
    void Position(int id, int value);

    // ---- buttons
    // A check box: 0 unchecked, 1 checked, 2 partly checked (tristate boxes).
    // Also one radio button on its own (0 or 1), for dialogs whose rules
    // check and uncheck their radios themselves.
    void Check(int id, int& value);
    // A group of radio buttons named by its first button: the index of the
    // checked one in the group's order, -1 when none is.
    void Radio(int firstId, int& index);

    // ---- lists
    // The current item of a combo box or list box; -1 none.
    void ComboIndex(int id, int& index);
    void ListIndex(int id, int& index);
    // The selected rows of a multi-selection list box, in increasing order.
    void ListSelection(int id, std::vector<int>& rows);
    // The selected model numbers of a model list box (CModelListBox).
    void ModelSelection(int id, std::vector<int>& numbers);
    // The page shown by a tab control (CTabPages or QTabWidget).
    void TabIndex(int id, int& index);

    // ---- grid cells (a control that is a CellGrid: value, entry and histogram grids)
    // Rows and columns count from 1.  Reading first takes in the text of an
    // open cell editor; a refused cell becomes the grid's active cell.  A
    // number in a cell whose value the grid keeps itself (the histogram
    // grid's entries) goes to and comes from the grid whole, and the grid
    // shows it in its own form.
    void GridText(int id, int row, int col, QString& value);
    // A whole number in one cell, bounds as for Int.
    void GridInt(int id, int row, int col, int& value, int lower, int upper, int lowerStrict = 0,
                 int upperStrict = 0);
    // A real in one cell, as for Real.  A cell that still shows the value as
    // it was written gives the value back whole, not its rounded text.
    void GridReal(int id, int row, int col, double& value, double lower, double upper, int decimals = 0,
                  int lowerStrict = 0, int upperStrict = 0);
    // A real in the three cells col .. col + 2 that value grids show it in:
    // mantissa, exponent marker ("e", or a blank for none) and exponent.  As
    // with GridReal, unchanged cells give the value back whole.
    void GridValue(int id, int row, int col, double& value, double lower, double upper, int lowerStrict = 0,
                   int upperStrict = 0);
    // The same for a value that may be absent: without one (given false) the
    // row shows absentText and two blanks, and a row that shows absentText
    // reads back as absent (value unchanged); whether an absent value may
    // stand is the dialog's to check.
    void GridValue(int id, int row, int col, double& value, bool& given, double lower, double upper,
                   int lowerStrict = 0, int upperStrict = 0, const QString& absentText = kRequiredText);
    static const QString kRequiredText; // "<required>"
    // Cells that only show (a count, a data summary, a computed value beside
    // the entries): written towards the controls like GridText and
    // GridValue, left alone on the way back, so they never refuse.
    void ShowGridText(int id, int row, int col, const QString& text);
    // The value's three cells with the digits of the kind of number it is
    // (a value the user gave, or one the program computed).
    void ShowGridValue(int id, int row, int col, double value, NumberKind kind = kGivenValue);
    // A whole report table shown by a report view (a table window's grid),
    // and the items a list box or combo box offers: shown, never read back.
    void ShowReport(int id, const ReportTable& table) { Show(id, table); }
    void ShowItems(int id, const QStringList& items);
    // Any whole value shown by a control that is a ContentView<T> (a chart
    // control and its chart data): shown, never read back.
    template <class T> void Show(int id, const T& content) {
        if (m_bSaveAndValidate || Skipped(id)) return;
        auto* view = dynamic_cast<ContentView<T>*>(Control(id));
        Q_ASSERT_X(view, "CDataExchange::Show", "not a view of this content");
        if (view) view->ShowContent(content);
    }

    // A whole value handed to its view once, moved, so that the control
    // keeps the only copy (a chart of millions of points): shown when
    // pending holds one, which is then emptied; an exchange with nothing
    // pending leaves the view as it is.
    template <class T> void Hand(int id, std::optional<T>& pending) {
        if (m_bSaveAndValidate || Skipped(id) || !pending) return;
        auto* view = dynamic_cast<ContentView<T>*>(Control(id));
        Q_ASSERT_X(view, "CDataExchange::Hand", "not a view of this content");
        if (view) view->TakeContent(std::move(*pending));
        pending.reset();
    }

    // Refuses the value of control id after a check of the dialog's own (the
    // caller has shown its message): the control gets the focus and the
    // exchange stops.
    void Fail(int id);
    // The same for a grid cell: it also becomes the grid's active cell.
    void FailCell(int id, int row, int col);

private:
    // True once the exchange failed, or for a control outside a partial exchange.
    bool Skipped(int id) const;
    QWidget* Control(int id) const;
    void Refuse(QWidget* control, const QString& message);
    // After the refusal's message: the exchange stops and the control gets the keyboard.
    void Refused(QWidget* control);
    // The grid of control id and the control itself; nullptr when the
    // exchange has failed or the control is no grid.  Reading commits an
    // open editor first.
    CellGrid* Grid(int id, QWidget** control);
    void RefuseCell(QWidget* control, CellGrid* grid, int row, int col);

    bool m_bFailed = false;
    std::vector<int> m_only;
};

} // namespace kv
