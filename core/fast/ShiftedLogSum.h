#pragma once
// The sum of ln(d[i] + b) over many distances d (Pearson VI's scale search
// takes one per trial scale), with one logarithm per 16 factors: the factors
// are multiplied in blocks of 128 values, lane j of a block (j < 8) taking
// the product of the 16 factors d[8k + j] + b (k < 16) as a balanced tree
// (pairs of k, then pairs of those, four levels), and the values after the
// last whole block in products of up to 16 in a row, left to right.  The
// products' logarithms come from LogMany and are added in order (lanes, then
// blocks, then the rest).  Every factor must lie in [2^-60, 2^60] (the
// caller sees to it), so that no product leaves the normal range.
// Accuracy: a product of 16 factors to 16 units in the last place, so the
// sum to about 4e-15 absolute per 16 values plus the rounding of the sum.

namespace kv {

// The sum: in AVX-512 or AVX2 lanes where the processor has them (every lane the
// scalar definition's operations in the same order, so the same products),
// SumLogShiftedScalar elsewhere and on the scalar path.
double SumLogShifted(const double d[], int count, double b);
double SumLogShiftedScalar(const double d[], int count, double b);

} // namespace kv
