#pragma once
// The common block that opens every document file and every topic settings file: the header record
// TDocHeader, the ten fonts, the fifteen colour items and the palette; length-prefixed Windows-1251
// strings and the notes text; the topic settings file TKindSettings. All values little-endian, read
// and written field by field; readers treat their input as hostile and change nothing on failure.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "framework/palette.h"

class QIODevice;

namespace kest {

inline constexpr int FontSlotCount = 10;
inline constexpr int ColorItemCount = 15;
inline constexpr int DocHeaderWordCount = 20;
inline constexpr int DocHeaderSize = 80;
inline constexpr int LogFontSize = 60;
inline constexpr int LogFontFaceSize = 32;
inline constexpr int ReservedBlockSize = 68;                  // four blocks of 17 bytes
inline constexpr int CommonBlockFixedSize = 858;              // everything before the palette
inline constexpr int CommonBlockSize = CommonBlockFixedSize + 4 * PaletteSize;   // 1102 as written
inline constexpr int32_t PaletteCheck1 = 0x0128D02B;
inline constexpr int32_t PaletteCheck2 = 0x01291E49;
inline constexpr int32_t DocumentVersion = 6;                 // version word of documents the launcher opens

// Known kind ids (word 0).
inline constexpr int32_t KindVotingPower = 887;
inline constexpr int32_t KindApportionment = 1331;
inline constexpr int32_t KindDivisorPlot = 1332;
inline constexpr int32_t KindBinPacking = 5476;
inline constexpr int32_t KindGraph = 6561;

// A Win32 LOGFONT record, kept byte for byte so that a font read from a file is written back unchanged.
struct TLogFont {
    int32_t height = 0;   // negative: character height in screen pixels
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::array<char, LogFontFaceSize> faceName{};   // Windows-1251, NUL-terminated

    QString face() const;
    void setFace(const QString &face);   // cut at 31 bytes
    bool operator==(const TLogFont &) const = default;
};

class ByteReader;
class ByteWriter;
// One LOGFONT as stored (60 bytes); a face name read without its NUL ends at the field.
void WriteLogFont(ByteWriter &w, const TLogFont &f);
TLogFont ReadLogFont(ByteReader &r);

// The ten font slots as stored: point size, LOGFONT (screen height) and text colour of each.
struct TFontSlots {
    std::array<int32_t, FontSlotCount> pointSize{};
    std::array<TLogFont, FontSlotCount> font{};
    std::array<ColorRef, FontSlotCount> colour{};
    bool operator==(const TFontSlots &) const = default;
};

// The default slots for a screen of the given vertical pixels per logical inch.
TFontSlots DefaultFontSlots(int pixelsPerInchY);
// Rounded a * b / c like the Win32 routine of that name (c = 0 gives -1).
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Window position, size and zoomed flag; 17 bytes when stored.
struct TPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool zoomed = false;
    bool operator==(const TPlacement &) const = default;
};
inline void InitPlacement(TPlacement &p, int32_t x, int32_t y, int32_t w, int32_t h, bool zoomed)
{
    p = TPlacement{x, y, w, h, zoomed};
}

// Print layout in inches. Of width and x-interval exactly one is in force: the other is negative.
struct TPrintSpecs {
    long double width = 3.0L;
    long double left = 1.0L;
    long double top = 1.0L;
    long double xInterval = -1.0L / 2.54L;
    bool frame = false;
    bool colourPrinter = false;
    bool operator==(const TPrintSpecs &) const = default;
};

// The raw header record: twenty signed 32-bit words.
struct TDocHeader {
    std::array<int32_t, DocHeaderWordCount> words{};
};

// Everything of a document window that the common block carries.
struct TDocLook {
    int32_t secondSet = 1;      // word 19
    TPlacement placement;       // words 2-6
    bool colourTracking = false;
    TPrintSpecs print;
    TFontSlots fonts = DefaultFontSlots(96);
    std::array<int16_t, ColorItemCount> colourItems = filledColourItems();
    TPalette palette = BuiltInPalette();

    bool operator==(const TDocLook &) const = default;
    static std::array<int16_t, ColorItemCount> filledColourItems()
    {
        std::array<int16_t, ColorItemCount> items;
        items.fill(DefaultColorIndex);
        return items;
    }
};

enum class DocHeaderStatus {
    Ok,          // kind matches, version above 0, the block is whole: applied
    WrongKind,   // another kind of document: nothing applied
    NoVersion,   // version word 0: nothing applied
    Damaged,     // truncated or inconsistent block: nothing applied (the topic shows code 21)
    CannotOpen,  // the file could not be opened (the topic shows code 11)
};

struct DocHeaderResult {
    DocHeaderStatus status = DocHeaderStatus::Damaged;
    int32_t version = 0;   // word 1 when status is Ok, else 0
    bool ok() const { return status == DocHeaderStatus::Ok; }
};

// The header words a window with this look writes (kind id and version in words 0 and 1).
TDocHeader MakeDocHeader(const TDocLook &look, int32_t kindId, int32_t version);

// Writes the common block (1102 bytes) at the device's position; false on a write error.
bool WriteDocHeader(QIODevice &device, const TDocLook &look, int32_t kindId, int32_t version);

// Reads the common block into a copy and applies it to look only when it is whole, of the expected
// kind and of a version above 0. The stored palette replaces look's only when both check words hold;
// palette entries beyond 61 are skipped. Colour indices outside 0..60 become 19; a face name is cut at
// byte 31. The device is left behind the block on success.
DocHeaderResult ReadDocHeader(QIODevice &device, int32_t expectedKind, TDocLook &look);

// Length-prefixed strings: an unsigned 16-bit length counting the terminating NUL, then the bytes.
inline constexpr int MaxStoredStringBytes = 65535;       // including the NUL
inline constexpr int DefaultStringChars = 32766;         // what older readers accept
inline constexpr int NotesMaxChars = 64000;

// Text <-> Windows-1251 at the file edge; characters outside the code page become "?".
QByteArray EncodeCp1251(const QString &text);
QString DecodeCp1251(const QByteArray &bytes);

// Writes text, cut at maxChars characters (at most 65534).
bool WriteString(QIODevice &device, const QString &text, int maxChars = DefaultStringChars);
// Reads one string whose stored length (NUL included) must be 1..capacity and lie within the device;
// otherwise nullopt (the device position is then unspecified). The text ends at the first NUL.
std::optional<QString> ReadString(QIODevice &device, int capacity);

// The notes block: the notes text, at most 64000 characters.
bool WriteNotes(QIODevice &device, const QString &notes);
std::optional<QString> ReadNotes(QIODevice &device);

// The settings file of a topic kind: the common block, eighteen value arrays and the last file name.
inline constexpr int SettingsArrayLength = 21;
inline constexpr int SettingsArraySets = 6;
inline constexpr int LastFileNameSize = 256;
inline constexpr int ColorSequenceLength = 10;

struct TKindSettings {
    // A[0..5], R[0..5], B[0..5]; A[0][0..11] belong to the framework (delay, 10, colour sequence).
    std::array<std::array<int32_t, SettingsArrayLength>, SettingsArraySets> A{};
    std::array<std::array<long double, SettingsArrayLength>, SettingsArraySets> R{};
    std::array<std::array<uint8_t, SettingsArrayLength>, SettingsArraySets> B{};
    QByteArray lastFileName;   // file-system bytes (QFile::encodeName), at most 255; longer is stored empty
    bool operator==(const TKindSettings &) const = default;
};

// The framework's words of A0: A0[0] = delay, A0[1] = 10, A0[2 + i] = colour sequence entry i.
void StoreFrameworkWords(TKindSettings &s, int32_t delay, const std::array<int16_t, ColorSequenceLength> &sequence);
// Reads them back: the delay, and sequence entries 0 .. A0[1] - 1 (at most 10; bad indices become 19).
void ApplyFrameworkWords(const TKindSettings &s, int32_t &delay, std::array<int16_t, ColorSequenceLength> &sequence);

// Writes the second array set only when look.secondSet (word 19) is above 0, as the reader expects.
bool WriteKindSettings(QIODevice &device, const TDocLook &look, int32_t kindId, int32_t version,
                       const TKindSettings &settings);
// Reads a settings file; the second array set only when word 19 is above 0. True, with look and
// settings replaced, only for a whole file of the expected kind and a version above 0; otherwise false
// and nothing changed.
bool ReadKindSettings(QIODevice &device, int32_t expectedKind, TDocLook &look, TKindSettings &settings);

// The settings file's path in the user's configuration folder.
QString KindSettingsPath(const QString &fileName);
// Whole-file forms: writing goes through QSaveFile, so a failure leaves the old file in place.
bool SaveKindSettingsFile(const QString &path, const TDocLook &look, int32_t kindId, int32_t version,
                          const TKindSettings &settings);
bool LoadKindSettingsFile(const QString &path, int32_t expectedKind, TDocLook &look, TKindSettings &settings);

// The one open-file slot of a document window. Create writes through a temporary file that Commit
// puts in place; destroying or discarding an uncommitted writer leaves the old file untouched.
class TDocFile {
public:
    TDocFile();
    ~TDocFile();
    TDocFile(const TDocFile &) = delete;
    TDocFile &operator=(const TDocFile &) = delete;

    // Opens path for writing and writes the common block; false (nothing open) when that fails.
    bool Create(const QString &path, const TDocLook &look, int32_t kindId, int32_t version);
    // Opens path for reading and reads the common block into look (see ReadDocHeader); the file stays
    // open behind the block only when the result is Ok.
    DocHeaderResult Open(const QString &path, int32_t expectedKind, TDocLook &look);
    bool IsOpen() const;
    bool IsWriting() const;
    QIODevice *Device();
    // Writing: commits the file (true when it is in place). Reading: closes it (true).
    bool Commit();
    // Closes without committing.
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace kest
