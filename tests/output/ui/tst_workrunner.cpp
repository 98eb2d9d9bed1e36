// The runner of long computations under a shortage of memory on its worker:
// this program replaces the global allocation functions so that, while a
// test asks for it, every allocation on any thread but the window thread
// fails, as when the memory runs out during a computation.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "output/ui/WorkRunner.h"
#include "tests/support/CallRecordingProgress.h"

namespace {

std::atomic<bool> g_starveWorkers{false};
std::thread::id g_windowThread;

// Fails every allocation off the window thread while the scope lasts.
struct StarvedWorkers {
    StarvedWorkers() { g_starveWorkers.store(true); }
    ~StarvedWorkers() { g_starveWorkers.store(false); }
    StarvedWorkers(const StarvedWorkers&) = delete;
    StarvedWorkers& operator=(const StarvedWorkers&) = delete;
};

} // namespace

void* operator new(std::size_t size) {
    if (g_starveWorkers.load() && std::this_thread::get_id() != g_windowThread) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace kv;

class TestWorkRunner : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { g_windowThread = std::this_thread::get_id(); }

    // The memory runs out on the worker, in the work and again when the work
    // has ended: the runner reports the shortage on the window thread, and
    // the program goes on and runs the next computation whole.
    void aShortageOfMemoryOnTheWorkerIsReportedAndTheProgramGoesOn() {
        kvtest::CallRecordingProgress target;
        bool reported = false;
        bool workRan = false;
        {
            const StarvedWorkers starved;
            try {
                RunInWorker(target, nullptr, [&](ProgressSink& sink) {
                    workRan = true;
                    sink.Start(2);
                    sink.Step();
                });
            } catch (const std::bad_alloc&) {
                reported = true;
            }
        }
        QVERIFY(workRan);
        QVERIFY(reported);
        QVERIFY(!target.otherThread);

        // A shortage that begins only after the work's last progress call.
        target.calls.clear();
        reported = false;
        try {
            RunInWorker(target, nullptr, [&](ProgressSink& sink) {
                sink.Start(1);
                sink.Step();
                g_starveWorkers.store(true);
            });
        } catch (...) {
            reported = true;
        }
        g_starveWorkers.store(false);
        QVERIFY(!reported);
        QCOMPARE(target.calls, (std::vector<std::string>{"start 1", "step"}));

        target.calls.clear();
        RunInWorker(target, nullptr, [](ProgressSink& sink) {
            sink.Start(3);
            sink.SetTask("Ranking");
            for (int i = 0; i < 3; ++i)
                sink.Step();
        });
        QCOMPARE(target.calls, (std::vector<std::string>{"start 3", "task Ranking", "step", "step", "step"}));
        QVERIFY(!target.otherThread);
    }

    // A Cancel pressed while the work makes no step (one long fit, a table's
    // text being written) reaches the work from the next turn of the event
    // loop, not only with its next step.
    void aCancelBetweenStepsReachesTheWorkRoadTen() {
        struct Target final : ProgressSink {
            bool pressed = false;
            void Start(int) override {}
            void SetTask(const std::string&) override {}
            void Step() override {}
            bool Cancelled() const override { return pressed; }
        } target;
        QTimer::singleShot(0, [&] { target.pressed = true; });
        bool heard = false;
        RunInWorker(target, nullptr, [&](ProgressSink& sink) {
            sink.Start(1);
            // A cap, so that a runner that never tells ends the test.
            const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!(heard = sink.Cancelled()) && std::chrono::steady_clock::now() < cap)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        QVERIFY(heard);
    }

    // Work that fails for a reason of its own has its exception carried to
    // the caller, after the progress it made.
    void anExceptionOfTheWorkReachesTheCallerAfterItsProgress() {
        kvtest::CallRecordingProgress target;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RunInWorker(target, nullptr, [](ProgressSink& sink) {
                                     sink.Start(2);
                                     sink.Step();
                                     throw std::runtime_error("no convergence");
                                 }));
        QCOMPARE(target.calls, (std::vector<std::string>{"start 2", "step"}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestWorkRunner t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_workrunner.moc"
