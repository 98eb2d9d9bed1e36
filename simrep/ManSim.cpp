/*
 * Writes models as parameter sheets, one labelled row per value, instead of as expressions. A
 * family table gives the sheet text and the order in which its placeholders are filled, and a
 * breakdown pair is built by hand as two gamma sheets in one template. Empirical models are turned
 * down with a message.
 */
#include "simrep/ManSim.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No public reference of ManSim/X's parameter sheets could be found; every
// parameter is named on its row, so the order cannot mislead.

// "Distribution type", the name, then a row per parameter.
#define KV_MANSIM_SCALE_SHAPE "Scale%\\Shape%\\"
// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Beta, fc::PowerFunction}, .setup = "Distribution type\tBeta\\" "Shape1%\\Shape2%\\a%\\b%\\",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSB}, .setup = "Distribution type\tJohnson_SB\\" "Shape1%\\Shape2%\\a%\\b%\\",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .setup = "Distribution type\tUniform\\" "Low%\\High%\\", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .setup = "Distribution type\tTriangular\\" "Low%\\High%\\" "Mode%\\",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    // Category 3 (Location, Scale, Shape): a location other than 0 is refused.
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .setup = "Distribution type\tGamma\\" KV_MANSIM_SCALE_SHAPE,
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::Exponential}, .setup = "Distribution type\tExponential\\" "Mean%\\", .reads = {RepVal::P2}},
    {.codes = {fc::Lognormal}, .setup = "Distribution type\tLognormal\\" KV_MANSIM_SCALE_SHAPE,
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::LogLogistic}, .setup = "Distribution type\tLog-logistic\\" KV_MANSIM_SCALE_SHAPE,
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::PearsonV}, .setup = "Distribution type\tPearson_type_5\\" KV_MANSIM_SCALE_SHAPE,
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::Rayleigh, fc::Weibull}, .setup = "Distribution type\tWeibull\\" KV_MANSIM_SCALE_SHAPE,
     .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::Normal, fc::Error}, .setup = "Distribution type\tNormal\\" "Mean%\\Std Dev%\\",
     .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
#undef KV_MANSIM_SCALE_SHAPE
// The sheets of these families have no row for a location, so a gamma starting at 5 would
// otherwise be written as one starting at 0.
constexpr PackagePolicy kPolicy{.refuseCategory3Location = true};

constexpr const char* kEmpiricalMessage =
    "Empirical generators are not available\nin ManSim/X and TestSim/X."; // 55171
} // namespace

uCS_ManSim::uCS_ManSim() {
    // Four is the most any sheet needs: beta and Johnson SB read two shapes and two ends, and a
    // breakdown pair reads two scales and two shapes.
    AllocateParams(4);
}

int uCS_ManSim::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_ManSim::BuildEmpirical(const RepModelView&) {
    // Nothing is prepared, in keeping with the empty WriteEmpiricalTable in the class.
    return RefuseEmpirical(kEmpiricalMessage);
}

int uCS_ManSim::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text) {
    // The busy time is looked at first; both give the same refusal.
    if (const int code = CheckBreakdownLocations(downtime, busy); code != RepResult::Built) return code;
    // In the stored form of a gamma P(1) is the location, already checked above, P(2) the scale
    // and P(3) the shape.
    const RepValues b = RepValues::Of(busy, kStoredForm);
    const RepValues d = RepValues::Of(downtime, kStoredForm);
    m_setupTemplate = "MTBF\\"
                      "Distribution type\tGamma\\"
                      "\tScale%\\"
                      "\tShape%\\"
                      "\\"
                      "MTTR\\"
                      "Distribution type\tGamma\\"
                      "\tScale%\\"
                      "\tShape%\\";
    // The whole sheet lives in the setup template, so an expression left from an earlier build
    // must not remain.
    m_expressionTemplate.clear();
    // Order must follow the placeholders: busy values of 10 and 2 and downtime values of 1.5 and 3
    // fill MTBF scale 10, shape 2, then MTTR scale 1.5, shape 3.
    const double values[] = {b.P(2), b.P(3), d.P(2), d.P(3)};
    SetParams(values);
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
