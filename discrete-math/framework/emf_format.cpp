/*
 * Writes and checks Windows enhanced metafiles held in byte arrays. EmfBuilder's constructor lays
 * down the header with zeros for what is not yet known; the drawing calls then append records to
 * the same buffer while widening one shared bounds box, and Finish, called last, adds the end
 * record and fills in the header. CheckEmf goes the other way: it walks a byte array record by
 * record, separating malformed data, which stops it with an error, from well-formed records that
 * are merely unsupported. The Records table drives the walk, supplying both the known types and
 * the smallest size of each. WrapBitmapAsEmf runs the builder once around a single bitmap.
 */
#include "framework/emf_format.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace kest {

namespace {

// Appends low byte first whatever the host's byte order: 0x10000 becomes 00 00 01 00.
void Put32(QByteArray &b, uint32_t v)
{
    char raw[4];
    qToLittleEndian<quint32>(v, raw);
    b.append(raw, 4);
}

void Put16(QByteArray &b, uint16_t v)
{
    char raw[2];
    qToLittleEndian<quint16>(v, raw);
    b.append(raw, 2);
}

// Overwrites four bytes in place, so at + 4 must not pass the end. The non-const data() detaches a
// shared array first, which lets Finish patch its copy without touching data_.
void Set32(QByteArray &b, qsizetype at, uint32_t v)
{
    qToLittleEndian<quint32>(v, b.data() + at);
}

// Does no range check of its own: the caller must already know that four bytes exist at this
// offset.
uint32_t Get32(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

int32_t GetI32(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// A 64-bit sum or end kept within the 32-bit range of the record fields.
int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Gives the UTF-16LE code units without a terminator, zero-padded to a multiple of four: three
// characters take 6 bytes and come back as 8. Character counts in the records are therefore taken
// from the QString, not from this array.
QByteArray Utf16(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        Put16(out, c.unicode());
    while (out.size() % 4)
        out.append('\0');
    return out;
}

// minSize is in bytes and includes the 8 bytes of type and size that start every record.
struct RecordInfo {
    uint32_t type;
    const char *name;
    uint32_t minSize;
};

// The minimum sizes are what make the fixed-offset reads in CheckRecord and WithinBounds stay
// inside a record: 28 covers a point count at offset 24, and 76 covers the advance offset at 72. A
// type added here also counts as played in EmfRecordPlayed, and needs a case in CheckRecord if it
// carries counts, offsets or handles.
constexpr RecordInfo Records[] = {
    {Emr::Header, "EMR_HEADER", 88},
    {Emr::Polygon, "EMR_POLYGON", 28},
    {Emr::Polyline, "EMR_POLYLINE", 28},
    {Emr::PolylineTo, "EMR_POLYLINETO", 28},
    {Emr::PolyPolygon, "EMR_POLYPOLYGON", 32},
    {Emr::SetWindowExtEx, "EMR_SETWINDOWEXTEX", 16},
    {Emr::SetWindowOrgEx, "EMR_SETWINDOWORGEX", 16},
    {Emr::SetViewportExtEx, "EMR_SETVIEWPORTEXTEX", 16},
    {Emr::SetViewportOrgEx, "EMR_SETVIEWPORTORGEX", 16},
    {Emr::SetBrushOrgEx, "EMR_SETBRUSHORGEX", 16},
    {Emr::Eof, "EMR_EOF", 20},
    {Emr::SetMapMode, "EMR_SETMAPMODE", 12},
    {Emr::SetBkMode, "EMR_SETBKMODE", 12},
    {Emr::SetPolyFillMode, "EMR_SETPOLYFILLMODE", 12},
    {Emr::SetStretchBltMode, "EMR_SETSTRETCHBLTMODE", 12},
    {Emr::SetTextAlign, "EMR_SETTEXTALIGN", 12},
    {Emr::SetTextColor, "EMR_SETTEXTCOLOR", 12},
    {Emr::SetBkColor, "EMR_SETBKCOLOR", 12},
    {Emr::MoveToEx, "EMR_MOVETOEX", 16},
    {Emr::IntersectClipRect, "EMR_INTERSECTCLIPRECT", 24},
    {Emr::SaveDC, "EMR_SAVEDC", 8},
    {Emr::RestoreDC, "EMR_RESTOREDC", 12},
    {Emr::SelectObject, "EMR_SELECTOBJECT", 12},
    {Emr::CreatePen, "EMR_CREATEPEN", 28},
    {Emr::CreateBrushIndirect, "EMR_CREATEBRUSHINDIRECT", 24},
    {Emr::DeleteObject, "EMR_DELETEOBJECT", 12},
    {Emr::Ellipse, "EMR_ELLIPSE", 24},
    {Emr::Rectangle, "EMR_RECTANGLE", 24},
    {Emr::LineTo, "EMR_LINETO", 16},
    {Emr::SetMiterLimit, "EMR_SETMITERLIMIT", 12},
    {Emr::Comment, "EMR_COMMENT", 12},
    {Emr::StretchDIBits, "EMR_STRETCHDIBITS", 80},
    {Emr::ExtCreateFontIndirectW, "EMR_EXTCREATEFONTINDIRECTW", 104},
    {Emr::ExtTextOutW, "EMR_EXTTEXTOUTW", 76},
    {Emr::Polygon16, "EMR_POLYGON16", 28},
    {Emr::Polyline16, "EMR_POLYLINE16", 28},
    {Emr::PolylineTo16, "EMR_POLYLINETO16", 28},
    {Emr::PolyPolygon16, "EMR_POLYPOLYGON16", 32},
    {Emr::SetIcmMode, "EMR_SETICMMODE", 12},
};

const RecordInfo *InfoOf(uint32_t type)
{
    for (const RecordInfo &r : Records)
        if (r.type == type)
            return &r;
    // Null means an unlisted type, which CheckEmf reports as unsupported, not as an error.
    return nullptr;
}

// A polygon, polyline or polyline-to record: a bounds box, a count at offset 24, then the points.
bool IsPointList(uint32_t type)
{
    return type == Emr::Polygon || type == Emr::Polyline || type == Emr::PolylineTo || type == Emr::Polygon16 ||
           type == Emr::Polyline16 || type == Emr::PolylineTo16;
}

// Tells whether a point takes 4 bytes instead of 8. It includes PolyPolygon16, which IsPointList
// leaves out because that record has a second count and a table of polygon sizes before its
// points.
bool Is16Bit(uint32_t type)
{
    return type == Emr::Polygon16 || type == Emr::Polyline16 || type == Emr::PolylineTo16 || type == Emr::PolyPolygon16;
}

// The counts, offsets and handles of one record fit it; a message when they do not.
QString CheckRecord(const QByteArray &b, qint64 at, uint32_t type, uint32_t size, uint16_t handles)
{
    // Offsets are relative to the start of the record, not of the file.
    const auto field = [&](uint32_t offset) { return Get32(b, at + offset); };
    const auto handleOk = [&](uint32_t h, bool stockAllowed) {
        // A handle must lie in 1 to handles - 1, since index 0 stands for the metafile itself.
        // Only where stock objects are allowed may the StockObject bit be set instead, with a
        // number up to 19.
        return (stockAllowed && (h & StockObject) && (h & ~StockObject) <= 19) || (h != 0 && h < handles);
    };
    if (IsPointList(type)) {
        // Held in 64 bits so that a huge count cannot wrap around in the multiplication and seem
        // to fit. Five 16-bit points need 28 + 5 * 4 = 48 bytes.
        const uint64_t points = field(24);
        if (28 + points * (Is16Bit(type) ? 4 : 8) > size)
            return QStringLiteral("point count beyond its record");
        return {};
    }
    switch (type) {
    case Emr::PolyPolygon:
    case Emr::PolyPolygon16: {
        const uint64_t polys = field(24);
        const uint64_t points = field(28);
        // Must come before the loop below, which reads one size per polygon and relies on the
        // whole size table lying inside the record.
        if (32 + polys * 4 + points * (Is16Bit(type) ? 4 : 8) > size)
            return QStringLiteral("polygon counts beyond their record");
        uint64_t sum = 0;
        for (uint64_t i = 0; i < polys; ++i)
            sum += field(uint32_t(32 + i * 4));
        // The sizes have to share out exactly the points present; otherwise stepping through the
        // polygons would run past the point list or leave some over.
        if (sum != points)
            return QStringLiteral("polygon counts do not add up");
        return {};
    }
    case Emr::ExtTextOutW: {
        const uint64_t chars = field(44);
        const uint64_t offString = field(48);
        const uint64_t offDx = field(72);
        // An advance offset of 0 means that no advances are stored and is accepted. Otherwise one
        // 32-bit advance per character must fit: three characters with advances at offset 84 need
        // 96 bytes.
        if (offString + chars * 2 > size || (offDx != 0 && offDx + chars * 4 > size))
            return QStringLiteral("text beyond its record");
        return {};
    }
    case Emr::StretchDIBits: {
        const uint64_t offBmi = field(48), cbBmi = field(52), offBits = field(56), cbBits = field(60);
        // The bitmap header must have its 40 bytes inside the record before its width, height,
        // depth and compression are read below.
        if (cbBmi < 40 || offBmi + cbBmi > size || offBits + cbBits > size)
            return QStringLiteral("bitmap beyond its record");
        const int64_t w = GetI32(b, at + qint64(offBmi) + 4);
        const int64_t h = GetI32(b, at + qint64(offBmi) + 8);
        const uint32_t bits = qFromLittleEndian<quint16>(b.constData() + at + qint64(offBmi) + 14);
        const uint32_t compression = Get32(b, at + qint64(offBmi) + 16);
        // Only uncompressed 24- and 32-bit bitmaps pass. A negative height is valid and means rows
        // stored top-down; the limit of 65535 on each side keeps the size arithmetic below far
        // from overflow.
        if (w <= 0 || h == 0 || w > 65535 || h > 65535 || h < -65535 || (bits != 24 && bits != 32) || compression != 0)
            return QStringLiteral("bitmap of a kind not read");
        // Bitmap rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so (72 +
        // 31) / 32 = 3 words, or 12 bytes.
        const uint64_t stride = ((uint64_t(w) * bits + 31) / 32) * 4;
        if (stride * uint64_t(h < 0 ? -h : h) > cbBits)
            return QStringLiteral("bitmap rows beyond their bytes");
        return {};
    }
    case Emr::CreatePen:
    case Emr::CreateBrushIndirect:
    case Emr::ExtCreateFontIndirectW:
        // A created object takes a slot in the handle table, so stock numbers are refused here;
        // selecting, below, accepts them.
        return handleOk(field(8), false) ? QString() : QStringLiteral("object handle out of range");
    case Emr::SelectObject:
        return handleOk(field(8), true) ? QString() : QStringLiteral("object handle out of range");
    case Emr::DeleteObject:
        return handleOk(field(8), false) ? QString() : QStringLiteral("object handle out of range");
    default:
        // The remaining types have no count, offset or handle examined here; the minimum size is
        // their only check.
        return {};
    }
}

// Whether the values a well-formed record hands to the player stay within the bounds of a real picture.
bool WithinBounds(const QByteArray &b, qint64 at, uint32_t type)
{
    // Runs only after CheckRecord has accepted the record. A false result marks the picture as
    // unsupported in CheckEmf and does not make it malformed.
    const auto field = [&](uint32_t offset) { return Get32(b, at + offset); };
    const auto angle = [](int64_t v) { return v >= -MaxEmfAngle && v <= MaxEmfAngle; };
    if (IsPointList(type))
        return field(24) <= MaxEmfPoints;
    switch (type) {
    case Emr::PolyPolygon:
    case Emr::PolyPolygon16:
        return field(24) <= MaxEmfPolygons && field(28) <= MaxEmfPoints;
    case Emr::ExtTextOutW:
        return field(44) <= MaxEmfChars;
    case Emr::ExtCreateFontIndirectW: {
        // Widened to 64 bits because negating the smallest 32-bit integer would overflow.
        const int64_t height = GetI32(b, at + 12);
        return (height < 0 ? -height : height) <= MaxEmfFontHeight && angle(GetI32(b, at + 20)) &&
               angle(GetI32(b, at + 24));
    }
    default:
        return true;
    }
}

} // namespace

// ---------------------------------------------------------------- builder

EmfBuilder::EmfBuilder(const TEmfFrame &frame, const QString &description, int32_t devicePxW, int32_t devicePxH,
                       int32_t deviceMmW, int32_t deviceMmH)
{
    const QByteArray text = Utf16(description);
    // The description belongs to the header record, so the header size includes its padded bytes.
    // The fixed fields written below add up to 108 bytes, and EmfHeaderSize must equal that sum
    // for the description offset to be right.
    const uint32_t headerSize = uint32_t(EmfHeaderSize + text.size());
    Put32(data_, Emr::Header);
    Put32(data_, headerSize);
    for (int i = 0; i < 4; ++i)
        Put32(data_, 0); // bounds, filled by Finish
    // The frame is in hundredths of a millimetre, unlike the bounds above it, which are in device
    // units.
    for (int32_t v : {frame.left, frame.top, frame.right, frame.bottom})
        Put32(data_, uint32_t(v));
    Put32(data_, EmfSignature);
    Put32(data_, 0x10000);
    Put32(data_, 0); // nBytes
    Put32(data_, 0); // nRecords
    Put16(data_, 0); // nHandles
    Put16(data_, 0);
    // Counts characters without the padding that Utf16 may have added.
    Put32(data_, uint32_t(description.size()));
    Put32(data_, description.isEmpty() ? 0 : uint32_t(EmfHeaderSize));
    Put32(data_, 0); // palette entries
    for (int32_t v : {devicePxW, devicePxH, deviceMmW, deviceMmH})
        Put32(data_, uint32_t(v));
    Put32(data_, 0); // pixel format
    Put32(data_, 0);
    Put32(data_, 0); // OpenGL
    // The device size again, in micrometres: 320 mm is stored as 320000.
    Put32(data_, uint32_t(deviceMmW) * 1000);
    Put32(data_, uint32_t(deviceMmH) * 1000);
    data_.append(text);
}

void EmfBuilder::include(int32_t x, int32_t y)
{
    // The first point sets the box by itself. Starting from zeros would pull the origin into the
    // bounds of a drawing that lies wholly elsewhere.
    if (!hasBounds_) {
        bounds_[0] = bounds_[2] = x;
        bounds_[1] = bounds_[3] = y;
        hasBounds_ = true;
        return;
    }
    bounds_[0] = std::min(bounds_[0], x);
    bounds_[1] = std::min(bounds_[1], y);
    bounds_[2] = std::max(bounds_[2], x);
    bounds_[3] = std::max(bounds_[3], y);
}

void EmfBuilder::Record(uint32_t type, const QByteArray &payload)
{
    // Record sizes must be multiples of four, and the stored size includes the 8 bytes of type and
    // size: a 10-byte payload is padded to 12 and stored as 20. Every record after the header
    // passes through here, which keeps records_ in step with the data.
    QByteArray padded = payload;
    while (padded.size() % 4)
        padded.append('\0');
    Put32(data_, type);
    Put32(data_, uint32_t(8 + padded.size()));
    data_.append(padded);
    ++records_;
}

void EmfBuilder::Simple(uint32_t type, std::span<const uint32_t> values)
{
    QByteArray payload;
    for (uint32_t v : values)
        Put32(payload, v);
    Record(type, payload);
}

void EmfBuilder::CreatePen(uint32_t handle, uint32_t style, int32_t width, uint32_t colour)
{
    // The width is stored as a point of which only x counts, hence the 0 after it.
    Simple(Emr::CreatePen, {handle, style, uint32_t(width), 0u, colour});
}

void EmfBuilder::CreateBrush(uint32_t handle, uint32_t style, uint32_t colour)
{
    Simple(Emr::CreateBrushIndirect, {handle, style, colour, 0u});
}

void EmfBuilder::CreateFont(uint32_t handle, int32_t height, int32_t escapement, int32_t weight, bool italic,
                            bool underline, bool strikeOut, const QString &face)
{
    QByteArray p;
    Put32(p, handle);
    // The 0 is the character width, which leaves the choice to the font mapper. Escapement is
    // written twice because the second value is the orientation, so the characters turn together
    // with their baseline.
    for (int32_t v : {height, 0, escapement, escapement, weight})
        Put32(p, uint32_t(v));
    for (uint8_t v : {uint8_t(italic), uint8_t(underline), uint8_t(strikeOut), uint8_t(1), uint8_t(0), uint8_t(0),
                      uint8_t(0), uint8_t(0)})
        p.append(char(v));
    QByteArray name;
    // Cut at 31 units so that the 64-byte name field keeps at least one terminating NUL. With 4
    // bytes of handle, 20 of numbers and 8 of flags the record comes to 104 bytes, the minimum in
    // Records.
    for (QChar c : face.left(31))
        Put16(name, c.unicode());
    name.append(QByteArray(64 - name.size(), '\0'));
    p.append(name);
    Record(Emr::ExtCreateFontIndirectW, p);
}

void EmfBuilder::Poly(uint32_t type16, uint32_t type32, std::span<const TEmfPoint> points)
{
    // One point outside the 16-bit range, such as x = 40000, switches the whole record to the
    // 32-bit type, since a record has a single point format.
    const bool small = std::all_of(points.begin(), points.end(), [](const TEmfPoint &p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
    // An empty rectangle, kept only when there are no points; the first point replaces all four
    // values.
    int32_t box[4] = {0, 0, -1, -1};
    for (std::size_t i = 0; i < points.size(); ++i) {
        include(points[i].x, points[i].y);
        box[0] = i ? std::min(box[0], points[i].x) : points[i].x;
        box[1] = i ? std::min(box[1], points[i].y) : points[i].y;
        box[2] = i ? std::max(box[2], points[i].x) : points[i].x;
        box[3] = i ? std::max(box[3], points[i].y) : points[i].y;
    }
    QByteArray p;
    for (int32_t v : box)
        Put32(p, uint32_t(v));
    Put32(p, uint32_t(points.size()));
    for (const TEmfPoint &pt : points) {
        if (small) {
            Put16(p, uint16_t(int16_t(pt.x)));
            Put16(p, uint16_t(int16_t(pt.y)));
        } else {
            Put32(p, uint32_t(pt.x));
            Put32(p, uint32_t(pt.y));
        }
    }
    Record(small ? type16 : type32, p);
}

void EmfBuilder::PolyPolygon(const std::vector<std::vector<TEmfPoint>> &polygons)
{
    std::vector<TEmfPoint> all;
    for (const auto &poly : polygons)
        all.insert(all.end(), poly.begin(), poly.end());
    // Without any point no record is written and the bounds stay as they were. An empty polygon
    // among others keeps its size of 0, so the sizes still add up to the total that CheckRecord
    // compares.
    if (all.empty())
        return;
    const bool small = std::all_of(all.begin(), all.end(), [](const TEmfPoint &p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
    int32_t box[4] = {all[0].x, all[0].y, all[0].x, all[0].y};
    for (const TEmfPoint &pt : all) {
        include(pt.x, pt.y);
        box[0] = std::min(box[0], pt.x);
        box[1] = std::min(box[1], pt.y);
        box[2] = std::max(box[2], pt.x);
        box[3] = std::max(box[3], pt.y);
    }
    QByteArray p;
    for (int32_t v : box)
        Put32(p, uint32_t(v));
    Put32(p, uint32_t(polygons.size()));
    Put32(p, uint32_t(all.size()));
    // The sizes must stand between the two counts and the points. Two triangles in 16-bit form
    // take 32 + 2 * 4 + 6 * 4 = 64 bytes.
    for (const auto &poly : polygons)
        Put32(p, uint32_t(poly.size()));
    for (const TEmfPoint &pt : all) {
        if (small) {
            Put16(p, uint16_t(int16_t(pt.x)));
            Put16(p, uint16_t(int16_t(pt.y)));
        } else {
            Put32(p, uint32_t(pt.x));
            Put32(p, uint32_t(pt.y));
        }
    }
    Record(small ? Emr::PolyPolygon16 : Emr::PolyPolygon, p);
}

void EmfBuilder::Box(uint32_t type, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The corners may come in either order, because include takes the minimum and maximum of each
    // coordinate.
    include(left, top);
    include(right, bottom);
    Simple(type, {uint32_t(left), uint32_t(top), uint32_t(right), uint32_t(bottom)});
}

void EmfBuilder::TextOut(int32_t x, int32_t y, const QString &text, std::span<const int32_t> advances)
{
    // Summed in 64 bits and then clamped, so long texts cannot overflow the right end. With x = 10
    // and advances 6, 6 and 5 the bounds run from 10 to 27 along y.
    int64_t sum = 0;
    for (int32_t a : advances)
        sum += a;
    const int32_t right = Clamp32(int64_t(x) + sum);
    include(x, y);
    include(right, y);
    const uint32_t chars = uint32_t(text.size());
    const QByteArray string = Utf16(text);
    // The 8 bytes of type and size plus the 68 payload bytes written before the string, because
    // offString counts from the start of the record.
    constexpr uint32_t fixed = 76;
    QByteArray p;
    for (int32_t v : {x, y, right, y})
        Put32(p, uint32_t(v));
    Put32(p, 1);          // GM_COMPATIBLE
    Put32(p, 0);          // exScale, eyScale (0.0f)
    Put32(p, 0);
    Put32(p, uint32_t(x));
    Put32(p, uint32_t(y));
    Put32(p, chars);
    Put32(p, fixed);      // offString
    Put32(p, 0);          // options
    // An empty clipping rectangle, matching the options value of 0.
    for (int v : {0, 0, -1, -1})
        Put32(p, uint32_t(v));
    // The string is already padded, so the advances start on a multiple of four: three characters
    // take 8 bytes and give 84.
    Put32(p, uint32_t(fixed + string.size())); // offDx
    p.append(string);
    // Exactly one advance per character is written, as CheckRecord expects for a nonzero offset;
    // missing ones become 0 and surplus ones are not stored.
    for (uint32_t i = 0; i < chars; ++i)
        Put32(p, uint32_t(i < advances.size() ? advances[i] : 0));
    Record(Emr::ExtTextOutW, p);
}

void EmfBuilder::StretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                               std::span<const uint32_t> pixels)
{
    // Returns before touching bounds or data, so a refused bitmap leaves the picture unchanged.
    // The pixel count is checked here because the copying loop below indexes without a check.
    if (srcW <= 0 || srcH <= 0 || pixels.size() < std::size_t(srcW) * std::size_t(srcH))
        return;
    // The bounds include their last pixel, hence the - 1: x = 0 and w = 10 end at 9.
    const int32_t right = Clamp32(int64_t(x) + w - 1);
    const int32_t bottom = Clamp32(int64_t(y) + h - 1);
    include(x, y);
    include(right, bottom);
    // The bytes before the bitmap header, type and size included; the header follows at 80 and the
    // pixels at 120.
    constexpr uint32_t fixed = 80;
    const uint32_t bitsSize = uint32_t(srcW) * uint32_t(srcH) * 4;
    QByteArray p;
    for (int32_t v : {x, y, right, bottom})
        Put32(p, uint32_t(v));
    for (int32_t v : {x, y, 0, 0, srcW, srcH})
        Put32(p, uint32_t(v));
    Put32(p, fixed);      // offBmiSrc
    Put32(p, 40);         // cbBmiSrc
    Put32(p, fixed + 40); // offBitsSrc
    Put32(p, bitsSize);
    Put32(p, 0);          // DIB_RGB_COLORS
    Put32(p, 0x00CC0020); // SRCCOPY
    Put32(p, uint32_t(w));
    Put32(p, uint32_t(h));
    // BITMAPINFOHEADER, bottom-up rows.
    Put32(p, 40);
    Put32(p, uint32_t(srcW));
    // A positive height declares bottom-up rows, so it must agree with the row order of the loop
    // below.
    Put32(p, uint32_t(srcH));
    Put16(p, 1);
    Put16(p, 32);
    for (uint32_t v : {0u, bitsSize, 0u, 0u, 0u, 0u})
        Put32(p, v);
    // The source has its top row first, so rows are written in reverse: a 2 by 2 source a b c d is
    // stored as c d a b. The mask clears the unused top byte of each pixel, and 32-bit pixels need
    // no row padding.
    for (int32_t row = srcH - 1; row >= 0; --row)
        for (int32_t col = 0; col < srcW; ++col)
            Put32(p, pixels[std::size_t(row) * std::size_t(srcW) + std::size_t(col)] & 0xFFFFFFu);
    Record(Emr::StretchDIBits, p);
}

QByteArray EmfBuilder::Finish(uint16_t handles)
{
    // Must precede the size and record count below, which include this record. Finish may be
    // called only once: the end record goes into data_ itself, and a second one would make
    // CheckEmf report records after EOF.
    Simple(Emr::Eof, {0u, 16u, 20u});
    QByteArray out = data_;
    // A picture that drew nothing gets the empty box 0, 0, -1, -1.
    for (int i = 0; i < 4; ++i)
        Set32(out, 8 + 4 * i, uint32_t(hasBounds_ ? bounds_[i] : (i < 2 ? 0 : -1)));
    Set32(out, 48, uint32_t(out.size()));
    Set32(out, 52, records_);
    // The count includes reserved index 0, so it is at least 1 and must exceed the highest handle
    // used: handles 1 and 2 need 3.
    qToLittleEndian<quint16>(std::max<uint16_t>(handles, 1), out.data() + 56);
    return out;
}

// ---------------------------------------------------------------- check

TEmfCheck CheckEmf(const QByteArray &bytes)
{
    // Each failure returns at once with error set, while header fields read up to then stay filled
    // in; ok is set only after the whole walk has succeeded.
    TEmfCheck c;
    const qint64 total = bytes.size();
    // 88 bytes cover every fixed header field read below, the last being the four bytes at 84.
    if (total < 88 || total > MaxPictureBytes) {
        c.error = QStringLiteral("no metafile header");
        return c;
    }
    const uint32_t headerSize = Get32(bytes, 4);
    if (Get32(bytes, 0) != Emr::Header || Get32(bytes, 40) != EmfSignature || headerSize < 88 || headerSize % 4 ||
        headerSize > total) {
        c.error = QStringLiteral("no metafile header");
        return c;
    }
    const uint32_t nBytes = Get32(bytes, 48);
    // The stated size may be smaller than the data; bytes behind it are ignored, and the walk
    // below is limited by nBytes, not by total.
    if (nBytes > total || nBytes < headerSize) {
        c.error = QStringLiteral("size beyond the data");
        return c;
    }
    c.bounds = {GetI32(bytes, 8), GetI32(bytes, 12), GetI32(bytes, 16), GetI32(bytes, 20)};
    c.frame = {GetI32(bytes, 24), GetI32(bytes, 28), GetI32(bytes, 32), GetI32(bytes, 36)};
    c.handles = qFromLittleEndian<quint16>(bytes.constData() + 56);
    const uint32_t nDescription = Get32(bytes, 60);
    const uint32_t offDescription = Get32(bytes, 64);
    if (nDescription > 0) {
        // Added up in 64 bits, since a count of 0x80000000 doubled would wrap to 0 in 32 bits and
        // pass.
        if (uint64_t(offDescription) + uint64_t(nDescription) * 2 > headerSize) {
            c.error = QStringLiteral("description beyond the header");
            return c;
        }
        for (uint32_t i = 0; i < nDescription; ++i)
            c.description += QChar(qFromLittleEndian<quint16>(bytes.constData() + offDescription + 2 * i));
    }
    c.devicePxW = GetI32(bytes, 72);
    c.devicePxH = GetI32(bytes, 76);
    c.deviceMmW = GetI32(bytes, 80);
    c.deviceMmH = GetI32(bytes, 84);
    qint64 at = 0;
    bool sawEof = false;
    while (at < nBytes) {
        if (sawEof) {
            c.error = QStringLiteral("records after EOF");
            return c;
        }
        if (at + 8 > nBytes) {
            c.error = QStringLiteral("truncated record");
            return c;
        }
        const uint32_t type = Get32(bytes, at);
        const uint32_t size = Get32(bytes, at + 4);
        // At least 8 bytes per record makes the walk always advance, and the end check keeps at
        // from passing nBytes.
        if (size < 8 || size % 4 || uint64_t(at) + size > nBytes) {
            c.error = QStringLiteral("record size %1 at %2").arg(size).arg(at);
            return c;
        }
        // Compares two conditions, so it refuses a second header later in the data as well as a
        // first record of another type.
        if ((at == 0) != (type == Emr::Header)) {
            c.error = QStringLiteral("header not first");
            return c;
        }
        const RecordInfo *info = InfoOf(type);
        if (info) {
            // Has to come before CheckRecord, whose reads at fixed offsets rely on this minimum.
            if (size < info->minSize) {
                c.error = QStringLiteral("%1 too short").arg(QLatin1String(info->name));
                return c;
            }
            const QString problem = CheckRecord(bytes, at, type, size, c.handles);
            if (!problem.isEmpty()) {
                c.error = QStringLiteral("%1: %2").arg(QLatin1String(info->name), problem);
                return c;
            }
        }
        // Keeps only the first unsupported type and goes on walking, so structural errors further
        // on are still found.
        if (!c.unsupported && (!info || !WithinBounds(bytes, at, type))) {
            c.unsupported = true;
            c.unsupportedType = type;
        }
        c.types.push_back(type);
        sawEof = type == Emr::Eof;
        at += size;
    }
    // The loop can also end because the data ran out exactly at a record boundary; without an end
    // record that is still an error.
    if (!sawEof) {
        c.error = QStringLiteral("no EOF record");
        return c;
    }
    c.records = uint32_t(c.types.size());
    c.ok = true;
    return c;
}

bool EmfRecordPlayed(uint32_t type)
{
    // Judges by type alone: CheckEmf can still mark a picture with a listed type as unsupported
    // when its values exceed the limits in WithinBounds.
    return InfoOf(type) != nullptr;
}

QString EmfRecordName(uint32_t type)
{
    const RecordInfo *info = InfoOf(type);
    return info ? QStringLiteral("%1 (%2)").arg(QLatin1String(info->name)).arg(type)
                : QStringLiteral("EMR %1").arg(type);
}

QByteArray WrapBitmapAsEmf(int32_t w, int32_t h, std::span<const uint32_t> pixels, const TScreenMeasures &screen)
{
    if (w <= 0 || h <= 0 || pixels.size() < std::size_t(w) * std::size_t(h))
        return {};
    // Rounded up, so the frame measured back on the same screen gives the bitmap's own size.
    const auto extent = [](int32_t px, int32_t res, int32_t mm) {
        // Converts pixels to hundredths of a millimetre, assuming 96 pixels per inch when the
        // screen's measures are missing. For 100 pixels on a screen 1920 pixels and 508 mm wide,
        // 5080000 / 1920 is 2645.8, rounded up to 2646; 2645 would measure back as slightly under
        // 100 pixels.
        const int64_t num = res > 0 && mm > 0 ? int64_t(px) * 100 * mm : int64_t(px) * 2540;
        const int64_t den = res > 0 && mm > 0 ? res : 96;
        return int32_t(std::min<int64_t>((num + den - 1) / den, INT32_MAX));
    };
    const TEmfFrame frame{0, 0, extent(w, screen.horzRes, screen.horzSizeMm), extent(h, screen.vertRes, screen.vertSizeMm)};
    const int32_t pxW = screen.horzRes > 0 ? screen.horzRes : 1024;
    const int32_t pxH = screen.vertRes > 0 ? screen.vertRes : 768;
    // The same 96 pixels per inch in whole millimetres, as 25.4 / 96 equals 254 / 960: 1024 pixels
    // give 270.
    const int32_t mmW = screen.horzSizeMm > 0 ? screen.horzSizeMm : int32_t(int64_t(pxW) * 254 / 960);
    const int32_t mmH = screen.vertSizeMm > 0 ? screen.vertSizeMm : int32_t(int64_t(pxH) * 254 / 960);
    EmfBuilder b(frame, QString(), pxW, pxH, mmW, mmH);
    b.StretchDIBits(0, 0, w, h, w, h, pixels);
    // The picture creates no objects, so the handle table holds only its reserved entry.
    return b.Finish(1);
}

} // namespace kest
