#include "families/Binomial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Random.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {

// A probability given by the user: [0, 1].
bool IsProbability(double p) {
    return p >= 0.0 && p <= 1.0;
}
// A whole number of trials given by the user, after rounding.
bool IsTrialCount(double t) {
    return std::isfinite(t) && t >= 1.0 && t <= kCountEnd;
}

} // namespace

uCF_Binomial::uCF_Binomial() : uCDiscreteFamily(FamilyCode::Binomial, kLayout) {}

std::unique_ptr<uCModel> uCF_Binomial::NewModel() {
    return std::make_unique<uCF_Binomial>();
}

void uCF_Binomial::UpdateConstants() {
    m_q = 1.0 - Probability();
    // floor((t + 1) p); a product that should be whole counts as whole.
    const double v = (Trials() + 1.0) * Probability();
    m_mode = std::clamp(std::floor(v * (1.0 + 1e-12)), 0.0, std::max(Trials(), 0.0));
}

bool uCF_Binomial::FeasibleValues(const double values[]) const {
    return IsProbability(values[0]) && IsTrialCount(values[1]) && values[1] == std::floor(values[1]);
}

double uCF_Binomial::ModeValue() const {
    return m_mode;
}

double uCF_Binomial::ClosedDistribution(double k, double) const {
    const double t = Trials();
    return IncompleteBetaOfPair(m_q, Probability(), t - k, k + 1.0, LogBetaFunction(k + 1.0, t - k));
}

double uCF_Binomial::ClosedSurvival(double k, double) const {
    const double t = Trials();
    return IncompleteBetaOfPair(Probability(), m_q, k + 1.0, t - k, LogBetaFunction(k + 1.0, t - k));
}

bool uCF_Binomial::LargeShapeTails(double k, TailPair* out) const {
    const double t = Trials();
    if (!(t * Probability() * m_q >= kUniformTailsVariance) || k < 0.0 || k >= t) return false;
    // S(k) = I_p(k + 1, t - k).
    TailPair b;
    if (!UniformIncompleteBeta(Probability(), m_q, k + 1.0, t - k, &b)) return false;
    *out = TailPair{b.upper, b.lower};
    return true;
}

int64_t uCF_Binomial::ClosedFormTerms() const {
    const double t = Trials();
    return std::min(t * Probability(), t * m_q) <= kAccurateClosedFormShape ? kAccurateClosedFormTerms
                                                                            : kMaxSumTerms;
}

void uCF_Binomial::Moments(int flags[4], double values[4]) const {
    const double t = Trials(), p = Probability();
    const double v = t * p * m_q;
    GivenMoments(flags, values, t * p, v, p == 0.5 ? 0.0 : (1.0 - 2.0 * p) / std::sqrt(v),
                 (3.0 - 6.0 / t + 1.0 / v) - 3.0);
    // A degenerate binomial (p 0 or 1) has no shape moments.
    if (!(v > 0.0)) flags[2] = flags[3] = kMomentUnavailable;
}

void uCF_Binomial::DensityShape(int* count, DensityPiece pieces[]) const {
    const double t = Trials();
    const double m = ModeValue();
    const double peak = Density(m);
    pieces[0] = DensityPiece{-kCountEnd, 0.0, 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{0.0, m, peak, 1, 1, kPieceIncreasing};
    pieces[2] = DensityPiece{m, t, peak, 1, 1, kPieceDecreasing};
    pieces[3] = DensityPiece{t, kCountEnd, 0.0, 0, 0, kPieceZero};
    *count = 4;
}

void uCF_Binomial::GenerateVariates(int n, double out[], int stream) const {
    if (!Feasible() || DrawsByInversion()) {
        uCDiscreteFamily::GenerateVariates(n, out, stream);
        return;
    }
    const int t = IntValue(1);
    const double p = Probability();
    for (int i = 0; i < n; ++i) {
        int successes = 0;
        for (int j = 0; j < t; ++j)
            if (RandUniform(stream) < p) ++successes;
        out[i] = successes;
    }
}

int uCF_Binomial::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1 || sample.m_min < 0.0) return FitResult::NotEstimable;
    const bool pGiven = status[0] != kStatusEstimate, tGiven = status[1] != kStatusEstimate;
    if (pGiven && !IsProbability(values[0])) return FitResult::Inconsistent;
    const double top = std::floor(sample.m_max + 0.5); // M, the largest observation as a whole number
    if (tGiven) {
        const double t = std::floor(values[1] + 0.5);
        // No binomial with fewer trials than the largest count fits the data.
        if (!IsTrialCount(t) || t < top) return FitResult::Inconsistent;
    }
    TakeGiven(0, status, values);
    TakeGiven(1, status, values);

    const double mean = sample.m_mean;
    double p = Probability(), t = Trials();
    if (pGiven && !tGiven) {
        if (mean > p * kCountEnd) return Refuse(FitResult::NotEstimableData, kTrialsBeyondCountsReason);
        const double b = std::floor(mean / p + 0.5);
        if (b == 0.0 || top > b) return FitResult::NotEstimableData;
        t = b;
        StoreParameter(1, kStatusMOM, t);
    } else if (tGiven && !pGiven) {
        p = mean / t;
    } else if (!pGiven && !tGiven) {
        const double s2 = VarianceDivisorN(sample);
        if (mean <= s2) return Refuse(FitResult::NotEstimableData, 90703_sid);
        // Observations that all round to 0 (values near 1e-300) leave no
        // trial count of at least 1, and p = mean / 0 would be infinite.
        if (top < 1.0) return FitResult::NotEstimableData;
        const double bound = std::floor((sample.m_max - 1.0) * mean / (1.0 - s2 / mean));
        if (bound <= top) {
            t = top;
        } else {
            // The bound can exceed any count as s^2 approaches the mean.
            const bool clamped = bound > kCountEnd;
            const double last = std::min(bound, kCountEnd);
            // Counts beyond those the family handles: no trial count fits.
            if (top >= kCountEnd) return Refuse(FitResult::NotEstimableData, kDataBeyondCountsReason);
            std::vector<CountFrequency> counts;
            if (!DistinctCounts(sample, counts)) return FitResult::OutOfMemory;
            const double rn = sample.m_realCount;
            // L(i) = (i - mean) ln(i - mean) - i ln i + sum_k c[k]/n ln(i - k + 1)
            // with c[k] the observations at or above k, by its rises from
            // i - 1 to i.  An observation x adds ln(i - k + 1) - ln(i - k) over
            // k = 1..x to a rise: ln i - ln(i - x), one term per distinct count.
            const auto rise = [&](int64_t ii) {
                const double i = static_cast<double>(ii);
                double sum = 0.0;
                for (const CountFrequency& c : counts)
                    sum -= c.count * std::log1p(-c.value / i);
                return std::log1p(-mean / i) + StepOfXLogX(i - 1.0 - mean) - StepOfXLogX(i - 1.0) + sum / rn;
            };
            const ProfileResult r =
                ProfileMaximum(static_cast<int64_t>(std::max(top, 1.0)), static_cast<int64_t>(last), rise);
            // Still rising at the largest count: more trials than are held.
            if (r.outcome == ProfileResult::AtLast && clamped)
                return Refuse(FitResult::NotEstimableData, kTrialsBeyondCountsReason);
            if (r.outcome == ProfileResult::Budget) return FitResult::NotEstimableData;
            t = static_cast<double>(r.best);
        }
        p = mean / t;
    }
    StoreParameter(0, Status(0), p);
    StoreParameter(1, Status(1), t);
    UpdateConstants();
    values[0] = p;
    values[1] = t;
    return FinishFit(sample);
}

int uCF_Binomial::CheckFit(const uCSample& sample) const {
    // The masses are formed as logarithms and F and S as sums of them or the
    // incomplete beta function, so no binomial of the counts held has a
    // probability or a coefficient that must stay within 1e-99 .. 1e99: every
    // feasible model is computed.
    return uCDiscreteFamily::CheckFit(sample);
}

int uCF_Binomial::FillIntervals(IntervalFrame& f) const {
    const double p = Probability();
    return NormalApproximationInterval(f, 0, kMethodNormalUnit, p / f.n * m_q / Trials());
}

// ---------------------------------------------------------------- Bernoulli

uCF_Bernoulli::uCF_Bernoulli() {
    SetFamily(FamilyCode::Bernoulli, kLayout);
}

std::unique_ptr<uCModel> uCF_Bernoulli::NewModel() {
    return std::make_unique<uCF_Bernoulli>();
}

bool uCF_Bernoulli::FeasibleValues(const double values[]) const {
    return values[1] == 1.0 && uCF_Binomial::FeasibleValues(values);
}

int uCF_Bernoulli::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1) return FitResult::NotEstimable;
    if (sample.m_min < 0.0 || sample.m_max > 1.0) return Refuse(FitResult::NotEstimable, 90702_sid);
    if (status[0] != kStatusEstimate) {
        if (!IsProbability(values[0])) return FitResult::Inconsistent;
        TakeGiven(0, status, values);
    } else {
        StoreParameter(0, kStatusML, sample.m_mean);
    }
    StoreParameter(1, kStatusKnown, 1.0);
    UpdateConstants();
    values[0] = Probability();
    return FinishFit(sample);
}

int uCF_Bernoulli::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                      ParameterInterval intervals[], int methods[],
                                      CovarianceMatrix* covariance, double level) const {
    const int r =
        uCF_Binomial::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
    *count = 1;
    return r;
}

} // namespace kv
