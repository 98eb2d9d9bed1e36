#include "simrep/RepSinks.h"

#include "core/EngineContext.h"
#include "platform/Preferences.h"

namespace kv {
namespace {
class DefaultNotifier final : public RepNotifier {
public:
    void Warning(const std::string&) override {}
    void Information(const std::string&) override {}
    void SetStatusText(StringId id) override { GetStatusTextSink().SetStatusText(id); }
    void ClearStatusText() override { GetStatusTextSink().ClearStatusText(); }
};

DefaultNotifier g_defaultNotifier;
RepNotifier* g_notifier = nullptr;
} // namespace

std::vector<std::string> RepTable::DefaultTexts(StringId descriptor) {
    LayoutDescriptor d;
    if (!ParseLayoutDescriptor(LoadString(descriptor), d)) return {};
    std::vector<std::string> texts;
    texts.reserve(size_t(d.nS) + 1);
    texts.push_back(d.prefix);
    for (int i = 1; i <= d.nS; ++i)
        texts.push_back(LoadString(d.FirstTextId(descriptor) + (i - 1)));
    return texts;
}

const std::string& RepTable::Pref(int index) const {
    static const std::string kEmpty;
    return index >= 0 && size_t(index) < m_prefs.size() ? m_prefs[size_t(index)] : kEmpty;
}

RepNotifier& GetRepNotifier() {
    return g_notifier ? *g_notifier : g_defaultNotifier;
}
void SetRepNotifier(RepNotifier* notifier) {
    g_notifier = notifier;
}

ScopedRepNotifier::ScopedRepNotifier(RepNotifier& notifier) : m_previous(g_notifier) {
    g_notifier = &notifier;
}
ScopedRepNotifier::~ScopedRepNotifier() {
    g_notifier = m_previous;
}

} // namespace kv
