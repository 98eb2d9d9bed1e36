#pragma once
// F over a data set for the families whose distribution function is a
// standard one (Phi, the standardized inverse Gaussian) of a transformed
// value: the transform runs value by value and the standard function over all
// of them at once (NormalCdfMany, InverseGaussianCdfMany), so every result is
// the one-value result to the bit, only sooner.

#include <bit>
#include <cstdint>

#include "core/DistributionFunctions.h"
#include "core/Sample.h"

namespace kv {

// out[j] = z(x) at the sample's sorted values, with distinctOnly only at the
// last member of each tie group (the selection of
// uCModel::DistributionAtSample); a value equal (to the bit) to the one before
// it reuses that one's z.  Returns the number written.
template <class Fn> int TransformAtSample(const uCSample& sample, double out[], int distinctOnly, Fn&& z) {
    const int n = sample.m_nCount;
    int w = 0;
    std::uint64_t lastBits = 0;
    for (int k = 0; k < n; ++k) {
        if (distinctOnly && sample.m_pRanks[k] < 0) continue;
        const double x = sample.m_pValues[k];
        const auto bits = std::bit_cast<std::uint64_t>(x);
        out[w] = w > 0 && bits == lastBits ? out[w - 1] : z(x);
        lastBits = bits;
        ++w;
    }
    return w;
}

// out[j] = NormalCdf(z(x)) over the values TransformAtSample selects.
// Returns 0.0, the "written" of DistributionAtSample.
template <class Fn> double NormalCdfAtSample(const uCSample& sample, double out[], int distinctOnly, Fn&& z) {
    const int w = TransformAtSample(sample, out, distinctOnly, z);
    NormalCdfMany(out, out, w);
    return 0.0;
}

} // namespace kv
