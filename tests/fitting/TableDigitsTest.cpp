// Tables of data sets of 100,000 values over ranges up to 10^9: every real a
// table shows reads back as its value (within half a unit of the decimals it
// was asked for, or of the digits the automatic decimals keep), so rows whose
// values differ by more than that read apart.  The Kruskal-Wallis table once
// wrote every average rank of 24 such sets as "1.2e6" and their means as
// "5.2e8", the equal-width test its first interval end and statistic with
// five significant digits, the moment table its mean error with five.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Model.h"
#include "datatools/KruskalWallis.h"
#include "fitting/ChiSquareCells.h"
#include "fitting/FittingReports.h"
#include "output/ReportTexts.h"
#include "platform/NumberText.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;
using kv::reporttest::MakeSample;
using kv::testmodels::MakeModel;

namespace {

constexpr int kValues = 100000;

// How far the text of a real may stand from its value: half a unit of the
// decimals asked; with automatic decimals, the 1e-8 of the value they keep,
// or half a unit of the five decimals they stop at (of the mantissa's four
// in the exponent form of small values).
double Allowed(double v, int decimals) {
    const double a = std::fabs(v);
    const double asked = decimals > 0 ? 0.5 * std::pow(10.0, -decimals) : 0.0;
    const double automatic = a < 0.001 ? 5e-5 * a : 5e-6;
    return std::max({asked > 0.0 ? asked : automatic, 1e-8 * a}) + 1e-15 * a;
}

void ExpectReadsBack(const std::string& text, double v, int decimals, const std::string& where) {
    double back = std::nan("");
    ParseReal(text, back);
    EXPECT_NEAR(back, v, Allowed(v, decimals)) << where << ": \"" << text << "\"";
}

// Every cell written as a real, and the three cells of each real in parts.
void ExpectEveryRealReadsBack(const ReportTable& t, const std::string& what) {
    for (int r = 1; r <= t.Rows(); ++r)
        for (int c = 1; c <= t.Cols(); ++c) {
            const ReportCell& cell = t.Cell(r, c);
            if (!std::isfinite(cell.number) || std::fabs(cell.number) >= 1e99) continue;
            const std::string where = what + " row " + std::to_string(r) + " col " + std::to_string(c);
            if (cell.request == NumberRequest::Real)
                ExpectReadsBack(cell.text, cell.number, cell.decimals, where);
            if (cell.request == NumberRequest::RealParts) {
                double m = std::nan(""), power = 0;
                ParseReal(cell.text, m);
                if (t.Text(r, c + 1) == "e") ParseReal(t.Text(r, c + 2), power);
                const double unit = 0.5e-5 * std::pow(10.0, power);
                EXPECT_NEAR(m * std::pow(10.0, power), cell.number, unit * 1.000001) << where;
            }
        }
}

// The Kruskal-Wallis sets: values spread evenly over the range, each set
// reaching 1.4 % further than the one before it.
std::vector<std::unique_ptr<uCSample>> SpreadSets(double range, int k) {
    std::vector<std::unique_ptr<uCSample>> samples;
    std::vector<double> v(kValues);
    for (int j = 0; j < k; ++j) {
        for (int i = 0; i < kValues; ++i)
            v[size_t(i)] = range * (i + 0.5) / kValues * (1.0 + 0.014 * j);
        samples.push_back(std::make_unique<uCSample>(v.data(), kValues));
    }
    return samples;
}

} // namespace

// 24 sets, 2.4 million values: average ranks past a million, means to 10^9.
TEST(TableDigits, KruskalWallisRowsReadApartAtMillionsOfRanks) {
    for (double range : {1e6, 1e7, 1e8, 1e9}) {
        const auto samples = SpreadSets(range, 24);
        std::vector<KruskalWallisSet> sets;
        for (size_t j = 0; j < samples.size(); ++j)
            sets.push_back(KruskalWallisSetOf(*samples[j], "Set " + std::to_string(j + 1)));
        const KruskalWallisResult r = KruskalWallis(sets);
        ASSERT_EQ(r.total, 24 * kValues);
        const ReportTable t = BuildKruskalWallisTable(sets, r, DefaultReportTexts(kKruskalWallisLayout));
        const std::string what = "range " + RealText(range);
        ExpectEveryRealReadsBack(t, what);
        // Means and average ranks: every row its own text.
        for (int col : {6, 7}) {
            std::set<std::string> texts;
            for (int row = 8; row < 8 + 24; ++row)
                texts.insert(t.Text(row, col));
            EXPECT_EQ(texts.size(), 24u) << what << " col " << col << ": " << t.Text(8, col);
        }
        // The overall average rank is (N + 1) / 2 to its decimal.
        EXPECT_EQ(t.Text(33, 7), "  1,200,000.5") << what;
        const std::string statistic = t.Text(11 + 24, 3), head = "Test statistic = ";
        ASSERT_EQ(statistic.rfind(head, 0), 0u) << statistic;
        ExpectReadsBack(statistic.substr(head.size()), r.h, 3, what + " statistic");
    }
}

// The equal-width test of a normal too narrow for data spread evenly over
// the range: intervals that start past a million and a statistic in the
// millions.
TEST(TableDigits, EqualWidthTableAtLargeValues) {
    for (double range : {1e6, 1e7, 1e8, 1e9}) {
        std::vector<double> v(kValues);
        for (int i = 0; i < kValues; ++i)
            v[size_t(i)] = range + range * (i + 0.5) / kValues;
        uCSample s = MakeSample(v, "spread", 1);
        auto normal = MakeModel(FamilyCode::Normal, {kStatusML, kStatusML}, {1.5 * range, range / 8});
        CChiSquareCellRec rec;
        rec.m_first = range + range / 10 + 0.25;
        rec.m_width = range / 10 + 0.125;
        rec.m_intervals = 10;
        rec.m_minIntervals = 4;
        rec.m_estimatedParams = 2;
        BuildEqualWidthCells(rec, *normal, s);
        ASSERT_TRUE(ComputeEqualWidthStatistic(rec));
        const std::string what = "range " + RealText(range);
        EXPECT_GT(rec.m_statistic, 999999.0) << what;
        ExpectEveryRealReadsBack(
            FillEqualWidthTable(*normal, s, rec, GofLayout::Advanced, DefaultReportTexts(kEqualWidthLayout)),
            what);
    }
}

// The moment table's mean error, and its percentage, at means to 10^9.
TEST(TableDigits, MeanErrorReadsBackAtLargeMeans) {
    for (double range : {1e6, 1e7, 1e8, 1e9}) {
        const double sample = 3.0 * range + 0.75, model = 1.2345678 * range;
        const std::string text = MeanErrorText(sample, model);
        ExpectReadsBack(text.substr(0, text.find(" = ")), sample - model, 0, "range " + RealText(range));
    }
}
