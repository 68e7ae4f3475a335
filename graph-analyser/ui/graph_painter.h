#pragma once
// Drawing of the graph document onto a picture with QPainter. What to draw (order, styles, curve
// points, arrow corners, the vertex clamp) comes from the scenes of the model; this layer only
// turns them into pixels. Colours in the document are 0x00BBGGRR integers; ToColor is the one place
// they become QColor.

#include "algorithms/algorithm_host.h"
#include "model/label_measurer.h"
#include "model/render_scene.h"
#include "model/styles.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace tavmap {

class TAllGraf;

// 0x00BBGGRR (red in the low byte) as a colour.
QColor ToColor(int bgr);
// The font a label style describes (size in points, face, bold/italic/underline/strike-out bits).
// An empty face gives the application's font.
QFont ToFont(const TTitle &title);

// QFontMetrics measurement of label texts, installed as the document's LabelMeasurer.
class FontLabelMeasurer final : public LabelMeasurer {
public:
    QSize Measure(const TTitle &font, const QString &text) const override;
};

// Draws graph scenes with QPainter and keeps what it drew. Pens, brushes and fonts are set only when
// they change, each distinct text in a font and colours is laid out once and then copied as the
// pixels it sets, and each arc's curve is traced once and kept while the arc keeps its shape.
// Drawing a scene into the same picture it drew last (nothing else painted there since) redraws
// only the tiles where an arc or a vertex changed: the background and every item that reaches such
// a tile are drawn again there, in order, so the pixels are those of a full drawing. A large
// drawing is shared by several threads: the curves are traced in parallel; then either whole arcs
// are drawn into a layer per thread as the numbers of their parts, the highest number at a pixel
// giving its colour (a full drawing of an RGB32 picture whose arc texts are all stamps), or the
// picture is cut into bands, each drawn the same way by a painter of its own clipped to it.
class GraphCanvas {
public:
    // `threads`: at most this many threads draw (0: as many as the machine runs at once).
    // `curvePerBand`: the traced curve (about a byte per point) a band takes on before the picture is
    // cut into one more band (0: a size where a thread is worth starting).
    explicit GraphCanvas(int threads = 0, size_t curvePerBand = 0);
    ~GraphCanvas();
    GraphCanvas(const GraphCanvas &) = delete;
    GraphCanvas &operator=(const GraphCanvas &) = delete;

    // Draws `scene` into `picture` (of the scene's size); `background` goes first at (0, 0) when the
    // scene has one and it is not null.
    void Draw(GraphScene scene, const QImage &background, QImage &picture);

    // Called once, on the drawing thread, when a drawing has run for a quarter of a second.
    void SetSlowDrawingHook(std::function<void()> hook);

    // What the last Draw did: everything, only some tiles, or nothing; and how many arcs it drew.
    enum class Pass { Full, Tiles, Nothing };
    Pass LastPass() const { return lastPass_; }
    int LastDrawnArcs() const { return lastDrawnArcs_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    Pass lastPass_ = Pass::Nothing;
    int lastDrawnArcs_ = 0;
};

// An algorithm's own picture: the arcs it lists, in the active style where it asks, with their
// captions; every vertex with its name and the fill it gives; the labels.
GraphScene DescribeOwnPicture(const TAllGraf &doc, const OwnPicture &own, int width, int height);

// The document's drawing. `background` is the background picture (null when none).
class GraphPainter {
public:
    GraphPainter(TAllGraf &doc, const QImage &background) : doc_(doc), background_(background) {}

    // The whole graph; vertices beyond the picture's right or bottom edge minus SizeGraf are moved
    // inside and keep the moved position. With a canvas, only what changed since the canvas last
    // drew into this picture is drawn again.
    void Render(QImage &picture, GraphCanvas *canvas = nullptr);
    void DrawBackground(QPainter &painter, const QSize &picture);

private:
    TAllGraf &doc_;
    const QImage &background_;
};

// Lines of text at the picture's left edge, one every `step` pixels from the top, in the
// application's font (the developer information shown for a magic label text).
void DrawTextLines(QImage &picture, const QStringList &lines, int step);

} // namespace tavmap
