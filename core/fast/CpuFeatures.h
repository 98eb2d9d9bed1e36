#pragma once
// What the processor offers beyond the x86-64 baseline, asked once per
// process, for the loops that choose their vector code when the program runs.
// All false on other processors and with compilers that cannot ask.

namespace kv {

bool CpuHasAvx2();
bool CpuHasAvx2AndFma();
bool CpuHasAvx512f();

} // namespace kv
