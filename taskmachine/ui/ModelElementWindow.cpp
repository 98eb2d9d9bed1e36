/*
 * Shows the models of one project element on two tab pages. A menu command reaches the document,
 * which finds its row, sends the row's page to the views as a hint, runs the dialog and then sends
 * the row's refresh hint; a form button goes straight to the dialog. The form keeps the page
 * shown, the page pending and its controls by id, while model names and the selection are read
 * from the document. The form's initial update has to attach the element before it fills the title
 * and lists, since both read it through the document.
 */
#include "taskmachine/ui/ModelElementWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "app/DataAnalysisRules.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScaledLayout.h"
#include "platform/ui/UiServices.h"

namespace kv {

// ============================================================ the document

CModelElementDoc::CModelElementDoc(std::span<const TaskTimeCommandRow> commands) : m_commands(commands) {
    // The back pointer is cleared only if it still names this document, so an element that points
    // at another document keeps its link.
    OnCommandId(cmd::CloseElement, [this] {
        if (CProjectElement* e = Element(); e && e->m_pDocument == this) e->m_pDocument = nullptr;
        OnCloseDocument();
    });
    // The project stays open when SaveModified returns false.
    OnCommandId(cmd::CloseProject, [] {
        if (CProjectDoc* p = ProjectDoc(); p && p->SaveModified()) p->CloseProject();
    });
    OnCommandId(cmd::SaveProject, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoFileSave();
    });
    OnCommandId(cmd::SaveProjectAs, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoSaveAs();
    });
    // The update handler keeps a reference into the span's storage, not to the loop variable, so
    // the table behind m_commands must outlive the document.
    for (const TaskTimeCommandRow& row : m_commands) {
        OnCommandId(row.command, [this, command = row.command] { OnElementCommand(command); });
        OnUpdateId(row.command, [this, &row](CCmdUI& ui) { ui.Enable(RowEnabled(row)); });
    }
}

// The same test serves the menu state, the button state and the last check before a command or
// button acts, so the three cannot disagree.
bool CModelElementDoc::RowEnabled(const TaskTimeCommandRow& row) const {
    return TaskTimeRowEnabled(row, HasModels(), HasDialog(row.activity));
}

// The row is tested again here because a command can arrive without its menu state having been
// refreshed first.
void CModelElementDoc::OnElementCommand(int command) {
    const TaskTimeCommandRow* row = CommandRowOf(m_commands, command);
    if (!row || !RowEnabled(*row)) return;
    // A row without an activity only turns the page: it returns before m_hint is touched and no
    // dialog runs.
    if (row->activity == TaskTimeActivity::None) {
        for (CView* v : Views())
            if (auto* f = qobject_cast<CModelElementForm*>(v)) f->SwitchToPage(row->page);
        ActivateElementFrame();
        return;
    }
    // The views get a pointer to m_hint, so its page must be set before the update goes out. Forms
    // only store the page as pending at this point; it is applied when focus returns to the form
    // or after RunActivity, whichever comes first.
    m_hint.SetPage(row->page);
    UpdateAllViews(nullptr, TaskTimeHint::ShowPage, &m_hint);
    RunActivity(row->activity);
    // The dialog has closed: the window turns to the page asked for now,
    // rather than whenever it next gets the focus.
    for (CView* v : Views())
        if (auto* f = qobject_cast<CModelElementForm*>(v)) f->ApplyPendingPage();
}

// The refresh hint depends on whether a dialog was run, not on how the user left it. A row whose
// hintAfter is None causes no update.
void CModelElementDoc::RunActivity(int activity) {
    m_nActivity = activity;
    if (!RunDialog(activity)) return;
    if (const TaskTimeCommandRow* row = ActivityRowOf(m_commands, activity);
        row && row->hintAfter != TaskTimeHint::None)
        UpdateAllViews(nullptr, row->hintAfter);
}

void CModelElementDoc::ActivateElementFrame() {
    if (m_pFrame) m_pFrame->ActivateFrame();
}

void CModelElementDoc::ElementChanged(ElementChange what) {
    if (what == ElementChange::Name) UpdateAllViews(nullptr, TaskTimeHint::NameChanged);
}

// The back pointer has to go first: once AttachElement(nullptr) has run, Element() no longer leads
// to the element.
void CModelElementDoc::DeleteContents() {
    if (CProjectElement* e = Element(); e && e->m_pDocument == this) e->m_pDocument = nullptr;
    AttachElement(nullptr);
}

// ============================================================ the form
namespace {

// The form's size for its template of 403 by 295 dialog units.
constexpr int kFormWidth = 760, kFormHeight = 540;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// The reference space of the layout strings: the last two numbers of 49004.
LayoutRect ReferenceSpace() {
    // The numbers are parsed into a separate rectangle, so a string that fails to parse, or one
    // with a zero or negative size, leaves the default reference space whole.
    LayoutRect r{0, 0, kLayoutWidth, kLayoutHeight};
    LayoutRect read;
    if (ParseLayoutNumbers(LoadString(49004_sid), &read) && read.width > 0 && read.height > 0) r = read;
    return r;
}

// A layout string that cannot be parsed gives a null rectangle instead of partly read numbers.
QRect LayoutOf(StringId id) {
    LayoutRect r;
    if (!ParseLayoutNumbers(LoadString(id), &r)) return {};
    return {r.left, r.top, r.width, r.height};
}

} // namespace

CModelElementForm::CModelElementForm(const ModelFormSpec& spec) : m_spec(spec) {
    setObjectName(QString::fromUtf8(spec.objectName));
    auto* outer = new QVBoxLayout(this);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QString::number(TaskTimeCtl::Tab));
    m_pTabs->addTab(T("Models"));
    m_pTabs->addTab(T("Applications"));
    m_pTabs->setExpanding(false);
    // tabBarClicked comes from the user's click only, so the setCurrentIndex call in ApplyPage
    // does not lead back here. Its index is -1 for a click beside the tabs.
    connect(m_pTabs, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab >= 0) OnTabClick(tab);
    });
    outer->addWidget(m_pTabs);
    m_pStack = new QStackedWidget(this);
    m_pStack->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_pStack, 1);
    const LayoutRect ref = ReferenceSpace();
    for (int p = 0; p < TaskTimePage::Count; ++p) {
        m_pages[p] = new QWidget(m_pStack);
        m_layouts[p] = new CScaledLayout(ref.width, ref.height, m_pages[p]);
        m_pStack->addWidget(m_pages[p]);
    }

    // The controls in the order given: frames first, so that they stand
    // behind the controls they hold.
    for (const ModelFormControl& c : spec.controls) {
        // The control's row supplies its page and layout string, so a control without a row is
        // left out. If an id occurs twice in the rows, the last one wins.
        const TaskTimeControlRow* row = nullptr;
        for (const TaskTimeControlRow& r : spec.rows)
            if (r.id == c.id) row = &r;
        if (!row) continue;
        QWidget* w = nullptr;
        switch (c.kind) {
        case ModelFormControl::Frame:
            w = new QGroupBox(T(c.text));
            break;
        case ModelFormControl::Label:
            w = new QLabel(T(c.text));
            break;
        case ModelFormControl::List: {
            auto* list = new QListWidget;
            // A list that only shows the models takes no selection.
            list->setSelectionMode(spec.listMarksCurrent ? QAbstractItemView::SingleSelection
                                                         : QAbstractItemView::NoSelection);
            w = list;
            break;
        }
        case ModelFormControl::Combo: {
            auto* combo = new QComboBox;
            // The activated signal is sent for a user's choice, not for setCurrentIndex, so
            // refilling or reselecting in code does not write a selection back to the element.
            connect(combo, &QComboBox::activated, this, [this](int index) { OnSelectModel(index); });
            w = combo;
            break;
        }
        case ModelFormControl::Button: {
            auto* b = new QPushButton(T(c.text));
            connect(b, &QPushButton::clicked, this, [this, id = c.id] { OnButton(id); });
            w = b;
            break;
        }
        }
        // Controls start hidden and disabled; ApplyPage later shows and enables those of the
        // current page. The row's page indexes m_layouts, so it must be 0 or 1.
        w->setObjectName(QString::number(c.id));
        w->hide();
        w->setEnabled(false);
        m_layouts[row->page]->AddWidgetAt(w, LayoutOf(row->layout));
        m_controls[c.id] = w;
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_pHelp = new QPushButton(T("Help"), this);
    m_pHelp->setObjectName(QString::number(TaskTimeCtl::Help));
    connect(m_pHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(ContextHelpTopic()); });
    bottom->addWidget(m_pHelp);
    outer->addLayout(bottom);

    OnCommandId(cmd::HelpContext, [this] { ShowHelpTopic(ContextHelpTopic()); });
    OnUpdateId(cmd::HelpContext, [](CCmdUI& ui) { ui.Enable(true); });

    // A page asked for by a command also turns when the focus comes back to
    // the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus widget is null when focus leaves the application. isAncestorOf does not
        // count the form itself, hence the separate comparison. With the form as context object,
        // Qt drops this connection when the form is destroyed.
        if (now && (now == this || isAncestorOf(now))) ApplyPendingPage();
    });
    resize(kFormWidth, kFormHeight);
}

CModelElementForm::~CModelElementForm() = default;

CModelElementDoc* CModelElementForm::ModelDoc() const {
    return qobject_cast<CModelElementDoc*>(GetDocument());
}

// The tab bar and Help button are made outside the spec's control list and so are not in the map.
// Every other id in spec.rows needs an entry in spec.controls, because ApplyPage and ApplyEnabling
// use the result without a null test.
QWidget* CModelElementForm::Control(int id) const {
    if (id == TaskTimeCtl::Tab) return m_pTabs;
    if (id == TaskTimeCtl::Help) return m_pHelp;
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CModelElementForm::OnInitialUpdate() {
    hide();
    m_bSwitching = 0;
    CModelElementDoc* doc = ModelDoc();
    if (doc) {
        doc->m_pFrame = GetParentFrame();
        CProjectElement* e = nullptr;
        if (CProjectDoc* project = ProjectDoc()) e = project->Element(project->m_nCurrent);
        // AttachElement ends with null for an element of another kind. Reading the element back
        // through the document therefore sets the back pointer only on one this window can show.
        doc->AttachElement(e);
        if (CProjectElement* attached = doc->Element()) attached->m_pDocument = doc;
    }
    SetTitle();
    if (CMDIChildWnd* f = GetParentFrame()) {
        // The whole form where the window area has room for it, and the
        // frame inside that area, where the user can reach all of it.
        QSize want = f->sizeHint().expandedTo(QSize(kFormWidth, kFormHeight));
        if (const QMdiArea* area = f->mdiArea()) {
            // The minimum size hint wins over the room available. The upper bound of the position
            // is held at 0 or more, as std::clamp needs: with room 1000 and a frame 760 wide, x
            // stays within 0 to 240; with room 700 it becomes 0.
            const QSize room = area->viewport()->size();
            f->resize(want.boundedTo(room).expandedTo(f->minimumSizeHint()));
            f->move(std::clamp(f->x(), 0, std::max(0, room.width() - f->width())),
                    std::clamp(f->y(), 0, std::max(0, room.height() - f->height())));
        } else {
            f->resize(want);
        }
    }
    m_bModelsExist = 0;
    RebuildLists();
    ApplyPage(TaskTimePage::Models);
    // This comes after ApplyPage, which sets the focus to the Specify button, so that the opening
    // focus ends up here.
    if (QWidget* w = Control(m_spec.viewDeleteButton)) w->setFocus();
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    show();
}

// Without an element the title is the prefix alone.
void CModelElementForm::SetTitle() {
    CModelElementDoc* doc = ModelDoc();
    const CProjectElement* e = doc ? doc->Element() : nullptr;
    const QString title = T(m_spec.titlePrefix) + (e ? QStr(e->m_strName) : QString());
    if (doc) doc->SetTitle(title);
    if (CMDIChildWnd* f = GetParentFrame()) f->setWindowTitle(title);
}

void CModelElementForm::OnUpdate(CView*, int hint, QObject* pHint) {
    switch (hint) {
    case TaskTimeHint::ShowPage:
        // The page is only noted here. Turning it now would change the window before the dialog
        // opens.
        if (auto* h = qobject_cast<CElementViewHint*>(pHint)) m_nPendingPage = h->GetPage();
        break;
    case TaskTimeHint::RebuildLists:
        RebuildLists();
        break;
    case TaskTimeHint::ReselectModel:
        ReselectModel();
        break;
    case TaskTimeHint::NameChanged:
        SetTitle();
        break;
    default:
        break;
    }
}

// Both controls must exist in the kind's spec, since they are used without a null test. A missing
// document counts as no models.
void CModelElementForm::RebuildLists() {
    auto* list = ControlAs<QListWidget>(m_spec.modelList);
    auto* combo = ControlAs<QComboBox>(m_spec.modelCombo);
    list->clear();
    combo->clear();
    CModelElementDoc* doc = ModelDoc();
    const int count = doc ? doc->ModelCount() : 0;
    m_bModelsExist = count > 0 ? 1 : 0;
    if (m_bModelsExist) {
        for (int i = 0; i < count; ++i) {
            const QString name = QStr(doc->ModelText(i));
            list->addItem(name);
            combo->addItem(name);
        }
        // The selection is repaired before either control reads it: if it was 4 and three models
        // remain, the valid range is 0 to 2 and it becomes 0.
        if (doc->SelectedModel() < 0 || doc->SelectedModel() >= count) doc->SetSelectedModel(0);
        list->setCurrentRow(m_spec.listMarksCurrent ? doc->SelectedModel() : -1);
        combo->setCurrentIndex(doc->SelectedModel());
    } else {
        // The message stands in as the single item of both controls. It is no model, which is why
        // OnSelectModel checks against ModelCount and not the number of items.
        const QString none = QStr(LoadString(kMsgNoModels));
        list->addItem(none);
        combo->addItem(none);
        list->setCurrentRow(m_spec.listMarksCurrent ? 0 : -1);
        combo->setCurrentIndex(0);
        if (doc && doc->Element()) doc->SetSelectedModel(-1);
    }
    // Enabling reads m_bModelsExist and so has to follow the count above.
    ApplyEnabling();
}

// On the Models page nothing is done, because ApplyPage calls this again when Applications is
// shown. A selection of -1 is taken as 0.
void CModelElementForm::ReselectModel() {
    if (m_nPage != TaskTimePage::Applications) return;
    CModelElementDoc* doc = ModelDoc();
    const int sel = doc ? std::max(doc->SelectedModel(), 0) : 0;
    if (auto* c = ControlAs<QComboBox>(m_spec.modelCombo); c && sel < c->count()) c->setCurrentIndex(sel);
}

void CModelElementForm::OnSelectModel(int index) {
    CModelElementDoc* doc = ModelDoc();
    if (!doc || index < 0 || index >= doc->ModelCount()) return;
    doc->SetSelectedModel(index);
    doc->UpdateAllViews(this, TaskTimeHint::ReselectModel);
}

// Unlike a menu command, a button asks for no page, so the page shown stays.
void CModelElementForm::OnButton(int id) {
    CModelElementDoc* doc = ModelDoc();
    const TaskTimeCommandRow* row = doc ? ButtonRowOf(doc->Commands(), id) : nullptr;
    if (!doc || !row || !doc->RowEnabled(*row)) return;
    doc->RunActivity(row->activity);
}

// Only the page shown is handled; ApplyPage has already disabled the rest. For a control with a
// command row, that row's result replaces the needsModels test, as it also takes into account
// whether a dialog exists.
void CModelElementForm::ApplyEnabling() {
    CModelElementDoc* doc = ModelDoc();
    for (const TaskTimeControlRow& c : m_spec.rows) {
        if (c.page != m_nPage) continue;
        QWidget* w = Control(c.id);
        bool enabled = !c.needsModels || m_bModelsExist;
        if (const TaskTimeCommandRow* row = doc ? ButtonRowOf(doc->Commands(), c.id) : nullptr)
            enabled = doc->RowEnabled(*row);
        w->setEnabled(enabled);
    }
}

// Any page other than Applications becomes Models. m_nPage is set first because ApplyEnabling and
// ReselectModel both read it.
void CModelElementForm::ApplyPage(int page) {
    m_bSwitching = 1;
    m_nPage = page == TaskTimePage::Applications ? page : TaskTimePage::Models;
    for (const TaskTimeControlRow& c : m_spec.rows) {
        QWidget* w = Control(c.id);
        w->setVisible(c.page == m_nPage);
        if (c.page != m_nPage) w->setEnabled(false);
    }
    m_pStack->setCurrentIndex(m_nPage);
    // The tab bar follows the page, also when a command turned it.
    if (m_pTabs->currentIndex() != m_nPage) m_pTabs->setCurrentIndex(m_nPage);
    ApplyEnabling();
    if (m_nPage == TaskTimePage::Applications) ReselectModel();
    if (QWidget* w = Control(m_nPage == TaskTimePage::Models ? m_spec.specifyButton : m_spec.appsFocus))
        w->setFocus();
    m_bSwitching = 0;
}

void CModelElementForm::SwitchToPage(int page) {
    // The request is cleared before the page turns, because setFocus in ApplyPage can bring the
    // focusChanged handler back to ApplyPendingPage, which then finds nothing to do. A request for
    // the page already shown is dropped too.
    m_nPendingPage = -1;
    if (page == m_nPage) return;
    ApplyPage(page);
}

void CModelElementForm::ApplyPendingPage() {
    if (m_nPendingPage >= 0) SwitchToPage(m_nPendingPage);
}

void CModelElementForm::OnTabClick(int tab) {
    CWaitCursor wait;
    SwitchToPage(tab);
}

int CModelElementForm::ContextHelpTopic() const {
    return m_spec.pageHelp(m_nPage);
}

} // namespace kv
