#pragma once
// The two forms of the AS 66 normal tail (see DistributionFunctions.h for
// their accuracy), written once for a double and for the vectors of
// NormalCdfMany, so that both take the same operations in the same order and
// round alike.  Internal to the normal routines.  (The vector forms are
// always inlined: GCC's note on passing 64-byte vectors to them is turned off
// for the lane files, CMakeLists.txt.)

#include <algorithm>
#include <cmath>

#include "core/DistributionFunctions.h"
#include "core/FarPercentiles.h"
#include "core/fast/LogMany.h"
#include "platform/Sentinels.h"

namespace kv::normal_tail {

// The upper tail for a = |z| <= 1.28, with y = a^2/2.
template <class T> [[gnu::always_inline]] inline T CentralNormalTail(T a, T y) {
    return 0.5 - a * (0.398942280444 -
                      0.399903438504 * y /
                          (y + 5.75885480458 -
                           29.8213557808 / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
}

template <class T> [[gnu::always_inline]] inline T TailDenominator(T a) {
    return a - 3.8052e-8 +
           1.00000615302 /
               (a + 0.000398064794 +
                1.98615381364 / (a - 0.151679116635 +
                                 5.29330324926 / (a + 4.8385912808 -
                                                  15.1508972451 / (a + 0.742380924027 +
                                                                   30.789933034 / (a + 3.99019417011)))));
}

// exp(-y) r is exp(ln r - y) without the logarithm wherever the exponent is
// surely inside the bound (r lies near 0.4/a).
inline bool OuterTailByExp(double y, double r) {
    return y <= kExpLimit - 64 && r >= 1e-24;
}

// The upper tail beyond 1.28 from y = a^2/2, r = 0.398942280385/D(a) and
// ex = exp(-y) from ExpMany (read only where OuterTailByExp holds).
inline double OuterNormalTailGivenExp(double y, double r, double ex) {
    if (OuterTailByExp(y, r)) return ex * r;
    // Far out through the logarithm, down to the subnormals (FarPercentiles.h).
    return TailFromLog(std::log(r) - y);
}

// The same for one value: exp(-y) through ExpMany as well, so that one value
// and a block of them round alike.
inline double OuterNormalTail(double y, double r) {
    double ex = 0.0;
    if (OuterTailByExp(y, r)) {
        const double minusY = -y;
        ExpMany(&minusY, &ex, 1);
    }
    return OuterNormalTailGivenExp(y, r, ex);
}

// c ? a : b, for one value and for the lanes of a vector (mask lanes all ones
// or all zeros, as vector comparisons give them).  The vector form holds the
// mask as a vector with an empty instruction: otherwise GCC may merge it with
// other masks while the code is not yet inlined into the function whose
// target gives the lanes, and the merged masks of 8 lanes are then formed
// lane by lane under AVX-512.  (Masks are combined by nesting picks, never
// with & and |, for the same reason.)
inline double Pick(bool c, double a, double b) {
    return c ? a : b;
}
template <class M, class V> [[gnu::always_inline]] inline V Pick(M mask, V a, V b) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    asm("" : "+v"(mask));
#endif
    return reinterpret_cast<V>((reinterpret_cast<M>(a) & mask) | (reinterpret_cast<M>(b) & ~mask));
}
// c in every lane of T (or c itself for a double).
template <class T> [[gnu::always_inline]] inline T Splat(double c) {
    return T{} + c;
}

// The standardized inverse Gaussian's F once y passed the checks of
// InverseGaussianCdf and z1 < 8: F1 = Phi(z1), z2 = -(y + 1) sqrt(phi/y), and
// D = TailDenominator(-z2) when z2 <= -1.28 (not read otherwise).  The second
// term is formed in logarithms.
// InverseGaussianFromParts in steps, so that a block of values takes its
// logarithms through LogMany and its exponentials through ExpMany: the value
// whose logarithm the second term needs (Phi(z2) = P2, read only when z2 >
// -1.28; else D, none when D <= 1e-99), the exponent L of the second term
// from that logarithm lg, then F from F1, L and ex = exp(L) (read only when
// L > -kTailUnderflow: the second term down to the subnormals,
// core/FarPercentiles.h).  Each step picks among values formed either way, for a
// double and alike for the vector lanes of InverseGaussianCdfMany.
template <class T> [[gnu::always_inline]] inline T InverseGaussianLogArgument(T z2, T P2, T D) {
    return Pick(z2 > -1.28, P2, Pick(D > 1e-99, D, Splat<T>(1.0)));
}

template <class T>
[[gnu::always_inline]] inline T InverseGaussianSecondExponent(T z2, T D, double phi, T lg) {
    const T w = -z2;
    const T far = std::log(0.398942280385) + 2 * phi - w * w / 2;
    return Pick(z2 > -1.28, lg + 2 * phi, Pick(D > 1e-99, far - lg, far));
}

template <class T> [[gnu::always_inline]] inline T InverseGaussianGivenExp(T F1, T L, T ex) {
    const T F = Pick(L > -kTailUnderflow, F1 + ex, F1);
    return Pick(1.0 < F, Splat<T>(1.0), F); // std::min(F, 1.0)
}

inline double InverseGaussianFromParts(double F1, double z2, double D, double phi) {
    const double arg = InverseGaussianLogArgument(z2, z2 > -1.28 ? NormalCdf(z2) : 0.0, D);
    double lg = 0.0;
    LogMany(&arg, &lg, 1);
    const double L = InverseGaussianSecondExponent(z2, D, phi, lg);
    double ex = 0.0;
    if (L > -kTailUnderflow) ExpMany(&L, &ex, 1);
    return InverseGaussianGivenExp(F1, L, ex);
}

} // namespace kv::normal_tail
