#pragma once
// What the continuous families bounded below by a location share: the
// estimation written once (given parameters, then the location, then the
// remaining parameters at that location, then the constants and the family's
// check of the fit), the support [location, +inf), the "(E)"/"(K)" names and
// the critical values by the mask of the estimated parameters.
//
// The location comes from the optimising search over trial fits in High
// precision (status -4) and from the family's quick estimate in Normal
// precision.  The remaining parameters are fitted by FitAtLocation, the one
// piece of code that both Estimate and EstimateGivenLocation (the objective
// of the search's trial fits) run, so a searched location and a given one
// lead to the same fit.

#include <algorithm>
#include <initializer_list>

#include "families/FamilyKit.h"
#include "families/IntervalKit.h"

namespace kv {

class uCLocationFamily : public uCFamilyModel {
public:
    // The parameters of the families with a location, a scale and a shape,
    // the same in the user and the stored form.
    static constexpr StoredParameterDef kLocationScaleShapeStored[] = {
        {kNameLocation}, {kNameScale}, {kNameShape}};
    static constexpr UserParameterDef kLocationScaleShapeUser[] = {
        {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1},
        {{kNameShape, Domain::Positive, Option::GivenOrEstimated}, 2}};
    static constexpr ParameterLayout kLocationScaleShapeLayout{
        kLocationScaleShapeStored, kLocationScaleShapeUser, {}};

    // Fits the model in the user form.  A given location at or above the
    // smallest observation, or a given value outside its parameter's domain,
    // returns Inconsistent and changes nothing.  A location to be estimated:
    // in High precision the search (NotEstimable when it fails), set to 0
    // when the data are positive and it lands below 0.0001, status -4; in
    // Normal precision the family's quick estimate (NotEstimable when the
    // data do not support one).  An
    // estimated location's status is written back to status[0] unless it is
    // the quantile estimate -2.  On success values[] receives every user-form
    // parameter and the result is that of CheckFit, whose refusal carries
    // the family's cause (CheckFitCause) as RefusalReason.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // The same with the location taken from values[0] (status 0 counts as the
    // family's quick-estimate status); values[] is not written.  A location
    // above the smallest observation returns Inconsistent.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;

    // The intervals of the estimated parameters: NothingEstimated when none
    // is, NotAvailable when only the location is; an estimated location is
    // an assumed value without an interval, the others' come from
    // FillIntervals and the asymptotic step.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    // [location, 1.1e99), neither end flagged as occurring.
    void Support(SupportRange* out) const override;
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;

    double Location() const { return Value(0); }

    // The mean of ln(x - gamma) over the data set, a distance at or below
    // 0 counting as -227.95592 (the logarithms of LogDistances, which it
    // leaves kept for gamma, summed compensated: within a few ulps of the
    // mean of the logarithms taken).
    static double MeanLogDistance(const uCSample& sample, double gamma);

    // ln(x - gamma) of every value of the data set (LogMany, within about 1
    // ulp of std::log; a plain logarithm: -inf at the location, NaN below
    // it), kept per thread for the next call with
    // the same location over the same values (checked against a copy of
    // them): a trial fit and its distribution over the data, or the fits of a
    // search whose logarithms do not depend on the location, take them once.
    // The array stays valid until the thread's next call.
    static const double* LogDistances(const uCSample& sample, double gamma);

    // The values of the data set (the distinct ones when distinctOnly) in
    // order, as ForEachSampleValue visits them, through all(x, n, out),
    // which transforms x[0..n) into out[0..n) (in place as well), into
    // out[0..); the count written.
    template <class All>
    static int TransformSampleValues(const uCSample& sample, int distinctOnly, double out[], All&& all) {
        if (distinctOnly) {
            int w = 0;
            ForEachSampleValue(sample, distinctOnly, [&](int, double x) { out[w++] = x; });
            all(out, w, out);
            return w;
        }
        const int n = std::max(sample.m_nCount, 0);
        all(sample.m_pValues, n, out);
        return n;
    }

    // Location estimates at or above this, in a search over positive data,
    // are taken as 0.
    static constexpr double kZeroLocationBelow = 0.0001;

protected:
    using uCFamilyModel::uCFamilyModel;

    // The family's own part of the fit.  The stored-form status[] and values[]
    // hold the location (status non-zero) and the other parameters, a status
    // of 0 asking for an estimate, which gets status -1.  Stores every stored
    // parameter (without recomputing the constants) and returns Fitted, or
    // NotEstimableData when the data lie too close to or too far from the
    // location for an estimate.
    virtual int FitAtLocation(const uCSample& sample, const int status[], const double values[]) = 0;
    // The High-precision search for the location.  status[] and values[] are
    // the caller's user-form arrays (the trial fits receive them), st[] and
    // v[] the stored form being prepared.  By default the trial-fit search
    // over the location alone; a family that searches another parameter with
    // it sets that parameter's entries of st[] and v[] (and of the caller's
    // arrays) as well.  Returns Fitted with *location set, or NotEstimable.
    virtual int SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                               double* location);
    // The Normal-precision estimate of the location: by default
    // LocationFromExtremes.  Returns Fitted, or NotEstimable when the data do
    // not support one.
    virtual int QuickLocation(const uCSample& sample, double* location) const;
    // The status that estimate carries: by default the quantile estimate -2.
    virtual int QuickLocationStatus() const { return kStatusQuantile; }
    // Whether a searched location below kZeroLocationBelow over positive data
    // is taken as 0; a family whose lower bound must stay positive says no.
    virtual bool RoundsSmallSearchedLocation() const { return true; }
    // The family's check of a fitted model against the data set: Fitted, or
    // NumericallyDifficult as a warning that the data lie far out in a tail
    // of the model.
    int CheckFit(const uCSample& sample) const override;
    // Whether a given value of stored parameter i (i >= 1) lies in its
    // domain; by default a finite positive value.  The location only has to
    // be finite.
    virtual bool AcceptsParameter(int i, double value) const;
    // The pieces of a density that is 0 up to the location, rises to the
    // mode and falls from it.
    void UnimodalDensityShape(double mode, int* count, DensityPiece pieces[kMaxDensityPieces]) const;
    // The pieces of a density whose shape parameter decides its start: below
    // 1 infinite at the location and falling, at 1 falling from 1/scale
    // (the second stored parameter), above 1 rising to the mode and falling.
    void DensityShapeByShape(double shape, double mode, int* count,
                             DensityPiece pieces[kMaxDensityPieces]) const;

    // The family's part of ParameterIntervals: the kinds, exact ends,
    // methods and covariance entries of the estimated parameters after the
    // location (frame.AfterFirst()).  Returns Done, or a result to give up
    // with (OutOfMemory when an auxiliary model could not be made).  By
    // default NotAvailable: the family has no intervals.
    virtual int FillIntervals(IntervalFrame& frame) const;
    // ParameterIntervals over the mask `mask` of estimated stored parameters
    // in place of the model's own (a family that treats an estimated
    // parameter as given passes it without that bit).
    int IntervalsForMask(const uCSample& sample, int mask, int* count, int kinds[],
                         ParameterInterval intervals[], int methods[], CovarianceMatrix* covariance,
                         double level) const;

    // Stores the end of FitAtLocation: the location with its status, then
    // stored parameters 1, 2, ... with the values `fitted`; one asked for
    // (status 0) gets the maximum-likelihood status, a given one keeps its
    // own.  The constants are not recomputed.
    void StoreFitted(const int status[], double location, std::initializer_list<double> fitted);

    // The shape the gamma-type critical-value tables read; 0 for the others.
    virtual double CriticalValueShape() const { return 0.0; }
    // A loaded record: every parameter accepted.
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    // User form to stored form with the given values checked; Inconsistent
    // when one is outside its domain.
    int TakeParameters(const int status[], const double values[], int st[], double v[]) const;
    int FitWithConstants(const uCSample& sample, const int st[], const double v[]);
};

} // namespace kv
