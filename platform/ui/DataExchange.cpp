/*
 * Moves values between a dialog's members and its Qt controls, in the direction that
 * m_bSaveAndValidate sets. An exchange call first drops out if its control is to be skipped, then
 * finds the control by id, casts it to the kind it needs and writes or reads it. Numbers reach
 * their members only after their checks pass. A failure sets m_bFailed, which silences the calls
 * after it, so the order of the calls decides which error the user meets. Grid cells go through
 * Grid and RefuseCell, and there the member's old value also serves to recognise cells left
 * untouched.
 */
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "platform/ValueEntry.h"
#include "platform/ui/CellGrid.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/UiServices.h"

namespace kv {

namespace {

// The buttons of the radio group that starts with first, in their order: its
// button group when it has one, else the radio buttons beside it in the same
// parent from first on.
QList<QAbstractButton*> RadioGroup(QRadioButton* first) {
    if (QButtonGroup* g = first->group()) return g->buttons();
    QList<QAbstractButton*> out;
    bool started = false;
    // Radio buttons before first are passed over, and all later ones in the parent count as
    // members: with A, B, C and D in the parent and C as first, the group is C, D. Other kinds of
    // children in between do not end it.
    for (QObject* o : first->parent()->children()) {
        auto* r = qobject_cast<QRadioButton*>(o);
        if (!r) continue;
        if (r == first) started = true;
        if (started) out << r;
    }
    return out;
}

// Brings the control into view before it takes the focus: a control on a tab
// page that is not shown cannot take it.
void FocusControl(QWidget* control) {
    // A page's parent is the tab widget's inner stack, so the tab widget is looked for two levels
    // up. The walk goes on to the top, which also brings forward the outer pages when tab widgets
    // are nested.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
            const int page = tabs->indexOf(w);
            if (page >= 0) tabs->setCurrentIndex(page);
        }
    }
    control->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
}

} // namespace

// An empty m_only stands for a full exchange, so only a list with entries restricts the ids.
bool CDataExchange::Skipped(int id) const {
    return m_bFailed || (!m_only.empty() && std::find(m_only.begin(), m_only.end(), id) == m_only.end());
}

QWidget* CDataExchange::Control(int id) const {
    QWidget* w = m_pDlg->GetDlgItem(id);
    Q_ASSERT_X(w, "CDataExchange", "no control with this id");
    return w;
}

void CDataExchange::Refuse(QWidget* control, const QString& message) {
    MessageBoxText(m_pDlg, message);
    Refused(control);
}

// Shared by text and cell refusals, and called once the message has been shown, so that the focus
// set here is the last change of focus.
void CDataExchange::Refused(QWidget* control) {
    m_bFailed = true;
    // The keyboard goes back where the message points: to the dialog's
    // window first, then to the control, its text selected.
    m_pDlg->TakeActivationBack();
    FocusControl(control);
}

// After an earlier failure this does nothing, so the focus stays on the first control that was
// refused.
void CDataExchange::Fail(int id) {
    if (m_bFailed) return;
    m_bFailed = true;
    if (QWidget* w = m_pDlg->GetDlgItem(id)) FocusControl(w);
}

// ------------------------------------------------------------ texts

void CDataExchange::Text(int id, QString& value, int maxChars) {
    if (Skipped(id)) return;
    QWidget* w = Control(id);
    if (!w) return;
    // These widget classes do not derive from one another, so at most one of the four pointers is
    // set. If none is, writing shows nothing and reading leaves value alone.
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* plain = qobject_cast<QPlainTextEdit*>(w);
    auto* rich = qobject_cast<QTextEdit*>(w);
    auto* label = qobject_cast<QLabel*>(w);
    if (!m_bSaveAndValidate) {
        if (line) {
            // The limit holds for typing; a longer value is shown whole and
            // refused when it comes back unchanged.
            if (maxChars > 0) line->setMaxLength(std::max(maxChars, int(value.size())));
            // Must follow the limit, because a line edit cuts its text to the maximum length in
            // force. With maxChars 60 and a value of 70 characters the limit becomes 70, and
            // reading the 70 back is refused.
            line->setText(value);
        } else if (plain) {
            plain->setPlainText(value);
        } else if (rich) {
            rich->setPlainText(value);
        } else if (label) {
            label->setText(value);
        }
        return;
    }
    QString text;
    if (line)
        text = line->text();
    else if (plain)
        text = plain->toPlainText();
    else if (rich)
        text = rich->toPlainText();
    else
        return; // a label shows a value; it gives none back
    // The size counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // counts as two.
    if (maxChars > 0 && text.size() > maxChars) {
        Refuse(w, QStr(SubstitutePlaceholders(LoadString(90400_sid),
                                              std::vector<std::string>{IntText(maxChars)})));
        return;
    }
    value = text;
}

void CDataExchange::Text(int id, std::string& value, int maxChars) {
    QString q = QStr(value);
    // The other overload does the work on a copy. If it skips the control, q still holds the
    // member's own text, and after a refusal the member is not assigned at all.
    Text(id, q, maxChars);
    if (m_bSaveAndValidate && !m_bFailed) value = StdStr(q);
}

void CDataExchange::Int(int id, int& value, int lower, int upper, int lowerStrict, int upperStrict) {
    if (Skipped(id)) return;
    auto* line = qobject_cast<QLineEdit*>(Control(id));
    Q_ASSERT_X(line, "CDataExchange::Int", "not a line edit");
    if (!line) return;
    if (!m_bSaveAndValidate) {
        line->setText(QStr(IntText(value)));
        return;
    }
    // Read as a real so that a fraction can be told from a whole number: 2.5 fails because its
    // floor is 2. The bounds are ints, so a value that passes them fits the cast below.
    double x = 0;
    // A fraction is no whole number: refused, not rounded behind the user's back.
    if (!ReadReal(StdStr(line->text()), x) || x != std::floor(x) ||
        !WithinBounds(x, lower, lowerStrict, upper, upperStrict)) {
        Refuse(line, QStr(LoadString(49010_sid)));
        return;
    }
    value = int(x);
}

void CDataExchange::Real(int id, double& value, double lower, double upper, int decimals, int lowerStrict,
                         int upperStrict) {
    if (Skipped(id)) return;
    auto* line = qobject_cast<QLineEdit*>(Control(id));
    Q_ASSERT_X(line, "CDataExchange::Real", "not a line edit");
    if (!line) return;
    if (!m_bSaveAndValidate) {
        line->setText(QStr(RealText(value, decimals)));
        return;
    }
    // The value comes from the text alone. A member shown with fewer digits than it holds
    // therefore comes back as displayed, even if the user left it untouched; GridReal works
    // differently there.
    double x = 0;
    if (!ReadReal(StdStr(line->text()), x) || !WithinBounds(x, lower, lowerStrict, upper, upperStrict)) {
        Refuse(line, QStr(LoadString(49010_sid)));
        return;
    }
    value = x;
}

// ------------------------------------------------------------ grid cells

const QString CDataExchange::kRequiredText = QStringLiteral("<required>");

// CellGrid is no QObject class, so the cast is a dynamic_cast across from the widget. The same
// object is returned in both forms: the widget for focus and messages, the grid for its cells. The
// control pointer is set only on success, so callers must test the returned grid first.
CellGrid* CDataExchange::Grid(int id, QWidget** control) {
    if (Skipped(id)) return nullptr;
    QWidget* w = Control(id);
    auto* grid = dynamic_cast<CellGrid*>(w);
    Q_ASSERT_X(grid, "CDataExchange::Grid", "not a grid of cells");
    if (!grid) return nullptr;
    if (m_bSaveAndValidate) grid->CommitEdit();
    *control = w;
    return grid;
}

void CDataExchange::RefuseCell(QWidget* control, CellGrid* grid, int row, int col) {
    // The message stands clear of the grid, whose rows show the acceptable values.
    RangeMessage(m_pDlg, control);
    Refused(control);
    grid->SetActiveCell(row, col);
}

// Looks the control up directly rather than through Grid, which returns nullptr once m_bFailed is
// set.
void CDataExchange::FailCell(int id, int row, int col) {
    if (m_bFailed) return;
    m_bFailed = true;
    QWidget* w = m_pDlg->GetDlgItem(id);
    if (!w) return;
    FocusControl(w);
    if (auto* grid = dynamic_cast<CellGrid*>(w)) grid->SetActiveCell(row, col);
}

void CDataExchange::GridText(int id, int row, int col, QString& value) {
    QWidget* w = nullptr;
    CellGrid* grid = Grid(id, &w);
    if (!grid) return;
    if (m_bSaveAndValidate)
        value = grid->CellText(row, col);
    else
        grid->SetCellText(row, col, value);
}

void CDataExchange::ShowGridText(int id, int row, int col, const QString& text) {
    if (m_bSaveAndValidate) return;
    // GridText takes a reference it could write to, so the constant text is copied first.
    QString shown = text;
    GridText(id, row, col, shown);
}

// Call this before ComboIndex, ListIndex or ListSelection for the same control: refilling drops
// the old selection, and those calls check their indexes against the items present. The blockers
// keep the control's own signals from reaching the dialog while the list is half filled.
void CDataExchange::ShowItems(int id, const QStringList& items) {
    if (m_bSaveAndValidate || Skipped(id)) return;
    QWidget* w = Control(id);
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(items);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(items);
    } else {
        Q_ASSERT_X(false, "CDataExchange::ShowItems", "not a list or combo box");
    }
}

void CDataExchange::ShowGridValue(int id, int row, int col, double value, NumberKind kind) {
    if (m_bSaveAndValidate) return;
    // A given value takes the normal route, so a grid that holds values receives it whole. The
    // infinite bounds only fill the parameters, since bounds are not checked when writing.
    if (kind == kGivenValue) {
        GridValue(id, row, col, value, -std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity());
        return;
    }
    QWidget* w = nullptr;
    CellGrid* grid = Grid(id, &w);
    if (!grid) return;
    // Other kinds of number go in as plain text, without offering the value to SetHeldValue:
    // mantissa, marker and exponent in col, col + 1 and col + 2.
    std::string parts[3];
    FormatRealParts(value, parts[0], parts[1], parts[2], kind);
    for (int i = 0; i < 3; ++i) {
        grid->SetCellText(row, col + i, QStr(parts[i]));
        grid->FitColToText(row, col + i);
    }
}

void CDataExchange::GridInt(int id, int row, int col, int& value, int lower, int upper, int lowerStrict,
                            int upperStrict) {
    QWidget* w = nullptr;
    CellGrid* grid = Grid(id, &w);
    if (!grid) return;
    if (!m_bSaveAndValidate) {
        if (!grid->SetHeldValue(row, col, value)) grid->SetCellText(row, col, QStr(IntText(value)));
        return;
    }
    double x = 0;
    // The text is parsed only when the grid keeps no value for the cell. A held value still has to
    // be whole and within the bounds.
    const bool read = grid->HeldValue(row, col, x) || ReadReal(StdStr(grid->CellText(row, col)), x);
    if (!read || x != std::floor(x) || !WithinBounds(x, lower, lowerStrict, upper, upperStrict)) {
        RefuseCell(w, grid, row, col);
        return;
    }
    value = int(x);
}

void CDataExchange::GridReal(int id, int row, int col, double& value, double lower, double upper,
                             int decimals, int lowerStrict, int upperStrict) {
    QWidget* w = nullptr;
    CellGrid* grid = Grid(id, &w);
    if (!grid) return;
    // Needed in both directions: it is the text to write, and on the way back the text that an
    // untouched cell must still show. The comparison relies on the member not having changed since
    // it was written.
    const QString shown = QStr(RealText(value, decimals));
    if (!m_bSaveAndValidate) {
        if (!grid->SetHeldValue(row, col, value)) grid->SetCellText(row, col, shown);
        return;
    }
    // Starts as the member's value, so a cell that still shows the same text passes with all its
    // digits. With 1.23456 shown as 1.23, an untouched cell gives 1.23456 back, while typing 1.24
    // gives 1.24.
    double x = value;
    bool read = grid->HeldValue(row, col, x);
    if (!read) {
        const QString text = grid->CellText(row, col);
        read = text == shown || ReadReal(StdStr(text), x);
    }
    if (!read || !WithinBounds(x, lower, lowerStrict, upper, upperStrict)) {
        RefuseCell(w, grid, row, col);
        return;
    }
    value = x;
}

void CDataExchange::GridValue(int id, int row, int col, double& value, double lower, double upper,
                              int lowerStrict, int upperStrict) {
    // An empty absentText switches off the handling of absent values in the full overload, so
    // given is only a placeholder here.
    bool given = true;
    GridValue(id, row, col, value, given, lower, upper, lowerStrict, upperStrict, QString());
}

void CDataExchange::GridValue(int id, int row, int col, double& value, bool& given, double lower,
                              double upper, int lowerStrict, int upperStrict, const QString& absentText) {
    QWidget* w = nullptr;
    CellGrid* grid = Grid(id, &w);
    if (!grid) return;
    std::string parts[3];
    // Formatted before the direction is known, because reading compares the cells with these same
    // three texts.
    FormatRealParts(value, parts[0], parts[1], parts[2]);
    if (!m_bSaveAndValidate) {
        // Without an absentText there is nothing to show for a missing value, so the number is
        // written even when given is false.
        const bool absent = !given && !absentText.isEmpty();
        // A grid that accepts the value takes over its display, so none of the three cells is
        // written here. An absent value is never offered to it.
        if (!absent && grid->SetHeldValue(row, col, value)) return;
        for (int i = 0; i < 3; ++i) {
            grid->SetCellText(row, col + i,
                              absent ? (i == 0 ? absentText : QStringLiteral(" ")) : QStr(parts[i]));
            grid->FitColToText(row, col + i);
        }
        return;
    }
    std::string texts[3];
    for (int i = 0; i < 3; ++i)
        texts[i] = StdStr(grid->CellText(row, col + i));
    // Only the first cell decides, with blanks around the text ignored. This comes before any
    // parsing or bounds check, because the absent text is no number and would otherwise be
    // refused.
    if (!absentText.isEmpty() && QStr(texts[0]).trimmed() == absentText) {
        given = false;
        return;
    }
    // Stays the member's value when all three cells are unchanged. If even one differs, all three
    // are read afresh, so editing just the exponent also takes the mantissa as it is displayed.
    double x = value;
    if (grid->HeldValue(row, col, x)) {
        // The grid's own value, whatever form it shows it in.
    } else if (texts[0] != parts[0] || texts[1] != parts[1] || texts[2] != parts[2]) {
        // ReadRealEntry checks the bounds as well; the check below repeats it
        // for the value kept whole.
        const RealEntry e =
            ReadRealEntry(texts[0], texts[1], texts[2], lower, lowerStrict, upper, upperStrict);
        if (e.status != EntryStatus::Accepted) {
            RefuseCell(w, grid, row, col);
            return;
        }
        x = e.value;
    }
    // An untouched value can fail here too: a member of 0 with lower 0 and lowerStrict 1 is
    // refused although the user typed nothing.
    if (!WithinBounds(x, lower, lowerStrict, upper, upperStrict)) {
        RefuseCell(w, grid, row, col);
        return;
    }
    value = x;
    given = true;
}

// ------------------------------------------------------------ buttons

void CDataExchange::Position(int id, int value) {
    // With saving ruled out here, the value only travels towards the bar and no refusal can arise.
    if (Skipped(id) || m_bSaveAndValidate) return;
    auto* bar = qobject_cast<QProgressBar*>(Control(id));
    Q_ASSERT_X(bar, "CDataExchange::Position", "not a progress bar");
    if (bar) bar->setValue(value);
}

void CDataExchange::Check(int id, int& value) {
    if (Skipped(id)) return;
    if (auto* radio = qobject_cast<QRadioButton*>(Control(id))) {
        // A radio button the dialog's own rules check and uncheck.
        if (m_bSaveAndValidate)
            value = radio->isChecked() ? 1 : 0;
        else
            radio->setChecked(value != 0);
        return;
    }
    auto* box = qobject_cast<QCheckBox*>(Control(id));
    Q_ASSERT_X(box, "CDataExchange::Check", "not a check box");
    if (!box) return;
    if (!m_bSaveAndValidate) {
        // Tristate is switched on when needed and not off again, so a box once shown partly
        // checked keeps offering all three states.
        if (value == 2) box->setTristate(true);
        // Any value other than 0 and 2 shows as checked, so a member of 5 comes back as 1.
        box->setCheckState(value == 2 ? Qt::PartiallyChecked : value ? Qt::Checked : Qt::Unchecked);
        return;
    }
    value = box->checkState() == Qt::PartiallyChecked ? 2 : box->checkState() == Qt::Checked ? 1 : 0;
}

void CDataExchange::Radio(int firstId, int& index) {
    if (Skipped(firstId)) return;
    auto* first = qobject_cast<QRadioButton*>(Control(firstId));
    Q_ASSERT_X(first, "CDataExchange::Radio", "not a radio button");
    if (!first) return;
    // Writing and reading both number the buttons by this list, so an index means the same button
    // in both directions.
    const QList<QAbstractButton*> group = RadioGroup(first);
    if (!m_bSaveAndValidate) {
        // Only the chosen button is set; the others are released by the group's own exclusivity.
        // An index outside the group, such as -1, falls through to clearing them all.
        if (index >= 0 && index < group.size()) {
            group[index]->setChecked(true);
            return;
        }
        // None checked: an exclusive group has to let go of its button first.
        QButtonGroup* g = first->group();
        const bool exclusive = g && g->exclusive();
        if (exclusive) g->setExclusive(false);
        // Buttons without a group exclude each other through autoExclusive, which would also keep
        // the checked one from being cleared. It is lifted for each button and put back as it was.
        for (QAbstractButton* b : group) {
            const bool autoExclusive = b->autoExclusive();
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(autoExclusive);
        }
        if (exclusive) g->setExclusive(true);
        return;
    }
    // Stands when no button is checked, and replaces whatever index the member held.
    index = -1;
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked()) {
            index = i;
            break;
        }
}

// ------------------------------------------------------------ lists

void CDataExchange::ComboIndex(int id, int& index) {
    if (Skipped(id)) return;
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    Q_ASSERT_X(combo, "CDataExchange::ComboIndex", "not a combo box");
    if (!combo) return;
    // An index beyond the items shows no selection and is then read back as -1: index 5 in a box
    // of three items does not survive the round trip. Signals are not blocked here, so a dialog
    // listening for index changes is told.
    if (!m_bSaveAndValidate)
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    else
        index = combo->currentIndex();
}

void CDataExchange::ListIndex(int id, int& index) {
    if (Skipped(id)) return;
    auto* list = qobject_cast<QListWidget*>(Control(id));
    Q_ASSERT_X(list, "CDataExchange::ListIndex", "not a list box");
    if (!list) return;
    if (!m_bSaveAndValidate) {
        list->clearSelection();
        list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    } else {
        QListWidgetItem* item = list->currentItem();
        // A list can keep a current item that is not selected, for instance after the user
        // deselects it, so both are required before a row is reported.
        index = item && item->isSelected() ? list->row(item) : -1;
    }
}

void CDataExchange::ListSelection(int id, std::vector<int>& rows) {
    if (Skipped(id)) return;
    auto* list = qobject_cast<QListWidget*>(Control(id));
    Q_ASSERT_X(list, "CDataExchange::ListSelection", "not a list box");
    if (!list) return;
    if (!m_bSaveAndValidate) {
        // Selecting row by row would otherwise signal a selection change at each step, with the
        // selection still incomplete. Rows outside the list are ignored.
        const QSignalBlocker block(list);
        list->clearSelection();
        for (int r : rows)
            if (r >= 0 && r < list->count()) list->item(r)->setSelected(true);
        return;
    }
    rows.clear();
    // Walking the rows from the top gives increasing order, whatever order they were selected in.
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected()) rows.push_back(r);
}

void CDataExchange::ModelSelection(int id, std::vector<int>& numbers) {
    if (Skipped(id)) return;
    auto* list = qobject_cast<CModelListBox*>(Control(id));
    Q_ASSERT_X(list, "CDataExchange::ModelSelection", "not a model list box");
    if (!list) return;
    // Works in model numbers rather than rows; the list box itself translates between the two, so
    // no range check is made here.
    if (!m_bSaveAndValidate)
        list->SelectNumbers(numbers);
    else
        numbers = list->SelectedNumbers();
}

void CDataExchange::TabIndex(int id, int& index) {
    if (Skipped(id)) return;
    // A tab control, or a bare tab bar over pages the dialog places itself.
    QWidget* control = Control(id);
    // A tab widget and a tab bar are unrelated classes, so the bar is tried on its own and returns
    // before the assertion about tab widgets.
    auto* tabs = qobject_cast<QTabWidget*>(control);
    if (auto* bar = qobject_cast<QTabBar*>(control)) {
        if (!m_bSaveAndValidate) {
            // Unlike the combo and list boxes, a bad index leaves the current page showing instead
            // of clearing it, and reading then returns that page's index.
            if (index >= 0 && index < bar->count()) bar->setCurrentIndex(index);
        } else {
            index = bar->currentIndex();
        }
        return;
    }
    Q_ASSERT_X(tabs, "CDataExchange::TabIndex", "not a tab control");
    if (!tabs) return;
    if (!m_bSaveAndValidate) {
        if (index >= 0 && index < tabs->count()) tabs->setCurrentIndex(index);
    } else {
        index = tabs->currentIndex();
    }
}

} // namespace kv
