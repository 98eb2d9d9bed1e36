#pragma once
// The four-parameter beta family on [a, b] (end points a < b, shapes alpha
// and beta > 0): with u = (x - a)/(b - a), f(x) = u^(alpha - 1) (1 -
// u)^(beta - 1)/((b - a) B(alpha, beta)) and F(x) = I_u(alpha, beta).  The
// power function is the beta with shape #2 fixed at 1 (F = u^alpha).
//
// With both end points given the shapes are maximum-likelihood estimates
// (the digamma equations of the two mean logarithms; one shape alone when
// the other is given).  End points to be estimated come from the nested
// search of trial fits in High precision and from the method of moments of
// the Pearson Type I curve in Normal precision (all four parameters).
//
// Accuracy (against mpmath): the density within 1e-12 + 2.2e-16 (|alpha - 1|
// + |beta - 1|) relative, the rounding of its logarithm's terms (up to 4.4e-7
// at a shape of 2e9); F and the survival function that of the incomplete
// beta (ln B from LogBetaFunction) at the pair u = (x - a)/(b - a) and v =
// (b - x)/(b - a), each formed from the distance to its own end and each
// tail's logarithms taken from the smaller of the two, plus the rounding of
// that offset, 2.2e-16 (b - a) f(x)/T relative to the value T (next to the
// upper end F is 1 - S from v, not I at a u rounded to 1); the density
// next to either end from the distance to it; the quantiles that of its
// inverse (1e-13 relative in the smaller tail, or 1e-14 |ln t| in t, the
// offset from the nearer end), down to subnormal offsets, besides the
// incomplete beta's own error carried into t (where a large shape meets a
// small one next to an end, its expansion for that case: at shapes 0.5 and
// 4e6 and at 0.05 and 1e5 the tails within 1.4e-13 of themselves, 2e-14
// besides 4.4e-16 (|ln T| + c) with c = |d ln T/d ln u|, and t within
// 5.2e-14 of itself, T from 1e-300 to 0.5 on the one-value and data-set
// forms; TrueDigitsLargeShapePairTest; the continued fraction there was
// 3.8e-11 off in the tail and 7.7e-12 in t; where both shapes are large,
// the smaller beyond the square root of the larger, and where the larger
// lies below 20 against one below 0.2, DiDonato and Morris's fraction in
// lambda and the expansion past a shift, on every form alike: at shapes
// 9000 and 4e6 and 0.05 and 19.9 the tails within 1.8e-14 of themselves and
// the quantiles 1e-14 of the root, where the fraction was 6e-12 and 7e-13
// off in the tail, 4.2e-13 in the quantile); the draws a + r
// G1/(G1 + G2) or, where G2 is the smaller, b - r G2/(G1 + G2), so that
// they spread next to b as the model does; the moments exact to rounding;
// the shapes within 1e-6 of the likelihood equations' roots.
//
// The density (the power function alike) as it is below 1e-99 too, down to the
// subnormals, at every scale, from its logarithm where the standardized value
// z or the density leaves the normal doubles (DensityTrueDigitsTest, against
// mpmath: densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each
// tail): within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (9e-14 relative the largest seen,
// 0.6 of that bound).

#include <memory>

#include "core/SpecialFunctions.h"
#include "families/BoundedFamily.h"

namespace kv {

class uCF_Beta : public uCBoundedFamily {
public:
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::BelowMin, Option::GivenOrEstimated}, 0},
        {{kNameUpperEndpoint, Domain::AboveMax, Option::GivenOrEstimated}, 1},
        {{kNameShape1, Domain::Positive, Option::GivenOrEstimated}, 2},
        {{kNameShape2, Domain::Positive, Option::GivenOrEstimated}, 3}};
    static constexpr ParameterLayout kLayout{kEndPointsShapesStored, kUser, {}};

    uCF_Beta();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Beta"; }

    double Shape1() const { return Value(2); }
    double Shape2() const { return Value(3); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The start of each inverse is the previous result (the first
    // probability for the first element).
    double QuantileVector(const double p[], double out[], int n) const override;
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;
    int FillIntervals(IntervalFrame& frame) const override;
    // The bounded family's fit; a refusal for a value on a given end point
    // tells its cause (RefusalReason).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;

    // The mean logarithms of u and 1 - u over the data set for end points a
    // < b, a logarithm of 1e-99 or less counting as -227.95592.
    static void MeanLogs(const uCSample& sample, double a, double b, double* m1, double* m2);

protected:
    void UpdateConstants() override;
    // Both shapes estimated: BetaShapesMle; one: PowerShapeSolve with the
    // other given; NotEstimableData when the equations have no solution
    // (data at one point), and when a value lies exactly on an end point
    // whose shape is estimated or given other than 1 (the density there is
    // infinite or 0 whatever the estimated shapes: the likelihood has no
    // maximum).
    int FitAtEndPoints(const uCSample& sample, const int status[], const double values[]) override;
    // The method of moments of the Pearson Type I curve for all four
    // parameters (status -3); NotEstimableData unless all four are to be estimated, when
    // the moments lie outside the curve's region (a non-positive shape), or
    // when the end points do not enclose the data or the lower end is
    // negative.
    int QuickEndPoints(const uCSample& sample, const int st[], const double v[]) override;
    // A shape above 4e6 or a tail beyond an extreme observation below 1e-99
    // gives NumericallyDifficult, too much probability where a value cannot
    // be told from an end NotEstimable (BetaTailCheck: within the spacing of
    // doubles at the end, and at least 1e-99 from either end).  A model
    // without data (typed) has no extreme observations to test.
    int CheckFit(const uCSample& sample) const override;

    double QuantileFrom(double p, double start) const;

private:
    // a + r x for a standard quantile x, from the nearer end; where x (or 1 -
    // x) is below the normal doubles, from the probability of the tail it
    // lies in (lower, upper) through its logarithm.
    double FromStandard(const InverseBetaResult& r, double lower, double upper) const;

    double m_logB = 0.0;
    double m_lowerDensity = 0.0; // at u = 0: 1e99, beta/r or 0
    double m_upperDensity = 0.0; // at u = 1: 1e99, alpha/r or 0
    double m_logFactor = 0.0;    // h = -ln B - ln r
    bool m_uniform = false;
};

class uCF_Power_Fn : public uCF_Beta {
public:
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::BelowMin, Option::Given | Option::DefaultZero}, 0},
        {{kNameUpperEndpoint, Domain::AboveMax, Option::Given | Option::DefaultOne}, 1},
        {{kNameShape, Domain::Positive, Option::GivenOrEstimated}, 2}};
    static constexpr FixedParameterDef kFixed[] = {{3, kStatusKnown, 1.0}};
    static constexpr ParameterLayout kLayout{kEndPointsShapesStored, kUser, kFixed};

    uCF_Power_Fn();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Power_Fn"; }

    // Both end points must be given (2 otherwise, in either precision); the
    // shape by PowerShapeSolve unless given.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;

    // The beta's intervals, reported for the three user-form parameters.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // A stored record must keep shape #2 at 1 (Known).
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
};

} // namespace kv
