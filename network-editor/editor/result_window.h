#pragma once
// TResultForm: the window a procedure answers in. It implements the procedures' ResultSink (the text
// area, its modified mark and the Stop / Add to Report / Close buttons); afterwards it lives on as a
// plain text window that can be edited, saved, printed and appended to the network's report file.
// It belongs to the frame once made; closing asks before modified text is lost. Lines a procedure
// writes wait in a buffer until the next pass of the event loop (a long run's pump) or the run's end,
// and then go into the text at once.

#include "editor/text_window.h"
#include "procedures/result_sink.h"
#include "procedures/text_window_rules.h"

class QPushButton;

namespace zelt {

inline const QString kResultWindowCaption = QStringLiteral("Result Window");

class TResultForm : public TextChildWindow, public ResultSink {
    Q_OBJECT
public:
    explicit TResultForm(QWidget *parent = nullptr);

    // FrameChild
    ChildKind kind() const override { return ChildKind::Result; }
    bool Open(const QString &) override { return true; }
    // The caption becomes the network's name and " Результаты".
    void FormActivate() override;
    void SaveFromToolbar() override { SaveAs(); }

    // ResultSink
    QObject *lifetimeObject() override { return this; }
    void setNetwork(const QString &netFileName, const QString &netName) override;
    void clearText() override;
    void appendLine(const QString &line) override;
    void setModified(bool modified) override;
    bool isModified() const override { return !pending_.isEmpty() || isTextModified(); }
    void setButtons(ResultButtons buttons) override;

    // Writes the buffered lines into the text.
    void flushLines();

    // Stop: raises the stop flag, nothing else.
    void ExitBtnClick();
    // Add to Report: true when the text was appended (the modified mark is cleared then).
    bool AppendBtnClick();
    // Save As: true when the chosen file was written (the caption names it; the mark stays).
    bool SaveAs();

    const QString &netName() const { return netName_; }
    QString reportFileName() { return reportTarget_.reportFileName(); }
    QPushButton *stopButton() const { return ExitBtn; }
    QPushButton *appendButton() const { return AppendBtn; }
    QPushButton *closeButton() const { return CloseBtn; }

    QSize sizeHint() const override { return sizeForWidestLines({761, 390}); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void SaveAsItemClick() override { SaveAs(); }

private:
    ResultReportTarget reportTarget_;
    QString netName_;
    bool hasLines_ = false; // an empty first line is still a line
    QStringList pending_;   // lines written since the last flush
    bool flushQueued_ = false;
    QPushButton *ExitBtn = nullptr;
    QPushButton *AppendBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
};

// The factory procedures get: each call makes a result window and shows it in the frame.
ResultSinkFactory ResultWindowFactory();

} // namespace zelt
