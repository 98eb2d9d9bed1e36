// Every report table that writes data values, parameters, bounds and
// percentiles in the three-cell form, driven with data far from zero: 100,000
// values of 1e9 + N(0, 100) and of 1e-9 (1 + N(0, 1e-7)).  Each number's text
// (its three cells joined, as Copy writes it) reads back as the number (a
// computed one within the digits it holds), and no two different numbers read
// alike anywhere in the tables of one data set.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "applications/ModelCharacteristics.h"
#include "core/Model.h"
#include "core/Sample.h"
#include "datatools/DataListing.h"
#include "datatools/DataSummaryReport.h"
#include "fitting/FittingReports.h"
#include "platform/NumberText.h"
#include "platform/ReportTable.h"
#include "tests/support/SpecifiedModels.h"

using namespace kv;
namespace FC = FamilyCode;

namespace {

// n values of center + spread * N(0, 1) by Box-Muller from a fixed seed.
std::vector<double> NormalValues(int n, double center, double spread, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    const auto uniform = [&] { return (static_cast<double>(gen() >> 11) + 0.5) * 0x1p-53; };
    std::vector<double> v;
    v.reserve(size_t(n));
    while (v.size() < size_t(n)) {
        const double r = std::sqrt(-2.0 * std::log(uniform())), a = 2.0 * M_PI * uniform();
        v.push_back(center + spread * r * std::cos(a));
        v.push_back(center + spread * r * std::sin(a));
    }
    v.resize(size_t(n));
    return v;
}

// Reads every three-cell number of a table as Copy writes it.  A value the
// user gave must read back as itself, and a text seen before must stand for
// the same number; a computed one must read back within the digits it holds
// (a statistic: five decimals), and within one table two computed values read alike
// only where they agree to those digits.
class ReadBack {
public:
    void Check(const ReportTable& t, const char* table) {
        std::map<std::string, double> computed;
        for (int r = 1; r <= t.Rows(); ++r)
            for (int c = 1; c <= t.Cols(); ++c) {
                const ReportCell& cell = t.Cell(r, c);
                // Unbounded values read as the words "infinity" and "-infinity".
                if (cell.request != NumberRequest::RealParts || std::fabs(cell.number) == 1.1e99 ||
                    std::isinf(cell.number))
                    continue;
                const std::string copied = t.BlockText({r, c, r, c + 2});
                const std::string text = copied.substr(0, copied.find('\t'));
                double back = std::nan("");
                ParseReal(text, back);
                ++numbers;
                if (cell.kind.kind != NumberKind::Given) {
                    // A statistic: five decimals in the plain form, six digits in the exponent form.
                    const bool statistic = cell.kind.kind == NumberKind::Statistic;
                    const int held = statistic ? 6 : cell.kind.held;
                    // Half a unit of the last digit written, and the spacing of
                    // the doubles there, by which the text read back may stand
                    // off its decimal (15 digits of 1e9 come within 2.4% of it).
                    const double spacing =
                        2.0 * (std::nextafter(std::fabs(cell.number), HUGE_VAL) - std::fabs(cell.number));
                    const double tolerance =
                        (statistic && text.find('e') == std::string::npos
                             ? 0.5000001e-5
                             : 0.5000001 * std::pow(10.0, 1 - held) * std::fabs(cell.number)) +
                        spacing;
                    if (!(std::fabs(back - cell.number) <= tolerance)) {
                        ADD_FAILURE() << table << " (" << r << ", " << c << "): " << text << " reads " << back
                                      << " for " << cell.number << " held " << held;
                        return;
                    }
                    const auto [at, added] = computed.emplace(text, cell.number);
                    if (!added && !(std::fabs(at->second - cell.number) <= 2 * tolerance)) {
                        ADD_FAILURE() << table << " (" << r << ", " << c << "): " << text << " stands for "
                                      << at->second << " and " << cell.number;
                        return;
                    }
                    continue;
                }
                if (back != cell.number && !(std::isnan(back) && std::isnan(cell.number))) {
                    ADD_FAILURE() << table << " (" << r << ", " << c << "): " << text << " reads " << back
                                  << " for " << cell.number;
                    return;
                }
                const auto [at, added] = seen.emplace(text, cell.number);
                if (!added && at->second != cell.number) {
                    ADD_FAILURE() << table << " (" << r << ", " << c << "): " << text << " stands for "
                                  << at->second << " and " << cell.number;
                    return;
                }
            }
    }
    size_t numbers = 0;

private:
    std::map<std::string, double> seen;
};

} // namespace

TEST(ReportTables, LargeMagnitudesEveryNumberReadsBackAndApart) {
    const struct { double center, spread; } sets[] = {{1e9, 100.0}, {1e-9, 1e-16}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.center);
        const std::vector<double> x = NormalValues(100000, set.center, set.spread, 111);
        uCSample s(x.data(), static_cast<int>(x.size()));
        s.m_strName = "far from zero";
        ReadBack check;
        check.Check(BuildDataListing(s, true), "listing by value");
        check.Check(BuildDataListing(s, false), "listing by entry");
        check.Check(BuildDataSummaryTable(s, 1, 95.0, DefaultReportTexts(kDataSummaryLayout)), "summary");
        // The listing holds every value, and every distinct one read apart.
        EXPECT_GE(check.numbers, 2 * x.size());

        // Models as fits of these data give them: ends and locations next to
        // the data, scales of their spread, every digit a fit carries.
        const double sd = std::sqrt(s.m_variance);
        const double below = s.m_min - 1e-3 * sd;
        std::vector<std::unique_ptr<uCModel>> models;
        const auto add = [&](int code, std::vector<double> v) {
            models.push_back(testmodels::SpecifiedModel(code, v, int(models.size()) + 1));
        };
        add(FC::Exponential, {below, s.m_mean - below});
        add(FC::Normal, {s.m_mean, sd});
        add(FC::Uniform, {below, s.m_max + 1e-3 * sd});
        add(FC::Weibull, {below, 4.5 * sd * (1 + 1e-9), 4.2});
        add(FC::Logistic, {s.m_median, 0.55 * sd});
        add(FC::Laplace, {s.m_median, 0.8 * sd});
        check.Check(BuildModelTable(models, DefaultReportTexts(kModelListLayout)), "fitted models");
        const std::vector<double> scores = {0, 1, 2, 3, 4, 5};
        for (int evaluate : {0, 5}) {
            ModelInfoSource source{&s, models, scores, 4, evaluate, true, {}};
            check.Check(BuildFittingResultsTable(source, DefaultReportTexts(kModelListLayout)),
                        "fitting results");
        }
        std::vector<const uCModel*> chosen;
        for (const auto& m : models)
            chosen.push_back(m.get());
        check.Check(BuildMomentTable(chosen, DefaultReportTexts(ModelCharResult::MomentTable(0).layout)),
                    "moments");
        check.Check(
            BuildPercentileTable(chosen, 1, DefaultReportTexts(ModelCharResult::PercentileTable(0).layout)),
            "percentiles");
    }
}
