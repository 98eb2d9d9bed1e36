/*
 * Writes probability models as GPSS/H text. A family table supplies an expression template and the
 * order in which its values are read, and rows flagged with a note are then turned into a macro
 * line plus a result variable. Empirical models take two calls: the build step prepares the points
 * in the object, and the write step prints them from there, ignoring the model it is handed.
 * Breakdown pairs bypass the tables and pass a gamma template to a common helper. The derived
 * class reuses the constructor, the empirical build and the FUNCTION writer, and brings its own
 * table, policy and switches.
 */
#include "simrep/GpssH.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of GPSS/H's generators or of the support files' macros
// was found to check these argument orders against.  The uniform variate
// FRN is written with the stream placeholder, FRN<stream>, as the FUNCTION
// header writes RN<stream>: the user puts the generator number there.

double NegativeScale(V v) {
    // ExtremeValueB shares its expression with ExtremeValueA and differs only in the sign of the
    // scale, so a scale of 2 is read as -2.
    return -v.P(2);
}
// Rows marked with a note are macro rows: see ApplyMacroForm.
// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "BIN #, %", .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Geometric}, .expression = "GEO %", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::NegativeBinomial}, .expression = "NBN #, %", .reads = {RepVal::P2, RepVal::P1}, .note = true},
    {.codes = {fc::Poisson}, .expression = "PSN %", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::DiscreteUniform}, .expression = "DUN #, #", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::LogarithmicSeries}, .expression = "LGS %", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BET %, %", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range, .note = true},
    {.codes = {fc::JohnsonSB}, .expression = "JSB %, %", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::Range, .note = true},
    {.codes = {fc::Uniform}, .expression = "FRN$", .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::Triangular}, .expression = "RVTRI($, %, %, %)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAM %, %", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::Exponential}, .expression = "RVEXPO($, %)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "IGA %, %", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "EXP(0-LOG(RVEXPO($, 1.))/%)", .reads = {RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Lognormal}, .expression = "RVLNOR($, %, %)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "LLP %, %", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::LogLogistic}, .expression = "EXP(LOG(1./FRN$-1.)/%)", .reads = {RepVal::P3}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Pareto}, .expression = "EXP(%-LOG(FRN$)/%)", .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "PT5 %, %", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "PT6 %, %, %", .reads = {RepVal::P3, RepVal::P4, RepVal::P2},
     .shift = RepVal::P1, .note = true},
    {.codes = {fc::RandomWalk}, .expression = "RWK %, %", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "EXP(LOG(RVEXPO($, 1.))/%)", .reads = {RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "LOG(RVEXPO($, 1.))", .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::ExtremeValueB}, .expression = "LOG(RVEXPO($, 1.))", .shift = RepVal::P1, .scale = NegativeScale},
    {.codes = {fc::JohnsonSU}, .expression = "JSU %, %", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::P2, .note = true},
    {.codes = {fc::Laplace}, .expression = "LAP %, %", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "LOG((1./(1.-FRN$))-1.)", .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::Normal, fc::Error}, .expression = "RVNORM($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "EXP %, %", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::StudentT}, .expression = "TDS #", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "CAU %, %", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};

// Most families are plain function calls here, and only the four rows with a note still go through
// ApplyMacroForm. Argument order belongs to each function: RVUNI reads a midpoint and a
// half-range, so a uniform on 2 to 10 is written with 6 and 4, where the first table shifts and
// scales FRN.
constexpr FamilyRow kRows3[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "RVBIN($, #, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "RVGEO($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "RVNBIN($, #, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Poisson}, .expression = "RVPSSN($, %)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "RVDUNI($, #, #)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "LGS %", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "RVBETA($, %, %)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .expression = "RVJSB($, %, %)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::Uniform}, .expression = "RVUNI($, %, %)", .reads = {RepVal::Midpoint, RepVal::HalfRange}},
    {.codes = {fc::Triangular}, .expression = "RVTRI($, %, %, %)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "RVERL($, #, %)", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "RVEXPO($, %)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "RVGAMMA($,%,%)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "RVIGAU($, %, %)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull}, .expression = "RVIWEIB($, %, %)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "RVLNOR($, %, %)", .reads = {RepVal::LognormalMean, RepVal::LognormalSd},
     .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .expression = "RVLLP($, %, %)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::LogLogistic}, .expression = "EXP(LOG(1./FRN$-1.)/%)", .reads = {RepVal::P3}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Pareto}, .expression = "EXP(%-LOG(FRN$)/%)", .reads = {RepVal::LnLocation, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "RVPT5($, %, %)", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "RVPT6($, %, %, %)", .reads = {RepVal::P3, RepVal::P4, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::RandomWalk}, .expression = "RVRWK($, %, %)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "RVWEIB($, %, %)", .reads = {RepVal::P3, RepVal::P2},
     .shift = RepVal::P1},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "RVEVA($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExtremeValueB}, .expression = "RVEVB($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSU}, .expression = "RVJSU($, %, %)", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Laplace}, .expression = "RVLAP($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .expression = "RVLGTC($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error}, .expression = "RVNORM($, %, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "EXP %, %", .reads = {RepVal::P3, RepVal::P2}, .shift = RepVal::P1,
     .note = true},
    {.codes = {fc::StudentT}, .expression = "TDS #", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "CAU %, %", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.operatorStyle = 2,
                                .note =
                                    "The use of this macro is explained in the UGPSSH.GPS file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};
// Concerns just the rows of kRows3 that carry a note; the backslash starts a new text row.
constexpr PackagePolicy kPolicy3{
    .operatorStyle = 2,
    .note = "This macro is defined and described in the UGPSSH3.GPS file, which is" // 55032
            "\\available using the Simulation-Software Files item in the Files menu. "};

// Handed over directly by the breakdown build, which does not go through kPolicy and so needs a
// note of its own.
constexpr const char* kBreakdownNote = // 55031
    "This macro is defined and described in the UGPSSH.GPS file, which is"
    "\\available using the Simulation-Software Files item in the Files menu.";

// A macro row's template T ("GAM %, %") becomes the macro line "GAMRVG  MACRO
// $, %, %" (the setup reads the values) and the expression "&GAMVAR" (its
// result variable).
void ApplyMacroForm(uCSimulation& sim) {
    // Relies on each macro template starting with a name of exactly three letters followed by a
    // space and the arguments; a longer name would be cut and its tail would land among the
    // arguments.
    const std::string t = sim.m_expressionTemplate;
    const std::string name = t.substr(0, 3);
    // The remainder keeps its leading space and its placeholders in their order, so the values
    // already read for the row still match: "TDS #" ends in "$, #".
    sim.m_setupTemplate = name + "RVG  MACRO           $," + t.substr(name.size());
    // No value placeholder is left in the expression, so each value is used once, in the setup. A
    // shift or scale taken from the row is not touched here and still applies to the result
    // variable.
    sim.m_expressionTemplate = "&" + name + "VAR";
}

// Common path of both classes; the table and the policy passed in are all that differs.
int RepresentWithMacros(uCSimulation& sim, const RepModelView& model, std::span<const FamilyRow> rows,
                        const PackagePolicy& policy) {
    const int code = RepresentFromRows(sim, model, rows, policy);
    // The note flag doubles as the macro marker, so a function row must not be given a note:
    // "RVTRI($, %, %, %)" would be cut into a macro named "RVT". A model that was not built is
    // returned with its code and no rewriting.
    if (code == RepResult::Built && sim.m_hasNote) ApplyMacroForm(sim);
    return code;
}
} // namespace

uCS_GPSSH::uCS_GPSSH() {
    // Four values cover the largest case, a breakdown pair with shape and scale for each of two
    // gammas (2 x 2); no table row reads more than three.
    AllocateParams(4);
}

int uCS_GPSSH::RepresentModel(const RepModelView& model) {
    return RepresentWithMacros(*this, model, kRows, kPolicy);
}

// Has to run before WriteEmpiricalTable, which takes its points from the members prepared here.
int uCS_GPSSH::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_GPSSH::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    WriteFunctionTable(table, true, true);
}

// Prints the prepared points as a FUNCTION definition. It lends adjusted copies to the members
// that WriteEmpiricalPoints reads, then puts the model's own points back, so the table can be
// written again with the same result.
void uCS_GPSSH::WriteFunctionTable(RepTable& table, bool dropPoints, bool alwaysHeader) {
    WriteEmpiricalTitle(table);
    table.SetPrefCell(m_row, 2, 4);
    // Work on copies: the model's points stay as they are.
    const std::span<const double> modelValues = m_empiricalValues;
    const std::span<const double> modelProbs = m_empiricalProbs;
    const int modelCount = m_nEmpiricalPoints;
    // The random number is the function's argument, so each pair gives the cumulative probability
    // before the value, as in 0,1.5/0.4,2.25/1,4.
    int flags = PointFlag::ProbabilityFirst;
    std::vector<double> probs(modelProbs.begin(), modelProbs.end());
    if (m_empiricalCondensed) {
        flags |= PointFlag::MoreDecimals;
        // Done before points are dropped, so that the dropping judges the probabilities that will
        // actually be printed.
        probs = CondensedQTransform(modelProbs);
    }
    EmpiricalPointList points{std::vector<double>(modelValues.begin(), modelValues.end()), probs};
    if (dropPoints) points = DropNonIncreasingPoints(points.values, points.probs);
    // Counted after the dropping, because the header must announce the number of pairs that
    // follow: ten points with two dropped give 8.
    const int n = static_cast<int>(points.values.size());

    std::string prefix;
    // Without a header the prefix stays empty and the points stand alone. With one, a continuous
    // function of 8 points reads "<name> FUNCTION RN<stream>,C8", a discrete one D8, and the
    // closing backslash puts the points on the next row.
    if (alwaysHeader || m_empiricalCondensed) {
        std::string count;
        IntToText(n, count);
        prefix =
            std::string("<name> FUNCTION RN<stream>,") + (m_empiricalContinuous ? "C" : "D") + count + "\\";
    }
    // The members are views, not owners: they now refer to the vectors inside the local points,
    // which must outlive the write below.
    m_empiricalValues = points.values;
    m_empiricalProbs = points.probs;
    m_nEmpiricalPoints = n;
    WriteEmpiricalPoints(table, prefix, ",", "/", "", flags);
    // Must happen before returning, or the views would refer to freed vectors and the count would
    // be that of the shortened list.
    m_empiricalValues = modelValues;
    m_empiricalProbs = modelProbs;
    m_nEmpiricalPoints = modelCount;
    // m_row stands on the next free row by now, so the last used row is one less.
    table.Table().SetRows(m_row - 1);
}

int uCS_GPSSH::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                              const std::string& text) {
    // The template is already in macro form, since this path never reaches ApplyMacroForm. Shape
    // (P3) is read before scale (P2), the same order as in the gamma row of kRows; swapping them
    // would give a different distribution without any error.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.setup = "GAMRVG  MACRO           $,%,%",
                                   .expression = "&GAMVAR",
                                   .reads = {RepVal::P3, RepVal::P2},
                                   .operatorStyle = 2,
                                   .note = kBreakdownNote});
}

int uCS_GPSSH3::RepresentModel(const RepModelView& model) {
    // A virtual call through the base class lands here, so the newer table is used even though the
    // rest of the object is set up by the base.
    return RepresentWithMacros(*this, model, kRows3, kPolicy3);
}

void uCS_GPSSH3::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    // No point is dropped, so the printed count equals the model's, and the header appears for
    // condensed models alone.
    WriteFunctionTable(table, false, false);
}

int uCS_GPSSH3::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text) {
    // The gamma is a function call inside the expression, so no setup line and no note are passed,
    // unlike in the base class.
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "RVGAMA($, %, %)", .reads = {RepVal::P3, RepVal::P2}});
}

} // namespace kv
