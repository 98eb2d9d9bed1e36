/*
 * Turns fitted models, empirical distributions and breakdown pairs into SES/workbench text. A
 * fitted model goes through kRows: RepresentFromRows matches its family code to a row, and the
 * inherited expression writers later put the result into a table or grid. Empirical data takes two
 * steps on one object: BuildEmpirical prepares the points as members and WriteEmpiricalTable reads
 * those members, so the build must come first. A breakdown pair does not use the rows;
 * BuildBreakdown composes the finished text itself and leaves only the layout to the tabbed
 * writer.
 */
#include "simrep/Ses.h"

#include <cmath>

#include "core/ModelFactory.h"
#include "simrep/RepKit.h"

namespace kv {
namespace {
namespace fc = FamilyCode;

// No public reference of HyPerformix Workbench's generators was found to
// check these argument orders against; erlang and gamma take the mean and the
// standard deviation, normal the mean, the standard deviation and a 0.

// clang-format off
constexpr FamilyRow kRows[] = {
    {.codes = {fc::Binomial, fc::Bernoulli}, .expression = "binomial(#, %, $)", .reads = {RepVal::P2, RepVal::P1}},
    {.codes = {fc::Geometric}, .expression = "geometric(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::NegativeBinomial}, .expression = "RVNegBinom(#, %, $)", .reads = {RepVal::P2, RepVal::P1},
     .note = true},
    {.codes = {fc::Poisson}, .expression = "poisson(%, $)", .reads = {RepVal::P1}},
    {.codes = {fc::DiscreteUniform}, .expression = "iuniform(#, #, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::LogarithmicSeries}, .expression = "RVLogSeries(%, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Beta, fc::PowerFunction}, .expression = "RVBeta(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::JohnsonSB}, .expression = "RVJohnsonSB(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Uniform}, .expression = "uniform(%, %, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::Triangular}, .expression = "triangular(%, %, %, $)", .reads = {RepVal::P1, RepVal::P3, RepVal::P2}},
    // Category 3: Location, Scale, Shape (Pearson Type VI and F: Shape #1, Shape #2).
    {.codes = {fc::Erlang}, .expression = "erlang(%, %, $)", .reads = {RepVal::Mean, RepVal::Sd}, .shift = RepVal::P1},
    {.codes = {fc::Exponential}, .expression = "expo(%, $)", .reads = {RepVal::P2}, .shift = RepVal::P1},
    {.codes = {fc::Gamma, fc::ChiSquare}, .expression = "gamma(%, %, $)", .reads = {RepVal::Mean, RepVal::Sd},
     .shift = RepVal::P1},
    {.codes = {fc::InverseGaussian, fc::Wald}, .expression = "RVInvGauss(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::InvertedWeibull}, .expression = "RVInvWeibull(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Lognormal}, .expression = "RVLognormal(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::LogLaplace}, .expression = "RVLogLaplace(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::LogLogistic}, .expression = "RVLogLogis(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Pareto}, .expression = "RVPareto(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::PearsonV}, .expression = "RVPearson5(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::P3},
     .note = true},
    {.codes = {fc::PearsonVI, fc::F}, .expression = "RVPearson6(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::RandomWalk}, .expression = "RVRandomWalk(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::Rayleigh, fc::Weibull}, .expression = "RVWeibull(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    // Category 4: Location, Scale (Johnson SU: then Shape #1, Shape #2).
    {.codes = {fc::ExtremeValueA}, .expression = "RVExtValA(%, %, $)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::ExtremeValueB}, .expression = "RVExtValB(%, %, $)", .reads = {RepVal::P1, RepVal::P2},
     .note = true},
    {.codes = {fc::JohnsonSU}, .expression = "RVJohnsonSU(%, %, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3, RepVal::P4}, .note = true},
    {.codes = {fc::Laplace}, .expression = "RVLaplace(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
    {.codes = {fc::Logistic}, .expression = "RVLogistic(%, %, %, $)", .reads = {RepVal::P1, RepVal::P2, RepVal::Zero},
     .note = true},
    {.codes = {fc::Normal, fc::Error}, .expression = "normal(%, %, 0, $)", .reads = {RepVal::P1, RepVal::P2}},
    {.codes = {fc::ExponentialPower}, .expression = "RVExpPower(%, %, %, $)",
     .reads = {RepVal::P1, RepVal::P2, RepVal::P3}, .note = true},
    {.codes = {fc::StudentT}, .expression = "RVStudentT(#, $)", .reads = {RepVal::P1}, .note = true},
    {.codes = {fc::Cauchy}, .expression = "RVCauchy(%, %, $)", .reads = {RepVal::P1, RepVal::P2}, .note = true},
};
// clang-format on
constexpr PackagePolicy kPolicy{.operatorStyle = 1,
                                .note =
                                    "The use of this distribution is explained in the HYPERFORMIX.C file,"
                                    "\\which File > Simulation-Software Files saves to a folder you choose."};

constexpr double kEmpiricalWidths[] = {1.0, 1.0, 15.0, 45.0, 1.0, 1.0};
// A continuous interval gets a bucket only when its weight is above this bound: 0 and 1e-120 are
// dropped, 1e-6 is kept.
constexpr double kNoWidth = 1e-99;

// "gamma(mean, sd, <stream>)" of a gamma model, inside "L + ( ... )" when its
// location is not 0.
std::string GammaMeanSdCall(const uCSimulation& sim, const RepModelView& model) {
    const RepValues v = RepValues::Of(model, kStoredForm);
    const RepMeanSd m = FamilyMeanSd(v);
    // The numbers go into the text here, so no parameter is left to fill in later; <stream> stays
    // as a literal placeholder in the output.
    std::string call = "gamma(" + sim.RealText(m.mean) + ", " + sim.RealText(m.sd) + ", <stream>)";
    // The generator has no location argument, so the location is added outside the call. With a
    // mean of 6, a deviation of 3 and a location of 2 the text is "2 + (gamma(6, 3, <stream>))";
    // with location 0 it is the bare call.
    if (v.P(1) != 0.0) call = sim.RealText(v.P(1)) + " + (" + call + ")";
    return call;
}
} // namespace

uCS_SES::uCS_SES() {
    AllocateParams(6);
}

// Each % or # in an expression takes the next entry of the row's reads, so both must agree in
// number and order: binomial feeds P2 to its # and P1 to its %. The $ is the stream and takes no
// entry. RepVal::Zero in the logistic row fills a third argument for which that family has no
// parameter.
int uCS_SES::RepresentModel(const RepModelView& model) {
    return RepresentFromRows(*this, model, kRows, kPolicy);
}

int uCS_SES::BuildEmpirical(const RepModelView& model) {
    PrepareEmpirical(model);
    return RepResult::Built;
}

// Works from the members prepared by BuildEmpirical; the model argument is not read. The buckets
// are collected before any of them is written, because the array size stands in the declaration
// above them.
void uCS_SES::WriteEmpiricalTable(const RepModelView&, RepTable& table) {
    ResetParamCursor();
    const int n = m_nEmpiricalPoints;
    const bool continuous = m_empiricalContinuous != 0;
    // Asks for more rows than the text needs, since there are at most n bucket rows plus some
    // fixed lines; the surplus is cut off at the end.
    PrepareTable(table, 2 * n + 100, kEmpiricalWidths);
    WriteTitleRows(table, "SES/workbench " + table.Pref(1));
    const auto v = m_empiricalValues;

    // The buckets first, so that the declaration counts the buckets written:
    // a continuous interval of no probability has none.
    std::vector<double> weights = EmpiricalProbabilityValues(*this, RepNumberRole::Weight);
    // Entry j is the interval from value j-1 to value j, so entry 0 has no interval and is blanked
    // too. The negated comparison also catches a weight that is already NaN. Values 0, 10, 20, 30
    // with weights 0.5, 0, 0.5 for entries 1 to 3 give two buckets, 0 to 10 and 20 to 30.
    if (continuous)
        for (size_t j = 0; j < weights.size(); ++j)
            if (j == 0 || !(weights[j] > kNoWidth)) weights[j] = std::nan("");
    const std::vector<std::string> texts = ProbabilityTexts(*this, weights, 5, RepNumberRole::Weight);
    std::vector<std::string> buckets;
    // Point is asked before each bucket, and a false answer ends the loop early. The table is then
    // unfinished, and the caller shows no window for it.
    m_pace.Pass(size_t(n));
    for (size_t j = 0; j < size_t(n) && m_pace.Point(); ++j) {
        // Skipping empty texts also keeps the blanked entry 0 of a continuous distribution from
        // asking for the value at index -1.
        if (texts[j].empty()) continue;
        if (continuous)
            buckets.push_back("{ " + texts[j] + "," + EmpiricalValueText(*this, int(j) - 1) + "," +
                              EmpiricalValueText(*this, int(j)) + " }");
        else
            buckets.push_back("{ " + texts[j] + "," + RealText(v[j]) + " }");
    }
    // One count serves both the array declaration and the empirical call further down, so the two
    // cannot disagree. It can be smaller than n when intervals were dropped.
    std::string count;
    IntToText(static_cast<long long>(buckets.size()), count);

    m_row = 4;
    table.SetPrefCell(m_row, 2, 2);
    // OpenBlock's result must be kept until CloseBlock, which needs it to know where the block of
    // definition lines began.
    const int first = OpenBlock();
    WriteRow(table, "Define the following structure:");
    WriteRow(table, std::string(continuous ? "struct r_emp_bkt" : "struct r_iemp_bkt") +
                        " my_distribution [ " + count + " ] = {");
    m_pace.Pass(buckets.size());
    // A comma follows every bucket but the last, as in a C initializer list.
    for (size_t i = 0; i < buckets.size() && m_pace.Point(); ++i)
        WriteRow(table, buckets[i] + (i + 1 < buckets.size() ? "," : ""));
    WriteRow(table, "};");
    CloseBlock(table, first);

    table.SetPrefCell(m_row, 2, 3);
    WriteTextRows(table, "empirical { " + count + ", my_distribution, <stream> }");
    table.SetPrefCell(m_row, 2, 5);
    WriteTextRows(table, "my_distribution is a user-defined name ");
    // m_row is the next free row at this point, so the last one written is m_row - 1.
    table.Table().SetRows(m_row - 1);
}

int uCS_SES::BuildBreakdown(const RepModelView& downtime, const RepModelView& busy, const std::string& text) {
    // Busy time gives MTBF and downtime gives MTTR, so the output order is the reverse of the
    // argument order. A tab parts each label from its expression and a backslash ends each line,
    // the form the tabbed writer is given.
    m_setupTemplate =
        "MTBF\t" + GammaMeanSdCall(*this, busy) + "\\MTTR\t" + GammaMeanSdCall(*this, downtime) + "\\";
    // The setup text already holds everything, so the other templates and the parameters are
    // emptied; otherwise those of an earlier model on this object could remain.
    m_expressionTemplate.clear();
    m_whereTemplate.clear();
    SetParams({});
    m_modelName = text;
    return RepResult::Built;
}

} // namespace kv
