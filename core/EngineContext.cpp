#include "core/EngineContext.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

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

// The cancel sources open now, on any thread: two callers may fit at once
// (each scope is removed by its own end, so no scope is left pointing at a
// sink that is gone), and a search asks every open one.
struct OpenCancelSource {
    const ScopedCancelSource* scope;
    const ProgressSink* sink;
    bool heard;
};
std::mutex g_cancelMutex;
std::vector<OpenCancelSource> g_cancelSources;
std::atomic<int> g_openCancelSources{0};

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

// previous_ holds the sink this scope opened; previousHeard_ is unused.
ScopedCancelSource::ScopedCancelSource(const ProgressSink& sink) : previous_(&sink), previousHeard_(false) {
    const std::lock_guard<std::mutex> lock(g_cancelMutex);
    g_cancelSources.push_back({this, &sink, false});
    g_openCancelSources.store(static_cast<int>(g_cancelSources.size()));
}

ScopedCancelSource::~ScopedCancelSource() {
    const std::lock_guard<std::mutex> lock(g_cancelMutex);
    std::erase_if(g_cancelSources, [this](const OpenCancelSource& s) { return s.scope == this; });
    g_openCancelSources.store(static_cast<int>(g_cancelSources.size()));
}

bool CancelRequested() {
    if (g_openCancelSources.load(std::memory_order_relaxed) == 0) return false;
    const std::lock_guard<std::mutex> lock(g_cancelMutex);
    for (OpenCancelSource& s : g_cancelSources) {
        if (!s.heard && s.sink->Cancelled()) s.heard = true;
        if (s.heard) return true;
    }
    return false;
}

} // namespace kv
