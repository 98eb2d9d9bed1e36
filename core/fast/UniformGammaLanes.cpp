#include "core/fast/UniformGammaLanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

// The vector helpers are always inlined into the function whose target
// gives the lanes, so GCC's note on passing a vector by value concerns no
// call made.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/DistributionFunctions.h"
#include "core/IncompleteGammaForms.h"
#include "core/LargeShapeTails.h"
#include "core/NormalTailForms.h"
#include "core/UniformGammaForms.h"
#include "core/fast/FastPath.h"
#include "core/fast/LogMany.h"
#include "core/fast/VectorLanes.h"

namespace kv {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KV_UNIFORM_GAMMA_LANES 1

namespace {

using namespace uniform_gamma;
using normal_tail::Pick;
using normal_tail::Splat;

constexpr int kBlock = 256;

// The largest lane of 8 or 4, by halving shuffles (no NaN here).
typedef double Lanes8 __attribute__((vector_size(64)));
typedef double Lanes4 __attribute__((vector_size(32)));
typedef long long Picks8 __attribute__((vector_size(64)));
typedef long long Picks4 __attribute__((vector_size(32)));
template <class V> [[gnu::always_inline]] inline V LaneMax(V a, V b) {
    return a < b ? b : a;
}
[[gnu::always_inline]] inline double LargestLane(Lanes8 v) {
    v = LaneMax(v, __builtin_shuffle(v, Picks8{4, 5, 6, 7, 0, 1, 2, 3}));
    v = LaneMax(v, __builtin_shuffle(v, Picks8{2, 3, 0, 1, 6, 7, 4, 5}));
    v = LaneMax(v, __builtin_shuffle(v, Picks8{1, 0, 3, 2, 5, 4, 7, 6}));
    return v[0];
}
[[gnu::always_inline]] inline double LargestLane(Lanes4 v) {
    v = LaneMax(v, __builtin_shuffle(v, Picks4{2, 3, 0, 1}));
    v = LaneMax(v, __builtin_shuffle(v, Picks4{1, 0, 3, 2}));
    return v[0];
}

template <int W> struct GammaLanes : VectorLanes<W> {
    template <class T> [[gnu::always_inline]] static double Largest(T v) { return LargestLane(v); }
};

// The series c_0 .. c_7 with their bounds and lengths.
struct SeriesTable {
    const double* c;
    const double* from;
    int n;
};
template <std::size_t N> constexpr SeriesTable TableOf(const double (&c)[N], const TailBounds<N>& b) {
    return {c, b.from, static_cast<int>(N)};
}
constexpr SeriesTable kSeries[kUniformGammaRows] = {TableOf(kC0, kB0), TableOf(kC1, kB1), TableOf(kC2, kB2),
                                                    TableOf(kC3, kB3), TableOf(kC4, kB4), TableOf(kC5, kB5),
                                                    TableOf(kC6, kB6), TableOf(kC7, kB7)};

// The sum c_0(eta) + r (c_1(eta) + r (... + r c_7(eta))) of each lane as
// UniformIncompleteGamma forms it, ae = |eta|.
//
// The term counts: TermsFor lane by lane, the count of k whose bound
// from[k] times (1 - ae)^-1 ae^k lies above the series' tolerance (its
// products formed in the same order, one power for all the series).  Both
// factors fall with k (ae < 1/2), so the products do, and the count is the
// k at which TermsFor stops; N where !(ae < 0.5).  They also grow with ae,
// so the lane of the largest ae has the largest count: top[j], a bound on
// it (TermBounds), is the length of the loops of series j.
//
// The sums: Horner lane by lane, the series side by side; a lane whose
// count is at most i keeps s = 0, so at i = count - 1 it starts from
// 0 eta + c[i] = c[i] exactly, as Horner starts (and stays 0 for a count of
// 0).
//
// Two groups of lanes go side by side (G), so that the steps of one overlap
// those of the other.
template <int W, int G>
[[gnu::always_inline]] inline void
SeriesSums(const typename GammaLanes<W>::V (&eta)[G], const typename GammaLanes<W>::V (&ae)[G],
           const UniformGammaShape& shape, const int top[kUniformGammaRows],
           typename GammaLanes<W>::V (&out)[G]) {
    using L = GammaLanes<W>;
    using V = typename L::V;
    const int longest = *std::max_element(top, top + kUniformGammaRows);
    // The series written out, so that their counts and sums stay in
    // registers.
#define KV_EACH_SERIES(STEP) STEP(0) STEP(1) STEP(2) STEP(3) STEP(4) STEP(5) STEP(6) STEP(7)
    static_assert(kUniformGammaRows == 8);
    V count0[G] = {}, count1[G] = {}, count2[G] = {}, count3[G] = {}, count4[G] = {}, count5[G] = {},
      count6[G] = {}, count7[G] = {};
    V power[G];
    for (int g = 0; g < G; ++g)
        power[g] = 1.0 / (1.0 - ae[g]);
    const V one = Splat<V>(1.0);
    for (int k = 0; k < longest; ++k) {
#define KV_COUNT_STEP(j)                                                                                     \
    if (k < top[j])                                                                                          \
        for (int g = 0; g < G; ++g)                                                                          \
            count##j[g] += Pick(kSeries[j].from[k] * power[g] > shape.tol[j], one, V{});
        KV_EACH_SERIES(KV_COUNT_STEP)
#undef KV_COUNT_STEP
        for (int g = 0; g < G; ++g)
            power[g] *= ae[g];
    }
    V s0[G] = {}, s1[G] = {}, s2[G] = {}, s3[G] = {}, s4[G] = {}, s5[G] = {}, s6[G] = {}, s7[G] = {};
    for (int g = 0; g < G; ++g) {
        const auto near = ae[g] < 0.5;
#define KV_FULL_STEP(j) count##j[g] = Pick(near, count##j[g], Splat<V>(kSeries[j].n));
        KV_EACH_SERIES(KV_FULL_STEP)
#undef KV_FULL_STEP
    }
    for (int i = longest; i-- > 0;) {
        const double at = i;
#define KV_HORNER_STEP(j)                                                                                    \
    if (i < top[j])                                                                                          \
        for (int g = 0; g < G; ++g)                                                                          \
            s##j[g] = Pick(at < count##j[g], s##j[g] * eta[g] + kSeries[j].c[i], V{});
        KV_EACH_SERIES(KV_HORNER_STEP)
#undef KV_HORNER_STEP
    }
#undef KV_EACH_SERIES
    const double r = shape.r;
    for (int g = 0; g < G; ++g)
        out[g] =
            s0[g] +
            r * (s1[g] + r * (s2[g] + r * (s3[g] + r * (s4[g] + r * (s5[g] + r * (s6[g] + r * s7[g]))))));
}

// Bounds on the term counts of the series for |eta| up to an edge, a
// shape's: TermsFor at the edge (k + 1)/kBucketsPerUnit of |eta| below
// k + 1 such steps, formed as the values need them.  A bound at or above a
// lane's count leaves its count and sum as they are (the products and the
// sums past it change nothing), so a group of lanes takes the bound of its
// largest |eta| as the length of its loops.
constexpr double kBucketsPerUnit = 256;
constexpr int kBuckets = 128; // up to |eta| = 1/2
struct TermBounds {
    explicit TermBounds(const UniformGammaShape& s) : shape(s) {
        for (auto& b : bucket)
            b[0] = -1;
    }
    const int* For(double largest) {
        if (!(largest < 0.5)) return full;
        const int k = static_cast<int>(largest * kBucketsPerUnit);
        int* b = bucket[k];
        if (b[0] < 0) {
            const double edge = (k + 1) / kBucketsPerUnit;
            b[0] = static_cast<int>(TermsFor(kB0, edge, shape.tol[0]));
            b[1] = static_cast<int>(TermsFor(kB1, edge, shape.tol[1]));
            b[2] = static_cast<int>(TermsFor(kB2, edge, shape.tol[2]));
            b[3] = static_cast<int>(TermsFor(kB3, edge, shape.tol[3]));
            b[4] = static_cast<int>(TermsFor(kB4, edge, shape.tol[4]));
            b[5] = static_cast<int>(TermsFor(kB5, edge, shape.tol[5]));
            b[6] = static_cast<int>(TermsFor(kB6, edge, shape.tol[6]));
            b[7] = static_cast<int>(TermsFor(kB7, edge, shape.tol[7]));
        }
        return b;
    }
    const UniformGammaShape& shape;
    int bucket[kBuckets][kUniformGammaRows];
    const int full[kUniformGammaRows] = {kSeries[0].n, kSeries[1].n, kSeries[2].n, kSeries[3].n,
                                         kSeries[4].n, kSeries[5].n, kSeries[6].n, kSeries[7].n};
};

// UniformGammaDeviance over xs[0..lanes), lanes a whole number of vectors:
// its series lane by lane in the one-value operations' order, a lane
// leaving it at the step where the one-value loop returns (its sum then
// what that returns); the values outside the series' reach by the
// one-value form.
template <int W>
[[gnu::always_inline]] inline void DevianceLanes(double a, const double xs[], int lanes, double ys[]) {
    using L = GammaLanes<W>;
    using V = typename L::V;
    // The groups of lanes side by side, step by step, so that the steps of
    // one overlap those of the others; a group whose lanes have all left
    // is passed over.
    alignas(64) double terms[kBlock];
    alignas(64) double squares[kBlock];
    alignas(64) double running[kBlock];
    bool open[kBlock / W];
    int stillOpen = 0;
    for (int k = 0; k < lanes; k += W) {
        const V x = L::Load(xs + k);
        const V d = a - x, sum = a + x;
        const V v = d / sum;
        L::Store(ys + k, d * v);
        L::Store(terms + k, 2.0 * a * v);
        L::Store(squares + k, v * v);
        const V run = Pick(Pick(d < 0.0, -d, d) < 0.5 * sum, Splat<V>(1.0), V{});
        L::Store(running + k, run);
        open[k / W] = L::Largest(run) > 0.0;
        stillOpen += open[k / W] ? 1 : 0;
    }
    for (int j = 1; j < kDevianceSteps && stillOpen > 0; ++j) {
        stillOpen = 0;
        for (int k = 0; k < lanes; k += W) {
            if (!open[k / W]) continue;
            const V s = L::Load(ys + k);
            const V term = L::Load(terms + k) * L::Load(squares + k);
            const V next = s + term * kOddReciprocals.r[j];
            const V run = Pick(next == s, V{}, L::Load(running + k));
            L::Store(ys + k, Pick(run > 0.0, next, s));
            L::Store(terms + k, term);
            L::Store(running + k, run);
            open[k / W] = L::Largest(run) > 0.0;
            stillOpen += open[k / W] ? 1 : 0;
        }
    }
    for (int i = 0; i < lanes; ++i)
        if (!(std::fabs(a - xs[i]) < 0.5 * (a + xs[i]))) ys[i] = UniformGammaDeviance(a, xs[i]);
}

// UniformIncompleteGamma's steps over a block at a time (each lane the
// one-value operations in their order; the lanes past the values and those
// of x outside the expansion's own steps run at x = a, their results not
// kept).
template <int W>
[[gnu::always_inline]] inline int UniformGammaBlocks(double values[], int count, double a, double lnGa,
                                                     double lnA, bool upper, double nearDeviance,
                                                     int left[]) {
    using L = GammaLanes<W>;
    using V = typename L::V;
    alignas(64) double xs[kBlock];
    alignas(64) double ys[kBlock];
    alignas(64) double etas[kBlock];
    alignas(64) double sums[kBlock];
    alignas(64) double zs[kBlock];
    int aside[kBlock];
    double asideX[kBlock];
    int near[kBlock];
    int nLeft = 0;
    const UniformGammaShape shape = UniformGammaShapeOf(a);
    TermBounds bounds(shape);
    for (int first = 0; first < count; first += kBlock) {
        const int m = std::min(kBlock, count - first);
        double* const v = values + first;
        // The values of the expansion's own steps gathered to the front
        // (their positions in near), those of fixed tails aside, and those
        // surely beyond nearDeviance left to the caller without their
        // deviance: y = a phi(x/a), phi(t) = t - 1 - ln t at least
        // (t - 1)^2/(2 max(t, 1)), so y >= (x - a)^2/(2 max(x, a)).
        const double sureBeyond = 2 * nearDeviance * (1 + 1e-9);
        // (Branches: a data set's values mostly all go one way.)
        int nAside = 0, n = 0;
        for (int i = 0; i < m; ++i) {
            const double x = v[i];
            if (!(x > 1e-99 && x < std::numeric_limits<double>::infinity())) {
                aside[nAside] = i;
                asideX[nAside++] = x;
            } else if ((x - a) * (x - a) > sureBeyond * std::max(x, a)) {
                left[nLeft++] = first + i;
            } else {
                near[n] = i;
                xs[n++] = x;
            }
        }
        // y = a eta^2/2 (whole vectors), then the values beyond
        // nearDeviance left to the caller.
        const int all = (n + W - 1) / W * W;
        std::fill(xs + n, xs + all, a);
        DevianceLanes<W>(a, xs, all, ys);
        int nNear = 0;
        for (int k = 0; k < n; ++k) {
            if (ys[k] > nearDeviance) {
                left[nLeft++] = first + near[k];
                continue;
            }
            if (nNear < k) {
                near[nNear] = near[k];
                xs[nNear] = xs[k];
                ys[nNear] = ys[k];
            }
            ++nNear;
        }
        const int lanes = (nNear + 2 * W - 1) / (2 * W) * (2 * W);
        std::fill(xs + nNear, xs + lanes, a);
        std::fill(ys + nNear, ys + lanes, 0.0);
        constexpr int G = 2;
        for (int k = 0; k < lanes; k += G * W) {
            V y[G], ae[G], eta[G], sum[G];
            int top[kUniformGammaRows] = {};
            for (int g = 0; g < G; ++g) {
                const V x = L::Load(xs + k + g * W);
                y[g] = L::Load(ys + k + g * W);
                ae[g] = L::Sqrt(2.0 * y[g] / a);
                eta[g] = Pick(x < a, -ae[g], ae[g]);
                const int* t = bounds.For(L::Largest(ae[g]));
                for (int j = 0; j < kUniformGammaRows; ++j)
                    top[j] = std::max(top[j], t[j]);
            }
            SeriesSums<W, G>(eta, ae, shape, top, sum);
            for (int g = 0; g < G; ++g) {
                L::Store(etas + k + g * W, eta[g]);
                L::Store(sums + k + g * W, sum[g]);
                L::Store(zs + k + g * W, -L::Sqrt(2.0 * y[g]));
                L::Store(ys + k + g * W, -y[g]);
            }
        }
        ExpMany(ys, ys, lanes);
        NormalCdfMany(zs, zs, lanes);
        for (int k = 0; k < lanes; k += W) {
            const V eta = L::Load(etas + k);
            const V rest = L::Load(ys + k) / shape.root * L::Load(sums + k);
            const V t = L::Load(zs + k) + Pick(eta > 0.0, rest, -rest);
            // std::max(0.0, t), and 0 beyond the reach.
            const V smaller =
                Pick(eta <= kEtaReach, Pick(eta >= -kEtaReach, Pick(0.0 < t, t, V{}), V{}), V{});
            const V larger = 1.0 - smaller;
            L::Store(xs + k, upper ? Pick(eta > 0.0, smaller, larger) : Pick(eta > 0.0, larger, smaller));
        }
        for (int k = 0; k < nNear; ++k)
            v[near[k]] = xs[k];
        for (int j = 0; j < nAside; ++j) {
            const gamma_forms::GammaTails g = gamma_forms::IncompleteGamma(asideX[j], a, lnGa, lnA);
            v[aside[j]] = upper ? g.q : g.p;
        }
    }
    return nLeft;
}

__attribute__((target("avx2"))) int UniformGammaAvx2(double values[], int count, double a, double lnGa,
                                                     double lnA, bool upper, double nearDeviance,
                                                     int left[]) {
    return UniformGammaBlocks<4>(values, count, a, lnGa, lnA, upper, nearDeviance, left);
}
__attribute__((target("avx512f"))) int UniformGammaAvx512(double values[], int count, double a, double lnGa,
                                                          double lnA, bool upper, double nearDeviance,
                                                          int left[]) {
    return UniformGammaBlocks<8>(values, count, a, lnGa, lnA, upper, nearDeviance, left);
}

} // namespace
#endif

int UniformGammaLaneWidth() {
#ifdef KV_UNIFORM_GAMMA_LANES
    if (ScalarPathForced()) return 1;
    const int limit = ManyLanesLimit();
    if (limit >= 8 && UseAvx512f()) return 8;
    if (limit >= 4 && UseAvx2()) return 4;
#endif
    return 1;
}

int UniformGammaTailsInLanes(double values[], int count, double a, double lnGa, double lnA, bool upper,
                             int width, double nearDeviance, int left[]) {
#ifdef KV_UNIFORM_GAMMA_LANES
    if (width == 8) return UniformGammaAvx512(values, count, a, lnGa, lnA, upper, nearDeviance, left);
    if (width == 4) return UniformGammaAvx2(values, count, a, lnGa, lnA, upper, nearDeviance, left);
#else
    (void)width, (void)nearDeviance, (void)left;
#endif
    // Every value by the one-value form (none left).
    for (int i = 0; i < count; ++i) {
        const gamma_forms::GammaTails g = gamma_forms::IncompleteGamma(values[i], a, lnGa, lnA);
        values[i] = upper ? g.q : g.p;
    }
    return 0;
}

} // namespace kv
