#include "families/Logistic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/FarPercentiles.h"
#include "core/Sample.h"
#include "core/Solvers.h"
#include "core/fast/LogMany.h"
#include "families/EvaluationKit.h"
#include "families/GuardKit.h"
#include "families/IntervalKit.h"

namespace kv {

namespace {
constexpr double kVarianceFactor = std::numbers::pi * std::numbers::pi / 3.0;
// (pi^2 + 3)/9: n Var(b)/b^2 is its reciprocal.
constexpr double kScaleInformation = 1.42995604456548;

} // namespace

// F (lower) or S at standardised values z[k], k < m <= kBlockSize, in place:
// the smaller tail 1/(exp(|z|) + 1) (0 from |z| = 227.95592 on) with the
// exponentials through ExpMany, the larger one as 1 minus it.  Within a few
// ulps (ExpMany's accuracy); one value takes the same route as a block, so it
// gets the same bits alone and among many.  A NaN z gives F = 1 and S = 0, as
// the smaller tail 0 on the upper side.
struct uCF_Logistic::Tails {
    static constexpr int kWorkArrays = 1;
    double a, b;
    bool lower;

    double Argument(double x) const { return (x - a) / b; }

    void operator()(double z[], const double*, int m, double e[]) const {
        for (int k = 0; k < m; ++k) {
            const double t = std::fabs(z[k]);
            e[k] = t <= 700.0 ? t : 0.0;
        }
        ExpMany(e, e, m);
        for (int k = 0; k < m; ++k) {
            // The smaller tail down to the subnormals (FarPercentiles.h).
            const double c = LogisticTailGivenExp(std::fabs(z[k]), e[k]);
            z[k] = (z[k] < 0.0) == lower ? c : 1.0 - c;
        }
    }
};

uCF_Logistic::uCF_Logistic() : KitTails(FamilyCode::Logistic) {}

std::unique_ptr<uCModel> uCF_Logistic::NewModel() {
    return std::make_unique<uCF_Logistic>();
}

void uCF_Logistic::UpdateConstants() {
    const double b = Scale();
    m_negLogScale = -std::log(b);
}

double uCF_Logistic::Density(double x) const {
    const double y = (Location() - x) / Scale();
    if (std::isnan(y)) return 0.0;
    // ln of e^-|y|/(1 + e^-|y|)^2, the density being even in y, down to the
    // subnormals: at Logistic(0, 1e-50) and -2.2e-48 it is 2.8e-46 (the floor
    // -ln b - 227.95592 the family had zeroed it, and everything beyond
    // |y| = 227.95592).
    const double a = std::fabs(y);
    const double t = -a - 2.0 * std::log1p(std::exp(-a));
    return std::exp(t + m_negLogScale);
}

uCF_Logistic::Tails uCF_Logistic::TailKernel(bool distribution) const {
    return {Location(), Scale(), distribution};
}

double uCF_Logistic::FromStandard(double w) const {
    return Location() + Scale() * w;
}

namespace {
// ln((1 - p)/p) within a few ulps for every p in (0, 1): below 1/4 and
// above 3/4 the logarithm of the ratio (1 - p is exact above 1/2, so the
// tail near 1 keeps its digits, and the logarithm exceeds ln 3 in size);
// between them ln(1 + (1 - 2p)/p), 1 - 2p exact there; -ln p where 1/p
// would leave the doubles.
double LogOdds(double p) {
    if (p < 1e-300) return -std::log(p);
    if (p < 0.25 || p > 0.75) return std::log((1.0 - p) / p);
    return std::log1p((1.0 - 2.0 * p) / p);
}
} // namespace

double uCF_Logistic::Quantile(double p) const {
    if (!(p > 0.0)) return -kUnbounded;
    if (p >= 1.0) return kUnbounded;
    return FromStandard(-LogOdds(p));
}

double uCF_Logistic::UpperQuantile(double p) const {
    if (!(p > 0.0)) return kUnbounded;
    if (p >= 1.0) return -kUnbounded;
    return FromStandard(LogOdds(p));
}

void uCF_Logistic::Moments(int flags[4], double values[4]) const {
    const double b = Scale();
    GivenMoments(flags, values, Location(), kVarianceFactor * b * b, 0.0, 4.2 - 3.0);
}

void uCF_Logistic::GenerateVariates(int n, double out[], int stream) const {
    // A value of 1e99 or more in size is drawn again.
    const auto draw = [&] {
        const double u = OpenUniform(stream);
        return Location() - Scale() * std::log((1.0 - u) / u);
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_Logistic::Estimate(const uCSample& sample, int status[], double values[]) {
    if (const int r = CheckEstimableData(sample); r != FitResult::Fitted) return r;
    if (const int r = TakeGivenParameters(status, values); r != FitResult::Fitted) return r;
    double a = Value(0), b = Value(1);
    if (LocationEstimated() || ScaleEstimated()) {
        // The sorted observations are passed as they are: the solver only reads them.
        const int n = sample.m_nCount;
        if (LogisticMle(&a, &b, LocationEstimated() ? 1 : 0, ScaleEstimated() ? 1 : 0, sample.m_pValues, n,
                        sample.m_pValues[0], sample.m_mean, sample.m_pValues[n - 1]) != 0)
            return FitResult::NotEstimableData;
        if (!IsValidLocation(a) || !IsValidScale(b)) return FitResult::NotEstimableData;
    }
    FinishEstimate(a, b, values);
    return FitResult::Fitted;
}

int uCF_Logistic::FillIntervals(IntervalFrame& f) const {
    const double n = f.n;
    const double b = Scale();
    if (f.estimated == (ParamBit::First | ParamBit::Second)) {
        f.methods[0] = kMethodNormal;
        f.covariance.v[0][0] = ScaledVariance(3.0, b, n);
        f.covariance.v[0][1] = f.covariance.v[1][0] = 0.0;
    }
    f.methods[1] = kMethodNormalNonNegative;
    f.covariance.v[1][1] = ScaledVariance(1.0 / kScaleInformation, b, n);
    return IntervalResult::Done;
}

void uCF_Logistic::LogLikelihood(const uCSample& sample) {
    const double a = Location(), b = Scale();
    // The sum of ln(exp(z) + 1) over the values with z above -227.95592, the
    // exponentials and logarithms a block at a time through ExpMany and
    // LogMany, added in order.  ln(exp(z) + 1) is z itself long before exp(z)
    // could overflow.
    double s = 0.0;
    ForEachBlock<2>(sample.m_nCount, [&](int i0, int m, double* z, double* t) {
        for (int k = 0; k < m; ++k) {
            z[k] = (sample.m_pValues[i0 + k] - a) / b;
            t[k] = z[k] > -kExpLimit && z[k] < kExpLimit ? z[k] : 0.0;
        }
        ExpMany(t, t, m);
        for (int k = 0; k < m; ++k)
            t[k] += 1.0;
        LogMany(t, t, m);
        for (int k = 0; k < m; ++k) {
            if (!(z[k] > -kExpLimit)) continue;
            s += z[k] < kExpLimit ? t[k] : z[k];
        }
    });
    SetMeanLogLikelihood((sample.m_mean - a) / b - std::log(b) - 2.0 * s / sample.m_realCount);
}

template class KitTails<uCF_Logistic, uCLocationScaleFamily>;

} // namespace kv
