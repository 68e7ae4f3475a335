#pragma once
// The Gantt chart of the scheduling window drawn from its chart data: idle time and task cells as
// filled rectangles (outlines in PiCTeX, which has no fills), row numbers and task names in the result
// font, the row lines and frame with a pen of width 2, the start and end lines and the time labels.
// One routine serves the screen, the printer, bitmaps and metafiles (through the painter) and the
// EPS, SVG and PiCTeX exports (through the graph output of the active writer).

#include <functional>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include "framework/view_mapping.h"
#include "graph/windows/graph_drawing.h"
#include "topics/scheduling/gantt_chart.h"

class QPainter;

namespace kest {

// Colour items of the scheduling window beside the graph's.
enum SchedulingColourItem { ColourTimeScale = 11, ColourTaskCells = 12, ColourIdleTime = 13 };
inline constexpr int FontTimeLabels = 9;

struct TGanttStyle {
    QColor text;        // colour item 7
    QColor timeScale;   // colour item 11
    QColor cell;        // colour item 12
    QColor idle;        // colour item 13
    TPlotPen linePen;   // palette colour 0, width 2
    QFont resultFont;   // font slot 7
    QFont timeFont;     // font slot 9
    std::function<QSize(const QFont &, const QString &)> measure;   // the font metrics by default
};

// The size of "8888" in the result font, for GanttLayout.
QSize GanttTextUnit(const TGanttStyle &style);

// painter: the device's painter for the fills when out is the device output (may be null otherwise).
void DrawGantt(TGraphOutput &out, QPainter *painter, const ViewMapping &view, const GanttChart &chart,
               const TGanttStyle &style);

}  // namespace kest
