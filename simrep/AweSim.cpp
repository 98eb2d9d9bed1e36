/*
 * Writes a fitted model in AweSim's network syntax. RepresentModel looks the family up in kRows,
 * whose templates take their numbers from `reads` in the order of the placeholders, setup text
 * first and expression second. A family that needs several steps gets a block of network
 * statements as its setup, and its expression then names the temporary that holds the result. An
 * empirical model takes two calls on the same object: BuildEmpirical prepares the points, then
 * WriteEmpiricalTable writes the look-up call and the two arrays it reads. A breakdown pair uses a
 * gamma row of its own.
 */
#include "simrep/AweSim.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// No public reference of AweSim's functions could be found to check these
// argument orders against; the rows agree among themselves and with the
// networks they feed (GAMA and WEIBL take the scale term then the shape, RLOGN
// the mean and standard deviation of the lognormal itself, TRIAG the lower
// end, mode and upper end, BETA the two shapes).
//
// The network setups, one statement a row.  Every statement ends with ";"
// (the Bernoulli sum and the negative binomial's counter) and the Johnson SB's
// last assignment closes its parentheses, so that the network pastes as it is.
// clang-format off
// B
constexpr const char* kSetupB =
    "     ASSIGN,{<T1>, 0};\\"
    "     ASSIGN,{<T2>, #};\\"
    "B0:  GOON,1;\\"
    "       ACT,,,<T2> > 0,\"B1\";\\"
    "       ACT,,,,\"B2\";\\"
    "B1:  ASSIGN, {<T2>, <T2> - 1};\\"
    "     GOON,1;\\"
    "       ACT,,DRAND($) < %,\"B3\";\\"
    "       ACT,,,B0;\\"
    "B3:  ASSIGN,{<T1>, <T1> + 1};\\"
    "       ACT,,,\"B0\";\\"
    "B2:  GOON ... \\"
    ;
// NB
constexpr const char* kSetupNB =
    "       ASSIGN,{<T1>, 0};\\"
    "       ASSIGN,{<T2>, #};\\"
    "NB0:  GOON,1;\\"
    "          ACT,,,<T2> > 0,\"NB1\";\\"
    "          ACT,,,,\"NB2\";\\"
    "NB1:  ASSIGN,{<T1>, <T1> + INT(LOG(DRAND($)) / %)};\\"
    "       ASSIGN,{<T2>, <T2> - 1};\\"
    "          ACT,,,,\"NB0\";\\"
    "NB2:  ... \\"
    ;
// LS
constexpr const char* kSetupLS =
    "      ASSIGN,{<T1>, DRAND($)}\\"
    "      ASSIGN,{<T2>, DRAND($)}\\"
    "      ASSIGN,{<T2>, <T2> * LOG(%)}\\"
    "      ASSIGN,{<T2>, INT(1.0 + LOG(<T1>) / LOG(1.0 - EXP(<T2>)))}"
    ;
// JSB
constexpr const char* kSetupJSB =
    "ASSIGN,{<T1>, 1.0 / %};\\"
    "ASSIGN,{<T2>, <T1> * <T1>};\\"
    "ASSIGN,{<T1>, <T1> * (% + 0.5 * <T1>)};\\"
    "ASSIGN,{<T1>, EXP(<T1>)};\\"
    "ASSIGN,{<T2>, <T1> * SQRT(EXP(<T2>) - 1.0)};\\"
    "ASSIGN,{<T1>, 1.0 / (1.0 + RLOGN(<T1>, <T2>, $ ))}"
    ;
// IG
constexpr const char* kSetupIG =
    "      ASSIGN,{<T1>, RNORM(0.0, 1.0, $)};\\"
    "      ASSIGN,{<T2>, %};\\"
    "      ASSIGN,{<T3>, %};\\"
    "      ASSIGN,{<T4>, <T2> / (2.0 * <T3>)};\\"
    "      ASSIGN,{<T5>, <T2> * <T1> * <T1>};\\"
    "      ASSIGN,{<T6>, <T2> + <T4> * <T5> * (1.0 - SQRT(1.0 + 4.0 * <T3> / <T5>))};\\"
    "      GOON,2;\\"
    "         ACT,,,DRAND($) >= (<T2> / (<T2> + <T6>)),\"IG1\";\\"
    "         ACT,,,,\"IG2\";\\"
    "IG1:   ASSIGN,{<T6>, <T2> * <T2> / <T6>};\\"
    "IG2: ... \\"
    ;
// LL
constexpr const char* kSetupLL =
    "      ASSIGN,{<T1>, DRAND($)};\\"
    "      GOON,1;\\"
    "         ACT,,,<T1> <= 0.5,\"LL0\";\\"
    "         ACT,,,,\"LL1\";\\"
    "LL0:  ASSIGN,{<T1> , LOG (2.0 * <T1>)};\\"
    "         ACT,,,,\"LL3\";\\"
    "LL1:  ASSIGN,{<T1>, -LOG(2.0 * (1.0 - <T1>))};\\"
    "LL3:  ASSIGN,{<T1>, EXP(LOG(%) + <T1>/%)};\\"
    ;
// P6
constexpr const char* kSetupP6 =
    "ASSIGN,{<T1>, BETA(%, %, $)};\\"
    "ASSIGN,{<T2>, 1.-<T1>};\\"
    "ASSIGN,{<T1>, <T1>/<T2>};"
    ;
// RW
constexpr const char* kSetupRW =
    "       ASSIGN,{<T1>, RNORM(0.0, 1.0, $)};\\"
    "       ASSIGN,{<T2>, %};\\"
    "       ASSIGN,{<T3>, %};\\"
    "       ASSIGN,{<T4>, <T2> / (2.0 * <T3>)};\\"
    "       ASSIGN,{<T5>, <T2> * <T1> * <T1>};\\"
    "       ASSIGN,{<T6>, <T2> + <T4> * <T5> * (1.0 - SQRT(1.0 + 4.0 * <T3> / <T5>))};\\"
    "       GOON,1;\\"
    "          ACT,,,DRAND($) < (<T2>/(<T2>+<T6>)),\"RW1\";\\"
    "          ACT,,,,\"RW2\";\\"
    "RW1:   ASSIGN,{<T1>, 1.0 / <T6>};\\"
    "          ACT,,,,\"RW3\";\\"
    "RW2:   ASSIGN,{<T1>, <T6> / (<T2> * <T2>)};\\"
    "RW3:   ... "
    ;
// LP
constexpr const char* kSetupLP =
    "     ASSIGN,{<T1>, DRAND($)};\\"
    "     GOON,1;\\"
    "        ACT,,,<T1> <= 0.5,\"LP1\";\\"
    "        ACT,,,,\"LP2\";\\"
    "LP1:  ASSIGN,{<T1>, LOG(2.0 * <T1>)};\\"
    "        ACT,,,,\"LP3\";\\"
    "LP2:  ASSIGN,{<T1>, -LOG(2.0 * (1.0 - <T1>))};\\"
    "LP3:  ASSIGN,{<T1>, % + <T1> * %};\\"
    ;
// EP
constexpr const char* kSetupEP =
    "      ASSIGN,{<T1>, GAMA(%, %, $)};\\"
    "      ASSIGN,{<T1>, POW(<T1>, %)};\\"
    "      GOON,1;\\"
    "         ACT,,,DRAND($) < 0.5,\"EP1\";\\"
    "         ACT,,,,\"EP2\";\\"
    "EP1:   ASSIGN,{<T1>, -<T1>};\\"
    "EP2:   ..."
    ;
// T
constexpr const char* kSetupT =
    "     ASSIGN,{<T1>, 0.5 * %};\\"
    "     ASSIGN,{<T2>, GAMA(1.0, <T1>, $)};\\"
    "     ASSIGN,{<T1>, RNORM(0.0, 1.0, $) * SQRT(<T1> / <T2>)};\\"
    ;
// clang-format on

constexpr const char* kT1 = "<T1>";
// The setups overwrite their temporaries as they go, so the order of their statements matters.
// With Shape #1 = 1 and Shape #2 = 2 the Johnson SB setup has <T1> = 0.5 and <T2> = 0.25, then
// <T1> = 0.5 * (1 + 0.5 * 0.5) = 0.625; squaring <T1> any later would use the wrong value. The
// result is not in <T1> for every row with this note: the logarithmic series leaves it in <T2>.
constexpr const char* kT1T2Where = "<T1> and <T2> are temporary variables or attributes";   // 55082 and W2
// For the Laplace and exponential power rows, where one temporary holds first the random draw and
// at the end the result.
constexpr const char* kT1Where = "<T1> is a temporary variable or attribute";               // W1
// Same words as kT1Where plus a trailing blank, so merging the two constants would change the text
// of the Log-Laplace row.
constexpr const char* kT1WhereBlank = "<T1> is a temporary variable or attribute ";         // W1b
// For the random walk, whose setup draws an inverse Gaussian value into <T6> and leaves its
// reciprocal in <T1>. The branch RW2 writes <T6> / (<T2> * <T2>), which is the reciprocal of the
// other root <T2> * <T2> / <T6>.
constexpr const char* kT6Where = "<T1> - <T6> are temporary variables or attributes";       // W6
// For the inverse Gaussian and Wald row, which has the same steps up to <T6> but returns <T6>
// itself. The trailing blank is again the one difference in the text.
constexpr const char* kT6WhereBlank = "<T1> - <T6> are temporary variables or attributes "; // W6b

// Divisor of the logarithm of a uniform draw, shared by the Geometric expression and the negative
// binomial's counter loop so that both count failures alike. The method needs ln(1 - p) here: with
// p = 0.5 a draw of 0.2 gives INT(-1.609 / -0.693) = 2. The negative binomial adds one such count
// for each success.
double LnFailure(V v) {
    return RepVal::LnFailure(v);
}

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .setup = kSetupB, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "INT(log(DRAND($))/%)", .reads = {LnFailure}},
    {.codes = {fc::NegativeBinomial}, .setup = kSetupNB, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P2, LnFailure}},
    {.codes = {fc::Poisson}, .expression = "NPSSN(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "# + INT(DRAND($) *  #)",
     .reads = {RepVal::P1, RepVal::DiscreteCount}},
    {.codes = {fc::LogarithmicSeries}, .setup = kSetupLS, .expression = "<T2>", .where = kT1T2Where,
     .reads = {[](V v) { return 1.0 - v.P(1); }}},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "BETA(%, %, $)", .reads = {RepVal::P3, RepVal::P4},
     .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::JohnsonSB}, .setup = kSetupJSB, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P4, RepVal::P3}, .shift = RepVal::P1, .scale = RepVal::Range},
    {.codes = {fc::Uniform}, .expression = "UNFRM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "TRIAG(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang, fc::Gamma, fc::ChiSquare}, .expression = "GAMA(%, %, $)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "EXPON(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .setup = kSetupIG, .expression = "<T6>", .where = kT6WhereBlank,
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::InvertedWeibull}, .expression = "EXP(log(%) - log(-log(DRAND($))) / %)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Lognormal}, .expression = "RLOGN(%, %, $)",
     .reads = {RepVal::LognormalMean, RepVal::LognormalSd}, .shift = RepVal::P1, .check = RepCheck::Lognormal},
    {.codes = {fc::LogLaplace}, .setup = kSetupLL, .expression = kT1, .where = kT1WhereBlank,
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::LogLogistic}, .expression = "% * EXP(LOG(1.0/DRAND($) - 1.0) / %)",
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    {.codes = {fc::Pareto}, .expression = "% * EXP(-LOG(DRAND($)) / %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::PearsonV}, .expression = "1./GAMA(%, %, $)", .reads = {RepVal::InverseScale, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI, fc::F}, .setup = kSetupP6, .expression = kT1, .where = kT1T2Where,
     .reads = {RepVal::P3, RepVal::P4}, .shift = RepVal::P1, .scale = RepVal::P2},
    {.codes = {fc::RandomWalk}, .setup = kSetupRW, .expression = kT1, .where = kT6Where,
     .reads = {RepVal::P2, RepVal::P3}, .shift = RepVal::P1},
    // Scale^Shape as the scale term; when it would overflow, 1 there and the Scale as a factor.
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBL(%, %, $)",
     .reads = {RepVal::WeibullScalePower, RepVal::P3}, .shift = RepVal::P1, .when = RepWhen::WeibullPowerFits},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "WEIBL(%, %, $)", .reads = {RepVal::One, RepVal::P3},
     .shift = RepVal::P1, .scale = RepVal::P2, .when = RepWhen::WeibullPowerOverflow},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "% + % * LOG(-LOG(DRAND($)))", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExtremeValueB}, .expression = "% - % * LOG(-LOG(DRAND($)))", .reads = {RepVal::P1, RepVal::P2}},
    // The closing parenthesis of SINH is written.
    {.codes = {fc::JohnsonSU}, .expression = "SINH(RNORM(%, %, $))",
     .reads = {[](V v) { return -v.P(3) / v.P(4); }, [](V v) { return 1.0 / v.P(4); }}, .shift = RepVal::P1,
     .scale = RepVal::P2},
    {.codes = {fc::Laplace}, .setup = kSetupLP, .expression = kT1, .where = kT1Where,
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Logistic}, .setup = "ASSIGN,{<T1> , DRAND($)};", .expression = "% - % * LOG(<T1> / (1.0 - <T1>))",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Normal, fc::Error}, .expression = "RNORM(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .setup = kSetupEP, .expression = kT1, .where = kT1Where,
     .reads = {[](V v) { return 2.0 * v.P(2); }, [](V v) { return v.P(3) / 2.0; }, [](V v) { return v.P(3) / 2.0; }},
     .shift = RepVal::P1},
    {.codes = {fc::StudentT}, .setup = kSetupT, .expression = kT1, .where = kT1T2Where, .reads = {RepVal::P1}},
    {.codes = {fc::Cauchy}, .expression = "% + % * TAN(3.14159 * (DRAND($) - 0.5))", .reads = {RepVal::P1, RepVal::P2}},
};
// clang-format on
constexpr PackagePolicy kPolicy{};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// An index of the heading text that SetPrefCell places, not a row number. That m_row is also 4 at
// its first use is a coincidence, so the two can change independently.
constexpr int kPrefUse = 4;
constexpr int kPrefWhere = 5;
// Wrapping limit for one line of an ARRAY statement. It does not shorten the statement: the lines
// together still count against kAweSimStatementLimit.
constexpr size_t kLineLimit = 60;

// Message 55084 for a histogram-based model, 55083 for any other.
constexpr const char* kTooLongCondensed = "AweSim! permits only 4096 characters per statement.  To "
                                          "circumvent this difficulty, use INTLC statements to "
                                          "set the ARRAY values.\n";
// Adds the advice to change to a histogram-based distribution. The text above leaves it out,
// because there the model already is one.
constexpr const char* kTooLong = "AweSim! permits only 4096 characters per statement.  To circumvent this "
                                 "difficulty, use INTLC statements to "
                                 "set the ARRAY values or use a histogram-based empirical distribution.";

// One ARRAY statement of the texts; returns its whole length.
size_t WriteArrayStatement(uCSimulation& sim, RepTable& table, char array,
                           const std::vector<std::string>& texts) {
    // The element count written into the statement comes from the vector itself, so it cannot
    // disagree with the number of texts that follow.
    std::string n;
    sim.IntToText(static_cast<long long>(texts.size()), n);
    // With array 'i' and three texts the statement reads ARRAY,<i>,3,{a,b,c}; apart from the line
    // breaks. The opening, the separator and the closing "};" are passed apart so that the helper
    // can break the list between entries.
    return WriteWrappedStatement(sim, table, std::string("ARRAY,<") + array + ">," + n + ",{", texts, ",",
                                 "};", kLineLimit);
}
} // namespace

uCS_AweSim::uCS_AweSim() {
    // Four slots hold a breakdown pair: two GAMA expressions with a scale and a shape each.
    AllocateParams(4);
}

// Returns the result code of the row look-up unchanged. Rayleigh and Weibull have two rows told
// apart by `when`: with Scale 2 and Shape 3 the scale term is 2^3 = 8, but Scale 1e200 and Shape 2
// would need 1e400, beyond a double, so the second row passes 1 and multiplies the draw by the
// Scale. Both give the same distribution, since the generator takes the root of its scale term.
int uCS_AweSim::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Sets no template: the work is left in the empirical fields of the base class, which
// WriteEmpiricalTable reads. It reports Built for whatever model it is given.
int uCS_AweSim::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Ignores its model argument and works from m_nEmpiricalPoints, m_empiricalContinuous and the
// prepared points, so BuildEmpirical must have run on this object for the same model.
void uCS_AweSim::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    // The table is sized before the arrays are wrapped, when their number of lines is not yet
    // known. The 100 extra rows leave room for titles, headings and blank lines; SetRows cuts the
    // table to its real length at the end.
    PrepareTable(table, n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "AweSim! " + table.Pref(1));
    m_row = 4;

    // The heading goes into the current row before OpenBlock, whose return value must be kept
    // because CloseBlock needs it to know where the block began.
    table.SetPrefCell(m_row, 2, kPrefUse);
    int first = OpenBlock();
    // A continuous model needs a look-up that interpolates between points, a discrete one a
    // look-up that returns the points themselves. Both calls name the probabilities as <i> and the
    // values as <j>, which must match the letters given to the two ARRAY statements below.
    WriteRow(table,
             m_empiricalContinuous ? "GGTBLN( <i>, <j>, DRAND(<stream>) )" : "DPROBN(<i>,<j>,<stream>)");
    CloseBlock(table, first);

    // Both lists come from the same prepared points, so entry k of the probabilities belongs to
    // entry k of the values. Dropping an entry from one list alone would shift each later pair.
    const std::vector<std::string> probs = EmpiricalProbabilityTexts(*this, RepNumberRole::Level, 4);
    const std::vector<std::string> values = EmpiricalValueTexts(*this);
    table.SetPrefCell(m_row, 2, kPrefWhere);
    first = OpenBlock();
    // The two lengths are kept apart because the limit holds for each statement, not for their
    // sum.
    const size_t probLength = WriteArrayStatement(*this, table, 'i', probs);
    const size_t valueLength = WriteArrayStatement(*this, table, 'j', values);
    // This block is closed by hand: one row is added below the last statement, the frame runs from
    // `first` to that row, and m_row is left on it so that SetRows ends the table with the frame.
    const int last = m_row + 1;
    FrameRowBlock(table, first, last);
    m_row = last;
    table.Table().SetRows(m_row);

    // The limit itself is allowed: 4096 characters pass and 4097 warn. One warning covers both
    // arrays, and the table stays as written, since the statements can still serve as a source for
    // the INTLC form the message suggests.
    if (probLength > kAweSimStatementLimit || valueLength > kAweSimStatementLimit)
        Notifier().Warning(m_empiricalCondensed ? kTooLongCondensed : kTooLong);
}

// The row reads the Scale and the Shape of each model and names no shift, unlike the gamma row of
// kRows. Downtime goes before busy time in the argument list; swapping them would compile, as both
// have the same type, but exchange the two distributions.
int uCS_AweSim::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                               const std::string& text) {
    return RepresentBreakdownPair(*this, downtime, busy, text,
                                  {.expression = "GAMA(%, %, $)", .reads = {RepVal::P2, RepVal::P3}});
}

} // namespace kv
