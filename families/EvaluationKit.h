#pragma once
// A family's evaluation over many values, written once.  A family that takes
// a logarithm or an exponential per value writes its kernel, what happens to
// one block of values, with the lane routines (LogMany, ExpMany); this kit
// writes the rest around it: F (or whatever the kernel forms) at one value,
// over an array and over a data set, the loops of its sums, and the fit that
// measures its own A² from the per-value work it keeps.  The block loop is
// EvaluateBlocks (core/fast/BlockEvaluator.h) and the kept values are a
// per-thread record of core/fast/ThreadCaches.h, one per kernel type: a
// family names neither.
//
// A kernel is a type of the family's own (in an unnamed namespace) with
//   static constexpr int kWorkArrays;  // the work arrays of a block it takes, 1 or more
//   void operator()(double v[], const double* given, int count, double* work...) const;
// which evaluates in place over v[0..count), count at most kBlockSize, with
// kWorkArrays work arrays of kBlockSize values (contents unspecified).
// given, when not null, holds count values the kernel's first step would
// compute (kept by a fit, the same bits); a kernel that takes none ignores it.
// One value takes the same operations as a block, so that Distribution(x) and
// DistributionAtSample agree bit for bit.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/FitStatistics.h"
#include "core/Model.h"
#include "core/ModelCodes.h"
#include "core/Sample.h"
#include "core/WorkBuffer.h"
#include "core/fast/BlockEvaluator.h"
#include "core/fast/LogMany.h"
#include "core/fast/ThreadCaches.h"
#include "families/FamilyKit.h"

namespace kv {

// Whether LogMany takes v: positive and finite.
inline bool IsLogArgument(double v) {
    return v > 0.0 && v <= std::numeric_limits<double>::max();
}

// What LogMany is handed for v: v itself where it takes it, else 1 (ln 1 = 0,
// for the kernel to pass over).
inline double LogArgument(double v) {
    return IsLogArgument(v) ? v : 1.0;
}

// Sets the model's A² over the data set from F at every sorted value, formed
// by formF(F) into work memory of the call.
template <class FormF> void SetADStatisticFrom(uCModel& model, const uCSample& sample, FormF&& formF) {
    WorkBuffer<double> F(static_cast<std::size_t>(sample.m_nCount > 0 ? sample.m_nCount : 0));
    formF(F.data());
    model.SetADStatistic(AdStatisticFromF(sample, F.data()));
}

// Calls block(first, count, work...) for the blocks of [0, n) in order of the
// values, with Arrays work arrays of kBlockSize values: the loop of a sum a
// family adds over its values, the sums carried across blocks in order.
template <int Arrays, class Block> [[gnu::always_inline]] inline void ForEachBlock(int n, Block&& block) {
    EvaluateBlocks<Arrays>(n, [&](int first, int count, BlockScratch<Arrays>& scratch) {
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            block(first, count, scratch[K]...);
        }
        (std::make_index_sequence<Arrays>{});
    });
}

// What a family's fit keeps on this thread for the A² of the same fit (a
// KeptFitValues, one per thread and per Owner, a type of the family's own:
// its kernel, or for a family whose F needs no kernel of its own, a tag),
// and the fit that measures its A² from it.
template <class Owner> class KeptFitKit {
public:
    // The record on this thread: Prepare and Keep in the fit, Take in
    // MeasuredFit.
    static KeptFitValues& Kept() { return KitKeptFitValues<Owner>(); }

    // Room for the fit's n per-value values: the kept record's inside a fit
    // that measures its A², else work memory of its own.
    class Room {
    public:
        explicit Room(int n)
            : kept_(Kept().Prepare(n)), own_(kept_ ? 0 : static_cast<std::size_t>(n > 0 ? n : 0)) {}
        double* data() { return kept_ ? kept_ : own_.data(); }

    private:
        double* kept_;
        WorkBuffer<double> own_;
    };

    // A fit that measures its own A² from the per-value work it keeps: what
    // was kept before is forgotten, fit() runs, and when it succeeds the A²
    // comes from fromKept(values) when the fit kept values at the parameters
    // key() gives, else from the model's DistributionAtSample.  The kept
    // values' memory is given back when the fit ends.  Returns fit()'s result.
    template <class Fit, class Key, class FromKept>
    static int MeasuredFit(uCModel& model, const uCSample& sample, Fit&& fit, Key&& key,
                           FromKept&& fromKept) {
        KeptFitValues& kept = Kept();
        struct Measuring {
            KeptFitValues& kept;
            explicit Measuring(KeptFitValues& k) : kept(k) { kept.Begin(); }
            ~Measuring() { kept.End(); }
            Measuring(const Measuring&) = delete;
            Measuring& operator=(const Measuring&) = delete;
        } const measuring(kept);
        const int r = fit();
        if (r != FitResult::Fitted) return r;
        if (double* values = kept.Take(sample, key()))
            fromKept(values);
        else
            SetADStatisticFrom(model, sample, [&](double F[]) { model.DistributionAtSample(sample, F, 0); });
        return r;
    }
};

// A kernel's first step where it works on logarithms a fit may have kept:
// a[k] = given[k] when given is not null, else ln v[k] through LogMany where
// v[k] is positive and finite and 0 (ln 1, for the kernel to pass over)
// elsewhere, for k < m.
inline void LogsOrGiven(const double v[], const double* given, int m, double a[]) {
    if (given != nullptr) {
        std::copy(given, given + m, a);
        return;
    }
    for (int k = 0; k < m; ++k)
        a[k] = LogArgument(v[k]);
    LogMany(a, a, m);
}

template <class Kernel> class EvaluationKit : public KeptFitKit<Kernel> {
public:
    static constexpr int kArrays = Kernel::kWorkArrays;

    // The kernel at one value.
    static double One(const Kernel& kernel, double v) {
        BlockScratch<kArrays> scratch;
        Run(kernel, &v, nullptr, 1, scratch);
        return v;
    }

    // The kernel in place over v[0..n), a block at a time; given, when not
    // null, holds n values for the kernel's first step.
    static void InPlace(const Kernel& kernel, double v[], int n, const double* given = nullptr) {
        EvaluateBlocks<kArrays>(n, [&](int first, int count, BlockScratch<kArrays>& scratch) {
            Run(kernel, v + first, given ? given + first : nullptr, count, scratch);
        });
    }

    // The kernel over a data set: out[k] = argument(x) for the values
    // ForEachSampleValue visits (distinctOnly as there), then in place.
    template <class Argument>
    static void AtSample(const Kernel& kernel, const uCSample& sample, double out[], int distinctOnly,
                         Argument&& argument, const double* given = nullptr) {
        int w = 0;
        ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = argument(x); });
        InPlace(kernel, out, w, given);
    }

private:
    [[gnu::always_inline]] static void Run(const Kernel& kernel, double v[], const double* given, int count,
                                           BlockScratch<kArrays>& scratch) {
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            kernel(v, given, count, scratch[K]...);
        }
        (std::make_index_sequence<kArrays>{});
    }
};

} // namespace kv
