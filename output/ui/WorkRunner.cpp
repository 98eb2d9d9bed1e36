#include "output/ui/WorkRunner.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace kv {
namespace {

bool IsUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Drops the user's input to every window but one while a computation runs
// behind it, and the close requests of the window system.
class InputGuard : public QObject {
public:
    explicit InputGuard(QWidget* allowed) : m_allowed(allowed) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool input = IsUserInput(e->type());
        const bool closing = e->type() == QEvent::Close && e->spontaneous();
        if (!input && !closing) return false;
        if (Allowed(o)) return false;
        if (closing) e->ignore();
        return true;
    }

private:
    bool Allowed(QObject* o) const {
        if (!m_allowed) return false;
        if (o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            return w == m_allowed || m_allowed->isAncestorOf(w);
        }
        if (o->isWindowType()) return o == m_allowed->window()->windowHandle();
        return false;
    }

    QPointer<QWidget> m_allowed;
};

// The sink the engine sees: every call is carried to the target on the
// thread of `context` (the user-interface thread), in order.
class PostedProgress final : public ProgressSink {
public:
    PostedProgress(ProgressSink& target, QObject* context) : m_target(target), m_context(context) {}

    void Start(int totalSteps) override {
        Post([this, totalSteps] { m_target.Start(totalSteps); });
    }
    void SetTask(const std::string& text) override {
        Post([this, text] { m_target.SetTask(text); });
    }
    void Step() override {
        Post([this] {
            m_target.Step();
            m_cancelled = m_cancelled || m_target.Cancelled();
        });
    }
    bool Cancelled() const override { return m_cancelled; }
    // Asks the target again (on the context's thread): a work that makes no
    // step for a while still hears of a Cancel pressed meanwhile.
    void Refresh() { m_cancelled = m_cancelled || m_target.Cancelled(); }

    // Runs f on the context's thread after everything posted before it.
    template <typename F> void Post(F f) {
        if (QThread::currentThread() == m_context->thread())
            f();
        else
            QMetaObject::invokeMethod(m_context, std::move(f), Qt::QueuedConnection);
    }

private:
    ProgressSink& m_target;
    QObject* m_context;
    std::atomic<bool> m_cancelled{false};
};

} // namespace

void RunInWorker(ProgressSink& target, QWidget* progressWindow,
                 const std::function<void(ProgressSink&)>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) { // no event loop to keep turning
        work(target);
        return;
    }
    QObject context;
    PostedProgress sink(target, &context);
    InputGuard guard(progressWindow);
    app->installEventFilter(&guard);

    // The end of the work is told without allocating on the worker: a
    // shortage of memory there must reach the caller as the work's failure,
    // never end the program.  The flag is set after every progress call the
    // work made has been posted; the waking needs no memory.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&]() noexcept {
        try {
            work(sink);
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true, std::memory_order_release);
        if (dispatcher) dispatcher->wakeUp();
    });
    QEventLoop loop;
    while (!done.load(std::memory_order_acquire)) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
        sink.Refresh();
    }
    worker.join();
    // What the work posted to this thread before its end (its progress, the
    // changes it made to documents) and the loop has not yet delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    app->removeEventFilter(&guard);
    if (failure) std::rethrow_exception(failure);
}

} // namespace kv
