/*
 * Provides the text window that result and report windows are built on, with its menus, edit
 * commands, printing, saving and closing. A menu choice reaches onItem, which passes it to the
 * frame or to a method of the window; Save and Save As go on to the derived class. The text and
 * its modified mark live in the memo's document, and lines() and setLines() convert between it and
 * a list. Dialogs are reached through TextSeams(). The free functions at the end show a window,
 * close it and decide whether closing may go on.
 */
#include "editor/text_window.h"

#include "editor/busy_warning.h"
#include "editor/dialog_runner.h"
#include "editor/gdi_adapter.h"
#include "editor/messages.h"
#include "editor/zelt_form.h"
#include "procedures/text_window_rules.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <new>

namespace zelt {

namespace {

constexpr int kButtonPanelHeight = 30;

// TextSeams and ResetTextSeams both build their set here, so a reset restores exactly the starting
// dialogs.
TextWindowSeams startSeams()
{
    TextWindowSeams seams;
    seams.chooseSaveFile = [](QWidget *parent) {
        return ChooseSaveFileName(parent, {QStringLiteral("Text files (*.txt)")}, QStringLiteral("txt"));
    };
    seams.choosePrinter = ChoosePrinter;
    seams.printerSetup = SetUpPrinter;
    return seams;
}

QPrinter *sharedPrinter = nullptr;

// Runs as a post routine of the application. Clearing the pointer lets a later SharedTextPrinter
// call make a new printer and register this routine again, instead of handing out a freed one.
void freeSharedPrinter()
{
    delete sharedPrinter;
    sharedPrinter = nullptr;
}

// One menu row. The caption is a plain character pointer so that the tables can be constexpr;
// createMenus turns it into a QString.
struct MenuEntry {
    TextItem item;
    const char *caption;
    QKeyCombination shortcut;
    bool separatorBefore;
};

// Marks an entry without a shortcut; createMenus compares against it and sets none.
constexpr QKeyCombination kNoKey{};

constexpr MenuEntry kFileItems[] = {
    {TextItem::New, "&New", Qt::CTRL | Qt::Key_N, false},
    {TextItem::Open, "&Open", Qt::CTRL | Qt::Key_O, false},
    {TextItem::Save, "&Save", Qt::CTRL | Qt::Key_S, false},
    {TextItem::SaveAs, "Save &As...", kNoKey, false},
    {TextItem::Print, "&Print", Qt::CTRL | Qt::Key_P, true},
    {TextItem::PrintSetup, "Prin&t Setup...", kNoKey, false},
    {TextItem::Options, "Options...", kNoKey, true},
    {TextItem::Exit, "E&xit", Qt::ALT | Qt::Key_F4, true},
};

constexpr MenuEntry kEditItems[] = {
    {TextItem::Cut, "Cu&t", Qt::CTRL | Qt::Key_X, false},
    {TextItem::Copy, "&Copy", Qt::CTRL | Qt::Key_C, false},
    {TextItem::Paste, "&Paste", Qt::CTRL | Qt::Key_V, false},
    {TextItem::Delete, "&Delete", Qt::Key_Delete, false},
    {TextItem::SelectAll, "Select &All", Qt::CTRL | Qt::Key_A, false},
};

} // namespace

// The set is built on the first call and returned by reference, so a replaced seam stays in force
// for all text windows until it is reset.
TextWindowSeams &TextSeams()
{
    static TextWindowSeams seams = startSeams();
    return seams;
}

void ResetTextSeams() { TextSeams() = startSeams(); }

QPrinter &SharedTextPrinter()
{
    if (!sharedPrinter) {
        sharedPrinter = new QPrinter;
        // Freed while the application still has its platform services.
        qAddPostRoutine(freeSharedPrinter);
    }
    return *sharedPrinter;
}

// Fills pages from the top and starts a new one only when another line is waiting. With a height
// of 1000 and a line spacing of 30 a page holds 33 lines, so 66 lines give 2 pages and 67 give 3.
// An empty list still counts as one page, which leaves 0 to mean that the painter could not start.
int PrintTextLines(QPrinter &printer, const QFont &font, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    painter.setFont(font);
    // Measured through the painter, so the sizes are in the printer's units and not the screen's.
    const QFontMetrics metrics = painter.fontMetrics();
    // At least 1, which keeps the division below valid.
    const int lineHeight = qMax(1, metrics.lineSpacing());
    const int linesPerPage = qMax(1, printer.height() / lineHeight);
    int pages = 1;
    int row = 0;
    for (const QString &line : lines) {
        if (row == linesPerPage) {
            printer.newPage();
            ++pages;
            row = 0;
        }
        // drawText takes the baseline, so the ascent is added to the top of the row.
        painter.drawText(0, row * lineHeight + metrics.ascent(), line);
        ++row;
    }
    painter.end();
    return pages;
}

TextChildWindow::TextChildWindow(const QString &caption, const FontRecord &font, bool withSave, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ButtonPanel"));
    panel->setFixedHeight(kButtonPanelHeight);
    panelLayout_ = new QHBoxLayout(panel);
    panelLayout_->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(panel);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fallback(QStringLiteral("Courier New"));
    fallback.setPixelSize(15);
    fallback.setStyleHint(QFont::TypeWriter);
    memo_->setFont(ToQFont(font, fallback));
    QPalette palette = memo_->palette();
    // Fixed to black on white, whatever the colours of the desktop theme.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    memo_->setPalette(palette);
    layout->addWidget(memo_, 1);

    // The menus come before the connections and the first update, because UpdateEditItems uses the
    // actions stored in items_ without checking them for null.
    createMenus(withSave);
    connect(memo_, &QPlainTextEdit::selectionChanged, this, &TextChildWindow::UpdateEditItems);
    connect(memo_, &QPlainTextEdit::textChanged, this, &TextChildWindow::UpdateEditItems);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TextChildWindow::UpdateEditItems);
    UpdateEditItems();
}

// Adds up the text, both document margins, both frame edges, the scroll bar and 4 spare pixels.
// With 9-pixel digits, a margin of 4, a frame of 1 and a 17-pixel bar that is 900 + 8 + 2 + 17 + 4
// = 931, so a base width of 739 grows to 931. The height is never changed.
QSize TextChildWindow::sizeForWidestLines(QSize base) const
{
    const int textWidth = QFontMetrics(memo_->font()).horizontalAdvance(QString(kWidestResultLine, u'0'));
    const int needed = textWidth + 2 * int(std::ceil(memo_->document()->documentMargin())) + 2 * memo_->frameWidth() +
                       memo_->verticalScrollBar()->sizeHint().width() + 4;
    return {std::max(base.width(), needed), base.height()};
}

TextChildWindow::~TextChildWindow() = default;

void TextChildWindow::createMenus(bool withSave)
{
    const auto addItems = [this, withSave](QMenu *menu, const auto &entries) {
        for (const MenuEntry &entry : entries) {
            // Without Save its place in items_ stays null, so action(TextItem::Save) returns null
            // for such a window.
            if (entry.item == TextItem::Save && !withSave)
                continue;
            if (entry.separatorBefore)
                menu->addSeparator();
            QAction *item = menu->addAction(QString::fromLatin1(entry.caption));
            if (entry.shortcut != kNoKey)
                item->setShortcut(QKeySequence(entry.shortcut));
            const TextItem which = entry.item;
            connect(item, &QAction::triggered, this, [this, which] { onItem(which); });
            items_[size_t(which)] = item;
        }
    };
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    addItems(fileMenu_, kFileItems);
    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    addItems(editMenu_, kEditItems);
    connect(editMenu_, &QMenu::aboutToShow, this, &TextChildWindow::UpdateEditItems);
}

std::vector<ChildMenu> TextChildWindow::menus() const
{
    return {{fileMenu_, MenuGroup::File}, {editMenu_, MenuGroup::File}};
}

void TextChildWindow::FormActivate()
{
    // The frame has disabled the document buttons already.
    UpdateEditItems();
}

// New, Open, Options and Exit belong to the frame and do nothing when there is none; the other
// items act on this window.
void TextChildWindow::onItem(TextItem item)
{
    TZeltForm *frame = TZeltForm::instance();
    switch (item) {
    case TextItem::New:
        if (frame)
            frame->FileNewItemClick();
        break;
    case TextItem::Open:
        if (frame)
            frame->FileOpenItemClick();
        break;
    case TextItem::Options:
        if (frame)
            frame->Options1Click();
        break;
    case TextItem::Exit:
        if (frame)
            frame->Exit1Click();
        break;
    case TextItem::Save: SaveItemClick(); break;
    case TextItem::SaveAs: SaveAsItemClick(); break;
    case TextItem::Print: Print(); break;
    case TextItem::PrintSetup: PrintSetup(); break;
    case TextItem::Cut: Cut(); break;
    case TextItem::Copy: Copy(); break;
    case TextItem::Paste: Paste(); break;
    case TextItem::Delete: DeleteSelection(); break;
    case TextItem::SelectAll: SelectAll(); break;
    }
}

QStringList TextChildWindow::lines() const
{
    const QString text = memo_->toPlainText();
    // Splitting an empty string would give one empty line, so empty text is handled apart. A break
    // at the end counts: A followed by a break gives two lines, the second empty.
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

void TextChildWindow::setLines(const QStringList &lines)
{
    memo_->setPlainText(lines.join(u'\n'));
    setTextModified(false);
}

bool TextChildWindow::isTextModified() const { return memo_->document()->isModified(); }

void TextChildWindow::setTextModified(bool modified) { memo_->document()->setModified(modified); }

void TextChildWindow::Cut()
{
    memo_->cut();
    UpdateEditItems();
}

void TextChildWindow::Copy()
{
    memo_->copy();
    UpdateEditItems();
}

void TextChildWindow::Paste()
{
    memo_->paste();
    UpdateEditItems();
}

void TextChildWindow::DeleteSelection()
{
    // textCursor() returns a copy, but removing through it changes the document itself; without a
    // selection nothing happens.
    memo_->textCursor().removeSelectedText();
    UpdateEditItems();
}

void TextChildWindow::SelectAll()
{
    memo_->selectAll();
    UpdateEditItems();
}

void TextChildWindow::UpdateEditItems()
{
    const bool selection = memo_->textCursor().hasSelection();
    for (const TextItem item : {TextItem::Cut, TextItem::Copy, TextItem::Delete})
        action(item)->setEnabled(selection);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    action(TextItem::Paste)->setEnabled(clipboard && !clipboard->text().isEmpty());
    action(TextItem::SelectAll)->setEnabled(!memo_->document()->isEmpty());
}

void TextChildWindow::Print()
{
    QPrinter &printer = SharedTextPrinter();
    // Evaluated from left to right: a missing seam or a cancelled dialog ends it silently, and
    // only a print run of 0 pages leads to the error box.
    if (TextSeams().choosePrinter && TextSeams().choosePrinter(this, printer)
        && PrintTextLines(printer, memo_->font(), lines()) == 0)
        ShowError(kPrinterNotReadyText);
}

void TextChildWindow::PrintSetup()
{
    if (TextSeams().printerSetup)
        TextSeams().printerSetup(this, SharedTextPrinter());
}

QString TextChildWindow::chooseSaveFile()
{
    return TextSeams().chooseSaveFile ? TextSeams().chooseSaveFile(this) : QString();
}

bool TextChildWindow::saveAsWithCaption(const QString &captionPrefix)
{
    const QString chosen = chooseSaveFile();
    // The caption changes only after a successful write, and the modified mark is left as it is.
    if (chosen.isEmpty() || !ShowStatus(SaveTextOrFail(chosen, lines())))
        return false;
    setWindowTitle(captionPrefix + FileNamePart(chosen));
    return true;
}

void TextChildWindow::closeWhen(QCloseEvent *event, const std::function<bool()> &mayClose)
{
    // Starts as false, so running out of memory while asking or saving keeps the window and its
    // text.
    bool accepted = false;
    try {
        accepted = mayClose();
    } catch (const std::bad_alloc &) {
        ShowWarning(kCannotCloseWindowText);
    }
    if (accepted)
        event->accept();
    else
        event->ignore();
}

void ShowInFrame(QWidget *window)
{
    if (TZeltForm *frame = TZeltForm::instance()) {
        frame->addChildWindow(window);
        return;
    }
    // With no frame to hold it, the window deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool CloseChildWindow(QWidget *window)
{
    // A QMdiSubWindow closes its inner widget first and stays open when that refuses, so the
    // window's own closeEvent still decides.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    return window->close();
}

bool ResultWindowMayClose(bool modified, const QString &netName, const std::function<bool()> &saveAs)
{
    // Checked before the question, so nobody is asked about saving when the window cannot close
    // anyway.
    if (RefuseWhileProcedureRuns())
        return false;
    // Any answer but Yes closes the window and drops the changes. After Yes, an empty saveAs
    // counts as a failed save.
    if (modified && AskConfirmation(kConfirmTitle, ResultChangedQuestion(netName)) == kAnswerYes)
        return saveAs && saveAs();
    return true;
}

// Has no check for a running procedure, unlike the rule for result windows; unmodified text closes
// without a question.
bool ReportWindowMayClose(bool modified, const QString &reportFileName, const std::function<bool()> &save)
{
    if (modified && AskConfirmation(kConfirmTitle, ReportChangedQuestion(reportFileName)) == kAnswerYes)
        return save && save();
    return true;
}

} // namespace zelt
