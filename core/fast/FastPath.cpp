/*
 * Lets a routine use vector lanes only when the processor has them and the scalar path is not
 * forced. The environment's answer is kept from the first call, while the engine settings are
 * asked again whenever the environment or processor check leaves the question open.
 */
#include "core/fast/FastPath.h"

#include <cstdlib>
#include <cstring>

#include "core/EngineContext.h"
#include "core/fast/CpuFeatures.h"

namespace kv {

bool ScalarPathFromEnvironment() {
    static const bool forced = [] {
        const char* v = std::getenv("KV_SCALAR");
        if (!v) return false;
        return std::strcmp(v, "1") == 0 || std::strcmp(v, "yes") == 0 || std::strcmp(v, "on") == 0;
    }();
    return forced;
}

bool ScalarPathForced() {
    return GetEngineSettings().scalarPath || ScalarPathFromEnvironment();
}

bool UseAvx2() {
    return CpuHasAvx2() && !ScalarPathForced();
}

bool UseAvx2AndFma() {
    return CpuHasAvx2AndFma() && !ScalarPathForced();
}

bool UseAvx512f() {
    return CpuHasAvx512f() && !ScalarPathForced();
}

} // namespace kv
