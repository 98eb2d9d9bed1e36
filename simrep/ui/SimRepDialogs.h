#pragma once
// The representation dialogs of the data-analysis window, registered with its
// dispatcher by activity code.

namespace kv {

class ActivityRegistry;

void RegisterSimRepDialogs(ActivityRegistry& registry);

} // namespace kv
