// What the probability and percentile calculators and the percentile table
// show for models near zero and near 1e9, against mpmath: every digit shown
// true, and none beyond what the value holds where it is computed (a
// percentile near 1e9 the absolute error of its standardized value, an F
// or S the error of its smaller tail).  Far probabilities included: p from
// 1e-300 to the double below 1, F and S down to 1e-300.  Values:
// make_shown_digits_far_models.py.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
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

// The text read back rounds the truth to the digits it shows (within half a
// unit of its last digit), and shows no more than `held`.  In long double,
// so that a value near 1e9 is compared to a small part of its last digit.
::testing::AssertionResult Sound(const Shown& s, long double truth, int held) {
    if (truth == 0.0L ? s.value != 0.0L : s.digits == 0)
        return ::testing::AssertionFailure() << "\"" << s.text << "\" for " << double(truth);
    if (truth == 0.0L) return ::testing::AssertionSuccess();
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(truth))) - s.digits + 1);
    if (std::fabs(s.value - truth) > 0.5L * unit * (1 + 1e-9L) || s.digits > held)
        return ::testing::AssertionFailure() << "\"" << s.text << "\" (" << s.digits << " digits, " << held
                                             << " held) for " << double(truth);
    return ::testing::AssertionSuccess();
}

std::unique_ptr<uCModel> Model(int i) {
    switch (i) {
    case 0:
        return Make(FamilyCode::Normal, {0.0, 1.0});
    case 1:
        return Make(FamilyCode::Normal, {1e9, 1.0});
    case 2:
        return Make(FamilyCode::Gamma, {0.0, 1.0, 3.5});
    default:
        return Make(FamilyCode::Gamma, {1e9, 1.0, 3.5});
    }
}

} // namespace

// The probability calculator's F(x) and the S written the same way, far
// tails included: x 20 and 37.5 standard deviations below 1e9, 9 above, a
// Gamma 1e-6 above its location 0 and 2^-10 above 1e9 (each x near 1e9 a
// double as typed).
TEST(SoundFits, ShownProbabilitiesOfModelsNearZeroAndNearOneE9HoldEveryDigit) {
    const struct {
        int model;
        const char *mantissa, *exponent; // x as typed
        long double F, S;
        int heldF, heldS;
    } rows[] = {
        {0, "-20", "0", 2.753624118606233695075623e-89L, 1.0L, 13, 15},
        {0, "9", "0", 0.9999999999999999998871412L, 1.128588405953840647735502e-19L, 15, 13},
        {0, "30", "0", 1.0L, 4.906713927148187059533809e-198L, 15, 12},
        {0, "-1.5", "0", 0.06680720126885806600449404L, 0.933192798731141933995506L, 14, 15},
        {1, "999999980", "0", 2.753624118606233695075623e-89L, 1.0L, 13, 15},
        {1, "999999962.5", "0", 4.605353009581954843827969e-308L, 1.0L, 12, 15},
        {1, "1000000001.5", "0", 0.933192798731141933995506L, 0.06680720126885806600449404L, 15, 14},
        {1, "1000000009", "0", 0.9999999999999999998871412L, 1.128588405953840647735502e-19L, 15, 13},
        {1, "1000000000.25", "0", 0.5987063256829237242408538L, 0.4012936743170762757591462L, 15, 14},
        {2, "1", "-6", 8.597167919753374099260897e-23L, 0.999999999999999999999914L, 13, 15},
        {2, "3.5", "0", 0.5711201424469452805329132L, 0.4288798575530547194670868L, 13, 13},
        {2, "300", "0", 1.0L, 2.435030790874507617149512e-125L, 15, 12},
        {2, "600", "0", 1.0L, 7.061924746633293711532548e-255L, 15, 12},
        {3, "1000000000.0009765625", "0", 2.500207408574111108275174e-12L, 0.9999999999974997925914259L, 13,
         15},
        {3, "1000000003.5", "0", 0.5711201424469452805329132L, 0.4288798575530547194670868L, 13, 13},
        {3, "1000000030", "0", 0.9999999998490444697701088L, 1.509555302298912115193205e-10L, 15, 13},
        {3, "1000000200", "0", 1.0L, 2.385271081112327809674064e-82L, 15, 13},
    };
    for (const auto& r : rows) {
        const auto model = Model(r.model);
        SCOPED_TRACE(model->ClassName() + std::string(" ") + std::to_string(r.model) + " at " + r.mantissa +
                     "e" + r.exponent);
        const CalcResult c =
            ProbabilityForX(*model, r.mantissa, "e", r.exponent, SupportCalculatorBounds(*model));
        ASSERT_EQ(c.status, CalcStatus::Done);
        std::string m, k, e;
        ProbabilityParts(*model, c.value, m, k, e);
        EXPECT_TRUE(Sound(Read(m, k, e), r.F, r.heldF));
        const double x = std::strtod((std::string(r.mantissa) + "e" + r.exponent).c_str(), nullptr);
        ProbabilityParts(*model, model->Survival(x), m, k, e);
        EXPECT_TRUE(Sound(Read(m, k, e), r.S, r.heldS));
    }
}

// The percentile calculator at p from 1e-300 to the double below 1
// (1 - 2^-53, typed with the digits that make it): a Gamma's 1e-86 above
// 1e9 rounds to its location and shows it.
TEST(SoundFits, ShownPercentilesOfModelsNearZeroAndNearOneE9HoldEveryDigit) {
    const struct {
        int model;
        const char *mantissa, *exponent; // p as typed
        long double x;
        int held;
    } rows[] = {
        {0, "1", "-300", -37.04709629936119923654704L, 15},
        {0, "1", "-20", -9.262340089798407579572095L, 15},
        {0, "0.001", "0", -3.090232306167813535358005L, 15},
        {0, "0.5", "0", 0.0L, 17},
        {0, "0.999", "0", 3.090232306167813277758202L, 15},
        {0, "0.99999999999999988897769753748", "0", 8.209536151601386855630769L, 15},
        {1, "1", "-300", 999999962.9529037006388008L, 15},
        {1, "1", "-20", 999999990.7376599102015924L, 15},
        {1, "0.001", "0", 999999996.9097676938321865L, 15},
        {1, "0.5", "0", 1000000000.0L, 17},
        {1, "0.999", "0", 1000000003.090232306167813L, 15},
        {1, "0.99999999999999988897769753748", "0", 1000000008.209536151601387L, 15},
        {2, "1", "-300", 3.892100735941748704299527e-86L, 13},
        {2, "1", "-20", 3.892104102267659891626052e-6L, 13},
        {2, "0.001", "0", 0.2992468761876879748465356L, 13},
        {2, "0.5", "0", 3.172905597760758767862537L, 13},
        {2, "0.999", "0", 12.16094317392842658182341L, 13},
        {2, "0.99999999999999988897769753748", "0", 45.11453506742092485771679L, 13},
        {3, "1", "-300", 1000000000.0L, 17},
        {3, "1", "-20", 1000000000.000003892104102L, 15},
        {3, "0.001", "0", 1000000000.299246876187688L, 15},
        {3, "0.5", "0", 1000000003.172905597760759L, 15},
        {3, "0.999", "0", 1000000012.160943173928427L, 15},
        {3, "0.99999999999999988897769753748", "0", 1000000045.114535067420925L, 15},
    };
    for (const auto& r : rows) {
        const auto model = Model(r.model);
        SCOPED_TRACE(model->ClassName() + std::string(" ") + std::to_string(r.model) + " at " + r.mantissa +
                     "e" + r.exponent);
        const CalcResult c = PercentileForP(*model, r.mantissa, "e", r.exponent);
        ASSERT_EQ(c.status, CalcStatus::Done);
        std::string m, k, e;
        PercentileParts(*model, c.p, c.value, m, k, e);
        // As the calculator shows it: the end itself where the percentile rounds to it.
        if (c.far == FarPercentile::AtEnd) FormatRealParts(c.value, m, k, e);
        EXPECT_TRUE(Sound(Read(m, k, e), r.x, r.held));
    }
}

// Every row of the percentile table, the four models side by side; at 0 %
// a Gamma's location exactly.
TEST(SoundFits, ShownPercentileTableOfModelsNearZeroAndNearOneE9HoldsEveryDigit) {
    std::unique_ptr<uCModel> owned[4];
    const uCModel* models[4];
    for (int i = 0; i < 4; ++i) {
        owned[i] = Model(i);
        models[i] = owned[i].get();
    }
    const ReportTable t = BuildPercentileTable(models, 1, DefaultReportTexts(50900_sid));
    const struct {
        int model;
        double p;
        long double x;
        int held;
    } rows[] = {
        {0, 0.001, -3.090232306167813535358005L, 15},
        {0, 0.005, -2.575829303548900753780426L, 15},
        {0, 0.01, -2.326347874040841093075096L, 15},
        {0, 0.025, -1.959963984540054211779584L, 15},
        {0, 0.05, -1.644853626951472687952128L, 15},
        {0, 0.1, -1.281551565544600435334517L, 15},
        {0, 0.25, -0.674489750196081743202227L, 15},
        {0, 0.5, 0.0L, 17},
        {0, 0.75, 0.674489750196081743202227L, 15},
        {0, 0.9, 1.281551565544600593487448L, 15},
        {0, 0.95, 1.644853626951472284276316L, 15},
        {0, 0.975, 1.959963984540053855604431L, 15},
        {0, 0.99, 2.326347874040840767637189L, 15},
        {0, 0.995, 2.575829303548900453857483L, 15},
        {0, 0.999, 3.090232306167813277758202L, 15},
        {1, 0.001, 999999996.9097676938321865L, 15},
        {1, 0.005, 999999997.4241706964510992L, 15},
        {1, 0.01, 999999997.6736521259591589L, 15},
        {1, 0.025, 999999998.0400360154599458L, 15},
        {1, 0.05, 999999998.3551463730485273L, 15},
        {1, 0.1, 999999998.7184484344553996L, 15},
        {1, 0.25, 999999999.3255102498039183L, 15},
        {1, 0.5, 1000000000.0L, 17},
        {1, 0.75, 1000000000.674489750196082L, 15},
        {1, 0.9, 1000000001.281551565544601L, 15},
        {1, 0.95, 1000000001.644853626951472L, 15},
        {1, 0.975, 1000000001.959963984540054L, 15},
        {1, 0.99, 1000000002.326347874040841L, 15},
        {1, 0.995, 1000000002.5758293035489L, 15},
        {1, 0.999, 1000000003.090232306167813L, 15},
        {2, 0.001, 0.2992468761876879748465356L, 13},
        {2, 0.005, 0.4946278415664751372152526L, 13},
        {2, 0.01, 0.6195211527839648790002903L, 13},
        {2, 0.025, 0.8449345903386773066592447L, 13},
        {2, 0.05, 1.083674954649028581102143L, 13},
        {2, 0.1, 1.41655345890767204524266L, 13},
        {2, 0.25, 2.127426091773257871896943L, 13},
        {2, 0.5, 3.172905597760758767862537L, 13},
        {2, 0.75, 4.518573773954070311445763L, 13},
        {2, 0.9, 6.008518311890264898192245L, 13},
        {2, 0.95, 7.033570224670083095616304L, 13},
        {2, 0.975, 8.006382137314660896132854L, 13},
        {2, 0.99, 9.23765345329118069807676L, 13},
        {2, 0.995, 10.13886993748131128800553L, 13},
        {2, 0.999, 12.16094317392842658182341L, 13},
        {3, 0.001, 1000000000.299246876187688L, 15},
        {3, 0.005, 1000000000.494627841566475L, 15},
        {3, 0.01, 1000000000.619521152783965L, 15},
        {3, 0.025, 1000000000.844934590338677L, 15},
        {3, 0.05, 1000000001.083674954649029L, 15},
        {3, 0.1, 1000000001.416553458907672L, 15},
        {3, 0.25, 1000000002.127426091773258L, 15},
        {3, 0.5, 1000000003.172905597760759L, 15},
        {3, 0.75, 1000000004.51857377395407L, 15},
        {3, 0.9, 1000000006.008518311890265L, 15},
        {3, 0.95, 1000000007.033570224670083L, 15},
        {3, 0.975, 1000000008.006382137314661L, 15},
        {3, 0.99, 1000000009.237653453291181L, 15},
        {3, 0.995, 1000000010.138869937481311L, 15},
        {3, 0.999, 1000000012.160943173928427L, 15},
    };
    constexpr double ps[] = {0.001, 0.005, 0.01, 0.025, 0.05, 0.1,   0.25, 0.5,
                             0.75,  0.9,   0.95, 0.975, 0.99, 0.995, 0.999};
    for (const auto& r : rows) {
        int row = 0;
        for (int i = 0; i < 15; ++i)
            if (ps[i] == r.p) row = 4 + i;
        ASSERT_NE(row, 0);
        const int col = 2 + 3 * r.model;
        SCOPED_TRACE(models[r.model]->ClassName() + std::string(" ") + std::to_string(r.model) + " at " +
                     std::to_string(r.p));
        EXPECT_TRUE(Sound(Read(t.Text(row, col), t.Text(row, col + 1), t.Text(row, col + 2)), r.x, r.held));
    }
    for (int i : {2, 3}) {
        const Shown s = Read(t.Text(3, 2 + 3 * i), t.Text(3, 3 + 3 * i), t.Text(3, 4 + 3 * i));
        EXPECT_EQ(s.value, i == 2 ? 0.0L : 1e9L) << s.text;
    }
}

// Numbers typed that no double holds: the calculators compute at the double
// nearest, whose result moves from that of the number typed by the slope
// times the rounding.  They show no digit that move reaches (mpmath at the
// number typed, make_shown_digits_far_models.py's "typed" rows).  Before,
// F at 1000000000.001 (read 1000000000.0010000467) of the Gamma near 1e9
// showed "2.716995900376e-12" for 2.71655e-12, and the percentile at
// 0.9999999999999999 (read 1 - 1.11e-16) of the Normal "8.20953615160139"
// for 8.22208.
TEST(SoundFits, ShownResultsOfNumbersTypedHoldWhatTheEntryHolds) {
    const struct {
        int model;
        bool percentile;
        const char* typed;
        long double truth;
    } rows[] = {
        {3, false, "1000000000.001", 2.7165516671667904e-12L},
        {1, false, "1000000000.3", 0.61791142218895264L},
        {0, true, "0.9999999999999999", 8.2220822161304356L},
        {1, true, "0.9999999999999999", 1000000008.2220822L},
        {2, true, "0.9999999999999999", 45.225077373809516L},
        {3, true, "0.9999999999999999", 1000000045.2250774L},
    };
    for (const auto& r : rows) {
        const auto model = Model(r.model);
        SCOPED_TRACE(model->ClassName() + std::string(" ") + std::to_string(r.model) + " at " + r.typed);
        std::string m, k, e;
        if (r.percentile) {
            const CalcResult c = PercentileForP(*model, r.typed, " ", " ");
            ASSERT_EQ(c.status, CalcStatus::Done);
            EXPECT_GT(c.entryDigits, 0);
            PercentileParts(*model, c.p, c.value, m, k, e,
                            std::min(PercentileDigitsAt(*model, c.p, c.value), c.entryDigits));
        } else {
            const CalcResult c = ProbabilityForX(*model, r.typed, " ", " ", SupportCalculatorBounds(*model));
            ASSERT_EQ(c.status, CalcStatus::Done);
            EXPECT_GT(c.entryDigits, 0);
            ProbabilityParts(*model, c.value, m, k, e, c.entryDigits);
        }
        EXPECT_TRUE(Sound(Read(m, k, e), r.truth, 15));
    }
}
