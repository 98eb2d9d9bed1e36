#pragma once
// The entry points a family's evaluation kit writes, declared for the
// family's class: a family whose F (or whose two tails) come from a kernel
// derives from one of these over the base it would otherwise take, names its
// kernel through the hooks below (KitAccess is its friend), and instantiates
// the template in its own file,
//   template class KitDistribution<uCF_Pareto, uCLocationFamily>;
// which its header declares after the class, so that no other file does:
//   extern template class KitDistribution<uCF_Pareto, uCLocationFamily>;
// (KitMeasuredDistribution's base KitDistribution the same way).  The
// definitions are families/EvaluationKit.h's: the kernel, a private type of
// the family, is complete only in the family's file.
//
// The hooks (private members of the family):
//   Kernel DistributionKernel() const;          KitDistribution, KitMeasuredDistribution
//   Kernel TailKernel(bool distribution) const;  KitTails: F when distribution, else S
// The kernel (see families/EvaluationKit.h) gives, besides what the kit's
// loops take,
//   double Argument(double x) const;   what it is handed for the value x
// and may give
//   const double* Given(const uCSample& sample) const;
// the values its first step would compute at each of the data set's values
// (by position; kept per thread elsewhere, the same bits), for F over the
// data set.

#include "core/Model.h"
#include "core/Sample.h"

namespace kv {

// The kit's way to a family's hooks, private members of the family, which
// names this its friend.
struct KitAccess {
    template <class Family> static auto DistributionKernel(const Family& family) {
        return family.DistributionKernel();
    }
    template <class Family> static auto TailKernel(const Family& family, bool distribution) {
        return family.TailKernel(distribution);
    }
};

// F at one value and over a data set.
template <class Family, class Base> class KitDistribution : public Base {
public:
    using Base::Base;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
};

// The same, and the fit at a given location that measures its own A² from
// the values its fit kept: the kernel, the owner of the kept values (see
// KeptFitKit), takes them as its given values at the parameters of the fit.
template <class Family, class Base> class KitMeasuredDistribution : public KitDistribution<Family, Base> {
public:
    using KitDistribution<Family, Base>::KitDistribution;
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
};

// F and S at one value and over a data set, each the kernel's tail.
template <class Family, class Base> class KitTails : public Base {
public:
    using Base::Base;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double SurvivalAtSample(const uCSample& sample, double out[], int distinctOnly) const override;

private:
    void TailAtSample(const uCSample& sample, double out[], int distinctOnly, bool distribution) const;
};

} // namespace kv
