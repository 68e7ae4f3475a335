#pragma once
// TBasWin: the last class of the plot-window chain and the base of the windows that draw interactively.
// It paints double-buffered: what changes rarely is painted by PaintBackgroundLayer into the background
// layer, which every repaint copies into the front layer before PaintForegroundLayer draws over it; the
// front layer then goes to the window in one copy. PaintWhole draws everything in one pass for printing
// and metafiles. Also: the tool commands, centring on a point, clipped world segments in any output, and
// the in-place cell editor.

#include "framework/windows/tor_winm.h"

namespace kest {

namespace Cmd {
inline constexpr int ToolBuild = 120;
inline constexpr int ToolMoveVertices = 122;
inline constexpr int ToolText = 123;
inline constexpr int ToolPictures = 124;
inline constexpr int ToolCoordinates = 125;
inline constexpr int ToolRotate = 126;
inline constexpr int ToolArrows = 127;
} // namespace Cmd

// Where the in-place editor of a cell goes: the template "EDIT<w>X<h>" and the dialog's corner in client
// pixels (x at least 1).
struct TCellEditPlacement {
    QString templateName;
    int32_t x = 0;
    int32_t y = 0;
};
TCellEditPlacement CellEditPlacement(int32_t cellX, int32_t cellY, int32_t width, int32_t height);

class TBasWin : public TTORWinm {
    Q_OBJECT
public:
    // The layers: front (what the window shows) and background (kept until it goes stale).
    static constexpr int FrontLayer = 0;
    static constexpr int BackgroundLayer = BackgroundBuffer;

    TBasWin(QWidget *owner, const QString &caption);
    ~TBasWin() override;

    // --- operations the topics override ---
    // Nothing while printing; else RedrawNow and the caption.
    virtual void Redraw(QPainter &painter);
    // Resize handling (mapping, history, texts, new layers), then a buffered paint.
    virtual void RedrawNow(QPainter &painter);
    virtual void PaintBackgroundLayer(QPainter &) {}
    virtual bool SpareQuery() { return true; }
    // The whole picture in one pass (printer, metafile).
    virtual void PaintWhole(QPainter &) {}
    virtual void PaintForegroundLayer(QPainter &, int16_t) {}
    // The buffered paint; the framework passes -1.
    virtual void PaintBuffered(QPainter &painter, int16_t value);

    // --- overrides ---
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void RestoreClientSize() override;
    bool PrintPage(QPainter &painter) override;
    bool RenderMetafile(QPainter &painter) override;
    void PaintClient(QPainter &painter) override;
    // The front layer rebuilt over the background layer (bitmap export and copies read it).
    void RenderFrontBuffer() override;
    // The bitmap copy (310): the front layer as the window shows it.
    bool CopyBitmapTo(QPainter &painter) override;

    // --- helpers of the topics ---
    // Centres the view on a device point (the old view recorded) and repaints.
    void CentreOnPixel(QPoint p);
    // A world segment cut to the window less one pixel, in the active export format or on the painter.
    void DrawClippedSegment(QPainter &painter, TRealPoint p, TRealPoint q, const TPenSpec &pen);
    // The in-place editor over a cell; true when the edit was accepted (modified, front layer stale).
    bool EditCellInPlace(QString &text, int32_t cellX, int32_t cellY, const QFont &font, int32_t cellWidth,
                         int32_t cellHeight, int lengthLimit);
    // Set at construction: the size change of the first RedrawNow leaves the free texts alone.
    bool skipTextRescale = true;
    // Where the last in-place editor was placed (screen coordinates).
    DialogPosition cellEditPosition;

    // Counts of the layer passes (the paint tests read them).
    int backgroundPasses = 0;
    int foregroundPasses = 0;
};

} // namespace kest
