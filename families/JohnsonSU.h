#pragma once
// The Johnson SU family on the whole line: with v = (x - xi)/lambda, Z =
// gamma + delta asinh(v) is standard normal (location xi, scale lambda > 0,
// shapes gamma any real and delta > 0).
//
// At a location and scale the shapes are the maximum-likelihood estimates
// from the mean and mean square of asinh(v).  Location and scale come from
// the nested search of trial fits on A² in High precision (started from the
// percentile method's values), then a compass search on A² from the better
// of that fit and the likelihood's maximum, and from the likelihood's
// maximum (started from the percentile method's values) in Normal
// precision.
//
// Both tails alike: asinh is taken odd (SignedArcSinh, from |v|), S is
// Phi(-Z) as F is Phi(Z), so a model and its mirror image (xi and gamma
// negated) give the same values at mirrored points, to the bit, and data and
// their negation fit to mirror images.
//
// Accuracy (against mpmath at 60 digits, xi to -1e6, lambda from 1e-3,
// gamma from -20 to 20, delta from 0.05 to 50, both tails down to 1e-98;
// AdmittedModelsTest keeps rows of it): F and S within 1e-13 relative of
// the smaller tail (the normal integral's at Z = gamma + delta asinh(v))
// plus |Z| 2.2e-16 (|gamma| + delta (2 + 2 |asinh v|) + |Z|), the rounding
// of Z (2.2e-13 at a tail of 1e-300); 1e-15 absolute of the larger;
// the density within 2.2e-16 (2 + |K| + ln sqrt(v^2 + 1) + Z^2) relative, K
// = ln delta - ln sqrt(2 pi) - ln lambda, plus the same |Z| times the
// rounding of Z (measured 1.6e-13); the quantiles within 1e-13 in the tail
// probability (AS 241's 1e-15 relative in z carried through sinh, an upper
// quantile from q itself, not 1 - q; measured 6.6e-14) and the rounding of
// the argument c = (z - gamma)/delta of sinh, 2.2e-16 |c| relative in x
// (1.2e-13 at delta = 0.05, where c reaches 530; FarRoadSweepTest); the moments
// closed-form, exact to rounding; the mode to 1e-8 relative.
//
// The density as it is below 1e-99 too, down to the subnormals, at every
// scale, from its logarithm where the standardized value z or the density
// leaves the normal doubles (DensityTrueDigitsTest, against mpmath: densities
// of 1e-100 to 1e-315 at scales 1e-50, 1 and 1e50, in each tail): within 1e-14
// + 2.2e-16 (c + |ln f|) relative, c = |d ln f/d ln z| the condition in z,
// whose rounding it carries (7.2e-14 relative the largest seen, 0.72 of that
// bound).

#include <memory>

#include "families/UnboundedFamily.h"

namespace kv {

class uCF_Johnson_SU : public uCUnboundedFamily {
public:
    static constexpr StoredParameterDef kStored[] = {
        {kNameLocation}, {kNameScale}, {kNameShape1}, {kNameShape2}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLocation, Domain::AnyReal, Option::GivenOrEstimated}, 0},
        {{kNameScale, Domain::Positive, Option::GivenOrEstimated}, 1},
        {{kNameShape1, Domain::AnyReal, Option::GivenOrEstimated}, 2},
        {{kNameShape2, Domain::Positive, Option::GivenOrEstimated}, 3}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    // Tolerance on A² of both searches.
    static constexpr double kSearchTolerance = 0.001;

    uCF_Johnson_SU();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Johnson_SU"; }

    double Location() const { return Value(0); }
    double Scale() const { return Value(1); }
    double Gamma() const { return Value(2); }
    double Delta() const { return Value(3); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double DistributionAtSample(const uCSample& sample, double out[], int distinctOnly) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    void LogLikelihood(const uCSample& sample) override;
    // No intervals: NothingEstimated when nothing is estimated, otherwise
    // NotAvailable.
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;

    // Fits the model in the user form.  All four given: the values are taken
    // (checked) and the check runs.  High precision: location and scale by
    // the nested search, and with all four estimated then by a compass
    // search from the better of its fit and the likelihood's maximum, down
    // to where A² is flat to the search's tolerance (status -4, also
    // in the caller's status[]; NotEstimable when it fails).  Normal
    // precision: all four estimated at the likelihood's maximum, started by
    // the percentile method (status -2), or location and scale given; any
    // other combination NotEstimableData.  A data set whose lower half is
    // the wider is fitted negated and the fit mirrored, so that a data set
    // and its negation give mirror-image fits.
    // The shapes not given are the asinh-moment estimates (status -1); given
    // shapes are kept.  On success values[] receives all four and the
    // result is that of the check: NumericallyDifficult for delta < 0.05 or a model far
    // narrower than the data.  A refusal tells its cause (RefusalReason).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    // Location and scale from values[] (statuses not touched), the shapes
    // not given from the asinh moments; Fitted, or NotEstimableData when those
    // do not exist.
    // Does not run the check; values[] is not written.
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;

    // The mode: damped Newton on v + sqrt(v^2 + 1) delta (delta asinh(v) +
    // gamma) = 0 with a restart, then bisection; always ends.
    double FindMode() const;

protected:
    void UpdateConstants() override;
    double Mode() const override { return FindMode(); }
    double PeakDensity() const override { return Density(FindMode()); }
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    // The shapes at (xi, lambda) as asked by the two statuses; false when
    // the asinh moments give none.
    bool FitShapes(const uCSample& sample, double xi, double lambda, int gammaStatus, int deltaStatus,
                   double* gamma, double* delta) const;
    // NumericallyDifficult for delta < 0.05, a gamma/delta whose sinh no
    // double holds (the mode's bracket), or a model far narrower than the
    // data; probability beyond 1e99 or beyond the doubles is kept.
    int CheckFit(const uCSample& sample) const override;
    int SearchLocationScale(const uCSample& sample, const int st[], const double v[], double* xi,
                            double* lambda) const;
    // Location and scale, one or both estimated, and the shapes the
    // statuses ask for, by the precision's method (Estimate); st[] and v[]
    // receive them.  Fitted, or a refusal with its cause.
    int EstimateLocationScale(const uCSample& sample, int st[], double v[]);

    double m_logConstant = 0.0; // K = ln delta - ln sqrt(2 pi) - ln lambda
};

} // namespace kv
