/*
 * Draws one small example schedule as a Gantt chart and checks what reaches each kind of output.
 * Style, ExampleChart and View supply fixed inputs; the test sends the same chart through
 * DrawGantt to recording outputs, whose calls it counts, and to a painter on an image, whose pixel
 * it reads.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "graph/windows/graph_drawing.h"
#include "topics/scheduling/gantt_chart.h"
#include "topics/windows/gantt_drawing.h"

using namespace kest;

namespace {

TGanttStyle Style()
{
    TGanttStyle s;
    s.text = Qt::black;
    s.timeScale = Qt::darkGreen;
    s.cell = QColor(200, 220, 255);
    s.idle = QColor(255, 230, 200);
    s.linePen = {Qt::black, 2, 0};
    // Ignores the font, so text sizes don't vary with the installed fonts: "32" measures 16 by 12.
    s.measure = [](const QFont &, const QString &t) { return QSize(8 * int(t.size()), 12); };
    return s;
}

GanttChart ExampleChart(QSize unit)
{
    GraphModel g(SchedulingCapacity);
    BuildExample(g, 0, {-5, 5, -4, 4});
    TaskSchedule s;
    QString shown;
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value; after a
    // failure the chart is still built.
    EXPECT_EQ(ApplyPriorityList(g, QStringLiteral("BADCHGFE"), 2, true, s, shown), 0);
    return BuildGanttChart(s, GanttLayout(0, 0, 640, 480, unit.width(), unit.height(), 2));
}

ViewMapping View()
{
    ViewMapping v;
    // The same 640 by 480 as the layout and the image, as the test uses chart coordinates directly
    // as pixel positions.
    v.SetClient(640, 480);
    return v;
}

}  // namespace

TEST(GanttDrawing, EveryOutputGetsTheWholeChart)
{
    const TGanttStyle style = Style();
    const GanttChart chart = ExampleChart(GanttTextUnit(style));
    const ViewMapping view = View();

    TGraphRecordingOutput eps(GraphOutputFormat::EPS);
    DrawGantt(eps, nullptr, view, chart, style);
    // The idle strip and eight cells as filled boxes; the row lines, frame and time lines; texts for
    // two row numbers, eight names and nine time marks.
    EXPECT_EQ(eps.labelBoxes.size(), 9u);
    EXPECT_EQ(eps.plot.of(TRecordingPlotOutput::Kind::Segment).size(), chart.rowLines.size() + chart.timeLines.size());
    const std::vector<QString> texts = eps.plot.texts();
    // Stops here on a wrong count, since the indexing below relies on it: row numbers at 0 and 1,
    // names from 2, time marks last.
    ASSERT_EQ(texts.size(), 2u + 8u + 9u);
    EXPECT_EQ(texts[0], QStringLiteral("1"));
    EXPECT_EQ(texts[2], QStringLiteral("B"));
    EXPECT_EQ(texts.back(), QStringLiteral("32"));

    // PiCTeX has no fills: outlines instead.
    TGraphRecordingOutput tex(GraphOutputFormat::TeX);
    DrawGantt(tex, nullptr, view, chart, style);
    EXPECT_TRUE(tex.labelBoxes.empty());
    // Four sides for each of the nine boxes, so 36 segments on top of the lines.
    EXPECT_EQ(tex.plot.of(TRecordingPlotOutput::Kind::Segment).size(),
              4 * 9 + chart.rowLines.size() + chart.timeLines.size());

    // The screen: the cell colour inside B's cell.
    QImage image(640, 480, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TGraphPainterOutput screen(painter);
        DrawGantt(screen, &painter, view, chart, style);
    }
    const GanttCell &b = chart.cells.front();
    EXPECT_EQ(image.pixelColor((b.x1 + b.x2) / 2 + 12, chart.geometry.top + 4), style.cell);

    // Nothing without a schedule.
    TGraphRecordingOutput none(GraphOutputFormat::SVG);
    DrawGantt(none, nullptr, view, BuildGanttChart(TaskSchedule{}, chart.geometry), style);
    EXPECT_TRUE(none.plot.calls.empty());
    EXPECT_TRUE(none.labelBoxes.empty());
}
