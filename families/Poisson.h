#pragma once
// The Poisson family on the counts 0, 1, 2, ... with mean lambda:
// P(X = k) = exp(-lambda) lambda^k / k!.  The maximum-likelihood estimate of
// lambda is the sample mean.

#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Poisson : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameLambda}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameLambda, Domain::Positive, Option::GivenOrEstimated}, 0}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Poisson();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Poisson"; }

    double Lambda() const { return Value(0); }

    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // The product of uniforms up to lambda = 30 (about lambda + 1 uniforms
    // per variate); inversion from the mode above, where the product would
    // underflow (lambda > 745) or cost too much.
    void GenerateVariates(int n, double out[], int stream) const override;
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;

    static constexpr double kProductMethodLimit = 30.0;

protected:
    void UpdateConstants() override;
    double LogMass(double k) const override { return LogPoissonMass(k, Lambda()); }
    double LowerEnd() const override { return 0.0; }
    double ModeValue() const override;
    bool FeasibleValues(const double values[]) const override;
    // Q(k + 1, lambda) and P(k + 1, lambda) through the incomplete gamma.
    double ClosedDistribution(double k, double partial) const override;
    double ClosedSurvival(double k, double partial) const override;
    bool HasClosedForm() const override { return true; }
    // From lambda = kUniformTailsMean on, Q(k + 1, lambda) and P(k + 1,
    // lambda) by Temme's expansion for every k + 1 >= kUniformGammaShape
    // (the sums below, k + 1 masses at most).
    bool LargeShapeTails(double k, TailPair* out) const override;
    static constexpr double kUniformTailsMean = 1000.0;
    // NumericallyDifficult when lambda > 227.95592 and the probability of 2, or of one above the
    // largest observation, underflows.
    int CheckFit(const uCSample& sample) const override;
    bool DrawsByInversion() const override { return Lambda() > kProductMethodLimit; }

private:
    double m_expMinusLambda = 0.0;
};

} // namespace kv
