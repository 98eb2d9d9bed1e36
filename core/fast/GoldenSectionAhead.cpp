/*
 * Evaluates an objective on helper threads at points a golden section search may ask for next.
 * Prepare walks the tree of brackets that can follow the current one and starts tasks for points
 * not yet in hand; Value then hands over a finished result or computes it itself. Entries in
 * ahead_ can be served, while those in stale_ were asked to stop and are kept until their tasks
 * are done or they are wanted again.
 */
#include "core/fast/GoldenSectionAhead.h"

#include <algorithm>

#include "core/fast/OrderedTasks.h"

namespace kv {

// Each task holds a bare pointer to its entry and a reference to f_, so the tasks are dropped
// here, before those members are destroyed.
GoldenSectionAhead::~GoldenSectionAhead() {
    for (auto* list : {&ahead_, &stale_})
        for (const auto& e : *list)
            e->task->RequestStop();
    for (auto* list : {&ahead_, &stale_})
        for (const auto& e : *list)
            e->task->Drop();
}

std::optional<double> GoldenSectionAhead::Value(double x) {
    PruneStale();
    // Matches x exactly: a point differing in its last bit is not found and is computed on the
    // calling thread.
    const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == x; });
    if (it == ahead_.end()) return f_(x);
    // Takes the entry out of the list but keeps it alive to the end of the call, as its value or
    // error is read after Finish.
    const std::unique_ptr<Entry> e = std::move(*it);
    ahead_.erase(it);
    e->task->Finish();
    // Asked to stop while another branch seemed the one: computed again.
    if (e->task->Stopped()) return f_(x);
    if (e->error) std::rethrow_exception(e->error);
    return e->value;
}

bool GoldenSectionAhead::Ready(double x) const {
    return std::any_of(ahead_.begin(), ahead_.end(),
                       [&](const auto& e) { return e->x == x && e->task->Done() && !e->task->Stopped(); });
}

void GoldenSectionAhead::Prepare(const GoldenBracket& b, double needed, const double* first) {
    // needed, first and 2 + 4 + 8: enough for depth 3.
    constexpr int kMaxPoints = 16;
    double wanted[kMaxPoints];
    int count = 0;
    wanted[count++] = needed;
    if (first) wanted[count++] = *first;
    GoldenBracket level[8] = {b};
    int width = 1;
    // Level d adds 2, 4, then 8 points; the width test ends the walk at eight brackets, so a
    // larger depth_ cannot overrun the arrays.
    for (int d = 0; d < depth_ && width <= 4; ++d) {
        GoldenBracket next[8];
        for (int i = 0; i < width; ++i) {
            next[2 * i] = DropLeft(level[i], R_, C_);
            next[2 * i + 1] = DropRight(level[i], R_, C_);
            wanted[count++] = next[2 * i].x2;
            wanted[count++] = next[2 * i + 1].x1;
        }
        width *= 2;
        std::copy(next, next + width, level);
    }
    const auto isWanted = [&](double x) { return std::find(wanted, wanted + count, x) != wanted + count; };
    // Evaluations of another branch (the brackets of two branches
    // overlap, so a later round may still need a point): the finished
    // ones are kept, those not started dropped, the running ones asked
    // to stop and kept till they end (their value may then be wrong).
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (isWanted((*it)->x) || (*it)->task->Done()) {
            ++it;
            continue;
        }
        if ((*it)->task->Cancel()) {
            it = ahead_.erase(it);
            continue;
        }
        (*it)->task->RequestStop();
        // The entry must outlive its running task, which still writes value or error into it.
        stale_.push_back(std::move(*it));
        it = ahead_.erase(it);
    }
    // A stale evaluation wanted again goes on, unless it has stopped.
    for (auto it = stale_.begin(); it != stale_.end();) {
        if (isWanted((*it)->x) && !(*it)->task->Stopped() &&
            std::none_of(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == (*it)->x; })) {
            (*it)->task->Resume();
            ahead_.push_back(std::move(*it));
            it = stale_.erase(it);
        } else {
            ++it;
        }
    }
    PruneStale();
    int missing = 0;
    double toStart[kMaxPoints];
    // Starts at 1 because wanted[0] is needed itself, which Value computes on the calling thread
    // unless it is already ahead.
    for (int i = 1; i < count; ++i) {
        const double x = wanted[i];
        if (x == needed) continue;
        if (std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& e) { return e->x == x; })) continue;
        if (std::find(toStart, toStart + missing, x) != toStart + missing) continue;
        toStart[missing++] = x;
    }
    // Fewer threads than points may be granted; toStart runs from the nearest level to the
    // deepest, so the farthest guesses are the ones left out.
    const int reserved = ReserveEngineThreads(missing);
    for (int i = 0; i < reserved; ++i) {
        auto e = std::make_unique<Entry>();
        e->x = toStart[i];
        Entry* entry = e.get();
        const SearchObjective& f = f_;
        e->task = std::make_shared<HelperTask>([entry, &f] {
            try {
                entry->value = f(entry->x);
            } catch (...) {
                // Kept for Value to rethrow on the calling thread, and only if the search asks for
                // this point.
                entry->error = std::current_exception();
            }
        });
        PostHelperTask(e->task);
        ahead_.push_back(std::move(e));
    }
}

void GoldenSectionAhead::PruneStale() {
    for (auto it = stale_.begin(); it != stale_.end();) {
        if ((*it)->task->Done())
            it = stale_.erase(it);
        else
            ++it;
    }
}

} // namespace kv
