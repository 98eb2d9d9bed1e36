#include "simrep/Packaging.h"

#include <algorithm>
#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of PACKAGING's distributions could be found to check
// these parameter orders against; GAM takes the scale then the shape, WEI the
// scale term Scale^Shape then the shape, LOG the mean and standard deviation
// of the lognormal itself.

// "Distribution", the name, then the parameter rows (texts 55131 to 55133).
#define KV_PACKAGING_TWO "Parameter 1%\\Parameter 2%\\"
constexpr const char* kBeta = "Distribution\tBET\\" KV_PACKAGING_TWO;
constexpr const char* kUniform = "Distribution\tUNI\\" KV_PACKAGING_TWO;
constexpr const char* kTriangular = "Distribution\tTRI\\"
                                    "Parameter 1%\\Parameter 2%\\Parameter 3%\\";
constexpr const char* kGamma = "Distribution\tGAM\\" KV_PACKAGING_TWO;
constexpr const char* kExponential = "Distribution\tEXP\\"
                                     "Parameter 1%\\";
constexpr const char* kLognormal = "Distribution\tLOG\\" KV_PACKAGING_TWO;
constexpr const char* kWeibull = "Distribution\tWEI\\" KV_PACKAGING_TWO;
constexpr const char* kNormal = "Distribution\tNOR\\" KV_PACKAGING_TWO;
#undef KV_PACKAGING_TWO

// The package's beta lies on [0, 1].
int UnitInterval(V v) {
    return v.P(1) == 0.0 && v.P(2) == 1.0 ? RepResult::Built : RepResult::NotFeasible;
}
// Scale^Shape must not overflow.
int WeibullPower(V v) {
    return std::log(v.P(2)) * v.P(3) > kExpOverflowBound ? RepResult::NotFeasible : RepResult::Built;
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Beta, fc::PowerFunction}, .setup = kBeta, .reads = {RepVal::P3, RepVal::P4},
     .check = UnitInterval},
    {.codes = {fc::Uniform}, .setup = kUniform, .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .setup = kTriangular, .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3 (Location, Scale, Shape): a location other than 0 is refused.
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .setup = kGamma, .reads = {RepVal::P2, RepVal::P3}},
    {.codes = {fc::Exponential}, .setup = kExponential, .reads = {RepVal::P2}},
    {.codes = {fc::Lognormal}, .setup = kLognormal, .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .check = RepCheck::Lognormal},
    {.codes = {fc::Rayleigh, fc::Weibull}, .setup = kWeibull,
     .reads = {[](V v) { return std::pow(v.P(2), v.P(3)); }, RepVal::P3}, .check = WeibullPower},
    {.codes = {fc::Normal, fc::Error}, .setup = kNormal, .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
// A refusal of the row's values (1) is answered before the location (3).
constexpr PackagePolicy kPolicy{.refuseCategory3Location = true};

constexpr const char* kDiscreteMessage =
    "PACKAGING does not have an integer valued empirical generator.."; // 55161
constexpr const char* kTooManyPoints =
    "You must use 24 or fewer histogram intervals with PACKAGING."; // 55162

// The tabbed writers' widths: the pairs sit under their captions.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 20.0, 40.0, 1.0, 1.0};
constexpr RepFixedCell kEmpiricalHeader[] = {
    {7, 3, "Distribution"}, {7, 4, "DIS"}, {9, 3, "Parameter 1 / Parameter 2 pairs:"}};

// The value and the per cent of the point's own probability (0 when the
// cumulative probabilities fall).
bool ValueAndPercent(const uCSimulation& sim, int j, std::span<const std::string> percents,
                     std::vector<std::string>& cells) {
    cells = {EmpiricalValueText(sim, j), percents[static_cast<size_t>(j)]};
    return true;
}
} // namespace

uCS_Packaging::uCS_Packaging() {
    AllocateParams(4);
}

int uCS_Packaging::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_Packaging::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    if (!m_empiricalContinuous) return RefuseEmpirical(kDiscreteMessage);
    if (m_nEmpiricalPoints >= kPackagingPointLimit) return RefuseEmpirical(kTooManyPoints);
    return RepResult::Built;
}

// Sizes its own grid (the points, the header and a margin), so that it never
// depends on the rows a table window happens to have.
void uCS_Packaging::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "PACKAGING ";
    layout.header = kEmpiricalHeader;
    layout.firstDataRow = 10;
    layout.rowCount = RepRowCount::Keep;
    // Falling probabilities are written as 0.
    std::vector<double> percents = EmpiricalProbabilityValues(*this, RepNumberRole::Weight, 100.0);
    for (double& p : percents)
        p = std::max(p, 0.0);
    WriteColumnTable(*this, table, layout, ValueAndPercent,
                     ProbabilityTexts(*this, percents, 2, RepNumberRole::Weight));
}

int uCS_Packaging::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                  const std::string& text) {
    if (const int code = CheckBreakdownLocations(downtime, busy); code != RepResult::Built) return code;
    const RepValues b = RepValues::Of(busy, kStoredForm);
    const RepValues d = RepValues::Of(downtime, kStoredForm);
    m_setupTemplate = "Uptime Model"
                      "\tDistribution\tGAM\\"
                      "\tParameter 1%\\"
                      "\tParameter 2%\\"
                      "\\"
                      "Downtime Model"
                      "\tDistribution\tGAM\\"
                      "\tParameter 1%\\"
                      "\tParameter 2%\\";
    m_expressionTemplate.clear();
    const double values[] = {b.P(2), b.P(3), d.P(2), d.P(3)};
    SetParams(values);
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
