#include "families/LocationFamily.h"

#include <algorithm>
#include <cmath>

#include "core/EngineContext.h"
#include "core/LocationSearch.h"
#include "core/Solvers.h"
#include "core/fast/LogDistances.h"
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

double uCLocationFamily::MeanLogDistance(const uCSample& sample, double gamma) {
    // The kept logarithms' sum, a distance at or below 0 counting as
    // -227.95592 as DistanceLog counts it.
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
    // A refusal of the family's check is told by the check's own cause
    // where the family names one, on every road that tells of the fit.
    const int checked = CheckFit(sample);
    if (checked != FitResult::Fitted) Refuse(checked, CheckFitCause(sample));
    return checked;
}

int uCLocationFamily::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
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
            // A failed search is told as such, not by what one of its trial
            // locations met.
            if (SearchLocation(sample, status, values, st, v, &location) != FitResult::Fitted) {
                ClearRefusal();
                return FitResult::NotEstimable;
            }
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
    ClearRefusal(); // what the location's trials met; the fit below speaks for itself
    const int fitted = FitWithConstants(sample, st, v);
    const int result = RefuseBeyondTheData(*this, sample, fitted);
    // A fit refused for estimating more than the data hold is not told by
    // the cause its check gave.
    if (result != fitted) ClearRefusal();
    if (result != FitResult::Fitted && result != FitResult::NumericallyDifficult) return result;

    FittedUserValues(values);
    return result;
}

int uCLocationFamily::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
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
