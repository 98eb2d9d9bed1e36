#include "simrep/ui/RepWindows.h"

#include "core/EngineContext.h"
#include <utility>

#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "platform/ui/UiServices.h"

namespace kv {

void CRepTableDlg::OnCopy() {
    SetRedraw(1); // shows what the writers left unshown
    CopyShownTable(this, *Grid(), std::as_const(*this).Table(), m_bSelectionCopy != 0,
                   [](const ReportTable& t, const ReportBlock& b, bool tabs, ProgressSink&) {
                       return RepresentationCopyText(t, b, tabs);
                   });
}

RepTableOpener::RepTableOpener(const RepWindowSpec& spec, QWidget* owner) : m_spec(spec), m_owner(owner) {}

RepTableOpener::~RepTableOpener() = default;

RepOpenTable RepTableOpener::Opener() {
    return [this] { return Open(); };
}

RepTable* RepTableOpener::Open() {
    Finish();
    m_sink.reset();
    m_window = nullptr;
    CRepTableDlg* t = CreateResultWindow<CRepTableDlg>(
        ResultSpec{m_spec.templateId, m_spec.descriptor, m_spec.helpId, m_spec.ownerCode}, m_owner);
    if (!t) return nullptr;
    // The title and labels stand in narrow margin columns and run on to the right.
    t->SetTextOverflow(true);
    m_window = t;
    m_sink = std::make_unique<RepTable>(t->Table(), t->m_preferenceStrings);
    return m_sink.get();
}

void RepTableOpener::Finish() {
    if (!m_sink) return;
    m_sink.reset();
    if (!m_window) return;
    m_window->FinishFill();
    m_window->EnableSelectionCopy();
}

CRepTableDlg* RepTableOpener::Window() {
    Finish();
    return m_window;
}

void UiRepNotifier::Warning(const std::string& text) {
    MessageBoxText(m_parent, QStr(text), MsgIcon::Warning);
}

void UiRepNotifier::Information(const std::string& text) {
    MessageBoxText(m_parent, QStr(text), MsgIcon::Information);
}

void UiRepNotifier::SetStatusText(StringId id) {
    GetStatusTextSink().SetStatusText(id);
}

void UiRepNotifier::ClearStatusText() {
    GetStatusTextSink().ClearStatusText();
}

} // namespace kv
