/*
 * Stores document headers, settings and texts in a fixed binary layout and reads them back. The
 * layout has no field tags, so each reader must take the fields in the order its writer puts them:
 * the common block first, then the settings arrays or the document's own data. Header and settings
 * readers fill a copy and hand it over only on success, so a damaged file leaves the caller's
 * values alone. Texts share one Windows-1251 table. Saved files go through QSaveFile and replace
 * the old file only at commit.
 */
#include "framework/document_codec.h"

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "framework/binary_io.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

// Windows-1251 both ways, built once from the platform's decoder; bytes the code page leaves
// undefined are never produced.
struct Cp1251Tables {
    // 0xFFFD marks a byte that has no character.
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Cp1251Tables()
    {
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
            // Without a decoder for the code page only the ASCII half is mapped.
            if (!decoder.isValid())
                s = b < 128 ? QString(QChar(b)) : QString();
            const char16_t u = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
            toUnicode[b] = u;
            // When two bytes decode to the same character the lower one is kept for encoding.
            if (u != 0xFFFD && !fromUnicode.contains(u))
                fromUnicode.insert(u, byte);
        }
    }
};

const Cp1251Tables &cp1251()
{
    // Built on the first call and read-only from then on.
    static const Cp1251Tables t;
    return t;
}

int32_t inchesToWord(long double inches)
{
    // Lengths are stored in hundredths of an inch: 1.25 becomes 125, and finer differences are
    // lost on saving.
    return RoundToInt(inches * 100.0L);
}

int16_t checkedColourIndex(int value)
{
    // An index outside the palette becomes the default colour instead of failing the whole load.
    return static_cast<int16_t>(IsPaletteIndex(value) ? value : DefaultColorIndex);
}

// Writes the block that document and settings files share. Errors stay in w, so the caller has to
// check w.ok(). A change in the order here needs the same change in readCommonBlock.
void writeCommonBlock(ByteWriter &w, const TDocLook &look, int32_t kindId, int32_t version)
{
    const TDocHeader h = MakeDocHeader(look, kindId, version);
    for (int32_t word : h.words)
        w.i32(word);
    for (int32_t size : look.fonts.pointSize)
        w.i32(size);
    for (const TLogFont &f : look.fonts.font)
        WriteLogFont(w, f);
    for (ColorRef c : look.fonts.colour)
        w.i32(static_cast<int32_t>(c));
    w.zeros(ReservedBlockSize);
    for (int16_t index : look.colourItems)
        w.i16(index);
    for (ColorRef c : look.palette)
        w.i32(static_cast<int32_t>(c));
}

// Parses the common block into a copy of look; see ReadDocHeader.
DocHeaderResult readCommonBlock(ByteReader &r, int32_t expectedKind, const TDocLook &look, TDocLook &out)
{
    TDocHeader h;
    for (int32_t &word : h.words)
        word = r.i32();
    // Tested before the kind, because the zeros of a short read would otherwise be reported as a
    // wrong kind or a missing version.
    if (!r.ok())
        return {DocHeaderStatus::Damaged, 0};
    if (h.words[0] != expectedKind)
        return {DocHeaderStatus::WrongKind, 0};
    if (h.words[1] == 0)
        return {DocHeaderStatus::NoVersion, 0};
    const int32_t paletteCount = h.words[8];
    if (paletteCount < 0)
        return {DocHeaderStatus::Damaged, 0};
    // Widened first, since four times a large count would overflow 32 bits.
    const qint64 paletteBytes = 4 * static_cast<qint64>(paletteCount);
    // The header words are already consumed, so only the rest of the fixed part and the palette
    // still have to fit.
    if (!r.fits(CommonBlockFixedSize - DocHeaderSize + paletteBytes))
        return {DocHeaderStatus::Damaged, 0};

    // Starting from the caller's look keeps its palette entries wherever the file supplies none or
    // its palette is not accepted.
    out = look;
    out.secondSet = h.words[19];
    out.placement = TPlacement{h.words[2], h.words[3], h.words[4], h.words[5], h.words[6] != 0};
    out.colourTracking = h.words[7] != 0;
    // A stored 0 is read as -1 / 2.54, minus one centimetre in inches. Other values are hundredths
    // of an inch.
    out.print.xInterval = h.words[9] == 0 ? -1.0L / 2.54L : h.words[9] * 0.01L;
    out.print.width = h.words[10] * 0.01L;
    out.print.left = h.words[11] * 0.01L;
    out.print.top = h.words[12] * 0.01L;
    out.print.frame = h.words[13] != 0;
    out.print.colourPrinter = h.words[14] != 0;
    // Palette colours count only when both check words match. They are read in either case, so
    // that the position in the file stays right.
    const bool paletteAccepted = h.words[17] == PaletteCheck1 && h.words[18] == PaletteCheck2;

    for (int32_t &size : out.fonts.pointSize)
        size = r.i32();
    for (TLogFont &f : out.fonts.font)
        f = ReadLogFont(r);
    for (ColorRef &c : out.fonts.colour)
        c = static_cast<ColorRef>(r.i32());
    r.skip(ReservedBlockSize);
    for (int16_t &index : out.colourItems)
        index = checkedColourIndex(r.i16());

    const int kept = std::min(paletteCount, PaletteSize);
    for (int i = 0; i < kept; ++i) {
        const auto c = static_cast<ColorRef>(r.i32());
        if (paletteAccepted)
            out.palette[i] = c;
    }
    // Entries beyond PaletteSize are passed over, so the device stands right behind the block
    // whatever the count was.
    r.skip(paletteBytes - 4 * static_cast<qint64>(kept));
    if (!r.ok())
        return {DocHeaderStatus::Damaged, 0};
    return {DocHeaderStatus::Ok, h.words[1]};
}

}  // namespace

// The record is five 32-bit words, eight single bytes and a face name of fixed size, written field
// by field so that struct padding does not reach the file.
void WriteLogFont(ByteWriter &w, const TLogFont &f)
{
    w.i32(f.height);
    w.i32(f.width);
    w.i32(f.escapement);
    w.i32(f.orientation);
    w.i32(f.weight);
    for (uint8_t b : {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision,
                      f.quality, f.pitchAndFamily})
        w.u8(b);
    w.write(f.faceName.data(), LogFontFaceSize);
}

TLogFont ReadLogFont(ByteReader &r)
{
    TLogFont f;
    f.height = r.i32();
    f.width = r.i32();
    f.escapement = r.i32();
    f.orientation = r.i32();
    f.weight = r.i32();
    for (uint8_t *b : {&f.italic, &f.underline, &f.strikeOut, &f.charSet, &f.outPrecision, &f.clipPrecision,
                       &f.quality, &f.pitchAndFamily})
        *b = r.u8();
    r.read(f.faceName.data(), LogFontFaceSize);
    // A face name without its NUL would run into the next record.
    f.faceName[LogFontFaceSize - 1] = '\0';
    return f;
}


QString TLogFont::face() const
{
    // The bounded length also copes with an array that holds no NUL.
    const auto len = static_cast<qsizetype>(strnlen(faceName.data(), faceName.size()));
    return DecodeCp1251(QByteArray(faceName.data(), len));
}

void TLogFont::setFace(const QString &face)
{
    // The cut leaves room for the closing NUL, and with one byte per character it splits none. The
    // fill then clears the rest of a longer earlier name.
    const QByteArray bytes = EncodeCp1251(face).left(LogFontFaceSize - 1);
    faceName.fill('\0');
    std::memcpy(faceName.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Gives a * b / c rounded to the nearest integer, halves away from zero, or -1 when c is 0 or the
// result does not fit 32 bits. MulDiv(-5, 1, 2) works on magnitudes: (5 + 1) / 2 = 3, then the
// sign makes it -3. A result of -1 can therefore also be a genuine one.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t p = static_cast<int64_t>(a) * b;
    // c is widened before it is negated, because the magnitude of INT32_MIN does not fit 32 bits.
    const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    const bool negative = (p < 0) != (c < 0);
    const int64_t q = ((p < 0 ? -p : p) + half) / (c < 0 ? -static_cast<int64_t>(c) : c);
    const int64_t result = negative ? -q : q;
    return result > INT32_MAX || result < INT32_MIN ? -1 : static_cast<int32_t>(result);
}

TFontSlots DefaultFontSlots(int pixelsPerInchY)
{
    struct Slot {
        int points;
        const char *face;
        uint8_t charSet;
    };
    static constexpr std::array<Slot, FontSlotCount> table = {{
        {12, "Courier New", 204},
        {10, "Symbol", 2},
        {10, "Symbol", 204},
        {8, "Symbol", 204},
        {12, "Times", 2},
        {10, "Times", 2},
        {10, "Times", 2},
        {10, "Times", 2},
        {10, "Times", 2},
        {10, "Times", 2},
    }};
    TFontSlots result;
    for (int i = 0; i < FontSlotCount; ++i) {
        TLogFont f;
        // A negative height means character height rather than cell height in the Windows LOGFONT
        // convention. 12 points at 96 pixels per inch give -16.
        f.height = -MulDiv(table[i].points, pixelsPerInchY, 72);
        f.weight = 400;
        f.charSet = table[i].charSet;
        f.outPrecision = 8;
        f.clipPrecision = 2;
        f.quality = 1;
        f.pitchAndFamily = 0x31;
        f.setFace(QString::fromLatin1(table[i].face));
        result.pointSize[i] = table[i].points;
        result.font[i] = f;
        result.colour[i] = 0;
    }
    return result;
}

// The word positions are part of the file format, and readCommonBlock picks the values out by the
// same indices.
TDocHeader MakeDocHeader(const TDocLook &look, int32_t kindId, int32_t version)
{
    TDocHeader h;
    auto &w = h.words;
    w[0] = kindId;
    w[1] = version;
    w[2] = look.placement.x;
    w[3] = look.placement.y;
    w[4] = look.placement.width;
    w[5] = look.placement.height;
    w[6] = look.placement.zoomed ? 1 : 0;
    w[7] = look.colourTracking ? 1 : 0;
    w[8] = PaletteSize;
    w[9] = inchesToWord(look.print.xInterval);
    w[10] = inchesToWord(look.print.width);
    w[11] = inchesToWord(look.print.left);
    w[12] = inchesToWord(look.print.top);
    w[13] = look.print.frame ? 1 : 0;
    w[14] = look.print.colourPrinter ? 1 : 0;
    w[15] = FontSlotCount;
    w[16] = ColorItemCount;
    w[17] = PaletteCheck1;
    w[18] = PaletteCheck2;
    w[19] = look.secondSet;
    return h;
}

// On success the device stands right behind the common block, where the document's own data
// follows.
bool WriteDocHeader(QIODevice &device, const TDocLook &look, int32_t kindId, int32_t version)
{
    ByteWriter w(device);
    writeCommonBlock(w, look, kindId, version);
    return w.ok();
}

// look serves twice: it supplies the values the file leaves open, and it receives the result when
// the status is Ok.
DocHeaderResult ReadDocHeader(QIODevice &device, int32_t expectedKind, TDocLook &look)
{
    ByteReader r(device);
    TDocLook parsed;
    const DocHeaderResult result = readCommonBlock(r, expectedKind, look, parsed);
    if (result.ok())
        look = parsed;
    return result;
}

// One UTF-16 unit gives at most one byte, so a text cut to n units fits into n bytes. WriteString
// relies on this for its length limit.
QByteArray EncodeCp1251(const QString &text)
{
    const auto &map = cp1251().fromUnicode;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character outside the code page: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        const auto it = map.constFind(c.unicode());
        // Unmappable characters (and NULs, which would end the stored text early) become "?".
        out += (it == map.constEnd() || c.unicode() == 0) ? '?' : it.value();
    }
    return out;
}

// Each byte gives exactly one character, with "?" for an undefined one, so the length is
// preserved.
QString DecodeCp1251(const QByteArray &bytes)
{
    const auto &table = cp1251().toUnicode;
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const char16_t u = table[static_cast<unsigned char>(b)];
        out += u == 0xFFFD ? QChar(u'?') : QChar(u);
    }
    return out;
}

bool WriteString(QIODevice &device, const QString &text, int maxChars)
{
    // One byte of the limit is kept for the NUL, and a negative maxChars writes an empty text.
    maxChars = std::clamp(maxChars, 0, MaxStoredStringBytes - 1);
    const QByteArray bytes = EncodeCp1251(text.left(maxChars));
    ByteWriter w(device);
    // The length includes the NUL: "abc" is stored as 4, the three letters and a 0.
    w.u16(static_cast<uint16_t>(bytes.size() + 1));
    w.bytes(bytes);
    w.u8(0);
    return w.ok();
}

std::optional<QString> ReadString(QIODevice &device, int capacity)
{
    ByteReader r(device);
    const uint16_t length = r.u16();
    // Even an empty text has length 1 because of its NUL, so 0 is refused. capacity counts the NUL
    // as well, which is why ReadNotes passes one more than the character limit.
    if (!r.ok() || length == 0 || length > capacity)
        return std::nullopt;
    QByteArray bytes = r.bytes(length);
    if (!r.ok())
        return std::nullopt;
    // The text ends at the first NUL, and bytes without one are taken whole.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return DecodeCp1251(bytes);
}

bool WriteNotes(QIODevice &device, const QString &notes)
{
    return WriteString(device, notes, NotesMaxChars);
}

std::optional<QString> ReadNotes(QIODevice &device)
{
    return ReadString(device, NotesMaxChars + 1);
}

// Row 0 of A holds the delay, the sequence length and then the colours from index 2 on.
// ApplyFrameworkWords expects the same places.
void StoreFrameworkWords(TKindSettings &s, int32_t delay, const std::array<int16_t, ColorSequenceLength> &sequence)
{
    s.A[0][0] = delay;
    s.A[0][1] = ColorSequenceLength;
    for (int i = 0; i < ColorSequenceLength; ++i)
        s.A[0][2 + i] = sequence[i];
}

void ApplyFrameworkWords(const TKindSettings &s, int32_t &delay, std::array<int16_t, ColorSequenceLength> &sequence)
{
    delay = s.A[0][0];
    // Clamping the stored count keeps the loop inside the sequence. With a smaller count the
    // remaining colours keep the values the caller passed in.
    const int count = std::clamp(s.A[0][1], 0, ColorSequenceLength);
    for (int i = 0; i < count; ++i)
        sequence[i] = checkedColourIndex(s.A[0][2 + i]);
}

bool WriteKindSettings(QIODevice &device, const TDocLook &look, int32_t kindId, int32_t version,
                       const TKindSettings &settings)
{
    ByteWriter w(device);
    writeCommonBlock(w, look, kindId, version);
    // The reader takes the second set only when word 19 is above 0; writing it otherwise would
    // put the arrays where the next read looks for the last file name.
    const int halves = look.secondSet > 0 ? 2 : 1;
    // Each set is three integer rows, three real rows and three byte rows. The second set uses
    // rows 3 to 5 of the same arrays.
    for (int half = 0; half < halves; ++half) {
        for (int k = 0; k < 3; ++k)
            for (int32_t v : settings.A[3 * half + k])
                w.i32(v);
        for (int k = 0; k < 3; ++k)
            for (long double v : settings.R[3 * half + k])
                w.real80(v);
        for (int k = 0; k < 3; ++k)
            for (uint8_t v : settings.B[3 * half + k])
                w.u8(v);
    }
    QByteArray name = settings.lastFileName;
    // A name that is too long or contains a NUL is stored as empty rather than cut, since a
    // shortened name would be a different one.
    if (name.size() >= LastFileNameSize || name.contains('\0'))
        name.clear();
    w.bytes(name);
    // Padding gives the field its fixed size and leaves at least one NUL behind the name, which
    // the reader looks for.
    w.zeros(LastFileNameSize - name.size());
    return w.ok();
}

bool ReadKindSettings(QIODevice &device, int32_t expectedKind, TDocLook &look, TKindSettings &settings)
{
    ByteReader r(device);
    TDocLook parsedLook;
    if (!readCommonBlock(r, expectedKind, look, parsedLook).ok())
        return false;
    // Starting from the current settings keeps the second set when the file holds only one.
    TKindSettings parsed = settings;
    // The flag comes from the block just read, because the caller's look may differ from the file.
    const int halves = parsedLook.secondSet > 0 ? 2 : 1;
    for (int half = 0; half < halves; ++half) {
        for (int k = 0; k < 3; ++k)
            for (int32_t &v : parsed.A[3 * half + k])
                v = r.i32();
        for (int k = 0; k < 3; ++k)
            for (long double &v : parsed.R[3 * half + k])
                v = r.real80();
        for (int k = 0; k < 3; ++k)
            for (uint8_t &v : parsed.B[3 * half + k])
                v = r.u8();
    }
    QByteArray name = r.bytes(LastFileNameSize);
    if (!r.ok())
        return false;
    const qsizetype nul = name.indexOf('\0');
    parsed.lastFileName = nul >= 0 ? name.left(nul) : QByteArray();
    // Both results are assigned only after the last read succeeded, so look and settings change
    // together or not at all.
    look = parsedLook;
    settings = parsed;
    return true;
}

QString KindSettingsPath(const QString &fileName)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath(fileName);
}

bool SaveKindSettingsFile(const QString &path, const TDocLook &look, int32_t kindId, int32_t version,
                          const TKindSettings &settings)
{
    // QSaveFile does not create folders. If this step fails, the open below fails too and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Data goes to a temporary file that takes the target's place at commit, so a failed save
    // leaves the previous settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!WriteKindSettings(file, look, kindId, version, settings)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool LoadKindSettingsFile(const QString &path, int32_t expectedKind, TDocLook &look, TKindSettings &settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadKindSettings(file, expectedKind, look, settings);
}

// At most one of the two is set, because Create and Open discard the current file before they
// store a new one.
struct TDocFile::Impl {
    std::unique_ptr<QSaveFile> writer;
    std::unique_ptr<QFile> reader;
};

TDocFile::TDocFile() : d(std::make_unique<Impl>()) {}

// A file still being written is dropped here, so a caller that wants to keep it must call Commit
// first.
TDocFile::~TDocFile()
{
    Discard();
}

bool TDocFile::Create(const QString &path, const TDocLook &look, int32_t kindId, int32_t version)
{
    Discard();
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // The writer is kept only once the header is written, so after a failure IsOpen() is false.
    if (!WriteDocHeader(*file, look, kindId, version)) {
        file->cancelWriting();
        return false;
    }
    d->writer = std::move(file);
    return true;
}

DocHeaderResult TDocFile::Open(const QString &path, int32_t expectedKind, TDocLook &look)
{
    // The current file is dropped first, uncommitted data included, even if the new one then
    // cannot be opened.
    Discard();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return {DocHeaderStatus::CannotOpen, 0};
    const DocHeaderResult result = ReadDocHeader(*file, expectedKind, look);
    // Kept with its position behind the header, ready for the document's data. With another status
    // the file closes when this function returns.
    if (result.ok())
        d->reader = std::move(file);
    return result;
}

bool TDocFile::IsOpen() const
{
    return d->writer != nullptr || d->reader != nullptr;
}

bool TDocFile::IsWriting() const
{
    return d->writer != nullptr;
}

// The object keeps ownership. The pointer is null when nothing is open and becomes invalid with
// the next Create, Open, Commit or Discard.
QIODevice *TDocFile::Device()
{
    if (d->writer)
        return d->writer.get();
    return d->reader.get();
}

// For a writer the result tells whether the new file took the target's place, and the writer is
// released either way. A reader is simply closed, and with nothing open the call also returns
// true.
bool TDocFile::Commit()
{
    if (d->writer) {
        const bool ok = d->writer->commit();
        d->writer.reset();
        return ok;
    }
    d->reader.reset();
    return true;
}

void TDocFile::Discard()
{
    if (d->writer)
        d->writer->cancelWriting();
    d->writer.reset();
    d->reader.reset();
}

}  // namespace kest
