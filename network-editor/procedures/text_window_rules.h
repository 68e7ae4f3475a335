#pragma once
// The window-free rules of the result and report windows: where Add to Report writes, saving with
// its error boxes, and whether a window may close. The windows call these and only add the widgets.
//
// A result window (implements ResultSink):
//   setNetwork        -> keep the name for captions, ResultReportTarget::setNetFileName(fileName)
//   Stop              -> ProcedureGuard::instance().requestStop()
//   Add to Report     -> AddResultToReport(target, netName, lines); on true clear the modified mark
//   Save As (and the frame's Save) -> SaveTextWithBox(chosen, lines); on true the caption
//                        kResultCaptionSaved + FileNamePart(chosen); the mark stays
//   activation        -> caption netName + kResultCaptionSuffix
//   close             -> ResultWindowMayClose(modified, netName, saveAs)
// A report window:
//   Open(name)        -> LoadReportWithBox(name); caption kReportCaptionOpened + FileNamePart(name)
//   Save              -> SaveTextWithBox(reportFileName, lines); on true clear the mark
//   Save As           -> SaveTextWithBox(chosen, lines); caption kReportCaptionSavedAs + FileNamePart
//   close             -> ReportWindowMayClose(modified, reportFileName, save)
// The network window's Show/Clear Report: PrepareReportFile / ClearReportFile (report_file.h).
// Lines are the text split at line breaks.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelt {

inline const QString kConfirmTitle = QStringLiteral("Подтверждение");
inline const QString kResultCaptionSaved = QStringLiteral("Окно результатов: ");
inline const QString kReportCaptionOpened = QStringLiteral("Report Window : ");
inline const QString kReportCaptionSavedAs = QStringLiteral("Окно отчета: ");
inline const QString kResultCaptionSuffix = QStringLiteral(" Результаты");
inline const QString kCannotCloseWindowText = QStringLiteral("Не могу закрыть окно.");

// The report file of a result window: derived once from the network's file name on the first Add to
// Report and kept, so every append from the window reaches the same file.
class ResultReportTarget {
public:
    void setNetFileName(const QString &netFileName);
    const QString &netFileName() const { return netFileName_; }
    QString reportFileName();

private:
    QString netFileName_;
    std::optional<QString> reportFileName_;
};

// Add to Report: appends the lines; on failure the error box naming the report file and false (the
// caller keeps the modified mark then, and clears it on true).
bool AddResultToReport(ResultReportTarget &target, const QString &netName, const QStringList &lines);

// Writes the lines to the chosen file (Save As of both windows, Save of the report window); false
// after the box "Не могу сохранить файл " + that file.
bool SaveTextWithBox(const QString &fileName, const QStringList &lines);

// The report window's Open: the file's lines, or nullopt after the box "Не могу загрузить текст отчета ".
std::optional<QStringList> LoadReportWithBox(const QString &fileName);

// The file name without its folder, for captions.
QString FileNamePart(const QString &path);

// Closing a result window: refused with the busy warning while a stoppable procedure runs; a modified
// text asks whether to save, and Yes closes only when saveAs() wrote the file (a cancelled dialog or
// a failed save keeps the window).
bool ResultWindowMayClose(bool modified, const QString &netName, const std::function<bool()> &saveAs);

// Closing a report window: a modified text asks whether to save; Yes closes only when save() worked,
// so a failed save keeps the window and its edits.
bool ReportWindowMayClose(bool modified, const QString &reportFileName, const std::function<bool()> &save);

} // namespace zelt
