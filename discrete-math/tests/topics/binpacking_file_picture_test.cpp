/*
 * Checks the bin packing file, the layout of the packing window and the drawing itself. A file is
 * a block of 32-bit words, beginning with capacity, code, bin width, item count and total,
 * followed by the item sizes. ReadPackData fills a plain data record, and AdoptPackData then turns
 * that record into a model and packs it where possible. For the picture, LayoutBins chooses the
 * world window, MappingOf turns it into a pixel mapping, and DrawPackView draws onto a recording
 * canvas whose operations are compared with the geometry from PackFrame.
 */
#include <gtest/gtest.h>

#include "framework/binary_io.h"
#include "framework/string_table.h"
#include "topics/binpacking/bpa_file.h"
#include "topics/binpacking/pack_picture.h"

#include <QBuffer>

#include <cmath>

using namespace kest;

namespace {

QByteArray Block(std::vector<int32_t> words, const std::vector<int32_t> &sizes)
{
    // Words that are not given become zero, so a test lists only the leading ones.
    words.resize(PackBlockWords, 0);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    ByteWriter w(b);
    for (int32_t x : words)
        w.i32(x);
    for (int32_t s : sizes)
        w.i32(s);
    return bytes;
}

int Read(QByteArray bytes, TPackFileData &out)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    return ReadPackData(b, out);
}

// Sets the items without packing them; a test that wants bins calls Pack itself.
TPackModel Model(std::vector<int32_t> sizes, int32_t capacity = 10)
{
    TPackModel m;
    m.capacity = capacity;
    SetItems(m, std::move(sizes));
    return m;
}

}  // namespace

TEST(BinPackingFile, GoldenBytesAndRoundTrip)
{
    TPackModel m = Model({6, 5, 5, 4});
    m.code = 21;
    m.binWidth = 7;
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WritePackData(b, m));
    }
    // The fifth word is the sum of the sizes, 6 + 5 + 5 + 4 = 20.
    EXPECT_EQ(bytes, Block({10, 21, 7, 4, 20}, {6, 5, 5, 4}));

    TPackFileData data;
    ASSERT_EQ(Read(bytes, data), 0);
    TPackModel back;
    ASSERT_EQ(AdoptPackData(back, data), 0);
    EXPECT_EQ(back.current, m.current);
    EXPECT_EQ(back.original, m.current);
    EXPECT_EQ(back.capacity, 10);
    EXPECT_EQ(back.code, 21);
    EXPECT_EQ(back.binWidth, 7);
    EXPECT_EQ(back.total, 20);
    EXPECT_EQ(back.view, PackView::Bins);
    // The number of bins is not in the words above, so this checks that adopting the data also
    // packs them.
    EXPECT_EQ(back.binsUsed(), 3);
    // The list restored after a shuffle is the file's.
    ShuffleItems(back);
    RestoreItems(back);
    EXPECT_EQ(back.current, m.current);
}

TEST(BinPackingFile, HostileFilesAreRefused)
{
    const std::vector<int32_t> good{10, 1, 6, 3, 9};
    const std::vector<int32_t> sizes{2, 3, 4};
    struct Damage {
        int word;
        int32_t value;
    };
    // Codes combine an order, in tens, with a rule from 0 to 5, so 7 fails on the rule and 37 on
    // the order. A count of 4 promises one item more than the file holds, and 2147483647 must be
    // refused without trying to read that many.
    for (const Damage d : {Damage{0, 0}, Damage{0, 1}, Damage{0, 40000}, Damage{1, 7}, Damage{1, 37}, Damage{1, -1},
                           Damage{2, 0}, Damage{3, 0}, Damage{3, -1}, Damage{3, 4}, Damage{3, 2147483647}}) {
        std::vector<int32_t> words = good;
        words[std::size_t(d.word)] = d.value;
        TPackFileData data;
        // A marker: a refused file must leave both the capacity and the empty size list as they
        // were.
        data.capacity = 77;
        EXPECT_EQ(Read(Block(words, sizes), data), FailureCannotOpen) << d.word << " " << d.value;
        EXPECT_EQ(data.capacity, 77);
        EXPECT_TRUE(data.sizes.empty());
    }
    TPackFileData data;
    EXPECT_EQ(Read(Block(good, {2, 0, 4}), data), FailureCannotOpen);
    EXPECT_EQ(Read(Block(good, {2, 32768, 4}), data), FailureCannotOpen);
    const QByteArray whole = Block(good, sizes);
    // Steps of 3 also cut in the middle of a word, not just between words.
    for (qsizetype cut = 0; cut < whole.size(); cut += 3)
        EXPECT_EQ(Read(whole.left(cut), data), FailureCannotOpen) << cut;
    EXPECT_EQ(Read(whole, data), 0);
}

// Each limit the reader checks: the value at the limit opens, the one past it is refused.
TEST(BinPackingFile, EachLimitOpensAtTheEdgeAndRefusesPastIt)
{
    struct Row {
        const char *what;
        std::vector<int32_t> words;
        std::vector<int32_t> sizes;
        bool opens;
    };
    // Most rows leave the total at 0 although the sizes add up to more, and they still open, so a
    // wrong total is no reason to refuse. The capacity 1 row uses items of size 1, so that the
    // capacity is the only value past its limit. An item as large as the capacity is accepted by
    // the reader. A count above 2500 has no refusing row here because such a list is shortened, as
    // the next test shows.
    const Row rows[] = {
        {"capacity 2", {2, 1, 6, 3, 0}, {1, 2, 1}, true},
        {"capacity 1", {1, 1, 6, 3, 0}, {1, 1, 1}, false},
        {"capacity 32767", {MaxPackSize, 1, 6, 3, 0}, {1, 2, 1}, true},
        {"capacity 32768", {MaxPackSize + 1, 1, 6, 3, 0}, {1, 2, 1}, false},
        {"code 0", {10, 0, 6, 3, 0}, {2, 3, 4}, true},
        {"code -1", {10, -1, 6, 3, 0}, {2, 3, 4}, false},
        {"code 5 (the last rule)", {10, FitRuleCount - 1, 6, 3, 0}, {2, 3, 4}, true},
        {"code 6", {10, FitRuleCount, 6, 3, 0}, {2, 3, 4}, false},
        {"code 25 (the last code)", {10, OrderIncreasing + FitRuleCount - 1, 6, 3, 0}, {2, 3, 4}, true},
        {"code 26", {10, OrderIncreasing + FitRuleCount, 6, 3, 0}, {2, 3, 4}, false},
        {"bin width 1", {10, 1, 1, 3, 0}, {2, 3, 4}, true},
        {"bin width 0", {10, 1, 0, 3, 0}, {2, 3, 4}, false},
        {"one item", {10, 1, 6, 1, 0}, {2}, true},
        {"no item", {10, 1, 6, 0, 0}, {}, false},
        {"item size 1", {10, 1, 6, 3, 0}, {1, 3, 4}, true},
        {"item size 0", {10, 1, 6, 3, 0}, {0, 3, 4}, false},
        {"item size 32767", {MaxPackSize, 1, 6, 3, 0}, {2, MaxPackSize, 4}, true},
        {"item size 32768", {MaxPackSize, 1, 6, 3, 0}, {2, MaxPackSize + 1, 4}, false},
        {"2500 items", {10, 1, 6, MaxPackItems, 0}, std::vector<int32_t>(MaxPackItems, 3), true},
    };
    for (const Row &r : rows) {
        TPackFileData data;
        data.capacity = 77;
        EXPECT_EQ(Read(Block(r.words, r.sizes), data), r.opens ? 0 : FailureCannotOpen) << r.what;
        EXPECT_EQ(data.capacity, r.opens ? r.words[0] : 77) << r.what;
        EXPECT_EQ(data.sizes.size(), r.opens ? r.sizes.size() : 0u) << r.what;
    }
}

TEST(BinPackingFile, LongListsKeepTheFirst2500AndStopAtTheNotes)
{
    // The reader has to consume all 2600 sizes while keeping 2500. If it stopped at the last one
    // kept, the notes would begin 100 * 4 = 400 bytes too early.
    std::vector<int32_t> sizes(2600);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = int32_t(i % 9 + 1);
    QByteArray bytes = Block({10, 0, 6, 2600, 0}, sizes);
    bytes += "NOTES";
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    TPackFileData data;
    ASSERT_EQ(ReadPackData(b, data), 0);
    EXPECT_EQ(data.sizes.size(), std::size_t(MaxPackItems));
    EXPECT_EQ(b.readAll(), QByteArray("NOTES"));
}

TEST(BinPackingFile, AnItemAsLargeAsTheCapacityOpensUnpacked)
{
    TPackFileData data;
    ASSERT_EQ(Read(Block({10, 1, 6, 3, 0}, {3, 10, 2}), data), 0);
    TPackModel m;
    ASSERT_EQ(AdoptPackData(m, data), 0);
    // An item of 10 in a capacity of 10 cannot be packed here, so the model stays on the item view
    // with no last bin. The total is summed from the sizes, 3 + 10 + 2, since the file says 0.
    EXPECT_EQ(m.view, PackView::Items);
    EXPECT_EQ(m.lastBin, -1);
    EXPECT_EQ(m.total, 15);
}

// --------------------------------------------------------------------------- layout and drawing

namespace {

const TPackMeasures Measures{30, 12};

// The client size, the view window and UpdateMapping have to come in this order before a
// coordinate is converted.
ViewMapping MappingOf(const TPackLayout &l, int32_t W = 800, int32_t H = 400)
{
    ViewMapping v;
    v.SetClient(W, H);
    v.SetViewWindow(l.centreX, l.centreY, l.halfWidth, l.halfHeight, true);
    v.UpdateMapping();
    return v;
}

}  // namespace

TEST(BinPackingLayout, TwentyItemsFillTheWindow)
{
    const TPackLayout l = LayoutBins(20, 10, 800, 400, 6, Measures);
    EXPECT_FALSE(l.doesNotFit);
    const ViewMapping v = MappingOf(l);
    // Twenty columns stretch over about 755 pixels, some 38 each, instead of keeping the requested
    // width of 6. Device y grows downwards, so the bottom margin is measured from 400.
    EXPECT_NEAR(double(v.WorldXToDevice(0)), 30, 1);
    EXPECT_NEAR(double(v.WorldXToDevice(20)), 785, 1);
    EXPECT_NEAR(double(400 - v.WorldYToDevice(0)), 19, 1);
    EXPECT_NEAR(double(v.WorldYToDevice(10)), 9, 1);
}

TEST(BinPackingLayout, WideListsMoveByHalfAWindowOnTheColumnGrid)
{
    const TPackLayout l = LayoutBins(2500, 10, 800, 400, 6, Measures);
    ASSERT_TRUE(l.doesNotFit);
    // At 6 pixels per column, half the window is 400 / 6 = 66.67 columns. With world 0 at pixel 30
    // the leftmost centre is (400 - 30) / 6 = 61.67.
    EXPECT_NEAR(double(l.cmin), 61.67, 0.01);
    EXPECT_NEAR(double(l.cmax), 2436.83, 0.01);
    long double centre = l.centreX;
    int moves = 0;
    // The cap on the moves keeps a centre that stops advancing from looping for ever. From cmin,
    // 35 steps of 66 reach 2371.67 and the 36th is cut off at cmax.
    while (centre < l.cmax && moves < 100) {
        const long double next = MovedCentre(centre, l.halfWidth, 0.5L, l, 6);
        // The final move is clamped to cmax, so the step and grid checks apply only before it.
        if (next < l.cmax) {
            EXPECT_NEAR(double(next - centre), 66, 1e-9);
            // Unlike fmod, remainder gives a value near 0 when the distance falls slightly short
            // of a multiple of 6.
            EXPECT_NEAR(std::remainder(double(next - l.cmin), 6.0), 0, 1e-9);
        }
        centre = next;
        ++moves;
    }
    EXPECT_EQ(centre, l.cmax);
    EXPECT_EQ(MovedCentre(centre, l.halfWidth, 0.5L, l, 6), l.cmax);
    EXPECT_EQ(MovedCentre(l.cmin, l.halfWidth, -0.5L, l, 6), l.cmin);
}

TEST(BinPackingPicture, BinsFilledSeparatedAndFramed)
{
    TPackModel m = Model({6, 5, 5, 4});
    // Code 0 does not go back to an earlier bin: the 4 would fit beside the 6, but it opens a
    // third bin, which makes the bins 6, 5 + 5 and 4.
    m.code = 0;
    Pack(m);
    const ViewMapping v = MappingOf(LayoutBins(m.binsUsed(), 10, 800, 400, 6, Measures));
    TRecordingPackCanvas out;
    DrawPackView(m, v, Measures, out);
    const TPackFrame f = PackFrame(m, v, Measures);
    ASSERT_EQ(f.shown, 3);
    const int32_t H = f.heightPx();
    const auto fills = out.of(TRecordingPackCanvas::Op::Fill);
    ASSERT_EQ(fills.size(), 4u);
    // The first fill paints all three bins as empty up to the capacity; the filled part of each
    // bin is then drawn over it, standing on the base line.
    EXPECT_EQ(fills[0].colour, PackEmptyItem);
    EXPECT_EQ(fills[0].h, H);
    EXPECT_EQ(fills[0].w, 3 * f.p);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fills[std::size_t(k + 1)].colour, PackFilledItem);
        // Uses the same integer arithmetic as the expected pixels, multiplying before dividing, so
        // the heights can be compared exactly.
        EXPECT_EQ(fills[std::size_t(k + 1)].h, (10 - m.bins[std::size_t(k)].room) * H / 10);
        EXPECT_EQ(fills[std::size_t(k + 1)].y + fills[std::size_t(k + 1)].h, f.yBase);
    }
    const auto lines = out.of(TRecordingPackCanvas::Op::Line);
    // Two separators, one line per item (4), the four sides of the frame.
    ASSERT_EQ(lines.size(), 2u + 4u + 4u);
    for (const auto &c : lines) {
        EXPECT_EQ(c.colour, PackLinePalette);
        EXPECT_EQ(c.width, PackLineWidth);
    }
    // Lines come bin by bin, with a separator before each bin but the first: the 6, separator, 5,
    // 5 + 5, separator, 4, and then the frame.
    EXPECT_EQ(lines[0].x, f.x0);   // the first bin's items: 6 at height 6
    EXPECT_EQ(lines[0].y, f.yBase - 6 * H / 10);
    EXPECT_EQ(lines[1].x, f.x0 + f.p);   // separator of the second bin
    EXPECT_EQ(lines[1].y, f.yCap);
    EXPECT_EQ(lines[3].y, f.yCap);   // 5 + 5: a full bin's line at the top
    const auto texts = out.of(TRecordingPackCanvas::Op::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QString::fromUtf8("контейнеры: 3"));
    EXPECT_EQ(texts[1].text, QStringLiteral("10"));
    EXPECT_EQ(texts[1].y, f.yCap);
    EXPECT_EQ(texts[1].hAlign, -1);
}

TEST(BinPackingPicture, HiddenColumnsShowMarkersAndTeXOutlines)
{
    // The model is not packed, so the first drawings show items, one per column, 2500 columns of 6
    // pixels in a window 800 wide.
    TPackModel m = Model(std::vector<int32_t>(2500, 4));
    const TPackLayout l = LayoutBins(m.count(), 10, 800, 400, 6, Measures);
    ViewMapping v = MappingOf(l);
    TRecordingPackCanvas out;
    DrawPackView(m, v, Measures, out);
    auto texts = out.of(TRecordingPackCanvas::Op::Text);
    // The texts are the caption, the capacity and one marker on the right, where columns are
    // hidden; nothing is hidden on the left yet.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QString::fromUtf8("предметы: 2500"));
    EXPECT_EQ(texts[1].text, QStringLiteral("..."));
    EXPECT_EQ(texts[1].x, 800 - 5);
    const auto fills = out.of(TRecordingPackCanvas::Op::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].h, 4 * PackFrame(m, v, Measures).heightPx() / 10);
    EXPECT_EQ(out.of(TRecordingPackCanvas::Op::Line).size(), 1u);   // the base line of the screen

    // Moved right: markers on both sides.
    const long double centre = MovedCentre(l.centreX, l.halfWidth, 0.5L, l, 6);
    v.SetViewWindow(centre, l.centreY, l.halfWidth, l.halfHeight, true);
    v.UpdateMapping();
    TRecordingPackCanvas moved;
    DrawPackView(m, v, Measures, moved);
    EXPECT_EQ(moved.of(TRecordingPackCanvas::Op::Text).size(), 4u);
    // The centre moves from 61.67 by 66 columns, which puts the left edge near column 61.
    EXPECT_GT(PackFrame(m, v, Measures).first, 60);

    // PiCTeX: outlines and shading, nothing filled, no base line.
    m.code = 1;
    // The code must be set before packing. At most two items of 4 fit into 10, so there are at
    // least 1250 bins and the list still overflows the window.
    Pack(m);
    const ViewMapping bins = MappingOf(LayoutBins(m.binsUsed(), 10, 800, 400, 6, Measures));
    TRecordingPackCanvas tex(TPackCanvas::Kind::TeX);
    DrawPackView(m, bins, Measures, tex);
    EXPECT_TRUE(tex.of(TRecordingPackCanvas::Op::Fill).empty());
    // Each shaded part has its own outline, and one outline more is drawn besides.
    EXPECT_EQ(tex.of(TRecordingPackCanvas::Op::Outline).size(), 1 + tex.of(TRecordingPackCanvas::Op::Shade).size());
    EXPECT_FALSE(tex.of(TRecordingPackCanvas::Op::Shade).empty());
}
