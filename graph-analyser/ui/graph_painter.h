#pragma once
// Drawing of the graph document onto a picture with QPainter. What to draw (order, styles, curve
// points, arrow corners, the vertex clamp) comes from the render scene of the model; this layer only
// turns it into pixels. Colours in the document are 0x00BBGGRR integers; ToColor is the one place
// they become QColor.

#include "model/label_measurer.h"
#include "model/render_scene.h"
#include "model/styles.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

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

// Writes text with its top-left corner at (x, y) in the style's font and colour, on its background.
void DrawText(QPainter &painter, const TTitle &style, int x, int y, const QString &text);
void DrawArcPicture(QPainter &painter, const ArcPicture &arc);
void DrawVertexPicture(QPainter &painter, const VertexPicture &vertex);

// The document's drawing. `background` is the background picture (null when none).
class GraphPainter {
public:
    GraphPainter(TAllGraf &doc, const QImage &background) : doc_(doc), background_(background) {}

    // The whole graph; vertices beyond the picture's right or bottom edge minus SizeGraf are moved
    // inside and keep the moved position.
    void Render(QImage &picture);
    void DrawBackground(QPainter &painter, const QSize &picture);
    void DrawArc(QPainter &painter, const QSize &picture, int i, int j, const QString &caption = {});
    // `overrideFill` replaces the vertex's fill for this drawing only.
    void DrawVertex(QPainter &painter, const QSize &picture, int v, const QString &caption,
                    std::optional<int> overrideFill = std::nullopt);
    void DrawLabel(QPainter &painter, int k);
    void DrawLabels(QPainter &painter);

private:
    TAllGraf &doc_;
    const QImage &background_;
};

// Lines of text at the picture's left edge, one every `step` pixels from the top, in the
// application's font (the developer information shown for a magic label text).
void DrawTextLines(QImage &picture, const QStringList &lines, int step);

} // namespace tavmap
