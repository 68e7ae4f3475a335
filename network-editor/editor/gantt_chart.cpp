/*
 * Lays out a critical-path run as a bar chart and paints it on any device or into a file. Text
 * sizes go through layoutWith into LayoutGantt, which yields the plot area, the day range and one
 * box per job. DrawGantt paints from that result and GanttBarAt tests points against it, so clicks
 * fit the picture only while device and rectangle stay the same. Boxes and jobs are matched by
 * index alone.
 */
#include "editor/gantt_chart.h"

#include "editor/messages.h"
#include "editor/metafile_device.h"
#include "editor/metafile_writer.h"
#include "model/binary_network_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace zelt {

namespace {

inline constexpr int kGap = 4;
// Tick steps in days the date axis chooses from.
inline constexpr std::array<int, 12> kDaySteps = {1, 2, 5, 7, 14, 30, 61, 91, 182, 365, 730, 1826};

QFont ganttFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

// Day numbers far outside the calendar (absurd durations) have no date.
inline constexpr double kLargestDay = 1.0e15;

QString dayText(double day)
{
    // The negated less-than also catches NaN, which must not reach the cast to qint64. The floor
    // drops the time of day: 2451545.75 is shown as 01.01.00.
    if (!(std::abs(day) < kLargestDay))
        return QString();
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(day))).toString(kGanttDateFormat);
}

int maxLabelWidth(const QFontMetrics &fm, const GanttData &data)
{
    // Starting from the axis title keeps room for it when the labels are shorter or there are no
    // jobs.
    int width = fm.horizontalAdvance(kGanttLeftTitle);
    for (const GanttJob &job : data.jobs)
        width = std::max(width, fm.horizontalAdvance(job.label));
    return width;
}

GanttLayout layoutWith(const QRect &rect, const GanttData &data, const QFontMetrics &fm)
{
    return LayoutGantt(rect, data, fm.height(), maxLabelWidth(fm, data));
}

// Days between two date ticks: the first step of the table whose labels fit, else as many days as
// make them fit.
double tickStep(const GanttLayout &layout, int tickWidth)
{
    const double range = layout.lastDay - layout.firstDay;
    const double width = std::max(1, layout.plot.width());
    // Example: 100 days on 600 pixels with 60-pixel labels. Step 7 would need about 857 pixels, so
    // 14 is taken. For 40000 days no table step fits, and the last line gives 4000.
    for (const int step : kDaySteps)
        if (range / step * tickWidth <= width)
            return step;
    return std::ceil(range * tickWidth / width);
}

int xOf(const GanttLayout &layout, double day)
{
    const double span = layout.lastDay - layout.firstDay;
    // The clamp keeps the result within int. With days 100 to 110 on 200 pixels, day 105 lies 100
    // pixels right of the plot's left edge.
    const double x = std::clamp((day - layout.firstDay) / span * layout.plot.width(), -1.0e6, 1.0e6);
    return layout.plot.left() + static_cast<int>(std::lround(x));
}

} // namespace

GanttLayout LayoutGantt(const QRect &rect, const GanttData &data, int textHeight, int labelWidth)
{
    GanttLayout layout;
    // The margins hold the longest label (left), the job title (top), the dates and the axis title
    // (bottom) and the start marks of bars that end late (right).
    const int left = labelWidth + 3 * kGap;
    const int top = textHeight + 2 * kGap;
    const int bottom = 2 * textHeight + 4 * kGap;
    const int right = 5 * textHeight;
    layout.plot = QRect(rect.left() + left, rect.top() + top, std::max(1, rect.width() - left - right),
                        std::max(1, rect.height() - top - bottom));
    // Without jobs there are no rows to divide the height by; the axis then spans one day from the
    // start date.
    if (data.jobs.empty()) {
        layout.firstDay = static_cast<double>(data.startDate.toJulianDay());
        layout.lastDay = layout.firstDay + 1.0;
        return layout;
    }
    layout.firstDay = data.jobs.front().start;
    layout.lastDay = data.jobs.front().end;
    int rows = 0;
    for (const GanttJob &job : data.jobs) {
        layout.firstDay = std::min(layout.firstDay, job.start);
        layout.lastDay = std::max(layout.lastDay, job.end);
        rows = std::max(rows, job.row + 1);
    }
    // Jobs that all start and end at one moment would leave xOf a zero range to divide by.
    if (layout.lastDay <= layout.firstDay)
        layout.lastDay = layout.firstDay + 1.0;
    const double rowHeight = static_cast<double>(layout.plot.height()) / rows;
    // Example: 12-pixel text on 5-pixel rows gives 2.4, rounded up to a label on every third row.
    layout.labelEvery = std::max(1, static_cast<int>(std::ceil(textHeight / std::max(rowHeight, 1.0))));
    const int barHeight = std::max(2, static_cast<int>(rowHeight * 0.6));
    for (const GanttJob &job : data.jobs) {
        // Counted up from the bottom, since y grows downwards. With 20-pixel rows, row 0 is
        // centred 10 pixels above the bottom and row 1 30 pixels, and the bars are 12 high.
        const int centre = layout.plot.bottom() - static_cast<int>(std::lround((job.row + 0.5) * rowHeight));
        const int x1 = xOf(layout, job.start), x2 = xOf(layout, job.end);
        // One pixel at least, so that a job of no length stays visible and can be clicked.
        layout.bars.emplace_back(x1, centre - barHeight / 2, std::max(1, x2 - x1), barHeight);
    }
    return layout;
}

void DrawGantt(QPainter &painter, const QRect &rect, const GanttData &data, bool marksOn)
{
    painter.save();
    painter.setFont(ganttFont());
    const QFontMetrics fm = painter.fontMetrics();
    const GanttLayout layout = layoutWith(rect, data, fm);
    const QRect &plot = layout.plot;

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(rect);

    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The date axis.
    const int tickWidth = fm.horizontalAdvance(QStringLiteral("00.00.00")) + 2 * kGap;
    const double step = tickStep(layout, tickWidth);
    // Ticks start on a whole day. For days 100.5 to 130 and step 7 that is 101, and 29 / 7 gives 4
    // + 1 ticks, the last on day 129.
    const double firstTick = std::ceil(layout.firstDay);
    // Counted, so that a step below the days' precision cannot stall the loop.
    const int ticks = static_cast<int>(std::min((layout.lastDay - firstTick) / step, plot.width() / 1.0)) + 1;
    for (int k = 0; k < ticks; ++k) {
        const double day = firstTick + k * step;
        // A range without a whole day, such as 5.2 to 5.6, still counts one tick (day 6), which
        // must not be drawn.
        if (day > layout.lastDay)
            break;
        const int x = xOf(layout, day);
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + kGap);
        painter.drawText(QRect(x - tickWidth / 2, plot.bottom() + kGap, tickWidth, fm.height()), Qt::AlignCenter,
                         dayText(day));
    }
    painter.drawText(QRect(plot.left(), plot.bottom() + fm.height() + 2 * kGap, plot.width(), fm.height()),
                     Qt::AlignCenter, kGanttBottomTitle);

    // The job axis.
    painter.drawText(QRect(rect.left() + kGap, rect.top() + kGap, plot.left() - rect.left(), fm.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, kGanttLeftTitle);
    for (size_t i = 0; i < data.jobs.size(); ++i) {
        const GanttJob &job = data.jobs[i];
        // Chosen by row number and not by job, so jobs sharing a row are treated alike.
        if (job.row % layout.labelEvery != 0)
            continue;
        const QRect &bar = layout.bars[i];
        painter.drawText(QRect(rect.left(), bar.center().y() - fm.height() / 2, plot.left() - rect.left() - kGap,
                               fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, job.label);
    }

    // The bars, then their marks.
    for (size_t i = 0; i < data.jobs.size(); ++i) {
        painter.setBrush(data.jobs[i].critical ? QColor(255, 0, 0) : QColor(0, 128, 0));
        painter.drawRect(layout.bars[i]);
    }
    painter.setBrush(Qt::NoBrush);
    if (marksOn) {
        // A separate pass, so that no later bar covers an earlier mark.
        for (size_t i = 0; i < data.jobs.size(); ++i) {
            const QRect &bar = layout.bars[i];
            const QString text = dayText(data.jobs[i].start);
            painter.drawText(QRect(bar.right() + kGap, bar.center().y() - fm.height() / 2,
                                   fm.horizontalAdvance(text) + kGap, fm.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    painter.restore();
}

GanttLayout LayoutGanttOn(QPaintDevice &device, const QRect &rect, const GanttData &data)
{
    // Must be the font DrawGantt sets; other text sizes would shift the margins and with them the
    // boxes.
    return layoutWith(rect, data, QFontMetrics(ganttFont(), &device));
}

std::optional<int> GanttBarAt(QPaintDevice &device, const QRect &rect, const GanttData &data, QPoint point)
{
    const GanttLayout layout = LayoutGanttOn(device, rect, data);
    // The extra pixel to the right and below takes in the pen's outline, which reaches beyond the
    // QRect. Where boxes overlap, the lowest index wins.
    for (size_t i = 0; i < layout.bars.size(); ++i)
        if (layout.bars[i].adjusted(0, 0, 1, 1).contains(point))
            return static_cast<int>(i);
    return std::nullopt;
}

QString RenameForChartType(const QString &name, ChartFileType type)
{
    static const std::array<QString, 3> extensions = {QStringLiteral(".BMP"), QStringLiteral(".WMF"),
                                                      QStringLiteral(".EMF")};
    const QString &extension = extensions[static_cast<size_t>(type) - 1];
    // Searching behind the last separator leaves dots in folder names alone: /a.b/plan.v2.bmp with
    // Wmf becomes /a.b/plan.WMF. Without a separator the search starts at 0.
    const qsizetype folderEnd = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = name.indexOf(u'.', folderEnd);
    return (dot < 0 ? name : name.left(dot)) + extension;
}

ChartSaveResult SaveGanttChart(const GanttData &data, bool marksOn, QSize size, const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    const QRect rect(QPoint(0, 0), size);
    // Filled completely before the file is written, so a failed encoding does not touch an
    // existing file.
    QByteArray bytes;
    if (extension == QLatin1String("BMP")) {
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull()) { // no memory for a picture this large
            ShowWarning(NetSaveFailedMessage(fileName));
            return ChartSaveResult::Failed;
        }
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is encoded; the metafile branch
            // does the same before reading its records.
            QPainter painter(&image);
            DrawGantt(painter, rect, data, marksOn);
        }
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
            ShowWarning(NetSaveFailedMessage(fileName));
            return ChartSaveResult::Failed;
        }
    } else if (extension == QLatin1String("WMF") || extension == QLatin1String("EMF")) {
        MetafileDevice device(size.width(), size.height());
        {
            QPainter painter(&device);
            DrawGantt(painter, rect, data, marksOn);
        }
        bytes = extension == QLatin1String("WMF") ? WriteWmf(device.records(), size.width(), size.height())
                                                  : WriteEmf(device.records(), size.width(), size.height());
    } else {
        // No message here: the caller has to report this result.
        return ChartSaveResult::UnknownExtension;
    }
    return ShowStatus(SaveBytesOrFail(fileName, bytes)) == SaveResult::Written ? ChartSaveResult::Written
                                                                               : ChartSaveResult::Failed;
}

} // namespace zelt
