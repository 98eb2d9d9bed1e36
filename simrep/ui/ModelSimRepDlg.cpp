/*
 * Lists an element's fitted models for the shared dialog base and, on Apply, writes the chosen one
 * in the chosen package's syntax into a table window. List positions double as indexes into the
 * element's children, so both must keep the same order.
 */
#include "simrep/ui/ModelSimRepDlg.h"

#include <optional>

#include "app/ElementActions.h"
#include "app/ProjectElement.h"
#include "core/Model.h"
#include "output/ui/TableDlg.h"
#include "simrep/RepModelView.h"
#include "simrep/Representations.h"
#include "simrep/Simulation.h"
#include "simrep/ui/RepWindows.h"

namespace kv {

CModelSimRepOptionsDlg::CModelSimRepOptionsDlg(QWidget* parent)
    : CRepresentationDlg(parent, IDD, kHelpTopic) {}

CModelSimRepOptionsDlg::~CModelSimRepOptionsDlg() = default;

int CModelSimRepOptionsDlg::EntryCount() const {
    return m_pElement ? static_cast<int>(m_pElement->m_children.size()) : 0;
}
// Needs an index below EntryCount(), which is zero without an element. An empty slot still yields
// a blank entry, so later rows keep their child index.
QString CModelSimRepOptionsDlg::EntryText(int index) const {
    const uCModel* m = m_pElement->m_children[static_cast<size_t>(index)].get();
    return m ? QStr(m->ListName()) : QString();
}
int CModelSimRepOptionsDlg::SelectedEntry() const {
    return m_pElement ? m_pElement->m_nSelectedModel : -1;
}

bool CModelSimRepOptionsDlg::OnApply() {
    if (!UpdateData(true)) return false;
    const int software = SoftwareAtRow(m_nSoftwareRow);
    const int index = m_nModel;
    const uCModel* model = nullptr;
    if (m_pElement && index >= 0 && size_t(index) < m_pElement->m_children.size())
        model = m_pElement->m_children[size_t(index)].get();

    // Declared before the scope that installs it, so it is destroyed after the scope ends.
    UiRepNotifier notifier(this);
    const ScopedRepNotifier scope(notifier);
    // The package is asked for first: without one there is nothing to do
    // whatever the model.
    if (software != kNoSoftwareSelected && !model) return false;
    std::optional<ModelView> view;
    if (model) view.emplace(*model);
    const RepModelData noModel; // read by nothing: without a package the order stops first
    RepTableOpener opener(RepWindow::FittedModel, this);
    const int code =
        RunModelRepresentation(software, view ? static_cast<const RepModelView&>(*view) : noModel,
                               opener.Opener(), m_pRepresentation);
    // Window() also finishes the fill, so it is asked only once the writers are done.
    if (code != RepResult::Built || !opener.Window()) return false;
    m_pTable = opener.Window();
    return true;
}

} // namespace kv
