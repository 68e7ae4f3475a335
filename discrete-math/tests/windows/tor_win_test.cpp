// The topic window base on a test topic window: document files with the common block, notes and data,
// the settings file, placement checks, printing, multi-file printing, image size, delay, help and the
// registry entry.

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/col_win.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/window_metrics.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

using test::TTestTopicWin;

using test::ReadAll;
using test::WriteAll;

// Joins a temporary folder, scripted dialog answers and the print service with helpers that make
// and save topic windows. While makeDevice is not set, each print job counts as cancelled.
class TopicWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Settings files are looked up under this variable. Pointing it into the temporary folder
        // keeps the tests away from the user's own settings and from each other's; TearDown puts
        // the old value back.
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    // A set-up, shown window on path (empty: untitled).
    std::unique_ptr<TTestTopicWin> makeWindow(const QString &path = {}, bool loadSettings = true)
    {
        auto w = std::make_unique<TTestTopicWin>(path.isEmpty() ? QStringLiteral("Безымянный1.tst") : path);
        // These fields must be set before Create, which runs the window's setup, and that already
        // reads the settings and opens the initial document.
        w->versionWord = DocumentVersion;
        w->loadSettings = loadSettings;
        w->initialFileName = path;
        w->Create();
        return w;
    }

    // Saves a window's document as path through Save As.
    void saveAs(TTestTopicWin &w, const QString &path)
    {
        // Besides saving, this leaves the window named and unmodified, the state from which the
        // tests below measure later changes.
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(w, Cmd::SaveAs));
        ASSERT_EQ(w.currentPath(), path);
        ASSERT_FALSE(w.isModified());
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
    test::TestPrintService printService;
};

TEST_F(TopicWindowTest, DocumentRoundTripKeepsDataNotesAndLook)
{
    auto a = makeWindow();
    a->value = 77;
    a->label = QStringLiteral("метка");
    // 40000 characters go beyond the range of a signed 16-bit length, so a reader that treats the
    // length as signed would fail on these notes.
    const QString notes = QString(40000, QChar(u'ж'));
    a->notesWindow()->setText(notes);
    a->fonts.pointSize[2] = 17;
    a->palette[30] = Rgb(1, 2, 3);
    a->colorItems[3].index = 44;
    a->printSpecs.left = 1.5L;
    ApplyPlacement(*a, TPlacement{40, 50, 300, 250, false});
    // The placement is read back from the window and not taken from the request, so the later
    // comparison holds even if the window system adjusted it.
    const TPlacement placed = PlacementOf(*a);
    const QString path = file(QStringLiteral("doc.tst"));
    saveAs(*a, path);

    const QByteArray bytes = ReadAll(path);
    const QByteArray label = EncodeCp1251(QStringLiteral("метка"));
    // After the common block come 4 bytes for the number, then label and notes, each as a 2-byte
    // length, the text and a NUL. For the five-letter label that is 2 + 5 + 1 = 8 bytes.
    ASSERT_EQ(bytes.size(), CommonBlockSize + 4 + (2 + label.size() + 1) + (2 + 40000 + 1));
    QByteArray data;
    data.append("\x4d\x00\x00\x00", 4);
    // The stored length counts the NUL and has its low byte first. The high byte can be written as
    // 0 because the label is short.
    data.append(char(label.size() + 1)).append('\0').append(label).append('\0');
    EXPECT_EQ(bytes.mid(CommonBlockSize, data.size()), data);
    const QByteArray tail = bytes.mid(CommonBlockSize + data.size());
    // The bytes are made unsigned before they are joined, since a plain char may be negative. The
    // result is 40000 characters plus the NUL.
    EXPECT_EQ(quint8(tail[0]) | (quint8(tail[1]) << 8), 40001);
    EXPECT_EQ(tail.back(), '\0');

    auto b = makeWindow(path);
    EXPECT_EQ(b->value, 77);
    EXPECT_EQ(b->label, QStringLiteral("метка"));
    EXPECT_EQ(b->notesText(), notes);
    EXPECT_EQ(b->fonts, a->fonts);
    EXPECT_EQ(b->palette, a->palette);
    EXPECT_EQ(b->colorItems[3].index, 44);
    EXPECT_EQ(b->printSpecs.left, 1.5L);
    EXPECT_EQ(PlacementOf(*b), placed);
    EXPECT_TRUE(b->isNamed());
    EXPECT_FALSE(b->isModified());
    EXPECT_EQ(b->notesWindow()->windowTitle(), QStringLiteral("записи [doc]"));
}

// Each broken file fails at a different depth of the load, yet data, notes, fonts, name and the
// modified flag must stay those of the document already open.
TEST_F(TopicWindowTest, BrokenFilesLeaveTheOpenDocumentAsItWas)
{
    auto a = makeWindow();
    a->value = 5;
    a->label = QStringLiteral("good");
    a->notesWindow()->setText(QStringLiteral("kept notes"));
    const QString good = file(QStringLiteral("good.tst"));
    saveAs(*a, good);
    const QByteArray whole = ReadAll(good);

    struct Case {
        const char *name;
        QByteArray bytes;
        int code;
    };
    QByteArray otherKind = whole;
    // Changing the first byte alone makes the file count as another kind. That is reported as a
    // file that cannot be opened, not as a damaged one.
    otherKind[0] = char(0x11);
    // The first case keeps 6 bytes after the common block: the whole number and the label's
    // length, but none of its text. The third loses just the end of the notes, so everything
    // before them reads well and must still be thrown away.
    const std::vector<Case> cases = {
        {"truncated data", whole.left(CommonBlockSize + 6), test::DamagedDocument},
        {"truncated block", whole.left(500), test::DamagedDocument},
        {"truncated notes", whole.left(whole.size() - 3), test::DamagedDocument},
        {"another kind", otherKind, test::CannotOpenDocument},
    };
    auto b = makeWindow(good);
    // The fonts come from the common block, which is read before the data. Comparing them shows
    // that a later failure also undoes the look.
    const TFontSlots fonts = b->fonts;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("broken.tst"));
        WriteAll(path, c.bytes);
        seam.boxes.clear();
        seam.answerOpen(path);
        test::FireCommand(*b, Cmd::Open);
        ASSERT_EQ(seam.failureTexts().size(), 1u);
        EXPECT_EQ(seam.failureTexts()[0], FailureText(c.code));
        EXPECT_EQ(b->currentPath(), good);
        EXPECT_EQ(b->value, 5);
        EXPECT_EQ(b->label, QStringLiteral("good"));
        EXPECT_EQ(b->notesText(), QStringLiteral("kept notes"));
        EXPECT_EQ(b->fonts, fonts);
        EXPECT_FALSE(b->isModified());
    }
}

TEST_F(TopicWindowTest, SettingsAreWrittenAtCloseAndReadAtTheNextOpen)
{
    {
        auto a = makeWindow();
        a->animationDelay = 250;
        a->colourSequence[0] = 33;
        a->palette[40] = Rgb(9, 8, 7);
        // The settings are written by close, so the second window below can see them only after
        // this call.
        a->close();
        // Closing tears down the window and its notes window, but the object itself still belongs
        // to the unique_ptr and can be asked about its state.
        EXPECT_TRUE(a->isDestroyed());
        EXPECT_EQ(a->notesWindow(), nullptr);
    }
    ASSERT_TRUE(QFile::exists(KindSettingsPath(QStringLiteral("testtopic.ini"))));

    auto b = makeWindow();
    EXPECT_TRUE(b->settingsRead);
    EXPECT_EQ(b->animationDelay, 250);
    EXPECT_EQ(b->colourSequence[0], 33);
    EXPECT_EQ(b->palette[40], Rgb(9, 8, 7));

    // The settings file still exists here, so the delay of 0 shows that loadSettings alone decides
    // whether it is read.
    auto standard = makeWindow({}, false);
    EXPECT_FALSE(standard->settingsRead);
    EXPECT_EQ(standard->animationDelay, 0);
}

TEST_F(TopicWindowTest, WindowWithoutSettingsNameNeitherReadsNorWritesSettings)
{
    auto service = std::make_unique<TTestTopicWin>(QStringLiteral("name.ext"));
    // The name must be cleared before Create, because the settings are read during setup.
    service->settingsFileName.clear();
    service->Create();
    EXPECT_FALSE(service->settingsRead);
    service->close();
    EXPECT_TRUE(service->isDestroyed());
    EXPECT_FALSE(QDir(KindSettingsPath(QString())).exists());
}

TEST_F(TopicWindowTest, OffScreenPlacementComesBackNearTheTopLeft)
{
    const QRect screen = ScreenArea();
    const TPlacement offScreen{screen.width() + 500, 20, 300, 200, false};

    // In a document.
    auto a = makeWindow();
    const QString path = file(QStringLiteral("far.tst"));
    saveAs(*a, path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The document stores the window's x at byte 8. Patching the four bytes in the file gives
        // a placement that a window on this screen would not save by itself.
        f.seek(8);
        const int32_t x = offScreen.x;
        f.write(reinterpret_cast<const char *>(&x), 4);
    }
    auto b = makeWindow(path);
    const TPlacement p = PlacementOf(*b);
    EXPECT_TRUE(PlacementOnScreen(p));
    // The window is not merely pushed back to the nearest edge: it goes close to the top left
    // corner, below the height of its caption and menu, and takes the default height instead of
    // the stored one.
    EXPECT_LT(p.x, 80);
    EXPECT_GE(p.y, CaptionAndMenuHeight(*b));
    EXPECT_LT(p.y, CaptionAndMenuHeight(*b) + 30);
    EXPECT_EQ(p.height, DefaultWindowHeight());

    // In a settings file.
    ApplyPlacement(*b, TPlacement{10, 10, 300, 200, false});
    // The window is moved directly, so that close writes an off-screen place into the settings;
    // the next window must correct it when it reads them.
    b->move(screen.x() + offScreen.x, screen.y() + offScreen.y);
    b->close();
    auto c = makeWindow();
    ASSERT_TRUE(c->settingsRead);
    EXPECT_TRUE(PlacementOnScreen(PlacementOf(*c)));
    EXPECT_LT(PlacementOf(*c).x, 80);
}

TEST_F(TopicWindowTest, ClosingFreesTheRegistryEntryExitKeepsIt)
{
    // These windows are made without the frame, so the test marks their slots as taken and sets
    // registryIndex by hand.
    WindowSlotTable()[3] = SlotOpen;
    WindowSlotTable()[4] = SlotOpen;
    auto closed = makeWindow();
    closed->registryIndex = 3;
    auto exited = makeWindow();
    exited->registryIndex = 4;
    QSignalSpy freed(closed.get(), &TTORWin::registryEntryFreed);

    // Exit only hides the window and keeps both the object and its slot, whereas close destroys
    // the window, frees the slot and announces the index through the signal.
    EXPECT_TRUE(test::FireCommand(*exited, Cmd::Exit));
    EXPECT_TRUE(exited->isHidden());
    EXPECT_FALSE(exited->isDestroyed());
    EXPECT_EQ(WindowSlotTable()[4], SlotOpen);

    closed->close();
    EXPECT_EQ(WindowSlotTable()[3], SlotFree);
    ASSERT_EQ(freed.count(), 1);
    EXPECT_EQ(freed.at(0).at(0).toInt(), 3);
    // The exited window still holds slot 4, so the test frees it by hand to keep it from leaking
    // into later tests.
    WindowSlotTable()[4] = SlotFree;
}

TEST_F(TopicWindowTest, EditedNotesAskBeforeClosing)
{
    auto a = makeWindow();
    a->notesWindow()->editor()->insertPlainText(QStringLiteral("new line"));
    // Edits in the notes count as edits of the document, so closing the topic window asks about
    // them. Cancel must leave it open and still modified.
    seam.answerBox(IdCancel);
    a->close();
    EXPECT_FALSE(a->isDestroyed());
    EXPECT_TRUE(a->isModified());
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].kind, BoxKind::YesNoCancel);
}

TEST_F(TopicWindowTest, PrintToPdfGivesOnePage)
{
    const QString pdf = file(QStringLiteral("out.pdf"));
    printService.makeDevice = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<TPrinterDevice>(std::move(printer));
    };
    auto a = makeWindow();
    // The index is noted before printing, because a print run may change colours and flags for its
    // duration; the checks at the end show that the window is back in its screen state.
    const int16_t background = a->colorItems[0].index;
    test::FireCommand(*a, Cmd::Print);
    ASSERT_EQ(printService.titles.size(), 1u);
    EXPECT_EQ(printService.titles[0], QStringLiteral("Безымянный1.tst"));
    EXPECT_TRUE(printService.askedUser[0]);
    const QByteArray bytes = ReadAll(pdf);
    ASSERT_FALSE(bytes.isEmpty());
    // Matches the page objects of the PDF but not the page tree, whose type is /Pages; the class
    // after "Page" rules out the "s". Reading the bytes as Latin-1 gives one character for each
    // byte.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 1);
    EXPECT_EQ(a->printed.size(), 1u);
    EXPECT_EQ(a->colorItems[0].index, background);
    EXPECT_FALSE(a->printing);
    EXPECT_EQ(a->deviceScale, 1.0L);
}

TEST_F(TopicWindowTest, PageLandsAtTheCornerWithTheWindowsProportions)
{
    struct Case {
        int dpi;
        QPoint offset;
        long double left, top, width;
    };
    // In the first case the corner lies at 300 - 30 = 270 and 300 - 40 = 260 dots, and the picture
    // is 900 dots wide. The last case asks for 0.1 inch and must be raised to the minimum of 0.25.
    const Case cases[] = {{300, {30, 40}, 1.0L, 1.0L, 3.0L}, {72, {0, 0}, 0.5L, 2.0L, 4.0L}, {150, {12, 7}, 0.1L, 0.1L, 0.1L}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        TImageDevice image(QSize(c.dpi * 8, c.dpi * 10), c.dpi, c.dpi, c.offset);
        printService.makeDevice = [&image] { return std::make_unique<test::ForwardingDevice>(image); };
        auto a = makeWindow();
        a->resize(400, 300);
        // The resize reaches the central widget only when events are processed, and the expected
        // height is derived from that widget's proportions.
        QCoreApplication::processEvents();
        const QSize client = a->centralWidget()->size();
        a->printSpecs.left = c.left;
        a->printSpecs.top = c.top;
        a->printSpecs.width = c.width;
        test::FireCommand(*a, Cmd::Print);
        ASSERT_EQ(image.pages().size(), 1u);
        ASSERT_EQ(a->printed.size(), 1u);
        const long double width = std::max(c.width, 0.25L); // the picture is at least a quarter inch wide
        const QRect expected(RoundToInt(c.dpi * c.left) - c.offset.x(), RoundToInt(c.dpi * c.top) - c.offset.y(),
                             RoundToInt(c.dpi * width),
                             RoundToInt(c.dpi * width * client.height() / client.width()));
        EXPECT_EQ(a->printed[0].client, expected);
        const QImage &page = image.pages()[0];
        EXPECT_EQ(page.pixelColor(expected.topLeft()), QColor(Qt::red));
        // QRect's bottomRight is the last pixel inside the rectangle, so it must be red, and the
        // pixel one step further on both axes must not be.
        EXPECT_EQ(page.pixelColor(expected.bottomRight()), QColor(Qt::red));
        EXPECT_NE(page.pixelColor(expected.bottomRight() + QPoint(1, 1)), QColor(Qt::red));
    }
}

TEST_F(TopicWindowTest, FrameFlagDrawsABorderAroundThePicture)
{
    TImageDevice image(QSize(850, 1100), 100, 100);
    printService.makeDevice = [&image] { return std::make_unique<test::ForwardingDevice>(image); };
    auto a = makeWindow();
    a->printSpecs.frame = true;
    test::FireCommand(*a, Cmd::Print);
    ASSERT_EQ(image.pages().size(), 1u);
    ASSERT_EQ(a->printed.size(), 1u);
    const QRect client = a->printed[0].client;
    const QImage &page = image.pages()[0];
    // The border is drawn over the picture's own edge pixels and after the picture, which would
    // otherwise have painted the corners red. The centre stays red because the border is not
    // filled.
    for (const QPoint corner : {client.topLeft(), client.topRight(), client.bottomLeft(), client.bottomRight()})
        EXPECT_EQ(page.pixelColor(corner), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(client.center()), QColor(Qt::red));
}

// The service saw the request, as the recorded title shows, but gave no device, so PrintPage must
// not be reached.
TEST_F(TopicWindowTest, CancelledPrintDialogPrintsNothing)
{
    auto a = makeWindow();
    test::FireCommand(*a, Cmd::Print);
    EXPECT_EQ(printService.titles.size(), 1u);
    EXPECT_TRUE(a->printed.empty());
    test::FireCommand(*a, Cmd::SelectPrinter);
    EXPECT_EQ(printService.selections, 1);
}

TEST_F(TopicWindowTest, CopyBitmapPutsTheClientAreaOnTheClipboard)
{
    auto a = makeWindow();
    a->resize(300, 200);
    QCoreApplication::processEvents();
    // An image left on the clipboard by an earlier test could otherwise satisfy the checks.
    QApplication::clipboard()->clear();
    test::FireCommand(*a, Cmd::CopyBitmap);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), a->centralWidget()->size());
    EXPECT_EQ(copied.pixelColor(5, 5), a->backgroundColor());
}

TEST_F(TopicWindowTest, ColourLookupsForScreenAndPrinter)
{
    auto a = makeWindow();
    // An item in the background's own colour would be invisible, so ContrastColor swaps it: 0 on 0
    // gives 1, and 6 on 6 gives 0. Indexes that differ from the background pass unchanged.
    a->colorItems[0].index = 0;
    EXPECT_EQ(a->ContrastColor(0), a->PaletteColor(1)); // black on black turns white
    a->colorItems[0].index = 6;
    EXPECT_EQ(a->ContrastColor(6), a->PaletteColor(0));
    EXPECT_EQ(a->ContrastColor(5), a->PaletteColor(5));
    EXPECT_EQ(a->OutputColorIndex(5), 5);
    EXPECT_EQ(a->OutputColorIndex(61), 0);
    // When printing, the swap is off. Unless the printer is marked as a colour one, output indexes
    // turn to 0 and item colours to grey.
    a->printing = true;
    EXPECT_EQ(a->ContrastColor(6), a->PaletteColor(6));
    EXPECT_EQ(a->OutputColorIndex(5), 0);
    EXPECT_EQ(a->ItemColor(6, false), a->GreyColor(6));
    a->printSpecs.colourPrinter = true;
    EXPECT_EQ(a->OutputColorIndex(5), 5);
    // The sequence has ten entries and repeats: 12 gives entry 2 and -1 gives entry 9. The C++
    // remainder of -1 is negative, so it has to be shifted into range before it is used as an
    // index.
    EXPECT_EQ(a->SequenceColorIndex(12), a->colourSequence[2]);
    EXPECT_EQ(a->SequenceColorIndex(-1), a->colourSequence[9]);
}

class MultiFilePrintTest : public TopicWindowTest {
protected:
    // Three documents, each with its own value and corner.
    void SetUp() override
    {
        TopicWindowTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto w = makeWindow();
            w->value = 100 + i;
            // The corners differ from file to file, 0.5, 1.5 and 2.5 inches from the left and 1, 2
            // and 3 from the top, so a picture placed with another file's print format would be
            // noticed.
            w->printSpecs.left = 0.5L + i;
            w->printSpecs.top = 1.0L + i;
            const QString path = file(QStringLiteral("m%1.tst").arg(i));
            saveAs(*w, path);
            paths.push_back(path);
        }
        printService.makeDevice = [this] { return std::make_unique<test::ForwardingDevice>(image); };
    }

    void printAll(TTestTopicWin &w)
    {
        // The command first asks for the number of files and then opens one file dialog for each,
        // so the answers must be queued in that order.
        seam.answerDialog({{FirstEditId, QStringLiteral("3")}}, IdOk);
        for (const QString &p : paths)
            seam.answerOpen(p);
        test::FireCommand(w, Cmd::MultiFilePrint);
        // The pictures share one page. The files pass through the window in turn, which is why
        // w.printed holds three different values.
        ASSERT_EQ(image.pages().size(), 1u);
        ASSERT_EQ(w.printed.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.printed[std::size_t(i)].value, 100 + i);
            // At 100 dots per inch without an offset the left edges are 50, 150 and 250.
            // Multiplying before the division by 2 keeps the half inch in whole numbers.
            EXPECT_EQ(w.printed[std::size_t(i)].client.topLeft(), QPoint(100 * (1 + 2 * i) / 2, 100 * (1 + i)));
        }
    }

    TImageDevice image{QSize(850, 1100), 100, 100};
    std::vector<QString> paths;
};

// The three files take the place of the window's own document while they print. A document with a
// file can be brought back afterwards with its data, notes and name.
TEST_F(MultiFilePrintTest, NamedDocumentComesBackUnmodified)
{
    auto own = makeWindow();
    own->value = 9;
    own->notesWindow()->setText(QStringLiteral("own notes"));
    const QString ownPath = file(QStringLiteral("own.tst"));
    saveAs(*own, ownPath);
    printAll(*own);
    EXPECT_EQ(own->currentPath(), ownPath);
    EXPECT_EQ(own->value, 9);
    EXPECT_EQ(own->notesText(), QStringLiteral("own notes"));
    EXPECT_TRUE(own->isNamed());
    EXPECT_FALSE(own->isModified());
    EXPECT_TRUE(own->isVisible());
}

// With no file to return to, the unsaved value 9 is gone after printing and the window is left
// empty under its old untitled name.
TEST_F(MultiFilePrintTest, UnnamedDocumentComesBackEmptyAndUntitled)
{
    auto own = makeWindow();
    own->value = 9;
    printAll(*own);
    EXPECT_EQ(own->currentPath(), QStringLiteral("Безымянный1.tst"));
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Безымянный1"));
    EXPECT_EQ(own->value, 0);
    EXPECT_FALSE(own->isNamed());
    EXPECT_FALSE(own->isModified());
    EXPECT_TRUE(own->isVisible());
}

// The window's own document must not be given up until the print dialog was accepted. After a
// cancel the unsaved value 9 is therefore still there, unlike after a finished run.
TEST_F(MultiFilePrintTest, CancelledPrintDialogKeepsTheUnnamedDocument)
{
    printService.makeDevice = nullptr;
    auto own = makeWindow();
    own->value = 9;
    seam.answerDialog({{FirstEditId, QStringLiteral("2")}}, IdOk);
    seam.answerOpen(paths[0]);
    seam.answerOpen(std::nullopt); // the second file dialog is cancelled: one file to print
    test::FireCommand(*own, Cmd::MultiFilePrint);
    EXPECT_EQ(seam.openDialogs, 2);
    EXPECT_EQ(printService.titles.size(), 1u);
    EXPECT_TRUE(own->printed.empty());
    EXPECT_EQ(own->value, 9);
    EXPECT_TRUE(own->isVisible());
}

TEST_F(MultiFilePrintTest, FileCountOutsideOneToTwelveIsRefused)
{
    auto own = makeWindow();
    // One number above the range, one below it and one answer that is no number. Each is refused
    // before a file dialog or a print job is started.
    for (const char *answer : {"13", "0", "abc"}) {
        seam.boxes.clear();
        seam.answerDialog({{FirstEditId, QString::fromLatin1(answer)}}, IdOk);
        test::FireCommand(*own, Cmd::MultiFilePrint);
        ASSERT_EQ(seam.failureTexts().size(), 1u) << answer;
        EXPECT_EQ(seam.failureTexts()[0], FailureText(17));
    }
    EXPECT_EQ(seam.openDialogs, 0);
    EXPECT_TRUE(printService.titles.empty());
}

TEST_F(TopicWindowTest, ImageSizeSetsTheClientArea)
{
    auto a = makeWindow();
    const int dpi = a->logicalDpiX();
    struct Case {
        QString width, height;
        QSize client;
    };
    // Sizes are in centimetres unless either field ends in "@", which makes both of them pixels.
    // The last two rows put the sign in one field each to show that either is enough.
    const Case cases[] = {
        {QStringLiteral("10"), QStringLiteral("5"),
         QSize(RoundToInt(dpi * 10 / 2.54L), RoundToInt(a->logicalDpiY() * 5 / 2.54L))},
        {QStringLiteral("600@"), QStringLiteral("400"), QSize(600, 400)},
        {QStringLiteral("120"), QStringLiteral("80@"), QSize(120, 80)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width.toStdString());
        seam.answerDialog({{FirstEditId, c.width}, {FirstEditId + 1, c.height}}, IdOk);
        test::FireCommand(*a, Cmd::ImageSize);
        EXPECT_EQ(a->centralWidget()->size(), c.client);
        EXPECT_EQ(PlacementOf(*a).x, 10);
        EXPECT_EQ(PlacementOf(*a).y, 10);
        EXPECT_TRUE(a->isVisible());
    }
    // The expected size above comes from a formula with the same rounding helper. At 96 dots per
    // inch it is pinned to fixed numbers: 10 cm is 377.95, so 378, and 5 cm is 188.98, so 189.
    if (dpi == 96) {
        EXPECT_EQ(cases[0].client, QSize(378, 189));
    }

    const QRect before = a->geometry();
    // Widths just outside the limits, two in centimetres and two in pixels. A refused answer must
    // leave the whole geometry as it was, position included.
    for (const auto &[w, h] : {std::pair{"0.4", "5"}, std::pair{"28", "5"}, std::pair{"49@", "100"}, std::pair{"5000@", "100"}}) {
        seam.boxes.clear();
        seam.answerDialog({{FirstEditId, QString::fromLatin1(w)}, {FirstEditId + 1, QString::fromLatin1(h)}}, IdOk);
        test::FireCommand(*a, Cmd::ImageSize);
        ASSERT_EQ(seam.failureTexts().size(), 1u) << w;
        EXPECT_EQ(seam.failureTexts()[0], FailureText(17));
        EXPECT_EQ(a->geometry(), before);
    }
}

TEST_F(TopicWindowTest, DelayKeepsItsValueOnARefusedAnswer)
{
    auto a = makeWindow();
    a->animationDelay = 40;
    // A negative number is refused and the old delay of 40 stays, whereas an answer that is no
    // number is accepted as 0.
    seam.answerDialog({{FirstEditId, QStringLiteral("-5")}}, IdOk);
    test::FireCommand(*a, Cmd::Delay);
    EXPECT_EQ(a->animationDelay, 40);
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], FailureText(17));

    seam.answerDialog({{FirstEditId, QStringLiteral("abc")}}, IdOk);
    test::FireCommand(*a, Cmd::Delay);
    EXPECT_EQ(a->animationDelay, 0);

    seam.answerDialog({{FirstEditId, QStringLiteral("1500")}}, IdOk);
    test::FireCommand(*a, Cmd::Delay);
    EXPECT_EQ(a->animationDelay, 1500);
    EXPECT_EQ(seam.dialogCaptions.back(), QStringLiteral("ввод"));
}

TEST_F(TopicWindowTest, HelpShowsPagesAndRefusesMissingNames)
{
    auto a = makeWindow();
    // The second argument is a text to look for in the page; the selection checked below shows
    // that the window jumped to it.
    a->ShowHelp(QStringLiteral("PROGHELP"), QStringLiteral("записи"));
    ASSERT_TRUE(a->helpWindow()->isVisible());
    EXPECT_TRUE(a->helpWindow()->text().startsWith(QStringLiteral("Kestrov")));
    EXPECT_TRUE(a->helpWindow()->editor()->textCursor().hasSelection());
    EXPECT_TRUE(seam.boxes.empty());

    // A page that does not exist is reported by a message box and must not end in an empty help
    // window without a word.
    a->ShowHelp(QStringLiteral("NOSUCHPAGE"), {});
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], QStringLiteral("нельзя открыть файл"));
}

TEST_F(TopicWindowTest, ColourItemCommandsShowThePickerAndTrackModification)
{
    auto a = makeWindow();
    a->colorItems[2].captionId = 84;
    a->colorItems[2].notify = 12;
    // The command number carries the item's index, so adding 2 picks item 2, and the picker must
    // take over that item's notify code.
    test::FireCommand(*a, Cmd::FirstItemColour + 2);
    ASSERT_TRUE(a->colourWindow()->isVisible());
    EXPECT_EQ(a->colourWindow()->notifyCode(), 12);
    EXPECT_TRUE(a->isModified());

    a->setModified(false);
    // Tracking is on at first, and the command switches it off. After that, the same kind of
    // colour command still runs but no longer marks the document as modified.
    test::FireCommand(*a, Cmd::ColourTracking);
    EXPECT_FALSE(a->colourTracking);
    EXPECT_FALSE(a->action(Cmd::ColourTracking)->isChecked());
    test::FireCommand(*a, Cmd::FirstItemColour);
    EXPECT_FALSE(a->isModified());
}

// Walks the ids in each menu resource, so a command added to a menu without an action or a handler
// fails here. The trace names the menu and the id, which the loop would otherwise hide.
TEST_F(TopicWindowTest, EveryMenuCommandHasAHandler)
{
    auto a = makeWindow();
    // The child windows are fetched once, before commands start to run on the topic window that
    // owns them.
    TNoteWin *notes = a->notesWindow();
    TPreTextWin *text = a->textWindow();
    TColWin *colours = a->colourWindow();
    struct Window {
        const char *menu;
        TFileMsgWin *window;
        const MenuResource &resource;
    };
    const Window windows[] = {{"DEFMENU", a.get(), DefMenu()},
                              {"TEXTMENU", text, TextMenu()},
                              {"NOTEMENU", notes, NoteMenu()},
                              {"COLWMENU", colours, ColwMenu()}};
    for (const Window &w : windows) {
        for (int id : MenuCommandIds(w.resource)) {
            SCOPED_TRACE(std::string(w.menu) + " " + std::to_string(id));
            EXPECT_NE(w.window->action(id), nullptr);
            EXPECT_TRUE(w.window->executeCommand(id));
        }
    }
}

} // namespace
} // namespace kest
