#pragma once
// TTORWing: the plot window. A topic window that shows a picture drawn in world coordinates: it holds a
// ViewMapping value (mapping, conversions, zoom, moves, view history, grid and axes settings) and
// delegates to it, keeps the client origin and the printing / scaled-output state as explicit fields
// copied into the mapping, draws the axes, grids, marks and labels through a plot output
// (plot_output.h), and answers the plot commands: axis and grid widths, axis names, axes and arrow
// toggles, opaque labels, the minus sign, zoom factor, move step and the four moves, and the exports.
//
// The drawing topics derive from it through TGridWin (grid_win.h). A topic paints in PaintPlot: the
// background pass DrawAxesAndGrid first, its own picture, then the foreground pass DrawAxisNumbers.

#include "framework/grid_layout.h"
#include "framework/view_mapping.h"
#include "framework/windows/plot_output.h"
#include "framework/windows/plot_menus.h"
#include "framework/windows/tor_win.h"
#include "framework/windows/window_factories.h"

#include <QPainter>

#include <array>
#include <optional>

namespace kest {

// Per-format export state the plot window keeps; the writers are the export hooks of TTORWing. Active
// flags are set only while that format's frames are written: the drawing then goes to its writer.
struct TExportSettings {
    enum Format { TeX = 0, SVG = 1, EPS = 2, BMP = 3 };
    std::array<bool, 4> active{};              // TeX, SVG, EPS, BMP
    bool allowedTeX = true;
    bool allowedEPS = true;
    bool allowedSVG = true;
    std::array<int32_t, 4> frameCount{1, 1, 1, 1};
    std::array<QString, 4> baseName;           // path without extension; string 29 by default
    int32_t frameDigits = 1;
};

class TTORWing : public TTORWin {
    Q_OBJECT
public:
    TTORWing(QWidget *owner, const QString &caption);
    ~TTORWing() override;

    // Back buffers of a plot window: the topic's picture (the labels drawn over it) and the
    // background layer (axes and grid).
    static constexpr int PictureBuffer = 1;
    static constexpr int BackgroundBuffer = 2;

    // --- the mapping (the topics read view.* directly) ---------------------------------------
    ViewMapping view;
    TExportSettings exportSettings;

    // Copies the client measures and output state (clientWidth/Height, originX/Y, printing, scaled
    // output) into the mapping. Call after the client was measured or the print area was set.
    void SyncClient();
    // Re-measures the client and recomputes the mapping.
    virtual void UpdateMapping();
    // 1 records the view, -1 restores the newest record, 0 clears; then the menu checks.
    virtual void ViewHistory(int mode);
    virtual void PreviousView();
    virtual void Zoom(bool zoomOut);
    virtual void SetViewCentre(TRealPoint centre, long double halfWidth);
    virtual void SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box);
    virtual void ViewCentreChanged() {}
    virtual void ViewBoxChanged() {}
    // The reals typed by the user: 0, or 1 ("не понятно") for a text that is no finite number.
    virtual int ParseReal(const QString &text, long double &value);
    // Tick-step adjustment before a background pass; the plot core changes nothing (TGridWin does).
    virtual int PrepareGrid() { return 0; }
    virtual int ReservedHookA() { return 0; }
    virtual int ReservedHookB() { return 0; }
    virtual void ToggleAxes();
    virtual void MoveView(long double dx, long double dy);
    virtual void ApplyViewDialog(TRealPoint centre, TRealPoint halfSizes, bool box);
    virtual void ToggleArrows();
    // Grid dialog applied: mark sizes, modified, gridChanged, background stale, repaint.
    void GridSettingsChanged();
    // Marks the background layer stale (backgroundCurrent off, back buffer 2 invalid) and repaints.
    void BackgroundChanged();

    // --- export hooks: the base writes nothing, and its export commands show failure 30 ------
    virtual bool WriteTeXBody(QPainter &, int) { return true; }
    virtual bool WriteSVGBody(QPainter &, int) { return true; }
    virtual bool WriteEPSBody(QPainter &, int) { return true; }
    virtual int FrameCountFromText(const QString &) { return 0; }
    virtual int DefaultFrameCount() { return 0; }
    virtual bool RenderBMPFrame(int) { return true; }
    virtual bool ExportBMP() { return true; }
    virtual bool CanExportBMP() { return true; }
    virtual void BeforeExportDialog(QString &) {}
    virtual bool ExportEPS() { return true; }
    virtual bool ExportTeX() { return true; }
    virtual bool ExportSVG() { return true; }
    virtual bool CanExportEPS() { return true; }
    virtual bool CanExportSVG() { return true; }
    virtual bool CanExportTeX() { return true; }
    virtual bool BeforeEPSHeader() { return true; }
    // The writer of the active export format, or none (the device output then); a window with export
    // writers overrides it.
    virtual TPlotOutput *ActiveExportOutput() { return nullptr; }
    // The frame list "<base>ANIM.txt" of an n-frame export, indices padded to the frame digits.
    bool WriteFrameList(int32_t count, const QString &baseName);

    // --- overrides of the topic window ----------------------------------------------------------
    void Destroy() override;
    void ApplyClientSize() override;
    void RestoreClientSize() override;
    long double PrintWidth() override;
    void UpdateMenuChecks(bool redrawMenuBar) override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    bool PrintPage(QPainter &painter) override;
    bool CopyBitmapTo(QPainter &painter) override;

    // --- menus --------------------------------------------------------------------------------
    // Builds a nested plot menu (plot_menus.h) with its accelerators; AddBmpMenuItem then finds it.
    void SetPlotMenu(const PlotMenuResource &menu);
    const PlotMenuResource &plotMenu() const { return plotMenu_; }
    // Appends "&BMP ..." (374) to the submenu at exportMenuPosition of the first menu, counting lines
    // as the table lays them out (separators count); nothing when no submenu stands there.
    virtual void AddBmpMenuItem();

    // --- painting -----------------------------------------------------------------------------
    // The whole picture on a painter whose client area starts at (originX, originY): the background
    // colour, the background pass, the topic's picture (PaintPicture) and the foreground pass.
    virtual void PaintPlot(QPainter &painter);
    // The topic's own picture between the two passes; the plot core draws nothing.
    virtual void PaintPicture(QPainter &) {}

    // Background pass: grids, grid nodes, axes (and transparent axis names).
    void DrawAxesAndGrid(QPainter &painter);
    void DrawAxesAndGrid(TPlotOutput &out);
    // Foreground pass: numbers, the origin label and (opaque labels) the axis names.
    void DrawAxisNumbers(QPainter &painter);
    void DrawAxisNumbers(TPlotOutput &out);
    virtual void DrawGridLines(TPlotOutput &out, const TPlotPen &mainPen, const TPlotPen &minorPen);
    void DrawPolarGrid(TPlotOutput &out, const TPlotPen &pen);
    void DrawGridDots(TPlotOutput &out, const TPlotPen &pen);
    void DrawXAxis(TPlotOutput &out, const TPlotPen &pen, const QColor &brush);
    void DrawYAxis(TPlotOutput &out, const TPlotPen &pen, const QColor &brush);
    void DrawXNumbers(TPlotOutput &out);
    void DrawYNumbers(TPlotOutput &out);
    virtual void DrawXAxisNumber(TPlotOutput &out, TRealPoint at, bool onFrame, const QColor &colour, int fontSlot,
                                 std::optional<QColor> background);
    void DrawYAxisNumber(TPlotOutput &out, TRealPoint at, bool onFrame, const QColor &colour, int fontSlot,
                         std::optional<QColor> background);
    QString FormatXNumber(long double v) const;
    QString FormatYNumber(long double v) const;
    void DrawAxisNames(TPlotOutput &out);

    // Colours of the passes: the axis colour (contrast of item 3), the grid colour (item 10), the
    // label background (item 0); black-and-white printing uses entry 0.
    QColor AxisColour() const;
    QColor GridColour() const;
    QColor LabelBackground() const;

    // A pen from a packed colour index (low 16 bits) and width (high 16 bits) and a style code: print
    // extra width while printing, times the output scale, black on a black-and-white printer.
    TPlotPen MakePen(uint32_t packedColourWidth, int style, int extraPrintWidth = 0) const;
    TPlotPen MakePenRGB(const QColor &colour, int width, int style, int extraPrintWidth = 0) const;
    // lineWidth from the device's horizontal resolution (the screen's when horzRes is 0).
    void ComputeLineWidth(int32_t horzRes = 0);
    int32_t LineWidthFor(int32_t horzRes, int32_t thickness) const;
    // Point symbol kind 0..12 at device (x, y) with half-size r, with the painter's pen and brush.
    void DrawPointSymbol(QPainter &painter, int32_t x, int32_t y, int kind, int32_t r) const;
    void DrawPointSymbolAt(QPainter &painter, TRealPoint p, int kind, int32_t r) const;
    bool DrawParallelogram(QPainter &painter, int32_t x, int32_t y, int32_t ax, int32_t ay, int32_t bx, int32_t by) const;
    void DrawTriangle(TPlotOutput &out, const std::array<TRealPoint, 3> &points, bool filled, const TPlotPen &pen,
                      const QColor &brush);
    // A world line with the painter's pen; with clip, cut to the window first (false: nothing drawn).
    bool DrawWorldLine(QPainter &painter, TRealPoint p0, TRealPoint p1, bool clip) const;
    // Text placement measured in a font slot as it shows the text (ViewMapping::LayoutTextAt).
    bool LayoutTextAt(QString &text, TRealPoint &p, int hAlign, int vAlign, int fontSlot, TPixelRect &rect) const;
    // A text at its laid-out rectangle: transparent in scaled output or without a background colour.
    void DrawTextInBox(TPlotOutput &out, const QString &text, const TPixelRect &rect, TRealPoint world,
                       const QColor &colour, int fontSlot, std::optional<QColor> background,
                       const char *texPlacement = "");
    long double DirectionAngle(long double dx, long double dy) const { return kest::DirectionAngle(dx, dy); }
    // The frame from the print settings for an export writer: the world window widened by one pixel,
    // with the frame pen plus 1. The device frame is the topic window's own (DrawFrame on a painter).
    using TTORWin::DrawFrame;
    void DrawFrame(TPlotOutput &out);

    // Reference plane of 3D topics.
    TReferencePlane referencePlane;

    // The client widget painting the plot.
    QWidget *plotClient() const { return centralWidget(); }

protected:
    // The device output, or the active export's writer.
    TPlotOutput &outputFor(TPainterPlotOutput &device);
    // Commands 100/101/150/151: the width input; true when the field changed.
    bool AskShort(int16_t &field, int promptId, bool raiseToOne);
    void CmWidth(int id);
    // A real of the view in the one-line input, put in by apply (its failure shown); unless
    // cancelled the document counts as changed.
    void AskViewReal(int promptId, QString text, int (*apply)(ViewMapping &, const QString &));
    void CmAxisLabels();
    void CmZoomFactor();
    void CmMovePercent();
    void CmOpaqueLabels();
    void CmMinusSign();
    void CmPiChar();
    // After a character-code input: shows a failure code above 0; a change repaints the background.
    void CharInputApplied(int code, bool changed);
    void CmExport(int id);
    // A view change made through the mapping: repaint, modified, the hook of its form.
    void afterViewChange(ViewChange change);

private:
    void drawAxis(TPlotOutput &out, PlotAxis axis, const TPlotPen &pen, const QColor &brush);
    void drawNumbers(TPlotOutput &out, PlotAxis axis);
    void drawAxisNumber(TPlotOutput &out, PlotAxis axis, TRealPoint at, bool onFrame, const QColor &colour,
                        int fontSlot, std::optional<QColor> background);
    void drawTextPlan(TPlotOutput &out, const TTextPlan &plan, int fontSlot, const QColor &colour,
                      std::optional<QColor> background);

    PlotMenuResource plotMenu_;
};

} // namespace kest
