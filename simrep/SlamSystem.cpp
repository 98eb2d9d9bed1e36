/*
 * Expresses a model in SLAMSYSTEM syntax by looking its family up in kRows, where a row pairs the
 * family codes with text templates and the values that fill their markers. Families with a
 * built-in generator get one expression; the others load XX(1), XX(2) and II in a setup statement
 * and then call USERF with a function number. Empirical models go another way: BuildEmpirical
 * keeps the points in the base class's members and limits their number, and WriteEmpiricalTable
 * later reads them from the same object, so the order of the two calls matters. A breakdown pair
 * uses a single GAMA row for both models.
 */
#include "simrep/SlamSystem.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of SLAMSYSTEM's functions could be found to check these
// argument orders against; the built-in rows are those of its successor
// AweSim (GAMA and WEIBL: scale term, then shape; RLOGN: mean and standard
// deviation of the lognormal itself).
//
// The ASSIGN pieces: the parameters into XX(1) and XX(2) (a whole number with
// #, a real with %), the stream into II (texts 55071 to 55075).
#define KV_SLAM_A "ASSIGN, XX(1) = #,\\"
// These pieces are macros because only adjacent string literals are joined at compile time; const
// char* constants could not be combined this way. The doubled backslash leaves a single one in the
// template, at the place where two rows of the statement meet.
#define KV_SLAM_B "ASSIGN, XX(1) = %,\\"
#define KV_SLAM_C "        XX(2) = #,\\"
#define KV_SLAM_D "        XX(2) = %,\\"
#define KV_SLAM_E "        II     = $;"
// The names give the marker kinds of XX(1) and XX(2) in that order, and a row's reads must follow
// the same order. For a binomial model with P1 = 0.3 and P2 = 10 the reads P2, P1, Function<6> put
// 10 into XX(1), 0.3 into XX(2) and 6 into USERF. The stream marker has no entry in reads.
constexpr const char* kIntIntStream = KV_SLAM_A KV_SLAM_C KV_SLAM_E;
constexpr const char* kIntRealStream = KV_SLAM_A KV_SLAM_D KV_SLAM_E;
// For families with one parameter: XX(2) is left out and the stream follows XX(1) directly.
constexpr const char* kRealStream = KV_SLAM_B KV_SLAM_E;
constexpr const char* kRealRealStream = KV_SLAM_B KV_SLAM_D KV_SLAM_E;
constexpr const char* kIntStream = KV_SLAM_A KV_SLAM_E;
#undef KV_SLAM_A
#undef KV_SLAM_B
#undef KV_SLAM_C
#undef KV_SLAM_D
#undef KV_SLAM_E
// Its marker takes the last entry of a row's reads, after those the setup statement uses, so the
// Function entry must stay at the end of the list.
constexpr const char* kUserF = "USERF(#)";

// The function numbers of USLAM.FOR, read after the row's values.
template <int N> constexpr double Function(V) {
    // The number is a template argument so that each instance is a plain function of the values,
    // which can stand in reads beside the RepVal entries. The values themselves are ignored:
    // Function<6> gives 6 for every model.
    return N;
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .setup = kIntRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P1, Function<6>}, .note = true},
    {.codes = {fc::Geometric}, .setup = kRealStream, .expression = kUserF, .reads = {RepVal::P1, Function<7>},
     .note = true},
    {.codes = {fc::NegativeBinomial}, .setup = kIntRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P1, Function<8>}, .note = true},
    {.codes = {fc::Poisson}, .expression = "NPSSN(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .setup = kIntIntStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<5>}, .note = true},
    {.codes = {fc::LogarithmicSeries}, .setup = kRealStream, .expression = kUserF,
     .reads = {RepVal::P1, Function<18>}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P3, RepVal::P4, Function<15>}, .shift = RepVal::P1, .scale = RepVal::Range, .note = true},
    {.codes = {fc::Uniform}, .expression = "UNFRM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIAG(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMA(%, %, $)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "EXPON(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<1>}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::InvertedWeibull}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<11>}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::Lognormal}, .expression = "RLOGN(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<13>}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::LogLogistic}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<9>}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::Pareto}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<10>}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "1./GAMA(%, %, $)", .reads = {RepVal::InverseScale, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F},
     .setup = "ASSIGN, XX(1) = BETA(%,  %,  $),\\"
              "        XX(2) = 1.-XX(1),\\"
              "        XX(1) = XX(1)/XX(2);",
     .expression = "XX(1)", .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<12>}, .shift = RepVal::P1, .note = true},
    // Scale^Shape as the scale term; when it would overflow, 1 there and the Scale as a factor.
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBL(%, %, $)",
     .reads = {RepVal::WeibullScalePower, RepVal::P3}, .shift = RepVal::P1, .when = RepWhen::WeibullPowerFits},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBL(%, %, $)", .reads = {RepVal::One, RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2, .when = RepWhen::WeibullPowerOverflow},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<2>}, .note = true},
    {.codes = {fc::ExtremeValueB}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<3>}, .note = true},
    {.codes = {fc::JohnsonSU}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P3, RepVal::P4, Function<16>}, .shift = RepVal::P1, .scale = RepVal::P2, .note = true},
    {.codes = {fc::Laplace}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<14>}, .note = true},
    {.codes = {fc::Logistic}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<4>}, .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = "RNORM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P2, RepVal::P3, Function<19>}, .shift = RepVal::P1, .note = true},
    {.codes = {fc::StudentT}, .setup = kIntStream, .expression = kUserF, .reads = {RepVal::P1, Function<20>},
     .note = true},
    {.codes = {fc::Cauchy}, .setup = kRealRealStream, .expression = kUserF,
     .reads = {RepVal::P1, RepVal::P2, Function<17>}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{
    .note = "You must employ the USERF function found in the USLAM.FOR file, which is\\available using the "
            "Simulation-Software Files item in the Files menu. "};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// Text numbers handed to SetPrefCell for the labels of the two empirical blocks, first the look-up
// call and then the arrays it reads.
constexpr int kPrefUse = 4;
constexpr int kPrefWhere = 5;
constexpr size_t kLineLimit = 60;

// Messages 55080 (histogram-based model) and 55081.
constexpr const char* kTooManyIntervals =
    "You cannot use more than 46 histogram intervals.  This difficulty can circumvented by using routine "
    "PUTARY "
    "in a user-written routine to place the values and probabilities in table ARRAY.\n";
// Both texts spell out the limit that kSlamSystemPointLimit sets: 47 points pass and 48 do not,
// and 46 adjoining intervals have 47 end points. Changing the constant means changing both texts.
constexpr const char* kTooManyValues =
    "SLAMSYSTEM permits no more than 47 distinct values.  This difficulty can circumvented by using routine "
    "PUTARY in a user-written routine to place the values and probabilities in table ARRAY.\n";

// Writes one ARRAY statement from the current row on. With 'i' and 12 texts the head reads
// ARRAY(<i>,12)/ and the texts follow, with the comma and the semicolon handed over as separator
// and end mark.
void WriteArrayStatement(uCSimulation& sim, RepTable& table, char array,
                         const std::vector<std::string>& texts) {
    // The count comes from the list itself, so the number in the head agrees with the items that
    // follow.
    std::string n;
    sim.IntToText(static_cast<long long>(texts.size()), n);
    WriteWrappedStatement(sim, table, std::string("ARRAY(<") + array + ">," + n + ")/", texts, ",", ";",
                          kLineLimit);
}
} // namespace

// Four places are enough here: no row reads more than three values, and a breakdown pair reads two
// for each model.
uCS_SlamSystem::uCS_SlamSystem() {
    AllocateParams(4);
}

// Rayleigh and Weibull have two rows each, told apart by their when condition. A Weibull model
// with scale 10 and shape 2 gets 10^2 = 100 as its scale term. With scale 1e200 the power would be
// 1e400, beyond a double, so the other row writes 1 there and puts 1e200 in front as a factor,
// which gives the same distribution.
int uCS_SlamSystem::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// PrepareEmpirical has to run first, since the point count and the condensed flag tested below
// come from it. A refusal shows the warning and answers NotAvailable, so the caller has nothing to
// write.
int uCS_SlamSystem::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    if (m_nEmpiricalPoints < kSlamSystemPointLimit) return RepResult::Built;
    Notifier().Warning(m_empiricalCondensed ? kTooManyIntervals : kTooManyValues);
    return RepResult::NotAvailable;
}

// Takes no data from its model argument; it relies on what BuildEmpirical left in the members. The
// probabilities and values there are views into the model given at that time, which must still
// exist now.
void uCS_SlamSystem::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    // Starts the reading of values and the overrun count afresh, so that a second writing gives
    // the same table.
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    // How many rows the wrapped statements take is not known yet, so the table starts with 100
    // rows to spare and is cut at the end.
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "SLAMSYSTEM " + table.Pref(1));
    m_row = 4;

    // The label goes in before OpenBlock, which expects it in row m_row and then moves m_row to
    // the first text row.
    table.SetPrefCell(m_row, 2, kPrefUse);
    int first = OpenBlock();
    // The continuous form needs two rows, because the random number is drawn into <temp> first and
    // then looked up; the discrete call takes the stream itself.
    if (m_empiricalContinuous) {
        WriteRow(table, "<temp> = DRAND(<stream>)");
        WriteRow(table, "GGTBLN(<i>,<j>,<temp>)");
    } else {
        WriteRow(table, "DPROBN(<i>,<j>,<stream>)");
    }
    CloseBlock(table, first);

    const std::vector<std::string> probs = EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4);
    const std::vector<std::string> values = EmpiricalValueTexts(*this);
    table.SetPrefCell(m_row, 2, kPrefWhere);
    first = OpenBlock();
    // Probabilities go into array <i> and values into array <j>, in the order the look-up call
    // above names them; exchanging the two would make the call search the values.
    WriteArrayStatement(*this, table, 'i', probs);
    WriteArrayStatement(*this, table, 'j', values);
    // The frame takes in one row beyond m_row, and m_row moves there too, so the final cut keeps
    // the whole framed block.
    const int last = m_row + 1;
    FrameRowBlock(table, first, last);
    m_row = last;
    table.Table().SetRows(m_row);
}

// Both models share one expression with scale and shape as its values. GAMA has no argument for a
// location, so P1 is not among the reads.
int uCS_SlamSystem::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                   const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMA(%, %, $)", .reads = {RepVal::P2, RepVal::P3}});
}

} // namespace kv
