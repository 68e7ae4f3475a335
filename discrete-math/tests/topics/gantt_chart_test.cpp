/*
 * Checks how a task schedule turns into a drawn chart. ApplyPriorityList yields a two-processor
 * schedule, GanttLayout fixes the plot rectangle, and BuildGanttChart maps both to cells, lines
 * and time marks. A hand-made schedule with huge times and a default one cover the extremes.
 */
#include <gtest/gtest.h>

#include "topics/scheduling/gantt_chart.h"
#include "topics/scheduling/scheduling_model.h"

using namespace kest;

namespace {

TaskSchedule ExampleOne()
{
    GraphModel g(SchedulingCapacity);
    BuildExample(g, 0, {-5, 5, -4, 4});
    TaskSchedule s;
    QString shown;
    EXPECT_EQ(ApplyPriorityList(g, QStringLiteral("BADCHGFE"), 2, true, s, shown), 0);
    return s;
}

}  // namespace

TEST(GanttChart, GeometryCellsAndTimeMarks)
{
    const GanttGeometry g = GanttLayout(10, 20, 600, 400, 30, 15, 2);
    EXPECT_EQ(g.rowHeight, 24);
    EXPECT_EQ(g.left, 40);
    EXPECT_EQ(g.right, 580);
    // Two processor rows and one further row below them are stacked up from the lower edge at 420,
    // so the plot spans 420 - 72 = 348 to 420 - 24 = 396.
    EXPECT_EQ(g.top, 20 + 400 - 3 * 24);
    EXPECT_EQ(g.bottom, 20 + 400 - 24);

    const GanttChart chart = BuildGanttChart(ExampleOne(), g);
    EXPECT_EQ(chart.marks, (std::vector<int32_t>{0, 5, 7, 13, 19, 24, 27, 28, 32}));
    ASSERT_EQ(chart.cells.size(), 8u);
    EXPECT_EQ(chart.cells[0].name, QStringLiteral("B"));
    EXPECT_EQ(chart.cells[0].x1, g.left);
    // B ends at 7 of 32 time units across 540 pixels: 7 * 540 / 32 truncates to 118, so x2 is 158.
    EXPECT_EQ(chart.cells[0].x2, g.left + 7 * 540 / 32);
    EXPECT_EQ(chart.cells.back().name, QStringLiteral("G"));
    // One separator and the four sides of the frame.
    ASSERT_EQ(chart.rowLines.size(), 5u);
    EXPECT_EQ(chart.rowLines[0], (GanttLine{g.left, g.top + 24, g.right, g.top + 24}));
    EXPECT_EQ(chart.markX.back(), g.right);
}

TEST(GanttChart, LongSchedulesStayInsideTheChart)
{
    TaskSchedule s;
    // At a width of 2920 the product 1700000 * 2920 = 4964000000 is past a 32-bit int.
    s.makespan = 1700000;
    s.processors = {{{0, 0, 850000}, {1, 900000, 1700000}}, {{2, 0, 1699999}}};
    const GanttGeometry g = GanttLayout(0, 0, 3000, 800, 40, 20, 2);
    const GanttChart chart = BuildGanttChart(s, g);
    for (int x : chart.markX) {
        EXPECT_GE(x, g.left);
        EXPECT_LE(x, g.right);
    }
    for (const GanttCell &c : chart.cells) {
        EXPECT_GE(c.x1, g.left);
        EXPECT_LE(c.x2, g.right);
    }
    EXPECT_EQ(GanttX(g, 1700000, 1700000), g.right);
}

TEST(GanttChart, NoChartWithoutSchedule)
{
    const GanttChart chart = BuildGanttChart(TaskSchedule{}, GanttLayout(0, 0, 100, 100, 10, 10, 2));
    EXPECT_TRUE(chart.cells.empty());
    EXPECT_TRUE(chart.rowLines.empty());
    EXPECT_TRUE(chart.marks.empty());
}
