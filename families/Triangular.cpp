#include "families/Triangular.h"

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
// Three values that form a triangle of positive width: a < b and a <= m <=
// b, with the mode either at an end or at least the smallest accepted scale
// from it (the slopes 2/(m - a) and 2/(b - m) stay finite).
bool FormTriangle(double a, double b, double m) {
    const auto side = [](double d) { return d == 0.0 || d >= kTinyPositive; };
    return AreValidEndPoints(a, b) && IsValidEndPoint(m) && m >= a && m <= b && side(m - a) && side(b - m);
}
} // namespace

uCF_Triangular::uCF_Triangular() : uCFamilyModel(FamilyCode::Triangular, kLayout) {}

std::unique_ptr<uCModel> uCF_Triangular::NewModel() {
    return std::make_unique<uCF_Triangular>();
}

bool uCF_Triangular::AcceptsStoredParameters(const int[], const double values[]) const {
    return FormTriangle(values[0], values[1], values[2]);
}

void uCF_Triangular::UpdateConstants() {
    const double a = Lower(), b = Upper(), m = Mode();
    m_range = b - a;
    if (!(m_range > 0.0)) {
        // Values set directly that bound no interval: a point mass at a.
        m_modeShare = 0.0;
        m_upperShare = 1.0;
        m_leftSlope = m_rightSlope = 0.0;
        return;
    }
    // A mode set directly beyond an end point counts as at that end point.
    m_modeShare = std::clamp((m - a) / m_range, 0.0, 1.0);
    // 1 - p from the distance to b: with the mode next to b, 1 - p itself
    // keeps only the digits the subtraction leaves.
    m_upperShare = std::clamp((b - m) / m_range, 0.0, 1.0);
    if (a < m && m < b) {
        m_leftSlope = 2.0 / (m - a);
        m_rightSlope = 2.0 / (b - m);
    } else {
        m_leftSlope = m_rightSlope = 2.0 / m_range;
    }
}

double uCF_Triangular::Density(double x) const {
    if (!(m_range > 0.0)) return 0.0;
    // Each side from the distance to its own end: next to b, u rounds to 1.
    const double u = StandardPosition(x, Lower(), m_range), v = (Upper() - x) / m_range;
    if (u == 0.0 && Mode() <= Lower()) return m_leftSlope;
    if (v == 0.0 && Mode() >= Upper()) return m_rightSlope;
    if (!(x > Lower() && x < Upper())) return 0.0;
    // u times the slope of its side; where u (or v) lies below the normal
    // doubles, (x - a)/(m - a) 2/r (or (b - x)/(b - m) 2/r) with the ratio
    // formed scaled by 2^900, so that it keeps its digits (2e-300 at 1e-280
    // from a = 0 with m = 1e-30, b = 1e50, where u = 1e-330 left it 0).
    const bool inner = Lower() < Mode() && Mode() < Upper(); // else one side of width r
    const auto side = [&](double t, double slope, double d, double w) {
        if (t >= kSmallestNormal) return t * slope;
        return d * 0x1p900 / w * (2.0 / m_range) * 0x1p-900;
    };
    if (u <= m_modeShare) return side(u, m_leftSlope, x - Lower(), inner ? Mode() - Lower() : m_range);
    return side(v, m_rightSlope, Upper() - x, inner ? Upper() - Mode() : m_range);
}

// Each tail from the distances to the end points and the mode, as a sum of
// positive terms past the mode: 1 - (1 - u)^2/(1 - p) = p + (u - p)(2 - v)
// with v = (u - p)/(1 - p), so that a tail of 1e-9 keeps all its digits.
double uCF_Triangular::Distribution(double x) const {
    if (!(m_range > 0.0)) return x < Lower() ? 0.0 : 1.0;
    // From the upper end on 1 (a mode there would take u^2/p past it).
    if (x >= Upper()) return 1.0;
    const double u = StandardPosition(x, Lower(), m_range);
    const double p = m_modeShare;
    if (u <= 0.0) return 0.0;
    if (u <= p) {
        const double d = (x - Lower()) / m_range;
        return d * d / p;
    }
    if (!(Upper() - x > 0.0)) return 1.0;
    const double past = (x - std::clamp(Mode(), Lower(), Upper())) / m_range;
    return std::min(1.0, p + past * (2.0 - past / m_upperShare));
}

double uCF_Triangular::Survival(double x) const {
    if (!(m_range > 0.0)) return x < Lower() ? 1.0 : 0.0;
    // From the upper end on 0 (a mode there would take the sum below it).
    if (x >= Upper()) return 0.0;
    const double u = StandardPosition(x, Lower(), m_range);
    const double p = m_modeShare;
    if (u <= 0.0) return 1.0;
    if (u > p) {
        // From the distance to b, which u next to b no longer holds.
        const double d = (Upper() - x) / m_range;
        return d > 0.0 ? d * d / m_upperShare : 0.0;
    }
    const double before = (std::clamp(Mode(), Lower(), Upper()) - x) / m_range;
    return std::min(1.0, m_upperShare + before * (2.0 - before / p));
}

double uCF_Triangular::FromNearerEnd(double q, double complement) const {
    // w = sqrt(q p) up to the mode, 1 - sqrt((1 - p) c) past it (c = 1 - q),
    // each taken from the end it lies nearer: 1 - sqrt(y) = (1 - y)/(1 +
    // sqrt(y)), with 1 - q p = (1 - p) + c p and 1 - (1 - p) c = q + p c.
    const double p = m_modeShare, pc = m_upperShare, c = complement;
    if (!(q > 0.0)) return Lower();
    if (!(c > 0.0)) return Upper();
    if (q <= p) {
        const double w = std::sqrt(q * p);
        return w <= 0.5 ? Lower() + w * m_range : Upper() - (pc + c * p) / (1.0 + w) * m_range;
    }
    const double w = std::sqrt(pc * c);
    return w <= 0.5 ? Upper() - w * m_range : Lower() + (q + p * c) / (1.0 + w) * m_range;
}

double uCF_Triangular::Quantile(double p) const {
    return FromNearerEnd(p, 1.0 - p);
}

double uCF_Triangular::UpperQuantile(double q) const {
    // The quantile rule at 1 - q, with the upper branch written in q itself
    // so that a small upper-tail probability keeps its digits.
    if (q >= 1.0) return Lower();
    return FromNearerEnd(1.0 - q, q);
}

void uCF_Triangular::DensityShape(int* count, DensityPiece pieces[]) const {
    const double a = Lower(), b = Upper(), m = Mode();
    const double top = m_range > 0.0 ? 2.0 / m_range : 0.0;
    int n = 0;
    pieces[n++] = ZeroPieceBelow(a);
    if (m <= a) {
        pieces[n++] = DensityPiece{a, b, top, 1, 1, kPieceDecreasing};
    } else if (m >= b) {
        pieces[n++] = DensityPiece{a, b, top, 1, 1, kPieceIncreasing};
    } else {
        pieces[n++] = DensityPiece{a, m, top, 1, 1, kPieceIncreasing};
        pieces[n++] = DensityPiece{m, b, top, 1, 1, kPieceDecreasing};
    }
    pieces[n++] = ZeroPieceAbove(b);
    *count = n;
}

void uCF_Triangular::Support(SupportRange* out) const {
    *out = EndPointSupport(Lower(), Upper());
}

void uCF_Triangular::Moments(int flags[4], double values[4]) const {
    const double p = m_modeShare, r = m_range;
    const double d2 = p * (p - 1.0) + 1.0;
    const double q = p * (1.0 - p);
    const double skew = std::sqrt(0.08 * (4.0 - 27.0 * q * q / (d2 * d2 * d2)));
    GivenMoments(flags, values, Lower() + (p + 1.0) * r / 3.0, d2 * r * r / 18.0,
                 1.0 - 2.0 * p < 0.0 ? -skew : skew, 2.4 - 3.0);
}

void uCF_Triangular::GenerateVariates(int n, double out[], int stream) const {
    // Ends beyond 1e99 in size: a value a data set cannot hold is drawn again.
    const auto draw = [&] {
        const double u = PositiveUniform(stream);
        return FromNearerEnd(u, 1.0 - u);
    };
    if (!DrawInDataRange(n, out, draw)) ReportVariateFailure();
}

int uCF_Triangular::Estimate(const uCSample&, int status[], double values[]) {
    int given = 0;
    while (given < 3 && status[given] != kStatusEstimate)
        ++given;
    if (given == 3 && !FormTriangle(values[0], values[1], values[2])) return FitResult::Inconsistent;
    for (int i = 0; i < given; ++i)
        StoreParameter(i, status[i], values[i]);
    if (given == 0) return FitResult::NotEstimable;
    if (given < 3) return FitResult::NotEstimableData;
    UpdateConstants();
    for (int i = 0; i < 3; ++i)
        values[i] = Value(i);
    return FitResult::Fitted;
}

int uCF_Triangular::EstimateGivenLocation(const uCSample&, int[], double[]) {
    return FitResult::Fitted;
}

int uCF_Triangular::ParameterIntervals(const uCSample&, int*, int[], ParameterInterval[], int[],
                                       CovarianceMatrix*, double) const {
    return EstimatedParameterCount() > 0 ? IntervalResult::NotAvailable : IntervalResult::NothingEstimated;
}

int uCF_Triangular::AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::AndersonDarling, n, table);
}

int uCF_Triangular::KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::KolmogorovSmirnov, n, table);
}

void uCF_Triangular::LogLikelihood(const uCSample& sample) {
    // The logarithm of the density as Density gives it, each side from the
    // distance to its own end (next to b, x - a over the range rounds to 1
    // while b - x is a double, 1e-150 and less); every density above 0 as
    // it is, an observation outside the triangle -227.95592.
    double sum = 0.0;
    for (int i = 0; i < sample.m_nCount; ++i)
        sum += DistanceLog(Density(sample.m_pValues[i]));
    SetMeanLogLikelihood(sum / (sample.m_nCount > 0 ? sample.m_realCount : 1.0));
}

} // namespace kv
