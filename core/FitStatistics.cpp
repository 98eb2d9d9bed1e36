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

// The largest difference (from -1) and the most negative one (from +1), a
// block at a time, in four running extremes each.  Exact in any order; a NaN
// difference leaves them as they were, as std::max and std::min do.
class Extremes {
public:
    void Add(const double d[], int m) {
        double h0 = hi_[0], h1 = hi_[1], h2 = hi_[2], h3 = hi_[3];
        double l0 = lo_[0], l1 = lo_[1], l2 = lo_[2], l3 = lo_[3];
        int i = 0;
        for (; i + 4 <= m; i += 4) {
            h0 = std::max(h0, d[i]);
            h1 = std::max(h1, d[i + 1]);
            h2 = std::max(h2, d[i + 2]);
            h3 = std::max(h3, d[i + 3]);
            l0 = std::min(l0, d[i]);
            l1 = std::min(l1, d[i + 1]);
            l2 = std::min(l2, d[i + 2]);
            l3 = std::min(l3, d[i + 3]);
        }
        for (; i < m; ++i) {
            h0 = std::max(h0, d[i]);
            l0 = std::min(l0, d[i]);
        }
        hi_[0] = h0, hi_[1] = h1, hi_[2] = h2, hi_[3] = h3;
        lo_[0] = l0, lo_[1] = l1, lo_[2] = l2, lo_[3] = l3;
    }
    double Largest() const { return std::max(std::max(hi_[0], hi_[1]), std::max(hi_[2], hi_[3])); }
    double MostNegative() const { return std::min(std::min(lo_[0], lo_[1]), std::min(lo_[2], lo_[3])); }

private:
    double hi_[4] = {-1.0, -1.0, -1.0, -1.0};
    double lo_[4] = {1.0, 1.0, 1.0, 1.0};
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
            term[0] = Step(u_, w_, u[0], w[0]);
            i = 1;
        }
        for (; i < m; ++i)
            term[i] = Step(u[i - 1], w[i - 1], u[i], w[i]);
        sum_.Add(term, m);
        u_ = u[m - 1];
        w_ = w[m - 1];
    }
    double Finish() const {
        const double s = sum_.Total();
        return !first_ && w_ < 0.0 ? s + w_ * w_ : s;
    }

private:
    static double Step(double uPrev, double wPrev, double u, double w) {
        const double du = u - uPrev;
        return du > 1e-15 * std::max(uPrev, 1e-84) ? du * PairTerm(wPrev, w) : 0.0;
    }

    bool first_ = true;
    FourSums sum_;
    double u_ = 0.0;
    double w_ = 0.0;
};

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
    const double feFirst = (firstK + 0.5) / rn;
    const double lo = std::min(Fd[0], feFirst);
    const double hi = std::max(Fd[count - 1], (rn - 0.5) / rn);
    const double span = hi - lo;

    Extremes extremes;
    FourSums relative, area;
    double prevX = 0.0;
    double prevD = 0.0;
    DiscrepancySum pp;
    // A block of distinct values at a time: their quotients together
    // (DfQuotientsMany), then the terms, then the sums.
    double half[kBlock], fm[kBlock], xs[kBlock], fe[kBlock], rel[kBlock], u[kBlock], v[kBlock];
    double d[kBlock], term[kBlock];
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
        for (int i = 0; i < m; ++i)
            d[i] = fm[i] - fe[i];
        extremes.Add(d, m);
        // The area terms: the first value overall has none.
        term[0] = j > 0 ? (xs[0] - prevX) * PairTerm(prevD, d[0]) : 0.0;
        for (int i = 1; i < m; ++i)
            term[i] = (xs[i] - xs[i - 1]) * PairTerm(d[i - 1], d[i]);
        area.Add(term, m);
        relative.Add(rel, m);
        if (span >= kTinyPositive) {
            // w = u - v, in place of v.
            for (int i = 0; i < m; ++i)
                v[i] = u[i] - v[i];
            pp.Add(u, v, m);
        }
        prevX = xs[m - 1];
        prevD = d[m - 1];
        j += m;
    }

    // One distinct value spans no range: its own difference is the mean.
    const double range = sample.m_max - sample.m_min;
    const double areaSum = area.Total();
    const double meanAbsolute = range > 0.0 ? 0.5 * areaSum / range : std::fabs(prevD);
    model.SetDFDifferences(meanAbsolute, extremes.Largest(), extremes.MostNegative());
    model.SetRelativeDFDifference(relative.Total());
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
    double u[kBlock], w[kBlock];
    int m = 0;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (sample.m_pRanks[k] < 0) continue;
        u[m] = (sample.m_pValues[k] - lo) / span;
        w[m] = u[m] - (Q[j] - lo) / span;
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
