#include "simrep/ComNet3.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of COMNET III's distributions could be found to check
// these argument orders against; the rows agree among themselves (Gam takes
// the mean Scale x Shape then the shape, Wei the shape then the scale, Log
// the mean and standard deviation of the lognormal itself).

// The generators that have no location term.
int ZeroLocation(V v) {
    return v.P(1) != 0.0 ? RepResult::LocationNotZero : RepResult::Built;
}
// Values the generator cannot take are answered before the location.
int LognormalZeroLocation(V v) {
    const int code = RepCheck::Lognormal(v);
    return code != RepResult::Built ? code : ZeroLocation(v);
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Geometric}, .expression = "Geo(#, %, $)", .reads = {RepVal::Zero, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "Poi(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "Int(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "Bet(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .expression = "Uni(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "Tri(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape.
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "Gam(%, %, $)",
     .reads = {RepVal::ScaleTimesShape, RepVal::P3}, .check = ZeroLocation},
    {.codes = {fc::Exponential}, .expression = "Exp(%, $)", .reads = {RepVal::P2}, .check = ZeroLocation},
    {.codes = {fc::Lognormal}, .expression = "Log(%, %, $)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .check = LognormalZeroLocation},
    // The location is the Pareto's own parameter.
    {.codes = {fc::Pareto}, .expression = "Par(0.0, %, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "Wei(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .check = ZeroLocation},
    // Category 4: Location, Scale.
    {.codes = {fc::Normal, fc::Error}, .expression = "Nor(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
constexpr RepFixedCell kLinearHeader[] = {
    {7, 3, "Table Type"}, {7, 4, "Linear"}, {9, 3, "Prob"}, {9, 4, "Value"}};
constexpr RepFixedCell kStepHeader[] = {
    {7, 3, "Table Type"}, {7, 4, "Step"}, {9, 3, "Prob"}, {9, 4, "Value"}};
} // namespace

uCS_ComNet3::uCS_ComNet3() {
    AllocateParams(4);
}

int uCS_ComNet3::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_ComNet3::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_ComNet3::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "COMNET III ";
    if (m_empiricalContinuous)
        layout.header = kLinearHeader;
    else
        layout.header = kStepHeader;
    layout.firstDataRow = 10;
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4));
}

int uCS_ComNet3::BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) {
    return RefuseBreakdownCommunication();
}

} // namespace kv
