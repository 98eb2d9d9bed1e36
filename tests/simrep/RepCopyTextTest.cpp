// What Copy of a representation window gives: the representation's lines
// alone, without the empty margin cells and spacer rows of its layout.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "SimrepTestKit.h"
#include "core/ModelFactory.h"
#include "simrep/RepSinks.h"
#include "simrep/Representations.h"

using namespace kv;
using namespace kv::simreptest;

namespace {
namespace fc = FamilyCode;

struct Written {
    TableFixture f;
    ReportBlock whole{};
};

// The table a package writes for a model, and the block of the whole table.
void Write(int package, const RepModelData& m, Written& w) {
    auto rep = CreateRepresentation(package);
    ASSERT_EQ(rep->RepresentModel(m), RepResult::Built);
    rep->WriteToTable(w.f.rep);
    w.whole = {1, 1, w.f.table.Rows(), w.f.table.Cols()};
}
} // namespace

TEST(RepCopyText, EveryFormGivesTheLinesAlone) {
    RecordingNotifier quiet;
    Written w;
    Write(1, RepModelData(fc::Weibull, {0.0, 103.388814, 3.364584}, "1 - Weibull"), w);
    const ReportTable& t = w.f.table;
    const std::string line = "WEIB(103.388814, 3.364584, <stream>)";
    struct Case {
        const char* name;
        ReportBlock block;
        bool tabs;
        std::string want;
    } cases[] = {
        {"entire table", w.whole, true, "Arena Representation of Model 1 - Weibull\nUse:\n" + line},
        {"entire table aligned", w.whole, false, "Arena Representation of Model 1 - Weibull\nUse:\n" + line},
        {"label and line", {4, 1, t.Rows(), t.Cols()}, true, "Use:\n" + line},
        {"the line's column", {1, 3, t.Rows(), 3}, true, line},
        {"the line's column aligned", {1, 3, t.Rows(), 3}, false, line},
        {"spacer rows only", {1, 4, t.Rows(), t.Cols()}, true, ""},
        {"outside the table", {t.Rows() + 1, 1, t.Rows() + 5, 2}, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepresentationCopyText(t, c.block, c.tabs), c.want) << c.name;
}

// A tabbed representation keeps each caption beside its value: separated by
// a tab, or padded to one column; a setup block's rows keep their blanks.
TEST(RepCopyText, CaptionsAndValues) {
    // Row, column, text; row 9's first cells are empty.
    const std::tuple<int, int, const char*> cells[] = {
        {2, 2, "Title"},    {4, 2, "Use:"},          {5, 3, "Distribution"}, {5, 4, "Gamma"}, {6, 3, "Scale"},
        {6, 4, "2.000000"}, {8, 3, "   indented  "}, {9, 4, "0.5"},          {9, 6, "x"},
    };
    ReportTable t;
    for (const auto& [row, col, text] : cells)
        t.SetText(row, col, text);
    const ReportBlock all{1, 1, 10, 7};
    EXPECT_EQ(RepresentationCopyText(t, all, true),
              "Title\nUse:\nDistribution\tGamma\nScale\t2.000000\n   indented\n0.5\t\tx");
    EXPECT_EQ(RepresentationCopyText(t, all, false), "Title\nUse:\nDistribution Gamma\nScale" +
                                                         std::string(8, ' ') +
                                                         "2.000000\n   indented\n0.5  x");
    t.SetRowHidden(6);
    t.SetColHidden(4);
    EXPECT_EQ(RepresentationCopyText(t, all, true), "Title\nUse:\nDistribution\n   indented\nx");
}
