#pragma once
// The continuous uniform family on [a, b]: density 1/(b - a) on the closed
// interval, F(x) = (x - a)/(b - a) inside it.  An estimated end point is the
// corresponding extreme of the data, exactly (the maximum-likelihood
// estimate).  Every formula is closed form, exact to rounding.
//
// Accuracy, against mpmath at 50 digits (StatedAccuracyTest): every
// value within 2.2e-16 relative.

#include <memory>

#include "families/FamilyKit.h"

namespace kv {

class uCF_Uniform : public uCFamilyModel {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLowerEndpoint}, {kNameUpperEndpoint}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLowerEndpoint, Domain::AtMostMin, Option::LocationOptions}, 0},
        {{kNameUpperEndpoint, Domain::AtLeastMax, Option::GivenOrEstimated | Option::DefaultOne}, 1}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Uniform();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Uniform"; }

    double Lower() const { return Value(0); }
    double Upper() const { return Value(1); }

    double Density(double x) const override;
    double Distribution(double x) const override;
    double Survival(double x) const override;
    double Quantile(double p) const override;
    double UpperQuantile(double p) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    void Support(SupportRange* out) const override;
    void Moments(int flags[4], double values[4]) const override;
    void GenerateVariates(int n, double out[], int stream) const override;
    // A given end point (non-zero status) keeps its value and status, an
    // estimated one is the smallest or largest observation (status -1).
    // Inconsistent when the end points do not bound an interval of positive width or
    // leave observations outside it; NotEstimable when an end point is to be estimated
    // from a data set without observations, or both are estimated from data
    // that are all equal.  Statuses and values are written back.
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int EstimateGivenLocation(const uCSample& sample, int status[kMaxParameters],
                              double values[kMaxParameters]) override;
    int ParameterIntervals(const uCSample& sample, int* count, int kinds[], ParameterInterval intervals[],
                           int methods[], CovarianceMatrix* covariance, double level) const override;
    int AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const override;
    int KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const override;
    // -ln(b - a), whatever the data.
    void LogLikelihood(const uCSample& sample) override;

protected:
    void UpdateConstants() override;
    bool AcceptsStoredParameters(const int status[], const double values[]) const override;

private:
    double m_width = 0.0;  // b - a
    double m_height = 0.0; // 1/(b - a); 0 for end points that bound no interval
};

} // namespace kv
