#pragma once
// Registers the fitting dialogs that fit many families at once with the
// data-analysis dispatcher: automated fitting (Advanced, with limits, and
// Standard), fitting all discrete models, and fitting a class of models.

namespace kv {

class ActivityRegistry;

void RegisterFittingDialogs(ActivityRegistry& registry);

} // namespace kv
