#pragma once
// The Johnson SU family's work over a data set: the arguments of asinh,
// the moments of asinh((x - xi)/lambda) (SignedArcSinh, both tails alike),
// and the
// normal distribution function of gamma + delta asinh(...), which a trial of
// its location-scale search takes once per value.

namespace kv {

// out[k] = ArcSinhArgument(v) (|v| + sqrt(v^2 + 1), or |v| from 2^500 on)
// with v = (x[k] - xi)/lambda, k < n: four lanes
// at a time where AVX2 is present (not on the scalar path).  Each lane takes
// the same correctly rounded operations in the same order as the scalar
// definition (no fused multiply-add), so both give the same bits.
void AsinhArgumentsMany(const double x[], double xi, double lambda, double out[], int n);
// The scalar definition: value by value.
void AsinhArgumentsScalar(const double x[], double xi, double lambda, double out[], int n);

// y[k] = ArcSinhFromLog(v, y[k]) with v = (x[k] - xi)/lambda, k < n: the
// logarithms of the arguments above made SignedArcSinh(v).
void AsinhFromLogs(const double x[], double xi, double lambda, double y[], int n);

// The sums of y = SignedArcSinh(v) and of y^2 over x[0..n).  Each sum is
// taken in four partial sums by value index mod 4, added as (s0 + s1) + (s2 +
// s3), so that no single chain of additions runs over the data set; the
// arguments and their logarithms a block of 256 at a time (AsinhArgumentsMany,
// LogMany).  y[], when given, receives every value's y.
struct AsinhSums {
    double sum = 0.0, squares = 0.0;
};
// In AVX2 lanes where the processor has them: the partial sums are the four
// lanes of one vector, the logarithms written straight into y (or a block of
// the routine's own), the very operations of the scalar definition in the
// same order, so the same bits at whatever width LogMany takes.
AsinhSums AsinhLogSums(const double x[], int n, double xi, double lambda, double y[]);
AsinhSums AsinhLogSumsScalar(const double x[], int n, double xi, double lambda, double y[]);
// The sum of (y[k] - m)^2 over y[0..n), in four partial sums by k mod 4 as
// above: the squares about the mean, which the sum of y^2 less n m^2 loses
// where the y lie close together far from 0 (a location far beyond the data
// set, where their spread is 1e-6 of their size: all but three digits).  In
// AVX2 lanes where the processor has them, the same bits.
double AsinhCentredSquares(int n, const double y[], double m);
double AsinhCentredSquaresScalar(int n, const double y[], double m);

// The sums the Johnson SU's likelihood at (xi, lambda) takes, with its
// shapes at their maximum there, and its slope in xi and ln lambda, over
// x[0..n): with v = (x - xi)/lambda, c = sqrt(v^2 + 1) (|v| from 2^500 on),
// w = v/c and y = SignedArcSinh(v), the sums of y and of ln c, then, in a
// second pass over y[] (which receives every value's y: 3n entries of the
// caller's, the v and c of the first pass kept in y[n..3n) so the second
// takes no square root and one division fewer) about the mean m = sum / n,
// the sums of (y - m)^2, (y - m)/c, (y - m) w, w/c and w^2.  Each sum in four partial sums by value index mod
// 4 as AsinhLogSums, the logarithms of a block of 256 by LogMany; the ln c
// of a block's partial sum as the logarithm of the product of their
// mantissas plus their exponents times ln 2 (one logarithm for 64 values;
// within 64 roundings of a product, some 1e-14 of a block's sum).  In AVX2
// lanes where the processor has them, the scalar definition's operations in
// the same order (no fused multiply-add), so the same bits.
struct AsinhProfile {
    double sum = 0.0, logRoots = 0.0;
    double centredSquares = 0.0, centredOverRoot = 0.0, centredTimesSlope = 0.0;
    double slopeOverRoot = 0.0, slopeSquares = 0.0;
};
AsinhProfile AsinhProfileSums(const double x[], int n, double xi, double lambda, double y[]);
AsinhProfile AsinhProfileSumsScalar(const double x[], int n, double xi, double lambda, double y[]);
// The same in two parts, the same bits: the first pass and the centred
// squares (sum, logRoots and centredSquares, the likelihood's value; the
// slope's sums left 0), then, from the y[] (3n entries) that part left, the
// four sums of the slope into *p (whose sum it takes for the mean).  A
// trial point that gains too little is refused on its value alone, before
// its slope's divisions.
AsinhProfile AsinhProfileValueSums(const double x[], int n, double xi, double lambda, double y[]);
AsinhProfile AsinhProfileValueSumsScalar(const double x[], int n, double xi, double lambda, double y[]);
void AsinhProfileSlopeSums(int n, const double y[], AsinhProfile* p);
void AsinhProfileSlopeSumsScalar(int n, const double y[], AsinhProfile* p);

// The terms of the lognormal limit of the Johnson SU at a threshold a
// distance D beyond the data set's end (side +1: below the least value end,
// each value's distance x - end above it; side -1: above the greatest, end -
// x): e[k] = that distance / D and onePlus[k] = 1 + e[k], k < n.
void ThresholdDistancesMany(const double x[], int n, double end, int side, double D, double e[],
                            double onePlus[]);
void ThresholdDistancesScalar(const double x[], int n, double end, int side, double D, double e[],
                              double onePlus[]);
// Then, with z[k] = ln onePlus[k] (LogMany): z[k] = z[k] (e/(onePlus - 1)),
// or e itself where onePlus is 1 (ln(1 + e) to a few units of its last
// place), and e[k] replaced by r = e/(1 + e).  In AVX2 lanes where the
// processor has them, each lane the scalar definition's operations: the
// same bits.
void ThresholdLogsMany(double e[], const double onePlus[], double z[], int n);
void ThresholdLogsScalar(double e[], const double onePlus[], double z[], int n);

// F[k] = NormalCdf(gamma + delta y[k]), k < n, the product rounded before the
// sum (no fused multiply-add); the arguments a block of 256 at a time, in
// AVX2 lanes where the processor has them, then NormalCdfMany.  F may be y.
// The same bits either way.
void NormalCdfOfAffineMany(const double y[], int n, double gamma, double delta, double F[]);
void NormalCdfOfAffineScalar(const double y[], int n, double gamma, double delta, double F[]);

} // namespace kv
