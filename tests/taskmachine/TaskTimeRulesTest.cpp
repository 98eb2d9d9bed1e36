// Task-time rules: the derivation of scale and shape over the three families
// and the percentile probabilities (published example values, and the mode
// and percentile of each derived model recomputed by Boost.Math), the list
// texts and thresholds, the model list operations, the model built from a
// record, the element window's command rows, and a stored selection put back
// into range on loading.

#include <gtest/gtest.h>

#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/triangular.hpp>
#include <boost/math/distributions/weibull.hpp>

#include <cmath>
#include <limits>

#include "app/ProjectElement.h"
#include "core/Model.h"
#include "core/ModelFactory.h"
#include "platform/Archive.h"
#include "taskmachine/TaskTimeRules.h"

using namespace kv;
namespace bm = boost::math;

namespace {

TaskTimeModelValues Values(int type, double a, double m, double x, double p) {
    TaskTimeModelValues v;
    v.m_nType = type;
    v.m_minimum = a;
    v.m_mostLikely = m;
    v.m_percentileValue = x;
    v.m_percentileProb = p;
    return v;
}

// The mode and the p-quantile of the derived model, by Boost.Math.
struct Recomputed {
    double mode, percentile;
};
Recomputed ByBoost(const TaskTimeModelValues& v, const TaskTimeDerivation& d) {
    const double a = v.m_minimum, p = v.m_percentileProb;
    switch (v.m_nType) {
    case TaskTimeType::Weibull: {
        const bm::weibull_distribution<double> w(d.shape, d.scale);
        return {a + bm::mode(w), a + bm::quantile(w, p)};
    }
    case TaskTimeType::Lognormal: {
        const bm::lognormal_distribution<double> l(d.scale, d.shape);
        return {a + bm::mode(l), a + bm::quantile(l, p)};
    }
    default: {
        const bm::triangular_distribution<double> t(a, v.m_mostLikely, d.scale);
        return {bm::mode(t), bm::quantile(t, p)};
    }
    }
}

} // namespace

// ---------------------------------------------------------------- derivation

TEST(TaskTimeDerivation, FamiliesAndProbabilitiesGiveBackTheirAssumptions) {
    struct Case {
        const char* what;
        TaskTimeModelValues v;
        double scale, shape, tol; // expected values where published (tol 0: none)
        int steps;                // -1: not checked
        double modeTol;           // of (most likely - minimum)
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        // The defaults: three Newton steps to the tolerance on g, then the
        // polish to the last bits (the scale and shape of mpmath, below).
        {"Weibull defaults", Values(0, 0, 300, 1000, 0.9), 584.2033311847421, 1.5516704096678282, 1e-9, 3,
         1e-12},
        {"Weibull 95th", Values(0, 0, 300, 1000, 0.95), nan, nan, 0, -1, 1e-12},
        {"Weibull 99th", Values(0, 0, 300, 1000, 0.99), nan, nan, 0, -1, 1e-12},
        {"Weibull shifted", Values(0, 40, 55, 90, 0.95), nan, nan, 0, -1, 1e-12},
        // A mode close to the minimum: the absolute test passed at shape
        // 1.000001 with a mode of 0.00043; the mode itself is now checked.
        {"Weibull mode near the minimum", Values(0, 0, 0.1, 1000, 0.9), nan, nan, 0, -1, 1e-9},
        {"Weibull mode near the minimum, shifted", Values(0, 10, 20, 1000, 0.9), nan, nan, 0, -1, 1e-10},
        // The shape lies 2.3e-9 above 1: the doubles near 1 are 2.2e-16
        // apart, a step of 1e-7 in the mode, so the mode is given back only
        // to a few times that.
        {"Weibull mode at 1e-9 of the range", Values(0, 0, 1e-6, 1000, 0.9), nan, nan, 0, -1, 1e-6},
        {"lognormal defaults", Values(1, 0, 300, 1000, 0.9), 6.1005314327239632, 0.62988011404374575, 1e-13,
         -1, 1e-12},
        {"lognormal 95th", Values(1, 0, 300, 1000, 0.95), nan, nan, 0, -1, 1e-12},
        {"lognormal 99th", Values(1, 0, 300, 1000, 0.99), nan, nan, 0, -1, 1e-12},
        {"triangular 90th", Values(2, 0, 300, 1000, 0.9), 1388.889, 0.0, 5e-4, -1, 1e-12},
        {"triangular 95th", Values(2, 0, 300, 1000, 0.95), nan, nan, 0, -1, 1e-12},
        {"triangular 99th", Values(2, 5, 6, 8, 0.99), nan, nan, 0, -1, 1e-12},
        {"triangular maximum", Values(2, 0, 300, 1000, 1.0), 1000.0, 0.0, 0.0, -1, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaskTimeDerivation d = DeriveTaskTime(c.v);
        ASSERT_TRUE(d.Ok()) << d.message.value;
        if (!std::isnan(c.scale)) {
            EXPECT_NEAR(d.scale, c.scale, c.tol);
            EXPECT_NEAR(d.shape, c.shape, c.tol);
        }
        if (c.steps >= 0) {
            EXPECT_EQ(d.steps, c.steps);
        }
        const Recomputed r = ByBoost(c.v, d);
        const double d1 = c.v.m_mostLikely - c.v.m_minimum, d2 = c.v.m_percentileValue - c.v.m_minimum;
        EXPECT_NEAR(r.mode, c.v.m_mostLikely, c.modeTol * d1);
        EXPECT_NEAR(r.percentile, c.v.m_percentileValue, 1e-12 * d2);
    }
    // With p = 1 the maximum is the percentile value itself.
    EXPECT_EQ(DeriveTaskTime(Values(2, 0, 300, 1000, 1.0)).scale, 1000.0);
    // The defaults are the documented numbers bit for bit: scale = d2 / L^(1/shape).
    const TaskTimeDerivation w = DeriveTaskTime(Values(0, 0, 300, 1000, 0.9));
    EXPECT_EQ(w.scale, 1000.0 / std::pow(std::log(10.0), 1.0 / w.shape));
}

// The scale and shape that solve the equations the three values define, and
// the model's quantiles at 0.001, 0.5 and 0.999, by mpmath at 40 digits
// (make_task_time_oracles.py beside this file).  The most likely value and
// the percentile come back to 1e-9 of themselves; the shape and the
// quantiles to 1e-9 where the shape lies away from 1 (close to 1 the
// doubles near the shape are coarse against s - 1: 1e-7 there).
TEST(TaskTimeDerivation, SolvedToThePrecisionShown) {
    struct Solved {
        double scale, shape;
        double quantiles[3];
    };
    struct Case {
        double a, m, x, p;
        Solved weibull, lognormal;
    };
    // clang-format off
    const Case cases[] = {
        {0, 300, 1000, 0.9, {584.2033311847421, 1.5516704096678282, {6.8124566930130068, 461.29774306516071, 2029.9661156320049}}, {6.1005314327239632, 0.62988011404374575, {63.691782766010887, 446.09477646266719, 3124.4305143468778}}},
        {0, 300, 1000, 0.95, {518.39055284592512, 1.669931026908206, {8.2852531718179675, 416.23543170042451, 1649.2056318463322}}, {6.0050022145117878, 0.54883489307403441, {74.364218884381532, 405.45188661238859, 2210.6227272168894}}},
        {0, 300, 1000, 0.99, {446.24121676560003, 1.892660676370516, {11.604175265362393, 367.67892963211341, 1238.9078400705888}}, {5.8937664670900647, 0.43587153202963785, {94.332160635609127, 362.76907220078133, 1395.0851847205324}}},
        {40, 55, 90, 0.95, {25.919527642296256, 1.669931026908206, {40.414262658590898, 60.811771585021226, 122.46028159231661}}, {3.0092699409577968, 0.54883489307403441, {43.718210944219077, 60.272594330619429, 150.53113636084447}}},
        {0, 0.1, 1000, 0.9, {434.3777167649269, 1.0002298244296411, {0.43528534013822185, 301.11304662088889, 2999.2428057890339}}, {3.7538732026778572, 2.460987260363593, {0.021255297206624636, 42.686094125144718, 85724.636731629418}}},
        {10, 20, 1000, 0.9, {437.57328408777324, 1.0215217945088493, {10.506370685428235, 315.65380517136824, 2912.0459481303921}}, {4.8516189327675927, 1.5965693971054146, {10.921132491253198, 137.9473604394286, 17782.174143097481}}},
        {-5, 2, 3, 0.99, {7.0502191864884057, 12.083758250242113, {-1.0193548451176441, 1.8395891870494161, 3.2729908549705862}}, {1.9490516592345472, 0.056049176436713634, {0.90527892233206138, 2.0220251492559252, 3.3499590527910377}}},
        {0, 999, 1000, 0.9, {999.00143432402496, 834.81335066884454, {990.76978653346557, 998.56293322790885, 1001.3168638121487}}, {6.9067553873911061, 0.00078021955410433976, {996.59485942269861, 999.00060813399515, 1001.4121642471734}}},
        {1e-3, 2.5e-3, 4e-2, 0.95, {0.014292591910141073, 1.0930130719925799, {0.0010257396905375087, 0.011220728856831452, 0.084757201926556478}}, {-5.1540762097043843, 1.1611261607463628, {0.0011596980388263986, 0.0067758132515804476, 0.20989435438463116}}},
        {1e6, 1.2e6, 9e6, 0.99, {1970719.311811592, 1.0900305695069463, {1003488.2505921118, 2407982.2528806152, 12604784.23542987}}, {13.377301272847461, 1.0822331667978429, {1022764.313195628, 1645190.7399071797, 19286125.624994535}}},
    };
    // clang-format on
    const double probabilities[3] = {0.001, 0.5, 0.999};
    for (const Case& c : cases) {
        for (const int type : {TaskTimeType::Weibull, TaskTimeType::Lognormal}) {
            const Solved& want = type == TaskTimeType::Weibull ? c.weibull : c.lognormal;
            const TaskTimeModelValues v = Values(type, c.a, c.m, c.x, c.p);
            SCOPED_TRACE(testing::Message()
                         << type << ": " << c.a << ", " << c.m << ", " << c.x << ", " << c.p);
            const TaskTimeDerivation d = DeriveTaskTime(v);
            ASSERT_TRUE(d.Ok());
            const double tol = type == TaskTimeType::Weibull && want.shape < 1.01 ? 1e-7 : 1e-9;
            EXPECT_NEAR(d.shape, want.shape, 1e-9 * want.shape);
            EXPECT_NEAR(d.scale, want.scale, tol * std::fabs(want.scale));
            const Recomputed r = ByBoost(v, d);
            EXPECT_NEAR(r.mode, c.m, 1e-9 * std::fabs(c.m));
            EXPECT_NEAR(r.percentile, c.x, 1e-9 * std::fabs(c.x));
            for (int i = 0; i < 3; ++i) {
                const double got =
                    type == TaskTimeType::Weibull
                        ? c.a + bm::quantile(bm::weibull_distribution<double>(d.shape, d.scale),
                                             probabilities[i])
                        : c.a + bm::quantile(bm::lognormal_distribution<double>(d.scale, d.shape),
                                             probabilities[i]);
                EXPECT_NEAR(got, want.quantiles[i], tol * std::fabs(want.quantiles[i])) << probabilities[i];
            }
        }
    }
}

// The triangular's maximum is solved from the distances to the minimum:
// with the most likely value 5 and the 90th, 95th or 99th percentile 10
// above a minimum of 0, 1e8, 1e9, -1e9 or 1e12 it is the double nearest the
// exact root (mpmath, make_task_time_oracles.py), and the model built from
// the record gives the typed percentile back (1e9 once derived 1e9 +
// 10.8333, whose 90th percentile was 1e9 + 8.3195; 1e12 was refused).
TEST(TaskTimeDerivation, TrueDigitsTriangularFarFromZero) {
    struct Case {
        double a, p, maximum;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0.9, 13.333333333333332},
        {0, 0.95, 12.064286518480202},
        {0, 0.99, 10.790453116064894},
        {1e8, 0.9, 100000013.33333333},
        {1e8, 0.95, 100000012.06428652},
        {1e8, 0.99, 100000010.79045312},
        {1e9, 0.9, 1000000013.3333334},
        {1e9, 0.95, 1000000012.0642865},
        {1e9, 0.99, 1000000010.7904531},
        {-1e9, 0.9, -999999986.6666666},
        {-1e9, 0.95, -999999987.9357135},
        {-1e9, 0.99, -999999989.2095469},
        {1e12, 0.9, 1000000000013.3334},
        {1e12, 0.95, 1000000000012.0643},
        {1e12, 0.99, 1000000000010.7904},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minimum " << c.a << ", p " << c.p);
        TaskTimeModelValues v = Values(TaskTimeType::Triangular, c.a, c.a + 5.0, c.a + 10.0, c.p);
        const TaskTimeDerivation d = DeriveTaskTime(v);
        ASSERT_TRUE(d.Ok()) << d.message.value;
        const double ulp = std::nextafter(std::fabs(c.maximum), HUGE_VAL) - std::fabs(c.maximum);
        EXPECT_NEAR(d.scale, c.maximum, ulp);
        v.m_scale = d.scale;
        v.m_shape = d.shape;
        const std::unique_ptr<uCModel> model = MakeModelFromRecord(v);
        ASSERT_TRUE(model);
        const double x = v.m_percentileValue;
        const double ulpX = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
        EXPECT_NEAR(model->Quantile(c.p), x, 2.0 * ulpX + 1e-13 * 10.0);
    }
}

TEST(TaskTimeDerivation, RefusedModels) {
    struct Case {
        const char* what;
        TaskTimeModelValues v;
        int message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        // A Weibull or lognormal model has no maximum (the preset of a new
        // model from a triangular "100th (max.) " once saved NaN here).
        {"Weibull p = 1", Values(0, 0, 300, 1000, 1.0), 50214},
        {"lognormal p = 1", Values(1, 0, 300, 1000, 1.0), 50214},
        // The mode lies so close to the minimum that no double above 1 is
        // the shape.
        {"Weibull mode at 1e-303 of the range", Values(0, 0, 1e-300, 1000, 0.9), 50214},
        {"values out of order", Values(0, 300, 300, 1000, 0.9), 50214},
        {"percentile below the mode", Values(2, 0, 300, 200, 0.9), 50214},
        {"infinite percentile value", Values(1, 0, 300, inf, 0.9), 50214},
        {"range beyond the doubles", Values(0, -1e308, 0, 1e308, 0.9), 50214},
        {"p = 0", Values(0, 0, 300, 1000, 0.0), 50214},
        {"triangular p above 1", Values(2, 0, 300, 1000, 1.5), 50214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaskTimeDerivation d = DeriveTaskTime(c.v);
        EXPECT_EQ(d.message.value, c.message);
        EXPECT_TRUE(std::isfinite(d.scale) && std::isfinite(d.shape));
    }
}

// ---------------------------------------------------------------- list texts and thresholds

TEST(TaskTimeList, EntriesThresholdsAndLabels) {
    EXPECT_STREQ(kPercentileEntries[0], " 90th        ");
    EXPECT_STREQ(kPercentileEntries[3], "100th (max.) ");
    EXPECT_EQ(PercentileEntryCount(TaskTimeType::Weibull), 3);
    EXPECT_EQ(PercentileEntryCount(TaskTimeType::Lognormal), 3);
    EXPECT_EQ(PercentileEntryCount(TaskTimeType::Triangular), 4);
    struct Row {
        double p;
        int entry;            // entry thresholds 0.925 / 0.975 / 0.995
        double presetTri;     // preset thresholds 0.93 / 0.97 / 0.995
        double presetWeibull; // the same, with no maximum
        const char* label;
    };
    const Row rows[] = {
        {0.9, 0, 0.9, 0.9, "90th percentile  "},       {0.924, 0, 0.9, 0.9, "92.4th percentile  "},
        {0.925, 1, 0.9, 0.9, "92.5th percentile  "},   {0.93, 1, 0.95, 0.95, "93th percentile  "},
        {0.95, 1, 0.95, 0.95, "95th percentile  "},    {0.97, 1, 0.99, 0.99, "97th percentile  "},
        {0.975, 2, 0.99, 0.99, "97.5th percentile  "}, {0.99, 2, 0.99, 0.99, "99th percentile  "},
        {0.995, 3, 1.0, 0.99, "99.5th percentile  "},  {1.0, 3, 1.0, 0.99, "100th percentile  "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p);
        EXPECT_EQ(PercentileEntryIndex(r.p), r.entry);
        EXPECT_EQ(PresetProbability(r.p, TaskTimeType::Triangular), r.presetTri);
        EXPECT_EQ(PresetProbability(r.p, TaskTimeType::Weibull), r.presetWeibull);
        EXPECT_EQ(PresetProbability(r.p, TaskTimeType::Lognormal), r.presetWeibull);
        EXPECT_EQ(PercentileRowLabel(r.p), r.label);
    }
    // Choosing Weibull or lognormal lowers p above 0.995 to 0.99.
    EXPECT_EQ(ProbabilityForType(TaskTimeType::Weibull, 1.0), 0.99);
    EXPECT_EQ(ProbabilityForType(TaskTimeType::Lognormal, 0.999), 0.99);
    EXPECT_EQ(ProbabilityForType(TaskTimeType::Weibull, 0.995), 0.995);
    EXPECT_EQ(ProbabilityForType(TaskTimeType::Triangular, 1.0), 1.0);

    // Strict bounds keep minimum < most likely < percentile value.
    const TaskTimeModelValues v = Values(0, 1, 3, 9, 0.9);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::Minimum, v).lower, -1.1e99);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::Minimum, v).upper, 3.0);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::MostLikely, v).lower, 1.0);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::MostLikely, v).upper, 9.0);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::Percentile, v).lower, 3.0);
    EXPECT_EQ(AssumptionRowBounds(AssumptionRow::Percentile, v).upper, 1.1e99);
    for (int row : {AssumptionRow::Minimum, AssumptionRow::MostLikely, AssumptionRow::Percentile}) {
        EXPECT_EQ(AssumptionRowBounds(row, v).lowerStrict, 1);
        EXPECT_EQ(AssumptionRowBounds(row, v).upperStrict, 1);
    }
}

// ---------------------------------------------------------------- the model list

namespace {

// An element of n records, record i holding minimum i (all distinct).
std::unique_ptr<CActivityElement> Element(int n, int selected) {
    auto e = std::make_unique<CActivityElement>();
    for (int i = 0; i < n; ++i) {
        // A scale and shape every type takes (a triangle's upper end above its mode).
        TaskTimeModelValues v = Values(i % 3, i, i + 1, i + 2, 0.9);
        v.m_scale = i + 3.0;
        v.m_shape = 1.5;
        AddModel(*e, v);
    }
    e->m_nSelectedModel = selected;
    return e;
}

} // namespace

TEST(TaskTimeList, DeletionDuplicatesAndNames) {
    struct Deletion {
        int count, selected;
        std::vector<int> indices;
        int left, selectedAfter;
        std::vector<double> minimaLeft;
    };
    const Deletion deletions[] = {
        {5, 3, {1, 3}, 3, 0, {0, 2, 4}}, // the current one goes: the first becomes current
        {5, 4, {1, 3}, 3, 2, {0, 2, 4}}, // lower ones go: it follows its model
        {5, 0, {1, 3}, 3, 0, {0, 2, 4}},     {3, 1, {0, 1, 2}, 0, -1, {}}, // none left
        {3, 1, {1}, 2, 0, {0, 2}},           {3, 2, {0}, 2, 1, {1, 2}},    {3, -1, {2}, 2, 0, {0, 1}},
        {3, 1, {2, 0, 7, -1}, 2, 1, {0, 1}}, // out of order or range: ignored
    };
    for (const Deletion& d : deletions) {
        auto eOwner = Element(d.count, d.selected);
        CActivityElement& e = *eOwner;
        e.m_bModified = 0;
        DeleteModels(e, d.indices);
        ASSERT_EQ(e.m_nChildCount, d.left);
        ASSERT_EQ(e.m_children.size(), size_t(d.left));
        EXPECT_EQ(e.m_nSelectedModel, d.selectedAfter);
        EXPECT_EQ(e.m_bModified, 1);
        for (int i = 0; i < d.left; ++i)
            EXPECT_EQ(e.m_children[size_t(i)]->m_minimum, d.minimaLeft[size_t(i)]);
    }

    // Duplicates of model 3 (index 2) among six: the texts for 0 to 4 copies.
    struct Dup {
        std::vector<int> copies;
        const char* text;
    };
    const Dup dups[] = {
        {{}, ""},
        {{0}, "model 1"},
        {{0, 1}, "models 1 and 2"},
        {{0, 1, 3}, "models 1, 2, and 4"},
        {{0, 1, 3, 4}, "models 1, 2, 4, and 5"},
    };
    for (const Dup& d : dups) {
        auto eOwner = Element(6, 0);
        CActivityElement& e = *eOwner;
        for (int c : d.copies)
            ReplaceModel(e, c, *e.m_children[2]);
        EXPECT_EQ(DuplicateModelsText(e, 2), d.text);
        EXPECT_EQ(FindDuplicateModels(e, 2), d.copies);
    }
    // Models that differ only in a derived value are no duplicates.
    auto eOwner = Element(2, 0);
    CActivityElement& e = *eOwner;
    TaskTimeModelValues other = *e.m_children[0];
    other.m_shape = std::nextafter(other.m_shape, 1.0);
    ReplaceModel(e, 1, other);
    EXPECT_TRUE(FindDuplicateModels(e, 0).empty());

    // Names, and adding that leaves the current model alone.
    auto nOwner = Element(3, 1);
    CActivityElement& n = *nOwner;
    EXPECT_EQ(ModelListText(n, 0), "1 - Weibull");
    EXPECT_EQ(ModelListText(n, 1), "2 - Lognormal");
    EXPECT_EQ(ModelListText(n, 2), "3 - Triangular");
    AddModel(n, Values(0, 1, 2, 3, 0.9));
    EXPECT_EQ(n.m_nChildCount, 4);
    EXPECT_EQ(n.m_nSelectedModel, 1);
    EXPECT_EQ(ModelListText(n, 3), "4 - Weibull");
}

TEST(TaskTimeList, NoToTheDuplicateQuestion) {
    // Created: the new model goes; the current model follows the rule.
    auto eOwner = Element(3, 2);
    CActivityElement& e = *eOwner;
    AddModel(e, *e.m_children[0]);
    EXPECT_EQ(UndoDuplicateModel(e, 3, true, {}), 2);
    EXPECT_EQ(e.m_nChildCount, 3);
    // Modified: the model gets its earlier values back and stays.
    const TaskTimeModelValues before = *e.m_children[1];
    ReplaceModel(e, 1, *e.m_children[0]);
    EXPECT_EQ(UndoDuplicateModel(e, 1, false, before), 1);
    ASSERT_EQ(e.m_nChildCount, 3);
    EXPECT_EQ(e.m_children[1]->m_minimum, before.m_minimum);
    EXPECT_EQ(e.m_children[1]->m_nType, before.m_nType);
    // The only model, created and refused: nothing left.
    auto oneOwner = Element(1, 0);
    CActivityElement& one = *oneOwner;
    EXPECT_EQ(UndoDuplicateModel(one, 0, true, {}), -1);
    EXPECT_EQ(one.m_nSelectedModel, -1);
}

TEST(TaskTimeList, ModelFromRecord) {
    struct Row {
        int type, code;
        double p0, p1, p2;
    };
    TaskTimeModelValues v = Values(0, 2.0, 5.0, 11.0, 0.9);
    v.m_scale = 7.5;
    v.m_shape = 1.25;
    const Row rows[] = {{0, FamilyCode::Weibull, 2.0, 7.5, 1.25},
                        {1, FamilyCode::Lognormal, 2.0, 7.5, 1.25},
                        {2, FamilyCode::Triangular, 2.0, 7.5, 5.0},
                        {7, FamilyCode::Triangular, 2.0, 7.5, 5.0}};
    for (const Row& r : rows) {
        v.m_nType = r.type;
        std::unique_ptr<uCModel> m = MakeModelFromRecord(v);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetFamilyCode(), r.code);
        int n = 0, status[kMaxParameters];
        double values[kMaxParameters];
        m->GetParameters(&n, status, values, 0);
        ASSERT_EQ(n, 3);
        EXPECT_EQ(values[0], r.p0);
        EXPECT_EQ(values[1], r.p1);
        EXPECT_EQ(values[2], r.p2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(status[i], kStatusKnown);
    }
    // The derived default Weibull as a model: its 90th percentile is 1000
    // (Boost.Math gives the same quantile for the same parameters).
    TaskTimeModelValues w = Values(0, 0, 300, 1000, 0.9);
    const TaskTimeDerivation d = DeriveTaskTime(w);
    w.m_scale = d.scale;
    w.m_shape = d.shape;
    const std::unique_ptr<uCModel> model = MakeModelFromRecord(w);
    EXPECT_NEAR(model->Quantile(0.9), bm::quantile(bm::weibull_distribution<double>(d.shape, d.scale), 0.9),
                1e-9);
}

// A record whose model its family refuses gives no model (the windows show
// none of it), and a record is refused for the reasons the entry refuses
// values; the derivation itself never keeps a record the check refuses.
TEST(TaskTimeList, RecordsTheFamiliesRefuseMakeNoModel) {
    struct Row {
        const char* what;
        TaskTimeModelValues v;
        bool model; // MakeModelFromRecord gives one
        bool sound; // TaskTimeRecordRefusal is empty
    };
    const auto with = [](TaskTimeModelValues v, double scale, double shape) {
        v.m_scale = scale;
        v.m_shape = shape;
        return v;
    };
    const Row rows[] = {
        {"Weibull", with(Values(0, 2.0, 5.0, 11.0, 0.9), 7.5, 1.25), true, true},
        {"Weibull of scale -5", with(Values(0, 2.0, 5.0, 11.0, 0.9), -5.0, 1.25), false, false},
        {"Weibull of shape 0", with(Values(0, 2.0, 5.0, 11.0, 0.9), 7.5, 0.0), false, false},
        {"lognormal of sigma 0", with(Values(1, 2.0, 5.0, 11.0, 0.95), 1.0, 0.0), false, false},
        {"triangle", with(Values(2, 1.0, 3.0, 10.0, 1.0), 10.0, 0.0), true, true},
        {"mode beyond the upper end: TRIA(1, 30, 10)", with(Values(2, 1.0, 30.0, 31.0, 0.9), 10.0, 0.0),
         false, false},
        {"upper end at the mode", with(Values(2, 1.0, 3.0, 10.0, 1.0), 3.0, 0.0), true, false},
        {"triangle 2e-310 wide", with(Values(2, 0.0, 1e-310, 2e-310, 1.0), 2e-310, 0.0), false, false},
        {"minimum at the mode", with(Values(0, 5.0, 5.0, 11.0, 0.9), 7.5, 1.25), true, false},
        {"probability 0.5", with(Values(0, 2.0, 5.0, 11.0, 0.5), 7.5, 1.25), true, false},
        {"Weibull with a maximum", with(Values(0, 2.0, 5.0, 11.0, 1.0), 7.5, 1.25), true, false},
        {"type 3", with(Values(3, 1.0, 3.0, 10.0, 1.0), 10.0, 0.0), true, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MakeModelFromRecord(r.v) != nullptr, r.model) << r.what;
        EXPECT_EQ(TaskTimeRecordRefusal(r.v).empty(), r.sound)
            << r.what << ": " << TaskTimeRecordRefusal(r.v);
    }
    // A triangle a few units of the last place wide is refused at entry too.
    EXPECT_EQ(DeriveTaskTime(Values(2, 0.0, 1e-310, 2e-310, 1.0)).message, kMsgModelRejected);
    EXPECT_EQ(DeriveTaskTime(Values(2, 0.0, 1e-310, 2e-310, 0.9)).message, kMsgModelRejected);
    // Every derivation the entry keeps is a sound record.
    for (int type : {0, 1, 2})
        for (double p : {0.9, 0.95, 0.99, 1.0}) {
            if (type != 2 && p == 1.0) continue;
            TaskTimeModelValues v = Values(type, 0.0, 300.0, 1000.0, p);
            const TaskTimeDerivation d = DeriveTaskTime(v);
            ASSERT_TRUE(d.Ok()) << type << " " << p;
            EXPECT_EQ(TaskTimeRecordRefusal(with(v, d.scale, d.shape)), "") << type << " " << p;
        }
}

// ---------------------------------------------------------------- the element window

TEST(TaskTimeWindow, CommandRows) {
    struct Row {
        int command, activity, page, hint;
        bool withoutModels, withModels, withoutDialog;
    };
    const Row rows[] = {
        {32802, 0, 0, 0, true, true, true},    {32774, 1, 0, 2, true, true, false},
        {32803, 2, 0, 2, false, true, false},  {32804, 0, 1, 0, true, true, true},
        {32805, 11, 1, 0, false, true, false}, {32806, 12, 1, 3, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        const TaskTimeCommandRow* row = TaskTimeCommandOf(r.command);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->activity, r.activity);
        EXPECT_EQ(row->page, r.page);
        EXPECT_EQ(row->hintAfter, r.hint);
        EXPECT_EQ(TaskTimeRowEnabled(*row, false, true), r.withoutModels);
        EXPECT_EQ(TaskTimeRowEnabled(*row, true, true), r.withModels);
        EXPECT_EQ(TaskTimeRowEnabled(*row, true, false), r.withoutDialog);
        if (row->button) {
            EXPECT_EQ(TaskTimeButtonOf(row->button), row);
        }
        if (row->activity) {
            EXPECT_EQ(TaskTimeActivityOf(row->activity), row);
        }
    }
    EXPECT_FALSE(TaskTimeCommandOf(32797));
    EXPECT_FALSE(TaskTimeButtonOf(0));
    EXPECT_EQ(TaskTimePageHelp(0), 2000);
    EXPECT_EQ(TaskTimePageHelp(1), 2100);
    for (const TaskTimeControlRow& c : kTaskTimeControls)
        EXPECT_EQ(LoadString(c.layout).size(), 15u) << c.id;
}

// A selection stored beyond the records names the last one (a damaged file
// was refused as a whole before); -1 stays none.
TEST(TaskTimeElement, StoredSelectionIsPutIntoRange) {
    for (auto [stored, expected] : {std::pair{7, 1}, std::pair{-1, -1}, std::pair{-5, -1}, std::pair{1, 1}}) {
        auto eOwner = Element(2, stored);
        CActivityElement& e = *eOwner;
        Archive out;
        e.Serialize(out);
        Archive in(out.Bytes());
        CActivityElement back;
        back.Serialize(in);
        EXPECT_EQ(back.m_nSelectedModel, expected) << stored;
        EXPECT_EQ(back.m_nChildCount, 2);
    }
    auto emptyOwner = Element(0, 3);
    CActivityElement& empty = *emptyOwner;
    Archive out;
    empty.Serialize(out);
    Archive in(out.Bytes());
    CActivityElement back;
    back.Serialize(in);
    EXPECT_EQ(back.m_nSelectedModel, -1);
}
