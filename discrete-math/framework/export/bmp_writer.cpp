/*
 * Builds a whole 24-bit bitmap file in one zero-filled buffer, writing the little-endian header
 * fields at fixed offsets and then asking the callback for each pixel, top row first.
 */
#include "framework/export/bmp_writer.h"

#include <QtEndian>

namespace kest {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int32_t PixelsPerMetre = 3780;   // 96 dpi

void Put16(QByteArray &b, int at, uint16_t v)
{
    qToLittleEndian(v, b.data() + at);
}

void Put32(QByteArray &b, int at, uint32_t v)
{
    qToLittleEndian(v, b.data() + at);
}

} // namespace

QByteArray BMPFileBytes(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)> &pixel)
{
    if (width <= 0 || height <= 0)
        return {};
    // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    const int64_t stride = (int64_t(width) * 3 + 3) / 4 * 4;
    const int64_t imageSize = stride * height;
    const int64_t fileSize = FileHeaderSize + InfoHeaderSize + imageSize;
    if (fileSize > 0x7FFFFFFF)
        return {};
    QByteArray b(qsizetype(fileSize), '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(fileSize));
    Put32(b, 10, FileHeaderSize + InfoHeaderSize);
    Put32(b, 14, InfoHeaderSize);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 30, 0);                      // BI_RGB
    Put32(b, 34, uint32_t(imageSize));
    Put32(b, 38, PixelsPerMetre);
    Put32(b, 42, PixelsPerMetre);
    char *rows = b.data() + FileHeaderSize + InfoHeaderSize;
    for (int32_t y = 0; y < height; ++y) {
        // A positive height in the header means that the bottom row is stored first, so y = 0 goes
        // to the last row. The padding bytes keep the zeros of the buffer's fill.
        char *row = rows + (height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = pixel(x, y);
            row[3 * x] = char(rgb & 0xFF);
            row[3 * x + 1] = char((rgb >> 8) & 0xFF);
            row[3 * x + 2] = char((rgb >> 16) & 0xFF);
        }
    }
    return b;
}

} // namespace kest
