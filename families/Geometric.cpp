#include "families/Geometric.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "core/Sample.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Geometric::uCF_Geometric() : uCDiscreteFamily(FamilyCode::Geometric, kLayout) {}

std::unique_ptr<uCModel> uCF_Geometric::NewModel() {
    return std::make_unique<uCF_Geometric>();
}

void uCF_Geometric::UpdateConstants() {
    m_logQ = std::log1p(-Probability());
}

bool uCF_Geometric::FeasibleValues(const double values[]) const {
    return values[0] > 0.0 && values[0] <= 1.0;
}

double uCF_Geometric::LogMass(double k) const {
    return k == 0.0 ? std::log(Probability()) : std::log(Probability()) + k * m_logQ;
}

double uCF_Geometric::Distribution(double x) const {
    if (!Feasible() || std::isnan(x)) return 0.0;
    const double k = WholeBelow(x);
    if (k < 0.0) return 0.0;
    const double a = (k + 1.0) * m_logQ;
    return a >= -kExpLimit ? -std::expm1(a) : 1.0;
}

double uCF_Geometric::Survival(double x) const {
    if (!Feasible() || std::isnan(x)) return 1.0;
    const double k = WholeBelow(x);
    if (k < 0.0) return 1.0;
    // Down to the smallest double, as the masses go: the upper quantiles
    // reach the tails below 1e-99 too.
    const double a = (k + 1.0) * m_logQ;
    return a >= -4.0 * kExpLimit ? std::exp(a) : 0.0;
}

void uCF_Geometric::Moments(int flags[4], double values[4]) const {
    const double p = Probability(), q = 1.0 - p;
    const double v = q / (p * p);
    GivenMoments(flags, values, q / p, v, (2.0 - p) / std::sqrt(q), (1.0 / v + 9.0) - 3.0);
    if (!(v > 0.0)) flags[2] = flags[3] = kMomentUnavailable;
}

void uCF_Geometric::DensityShape(int* count, DensityPiece pieces[]) const {
    pieces[0] = DensityPiece{-kCountEnd, 0.0, 0.0, 0, 0, kPieceZero};
    pieces[1] = DensityPiece{0.0, kCountEnd, Density(0.0), 1, 0, kPieceDecreasing};
    *count = 2;
}

void uCF_Geometric::GenerateVariates(int n, double out[], int stream) const {
    bool beyond = false;
    for (int i = 0; i < n; ++i) {
        const double u = PositiveUniform(stream);
        // p = 1 gives ln u / -inf = -0: every variate 0.
        const double k = std::floor(std::log(u) / m_logQ) + 0.0;
        // A value past the largest count held is no variate of the model.
        beyond = beyond || k > kCountEnd - 1.0;
        out[i] = std::min(k, kCountEnd - 1.0);
    }
    if (beyond) ReportVariateFailure();
}

int uCF_Geometric::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1 || sample.m_min < 0.0) return FitResult::NotEstimable;
    if (status[0] != kStatusEstimate) {
        if (!FeasibleValues(values)) return FitResult::Inconsistent;
        TakeGiven(0, status, values);
    } else {
        // Counts beyond the ones the family handles would put the fitted
        // mass where the sums and the quantile search do not reach.
        if (!(sample.m_max < kCountEnd)) return Refuse(FitResult::NotEstimable, kDataBeyondCountsReason);
        StoreParameter(0, kStatusML, 1.0 / (sample.m_mean + 1.0));
    }
    UpdateConstants();
    values[0] = Probability();
    return FinishFit(sample);
}

int uCF_Geometric::FillIntervals(IntervalFrame& f) const {
    const double p = Probability();
    return NormalApproximationInterval(f, 0, kMethodNormalUnit, p * p * (1.0 - p) / f.n);
}

} // namespace kv
