#pragma once
// Builds a dialog's controls in code and names each one by its control id
// (its objectName), so that data exchange, GetDlgItem, the command routing of
// buttons and tests all find it by number.  The ids come from an enum beside
// the dialog class.  Controls are placed in layouts from the top down: rows,
// group boxes and tab pages nest with Begin... / End(); a dialog's column of
// buttons stands on the right.
//
// Also here, the two composites many dialogs share: a list box of a data
// set's models (model numbers in, selected numbers out) and tab pages.

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace kv {

class CDialog;

// A list box of models, each shown by its display name and known by its
// model number.  Single or multiple selection.
class CModelListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CModelListBox(QWidget* parent = nullptr, bool multiple = false);

    // The models to offer, as (model number, display name), in list order.
    void SetModels(const std::vector<std::pair<int, QString>>& models);
    void AddModel(int number, const QString& name);
    // Selects the models with these numbers (others are deselected; numbers
    // not in the list are ignored).  In single selection only the first counts.
    void SelectNumbers(const std::vector<int>& numbers);
    // The numbers of the selected models, in list order.
    std::vector<int> SelectedNumbers() const;
    int NumberAt(int row) const;
};

// Tab pages: a tab control whose pages are widgets with their own layouts.
class CTabPages : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabPages(QWidget* parent = nullptr) : QTabWidget(parent) {}
    // A new page with a vertical layout; id names the page widget (0 = none).
    QWidget* AddPage(const QString& title, int id = 0);
    QVBoxLayout* PageLayout(int index) const;
};

class CDialogBuilder {
public:
    // Builds into dlg: its controls stand in a column on the left, the button
    // column (Buttons) on the right.
    explicit CDialogBuilder(CDialog* dlg);
    CDialogBuilder(const CDialogBuilder&) = delete;
    CDialogBuilder& operator=(const CDialogBuilder&) = delete;

    // ---- controls; a label text, when given, stands before the control on its row
    QLabel* Label(const QString& text, int id = 0);
    QLineEdit* Edit(int id, const QString& label = {});
    QPlainTextEdit* MultiLineEdit(int id, const QString& label = {});
    QCheckBox* Check(int id, const QString& text);
    // A radio button of the current radio group; the first radio after
    // NewRadioGroup, BeginGroup or the start begins a new group.
    QRadioButton* Radio(int id, const QString& text);
    void NewRadioGroup() { m_radioGroup = nullptr; }
    QComboBox* Combo(int id, const QStringList& items = {}, const QString& label = {});
    QListWidget* List(int id, bool multiple = false);
    CModelListBox* ModelList(int id, bool multiple = false);
    // A push button that sends id as a command to the dialog.
    QPushButton* Button(int id, const QString& text);
    // Any other control (a grid, a picture), named by id when id is not 0.
    template <typename W> W* Add(int id, W* widget, int stretch = 0) {
        AddWidget(id, widget, stretch);
        return widget;
    }

    // ---- layout
    QGroupBox* BeginGroup(int id, const QString& title);
    void BeginRow();
    // A column of controls inside a row (controls stacked from the top), so
    // that a tall dialog can stand its groups side by side.
    void BeginColumn();
    CTabPages* BeginTabs(int id);
    // A page of the tab control begun last (only inside BeginTabs).
    QWidget* BeginPage(const QString& title, int id = 0);
    // Ends the group, row, page or tab control begun last.
    void End();
    void Spacing(int pixels);
    void Stretch();

    // A button of the dialog's column: its id, and its text unless it is
    // IDOK "OK", IDCANCEL "Cancel" or IDHELP "Help".
    struct ButtonSpec {
        ButtonSpec(int buttonId) : id(buttonId) {} // NOLINT: ids stand alone in the list
        ButtonSpec(int buttonId, QString buttonText) : id(buttonId), text(std::move(buttonText)) {}
        int id;
        QString text;
    };
    // The dialog's column of buttons on the right, from the top; OK is the
    // default button.  Buttons({{IDC_APPLY, "Apply"}, IDOK, IDCANCEL, IDHELP}).
    void Buttons(std::initializer_list<ButtonSpec> buttons);

    // The widget controls are being made in (the dialog, a group, a page).
    QWidget* Parent() const { return m_parents.back(); }
    QBoxLayout* Layout() const { return m_layouts.back(); }

private:
    void AddWidget(int id, QWidget* w, int stretch = 0);
    void AddLabelled(const QString& label, QWidget* w, int stretch = 0);
    void Push(QWidget* parent, QBoxLayout* layout, int kind);

    CDialog* m_dlg;
    QHBoxLayout* m_root = nullptr;
    std::vector<QWidget*> m_parents;
    std::vector<QBoxLayout*> m_layouts;
    std::vector<int> m_kinds;
    CTabPages* m_tabs = nullptr;
    QButtonGroup* m_radioGroup = nullptr;
};

} // namespace kv
