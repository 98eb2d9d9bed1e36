#pragma once
// Random numbers: one prime-modulus multiplicative congruential generator
// (modulus 2^31 - 1, multiplier 630360016) with 100 independent streams, and
// the standard normal (polar method) and unit-scale gamma variates drawn from
// it.  Each stream keeps its current seed and a count of the uniforms drawn
// from it; the normal generator keeps the second value of its last pair in a
// cache shared by all streams.
//
// RandomStreams holds that state; the program uses one instance (the free
// functions below, user-interface thread only) and tests make their own or
// reset it.  Stream numbers run from 1 to 100; a number outside that range
// is folded onto the nearest stream rather than reading outside the tables.

#include <array>
#include <cstdint>

namespace kv {

class RandomStreams {
public:
    static constexpr int kStreamCount = 100;
    static constexpr std::int32_t kModulus = 2147483647;       // 2^31 - 1
    static constexpr std::int32_t kFirstSeed = 1973272912;     // stream 1
    static constexpr std::int32_t kStreamSpacing = 1047710950; // 630360016^100000 mod (2^31 - 1)

    RandomStreams(); // the initial seed table, counters at 0, empty cache

    // Uniform in [2^-23, 1]; advances the stream by one draw.
    double Uniform(int stream);
    // Standard normal variate.
    double Normal(int stream);
    // Gamma variate with shape alpha and scale 1; 0 (without drawing) for a
    // shape that is not a positive finite number.
    double Gamma(double alpha, int stream);

    std::int64_t DrawCount(int stream) const;
    std::int32_t Seed(int stream) const;
    // Replaces the current seed (reduced into 1..2^31 - 2); the counter stays.
    void SetSeed(int stream, std::int32_t seed);

    // Seed of a stream at start-up: stream 1 starts at kFirstSeed and each
    // next stream 100,000 draws further on.
    static std::int32_t InitialSeed(int stream);

private:
    static int Index(int stream);

    std::array<std::int32_t, kStreamCount> seeds_{};
    // 64-bit so that no realistic number of draws overflows.
    std::array<std::int64_t, kStreamCount> counts_{};
    double cachedNormal_ = 0;
    bool hasCachedNormal_ = false;
};

// The program's streams.
RandomStreams& ProgramRandomStreams();
// Back to the start-up state (tests).
void ResetProgramRandomStreams();

double RandUniform(int stream);
double RandNormal(int stream);
double RandGamma(double alpha, int stream);
std::int64_t GetStreamDrawCount(int stream);
std::int32_t GetStreamSeed(int stream);
void SetStreamSeed(int stream, std::int32_t seed);

// One step of the polar method on two uniforms: false when the point
// (2 u1 - 1, 2 u2 - 1) lies outside the unit circle or at its centre, else
// the pair of normal variates.
bool PolarNormalPair(double u1, double u2, double& first, double& second);

} // namespace kv
