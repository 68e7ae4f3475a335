/*
 * Checks how settings travel between the Settings structure and the MainSetting section of an INI
 * file, and how the recent file list orders and shows its names. Reading starts from defaults and
 * replaces a field when the file holds an acceptable value, so a damaged entry costs that entry
 * alone. Writing updates an existing file in place. The tests run on temporary folders or on INI
 * text in memory, and the save test also watches the warnings shown to the user.
 */
#include "fake_ui_services.h"
#include "infra_test_support.h"

#include "model/app_paths.h"
#include "model/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace tavmap;

namespace {
// Fixed font, language and screen size keep the expected values independent of the machine. The
// language is not empty, so a stored empty "Lang" can be told from a fallback to the default.
const SettingsDefaults kDefaults{QStringLiteral("Sans"), QStringLiteral("grafEnglish.lang"), 1024, 768};
const QString kSection = QStringLiteral("MainSetting");
} // namespace

TEST(Settings, DefaultsWithoutAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Settings s = LoadSettingsFile(dir.filePath(QStringLiteral("none.ini")), kDefaults);
    EXPECT_EQ(s, DefaultSettings(kDefaults));
    // Colours hold red in the lowest byte and blue in the third: 255 is red, 16711680 = 255 *
    // 65536 is blue, and 8421504 is 128 in each of the three bytes.
    EXPECT_EQ(s.normalDugePenColor, 8421504); // grey arcs
    EXPECT_EQ(s.normalGrafPenColor, 8421504);
    EXPECT_EQ(s.normalGrafBrushColor, 16777215); // white vertices
    EXPECT_EQ(s.normalGrafTextColor, 16711680);  // blue names
    EXPECT_EQ(s.actGrafBrushColor, 255);         // red active vertices
    EXPECT_EQ(s.actGrafTextColor, 16777215);     // with white names
    EXPECT_EQ(s.sizeGraf, 10);
    EXPECT_EQ(s.zoomMap, 10);
    EXPECT_EQ(s.showMatrixWindow, 1);
    EXPECT_EQ(s.activeLabel, (LabelFontSettings{10, 16777215, 255, 0, QStringLiteral("Sans")}));
    EXPECT_EQ(s.normalLabel, (LabelFontSettings{10, 0, 16777215, 0, QStringLiteral("Sans")}));
    // Centred on the 1024 by 768 screen of kDefaults: (1024 - 700) / 2 = 162 and (768 - 600) / 2 =
    // 84.
    EXPECT_EQ(s.window, (WindowPlacement{162, 84, 700, 600}));
    EXPECT_EQ(s.lang, QStringLiteral("grafEnglish.lang"));
    EXPECT_TRUE(s.recentFiles.Names().empty());
}

TEST(Settings, EveryKeyRoundTrips)
{
    Settings s = DefaultSettings(kDefaults);
    // Distinct values everywhere, so a key written into the wrong field shows.
    int next = 1;
    // The numbers run from 1 to 23 and stay inside the range of their fields, apart from the two
    // styles, which would get 19 and 23 and are set again below. An out-of-range value would come
    // back as the default and fail the comparison for the wrong reason.
    for (int *field : {&s.actDugePenColor, &s.actDugeTextColor, &s.actDugePenSize, &s.actGrafPenColor,
                       &s.actGrafTextColor, &s.actGrafBrushColor, &s.normalDugePenColor, &s.normalDugeTextColor,
                       &s.normalDugePenSize, &s.normalGrafPenColor, &s.normalGrafTextColor, &s.normalGrafBrushColor,
                       &s.sizeGraf, &s.zoomMap, &s.countRun, &s.normalLabel.size, &s.normalLabel.color,
                       &s.normalLabel.background, &s.normalLabel.style, &s.activeLabel.size, &s.activeLabel.color,
                       &s.activeLabel.background, &s.activeLabel.style})
        *field = next++;
    s.normalLabel.style = 5; // style bits stay within 0..15
    s.activeLabel.style = 10;
    // The default is 1, so 0 shows that the value really came from the file.
    s.showMatrixWindow = 0;
    s.window = WindowPlacement{-5, 7, 810, 620};
    s.backgroundImage = QStringLiteral("/карты/фон.bmp");
    s.normalLabel.face = QStringLiteral("Liberation Serif");
    s.activeLabel.face = QStringLiteral("DejaVu Sans");
    s.lang = QString();
    // Append keeps the order in which names are given, whereas Add puts a new name in front.
    for (const char *name : {"/a.grafa", "/b.grafa", "/c.grafa"})
        s.recentFiles.Append(QString::fromLatin1(name));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder sub does not exist yet; saving has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/setting.ini"));
    QString error;
    ASSERT_TRUE(SaveSettingsFile(path, s, &error)) << error.toStdString();
    EXPECT_EQ(LoadSettingsFile(path, kDefaults), s);

    // An empty "Lang" is kept, not replaced by the country's default.
    IniFile ini;
    ASSERT_EQ(ini.load(path), IniLoad::Read);
    EXPECT_TRUE(ini.hasKey(kSection, QStringLiteral("Lang")));
    // 32 fixed keys, namely 23 numbers from the loop, the matrix flag, four window values, the
    // picture, two font faces and the language, plus one key for each of the three recent files. A
    // new setting changes this count.
    EXPECT_EQ(ini.keys(kSection).size(), 32 + 3);
}

TEST(Settings, BadValuesFallBackToDefaults)
{
    // Each line tests one way to be wrong or unusual. 12a is no integer, 16777216 is one above the
    // largest colour 0xFFFFFF, and a label size of 0 and a width of 5 are too small. $10 is
    // hexadecimal and gives 16. The empty LastFile0 is skipped without ending the list, so
    // LastFile1 becomes the first name.
    const IniFile ini = IniFile::fromBytes("[MainSetting]\r\n"
                                           "SizeGraf=12a\r\n"
                                           "ZoomMap=-3\r\n"
                                           "NormalDugePenSize=2000000000\r\n"
                                           "ActGrafBrushColor=16777216\r\n"
                                           "SizeLabel=0\r\n"
                                           "FormWidth=5\r\n"
                                           "CountRun=$10\r\n"
                                           "LastFile0=\r\n"
                                           "LastFile1=/x.grafa\r\n");
    const Settings s = ReadSettings(ini, kDefaults);
    const Settings d = DefaultSettings(kDefaults);
    EXPECT_EQ(s.sizeGraf, d.sizeGraf);
    EXPECT_EQ(s.zoomMap, -3); // the scale is taken as it is, as the scale dialog does
    EXPECT_EQ(s.normalDugePenSize, d.normalDugePenSize);
    EXPECT_EQ(s.actGrafBrushColor, d.actGrafBrushColor);
    EXPECT_EQ(s.normalLabel.size, d.normalLabel.size);
    EXPECT_EQ(s.window.width, d.window.width);
    EXPECT_EQ(s.countRun, 16);
    EXPECT_EQ(s.recentFiles.Names(), std::vector<QString>{QStringLiteral("/x.grafa")});
}

// A ranged value is taken at both ends of its range; one past either end gives the default.
TEST(Settings, RangedValuesAreTakenAtTheirEndsAndNotOnePast)
{
    struct Case {
        const char *key;
        int min, max;
        // Reads the field that belongs to key, from the parsed settings and from the defaults
        // alike, so a row can't compare two different fields.
        std::function<int(const Settings &)> field;
    };
    const Case cases[] = {
        {"ActGrafBrushColor", 0, kMaxColor, [](const Settings &s) { return s.actGrafBrushColor; }},
        {"NormalDugePenSize", 1, kMaxPenSize, [](const Settings &s) { return s.normalDugePenSize; }},
        {"SizeGraf", 1, kMaxVertexRadius, [](const Settings &s) { return s.sizeGraf; }},
        {"ActiveSizeLabel", 1, kMaxFontSize, [](const Settings &s) { return s.activeLabel.size; }},
        {"ColorBackgroundLabel", 0, kMaxColor, [](const Settings &s) { return s.normalLabel.background; }},
        {"FormPosX", -kMaxWindowCoordinate, kMaxWindowCoordinate, [](const Settings &s) { return s.window.x; }},
        {"FormHeight", kMinWindowSize, kMaxWindowCoordinate, [](const Settings &s) { return s.window.height; }},
    };
    const Settings d = DefaultSettings(kDefaults);
    for (const Case &c : cases) {
        const int fallback = c.field(d);
        // Four probes per key: both ends are expected back unchanged, min - 1 and max + 1 must
        // give the default. For ActGrafBrushColor, 0 and kMaxColor are taken, while -1 and
        // kMaxColor + 1 give 255.
        for (const auto &[value, taken] : {std::pair{c.min, true}, std::pair{c.max, true}, std::pair{c.min - 1, false},
                                           std::pair{c.max + 1, false}}) {
            const IniFile ini = IniFile::fromBytes(QByteArray("[MainSetting]\r\n") + c.key + '=' + QByteArray::number(value));
            EXPECT_EQ(c.field(ReadSettings(ini, kDefaults)), taken ? value : fallback) << c.key << '=' << value;
        }
    }
}

// The window is 700 by 600 and is centred, with a half pixel going to the even neighbour. Width
// 1027 leaves 327 / 2 = 163.5, which becomes 164, while 1025 leaves 162.5, which becomes 162. A
// screen smaller than the window, such as 600 by 500, gives 0 rather than a negative position.
TEST(Settings, DefaultWindowPlacementRoundsHalvesToEven)
{
    struct Case {
        int width;
        int height;
        int x;
        int y;
    };
    for (const Case c : {Case{1024, 768, 162, 84}, Case{600, 500, 0, 0}, Case{1027, 601, 164, 0},
                         Case{1025, 1001, 162, 200}, Case{701, 603, 0, 2}}) {
        SCOPED_TRACE(c.width);
        const WindowPlacement w = DefaultWindowPlacement(c.width, c.height);
        EXPECT_EQ(w.x, c.x);
        EXPECT_EQ(w.y, c.y);
        EXPECT_EQ(w.width, 700);
        EXPECT_EQ(w.height, 600);
    }
}

// An empty result means that the visibility is to be left as it is, which differs from false,
// meaning hide the window.
TEST(Settings, MatrixWindowVisibilityOnlyForTheFirstGraph)
{
    Settings s = DefaultSettings(kDefaults);
    s.showMatrixWindow = 0;
    EXPECT_EQ(MatrixVisibilityOnCreate(s, true), std::optional<bool>(false));
    EXPECT_EQ(MatrixVisibilityOnCreate(s, false), std::nullopt);
    s.showMatrixWindow = 1;
    EXPECT_EQ(MatrixVisibilityOnCreate(s, true), std::optional<bool>(true));
}

// New names go to the front and the list holds six. Adding a listed name changes nothing, so the
// order tells when a file was first added and not when it was last used.
TEST(RecentFiles, ListOrder)
{
    RecentFiles recent;
    for (const char *name : {"f1", "f2", "f3", "f4", "f5", "f6"})
        recent.Add(QString::fromLatin1(name));
    EXPECT_EQ(recent.Names(), (std::vector<QString>{"f6", "f5", "f4", "f3", "f2", "f1"}));
    recent.Add(QStringLiteral("f3")); // listed: keeps its place
    EXPECT_EQ(recent.Names(), (std::vector<QString>{"f6", "f5", "f4", "f3", "f2", "f1"}));
    recent.Add(QStringLiteral("F3")); // comparison is case-sensitive; the oldest drops
    EXPECT_EQ(recent.Names(), (std::vector<QString>{"F3", "f6", "f5", "f4", "f3", "f2"}));
}

TEST(RecentFiles, MenuEntries)
{
    RecentFiles recent;
    // With no name to show, the menu item is hidden.
    EXPECT_FALSE(RecentMenuEntries(recent)[0].visible);
    // 18 characters of folder and 22 of x make 40, long enough to be shortened in the menu.
    const QString longName = QStringLiteral("/home/user/graphs/") + QString(22, u'x'); // 40 characters
    ASSERT_EQ(longName.size(), 40);
    for (const QString &name : {QStringLiteral("f6"), QStringLiteral("f5"), QStringLiteral("f4"), QStringLiteral("f3"),
                                QString(32, u'y'), longName})
        recent.Add(name);
    const auto items = RecentMenuEntries(recent);
    // A long name is shown as its first 16 and last 16 characters with two dots between, 34 in
    // all; the hint keeps the full name. The next entry, with 32 characters, is shown whole.
    EXPECT_EQ(items[0].caption, QStringLiteral("/home/user/graph..") + QString(16, u'x'));
    EXPECT_EQ(items[0].hint, longName);
    EXPECT_EQ(items[1].caption, QString(32, u'y'));
    EXPECT_EQ(items[4].caption, QStringLiteral("f5"));
    for (const auto &item : items)
        EXPECT_TRUE(item.visible);

    // The sixth name has no item but is saved.
    IniFile ini;
    Settings s = DefaultSettings(kDefaults);
    s.recentFiles = recent;
    WriteSettings(ini, s);
    // Keys count from 0, so LastFile5 is the sixth and oldest name. Reading the section back must
    // give the list in the same order.
    EXPECT_EQ(ini.readString(kSection, QStringLiteral("LastFile5")), QStringLiteral("f6"));
    EXPECT_EQ(ReadSettings(ini, kDefaults).recentFiles, recent);
}

// Saving must keep what the user or another program put into the file: the comment line, the order
// of the lines and the foreign section.
TEST(Settings, SaveUpdatesInPlaceAndWarnsOnFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const tavmap::testing::ScopedAppPaths paths(AppPaths::under(dir.path()));
    const QString path = CurrentAppPaths().settingsFile();
    ASSERT_TRUE(AppPaths::makeFolderFor(path));
    {
        // The inner block closes the file, and so flushes it, before the settings are read from
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; mine\r\n[MainSetting]\r\nSizeGraf=20\r\n[Other]\r\nx=1\r\n");
    }
    Settings s = LoadSettingsFile(path, kDefaults);
    EXPECT_EQ(s.sizeGraf, 20);
    s.sizeGraf = 15;
    // Collects the warnings, so it has to exist before the first save.
    tavmap::testing::FakeUiServices ui;
    ASSERT_TRUE(SaveSettings(s));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // SizeGraf changes where it stands; checking the start and the end of the file leaves room for
    // the keys that the save adds between them.
    EXPECT_TRUE(bytes.startsWith("; mine\r\n[MainSetting]\r\nSizeGraf=15\r\n"));
    EXPECT_TRUE(bytes.endsWith("[Other]\r\nx=1\r\n"));
    EXPECT_TRUE(ui.warnings.isEmpty());

    // Passes the settings file itself as the config folder, so nothing can be created below it.
    // SaveSettings reports this both by its result and by one warning.
    SetCurrentAppPaths(AppPaths(dir.filePath(QStringLiteral("config/setting.ini")), dir.path(), dir.path()));
    EXPECT_FALSE(SaveSettings(s)); // the config "folder" is a file
    EXPECT_EQ(ui.warnings.size(), 1);
}
