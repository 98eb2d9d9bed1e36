// Johnson SU and SB parameters from four sample percentiles (Slifker and
// Shapiro's percentile method with z = 0.524): the spreads of the outer
// percentile pairs against the central one decide the type, and closed forms
// give the parameters.

#include <cmath>

#include "core/DistributionFunctions.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"

namespace kv {

double ArcCosh(double x) {
    return std::log(x + std::sqrt(x * x - 1));
}

int JohnsonPercentileFit(int allowSB, int allowSU, std::span<const double> sorted, double* p1, double* p2,
                         double* gamma, double* delta) {
    const int n = static_cast<int>(sorted.size());
    if (n < 1) return kSolverFailed;
    static constexpr double kZ[4] = {-1.572, -0.524, 0.524, 1.572};
    double q[4];
    for (int j = 0; j < 4; ++j) {
        // Interpolate between X(i) and X(i + 1) (1-based).  Below nine values
        // the outer percentiles would reach past the data (onto the data
        // set's +-1.1e99 sentinels) and give end points near +-1e99, so such
        // samples are refused.
        const double h = NormalCdf(kZ[j]) * n + 0.5;
        const double i = std::floor(h), f = h - i;
        if (!(i >= 1 && i + 1 <= n)) return kSolverFailed;
        const std::size_t k = static_cast<std::size_t>(i);
        q[j] = (1 - f) * sorted[k - 1] + f * sorted[k];
        if (!std::isfinite(q[j])) return kSolverFailed;
    }
    const double m = q[3] - q[2], l = q[1] - q[0], p = q[2] - q[1];
    if (std::fmin(m, std::fmin(l, p)) < 1e-99) return kSolverFailed;
    const double M = m / p, N = l / p;
    const double middle = (q[1] + q[2]) / 2;

    if (M * N > 1) {
        // Unbounded (SU).
        if (!allowSU || M + N == 2) return kSolverFailed;
        const double v = std::sqrt(M * N - 1);
        const double d = 1.048 / ArcCosh((M + N) / 2);
        const double g = d * SignedArcSinh((N - M) / (2 * v));
        const double lambda = 2 * p * v / ((M + N - 2) * std::sqrt(M + N + 2));
        const double xi = middle + p * (N - M) / (2 * (M + N - 2));
        if (!std::isfinite(d) || !std::isfinite(g) || !std::isfinite(lambda) || !std::isfinite(xi))
            return kSolverFailed;
        *p1 = xi;
        *p2 = lambda;
        *gamma = g;
        *delta = d;
        return kSolverOk;
    }

    // Bounded (SB); M * N = 1 is the lognormal boundary between the two.
    if (!allowSB || RelativeDiffers(M * N, 1) == 0) return kSolverFailed;
    const double P = p / m, Q = p / l;
    const double w = (1 + P) * (1 + Q);
    const double d = 0.524 / ArcCosh(std::sqrt(w) / 2);
    const double g = d * SignedArcSinh((Q - P) * std::sqrt(w - 4) / (2 * (P * Q - 1)));
    const double lambda = p * std::sqrt((w - 2) * (w - 2) - 4) / (P * Q - 1);
    const double xi = middle - lambda / 2 + p * (Q - P) / (2 * (P * Q - 1));
    if (!std::isfinite(d) || !std::isfinite(g) || !std::isfinite(lambda) || !std::isfinite(xi) ||
        !std::isfinite(xi + lambda))
        return kSolverFailed;
    *p1 = xi;
    *p2 = xi + lambda;
    *gamma = g;
    *delta = d;
    // The end points must enclose the data.
    if (xi >= sorted.front() || xi + lambda <= sorted.back()) return kSolverFailed;
    return kSolverOk;
}

int JohnsonPercentileFit(int allowSB, int allowSU, const uCSample* sample, double* p1, double* p2,
                         double* gamma, double* delta) {
    if (sample == nullptr || sample->m_pValues == nullptr || sample->m_nCount < 1) return kSolverFailed;
    return JohnsonPercentileFit(
        allowSB, allowSU, std::span<const double>(sample->m_pValues, sample->m_nCount), p1, p2, gamma, delta);
}

} // namespace kv
