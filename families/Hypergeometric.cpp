#include "families/Hypergeometric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "families/GuardKit.h"

namespace kv {

uCF_Hypergeometric::uCF_Hypergeometric() : uCDiscreteFamily(FamilyCode::Hypergeometric, kLayout) {}

std::unique_ptr<uCModel> uCF_Hypergeometric::NewModel() {
    return std::make_unique<uCF_Hypergeometric>();
}

bool uCF_Hypergeometric::FeasibleValues(const double values[]) const {
    const double N = values[0], K = values[1], n = values[2];
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(values[i]) || values[i] != std::floor(values[i])) return false;
    return N >= 1.0 && N <= kCountEnd && K >= 0.0 && K <= N && n >= 0.0 && n <= N;
}

double uCF_Hypergeometric::LogMass(double k) const {
    const double N = Population(), K = Successes(), n = Draws();
    if (k > K || n - k > N - K) return -std::numeric_limits<double>::infinity();
    if (n == 0.0) return 0.0;
    // Three binomial masses at the sampling fraction n/N: the products of
    // C(K, k) C(N - K, n - k) / C(N, n) without its large factorials.
    const double p = n / N, q = (N - n) / N;
    return LogBinomialMass(k, K, p, q) + LogBinomialMass(n - k, N - K, p, q) - LogBinomialMass(n, N, p, q);
}

namespace {

// A tail's masses from the one at its start by the ratio of neighbours, four
// at a time under one division (their products of integers below 2^31 stay
// far inside a double's range), each taken afresh from its logarithm every
// kHypergeometricAnchor values so that the roundings of the ratios cannot
// pile up; the terms are kept relative to the first mass, so that none
// underflows however small the tail.
constexpr int kHypergeometricAnchor = 1024;
// A term below this share of the running sum no longer changes it.
constexpr double kHypergeometricNegligible = 1e-17;

} // namespace

bool uCF_Hypergeometric::LargeShapeTails(double k, TailPair* out) const {
    const double N = Population(), K = Successes(), n = Draws();
    const double variance = (1.0 - K / N) * (K * n / N) * (N - n) / (N - 1.0);
    if (!(variance >= kRatioTailVariance)) return false;
    const double lo = LowerEnd(), top = LargestValue();
    if (k < lo) return false;
    if (k >= top) {
        *out = TailPair{1.0, 0.0};
        return true;
    }
    // A law symmetric about its mean (half of the items successes, or half
    // of them drawn) whose mean is half a count above k has F(k) = S(k) = 1/2
    // exactly; the sums would leave it a few ulps either side, and the
    // median (the smallest k with F(k) >= 1/2) one count too high.
    if ((2.0 * K == N && 2.0 * k + 1.0 == n) || (2.0 * n == N && 2.0 * k + 1.0 == K)) {
        *out = TailPair{0.5, 0.5};
        return true;
    }
    // The smaller tail, summed away from the mode: from k down below it,
    // from k + 1 up from it on.
    const bool lower = k < ModeValue();
    const double first = lower ? k : k + 1.0, last = lower ? lo : top;
    const double step = lower ? -1.0 : 1.0;
    const double logFirst = LogMass(first);
    // The ratio P(j + step) / P(j) as a / c, a and c products of two whole
    // numbers: up (K - j)(n - j) / ((j + 1)(N - K - n + j + 1)), down
    // j (N - K - n + j) / ((K - j + 1)(n - j + 1)).
    const double rest = N - K - n;
    const auto ratio = [&](double j, double* a, double* c) {
        if (lower) {
            *a = j * (rest + j);
            *c = (K - j + 1.0) * (n - j + 1.0);
        } else {
            *a = (K - j) * (n - j);
            *c = (j + 1.0) * (rest + j + 1.0);
        }
    };
    double t = 1.0, sum = 1.0, j = first;
    int sinceAnchor = 0;
    for (int64_t terms = 0;; terms += 4) {
        if (terms > kMaxSumTerms) return false;
        if (std::fabs(last - j) < 4.0) {
            // The last few values of the support, one at a time.
            while (j != last) {
                double a = 0.0, c = 0.0;
                ratio(j, &a, &c);
                t *= a / c;
                sum += t;
                j += step;
            }
            break;
        }
        if (sinceAnchor >= kHypergeometricAnchor) {
            t = std::exp(LogMass(j) - logFirst);
            sinceAnchor = 0;
        }
        double a1, c1, a2, c2, a3, c3, a4, c4;
        ratio(j, &a1, &c1);
        ratio(j + step, &a2, &c2);
        ratio(j + 2.0 * step, &a3, &c3);
        ratio(j + 3.0 * step, &a4, &c4);
        // t (r1 + r1 r2 + r1 r2 r3 + r1 r2 r3 r4) and t r1 r2 r3 r4 over
        // the one denominator c1 c2 c3 c4.
        const double a12 = a1 * a2, a123 = a12 * a3, c34 = c3 * c4;
        // The division stays off the chain of terms: t only multiplies.
        const double scale = t * (1.0 / (c1 * c2 * c34));
        const double block = scale * (a1 * (c2 * c34) + a12 * c34 + a123 * c4 + a123 * a4);
        t = scale * (a123 * a4);
        sum += block;
        j += 4.0 * step;
        sinceAnchor += 4;
        if (t <= kHypergeometricNegligible * sum) break;
    }
    const double tail = logFirst > -700.0 ? std::exp(logFirst) * sum : std::exp(logFirst + std::log(sum));
    out->lower = lower ? tail : 1.0 - tail;
    out->upper = lower ? 1.0 - tail : tail;
    return true;
}

double uCF_Hypergeometric::LargeShapeTailsCost() const {
    const double N = Population(), K = Successes(), n = Draws();
    const double variance = N > 1.0 ? (1.0 - K / N) * (K * n / N) * (N - n) / (N - 1.0) : 0.0;
    return kQuickTailCost + std::sqrt(std::max(variance, 0.0)) / 16.0;
}

double uCF_Hypergeometric::ModeValue() const {
    const double N = Population(), K = Successes(), n = Draws();
    const double m = std::floor((n + 1.0) * (K + 1.0) / (N + 2.0));
    return std::clamp(m, LowerEnd(), std::min(n, K));
}

void uCF_Hypergeometric::Moments(int flags[4], double values[4]) const {
    const double N = Population(), K = Successes(), n = Draws();
    const double mean = K * n / N;
    const double variance = (1.0 - K / N) * mean * (N - n) / (N - 1.0);
    flags[0] = flags[1] = kMomentGiven;
    values[0] = mean;
    values[1] = N > 1.0 ? variance : 0.0;
    if (N == K || N == n) {
        flags[2] = flags[3] = kMomentNone;
        return;
    }
    const double spread = (N - n) * K * n * (N - K);
    if (!(spread > 0.0) || N <= 3.0) {
        // No spread (K or n is 0), or too few items for the formulas.
        flags[2] = flags[3] = kMomentUnavailable;
        return;
    }
    flags[2] = flags[3] = kMomentGiven;
    values[2] = std::sqrt(N - 1.0) * (N - 2.0 * K) * (N - 2.0 * n) / ((N - 2.0) * std::sqrt(spread));
    const double beta = ((N * (N + 1.0) - 6.0 * n * (N - n)) / (K * (N - K)) +
                         3.0 * n * (N - n) * (N + 6.0) / (N * N) - 6.0) *
                        (N - 1.0) * N * N / (n * (N - n) * (N - 2.0) * (N - 3.0));
    values[3] = beta - 3.0;
}

void uCF_Hypergeometric::DensityShape(int* count, DensityPiece[]) const {
    *count = 0;
}

void uCF_Hypergeometric::GenerateVariates(int n, double out[], int stream) const {
    if (!Feasible() || DrawsByInversion()) {
        uCDiscreteFamily::GenerateVariates(n, out, stream);
        return;
    }
    const double N = Population(), K = Successes();
    const int draws = IntValue(2);
    for (int v = 0; v < n; ++v) {
        double e = K / N; // the share of successes among the items left
        int successes = 0;
        for (int i = 1; i <= draws; ++i) {
            const double u = RandUniform(stream);
            const double r = e * (N - i + 1.0); // successes left before this draw
            const double left = N - i;
            if (u < e) {
                ++successes;
                e = left > 0.0 ? (r - 1.0) / left : 0.0;
            } else {
                e = left > 0.0 ? r / left : 0.0;
            }
        }
        out[v] = successes;
    }
}

int uCF_Hypergeometric::Estimate(const uCSample& sample, int status[], double values[]) {
    int known[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    double v[kMaxParameters] = {};
    for (int i = 0; i < 3; ++i)
        v[i] = std::isfinite(values[i]) ? std::floor(values[i] + 0.5) : values[i];
    ClearRefusal();
    if (!FeasibleValues(v)) return FitResult::Inconsistent;
    SetParameters(known, v);
    for (int i = 0; i < 3; ++i) {
        status[i] = kStatusKnown;
        values[i] = v[i];
    }
    // Counts past either end of the model's range: said which end.
    if (sample.m_nCount >= 1 && sample.m_max > UpperEnd())
        return Refuse(FitResult::Inconsistent, kDataAboveModelEndReason);
    if (sample.m_nCount >= 1 && sample.m_min < LowerEnd())
        return Refuse(FitResult::Inconsistent, kDataBelowModelEndReason);
    return FinishFit(sample);
}

int uCF_Hypergeometric::CheckFit(const uCSample& sample) const {
    const double N = Population(), K = Successes(), n = Draws();
    // Without data nothing is left to check: the parameters are feasible.
    if (sample.m_nCount >= 1) {
        const double lo = sample.m_min, hi = sample.m_max;
        const double f = std::max(0.0, n + K - N);
        if (hi > N || hi > K || hi > n || lo < f) return FitResult::Inconsistent;
    }
    return FitResult::Fitted;
}

} // namespace kv
