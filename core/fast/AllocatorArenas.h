#pragma once
// How the engine's threads use the C library's allocator.
//
// glibc gives a thread that allocates while another does an arena of its
// own (up to eight per core), and each arena keeps what its threads freed:
// the pool's threads each kept the largest work memory any piece had needed
// on them, so a process that repeated the automated fitting on eight threads
// grew fit after fit (34 to 71 MiB over ten fittings of 100,000 values)
// while the memory in use stayed the same (25 to 27 MiB).  So every thread
// allocates from the one arena, whose free memory goes back to the system
// after a run on the engine's threads (a run on one thread keeps it, see
// core/ScratchArrays.cpp).  A fitting makes about 3,000 allocations in
// all: sharing the arena cost no measurable time, and the next threaded
// fitting of 100,000 values faults about 3,000 pages in again (12 MiB; its
// processor time the same within the noise of a loaded machine).
//
// The plain definition (any other C library): nothing is changed, and
// nothing is returned.

namespace kv {

// Gives the allocator's free memory back to the system (the memory in use is
// untouched); called when a run of pieces on the engine's threads has ended
// (core/fast/OrderedTasks.cpp), where a later run would otherwise find it
// kept.  Returns whether any was given back.
bool ReturnFreeMemoryToSystem();

} // namespace kv
