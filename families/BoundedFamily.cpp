#include "families/BoundedFamily.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/EngineContext.h"
#include "core/Sample.h"
#include "core/SpecialFunctions.h"
#include "families/CriticalValueKit.h"
#include "families/EndPointKit.h"
#include "families/GuardKit.h"

namespace kv {

double EndReach(double end, double width, double floor) {
    return std::max(floor, 0x1p-52 * std::fabs(end) / width);
}

namespace {

// ln of y^a (1 - y)^b / (a B(a, b)) at ln y = logY: a lower bound of the
// tail I_y(a, b) at every y in (0, 1) (the series of I_y has this factor
// times a sum of positive terms starting at 1).
double LogTailBound(double a, double b, double lnB, double logY) {
    const double logOneMinusY = logY < -0.7 ? std::log1p(-std::exp(logY)) : std::log(-std::expm1(logY));
    return a * logY + b * logOneMinusY - lnB - std::log(a);
}

// ln of the largest density of the standard beta, at its mode, when both
// shapes exceed 1 (otherwise the density is unbounded at an end, which the
// families give as the end's value): about 0.5 ln(s^3/(2 pi a b)) at large
// shapes.
double LogPeakDensity(double a, double b, double lnB) {
    if (!(a > 1.0 && b > 1.0)) return 0.0;
    const double d = a + b - 2.0;
    return (a - 1.0) * std::log((a - 1.0) / d) + (b - 1.0) * std::log((b - 1.0) / d) - lnB;
}

} // namespace

int BetaTailCheck(double alpha, double beta, double lnB, std::optional<double> logLowerGap,
                  std::optional<double> logUpperGap, double n, double lowerReach, double upperReach,
                  int nearEndResult) {
    // The incomplete beta holds its accuracy for shapes up to 4e6.
    if (std::max(alpha, beta) > kLargestBetaShape) return FitResult::NumericallyDifficult;
    // The probability beyond an extreme observation would fall below 1e-99,
    // or the density would overflow at its peak.
    // (An observation on an end whose shape is 1 has nothing beyond it.)
    const auto beyondTail = [lnB](double endShape, double otherShape, std::optional<double> logGap) {
        if (!logGap) return false;
        const bool onEnd = *logGap == -std::numeric_limits<double>::infinity();
        if (onEnd && endShape == 1.0) return false;
        return LogTailBound(endShape, otherShape, lnB, onEnd ? -kExpLimit : *logGap) <= -kExpLimit;
    };
    if (beyondTail(alpha, beta, logLowerGap) || beyondTail(beta, alpha, logUpperGap) ||
        LogPeakDensity(alpha, beta, lnB) >= kExpLimit)
        return FitResult::NumericallyDifficult;
    const double P =
        IncompleteBeta(lowerReach, alpha, beta, lnB) + IncompleteBeta(upperReach, beta, alpha, lnB);
    if (n * std::min(0.5 / n, 0.0001) < P) return nearEndResult;
    return FitResult::Fitted;
}

void BetaTypeShapeCovariance(double alpha, double beta, double n, int estimated, int first, int methods[],
                             CovarianceMatrix* covariance) {
    const double T1 = Trigamma(alpha), T2 = Trigamma(beta), T12 = Trigamma(alpha + beta);
    const int i = first, j = first + 1;
    const bool firstShape = (estimated & ParamBit::Of(i)) != 0,
               secondShape = (estimated & ParamBit::Of(j)) != 0;
    double(&c)[kMaxParameters][kMaxParameters] = covariance->v;
    if (firstShape && secondShape) {
        const double D = (T1 * (T2 - T12) - T2 * T12) * n;
        c[i][i] = (T2 - T12) / D;
        c[j][j] = (T1 - T12) / D;
        c[i][j] = c[j][i] = T12 / D;
    } else if (firstShape) {
        c[i][i] = 1.0 / ((T1 - T12) * n);
    } else if (secondShape) {
        c[j][j] = 1.0 / ((T2 - T12) * n);
    }
    if (firstShape) methods[i] = kMethodNormalNonNegative;
    if (secondShape) methods[j] = kMethodNormalNonNegative;
}

bool uCBoundedFamily::AcceptsParameter(int, double value) const {
    return IsValidScale(value);
}

bool uCBoundedFamily::AcceptsStoredParameters(const int[], const double values[]) const {
    // The end points must bound an interval a density can be formed over
    // (width at least 1e-99), as given end points of a fit must.
    if (!AreValidEndPoints(values[0], values[1])) return false;
    for (int i = 2; i < StoredCount(); ++i)
        if (!AcceptsParameter(i, values[i])) return false;
    return true;
}

bool uCBoundedFamily::EnclosesData(const uCSample& sample, double a, double b) const {
    if (!(a < b)) return false;
    if (StrictEnclosure() && sample.m_nCount >= 1) return a < sample.m_min && b > sample.m_max;
    return EndPointsEncloseData(sample, a, b);
}

int uCBoundedFamily::QuickEndPoints(const uCSample&, const int[], const double[]) {
    return FitResult::NotEstimableData;
}

uCBoundedFamily::EndPointSearch uCBoundedFamily::SearchSettings(bool, bool) const {
    return EndPointSearch{};
}

void uCBoundedFamily::TrialStatus(const int st[], int trial[]) const {
    std::copy(st, st + kMaxParameters, trial);
}

int uCBoundedFamily::CheckFit(const uCSample&) const {
    return FitResult::Fitted;
}

SearchAxis uCBoundedFamily::LowerEndAxis(const uCSample& sample, double offset, double tolerance) {
    const double x1 = sample.m_min;
    const double d = x1 - offset * std::fabs(x1);
    double lo = d - (sample.m_max - x1);
    if (lo < 0.0 && x1 > 0.0) lo = 0.0;
    return SearchAxis{false, 0.0, lo, d, tolerance};
}

SearchAxis uCBoundedFamily::UpperEndAxis(const uCSample& sample, double offset, double tolerance) {
    const double xn = sample.m_max;
    const double e = xn + offset * std::fabs(xn);
    return SearchAxis{false, 0.0, e, e + (xn - sample.m_min), tolerance};
}

int uCBoundedFamily::TakeParameters(const int status[], const double values[], int st[], double v[]) const {
    UserToStored(status, values, st, v);
    for (int i = 0; i < 2; ++i)
        if (st[i] != kStatusEstimate && !IsValidLocation(v[i])) return FitResult::Inconsistent;
    if (st[0] != kStatusEstimate && st[1] != kStatusEstimate && !AreValidEndPoints(v[0], v[1]))
        return FitResult::Inconsistent;
    for (int i = 2; i < StoredCount(); ++i)
        if (st[i] != kStatusEstimate && !AcceptsParameter(i, v[i])) return FitResult::Inconsistent;
    return FitResult::Fitted;
}

int uCBoundedFamily::FitWithConstants(const uCSample& sample, const int st[], const double v[]) {
    if (!sample.HasObservations()) return FitResult::NotEstimableData;
    if (!EnclosesData(sample, v[0], v[1])) return FitResult::Inconsistent;
    if (const int r = FitAtEndPoints(sample, st, v); r != FitResult::Fitted) return r;
    UpdateConstants();
    return CheckFit(sample);
}

int uCBoundedFamily::SearchEndPoints(const uCSample& sample, int st[], double v[]) {
    const bool lowerGiven = st[0] != kStatusEstimate, upperGiven = st[1] != kStatusEstimate;
    const EndPointSearch s = SearchSettings(lowerGiven, upperGiven);
    SearchAxis lower = LowerEndAxis(sample, s.lowerOffset, s.lowerTolerance);
    SearchAxis upper = UpperEndAxis(sample, s.upperOffset, s.upperTolerance);
    if (lowerGiven) lower = SearchAxis{true, v[0]};
    if (upperGiven) upper = SearchAxis{true, v[1]};

    int trial[kMaxParameters];
    TrialStatus(st, trial);
    trial[0] = trial[1] = kStatusKnown;
    double a = 0.0, b = 0.0;
    if (NestedGoldenSearch(lower, upper, TrialFitPairObjective(sample, GetFamilyCode(), trial, v), &a, &b) !=
        0)
        return FitResult::NotEstimable;
    if (!lowerGiven) {
        if (a > 0.0 && a < kZeroLowerEndBelow) a = 0.0;
        st[0] = kStatusOPT;
        v[0] = a;
    }
    if (!upperGiven) {
        st[1] = kStatusOPT;
        v[1] = b;
    }
    return FitResult::Fitted;
}

int uCBoundedFamily::Estimate(const uCSample& sample, int status[], double values[]) {
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    if (const int r = TakeParameters(status, values, st, v); r != FitResult::Fitted) return r;
    // Given end points must enclose the data.
    if (st[0] != kStatusEstimate && !EnclosesData(sample, v[0], kUnbounded)) return FitResult::Inconsistent;
    if (st[1] != kStatusEstimate && !EnclosesData(sample, -kUnbounded, v[1])) return FitResult::Inconsistent;

    int result;
    if (st[0] != kStatusEstimate && st[1] != kStatusEstimate) {
        result = FitWithConstants(sample, st, v);
    } else if (GetEngineSettings().highPrecision) {
        if (SearchEndPoints(sample, st, v) != FitResult::Fitted) return FitResult::NotEstimable;
        for (int i = 0; i < 2; ++i)
            if (st[i] == kStatusOPT) status[i] = kStatusOPT;
        result = FitWithConstants(sample, st, v);
        // The search's end points enclose the data; a lower end moved to 0
        // by the rule above may not.
        if (result == FitResult::Inconsistent) result = FitResult::NotEstimableData;
    } else {
        if (sample.m_nCount < 1) return FitResult::NotEstimableData;
        if (const int r = QuickEndPoints(sample, st, v); r != FitResult::Fitted) return r;
        UpdateConstants();
        result = CheckFit(sample);
    }
    result = RefuseBeyondTheData(*this, sample, result, FitResult::NotEstimableData);
    if (result != FitResult::Fitted && result != FitResult::NumericallyDifficult) return result;

    FittedUserValues(values);
    return result;
}

int uCBoundedFamily::EstimateGivenLocation(const uCSample& sample, int status[], double values[]) {
    int st[kMaxParameters] = {};
    double v[kMaxParameters] = {};
    int given[kMaxParameters];
    std::copy(status, status + kMaxParameters, given);
    // The end points are taken as they stand.
    if (given[0] == kStatusEstimate) given[0] = kStatusKnown;
    if (given[1] == kStatusEstimate) given[1] = kStatusKnown;
    if (const int r = TakeParameters(given, values, st, v); r != FitResult::Fitted) return r;
    st[0] = status[0];
    st[1] = status[1];
    return FitWithConstants(sample, st, v);
}

void uCBoundedFamily::BoundedDensityShape(std::initializer_list<DensityPiece> inner, int* count,
                                          DensityPiece pieces[]) const {
    int k = 0;
    pieces[k++] = ZeroPieceBelow(LowerEnd());
    for (const DensityPiece& p : inner)
        if (k < kMaxDensityPieces - 1) pieces[k++] = p;
    pieces[k] = ZeroPieceAbove(pieces[k - 1].to);
    *count = k + 1;
}

void uCBoundedFamily::Support(SupportRange* out) const {
    *out = EndPointSupport(LowerEnd(), UpperEnd());
}

int uCBoundedFamily::AndersonDarlingCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::AndersonDarling, n, table);
}

int uCBoundedFamily::KolmogorovSmirnovCriticalValues(int n, CriticalValueTable* table) const {
    return TabledCriticalValues(*this, GoodnessOfFitTest::KolmogorovSmirnov, n, table);
}

int uCBoundedFamily::ParameterIntervals(const uCSample& sample, int* count, int kinds[],
                                        ParameterInterval intervals[], int methods[],
                                        CovarianceMatrix* covariance, double level) const {
    const int mask = StoredParameterMask(*this);
    if (mask != 0 && (mask & ~(ParamBit::First | ParamBit::Second)) == 0) return IntervalResult::NotAvailable;
    return RunIntervalFrame(*this, sample, mask, count, kinds, intervals, methods, covariance, level,
                            [&](IntervalFrame& frame) {
                                for (int i = 0; i < 2; ++i)
                                    if (mask & ParamBit::Of(i)) kinds[i] = kIntervalAssumed;
                                return FillIntervals(frame);
                            });
}

int uCBoundedFamily::FillIntervals(IntervalFrame&) const {
    return IntervalResult::NotAvailable;
}

} // namespace kv
