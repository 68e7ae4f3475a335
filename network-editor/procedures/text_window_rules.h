#pragma once
// The window-free rules of the result and report windows: where Add to Report writes, saving and
// loading their texts, and the questions asked on closing. The windows call these, show the messages
// they return and add the widgets.
//
// A result window (implements ResultSink):
//   setNetwork        -> keep the name for captions, ResultReportTarget::setNetFileName(fileName)
//   Stop              -> ProcedureGuard::instance().requestStop()
//   Add to Report     -> AddResultToReport(target, netName, lines); on success clear the modified mark
//   Save As (and the frame's Save) -> SaveTextOrFail(chosen, lines); on success the caption
//                        kResultCaptionSaved + FileNamePart(chosen); the mark stays
//   activation        -> caption netName + kResultCaptionSuffix
//   close             -> refused while a procedure runs; a modified text asks ResultChangedQuestion
// A report window:
//   Open(name)        -> LoadReportText(name, lines); caption kReportCaptionOpened + FileNamePart(name)
//   Save              -> SaveTextOrFail(reportFileName, lines); on success clear the mark
//   Save As           -> SaveTextOrFail(chosen, lines); caption kReportCaptionSavedAs + FileNamePart
//   close             -> a modified text asks ReportChangedQuestion
// The network window's Show/Clear Report: PrepareReportFile / ClearReportFile (report_file.h).
// Lines are the text split at line breaks.

#include "model/failure.h"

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

// Add to Report: appends the lines; fails with the error naming the report file (the caller keeps the
// modified mark then, and clears it on success).
Status AddResultToReport(ResultReportTarget &target, const QString &netName, const QStringList &lines);

// Writes the lines to the chosen file (Save As of both windows, Save of the report window); fails with
// the error "Не могу сохранить файл " + that file.
Status SaveTextOrFail(const QString &fileName, const QStringList &lines);

// The report window's Open: the file's lines into `lines`, or the error "Не могу загрузить текст отчета ".
Status LoadReportText(const QString &fileName, QStringList &lines);

// The file name without its folder, for captions.
QString FileNamePart(const QString &path);

// The questions asked when a window with a modified text closes (title kConfirmTitle).
QString ResultChangedQuestion(const QString &netName);
QString ReportChangedQuestion(const QString &reportFileName);

} // namespace zelt
