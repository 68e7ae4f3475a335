// Network pictures: the EMF and WMF files are walked record by record, the bitmap is read back.

#include "editor/metafile_writer.h"
#include "editor/network_pictures.h"
#include "editor/program_settings.h"
#include "model/cp1251.h"
#include "model/edit_test_support.h"
#include "model/network_ops.h"
#include "support/file_size_cap.h"
#include "support/widget_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace zelt {
namespace {

// Saves a small two-point network as EMF, WMF and BMP, then reads the raw bytes back and compares
// them with what the drawing must contain. The fixture builds the same network before each test
// and stores a text dump of it. A test saves into a temporary folder, walks the records into a
// list of type, offset and size, and then reads fields at fixed offsets within those records. The
// walk has to come before the object table check, which takes the record list as input. Failure
// tests expect one warning and untouched files, and the network is compared with its stored dump
// after successful and failed saves alike.
constexpr Colour kRed = 0x0000FF;
// Red sits in the lowest byte of a Colour: the bitmap test reads 0x0000FF back as qRgb(255, 0, 0)
// and 0x008000 as qRgb(0, 128, 0).
constexpr Colour kGreen = 0x008000;
const QString kCyrillicName = QStringLiteral("Москва");

// The four readers do no bounds check of their own, so a caller must first make sure that the
// offset plus the width of the value lies inside the array. Unaligned offsets are fine, because
// qFromLittleEndian accepts any address.
quint32 u32At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
qint32 i32At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}
quint16 u16At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
qint16 i16At(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint16>(b.constData() + at);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers find
// out through their size checks.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds plain numbers and no pointer into the bytes. Field offsets in the tests are added to "at",
// so they count from the start of the record, its type and size included.
struct Record {
    quint32 type;
    qsizetype at;
    quint32 size; // bytes
};

// EMF records from offset 0; every size must be a positive multiple of 4 inside the file.
std::vector<Record> walkEmf(const QByteArray &b)
{
    std::vector<Record> records;
    qsizetype at = 0;
    // Type and size take 8 bytes, so a shorter remainder is not read as a record; it makes the
    // final comparison with the file size fail instead.
    while (at + 8 <= b.size()) {
        const quint32 size = u32At(b, at + 4);
        EXPECT_TRUE(size >= 8 && size % 4 == 0 && at + size <= b.size()) << "record at " << at;
        // The expectation above only reports, so the loop must stop by itself: a size of 0 would
        // never advance, and a size past the end would send later reads outside the array. A size
        // that is merely not a multiple of 4 is reported and the walk goes on.
        if (size < 8 || at + size > b.size())
            break;
        records.push_back({u32At(b, at), at, size});
        at += size;
    }
    EXPECT_EQ(at, b.size());
    return records;
}

// WMF records after the placeable header (22 bytes) and the metafile header (18 bytes).
std::vector<Record> walkWmf(const QByteArray &b)
{
    std::vector<Record> records;
    qsizetype at = 40;
    while (at + 6 <= b.size()) {
        // WMF stores the record size in 16-bit words and puts it before the type. The smallest
        // record has 3 words, that is 6 bytes: a 4-byte size and a 2-byte type.
        const quint32 size = u32At(b, at) * 2;
        EXPECT_TRUE(size >= 6 && at + size <= b.size()) << "record at " << at;
        if (size < 6 || at + size > b.size())
            break;
        records.push_back({u16At(b, at + 4), at, size});
        at += size;
    }
    // A file shorter than the two headers also fails here, since the walk starts at 40.
    EXPECT_EQ(at, b.size());
    return records;
}

// Plays the object records the way a metafile player keeps its handle table: EMF names the handle
// of a new object, WMF puts it into the lowest free slot. Every select and delete must name a live
// object, and the table must fit the size the header declares.
void checkObjectTable(const QByteArray &b, const std::vector<Record> &records, bool wmf, int declared)
{
    // One flag per declared slot, all free at the start. The ASSERT macros below leave only this
    // function, so the calling test continues after a failure here.
    std::vector<bool> live(size_t(declared), false);
    int lastCreated = -1;
    for (const Record &r : records) {
        const bool create = wmf ? (r.type == kMetaCreatePenIndirect || r.type == kMetaCreateBrushIndirect ||
                                   r.type == kMetaCreateFontIndirect)
                                : (r.type == kEmrCreatePen || r.type == kEmrCreateBrushIndirect ||
                                   r.type == kEmrExtCreateFontIndirectW);
        const bool select = r.type == (wmf ? quint32(kMetaSelectObject) : quint32(kEmrSelectObject));
        const bool remove = r.type == (wmf ? quint32(kMetaDeleteObject) : quint32(kEmrDeleteObject));
        if (create) {
            int slot = 0;
            if (wmf)
                slot = int(std::find(live.begin(), live.end(), false) - live.begin());
            else
                slot = int(u32At(b, r.at + 8));
            ASSERT_LT(slot, declared) << "record at " << r.at;
            ASSERT_FALSE(live[size_t(slot)]) << "record at " << r.at;
            live[size_t(slot)] = true;
            lastCreated = slot;
        } else if (select || remove) {
            // The WMF index is a 16-bit value right after the 6-byte record head; the EMF handle
            // is a 32-bit value after the 8-byte head.
            const int slot = wmf ? int(u16At(b, r.at + 6)) : int(u32At(b, r.at + 8));
            ASSERT_LT(slot, declared) << "record at " << r.at;
            ASSERT_TRUE(live[size_t(slot)]) << "record at " << r.at;
            if (select)
                EXPECT_EQ(slot, lastCreated) << "a new object is selected at once";
            else
                live[size_t(slot)] = false;
        }
    }
    // Without this a file with no object records would pass, as the loop would have had nothing to
    // check.
    EXPECT_NE(lastCreated, -1);
}

class NetworkPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are shared by the whole program, so they are reset before the network is
        // built from them and again in TearDown, to keep changes from leaking between tests.
        Settings().ResetToStartValues();
        InitGraph(g);
        ASSERT_TRUE(dir.isValid());
        // Two circles of radius 10 at (50,50) and (150,50), an edge, point names shown.
        AddPoint(g, 50, 50, GlobalOptions());
        AddPoint(g, 150, 50, GlobalOptions());
        AddEdge(g, 1, 2, GlobalOptions());
        g.points[1].name = kCyrillicName;
        g.points[2].name = QStringLiteral("B");
        g.points[1].colour = kRed;
        g.points[2].colour = kGreen;
        SetEdgeIntAttr(kEdgeColour, 1, 2, int(kGreen), g);
        g.showFlags[kShowPointName] = 1;
        g.windowWidth = 200;
        g.windowHeight = 100;
        g.graphFont = FontRecord{QStringLiteral("DejaVu Sans"), 14, 0, false, false, false, false};
        // Taken last, so that the names, colours and font set above belong to the expected state.
        built = test::DumpNetwork(g);
    }
    void TearDown() override { Settings().ResetToStartValues(); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Some tests change windowWidth or g.visual after SetUp and still call this, so they rely on
    // the dump leaving those fields out. Adding them to the dump would break those tests.
    void expectNetworkUnchanged()
    {
        EXPECT_EQ(test::DumpNetwork(g), built);
        EXPECT_EQ(g.points[1].colour, kRed);
        EXPECT_EQ(g.points[2].colour, kGreen);
        EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 1, 2, g), int(kGreen));
    }

    QTemporaryDir dir;
    GrafWithPtr g;
    QString built;
};

TEST_F(NetworkPictures, EmfWalk)
{
    test::ScriptedMessages messages;
    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("net.emf"))));
    EXPECT_TRUE(messages.messages().empty());
    expectNetworkUnchanged();

    const QByteArray b = readAll(path(QStringLiteral("net.emf")));
    // Protects the fixed header reads below, the furthest of which is the 16-bit handle count at
    // offset 56.
    ASSERT_GE(b.size(), 108);
    const std::vector<Record> records = walkEmf(b);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, kEmrHeader);
    EXPECT_EQ(u32At(b, 40), kEmfSignature);
    // The header repeats totals known only once everything is written: file size in bytes at 48,
    // number of records at 52, header and end record included.
    EXPECT_EQ(u32At(b, 48), quint32(b.size()));
    EXPECT_EQ(u32At(b, 52), quint32(records.size()));
    EXPECT_EQ(i32At(b, 16), 199); // inclusive bounds of a 200 x 100 picture
    EXPECT_EQ(i32At(b, 20), 99);
    EXPECT_EQ(records.back().type, kEmrEof);
    EXPECT_EQ(records.back().size, 20u);

    std::vector<std::array<int, 4>> rectangles, ellipses;
    std::vector<QPoint> moves, lineEnds;
    QStringList texts;
    std::vector<Colour> brushColours;
    bool labelFont = false;
    quint32 highestHandle = 0;
    for (const Record &r : records) {
        const auto box = [&] {
            return std::array<int, 4>{i32At(b, r.at + 8), i32At(b, r.at + 12), i32At(b, r.at + 16),
                                      i32At(b, r.at + 20)};
        };
        switch (r.type) {
        case kEmrRectangle: rectangles.push_back(box()); break;
        case kEmrEllipse: ellipses.push_back(box()); break;
        case kEmrMoveToEx: moves.emplace_back(i32At(b, r.at + 8), i32At(b, r.at + 12)); break;
        case kEmrLineTo: lineEnds.emplace_back(i32At(b, r.at + 8), i32At(b, r.at + 12)); break;
        case kEmrCreateBrushIndirect:
            // Collecting stops at the first rectangle, so the last colour kept belongs to the
            // brush created most recently before the background was drawn.
            if (rectangles.empty())
                brushColours.push_back(u32At(b, r.at + 16));
            highestHandle = std::max(highestHandle, u32At(b, r.at + 8));
            break;
        case kEmrCreatePen: highestHandle = std::max(highestHandle, u32At(b, r.at + 8)); break;
        case kEmrExtCreateFontIndirectW: {
            highestHandle = std::max(highestHandle, u32At(b, r.at + 8));
            // No length is passed, so the face name is read up to its terminating zero. The font
            // description starts at 12 with the height, and the name follows 28 bytes later, at
            // 40.
            const QString face = QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + r.at + 40));
            // One matching font is enough, as other texts may use another. A negative height means
            // character height without internal leading: 14 pt at 96 dpi is 14 * 96 / 72 = 18.67,
            // rounded to 19.
            labelFont = labelFont || (i32At(b, r.at + 12) == -19 && face == QStringLiteral("DejaVu Sans"));
            break;
        }
        case kEmrExtTextOutW: {
            const quint32 chars = u32At(b, r.at + 44);
            const quint32 offset = u32At(b, r.at + 48);
            // The text offset counts from the record start and each UTF-16 unit takes 2 bytes, so
            // the six letters of the Cyrillic name need 12. Checked before the text is read.
            ASSERT_LE(offset + 2 * chars, r.size);
            texts.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + r.at + offset),
                                            chars));
            break;
        }
        default: break;
        }
    }
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(rectangles.front(), (std::array<int, 4>{0, 0, 200, 100})); // white background
    ASSERT_FALSE(brushColours.empty());
    EXPECT_EQ(brushColours.back(), kWhite);
    EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), std::array<int, 4>{40, 40, 60, 60}), ellipses.end());
    EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), std::array<int, 4>{140, 40, 160, 60}), ellipses.end());
    // The edge runs between the circle rims, not the centres: 50 + 10 = 60 on the left and 150 -
    // 10 = 140 on the right.
    EXPECT_NE(std::find(moves.begin(), moves.end(), QPoint(60, 50)), moves.end());
    EXPECT_NE(std::find(lineEnds.begin(), lineEnds.end(), QPoint(140, 50)), lineEnds.end());
    EXPECT_TRUE(texts.contains(QStringLiteral("1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2")));
    EXPECT_TRUE(texts.contains(kCyrillicName));
    EXPECT_TRUE(labelFont) << "the labels use the graph font (14 pt = 19 px)";
    EXPECT_LT(u16At(b, 56), 16) << "objects are deleted when replaced";
    // Handle 0 is reserved for the metafile itself but is counted, so the count must exceed the
    // highest handle in use.
    EXPECT_GT(u16At(b, 56), highestHandle);
    checkObjectTable(b, records, false, u16At(b, 56));
}

TEST_F(NetworkPictures, WmfWalk)
{
    test::ScriptedMessages messages;
    // The upper-case suffix checks that the choice of format ignores case.
    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("net.WMF"))));
    EXPECT_TRUE(messages.messages().empty());
    expectNetworkUnchanged();

    const QByteArray b = readAll(path(QStringLiteral("net.WMF")));
    ASSERT_GE(b.size(), 40);
    EXPECT_EQ(u32At(b, 0), kWmfPlaceableKey);
    quint16 checksum = 0;
    // The placeable header's checksum is the XOR of its first ten 16-bit words, bytes 0 to 19, and
    // is stored right behind them at 20.
    for (int i = 0; i < 10; ++i)
        checksum ^= u16At(b, 2 * i);
    EXPECT_EQ(u16At(b, 20), checksum);
    EXPECT_EQ(i16At(b, 10), 200); // bounding box right, bottom
    EXPECT_EQ(i16At(b, 12), 100);
    EXPECT_EQ(u16At(b, 22), 1);        // memory metafile
    EXPECT_EQ(u16At(b, 24), 9);        // header words
    EXPECT_EQ(u16At(b, 26), 0x0300);   // version
    // The size is in words and covers everything but the 22-byte placeable header.
    EXPECT_EQ(u32At(b, 28) * 2, quint32(b.size() - 22));

    const std::vector<Record> records = walkWmf(b);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().type, kMetaEof);
    EXPECT_EQ(records.back().size, 6u);
    quint32 largest = 0;
    QStringList texts;
    std::vector<std::array<int, 4>> ellipses;
    bool cyrillicFont = false;
    for (const Record &r : records) {
        largest = std::max(largest, r.size / 2);
        if (r.type == kMetaTextOut) {
            const int length = i16At(b, r.at + 6);
            // Text is stored with one byte per character in code page 1251, so the length counts
            // bytes and characters alike.
            texts.append(FromCp1251(b.mid(r.at + 8, length)));
        } else if (r.type == kMetaEllipse) {
            // WMF stores the parameters in reverse, bottom, right, top, left, so they are read
            // backwards to get the same left, top, right, bottom order as in the EMF test.
            ellipses.push_back({i16At(b, r.at + 12), i16At(b, r.at + 10), i16At(b, r.at + 8), i16At(b, r.at + 6)});
        } else if (r.type == kMetaCreateFontIndirect) {
            // The character set is byte 13 of the font description, which follows the 6-byte
            // record head. Each font record overwrites the flag, so the last font created decides
            // the result.
            cyrillicFont = quint8(b[r.at + 6 + 13]) == kRussianCharset;
        }
    }
    // The header's largest record size is in words too, hence the halved byte sizes above.
    EXPECT_EQ(u32At(b, 34), largest);
    EXPECT_GT(u16At(b, 32), 0); // objects
    checkObjectTable(b, records, true, u16At(b, 32));
    EXPECT_TRUE(texts.contains(kCyrillicName));
    EXPECT_TRUE(texts.contains(QStringLiteral("2")));
    EXPECT_TRUE(cyrillicFont);
    EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), std::array<int, 4>{40, 40, 60, 60}), ellipses.end());
}

TEST_F(NetworkPictures, BitmapHasTheStoredSizeAndColours)
{
    // A number drawn on the point could cover the centre pixel that is compared below.
    g.visual.showNumber = 0;
    g.visual.fillByColour = 1;
    test::ScriptedMessages messages;
    ASSERT_TRUE(SaveGraphAsBitmap(g, path(QStringLiteral("net.bmp"))));
    EXPECT_TRUE(messages.messages().empty());
    expectNetworkUnchanged();

    QImage image;
    ASSERT_TRUE(image.load(path(QStringLiteral("net.bmp")), "BMP"));
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 50), qRgb(0, 128, 0));
    // This pixel lies 40 below the edge and outside both circles, so it shows the background.
    EXPECT_EQ(image.pixel(100, 90), qRgb(255, 255, 255));
}

TEST_F(NetworkPictures, SizeZeroGivesAnEmptyPicture)
{
    g.windowWidth = 0;
    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("empty.emf"))));
    const QByteArray emf = readAll(path(QStringLiteral("empty.emf")));
    std::vector<quint32> emfTypes;
    for (const Record &r : walkEmf(emf))
        emfTypes.push_back(r.type);
    // No pen, brush, font or rectangle may appear. The object table check is left out here because
    // it demands at least one created object.
    EXPECT_EQ(emfTypes, (std::vector<quint32>{kEmrHeader, kEmrSetBkMode, kEmrSetTextAlign, kEmrEof}));

    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("empty.wmf"))));
    std::vector<quint32> wmfTypes;
    for (const Record &r : walkWmf(readAll(path(QStringLiteral("empty.wmf")))))
        wmfTypes.push_back(r.type);
    EXPECT_EQ(wmfTypes, (std::vector<quint32>{kMetaSetWindowOrg, kMetaSetWindowExt, kMetaSetBkMode,
                                              kMetaSetTextAlign, kMetaEof}));

    ASSERT_TRUE(SaveGraphAsBitmap(g, path(QStringLiteral("empty.bmp"))));
    const QByteArray bmp = readAll(path(QStringLiteral("empty.bmp")));
    // 54 bytes are the 14-byte file header and the 40-byte info header with no pixels behind them.
    // Width and height at 18 and 22 are both 0, although only the width was set to zero.
    ASSERT_EQ(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(i32At(bmp, 18), 0);
    EXPECT_EQ(i32At(bmp, 22), 0);
    expectNetworkUnchanged();
}

TEST_F(NetworkPictures, FailedWritesShowTheMessageAndChangeNothing)
{
    // A target in a missing folder, a target that is a folder, a folder nobody may write to (not even
    // root) and a "folder" that is a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.emf")));
    {
        QFile plain(path(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    const QStringList targets = {path(QStringLiteral("missing/net.emf")), path(QStringLiteral("missing/net.bmp")),
                                 path(QStringLiteral("missing/net.wmf")), path(QStringLiteral("folder.emf")),
                                 QStringLiteral("/proc/zelt-picture.emf"), path(QStringLiteral("plain/net.emf")),
                                 path(QStringLiteral("plain/net.bmp"))};
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        // Created anew for each target, so the count of one message below applies to a single
        // save.
        test::ScriptedMessages messages;
        const bool saved = target.endsWith(QStringLiteral(".bmp")) ? SaveGraphAsBitmap(g, target)
                                                                   : SaveGraphAsMetafile(g, target);
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].kind, MessageKind::Warning);
        EXPECT_EQ(messages.texts()[0], QStringLiteral("Не могу сохранить файл \r\n") + target +
                                           QStringLiteral("\r\nПроцедура сохранения прервана"));
        expectNetworkUnchanged();
    }
    // A failed save must not create the missing folder, nor replace the folder or the plain file
    // standing in its way.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/zelt-picture.emf")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.emf"))).isDir());
    EXPECT_EQ(QFileInfo(path(QStringLiteral("plain"))).size(), 0);
}

TEST_F(NetworkPictures, AWriteThatFailsPartwayKeepsTheOldFile)
{
    // The file-size limit stops the write after a few bytes, for root as for anyone.
    for (const QString &name : {QStringLiteral("net.emf"), QStringLiteral("net.wmf"), QStringLiteral("net.bmp")}) {
        SCOPED_TRACE(name.toStdString());
        const QString target = path(name);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old picture");
        }
        test::ScriptedMessages messages;
        bool saved = true;
        {
            // Kept to this block so that the limit spans the save alone, not the checks that
            // follow.
            const testing::FileSizeCap cap(16);
            saved = name.endsWith(QStringLiteral(".bmp")) ? SaveGraphAsBitmap(g, target) : SaveGraphAsMetafile(g, target);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.texts()[0], QStringLiteral("Не могу сохранить файл \r\n") + target +
                                           QStringLiteral("\r\nПроцедура сохранения прервана"));
        EXPECT_EQ(readAll(target), QByteArray("old picture"));
        // Hidden entries are listed as well, so a leftover temporary file would show up. The
        // comparison needs the target removed at the end of each round, otherwise the previous
        // picture would be listed too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
        expectNetworkUnchanged();
        QFile::remove(target);
    }
}

TEST_F(NetworkPictures, ImagePointsBecomeMaskedBitmaps)
{
    // Only point 1 switches to its own options, so the image settings leave point 2 a plain circle
    // and exactly one image is expected.
    g.points[1].ownOptions = 1;
    g.points[1].visual.useImage = 1;
    g.points[1].visual.imageIndex = 0;
    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("image.emf"))));
    const QByteArray b = readAll(path(QStringLiteral("image.emf")));
    std::vector<quint32> rops;
    for (const Record &r : walkEmf(b)) {
        if (r.type != kEmrStretchDIBits)
            continue;
        rops.push_back(u32At(b, r.at + 68));
        // Both offsets count from the start of the record, so header and pixels must lie within
        // its size.
        const quint32 infoAt = u32At(b, r.at + 48), bitsAt = u32At(b, r.at + 56), bitsSize = u32At(b, r.at + 60);
        EXPECT_EQ(u32At(b, r.at + infoAt), 40u); // BITMAPINFOHEADER
        EXPECT_LE(bitsAt + bitsSize, r.size);
        EXPECT_EQ(i32At(b, r.at + 72), 20); // destination 2r x 2r
        EXPECT_EQ(i32At(b, r.at + 76), 20);
    }
    // The order matters: the AND pass with the mask blackens the image's shape and keeps the
    // surroundings, then the OR pass adds the colours. The other way round, the mask would wipe
    // out the colours just drawn.
    EXPECT_EQ(rops, (std::vector<quint32>{kRopSrcAnd, kRopSrcPaint}));

    ASSERT_TRUE(SaveGraphAsMetafile(g, path(QStringLiteral("image.wmf"))));
    int dibs = 0;
    for (const Record &r : walkWmf(readAll(path(QStringLiteral("image.wmf")))))
        dibs += r.type == kMetaStretchDib;
    EXPECT_EQ(dibs, 2);
}

} // namespace
} // namespace zelt
