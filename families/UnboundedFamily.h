#pragma once
// What the unbounded continuous families share: support on the whole line, a
// density that rises to one mode and falls after it, no location search, and
// critical values from the family's table by the mask of its estimated
// parameters.  Most of them have a location and a scale as their only
// parameters (uCLocationScaleFamily).

#include "families/FamilyKit.h"

namespace kv {

struct IntervalFrame;

class uCUnboundedFamily : public uCFamilyModel {
public:
    // (-1.1e99, 1.1e99), neither end included.
    void Support(SupportRange* out) const override;
    // Two pieces: increasing up to the mode (included), decreasing after it,
    // both with the density at the mode as their largest density.
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // These families have no location search: nothing changes.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;

protected:
    using uCFamilyModel::uCFamilyModel;
    virtual double Mode() const = 0;
    virtual double PeakDensity() const = 0;
};

// Location (any real, "Location") and scale (positive, "Scale").
class uCLocationScaleFamily : public uCUnboundedFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLocation}, {kNameScale}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::AnyReal, Option::GivenOrEstimated}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    double Location() const { return Value(0); }
    double Scale() const { return Value(1); }

    // The interval frame over IntervalMask(): NotAvailable when that mask
    // gives no interval (IntervalsAvailable), NothingEstimated when it is 0;
    // the family's part is FillIntervals.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    explicit uCLocationScaleFamily(int familyCode) : uCUnboundedFamily(familyCode, kLayout) {}
    double Mode() const override { return Location(); }
    // A loaded record needs a finite location and a positive scale.
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

    // The common start of Estimate: a non-zero status gives the parameter with
    // that status (its value checked), 0 asks for an estimate, which gets
    // status -1 (ML).  Writes the statuses and given values into the model
    // (estimated ones keep their previous value until stored) and returns
    // Fitted, or Inconsistent when a given value is not a finite location or
    // positive scale.
    int TakeGivenParameters(const int status[], const double values[]);
    bool LocationEstimated() const { return IsEstimatedStatus(Status(0)); }
    bool ScaleEstimated() const { return IsEstimatedStatus(Status(1)); }
    // Stores the final location and scale, recomputes the constants and
    // writes both values back to the caller's array.
    void FinishEstimate(double location, double scale, double values[]);

    // The mask of the two estimated parameters (bit 0 location, bit 1 scale).
    int EstimatedMask() const {
        return (LocationEstimated() ? ParamBit::First : 0) | (ScaleEstimated() ? ParamBit::Second : 0);
    }
    // The estimated parameters the intervals are for (bits of the stored
    // parameters); by default EstimatedMask().
    virtual int IntervalMask() const { return EstimatedMask(); }
    // Whether the estimated parameters `mask` get intervals at all; when not,
    // ParameterIntervals gives NotAvailable without touching its outputs.
    virtual bool IntervalsAvailable(int /*mask*/) const { return true; }
    // The family's part of ParameterIntervals: the kinds, exact ends,
    // methods and covariance entries of the estimated parameters.  Returns
    // Done, or a result to give up with (OutOfMemory when an auxiliary model
    // could not be made).  By default NotAvailable: no intervals.
    virtual int FillIntervals(IntervalFrame& frame) const;
    // The part of a family that gives only its scale an interval (with
    // IntervalsAvailable false for the location alone): an estimated
    // location counts as an assumed value; the scale from the normal
    // approximation clipped at 0 with the variance `scaleVariance`.
    static int ScaleOnlyIntervals(IntervalFrame& frame, double scaleVariance);
};

} // namespace kv
