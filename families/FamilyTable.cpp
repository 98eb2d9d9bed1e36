/*
 * Turns a family code into a new model through a constant table of creator functions and a map of
 * overrides kept beside it. CreateModel and EffectiveCreator look in the map first and in the
 * table only when the map has no entry, while FamilyTable and FindFamily show the table alone.
 * ScopedModelCreator puts an override in for its own lifetime and then restores what was there.
 * The map has no lock, so it may change only while no other thread looks in it.
 */
#include "core/ModelFactory.h"

#include <map>

#include "families/Beta.h"
#include "families/Binomial.h"
#include "families/Cauchy.h"
#include "families/DiscreteUniform.h"
#include "families/Empirical.h"
#include "families/Exponential.h"
#include "families/ExponentialPower.h"
#include "families/ExtremeValue.h"
#include "families/Gamma.h"
#include "families/Geometric.h"
#include "families/Hypergeometric.h"
#include "families/InverseGaussian.h"
#include "families/InvertedWeibull.h"
#include "families/JohnsonSB.h"
#include "families/JohnsonSU.h"
#include "families/Laplace.h"
#include "families/LogLaplace.h"
#include "families/LogLogistic.h"
#include "families/LogarithmicSeries.h"
#include "families/Logistic.h"
#include "families/Lognormal.h"
#include "families/NegativeBinomial.h"
#include "families/Normal.h"
#include "families/Pareto.h"
#include "families/PearsonV.h"
#include "families/PearsonVI.h"
#include "families/Poisson.h"
#include "families/RandomWalk.h"
#include "families/StudentT.h"
#include "families/Triangular.h"
#include "families/Uniform.h"
#include "families/Weibull.h"

// The family table and CreateModel live with the families: core/ declares
// them and never includes a family header.  Each family turns on its row by
// including its header here and naming its NewModel in the table.

namespace kv {
namespace {

namespace fc = FamilyCode;

// clang-format off
const FamilyInfo kFamilies[] = {
    {fc::Binomial,            "uCF_Binomial",             0,               &uCF_Binomial::NewModel},
    {fc::Geometric,           "uCF_Geometric",            0,               &uCF_Geometric::NewModel},
    {fc::NegativeBinomial,    "uCF_Negative_Binomial",    0,               &uCF_Negative_Binomial::NewModel},
    {fc::Poisson,             "uCF_Poisson",              0,               &uCF_Poisson::NewModel},
    {fc::DiscreteUniform,     "uCF_Discrete_Uniform",     0,               &uCF_Discrete_Uniform::NewModel},
    {fc::Bernoulli,           "uCF_Bernoulli",            fc::Binomial,    &uCF_Bernoulli::NewModel},
    {fc::LogarithmicSeries,   "uCF_Logarithmic_Series",   0,               &uCF_Logarithmic_Series::NewModel},
    {fc::Hypergeometric,      "uCF_Hypergeometric",       0,               &uCF_Hypergeometric::NewModel},
    {fc::Beta,                "uCF_Beta",                 0,               &uCF_Beta::NewModel},
    {fc::JohnsonSB,           "uCF_Johnson_SB",           0,               &uCF_Johnson_SB::NewModel},
    {fc::PowerFunction,       "uCF_Power_Fn",             fc::Beta,        &uCF_Power_Fn::NewModel},
    {fc::Uniform,             "uCF_Uniform",              0,               &uCF_Uniform::NewModel},
    {fc::Triangular,          "uCF_Triangular",           0,               &uCF_Triangular::NewModel},
    {fc::Erlang,              "uCF_Erlang",               fc::Gamma,       &uCF_Erlang::NewModel},
    {fc::Exponential,         "uCF_Exponential",          0,               &uCF_Exponential::NewModel},
    {fc::Gamma,               "uCF_Gamma",                0,               &uCF_Gamma::NewModel},
    {fc::InverseGaussian,     "uCF_Inverse_Gaussian",     0,               &uCF_Inverse_Gaussian::NewModel},
    {fc::InvertedWeibull,     "uCF_Inverted_Weibull",     0,               &uCF_Inverted_Weibull::NewModel},
    {fc::Lognormal,           "uCF_LogNormal",            0,               &uCF_LogNormal::NewModel},
    {fc::LogLaplace,          "uCF_Log_Laplace",          0,               &uCF_Log_Laplace::NewModel},
    {fc::LogLogistic,         "uCF_Log_Logistic",         0,               &uCF_Log_Logistic::NewModel},
    {fc::Pareto,              "uCF_Pareto",               0,               &uCF_Pareto::NewModel},
    {fc::PearsonV,            "uCF_Pearson_5",            0,               &uCF_Pearson_5::NewModel},
    {fc::PearsonVI,           "uCF_Pearson_6",            0,               &uCF_Pearson_6::NewModel},
    {fc::RandomWalk,          "uCF_Random_Walk",          0,               &uCF_Random_Walk::NewModel},
    {fc::Rayleigh,            "uCF_Rayleigh",             fc::Weibull,     &uCF_Rayleigh::NewModel},
    {fc::Wald,                "uCF_Wald",                 fc::InverseGaussian, &uCF_Wald::NewModel},
    {fc::Weibull,             "uCF_Weibull",              0,               &uCF_Weibull::NewModel},
    {fc::ChiSquare,           "uCF_Chi_Square",           fc::Gamma,       &uCF_Chi_Square::NewModel},
    {fc::F,                   "uCF_F",                    fc::PearsonVI,   &uCF_F::NewModel},
    {fc::ExtremeValueA,       "uCF_Extreme_Value_A",      0,               &uCF_Extreme_Value_A::NewModel},
    {fc::ExtremeValueB,       "uCF_Extreme_Value_B",      0,               &uCF_Extreme_Value_B::NewModel},
    {fc::JohnsonSU,           "uCF_Johnson_SU",           0,               &uCF_Johnson_SU::NewModel},
    {fc::Laplace,             "uCF_Laplace",              0,               &uCF_Laplace::NewModel},
    {fc::Logistic,            "uCF_Logistic",             0,               &uCF_Logistic::NewModel},
    {fc::Normal,              "uCF_Normal",               0,               &uCF_Normal::NewModel},
    {fc::ExponentialPower,    "uCF_General_Error",        0,               &uCF_General_Error::NewModel},
    {fc::StudentT,            "uCF_Student_t",            0,               &uCF_Student_t::NewModel},
    {fc::Error,               "uCF_Error",                fc::Normal,      &uCF_Error::NewModel},
    {fc::Cauchy,              "uCF_Cauchy",               0,               &uCF_Cauchy::NewModel},
    {fc::EmpiricalDiscrete,   "uCF_Empirical_Discrete",   0,               &uCF_Empirical_Discrete::NewModel},
    {fc::EmpiricalContinuous, "uCF_Empirical_Continuous", 0,               &uCF_Empirical_Continuous::NewModel},
    {fc::EmpiricalCondensed,  "uCF_Empirical_Condensed",  0,               &uCF_Empirical_Condensed::NewModel},
};
// clang-format on

// Test overrides by code, set between runs (the fitting threads only read them).
std::map<int, ModelCreator>& Overrides() {
    // Built on the first call, so an override set during another file's static initialisation
    // already finds the map constructed. The language makes that construction thread-safe, but not
    // later changes to the contents.
    static std::map<int, ModelCreator> overrides;
    return overrides;
}

} // namespace

// The span points at the constant array, so it stays valid throughout the run; an override does
// not show in it.
std::span<const FamilyInfo> FamilyTable() {
    return kFamilies;
}

// Searches the rows in order and returns a pointer into the table, which the caller must not
// delete, or null for a code without a row.
const FamilyInfo* FindFamily(int code) {
    for (const FamilyInfo& f : kFamilies)
        if (f.code == code) return &f;
    return nullptr;
}

// The caller owns the model returned. Families come through here for helpers too: the Erlang's
// location search creates its gamma this way, so an override for the gamma code can also change
// the Erlang's fit.
std::unique_ptr<uCModel> CreateModel(int code) {
    auto& overrides = Overrides();
    // An entry with a null creator yields null rather than falling back to the table, which makes
    // the family unavailable.
    if (auto it = overrides.find(code); it != overrides.end()) return it->second ? it->second() : nullptr;
    const FamilyInfo* f = FindFamily(code);
    if (!f || !f->create) return nullptr;
    return f->create();
}

// Returns the creator without calling it. replaced must point to a bool, since both paths write
// it; null with true means an override that blocks the family, null with false an unknown code or
// a row without a creator.
ModelCreator EffectiveCreator(int code, bool* replaced) {
    auto& overrides = Overrides();
    if (auto it = overrides.find(code); it != overrides.end()) {
        *replaced = true;
        return it->second;
    }
    *replaced = false;
    const FamilyInfo* f = FindFamily(code);
    return f ? f->create : nullptr;
}

// Scopes for one code nest if they end in reverse order: with A set outside and B inside, the
// inner one saves A and puts it back, and the outer one then removes the entry.
ScopedModelCreator::ScopedModelCreator(int code, ModelCreator creator) : code_(code) {
    auto& overrides = Overrides();
    auto it = overrides.find(code);
    // Kept apart from saved_, because a null saved_ may stand for a null override as well as for
    // no entry.
    hadOverride_ = it != overrides.end();
    saved_ = hadOverride_ ? it->second : nullptr;
    // Comes after the saving, because where an entry exists this overwrites the creator that
    // it->second gave.
    overrides[code] = creator;
}

ScopedModelCreator::~ScopedModelCreator() {
    auto& overrides = Overrides();
    // Erasing matters where there was no entry before: storing the null saved_ instead would leave
    // an override that hides the table's row, and CreateModel would go on returning null.
    if (hadOverride_)
        overrides[code_] = saved_;
    else
        overrides.erase(code_);
}

} // namespace kv
