#include "core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

// z * M mod (2^31 - 1) with 16-bit halves, so that no intermediate value
// leaves 32-bit signed range.  The shifts stand for divisions by powers of two
// of non-negative values.
std::int32_t MultiplyModulus(std::int32_t z, std::int32_t M) {
    const std::int32_t low = (z & 0xFFFF) * M;
    const std::int32_t high = (z >> 16) * M + (low >> 16);
    z = (low & 0xFFFF) - RandomStreams::kModulus + ((high & 0x7FFF) << 16) + (high >> 15);
    if (z < 0) z += RandomStreams::kModulus;
    return z;
}

// Rejection loops accept at least about half of their attempts; this bound
// is only reached by arguments no caller passes.
constexpr int kAttemptCap = 1'000'000;

} // namespace

RandomStreams::RandomStreams() {
    for (int s = 1; s <= kStreamCount; ++s)
        seeds_[s - 1] = InitialSeed(s);
}

std::int32_t RandomStreams::InitialSeed(int stream) {
    const int k = std::clamp(stream, 1, kStreamCount);
    std::int64_t seed = kFirstSeed;
    for (int s = 1; s < k; ++s)
        seed = seed * kStreamSpacing % kModulus;
    return static_cast<std::int32_t>(seed);
}

int RandomStreams::Index(int stream) {
    return std::clamp(stream, 1, kStreamCount) - 1;
}

double RandomStreams::Uniform(int stream) {
    const int i = Index(stream);
    std::int32_t z = seeds_[i];
    z = MultiplyModulus(z, 24112);
    z = MultiplyModulus(z, 26143);
    seeds_[i] = z;
    ++counts_[i];
    // The low bit set and one added: an even numerator from 2 to 2^24.
    return (((z >> 7) | 1) + 1) / 16777216.0;
}

bool PolarNormalPair(double u1, double u2, double& first, double& second) {
    const double y1 = 2 * u1 - 1;
    const double y2 = 2 * u2 - 1;
    const double w = y1 * y1 + y2 * y2;
    // The centre gives ln(0)/0: no value at all.
    if (!(w <= 1) || w == 0) return false;
    const double f = std::sqrt(-2 * std::log(w) / w);
    first = y1 * f;
    second = y2 * f;
    return true;
}

double RandomStreams::Normal(int stream) {
    if (hasCachedNormal_) {
        hasCachedNormal_ = false;
        return cachedNormal_;
    }
    double first = 0, second = 0;
    for (int attempt = 0; attempt < kAttemptCap; ++attempt) {
        const double u1 = Uniform(stream);
        const double u2 = Uniform(stream);
        if (PolarNormalPair(u1, u2, first, second)) {
            cachedNormal_ = second;
            hasCachedNormal_ = true;
            return first;
        }
    }
    return 0;
}

double RandomStreams::Gamma(double alpha, int stream) {
    if (!(alpha > 0) || !std::isfinite(alpha)) return 0;
    // This generator never returns 0; the guard keeps the logarithms finite
    // should that ever change (capped, then the largest uniform).
    auto draw = [&] {
        for (int attempt = 0; attempt < kAttemptCap; ++attempt)
            if (const double u = Uniform(stream); u != 0) return u;
        return 1.0;
    };
    if (alpha == 1) return -std::log(draw());

    if (alpha < 1) {
        // Ahrens and Dieter's GS method.
        const double b = (alpha + std::numbers::e) / std::numbers::e;
        for (int attempt = 0; attempt < kAttemptCap; ++attempt) {
            const double u1 = draw();
            const double u2 = draw();
            const double p = b * u1;
            if (p <= 1) {
                const double x = std::exp(std::log(p) / alpha);
                if (std::log(u2) <= -x) return x;
            } else {
                // u1 = 1 gives p = b and x = infinity, which the test rejects.
                const double x = -std::log((b - p) / alpha);
                if (std::isfinite(x) && (alpha - 1) * std::log(x) >= std::log(u2)) return x;
            }
        }
        return alpha;
    }

    // Cheng's GB method.
    const double a = std::sqrt(2 * alpha - 1);
    const double q = alpha + a;
    const double c = alpha - std::log(4.0);
    const double d = 1 + std::log(4.5);
    for (int attempt = 0; attempt < kAttemptCap; ++attempt) {
        const double u1 = draw();
        const double u2 = draw();
        // u1 = 1 makes V infinite: a rejected attempt.
        if (u1 >= 1) continue;
        const double v = std::log(u1 / (1 - u1)) / a;
        const double y = alpha * std::exp(v);
        const double z = u1 * u1 * u2;
        const double w = c + q * v - y;
        if (!std::isfinite(y)) continue;
        if (4.5 * z <= w + d || std::log(z) <= w) return y;
    }
    return alpha;
}

std::int64_t RandomStreams::DrawCount(int stream) const {
    return counts_[Index(stream)];
}

std::int32_t RandomStreams::Seed(int stream) const {
    return seeds_[Index(stream)];
}

void RandomStreams::SetSeed(int stream, std::int32_t seed) {
    // 0 (and a multiple of the modulus) would lock the stream at 0.
    std::int64_t s = seed % static_cast<std::int64_t>(kModulus);
    if (s < 0) s += kModulus;
    if (s == 0) s = 1;
    seeds_[Index(stream)] = static_cast<std::int32_t>(s);
}

// ---------------------------------------------------------------- the program's streams

RandomStreams& ProgramRandomStreams() {
    static RandomStreams streams;
    return streams;
}

void ResetProgramRandomStreams() {
    ProgramRandomStreams() = RandomStreams();
}

double RandUniform(int stream) {
    return ProgramRandomStreams().Uniform(stream);
}
double RandNormal(int stream) {
    return ProgramRandomStreams().Normal(stream);
}
double RandGamma(double alpha, int stream) {
    return ProgramRandomStreams().Gamma(alpha, stream);
}
std::int64_t GetStreamDrawCount(int stream) {
    return ProgramRandomStreams().DrawCount(stream);
}
std::int32_t GetStreamSeed(int stream) {
    return ProgramRandomStreams().Seed(stream);
}
void SetStreamSeed(int stream, std::int32_t seed) {
    ProgramRandomStreams().SetSeed(stream, seed);
}

} // namespace kv
