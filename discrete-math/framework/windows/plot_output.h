#pragma once
// Where the axes, grids, marks and labels of a plot window go: a small output interface with one call
// per drawing element. The screen (and printer, and bitmap) output draws with a QPainter; the export
// writers (PiCTeX, EPS, SVG) implement the same interface and get each element in world and device
// terms; a recording output keeps the calls for tests.

#include "framework/geometry.h"
#include "framework/grid_layout.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace kest {

// What a line is, so a writer can keep its own rules (PiCTeX writes rules only with both ends in view).
enum class PlotPart { GridLine, MinorGridLine, Axis, Tick, Ray, Frame, WorldLine };

// Pen of one element: device colour, device width (0 is a hairline) and the pen code of the pen records
// (1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot, -1 no line, else solid).
struct TPlotPen {
    QColor colour = Qt::black;
    int width = 1;
    int style = 0;
    bool operator==(const TPlotPen &) const = default;
};

// The QPen of a pen: style codes mapped to Qt's dash styles, square caps so a one-pixel line covers
// both of its end pixels as the platform's pens do.
QPen ToQPen(const TPlotPen &pen);

// A text at a device rectangle (its world top-left in world), with colour, font slot and font, and the
// background colour of an opaque label (none: transparent).
struct TPlotText {
    QString text;              // as the font shows it (Symbol codes already mapped for the screen)
    QString rawText;           // the text before the font mapping (what a writer puts into a file)
    TRealPoint world;          // top-left corner in world units
    QRect rect;                // device rectangle
    QColor colour = Qt::black;
    int fontSlot = 1;
    QFont font;
    std::optional<QColor> background;
    const char *texPlacement = "";
    bool texMath = false;      // PiCTeX: inside "$...$"
    bool texReady = false;     // PiCTeX: the framework's own TeX (numbers with "\pi"), written unescaped
};

class TPlotOutput {
public:
    virtual ~TPlotOutput() = default;
    // A straight line between world points a and b, device d0 to d1 (the end pixel included).
    virtual void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) = 0;
    // A tick mark across an axis at world position `at` (x for the x axis), device d0 to d1 inclusive.
    virtual void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) = 0;
    // A grid-node cross at device centre c: horizontal c.x - h - e .. c.x + h + 1, vertical likewise.
    virtual void GridCross(TRealPoint node, QPoint c, int halfWidth, int halfHeight, int extra,
                           const TPlotPen &pen) = 0;
    // A polar-grid circle of world radius r about the origin: full ellipse over box, or the arc from
    // angle `from` to `to` (radians, counter-clockwise). Writers without circles ignore it.
    virtual void Circle(long double radius, const QRect &box, bool full, long double from, long double to,
                        const TPlotPen &pen) = 0;
    // A filled or outlined triangle (arrow heads) in world and device terms.
    virtual void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device,
                          bool filled, const TPlotPen &pen, const QColor &brush) = 0;
    virtual void Text(const TPlotText &text) = 0;
    // A comment line of the export formats ("x axis begin"); the screen ignores it.
    virtual void Comment(const QString &text) = 0;
    // PiCTeX's dotted-line mode around dotted grids; the others ignore it.
    virtual void DotMode(bool on) = 0;
    // True for the device (screen, printer, bitmap) output: circles are drawn only there.
    virtual bool IsDevice() const = 0;
};

// The device output: draws every element with the painter (state saved and restored per element).
class TPainterPlotOutput : public TPlotOutput {
public:
    explicit TPainterPlotOutput(QPainter &painter) : painter_(painter) {}
    void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void GridCross(TRealPoint node, QPoint c, int halfWidth, int halfHeight, int extra,
                   const TPlotPen &pen) override;
    void Circle(long double radius, const QRect &box, bool full, long double from, long double to,
                const TPlotPen &pen) override;
    void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device, bool filled,
                  const TPlotPen &pen, const QColor &brush) override;
    void Text(const TPlotText &text) override;
    void Comment(const QString &) override {}
    void DotMode(bool) override {}
    bool IsDevice() const override { return true; }

private:
    void line(QPoint d0, QPoint d1, const TPlotPen &pen);
    QPainter &painter_;
};

// Keeps every call, for tests and for checking what a pass would write.
class TRecordingPlotOutput : public TPlotOutput {
public:
    enum class Kind { Segment, Tick, GridCross, Circle, Triangle, Text, Comment, DotMode };
    struct Call {
        Kind kind = Kind::Segment;
        PlotPart part = PlotPart::WorldLine;
        PlotAxis axis = PlotAxis::X;
        TRealPoint a{};            // Segment: ends; Tick: a.x or a.y is the position; GridCross: node
        TRealPoint b{};
        QPoint d0{};
        QPoint d1{};
        QRect box{};               // Circle; Text rectangle
        bool flag = false;         // Circle: full; Triangle: filled; DotMode: on
        long double radius = 0;
        long double from = 0;
        long double to = 0;
        TPlotPen pen{};
        QString text{};            // Text (raw) and Comment
        std::optional<QColor> background{};
    };
    void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void GridCross(TRealPoint node, QPoint c, int halfWidth, int halfHeight, int extra,
                   const TPlotPen &pen) override;
    void Circle(long double radius, const QRect &box, bool full, long double from, long double to,
                const TPlotPen &pen) override;
    void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device, bool filled,
                  const TPlotPen &pen, const QColor &brush) override;
    void Text(const TPlotText &text) override;
    void Comment(const QString &text) override;
    void DotMode(bool on) override;
    bool IsDevice() const override { return device; }

    // Calls of one kind (and part, for segments).
    std::vector<Call> of(Kind kind) const;
    std::vector<Call> segments(PlotPart part) const;
    std::vector<QString> texts() const;

    std::vector<Call> calls;
    bool device = true;   // answer as the device output, so circles are recorded

private:
    template <typename Keep>
    std::vector<Call> select(Keep keep) const;
};

} // namespace kest
