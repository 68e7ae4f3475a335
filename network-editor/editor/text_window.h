#pragma once
// What the result and report windows share: a child window of the frame holding a text area (no
// wrap, both scroll bars) under a button panel, with File and Edit menus, the edit commands and their
// enabling, saving through a file dialog, and printing on the one printer all text windows share.
// The dialogs go through replaceable seams so tests answer them without a modal loop.

#include "editor/frame_child.h"
#include "model/network.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCloseEvent;
class QHBoxLayout;
class QMenu;
class QPlainTextEdit;
class QPrinter;

namespace zelt {

struct TextWindowSeams {
    // A save dialog for text files ("txt" by default, asking before overwriting); empty for Cancel.
    std::function<QString(QWidget *parent)> chooseSaveFile;
    // The print dialog on the shared printer; false for Cancel.
    std::function<bool(QWidget *parent, QPrinter &printer)> choosePrinter;
    // The printer set-up dialog.
    std::function<void(QWidget *parent, QPrinter &printer)> printerSetup;
};

// The seams of the run (they start with the real dialogs) and a way back to those.
TextWindowSeams &TextSeams();
void ResetTextSeams();

inline const QString kPrinterNotReadyText = QStringLiteral("Printing failed: the printer is not available.");

// The printer of every result and report window, made on first use, freed with the application.
QPrinter &SharedTextPrinter();

// Closing a result window: refused with the busy warning while a stoppable procedure runs; a modified
// text asks whether to save, and Yes closes only when saveAs() wrote the file (a cancelled dialog or
// a failed save keeps the window).
bool ResultWindowMayClose(bool modified, const QString &netName, const std::function<bool()> &saveAs);

// Closing a report window: a modified text asks whether to save; Yes closes only when save() worked,
// so a failed save keeps the window and its edits.
bool ReportWindowMayClose(bool modified, const QString &reportFileName, const std::function<bool()> &save);

// Prints the lines in `font`, one text line per line, as many lines to a page as the font's line
// spacing lets the page hold (long lines are cut at the page edge). Returns the pages printed; 0 when
// the printer could not be started.
int PrintTextLines(QPrinter &printer, const QFont &font, const QStringList &lines);

// Columns of the longest list lines the procedures write (eight spanning-tree edges after four
// blanks); result and report windows open wide enough for them.
inline constexpr int kWidestResultLine = 100;

// The items of the text windows' menus.
enum class TextItem { New, Open, Save, SaveAs, Print, PrintSetup, Options, Exit, Cut, Copy, Paste, Delete, SelectAll };
inline constexpr int kTextItemCount = static_cast<int>(TextItem::SelectAll) + 1;

class TextChildWindow : public QWidget, public FrameChild {
    Q_OBJECT
public:
    ~TextChildWindow() override;

    std::vector<ChildMenu> menus() const override;
    void FormActivate() override;

    QPlainTextEdit *memo() const { return memo_; }
    // `base`, widened when the text font needs more room to show kWidestResultLine columns whole.
    QSize sizeForWidestLines(QSize base) const;
    // The text as lines (none for an empty text), and replacing it (the modified mark is cleared).
    QStringList lines() const;
    void setLines(const QStringList &lines);
    bool isTextModified() const;
    void setTextModified(bool modified);

    // Edit commands, each followed by the enabling update.
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    // Cut, Copy and Delete need a selection, Paste text on the clipboard, Select All some text.
    void UpdateEditItems();

    // The print dialog, then every line on the shared printer; the printer set-up dialog.
    void Print();
    void PrintSetup();

    QAction *action(TextItem item) const { return items_[size_t(item)]; }

protected:
    // `withSave`: the File menu has Save (the report window).
    TextChildWindow(const QString &caption, const FontRecord &font, bool withSave, QWidget *parent);

    QHBoxLayout *buttonPanel() const { return panelLayout_; }
    // The chosen file of the save dialog; empty for Cancel.
    QString chooseSaveFile();
    // Save As: the save dialog, then the lines to the chosen file; once written the caption becomes
    // `captionPrefix` and the file's name. false for Cancel or a failed write.
    bool saveAsWithCaption(const QString &captionPrefix);
    // Accepts the close when `mayClose` says so (it may ask and save); a failure keeps the window
    // open with the cannot-close warning.
    void closeWhen(QCloseEvent *event, const std::function<bool()> &mayClose);
    virtual void SaveItemClick() {}
    virtual void SaveAsItemClick() = 0;

private:
    void createMenus(bool withSave);
    void onItem(TextItem item);

    QPlainTextEdit *memo_ = nullptr;
    QHBoxLayout *panelLayout_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    QMenu *editMenu_ = nullptr;
    std::array<QAction *, kTextItemCount> items_{};
};

// Shows a child window in the frame's document area, or alone when there is no frame.
void ShowInFrame(QWidget *window);
// Asks the window (through its sub-window in the frame) to close; true when it closed.
bool CloseChildWindow(QWidget *window);

} // namespace zelt
