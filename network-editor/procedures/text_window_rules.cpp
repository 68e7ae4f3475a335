#include "procedures/text_window_rules.h"

#include "model/messages.h"
#include "model/procedure_guard.h"
#include "procedures/report_file.h"

#include <QFileInfo>

namespace zelt {

namespace {

const QString kHasChanges = QStringLiteral(" имеет изменения.\r\nХотите Сохранить файл?");

} // namespace

void ResultReportTarget::setNetFileName(const QString &netFileName)
{
    netFileName_ = netFileName;
    reportFileName_.reset();
}

QString ResultReportTarget::reportFileName()
{
    if (!reportFileName_)
        reportFileName_ = ReportFileName(netFileName_);
    return *reportFileName_;
}

bool AddResultToReport(ResultReportTarget &target, const QString &netName, const QStringList &lines)
{
    const QString name = target.reportFileName();
    if (AppendToReportFile(name, netName, lines))
        return true;
    ShowError(kCannotAppendReportText + name);
    return false;
}

bool SaveTextWithBox(const QString &fileName, const QStringList &lines)
{
    if (WriteTextFile(fileName, lines))
        return true;
    ShowError(kCannotSaveFileText + fileName);
    return false;
}

std::optional<QStringList> LoadReportWithBox(const QString &fileName)
{
    std::optional<QStringList> lines = ReadTextFile(fileName);
    if (!lines)
        ShowError(kCannotLoadReportText + fileName);
    return lines;
}

QString FileNamePart(const QString &path) { return QFileInfo(path).fileName(); }

bool ResultWindowMayClose(bool modified, const QString &netName, const std::function<bool()> &saveAs)
{
    if (ProcedureGuard::instance().refuseWhileRunning())
        return false;
    if (modified
        && AskConfirmation(kConfirmTitle, QStringLiteral("Результаты ") + netName + kHasChanges) == kAnswerYes)
        return saveAs && saveAs();
    return true;
}

bool ReportWindowMayClose(bool modified, const QString &reportFileName, const std::function<bool()> &save)
{
    if (modified
        && AskConfirmation(kConfirmTitle, QStringLiteral("Отчет\r\n") + reportFileName + kHasChanges) == kAnswerYes)
        return save && save();
    return true;
}

} // namespace zelt
