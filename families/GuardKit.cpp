#include "families/GuardKit.h"

#include "core/Random.h"

namespace kv {

double OpenUniform(int stream) {
    double u;
    do {
        u = RandUniform(stream);
    } while (!(u > 0.0 && u < 1.0));
    return u;
}

} // namespace kv
