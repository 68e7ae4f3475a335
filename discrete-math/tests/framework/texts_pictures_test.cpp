// Free-text records and lists, the picture block, paste and metafile arithmetic, the EMF builder and
// check, and the Cyrillic comparison.

#include "framework/binary_io.h"
#include "framework/cyrillic_compare.h"
#include "framework/emf_format.h"
#include "framework/picture_items.h"
#include "framework/text_items.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include <cstring>
#include <functional>

using namespace kest;

namespace {

// The reals are short binary fractions, so the 80-bit encoding holds them exactly and tests can
// compare them with plain equality. Negative values for y0, the font height and reserved also
// exercise the sign of each field width.
TTextItem SampleText()
{
    TTextItem t;
    t.number = 7;
    t.transparent = false;
    t.text = QString::fromUtf8("Граф – K₄");
    t.colour = 0x00123456;
    t.x0 = 1.5L;
    t.x1 = 2.5L;
    t.y0 = -3.25L;
    t.y1 = 4.0L;
    t.font.height = -16;
    t.font.weight = 700;
    t.font.escapement = 450;
    t.font.italic = 1;
    t.font.setFace(QStringLiteral("Arial"));
    t.sizeCode = 112;
    t.link = 5;
    t.visible = true;
    t.reserved = -1;
    return t;
}

int16_t I16(const QByteArray &b, int at)
{
    return qFromLittleEndian<qint16>(b.constData() + at);
}

int32_t I32(const QByteArray &b, int at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// Decodes the ten bytes of an 80-bit real, which is why the coordinates in a text record lie ten
// bytes apart.
long double Real(const QByteArray &b, int at)
{
    return DecodeReal80(reinterpret_cast<const unsigned char *>(b.constData() + at));
}

// Runs write against a ByteWriter over memory and returns what it produced, so a test can look at
// exact offsets or spoil single bytes before reading them back.
template <typename Fn>
QByteArray Bytes(Fn write)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ByteWriter w(buffer);
    write(w);
    return data;
}

// Takes the data by value because QBuffer needs a modifiable array that lives as long as the read.
// T can't be deduced from the arguments, so callers name it.
template <typename T, typename Fn>
T ReadFrom(QByteArray data, Fn read)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ByteReader r(buffer);
    return read(r);
}

// The transparent flag follows the sign of the link, so a list with links -1 and 3 covers both
// values of the flag. The four extent values differ, so a swapped pair would show.
TPictureItem Picture(int32_t link, int bytes, char fill)
{
    TPictureItem p;
    p.link = link;
    p.transparent = link < 0;
    p.extent = {1, 2, 3, 4};
    p.metafile = QByteArray(bytes, fill);
    return p;
}

} // namespace

// ---------------------------------------------------------------- text records

TEST(TextRecord, FieldsSitAtTheirOffsetsAndRoundTrip)
{
    // The offsets pin the stored layout: the text field fills bytes 3 to 63, the four reals start
    // at 68 in the order x0, x1, y0, y1, the font starts at 108 with its face at 136, and the
    // remaining fields start at 168. A field that changes width moves everything after it and
    // fails here.
    const TTextItem t = SampleText();
    const QByteArray b = EncodeTextItem(t);
    ASSERT_EQ(b.size(), TextItemSize);
    EXPECT_EQ(I16(b, 0), 7);
    EXPECT_EQ(b[2], 0);
    const QByteArray text = EncodeCp1251(QString::fromUtf8("Граф – K?"));
    EXPECT_EQ(b.mid(3, text.size()), text);          // "₄" has no Windows-1251 code
    EXPECT_EQ(b[3 + text.size()], '\0');
    EXPECT_EQ(uint32_t(I32(b, 64)), 0x00123456u);
    EXPECT_EQ(Real(b, 68), 1.5L);
    EXPECT_EQ(Real(b, 78), 2.5L);
    EXPECT_EQ(Real(b, 88), -3.25L);
    EXPECT_EQ(Real(b, 98), 4.0L);
    EXPECT_EQ(I32(b, 108), -16);
    EXPECT_EQ(I32(b, 116), 450);
    EXPECT_EQ(I32(b, 124), 700);
    EXPECT_EQ(b[128], 1);
    // The explicit length 6 makes the comparison include the terminating NUL, which a plain C
    // string would leave out.
    EXPECT_EQ(b.mid(136, 6), QByteArray("Arial\0", 6));
    EXPECT_EQ(I16(b, 168), 112);
    EXPECT_EQ(I32(b, 170), 0);
    EXPECT_EQ(I16(b, 174), 5);
    EXPECT_EQ(b[176], 1);
    EXPECT_EQ(I16(b, 177), -1);

    const std::optional<TTextItem> back = DecodeTextItem(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, QString::fromUtf8("Граф – K?"));
    // Comparing the re-encoded bytes covers the fields that aren't checked one by one. It holds
    // although the text has changed, because the substituted question mark encodes to itself.
    EXPECT_EQ(EncodeTextItem(*back), b);
}

TEST(TextRecord, FieldsWithoutTheirNulEndAtTheField)
{
    QByteArray b = EncodeTextItem(SampleText());
    // Overwrites the whole text field and the whole face field, so neither holds a NUL. Decoding
    // must stop at the field's end instead of running on into the colour or the size code. The
    // face comes back one character shorter than its field, as its last place is kept for the NUL.
    std::memset(b.data() + 3, 'x', TextItemTextBytes);
    std::memset(b.data() + 108 + 28, 'F', LogFontFaceSize);
    const std::optional<TTextItem> t = DecodeTextItem(b);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, QString(TextItemChars, QLatin1Char('x')));
    EXPECT_EQ(t->font.face(), QString(LogFontFaceSize - 1, QLatin1Char('F')));
    // A record one byte short is refused as a whole rather than decoded in part.
    EXPECT_FALSE(DecodeTextItem(b.left(TextItemSize - 1)));
}

TEST(TextList, CountsAndTruncatedBlocks)
{
    TTextItem hidden = SampleText();
    hidden.visible = false;
    // A list is a 16-bit count followed by the fixed-size records, with nothing between them.
    const QByteArray two = Bytes([&](ByteWriter &w) { WriteTextList(w, {hidden, SampleText()}); });
    ASSERT_EQ(two.size(), 2 + 2 * TextItemSize);

    const auto read = [](const QByteArray &data, bool keep) {
        return ReadFrom<std::optional<TTextList>>(data, [keep](ByteReader &r) { return ReadTextList(r, keep); });
    };
    // With keep set, a hidden record stays hidden. Without it, the same bytes yield a visible one,
    // so the flag decides whether the stored visibility counts.
    const std::optional<TTextList> kept = read(two, true);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_FALSE((*kept)[0].visible);
    EXPECT_TRUE((*read(two, false))[0].visible);

    // A negative count is a valid empty list, not an error, so the optional holds a value and that
    // value has no records.
    QByteArray minusThree = Bytes([](ByteWriter &w) { w.i16(-3); });
    ASSERT_TRUE(read(minusThree, false));
    EXPECT_TRUE(read(minusThree, false)->empty());
    EXPECT_FALSE(read(two.left(2 + TextItemSize + 100), false));   // the second record cut short
    QByteArray claims = two;
    qToLittleEndian<qint16>(30000, claims.data());                 // far more records than bytes
    EXPECT_FALSE(read(claims, false));
    // One byte can't hold the 16-bit count, so this fails, unlike the negative count above.
    EXPECT_FALSE(read(QByteArray(1, '\1'), false));
}

TEST(TextList, Helpers)
{
    TTextList list(3);
    for (int i = 0; i < 3; ++i)
        list[std::size_t(i)].number = int16_t(i);
    // Hiding the last item separates the two modes of LastTextItem: without hidden items the
    // answer is 1, with them it is 2. The empty list gives -1 in the call after.
    list[2].visible = false;
    EXPECT_EQ(LastTextItem(list, false), 1);
    EXPECT_EQ(LastTextItem(list, true), 2);
    EXPECT_EQ(LastTextItem({}, true), -1);
    EXPECT_EQ(PrevTextItem(list, 2), 1);
    EXPECT_EQ(PrevTextItem(list, 0), -1);
    EXPECT_EQ(CountTextItems(list), 3);
    // Moving two on from 0 reaches 2. Five on from 1 runs off the end, where NthTextItem reports
    // -1 but SkipTextItems stops at the last item, so callers must pick the one whose end
    // behaviour they need.
    EXPECT_EQ(NthTextItem(list, 0, 2), 2);
    EXPECT_EQ(NthTextItem(list, 1, 5), -1);
    EXPECT_EQ(SkipTextItems(list, 1, 5), 2);
    // The copy is numbered 10, 11, 12 while the source keeps 0, 1, 2, which shows that the two
    // lists share no items.
    TTextList copy = CopyTextList(list);
    RenumberTextItems(copy, 10);
    EXPECT_EQ(copy[2].number, 12);
    EXPECT_EQ(list[2].number, 2);

    TTextItem t;
    // One number carries both the size and the flag: hiding with the link adds 100. The value 125
    // is stored as 12, so the code becomes 112, and clearing the flag leaves 12. Setting the size
    // after the flag must not lose the flag.
    SetHideWithLink(t, true);
    SetTextPointSize(t, 125);
    EXPECT_EQ(t.sizeCode, 112);
    EXPECT_TRUE(IsHiddenWithLink(t));
    EXPECT_EQ(TextPointSize(t), 12);
    SetHideWithLink(t, false);
    EXPECT_EQ(t.sizeCode, 12);

    TTextList frame(1);
    frame[0].link = LinkFrame;
    frame[0].x0 = 1;
    frame[0].y1 = 1;
    // Positions scale by the ratio of the box sizes and aren't shifted by the box's origin: x is 1
    // * 4 / 2 = 2 and y is 1 * 1 / 2 = 0.5. Mapping edge to edge would have put x at 4.
    RescaleTextsToBox(frame, {0, 4, 0, 1}, {-1, 1, -1, 1});
    EXPECT_EQ(frame[0].x0, 2);
    EXPECT_EQ(frame[0].y1, 0.5L);

    // Deleting renumbers what follows: the item that had number 2 moves to index 1 and takes
    // number 1, so numbers and indices stay in step.
    DeleteTextItem(list, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].number, 0);
    EXPECT_EQ(list[1].number, 1);
}

TEST(TextAnchors, FrameTextsFollowTheHalfSizesAndComeBackIntoView)
{
    TTextList list(2);
    list[0].link = LinkFrame;
    list[0].x0 = 2;
    list[0].y1 = 1;
    list[1].link = LinkFigure;
    list[1].x0 = 2;
    list[1].y1 = 1;
    // Frame texts scale by new half size over old: x is 2 * 10 / 5 = 4 and y is 1 * 7.5 / 5 = 1.5.
    // A text linked to the figure keeps its coordinates.
    RescaleTexts(list, {10, 7.5L}, {5, 5});
    EXPECT_EQ(list[0].x0, 4);
    EXPECT_EQ(list[0].y1, 1.5L);
    EXPECT_EQ(list[1].x0, 2);

    TTextList away(3);
    for (TTextItem &t : away)
        t.link = LinkFrame;
    away[0].x0 = 50;      // outside
    away[1].x0 = 1;       // inside
    away[2].y1 = -70;     // outside
    // Texts outside the view are stacked from its upper left corner, here one unit in from the
    // left and half a unit down: (-9, 4.5), then (-9, 4). The text already inside keeps its place
    // and uses up no step, otherwise the third would land at 3.5.
    RepositionFrameTexts(away, {-10, 10, -5, 5}, {0, 0}, {10, 5});
    EXPECT_EQ(away[0].x0, -9);
    EXPECT_EQ(away[0].y1, 4.5L);
    EXPECT_EQ(away[1].x0, 1);
    EXPECT_EQ(away[2].x0, -9);
    EXPECT_EQ(away[2].y1, 4);
}

// The point is given relative to the text's corner with y growing downward, and the angle is in
// tenths of a degree. Points exactly on an edge don't count.
TEST(TextBox, EdgesAreNoHitAndTurnedBoxesHitInsideTheirParallelogram)
{
    EXPECT_FALSE(TextBoxContains(0, 5, 40, 10, 0));
    EXPECT_FALSE(TextBoxContains(5, 0, 40, 10, 0));
    EXPECT_FALSE(TextBoxContains(40, 5, 40, 10, 0));
    EXPECT_TRUE(TextBoxContains(1, 1, 40, 10, 0));
    // Turned 90 degrees: the text runs upward from the corner.
    EXPECT_TRUE(TextBoxContains(5, -20, 40, 10, 900));
    // This point lies inside the unturned box. After the turn the box is only 10 wide and reaches
    // upward, so x = 20 misses it.
    EXPECT_FALSE(TextBoxContains(20, 5, 40, 10, 900));
}

TEST(TextDialogConversions, AnglesAndHyphens)
{
    struct Case {
        const char *typed;
        int code;
        int32_t escapement;
    };
    // Whole turns are dropped while the sign stays: 370 becomes 10 degrees, stored as 100 tenths,
    // and -90 becomes -900. Empty input means 0. Text that isn't a number and a number too large
    // for the type both give code 17.
    for (const Case &c : {Case{"370", 0, 100}, Case{"-90", 0, -900}, Case{"", 0, 0}, Case{"99999999999", 17, 0},
                          Case{"abc", 17, 0}}) {
        int32_t e = 0;
        EXPECT_EQ(EscapementFromDegrees(QString::fromLatin1(c.typed), e), c.code) << c.typed;
        // The angle is compared only on success, so the test sets no rule for what a failed call
        // leaves in it.
        if (c.code == 0) {
            EXPECT_EQ(e, c.escapement) << c.typed;
        }
    }
    // The second argument is a decimal character code: 150 is 0x96, the en dash in Windows-1251.
    // Codes 0 and 300 leave the hyphens alone. The expected literal is split because the b would
    // otherwise be read as another hex digit.
    EXPECT_EQ(EncodeCp1251(ReplaceHyphens(QStringLiteral("a-b"), QStringLiteral("150"))), QByteArray("a\x96" "b"));
    EXPECT_EQ(ReplaceHyphens(QStringLiteral("a-b"), QStringLiteral("0")), QStringLiteral("a-b"));
    EXPECT_EQ(ReplaceHyphens(QStringLiteral("a-b"), QStringLiteral("300")), QStringLiteral("a-b"));
}

// ---------------------------------------------------------------- picture block

TEST(PictureBlock, LayoutRoundTripAndOlderLayout)
{
    const TPictureList two{Picture(-1, 12, 'a'), Picture(3, 8, 'b')};
    const QByteArray block = Bytes([&](ByteWriter &w) { WritePictureBlock(w, two); });
    // A negative count marks the layout with links, so two pictures are written as -2. A positive
    // count selects the older layout read further down.
    EXPECT_EQ(I16(block, 0), -2);
    // A record holds four 10-byte reals, the transparent byte, a 40-byte part that begins with the
    // link, a 4-byte length and the metafile bytes. The link is therefore at 41 and the length at
    // 81 from the record's start.
    ASSERT_EQ(block.size(), 2 + (40 + 1 + 40 + 4 + 12) + (40 + 1 + 40 + 4 + 8));
    EXPECT_EQ(I32(block, 2 + 41), -1);
    EXPECT_EQ(I32(block, 2 + 81), 12);
    const std::optional<TPictureList> back =
        ReadFrom<std::optional<TPictureList>>(block, [](ByteReader &r) { return ReadPictureBlock(r); });
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].link, 3);
    // The id isn't taken from the input but from the position in the block, so the second picture
    // gets 1.
    EXPECT_EQ((*back)[1].id, 1);
    EXPECT_EQ((*back)[1].metafile, QByteArray(8, 'b'));
    EXPECT_EQ((*back)[0].extent.d, 4);

    // The older record has no 40-byte part: the length follows the transparent byte directly. Such
    // pictures come back with link -1, meaning no link was stored, and with ids by position.
    const QByteArray old = Bytes([](ByteWriter &w) {
        w.i16(3);
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 4; ++k)
                w.real80(k);
            w.u8(0);
            w.i32(2);
            w.bytes("xy");
        }
    });
    const std::optional<TPictureList> three =
        ReadFrom<std::optional<TPictureList>>(old, [](ByteReader &r) { return ReadPictureBlock(r); });
    ASSERT_TRUE(three);
    ASSERT_EQ(three->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*three)[std::size_t(i)].link, -1);
        EXPECT_EQ((*three)[std::size_t(i)].id, i);
    }
}

TEST(PictureBlock, OversizedOrTruncatedBlocksAreRefused)
{
    const QByteArray block = Bytes([&](ByteWriter &w) { WritePictureBlock(w, {Picture(-1, 12, 'a')}); });
    const auto read = [](const QByteArray &data) {
        return ReadFrom<std::optional<TPictureList>>(data, [](ByteReader &r) { return ReadPictureBlock(r); });
    };
    // The first cut loses the last metafile byte, the second ends inside the 40-byte part, before
    // the length field at 83.
    EXPECT_FALSE(read(block.left(block.size() - 1)));
    EXPECT_FALSE(read(block.left(50)));
    QByteArray huge = block;
    qToLittleEndian<qint32>(int32_t(MaxPictureBytes + 4), huge.data() + 2 + 81);
    EXPECT_FALSE(read(huge));
    QByteArray negative = block;
    // A negative length must be refused before it is used as a size to read.
    qToLittleEndian<qint32>(-5, negative.data() + 2 + 81);
    EXPECT_FALSE(read(negative));
}

// A picture of the largest size a block may hold opens; one byte more is refused, its bytes there too.
TEST(PictureBlock, ThePictureSizeLimitOpensAtTheEdgeAndRefusesPastIt)
{
    for (const qint64 size : {MaxPictureBytes, MaxPictureBytes + 1}) {
        TPictureItem p = Picture(-1, 0, 'a');
        p.metafile = QByteArray(size, 'm');
        const QByteArray block = Bytes([&](ByteWriter &w) { WritePictureBlock(w, {p}); });
        // The block holds its own copy of the bytes, so clearing the source first lowers the peak
        // memory of this large case.
        p.metafile.clear();
        const std::optional<TPictureList> read =
            ReadFrom<std::optional<TPictureList>>(block, [](ByteReader &r) { return ReadPictureBlock(r); });
        ASSERT_EQ(read.has_value(), size == MaxPictureBytes) << size;
        if (read) {
            EXPECT_EQ(read->front().metafile.size(), size);
        }
    }
}

// The next id is one more than the last picture's, not the count. After the first of two is
// deleted one picture with id 1 remains, and taking the count would hand out 1 again.
TEST(PictureList, IdsFollowTheLastPicture)
{
    TPictureList list;
    EXPECT_EQ(NextPictureId(list), 0);
    for (char fill : {'a', 'b'}) {
        TPictureItem p = Picture(-1, 1, fill);
        p.id = NextPictureId(list);
        list.push_back(p);
    }
    EXPECT_EQ(list[1].id, 1);
    EXPECT_TRUE(DeletePicture(list, 0));
    EXPECT_EQ(NextPictureId(list), 2);
    EXPECT_FALSE(DeletePicture(list, 5));
}

// ---------------------------------------------------------------- paste and frame arithmetic

TEST(PasteArithmetic, NaturalSizeRoomAndFallbacks)
{
    // Screen sizes are in pixels and millimetres, frames in hundredths of a millimetre. A width of
    // 10000 gives 10000 * 1280 / 33800 = 378.7, cut to 378, and a height of 5000 gives 189.
    const TScreenMeasures screen{1280, 1024, 338, 270};
    EXPECT_EQ(NaturalPictureSize(0, 0, 10000, 5000, screen), (TPixelSize{378, 189}));
    // The tighter side sets the scale and the other follows: 189 * 200 / 378 = 100. A picture that
    // already fits is never enlarged.
    EXPECT_EQ(FitPictureSize({378, 189}, 200, 500), (TPixelSize{200, 100}));
    EXPECT_EQ(FitPictureSize({100, 400}, 500, 200), (TPixelSize{50, 200}));
    EXPECT_EQ(FitPictureSize({100, 40}, 500, 200), (TPixelSize{100, 40}));
    // With no physical screen size the conversion falls back to 96 pixels per inch, so 2540 gives
    // 96.
    EXPECT_EQ(NaturalPictureSize(0, 0, 2540, 5080, TScreenMeasures{1280, 1024, 0, 0}), (TPixelSize{96, 192}));
    EXPECT_FALSE(NaturalPictureSize(100, 0, 50, 5000, screen));
    EXPECT_FALSE(NaturalPictureSize(0, 0, 0, 5000, screen));
    // Frames that would overflow 32-bit products.
    EXPECT_EQ(NaturalPictureSize(-2000000000, 0, 2000000000, 100, screen)->w, int32_t(4000000000LL * 1280 / 33800));
}

TEST(PasteArithmetic, MetafileFrameOfTheClient)
{
    const TScreenMeasures screen{1280, 960, 320, 240};
    // This is the opposite conversion: 400 * 32000 / 1280 = 10000. The last argument multiplies
    // both sides, and a screen without measures again counts as 96 pixels per inch.
    EXPECT_EQ(EmfFrameFor(400, 300, screen, 1), (TEmfFrame{0, 0, 10000, 7500}));
    EXPECT_EQ(EmfFrameFor(400, 300, screen, 9), (TEmfFrame{0, 0, 90000, 67500}));
    EXPECT_EQ(EmfFrameFor(96, 96, TScreenMeasures{}, 1), (TEmfFrame{0, 0, 2540, 2540}));
}

// ---------------------------------------------------------------- EMF builder and check

namespace {

// Builds one metafile that covers the drawing records the other tests look for. Handles 1 to 3 are
// used in the order they are created, and Finish gets 4 because slot 0 of the handle table is
// reserved.
QByteArray SampleEmf()
{
    EmfBuilder b({0, 0, 2000, 1000}, QStringLiteral("kesgraph\0x.gra\0\0"), 1280, 960, 320, 240);
    b.Simple(Emr::SetMapMode, {1u});
    b.CreatePen(1, 0, 2, 0x0000FF);
    b.Simple(Emr::SelectObject, {1u});
    b.CreateBrush(2, 0, 0x00FF00);
    b.Simple(Emr::SelectObject, {2u});
    b.CreateFont(3, -12, 0, 400, false, false, false, QStringLiteral("DejaVu Sans"));
    b.Simple(Emr::SelectObject, {3u});
    // The x of 70000 doesn't fit in 16 bits, so Poly must choose the second, 32-bit record type
    // for the whole line.
    const TEmfPoint line[] = {{1, 1}, {50, 40}, {70000, 3}};
    b.Poly(Emr::Polyline16, Emr::Polyline, line);
    b.PolyPolygon({{{0, 0}, {10, 0}, {10, 10}}, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}});
    b.Box(Emr::Rectangle, 5, 5, 25, 15);
    const int32_t adv[] = {7, 7, 7};
    b.TextOut(10, 20, QString::fromUtf8("Гра"), adv);
    const uint32_t px[] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu};
    b.StretchDIBits(0, 0, 4, 4, 2, 2, px);
    // Selecting a stock pen releases handle 1, so the pen isn't deleted while it is still
    // selected.
    b.Simple(Emr::SelectObject, {StockNullPen});
    b.Simple(Emr::DeleteObject, {1u});
    return b.Finish(4);
}

// Offset of the first record of a type.
qsizetype RecordAt(const QByteArray &b, uint32_t type)
{
    // Steps from record to record by the size at offset 4. The data must be well formed, since a
    // size of 0 would never advance; the tests therefore look up offsets before they spoil
    // anything.
    qsizetype at = 0;
    while (at + 8 <= b.size()) {
        if (qFromLittleEndian<quint32>(b.constData() + at) == type)
            return at;
        at += qFromLittleEndian<quint32>(b.constData() + at + 4);
    }
    return -1;
}

} // namespace

TEST(EmfCheck, BuiltMetafilesPass)
{
    const QByteArray emf = SampleEmf();
    const TEmfCheck c = CheckEmf(emf);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.unsupportedType, 0u);
    EXPECT_EQ(c.frame, (TEmfFrame{0, 0, 2000, 1000}));
    EXPECT_EQ(c.description, QStringLiteral("kesgraph\0x.gra\0\0"));
    EXPECT_EQ(c.types.front(), Emr::Header);
    EXPECT_EQ(c.types.back(), Emr::Eof);
    // Header offset 52 holds the record count and 48 the total byte count, both known only once
    // the last record is written.
    EXPECT_EQ(I32(emf, 52), int32_t(c.types.size()));
    EXPECT_EQ(I32(emf, 48), emf.size());
    // The polyline with a point beyond 16 bits went out in the 32-bit form.
    EXPECT_GE(RecordAt(emf, Emr::Polyline), 0);
    EXPECT_GE(RecordAt(emf, Emr::PolyPolygon16), 0);
}

TEST(EmfCheck, BrokenMetafilesAreRefused)
{
    const QByteArray good = SampleEmf();
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> spoil;
    };
    const qsizetype rect = RecordAt(good, Emr::Rectangle);
    const qsizetype poly = RecordAt(good, Emr::PolyPolygon16);
    const qsizetype text = RecordAt(good, Emr::ExtTextOutW);
    const qsizetype bits = RecordAt(good, Emr::StretchDIBits);
    const qsizetype select = RecordAt(good, Emr::SelectObject);
    // Each case damages one property of a valid file. In the polygon case the first count becomes
    // 5, so the counts add up to 9 against 7 stored points. Handle 9 lies outside the table of 4,
    // and 900 bitmap rows need more bytes than the record has.
    const std::vector<Case> cases{
        {"truncated header", [](QByteArray &b) { b.truncate(60); }},
        {"not a header", [](QByteArray &b) { qToLittleEndian<quint32>(2, b.data()); }},
        {"signature", [](QByteArray &b) { b[40] = 'X'; }},
        {"nSize 0", [rect](QByteArray &b) { qToLittleEndian<quint32>(0, b.data() + rect + 4); }},
        {"nSize 6", [rect](QByteArray &b) { qToLittleEndian<quint32>(6, b.data() + rect + 4); }},
        {"nSize past the end", [rect](QByteArray &b) { qToLittleEndian<quint32>(0x7FFFFFF0, b.data() + rect + 4); }},
        {"point count", [poly](QByteArray &b) { qToLittleEndian<quint32>(99999, b.data() + poly + 28); }},
        {"polygon counts", [poly](QByteArray &b) { qToLittleEndian<quint32>(5, b.data() + poly + 32); }},
        {"text count", [text](QByteArray &b) { qToLittleEndian<quint32>(1000, b.data() + text + 44); }},
        {"bitmap bytes", [bits](QByteArray &b) { qToLittleEndian<quint32>(1u << 30, b.data() + bits + 60); }},
        {"bitmap rows", [bits](QByteArray &b) { qToLittleEndian<qint32>(900, b.data() + bits + 80 + 8); }},
        {"bad handle", [select](QByteArray &b) { qToLittleEndian<quint32>(9, b.data() + select + 8); }},
        {"nBytes beyond the data", [](QByteArray &b) { qToLittleEndian<quint32>(quint32(b.size() + 4), b.data() + 48); }},
        {"no EOF", [](QByteArray &b) {
             // The end record is 20 bytes long. The byte count is corrected after removing it, so
             // the refusal can't come from a wrong total.
             b.chop(20);
             qToLittleEndian<quint32>(quint32(b.size()), b.data() + 48);
         }},
    };
    for (const Case &c : cases) {
        QByteArray b = good;
        c.spoil(b);
        EXPECT_FALSE(CheckEmf(b).ok) << c.name;
    }
}

// A record the player can't play leaves the file valid: ok stays true and the type is reported
// separately. The comment record before it isn't reported, so it counts as supported.
TEST(EmfCheck, UnknownRecordsAreNamed)
{
    EmfBuilder b({0, 0, 100, 100}, QString(), 100, 100, 26, 26);
    b.Simple(Emr::Comment, {0u});
    b.Simple(0x4C, {0u, 0u, 0u, 0u});   // a bit-block transfer the player does not play
    const TEmfCheck c = CheckEmf(b.Finish(1));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.unsupportedType, 0x4Cu);
    EXPECT_EQ(EmfRecordName(Emr::Comment), QStringLiteral("EMR_COMMENT (70)"));
    EXPECT_EQ(EmfRecordName(0x4C), QStringLiteral("EMR 76"));
}

// Values no real picture uses are refused like an unknown record, naming that record; the values at
// the bounds pass. A record of type 0 is unknown too.
TEST(EmfCheck, ValuesBeyondTheBoundsCountAsUnknownRecords)
{
    struct Case {
        const char *name;
        std::function<void(EmfBuilder &)> add;
        uint32_t refused;   // 0: accepted
    };
    const auto font = [](int32_t height, int32_t escapement) {
        return [=](EmfBuilder &b) { b.CreateFont(1, height, escapement, 400, false, false, false, QStringLiteral("Sans")); };
    };
    // A 16-bit polyline of count points at the origin.
    const auto polyline = [](uint32_t count) {
        return [=](EmfBuilder &b) {
            // The body starts with 16 bytes of bounds, then the count, then 4 bytes per point.
            // Supplying the matching point bytes keeps the record well formed, so only the limit
            // can reject it.
            QByteArray p(20, '\0');
            qToLittleEndian<quint32>(count, p.data() + 16);
            p.append(QByteArray(qsizetype(count) * 4, '\0'));
            b.Record(Emr::Polyline16, p);
        };
    };
    // The bounds are 65536 for the height and 3600 tenths of a degree for the angle, in either
    // direction. INT_MIN is listed because its absolute value doesn't fit in 32 bits.
    const std::vector<Case> cases{
        {"font at the height bound", font(-65536, 0), 0},
        {"font one above", font(65537, 0), Emr::ExtCreateFontIndirectW},
        {"font height INT_MIN", font(INT32_MIN, 0), Emr::ExtCreateFontIndirectW},
        {"font height INT_MAX", font(INT32_MAX, 0), Emr::ExtCreateFontIndirectW},
        {"escapement at the bounds", font(-12, -3600), 0},
        {"escapement one turn and a tenth", font(-12, 3601), Emr::ExtCreateFontIndirectW},
        {"escapement INT_MIN", font(-12, INT32_MIN), Emr::ExtCreateFontIndirectW},
        {"points at the bound", polyline(uint32_t(MaxEmfPoints)), 0},
        {"points one above", polyline(uint32_t(MaxEmfPoints + 1)), Emr::Polyline16},
        {"type 0", [](EmfBuilder &b) { b.Simple(0, {0u}); }, 0xFFFFFFFFu},
    };
    for (const Case &c : cases) {
        EmfBuilder b({0, 0, 100, 100}, QString(), 100, 100, 26, 26);
        c.add(b);
        const TEmfCheck check = CheckEmf(b.Finish(2));
        ASSERT_TRUE(check.ok) << c.name << ": " << check.error.toStdString();
        // The separate flag is needed because type 0 is itself a possible unknown type. The table
        // marks that case with 0xFFFFFFFF, since 0 there already means accepted.
        EXPECT_EQ(check.unsupported, c.refused != 0) << c.name;
        EXPECT_EQ(check.unsupportedType, c.refused == 0xFFFFFFFFu ? 0u : c.refused) << c.name;
    }
    // The orientation of a font is bounded like its escapement.
    EmfBuilder b({0, 0, 100, 100}, QString(), 100, 100, 26, 26);
    b.CreateFont(1, -12, 0, 400, false, false, false, QStringLiteral("Sans"));
    QByteArray bytes = b.Finish(2);
    const qsizetype fontRecord = RecordAt(bytes, Emr::ExtCreateFontIndirectW);
    ASSERT_GE(fontRecord, 0);
    // CreateFont takes no orientation, so the value is patched into the finished record, where it
    // follows the escapement.
    qToLittleEndian<qint32>(-3601, bytes.data() + fontRecord + 24);
    EXPECT_EQ(CheckEmf(bytes).unsupportedType, Emr::ExtCreateFontIndirectW);
}

TEST(EmfCheck, BitmapWrapKeepsItsPixelSize)
{
    const std::vector<uint32_t> pixels(7 * 3, 0xFF336699u);
    const TScreenMeasures screen{1280, 1024, 338, 270};
    const QByteArray emf = WrapBitmapAsEmf(7, 3, pixels, screen);
    const TEmfCheck c = CheckEmf(emf);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.types, (std::vector<uint32_t>{Emr::Header, Emr::StretchDIBits, Emr::Eof}));
    // The frame has to be rounded up to survive the cut on the way back. Seven pixels are 184.8
    // units: a frame of 184 would return 6 pixels, while 185 returns 7.
    EXPECT_EQ(NaturalPictureSize(c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, screen), (TPixelSize{7, 3}));
}

// ---------------------------------------------------------------- Cyrillic comparison

TEST(CompareCyrillicTable, Cases)
{
    struct Case {
        const char *a;
        const char *b;
        bool exact;
        int expected;
    };
    // Without exact, letter case is ignored but Е and Ё still differ. With exact, capitals sort
    // before small letters, even Я before а. A space sorts before a letter, and the first
    // difference outweighs the length.
    for (const Case &c : {Case{"Ёж", "ёж", false, 0}, Case{"Ёж", "ёж", true, -1}, Case{"abc", "xyzuv", false, -1},
                          Case{"Ж b", "Жab", false, -1}, Case{"Жab", "Ж b", false, 1}, Case{"Е", "Ё", false, -1},
                          Case{"Я", "а", true, -1}, Case{"«А", "ББ", false, -1}, Case{"БВ", "БА", false, 1}}) {
        EXPECT_EQ(CompareCyrillic(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.exact), c.expected)
            << c.a << " " << c.b << " " << c.exact;
    }
}
