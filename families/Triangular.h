#pragma once
// The triangular family: lower end point a, upper end point b and mode m,
// a <= m <= b.  With r = b - a, u = (x - a)/r and p = (m - a)/r (the value of
// F at the mode):
//     F(x) = u^2/p on [0, p],   1 - (1 - u)^2/(1 - p) on [p, 1],
// and the density rises linearly to 2/r at the mode and falls linearly
// after it.  The family is only ever specified: Estimate takes the three
// values as given.  Every formula is closed form, exact to rounding.
//
// Accuracy, against mpmath at 50 digits (StatedAccuracyTest): the density,
// F and S within 4.4e-16 relative of the smaller tail (each tail from the
// distances to the end points and the mode, past the mode as a sum of
// positive terms, next to b from the distance to b) and 2.2e-16 absolute of
// the larger; the quantiles (as offsets from the nearer end, an upper
// quantile from q itself) and the moments within 4.4e-16 relative.
//
// The density below the normal doubles too: a standardized position u or 1 - u
// below 2.2e-308 is taken from the distance to its end, scaled by 2^900, so
// that the density keeps its digits down to the subnormals at every scale
// (DensityTrueDigitsTest, against mpmath: 1.4e-16 relative the largest seen,
// densities of 1e-100 to 1e-315 at a range of 1e50).

#include <memory>

#include "families/FamilyKit.h"

namespace kv {

class uCF_Triangular : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLowerEndpoint}, {kNameUpperEndpoint}, {kNameMode}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::BelowMin, Option::Given | Option::DefaultZero}, 0},
        {{kNameUpperEndpoint, Domain::AboveMax, Option::Given | Option::DefaultOne}, 1},
        {{kNameMode, Domain::WithinData, Option::Given}, 2}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Triangular();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Triangular"; }

    double Lower() const { return Value(0); }
    double Upper() const { return Value(1); }
    double Mode() const { return Value(2); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void Support(SupportRange* out) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    // The parameters in order: a lower end point to be estimated returns
    // NotEstimable, an upper end point or mode to be estimated NotEstimableData (those taken before keep
    // their new values and statuses).  Three given values that do not form a
    // triangle (a < b, a <= m <= b) return Inconsistent and change nothing.  The data
    // set is not used.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;
    // The mean log density; observations outside (a, b) count as -227.95592.
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    // The point where F is q and S is complement, as its offset from the
    // nearer end (a + (b - a) w with w rounded to 1 would be b itself).
    double FromNearerEnd(double q, double complement) const;

    double m_range = 0.0;      // r = b - a
    double m_modeShare = 0.0;  // p = (m - a)/r
    double m_upperShare = 1.0; // 1 - p = (b - m)/r
    double m_leftSlope = 0.0;  // hL
    double m_rightSlope = 0.0; // hR
};

} // namespace kv
