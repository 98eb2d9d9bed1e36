#include "families/Uniform.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "core/Random.h"
#include "core/Sample.h"
#include "families/CriticalValueKit.h"
#include "families/EndPointKit.h"
#include "families/GuardKit.h"

namespace kv {

namespace {
double ClampProbability(double p) {
    if (!(p > 0.0)) return 0.0; // NaN too: the lower end
    return std::min(p, 1.0);
}
} // namespace

uCF_Uniform::uCF_Uniform() : uCFamilyModel(FamilyCode::Uniform, kLayout) {}

std::unique_ptr<uCModel> uCF_Uniform::NewModel() {
    return std::make_unique<uCF_Uniform>();
}

bool uCF_Uniform::AcceptsStoredParameters(const int[], const double values[]) const {
    return AreValidEndPoints(values[0], values[1]);
}

void uCF_Uniform::UpdateConstants() {
    m_width = Upper() - Lower();
    // End points set directly (not through Estimate or loading) may bound no
    // interval; the model is then a point mass at a with no density.
    m_height = m_width > 0.0 ? 1.0 / m_width : 0.0;
}

double uCF_Uniform::Density(double x) const {
    return x >= Lower() && x <= Upper() ? m_height : 0.0;
}

double uCF_Uniform::Distribution(double x) const {
    if (!(m_width > 0.0)) return x < Lower() ? 0.0 : 1.0;
    const double t = StandardPosition(x, Lower(), m_width);
    if (t < 0.0) return 0.0;
    if (t > 1.0) return 1.0;
    return t;
}

double uCF_Uniform::Survival(double x) const {
    if (!(m_width > 0.0)) return x < Lower() ? 1.0 : 0.0;
    const double t = (Upper() - x) / m_width;
    if (t < 0.0) return 0.0;
    if (t > 1.0) return 1.0;
    return t;
}

// Each percentile from its nearer end, with the smaller tail (1 - p is exact
// for p >= 1/2): b - (b - a) p next to a would keep only the digits the
// subtraction leaves (1.1e34 came out as 2.1e34 on [-1e9, 1e50] at the
// upper percentile of 1 - 1e-16).  The end itself at 1, not a + (b - a),
// which can round off it.
double uCF_Uniform::Quantile(double p) const {
    if (p >= 1.0) return Upper();
    p = ClampProbability(p);
    return p <= 0.5 ? Lower() + p * m_width : Upper() - (1.0 - p) * m_width;
}

double uCF_Uniform::UpperQuantile(double p) const {
    if (p >= 1.0) return Lower();
    p = ClampProbability(p);
    return p <= 0.5 ? Upper() - p * m_width : Lower() + (1.0 - p) * m_width;
}

void uCF_Uniform::DensityShape(int* count, DensityPiece pieces[]) const {
    pieces[0] = ZeroPieceBelow(Lower());
    pieces[1] = DensityPiece{Lower(), Upper(), m_height, 1, 1, kPieceIncreasing};
    pieces[2] = ZeroPieceAbove(Upper());
    *count = 3;
}

void uCF_Uniform::Support(SupportRange* out) const {
    *out = EndPointSupport(Lower(), Upper());
}

void uCF_Uniform::Moments(int flags[4], double values[4]) const {
    GivenMoments(flags, values, (Lower() + Upper()) / 2.0, m_width * m_width / 12.0, 0.0, -1.2);
}

void uCF_Uniform::GenerateVariates(int n, double out[], int stream) const {
    // Ends beyond 1e99 in size: a value a data set cannot hold is drawn again.
    const auto draw = [&] { return Lower() + m_width * RandUniform(stream); };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_Uniform::Estimate(const uCSample& sample, int status[], double values[]) {
    const bool givenA = status[0] != kStatusEstimate, givenB = status[1] != kStatusEstimate;
    if ((!givenA || !givenB) && sample.m_nCount < 1) return FitResult::NotEstimable;
    const double a = givenA ? values[0] : sample.m_min;
    const double b = givenB ? values[1] : sample.m_max;
    if (!givenA && !givenB && !(a < b)) return FitResult::NotEstimable;
    if (!AreValidEndPoints(a, b) || !EndPointsEncloseData(sample, a, b)) return FitResult::Inconsistent;
    const int sa = givenA ? status[0] : kStatusML;
    const int sb = givenB ? status[1] : kStatusML;
    StoreParameter(0, sa, a);
    StoreParameter(1, sb, b);
    UpdateConstants();
    status[0] = sa;
    status[1] = sb;
    values[0] = a;
    values[1] = b;
    return FitResult::Fitted;
}

int uCF_Uniform::EstimateGivenLocation(const uCSample&, int[], double[]) {
    return FitResult::Fitted;
}

int uCF_Uniform::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                    CovarianceMatrix*, double) const {
    return EstimatedParameterCount() > 0 ? IntervalResult::NotAvailable : IntervalResult::NothingEstimated;
}

int uCF_Uniform::AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::AndersonDarling, n, table);
}

int uCF_Uniform::KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::KolmogorovSmirnov, n, table);
}

void uCF_Uniform::LogLikelihood(const uCSample& sample) {
    // No observations have no mean (the fit of given end points holds
    // without data): nothing is cached.
    if (sample.m_nCount < 1) {
        SetMeanLogLikelihood(std::nan(""));
        return;
    }
    // A model without width never arises from a fit; it must not rank best.
    SetMeanLogLikelihood(m_width > 0.0 ? -std::log(m_width) : -kOverflow);
}

} // namespace kv
