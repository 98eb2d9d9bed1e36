#include "families/Poisson.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

uCF_Poisson::uCF_Poisson() : uCDiscreteFamily(FamilyCode::Poisson, kLayout) {}

std::unique_ptr<uCModel> uCF_Poisson::NewModel() {
    return std::make_unique<uCF_Poisson>();
}

void uCF_Poisson::UpdateConstants() {
    m_expMinusLambda = BoundedExp(-Lambda());
}

bool uCF_Poisson::FeasibleValues(const double values[]) const {
    return std::isfinite(values[0]) && values[0] > 0.0 && values[0] < kInfiniteCount;
}

double uCF_Poisson::ModeValue() const {
    return std::floor(Lambda());
}

double uCF_Poisson::ClosedDistribution(double k, double) const {
    return IncompleteGammaQ(Lambda(), k + 1.0, LogGamma(k + 1.0));
}

double uCF_Poisson::ClosedSurvival(double k, double) const {
    return IncompleteGammaP(Lambda(), k + 1.0, LogGamma(k + 1.0));
}

bool uCF_Poisson::LargeShapeTails(double k, TailPair* out) const {
    if (!(Lambda() >= kUniformTailsMean) || !(k + 1.0 >= kUniformGammaShape)) return false;
    // F(k) = Q(k + 1, lambda): the gamma's upper tail is the Poisson's lower.
    TailPair g;
    if (!UniformIncompleteGamma(k + 1.0, Lambda(), &g)) return false;
    *out = TailPair{g.upper, g.lower};
    return true;
}

void uCF_Poisson::Moments(int flags[4], double values[4]) const {
    const double lambda = Lambda();
    GivenMoments(flags, values, lambda, lambda, std::sqrt(1.0 / lambda), (1.0 / lambda + 3.0) - 3.0);
}

void uCF_Poisson::DensityShape(int* count, DensityPiece pieces[]) const {
    // The masses rise up to floor(lambda) and fall after it.
    RiseAndFallShape(count, pieces);
}

void uCF_Poisson::GenerateVariates(int n, double out[], int stream) const {
    if (!Feasible() || DrawsByInversion()) {
        uCDiscreteFamily::GenerateVariates(n, out, stream);
        return;
    }
    // With lambda at most 30 a variate needs far fewer than kRedrawCap
    // factors; the cap only bounds the loop.
    bool capped = false;
    for (int i = 0; i < n; ++i) {
        double product = 1.0;
        int used = 0;
        do {
            product *= RandUniform(stream);
            ++used;
        } while (product >= m_expMinusLambda && used < kRedrawCap);
        capped = capped || product >= m_expMinusLambda;
        out[i] = used - 1;
    }
    if (capped) ReportVariateFailure();
}

int uCF_Poisson::Estimate(const uCSample& sample, int status[], double values[]) {
    ClearRefusal();
    if (sample.m_nCount < 1 || sample.m_min < 0.0) return FitResult::NotEstimable;
    if (status[0] != kStatusEstimate) {
        if (!FeasibleValues(values)) return FitResult::Inconsistent;
        TakeGiven(0, status, values);
    } else {
        // Data all at 0 leave no Poisson to fit.
        if (!(sample.m_mean > 0.0)) return Refuse(FitResult::NotEstimableData, 90708_sid);
        // Counts beyond 2147483646 are not counts this family handles.
        if (!FeasibleValues(&sample.m_mean)) return FitResult::NotEstimable;
        StoreParameter(0, kStatusML, sample.m_mean);
    }
    UpdateConstants();
    values[0] = Lambda();
    return FinishFit(sample);
}

int uCF_Poisson::CheckFit(const uCSample& sample) const {
    // The masses are formed as logarithms, so a mass that underflows (that of
    // 2 at a large mean) is simply 0 and refuses nothing; what remains is the
    // kit's check of the probability beyond the largest count held.
    return uCDiscreteFamily::CheckFit(sample);
}

int uCF_Poisson::FillIntervals(IntervalFrame& f) const {
    return NormalApproximationInterval(f, 0, kMethodNormalNonNegative, Lambda() / f.n);
}

} // namespace kv
