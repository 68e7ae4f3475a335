/*
 * Keeps one plain text in two forms, the editor's text and a buffer with file line ends, and moves
 * it between editor, Windows-1251 files and printer. ShowText copies the buffer into the editor
 * and clears the modified state. readText goes the other way and must run before the buffer is
 * saved, printed or shown again, or recent typing is lost. Both the editor's document and the
 * window carry a modified flag, so the two are set together. Printing first splits the text into
 * pages, then draws them.
 */
#include "framework/windows/text_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/menus.h"
#include "framework/windows/print_device.h"
#include "framework/windows/window_metrics.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace kest {

namespace {

constexpr int TextFilterId = 64;
constexpr int SearchPromptId = 6;
constexpr int SearchCaptionId = 12;
constexpr int FirstHintId = 8; // 8..11: the search hint
constexpr int LastHintId = 11;
constexpr int MinusBufferSize = 9;
constexpr int MinMinusCode = 2;
constexpr int MaxMinusCode = 255;
constexpr int LinesAboveHit = 3;
constexpr long double WidePaperInches = 9.0L;
constexpr long double WidePaperLines = 7.5L;
constexpr long double NarrowPaperLines = 10.0L;
const QString CrLf = QStringLiteral("\r\n");
} // namespace

// ---------------------------------------------------------------- editor with a limit

TTextEditor::TTextEditor(QWidget *parent, int limit) : QPlainTextEdit(parent), limit_(limit) {}

// characterCount includes the document's closing paragraph mark, hence the minus 1. Selected text
// counts as free because an insertion replaces it: with a limit of 64000, 63990 characters and 20
// of them selected, 64000 - (63990 - 20) leaves 30. A text over the limit gives a negative result,
// so callers that cut to this length clamp it at 0.
int TTextEditor::room() const
{
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;
    return limit_ - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void TTextEditor::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Text a key would insert: printable characters, Enter and Tab (not Backspace, Delete or Escape).
    const bool inserts = !typed.isEmpty()
        && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r') || typed.at(0) == QLatin1Char('\t'));
    // Ctrl and Alt combinations go on to the base class as commands; a paste among them is cut in
    // insertFromMimeData.
    if (inserts && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && room() < typed.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TTextEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QString text = source->text().left(std::max(room(), 0));
    if (!text.isEmpty())
        textCursor().insertText(text);
}

void TTextEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().size() > room()) {
        event->setCommitString(event->commitString().left(std::max(room(), 0)));
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// ---------------------------------------------------------------- text window

TPreTextWin::TPreTextWin(QWidget *owner, const QString &caption, const QString &fileName,
                         const QString &initialText, int fontSlot)
    : TFontWin(owner, fileName), textSlot(std::clamp(fontSlot, 0, FontSlotCount - 1)),
      editor_(new TTextEditor(this)), buffer_(initialText.left(MaxTextChars))
{
    if (owner)
        setParent(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCentralWidget(editor_);
    editor_->setFocus();
    setFocusProxy(editor_);
    fileData().filter = QtFileFilter(LoadString(TextFilterId));
    fileData().defaultExtension = QStringLiteral("TXT");
    printFormatMode = 0;
    printSpecsInDocument = false;
    const MenuResource &menu = TextMenu();
    buildMenus(menu.menus);
    addAccelerators(menu.accelerators);
    // Connected before the first ShowText, so the window's modified flag follows the editor's from
    // the start.
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool on) { setModified(on); });
    editor_->setFont(slotFont(textSlot));
    ShowText();
    const int defaultHeight = DefaultWindowHeight();
    const int r1 = RandomMod(20);
    const int r2 = RandomMod(50);
    InitPlacement(placement, defaultHeight / 2, CaptionAndMenuHeight(*this) + r2, defaultHeight,
                  defaultHeight * (75 + r1) / 100, false);
    ApplyPlacement(*this, placement);
    setWindowTitle(caption);
}

bool TPreTextWin::executeCommand(int id)
{
    switch (id) {
    case Cmd::PrintText:
        CmPrintText();
        return true;
    case Cmd::SelectPrinter:
        CurrentPrintService().selectPrinter(this);
        return true;
    case Cmd::Copy:
        editor_->copy();
        return true;
    case Cmd::Cut:
        Cut();
        return true;
    case Cmd::Paste:
        editor_->paste();
        readText();
        return true;
    case Cmd::SelectAll: {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
        return true;
    }
    case Cmd::Find:
        Find();
        return true;
    case Cmd::FindNext:
        FindNext();
        return true;
    case Cmd::GoTop:
        GoTop();
        return true;
    case Cmd::MinusSign:
        CmMinusSign();
        return true;
    case Cmd::SearchHint:
        CmSearchHint();
        return true;
    default:
        return TFontWin::executeCommand(id);
    }
}

CommandState TPreTextWin::commandState(int id)
{
    switch (id) {
    case Cmd::Copy:
    case Cmd::Cut:
        return {editor_->textCursor().hasSelection(), false};
    case Cmd::Paste: {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        return {data && data->hasText(), false};
    }
    case Cmd::FindNext:
        return {!searchText.isEmpty(), false};
    default:
        return TFontWin::commandState(id);
    }
}

// Fills only the buffer; the editor keeps its old text until OpenDocument calls ShowText.
// Windows-1251 has one byte per character, so a limit in bytes is also one in characters.
int TPreTextWin::LoadFile()
{
    QFile file(currentPath());
    if (!file.open(QIODevice::ReadOnly))
        return FailureCannotOpen;
    QByteArray bytes = file.read(MaxTextChars);
    // The text ends at its NUL, as written.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    buffer_ = DecodeCp1251(bytes);
    return 0;
}

// Reads the editor first, so unsaved typing reaches the file. The closing NUL is the mark LoadFile
// cuts at: a two-character text is written as three bytes.
bool TPreTextWin::SaveFile(QIODevice &out)
{
    readText();
    const QByteArray bytes = EncodeCp1251(buffer_) + QByteArray(1, '\0');
    return out.write(bytes) == bytes.size();
}

bool TPreTextWin::CanSave()
{
    return editor_->document()->isModified();
}

bool TPreTextWin::CanClose()
{
    if (!editor_->document()->isModified())
        return true;
    return AskSaveChanges();
}

int TPreTextWin::OpenDocument()
{
    const int code = TFontWin::OpenDocument();
    if (code == 0) {
        ShowText();
        setNamed(true);
        UpdateCaption(false);
    }
    return code;
}

// CanSave and CanClose ask the editor's document, not the window, so clearing the inherited flag
// alone would still bring up the save question.
void TPreTextWin::ClearModified()
{
    TFontWin::ClearModified();
    editor_->document()->setModified(false);
}

void TPreTextWin::CmTextFont()
{
    if (ChooseFont(textSlot))
        ApplyTextFont();
}

void TPreTextWin::ApplyTextFont()
{
    // A new face does not make an edited text unmodified.
    const bool edited = editor_->document()->isModified();
    editor_->setFont(slotFont(textSlot));
    // readText has to put the typing into the buffer before ShowText overwrites the editor from
    // it. ShowText clears both flags, so the state noted above is then put back into each.
    readText();
    ShowText();
    editor_->document()->setModified(edited);
    setModified(edited);
}

void TPreTextWin::setText(const QString &text)
{
    buffer_ = text.left(MaxTextChars);
    ShowText();
}

void TPreTextWin::readText()
{
    buffer_ = FileForm(editor_->toPlainText());
}

void TPreTextWin::ShowText()
{
    editor_->setPlainText(EditorForm(buffer_).left(editor_->limit()));
    editor_->document()->setModified(false);
    // Replacing the whole text does not always report the change of state.
    setModified(false);
    GoTop();
}

void TPreTextWin::GoTop()
{
    QTextCursor cursor(editor_->document());
    cursor.setPosition(0);
    editor_->setTextCursor(cursor);
    editor_->verticalScrollBar()->setValue(0);
    searchRestart = true;
}

void TPreTextWin::Cut()
{
    editor_->cut();
    readText();
}

// Tests one position after another and selects the first match, ignoring case. With searchRestart
// set, the start of the selection is tested first, otherwise the position after it, so a repeated
// search leaves the present hit. For "ab" in "abab" the calls find 0, then 2, then fail; the
// failure puts the caret at 0 and sets the flag, so the next call finds 0 again.
bool TPreTextWin::Search()
{
    if (searchText.isEmpty())
        return false;
    readText();
    // The search uses the editor's text because a line end is one character there, as in cursor
    // positions; the buffer's CR LF would shift a hit by one for each line before it.
    const QString text = editor_->toPlainText();
    const qsizetype length = text.size();
    const qsizetype n = searchText.size();
    qsizetype start = editor_->textCursor().selectionStart();
    bool found = false;
    // A match may end exactly at the end of the text.
    for (;;) {
        if (!searchRestart)
            ++start;
        searchRestart = false;
        if (start + n > length)
            break;
        if (QStringView(text).mid(start, n).compare(searchText, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    }
    if (!found) {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(0);
        editor_->setTextCursor(cursor);
        searchRestart = true;
        return false;
    }
    QTextCursor cursor(editor_->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + n), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    // The hit's line becomes the fourth visible line.
    const QTextBlock block = editor_->document()->findBlock(int(start));
    int line = block.firstLineNumber();
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        line += layout->lineForTextPosition(int(start) - block.position()).lineNumber();
    if (editor_->document()->lineCount() >= LinesAboveHit + 1)
        editor_->verticalScrollBar()->setValue(std::max(line - LinesAboveHit, 0));
    return true;
}

// A cancelled or empty answer keeps the previous search text for FindNext. A new text is sought
// from the caret onwards, since nothing here goes back to the top.
void TPreTextWin::Find()
{
    QString answer = searchText;
    if (AskString(InputCaptionId, SearchPromptId, answer, MaxSearchChars + 1) != IdOk)
        return;
    if (answer.isEmpty()) {
        ShowError(FailureNoData);
        return;
    }
    searchText = answer;
    if (!Search())
        ShowError(FailureNotFound);
}

void TPreTextWin::FindNext()
{
    if (!Search())
        ShowError(FailureNotFound);
}

// Takes the answer as one Windows-1251 byte and puts that character in place of each hyphen in the
// whole text, whatever is selected: 65 would turn each into the letter A. Code 0 has to stay
// refused, as LoadFile and TextoutPages end a text at the first NUL.
void TPreTextWin::CmMinusSign()
{
    QString answer = QStringLiteral("150");
    if (AskString(MinusCaptionId, MinusPromptId, answer, MinusBufferSize) != IdOk)
        return;
    const long long code = LeadingInteger(answer);
    if (code < MinMinusCode || code > MaxMinusCode) {
        ShowError(FailureNotUnderstood);
        return;
    }
    readText();
    buffer_.replace(QLatin1Char('-'), DecodeCp1251(QByteArray(1, char(code))));
    // Shown as a new text: unmodified, like a text just read.
    ShowText();
}

void TPreTextWin::CmSearchHint()
{
    QStringList lines;
    for (int id = FirstHintId; id <= LastHintId; ++id)
        lines << LoadString(id);
    MessageDialog(LoadString(SearchCaptionId), lines.join(CrLf), 0);
}

void TPreTextWin::CmPrintText()
{
    readText();
    std::unique_ptr<TOutputDevice> device = CurrentPrintService().openPrinter(this, printJobTitle(), false);
    if (!device)
        return;
    const auto slot = std::size_t(textSlot);
    TTextout(*device, printSpecs.left, printSpecs.top, buffer_, fonts.font[slot], fonts.pointSize[slot]);
}

void TPreTextWin::closeEvent(QCloseEvent *event)
{
    // The event is ignored in either case, so Qt does not close the window itself; a yes from
    // CanClose only hides it. Hide is virtual, which is how closing the notes reaches
    // TNoteWin::Hide.
    event->ignore();
    if (CanClose())
        Hide();
}

// ---------------------------------------------------------------- notes

TNoteWin::TNoteWin(TFileMsgWin *owner, const QString &caption, const QString &fileName,
                   const QString &initialText, int fontSlot)
    : TPreTextWin(owner, caption, fileName, initialText, fontSlot), owner_(owner)
{
    const MenuResource &menu = NoteMenu();
    buildMenus(menu.menus);
    addAccelerators(menu.accelerators);
}

// Each call marks the owner modified, whether or not the notes were edited; TTORWin::Hide
// therefore uses the plain hide.
void TNoteWin::Hide()
{
    TPreTextWin::Hide();
    if (owner_)
        owner_->setModified(true);
}

QString TNoteWin::notesCaption(const QString &documentPath) const
{
    return LoadString(NotesCaptionId) + QStringLiteral(" [") + FileNamePart(documentPath, captionWithoutExtension)
        + QLatin1Char(']');
}

void TNoteWin::Clear()
{
    setText({});
    setWindowTitle(notesCaption(owner_ ? owner_->currentPath() : QString()));
}

// ---------------------------------------------------------------- text window with help

TTextWin::TTextWin(QWidget *owner, const QString &caption, const QString &fileName, const QString &initialText,
                   int fontSlot)
    : TPreTextWin(owner, caption, fileName, initialText, fontSlot),
      help_(new TPreTextWin(this, LoadString(HelpCaptionId), LoadString(HelpCaptionId), {}, fontSlot))
{
    help_->hide();
}

// After a load failure the help window keeps its former text. setText ends in GoTop, so the search
// includes position 0; if the wanted words do not occur, the text stays at the top.
void TTextWin::ShowHelp(const QString &name, const QString &find)
{
    QString text;
    if (const int code = LoadHelpText(name, text); code > 0) {
        ShowError(code);
        return;
    }
    help_->setText(text);
    help_->show();
    if (!find.isEmpty()) {
        help_->searchText = find;
        help_->Search();
    }
}

void TTextWin::Destroy()
{
    delete help_;
    help_ = nullptr;
    TPreTextWin::Destroy();
}

// ---------------------------------------------------------------- printing a text

std::vector<std::vector<QString>> TextoutPages(const QString &text, int linesPerPage, int maxWidth,
                                               const std::function<int(const QString &)> &width)
{
    linesPerPage = std::max(linesPerPage, 1);
    std::vector<std::vector<QString>> pages;
    std::vector<QString> page;
    const auto endPage = [&] {
        pages.push_back(std::move(page));
        // A moved-from vector has no promised contents, so it is cleared before the next line goes
        // in.
        page.clear();
    };
    // Puts one line on the page, in pieces if need be. With 10 units per character and a maxWidth
    // of 35, "abcdefgh" becomes "abc", "def" and "gh". A maxWidth of 0 or less turns wrapping off.
    const auto putLine = [&](QString line) {
        // A line too wide for the page goes on in the next line (at least one character each).
        while (maxWidth > 0 && line.size() > 1 && width(line) > maxWidth) {
            // Starting at 1 makes each round shorten the line, so the loop ends even when no
            // character fits.
            qsizetype fit = 1;
            while (fit < line.size() && width(line.left(fit + 1)) <= maxWidth)
                ++fit;
            page.push_back(line.left(fit));
            line.remove(0, fit);
            if (int(page.size()) >= linesPerPage)
                endPage();
        }
        page.push_back(line);
        if (int(page.size()) >= linesPerPage)
            endPage();
    };
    const qsizetype end = [&] {
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        return nul >= 0 ? nul : text.size();
    }();
    QString line;
    bool lineOpen = false;
    // An empty line takes up a line of the page, but a line end that closes the text adds none:
    // "a", LF, LF, "b" gives three lines, "a", LF only one.
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < end && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            putLine(std::exchange(line, {}));
            lineOpen = false;
        } else if (c == QChar(u'\f')) {
            if (lineOpen || !line.isEmpty())
                putLine(std::exchange(line, {}));
            lineOpen = false;
            // A form feed on an empty page does nothing, so several in a row, or one right after a
            // page that filled up, add no blank page.
            if (!page.empty())
                endPage();
        } else {
            line.append(c);
            lineOpen = true;
        }
    }
    if (lineOpen)
        putLine(line);
    if (!page.empty())
        endPage();
    return pages;
}

bool TTextout(TOutputDevice &device, long double left, long double top, const QString &text,
              const TLogFont &logFont, int pointSize)
{
    left = std::max(left, MinPrintInches);
    top = std::max(top, MinPrintInches);
    const QPoint offset = device.physicalOffset();
    // left and top count from the paper's edge, while the device's origin lies at its physical
    // offset, so that offset is taken off: 1 inch at 600 dots per inch with an offset of 100 gives
    // 500.
    const int x = RoundToInt(device.dpiX() * left) - offset.x();
    const int y0 = RoundToInt(device.dpiY() * top) - offset.y();
    TLogFont pageFont = logFont;
    // A negative LOGFONT height means character height, not cell height. A point is 1/72 inch, so
    // 12 points at 600 dots per inch give -100.
    pageFont.height = -MulDiv(std::abs(pointSize), device.dpiY(), 72);
    QPainter &painter = device.painter();
    if (!painter.isActive())
        return false;
    painter.setFont(FontFromLogFont(pageFont, pointSize));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = std::max(metrics.height(), 1);
    const long double lines = device.paperInches().width() > double(WidePaperInches) ? WidePaperLines : NarrowPaperLines;
    // At 600 dots per inch, 10 inches less a top edge of 1 leave 5400 dots, or 45 lines of 120. A
    // top edge beyond the limit gives 0 or less, which TextoutPages raises to 1.
    const int linesPerPage = RoundToInt(device.dpiY() * (lines - top)) / lineHeight;
    const int maxWidth = device.printableSize().width() - x;
    const auto pages = TextoutPages(text, linesPerPage, maxWidth,
                                    [&metrics](const QString &s) { return metrics.horizontalAdvance(s); });
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage())
            return false;
        int y = y0;
        for (const QString &line : pages[p]) {
            // drawText expects the baseline, so the ascent is added to the line's top.
            painter.drawText(x, y + metrics.ascent(), line);
            y += lineHeight;
        }
    }
    // An empty text has no pages and draws nothing, yet the device is still finished.
    return device.finish();
}

} // namespace kest
