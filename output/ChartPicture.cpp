/*
 * Works out a chart picture's pixel size from font metrics, and wraps an array of pixels as a
 * placeable Windows metafile held in memory. The metafile carries one 24-bit bitmap, stretched
 * over a frame of the same size. Record sizes are computed first, because the headers state them
 * ahead of the data. The bytes then go out strictly in file order through a small append-only
 * writer. Unusable input gives an empty result.
 */
#include "output/ChartPicture.h"

#include <cmath>

namespace kv {
namespace {

// Largest value of a signed 16-bit word, the form in which the records hold width and height.
constexpr int kMaxSide = 32767;

// Appends numbers low byte first whatever the machine's byte order: 0x00CC0020 becomes 20 00 CC
// 00.
class Bytes {
public:
    void U16(uint32_t v) {
        b_.push_back(static_cast<uint8_t>(v & 0xFF));
        b_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I16(int v) { U16(static_cast<uint32_t>(v) & 0xFFFF); }
    void I32(int v) { U32(static_cast<uint32_t>(v)); }
    void U8(uint32_t v) { b_.push_back(static_cast<uint8_t>(v & 0xFF)); }
    size_t Size() const { return b_.size(); }
    std::vector<uint8_t>& Vec() { return b_; }

private:
    std::vector<uint8_t> b_;
};

} // namespace

// Dialog units scale with the font: 4 across make one average character width, 8 down one
// character height. With a width of 6, each unit across is 1.5 pixels.
PictureSize ChartPictureSize(double averageCharWidth, double charHeight) {
    if (!std::isfinite(averageCharWidth) || !std::isfinite(charHeight) || averageCharWidth <= 0 ||
        charHeight <= 0)
        return {};
    const double w = std::round(kChartPictureDluWidth * averageCharWidth / 4.0);
    const double h = std::round(kChartPictureDluHeight * charHeight / 8.0);
    // Checked while still double, since converting a value beyond int's range is undefined.
    if (w > kMaxSide || h > kMaxSide) return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

std::vector<uint8_t> MetafileWithBitmap(int width, int height, const uint32_t* pixels, size_t pixelCount,
                                        double dotsPerInch) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !pixels) return {};
    // Pixels beyond width * height are ignored; fewer would be read past their end.
    if (pixelCount < static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
    if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0 || dotsPerInch > 65535) return {};

    // A width of 5 gives 15 bytes, padded to 16.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4; // 24-bit rows padded to 4 bytes
    const size_t imageBytes = rowBytes * static_cast<size_t>(height);
    const size_t dibBytes = 40 + imageBytes;
    // Record sizes are counted in 16-bit words.
    const size_t stretchWords = (28 + dibBytes + 1) / 2;
    constexpr size_t kHeaderWords = 9;
    constexpr size_t kSmallRecords = 5 + 5 + 4 + 3; // window origin, extent, map mode, end
    // Leaves out the 22-byte placeable header, which the metafile's own size does not count.
    const size_t totalWords = kHeaderWords + kSmallRecords + stretchWords;
    if (totalWords > 0xFFFFFFFFu) return {};

    Bytes out;
    // Placeable header: key, handle, frame (logical units), units per inch, reserved, checksum.
    const uint32_t inch = static_cast<uint32_t>(std::lround(dotsPerInch));
    const uint16_t words[10] = {0xCDD7,
                                0x9AC6,
                                0,
                                0,
                                0,
                                static_cast<uint16_t>(width),
                                static_cast<uint16_t>(height),
                                static_cast<uint16_t>(inch),
                                0,
                                0};
    uint16_t checksum = 0;
    // The checksum is the XOR of these ten words, so a changed field needs no other edit.
    for (uint16_t w : words) {
        out.U16(w);
        checksum = static_cast<uint16_t>(checksum ^ w);
    }
    out.U16(checksum);

    // Metafile header: in memory, 9 words, version 3.0, size, no objects, largest record.
    out.U16(1);
    out.U16(kHeaderWords);
    out.U16(0x0300);
    out.U32(static_cast<uint32_t>(totalWords));
    out.U16(0);
    out.U32(static_cast<uint32_t>(stretchWords));
    out.U16(0);

    // Map mode anisotropic, window origin (0, 0) and extent = the picture.
    out.U32(4);
    out.U16(0x0103);
    out.U16(8);
    out.U32(5);
    out.U16(0x020B);
    out.I16(0);
    out.I16(0);
    out.U32(5);
    out.U16(0x020C);
    // Record parameters run in reverse, so height comes before width and y before x.
    out.I16(height);
    out.I16(width);

    // The bitmap stretched over the frame (copying the source as it is).
    out.U32(static_cast<uint32_t>(stretchWords));
    out.U16(0x0F43);
    out.U32(0x00CC0020);
    out.U16(0); // colours are RGB values
    // Source height, width, y and x, then the same four for the destination.
    out.I16(height);
    out.I16(width);
    out.I16(0);
    out.I16(0);
    out.I16(height);
    out.I16(width);
    out.I16(0);
    out.I16(0);
    // Bitmap header: 24 bits a pixel, uncompressed, rows from the bottom.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    out.U32(40);
    out.I32(width);
    out.I32(height);
    out.U16(1);
    out.U16(24);
    out.U32(0);
    out.U32(static_cast<uint32_t>(imageBytes));
    out.I32(dotsPerMetre);
    out.I32(dotsPerMetre);
    out.U32(0);
    out.U32(0);
    // A positive bitmap height means the bottom row is stored first, while the pixels start at the
    // top row.
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // Blue is in the low byte here, unlike ChartRgb, which keeps red there.
            const uint32_t p = row[x];
            out.U8(p);       // blue
            out.U8(p >> 8);  // green
            out.U8(p >> 16); // red
        }
        for (size_t pad = static_cast<size_t>(width) * 3; pad < rowBytes; ++pad)
            out.U8(0);
    }
    if (out.Size() % 2) out.U8(0);

    out.U32(3);
    out.U16(0x0000);
    return std::move(out.Vec());
}

} // namespace kv
