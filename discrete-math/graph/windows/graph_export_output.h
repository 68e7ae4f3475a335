#pragma once
// The graph picture into the open export frame of a plot window: lines, arrow heads and texts go to the
// frame's plot output, the vertex icons and label backgrounds to the EPS or SVG writer, and the PiCTeX
// elements (point marks, filled squares, edge lines, arrows, plot symbols, weight lines) to the PiCTeX
// writer.

#include "framework/windows/tor_wing.h"
#include "graph/windows/graph_drawing.h"

namespace kest {

class TGraphExportOutput : public TGraphOutput {
public:
    // window must have an export frame open (ActiveExportOutput not null) while this output is used.
    explicit TGraphExportOutput(TTORWing &window);
    GraphOutputFormat Format() const override { return format_; }
    TPlotOutput &Plot() override { return *window_.ActiveExportOutput(); }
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

private:
    TTORWing &window_;
    GraphOutputFormat format_;
};

} // namespace kest
