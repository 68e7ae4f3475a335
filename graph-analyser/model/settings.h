#pragma once
// The program's settings file "setting.ini" (section "MainSetting"): view styles, map scale, run
// counter, language, main window placement and the recent graph files. The document copies these
// values into its styles; the main window applies the placement and the recent-files menu.

#include "model/ini_file.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tavmap {

inline constexpr const char *kSettingsSection = "MainSetting";
inline constexpr int kMaxRecentFiles = 6;
inline constexpr int kRecentMenuItems = 5;
// Names shorter than this are shown whole in the recent-files menu.
inline constexpr int kRecentCaptionLength = 33;
inline constexpr int kRecentCaptionPart = 16;

// Ranges a settings value must fall in to be taken (else the default): what drawing can cope with.
inline constexpr int kMaxColor = 0xFFFFFF;
inline constexpr int kMaxPenSize = 50;
inline constexpr int kMaxVertexRadius = 255;
inline constexpr int kMaxFontSize = 200;
inline constexpr int kMaxWindowCoordinate = 100000;
inline constexpr int kMinWindowSize = 100;

// A label font: size in points, colours 0xBBGGRR, style bits bold 1, italic 2, underline 4, strike 8.
struct LabelFontSettings {
    int size = 10;
    int color = 0;
    int background = 16777215;
    int style = 0;
    QString face;
    bool operator==(const LabelFontSettings &) const = default;
};

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 700;
    int height = 600;
    bool operator==(const WindowPlacement &) const = default;
};

// The most recently used graph files, newest first, at most kMaxRecentFiles.
class RecentFiles {
public:
    // A listed name keeps its place; a new one goes on top and the oldest beyond six drops.
    void Add(const QString &name);
    // Appends a name read from the settings (the file's order is kept).
    void Append(const QString &name);
    const std::vector<QString> &Names() const { return names_; }
    bool operator==(const RecentFiles &) const = default;

private:
    std::vector<QString> names_;
};

struct RecentMenuEntry {
    bool visible = false;
    QString caption;
    QString hint; // the full file name
};

// The five items of File > Recent files for list positions 0..4 (the sixth name has no item).
std::array<RecentMenuEntry, kRecentMenuItems> RecentMenuEntries(const RecentFiles &recent);
// The name itself when shorter than 33 characters, else its first 16, "..", its last 16.
QString RecentMenuCaption(const QString &name);

struct Settings {
    int actDugePenColor = 32768;
    int actDugeTextColor = 32768;
    int actDugePenSize = 2;
    int actGrafPenColor = 0;
    int actGrafTextColor = 16777215;
    int actGrafBrushColor = 255;
    int normalDugePenColor = 8421504;
    int normalDugeTextColor = 8421504;
    int normalDugePenSize = 2;
    int normalGrafPenColor = 8421504;
    int normalGrafTextColor = 16711680;
    int normalGrafBrushColor = 16777215;
    QString backgroundImage;
    int sizeGraf = 10;
    int zoomMap = 10;
    int showMatrixWindow = 1; // 1: the matrix window is shown
    int countRun = 0;
    LabelFontSettings normalLabel;
    LabelFontSettings activeLabel{10, 16777215, 255, 0, {}};
    WindowPlacement window;
    QString lang;
    RecentFiles recentFiles;
    bool operator==(const Settings &) const = default;
};

// What the reader needs from outside: the main window's font face, the language for a file
// without "Lang" (CTranslateManager::GetDefaultLanguageFile) and the screen size for the placement.
struct SettingsDefaults {
    QString fontFace;
    QString language;
    int screenWidth = 1024;
    int screenHeight = 768;
};

// Left max(0, rnd(w / 2 - 350)), top max(0, rnd(h / 2 - 300)), 700 x 600.
WindowPlacement DefaultWindowPlacement(int screenWidth, int screenHeight);

Settings DefaultSettings(const SettingsDefaults &defaults);
// Every key; missing keys, non-integers and values outside the ranges above give the defaults.
Settings ReadSettings(const IniFile &ini, const SettingsDefaults &defaults);
// Every key, "LastFile<n>" per recent file; other lines of the file stay.
void WriteSettings(IniFile &ini, const Settings &settings);

// Reads the file (missing or unreadable: the defaults).
Settings LoadSettingsFile(const QString &path, const SettingsDefaults &defaults);
// Updates the file in place; false and the reason in *error when it cannot be written.
bool SaveSettingsFile(const QString &path, const Settings &settings, QString *error = nullptr);
// SaveSettingsFile to CurrentAppPaths().settingsFile(); a failure is shown as a warning.
bool SaveSettings(const Settings &settings);

// The matrix window's visibility to apply when a graph is created: only for the first graph.
std::optional<bool> MatrixVisibilityOnCreate(const Settings &settings, bool firstGraph);

} // namespace tavmap
