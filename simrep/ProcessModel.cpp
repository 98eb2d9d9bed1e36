#include "simrep/ProcessModel.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// ProcessModel takes ProModel's distribution functions (ProModel online help,
// Logic Elements > Distribution Functions): B(shape 1, shape 2, lower, upper),
// BI(batch size, probability), E(mean), ER(mean, k), G(shape, scale),
// GEO(probability), IG(shape, scale), L(mean, standard deviation), N(mean,
// standard deviation), P5(shape, scale), P6(shape 1, shape 2, scale),
// P(quantity), T(minimum, mode, maximum), U(mean, half range), W(shape,
// scale).  The Erlang row passes its k (the Shape) as the second argument; the
// Scale there described a different distribution.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BI(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "GEO(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "P(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "B(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .expression = "U(%, %, $)", .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular}, .expression = "T(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "ER(%, %, $)", .reads = {RepVal::Mean, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "E(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "G(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "IG(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull}, .expression = "1.0/W(%, %, $)", .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "L(%, %, $)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::PearsonV}, .expression = "P5(%, %, $)", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "P6(%, %, %, $)", .reads = {RepVal::P3, RepVal::P4, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "W(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale.
    {.codes = {fc::Normal, fc::Error}, .expression = "N(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr int kMaxEmpiricalPoints = 5;
constexpr const char* kNoContinuousText = // 55118
    "The current version of ProcessModel does not support empirical distributions.";
constexpr const char* kTooManyPointsText = // 55119
    "The current version of ProcessModel allows no more than 5 distinct values.";
} // namespace

uCS_ProcessModel::uCS_ProcessModel() {
    AllocateParams(6);
}

int uCS_ProcessModel::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_ProcessModel::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    if (m_empiricalContinuous) return RefuseEmpirical(kNoContinuousText, RepResult::NotAvailable);
    if (m_nEmpiricalPoints > kMaxEmpiricalPoints)
        return RefuseEmpirical(kTooManyPointsText, RepResult::NotAvailable);
    return RepResult::Built;
}

void uCS_ProcessModel::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    std::string count;
    IntToText(m_nEmpiricalPoints, count);
    WriteStandardEmpirical(*this, table, "D" + count + "(", ",", ", ", ")", PointFlag::ProbabilityFirst);
}

int uCS_ProcessModel::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                     const std::string& text) {
    return RepresentUsageDowntime(*this, downtime, busy, text);
}

} // namespace kv
