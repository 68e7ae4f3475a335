#pragma once
// Windows bitmap files: 24 bits per pixel, no compression (BI_RGB), rows bottom-up padded to four bytes.

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace kest {

// The whole file for a width x height picture; pixel(x, y) gives 0xRRGGBB with y counted from the top.
// Empty for a size of 0 or one too large for the file format's 32-bit sizes.
QByteArray BMPFileBytes(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)> &pixel);

} // namespace kest
