#pragma once
// Text windows of a topic window: TPreTextWin (help and report texts, Windows-1251 text files), TNoteWin
// (the notes stored inside a document), TTextWin (a text window with a help window of its own), and
// TTextout, which prints a plain text with one font slot. All are top-level tool windows of their owner,
// hidden rather than closed.

#include "framework/windows/font_win.h"

#include <QPlainTextEdit>

#include <functional>
#include <vector>

namespace kest {

class TOutputDevice;

// Most characters a text window holds; a text file is read up to this many bytes.
inline constexpr int MaxTextChars = 64000;
// Longest search text.
inline constexpr int MaxSearchChars = 255;

// A plain-text editor that never holds more than its limit: typing and pasting beyond it are cut.
class TTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TTextEditor(QWidget *parent, int limit = MaxTextChars);
    int limit() const { return limit_; }
    // Characters that may still be added when the selection is replaced.
    int room() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    int limit_;
};

class TPreTextWin : public TFontWin {
    Q_OBJECT
public:
    // The initial text is cut at 64000 characters. fontSlot is the slot the editor uses.
    TPreTextWin(QWidget *owner, const QString &caption, const QString &fileName, const QString &initialText,
                int fontSlot);

    bool executeCommand(int id) override;
    CommandState commandState(int id) override;

    int LoadFile() override;
    bool SaveFile(QIODevice &out) override;
    bool CanSave() override;
    bool CanSaveAs() override { return true; }
    bool CanClose() override;
    int OpenDocument() override;
    void ClearModified() override;
    void CmTextFont() override;

    virtual void ApplyTextFont();
    // The buffer into the editor: unmodified, scrolled to the top, caret at 0, search restarts there.
    virtual void ShowText();
    virtual void Cut();
    virtual void Find();
    virtual void FindNext();

    // Searches the search text from the caret (see searchRestart); selects and scrolls to a hit.
    bool Search();
    void GoTop();
    void CmMinusSign();
    void CmSearchHint();
    void CmPrintText();

    // The text with CR LF line ends, as files hold it; setText replaces it and shows it.
    const QString &text() const { return buffer_; }
    void setText(const QString &text);
    // Reads the editor's text into the buffer.
    void readText();
    TTextEditor *editor() const { return editor_; }

    QString searchText;
    bool searchRestart = true;
    int32_t textSlot;

protected:
    // Closing a child text window hides it (after the save question when it was edited).
    void closeEvent(QCloseEvent *event) override;

private:
    TTextEditor *editor_;
    QString buffer_;
};

// The notes of a document: saved with the document, so closing never asks; hiding marks the owner modified.
class TNoteWin : public TPreTextWin {
    Q_OBJECT
public:
    TNoteWin(TFileMsgWin *owner, const QString &caption, const QString &fileName, const QString &initialText,
             int fontSlot);
    bool CanClose() override { return true; }
    void Hide() override;
    // Empties the notes and names them after the owner's document.
    void Clear();
    // "записи [name]" for the document at path (extension dropped as this window's caption flag says).
    QString notesCaption(const QString &documentPath) const;

private:
    TFileMsgWin *owner_;
};

// A text window with a help window of its own (caption "справка.txt").
class TTextWin : public TPreTextWin {
    Q_OBJECT
public:
    TTextWin(QWidget *owner, const QString &caption, const QString &fileName, const QString &initialText,
             int fontSlot);
    void ShowHelp(const QString &name, const QString &find) override;
    void Destroy() override;
    TPreTextWin *helpWindow() const { return help_; }

private:
    TPreTextWin *help_;
};

// The lines of each printed page: lines end at CR (an LF after it is skipped), at a lone LF, at a form
// feed (which also ends the page) and at NUL (the end of the text); a page holds at most linesPerPage
// lines, and a line wider than maxWidth (measured by width) wraps.
std::vector<std::vector<QString>> TextoutPages(const QString &text, int linesPerPage, int maxWidth,
                                               const std::function<int(const QString &)> &width);

// Prints text on the device with the LOGFONT at pointSize: top-left corner at left, top inches (at least
// 0.25), 10 inches of lines per page (7.5 on paper wider than 9 inches) less the top edge.
bool TTextout(TOutputDevice &device, long double left, long double top, const QString &text,
              const TLogFont &logFont, int pointSize);

} // namespace kest
