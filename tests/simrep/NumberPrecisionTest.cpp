// Every number a representation writes reads back as the value it stands
// for: each package against each family over scales from 1e-9 to 1e9 and
// shapes from 1e-3 to 1e3, the derived values (1 / scale, a logarithm, a
// mean) included.  The writers hand every number they put down, beside the
// value it stands for, to the list the test sets on the object.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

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

struct Tally {
    int representations = 0;
    int numbers = 0;
};

// Writes the representation (table and grid) and checks every number written.
void CheckNumbers(uCSimulation& rep, const RepModelData& m, Tally& tally) {
    std::vector<RepWrittenNumber> written;
    rep.m_writtenNumbers = &written;
    const int code = rep.RepresentModel(m);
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
        const std::string all = AllText(scratch);
        for (const RepWrittenNumber& n : written) {
            ++tally.numbers;
            SCOPED_TRACE(n.text);
            EXPECT_NE(all.find(n.text), std::string::npos) << "not in the representation:\n" << all;
            const double back = ReadNumber(n.text);
            ASSERT_TRUE(std::isfinite(n.value)) << n.value;
            if (n.whole) {
                EXPECT_LE(std::fabs(back - n.value), 0.5) << n.value;
                continue;
            }
            if (n.value == 0.0)
                EXPECT_EQ(back, 0.0);
            else
                EXPECT_LE(std::fabs(back / n.value - 1.0), 5e-6) << std::setprecision(17) << n.value;
        }
        written.clear();
    }
    rep.m_writtenNumbers = nullptr;
}

} // namespace

TEST(RepNumberPrecision, EveryPackageEveryFamilyEveryMagnitude) {
    RecordingNotifier quiet;
    const std::vector<RepModelData> models = SweptModels();
    using Creator = std::function<std::unique_ptr<uCSimulation>()>;
    std::vector<Creator> creators;
    for (int number = 0; number <= 26; ++number)
        creators.emplace_back([number] { return CreateRepresentation(number); });
    creators.emplace_back([] { return std::make_unique<uCS_ComNet3>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ManSim>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ModSim2>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Network>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Packaging>(); });
    creators.emplace_back([] { return std::make_unique<uCS_ProModelPC>(); });
    creators.emplace_back([] { return std::make_unique<uCS_SlamSystem>(); });
    creators.emplace_back([] { return std::make_unique<uCS_Taylor2>(); });
    creators.emplace_back([] { return std::make_unique<uCS_TaylorED>(); });
    Tally tally;
    for (const Creator& create : creators) {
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
