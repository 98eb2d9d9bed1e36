#include "app/ui/DataFullDoc.h"

#include <QListWidget>
#include <QThread>

#include "app/ui/App.h"
#include "app/ui/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProjectDoc.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "platform/ui/MDIChildWnd.h"

namespace kv {

CDataFullDoc::CDataFullDoc() {
    OnCommandId(cmd::CloseElement, [this] {
        if (m_pElement && m_pElement->m_pDocument == this) m_pElement->m_pDocument = nullptr;
        OnCloseDocument();
    });
    OnCommandId(cmd::CloseProject, [] {
        if (CProjectDoc* p = ProjectDoc(); p && p->SaveModified()) p->CloseProject();
    });
    OnCommandId(cmd::SaveProject, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoFileSave();
    });
    OnCommandId(cmd::SaveProjectAs, [] {
        if (CProjectDoc* p = ProjectDoc()) p->DoSaveAs();
    });
    for (int command : AnalysisCommands())
        OnCommandId(command, [this, command] { OnAnalysisCommand(command); });

    // Enabling of every item of the data-analysis menu by data, models, kind
    // and mode; an analysis command whose dialog is not part of the program
    // yet stays disabled.
    auto update = [this](CCmdUI& ui) {
        const AnalysisState s = State();
        const MenuItemRule rule = MenuItemUpdate(ui.ID(), s);
        bool enabled = rule.enabled;
        const MenuActivity a = MenuCommandActivity(ui.ID(), s.advanced, s.continuous);
        if (a.code != Activity::None && !ActivityDialogs().Has(a.code)) enabled = false;
        ui.Enable(enabled);
        if (rule.text) ui.SetText(QString::fromUtf8(rule.text));
    };
    for (int command : AnalysisCommands())
        OnUpdateId(command, update);
    for (int id : {DataCmd::DataOptions, DataCmd::ModelsOptions, DataCmd::ComparisonsOptions,
                   DataCmd::ApplicationsOptions, cmd::SaveProject, cmd::SaveProjectAs, cmd::CloseProject,
                   cmd::CloseElement})
        OnUpdateId(id, update);
}

CDataFullDoc::~CDataFullDoc() {
    DeleteContents();
}

AnalysisState CDataFullDoc::State() const {
    AnalysisState s;
    const CKvanApp* app = CKvanApp::Instance();
    s.advanced = app && app->m_bAdvancedMode;
    const uCSample* sample = m_pElement ? m_pElement->m_pSample.get() : nullptr;
    s.hasData = sample && sample->m_nCount > 0;
    s.continuous = s.hasData && sample->m_bContinuous;
    s.hasModels = s.hasData && m_pElement->m_nChildCount > 0;
    return s;
}

void CDataFullDoc::OnAnalysisCommand(int command) {
    const AnalysisState s = State();
    const MenuActivity a = MenuCommandActivity(command, s.advanced, s.continuous);
    if (a.code == Activity::None) return;
    m_hint.SetPage(a.page);
    m_nMenuActivity = a.code;
    UpdateAllViews(nullptr, DataHint::ShowPage, &m_hint);
    // The form shows the command's page while its dialog is open, so that
    // the dialog stands over the page it belongs to.
    UpdateAllViews(nullptr, DataHint::PageRequestDue);
    RunActivity(a.code);
    // Turned now, not at the next click into the form, which would be spent
    // on the page turn.
    UpdateAllViews(nullptr, DataHint::PageRequestDue);
}

void CDataFullDoc::RunActivity(int code) {
    m_nActivity = code;
    ActivityOutcome outcome;
    if (!ActivityDialogs().Run(code, {m_pElement, this}, &outcome)) return;
    SendHints(RefreshAfterActivity(code, outcome));
}

void CDataFullDoc::SendHints(const std::vector<int>& hints) {
    for (int hint : hints) {
        if (hint == DataHint::ShowPage) {
            m_hint.SetPage(DataPage::Comparisons);
            UpdateAllViews(nullptr, DataHint::ShowPage, &m_hint);
        } else {
            UpdateAllViews(nullptr, hint);
        }
    }
}

ActionResult CDataFullDoc::AddModel(std::unique_ptr<uCModel> model) {
    if (!m_pElement) return {ActionStatus::NoDataSet};
    return AddModels(*m_pElement, std::move(model));
}

std::vector<int> CDataFullDoc::GetListIndices(const QListWidget& list, bool selectedOnly) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        if (!selectedOnly || list.item(i)->isSelected()) out.push_back(i);
    return out;
}

ActionResult CDataFullDoc::DeleteModels(std::span<const int> indices) {
    if (!m_pElement) return {ActionStatus::BadIndex};
    return kv::DeleteModels(*m_pElement, indices);
}

void CDataFullDoc::ElementChanged(ElementChange what) {
    // An action under the work runner is done with the element when it tells;
    // the runner turns the event loop until this has been delivered.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, what] { ShowElementChange(what); }, Qt::QueuedConnection);
        return;
    }
    ShowElementChange(what);
}

void CDataFullDoc::ShowElementChange(ElementChange what) {
    switch (what) {
    case ElementChange::DataSet:
        UpdateAllViews(nullptr, DataHint::DataChanged);
        UpdateAllViews(nullptr, DataHint::ModelsChanged);
        break;
    case ElementChange::Models:
        UpdateAllViews(nullptr, DataHint::ModelsChanged);
        break;
    case ElementChange::Selection:
        UpdateAllViews(nullptr, DataHint::SelectionChanged);
        break;
    case ElementChange::DataSettings:
        UpdateAllViews(nullptr, DataHint::DataChanged);
        break;
    case ElementChange::Empirical:
        break; // kept with the data set; no window shows them until asked
    case ElementChange::Name:
        UpdateAllViews(nullptr, DataHint::ElementNameChanged);
        break;
    }
}

void CDataFullDoc::ActivateFrame() {
    if (m_pFrame) m_pFrame->ActivateFrame();
}

void CDataFullDoc::DeleteContents() {
    if (m_pElement && m_pElement->m_pDocument == this) m_pElement->m_pDocument = nullptr;
    m_pElement = nullptr;
}

} // namespace kv
