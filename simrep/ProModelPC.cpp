#include "simrep/ProModelPC.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// Argument orders as ProModel documents its distribution functions (ProModel
// online help, Logic Elements > Distribution Functions): B(shape 1, shape 2,
// lower, upper), E(mean), G(shape, scale), L(mean, standard deviation),
// N(mean, standard deviation), T(minimum, mode, maximum), U(mean, half range),
// W(shape, scale).  Every row below agrees with them.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "B %, %, %, %/$",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::Uniform}, .expression = "U %, %/$",
     .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular}, .expression = "T %, %, %/$", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape; the location is an operation of its own.
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "G %, %/$", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "E %/$", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "L %, %/$", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "W %, %/$", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: the location is the mean.
    {.codes = {fc::Normal, fc::Error}, .expression = "N %, %/$", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr int kPrefUse = 4;
constexpr int kPrefNote = 6;
} // namespace

uCS_ProModelPC::uCS_ProModelPC() {
    AllocateParams(4);
}

int uCS_ProModelPC::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    m_splitLocation = m_useShift && m_shift != 0.0;
    if (m_splitLocation) m_expressionTemplate = RealText(m_shift) + "\\" + m_expressionTemplate;
    m_useShift = 0;
    return code;
}

void uCS_ProModelPC::WriteExtraRowsBefore(RepTable& table) {
    if (!m_splitLocation) return;
    table.SetPrefCell(m_row, 2, kPrefNote);
    WriteTextRows(table, "If the random variable is for an Operation, in the Part routine module,\\"
                         "then use the following representations for two operations.\\"
                         "Otherwise, use another fitted distribution or an empirical distribution.");
}

int uCS_ProModelPC::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_ProModelPC::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    WriteEmpiricalTitle(table);
    table.SetPrefCell(m_row, 2, kPrefUse);
    WriteEmpiricalPoints(table, "D<number>\\", ",", " ", ",<stream>",
                         PointFlag::Percent | PointFlag::ProbabilityFirst);
    table.Table().SetRows(m_row - 1);
}

int uCS_ProModelPC::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                   const std::string& text) {
    // The busy time is looked at first; both give the same refusal.
    if (const int code = CheckBreakdownLocations(downtime, busy); code != RepResult::Built) return code;
    auto gamma = [&](const RepModelView& model) {
        const RepValues v = RepValues::Of(model, kStoredForm);
        return RealText(v.P(3)) + "," + RealText(v.P(2)) + "/<stream>\\";
    };
    m_setupTemplate = "Resource\t<name>,*\\"
                      "Basis\tUSAGE\\"
                      "Downtime frequency\tG " +
                      gamma(busy) + "Duration\tG " + gamma(downtime) +
                      "1st occur\tR\\"
                      "Qty.\t1\\"
                      "Maint. Res.\t0\\";
    m_expressionTemplate.clear();
    SetParams({});
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
