/*
 * Drives a distribution viewer's parameter boxes from one constant table of forty families.
 * StartParams copies a table row into a ViewerParams, whose values and bounds then change through
 * StepParameter, or through a caller storing a value that AcceptsValue has passed. After a change
 * of value UpdateDependentBounds must run, because some bounds are copies of other values.
 * MakeViewerModel goes the other way: it translates the shown values into the family's own
 * parameters and hands them to a new model. The functions share no mutable state; all of it
 * travels in the ViewerParams.
 */
#include "applications/ViewerFamilies.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/NumberText.h"

namespace kv {

namespace {

// A finite number, so bounds without a limit go through the same comparisons as real ones. A value
// at or beyond it, such as 2e99, is still refused.
constexpr double N = kViewerNoBound;
using K = ViewerParamKind;
using D = ViewerDependence;

// [lower, upper] unless a flag makes an end strict.
constexpr ViewerParam Real(int id, double start, double lower, double upper, bool ls = false,
                           bool us = false) {
    return {id, K::Real, start, lower, upper, ls, us};
}
constexpr ViewerParam Whole(int id, double start, double lower, double upper, bool ls = false,
                            bool us = false) {
    return {id, K::Integer, start, lower, upper, ls, us};
}
// No limit either way.
constexpr ViewerParam Free(int id, double start) {
    // Both ends are strict, so the sentinel itself is never an accepted value.
    return {id, K::Real, start, -N, N, true, true};
}
// An end point whose other bound is the other end (set by the dependent bounds).
constexpr ViewerParam LowerEnd(double start, double lower) {
    // The upper bound here is a placeholder that UpdateDependentBounds overwrites with the other
    // end's value. The strict flag on it is kept, and that is what stops the two ends from
    // meeting.
    return Real(kNameLowerEndpoint, start, lower, N, false, true);
}
constexpr ViewerParam UpperEnd(double start, double upper) {
    return Real(kNameUpperEndpoint, start, -N, upper, true, false);
}

constexpr ViewerParam kLoc = Free(kNameLocation, 0.0);
constexpr ViewerParam kScale = Real(kNameScale, 1.0, 0.001, 100.0);

// The index in this table is the list position, so kViewerStartPosition (8, Exponential) depends
// on the order of the rows. The order of parameters within a row matters as much:
// UpdateDependentBounds and ToFamilyValues address them by slot, not by name. The size 40 is
// repeated in ViewerPosition and in the clamps to 39.
constexpr ViewerFamily kFamilies[40] = {
    {"Bernoulli", FamilyCode::Bernoulli, 1, {Real(kNameProbability, 0.5, 0.001, 0.999)}},
    {"Beta",
     FamilyCode::Beta,
     4,
     {LowerEnd(0, -10), UpperEnd(1, 10), Real(kNameShape1, 1.5, 0.2, 5), Real(kNameShape2, 3, 0.2, 5)},
     D::Endpoints},
    {"Binomial",
     FamilyCode::Binomial,
     2,
     {Real(kNameProbability, 0.5, 0, 1, true, true), Whole(kNameTrial, 5, 1, kInfiniteCount)}},
    {"Cauchy", FamilyCode::Cauchy, 2, {kLoc, kScale}},
    {"Chi-Square", FamilyCode::ChiSquare, 2, {kLoc, Whole(kNameDegreesOfFreedom, 3, 1, 2000)}, D::None, true},
    {"Discrete Uniform",
     FamilyCode::DiscreteUniform,
     2,
     {Whole(kNameLowerEndpoint, 0, -100, N, false, true),
      Whole(kNameUpperEndpoint, 10, -N, 100, true, false)},
     D::DiscreteUniform},
    {"Erlang", FamilyCode::Erlang, 3, {kLoc, kScale, Whole(kNameShape, 2, 1, 1000)}},
    {"Error", FamilyCode::Error, 1, {Real(kNamePrecision, 1, 0.001, 100)}},
    {"Exponential", FamilyCode::Exponential, 2, {kLoc, kScale}},
    {"Exponential Power",
     FamilyCode::ExponentialPower,
     3,
     {kLoc, Real(kNameScale, 1, 0.01, 10), Real(kNameShape, 2, 0.01, 5)}},
    {"Extreme Value Type A", FamilyCode::ExtremeValueA, 2, {kLoc, kScale}},
    {"Extreme Value Type B", FamilyCode::ExtremeValueB, 2, {kLoc, kScale}},
    {"F",
     FamilyCode::F,
     2,
     {Whole(kNameDegreesOfFreedom1, 2, 1, 10), Whole(kNameDegreesOfFreedom2, 4, 1, 10)},
     D::None,
     true},
    {"Gamma", FamilyCode::Gamma, 3, {kLoc, Real(kNameScale, 1, 0.1, 100), Real(kNameShape, 2, 0.5, 100)}},
    {"Geometric", FamilyCode::Geometric, 1, {Real(kNameProbability, 0.5, 0.1, 0.99)}},
    {"Hypergeometric",
     FamilyCode::Hypergeometric,
     3,
     {Whole(kNamePopulationSize, 10, 1, kInfiniteCount), Whole(kNameSuccess, 5, 1, kInfiniteCount),
      Whole(kNameSampleSize, 3, 1, kInfiniteCount)},
     D::Hypergeometric},
    {"Inverse Gaussian", FamilyCode::InverseGaussian, 3, {kLoc, kScale, Real(kNameShape, 4, 0.1, 100)}},
    {"Inverted Weibull",
     FamilyCode::InvertedWeibull,
     3,
     {kLoc, Real(kNameScale, 1, 0.01, 10), Real(kNameShape, 2, 0.5, 100)}},
    {"Johnson SB",
     FamilyCode::JohnsonSB,
     4,
     {LowerEnd(0, -10), UpperEnd(1, 10), Real(kNameShape1, 2, -3, 3), Real(kNameShape2, 2, 0.1, 3)},
     D::Endpoints},
    {"Johnson SU",
     FamilyCode::JohnsonSU,
     4,
     {kLoc, kScale, Real(kNameShape1, -2, -5, 5), Real(kNameShape2, 2, 0.5, 10)}},
    {"Laplace", FamilyCode::Laplace, 2, {kLoc, kScale}},
    {"Log-Laplace",
     FamilyCode::LogLaplace,
     3,
     {kLoc, Real(kNameScale, 1, 0.1, 10), Real(kNameShape, 2, 0.5, 100)}},
    {"Log-Logistic",
     FamilyCode::LogLogistic,
     3,
     {kLoc, Real(kNameScale, 1, 0.1, 10), Real(kNameShape, 3, 0.5, 100)}},
    {"Logarithmic Series", FamilyCode::LogarithmicSeries, 1, {Real(kNameShape, 0.5, 0.01, 0.95)}},
    {"Logistic", FamilyCode::Logistic, 2, {kLoc, kScale}},
    {"Lognormal",
     FamilyCode::Lognormal,
     3,
     {kLoc, Real(kNameScale, 1, 0, N, true, true), Real(kNameShape, 0.8, 0.1, 5)}},
    {"Negative Binomial",
     FamilyCode::NegativeBinomial,
     2,
     {Real(kNameProbability, 0.5, 0.1, 0.99), Whole(kNameSuccess, 5, 1, 10)}},
    {"Normal", FamilyCode::Normal, 2, {kLoc, kScale}},
    {"Pareto",
     FamilyCode::Pareto,
     2,
     {Real(kNameLocation, 1, 0, N, true, true), Real(kNameScale, 2, 0.5, 100)}},
    {"Pearson Type V",
     FamilyCode::PearsonV,
     3,
     {kLoc, Real(kNameScale, 1, 0.01, 10), Real(kNameShape, 2, 0.5, 100)}},
    {"Pearson Type VI",
     FamilyCode::PearsonVI,
     4,
     {kLoc, Real(kNameScale, 1, 0.1, 100), Real(kNameShape1, 3, 0.5, 10), Real(kNameShape2, 4, 0.5, 10)}},
    {"Poisson", FamilyCode::Poisson, 1, {Real(kNameLambda, 0.5, 0.01, 100)}},
    {"Power Function",
     FamilyCode::PowerFunction,
     3,
     {LowerEnd(0, -500), UpperEnd(1, 500), Real(kNameShape, 2, 0.5, 100)},
     D::Endpoints},
    {"Random Walk", FamilyCode::RandomWalk, 3, {kLoc, kScale, Real(kNameShape, 3, 0.1, 100)}},
    {"Rayleigh", FamilyCode::Rayleigh, 2, {kLoc, kScale}},
    {"Student's t", FamilyCode::StudentT, 1, {Whole(kNameDegreesOfFreedom, 3, 1, 100)}},
    {"Triangular",
     FamilyCode::Triangular,
     3,
     {Real(kNameLowerEndpoint, 0, -500, N), Real(kNameUpperEndpoint, 5, -N, 500), Real(kNameMode, 2, -N, N)},
     D::Triangular},
    {"Uniform", FamilyCode::Uniform, 2, {LowerEnd(0, -500), UpperEnd(10, 500)}, D::Endpoints},
    {"Wald", FamilyCode::Wald, 2, {kLoc, Real(kNameShape, 2, 0.1, 100)}},
    {"Weibull", FamilyCode::Weibull, 3, {kLoc, Real(kNameScale, 1, 0.1, 100), Real(kNameShape, 2, 0.5, 100)}},
};

// Close enough to 0 to be 0 (the steps of 0.1 never land exactly on it).
constexpr double kZeroBelow = 0.00001;
// How far inside a strict bound a stepped value must stay.
constexpr double kStrictMargin = 0.00001;
// A stepped value this close to a bound that is not strict is the bound.
constexpr double kSnap = 1e-15;

} // namespace

std::span<const ViewerFamily> ViewerFamilies() {
    return kFamilies;
}

// Check for -1 before passing the result on: StartParams would clamp it to 0 and select Bernoulli.
int ViewerPosition(int code) {
    for (int i = 0; i < 40; ++i)
        if (kFamilies[i].code == code) return i;
    return -1;
}

const ViewerFamily& ViewerParams::Family() const {
    // The clamp keeps a bad position from reading outside the table, but does not correct the
    // stored position.
    return kFamilies[std::clamp(position, 0, 39)];
}

bool ViewerParams::Integer(int k) const {
    // Testing k first keeps the index inside params. A box beyond count reports false, as a real
    // one does.
    return k >= 0 && k < count && Family().params[size_t(k)].kind == ViewerParamKind::Integer;
}

ViewerParams StartParams(int position) {
    ViewerParams p;
    p.position = std::clamp(position, 0, 39);
    const ViewerFamily& f = p.Family();
    p.count = f.count;
    // Copies all four slots, also those beyond count, which hold the ViewerParam defaults: value 0
    // and no limits.
    for (size_t k = 0; k < 4; ++k) {
        const ViewerParam& q = f.params[k];
        p.values[k] = q.start;
        p.lower[k] = q.lower;
        p.upper[k] = q.upper;
        p.lowerStrict[k] = q.lowerStrict;
        p.upperStrict[k] = q.upperStrict;
    }
    // Has to follow the copy, since it reads the values. For Beta, starting at 0 and 1, it turns
    // the placeholder bounds into upper[0] = 1 and lower[1] = 0.
    UpdateDependentBounds(p);
    return p;
}

ViewerParams OpeningParams() {
    ViewerParams p = StartParams(kViewerStartPosition);
    // Slot 1 is the scale, which the table limits to 0.001 to 100. Exponential has no dependent
    // bounds, so this wider range survives later steps; the next StartParams brings the table's
    // range back.
    p.lower[1] = 0.0;
    p.upper[1] = kViewerNoBound;
    p.lowerStrict[1] = p.upperStrict[1] = true;
    return p;
}

std::string ViewerCaption(const ViewerParams& p, int k) {
    if (k < 0 || k >= p.count) return {};
    const std::string name = ParameterName(p.Family().params[size_t(k)].nameId);
    return p.Family().plainCaptions ? name : name + " Parameter";
}

// Changes bounds only, never a value, so it relies on the values already being consistent with
// each other.
void UpdateDependentBounds(ViewerParams& p) {
    auto& v = p.values;
    switch (p.Family().dependence) {
    case ViewerDependence::None:
        break;
    case ViewerDependence::Endpoints:
    case ViewerDependence::DiscreteUniform:
        // Only the two facing bounds move; the outer ones stay as the table gave them. With ends 0
        // and 10 the lower end gets upper bound 10 and the upper end gets lower bound 0.
        p.upper[0] = v[1];
        p.lower[1] = v[0];
        break;
    case ViewerDependence::Triangular:
        // Lower end, upper end, mode: two of them may meet, never all three.
        p.upper[0] = v[2];
        p.lower[1] = v[2];
        // Once the mode sits on one end, the other end may no longer reach it. With 0, 5 and mode
        // 5, the lower end must stay below 5; with mode 2 it may rise to 2 itself.
        p.upperStrict[0] = v[2] == v[1];
        p.lowerStrict[1] = v[2] == v[0];
        p.lower[2] = v[0];
        p.upper[2] = v[1];
        // The mode may touch either end, because the rules above keep the ends apart and it can
        // equal only one of them.
        p.lowerStrict[2] = p.upperStrict[2] = false;
        break;
    case ViewerDependence::Hypergeometric:
        // Population size, success, sample size.
        p.upper[1] = p.upper[2] = v[0];
        // The population may not shrink below either count drawn from it: 10, 5, 3 gives a lower
        // bound of 5. This replaces the table's 1, which still holds because both counts are at
        // least 1.
        p.lower[0] = std::max(v[1], v[2]);
        p.lowerStrict[0] = false;
        break;
    }
}

void ViewerValueParts(double v, std::string& mantissa, std::string& marker, std::string& exponent) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // goes to the ordinary formatter.
    if (v == 0.0 || !(std::fabs(v) < 1e-99)) {
        FormatRealPartsShort(v, mantissa, marker, exponent);
        return;
    }
    // Below the zero rule: the digits that read back as the value, at least
    // six of them, as the three cells write any other.
    char buf[40];
    // Without a precision argument this yields the shortest digits that read back exactly, at most
    // 24 characters for a double. No terminator is written, so the text ends at r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string text(buf, r.ptr); // "d.ddde-XXX"
    const size_t e = text.find('e');
    mantissa = text.substr(0, e);
    // One-digit values come without a point: 5e-307 gives "5", then "5." here, and the padding
    // below makes it "5.00000" with exponent "-307".
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    const size_t decimals = mantissa.size() - mantissa.find('.') - 1;
    if (decimals < 5) mantissa.append(5 - decimals, '0');
    marker.assign(1, 'e');
    exponent = text.substr(e + 1);
}

double ShownValue(double v) {
    if (!std::isfinite(v) || v == 0.0) return v;
    // Five decimals where the short three-cell form writes the value plain
    // (from 0.001 to below 9,999), six significant digits elsewhere; read
    // back as the nearest double.
    constexpr double kPlainFrom = 0.001, kPlainBelow = 9999.0;
    const bool plain = std::fabs(v) >= kPlainFrom && std::fabs(v) < kPlainBelow;
    char buf[40];
    // Rounding through text makes the result the double nearest to a short decimal:
    // 0.7999999999999999 becomes "0.80000" and then 0.8, while 12345.678 becomes "1.23457e+04" and
    // then 12345.7.
    const auto r = std::to_chars(buf, buf + sizeof buf, v,
                                 plain ? std::chars_format::fixed : std::chars_format::scientific, 5);
    // Starts as v because from_chars leaves its target alone when it fails.
    double shown = v;
    std::from_chars(buf, r.ptr, shown);
    return shown;
}

double StepReal(double v, double lower, double upper, bool lowerStrict, bool upperStrict, bool up) {
    double t = up ? v + 0.1 : v - 0.1;
    // Done before the bound tests, so that a tiny negative residue counts as 0 and is not refused
    // by a lower bound of 0.
    if (t > -kZeroBelow && t < kZeroBelow) t = 0.0;
    double out = v;
    if (up) {
        if (upperStrict) {
            // Binomial probability 0.9 stepped up gives 1.0, and 1.00001 < 1 fails, so it stays at
            // 0.9.
            if (t + kStrictMargin < upper) out = t;
        } else {
            if (t <= upper) out = t;
            if (std::fabs(t - upper) < kSnap) out = upper;
        }
    } else {
        if (lowerStrict) {
            if (t - kStrictMargin > lower) out = t;
        } else {
            if (t >= lower) out = t;
            // Not tied to the test above, so it also rescues a step that rounding put just
            // outside: 0.3 - 0.1 is 0.19999999999999998, below a bound of 0.2, yet becomes 0.2.
            if (std::fabs(t - lower) < kSnap) out = lower;
        }
    }
    // A refused step returns v untouched, so a typed value with more digits is not rounded by it.
    return out == v ? v : ShownValue(out);
}

// Needs no margin or snapping, since whole numbers of this size are exact in a double. A lower end
// of 9 under a strict bound of 10 stays 9.
double StepInteger(double v, double lower, double upper, bool lowerStrict, bool upperStrict, bool up) {
    if (up) {
        const double t = v + 1.0;
        return (upperStrict ? t < upper : t <= upper) ? t : v;
    }
    const double t = v - 1.0;
    return (lowerStrict ? t > lower : t >= lower) ? t : v;
}

bool StepParameter(ViewerParams& p, int k, bool up) {
    if (k < 0 || k >= p.count) return false;
    const size_t i = size_t(k);
    const double before = p.values[i];
    p.values[i] = p.Integer(k)
                      ? StepInteger(before, p.lower[i], p.upper[i], p.lowerStrict[i], p.upperStrict[i], up)
                      : StepReal(before, p.lower[i], p.upper[i], p.lowerStrict[i], p.upperStrict[i], up);
    UpdateDependentBounds(p);
    // Exact comparison is enough, because both step functions return their input itself when the
    // step is refused.
    return p.values[i] != before;
}

// Applies the bounds without StepReal's margin, so 0.999999 passes for a Binomial probability
// although no step reaches it. Nothing is stored: whoever puts v into the box must then call
// UpdateDependentBounds.
bool AcceptsValue(const ViewerParams& p, int k, double v) {
    if (k < 0 || k >= p.count || !std::isfinite(v)) return false;
    const size_t i = size_t(k);
    if (p.Integer(k) && v != std::floor(v)) return false;
    const bool aboveLower = p.lowerStrict[i] ? v > p.lower[i] : v >= p.lower[i];
    const bool belowUpper = p.upperStrict[i] ? v < p.upper[i] : v <= p.upper[i];
    return aboveLower && belowUpper;
}

// Families that are special cases of a wider one are rewritten in its parameters; the rest pass
// through unchanged. The order within each list is the order the model receives.
FamilyValues ToFamilyValues(const ViewerParams& p) {
    const auto& s = p.values;
    switch (p.Family().code) {
    case FamilyCode::ChiSquare:
        // A gamma with scale 2 and half the degrees of freedom as shape: 3 degrees give shape 1.5.
        return {3, {s[0], 2.0, s[1] / 2.0}};
    case FamilyCode::F:
        // Degrees 2 and 4 give location 0, scale 2 and shapes 1 and 2.
        return {4, {0.0, s[1] / s[0], s[0] / 2.0, s[1] / 2.0}};
    case FamilyCode::Wald:
        return {3, {s[0], 1.0, s[1]}};
    case FamilyCode::Rayleigh:
        return {3, {s[0], s[1], 2.0}};
    case FamilyCode::Error:
        // Precision 1 gives about 0.7071. The table's lower bound of 0.001 keeps the divisor above
        // zero.
        return {2, {0.0, 1.0 / (std::sqrt(2.0) * s[0])}};
    case FamilyCode::Lognormal:
        // The shown scale is kept as its logarithm, 1 becoming 0, which is why its bound at 0 is
        // strict.
        return {3, {s[0], std::log(s[1]), s[2]}};
    case FamilyCode::Bernoulli:
        return {2, {s[0], 1.0}}; // one trial
    case FamilyCode::PowerFunction:
        return {4, {s[0], s[1], s[2], 1.0}}; // a beta whose second shape is 1
    default:
        return {p.count, s};
    }
}

void ApplyParameters(uCModel& model, const ViewerParams& p) {
    const FamilyValues f = ToFamilyValues(p);
    // All four are marked known whatever the family's count; slots it does not use carry 0 when p
    // came from StartParams.
    const int status[kMaxParameters] = {kStatusKnown, kStatusKnown, kStatusKnown, kStatusKnown};
    model.SetParameters(status, f.values.data());
}

std::unique_ptr<uCModel> MakeViewerModel(const ViewerParams& p) {
    std::unique_ptr<uCModel> model = CreateModel(p.Family().code);
    // CreateModel may return null, which is passed on to the caller; otherwise the caller owns a
    // model with its parameters already set.
    if (model) ApplyParameters(*model, p);
    return model;
}

} // namespace kv
