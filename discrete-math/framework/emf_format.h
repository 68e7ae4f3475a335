#pragma once
// Enhanced metafiles in the public EMF record layout: a record builder (the header, objects, state,
// lines, polygons, rectangles, ellipses, texts and 32-bit bitmaps), the check every metafile passes
// before it is played or stored, and the wrapping of a bitmap as a one-record metafile.

#include "framework/picture_items.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace kest {

namespace Emr {
inline constexpr uint32_t Header = 1;
inline constexpr uint32_t Polygon = 3;
inline constexpr uint32_t Polyline = 4;
inline constexpr uint32_t PolylineTo = 6;
inline constexpr uint32_t PolyPolygon = 8;
inline constexpr uint32_t SetWindowExtEx = 9;
inline constexpr uint32_t SetWindowOrgEx = 10;
inline constexpr uint32_t SetViewportExtEx = 11;
inline constexpr uint32_t SetViewportOrgEx = 12;
inline constexpr uint32_t SetBrushOrgEx = 13;
inline constexpr uint32_t Eof = 14;
inline constexpr uint32_t SetMapMode = 17;
inline constexpr uint32_t SetBkMode = 18;
inline constexpr uint32_t SetPolyFillMode = 19;
inline constexpr uint32_t SetStretchBltMode = 21;
inline constexpr uint32_t SetTextAlign = 22;
inline constexpr uint32_t SetTextColor = 24;
inline constexpr uint32_t SetBkColor = 25;
inline constexpr uint32_t MoveToEx = 27;
inline constexpr uint32_t IntersectClipRect = 30;
inline constexpr uint32_t SaveDC = 33;
inline constexpr uint32_t RestoreDC = 34;
inline constexpr uint32_t SelectObject = 37;
inline constexpr uint32_t CreatePen = 38;
inline constexpr uint32_t CreateBrushIndirect = 39;
inline constexpr uint32_t DeleteObject = 40;
inline constexpr uint32_t Ellipse = 42;
inline constexpr uint32_t Rectangle = 43;
inline constexpr uint32_t LineTo = 54;
inline constexpr uint32_t SetMiterLimit = 58;
inline constexpr uint32_t Comment = 70;
inline constexpr uint32_t StretchDIBits = 81;
inline constexpr uint32_t ExtCreateFontIndirectW = 82;
inline constexpr uint32_t ExtTextOutW = 84;
inline constexpr uint32_t Polygon16 = 86;
inline constexpr uint32_t Polyline16 = 87;
inline constexpr uint32_t PolylineTo16 = 89;
inline constexpr uint32_t PolyPolygon16 = 91;
inline constexpr uint32_t SetIcmMode = 98;
} // namespace Emr

// Stock objects: a handle with the high bit set.
inline constexpr uint32_t StockObject = 0x80000000u;
inline constexpr uint32_t StockNullBrush = StockObject | 5;
inline constexpr uint32_t StockNullPen = StockObject | 8;
inline constexpr int EmfHeaderSize = 108;
inline constexpr uint32_t EmfSignature = 0x464D4520u; // " EMF"

struct TEmfPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Builds a metafile record by record. Handles 1..n are the caller's; nHandles counts them plus one.
class EmfBuilder {
public:
    // The frame in 0.01 mm; the description as UTF-16LE; the reference device in pixels and millimetres.
    EmfBuilder(const TEmfFrame &frame, const QString &description, int32_t devicePxW, int32_t devicePxH,
               int32_t deviceMmW, int32_t deviceMmH);

    void Record(uint32_t type, const QByteArray &payload);
    void Simple(uint32_t type, std::span<const uint32_t> values);
    void Simple(uint32_t type, std::initializer_list<uint32_t> values) { Simple(type, std::span(values.begin(), values.size())); }
    void CreatePen(uint32_t handle, uint32_t style, int32_t width, uint32_t colour);
    void CreateBrush(uint32_t handle, uint32_t style, uint32_t colour);
    // LOGFONTW: height, escapement (tenths), weight, italic, underline, strike-out, face.
    void CreateFont(uint32_t handle, int32_t height, int32_t escapement, int32_t weight, bool italic, bool underline,
                    bool strikeOut, const QString &face);
    // A polyline, polygon or polypolygon: 16-bit points when every point fits, else the 32-bit form.
    void Poly(uint32_t type16, uint32_t type32, std::span<const TEmfPoint> points);
    void PolyPolygon(const std::vector<std::vector<TEmfPoint>> &polygons);
    void Box(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A text at its reference point with the advances of its characters.
    void TextOut(int32_t x, int32_t y, const QString &text, std::span<const int32_t> advances);
    // A 32-bit top-down bitmap (pixels 0xAARRGGBB, w x h) stretched to the destination rectangle.
    void StretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                       std::span<const uint32_t> pixels);
    // Closes with EOF and fills the header's counts and bounds.
    QByteArray Finish(uint16_t handles);

private:
    void include(int32_t x, int32_t y);
    QByteArray data_;
    uint32_t records_ = 1;
    bool hasBounds_ = false;
    int32_t bounds_[4] = {0, 0, -1, -1};
};

// Bounds of the values a metafile may hand to the player: a font's height (either sign), its escapement
// and orientation (tenths of a degree, either sign), the points of one record, the polygons of one
// record and the characters of one text.
inline constexpr int64_t MaxEmfFontHeight = 65536;
inline constexpr int64_t MaxEmfAngle = 3600;
inline constexpr uint64_t MaxEmfPoints = 1u << 20;
inline constexpr uint64_t MaxEmfPolygons = 1u << 16;
inline constexpr uint64_t MaxEmfChars = 1u << 16;

// What the check found. ok: the structure holds (type 1, " EMF", nBytes within the data, every record
// size at least 8, a multiple of 4 and inside the bytes, counts within their records, handles below
// nHandles, at most 64 MiB, EOF last). unsupported: a record the player does not play, or one whose
// values lie beyond the bounds above; unsupportedType: the first such record's type.
struct TEmfCheck {
    bool ok = false;
    QString error;
    bool unsupported = false;
    uint32_t unsupportedType = 0;
    TEmfFrame frame;
    TEmfFrame bounds;
    int32_t devicePxW = 0;
    int32_t devicePxH = 0;
    int32_t deviceMmW = 0;
    int32_t deviceMmH = 0;
    uint32_t records = 0;
    uint16_t handles = 0;
    QString description;
    std::vector<uint32_t> types;
};
TEmfCheck CheckEmf(const QByteArray &bytes);
// Whether the player plays (or knowingly skips) a record type.
bool EmfRecordPlayed(uint32_t type);
// "EMR_NAME (n)" of a record type.
QString EmfRecordName(uint32_t type);

// A bitmap (0xAARRGGBB, top-down) as a one-record STRETCHDIBITS metafile whose frame gives its pixel
// size on the screen measured.
QByteArray WrapBitmapAsEmf(int32_t w, int32_t h, std::span<const uint32_t> pixels, const TScreenMeasures &screen);

} // namespace kest
