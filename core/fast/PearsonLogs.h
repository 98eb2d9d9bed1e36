#pragma once
// The Pearson VI family's pass over a data set at a location t and scale b:
// with z = (x - t)/b, the sums of ln Y, ln(1 - Y), ln z and ln(1 + z) (Y =
// z/(1 + z)) that its shape equations take, and optionally Y and its two
// logarithms for the distribution function that follows.  A logarithm whose
// argument is at or below 0 counts as -227.95592 (+inf for an infinite
// argument); every positive one is taken as it is, below 1e-99 and among the
// subnormals too; ln Y counts as -227.95592 where Y is 0, ln(1 - Y) where
// 1 - Y = 1/(1 + z) is.  The logarithms come from
// LogMany a block of 256 at a time; each sum runs over the values in order.

namespace kv {

struct PearsonLogSums {
    double lnY = 0.0, lnOneMinusY = 0.0, lnZ = 0.0, lnOnePlusZ = 0.0;
};

// y, lnY and lnOneMinusY, when y is given, receive Y (0 where z <= 0), ln z -
// ln(1 + z) and -ln(1 + z) of every value.  In AVX2 lanes where the
// processor has them (the quotients, tests and differences four values at a
// time, each the scalar definition's correctly rounded operation; the sums
// then value by value in order), the scalar definition elsewhere and on the
// scalar path: the same bits either way.
PearsonLogSums PearsonLogSumsMany(const double x[], int n, double t, double b, double y[], double lnY[],
                                  double lnOneMinusY[]);
PearsonLogSums PearsonLogSumsScalar(const double x[], int n, double t, double b, double y[], double lnY[],
                                    double lnOneMinusY[]);

} // namespace kv
