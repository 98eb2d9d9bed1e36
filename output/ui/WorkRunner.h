#pragma once
// The one runner of long engine computations (fits of many families to a
// large data set in High precision, goodness-of-fit tables, random samples,
// the batch mode): the work runs on a worker thread while the user-interface
// thread keeps turning its event loop, so the windows repaint and the
// progress window moves.  The engine's progress calls, from whatever thread
// the engine makes them, reach the progress window on the user-interface
// thread in the order they were made.  While the computation runs, input to
// every window but the progress window is dropped, so nothing can change the
// element under the computation (a Cancel button on the progress window still
// works).  The caller's code after RunInWorker sees every step delivered.

#include <functional>

#include "core/EngineContext.h"

class QWidget;

namespace kv {

// Runs work(sink) on a worker thread and returns once it has finished and
// every progress call has reached target.  sink forwards to target; its
// Cancelled(), which the work may ask from its thread, turns true once
// target's answer did, asked after each step delivered and each turn of the
// event loop (so a Cancel pressed between two steps is heard).  An
// exception thrown by work is thrown again here.  progressWindow (may be
// null) is the window whose input is let through.
void RunInWorker(ProgressSink& target, QWidget* progressWindow,
                 const std::function<void(ProgressSink&)>& work);

} // namespace kv
