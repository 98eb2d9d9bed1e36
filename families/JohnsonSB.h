#pragma once
// The Johnson SB family on (a, b): with u = (x - a)/(b - a), Z = gamma +
// delta ln(u/(1 - u)) is standard normal (shapes gamma any real, delta > 0).
//
// At given end points the shapes are the maximum-likelihood estimates from
// the mean and mean square of the logits; end points to be estimated come
// from the nested search of trial fits in High precision and from the
// percentile method (all four parameters) in Normal precision.
//
// Accuracy, against mpmath at 50 digits (StatedAccuracyTest): the density
// within 1e-13 relative (4.8e-14 the largest seen); F and S those of the
// normal tail (1e-13 relative, 1e-15 absolute), besides the rounding of the
// logit carried into Z: far out up to 1.1e-14 |ln T| of a tail T (4.3e-12 at
// 1e-300, delta = 0.05; FarRoadSweepTest); the quantiles AS
// 241's 1e-15 relative in z carried through the logistic map (3.8e-14
// relative in the probability or in x the largest seen at moderate shapes;
// where the logit c = (z - gamma)/delta is large, x - a or b - x is e^c and
// keeps |c| times the relative error of z: 1.5e-13 at delta = 0.05 and p
// from 1e-300 to 1e-20, values down to the subnormals, FarPercentilesTest);
// the mean from the
// series to about 1e-15 relative; the logit-moment shapes exact to
// rounding.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 4.4e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (1.9e-13 relative the largest seen, 0.71 of that
// bound).

#include <memory>

#include "families/BoundedFamily.h"

namespace kv {

class uCF_Johnson_SB : public uCBoundedFamily {
public:
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::BelowMin, Option::LocationOptions}, 0},
        {{kNameUpperEndpoint, Domain::AboveMax, Option::GivenOrEstimated | Option::DefaultOne}, 1},
        {{kNameShape1, Domain::AnyReal, Option::GivenOrEstimated}, 2},
        {{kNameShape2, Domain::Positive, Option::GivenOrEstimated}, 3}};
    static constexpr ParameterLayout kLayout{kEndPointsShapesStored, kUser, {}};

    // Rounds of the mode equation's Newton iteration before it falls back to
    // bisection (restarts at 1000 and 2000).
    static constexpr int kModeNewtonRounds = 3000;

    uCF_Johnson_SB();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Johnson_SB"; }

    double Gamma() const { return Value(2); }
    double Delta() const { return Value(3); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    // The mean only (from MeanOfU), marked unavailable should it not be a
    // finite point of [a, b]; the higher moments exist but are not given.
    void Moments(int flags[4], double values[4]) const override;
    // Four pieces around the mode, or six when the density is bimodal.
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;
    // No intervals: NothingEstimated when nothing is estimated, otherwise
    // NotAvailable.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    // The mean of u for g = |gamma| > 0 (three theta-type series summed
    // until their terms fall below 1e-99; about 1e-15 relative where the
    // sums do not cancel).  The series hold only while g <= 30 and delta <=
    // 2000: beyond, their terms overflow or stop at the term cap, giving NaN
    // or a wrong value.  For small delta and larger g the oscillating sums
    // cancel (the mean is tiny against their terms): cancellation, when
    // given, receives the sum of the magnitudes over the result's, in the
    // numerator and denominator added, so the relative error is about
    // that times 1.1e-16 (at delta 0.05: 5e6 at g = 5, 1e16 and more,
    // not a digit left, from g = 10).
    static double MeanSeries(double g, double delta, double* cancellation = nullptr);
    // The mean of u = 1/(1 + e^((g - z)/delta)), z standard normal, as the
    // integral of the density of z times u by the trapezoidal rule over
    // z in [-40, 40] with step max(0.01, min(0.25, delta/5)).  The
    // integrand is analytic in a strip of half-width pi delta around the
    // real axis, so the rule's error falls like e^(-2 pi a/step) e^(a^2/2)
    // for any a < pi delta: below e^-80 of the integrand's size for delta >=
    // 0.05, and the parts beyond |z| = 40 are below 1e-340.  The result is
    // within about 1e-15 relative of the exact mean (5e-14 near g = 30,
    // from the exponential of -z^2/2 there), or absolutely below 1e-300
    // where the mean is that small; at most 8000 nodes.
    static double MeanIntegral(double g, double delta);
    // The step of MeanIntegral's rule.  Its poles at pi delta from the real
    // axis bound the rule's relative error by about e^(-2 pi^2 delta/step):
    // e^-98 from delta = 0.05 on, e^-39 at 0.02, e^-20 at 0.01.
    static double MeanIntegralStep(double delta);
    // MeanSeries where its series hold and lie in [0, 1], and its
    // cancellation leaves it within 1e-13 or at least as good as
    // MeanIntegral's rule (only below delta = 0.02 is the rule worse);
    // else MeanIntegral.
    static double MeanOfU(double g, double delta);
    // The root in [lo, hi] of h(u) = 2u - 1 - gamma delta - delta^2 ln(u/(1 -
    // u)), the turning points of the density in u: Newton's method with two
    // restarts, then bisection (h is monotone on the sub-intervals the
    // density shape asks for), so it always ends.
    static double SolveModeEquation(double gamma, double delta, double lo, double hi);

protected:
    void UpdateConstants() override;
    // The logit moments m and s at the end points: neither shape given,
    // delta = 1/sqrt(s - m^2) and gamma = -delta m; gamma given, delta =
    // (sqrt(gamma^2 m^2 + 4 s) - gamma m)/(2 s); delta given, gamma = -delta
    // m.  NotEstimableData when the logits do not vary.
    int FitAtEndPoints(const uCSample& sample, const int status[], const double values[]) override;
    // All four estimated: the percentile method (status -2); any other
    // combination with an end point to estimate: NotEstimableData.
    int QuickEndPoints(const uCSample& sample, const int st[], const double v[]) override;
    EndPointSearch SearchSettings(bool lowerGiven, bool upperGiven) const override;
    // NumericallyDifficult when more than 4.2e-12 of the probability lies
    // beyond a logit of 227.95592 (|gamma + delta y| past the bound, where
    // the quantiles and draws stop; at gamma = 0 below delta = 0.0304), or
    // when the model's 0.05 % to 99.95 % range is below 1e-6 of the data's
    // range (the data then lie so far out that F S falls below 1e-99 and A²
    // takes its floor: at gamma 0 and delta 1e6, F is 0 at 1e-4 from the
    // centre).
    int CheckFit(const uCSample& sample) const override;
    bool AcceptsParameter(int i, double value) const override;
    bool StrictEnclosure() const override { return true; }

private:
    double m_logConstant = 0.0; // C = ln delta - ln r - ln sqrt(2 pi)
};

} // namespace kv
