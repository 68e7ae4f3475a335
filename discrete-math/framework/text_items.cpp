/*
 * Stores text labels as fixed-size binary records and handles their order, position and hit areas.
 * Reading and writing a list go through DecodeTextItem() and EncodeTextItem(), which must keep the
 * same field order. Labels live in a list addressed by index, with -1 for no item. Frame-linked
 * labels hold x0 and y1 as offsets from a centre, which the repositioning code turns into world
 * coordinates and back.
 */
#include "framework/text_items.h"

#include "framework/binary_io.h"

#include <QBuffer>

#include <cmath>
#include <limits>

namespace kest {

namespace {

// The text field follows the two-byte number and the one-byte transparent flag.
constexpr int TextOffset = 3;

// Bytes up to the first NUL of a field, the field's end when it has none.
QByteArray Field(const QByteArray &record, int offset, int size)
{
    const QByteArray raw = record.mid(offset, size);
    const qsizetype nul = raw.indexOf('\0');
    return nul < 0 ? raw : raw.left(nul);
}

// Moves only the x0 and y1 corner; x1 and y0 are untouched.
void Absolute(TTextItem &item, TRealPoint anchor, int sign)
{
    item.x0 += sign * anchor.x;
    item.y1 += sign * anchor.y;
}

} // namespace

QByteArray EncodeTextItem(const TTextItem &item)
{
    QByteArray record;
    QBuffer buffer(&record);
    buffer.open(QIODevice::WriteOnly);
    ByteWriter w(buffer);
    w.i16(item.number);
    w.u8(item.transparent ? 1 : 0);
    // The second cut limits the encoded bytes, as the first limits only characters; NULs then fill
    // the field.
    QByteArray text = EncodeCp1251(item.text.left(TextItemChars)).left(TextItemChars);
    text.append(QByteArray(TextItemTextBytes - text.size(), '\0'));
    w.bytes(text);
    w.i32(int32_t(item.colour));
    for (long double v : {item.x0, item.x1, item.y0, item.y1})
        w.real80(v);
    // Works on a copy so that ending the face name with a NUL leaves the caller's item unchanged.
    TLogFont font = item.font;
    font.faceName[LogFontFaceSize - 1] = '\0';
    WriteLogFont(w, font);
    w.i16(item.sizeCode);
    w.i32(0); // the next link carries no meaning in a file
    w.i16(item.link);
    w.u8(item.visible ? 1 : 0);
    w.i16(item.reserved);
    return record;
}

// Bytes beyond TextItemSize are ignored, while a shorter record yields no item.
std::optional<TTextItem> DecodeTextItem(const QByteArray &record)
{
    if (record.size() < TextItemSize)
        return std::nullopt;
    QByteArray copy = record.left(TextItemSize);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ByteReader r(buffer);
    TTextItem item;
    item.number = r.i16();
    item.transparent = r.u8() != 0;
    // The reader only steps over the text, which Field() takes straight from the copy.
    r.skip(TextItemTextBytes);
    item.text = DecodeCp1251(Field(copy, TextOffset, TextItemTextBytes)).left(TextItemChars);
    item.colour = ColorRef(uint32_t(r.i32()));
    item.x0 = r.real80();
    item.x1 = r.real80();
    item.y0 = r.real80();
    item.y1 = r.real80();
    item.font = ReadLogFont(r);
    item.sizeCode = r.i16();
    r.i32();
    item.link = r.i16();
    item.visible = r.u8() != 0;
    item.reserved = r.i16();
    if (!r.ok())
        return std::nullopt;
    return item;
}

std::optional<TTextList> ReadTextList(ByteReader &in, bool keepFlags)
{
    const int16_t count = in.i16();
    if (!in.ok())
        return std::nullopt;
    TTextList list;
    // A zero or negative count is a valid empty list, not a failure.
    if (count <= 0)
        return list;
    // The room for all records is checked before memory is reserved for a count taken from the
    // input.
    if (!in.fits(qint64(count) * TextItemSize))
        return std::nullopt;
    list.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::optional<TTextItem> item = DecodeTextItem(in.bytes(TextItemSize));
        if (!item || !in.ok())
            return std::nullopt;
        list.push_back(*item);
        // Without keepFlags, labels stored as hidden come back visible.
        if (!keepFlags)
            list.back().visible = true;
    }
    return list;
}

bool WriteTextList(ByteWriter &out, const TTextList &list)
{
    // The count field is 16 bits wide, so at most 32767 items are written, and the loop uses the
    // same capped count.
    const int16_t count = int16_t(std::min<std::size_t>(list.size(), std::size_t(std::numeric_limits<int16_t>::max())));
    out.i16(count);
    for (int i = 0; i < count; ++i)
        out.bytes(EncodeTextItem(list[std::size_t(i)]));
    return out.ok();
}

// sizeCode packs two values: points in the last two digits, plus 100 when the label hides with its
// link. 112 means 12 points and hiding.
int TextPointSize(const TTextItem &item)
{
    return item.sizeCode % 100;
}

void SetTextPointSize(TTextItem &item, int tenths)
{
    // Tenths are truncated to whole points (125 gives 12), and the hide flag is read from the old
    // code before it is overwritten.
    item.sizeCode = int16_t(std::clamp(tenths / 10, 0, 99) + (IsHiddenWithLink(item) ? 100 : 0));
}

void SetHideWithLink(TTextItem &item, bool on)
{
    item.sizeCode = int16_t(item.sizeCode % 100 + (on ? 100 : 0));
}

bool IsHiddenWithLink(const TTextItem &item)
{
    return item.sizeCode >= 100;
}

int LastTextItem(const TTextList &list, bool all)
{
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (all || list[std::size_t(i)].visible)
            return i;
    return -1;
}

// Compares numbers, not positions, so it relies on ascending numbers. Items sharing the number at
// index are passed over: with numbers 0, 1, 1, index 2 gives 0.
int PrevTextItem(const TTextList &list, int index)
{
    if (index <= 0 || index >= int(list.size()))
        return -1;
    int passed = -1;
    for (int i = 0; i < int(list.size()) && list[std::size_t(i)].number < list[std::size_t(index)].number; ++i)
        passed = i;
    return passed;
}

int CountTextItems(const TTextList &list)
{
    return int(list.size());
}

int NthTextItem(const TTextList &list, int start, int n)
{
    // The sum is formed in 64 bits because start + n could overflow an int.
    const long long at = (long long)start + n;
    return start < 0 || n < 0 || at >= (long long)list.size() ? -1 : int(at);
}

// Stops at the last item where NthTextItem() gives -1: in a list of 5, start 3 and n 4 give 4.
int SkipTextItems(const TTextList &list, int start, int n)
{
    if (start < 0 || list.empty())
        return -1;
    return int(std::min<long long>((long long)start + std::max(n, 0), (long long)list.size() - 1));
}

void RenumberTextItems(TTextList &list, int16_t first)
{
    for (TTextItem &item : list)
        item.number = first++;
}

TTextList CopyTextList(const TTextList &list)
{
    return list;
}

void DeleteTextItem(TTextList &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return;
    list.erase(list.begin() + index);
    // Numbers are made consecutive from 0 again; indexes held for later items are now one too
    // high.
    RenumberTextItems(list, 0);
}

void TextToAbsolute(TTextItem &item, TRealPoint anchor)
{
    Absolute(item, anchor, 1);
}

void TextToRelative(TTextItem &item, TRealPoint anchor)
{
    Absolute(item, anchor, -1);
}

// Offsets from the centre scale by the ratio of new to old half size: from 10 to 20, an x0 of 3
// becomes 6. A zero old size leaves the list alone.
void RescaleTexts(TTextList &list, TRealPoint newHalf, TRealPoint oldHalf)
{
    if (oldHalf.x == 0 || oldHalf.y == 0)
        return;
    const long double fx = newHalf.x / oldHalf.x;
    const long double fy = newHalf.y / oldHalf.y;
    for (TTextItem &item : list)
        if (item.link == LinkFrame) {
            item.x0 *= fx;
            item.y1 *= fy;
        }
}

// Brings frame labels that fall outside the world back in, stacked downward from the top left. For
// a 0..100 world with half size 50, the first lands at (5, 95) and the second at (5, 90).
void RepositionFrameTexts(TTextList &list, const TRealBox &world, TRealPoint centre, TRealPoint halfSize)
{
    const long double dx = 0.1L * halfSize.x;
    const long double dy = 0.1L * halfSize.y;
    int k = 0;
    for (TTextItem &item : list) {
        if (item.link != LinkFrame)
            continue;
        TextToAbsolute(item, centre);
        if (item.x0 < world.a || item.x0 > world.b || item.y1 < world.c || item.y1 > world.d) {
            item.x0 = world.a + dx;
            item.y1 = world.d - dy * (k + 1);
            // Counts only moved labels, so the stack has no gaps.
            ++k;
        }
        TextToRelative(item, centre);
    }
}

void RescaleTextsToBox(TTextList &list, const TRealBox &box, const TRealBox &world)
{
    const long double ww = world.b - world.a;
    const long double wh = world.d - world.c;
    if (ww == 0 || wh == 0)
        return;
    // Full widths serve as well as halves, since only their ratio is used.
    RescaleTexts(list, {box.b - box.a, box.d - box.c}, {ww, wh});
}

// Gives the box's side vectors for an angle in tenths of a degree. Screen y grows downward, hence
// the minus in uy: w = 100, h = 20 at 900 give u = (0, -100) and v = (20, 0).
void TextBoxSides(int32_t w, int32_t h, int32_t escapement, int32_t &ux, int32_t &uy, int32_t &vx, int32_t &vy)
{
    const long double a = escapement * 3.14159265358979323846L / 1800.0L;
    ux = int32_t(std::lround(std::cos(a) * w));
    uy = -int32_t(std::lround(std::sin(a) * w));
    vx = int32_t(std::lround(std::sin(a) * h));
    vy = int32_t(std::lround(std::cos(a) * h));
}

bool TextBoxContains(int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t escapement)
{
    if (escapement == 0)
        return 0 < dx && dx < w && 0 < dy && dy < h;
    int32_t ux, uy, vx, vy;
    TextBoxSides(w, h, escapement, ux, uy, vx, vy);
    // Projects the point on both sides; it is inside when each product lies strictly between 0 and
    // the side's squared length. For the box turned by 900, (10, -50) gives 5000 of 10000 and 200
    // of 400. The products need 64 bits.
    const int64_t ou = int64_t(dx) * ux + int64_t(dy) * uy;
    const int64_t ov = int64_t(dx) * vx + int64_t(dy) * vy;
    return 0 < ou && ou < int64_t(ux) * ux + int64_t(uy) * uy && 0 < ov && ov < int64_t(vx) * vx + int64_t(vy) * vy;
}

// Returns 0, or failure code 17 with escapement unchanged. Empty text means 0 degrees, fractions
// are refused, and full turns drop out: 370 gives 100, -90 gives -900.
int EscapementFromDegrees(const QString &text, int32_t &escapement)
{
    const QString typed = text.left(78).trimmed();
    bool ok = typed.isEmpty();
    const qlonglong degrees = ok ? 0 : typed.toLongLong(&ok);
    if (!ok || degrees < std::numeric_limits<int32_t>::min() / 10 || degrees > std::numeric_limits<int32_t>::max() / 10)
        return 17;
    escapement = int32_t((degrees * 10) % 3600);
    return 0;
}

QString ReplaceHyphens(const QString &text, const QString &codeText)
{
    // Text that is not a number converts to 0 and so leaves the hyphens alone; 150 would turn them
    // into en dashes.
    const int code = codeText.left(8).trimmed().toInt();
    if (code <= 0 || code >= 256)
        return text;
    const QString replacement = DecodeCp1251(QByteArray(1, char(code)));
    QString out = text;
    out.replace(QLatin1Char('-'), replacement);
    return out;
}

} // namespace kest
