#pragma once
// How the engine uses the C library's allocator, in one place: which blocks
// come from the heap, how much free memory the process keeps, how many
// arenas its threads share, and when the memory the engine's threads freed
// goes back to the system.
//
//  - Blocks up to 32 MiB (the most glibc allows) come from the heap, and up
//    to 64 MiB of free memory at its top stays with the process.  By default
//    glibc gives each block above a threshold (128 KiB, raised as such blocks
//    are freed) its own mapping and returns it to the system when freed, and
//    returns the heap's free top beyond 128 KiB too; so every buffer of a
//    data set's size (100,000 values are 800 KB) came back as new pages on
//    its next use, and on virtual machines a first write to a page costs tens
//    of microseconds (the set comparisons spent nearly all their time in
//    these faults).
//  - Every thread allocates from the one arena.  glibc gives a thread that
//    allocates while another does an arena of its own (up to eight per core),
//    and each arena keeps what its threads freed: the pool's threads each
//    kept the largest work memory any piece had needed on them, so a process
//    that repeated the automated fitting on eight threads grew fit after fit
//    (34 to 71 MiB over ten fittings of 100,000 values) while the memory in
//    use stayed the same (25 to 27 MiB).  A fitting makes about 3,000
//    allocations in all: sharing the arena cost no measurable time.
//  - The free memory goes back to the system when the engine's threads have
//    been idle a while (core/fast/OrderedTasks.cpp), not after every run: a
//    run that follows finds the pages of the one before still present
//    instead of faulting them in again (7,000 to 8,000 pages a fitting of
//    100,000 values on eight threads when every run gave them back), and
//    with one arena what the process keeps between runs is what one run
//    needed, however many runs follow.
//
// The policy is set at start-up, before any thread but the first allocates
// (core/fast/ScratchArrays.cpp asks for it: every program that runs the
// engine has the work arrays).  The plain definition (any other C library):
// nothing is changed, and nothing is returned.

namespace kv {

// Whether the policy above is in effect (it is set on the first call, which
// is made at start-up); false with another C library or when glibc refused a
// setting.
bool AllocatorPolicyInEffect();

// Gives the allocator's free memory back to the system (the memory in use is
// untouched).
void ReturnFreeMemoryToSystem();

} // namespace kv
