// The probabilities and percentiles the calculators and the percentile table
// show, against mpmath (the truth each digit shown is held to) and SciPy
// (what an analyst compares with): every digit shown true, and as many
// shown as the family's routines hold at that value.  Values:
// make_true_digits_writers.py.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "applications/ModelCharacteristics.h"
#include "core/ModelFactory.h"
#include "output/ReportTexts.h"
#include "platform/NumberText.h"
#include "tests/support/FamilyTestKit.h"
#include "tests/support/ShownText.h"

using namespace kv;
using kv::familytest::Make;

namespace {

using Shown = kvtest::ShownText;
constexpr auto Read = kvtest::ReadShown;

// Every digit of `s` true and as many as held: the truth rounded to
// `digits` significant digits (trailing zeros dropped), and SciPy's value
// within one unit of that digit.
::testing::AssertionResult AllTrue(const Shown& s, double truth, double scipy, int digits) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(truth))) - digits + 1);
    if (s.digits > digits || std::fabs(s.value - truth) > 0.5 * unit * (1 + 1e-9) ||
        std::fabs(s.value - scipy) > unit)
        return ::testing::AssertionFailure() << s.text << " (" << s.digits << " digits) for " << truth
                                             << " to " << digits << " (SciPy " << scipy << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

// F and S held per tail: the normal integral within 1e-15 + 4.4e-16 |ln T|
// of the smaller tail T (14 digits at T = 0.07, 13 at 1e-9), the incomplete
// gamma within 5e-14 + 2.5e-16 |ln T| (13 to T = 1e-82); a p near 1 holds
// its tail's digits and more.  Before, every F and S of both was written
// with the 12 digits they hold at T = 1e-300: the Normal's F(1.5)
// "0.9331927987311" where it holds 0.933192798731142 and SciPy gives
// 0.9331927987311419, the Gamma's S(7) "0.0511813534131".
TEST(CalculatorDigits, TrueDigitsProbabilitiesAsTheFamilyHolds) {
    const auto normal = Make(FamilyCode::Normal, {0.0, 1.0});
    const auto gamma = Make(FamilyCode::Gamma, {0.0, 1.0, 3.5});
    const struct {
        const uCModel* model;
        double x;
        double F, S;           // mpmath
        double scipyF, scipyS; // scipy.stats
        int digitsF, digitsS;
    } rows[] = {
        {normal.get(), -37.5, 4.6053530095819548438e-308, 1.0, 4.605353009581954e-308, 1.0, 12, 12},
        {normal.get(), -6.0, 9.865876450376981407e-10, 0.99999999901341235496, 9.865876450376946e-10,
         0.9999999990134123, 13, 15},
        {normal.get(), -1.5, 0.066807201268858066004, 0.933192798731141934, 0.06680720126885807,
         0.9331927987311419, 14, 15},
        {normal.get(), 0.3, 0.61791142218895263307, 0.38208857781104736693, 0.6179114221889526,
         0.3820885778110474, 14, 14},
        {normal.get(), 1.5, 0.933192798731141934, 0.066807201268858066004, 0.9331927987311419,
         0.06680720126885807, 15, 14},
        {normal.get(), 8.2, 0.99999999999999987981, 1.2019351542735858152e-16, 0.9999999999999999,
         1.2019351542735735e-16, 15, 13},
        {gamma.get(), 0.001, 2.7165516671667905862e-12, 0.99999999999728344833, 2.716551667166792e-12,
         0.9999999999972834, 13, 15},
        {gamma.get(), 0.5, 0.0051714634834845177365, 0.99482853651651548226, 0.0051714634834845175,
         0.9948285365165155, 13, 15},
        {gamma.get(), 3.5, 0.57112014244694528053, 0.42887985755305471947, 0.5711201424469454,
         0.42887985755305486, 13, 13},
        {gamma.get(), 7.0, 0.94881864658693454854, 0.051181353413065451461, 0.9488186465869346,
         0.051181353413065414, 14, 13},
        {gamma.get(), 30.0, 0.99999999984904446977, 1.5095553022989121152e-10, 0.9999999998490444,
         1.5095553022989154e-10, 15, 13},
        {gamma.get(), 200.0, 1.0, 2.3852710811123278097e-82, 1.0, 2.3852710811123476e-82, 12, 13},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.model->ClassName() + std::string(" at ") + std::to_string(r.x));
        std::string m, k, e;
        ProbabilityParts(*r.model, r.model->Distribution(r.x), m, k, e);
        EXPECT_TRUE(AllTrue(Read(m, k, e), r.F, r.scipyF, r.digitsF));
        ProbabilityParts(*r.model, r.model->Survival(r.x), m, k, e);
        EXPECT_TRUE(AllTrue(Read(m, k, e), r.S, r.scipyS, r.digitsS));
    }
}

// The percentiles, in the calculator and in the percentile table: the
// Normal's with AS 241's fifteen digits, the Gamma's with its inverse's
// thirteen of the standardized value.
TEST(CalculatorDigits, TrueDigitsPercentilesAsTheFamilyHolds) {
    const auto normal = Make(FamilyCode::Normal, {0.0, 1.0});
    const auto gamma = Make(FamilyCode::Gamma, {0.0, 1.0, 3.5});
    const uCModel* models[] = {normal.get(), gamma.get()};
    const ReportTable table = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    const struct {
        int model; // column block of the table
        double p;
        int row;
        double truth, scipy;
        int digits;
    } rows[] = {
        {0, 0.001, 4, -3.0902323061678135354, -3.090232306167813, 15},
        {0, 0.25, 10, -0.6744897501960817432, -0.6744897501960817, 15},
        {0, 0.999, 18, 3.0902323061678132778, 3.090232306167813, 15},
        {0, 1e-9, 0, -5.9978070150076868614, -5.9978070150076865, 15},
        {0, 0.9, 0, 1.2815515655446005935, 1.2815515655446004, 15},
        {1, 0.001, 4, 0.29924687618768797485, 0.299246876187688, 13},
        {1, 0.25, 10, 2.1274260917732578719, 2.1274260917732573, 13},
        {1, 0.5, 11, 3.1729055977607587679, 3.1729055977607574, 13},
        {1, 0.999, 18, 12.160943173928426582, 12.160943173928427, 13},
        {1, 1e-9, 0, 0.0054145668137585224424, 0.005414566813758521, 13},
        {1, 0.9, 0, 6.0085183118902648982, 6.008518311890266, 13},
    };
    for (const auto& r : rows) {
        const uCModel& model = *models[r.model];
        SCOPED_TRACE(model.ClassName() + std::string(" at ") + std::to_string(r.p));
        std::string m, k, e;
        PercentileParts(model, r.p, model.Quantile(r.p), m, k, e);
        EXPECT_TRUE(AllTrue(Read(m, k, e), r.truth, r.scipy, r.digits));
        if (r.row == 0) continue;
        const int col = 2 + 3 * r.model;
        EXPECT_TRUE(
            AllTrue(Read(table.Text(r.row, col), table.Text(r.row, col + 1), table.Text(r.row, col + 2)),
                    r.truth, r.scipy, r.digits));
    }
}

// A model a few units of the last place wide far from zero, Normal(-1e12,
// 1e-3): its percentiles are as many doubles as the rows, each within a
// unit or two of its own, and read apart with every digit of the double
// where fifteen do not tell them apart.  Before, fifteen at most: 0.5 %, 1 %
// and 2.5 % all "-1.00000e12", read as the 0 % row.
TEST(CalculatorDigits, TrueDigitsPercentilesFarFromZeroReadApart) {
    const auto normal = Make(FamilyCode::Normal, {-1e12, 1e-3});
    const uCModel* models[] = {normal.get()};
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    double last = NAN;
    std::string lastText;
    int rows = 0;
    for (int r = 3; r <= t.Rows(); ++r) {
        const Shown s = Read(t.Text(r, 2), t.Text(r, 3), t.Text(r, 4));
        if (!std::isfinite(s.value) || t.Cell(r, 2).request != NumberRequest::RealParts) continue;
        const double x = t.Cell(r, 2).number;
        if (!std::isfinite(x)) continue;
        ++rows;
        // Each within one unit of the last place of the double it shows.
        EXPECT_LE(std::fabs(s.value - x), std::fabs(x) * 2.3e-16) << s.text;
        if (!std::isnan(last) && x != last) {
            EXPECT_NE(s.text, lastText) << "row " << r;
        }
        last = x;
        lastText = s.text;
    }
    EXPECT_GE(rows, 15);
}

// Normal(-12345678901234567, 1): its percentiles are five doubles two apart
// (the location's double is -12345678901234568), each taken by several
// rows.  One double reads alike in every row, two read apart in any rows,
// not only in rows next to each other.  Before, a row inside a run of
// equal percentiles kept its fifteen digits while the run's ends took
// seventeen: -12345678901234570 read "-1.234567890123457e16" at 0.5 % and
// "-1.23456789012346e16" at 1 %, and that text stood for -12345678901234568
// at 75 % and -12345678901234566 at 95 % as well.
TEST(CalculatorDigits, TrueDigitsEqualPercentilesReadAlikeAndApart) {
    const auto normal = Make(FamilyCode::Normal, {-12345678901234567.0, 1.0});
    const auto gamma = Make(FamilyCode::Gamma, {999999156.32197702, 95.2263, 8.92321});
    for (const uCModel* model : {normal.get(), gamma.get()}) {
        SCOPED_TRACE(model->ClassName());
        const uCModel* models[] = {model};
        const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
        std::map<double, std::string> textOf;
        std::map<std::string, double> valueOf;
        int rows = 0;
        for (int r = 3; r <= t.Rows(); ++r) {
            const double x = t.Cell(r, 2).number;
            if (t.Cell(r, 2).request != NumberRequest::RealParts || !std::isfinite(x) ||
                std::fabs(x) == 1.1e99)
                continue;
            ++rows;
            const std::string text = Read(t.Text(r, 2), t.Text(r, 3), t.Text(r, 4)).text;
            const auto [seenText, newValue] = textOf.emplace(x, text);
            EXPECT_EQ(seenText->second, text) << "row " << r << " for " << x;
            const auto [seenValue, newText] = valueOf.emplace(text, x);
            EXPECT_EQ(seenValue->second, x) << "row " << r << " reads " << text;
        }
        EXPECT_GE(rows, 15);
    }
}
