#pragma once
// The upward steps of the digamma and trigamma differences at one y
// (DigammaDifference, TrigammaDifference, DigammaDifferences in
// core/SpecialFunctions.cpp): the terms 1/v and -1/v^2 for v = w + j, j
// falling from top, in eight compensated (Kahan) sums side by side, so that
// their chains of additions overlap.  Lane k takes j = top - k, top - 8 - k,
// ... over the given number of blocks of eight; the lanes of a pair (k, k + 1
// for even k) take their two terms 1/v from one division, v' / (v v') and
// v / (v v'), and the trigamma term is minus the square of the digamma term.
// Each term within about 3 units in the last place (its square 7), every v
// at least 1 (the caller's w is).

namespace kv {

inline constexpr int kDigammaStepLanes = 8;

// The lanes' sums and compensations: the sum of a lane is sum - comp.
struct DigammaStepSums {
    double digamma[kDigammaStepLanes], digammaComp[kDigammaStepLanes];
    double trigamma[kDigammaStepLanes], trigammaComp[kDigammaStepLanes];
};

// The sums over blocks * 8 steps from top down (top >= 8 blocks - 1): in
// AVX-512F lanes where the processor has them (every lane the scalar
// definition's operations in the same order, so the same bits),
// DigammaStepsScalar elsewhere and on the scalar path.
void DigammaSteps(double w, long long top, long long blocks, DigammaStepSums* out);
void DigammaStepsScalar(double w, long long top, long long blocks, DigammaStepSums* out);

} // namespace kv
