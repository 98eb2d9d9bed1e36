#pragma once
// A family's evaluation over many values, written once.  A family that takes
// a logarithm or an exponential per value writes its kernel, what happens to
// one block of values, with the lane routines (LogMany, ExpMany); this kit
// writes the rest around it: F (or whatever the kernel forms) at one value,
// over an array and over a data set, the loops of its sums, the fit that
// measures its own A² from the per-value work it keeps, and the family's
// entry points themselves (families/KitEntryPoints.h, defined at the end of
// this file).  The block loop is EvaluateBlocks (core/fast/BlockEvaluator.h)
// and the kept values are a per-thread record of core/fast/ThreadCaches.h,
// one per kernel type: a family names neither.
//
// A kernel is a type of the family's own (a private member type, or in an
// unnamed namespace) with
//   static constexpr int kWorkArrays;  // the work arrays of a block it takes, 1 or more
//   void operator()(double v[], const double* given, int count, double* work...) const;
// which evaluates in place over v[0..count), count at most kBlockSize, with
// kWorkArrays work arrays of kBlockSize values (contents unspecified).
// given, when not null, holds count values the kernel's first step would
// compute (kept by a fit, the same bits); a kernel that takes none ignores it.
// One value takes the same operations as a block, so that Distribution(x) and
// DistributionAtSample agree bit for bit.

#include <algorithm>
#include <cmath>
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
#include "families/KitEntryPoints.h"

namespace kv {

// 1 - e for e = exp(-t), t >= 0: below t = 1/32, where 1 - e keeps only
// about 1e-16/t of its relative accuracy, -expm1(-t) itself (within an ulp;
// above, 1 - e is within 4e-15 relative).  A branch rather than a select:
// the values that take it are few (the lower tail), and the rest keep the
// one subtraction.
inline double OneLessExpOfMinus(double t, double e) {
    if (t < 0.03125) [[unlikely]]
        return -std::expm1(-t);
    return 1.0 - e;
}

// Whether LogMany takes v: positive and finite.
inline bool IsLogArgument(double v) {
    return v > 0.0 && v <= std::numeric_limits<double>::max();
}

// Whether a quotient q = d/beta (or d (1/beta)) of a positive distance keeps
// its digits: a normal double.  Outside, underflowed to a subnormal or 0 or
// overflowed, its logarithm is taken as ln d - ln beta instead.
inline bool IsNormalQuotient(double q) {
    return q >= 0x1p-1022 && q <= std::numeric_limits<double>::max();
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
// and the fit that measures its A² from it.  The Owner states once what the
// kept values are taken at:
//   static constexpr int kKeptParameters;  // 1 to 3
// the model's first kKeptParameters parameters (the location, then the
// scale, ...): the fit keeps its values once it has stored its parameters,
// and they serve the A² only while the model's parameters are those.
template <class Owner> class KeptFitKit {
public:
    // The record on this thread: Room and Keep in the fit, Take in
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

    // The values the fit wrote into its Room now hold the fit over sample at
    // the parameters the model has stored (with extra, a number the family
    // keeps beside them).  Nothing is kept outside a measuring fit.
    template <class Model> static void Keep(const Model& model, const uCSample& sample, double extra = 0.0) {
        Kept().Keep(sample, KeyOf(model), extra);
    }

    // A fit that measures its own A² from the per-value work it keeps: what
    // was kept before is forgotten, fit() runs, and when it succeeds the A²
    // comes from fromKept(values) when the fit kept values at the model's
    // parameters, else from the model's DistributionAtSample.  The kept
    // values' memory is given back when the fit ends.  Returns fit()'s result.
    template <class Model, class Fit, class FromKept>
    static int MeasuredFit(Model& model, const uCSample& sample, Fit&& fit, FromKept&& fromKept) {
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
        if (double* values = kept.Take(sample, KeyOf(model)))
            fromKept(values);
        else
            SetADStatisticFrom(model, sample, [&](double F[]) { model.DistributionAtSample(sample, F, 0); });
        return r;
    }

private:
    template <class Model> static KeptFitValues::Key KeyOf(const Model& model) {
        static_assert(Owner::kKeptParameters >= 1 && Owner::kKeptParameters <= 3,
                      "kept values are taken at one to three parameters");
        KeptFitValues::Key key{};
        for (int i = 0; i < Owner::kKeptParameters; ++i)
            key[static_cast<std::size_t>(i)] = model.Value(i);
        return key;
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
    // ForEachSampleValue visits (distinctOnly as there), then in place;
    // given, when not null, holds a value for each of the data set's values
    // (by position), of which the kernel takes those of the visited ones.
    template <class Argument>
    static void AtSample(const Kernel& kernel, const uCSample& sample, double out[], int distinctOnly,
                         Argument&& argument, const double* given = nullptr) {
        int w = 0;
        if (given == nullptr || !distinctOnly) {
            ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = argument(x); });
            InPlace(kernel, out, w, given);
            return;
        }
        WorkBuffer<double> picked(static_cast<std::size_t>(sample.m_nCount > 0 ? sample.m_nCount : 0));
        ForEachSampleValue(sample, distinctOnly, [&](int j, double x) {
            picked.data()[w] = given[j - 1];
            out[w++] = argument(x);
        });
        InPlace(kernel, out, w, picked.data());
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

// ---------------------------------------------------------------- entry points
// (declared in families/KitEntryPoints.h)

namespace kitdetail {

// The kernel's given values over the data set, when it gives any.
template <class Kernel> const double* GivenAt(const Kernel& kernel, const uCSample& sample) {
    if constexpr (requires { kernel.Given(sample); })
        return kernel.Given(sample);
    else
        return nullptr;
}

// The kernel at the value x.
template <class Kernel> double At(const Kernel& kernel, double x) {
    return EvaluationKit<Kernel>::One(kernel, kernel.Argument(x));
}

// F over the data set from the family's kernel; given as AtSample takes it
// (the kernel's own when null).
template <class Kernel>
void DistributionOver(const Kernel& kernel, const uCSample& sample, double out[], int distinctOnly,
                      const double* given) {
    EvaluationKit<Kernel>::AtSample(
        kernel, sample, out, distinctOnly, [&](double x) { return kernel.Argument(x); },
        given != nullptr ? given : GivenAt(kernel, sample));
}

} // namespace kitdetail

template <class Family, class Base> double KitDistribution<Family, Base>::Distribution(double x) const {
    return kitdetail::At(KitAccess::DistributionKernel(static_cast<const Family&>(*this)), x);
}

template <class Family, class Base>
double KitDistribution<Family, Base>::DistributionAtSample(const uCSample& sample, double out[],
                                                           int distinctOnly) const {
    kitdetail::DistributionOver(KitAccess::DistributionKernel(static_cast<const Family&>(*this)), sample, out,
                                distinctOnly, nullptr);
    return 0.0;
}

template <class Family, class Base>
int KitMeasuredDistribution<Family, Base>::EstimateGivenLocation(const uCSample& sample, int status[],
                                                                 double values[]) {
    auto& family = static_cast<Family&>(*this);
    using Kit = EvaluationKit<decltype(KitAccess::DistributionKernel(family))>;
    // Only the values this fit leaves count.
    return Kit::MeasuredFit(
        family, sample, [&] { return Base::EstimateGivenLocation(sample, status, values); },
        [&](const double* kept) {
            SetADStatisticFrom(family, sample, [&](double F[]) {
                kitdetail::DistributionOver(KitAccess::DistributionKernel(family), sample, F, 0, kept);
            });
        });
}

template <class Family, class Base> double KitTails<Family, Base>::Distribution(double x) const {
    return kitdetail::At(KitAccess::TailKernel(static_cast<const Family&>(*this), true), x);
}

template <class Family, class Base> double KitTails<Family, Base>::Survival(double x) const {
    return kitdetail::At(KitAccess::TailKernel(static_cast<const Family&>(*this), false), x);
}

template <class Family, class Base>
void KitTails<Family, Base>::TailAtSample(const uCSample& sample, double out[], int distinctOnly,
                                          bool distribution) const {
    kitdetail::DistributionOver(KitAccess::TailKernel(static_cast<const Family&>(*this), distribution),
                                sample, out, distinctOnly, nullptr);
}

template <class Family, class Base>
double KitTails<Family, Base>::DistributionAtSample(const uCSample& sample, double out[],
                                                    int distinctOnly) const {
    TailAtSample(sample, out, distinctOnly, true);
    return 0.0;
}

template <class Family, class Base>
double KitTails<Family, Base>::SurvivalAtSample(const uCSample& sample, double out[],
                                                int distinctOnly) const {
    TailAtSample(sample, out, distinctOnly, false);
    return 0.0;
}

} // namespace kv
