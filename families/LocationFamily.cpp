#include "families/LocationFamily.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Solvers.h"
#include "core/fast/LogMany.h"
#include "core/fast/ThreadCaches.h"
#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"

namespace kv {

bool uCLocationFamily::AcceptsParameter(int, double value) const {
    return IsValidScale(value);
}

bool uCLocationFamily::AcceptsStoredParameters(const int[], const double values[]) const {
    if (!IsValidLocation(values[0])) return false;
    for (int i = 1; i < StoredCount(); ++i)
        if (!AcceptsParameter(i, values[i])) return false;
    return true;
}

namespace {

// The logarithms of the distances from a location, and their floored sum,
// kept per thread for the location and the values they were taken for.
struct KeptLogDistances {
    std::vector<double> values, logs;
    double gamma = 0.0;
    double flooredSum = 0.0;
};

const KeptLogDistances& KeepLogDistances(const uCSample& sample, double gamma) {
    KeptLogDistances& kept = PerThread<KeptLogDistances>();
    const double* x = sample.m_pValues;
    const int n = std::max(sample.m_nCount, 0);
    const auto size = static_cast<std::size_t>(n);
    if (kept.gamma == gamma && kept.values.size() == size &&
        std::equal(kept.values.begin(), kept.values.end(), x))
        return kept;
    kept.values.resize(size);
    kept.logs.resize(size);
    kept.gamma = gamma;
    // A block at a time, while it is at hand: the positive finite distances
    // together through LogMany, the rest (-inf, NaN, a distance that
    // overflowed) with std::log, then the sum of the logarithms in order,
    // a distance at or below 1e-99 counting as -kExpLimit.  The sum waits
    // on each addition in turn: the next block's distances are formed
    // alongside it.
    const auto usable = [](double d) { return d > 0.0 && d <= std::numeric_limits<double>::max(); };
    constexpr int kBlock = 512;
    double* values = kept.values.data();
    double* logs = kept.logs.data();
    // Copies value i and places its distance where its logarithm goes when
    // usable (1 otherwise), clearing allUsable when not.
    const auto prepare = [&](int i, bool& allUsable) {
        values[i] = x[i];
        const double d = x[i] - gamma;
        const bool ok = usable(d);
        logs[i] = ok ? d : 1.0;
        allUsable &= ok;
    };
    bool allUsable = true;
    for (int i = 0; i < std::min(n, kBlock); ++i)
        prepare(i, allUsable);
    double sum = 0.0;
    for (int start = 0; start < n; start += kBlock) {
        const int end = std::min(n, start + kBlock);
        LogMany(logs + start, logs + start, end - start);
        if (!allUsable)
            for (int i = start; i < end; ++i)
                if (const double d = x[i] - gamma; !usable(d)) logs[i] = std::log(d);
        const int next = end, nextEnd = std::min(n, end + kBlock);
        bool nextUsable = true;
        for (int i = start; i < end; ++i) {
            sum += x[i] - gamma > kTinyPositive ? logs[i] : -kExpLimit;
            if (const int j = next + (i - start); j < nextEnd) prepare(j, nextUsable);
        }
        allUsable = nextUsable;
    }
    kept.flooredSum = sum;
    return kept;
}

} // namespace

double uCLocationFamily::MeanLogDistance(const uCSample& sample, double gamma) {
    // The kept logarithms' sum, floored as FlooredLog floors them.
    return KeepLogDistances(sample, gamma).flooredSum / sample.m_realCount;
}

const double* uCLocationFamily::LogDistances(const uCSample& sample, double gamma) {
    return KeepLogDistances(sample, gamma).logs.data();
}

int uCLocationFamily::SearchLocation(const uCSample& sample, int status[], double values[], int[], double[],
                                     double* location) {
    return LocationParameterSearch(sample, GetFamilyCode(), location, status, values) == 0
               ? FitResult::Fitted
               : FitResult::NotEstimable;
}

int uCLocationFamily::QuickLocation(const uCSample& sample, double* location) const {
    return LocationFromExtremes(&sample, location) == 0 ? FitResult::Fitted : FitResult::NotEstimable;
}

int uCLocationFamily::CheckFit(const uCSample&) const {
    return FitResult::Fitted;
}

int uCLocationFamily::TakeParameters(const int status[], const double values[], int st[], double v[]) const {
    UserToStored(status, values, st, v);
    if (st[0] != kStatusEstimate && !IsValidLocation(v[0])) return FitResult::Inconsistent;
    for (int i = 1; i < StoredCount(); ++i)
        if (st[i] != kStatusEstimate && !AcceptsParameter(i, v[i])) return FitResult::Inconsistent;
    return FitResult::Fitted;
}

int uCLocationFamily::FitWithConstants(const uCSample& sample, const int st[], const double v[]) {
    if (!sample.HasObservations()) return FitResult::NotEstimableData;
    // A location above an observation leaves no model that could give it.
    if (v[0] > sample.m_min) return FitResult::Inconsistent;
    if (const int r = FitAtLocation(sample, st, v); r != FitResult::Fitted) return r;
    // Data far out in the number range can leave an estimate beyond what a
    // model holds (a scale above 1e99): no fit rather than one a save could
    // not load back.
    int fittedStatus[kMaxParameters] = {};
    double fitted[kMaxParameters] = {};
    for (int i = 0; i < StoredCount(); ++i) {
        fittedStatus[i] = Status(i);
        fitted[i] = Value(i);
    }
    if (!AcceptsStoredParameters(fittedStatus, fitted)) return FitResult::NotEstimableData;
    UpdateConstants();
    return CheckFit(sample);
}

int uCLocationFamily::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    if (const int r = TakeParameters(status, values, st, v); r != FitResult::Fitted) return r;
    if (st[0] != kStatusEstimate) {
        // The observations must all lie above a given lower bound.
        if (!(v[0] < sample.m_min)) return FitResult::Inconsistent;
    } else {
        double location = 0.0;
        int locationStatus;
        if (GetEngineSettings().highPrecision) {
            if (SearchLocation(sample, status, values, st, v, &location) != FitResult::Fitted)
                return FitResult::NotEstimable;
            if (RoundsSmallSearchedLocation() && sample.m_min > 0.0 && location < kZeroLocationBelow)
                location = 0.0;
            locationStatus = kStatusOPT;
        } else {
            if (QuickLocation(sample, &location) != FitResult::Fitted) return FitResult::NotEstimable;
            locationStatus = QuickLocationStatus();
        }
        // The quick order-statistic estimate stays in the model only; the
        // search's and the maximum-likelihood status reach the caller too.
        if (locationStatus != kStatusQuantile) status[0] = locationStatus;
        st[0] = locationStatus;
        v[0] = location;
    }
    const int result = RefuseBeyondTheData(*this, sample, FitWithConstants(sample, st, v));
    if (result != FitResult::Fitted && result != FitResult::NumericallyDifficult) return result;

    FittedUserValues(values);
    return result;
}

int uCLocationFamily::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    if (!IsValidLocation(values[0])) return FitResult::Inconsistent;
    if (const int r = TakeParameters(status, values, st, v); r != FitResult::Fitted) return r;
    if (st[0] == kStatusEstimate) st[0] = QuickLocationStatus();
    return FitWithConstants(sample, st, v);
}

void uCLocationFamily::UnimodalDensityShape(double mode, int* count, DensityPiece pieces[]) const {
    const double gamma = Location();
    const double peak = Density(mode);
    pieces[0] = DensityPiece{-kUnbounded, gamma, 0.0, 0, 1, kPieceZero};
    pieces[1] = DensityPiece{gamma, mode, peak, 1, 1, kPieceIncreasing};
    pieces[2] = DensityPiece{mode, kUnbounded, peak, 1, 0, kPieceDecreasing};
    *count = 3;
}

void uCLocationFamily::DensityShapeByShape(double shape, double mode, int* count,
                                           DensityPiece pieces[]) const {
    if (shape > 1.0) {
        UnimodalDensityShape(mode, count, pieces);
        return;
    }
    const double gamma = Location();
    pieces[0] = DensityPiece{-kUnbounded, gamma, 0.0, 0, 1, kPieceZero};
    if (shape < 1.0)
        pieces[1] = DensityPiece{gamma, kUnbounded, kUnbounded, 0, 0, kPieceDecreasingFromInfinity};
    else
        pieces[1] = DensityPiece{gamma, kUnbounded, 1.0 / Value(1), 1, 0, kPieceDecreasing};
    *count = 2;
}

void uCLocationFamily::Support(SupportRange* out) const {
    out->lower = Location();
    out->upper = kUnbounded;
    out->lowerIncluded = 0;
    out->upperIncluded = 0;
}

int uCLocationFamily::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                         ParameterInterval intervals[], int methods[],
                                         CovarianceMatrix* covariance, double level) const {
    return IntervalsForMask(sample, StoredParameterMask(*this), count, kinds, intervals, methods, covariance,
                            level);
}

int uCLocationFamily::IntervalsForMask(const uCSample& sample, int mask, int* count, int kinds[],
                                       ParameterInterval intervals[], int methods[],
                                       CovarianceMatrix* covariance, double level) const {
    // An estimated location is an assumed value, without an interval.
    if (mask == ParamBit::First) return IntervalResult::NotAvailable;
    return RunIntervalFrame(*this, sample, mask, count, kinds, intervals, methods, covariance, level,
                            [&](IntervalFrame& frame) {
                                if (mask & ParamBit::First) kinds[0] = kIntervalAssumed;
                                return FillIntervals(frame);
                            });
}

int uCLocationFamily::FillIntervals(IntervalFrame&) const {
    return IntervalResult::NotAvailable;
}

void uCLocationFamily::StoreFitted(const int status[], double location,
                                   std::initializer_list<double> fitted) {
    StoreParameter(0, status[0], location);
    int i = 1;
    for (double value : fitted) {
        if (i >= kMaxParameters) break;
        StoreParameter(i, status[i] == kStatusEstimate ? kStatusML : status[i], value);
        ++i;
    }
}

int uCLocationFamily::AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::AndersonDarling, n, table, CriticalValueShape());
}

int uCLocationFamily::KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::KolmogorovSmirnov, n, table, CriticalValueShape());
}

} // namespace kv
