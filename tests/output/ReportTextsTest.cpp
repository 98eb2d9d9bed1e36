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

TEST(TextComposer, LabelsNumbersAndLineEnds) {
    struct Case {
        double x;
        const char* text;
    } reals[] = {
        {1.5, "1.500000"},       {-123.456, "-123.456000"}, {999999.0, "999999.000000"},
        {1e6, "1.000000e+06"},   {-2.5e7, "-2.500000e+07"}, {1e-6, "1.000000e-06"},
        {1.5e-6, "0.000002"},    {0.0, "0.000000"},         {1.1e99, "infinity"},
        {-1.1e99, "- infinity"}, {1e300, "infinity"},       {-3e-7, "-3.000000e-07"},
    };
    for (const Case& c : reals)
        EXPECT_EQ(TextComposer::RealText(c.x), c.text) << c.x;
    EXPECT_EQ(TextComposer::WholeText(2147483645), "2147483645");
    EXPECT_EQ(TextComposer::WholeText(2147483646), "infinity");
    EXPECT_EQ(TextComposer::WholeText(-2147483646), "- infinity");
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
