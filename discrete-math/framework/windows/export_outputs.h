#pragma once
// The export writers as plot outputs: the axes, grids, marks and labels of a plot window reach the
// PiCTeX, EPS and SVG writers through the same interface that draws them on the screen.

#include "framework/export/eps_writer.h"
#include "framework/export/pictex_writer.h"
#include "framework/export/svg_writer.h"
#include "framework/windows/plot_output.h"

#include <functional>

namespace kest {

// What the outputs need of the window for texts: the font slot as the writers see it.
using TextFontOf = std::function<TTextFont(int slot)>;

class TTeXPlotOutput : public TPlotOutput {
public:
    TTeXPlotOutput(TPicTeXWriter &writer, const ViewMapping &view) : writer_(writer), view_(view) {}
    void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void GridCross(TRealPoint node, QPoint c, int halfWidth, int halfHeight, int extra, const TPlotPen &pen) override;
    void Circle(long double, const QRect &, bool, long double, long double, const TPlotPen &) override {}
    void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device, bool filled,
                  const TPlotPen &pen, const QColor &brush) override;
    void Text(const TPlotText &text) override;
    void Comment(const QString &text) override;
    void DotMode(bool on) override;
    bool IsDevice() const override { return false; }

private:
    TPicTeXWriter &writer_;
    const ViewMapping &view_;
    bool frameWritten_ = false;
};

class TEPSPlotOutput : public TPlotOutput {
public:
    TEPSPlotOutput(TEPSWriter &writer, const ViewMapping &view, TextFontOf fontOf)
        : writer_(writer), view_(view), fontOf_(std::move(fontOf))
    {
    }
    void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void GridCross(TRealPoint, QPoint, int, int, int, const TPlotPen &) override {}
    void Circle(long double, const QRect &, bool, long double, long double, const TPlotPen &) override {}
    void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device, bool filled,
                  const TPlotPen &pen, const QColor &brush) override;
    void Text(const TPlotText &text) override;
    void Comment(const QString &text) override { writer_.Comment(text); }
    void DotMode(bool) override {}
    bool IsDevice() const override { return false; }

private:
    TEPSWriter &writer_;
    const ViewMapping &view_;
    TextFontOf fontOf_;
    std::vector<TRealPoint> frame_;   // the window frame's corners met so far
};

class TSVGPlotOutput : public TPlotOutput {
public:
    TSVGPlotOutput(TSVGWriter &writer, const ViewMapping &view, TextFontOf fontOf)
        : writer_(writer), view_(view), fontOf_(std::move(fontOf))
    {
    }
    void Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen) override;
    void GridCross(TRealPoint node, QPoint c, int halfWidth, int halfHeight, int extra, const TPlotPen &pen) override;
    void Circle(long double, const QRect &, bool, long double, long double, const TPlotPen &) override {}
    void Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device, bool filled,
                  const TPlotPen &pen, const QColor &brush) override;
    void Text(const TPlotText &text) override;
    void Comment(const QString &) override {}
    void DotMode(bool) override {}
    bool IsDevice() const override { return false; }

private:
    TSVGWriter &writer_;
    const ViewMapping &view_;
    TextFontOf fontOf_;
    std::vector<TRealPoint> frame_;
};

// The ends of a tick mark across the axis at `at`, in world units.
std::array<TRealPoint, 2> TickEnds(const ViewMapping &view, PlotAxis axis, long double at);

} // namespace kest
