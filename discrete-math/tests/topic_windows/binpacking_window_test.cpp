// The bin-packing window driven through its menu, its dialog, the mouse and the scripted seam: packing,
// new lists, notes, moves, files, exports, the mouse tools with free texts and pasted pictures, the
// metafile copy and export, and the launcher.

#include "framework/emf_format.h"
#include "framework/export/export_settings.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_factories.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topics/binpacking/bpa_file.h"
#include "topics/windows/binpacking_topic.h"
#include "topics/windows/pack_win.h"
#include "windows/topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

// Each test gets a temporary directory that holds both its files and its configuration, and a
// fixed random seed. Tests build a real window with makeWindow, put a known list into it with
// SetList, and drive it through dialog controls, fired commands or mouse events. Answers to modal
// dialogs and boxes are queued in seam before the action that opens them, and refusals are read
// back from seam afterwards.
class PackWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept so that TearDown can put the variable back for later tests in the same process.
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // Seeded before a window exists, so lists drawn from this generator repeat from run to
        // run.
        SeedRandom(5);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    // Without a path the window gets an untitled caption and starts with a random list; with one,
    // Create loads that file. The window is not shown here, so tests that send mouse events call
    // show() themselves.
    std::unique_ptr<TPackWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TPackWin>(path.isEmpty() ? QStringLiteral("Безымянный1.bpa") : path);
        // The version and the file name must be in place before Create, which is the step that
        // picks the starting content.
        w->versionWord = DocumentVersion;
        w->initialFileName = path;
        w->Create();
        w->resize(800, 400);
        Pump();
        // The mapping is renewed after the pending resize events have run, so pixel and world
        // coordinates match the new size.
        w->UpdateMapping();
        return w;
    }

    // Puts a list straight into the model, past the menu and its dialogs. The layout is rebuilt at
    // once, because changing the items alone would leave it describing the previous list.
    static void SetList(TPackWin &w, std::vector<int32_t> sizes)
    {
        SetItems(w.model, std::move(sizes));
        w.LayoutBins();
    }

    // Types into the dialog and presses "применить".
    static void Apply(TPackWin &w, const QString &capacity, int rule, bool sorted = false, bool decreasing = true)
    {
        // Works through the dialog's own controls rather than the model, so reading and checking
        // the input is tested too.
        TPackDlg *d = w.packDialog();
        d->setControlText(FirstEditId, capacity);
        // The radio buttons have consecutive ids, so the rule number is the offset from the first:
        // rule 2 is FirstRadioId + 2.
        d->setChecked(FirstRadioId + rule, true);
        d->setChecked(FirstCheckId, sorted);
        d->setChecked(FirstCheckId + 1, decreasing);
        // click() runs the handler before it returns, so callers can check the model or the
        // failure texts on the next line.
        static_cast<QPushButton *>(d->control(PackCmd::Apply))->click();
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray keptConfig;
    // Lives as long as the fixture, and so outlasts the windows that tests create as locals.
    test::ScriptedInteraction seam;
    test::TestPrintService printService;
};

TEST_F(PackWindowTest, StartsWithTwentyRandomItemsAndItsDialog)
{
    auto w = makeWindow();
    EXPECT_EQ(w->model.count(), 20);
    // Sizes stay below the proposed capacity of 10, so a new list can be packed without changing
    // the dialog.
    for (int32_t s : w->model.current)
        EXPECT_TRUE(s >= 1 && s <= 9);
    EXPECT_EQ(w->model.view, PackView::Items);
    ASSERT_NE(w->packDialog(), nullptr);
    EXPECT_TRUE(w->packDialog()->isVisible());
    EXPECT_EQ(w->packDialog()->windowTitle(), U("упаковка контейнеров"));
    EXPECT_EQ(w->packDialog()->capacityText(), QStringLiteral("10"));
    EXPECT_TRUE(w->packDialog()->isChecked(FirstRadioId));
    // Right of the window as it was set up, with a random gap below 20 pixels.
    EXPECT_EQ(w->packDialog()->pos(), QPoint(w->dialogPosition.x, w->dialogPosition.y));
    // The rectangle's right edge is at 30 + 400 = 430, and a gap of 0 to 19 gives x from 430 to
    // 449. Vertically the dialog starts 10 to 59 pixels below the top edge at 40.
    const QPoint beside = TPackDlg::PlaceBeside(QRect(30, 40, 400, 200));
    EXPECT_TRUE(beside.x() >= 430 && beside.x() < 450 && beside.y() >= 50 && beside.y() < 100);
    // A window reaching to x = 700 gets its dialog at x = 12 instead of on its right.
    EXPECT_EQ(TPackDlg::PlaceBeside(QRect(300, 40, 400, 200)).x(), 12);
    // A window starting as low as y = 300 gets the dialog at the height 12, aligned with its own
    // left edge.
    EXPECT_EQ(TPackDlg::PlaceBeside(QRect(30, 300, 400, 200)), QPoint(30, 12));
    EXPECT_FALSE(w->layout().doesNotFit);
    // Enabled and checked states are only brought up to date by this call, so it comes before each
    // group of state checks. Twenty items fit the view, which leaves nothing to move to.
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(Cmd::MoveRight)->isEnabled());
    EXPECT_FALSE(w->action(Cmd::MoveLeft)->isEnabled());
    EXPECT_TRUE(w->action(Cmd::ToolCoordinates)->isChecked());
    ASSERT_NE(w->action(Cmd::ExportBMP), nullptr);

    // Closing the dialog hides it; the window keeps it.
    w->packDialog()->reject();
    EXPECT_FALSE(w->packDialog()->isVisible());
    EXPECT_NE(w->packDialog(), nullptr);
}

TEST_F(PackWindowTest, ApplyPacksOrRefuses)
{
    auto w = makeWindow();
    SetList(*w, {6, 5, 5, 4});
    Apply(*w, QStringLiteral("10"), 1);
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_EQ(w->model.view, PackView::Bins);
    // The sizes add up to 20, so two bins of 10 are the least possible: 6 + 4 and 5 + 5.
    EXPECT_EQ(w->model.binsUsed(), 2);
    EXPECT_TRUE(w->isModified());

    // A capacity of 1 is below the sizes in the list, while 40000 is refused by the range check.
    // Neither attempt may overwrite the capacity of the last good packing.
    Apply(*w, QStringLiteral("1"), 1);
    EXPECT_EQ(seam.failureTexts().back(), U("несовместимые данные"));
    Apply(*w, QStringLiteral("40000"), 1);
    EXPECT_EQ(seam.failureTexts().back(), U("за пределами"));
    EXPECT_EQ(w->model.capacity, 10);

    // The item of 10 equals the capacity and is still refused: each size must be strictly smaller
    // than the capacity. The window then keeps showing plain items instead of bins.
    SetList(*w, {3, 10, 2});
    Apply(*w, QStringLiteral("10"), 1);
    EXPECT_EQ(seam.failureTexts().back(), U("несовместимые данные"));
    EXPECT_EQ(w->packDialog()->capacityText(), QStringLiteral("10"));
    EXPECT_EQ(w->model.view, PackView::Items);

    SetList(*w, {6, 5, 5, 4});
    Apply(*w, QStringLiteral("10"), 1, true, false);
    // The code joins order and rule: increasing order gives 20 and rule 1 adds 1. Decreasing order
    // with rule 2 gives 12, as the file test expects.
    EXPECT_EQ(w->model.code, 21);
}

TEST_F(PackWindowTest, RandomAndPastedListsWithMoves)
{
    auto w = makeWindow();
    // The dialog proposes the current count and the capacity.
    SetList(*w, {1, 2, 3});
    QString proposed;
    // This answer is a function, so it can read the proposed values while the dialog is open. It
    // then cancels, and the list must keep its three items.
    seam.answerDialog([&proposed](TDlg &d) {
        proposed = d.controlText(FirstEditId) + QLatin1Char('|') + d.controlText(FirstEditId + 1);
        d.press(IdCancel);
    });
    test::FireCommand(*w, PackCmd::NewRandom);
    EXPECT_EQ(proposed, QStringLiteral("3|10"));
    EXPECT_EQ(w->model.count(), 3);

    // The map fills controls by id before OK is pressed: the count first, then the capacity. 2500
    // items are far too many for the view, which is what enables the move to the right.
    seam.answerDialog({{FirstEditId, QStringLiteral("2500")}, {FirstEditId + 1, QStringLiteral("10")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, PackCmd::NewRandom));
    EXPECT_EQ(seam.dialogTemplates.back(), QStringLiteral("TWOINPUT"));
    ASSERT_EQ(w->model.count(), 2500);
    EXPECT_TRUE(w->layout().doesNotFit);
    w->refreshCommandStates();
    EXPECT_TRUE(w->action(Cmd::MoveRight)->isEnabled());
    const long double before = w->view.viewCentre.x;
    ASSERT_TRUE(test::FireCommand(*w, Cmd::MoveRight));
    const long double step = w->view.viewCentre.x - before;
    // A move covers a whole number of bins. std::remainder is signed and measures to the nearest
    // multiple, so a rounding error just below a multiple also comes out near 0, where fmod would
    // give almost a full bin width.
    EXPECT_NEAR(double(std::remainder(step, (long double)w->model.binWidth)), 0, 1e-9);
    EXPECT_GT(step * w->view.pixelsPerUnit.x, w->view.W / 2 - 8 * w->model.binWidth);
    // Moves enter the view history, so the previous view brings the old centre back.
    ASSERT_TRUE(test::FireCommand(*w, Cmd::PreviousView));
    EXPECT_NEAR(double(w->view.viewCentre.x), double(before), 1e-9);

    // A count of zero is refused before the list is touched, so the 2500 items stay.
    seam.answerDialog({{FirstEditId, QStringLiteral("0")}, {FirstEditId + 1, QStringLiteral("10")}}, IdOk);
    test::FireCommand(*w, PackCmd::NewRandom);
    EXPECT_EQ(seam.failureTexts().back(), U("положительная величина?"));
    EXPECT_EQ(w->model.count(), 2500);

    QApplication::clipboard()->setText(QStringLiteral("3, 2.9 and 7"));
    w->setModified(false);
    ASSERT_TRUE(test::FireCommand(*w, PackCmd::Paste));
    // Numbers are picked out of the text, passing over commas and words. Fractions are cut off,
    // not rounded: 2.9 becomes 2.
    EXPECT_EQ(w->model.current, (std::vector<int32_t>{3, 2, 7}));
    EXPECT_FALSE(w->layout().doesNotFit);
    w->setModified(false);
    // One bad number refuses the whole paste; the valid 4 is not taken, and the earlier list
    // remains.
    QApplication::clipboard()->setText(QStringLiteral("0 4"));
    test::FireCommand(*w, PackCmd::Paste);
    EXPECT_EQ(seam.failureTexts().back(), U("положительная величина?"));
    EXPECT_EQ(w->model.current, (std::vector<int32_t>{3, 2, 7}));

    QApplication::clipboard()->clear();
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(PackCmd::Paste)->isEnabled());
}

TEST_F(PackWindowTest, ExampleAndSolutionGoToTheNotes)
{
    auto w = makeWindow();
    SetList(*w, {6, 5, 5, 4});
    Apply(*w, QStringLiteral("10"), 1);
    test::FireCommand(*w, PackCmd::Example);
    test::FireCommand(*w, PackCmd::Solution);
    // Each command appends to the notes, so the example comes first and the solution follows it
    // directly.
    EXPECT_EQ(w->notesText(), ExampleText(w->model, 5) + SolutionText(w->model));
    EXPECT_TRUE(w->notesWindow()->isVisible());
    EXPECT_TRUE(w->notesText().contains(QStringLiteral("bins used: 2 [optimal]")));

    // The notes are filled so far that the example no longer fits. The refusal must leave them at
    // exactly 63990 characters, with no partly added text.
    w->notesWindow()->setText(QString(63990, QLatin1Char('x')));
    test::FireCommand(*w, PackCmd::Example);
    EXPECT_EQ(seam.failureTexts().back(), U("слишком большой"));
    EXPECT_EQ(w->notesText().size(), 63990);
}

TEST_F(PackWindowTest, FilesRoundTripAndRefuseDamage)
{
    const QString path = file(QStringLiteral("items.bpa"));
    {
        // The inner scope destroys this window before the file is read, so what the second window
        // shows can only come from the file.
        auto w = makeWindow();
        SetList(*w, {6, 5, 5, 4});
        Apply(*w, QStringLiteral("10"), 2, true, true);
        test::FireCommand(*w, PackCmd::Example);
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    }
    auto w = makeWindow(path);
    EXPECT_EQ(w->model.current, (std::vector<int32_t>{6, 5, 5, 4}));
    // Rule 2 with decreasing order is stored as the single code 12, and the dialog checks below
    // show it being split into radio button and check box again.
    EXPECT_EQ(w->model.code, 12);
    EXPECT_EQ(w->model.view, PackView::Bins);
    EXPECT_TRUE(w->packDialog()->isChecked(FirstRadioId + 2));
    EXPECT_TRUE(w->packDialog()->isChecked(FirstCheckId));
    EXPECT_TRUE(w->notesText().startsWith(U("предметы: 4")));
    // Shuffling must not lose the original order, since Restore has to bring it back.
    test::FireCommand(*w, PackCmd::Shuffle);
    test::FireCommand(*w, PackCmd::Restore);
    EXPECT_EQ(w->model.current, (std::vector<int32_t>{6, 5, 5, 4}));

    const QByteArray good = test::ReadAll(path);
    // The capacity follows the common block as four bytes, lowest first, so 10 is 0A 00 00 00. The
    // length is given explicitly because the literal holds zero bytes.
    ASSERT_EQ(good.mid(CommonBlockSize, 4), QByteArray("\x0a\x00\x00\x00", 4));
    // Open would replace the document, and no answer to a question about unsaved changes is
    // queued.
    w->setModified(false);
    const TPackModel before = w->model;
    // Each pair overwrites one 32-bit field: one inside the common block, then the capacity, then
    // two fields behind it. Each of them alone must be enough to have the file refused.
    for (const auto &[offset, value] : {std::pair{4, 7}, std::pair{int(CommonBlockSize), 0},
                                        std::pair{int(CommonBlockSize) + 4, 9}, std::pair{int(CommonBlockSize) + 12, 99}}) {
        // Starts again from the good bytes, so exactly one field is wrong in each round.
        QByteArray bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[offset + k] = char((uint32_t(value) >> (8 * k)) & 0xFF);
        const QString bad = file(QStringLiteral("bad.bpa"));
        test::WriteAll(bad, bytes);
        seam.answerOpen(bad);
        test::FireCommand(*w, Cmd::Open);
        ASSERT_FALSE(seam.failureTexts().empty());
        // The offset is printed on failure to tell which damaged field was accepted.
        EXPECT_EQ(seam.failureTexts().back(), U("нельзя открыть файл")) << offset;
        // A refused file must not leave a half-loaded model: list, capacity and code stay as they
        // were.
        EXPECT_EQ(w->model.current, before.current);
        EXPECT_EQ(w->model.capacity, before.capacity);
        EXPECT_EQ(w->model.code, before.code);
    }
}

TEST_F(PackWindowTest, PictureExports)
{
    auto w = makeWindow();
    SetList(*w, {6, 5, 5, 4});
    Apply(*w, QStringLiteral("10"), 0);

    seam.answerSave(file(QStringLiteral("bins.eps")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEPS));
    EXPECT_EQ(seam.boxes.back().text, U("EPS файл сохранен"));
    const QByteArray eps = test::ReadAll(file(QStringLiteral("bins.eps")));
    EXPECT_TRUE(eps.startsWith("%!PS-Adobe"));
    EXPECT_TRUE(eps.contains("TORvik binpacking"));
    // PostScript draws text as a string in parentheses followed by show, so these two checks find
    // labels, not stray digits.
    EXPECT_TRUE(eps.contains(": 3) show"));
    EXPECT_TRUE(eps.contains("(10) show"));

    seam.answerSave(file(QStringLiteral("bins.svg")));
    // This export opens an options dialog after the file name. An empty map with OK accepts the
    // options as proposed.
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
    EXPECT_EQ(seam.boxes.back().text, U("SVG файл сохранен"));
    const QByteArray svg = test::ReadAll(file(QStringLiteral("bins.svg")));
    EXPECT_TRUE(svg.contains("<rect"));
    EXPECT_TRUE(svg.contains("<line"));
    // The reader only knows whether the file is well formed once it has been read through. atEnd()
    // also turns true on an error, so the loop stops in either case.
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    seam.answerSave(file(QStringLiteral("bins.tex")));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportTeX));
    EXPECT_EQ(seam.boxes.back().text, U("TeX файл сохранен"));
    const QByteArray tex = test::ReadAll(file(QStringLiteral("bins.tex")));
    EXPECT_TRUE(tex.contains("\\vshade"));
    EXPECT_TRUE(tex.contains("\\putrule"));

    seam.answerSave(file(QStringLiteral("bins.bmp")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportBMP));
    EXPECT_EQ(seam.boxes.back().text, U("BMP файл сохранен"));
    const QImage bmp(file(QStringLiteral("bins.bmp")));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.width(), w->clientWidth);
    // The filled room of the bins shows in its colour item.
    const QRgb filled = w->PaletteColor(w->colorItems[PackFilledItem].index).rgb();
    int filledPixels = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            filledPixels += bmp.pixel(x, y) == filled ? 1 : 0;
    // A tenth of the picture is a loose bound: it proves that the bins were filled, without fixing
    // their exact layout.
    EXPECT_GT(filledPixels, bmp.width() * bmp.height() / 10);
}

TEST_F(PackWindowTest, PrintsOnePage)
{
    auto w = makeWindow();
    // The random list is used as it is; its sizes of 1 to 9 all go into bins of 10.
    Apply(*w, QStringLiteral("10"), 3);
    const QString pdf = file(QStringLiteral("out.pdf"));
    // Replaces the printer by one that writes a PDF, so no real device is needed. The path is
    // captured by value because the function runs later, from inside the print command.
    printService.makeDevice = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<TPrinterDevice>(std::move(printer));
    };
    // Taken before printing, to prove below that the page mapping does not stay behind in the
    // screen view.
    const TRealBox shown = w->view.worldWindow;
    test::FireCommand(*w, Cmd::Print);
    // The character after Page must not be an s, or the PDF's page tree node, of type Pages, would
    // be counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(test::ReadAll(pdf)).count(page), 1);
    EXPECT_FALSE(w->printing);
    EXPECT_EQ(w->view.worldWindow.a, shown.a);
    EXPECT_EQ(w->view.worldWindow.b, shown.b);
}

TEST_F(PackWindowTest, CoordinatesToolShowsWhileHeld)
{
    auto w = makeWindow();
    w->show();
    Pump();
    QWidget *client = w->plotClient();
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(w->coordinatesText().startsWith(QLatin1Char('(')));
    EXPECT_TRUE(w->coordinatesText().endsWith(QLatin1Char(')')));
    EXPECT_TRUE(w->coordinatesText().contains(QLatin1Char(',')));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(w->coordinatesText().isEmpty());

    // The same press at the same point must show no coordinates once another tool is chosen.
    test::FireCommand(*w, Cmd::ToolText);
    EXPECT_EQ(w->tool, Cmd::ToolText);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(w->coordinatesText().isEmpty());
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(100, 100));
}

TEST_F(PackWindowTest, TextsAndPicturesWithTheMouseTools)
{
    auto w = makeWindow();
    SetList(*w, {6, 5, 5, 4});
    Apply(*w, QStringLiteral("10"), 1);
    w->show();
    Pump();
    QWidget *client = w->plotClient();
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(Cmd::DeleteTexts)->isEnabled());

    // Text tool: the right button makes a text where it is pressed, the left one drags it.
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ToolText));
    w->refreshCommandStates();
    EXPECT_TRUE(w->action(Cmd::ToolText)->isChecked());
    EXPECT_FALSE(w->action(Cmd::ToolCoordinates)->isChecked());
    // The right press opens the text dialog, so its answer must be queued first; 211 is the
    // control that receives the text.
    seam.answerDialog({{211, U("упаковано")}}, IdOk);
    QTest::mousePress(client, Qt::RightButton, {}, QPoint(120, 60));
    ASSERT_EQ(w->texts.size(), 1u);
    EXPECT_EQ(w->texts[0].text, U("упаковано"));
    EXPECT_EQ(w->view.WorldXToPixel(w->texts[0].x0), 120);
    // The counter shows that one drawing of the front buffer runs the foreground exactly once.
    const int passes = w->foregroundPasses;
    w->RenderFrontBuffer();
    EXPECT_EQ(w->foregroundPasses, passes + 1);
    // This point lies 2 pixels right of and 4 below the place where the text was made, so the
    // press hits the text and starts a drag.
    const QPoint inside(122, 64);
    QTest::mousePress(client, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(w->dragging());
    QTest::mouseMove(client, inside + QPoint(50, 20));
    QTest::mouseRelease(client, Qt::LeftButton, {}, inside + QPoint(50, 20));
    EXPECT_FALSE(w->dragging());
    // The drag moves the text by the mouse's way, not to the mouse: 120 + 50 = 170 across and 60 +
    // 20 = 80 down.
    EXPECT_EQ(w->view.WorldXToPixel(w->texts[0].x0), 170);
    EXPECT_EQ(w->view.WorldYToPixel(w->texts[0].y1), 80);
    w->refreshCommandStates();
    EXPECT_TRUE(w->action(Cmd::DeleteTexts)->isEnabled());

    // Picture tool: the right button pastes the clipboard's metafile, the left one drags the picture.
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ToolPictures));
    EmfBuilder picture(TEmfFrame{0, 0, 2000, 1000}, QString(), 1280, 1024, 338, 270);
    picture.Box(Emr::Rectangle, 0, 0, 10, 10);
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/x-emf"), picture.Finish(1));
    // The clipboard takes ownership of the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);
    QTest::mousePress(client, Qt::RightButton, {}, QPoint(300, 150));
    ASSERT_EQ(w->pictures.size(), 1u);
    const TPixelRect before = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    EXPECT_EQ(before.left, 300);
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(305, 155));
    QTest::mouseMove(client, QPoint(285, 165));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(285, 165));
    const TPixelRect after = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    // From (305, 155) to (285, 165) the mouse goes 20 pixels left and 10 down, and the picture
    // must follow by the same amounts.
    EXPECT_EQ(after.left, before.left - 20);
    EXPECT_EQ(after.top, before.top + 10);

    // The metafile copy and export hold the bins, the text and the picture.
    w->refreshCommandStates();
    EXPECT_TRUE(w->action(Cmd::CopyToClipboard)->isEnabled());
    EXPECT_TRUE(w->action(Cmd::ExportEMF)->isEnabled());
    // The clipboard still holds the pasted metafile under the same type. Without clearing it, a
    // copy that did nothing could leave that one to be read below.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyToClipboard));
    const QByteArray emf = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf"));
    const TEmfCheck check = CheckEmf(emf);
    ASSERT_TRUE(check.ok) << check.error.toStdString();
    EXPECT_TRUE(check.description.startsWith(QStringLiteral("kespack")));
    const QString label = U("упаковано");
    // Metafile text is stored as UTF-16, so the label is searched as raw bytes, two for each code
    // unit.
    EXPECT_TRUE(emf.contains(QByteArray(reinterpret_cast<const char *>(label.utf16()), label.size() * 2)));
    // The pasted picture's rectangle is played into the copy; the bins are filled rectangles.
    const auto rectangles = std::count(check.types.begin(), check.types.end(), Emr::Rectangle);
    EXPECT_GE(rectangles, 1);
    seam.answerSave(file(QStringLiteral("bins.emf")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEMF));
    EXPECT_TRUE(CheckEmf(test::ReadAll(file(QStringLiteral("bins.emf")))).ok);
    EXPECT_TRUE(seam.boxes.back().text.contains(LoadString(40)));

    // The bitmap copy is the picture as shown: bins, text and picture (no axes of the plot core).
    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyBitmap));
    // Brought to one pixel format, so that colours can be compared as plain values.
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(w->clientWidth, w->clientHeight));
    const QImage &front = w->FrontBuffer();
    const QPoint middle(w->clientWidth / 2, w->clientHeight / 2);
    EXPECT_EQ(copied.pixel(middle), front.pixel(middle));
    // The text now starts at (170, 80), so this pixel lies just inside it and the comparison
    // covers the text layer.
    EXPECT_EQ(copied.pixel(172, 82), front.pixel(172, 82));

    // The exports carry the text; PiCTeX writes it as a \put and draws no picture.
    seam.answerSave(file(QStringLiteral("bins.svg")));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
    EXPECT_TRUE(QString::fromUtf8(test::ReadAll(file(QStringLiteral("bins.svg")))).contains(SVGEncodeText(label)));
    seam.answerSave(file(QStringLiteral("bins.tex")));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportTeX));
    const QByteArray tex = test::ReadAll(file(QStringLiteral("bins.tex")));
    EXPECT_TRUE(tex.contains("\\put {$"));
    EXPECT_TRUE(tex.contains("\\vshade"));

    // 113 asks, then removes every text.
    seam.answerBox(IdYes);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::DeleteTexts));
    EXPECT_TRUE(w->texts.empty());
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(PackWindowTest, TheLauncherOpensPackingWindowsForItsCommandAndBpaFiles)
{
    const QString path = file(QStringLiteral("saved.bpa"));
    {
        auto w = makeWindow();
        SetList(*w, {4, 4, 4});
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    }
    // The slot table is shared by the whole process. Emptying it makes the frame's first window
    // take slot 0 and the second slot 1, as the lookups below expect.
    WindowSlotTable().fill(SlotFree);
    // The frame can only create packing windows once the topic is registered; the registration is
    // taken back at the end so other tests do not see it.
    RegisterBinPackingTopic();
    {
        TKestFrame frame;
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::BinPacking).command));
        // The cast checks the type as well as the presence: a window of another topic would give
        // null.
        auto *fresh = dynamic_cast<TPackWin *>(frame.window(0));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->model.count(), 20);
        frame.OpenFileByExtension(path);
        auto *opened = dynamic_cast<TPackWin *>(frame.window(1));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->model.current, (std::vector<int32_t>{4, 4, 4}));
        EXPECT_TRUE(seam.failureTexts().empty());
        for (TPackWin *w : {fresh, opened}) {
            // Closing must not stop at a question about unsaved changes, for which no answer is
            // queued.
            w->setModified(false);
            w->close();
        }
        // Deferred deletions normally wait for the event loop, which does not run here. They are
        // carried out by hand while the frame still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UnregisterTopicFactory(TopicKind::BinPacking);
    WindowSlotTable().fill(SlotFree);
}

}  // namespace
}  // namespace kest
