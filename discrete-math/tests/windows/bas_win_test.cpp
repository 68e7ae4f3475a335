// The drawing base, free texts and pasted pictures on a test drawing window: layer passes, resizes, the
// cell editor, clipped segments, the text dialog, hits, edits and drags, the picture paste and dialog,
// the EMF export and clipboard copy, and the player. (An independent reader of our metafiles is run in
// the export-tools tests.)

#include "bas_test_window.h"
#include "framework/binary_io.h"
#include "framework/string_table.h"
#include "framework/windows/emf_device.h"
#include "framework/windows/print_device.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <optional>

namespace kest {
namespace {

using test::FireCommand;
using test::TTestBasWin;

class BasWinTest : public ::testing::Test {
protected:
    // A test may call this again for another client size, but it must call Destroy() on the first
    // window beforehand, as the paste test does.
    void make(int width = 400, int height = 300)
    {
        w = std::make_unique<TTestBasWin>(width, height);
        test::ShowActive(*w);
    }
    void SetUp() override { make(); }
    // The window is closed while its object still exists, and only then is the object freed. Since
    // w is used without a check, a test that destroys the window itself must make a new one before
    // it ends.
    void TearDown() override
    {
        w->Destroy();
        w.reset();
    }

    // Runs the window's own redraw into an image of the client's size. The image is not filled
    // beforehand, so its content comes from RedrawNow. Many tests call this just for its side
    // effects: stale layers are repainted and the boxes of the drawn texts are measured, which hit
    // tests and drags depend on.
    QImage paint()
    {
        QImage image(w->clientWidth, w->clientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        w->RedrawNow(painter);
        return image;
    }

    // Builds a text whose box is still a point, because both corners are set to the same position.
    // The far corner becomes known when the text is drawn, so a test must paint before it looks
    // for hits.
    TTextItem text(const QString &s, int16_t link, long double x, long double y)
    {
        TTextItem t;
        t.text = s;
        t.link = link;
        t.x0 = t.x1 = x;
        t.y0 = t.y1 = y;
        t.font.setFace(QStringLiteral("DejaVu Sans"));
        t.sizeCode = 12;
        // The number is the index the text will have, which holds when the result is appended to
        // w->texts straight away.
        t.number = int16_t(w->texts.size());
        return t;
    }

    // Builds a small sound metafile with one rectangle. The frame is in hundredths of a
    // millimetre, so {0, 0, 2000, 1000} asks for a picture of 20 x 10 mm.
    static QByteArray Emf(TEmfFrame frame)
    {
        EmfBuilder b(frame, QString(), 1280, 1024, 338, 270);
        b.Box(Emr::Rectangle, 0, 0, 10, 10);
        return b.Finish(1);
    }

    static void SetClipboard(const QString &type, const QByteArray &bytes)
    {
        // The clipboard takes ownership of the mime data in setMimeData, so it is not deleted
        // here.
        auto *mime = new QMimeData;
        mime->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    // A metafile of a 100 x 100 pixel frame holding what add writes, played into a 200 x 100 target (and
    // pasted): it plays, or (refused: the type of the first record beyond the bounds) gives the crossed box
    // and the paste is refused naming that record.
    void expectPlayedOrRefused(const char *name, const std::function<void(EmfBuilder &)> &add, uint32_t refused,
                               bool paste = true)
    {
        // The frame is 26.4 mm wide and the device has 1000 pixels on 264 mm, which makes the 100
        // pixels. In the 200 x 100 target one unit is therefore two pixels across and one down.
        EmfBuilder b({0, 0, 2640, 2640}, QString(), 1000, 1000, 264, 264);
        // The saved state gives a RestoreDC record among the tested ones a level to return to.
        b.Simple(Emr::SaveDC, std::span<const uint32_t>());
        add(b);
        const QByteArray emf = b.Finish(2);
        const TEmfCheck check = CheckEmf(emf);
        // The structure has to be sound in the refused cases too, since a refusal is about values
        // and not about a damaged file. A failed ASSERT leaves this helper but not the calling
        // test, so the loop goes on with its next case.
        ASSERT_TRUE(check.ok) << name << ": " << check.error.toStdString();
        const QRectF target(0, 0, 200, 100);
        const bool refusedByCheck = check.unsupported;
        // There are two stages. The check finds records that are refused whatever the target, and
        // where it finds none, EmfRecordBeyondBounds looks for values too large for this target.
        // An empty result becomes 0, the table's mark for a metafile that plays.
        const std::optional<uint32_t> beyond = refusedByCheck ? std::optional<uint32_t>(check.unsupportedType)
                                                              : EmfRecordBeyondBounds(emf, check, target);
        EXPECT_EQ(beyond.value_or(0), refused) << name;
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&image);
            EXPECT_EQ(PlayEmf(painter, emf, target), refused == 0) << name;
        }
        if (refused != 0) {
            // In the 200 x 100 target these points are the middle of the left edge and the middle
            // of the top edge, so they lie on the outline of the box and off its diagonals.
            EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::black)) << name << ": the outline";
            EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::black)) << name << ": the outline";
        }
        if (!paste)
            return;
        SetClipboard(QStringLiteral("image/x-emf"), emf);
        // The paste does not use the target above but the picture's own size, so a case has to
        // give the same verdict for both. Cases at the exact edge of a bound pass paste = false.
        EXPECT_EQ(w->PastePicture({10, 10}), refused == 0 ? 0 : FailureUnsupportedRecord) << name;
        if (refused != 0) {
            EXPECT_TRUE(seam.boxes.back().text.endsWith(QStringLiteral("(%1)").arg(refused))) << name;
        }
    }

    // Dialogs and boxes run inside the call that opens them, so a test queues its answers here
    // first and looks at the recorded boxes and templates afterwards.
    test::ScriptedInteraction seam;
    std::unique_ptr<TTestBasWin> w;
};

// ---------------------------------------------------------------- drawing base

TEST_F(BasWinTest, LayersArePaintedOnlyWhenStale)
{
    paint();
    EXPECT_EQ(w->backgroundPasses, 1);
    EXPECT_EQ(w->foregroundPasses, 1);
    const QImage again = paint();
    EXPECT_EQ(w->backgroundPasses, 1);
    EXPECT_EQ(w->foregroundPasses, 1);     // only the copy
    EXPECT_EQ(again, w->backBuffers[TBasWin::FrontLayer]);

    // A new view makes the background stale. The first of the two paints below renews it and the
    // second finds it current, so the count rises by one and not by two.
    w->SetViewCentre({1, 1}, 5);
    EXPECT_FALSE(w->view.backgroundCurrent);
    paint();
    paint();
    EXPECT_EQ(w->backgroundPasses, 2);
    EXPECT_TRUE(w->view.backgroundCurrent);

    w->InvalidateBackBuffer(TBasWin::FrontLayer);
    paint();
    EXPECT_EQ(w->backgroundPasses, 2);
    // The foreground lies over the background, so the new view had already cost a foreground pass.
    // With the first paint and this invalidation that makes 3, while the background stays at 2.
    EXPECT_EQ(w->foregroundPasses, 3);

    // The grid flag is enough to renew the background, without a change of the view.
    w->view.gridChanged = true;
    paint();
    EXPECT_EQ(w->backgroundPasses, 3);
}

TEST_F(BasWinTest, CentringOnAPointRecordsTheViewAndRepaints)
{
    paint();
    // The world point is taken before the centring, because the same pixel means another point
    // afterwards.
    const TRealPoint target = w->view.PixelToWorld(300, 100);
    const int passes = w->backgroundPasses;
    w->CentreOnPixel({300, 100});
    EXPECT_EQ(w->view.viewCentre.x, target.x);
    EXPECT_EQ(w->view.viewCentre.y, target.y);
    // The middle of 400 pixels numbered from 0 is 199.5, which no whole pixel can hit, hence the
    // tolerance of 1.
    EXPECT_NEAR(w->view.WorldXToPixel(target.x), (w->clientWidth - 1) / 2.0, 1);
    EXPECT_TRUE(w->view.HasHistory());
    EXPECT_TRUE(w->isModified());
    paint();
    EXPECT_EQ(w->backgroundPasses, passes + 1);
}

TEST_F(BasWinTest, BitmapExportReadsTheLayers)
{
    w->shapes = true;
    paint();
    const int passes = w->foregroundPasses;
    w->InvalidateBackBuffer(TBasWin::FrontLayer);
    // Asking for the front buffer renews a stale layer by itself, so an export needs no paint
    // before it. The background was still current and is not drawn again.
    const QImage &front = w->FrontBuffer();
    EXPECT_EQ(front.pixelColor(50, 40), QColor(200, 30, 30));
    EXPECT_EQ(w->foregroundPasses, passes + 1);
    EXPECT_EQ(w->backgroundPasses, 1);
}

TEST_F(BasWinTest, FirstRedrawKeepsTextsLaterResizesRescaleThem)
{
    w->texts.push_back(text(QStringLiteral("t"), LinkFrame, 2, 1));
    // With both flags set, the first redraw handles a pending resize but leaves frame texts where
    // they are. Without the skip, positions would be scaled although the user changed nothing.
    w->pendingResize = true;
    w->skipTextRescale = true;
    paint();
    EXPECT_EQ(w->texts[0].x0, 2);
    EXPECT_EQ(w->texts[0].y1, 1);

    const TRealPoint before = w->view.halfSize;
    // Puts an entry into the history, so that the last check can show that a resize empties it.
    w->ViewHistory(1);
    ASSERT_TRUE(w->view.HasHistory());
    w->plotClient()->setFixedSize(400, 150);
    // The size change reaches the window through the event loop, so events are processed before
    // the repaint.
    QApplication::processEvents();
    paint();
    const TRealPoint after = w->view.halfSize;
    // If the half height stayed the same, the ratio below would be 1 and the test would prove
    // nothing about rescaling.
    ASSERT_NE(after.y, before.y);
    // Frame texts keep their relative place: a coordinate is multiplied by the new half size over
    // the old one, separately for the two axes.
    EXPECT_NEAR(double(w->texts[0].y1), double(after.y / before.y), 1e-12);
    EXPECT_NEAR(double(w->texts[0].x0), double(2 * after.x / before.x), 1e-12);
    EXPECT_FALSE(w->view.HasHistory());
}

TEST(CellEditPlacementTable, TemplatesAndCorner)
{
    struct Case {
        int32_t x, y, width, height;
        const char *name;
        int32_t cx, cy;
    };
    // The editor is centred on the cell. For the first row the middle is 100 + 119 / 2 = 159, less
    // 88 gives 71, and y is 50 less half the template's height of 12, so 44. In the last row 10 +
    // 50 - 88 would be -28, and x is held at 1. The template is chosen by the cell's width and
    // height, as 119 x 13 gives EDIT60X12.
    for (const Case &c : {Case{100, 50, 119, 13, "EDIT60X12", 100 + 59 - 88, 44},
                          Case{100, 50, 150, 30, "EDIT80X22", 100 + 75 - 118, 39},
                          Case{100, 50, 199, 16, "EDIT100X16", 100 + 99 - 147, 42},
                          Case{300, 50, 400, 8, "EDIT120X12", 300 + 200 - 177, 44},
                          Case{10, 50, 100, 14, "EDIT60X14", 1, 43}}) {
        const TCellEditPlacement p = CellEditPlacement(c.x, c.y, c.width, c.height);
        EXPECT_EQ(p.templateName, QLatin1String(c.name));
        EXPECT_EQ(p.x, c.cx) << c.name;
        EXPECT_EQ(p.y, c.cy) << c.name;
    }
}

TEST_F(BasWinTest, CellEditorIsRightAlignedAndMarksTheDocument)
{
    Qt::Alignment alignment;
    // The alignment is copied out while the dialog is open, because the edit control belongs to it
    // and is not reachable afterwards.
    seam.answerDialog([&alignment](TDlg &d) {
        auto *edit = qobject_cast<QLineEdit *>(d.control(FirstEditId));
        alignment = edit->alignment();
        edit->setText(QStringLiteral("12.5"));
        d.press(IdOk);
    });
    QString value = QStringLiteral("3");
    EXPECT_TRUE(w->EditCellInPlace(value, 40, 40, QFont(), 119, 13, 20));
    EXPECT_EQ(value, QStringLiteral("12.5"));
    EXPECT_EQ(seam.dialogTemplates.back(), QStringLiteral("EDIT60X12"));
    EXPECT_TRUE(alignment & Qt::AlignRight);
    EXPECT_TRUE(w->isModified());

    // The accepted edit has set the mark, so it is cleared here to show that a cancelled one
    // changes neither the value nor the mark.
    w->setModified(false);
    seam.answerDialog({{FirstEditId, QStringLiteral("9")}}, IdCancel);
    EXPECT_FALSE(w->EditCellInPlace(value, 40, 40, QFont(), 119, 13, 20));
    EXPECT_EQ(value, QStringLiteral("12.5"));
    EXPECT_FALSE(w->isModified());
}

TEST_F(BasWinTest, ClippedSegmentsStayOnePixelInside)
{
    QImage image(w->clientWidth, w->clientHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The copy shares its pixels with the image until the painter writes, and then the image gets
    // its own, so blank stays white.
    const QImage blank = image;
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        w->DrawClippedSegment(painter, {100, 100}, {200, 300}, TPenSpec{});
    }
    EXPECT_EQ(image, blank);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        w->DrawClippedSegment(painter, {-100, 0}, {100, 0}, TPenSpec{});
    }
    // The segment runs along the world's y = 0 across the whole window. Its clipped ends lie one
    // pixel inside, so columns 0 and 399 stay white and column 1 is black.
    const int row = w->view.WorldYToPixel(0);
    EXPECT_EQ(image.pixelColor(0, row), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, row), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(w->clientWidth - 1, row), QColor(Qt::white));
}

TEST_F(BasWinTest, ClippedSegmentsOutsideWriteNothingInTheExports)
{
    QTemporaryDir dir;
    struct Format {
        int command;
        const char *extension;
    };
    for (const Format &f : {Format{87, ".svg"}, Format{85, ".eps"}}) {
        const QString path = dir.filePath(QStringLiteral("c")) + QLatin1String(f.extension);
        // Exports once with the chosen segments in the body and returns the file's bytes. The runs
        // for a format write to one path with the same answers, so their outputs can differ just
        // by what the body draws.
        const auto run = [&](bool outside, bool crossing) {
            w->body = [outside, crossing](TTestBasWin &win, QPainter &dc) {
                if (outside)
                    win.DrawClippedSegment(dc, {100, 100}, {200, 300}, TPenSpec{});
                if (crossing)
                    win.DrawClippedSegment(dc, {-100, 0}, {100, 0}, TPenSpec{});
            };
            seam.answerSave(path);
            seam.answerDialog({}, IdOk);
            seam.answerBox(IdYes);
            EXPECT_TRUE(FireCommand(*w, f.command));
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray none = run(false, false);
        // A file that cannot be opened gives empty bytes. Without this check two failed exports
        // would compare as equal.
        ASSERT_FALSE(none.isEmpty()) << f.extension;
        // A segment outside must leave no trace at all, not even an empty element or a pen change,
        // so the bytes are compared and not the picture.
        EXPECT_EQ(run(true, false), none) << f.extension;
        const QByteArray crossing = run(true, true);
        EXPECT_GT(crossing.size(), none.size()) << f.extension;
        if (f.command == 87) {
            // The clipped line starts one pixel's width inside the left edge of the world window,
            // the same rule as on the screen.
            const int left = w->view.WorldXToPixel(w->view.worldWindow.a + w->view.worldPerPixel.x);
            EXPECT_TRUE(crossing.contains(QStringLiteral("<line x1=\"%1\"").arg(left).toUtf8())) << crossing.toStdString();
        }
    }
}

TEST_F(BasWinTest, PrintingClipsToThePictureAndPrintsTheTexts)
{
    TImageDevice device(QSize(1000, 1400), 100, 100);
    w->shapes = true;   // drawn at fixed device positions, outside the printed picture
    // Left 1 and width 3 on a device with 100 dots to the unit put the picture at x = 100 to 400.
    // The client's ratio of 400 to 300 makes it 225 high, from y = 100 to 325, and so its centre
    // is (250, 212).
    w->printSpecs.width = 3;
    w->printSpecs.left = 1;
    w->printSpecs.top = 1;
    w->texts.push_back(text(QStringLiteral("XXXX"), LinkFigure, 0, 0));
    paint();
    ASSERT_TRUE(w->PrintToDevice(device));
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage &page = device.pages()[0];
    // Both points would be coloured without the clip: the first lies in the red rectangle and the
    // second in the bitmap. They are above the picture's top edge at y = 100.
    EXPECT_EQ(page.pixel(50, 40), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(310, 48), qRgb(255, 255, 255));
    // The text, centred on its box about the picture's centre (250, 212).
    int dark = 0;
    // Glyph shapes depend on the fonts at hand, so dark pixels are counted around the expected
    // place instead of comparing single ones.
    for (int y = 180; y < 260; ++y)
        for (int x = 220; x < 330; ++x)
            dark += qGray(page.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
    // Printing lays the picture out for the page, so its flag and the client size must be back to
    // the screen's values afterwards.
    EXPECT_FALSE(w->printing);
    EXPECT_EQ(w->clientWidth, 400);
}

TEST_F(BasWinTest, ToolCommandsRunFromTheMenu)
{
    for (int id : {120, 122, 123, 124, 125, 126, 127}) {
        ASSERT_TRUE(w->action(id)) << id;
        EXPECT_TRUE(FireCommand(*w, id));
        EXPECT_EQ(w->tool, id);
        // The check mark follows w->tool when the command states are refreshed, so it is read
        // after that.
        w->refreshCommandStates();
        EXPECT_TRUE(w->action(id)->isChecked());
    }
}

// ---------------------------------------------------------------- free texts

TEST_F(BasWinTest, TextDialogStoresHyphensAngleAndRefusesBadEntries)
{
    paint();
    // The angle of 370 degrees is a full turn and 10 degrees, and it is stored in tenths as 100.
    seam.answerDialog({{211, QStringLiteral("a-b")}, {213, QStringLiteral("150")}, {214, QStringLiteral("370")}}, IdOk,
                      {{272, true}, {271, true}});
    w->EditTextAt({50, 60});
    ASSERT_EQ(w->texts.size(), 1u);
    // The hyphen is stored as an en dash, byte 0x96 in code page 1251. The literal is split
    // because b is a hexadecimal digit and would otherwise be read as part of the escape.
    EXPECT_EQ(EncodeCp1251(w->texts[0].text), QByteArray("a\x96" "b"));
    EXPECT_EQ(w->texts[0].font.escapement, 100);
    EXPECT_FALSE(w->texts[0].transparent);
    EXPECT_EQ(w->texts[0].link, LinkFigure);
    EXPECT_TRUE(w->isModified());

    // "другое" with nothing to choose, and an angle that does not fit: the dialog stays open.
    w->linkListAvailable = true;
    // Both flags start as true, the failing value, so the test also fails if the dialog never
    // runs.
    bool closedWithoutLine = true;
    bool closedWithHugeAngle = true;
    seam.answerDialog([&](TDlg &d) {
        d.setControlText(211, QStringLiteral("x"));
        qobject_cast<QRadioButton *>(d.control(253))->setChecked(true);
        closedWithoutLine = d.press(IdOk);
        // Another choice than "другое" leaves the angle as the entry to be refused, and so the
        // failure text checked below is the one for the angle.
        qobject_cast<QRadioButton *>(d.control(252))->setChecked(true);
        d.setControlText(214, QStringLiteral("99999999999"));
        closedWithHugeAngle = d.press(IdOk);
        d.press(IdCancel);
    });
    w->EditTextAt({300, 250});
    EXPECT_FALSE(closedWithoutLine);
    EXPECT_FALSE(closedWithHugeAngle);
    EXPECT_EQ(seam.failureTexts().back(), FailureText(17));
    EXPECT_EQ(w->texts.size(), 1u);
}

TEST_F(BasWinTest, FontButtonStoresFontSizeAndColour)
{
    paint();
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(17);
    chosen.setItalic(true);
    seam.answerFont(chosen, QColor(10, 20, 30));
    // With this flag off, choosing a font sets the document's mark to false and does not merely
    // leave it alone. The mark is therefore set to true first, and it is read inside the dialog,
    // before OK stores the text.
    w->fontChangeMarksModified = false;
    w->setModified(true);
    bool modifiedAfterFont = true;
    seam.answerDialog([&](TDlg &d) {
        d.setControlText(211, QStringLiteral("шрифт"));
        // The click opens the font dialog inside the text dialog, and the answer queued above by
        // answerFont closes it.
        qobject_cast<QPushButton *>(d.control(60))->click();
        modifiedAfterFont = w->isModified();
        d.press(IdOk);
    });
    w->EditTextAt({40, 40});
    EXPECT_FALSE(modifiedAfterFont);
    ASSERT_EQ(w->texts.size(), 1u);
    const TTextItem &t = w->texts[0];
    EXPECT_EQ(TextPointSize(t), 17);
    EXPECT_EQ(t.colour, Rgb(10, 20, 30));
    EXPECT_EQ(t.font.face(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(t.font.italic, 0);
}

TEST_F(BasWinTest, HitsDeletionRenumberingAndTheSecondList)
{
    for (int i = 0; i < 3; ++i)
        w->texts.push_back(text(QStringLiteral("текст%1").arg(i), LinkFigure, -4 + 3 * i, 2));
    paint();   // measures the boxes
    // The three texts start at x = -4, -1 and 2, so this is the corner of the second one, index 1.
    const QPoint corner(w->view.WorldXToPixel(-1), w->view.WorldYToPixel(2));
    QPoint grab;
    QSize size;
    EXPECT_EQ(w->HitTestText(corner, w->texts, grab, size), -1);              // the edge
    EXPECT_EQ(w->HitTestText(corner + QPoint(3, 3), w->texts, grab, size), 1);
    // The grab offset is the distance from the text's corner to the pointer. A drag needs it to
    // keep the text under the same spot of the pointer.
    EXPECT_EQ(grab, QPoint(3, 3));

    // Accepting an empty text deletes the item. The items behind it move up and are renumbered, so
    // текст2 goes from number 2 to 1.
    seam.answerDialog({{211, QString()}}, IdOk);
    w->EditTextAt(corner + QPoint(3, 3));
    ASSERT_EQ(w->texts.size(), 2u);
    EXPECT_EQ(w->texts[0].number, 0);
    EXPECT_EQ(w->texts[1].number, 1);
    EXPECT_EQ(w->texts[1].text, QStringLiteral("текст2"));

    // A text of the second list is edited read-only and never deleted.
    w->secondTexts.push_back(text(QStringLiteral("чужой"), LinkFigure, 1, -2));
    {
        QImage image(w->clientWidth, w->clientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        // The item was added without being drawn, so it is drawn into a scratch image to measure
        // its box, without which the click below could not hit it.
        w->DrawTextItems(painter, w->secondTexts, false, 0);
    }
    bool readOnly = false;
    seam.answerDialog([&readOnly](TDlg &d) {
        auto *edit = qobject_cast<QLineEdit *>(d.control(211));
        readOnly = edit->isReadOnly();
        // setText works on a read-only line edit too, so the dialog really closes with an empty
        // text. The list has to stay unchanged because the window does not store it.
        edit->setText(QString());
        d.press(IdOk);
    });
    w->EditTextAt(QPoint(w->view.WorldXToPixel(1) + 2, w->view.WorldYToPixel(-2) + 2));
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(w->secondTexts.size(), 1u);
    EXPECT_EQ(w->secondTexts[0].text, QStringLiteral("чужой"));
}

TEST_F(BasWinTest, TurnedTextsAreHitInsideTheirParallelogram)
{
    TTextItem t = text(QStringLiteral("WWWWWWWW"), LinkFigure, 0, 0);
    // The escapement is in tenths of a degree, so 900 is a quarter turn counter-clockwise.
    t.font.escapement = 900;
    w->texts.push_back(t);
    paint();
    const QPoint corner(w->view.WorldXToPixel(0), w->view.WorldYToPixel(0));
    QPoint grab;
    QSize size;
    // Turned upward: above the corner is text, to the right of it is not.
    EXPECT_EQ(w->HitTestText(corner + QPoint(3, -10), w->texts, grab, size), 0);
    // The point would be inside the text if the test used the unturned box, which is what this
    // check rules out.
    EXPECT_EQ(w->HitTestText(corner + QPoint(30, 3), w->texts, grab, size), -1);
}

TEST_F(BasWinTest, DraggingMovesATextAndAReleaseOutsideLeavesIt)
{
    w->texts.push_back(text(QStringLiteral("тяни"), LinkFigure, 0, 0));
    paint();
    QWidget *client = w->plotClient();
    const QPoint inside(w->view.WorldXToPixel(0) + 4, w->view.WorldYToPixel(0) + 4);
    // Starts the drag, and the mouse events sent to the client afterwards move and finish it. The
    // outline has four points, the corners of the text's box.
    ASSERT_TRUE(w->DragText(inside, w->texts));
    EXPECT_EQ(w->dragOutline().size(), 4u);
    QTest::mouseMove(client, inside + QPoint(40, 30));
    QTest::mouseRelease(client, Qt::LeftButton, {}, inside + QPoint(40, 30));
    EXPECT_FALSE(w->dragging());
    // The positions are compared in pixels, as the drop is made in pixels and the world
    // coordinates follow from it.
    EXPECT_EQ(w->view.WorldXToPixel(w->texts[0].x0), w->view.WorldXToPixel(0) + 40);
    EXPECT_EQ(w->view.WorldYToPixel(w->texts[0].y1), w->view.WorldYToPixel(0) + 30);

    const long double x0 = w->texts[0].x0;
    const QPoint moved(w->view.WorldXToPixel(x0) + 4, w->view.WorldYToPixel(w->texts[0].y1) + 4);
    // The text has moved, so it is drawn again before the next hit at its new place.
    paint();
    ASSERT_TRUE(w->DragText(moved, w->texts));
    // The release at x = -50 is outside the client, so the drag ends without moving the text.
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(-50, 20));
    EXPECT_EQ(w->texts[0].x0, x0);
    EXPECT_FALSE(w->DragText(QPoint(2, 2), w->texts));
}

TEST_F(BasWinTest, ObjectTextsFollowTheirObjectAndHideWithIt)
{
    // The text stores (0.5, 0.5) relative to object 3 at (1, 1), so it appears at (1.5, 1.5). When
    // the object goes to (-3, -2), the text is expected at (-2.5, -1.5).
    w->anchors[3] = {1, 1};
    TTextItem t = text(QStringLiteral("v3"), 3, 0.5L, 0.5L);
    SetHideWithLink(t, true);
    w->texts.push_back(t);
    paint();
    const QPoint at(w->view.WorldXToPixel(1.5L), w->view.WorldYToPixel(1.5L));
    QPoint grab;
    QSize size;
    EXPECT_EQ(w->HitTestText(at + QPoint(2, 2), w->texts, grab, size), 0);

    // The box's far edges are measured when the text is drawn.
    w->anchors[3] = {-3, -2};
    w->InvalidateBackBuffer(TBasWin::FrontLayer);
    paint();
    EXPECT_EQ(w->HitTestText(at + QPoint(2, 2), w->texts, grab, size), -1);
    const QPoint moved(w->view.WorldXToPixel(-2.5L), w->view.WorldYToPixel(-1.5L));
    EXPECT_EQ(w->HitTestText(moved + QPoint(2, 2), w->texts, grab, size), 0);
    EXPECT_EQ(w->texts[0].x0, 0.5L);   // stored relative to the object

    // Hidden with its object: nothing of the text is drawn.
    w->hiddenObjects.insert(3);
    w->InvalidateBackBuffer(TBasWin::FrontLayer);
    QImage shown = paint();
    w->texts.clear();
    w->InvalidateBackBuffer(TBasWin::FrontLayer);
    EXPECT_EQ(shown, paint());
}

TEST_F(BasWinTest, SVGExportCarriesTheFreeTexts)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("s"));
    w->texts.push_back(text(QString::fromUtf8("подпись <1>"), LinkFigure, 1, 1));
    paint();
    seam.answerSave(base + QStringLiteral(".svg"));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(FireCommand(*w, 87));
    QFile file(base + QStringLiteral(".svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The angle brackets would be read as markup in the file, so the text is looked for in its
    // encoded form.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(SVGEncodeText(QString::fromUtf8("подпись <1>"))));
}

TEST_F(BasWinTest, DeleteTextsAsksFirst)
{
    w->texts.push_back(text(QStringLiteral("a"), LinkFigure, 0, 0));
    // The text was put into the list directly, so the command states are refreshed to let the
    // command run.
    w->refreshCommandStates();
    seam.answerBox(IdNo);
    // The command counts as run even when the question is answered with No. A false result means
    // that it was disabled.
    EXPECT_TRUE(FireCommand(*w, Cmd::DeleteTexts));
    EXPECT_EQ(w->texts.size(), 1u);
    EXPECT_EQ(seam.boxes.back().text, LoadString(69));
    seam.answerBox(IdYes);
    EXPECT_TRUE(FireCommand(*w, Cmd::DeleteTexts));
    EXPECT_TRUE(w->texts.empty());
    EXPECT_FALSE(FireCommand(*w, Cmd::DeleteTexts));   // disabled on an empty list
}

TEST_F(BasWinTest, ShowHideTogglesAndStacksFrameTextsThatLeftTheWindow)
{
    // A frame text is placed relative to the centre of the view, so x = 50 lies far beyond the
    // window while (1, 1) is inside.
    w->texts.push_back(text(QStringLiteral("a"), LinkFrame, 50, 0));
    w->texts.push_back(text(QStringLiteral("b"), LinkFrame, 1, 1));
    EXPECT_TRUE(w->triggerCommand(Cmd::ShowHideTexts));
    EXPECT_FALSE(w->texts[0].visible);
    EXPECT_FALSE(w->texts[1].visible);
    const TRealBox &win = w->view.worldWindow;
    // Hiding also brings back the text that had left the window: its left edge goes to a tenth of
    // the half width inside the window's left edge. The text that was still inside keeps its
    // place.
    EXPECT_NEAR(double(w->texts[0].x0 + w->view.viewCentre.x), double(win.a + 0.1L * w->view.halfSize.x), 1e-12);
    EXPECT_EQ(w->texts[1].x0, 1);
}

TEST_F(BasWinTest, TeXExportWritesEscapedTextsAndDrawsNothing)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("t"));
    w->texts.push_back(text(QStringLiteral("50% {x}"), LinkFigure, 1, 1));
    paint();
    seam.answerSave(base + QStringLiteral(".tex"));
    seam.answerDialog({}, IdOk);
    ASSERT_TRUE(FireCommand(*w, 70));
    QFile file(base + QStringLiteral(".tex"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString tex = QString::fromUtf8(file.readAll());
    // The text stands in math mode between dollars, so a brace is wrapped in an hbox with dollars
    // of its own, while the percent sign needs just a backslash.
    EXPECT_TRUE(tex.contains(QStringLiteral("\\put {$50\\% \\hbox{$\\{$}x\\hbox{$\\}$}$} at "))) << tex.toStdString();
}

// ---------------------------------------------------------------- pictures

TEST_F(BasWinTest, PasteSizesToTheRoomAndNumbersThePictures)
{
    w->Destroy();
    make(801, 601);
    // At 1280 pixels on 338 mm and 1024 on 270 mm, a frame of 100 x 50 mm is 378 x 189 pixels
    // after rounding down. The second paste has room for that. The first, at x = 601 in a client
    // of 801, has 200 pixels left and shrinks to 200 x 100, keeping the ratio.
    w->deviceMetrics.screen = TScreenMeasures{1280, 1024, 338, 270};
    SetClipboard(QStringLiteral("image/x-emf"), Emf({0, 0, 10000, 5000}));
    EXPECT_EQ(w->PastePicture({601, 50}), 0);
    ASSERT_EQ(w->pictures.size(), 1u);
    const TPixelRect r = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_TRUE(w->pictures[0].transparent);
    EXPECT_EQ(w->PastePicture({10, 300}), 0);
    EXPECT_EQ(w->pictures[1].id, 1);
    const TPixelRect r2 = w->view.WorldBoxToPixelRect(w->pictures[1].extent);
    EXPECT_EQ(r2.right - r2.left, 378);
    EXPECT_EQ(r2.bottom - r2.top, 189);

    // Cut the first; the next paste takes id 2.
    seam.answerDialog({}, 96);
    // The point lies in the first picture, which covers x from 601 to 801 and y from 50 to 150.
    // The queued result 96 cuts it to the clipboard, and the next paste takes it from there.
    w->PictureClick({650, 80});
    ASSERT_EQ(w->pictures.size(), 1u);
    EXPECT_EQ(w->pictures[0].id, 1);
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/x-emf")));
    EXPECT_EQ(w->PastePicture({500, 500}), 0);
    // The new id is one above the highest in use and not the number of pictures. One picture with
    // id 1 is left, so counting would have given 1 a second time.
    EXPECT_EQ(w->pictures.back().id, 2);
}

TEST_F(BasWinTest, DraggingMovesAPictureKeepingItsSize)
{
    SetClipboard(QStringLiteral("image/x-emf"), Emf({0, 0, 2000, 1000}));
    ASSERT_EQ(w->PastePicture({100, 100}), 0);
    const TPixelRect before = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    // The test window has 4 pixels to the millimetre, so the 20 x 10 mm picture covers 80 x 40
    // pixels from (100, 100). The grab at (110, 105) is inside and (390, 290) is not. The release
    // at (160, 125) is 50 pixels right of the grab and 20 below.
    ASSERT_TRUE(w->DragPicture({110, 105}));
    QTest::mouseMove(w->plotClient(), QPoint(160, 125));
    QTest::mouseRelease(w->plotClient(), Qt::LeftButton, {}, QPoint(160, 125));
    const TPixelRect after = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_FALSE(w->DragPicture({390, 290}));
}

TEST_F(BasWinTest, PasteRefusesWhatItCannotUse)
{
    struct Case {
        const char *name;
        std::function<void()> fill;
        int code;
    };
    // A missing, inverted or broken picture gives the general failure. A metafile of sound
    // structure with a record the player does not know gives its own code and names the record, so
    // that the user learns what is in the way.
    const std::vector<Case> cases{
        {"nothing", [] { QGuiApplication::clipboard()->setText(QStringLiteral("текст")); }, FailureNoPicture},
        {"inverted frame", [] { SetClipboard(QStringLiteral("image/emf"), Emf({100, 0, 50, 100})); }, FailureNoPicture},
        {"broken metafile", [] { SetClipboard(QStringLiteral("image/emf"), QByteArray(200, '\0')); }, FailureNoPicture},
        {"unknown record",
         [] {
             EmfBuilder b({0, 0, 100, 100}, QString(), 100, 100, 26, 26);
             b.Simple(0x4C, {0u, 0u, 0u, 0u});
             SetClipboard(QStringLiteral("application/x-emf"), b.Finish(1));
         },
         FailureUnsupportedRecord},
    };
    for (const Case &c : cases) {
        c.fill();
        // The count taken before the paste shows that a refusal reports once and not twice.
        const std::size_t boxes = seam.boxes.size();
        EXPECT_EQ(w->PastePicture({10, 10}), c.code) << c.name;
        ASSERT_EQ(seam.boxes.size(), boxes + 1) << c.name;
        if (c.code == FailureUnsupportedRecord)
            EXPECT_TRUE(seam.boxes.back().text.contains(QStringLiteral("EMR 76"))) << c.name;
        else
            EXPECT_EQ(seam.boxes.back().text, FailureText(c.code)) << c.name;
    }
    EXPECT_TRUE(w->pictures.empty());

    // A plain image is accepted where no metafile is offered, and it is placed pixel for pixel, 30
    // x 20.
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(png);
    EXPECT_EQ(w->PastePicture({10, 10}), 0);
    ASSERT_EQ(w->pictures.size(), 1u);
    const TPixelRect r = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 20);
}

TEST_F(BasWinTest, PictureDialogChecksSizesFillsAndCopies)
{
    SetClipboard(QStringLiteral("image/x-emf"), Emf({0, 0, 2000, 1000}));
    ASSERT_EQ(w->PastePicture({100, 100}), 0);
    const QByteArray bytes = w->pictures[0].metafile;
    const TRealBox extent = w->pictures[0].extent;

    bool stayedOpen = false;
    seam.answerDialog([&stayedOpen](TDlg &d) {
        d.setChecked(271, true);
        d.setControlText(211, QStringLiteral("0.05"));
        // press returns false while the dialog refuses its entries, so stayedOpen is true when the
        // size is rejected. The dialog is then cancelled, and the picture keeps its extent.
        stayedOpen = !d.press(IdOk);
        d.press(IdCancel);
    });
    w->PictureClick({105, 105});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(seam.failureTexts().back(), FailureText(6));
    EXPECT_EQ(w->pictures[0].extent.b, extent.b);

    // Past the right edge: refused too.
    seam.answerDialog([&stayedOpen](TDlg &d) {
        d.setChecked(271, true);
        d.setControlText(211, QStringLiteral("50"));
        stayedOpen = !d.press(IdOk);
        d.press(IdCancel);
    });
    w->PictureClick({105, 105});
    EXPECT_TRUE(stayedOpen);

    // Fill, then fill again unchanged: the second one is cancelled.
    w->setModified(false);
    // The button closes the dialog with its own result, so no press of OK follows.
    seam.answerDialog([](TDlg &d) { qobject_cast<QPushButton *>(d.control(86))->click(); });
    w->PictureClick({105, 105});
    EXPECT_EQ(w->pictures[0].extent.a, w->view.worldWindow.a);
    EXPECT_EQ(w->pictures[0].extent.d, w->view.worldWindow.d);
    EXPECT_TRUE(w->isModified());
    w->setModified(false);
    int result = 0;
    // The picture already fills the window, so this fill changes nothing. It ends as IdCancel, and
    // that keeps the document from being marked as modified.
    seam.answerDialog([&result](TDlg &d) {
        qobject_cast<QPushButton *>(d.control(86))->click();
        result = d.result();
    });
    w->PictureClick({105, 105});
    EXPECT_EQ(result, IdCancel);
    EXPECT_FALSE(w->isModified());

    // Copy: the same bytes under the metafile types, and a PNG.
    QGuiApplication::clipboard()->clear();
    seam.answerDialog({}, 95);
    w->PictureClick({105, 105});
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // The stored bytes are copied as they are and not recorded anew. Unlike the cut with result
    // 96, the copy leaves the picture in the list.
    EXPECT_EQ(mime->data(QStringLiteral("image/x-emf")), bytes);
    EXPECT_EQ(mime->data(QStringLiteral("image/emf")), bytes);
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/png")));
    EXPECT_EQ(w->pictures.size(), 1u);
}

TEST_F(BasWinTest, PicturesAndTextsSurviveSaveLoadSave)
{
    w->texts.push_back(text(QString::fromUtf8("подпись"), LinkFrame, 1, 2));
    SetClipboard(QStringLiteral("image/x-emf"), Emf({0, 0, 2000, 1000}));
    ASSERT_EQ(w->PastePicture({100, 100}), 0);
    w->pictures[0].link = 4;
    // Writes four leading bytes, the texts and then the pictures. The reader below must skip the
    // same four bytes and keep the same order, because the blocks follow each other directly in
    // the stream.
    const auto save = [this] {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ByteWriter out(buffer);
        out.bytes("data");
        WriteTextList(out, w->texts);
        WritePictureBlock(out, w->pictures);
        return data;
    };
    const QByteArray first = save();
    QByteArray copy = first;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ByteReader in(buffer);
    in.skip(4);
    std::optional<TTextList> texts = ReadTextList(in, true);
    std::optional<TPictureList> pictures = ReadPictureBlock(in);
    ASSERT_TRUE(texts && pictures);
    w->texts = *texts;
    w->pictures = *pictures;
    // Saving the loaded lists again and comparing bytes covers the stored fields without naming
    // them, so a new field is included as soon as it is written.
    EXPECT_EQ(save(), first);
}

// ---------------------------------------------------------------- metafile export

TEST_F(BasWinTest, MetafileFrameDescriptionAndStructure)
{
    w->setCurrentPath(QStringLiteral("/tmp/x/k.gra"));
    w->shapes = true;
    w->texts.push_back(text(QString::fromUtf8("Текст"), LinkFigure, 1, 1));
    const QByteArray plain = w->MetafileBytes();
    const TEmfCheck c = CheckEmf(plain);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.unsupportedType, 0u);
    // The client of 400 x 300 pixels at 4 pixels to the millimetre is 100 x 75 mm, in hundredths
    // 10000 x 7500. The scaled export below is expected to be nine times as large both ways.
    EXPECT_EQ(c.frame, (TEmfFrame{0, 0, 10000, 7500}));
    // The description holds the program name and the path, with a null character after the first
    // and two after the second. The nulls are added as characters, since one inside a literal is
    // easily lost.
    EXPECT_EQ(c.description, QStringLiteral("kesgraph") + QChar(0) + QStringLiteral("/tmp/x/k.gra") + QChar(0) + QChar(0));
    for (uint32_t type : {Emr::Header, Emr::ExtTextOutW, Emr::StretchDIBits, Emr::Rectangle, Emr::Ellipse, Emr::Eof})
        EXPECT_NE(std::find(c.types.begin(), c.types.end(), type), c.types.end()) << type;

    ASSERT_TRUE(FireCommand(*w, Cmd::ScaledEMF));
    EXPECT_TRUE(w->scaledEMF);
    const TEmfCheck scaled = CheckEmf(w->MetafileBytes());
    ASSERT_TRUE(scaled.ok) << scaled.error.toStdString();
    EXPECT_EQ(scaled.frame, (TEmfFrame{0, 0, 90000, 67500}));
    // The scaled recording changes the client size while it draws, so the size must be restored
    // afterwards or the screen would be laid out wrongly.
    EXPECT_EQ(w->clientWidth, 400);   // the client is back on the screen
}

TEST_F(BasWinTest, ExportNamesFramesAndReports)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    seam.answerSave(base + QStringLiteral(".emf"));
    ASSERT_TRUE(FireCommand(*w, Cmd::ExportEMF));
    QFile file(base + QStringLiteral(".emf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(CheckEmf(file.readAll()).ok);
    EXPECT_EQ(seam.boxes.back().text.contains(LoadString(40)), true);
    EXPECT_FALSE(w->neverAskOverwrite);

    w->emfBaseName = base;
    // The number is padded to the digits of the frame count: with 12 frames, frame 2 becomes 02,
    // which keeps the files in order by name. A single frame gets no number.
    w->emfFrameCount = 12;
    EXPECT_EQ(w->EMFFrameName(2), base + QStringLiteral("02.emf"));
    w->emfFrameCount = 1;
    EXPECT_EQ(w->EMFFrameName(0), base + QStringLiteral(".emf"));

    const QString kept = w->emfBaseName;
    // An empty answer stands for a cancelled save dialog. The command has still run, but the base
    // name stays as it was.
    seam.answerSave(std::nullopt);
    EXPECT_TRUE(FireCommand(*w, Cmd::ExportEMF));
    EXPECT_EQ(w->emfBaseName, kept);

    // An existing file: No keeps it and the export fails (12).
    const qint64 size = QFileInfo(base + QStringLiteral(".emf")).size();
    seam.answerSave(base + QStringLiteral(".emf"));
    // Answering No to the overwrite question makes the export fail with 12, and the unchanged size
    // shows that the old file was not opened for writing.
    seam.answerBox(IdNo);
    EXPECT_TRUE(FireCommand(*w, Cmd::ExportEMF));
    EXPECT_EQ(seam.failureTexts().back(), FailureText(12));
    EXPECT_EQ(QFileInfo(base + QStringLiteral(".emf")).size(), size);
    EXPECT_FALSE(w->neverAskOverwrite);
}

TEST_F(BasWinTest, CopyPutsTheWholePictureOnTheClipboard)
{
    w->shapes = true;
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(FireCommand(*w, Cmd::CopyToClipboard));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("image/x-emf")));
    EXPECT_EQ(mime->data(QStringLiteral("image/emf")), mime->data(QStringLiteral("image/x-emf")));
    EXPECT_TRUE(CheckEmf(mime->data(QStringLiteral("image/emf"))).ok);
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/png")));

    w->emfEnabled = false;
    EXPECT_FALSE(FireCommand(*w, Cmd::CopyToClipboard));
}

TEST_F(BasWinTest, PlayedMetafileMatchesThePicture)
{
    w->shapes = true;
    QImage direct(w->clientWidth, w->clientHeight, QImage::Format_RGB32);
    {
        QPainter painter(&direct);
        // Paints the same content straight into an image as the reference. Nothing fills that
        // image first, so the painting has to cover the whole client.
        w->PaintWhole(painter);
    }
    const QByteArray emf = w->MetafileBytes();
    QImage played(w->clientWidth, w->clientHeight, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        ASSERT_TRUE(PlayEmf(painter, emf, QRectF(0, 0, w->clientWidth, w->clientHeight)));
    }
    int differing = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const QColor a = direct.pixelColor(x, y);
            const QColor b = played.pixelColor(x, y);
            // Edges and letters may come out slightly different when played, so a pixel counts
            // from a channel difference above 96, and up to a fiftieth of the area, 2400 of 120000
            // pixels, may differ.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96)
                ++differing;
        }
    EXPECT_LT(differing, direct.width() * direct.height() / 50);
    // The shapes are there: the red rectangle and the bitmap.
    EXPECT_EQ(played.pixelColor(50, 40), QColor(200, 30, 30));
    EXPECT_EQ(played.pixelColor(310, 48), QColor(250, 200, 0));
}

TEST_F(BasWinTest, PlayerFollowsWindowAndViewportMapping)
{
    // A 100 x 100 pixel frame on a device of 1000 pixels and 264 mm.
    EmfBuilder b({0, 0, 2640, 2640}, QString(), 1000, 1000, 264, 264);
    b.Simple(Emr::SetMapMode, {8u});
    b.Simple(Emr::SetWindowExtEx, {1000u, 1000u});
    // Ten window units make one pixel of the frame, so the rectangle of 1000 x 500 units covers
    // 100 x 50 of its 100 x 100 pixels. In the 200 x 200 target that is the upper half, red at y =
    // 50 and white at y = 150.
    b.Simple(Emr::SetViewportExtEx, {100u, 100u});
    b.CreateBrush(1, 0, 0x0000FF);   // red
    b.Simple(Emr::SelectObject, {1u});
    b.Simple(Emr::SelectObject, {StockNullPen});
    b.Box(Emr::Rectangle, 0, 0, 1000, 500);
    b.Simple(Emr::Comment, {0u});
    const QByteArray emf = b.Finish(2);
    ASSERT_TRUE(CheckEmf(emf).ok);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EXPECT_TRUE(PlayEmf(painter, emf, QRectF(0, 0, 200, 200)));
    }
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::white));
}

TEST_F(BasWinTest, BrokenMetafilesDrawAPlaceholder)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray broken = Emf({0, 0, 100, 100});
    // 80 bytes are less than a complete metafile header, so not even the structure can be read.
    broken.truncate(80);
    QPainter painter(&image);
    // A refusal still draws: the return value is false and the box of the target gets an outline
    // and a cross. The point (34, 34) is on a diagonal of the box from (10, 10), while (34, 20) is
    // off both.
    EXPECT_FALSE(PlayEmf(painter, broken, QRectF(10, 10, 50, 50)));
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 30), QColor(Qt::black));       // outline
    EXPECT_EQ(image.pixelColor(34, 34), QColor(Qt::black));       // cross
    EXPECT_EQ(image.pixelColor(34, 20), QColor(Qt::white));
}

// ---------------------------------------------------------------- hostile metafiles

QByteArray DataFile(const char *name)
{
    QFile f(QStringLiteral(TEST_DATA_DIR "/") + QLatin1String(name));
    // A file that cannot be read gives empty bytes, and the callers' check of the size then
    // reports it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The largest resident size of this process so far, in KiB.
long PeakKiB()
{
    // The value is a peak and never falls, so the difference of two readings tells how far the
    // work between them raised it, including memory already freed again.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A line of a red pen of the given width.
std::function<void(EmfBuilder &)> PenLine(int32_t width)
{
    return [=](EmfBuilder &b) {
        b.CreatePen(1, 0, width, 0x0000FF);
        // The pen has to be selected before the line, since creating it does not put it to use. A
        // width that is too large is reported for the LineTo record and not for the pen, because
        // it matters when something is drawn.
        b.Simple(Emr::SelectObject, {1u});
        b.Simple(Emr::MoveToEx, {0u, 0u});
        b.Simple(Emr::LineTo, {50u, 50u});
    };
}

const char *const HostileFiles[] = {"metafile-text-rotation-crash.emf", "metafile-huge-font.emf"};

// Pasted, the two damaged metafiles are refused naming their font record; stored in a document's picture
// block they draw a crossed box, keep their bytes, and the memory stays bounded.
TEST_F(BasWinTest, DamagedMetafilesAreRefusedOnPasteAndCrossedInADocument)
{
    for (const char *name : HostileFiles) {
        const QByteArray bytes = DataFile(name);
        ASSERT_EQ(bytes.size(), 764) << name;
        // Both files pass the structure check, so the refusal comes from the values in their font
        // records.
        ASSERT_TRUE(CheckEmf(bytes).ok) << name;
        SetClipboard(QStringLiteral("image/x-emf"), bytes);
        const std::size_t boxes = seam.boxes.size();
        EXPECT_EQ(w->PastePicture({10, 10}), FailureUnsupportedRecord) << name;
        ASSERT_EQ(seam.boxes.size(), boxes + 1) << name;
        EXPECT_EQ(seam.boxes.back().text,
                  FailureText(FailureUnsupportedRecord) + QStringLiteral(" EMR_EXTCREATEFONTINDIRECTW (82)"))
            << name;
    }
    EXPECT_TRUE(w->pictures.empty());

    // Filling the list directly goes round the paste, which refuses these files. A document that
    // already holds such a picture must still load, so reading the block accepts it and drawing
    // decides.
    TPictureList stored;
    for (const char *name : HostileFiles) {
        TPictureItem item;
        item.metafile = DataFile(name);
        item.transparent = false;
        item.extent = w->view.PixelRectToWorldBox(TPixelRect{20, 20, 220, 120});
        stored.push_back(item);
    }
    QByteArray block;
    {
        QBuffer buffer(&block);
        buffer.open(QIODevice::WriteOnly);
        ByteWriter out(buffer);
        ASSERT_TRUE(WritePictureBlock(out, stored));
    }
    QByteArray copy = block;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ByteReader in(buffer);
    std::optional<TPictureList> read = ReadPictureBlock(in);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    w->pictures = *read;
    const long before = PeakKiB();
    const QImage image = paint();
    EXPECT_LT(PeakKiB() - before, 256L * 1024) << "KiB more at the peak";
    // The crossed box: outline and diagonal of the picture's rectangle.
    const TPixelRect r = w->view.WorldBoxToPixelRect(w->pictures[0].extent);
    EXPECT_EQ(image.pixelColor(r.left, (r.top + r.bottom) / 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor((r.left + r.right) / 2, r.top), QColor(Qt::black));
    // The bytes must stay those of the file although the picture is drawn crossed, so saving the
    // document again loses nothing.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(w->pictures[i].metafile, DataFile(HostileFiles[i]));
}

// Text of letters no installed font covers, in a font 53,772 units high (within the bounds): the metafile
// pastes and plays, on the window and into targets from a thumbnail to a window's size, with the memory
// bounded whatever size the font has before the picture's scale.
TEST_F(BasWinTest, AMetafileOfUncoveredLettersPastesAndPlaysInBoundedMemory)
{
    const QByteArray bytes = DataFile("metafile-uncovered-script.emf");
    ASSERT_EQ(bytes.size(), 764);
    ASSERT_TRUE(CheckEmf(bytes).ok);
    // The reading is taken before the paste, so the limit covers the paste, both paints and the
    // three targets together.
    const long before = PeakKiB();
    SetClipboard(QStringLiteral("image/x-emf"), bytes);
    EXPECT_EQ(w->PastePicture({10, 10}), 0);
    ASSERT_EQ(w->pictures.size(), 1u);
    paint();
    // With both layers stale the metafile is played a second time, where a plain repaint would
    // just copy the front layer.
    w->InvalidateBackBuffers();
    paint();
    for (const QSizeF target : {QSizeF(20, 10), QSizeF(200, 100), QSizeF(800, 600)}) {
        QImage image(target.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_TRUE(PlayEmf(painter, bytes, QRectF(QPointF(0, 0), target))) << target.width();
    }
    EXPECT_LT(PeakKiB() - before, 256L * 1024) << "KiB more at the peak";
    EXPECT_EQ(w->pictures[0].metafile, bytes);
}

// A metafile of one record with an extreme value, played into a 200 x 100 target: every value beyond
// what such a picture can use gives the crossed box, and is refused on paste naming its record; the
// values within reach play. No sanitizer report either way.
TEST_F(BasWinTest, ExtremeValuesPerRecordKindGiveTheCrossedBox)
{
    using Add = std::function<void(EmfBuilder &)>;
    struct Case {
        const char *name;
        Add add;
        uint32_t refused;   // 0: plays
    };
    const auto text = [](int32_t height, int32_t x, int32_t y) {
        return [=](EmfBuilder &b) {
            b.CreateFont(1, height, 0, 400, false, false, false, QStringLiteral("DejaVu Sans"));
            b.Simple(Emr::SelectObject, {1u});
            // The sum of three such advances does not fit into 32 bits. The first case of the
            // table has them too and still plays, so large advances alone are no reason to refuse.
            const int32_t advances[] = {INT32_MAX, INT32_MAX, INT32_MAX};
            b.TextOut(x, y, QStringLiteral("abc"), advances);
        };
    };
    const auto box = [](uint32_t type, int32_t l, int32_t t, int32_t r, int32_t bottom) {
        return [=](EmfBuilder &b) { b.Box(type, l, t, r, bottom); };
    };
    // One window unit becomes the given number of pixels. The huge scale is not refused where it
    // is set but at the rectangle, the first record to use it.
    const auto mapped = [](int32_t viewport) {
        return [=](EmfBuilder &b) {
            b.Simple(Emr::SetMapMode, {8u});
            b.Simple(Emr::SetWindowExtEx, {1u, 1u});
            b.Simple(Emr::SetViewportExtEx, {uint32_t(viewport), uint32_t(viewport)});
            b.Box(Emr::Rectangle, 1, 1, 3, 3);
        };
    };
    const auto bitmap = [](int32_t x, int32_t y) {
        return [=](EmfBuilder &b) {
            const std::vector<uint32_t> pixels(4, 0xFF00FF00u);
            b.StretchDIBits(x, y, 2, 2, 2, 2, pixels);
        };
    };
    const auto points = [](int32_t v) {
        return [=](EmfBuilder &b) {
            const TEmfPoint pts[] = {{0, 0}, {v, v}, {10, 0}};
            // The builder gets both record types and writes the 16-bit one when the points fit.
            // That is why the extreme points here are reported as Polyline and the small ones of
            // the next test as Polyline16.
            b.Poly(Emr::Polyline16, Emr::Polyline, pts);
        };
    };
    // The expected record tells which stage refuses. A font height of INT_MIN is already refused
    // when the font is created, while a height of 60000 passes the check and is refused when text
    // is drawn with it. Records that just prepare something, such as a pen or a scale, pass, and
    // the drawing record that uses them is named.
    const std::vector<Case> cases{
        {"text within reach", text(-12, 10, 20), 0},
        {"text height INT_MIN", text(INT32_MIN, 10, 20), Emr::ExtCreateFontIndirectW},
        {"text taller than the picture can use", text(-60000, 10, 20), Emr::ExtTextOutW},
        {"text at INT_MAX", text(-12, INT32_MAX, 20), Emr::ExtTextOutW},
        {"text at INT_MIN", text(-12, 10, INT32_MIN), Emr::ExtTextOutW},
        {"rectangle within reach", box(Emr::Rectangle, -1000, -1000, 5000, 5000), 0},
        {"rectangle to INT_MAX", box(Emr::Rectangle, 0, 0, INT32_MAX, INT32_MAX), Emr::Rectangle},
        {"rectangle from INT_MIN", box(Emr::Rectangle, INT32_MIN, INT32_MIN, 10, 10), Emr::Rectangle},
        {"rectangle ending at INT_MIN", box(Emr::Rectangle, 0, 0, INT32_MIN, INT32_MIN), Emr::Rectangle},
        {"ellipse to INT_MAX", box(Emr::Ellipse, 0, 0, 10, INT32_MAX), Emr::Ellipse},
        {"clip at INT_MIN", box(Emr::IntersectClipRect, INT32_MIN, 0, 10, 10), Emr::IntersectClipRect},
        {"polyline to INT_MAX", points(INT32_MAX), Emr::Polyline},
        {"polyline to INT_MIN", points(INT32_MIN), Emr::Polyline},
        {"viewport scale INT_MAX", mapped(INT32_MAX), Emr::Rectangle},
        {"viewport scale 2", mapped(2), 0},
        {"pen width INT_MAX", PenLine(INT32_MAX), Emr::LineTo},
        {"pen width 5", PenLine(5), 0},
        {"bitmap at INT_MAX", bitmap(INT32_MAX - 1, 0), Emr::StretchDIBits},
        {"bitmap at INT_MIN", bitmap(INT32_MIN, INT32_MIN), Emr::StretchDIBits},
        {"restore INT_MIN levels", [](EmfBuilder &b) { b.Simple(Emr::RestoreDC, {uint32_t(INT32_MIN)}); }, 0},
    };
    for (const Case &c : cases)
        expectPlayedOrRefused(c.name, c.add, c.refused);
}

// Each bound of the check and of the player, for a 200 x 100 target of a 100 x 100 pixel frame (two device
// pixels per unit across, one down): the value at the bound plays, the one past it gives the crossed box
// and names its record.
TEST_F(BasWinTest, EachMetafileBoundPlaysAtTheEdgeAndRefusesPastIt)
{
    using Add = std::function<void(EmfBuilder &)>;
    const auto text = [](int32_t height, int32_t escapement, int32_t x, int chars) {
        return [=](EmfBuilder &b) {
            b.CreateFont(1, height, escapement, 400, false, false, false, QStringLiteral("DejaVu Sans"));
            b.Simple(Emr::SelectObject, {1u});
            const std::vector<int32_t> advances(std::size_t(chars), 1);
            b.TextOut(x, 20, QString(chars, QLatin1Char('a')), advances);
        };
    };
    // The points stay within 50 x 7 units, so their number is what decides and not their place.
    const auto polyline = [](std::size_t count) {
        return [=](EmfBuilder &b) {
            std::vector<TEmfPoint> pts(count);
            for (std::size_t i = 0; i < count; ++i)
                pts[i] = {int32_t(i % 50), int32_t(i % 7)};
            b.Poly(Emr::Polyline16, Emr::Polyline, pts);
        };
    };
    const auto polygons = [](std::size_t count) {
        return [=](EmfBuilder &b) {
            b.PolyPolygon(std::vector<std::vector<TEmfPoint>>(count, {{0, 0}, {5, 0}, {0, 5}}));
        };
    };
    // Reach: 64 target widths and 65536 pixels from the target's centre at x = 100.
    constexpr int32_t Reach = (64 * 200 + 65536 + 100) / 2;
    // A rectangle's right edge is one unit left of its record's.
    const auto box = [](int32_t right) { return [=](EmfBuilder &b) { b.Box(Emr::Rectangle, 0, 0, right + 1, 10); }; };
    struct Row {
        const char *name;
        Add add;
        uint32_t refused;
    };
    // The bounds come in pairs, one case at the limit and one a unit past it. One unit is two
    // pixels across, so 912 gives 1824 and 913 gives 1826. Reach works out at 39218 units or 78436
    // pixels, which is 78336 from the centre at 100, exactly 64 x 200 + 65536. The font height has
    // two limits, and the target's own is met long before the 65536 of the check.
    const std::vector<Row> rows{
        {"font height 65536 (within the check, taller than the target uses)",
         text(-int32_t(MaxEmfFontHeight), 0, 10, 3), Emr::ExtTextOutW},
        {"font height 65537", text(-int32_t(MaxEmfFontHeight) - 1, 0, 10, 3), Emr::ExtCreateFontIndirectW},
        {"font height +65537", text(int32_t(MaxEmfFontHeight) + 1, 0, 10, 3), Emr::ExtCreateFontIndirectW},
        {"escapement 3600", text(-12, int32_t(MaxEmfAngle), 10, 3), 0},
        {"escapement 3601", text(-12, int32_t(MaxEmfAngle) + 1, 10, 3), Emr::ExtCreateFontIndirectW},
        {"escapement -3600", text(-12, -int32_t(MaxEmfAngle), 10, 3), 0},
        {"escapement -3601", text(-12, -int32_t(MaxEmfAngle) - 1, 10, 3), Emr::ExtCreateFontIndirectW},
        {"text 1824 device pixels high", text(-912, 0, 10, 3), 0},
        {"text 1826 device pixels high", text(-913, 0, 10, 3), Emr::ExtTextOutW},
        {"text of 65536 characters", text(-12, 0, 10, int(MaxEmfChars)), 0},
        {"text of 65537 characters", text(-12, 0, 10, int(MaxEmfChars) + 1), Emr::ExtTextOutW},
        {"text at the reach", text(-12, 0, Reach, 3), 0},
        {"text past the reach", text(-12, 0, Reach + 1, 3), Emr::ExtTextOutW},
        {"rectangle to the reach", box(Reach), 0},
        {"rectangle past the reach", box(Reach + 1), Emr::Rectangle},
        {"pen 1824 device pixels wide", PenLine(912), 0},
        {"pen 1826 device pixels wide", PenLine(913), Emr::LineTo},
        {"polyline of 2^20 points", polyline(MaxEmfPoints), 0},
        {"polyline of 2^20 + 1 points", polyline(MaxEmfPoints + 1), Emr::Polyline16},
        {"2^16 polygons", polygons(MaxEmfPolygons), 0},
        {"2^16 + 1 polygons", polygons(MaxEmfPolygons + 1), Emr::PolyPolygon16},
    };
    // (The bounds depend on the target, so the paste, whose target is the picture's natural size, is left
    // to the extreme values.)
    for (const Row &r : rows)
        expectPlayedOrRefused(r.name, r.add, r.refused, false);

    // The largest metafile a picture may hold passes the structure check; four bytes more do not.
    const auto withComment = [](qint64 bytes) {
        EmfBuilder b({0, 0, 2640, 2640}, QString(), 1000, 1000, 264, 264);
        b.Record(Emr::Comment, QByteArray(bytes, '\0'));
        return b.Finish(1);
    };
    // The metafile with an empty comment measures the overhead, so padding by the rest makes a
    // file of exactly MaxPictureBytes. The step past it is four bytes because metafile records
    // have lengths divisible by four.
    const qint64 room = MaxPictureBytes - withComment(0).size();
    EXPECT_TRUE(CheckEmf(withComment(room)).ok);
    EXPECT_FALSE(CheckEmf(withComment(room + 4)).ok);
}

// Recording what a painter draws at coordinates and sizes beyond the 32-bit range keeps every field in
// range and gives a metafile of sound structure.
TEST_F(BasWinTest, RecordingExtremeDrawingsStaysInRange)
{
    // At 96 pixels to the inch, 400 x 300 pixels are 105.83 x 79.37 mm, which gives the frame in
    // hundredths.
    EmfPaintDevice device(QSize(400, 300), 96, TEmfFrame{0, 0, 10583, 7937}, QString(), TScreenMeasures{});
    {
        QPainter painter(&device);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRectF(0, 0, 5e9, 5e9));
        // The corner still fits into 32 bits, but the far edge, ten further, does not. The edges
        // must therefore be limited after the sum and not before it.
        painter.drawRect(QRectF(2147483646.0, 2147483646.0, 10, 10));
        painter.drawEllipse(QRectF(-5e9, -5e9, 1e10, 1e10));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        painter.drawImage(QRectF(2e9, 2e9, 1e9, 1e9), image);
        // Here the two sides lie beyond opposite ends of the range, and so does the width of 6e9.
        painter.drawImage(QRectF(-3e9, 0, 6e9, 10), image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        // The scale takes the text to 1e9, which fits, while the font grows a million times, so
        // the height needs its own limit.
        painter.scale(1e6, 1e6);
        painter.drawText(QPointF(1000, 1000), QStringLiteral("широкий текст"));
    }
    // The painter ended with the block above, so the recording is complete before its bytes are
    // read.
    const TEmfCheck check = CheckEmf(device.bytes());
    ASSERT_TRUE(check.ok) << check.error.toStdString();
    EXPECT_LE(check.bounds.left, check.bounds.right);
    EXPECT_LE(check.bounds.top, check.bounds.bottom);
    // Played back, it is a crossed box: such values are beyond any picture.
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(PlayEmf(painter, device.bytes(), QRectF(0, 0, 100, 100)));
}

} // namespace
} // namespace kest
