#pragma once
// The chart as a picture for the clipboard or a file.
//
// Its size is the chart control's in the chart windows: 420 x 332 dialog
// units, i.e. 420/4 average character widths across and 332/8 character
// heights down of the dialog font.
//
// A picture file is a Windows metafile (placeable, 16-bit) that holds the
// picture as one device-independent bitmap stretched over the metafile's
// frame: any program that reads metafiles shows it at its size in inches.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr int kChartPictureDluWidth = 420;
constexpr int kChartPictureDluHeight = 332;

struct PictureSize {
    int width = 0, height = 0; // pixels
};

// The picture's size in pixels for a dialog font with this average character
// width and height (pixels), rounded to the nearest pixel; 0 x 0 when either
// is not a positive finite number.
PictureSize ChartPictureSize(double averageCharWidth, double charHeight);

// A metafile of width x height pixels (0xAARRGGBB, rows from the top, alpha
// ignored) shown at dotsPerInch.  Empty when the sizes are not positive,
// when the picture has more than 32,767 pixels on a side (the metafile's
// coordinates are 16-bit), when pixels holds fewer than width x height
// values or when dotsPerInch is not a positive finite number.
std::vector<uint8_t> MetafileWithBitmap(int width, int height, const uint32_t* pixels, size_t pixelCount,
                                        double dotsPerInch);

} // namespace kv
