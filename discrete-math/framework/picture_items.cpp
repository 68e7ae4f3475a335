/*
 * Stores pasted pictures in a document, keeps their ids in order and converts between metafile
 * units and pixels. Writing and reading mirror each other field by field, so a layout change has
 * to be made in both. A paste takes the natural size of the frame first and then shrinks it to the
 * room at hand. All conversions share one fallback resolution for screens that report no size.
 */
#include "framework/picture_items.h"

#include "framework/binary_io.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kest {

namespace {

// Hundredths of a millimetre per inch, and the dots per inch a screen without a size is taken to have.
constexpr int64_t HundredthsPerInch = 2540;
constexpr int64_t FallbackDpi = 96;

// Pixels for a length in 0.01 mm along one axis: res / (mm * 100), or 96 dpi without a size.
int64_t PixelsFor(int64_t hundredths, int32_t res, int32_t mm)
{
    if (mm <= 0 || res <= 0)
        return hundredths * FallbackDpi / HundredthsPerInch;
    // Integer division drops the fraction: 2540 units on a 1920 pixel, 480 mm screen give 2540 *
    // 1920 / 48000 = 101 pixels.
    return hundredths * res / (int64_t(mm) * 100);
}

// Hundredths of a millimetre per pixel along one axis.
long double HundredthsPerPixel(int32_t res, int32_t mm)
{
    if (mm <= 0 || res <= 0)
        return (long double)HundredthsPerInch / FallbackDpi;
    return 100.0L * mm / res;
}

int32_t RoundClamped(long double v)
{
    const long double r = std::round(v);
    // Clamping has to come before the cast, since converting a floating value outside the int32
    // range is undefined.
    return int32_t(std::clamp<long double>(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

bool WritePictureBlock(ByteWriter &out, const TPictureList &list)
{
    // The count is stored negated in 16 bits, and the lowest value there is -32768.
    const int n = int(std::min<std::size_t>(list.size(), 32768));
    out.i16(int16_t(-n));
    for (int i = 0; i < n; ++i) {
        const TPictureItem &p = list[std::size_t(i)];
        for (long double v : {p.extent.a, p.extent.b, p.extent.c, p.extent.d})
            out.real80(v);
        out.u8(p.transparent ? 1 : 0);
        out.i32(p.link);
        out.zeros(PictureLinkRecordSize - 4);
        out.i32(int32_t(p.metafile.size()));
        out.bytes(p.metafile);
    }
    return out.ok();
}

std::optional<TPictureList> ReadPictureBlock(ByteReader &in)
{
    const int16_t stored = in.i16();
    if (!in.ok())
        return std::nullopt;
    const bool linked = stored < 0;
    // Widened to int first, so a stored -32768 gives 32768.
    const int count = std::abs(int(stored));
    TPictureList list;
    for (int i = 0; i < count; ++i) {
        TPictureItem p;
        p.extent.a = in.real80();
        p.extent.b = in.real80();
        p.extent.c = in.real80();
        p.extent.d = in.real80();
        p.transparent = in.u8() != 0;
        if (linked) {
            p.link = in.i32();
            in.skip(PictureLinkRecordSize - 4);
        }
        // Read as unsigned, a negative size becomes larger than the limit and is refused by the
        // same test, before any picture bytes are read.
        const uint32_t size = uint32_t(in.i32());
        if (!in.ok() || size > MaxPictureBytes || !in.fits(qint64(size)))
            return std::nullopt;
        p.metafile = in.bytes(qint64(size));
        if (!in.ok())
            return std::nullopt;
        // Ids are not in the block; the position supplies them, which leaves the list in ascending
        // id order.
        p.id = i;
        list.push_back(std::move(p));
    }
    return list;
}

int32_t NextPictureId(const TPictureList &list)
{
    // Looks only at the last picture, so the list must stay ascending by id. Deleting the last
    // picture frees its id for the next paste.
    return list.empty() ? 0 : list.back().id + 1;
}

bool DeletePicture(TPictureList &list, int32_t id)
{
    // With ids 0, 2, 3 a request for 1 removes the picture with id 2.
    const auto it = std::find_if(list.begin(), list.end(), [id](const TPictureItem &p) { return p.id >= id; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

std::optional<TPixelSize> NaturalPictureSize(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             const TScreenMeasures &screen)
{
    const int64_t fw = int64_t(right) - left;
    const int64_t fh = int64_t(bottom) - top;
    if (fw <= 0 || fh <= 0)
        return std::nullopt;
    const int64_t w = PixelsFor(fw, screen.horzRes, screen.horzSizeMm);
    const int64_t h = PixelsFor(fh, screen.vertRes, screen.vertSizeMm);
    // A tiny frame can truncate to no pixels: 10 units at 96 dpi give 960 / 2540 = 0, so nothing
    // is returned.
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int32_t>::max() || h > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return TPixelSize{int32_t(w), int32_t(h)};
}

TPixelSize FitPictureSize(TPixelSize size, int32_t roomW, int32_t roomH)
{
    if (roomW < size.w && size.w > 0) {
        size.h = RoundClamped((long double)roomW * size.h / size.w);
        size.w = roomW;
    }
    // Tests the height left by the first step. 400 x 200 in a room of 100 x 30 becomes 100 x 50,
    // then 60 x 30; this step only narrows the width, so it still fits.
    if (roomH < size.h && size.h > 0) {
        size.w = RoundClamped((long double)roomH * size.w / size.h);
        size.h = roomH;
    }
    return size;
}

TEmfFrame EmfFrameFor(int32_t clientW, int32_t clientH, const TScreenMeasures &screen, int scale)
{
    const long double kx = scale * HundredthsPerPixel(screen.horzRes, screen.horzSizeMm);
    const long double ky = scale * HundredthsPerPixel(screen.vertRes, screen.vertSizeMm);
    return {0, 0, RoundClamped(clientW * kx), RoundClamped(clientH * ky)};
}

} // namespace kest
