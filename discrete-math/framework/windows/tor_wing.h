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

#include "framework/export/eps_writer.h"
#include "framework/export/export_settings.h"
#include "framework/export/pictex_writer.h"
#include "framework/export/svg_writer.h"
#include "framework/grid_layout.h"
#include "framework/picture_items.h"
#include "framework/view_mapping.h"
#include "framework/windows/plot_output.h"
#include "framework/windows/plot_menus.h"
#include "framework/windows/tor_win.h"
#include "framework/windows/window_factories.h"

#include <QPainter>

#include <array>
#include <memory>
#include <optional>

namespace kest {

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

    // --- exports ---------------------------------------------------------------------------
    // Bodies of one frame: the topic draws its picture through the active writer. The plot core draws
    // nothing (WritePlotBody draws its axes, grid and numbers for a topic that wants them).
    virtual bool WriteTeXBody(QPainter &, int) { return true; }
    virtual bool WriteSVGBody(QPainter &, int) { return true; }
    virtual bool WriteEPSBody(QPainter &, int) { return true; }
    virtual int FrameCountFromText(const QString &) { return 0; }
    virtual int DefaultFrameCount() { return 0; }
    // Renders frame i into the front buffer (marking it valid); the plot core renders nothing.
    virtual bool RenderBMPFrame(int) { return true; }
    // The exports: every frame through its frame writer, stopping at the first failure or at Q.
    virtual bool ExportBMP();
    virtual bool CanExportBMP() { return true; }
    virtual void BeforeExportDialog(QString &) {}
    virtual bool ExportEPS();
    virtual bool ExportTeX();
    virtual bool ExportSVG();
    virtual bool CanExportEPS() { return true; }
    virtual bool CanExportSVG() { return true; }
    virtual bool CanExportTeX() { return true; }
    virtual bool BeforeEPSHeader() { return true; }
    // The writer of the open export frame as a plot output, or none (the device output then).
    virtual TPlotOutput *ActiveExportOutput();
    // The frame list "<base>ANIM.txt" of an n-frame export, indices padded to the frame digits.
    bool WriteFrameList(int32_t count, const QString &baseName);

    // Settings steps: the save dialog, the format's dialog, the settings applied. False: no export.
    bool TeXSettings();
    bool EPSSettings();
    bool SVGSettings();
    bool BMPSettings();
    void ApplyTeXSettings(int32_t kind, int32_t box, int32_t count, long double width, long double stroke);
    // Frame writers: the frame file through the format's body; true when it was written and committed.
    bool ExportTeXFrame(QPainter &dc, int frame);
    bool ExportEPSFrame(QPainter &dc, int frame);
    bool ExportSVGFrame(QPainter &dc, int frame);
    bool ExportBMPFrame(int frame);
    // "<base>ANIM.tex" of a TeX animation; false when it could not be written.
    bool WriteAnimationTeX();
    // The picture's background rectangle into an SVG or EPS frame.
    void ExportBackground();
    // The plot core's own picture (background, axes, grid, numbers) through the active writer.
    void WritePlotBody(QPainter &dc);
    // A text at device (x, y) in the active format, or on the device: alignments as TextLayout's.
    void OutputText(QPainter &dc, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                    int hAlign, int vAlign, std::optional<QColor> background, bool math);
    void SVGPixelText(QPainter &dc, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                      int hAlign, int vAlign, std::optional<QColor> background);
    void EPSPixelText(QPainter &dc, int32_t x, int32_t y, const QString &text, const QColor &colour, int fontSlot,
                      int hAlign, int vAlign, std::optional<QColor> background);
    // A font slot as the writers see it.
    TTextFont TextFontOf(int slot) const;
    // The open frame's writers (none outside a frame of their format).
    TPicTeXWriter *TeXWriter();
    TEPSWriter *EPSWriter();
    TSVGWriter *SVGWriter();

    // Screen measures the EPS page follows (dots per inch; 0 counts as 96).
    struct TDeviceMetrics {
        int32_t dpi = 0;
        // The screen in pixels and millimetres (pictures and metafiles).
        TScreenMeasures screen;
    };
    TDeviceMetrics deviceMetrics;

    // The front buffer (back buffer 0): the picture as the window shows it, rendered when stale. With
    // paintThroughFrontBuffer the client paints from it.
    virtual void RenderFrontBuffer();
    const QImage &FrontBuffer();
    bool paintThroughFrontBuffer = false;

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
    // A paint of the client widget: remapped after a size change, then through the front buffer or
    // straight with PaintPlot.
    virtual void PaintClient(QPainter &painter);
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
    // texNumber: an axis number, which PiCTeX writes in math mode as it stands.
    void DrawTextInBox(TPlotOutput &out, const QString &text, const TPixelRect &rect, TRealPoint world,
                       const QColor &colour, int fontSlot, std::optional<QColor> background,
                       const char *texPlacement = "", bool texNumber = false);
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
    // Path chosen for format f, cut at its lower-case extension; false when cancelled or missing.
    bool ChooseExportPath(TExportSettings::Format f);
    bool RunFrame(TExportSettings::Format f, QPainter *dc, int frame);
    // The overwrite question for an existing frame file, asked once per run.
    bool confirmFrameOverwrite(const QString &name);
    bool ExportFrames(TExportSettings::Format f);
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
    // The frame file being written: its sink, the format's writer and that writer as a plot output.
    struct OpenFrame {
        explicit OpenFrame(QIODevice &device) : sink(device) {}
        TExportSink sink;
        std::unique_ptr<TPicTeXWriter> tex;
        std::unique_ptr<TEPSWriter> eps;
        std::unique_ptr<TSVGWriter> svg;
        std::unique_ptr<TPlotOutput> output;
    };
    std::unique_ptr<OpenFrame> frame_;
    TEPSPage epsPage_;
    friend class ExportRunGuard;
};

} // namespace kest
