// The preference texts every report builder reads, and the plain-text
// composer of the text reports.

#include <gtest/gtest.h>

#include "datatools/DataSummaryReport.h"
#include "fitting/FittingReports.h"
#include "output/ReportTexts.h"
#include "output/TextReport.h"

using namespace kv;

TEST(ReportTexts, DefaultsFollowTheDescriptor) {
    const ReportTexts summary = DefaultReportTexts(kDataSummaryLayout);
    ASSERT_EQ(summary.size(), 24u);
    EXPECT_EQ(summary[0], "DATAFULL_0_RT_SUMMARY");
    EXPECT_EQ(summary[14], "Lexis ratio (var./mean)");
    const ReportTexts list = DefaultReportTexts(kModelListLayout);
    ASSERT_EQ(list.size(), 57u);
    EXPECT_EQ(list[9], "Location");
    EXPECT_EQ(list[28], "Sample Size               ");
    EXPECT_EQ(list[46], "goodness-of-fit test at level %1");
    EXPECT_EQ(DefaultReportTexts(StringId{1}), ReportTexts{""});
}

// ------------------------------------------------------------ text composition

TEST(TextComposer, ShownDigitsLabelsNumbersAndLineEnds) {
    struct Case {
        double x;
        const char* text;
    } reals[] = {
        // The one rule of the tables' three cells, run together: five
        // decimals at least, the exponent form from 999,999 and below 0.001,
        // "infinity" only for the sentinels (1e300 read "infinity").
        {1.5, "1.50000"},
        {-123.456, "-123.45600"},
        {999999.0, "9.99999e5"},
        {1e6, "1.00000e6"},
        {-2.5e7, "-2.50000e7"},
        {1e-6, "1.00000e-6"},
        {1.5e-6, "1.50000e-6"},
        {0.0, "0.00000"},
        {1.1e99, "infinity"},
        {-1.1e99, "-infinity"},
        {1e300, "1.00000e300"},
        {-3e-7, "-3.00000e-7"},
        {1000000158.664155, "1.000000158664155e9"},
    };
    for (const Case& c : reals)
        EXPECT_EQ(TextComposer::RealText(c.x), c.text) << c.x;
    // A computed value with the digits it holds.
    EXPECT_EQ(TextComposer::RealText(47.99999999999999, kComputedValue), "48.00000");
    EXPECT_EQ(TextComposer::RealText(0.08318455922151269, kStatisticValue), "0.08318");
    EXPECT_EQ(TextComposer::WholeText(2147483645), "2,147,483,645");
    EXPECT_EQ(TextComposer::WholeText(2147483646), "infinity");
    EXPECT_EQ(TextComposer::WholeText(-2147483646), "-infinity");
    EXPECT_EQ(TextComposer::WholeText(-12), "-12");

    TextComposer t;
    t.AppendLine("Report");
    t.AppendText("Name: ", "rivers", 1);
    t.AppendReal("Mean = ", 591.184397, 0);
    t.AppendInteger("; n = ", 141, 1);
    t.AppendLong("Big: ", 3000000000L, 1);
    t.AppendText("no line end", "", 0);
    EXPECT_EQ(t.Text(),
              "Report\r\nName: rivers\r\nMean = 591.184397; n = 141\r\nBig: infinity\r\nno line end");
    t.Clear();
    t.NewLine();
    EXPECT_EQ(t.Text(), "\r\n");
}
