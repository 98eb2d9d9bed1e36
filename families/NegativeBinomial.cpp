#include "families/NegativeBinomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Random.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

bool IsSuccessProbability(double p) {
    return p > 0.0 && p <= 1.0;
}
bool IsSuccessCount(double s) {
    return std::isfinite(s) && s >= 1.0 && s <= kCountEnd;
}

} // namespace

uCF_Negative_Binomial::uCF_Negative_Binomial() : uCDiscreteFamily(FamilyCode::NegativeBinomial, kLayout) {}

std::unique_ptr<uCModel> uCF_Negative_Binomial::NewModel() {
    return std::make_unique<uCF_Negative_Binomial>();
}

void uCF_Negative_Binomial::UpdateConstants() {
    m_q = 1.0 - Probability();
    m_logGammaS = LogGamma(Successes());
    m_logQ = std::log1p(-Probability());
    // floor((s - 1) q/p); a ratio that should be whole counts as whole.
    const double v = (Successes() - 1.0) * m_q / Probability();
    m_mode = std::clamp(std::floor(v * (1.0 + 1e-12)), 0.0, kCountEnd - 1.0);
}

bool uCF_Negative_Binomial::FeasibleValues(const double values[]) const {
    return IsSuccessProbability(values[0]) && IsSuccessCount(values[1]) && values[1] == std::floor(values[1]);
}

double uCF_Negative_Binomial::LogMass(double k) const {
    // p^s C(k + s - 1, k) q^k = s/(s + k) times the binomial mass of s in s + k.
    const double s = Successes();
    return std::log(s / (s + k)) + LogBinomialMass(s, s + k, Probability(), m_q);
}

double uCF_Negative_Binomial::ModeValue() const {
    return m_mode;
}

// F(k) = I_p(s, k + 1) and S(k) = I_q(k + 1, s), with p and q = 1 - p both
// passed so that the tails keep their relative accuracy at a tiny p.
double uCF_Negative_Binomial::ClosedDistribution(double k, double) const {
    const double s = Successes();
    return IncompleteBetaOfPair(Probability(), m_q, s, k + 1.0, LogBetaFunction(s, k + 1.0));
}

double uCF_Negative_Binomial::ClosedSurvival(double k, double) const {
    const double s = Successes();
    return IncompleteBetaOfPair(m_q, Probability(), k + 1.0, s, LogBetaFunction(s, k + 1.0));
}

int64_t uCF_Negative_Binomial::ClosedFormTerms() const {
    return Successes() <= kAccurateClosedFormShape ? kAccurateClosedFormTerms : kMaxSumTerms;
}

bool uCF_Negative_Binomial::LargeShapeTails(double k, TailPair* out) const {
    const double s = Successes(), p = Probability();
    if (!(s * m_q >= kUniformTailsVariance * p * p) || k < 0.0) return false;
    // F(k) = I_p(s, k + 1).
    if (UniformIncompleteBeta(p, m_q, s, k + 1.0, out)) return true;
    // S(k) = P(B < s), F(k) = P(B >= s) for B binomial with n = k + s
    // trials: the one away from B's mode summed from s outwards, ending
    // where its terms no longer count.  Near the mean that is some
    // standard deviations of B (sqrt(s) or so, where the sums over k take
    // sqrt(s)/p); beyond the expansion's reach B's masses fall by a
    // quarter a step or faster.
    const double n = k + s;
    const bool lowerSmaller = s - 1.0 < std::floor((n + 1.0) * p);
    const double step = lowerSmaller ? -1.0 : 1.0;
    double sum = 0.0;
    int64_t terms = 0;
    for (double j = lowerSmaller ? s - 1.0 : s; j >= 0.0 && j <= n; j += step) {
        if (++terms > kMaxSumTerms) return false;
        const double term = std::exp(LogBinomialMass(j, n, p, m_q));
        sum += term;
        if (term <= 1e-17 * sum) break;
    }
    *out = lowerSmaller ? TailPair{1.0 - sum, sum} : TailPair{sum, 1.0 - sum};
    return true;
}

void uCF_Negative_Binomial::Moments(int flags[4], double values[4]) const {
    const double s = Successes(), p = Probability();
    const double v = s * m_q / (p * p);
    GivenMoments(flags, values, s * m_q / p, v, (2.0 - p) / std::sqrt(s * m_q),
                 (6.0 / s + 3.0 + 1.0 / v) - 3.0);
    // p = 1 puts everything at 0: no shape moments.
    if (!(v > 0.0)) flags[2] = flags[3] = kMomentUnavailable;
}

void uCF_Negative_Binomial::DensityShape(int* count, DensityPiece pieces[]) const {
    RiseAndFallShape(count, pieces);
}

void uCF_Negative_Binomial::GenerateVariates(int n, double out[], int stream) const {
    if (!Feasible() || DrawsByInversion()) {
        uCDiscreteFamily::GenerateVariates(n, out, stream);
        return;
    }
    const int s = IntValue(1);
    bool beyond = false;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = 0; j < s; ++j) {
            const double u = PositiveUniform(stream);
            // p = 1: every draw is 0 (ln u / -inf).
            sum += std::floor(std::log(u) / m_logQ) + 0.0;
        }
        // A sum past the largest count held is no variate of the model.
        beyond = beyond || sum > kCountEnd - 1.0;
        out[i] = std::min(sum, kCountEnd - 1.0);
    }
    if (beyond) ReportVariateFailure();
}

int uCF_Negative_Binomial::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1 || sample.m_min < 0.0) return FitResult::NotEstimable;
    const bool pGiven = status[0] != kStatusEstimate, sGiven = status[1] != kStatusEstimate;
    if (pGiven && !IsSuccessProbability(values[0])) return FitResult::Inconsistent;
    if (sGiven && !IsSuccessCount(std::floor(values[1] + 0.5))) return FitResult::Inconsistent;
    TakeGiven(0, status, values);
    TakeGiven(1, status, values);

    const double mean = sample.m_mean;
    double p = Probability(), s = Successes();
    if (pGiven && !sGiven) {
        const double q = 1.0 - p;
        if (kOverflow * q < p) return FitResult::NotEstimableData;
        const double r = p / q;
        const double e = mean >= 1.0 ? mean : 1.0;
        if (kCountEnd / e < r) return FitResult::NotEstimable;
        const double b = std::floor(r * mean + 0.5);
        if (b == 0.0) return FitResult::NotEstimableData;
        s = b;
        StoreParameter(1, kStatusMOM, s);
    } else if (sGiven && !pGiven) {
        p = s / (s + mean);
    } else if (!pGiven && !sGiven) {
        const double s2 = VarianceDivisorN(sample);
        if (mean >= s2) return Refuse(FitResult::NotEstimable, 90705_sid);
        // Counts beyond those the family handles: nothing to fit.
        if (std::floor(sample.m_max + 0.5) >= kCountEnd)
            return Refuse(FitResult::NotEstimableData, kDataBeyondCountsReason);
        std::vector<CountFrequency> counts;
        if (!DistinctCounts(sample, counts)) return FitResult::OutOfMemory;
        const double rn = sample.m_realCount;
        // L(i) = i ln i - (i + mean) ln(i + mean) + sum_k c[k]/n ln(i + k - 1)
        // with c[k] the observations at or above k, by its rises from i - 1
        // to i.  An observation x adds ln(i + k - 1) - ln(i + k - 2) over
        // k = 1..x to a rise: ln(i + x - 1) - ln(i - 1), one term per
        // distinct count (i >= 2).
        const auto rise = [&](int64_t ii) {
            const double i = static_cast<double>(ii);
            double sum = 0.0;
            for (const CountFrequency& c : counts)
                sum += c.count * std::log1p(c.value / (i - 1.0));
            return -std::log1p(mean / i) + StepOfXLogX(i - 1.0) - StepOfXLogX(i - 1.0 + mean) + sum / rn;
        };
        const ProfileResult r = ProfileMaximum(1, kLargestSuccesses, rise);
        // Still rising at the cap: the data are too close to a Poisson for a
        // whole-number s; nothing to estimate.
        if (r.outcome != ProfileResult::Peak) return Refuse(FitResult::NotEstimableData, 90706_sid);
        s = static_cast<double>(r.best);
        p = s / (mean + s);
    }
    StoreParameter(0, Status(0), p);
    StoreParameter(1, Status(1), s);
    UpdateConstants();
    values[0] = p;
    values[1] = s;
    return FinishFit(sample);
}

int uCF_Negative_Binomial::CheckFit(const uCSample& sample) const {
    // The masses are formed as logarithms (p^s and the coefficient are never
    // formed apart), so neither their underflow nor a coefficient past 1e99
    // refuses anything; what remains is the probability beyond the largest
    // count held.  A mean s q/p at or beyond that count puts a third of it or
    // more there, and is refused before any tail is evaluated: at p below
    // about 1e-300 the incomplete beta function no longer gives the tails.
    if (!(Successes() * m_q / Probability() < kCountEnd)) return FitResult::NumericallyDifficult;
    return uCDiscreteFamily::CheckFit(sample);
}

int uCF_Negative_Binomial::FillIntervals(IntervalFrame& f) const {
    const double p = Probability();
    return NormalApproximationInterval(f, 0, kMethodNormalUnit, p / f.n * (p / Successes()) * m_q);
}

} // namespace kv
