#pragma once
// TReportForm: a text window over a network's report file (or any .TXT file the frame opens). It
// shows the file as it was when opened, and saves back to it; Save As writes a copy elsewhere and
// leaves the window on its file. Closing asks before edits are lost and stays open when saving fails.
// Also the network window's Show Report and the frame's factory for .TXT files.

#include "editor/text_window.h"

class QPushButton;

namespace zelt {

class TZeltForm;

inline const QString kReportWindowCaption = QStringLiteral("Report");

class TReportForm : public TextChildWindow {
    Q_OBJECT
public:
    explicit TReportForm(QWidget *parent = nullptr);

    // FrameChild
    ChildKind kind() const override { return ChildKind::Report; }
    // Loads the file (its box on failure: the window stays, empty); the window is kept either way.
    bool Open(const QString &fileName) override;
    void SaveFromToolbar() override { Save(); }

    // File > Save: the text to the opened file; true when written (the modified mark is cleared).
    virtual bool Save();
    // File > Save As: the text to a chosen file; the window stays on its opened file.
    bool SaveAs();

    const QString &reportFileName() const { return reportFileName_; }
    QPushButton *closeButton() const { return BitBtn1; }

    QSize sizeHint() const override { return sizeForWidestLines({739, 390}); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void SaveItemClick() override { Save(); }
    void SaveAsItemClick() override { SaveAs(); }

private:
    QString reportFileName_;
    QPushButton *BitBtn1 = nullptr;
};

// Show Report of a network window: the report file of `netFileName`, created with its header when
// missing, in a new report window. Errors are shown in boxes.
void ShowNetworkReport(const QString &netFileName, const QString &netName);

// Registers the report window as the frame's window for .TXT files.
void RegisterReportWindow(TZeltForm &frame);

} // namespace zelt
