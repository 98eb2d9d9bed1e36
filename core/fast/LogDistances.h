#pragma once
// The logarithms of the distances of a data set's values from a location,
// kept per thread: a trial fit and its distribution over the data, or the
// fits of a search whose logarithms do not depend on the location, take them
// once.

#include <vector>

#include "core/Sample.h"

namespace kv {

// ln(x - gamma) of every value (LogMany, within about 1 ulp of std::log; a
// plain logarithm: -inf at the location, NaN below it) and their sum in
// order of the values, a distance at or below 0 counting as -227.95592 (a
// positive distance, however small, counts as its logarithm: 1e-300 as
// -690.8), compensated (within an ulp or two of the exact sum of the
// logarithms taken), with a copy of the values and the location they were
// taken for.
struct KeptLogDistances {
    std::vector<double> values, logs;
    double gamma = 0.0;
    double flooredSum = 0.0;
};

// The calling thread's record, taken anew unless it holds these values at
// this location.  It stays valid until the thread's next call.
const KeptLogDistances& KeepLogDistances(const uCSample& sample, double gamma);

// Frees the calling thread's record (its next call takes the logarithms
// anew, to the same bits).  A pool thread calls this when its part of a run
// has ended (core/fast/OrderedTasks.cpp): the record is only a shortcut
// within the searches of a run, and kept, it would hold two arrays of the
// largest data set per thread.
void ForgetLogDistances();

} // namespace kv
