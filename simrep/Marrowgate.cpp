#include "simrep/Marrowgate.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No public reference of MARROWGATE's generators was found to check these
// argument orders against.  The rows with a shift take their location
// through Evl(L + DrawRealSample("...")).

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "Bin(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geo(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "NgB(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "Poi(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "Int(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "Bet(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSB}, .expression = "JSB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Uniform}, .expression = "Uni(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "Tri(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "Erl(%, #, $)", .reads = {RepVal::Mean, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "Exp(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "Gam(%, %, $)", .reads = {RepVal::Mean, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "InG(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::InvertedWeibull}, .expression = "InW(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Lognormal}, .expression = "Log(%, %, $)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "LLp(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::LogLogistic}, .expression = "LLg(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Pareto}, .expression = "Par(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "PT5(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "PT6(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::RandomWalk}, .expression = "RnW(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "Wei(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::JohnsonSU}, .expression = "JSU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}},
    {.codes = {fc::Normal, fc::Error}, .expression = "Nrm(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
constexpr RepFixedCell kContinuousHeader[] = {
    {7, 3, "Type:"}, {7, 4, "Continuous"}, {9, 3, "Cum. Prob."}, {9, 4, "Value"}};
constexpr RepFixedCell kDiscreteHeader[] = {
    {7, 3, "Type:"}, {7, 4, "Discrete"}, {9, 3, "Cum. Prob."}, {9, 4, "Value"}};

// The breakdown table's size: its two blocks and a margin, in the widths of
// the model tables.
constexpr double kBreakdownWidths[] = {1.0, 1.0, 60.0, 1.0, 1.0};
constexpr int kBreakdownRows = 40;
constexpr const char* kEvlGamma = "Evl(% + DrawRealSample(\"Gam(%, %, $)\"))\\";
} // namespace

uCS_MARROWGATE::uCS_MARROWGATE() {
    AllocateParams(6);
}

int uCS_MARROWGATE::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    // A location other than 0 is added to a sample of the generator.
    if (m_useShift && m_shift != 0.0) {
        m_expressionTemplate =
            "Evl(" + RealText(m_shift) + " + DrawRealSample(\"" + m_expressionTemplate + "\"))";
        m_shift = 0.0;
    }
    return code;
}

int uCS_MARROWGATE::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_MARROWGATE::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    layout.titlePrefix = "MARROWGATE ";
    if (m_empiricalContinuous)
        layout.header = kContinuousHeader;
    else
        layout.header = kDiscreteHeader;
    layout.firstDataRow = 10;
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 2));
}

int uCS_MARROWGATE::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                   const std::string& text) {
    const auto b = busy.ParameterArray(kStoredForm); // Location, Scale, Shape
    const auto d = downtime.ParameterArray(kStoredForm);
    m_shift = b[0];
    m_shift2 = d[0];
    // Each block reads its location exactly when it takes the Evl form, then
    // the gamma as the model rows write one: its mean (Scale x Shape), Shape.
    std::vector<double> values;
    for (const RepModelView* m : {&busy, &downtime}) {
        const RepValues v = RepValues::Of(*m, kStoredForm);
        if (v.P(1) != 0.0) values.push_back(v.P(1));
        values.push_back(RepVal::Mean(v));
        values.push_back(v.P(3));
    }
    SetParams(values);
    m_useShift = m_useShift2 = 0;
    m_expressionTemplate.clear();
    m_setupTemplate.clear();
    m_whereTemplate.clear();
    m_hasNote = 0;
    m_modelName = text;
    return RepResult::Built;
}

void uCS_MARROWGATE::WriteBreakdownTable(RepTable& table) {
    ResetParamCursor();
    // Sized here, so that the blocks never fall outside the caller's table.
    PrepareTable(table, kBreakdownRows, kBreakdownWidths);
    WriteTitleRows(table, m_softwareName + " " + table.Pref(1) + " " + m_modelName);
    m_row = 4;
    const auto block = [&](const char* label, double shift, const char* plain) {
        std::string text;
        ExpandTemplate(shift != 0.0 ? kEvlGamma : plain, text);
        table.Table().SetText(m_row, 2, label);
        WriteTextRows(table, text);
    };
    block("Time Between Downtimes:", m_shift, "Gam( %, %, $)\\");
    block("Downtime Duration:", m_shift2, "Gam(%, %, $)\\");
    table.Table().SetRows(m_row - 1);
}

} // namespace kv
