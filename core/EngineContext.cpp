#include "core/EngineContext.h"

#include <atomic>

namespace kv {
namespace {

EngineSettings g_settings;

class SilentStatus final : public StatusTextSink {
public:
    void SetStatusText(StringId) override {}
    void ClearStatusText() override {}
};

SilentStatus g_silentStatus;
StatusTextSink* g_statusSink = &g_silentStatus;

std::atomic<const ProgressSink*> g_cancelSource{nullptr};
std::atomic<bool> g_cancelHeard{false};

} // namespace

const EngineSettings& GetEngineSettings() {
    return g_settings;
}
void SetEngineSettings(const EngineSettings& settings) {
    g_settings = settings;
}

StatusTextSink& GetStatusTextSink() {
    return *g_statusSink;
}
void SetStatusTextSink(StatusTextSink* sink) {
    g_statusSink = sink ? sink : &g_silentStatus;
}

ScopedCancelSource::ScopedCancelSource(const ProgressSink& sink)
    : previous_(g_cancelSource.load()), previousHeard_(g_cancelHeard.load()) {
    g_cancelHeard.store(false);
    g_cancelSource.store(&sink);
}

ScopedCancelSource::~ScopedCancelSource() {
    g_cancelSource.store(previous_);
    g_cancelHeard.store(previousHeard_);
}

bool CancelRequested() {
    if (g_cancelHeard.load(std::memory_order_relaxed)) return true;
    const ProgressSink* sink = g_cancelSource.load();
    if (!sink || !sink->Cancelled()) return false;
    g_cancelHeard.store(true);
    return true;
}

} // namespace kv
