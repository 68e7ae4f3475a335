// Font slots and the colour layer: LOGFONT values shown through QFont and kept byte for byte, Symbol
// slots, palette and grey colours, and the smallest client height.

#include "framework/document_codec.h"
#include "framework/windows/font_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QBuffer>
#include <QTest>

#include <gtest/gtest.h>

namespace kest {
namespace {

// Checks the colour and font layer of a bare TPreWin. The colour tests call its lookups and size
// methods directly. The font tests queue an answer for the font dialog, fire a font command and
// compare the slots in w.fonts with a copy taken before. FontChanged is overridden to record the
// slot numbers, so a test can see which slot was reported and in what order. The last test sends
// the slots through the document header and back.
class CountingPreWin : public TPreWin {
public:
    CountingPreWin() : TPreWin(nullptr, QStringLiteral("c.gra")) {}
    void FontChanged(int slot) override { changed.push_back(slot); }
    std::vector<int> changed;
};

TEST(PaletteWinTest, PaletteAndGreyColours)
{
    CountingPreWin w;
    for (int index : {0, 61, -3})
        EXPECT_EQ(w.PaletteColor(index), QColor(0, 0, 0)) << index;
    EXPECT_EQ(w.PaletteColor(60), QColor(20, 100, 20));
    EXPECT_EQ(w.GreyColor(1), QColor(255, 255, 255));
    EXPECT_EQ(w.GreyColor(0), QColor(0, 0, 0));
    // The grey table repeats after 61 entries, 0 to 60, so 62 becomes 62 - 61 = 1 and -1 becomes
    // 60. PaletteColor does not wrap: 61 and -3 are black there.
    EXPECT_EQ(w.GreyColor(62), w.GreyColor(1));
    EXPECT_EQ(w.GreyColor(-1), w.GreyColor(60)) << "negative indices wrap inside the table";
    EXPECT_EQ(w.GreyColor(6), QColor(188, 188, 188));
    EXPECT_EQ(w.backgroundColor(), QColor(192, 192, 192)) << "item 0 starts at palette entry 19";
}

TEST(PaletteWinTest, ClientAreaKeepsFortyPixels)
{
    CountingPreWin w;
    w.show();
    // The part of the window height that is not client area. Added to 20 below, it asks for a
    // client of half the permitted minimum.
    const int frame = w.height() - w.clientArea()->height();
    w.resize(300, frame + 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.clientArea()->height(), MinClientHeight);
    // The size fields are filled by this call, so they are read only after it.
    w.UpdateClientSize();
    EXPECT_EQ(w.clientHeight, MinClientHeight);
    EXPECT_EQ(w.stepY, MinClientHeight / 8);
}

TEST(PaletteWinTest, BackBuffersFollowTheClient)
{
    CountingPreWin w;
    w.resize(320, 240);
    w.UpdateClientSize();
    w.MakeBackBuffers(1);
    EXPECT_EQ(w.backBuffers[1].size(), QSize(w.clientWidth, w.clientHeight));
    // The argument is the highest buffer made, so buffer 2 stays empty.
    EXPECT_TRUE(w.backBuffers[2].isNull());
    EXPECT_EQ(w.backBuffers[1].pixelColor(5, 5), w.backgroundColor()) << "the last buffer made gets the background";
    w.backBufferValid = {true, true, true};
    // An index above the last buffer counts as the last, so 7 clears flag 2. A negative index is
    // not raised to 0 in the same way, and flag 0 stays valid.
    w.InvalidateBackBuffer(7);
    EXPECT_FALSE(w.backBufferValid[2]);
    w.InvalidateBackBuffer(-1);
    EXPECT_TRUE(w.backBufferValid[0]);
}

TEST(FontWinTest, SymbolSlotsShowSymbols)
{
    CountingPreWin w;
    EXPECT_EQ(w.fonts.font[1].face(), QStringLiteral("Symbol"));
    EXPECT_EQ(w.slotText(1, QStringLiteral("p")), QStringLiteral("π"));
    EXPECT_EQ(w.slotText(2, QStringLiteral("abc")), QStringLiteral("αβχ"));
    // The character is first turned into its cp1251 byte and that byte is looked up in Symbol, so
    // a Cyrillic letter can become a mathematical sign.
    EXPECT_EQ(w.slotText(2, QString(QChar(0x0456))), QStringLiteral("≥")) << "cp1251 0xB3 is Symbol's ≥";
    EXPECT_EQ(w.slotText(4, QStringLiteral("p")), QStringLiteral("p")) << "charset 2 on Times changes nothing";
    EXPECT_EQ(w.slotText(5, QStringLiteral("граф")), QStringLiteral("граф"));
    EXPECT_EQ(SymbolToUnicode(112), QChar(0x03C0));
    EXPECT_NE(w.slotFont(1).family(), QStringLiteral("Symbol")) << "Symbol codes are drawn with an ordinary face";
}

TEST(FontWinTest, LogFontMapsToQFont)
{
    TLogFont lf;
    // A negative LOGFONT height gives the character height itself, which is why the pixel size
    // below is 16.
    lf.height = -16;
    lf.weight = 700;
    lf.italic = 1;
    lf.underline = 1;
    lf.charSet = 204;
    // Fixed pitch (1) together with the modern family (0x30); this is what turns into the
    // monospace style hint.
    lf.pitchAndFamily = 0x31;
    lf.setFace(QStringLiteral("Courier New"));
    const QFont font = FontFromLogFont(lf, 12);
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.styleHint(), QFont::Monospace);

    // Back to a LOGFONT: what QFont does not describe stays as it was.
    const TLogFont back = LogFontFromFont(font, lf, 96);
    // The character set and the pitch byte have no exact place in a QFont. They survive because
    // the old LOGFONT is passed in as the base.
    EXPECT_EQ(back, lf);
}

TEST(FontWinTest, CancelledFontDialogChangesNothing)
{
    test::ScriptedInteraction seam;
    CountingPreWin w;
    const TFontSlots before = w.fonts;
    seam.answerFont(std::nullopt);
    test::FireCommand(w, Cmd::FirstFont + 3);
    // Proves that the command did open the dialog, so the unchanged slots come from the cancel and
    // not from a command that did nothing.
    EXPECT_EQ(seam.fontDialogs, 1);
    EXPECT_EQ(w.fonts, before);
    EXPECT_FALSE(w.isModified());
    EXPECT_TRUE(w.changed.empty());
}

TEST(FontWinTest, ChosenFontUpdatesItsSlotOnly)
{
    test::ScriptedInteraction seam;
    CountingPreWin w;
    const TFontSlots before = w.fonts;
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(14);
    chosen.setItalic(true);
    seam.answerFont(chosen, QColor(255, 0, 0));
    w.fontEffects[0] = true;
    test::FireCommand(w, Cmd::FirstFont);
    EXPECT_EQ(w.changed, std::vector<int>{0});
    EXPECT_TRUE(w.isModified());
    EXPECT_EQ(w.fonts.pointSize[0], 14);
    EXPECT_EQ(w.fonts.font[0].face(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w.fonts.font[0].italic, 1);
    // The chosen QFont carries no character set, so the slot must keep its own.
    EXPECT_EQ(w.fonts.font[0].charSet, before.font[0].charSet);
    EXPECT_EQ(w.fonts.colour[0], Rgb(255, 0, 0));
    for (int slot = 1; slot < FontSlotCount; ++slot)
        EXPECT_EQ(w.fonts.font[std::size_t(slot)], before.font[std::size_t(slot)]) << slot;

    // The text-font command picks slot 1.
    seam.answerFont(chosen);
    test::FireCommand(w, Cmd::TextFont);
    // The record is not cleared between the two commands, so slot 1 follows slot 0.
    EXPECT_EQ(w.changed, (std::vector<int>{0, 1}));
}

TEST(FontWinTest, SlotsSurviveAFileRoundTripByteForByte)
{
    test::ScriptedInteraction seam;
    CountingPreWin w;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(19);
    chosen.setBold(true);
    seam.answerFont(chosen);
    // Changes one slot first, so the round trip carries a chosen font as well as the defaults.
    test::FireCommand(w, Cmd::FirstFont + 5);

    TDocLook look;
    look.fonts = w.fonts;
    const auto write = [](const TDocLook &l) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(WriteDocHeader(buffer, l, KindGraph, DocumentVersion));
        return buffer.data();
    };
    const QByteArray first = write(look);
    QBuffer in;
    in.setData(first);
    in.open(QIODevice::ReadOnly);
    TDocLook read;
    ASSERT_TRUE(ReadDocHeader(in, KindGraph, read).ok());
    EXPECT_EQ(read.fonts, w.fonts);
    // Writing the values just read must give the same bytes. This also covers parts of the header
    // that the comparison of the slots does not look at.
    EXPECT_EQ(write(read), first);
}

} // namespace
} // namespace kest
