#include "families/PearsonVI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/EngineContext.h"
#include "core/FitStatistics.h"
#include "core/LocationSearch.h"
#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/SpecialFunctions.h"
#include "core/WorkBuffer.h"
#include "core/fast/PearsonLogs.h"
#include "core/fast/ShiftedLogSum.h"
#include "families/BoundedFamily.h"
#include "families/CriticalValueKit.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {

constexpr StringId kValueOnLocationReason = 90770_sid;

// The four mean logarithms of a fit at location t and scale b: A = mean ln
// Y, C = mean ln(1 - Y), G = mean ln z, H = mean ln(1 + z), each logarithm
// taken as it is (DistanceLog), one of 0 (z at or below 0) counting as
// -227.95592.
struct MeanLogs {
    double A = 0.0, C = 0.0, G = 0.0, H = 0.0;
};

// The sums behind MeanLogs, value by value from z = (x - t)/b and its
// floored logarithm lz.
struct MeanLogSums {
    double sa = 0.0, sc = 0.0, sg = 0.0, sh = 0.0;

    // Adds one value; returns its ln(1 + z).
    double Add(double z, double lz) { return Add(z, lz, DistanceLog(1.0 + z)); }
    // The same with ln(1 + z) at hand.
    double Add(double z, double lz, double l1) {
        const double c = 1.0 / (1.0 + z);
        sa += z * c > 0.0 ? lz - l1 : -kExpLimit;
        sc += c > 0.0 ? -l1 : -kExpLimit;
        sg += lz;
        sh += l1;
        return l1;
    }
    MeanLogs Means(double n) const { return MeanLogs{sa / n, sc / n, sg / n, sh / n}; }
};

// What the last fit's MeanLogsAt on this thread leaves for the A² of a
// trial fit: Y = z/(1 + z) of every value (0 where z <= 0) and its ln Y and
// ln(1 - Y) as ln z - ln(1 + z) and -ln(1 + z), one after the other, kept at
// (t, b).  (F from them takes no kernel of this family's: the lanes of the
// incomplete beta function.)
struct FitLogs {
    static constexpr int kKeptParameters = 2;
};
using FitLogsKit = KeptFitKit<FitLogs>;

// keep, when given, receives Y and its logarithms (inside a fit that
// measures its A², core/fast/ThreadCaches.h), which the fit keeps once it
// has stored its parameters.  The logarithms come from
// LogMany (within about an ulp of std::log; std::log itself on the scalar
// path), the pass over the values in lanes (PearsonLogSumsMany).
MeanLogs MeanLogsAt(const uCSample& sample, double t, double b, KeptFitValues* keep = nullptr) {
    double* keptY = nullptr;
    double* keptLnY = nullptr;
    double* keptLnOneMinusY = nullptr;
    if (keep) {
        const auto n = static_cast<std::size_t>(sample.m_nCount);
        keptY = keep->Prepare(3 * n);
        if (keptY) {
            keptLnY = keptY + n;
            keptLnOneMinusY = keptY + 2 * n;
        }
    }
    const PearsonLogSums sums =
        PearsonLogSumsMany(sample.m_pValues, sample.m_nCount, t, b, keptY, keptLnY, keptLnOneMinusY);
    const double n = sample.m_realCount;
    return MeanLogs{sums.lnY / n, sums.lnOneMinusY / n, sums.lnZ / n, sums.lnOnePlusZ / n};
}

// The bound on the factors of SumLogShifted (core/fast/ShiftedLogSum.h).
constexpr double kFactorLimit = 0x1p60;

// What the scale search at one location t keeps of every value: x - t, the
// sum of ln(x - t) and the extreme distances, and ln(x - t) (0 where x = t)
// once a scale outside the range of the block products asks for it.  Work
// memory of the search.
struct DistanceLogs {
    WorkBuffer<double> distance;
    std::optional<WorkBuffer<double>> logDistance;
    int count = 0;
    double realCount = 0.0, sumLog = 0.0, nearest = 0.0, farthest = 0.0;

    DistanceLogs(const uCSample& sample, double t)
        : distance(static_cast<std::size_t>(sample.m_nCount)), count(sample.m_nCount),
          realCount(sample.m_realCount), nearest(sample.m_min - t), farthest(sample.m_max - t) {
        const auto n = static_cast<std::size_t>(count);
        for (std::size_t i = 0; i < n; ++i)
            distance[i] = sample.m_pValues[i] - t;
        if (nearest >= 1.0 / kFactorLimit && farthest <= kFactorLimit) {
            sumLog = SumLogShifted(distance.data(), count, 0.0);
        } else {
            TakeLogs();
            sumLog = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                sumLog += (*logDistance)[i];
        }
    }

    void TakeLogs() {
        if (logDistance) return;
        logDistance.emplace(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            (*logDistance)[i] = distance[i] > 0.0 ? std::log(distance[i]) : 0.0;
    }
};

// MeanLogsAt(sample, t, b) of the scale search from the distances d.
// Inside the range (every z above 1e-90, 1 + z below 1e98, x - t + b within
// [2^-60, 2^60]) no logarithm is floored: G is the mean of ln(x - t) less ln
// b, H that of ln(x - t + b) less ln b by SumLogShifted, A = G - H and C =
// -H, the same to rounding.  Elsewhere value by value as MeanLogsAt, ln z
// taken as ln(x - t) - ln b.
MeanLogs MeanLogsOfScale(DistanceLogs& d, double b) {
    const double lnB = std::log(b);
    const double n = d.realCount;
    if (d.nearest / b > 1e-90 && 1.0 + d.farthest / b < 1e98 && d.nearest + b >= 1.0 / kFactorLimit &&
        d.farthest + b <= kFactorLimit) {
        const double shifted = static_cast<double>(d.count) * lnB;
        const double sg = d.sumLog - shifted;
        const double sh = SumLogShifted(d.distance.data(), d.count, b) - shifted;
        return MeanLogs{(sg - sh) / n, -sh / n, sg / n, sh / n};
    }
    d.TakeLogs();
    MeanLogSums sums;
    for (int i = 0; i < d.count; ++i) {
        const double distance = d.distance[static_cast<std::size_t>(i)];
        const double z = distance / b;
        sums.Add(z, distance > 0.0 ? (*d.logDistance)[static_cast<std::size_t>(i)] - lnB : -kExpLimit);
    }
    return sums.Means(n);
}

// The estimated shapes at these mean logarithms: both by the beta
// equations, one with the other given.  False when there is no solution.
bool FitShapes(const MeanLogs& m, bool e1, bool e2, double* a1, double* a2) {
    if (e1 && e2) return BetaShapesMle(a1, a2, m.A, m.C) == 0;
    if (e1) return PowerShapeSolve(a1, *a2, m.A) == 0;
    if (e2) return PowerShapeSolve(a2, *a1, m.C) == 0;
    return true;
}

// The check of a fit at (t, b) with the shapes a1, a2.
int CheckShapes(const uCSample& sample, double t, double b, double a1, double a2, double lnB) {
    // A model without data (typed) has no extreme observations to test, and
    // counts as 10 values for the probability next to the ends.
    double n = 10.0;
    std::optional<double> b1, bn;
    if (sample.m_nCount > 0) {
        const double z1 = (sample.m_min - t) / b, zn = (sample.m_max - t) / b;
        n = sample.m_realCount;
        b1 = EndGapLog(z1 / (1.0 + z1), 1.0);
        bn = EndGapLog(1.0 / (1.0 + zn), 1.0);
    }
    // Y = z/(1 + z) is told from 0 down to the spacing of doubles at the
    // location (and 1e-99, the reach the fits have always been checked with;
    // the density and F are taken as they are below it), and 1 - Y = 1/(1 +
    // z) from 0 down to 1/(1 + zmax), zmax the largest z a double holds: probability beyond 1e99 is
    // computed as any other (the quantiles there are their true values).
    const double zMax = (std::numeric_limits<double>::max() - std::max(t, 0.0)) / std::max(b, 1.0);
    return BetaTailCheck(a1, a2, lnB, b1, bn, n, EndReach(t, b, kTinyPositive),
                         std::max(std::numeric_limits<double>::min(), 1.0 / (1.0 + zMax)),
                         FitResult::NumericallyDifficult);
}

// The data lie too far above the location for the scale.
bool TooFarAbove(const uCSample& sample, double t, double b) {
    return sample.m_max - t > kOverflow * std::min(b, 1.0);
}

} // namespace

// ---------------------------------------------------------------- uCF_Pearson_6

uCF_Pearson_6::uCF_Pearson_6() : uCLocationFamily(FamilyCode::PearsonVI, kLayout) {}

std::unique_ptr<uCModel> uCF_Pearson_6::NewModel() {
    return std::make_unique<uCF_Pearson_6>();
}

void uCF_Pearson_6::ParameterInfo(int* count, ParameterDescriptor descriptors[]) const {
    uCLocationFamily::ParameterInfo(count, descriptors);
    if (GetEngineSettings().highPrecision) {
        descriptors[0].options = Option::GivenOrEstimated;
        descriptors[1].options = Option::GivenOrEstimated;
    }
}

void uCF_Pearson_6::UpdateConstants() {
    const double beta = Scale(), a1 = Shape1(), a2 = Shape2();
    m_logB = LogBetaFunction(a1, a2);
    m_shapeOne = a1 == 1.0;
    m_c2 = a2 + 1.0;
    if (!m_shapeOne) {
        m_c1 = a1 - 1.0;
        m_densityAtLocation = a1 < 1.0 ? kOverflow : 0.0;
        m_c0 = -m_logB - std::log(beta);
    } else {
        m_c1 = std::log(a2) - std::log(beta);
        m_c2 = -m_c2;
    }
}

double uCF_Pearson_6::Density(double x) const {
    // Down to the subnormals in either tail, through the logarithms: ln y =
    // ln d - ln s - ln(1 + z) where y = z/(1 + z) leaves the normal doubles
    // (a distance below 1e-99 from the location is taken as it is: 1.2e-149
    // at z = 1e-150, shapes 2 and 3), ln(1/(1 + z)) = -ln(1 + z) where that
    // does (z beyond 4.5e307).
    const double d = x - Location();
    const double z = d / Scale();
    if (std::isnan(z) || z < 0.0) return 0.0;
    if (m_shapeOne) return DensityThroughLog(m_c2 * std::log1p(z) + m_c1);
    if (!(d > 0.0)) return m_densityAtLocation;
    const double c = 1.0 / (1.0 + z), y = z * c;
    const double logC = c >= kSmallestNormal ? std::log(c) : -std::log1p(z);
    const double logY = y >= kSmallestNormal ? std::log(y) : DistanceLogOver(d, Scale()) + logC;
    return DensityThroughLog(m_c1 * logY + m_c2 * logC + m_c0);
}

double uCF_Pearson_6::Distribution(double x) const {
    const double z = (x - Location()) / Scale();
    // z/(z + 1) rounds to 1 for a large z; 1/(z + 1) keeps the upper tail.
    // At x = +infinity (the upper percentile beyond the doubles) z/(z + 1)
    // would be NaN: F is 1 there.
    if (std::isinf(z)) return z > 0.0 ? 1.0 : 0.0;
    return z > 0.0 ? IncompleteBetaOfPair(z / (z + 1.0), 1.0 / (z + 1.0), Shape1(), Shape2(), m_logB) : 0.0;
}

double uCF_Pearson_6::DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const {
    const double gamma = Location(), beta = Scale(), a1 = Shape1(), a2 = Shape2();
    const double ln1 = std::log(a1), ln2 = std::log(a2);
    // The pairs (z/(z + 1), 1/(z + 1)) first, then the data-set form, which
    // gives each the bits IncompleteBetaOfPair gives it alone; at or below
    // the location F is 0, the pair (0, 1) giving it.
    WorkBuffer<double> y(static_cast<std::size_t>(sample.m_nCount));
    int w = 0;
    ForEachSampleValue(sample, distinctOnly, [&](int, double x) {
        const double z = (x - gamma) / beta;
        const bool above = z > 0.0;
        out[w] = above ? z / (z + 1.0) : 0.0;
        y[static_cast<std::size_t>(w)] = above ? 1.0 / (z + 1.0) : 1.0;
        ++w;
    });
    IncompleteBetaOfPairMany(out, y.data(), w, a1, a2, m_logB, ln1, ln2, out);
    return 0.0;
}

double uCF_Pearson_6::Survival(double x) const {
    const double z = (x - Location()) / Scale();
    // 1/(z + 1) rounds to 1 for a tiny z; z/(z + 1) keeps the digits there.
    if (std::isinf(z)) return z > 0.0 ? 0.0 : 1.0;
    return z > 0.0 ? IncompleteBetaOfPair(1.0 / (z + 1.0), z / (z + 1.0), Shape2(), Shape1(), m_logB) : 1.0;
}

double uCF_Pearson_6::QuantileFrom(double p, double* start, bool upper) const {
    // p is the upper-tail probability when upper is set.
    // The ends from p itself: 1 - p rounds a tiny upper p to 1.
    if (upper ? p >= 1.0 : p <= 0.0) return Location();
    if (upper ? !(p > 0.0) : p >= 1.0) return kUnbounded;
    const InverseBetaResult r =
        upper ? InverseIncompleteBetaChecked(p, Shape2(), Shape1(), m_logB, 1.0 - *start)
              : InverseIncompleteBetaChecked(p, Shape1(), Shape2(), m_logB, *start);
    // y = z/(z + 1) and 1 - y = 1/(z + 1), each to its own relative accuracy.
    const double y = upper ? r.complement : r.x, y1 = upper ? r.x : r.complement;
    // The true value rounded: infinity where 1/(z + 1) is 0.
    const double z = y / y1;
    *start = y;
    return Location() + Scale() * z;
}

double uCF_Pearson_6::Quantile(double p) const {
    double start = p;
    return QuantileFrom(p, &start);
}

double uCF_Pearson_6::UpperQuantile(double p) const {
    if (p >= 1.0) return Location();
    if (p <= 0.0) return kUnbounded;
    double start = 0.0;
    return QuantileFrom(p, &start, true);
}

// Each from its own start, as Quantile takes it, so that one percentile has
// one value whichever form asks (a search started from the previous result
// ends elsewhere within its tolerance).
double uCF_Pearson_6::QuantileVector(const double p[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = Quantile(p[i]);
    return 0.0;
}

double uCF_Pearson_6::UpperQuantileVector(const double p[], double out[], int n) const {
    for (int i = 0; i < n; ++i)
        out[i] = UpperQuantile(p[i]);
    return 0.0;
}

double uCF_Pearson_6::QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                                   int distinctOnly) const {
    const double rn = 1.0 / sample.m_realCount;
    double start = 0.5 * rn;
    int k = 0;
    ForEachSampleValue(sample, distinctOnly,
                       [&](int j, double) { out[k++] = QuantileFrom(PlottingPosition(j, rn), &start); });
    return 0.0;
}

int uCF_Pearson_6::MomentExists(int k) const {
    return k == 0 || k < Shape2() ? 1 : 0;
}

void uCF_Pearson_6::Moments(int flags[4], double values[4]) const {
    for (int i = 0; i < 4; ++i) {
        flags[i] = kMomentNone;
        values[i] = 0.0;
    }
    const double gamma = Location(), beta = Scale(), a1 = Shape1(), a2 = Shape2();
    if (a2 <= 1.0) return;
    const double a = std::log(a2 - 1.0), lb = std::log(beta), la1 = std::log(a1);
    flags[0] = kMomentUnavailable;
    const double d = la1 + lb - a;
    if (d < -kExpLimit) {
        flags[0] = kMomentGiven;
        values[0] = gamma;
    } else if (d < kExpLimit) {
        const double v = std::exp(d);
        if (kOverflow - std::max(gamma, 0.0) > v) {
            flags[0] = kMomentGiven;
            values[0] = gamma + v;
        }
    }
    if (a2 <= 2.0) return;
    const double e = std::log(a2 - 2.0), s = a1 + a2 - 1.0, ls = std::log(s);
    flags[1] = kMomentUnavailable;
    const double o = ls + la1 + 2.0 * lb - 2.0 * a - e;
    if (std::fabs(o) < kExpLimit) {
        flags[1] = kMomentGiven;
        values[1] = std::exp(o);
    }
    if (a2 <= 3.0) return;
    const double r = std::log(a2 - 3.0);
    flags[2] = kMomentUnavailable;
    const double w = std::log(s + a1) + std::log(2.0) + e / 2.0 - r - (ls + la1) / 2.0;
    if (std::fabs(w) < kExpLimit) {
        flags[2] = kMomentGiven;
        values[2] = std::exp(w);
    }
    if (a2 <= 4.0) return;
    const double q = std::log(a2 - 4.0);
    flags[3] = kMomentUnavailable;
    const double G = std::log(3.0) + std::log(2.0) + e + 2.0 * a - r - q - ls - la1;
    if (G >= kExpLimit) return;
    const double H = G > -kExpLimit ? std::exp(G) : 0.0;
    const double Jl = std::log(a2 + 5.0) + e + std::log(3.0) - r - q;
    const double J = Jl > -kExpLimit ? std::exp(Jl) : 0.0;
    if (kOverflow - H > J) {
        flags[3] = kMomentGiven;
        values[3] = H + J - 3.0;
    }
}

void uCF_Pearson_6::DensityShape(int* count, DensityPiece pieces[]) const {
    const double a1 = Shape1(), a2 = Shape2();
    if (a1 == 1.0) {
        const double gamma = Location();
        pieces[0] = DensityPiece{-kUnbounded, gamma, 0.0, 0, 1, kPieceZero};
        pieces[1] = DensityPiece{gamma, kUnbounded, a2 / Scale(), 1, 0, kPieceDecreasing};
        *count = 2;
        return;
    }
    DensityShapeByShape(a1, Location() + (a1 - 1.0) * Scale() / (a2 + 1.0), count, pieces);
}

void uCF_Pearson_6::GenerateVariates(int n, double out[], int stream) const {
    const double lb = std::log(Scale());
    // Gamma variates that are exactly 0 (a shape so small that they underflow)
    // are drawn again, and so is a variate of 1e99 or more in size; a ratio
    // below exp(-227.96) is kept as it is (a data set holds the value).  Every gamma
    // draw counts against the variate's budget of 2 kRedrawCap; once a
    // variate has spent it, the rest get one pair each.
    int budget = 2 * kRedrawCap;
    bool allDrawn = true;
    for (int i = 0; i < n; ++i) {
        int used = 0;
        const auto positiveGamma = [&](double shape) {
            double g = 0.0;
            while (g == 0.0 && used < budget) {
                g = RandGamma(shape, stream);
                ++used;
            }
            return g;
        };
        double c = 0.0;
        bool drawn = false;
        while (!drawn && used < budget) {
            const double g1 = positiveGamma(Shape1());
            const double g2 = g1 == 0.0 ? 0.0 : positiveGamma(Shape2());
            if (g1 == 0.0 || g2 == 0.0) break;
            c = std::log(g1) + lb - std::log(g2);
            drawn = InDataRange(Location() + std::exp(c));
        }
        if (!drawn) {
            allDrawn = false;
            budget = 2;
            c = std::isnan(c) ? 0.0 : std::clamp(c, -kExpLimit, kExpLimit);
        }
        out[i] = ToDataRange(Location() + std::exp(c));
    }
    if (!allDrawn) ReportVariateFailure();
}

void uCF_Pearson_6::LogLikelihood(const uCSample& sample) {
    const MeanLogs m = MeanLogsAt(sample, Location(), Scale());
    const double a1 = Shape1(), a2 = Shape2();
    SetMeanLogLikelihood((a1 - 1.0) * m.G - (a1 + a2) * m.H - std::log(Scale()) - m_logB);
}

int uCF_Pearson_6::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                      ParameterInterval intervals[], int methods[],
                                      CovarianceMatrix* covariance, double level) const {
    const int mask = StoredParameterMask(*this);
    if (mask != 0 && (mask & (ParamBit::Third | ParamBit::Fourth)) == 0) return IntervalResult::NotAvailable;
    return uCLocationFamily::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
}

int uCF_Pearson_6::FillIntervals(IntervalFrame& f) const {
    if (f.estimated & ParamBit::Second) f.kinds[1] = kIntervalAssumed;
    BetaTypeShapeCovariance(Shape1(), Shape2(), f.n, f.estimated, 2, f.methods, &f.covariance);
    return IntervalResult::Done;
}

int uCF_Pearson_6::CheckFit(const uCSample& sample) const {
    return CheckShapes(sample, Location(), Scale(), Shape1(), Shape2(), m_logB);
}

int uCF_Pearson_6::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    return uCLocationFamily::Estimate(sample, status, values);
}

int uCF_Pearson_6::FitAtLocation(const uCSample& sample, const int status[], const double values[]) {
    const double t = values[0];
    double beta = values[1], a1 = values[2], a2 = values[3];
    const bool scaleEstimated = status[1] == kStatusEstimate, e1 = status[2] == kStatusEstimate,
               e2 = status[3] == kStatusEstimate;
    // A value on the location: the density there is infinite for a shape #1
    // below 1 and 0 above it, so the likelihood has no maximum in that shape
    // (ln z of 0 is no double; it is not replaced by a stand-in).
    if (e1 && sample.m_nCount > 0 && !(sample.m_min > t))
        return Refuse(FitResult::NotEstimableData, kValueOnLocationReason);
    if (scaleEstimated) {
        // Only the search can estimate the scale.
        if (!GetEngineSettings().highPrecision) return FitResult::NotEstimableData;
        DistanceLogs logs(sample, t);
        // The negated mean log-likelihood of the shape fit at each scale.
        const SearchObjective objective = [&](double b) -> std::optional<double> {
            if (TooFarAbove(sample, t, b)) return kFailedTrial * b;
            const MeanLogs m = MeanLogsOfScale(logs, b);
            double s1 = a1, s2 = a2;
            if (!FitShapes(m, e1, e2, &s1, &s2)) return kFailedTrial * b;
            const double lnB = LogBetaFunction(s1, s2);
            if (CheckShapes(sample, t, b, s1, s2, lnB) != FitResult::Fitted) return kFailedTrial * b;
            return -((s1 - 1.0) * m.G - (s1 + s2) * m.H - std::log(b) - lnB);
        };
        const double hi = std::max(35.0 * (sample.m_max - sample.m_min), 10.0);
        if (GoldenSectionMinimize(0.001, hi, kScaleTolerance, objective, &beta) != 0)
            return FitResult::NotEstimable;
    }
    if (TooFarAbove(sample, t, beta)) return FitResult::NotEstimableData;
    if (!FitShapes(MeanLogsAt(sample, t, beta, &FitLogsKit::Kept()), e1, e2, &a1, &a2))
        return FitResult::NotEstimableData;
    StoreParameter(0, status[0], t);
    StoreParameter(1, scaleEstimated ? kStatusML : status[1], beta);
    StoreParameter(2, e1 ? kStatusML : status[2], a1);
    StoreParameter(3, e2 ? kStatusML : status[3], a2);
    FitLogsKit::Keep(*this, sample);
    return FitResult::Fitted;
}

int uCF_Pearson_6::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    // Only the logarithms this fit leaves count.  F at every value; Y and
    // 1 - Y take their logarithms from the fit's ln z and ln(1 + z) where it
    // left them (F replaces Y there).
    return FitLogsKit::MeasuredFit(
        *this, sample, [&] { return uCLocationFamily::EstimateGivenLocation(sample, status, values); },
        [&](double* y) {
            const auto n = static_cast<std::size_t>(sample.m_nCount);
            // Far out, 1 - Y as the data-set forms take it (1 minus the Y
            // held) keeps fewer digits than 1/(1 + z): there (1 - Y below
            // 1e-6) the pair of both, 1/(1 + z) formed anew (correctly
            // rounded steps, the same bits on both paths, where the
            // exponential of the lanes' logarithm was not).
            constexpr double kFarOut = -13.815510557964274; // ln 1e-6
            std::vector<std::size_t> far;
            for (std::size_t i = 0; i < n; ++i)
                if (y[2 * n + i] < kFarOut) far.push_back(i);
            std::vector<double> pairF(far.size());
            for (std::size_t k = 0; k < far.size(); ++k) {
                const std::size_t i = far[k];
                const double z = (sample.m_pValues[i] - Location()) / Scale();
                pairF[k] = IncompleteBetaOfPair(y[i], 1.0 / (1.0 + z), Shape1(), Shape2(), m_logB);
            }
            IncompleteBetaFromLogsMany(y, y + n, y + 2 * n, sample.m_nCount, Shape1(), Shape2(), m_logB,
                                       std::log(Shape1()), std::log(Shape2()));
            for (std::size_t k = 0; k < far.size(); ++k)
                y[far[k]] = pairF[k];
            SetADStatistic(AdStatisticFromF(sample, y));
        });
}

int uCF_Pearson_6::SearchLocation(const uCSample& sample, int[], double[], int st[], double v[],
                                  double* location) {
    const double x1 = sample.m_min, range = sample.m_max - x1;
    // A gap of 0.00125 X(1) beyond the data's whole range (positive data far
    // from zero) would try no location near the data: the gap is then a
    // share of the range.
    const double hi = x1 - kLocationOffset * (FarAboveZero(sample, kLocationOffset) ? range : std::fabs(x1));
    double lo = hi - range;
    if (lo < 0.0 && x1 > 0.0) lo = 0.0;
    // The trial fits take the location as given and fit the rest as asked.
    const int trialStatus[kMaxParameters] = {kStatusKnown, st[1], st[2], st[3]};
    const double penaltyScale = st[1] != kStatusEstimate ? v[1] : 1.0;
    const SearchObjective objective = [&](double t) -> std::optional<double> {
        const double trialValues[kMaxParameters] = {t, v[1], v[2], v[3]};
        double fit = 0.0;
        if (EvaluateTrialFit(sample, FamilyCode::PearsonVI, trialStatus, trialValues, &fit) != 0)
            return kFailedTrial * penaltyScale - std::fabs(t);
        return fit;
    };
    double best = 0.0, bestValue = 0.0;
    int evaluations = 0;
    if (GoldenSectionMinimize(lo, hi, kLocationTolerance, objective, &best, &evaluations, &bestValue,
                              SpeculationFor(sample)) != 0)
        return FitResult::NotEstimable;
    // A² that no location in the bracket changes: none is estimated.
    if (evaluations == 2 && FlatOverBracket(lo, hi, kLocationTolerance, objective, bestValue))
        return FitResult::NotEstimable;
    // Positive data: the location 0 when it fits better.
    if (x1 > 0.0) {
        const std::optional<double> atZero = objective(0.0);
        if (atZero && *atZero < bestValue) best = 0.0;
    }
    *location = best;
    return FitResult::Fitted;
}

// ---------------------------------------------------------------- uCF_F

namespace {

double ToDegreesOfFreedom(double shape) {
    return std::floor(2.0 * shape + 0.5);
}
double ToShape(double degreesOfFreedom) {
    return degreesOfFreedom / 2.0;
}
constexpr StoredParameterDef kFStored[] = {
    {kNameLocation}, {kNameScale}, {kNameDegreesOfFreedom1}, {kNameDegreesOfFreedom2}};
constexpr UserParameterDef kFUser[] = {
    {{kNameDegreesOfFreedom1, Domain::IntegerPositive, Option::Given}, 2, &ToDegreesOfFreedom, &ToShape},
    {{kNameDegreesOfFreedom2, Domain::IntegerPositive, Option::Given}, 3, &ToDegreesOfFreedom, &ToShape}};
constexpr FixedParameterDef kFFixed[] = {{0, kStatusKnown, 0.0}};
constexpr ParameterLayout kFLayout{kFStored, kFUser, kFFixed};

} // namespace

uCF_F::uCF_F() {
    SetFamily(FamilyCode::F, kFLayout);
    m_bMarkLocation = false;
}

std::unique_ptr<uCModel> uCF_F::NewModel() {
    return std::make_unique<uCF_F>();
}

void uCF_F::ParameterInfo(int* count, ParameterDescriptor descriptors[]) const {
    uCFamilyModel::ParameterInfo(count, descriptors);
}

bool uCF_F::AcceptsStoredParameters(const int status[], const double values[]) const {
    return values[0] == 0.0 && uCF_Pearson_6::AcceptsStoredParameters(status, values);
}

int uCF_F::Estimate(const uCSample& sample, int status[], double values[]) {
    if (status[0] == kStatusEstimate || status[1] == kStatusEstimate) return FitResult::NotEstimableData;
    const double nu1 = values[0], nu2 = values[1];
    if (!IsValidScale(nu1) || !IsValidScale(nu2)) return FitResult::Inconsistent;
    const double a1 = nu1 / 2.0, a2 = nu2 / 2.0;
    StoreParameter(0, kStatusKnown, 0.0);
    StoreParameter(1, kStatusKnown, a2 / a1);
    StoreParameter(2, status[0], a1);
    StoreParameter(3, status[1], a2);
    UpdateConstants();
    return CheckFit(sample);
}

int uCF_F::ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                              int methods[], CovarianceMatrix* covariance, double level) const {
    const int r =
        uCF_Pearson_6::ParameterIntervals(sample, count, kinds, intervals, methods, covariance, level);
    if (r != IntervalResult::Done) return r;
    *count = 2;
    for (int i = 0; i < 2; ++i) {
        kinds[i] = kinds[i + 2];
        intervals[i] = intervals[i + 2];
        methods[i] = methods[i + 2];
        for (int j = 0; j < 2; ++j)
            covariance->v[i][j] = covariance->v[i + 2][j + 2];
    }
    return IntervalResult::Done;
}

} // namespace kv
