#include "core/FitStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Sample.h"
#include "core/WorkBuffer.h"
#include "core/fast/DfMeasureLanes.h"
#include "core/fast/FitStatisticLanes.h"

namespace kv {

namespace {

// The measures run over the distinct values this many at a time (a multiple
// of four, so that every block but the last keeps the partial sums' phase).
constexpr int kBlock = 256;

// A sum of terms given a block at a time, in four partial sums: the term with
// 0-based index g overall goes into s[g mod 4], each partial sum in ascending
// g, and the total is (s0 + s1) + (s2 + s3).  The order is fixed, so the
// value does not depend on the path or the block sizes; against one serial
// chain it differs by rounding alone (relative error about n 1e-16 times the
// ratio of the sum of magnitudes to the sum, as any summation order).
class FourSums {
public:
    void Add(const double t[], int m) {
        int i = 0;
        for (; i < m && ((count_ + i) & 3) != 0; ++i)
            s_[(count_ + i) & 3] += t[i];
        double s0 = s_[0], s1 = s_[1], s2 = s_[2], s3 = s_[3];
        for (; i + 4 <= m; i += 4) {
            s0 += t[i];
            s1 += t[i + 1];
            s2 += t[i + 2];
            s3 += t[i + 3];
        }
        s_[0] = s0;
        s_[1] = s1;
        s_[2] = s2;
        s_[3] = s3;
        for (; i < m; ++i)
            s_[(count_ + i) & 3] += t[i];
        count_ += m;
    }
    double Total() const { return (s_[0] + s_[1]) + (s_[2] + s_[3]); }

private:
    double s_[4] = {0.0, 0.0, 0.0, 0.0};
    int count_ = 0;
};

// Twice the area between a rescaled curve and the diagonal, from the points
// (u, w = u - v) in ascending u given a block at a time; shared by the P-P
// and Q-Q discrepancies.  The first point adds w^2 when w > 0 and the last
// w^2 when w < 0; a step whose du is at most 1e-15 max(u', 1e-84) adds
// nothing.  The terms are summed by FourSums.
class DiscrepancySum {
public:
    void Add(const double u[], const double w[], int m) {
        if (m <= 0) return;
        double term[kBlock];
        int i = 0;
        if (first_) {
            term[0] = w[0] > 0.0 ? w[0] * w[0] : 0.0;
            first_ = false;
            i = 1;
        } else {
            term[0] = DiscrepancyStep(u_, w_, u[0], w[0]);
            i = 1;
        }
        for (; i < m; ++i)
            term[i] = DiscrepancyStep(u[i - 1], w[i - 1], u[i], w[i]);
        sum_.Add(term, m);
        u_ = u[m - 1];
        w_ = w[m - 1];
    }
    double Finish() const {
        const double s = sum_.Total();
        return !first_ && w_ < 0.0 ? s + w_ * w_ : s;
    }

private:
    bool first_ = true;
    FourSums sum_;
    double u_ = 0.0;
    double w_ = 0.0;
};

bool AnyNaN(const double v[], int n) {
    return std::any_of(v, v + n, [](double a) { return std::isnan(a); });
}

// The DF measures from F at the distinct values (Fd, in ascending order).
void StoreDifferenceMeasures(uCModel& model, const uCSample& sample, const double Fd[]) {
    const int n = sample.m_nCount;
    const double rn = sample.m_realCount;
    const double* x = sample.m_pValues;

    // First and last distinct positions, for the P-P rescaling.
    int firstK = 0;
    while (firstK < n && sample.m_pRanks[firstK] < 0)
        ++firstK;
    if (firstK == n) return;
    int count = 0;
    for (int k = firstK; k < n; ++k)
        count += sample.m_pRanks[k] >= 0 ? 1 : 0;
    // An F that is no number: the model cannot give F over the data.
    for (int j = 0; j < count; ++j)
        if (std::isnan(Fd[j])) return;
    const double feFirst = (firstK + 0.5) / rn;
    const double lo = std::min(Fd[0], feFirst);
    const double hi = std::max(Fd[count - 1], (rn - 0.5) / rn);
    const double span = hi - lo;

    // A block of distinct values at a time into four lanes of sums and
    // extremes (core/fast/DfMeasureLanes.h), without copying when there are
    // no ties.
    DfMeasureSums sums;
    const bool withPP = span >= kTinyPositive;
    double half[kBlock], fm[kBlock], xs[kBlock];
    int j = 0;
    for (int k = 0; j < count;) {
        int m = 0;
        if (count == n) {
            m = std::min(kBlock, n - k);
            for (int i = 0; i < m; ++i)
                half[i] = (k + i) + 0.5;
            DfMeasuresMany(half, Fd + k, x + k, m, rn, lo, span, withPP, sums);
            k += m;
        } else {
            for (; k < n && m < kBlock; ++k) {
                if (sample.m_pRanks[k] < 0) continue;
                half[m] = k + 0.5;
                xs[m] = x[k];
                fm[m] = Fd[j + m];
                ++m;
            }
            DfMeasuresMany(half, fm, xs, m, rn, lo, span, withPP, sums);
        }
        if (m == 0) break;
        j += m;
    }

    const auto total = [](const double s[4]) { return (s[0] + s[1]) + (s[2] + s[3]); };
    // One distinct value spans no range: its own difference is the mean.
    const double range = sample.m_max - sample.m_min;
    const double meanAbsolute = range > 0.0 ? 0.5 * total(sums.area) / range : std::fabs(sums.d);
    const double largest =
        std::max(std::max(sums.largest[0], sums.largest[1]), std::max(sums.largest[2], sums.largest[3]));
    const double mostNegative = std::min(std::min(sums.mostNegative[0], sums.mostNegative[1]),
                                         std::min(sums.mostNegative[2], sums.mostNegative[3]));
    model.SetDFDifferences(meanAbsolute, largest, mostNegative);
    model.SetRelativeDFDifference(total(sums.relative));
    // The last point adds w^2 when w < 0; a single point on the diagonal
    // (hi = lo) has no discrepancy.
    const double pp = total(sums.pp);
    model.SetPPDiscrepancy(withPP && sums.w < 0.0 ? pp + sums.w * sums.w : pp);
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
        if (k + 1 < n && whole(x[k + 1]) == r) continue; // not the last observation at this integer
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
    WorkBuffer<double> work(static_cast<std::size_t>(n));
    double* const F = work.data();
    if (model.DistributionAtSample(sample, F, 0) != 0.0 || AnyNaN(F, n)) return; // the model cannot give F
    const double d =
        sample.m_bIntegerValued ? KsStatisticIntegerData(model, sample) : KsStatisticFromF(sample, F);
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
    // A quantile that is no number: the model has no quantiles there.
    for (int j = 0; j < count; ++j)
        if (std::isnan(Q[j])) return;
    // A quantile beyond the doubles: the model does not fit there at all.
    for (int j = 0; j < count; ++j)
        if (std::isinf(Q[j])) {
            model.SetQQDiscrepancy(kLargestDiscrepancy);
            return;
        }

    const double lo = std::min(Q[0], sample.m_min);
    const double hi = std::max(Q[count - 1], sample.m_max);
    // Ends whose distance passes the largest double are halved first, so
    // that the span stays finite (halving is exact above the subnormals).
    const double scale = std::isfinite(hi - lo) ? 1.0 : 0.5;
    const double base = lo * scale;
    const double span = hi * scale - base;
    if (span < kTinyPositive) return;

    DiscrepancySum qq;
    double u[kBlock], w[kBlock];
    int m = 0;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (sample.m_pRanks[k] < 0) continue;
        u[m] = (sample.m_pValues[k] * scale - base) / span;
        w[m] = u[m] - (Q[j] * scale - base) / span;
        ++j;
        if (++m == kBlock) {
            qq.Add(u, w, m);
            m = 0;
        }
    }
    qq.Add(u, w, m);
    model.SetQQDiscrepancy(qq.Finish());
}

void ComputeRankingMeasures(uCModel& model, const uCSample& sample, bool withAD) {
    const int n = sample.m_nCount;
    if (n <= 0) return;
    WorkBuffer<double> work(static_cast<std::size_t>(n));
    double* const F = work.data();
    if (model.DistributionAtSample(sample, F, 0) != 0.0 || AnyNaN(F, n)) return;
    model.SetKSStatistic(sample.m_bIntegerValued ? KsStatisticIntegerData(model, sample)
                                                 : KsStatisticFromF(sample, F));
    if (withAD) model.SetADStatistic(AdStatisticFromF(sample, F));
    // The distinct values' F are the tie groups' last entries, already in
    // order: those before the first tie stay where they are.
    int k = 0;
    while (k < n && sample.m_pRanks[k] >= 0)
        ++k;
    for (int j = k; k < n; ++k)
        if (sample.m_pRanks[k] >= 0) F[j++] = F[k];
    StoreDifferenceMeasures(model, sample, F);
}

} // namespace kv
