/*
 * Shows a network's report text in an editable window and writes edits back to the opened file.
 * ShowNetworkReport prepares the file, creates a window, loads the text and then shows it; the
 * frame can also create windows through the registered factory. Save and the close question both
 * work on the file name that Open remembers, so Open has to come first.
 */
#include "editor/report_window.h"

#include "editor/messages.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "procedures/report_file.h"
#include "procedures/text_window_rules.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <new>

namespace zelt {

TReportForm::TReportForm(QWidget *parent) : TextChildWindow(kReportWindowCaption, Settings().reportFont, true, parent)
{
    setObjectName(QStringLiteral("ReportForm"));
    memo()->setObjectName(QStringLiteral("ReportMemo"));
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    buttonPanel()->addWidget(BitBtn1);
    buttonPanel()->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
}

bool TReportForm::Open(const QString &fileName)
{
    reportFileName_ = fileName;
    if (QStringList loaded; ShowStatus(LoadReportText(fileName, loaded))) {
        setLines(loaded);
        setWindowTitle(kReportCaptionOpened + FileNamePart(fileName));
        memo()->moveCursor(QTextCursor::Start);
    }
    return true;
}

bool TReportForm::Save()
{
    if (!ShowStatus(SaveTextOrFail(reportFileName_, lines())))
        return false;
    // Cleared only after a successful write, so closing still asks when saving failed.
    setTextModified(false);
    return true;
}

bool TReportForm::SaveAs()
{
    // The opened file name and the modified mark stay as they are, so unsaved edits still raise
    // the question on closing.
    return saveAsWithCaption(kReportCaptionSavedAs);
}

void TReportForm::closeEvent(QCloseEvent *event)
{
    closeWhen(event, [this] {
        return ReportWindowMayClose(isTextModified(), reportFileName_, [this] { return Save(); });
    });
}

void ShowNetworkReport(const QString &netFileName, const QString &netName)
{
    QString name;
    if (!ShowStatus(PrepareReportFile(netFileName, netName, name)))
        return;
    // Declared outside the try so the handler can delete a half-prepared window; it is still null
    // when its own allocation failed, and deleting null does nothing.
    TReportForm *window = nullptr;
    try {
        window = new TReportForm;
        window->Open(name);
        ShowInFrame(window);
        window->memo()->setFocus();
    } catch (const std::bad_alloc &) {
        delete window;
        ShowError(kCannotShowReportText + name);
    }
}

void RegisterReportWindow(TZeltForm &frame)
{
    frame.setFactory(WindowFactory::Report, []() -> QWidget * { return new TReportForm; });
}

} // namespace zelt
