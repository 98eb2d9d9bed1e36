#include "simrep/ProModel.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// Argument orders as ProModel documents its distribution functions (ProModel
// online help, Logic Elements > Distribution Functions): B(shape 1, shape 2,
// lower, upper), BI(batch size, probability), E(mean), G(shape, scale),
// GEO(probability), IG(shape, scale), L(mean, standard deviation), N(mean,
// standard deviation), P5(shape, scale), P6(shape 1, shape 2, scale),
// P(quantity), T(minimum, mode, maximum), U(mean, half range), W(shape,
// scale); each takes a stream after its values, and E, G, W, L, IG, P5 and P6
// an axis shift after the stream.  The rows that put the location there
// (marked by a shift below) are exactly these generators; the others are the
// functions of PROMODEL.DOC.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BI(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "Geo(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "NegBinomial(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "P(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "DUniform(#, #, $)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::LogarithmicSeries}, .expression = "LogSeries(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "B(%, %, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSB}, .expression = "JohnsonSB(%, %, %, $, %)",
     .reads = {RepVal::Range, RepVal::P3, RepVal::P4, RepVal::P1}, .note = true},
    {.codes = {fc::Uniform}, .expression = "U(%, %, $)",
     .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular}, .expression = "T(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "G(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "E(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "IG(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull}, .expression = "InvWeibull(%, %, $, %)",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Lognormal}, .expression = "L(%, %, $)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "LogLaplace(%, %, $, %)",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::LogLogistic}, .expression = "LogLogistic(%, %, $, %)",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Pareto}, .expression = "Pareto(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "P5(%, %, $)", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "P6(%, %, %, $)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::RandomWalk}, .expression = "RandomWalk(%, %, $, %)",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "W(%, %, $)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "ExtremeValueA(%, %, $)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = "ExtremeValueB(%, %, $)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::JohnsonSU}, .expression = "JohnsonSU(%,%,%,$,%)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P4, RepVal::P1}, .note = true},
    {.codes = {fc::Laplace}, .expression = "Laplace(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "Logistic(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = "N(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "ExpPower(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "StudentT(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "Cauchy(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.note =
                                    "The use of this distribution is explained in the PROMODEL.DOC file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
constexpr RepFixedCell kContinuousHeader[] = {{7, 3, "Type"}, {7, 4, "Continuous"},  {8, 3, "Cumulative"},
                                              {8, 4, "YES"},  {10, 3, "Percentage"}, {10, 4, "Value"}};
constexpr RepFixedCell kDiscreteHeader[] = {{7, 3, "Type"}, {7, 4, "Discrete"},    {8, 3, "Cumulative"},
                                            {8, 4, "YES"},  {10, 3, "Percentage"}, {10, 4, "Value"}};

} // namespace

uCS_ProModelWin::uCS_ProModelWin() {
    AllocateParams(6);
}

int uCS_ProModelWin::RepresentModel(const RepModelView& model) {
    const int code = RepresentFromRows(*this, model, kRows, kPolicy);
    if (code != RepResult::Built) return code;
    // The rows marked with a shift take the location as the generator's axis
    // shift: its closing parenthesis becomes ", %)", which reads the location
    // right after the row's values.
    if (m_useShift && m_shift != 0.0 && !m_expressionTemplate.empty()) {
        m_expressionTemplate.pop_back();
        m_expressionTemplate += ", %)";
        SetParam(FilledParamCount(), m_shift);
    }
    m_useShift = 0;
    return code;
}

int uCS_ProModelWin::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_ProModelWin::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ColumnTableLayout layout;
    layout.widths = kEmpiricalWidths;
    if (m_empiricalContinuous)
        layout.header = kContinuousHeader;
    else
        layout.header = kDiscreteHeader;
    layout.firstDataRow = 11;
    WriteColumnTable(*this, table, layout, ProbabilityThenValueRow,
                     EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 2, 100.0));
}

int uCS_ProModelWin::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                    const std::string& text) {
    return RepresentUsageDowntime(*this, downtime, busy, text);
}

} // namespace kv
