/*
 * Gives families on the whole line their common support, density shape and table lookups, and
 * those with only a location and a scale their fitting and interval steps. TakeGivenParameters
 * checks and records what is given before a family solves for the rest, and FinishEstimate then
 * stores the solved pair. The statuses recorded on the way later decide which parameters
 * ParameterIntervals covers.
 */
#include "families/UnboundedFamily.h"

#include "families/CriticalValueKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

void uCUnboundedFamily::Support(SupportRange* out) const {
    *out = SupportRange{-kUnbounded, kUnbounded, 0, 0};
}

void uCUnboundedFamily::DensityShape(int* count, DensityPiece pieces[]) const {
    const double mode = Mode();
    const double peak = PeakDensity();
    // The two flags say whether each end belongs to the piece: the unbounded ends do not, while
    // the mode belongs to both pieces.
    pieces[0] = DensityPiece{-kUnbounded, mode, peak, 0, 1, kPieceIncreasing};
    pieces[1] = DensityPiece{mode, kUnbounded, peak, 1, 0, kPieceDecreasing};
    *count = 2;
}

int uCUnboundedFamily::EstimateGivenLocation(const uCSample&, int[], double[]) {
    return FitResult::Fitted;
}

int uCUnboundedFamily::AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::AndersonDarling, n, table);
}

int uCUnboundedFamily::KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::KolmogorovSmirnov, n, table);
}

bool uCLocationScaleFamily::AcceptsStoredParameters(const int[], const double values[]) const {
    return IsValidLocation(values[0]) && IsValidScale(values[1]);
}

int uCLocationScaleFamily::TakeGivenParameters(const int status[], const double values[]) {
    // Both checks precede the first store, so a valid location with a scale of 0 leaves the model
    // unchanged.
    if (status[0] != kStatusEstimate && !IsValidLocation(values[0])) return FitResult::Inconsistent;
    if (status[1] != kStatusEstimate && !IsValidScale(values[1])) return FitResult::Inconsistent;
    for (int i = 0; i < 2; ++i) {
        if (status[i] != kStatusEstimate)
            StoreParameter(i, status[i], values[i]);
        else
            StoreParameter(i, kStatusML, Value(i));
    }
    return FitResult::Fitted;
}

void uCLocationScaleFamily::FinishEstimate(double location, double scale, double values[]) {
    // Passing the current status back keeps what TakeGivenParameters recorded.
    StoreParameter(0, Status(0), location);
    StoreParameter(1, Status(1), scale);
    // Must follow both stores, as the constants are computed from the stored parameters.
    UpdateConstants();
    values[0] = location;
    values[1] = scale;
}

int uCLocationScaleFamily::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                              ParameterInterval intervals[], int methods[],
                                              CovarianceMatrix* covariance, double level) const {
    const int mask = IntervalMask();
    if (!IntervalsAvailable(mask)) return IntervalResult::NotAvailable;
    return RunIntervalFrame(*this, sample, mask, count, kinds, intervals, methods, covariance, level,
                            [&](IntervalFrame& frame) { return FillIntervals(frame); });
}

int uCLocationScaleFamily::FillIntervals(IntervalFrame&) const {
    return IntervalResult::NotAvailable;
}

int uCLocationScaleFamily::ScaleOnlyIntervals(IntervalFrame& f, double scaleVariance) {
    // With both estimated the mask is 3 and the location is marked; with the scale alone it is 2
    // and its kind stays untouched.
    if (f.estimated & ParamBit::First) f.kinds[0] = kIntervalAssumed;
    f.methods[1] = kMethodNormalNonNegative;
    f.covariance.v[1][1] = scaleVariance;
    return IntervalResult::Done;
}

} // namespace kv
