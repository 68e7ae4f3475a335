#pragma once
// The picture of a graph: edges with arrow heads, edge weights, vertex icons and labels, vertex values,
// the highlighted result edges and the result text. One routine serves the screen, the printer, the
// bitmap and metafile output and the PiCTeX, EPS and SVG exports: it emits every element to a graph
// output, which hands lines, arrow heads and texts to the plot output of the device or of the active
// export writer and draws the vertex icons itself. The window supplies the colours, fonts and view.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include "framework/view_mapping.h"
#include "framework/windows/plot_output.h"
#include "graph/graph_model.h"

class QPainter;

namespace kest {

class BouwkampCode;

// Colour items of a graph window.
enum GraphColourItem {
    ColourBackground = 0,
    ColourIcons = 2,
    ColourAxes = 3,
    ColourLabels = 4,
    ColourWeights = 5,
    ColourEdges = 6,
    ColourResultText = 7,
    ColourCoordinates = 8,
    ColourResultEdges = 9,
    ColourHighlight = 10,
    ColourSquares = 11,
    ColourSquareNumbers = 12,
};

// Font slots of a graph window.
enum GraphFontSlot {
    FontVertexNames = 0,
    FontAxisScale = 1,
    FontWeights = 2,
    FontNameSuffixes = 3,
    FontTextWindow = 4,
    FontAxisNames = 5,
    FontTable = 6,
    FontResultText = 7,
    FontCoordinates = 8,
    FontSquareNumbers = 9,
};

// Whether a change of the font in slot redraws the picture: the names, weights and result text always,
// the square numbers in squared-rectangle mode, the axis fonts while the axes are shown.
bool FontChangeRedraws(int slot, bool squaredRectangleMode, bool axesShown);

enum class GraphOutputFormat { Device, TeX, EPS, SVG };
enum class IconShape { Circle, Square };

// Where a graph picture goes. Lines, arrow heads and texts go to the plot output (the device's or the
// export writer's); icons, label backgrounds and the PiCTeX marks are the graph's own elements.
class TGraphOutput {
public:
    virtual ~TGraphOutput() = default;
    virtual GraphOutputFormat Format() const = 0;
    virtual TPlotOutput &Plot() = 0;
    // A vertex icon or an edge handle at device centre c with half size r: outline pen, fill (none:
    // hollow). Drawn by the device, EPS and SVG outputs.
    virtual void Icon(IconShape shape, TRealPoint world, QPoint c, int r, const TPlotPen &pen,
                      std::optional<QColor> fill) = 0;
    // The background rectangle behind a label (EPS and SVG).
    virtual void LabelBox(const QRect &rect, const QColor &colour) = 0;
    // PiCTeX elements: a point mark (open or filled, of a size) at the mapped coordinates "x y"; a
    // filled square of half side h world units; a line and an arrow head; the plot symbol; one body
    // line built of numbers and vertex names only.
    virtual void TeXPointMark(bool open, int size, const QString &coordinates) = 0;
    virtual void TeXFilledSquare(TRealPoint centre, long double halfSide) = 0;
    virtual void TeXLine(TRealPoint a, TRealPoint b, bool dotted) = 0;
    // A horizontal or vertical rule (the PiCTeX writer's \putrule); a plain line unless overridden.
    virtual void TeXRule(TRealPoint a, TRealPoint b) { TeXLine(a, b, false); }
    virtual void TeXArrow(const std::array<TRealPoint, 3> &head, bool filled) = 0;
    virtual void TeXPlotSymbol(int size) = 0;
    virtual void TeXBodyLine(const QString &line) = 0;
};

// The screen, printer and bitmap output over a painter.
class TGraphPainterOutput : public TGraphOutput {
public:
    explicit TGraphPainterOutput(QPainter &painter) : painter_(painter), plot_(painter) {}
    GraphOutputFormat Format() const override { return GraphOutputFormat::Device; }
    TPlotOutput &Plot() override { return plot_; }
    void Icon(IconShape shape, TRealPoint world, QPoint c, int r, const TPlotPen &pen,
              std::optional<QColor> fill) override;
    void LabelBox(const QRect &, const QColor &) override {}
    void TeXPointMark(bool, int, const QString &) override {}
    void TeXFilledSquare(TRealPoint, long double) override {}
    void TeXLine(TRealPoint, TRealPoint, bool) override {}
    void TeXArrow(const std::array<TRealPoint, 3> &, bool) override {}
    void TeXPlotSymbol(int) override {}
    void TeXBodyLine(const QString &) override {}

private:
    QPainter &painter_;
    TPainterPlotOutput plot_;
};

// Keeps every element (tests, and checking what an export would contain).
class TGraphRecordingOutput : public TGraphOutput {
public:
    explicit TGraphRecordingOutput(GraphOutputFormat format = GraphOutputFormat::Device) : format_(format)
    {
        plot.device = format == GraphOutputFormat::Device;
    }
    struct IconCall {
        IconShape shape = IconShape::Circle;
        TRealPoint world;
        QPoint centre;
        int halfSize = 0;
        TPlotPen pen;
        std::optional<QColor> fill;
    };
    GraphOutputFormat Format() const override { return format_; }
    TPlotOutput &Plot() override { return plot; }
    void Icon(IconShape shape, TRealPoint world, QPoint c, int r, const TPlotPen &pen,
              std::optional<QColor> fill) override;
    void LabelBox(const QRect &rect, const QColor &colour) override;
    void TeXPointMark(bool open, int size, const QString &coordinates) override;
    void TeXFilledSquare(TRealPoint centre, long double halfSide) override;
    void TeXLine(TRealPoint a, TRealPoint b, bool dotted) override;
    void TeXRule(TRealPoint a, TRealPoint b) override;
    void TeXArrow(const std::array<TRealPoint, 3> &head, bool filled) override;
    void TeXPlotSymbol(int size) override;
    void TeXBodyLine(const QString &line) override;

    TRecordingPlotOutput plot;
    std::vector<IconCall> icons;
    std::vector<QRect> labelBoxes;
    std::vector<QString> tex;   // one entry per PiCTeX element, in order

private:
    GraphOutputFormat format_;
};

// What the window lends the drawing: its view, colours, fonts and output state.
struct TGraphDrawContext {
    const ViewMapping *view = nullptr;
    std::array<int16_t, 15> colourItems{};                 // palette index of each colour item
    std::function<QColor(int paletteIndex)> outputColour;  // the output colour of a palette index
    std::function<QColor(int paletteIndex)> contrastColour;
    std::array<QFont, 10> fonts;
    // Width and height of a text in a font on the output device (the font metrics by default).
    std::function<QSize(const QFont &, const QString &)> measure;
    int iconSize = 3;                 // pixels
    int printScale = 1;               // integer print scale while printing
    bool printWithBackground = true;  // command 221
    int screenWidth = 1024;           // pixels of the screen, for the arrow-head length
    int tool = 120;
    bool squaredRectangleMode = false;
    bool graphHidden = false;         // squared-rectangle mode hides the graph
    int decimals = 5;
    QString texPrefix = QStringLiteral("\\");
    std::function<QString(long double)> formatNumber;         // the window's number format
    std::function<TRealPoint(TRealPoint)> exportMapping;      // the export mapping, none: unchanged
    // The output pen of a palette index, width and style (the window's print width and output scale);
    // none: the output colour at that width.
    std::function<TPlotPen(const TPenSpec &)> makePen;
};

// The drawing routines over one graph, context and output. Screen drawings (device output, neither
// printing nor scaled) store the label boxes back into the graph.
class GraphDrawing {
public:
    GraphDrawing(GraphModel &graph, const TGraphDrawContext &context, TGraphOutput &out);

    // The graph's share of the background layer: the plain edges, then the result edges.
    void PaintBackground();
    // The graph's share of the foreground layer: vertices, the highlighted vertex, weights, result
    // text (free texts and pictures are the window's, before and after the vertices).
    void PaintForeground(int highlighted);

    // One export frame of the whole picture as the window shows it (after the window's frame, axes and
    // axis numbers): the plain and result edges, the window's drawing over them (drawOverEdges), the
    // vertices, the window's free texts and pictures (drawTexts), the weights and the result text, each
    // under the screen's conditions.
    void DrawCompletePicture(const std::function<void()> &drawOverEdges, const std::function<void()> &drawTexts);

    void DrawEdges();
    void DrawEdge(int a, int b, const TPenSpec &pen);
    void DrawArrowhead(TRealPoint tail, TRealPoint vector);
    // a < 0: all edges.
    void DrawWeights(int a, int b);
    void WriteTeXWeights(int a, int b);
    void WriteTeXEdge(int a, int b, const TPenSpec &pen);
    // v < 0: all vertices; the labels in the colour of a palette index.
    void DrawVertices(int v, int paletteIndex);
    void DrawResultEdges();
    void DrawResultText();
    // The squares of a squared rectangle (background layer, while squared-rectangle mode is on and the
    // squares are shown): every horizontal, then every vertical segment in colour item 11, and with
    // numbers the size of each square wide enough for it, at its centre (font slot 9, colour item 12).
    void DrawSquaredRectangle(const BouwkampCode &rectangle, bool numbers);

    // Weights are drawn in the foreground unless only the result is shown or the graph is hidden.
    bool WeightsShown() const;
    // Pixels -> world x units (ux) and y units (uy).
    long double ux() const { return view_.worldPerPixel.x; }
    long double uy() const { return view_.worldPerPixel.y; }

private:
    QColor itemColour(int item) const;
    TPlotPen plotPen(const TPenSpec &pen) const;
    QColor paletteColour(int index) const;
    QSize measure(int slot, const QString &text) const;
    bool printingWithoutBackground() const { return view_.printing && !ctx_.printWithBackground; }
    bool screenDraw() const;
    int labelScale() const;
    QPoint devicePoint(TRealPoint p) const;
    TRealPoint exportPoint(TRealPoint p) const;
    QString number(long double v) const;
    void text(const QString &shown, const QString &raw, QPoint at, int slot, const QColor &colour,
              std::optional<QColor> background);
    void drawLabel(VertexLabel &label, QPoint c, const QString &text, int slot, QSize size, const QColor &colour,
                   const QString &suffix);
    void drawVertex(int v, int paletteIndex, bool single);
    // Every pair i > j (a < 0), or only the pair a, b.
    template <typename Visit>
    void forEachPair(int a, int b, Visit visit) const;

    GraphModel &graph_;
    const TGraphDrawContext &ctx_;
    const ViewMapping &view_;
    TGraphOutput &out_;
};

}  // namespace kest
