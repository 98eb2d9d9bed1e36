// The help pages of the distribution-function differences say which
// empirical probability each number is measured against: the plotted points
// against (j + 1)/n, the legend's mean difference against the midpoint rule
// (j + 0.5)/n that the model's evaluation used.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Model.h"
#include "core/ModelFactory.h"
#include "datatools/DistributionDifferences.h"
#include "fitting/DistributionComparisons.h"
#include "tests/support/ReportTestKit.h"

using namespace kv;

namespace {

std::string Page(int id) {
    std::ifstream in(KV_SOURCE_DIR "/help/topics/" + std::to_string(id) + ".md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(DifferencesHelp, PagesNameTheRulesOfThePointsAndOfTheLegend) {
    // The points of the comparison and evaluation plots: every tied member counts.
    uCSample s = reporttest::MakeSample({1, 2, 2, 3, 4, 5, 6, 7, 8, 9}, "ties", 0);
    auto model = reporttest::KnownModel(FamilyCode::Poisson, {4.0});
    uCModel* models[] = {model.get()};
    const DFDifferences d = ComputeDFDifferences(models, s, EmpiricalRule::Upper);
    ASSERT_GE(d.p.size(), 2u);
    EXPECT_DOUBLE_EQ(d.p[0], 0.1);
    EXPECT_DOUBLE_EQ(d.p[1], 0.3);
    for (int id : {3202, 3210}) {
        const std::string page = Page(id);
        ASSERT_FALSE(page.empty()) << id;
        EXPECT_NE(page.find("(*j* + 1)/*n*"), std::string::npos) << id;
        EXPECT_NE(page.find("(*j* + 0.5)/*n*"), std::string::npos)
            << id << " says nothing of the legend's rule";
    }
}
