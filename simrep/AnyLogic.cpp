/*
 * Turns fitted models into AnyLogic expressions. For a standard family, RepresentModel hands the
 * row table and the natural-form policy to the shared RepresentFromRows, so what is particular to
 * a family sits in its row. Empirical data take another path: BuildEmpirical only prepares, and
 * WriteEmpiricalTable later prints instructions for a CustomDistribution, worded by the kind of
 * data. Breakdown pairs use one gamma expression of their own. The writers share the row cursor
 * m_row, which is why their steps run in a fixed order.
 */
#include "simrep/AnyLogic.h"

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;
using V = const RepValues&;

// The natural lists: P1 is the location (or the lower end) of categories 2
// to 4; Bernoulli gives its probability alone, Rayleigh (Location, Scale).
// The degrees of freedom from the Gamma list (2 x Shape): the natural list
// reports a count of 1 for its two values, so a view that stops at the count
// would lose them.
double DegreesOfFreedom(V v) {
    // Index 2 counts from zero, so this is the third stored value, the shape after location and
    // scale: a shape of 2.5 gives 5 degrees of freedom.
    return 2.0 * v.stored[2];
}

// The placeholders % and # take the entries of reads from left to right, so both must agree in
// number and order. Weibull reads P3, P2, P1: with location 1, scale 5 and shape 2 the call is
// weibull(2, 5, 1). Where the location cannot be an argument it is a shift instead: the inverted
// Weibull passes 0 as weibull's third argument, since a location given there would be added before
// the reciprocal is taken. normal takes the deviation first, so normal(1,0) is a standard normal
// draw.
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial}, .expression = "binomial(%, #)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Geometric}, .expression = "negativeBinomial(%, 1)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial},
     .expression = "negativeBinomial(%, #)",
     .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Poisson}, .expression = "poisson(%)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "uniform_discr(#, #)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Bernoulli}, .expression = "bernoulli(%)", .reads = {RepVal::P1}},
    {.codes = {fc::LogarithmicSeries}, .expression = "logarithmic(%)", .reads = {RepVal::P1}},
    {.codes = {fc::Hypergeometric},
     .expression = "hypergeometric(#, #, #)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Beta},
     .expression = "beta(%, %, %, %)",
     .reads = {RepVal::P3, RepVal::P4, RepVal::P1, RepVal::P2}},
    {.codes = {fc::JohnsonSB},
     .expression = "% / (1 + exp((normal(1,0) + %) / %))",
     .reads = {RepVal::Range, RepVal::P3, RepVal::P4},
     .shift = RepVal::P1},
    {.codes = {fc::Uniform}, .expression = "uniform(%, %)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular},
     .expression = "triangular(%, %, %)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}},
    {.codes = {fc::Erlang}, .expression = "erlang(%, #, %)", .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::Exponential},
     .expression = "exponential(%, %)",
     .reads = {RepVal::InverseScale, RepVal::P1}},
    {.codes = {fc::Gamma}, .expression = "gamma(%, %, %)", .reads = {RepVal::P3, RepVal::P2, RepVal::P1}},
    {.codes = {fc::InvertedWeibull},
     .expression = "1 / weibull(%, %, 0)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::Lognormal},
     .expression = "lognormal(%, %, %)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P1}},
    {.codes = {fc::LogLogistic},
     .expression = "% * exp(log(1 / uniform_pos() - 1) / %)",
     .reads = {RepVal::P2, RepVal::P3},
     .shift = RepVal::P1},
    {.codes = {fc::Pareto}, .expression = "pareto(%, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::PearsonV},
     .expression = "1 / gamma(%, %)",
     .reads = {RepVal::P3, RepVal::InverseScale},
     .shift = RepVal::P1},
    {.codes = {fc::PearsonVI},
     .expression = "gamma(%, %) / gamma(%, 1)",
     .reads = {RepVal::P3, RepVal::P2, RepVal::P4},
     .shift = RepVal::P1},
    {.codes = {fc::Rayleigh}, .expression = "weibull(2, %, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Weibull}, .expression = "weibull(%, %, %)", .reads = {RepVal::P3, RepVal::P2, RepVal::P1}},
    {.codes = {fc::ChiSquare}, .expression = "chi2(%, %)", .reads = {DegreesOfFreedom, RepVal::P1}},
    {.codes = {fc::JohnsonSU},
     .expression = "% * sinh((normal(1,0) - %) / %)",
     .reads = {RepVal::P2, RepVal::P3, RepVal::P4},
     .shift = RepVal::P1},
    {.codes = {fc::Laplace}, .expression = "laplace(%, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Logistic}, .expression = "logistic(%, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Normal}, .expression = "normal(%, %)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Cauchy}, .expression = "cauchy(%, %)", .reads = {RepVal::P2, RepVal::P1}},
};
// The P numbers in the rows hold for the natural lists only. Under another form Rayleigh, whose
// shape 2 is written into its expression, or the chi-square could read a different value.
constexpr PackagePolicy kPolicy{.form = kNaturalForm};

// The instruction blocks of the empirical representation: a label, then its rows.
struct InstructionBlock {
    // Above 0, the number of the label text handed to SetPrefCell; label is then ignored and left
    // empty.
    int labelPref; // 0: the fixed label
    const char* label;
    // Refers to an array that may live no longer than the write call it is built in, so a block
    // must be used at once and not kept.
    std::initializer_list<const char*> rows;
};
} // namespace

uCS_AnyLogic::uCS_AnyLogic() {
    AllocateParams(8);
}

int uCS_AnyLogic::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

// Composes no expression: the user types the data into the call that WriteEmpiricalTable
// describes.
int uCS_AnyLogic::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

void uCS_AnyLogic::WriteEmpiricalTable(const RepModelView& model, RepTable& table) {
    WriteEmpiricalTitle(table);
    // Writes one block at the cursor. The label goes in before the rows, while m_row still stands
    // at the block's first line, and the value from OpenBlock has to reach CloseBlock unchanged.
    auto write = [&](const InstructionBlock& block) {
        if (block.labelPref > 0)
            table.SetPrefCell(m_row, 2, block.labelPref);
        else
            table.Table().SetText(m_row, 2, block.label);
        const int first = OpenBlock();
        for (const char* row : block.rows)
            WriteRow(table, row);
        CloseBlock(table, first);
    };
    const int code = model.FamilyCode();
    // Condensed data are known only as interval counts, so they need endpoints and counts; the
    // other branch lists the observations themselves.
    if (code == fc::EmpiricalCondensed) {
        write({4,
               "",
               {"new CustomDistribution( new double[] { endpoints }, new int[] { counts }, ",
                "   getDefaultRandomGenerator() )"}});
        write({5,
               "",
               {"\"endpoints\" is a list of the left endpoints of the histogram intervals separated",
                "by commas, followed by the right endpoint of the last interval"}});
        // n intervals have n + 1 endpoints, and the closing 0 brings the counts to the same
        // length: the four intervals of the example give 5 endpoints and the counts 2, 3, 2, 1, 0.
        write({0,
               "And:",
               {"\"counts\" is a list of the numbers of observations in the respective intervals separated",
                "by commas, followed by a \"dummy\" count of 0"}});
        write({0,
               "Example:",
               {"Suppose that there are four histogram intervals [1., 2.), [2., 3.), [3., 4.), [4., 5.)",
                "and the counts are 2, 3, 2, 1. Then use the following AnyLogic expression:", "",
                "  new CustomDistribution( new double[] { 1., 2., 3., 4., 5. }, new int[] { 2, 3, 2, 1, 0 },",
                "     getDefaultRandomGenerator() )"}});
    } else {
        // The array type follows the data: double[] keeps the decimals of continuous observations,
        // while int[] takes whole numbers only.
        if (m_empiricalContinuous)
            write({4,
                   "",
                   {"new CustomDistribution( new double[] { observations },",
                    "   getDefaultRandomGenerator() )"}});
        else
            write({4,
                   "",
                   {"new CustomDistribution( new int[] { observations }, getDefaultRandomGenerator() )"}});
        write({5, "", {"\"observations\" is a list of the observations separated by commas"}});
    }
    // The size comes from the cursor, so this must follow the last block: with m_row at 12 the
    // table gets 11 rows.
    table.Table().SetRows(m_row - 1);
}

// Both models share this one expression, in the argument order of the Gamma row (shape, scale,
// location), so a change to that order has to be made in both places.
int uCS_AnyLogic::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy,
                                 const std::string& text) {
    // The location is the third argument, never a shift.
    return RepresentBreakdownPair(
        *this, downtime, busy, text,
        {.expression = "gamma(%, %, %)", .reads = {RepVal::P3, RepVal::P2, RepVal::P1}, .shifts = false});
}

} // namespace kv
