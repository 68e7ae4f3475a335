// One-frame exports of the graph window against its own picture: after every kind of shown result the
// EPS, SVG, PiCTeX and metafile pictures hold the edges, vertex marks and texts the window draws, and the
// bitmap holds its pixels.

#include "framework/windows/dialogs.h"
#include "framework/windows/emf_device.h"
#include "graph/algorithms/algorithm_commands.h"
#include "graph/windows/gra_win.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "windows/topic_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextItem>
#include <QXmlStreamReader>

#include <gtest/gtest.h>


namespace kest {
namespace {

// What a picture draws, by kind of element.
struct Tally {
    int segments = 0;   // straight lines (a polyline counts its pieces)
    int circles = 0;    // ellipses: the round vertex icons
    int squares = 0;    // squares of the icon's side: the square vertex icons
    int polygons = 0;   // closed polygons: arrowheads
    QStringList texts;  // every text drawn, sorted

    void sort() { texts.sort(); }
    bool operator==(const Tally &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Tally &t)
{
    return out << "segments " << t.segments << ", circles " << t.circles << ", squares " << t.squares
               << ", polygons " << t.polygons << ", texts [" << t.texts.join(QLatin1Char('|')).toStdString() << "]";
}

// A paint engine that only counts what it is asked to draw.
class TallyEngine : public QPaintEngine {
public:
    TallyEngine(Tally &tally, qreal iconSide) : QPaintEngine(QPaintEngine::AllFeatures), tally_(tally), side_(iconSide)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    // The metafile player draws every shape as a path: a curve is a round icon, an open path its
    // pieces, a closed one a square icon or an arrowhead by its corners.
    void drawPath(const QPainterPath &path) override
    {
        for (int i = 0; i < path.elementCount(); ++i)
            if (path.elementAt(i).type == QPainterPath::CurveToElement) {
                ++tally_.circles;
                return;
            }
        for (const QPolygonF &part : path.toSubpathPolygons()) {
            const bool closed = part.size() > 2 && part.isClosed();
            if (!closed)
                tally_.segments += std::max(int(part.size()) - 1, 0);
            else if (part.size() == 4)
                ++tally_.polygons;
            else if (part.size() == 5)
                countRect(part.boundingRect().width(), part.boundingRect().height());
        }
    }
    void drawLines(const QLineF *, int count) override { tally_.segments += count; }
    void drawLines(const QLine *, int count) override { tally_.segments += count; }
    void drawEllipse(const QRectF &) override { ++tally_.circles; }
    void drawEllipse(const QRect &) override { ++tally_.circles; }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            countRect(rects[i].width(), rects[i].height());
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            countRect(rects[i].width(), rects[i].height());
    }
    void drawPolygon(const QPointF *, int count, PolygonDrawMode mode) override { countPolygon(count, mode); }
    void drawPolygon(const QPoint *, int count, PolygonDrawMode mode) override { countPolygon(count, mode); }
    // Qt hands a text over in runs of one script each: a run that starts where the last one ended, on
    // its baseline, continues that text.
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        const QPointF start = painter()->transform().map(at);
        if (!tally_.texts.isEmpty() && std::abs(start.y() - textEnd_.y()) < 0.5 &&
            std::abs(start.x() - textEnd_.x()) < 0.5)
            tally_.texts.back() += item.text();
        else
            tally_.texts << item.text();
        textEnd_ = painter()->transform().map(at + QPointF(item.width(), 0));
    }

private:
    void countRect(qreal w, qreal h)
    {
        // Scaled through a transform the side keeps its proportion: a square is a square.
        const qreal x = w * painter()->transform().m11();
        const qreal y = h * painter()->transform().m22();
        if (std::abs(x - y) < 0.5 && std::abs(x - side_) < 1.5)
            ++tally_.squares;
    }
    void countPolygon(int count, PolygonDrawMode mode)
    {
        if (mode == PolylineMode)
            tally_.segments += std::max(count - 1, 0);
        else
            ++tally_.polygons;
    }
    Tally &tally_;
    qreal side_;
    QPointF textEnd_;
};

class TallyDevice : public QPaintDevice {
public:
    TallyDevice(QSize size, Tally &tally, qreal iconSide) : size_(size), engine_(tally, iconSide) {}
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable TallyEngine engine_;
};

// The window's own picture as its two layers draw it on the screen.
Tally ScreenTally(TGraWin &w)
{
    Tally t;
    {
        TallyDevice device(QSize(w.clientWidth, w.clientHeight), t, 2 * w.iconSize);
        QPainter painter(&device);
        w.PaintBackgroundLayer(painter);
        w.PaintForegroundLayer(painter, -1);
    }
    t.sort();
    return t;
}

// A metafile played back through the program's own player.
Tally PlayedTally(const QByteArray &emf, TGraWin &w)
{
    Tally t;
    {
        TallyDevice device(QSize(w.clientWidth, w.clientHeight), t, 2 * w.iconSize);
        QPainter painter(&device);
        EXPECT_TRUE(PlayEmf(painter, emf, QRectF(0, 0, w.clientWidth, w.clientHeight)));
    }
    t.sort();
    return t;
}

Tally SvgTally(const QByteArray &svg, int iconSide)
{
    Tally t;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("line")) {
            ++t.segments;
        } else if (name == QLatin1String("ellipse")) {
            ++t.circles;
        } else if (name == QLatin1String("polygon")) {
            // Three corners: an arrowhead (text backgrounds have four).
            const auto points = xml.attributes().value(QLatin1String("points")).trimmed();
            t.polygons += points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 3 ? 1 : 0;
        } else if (name == QLatin1String("rect")) {
            const int width = xml.attributes().value(QLatin1String("width")).toInt();
            const int height = xml.attributes().value(QLatin1String("height")).toInt();
            t.squares += width == height && width == iconSide ? 1 : 0;
        } else if (name == QLatin1String("text")) {
            t.texts << xml.readElementText().trimmed();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    t.sort();
    return t;
}

int Matches(const QString &text, const QString &pattern)
{
    int n = 0;
    for (auto m = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text); m.hasNext();
         m.next())
        ++n;
    return n;
}

// Texts are counted only: EPS writes them in Windows-1251, PiCTeX in its own notation.
Tally EpsTally(const QByteArray &eps)
{
    const QString text = QString::fromLatin1(eps);
    Tally t;
    t.segments = Matches(text, QStringLiteral("^newpath\\r\\n[^\\r\\n]* moveto\\r\\n[^\\r\\n]* lineto\\r\\n"
                                              "(?:[^\\r\\n]*setrgbcolor\\r\\n)?stroke"));
    t.circles = Matches(text, QStringLiteral(" 0 360 arc\\r?$"));
    for (int i = 0, n = Matches(text, QStringLiteral("\\) show\\r?$")); i < n; ++i)
        t.texts << QString();
    return t;
}

Tally TeXTally(const QByteArray &tex)
{
    const QString text = QString::fromUtf8(tex);
    Tally t;
    // A filled square is one thick rule between two changes of the line thickness.
    t.squares = Matches(text, QStringLiteral("^\\\\linethickness = [-0-9.]+cm\\r?$"));
    t.segments = Matches(text, QStringLiteral("^\\\\(plot|putrule from) ")) - t.squares;
    t.circles = Matches(text, QStringLiteral("(bullet|circ)\\$\\} at "));
    return t;
}

struct ResultCase {
    const char *name;
    // Builds the graph and shows the result through the window's commands.
    std::function<void(TGraWin &, test::ScriptedInteraction &)> show;
};

// A hexagon with the chord 0-3: vertices 0 and 3 of odd degree, a Hamiltonian cycle, weights 1..7.
void Hexagon(TGraWin &w)
{
    GraphModel &g = w.graph;
    g.ClearGraph();
    g.ClearResults(true);
    for (int v = 0; v < 6; ++v)
        g.AddVertex(v, {std::cos(v * M_PI / 3) * 3, std::sin(v * M_PI / 3) * 3});
    for (int v = 0; v < 6; ++v)
        g.SetEdge(v, (v + 1) % 6, int16_t(v + 1));
    g.SetEdge(0, 3, 7);
    g.SetLabelStyle(IconFilledCircle, TextName);
    g.options.showEdgeWeights = true;
    w.FitToWindow();
}

// The same six vertices with every pair joined, weight 1 + |i - j| * (i + j) mod 9: the tours' graph.
void Complete(TGraWin &w)
{
    Hexagon(w);
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            w.graph.SetEdge(i, j, int16_t(1 + (j - i) * (i + j) % 9));
}

ResultCase Command(const char *name, int id, const char *answer = nullptr, void (*build)(TGraWin &) = Hexagon)
{
    return {name, [id, answer, build](TGraWin &w, test::ScriptedInteraction &seam) {
                build(w);
                if (answer)
                    seam.answerDialog({{FirstEditId, QString::fromLatin1(answer)}}, IdOk);
                ASSERT_TRUE(test::FireCommand(w, id));
            }};
}

const std::vector<ResultCase> &Cases()
{
    static const std::vector<ResultCase> cases{
        Command("Hamiltonian cycle", CmdHamiltonCycle),
        Command("Hamiltonian path", CmdHamiltonPath),
        Command("orientation", CmdOrient),
        Command("nearest-neighbour tour", CmdNearestNeighbour, "B", Complete),
        Command("sorted-edge tour", CmdSortedEdges, nullptr, Complete),
        {"random tours",
         [](TGraWin &w, test::ScriptedInteraction &) {
             Complete(w);
             // The tours go on until Q.
             QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier));
             ASSERT_TRUE(test::FireCommand(w, CmdRandomTours));
         }},
        {"best tour",
         [](TGraWin &w, test::ScriptedInteraction &) {
             Complete(w);
             ASSERT_TRUE(test::FireCommand(w, CmdSortedEdges));
             ASSERT_TRUE(test::FireCommand(w, CmdBestTour));
         }},
        Command("Kruskal tree", CmdKruskal),
        Command("Prim tree", CmdPrim),
        Command("shortest-path tree", CmdDijkstra, "B"),
        Command("Euler trail", CmdEuler),
        Command("colouring", CmdColour),
        {"plain edges beside the solution",
         [](TGraWin &w, test::ScriptedInteraction &) {
             Hexagon(w);
             ASSERT_TRUE(test::FireCommand(w, CmdKruskal));
             ASSERT_TRUE(test::FireCommand(w, 764));
         }},
        {"faces of a polyhedron",
         [](TGraWin &w, test::ScriptedInteraction &) {
             ASSERT_TRUE(test::FireCommand(w, 810));
             ASSERT_TRUE(test::FireCommand(w, 831));
         }},
        {"squared rectangle",
         [](TGraWin &w, test::ScriptedInteraction &) {
             QGuiApplication::clipboard()->setText(QStringLiteral("(18,15)(7,8)(14,4)(10,1)(9)"));
             ASSERT_TRUE(test::FireCommand(w, 833));
         }},
        {"squared rectangle with the graph hidden",
         [](TGraWin &w, test::ScriptedInteraction &) {
             QGuiApplication::clipboard()->setText(QStringLiteral("(18,15)(7,8)(14,4)(10,1)(9)"));
             ASSERT_TRUE(test::FireCommand(w, 833));
             ASSERT_TRUE(test::FireCommand(w, 834));
         }},
    };
    return cases;
}

class OneFrameExportTest : public test::GraphWindowFixture<::testing::TestWithParam<std::size_t>> {
protected:
    // Runs one export of command id to name, answering its dialog (when one is shown) with one frame.
    QByteArray exportOnce(int id, const QString &name, bool dialogShown, int countEdit)
    {
        seam.answerSave(dir.filePath(name));
        if (dialogShown)
            seam.answerDialog({{countEdit, QStringLiteral("1")}}, IdOk, {{FirstCheckId, false}});
        const std::size_t dialogs = seam.dialogTemplates.size();
        EXPECT_TRUE(test::FireCommand(*w, id));
        EXPECT_EQ(seam.dialogTemplates.size(), dialogs + (dialogShown ? 1 : 0)) << name.toStdString();
        return test::ReadAll(dir.filePath(name));
    }
};

TEST_P(OneFrameExportTest, HoldsWhatTheWindowShows)
{
    const ResultCase &c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    c.show(*w, seam);
    ASSERT_TRUE(seam.failureTexts().empty()) << seam.failureTexts().front().toStdString();
    w->RedrawWhole();
    Pump();
    const Tally screen = ScreenTally(*w);
    ASSERT_GT(screen.segments + screen.squares, 0) << screen;
    const bool animated = w->graph.exportAnimationMode != 0;
    const int side = 2 * w->iconSize;

    // SVG and the played metafile: every element and text, one for one.
    const Tally svg = SvgTally(exportOnce(Cmd::ExportSVG, QStringLiteral("p.svg"), true, 213), side);
    EXPECT_EQ(svg.segments, screen.segments) << "SVG " << svg << "\nscreen " << screen;
    EXPECT_EQ(svg.circles, screen.circles) << "SVG " << svg << "\nscreen " << screen;
    EXPECT_EQ(svg.squares, screen.squares) << "SVG " << svg << "\nscreen " << screen;
    EXPECT_EQ(svg.polygons, screen.polygons) << "SVG " << svg << "\nscreen " << screen;
    EXPECT_EQ(svg.texts, screen.texts) << "SVG " << svg << "\nscreen " << screen;

    const Tally emf = PlayedTally(exportOnce(Cmd::ExportEMF, QStringLiteral("p.emf"), animated, 213), *w);
    EXPECT_EQ(emf.segments, screen.segments) << "EMF " << emf << "\nscreen " << screen;
    EXPECT_EQ(emf.circles, screen.circles) << "EMF " << emf << "\nscreen " << screen;
    EXPECT_EQ(emf.squares, screen.squares) << "EMF " << emf << "\nscreen " << screen;
    EXPECT_EQ(emf.polygons, screen.polygons) << "EMF " << emf << "\nscreen " << screen;
    EXPECT_EQ(emf.texts, screen.texts) << "EMF " << emf << "\nscreen " << screen;

    // EPS: the lines, the round icons and the number of texts.
    const Tally eps = EpsTally(exportOnce(Cmd::ExportEPS, QStringLiteral("p.eps"), animated, 213));
    EXPECT_EQ(eps.segments, screen.segments) << "EPS " << eps << "\nscreen " << screen;
    EXPECT_EQ(eps.circles, screen.circles) << "EPS " << eps << "\nscreen " << screen;
    EXPECT_EQ(eps.texts.size(), screen.texts.size()) << "EPS " << eps << "\nscreen " << screen;

    // PiCTeX: every edge the window draws is one line, or two beside a shown weight (the squares of a
    // squared rectangle are lines of their own); the icons.
    const Tally tex = TeXTally(exportOnce(Cmd::ExportTeX, QStringLiteral("p.tex"), true, 214));
    int edgeSegments = screen.segments;
    if (w->squaredRectangleMode) {
        edgeSegments = 0;
        for (int a = 0; a <= w->graph.highestIndex && !w->toggles.hideGraph; ++a)
            for (int b = a + 1; b <= w->graph.highestIndex; ++b)
                edgeSegments += w->graph.IsAdjacent(a, b) ? 1 : 0;
    }
    const int edgePieces = w->graph.options.showEdgeWeights ? 2 : 1;
    EXPECT_EQ(tex.segments, edgeSegments * edgePieces + screen.segments - edgeSegments)
        << "TeX " << tex << "\nscreen " << screen;
    EXPECT_EQ(tex.circles, screen.circles) << "TeX " << tex << "\nscreen " << screen;
    EXPECT_EQ(tex.squares, screen.squares) << "TeX " << tex << "\nscreen " << screen;

    // The bitmap: the window's own pixels.
    exportOnce(Cmd::ExportBMP, QStringLiteral("p.bmp"), animated, 213);
    const QImage written(dir.filePath(QStringLiteral("p.bmp")));
    ASSERT_FALSE(written.isNull());
    w->RedrawWhole();
    w->plotClient()->repaint();
    Pump();
    const QImage grab = w->FrontBuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == grab);
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(OneFrameExportTest, AMetafileCopyAfterAnAnimatedExportIsTheWholePicture)
{
    Cases()[0].show(*w, seam);
    ASSERT_EQ(w->graph.resultKind, ResultHamiltonianCycle);
    const QByteArray one = exportOnce(Cmd::ExportEMF, QStringLiteral("one.emf"), true, 213);
    seam.answerSave(dir.filePath(QStringLiteral("anim.emf")));
    seam.answerDialog({{213, QStringLiteral("8")}}, IdOk, {{FirstCheckId, true}});
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEMF));
    ASSERT_FALSE(test::ReadAll(dir.filePath(QStringLiteral("anim7.emf"))).isEmpty());
    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyToClipboard));
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf"));
    const Tally picture = PlayedTally(one, *w);
    EXPECT_EQ(picture, ScreenTally(*w));
    EXPECT_EQ(PlayedTally(copied, *w), picture) << PlayedTally(copied, *w) << "\n" << picture;
}

INSTANTIATE_TEST_SUITE_P(EveryResultKind, OneFrameExportTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             QString name = QString::fromLatin1(Cases()[info.param].name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
} // namespace kest
