#pragma once
// What the statistical engine needs from the application around it.  The
// application installs its implementations at start-up; tests install their
// own.  The engine never reaches into the application object.

#include <string>

#include "platform/StringTable.h"

namespace kv {

// Settings the engine reads while it computes.
struct EngineSettings {
    // High precision: location parameters, end points and the like are found
    // by the optimising search instead of the family's quick estimate.
    bool highPrecision = false;
    // Threads automated fitting may run its candidate families on; 0: one
    // per hardware thread.  The results do not depend on it.  One unless
    // the application asks for more.
    int threads = 1;
    // The scalar path: no vector lanes and one thread, every routine of
    // core/fast taking its scalar definition (KV_SCALAR=1 in the environment
    // forces it too; see core/fast/FastPath.h).
    bool scalarPath = false;
};

const EngineSettings& GetEngineSettings();
void SetEngineSettings(const EngineSettings& settings);

// Sets the engine settings for one scope and restores the old ones after.
class ScopedEngineSettings {
public:
    explicit ScopedEngineSettings(const EngineSettings& s) : saved_(GetEngineSettings()) {
        SetEngineSettings(s);
    }
    ~ScopedEngineSettings() { SetEngineSettings(saved_); }
    ScopedEngineSettings(const ScopedEngineSettings&) = delete;
    ScopedEngineSettings& operator=(const ScopedEngineSettings&) = delete;

private:
    EngineSettings saved_;
};

// Progress of a long computation: a window in the application, nothing in
// batch runs and tests.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void Start(int totalSteps) = 0;
    virtual void SetTask(const std::string& text) = 0;
    virtual void Step() = 0;
    // True when the user asked to stop; computations that can stop poll it.
    virtual bool Cancelled() const { return false; }
};

// Cancel heard inside a computation that has no progress of its own to ask:
// the searches and maximisations of a fit, which may run for seconds on a
// large data set, on whatever engine thread.  While a ScopedCancelSource is
// open, CancelRequested() asks its sink (whose Cancelled() must then be safe
// to ask from any thread, as the runner's is); once it said yes, the answer
// stays yes for the scope.  Scopes nest, and callers on several threads may
// each hold one: CancelRequested() asks every scope open (the program runs
// one computation at a time, so that is the one in hand).
class ScopedCancelSource {
public:
    explicit ScopedCancelSource(const ProgressSink& sink);
    ~ScopedCancelSource();
    ScopedCancelSource(const ScopedCancelSource&) = delete;
    ScopedCancelSource& operator=(const ScopedCancelSource&) = delete;

private:
    const ProgressSink* previous_;
    bool previousHeard_;
};

// Whether the user asked to stop the computation in hand (false when no
// ScopedCancelSource is open).  A search that hears it ends at once and
// gives no result.
bool CancelRequested();

class NullProgress final : public ProgressSink {
public:
    void Start(int) override {}
    void SetTask(const std::string&) override {}
    void Step() override {}
};

// The status-bar text shown during long operations (with the wait cursor).
class StatusTextSink {
public:
    virtual ~StatusTextSink() = default;
    virtual void SetStatusText(StringId id) = 0;
    virtual void ClearStatusText() = 0;
};

// The installed status sink; a sink that does nothing when none is installed.
StatusTextSink& GetStatusTextSink();
void SetStatusTextSink(StatusTextSink* sink); // nullptr restores the silent one

} // namespace kv
