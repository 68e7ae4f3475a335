/*
 * Collects the lines a running procedure writes and shows them in an editable text window.
 * appendLine only buffers; flushLines moves the buffer into the document, either from a queued
 * call or directly before saving, appending to the report, setting the mark or switching the
 * buttons. A procedure gets the window from the factory, and setNetwork then gives it its caption
 * and report target.
 */
#include "editor/result_window.h"

#include "editor/messages.h"
#include "editor/program_settings.h"
#include "model/procedure_guard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace zelt {

TResultForm::TResultForm(QWidget *parent)
    : TextChildWindow(kResultWindowCaption, Settings().resultFont, false, parent)
{
    setObjectName(QStringLiteral("ResultForm"));
    memo()->setObjectName(QStringLiteral("ResultMemo"));
    ExitBtn = new QPushButton(QStringLiteral("Stop"), this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    AppendBtn = new QPushButton(QStringLiteral("Add to Report"), this);
    AppendBtn->setObjectName(QStringLiteral("AppendBtn"));
    AppendBtn->setStatusTip(QStringLiteral("Add Contents of Result Window to Report File"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    // Stop and Close share one place: only one of them is ever shown.
    buttonPanel()->addWidget(ExitBtn);
    buttonPanel()->addWidget(CloseBtn);
    buttonPanel()->addWidget(AppendBtn);
    buttonPanel()->addStretch(1);
    ExitBtn->hide();
    CloseBtn->hide();
    connect(ExitBtn, &QPushButton::clicked, this, &TResultForm::ExitBtnClick);
    connect(AppendBtn, &QPushButton::clicked, this, &TResultForm::AppendBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
}

// Puts the network caption back, replacing a file name that SaveAs may have set.
void TResultForm::FormActivate()
{
    TextChildWindow::FormActivate();
    setWindowTitle(netName_ + kResultCaptionSuffix);
}

void TResultForm::setNetwork(const QString &netFileName, const QString &netName)
{
    reportTarget_.setNetFileName(netFileName);
    netName_ = netName;
    // The window was activated when the frame took it, before it knew the network.
    setWindowTitle(netName_ + kResultCaptionSuffix);
}

void TResultForm::clearText()
{
    // A flush may still be queued and flushQueued_ is left alone: that call picks up lines added
    // before it runs, and does nothing if there are none.
    pending_.clear();
    memo()->clear();
    hasLines_ = false;
}

void TResultForm::appendLine(const QString &line)
{
    pending_ << line;
    // One queued call serves all lines added before it runs, so 200 lines in a row cause one
    // flush.
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &TResultForm::flushLines, Qt::QueuedConnection);
    }
}

void TResultForm::flushLines()
{
    flushQueued_ = false;
    if (pending_.isEmpty())
        return;
    // A separate cursor inserts at the end without replacing what the user has selected, and the
    // edit block makes the batch one undo step.
    QTextCursor cursor(memo()->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const QString &line : std::as_const(pending_)) {
        // The break goes before a line, not after it: A, an empty line and B give two breaks and
        // no extra line at the end.
        if (hasLines_)
            cursor.insertBlock();
        cursor.insertText(line);
        hasLines_ = true;
    }
    cursor.endEditBlock();
    pending_.clear();
}

void TResultForm::setModified(bool modified)
{
    // Inserting text marks the document as modified, so buffered lines go in first; flushed later,
    // they would set the mark again after setModified(false).
    flushLines();
    setTextModified(modified);
}

void TResultForm::setButtons(ResultButtons buttons)
{
    flushLines();
    switch (buttons) {
    case ResultButtons::ShortRunning:
        ExitBtn->hide();
        CloseBtn->hide();
        AppendBtn->show();
        break;
    case ResultButtons::StoppableRunning:
        AppendBtn->hide();
        CloseBtn->hide();
        ExitBtn->show();
        // Painted at once, because a busy procedure may not return to the event loop soon.
        ExitBtn->repaint();
        break;
    case ResultButtons::Finished:
        ExitBtn->hide();
        AppendBtn->show();
        CloseBtn->show();
        // Returns early so the focus stays where it is; the two running states move it to the
        // text.
        return;
    }
    memo()->setFocus();
}

void TResultForm::ExitBtnClick() { ProcedureGuard::instance().requestStop(); }

bool TResultForm::AppendBtnClick()
{
    flushLines();
    if (!ShowStatus(AddResultToReport(reportTarget_, netName_, lines())))
        return false;
    setModified(false);
    return true;
}

bool TResultForm::SaveAs()
{
    flushLines();
    return saveAsWithCaption(kResultCaptionSaved);
}

void TResultForm::closeEvent(QCloseEvent *event)
{
    closeWhen(event, [this] {
        return ResultWindowMayClose(isModified(), netName_, [this] { return SaveAs(); });
    });
}

ResultSinkFactory ResultWindowFactory()
{
    return []() -> ResultSink * {
        auto *window = new TResultForm;
        ShowInFrame(window);
        return window;
    };
}

} // namespace zelt
