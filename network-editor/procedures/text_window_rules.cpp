/*
 * Handles the file work and question texts behind the result and report windows, turning each
 * failed read or write into a Status whose message names the file. AddResultToReport gets its
 * destination from ResultReportTarget, which remembers the name between calls.
 */
#include "procedures/text_window_rules.h"

#include "procedures/report_file.h"

#include <QFileInfo>

namespace zelt {

namespace {

const QString kHasChanges = QStringLiteral(" имеет изменения.\r\nХотите Сохранить файл?");

} // namespace

void ResultReportTarget::setNetFileName(const QString &netFileName)
{
    netFileName_ = netFileName;
    // Drops the remembered name, so the next request derives it from the new network file.
    reportFileName_.reset();
}

QString ResultReportTarget::reportFileName()
{
    if (!reportFileName_)
        reportFileName_ = ReportFileName(netFileName_);
    return *reportFileName_;
}

Status AddResultToReport(ResultReportTarget &target, const QString &netName, const QStringList &lines)
{
    // Fetched once, so the append and the error message name the same file.
    const QString name = target.reportFileName();
    if (AppendToReportFile(name, netName, lines))
        return {};
    return Status::Failed(MessageKind::Error, kCannotAppendReportText + name);
}

Status SaveTextOrFail(const QString &fileName, const QStringList &lines)
{
    if (WriteTextFile(fileName, lines))
        return {};
    return Status::Failed(MessageKind::Error, kCannotSaveFileText + fileName);
}

Status LoadReportText(const QString &fileName, QStringList &lines)
{
    // Read into a local first, so the caller's lines keep their old content when loading fails.
    std::optional<QStringList> read = ReadTextFile(fileName);
    if (!read)
        return Status::Failed(MessageKind::Error, kCannotLoadReportText + fileName);
    lines = std::move(*read);
    return {};
}

QString FileNamePart(const QString &path) { return QFileInfo(path).fileName(); }

QString ResultChangedQuestion(const QString &netName) { return QStringLiteral("Результаты ") + netName + kHasChanges; }

QString ReportChangedQuestion(const QString &reportFileName)
{
    return QStringLiteral("Отчет\r\n") + reportFileName + kHasChanges;
}

} // namespace zelt
