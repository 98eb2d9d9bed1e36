#include "core/EngineContext.h"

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

} // namespace kv
