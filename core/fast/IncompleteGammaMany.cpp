// IncompleteGammaMany: the regularized incomplete gamma over many values at
// one shape, in lanes: two values at a time in SSE2 pairs, four with AVX2 and
// FMA, eight with AVX-512, chosen when the program runs.  Every value is the
// one IncompleteGammaP/Q gives, bit for bit (the lanes take the very
// operations of the one-value loops, core/IncompleteGammaForms.h); the
// scalar definition, IncompleteGammaManyScalar, is that one-value routine in
// a loop, and the scalar path takes it.  Also the arguments the gamma-type
// families hand to it over a data set (core/fast/GammaArguments.h).

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

#include "core/IncompleteGammaForms.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/DevianceMany.h"
#include "core/fast/FastPath.h"
#include "core/fast/GammaArguments.h"
#include "core/fast/LogMany.h"
#include "core/fast/UniformGammaLanes.h"

namespace kv {

using namespace gamma_forms;

namespace {

// Two values' series side by side: one division instruction forms both
// ratios (each correctly rounded, as alone) and the two products overlap.
using DoublePair = double __attribute__((vector_size(16)));

void GammaSeriesPair(double x0, double x1, double a, double* sum0, double* sum1) {
    const DoublePair x = {x0, x1};
    DoublePair c = {1, 1}, sum = {1, 1};
    int k = 1;
    for (; k <= kGammaSeriesCap; ++k) {
        const double d = a + k;
        const DoublePair den = {d, d};
        c *= x / den;
        sum += c;
        if (GammaSeriesEnded(c[0], sum[0]) || GammaSeriesEnded(c[1], sum[1])) break;
    }
    // A value whose series has not ended goes on alone from the next term.
    *sum0 = GammaSeriesEnded(c[0], sum[0]) ? sum[0] : GammaSeriesSum(x0, a, k + 1, c[0], sum[0]);
    *sum1 = GammaSeriesEnded(c[1], sum[1]) ? sum[1] : GammaSeriesSum(x1, a, k + 1, c[1], sum[1]);
}

// IncompleteGammaMany without vector lanes: values for the series wait for a
// partner and are then summed in pairs; each keeps its own terms.
void IncompleteGammaInPairs(double values[], int count, double a, double lnGa, double lnA, bool upper) {
    int waiting = -1;
    const auto store = [&](int i, const GammaTails& t) { values[i] = upper ? t.q : t.p; };
    for (int i = 0; i < count; ++i) {
        const double x = values[i];
        if (GammaPath(x, a, lnGa) != 1) {
            store(i, IncompleteGamma(x, a, lnGa, lnA));
            continue;
        }
        if (waiting < 0) {
            waiting = i;
            continue;
        }
        const double x0 = values[waiting];
        double sum0 = 0, sum1 = 0;
        GammaSeriesPair(x0, x, a, &sum0, &sum1);
        store(waiting, GammaSeriesTails(x0, a, lnGa, lnA, sum0));
        store(i, GammaSeriesTails(x, a, lnGa, lnA, sum1));
        waiting = -1;
    }
    if (waiting >= 0) store(waiting, IncompleteGamma(values[waiting], a, lnGa, lnA));
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// IncompleteGammaMany's lane loops where the processor has AVX2 and FMA, or
// AVX-512: one namespace per vector width, each compiled for its own
// instruction set and chosen when the program runs.  The values are the same.
#define KV_GAMMA_WIDE_LANES 1

// The values of the series, of the fraction and of neither path (their
// positions), gathered from values[0..count) in order, and how many of each.
struct GatheredPaths {
    double* seriesX;
    int* seriesIndex;
    double* fractionX;
    int* fractionIndex;
    int* neitherIndex;
    int series = 0, fraction = 0, neither = 0;
};
// Entries a gathering pass may write beyond the values (a full vector of
// positions).
constexpr int kGatherSlack = 16;

// The gathering of values[from..count) one value at a time: each value is
// written to every list and counted in its own, so that no branch tells the
// paths apart.
inline void GatherPathsOneByOne(const double values[], int from, int count, double a, GatheredPaths& p) {
    int ns = p.series, nf = p.fraction, no = p.neither;
    for (int i = from; i < count; ++i) {
        const double x = values[i];
        const int path = GammaPathAtShape(x, a);
        p.seriesX[ns] = x;
        p.seriesIndex[ns] = i;
        p.fractionX[nf] = x;
        p.fractionIndex[nf] = i;
        p.neitherIndex[no] = i;
        ns += path == 1 ? 1 : 0;
        nf += path == 2 ? 1 : 0;
        no += path == 0 ? 1 : 0;
    }
    p.series = ns;
    p.fraction = nf;
    p.neither = no;
}

#pragma GCC push_options
#pragma GCC target("avx2,fma")
namespace gamma_lanes4 {
#define KV_GAMMA_LANES 4
#include "core/fast/IncompleteGammaLanes.inc"
#undef KV_GAMMA_LANES
} // namespace gamma_lanes4
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f")
namespace gamma_lanes8 {
#define KV_GAMMA_LANES 8
#include "core/fast/IncompleteGammaLanes.inc"
#undef KV_GAMMA_LANES
} // namespace gamma_lanes8
#pragma GCC pop_options

// The tails of n values of the series (x[i], sum[i]) or the fraction (x[i],
// g[i]) into values[index[i]], as GammaSeriesTails / GammaFractionTails give
// them: the logarithms, exponents, exponentials and tails a block at a time,
// in lanes of width W, and then the few values whose tails need ln w (an
// exponent near the bound) again one by one with the one-value form.
constexpr int kGammaTailBlock = 256;
template <int W>
void GammaTailsMany(const double x[], const double w[], const int index[], int n, double a, double lnGa,
                    double lnA, bool series, bool upper, double values[]) {
    double lnX[kGammaTailBlock], args[kGammaTailBlock], expArg[kGammaTailBlock], kept[kGammaTailBlock];
    // Positions that follow one another (a sorted data set's, mostly) take
    // the tails straight into values.
    const bool consecutive = n > 0 && index[n - 1] - index[0] == n - 1;
    const GammaSaddleParts parts = a >= kGammaSaddleShape ? GammaSaddlePartsOf(a) : GammaSaddleParts{};
    for (int start = 0; start < n; start += kGammaTailBlock) {
        const int m = std::min(kGammaTailBlock, n - start);
        const double* xs = x + start;
        const double* ws = w + start;
        const int* at = index + start;
        double* out = consecutive ? values + at[0] : kept;
        if (a >= kGammaSaddleShape) {
            // The saddle point form (it needs no ln x), its shape's parts
            // formed once for the data set and the deviance terms in lanes
            // where there are any: GammaTailExponent's bits.
            DevianceTermsMany(a, xs, m, args);
            for (int i = 0; i < m; ++i) {
                const double e = -args[i] - parts.stirling - parts.logRoot;
                args[i] = series ? e : e + lnA;
            }
        } else if constexpr (W == 8) {
            LogMany(xs, lnX, m);
            if (series)
                gamma_lanes8::SeriesArgs(xs, lnX, m, a, lnGa, lnA, args);
            else
                gamma_lanes8::FractionArgs(xs, lnX, m, a, lnGa, args);
        } else {
            LogMany(xs, lnX, m);
            if (series)
                gamma_lanes4::SeriesArgs(xs, lnX, m, a, lnGa, lnA, args);
            else
                gamma_lanes4::FractionArgs(xs, lnX, m, a, lnGa, args);
        }
        ExpMany(args, expArg, m);
        const int indirect = W == 8 ? gamma_lanes8::TailsFromExp(args, expArg, ws, m, series, upper, out)
                                    : gamma_lanes4::TailsFromExp(args, expArg, ws, m, series, upper, out);
        if (!consecutive)
            for (int i = 0; i < m; ++i)
                values[at[i]] = out[i];
        if (indirect == 0) continue;
        // The far tails (an exponent below kGammaFarExponent) as the
        // one-value form takes them, from the exponent as a pair.
        GammaFarShape shape{};
        bool shapeFormed = false;
        for (int i = 0; i < m; ++i) {
            if (args[i] < kGammaFarExponent) {
                if (!shapeFormed) shape = GammaFarShapeOf(a, lnGa, lnA);
                shapeFormed = true;
                const GammaTails t = GammaFarTails(xs[i], shape, series, ws[i]);
                values[at[i]] = upper ? t.q : t.p;
                continue;
            }
            if (series ? args[i] >= -kExpLimit : GammaFractionDirect(args[i], ws[i])) continue;
            const GammaTails t = series ? GammaSeriesTailsFrom(args[i], expArg[i], ws[i])
                                        : GammaFractionTailsFrom(args[i], expArg[i], ws[i]);
            values[at[i]] = upper ? t.q : t.p;
        }
    }
}

// The widest lanes this processor runs (2 on the scalar path, which does
// not take the lanes at all).
int GammaLaneWidth() {
    if (UseAvx512f()) return 8;
    if (UseAvx2AndFma()) return 4;
    return 2;
}

// The values of each path gathered side by side (their positions in index),
// and the series' sums or the fraction's convergents, for one call.  The
// arrays hold kGatherSlack entries beyond the values, which a gathering pass
// may write; they are left uninitialised, as every entry read was written
// first.  (The values of neither path need only their positions.)
struct GammaPathValues {
    explicit GammaPathValues(int count, bool withValues = true)
        : x(withValues ? Size(count) : 0), w(withValues ? Size(count) : 0), index(Size(count)) {}
    static std::size_t Size(int count) { return static_cast<std::size_t>(count) + kGatherSlack; }
    WorkBuffer<double> x, w;
    WorkBuffer<int> index;
};

// IncompleteGammaMany in lanes of the given width (4 or 8): the values of
// the series and of the fraction gathered in one pass (the positions of
// those of neither path as well, which are then taken one by one as
// IncompleteGamma takes them), each path's loops run in the lanes, and the
// tails formed a block at a time.  The values go a stretch of kStretch at a
// time, so that the gathered paths are small work memory of the call
// whatever the count (every value gets the single-value bits in a group of
// any length).
void IncompleteGammaInLanes(double values[], int count, double a, double lnGa, double lnA, bool upper,
                            int width) {
    if (!GammaShapeHasPaths(a, lnGa)) return IncompleteGammaManyScalar(values, count, a, lnGa, lnA, upper);
    constexpr int kStretch = 4096;
    const int room = std::clamp(count, 0, kStretch);
    GammaPathValues series(room), fraction(room), neither(room, false);
    for (int start = 0; start < count; start += kStretch) {
        double* const v = values + start;
        const int m = std::min(kStretch, count - start);
        GatheredPaths paths{series.x.data(), series.index.data(), fraction.x.data(), fraction.index.data(),
                            neither.index.data()};
        if (width == 8)
            gamma_lanes8::GatherPaths(v, m, a, paths);
        else
            GatherPathsOneByOne(v, 0, m, a, paths);
        for (int k = 0; k < paths.neither; ++k) {
            const int i = neither.index[static_cast<std::size_t>(k)];
            const GammaTails t = IncompleteGamma(v[i], a, lnGa, lnA);
            v[i] = upper ? t.q : t.p;
        }
        const int ns = paths.series, nf = paths.fraction;
        if (width == 8) {
            gamma_lanes8::SeriesSums(series.x.data(), series.w.data(), ns, a);
            gamma_lanes8::FractionConvergents(fraction.x.data(), fraction.w.data(), nf, a);
        } else {
            gamma_lanes4::SeriesSums(series.x.data(), series.w.data(), ns, a);
            gamma_lanes4::FractionConvergents(fraction.x.data(), fraction.w.data(), nf, a);
        }
        const auto tails = width == 8 ? &GammaTailsMany<8> : &GammaTailsMany<4>;
        tails(series.x.data(), series.w.data(), series.index.data(), ns, a, lnGa, lnA, true, upper, v);
        tails(fraction.x.data(), fraction.w.data(), fraction.index.data(), nf, a, lnGa, lnA, false, upper, v);
    }
}
#endif

} // namespace

void IncompleteGammaManyScalar(double values[], int count, double a, double lnGa, double lnA, bool upper) {
    for (int i = 0; i < count; ++i) {
        const GammaTails t = IncompleteGamma(values[i], a, lnGa, lnA);
        values[i] = upper ? t.q : t.p;
    }
}

void IncompleteGammaMany(double values[], int count, double a, double lnGa, double lnA, bool upper) {
    if (ScalarPathForced()) return IncompleteGammaManyScalar(values, count, a, lnGa, lnA, upper);
    // Temme's expansion where IncompleteGamma takes it, in its own lanes;
    // from kUniformGammaNearShape to 1000 the values it leaves (far from the
    // mean) by the series' and the fraction's.
    if (std::isfinite(a) && std::isfinite(lnGa) && GammaShapeHasNearUniform(a)) {
#ifdef KV_GAMMA_WIDE_LANES
        const int width = UniformGammaLaneWidth();
        const int farWidth = GammaLaneWidth();
        if (width > 1 && (GammaShapeIsUniform(a) || farWidth >= 4)) {
            const double near =
                GammaShapeIsUniform(a) ? std::numeric_limits<double>::infinity() : kUniformNearDeviance;
            WorkBuffer<int> left(static_cast<std::size_t>(std::max(count, 0)));
            const int n =
                UniformGammaTailsInLanes(values, count, a, lnGa, lnA, upper, width, near, left.data());
            if (n == 0) return;
            WorkBuffer<double> far(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                far[static_cast<std::size_t>(k)] = values[left[static_cast<std::size_t>(k)]];
            IncompleteGammaInLanes(far.data(), n, a, lnGa, lnA, upper, farWidth);
            for (int k = 0; k < n; ++k)
                values[left[static_cast<std::size_t>(k)]] = far[static_cast<std::size_t>(k)];
            return;
        }
#endif
        return IncompleteGammaManyScalar(values, count, a, lnGa, lnA, upper);
    }
#ifdef KV_GAMMA_WIDE_LANES
    const int width = GammaLaneWidth();
    if (width >= 4) return IncompleteGammaInLanes(values, count, a, lnGa, lnA, upper, width);
#endif
    IncompleteGammaInPairs(values, count, a, lnGa, lnA, upper);
}

void GammaTailShiftMany(const double z[], const double dz[], int n, double a, double lnGa, double shift[]) {
    constexpr int kBlock = 256;
    double lnZ[kBlock], e[kBlock];
    bool taken[kBlock];
    for (int start = 0; start < n; start += kBlock) {
        const int m = std::min(kBlock, n - start);
        const double* zs = z + start;
        const double* dzs = dz + start;
        LogMany(zs, lnZ, m);
        for (int i = 0; i < m; ++i) {
            const double lnF = GammaShiftExponent(zs[i], lnZ[i], a, lnGa);
            taken[i] = GammaShiftCounts(zs[i], dzs[i], a) && lnF > -kTailUnderflow;
            e[i] = taken[i] ? lnF : 0.0;
        }
        ExpMany(e, e, m);
        for (int i = 0; i < m; ++i)
            shift[start + i] = taken[i] ? e[i] * dzs[i] : 0.0;
    }
}

void ScaledDistancesScalar(const double x[], int n, double shift, double scale, double limit, double out[]) {
    for (int i = 0; i < n; ++i) {
        const double z = (x[i] - shift) / scale;
        out[i] = z < limit ? z : std::numeric_limits<double>::infinity();
    }
}

void ReciprocalDistancesScalar(const double x[], int n, double shift, double scale, double floor,
                               double out[]) {
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - shift;
        out[i] = d > floor ? scale / d : std::numeric_limits<double>::infinity();
    }
}

void ReciprocalRoundingsScalar(const double x[], int n, double shift, double scale, double floor, double r[],
                               double dz[]) {
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - shift, q = d > floor ? scale / d : 0.0;
        if (!(q >= std::numeric_limits<double>::min())) {
            r[i] = dz[i] = 0.0;
            continue;
        }
        // x - shift = d + lo exactly (the two-sum of x and -shift).
        const double minus = -shift, bb = d - x[i], lo = (x[i] - (d - bb)) + (minus - bb);
        r[i] = q;
        dz[i] = (std::fma(-q, d, scale) - q * lo) / d;
    }
}

void ScaledRoundingsScalar(const double x[], int n, double shift, double scale, double limit, double z[],
                           double dz[]) {
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - shift, q = d / scale;
        if (!(d > 0.0 && q >= std::numeric_limits<double>::min() && q < limit)) {
            z[i] = dz[i] = 0.0;
            continue;
        }
        // x - shift = d + lo exactly (the two-sum of x and -shift).
        const double minus = -shift, bb = d - x[i], lo = (x[i] - (d - bb)) + (minus - bb);
        z[i] = q;
        dz[i] = (std::fma(-q, scale, d) + lo) / scale;
    }
}

void ScaledRoundingsMany(const double x[], int n, double shift, double scale, double limit, double z[],
                         double dz[]) {
    int done = 0;
#ifdef KV_GAMMA_WIDE_LANES
    if (!ScalarPathForced()) {
        const int width = GammaLaneWidth();
        if (width == 8) done = gamma_lanes8::ScaledRoundings(x, n, shift, scale, limit, z, dz);
        if (width == 4) done = gamma_lanes4::ScaledRoundings(x, n, shift, scale, limit, z, dz);
    }
#endif
    ScaledRoundingsScalar(x + done, n - done, shift, scale, limit, z + done, dz + done);
}

void ScaledDistancesMany(const double x[], int n, double shift, double scale, double limit, double out[]) {
    int done = 0;
#ifdef KV_GAMMA_WIDE_LANES
    if (!ScalarPathForced()) {
        const int width = GammaLaneWidth();
        if (width == 8) done = gamma_lanes8::ScaledDistances(x, n, shift, scale, limit, out);
        if (width == 4) done = gamma_lanes4::ScaledDistances(x, n, shift, scale, limit, out);
    }
#endif
    ScaledDistancesScalar(x + done, n - done, shift, scale, limit, out + done);
}

void ReciprocalDistancesMany(const double x[], int n, double shift, double scale, double floor,
                             double out[]) {
    int done = 0;
#ifdef KV_GAMMA_WIDE_LANES
    if (!ScalarPathForced()) {
        const int width = GammaLaneWidth();
        if (width == 8) done = gamma_lanes8::ReciprocalDistances(x, n, shift, scale, floor, out);
        if (width == 4) done = gamma_lanes4::ReciprocalDistances(x, n, shift, scale, floor, out);
    }
#endif
    ReciprocalDistancesScalar(x + done, n - done, shift, scale, floor, out + done);
}

void ReciprocalRoundingsMany(const double x[], int n, double shift, double scale, double floor, double r[],
                             double dz[]) {
    int done = 0;
#ifdef KV_GAMMA_WIDE_LANES
    if (!ScalarPathForced()) {
        const int width = GammaLaneWidth();
        if (width == 8) done = gamma_lanes8::ReciprocalRoundings(x, n, shift, scale, floor, r, dz);
        if (width == 4) done = gamma_lanes4::ReciprocalRoundings(x, n, shift, scale, floor, r, dz);
    }
#endif
    ReciprocalRoundingsScalar(x + done, n - done, shift, scale, floor, r + done, dz + done);
}

} // namespace kv
