#pragma once
// Registers the dialogs of fitting individual models and of viewing and
// deleting models with the data-analysis dispatcher.

namespace kv {

class ActivityRegistry;

// Fit an individual model (continuous 103, discrete 106) and View/Delete
// Models (104).
void RegisterModelDialogs(ActivityRegistry& registry);

} // namespace kv
