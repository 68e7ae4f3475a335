/*
 * Builds the text of a procedure's answer as whole lines and writes it to a sink that may
 * disappear while output is still going on. The formatters only return string lists; the Add
 * methods of ResultWriter pass those to AddLine, the one place that appends text. BeginOutput
 * clears the text, so it has to come before anything that should stay. AddLine sets the modified
 * mark, while AddFooter and ShowFinishedButtons clear it again. The header and the footer read one
 * shared clock that can be replaced.
 */
#include "procedures/result_output.h"

#include "model/network_ops.h"
#include "model/number_text.h"

#include <QLocale>

#include <new>

namespace zelt {

namespace {

// The slot is built on first use and starts empty, which ResultNow reads as the system clock.
ResultClock &clockSlot()
{
    static ResultClock clock;
    return clock;
}

QString headerLine(const QString &label, const QString &value)
{
    return PadRight(label, kNetHeaderLabelWidth) + QStringLiteral(" : ") + value;
}

} // namespace

ResultClock SetResultClock(ResultClock clock)
{
    // The old clock has to be taken out before the slot is overwritten, or the caller would have
    // nothing to restore.
    ResultClock previous = std::move(clockSlot());
    clockSlot() = std::move(clock);
    return previous;
}

QDateTime ResultNow()
{
    const ResultClock &clock = clockSlot();
    return clock ? clock() : QDateTime::currentDateTime();
}

QString ResultTimeText(const QDateTime &now) { return now.time().toString(QStringLiteral("HH:mm:ss")); }

QString ResultDateText(const QDateTime &now) { return QLocale().toString(now.date(), QLocale::ShortFormat); }

QStringList JoinEntries(const QStringList &entries, int perLine, const QString &prefix)
{
    QStringList lines;
    QString line = prefix;
    int onLine = 0;
    for (const QString &entry : entries) {
        line += entry;
        // With perLine 10, 23 entries give lines of 10, 10 and 3. A full line resets the counter,
        // so an exact multiple leaves no line holding the prefix alone.
        if (++onLine == perLine) {
            lines << line;
            line = prefix;
            onLine = 0;
        }
    }
    if (onLine > 0)
        lines << line;
    return lines;
}

QStringList NetHeaderLines(const GrafWithPtr &g, const QString &netName, const QDateTime &now)
{
    return {headerLine(QStringLiteral("    Время"), ResultTimeText(now)),
            headerLine(QStringLiteral("    Дата"), ResultDateText(now)),
            headerLine(QStringLiteral("    Сеть"), netName),
            headerLine(QStringLiteral("    Тип сети"), g.header.kindName),
            headerLine(QStringLiteral("    Число вершин"), QString::number(g.count())),
            headerLine(QStringLiteral("    Число ребер"), QString::number(CountEdges(g))),
            QString(),
            kSeparatorLine,
            QString()};
}

QStringList PointListLines(const std::array<quint16, kPointSlots> &points, int count)
{
    int last = 0;
    if (count > 0) {
        last = qMin(count, kMaxPoints);
    } else {
        // Entries count from 1, slot 0 is never read, and the bound is tested before the array is
        // indexed. With count 0 and entries 4, 7, 0 the scan stops at last = 2 and the line reads
        // 4, 7 with a full stop after the 7. A positive count skips this scan, so zeros inside it
        // are printed.
        while (last < kMaxPoints && points[last + 1] != 0)
            ++last;
    }
    QStringList entries;
    for (int k = 1; k <= last; ++k)
        entries << PadLeft(QString::number(points[k]), 3) + (k == last ? u'.' : u',');
    return JoinEntries(entries, kPointsPerLine);
}

QStringList PointSetLines(const TPointSet &set, int n, double weight, int row)
{
    std::vector<int> members;
    // The cap keeps the index passed to test at 255 or below, however large n is.
    for (int m = 1; m <= qMin(n, 255); ++m)
        if (set.test(static_cast<size_t>(m)))
            members.push_back(m);

    const QString first = row == 0 ? QStringLiteral("    {")
                                    : kIndent + PadRight(PadLeft(QString::number(row), 3), 4) + u'{';
    // The blanks match the width of the opening text, 4 + 1 for row 0 and 4 + 4 + 1 otherwise, so
    // wrapped members stay under the first one.
    const QString continuation(row == 0 ? 5 : 9, u' ');
    QStringList lines;
    QString line = first;
    int onLine = 0;
    for (size_t k = 0; k < members.size(); ++k) {
        // The brace follows the last member itself, so a set of exactly ten closes on its full
        // line and needs no further one.
        line += PadLeft(QString::number(members[k]), 3)
                + (k + 1 == members.size() ? QStringLiteral(" }") : QStringLiteral(","));
        if (++onLine == kPointsPerLine) {
            lines << line;
            line = continuation;
            onLine = 0;
        }
    }
    if (onLine > 0)
        lines << line;
    // kNoWeight is a marker compared exactly. The weight line does not depend on the members, so
    // an empty set with a weight still gives it.
    if (weight != kNoWeight)
        lines << QStringLiteral("        Вес = ") + RealToStr(4, weight);
    return lines;
}

QStringList DecompositionLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines{kIndent, QStringLiteral("    Инфо по декомпозиции")};
    qsizetype start = 0;
    while (start < text.size()) {
        // Each star ends a piece and becomes a full stop: "A*B*" gives "A." and "B.", and start
        // then equals the size, which ends the loop. In "A*B" the unfinished "B" is kept without a
        // stop.
        const qsizetype star = text.indexOf(u'*', start);
        if (star < 0) {
            lines << kIndent + text.mid(start);
            break;
        }
        lines << kIndent + text.mid(start, star - start) + u'.';
        start = star + 1;
    }
    lines << kIndent;
    return lines;
}

QStringList FooterLines(const QDateTime &now)
{
    return {QString(), kSeparatorLine, QStringLiteral("    Время: ") + ResultTimeText(now),
            QStringLiteral("    Процедура завершена. ")};
}

void ResultWriter::AddLine(const QString &text)
{
    // The sink is looked up again for each line, because the window can be destroyed between two
    // lines of the same output.
    ResultSink *sink = sink_.get();
    if (!sink)
        return;
    try {
        sink->appendLine(text);
        sink->setModified(true);
    } catch (const std::bad_alloc &) {
        // A line that cannot be added is skipped; the rest of the output goes on.
    }
}

void ResultWriter::AddIndentedLine(const QString &text) { AddLine(kIndent + text); }

void ResultWriter::AddLines(const QStringList &lines)
{
    for (const QString &line : lines)
        AddLine(line);
}

void ResultWriter::AddSeparator() { AddLine(kSeparatorLine); }

void ResultWriter::BeginOutput(const QString &title)
{
    if (ResultSink *sink = sink_.get())
        sink->clearText();
    AddLine(QString());
    AddIndentedLine(title);
}

// The clock is read once, so the time and the date in the header belong to the same moment.
void ResultWriter::AddNetHeader(const GrafWithPtr &g) { AddLines(NetHeaderLines(g, netName_, ResultNow())); }

void ResultWriter::AddPointList(const std::array<quint16, kPointSlots> &points, int count)
{
    AddLines(PointListLines(points, count));
}

void ResultWriter::AddPointSet(const TPointSet &set, int n, double weight, int row)
{
    AddLines(PointSetLines(set, n, weight, row));
}

void ResultWriter::AddDecompositionInfo(const QString &text) { AddLines(DecompositionLines(text)); }

void ResultWriter::AddFooter()
{
    // The footer lines set the modified mark themselves, so it can only be cleared after them.
    AddLines(FooterLines(ResultNow()));
    if (ResultSink *sink = sink_.get())
        sink->setModified(false);
}

void ResultWriter::ShowFinishedButtons()
{
    if (ResultSink *sink = sink_.get()) {
        sink->setModified(false);
        sink->setButtons(ResultButtons::Finished);
    }
}

void ResultWriter::setButtons(ResultButtons buttons)
{
    if (ResultSink *sink = sink_.get())
        sink->setButtons(buttons);
}

} // namespace zelt
