#pragma once
// The running sums and extremes of the distribution-function difference
// measures over the distinct sorted values, a block of values at a time.
//
// Point g (0-based over all blocks) is a distinct value x with model F fm and
// half = k + 0.5 (k its 0-based sorted position); with fe = half/rn,
// d = fm - fe, u = (fe - lo)/span and w = u - (fm - lo)/span it adds
//   - d to the running largest and most negative differences of lane g mod 4
//     (from -1 and +1; a NaN d leaves them as std::max and std::min do);
//   - |d|/fe to the relative sum of lane g mod 4;
//   - (x - x') PairTerm(d', d) to the area sum of lane g mod 4 (nothing for
//     g = 0; primes mark point g - 1);
//   - when withPP, DiscrepancyStep's term to the P-P sum of lane g mod 4
//     (for g = 0: w^2 when w > 0).
// Every operation is a correctly rounded one in a fixed order (no fused
// multiply-add), so DfMeasuresMany (four AVX2 lanes where the processor has
// them) gives the bits of its scalar definition DfMeasuresManyScalar, and a
// sum (s0 + s1) + (s2 + s3) of the lanes does not depend on the path or on
// the block sizes.

#include <algorithm>
#include <cmath>

namespace kv {

// The area term of two neighbouring differences: their sum of magnitudes, or
// the two triangles (a^2 + b^2)/(|a| + |b|) when the sign changes between them.
inline double PairTerm(double a, double b) {
    const double s = std::fabs(a) + std::fabs(b);
    if (a * b < 0.0) return (a * a + b * b) / s;
    return s;
}

// The term of a discrepancy (twice the area between a rescaled curve and the
// diagonal) from the point (u', w') to (u, w): du PairTerm(w', w), or nothing
// when du = u - u' is at most 1e-15 max(u', 1e-84).
inline double DiscrepancyStep(double uPrev, double wPrev, double u, double w) {
    const double du = u - uPrev;
    return du > 1e-15 * std::max(uPrev, 1e-84) ? du * PairTerm(wPrev, w) : 0.0;
}

struct DfMeasureSums {
    double largest[4] = {-1.0, -1.0, -1.0, -1.0};
    double mostNegative[4] = {1.0, 1.0, 1.0, 1.0};
    double relative[4] = {0.0, 0.0, 0.0, 0.0};
    double area[4] = {0.0, 0.0, 0.0, 0.0};
    double pp[4] = {0.0, 0.0, 0.0, 0.0};
    // The last point so far: its x, d, u and w.
    double x = 0.0, d = 0.0, u = 0.0, w = 0.0;
    long count = 0; // points so far
};

// Adds the m points (half[i], fm[i], xs[i]) to s.
void DfMeasuresMany(const double half[], const double fm[], const double xs[], int m, double rn, double lo,
                    double span, bool withPP, DfMeasureSums& s);
void DfMeasuresManyScalar(const double half[], const double fm[], const double xs[], int m, double rn,
                          double lo, double span, bool withPP, DfMeasureSums& s);

} // namespace kv
