#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "output/ChartPicture.h"
#include "output/ChartPrintLayout.h"

using namespace kv;

namespace {

// A PDF-like printer: no unprintable border.
PrinterGeometry Paper(double widthInches, double heightInches, double dpi) {
    PrinterGeometry g;
    g.pageWidth = std::round(widthInches * dpi);
    g.pageHeight = std::round(heightInches * dpi);
    g.dotsPerInchX = g.dotsPerInchY = dpi;
    return g;
}

// Values worked out by hand from the page sizes (Letter 8.5 x 11 in, A4
// 2480 x 3508 dots at 300 dpi), not by the code under test.
TEST(ChartPrintLayout, ReplacementIsTheLargestFourByThreePictureInsideTheMargins) {
    struct Case {
        const char* what;
        PrinterGeometry g;
        bool us;
        double margin, width, height;
    };
    const Case cases[] = {
        // 6.5 x 9 left by the margins; 0.75 x 6.5 = 4.875 fits under 9.
        {"US Letter portrait", Paper(8.5, 11, 600), true, 1.0, 6.5, 4.875},
        // 9 x 6.5 left; 0.75 x 9 = 6.75 > 6.5, so the width shrinks to 6.5 / 0.75.
        {"US Letter landscape", Paper(11, 8.5, 600), true, 1.0, 6.5 / 0.75, 6.5},
        // 2.5 cm margins on A4: 2480/300 - 2 x 0.984... = 6.29816..., height 0.75 of it.
        {"A4 metric", Paper(2480.0 / 300, 3508.0 / 300, 300), false, 0.984251968503937, 6.2981627296588,
         4.7236220472441},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPageLayout bad{-1, 1, 1, 1};
        const ChartPageLayout l = CheckedChartLayout(c.g, bad, c.us);
        EXPECT_DOUBLE_EQ(l.leftMargin, c.margin);
        EXPECT_DOUBLE_EQ(l.topMargin, c.margin);
        EXPECT_NEAR(l.width, c.width, 1e-12);
        EXPECT_NEAR(l.height, c.height, 1e-12);
        EXPECT_NEAR(l.width * 3, l.height * 4, 1e-9);
        EXPECT_TRUE(ChartLayoutFits(c.g, l));
    }
    // 2.5 cm is 0.984251968503937 in.
    EXPECT_NEAR(kChartMarginMetricInches * 2.54, 2.5, 1e-14);
}

TEST(ChartPrintLayout, FitTestUsesTheUnprintableBorder) {
    // Letter at 300 dpi with a quarter inch the printer cannot reach on every side.
    PrinterGeometry g = Paper(8.5, 11, 300);
    g.offsetX = g.offsetY = g.reserveX = g.reserveY = 75;
    struct Case {
        ChartPageLayout l;
        bool fits;
    };
    const Case cases[] = {
        {{1, 1, 6, 4.5}, true},
        {{0.25, 0.25, 8, 10.5}, true}, // exactly on the printable border: allowed
        {{0.2, 1, 6, 4.5}, false},     // left margin inside the border
        {{1, 0.2, 6, 4.5}, false},     // top margin inside the border
        {{1, 1, 7.25, 4.5}, true},     // 0.25 + 1 + 7.25 = 8.5: just fits across
        {{1, 1, 7.26, 4.5}, false},    // does not fit across
        {{1, 1, 6, 9.76}, false},      // does not fit down
        {{-0.1, 1, 6, 4.5}, false},    // negative margin
        {{NAN, 1, 6, 4.5}, false},     // damaged stored layout
        {{1, 1, INFINITY, 4.5}, false},
        {{0, 0, 0, 0}, false}, // never set: an empty picture
        {{1, 1, 6, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l.leftMargin * 1000 + c.l.width);
        EXPECT_EQ(ChartLayoutFits(g, c.l), c.fits);
        const ChartPageLayout kept = CheckedChartLayout(g, c.l, true);
        if (c.fits) {
            EXPECT_EQ(kept.leftMargin, c.l.leftMargin);
            EXPECT_EQ(kept.width, c.l.width);
            EXPECT_EQ(kept.height, c.l.height);
        } else {
            EXPECT_EQ(kept.leftMargin, 1.0);
        }
    }
    // A printer that reports no resolution fits nothing and gives an empty picture.
    PrinterGeometry none = g;
    none.dotsPerInchX = 0;
    EXPECT_FALSE(ChartLayoutFits(none, {1, 1, 1, 1}));
    const ChartPageLayout empty = DefaultChartLayout(none, true);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    // A page smaller than the two margins leaves nothing, never a negative size.
    const ChartPageLayout tiny = DefaultChartLayout(Paper(1.5, 1.5, 300), true);
    EXPECT_EQ(tiny.width, 0);
    EXPECT_EQ(tiny.height, 0);
}

TEST(ChartPrintLayout, DeviceRectangleRoundsEachEdgeUpAndTakesTheOffset) {
    PrinterGeometry g = Paper(8.5, 11, 600);
    DeviceRect r = ChartDeviceRect(g, {1, 1, 6.5, 4.875});
    EXPECT_EQ(r.left, 600);
    EXPECT_EQ(r.top, 600);
    EXPECT_EQ(r.right, 4500);  // 600 x 7.5
    EXPECT_EQ(r.bottom, 3525); // 600 x 5.875
    g = Paper(8.5, 11, 300);
    g.offsetX = 75;
    g.offsetY = 50;
    r = ChartDeviceRect(g, {1.001, 2, 3.0001, 1.5});
    EXPECT_EQ(r.left, 301 - 75);   // ceil(300.3)
    EXPECT_EQ(r.right, 1201 - 75); // ceil(1200.33)
    EXPECT_EQ(r.top, 600 - 50);
    EXPECT_EQ(r.bottom, 1050 - 50);
}

TEST(ChartPicture, SizeIsTheChartControlsDialogUnits) {
    // 420 x 332 dialog units: x = units x width / 4, y = units x height / 8.
    EXPECT_EQ(ChartPictureSize(7, 16).width, 735);
    EXPECT_EQ(ChartPictureSize(7, 16).height, 664);
    EXPECT_EQ(ChartPictureSize(6, 13).width, 630);
    EXPECT_EQ(ChartPictureSize(6, 13).height, 540); // 539.5 rounds up
    for (double bad : {0.0, -3.0, double(NAN), double(INFINITY), 1e9}) {
        EXPECT_EQ(ChartPictureSize(bad, 16).width, 0);
        EXPECT_EQ(ChartPictureSize(7, bad).height, 0);
    }
}

// Readers of the metafile's little-endian fields, by the published layout.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) {
    return b.at(at) | (b.at(at + 1) << 8);
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(U32(b, at));
}

TEST(ChartPicture, MetafileHoldsTheBitmapInAWellFormedRecordList) {
    // 3 x 2 pixels: top row red, green, blue; bottom row white, black, grey.
    const uint32_t px[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    const std::vector<uint8_t> wmf = MetafileWithBitmap(3, 2, px, 6, 96);
    ASSERT_FALSE(wmf.empty());

    // Placeable header: key, frame 0,0 - 3,2, 96 units an inch, checksum of its first 10 words.
    EXPECT_EQ(U32(wmf, 0), 0x9AC6CDD7u);
    EXPECT_EQ(U16(wmf, 6), 0u);
    EXPECT_EQ(U16(wmf, 10), 3u);
    EXPECT_EQ(U16(wmf, 12), 2u);
    EXPECT_EQ(U16(wmf, 14), 96u);
    uint32_t sum = 0;
    for (size_t w = 0; w < 10; ++w)
        sum ^= U16(wmf, 2 * w);
    EXPECT_EQ(U16(wmf, 20), sum);

    // Metafile header: memory metafile, 9 words, version 3.0, size in words.
    const size_t h = 22;
    EXPECT_EQ(U16(wmf, h), 1u);
    EXPECT_EQ(U16(wmf, h + 2), 9u);
    EXPECT_EQ(U16(wmf, h + 4), 0x0300u);
    EXPECT_EQ(22 + 2 * size_t(U32(wmf, h + 6)), wmf.size());
    const uint32_t maxRecord = U32(wmf, h + 12);

    // Walk the records up to the end record; find the stretched bitmap.
    size_t at = h + 18, dib = 0;
    uint32_t largest = 0;
    bool ended = false;
    while (at < wmf.size()) {
        const uint32_t words = U32(wmf, at);
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        const uint32_t fn = U16(wmf, at + 4);
        if (fn == 0x0F43) {
            EXPECT_EQ(U32(wmf, at + 6), 0x00CC0020u); // copy the source
            EXPECT_EQ(U16(wmf, at + 12), 2u);         // source height
            EXPECT_EQ(U16(wmf, at + 14), 3u);         // source width
            EXPECT_EQ(U16(wmf, at + 20), 2u);         // destination height
            EXPECT_EQ(U16(wmf, at + 22), 3u);         // destination width
            dib = at + 28;
        }
        if (fn == 0) {
            EXPECT_EQ(words, 3u);
            EXPECT_EQ(at + 6, wmf.size());
            ended = true;
        }
        at += 2 * size_t(words);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(largest, maxRecord);
    ASSERT_NE(dib, 0u);
    EXPECT_EQ(U32(wmf, dib), 40u);
    EXPECT_EQ(I32(wmf, dib + 4), 3);
    EXPECT_EQ(I32(wmf, dib + 8), 2);
    EXPECT_EQ(U16(wmf, dib + 14), 24u);
    EXPECT_EQ(U32(wmf, dib + 16), 0u);
    EXPECT_EQ(I32(wmf, dib + 24), 3780); // 96 dpi in dots a metre
    // Rows from the bottom, blue-green-red, each padded to 12 bytes.
    const uint8_t expected[] = {255, 255, 255, 0, 0,   0, 128, 128, 128, 0, 0, 0,
                                0,   0,   255, 0, 255, 0, 255, 0,   0,   0, 0, 0};
    ASSERT_GE(wmf.size(), dib + 40 + sizeof expected);
    EXPECT_EQ(std::memcmp(wmf.data() + dib + 40, expected, sizeof expected), 0);
}

TEST(ChartPicture, MetafileRefusesWhatItCannotHold) {
    const std::vector<uint32_t> px(4, 0);
    EXPECT_TRUE(MetafileWithBitmap(0, 2, px.data(), px.size(), 96).empty());
    EXPECT_TRUE(MetafileWithBitmap(2, -1, px.data(), px.size(), 96).empty());
    EXPECT_TRUE(MetafileWithBitmap(3, 2, px.data(), px.size(), 96).empty()); // too few pixels
    EXPECT_TRUE(MetafileWithBitmap(2, 2, nullptr, 4, 96).empty());
    EXPECT_TRUE(MetafileWithBitmap(40000, 1, px.data(), 40000, 96).empty());
    EXPECT_TRUE(MetafileWithBitmap(2, 2, px.data(), px.size(), NAN).empty());
    EXPECT_TRUE(MetafileWithBitmap(2, 2, px.data(), px.size(), 0).empty());
    EXPECT_FALSE(MetafileWithBitmap(2, 2, px.data(), px.size(), 96).empty());
}

} // namespace
