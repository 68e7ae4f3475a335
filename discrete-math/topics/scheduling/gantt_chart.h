#pragma once
// The Gantt chart of a schedule as drawing data in device pixels: one row per processor across the
// bottom of the client area, a cell per run, row separators and frame, the start and end lines inside
// the rows and the time marks where something starts or ends. The screen, the printer and the exports
// draw from the same data. Times map to x in 64 bits.

#include <cstdint>
#include <vector>

#include <QString>

#include "topics/scheduling/scheduling_model.h"

namespace kest {

struct GanttGeometry {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int rowHeight = 0;
    int Width() const { return right - left; }
};

// From the client rectangle (x0, y0, w, h), the size of the text "8888" in the result font and the
// processor count: R = H8 x 8 / 5; margins W8; m rows above a free strip of one row.
GanttGeometry GanttLayout(int x0, int y0, int w, int h, int textWidth, int textHeight, int processors);
// left + t x width / makespan (left for a makespan of 0 or less).
int GanttX(const GanttGeometry &g, int64_t t, int64_t makespan);

struct GanttCell {
    int row = 0;
    int task = -1;
    QString name;
    int x1 = 0;
    int x2 = 0;
    int centreX = 0;
};

struct GanttLine {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool operator==(const GanttLine &) const = default;
};

struct GanttChart {
    GanttGeometry geometry;
    int rows = 0;                        // processors; 0: no chart
    std::vector<GanttCell> cells;
    std::vector<GanttLine> rowLines;     // separators between rows, then the frame
    std::vector<GanttLine> timeLines;    // starts after idle time and ends before the makespan
    std::vector<int32_t> marks;          // marked times in increasing order
    std::vector<int> markX;
};

// Empty (no rows) when there is no schedule.
GanttChart BuildGanttChart(const TaskSchedule &schedule, const GanttGeometry &geometry);

}  // namespace kest
