#pragma once
// The Gantt chart of a critical-path run, drawn by one routine of rectangles, lines and texts (no
// transforms, no clipping) onto the screen, a bitmap, a printer page or a MetafileDevice. Bars run
// left to right from start to end day, one row per job (row 0 lowest); critical bars are red, the
// others green; marks give each bar's start date. The bottom axis shows dates, the left axis the job
// names (every n-th when the rows are too close for all).

#include "procedures/critical_path.h"

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace zelt {

inline const QString kGanttBottomTitle = QStringLiteral("Job's Length & Start");
inline const QString kGanttLeftTitle = QStringLiteral("Jobs");
inline const QString kGanttDateFormat = QStringLiteral("dd.MM.yy");
inline constexpr Colour kGanttCriticalColour = 0x0000FF; // RGB 255, 0, 0
inline constexpr Colour kGanttSlackColour = 0x008000;    // RGB 0, 128, 0

// Where everything goes inside `rect`: the plot area and one box per job in the data's order.
struct GanttLayout {
    QRect plot;
    double firstDay = 0.0;
    double lastDay = 1.0;
    std::vector<QRect> bars;
    int labelEvery = 1; // a row label on every n-th row
};
GanttLayout LayoutGantt(const QRect &rect, const GanttData &data, int textHeight, int labelWidth);
// The layout DrawGantt uses on `device` (its resolution sizes the texts).
GanttLayout LayoutGanttOn(QPaintDevice &device, const QRect &rect, const GanttData &data);

void DrawGantt(QPainter &painter, const QRect &rect, const GanttData &data, bool marksOn);

// The job whose bar holds `point` (the first in series order), or nullopt; `device` is the one the
// chart is drawn on (its resolution sizes the texts).
std::optional<int> GanttBarAt(QPaintDevice &device, const QRect &rect, const GanttData &data, QPoint point);

// The picture types of the save dialog, in its filter order.
enum class ChartFileType { Bmp = 1, Wmf = 2, Emf = 3 };
inline const QStringList kChartSaveFilters = {QStringLiteral("Bit Map File (BMP) (*.bmp)"),
                                              QStringLiteral("Windows MetaFile (WMF) (*.wmf)"),
                                              QStringLiteral("Enhanced WMF (EMF) (*.emf)")};
inline const QString kUnknownExtensionText = QStringLiteral("Неизвестное расширение файла\r\nFile extension: ");

// The name in the save dialog after the type changes: from the first "." of its file-name component on,
// the type's extension takes over (".BMP", ".WMF", ".EMF"); a name without "." gets it appended. The
// folder part is kept.
QString RenameForChartType(const QString &name, ChartFileType type);

enum class ChartSaveResult { Written, Failed, UnknownExtension };
// Writes the chart at `size` by the upper-cased last extension of `fileName`: BMP as a bitmap, WMF and
// EMF through the metafile writers; another extension writes nothing.
ChartSaveResult SaveGanttChart(const GanttData &data, bool marksOn, QSize size, const QString &fileName);

} // namespace zelt
