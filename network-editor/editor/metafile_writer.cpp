/*
 * Serialises a list of GDI records into the bytes of an EMF or a placeable WMF. Each writer lays
 * down a header with blank totals, sets a transparent background and top-left text alignment,
 * converts the records in order, adds an end record and then patches the totals. Records are
 * framed by begin(), which reserves the size field, and end(), which pads the record and fills the
 * size in. A selection record turns into creating and selecting an object and deleting the one it
 * replaces, with ObjectSlots and Selection tracking the handles. Writers keep state for one
 * picture, so a new one is made per call.
 */
#include "editor/metafile_writer.h"

#include "model/cp1251.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelt {

namespace {

constexpr int kDpi = 96;
// The reference device an EMF header names: 1920 x 1440 pixels at 96 dpi is 508 x 381 mm exactly.
constexpr int kRefDeviceWidth = 1920, kRefDeviceHeight = 1440;
constexpr int kRefDeviceWidthMM = 508, kRefDeviceHeightMM = 381;
constexpr int kTransparentBkMode = 1;
// Counts bytes in the WMF font record but UTF-16 units in the EMF one, where the field is twice as
// long.
constexpr int kFaceNameBytes = 32;
constexpr int kBitmapInfoHeaderSize = 40;
// 96 dpi in pixels per metre: 96 / 0.0254 = 3779.5, rounded up.
constexpr int kDibPixelsPerMeter = 3780;
// WMF counts and lengths are 16-bit signed fields.
constexpr int kMaxWmfCount = std::numeric_limits<qint16>::max();

// Little-endian byte sink with back-patching of sizes and counts.
class ByteSink {
public:
    void u8(quint8 v) { bytes_.append(char(v)); }
    void u16(quint16 v) { raw(qToLittleEndian(v)); }
    // Out-of-range values stick to the limit instead of wrapping: 40000 is written as 32767, not
    // as -25536.
    void i16(int v) { u16(quint16(qint16(std::clamp(v, -32768, 32767)))); }
    void u32(quint32 v) { raw(qToLittleEndian(v)); }
    void i32(qint32 v) { u32(quint32(v)); }
    void f32(float v)
    {
        quint32 bits = 0;
        static_assert(sizeof bits == sizeof v);
        // Copies the float's bit pattern, so that u32 can put it in little-endian order like any
        // integer.
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void bytes(const QByteArray &data) { bytes_.append(data); }
    void zeros(qsizetype n) { bytes_.append(QByteArray(n, '\0')); }
    // Pads the whole sink, not the current record. This aligns a record only because each one
    // starts on a multiple itself.
    void padTo(qsizetype multiple)
    {
        while (bytes_.size() % multiple)
            bytes_.append('\0');
    }
    qsizetype size() const { return bytes_.size(); }
    // Patching overwrites bytes in place, so `at` must point to a field that has already been
    // written.
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, bytes_.data() + at); }
    void patchU16(qsizetype at, quint16 v) { qToLittleEndian(v, bytes_.data() + at); }
    QByteArray &data() { return bytes_; }

private:
    template <typename T>
    void raw(T v)
    {
        bytes_.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    QByteArray bytes_;
};

// Object handles: each new object takes the lowest free slot (as a WMF player assigns them).
class ObjectSlots {
public:
    // With slots 0, 1 and 2 taken and 1 released, the next object gets 1; with none free, the
    // table grows by one.
    int create()
    {
        auto free = std::find(used_.begin(), used_.end(), false);
        const int slot = int(free - used_.begin());
        if (free == used_.end())
            used_.push_back(true);
        else
            *free = true;
        return slot;
    }
    void release(int slot) { used_[size_t(slot)] = false; }
    // Released slots stay in the table, so this is the largest number of objects that existed at
    // once, the figure the file headers are built from.
    int tableSize() const { return int(used_.size()); }

private:
    std::vector<bool> used_;
};

// The handles selected per kind of object (-1 = none yet).
struct Selection {
    int pen = -1, brush = -1, font = -1;
    // Anything but Pen or Brush yields the font entry, so call this only for kinds that isObject()
    // accepts.
    int &of(GdiRecordKind kind)
    {
        return kind == GdiRecordKind::Pen ? pen : kind == GdiRecordKind::Brush ? brush : font;
    }
};

QByteArray dibBitsOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // DIB rows are padded to four bytes: 5 pixels take 15 bytes and get a row of 16. The buffer
    // starts zeroed, so the padding is 0.
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray bits(qsizetype(rowBytes) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        // The first row written is the image's last one, which matches the positive height in the
        // bitmap header.
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(rgb.height() - 1 - y));
        char *out = bits.data() + qsizetype(y) * rowBytes;
        for (int x = 0; x < rgb.width(); ++x) {
            // A 24-bit DIB stores blue, green, red.
            out[3 * x] = char(qBlue(in[x]));
            out[3 * x + 1] = char(qGreen(in[x]));
            out[3 * x + 2] = char(qRed(in[x]));
        }
    }
    return bits;
}

void writeBitmapInfoHeader(ByteSink &sink, const QImage &image, quint32 bitsSize)
{
    sink.u32(kBitmapInfoHeaderSize);
    sink.i32(image.width());
    sink.i32(image.height()); // bottom-up rows
    // One plane of 24-bit pixels, as dibBitsOf lays them out.
    sink.u16(1);
    sink.u16(24);
    sink.u32(0); // BI_RGB
    sink.u32(bitsSize);
    sink.i32(kDibPixelsPerMeter);
    sink.i32(kDibPixelsPerMeter);
    sink.u32(0);
    sink.u32(0);
}

bool isObject(GdiRecordKind kind)
{
    return kind == GdiRecordKind::Pen || kind == GdiRecordKind::Brush || kind == GdiRecordKind::Font;
}

// ---- EMF ----

class EmfWriter {
public:
    QByteArray write(const std::vector<GdiRecord> &records, int width, int height)
    {
        writeHeader(width, height);
        simple(kEmrSetBkMode, kTransparentBkMode);
        simple(kEmrSetTextAlign, 0); // top-left reference point, no current position
        for (const GdiRecord &record : records)
            writeRecord(record);
        // Type and size take 8 bytes and the three fields 12, which makes the 20 that the last
        // field repeats.
        const qsizetype eof = begin(kEmrEof);
        sink_.u32(0);  // palette entries
        sink_.u32(16); // their offset
        sink_.u32(20); // this record's size
        end(eof);
        // Patched after the end record so that the totals include it. The handle count is one
        // higher than the slot table because handle 0 is reserved.
        sink_.patchU32(kBytesAt, quint32(sink_.size()));
        sink_.patchU32(kRecordsAt, quint32(records_));
        sink_.patchU16(kHandlesAt, quint16(slots_.tableSize() + 1));
        return sink_.data();
    }

private:
    // Absolute positions in the output, valid because the header is the first record. Adding or
    // moving a header field ahead of them shifts them.
    static constexpr qsizetype kBytesAt = 48, kRecordsAt = 52, kHandlesAt = 56;
    static constexpr quint32 kHeaderSize = 108;

    // Returns the record's start, which end() needs to find the size field 4 bytes further on.
    qsizetype begin(quint32 type)
    {
        const qsizetype at = sink_.size();
        sink_.u32(type);
        sink_.u32(0);
        return at;
    }
    // The one place where records are counted, so each record has to be closed here for the
    // header's count to be right. The size includes the type and size fields and the padding.
    void end(qsizetype at)
    {
        sink_.padTo(4);
        sink_.patchU32(at + 4, quint32(sink_.size() - at));
        ++records_;
    }
    void simple(quint32 type, quint32 value)
    {
        const qsizetype at = begin(type);
        sink_.u32(value);
        end(at);
    }
    void rect(const std::array<int, 4> &box)
    {
        for (int v : box)
            sink_.i32(v);
    }

    void writeHeader(int width, int height)
    {
        const qsizetype at = begin(kEmrHeader);
        // Both header rectangles include their right and bottom edges, hence the - 1. The second
        // is in hundredths of a millimetre: 96 pixels give 2540 - 1 = 2539. A width of 0 gives -1,
        // an empty rectangle.
        rect({0, 0, width - 1, height - 1});
        const auto hundredthsMM = [](int pixels) { return int(std::lround(pixels * 2540.0 / kDpi)) - 1; };
        rect({0, 0, hundredthsMM(width), hundredthsMM(height)});
        sink_.u32(kEmfSignature);
        sink_.u32(0x00010000);
        sink_.u32(0); // bytes, patched
        sink_.u32(0); // records, patched
        sink_.u16(0); // handles, patched
        sink_.u16(0);
        sink_.u32(0); // no description
        sink_.u32(0);
        sink_.u32(0); // no palette
        sink_.i32(kRefDeviceWidth);
        sink_.i32(kRefDeviceHeight);
        sink_.i32(kRefDeviceWidthMM);
        sink_.i32(kRefDeviceHeightMM);
        sink_.u32(0); // no pixel format
        sink_.u32(0);
        sink_.u32(0); // no OpenGL
        // The same reference size in micrometres.
        sink_.i32(kRefDeviceWidthMM * 1000);
        sink_.i32(kRefDeviceHeightMM * 1000);
        end(at);
    }

    // Creates and selects the new object before deleting the old one, because GDI must not delete
    // an object that is still selected. The slots therefore alternate: the first pen takes slot 0
    // (handle 1), the second takes slot 1 and frees 0, and the third gets 0 again if no brush or
    // font has claimed it.
    void writeObject(const GdiRecord &record)
    {
        const int slot = slots_.create();
        const quint32 handle = quint32(slot + 1); // EMF handle 0 is the metafile itself
        qsizetype at = 0;
        switch (record.kind) {
        case GdiRecordKind::Pen:
            at = begin(kEmrCreatePen);
            sink_.u32(handle);
            sink_.u32(quint32(record.pen.style));
            sink_.i32(record.pen.width);
            sink_.i32(0);
            sink_.u32(record.pen.colour);
            break;
        case GdiRecordKind::Brush:
            at = begin(kEmrCreateBrushIndirect);
            sink_.u32(handle);
            sink_.u32(quint32(record.brush.style));
            sink_.u32(record.brush.colour);
            sink_.u32(0);
            break;
        default: {
            at = begin(kEmrExtCreateFontIndirectW);
            sink_.u32(handle);
            const GdiFont &font = record.font;
            sink_.i32(-font.height);
            sink_.i32(0);
            sink_.i32(0);
            sink_.i32(0);
            sink_.i32(font.weight);
            sink_.u8(font.italic);
            sink_.u8(font.underline);
            sink_.u8(font.strikeOut);
            sink_.u8(kDefaultCharset);
            sink_.u8(0);
            sink_.u8(0);
            sink_.u8(0);
            sink_.u8(0);
            const QString face = font.face.left(kFaceNameBytes / 2 - 1);
            for (QChar c : face)
                sink_.u16(c.unicode());
            // Fills the field up to 32 units, or 64 bytes: a 5-letter name takes 10 bytes and 2 *
            // (32 - 5) = 54 zeros.
            sink_.zeros(2 * (kFaceNameBytes - face.size()));
            break;
        }
        }
        end(at);
        simple(kEmrSelectObject, handle);
        int &selected = selection_.of(record.kind);
        if (selected >= 0) {
            simple(kEmrDeleteObject, quint32(selected + 1));
            slots_.release(selected);
        }
        selected = slot;
    }

    // Cases that break have left a record open for the shared end() at the bottom; cases that
    // return have already closed theirs.
    void writeRecord(const GdiRecord &record)
    {
        if (isObject(record.kind)) {
            writeObject(record);
            return;
        }
        qsizetype at = 0;
        switch (record.kind) {
        case GdiRecordKind::TextColour: simple(kEmrSetTextColor, record.colour); return;
        case GdiRecordKind::Rop2: simple(kEmrSetRop2, quint32(record.rop2)); return;
        case GdiRecordKind::MoveTo:
        case GdiRecordKind::LineTo:
            at = begin(record.kind == GdiRecordKind::MoveTo ? kEmrMoveToEx : kEmrLineTo);
            sink_.i32(record.point.x());
            sink_.i32(record.point.y());
            break;
        case GdiRecordKind::Rectangle:
        case GdiRecordKind::Ellipse:
            at = begin(record.kind == GdiRecordKind::Rectangle ? kEmrRectangle : kEmrEllipse);
            rect(record.box);
            break;
        case GdiRecordKind::RoundRect:
            at = begin(kEmrRoundRect);
            rect(record.box);
            sink_.i32(record.corner.width());
            sink_.i32(record.corner.height());
            break;
        case GdiRecordKind::Polygon:
        case GdiRecordKind::Polyline: {
            at = begin(record.kind == GdiRecordKind::Polygon ? kEmrPolygon : kEmrPolyline);
            // The limits start inverted so that the first point sets all four: (2,7) and (5,3)
            // give {2, 3, 5, 7}. These bounds are inclusive, unlike the boxes in the records.
            int left = std::numeric_limits<int>::max(), top = left, right = std::numeric_limits<int>::min(),
                bottom = right;
            for (const QPoint &p : record.points) {
                left = std::min(left, p.x());
                top = std::min(top, p.y());
                right = std::max(right, p.x());
                bottom = std::max(bottom, p.y());
            }
            rect({left, top, right, bottom});
            sink_.u32(quint32(record.points.size()));
            for (const QPoint &p : record.points) {
                sink_.i32(p.x());
                sink_.i32(p.y());
            }
            break;
        }
        case GdiRecordKind::TextOut: writeText(record); return;
        case GdiRecordKind::StretchDib: writeDib(record); return;
        default: return;
        }
        end(at);
    }

    void writeText(const GdiRecord &record)
    {
        // The string follows 76 bytes of fixed fields, and the advances follow the string padded
        // to four bytes. Three characters take 6 bytes, padded to 8, so dxOffset is 84. The
        // padTo(4) below lands on the same offset because the record starts on a multiple of 4.
        constexpr quint32 kStringOffset = 76;
        const quint32 chars = quint32(record.text.size());
        const quint32 dxOffset = kStringOffset + (2 * chars + 3) / 4 * 4;
        const qsizetype at = begin(kEmrExtTextOutW);
        rect({0, 0, -1, -1}); // bounds not computed
        sink_.u32(1);         // GM_COMPATIBLE
        // Hundredths of a millimetre per pixel at 96 dpi, about 26.46.
        sink_.f32(float(2540.0 / kDpi));
        sink_.f32(float(2540.0 / kDpi));
        sink_.i32(record.point.x());
        sink_.i32(record.point.y());
        sink_.u32(chars);
        sink_.u32(kStringOffset);
        sink_.u32(0); // no clipping, no opaque box
        rect({0, 0, -1, -1});
        sink_.u32(dxOffset);
        for (QChar c : record.text)
            sink_.u16(c.unicode());
        sink_.padTo(4);
        // One advance is written per UTF-16 unit whatever the record holds: a missing one becomes
        // 0 and surplus ones are dropped, so the array matches `chars`.
        for (quint32 i = 0; i < chars; ++i)
            sink_.i32(i < record.advances.size() ? record.advances[i] : 0);
        end(at);
    }

    void writeDib(const GdiRecord &record)
    {
        // The fixed fields end at byte 80; the 40-byte bitmap header follows, and the pixels start
        // at 120. A new field before them would have to move this offset.
        constexpr quint32 kInfoOffset = 80;
        const QByteArray bits = dibBitsOf(record.image);
        const auto &b = record.box;
        const qsizetype at = begin(kEmrStretchDIBits);
        // The bounds include their last pixel while the box does not: from 10 to 15 the bounds are
        // 10 to 14 and the width below is 15 - 10 = 5.
        rect({b[0], b[1], b[2] - 1, b[3] - 1});
        sink_.i32(b[0]);
        sink_.i32(b[1]);
        sink_.i32(0);
        sink_.i32(0);
        sink_.i32(record.image.width());
        sink_.i32(record.image.height());
        sink_.u32(kInfoOffset);
        sink_.u32(kBitmapInfoHeaderSize);
        sink_.u32(kInfoOffset + kBitmapInfoHeaderSize);
        sink_.u32(quint32(bits.size()));
        sink_.u32(0); // DIB_RGB_COLORS
        sink_.u32(record.rasterOp);
        sink_.i32(b[2] - b[0]);
        sink_.i32(b[3] - b[1]);
        writeBitmapInfoHeader(sink_, record.image, quint32(bits.size()));
        sink_.bytes(bits);
        end(at);
    }

    ByteSink sink_;
    ObjectSlots slots_;
    Selection selection_;
    int records_ = 0;
};

// ---- WMF ----

class WmfWriter {
public:
    QByteArray write(const std::vector<GdiRecord> &records, int width, int height)
    {
        writePlaceableHeader(width, height);
        // Sizes and patch positions of the metafile proper count from here, leaving out the
        // 22-byte placeable header.
        metaStart_ = sink_.size();
        sink_.u16(1);      // memory metafile
        sink_.u16(9);      // header words
        sink_.u16(0x0300); // version
        sink_.u32(0);      // size in words, patched
        sink_.u16(0);      // objects, patched
        sink_.u32(0);      // largest record, patched
        sink_.u16(0);

        words(kMetaSetWindowOrg, {0, 0});
        // WMF stores call parameters last to first, so height precedes width here and y precedes x
        // in the drawing records.
        words(kMetaSetWindowExt, {height, width});
        words(kMetaSetBkMode, {kTransparentBkMode});
        words(kMetaSetTextAlign, {0});
        for (const GdiRecord &record : records)
            writeRecord(record);
        words(kMetaEof, {});

        // The size is in 16-bit words and includes the end record. The object count gets no extra
        // entry, as WMF handles start at 0.
        const qsizetype total = sink_.size() - metaStart_;
        sink_.patchU32(metaStart_ + 6, quint32(total / 2));
        sink_.patchU16(metaStart_ + 10, quint16(slots_.tableSize()));
        sink_.patchU32(metaStart_ + 12, maxRecordWords_);
        return sink_.data();
    }

private:
    // Must run first, since the checksum reads the sink from byte 0: it is the XOR of the ten
    // 16-bit words, 20 bytes, written before it. Sizes above 32767 are clamped by i16.
    void writePlaceableHeader(int width, int height)
    {
        sink_.u32(kWmfPlaceableKey);
        sink_.u16(0);
        sink_.i16(0);
        sink_.i16(0);
        sink_.i16(width);
        sink_.i16(height);
        sink_.u16(kDpi);
        sink_.u32(0);
        quint16 checksum = 0;
        const QByteArray &bytes = sink_.data();
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(bytes.constData() + 2 * i);
        sink_.u16(checksum);
    }

    // The size comes before the function number here, the reverse of EMF, so end() patches at the
    // record's very start.
    qsizetype begin(quint16 function)
    {
        const qsizetype at = sink_.size();
        sink_.u32(0);
        sink_.u16(function);
        return at;
    }
    void end(qsizetype at)
    {
        sink_.padTo(2);
        // WMF measures records in words, with size and function included: SetBkMode is 4 + 2 + 2 =
        // 8 bytes, or 4 words. The largest value goes into the header.
        const quint32 recordWords = quint32((sink_.size() - at) / 2);
        sink_.patchU32(at, recordWords);
        maxRecordWords_ = std::max(maxRecordWords_, recordWords);
    }
    // Suits records made of 16-bit parameters only; a larger value would be clamped, so colours
    // and raster operations are written with u32 instead.
    void words(quint16 function, std::initializer_list<int> values)
    {
        const qsizetype at = begin(function);
        for (int v : values)
            sink_.i16(v);
        end(at);
    }

    // The create record carries no handle: a player gives the object its lowest free slot, and
    // slots_ has to arrive at the same number. That makes the order of creating and deleting part
    // of the format here, besides keeping a selected object from being deleted.
    void writeObject(const GdiRecord &record)
    {
        const int slot = slots_.create();
        qsizetype at = 0;
        switch (record.kind) {
        case GdiRecordKind::Pen:
            at = begin(kMetaCreatePenIndirect);
            sink_.u16(quint16(record.pen.style));
            sink_.i16(record.pen.width);
            // The width is stored as a point, whose y is not used.
            sink_.i16(0);
            sink_.u32(record.pen.colour);
            break;
        case GdiRecordKind::Brush:
            at = begin(kMetaCreateBrushIndirect);
            sink_.u16(quint16(record.brush.style));
            sink_.u32(record.brush.colour);
            sink_.u16(0);
            break;
        default: {
            at = begin(kMetaCreateFontIndirect);
            const GdiFont &font = record.font;
            sink_.i16(-font.height);
            sink_.i16(0);
            sink_.i16(0);
            sink_.i16(0);
            sink_.i16(font.weight);
            sink_.u8(font.italic);
            sink_.u8(font.underline);
            sink_.u8(font.strikeOut);
            sink_.u8(kRussianCharset);
            sink_.u8(0);
            sink_.u8(0);
            sink_.u8(0);
            sink_.u8(0);
            // Cut to 31 bytes so that at least one zero ends the name inside its 32-byte field.
            // The encoding goes with the charset written above.
            const QByteArray face = ToCp1251(font.face).left(kFaceNameBytes - 1);
            sink_.bytes(face);
            sink_.zeros(kFaceNameBytes - face.size());
            break;
        }
        }
        end(at);
        words(kMetaSelectObject, {slot});
        int &selected = selection_.of(record.kind);
        if (selected >= 0) {
            words(kMetaDeleteObject, {selected});
            slots_.release(selected);
        }
        selected = slot;
    }

    void writeRecord(const GdiRecord &record)
    {
        if (isObject(record.kind)) {
            writeObject(record);
            return;
        }
        const auto &b = record.box;
        switch (record.kind) {
        case GdiRecordKind::TextColour: {
            const qsizetype at = begin(kMetaSetTextColor);
            sink_.u32(record.colour);
            end(at);
            return;
        }
        case GdiRecordKind::Rop2: words(kMetaSetRop2, {record.rop2}); return;
        // Coordinates go in as y, x, and boxes below as bottom, right, top, left, following the
        // reversed parameter order.
        case GdiRecordKind::MoveTo: words(kMetaMoveTo, {record.point.y(), record.point.x()}); return;
        case GdiRecordKind::LineTo: words(kMetaLineTo, {record.point.y(), record.point.x()}); return;
        case GdiRecordKind::Rectangle: words(kMetaRectangle, {b[3], b[2], b[1], b[0]}); return;
        case GdiRecordKind::Ellipse: words(kMetaEllipse, {b[3], b[2], b[1], b[0]}); return;
        case GdiRecordKind::RoundRect:
            words(kMetaRoundRect,
                  {record.corner.height(), record.corner.width(), b[3], b[2], b[1], b[0]});
            return;
        case GdiRecordKind::Polygon:
        case GdiRecordKind::Polyline: {
            const qsizetype at = begin(record.kind == GdiRecordKind::Polygon ? kMetaPolygon : kMetaPolyline);
            // Limiting the loop as well as the count keeps the two in step when there are more
            // points than the field can state.
            const int count = int(std::min<size_t>(record.points.size(), kMaxWmfCount));
            sink_.i16(count);
            for (int i = 0; i < count; ++i) {
                // Points are an array of x, y pairs and not call parameters, so they keep their
                // natural order.
                sink_.i16(record.points[size_t(i)].x());
                sink_.i16(record.points[size_t(i)].y());
            }
            end(at);
            return;
        }
        case GdiRecordKind::TextOut: {
            // Converted before it is measured, because the count is in encoded bytes. Text of odd
            // length gets a padding byte that the count leaves out: 5 bytes are stored as 6.
            const QByteArray text = ToCp1251(record.text).left(kMaxWmfCount);
            const qsizetype at = begin(kMetaTextOut);
            sink_.i16(int(text.size()));
            sink_.bytes(text);
            sink_.padTo(2);
            sink_.i16(record.point.y());
            sink_.i16(record.point.x());
            end(at);
            return;
        }
        case GdiRecordKind::StretchDib: {
            const QByteArray bits = dibBitsOf(record.image);
            const qsizetype at = begin(kMetaStretchDib);
            // The 32-bit operation comes first; the source size and origin and then the
            // destination size and origin follow, each with the vertical value ahead of the
            // horizontal one.
            sink_.u32(record.rasterOp);
            sink_.u16(0); // DIB_RGB_COLORS
            sink_.i16(record.image.height());
            sink_.i16(record.image.width());
            sink_.i16(0);
            sink_.i16(0);
            sink_.i16(b[3] - b[1]);
            sink_.i16(b[2] - b[0]);
            sink_.i16(b[1]);
            sink_.i16(b[0]);
            writeBitmapInfoHeader(sink_, record.image, quint32(bits.size()));
            sink_.bytes(bits);
            end(at);
            return;
        }
        default: return;
        }
    }

    ByteSink sink_;
    ObjectSlots slots_;
    Selection selection_;
    qsizetype metaStart_ = 0;
    quint32 maxRecordWords_ = 0;
};

} // namespace

QByteArray WriteEmf(const std::vector<GdiRecord> &records, int width, int height)
{
    // Negative sizes are treated as 0 before they reach the header.
    return EmfWriter().write(records, std::max(width, 0), std::max(height, 0));
}

QByteArray WriteWmf(const std::vector<GdiRecord> &records, int width, int height)
{
    return WmfWriter().write(records, std::max(width, 0), std::max(height, 0));
}

} // namespace zelt
