/*
 * Turns a finished schedule into pixel cells, lines and time marks for others to draw. GanttLayout
 * fixes the band of rows, GanttX maps a time into it, and BuildGanttChart sends each start, end
 * and mark through GanttX, so equal times share one x.
 */
#include "topics/scheduling/gantt_chart.h"

#include <algorithm>

#include "framework/vertex_names.h"

namespace kest {

GanttGeometry GanttLayout(int x0, int y0, int w, int h, int textWidth, int textHeight, int processors)
{
    GanttGeometry g;
    // Multiplying first keeps the fraction: text height 15 gives 24. With y0 = 0, h = 400 and 2
    // processors, top is 328 and bottom 376.
    g.rowHeight = textHeight * 8 / 5;
    g.left = x0 + textWidth;
    g.right = x0 + w - textWidth;
    g.top = y0 + h - (processors + 1) * g.rowHeight;
    g.bottom = y0 + h - g.rowHeight;
    return g;
}

int GanttX(const GanttGeometry &g, int64_t t, int64_t makespan)
{
    if (makespan <= 0)
        return g.left;
    // The product is formed in 64 bits, then truncated: left 20, width 300, makespan 32 and t = 13
    // give 20 + 3900 / 32 = 141.
    return g.left + static_cast<int>(t * g.Width() / makespan);
}

GanttChart BuildGanttChart(const TaskSchedule &schedule, const GanttGeometry &g)
{
    GanttChart chart;
    chart.geometry = g;
    if (!schedule.Exists())
        return chart;
    const int m = static_cast<int>(schedule.processors.size());
    chart.rows = m;
    const int64_t makespan = schedule.makespan;
    const int R = g.rowHeight;
    // One flag per time from 0 to the makespan merges shared times and yields sorted marks. Starts
    // and ends index it, so they must lie in that range.
    std::vector<uint8_t> marked(static_cast<size_t>(std::max<int64_t>(makespan, 0)) + 1, 0);
    marked.front() = marked.back() = 1;
    for (int r = 0; r < m; ++r) {
        const int y = g.top + r * R;
        int32_t last = 0;
        for (const ScheduleRecord &rec : schedule.processors[static_cast<size_t>(r)]) {
            GanttCell cell;
            cell.row = r;
            cell.task = rec.task;
            cell.name = FormatVertexName(rec.task);
            cell.x1 = GanttX(g, rec.start, makespan);
            cell.x2 = GanttX(g, rec.end, makespan);
            cell.centreX = (cell.x1 + cell.x2) / 2;
            chart.cells.push_back(cell);
            // Runs must come in time order: last holds the latest line time, so a run starting at
            // 19 right after an end at 19 adds no second line.
            if (rec.start > last) {
                marked[static_cast<size_t>(rec.start)] = 1;
                chart.timeLines.push_back({cell.x1, y, cell.x1, y + R});
                last = rec.start;
            }
            if (rec.end < makespan) {
                marked[static_cast<size_t>(rec.end)] = 1;
                chart.timeLines.push_back({cell.x2, y, cell.x2, y + R});
                last = rec.end;
            }
        }
    }
    for (int r = 1; r < m; ++r)
        chart.rowLines.push_back({g.left, g.top + r * R, g.right, g.top + r * R});
    const int frameBottom = g.top + m * R;
    chart.rowLines.push_back({g.left, g.top, g.left, frameBottom});
    chart.rowLines.push_back({g.left, frameBottom, g.right, frameBottom});
    chart.rowLines.push_back({g.right, frameBottom, g.right, g.top});
    chart.rowLines.push_back({g.right, g.top, g.left, g.top});
    for (size_t t = 0; t < marked.size(); ++t) {
        if (marked[t]) {
            chart.marks.push_back(static_cast<int32_t>(t));
            chart.markX.push_back(GanttX(g, static_cast<int64_t>(t), makespan));
        }
    }
    return chart;
}

}  // namespace kest
