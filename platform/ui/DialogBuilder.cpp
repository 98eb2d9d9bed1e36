/*
 * Lays out a dialog through three parallel stacks that hold, for each open container, the widget
 * new controls belong to, the layout they go into and the container's kind. The Begin methods add
 * a container to the current layout and then push it, the control methods work on the top entry,
 * and End() pops it, so calls must nest. Radio buttons share a button group until a group box or
 * page begins or ends, or the caller resets it. Buttons() bypasses the stacks and writes to the
 * root layout.
 */
#include "platform/ui/DialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/Dialog.h"
#include "platform/ui/ScrollingContent.h"

namespace kv {

namespace {
// End() reads the kind to decide what to reset: a group or page ends the radio group, a tab
// control restores the enclosing one, a row or column changes neither.
enum Kind { kColumn, kGroup, kRow, kTabs, kPage };
constexpr int kNumberRole = Qt::UserRole + 1;
} // namespace

// ============================================================ CModelListBox

CModelListBox::CModelListBox(QWidget* parent, bool multiple) : QListWidget(parent) {
    setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

// Replaces the whole list; clearing deletes the old items and their selection with them.
void CModelListBox::SetModels(const std::vector<std::pair<int, QString>>& models) {
    clear();
    for (const auto& [number, name] : models)
        AddModel(number, name);
}

void CModelListBox::AddModel(int number, const QString& name) {
    auto* item = new QListWidgetItem(name, this);
    item->setData(kNumberRole, number);
}

// A row outside the list gives 0, which looks the same as a model numbered 0.
int CModelListBox::NumberAt(int row) const {
    const QListWidgetItem* i = item(row);
    return i ? i->data(kNumberRole).toInt() : 0;
}

// Matches go by list order, not by the order of the numbers. With rows numbered 3, 5, 8 and the
// request {8, 5}, single selection picks 5, because its row comes first.
void CModelListBox::SelectNumbers(const std::vector<int>& numbers) {
    clearSelection();
    const bool single = selectionMode() == QAbstractItemView::SingleSelection;
    for (int r = 0; r < count(); ++r) {
        if (std::find(numbers.begin(), numbers.end(), NumberAt(r)) == numbers.end()) continue;
        if (single) {
            // Moves the current row along with the selection, so the keyboard continues from the
            // selected model.
            setCurrentRow(r);
            return;
        }
        item(r)->setSelected(true);
    }
}

std::vector<int> CModelListBox::SelectedNumbers() const {
    std::vector<int> out;
    for (int r = 0; r < count(); ++r)
        if (item(r)->isSelected()) out.push_back(NumberAt(r));
    return out;
}

// ============================================================ CTabPages

QWidget* CTabPages::AddPage(const QString& title, int id) {
    auto* page = new QWidget(this);
    if (id) CDialog::SetControlId(page, id);
    // The layout installs itself on the page, which is where PageLayout() finds it again.
    new QVBoxLayout(page);
    addTab(page, title);
    return page;
}

// Gives nullptr for an index without a page, or for a page whose layout is not a vertical box.
QVBoxLayout* CTabPages::PageLayout(int index) const {
    QWidget* page = widget(index);
    return page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
}

// ============================================================ CDialogBuilder

CDialogBuilder::CDialogBuilder(CDialog* dlg) : m_dlg(dlg) {
    m_root = new QHBoxLayout(dlg);
    // The controls stand on a page of their own, which scrolls should the
    // dialog ever have less room than they need; the buttons stay in view.
    auto* page = new QWidget(dlg);
    MarkScrollablePage(page);
    auto* column = new QVBoxLayout(page);
    // The root layout already keeps a margin around the dialog, so the page adds none.
    column->setContentsMargins(0, 0, 0, 0);
    m_root->addWidget(page, 1);
    // End() refuses to pop this first entry, so Parent() and Layout() have something to return at
    // any time.
    Push(page, column, kColumn);
}

// Entry i of each stack describes the same container, so the three must grow and shrink together.
void CDialogBuilder::Push(QWidget* parent, QBoxLayout* layout, int kind) {
    m_parents.push_back(parent);
    m_layouts.push_back(layout);
    m_kinds.push_back(kind);
}

// An id of 0 leaves the control unnamed. The control is moved to the current parent if it was made
// elsewhere, as a widget passed to Add() may be.
void CDialogBuilder::AddWidget(int id, QWidget* w, int stretch) {
    if (id) CDialog::SetControlId(w, id);
    if (w->parentWidget() != Parent()) w->setParent(Parent());
    Layout()->addWidget(w, stretch);
}

// Does not set the id; callers name the control first. With a label, the stretch applies to the
// whole row, and inside the row the control takes the spare width.
void CDialogBuilder::AddLabelled(const QString& label, QWidget* w, int stretch) {
    if (label.isEmpty()) {
        Layout()->addWidget(w, stretch);
        return;
    }
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(label, Parent());
    // The buddy lets a mnemonic in the label text move the focus to the control.
    l->setBuddy(w);
    row->addWidget(l);
    row->addWidget(w, 1);
    Layout()->addLayout(row, stretch);
}

QLabel* CDialogBuilder::Label(const QString& text, int id) {
    auto* l = new QLabel(text, Parent());
    AddWidget(id, l);
    return l;
}

QLineEdit* CDialogBuilder::Edit(int id, const QString& label) {
    auto* e = new QLineEdit(Parent());
    CDialog::SetControlId(e, id);
    AddLabelled(label, e);
    return e;
}

QPlainTextEdit* CDialogBuilder::MultiLineEdit(int id, const QString& label) {
    auto* e = new QPlainTextEdit(Parent());
    CDialog::SetControlId(e, id);
    AddLabelled(label, e, 1);
    return e;
}

QCheckBox* CDialogBuilder::Check(int id, const QString& text) {
    auto* c = new QCheckBox(text, Parent());
    AddWidget(id, c);
    return c;
}

QRadioButton* CDialogBuilder::Radio(int id, const QString& text) {
    auto* r = new QRadioButton(text, Parent());
    if (!m_radioGroup) m_radioGroup = new QButtonGroup(m_dlg);
    // The button's id in the group is the number of buttons already there, so a group's radios
    // count 0, 1, 2 in the order they are made.
    m_radioGroup->addButton(r, int(m_radioGroup->buttons().size()));
    AddWidget(id, r);
    return r;
}

QComboBox* CDialogBuilder::Combo(int id, const QStringList& items, const QString& label) {
    auto* c = new QComboBox(Parent());
    c->addItems(items);
    CDialog::SetControlId(c, id);
    AddLabelled(label, c);
    return c;
}

QListWidget* CDialogBuilder::List(int id, bool multiple) {
    auto* l = new QListWidget(Parent());
    l->setSelectionMode(multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    AddWidget(id, l, 1);
    return l;
}

CModelListBox* CDialogBuilder::ModelList(int id, bool multiple) {
    auto* l = new CModelListBox(Parent(), multiple);
    AddWidget(id, l, 1);
    return l;
}

QPushButton* CDialogBuilder::Button(int id, const QString& text) {
    QPushButton* b = m_dlg->AddButton(id, text);
    // The dialog makes the button, so it may have to move into the group or page being built.
    if (b->parentWidget() != Parent()) b->setParent(Parent());
    Layout()->addWidget(b);
    return b;
}

QGroupBox* CDialogBuilder::BeginGroup(int id, const QString& title) {
    auto* g = new QGroupBox(title, Parent());
    // The box must enter the outer layout before the push; afterwards Layout() is the box's own.
    AddWidget(id, g);
    Push(g, new QVBoxLayout(g), kGroup);
    m_radioGroup = nullptr;
    return g;
}

void CDialogBuilder::BeginRow() {
    auto* row = new QHBoxLayout;
    Layout()->addLayout(row);
    // A row is a layout without a widget, so the parent stays the same and a radio group carries
    // on across it.
    Push(Parent(), row, kRow);
}

void CDialogBuilder::BeginColumn() {
    auto* column = new QVBoxLayout;
    Layout()->addLayout(column);
    Push(Parent(), column, kColumn);
}

CTabPages* CDialogBuilder::BeginTabs(int id) {
    auto* t = new CTabPages(Parent());
    AddWidget(id, t, 1);
    // A tab control takes its pages through AddPage(), so the enclosing layout is repeated here
    // just to keep the stacks level.
    Push(t, Layout(), kTabs);
    m_tabs = t;
    return t;
}

QWidget* CDialogBuilder::BeginPage(const QString& title, int id) {
    Q_ASSERT_X(m_kinds.back() == kTabs, "CDialogBuilder::BeginPage", "a page belongs in BeginTabs");
    CTabPages* tabs = m_tabs;
    QWidget* page = tabs->AddPage(title, id);
    // A new tab is appended, so the page just added has the last index.
    Push(page, tabs->PageLayout(tabs->count() - 1), kPage);
    m_radioGroup = nullptr;
    return page;
}

void CDialogBuilder::End() {
    if (m_kinds.size() <= 1) return; // the dialog's own column stays
    const int kind = m_kinds.back();
    m_parents.pop_back();
    m_layouts.pop_back();
    m_kinds.pop_back();
    if (kind == kGroup || kind == kPage) m_radioGroup = nullptr;
    if (kind == kTabs) {
        m_tabs = nullptr;
        // Tab controls can nest. With column, tabs, page left after an inner tab control ends, the
        // search from the top finds the outer one at index 1, and the next BeginPage() adds to it.
        for (size_t i = m_kinds.size(); i-- > 0;)
            if (m_kinds[i] == kTabs) {
                m_tabs = qobject_cast<CTabPages*>(m_parents[i]);
                break;
            }
    }
}

void CDialogBuilder::Spacing(int pixels) {
    Layout()->addSpacing(pixels);
}
void CDialogBuilder::Stretch() {
    Layout()->addStretch(1);
}

// Works even while groups are open, since it uses the root layout. Each call adds a further
// column. An empty text for an id other than the three standard ones stays empty.
void CDialogBuilder::Buttons(std::initializer_list<ButtonSpec> buttons) {
    auto* column = new QVBoxLayout;
    for (const ButtonSpec& spec : buttons) {
        QString text = spec.text;
        if (text.isEmpty())
            text = spec.id == IDOK       ? QStringLiteral("OK")
                   : spec.id == IDCANCEL ? QStringLiteral("Cancel")
                   : spec.id == IDHELP   ? QStringLiteral("Help")
                                         : QString();
        QPushButton* b = m_dlg->AddButton(spec.id, text);
        if (spec.id == IDOK) b->setDefault(true);
        column->addWidget(b);
    }
    // The stretch takes the spare height below, which holds the buttons at the top.
    column->addStretch(1);
    m_root->addLayout(column);
}

} // namespace kv
