#include "families/HeldDigits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "core/ModelFactory.h"
#include "platform/NumberText.h"

namespace kv {
namespace {

namespace fc = FamilyCode;

struct FamilyDigits {
    int code;
    HeldDigits digits;
};

// A stated relative error e holds the digits whose unit lies above it:
// floor(-log10 e), at most the 15 a double carries (4.4e-16 and 1e-15: 15;
// 5e-15: 14; 2e-14 and 1e-13: 13; 1e-12: 12; 1e-11: 11).  A search to 1e-8
// in the probability or in x holds seven (the default).  A derived family
// (Erlang, Rayleigh, ...) shares its base's routines and row values.
// clang-format off
constexpr FamilyDigits kDigits[] = {
    // quantiles within 1e-13 relative in the smaller tail; moments exact to rounding
    {fc::Beta,             {13, 15}},
    {fc::PowerFunction,    {13, 15}},
    // AS 241's z through the logistic map (3.8e-14 the largest seen); moment series to 1e-15
    {fc::JohnsonSB,        {13, 15}},
    // every value within 2.2e-16 relative
    {fc::Uniform,          {15, 15}},
    // quantiles and moments within 4.4e-16 relative
    {fc::Triangular,       {15, 15}},
    // quantiles within 4.4e-16 relative; moments exact
    {fc::Exponential,      {15, 15}},
    // the gamma inverse searched, then Halley's steps to 1e-13 relative of
    // the standardized value; moments exact to rounding
    {fc::Gamma,            {13, 15}},
    {fc::Erlang,           {13, 15}},
    {fc::ChiSquare,        {13, 15}},
    // the search, then Halley's steps on the smaller tail: within 1e-13 of
    // the standardized value (2.8e-15 the largest seen, phi 1e-8 to 1e9, p
    // from 1e-300 to 1 - 1e-15); moments closed forms
    {fc::InverseGaussian,  {13, 15}},
    {fc::Wald,             {13, 15}},
    {fc::RandomWalk,       {13, 12}},
    // quantiles within 2e-14 + 2.2e-16 |w| relative in x (w their exponent,
    // 1e-13 at |w| = 360); mean and variance within 1e-11
    {fc::InvertedWeibull,  {13, 11}},
    {fc::Weibull,          {13, 11}},
    {fc::Rayleigh,         {13, 11}},
    // quantiles exp(mu + sigma z), 1.9e-14 the largest seen; moments within 1e-12
    {fc::Lognormal,        {13, 12}},
    // quantiles within 5e-15 + 2.2e-16 |w| relative in x (w their exponent,
    // 1e-13 at |w| = 430); moments within 2e-14
    {fc::LogLaplace,       {13, 13}},
    // quantiles within 1e-14 + 2.2e-16 |w| relative in x; mean and variance
    // within 1e-13
    {fc::LogLogistic,      {13, 13}},
    // quantiles within 1e-14 + 2.2e-16 |w| relative in x; moments within 1e-15
    {fc::Pareto,           {13, 15}},
    // the gamma inverse to 1e-13 (as the Gamma's); moments within 2e-14
    {fc::PearsonV,         {13, 13}},
    // the beta inverse's 1e-13; moments exact to rounding
    {fc::PearsonVI,        {13, 15}},
    {fc::F,                {13, 15}},
    // quantiles within 4.4e-16 relative; mean and variance exact to rounding
    {fc::ExtremeValueA,    {15, 15}},
    {fc::ExtremeValueB,    {15, 15}},
    // quantiles within 1e-13 in the tail probability and 2.2e-16 |c| in x (c
    // the argument of sinh); moments exact to rounding
    {fc::JohnsonSU,        {12, 15}},
    // quantiles within 2.2e-16 relative; moments exact
    {fc::Laplace,          {15, 15}},
    // quantiles within 4.5e-16 relative in the standardized value; moments exact
    {fc::Logistic,         {15, 15}},
    // AS 241's 1e-15 relative in z (1.7e-16 the largest seen); moments exact
    {fc::Normal,           {15, 15}},
    {fc::Error,            {15, 15}},
    // the incomplete gamma inverse to 1e-13 (as the Gamma's); moments within 1e-13
    {fc::ExponentialPower, {13, 13}},
    // the search on the smaller tail, then Halley's steps to 1e-13 relative
    // (6.9e-15 the largest seen, 1 to 2147483646 degrees of freedom)
    {fc::StudentT,         {13, 12}},
    // quantiles within 4.4e-16 relative; no moments
    {fc::Cauchy,           {15, 12}},
};
// clang-format on

// F and S relative to the smaller tail T, as each family's header states
// them, at their worst down to T = 1e-300: the incomplete gamma's 5e-14
// plus 2.5e-16 |ln T| (12), the normal integral's 1e-15 plus the rounding
// of its argument, 4.4e-16 |ln T| (12; the Johnson SB's logit carries
// 1.1e-14 |ln T|: 11), the inverse Gaussian's upper tail from erfc, 1e-12
// (12), the incomplete beta's 2.5e-13 (12), the closed forms' few ulps.  A family not named here holds
// kOtherProbabilityDigits: the discrete families' smaller tail T is within
// 2e-14 T + 2e-15 |ln T| T, 1.1e-13 T at T = 1e-20 (12 digits).
struct FamilyCount {
    int code;
    int digits;
};
constexpr int kOtherProbabilityDigits = 12;
// clang-format off
constexpr FamilyCount kProbabilityDigits[] = {
    {fc::Beta, 12}, {fc::PowerFunction, 12}, {fc::PearsonVI, 12}, {fc::F, 12}, {fc::StudentT, 12},
    {fc::JohnsonSB, 11}, {fc::JohnsonSU, 12}, {fc::Lognormal, 12}, {fc::Normal, 12}, {fc::Error, 12},
    {fc::InverseGaussian, 12}, {fc::Wald, 12}, {fc::RandomWalk, 11},
    {fc::Gamma, 12}, {fc::Erlang, 12}, {fc::ChiSquare, 12}, {fc::PearsonV, 12}, {fc::ExponentialPower, 12},
    {fc::Weibull, 12}, {fc::Rayleigh, 12}, {fc::InvertedWeibull, 12},
    {fc::ExtremeValueA, 13}, {fc::ExtremeValueB, 13}, {fc::Laplace, 13}, {fc::Logistic, 13},
    {fc::LogLaplace, 13}, {fc::LogLogistic, 13}, {fc::Pareto, 13},
    {fc::Exponential, 14}, {fc::Cauchy, 15}, {fc::Triangular, 15}, {fc::Uniform, 15},
};
// clang-format on

// The families whose F and S are stated per tail: the smaller tail T within
// (a + b |ln T|) T, so that a central probability holds more digits than
// the table's count, which is taken at T = 1e-300.
struct FamilyTailError {
    int code;
    double a, b;
};
// clang-format off
constexpr FamilyTailError kTailErrors[] = {
    // the normal integral's 1e-15 (7.3e-16 the largest seen) and the rounding of z, z^2 2^-52
    {fc::Normal, 1e-15, 4.4e-16}, {fc::Error, 1e-15, 4.4e-16},
    // the incomplete gamma's 5e-14 plus 2.5e-16 |ln T|
    {fc::Gamma, 5e-14, 2.5e-16}, {fc::Erlang, 5e-14, 2.5e-16}, {fc::ChiSquare, 5e-14, 2.5e-16},
    {fc::PearsonV, 5e-14, 2.5e-16}, {fc::ExponentialPower, 5e-14, 2.5e-16},
};
// clang-format on

// The families whose quantiles and mean are not measured from their first
// stored parameter: the Pareto's theta multiplies, the Student t has none.
constexpr int kHeldFromZero[] = {fc::Pareto, fc::StudentT};

bool Named(int code) {
    for (const FamilyDigits& f : kDigits)
        if (f.code == code) return true;
    return false;
}

} // namespace

int FamilyProbabilityDigits(int familyCode) {
    for (const FamilyCount& f : kProbabilityDigits)
        if (f.code == familyCode) return f.digits;
    return kOtherProbabilityDigits;
}

double HeldOrigin(const uCModel& model) {
    const int code = model.GetFamilyCode();
    if (!Named(code) ||
        std::find(std::begin(kHeldFromZero), std::end(kHeldFromZero), code) != std::end(kHeldFromZero))
        return 0.0;
    int count = 0, status[kMaxParameters];
    double values[kMaxParameters];
    model.GetParameters(&count, status, values, 0);
    return count > 0 && std::isfinite(values[0]) ? values[0] : 0.0;
}

int DigitsFromOrigin(double x, double origin, int held) {
    held = std::clamp(held, 1, kDoubleDigits);
    if (!std::isfinite(x) || x == 0.0 || origin == 0.0) return held;
    const double distance = std::fabs(x - origin);
    if (distance == 0.0) return kDoubleDigits;
    if (!std::isfinite(distance)) return held;
    // x = origin + (x - origin): an error of 10^-held in the distance is
    // |x - origin|/|x| of that in x.
    const double more = std::floor(std::log10(std::fabs(x)) - std::log10(distance));
    return int(std::clamp(double(held) + more, 1.0, double(kDoubleDigits)));
}

int QuantileDigitsAt(const uCModel& model, double x) {
    return DigitsFromOrigin(x, HeldOrigin(model), ModelHeldDigits(model).quantiles);
}

int MeanDigitsAt(const uCModel& model, double mean) {
    const int digits = DigitsFromOrigin(mean, HeldOrigin(model), ModelHeldDigits(model).moments);
    if (digits < kDoubleDigits) return digits;
    // Every digit a double carries held, and 15 of them may still not tell
    // the mean apart at the model's own scale (a mean 1.3e-3 above -1e12
    // would read -9.99999999999999e11, 0.4 of a standard deviation off):
    // then every digit of the double, as the data's own summaries are.
    int flags[4] = {kMomentNone, kMomentNone, kMomentNone, kMomentNone};
    double values[4] = {0, 0, 0, 0};
    model.Moments(flags, values);
    if (flags[1] != kMomentGiven || !(values[1] > 0.0) || !std::isfinite(values[1])) return digits;
    return RoundedValueKind(mean, std::sqrt(values[1])) == kGivenValue ? kDoubleDigits + 1 : digits;
}

int TailDigits(int familyCode, double tail) {
    const int flat = FamilyProbabilityDigits(familyCode);
    if (!(tail > 0.0 && tail <= 0.5)) return flat;
    for (const FamilyTailError& f : kTailErrors) {
        if (f.code != familyCode) continue;
        // A relative error e holds the digits whose unit lies above it.
        const double e = f.a + f.b * std::fabs(std::log(tail));
        return int(std::clamp(std::floor(-std::log10(e)), double(flat), double(kDoubleDigits)));
    }
    return flat;
}

int ProbabilityDigitsAt(const uCModel& model, double p) {
    const int held = TailDigits(model.GetFamilyCode(), std::min(p, 1.0 - p));
    // F = 1 - S: an error of 10^-held in S is S/F of that in F.
    if (!(p > 0.5 && p < 1.0)) return held;
    return DigitsFromOrigin(p, 1.0, held);
}

HeldDigits FamilyHeldDigits(int familyCode) {
    for (const FamilyDigits& f : kDigits)
        if (f.code == familyCode) return f.digits;
    return {};
}

HeldDigits ModelHeldDigits(const uCModel& model) {
    return FamilyHeldDigits(model.GetFamilyCode());
}

NumberKind HeldKind(int digits) {
    return digits > kDoubleDigits ? kGivenValue : ComputedTo(digits);
}

std::vector<int> DigitsApart(std::span<const double> values, std::span<const int> held) {
    std::vector<int> digits(values.size());
    std::vector<size_t> order;
    for (size_t i = 0; i < values.size(); ++i) {
        const int h = i < held.size() ? held[i] : HeldDigits{}.quantiles;
        digits[i] = h > kDoubleDigits ? h : std::clamp(h, 1, kDoubleDigits);
        if (std::isfinite(values[i])) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return values[i] < values[j]; });
    const auto shown = [&](size_t i) { return ShownReal(values[i], HeldKind(digits[i])); };
    // Each round raises at least one count, which stops at every digit of
    // the double: a bounded loop.
    for (int round = 0; round <= kGivenValue.held * int(values.size()); ++round) {
        bool raised = false;
        for (size_t k = 1; k < order.size(); ++k) {
            const size_t i = order[k - 1], j = order[k];
            // Equal values take the same digits, so that one value reads
            // alike in every row and a run of them passes on to its far end
            // the digits its near end took beside the run before.
            if (values[i] == values[j]) {
                if (digits[i] != digits[j]) {
                    digits[i] = digits[j] = std::max(digits[i], digits[j]);
                    raised = true;
                }
                continue;
            }
            if (shown(i) == shown(j)) {
                // Past the 15 a double carries, every digit of each (two
                // percentiles a few units of the last place apart at -1e12,
                // each within a unit or two of its own).
                const int raisedTo = std::max(digits[i], digits[j]) + 1;
                const int more = raisedTo > kDoubleDigits ? kGivenValue.held : raisedTo;
                for (size_t n : {i, j})
                    if (digits[n] < more) {
                        digits[n] = more;
                        raised = true;
                    }
            }
        }
        if (!raised) break;
    }
    return digits;
}

} // namespace kv
