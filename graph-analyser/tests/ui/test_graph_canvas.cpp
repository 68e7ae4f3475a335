// Pixels of the graph canvas: a full drawing against the painter as it was written before (kept in
// former_graph_painter.h), and a drawing of only what changed against a full one, on seeded graphs
// of every kind: oriented or not, weighted or not, bent arcs, styled pens and brushes, text labels,
// map mode with a background picture, selected and active vertices, answer marks and colourings.
// Each drawing is made on one thread, and on several with the picture cut into as many bands as
// there are threads (or tile rows, when only tiles are drawn).

#include "support/widget_harness.h"
#include "ui/former_graph_painter.h"

#include "model/graph_document.h"
#include "ui/graph_painter.h"

#include <QPainter>

#include <random>

namespace tavmap::testing {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 320;

// What a seeded graph has.
struct Kind {
    bool oriented = true;
    bool weighted = true;
    bool labels = false;
    bool map = false;
    bool marks = false;
    bool styled = false;
};

const Kind kKinds[] = {
    {true, true, false, false, false, false},  {false, false, false, false, false, false},
    {true, false, true, false, true, false},   {false, true, true, true, false, false},
    {true, true, true, true, true, true},      {false, true, false, false, true, true},
};

// A picture with a few colours and lines, smaller than the canvas, as a map.
QImage MapPicture(std::mt19937 &rng)
{
    QImage map(kWidth - 60, kHeight - 40, QImage::Format_RGB32);
    map.fill(qRgb(220, 235, 210));
    QPainter painter(&map);
    std::uniform_int_distribution<int> x(0, map.width()), y(0, map.height());
    for (int k = 0; k < 12; ++k) {
        painter.setPen(QPen(QColor::fromRgb(rng() & 0xFFFFFF), 1 + k % 4));
        painter.drawLine(x(rng), y(rng), x(rng), y(rng));
    }
    return map;
}

class SeededGraph {
public:
    // `vertices`: 0 for 2..12 at random; `joined`: the share of the pairs joined.
    SeededGraph(unsigned seed, const Kind &kind, int vertices = 0, double joined = 0.45) : rng_(seed), kind_(kind)
    {
        doc.NewGraph(kind.oriented, kind.weighted);
        if (kind.styled)
            Style();
        std::uniform_int_distribution<int> count(2, 12);
        std::uniform_int_distribution<int> x(0, kWidth + 40), y(0, kHeight + 40);
        const int n = vertices > 0 ? vertices : count(rng_);
        for (int v = 1; v <= n; ++v)
            doc.AddVertex(x(rng_), y(rng_), QString(), doc.FindFreeTitleSlot(), doc.SizeGraf);
        std::bernoulli_distribution arc(joined);
        std::uniform_int_distribution<int> weight(-20, 999);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && (kind.oriented || i < j) && arc(rng_))
                    doc.AddArc(i, j, false, weight(rng_));
        std::bernoulli_distribution bent(0.4);
        std::uniform_int_distribution<int> offset(-90, 90);
        ForEachArc([&](int i, int j) {
            if (bent(rng_)) {
                doc.Arc(i, j).LabelX += offset(rng_);
                doc.Arc(i, j).LabelY += offset(rng_);
            }
        });
        if (kind.labels) {
            const QString texts[] = {QStringLiteral("Москва"), QStringLiteral("river"), QStringLiteral("Ёж й"),
                                     QStringLiteral("jgq|[]")};
            for (const QString &text : texts)
                doc.AddLabel(text, x(rng_) - 30, y(rng_) - 30);
            doc.Labels[2].Selected = 1;
        }
        if (kind.map) {
            doc.BackgroundFile = QStringLiteral("map.jpg");
            background = MapPicture(rng_);
        }
        if (kind.marks)
            Mark();
    }

    template <class F>
    void ForEachArc(F f)
    {
        for (int i = 1; i <= doc.VertexCount; ++i)
            for (int j : std::vector<int>(doc.AdjList.row(i).begin(), doc.AdjList.row(i).end()))
                f(i, j);
    }

    // Selected arcs with and without path arrows, a selected (active) vertex.
    void Mark()
    {
        std::bernoulli_distribution pick(0.3);
        ForEachArc([&](int i, int j) {
            if (pick(rng_)) {
                doc.Arc(i, j).Selected = 1;
                doc.Arc(i, j).ArrowMode = pick(rng_) ? 1 : 0;
            }
        });
        std::uniform_int_distribution<int> vertex(1, doc.VertexCount);
        doc.Vertices[vertex(rng_)].Selected = 1;
    }

    // Pens of every style and width, pattern brushes, fonts with style bits.
    void Style()
    {
        std::uniform_int_distribution<int> colour(0, 0xFFFFFF), width(1, 4), pen(0, 5), brush(0, 7), size(7, 15),
            bits(0, 15);
        for (TDuga *arc : {&doc.NormalArcStyle, &doc.ActiveArcStyle}) {
            arc->PenColor = colour(rng_);
            arc->FontColor = colour(rng_);
            arc->PenWidth = width(rng_);
            arc->PenStyle = std::uint8_t(pen(rng_));
        }
        for (TGrafPoint *point : {&doc.NormalPointStyle, &doc.ActivePointStyle}) {
            point->PenColor = colour(rng_);
            point->BrushColor = colour(rng_);
            point->FontColor = colour(rng_);
            point->PenWidth = width(rng_);
            point->BrushStyle = std::uint8_t(brush(rng_));
        }
        for (TTitle *font : {&doc.NormalLabelStyle, &doc.ActiveLabelStyle}) {
            font->Size = size(rng_);
            font->Style = std::uint8_t(bits(rng_));
            font->Color = colour(rng_);
            font->BackColor = colour(rng_);
        }
    }

    // One change of the kinds an edit or an algorithm run makes.
    void Change()
    {
        std::uniform_int_distribution<int> what(0, 7);
        std::uniform_int_distribution<int> vertex(1, doc.VertexCount);
        std::uniform_int_distribution<int> step(-60, 60);
        switch (what(rng_)) {
        case 0: // an algorithm's marks
            doc.ClearMarks();
            Mark();
            break;
        case 1: { // a vertex moved with its arcs
            TVertexRec &v = doc.Vertices[vertex(rng_)];
            v.X = std::max(0, v.X + step(rng_));
            v.Y = std::max(0, v.Y + step(rng_));
            break;
        }
        case 2: // a weight
            ForEachArc([&](int i, int j) {
                if (i == 1)
                    doc.Arc(i, j).Weight = step(rng_);
            });
            break;
        case 3: // a bend
            ForEachArc([&](int i, int j) {
                if (j == doc.VertexCount)
                    doc.Arc(i, j).LabelY += step(rng_);
            });
            break;
        case 4: // the selection moves
            doc.ClearMarks();
            doc.Vertices[vertex(rng_)].Selected = 1;
            break;
        case 5: { // an arc added
            const int i = vertex(rng_), j = vertex(rng_);
            doc.AddArc(i, j, false, step(rng_));
            break;
        }
        case 6: { // an arc deleted
            const int i = vertex(rng_);
            if (!doc.AdjList.row(i).empty())
                doc.DeleteArc(i, doc.AdjList.row(i)[0]);
            break;
        }
        default: // nothing
            break;
        }
    }

    FakeUiServices ui;
    FontLabelMeasurer measurer;
    TAllGraf doc{DocumentServices{nullptr, &ui, nullptr, &measurer, nullptr}};
    QImage background;

private:
    std::mt19937 rng_;
    Kind kind_;
};

QImage Blank(QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(kWidth, kHeight, format);
    picture.fill(qRgb(1, 2, 3));
    return picture;
}

QImage FormerPicture(SeededGraph &g, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture = Blank(format);
    former::Render(g.doc, g.background, picture);
    return picture;
}

// The first differing pixel, for the failure message.
::testing::AssertionResult SamePixels(const QImage &expected, const QImage &actual)
{
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return ::testing::AssertionFailure()
                    << "pixel (" << x << ", " << y << "): expected " << std::hex << expected.pixel(x, y) << ", got "
                    << actual.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// How a canvas shares its drawing out: threads, and the curve a band takes on (1: a band per thread).
struct Sharing {
    int threads;
    size_t curvePerBand;
};

void PrintTo(const Sharing &sharing, std::ostream *out)
{
    *out << sharing.threads << " threads, " << sharing.curvePerBand << " per band";
}

class GraphCanvasTest : public ::testing::TestWithParam<Sharing> {
protected:
    std::unique_ptr<GraphCanvas> MakeCanvas() const
    {
        return std::make_unique<GraphCanvas>(GetParam().threads, GetParam().curvePerBand);
    }
};

INSTANTIATE_TEST_SUITE_P(Threads, GraphCanvasTest,
                         ::testing::Values(Sharing{1, 0}, Sharing{3, 1}, Sharing{0, 1}, Sharing{0, 0}));

TEST_P(GraphCanvasTest, FullDrawingIsThePictureOfTheFormerPainter)
{
    for (unsigned seed = 1; seed <= 180; ++seed) {
        // Drawing moves vertices beyond the limits: each painter draws its own copy.
        SeededGraph g(seed, kKinds[seed % std::size(kKinds)]), same(seed, kKinds[seed % std::size(kKinds)]);
        const QImage expected = FormerPicture(g);
        QImage picture = Blank();
        GraphPainter(same.doc, same.background).Render(picture, MakeCanvas().get());
        ASSERT_TRUE(SamePixels(expected, picture)) << "seed " << seed;
    }
}

TEST_P(GraphCanvasTest, PicturesOfOtherFormatsAreTheFormerPainters)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SeededGraph g(seed, kKinds[seed % std::size(kKinds)]), same(seed, kKinds[seed % std::size(kKinds)]);
        const QImage expected = FormerPicture(g, QImage::Format_ARGB32_Premultiplied);
        QImage picture = Blank(QImage::Format_ARGB32_Premultiplied);
        GraphPainter(same.doc, same.background).Render(picture, MakeCanvas().get());
        ASSERT_TRUE(SamePixels(expected, picture)) << "seed " << seed;
    }
}

// Graphs of 40 vertices with most pairs joined: curves enough for the canvas's own choice of bands,
// and arcs enough for the tracing to be shared out.
TEST_P(GraphCanvasTest, DenseGraphsAreThePicturesOfTheFormerPainter)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Kind &kind = kKinds[seed % std::size(kKinds)];
        SeededGraph g(seed, kind, 40, 0.8), same(seed, kind, 40, 0.8);
        const QImage expected = FormerPicture(g);
        QImage picture = Blank();
        const auto canvas = MakeCanvas();
        GraphPainter(same.doc, same.background).Render(picture, canvas.get());
        ASSERT_TRUE(SamePixels(expected, picture)) << "seed " << seed;
        for (int step = 0; step < 3; ++step) {
            g.Change();
            same.Change();
            GraphPainter(same.doc, same.background).Render(picture, canvas.get());
            ASSERT_TRUE(SamePixels(FormerPicture(g), picture)) << "seed " << seed << " step " << step;
        }
    }
}

// A canvas drawing its picture into another one of a new size keeps the traced curves: the
// picture is still the former painter's.
TEST_P(GraphCanvasTest, ANewPictureSizeGivesTheFormerPicture)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SeededGraph g(seed, kKinds[seed % std::size(kKinds)]), same(seed, kKinds[seed % std::size(kKinds)]);
        const auto canvas = MakeCanvas();
        QImage picture = Blank();
        // Both documents see every size, as drawing moves vertices beyond the limits.
        FormerPicture(g);
        GraphPainter(same.doc, same.background).Render(picture, canvas.get());
        for (const QSize size : {QSize(kWidth - 90, kHeight - 50), QSize(kWidth + 30, kHeight + 70)}) {
            QImage expected(size, QImage::Format_RGB32), resized(size, QImage::Format_RGB32);
            former::Render(g.doc, g.background, expected);
            GraphPainter(same.doc, same.background).Render(resized, canvas.get());
            ASSERT_TRUE(SamePixels(expected, resized)) << "seed " << seed << ", " << size.width() << " px";
        }
    }
}

TEST_P(GraphCanvasTest, DrawingOnlyWhatChangedGivesTheFullPicture)
{
    int tilePasses = 0, untouched = 0;
    for (unsigned seed = 1; seed <= 90; ++seed) {
        // The same changes to two copies: one drawn step by step, the other drawn whole every time.
        SeededGraph g(seed, kKinds[seed % std::size(kKinds)]), whole(seed, kKinds[seed % std::size(kKinds)]);
        const auto owned = MakeCanvas();
        GraphCanvas &canvas = *owned;
        QImage picture = Blank();
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
        FormerPicture(whole);
        for (int step = 0; step < 4; ++step) {
            g.Change();
            whole.Change();
            GraphPainter(g.doc, g.background).Render(picture, &canvas);
            tilePasses += canvas.LastPass() == GraphCanvas::Pass::Tiles;
            untouched += canvas.LastPass() == GraphCanvas::Pass::Nothing;
            ASSERT_TRUE(SamePixels(FormerPicture(whole), picture)) << "seed " << seed << " step " << step;
        }
    }
    EXPECT_GT(tilePasses, 80) << "the changes are drawn by tiles";
    EXPECT_GT(untouched, 20) << "an unchanged graph is not drawn again";
}

TEST_P(GraphCanvasTest, AnArcDeletedOrAddedIsDrawnByTiles)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeededGraph g(seed, kKinds[0]), whole(seed, kKinds[0]);
        int tail = 1;
        while (tail < g.doc.VertexCount && g.doc.AdjList.row(tail).size() < 2)
            ++tail;
        if (g.doc.AdjList.row(tail).size() < 2)
            continue;
        const int head = g.doc.AdjList.row(tail)[1];
        const auto owned = MakeCanvas();
        GraphCanvas &canvas = *owned;
        QImage picture = Blank();
        for (int k = 0; k < 2; ++k) // the second drawing after the vertex limit
            GraphPainter(g.doc, g.background).Render(picture, &canvas);
        FormerPicture(whole);
        for (SeededGraph *graph : {&g, &whole})
            graph->doc.DeleteArc(tail, head);
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
        EXPECT_NE(canvas.LastPass(), GraphCanvas::Pass::Full) << "seed " << seed;
        ASSERT_TRUE(SamePixels(FormerPicture(whole), picture)) << "seed " << seed << ", deleted";
        for (SeededGraph *graph : {&g, &whole})
            graph->doc.AddArc(tail, head, false, 77);
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
        EXPECT_NE(canvas.LastPass(), GraphCanvas::Pass::Full) << "seed " << seed;
        ASSERT_TRUE(SamePixels(FormerPicture(whole), picture)) << "seed " << seed << ", added";
    }
}

// An algorithm's own picture (captions in place of weights, some arcs active, fills) over the
// graph's picture, and back.
TEST_P(GraphCanvasTest, OwnPictureOverTheGraphIsTheFormerOwnPicture)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SeededGraph g(seed, kKinds[seed % std::size(kKinds)]), whole(seed, kKinds[seed % std::size(kKinds)]);
        std::mt19937 rng(seed);
        OwnPicture own;
        std::vector<std::tuple<int, int, QString, bool>> formerArcs;
        g.ForEachArc([&](int i, int j) {
            const bool active = rng() % 3 == 0;
            const QString caption = rng() % 2 ? QStringLiteral("%1/%2").arg(rng() % 9).arg(rng() % 30) : QString();
            own.arcs.push_back({i, j, caption, active});
            formerArcs.emplace_back(i, j, caption, active);
        });
        own.fills.assign(size_t(g.doc.VertexCount) + 1, std::nullopt);
        for (int v = 1; v <= g.doc.VertexCount; ++v)
            if (rng() % 2)
                own.fills[size_t(v)] = int(rng() % 0xFFFFFF);
        const auto owned = MakeCanvas();
        GraphCanvas &canvas = *owned;
        QImage picture = Blank();
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
        canvas.Draw(DescribeOwnPicture(g.doc, own, kWidth, kHeight), g.background, picture);
        QImage expected = FormerPicture(whole);
        former::RenderOwn(whole.doc, whole.background, expected, formerArcs, own.fills);
        ASSERT_TRUE(SamePixels(expected, picture)) << "seed " << seed;
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
        ASSERT_TRUE(SamePixels(FormerPicture(whole), picture)) << "seed " << seed << ", back to the graph";
    }
}

TEST_P(GraphCanvasTest, PictureDrawnOverElsewhereIsDrawnWhole)
{
    SeededGraph g(7, kKinds[4]);
    const auto owned = MakeCanvas();
    GraphCanvas &canvas = *owned;
    QImage picture = Blank();
    // The first drawing moves the vertices beyond the limits, and so the arcs the next one draws.
    for (int k = 0; k < 3; ++k)
        GraphPainter(g.doc, g.background).Render(picture, &canvas);
    EXPECT_EQ(canvas.LastPass(), GraphCanvas::Pass::Nothing);
    {
        QPainter painter(&picture);
        painter.fillRect(10, 10, 200, 100, Qt::red);
    }
    GraphPainter(g.doc, g.background).Render(picture, &canvas);
    EXPECT_EQ(canvas.LastPass(), GraphCanvas::Pass::Full);
    EXPECT_TRUE(SamePixels(FormerPicture(g), picture));

    // Another background picture, or the same one in a new copy, is drawn whole as well.
    g.doc.BackgroundFile = QStringLiteral("map.jpg");
    g.background = QImage(50, 50, QImage::Format_RGB32);
    g.background.fill(Qt::green);
    GraphPainter(g.doc, g.background).Render(picture, &canvas);
    EXPECT_EQ(canvas.LastPass(), GraphCanvas::Pass::Full);
    g.background.fill(Qt::blue);
    GraphPainter(g.doc, g.background).Render(picture, &canvas);
    EXPECT_EQ(canvas.LastPass(), GraphCanvas::Pass::Full);
    EXPECT_TRUE(SamePixels(FormerPicture(g), picture));
}

} // namespace
} // namespace tavmap::testing
