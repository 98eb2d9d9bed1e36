#pragma once
// The three-parameter gamma family (location gamma, scale beta, shape alpha;
// F(x) = P(alpha, (x - gamma)/beta) above gamma) and the two families that
// keep its formulas: the Erlang, whose shape is a whole number, and the
// chi-square, the gamma with scale 2 shown by its location and degrees of
// freedom 2 alpha.  Scale and shape are maximum-likelihood estimates at the
// location (the digamma equations), the Erlang's shape the better of the two
// whole numbers around that estimate or, in High precision, the result of a
// search over whole shapes and locations.
//
// Accuracy, against mpmath at 50 digits (shapes 0.01 to 1000, tails down
// to 1e-95; StatedAccuracyTest) and at 60 digits (shapes 16.5 to 1e8, out to
// 30 standard deviations, and fits of 10,000 values at shapes 1e5 to 1e8;
// LargeShapeFitsTest), over every shape the check admits (to 1e8): the
// density below shape 16 within 2e-12 relative (the rounding of (alpha - 1)
// ln z; 1.9e-14 the largest seen), from 16 on (the saddle point form) within
// 3e-13 relative (1.3e-13 the largest seen, shape 1000 at a tail of 1e-30)
// plus the rounding of its argument z = (x - gamma)/beta, 2.2e-16 |alpha - 1
// - z|, which the density carries (2e-11 at shape 1e8 twenty standard
// deviations out; the plain form lost 5e-7 there); F and S those of the
// incomplete gamma function at z, the smaller tail T within 2e-14 T to
// shape 1000 (1.6e-14 the largest seen at tails above 1e-13; far out the
// exponent as a pair, 4.9e-15 at 1e-30 to 1e-300; TrueDigitsGammaTest),
// above it 2e-14 T and more by 2e-15 |ln T| (SpecialFunctionsTest); the
// roundings of x - gamma and of z, which moved T by 2.2e-16 |d ln T/d ln z|
// each (6.7e-12 at shape 1e8 and 1e-300), carried to first order where a
// shape or z beyond 50 lets them count (GammaTailShift): at tails of 1e-30
// to 1e-300, shapes 0.5 to 500, scales 1 to 1e50, 6e-15 of T the largest
// seen, TrueDigitsGammaFarTailsTest (5.5e-14 with the roundings, and the
// exponent in one double lost 1.4e-13 at shape 14.9); the quantiles its
// inverse's on the smaller tail, the standardized value z within 1e-13 of
// itself (5e-14 the largest seen, shapes 0.01 to 500; TrueDigitsQuantilesTest;
// 5.9e-16 at tails of 1e-30 to 1e-300), and so the offset from the location
// (below a tail of 1e-15 the inverse polishes on the logarithm of the tail,
// then on x itself); the moments exact to rounding.  The same for
// the Erlang and the chi-square.  The fitted shape with the scale estimated
// within 1e-8 relative of the maximum-likelihood shape of the data (3e-16
// the largest seen at shapes 1e5 to 1e8: the shape equation's side comes
// without cancellation, LogMeanLessMeanLog), the Erlang's whole shape the
// likelier neighbour of it.
//
// The density (the Erlang and the chi-square alike) as it is below 1e-99 too,
// down to the subnormals, at every scale, from its logarithm where the
// standardized value z or the density leaves the normal doubles
// (DensityTrueDigitsTest, against mpmath: densities of 1e-100 to 1e-315 at
// scales 1e-50, 1 and 1e50, in each tail): within 1e-14 + 2.2e-16 (c + |ln f|)
// relative, c = |d ln f/d ln z| the condition in z, whose rounding it carries
// (1.4e-13 relative the largest seen, 0.79 of that bound).

#include <memory>
#include <optional>

#include "core/LogPairs.h"

#include "families/LocationFamily.h"

namespace kv {

// The asymptotic part of the intervals of a gamma-type family (the gamma,
// and with the opposite sign of the scale-shape entry the inverted gamma);
// rest holds the mask bits of the scale (2) and the shape (4).  Both (6): the
// scale by the normal approximation clipped at 0, and the covariance from
// the Fisher information: with T = psi'(alpha) and D = (T alpha - 1) n,
// beta^2 T/D, sign beta/D and alpha/D, each formed through its logarithm
// within the exponent bound.  The shape alone (4): the clipped normal
// approximation with the variance 1/(T n).  Stored order: location, scale,
// shape.
void GammaTypeAsymptoticIntervals(int rest, double beta, double alpha, double n, double sign, int methods[],
                                  CovarianceMatrix* covariance);

class uCF_Gamma : public uCLocationFamily {
public:
    // From this shape on the density is taken in Loader's saddle point form
    // (StirlingCorrection and DevianceTerm of alpha - 1), whose error does not
    // grow with the shape; below it as z^(alpha - 1) e^-z / Gamma(alpha).
    static constexpr double kSaddleShape = 16.0;

    uCF_Gamma();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Gamma"; }

    double Scale() const { return Value(1); }
    double Shape() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    // Both estimated: the shape from the digamma equation of ln(mean - gamma)
    // less the mean logarithm, then beta = (mean - gamma)/alpha; the scale
    // given: psi(alpha) = mean logarithm - ln beta; the shape given: beta =
    // (mean - gamma)/alpha.  NotEstimableData when the data do not lie above
    // the location on average or the shape equation has no solution.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // NumericallyDifficult for a shape above 1e8, a scale at or below 1e-99, or a largest
    // observation so far out that the fitted distribution function has
    // reached 1 to within about 1e-99.
    int CheckFit(const uCSample& sample) const override;
    // The cause of CheckFit's NumericallyDifficult, as a string-table text.
    StringId CheckFitCause(const uCSample& sample) const override;
    double CriticalValueShape() const override { return Shape(); }

    // Both estimated: the shape approximate from the distribution of
    // n (ln mean - mean ln); the scale alone exact (the sum of the distances
    // is gamma with shape n alpha); the rest asymptotic.
    int FillIntervals(IntervalFrame& frame) const override;

public:
    // P(alpha, z) for a z below the smallest normal double, from ln z (which
    // z itself no longer holds): z^alpha/Gamma(alpha + 1), the first term of
    // its series, exact to rounding there, and never above 1.  The gamma's F
    // at a distance far below its scale, the Pearson Type V's S at one far
    // beyond it; SmallArgumentUpperTail the other tail, 1 - P from the same
    // exponent (to its last digit where P is next to 1, as for a shape of
    // 1e-80), never below 0.  SmallArgumentTail takes ln z as a pair (from
    // LogOfQuotient): |alpha ln z| is 500 and more there, whose rounding in
    // one double (and ln d - ln beta's) would reach 1e-13 of the tail.
    static double SmallArgumentTail(double alpha, LogPair logZ);
    // The rounding dz of z = d/beta, d = x - gamma as computed: (x -
    // gamma)/beta = z + dz to about 1e-32 of z where z is a normal double.
    // F and S carry it to first order (GammaTailShift), so that they are
    // those of x itself where d ln T/d ln z is large (shapes to 1e8: 6.7e-12
    // of the tail at 1e-300 otherwise).
    static double ScaledDistanceRounding(double x, double gamma, double beta, double d, double z);
    static double SmallArgumentUpperTail(double alpha, double logZ);

private:
    // gamma + beta w, or 1e99 from the standard value at which that would
    // reach 1e99.
    double FromStandard(double w) const;
    // The percentile whose lower-tail probability is p (at most 1/2).
    double FromLowerTail(double p) const;

    double m_logGammaShape = 0.0; // L = ln Gamma(alpha)
    double m_logShape = 0.0;      // ln alpha
    double m_exponent = 0.0;      // c1: alpha - 1, or -ln beta when alpha = 1
    double m_logFactor = 0.0;     // c0 = -L - ln beta (alpha != 1)
    bool m_shapeOne = false;
    bool m_shapeBelowOne = false;
    bool m_saddle = false;       // alpha >= kSaddleShape: the density in the saddle point form
    double m_saddleFactor = 0.0; // -StirlingCorrection(a) - ln sqrt(2 pi a) - ln beta, a = alpha - 1
};

class uCF_Erlang : public uCF_Gamma {
public:
    // The shape is a whole number.
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1},
        {{kNameShape, Domain::IntegerPositive, Option::GivenOrEstimated}, 2}};
    static constexpr ParameterLayout kLayout{kLocationScaleShapeStored, kUser, {}};

    // A whole shape is taken only when its objective lies below this.
    static constexpr double kNoCandidate = 1000000.0;
    // The location search for one shape: its bracket's upper end as a share
    // of a positive smallest observation, and its tolerance on A².
    static constexpr double kShapeSearchTop = 0.999;
    static constexpr double kShapeSearchTolerance = 0.001;

    uCF_Erlang();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Erlang"; }

    // The gamma's intervals with the shape taken as known: the scale's is
    // exact for that shape, the shape itself gets none (an estimated shape
    // the kind "assumed value").
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    // The best location for the whole shape k: the golden-section search of
    // LocationObjective over [0, 0.999 X(1)] (positive data, unless
    // FarAboveZero by a share of 5e-5) or [X(1) - 0.00005 R - 3R, X(1) -
    // 0.00005 R] with tolerance 0.001.  Returns Fitted with
    // *location and its objective set, or NotEstimable when a trial fails or the search
    // does not settle.
    static int SearchLocationForShape(const uCSample& sample, double k, double* location, double* objective);
    // A² of a fresh Erlang fitted at location t with the shape k given and
    // the scale estimated; nothing when that fit fails.
    static std::optional<double> LocationObjective(const uCSample& sample, double t, double k);

protected:
    // With the shape to be estimated, the search over whole shapes: a gamma
    // fitted with everything estimated gives its 90 % shape interval, which
    // chooses at most 11 whole shapes around the estimate; each gets its
    // location search, and the smallest A² wins (the first on a tie).  The
    // shape then carries the search's status -4.  A given shape searches the
    // location alone.
    int SearchLocation(const uCSample& sample, int status[], double values[], int st[], double v[],
                       double* location) override;
    // An estimated shape: the gamma's real estimate, then the whole number
    // below or above it with the larger mean log-likelihood (the larger on a
    // tie; 1 below 1), the scale following that shape when it is estimated.
    int FitAtLocation(const uCSample& sample, const int status[], const double values[]) override;
    // A given shape is a whole number of at least 1.
    bool AcceptsParameter(int i, double value) const override;
};

class uCF_Chi_Square : public uCF_Gamma {
public:
    uCF_Chi_Square();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Chi_Square"; }

    // No intervals: NothingEstimated when nothing is estimated, otherwise
    // NotAvailable.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

protected:
    // A stored record must keep the scale 2 (Known).
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;
};

} // namespace kv
