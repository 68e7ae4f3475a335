// "ks.ini": golden bytes, round trip, short files read over the defaults, failed saves that keep the
// old file, and the launcher's placement check.

#include "framework/ks_ini.h"
#include "framework/text_helpers.h"
#include "../support/file_size_cap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

// All seven fields are chosen to expose layout errors: 0x0102 and 0x01020304 show the byte order,
// -2 shows the sign bytes, and the last two flags differ, so swapping them would fail.
const TLauncherSettings Known{TPlacement{0x0102, -2, 300, 0x01020304, true}, true, false};

TEST(KsIniTest, KnownSettingsGiveTheExactNineteenBytes)
{
    // Four 32-bit numbers, low byte first, then three flag bytes: 4 * 4 + 3 = 19. The width 300 is
    // 0x12c and so gives 2c 01 00 00.
    const QByteArray expected = QByteArray::fromHex("02010000"     // x
                                                    "feffffff"     // y = -2
                                                    "2c010000"     // width 300
                                                    "04030201"     // height
                                                    "01"           // zoomed
                                                    "01"           // reopen last file
                                                    "00");         // standard settings
    EXPECT_EQ(EncodeLauncherSettings(Known), expected);
    // Ties the hand-written bytes to the constant, so a change of the record length has to be made
    // in both places.
    EXPECT_EQ(expected.size(), KsIniSize);
    EXPECT_EQ(DecodeLauncherSettings(expected, {}), Known);
}

TEST(KsIniTest, ShortRecordsKeepTheDefaultsForTheMissingBytesAndFlagBytesCountAsOn)
{
    // Each field differs from the one in Known, so the results show which source a field came
    // from.
    const TLauncherSettings defaults{TPlacement{7, 8, 200, 120, false}, false, true};
    const QByteArray whole = EncodeLauncherSettings(Known);
    const QByteArray fallback = EncodeLauncherSettings(defaults);
    // The comparison is made on re-encoded bytes because a cut may fall inside a number. With n =
    // 5 the first byte of y is fe from the record and the other three are 00 from the defaults, so
    // y reads 254.
    for (int n = 0; n <= KsIniSize; ++n)
        EXPECT_EQ(EncodeLauncherSettings(DecodeLauncherSettings(whole.left(n), defaults)),
                  whole.left(n) + fallback.mid(n))
            << n;
    // Whole fields: the placement alone, then with the zoomed byte.
    TLauncherSettings placementOnly = defaults;
    placementOnly.placement = Known.placement;
    // Copying the placement also brought in Known's zoomed flag. That flag is byte 16, the first
    // one missing from a 16-byte record, so the default has to be put back.
    placementOnly.placement.zoomed = false;
    EXPECT_EQ(DecodeLauncherSettings(whole.left(16), defaults), placementOnly);
    placementOnly.placement.zoomed = true;
    EXPECT_EQ(DecodeLauncherSettings(whole.left(17), defaults), placementOnly);
    EXPECT_EQ(DecodeLauncherSettings(QByteArray(), defaults), defaults);

    QByteArray odd = whole;
    // Offset 16 is the zoomed flag and offset 18 the standard-settings flag. Values other than 0
    // and 1 must still read as on.
    odd[16] = char(7);
    odd[18] = char(0xFF);
    // The five bytes beyond the nineteen must be ignored, not make the record invalid.
    const TLauncherSettings read = DecodeLauncherSettings(odd + QByteArray("extra"), defaults);
    EXPECT_TRUE(read.placement.zoomed);
    EXPECT_TRUE(read.standardSettings);
    EXPECT_EQ(read.placement.x, Known.placement.x);
}

TEST(KsIniTest, FileRoundTripAndMissingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sub/ks.ini"));
    // A missing file is reported as such; the caller does not get the passed defaults back as if
    // they had been read.
    EXPECT_FALSE(ReadLauncherSettings(path, {}));
    // The folder "sub" does not exist yet, so the save has to create it.
    ASSERT_TRUE(WriteLauncherSettings(path, Known));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EncodeLauncherSettings(Known));
    EXPECT_EQ(ReadLauncherSettings(path, {}), Known);
}

TEST(KsIniTest, FolderInThePlaceOfTheFileIsNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be.
    const QString blocked = dir.filePath(QStringLiteral("ks.ini"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(WriteLauncherSettings(blocked, Known));
    // An empty folder could be deleted without an error, so a failed save alone does not prove
    // that it was left in place.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

// Both failures hold for root too: a folder in the path that is a regular file, and a write past the
// file-size limit. Neither leaves a file behind nor touches the old one.
TEST(KsIniTest, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    // The parent of the target is a regular file, so no folder can be made there and the save must
    // give up without replacing that file.
    EXPECT_FALSE(WriteLauncherSettings(plain + QStringLiteral("/ks.ini"), Known));
    EXPECT_TRUE(QFileInfo(plain).isFile());
    EXPECT_FALSE(QFileInfo::exists(plain + QStringLiteral("/ks.ini")));

    const QString path = dir.filePath(QStringLiteral("ks.ini"));
    TLauncherSettings old;
    old.placement = TPlacement{5, 6, 200, 100, false};
    ASSERT_TRUE(WriteLauncherSettings(path, old));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Closed so that the same object can be opened again after the failed save and read from the
    // start.
    written.close();
    // Guards the next step: a cap of 8 bytes can stop the save only while the record is longer
    // than that.
    ASSERT_GT(EncodeLauncherSettings(Known).size(), 8);
    {
        // The braces limit the cap to this one save.
        const test::FileSizeCap cap(8);
        EXPECT_FALSE(WriteLauncherSettings(path, Known));
    }
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    EXPECT_EQ(ReadLauncherSettings(path, {}), old);
    // The two files are "plain" and "ks.ini". Hidden files are listed too, so a temporary file
    // whose name starts with a dot would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

TEST(KsIniTest, PlacementCheck)
{
    struct Case {
        TPlacement placement;
        bool fits;
    };
    // The accepted sizes start at 120 x 72 and the far edges may equal the screen's: 680 + 120 =
    // 800 passes, 681 + 120 = 801 does not. In the last case the sum 2147485000 is above the
    // 32-bit maximum and would wrap to a negative number, which would look like a fit.
    const std::vector<Case> cases = {
        {{0, 0, 120, 72, false}, true},
        {{680, 528, 120, 72, false}, true},   // touches the bottom right corner of 800 x 600
        {{681, 0, 120, 72, false}, false},
        {{0, 529, 120, 72, false}, false},
        {{-1, 0, 120, 72, false}, false},
        {{0, -1, 120, 72, false}, false},
        {{0, 0, 100, 72, false}, false},
        {{0, 0, 119, 72, false}, false},
        {{0, 0, 120, 71, false}, false},
        {{2147483000, 0, 2000, 72, false}, false},   // no overflow into a fit
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlacementFits(c.placement, 800, 600), c.fits)
            << c.placement.x << "," << c.placement.y << " " << c.placement.width << "x" << c.placement.height;
}

TEST(KsIniTest, ReplacementPlacementIsSmallNearTheCorner)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        // y is drawn before x, and the order matters: with the same seed, swapped draws would swap
        // the two coordinates.
        const int32_t y = RandomMod(30);
        const int32_t x = RandomMod(30);
        // Seeding again makes the function draw the same two numbers. Both lie in 0 to 29, and 120
        // x 72 is the smallest size PlacementFits accepts.
        SeedRandom(seed);
        EXPECT_EQ(RandomLauncherPlacement(), (TPlacement{x, y, 120, 72, false})) << seed;
    }
}

}  // namespace
}  // namespace kest
