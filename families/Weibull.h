#pragma once
// The three-parameter Weibull family (location gamma, scale beta, shape
// alpha; F(x) = 1 - exp(-((x - gamma)/beta)^alpha) above gamma) and the
// Rayleigh family, the Weibull with its shape fixed at 2.  Scale and shape
// are maximum-likelihood estimates from the Weibull-type shape equation on
// normalised work arrays.
//
// Accuracy, against mpmath at 50 digits (shapes 0.05 to 50, tails down
// to 1e-95; StatedAccuracyTest): the density within 5e-14 relative (1.8e-14
// the largest seen); F and S within 2e-13 relative of the smaller tail (1.2e-13
// the largest seen, the rounding of z^alpha far in the upper tail; below
// 1e-95 and at large shapes 4.4e-16 alpha (1 + |ln T|) of the tail T
// besides, 1.8e-12 seen at shape 50 and 1e-200; FarRoadSweepTest) and within
// 2.2e-16 absolute of the larger; the quantiles within 2e-14 + 2.2e-16 |w|
// relative in x, w = ln((x - gamma)/beta), the rounding of the exponent they
// carry (8.5e-15 the largest seen at ordinary shapes, 2.9e-14 at shape 0.05,
// where |w| reaches 460 at p = 1e-10); the mean and variance within 1e-11 relative,
// the skewness and excess kurtosis within 5e-8 (2.4e-8 the largest seen, at
// shape 50, where the central moments cancel).
//
// Distances from the location below 1e-99 are taken as they are, by their
// logarithms (ln d - ln beta where d/beta leaves the normal doubles); against
// mpmath (FarTinyFitsTest: 1,000 values, 58 of them below 1e-99, down to
// 9e-183): the mean log-likelihood within 1e-15 relative; the density, F and
// S at 1e-150 and 1e-200 within the bounds above (4.2e-14 the largest seen);
// the fitted scale and shape within 2e-5 and 1e-6 relative (4.3e-6 and
// 6.7e-7 the largest seen, 5.3e-6 and 2.5e-7 for the inverted family: the
// shape solver stops at a relative step below 1e-6).  F's kernel takes z =
// d/beta itself: a z below 2.2e-308 keeps fewer digits, one below 4.9e-324
// gives F = 0.
//
// The density (the Rayleigh alike) as it is below 1e-99 too, down to the
// subnormals, at every scale, from its logarithm where the standardized value
// z or the density leaves the normal doubles (DensityTrueDigitsTest, against
// mpmath: densities of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each
// tail): within 1e-14 + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the
// condition in z, whose rounding it carries (1.7e-13 relative the largest
// seen, 0.6 of that bound).

#include <memory>

#include "families/KitEntryPoints.h"
#include "families/LocationFamily.h"

namespace kv {

// The scale and shape of a Weibull-type family at the location gamma, the
// one not estimated taken from *beta or *alpha: the Weibull on x - gamma, or
// with `reciprocal` the inverted Weibull, whose reciprocals 1/(x - gamma) are
// Weibull with the scale 1/beta.  Uses the work arrays.  Returns Fitted, or
// NotEstimableData when the data lie too close to or too far from the
// location for the scale, or the shape equation has no solution.  With scale
// and shape estimated inside a fit that measures its A², the powers of its
// last step are kept (uCWeibullTypeFamily) and *keptMean is their mean, for
// the fit to keep beside them; 0 otherwise.  Every distance above 0 is taken
// as it is, below 1e-99 too; a refusal only because a double cannot hold the
// reciprocal of a distance or its ratio to the given scale sets *why, when
// given, to the cause in words (else StringId{}).
int FitWeibullType(const uCSample& sample, double gamma, bool scaleEstimated, bool shapeEstimated,
                   bool reciprocal, double* beta, double* alpha, double* keptMean, StringId* why = nullptr);

// Over the values x[0..m), m at most kBlockSize: z = (x -
// location)/scale, ln z and z^power, where z is positive and finite ln z
// through LogMany and z^power as exp(power ln z) through ExpMany (within a
// few ulp plus power |ln z| ulp of std::pow), elsewhere std::log and std::pow.
void StandardizedLogsAndPowers(const double x[], int m, double location, double scale, double power,
                               double z[], double logZ[], double powers[]);

// Mean, variance, skewness and excess kurtosis of location + scale Y from
// G[k] = ln E[Y^k] (k = 1..orders, orders <= 4), each formed through its
// logarithm within the exponent bound.  A moment is given (flag 0) only
// when it can be represented; the first that cannot ends the computation of
// the higher ones, whose flags stay as the caller set them.
void WeibullTypeMoments(double location, double scale, const double G[5], int orders, int flags[4],
                        double values[4]);

// What the Weibull and the inverted Weibull share over the location: the
// fit at a location (the inverted family on the reciprocals) and the frame of
// the intervals.  With the shape estimated: with the scale, the scale by the
// clipped normal approximation and the shape by the chi-square approximation
// with 3.29 n - 3.548 degrees of freedom, covariance from the Fisher
// information (the scale-shape entry changes sign for the reciprocals);
// alone, the shape by the clipped normal approximation.  The scale alone is
// exact, by the family's ScaleAloneInterval.
class uCWeibullTypeFamily : public uCLocationFamily {
public:
    // ln(227.95592) = ln kExpLimit: the largest ln(z^alpha) below the exponent bound.
    static constexpr double kLogExpLimit = 5.429152276929809;

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    // The fit at the given location, and with it its A² (a trial fit of the
    // location search needs no other statistic): with scale and shape
    // estimated from the powers the shape solver's last step left, within a
    // few ulp of F at the fitted parameters; otherwise from
    // DistributionAtSample.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;

protected:
    uCWeibullTypeFamily(int familyCode, bool reciprocal);

    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    int FillIntervals(IntervalFrame& frame) const override;
    // The exact interval of the scale when it alone is estimated (n (beta/hat
    // beta)^alpha, or its reciprocal, is a gamma variable of shape n) and its
    // variance.  Returns Done, or OutOfMemory.
    virtual int ScaleAloneInterval(IntervalFrame& frame) const = 0;

private:
    bool m_reciprocal;
};

// F comes from its kernel through the evaluation kit.
class uCF_Weibull : public KitDistribution<uCF_Weibull, uCWeibullTypeFamily> {
public:
    uCF_Weibull();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Weibull"; }

    double Density(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The upper-tail rule at q = ((n + 0.5) - j)/n for sorted position j.
    double QuantilesAtPlottingPositions(const uCSample& sample, double out[],
                                        int distinctOnly) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    // n (beta/hat beta)^alpha is a gamma variable of shape n.
    int ScaleAloneInterval(IntervalFrame& frame) const override;
    // NumericallyDifficult when the fitted survival at the largest
    // observation lies below about 1e-99; a shape however small is kept.
    int CheckFit(const uCSample& sample) const override;
    // kLargestValueBeyondTailReason for that refusal.
    StringId CheckFitCause(const uCSample& sample) const override;

private:
    friend KitAccess;
    struct Cdf; // the kernel of F (families/Weibull.cpp)
    Cdf DistributionKernel() const;
    // x with upper-tail probability q; lower, when not negative, is 1 - q to
    // its own accuracy.
    double FromUpperTail(double q, double lower = -1.0) const;

    double m_logCut = 0.0; // T: the largest ln z for which z^alpha stays within the exponent bound
    bool m_shapeOne = false;
    bool m_shapeBelowOne = false;
    double m_exponent = 0.0;   // alpha - 1; -ln beta when alpha = 1
    double m_logFactor = 0.0;  // ln alpha - ln beta
    double m_upperLimit = 0.0; // z (alpha >= 1) or L (alpha < 1) bound of the density
    double m_logScale = 0.0;
    double m_reciprocalScale = 0.0; // 1/beta, F's factor
};

extern template class KitDistribution<uCF_Weibull, uCWeibullTypeFamily>; // families/Weibull.cpp

class uCF_Rayleigh : public uCF_Weibull {
public:
    // User form: location and scale; the stored form keeps the shape 2 (Known).
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1}};
    static constexpr FixedParameterDef kFixed[] = {{2, kStatusKnown, 2.0}};
    static constexpr ParameterLayout kLayout{kLocationScaleShapeStored, kUser, kFixed};

    uCF_Rayleigh();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Rayleigh"; }
    // The Weibull's, over the two user-form parameters.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // A stored record must keep the shape 2.
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
};

} // namespace kv
