/*
 * Moves settings between the Settings structure and ini keys through one table, kKeys, so reading,
 * range checks and writing follow the same list. Reading starts from the defaults and lets file
 * values replace them, except numbers outside their range. Writing goes over an ini loaded from
 * the old file, in memory, and the disk is touched only once the keys are set. Recent file names
 * stay outside the table, under numbered keys. The rest prepares values for the window: menu
 * entries, first placement and matrix visibility.
 */
#include "model/settings.h"

#include "model/app_paths.h"
#include "model/rounding.h"
#include "model/ui_services.h"

#include <algorithm>
#include <limits>

namespace tavmap {

namespace {
// With -kAnyInt - 1 as the lower bound the range covers every int, so the check in ReadSettings
// rejects nothing for such a key.
constexpr int kAnyInt = std::numeric_limits<int>::max();

enum class KeyKind { Integer, Text };

// One settings key: its file name, where it lives in Settings (one of the places set) and the range
// a read value must keep.
struct SettingsKey {
    const char *name;
    KeyKind kind;
    // The helpers below set one route to the value: `integer` or `text` directly in Settings,
    // `window` inside the placement, or `label` paired with labelInteger or labelText. Pointers
    // left null are how integerOf and textOf tell the routes apart.
    int Settings::*integer = nullptr;
    QString Settings::*text = nullptr;
    int LabelFontSettings::*labelInteger = nullptr;
    QString LabelFontSettings::*labelText = nullptr;
    LabelFontSettings Settings::*label = nullptr;
    int WindowPlacement::*window = nullptr;
    int min = 0;
    int max = 0;
};

constexpr SettingsKey plainInt(const char *name, int Settings::*field, int min, int max)
{
    return {.name = name, .kind = KeyKind::Integer, .integer = field, .min = min, .max = max};
}
constexpr SettingsKey plainText(const char *name, QString Settings::*field)
{
    return {.name = name, .kind = KeyKind::Text, .text = field};
}
constexpr SettingsKey labelInt(const char *name, LabelFontSettings Settings::*label, int LabelFontSettings::*field,
                               int min, int max)
{
    return {.name = name, .kind = KeyKind::Integer, .labelInteger = field, .label = label, .min = min, .max = max};
}
constexpr SettingsKey labelText(const char *name, LabelFontSettings Settings::*label, QString LabelFontSettings::*field)
{
    return {.name = name, .kind = KeyKind::Text, .labelText = field, .label = label};
}
constexpr SettingsKey windowInt(const char *name, int WindowPlacement::*field, int min, int max)
{
    return {.name = name, .kind = KeyKind::Integer, .window = field, .min = min, .max = max};
}

using S = Settings;
using L = LabelFontSettings;
using W = WindowPlacement;

// The file's keys in the order they are written.
const std::array kKeys{
    plainInt("ActDugePenColor", &S::actDugePenColor, 0, kMaxColor),
    plainInt("ActDugeTextColor", &S::actDugeTextColor, 0, kMaxColor),
    plainInt("ActDugePenSize", &S::actDugePenSize, 1, kMaxPenSize),
    plainInt("ActGrafPenColor", &S::actGrafPenColor, 0, kMaxColor),
    plainInt("ActGrafTextColor", &S::actGrafTextColor, 0, kMaxColor),
    plainInt("ActGrafBrushColor", &S::actGrafBrushColor, 0, kMaxColor),
    plainInt("NormalDugePenColor", &S::normalDugePenColor, 0, kMaxColor),
    plainInt("NormalDugeTextColor", &S::normalDugeTextColor, 0, kMaxColor),
    plainInt("NormalDugePenSize", &S::normalDugePenSize, 1, kMaxPenSize),
    plainInt("NormalGrafPenColor", &S::normalGrafPenColor, 0, kMaxColor),
    plainInt("NormalGrafTextColor", &S::normalGrafTextColor, 0, kMaxColor),
    plainInt("NormalGrafBrushColor", &S::normalGrafBrushColor, 0, kMaxColor),
    plainText("backgroundImage", &S::backgroundImage),
    plainInt("SizeGraf", &S::sizeGraf, 1, kMaxVertexRadius),
    plainInt("ZoomMap", &S::zoomMap, -kAnyInt - 1, kAnyInt),
    plainInt("ShowMatrixWindow", &S::showMatrixWindow, -kAnyInt - 1, kAnyInt),
    plainInt("CountRun", &S::countRun, -kAnyInt - 1, kAnyInt),
    labelInt("SizeLabel", &S::normalLabel, &L::size, 1, kMaxFontSize),
    labelInt("ColorLabel", &S::normalLabel, &L::color, 0, kMaxColor),
    labelInt("ColorBackgroundLabel", &S::normalLabel, &L::background, 0, kMaxColor),
    labelInt("StyleLabel", &S::normalLabel, &L::style, 0, 15),
    labelText("FaceLabel", &S::normalLabel, &L::face),
    labelInt("ActiveSizeLabel", &S::activeLabel, &L::size, 1, kMaxFontSize),
    labelInt("ActiveColorLabel", &S::activeLabel, &L::color, 0, kMaxColor),
    labelInt("ActiveColorBackgroundLabel", &S::activeLabel, &L::background, 0, kMaxColor),
    labelInt("ActStyleLabel", &S::activeLabel, &L::style, 0, 15),
    labelText("ActFaceLabel", &S::activeLabel, &L::face),
    windowInt("FormPosX", &W::x, -kMaxWindowCoordinate, kMaxWindowCoordinate),
    windowInt("FormPosY", &W::y, -kMaxWindowCoordinate, kMaxWindowCoordinate),
    windowInt("FormWidth", &W::width, kMinWindowSize, kMaxWindowCoordinate),
    windowInt("FormHeight", &W::height, kMinWindowSize, kMaxWindowCoordinate),
    plainText("Lang", &S::lang),
};

// Tries the direct member, then the window member, and takes the label pair last without a test,
// so `k` must be an Integer key. The reference points into `s` and lives no longer than it.
int &integerOf(Settings &s, const SettingsKey &k)
{
    if (k.integer)
        return s.*k.integer;
    if (k.window)
        return s.window.*k.window;
    return (s.*k.label).*k.labelInteger;
}

QString &textOf(Settings &s, const SettingsKey &k)
{
    return k.text ? s.*k.text : (s.*k.label).*k.labelText;
}

QString recentKey(int n)
{
    return QStringLiteral("LastFile%1").arg(n);
}

QString section()
{
    return QString::fromLatin1(kSettingsSection);
}
} // namespace

// Names are compared exactly, so a path in other letter case counts as new. Add and Append both
// keep the limit, so an insertion can exceed it by one name at most and a single pop_back restores
// it.
void RecentFiles::Add(const QString &name)
{
    if (std::find(names_.begin(), names_.end(), name) != names_.end())
        return;
    names_.insert(names_.begin(), name);
    if (names_.size() > size_t(kMaxRecentFiles))
        names_.pop_back();
}

// Unlike Add, this looks for no duplicates, and a name that arrives when the list is full is
// ignored instead of pushing another out.
void RecentFiles::Append(const QString &name)
{
    if (names_.size() < size_t(kMaxRecentFiles))
        names_.push_back(name);
}

QString RecentMenuCaption(const QString &name)
{
    if (name.size() < kRecentCaptionLength)
        return name;
    // A name of 40 characters becomes 34 (16 + 2 + 16), hiding the middle 8; both the start of the
    // path and the file name's end stay readable.
    return name.left(kRecentCaptionPart) + QStringLiteral("..") + name.right(kRecentCaptionPart);
}

std::array<RecentMenuEntry, kRecentMenuItems> RecentMenuEntries(const RecentFiles &recent)
{
    std::array<RecentMenuEntry, kRecentMenuItems> items;
    const auto &names = recent.Names();
    // Items past the end of the list keep their default state, invisible with empty texts: two
    // names give two visible items and three hidden ones.
    for (size_t k = 0; k < items.size() && k < names.size(); ++k)
        items[k] = RecentMenuEntry{true, RecentMenuCaption(names[k]), names[k]};
    return items;
}

WindowPlacement DefaultWindowPlacement(int screenWidth, int screenHeight)
{
    WindowPlacement w;
    // A 1024 x 768 screen gives 162 and 84, which centres the default 700 x 600 window. On a
    // screen 600 wide the result would be -50, so it is raised to 0 to keep the left edge on the
    // screen.
    w.x = std::max(0, RoundPixel(screenWidth / 2.0 - 350));
    w.y = std::max(0, RoundPixel(screenHeight / 2.0 - 300));
    return w;
}

Settings DefaultSettings(const SettingsDefaults &defaults)
{
    Settings s;
    s.normalLabel.face = defaults.fontFace;
    s.activeLabel.face = defaults.fontFace;
    s.lang = defaults.language;
    s.window = DefaultWindowPlacement(defaults.screenWidth, defaults.screenHeight);
    return s;
}

Settings ReadSettings(const IniFile &ini, const SettingsDefaults &defaults)
{
    Settings s = DefaultSettings(defaults);
    const QString sec = section();
    for (const SettingsKey &k : kKeys) {
        const QString name = QString::fromLatin1(k.name);
        if (k.kind == KeyKind::Text) {
            QString &field = textOf(s, k);
            // The field still holds its default here and is passed as the fallback, so a missing
            // key leaves it unchanged.
            field = ini.readString(sec, name, field);
            continue;
        }
        int &field = integerOf(s, k);
        const int value = ini.readInteger(sec, name, field);
        // A value out of range is dropped, not clamped: ActDugePenSize=60 exceeds 50 and leaves
        // the default 2.
        if (value >= k.min && value <= k.max)
            field = value;
    }
    // Empty entries are skipped and the gaps close up: with only LastFile0 and LastFile2 present,
    // the names land at positions 0 and 1.
    for (int n = 0; n < kMaxRecentFiles; ++n) {
        const QString name = ini.readString(sec, recentKey(n));
        if (!name.isEmpty())
            s.recentFiles.Append(name);
    }
    return s;
}

void WriteSettings(IniFile &ini, const Settings &settings)
{
    // integerOf and textOf need a Settings they may modify, so a copy lets the same two helpers
    // serve writing while the caller's object stays const.
    Settings s = settings;
    const QString sec = section();
    for (const SettingsKey &k : kKeys) {
        const QString name = QString::fromLatin1(k.name);
        if (k.kind == KeyKind::Text)
            ini.writeString(sec, name, textOf(s, k));
        else
            ini.writeInteger(sec, name, integerOf(s, k));
    }
    const auto &names = s.recentFiles.Names();
    // Numbering from 0 in list order matches the loop in ReadSettings, so the newest-first order
    // survives a save and a load.
    for (size_t n = 0; n < names.size(); ++n)
        ini.writeString(sec, recentKey(int(n)), names[n]);
}

Settings LoadSettingsFile(const QString &path, const SettingsDefaults &defaults)
{
    IniFile ini;
    ini.load(path);
    return ReadSettings(ini, defaults);
}

// Loading first is what keeps lines of the old file that have no key here. WriteSettings changes
// only the ini in memory, so when the folder cannot be made nothing has been written.
bool SaveSettingsFile(const QString &path, const Settings &settings, QString *error)
{
    IniFile ini;
    // An unreadable old file is rewritten from scratch rather than left stale.
    ini.load(path);
    WriteSettings(ini, settings);
    if (!AppPaths::makeFolderFor(path)) {
        if (error)
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    return ini.save(path, error);
}

bool SaveSettings(const Settings &settings)
{
    const QString path = CurrentAppPaths().settingsFile();
    QString error;
    if (SaveSettingsFile(path, settings, &error))
        return true;
    Ui().ShowWarning(path + u'\r' + error);
    return false;
}

// An empty result tells the caller to leave the window as it is, while false hides it. Only
// exactly 1 means shown: 0, 2 and -1 are all accepted by the reader and give false.
std::optional<bool> MatrixVisibilityOnCreate(const Settings &settings, bool firstGraph)
{
    if (!firstGraph)
        return std::nullopt;
    return settings.showMatrixWindow == 1;
}

} // namespace tavmap
