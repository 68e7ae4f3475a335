#pragma once
// The report file of a network and the text files of the result and report windows: the one report
// file name rule, the header line, Windows-1251 text files (written CRLF, read CRLF or LF), appending
// a result text, and the Show/Clear Report operations of the network window. Operations named for a
// user command return their error for the window to show.

#include "model/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelt {

// Larger text files are refused rather than loaded into a window.
inline constexpr qint64 kMaxTextFileBytes = 32 * 1024 * 1024;

// Closes the header line of a new report file.
inline const QString ReportBanner = QStringLiteral("(Zelt: журнал результатов)");

inline const QString kReportHeaderStart = QStringLiteral("    Отчет для сети ");
inline const QString kCannotAppendReportText = QStringLiteral("Не могу добавить текст результатов в ");
inline const QString kCannotOpenReportDiskText = QStringLiteral("Ошибка работы с диском! \r\nНе могу открыть файл отчета ");
inline const QString kCannotClearReportDiskText = QStringLiteral("Ошибка работы с диском! \r\nНе могу очистить файл отчета ");
// Show Report: the report window could not open the file (followed by its name).
inline const QString kCannotShowReportText = QStringLiteral("Не могу открыть файл \r\n");
inline const QString kCannotLoadReportText = QStringLiteral("Не могу загрузить текст отчета ");
inline const QString kCannotSaveFileText = QStringLiteral("Не могу сохранить файл ");

// The blanks between the network's name and the banner: one when the network window starts or
// clears the file, four when Add to Report starts it.
enum class ReportHeaderGap { NetworkWindow, AddToReport };

// The report file of a network file, on the file-name component only: the four characters from its
// first "." are dropped and ".TXT" appended ("ROAD.NET" -> "ROAD.TXT", "a.next" -> "at.TXT",
// "my.road.net" -> "myd.net.TXT", "README" -> "README.TXT"); the folder is kept as it stands, so
// "NoName" gives "NoName.TXT" in the working folder. Applying it twice need not give the same name:
// derive it once from the network's file name and keep it.
QString ReportFileName(const QString &netFileName);
QString ReportHeaderLine(const QString &netName, ReportHeaderGap gap);

// Lines to Windows-1251 bytes, each line ended by CR LF (characters 1251 lacks become "?").
QByteArray EncodeTextLines(const QStringList &lines);
// Lines from Windows-1251 bytes ended by CR LF or LF; a last line without an ending is kept.
QStringList DecodeTextLines(const QByteArray &bytes);

// The lines of a text file; nullopt when it cannot be read or exceeds kMaxTextFileBytes.
std::optional<QStringList> ReadTextFile(const QString &path);
// Replaces the file through QSaveFile: on failure the old file stays as it was.
bool WriteTextFile(const QString &path, const QStringList &lines);
// Appends the lines to the report file in one write, with the four-blank header line first when the
// file does not exist yet. On failure the file keeps its old length.
bool AppendToReportFile(const QString &reportFileName, const QString &netName, const QStringList &lines);

// Show Report, steps 1-2: the report file of the network (its name in `reportFileName`), created with
// its header when missing; fails with the disk error. The caller then opens a report window on the name.
Status PrepareReportFile(const QString &netFileName, const QString &netName, QString &reportFileName);
// Clear Report: the file rewritten with the header line alone; fails with the disk error.
Status ClearReportFile(const QString &netFileName, const QString &netName);

} // namespace zelt
