#include "simrep/Network.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of NETWORK II.5's generators could be found; every
// field is named on its row (Mean, K, Standard Deviation, ...), so the order
// cannot mislead.

// The fields (texts 55121 to 55128).
#define KV_K1 "K1%\\"
#define KV_K2 "K2%\\"
#define KV_LOWER "Lower.Bound%\\"
#define KV_UPPER "Upper.Bound%\\"
#define KV_MODE "'Mean' (Mode)%\\"
#define KV_MEAN "Mean%\\"
#define KV_K "K%\\"
#define KV_SD "Standard Deviation%\\"
constexpr const char* kBeta = "Generator\tBETA\\" KV_K1 KV_K2 KV_LOWER KV_UPPER;
constexpr const char* kUniform = "Generator\tUNIFORM\\" KV_LOWER KV_UPPER;
constexpr const char* kTriangular = "Generator\tTRIANGULAR\\" KV_MODE KV_LOWER KV_UPPER;
constexpr const char* kGamma = "Generator\tGAMMA\\" KV_MEAN KV_K;
constexpr const char* kExponential = "Generator\tEXPONENTIAL\\" KV_MEAN;
constexpr const char* kLognormal = "Generator\tLOG.NORMAL\\" KV_MEAN KV_SD;
constexpr const char* kNormal = "Generator\tNORMAL\\" KV_MEAN KV_SD;
#undef KV_K1
#undef KV_K2
#undef KV_LOWER
#undef KV_UPPER
#undef KV_MODE
#undef KV_MEAN
#undef KV_K
#undef KV_SD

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
    {.codes = {fc::Beta, fc::PowerFunction}, .setup = kBeta, .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .setup = kUniform, .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .setup = kTriangular, .reads = {RepVal::P3, RepVal::P1, RepVal::P2}},
    // Category 3: Location, Scale, Shape.
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .setup = kGamma,
     .reads = {RepVal::ScaleTimesShape, RepVal::P3}, .check = ZeroLocation},
    {.codes = {fc::Exponential}, .setup = kExponential, .reads = {RepVal::P2}, .check = ZeroLocation},
    {.codes = {fc::Lognormal}, .setup = kLognormal, .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .check = LognormalZeroLocation},
    // Category 4: Location, Scale.
    {.codes = {fc::Normal, fc::Error}, .setup = kNormal, .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

// The tabbed writers' widths.
constexpr double kEmpiricalWidths[] = {1.0, 1.0, 20.0, 40.0, 1.0, 1.0};
constexpr RepFixedCell kLinearHeader[] = {{7, 3, "RANDOM.LINEAR (Cumulative)"}, {9, 3, "%"}, {9, 4, "Value"}};
constexpr RepFixedCell kStepHeader[] = {{7, 3, "RANDOM.STEP (Cumulative)"}, {9, 3, "%"}, {9, 4, "Value"}};
} // namespace

uCS_Network::uCS_Network() {
    AllocateParams(4);
}

int uCS_Network::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_Network::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Sizes its own grid (the points, the header and a margin), so that no point
// is lost to the rows a table window happens to have.
void uCS_Network::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "NETWORK II.5 ";
    if (m_empiricalContinuous)
        layout.header = kLinearHeader;
    else
        layout.header = kStepHeader;
    layout.firstDataRow = 10;
    layout.rowCount = RepRowCount::Keep;
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 2, 100.0));
}

int uCS_Network::BuildBreakdown(const RepModelView&, const RepModelView&, const std::string&) {
    return RefuseBreakdownCommunication();
}

} // namespace kv
