#include "simrep/ui/RepWindows.h"

#include "core/EngineContext.h"
#include <utility>

#include "output/ui/ElementOptionsDlg.h"
#include "output/ui/ProgressDlg.h"
#include "output/ui/TableCopyDlg.h"
#include "output/ui/WorkRunner.h"
#include "platform/Profile.h"
#include "platform/ui/UiServices.h"

namespace kv {
namespace {

// The messages of a representation written on the runner, kept for the
// user-interface thread; the status texts are left to the progress window.
class KeptRepMessages final : public RepNotifier {
public:
    void Warning(const std::string& text) override { m_messages.push_back({true, text}); }
    void Information(const std::string& text) override { m_messages.push_back({false, text}); }
    void SetStatusText(StringId) override {}
    void ClearStatusText() override {}

    void ShowThrough(RepNotifier& notifier) const {
        for (const auto& [warning, text] : m_messages) {
            if (warning)
                notifier.Warning(text);
            else
                notifier.Information(text);
        }
    }

private:
    std::vector<std::pair<bool, std::string>> m_messages; // warning?, text
};

} // namespace

void CRepTableDlg::OnCopy() {
    SetRedraw(1); // shows what the writers left unshown
    CopyShownTable(this, *Grid(), std::as_const(*this).Table(), m_bSelectionCopy != 0,
                   [](const ReportTable& t, const ReportBlock& b, bool tabs, ProgressSink&) {
                       return RepresentationCopyText(t, b, tabs);
                   });
}

QSize CRepTableDlg::LeastSize(QSize outer) const {
    return CResultWindow::LeastSize(outer);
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

std::vector<std::string> RepTableOpener::WindowTexts() const {
    // A window made for this opener and never shown: it reads the same descriptor and
    // preference set as the one that opens.
    CRepTableDlg probe;
    probe.m_nSpecId = m_spec.descriptor.value;
    probe.OnInitDialog(AppProfile());
    return probe.m_preferenceStrings;
}

bool RepTableOpener::RunApart(bool onRunner, const std::function<void(const RepOpenTable&)>& run) {
    Finish();
    m_sink.reset();
    m_window = nullptr;
    const std::vector<std::string> texts = WindowTexts();
    ReportTable built;
    bool opened = false;
    std::unique_ptr<RepTable> sink;
    ProgressSink* heard = nullptr; // the runner's, while run runs there
    const RepOpenTable open = [&]() -> RepTable* {
        // A Cancel pressed while the package made the representation spares
        // the writing.
        if (heard && heard->Cancelled()) return nullptr;
        built = ReportTable();
        sink = std::make_unique<RepTable>(built, texts);
        // The writers step the progress window and stop at its Cancel.
        sink->SetProgress(heard);
        opened = true;
        return sink.get();
    };
    if (!onRunner) {
        run(open);
    } else {
        KeptRepMessages kept;
        bool cancelled = false;
        {
            const ScopedRepNotifier scope(kept);
            CCancelProgressDlg progress(m_owner);
            progress.Start(m_owner, 0);
            progress.SetTask(QStringLiteral("Formatting..."));
            try {
                RunInWorker(progress, &progress, [&](ProgressSink& runner) {
                    heard = &runner;
                    run(open);
                });
            } catch (...) {
                progress.Close();
                throw;
            }
            cancelled = progress.ShouldContinue() == 0;
            progress.Close();
        }
        if (cancelled) return false;
        kept.ShowThrough(GetRepNotifier());
    }
    sink.reset();
    if (!opened) return true;
    CRepTableDlg* t = CreateResultWindow<CRepTableDlg>(
        ResultSpec{m_spec.templateId, m_spec.descriptor, m_spec.helpId, m_spec.ownerCode}, m_owner);
    if (!t) return true;
    t->SetTextOverflow(true);
    t->Table() = std::move(built);
    m_window = t;
    m_window->FinishFill();
    m_window->EnableSelectionCopy();
    return true;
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
