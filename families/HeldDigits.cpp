#include "families/HeldDigits.h"

#include <algorithm>
#include <cmath>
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
    // the gamma inverse's 1e-8 (a search); moments exact to rounding
    {fc::Gamma,            {7, 15}},
    {fc::Erlang,           {7, 15}},
    {fc::ChiSquare,        {7, 15}},
    // a search to 1e-8; moments closed forms
    {fc::InverseGaussian,  {7, 15}},
    {fc::Wald,             {7, 15}},
    {fc::RandomWalk,       {7, 12}},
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
    // the gamma inverse's 1e-8 (a search); moments within 2e-14
    {fc::PearsonV,         {7, 13}},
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
    // the incomplete gamma inverse's 1e-8 (a search); moments within 1e-13
    {fc::ExponentialPower, {7, 13}},
    // a search to 1e-8 of the smaller tail
    {fc::StudentT,         {7, 12}},
    // quantiles within 4.4e-16 relative; no moments
    {fc::Cauchy,           {15, 12}},
};
// clang-format on

} // namespace

HeldDigits FamilyHeldDigits(int familyCode) {
    for (const FamilyDigits& f : kDigits)
        if (f.code == familyCode) return f.digits;
    return {};
}

HeldDigits ModelHeldDigits(const uCModel& model) {
    return FamilyHeldDigits(model.GetFamilyCode());
}

int DigitsApart(std::span<const double> values, int held) {
    std::vector<double> shown;
    for (double v : values)
        if (std::isfinite(v)) shown.push_back(v);
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    const auto apart = [&](int k) {
        for (size_t i = 1; i < shown.size(); ++i)
            if (ShownReal(shown[i - 1], ComputedTo(k)) == ShownReal(shown[i], ComputedTo(k))) return false;
        return true;
    };
    int digits = std::clamp(held, 1, kDoubleDigits);
    while (digits < kDoubleDigits && !apart(digits))
        ++digits;
    return digits;
}

} // namespace kv
