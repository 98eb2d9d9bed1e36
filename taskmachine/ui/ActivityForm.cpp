#include "taskmachine/ui/ActivityForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/DataAnalysisRules.h"
#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ScaledLayout.h"
#include "platform/ui/UiServices.h"
#include "taskmachine/ui/ActivityDoc.h"

namespace kv {
namespace {

using namespace TaskTimeCtl;

// The form's size for its template of 403 by 295 dialog units.
constexpr int kFormWidth = 760, kFormHeight = 540;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// The reference space of the layout strings: the last two numbers of 49004.
LayoutRect ReferenceSpace() {
    LayoutRect r{0, 0, kLayoutWidth, kLayoutHeight};
    LayoutRect read;
    if (ParseLayoutNumbers(LoadString(49004_sid), &read) && read.width > 0 && read.height > 0) r = read;
    return r;
}

QRect LayoutOf(StringId id) {
    LayoutRect r;
    if (!ParseLayoutNumbers(LoadString(id), &r)) return {};
    return {r.left, r.top, r.width, r.height};
}

} // namespace

CActivityForm::CActivityForm() {
    setObjectName(QStringLiteral("CActivityForm"));
    auto* outer = new QVBoxLayout(this);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName(QString::number(Tab));
    m_pTabs->addTab(T("Models"));
    m_pTabs->addTab(T("Applications"));
    m_pTabs->setExpanding(false);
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

    // Frames first, so that they stand behind the controls they hold.
    auto add = [this](int id, QWidget* w) {
        const TaskTimeControlRow* row = nullptr;
        for (const TaskTimeControlRow& c : kTaskTimeControls)
            if (c.id == id) row = &c;
        if (!row) return;
        w->setObjectName(QString::number(id));
        w->hide();
        w->setEnabled(false);
        m_layouts[row->page]->AddWidgetAt(w, LayoutOf(row->layout));
        m_controls[id] = w;
    };
    add(ModelsFrame, new QGroupBox(T("  Model Specification")));
    add(ModelsInner, new QGroupBox(QString()));
    add(AppsFrame, new QGroupBox(T("  Applications")));
    add(AppsInner, new QGroupBox(QString()));
    add(ModelsLabel, new QLabel(T("Task-Time Models:")));
    add(TaskTimeCtl::ModelList, new QListWidget);
    add(SelectedLabel, new QLabel(T("Selected Model:")));
    auto* combo = new QComboBox;
    connect(combo, &QComboBox::activated, this, [this](int index) { OnSelectModel(index); });
    add(ModelCombo, combo);
    auto button = [&](int id, const char* text) {
        auto* b = new QPushButton(T(text));
        connect(b, &QPushButton::clicked, this, [this, id] { OnButton(id); });
        add(id, b);
    };
    button(SpecifyModel, "Specify a Model ...");
    button(ViewDeleteModels, "View/Delete Models ...");
    button(Characteristics, "Characteristics ...");
    button(SimRepresentation, "Simulation Representation ...");
    if (auto* list = ControlAs<QListWidget>(TaskTimeCtl::ModelList))
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_pHelp = new QPushButton(T("Help"), this);
    m_pHelp->setObjectName(QString::number(Help));
    connect(m_pHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(ContextHelpTopic()); });
    bottom->addWidget(m_pHelp);
    outer->addLayout(bottom);

    OnCommandId(cmd::HelpContext, [this] { ShowHelpTopic(ContextHelpTopic()); });
    OnUpdateId(cmd::HelpContext, [](CCmdUI& ui) { ui.Enable(true); });

    // A page asked for by a command also turns when the focus comes back to
    // the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == this || isAncestorOf(now))) ApplyPendingPage();
    });
    resize(kFormWidth, kFormHeight);
}

CActivityForm::~CActivityForm() = default;

CActivityDoc* CActivityForm::Doc() const {
    return qobject_cast<CActivityDoc*>(GetDocument());
}

QWidget* CActivityForm::Control(int id) const {
    if (id == Tab) return m_pTabs;
    if (id == Help) return m_pHelp;
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CActivityForm::OnInitialUpdate() {
    hide();
    m_bSwitching = 0;
    CActivityDoc* doc = Doc();
    CActivityElement* e = nullptr;
    if (CProjectDoc* project = ProjectDoc())
        e = dynamic_cast<CActivityElement*>(project->Element(project->m_nCurrent));
    if (doc) {
        doc->m_pFrame = GetParentFrame();
        doc->m_pElement = e;
        if (e) e->m_pDocument = doc;
    }
    SetTitle();
    if (CMDIChildWnd* f = GetParentFrame())
        f->resize(f->sizeHint().expandedTo(QSize(kFormWidth, kFormHeight)));
    m_bModelsExist = 0;
    RebuildLists();
    ApplyPage(TaskTimePage::Models);
    if (QWidget* w = Control(ViewDeleteModels)) w->setFocus();
    if (CKvanApp* app = CKvanApp::Instance()) app->ClearStatusText();
    show();
}

void CActivityForm::SetTitle() {
    CActivityDoc* doc = Doc();
    const QString name = doc && doc->m_pElement ? QStr(doc->m_pElement->m_strName) : QString();
    const QString title = T("Task-Time Models - ") + name;
    if (doc) doc->SetTitle(title);
    if (CMDIChildWnd* f = GetParentFrame()) f->setWindowTitle(title);
}

void CActivityForm::OnUpdate(CView*, int hint, QObject* pHint) {
    switch (hint) {
    case TaskTimeHint::ShowPage:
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

void CActivityForm::RebuildLists() {
    auto* list = ControlAs<QListWidget>(TaskTimeCtl::ModelList);
    auto* combo = ControlAs<QComboBox>(ModelCombo);
    list->clear();
    combo->clear();
    CActivityDoc* doc = Doc();
    CActivityElement* e = doc ? doc->m_pElement : nullptr;
    const int count = e ? ModelCount(*e) : 0;
    m_bModelsExist = count > 0 ? 1 : 0;
    if (m_bModelsExist) {
        for (int i = 0; i < count; ++i) {
            const QString name = QStr(ModelListText(*e, i));
            list->addItem(name);
            combo->addItem(name);
        }
        if (e->m_nSelectedModel < 0 || e->m_nSelectedModel >= count) e->m_nSelectedModel = 0;
        list->setCurrentRow(e->m_nSelectedModel);
        combo->setCurrentIndex(e->m_nSelectedModel);
    } else {
        const QString none = QStr(LoadString(kMsgNoModels));
        list->addItem(none);
        combo->addItem(none);
        list->setCurrentRow(0);
        combo->setCurrentIndex(0);
        if (e) e->m_nSelectedModel = -1;
    }
    ApplyEnabling();
}

void CActivityForm::ReselectModel() {
    if (m_nPage != TaskTimePage::Applications) return;
    CActivityDoc* doc = Doc();
    const int sel = doc && doc->m_pElement ? std::max(doc->m_pElement->m_nSelectedModel, 0) : 0;
    if (auto* c = ControlAs<QComboBox>(ModelCombo); c && sel < c->count()) c->setCurrentIndex(sel);
}

void CActivityForm::OnSelectModel(int index) {
    CActivityDoc* doc = Doc();
    CActivityElement* e = doc ? doc->m_pElement : nullptr;
    if (!e || ModelCount(*e) == 0 || index < 0 || index >= ModelCount(*e)) return;
    e->m_nSelectedModel = index;
    doc->UpdateAllViews(this, TaskTimeHint::ReselectModel);
}

void CActivityForm::OnButton(int id) {
    CActivityDoc* doc = Doc();
    const TaskTimeCommandRow* row = TaskTimeButtonOf(id);
    if (!doc || !row || !doc->RowEnabled(*row)) return;
    doc->RunActivity(row->activity);
}

void CActivityForm::ApplyEnabling() {
    CActivityDoc* doc = Doc();
    for (const TaskTimeControlRow& c : kTaskTimeControls) {
        if (c.page != m_nPage) continue;
        QWidget* w = Control(c.id);
        bool enabled = !c.needsModels || m_bModelsExist;
        if (const TaskTimeCommandRow* row = TaskTimeButtonOf(c.id)) enabled = doc && doc->RowEnabled(*row);
        w->setEnabled(enabled);
    }
}

void CActivityForm::ApplyPage(int page) {
    m_bSwitching = 1;
    m_nPage = page == TaskTimePage::Applications ? page : TaskTimePage::Models;
    for (const TaskTimeControlRow& c : kTaskTimeControls) {
        QWidget* w = Control(c.id);
        w->setVisible(c.page == m_nPage);
        if (c.page != m_nPage) w->setEnabled(false);
    }
    m_pStack->setCurrentIndex(m_nPage);
    // The tab bar follows the page, also when a command turned it.
    if (m_pTabs->currentIndex() != m_nPage) m_pTabs->setCurrentIndex(m_nPage);
    ApplyEnabling();
    if (m_nPage == TaskTimePage::Applications) ReselectModel();
    if (QWidget* w = Control(m_nPage == TaskTimePage::Models ? SpecifyModel : Characteristics)) w->setFocus();
    m_bSwitching = 0;
}

void CActivityForm::SwitchToPage(int page) {
    m_nPendingPage = -1;
    if (page == m_nPage) return;
    ApplyPage(page);
}

void CActivityForm::ApplyPendingPage() {
    if (m_nPendingPage >= 0) SwitchToPage(m_nPendingPage);
}

void CActivityForm::OnTabClick(int tab) {
    CWaitCursor wait;
    SwitchToPage(tab);
}

int CActivityForm::ContextHelpTopic() const {
    return TaskTimePageHelp(m_nPage);
}

} // namespace kv
