#pragma once
// The incomplete gamma over many values of one large shape by Temme's
// uniform expansion, in vector lanes: the data-set form of
// UniformIncompleteGamma (core/LargeShapeTails.h) that IncompleteGammaMany
// takes where IncompleteGamma takes the expansion.

namespace kv {

// The lanes UniformGammaTailsInLanes takes on this processor: 8 where it
// has AVX-512F, 4 where it has AVX2, within ManyLanesLimit (so that the
// tests reach both widths); 1 where it takes none (the scalar path, other
// processors, builds other than GCC's for x86-64).
int UniformGammaLaneWidth();

// In place over values[0..count): Q (upper) or P at each value, the bits
// gamma_forms::IncompleteGamma(x, a, lnGa, lnA) gives where it takes the
// expansion (a >= kUniformGammaNearShape, finite), `width` (4 or 8,
// UniformGammaLaneWidth) values at a time: every lane does the one-value
// operations in their order (the deviance's series, the term counts and
// the sums of the series lane by lane; the exponential and the normal
// integral through ExpMany and NormalCdfMany, which give each value its
// one-value bits).  x that is NaN, at most 1e-99 or infinite takes IncompleteGamma
// itself.  The values whose deviance UniformGammaDeviance(a, x) lies above
// nearDeviance are left as they are, their positions in left[] (room for
// count), for the caller's forms; returns how many.
int UniformGammaTailsInLanes(double values[], int count, double a, double lnGa, double lnA, bool upper,
                             int width, double nearDeviance, int left[]);

} // namespace kv
