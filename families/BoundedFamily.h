#pragma once
// What the continuous families on a finite interval [a, b] share: the end
// points as the first two stored parameters, the check of given end points
// against the data, the estimation frame (given end points, else the nested
// end-point search in High precision or the family's quick estimate in
// Normal precision, then the remaining parameters at those end points, then
// the constants and the family's check of the fit), the support, the zero
// density pieces outside [a, b] and the frame of the intervals.
//
// The remaining parameters are fitted by FitAtEndPoints, the one piece of
// code that both Estimate and EstimateGivenLocation (the objective of the
// search's trial fits) run, so searched end points and given ones lead to
// the same fit.

#include <limits>
#include <optional>

#include "core/LocationSearch.h"
#include "families/FamilyKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

class uCBoundedFamily : public uCFamilyModel {
public:
    // The parameters of the families with two end points and two shapes.
    static constexpr StoredParameterDef kEndPointsShapesStored[] = {
        {kNameLowerEndpoint}, {kNameUpperEndpoint}, {kNameShape1}, {kNameShape2}};

    // Fits the model in the user form.  Every status non-zero: the values
    // are taken as given (checked) and only the family's check runs.  A given
    // end point that does not enclose the data (see EnclosesData), end points
    // out of order, or a given value outside its domain return Inconsistent and change
    // nothing.  End points to be estimated: in High precision the nested
    // search of trial fits (NotEstimable when it fails), a searched lower end in (0,
    // 0.0001) taken as 0, status -4 (also written to the caller's status[]);
    // in Normal precision the family's QuickEndPoints.  On success values[]
    // receives every user-form parameter and the result is that of CheckFit.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // The same with both end points taken from values[0] and values[1]
    // (their statuses are not touched); values[] is not written.  End points
    // that do not enclose the data return Inconsistent.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;

    // (a, b), neither end flagged as occurring.
    void Support(SupportRange* out) const override;
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;
    // The interval frame over the estimated stored parameters: NothingEstimated
    // when none is, NotAvailable when only end points are; an estimated end
    // point is an assumed value, without an interval; the family's part is
    // FillIntervals.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    double LowerEnd() const { return Value(0); }
    double UpperEnd() const { return Value(1); }
    double Range() const { return Value(1) - Value(0); }

    // A searched lower end above 0 and below this is taken as 0.
    static constexpr double kZeroLowerEndBelow = 0.0001;

    // Where the end points are searched and how closely: each end's bracket
    // starts `offset` times |X| beyond the extreme observation X and is as
    // wide as the data range; tolerance on the objective (A²).
    struct EndPointSearch {
        double lowerOffset = 0.00125, lowerTolerance = 0.00125;
        double upperOffset = 0.00125, upperTolerance = 0.00125;
    };
    // [d - R, d] with d = X(1) - offset |X(1)| and R = X(n) - X(1), its lower
    // end raised to 0 when it is negative while X(1) > 0.
    static SearchAxis LowerEndAxis(const uCSample& sample, double offset, double tolerance);
    // [e, e + R] with e = X(n) + offset |X(n)|.
    static SearchAxis UpperEndAxis(const uCSample& sample, double offset, double tolerance);

protected:
    using uCFamilyModel::uCFamilyModel;

    // The family's own part of the fit.  The stored-form status[] and values[]
    // hold both end points (enclosing the data) and the other parameters, a
    // status of 0 asking for an estimate.  Stores every stored parameter
    // (without recomputing the constants) and returns Fitted, or NotEstimableData
    // when the data
    // do not allow an estimate at these end points.
    virtual int FitAtEndPoints(const uCSample& sample, const int status[], const double values[]) = 0;
    // The Normal-precision fit when an end point is to be estimated: stores
    // every stored parameter and returns Fitted, or NotEstimable or
    // NotEstimableData when the data or the
    // combination of given parameters do not allow it.  st[] and v[] are the
    // stored form of the caller's arrays.  By default NotEstimableData (both end points
    // must be given).
    virtual int QuickEndPoints(const uCSample& sample, const int st[], const double v[]);
    // Where the High-precision search looks.
    virtual EndPointSearch SearchSettings(bool lowerGiven, bool upperGiven) const;
    // The status[] the trial fits of the search receive (the end points are
    // set given by the frame); by default the caller's user-form statuses.
    virtual void TrialStatus(const int st[], int trial[]) const;
    // The family's check of a fitted model against the data set: 0, or a
    // warning (3) or failure (1) the family defines.
    int CheckFit(const uCSample& sample) const override;
    // Whether a given value of stored parameter i (i >= 2) lies in its
    // domain; by default a finite positive value.
    virtual bool AcceptsParameter(int i, double value) const;
    // Whether end points a < b enclose the data: a <= X(1) and b >= X(n), or
    // strictly when the family's formulas take the logarithm of the distance
    // from an end (StrictEnclosure).
    bool EnclosesData(const uCSample& sample, double a, double b) const;
    virtual bool StrictEnclosure() const { return false; }

    // The pieces of the density: 0 up to a, the family's `inner` pieces (at
    // most four, from a to b), 0 from b on.
    void BoundedDensityShape(std::initializer_list<DensityPiece> inner, int* count,
                             DensityPiece pieces[kMaxDensityPieces]) const;

    // The family's part of ParameterIntervals: the kinds, exact ends,
    // methods and covariance entries of the estimated parameters after the
    // end points.  Returns Done, or a result to give up with.  By default
    // NotAvailable: the family has no intervals.
    virtual int FillIntervals(IntervalFrame& frame) const;

    // A loaded record: end points in order, every other parameter accepted.
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    int TakeParameters(const int status[], const double values[], int st[], double v[]) const;
    int FitWithConstants(const uCSample& sample, const int st[], const double v[]);
    int SearchEndPoints(const uCSample& sample, int st[], double v[]);
};

// The distance from an end point `end` of an interval of width `width`,
// on the (0, 1) scale of that interval, within which a double cannot be told
// from the end (a spacing of doubles at the end, 2^-52 |end| / width), and at
// least `floor` (1e-99 in the beta's and the Pearson Type VI's checks, where
// their densities once took the value at the end itself).
double EndReach(double end, double width, double floor);

// The check of a beta-type fit (the beta on [a, b], and the beta of the
// second kind through Y = z/(1 + z)) against its data: with the shapes
// alpha, beta, lnB = ln B(alpha, beta), logLowerGap and logUpperGap the
// logarithms of the standard distances of the extreme observations from the
// ends (on the beta's (0, 1) scale; none for a model without data), n the
// count, and lowerReach and upperReach the distances from each end
// (EndReach) within which the family cannot tell a value from that end.
// NumericallyDifficult for a shape above kLargestBetaShape (the incomplete
// beta's accuracy holds to there), or when the probability beyond an extreme observation
// would underflow (its lower bound y^a (1 - y)^b/(a B(a, b)) below 1e-99;
// the bound holds at every shape, so that data of large shapes, bunched
// about their mean, pass) or the standard density would overflow 1e99 at
// its mode.  A gap's logarithm of -infinity is an observation on the end:
// where the shape at that end is 1 the density there is finite and positive
// and the probability beyond the observation exactly 0, which F and S give
// exactly, so the tail test passes it (the uniform, the power function on
// its upper end); at any other shape the end is taken as a gap of 1e-99.
// nearEndResult when more than min(0.5, 0.0001 n)
// of the probability lies within the reaches of the ends (there the values,
// quantiles and draws collapse onto the end); else Fitted.
inline constexpr double kLargestBetaShape = 4e6;
// The gap's logarithm BetaTailCheck takes for an extreme observation a
// distance d from its end on an interval of width r: ln(d/r) as it is
// (DistanceLogOver), -infinity for an observation on the end (d = 0), and
// -227.95592 for one beyond it (a typed model's data outside its support).
inline double EndGapLog(double d, double r) {
    if (d == 0.0) return -std::numeric_limits<double>::infinity();
    return DistanceLogOver(d, r);
}
int BetaTailCheck(double alpha, double beta, double lnB, std::optional<double> logLowerGap,
                  std::optional<double> logUpperGap, double n, double lowerReach, double upperReach,
                  int nearEndResult);

// The asymptotic covariance of the two shapes of a beta-type fit (the beta,
// the beta of the second kind) from the Fisher information: estimated is the
// mask (ParamBit) of the estimated stored parameters, first the index of the
// first shape in the parameter order (the second follows it).  Both: with T1, T2,
// T12 the trigamma of alpha, beta, alpha + beta and D = (T1 (T2 - T12) -
// T2 T12) n, the entries (T2 - T12)/D, (T1 - T12)/D and T12/D; one: 1/((T -
// T12) n).  An estimated shape gets the normal approximation clipped at 0.
void BetaTypeShapeCovariance(double alpha, double beta, double n, int estimated, int first, int methods[],
                             CovarianceMatrix* covariance);

} // namespace kv
