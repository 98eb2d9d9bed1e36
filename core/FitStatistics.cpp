#include "core/FitStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Sample.h"
#include "core/ThreadWorkArray.h"
#include "core/fast/FitStatisticLanes.h"

namespace kv {

namespace {

// The area term of two neighbouring differences: their sum of magnitudes, or
// the two triangles when the sign changes between them.
double PairTerm(double a, double b) {
    const double s = std::fabs(a) + std::fabs(b);
    if (a * b < 0.0) return (a * a + b * b) / s;
    return s;
}

// Twice the area between a rescaled curve and the diagonal, from the points
// (u, w = u - v) in ascending u; shared by the P-P and Q-Q discrepancies.
class DiscrepancySum {
public:
    void Add(double u, double w) {
        if (first_) {
            sum_ = w > 0.0 ? w * w : 0.0;
            first_ = false;
        } else {
            const double du = u - u_;
            if (du > 1e-15 * std::max(u_, 1e-84)) sum_ += du * PairTerm(w_, w);
        }
        u_ = u;
        w_ = w;
    }
    double Finish() const { return !first_ && w_ < 0.0 ? sum_ + w_ * w_ : sum_; }

private:
    bool first_ = true;
    double sum_ = 0.0;
    double u_ = 0.0;
    double w_ = 0.0;
};

// The DF measures from F at the distinct values (Fd, in ascending order).
void StoreDifferenceMeasures(uCModel& model, const uCSample& sample, const double Fd[]) {
    const int n = sample.m_nCount;
    const double rn = sample.m_realCount;
    const double* x = sample.m_pValues;

    // First and last distinct positions, for the P-P rescaling.
    int firstK = -1;
    int count = 0;
    for (int k = 0; k < n; ++k)
        if (sample.m_pRanks[k] >= 0) {
            if (firstK < 0) firstK = k;
            ++count;
        }
    if (count == 0) return;
    const double feFirst = (firstK + 0.5) / rn;
    const double lo = std::min(Fd[0], feFirst);
    const double hi = std::max(Fd[count - 1], (rn - 0.5) / rn);
    const double span = hi - lo;

    double largest = -1.0;
    double mostNegative = 1.0;
    double relative = 0.0;
    double area = 0.0;
    double prevX = 0.0;
    double prevD = 0.0;
    DiscrepancySum pp;
    // A block of distinct values at a time: their quotients together
    // (DfQuotientsMany), then the sums in order.
    constexpr int kBlock = 256;
    double half[kBlock], fm[kBlock], xs[kBlock], fe[kBlock], rel[kBlock], u[kBlock], v[kBlock];
    const DfQuotients quotients{fe, rel, u, v};
    int j = 0;
    for (int k = 0; j < count;) {
        int m = 0;
        for (; k < n && m < kBlock; ++k) {
            if (sample.m_pRanks[k] < 0) continue;
            half[m] = k + 0.5;
            xs[m] = x[k];
            fm[m] = Fd[j + m];
            ++m;
        }
        if (m == 0) break;
        DfQuotientsMany(half, fm, m, rn, lo, span, quotients);
        for (int i = 0; i < m; ++i, ++j) {
            const double d = fm[i] - fe[i];
            largest = std::max(largest, d);
            mostNegative = std::min(mostNegative, d);
            relative += rel[i];
            if (j > 0) area += (xs[i] - prevX) * PairTerm(prevD, d);
            if (span >= kTinyPositive) pp.Add(u[i], u[i] - v[i]);
            prevX = xs[i];
            prevD = d;
        }
    }

    // One distinct value spans no range: its own difference is the mean.
    const double range = sample.m_max - sample.m_min;
    const double meanAbsolute = range > 0.0 ? 0.5 * area / range : std::fabs(prevD);
    model.SetDFDifferences(meanAbsolute, largest, mostNegative);
    model.SetRelativeDFDifference(relative);
    // A single point on the diagonal (hi = lo) has no discrepancy.
    model.SetPPDiscrepancy(pp.Finish());
}

} // namespace

double KsStatisticFromF(const uCSample& sample, const double F[]) {
    return KsFromF(F, sample.m_nCount, sample.m_realCount);
}

double KsStatisticIntegerData(const uCModel& model, const uCSample& sample) {
    // Between two neighbouring data values the empirical step is constant and
    // F is non-decreasing, so |j/n - F(i)| is largest at one end of the run of
    // integers: at the value itself or at the integer before the next value.
    // Below the data j = 0 and the largest |F| is at x(1) - 1.  Values count
    // as integers within the data set's tolerance, so they are rounded first.
    const int n = sample.m_nCount;
    if (n <= 0) return 0.0;
    const double rn = sample.m_realCount;
    const double* x = sample.m_pValues;
    auto whole = [](double v) { return std::floor(v + 0.5); };

    double d = 0.0;
    auto consider = [&](double i, int j) { d = std::max(d, std::fabs(j / rn - model.Distribution(i))); };

    const double first = whole(x[0]);
    const double lo = std::min(first, 0.0);
    if (first - 1.0 >= lo) consider(first - 1.0, 0);
    for (int k = 0; k < n; ++k) {
        const double r = whole(x[k]);
        if (k + 1 < n && whole(x[k + 1]) == r) continue;  // not the last observation at this integer
        consider(r, k + 1);
        if (k + 1 < n) {
            const double next = whole(x[k + 1]);
            if (next - 1.0 > r) consider(next - 1.0, k + 1);
        }
    }
    return d;
}

double AdStatisticFromF(const uCSample& sample, const double F[]) {
    const double rn = sample.m_realCount;
    return -(AdLogSum(F, sample.m_nCount) / rn + rn);
}

void ComputeKsAdStatistics(uCModel& model, const uCSample& sample) {
    const int n = sample.m_nCount;
    if (n <= 0) return;
    thread_local ThreadWorkArray work;
    double* const F = work.Reserve(static_cast<std::size_t>(n));
    if (model.DistributionAtSample(sample, F, 0) != 0.0) return;  // the model cannot give F
    const double d = sample.m_bIntegerValued ? KsStatisticIntegerData(model, sample) : KsStatisticFromF(sample, F);
    model.SetKSStatistic(d);
    model.SetADStatistic(AdStatisticFromF(sample, F));
}

uCModel& ComputeDifferenceMeasures(uCModel& model, const uCSample& sample, const double F[]) {
    const int n = sample.m_nCount;
    if (n <= 0) return model;
    std::vector<double> own;
    if (!F) {
        own.assign(static_cast<size_t>(n), 0.0);
        if (model.DistributionAtSample(sample, own.data(), 1) != 0.0) return model;
        F = own.data();
    }
    StoreDifferenceMeasures(model, sample, F);
    return model;
}

void ComputeQQDiscrepancy(uCModel& model, const uCSample& sample, const double Q[]) {
    const int n = sample.m_nCount;
    if (n <= 0) return;
    std::vector<double> own;
    if (!Q) {
        own.assign(static_cast<size_t>(n), 0.0);
        // The discrete families have no quantiles: no Q-Q discrepancy either.
        if (model.QuantilesAtPlottingPositions(sample, own.data(), 1) != 0.0) return;
        Q = own.data();
    }
    int count = 0;
    for (int k = 0; k < n; ++k)
        if (sample.m_pRanks[k] >= 0) ++count;
    if (count == 0) return;

    const double lo = std::min(Q[0], sample.m_min);
    const double hi = std::max(Q[count - 1], sample.m_max);
    const double span = hi - lo;
    if (span < kTinyPositive) return;

    DiscrepancySum qq;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (sample.m_pRanks[k] < 0) continue;
        const double u = (sample.m_pValues[k] - lo) / span;
        const double v = (Q[j] - lo) / span;
        qq.Add(u, u - v);
        ++j;
    }
    model.SetQQDiscrepancy(qq.Finish());
}

void ComputeRankingMeasures(uCModel& model, const uCSample& sample, bool withAD) {
    const int n = sample.m_nCount;
    if (n <= 0) return;
    thread_local ThreadWorkArray work;
    double* const F = work.Reserve(static_cast<std::size_t>(n));
    if (model.DistributionAtSample(sample, F, 0) != 0.0) return;
    model.SetKSStatistic(sample.m_bIntegerValued ? KsStatisticIntegerData(model, sample)
                                                 : KsStatisticFromF(sample, F));
    if (withAD) model.SetADStatistic(AdStatisticFromF(sample, F));
    // The distinct values' F are the tie groups' last entries, already in order.
    int j = 0;
    for (int k = 0; k < n; ++k)
        if (sample.m_pRanks[k] >= 0) F[j++] = F[k];
    StoreDifferenceMeasures(model, sample, F);
}

} // namespace kv
