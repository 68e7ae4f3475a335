#pragma once
// "ks.ini": the launcher's placement and its two options, 19 bytes, little-endian, in the user's
// configuration folder: x, y, width, height (int32 each), zoomed, reopen-last-file, standard settings
// (one byte each).

#include "framework/document_codec.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kest {

inline constexpr int KsIniSize = 19;
inline const QString KsIniName = QStringLiteral("ks.ini");

// Smallest window a stored placement may give (launcher and topic windows), in pixels.
inline constexpr int MinPlacedWidth = 120;
inline constexpr int MinPlacedHeight = 72;

struct TLauncherSettings {
    TPlacement placement;
    bool reopenLastFile = false;
    bool standardSettings = true;
    bool operator==(const TLauncherSettings &) const = default;
};

QByteArray EncodeLauncherSettings(const TLauncherSettings &settings);
// The record read over the defaults: the bytes there replace the first bytes of the defaults' record
// (a short file keeps the defaults for the rest), bytes beyond 19 are ignored; a flag byte other than
// 0 counts as on.
TLauncherSettings DecodeLauncherSettings(const QByteArray &bytes, const TLauncherSettings &defaults);

// The file in the user's configuration folder.
QString LauncherSettingsPath();
// The file's settings over the defaults; nullopt when it is missing or unreadable.
std::optional<TLauncherSettings> ReadLauncherSettings(const QString &path, const TLauncherSettings &defaults);
// Writes the whole record through QSaveFile; on failure the old file stays and false is returned.
bool WriteLauncherSettings(const QString &path, const TLauncherSettings &settings);

// True when a window's placement lies wholly on a screen of that size and is at least 120 x 72.
bool PlacementFits(const TPlacement &placement, int screenWidth, int screenHeight);
// The replacement for one that does not fit: y, then x drawn from the random source (0..29), 120 x 72.
TPlacement RandomLauncherPlacement();

}  // namespace kest
