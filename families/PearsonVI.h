#pragma once
// The Pearson Type VI family (the beta distribution of the second kind):
// location gamma, scale beta and shapes alpha1, alpha2 > 0.  With z = (x -
// gamma)/beta, Y = z/(1 + z) is beta-distributed with the two shapes, so
// F(x) = I_Y(alpha1, alpha2) and f(x) = z^(alpha1 - 1) (1 + z)^-(alpha1 +
// alpha2)/(beta B(alpha1, alpha2)) above gamma.  The F distribution with nu1
// and nu2 degrees of freedom is the member with gamma = 0, beta = nu2/nu1,
// alpha1 = nu1/2 and alpha2 = nu2/2.
//
// At a location and scale the shapes are the beta maximum-likelihood
// estimates of Y.  The scale is estimated only in High precision, by the
// profile likelihood (a golden-section search of the shape fits), and the
// location there by a search of trial fits on A² around it; in Normal
// precision the scale must be given and the location is the quick estimate
// from the extremes.
//
// Accuracy (against mpmath): as the beta's on Y: the density within 1e-12 +
// 2.2e-16 (|alpha1 - 1| + alpha1 + alpha2 + 1) relative; F and S that of the
// incomplete beta at the pair z/(1 + z) and 1/(1 + z), each tail's
// logarithms from the smaller (ln B from LogBetaFunction; far out, where
// z/(1 + z) rounds to 1, F is 1 - S from 1/(1 + z)),
// plus the rounding of that argument, 2.2e-16 beta (1 + z)^2 f(x)/T relative
// to the value T (1e-7 beside a shape of 1e9, where 1/(1 + z) lies within
// 1e-9 of 1), and over a data set the data-set forms', the same (S takes the
// logarithm of 1/(1 + z) from z/(1 + z), which keeps a tiny z); the
// quantiles that of its inverse (1e-13 relative in the smaller tail, or
// 1e-14 |ln t| in t = min(Y, 1 - Y), z formed as Y/(1 - Y) from both,
// besides the incomplete beta's own error carried into t: where a large
// shape meets a small one with Y or 1 - Y next to 0, the incomplete beta's
// expansion for that case, the tails within 2e-14 of themselves besides
// 4.4e-16 (|ln T| + c), c = |d ln T/d ln z| carrying the rounding of z/(1 +
// z), and z within 4.7e-14 of itself, at shapes 0.5 and 5e5 and the F of 1
// and 1e6 degrees of freedom, T from 1e-300 to 0.5, on the one-value and
// data-set forms (1.5e-13 the largest tail error seen, at c = 457;
// TrueDigitsLargeShapePairTest; the continued fraction there was 2e-12 off
// in the tail and 4.2e-13 in z; where both shapes are large, the smaller
// beyond the square root of the larger, and where the larger lies below 20
// against one below 0.2, the incomplete beta's roads for those cases at
// z/(1 + z), as core/SpecialFunctions.h states them (6e-14 and 2.6e-14 of
// the tail besides the rounding of its exponent and of z/(1 + z), measured
// on the incomplete beta and the Beta, not on this family's own rows; the
// continued fraction there was 2e-11 off), the
// moments exact to rounding through their logarithms; the
// profile scale to 1e-6 of the mean log-likelihood.
//
// The density (the F alike) as it is below 1e-99 too, down to the subnormals,
// at every scale, from its logarithm where the standardized value z or the
// density leaves the normal doubles (DensityTrueDigitsTest, against mpmath:
// densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail):
// within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (9e-14 relative the largest seen,
// 0.6 of that bound).

#include <memory>

#include "families/LocationFamily.h"

namespace kv {

class uCF_Pearson_6 : public uCLocationFamily {
public:
    static constexpr StoredParameterDef kStored[] = {
        {kNameLocation}, {kNameScale}, {kNameShape1}, {kNameShape2}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameScale, Domain::Positive, Option::Given | Option::DefaultOne}, 1},
        {{kNameShape1, Domain::Positive, Option::GivenOrEstimated}, 2},
        {{kNameShape2, Domain::Positive, Option::GivenOrEstimated}, 3}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    // The searches: the scale over [0.001, max(35 R, 10)] to 1e-6 of the
    // negated mean log-likelihood, the location over [hi - R, hi] with hi =
    // X(1) - 0.00125 |X(1)| (X(1) - 0.00125 R for positive data with
    // 0.00125 X(1) > R, FarAboveZero) to 0.00125 of A²; a failed trial scores 1e11
    // times the scale (less |location| in the location search).
    static constexpr double kScaleTolerance = 1e-6;
    static constexpr double kLocationOffset = 0.00125;
    static constexpr double kLocationTolerance = 0.00125;
    static constexpr double kFailedTrial = 1e11;

    uCF_Pearson_6();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Pearson_6"; }

    double Scale() const { return Value(1); }
    double Shape1() const { return Value(2); }
    double Shape2() const { return Value(3); }

    // The options of location and scale follow the precision: estimable by
    // the searches in High precision only.
    void ParameterInfo(int* count, ParameterDescriptor descriptors[kMaxParameters]) const override;

    double Density(double x) const override;
    double Distribution(double x) const override;
    // Distribution at every value, the shapes' logarithms taken once.
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The start of each inverse is the previous result on the beta scale.
    double QuantileVector(const double p[], double out[], int n) const override;
    double UpperQuantileVector(const double p[], double out[], int n) const override;
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;
    // Moment k exists when k < alpha2; a moment that exists but overflows
    // keeps flag 1.
    void Moments(int flags[4], double values[4]) const override;
    int MomentExists(int k) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;
    // The location family's estimation, its refusal told in words
    // (RefusalReason) where shape #1 is estimated with a value of the data
    // set on a given location.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // The fit at a given location, and for a fitted trial its A² (set as the
    // model's statistic, so the search need not form F again).
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
    // The shapes' asymptotic intervals (the beta's Fisher information);
    // NotAvailable when no shape is estimated.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    void UpdateConstants() override;
    // The scale when estimated (High precision only, else NotEstimableData)
    // by the profile likelihood, then the estimated shapes: both by
    // BetaShapesMle, one by PowerShapeSolve with the other given.
    // NotEstimableData when the data lie more than 1e99 min(beta, 1) above
    // the location or the shape equations have no solution; NotEstimable
    // when the scale search does not settle.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // The golden-section search of the location on A² of trial fits (each
    // fitting the scale too when it is estimated), and location 0 when the
    // data are positive and it fits better.
    int SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                       double* location) override;
    // NumericallyDifficult for a shape above 4e6 (where the incomplete
    // beta's accuracy ends), a tail beyond an extreme observation that would
    // underflow 1e-99, or too much probability where Y cannot be told from an
    // end (BetaTailCheck).  A model without data (typed) has no extreme
    // observations to test.
    int CheckFit(const uCSample& sample) const override;
    // An estimated scale is an assumed value; the estimated shapes get the
    // beta's Fisher information (BetaTypeShapeCovariance).
    int FillIntervals(IntervalFrame& frame) const override;

    // The quantile at p (the upper-tail probability when upper is set),
    // the search starting from *start, which receives the result's y.
    double QuantileFrom(double p, double* start, bool upper = false) const;

private:
    double m_logB = 0.0;
    double m_c0 = 0.0, m_c1 = 0.0, m_c2 = 0.0;
    double m_densityAtLocation = 0.0;
    bool m_shapeOne = false;
};

class uCF_F : public uCF_Pearson_6 {
public:
    uCF_F();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_F"; }

    // The degrees of freedom as the user gives them (whole numbers).
    void ParameterInfo(int* count, ParameterDescriptor descriptors[kMaxParameters]) const override;
    // Both degrees of freedom must be given (2 otherwise): alpha = nu/2,
    // gamma = 0 and beta = nu2/nu1 (Known); the result is the check's.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // The Pearson Type VI intervals reduced to the two shapes.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
};

} // namespace kv
