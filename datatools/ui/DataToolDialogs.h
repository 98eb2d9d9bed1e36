#pragma once
// The data-set tools' options dialogs, registered with the data-analysis
// window's dispatcher by activity code (enter data, the two data summaries).

namespace kv {

class ActivityRegistry;

void RegisterDataToolDialogs(ActivityRegistry& registry);

} // namespace kv
