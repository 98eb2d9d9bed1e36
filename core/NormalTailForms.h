#pragma once
// The normal tail of W. J. Cody's rational Chebyshev approximations (the
// algorithm of his SPECFUN package, in three ranges of a = |z|), written once
// for a double and for the vectors of NormalCdfMany, so that both take the
// same operations in the same order and round alike.  exp(-a^2/2) is formed
// from a rounded to sixteenths, whose square is exact, times the exponential
// of the small exact-to-the-last-digit remainder, and as the square of
// exp(-a'^2/4) so that no factor underflows before the product: the tail
// keeps its relative accuracy down to the subnormals (see
// DistributionFunctions.h for what is measured).  Internal to the normal
// routines.  (The vector forms are always inlined: GCC's note on passing
// 64-byte vectors to them is turned off for the lane files, CMakeLists.txt.)

#include <algorithm>
#include <cmath>

#include "core/DistributionFunctions.h"
#include "core/FarPercentiles.h"
#include "core/fast/LogMany.h"
#include "platform/Sentinels.h"

namespace kv::normal_tail {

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

// Where the central form ends: a at or below it takes 1/2 - a N(a^2)/D(a^2).
inline constexpr double kCentralEnd = 0.67448975;
// Where the middle form ends (sqrt 32) and the asymptotic one starts.
inline constexpr double kMiddleEnd = 5.656854249492380195;
// Beyond this the tail (below 1e-347) rounds to 0; the exponent's pieces are
// formed at it instead, so that they stay finite.
inline constexpr double kTailEnd = 40.0;

// a N(a^2)/D(a^2), the central form's part, for a <= kCentralEnd.
template <class T> [[gnu::always_inline]] inline T CentralRatio(T a) {
    const T t = a * a;
    T num = 0.065682337918207449113 * t;
    T den = t;
    num = (num + 2.2352520354606839287) * t;
    den = (den + 47.20258190468824187) * t;
    num = (num + 161.02823106855587881) * t;
    den = (den + 976.09855173777669322) * t;
    num = (num + 1067.6894854603709582) * t;
    den = (den + 10260.932208618978205) * t;
    return a * (num + 18154.981253343561249) / (den + 45507.789335026729956);
}

// The tail's ratio to exp(-a^2/2) for a > kCentralEnd: N(a)/D(a) up to
// sqrt 32, beyond (1/sqrt(2 pi) - r P(r)/Q(r))/a with r = 1/a^2.
template <class T> [[gnu::always_inline]] inline T MiddleRatio(T a) {
    T num = 1.0765576773720192317e-8 * a;
    T den = a;
    num = (num + 0.39894151208813466764) * a;
    den = (den + 22.266688044328115691) * a;
    num = (num + 8.8831497943883759412) * a;
    den = (den + 235.38790178262499861) * a;
    num = (num + 93.506656132177855979) * a;
    den = (den + 1519.377599407554805) * a;
    num = (num + 597.27027639480026226) * a;
    den = (den + 6485.558298266760755) * a;
    num = (num + 2494.5375852903726711) * a;
    den = (den + 18615.571640885098091) * a;
    num = (num + 6848.1904505362823326) * a;
    den = (den + 34900.952721145977266) * a;
    num = (num + 11602.651437647350124) * a;
    den = (den + 38912.003286093271411) * a;
    return (num + 9842.7148383839780218) / (den + 19685.429676859990727);
}
template <class T> [[gnu::always_inline]] inline T OuterRatio(T a) {
    const T r = 1.0 / (a * a);
    T num = 0.02307344176494017303 * r;
    T den = r;
    num = (num + 0.21589853405795699) * r;
    den = (den + 1.28426009614491121) * r;
    num = (num + 0.1274011611602473639) * r;
    den = (den + 0.468238212480865118) * r;
    num = (num + 0.022235277870649807) * r;
    den = (den + 0.0659881378689285515) * r;
    num = (num + 0.001421619193227893466) * r;
    den = (den + 0.00378239633202758244) * r;
    const T q = r * (num + 2.9112874951168792e-5) / (den + 7.29751555083966205e-5);
    return (0.398942280401432677939946 - q) / a;
}
// The ratio for any a > kCentralEnd (both formed, one picked, so that a
// vector lane does what a double does).
template <class T> [[gnu::always_inline]] inline T TailRatio(T a) {
    return Pick(a <= kMiddleEnd, MiddleRatio(a), OuterRatio(a));
}

// The two exponents whose exponentials give exp(-a^2/2) for a >= 0: with
// a' = min(a, kTailEnd) and m = a' rounded to sixteenths (m^2 exact),
// exp(-a'^2/2) = exp(-m^2/4)^2 exp(-(a' - m)(a' + m)/2).  The rounding adds
// and takes away 2^52 (exact below 2^48).  In steps, for the lanes that take
// exp(-m^2/4) from a table of the 641 sixteenths up to kTailEnd: a' (NaN
// gives kTailEnd), 16 m (a whole number from 0 to 640), the first exponent of
// m and the second of a' and m.
template <class T> [[gnu::always_inline]] inline T TailArgument(T a) {
    return Pick(a < kTailEnd, a, Splat<T>(kTailEnd));
}
template <class T> [[gnu::always_inline]] inline T SixteenthsOf(T c) {
    return (c * 16 + 4503599627370496.0) - 4503599627370496.0;
}
template <class T> [[gnu::always_inline]] inline T QuarterExponent(T m) {
    return -(m * m) / 4;
}
template <class T> [[gnu::always_inline]] inline T RestExponent(T c, T m) {
    return -((c - m) * (c + m)) / 2;
}
inline constexpr int kSixteenthsCount = 641;
static_assert(kSixteenthsCount == 16 * static_cast<int>(kTailEnd) + 1);
template <class T> [[gnu::always_inline]] inline void HalfSquareExponents(T a, T& quarter, T& rest) {
    const T c = TailArgument(a);
    const T m = SixteenthsOf(c) / 16;
    quarter = QuarterExponent(m);
    rest = RestExponent(c, m);
}
// exp(-a^2/2) R from the exponentials of those exponents: the square taken
// last, so that only the result may be subnormal.
template <class T> [[gnu::always_inline]] inline T TailFromParts(T eQuarter, T eRest, T ratio) {
    return eQuarter * (eRest * ratio) * eQuarter;
}

// The upper tail 1 - Phi(a) for a >= 0, the exponentials through ExpMany, so
// that one value and a block of them round alike (NormalCdfMany's lanes take
// these steps, exp(-m^2/4) from a table that ExpMany filled).
inline double UpperTail(double a) {
    if (a <= kCentralEnd) return 0.5 - CentralRatio(a);
    double e[2];
    HalfSquareExponents(a, e[0], e[1]);
    ExpMany(e, e, 2);
    return TailFromParts(e[0], e[1], TailRatio(a));
}

// The standardized inverse Gaussian's F once y passed the checks of
// InverseGaussianCdf and z1 < 8: F1 = Phi(z1) and w = (y + 1) sqrt(phi/y).
// The second term exp(2 phi) Phi(-w): for w <= kCentralEnd (phi below 0.12)
// as it stands, exp2phi = exp(2 phi); beyond, since 2 phi - w^2/2 = -z1^2/2,
// as exp(-z1^2/2) times the tail's ratio at w, the exponentials those of
// HalfSquareExponents(|z1|).  Picks among values formed either way, for a
// double and alike for the vector lanes of InverseGaussianCdfMany.
// (In its pieces for the lanes that form only the second term's form their
// values need: near w, and F from F1 and the second term.)
template <class T> [[gnu::always_inline]] inline T InverseGaussianNear(T w, double exp2phi) {
    return exp2phi * (0.5 - CentralRatio(w));
}
template <class T> [[gnu::always_inline]] inline T InverseGaussianOfTerms(T F1, T second) {
    const T F = F1 + second;
    return Pick(1.0 < F, Splat<T>(1.0), F); // std::min(F, 1.0)
}
template <class T>
[[gnu::always_inline]] inline T InverseGaussianGivenExp(T F1, T w, double exp2phi, T eQuarter, T eRest) {
    return InverseGaussianOfTerms(F1, Pick(w <= kCentralEnd, InverseGaussianNear(w, exp2phi),
                                           TailFromParts(eQuarter, eRest, TailRatio(w))));
}

inline double InverseGaussianFromParts(double F1, double z1, double w, double phi) {
    double e[3];
    HalfSquareExponents(std::fabs(z1), e[0], e[1]);
    e[2] = 2 * phi;
    ExpMany(e, e, 3);
    return InverseGaussianGivenExp(F1, w, e[2], e[0], e[1]);
}

} // namespace kv::normal_tail
