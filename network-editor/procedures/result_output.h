#pragma once
// The output routines of every procedure: title, network header, lines, point lists and sets, the
// decomposition block and the footer. The formatters build whole lines (pure functions); ResultWriter
// writes them onto a result sink and keeps its modified mark. Widths count QString characters.

#include "model/network.h"
#include "model/point_sets.h"
#include "procedures/result_sink.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>

namespace zelt {

inline constexpr double kNoPathDistance = 1.0E38;
inline constexpr double kNoWeight = 1.7E308;
inline constexpr int kNetHeaderLabelWidth = 23;
inline constexpr int kPointsPerLine = 10;

inline const QString kIndent = QStringLiteral("    ");
inline const QString kSeparatorLine = kIndent + QString(45, u'-');
inline const QString kCannotCreateWindowText = QStringLiteral("Не могу создать окно.\r\nПроцедура прервана! ");
inline const QString kCannotWriteLineText =
    QStringLiteral("Не могу записать строку в окно результатов.\r\nПроцедура прервана! ");

// Where the header and the footer take the time from. Tests install a fixed clock.
using ResultClock = std::function<QDateTime()>;
// Installs the clock (an empty function restores the system clock); returns the previous one.
ResultClock SetResultClock(ResultClock clock);
QDateTime ResultNow();
// "HH:mm:ss" (24 hours, no zone) and the default locale's short date.
QString ResultTimeText(const QDateTime &now);
QString ResultDateText(const QDateTime &now);

// Entries joined into lines of `perLine`, each line starting with `prefix`; a partly filled last line
// is kept, no entries give no line.
QStringList JoinEntries(const QStringList &entries, int perLine, const QString &prefix = kIndent);

// The six header lines, an empty line, the separator and an empty line.
QStringList NetHeaderLines(const GrafWithPtr &g, const QString &netName, const QDateTime &now);
// Points of positions 1..count (count above 99 is 99; 0 runs to the first zero entry).
QStringList PointListLines(const std::array<quint16, kPointSlots> &points, int count);
// The members 1..n of the set in braces (none: no set line), then the weight line unless kNoWeight.
QStringList PointSetLines(const TPointSet &set, int n, double weight, int row);
// The decomposition block of a text of pieces ending in "*"; nothing for an empty text.
QStringList DecompositionLines(const QString &text);
// Empty line, separator, time and "Процедура завершена.".
QStringList FooterLines(const QDateTime &now);

// Writes onto a result sink; every call does nothing once the window is gone.
class ResultWriter {
public:
    ResultWriter() = default;
    ResultWriter(SinkRef sink, QString netName) : sink_(std::move(sink)), netName_(std::move(netName)) {}

    // One line; a failing sink is ignored (the caller goes on).
    void AddLine(const QString &text);
    void AddIndentedLine(const QString &text);
    void AddLines(const QStringList &lines);
    void AddSeparator();
    // Clears the text, then an empty line and the indented title.
    void BeginOutput(const QString &title);
    void AddNetHeader(const GrafWithPtr &g);
    void AddPointList(const std::array<quint16, kPointSlots> &points, int count);
    void AddPointSet(const TPointSet &set, int n, double weight, int row);
    void AddDecompositionInfo(const QString &text);
    // The footer; clears the modified mark.
    void AddFooter();
    // Clears the modified mark and shows Add to Report and Close.
    void ShowFinishedButtons();
    void setButtons(ResultButtons buttons);

    bool hasSink() const { return static_cast<bool>(sink_); }

private:
    SinkRef sink_;
    QString netName_;
};

} // namespace zelt
