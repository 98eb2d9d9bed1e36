// Every number a representation writes reads back as the value it stands
// for: each package against each family over scales from 1e-9 to 1e9 and
// shapes from 1e-3 to 1e3, the derived values (1 / scale, a logarithm, a
// mean) included.  The writers hand every number they put down, beside the
// value it stands for, to the list the test sets on the object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EveryPackage.h"
#include "SimrepTestKit.h"
#include "core/ModelFactory.h"
#include "simrep/ComNet3.h"
#include "simrep/ManSim.h"
#include "simrep/ModSim2.h"
#include "simrep/Network.h"
#include "simrep/Packaging.h"
#include "simrep/ProModelPC.h"
#include "simrep/RepKit.h"
#include "simrep/Representations.h"
#include "simrep/SlamSystem.h"
#include "simrep/Taylor.h"
#include "tests/support/FamilyTestKit.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

// How a stored parameter follows the sweep: times the scale, times the
// shape, or kept (probabilities, counts, whole shapes, fixed scales).
enum Role : char { S = 's', A = 'a', K = 'k' };

struct FamilyRow {
    int code;
    std::vector<double> base;
    std::string roles; // one Role per parameter
};

const std::vector<FamilyRow>& Families() {
    static const std::vector<FamilyRow> rows = {
        {fc::Binomial, {0.3, 4}, "kk"},
        {fc::Geometric, {0.25}, "k"},
        {fc::NegativeBinomial, {0.4, 3}, "kk"},
        {fc::Poisson, {2.5}, "s"},
        {fc::DiscreteUniform, {1, 6}, "kk"},
        {fc::Bernoulli, {0.3, 1}, "kk"},
        {fc::LogarithmicSeries, {0.6}, "k"},
        {fc::Hypergeometric, {50, 20, 10}, "kkk"},
        {fc::Beta, {2, 5, 2, 3}, "ssaa"},
        {fc::JohnsonSB, {0, 1, 0.5, 1.5}, "ssaa"},
        {fc::PowerFunction, {0, 1, 2, 1}, "ssak"},
        {fc::Uniform, {1, 7}, "ss"},
        {fc::Triangular, {0, 4, 1}, "sss"},
        {fc::Erlang, {1.5, 2, 3}, "ssk"},
        {fc::Exponential, {1.5, 3}, "ss"},
        {fc::Gamma, {1.5, 2, 3}, "ssa"},
        {fc::InverseGaussian, {1.5, 2, 3}, "ssa"},
        {fc::InvertedWeibull, {1.5, 2, 3}, "ssa"},
        {fc::Lognormal, {1.5, 1, 0.5}, "ssa"},
        {fc::LogLaplace, {1.5, 2, 3}, "ssa"},
        {fc::LogLogistic, {1.5, 2, 3}, "ssa"},
        {fc::Pareto, {1, 2}, "sa"},
        {fc::PearsonV, {1.5, 2, 3}, "ssa"},
        {fc::PearsonVI, {1.5, 1, 2, 3}, "ssaa"},
        {fc::RandomWalk, {1.5, 2, 3}, "ssa"},
        {fc::Rayleigh, {1.5, 2, 2}, "ssk"},
        {fc::Wald, {1.5, 1, 3}, "ska"},
        {fc::Weibull, {1.5, 2, 3}, "ssa"},
        {fc::ChiSquare, {1.5, 2, 2.5}, "ska"},
        {fc::F, {1.5, 1, 2, 3}, "skaa"},
        {fc::ExtremeValueA, {1, 1}, "ss"},
        {fc::ExtremeValueB, {1, 1}, "ss"},
        {fc::JohnsonSU, {1, 1, 0.5, 1.5}, "ssaa"},
        {fc::Laplace, {1, 1}, "ss"},
        {fc::Logistic, {1, 1}, "ss"},
        {fc::Normal, {1, 1}, "ss"},
        {fc::ExponentialPower, {1, 1, 2}, "ssa"},
        {fc::StudentT, {5}, "a"},
        {fc::Error, {1, 1}, "ss"},
        {fc::Cauchy, {1, 1}, "ss"},
    };
    return rows;
}

// The scales and shapes of the sweep: the ends, the Nile x 30 Pearson V
// scale (1 / scale = 1.5436e-6) and the magnitudes between 1e-6 and 0.1
// where six decimals lose significant digits.
const double kScales[] = {1e-9, 3.7e-8, 1.5436e-6, 4.63082e-5, 0.0134188565, 0.25, 1.0, 647834.045, 1e9};
const double kShapes[] = {1e-3, 0.0123456, 0.5, 25.727196, 1e3};

std::vector<RepModelData> SweptModels() {
    std::vector<RepModelData> out;
    for (const FamilyRow& f : Families())
        for (double s : kScales)
            for (double a : kShapes) {
                std::vector<double> v = f.base;
                for (size_t i = 0; i < v.size(); ++i)
                    v[i] *= f.roles[i] == S ? s : f.roles[i] == A ? a : 1.0;
                out.emplace_back(f.code, v, "1 - family " + std::to_string(f.code));
            }
    return out;
}

// Every cell text of a written table, one after the other.
std::string AllText(const ReportTable& t) {
    std::string all;
    for (const auto& [row, col, text] : TextCells(t))
        all += text + "\n";
    return all;
}

// The number a text stands for, or NaN when it is none.
double ReadNumber(const std::string& text) {
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : std::nan("");
}

// Where a number's text stands whole in the text from `from` on (not as a
// piece of a longer number), or npos.
size_t FindNumber(const std::string& all, const std::string& number, size_t from) {
    const auto digit = [&](size_t i) {
        return i < all.size() && std::isdigit(static_cast<unsigned char>(all[i]));
    };
    for (size_t at = all.find(number, from); at != std::string::npos; at = all.find(number, at + 1)) {
        const size_t end = at + number.size();
        const bool startsWhole = at == 0 || !(digit(at - 1) || all[at - 1] == '.');
        const bool endsWhole = !digit(end) && !(end < all.size() && all[end] == '.' && digit(end + 1));
        if (startsWhole && endsWhole) return at;
    }
    return std::string::npos;
}

// The first of the written numbers that is missing from the text or does not
// read back as its value (within 5e-6 relative; a whole number within 0.5),
// or an empty text.  The numbers are looked for in about the order written.
constexpr size_t kRowWidth = 200;

std::string FirstMisread(const std::vector<RepWrittenNumber>& written, const std::string& all) {
    size_t from = 0;
    for (const RepWrittenNumber& n : written) {
        // The numbers of one row may be written in any order: a row's width back.
        size_t at = FindNumber(all, n.text, from > kRowWidth ? from - kRowWidth : 0);
        if (at == std::string::npos) at = FindNumber(all, n.text, 0);
        if (at == std::string::npos) return "\"" + n.text + "\" is not in the representation";
        from = at;
        const double back = ReadNumber(n.text);
        std::ostringstream fault;
        fault << std::setprecision(17) << "\"" << n.text << "\" stands for " << n.value;
        if (!std::isfinite(n.value)) return fault.str();
        if (n.whole) {
            if (!(std::fabs(back - n.value) <= 0.5)) return fault.str();
        } else if (n.value == 0.0 ? back != 0.0 : !(std::fabs(back / n.value - 1.0) <= 5e-6)) {
            return fault.str();
        }
    }
    return {};
}

void ExpectReadBack(const std::vector<RepWrittenNumber>& written, const std::string& all) {
    const std::string fault = FirstMisread(written, all);
    EXPECT_EQ(fault, "") << all.substr(0, 3000);
}

struct Tally {
    int representations = 0;
    int numbers = 0;
};

// Writes the representation (table and grid) and checks every number written:
// through the package's own RepresentModel, or through Represent as the
// program calls it, which also sets how near each number must read (the
// model's scale and the holds of its parameters).
void CheckNumbers(uCSimulation& rep, const RepModelData& m, Tally& tally, bool throughRepresent = false) {
    std::vector<RepWrittenNumber> written;
    rep.m_writtenNumbers = &written;
    const int code = throughRepresent ? rep.Represent(m) : rep.RepresentModel(m);
    if (code != RepResult::Built) return;
    ++tally.representations;
    for (RepWriter w : {RepWriter::Table, RepWriter::Grid}) {
        ReportTable scratch;
        RepTable table(scratch, RepTable::DefaultTexts(50950_sid));
        ReportGridSink grid(scratch, 1);
        if (w == RepWriter::Table)
            rep.WriteToTable(table);
        else
            rep.WriteToGrid(grid);
        tally.numbers += static_cast<int>(written.size());
        ExpectReadBack(written, AllText(scratch));
        written.clear();
    }
    rep.m_writtenNumbers = nullptr;
}

} // namespace

TEST(RepNumberPrecision, EveryPackageEveryFamilyEveryMagnitude) {
    RecordingNotifier quiet;
    const std::vector<RepModelData> models = SweptModels();
    Tally tally;
    for (const Creator& create : Creators()) {
        SCOPED_TRACE(create()->ClassName());
        for (const RepModelData& m : models) {
            SCOPED_TRACE(m.displayName);
            auto rep = create();
            CheckNumbers(*rep, m, tally);
            if (HasFailure()) return; // one case tells; the rest would repeat it
        }
    }
    // The sweep reaches every package with many representations.
    EXPECT_GT(tally.representations, 10000);
    EXPECT_GT(tally.numbers, 50000);
}

// The probabilities the sweep keeps fixed, at their ends: the Geometric's and
// the logarithmic series' parameter forms (ln(1 - p) and its reciprocal, as
// the packages write them) read back at p from 1e-9 to 1 - 1e-6.
TEST(RepNumberPrecision, ProbabilityFormsAtTheEnds) {
    RecordingNotifier quiet;
    Tally tally;
    for (const Creator& create : Creators())
        for (double p : {1e-9, 1e-6, 1e-3, 0.5, 0.999, 0.999999})
            for (int code : {fc::Geometric, fc::LogarithmicSeries}) {
                const RepModelData m(code, {p}, "1 - family " + std::to_string(code));
                auto rep = create();
                SCOPED_TRACE(std::string(rep->ClassName()) + ", family " + std::to_string(code) +
                             ", p = " + std::to_string(p));
                CheckNumbers(*rep, m, tally);
                if (HasFailure()) return;
            }
    EXPECT_GT(tally.representations, 100);
}

// The Nile x 30 case: a Pearson Type V with scale 647,834.045 written for
// Arena keeps 1 / scale = 1.5436052e-6 to six significant digits.
TEST(RepNumberPrecision, ArenaPearsonVWithALargeScale) {
    RecordingNotifier quiet;
    const RepModelData m(fc::PearsonV, {1413.423003, 647834.045, 25.727196}, "1 - Pearson Type V(E)");
    auto rep = CreateRepresentation(1);
    ASSERT_EQ(rep->RepresentModel(m), RepResult::Built);
    TableFixture f;
    rep->WriteToTable(f.rep);
    const std::vector<std::string> rows = Column3(f.table, 1, f.table.Rows());
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), "1413.423003 + 1./GAMM(0.00000154361, 25.727196, <stream>)"),
        rows.end());
}

namespace {

// The cumulative levels a table writes rise wherever their values rise, and
// its weights read back to what their values sum to within 1e-6 of it.
void ExpectLevelsAndWeights(const std::vector<RepWrittenNumber>& written) {
    const RepWrittenNumber* previous = nullptr;
    double weights = 0.0, weightsRead = 0.0;
    for (const RepWrittenNumber& n : written) {
        if (n.role == RepNumberRole::Weight) {
            weights += n.value;
            weightsRead += ReadNumber(n.text);
        }
        if (n.role != RepNumberRole::Level) continue;
        if (previous && n.value > previous->value && !(ReadNumber(n.text) > ReadNumber(previous->text))) {
            ADD_FAILURE() << std::setprecision(17) << "levels " << previous->value << " and " << n.value
                          << " written \"" << previous->text << "\" and \"" << n.text << "\"";
            return;
        }
        previous = &n;
    }
    EXPECT_LE(std::fabs(weightsRead - weights), 1e-6 * std::max(1.0, std::fabs(weights)));
}

} // namespace

// Every empirical table of every package, for the three empirical kinds and
// from 10 to 100,000 points: each probability, level or weight reads back as
// its value, the levels never repeat where their values differ and the weights
// sum as their values do.
TEST(RepNumberPrecision, EveryEmpiricalTableAtEverySize) {
    RecordingNotifier quiet;
    // Every kind at small sizes; the 30,000 whole values of equal weight that
    // gave weights of 0 at four decimals; 100,000 real values, whose first
    // weights are near 1e-10.
    std::vector<std::pair<int, int>> cases{{fc::EmpiricalDiscrete, 5}}; // the packages of five points at most
    for (int n : {10, 272})
        for (int code : {fc::EmpiricalDiscrete, fc::EmpiricalContinuous, fc::EmpiricalCondensed})
            cases.emplace_back(code, n);
    cases.emplace_back(fc::EmpiricalDiscrete, 30000);
    cases.emplace_back(fc::EmpiricalContinuous, 100000);
    // The tables each package wrote at 10 points or fewer: a package that
    // refused every kind would be tested here by nothing.  These two write
    // no empirical table at all.
    const std::set<std::string> noTables = {"uCS_AutoSchedAP", "uCS_ManSim"};
    std::map<std::string, int> builtSmall;
    for (const auto& [code, n] : cases) {
        const RepModelData m = EmpiricalPoints(code, n);
        for (const Creator& create : Creators()) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + ", kind " + std::to_string(code) + ", " +
                         std::to_string(n) + " points");
            std::vector<RepWrittenNumber> written;
            rep->m_writtenNumbers = &written;
            if (rep->RepresentEmpirical(m) != RepResult::Built) continue;
            if (n <= 10) ++builtSmall[rep->ClassName()];
            TableFixture f(50960_sid);
            rep->WriteEmpiricalTable(m, f.rep);
            ExpectReadBack(written, AllText(f.table));
            ExpectLevelsAndWeights(written);
            if (HasFailure()) return; // one case tells; the rest would repeat it
        }
    }
    for (const Creator& create : Creators()) {
        const std::string name = create()->ClassName();
        EXPECT_EQ(builtSmall[name] > 0, !noTables.count(name)) << name << " tables: " << builtSmall[name];
    }
}

// Continuous empirical levels closer together than six decimals tell apart:
// values near 10^9 a few doubles apart, and values near 1e-9 that differ in
// their eighth digit.  No text of any package's table stands for two of the
// model's values, and each reads back as its value.
TEST(RepNumberPrecision, LargeMagnitudesEmpiricalLevelsReadApart) {
    RecordingNotifier quiet;
    for (const auto& [base, spacing] : {std::pair{1e9, 2.5e-7}, std::pair{1e-9, 1.3e-16}}) {
        RepModelData m;
        m.familyCode = fc::EmpiricalContinuous;
        m.displayName = "Empirical";
        const int n = 200;
        m.estimatedCount = m.descriptorCount = n;
        for (int j = 0; j < n; ++j) {
            m.pointValues.push_back(base + spacing * j);
            const double share = double(j) / (n - 1);
            m.pointProbs.push_back(share * share);
        }
        for (const Creator& create : Creators()) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + " near " + std::to_string(base));
            std::vector<RepWrittenNumber> written;
            rep->m_writtenNumbers = &written;
            if (rep->RepresentEmpirical(m) != RepResult::Built) continue;
            TableFixture f(50960_sid);
            rep->WriteEmpiricalTable(m, f.rep);
            ExpectReadBack(written, AllText(f.table));
            const std::set<double> levels(m.pointValues.begin(), m.pointValues.end());
            std::map<std::string, double> standsFor;
            for (const RepWrittenNumber& w : written) {
                if (w.role != RepNumberRole::Value || w.whole || !levels.count(w.value)) continue;
                const auto [at, added] = standsFor.emplace(w.text, w.value);
                if (!added && at->second != w.value) {
                    ADD_FAILURE() << std::setprecision(17) << "\"" << w.text << "\" written for "
                                  << at->second << " and " << w.value;
                    return;
                }
            }
        }
    }
}

// The values other than 0 among the numbers written, each once, as texts of
// ten significant digits (the same value computed two ways may differ in its
// last bits).  A location of 0 may be written or left out.
std::set<std::string> NonZeroValues(const std::vector<RepWrittenNumber>& written) {
    std::set<std::string> values;
    for (const RepWrittenNumber& n : written) {
        if (n.value == 0.0) continue;
        std::ostringstream text;
        text << std::setprecision(10) << n.value;
        values.insert(text.str());
    }
    return values;
}

// A machine's gamma pair (the default machine: efficiency 0.9, mean downtime
// 1, so a busy time of mean 9 and shape 0.7 and a downtime of mean 1 and shape
// 1.3) is written by every package's breakdown block with the numbers its
// model rows write for each gamma, each reading back as its value.
TEST(RepNumberPrecision, BreakdownGammaAsTheModelRowsWriteIt) {
    RecordingNotifier quiet;
    const RepModelData busy(fc::Gamma, {0.0, 9.0 / 0.7, 0.7}, "gamma");
    const RepModelData downtime(fc::Gamma, {0.0, 1.0 / 1.3, 1.3}, "gamma");
    int packages = 0;
    for (const Creator& create : Creators()) {
        auto rep = create();
        SCOPED_TRACE(rep->ClassName());
        std::vector<RepWrittenNumber> written;
        rep->m_writtenNumbers = &written;
        if (rep->RepresentBreakdown(downtime, busy, "Machine 1") != RepResult::Built) continue;
        TableFixture f(54510_sid);
        rep->WriteBreakdownTable(f.rep);
        ExpectReadBack(written, AllText(f.table));
        std::vector<RepWrittenNumber> expected;
        for (const RepModelData* m : {&busy, &downtime}) {
            auto model = create();
            model->m_writtenNumbers = &expected;
            ASSERT_EQ(model->RepresentModel(*m), RepResult::Built);
            TableFixture g;
            model->WriteToTable(g.rep);
        }
        EXPECT_EQ(NonZeroValues(written), NonZeroValues(expected)) << AllText(f.table);
        ++packages;
    }
    EXPECT_GT(packages, 20);
}

// The sweep as the program writes it: through Represent, whose holds give a
// shape, a log-scale parameter or a location beside a small scale more
// digits.  Every number still reads back within 5e-6 of its own size.
TEST(RepNumberPrecision, TrueDigitsEveryFamilyThroughRepresent) {
    RecordingNotifier quiet;
    const std::vector<RepModelData> models = SweptModels();
    Tally tally;
    for (const Creator& create : Creators()) {
        SCOPED_TRACE(create()->ClassName());
        for (const RepModelData& m : models) {
            SCOPED_TRACE(m.displayName);
            auto rep = create();
            CheckNumbers(*rep, m, tally, true);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(tally.representations, 10000);
    EXPECT_GT(tally.numbers, 50000);
}

// Every empirical kind at 10 points and the whole and condensed kinds at
// 100,000 (whose first weights are near 1e-10), written by an object that
// has just written a model with held parameters (whose holds must not carry
// over): every probability, level and weight reads back within 5e-6 of its
// own size, the levels stay apart and the weights sum as their values do.
TEST(RepNumberPrecision, TrueDigitsEmpiricalTablesAtTenAndAHundredThousand) {
    RecordingNotifier quiet;
    const RepModelData held(fc::Gamma, {0.0, 1.0, 0.0512345678901}, "1 - gamma");
    std::map<std::string, int> levels, weights;
    // 100,000 real values of one kind are written above already.
    const std::pair<int, int> cases[] = {{fc::EmpiricalDiscrete, 10},
                                         {fc::EmpiricalContinuous, 10},
                                         {fc::EmpiricalCondensed, 10},
                                         {fc::EmpiricalDiscrete, 100000},
                                         {fc::EmpiricalCondensed, 100000}};
    for (const auto& [code, n] : cases) {
        const RepModelData m = EmpiricalPoints(code, n);
        for (const Creator& create : Creators()) {
            auto rep = create();
            SCOPED_TRACE(std::string(rep->ClassName()) + ", kind " + std::to_string(code) + ", " +
                         std::to_string(n) + " points");
            (void)rep->Represent(held);
            std::vector<RepWrittenNumber> written;
            rep->m_writtenNumbers = &written;
            if (rep->RepresentEmpirical(m) != RepResult::Built) continue;
            TableFixture f(50960_sid);
            rep->WriteEmpiricalTable(m, f.rep);
            ExpectReadBack(written, AllText(f.table));
            ExpectLevelsAndWeights(written);
            for (const RepWrittenNumber& w : written) {
                if (w.role == RepNumberRole::Level) ++levels[std::to_string(n)];
                if (w.role == RepNumberRole::Weight) ++weights[std::to_string(n)];
            }
            if (HasFailure()) return;
        }
    }
    // Both sizes write cumulative levels and weights.
    for (const char* n : {"10", "100000"}) {
        EXPECT_GT(levels[n], 0) << n;
        EXPECT_GT(weights[n], 0) << n;
    }
}

// Breakdown blocks of pairs far from 1 in size, with shapes and log-scale
// parameters held to more than six digits: every number of every package's
// block reads back within 5e-6 of its own size, and those of the stored
// parameters hold each model within 1e-6 of its scale.
TEST(RepNumberPrecision, TrueDigitsBreakdownPairsEveryMagnitude) {
    RecordingNotifier quiet;
    int blocks = 0, heldChecked = 0;
    for (double s : {1e-9, 1.5436e-6, 0.0134188565, 1.0, 647834.045, 1e9})
        for (int family : {fc::Gamma, fc::Weibull, fc::Lognormal, fc::Exponential}) {
            const bool log = family == fc::Lognormal;
            // A lognormal's scale is its mu: its log-scale, s's logarithm.
            const double scale = log ? std::log(s) : s;
            const auto pair = [&](double shape) {
                std::vector<double> v{0.0, scale};
                if (family != fc::Exponential) v.push_back(shape);
                return RepModelData(family, v, "1 - family " + std::to_string(family));
            };
            const RepModelData downtime = pair(0.0512345678901), busy = pair(1.312345678901);
            for (const Creator& create : Creators()) {
                auto rep = create();
                SCOPED_TRACE(std::string(rep->ClassName()) + ", family " + std::to_string(family) +
                             ", scale " + std::to_string(s));
                std::vector<RepWrittenNumber> written;
                rep->m_writtenNumbers = &written;
                if (rep->RepresentBreakdown(downtime, busy, "Machine 1") != RepResult::Built) continue;
                TableFixture f(54510_sid);
                rep->WriteBreakdownTable(f.rep);
                ExpectReadBack(written, AllText(f.table));
                // Each number written for a stored parameter, put back in its
                // place, keeps its model's quartiles within 1e-6 of its scale.
                for (const RepModelData* m : {&downtime, &busy}) {
                    const double held = 1e-6 * m->QuartileScale();
                    const auto model = familytest::Make(m->familyCode, m->stored);
                    for (const RepWrittenNumber& n : written)
                        for (size_t i = 0; i < m->stored.size(); ++i) {
                            if (n.whole || m->stored[i] != n.value) continue;
                            std::vector<double> back = m->stored;
                            back[i] = RepTextValue(n.text);
                            const auto read = familytest::Make(m->familyCode, back);
                            for (double p : {0.25, 0.5, 0.75})
                                EXPECT_LE(std::fabs(read->Quantile(p) - model->Quantile(p)), held)
                                    << "\"" << n.text << "\" for " << n.value << " at " << p;
                            ++heldChecked;
                        }
                }
                ++blocks;
                if (HasFailure()) return;
            }
        }
    EXPECT_GT(blocks, 100);
    EXPECT_GT(heldChecked, 1000);
}
