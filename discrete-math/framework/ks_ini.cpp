/*
 * Converts the launcher settings to and from a fixed binary record and moves that record between
 * memory and disk. Encoding also supplies the defaults that decoding starts from. Reading does not
 * judge the placement; PlacementFits does that as a separate step, with RandomLauncherPlacement as
 * the fallback.
 */
#include "framework/ks_ini.h"

#include "framework/binary_io.h"
#include "framework/text_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kest {

namespace {
// Where the random replacement placement may start, per coordinate.
constexpr int ReplacementRange = 30;
}  // namespace

// Field order and widths must match DecodeLauncherSettings: four int32 and three bytes make
// KsIniSize.
QByteArray EncodeLauncherSettings(const TLauncherSettings &settings)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ByteWriter out(buffer);
    const TPlacement &p = settings.placement;
    out.i32(p.x);
    out.i32(p.y);
    out.i32(p.width);
    out.i32(p.height);
    out.u8(p.zoomed ? 1 : 0);
    out.u8(settings.reopenLastFile ? 1 : 0);
    out.u8(settings.standardSettings ? 1 : 0);
    return bytes;
}

TLauncherSettings DecodeLauncherSettings(const QByteArray &bytes, const TLauncherSettings &defaults)
{
    QByteArray record = EncodeLauncherSettings(defaults);
    const qsizetype n = std::min<qsizetype>(bytes.size(), KsIniSize);
    // Equal lengths are swapped, so the record stays complete for the reads below. Six bytes
    // replace x and the low half of y, leaving y mixed with its default.
    record.replace(0, n, bytes.left(n));
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    ByteReader in(buffer);
    TLauncherSettings s;
    s.placement.x = in.i32();
    s.placement.y = in.i32();
    s.placement.width = in.i32();
    s.placement.height = in.i32();
    s.placement.zoomed = in.u8() != 0;
    s.reopenLastFile = in.u8() != 0;
    s.standardSettings = in.u8() != 0;
    return s;
}

QString LauncherSettingsPath()
{
    return KindSettingsPath(KsIniName);
}

std::optional<TLauncherSettings> ReadLauncherSettings(const QString &path, const TLauncherSettings &defaults)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file yields the defaults; nullopt means the file could not be opened.
    return DecodeLauncherSettings(file.read(KsIniSize), defaults);
}

bool WriteLauncherSettings(const QString &path, const TLauncherSettings &settings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Unbuffered, so a failed write shows in write()'s result and cannot be lost at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = EncodeLauncherSettings(settings);
    // A short write counts as a failure, and cancelling keeps the partial data from replacing the
    // old file.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Touching the edge still fits: x 1800 with width 120 passes on a 1920 screen, 1801 does not.
bool PlacementFits(const TPlacement &p, int screenWidth, int screenHeight)
{
    // 64-bit sums: stored coordinates are arbitrary int32 values.
    return p.x >= 0 && p.y >= 0 && p.height >= MinPlacedHeight && p.width >= MinPlacedWidth
        && int64_t(p.x) + p.width <= screenWidth && int64_t(p.y) + p.height <= screenHeight;
}

TPlacement RandomLauncherPlacement()
{
    TPlacement p;
    // Swapping the two draws would exchange the coordinates for a given random sequence.
    p.y = RandomMod(ReplacementRange);
    p.x = RandomMod(ReplacementRange);
    p.width = MinPlacedWidth;
    p.height = MinPlacedHeight;
    p.zoomed = false;
    return p;
}

}  // namespace kest
