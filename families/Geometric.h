#pragma once
// The geometric family: the number of failures before the first success in
// independent trials with success probability p, P(X = k) = p (1 - p)^k,
// k = 0, 1, 2, ...; F(k) = 1 - (1 - p)^(k + 1) in closed form.

#include <memory>

#include "families/DiscreteFamily.h"

namespace kv {

class uCF_Geometric : public uCDiscreteFamily {
public:
    static constexpr StoredParameterDef kStored[] = {{kNameProbability}};
    static constexpr UserParameterDef kUser[] = {
        {{kNameProbability, Domain::Probability, Option::GivenOrEstimated}, 0}};
    static constexpr ParameterLayout kLayout{kStored, kUser, {}};

    uCF_Geometric();
    static std::unique_ptr<uCModel> NewModel();
    const char* ClassName() const override { return "uCF_Geometric"; }

    double Probability() const { return Value(0); }

    // The closed forms: 1 - exp((k + 1) ln(1 - p)) and its complement, 1 and
    // 0 once the exponent passes -227.95592.
    double Distribution(double x) const override;
    double Survival(double x) const override;
    bool DistributionBySums() const override { return false; }
    void Moments(int flags[4], double values[4]) const override;
    void DensityShape(int* count, DensityPiece pieces[kMaxDensityPieces]) const override;
    // floor(ln u / ln(1 - p)), a uniform of 0 drawn again.
    void GenerateVariates(int n, double out[], int stream) const override;
    // NotEstimable for negative data; p = 1/(mean + 1).
    int Estimate(const uCSample& sample, int status[kMaxParameters], double values[kMaxParameters]) override;
    int FillIntervals(IntervalFrame& frame) const override;

protected:
    // Variates by a formula of the family's own.
    bool DrawsByInversion() const override { return false; }
    void UpdateConstants() override;
    double LogMass(double k) const override;
    double LowerEnd() const override { return 0.0; }
    double ModeValue() const override { return 0.0; }
    bool FeasibleValues(const double values[]) const override;

private:
    double m_logQ = 0.0; // ln(1 - p)
};

} // namespace kv
