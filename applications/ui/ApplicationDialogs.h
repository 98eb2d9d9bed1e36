#pragma once
// The model-applications dialogs the data-analysis window runs by activity.

namespace kv {

class ActivityRegistry;

void RegisterApplicationDialogs(ActivityRegistry& registry);

} // namespace kv
